// What the network does on the notices of the lower layers: record changes
// and messages for the other PCs, and its part of a time's fan-out.
#pragma once

// Registers the network's listeners; the start-up calls it before any window
// or thread, and calling it again changes nothing.
void Rekisteroi_Verkon_Kuuntelijat();
