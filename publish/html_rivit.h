// HTML rows: the opening tag of a result row, marked by the competitor's
// status or the row's parity for the user's style sheet.
#pragma once
#include <cstdint>

struct Rivimalli;

// Writes the opening <tr class='...'> of a result row; returns 0 or -1.
int Kirjoita_Rivin_Alku_HTML(int tiedosto, int rivi, int kilpailija);

// One competitor's result row of an HTML class table by the layout, with the
// position, the time and its time point (4000 the finish); rivi gives the
// row's parity. 0 or -1. (Not built yet: the row's opening tag, then cells
// of the position (empty for 0), bib, name, club and the time, and </tr>.)
int Kirjoita_Tulosrivi_HTML(int tiedosto, const Rivimalli* malli, int sarakkeita, int tarkkuus, int kilpailija,
                            int sija, std::int32_t aika, int aikapiste, int rivi);

// The position of the next member of the list, from paikka on (n entries at
// most, ended by a negative entry), whose status has the letter: 'L' LAP, 'C'
// CSP, 'K' DNF, 'H' DSQ, 'T' NPS, 'R' RAL, 'U' outside the competition, 'P'
// DNS, 'I' none of these and still without a final result. -1 when none.
int Seuraava_Tilan_Kilpailija(int paikka, const std::int16_t* lista, int n, char tila);
