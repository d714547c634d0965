#include "splits/kierrosrivit.h"

int Tulosta_Omat_Kierrokset(int, std::int16_t, std::int16_t) { return 0; }
int Tulosta_Kierroshistoria(int, std::int16_t, std::int16_t) { return 0; }
int Tulosta_Rastivaliaikarivit(int, std::int16_t) { return 0; }
int Tulosta_Sektoriajat(int, std::uint16_t, std::uint16_t) { return 0; }
