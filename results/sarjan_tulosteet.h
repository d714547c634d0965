// The printed result list of one class: the ranked competitors with their
// result lines and extra rows, then the groups outside the ranking (outside
// the competition, still without a result, the status groups), the held-back
// comments, the lucky losers of a heat round, the club standings and the
// participation summary as the settings ask.
#pragma once
#include <cstdint>
#include "racedata/tulostila.h"

// The split-point count of the class whose list was begun last; the line
// writer and the split and stage rows read it.
extern int tulostettavan_sarjan_valiaikoja;

// Prints the class's list on the print sink: `lista` holds the competitor
// slots in ranking order (ended by a negative entry), `laji` the list kind
// (Rivimalli), `lisarivi` the extra-row kind (HISTORIA). The count; 0 when it
// is below 1 or the class heading could not be begun.
int Tulosta_Sarjan_Tulokset(std::uint16_t sarja, const std::int16_t* lista, std::int32_t maara, std::uint8_t laji,
                            std::uint8_t lisarivi);

// The status groups of the class (placed last, DNF, DSQ, lapped, stopped,
// DNS, NPS), each with its heading and its competitors of the list, to the
// print sink (-1) or an output file. `rivit` is what the groups need on the
// page. The sum of what Tulosta_Tilaryhma returned.
int Tulosta_Tilaryhmat(int tuloste, std::uint16_t sarja, std::int32_t rivit, const Tilastolaskuri* laskurit,
                       const std::int16_t* lista, std::int32_t maara, std::uint8_t lisarivi, std::int16_t osuudet,
                       std::int16_t parijasenet);

// One competitor's result line and the extra row of the kind under it, on
// the print sink. -1 for a negative slot; else 1 when the competitor's
// comment was held back for the end of the class, 0 otherwise.
int Tulosta_Tulos_Ja_Lisarivi(std::int16_t sarja, std::int16_t kilpailija, std::uint8_t laji, std::uint8_t lisarivi,
                              std::int16_t osuudet, std::int16_t parijasenet);

// The extra row of the kind under a competitor's result line, on the print
// sink; kinds outside 3..15 (and 13) print nothing. Kind 9 needs legs above
// 0 and gives the two-row line-up of `parijasenet` members when kaksirivinen
// is set, else the leg rows; a blank line follows it.
void Tulosta_Lisarivi(std::int16_t sarja, std::int16_t kilpailija, std::uint8_t lisarivi, std::int16_t osuudet,
                      std::int16_t parijasenet, bool kaksirivinen);

// The line " Sarja on kesken, puuttuu %3d Kpl" (labels of the INI label
// section) on the print sink.
void Tulosta_Keskeneraiset_Otsikko(int maara);
