#include "transponders/leimaushistoria.h"

#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"
#include "splits/kierrosrivit.h"

namespace {

// The control's punch time and the one before it (the 'R' record of the
// highest lower key, else the start); false without a punch of the control.
bool Rastin_Ajat(const Kilpailija& k, int rasti, std::int64_t& aika, std::int64_t& edellinen) {
  bool loytyi = false;
  edellinen = k.Starttime;
  // The list runs from the highest key down.
  for (const Aikatietue* t = k.Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi != AT_RASTI) continue;
    if (t->Avain == rasti) {
      aika = t->Arvo;
      loytyi = true;
    } else if (t->Avain < rasti) {
      if (loytyi) edellinen = t->Arvo;
      break;
    }
  }
  return loytyi;
}

}  // namespace

int Rastiajan_Sija(int sarja, std::int32_t kulunut, int rasti) {
  int sija = 1;
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return sija;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != sarja) continue;
    std::int64_t aika = 0, edellinen = 0;
    if (!Rastin_Ajat(*k, rasti, aika, edellinen) || aika < 1) continue;
    if (aika - static_cast<std::int64_t>(k->Starttime) < kulunut) ++sija;
  }
  return sija;
}

int Rastivalin_Sija(int sarja, std::int32_t vali, int rasti) {
  int sija = 1;
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return sija;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != sarja) continue;
    std::int64_t aika = 0, edellinen = 0;
    if (!Rastin_Ajat(*k, rasti, aika, edellinen)) continue;
    const std::int64_t hanen = aika - edellinen;
    if (hanen >= 1 && hanen < vali) ++sija;
  }
  return sija;
}

void Rekisteroi_Leimaushistorian_Sijat() {
  static constexpr Rastisijat sijat{Rastiajan_Sija, Rastivalin_Sija};
  Rekisteroi_Rastisijat(&sijat);
}
