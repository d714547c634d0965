#include "splits/valiaikarivit.h"

int Tulosta_Valiajat(int, std::uint16_t, std::uint16_t) { return 0; }
int Tulosta_Tiivis_Valiaikarivi(int, std::uint16_t, std::uint16_t, int) { return 0; }
int Tulosta_Vaiheajat(int, std::uint16_t, std::uint16_t) { return 0; }
int Tulosta_Omat_Valiajat(int, std::uint16_t, std::uint16_t) { return 0; }
