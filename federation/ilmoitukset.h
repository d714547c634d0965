// What the federation's live link does on the notices of the lower layers.
#pragma once

// Registers the live link's listeners; the start-up calls it before any
// window or thread, and calling it again changes nothing.
void Rekisteroi_Liiton_Kuuntelijat();
