// Services of other parts of the program that the class table operations
// call. They live here until their own modules take them over.
#pragma once
#include <cstdint>

#include "classes/kommenttien_palvelut.h"
#include "frame/tilarivi.h"  // Varaa_Merkkivalo  // Lue_Otsikko, the field change notices

// Set while a race file is received from another PC; class creation then
// keeps the other classes' display order.
extern bool kisaa_vastaanotetaan;
// The class open in the class property sheet (0 = the header), -1 none.
extern std::int16_t ominaisuusarkin_sarja;

// One more than the larger of the value and the highest class group in use, at most 255.
int Anna_Uusi_Sarjaryhma(int arvo);
// The class of leg n of the class's relay group; -1 no relay group, -2 no such leg.
int Hae_Osuuden_Sarja(int sarja, int osuus);
// The member count of a virtual class; 0 for other classes.
int Laske_Yhdistelmasarjan_Tilanne(int sarja);
// Non-zero when the competitor is a member of the virtual class.
int Kuuluu_Virtuaalisarjaan(int sarja, int karsina);
// qsort comparator of class indexes (int16) by display order; free slots last.
int Vertaa_Sarjajarjestys(const void* a, const void* b);
// 1 when the class is a lap race, else 0.
int On_Kierroskisa(int sarja);
// The first, next and previous class in display order.
int Anna_Ensimmainen_Sarja();
int Anna_Seuraava_Sarja(int sarja);

// Non-zero when a competitor of the class has a row on the timing screen.
int Onko_Sarjalla_Aikarivi(int sarja);

// Split points and shooting places of a class.
int Poista_Valiaikapiste(int sarja, int matka, int kaikki, int vapauta);
int Poista_Ammuntapaikka(int sarja, int matka, int kaikki, int vapauta);
// Lap records and penalties of a competitor.
std::uint16_t Jarjesta_Kierrosajat(int karsina);
std::uint8_t Sakkojen_Summa(int karsina);
std::uint8_t Kierretyt_Sakkokierrokset(int karsina, int raja);

// Record messages to the other timing PCs (the field notices
// Sarjan_Kentta_Muuttui and Kilpailijan_Kentta_Muuttui are with the comments' services).
void Laheta_Sarja_Poisto(int sarja);
