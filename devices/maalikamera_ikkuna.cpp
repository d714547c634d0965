#include "devices/maalikamera_ikkuna.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "classes/sarjakoodilistat.h"
#include "classes/valintadialogit.h"
#include "competitors/urheilijakortti.h"
#include "devices/lif_lukija.h"
#include "devices/lynxlista.h"
#include "racedata/yhteiset.h"
#include "racedata/listaasetukset.h"
#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/tietokentat.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "racedata/tiedostodialogit.h"
#include "results/tulosrivit.h"
#include "timing/kisakello.h"
#include "timing/lahto_maali.h"

// Set when the dialog starts and cleared when that same dialog is destroyed; null while none is
// open.
HWND maalikamera_ikkuna = nullptr;

namespace {

void Tila(HWND dialogi, const char* teksti) { SetDlgItemText(dialogi, MAALIKAMERA_TILA, teksti); }

// LB_GETTEXT knows no buffer size, so the length is asked first. A missing line, or one of 1100
// characters or more, comes back empty; 1099 and the NUL just fit.
std::string Listan_Rivi(HWND dialogi, int lista, int i) {
  char rivi[1100] = "";
  const LRESULT n = SendDlgItemMessage(dialogi, lista, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  if (n < 0 || n >= static_cast<LRESULT>(sizeof rivi)) return {};
  SendDlgItemMessage(dialogi, lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
  return rivi;
}

// The setting is a column letter: 'A' reads field 0, 'C' field 2. Any other character means the
// column is not in use. True also promises a non-empty `kentta`, so callers may look at its first
// character.
bool Kentta(const std::string& rivi, char kirjain, std::string& kentta) {
  return kirjain >= 'A' && kirjain <= 'Z' && Lif_Kentta(rivi.c_str(), kirjain - 'A', kentta) && !kentta.empty();
}

std::string Kentan_Teksti(HWND dialogi, int id) {
  char teksti[MAX_PATH + 1] = "";
  GetDlgItemText(dialogi, id, teksti, sizeof teksti);
  return teksti;
}

// A folder with its final separator; empty stays empty.
std::string Kansioksi(std::string kansio) {
  // The callers put a file pattern or a file name straight after the result.
  if (!kansio.empty() && kansio.back() != PATH_SEPARATOR) kansio += PATH_SEPARATOR;
  return kansio;
}

// The folder of a chosen file, with its final separator.
std::string Tiedoston_Kansio(const char* polku) {
  return Kansioksi(std::filesystem::path(polku).parent_path().string());
}

void Nayta_Kameran_Lahto(HWND dialogi) {
  // Afterwards the field and maalikameran_lahto agree, which the disabled button shows.
  SetDlgItemText(dialogi, MAALIKAMERA_LAHTOAIKA, Aika_Tekstiksi_Taysi(maalikameran_lahto, '@').c_str());
  // After the text: setting it counts as an edit that enables the button.
  EnableWindow(GetDlgItem(dialogi, MAALIKAMERA_MSTART), FALSE);
}

// "&M-start": a short field takes the competition clock, else its own time.
void Aseta_Kameran_Lahto(HWND dialogi) {
  const std::string teksti = Kentan_Teksti(dialogi, MAALIKAMERA_LAHTOAIKA);
  // An empty field or "12" takes the clock; "123" is already read as a time.
  maalikameran_lahto = teksti.size() < 3 ? Lue_Kisakello('@') : Lif_Aika(teksti);
  Nayta_Kameran_Lahto(dialogi);
}

// 0 means that no class is chosen.
int Valittu_Sarja(HWND dialogi) {
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(dialogi, MAALIKAMERA_SARJA));
  return sarja > 0 ? sarja : 0;
}

void Poista_Valinnat(HWND dialogi) {
  // The data list allows several selections, where index -1 clears them all; the list of those
  // found has a single selection, cleared through its cursor.
  SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_SETSEL, FALSE, -1);
  SendDlgItemMessage(dialogi, MAALIKAMERA_LOYDETYT, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

// Delete in the data list: the selected lines go, from the last up.
void Poista_Valitut_Rivit(HWND dialogi) {
  const HWND lista = GetDlgItem(dialogi, MAALIKAMERA_DATA);
  // Deleting moves the later lines up by one. Going downwards, the lines still to be looked at
  // keep their indexes.
  for (int i = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0)) - 1; i >= 0; --i)
    if (SendMessage(lista, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) SendMessage(lista, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
}

// Double click: the athlete card of the line's competitor.
void Avaa_Rivin_Kortti(HWND dialogi, int lista_id) {
  const HWND lista = GetDlgItem(dialogi, lista_id);
  const LRESULT i = SendMessage(lista, LB_GETCURSEL, 0, 0);
  // A list with several selections reports the line with the focus and can answer 0 even when it
  // is empty, hence the test against the count.
  if (i < 0 || i >= SendMessage(lista, LB_GETCOUNT, 0, 0)) return;
  const int k = static_cast<int>(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
  // The item data is a competitor slot; a line without a competitor in use opens nothing.
  const Kilpailija* kilpailija = Kilpailija_Paikassa(k);
  if (kilpailija != nullptr && kilpailija->ClassID >= 1) Avaa_Urheilijakortti(dialogi, k, -1, 0);
}

void Piirra_Rivi(HWND dialogi, const DRAWITEMSTRUCT& d) {
  const int n = static_cast<int>(SendDlgItemMessage(dialogi, static_cast<int>(d.CtlID), LB_GETCOUNT, 0, 0));
  // Windows also asks for drawing in an empty list, with item -1, to show the focus.
  if (static_cast<int>(d.itemID) < 0 || static_cast<int>(d.itemID) >= n) return;
  // The selection colour replaces the row's own, so a selected line does not show whether its
  // competitor was found.
  const COLORREF vari = (d.itemState & ODS_SELECTED) ? valintavari : Maalikameran_Rivin_Vari(static_cast<int>(d.itemData));
  const HBRUSH sivellin = CreateSolidBrush(vari);
  FillRect(d.hDC, &d.rcItem, sivellin);
  // A brush is made for each line drawn; without this each repaint would use up GDI handles.
  DeleteObject(sivellin);
  const std::string rivi = Listan_Rivi(dialogi, static_cast<int>(d.CtlID), static_cast<int>(d.itemID));
  // Keeps the text from painting its own background over the row colour.
  SetBkMode(d.hDC, TRANSPARENT);
  SetTextColor(d.hDC, RGB(0, 0, 0));
  TextOut(d.hDC, d.rcItem.left + 2, d.rcItem.top, rivi.c_str(), static_cast<int>(rivi.size()));
}

// Closing in any way (the button, the close box, the menu, the program's
// end): the class is remembered and a typed camera start taken.
void Sulkeutuu(HWND dialogi) {
  const int sarja = Valittu_Sarja(dialogi);
  // With no class chosen the earlier one stays remembered.
  if (sarja > 0) viimeisin_sarja = sarja;
  const std::string lahto = Kentan_Teksti(dialogi, MAALIKAMERA_LAHTOAIKA);
  // A shorter text leaves the start as it was; unlike the button, closing does not take the clock.
  if (lahto.size() >= 4) maalikameran_lahto = Lif_Aika(lahto);
  // Only the dialog's own handle is cleared, so the handle of another window would survive.
  if (maalikamera_ikkuna == dialogi) maalikamera_ikkuna = nullptr;
}

}  // namespace

COLORREF Maalikameran_Rivin_Vari(int karsina) {
  // A negative slot is sorted out before the lookup.
  const Kilpailija* kilpailija = karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr;
  if (kilpailija == nullptr || kilpailija->ClassID < 1) return MAALIKAMERA_MUU_RIVI;
  // Neighbouring slots get slightly different greens: slot 5 gives 195 and slot 70 gives 196. The
  // highest value, 253, still fits a colour byte.
  return RGB(0, 190 + karsina % 64, 0);
}

// The columns are checked before anything is read or marked.
bool Sarakkeet_Puuttuvat(HWND dialogi) {
  // The check answers true when the columns are missing, and this function passes the same sense
  // on: true means that the caller must stop.
  if (!Tarkista_Lif_Sarakkeet(dialogi)) return false;
  Tila(dialogi, "Numero ja rata puuttuvat");
  return true;
}

// Each call sets the accept button by its own result alone. A read that brings nothing disables it
// even when the list holds earlier lines, which the drop handler makes good for several files.
// With Maalikamera_Ajanotto on it stays disabled.
int Lue_Maalikameran_Tiedosto(HWND dialogi, const char* polku) {
  if (Sarakkeet_Puuttuvat(dialogi)) return 0;
  const int tulos = Lue_Lif_Tulokset(dialogi, MAALIKAMERA_DATA, polku);
  if (tulos == LIF_LUETTU) Tila(dialogi, "Käsitelty jo");
  EnableWindow(GetDlgItem(dialogi, MAALIKAMERA_HYVAKSY), tulos > 0 && !Maalikamera_Ajanotto);
  return tulos;
}

// Like the file reader, but without the notice of an input already handled.
int Lue_Maalikameran_Leikepoyta(HWND dialogi) {
  if (Sarakkeet_Puuttuvat(dialogi)) return 0;
  const int tulos = Lue_Leikepoydan_Tulokset(dialogi, MAALIKAMERA_DATA);
  EnableWindow(GetDlgItem(dialogi, MAALIKAMERA_HYVAKSY), tulos > 0 && !Maalikamera_Ajanotto);
  return tulos;
}

int Hyvaksy_Maalikameran_Tulokset(HWND dialogi) {
  Tila(dialogi, "");
  const int riveja = static_cast<int>(SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_GETCOUNT, 0, 0));
  if (riveja < 1) {
    Tila(dialogi, "Ei datarivejä !");
    return 0;
  }
  // Emptied first, so the acknowledgement afterwards concerns this batch only.
  SendDlgItemMessage(dialogi, MAALIKAMERA_LOYDETYT, LB_RESETCONTENT, 0, 0);
  std::string kentta;
  std::int32_t lahto = 0;
  const std::string era = Listan_Rivi(dialogi, MAALIKAMERA_DATA, 0);
  // Without a start column on the heat line its start is the one the reader
  // used, not 0: a result alone is no time of day.
  lahto = Kentta(era, Maalikamera_START, kentta) ? Lif_Aika(kentta) : Lif_Eran_Lahto(era.c_str());
  int muutettu = 0;
  for (int i = 1; i < riveja; ++i) {
    const int k = static_cast<int>(SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    // Lines without a competitor are passed over, and their start column is not read either.
    if (kilpailija == nullptr || kilpailija->ClassID < 1) continue;
    const std::string rivi = Listan_Rivi(dialogi, MAALIKAMERA_DATA, i);
    // A place field beginning with one of these letters is a status code, not a place. The field
    // must not be empty here, as strchr would also find the closing NUL.
    if (Kentta(rivi, Maalikamera_SIJA, kentta) && std::strchr("CDLR", kentta[0]) != nullptr) {
      Tila_Koodista(kilpailija, kentta.c_str());
      Merkitse_Kilpailija_Muutetuksi(k);
    }
    // A line's own start also holds for the lines below it until another one is given.
    if (Kentta(rivi, Maalikamera_START, kentta)) lahto = Lif_Aika(kentta);
    // Start times are stored only with Maalikamera_Juokseva on and a start of at least 1; the
    // finish time below uses the start in either case.
    if (lahto >= 1 && Maalikamera_Juokseva) Aseta_Lahtoaika(k, lahto, 1, 1, 1);
    if (Kentta(rivi, Maalikamera_AIKA, kentta) && Lif_Aika(kentta) > 0) {
      // The finish is the sum of three times: camera start 1000, result 200 and line start 300
      // give 1500. A missing or zero result sets no finish and is not counted.
      Aseta_Maaliaika(k, maalikameran_lahto + Lif_Aika(kentta) + lahto, 1, 1);
      ++muutettu;
    }
    char naytto[300] = "";
    Kilpailijan_Lyhyt_Rivi(k, naytto);
    // The rest is appended after the competitor's text, with only the remaining space given to
    // snprintf, so a long line is cut and not overrun.
    const std::size_t n = std::strlen(naytto);
    // Read after the changes above, so the line shows what the record now holds. Below 1 there is
    // no result, and the status is shown instead.
    if (kilpailija->Totaltime < 1) {
      char koodi[4] = "";
      Tila_Tekstiksi(k, koodi);
      std::snprintf(naytto + n, sizeof naytto - n, " Tulos puuttuu: %s", koodi);
    } else {
      const std::int32_t t = kilpailija->Totaltime;
      const int sarja = kilpailija->ClassID;
      const std::string tulos = Aika_Tekstiksi_Kaksoispistein(t, Sarjan_Tulostustarkkuus(sarjat[sarja]));
      std::snprintf(naytto + n, sizeof naytto - n, " Loppuaika: %s Sijoitus: %d. ", tulos.c_str(),
                    Laske_Sija_Ajalla(t, sarja));
    }
    const LRESULT j = SendDlgItemMessage(dialogi, MAALIKAMERA_LOYDETYT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(naytto));
    if (j < 0) break;
    // The slot goes along as item data: the acknowledgement, the double click and the row colour
    // all find the competitor by it.
    SendDlgItemMessage(dialogi, MAALIKAMERA_LOYDETYT, LB_SETITEMDATA, static_cast<WPARAM>(j), static_cast<LPARAM>(k));
  }
  // The handled lines go, so a second press cannot enter the same results again; it only reports
  // that there are no lines.
  SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_RESETCONTENT, 0, 0);
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "%d urheilijan tulos muutettu", muutettu);
  Tila(dialogi, teksti);
  // SendMessage returns only when the acknowledgement is done, and takes the same path as the
  // button.
  if (Maalikamera_AutoFF) SendMessage(dialogi, WM_COMMAND, MAALIKAMERA_KUITTAA_ODOTUKSET, 0);
  return muutettu;
}

// Works through the competitors listed by the last acceptance, not the whole race, and returns how
// many marks it cleared.
int Kuittaa_Maalikameran_Odotukset(HWND dialogi) {
  const int n = static_cast<int>(SendDlgItemMessage(dialogi, MAALIKAMERA_LOYDETYT, LB_GETCOUNT, 0, 0));
  int kuitattu = 0;
  for (int i = 0; i < n; ++i) {
    const int k = static_cast<int>(SendDlgItemMessage(dialogi, MAALIKAMERA_LOYDETYT, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    if (kilpailija == nullptr || kilpailija->ClassID < 1) continue;
    // Those without the mark are skipped, so they are not reported as changed. A competitor listed
    // twice is counted once, as the first pass clears the mark.
    if ((kilpailija->Flags & TILA_ODOTTAA_MAALIKAMERAA) == 0) continue;
    kilpailija->Flags &= ~TILA_ODOTTAA_MAALIKAMERAA;
    // The cleared mark is a change of the race like any other: saved and sent.
    Merkitse_Kilpailija_Muutetuksi(k);
    Kilpailijan_Kentta_Muuttui(k, KENTTA_FLAGS);
    ++kuitattu;
  }
  return kuitattu;
}

// "&Tiedoston luku": a LIF file chosen in the camera's folder is read as a
// dropped one.
int Lue_Valittu_Tiedosto(HWND dialogi) {
  // Checked before the file question, so that nobody picks a file that could not be read.
  if (Sarakkeet_Puuttuvat(dialogi)) return 0;
  const std::string kansio = Kentan_Teksti(dialogi, MAALIKAMERA_KANSIO);
  if (kansio.empty()) {
    Tila(dialogi, "Nimi/polku puuttuu");
    return 0;
  }
  char polku[MAX_PATH + 1] = "";
  // The buffer goes in as a pattern, the folder followed by "*.lif", and comes back as the chosen
  // path. An answer other than 0 means there is no file to read.
  std::snprintf(polku, sizeof polku, "%s*.lif", Kansioksi(kansio).c_str());
  if (Kysy_Avattava_Tiedosto(dialogi, "lif", "Mistä maalikameran output-tiedosto", polku,
                             "Lynx lif-files\0*.lif\0\0") != 0) {
    Tila(dialogi, "Tiedostopolussa virhe, ehkä lopussa *.*\\");
    return 0;
  }
  const int tulos = Lue_Maalikameran_Tiedosto(dialogi, polku);
  // The folder of the chosen file becomes the starting point of the next read and of the start
  // list.
  SetDlgItemText(dialogi, MAALIKAMERA_KANSIO, Tiedoston_Kansio(polku).c_str());
  return tulos;
}

// Counts the members of each class, offers the suitable classes for choice, asks for the target
// and lets one of the two writers make the file. Failures show in the status text only; the caller
// gets 0.
int Tee_Maalikameran_Lahtolista(HWND dialogi) {
  const int sarjoja = Sarjojen_Maara();
  // Indexed by class number, so element 0 is unused. One pass over the slots counts the members of
  // all classes at once.
  std::vector<int> jasenia(static_cast<std::size_t>(sarjoja) + 1, 0);
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* kilpailija = Kilpailija_Paikassa(i);
    if (kilpailija != nullptr && kilpailija->ClassID >= 1 && kilpailija->ClassID <= sarjoja) ++jasenia[kilpailija->ClassID];
  }
  // Preselected: the classes with competitors, ranked by time, not complete.
  std::vector<std::int16_t> lista(static_cast<std::size_t>(sarjoja) + 2, 0);
  // The list is two longer than the number of classes and zeroed, so it ends in a 0 even when all
  // are taken: three classes fill places 0 to 2 and leave 3 and 4 at 0.
  std::size_t n = 0;
  for (int s = 1; s <= sarjoja; ++s) {
    if (!Sarja_Kaytossa(s) || jasenia[static_cast<std::size_t>(s)] < 1) continue;
    if (!Sarja_Ajan_Mukaan(sarjat[s]) || (sarjat[s].LiputA & SARJA_A_VALMIS)) continue;
    lista[n++] = static_cast<std::int16_t>(s);
  }
  // In force only while the choice dialog is open. It is cleared before the answer is looked at,
  // so the early return cannot leave it on.
  vain_aikasijoitetut = true;
  const INT_PTR valittu = DialogBoxParam(GetModuleHandle(nullptr), "VALINTA_BOXIT", dialogi, DlgValintaBoxit,
                                         reinterpret_cast<LPARAM>(lista.data()));
  vain_aikasijoitetut = false;
  // Cancelled or closed leaves the preselection in the list: not a choice.
  if (valittu < 1 || lista[0] < 1) {
    Tila(dialogi, "Ei valittua sarjaa");
    return 0;
  }
  const std::string kansio = Kansioksi(Kentan_Teksti(dialogi, MAALIKAMERA_KANSIO));
  char polku[MAX_PATH + 1] = "";
  // Any mode other than LYNX_LISAA writes the file anew; the XML file is always made so here.
  int tapa = 1;
  int rivit = 0;
  if (Maalikamera_XMLformat) {
    std::snprintf(polku, sizeof polku, "meet.meetxml");
    if (Kysy_Tallennustiedosto(dialogi, kansio.c_str(), "meetxml", "Minne XML tehdään", polku,
                               "meetxml-files\0*.meetxml\0\0") != 0)
      return 0;
    rivit = Kirjoita_Meet_XML(lista.data(), polku, tapa);
  } else {
    std::snprintf(polku, sizeof polku, "lynx.evt");
    const bool peraan = IsDlgButtonChecked(dialogi, MAALIKAMERA_EDELLISTEN_JALKEEN) == BST_CHECKED;
    const auto kysy = peraan ? Kysy_Uusi_Tallennustiedosto : Kysy_Tallennustiedosto;
    if (kysy(dialogi, kansio.c_str(), "evt", "Minne maalikameran input-tiedosto", polku, "evt-files\0*.evt\0\0") != 0)
      return 0;
    // Appending changes both the question asked about the file and the mode of the writer.
    if (peraan) tapa = LYNX_LISAA;
    const int yksi = IsDlgButtonChecked(dialogi, MAALIKAMERA_YHTENA_LAHTONA) == BST_CHECKED ? 1 : 0;
    // The 1 tells the writer that the list holds classes; the class given last then plays no part.
    rivit = Kirjoita_Maalikameran_Evt(lista.data(), polku, tapa, yksi, 1, lista[0]);
  }
  SetDlgItemText(dialogi, MAALIKAMERA_KANSIO, Tiedoston_Kansio(polku).c_str());
  // The status text needs the raw result, as the negative codes tell the failures apart; only the
  // return value hides them.
  Tila(dialogi, Maalikameran_Lahtolistan_Tila(rivit).c_str());
  return rivit < 0 ? 0 : rivit;
}

std::string Maalikameran_Lahtolistan_Tila(int rivit) {
  // -1 is the writer's memory failure, no count of lines.
  if (rivit == LYNX_KIRJOITUSVIRHE) return "Virhe tiedoston käsittelyssä";
  if (rivit < 0) return "Muistin varaamisen ongelmia";
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "Lähtörivejä tehty %d kpl", rivit);
  return teksti;
}

// The dialog ends through DestroyWindow, not EndDialog, so it must be created as a modeless one.
INT_PTR DlgMaalikamera(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      maalikamera_ikkuna = dialogi;
      DragAcceptFiles(dialogi, TRUE);
      SetDlgItemText(dialogi, MAALIKAMERA_OHJE, "DEL poistaa valitut rivit.\n\nTuplaklikkaamalla riviä näet urheilijan tiedot");
      // The camera's own folder setting comes first; without one the general folder is used.
      SetDlgItemText(dialogi, MAALIKAMERA_KANSIO, Kansioksi(Maalikamera_Kansio[0] ? Maalikamera_Kansio : kansio).c_str());
      Tayta_Aikalajisarjat(GetDlgItem(dialogi, MAALIKAMERA_SARJA), viimeisin_sarja, 0);
      SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_RESETCONTENT, 0, 0);
      // A known start is shown as being in use; without one the button is open for setting it.
      if (maalikameran_lahto > 0) Nayta_Kameran_Lahto(dialogi);
      else EnableWindow(GetDlgItem(dialogi, MAALIKAMERA_MSTART), TRUE);
      // Nothing can be accepted until a read has brought lines.
      EnableWindow(GetDlgItem(dialogi, MAALIKAMERA_HYVAKSY), FALSE);
      return TRUE;
    }
    case WM_DROPFILES: {
      const HDROP pudotus = reinterpret_cast<HDROP>(wParam);
      // This index asks for the number of files instead of a name.
      const UINT maara = DragQueryFile(pudotus, 0xFFFFFFFF, nullptr, 0);
      bool luettu = false;
      for (UINT i = 0; i < maara; ++i) {
        char polku[MAX_PATH] = "";
        if (DragQueryFile(pudotus, i, polku, sizeof polku) && Lue_Maalikameran_Tiedosto(dialogi, polku) > 0)
          luettu = true;
      }
      // Frees the drop's memory, so it must come after the last name is fetched.
      DragFinish(pudotus);
      // A file read before among the dropped ones leaves the others' lines
      // to be accepted.
      if (luettu) EnableWindow(GetDlgItem(dialogi, MAALIKAMERA_HYVAKSY), !Maalikamera_Ajanotto);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (d == nullptr || d->CtlType != ODT_LISTBOX) return FALSE;
      Piirra_Rivi(dialogi, *d);
      return TRUE;
    }
    case WM_VKEYTOITEM:
      // Delete works only in the data list; other lists keep their usual keys.
      if (reinterpret_cast<HWND>(lParam) != GetDlgItem(dialogi, MAALIKAMERA_DATA)) return -1;
      if (LOWORD(wParam) == VK_DELETE) {
        Poista_Valitut_Rivit(dialogi);
        // -2 tells the list box that the key is fully handled, -1 asks for its normal action.
        return -2;
      }
      return -1;  // Up and Down move the selection as the list does
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case MAALIKAMERA_HYVAKSY: Hyvaksy_Maalikameran_Tulokset(dialogi); return TRUE;
        case MAALIKAMERA_LIITA: Lue_Maalikameran_Leikepoyta(dialogi); return TRUE;
        case MAALIKAMERA_TIEDOSTO: Lue_Valittu_Tiedosto(dialogi); return TRUE;
        case MAALIKAMERA_TYHJENNA:
          SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_RESETCONTENT, 0, 0);
          SendDlgItemMessage(dialogi, MAALIKAMERA_LOYDETYT, LB_RESETCONTENT, 0, 0);
          return TRUE;
        case MAALIKAMERA_POISTA_VALINNAT: Poista_Valinnat(dialogi); return TRUE;
        case MAALIKAMERA_MSTART: Aseta_Kameran_Lahto(dialogi); return TRUE;
        case MAALIKAMERA_LAHTOAIKA:
          if (HIWORD(wParam) == EN_CHANGE) EnableWindow(GetDlgItem(dialogi, MAALIKAMERA_MSTART), TRUE);
          return TRUE;
        case MAALIKAMERA_LAHTOLISTA: Tee_Maalikameran_Lahtolista(dialogi); return TRUE;
        case MAALIKAMERA_KUITTAA_ODOTUKSET: Kuittaa_Maalikameran_Odotukset(dialogi); return TRUE;
        case MAALIKAMERA_DATA:
        case MAALIKAMERA_LOYDETYT:
          if (HIWORD(wParam) == LBN_DBLCLK) Avaa_Rivin_Kortti(dialogi, LOWORD(wParam));
          return TRUE;
        case MAALIKAMERA_SULJE: return DestroyWindow(dialogi);
      }
      return FALSE;
    case WM_CLOSE: return DestroyWindow(dialogi);
    case WM_DESTROY:
      // The close button and the close box both lead here through DestroyWindow. The child
      // controls still exist at this point, so the class and the start field can be read.
      Sulkeutuu(dialogi);
      return FALSE;
  }
  return FALSE;
}
