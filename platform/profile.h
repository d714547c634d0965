// Settings files in the INI format, read and written with the profile
// functions. Section and key names are case-insensitive (code page 1252);
// text passes through as 8-bit bytes. Lines may end in CR LF, LF or CR (written
// as CR LF); a UTF-8 byte-order mark at the start is passed over and kept.
#pragma once
#include "platform/types.h"

// Copies the value (one pair of surrounding quotes stripped, blanks around it
// trimmed) into buffer, or the default when the key is missing. With a null
// section: the section names, each ended by a NUL and the list by a second
// NUL; with a null key: the key names of the section, the same way. The
// result is the number of characters copied without the final NUL; a value
// cut to fit gives size - 1, a cut list size - 2.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* file);
// Reads a decimal integer from the start of the value (an optional sign,
// then digits; "0x" introduces hexadecimal); the default when the key is
// missing, 0 when the value holds no number.
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);
// Writes a value, creating the file and the section as needed. A null value
// deletes the key; a null key deletes the section. All three null: flush.
// Refused (FALSE, EINVAL): a name with a line break inside and, when a value
// is written, a key name holding '[', ']' or '=' or starting with ';'.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);
DWORD GetPrivateProfileSectionNames(char* buffer, DWORD size, const char* file);
// The whole section as "key=value\0...\0\0".
DWORD GetPrivateProfileSection(const char* section, char* buffer, DWORD size, const char* file);

namespace pftest {
// Takes file times in whole seconds, as coarse file systems keep them, so that
// a test can change a file within one timestamp tick.
void ProfileFileTimesInSeconds(bool on);
// Runs the profile's clock ahead, so that files written just now count as
// long unchanged and only their stamps tell of a change. 0 sets it right.
void ProfileClockAhead(int seconds);
}  // namespace pftest
