/*
 * Fills a dialog with the entries of a chosen class and club, and starts the HTML entry lists from
 * its buttons. The dialog procedure fills the two choice boxes once; later selections and clicks
 * lead to Listaa, which reads both choices and rebuilds the rows. Each row carries its
 * competitor's slot as item data, which is how a double click finds the card to open. The order
 * and name layout live in the shared kilpailijalistan_jarjestys and naytto_optiot, so the check
 * boxes must be stored there before rows are built.
 */
#include "frame/ilmotilanne.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "competitors/seurat.h"
#include "competitors/urheilijakortti.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "publish/htmlrivin_parametrit.h"
#include "publish/ilmotilanne_html.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/nimet.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"

// May be set to null; Kirjoita_Html tests it, and the HTML buttons then write nothing.
int (*ilmolistan_kirjoittaja)(HWND, int, const char*) = Kirjoita_Ilmoittautumistilanne_Html;

namespace {

// The layout kind of the entry lists in the HTML line layout dialog.
constexpr int ILMOLISTAN_MALLI = 40393;

bool Valittu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }

// The item data of the combo's choice; false when nothing is chosen.
bool Valinta(HWND d, int id, int* data) {
  // CB_GETCURSEL gives a negative value when nothing is chosen, and *data then keeps its old
  // value.
  const LRESULT i = SendDlgItemMessage(d, id, CB_GETCURSEL, 0, 0);
  if (i < 0) return false;
  *data = static_cast<int>(SendDlgItemMessage(d, id, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
  return true;
}

// Copies the two check boxes to the shared settings. Only bit 0 of naytto_optiot changes; its
// other bits are kept.
void Tallenna_Valinnat(HWND d) {
  if (Valittu(d, IT_SUKUNIMI))
    naytto_optiot |= 1;
  else
    naytto_optiot &= static_cast<unsigned short>(~1u);
  kilpailijalistan_jarjestys = Valittu(d, IT_AAKKOS) ? JARJESTYS_NIMI : JARJESTYS_LISENSSI;
}

// One row: name and licence, the one first that the list is ordered by.
bool Lisaa_Ilmorivi(HWND d, int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  // An empty slot counts as success, so the callers go on to the next one; false means the list
  // box refused the row and ends their loop.
  if (k == nullptr) return true;
  char nimi[sizeof k->Name + 1] = "";
  const int pituus = Kentta_Tekstiksi(nimi, k->Name, sizeof k->Name);
  nimi[pituus] = '\0';
  if (naytto_optiot & 1) {
    const int n = Kaanna_Nimen_Jarjestys(nimi, pituus, 1);
    // The cap keeps the terminating NUL inside the buffer whatever length the call returns.
    nimi[std::min(n, pituus)] = '\0';
  }
  char lisenssi[2 * LISENSSIN_PITUUS + 1] = "";
  Pura_Pakattu_Tunnus(lisenssi, k->Lisence, LISENSSIN_PITUUS);
  // Both sizes already include a NUL, so the four extra bytes cover the "; " and the row is never
  // cut.
  char rivi[sizeof nimi + sizeof lisenssi + 4];
  if (kilpailijalistan_jarjestys == JARJESTYS_NIMI)
    std::snprintf(rivi, sizeof rivi, "%s; %s", nimi, lisenssi);
  else
    std::snprintf(rivi, sizeof rivi, "%s; %s", lisenssi, nimi);
  // The returned index is where the row landed, in a sorted box not necessarily the end, so the
  // slot must be attached to that index.
  const LRESULT i = SendDlgItemMessage(d, IT_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  if (i < 0) return false;
  SendDlgItemMessage(d, IT_LISTA, LB_SETITEMDATA, static_cast<WPARAM>(i), karsina);
  return true;
}

// A competitor whose class is below 1 or fails Sarja_Kelpaa is left out even under "Kaikki".
// Otherwise IT_KAIKKI takes every class, while 5 takes only class 5.
bool Sarjassa(const Kilpailija& k, int sarja) {
  if (k.ClassID < 1 || !Sarja_Kelpaa(k.ClassID)) return false;
  return sarja == IT_KAIKKI || k.ClassID == sarja;
}

void Listaa_Sarjan_Ilmoittautuneet(HWND d, int sarja) {
  const int raja = Kilpailijoiden_Hakuraja();
  for (int i = 0; i < raja; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k != nullptr && Sarjassa(*k, sarja) && !Lisaa_Ilmorivi(d, i)) return;
  }
}

// The club is given by the slot of one of its competitors, whose Clubname is the search key; the
// class then narrows the collected slots.
void Listaa_Seuran_Ilmoittautuneet(HWND d, int edustaja, int sarja) {
  const Kilpailija* e = Kilpailija_Paikassa(edustaja);
  if (e == nullptr) return;
  std::vector<std::int16_t> lista;
  try {
    lista.resize(static_cast<std::size_t>(Kilpailijoiden_Hakuraja()) + 2);
  } catch (const std::bad_alloc&) {
    // Listaa has already emptied the list box, so a failed allocation shows as no rows and a count
    // of 0.
    return;
  }
  const int n = Keraa_Seuran_Kilpailijat(lista.data(), e->Clubname, 0);
  for (int j = 0; j < n; ++j) {
    const Kilpailija* k = kilpailijat[lista[static_cast<std::size_t>(j)]];
    if (Sarjassa(*k, sarja) && !Lisaa_Ilmorivi(d, lista[static_cast<std::size_t>(j)])) return;
  }
}

void Listaa(HWND d) {
  int seura = 0;
  int sarja = 0;
  // Both boxes need a choice, otherwise the old rows and count stay. Tayta_Seurat selects no club,
  // so the first rows appear only after one is picked.
  if (!Valinta(d, IT_SEURA, &seura) || !Valinta(d, IT_SARJA, &sarja)) return;
  SendDlgItemMessage(d, IT_LISTA, LB_RESETCONTENT, 0, 0);
  if (seura == IT_KAIKKI)
    Listaa_Sarjan_Ilmoittautuneet(d, sarja);
  else
    Listaa_Seuran_Ilmoittautuneet(d, seura, sarja);
  // Counted from the box itself, so rows that could not be added are not included.
  SetDlgItemInt(d, IT_MAARA, static_cast<UINT>(SendDlgItemMessage(d, IT_LISTA, LB_GETCOUNT, 0, 0)), FALSE);
}

int Lisaa_Valinta(HWND d, int id, const char* teksti, int data) {
  const LRESULT i = SendDlgItemMessage(d, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  if (i >= 0) SendDlgItemMessage(d, id, CB_SETITEMDATA, static_cast<WPARAM>(i), data);
  return static_cast<int>(i);
}

void Tayta_Seurat(HWND d) {
  SendDlgItemMessage(d, IT_SEURA, CB_RESETCONTENT, 0, 0);
  std::vector<std::int16_t> edustajat;
  try {
    edustajat.resize(static_cast<std::size_t>(Kilpailijoiden_Hakuraja()) + 2);
  } catch (const std::bad_alloc&) {
    // The club box stays empty here, and without a club choice Listaa does nothing.
    return;
  }
  if (Lisaa_Valinta(d, IT_SEURA, "..Kaikki", IT_KAIKKI) < 0) return;
  const int n = Seurojen_Edustajat(edustajat.data());
  for (int j = 0; j < n; ++j) {
    const int karsina = edustajat[static_cast<std::size_t>(j)];
    const Kilpailija* k = kilpailijat[karsina];
    const std::string seura = Kentan_Teksti(k->Clubname, sizeof k->Clubname);
    if (Lisaa_Valinta(d, IT_SEURA, seura.c_str(), karsina) < 0) return;
  }
}

// Searches by item data because positions shift when a sorted box gets new items. Without a match
// the current choice stays.
void Valitse_Datalla(HWND d, int id, int data) {
  const int n = static_cast<int>(SendDlgItemMessage(d, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    if (static_cast<int>(SendDlgItemMessage(d, id, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == data) {
      SendDlgItemMessage(d, id, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
  }
}

void Alusta(HWND d) {
  const HWND sarjat_ruutu = GetDlgItem(d, IT_SARJA);
  Tayta_Sarjavalinta(sarjat_ruutu, 1, SUODATIN_EI_VIRTUAALISIA, nullptr);
  int valittu = 0;
  // The choice is remembered as a class number, before "Kaikki" is added, since its index may not
  // hold afterwards.
  const bool on_valittu = Valinta(d, IT_SARJA, &valittu);
  Lisaa_Valinta(d, IT_SARJA, "Kaikki", IT_KAIKKI);
  // The sorted box may have moved the chosen class.
  if (on_valittu) Valitse_Datalla(d, IT_SARJA, valittu);
  // CheckDlgButton sends no click notice, so setting the boxes does not write the settings back.
  CheckDlgButton(d, IT_AAKKOS, kilpailijalistan_jarjestys == JARJESTYS_NIMI ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, IT_SUKUNIMI, (naytto_optiot & 1) ? BST_CHECKED : BST_UNCHECKED);
  Tayta_Seurat(d);
}

void Avaa_Kortti(HWND d) {
  const LRESULT i = SendDlgItemMessage(d, IT_LISTA, LB_GETCURSEL, 0, 0);
  if (i < 0) return;
  const int karsina =
      static_cast<int>(SendDlgItemMessage(d, IT_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
  Avaa_Urheilijakortti(d, karsina, 0, 0);
  // The card may have changed what the rows show.
  Listaa(d);
}

void Kirjoita_Html(HWND d, int variantti) {
  // Variant 0 is written without storing the check boxes; 1 to 3 store them first.
  if (variantti > 0) Tallenna_Valinnat(d);
  if (ilmolistan_kirjoittaja != nullptr) ilmolistan_kirjoittaja(d, variantti, ILMOLISTAN_OSIO);
}

}  // namespace

INT_PTR DlgIlmoTilanne(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      if (Kilpailijoita_Varattu() < 1) {
        // With no competitors the dialog ends before its boxes are filled.
        EndDialog(dialogi, 0);
        return TRUE;
      }
      Alusta(dialogi);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int ilmoitus = HIWORD(wParam);
      switch (id) {
        case IT_SARJA:
          if (ilmoitus == CBN_SELCHANGE) Listaa(dialogi);
          return TRUE;
        case IT_SEURA:
          if (ilmoitus == CBN_SELCHANGE) {
            // Stored before listing, because Lisaa_Ilmorivi reads the shared settings and not the
            // check boxes.
            Tallenna_Valinnat(dialogi);
            Listaa(dialogi);
          }
          return TRUE;
        case IT_AAKKOS:
        case IT_SUKUNIMI:
          if (ilmoitus == BN_CLICKED) {
            Tallenna_Valinnat(dialogi);
            Listaa(dialogi);
          }
          return TRUE;
        case IT_LISTA:
          if (ilmoitus == LBN_DBLCLK) Avaa_Kortti(dialogi);
          return TRUE;
        case IT_NUMEROT: Kirjoita_Html(dialogi, 0); return TRUE;
        case IT_SEUROITTAIN: Kirjoita_Html(dialogi, 1); return TRUE;
        case IT_SARJOITTAIN: Kirjoita_Html(dialogi, 2); return TRUE;
        case IT_PIIREITTAIN: Kirjoita_Html(dialogi, 3); return TRUE;
        case IT_LISTAMALLI:
          // The layout kind travels in the high word of the parameter; the low word is 0.
          DialogBoxParam(instanssi, "HTMLRIVIN_PARAMETRIT", dialogi, DlgHtmlrivinParametrit,
                         MAKELPARAM(0, ILMOLISTAN_MALLI));
          return TRUE;
        case IDCANCEL:
          EndDialog(dialogi, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      EndDialog(dialogi, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}
