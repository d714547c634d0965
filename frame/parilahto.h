// The pair and group start PARILAHTO: a pair, a heat or athletes fetched one
// by one into the start group, started together on START, a start impulse or
// a typed time. The dialog procedure DlgParilahto is declared with the other
// menu dialogs (frame/komennot.h).
#pragma once
#include "platform/types.h"
#include "timing/ryhmalahto.h"

// Controls of the template.
constexpr int PARI_NUMEROJARJESTYS = RYHMA_NUMEROJARJESTYS;  // "Numerojärjestys"
constexpr int PARI_RATAJARJESTYS = RYHMA_RATAJARJESTYS;      // "Ratajärjestys"
constexpr int PARI_LISTA = 118;          // the group, item data = competitor slot
constexpr int PARI_TILA = 2003;          // status line
constexpr int PARI_PARINUMERO = 2001;
constexpr int PARI_HAE_PARI = 1336;      // "&Parin/erän haku"
constexpr int PARI_NUMERO = 2002;
constexpr int PARI_HAE_URHEILIJA = 1337; // "&Urheilijan haku"
constexpr int PARI_NOLLAA_MAALI = 1414;  // "Nollaa maaliintulohetki"
constexpr int PARI_NAYTTOON = 1413;      // "Jätä kilpailijat näyttöön"
constexpr int PARI_LAHTOAIKA = 1330;
constexpr int PARI_START = 1;            // "&START", the default button
constexpr int PARI_POIS = 179;           // "&Valittu pois"
constexpr int PARI_HYVAKSY = 1335;       // "&Hyväksy"
constexpr int PARI_KAMERALLE = 1287;     // "&Maalikameralle lista lähtijöistä"
constexpr int PARI_TYHJAA = 180;         // "&Tyhjää"
constexpr int PARI_VALMIS = 223;         // "&Valmis"
// A start impulse arrives as LAHTOIMPULSSI (timing/yhteislahdot.h).

// The choices kept for the program run.
struct Parilahdon_Muisti {
  int jarjestys = PARI_NUMEROJARJESTYS;
  bool nollaa_maali = true;
  bool nayttoon = false;
};
extern Parilahdon_Muisti parilahdon_muisti;

// Registers the template PARILAHTO.
void Rekisteroi_Parilahtodialogi();
