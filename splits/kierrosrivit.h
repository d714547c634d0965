// Lap, control and sector rows under a competitor's line in printed result
// lists. (Not built yet: they print nothing and return 0.)
#pragma once
#include <cstdint>

// The competitor's own laps; the laps written with a time.
int Tulosta_Omat_Kierrokset(int tuloste, std::int16_t kilpailija, std::int16_t sarja);
// The lap history; the lap rows written.
int Tulosta_Kierroshistoria(int tuloste, std::int16_t kilpailija, std::int16_t sarja);
// The control splits; the control rows written.
int Tulosta_Rastivaliaikarivit(int tuloste, std::int16_t kilpailija);
// The sector times; the lines written.
int Tulosta_Sektoriajat(int tuloste, std::uint16_t kilpailija, std::uint16_t sarja);
