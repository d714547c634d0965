// The participation summary of printed and HTML lists, and the comment row
// under a competitor's row of an HTML table.
#pragma once
#include "racedata/tulostila.h"

// The summary of the participants and the nine status counters to the output
// file, or the print sink with -1. tapa: 0 plain text, 1 div lines, 2 table
// rows; laskurisarake 0 the class counts, 1 the running totals. Returns 9.
int Kirjoita_Osallistujayhteenveto(int tuloste, int osallistujat, const Tilastolaskuri* laskurit, int otsikkovali,
                                   int sarakkeita, int tapa, int laskurisarake);

// The competitor's notes as a table row of sarakkeita columns, the first
// etusarakkeita (when 1 or more) left empty. 1 when comments go to the
// warnings block instead ([Tulostus] Varoitukset; nothing written), else 0.
int Kirjoita_Kommenttirivi_HTML(int tiedosto, int kilpailija, int sarakkeita, int etusarakkeita, int rivi);

// The comment row itself, whatever the warnings setting: the row start, the
// leading empty cell (etusarakkeita 1 or more), the escaped lines of the
// comment section osio and the row end.
void Kirjoita_Kommentin_Html_Rivi(int tiedosto, int kilpailija, const char* osio, int sarakkeita, int etusarakkeita,
                                  int rivi);
