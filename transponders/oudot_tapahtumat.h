// Odd time and tag events: the window that lists them and the file that
// keeps them while the window is closed.
#pragma once
#include <cstdint>

#include "platform/types.h"

// The odd-events window (template TOKENIT), null when closed. It takes
// WM_TOKENIT_TAPAHTUMA with wParam = kind | 0x70000 and lParam a line
// allocated with Varaa_Muisti, which it frees.
extern HWND tokenit_ikkuna;
constexpr UINT WM_TOKENIT_TAPAHTUMA = WM_APP + 121;

// Appends an event to the file of odd events; 1, or -1 when the file cannot
// be opened.
int Kirjaa_Outo_Tapahtuma(int laji, const char* teksti, std::int32_t aika, char kanava);
// Events the file placeholder has been given since start-up.
extern int oudot_kirjattu;
