// Places at split points in a race of 30 000 competitors, 2 000 of them in a
// class with 10 split points, every one with a time at each: the place of
// every member at every point, asked one by one and within a list run; the
// class's printed result list with its split rows (extra-row kind 3); its HTML
// result page with a split column with places (field 204).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/kaynnistys/tyokansio.h"
#include "platform/profile.h"
#include "publish/html_tulossivu.h"
#include "racedata/kilpailija.h"
#include "racedata/rivimallit.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/sarjan_tulosteet.h"
#include "results/tulokset.h"
#include "splits/aikatietueet.h"
#include "splits/sijamuisti.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"

namespace {

constexpr int KILPAILIJOITA = 30000;
constexpr int SARJOJA = 15;
constexpr int LUOKAN_KOKO = 2000;
constexpr int PISTEITA = 10;
constexpr int LUOKKA = 1;
constexpr std::uint8_t LAJI_TULOKSET = 21;
constexpr std::uint8_t LISARIVI_VALIAJAT = 3;
constexpr const char* OSIO = "Valiajat";

// One place asked: the member, the distance, its elapsed time there.
struct Kysymys {
  int karsina;
  std::int32_t matka;
  std::int32_t aika;
};

class Kisa {
 public:
  Kisa() {
    // Place, name, club, result, the splits with their places.
    const char* sarakkeet[] = {"110;0;R\"\"__", "99;0;L\"\"__", "102;0;L\"\"__", "105;0;R\"\"__",
                               "204;0;R\"\"_____"};
    for (int i = 0; i < 5; ++i)
      WritePrivateProfileString(OSIO, ("Field_" + std::to_string(i + 1)).c_str(), sarakkeet[i], ini_polku);

    Alusta_Tietolukko();
    if (Varaa_Kisataulut(KILPAILIJOITA + 16, SARJOJA + 2) != 0) std::exit(1);
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Valiaikakisat", sizeof sarjat[0].Classname);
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
      s.Distance = 11000;
    }
    sarjat[0].Cluniqid = SARJOJA;
    for (int p = 1; p <= PISTEITA; ++p)
      if (Lisaa_Valiaikapiste(LUOKKA, p * 1000, 1) < 0) std::exit(1);
    sarjat[LUOKKA].Intermedpoints = PISTEITA;

    // Entries in mixed class order, as they come from entry lists.
    std::vector<int> luokat;
    for (int i = 0; i < KILPAILIJOITA; ++i) luokat.push_back(1 + i % SARJOJA);
    std::mt19937 arpa(4242);
    std::shuffle(luokat.begin(), luokat.end(), arpa);
    std::vector<bool> kesken(SARJOJA + 1, false);
    int numero = 1;
    for (int sarja : luokat) {
      const int k = Lisaa_Kilpailija(sarja, numero++, "Kilpailija Kalle", 0);
      if (k < 0) std::exit(1);
      ++sarjat[sarja].Athletes;
      Kilpailija& r = *kilpailijat[k];
      Kopioi_Teksti_Kenttaan(r.Clubname, "Urheiluseura", sizeof r.Clubname);
      r.Starttime = 36000000u + static_cast<std::uint32_t>(arpa() % 7200) * 1000u;
      // Kilometres of 3:00 to 4:00 at tenths: plenty of equal times.
      std::uint32_t kello = r.Starttime;
      if (sarja == LUOKKA) {
        for (int p = 1; p <= PISTEITA; ++p) {
          kello += 180000u + static_cast<std::uint32_t>(arpa() % 600) * 100u;
          if (Aseta_Aikatietue(k, p * 1000, kello, AT_VALIAIKA) < 0) std::exit(1);
          kysymykset_.push_back({k, p * 1000, static_cast<std::int32_t>(kello - r.Starttime)});
        }
      } else {
        kello += 1800000u + static_cast<std::uint32_t>(arpa() % 2400) * 1000u;
      }
      // The first of each class is still on the course, so that no class
      // becomes complete (a complete class would be printed and announced).
      if (!kesken[static_cast<std::size_t>(sarja)]) {
        kesken[static_cast<std::size_t>(sarja)] = true;
        continue;
      }
      r.Finishtime = kello + 180000u + static_cast<std::uint32_t>(arpa() % 600) * 100u;
    }
    for (int i = 1; i <= SARJOJA; ++i) {
      Laske_Sarjan_Tulokset(i);
      Laske_Sarjan_Sijat(i, nullptr);
    }
    lista_.resize(static_cast<std::size_t>(Maximi) + 2);
    maara_ = Hae_Sarjan_Tulosjarjestys(LUOKKA, lista_.data());
  }
  ~Kisa() { Vapauta_Kisataulut(); }

  const std::vector<Kysymys>& Kysymykset() const { return kysymykset_; }
  std::int16_t* Lista() { return lista_.data(); }
  int Maara() const { return maara_; }
  std::string Polku(const char* nimi) const { return kansio_.Polku() + "/" + nimi; }

 private:
  Tyokansio kansio_{"valiaikasijat"};
  std::vector<Kysymys> kysymykset_;
  std::vector<std::int16_t> lista_;
  int maara_ = 0;
};

Kisa& Valmis_Kisa() {
  static Kisa kisa;
  return kisa;
}

// Arg 0: each place scans the race; 1: within a list run (its tables built
// in the timed part).
void BM_Sija_Valiajalla(benchmark::State& state) {
  const Kisa& kisa = Valmis_Kisa();
  const bool ajossa = state.range(0) != 0;
  long long summa = 0;
  for (auto _ : state) {
    std::optional<Sijamuisti> ajo;
    if (ajossa) ajo.emplace();
    summa = 0;
    for (const Kysymys& k : kisa.Kysymykset()) {
      std::int32_t paras = 0;
      summa += Sija_Valiajalla(k.karsina, LUOKKA, k.aika, k.matka, &paras);
      benchmark::DoNotOptimize(paras);
    }
  }
  // The same places either way: their sum shows it.
  state.counters["sijojen_summa"] = static_cast<double>(summa);
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(kisa.Kysymykset().size()));
}
BENCHMARK(BM_Sija_Valiajalla)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The printed result list of the class with its split rows, into a print file.
void BM_Tulostettu_Lista(benchmark::State& state) {
  Kisa& kisa = Valmis_Kisa();
  const std::string polku = kisa.Polku("tuloste.txt");
  Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
  Sivu = 64;
  std::snprintf(rivinloppu, sizeof rivinloppu, "\r\n");
  rivinlopun_pituus = 2;
  int tulostettu = 0;
  const long taulut = Taytetyt_Sijataulut();
  for (auto _ : state) {
    state.PauseTiming();
    tulostustiedosto = std::fopen(polku.c_str(), "wb");
    if (tulostustiedosto == nullptr) {
      state.SkipWithError("no print file");
      break;
    }
    tulostusrivi = 1;
    state.ResumeTiming();
    tulostettu = Tulosta_Sarjan_Tulokset(LUOKKA, kisa.Lista(), kisa.Maara(), LAJI_TULOKSET, LISARIVI_VALIAJAT);
    state.PauseTiming();
    std::fclose(tulostustiedosto);
    tulostustiedosto = nullptr;
    state.ResumeTiming();
  }
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  if (tulostettu != kisa.Maara()) state.SkipWithError("the class was not listed");
  state.counters["kilpailijat"] = tulostettu;
  // Tables sorted per list: one per point asked, not one per row.
  state.counters["sijataulut"] =
      static_cast<double>(Taytetyt_Sijataulut() - taulut) / static_cast<double>(std::max<long long>(state.iterations(), 1));
}
BENCHMARK(BM_Tulostettu_Lista)->Unit(benchmark::kMillisecond);

// The HTML result page of the class with a split column with places.
void BM_HTML_Valiaikasarake(benchmark::State& state) {
  Kisa& kisa = Valmis_Kisa();
  Rivimalli malli{};
  if (Lue_Rivimalli(OSIO, ini_polku, &malli) < 5 || malli.sarake[4].kentta != 204 ||
      !(malli.sarake[4].optiot & SARAKEOPTIO_SIJA)) {
    state.SkipWithError("the layout has no split column with places");
    return;
  }
  const std::string polku = kisa.Polku("tulokset.html");
  const std::int16_t sarjalista[] = {LUOKKA, -1};
  int riveja = 0;
  const long taulut = Taytetyt_Sijataulut();
  for (auto _ : state) {
    int t = Luo_Tulostiedosto(polku.c_str());
    riveja = Kirjoita_Tulossivu_HTML(&t, sarjalista, OSIO, 0, 0);
    Sulje_Tulostiedosto(t, nullptr);
  }
  // Every member but the one still on the course.
  if (riveja < kisa.Maara() - 1) state.SkipWithError("the class was not written");
  state.counters["rivit"] = riveja;
  state.counters["sijataulut"] =
      static_cast<double>(Taytetyt_Sijataulut() - taulut) / static_cast<double>(std::max<long long>(state.iterations(), 1));
}
BENCHMARK(BM_HTML_Valiaikasarake)->Unit(benchmark::kMillisecond);

}  // namespace
