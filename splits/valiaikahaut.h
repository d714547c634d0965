// Lookups of split, lap, station and control times and the positions they
// take among the class. Read-only but for the speed kept by Laske_Nopeus.
// Times are ms; 86 400 001 (EI_AIKAA) is "no best"; a time below 1 is no time.
// Point numbers: 0 the start, 1..n split points, laps or stations, 4000 the finish.
#pragma once
#include <cstdint>

// The point number of the finish.
constexpr int MAALIPISTE = 4000;

// The time from alku to the clock time kello; a passing after midnight kept
// as its time of day counts on from the day before.
std::int32_t Kulunut_Kelloon(std::int64_t kello, std::int64_t alku);

// ---- Times at split points ----------------------------------------------------
// The elapsed time at the split distance (with the shooting penalties in
// penalty classes); the time of day and the misses out. 0 when not passed.
std::int32_t Anna_Valiaika(int karsina, int sarja, std::int32_t avain, std::int32_t* kellonaika,
                           std::int16_t* ohilaukaukset);
// The time at split point `indeksi` (from 0; Intermedpoints = the finish row)
// less the start; 0 when not passed.
std::int32_t Anna_Valiaikapisteen_Kellonaika(int karsina, int indeksi);
// The latest point reached: its time of day (-1 none), distance, number and
// record type out.
std::int32_t Viimeisin_Piste(int karsina, std::int32_t* matka, int* numero, char* tyyppi);

// ---- Times at point numbers -----------------------------------------------------
// 0 the start time, 4000 the result, a split point its elapsed time, else
// the lap (Hyrox: the station, records of the type); cut to the precision.
std::int32_t Anna_Pisteen_Aika(int karsina, int piste, char tyyppi);
// The time of day at the point number; 0 when not passed.
std::int32_t Anna_Pisteen_Kellonaika(int karsina, int piste);

// ---- Laps (Kierroksen_Ohitusaika is with the time records) ----------------------
// Kierroksen_Ohitusaika with the caller's lap count.
std::int32_t Kierroksen_Ohitusaika_Kierroksin(int karsina, int kierros, int kierroksia);
// Time from lap a to lap b (a below b), 0 when lap b or lap a (above 0) was
// not passed; the end's time of day out.
std::int32_t Kierrosvalin_Aika(int karsina, int kierros_a, int kierros_b, std::int32_t* aika);
// Fills ajat[0..n] with the lap passings (elapsed with the flag); the highest lap found.
int Anna_Kierrosaikataulu(int karsina, std::int32_t* ajat, int n, int kuluneina);
// Laps before and after the class's critical time; their sum, -1 when not countable.
int Laske_Alku_Ja_Loppukierrokset(int karsina, int sarja, int* ennen, int* jalkeen);
// Distance covered at the lap in lap races with a critical time.
std::int32_t Matka_Kierroksella(int karsina, int sarja, int kierros);

// ---- Hyrox stations (key = station x the class's Distance) ----------------------------
// Elapsed time at the station from the record of the type; the station
// penalties up to it out. 0 without a time.
std::int32_t Anna_Asemaan_Kulunut_Aika(int karsina, int sarja, int asema, std::int32_t* kellonaika,
                                       std::int32_t* sakko, char tyyppi);
// The time at the station less the start ('*': the latest of laps, in and out).
std::int32_t Anna_Aseman_Kellonaika(int karsina, int asema, std::int32_t* kellonaika, char tyyppi);
// The station time at Hyrox station n: out less in plus the penalty time
// (0 when in or out is missing or out is before in); the in and out times out.
std::int32_t Anna_Hyrox_Asemaaika(int karsina, int asema, std::int32_t* sisaan, std::int32_t* ulos);

// ---- Next point -------------------------------------------------------------------
// The number (from 1) of the split point after the competitor's last passed
// one; 0 when the last point is passed; 65535 when the class has no split points.
int Seuraava_Valiaikapiste(int sarja, int karsina);
// Distance of the next point, its number out (4000 when all passed); -2 when unknown.
std::int32_t Seuraava_Piste(int sarja, int karsina, int* numero);

// ---- Speed ------------------------------------------------------------------------
// Measures the speed up to the key into the competitor's work value; the
// time at the key when the competitor has one there, else 0.
std::int32_t Laske_Nopeus(int karsina, std::int32_t avain, std::int32_t* kulunut);

// ---- Class aggregates ---------------------------------------------------------------
// Best elapsed split at point `indeksi` (Intermedpoints = the finish); EI_AIKAA none.
std::int32_t Paras_Valiaika(int sarja, int indeksi, int* kuka);
// The member furthest on the course (fastest of equals); its distance, 0 none.
std::int32_t Johtaja_Radalla(int sarja, int* kuka, std::int32_t* kellonaika);
// Fastest and slowest elapsed split at the key; how many have one.
int Valiajan_Aikahaarukka(int sarja, std::int32_t avain, std::int32_t* nopein, std::int32_t* hitain);
struct Sarja;
// The laps of the race, times the stations in Hyrox classes.
int Kierroksia_Kaikkiaan(const Sarja& s);
// Sarjan_Suurin_Kierrosmaara is with the split-point tables.
int Sarjan_Suurin_Osatulosmaara(int sarja, int pois, int* kuka);

// ---- Positions: 1 + members with a valid value strictly smaller ---------------------
// While a list run keeps a Sijamuisti (splits/sijamuisti.h) on the thread, each
// kind of value is taken once per class and point and kept sorted; the places
// are the same.
// The position of an elapsed split time at the distance; 0 for a time below 1.
std::uint16_t Sija_Valiajalla(int karsina, int sarja, std::int32_t aika, std::int32_t avain, std::int32_t* paras);
// The order of a time of day among the passings at the key (the finish: 999 999).
std::uint16_t Ohitusjarjestys(int sarja, std::int32_t kellonaika, std::int32_t avain, std::int32_t* aikaisin);
// Among the lap passings (less the start unless kellonaikana).
std::uint16_t Sija_Kierroksella(int sarja, std::int32_t aika, int kierros, std::int32_t* paras, int kellonaikana);
// Among the times from lap a to lap b of the members whose laps reach a.
std::uint16_t Sija_Kierrosvalilla(int sarja, std::int32_t aika, int kierros_a, int kierros_b, std::int32_t* paras);
// The position the elapsed time would take at the lap: 1 + the members of
// the class whose lap record at exactly that lap, less their start, is
// smaller (combined classes by membership).
std::uint16_t Sija_Kierroksella_Lahdosta(int sarja, std::int32_t kulunut, int kierros);
// The position of an elapsed time at a Hyrox station (records of the type)
// in the competitor's own class; the competitor counts for the best only.
std::uint16_t Sija_Asemalla(int karsina, std::int32_t aika, int asema, std::int32_t* paras, char tyyppi);
// At the control (past it without a record: the finish), `pois` left out.
std::uint16_t Sija_Rastilla(int sarja, int pois, std::int32_t aika, int rasti, std::int32_t* paras, int kellonaikana);
