// Stand-in until the overall heat-result rows are written for real: the row
// holds the position and the athlete's name, and comments are only counted.
#include <cstring>
#include <string>

#include "publish/erarivit_html.h"
#include "racedata/kilpailija.h"
#include "racedata/merkisto.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/kokonaistulokset.h"
#include "publish/html_rivit.h"

// Writes one row straight to the file and returns how many heat comments it left unwritten, which
// the page writer adds to its total for the warnings rows.
int Kirjoita_Erakokonaisrivi_HTML(int tiedosto, std::int16_t rivi, std::int16_t indeksi, std::uint16_t,
                                  const Kokonaistulosrivi* rivit, const Rivimalli*, std::int32_t,
                                  const std::int16_t* erat, char) {
  if (rivit == nullptr || indeksi < 0) return 0;
  const Kokonaistulosrivi& r = rivit[indeksi];
  const Kilpailija* k = Kilpailija_Paikassa(r.urheilija);
  if (k == nullptr) return 0;
  // The name may fill its field without a terminator, so the array size bounds the length.
  std::string nimi(k->Name, strnlen(k->Name, sizeof k->Name));
  while (!nimi.empty() && nimi.back() == ' ') nimi.pop_back();
  Kirjoita_Rivin_Alku_HTML(tiedosto, rivi, r.urheilija);
  // Position 3 gives a first cell of "3."; position 0 leaves the cell empty but still present.
  Kirjoita_Teksti_Utf8(tiedosto, "<td>" + (rivi > 0 ? std::to_string(rivi) + "." : std::string()) + "</td><td>" +
                                     Html_Teksti(nimi.c_str()) +
                                     "</td></tr>\r\n");
  int pidetty = 0;
  // Levels start from 1, so counter 0 is not read; with erat null no level is ruled out.
  for (int taso = 1; taso <= 6 && varoitukset; ++taso) {
    const Kilpailija* e = Kilpailija_Paikassa(r.kierros[taso].karsina);
    if ((erat == nullptr || erat[taso] >= 1) && e != nullptr && (e->Flags & TILA_KOMMENTTI)) ++pidetty;
  }
  return pidetty;
}
