/*
 * Builds time-ranked classes and their club competitors in the race tables for tests; a failed
 * step is both reported through gtest and returned to the caller.
 */
#include "support/seuratesti.h"

#include <gtest/gtest.h>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"

int Tee_Aikasarja(const char* koodi, const char* nimi) {
  const int s = Tee_Testisarja(koodi);
  EXPECT_GT(s, 0);
  // Index 0 counts as a failure for a class, whereas a competitor's slot may be 0.
  if (s <= 0) return s;
  Kopioi_Teksti_Kenttaan(sarjat[s].Classname, nimi, sizeof sarjat[s].Classname);
  sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  return s;
}

std::int16_t Lisaa_Seuran_Kilpailija(int sarja, int numero, const char* nimi, const char* seura,
                                     std::int32_t tulos, std::uint32_t tila) {
  const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
  EXPECT_GE(k, 0);
  if (k < 0) return -1;
  Kilpailija& c = *kilpailijat[k];
  Kopioi_Teksti_Kenttaan(c.Clubname, seura, sizeof c.Clubname);
  // In milliseconds, so a result of 90000 gives the finish time 36090000; without a result
  // Finishtime is left as it was.
  c.Starttime = 36000000;
  if (tulos > 0) c.Finishtime = static_cast<std::uint32_t>(36000000 + tulos);
  c.Totaltime = tulos;
  c.Flags |= tila;
  sarjat[sarja].Athletes = static_cast<std::uint16_t>(Paivita_Sarjan_Numeroalue(sarja));
  return static_cast<std::int16_t>(k);
}
