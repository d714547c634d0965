// Control splits of the competitors: the history window EMIT_HISTO that
// writes them of ticked classes to a CSV file, the control-time lists of the
// athlete card and the printed control-split sheet of one competitor.
#pragma once
#include <cstdint>
#include <cstdio>

#include "platform/types.h"

// Controls of EMIT_HISTO.
constexpr int HISTO_RUUDUT = 3200;          // placeholder "Check1"; box of class n = 3200 + n
constexpr int HISTO_TIEDOSTO = 1197;        // the CSV file
constexpr int HISTO_HAE = 1198;             // "&Hae"
constexpr int HISTO_KAIKKI = 1174;          // "&Kaikki"
constexpr int HISTO_VALMIIT = 223;          // "&Valmiit"
constexpr int HISTO_TULOSTAMATTOMAT = 224;  // "T&ulostamattomat"
constexpr int HISTO_JOKAINEN = 179;         // "&Jokainen"
constexpr int HISTO_KESKEN = 226;           // "K&esken"
constexpr int HISTO_TULOSTETUT = 227;       // "T&ulostetut"
constexpr int HISTO_SEKUNNIT = 1201;        // "1"
constexpr int HISTO_KYMMENYKSET = 1202;     // "0,1"
constexpr int HISTO_SADASOSAT = 1203;       // "0,01"
constexpr int HISTO_KAIKA = 1211;           // "K.aika"
constexpr int HISTO_LEIMAUSAIKA = 1212;     // "Leimausaika"
constexpr int HISTO_KSIJA = 1213;           // "K.sija"
constexpr int HISTO_RVAIKA = 1214;          // "RV.aika"
constexpr int HISTO_RVSIJA = 1215;          // "RV.sija"
constexpr int HISTO_TULOSTA = 1;            // "&Tulosta nämä"
constexpr int HISTO_PALUU = 2;              // "&Paluu"

constexpr int HISTO_SARAKKEITA = 6;
constexpr int HISTO_RUUTUJA_ENINTAAN = 150;

// Columns of the CSV line after each control (bits of the column mask).
constexpr int HISTO_SARAKE_KAIKA = 1;        // time from the start
constexpr int HISTO_SARAKE_LEIMAUSAIKA = 2;  // punch time of day
constexpr int HISTO_SARAKE_KSIJA = 4;        // place of the time from the start
constexpr int HISTO_SARAKE_RVAIKA = 8;       // leg from the previous control
constexpr int HISTO_SARAKE_RVSIJA = 16;      // place of the leg

// One competitor's CSV line: class code, bib, name, start time, then each
// control 1-49 with a punch: its number and the columns of the mask. ';' in
// the texts becomes ',' and control characters blanks, so that the columns
// stay in place. 1.
int Kirjoita_Rastivaliajat(std::FILE* tiedosto, int kilpailija, char tarkkuus, int sarakkeet);

// Fills the list box with the competitor's controls ("%3d:", punch time,
// time from the start and its place, leg and its place, TAB-separated),
// emptied first when asked, and selects the item. The last control number
// + 1; 1 when there is none.
int Tayta_Rastiajat(HWND ikkuna, int lista, int kilpailija, int valittu, bool tyhjenna, char tarkkuus);

// Prints the control-split sheet of the competitor on the printer. `rivi`
// is the caller's list line buffer (150 columns). 0.
int Tulosta_Rastivaliajat(char* rivi, int kilpailija);

// Dialog procedure of EMIT_HISTO.
INT_PTR DlgEmitHisto(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Registers the template EMIT_HISTO.
void Rekisteroi_Rastivalihistoria_Dialogi();
// Menu command: opens EMIT_HISTO.
LRESULT CmdKilpailuhistoria(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
