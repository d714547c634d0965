#include "racedata/ajat.h"

#include <cctype>

// Reads up to three whole fields (hours, minutes, seconds, the last ones
// counting first) and a fraction after a comma.
std::int32_t Lue_Aika_Tekstista(const char* teksti, char tarkkuus) {
  long kentat[3] = {0, 0, 0};
  int maara = 0;
  long osa = 0, osan_jakaja = 1;
  bool murto = false, numero = false;
  for (const char* p = teksti ? teksti : ""; ; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (std::isdigit(c)) {
      if (murto) {
        if (osan_jakaja < 1000) {
          osa = osa * 10 + (c - '0');
          osan_jakaja *= 10;
        }
      } else {
        if (!numero && maara < 3) kentat[maara++] = 0;
        if (maara > 0) kentat[maara - 1] = kentat[maara - 1] * 10 + (c - '0');
      }
      numero = true;
      continue;
    }
    numero = false;
    if (c == ',') murto = true;
    if (c == 0) break;
  }
  long ms = 0;
  for (int i = 0; i < maara; ++i) ms = ms * 60 + kentat[i];
  ms = ms * 1000 + osa * (1000 / osan_jakaja);
  int yksikko = tarkkuus == '=' ? 1000 : tarkkuus == '>' ? 100 : tarkkuus == '?' ? 10 : 1;
  return static_cast<std::int32_t>(ms - ms % yksikko);
}
