// Penalty loops of shooting competitions.
#pragma once
#include <cstdint>

// Records a penalty-loop passing of the competitor; passings closer than the
// window are one. TLAJI_SAKKOKIERROS, TLAJI_OLI_JO_AIKA or another kind.
int Kirjaa_Sakkokierros(int karsina, std::uint32_t aika, std::uint32_t ikkuna);
