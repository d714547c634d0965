#include "results/sarjan_parhaat.h"

#include <algorithm>
#include <cstdint>

#include "racedata/asetukset.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostila.h"
#include "results/tulokset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"

namespace {

constexpr long long VUOROKAUSI = 86400000;
constexpr int EI_KETAAN = 65535;

// Calls kasittele(slot, record) for every record in use below the high-water mark.
template <typename F>
void Kay_Kaytossa_Olevat(F kasittele) {
  if (kilpailijat == nullptr) return;
  const int yla = std::min<int>(Kilpailijoita_Varattu(), Maximi);
  for (int i = 0; i < yla; ++i) {
    Kilpailija* k = kilpailijat[i];
    if (k != nullptr && k->ClassID > 0) kasittele(i, *k);
  }
}

// The members of the class that have not been taken out of the results; a
// combined class (kind 15) has its member set instead of its own records.
template <typename F>
void Kay_Jasenet(int sarja, F kasittele) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return;
  const bool virtuaalinen = Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI;
  Kay_Kaytossa_Olevat([&](int i, Kilpailija& k) {
    if (virtuaalinen ? !Kuuluu_Virtuaalisarjaan(sarja, i) : k.ClassID != sarja) return;
    if (k.Flags & TILA_EI_LOPPUTULOSTA) return;
    kasittele(i, k);
  });
}

// Time of day minus the start; a passing after midnight counts on from the start day.
long long Kulunut(long long kello, std::uint32_t lahto) {
  const long long kulunut = kello - static_cast<long long>(lahto);
  return kulunut < 0 ? kulunut + VUOROKAUSI : kulunut;
}

// The time on the course of a member without a result, by [Oletus] ennuste.
std::int32_t Aika_Radalla(int karsina, int sarja, std::int32_t kello) {
  if (ennuste == 0) return Juokseva_Aika(karsina, sarja, kello);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const long long hyvitys = k != nullptr ? k->Penalty : 0;
  return Rajaa_Aikaan(hyvitys + Arvioi_Loppuaika(static_cast<std::int16_t>(karsina), static_cast<std::int16_t>(sarja)));
}

// The time on the course as the finish-follow display shows it: a forecast
// of 0 is none, and then the clock tells the truth where 0 would not.
std::int32_t Seurannan_Aika_Radalla(int karsina, int sarja, std::int32_t kello, bool ennusteella) {
  if (ennusteella) {
    const std::int32_t arvio =
        Arvioi_Loppuaika(static_cast<std::int16_t>(karsina), static_cast<std::int16_t>(sarja));
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (arvio >= 1 && k != nullptr) return Rajaa_Aikaan(static_cast<long long>(k->Penalty) + arvio);
  }
  return Juokseva_Aika(karsina, sarja, kello);
}

// The follow display lists on the course only those who are out there: a
// start that is set and not after the clock. Read only, never marked.
bool Seurannan_Radalla(const Kilpailija& k, std::int32_t kello) {
  return k.Starttime >= 1 && k.Starttime != static_cast<std::uint32_t>(EI_AIKAA) &&
         static_cast<long long>(k.Starttime) <= kello;
}

// A member's place in time order: its result and position, or its time on
// the course (never negative) and position 0.
template <typename Radalla>
void Aikajarjestyksen_Arvo(const Kilpailija& k, Radalla aika_radalla, std::int32_t* arvo, std::int32_t* paikka) {
  if (k.Totaltime >= 1) {
    *arvo = k.Totaltime;
    *paikka = std::max<std::int32_t>(k.Rank, 0);
  } else {
    *arvo = std::max<std::int32_t>(aika_radalla(), 0);
    *paikka = 0;
  }
}

// The smallest time on the course among members without a result; ties keep
// the first in slot order.
template <typename Mukana, typename Radalla>
std::int32_t Lyhin_Radalla(std::uint16_t sarja, std::uint16_t* kuka, Mukana mukana, Radalla aika_radalla) {
  std::int32_t lyhin = EI_TULOSTA;
  int lyhimman_karsina = -1;
  bool loytyi = false;
  Kay_Jasenet(sarja, [&](int i, const Kilpailija& k) {
    if (k.Totaltime >= 1 || !mukana(k)) return;
    const std::int32_t aika = aika_radalla(i);
    if (!loytyi || aika < lyhin) {
      lyhin = aika;
      lyhimman_karsina = i;
      loytyi = true;
    }
  });
  if (kuka != nullptr) *kuka = static_cast<std::uint16_t>(lyhimman_karsina);
  return lyhin;
}

// Starters of the class (any class when 0 or less) with a start on the race day;
// status bit 0 does not matter here.
template <typename F>
void Kay_Lahtijat(std::int16_t sarja, F kasittele) {
  Kay_Kaytossa_Olevat([&](int i, Kilpailija& k) {
    if (sarja > 0 && k.ClassID != sarja) return;
    if (k.Starttime >= static_cast<std::uint32_t>(EI_AIKAA)) return;
    kasittele(i, k);
  });
}

}  // namespace

std::int32_t Sarjan_Paras_Aika(std::int16_t sarja, std::int16_t* kuka) {
  std::int32_t paras = EI_TULOSTA;
  int paras_karsina = -1;
  Kay_Jasenet(sarja, [&](int i, const Kilpailija& k) {
    if (k.Totaltime >= 1 && k.Totaltime < paras) {
      paras = k.Totaltime;
      paras_karsina = i;
    }
  });
  if (kuka != nullptr) *kuka = static_cast<std::int16_t>(paras_karsina);
  return paras;
}

std::int32_t Radalla_Lyhin_Juoksuaika(std::uint16_t sarja, std::uint16_t* kuka, std::int32_t kello) {
  return Lyhin_Radalla(sarja, kuka, [](const Kilpailija&) { return true; },
                       [&](int i) { return Aika_Radalla(i, sarja, kello); });
}

std::int32_t Seurannan_Lyhin_Juoksuaika(std::uint16_t sarja, std::uint16_t* kuka, std::int32_t kello,
                                        bool ennusteella) {
  return Lyhin_Radalla(sarja, kuka, [&](const Kilpailija& k) { return Seurannan_Radalla(k, kello); },
                       [&](int i) { return Seurannan_Aika_Radalla(i, sarja, kello, ennusteella); });
}

int Seuraava_Aikajarjestyksessa(std::int32_t alaraja, std::uint16_t sarja, std::int32_t ohitettavia,
                                std::int32_t kello, std::uint32_t* aika, std::uint32_t* sija) {
  int seuraava = EI_KETAAN;
  std::int32_t seuraavan_arvo = 0;
  std::int32_t seuraavan_sija = 0;
  std::int32_t ohitettu = 0;
  Kay_Jasenet(sarja, [&](int i, const Kilpailija& k) {
    std::int32_t arvo = 0;
    std::int32_t paikka = 0;
    Aikajarjestyksen_Arvo(k, [&] { return Aika_Radalla(i, sarja, kello); }, &arvo, &paikka);
    if (arvo < alaraja) return;
    // The first ones at the bound were shown by the earlier calls.
    if (arvo == alaraja && ohitettu < ohitettavia) {
      ++ohitettu;
      return;
    }
    if (seuraava == EI_KETAAN || arvo < seuraavan_arvo) {
      seuraava = i;
      seuraavan_arvo = arvo;
      seuraavan_sija = paikka;
    }
  });
  if (aika != nullptr) *aika = static_cast<std::uint32_t>(seuraavan_arvo);
  if (sija != nullptr) *sija = static_cast<std::uint32_t>(seuraavan_sija);
  return seuraava;
}

void Sarja_Aikajarjestyksessa(std::int32_t alaraja, std::uint16_t sarja, std::int32_t kello, bool ennusteella,
                              std::vector<Aikajarjestyksen_Kilpailija>& jarjestys) {
  jarjestys.clear();
  Kay_Jasenet(sarja, [&](int i, const Kilpailija& k) {
    if (k.Totaltime < 1 && !Seurannan_Radalla(k, kello)) return;
    std::int32_t arvo = 0;
    std::int32_t paikka = 0;
    Aikajarjestyksen_Arvo(k, [&] { return Seurannan_Aika_Radalla(i, sarja, kello, ennusteella); }, &arvo, &paikka);
    if (arvo >= alaraja)
      jarjestys.push_back({i, static_cast<std::uint32_t>(arvo), static_cast<std::uint32_t>(paikka)});
  });
  // Members come in slot order: a stable sort keeps it on equal times.
  std::stable_sort(jarjestys.begin(), jarjestys.end(),
                   [](const Aikajarjestyksen_Kilpailija& a, const Aikajarjestyksen_Kilpailija& b) {
                     return a.aika < b.aika;
                   });
}

int Ensimmainen_Lahtija(std::int16_t sarja) {
  int ensimmainen = EI_KETAAN;
  std::uint32_t aikaisin = 0;
  Kay_Lahtijat(sarja, [&](int i, const Kilpailija& k) {
    if (ensimmainen == EI_KETAAN || k.Starttime < aikaisin) {
      ensimmainen = i;
      aikaisin = k.Starttime;
    }
  });
  return ensimmainen;
}

std::int32_t Sarjan_Myohaisin_Lahtoaika(std::int16_t sarja) {
  std::uint32_t myohaisin = 0;
  Kay_Lahtijat(sarja, [&](int, const Kilpailija& k) { myohaisin = std::max(myohaisin, k.Starttime); });
  return static_cast<std::int32_t>(myohaisin);
}

std::int32_t Arvioi_Loppuaika(std::int16_t karsina, std::int16_t sarja) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  const bool viimeisin_vali = ennuste != 0 && ennuste != 1;
  long long kulunut = 0;    // E: from the start to the latest passing
  long long jaljella = 0;   // metres still to go
  long long matka = 0;      // the measured stretch: metres over milliseconds
  long long aika = 0;
  if (On_Kierroskisa(sarja)) {
    int kierros = 0;
    const std::uint32_t ohitus = Viimeisin_Kierros(karsina, &kierros);
    if (kierros == 0) return 0;
    kulunut = Kulunut(ohitus, k->Starttime);
    const long long tehty = Kierroksen_Matka(sarja, kierros);
    jaljella = static_cast<long long>(s.Distance) - tehty;
    matka = tehty;
    aika = kulunut;
    if (viimeisin_vali && kierros >= 2) {
      for (int j = kierros - 1; j >= 1; --j) {
        const std::int32_t aiempi = Kierroksen_Ohitusaika(karsina, j);
        if (aiempi <= 0) continue;
        matka = tehty - static_cast<long long>(Kierroksen_Matka(sarja, j));
        aika = kulunut - Kulunut(aiempi, k->Starttime);
        break;
      }
    }
  } else {
    int d = 0;
    const std::int32_t ohitus = Viimeisin_Valiaika(karsina, &d);
    if (ohitus < 1) return 0;
    kulunut = Kulunut(ohitus, k->Starttime);
    jaljella = static_cast<long long>(s.Distance) - d;
    matka = d;
    aika = kulunut;
    if (viimeisin_vali) {
      const int indeksi = Valiaikapisteen_Indeksi(sarja, d);
      if (indeksi >= 1 && indeksi < VALIAIKAPISTERIVEJA && s.IntermedTable != nullptr) {
        const std::int32_t p = s.IntermedTable[indeksi - 1].Matka;
        std::uint32_t edellinen = 0;
        Hae_Aikatietue(k, p, AT_VALIAIKA, &edellinen);
        if (edellinen > 0) {
          matka = static_cast<long long>(d) - p;
          aika = kulunut - Kulunut(edellinen, k->Starttime);
        }
      }
    }
  }
  long long loppuun = 0;
  if (aika >= 1) {
    k->Nopeus = static_cast<float>(static_cast<double>(matka) / static_cast<double>(aika));
    // A speed of 0 or less gives no finish (no division by it either).
    if (matka <= 0) return 0;
    // Exactly by the measured stretch: the stored f32 would lose the last millisecond.
    // A lap number or time read from a file can make the product overflow.
    long long tulo = 0;
    if (__builtin_mul_overflow(jaljella, aika, &tulo)) {
      loppuun = static_cast<long long>(std::clamp(static_cast<double>(jaljella) * static_cast<double>(aika) /
                                                      static_cast<double>(matka), -4.0e12, 4.0e12));
    } else {
      loppuun = std::clamp(tulo / matka, -4000000000000LL, 4000000000000LL);
    }
  } else {
    // Nothing measured now: the stored speed, when there has ever been one.
    if (!(k->Nopeus > 0.0f)) return 0;
    const double osamaara = static_cast<double>(jaljella) / static_cast<double>(k->Nopeus);
    loppuun = static_cast<long long>(std::clamp(osamaara, -4.0e12, 4.0e12));
  }
  return Rajaa_Aikaan(kulunut + loppuun);
}
