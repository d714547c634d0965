// Relay teams by column letters: a file of whole teams of 4 legs, one team a
// line, read into a race that has only the relay class. Every line creates
// the team with its runners and writes their names and licences. The slots
// are 16-bit, so the file holds as many teams as the table takes (6 000
// teams, 30 000 records).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/kaynnistys/tyokansio.h"
#include "competitors/aakkossarakkeet.h"
#include "competitors/joukkueet.h"
#include "network/kenttaasetus.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/yhteiset.h"

namespace {

constexpr int JOUKKUEITA = 6000;
constexpr int OSUUKSIA = 4;

constexpr Aakkossarakkeiden_Asettimet ASETTIMET = {Aseta_Kilpailijan_Kentta, Aseta_Sarjan_Kentta};

void Tee_Sarja(int i, const char* koodi, std::uint32_t liputB, int osuus) {
  Sarja& s = sarjat[i];
  s.Cluniqid = static_cast<std::uint16_t>(i);
  s.Seqno = static_cast<std::uint16_t>(i);
  s.Firststart = EI_AIKAA;
  s.FirstBib = static_cast<std::uint16_t>(osuus == 0 ? 1 : 100 * osuus);
  s.LiputB = liputB;
  s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  s.RelayGroup = 1;
  s.Legnumber = static_cast<std::uint8_t>(osuus);
  Kopioi_Teksti_Kenttaan(s.Class, koodi, sizeof s.Class);
  Kopioi_Teksti_Kenttaan(s.Classname, koodi, sizeof s.Classname);
}

// Empty tables with the relay class V and its leg classes V-1..V-4.
void Tyhja_Kisa() {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(JOUKKUEITA * (OSUUKSIA + 1) + 16, 8) != 0) std::exit(1);
  Tee_Sarja(1, "V", SARJATYYPPI_VIESTIJOUKKUE, 0);
  sarjat[1].LiputC |= SARJA_C_VIESTIN_SARJA;
  sarjat[1].Legs = OSUUKSIA;
  for (int n = 1; n <= OSUUKSIA; ++n) {
    const std::string koodi = "V-" + std::to_string(n);
    Tee_Sarja(1 + n, koodi.c_str(), SARJATYYPPI_OSUUS, n);
  }
  sarjat[0].Cluniqid = 1 + OSUUKSIA;
}

class Tiedosto {
 public:
  Tiedosto() {
    polku_ = kansio_.Polku() + "/joukkueet.txt";
    FILE* f = std::fopen(polku_.c_str(), "wb");
    if (f == nullptr) std::exit(1);
    for (int j = 1; j <= JOUKKUEITA; ++j) {
      std::fprintf(f, "%d;V;Joukkue %d;Seura %d", j, j, j % 200);
      for (int n = 1; n <= OSUUKSIA; ++n) std::fprintf(f, ";Juoksija %d-%d;L%05d%d", j, n, j, n);
      std::fprintf(f, "\r\n");
    }
    std::fclose(f);
    Rekisteroi_Aakkossarakkeiden_Asettimet(&ASETTIMET);
  }
  const std::string& Polku() const { return polku_; }

 private:
  Tyokansio kansio_{"aakkossarakkeet"};
  std::string polku_;
};

Aakkossarakkeiden_Asetukset Kartta() {
  Aakkossarakkeiden_Asetukset a;
  a.sarakkeet[0] = {KENTTA_BIB, 0};
  a.sarakkeet[1] = {KENTTA_CLASSID, 0};
  a.sarakkeet[2] = {KENTTA_NAME, 0};
  a.sarakkeet[3] = {KENTTA_CLUBNAME, 0};
  a.sarakkeet[4] = {KENTTA_NAME, 2};
  a.sarakkeet[5] = {KENTTA_LISENCE, 2};
  return a;
}

void BM_Viestijoukkueet_Aakkossarakkeista(benchmark::State& state) {
  static Tiedosto tiedosto;
  for (auto _ : state) {
    state.PauseTiming();
    Tyhja_Kisa();
    Aakkossarakkeiden_Asetukset a = Kartta();
    state.ResumeTiming();
    const int riveja = Lue_Aakkossarakkeet(nullptr, tiedosto.Polku().c_str(), &a, OSUUKSIA);
    if (riveja != JOUKKUEITA || Kilpailijoita_Varattu() != JOUKKUEITA * (OSUUKSIA + 1)) {
      state.SkipWithError("not every team was read");
      break;
    }
  }
  state.counters["joukkueita"] = JOUKKUEITA;
  Vapauta_Kisataulut();
}
BENCHMARK(BM_Viestijoukkueet_Aakkossarakkeista)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the running maximum saves: the next team id searched over every slot
// for each line, on the table the file fills.
void BM_Tunnus_Haettuna_Joka_Rivilla(benchmark::State& state) {
  static Tiedosto tiedosto;
  Tyhja_Kisa();
  Aakkossarakkeiden_Asetukset a = Kartta();
  Lue_Aakkossarakkeet(nullptr, tiedosto.Polku().c_str(), &a, OSUUKSIA);
  for (auto _ : state) {
    int tunnus = 0;
    for (int rivi = 0; rivi < JOUKKUEITA; ++rivi) tunnus += Seuraava_Joukkuetunnus(0, Kilpailijoita_Varattu());
    benchmark::DoNotOptimize(tunnus);
  }
  Vapauta_Kisataulut();
}
BENCHMARK(BM_Tunnus_Haettuna_Joka_Rivilla)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
