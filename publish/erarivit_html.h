// An athlete's row of the overall results of a heat competition as an HTML
// table row driven by a line layout.
#pragma once
#include <cstdint>

#include "results/kokonaistulokset.h"

struct Rivimalli;

// Writes row `rivi` of the rows as one table row (rivinumero gives its look
// and the place the fields show): field 210 a value, place and gap per heat
// shown (tasot[L] at least 1, L = 1..6), the part classes of a total heat
// before its own cells; 227 the athlete's qualification class; 228 the place
// among the rows before it of the same category; other fields by the field
// formatter. Pair sprints with "Osuusajat" get a line-up row, and each heat
// record's comment a row of its own unless [Tulostus] Varoitukset holds them
// back for the warnings block. Returns the comments held back.
int Kirjoita_Erakokonaisrivi_HTML(int tiedosto, std::int16_t rivinumero, std::int16_t rivi, std::uint16_t sarja,
                                  const Kokonaistulosrivi* rivit, const Rivimalli* malli, int sarakkeita,
                                  const std::int16_t* tasot, char tarkkuus);
