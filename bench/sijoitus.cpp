// Ranking speed: one class of 1 000, 10 000 and 30 000 competitors with
// tied results and every status, ranked as after an accepted time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sijoitus.h"

namespace {

constexpr int SARJA = 1;

// The race tables with one class of n competitors; the unsorted list.
std::vector<std::int16_t> Tee_Sarja(int n) {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(n + 16, 4) != 0) {
    std::fprintf(stderr, "no tables\n");
    std::exit(1);
  }
  Sarja& s = sarjat[SARJA];
  s.Cluniqid = SARJA;
  s.Seqno = 1;
  s.Class[0] = 'H';
  s.Firststart = EI_AIKAA;
  s.BestSeqFields_First = 105;
  s.BestSeqFields_Second = 97;
  s.LiputA = 0;
  s.Distance = 10000;
  sarjat[0].Cluniqid = SARJA;
  static const std::uint32_t tilat[] = {
      TILA_EI_LOPPUTULOSTA | TILA_DNS, TILA_EI_LOPPUTULOSTA | TILA_DSQ, TILA_EI_LOPPUTULOSTA | TILA_DNF,
      TILA_EI_LOPPUTULOSTA | TILA_NPS, TILA_LAP, TILA_CSP, TILA_RAL, TILA_ULKOPUOLINEN, TILA_SIJOITUS_PAKOTETTU};
  std::mt19937 arpa(12345);
  std::vector<std::int16_t> lista;
  for (int i = 0; i < n; ++i) {
    const int k = Lisaa_Kilpailija(SARJA, i + 1, "Kilpailija", 0);
    if (k < 0) std::exit(1);
    Kilpailija& r = *kilpailijat[k];
    // Results on a 100 ms grid over 20 minutes: plenty of ties.
    r.Totaltime = 3600000 + static_cast<std::int32_t>(arpa() % 12000) * 100;
    r.Starttime = 36000000u + static_cast<std::uint32_t>(i) * 15000u;
    r.Finishtime = r.Starttime + static_cast<std::uint32_t>(r.Totaltime);
    const unsigned arvo = arpa() % 100;
    if (arvo < 10) {
      r.Totaltime = 0;  // still on the course
    } else if (arvo < 19) {
      r.Flags = tilat[arvo - 10];
      if (r.Flags & TILA_SIJOITUS_PAKOTETTU) r.Rank = static_cast<std::int16_t>(1 + arpa() % 50);
    }
    lista.push_back(static_cast<std::int16_t>(k));
  }
  return lista;
}

void BM_Jarjesta_Sarja(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::int16_t> alku = Tee_Sarja(n);
  std::vector<std::int16_t> lista(alku.size() + 1);
  for (auto _ : state) {
    std::copy(alku.begin(), alku.end(), lista.begin());
    lista[alku.size()] = -1;
    benchmark::DoNotOptimize(Jarjesta_Sarja(SARJA, lista.data(), n));
  }
  Vapauta_Kisataulut();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Jarjesta_Sarja)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// The whole call after an accepted time: walk the slots, rank, keep the status.
void BM_Laske_Sarjan_Sijat(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Tee_Sarja(n);
  std::vector<std::int16_t> lista(static_cast<std::size_t>(n) + 1);
  for (auto _ : state) {
    // A new finish each round, so the order is not left sorted.
    Kilpailija& r = *kilpailijat[static_cast<int>(state.iterations() % static_cast<std::uint64_t>(n))];
    if ((r.Flags & 0xFF) == 0) r.Totaltime = 3600000 + static_cast<std::int32_t>(state.iterations() % 12000) * 100;
    benchmark::DoNotOptimize(Laske_Sarjan_Sijat(SARJA, lista.data()));
  }
  Vapauta_Kisataulut();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Laske_Sarjan_Sijat)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
