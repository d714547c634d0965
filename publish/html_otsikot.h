// HTML column headings: the heading row of a class table, which lines up with
// the cells of the rows, and the number of table columns a layout gives for a
// class. The multi-valued result fields (splits, laps, legs, sectors,
// attempts, controls, stations) give one group of cells per time point: the
// value, and by the column's part bits the place and the gap.
#pragma once
#include <cstdint>

#include "splits/sektorit.h"  // Sarjan_Valiaikapistelajit

struct Rivimalli;

// Room for one heading text (a stage name of 32 characters, a distance text).
inline constexpr int OTSIKON_KOKO = 48;

// Writes the heading row "<tr class='SARJA'>" .. "</tr>" of the layout for the
// class (0 or negative for a table of several classes). Returns the number of
// heading cells counted: a plain cell 1, a group 1 for its value, 1 for a
// place heading beside it and 1 for a gap heading beside it (below = none).
int Kirjoita_Sarakeotsikot_HTML(int tiedosto, int sarja, const Rivimalli* malli);

// The cells one time point of column `sarake` takes: the value, a place
// beside it (bit SIJA without SIJA_ALLE), a gap beside it (bit ERO without
// SIJA_JA_ERO and ERO_ALLE). 0 for a column not in the layout.
int Sarakkeen_Ryhman_Solut(const Rivimalli* malli, int sarake);

// The number of table columns the layout's rows give for the class, for the
// colspan of class heading and footer rows.
int Laske_Rivimallin_Sarakkeet(int sarja, const Rivimalli* malli);

// The table columns that column `sarake` of the layout gives for the class:
// one for a plain column (none for an appended one), a group per time point
// for the multi-valued fields, as the heading row heads them.
int Laske_Sarakkeen_Solut(int sarja, const Rivimalli* malli, int sarake);

// The heading of split or stage point k (1-based) at the distance into
// teksti (OTSIKON_KOKO bytes): with the layout's stage names on "Etappi %d "
// or the section's key Etappi_%d, otherwise the distance as km text (999999
// the class's distance). Returns the length.
int Anna_Etapin_Otsikko(int k, std::int32_t matka, const Rivimalli* malli, int sarake, char* teksti,
                        int sarja);

// The heading of part class k (1-based) of a summed class into teksti
// (OTSIKON_KOKO bytes): the distance of a speed-skating class, the heat level
// of a heat class, else its code; a stage name of the layout replaces it.
// Returns the length.
int Anna_Osan_Otsikko(int k, int sarake, int osasarja, const Rivimalli* malli, char* teksti);

// The stage headings of a stage race: per stage its distance, and by the
// column's part bits a place and a gap cell, each in the column's own tags
// (avaus, sulku). Returns the number of cells written.
int Kirjoita_Etappiotsikot_HTML(int tiedosto, int sarja, const Rivimalli* malli, int sarake, const char* avaus,
                                const char* sulku);

// The station headings of a Hyrox class (record type 6): run, station and
// penalty by the column's part bits. Returns the number of headings written;
// a penalty below its station is a line of that cell and not counted.
int Kirjoita_Hyrox_Otsikot(int tiedosto, int sarja, const Rivimalli* malli, int sarake);

// The class's time points for the video wall: with an empty list (n 0) the
// laps, stages or split points there are; otherwise how many of them lie at a
// distance of the list. Any negative entry of the list gives 0.
int Laske_Sarjan_Aikapisteet(int sarja, const std::int32_t* matkat, int n);

// The number of records a race transfer sends: the competitors, shooting
// places and split points of the classes in use and every time record.
int Laske_Kisan_Tietuemaarat();
