// Painting a page of the timing screen: 40 time rows of split and lap times
// over two classes of 5 000 competitors each, every row ranked among its class.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/kaynnistys/tyokansio.h"
#include "platform/gdi.h"
#include "platform/print.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tapahtumalajit.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "timing/aikalista.h"
#include "timing/aikarivin_piirto.h"

namespace {

// Builds two classes with recorded times in the race tables, then formats and draws one fixed list
// of time rows again and again into a memory drawing context. Tee_Kisa fills the shared tables and
// returns the rows, which name competitors by table index and so are usable only until the tables
// are freed. The benchmark starts the platform, then makes the race, then reads the layout, and
// checks the row count and ranks before the timed loop.
constexpr int JASENIA = 5000;
constexpr int RIVEJA = 40;
constexpr std::uint32_t K10 = 36'000'000;
constexpr int VALIAIKASARJA = 1;
constexpr int KIERROSSARJA = 2;

void Sarja_Kayttoon(int n, char koodi) {
  Sarja& s = sarjat[n];
  s.Cluniqid = static_cast<std::uint16_t>(n);
  s.Seqno = static_cast<std::int16_t>(n);
  s.Class[0] = koodi;
  s.Firststart = EI_AIKAA;
  s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
  s.Precision = '>';
}

// The two classes: three split points at 5, 10 and 15 km; a race of ten laps.
// Each member has passed every split or four laps.
std::vector<Ruutuaika> Tee_Kisa() {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(2 * JASENIA + 16, 4) != 0) {
    std::fprintf(stderr, "no tables\n");
    std::exit(1);
  }
  sarjat[0].Cluniqid = 2;
  Sarja_Kayttoon(VALIAIKASARJA, 'V');
  Sarja_Kayttoon(KIERROSSARJA, 'K');
  for (int matka : {5000, 10000, 15000}) Lisaa_Valiaikapiste(VALIAIKASARJA, matka, 1);
  sarjat[VALIAIKASARJA].Intermedpoints = 3;
  sarjat[VALIAIKASARJA].Distance = 20000;
  sarjat[KIERROSSARJA].LiputA |= SARJA_A_KIERROSLASKENTA;
  sarjat[KIERROSSARJA].TotalLaps = 10;
  std::vector<Ruutuaika> rivit;
  for (int sarja : {VALIAIKASARJA, KIERROSSARJA}) {
    for (int i = 0; i < JASENIA; ++i) {
      // Bibs run from 10000 to 14999 and from 20000 to 24999, so the classes share none and the
      // numbers fit in a signed 16-bit field.
      const int k = Lisaa_Kilpailija(sarja, sarja * 10000 + i, "Kilpailija Pitkanimi", 0);
      if (k < 0) std::exit(1);
      Kilpailija& r = *kilpailijat[k];
      r.Starttime = K10 + static_cast<std::uint32_t>(i % 600) * 30'000u;
      std::uint32_t aika = r.Starttime;
      for (int piste = 1; piste <= (sarja == VALIAIKASARJA ? 3 : 4); ++piste) {
        // A leg takes 15 minutes in milliseconds plus a scatter of under 2 minutes. For i = 0 the
        // legs are 1,004,729 and 900,000 + 209,458 % 120,000 = 989,458, which puts point 2 at
        // 37,994,187.
        aika += 900'000u + static_cast<std::uint32_t>((i * 7919 + piste * 104729) % 120'000);
        if (sarja == VALIAIKASARJA) {
          Aseta_Aikatietue(k, piste * 5000, aika, AT_VALIAIKA);
        } else {
          Aseta_Aikatietue(k, piste, aika, AT_KIERROS);
          // Kept equal to the lap just stored; it ends at 4 of 10 laps, so these members are still
          // racing.
          r.Rounds = static_cast<std::uint16_t>(piste);
        }
        // 5000 / (40 / 2) = 250, so members 0, 250, ... 4750 give 20 rows per class, 40 in all.
        if (i % (JASENIA / (RIVEJA / 2)) == 0 && piste == 2) {
          Ruutuaika rivi{};
          rivi.aika = static_cast<std::int32_t>(aika);
          rivi.kilpailija = static_cast<std::int16_t>(k);
          rivi.kanava = 'V';
          rivi.laji = sarja == VALIAIKASARJA ? TLAJI_VALIAIKA : TLAJI_KIERROSAIKA;
          rivi.liput = RIVI_KAYTOSSA | RIVI_AIKA | RIVI_KAYTETTY;
          rivi.rivinumero = static_cast<std::uint16_t>(rivit.size() + 1);
          rivit.push_back(rivi);
        }
      }
    }
  }
  return rivit;
}

void BM_Aikarivisivu(benchmark::State& state) {
  // Set before PlatformInit because Qt chooses its platform plugin at start-up; the final 0 keeps
  // a value already in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformInit(0, nullptr);
  Tyokansio kansio("aikarivit");
  const std::vector<Ruutuaika> rivit = Tee_Kisa();
  if (rivit.size() != RIVEJA) {
    std::fprintf(stderr, "%zu rows\n", rivit.size());
    std::exit(1);
  }
  merkkileveys = 10;
  aikaruutu = RECT{0, 0, 1600, 900};
  Lue_Aikarivin_Asetukset(nullptr);  // the built-in layout: bib, name, club, rank, result, finish, class
  // Every row must be ranked among its class, or the page measures nothing.
  for (const Ruutuaika& r : rivit) {
    const Aikarivin_Tilanne t = Aikarivin_Tilanne_Rivilla(r, r.kilpailija, *kilpailijat[r.kilpailija]);
    const Aikarivin_Tila odotettu = r.laji == TLAJI_VALIAIKA ? ARIVI_VALIAJALLA : ARIVI_KIERROKSELLA;
    if (t.tila != odotettu || t.sija < 1) {
      std::fprintf(stderr, "row %d not ranked\n", r.rivinumero);
      std::exit(1);
    }
  }
  HDC dc = CreateCompatibleDC(nullptr);
  for (auto _ : state) {
    // Each page starts at the top again; 40 rows 20 apart put the last at 780, inside the 900 high
    // rectangle.
    int y = 0;
    for (const Ruutuaika& r : rivit) {
      char teksti[AIKARIVIN_TEKSTI] = "";
      Muotoile_Aikarivin_Alku(&r, teksti);
      benchmark::DoNotOptimize(Piirra_Aikarivi(dc, &r, y, teksti));
      y += 20;
    }
  }
  DeleteDC(dc);
  Vapauta_Valiaikamuisti(7);
  Vapauta_Kisataulut();
}
BENCHMARK(BM_Aikarivisivu)->Unit(benchmark::kMillisecond);

}  // namespace
