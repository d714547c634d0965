// The listeners of the upper layers to the notices and calls of the lower ones.
#pragma once

// Registers the model's functions that the race data calls, the class
// operations of the import line reader, the control places of the punch
// history, the decoding of reader codes for the entry dialogs, the opener
// of the points settings for team forming, and the
// listeners of the network, the lists, the results boards and the
// federation's link, as the start-up does first of all. Calling it again
// changes nothing.
void Rekisteroi_Tulosteiden_Kuuntelijat();
