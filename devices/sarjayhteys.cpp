// Serial device set-up: stand-in until it is in.
#include "devices/sarjayhteys.h"

HANDLE Avaa_Sarjayhteys(int, int) { return INVALID_HANDLE_VALUE; }
