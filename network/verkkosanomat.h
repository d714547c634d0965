// Record messages to the other timing PCs.
#pragma once
#include "network/verkko.h"  // verkkolahetys: on while record messages are sent

// Queues a Delete record message of the competitor for the other timing PCs.
void Laheta_Kilpailija_Poisto(int karsina);
