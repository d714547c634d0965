/*
 * Turns the places of a complete class into points. Laske_Sijapisteet gathers the competitors with
 * a final result, ranks them unless the caller gave a list, applies the club limit and then walks
 * the places upwards, asking Sijan_Pisteet for the worth of each. The places are read from Rank,
 * so ranking and club limit must be done before the walk. Taking-part points come last and stay
 * out of the returned total.
 */
#include "racedata/sijapisteet.h"

#include <algorithm>
#include <new>
#include <vector>

#include "racedata/asetukset_muut.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/seurarajaus.h"
#include "racedata/sijoitus.h"
#include "racedata/tulostila.h"

namespace {

// The highest place that scores; 0 when the scale gives no placing points.
int Korkein_Pistesija(int kaava, int listattu) {
  switch (kaava) {
    case KAAVA_OMA: return 52;
    case KAAVA_MC_50: return 50;
    case KAAVA_MC_30: return 30;
    case KAAVA_SIJALUKU:
    case KAAVA_SEURALUOKITTELU:
    case KAAVA_HOPEASOMPA:
    case KAAVA_IAAF:
    case KAAVA_SUL: return listattu;
    default: return 0;
  }
}

int Oman_Kaavan_Pisteet(int sija) {
  return sija >= 1 && sija <= 52 ? pisteasetukset.Jako[sija - 1] : 0;
}

// Place limit of the club classification: a place number, or a percentage of the ranked count.
int Luokittelun_Raja(int arvo, int listattu) {
  if (!pisteasetukset.Prosentit) return arvo;
  // Rounds halves up: 25 percent of 10 ranked is 250 + 50 over 100, so place 3 is still inside.
  // The wide product cannot overflow.
  return static_cast<int>((static_cast<long long>(arvo) * listattu + 50) / 100);
}

double Sijan_Pisteet(int kaava, int sija, int listattu) {
  switch (kaava) {
    case KAAVA_OMA: return Oman_Kaavan_Pisteet(sija);
    case KAAVA_SIJALUKU: return sija;
    case KAAVA_MC_50: return Sijapisteet_100_50(sija);
    case KAAVA_MC_30: return Sijapisteet_100_30(sija);
    case KAAVA_HOPEASOMPA: return std::max(Sijapisteet_60_30(sija), 0);
    case KAAVA_SEURALUOKITTELU: {
      const Pisteasetukset& a = pisteasetukset;
      // The first band that holds wins, so the limits are read as rising: 10, 50 and 100 percent
      // of 20 ranked end at places 2, 10 and 20.
      if (sija <= Luokittelun_Raja(a.SL_prosentti_paras, listattu)) return a.SL_pisteet_paras;
      if (sija <= Luokittelun_Raja(a.SL_prosentti_keski, listattu)) return a.SL_pisteet_keski;
      if (sija <= Luokittelun_Raja(a.SL_prosentti_loput, listattu)) return a.SL_pisteet_loput;
      return 0;
    }
    default: return 0;
  }
}

}  // namespace

float Laske_Sijapisteet(int sarja, const std::int16_t* annettu) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || kilpailijat == nullptr) return 0;
  const Sarja& s = sarjat[sarja];
  // An incomplete class returns before any points are cleared, so earlier Rankpoints stay.
  if (!(s.LiputA & SARJA_A_VALMIS)) return 0;
  const int yla = std::min<int>(Kilpailijoita_Varattu(), Maximi);
  std::vector<std::int16_t> lista;
  try {
    // A given list may repeat slots; kay stops adding at yla + 1 entries, which leaves the last
    // element for the end mark.
    lista.resize(static_cast<std::size_t>(yla) + 2);
  } catch (const std::bad_alloc&) {
    return 0;
  }

  const int kaava = Sarjan_Pistekaava(s) != 0 ? Sarjan_Pistekaava(s) : pisteasetukset.Pistejako;
  const bool viesti = Sarja_On_Viestin_Sarja(s);
  const bool lisenssi_vaaditaan =
      kaava == KAAVA_SEURALUOKITTELU && s.Sporttype_Discipline != ALALAJI_PARISPRINTTI && !viesti;
  int listattu = 0;
  const auto kay = [&](int karsina) {
    Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || listattu > yla) return;
    // Cleared before the tests below, so a competitor they turn away keeps no points from an
    // earlier run.
    k->Rankpoints = 0;
    if (lisenssi_vaaditaan && k->Lisence[0] == 0) return;
    if ((k->Flags & TILA_ULKOPUOLINEN) || !On_Lopputulos(karsina)) {
      // Silver-cup scoring gives a point for taking part, but not to those who did not.
      if (kaava == KAAVA_HOPEASOMPA && !(k->Flags & (TILA_ULKOPUOLINEN | TILA_DNS | TILA_DSQ | TILA_NPS)))
        k->Rankpoints = 1;
      return;
    }
    lista[static_cast<std::size_t>(listattu++)] = static_cast<std::int16_t>(karsina);
  };
  if (annettu == nullptr) {
    for (int i = 0; i < yla; ++i) {
      if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID == sarja) kay(i);
    }
  } else {
    for (int i = 0; annettu[i] >= 0; ++i) kay(annettu[i]);
  }
  lista[static_cast<std::size_t>(listattu)] = -1;
  // Also writes the Rank values scored below; with a given list they are used as they stand.
  if (annettu == nullptr && listattu > 0) Jarjesta_Sarja(sarja, lista.data(), listattu);

  const int korkein = Korkein_Pistesija(kaava, listattu);
  const int kpl = pisteasetukset.kpl;
  // With kpl below 1 the relay case still calls, gets -1 and keeps the whole list. Those dropped
  // stay at 0 points, since the loops below see only the kept entries.
  if ((viesti && (kaava == KAAVA_MC_50 || kaava == KAAVA_MC_30)) || (kpl >= 1 && kpl <= korkein)) {
    const int pidetty = Rajaa_Saman_Seuran_Maara(lista.data(), RAJAUS_SEUROITTAIN);
    if (pidetty >= 0) listattu = pidetty;
  }

  const bool kaksinkertainen = viesti && (kaava == KAAVA_MC_50 || kaava == KAAVA_MC_30);
  const bool jaettava = pisteasetukset.jaetaan && (kaava == KAAVA_OMA || kaava == KAAVA_SIJALUKU ||
                                                   kaava == KAAVA_MC_50 || kaava == KAAVA_MC_30);
  // Without renumbering, the club limit leaves places above the kept count:
  // those places are scored as they stand.
  int suurin_sija = listattu;
  for (int i = 0; i < listattu; ++i)
    suurin_sija = std::max<int>(suurin_sija, kilpailijat[lista[static_cast<std::size_t>(i)]]->Rank);
  double yhteensa = 0;
  for (int p = 1; p <= std::min(suurin_sija, korkein); ++p) {
    int samalla = 0;
    for (int i = 0; i < listattu; ++i) samalla += kilpailijat[lista[static_cast<std::size_t>(i)]]->Rank == p;
    // Skipped before the scale is read: after places 1, 1, 3 the empty place 2 must not end the
    // walk.
    if (samalla == 0) continue;
    double pisteet = Sijan_Pisteet(kaava, p, listattu);
    if (kaksinkertainen) pisteet *= 2;
    if (jaettava && samalla > 1) {
      // Tied competitors share the places they cover: two at place 3 under KAAVA_SIJALUKU get (3 +
      // 4) / 2 = 3.5 each.
      for (int j = p + 1; j < p + samalla; ++j) {
        if (kaava == KAAVA_OMA && j > 51) break;
        pisteet += Sijan_Pisteet(kaava, j, listattu);
      }
      pisteet /= samalla;
    }
    // The scale has run out: no later place scores either.
    if (pisteet < 0.001) break;
    for (int i = 0; i < listattu; ++i) {
      Kilpailija* k = kilpailijat[lista[static_cast<std::size_t>(i)]];
      if (k->Rank == p) {
        k->Rankpoints = static_cast<float>(k->Rankpoints + pisteet);
        yhteensa += pisteet;
      }
    }
  }

  // Replaces anything under one point, a shared third as well as 0, for the kept entries only.
  if (pisteasetukset.Osanotto > 0) {
    for (int i = 0; i < listattu; ++i) {
      Kilpailija* k = kilpailijat[lista[static_cast<std::size_t>(i)]];
      if (k->Rankpoints < 1.0f) k->Rankpoints = static_cast<float>(pisteasetukset.Osanotto);
    }
  }
  return static_cast<float>(yhteensa);
}
