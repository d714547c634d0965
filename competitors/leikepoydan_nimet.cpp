// Names pasted from the clipboard as one ";"-separated list.
#include "competitors/leikepoydan_nimet.h"

#include <string>

#include "racedata/leikepoyta.h"
#include "racedata/tekstikentat.h"

namespace {

bool Erotin(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ';'; }

}  // namespace

int Lue_Leikepoydan_Nimet(HWND ikkuna, char* puskuri, int koko) {
  if (puskuri == nullptr || koko < 1) return 0;
  puskuri[0] = '\0';
  std::string teksti;
  if (!Lue_Leikepoydan_Teksti(ikkuna, teksti)) return 0;
  std::size_t i = 0;
  while (i < teksti.size() && static_cast<unsigned char>(teksti[i]) <= ' ') ++i;
  int n = 0;
  while (i < teksti.size() && n < koko - 1) {
    const char c = teksti[i++];
    if (Erotin(c)) {
      while (i < teksti.size() && Erotin(teksti[i])) ++i;
      puskuri[n++] = ';';
    } else if (c != '"') {
      puskuri[n++] = c;
    }
  }
  // A copied column ends with a line end: no empty name after the last one.
  while (n > 0 && puskuri[n - 1] == ';') --n;
  puskuri[n] = '\0';
  if (n == 0) return 0;
  return Korvaa_Valit_Erottimella(puskuri, 2, ';', " \t");
}
