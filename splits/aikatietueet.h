// Time records of the competitors (splits, laps, penalties, stations).
#pragma once
#include <cstdint>

// Removes the competitor's time records that match the key and the type
// (0 = any); returns how many were removed.
int Poista_Aikatietueet(int kilpailija, int avain, int tyyppi);
// Renumbers the competitor's laps in time order; the number of laps.
std::uint16_t Jarjesta_Kierrosajat(int karsina);
