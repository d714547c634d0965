/*
 * Runs the dialog that gives the ticked sprint classes a common start and prints or exports their
 * start lists. The dialog procedure sends button commands to the helpers, and the class buttons
 * are the shared selection those helpers read. An accepted start needs a fetch first, since
 * Hyvaksy refuses an empty list, and then a readable time in the start field. Accepting stores the
 * time in the classes, sends the same start out as a message and, unless the operator opted out,
 * adds the fetched rows to timing. Closing can still accept a pending time.
 */
#include "frame/sprinttistartti.h"

#include <string>
#include <vector>

#include "boards/taulut.h"
#include "boards/videotaulu.h"
#include "devices/kuvasanomat.h"
#include "devices/lynxlista.h"
#include "draws/sarjavalitsin.h"
#include "frame/yhteislahto.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/loki.h"
#include "racedata/pdf_lahtolistat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "timing/kisakello.h"
#include "timing/ryhmalahto.h"
#include "timing/uudet_aikarivit.h"
#include "timing/yhteislahdot.h"

// Outlives the dialog, so the two checkboxes reopen as they stood when Hyvaksy last read them.
Sprinttistartin_Muisti sprinttistartin_muisti;

namespace {

constexpr int NAPPEJA_RIVILLA = 4;
constexpr int NAPPEJA_ENINTAAN = 60;

// The buffer has one place more than enintaan because GetDlgItemText counts the terminator in its
// limit. It starts zeroed, so an empty or absent control gives an empty string.
std::string Teksti(HWND d, int id, int enintaan = 200) {
  std::vector<char> t(static_cast<std::size_t>(enintaan) + 1, '\0');
  GetDlgItemText(d, id, t.data(), enintaan + 1);
  return t.data();
}

// A class button's id is SPR_LUOKKANAPPI plus the class index. A class without a button counts as
// not ticked, which keeps its competitors out of the list.
bool Luokka_Valittu(HWND d, int sarja) {
  return GetDlgItem(d, SPR_LUOKKANAPPI + sarja) != nullptr &&
         IsDlgButtonChecked(d, SPR_LUOKKANAPPI + sarja) == BST_CHECKED;
}

// The ticked classes in class-index order, as the list writers take them.
std::vector<std::int16_t> Valitut_Luokat(HWND d) {
  // The result carries no end mark, because the writers differ: the PDF list is closed with -1 and
  // the camera lists with 0. Callers append their own.
  std::vector<std::int16_t> luokat;
  for (int s : Merkityt_Sarjapainikkeet(d, SPR_LUOKKANAPPI)) luokat.push_back(static_cast<std::int16_t>(s));
  return luokat;
}

// Class 0 is refused even when its index is valid.
void Nayta_Luokka(HWND d, int sarja) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return;
  // One byte longer than the field, so a name that fills the field still has room for a
  // terminator.
  char nimi[sizeof(Sarja::Classname) + 1] = "";
  const int n = Kentta_Tekstiksi(nimi, sarjat[sarja].Classname, static_cast<int>(sizeof(Sarja::Classname)));
  char koodi[sizeof(Sarja::Class) + 1] = "";
  Sarjakoodin_Teksti(koodi, sarjat[sarja].Class);
  SetDlgItemText(d, SPR_KOODI, koodi);
  SetDlgItemText(d, SPR_NIMI, std::string(nimi, static_cast<std::size_t>(n > 0 ? n : 0)).c_str());
}

// The row's item data is the competitor index stored by Tayta_Lista, so a row leads to its
// competitor whatever its position or text.
int Rivin_Kilpailija(HWND lista, int rivi) {
  return static_cast<int>(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
}

// Rebuilds the list from the buttons as they are now. The code and name fields end up showing the
// class of the last competitor added.
void Tayta_Lista(HWND d) {
  HWND lista = GetDlgItem(d, SPR_LISTA);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  int viimeinen = -1;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID < 1 || !Luokka_Valittu(d, k->ClassID)) continue;
    char rivi[256] = "";
    Erarivi_Tekstiksi(rivi, i, 0, 0);
    const LRESULT paikka = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    if (paikka < 0) break;
    // The index goes to the position LB_ADDSTRING returned, not to a running count, since a
    // sorting list box may insert the row anywhere.
    SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(paikka), i);
    viimeinen = k->ClassID;
  }
  // Classes below 1 were skipped above, so -1 still here means that no row was added.
  if (viimeinen > 0) {
    Nayta_Luokka(d, viimeinen);
  } else {
    SetDlgItemText(d, SPR_KOODI, "");
    SetDlgItemText(d, SPR_NIMI, "Ei yhtään sprinttisarjaa");
  }
}

void Korjaa_Luokan_Nimi(HWND d) {
  HWND lista = GetDlgItem(d, SPR_LISTA);
  if (SendMessage(lista, LB_GETCOUNT, 0, 0) < 1) return;
  LRESULT rivi = SendMessage(lista, LB_GETCURSEL, 0, 0);
  if (rivi < 0) {
    SendMessage(lista, LB_SETCURSEL, 0, 0);
    rivi = 0;
  }
  const Kilpailija* k = Kilpailija_Paikassa(Rivin_Kilpailija(lista, static_cast<int>(rivi)));
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return;
  constexpr int NIMI = static_cast<int>(sizeof(Sarja::Classname));
  // Reads at most one character less than the size of the class name field.
  const std::string nimi = Teksti(d, SPR_NIMI, NIMI - 1);
  Kopioi_Teksti_Kenttaan(sarjat[k->ClassID].Classname, nimi.c_str(), NIMI);
  // The changed-class bitmap may be absent; the change counter below goes up either way.
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, k->ClassID);
  ++muutoslaskuri;
}

// Starts the ticked classes at the field's time; false when refused (nothing
// fetched, or a time without digits).
bool Hyvaksy(HWND d) {
  HWND lista = GetDlgItem(d, SPR_LISTA);
  const int rivit = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
  if (rivit < 1) {
    MessageBox(d, "Ei yhtään urheilijaa haettuna lähtöön", "Valitse uudelleen", MB_OK);
    return false;
  }
  const std::string teksti = Lahtoaikakentan_Teksti(d, SPR_LAHTOAIKA);
  Kirjoita_Lokiin("Sprintstart:", teksti.c_str());
  // Stored before the time is parsed, so the choices are remembered even when the time is then
  // refused.
  sprinttistartin_muisti.ei_ajanottoon = IsDlgButtonChecked(d, SPR_EI_AJANOTTOON) == BST_CHECKED;
  sprinttistartin_muisti.nollaa_maali = IsDlgButtonChecked(d, SPR_NOLLAA_MAALI) == BST_CHECKED;
  const int nollaa = sprinttistartin_muisti.nollaa_maali ? 1 : 0;
  std::int32_t aika = 0;
  if (!Lue_Lahtoaikateksti(teksti.c_str(), &aika)) {
    Ilmoita_Lahtoaika_Ilman_Numeroita();
    return false;
  }
  // The board's clock is started only when its window exists, and the group start time is set
  // before that call.
  if (IsWindow(videotaulu.ikkuna)) {
    ryhmalahdon_aika = aika;
    Kaynnista_Taulun_Kello();
  }
  // Every competitor of a ticked class starts, fetched or not; the other PCs
  // get the same classes, never only those without a start.
  const std::vector<int> luokat = Merkityt_Sarjapainikkeet(d, SPR_LUOKKANAPPI);
  for (int s : luokat) Aseta_Sarjan_Yhteislahto(s, aika, nollaa, 0);
  // Carries the time as the operator's text, not the parsed value, with the same reset flag and
  // class list as the local starts above.
  Laheta_Yhteislahtosanoma(Yhteislahtosanoma(teksti.c_str(), nollaa, 0, luokat));
  // Unlike the start itself, timing gets only the fetched rows, in list order.
  if (!sprinttistartin_muisti.ei_ajanottoon)
    for (int i = 0; i < rivit; ++i) Lisaa_Kilpailija_Riviin(Rivin_Kilpailija(lista, i));
  // Prevents a second accept of the same time; the next change in the time field enables the
  // button again. A refused start returns earlier and leaves it enabled.
  EnableWindow(GetDlgItem(d, SPR_HYVAKSY), FALSE);
  return true;
}

void Tulosta_Pdf(HWND d) {
  std::vector<std::int16_t> luokat = Valitut_Luokat(d);
  if (luokat.empty()) return;
  // Counted before the end mark is added: classes 3 and 5 give {3, 5, -1} with n = 2.
  const int n = static_cast<int>(luokat.size());
  luokat.push_back(-1);
  const int tulos = Tulosta_Lahtolistat_Pdf(luokat.data(), n);
  // -2 and -6 are a cancelled dialog; any other failure has removed the file
  // the operator would otherwise go looking for.
  if (tulos < 0 && tulos != -2 && tulos != -6)
    MessageBox(d, "PDF-lähtölistaa ei voi kirjoittaa", "Virhe", MB_OK | MB_ICONSTOP);
}

// XML takes all ticked classes in one call, the other format one call per class. With 3 and 5
// ticked, XML gets {3, 5, 0}, while the loop passes {3, 0} and then {5, 0}. A write error ends the
// loop, so later classes are not attempted.
void Kameran_Lahtolistat(HWND d) {
  char polku[MAX_PATH + 1] = "";
  bool xml = false;
  if (!Valitse_Maalikameratiedosto(d, polku, sizeof polku, &xml)) return;
  std::vector<std::int16_t> luokat = Valitut_Luokat(d);
  if (xml) {
    luokat.push_back(0);
    if (Kirjoita_Meet_XML(luokat.data(), polku, 1) == LYNX_KIRJOITUSVIRHE) Ilmoita_Kirjoitusvirhe(d, polku);
    return;
  }
  for (std::int16_t s : luokat) {
    const std::int16_t yksi[2] = {s, 0};
    if (Kirjoita_Maalikameran_Evt(yksi, polku, LYNX_LISAA, 0, 1, s) == LYNX_KIRJOITUSVIRHE) {
      Ilmoita_Kirjoitusvirhe(d, polku);
      return;
    }
  }
}

void Sulje(HWND d) {
  // Cleared only if it still points here, so another dialog's registration survives.
  if (lahtoikkuna == d) lahtoikkuna = nullptr;
  // Must come before EndDialog, because accepting reads the list, the time field and the buttons.
  if (Kysy_Lahtoaikojen_Hyvaksynta(d, SPR_LAHTOAIKA, SPR_HYVAKSY)) Hyvaksy(d);
  EndDialog(d, 0);
}

BOOL Alusta(HWND d) {
  Keskita_Ikkuna(d, GetParent(d));
  CheckDlgButton(d, SPR_EI_AJANOTTOON, sprinttistartin_muisti.ei_ajanottoon ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, SPR_NOLLAA_MAALI, sprinttistartin_muisti.nollaa_maali ? BST_CHECKED : BST_UNCHECKED);
  // Nothing can be accepted until the time field changes.
  EnableWindow(GetDlgItem(d, SPR_HYVAKSY), FALSE);
  // Without race tables there is no class to show, nor any to read.
  int napit = 0;
  // Index 0 serves as the test that the class tables exist at all; without them the template
  // button is removed and napit stays 0, which brings up the message below.
  if (Sarja_Kelpaa(0))
    napit = Luo_Sarjapainikkeet(d, SPR_LUOKKANAPPI, NAPPEJA_RIVILLA, NAPPEJA_ENINTAAN, 0, 1, 0);
  else
    DestroyWindow(GetDlgItem(d, SPR_LUOKKANAPPI));
  lahtoikkuna = d;
  if (napit < 1) MessageBox(d, "Ei yhtään sprinttisarjaa", "Virhe", MB_OK);
  return TRUE;
}

}  // namespace

INT_PTR DlgSprinttistartti(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: return Alusta(d);
    case WM_CLOSE: Sulje(d); return TRUE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const WORD id = LOWORD(wParam);
  const WORD ilmoitus = HIWORD(wParam);
  switch (id) {
    case SPR_HAE:
      // Posted rather than called, so the list is filled only after the handling of this click has
      // returned.
      PostMessage(d, WM_COMMAND, MAKEWPARAM(SPR_TAYTA_LISTA, 0),
                  reinterpret_cast<LPARAM>(GetDlgItem(d, SPR_LISTA)));
      return TRUE;
    case SPR_TAYTA_LISTA: Tayta_Lista(d); return TRUE;
    case SPR_LISTA:
      if (ilmoitus == LBN_SELCHANGE) {
        HWND lista = GetDlgItem(d, SPR_LISTA);
        const LRESULT rivi = SendMessage(lista, LB_GETCURSEL, 0, 0);
        // LB_GETCURSEL is negative when no row is selected, and then the fields keep their
        // contents.
        if (rivi >= 0)
          if (const Kilpailija* k = Kilpailija_Paikassa(Rivin_Kilpailija(lista, static_cast<int>(rivi))))
            Nayta_Luokka(d, k->ClassID);
      }
      return TRUE;
    case SPR_KORJAA_NIMI: Korjaa_Luokan_Nimi(d); return TRUE;
    case SPR_START: Nayta_Lahtohetki(d, SPR_LAHTOAIKA, Lue_Kisakello('@'), LAHTOHETKI_START); return TRUE;
    // The time arrives in lParam, whereas SPR_START reads the race clock at the moment of the
    // press.
    case SPR_LAHTOIMPULSSI: Nayta_Lahtohetki(d, SPR_LAHTOAIKA, static_cast<std::int32_t>(lParam), LAHTOHETKI_IMPULSSI); return TRUE;
    case SPR_LAHTOAIKA:
      if (ilmoitus == EN_CHANGE) EnableWindow(GetDlgItem(d, SPR_HYVAKSY), TRUE);
      return TRUE;
    case SPR_HYVAKSY: Hyvaksy(d); return TRUE;
    case SPR_LAHTOLISTA: Tulosta_Sarjojen_Lahtolistat(Merkityt_Sarjapainikkeet(d, SPR_LUOKKANAPPI)); return TRUE;
    case SPR_HTML: Kirjoita_Sarjojen_HTML_Lahtolista(d, Merkityt_Sarjapainikkeet(d, SPR_LUOKKANAPPI)); return TRUE;
    case SPR_PDF: Tulosta_Pdf(d); return TRUE;
    case SPR_KAMERA: Kameran_Lahtolistat(d); return TRUE;
    case IDCANCEL:
    case SPR_VALMIS:
      // Unregistered at once, since the posted WM_CLOSE is handled later and Sulje may first stop
      // to ask about the time.
      if (lahtoikkuna == d) lahtoikkuna = nullptr;
      PostMessage(d, WM_CLOSE, 0, 0);
      return TRUE;
    default: return FALSE;
  }
}
