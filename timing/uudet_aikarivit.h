// New rows of the on-screen time list and assigning rows to competitors.
#pragma once
#include <cstdint>

// Adds a device time as a row of the time list: to the competitor (-1: a
// waiting row), with its channel, result kind (1..5 mark the row applied),
// code text (at most 18 characters kept) and registration time. 0, or -1
// when no row could be made.
int Lisaa_Laiteaika_Riviin(int karsina, std::int32_t aika, char kanava, int laji, const char* teksti, int pituus,
                           std::int32_t rekisterointi);
// Rows the placeholder has been asked for since start-up.
extern int laiteaikarivit_lisatty;
