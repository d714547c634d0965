#include "classes/sarjan_ominaisuudet.h"

// The sheet is not built yet, so it never has a class open.
std::int16_t ominaisuusarkin_sarja = -1;

// Nothing is confirmed while the sheet is missing.
std::uint16_t Sarjan_Ominaisuudet(HWND, std::int16_t, std::uint8_t) { return 0; }
