// The virtual-class file, written with every save of the race (the interim
// save too) and read when the race is opened: 30 000 competitors of 100
// classes in 20 virtual classes, each competitor in 1, 3 or all 20 of them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/kaynnistys/tyokansio.h"
#include "classes/lisasarjatiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"

namespace {

constexpr int KILPAILIJOITA = 30000;
constexpr int SARJOJA = 100;
constexpr int VIRTUAALISIA = 20;

class Kisa {
 public:
  Kisa() {
    polku_ = kansio_.Polku() + "/kisa.dat";
    Alusta_Tietolukko();
    if (Varaa_Kisataulut(KILPAILIJOITA + 1, SARJOJA + VIRTUAALISIA) != 0) std::exit(1);
    for (int s = 1; s <= SARJOJA + VIRTUAALISIA; ++s) {
      Sarja& sarja = sarjat[s];
      sarja.Cluniqid = static_cast<std::uint16_t>(s);
      sarja.Seqno = static_cast<std::int16_t>(s);
      sarja.FirstBib = static_cast<std::uint16_t>(s * 300);
      const bool virtuaali = s > SARJOJA;
      if (virtuaali) sarja.LiputB = SARJATYYPPI_VIRTUAALI;
      const std::string koodi = (virtuaali ? "V" + std::to_string(s - SARJOJA) : "S" + std::to_string(s));
      Kopioi_Teksti_Kenttaan(sarja.Class, koodi.c_str(), sizeof sarja.Class);
      Kopioi_Teksti_Kenttaan(sarja.Classname, koodi.c_str(), sizeof sarja.Classname);
    }
    sarjat[0].Cluniqid = SARJOJA + VIRTUAALISIA;
    for (int i = 0; i < KILPAILIJOITA; ++i) {
      const int s = 1 + i % SARJOJA;
      if (Lisaa_Kilpailija(s, s * 300 + i / SARJOJA, "Etunimi Sukunimi", 0) != i) std::exit(1);
    }
  }
  ~Kisa() { Vapauta_Kisataulut(); }

  // Each competitor in `jasenyyksia` of the virtual classes, starting from its own.
  static void Aseta_Jasenyydet(int jasenyyksia) {
    Vapauta_Jasenjoukot();
    for (int i = 0; i < KILPAILIJOITA; ++i)
      for (int j = 0; j < jasenyyksia; ++j) Lisaa_Virtuaalisarjaan(SARJOJA + 1 + (i + j) % VIRTUAALISIA, i);
  }
  const char* Polku() const { return polku_.c_str(); }

 private:
  Tyokansio kansio_{"lisasarjat"};
  std::string polku_;
};

Kisa& Valmis_Kisa() {
  static Kisa kisa;
  return kisa;
}

// The file written through a temporary one, flushed and moved into place.
void BM_Kirjoita(benchmark::State& state) {
  Kisa& kisa = Valmis_Kisa();
  Kisa::Aseta_Jasenyydet(static_cast<int>(state.range(0)));
  int riveja = 0;
  for (auto _ : state) {
    riveja = Kirjoita_Lisasarjatiedosto(kisa.Polku());
    benchmark::DoNotOptimize(riveja);
  }
  state.counters["rivit"] = riveja;
  state.SetItemsProcessed(state.iterations() * KILPAILIJOITA);
}
BENCHMARK(BM_Kirjoita)->Arg(1)->Arg(3)->Arg(VIRTUAALISIA)->Unit(benchmark::kMillisecond);

// The memberships read back into empty sets, as at the opening of the race.
void BM_Lue(benchmark::State& state) {
  Kisa& kisa = Valmis_Kisa();
  Kisa::Aseta_Jasenyydet(static_cast<int>(state.range(0)));
  if (Kirjoita_Lisasarjatiedosto(kisa.Polku()) < 1) std::exit(1);
  int riveja = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Vapauta_Jasenjoukot();
    state.ResumeTiming();
    riveja = Lue_Lisasarjatiedosto(kisa.Polku());
    benchmark::DoNotOptimize(riveja);
  }
  state.counters["rivit"] = riveja;
  state.SetItemsProcessed(state.iterations() * KILPAILIJOITA);
}
BENCHMARK(BM_Lue)->Arg(1)->Arg(3)->Arg(VIRTUAALISIA)->Unit(benchmark::kMillisecond);

}  // namespace
