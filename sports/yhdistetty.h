// Combined event: the jump results read from a fixed-column file into a
// class, the jump points turned into start times and gates of the course
// race, and the printed combined list.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Controls of YHDISTETTY.
constexpr int YHD_ETSI = 2601;          // "&Etsi tiedostoa"
constexpr int YHD_POLKU = 2602;         // the points file
constexpr int YHD_SARJA = 2603;         // class combo
constexpr int YHD_UUDET = 2604;         // "&Uusia kilpailijoita" (match mode 0)
constexpr int YHD_NUMEROLLA = 2605;     // "&Kilpailunumerolla" ('a')
constexpr int YHD_LISENSSILLA = 2606;   // "Lisenssi&numerolla" ('e')
constexpr int YHD_PORTTEJA = 2607;      // "Lähtöportteja:"
constexpr int YHD_LISAA = 2608;         // "&Lisää tiedoston kilpailijat"
constexpr int YHD_KERROIN = 2609;       // "Pisteitä / minuutti"
constexpr int YHD_ENSIMMAINEN = 2610;   // "Ensimmäisen lähtöaika"
constexpr int YHD_SEKUNNIT = 2611;      // "1/1"; 2612 "1/10", 2613 "1/100", 2614 "1/1000"
constexpr int YHD_TUHANNESOSAT = 2614;
constexpr int YHD_MUUNNA = 2615;        // "&Muunna pisteet\n lähtöajoiksi"
constexpr int YHD_TILA = 2616;          // what the last read gave

// Match modes of Lue_Yhdistetyn_Pisteet.
constexpr int YHDISTETTY_UUDET = 0;
constexpr int YHDISTETTY_NUMEROLLA = 'a';
constexpr int YHDISTETTY_LISENSSILLA = 'e';

// The column of one field of the points file from [COLUMNS] of Vantra.ini:
// two numbers, a 1-based start and a length, separated by runs of ',', ' ',
// ';' or '.'. The start comes out 0-based. Returns the values read: 2 a
// usable column, 0 the key missing or empty, -1 fewer than two (or a start
// or length below 1); more than two is not a column either.
int Lue_Sarakemaarittely(const char* avain, int* alku, int* pituus);

// Reads the jump results of the file into the class: mode 'a' finds the
// competitor by bib, 'e' by licence, 0 adds every line as a new one. A line
// is taken when it shows at least 39 characters (at most 95 a time). The
// lines read, skipped ones included; -1 when the file does not open.
int Lue_Yhdistetyn_Pisteet(const char* polku, int sarja, int kohdistus);

// The points of the class turned into start times: the most points start at
// ensimmainen, every point behind costs 60000 / kerroin ms, rounded to whole
// seconds, kept as the time credit too; gates 1..portteja in turn. The
// competitors converted; -1 without a work list.
int Muunna_Pisteet_Lahtoajoiksi(int sarja, std::int32_t ensimmainen, double kerroin, int portteja);

// YHDISTETTY, modal; 0.
LRESULT Avaa_Yhdistetty(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
INT_PTR DlgYhdistetty(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The printed combined list, class by class as chosen; 0, or 1 when the
// printing stopped.
int Tulosta_Yhdistetty(HWND ikkuna);
// The two lines of one competitor (rivi: at least 81 bytes): rank, name,
// club, result and its gap to the class best, then points, points rank,
// course time and its rank. 1 for competitor -1, else 0.
int Tulosta_Yhdistetty_Rivi(char* rivi, int kilpailija, std::int32_t rataaika, int sija, std::int32_t paras);
LRESULT CmdYhdistettyLista(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
