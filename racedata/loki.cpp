/*
 * Appends time-stamped lines to the log file, either a text or a dump of bytes. Both writers open
 * the file, put the same prefix on each line and close it again, so no handle or state is kept
 * between calls.
 */
#include "racedata/loki.h"

#include <cstdio>
#include <string>

#include "racedata/yhteiset.h"
#include "platform/system.h"

namespace {

// Lines end with CR LF as the program's own log readers expect, whatever the
// platform's text mode would write.
constexpr const char* RIVINLOPPU = "\r\n";

FILE* Avaa_Loki() {
  // The name is attached directly, so kansio has to end with a path separator.
  std::string polku = std::string(kansio) + "Vantra.log";
  return std::fopen(polku.c_str(), "ab");
}

void Kirjoita_Alku(FILE* f, const SYSTEMTIME& aika, const char* tagi) {
  std::fprintf(f, "%04d-%02d-%02d %02d:%02d:%02d,%03d  %s ", aika.wYear, aika.wMonth, aika.wDay, aika.wHour,
               aika.wMinute, aika.wSecond, aika.wMilliseconds, tagi ? tagi : "");
}

}  // namespace

int Kirjoita_Lokiin(const char* tagi, const char* teksti) {
  FILE* f = Avaa_Loki();
  if (!f) return 0;
  SYSTEMTIME nyt;
  GetLocalTime(&nyt);
  Kirjoita_Alku(f, nyt, tagi);
  std::fprintf(f, "%s%s", teksti ? teksti : "", RIVINLOPPU);
  std::fclose(f);
  return 0;
}

int Kirjoita_Lokiin_Heksana(const char* tagi, const void* tavut, int maara) {
  if (maara < 1 || !tavut) return 0;
  FILE* f = Avaa_Loki();
  if (!f) return 0;
  SYSTEMTIME nyt;
  GetLocalTime(&nyt);
  const unsigned char* p = static_cast<const unsigned char*>(tavut);
  constexpr int RIVILLA = 32;
  for (int alku = 0; alku < maara; alku += RIVILLA) {
    // The last line may be shorter: 40 bytes give a line ending in (32) and one ending in (40).
    // All lines carry the time taken before the loop.
    int loppu = alku + RIVILLA < maara ? alku + RIVILLA : maara;
    Kirjoita_Alku(f, nyt, tagi);
    for (int i = alku; i < loppu; ++i) std::fprintf(f, "%02X ", p[i]);
    std::fprintf(f, " (%d)%s", loppu, RIVINLOPPU);
  }
  std::fclose(f);
  return 0;
}
