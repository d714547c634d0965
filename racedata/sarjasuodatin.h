// The class filter that class drop-downs, check-box grids and class lists
// apply: a mask of kinds of classes to leave out or keep, and a set of heat
// levels.
#pragma once

// Filter mask bits of Sarja_Suodattimessa.
constexpr int SUODATIN_EI_NORMAALEJA = 0x1;          // type 0 left out
constexpr int SUODATIN_EI_YKSILOSARJOJA = 0x2;       // individual classes and legs left out
constexpr int SUODATIN_EI_VIESTIJOUKKUEITA = 0x4;    // relay and team-sprint teams left out
constexpr int SUODATIN_EI_VIRTUAALISIA = 0x8;        // combined classes (type 15) left out
constexpr int SUODATIN_VAIN_VIRTUAALISET = 0x10;     // combined classes only
constexpr int SUODATIN_EI_JOUKKUEITA = 0x20;         // team classes (type 1) left out
constexpr int SUODATIN_VALIAJALLISET = 0x40;         // relays and classes with split points or laps
constexpr int SUODATIN_EI_ERAMUOTOISIA = 0x80;       // heat classes left out
constexpr int SUODATIN_VAIN_ERAMUOTOISET = 0x100;    // heat classes only
constexpr int SUODATIN_EI_ERATASOJA = 0x200;         // heat classes of the levels in the set left out
constexpr int SUODATIN_VAIN_ERATASOT = 0x400;        // heat classes of the levels in the set only
constexpr int SUODATIN_EI_TYYPPIA_1 = 0x800;         // type 1 left out
constexpr int SUODATIN_EI_KUNTOILUA = 0x1000;        // family 10 (no timing) left out
constexpr int SUODATIN_VAIN_FIS = 0x2000;            // FIS or Ski Classic classes only
constexpr int SUODATIN_EI_FIS = 0x4000;              // FIS and Ski Classic classes left out
constexpr int SUODATIN_AMMUNTAPAIKAT = 0x8000;       // classes with shooting places only
constexpr int SUODATIN_ERILLINEN_KOKOONPANO = 0x10000;  // flag B bit 29 only
constexpr int SUODATIN_EI_OSUUKSIA = 0x20000;        // legs left out unless run apart
constexpr int SUODATIN_EI_RAJATTUJA = 0x40000;       // restricted classes left out
constexpr int SUODATIN_KILPAILIJOITA = 0x80000;      // classes with competitors only

// Set while classes ranked by time are the only ones to pass the filter
// (the photo-finish and heat division dialogs set it around their choice).
extern bool vain_aikasijoitetut;

// Non-zero when the class is in use and passes every bit of the mask; the
// heat-level set (two bytes, level L at bit 0x80 >> (L % 8) of byte L / 8;
// null for none) serves the heat-level bits.
int Sarja_Suodattimessa(int sarja, int maski, const unsigned char* eratasot);
// Sets the level in a heat-level set.
void Aseta_Eratasoon(unsigned char* eratasot, int taso);
