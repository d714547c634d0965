// The stream output's control window, as the timing core sees it.
#pragma once
#include "platform/types.h"

// The stream control window, null when closed.
extern HWND striimi_ikkuna;
// The streaming clock window, null when closed (not built yet: never opens).
extern HWND striimikello_ikkuna;
// Its "Verkosta" option ([STREAM] tapahtumat): the stream is written at once
// after each change of a start, finish or time record.
extern bool striimi_tapahtumat;
// Its "&Nyt" button: write the stream now.
constexpr int STRIIMI_NYT = 1855;
