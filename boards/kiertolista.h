// The ring of the 96 most recent events that the boards show (a finish, a
// split, a lap, a station or a sector end), and the distances and names of
// the time points stored in it and in the board settings.
//
// Time points: 0 the start; 1..47 the split point number for 'V'; the lap,
// station or sector number for 'C', 'I', 'O' and 'M'; 4000 and above the
// finish.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "racedata/tulosilmoitukset.h"
#include "splits/aikapisteet.h"

constexpr int KIERTOLISTAN_KOKO = 96;
// The windows that follow events get WM_COMMAND with this control id and
// notification code, the competitor in lParam.
constexpr WORD KIERTOLISTA_TUNNUS = 1952;
constexpr WORD KIERTOLISTA_UUSI_TAPAHTUMA = 777;

// Empties the ring. Called once at start-up before any other use.
void Alusta_Kiertolista();
// Adds an event (any thread): the oldest entry is overwritten. A finish
// marks a close finish against the previous finisher ([Oletus] FotoFinish)
// and becomes that finisher; the windows that follow events are notified by
// posting. Returns the index of the new entry.
// Lisaa_Kiertolistaan (racedata/tulosilmoitukset.h) comes here once the
// boards are registered.
int Kiertolistaan_Lisays(int karsina, int piste, char laji);
// The competitor of the n-th newest entry (0 the newest), -1 for none; the
// entry's time point and kind go to the outputs (not touched when n is above
// 95). An index beyond the competitor slots in use reads as -1; it is logged
// once and the entry keeps its point and kind but names nobody from then on.
std::int16_t Lue_Kiertolistasta(std::uint16_t n, std::uint16_t* piste, std::uint8_t* laji);
// Events added since start-up (also counted by the tests of the callers).
extern int kiertolistaan_lisatty;
// The competitor most recently added at the finish; -1 before any.
extern std::int16_t edellinen_maaliintulija;

// The distances and names of the time points are in splits/aikapisteet.h.

// Menu command handlers (the main window's command table).
LRESULT CmdTyhjennaKiertolista(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
