// The participation summary of printed and HTML lists. (Not built yet:
// writes nothing.)
#pragma once
#include "racedata/tulostila.h"

// The summary of the participants and the nine status counters to the output
// file, or the print sink with -1. tapa: 0 plain text, 1 div lines, 2 table
// rows; laskurisarake 0 the class counts, 1 the running totals. Returns 9.
int Kirjoita_Osallistujayhteenveto(int tuloste, int osallistujat, const Tilastolaskuri* laskurit, int otsikkovali,
                                   int sarakkeita, int tapa, int laskurisarake);
