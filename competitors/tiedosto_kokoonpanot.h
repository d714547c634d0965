// Relay line-ups read from the clubs' text and CSV files: each line names a
// relay team by class code and team number and either marks the team as not
// starting, leaves it unchanged or gives the runner of every leg.
#pragma once
#include "platform/types.h"

// Controls of TIEDOSTO_KOKOONPANOT.
constexpr int TK_SARJA = 301;         // column letter of the class code
constexpr int TK_NUMERO = 302;        // team number
constexpr int TK_JOUKKUE = 303;       // team name
constexpr int TK_MUUTOS = 304;        // marker column
constexpr int TK_NIMI = 305;          // first leg's runner name
constexpr int TK_LISENSSI = 306;      // first leg's licence
constexpr int TK_FISKOODI = 307;      // first leg's FIS code
constexpr int TK_LKM = 308;           // columns per runner
constexpr int TK_EROTIN = 309;        // separator character
constexpr int TK_PITKAEROTIN = 310;   // multi-character separator
constexpr int TK_POIS = 311;          // not-starting marker text
constexpr int TK_ENNALLAAN = 312;     // unchanged marker text
constexpr int TK_OTSIKKO = 313;       // header lines
constexpr int TK_UTF8 = 314;          // "Tiedoston koodi on UTF"
constexpr int TK_TABSIIVOUS = 315;    // "Siivoa TAB-merkit pois"
constexpr int TK_TIEDOSTO = 316;      // path of the file
constexpr int TK_KASITELLYT = 317;    // list "Käsitellyt rivit"
constexpr int TK_OHITETUT = 318;      // list "Ohitetut rivit"
constexpr int TK_LUE = 319;           // "&Lue tiedosto"
constexpr int TK_KOPIOI = 320;        // "&Kopioi lista tiedostoon"
constexpr int TK_OHITETUT_TIEDOSTOON = 321;  // "&Ohitetut tiedostoon"
constexpr int TK_PALUU = 322;         // "&Paluu"

// Positions in the column table of Lue_Kokoonpanomuutokset; a column is a
// field number counted from 0, KK_EI_SARAKETTA when unset.
enum Kokoonpanosarake {
  KK_SARJA,
  KK_NUMERO,
  KK_JOUKKUE,
  KK_NIMI,
  KK_LISENSSI,
  KK_FISKOODI,
  KK_MUUTOS,
  KK_SARAKKEITA
};
constexpr unsigned char KK_EI_SARAKETTA = 255;
// Longest line taken; a longer one is skipped whole.
constexpr int KOKOONPANORIVI_ENINTAAN = 500;

// Applies a line-up file to the relay teams of the race. The processed and
// skipped rows go to the two list boxes (either may be null). The lines
// read, header lines included (0 when the file ends within them), also when
// the operator cancelled a name question; -1 the class column is unset, -2
// the team-number column is unset, -3 the file cannot be read (the operator
// is told).
int Lue_Kokoonpanomuutokset(const char* polku, const unsigned char* sarakkeet, int ryhma, HWND dialogi,
                            HWND kasitellyt, HWND ohitetut, char erotin, const char* pitkaerotin, const char* pois,
                            const char* ennallaan, int otsikkoriveja, int utf8, int tabsiivous);

// TIEDOSTO_KOKOONPANOT
INT_PTR DlgTiedostoKokoonpanot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Opens TIEDOSTO_KOKOONPANOT modally.
void Avaa_Tiedosto_Kokoonpanot(HWND omistaja);
