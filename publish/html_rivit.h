// HTML rows: the opening tag of a result row, marked by the competitor's
// status or the row's parity for the user's style sheet.
#pragma once
#include <cstdint>

#include "publish/html_solut.h"

struct Rivimalli;

// Writes the opening <tr class='...'> of a row (no line end): the first
// status class of the competitor, else EIT for row -777, else the row's
// parity; kilpailija < 0 for a row that is not a competitor's. Returns the
// length of the tag.
int Kirjoita_Rivin_Alku_HTML(int tiedosto, int rivi, int kilpailija);

// A layout column shows up to three parts of a value: osa 0 or 1 the value,
// 2 the position, 3 the gap to the leader; the part bits of the column decide
// whether a part is a cell of its own or a line of the value's cell. The
// opening / closing text of the part goes into puskuri (emptied first; room
// for HTML_SOLUN_KOKO bytes); otsikko 1 for a heading cell. Return 0.
int Avaa_Osasolu_HTML(char* puskuri, int sarake, int osa, const Rivimalli* malli, int lihavoitu, int otsikko);
int Sulje_Osasolu_HTML(char* puskuri, int sarake, int osa, const Rivimalli* malli, int otsikko);

// Inserts " " and the attribute before the last '>' of the tag in puskuri
// (koko bytes). Returns the position of that '>', or a value below 1 when
// the buffer holds fewer than 2 characters, no '>' after its first, or the
// result would not fit.
int Lisaa_Tagiin_Attribuutti(char* puskuri, int koko, const char* attribuutti);

// Widens the cell whose opening tag ends the text: the last '>' after the
// first character becomes " colspan='n'>" and whatever followed it is
// dropped. Returns the position of that '>'; 0 when there is none (text
// unchanged); the text length minus 1 when it is shorter than 2 characters;
// -1 (text unchanged) when the result would not fit in koko bytes.
int Lisaa_Colspan(char* teksti, int koko, int n);

// The cells of the competitor's part races of a series competition by the
// column; the number of part races (0 when there are none).
int Kirjoita_Osakilpailut_HTML(int tiedosto, int kilpailija, int tarkkuus, int lihavoitu, const Rivimalli* malli,
                               int sarake);

// The position of the next member of the list, from paikka on (n entries at
// most, ended by a negative entry), whose status has the letter: 'L' LAP, 'C'
// CSP, 'K' DNF, 'H' DSQ, 'T' NPS, 'R' RAL, 'U' outside the competition, 'P'
// DNS, 'I' none of these and still without a final result. -1 when none.
int Seuraava_Tilan_Kilpailija(int paikka, const std::int16_t* lista, int n, char tila);
