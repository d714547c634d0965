// Setting a competitor's start and finish time. These are the only writers
// of the two times: each keeps the status bits and the tag-follow list in
// step and tells the rest of the race (other PCs, history window, boards,
// class windows, big clock, federation live link, relay program).
// Both may run on a device reader thread.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Sets the start (0 clears it). `todellinen`: the start really happened
// (status bit "Todellinen lähtöaika"); `laheta`: to the other PCs and the
// federation link; `historiaan`: a line to the history window. Lifts the
// event ban. Returns 2.
int Aseta_Lahtoaika(int karsina, std::int32_t aika, int laheta, int historiaan, int todellinen);
// Sets the finish (0 clears it), recomputes the competitor and re-ranks its
// class. `laheta`: to the other PCs; `kiertoon`: to the boards' ring of
// recent events. 0 when the finish already had that value, else the number
// of fields in the update message: 2, 5 or 6.
int Aseta_Maaliaika(int karsina, std::int32_t aika, int laheta, int kiertoon);
// A finish of the competitor was read again: with the tag list in use
// ([Oletus] Haku_Startanneista) it leaves the list at the second repeat, or
// at once when it has only one tag.
void Merkitse_Toisto_Maalin_Jalkeen(int karsina);
// Marks DNS every competitor of a class with start intervals whose planned
// start lies more than twice the start window behind the competition clock
// and who has neither a realised start nor a finish nor a result. The number
// marked. A start stored on the next day has not passed before midnight.
// (Its menu command 40621 is the handler of the same name.)
int Merkitse_Lahtemattomat();

// Menu command handlers (the main window's command table).
LRESULT Merkitse_Lahtemattomat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
