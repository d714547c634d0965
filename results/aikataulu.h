// The schedule print, the race statistics line and the point followers.
//
// Not built yet: only the point followers, in a short form.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Fills the combo box with the class's competitors that have no time at the
// point yet, the slot as item data, and selects the first; its slot, or -1
// when nobody is listed. (Short form: each line is the bib and the name; the
// time at the previous point is not shown yet.)
int Tayta_Pisteelle_Tulevat(std::uint16_t sarja, std::uint16_t piste, HWND lista);

// Prints the event schedule on the printer; the advertisement line count of
// the closing page change.
int Tulosta_Aikataulu(char* rivi);
