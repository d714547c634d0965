// The heat and part-race pieces of the national results archive.
#pragma once
#include <cstdint>
#include <string>

class Turvatallennus;

// The body of a heat competition's overall result for the archive class
// block: the rows of the class's heat group. The rows written (0 skipped).
int Kirjoita_Arkiston_Sarja(Turvatallennus& tiedosto, int sarja, std::uint16_t* sijat, char tarkkuus);
// The part-race points cells of a series competitor; their length, 0 none.
int Kirjoita_Arkiston_Pisteet(std::string& puskuri, int karsina, int sarja);
