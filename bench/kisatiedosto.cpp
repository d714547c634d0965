// Race file speed: saving and opening a race of 30 000 competitors in 100
// classes, and the reading alone (into separate storage).
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/kaynnistys/tyokansio.h"
#include "frame/kehys.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/tekstikentat.h"

namespace {

constexpr int KILPAILIJOITA = 30000;
constexpr int SARJOJA = 100;

// The tables, a working folder and one saved race file, made once.
class Kisa {
 public:
  Kisa() {
    polku_ = kansio_.Polku() + "/kisa.dat";
    Alusta_Tietolukko();
    Tayta();
    if (Tallenna_Kisatiedosto(nullptr, polku_.c_str(), 0) != KILPAILIJOITA) {
      std::fprintf(stderr, "the race was not saved\n");
      std::exit(1);
    }
  }
  ~Kisa() {
    Vapauta_Kisataulut();
  }
  const char* Polku() const { return polku_.c_str(); }
  std::string Toinen() const { return kansio_.Polku() + "/toinen.dat"; }

  // A fresh race in fresh tables.
  static void Tayta() {
    if (Varaa_Kisataulut(KILPAILIJOITA + 1, SARJOJA) != 0) std::exit(1);
    for (int s = 1; s <= SARJOJA; ++s) {
      Sarja& sarja = sarjat[s];
      sarja.Cluniqid = static_cast<std::uint16_t>(s);
      sarja.Seqno = static_cast<std::int16_t>(s);
      sarja.FirstBib = static_cast<std::uint16_t>(s * 300);
      sarja.Firststart = 36000000;
      sarja.LiputC |= SARJA_C_MATKA_METREINA;
      const std::string koodi = "S" + std::to_string(s);
      Kopioi_Teksti_Kenttaan(sarja.Class, koodi.c_str(), sizeof sarja.Class);
      Kopioi_Teksti_Kenttaan(sarja.Classname, koodi.c_str(), sizeof sarja.Classname);
    }
    sarjat[0].Cluniqid = SARJOJA;
    sarjat[0].Racedate_Year = 2026;
    sarjat[0].Racedate_Month = 3;
    sarjat[0].Racedate_Day = 14;
    for (int i = 0; i < KILPAILIJOITA; ++i) {
      const int s = 1 + i % SARJOJA;
      if (Lisaa_Kilpailija(s, s * 300 + i / SARJOJA, "Etunimi Sukunimi", 0) != i) std::exit(1);
      kilpailijat[i]->Starttime = static_cast<std::uint32_t>(36000000 + i * 1000);
      kilpailijat[i]->Finishtime = kilpailijat[i]->Starttime + 1800000u + static_cast<std::uint32_t>(i);
    }
  }

 private:
  Tyokansio kansio_{"bench"};
  std::string polku_;
};

Kisa& Valmis_Kisa() {
  static Kisa kisa;
  return kisa;
}

// The whole save: the file written beside the old one, flushed to disk and moved over it.
void BM_Tallenna(benchmark::State& state) {
  Kisa& kisa = Valmis_Kisa();
  Kisa::Tayta();
  const std::string polku = kisa.Toinen();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Tallenna_Kisatiedosto(nullptr, polku.c_str(), 0));
  }
  state.SetItemsProcessed(state.iterations() * KILPAILIJOITA);
}
BENCHMARK(BM_Tallenna)->Unit(benchmark::kMillisecond);

// Reading and checking into separate storage.
void BM_Lue(benchmark::State& state) {
  Kisa& kisa = Valmis_Kisa();
  for (auto _ : state) {
    Luettu_Kisa luettu;
    benchmark::DoNotOptimize(Lue_Kisatiedosto(nullptr, kisa.Polku(), luettu));
  }
  state.SetItemsProcessed(state.iterations() * KILPAILIJOITA);
}
BENCHMARK(BM_Lue)->Unit(benchmark::kMillisecond);

// The whole opening: reading, taking the race into the tables and rebuilding.
void BM_Avaa(benchmark::State& state) {
  Kisa& kisa = Valmis_Kisa();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Avaa_Kisatiedosto(nullptr, kisa.Polku()));
  }
  state.SetItemsProcessed(state.iterations() * KILPAILIJOITA);
}
BENCHMARK(BM_Avaa)->Unit(benchmark::kMillisecond);

}  // namespace
