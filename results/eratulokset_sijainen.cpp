// Stand-in until the printed heat results are written: the shared checks and
// ordering, doing the least the page writer needs.
#include <cstdlib>

#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/vertailut.h"
#include "results/eratulokset.h"
#include "results/kokonaistulokset.h"

// Both arrays are indexed by the level itself, with an empty entry for level 0, so their entries
// must stay in step.
const char* Eratason_Otsikko(int taso) {
  static const char* const avaimet[] = {"", "Karsinta", "AERA", "KERA", "PVERA", "VERA", "FERA"};
  static const char* const oletukset[] = {"", "Karsinta", "Alkuerä", "(Jatkoerä)", "Neljänneserä", "Välierä",
                                          "Finaali"};
  if (taso < 1 || taso > 6) return "";
  return Lue_Otsikko(avaimet[taso], oletukset[taso]);
}

int Eratulosten_Sarja_Kelpaa(int sarja) { return Sarja_Kelpaa(sarja) ? 1 : 0; }

// Fewer than two rows need no ordering. The rows are moved as raw bytes, so their type must stay
// trivially copyable.
void Jarjesta_Erakokonaistulokset(int sarja, Kokonaistulosrivi* rivit, int maara) {
  if (rivit == nullptr || maara < 2 || !Sarja_Kelpaa(sarja)) return;
  const int laji = sarjat[sarja].Sporttype_Discipline;
  // Only these five discipline codes take the pair order: 7 does, while 5 is sorted by the plain
  // one.
  const bool pari = laji == 4 || laji == 7 || laji == 8 || laji == 12 || laji == 34;
  std::qsort(rivit, static_cast<std::size_t>(maara), sizeof(Kokonaistulosrivi),
             pari ? Vertaa_Erakokonaistulos_Pari : Vertaa_Erakokonaistulos);
}

// An unusable class falls back to the general precisions just like one whose own is 0.
char Eratulosten_Tarkkuus(int sarja, int html) {
  if (Sarja_Kelpaa(sarja) && sarjat[sarja].Precision != 0) return static_cast<char>(sarjat[sarja].Precision);
  return html ? Maali_Tulostustarkkuus : Tarkkuus;
}
