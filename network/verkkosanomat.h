// Record messages to the other timing PCs.
#pragma once
#include "network/verkko.h"  // verkkolahetys: on while record messages are sent

// Queues a Delete record message of the competitor for the other timing PCs.
void Laheta_Kilpailija_Poisto(int karsina);
// Queues a Delete record message of the class for the other timing PCs.
void Laheta_Sarja_Poisto(int sarja);
// One field of a class / a competitor changed; 1 when it was sent.
int Sarjan_Kentta_Muuttui(int sarja, int kentta);
int Kilpailijan_Kentta_Muuttui(int kilpailija, int kentta);
