// Moose-skiing results, printed and as HTML, with the block of the correct
// distances of the estimate stations under them.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Moose result line models (hirvitulosmalli, racedata/yhteiset.h).
inline constexpr int HIRVIMALLI_TIIVISTETTY = 28;
inline constexpr int HIRVIMALLI_MONIRIVINEN = 29;

// The correct-estimates switch: 0 (the start) prints the block, 7 leaves it out.
extern int oikeat_arviot_pois;

// Menu commands: 40210/40211/40212 the print dialog (multi-line, compact,
// class choice), 40195/40202 the HTML file (classes ticked, classes in an
// order), 40213/40215 the compact or multi-line model only, 40218 the switch.
LRESULT Kirjoita_Hirvitulokset_Html(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT Avaa_Hirvitulokset(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT Vaihda_Oikeat_Arviot_Mukaan(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// Commands 40211 and 40213 choose the compact model, 40210 and 40215 the
// multi-line one: the four menu items are ticked and named to match, and a
// changed model is written to [Tulostus] Hirvimalli. Other commands change
// nothing. Returns the command.
int Aseta_Hirvimalli(HWND ikkuna, int komento);

// The correct-estimates block: a heading and one line per defined station
// (only those of the set when one is given; bit n for station n), to the
// print sink (TULOSTIN, -1) or an open output file, a file's lines ended by
// CR LF (tekstina) or by "<br>" and CR LF. The station lines written; 0 when
// the block is switched off.
int Tulosta_Oikeat_Arviot(int tuloste, const std::uint64_t* rastit, int tekstina);

// Prints one class on the print sink by the line model: the ranked members
// (lista, at most maara, ended by a negative entry) with a result, the pending
// line or the status groups, warnings and club standings, then the correct
// distances of the stations they used. The count; 0 when nothing was printed.
int Tulosta_Hirvisarja(int sarja, const std::int16_t* lista, int maara, int malli);

// The print dialog on template TULOKSET.
INT_PTR DlgTuloksetHirvi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
