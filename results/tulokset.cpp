#include "results/tulokset.h"

#include <algorithm>
#include <cstring>

#include "racedata/tulosilmoitukset.h"
#include "racedata/asetukset.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "results/joukkuetulokset.h"
#include "results/viestitulokset.h"
#include "splits/aikatietueet.h"
#include "splits/korkeushypyt.h"
#include "splits/valiaikasanomat.h"
#include "sports/hirvenhiihto.h"
#include "sports/sakkolaskenta.h"
#include "sports/yleisurheilupisteet.h"
#include "sports/yritykset.h"

namespace {

constexpr std::int32_t VUOROKAUSI = 86400000;

// A value that is not a number never equals the new one.
bool Eri(float a, float b) { return !(a == b); }

// The competitor waits for a result again; true when it had one.
bool Tyhjenna_Tulos(Kilpailija& k) {
  const bool oli = k.Totaltime != 0;
  k.Totaltime = 0;
  k.Rankpoints = 0;
  k.Timepoints = 0;
  if ((k.Flags & TILA_SIJOITUS_PAKOTETTU) == 0) k.Rank = 0;
  return oli;
}

// Result from the times; false when the competitor has no final result and
// nothing may change.
bool Laske_Aikatulos(int karsina, Kilpailija& k, const Sarja& s, bool& tulos_muuttui) {
  if (k.Flags & TILA_EI_LOPPUTULOSTA) return false;
  // 86 400 001 is "no time" in either field, never a moment of the next day.
  // A cleared finish takes a stored result with it: the class is re-ranked so
  // that the others move up.
  if (k.Finishtime == 0 || k.Finishtime == EI_AIKAA) {
    tulos_muuttui = Tyhjenna_Tulos(k);
    return false;
  }
  const auto maali = static_cast<std::int32_t>(k.Finishtime);
  const auto lahto = static_cast<std::int32_t>(k.Starttime);
  // Both times carry their days: a finish above one day lies on a later day
  // and is not earlier than a start of the first day.
  if (maali < lahto || k.Starttime == EI_AIKAA) {
    if (s.LiputC & SARJA_C_YLI_VUOROKAUDEN) k.RaceDays = 0;
    tulos_muuttui = Tyhjenna_Tulos(k);
    return false;
  }
  if (maali > VUOROKAUSI) {
    if ((s.LiputC & SARJA_C_YLI_VUOROKAUDEN) == 0) return false;
    k.RaceDays = static_cast<std::uint16_t>((maali - 1) / VUOROKAUSI);
  } else if (s.LiputC & SARJA_C_YLI_VUOROKAUDEN) {
    k.RaceDays = 0;
  }
  long long tulos = static_cast<long long>(maali) - ((s.LiputA & SARJA_A_BRUTTOAIKA) ? s.Firststart : lahto);
  tulos += k.Penalty;
  if (s.Sporttype_Family == LAJI_AIKA_JA_SAKOT) {
    std::uint32_t ohi = 0;
    tulos += Laske_Sakkoaika(karsina, &ohi);
    k.Penalties_got = static_cast<std::uint8_t>(std::min<std::uint32_t>(ohi, 255));
  } else if (s.Sporttype_Family == LAJI_HYROX) {
    const std::uint32_t sakot = Laske_Hyrox_Sakkoajat(karsina);
    tulos += sakot;
    std::memcpy(k.Lajiosa, &sakot, sizeof sakot);  // the Hyrox penalty total at +240
  }
  const char tarkkuus = s.Precision != 0 ? static_cast<char>(s.Precision) : Tarkkuus;
  const std::int32_t uusi = Katkaise_Tarkkuuteen(Rajaa_Aikaan(tulos), tarkkuus);
  k.Timepoints = 0;
  if (uusi != k.Totaltime) {
    k.Totaltime = uusi;
    tulos_muuttui = true;
  }
  return true;
}

// Seconds per 500 m of a speed-skating result.
float Luistelupisteet(std::int32_t tulos, std::uint32_t matka) {
  if (matka != 500 && matka / 500 != 0) tulos = static_cast<std::int32_t>(tulos / static_cast<std::int32_t>(matka / 500));
  return static_cast<float>(tulos / 1000.0);
}

}  // namespace

int Laske_Yksilon_Tulos(int karsina, int sarja) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  const float aiemmat_aikapisteet = k->Timepoints;
  bool tulos_muuttui = false;
  if (s.LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS) {
    if (!Laske_Aikatulos(karsina, *k, s, tulos_muuttui)) return tulos_muuttui ? 1 : 0;
  } else if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_YLEISURHEILU) {
    const std::int32_t paras = Paras_Suoritus(karsina);
    if (paras != k->Totaltime) {
      k->Totaltime = paras;
      tulos_muuttui = true;
    }
  }

  bool pisteet_muuttuivat = false;
  switch (s.Sporttype_Family) {
    case LAJI_PIKALUISTELU:
      if ((s.LiputA & SARJA_A_SUMMATAAN) && s.Distance >= 2) {
        const float pisteet = Luistelupisteet(k->Totaltime, s.Distance);
        if (Eri(pisteet, k->Timepoints)) k->Timepoints = pisteet;
      }
      break;
    case LAJI_HIRVENHIIHTO: {
      const float pisteet = Laske_Hirvenhiihtajan_Pisteet(karsina);
      if (Eri(pisteet, k->Points)) {
        k->Points = pisteet;
        pisteet_muuttuivat = true;
      }
      break;
    }
    case LAJI_YLEISURHEILU:
      if (s.LiputC & SARJA_C_PISTEIDEN_LASKENTA) {
        const std::int32_t pisteet = Sarjan_Pistekaava(s) == 8 ? Laske_SUL_Pisteet(sarja, k->Totaltime)
                                                                : Laske_IAAF_Pisteet(karsina, sarja, k->Totaltime);
        // Points are kept at their best: a worse recomputation leaves them.
        if (static_cast<float>(pisteet) > k->Timepoints) k->Timepoints = static_cast<float>(pisteet);
      }
      break;
    default:
      break;
  }
  // A recomputation that lands on the stored points changes nothing.
  if (Eri(k->Timepoints, aiemmat_aikapisteet)) pisteet_muuttuivat = true;
  // A new result or points leave the position to the next ranking.
  if ((tulos_muuttui || pisteet_muuttuivat) && (s.LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS) &&
      (k->Flags & TILA_SIJOITUS_PAKOTETTU) == 0) {
    k->Rank = 0;
  }
  return (tulos_muuttui ? 1 : 0) + (pisteet_muuttuivat ? 1 : 0);
}

int Laske_Kilpailijan_Tulos(int karsina, int sarja) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  const Sarja& s = sarjat[sarja];
  switch (Sarjan_Tyyppi(s)) {
    case SARJATYYPPI_NORMAALI:
    case SARJATYYPPI_OSUUS:
      return Laske_Yksilon_Tulos(karsina, sarja);
    case SARJATYYPPI_VIESTIJOUKKUE:
      // Pair-sprint totals come from the overall results of the heats.
      if (s.Sporttype_Discipline == ALALAJI_PARISPRINTTI && Sarjan_Eran_Taso(s) == ERATASO_KOKONAISTULOS) return 0;
      return static_cast<std::int16_t>(Laske_Viestin_Tulos(static_cast<std::uint16_t>(karsina)));
    case SARJATYYPPI_JOUKKUE: {
      const std::size_t paikkoja = static_cast<std::size_t>(Kilpailijoita_Varattu()) + 2;
      auto* tyolista = static_cast<std::int16_t*>(Varaa_Muisti(nullptr, paikkoja * sizeof(std::int16_t)));
      if (tyolista == nullptr) return -1;
      const int tulos = Laske_Joukkueen_Tulos(karsina, tyolista);
      Vapauta_Muisti(nullptr, tyolista);
      return tulos;
    }
    case SARJATYYPPI_KOKONAISTULOS:
      k->Parts = static_cast<std::uint16_t>(Laske_Urheilijan_Kokonaistulos(karsina, s.Cluniqid));
      return 1;
    default:
      return 0;
  }
}

int Laske_Sarjan_Tulokset(int sarja) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || kilpailijat == nullptr) return 0;
  const bool virtuaalinen = Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI;
  const int yla = std::min<int>(Kilpailijoita_Varattu(), Maximi);
  int maara = 0;
  for (int i = 0; i < yla; ++i) {
    Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->ClassID < 1) continue;
    if (k->ClassID != sarja && !(virtuaalinen && Kuuluu_Virtuaalisarjaan(sarja, i))) continue;
    if (k->Flags & TILA_EI_LOPPUTULOSTA) {
      // A virtual class's members keep the positions of their own classes.
      if (!virtuaalinen) k->Rank = 0;
      continue;
    }
    ++maara;
    Laske_Kilpailijan_Tulos(i, sarja);
  }
  return maara;
}

std::int32_t Paivita_Tulos_Ja_Sijat(int karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1) return 0;
  const int sarja = k->ClassID;
  if (Laske_Kilpailijan_Tulos(karsina, sarja) > 0) Paivita_Sarjan_Sijat(sarja, karsina);
  if (k->Totaltime > 0) Lisaa_Kiertolistaan(karsina, 4000, 'F');
  return k->Totaltime;
}

std::int32_t Juokseva_Aika(int karsina, int sarja, std::int32_t aika) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  long long r = static_cast<long long>(aika) - static_cast<std::int32_t>(k->Starttime);
  if (Bonusvajat) r += k->Penalty;
  if (sarja >= 1 && Sarja_Kelpaa(sarja)) {
    const Sarja& s = sarjat[sarja];
    if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && s.PenaltyBaseValue >= 1) {
      r += static_cast<long long>(k->Penalties_got) * s.PenaltyBaseValue * 1000;
    }
  }
  return r < 0 ? 0 : Rajaa_Aikaan(r);
}

int Nollaa_Tulos(int karsina) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return karsina;
  k->Flags &= ~(TILA_EI_LOPPUTULOSTA | TILA_LAP | TILA_CSP | TILA_DNF | TILA_DSQ | TILA_DNS | TILA_NPS |
                TILA_RASTITARKISTUS | TILA_TODELLINEN_LAHTOAIKA | TILA_YRITYKSET_TAYNNA);
  k->Totaltime = 0;
  k->Finishtime = 0;
  k->Rounds = 0;
  k->Timepoints = 0;
  k->Rankpoints = 0;
  k->Rank = 0;
  k->Pair = 0;
  if (k->Aikatietueet != nullptr) {
    Poista_Aikatietueet(karsina, 0, 0);
    if (tietueiden_jako) Laheta_Ajan_Poisto(karsina, 0, 0);
  }
  const int tyyppi = k->ClassID >= 1 && Sarja_Kelpaa(k->ClassID) ? sarjat[k->ClassID].Lajin_Tietuetyyppi : 0;
  switch (tyyppi) {
    case TIETUETYYPPI_HIIHTO:
      k->Racepoints = 0;
      break;
    case TIETUETYYPPI_AIKA_JA_SAKOT:
      k->Penalties_got = 0;
      k->Penalties_done = 0;
      break;
    case TIETUETYYPPI_HIRVENHIIHTO:
      // The control numbers belong to the entry, not to the result.
      k->FirEstimate1 = k->SecEstimate1 = k->FirEstimate2 = k->SecEstimate2 = 0;
      k->FirEstPoints = k->SecEstPoints = 0;
      k->FirShooting = k->SecShooting = 0;
      break;
    case TIETUETYYPPI_YLEISURHEILU:
      Tyhjenna_Yritykset(karsina);
      break;
    default:
      break;
  }
  return karsina;
}
