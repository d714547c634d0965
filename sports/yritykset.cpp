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

int Kirjaa_Korkeusyritys(int karsina, int korkeus, int yritys, int merkki) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return -1;
  // Only a bar event keeps heights in the attempt words.
  const Sarja& s = sarjat[k->ClassID];
  if (s.Lajin_Tietuetyyppi != TIETUETYYPPI_YLEISURHEILU || !Rimalaji(s.Sporttype_Discipline)) return -1;
  if (korkeus < 1 || korkeus > 0x3FF || yritys < 1 || yritys > 3 || merkki < 0 || merkki > 3) return -1;
  int i = 0;
  while (i < YRITYSSANOJA && Yrityssana(*k, i) != 0 && (Yrityssana(*k, i) & 0x3FF) != korkeus) ++i;
  std::uint16_t sana = 0;
  if (i == YRITYSSANOJA || Yrityssana(*k, i) == 0) {
    // Newest first: the oldest height drops out of a full record.
    std::memmove(k->Yritykset + 2, k->Yritykset, sizeof k->Yritykset - 2);
    i = 0;
  } else {
    sana = Yrityssana(*k, i);
  }
  const int siirto = 8 + 2 * yritys;
  sana = static_cast<std::uint16_t>((sana & ~(3u << siirto) & ~0x3FFu) | static_cast<unsigned>(korkeus) |
                                    static_cast<unsigned>(merkki) << siirto);
  std::memcpy(k->Yritykset + 2 * i, &sana, sizeof sana);
  return Paras_Ylitetty_Korkeus(karsina);
}
