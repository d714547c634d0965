// Accepting a mass start: 30 000 competitors in 100 classes all started at
// once, as the dialog's accept does it (every class, then its message).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "timing/yhteislahdot.h"

namespace {

constexpr int SARJOJA = 100;
constexpr int KILPAILIJOITA = 30000;
constexpr std::int32_t K10 = 36'000'000;

std::vector<int> Tee_Kisa() {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(KILPAILIJOITA + 16, SARJOJA + 4) != 0) {
    std::fprintf(stderr, "no tables\n");
    std::exit(1);
  }
  std::vector<int> luokat;
  for (int n = 1; n <= SARJOJA; ++n) {
    Sarja& s = sarjat[n];
    s.Cluniqid = static_cast<std::uint16_t>(n);
    s.Seqno = static_cast<std::int16_t>(n);
    std::snprintf(s.Class, sizeof s.Class, "S%03d", n);
    s.Firststart = EI_AIKAA;
    luokat.push_back(n);
  }
  sarjat[0].Cluniqid = SARJOJA;
  // The classes' members interleaved, as entries come.
  for (int i = 0; i < KILPAILIJOITA; ++i)
    if (Lisaa_Kilpailija(1 + i % SARJOJA, i + 1, "Kilpailija", 0) < 0) std::exit(1);
  return luokat;
}

// Every competitor has a finish again (a restart clears them all) and no realised start.
void Maaliajat_Takaisin() {
  for (int i = 0; i < KILPAILIJOITA; ++i) {
    kilpailijat[i]->Finishtime = static_cast<std::uint32_t>(K10 + 3'600'000 + i);
    kilpailijat[i]->Flags &= ~TILA_TODELLINEN_LAHTOAIKA;
  }
}

void BM_Yhteislahto(benchmark::State& state) {
  const std::vector<int> luokat = Tee_Kisa();
  std::int32_t aika = K10;
  for (auto _ : state) {
    state.PauseTiming();
    Maaliajat_Takaisin();
    state.ResumeTiming();
    int yhteensa = 0;
    for (int s : luokat) yhteensa += Aseta_Sarjan_Yhteislahto(s, aika, 1, 0);
    const std::string sanoma = Yhteislahtosanoma("10.00.00,000", 1, 0, luokat);
    if (yhteensa != KILPAILIJOITA) {
      state.SkipWithError("not every competitor started");
      break;
    }
    benchmark::DoNotOptimize(sanoma.data());
    ++aika;
  }
  Vapauta_Kisataulut();
}
BENCHMARK(BM_Yhteislahto)->Unit(benchmark::kMillisecond);

}  // namespace
