#include "sports/hyrox.h"

#include <algorithm>
#include <cstring>

#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"

// The station scoring is not built yet: this is the least acceptance and the
// athlete card need, the start, and each station's run start, entry, exit and
// penalty.
int Muodosta_Hyrox_Vaiheet(int karsina, Hyrox_Vaihe* taulu) {
  if (taulu == nullptr) return 0;
  std::memset(taulu, 0, sizeof(Hyrox_Vaihe) * (HYROX_ASEMIA_ENINTAAN + 1));
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return 0;
  const Sarja& s = sarjat[k->ClassID];
  const int asemia = std::clamp(static_cast<int>(s.HyroxPhase), 0, HYROX_ASEMIA_ENINTAAN);
  taulu[0].Alku = k->Starttime;
  for (int a = 1; a <= asemia; ++a) {
    const auto avain = static_cast<std::int32_t>(a * static_cast<long long>(s.Distance));
    Hae_Aikatietue(k, avain, AT_ASEMALLE, &taulu[a].Sisaan);
    Hae_Aikatietue(k, avain, AT_ASEMALTA, &taulu[a].Ulos);
    Hae_Aikatietue(k, avain, AT_ASEMASAKKO, &taulu[a].Sakko);
    // The first run starts at the start, each later one at the exit before.
    taulu[a].Alku = a == 1 ? k->Starttime : taulu[a - 1].Ulos;
  }
  return asemia;
}
