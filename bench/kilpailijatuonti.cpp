// Competitor import by bib: a file of 30 000 lines into a race of 30 000
// competitors, every line matched with its competitor and updated. Beside
// it, the same lookups as scans of the table, for comparison.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/kaynnistys/tyokansio.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijatuonti.h"
#include "racedata/tekstikentat.h"
#include "racedata/tuontimaarittely.h"
#include "racedata/yhteiset.h"

namespace {

constexpr int KILPAILIJOITA = 30000;

class Kisa {
 public:
  Kisa() {
    Alusta_Tietolukko();
    if (Varaa_Kisataulut(KILPAILIJOITA + 16, 4) != 0) std::exit(1);
    Sarja& s = sarjat[1];
    s.Cluniqid = 1;
    s.Seqno = 1;
    s.Firststart = EI_AIKAA;
    Kopioi_Teksti_Kenttaan(s.Class, "H21", sizeof s.Class);
    Kopioi_Teksti_Kenttaan(s.Classname, "H21", sizeof s.Classname);
    sarjat[0].Cluniqid = 1;
    for (int i = 0; i < KILPAILIJOITA; ++i) {
      if (Lisaa_Kilpailija(1, i + 1, "Kilpailija", 0) < 0) std::exit(1);
    }
    polku_ = kansio_.Polku() + "/tuonti.csv";
    FILE* f = std::fopen(polku_.c_str(), "wb");
    if (f == nullptr) std::exit(1);
    // In a scattered order, so that no lookup is helped by the file's order.
    for (int i = 0; i < KILPAILIJOITA; ++i) {
      const int numero = 1 + static_cast<int>((static_cast<long long>(i) * 7919) % KILPAILIJOITA);
      std::fprintf(f, "H21;%d;Sukunimi%d Etunimi;Seura %d\n", numero, numero, numero % 300);
    }
    std::fclose(f);
    Tuontimaarittely& m = tuontimaarittely;
    m = Tuontimaarittely{};
    const int kentat[] = {98, 97, 99, 102};
    for (int i = 0; i < TUONTISARAKKEITA; ++i) {
      m.Tietonumero[i] = i < 4 ? static_cast<std::int16_t>(kentat[i]) : -1;
      m.Kenttamuoto[i] = ' ';
    }
    m.erotin = ';';
    m.tarkkuus = '>';
    m.rivit = 1;
    m.avain = 97;
    m.lisaystapa = LISAYS_JOS_EI_LOYDY;
  }
  ~Kisa() {
    Vapauta_Kisataulut();
  }
  const std::string& Polku() const { return polku_; }

 private:
  Tyokansio kansio_{"tuonti"};
  std::string polku_;
};

Kisa& Valmis_Kisa() {
  static Kisa kisa;
  return kisa;
}

void BM_Tuonti_Numerolla(benchmark::State& state) {
  const Kisa& kisa = Valmis_Kisa();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Tuo_Kilpailijat_Tiedostosta(nullptr, kisa.Polku().c_str(), nullptr, 0));
  }
  state.counters["riveja"] = KILPAILIJOITA;
}
BENCHMARK(BM_Tuonti_Numerolla)->Unit(benchmark::kMillisecond);

// One lookup by bib as a scan of the table, for the n x m the index saves:
// a whole file costs 30 000 times this.
void BM_Numerohaku_Lapikayden(benchmark::State& state) {
  Valmis_Kisa();
  Kilpailija tyo{};
  int i = 0;
  for (auto _ : state) {
    tyo.Bib = static_cast<std::int16_t>(1 + (i++ * 7919) % KILPAILIJOITA);
    benchmark::DoNotOptimize(Etsi_Kilpailija_Avaimella(&tyo, 97, 0));
  }
}
BENCHMARK(BM_Numerohaku_Lapikayden)->Unit(benchmark::kMicrosecond);

}  // namespace
