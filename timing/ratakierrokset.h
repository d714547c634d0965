// Rows of the track-lap window: each competitor of a pair or quartet on two
// rows, the elapsed times at the laps shown with place and gap, and below
// them the lap times or the average speeds.
#pragma once
#include <cstddef>
#include <cstdint>

// The second row shows average speeds instead of lap times (kept for the
// program run; the window's "Näytä kierrosajat" sets it).
extern bool ratakierrokset_nopeuksina;

// One row (rivi 1 or 2) of the competitor for the laps ensimmainen..viimeinen
// of its lap table (ajat[k] the elapsed time at lap k, ajat[0] = 0; the
// class's last lap holding the finish). Both rows begin with pair, lane,
// bib and place; the first has the name, the elapsed times and "(place. +gap)"
// at the last lap when the class has a time there; the second the club and
// the lap times or speeds. The length; 0 for a slot not in use.
int Ratakierrosrivi(int karsina, char* puskuri, std::size_t koko, int rivi, const std::int32_t* ajat,
                    int ensimmainen, int viimeinen);
// A time at hundredths with leading blanks, zeros and points removed; a
// time below one second keeps its "0" before the comma ("0,25").
int Ratakierrosaika(char* puskuri, std::size_t koko, std::int32_t aika);
