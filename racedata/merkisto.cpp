/*
 * Tells how a text file is encoded, converts between 8-bit text and UTF-8 and escapes text for
 * markup. The in-place conversions overwrite their own input, so they read from a working copy
 * obtained through the replaceable varaa pointer and released when its owner goes out of scope.
 * The conversions to UTF-8 share one routine that writes a byte as one or two bytes. They go by
 * the length the caller gives, while the markup writer stops at the NUL.
 */
#include "racedata/merkisto.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "racedata/yhteiset.h"
#include "platform/system.h"
#include "racedata/apu.h"

namespace merkisto_sisainen {

namespace {
void* Varaa_Oletus(std::size_t koko) { return Varaa_Muisti(nullptr, koko); }
}  // namespace

// A replacement must return memory that Vapauta can release, or null to report failure: the
// working copies are freed through Vapauta whichever function supplied them.
Varaaja varaa = Varaa_Oletus;

void Vapauta(void* lohko) { Vapauta_Muisti(nullptr, lohko); }

}  // namespace merkisto_sisainen

namespace {

// The ten 8-bit letters a hand-written Finnish or Swedish file holds; any
// other byte from 0x80 up means the file is UTF-8.
bool On_Tavallinen_Kirjain(unsigned char c) {
  // No UTF-8 continuation byte (0x80..0xBF) is listed, so a well-formed multi-byte character
  // always marks the file as UTF-8: 'ä' is 0xE4 in 8-bit text but 0xC3 0xA4 in UTF-8.
  switch (c) {
    case 0xC5: case 0xC4: case 0xD6: case 0xE5: case 0xE4:
    case 0xF6: case 0xE9: case 0xC9: case 0xDC: case 0xFC:
      return true;
    default:
      return false;
  }
}

struct Vapauttaja {
  void operator()(void* p) const { merkisto_sisainen::Vapauta(p); }
};
using Tyomuisti = std::unique_ptr<unsigned char[], Vapauttaja>;

Tyomuisti Varaa_Tyomuisti(std::size_t koko) {
  return Tyomuisti(static_cast<unsigned char*>(merkisto_sisainen::varaa(koko)));
}

int Nayta_Tiedostovirhe(const char* polku, DWORD koodi, int tulos) {
  SetLastError(koodi);
  Nayta_Jarjestelmavirhe(paaikkuna, polku);
  return tulos;
}

// Writes one 8-bit byte as UTF-8; returns the bytes written.
inline int Latin1_Utf8_Merkki(unsigned char c, unsigned char* kohde) {
  // 0xE4 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x24 = 0xA4. Two bytes are enough up to 0xFF, so n bytes
  // never grow beyond 2 * n.
  if (c < 0x80) {
    kohde[0] = c;
    return 1;
  }
  kohde[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
  kohde[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
  return 2;
}

// The bytes below 0x80 from the start of the text.
std::size_t Ascii_Pituus(const unsigned char* teksti, std::size_t n) {
  std::size_t i = 0;
  // Tests the top bits of eight bytes at once; memcpy permits any alignment, and the mask works in
  // either byte order. A word with a high byte is left to the byte loop, which finds the exact
  // position.
  for (; i + 8 <= n; i += 8) {
    std::uint64_t sana;
    std::memcpy(&sana, teksti + i, 8);
    if (sana & 0x8080808080808080ull) break;
  }
  while (i < n && teksti[i] < 0x80) ++i;
  return i;
}

}  // namespace

int Tunnista_Tiedoston_Koodaus(const char* polku) {
  const char* nimi = polku ? polku : "";
  std::FILE* f = std::fopen(nimi, "rb");
  if (f == nullptr) return Nayta_Tiedostovirhe(nimi, static_cast<DWORD>(errno), -1);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> tiedosto(f, std::fclose);

  struct stat tiedot {};
  if (fstat(fileno(f), &tiedot) != 0) return Nayta_Tiedostovirhe(nimi, static_cast<DWORD>(errno), -3);
  // A folder opens for reading here but is no file to test.
  if (!S_ISREG(tiedot.st_mode)) return Nayta_Tiedostovirhe(nimi, EISDIR, -1);
  // Also keeps the three-byte mark test below inside the buffer.
  if (tiedot.st_size <= 2) return -2;

  const auto koko = static_cast<std::size_t>(tiedot.st_size);
  std::unique_ptr<unsigned char[]> sisalto(new (std::nothrow) unsigned char[koko]);
  if (!sisalto) return Nayta_Tiedostovirhe(nimi, ENOMEM, -3);
  if (std::fread(sisalto.get(), 1, koko, f) != koko) {
    // A file that ends before its reported size sets no stream error; EIO is then shown instead of
    // a leftover errno.
    const DWORD koodi = std::ferror(f) && errno != 0 ? static_cast<DWORD>(errno) : EIO;
    return Nayta_Tiedostovirhe(nimi, koodi, -3);
  }

  if (sisalto[0] == 0xEF && sisalto[1] == 0xBB && sisalto[2] == 0xBF) return 2;
  for (std::size_t i = 0; i < koko; ++i) {
    const unsigned char c = sisalto[i];
    if (c >= 0x80 && !On_Tavallinen_Kirjain(c)) return 1;
  }
  return 0;
}

bool Kelvollinen_Utf8(const char* teksti, int n) {
  const auto* t = reinterpret_cast<const unsigned char*>(teksti);
  for (int i = 0; i < n;) {
    const unsigned char c = t[i];
    int jatkoja = 0;
    if (c < 0x80) jatkoja = 0;
    else if (c >= 0xC2 && c <= 0xDF) jatkoja = 1;
    else if ((c & 0xF0) == 0xE0) jatkoja = 2;
    else if (c >= 0xF0 && c <= 0xF4) jatkoja = 3;
    else return false;
    // Must come before the continuation bytes are read, or a cut-off sequence would lead past n:
    // with n = 3 and 0xC3 at index 2, 1 > 0 rejects the text.
    if (jatkoja > n - i - 1) return false;
    for (int j = 1; j <= jatkoja; ++j) {
      if ((t[i + j] & 0xC0) != 0x80) return false;
    }
    i += jatkoja + 1;
  }
  return true;
}

int Muunna_Utf8_Latin1(char* puskuri, int n) {
  if (puskuri == nullptr) return 0;
  if (n < 1) {
    puskuri[0] = 0;
    return 0;
  }
  const auto koko = static_cast<std::size_t>(n);
  // The result is never longer than n bytes, but its NUL can land at puskuri[n], so the caller's
  // buffer needs n + 1 bytes.
  Tyomuisti kopio = Varaa_Tyomuisti(koko + 8);
  if (!kopio) return 0;
  std::memcpy(kopio.get(), puskuri, koko);

  const unsigned char* lahde = kopio.get();
  int alku = 0;
  if (n >= 3 && lahde[0] == 0xEF && lahde[1] == 0xBB && lahde[2] == 0xBF) alku = 3;

  auto* kohde = reinterpret_cast<unsigned char*>(puskuri);
  int pituus = 0;
  for (int i = alku; i < n;) {
    const unsigned char c = lahde[i];
    if (c < 0x80) {
      kohde[pituus++] = c;
      i += 1;
    } else if ((c & 0xE0) == 0xC0) {
      if (i + 1 < n) {
        // 0xC3 0xA4 gives 0xC0 | 0x24 = 0xE4. 0xC5 0xA1 gives 0x161, of which the cast keeps 0x61,
        // an 'a'.
        kohde[pituus++] = static_cast<unsigned char>(((c & 0x1F) << 6) | (lahde[i + 1] & 0x3F));
      } else {
        kohde[pituus++] = '?';  // the continuation byte was cut off
      }
      i += 2;
    } else if ((c & 0xF0) == 0xE0) {
      kohde[pituus++] = '?';
      i += 3;
    } else {
      kohde[pituus++] = '?';
      i += 4;
    }
  }
  kohde[pituus] = 0;
  return pituus;
}

int Muunna_Latin1_Utf8(char* puskuri, int n) {
  if (puskuri == nullptr) return 0;
  if (n < 1) {
    puskuri[0] = 0;
    return 0;
  }
  const auto koko = static_cast<std::size_t>(n);
  // Plain ASCII is UTF-8 as it stands.
  if (Ascii_Pituus(reinterpret_cast<const unsigned char*>(puskuri), koko) == koko) {
    // This path needs no working memory, so ASCII text succeeds even when an allocation would
    // fail.
    puskuri[n] = 0;
    return n;
  }
  Tyomuisti kopio = Varaa_Tyomuisti(koko + 2);
  if (!kopio) return 0;
  std::memcpy(kopio.get(), puskuri, koko);

  auto* kohde = reinterpret_cast<unsigned char*>(puskuri);
  int pituus = 0;
  for (int i = 0; i < n; ++i) pituus += Latin1_Utf8_Merkki(kopio[i], kohde + pituus);
  kohde[pituus] = 0;
  return pituus;
}

// The buffers must not overlap: after the first two-byte letter the output runs ahead of the input
// and would overwrite bytes not yet read.
int Kopioi_Latin1_Utf8(char* kohde, const char* lahde, int n) {
  if (kohde == nullptr) return 0;
  if (n < 1 || lahde == nullptr) {
    kohde[0] = 0;
    return 0;
  }
  auto* ulos = reinterpret_cast<unsigned char*>(kohde);
  const auto* sisaan = reinterpret_cast<const unsigned char*>(lahde);
  int pituus = 0;
  for (int i = 0; i < n; ++i) pituus += Latin1_Utf8_Merkki(sisaan[i], ulos + pituus);
  ulos[pituus] = 0;
  return pituus;
}

// The text must not lie inside kohde, because growing the string can move its storage while lahde
// still points to the old place.
void Lisaa_Utf8_Tekstina(std::string& kohde, const char* teksti, std::size_t n) {
  if (teksti == nullptr || n == 0) return;
  const auto* lahde = reinterpret_cast<const unsigned char*>(teksti);
  std::size_t ascii = Ascii_Pituus(lahde, n);
  kohde.append(teksti, ascii);
  if (ascii == n) return;
  const std::size_t alku = kohde.size();
  // Makes room for the worst case and trims it afterwards: 'äiti' has 4 bytes, gets 8 and uses 5.
  kohde.resize(alku + 2 * (n - ascii));
  auto* ulos = reinterpret_cast<unsigned char*>(kohde.data() + alku);
  std::size_t pituus = 0;
  for (std::size_t i = ascii; i < n; ++i) pituus += static_cast<std::size_t>(Latin1_Utf8_Merkki(lahde[i], ulos + pituus));
  kohde.resize(alku + pituus);
}

// An & that already begins an entity is escaped again, so a text should pass through here only
// once.
void Html_Teksti(std::string& kohde, const char* teksti) {
  if (teksti == nullptr) return;
  const char* p = teksti;
  for (;;) {
    // The plain run up to the next character to escape goes in one piece.
    const std::size_t tavallisia = std::strcspn(p, "&<>\"'");
    kohde.append(p, tavallisia);
    p += tavallisia;
    switch (*p) {
      case '&': kohde += "&amp;"; break;
      case '<': kohde += "&lt;"; break;
      case '>': kohde += "&gt;"; break;
      case '"': kohde += "&quot;"; break;
      case '\'': kohde += "&apos;"; break;
      // Only the terminating NUL gets here, as strcspn stops at nothing else outside its set.
      default: return;
    }
    ++p;
  }
}

std::string Html_Teksti(const char* teksti) {
  std::string tulos;
  Html_Teksti(tulos, teksti);
  return tulos;
}
