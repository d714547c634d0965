// Placing points of the ranked competitors of a complete class.
#pragma once
#include <cstdint>

// Points scales of the class (B bits 4-7), and [Pisteet] Pistejako
// of a class without its own.
constexpr int KAAVA_OMA = 1;
constexpr int KAAVA_SIJALUKU = 2;
constexpr int KAAVA_MC_50 = 3;
constexpr int KAAVA_SEURALUOKITTELU = 4;
constexpr int KAAVA_HOPEASOMPA = 5;
constexpr int KAAVA_IAAF = 7;
constexpr int KAAVA_SUL = 8;
constexpr int KAAVA_MC_30 = 10;

// Gives the ranked competitors of a complete class (a list of slots in
// result order ended by -1; null: the class is ranked here) their placing
// points by the class's points scale. The total of the placing points given.
float Laske_Sijapisteet(int sarja, const std::int16_t* lista);
