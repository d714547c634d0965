// New rows of the on-screen time list and assigning rows to competitors.
#pragma once
#include <cstdint>

// Adds a device time as a row of the time list: to the competitor (-1: into
// a row waiting for a time, or a new row), with its channel, result kind
// (not 0: the row is applied), code text (at most 18 characters kept) and
// registration time, and repaints the list. 0, or -1 when no row could be
// made. On the user-interface thread, as the list itself.
int Lisaa_Laiteaika_Riviin(int karsina, std::int32_t aika, char kanava, int laji, const char* teksti, int pituus,
                           std::int32_t rekisterointi);
