// HTML standings of a series competition and their stored row layout.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

// Restores the series' stored HTML layout; 1 restored, 0 none stored.
int Palauta_Sarjakisan_Malli(const char* tunniste);
// Lets the operator edit the series' HTML layout and stores it; 1 stored.
int Muokkaa_Sarjakisan_Mallia(HWND dialogi, const char* tunniste);
// Writes the HTML standings of the classes (empty: all in use) with a
// column block per part race (the part-race file paths in order); 1 written.
int Kirjoita_Sarjakisan_HTML(HWND dialogi, const char* tunniste, const std::vector<int>& sarjat,
                             const std::vector<std::string>& osakisat);
