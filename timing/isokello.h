// The big clock window's finish queue: finishers handed from the timing core
// (also from device reader threads) to the clock window, which shows them in
// its finish-display mode. The window itself is not built yet.
#pragma once
#include "platform/types.h"

// Empties the queue.
void Alusta_Maalijono();
// Appends the competitor; the slot it went to.
int Lisaa_Maalijonoon(int karsina);
// The next competitor in the order appended, or -1 when there is nothing new.
// Only the user-interface thread takes from the queue.
int Ota_Maalijonosta();

// The big race clock window KELLO (modeless), null when closed. Not built
// yet: the window opens empty and keeps its handle here.
extern HWND kelloikkuna;
INT_PTR DlgKello(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Its commands with a bib in lParam: the competitor shown, the finisher shown.
constexpr WORD KELLO_NAYTA_NUMERO = 378;
constexpr WORD KELLO_MAALINUMERO = 371;
