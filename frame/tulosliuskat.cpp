/*
 * Runs one dialog in two uses, start lists and result sheets, told apart by the flag lahtolistat
 * that the two exported procedures pass to Tulosdialogi. A print button collects the ticked
 * classes in order, fetches each class's competitors into a shared member list, sorts that list
 * where the chosen layout needs it and hands it to the list printers. The number of rows made is
 * then shown in the dialog. Choices such as Rivikatko, Sivunvaihto and Yhteen are program-wide
 * settings, not state of the dialog.
 */
#include "frame/tulosliuskat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "classes/sarjalajivalinnat.h"
#include "federation/kisatiedot.h"
#include "frame/komennot.h"
#include "publish/tulosvalinnat.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sijoitus.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostus.h"
#include "racedata/vertailut.h"
#include "results/laajat_tulosteet.h"
#include "results/sarjan_lahtolista.h"
#include "results/lehdistotulokset.h"
#include "results/sarjan_tulosteet.h"
#include "results/tuloslistat.h"
#include "results/tulosteet.h"

namespace {

constexpr int TULOSTIN = -1;
constexpr int LAJI_LAHTOLISTA = 1;
constexpr int LAJI_VAPAA_LAHTORIVI = 20;
constexpr int LAJI_VAPAA_RIVIMALLI = 32;
constexpr int LAJI_TILASTOPAJA = 39;
constexpr int LAJI_PYORAILYUNIONI = 40;
constexpr int JARJESTYS_LAHTOAIKA = 21;

int Ruutuja(bool lahtolistat) { return lahtolistat ? TULOKSET_LAHTOLISTOJA_ENINTAAN : TULOKSET_TULOSLISTOJA_ENINTAAN; }
// Team classes have no start list of their own.
int Perusmaski(bool lahtolistat) { return lahtolistat ? SUODATIN_EI_JOUKKUEITA : 0; }
std::uint32_t Tulostettu_Lippu(bool lahtolistat) {
  return lahtolistat ? SARJA_A_LAHTOLISTAT_TEHTY : SARJA_A_TULOKSET_TEHTY;
}
bool Rastittu(HWND dialogi, int id) { return IsDlgButtonChecked(dialogi, id) == BST_CHECKED; }

void Nayta_Riveja(HWND dialogi, int riveja) {
  char teksti[40];
  std::snprintf(teksti, sizeof teksti, "Tehty rivejä %d kpl", riveja);
  SetDlgItemText(dialogi, TULOKSET_TULOS, teksti);
}

// Copies to print, held to 1..999. An empty field, text that is no number and 0 all give 1, so a
// print button makes at least one round; 5000 gives 999.
int Kopioita(HWND dialogi) {
  BOOL luettu = FALSE;
  const UINT n = GetDlgItemInt(dialogi, TULOKSET_KOPIOT, &luettu, FALSE);
  return luettu && n >= 1 ? static_cast<int>(std::min<UINT>(n, 999)) : 1;
}

// Room for every member the class lists can append, and the end mark.
std::vector<std::int16_t> Jasenlista() { return std::vector<std::int16_t>(static_cast<std::size_t>(std::max(Maximi, 0)) + 2, -1); }

// Serves three buttons: the plain list, the user's own row model and, from TULOKSET_LEHDISTO, the
// relay line-ups.
void Tulosta_Lahtolistat(HWND dialogi, int nappi) {
  const std::uint8_t laji = nappi == TULOKSET_OMA_MALLI ? LAJI_VAPAA_LAHTORIVI : LAJI_LAHTOLISTA;
  const unsigned char rivikatko = Rastittu(dialogi, TULOKSET_RYHMAVALI) ? 1 : 0;
  const unsigned char sivunvaihto = Rastittu(dialogi, TULOKSET_SIVUNVAIHTO) ? 1 : 0;
  // A changed choice is written with the other settings at exit.
  if (rivikatko != Rivikatko || sivunvaihto != Sivunvaihto) asetukset_tallessa = 0;
  Rivikatko = rivikatko;
  Sivunvaihto = sivunvaihto;
  const std::vector<std::int16_t> valitut = Rastitut_Tulossarjat(dialogi, Vertaa_Sarjajarjestys);
  std::vector<std::int16_t> lista = Jasenlista();
  const bool kokoonpanot = nappi == TULOKSET_LEHDISTO;
  const int kopiot = Kopioita(dialogi);
  for (int kopio = 0; kopio < kopiot; ++kopio) {
    int riveja = 0;
    // Without Yhteen each class gets its own list. With it, the members of all ticked classes are
    // gathered into one list, printed under the first ticked class.
    if (!Yhteen) {
      // The class list ends at the first value that is not positive, so Rastitut_Tulossarjat has
      // to supply an end mark even when nothing is ticked.
      for (const std::int16_t* p = valitut.data(); *p > 0; ++p) {
        // Done before the members are fetched, so a ticked class without competitors is marked
        // too.
        Merkitse_Arvotuksi(*p);
        const int n = Hae_Sarjan_Kilpailijat(*p, lista.data(), JARJESTYS_LAHTOAIKA);
        if (n < 1) continue;
        if (kokoonpanot) {
          riveja += Tulosta_Viestikokoonpanot(TULOSTIN, *p, lista.data());
        } else {
          // Sorting is left out for the line-ups here, which keep the order of the fetch; the
          // combined list below is sorted in both cases.
          Jarjesta_Avaimilla(SequenceInfo, lista.data(), n);
          riveja += Tulosta_Sarjan_Lahtolista(TULOSTIN, laji, *p, lista.data(), '*', n);
        }
        if (Sivunvaihto) Tulosta_Mainos(0);
      }
    } else if (valitut[0] > 0) {
      int n = 0;
      for (const std::int16_t* p = valitut.data(); *p > 0; ++p) {
        Merkitse_Arvotuksi(*p);
        // n is both the place to append at and the new total: if the first class returns 12, the
        // second is added from index 12 on.
        n = Lisaa_Sarjan_Kilpailijat(n, *p, lista.data());
      }
      Jarjesta_Avaimilla(SequenceInfo, lista.data(), n);
      riveja = kokoonpanot ? Tulosta_Viestikokoonpanot(TULOSTIN, valitut[0], lista.data())
                           : Tulosta_Sarjan_Lahtolista(TULOSTIN, laji, valitut[0], lista.data(), '*', n);
    }
    Nayta_Riveja(dialogi, riveja);
    Tulosta_Mainos(0);
    Tulosta_Puskuri(8, nullptr, 0);
  }
}

void Tulosta_Tulosliuskat(HWND dialogi, int nappi) {
  const std::uint8_t laji = static_cast<std::uint8_t>(nappi == TULOKSET_OMA_MALLI ? LAJI_VAPAA_RIVIMALLI
                                                                                  : tulostuksen_rivimalli);
  // The list kind decides the class order as well: kind 39 groups the classes with
  // Vertaa_Laji_Sarjajarjestys, the others follow the plain class order.
  const std::vector<std::int16_t> valitut =
      Rastitut_Tulossarjat(dialogi, laji == LAJI_TILASTOPAJA ? Vertaa_Laji_Sarjajarjestys : Vertaa_Sarjajarjestys);
  if (TulosRatatiedot) Kirjoita_Tuomaristo_Teksti(1, 1);
  std::vector<std::int16_t> lista = Jasenlista();
  const int kopiot = Kopioita(dialogi);
  // Stands outside the copy loop, so the count runs on over the copies: 40 rows a copy show as 40
  // and then 80. The start lists begin again from 0 for each copy.
  int riveja = 0;
  for (int kopio = 0; kopio < kopiot; ++kopio) {
    for (const std::int16_t* p = valitut.data(); *p > 0; ++p) {
      const int n = Hae_Sarjan_Tulosjarjestys(*p, lista.data());
      if (n < 1) continue;
      // Only the user's own row model is sorted again, by its own keys; other kinds keep the
      // result order of the fetch.
      if (nappi == TULOKSET_OMA_MALLI) Jarjesta_Avaimilla(vapaan_rivin_jarjestys, lista.data(), n);
      riveja += Tulosta_Sarjan_Tulokset(static_cast<std::uint16_t>(*p), lista.data(), n, laji,
                                        static_cast<std::uint8_t>(tulostuksen_historia));
      // Read from the box for each class and not stored, whereas the start lists keep this choice
      // in the setting Sivunvaihto.
      if (Rastittu(dialogi, TULOKSET_SIVUNVAIHTO)) Tulosta_Mainos(0);
    }
    Nayta_Riveja(dialogi, riveja);
    // The statistics lists end without a summary or a foot of their own.
    if (laji == LAJI_TILASTOPAJA || laji == LAJI_PYORAILYUNIONI) continue;
    if (Tilastot) Tulosta_Osallistujat(valitut.data());
    Tulosta_Mainos(0);
    Tulosta_Puskuri(8, nullptr, 0);
  }
}

void Lehdistotulokset(HWND dialogi) {
  const std::vector<std::int16_t> valitut = Rastitut_Tulossarjat(dialogi, Vertaa_Laji_Sarjajarjestys);
  Nayta_Riveja(dialogi, Kirjoita_Lehdistotulokset(TULOSTIN, valitut.data()));
}

void Alusta(HWND dialogi, bool lahtolistat) {
  Keskita_Ikkuna(dialogi, GetParent(dialogi));
  // This kopiot is the program-wide setting used as the starting value. The locals of the same
  // name in the print functions come from the field, and an edited number is not written back
  // here.
  SetDlgItemInt(dialogi, TULOKSET_KOPIOT, kopiot, FALSE);
  Aseta_Yksilo_Joukkue_Valinnat(dialogi, TULOKSET_SARAKKEITA, Ruutuja(lahtolistat), 0, Perusmaski(lahtolistat));
  // The template carries the texts of the result sheets, so the start list use renames the window
  // and two buttons and restores its two saved choices.
  if (lahtolistat) {
    SetWindowText(dialogi, "Lähtölistat");
    CheckDlgButton(dialogi, TULOKSET_RYHMAVALI, Rivikatko ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialogi, TULOKSET_SIVUNVAIHTO, Sivunvaihto ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(dialogi, TULOKSET_TULOSTA, "&Listaa rastitut");
    SetDlgItemText(dialogi, TULOKSET_LEHDISTO, "&Kokoonpanot");
  } else {
    // Rivikatko applies to start lists alone, so its box is hidden here.
    ShowWindow(GetDlgItem(dialogi, TULOKSET_RYHMAVALI), SW_HIDE);
  }
}

INT_PTR Tulosdialogi(HWND dialogi, UINT viesti, WPARAM wParam, bool lahtolistat) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi, lahtolistat);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Lets through clicks alone; notifications of other controls, such as edits in the copies
      // field, would otherwise reach the switch with the same ids.
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      // The class tick buttons get the command first. The flag passed along tells which classes
      // already have this kind of list printed, start lists or results.
      if (Merkitse_Tulossarjat(dialogi, id, Tulostettu_Lippu(lahtolistat))) return TRUE;
      switch (id) {
        case TULOKSET_YKSILOSARJAT:
        case TULOKSET_JOUKKUEET:
          // The group boxes were filled with the same column, count and mask arguments in Alusta;
          // the two calls have to stay alike.
          Lue_Yksilo_Joukkue_Valinnat(dialogi, TULOKSET_SARAKKEITA, Ruutuja(lahtolistat), 0, Perusmaski(lahtolistat));
          return TRUE;
        case TULOKSET_TULOSTA:
        case TULOKSET_OMA_MALLI:
          if (lahtolistat)
            Tulosta_Lahtolistat(dialogi, id);
          else
            Tulosta_Tulosliuskat(dialogi, id);
          return TRUE;
        case TULOKSET_LEHDISTO:
          if (lahtolistat)
            Tulosta_Lahtolistat(dialogi, id);
          else
            Lehdistotulokset(dialogi);
          return TRUE;
        case TULOKSET_PALUU:
          // Posted, so the button takes the same way out as the window's close box, and EndDialog
          // is called in one place.
          PostMessage(dialogi, WM_CLOSE, 0, 0);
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

}  // namespace

INT_PTR DlgTuloksetTulosliuskat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  return Tulosdialogi(dialogi, viesti, wParam, false);
}

INT_PTR DlgTuloksetLahtolistat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  return Tulosdialogi(dialogi, viesti, wParam, true);
}
