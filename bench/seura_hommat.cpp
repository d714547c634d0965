// Club envelopes of 30 000 competitors from 1 500 clubs printed into a print
// file: the packing lists with the fee breakdown, the fee summary and the
// start list of a district that holds every competitor; for comparison the
// district list taking each next start time by a new walk over the members.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "competitors/seura_hommat.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "results/lahtolistarivit.h"

namespace {

// Times three club print jobs and a slower way of making one of them. Each benchmark builds the
// same generated race, sends the printing to a file, runs its job in the timed loop, then switches
// printing off and frees the tables. The two district lists report their results under the same
// counter name, so they can be set side by side.
constexpr int KILPAILIJOITA = 30000;
constexpr int SEUROJA = 1500;
constexpr int SARJOJA = 12;
constexpr int PIIREJA = 20;

void Tee_Kisa() {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(KILPAILIJOITA + 16, SARJOJA + 2) != 0) std::exit(1);
  sarjat[0].Cluniqid = SARJOJA;
  for (int s = 1; s <= SARJOJA; ++s) {
    Sarja& sarja = sarjat[s];
    sarja.Cluniqid = static_cast<std::uint16_t>(s);
    sarja.Seqno = static_cast<std::int16_t>(s);
    // Class 7 costs 10 + 5 * 3 = 25 with a late fee of 5; classes 3, 6, 9 and 12 have no late fee,
    // so both cases come up.
    sarja.Fee = 10.0 + 5.0 * (s % 4);
    sarja.LateFee = s % 3 == 0 ? 0.0 : 5.0;
    const std::string koodi = (s % 2 ? "H" : "D") + std::to_string(10 + 5 * s);
    Kopioi_Teksti_Kenttaan(sarja.Class, koodi.c_str(), sizeof sarja.Class);
  }
  // The same seed in each call gives all four benchmarks the same competitors, without which the
  // two district lists could not be compared.
  std::mt19937 arpa(1500);
  for (int i = 0; i < KILPAILIJOITA; ++i) {
    const int k = Lisaa_Kilpailija(1 + static_cast<int>(arpa() % SARJOJA), i + 1, "Kilpailija Kalle", 0);
    if (k < 0) std::exit(1);
    const unsigned seura = arpa() % SEUROJA;
    const std::string nimi = "Urheiluseura " + std::to_string(seura);
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, nimi.c_str(), sizeof kilpailijat[k]->Clubname);
    // The district follows from the club, so a club's members share one: club 1234 gives 10 + 1234
    // % 20 = 24, or U24. All 20 codes begin with U, which is how the district U comes to hold
    // everybody.
    const std::string piiri = "U" + std::to_string(10 + seura % PIIREJA);
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Nation, piiri.c_str(), sizeof kilpailijat[k]->Nation);
    // Starts every 15 seconds from 10:00, many together.
    kilpailijat[k]->Starttime = 36000000u + 15000u * (arpa() % 3000);
    if (arpa() % 10 == 0) kilpailijat[k]->Flags |= TILA_JALKI_ILMOITTAUTUNUT;
  }
  Startlistmodel = 1;
}

void Tulostus_Tiedostoon() {
  Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
  Sivu = 64;
  // The output is thrown away, so disk speed does not enter the times.
  tulostustiedosto = std::fopen("/dev/null", "wb");
  if (tulostustiedosto == nullptr) std::exit(1);
  // Three bytes take the terminating zero along; the length below leaves it out.
  std::memcpy(rivinloppu, "\r\n", 3);
  rivinlopun_pituus = 2;
  tulostusrivi = EI_ARKKIA;
}

void Loppu() {
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  Vapauta_Kisataulut();
}

void BM_Pussituslistat(benchmark::State& state) {
  Tee_Kisa();
  Tulostus_Tiedostoon();
  std::vector<std::int16_t> lista(KILPAILIJOITA + 2);
  int n = 0;
  for (auto _ : state) {
    n = Tulosta_Pussituslistat(lista.data(), 6, 0, 1, 0);
    Tulosta_Puskuri(8, nullptr, 0);
    // Puts back the value the setup gave, so each iteration starts printing with it.
    tulostusrivi = EI_ARKKIA;
  }
  state.counters["seurat"] = n;
  Loppu();
}
BENCHMARK(BM_Pussituslistat)->Unit(benchmark::kMillisecond);

void BM_Maksujen_Yhteenveto(benchmark::State& state) {
  Tee_Kisa();
  Tulostus_Tiedostoon();
  std::vector<std::int16_t> lista(KILPAILIJOITA + 2);
  char rivi[151];
  double summa = 0.0;
  for (auto _ : state) summa = Tulosta_Maksujen_Yhteenveto(rivi, 0, lista.data());
  state.counters["euroa"] = summa;
  Loppu();
}
BENCHMARK(BM_Maksujen_Yhteenveto)->Unit(benchmark::kMillisecond);

void BM_Piirin_Lahtolista(benchmark::State& state) {
  Tee_Kisa();
  Tulostus_Tiedostoon();
  std::vector<std::int16_t> lista(KILPAILIJOITA + 2);
  int n = 0;
  for (auto _ : state) {
    n = Tulosta_Piirin_Lahtolista("U", lista.data());
    Tulosta_Puskuri(8, nullptr, 0);
    tulostusrivi = EI_ARKKIA;
  }
  state.counters["rivit"] = n;
  Loppu();
}
BENCHMARK(BM_Piirin_Lahtolista)->Unit(benchmark::kMillisecond);

// Each start time's members by a walk over all, the next time by another.
int Piirin_Lista_Toistuvin_Haun(std::int16_t* lista) {
  int n = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    if (k != nullptr && k->Nation[0] == 'U') lista[n++] = static_cast<std::int16_t>(i);
  }
  int rivit = 0;
  // Each pass prints the starts at aika and looks for the smallest later one. The first pass, with
  // 0, finds the earliest start drawn; when no later start exists, seuraava keeps 86400001, one
  // past 24 hours in milliseconds, and the loop ends. The race has up to 3000 different starts, so
  // this can take 3001 passes over 30000 members.
  for (std::uint32_t aika = 0; aika < 86400001u;) {
    std::uint32_t seuraava = 86400001u;
    for (int j = 0; j < n; ++j) {
      const Kilpailija& k = *kilpailijat[lista[j]];
      if (k.Starttime == aika) {
        Tulosta_Lahtolistarivi(-1, 1, lista[j], static_cast<std::int32_t>(aika), k.Bib);
        ++rivit;
      } else if (k.Starttime > aika && k.Starttime < seuraava) {
        seuraava = k.Starttime;
      }
    }
    aika = seuraava;
  }
  return rivit;
}

void BM_Piirin_Lahtolista_Toistuvin_Haun(benchmark::State& state) {
  Tee_Kisa();
  Tulostus_Tiedostoon();
  std::vector<std::int16_t> lista(KILPAILIJOITA + 2);
  int n = 0;
  for (auto _ : state) {
    n = Piirin_Lista_Toistuvin_Haun(lista.data());
    Tulosta_Puskuri(8, nullptr, 0);
    tulostusrivi = EI_ARKKIA;
  }
  state.counters["rivit"] = n;
  Loppu();
}
BENCHMARK(BM_Piirin_Lahtolista_Toistuvin_Haun)->Unit(benchmark::kMillisecond);

}  // namespace
