// An athlete's overall heat-result row of an HTML table.
#pragma once
#include <cstdint>

struct Kokonaistulosrivi;
struct Rivimalli;

// The row of rivit[indeksi] by the layout (sarakkeita table columns in all),
// with the position `rivi` (0: none), the run heat levels (`erat`, counters
// indexed by level) and the precision. The number of comments held back for
// the warnings block ([Tulostus] Varoitukset on) instead of being written.
int Kirjoita_Erakokonaisrivi_HTML(int tiedosto, std::int16_t rivi, std::int16_t indeksi, std::uint16_t sarja,
                                  const Kokonaistulosrivi* rivit, const Rivimalli* malli, std::int32_t sarakkeita,
                                  const std::int16_t* erat, char tarkkuus);
