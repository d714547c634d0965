// Distances typed or received as text, and the combined classes of a competitor.
#pragma once
#include <cstdint>

// Kilometres from "12km", "12,5" or "7.5" (decimal kilometres) or from whole
// metres ("12500", and any text shorter than three characters: "42").
// Reads at most pituus characters; the text itself is not changed.
double Lue_Matka_Kilometreina(char* teksti, std::int32_t pituus);

// The codes of the combined classes in use that hold the competitor, comma
// separated in class order and terminated; the length, 0 (text not written)
// when there are none or the competitor's slot is free. The text needs
// 9 bytes per class.
int Kilpailijan_Yhdistelmasarjat(char* teksti, std::int16_t karsina);
