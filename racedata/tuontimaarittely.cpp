#include "racedata/tuontimaarittely.h"

// Not built yet: the import definitions come with the import engine.

int Lue_Tuontimaarittely(const char*, const char*) { return -1; }

int Lue_Sahkopostimaarittely(const char*, Sahkopostimaarittely* maarittely) {
  if (maarittely == nullptr) return 0;
  for (int i = 0; i < maarittely->maara && i < 4; ++i) maarittely->kentat[i].merkki = nullptr;
  return 0;
}
