// The daily device logs in the working folder: the clock log
// (kelloloki_YYYYMMDD.log: device messages, times added by hand, removed
// time-list rows) and the byte log (tavuloki_YYYYMMDD.log: raw bytes to and
// from readers). Every write appends whole lines and closes the file; a log
// that cannot be opened is skipped. Reader threads and the user-interface
// thread write them alike.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/system.h"

// Held around each line's open, write and close, so that lines of several
// threads never mix.
extern CRITICAL_SECTION laitelokilukko;

// The log's path for the date: the working folder, the name, "_%04d%02d%02d.log".
// The writers take the date of the competition clock's latest reading.
// The length of the path, or -1 when it does not fit.
int Laitelokin_Polku(char* polku, std::size_t koko, const char* nimi, const SYSTEMTIME& paiva);

// The message in the port's receive buffer cut to the length; the buffer
// gets a NUL there (a length beyond the buffer is cut to it). -1 when the
// port has no buffer (or no such port), else 0.
int Kirjaa_Kellolokiin(int portti, int pituus);
// The same with a time at hundredths after it.
int Kirjaa_Sanoma_Ajalla_Kellolokiin(int portti, int pituus, std::int32_t aika);
// A text line: control characters at its end (back to the second character)
// become NULs; written only when at least four characters are kept. 0.
int Kirjaa_Rivi_Kellolokiin(char* teksti, int pituus);
// A time added by hand; a bib below 1 is left out. 0.
int Kirjaa_Lisays_Kellolokiin(char kanava, int numero, std::int32_t aika);
// A removed time-list row: channel, applied 0/1, time, kind (0..6) and,
// when the competitor slot holds a competitor, its bib and name. -1 when
// the log cannot be opened, else 0.
int Kirjaa_Aikarivi_Kellolokiin(char kanava, bool kaytetty, std::int32_t aika, int laji, int kilpailija);
// Bytes received (vastaanotettu) or sent, on a line of their own with the
// PC's time of day. 0.
int Kirjaa_Tavulokiin(const void* tavut, int maara, bool vastaanotettu);
