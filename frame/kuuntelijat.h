// The outputs' listeners to the notices of the lower layers.
#pragma once

// Registers the listeners of the network, the lists, the results boards and
// the federation's link, and the class operations of the import line reader,
// as the start-up does first of all. Calling it again changes nothing.
void Rekisteroi_Tulosteiden_Kuuntelijat();
