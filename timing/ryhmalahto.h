// The current start group of the pair and group start (also followed by the
// track-lap window) and the latest group or sprint start, which the video
// board's clock runs from.
#pragma once
#include <cstddef>
#include <cstdint>

// Time of day (ms) of the latest group start; 0 or below: none.
extern std::int32_t ryhmalahdon_aika;
// The starters of that start (competitor slots) and their count.
extern std::int16_t* ryhman_lahtijat;
extern int ryhman_koko;

constexpr int RYHMAN_PAIKKOJA = 10;

struct Lahtoryhma {
  // Competitor slots in fetch order, -1 empty; the used ones lead.
  std::int16_t paikat[RYHMAN_PAIKKOJA];
  std::int16_t maara;      // members in the slots
  std::int16_t kierroksia; // most laps of the members' classes, 1 before any pair
  std::uint16_t pari;      // the pair fetched last, 0 none
  std::uint8_t kaikki_lahteneet;
};
extern Lahtoryhma lahtoryhma;

// Empties the slots and forgets the pair; most laps goes back to 1.
void Tyhjenna_Lahtoryhma();
// Puts the competitor into the next free slot: 1 added, 0 already in the
// group, -1 the group is full.
int Lisaa_Lahtoryhmaan(int karsina);
// Frees the competitor's slot, the later ones moving up: 1 freed, 0 not in the group.
int Poista_Lahtoryhmasta(int karsina);
// Fills the group with the pair's competitors in slot order: a class in use,
// not limited and ranked by result, neither DNS nor NPS. Sets the most laps
// of their classes (0 when none has laps) and whether all have a realised
// start; the pair itself is the caller's to remember. The count, or -1 when
// more than the group holds qualify (the group is then empty).
int Hae_Parin_Kilpailijat(int pari);

// Row orders of the group's list (the dialog's radio ids).
constexpr int RYHMA_NUMEROJARJESTYS = 1198;
constexpr int RYHMA_RATAJARJESTYS = 618;

// The list row of the competitor: in bib order "bib  lane pair ", in lane
// order "lane  bib pair " (lane two digits), with any other order without
// them; then "name; club (class)". The rows sort as text. The length, 0 for
// a slot without a record (the buffer then holds "").
int Parilahdon_Rivi(char* puskuri, std::size_t koko, int karsina, int jarjestys);
template <std::size_t N>
int Parilahdon_Rivi(char (&puskuri)[N], int karsina, int jarjestys) {
  return Parilahdon_Rivi(puskuri, N, karsina, jarjestys);
}

// Starts the listed competitors together at the time: a first-leg runner or
// a member of a relay class with its relay team, any other one (and one of
// those without a team record) with its own realised start sent to the other
// PCs; nollaa_maali clears the finish of those started, nayttoon puts each
// into the next free row of the time list. The number of competitors started.
int Aseta_Ryhman_Lahto(const std::int16_t* karsinat, int maara, std::int32_t aika, int nollaa_maali, int nayttoon);
