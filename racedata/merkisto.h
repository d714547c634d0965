// Text encodings: the program's 8-bit text against UTF-8 files and peers,
// and race data escaped for markup.
//
// The 8-bit text maps to Unicode as ISO 8859-1: a byte's value is its code
// point (0x80..0x9F are U+0080..U+009F, not the Windows-1252 letters). Read
// UTF-8 keeps the low eight bits of a two-byte sequence; longer sequences
// become '?'.
#pragma once
#include <cstddef>
#include <string>

// 2 UTF-8 with a byte-order mark, 1 UTF-8 without one, 0 8-bit or ASCII,
// -1 the file cannot be opened, -2 it has 2 bytes or fewer, -3 it cannot be
// read. Open and read failures are shown (the path as caption).
int Tunnista_Tiedoston_Koodaus(const char* polku);

// UTF-8 to 8-bit in place: the first n bytes, a leading byte-order mark
// dropped, ended with a NUL. Returns the new length; 0 and the buffer
// unchanged when no working memory could be had.
int Muunna_Utf8_Latin1(char* puskuri, int n);
// The first n bytes are well-formed UTF-8 (every lead byte followed by its
// continuation bytes within the n); plain ASCII is.
bool Kelvollinen_Utf8(const char* teksti, int n);
// 8-bit to UTF-8 in place; the buffer needs room for 2 * n + 1 bytes.
// Returns the new length; 0 and the buffer unchanged when no working memory
// could be had (n >= 1 always gives at least n bytes otherwise).
int Muunna_Latin1_Utf8(char* puskuri, int n);
// The same into another buffer of 2 * n + 1 bytes; returns the new length.
int Kopioi_Latin1_Utf8(char* kohde, const char* lahde, int n);

// Appends the first n bytes of the 8-bit text as UTF-8 to kohde.
void Lisaa_Utf8_Tekstina(std::string& kohde, const char* teksti, std::size_t n);

// The text with & < > " ' written as entities: race data is text in a page
// or an attribute value in either quotes.
std::string Html_Teksti(const char* teksti);
// The same appended to kohde, for a writer that builds its text in one buffer.
void Html_Teksti(std::string& kohde, const char* teksti);

namespace merkisto_sisainen {
// Working memory of the in-place conversions (zero-filled), and its release.
// Tests replace the first to see how a failed allocation is handled.
using Varaaja = void* (*)(std::size_t koko);
extern Varaaja varaa;
void Vapauta(void* lohko);
}  // namespace merkisto_sisainen
