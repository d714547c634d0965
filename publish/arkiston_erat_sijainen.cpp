// Stand-in until the heat and part-race pieces of the archive are built:
// the overall result has an empty list and no part-race cells are written.
#include "publish/arkiston_erat.h"

#include "racedata/turvatallennus.h"

int Kirjoita_Arkiston_Sarja(Turvatallennus& tiedosto, int, std::uint16_t*, char) {
  static const char tyhja[] = "<tulokset>\r\n</tulokset>\r\n";
  tiedosto.Kirjoita(tyhja, sizeof tyhja - 1);
  return 0;
}

int Kirjoita_Arkiston_Pisteet(std::string&, int, int) { return 0; }
