// Output files: every export writes UTF-8 with a byte-order mark through
// these, converting the program's 8-bit text on the way.
//
// A writer calls Luo_Tulostiedosto, any number of Kirjoita_Tiedostoon_Utf8
// and Sulje_Tulostiedosto, all within one operation. What is written is
// gathered in memory and may reach the file only when it is closed, so a
// write that failed may show only then: a caller that goes on to replace or
// send the file asks Tulostiedoston_Virhe after the close. The name of the file
// created last is remembered per thread (the online-list writer thread has
// its own), so a caller can ask for it afterwards.
#pragma once
#include <cstddef>
#include <string>

// The handle value meaning "no file".
inline constexpr int EI_TULOSTIEDOSTOA = -1;

// Starts the file and writes EF BB BF. A regular file is written beside the
// target and moved over it at the close, so the old file stays until the new
// one is whole (and stays when a write failed). Returns the handle, or
// -1 when the file could not be created or the mark written; the name is
// remembered either way. The thread's last error tells why it failed.
int Luo_Tulostiedosto(const char* nimi);

// Converts the first n bytes of the buffer in place to UTF-8 and writes them.
// The buffer needs room for 2 * n + 1 bytes and holds the UTF-8 text and a
// NUL afterwards. Returns 1 when written (also for n < 1, which writes
// nothing), 0 when the write failed (the buffer is converted all the same),
// and -1 when the conversion got no working memory (nothing written, the
// buffer unchanged). Callers test for a result above 0.
int Kirjoita_Tiedostoon_Utf8(int tiedosto, char* puskuri, int n);
// Writes the text (8-bit) into the output file as UTF-8.
void Kirjoita_Teksti_Utf8(int tiedosto, const std::string& teksti);

// The first n bytes of the 8-bit text written as UTF-8; the text itself is
// left as it is and needs no extra room. Returns 1 when written, 0 when the
// write failed.
int Kirjoita_Teksti_Tiedostoon(int tiedosto, const char* teksti, std::size_t n);

// Closes the file (what was written reaches it first, then the file takes
// the target's name) and returns -1 for the caller to store back. With a name
// buffer (260 bytes) the remembered name is handed over and forgotten; with
// null it stays.
int Sulje_Tulostiedosto(int tiedosto, char* nimi);

// 0 when every byte written to the file this thread closed last reached it;
// otherwise the error (errno) of its first write, flush or close that failed.
// A handle of -1 counts as failed (EBADF).
int Tulostiedoston_Virhe();

// Copies the remembered name into the buffer (260 bytes); returns its length.
int Anna_Tulostiedoston_Nimi(char* puskuri);
