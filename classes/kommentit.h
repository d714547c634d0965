// Competitors' comments in the race settings file.
#pragma once

// Moves a competitor's comment section (named by class code and bib) from the
// old class and bib to its current key; with uusi_sarja -1 it only removes the
// old section. Returns the number of lines moved.
int Siirra_Kilpailijan_Kommentti(int uusi_sarja, int kilpailija, int vanha_sarja, int vanha_numero);
