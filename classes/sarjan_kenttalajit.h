// The class sheet's page "Kenttälajit": the height-raise plan and bar height
// of the vertical jumps, the rounds of the horizontal jumps and throws, the
// wind of track races, and the points-table code of an athletics class.
#pragma once

// Controls of the page.
enum : int {
  NOSTOT_LISTA = 2393,         // the height-raise pairs, item data raise << 16 | height
  NOSTOT_KORKEUS = 2095,       // "Korkeus, josta alkaen"
  NOSTOT_NOSTO = 2096,         // "Nosto kerralla"
  NOSTOT_ASETA = 1185,         // "&Muuta tai lisää nosto"
  NOSTOT_POISTA = 1186,        // "&Poista valittu nosto"
  NOSTOT_OHJE = 1198,          // hint, read-only
  NOSTOT_RIMA = 2097,          // current bar height
  NOSTOT_SARAKKEET = 2103,     // height columns of the protocol
  NOSTOT_KIERROS = 2098,       // current round
  NOSTOT_KIERROKSIA = 2099,    // number of rounds
  NOSTOT_JATKAVAT = 2100,      // athletes continuing to the final rounds
  NOSTOT_TUULI = 2101,         // wind, m/s with one decimal
  NOSTOT_TUULIMITTARI = 2124,  // "Tuulimittari on käytössä"
  NOSTOT_TAULUKKO = 2102,      // points-table event code (ClassTrack)
  NOSTOT_PISTEET = 1665,       // "Urheilijan pisteet lasketaan"
};


struct Sarja;

// The class sheet was undone: the class gets the plan of `vanha` back. The
// page sends each change of the plan to the other PCs at once, so with
// sharing on they are sent the old plan too.
void Palauta_Nostosuunnitelma(int sarja, const Sarja& vanha);
