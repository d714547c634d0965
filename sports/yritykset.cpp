#include "sports/yritykset.h"

#include <cstring>

#include "racedata/kilpailija.h"
#include "splits/korkeushypyt.h"

// The attempt records are not read yet: these are the least their callers
// need. No attempts are known, so the height or distance alone decides.

int Lajittele_Yritykset(int, std::int32_t*) { return 0; }

int Yritykset_Korkeudella(int, std::int32_t) { return 0; }

int Epaonnistuneet_Yritykset(int) { return 0; }

// Heights, marks and results all go: the athlete starts the event anew.
int Tyhjenna_Yritykset(int karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return 0;
  const int alalaji = sarjat[k->ClassID].Sporttype_Discipline;
  const int tulos = Rimalaji(alalaji) ? YRITYSSANOJA : Tuloslaji(alalaji) ? YRITYSSANOJA / 2 : 0;
  if (tulos != 0) std::memset(k->Yritykset, 0, sizeof k->Yritykset);
  return tulos;
}
