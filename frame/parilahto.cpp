/*
 * Gathers competitors into a start group and gives them one common start time. Fetching by pair
 * number or by bib puts a competitor both into the shared lahtoryhma and into the list box, whose
 * rows carry the competitor's slot as item data, so the two have to be changed together. The start
 * time is typed, taken from the race clock or received as an impulse, and nothing is marked until
 * it is accepted. Accepting and the camera file read the starters from the list rows, while a
 * change of order rebuilds the rows from lahtoryhma.
 */
#include "frame/parilahto.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "boards/taulut.h"
#include "boards/videotaulu.h"
#include "competitors/urheilijakortti.h"
#include "devices/kuvasanomat.h"
#include "devices/lynxlista.h"
#include "frame/komennot.h"
#include "frame/yhteislahto.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/loki.h"
#include "racedata/tilarivi.h"
#include "timing/kisakello.h"
#include "timing/yhteislahdot.h"

// Outlives the dialog, so the next opening starts with the same choices. The order is stored at
// each click, the two tick boxes only when a start time is being accepted.
Parilahdon_Muisti parilahdon_muisti;

namespace {

constexpr int RIVIN_PITUUS = 160;

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, PARI_TILA, teksti); }

// Anything other than a ticked lane order counts as number order.
int Jarjestys(HWND d) {
  return IsDlgButtonChecked(d, PARI_RATAJARJESTYS) == BST_CHECKED ? PARI_RATAJARJESTYS : PARI_NUMEROJARJESTYS;
}

int Riveja(HWND d) { return static_cast<int>(SendDlgItemMessage(d, PARI_LISTA, LB_GETCOUNT, 0, 0)); }

// The slot must be attached to the index that LB_ADDSTRING returns, since a sorted list box may
// place the row anywhere. A negative index means the row was not added, and then there is nothing
// to attach to.
void Lisaa_Listaan(HWND d, int karsina, int jarjestys) {
  char rivi[RIVIN_PITUUS];
  Parilahdon_Rivi(rivi, karsina, jarjestys);
  const LRESULT i = SendDlgItemMessage(d, PARI_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  if (i >= 0) SendDlgItemMessage(d, PARI_LISTA, LB_SETITEMDATA, static_cast<WPARAM>(i), karsina);
}

// One competitor found by a fetch: into the group and the list, or into the
// status line with the reason it was not taken. pari is the pair fetched, 0
// for a fetch by bib.
void Hae_Kilpailija(HWND d, int karsina, int jarjestys, int pari) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  char rivi[RIVIN_PITUUS + 20];
  const int n = Parilahdon_Rivi(rivi, RIVIN_PITUUS, karsina, jarjestys);
  const char* syy = nullptr;
  // The first matching flag gives the reason, so a competitor with both an actual start time and a
  // DNS mark is reported as started.
  if (k->Flags & TILA_TODELLINEN_LAHTOAIKA)
    syy = " lähtenyt";
  else if (k->Flags & TILA_DNS)
    syy = " poisjäänyt";
  else if (k->Flags & TILA_NPS)
    syy = " ei lupaa";
  if (syy == nullptr) {
    const int lisatty = Lisaa_Lahtoryhmaan(karsina);
    if (lisatty == 1) {
      // Recorded only when somebody of the pair was really added; a fetch by bib leaves the
      // earlier pair number in place.
      if (pari > 0) lahtoryhma.pari = static_cast<std::uint16_t>(pari);
      Lisaa_Listaan(d, karsina, jarjestys);
      return;
    }
    // Listed already: a second fetch adds nothing. A full group refuses, so
    // that every listed competitor stays in the slots the list is rebuilt from.
    if (lisatty == 0) return;
    syy = " ei mahdu ryhmään";
  }
  std::snprintf(rivi + n, sizeof rivi - static_cast<std::size_t>(n), "%s", syy);
  Tila(d, rivi);
}

// An empty or non-numeric field reads as 0 and ends the fetch, as does a negative number.
// Otherwise the field moves on by one even if nobody was found, so after pair 7 the next press
// fetches pair 8.
void Hae_Pari(HWND d) {
  Tila(d, "");
  const int pari = static_cast<int>(GetDlgItemInt(d, PARI_PARINUMERO, nullptr, TRUE));
  if (pari < 1) return;
  const int jarjestys = Jarjestys(d);
  // The whole register is gone through because a pair has several members. If more than one is
  // refused, the status line shows the last one, each text replacing the one before.
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k != nullptr && Rajaamaton_Luokka(*k) && k->Pair == pari) Hae_Kilpailija(d, i, jarjestys, pari);
  }
  SetDlgItemInt(d, PARI_PARINUMERO, static_cast<UINT>(pari + 1), FALSE);
}

void Hae_Urheilija(HWND d) {
  Tila(d, "");
  const int numero = static_cast<int>(GetDlgItemInt(d, PARI_NUMERO, nullptr, TRUE));
  if (numero < 1) return;
  const int jarjestys = Jarjestys(d);
  // The same bib may belong to several competitors, so the search goes on from the slot after each
  // hit until it returns a negative value.
  for (int i = Etsi_Kilpailija_Numerolla(numero, 0); i >= 0; i = Etsi_Kilpailija_Numerolla(numero, i + 1))
    Hae_Kilpailija(d, i, jarjestys, 0);
}

// Rows are written anew because their text depends on the order chosen. The slots come from
// lahtoryhma, which the emptying of the list box does not touch.
void Vaihda_Jarjestys(HWND d) {
  if (Riveja(d) < 1) return;
  Tila(d, "");
  SendDlgItemMessage(d, PARI_LISTA, LB_RESETCONTENT, 0, 0);
  const int jarjestys = Jarjestys(d);
  // The group's slots are filled from the front and a negative one ends them; the count limit is
  // for a full group, which has no such end mark.
  for (int i = 0; i < RYHMAN_PAIKKOJA && lahtoryhma.paikat[i] >= 0; ++i)
    Lisaa_Listaan(d, lahtoryhma.paikat[i], jarjestys);
}

// Returns the row's index and puts its slot in karsina. With no selection it returns -1 and leaves
// karsina as it was.
int Valittu_Rivi(HWND d, int* karsina) {
  const LRESULT i = SendDlgItemMessage(d, PARI_LISTA, LB_GETCURSEL, 0, 0);
  if (i < 0) return -1;
  *karsina = static_cast<int>(SendDlgItemMessage(d, PARI_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
  return static_cast<int>(i);
}

void Avaa_Kortti(HWND d) {
  int karsina = -1;
  const int i = Valittu_Rivi(d, &karsina);
  if (i < 0) return;
  Avaa_Urheilijakortti(d, karsina, 0, 0);
  // The card may have changed what the row shows.
  SendDlgItemMessage(d, PARI_LISTA, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  // Only the row is replaced; the competitor stays in lahtoryhma throughout.
  Lisaa_Listaan(d, karsina, Jarjestys(d));
}

// The slot is read before the row is deleted, because the item data goes with the row and the
// group still needs it.
void Poista_Valittu(HWND d) {
  int karsina = -1;
  const int i = Valittu_Rivi(d, &karsina);
  if (i < 0) return;
  SendDlgItemMessage(d, PARI_LISTA, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  Poista_Lahtoryhmasta(karsina);
}

void Tyhjenna(HWND d) {
  Tila(d, "");
  SendDlgItemMessage(d, PARI_LISTA, LB_RESETCONTENT, 0, 0);
  Tyhjenna_Lahtoryhma();
}

void Hyvaksy(HWND d) {
  const int riveja = Riveja(d);
  if (riveja < 1) {
    Tila(d, "Ei yhtään urheilijaa haettuna lähtöön");
    return;
  }
  const std::string teksti = Lahtoaikakentan_Teksti(d, PARI_LAHTOAIKA);
  // Logged before the text is interpreted, so a refused time leaves a trace too.
  Kirjoita_Lokiin("Massstart:", teksti.c_str());
  parilahdon_muisti.nollaa_maali = IsDlgButtonChecked(d, PARI_NOLLAA_MAALI) == BST_CHECKED;
  parilahdon_muisti.nayttoon = IsDlgButtonChecked(d, PARI_NAYTTOON) == BST_CHECKED;
  std::int32_t aika = 0;
  // A text without a digit would start the group at midnight.
  if (!Lue_Lahtoaikateksti(teksti.c_str(), &aika)) {
    Tila(d, LAHTOAIKA_ILMAN_NUMEROITA);
    return;
  }
  std::vector<std::int16_t> lahtijat;
  for (int i = 0; i < riveja; ++i)
    lahtijat.push_back(static_cast<std::int16_t>(
        SendDlgItemMessage(d, PARI_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
  // The starters are passed in the order of the list rows, not in the order they were fetched.
  Aseta_Ryhman_Lahto(lahtijat.data(), static_cast<int>(lahtijat.size()), aika, parilahdon_muisti.nollaa_maali,
                     parilahdon_muisti.nayttoon);
  // The board's clock is started only when the board window exists, and its copy of the group and
  // time is filled in first.
  if (IsWindow(videotaulu.ikkuna)) {
    ryhmalahdon_aika = aika;
    ryhman_lahtijat = lahtoryhma.paikat;
    ryhman_koko = lahtoryhma.maara;
    Kaynnista_Taulun_Kello();
  }
  Tila(d, "Lähtöajat merkattu");
  // Prevents accepting the same time twice; the button comes back when the time field changes.
  EnableWindow(GetDlgItem(d, PARI_HYVAKSY), FALSE);
}

void Kameralle(HWND d) {
  char polku[MAX_PATH + 1] = "";
  bool xml = false;
  if (!Valitse_Maalikameratiedosto(d, polku, sizeof polku, &xml)) return;
  const int riveja = Riveja(d);
  if (riveja < 1) return;
  std::vector<std::int16_t> lahtijat;
  std::vector<std::int16_t> luokat;
  for (int i = 0; i < riveja; ++i) {
    const auto karsina =
        static_cast<std::int16_t>(SendDlgItemMessage(d, PARI_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr) continue;
    lahtijat.push_back(karsina);
    // Each class is taken once, at its first starter: starters from classes 3, 5 and 3 give 3, 5.
    if (std::find(luokat.begin(), luokat.end(), k->ClassID) == luokat.end()) luokat.push_back(k->ClassID);
  }
  if (lahtijat.empty()) return;
  // The writers get no count, so the lists carry end marks: -1 after the slots, 0 after the
  // classes. They are added after the check for an empty list, which they would otherwise defeat.
  lahtijat.push_back(-1);
  luokat.push_back(0);
  // The meet file is written by classes: the starters' classes, in list order.
  const int n = xml ? Kirjoita_Meet_XML(luokat.data(), polku, 1)
                    : Kirjoita_Maalikameran_Evt(lahtijat.data(), polku, LYNX_LISAA, 0, 0, luokat.front());
  // Tested before the general negative case so that a failed write gets its own message with the
  // path.
  if (n == LYNX_KIRJOITUSVIRHE) {
    Ilmoita_Kirjoitusvirhe(d, polku);
    return;
  }
  if (n < 0) {
    Tila(d, "Muistin varaamisen ongelmia");
    return;
  }
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "%d urheilijan riviä lisätty", n);
  Tila(d, teksti);
}

// The window is taken out of lahtoikkuna before the question is shown. Hyvaksy reads the dialog's
// controls and therefore has to run before EndDialog.
void Sulje(HWND d) {
  if (lahtoikkuna == d) lahtoikkuna = nullptr;
  if (Kysy_Lahtoaikojen_Hyvaksynta(d, PARI_LAHTOAIKA, PARI_HYVAKSY)) Hyvaksy(d);
  EndDialog(d, 0);
}

void Avaa(HWND d) {
  Keskita_Ikkuna(d, GetParent(d));
  CheckDlgButton(d, PARI_NOLLAA_MAALI, parilahdon_muisti.nollaa_maali ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, PARI_NAYTTOON, parilahdon_muisti.nayttoon ? BST_CHECKED : BST_UNCHECKED);
  const bool rata = parilahdon_muisti.jarjestys == PARI_RATAJARJESTYS;
  CheckDlgButton(d, PARI_NUMEROJARJESTYS, rata ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(d, PARI_RATAJARJESTYS, rata ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(d, PARI_HYVAKSY), FALSE);
  lahtoikkuna = d;
  // A group left over from earlier is dropped, so that lahtoryhma starts out as empty as the new
  // list box.
  Tyhjenna_Lahtoryhma();
}

}  // namespace

INT_PTR DlgParilahto(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: Avaa(d); return TRUE;
    case WM_CLOSE: Sulje(d); return TRUE;
    case WM_DESTROY:
      // Covers a window destroyed without going through Sulje. The comparison keeps the pointer if
      // it already belongs to another window.
      if (lahtoikkuna == d) lahtoikkuna = nullptr;
      return FALSE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam);
  const int ilmoitus = HIWORD(wParam);
  switch (id) {
    case PARI_NUMEROJARJESTYS:
    case PARI_RATAJARJESTYS:
      if (ilmoitus != BN_CLICKED) return FALSE;
      parilahdon_muisti.jarjestys = Jarjestys(d);
      Vaihda_Jarjestys(d);
      return TRUE;
    case PARI_LISTA:
      if (ilmoitus == LBN_DBLCLK) Avaa_Kortti(d);
      return TRUE;
    case PARI_HAE_PARI: Hae_Pari(d); return TRUE;
    case PARI_HAE_URHEILIJA: Hae_Urheilija(d); return TRUE;
    case PARI_POIS: Poista_Valittu(d); return TRUE;
    case PARI_TYHJAA: Tyhjenna(d); return TRUE;
    case PARI_START: Nayta_Lahtohetki(d, PARI_LAHTOAIKA, Lue_Kisakello('@'), LAHTOHETKI_START); return TRUE;
    // The impulse arrives as a command whose lParam is the time itself, not a control's handle. It
    // only fills the field; the user still has to accept it.
    case LAHTOIMPULSSI:
      Nayta_Lahtohetki(d, PARI_LAHTOAIKA, static_cast<std::int32_t>(lParam), LAHTOHETKI_IMPULSSI);
      Tila(d, "Saatu lähtöaika hyväksyttäväksi");
      return TRUE;
    case PARI_LAHTOAIKA:
      if (ilmoitus == EN_CHANGE) EnableWindow(GetDlgItem(d, PARI_HYVAKSY), TRUE);
      return TRUE;
    case PARI_HYVAKSY: Hyvaksy(d); return TRUE;
    case PARI_KAMERALLE: Kameralle(d); return TRUE;
    case PARI_VALMIS:
    // IDCANCEL is what Esc sends, so the key closes the window by the same path as the button,
    // question included.
    case IDCANCEL: Sulje(d); return TRUE;
    default: return FALSE;
  }
}
