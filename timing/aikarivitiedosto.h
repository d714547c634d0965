// The time-list backup ".klo" beside the race file: one text line per row in
// use, written whenever the race file is saved and read when it is opened.
#pragma once

// Writes the rows in use of the time list (through a temporary file); the
// rows written, or -1 when there was nothing to write (the old file is then
// deleted) or the file could not be written.
int Talleta_Aikarivit(const char* kisatiedosto);
// Reads the rows back into the time list: 0 (also without a file), -1 when a
// row could not be made (the rows read so far stay).
int Lue_Aikarivit(const char* kisatiedosto);
