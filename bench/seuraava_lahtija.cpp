// "Hae tulijoita" (F5): the next expected finisher among 30 000 competitors
// while the timing screen holds 5 000 rows, with the starts in slot order
// rising (the usual draw) and falling (every slot a new best so far).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "racedata/kilpailija.h"
#include "racedata/tapahtumalajit.h"
#include "timing/aikalista.h"
#include "timing/seurantaikkunat.h"

namespace {

constexpr int SARJA = 1;
constexpr int KILPAILIJOITA = 30000;
constexpr int RIVEJA = 5000;

void Tee_Kisa(bool nousevat) {
  Vapauta_Aikarivit(false);
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(KILPAILIJOITA + 16, 4) != 0) {
    std::fprintf(stderr, "no tables\n");
    std::exit(1);
  }
  Sarja& s = sarjat[SARJA];
  s.Cluniqid = SARJA;
  s.Seqno = 1;
  s.Class[0] = 'H';
  s.Firststart = EI_AIKAA;
  sarjat[0].Cluniqid = SARJA;
  for (int i = 0; i < KILPAILIJOITA; ++i) {
    const int k = Lisaa_Kilpailija(SARJA, i + 1, "Kilpailija", 0);
    if (k < 0) std::exit(1);
    const int jarjestys = nousevat ? i : KILPAILIJOITA - 1 - i;
    kilpailijat[k]->Starttime = 36000000u + static_cast<std::uint32_t>(jarjestys) * 1000u;
  }
  // Finish rows of the competitors who start last; start rows of as many others.
  for (int r = 0; r < RIVEJA; ++r) {
    Ruutuaika* rivi = Varaa_Aikarivi(0);
    if (rivi == nullptr) std::exit(1);
    rivi->liput |= RIVI_KAYTOSSA;
    const int loppupaa = nousevat ? KILPAILIJOITA - 1 - r / 2 : r / 2;
    rivi->kilpailija = static_cast<std::int16_t>(r % 2 == 0 ? loppupaa : r);
    rivi->laji = r % 2 == 0 ? TLAJI_MAALIAIKA : TLAJI_LAHTOAIKA;
  }
}

void BM_Seuraava_Lahtija(benchmark::State& state) {
  Tee_Kisa(state.range(0) != 0);
  for (auto _ : state) {
    std::int32_t aika = 0;
    benchmark::DoNotOptimize(Seuraava_Lahtija(&aika));
    benchmark::DoNotOptimize(aika);
  }
  Vapauta_Aikarivit(false);
  Vapauta_Kisataulut();
}
BENCHMARK(BM_Seuraava_Lahtija)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
