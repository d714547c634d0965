// The virtual-class file ".ESR" beside the race file: memberships of
// combined classes.
#pragma once

// Writes the memberships; the number of lines written.
int Kirjoita_Lisasarjatiedosto(const char* kisatiedosto);
// Restores the memberships; the number of lines read.
int Lue_Lisasarjatiedosto(const char* kisatiedosto);
// Sets the competitor's memberships from a comma-separated list of class
// codes (field 25): out of every combined class first, then into each listed
// one. The number of classes it was added to.
int Aseta_Kilpailijan_Lisasarjat(int karsina, const char* teksti);
