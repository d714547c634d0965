// The class property sheet: the pages that edit one class or the race header.
#pragma once
#include <cstdint>

#include "platform/types.h"

// The class open in the class property sheet (0 = the header), -1 none.
extern std::int16_t ominaisuusarkin_sarja;

// Shows the sheet of the class (0: the race header); the class when its changes
// were confirmed (1 for the header), 0 when they were undone.
std::uint16_t Sarjan_Ominaisuudet(HWND omistaja, std::int16_t sarja, std::uint8_t uusi_sarja);
