// Windows of the timing core that take raw times from the main window. Each
// handle is kept by the dialog that owns it (null when closed) and is tested
// with IsWindow before use. Each gets WM_COMMAND with the time in lParam.
#pragma once
#include "platform/types.h"

// The dialog that currently takes unnumbered times (sprint start, mass start,
// track races and others): wParam channel << 16 | AIKAIKKUNAN_AIKA.
extern HWND ajanottoikkuna;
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
