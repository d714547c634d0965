// The lap-counter displays as the lap feed sees them.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct Kierroslaskuri {
  HWND ikkuna;               // the display window; null when closed
  std::int16_t kierroksia;   // the highest lap announced to it
  std::int16_t sarja;        // the class it follows; below 1 = free
};

constexpr int KIERROSLASKUREITA = 4;
// Command to a display: repaint with the lap count in lParam (class << 16 | 371).
constexpr int KIERROSLASKURI_PIIRRA = 371;

extern Kierroslaskuri kierroslaskurit[KIERROSLASKUREITA];
// Displays in use.
extern int kierroslaskureita_auki;
