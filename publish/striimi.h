// The stream output's control window, as the timing core sees it.
#pragma once
#include "platform/types.h"

// The stream control window, null when closed.
extern HWND striimi_ikkuna;
// Its "Verkosta" option: the stream is written when results change.
extern bool striimi_verkosta;
// [STREAM] tapahtumat: the stream sends time events.
extern bool striimi_tapahtumat;
// Its "&Nyt" button: write the stream now.
constexpr int STRIIMI_NYT = 1855;
