// The big clock window's finish queue: finishers handed from the timing core
// (also from device reader threads) to the clock window, which shows them in
// its finish-display mode. The window itself is not built yet.
#pragma once

// Empties the queue.
void Alusta_Maalijono();
// Appends the competitor; the slot it went to.
int Lisaa_Maalijonoon(int karsina);
// The next competitor in the order appended, or -1 when there is nothing new.
// Only the user-interface thread takes from the queue.
int Ota_Maalijonosta();
