// The clipboard's text as the program reads it.
#pragma once
#include <string>

#include "platform/types.h"

// The clipboard's text (code page 1252) into `teksti`, empty when it holds
// none; false when the clipboard cannot be opened.
bool Lue_Leikepoydan_Teksti(HWND ikkuna, std::string& teksti);
// Puts the text (code page 1252) on the clipboard in place of what it held;
// false when the clipboard cannot be opened or the text not set.
bool Kirjoita_Leikepoydalle(HWND ikkuna, const std::string& teksti);
