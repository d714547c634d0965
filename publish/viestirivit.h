// Relay and team-sprint rows under a team's line: one line per leg runner
// with its leg time and the team's standing after that leg, and in team
// sprints ([Tulostus] SPOMAERITTELY) the team's standing per athlete and
// each athlete's own leg times. Printed lines go to an output file or the
// print sink (-1); HTML rows to an output file. Times are at the print
// precision ([Maali] Tulostustarkkuus).
#pragma once
#include <cstdint>

#include "racedata/viestijoukkueet.h"

struct Rivimalli;

// A printed status or athlete line is at most this wide; a wider line
// width given by a caller is cut to it.
inline constexpr int VIESTIRIVIN_LEVEYS = 259;

// A team's legs and what it had run after each: runner of leg i (0 the team
// record, -1 none), the sum of the results of legs 1..i and of their
// classes' distances. A runner out of the results (status bit 0) or without
// a positive result adds nothing.
struct Osuuskertymat {
  int osuuksia = 0;
  int juoksija[OSUUKSIA_ENINTAAN + 1] = {};
  std::int32_t aika[OSUUKSIA_ENINTAAN + 1] = {};
  std::int32_t matka[OSUUKSIA_ENINTAAN + 1] = {};
};

// The team of the record with its legs 1..osuuksia. False (nothing to
// write) with more than 20 legs, no team record or a missing runner.
bool Kokoa_Osuuskertymat(int joukkue, int osuuksia, Osuuskertymat* kertymat);
// The team's standing after leg i: the team's rank after the last leg, else
// the position of its time so far among the class's times at that distance.
int Osuuden_Tilanne(const Osuuskertymat& kertymat, int osuus);

// The leg lines (result-line kind 26) of legs 1..viimeinen_osuus, up to the
// first leg without a runner; a runner's comment follows its line. The
// number of comments held for the warnings block.
int Kirjoita_Osuusrivit(int tuloste, int joukkue, int viimeinen_osuus);
// One HTML row per leg by the layout (sarakkeita columns), up to the first
// leg without a runner, each with its comment row over kokonaissarakkeita
// columns. The number of comments held for the warnings block.
int Kirjoita_Osuusrivit_HTML(int tiedosto, int joukkue, const Rivimalli* malli, int sarakkeita, int osuudet,
                             int kokonaissarakkeita, int rivi);

// The team-sprint lines of the team record (legs, athletes, line width):
// with SPVIESTIJOUKKUE the status lines, with SPVIESTIVIEJA the athlete
// lines. The number of comments of the athlete lines (0 without them);
// nothing is written for a faulty team or fewer than one athlete.
int Kirjoita_Joukkuerivit(int tuloste, int joukkue, int osuudet, int urheilijat, int leveys);
// The same as HTML rows; the number of comments held for the warnings block.
int Kirjoita_Joukkuerivit_HTML(int tiedosto, int joukkue, int osuudet, int urheilijat, int rivi);

// Their parts. Printed: per athlete "Joukkue" and the team's time and
// standing after each of the athlete's legs in 15-character slots from
// character 30, a new line whenever the line width is reached; the lines
// written. Per athlete its name and its own leg times and ranks; the
// comments of a line's last runner follow the line and are counted.
int Kirjoita_Joukkueen_Tilannerivit(int tuloste, const Osuuskertymat& kertymat, int urheilijat, int leveys);
int Kirjoita_Osuusurheilijarivit(int tuloste, const Osuuskertymat& kertymat, int urheilijat, int leveys);
// HTML: one row per athlete of six cells; the rows written, and for the
// athlete rows the comments held (a comment row of 7 columns).
int Kirjoita_Joukkueen_Tilannerivit_HTML(int tiedosto, const Osuuskertymat& kertymat, int urheilijat, int rivi);
int Kirjoita_Osuusurheilijarivit_HTML(int tiedosto, const Osuuskertymat& kertymat, int urheilijat, int rivi);
