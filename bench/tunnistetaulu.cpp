// The tag-to-bib table: reading a CSV file of 30 000 chips, and looking up
// 100 000 read codes (nine in ten of them in the table) with another thread
// reading the table at the same time, as a reader thread does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/kaynnistys/tyokansio.h"
#include "frame/kehys.h"
#include "transponders/tunnisteet.h"

namespace {

constexpr int RIVEJA = 30000;
constexpr int HAKUJA = 100000;

std::string Koodi(int i) {
  char teksti[32];
  std::snprintf(teksti, sizeof teksti, "E2%08X", static_cast<unsigned>(i) * 2654435761u);
  return teksti;
}

// A working folder with the file, made once.
class Tiedosto {
 public:
  Tiedosto() {
    polku = kansio_.Polku() + "/tunnisteet.csv";
    FILE* f = std::fopen(polku.c_str(), "wb");
    if (f == nullptr) std::exit(1);
    for (int i = 1; i <= RIVEJA; ++i) std::fprintf(f, "%d;%s;Erä %d\r\n", i, Koodi(i).c_str(), i / 1000);
    std::fclose(f);
    // Every tenth code read is not in the table.
    for (int i = 0; i < HAKUJA; ++i) haut.push_back(i % 10 == 9 ? Koodi(RIVEJA + 1 + i) : Koodi(1 + (i * 7919) % RIVEJA));
  }
  ~Tiedosto() {
    Vapauta_Tunnisterekisteri();
  }
  std::string polku;
  std::vector<std::string> haut;

 private:
  Tyokansio kansio_{"tunnisteet"};
};

Tiedosto& Valmis_Tiedosto() {
  static Tiedosto tiedosto;
  return tiedosto;
}

void BM_Lataus(benchmark::State& state) {
  const Tiedosto& t = Valmis_Tiedosto();
  for (auto _ : state) {
    if (Lue_Tunnistetiedosto(nullptr, t.polku.c_str()) != RIVEJA) state.SkipWithError("rows");
  }
  state.counters["rivit/s"] = benchmark::Counter(static_cast<double>(RIVEJA) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Lataus)->Unit(benchmark::kMillisecond);

// 100 000 lookups per iteration.
void BM_Haut(benchmark::State& state) {
  const Tiedosto& t = Valmis_Tiedosto();
  if (state.thread_index() == 0 && Lue_Tunnistetiedosto(nullptr, t.polku.c_str()) != RIVEJA)
    state.SkipWithError("rows");
  int loytyi = 0;
  for (auto _ : state) {
    loytyi = 0;
    for (const std::string& koodi : t.haut) loytyi += Etsi_Tunnisteen_Numero(koodi.c_str()) > 0 ? 1 : 0;
    benchmark::DoNotOptimize(loytyi);
  }
  if (loytyi != HAKUJA - HAKUJA / 10) state.SkipWithError("lookups");
  state.counters["haut/s"] = benchmark::Counter(static_cast<double>(HAKUJA) * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Haut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Haut)->Threads(2)->Unit(benchmark::kMillisecond);

}  // namespace
