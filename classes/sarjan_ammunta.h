// The class sheet's page "Sakot": the shooting places of a class that counts
// time and penalties, their penalty values, the standard penalty and the
// penalty loop.
#pragma once

// Controls of the page.
enum : int {
  AMMUNTA_PAIKAT = 2393,        // "Ammuntapisteet"
  AMMUNTA_LISAA = 3077,         // "&Lisää tai Muuta"
  AMMUNTA_MATKA = 2340,         // "Matka" (km)
  AMMUNTA_ASENTO = 1197,        // "Pysty/makuu/.."
  AMMUNTA_SAKKO = 1111,         // "Sakon arvo (sek)"
  AMMUNTA_VAKIOSAKKO = 1650,    // "Vaihda vakiosakkomäärä"
  AMMUNTA_SAMA_SAKKO = 1665,    // "Joka pisteessä on sama sakon arvo"
  AMMUNTA_PAIKKOJA = 1112,      // ClassPenaltyPoints
  AMMUNTA_KIERROS = 1113,       // penalty loop (m)
  AMMUNTA_POISTA = 3076,        // "&Poista"
  AMMUNTA_OTA_SARJASTA = 1435,  // "&Ota sarjasta"
  AMMUNTA_MALLISARJA = 1749,    // the class to copy from
};
