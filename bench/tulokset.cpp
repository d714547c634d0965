// Speed of one accepted finish: the competitor's result recomputed and its
// class ranked again, in races of 1 200 and 30 000 competitors in 10 classes
// (in the larger race one class holds 10 000 of them).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sijoitus.h"
#include "results/tulokset.h"

namespace {

constexpr int SARJOJA = 10;

// The race: class 1 gets `ensimmainen` competitors, the other nine share the
// rest; entries come in mixed class order as they do from entry lists. The
// slots of class 1 that have finished.
std::vector<int> Tee_Kisa(int kaikki, int ensimmainen) {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(kaikki + 16, SARJOJA + 2) != 0) {
    std::fprintf(stderr, "no tables\n");
    std::exit(1);
  }
  for (int i = 1; i <= SARJOJA; ++i) {
    Sarja& s = sarjat[i];
    s.Cluniqid = static_cast<std::uint16_t>(i);
    s.Seqno = static_cast<std::int16_t>(i);
    s.Class[0] = static_cast<char>('A' + i);
    s.Firststart = 36000000;
    s.BestSeqFields_First = 105;
    s.BestSeqFields_Second = 97;
    s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.Precision = '>';
    s.Distance = 10000;
  }
  sarjat[0].Cluniqid = SARJOJA;
  std::vector<int> luokat;
  for (int i = 0; i < kaikki; ++i) luokat.push_back(i < ensimmainen ? 1 : 2 + (i - ensimmainen) % (SARJOJA - 1));
  std::mt19937 arpa(4242);
  std::shuffle(luokat.begin(), luokat.end(), arpa);
  std::vector<int> omat;
  int numero = 1;
  for (int sarja : luokat) {
    const int k = Lisaa_Kilpailija(sarja, numero++, "Kilpailija", 0);
    if (k < 0) std::exit(1);
    Kilpailija& r = *kilpailijat[k];
    r.Starttime = 36000000u + static_cast<std::uint32_t>(arpa() % 7200) * 1000u;
    // Four in five are in; results over 40 minutes leave plenty of ties at
    // tenths. The others stay on the course, so no class becomes complete.
    if (arpa() % 5 == 0) continue;
    r.Finishtime = r.Starttime + 3000000u + static_cast<std::uint32_t>(arpa() % 2400000);
    if (sarja == 1) omat.push_back(k);
  }
  for (int i = 1; i <= SARJOJA; ++i) {
    Laske_Sarjan_Tulokset(i);
    Laske_Sarjan_Sijat(i, nullptr);
  }
  return omat;
}

// The next competitor of the class gets a new finish, so its result always
// changes and the class is ranked; its slot.
int Uusi_Maali(const std::vector<int>& omat, std::uint64_t& kierros) {
  const int k = omat[kierros % omat.size()];
  Kilpailija& r = *kilpailijat[k];
  r.Finishtime = r.Starttime + 3000000u + static_cast<std::uint32_t>((kierros * 7919u) % 2400000u);
  ++kierros;
  return k;
}

// Args: competitors of the race, competitors of the class that gets the finish.
void BM_Paivita_Tulos_Ja_Sijat(benchmark::State& state) {
  const std::vector<int> omat = Tee_Kisa(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::uint64_t kierros = 0;
  for (auto _ : state) {
    const int k = Uusi_Maali(omat, kierros);
    benchmark::DoNotOptimize(Paivita_Tulos_Ja_Sijat(k));
  }
  Vapauta_Kisataulut();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_Paivita_Tulos_Ja_Sijat)
    ->Args({1200, 120})
    ->Args({30000, 2222})
    ->Args({30000, 10000})
    ->Unit(benchmark::kMicrosecond);

// The recomputation alone, without the ranking.
void BM_Laske_Yksilon_Tulos(benchmark::State& state) {
  const std::vector<int> omat = Tee_Kisa(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::uint64_t kierros = 0;
  for (auto _ : state) {
    const int k = Uusi_Maali(omat, kierros);
    benchmark::DoNotOptimize(Laske_Yksilon_Tulos(k, 1));
  }
  Vapauta_Kisataulut();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_Laske_Yksilon_Tulos)->Args({30000, 10000})->Unit(benchmark::kNanosecond);

}  // namespace
