// Names pasted from the clipboard as one ";"-separated list.
#pragma once
#include "platform/types.h"

// Reads the clipboard's text into the buffer of `koko` bytes (ended by a
// NUL): leading blanks and control characters skipped, a run of tabs, line
// ends, commas and semicolons made one ";", double quotes dropped, then
// every run of two or more blanks or tabs made one ";". The length of the
// list; 0 when the clipboard holds no text.
int Lue_Leikepoydan_Nimet(HWND ikkuna, char* puskuri, int koko);
