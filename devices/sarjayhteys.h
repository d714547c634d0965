// Opening a serial timing device: the COM port with the port's line settings,
// the read time-outs the model's framing relies on, and the modem lines.
#pragma once
#include "platform/types.h"

// Opens "COM%d" (from 10 on "\\.\COM%d") for the model with the line settings
// of `sarjaparametrit`. The serial handle, or INVALID_HANDLE_VALUE (-1) after
// an error box naming the failed step; the port is then closed again.
// Model 476 (HuTag Tagga) only loads its reader's library (devices/hutag.h):
// null marks success, as the port then holds no serial handle.
HANDLE Avaa_Sarjayhteys(int com, int malli);

