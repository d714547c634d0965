/*
 * Turns the slot kept in a list row's item data into the text of the row's first cell and into the
 * main window's current competitor. The text comes from the competitor's record: the bib, on
 * request the leg number, and one status letter picked from two ordered tables. A choice of row is
 * read from the list and sent on to the main window before the slot is handed back.
 */
#include "competitors/kilpailijarivit.h"

#include <cstdint>
#include <cstdio>

#include "platform/listview.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/yhteiset.h"
#include "timing/sarjan_tila.h"

namespace {

struct Merkki {
  std::uint32_t bitti;
  char kirjain;
};

// Without a final result the reason shows; otherwise the first other mark.
constexpr Merkki ILMAN_TULOSTA[] = {{TILA_CSP, 'C'}, {TILA_LAP, 'L'}, {TILA_NPS, 'N'},
                                    {TILA_DNF, 'K'}, {TILA_DSQ, 'H'}, {TILA_DNS, 'P'}};
constexpr Merkki MUUT[] = {{TILA_ALUSTAVA_VIESTITULOS, 'v'},  {TILA_RAL, 'R'},
                           {TILA_SIJOITUS_PAKOTETTU, 'a'},    {TILA_KOMMENTTI, '!'},
                           {TILA_TODELLINEN_LAHTOAIKA, '\xBB'}, {TILA_ULKOPUOLINEN, 'U'},
                           {TILA_JALKI_ILMOITTAUTUNUT, 'j'}};

// Table order decides when several bits are set: under a missing final result, DNF before DSQ
// gives 'K'.
char Tilakirjain(std::uint32_t tila) {
  if (tila & TILA_EI_LOPPUTULOSTA)
    for (const Merkki& m : ILMAN_TULOSTA)
      if (tila & m.bitti) return m.kirjain;
  for (const Merkki& m : MUUT)
    if (tila & m.bitti) return m.kirjain;
  return ' ';
}

}  // namespace

int Numero_ja_Tilakirjain(int kilpailija, char* teksti, int osuus) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (teksti == nullptr) return 0;
  if (k == nullptr) {
    teksti[0] = '\0';
    return 0;
  }
  const char kirjain = Tilakirjain(k->Flags);
  const int n = osuus && k->Legno != 0 ? std::snprintf(teksti, 16, "%3d-%d %c", k->Bib, k->Legno, kirjain)
                                       : std::snprintf(teksti, 16, "%3d %c", k->Bib, kirjain);
  // snprintf returns the length of the uncut text, so a longer one counts as the 15 characters
  // that fit.
  return n < 0 ? 0 : (n > 15 ? 15 : n);
}

int Valitse_Listarivin_Kilpailija(int rivi, HWND lista) {
  if (rivi < 0) return -3;
  LVITEM r{};
  r.mask = LVIF_PARAM;
  r.iItem = rivi;
  if (!SendMessage(lista, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&r))) return -3;
  if (r.lParam < 0) return -2;
  const int kilpailija = static_cast<int>(r.lParam);
  if (IsWindow(paaikkuna)) SendMessage(paaikkuna, WM_COMMAND, KILPAILIJAN_SARJATILA_KOMENTO, kilpailija);
  return kilpailija;
}
