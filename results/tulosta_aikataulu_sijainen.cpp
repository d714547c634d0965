// Until the schedule print lands: prints nothing.
#include "results/aikataulu.h"

int Tulosta_Aikataulu(char*) { return 0; }
