// Entries for series and evening races: candidates kept from race to race in
// the candidates file, entered in groups into one of two classes with bibs,
// start time, draw group, pair number and lane.
#pragma once
#include "platform/types.h"

// Controls of OMATKISAT.
constexpr int OMA_VANHA_KISA = 1650;        // "&Vantra-kisa"
constexpr int OMA_LISENSSIT = 1651;         // "&Omat lisenssit"
constexpr int OMA_TYHJENNA = 1413;          // "T&yhjää lista"
constexpr int OMA_NUMERO_PYSYY = 1665;      // the given bib is not to change
constexpr int OMA_SEURA_NAKYY = 1694;       // club shown in the entered lists
constexpr int OMA_EHDOKKAAT = 118;          // candidates, several selectable
constexpr int OMA_NUMERO = 1410;            // next bib
constexpr int OMA_PARINUMERO = 1412;        // next pair number
constexpr int OMA_ARVONTARYHMA = 640;       // draw group 0..250
constexpr int OMA_SARJA1 = 1677;            // first target class
constexpr int OMA_SARJA2 = 1678;            // second target class
constexpr int OMA_SARJATIETO1 = 1682;       // name and distance of the first class
constexpr int OMA_SARJATIETO2 = 1683;
constexpr int OMA_LAHTOAIKA1 = 1685;        // start time of the next entries
constexpr int OMA_LAHTOAIKA2 = 1686;
constexpr int OMA_LISAA1 = 1679;            // "&Lisää tänne"
constexpr int OMA_LISAA2 = 1680;            // "Lisää &Tähän"
constexpr int OMA_ILMOITETUT1 = 1334;       // entered competitors of the first class (item data = slot)
constexpr int OMA_ILMOITETUT2 = 1335;
constexpr int OMA_POISTA1 = 1804;           // "&Poista valitut"
constexpr int OMA_POISTA2 = 1805;           // "Valitut &roskiin"
constexpr int OMA_TILA = 1681;              // status line
constexpr int OMA_VALMIS = 223;             // "&Valmis"

// At most this many candidates or entered competitors are taken at once.
constexpr int OMA_VALITTUJA_ENINTAAN = 30;

// OMATKISAT
INT_PTR DlgOmatkisat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Opens OMATKISAT modally.
void Avaa_Omatkisat(HWND omistaja);

// Enters row `rivi` of list `lista` (a register line, led by the sort field
// when [Lisenssit] Sort names a column) into the class with the bib: a whole
// team in a relay class. The new slot; -1 the row cannot be read, has no
// delimiter after its sort field or names nobody, -2 the bib is already used
// in the class (or is outside 1..32767), -3 the competitor could not be
// created, -4 the operator declined a same-name entry. The new records go to the other PCs
// while sharing is on.
int Ilmoita_Listarivi(HWND dialogi, int lista, int sarja, int rivi, int numero);
