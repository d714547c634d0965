// Mass entries and the age-class correction of a class's competitors.
#pragma once
#include "platform/types.h"

// Moves the competitors of a chosen class to their age classes; 1 when no class was chosen, else 0.
int Korjaa_Ikasarjat(HWND ikkuna);
