// Small printers and text builders shared by the list printers: the finish
// order, times of a class to a point, the free line of the user's own
// layout, the previous-race row, the compact time and the class heading.
#pragma once
#include <cstdint>

#include "splits/valiaikahaut.h"  // MAALIPISTE

struct Rivimalli;

// A free line: positions 1..149 hold text, the rest is the ending zero.
constexpr int VAPAAN_RIVIN_KOKO = 150;

// The finish order ("MAALI-TULOJÄRJESTYS") of everyone who finished from
// alku to loppu (ms of day, both included), in order of finish time, equal
// times in slot order; a missing finish (0) is never listed. tuloste:
// TULOSTIN (-1) for the print sink, else an output file's handle. Returns
// the number of lines; 0 for a negative end.
int Tulosta_Maalitulojarjestys(int tuloste, std::int32_t alku, std::int32_t loppu);

// The class's competitors who have a time from the start (alkupiste is 0 at
// every caller) to loppupiste (MAALIPISTE, a station, lap or split point
// number), truncated to the class's precision, sorted ascending. lista gets
// the slots ended by LISTAN_LOPPU (0xFFFF), ajat the times in step; both
// need room for Kilpailijoita_Varattu() + 1 entries. tyyppi is the record
// type of Hyrox stations. Returns their number.
int Laske_Valin_Ajat(int sarja, std::uint16_t* lista, std::int32_t* ajat, int alkupiste, int loppupiste,
                     char tyyppi);

// Builds a free line into rivi (VAPAAN_RIVIN_KOKO bytes) by the layout:
// columns at their positions, or joined by TABs with the layout's TABIT. A
// negative kilpailija builds an empty-slot line of the bib (field 97) and the
// start time (field 103) only. kenttavalinta is the field option handed to
// the formatter as the row's place (0: none). Returns the length, up to the
// last visible character.
int Muodosta_Vapaa_Rivi(char* rivi, int kilpailija, int numero, std::int32_t lahtoaika, const Rivimalli* malli,
                        int kenttavalinta);

// The heading line of the layout "Vapaa_rivi" of Vantra.ini into rivi (koko
// bytes): each column's own header text, else the label of its field.
// Without TABIT the buffer is filled with blanks first, with it with zeros.
// Returns 1.
int Muodosta_Vapaa_Otsikkorivi(char* rivi, int koko);
// The same from a layout at hand (null: no columns).
int Muodosta_Vapaa_Otsikkorivi_Mallista(char* rivi, int koko, const Rivimalli* malli);

// The previous-race extra row under a result line: the earlier result (the
// competitor's Penalty) and today's time, each with its rank in the class,
// then an empty line. Returns 1.
int Tulosta_Edellinen_Kisa(int tuloste, int kilpailija, int sarja);

// A time as compact dotted text, "1.02.05" or "5,400": hours and minutes
// only when needed, the fraction by the precision code ('=' none, '?'
// hundredths, '@' thousandths, others tenths); the sign is dropped. The
// buffer needs 24 bytes. Returns the length.
int Aika_Tekstiksi_Tiivis(std::int32_t aika, char* puskuri, char tarkkuus);

// The heading text of a class: name, distance, technique, wind of an
// athletics class and the extra text (two blanks before it unless it begins
// with ','). The buffer needs 160 bytes plus the extra text's length.
// Returns the length.
int Sarjan_Otsikkoteksti(char* puskuri, int sarja, const char* lisateksti);
