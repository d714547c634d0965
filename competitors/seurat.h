// Club names of the competitors.
#pragma once

// Normalises the abbreviations of a club field of 36 characters in place.
void Korjaa_Seuralyhenteet(char* seura);
