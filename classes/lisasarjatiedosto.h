// The virtual-class file ".ESR" beside the race file: memberships of
// combined classes.
#pragma once

// Writes the memberships; the number of lines written.
int Kirjoita_Lisasarjatiedosto(const char* kisatiedosto);
// Restores the memberships; the number of lines read.
int Lue_Lisasarjatiedosto(const char* kisatiedosto);
