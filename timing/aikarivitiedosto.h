// The time-list backup ".klo" beside the race file.
#pragma once

// Writes the rows in use of the timing screen's time list; the rows written.
int Talleta_Aikarivit(const char* kisatiedosto);
// Reads the rows back into the time list; the rows read (0 without a file).
int Lue_Aikarivit(const char* kisatiedosto);
