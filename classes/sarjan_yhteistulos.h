// The class sheet's page "Yhteistulos": how a class's result is put together
// from other results (part classes, matching keys, summing, club competition
// inside the class, prologue options).
#pragma once

// Controls of the page.
enum : int {
  YHTEIS_YKSILON_KOHDISTUS = 2081,  // "Osa-/Erätulosten haku"
  YHTEIS_YKSILON_SUMMAUS = 2082,    // "Summaaminen"
  YHTEIS_SEURAN_KOHDISTUS = 2083,   // "Seuran kohdistus"
  YHTEIS_SEURAN_SUMMAUS = 2084,     // "Tulossummaus"
  YHTEIS_JOUKKUEEN_KOHDISTUS = 2085,  // "Jäsenten haku"
  YHTEIS_JOUKKUEEN_SUMMAUS = 2086,  // "Summaaminen"
  YHTEIS_MAARAN_OTSIKKO = 1816,
  YHTEIS_MAARA = 1817,              // Teamsize
  YHTEIS_OSASARJAT = 1436,          // the part classes
  YHTEIS_VALITSE = 1650,            // chooses the part classes
  YHTEIS_YHDEN_TULOS = 1413,
  YHTEIS_SIJA = 1805,
  YHTEIS_SIJAN_OTSIKKO = 1815,
  YHTEIS_TILA_KOPIOITUU = 1665,
  YHTEIS_PROLOGI = 2330,            // group "Prologin erikoiskäsittely"
  YHTEIS_PUOLITETAAN = 120,         // "Tulos puolitetaan (IBU)"
  YHTEIS_KATKAISTAAN = 100,         // "Katko (FIS)"
  YHTEIS_PYORISTETAAN = 101,        // "Pyöristä (IBU)"
  YHTEIS_PARIKISA = 1667,
  YHTEIS_SEURAKILPAILU = 1666,
  YHTEIS_SEURAN_MAARA = 1818,       // Teamsize of the club competition
};
