// Lap and sector rows under a competitor's row of an HTML result table: the
// texts go under the Name, Clubname and Rank (for sectors also Info) columns
// of the row layout, every other cell stays empty, and each row is padded
// with empty cells to the table's column count.
#pragma once

struct Rivimalli;

// One row per lap of the class: lap time, own place and speed; time from the
// start and average speed; the distance. The row number alternates from the
// caller's. Returns TotalLaps; 0 without time records or laps, -1 and -2
// when the working arrays cannot be had.
int Kirjoita_Omat_Kierrokset_HTML(int tiedosto, int kilpailija, const Rivimalli* malli, int rivi, int sarakkeita);
// The lap history with the places among the class, up to the competitor's
// laps and ending at the first lap without a time. Returns the lap rows
// written; -1 when working memory cannot be had.
int Kirjoita_Kierroshistoria_HTML(int tiedosto, int kilpailija, const Rivimalli* malli, int rivi, int sarakkeita);
// The sector totals with their places, two to a cell of the Info, Name and
// Clubname columns. Returns the cells that received entries; 0 when the
// class has no usable split points or no sector letters or the competitor
// has no final rankable outcome (nothing written then).
int Kirjoita_Sektoriajat_HTML(int tiedosto, int kilpailija, int sarja, const Rivimalli* malli, int sarakkeita,
                              int rivi);
