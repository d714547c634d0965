// The clipboard's text as the program reads it.
#pragma once
#include <string>

#include "platform/types.h"

// The clipboard's text (code page 1252) into `teksti`, empty when it holds
// none; false when the clipboard cannot be opened.
bool Lue_Leikepoydan_Teksti(HWND ikkuna, std::string& teksti);
