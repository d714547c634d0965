// Windows of the timing core that take raw times from the main window. Each
// handle is kept by the dialog that owns it (null when closed) and is tested
// with IsWindow before use. Each gets WM_COMMAND with the time in lParam.
#pragma once
#include "platform/types.h"

// The start-impulse window: the mass, sprint, pair or track-lap start dialog
// that currently takes unnumbered times and start signals from the main
// window's time handlers, the device parsers, the camera and the transponder
// box: wParam channel (or lane) << 16 | AIKAIKKUNAN_AIKA.
extern HWND lahtoikkuna;
// The window that takes lap impulses (the track-lap window while its "Kierrosajat
// saavat tulla" is ticked): channel << 16 | KIERROSIKKUNAN_AIKA.
extern HWND kierrosikkuna;
// The track-lap window "Ratakierrokset" (PARILUISTELU) while it exists. A new
// lap record is told to it as RATAKIERROS_ILMOITUS, the class in the high word
// and the competitor in lParam.
extern HWND ratakierrosikkuna;
// The mass-finish dialog MASSA_MAALI: MASSAMAALIN_AIKA.
extern HWND massamaali_ikkuna;

constexpr WORD AIKAIKKUNAN_AIKA = 178;
constexpr WORD KIERROSIKKUNAN_AIKA = 179;
constexpr WORD MASSAMAALIN_AIKA = 180;
constexpr WORD RATAKIERROS_ILMOITUS = 224;
