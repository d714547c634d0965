/*
 * Lets the user pick classes for a draw and supports the heats: it writes a competitor as a list
 * row, finds a row by place, copies a listed competitor into a heat class and gives lanes by
 * earlier results. The list box functions share one rule: a row's item data is the competitor's
 * slot, and a negative value means the row has none. Lane order links a class to its earlier heats
 * by name, not by slot or bib, since a heat entry is a separate record.
 */
#include "draws/sarjavalitsin.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "classes/valintadialogit.h"
#include "competitors/joukkueet.h"
#include "draws/takaa_ajo.h"
#include "racedata/tilarivi.h"
#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "classes/sarjalajivalinnat.h"
#include "racedata/tietokentat.h"
#include "racedata/ajat.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/tunnistelista.h"
#include "racedata/vertailut.h"

namespace {

// Club and team total classes have no starters of their own to draw.
constexpr int ARVONNAN_MASKI = SUODATIN_EI_JOUKKUEITA;

// The name of the competitor as a NUL-ended text without trailing blanks.
void Nimi(const Kilpailija& k, char (&nimi)[40]) { nimi[Kentta_Tekstiksi(nimi, k.Name, sizeof k.Name)] = 0; }

}  // namespace

INT_PTR DlgValintaBoxitArvonta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      // The list pointer is kept with the window because later messages do not carry it, so the
      // caller's array must live as long as the dialog.
      SetWindowLongPtr(dialogi, DWLP_USER, lParam);
      Keskita_Ikkuna(dialogi, GetParent(dialogi));
      Aseta_Yksilo_Joukkue_Valinnat(dialogi, SVALINTA_SARAKKEITA, SVALINTA_RUUTUJA_ENINTAAN, 0, ARVONNAN_MASKI);
      const auto* lista = reinterpret_cast<const std::int16_t*>(lParam);
      // The list is read as signed 16-bit values, so both 0 and the 0xFFFF end mark stop the loop;
      // the index bound covers a list filled to the last of its two extra entries.
      for (int i = 0; lista != nullptr && i <= Sarjojen_Maara() + 1 && lista[i] > 0; ++i)
        CheckDlgButton(dialogi, SVALINTA_RUUDUT + lista[i], BST_CHECKED);
      // The front-page box is offered only to the caller that asked just now.
      if (etusivun_tarjous == 0) ShowWindow(GetDlgItem(dialogi, SVALINTA_ETUSIVU), SW_HIDE);
      // Cleared after use, so the next opening hides the box unless its caller asks again.
      etusivun_tarjous = 0;
      Laske_Ruudut(dialogi);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      if (id == SVALINTA_YKSILOSARJAT || id == SVALINTA_JOUKKUEET) {
        Lue_Yksilo_Joukkue_Valinnat(dialogi, SVALINTA_SARAKKEITA, SVALINTA_RUUTUJA_ENINTAAN, 0, ARVONNAN_MASKI);
        Laske_Ruudut(dialogi);
        return TRUE;
      }
      if (id == SVALINTA_HYVAKSY) {
        EndDialog(dialogi, Kokoa_Valitut_Sarjat(dialogi));
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialogi, 0);
        return TRUE;
      }
      // The marking buttons and the boxes work as in every class picker.
      return DlgValintaBoxit(dialogi, viesti, wParam, lParam);
    }
    case WM_CLOSE:
      EndDialog(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

// Place 3, lane 2 and bib 17 without a result or status give " 3: 2:  17 " and the name. A result
// goes before a status, and a status before the lane. An unused slot gives an empty text and
// length 0.
int Erarivi_Tekstiksi(char* teksti, int kilpailija, int sija, int seura) {
  teksti[0] = 0;
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) return 0;
  char rivi[160] = "";
  int n = 0;
  if (sija > 0) n += std::snprintf(rivi + n, sizeof rivi - static_cast<std::size_t>(n), "%2d:", sija);
  if (On_Lopputulos(kilpailija)) {
    char aika[20];
    Aika_Tekstiksi(aika, k->Totaltime, '?');
    n += std::snprintf(rivi + n, sizeof rivi - static_cast<std::size_t>(n), "%s %3d. %3d ", aika, k->Rank, k->Bib);
  } else if (k->Flags & TILA_EI_LOPPUTULOSTA) {
    char tila[4];
    Tila_Tekstiksi(kilpailija, tila);
    n += std::snprintf(rivi + n, sizeof rivi - static_cast<std::size_t>(n), "   %s    ---  %3d ", tila, k->Bib);
  } else {
    n += std::snprintf(rivi + n, sizeof rivi - static_cast<std::size_t>(n), "%2d: %3d ", k->Lane, k->Bib);
  }
  char nimi[40];
  Nimi(*k, nimi);
  n += std::snprintf(rivi + n, sizeof rivi - static_cast<std::size_t>(n), "%s", nimi);
  if (seura) {
    char s[40];
    s[Kentta_Tekstiksi(s, k->Clubname, sizeof k->Clubname)] = 0;
    n += std::snprintf(rivi + n, sizeof rivi - static_cast<std::size_t>(n), "; %s", s);
  }
  // The row is built in a local buffer and copied with its NUL, so teksti needs room for n + 1
  // bytes.
  std::memcpy(teksti, rivi, static_cast<std::size_t>(n) + 1);
  return n;
}

// Equal places give the topmost row. A row whose slot is no longer in use is passed over, while
// negative item data ends the search.
int Etsi_Sijalla_Listasta(HWND dialogi, int lista, int sija, std::int32_t* aika) {
  if (aika != nullptr) *aika = ERA_EI_AIKAA;
  const int rivit = static_cast<int>(SendDlgItemMessage(dialogi, lista, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < rivit; ++i) {
    const int karsina = static_cast<int>(SendDlgItemMessage(dialogi, lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    if (karsina < 0) return -2;
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || k->Rank != sija) continue;
    if (aika != nullptr) *aika = k->Totaltime;
    return i;
  }
  return -1;
}

int Siirra_Listan_Kilpailija_Sarjaan(HWND dialogi, int lista, int erasarja, int rivi, int numeropohja, int poista,
                                     int tyhjenna_tunnisteet) {
  const int karsina =
      static_cast<int>(SendDlgItemMessage(dialogi, lista, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
  Kilpailija* k = karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr;
  if (k == nullptr) return -1;
  char nimi[40];
  Nimi(*k, nimi);
  if (Hae_Nimella_Sarjasta(nimi, erasarja) >= 0) return -2;
  // With numeropohja 101 and Rank 3 the bib is 103.
  const int numero = numeropohja < 1 ? k->Bib : numeropohja - 1 + k->Rank;
  int uusi = -3;
  if (Sarja_Kelpaa(erasarja) && Sarja_On_Viestin_Sarja(sarjat[erasarja])) {
    uusi = Kopioi_Joukkue_Sarjaan(karsina, erasarja, 0, numero, 1);
  } else {
    uusi = Kopioi_Kilpailija_Sarjaan(karsina, erasarja, 0, 1, 1, 1, numero);
    if (uusi >= 0 && tyhjenna_tunnisteet) {
      // The codes are blanked after the copy, so that the copy is made with them still in place.
      // The source is looked up again because the copying works on the same slots.
      k = Kilpailija_Paikassa(karsina);
      if (k != nullptr) {
        std::memset(k->Tag, 0, sizeof k->Tag);
        std::memset(k->Transponder2, 0, sizeof k->Transponder2);
        Paivita_Tunnistelistalla(karsina);
        Merkitse_Kilpailija_Muutetuksi(karsina);
      }
    }
  }
  // The copy's separate codes for a duplicate and a failure both become -3 here.
  if (uusi < 0) return -3;
  // Deleting moves the rows below up by one, which a caller going through several rows must allow
  // for.
  if (poista) SendDlgItemMessage(dialogi, lista, LB_DELETESTRING, static_cast<WPARAM>(rivi), 0);
  return uusi;
}

namespace {

struct Erarivi {
  std::int32_t aika;
  std::uint16_t sija;
  std::uint16_t karsina;
};

// The first competitor named so in the heats of the level; -1 none.
int Etsi_Eristaan(int sarja, int taso, const char* nimi, int* loytyi_sarjasta) {
  for (int alku = 1; alku <= Sarjojen_Maara();) {
    const int era = Etsi_Eran_Sarja(sarja, taso, alku);
    if (era < 1) return -1;
    const int k = Hae_Nimella_Sarjasta(nimi, era);
    if (k >= 0) {
      if (loytyi_sarjasta != nullptr) *loytyi_sarjasta = era;
      return k;
    }
    alku = era + 1;
  }
  return -1;
}

}  // namespace

// Winners of two heats share place 1, so time decides between them: place 1 with 90000, place 1
// with 89500 and no result at all give lanes 2, 1 and 3.
int Jarjesta_Aiempien_Erien_Mukaan(int sarja, int taso) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return 0;
  const int aiempi = taso == ERATASO_FINAALI ? ERATASO_VALIERA : ERATASO_ALKUERA;
  Erarivi rivit[ERAN_RIVEJA_ENINTAAN];
  int n = 0;
  for (int i = 0; i < Kilpailijoita_Varattu() && n < ERAN_RIVEJA_ENINTAAN; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != sarja) continue;
    char nimi[40];
    Nimi(*k, nimi);
    Erarivi r{ERA_EI_AIKAA, static_cast<std::uint16_t>(ERA_EI_SIJAA), static_cast<std::uint16_t>(i)};
    const int loytynyt = Etsi_Eristaan(sarja, aiempi, nimi, nullptr);
    if (const Kilpailija* a = Kilpailija_Paikassa(loytynyt)) {
      if (a->Rank > 0) r.sija = static_cast<std::uint16_t>(a->Rank);
      if (a->Totaltime > 0) r.aika = a->Totaltime;
    }
    // The qualification's time stands above the heat's.
    const int karsinta = Etsi_Eristaan(sarja, ERATASO_KARSINTA, nimi, nullptr);
    // When the name is found in the qualification but has no time there, the heat's time is
    // dropped too and the competitor sorts behind timed ones of the same place.
    if (const Kilpailija* q = Kilpailija_Paikassa(karsinta)) r.aika = q->Totaltime > 0 ? q->Totaltime : ERA_EI_AIKAA;
    rivit[n++] = r;
  }
  // Stable sorting keeps slot order for equal place and time, so a repeated run on the same data
  // gives the same lanes.
  std::stable_sort(rivit, rivit + n, [](const Erarivi& a, const Erarivi& b) {
    if (a.sija != b.sija) return a.sija < b.sija;
    return a.aika < b.aika;
  });
  for (int i = 0; i < n; ++i) {
    Kilpailija* k = Kilpailija_Paikassa(rivit[i].karsina);
    // Unchanged lanes are skipped, so a repeated run on the same data marks and sends nothing.
    if (k == nullptr || k->Lane == i + 1) continue;
    k->Lane = static_cast<std::uint8_t>(i + 1);
    Merkitse_Kilpailija_Muutetuksi(rivit[i].karsina);
    if (tietueiden_jako) Kilpailijan_Kentta_Muuttui(rivit[i].karsina, KENTTA_LANE);
  }
  return n;
}
