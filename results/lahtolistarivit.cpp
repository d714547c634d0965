#include "results/lahtolistarivit.h"

#include "racedata/otsikot.h"
#include "results/sivuotsikot.h"

bool Lahtolistan_Sarakeotsikot(int tuloste, char*, std::uint8_t laji) {
  const char* otsikko = nullptr;
  switch (laji) {
    case 4: otsikko = Lue_Otsikko("ILOT", "Ilmoittautuneet"); break;
    case 5: otsikko = Lue_Otsikko("MAOT", "MAKSUYHTEENVETO"); break;
    case 9: otsikko = Lue_Otsikko("SEOT", "S E U R A L I S T A"); break;
    case 20: otsikko = Lue_Otsikko("MIOT", "Oma malli"); break;
    default: otsikko = Lue_Otsikko("LAOT", "L Ä H T Ö L I S T A"); break;
  }
  return Tulosta_Sivun_Otsikko(tuloste, laji, otsikko);
}
