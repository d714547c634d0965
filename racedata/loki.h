// The program log, Vantra.log in the working folder. Every call opens,
// appends and closes the file, so a line is on disk when the call returns.
// A log that cannot be written is skipped silently.
#pragma once

// Appends "date time,ms  tag text" and a CR LF line end. 0.
int Kirjoita_Lokiin(const char* tagi, const char* teksti);
// Appends the bytes as hexadecimal lines of 32 bytes, each ending with the
// number of bytes dumped so far in parentheses; nothing for a count below 1. 0.
int Kirjoita_Lokiin_Heksana(const char* tagi, const void* tavut, int maara);
