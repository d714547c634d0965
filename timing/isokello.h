// The big clock window's finish queue: finishers handed from the timing core
// (also from device reader threads) to the clock window, which shows them in
// its finish-display mode.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Empties the queue.
void Alusta_Maalijono();
// Appends the competitor; the slot it went to.
int Lisaa_Maalijonoon(int karsina);
// The next competitor in the order appended, or -1 when there is nothing new.
// A ring already holding 32 waiting finishers drops its oldest for a new one.
// Only the user-interface thread takes from the queue.
int Ota_Maalijonosta();

// The big race clock window KELLO (modeless), null when closed; its window
// procedure DlgKello lies with the program frame, which has the device ports.
extern HWND kelloikkuna;
// Its commands with a bib in lParam: the competitor shown, the finisher shown.
constexpr WORD KELLO_NAYTA_NUMERO = 378;
constexpr WORD KELLO_MAALINUMERO = 371;

// The copy of the finish display to an external display board (device models
// 483 and 484): the flag, and the device port of the board, -1 when none.
// Not saved: both start cleared in every run.
extern unsigned char ulkoinen_naytto;
extern std::int16_t nayttotaulun_portti;
