// Showing and reporting time events by their result kinds
// (racedata/tapahtumalajit.h).
#pragma once
#include <cstdint>

#include "racedata/tapahtumalajit.h"

// The port number of the events of the tapping window.
constexpr int TAPUTTELUIKKUNA = -10;

// Where an event of the kind from the port (0..19 a device port, -10 the
// tapping window, other negative no port) is shown: NAKYVYYS_. rivin_laji
// (may be null) gets the kind to record on a time-list row: the kind for
// 1..5, else 0.
int Tapahtumalajin_Nakyvyys(int portti, int laji, int* rivin_laji);
// Reports one event: counts it, beeps, lists it in the odd-events window (or
// its file) and makes a time-list row as its kind and port say; ei_rivia
// forbids the row. The text shown is the code text, or the competitor's bib.
// 0, or -1 when no memory was left for the odd-events line. UI thread only:
// it may add a time-list row, so reader threads hand their events over first.
int Ilmoita_Tapahtumalaji(int laji, int karsina, int portti, const char* koodi, char kanava, std::int32_t aika,
                          int ei_rivia);
