// Stand-in for one class's start list until it is built: the start-place
// check, then the class's start lines.
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "results/lahtojonot.h"
#include "results/lahtolistat.h"

int Tulosta_Sarjan_Lahtolista(int tuloste, std::uint8_t laji, std::int16_t sarja, const std::int16_t* lista,
                              char lahtopaikka, std::int32_t maara) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return 0;
  if (lahtopaikka != '*' && sarjat[sarja].Startplace != lahtopaikka) return 0;
  return Tulosta_Sarjan_Lahtolistarivit(tuloste, laji, sarja, lista, maara);
}
