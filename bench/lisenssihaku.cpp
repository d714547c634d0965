// Licence register lookups by number in a register of 200 000 athletes
// (11.6 MB): with the register kept open between lookups, as the entry
// dialogs do, and opened anew for each.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/kaynnistys/tyokansio.h"
#include "competitors/lisenssirekisteri.h"
#include "frame/kehys.h"
#include "platform/profile.h"

namespace {

constexpr unsigned URHEILIJOITA = 200000;

// A working folder with the register, made once.
class Rekisteri {
 public:
  Rekisteri() {
    const std::string polku = kansio_.Polku() + "/LISENSSI.DAT";
    FILE* f = std::fopen(polku.c_str(), "wb");
    if (f == nullptr) std::exit(1);
    for (unsigned i = 0; i < URHEILIJOITA; ++i)
      std::fprintf(f, "T%u;%c;%u;Sukunimi%u Etunimi;Seura %u;;;%u;\n", 1000 + 3 * i, i % 2 ? 'N' : 'M',
                   1950 + i % 60, i, i % 400, 3000000 + i);
    std::fclose(f);
    WritePrivateProfileString("Lisenssit", "Kilpailijat", polku.c_str(), ini_polku);
  }
  ~Rekisteri() {
    Sulje_Lisenssikanta();
  }

 private:
  Tyokansio kansio_{"lisenssit"};
};

Rekisteri& Valmis_Rekisteri() {
  static Rekisteri rekisteri;
  return rekisteri;
}

// Licence numbers spread over the register, some of them missing.
std::uint32_t Haettava(std::uint64_t i) { return 1000 + static_cast<std::uint32_t>((i * 7919) % (3 * URHEILIJOITA)); }

void BM_Numerohaku(benchmark::State& state) {
  Valmis_Rekisteri();
  Sulje_Lisenssikanta();
  std::uint64_t i = 0;
  const long lohkoja_ennen = Lisenssilohkoja_Luettu();
  for (auto _ : state) {
    Lisenssitieto tieto{};
    benchmark::DoNotOptimize(Hae_Lisenssikannasta(Haettava(i++), &tieto));
  }
  state.counters["lohkoja/haku"] =
      static_cast<double>(Lisenssilohkoja_Luettu() - lohkoja_ennen) / static_cast<double>(state.iterations());
  Sulje_Lisenssikanta();
}
BENCHMARK(BM_Numerohaku)->Unit(benchmark::kMicrosecond);

// The settings read and the file opened for every lookup.
void BM_Numerohaku_Avaten(benchmark::State& state) {
  Valmis_Rekisteri();
  std::uint64_t i = 0;
  for (auto _ : state) {
    Sulje_Lisenssikanta();
    Lisenssitieto tieto{};
    benchmark::DoNotOptimize(Hae_Lisenssikannasta(Haettava(i++), &tieto));
  }
  Sulje_Lisenssikanta();
}
BENCHMARK(BM_Numerohaku_Avaten)->Unit(benchmark::kMicrosecond);

}  // namespace
