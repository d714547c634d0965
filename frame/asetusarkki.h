// The settings property sheet: the page it opens on and the sheet itself.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Index of the page the sheet shows first; an opener that wants a page stores it here.
extern std::int16_t asetussivu;
// Page of the press result settings.
constexpr std::int16_t ASETUSSIVU_STT_TULOKSET = 6;

// Shows the sheet over the window on page `asetussivu`; 1.
int Nayta_Asetusarvot(HWND ikkuna);
