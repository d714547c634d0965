// Speed of the HTML result pages of a race of 30 000 competitors in 40
// classes: the one page of all classes (a table each, by a line layout),
// the site of a front page and one page per class, and the text form of
// the printed result list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "frame/kehys.h"
#include "platform/profile.h"
#include "publish/html_tulokset.h"
#include "publish/html_tulossivu.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "results/tulokset.h"

namespace {

constexpr int SARJOJA = 40;
constexpr int KILPAILIJOITA = 30000;

std::string kansio;

// The race, its settings file with the layouts, and the class list.
std::vector<std::int16_t> Tee_Kisa() {
  char malli[] = "/tmp/vantra_bench_XXXXXX";
  if (mkdtemp(malli) == nullptr) std::exit(1);
  kansio = malli;
  std::snprintf(ini_polku, sizeof ini_polku, "%s/Vantra.ini", malli);
  const char* sarakkeet[] = {"110;0;R\"\"__", "97;0;R\"\"__", "99;0;L\"\"__", "102;0;L\"\"__", "105;0;R\"\"__",
                             "200;0;R\"\"__"};
  for (int i = 0; i < 6; ++i)
    WritePrivateProfileString("OmaHTML", ("Field_" + std::to_string(i + 1)).c_str(), sarakkeet[i], ini_polku);
  WritePrivateProfileString("Etusivu", "Field_1", "69;0;L\"\"__", ini_polku);
  WritePrivateProfileString("Etusivu", "Field_2", "223;0;R\"\"__", ini_polku);
  WritePrivateProfileString("Etusivu", "Field_3", "224;0;R\"\"__", ini_polku);

  Alusta_Tietolukko();
  if (Varaa_Kisataulut(KILPAILIJOITA + 16, SARJOJA + 2) != 0) std::exit(1);
  Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Penkkikisat", sizeof sarjat[0].Classname);
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "PK26", sizeof sarjat[0].Class);
  sarjat[0].Racedate_Year = 2026;
  std::vector<std::int16_t> lista;
  for (int i = 1; i <= SARJOJA; ++i) {
    Sarja& s = sarjat[i];
    s.Cluniqid = static_cast<std::uint16_t>(i);
    s.Seqno = static_cast<std::int16_t>(i);
    const std::string koodi = "S" + std::to_string(i);
    Kopioi_Teksti_Kenttaan(s.Class, koodi.c_str(), sizeof s.Class);
    Kopioi_Teksti_Kenttaan(s.Classname, ("Sarja " + koodi).c_str(), sizeof s.Classname);
    s.Firststart = 36000000;
    s.BestSeqFields_First = 105;
    s.BestSeqFields_Second = 97;
    s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.Precision = '>';
    s.Distance = 10000;
    lista.push_back(static_cast<std::int16_t>(i));
  }
  lista.push_back(-1);
  sarjat[0].Cluniqid = SARJOJA;
  std::mt19937 arpa(4242);
  for (int i = 0; i < KILPAILIJOITA; ++i) {
    const int sarja = 1 + i % SARJOJA;
    const int k = Lisaa_Kilpailija(sarja, i + 1, "Kilpailija Kalle", 0);
    if (k < 0) std::exit(1);
    Kilpailija& r = *kilpailijat[k];
    Kopioi_Teksti_Kenttaan(r.Clubname, "Urheiluseura & Co", sizeof r.Clubname);
    ++sarjat[sarja].Athletes;
    r.Starttime = 36000000u + static_cast<std::uint32_t>(arpa() % 7200) * 1000u;
    // The first of each class is still on the course, so that no class
    // becomes complete; one in twenty did not start; the others finished.
    if (i < SARJOJA) continue;
    if (arpa() % 20 == 0) {
      r.Flags |= TILA_DNS | TILA_EI_LOPPUTULOSTA;
      continue;
    }
    r.Finishtime = r.Starttime + 3000000u + static_cast<std::uint32_t>(arpa() % 2400000);
  }
  for (int i = 1; i <= SARJOJA; ++i) {
    Laske_Sarjan_Tulokset(i);
    Laske_Sarjan_Sijat(i, nullptr);
  }
  return lista;
}

void Lopeta_Kisa() {
  Vapauta_Kisataulut();
  std::system(("rm -rf '" + kansio + "'").c_str());
}

// One page of all classes: the rows written per second.
void BM_Tulossivu(benchmark::State& state) {
  const std::vector<std::int16_t> lista = Tee_Kisa();
  const std::string polku = kansio + "/tulokset.html";
  int riveja = 0;
  for (auto _ : state) {
    int t = Luo_Tulostiedosto(polku.c_str());
    riveja = Kirjoita_Tulossivu_HTML(&t, lista.data(), "OmaHTML", 0, 0);
    Sulje_Tulostiedosto(t, nullptr);
  }
  state.counters["rivit"] = riveja;
  Lopeta_Kisa();
}
BENCHMARK(BM_Tulossivu)->Unit(benchmark::kMillisecond);

// The front page and one page per class, named by the class identifier.
void BM_Sivusto(benchmark::State& state) {
  const std::vector<std::int16_t> lista = Tee_Kisa();
  for (auto _ : state) {
    int t = Luo_Tulostiedosto((kansio + "/index.htm").c_str());
    Kirjoita_Etusivu_HTML(&t, lista.data(), "Etusivu", 21);
    Sulje_Tulostiedosto(t, nullptr);
    for (int i = 0; lista[i] >= 0; ++i) {
      char tunniste[64];
      Muodosta_Sarjan_Tiedostotunniste(lista[i], tunniste);
      const std::int16_t yksi[] = {lista[i], -1};
      t = Luo_Tulostiedosto((kansio + "/" + tunniste + ".htm").c_str());
      Kirjoita_Tulossivu_HTML(&t, yksi, "OmaHTML", 0, 0);
      Sulje_Tulostiedosto(t, nullptr);
    }
  }
  Lopeta_Kisa();
}
BENCHMARK(BM_Sivusto)->Unit(benchmark::kMillisecond);

// The printed result list of all classes in <pre> blocks.
void BM_Tekstimuoto(benchmark::State& state) {
  std::vector<std::int16_t> lista = Tee_Kisa();
  lista.back() = 0;
  const std::string polku = kansio + "/tekstina.html";
  int listattu = 0;
  for (auto _ : state) {
    int t = Luo_Tulostiedosto(polku.c_str());
    listattu = Kirjoita_Tulokset_HTML(&t, lista.data(), 21, LISARIVI_EI_MITAAN);
    Sulje_Tulostiedosto(t, nullptr);
  }
  state.counters["listattu"] = listattu;
  Lopeta_Kisa();
}
BENCHMARK(BM_Tekstimuoto)->Unit(benchmark::kMillisecond);

}  // namespace
