// Club representatives of 30 000 competitors from 1 500 clubs: the program's
// collection, and for comparison a walk that compares each competitor with
// every representative found so far; also everybody in club order.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "competitors/seurat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"

namespace {

// Times the program's collection of one representative per club against a plain pairwise search,
// and also the listing of everybody in club order. Each benchmark builds the race from the same
// seed outside the timed loop and frees it afterwards, so the first two work on the same clubs and
// their club counters can be compared.
constexpr int KILPAILIJOITA = 30000;
constexpr int SEUROJA = 1500;

void Tee_Kisa() {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(KILPAILIJOITA + 16, 4) != 0) std::exit(1);
  sarjat[0].Cluniqid = 1;
  Sarja& s = sarjat[1];
  s.Cluniqid = 1;
  s.Seqno = 1;
  Kopioi_Teksti_Kenttaan(s.Class, "H21", sizeof s.Class);
  std::mt19937 arpa(1500);
  for (int i = 0; i < KILPAILIJOITA; ++i) {
    const int k = Lisaa_Kilpailija(1, i + 1, "Kilpailija Kalle", 0);
    if (k < 0) std::exit(1);
    const std::string seura = "Urheiluseura " + std::to_string(arpa() % SEUROJA);
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura.c_str(), sizeof kilpailijat[k]->Clubname);
  }
}

// The trimmed club texts compared with every representative so far.
int Vertaillen(std::int16_t* lista) {
  // Keeps the lowest slot of each club: clubs A, B, A in slots 0, 1, 2 give the list 0, 1, -1 and
  // the return value 2.
  int n = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || !Rajaamaton_Luokka(*k)) continue;
    const int pituus = Pituus_Ilman_Loppuvalit(k->Clubname, sizeof k->Clubname);
    bool uusi = true;
    // Stops at the first equal club; a competitor from a new club is compared with every
    // representative found so far, up to 1499 of them.
    for (int j = 0; j < n && uusi; ++j) {
      const Kilpailija* e = kilpailijat[lista[j]];
      // The lengths are compared first, so memcmp runs just for texts of equal trimmed length, and
      // a difference in trailing blanks does not make a new club.
      uusi = Pituus_Ilman_Loppuvalit(e->Clubname, sizeof e->Clubname) != pituus ||
             std::memcmp(e->Clubname, k->Clubname, static_cast<std::size_t>(pituus)) != 0;
    }
    if (uusi) lista[n++] = static_cast<std::int16_t>(i);
  }
  // The end mark needs one place beyond the entries, which the caller's 30002 places cover even if
  // every competitor had a club of their own.
  lista[n] = -1;
  return n;
}

void BM_Edustajat(benchmark::State& state) {
  Tee_Kisa();
  std::vector<std::int16_t> lista(KILPAILIJOITA + 2);
  int n = 0;
  for (auto _ : state) {
    n = Seurojen_Edustajat(lista.data());
    benchmark::DoNotOptimize(lista.data());
  }
  state.counters["seurat"] = n;
  Vapauta_Kisataulut();
}
BENCHMARK(BM_Edustajat)->Unit(benchmark::kMillisecond);

void BM_Edustajat_Vertaillen(benchmark::State& state) {
  Tee_Kisa();
  std::vector<std::int16_t> lista(KILPAILIJOITA + 2);
  int n = 0;
  for (auto _ : state) {
    n = Vertaillen(lista.data());
    benchmark::DoNotOptimize(lista.data());
  }
  state.counters["seurat"] = n;
  Vapauta_Kisataulut();
}
BENCHMARK(BM_Edustajat_Vertaillen)->Unit(benchmark::kMillisecond);

void BM_Seurajarjestys(benchmark::State& state) {
  Tee_Kisa();
  std::vector<std::int16_t> lista(KILPAILIJOITA + 2);
  int n = 0;
  for (auto _ : state) {
    n = Kaikki_Kilpailijat_Seurajarjestyksessa(lista.data());
    benchmark::DoNotOptimize(lista.data());
  }
  state.counters["kilpailijat"] = n;
  Vapauta_Kisataulut();
}
BENCHMARK(BM_Seurajarjestys)->Unit(benchmark::kMillisecond);

}  // namespace
