// The finish-follow window MAALI of a class (its best finishers in result
// order, the three latest highlighted) and the row formatters that the
// finish displays share.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "timing/seurantaikkunat.h"

// Controls of the template MAALI.
constexpr int MAALI_NYT = 1;           // refresh
constexpr int MAALI_LISTA = 1089;      // the rows, owner-drawn
constexpr int MAALI_FONTTI = 1131;
constexpr int MAALI_SEURA = 1694;      // club column shown
constexpr int MAALI_ERITTELY = 1695;   // breakdown column shown

// Commands of the window; its finish notices are MAALI_TULI and
// MAALI_NAYTOT_TULI (seurantaikkunat.h).
constexpr WORD MAALI_KIRJASIN = 371;   // make the font from [Maali]
constexpr WORD MAALI_OTSIKKO = 201;    // title, then fill
constexpr WORD MAALI_PAIVITA = 1696;   // fill again without a finisher
// To the class selection window when a window closes: rebuild its buttons.
constexpr WORD MAALIVALINTA_RAKENNA = 371;
// Item data of a row: one of the latest finishers, or any other.
constexpr LPARAM MAALI_KOROSTETTU = 85;
constexpr LPARAM MAALI_TAVALLINEN = 32;
// Background of the rows not highlighted.
constexpr COLORREF MAALI_TAUSTA = 0xFAFAFF;

// The command to the main window that opens the finish-follow class
// selection, and the notification it carries when a refresh ran out of memory.
constexpr WORD KOMENTO_MAALISEURANTA = 40009;
constexpr WORD MAALISEURANTA_MUISTI_LOPPUI = 3;

// The room Maalin_Seurantarivi and Maalinayton_Rivi need, NUL included.
constexpr int MAALIN_SEURANTARIVI_KOKO = 400;

// The dialog procedure of MAALI; the creation parameter is the class.
INT_PTR DlgMaali(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The row columns measured in the font selected into dc: place, result,
// difference, bib, name, club, as running pixel sums; the seventh stop is 0.
// Returns the number of stops to use, 6.
int Maalin_Seurannan_Sarakkeet(HDC dc, std::int32_t sarkaimet[7]);

// One row of a finish-follow list, fields separated by tabs: place, result,
// difference to the reference (empty when it is 0), bib, name, club (when
// shown), breakdown (when asked and not empty: penalties up to the key
// limit, a distance or MAALIMATKA; or athletics attempts). The buffer holds
// MAALIN_SEURANTARIVI_KOKO bytes. Returns the length without the NUL.
int Maalin_Seurantarivi(int kilpailija, char* rivi, std::int32_t tulos, int sija, std::int32_t vertailu,
                        std::int32_t avainraja, bool seura, bool erittely);

// Line kinds of the second-monitor finish display.
constexpr int MAALINAYTTO_MAALISSA = 7;
constexpr int MAALINAYTTO_RADALLA = 15;
// One line of the second-monitor finish display: the time, "; ", then by
// kind the result and place (7) or the running time, or "Viim." for a
// negative one, and "----" (15), then bib, name, club and, when wanted, the
// penalties. The buffer holds MAALIN_SEURANTARIVI_KOKO bytes. The length.
int Maalinayton_Rivi(int laji, int kilpailija, char* rivi, std::int32_t aika, std::int32_t toinen, int sija,
                     bool erittely);
