// The class status line and the flag listings.
//
// Moving to a competitor (the selected time row, an athlete card, a search)
// makes it the current competitor of the timing screen and shows its class in
// the first part of the status bar: the count, what is still missing, relay
// legs and split distances. The listings name every set bit of a class's flag
// words and of a competitor's status word, one line per bit, for the field
// listings of the class dialogs.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "racedata/yhteiset.h"

// Main-window command that makes a competitor current: lParam the slot, the
// high word of wParam a class to show instead of the competitor's own (0 none).
// Its handler is CmdKilpailijanSarjatila (below).
constexpr WORD KILPAILIJAN_SARJATILA_KOMENTO = 2075;
// The high word of a refresh that device events caused (the time list's
// repaint clock): the competitor's own class. Such a refresh asks for a due
// interim save at most once a second: a burst must not save the race over
// and over, nor leave its accepted times unsaved until the burst ends (the
// one-second timer does not run while the queue never empties).
constexpr WORD SARJATILA_TAPAHTUMISTA = 0xFFFF;
constexpr std::int64_t TAPAHTUMIEN_TALLETUSVALI_MS = 1000;
// GetTickCount64 when such a refresh last asked for an interim save.
extern std::uint64_t tapahtumien_talletuspyynto_ms;

// The current competitor and its class (nykyinen_kilpailija...) are in racedata/yhteiset.h.

// Posts the command to the main window, when there is one.
void Nayta_Kilpailijan_Sarjatila(int karsina, int sarja);

// Room the listings need at most (every bit set), terminator included.
constexpr int SARJAN_LIPUT_ENINTAAN = 2048;
constexpr int KILPAILIJAN_TILA_ENINTAAN = 640;

// Writes a line ending in CR LF for every set bit and every field the class
// listing shows of flag words A, B, D and C; the length. A class outside the
// table gives an empty text.
int Tulosta_Sarjan_Liput(int sarja, char* teksti);
// Writes ">" + the bit's name + CR LF for every set status bit from bit 25
// down; the length. A slot without a record gives an empty text.
int Tulosta_Kilpailijan_Tila(int karsina, char* teksti);

// Menu command handlers (the main window's command table).
LRESULT CmdKilpailijanSarjatila(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
