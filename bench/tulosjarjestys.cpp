// Standings order while the race runs: a class of 5 000 competitors (finished,
// at a split on the course, every status) and a relay class of 1 000 teams of
// four legs, each list ordered from the same unsorted start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "results/tulokset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"

namespace {

constexpr std::uint32_t K10 = 36'000'000;
constexpr int OSUUKSIA = 4;

// Sets only the class's own record. Each caller then writes the highest class number it set up
// into sarjat[0].Cluniqid: 1 for the individual class, 5 for the relay with its four legs.
void Sarja_Kayttoon(int n, char koodi, std::uint32_t matka) {
  Sarja& s = sarjat[n];
  s.Cluniqid = static_cast<std::uint16_t>(n);
  s.Seqno = static_cast<std::int16_t>(n);
  s.Class[0] = koodi;
  s.Firststart = EI_AIKAA;
  s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
  s.BestSeqFields_First = 105;
  s.BestSeqFields_Second = 97;
  s.Distance = matka;
}

// Ends the process on failure, because the builders index the tables without checking. Mittaa
// frees them after the timed loop, so each benchmark run builds its race anew.
void Varaa(int kilpailijoita, int sarjoja) {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(kilpailijoita + 16, sarjoja) != 0) {
    std::fprintf(stderr, "no tables\n");
    std::exit(1);
  }
}

// One class of n: 60 % finished on a 100 ms grid, 25 % at one of three
// splits, the rest with a status or outside.
std::vector<std::int16_t> Tee_Yksilosarja(int n) {
  Varaa(n, 4);
  Sarja_Kayttoon(1, 'H', 15000);
  sarjat[0].Cluniqid = 1;
  for (int matka : {5000, 10000}) Lisaa_Valiaikapiste(1, matka, 1);
  static const std::uint32_t tilat[] = {TILA_EI_LOPPUTULOSTA | TILA_DNS, TILA_EI_LOPPUTULOSTA | TILA_DSQ,
                                        TILA_EI_LOPPUTULOSTA | TILA_DNF, TILA_EI_LOPPUTULOSTA | TILA_NPS,
                                        TILA_ULKOPUOLINEN};
  std::mt19937 arpa(12345);
  std::vector<std::int16_t> lista;
  for (int i = 0; i < n; ++i) {
    const int k = Lisaa_Kilpailija(1, i + 1, "Kilpailija", 0);
    if (k < 0) std::exit(1);
    Kilpailija& r = *kilpailijat[k];
    // Start times repeat after 600 entries 15 s apart: i = 600 starts together with i = 0.
    r.Starttime = K10 + static_cast<std::uint32_t>(i % 600) * 15000u;
    const unsigned arvo = arpa() % 100;
    if (arvo < 60) {
      r.Totaltime = 3600000 + static_cast<std::int32_t>(arpa() % 12000) * 100;
    } else if (arvo < 85) {
      // piste is 1 or 2, matching the two points added above. The record takes a clock time, not
      // an elapsed one: at point 2 it lies 2 400 000 to 2 699 999 ms after the start. Totaltime is
      // not set here.
      const int piste = 1 + static_cast<int>(arpa() % 2);
      Aseta_Aikatietue(k, piste * 5000, r.Starttime + 1200000u * static_cast<std::uint32_t>(piste) + arpa() % 300000,
                       AT_VALIAIKA);
    } else {
      // arvo is 85 to 99 here, so each of the five entries is picked by three values, about 3 % of
      // the class each. The total time set next means a status can stand beside a time, even for
      // TILA_DNS.
      r.Flags = tilat[arvo % 5];
      r.Totaltime = 3600000 + static_cast<std::int32_t>(arpa() % 12000) * 100;
    }
    lista.push_back(static_cast<std::int16_t>(k));
  }
  std::shuffle(lista.begin(), lista.end(), arpa);
  return lista;
}

// A relay class of n teams of four legs (5 km each) with a split at 2.5 km
// on every leg: a fifth finished, the others on legs 1-4, some at the split.
std::vector<std::int16_t> Tee_Viestisarja(int n) {
  // Each team takes five slots, its own entry and four runners, so 1 000 teams need 5 000.
  Varaa(n * (OSUUKSIA + 1), OSUUKSIA + 4);
  Sarja_Kayttoon(1, 'V', 5000 * OSUUKSIA);
  Sarja& v = sarjat[1];
  v.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
  v.LiputC |= SARJA_C_VIESTIN_SARJA;
  v.Legs = OSUUKSIA;
  for (int o = 1; o <= OSUUKSIA; ++o) {
    // Leg o lives in class 1 + o, since class 1 holds the teams: leg 1 is class 2 and leg 4 is
    // class 5.
    Sarja_Kayttoon(1 + o, static_cast<char>('0' + o), 5000);
    sarjat[1 + o].LiputB = SARJATYYPPI_OSUUS;
    sarjat[1 + o].Legnumber = static_cast<std::uint8_t>(o);
    Lisaa_Valiaikapiste(1 + o, 2500, 1);
  }
  sarjat[0].Cluniqid = 1 + OSUUKSIA;
  std::mt19937 arpa(54321);
  std::vector<std::int16_t> lista;
  for (int i = 0; i < n; ++i) {
    const int t = Lisaa_Kilpailija(1, i + 1, "Joukkue", 0);
    if (t < 0) std::exit(1);
    kilpailijat[t]->TeamID = static_cast<std::uint16_t>(i + 1);
    // Values 1 to 5. With 3, legs 1 and 2 get results, leg 3 starts at the sum of those and has a
    // split in about half the teams, and leg 4 gets no time but the same start as leg 3, because
    // lahto stops advancing.
    const int menossa = 1 + static_cast<int>(arpa() % (OSUUKSIA + 1));  // OSUUKSIA + 1: finished
    std::int32_t summa = 0;
    std::uint32_t lahto = K10;
    for (int o = 1; o <= OSUUKSIA; ++o) {
      const int j = Lisaa_Kilpailija(1 + o, i + 1, "Juoksija", 0);
      if (j < 0) std::exit(1);
      Kilpailija& r = *kilpailijat[j];
      r.TeamID = static_cast<std::uint16_t>(i + 1);
      r.Legno = static_cast<std::uint8_t>(o);
      r.Starttime = lahto;
      if (o < menossa) {
        r.Totaltime = 1000000 + static_cast<std::int32_t>(arpa() % 6000) * 100;
        summa += r.Totaltime;
        lahto += static_cast<std::uint32_t>(r.Totaltime);
      } else if (o == menossa && arpa() % 2 == 0) {
        Aseta_Aikatietue(j, 2500, lahto + 500000 + arpa() % 200000, AT_VALIAIKA);
      }
    }
    // summa covers the whole relay only when all four legs are done; for other teams it is a
    // partial sum and is dropped.
    if (menossa > OSUUKSIA) kilpailijat[t]->Totaltime = summa;
    lista.push_back(static_cast<std::int16_t>(t));
  }
  std::shuffle(lista.begin(), lista.end(), arpa);
  return lista;
}

void Mittaa(benchmark::State& state, const std::vector<std::int16_t>& alku) {
  const int n = static_cast<int>(alku.size());
  std::vector<std::int16_t> lista(alku.size());
  for (auto _ : state) {
    // Ordering works in place, so without this copy later rounds would get an already sorted list.
    // The copy is inside the timed part.
    std::copy(alku.begin(), alku.end(), lista.begin());
    if (Jarjesta_Tulosjarjestykseen(1, lista.data(), n, 0) != n) state.SkipWithError("not ordered");
    benchmark::DoNotOptimize(lista.data());
  }
  Vapauta_Kisataulut();
  // For the relay an item is a team, not a runner, as the list holds only team entries.
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Tulosjarjestys_Yksilot(benchmark::State& state) {
  // The race is built while the argument is evaluated, before the timed loop begins.
  Mittaa(state, Tee_Yksilosarja(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Tulosjarjestys_Yksilot)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_Tulosjarjestys_Viesti(benchmark::State& state) {
  Mittaa(state, Tee_Viestisarja(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Tulosjarjestys_Viesti)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
