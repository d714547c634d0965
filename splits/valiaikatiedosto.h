// The split-time file ".VAJ" beside the race file: split points, shooting
// places and every competitor's time records.
#pragma once

// Writes the file beside the race file; the number of lines written.
int Kirjoita_Valiaikatiedosto(const char* kisatiedosto);
// Reads the file beside the race file, which was of the given version; the
// number of lines read.
int Lue_Valiaikatiedosto(const char* kisatiedosto, int versio);
