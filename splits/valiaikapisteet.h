// The split-point and shooting-place tables of the classes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/types.h"
#include "racedata/sarja.h"

// The records of a split point and a shooting place (Valiaikapiste,
// Ammuntapaikka) are in racedata/sarja.h.

struct Sarja;
// Shooting places in use (at most 19); 0 without a table or in classes of
// another record type, whose tail holds other fields.
int Ammuntapaikkoja(const Sarja& s);

// Index of the split point at the distance, inserted when absent (the rows
// from there move down, the last drops out). Without a table -1, or with
// luo a new table holding the distance in row 0 (-2 when it cannot be had);
// 48 when every row lies before the distance; -1 for a distance below 0 or
// beyond the finish. Intermedpoints is the caller's.
int Lisaa_Valiaikapiste(int sarja, std::int32_t matka, int luo);
// The same for shooting places (20 rows; 20 when every row lies before).
// A new table sets ClassPenaltyPoints to 1. Only classes of record type 2.
int Lisaa_Ammuntapaikka(int sarja, std::int32_t matka, int luo);
// Index of the split point at exactly the distance; -1 when the first point
// at or beyond it lies further; -2 without a table, points, or a point at or
// beyond the distance.
int Valiaikapisteen_Indeksi(int sarja, std::int32_t matka);
// Index of the first shooting place at or beyond the distance; -2 without a
// table or places; -3 when the table is empty or every place lies before.
int Ammuntapaikan_Indeksi(int sarja, std::int32_t matka);

// Removes the split point / shooting place at the distance and returns the
// count still in use (unchanged when the distance is not there). kaikki
// empties the table (vapauta also frees it) and returns 0; a table that
// becomes empty is freed when vapauta is set. 0 without a table.
int Poista_Valiaikapiste(int sarja, std::int32_t matka, int kaikki, int vapauta);
int Poista_Ammuntapaikka(int sarja, std::int32_t matka, int kaikki, int vapauta);
// Frees the tables of every class and of the competition header; for
// freeing the race tables and for a race read over them. Caller holds
// `tietolukko` or is the only user of the tables.
void Vapauta_Pistetaulut();

// Copies the shooting places of a class to another and sends each to the
// other PCs; the number copied, 0 when the source has none, -1 without a
// source table, -2 when the target's table cannot be had.
int Kopioi_Ammuntapaikat(int kohde, int lahde);
// Copies the split points that lie before the target's distance and sends
// each; the number copied, 0 / -1 / -2 as above.
int Kopioi_Valiaikapisteet(int kohde, int lahde);
// Builds the split points of a whole relay from its legs' points, with a
// changeover point after every leg but the last; talleta stores them in the
// relay class. The number of points built.
int Kokoa_Viestin_Valiaikapisteet(int sarja, int talleta);

// Merge the class's split points (all, or those with a number) into an
// ascending array of maara distances, at most 48; the new count.
int Yhdista_Valiaikapisteet_Listaan(int sarja, std::int32_t* matkat, int maara);
int Yhdista_Numeroidut_Valiaikapisteet(int sarja, std::int32_t* matkat, int maara);
// Merges the shooting places into an ascending array of n entries ended by
// a value above every distance; the final position.
int Yhdista_Ammuntapaikat_Listaan(int sarja, std::int32_t* matkat, int n);
// Sets the check state of control ensimmainen + k for every point (place)
// of the class at matkat[k]; the array ends with an entry of 999 999 or more.
int Merkitse_Valiaikapisteet(int sarja, HWND dlg, int ensimmainen, const std::int32_t* matkat, UINT tila);
int Merkitse_Ammuntapaikat(int sarja, HWND dlg, int ensimmainen, const std::int32_t* matkat, UINT tila);

// Timing points of a class for displays: start, split points (or laps, or
// Hyrox laps and workouts) and finish in three parallel arrays, ended by a
// distance of -1. The number of entries with the end mark; 0 when the class
// has no split points and is not a lap race. The arrays hold at least 50
// entries, and TotalLaps + 2 (Hyrox: stations x (TotalLaps + 1) + 3).
int Sarjan_Pistetaulukko(int sarja, std::int32_t* matkat, unsigned char* lajit, unsigned char* numerot);
// The laps of a lap race as the competitor ran them (negative: the member
// with the most laps); the number of entries with the end mark.
int Kierrostaulukko(int sarja, std::int32_t* matkat, unsigned char* lajit, unsigned char* numerot, int karsina);
// The points of a Hyrox class with its stations; the index of the finish.
int Hyrox_Pistetaulukko(int sarja, int asemia, std::int32_t* matkat, unsigned char* lajit, unsigned char* numerot);
// The lap points of a class: point 0 the start (distance 0), points 1 to the
// lap count the laps with their cumulative distances (with a station count,
// the laps of every Hyrox station in turn). The number of points: the lap
// count + 1, or 2 for a class of fewer than two laps (point 1 then the only
// lap, or the class's distance without laps). The arrays hold at least
// Kierroksia_Kaikkiaan + 2 entries.
int Sarjan_Kierrospisteet(int sarja, int asemia, std::int32_t* matkat, unsigned char* lajit, unsigned char* numerot);
// The lap at whose end the distance lies (0 before the first lap's end).
int Kierros_Matkalle(int sarja, std::int32_t matka);

// The largest lap count among the class's members other than the left-out
// one (combined classes by membership); the first member with it goes to
// *kuka (-1 none). 0 when none.
int Sarjan_Suurin_Kierrosmaara(int sarja, int pois, int* kuka);
