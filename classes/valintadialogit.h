// Class selection: the class filter that class drop-downs, check-box grids
// and class lists apply.
#pragma once

// Filter mask bits of Sarja_Suodattimessa.
constexpr int SUODATIN_EI_NORMAALEJA = 0x1;        // type 0 left out
constexpr int SUODATIN_EI_VIRTUAALISIA = 0x8;      // combined classes (type 15) left out
constexpr int SUODATIN_VAIN_VIRTUAALISET = 0x10;   // combined classes only
constexpr int SUODATIN_EI_JOUKKUEITA = 0x20;       // team classes (type 1) left out
constexpr int SUODATIN_EI_ERAMUOTOISIA = 0x80;     // heat classes left out
constexpr int SUODATIN_VAIN_ERAMUOTOISET = 0x100;  // heat classes only
constexpr int SUODATIN_EI_TYYPPIA_1 = 0x800;       // type 1 left out
constexpr int SUODATIN_EI_RAJATTUJA = 0x40000;     // restricted classes left out

// Non-zero when the class passes every bit of the mask; the heat-level set
// (two bytes, level L at bit L of the bit set; null for none) serves the
// heat-level bits.
int Sarja_Suodattimessa(int sarja, int maski, const unsigned char* eratasot);
