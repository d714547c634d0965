// The time-channel colours of the timing screen in [Kanavat]: one key per
// changed channel, its colour index (the channel's or the event mark's
// character - 32), with a text and a background colour.
#pragma once
#include "platform/types.h"

// Reads [Kanavat] into kanavan_tekstivari and kanavan_taustavari
// (racedata/yhteiset.h). A key is the index as a number, or a quote mark and
// the character ('@' standing for '='); a value is the text colour and the
// background colour, split at blanks, ';', ',' or '.', each a number with its
// 0x prefix.
void Lue_Kanavavarit();
// Writes the index's two colours from the tables as key "%d" = "0x%06lX,
// 0x%06lX"; a key naming the same channel by its character goes, so that it
// cannot override the new one. TRUE when the key was written.
BOOL Kirjoita_Kanavavari(int indeksi);
