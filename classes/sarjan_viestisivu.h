// The class sheet's page "Viesti": individual class, leg class of a relay or
// relay team class, the relay's bib numbering and its options.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Controls of the page (template SARJAN_VIESTI_TIEDOT).
enum : int {
  VIESTI_YKSILO = 3091,          // radio "Yksilökilpailu"
  VIESTI_OSUUS = 3092,           // radio "Osuuden sarja, osuusnumero:"
  VIESTI_JOUKKUE = 3093,         // radio "Joukkueen sarja, osuuksia:"
  VIESTI_VIESTISARJA = 1823,     // combo: the relay of a leg class
  VIESTI_OSUUSNUMERO = 1198,     // edit
  VIESTI_OSUUKSIA = 3089,        // edit
  VIESTI_OSUUSLISTA = 1436,      // list "Osuuksien sarjat"
  VIESTI_OSUUSSARJAT = 1650,     // button "Osuussarjat"
  VIESTI_NRO_OSUUS_ENSIN = 1210, // numbering radios 1210-1214
  VIESTI_NRO_OSUUS_VIIMEISENA = 1211,
  VIESTI_NRO_SAMA = 1212,
  VIESTI_NRO_SEKALAISET = 1213,
  VIESTI_NRO_ANKKURI = 1214,
  VIESTI_PARIN_JASENET = 1197,   // edit: athletes per team of a pair sprint
  VIESTI_PARIN_OTSIKKO = 2082,   // its label
  VIESTI_AIKOJEN_SUMMA = 1666,   // check: C bit 22
  VIESTI_KAPULA = 1667,          // check: D bit 5
  VIESTI_YHTEISLAHDOT = 1665,    // check: A bit 23
};

// Fills the list box with the codes of the relay's leg classes in leg order:
// 0, or -1 when the relay has no legs, -2 when the class has 16 or more legs,
// -3 when the relay has 20 or more (the list is left alone on the errors).
std::int32_t Tayta_Osuussarjat_Jarjestyksessa(std::int16_t sarja, HWND dialogi, int lista_id);
