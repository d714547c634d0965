// Time records of the competitors (splits, laps, penalties, stations).
//
// Each competitor keeps a singly linked list in descending key order whatever
// the type; at most one record per (key, type). Released records wait in one
// free list and go back to the heap only through Vapauta_Valiaikamuisti.
#pragma once
#include <cstdint>

#include "racedata/tapahtumalajit.h"

struct Kilpailija;

struct Aikatietue {
  std::uint32_t Arvo;      // time of day in ms; misses for 'B'; penalty ms for 'D'
  std::int32_t Avain;      // distance, lap, control, station or stage
  Aikatietue* Seuraava;    // next of the list (or of the free list)
  std::uint8_t Tyyppi;     // type letter
};

// Type letters ('K' travels only in messages).
constexpr char AT_VALIAIKA = 'V';
constexpr char AT_KIERROS = 'C';
constexpr char AT_RASTI = 'R';
constexpr char AT_OHILAUKAUKSET = 'B';
constexpr char AT_SAKKOKIERROS = 'G';
constexpr char AT_ASEMASAKKO = 'D';
constexpr char AT_ASEMALLE = 'I';
constexpr char AT_ASEMALTA = 'O';
constexpr char AT_SEKTORIN_ALKU = 'L';
constexpr char AT_SEKTORIN_LOPPU = 'M';


// Released records, linked through Seuraava.
extern Aikatietue* vapaat_aikatietueet;

// Sets (key, type): 0 replaced, 1 inserted before the records of an equal or
// smaller key, -1 no memory (or no such competitor).
int Aseta_Aikatietue(int karsina, std::int32_t avain, std::uint32_t arvo, char tyyppi);
// The record (key, type): 0 found, 1 found with value 0, -1 none (*arvo 0).
int Hae_Aikatietue(const Kilpailija* k, std::int32_t avain, char tyyppi, std::uint32_t* arvo);
// Removes the competitor's time records that match the key and the type
// (0 = any) into the free list; returns how many were removed.
int Poista_Aikatietueet(int kilpailija, int avain, int tyyppi);
// Releases split-time memory: 4 the competitors' lists, 2 the classes'
// split-point and shooting-place tables, 1 the free list. Returns the mask.
int Vapauta_Valiaikamuisti(int maski);

// Stage start 'L'; the time, -1 no memory.
std::int32_t Aseta_Sektorin_Alku(int karsina, int vaihe, std::uint32_t aika);
// Stage end 'M'; end minus the stage's start, -1 without a start or memory.
std::int32_t Aseta_Sektorin_Loppu(int karsina, int vaihe, std::uint32_t aika);
// Penalty-loop passing 'G' at the shooting place; 0 or more, -1 no memory.
int Aseta_Sakkokierros(int karsina, std::int32_t matka, std::uint32_t aika);
// Misses 'B' at the shooting place (added to the old count with lisaa);
// the sum of all the competitor's misses as 16 bits, -1 no memory.
int Aseta_Sakkotietue(int karsina, std::int32_t matka, std::uint32_t maara, int lisaa);

// Key of the competitor's latest time record of the type ('*' any but the
// penalty type); its time of day, the penalty sum and the type found go to
// the outputs. All 0 without records.
int Viimeisin_Aika(int karsina, std::int32_t* aika, std::int32_t* sakot, char tyyppi, char* loydetty);
// Key of the first record of the type with the time (see the Hyrox fallback
// in the source); 0 when none.
int Avain_Ajalle(int karsina, std::uint32_t aika, char tyyppi, char* loydetty);
// Time of the highest lap and its number; without laps the start time, lap 0.
std::uint32_t Viimeisin_Kierros(int karsina, int* kierros);
// Time of day of the competitor's latest split, its distance into *matka;
// -1 when none.
std::int32_t Viimeisin_Valiaika(int karsina, int* matka);
// Largest lap number from 0 to the limit; 0 when none.
int Suurin_Kierrosnumero(int karsina, int raja);

// Tells the recent events, the lap displays and the other PCs of the lap's
// new time.
void Ilmoita_Kierros(int karsina, std::int32_t kierros, std::uint32_t aika);
// Adds the next lap; TLAJI_KIERROSAIKA or TLAJI_MUISTIVIRHE.
int Lisaa_Kierros(int karsina, std::uint32_t aika);
// Adds n laps at time + k x interval and renumbers (and sends) them; the
// number of laps, or TLAJI_MUISTIVIRHE.
int Lisaa_Kierroksia(int karsina, std::uint32_t aika, std::uint32_t vali, int n);
// Renumbers the competitor's laps in time order and, while records are
// shared, sends each to the other PCs; the number of laps.
std::uint16_t Jarjesta_Kierrosajat(int karsina);
// Gives the splits their times in distance order; keys stay.
void Jarjesta_Valiajat(int karsina);
// A new lap time against the laps there are: TLAJI_OLI_JO_AIKA,
// TLAJI_KIERROSAIKA (an earlier time replaced a close one), the 16-bit
// complement of the lap below a missing one, or 0.
int Tarkista_Kierrosajan_Tupla(int karsina, std::uint32_t aika, std::uint32_t ikkuna);
// TLAJI_OLI_JO_AIKA when a penalty loop lies within the window of the
// time, else TLAJI_EI_SAKKORINGIKSI.
int On_Sakkokierros_Ajalla(int karsina, std::uint32_t aika, std::uint32_t ikkuna);

// The distance in metres at the end of lap n; n 0 or 4000 the class's distance.
std::uint32_t Kierroksen_Matka(int sarja, int kierros);
// Time of day at which the competitor passed lap n; at or above the class's
// lap count the finish time; 0 when none.
std::int32_t Kierroksen_Ohitusaika(int karsina, int kierros);
