// Club standings of one class of 5 000 competitors from 400 clubs: the
// standings computed, and computed and written as text lines to a file
// (with and without each club's member lines).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/kaynnistys/tyokansio.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "results/seuratilanne.h"
#include "results/tulokset.h"

namespace {

constexpr int JASENIA = 5000;
constexpr int SEUROJA = 400;
constexpr int SARJA = 1;

// The class ranked by time, grouped by club and summing times; its ranked list.
std::vector<std::int16_t> Tee_Kisa() {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(JASENIA + 16, 4) != 0) std::exit(1);
  sarjat[0].Cluniqid = 1;
  Sarja& s = sarjat[SARJA];
  s.Cluniqid = SARJA;
  s.Seqno = SARJA;
  Kopioi_Teksti_Kenttaan(s.Class, "H21", sizeof s.Class);
  s.Firststart = 36000000;
  s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
  s.LiputC = (10u << SARJA_C_SEURAN_KOHDISTUS_SIIRTO) | (0u << SARJA_C_SEURAN_AIKASUMMAUS_SIIRTO);
  s.Precision = '>';
  std::mt19937 arpa(7373);
  for (int i = 0; i < JASENIA; ++i) {
    const int k = Lisaa_Kilpailija(SARJA, i + 1, "Kilpailija Kalle", 0);
    if (k < 0) std::exit(1);
    Kilpailija& r = *kilpailijat[k];
    const std::string seura = "Urheiluseura " + std::to_string(arpa() % SEUROJA);
    Kopioi_Teksti_Kenttaan(r.Clubname, seura.c_str(), sizeof r.Clubname);
    ++s.Athletes;
    r.Starttime = 36000000u;
    // The first is still on the course, so that the class does not become complete.
    if (i == 0) continue;
    r.Finishtime = r.Starttime + 3000000u + static_cast<std::uint32_t>(arpa() % 2400000);
  }
  Laske_Sarjan_Tulokset(SARJA);
  std::vector<std::int16_t> lista(JASENIA + 2, -1);
  const int n = Laske_Sarjan_Sijat(SARJA, lista.data());
  if (n != JASENIA - 1) std::exit(1);
  lista[n] = -1;
  return lista;
}

void BM_Laske(benchmark::State& state) {
  const std::vector<std::int16_t> lista = Tee_Kisa();
  std::vector<Seuratilannerivi> taulu(JASENIA + 2);
  int ryhmia = 0;
  for (auto _ : state) {
    ryhmia = Laske_Seuratilanne(SARJA, lista.data(), taulu.data(), static_cast<int>(taulu.size()));
    benchmark::DoNotOptimize(taulu.data());
  }
  state.counters["seurat"] = ryhmia;
  Vapauta_Kisataulut();
}
BENCHMARK(BM_Laske)->Unit(benchmark::kMillisecond);

// Computed and written to a text file; argument 1: with member lines.
void BM_Kirjoita(benchmark::State& state) {
  Tyokansio kansio("seuratilanne");
  const std::vector<std::int16_t> lista = Tee_Kisa();
  const std::string polku = kansio.Polku() + "/seurat.txt";
  pisteasetukset.kpl = 5;
  Seurakisaerittely = static_cast<unsigned char>(state.range(0));
  for (auto _ : state) {
    const int t = Luo_Tulostiedosto(polku.c_str());
    Tulosta_Seuratilanne(t, SARJA, lista.data());
    Sulje_Tulostiedosto(t, nullptr);
  }
  Seurakisaerittely = 0;
  pisteasetukset.kpl = 2;
  Vapauta_Kisataulut();
}
BENCHMARK(BM_Kirjoita)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
