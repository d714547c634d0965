#include "splits/sakot.h"

// Penalty records come with the split-time store; until then there are none.
std::uint8_t Sakkojen_Summa(int) { return 0; }
std::uint8_t Kierretyt_Sakkokierrokset(int, int) { return 0; }
