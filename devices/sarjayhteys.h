// Opening a serial timing device: the COM port with the port's line settings,
// the read time-outs the model's framing relies on, and the modem lines.
#pragma once
#include "platform/types.h"

// The serial handle, or INVALID_HANDLE_VALUE (-1) after an error box.
HANDLE Avaa_Sarjayhteys(int com, int malli);
