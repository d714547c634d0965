// Lines of collected times: a competitor's start, finish, split and lap
// times as text lines of a list box, their CSV file, and taking one such
// time away from the competitor again.
//
// A line begins with the time of day, then "; " and the channel or point
// letter; its item data is (kind << 16) | competitor slot.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

// Line kinds (the high word of the item data).
constexpr int AJANKERUU_LAHTO = 0;      // a start line
constexpr int AJANKERUU_MAALI = 4000;   // a finish line
constexpr int AJANKERUU_KIERROS = 200;  // 200 + lap; 1..48 the split point's index in its class + 1
// Room a line needs, NUL included.
constexpr int AJANKERUURIVI = 160;
// Split points a class can have.
constexpr int AJANKERUUN_PISTEITA = 48;

// The item data of a line.
inline LPARAM Ajankeruun_Data(int laji, int karsina) {
  return static_cast<LPARAM>((laji << 16) | (karsina & 0xFFFF));
}
inline int Ajankeruun_Laji(LPARAM data) { return static_cast<int>((data >> 16) & 0xFFFF); }
// Slots run up to 65534, so the low word is unsigned; 0xFFFF is no competitor.
inline int Ajankeruun_Karsina(LPARAM data) {
  const int karsina = static_cast<int>(data & 0xFFFF);
  return karsina == 0xFFFF ? -1 : karsina;
}

// A start (laji 0) or finish (other) line from the competitor's own time,
// with the channel; without a competitor (-1) "00:00:00,000; %c;". The length.
int Tee_Ajankeruun_Rivi(char* teksti, int karsina, int laji, char kanava);
// The same line for a given time, with the start channel (laji 0) or the
// first finish channel.
int Tee_Ajankeruun_Rivi_Ajalla(char* teksti, int karsina, int laji, std::int32_t aika);

// Adds to the list box one line per time record of the competitor of the type
// ('V' split, 'C' lap) whose time lies in alku..loppu; a split only when the
// flag of its point (by the point's index in the class) is set. The number of
// records of that type the competitor has; -1 when a line could not be added.
int Tee_Ajankeruun_Valiaikarivit(HWND dialogi, int lista, int karsina, char tyyppi, std::int32_t alku,
                                 std::int32_t loppu, const bool* pisteet);

// The relay lines of one leg runner of a team record: the points are numbered
// across the legs (each earlier or later leg's split points and its
// changeover), and the runner's first split in alku..loppu whose point flag
// is set gives a line with the distance from the relay's start and the
// team's bib, item data (point << 16) | runner; then its changeover, when its
// finish lies in the range and its flag is set. pisteet covers the points
// 0..AJANKERUUN_PISTEITA - 1. The point reached; 0 for a class without legs,
// -1 when a line could not be added.
int Tee_Ajankeruun_Osuusrivit(HWND dialogi, int lista, int joukkue, std::int32_t alku, std::int32_t loppu,
                              const bool* pisteet, int juoksija);

// A removal kind of Poista_Keratty_Aika.
constexpr int POISTA_LAHTO = 1;
constexpr int POISTA_MAALI = 2;
constexpr int POISTA_VALIAIKA = 3;
constexpr int POISTA_KIERROS = 4;
// Takes the time of the line away from the competitor. With `siirra` the time
// is first sent to the main window as a time of that competitor (on this
// thread, before anything is removed). A start is cleared, or with `palauta`
// moved back to the planned slot (Palautettu_Lahtoaika). kanavat: the start,
// split, lap and finish channel. -1 without a competitor; 1 or more when a
// time was taken away; 0 when there was nothing to take.
int Poista_Keratty_Aika(int karsina, int laji, const char* rivi, int siirra, int palauta, const char* kanavat);

// The planned start a realised start goes back to: the start in whole seconds
// moved to the nearest slot of the class's start interval, counted from the
// class's first start (down when less than half an interval past a slot),
// `aika` itself when the class has no interval. In ms.
std::int32_t Palautettu_Lahtoaika(int karsina, std::int32_t aika);

// The time at the beginning of a line (up to its first ';'); false when it has
// no number.
bool Ajankeruurivin_Aika(const char* rivi, std::int32_t* aika);

// A line as it goes into the CSV file: a time of day " 9.05.12,345" as
// "09:05:12,345". (Names, clubs and codes holding ';' or '"' are quoted, their
// quotes doubled, already in the line.)
std::string Ajankeruurivi_Csv(const char* rivi);
// Writes the lines (CR LF after each) through a temporary file and a rename.
// The number written; -1 when the file could not be written.
int Kirjoita_Ajankeruu_Csv(const char* polku, const std::vector<std::string>& rivit);
