// Time records of the competitors (splits, laps, penalties, stations).
#pragma once
#include <cstdint>

// Removes the competitor's time records that match the key and the type
// (0 = any); returns how many were removed.
int Poista_Aikatietueet(int kilpailija, int avain, int tyyppi);
// Renumbers the competitor's laps in time order; the number of laps.
std::uint16_t Jarjesta_Kierrosajat(int karsina);
// The distance in metres at the end of lap n; n 0 or 4000 the class's distance.
std::uint32_t Kierroksen_Matka(int sarja, int kierros);
// Time of day at which the competitor passed lap n; at or above the class's
// lap count the finish time; 0 when none.
std::int32_t Kierroksen_Ohitusaika(int karsina, int kierros);
// Time of day of the competitor's latest split, its distance into *matka;
// -1 when none.
std::int32_t Viimeisin_Valiaika(int karsina, int* matka);
// Key of the competitor's latest time record of the type ('*' any but the
// penalty type); its time of day, the penalty sum and the type found go to
// the outputs. All 0 without records.
int Viimeisin_Aika(int karsina, std::int32_t* aika, std::int32_t* sakot, char tyyppi, char* loydetty);
