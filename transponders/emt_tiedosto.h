// The punch file ".EMT" beside the race file.
#pragma once

// Writes the punch-card list; the number of cards.
int Talleta_EMT_Tiedosto(const char* kisatiedosto);
// Reads the punch-card list; the number of cards.
int Lue_EMT_Tiedosto(const char* kisatiedosto);
