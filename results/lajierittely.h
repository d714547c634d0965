// Event breakdown and part-race rows under a competitor's line in result
// lists: what a total over part classes or a series total is made of.
#pragma once
#include <cstddef>
#include <cstdint>

// Part classes a breakdown row looks at.
constexpr int LAJIERITTELYN_OSIA = 30;
// A breakdown line is written once it grows past this many characters.
constexpr int ERITTELYRIVIN_RAJA = 72;

// The value of one part of the breakdown of class `sarja` from the athlete's
// record `tietue` in its part class, by the class's summing code: the
// printed form, or with html the form of the HTML rows. Empty for a record
// without a result and for summing codes without a form. The length.
int Lajierittelyn_Arvo(char* puskuri, std::size_t koko, int tietue, int sarja, bool html);

// The label of part class `osasarja` in a breakdown into nimi (32 bytes are
// enough): a skating class's distance ("500 m." or " 10.000 km"), else its
// code. True for a distance.
bool Lajierittelyn_Nimi(char* nimi, std::size_t koko, int osasarja);

// The distance or event breakdown of a team or total class: "label: value;"
// entries of the part classes the athlete has a record in, lines wrapped past
// ERITTELYRIVIN_RAJA characters and written without their last ';', then an
// empty line. The lines written (the empty one too); 0 for a class without
// part classes.
int Tulosta_Lajierittely(int tuloste, std::int16_t kilpailija, std::uint16_t sarja);
// The part races of a series: " k: value (place);" entries wrapped as the
// breakdown, then an empty line. The lines written; 0 without a loaded series
// or when the competitor has no part results.
int Tulosta_Osakilpailut(int tuloste, std::int16_t kilpailija);
