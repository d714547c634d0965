/*
 * Runs the modal dialogs in which the operator picks race classes, by ticking a grid of boxes or
 * by building an ordered list, and the menu command that marks classes as restricted. The two
 * output dialogs keep the caller's class array in DWLP_USER, preselect from it on opening and
 * write the choice back on accept. In between, the boxes or the list box hold the working state,
 * and the athlete count is recomputed from them. The restriction dialog has no array: it works on
 * a flag in the class records, and its result decides whether an indicator light is lit.
 */
#include "classes/valintadialogit.h"

#include <cstdio>
#include <cstdlib>

#include "classes/sarjataulukko.h"
#include "racedata/tilarivi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "classes/sarjalajivalinnat.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "racedata/vertailut.h"

int sarjalajien_valinta = NAYTA_YKSILOSARJAT | NAYTA_JOUKKUEET;
int etusivun_tarjous = 0;

namespace {

// ---- Shared by the dialogs -------------------------------------------------------

std::int16_t* Kutsujan_Lista(HWND dialogi) {
  // Null when the dialog was opened without an array, and also before WM_INITDIALOG has stored it,
  // so the users of this pointer test it first.
  return reinterpret_cast<std::int16_t*>(GetWindowLongPtr(dialogi, DWLP_USER));
}

// The caller's array holds the number of classes plus one: at most that many
// chosen entries are written before the end mark.
int Listan_Tila() { return Sarjojen_Maara(); }

void Nayta_Maara(HWND dialogi, int urheilijoita) {
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "Valinta sisältää %d urheilijaa", urheilijoita);
  SetDlgItemText(dialogi, SVALINTA_LASKURI, teksti);
}

// Index 0 is the header record and not a class, so it adds no athletes. The index is tested before
// sarjat is read, because list entries come from the caller's array or from item data and may be
// out of range.
int Sarjan_Urheilijat(int sarja) { return Sarja_Kelpaa(sarja) && sarja >= 1 ? sarjat[sarja].Athletes : 0; }

// Hides the front-page box unless a caller offered it, and takes the offer back.
void Kasittele_Etusivun_Tarjous(HWND dialogi) {
  if (etusivun_tarjous == 0) ShowWindow(GetDlgItem(dialogi, SVALINTA_ETUSIVU), SW_HIDE);
  // The offer holds for one opening only: without this reset the next dialog would show the box
  // although its own caller had not asked for it.
  etusivun_tarjous = 0;
}

int Etusivun_Lisa(HWND dialogi) {
  // The count and the mark share one result. Class indexes are 16-bit, so the count stays below
  // 0x10000 and cannot disturb the mark: five classes with the front page give 0x630005, and the
  // caller gets 5 back by subtracting SVALINTA_ETUSIVULLA.
  return IsDlgButtonChecked(dialogi, SVALINTA_ETUSIVU) == BST_CHECKED ? SVALINTA_ETUSIVULLA : 0;
}

// ---- The check-box grid -------------------------------------------------------------

HWND Ruutu(HWND dialogi, int sarja) { return GetDlgItem(dialogi, SVALINTA_RUUDUT + sarja); }

bool Merkitty(HWND dialogi, int sarja) {
  HWND ruutu = Ruutu(dialogi, sarja);
  // A class without a box in the grid, for instance one filtered out of it or beyond its size,
  // reads as not ticked.
  return ruutu != nullptr && SendMessage(ruutu, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Merkitse(HWND dialogi, int sarja, bool merkitty) {
  HWND ruutu = Ruutu(dialogi, sarja);
  if (ruutu != nullptr) SendMessage(ruutu, BM_SETCHECK, merkitty ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool Valmis(int sarja) { return (sarjat[sarja].LiputA & SARJA_A_VALMIS) != 0; }

}  // namespace

void Laske_Ruudut(HWND dialogi) {
  int urheilijoita = 0;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (Merkitty(dialogi, i)) urheilijoita += Sarjan_Urheilijat(i);
  }
  Nayta_Maara(dialogi, urheilijoita);
}

int Kokoa_Valitut_Sarjat(HWND dialogi) {
  std::int16_t* lista = Kutsujan_Lista(dialogi);
  int maara = 0;
  // Boxes are gathered by class index, and the order comes only from the sort below. The bound on
  // maara keeps the last place of the array free for the end mark.
  for (int i = 1; i <= Sarjojen_Maara() && maara < Listan_Tila(); ++i) {
    if (Merkitty(dialogi, i) && lista != nullptr) lista[maara++] = static_cast<std::int16_t>(i);
  }
  if (lista != nullptr) {
    lista[maara] = SVALINTA_LOPPU;
    // Only the maara chosen entries are sorted, so the end mark written just before stays behind
    // them.
    std::qsort(lista, static_cast<std::size_t>(maara), sizeof *lista, Vertaa_Sarjajarjestys);
  }
  return maara;
}

bool Merkintanappi(HWND dialogi, int id) {
  const int n = Sarjojen_Maara();
  switch (id) {
    case SVALINTA_KAIKKI:
      for (int i = 1; i <= n; ++i) {
        // Only adds ticks: a box the operator ticked for a class that is not in use stays as it
        // was.
        if (Sarja_Kaytossa(i)) Merkitse(dialogi, i, true);
      }
      break;
    case SVALINTA_VALMIIT:
      // Sets each box both ways, so earlier ticks on unfinished classes are lost and exactly the
      // finished classes in use remain.
      for (int i = 1; i <= n; ++i) Merkitse(dialogi, i, Sarja_Kaytossa(i) && Valmis(i));
      break;
    case SVALINTA_JOKAINEN:
      for (int i = 1; i <= n; ++i) Merkitse(dialogi, i, false);
      // The count line is blanked instead of showing zero, and the early return keeps Laske_Ruudut
      // below from writing a figure there again.
      SetDlgItemText(dialogi, SVALINTA_LASKURI, "");
      return true;
    case SVALINTA_KESKEN:
      for (int i = 1; i <= n; ++i) {
        // Only removes ticks: what stays is the part of the earlier choice that is both in use and
        // finished. With classes 2, 5 and 7 ticked and only 5 finished, 5 remains.
        if (!Sarja_Kaytossa(i) || !Valmis(i)) Merkitse(dialogi, i, false);
      }
      break;
    default:
      return false;
  }
  Laske_Ruudut(dialogi);
  return true;
}

namespace {

// Counts the flags in the records and not the boxes on the screen. The restriction dialog can
// therefore return it after cancel too, when the ticks may differ from what is in force.
int Rajattuja_Sarjoja() {
  int maara = 0;
  for (int i = 1; i <= Sarjojen_Maara() && i < MaximiSarjat; ++i) {
    if (Sarja_Rajattu(sarjat[i])) ++maara;
  }
  return maara;
}

// ---- The ordered list ------------------------------------------------------------

HWND Jarjestyslista(HWND dialogi) { return GetDlgItem(dialogi, SVALINTA_JARJESTYS); }

int Listan_Pituus(HWND dialogi) { return static_cast<int>(SendMessage(Jarjestyslista(dialogi), LB_GETCOUNT, 0, 0)); }

// The item data holds the class index, which is what the code works with; the text in the list is
// only the class code for the operator.
int Listan_Sarja(HWND dialogi, int kohta) {
  return static_cast<int>(SendMessage(Jarjestyslista(dialogi), LB_GETITEMDATA, static_cast<WPARAM>(kohta), 0));
}

// Inserts the class's code at the place (-1 = at the end); the place it took.
int Lisaa_Listaan(HWND dialogi, int sarja, int kohta) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return -1;
  char koodi[9];
  Sarjakoodin_Teksti(koodi, sarjat[sarja].Class);
  HWND lista = Jarjestyslista(dialogi);
  // LB_INSERTSTRING puts the row exactly at the given place even if the list box has the sorting
  // style, which LB_ADDSTRING would not do. Its error results are negative, hence the test below
  // before any item data is set.
  const LRESULT paikka =
      SendMessage(lista, LB_INSERTSTRING, static_cast<WPARAM>(kohta), reinterpret_cast<LPARAM>(koodi));
  if (paikka < 0) return -1;
  SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(paikka), sarja);
  return static_cast<int>(paikka);
}

void Valitse_Listasta(HWND dialogi, int kohta) {
  SendMessage(Jarjestyslista(dialogi), LB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
}

void Laske_Lista(HWND dialogi) {
  int urheilijoita = 0;
  // Counts by rows, so a class that stands in the list twice adds its athletes twice.
  for (int i = 0; i < Listan_Pituus(dialogi); ++i) urheilijoita += Sarjan_Urheilijat(Listan_Sarja(dialogi, i));
  Nayta_Maara(dialogi, urheilijoita);
}

// Copies the list's entries in order into the array (at most the array's
// room); the count copied, the end mark not written.
int Kopioi_Lista(HWND dialogi, std::int16_t* lista) {
  const int maara = Listan_Pituus(dialogi);
  int kopioitu = 0;
  for (int i = 0; i < maara && kopioitu < Listan_Tila(); ++i)
    lista[kopioitu++] = static_cast<std::int16_t>(Listan_Sarja(dialogi, i));
  return kopioitu;
}

// Entries that Lisaa_Listaan refuses, those below 1 or outside the class table, are left out, so
// the list can end up shorter than maara.
void Rakenna_Lista(HWND dialogi, const std::int16_t* lista, int maara) {
  SendMessage(Jarjestyslista(dialogi), LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < maara; ++i) Lisaa_Listaan(dialogi, lista[i], -1);
  Valitse_Listasta(dialogi, 0);
}

// The mask of the class list and the heat-level set of "Vain Finaalisarjat".
int Listan_Maski(HWND dialogi, unsigned char* eratasot) {
  // The caller passes eratasot zeroed: this function only adds the final level to the set, and
  // only together with the mask bit that makes the filter look at the levels.
  int maski = Sarjalajien_Maski(0);
  if (IsDlgButtonChecked(dialogi, SVALINTA_VAIN_FINAALIT) == BST_CHECKED) {
    maski |= SUODATIN_VAIN_ERATASOT;
    Aseta_Eratasoon(eratasot, ERATASO_FINAALI);
  }
  return maski;
}

void Tayta_Kilpailun_Sarjat(HWND dialogi) {
  unsigned char eratasot[2] = {};
  const int maski = Listan_Maski(dialogi, eratasot);
  Tayta_Sarjavalinta(GetDlgItem(dialogi, SVALINTA_KILPAILUN_SARJAT), -1, maski, eratasot);
}

void Ota_Mukaan(HWND dialogi) {
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(dialogi, SVALINTA_KILPAILUN_SARJAT));
  if (sarja < 1) return;
  const int valittu = static_cast<int>(SendMessage(Jarjestyslista(dialogi), LB_GETCURSEL, 0, 0));
  // The new row goes right after the selected one and becomes the selection itself, so classes
  // taken in one after another keep the order in which they were picked. With row 2 selected the
  // class lands in row 3; with no selection it goes to the end.
  const int paikka = Lisaa_Listaan(dialogi, sarja, valittu < 0 ? -1 : valittu + 1);
  if (paikka >= 0) Valitse_Listasta(dialogi, paikka);
  Laske_Lista(dialogi);
}

void Siirra_Valittua(HWND dialogi, int suunta) {
  HWND lista = Jarjestyslista(dialogi);
  const int valittu = static_cast<int>(SendMessage(lista, LB_GETCURSEL, 0, 0));
  const int kohde = suunta < 1 ? valittu - 1 : valittu + 1;
  // The target is checked against the length before the row is deleted. This stops the first row
  // from going up, the last from going down, and any move when nothing is selected.
  if (valittu < 0 || kohde < 0 || kohde >= Listan_Pituus(dialogi)) return;
  const int sarja = Listan_Sarja(dialogi, valittu);
  SendMessage(lista, LB_DELETESTRING, static_cast<WPARAM>(valittu), 0);
  // The target needs no correction for the deleted row. In A B C D, moving B down gives target 2;
  // after the deletion the list is A C D, and inserting at 2 makes it A C B D.
  Valitse_Listasta(dialogi, Lisaa_Listaan(dialogi, sarja, kohde));
}

void Valitse_Kaikki(HWND dialogi) {
  Lue_Sarjalajien_Valinta(dialogi);
  unsigned char eratasot[2] = {};
  const int maski = Listan_Maski(dialogi, eratasot);
  SendMessage(Jarjestyslista(dialogi), LB_RESETCONTENT, 0, 0);
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  // The classes are walked in their chain order and not by index. The walk ends when it returns to
  // the first class or meets one not in use, and the round counter bounds it should the chain loop
  // without passing the first class.
  for (int s = ensimmainen, kierros = 0; Sarja_Kaytossa(s) && kierros < Sarjojen_Maara(); ++kierros) {
    if (Sarja_Suodattimessa(s, maski, eratasot)) Lisaa_Listaan(dialogi, s, -1);
    s = Anna_Seuraava_Sarja(s);
    if (s == ensimmainen) break;
  }
  Valitse_Listasta(dialogi, 0);
  Laske_Lista(dialogi);
}

void Tuviskon_Jarjestys(HWND dialogi, std::int16_t* lista) {
  unsigned char eratasot[2] = {};
  const int maski = Listan_Maski(dialogi, eratasot);
  // The array is both input and output. Kopioi_Lista is evaluated as an argument, so the list's
  // rows are already in the array when Hae_Valitut_Sarjat starts, and the list box is then rebuilt
  // from what the call left there.
  const int maara = Hae_Valitut_Sarjat(lista, maski, Kopioi_Lista(dialogi, lista), eratasot);
  Rakenna_Lista(dialogi, lista, maara);
  Laske_Lista(dialogi);
}

}  // namespace

// ---- VALINTA_BOXIT for outputs ---------------------------------------------------------

INT_PTR DlgValintaBoxit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(dialogi, DWLP_USER, lParam);
      Keskita_Ikkuna(dialogi, GetParent(dialogi));
      Aseta_Yksilo_Joukkue_Valinnat(dialogi, SVALINTA_SARAKKEITA, SVALINTA_RUUTUJA_ENINTAAN, 0, 0);
      const std::int16_t* lista = reinterpret_cast<const std::int16_t*>(lParam);
      // Reads up to one entry more than there are classes, which is the full size of the array, in
      // case all classes are preselected and the end mark sits in the last place.
      for (int i = 0; lista != nullptr && i <= Listan_Tila() && lista[i] > 0; ++i) Merkitse(dialogi, lista[i], true);
      Laske_Ruudut(dialogi);
      Kasittele_Etusivun_Tarjous(dialogi);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Menu and keyboard cancel commands carry zero in the high word, the same value as
      // BN_CLICKED, so Esc passes this test and reaches the IDCANCEL branch.
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      if (Merkintanappi(dialogi, id)) return TRUE;
      if (id == SVALINTA_YKSILOSARJAT || id == SVALINTA_JOUKKUEET) {
        Lue_Yksilo_Joukkue_Valinnat(dialogi, SVALINTA_SARAKKEITA, SVALINTA_RUUTUJA_ENINTAAN, 0, 0);
        Laske_Ruudut(dialogi);
        return TRUE;
      }
      if (id >= SVALINTA_RUUDUT + 1 && id <= SVALINTA_RUUDUT + Sarjojen_Maara()) {
        Laske_Ruudut(dialogi);
        return TRUE;
      }
      if (id == SVALINTA_HYVAKSY) {
        const int maara = Kokoa_Valitut_Sarjat(dialogi);
        EndDialog(dialogi, maara + Etusivun_Lisa(dialogi));
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialogi, -1);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE:
      EndDialog(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- VALINTA_BOXIT for the restricted classes ----------------------------------------

INT_PTR DlgValintaBoxitRajaus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      SetWindowText(dialogi, "Sarjat, joista kilpailijoita EI haeta numerolla");
      sarjalajien_valinta = NAYTA_YKSILOSARJAT;
      Keskita_Ikkuna(dialogi, GetParent(dialogi));
      Aseta_Yksilo_Joukkue_Valinnat(dialogi, SVALINTA_SARAKKEITA, SVALINTA_RUUTUJA_ENINTAAN, 0, 0);
      for (int i = 1; i <= Sarjojen_Maara() && i < MaximiSarjat; ++i) {
        if (Sarja_Rajattu(sarjat[i])) Merkitse(dialogi, i, true);
      }
      ShowWindow(GetDlgItem(dialogi, SVALINTA_ETUSIVU), SW_HIDE);
      Laske_Ruudut(dialogi);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      if (Merkintanappi(dialogi, id)) return TRUE;
      if (id == SVALINTA_YKSILOSARJAT || id == SVALINTA_JOUKKUEET) {
        // Virtual classes are never looked up by bib.
        Lue_Yksilo_Joukkue_Valinnat(dialogi, SVALINTA_SARAKKEITA, SVALINTA_RUUTUJA_ENINTAAN, 0,
                                    SUODATIN_EI_VIRTUAALISIA);
        Laske_Ruudut(dialogi);
        return TRUE;
      }
      if (id >= SVALINTA_RUUDUT + 1 && id <= SVALINTA_RUUDUT + Sarjojen_Maara()) {
        Laske_Ruudut(dialogi);
        return TRUE;
      }
      if (id == SVALINTA_HYVAKSY) {
        bool muuttui = false;
        for (int i = 1; i <= Sarjojen_Maara() && i < MaximiSarjat; ++i) {
          Sarja& s = sarjat[i];
          // The old flags are compared with the new ones so that only classes whose restriction
          // really changed are marked as changed, and an accept without changes leaves
          // muutoslaskuri alone.
          const std::uint32_t ennen = s.LiputA;
          if (Merkitty(dialogi, i))
            s.LiputA |= SARJA_A_RAJATTU;
          else
            s.LiputA &= ~SARJA_A_RAJATTU;
          if (s.LiputA != ennen) {
            muuttui = true;
            if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, i);
          }
        }
        if (muuttui) ++muutoslaskuri;
        EndDialog(dialogi, Rajattuja_Sarjoja());
        return TRUE;
      }
      if (id == IDCANCEL) {
        // Cancel and close also return the number in force: CmdRajaaSarjat has put the light out
        // before opening the dialog and lights it again by this result.
        EndDialog(dialogi, Rajattuja_Sarjoja());
        return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE:
      EndDialog(dialogi, Rajattuja_Sarjoja());
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CmdRajaaSarjat(HWND ikkuna, WORD, WPARAM, LPARAM) {
  // The light is released first in every case, so that a second one is not reserved on top of it
  // when restrictions remain.
  if (rajatun_sarjan_valo >= 0) rajatun_sarjan_valo = Vapauta_Merkkivalo(rajatun_sarjan_valo);
  const INT_PTR rajattuja = DialogBoxParam(GetModuleHandle(nullptr), "VALINTA_BOXIT", ikkuna, DlgValintaBoxitRajaus, 0);
  if (rajattuja >= 1) rajatun_sarjan_valo = Varaa_Merkkivalo(21, 3, "-XX-");
  return 0;
}

// ---- VALINTA_LISTAAN -------------------------------------------------------------------

INT_PTR DlgValintaListaan(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(dialogi, DWLP_USER, lParam);
      const std::int16_t* lista = reinterpret_cast<const std::int16_t*>(lParam);
      for (int i = 0; lista != nullptr && i <= Listan_Tila() && lista[i] > 0; ++i) Lisaa_Listaan(dialogi, lista[i], -1);
      Valitse_Listasta(dialogi, 0);
      Nayta_Sarjalajien_Valinta(dialogi);
      Tayta_Kilpailun_Sarjat(dialogi);
      Kasittele_Etusivun_Tarjous(dialogi);
      Laske_Lista(dialogi);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int ilmoitus = HIWORD(wParam);
      // The double click is tested before the BN_CLICKED filter, which would otherwise drop it.
      if (id == SVALINTA_KILPAILUN_SARJAT && ilmoitus == CBN_DBLCLK) {
        Ota_Mukaan(dialogi);
        return TRUE;
      }
      if (ilmoitus != BN_CLICKED) return FALSE;
      std::int16_t* lista = Kutsujan_Lista(dialogi);
      switch (id) {
        case SVALINTA_MUKAAN:
          Ota_Mukaan(dialogi);
          return TRUE;
        case SVALINTA_POISTA: {
          const LRESULT valittu = SendMessage(Jarjestyslista(dialogi), LB_GETCURSEL, 0, 0);
          if (valittu >= 0) SendMessage(Jarjestyslista(dialogi), LB_DELETESTRING, static_cast<WPARAM>(valittu), 0);
          // The selection returns to the first row after a removal, so a repeated press removes
          // rows from the top of the list.
          Valitse_Listasta(dialogi, 0);
          Laske_Lista(dialogi);
          return TRUE;
        }
        case SVALINTA_YLOS:
          Siirra_Valittua(dialogi, 0);
          return TRUE;
        case SVALINTA_ALAS:
          Siirra_Valittua(dialogi, 1);
          return TRUE;
        case SVALINTA_VALITSE_KAIKKI:
          Valitse_Kaikki(dialogi);
          return TRUE;
        case SVALINTA_TYHJAA:
          SendMessage(Jarjestyslista(dialogi), LB_RESETCONTENT, 0, 0);
          if (lista != nullptr) lista[0] = SVALINTA_LOPPU;
          Laske_Lista(dialogi);
          return TRUE;
        case SVALINTA_TUVISKO:
          if (lista != nullptr) Tuviskon_Jarjestys(dialogi, lista);
          return TRUE;
        case SVALINTA_YKSILOSARJAT:
        case SVALINTA_JOUKKUEET:
        case SVALINTA_VAIN_FINAALIT:
          // The switches are read before the class list is refilled, because the filter mask is
          // built from them. The chosen list is left as it is, even where its classes no longer
          // pass the filter.
          Lue_Sarjalajien_Valinta(dialogi);
          Tayta_Kilpailun_Sarjat(dialogi);
          return TRUE;
        case SVALINTA_HYVAKSY: {
          const int maara = lista != nullptr ? Kopioi_Lista(dialogi, lista) : 0;
          // Kopioi_Lista copies at most as many entries as there are classes, so the end mark fits
          // in the one place left over.
          if (lista != nullptr) lista[maara] = SVALINTA_LOPPU;
          EndDialog(dialogi, maara + Etusivun_Lisa(dialogi));
          return TRUE;
        }
        case SVALINTA_EI_MUUTETA:
        case IDCANCEL:
          EndDialog(dialogi, -1);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      EndDialog(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
