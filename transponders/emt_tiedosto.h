// The punch file ".EMT" beside the race file: one line per stored card,
// newest first, "E;<card>" and "; <code>,<seconds>" per punch.
#pragma once

constexpr int EMT_EI_KORTTEJA = -1;     // no card stored: no file is left
constexpr int EMT_EI_ONNISTUNUT = -2;   // the file could not be written; the old one stays
constexpr int EMT_EI_MUISTIA = -3;      // reading: no record for a card

// Writes the card list beside the race file through a temporary file. The
// number of cards written less one, or one of the codes above.
int Talleta_EMT_Tiedosto(const char* kisatiedosto);
// Reads the punch file beside the race file into the card list; a card
// already stored gets the punches read and the rest emptied. The number of
// card lines read, 0 when there is no file, EMT_EI_MUISTIA without memory.
int Lue_EMT_Tiedosto(const char* kisatiedosto);
