// Rows of competitor list views: each row's item data is the competitor's
// slot, and its first cell the bib with a status letter.
#pragma once
#include "platform/types.h"

// The bib and a one-letter status mark, "%3d %c"; with osuus set and a leg
// number, "%3d-%d %c". The buffer needs 16 bytes. The length written.
int Numero_ja_Tilakirjain(int kilpailija, char* teksti, int osuus);

// The competitor of the list view's row, which also becomes the main
// window's current competitor (command 2075); -3 when the row is negative or
// cannot be read, -2 when its item data is negative.
int Valitse_Listarivin_Kilpailija(int rivi, HWND lista);
