// An athlete's row of the overall results of a heat competition as printed
// lines: the position and name, one cell per heat run, the club, the pair's
// line-up and the comments of the heat records.
#pragma once
#include <cstdint>

#include "results/kokonaistulokset.h"

// Room a heat cell's text needs, the NUL included.
inline constexpr int ERAN_TULOKSEN_KOKO = 64;
// Part classes a total class of a heat shows at most.
inline constexpr int ERAN_OSASARJOJA_ENINTAAN = 16;

// A heat cell of the competitor: four blanks and the status for RAL, LAP or a
// record without a final result; otherwise the result by the class's first
// sort key (time or result, points, rounds with the label "Krs"; other keys
// nothing), then " (n.)" when the rank is above 0. Into teksti (at least
// ERAN_TULOKSEN_KOKO bytes); returns the length.
int Eran_Tulos_Tekstiksi(std::int16_t kilpailija, std::int32_t tulos, int sija, char tarkkuus, char* teksti);

// The competitor slot of the row's heat (level 1..6) when the heat is shown
// (tasot[taso] at least 1) and the athlete ran it; -1 otherwise.
int Erarivin_Tietue(const Kokonaistulosrivi& rivi, const std::int16_t* tasot, int taso);

// The part classes shown beside a heat of a total class ("Urheilijan
// kokonaistulos"): those of heat level 0 among the classes summed into it, at
// most ERAN_OSASARJOJA_ENINTAAN. 0 for any other class.
int Eran_Osasarjat(int sarja, std::int16_t* osasarjat);
// The record of the competitor's athlete in the part class (matched by the
// total class's matching), never the competitor's own; -1 when the athlete
// has none there.
int Urheilija_Osasarjassa(int sarja, int osasarja, int kilpailija);

// Prints row `rivi` of the rows on the printer: the position (or, below 1,
// the athlete's status), the name (in pair sprints the bib and the team's
// name), a cell per heat shown (tasot[L] at least 1, L = 1..6) that the
// athlete ran, four to a line, heat 5 and the total of a heat's part classes
// on a line of their own, the club on the second line, with "Osuusajat" the
// pair's line-up, and the comments of the heat records. A line never grows
// past the list line: a cell or name that would not fit begins the next one.
// Returns the comments held back for the warnings block ([Tulostus]
// Varoitukset).
int Tulosta_Erakokonaisrivi(std::int16_t sija, std::uint16_t rivi, std::int16_t urheilija, std::int16_t sarja,
                            const Kokonaistulosrivi* rivit, const std::int16_t* tasot, char tarkkuus);
