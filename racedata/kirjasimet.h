// Fonts made by name for the program's windows.
#pragma once
#include <cstdint>

#include "platform/types.h"

// What Luo_Vaihtuvavali_Kirjasin gives when no font could be made.
inline const HFONT KIRJASIN_VIRHE = reinterpret_cast<HFONT>(static_cast<std::intptr_t>(-1));

// A variable-pitch font of the modern family; the face is taken as given.
HFONT Luo_Vaihtuvavali_Kirjasin(int korkeus, int leveys, int paksuus, const char* kirjasinlaji);
