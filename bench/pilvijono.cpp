// Speed of handing a message to the cloud export queue, as the sending path
// and the device reader threads do for every time event: one 200-byte record
// message into a queue of 32 767 slots while no sender runs.
#include <benchmark/benchmark.h>

#include <string>

#include "network/pilvi.h"

namespace {

void BM_Jonota_Vantralle(benchmark::State& tila) {
  const std::string sanoma(200, 'x');
  Pysayta_Pilvilahetys();  // the messages wait: no sender, no server
  pilvitila |= PILVITILA_HTTPS_VIENTI;
  Alusta_Pilvijono(32, 32767);
  int jonossa = 0;
  for (auto _ : tila) {
    if (++jonossa == 32000) {
      tila.PauseTiming();
      Tyhjenna_Pilvijono(nullptr);
      Alusta_Pilvijono(32, 32767);
      jonossa = 1;
      tila.ResumeTiming();
    }
    benchmark::DoNotOptimize(Jonota_Vantralle(30, static_cast<int>(sanoma.size()), sanoma.c_str()));
  }
  Tyhjenna_Pilvijono(nullptr);
}
BENCHMARK(BM_Jonota_Vantralle);

}  // namespace
