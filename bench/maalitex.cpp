// A class's finish-follow display repainting a class of 5 000 competitors,
// half of them finished, the others on the course with split times and their
// results forecast: at the top of the class and scrolled to its end. The
// competition clock stands at 13:00, after the last start, whatever the time
// of day the measurement runs at.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/kaynnistys/tyokansio.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "racedata/yhteiset.h"
#include "timing/kisakello.h"
#include "timing/maalitex.h"
#include "timing/seurantanaytto.h"

namespace {

constexpr int SARJA = 1;
constexpr int JASENIA = 5000;
constexpr std::uint32_t K07 = 25'200'000;

// Starts run from 7:00 to 11:59:30; at 13:00 every one of them is out.
void Kello_13(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 6;
  aika->wDay = 13;
  aika->wHour = 13;
}
void Ei_Odoteta(DWORD) {}

// Finishers in slots of even index with results rising by the slot; the
// others have passed one to three of the split points at 5, 10 and 15 km.
void Tee_Kisa() {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(JASENIA + 16, 4) != 0 || Varaa_Sarjojen_Vieritystilat(4) != 0) {
    std::fprintf(stderr, "no tables\n");
    std::exit(1);
  }
  sarjat[0].Cluniqid = SARJA;
  sarjat[0].Seurantatausta = 0x000000;
  sarjat[0].Seurantateksti = 0xFFFFFF;
  sarjat[0].Seurantaennuste = 0x00FFFF;
  sarjat[0].Seurantauusin = 0x00FF00;
  Sarja& s = sarjat[SARJA];
  s.Cluniqid = SARJA;
  s.Seqno = 1;
  s.Class[0] = 'H';
  s.Firststart = EI_AIKAA;
  s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
  s.Distance = 20000;
  s.Seurantatausta = sarjat[0].Seurantatausta;
  s.Seurantateksti = sarjat[0].Seurantateksti;
  s.Seurantaennuste = sarjat[0].Seurantaennuste;
  s.Seurantauusin = sarjat[0].Seurantauusin;
  for (int matka : {5000, 10000, 15000}) Lisaa_Valiaikapiste(SARJA, matka, 1);
  s.Intermedpoints = 3;
  int sija = 0;
  for (int i = 0; i < JASENIA; ++i) {
    const int k = Lisaa_Kilpailija(SARJA, i + 1, "Kilpailija Pitkanimi", 0);
    if (k < 0) std::exit(1);
    Kilpailija& r = *kilpailijat[k];
    r.Starttime = K07 + static_cast<std::uint32_t>(i % 600) * 30'000u;
    ++s.Athletes;
    if (i % 2 == 0) {
      r.Totaltime = 3'000'000 + i * 100;
      r.Finishtime = r.Starttime + static_cast<std::uint32_t>(r.Totaltime);
      r.Rank = static_cast<std::int16_t>(++sija);
      continue;
    }
    std::uint32_t aika = r.Starttime;
    for (int piste = 1; piste <= 1 + i % 3; ++piste) {
      aika += 900'000u + static_cast<std::uint32_t>((i * 7919 + piste * 104729) % 120'000);
      Aseta_Aikatietue(k, piste * 5000, aika, AT_VALIAIKA);
    }
  }
}

void BM_Maalitex_Piirra(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformInit(0, nullptr);
  Tyokansio kansio("maalitex");
  Tee_Kisa();
  Aseta_Kisakellon_Lahde(Kello_13, Ei_Odoteta);
  AIKAERO = 0;
  Rekisteroi_Maalitex_Dialogi();
  ennuste = 1;
  Maali_Seuranta = 3600;  // the timer stays out of the measurement
  HWND w = CreateDialogParam(nullptr, "MAALITEX", nullptr, DlgMaalitex, SARJA);
  if (w == nullptr) std::exit(1);
  MoveWindow(w, 0, 0, 800, 900, TRUE);
  Seurantanaytto* t = Sarjan_Seurantanaytto(SARJA);
  if (t == nullptr || t->nakyvia_riveja < 20) {
    std::fprintf(stderr, "no lines visible\n");
    std::exit(1);
  }
  // Painted once first: the scroll range is that of the competitors listed.
  Maalitex_Piirra(w, SARJA);
  if (t->listattuja != JASENIA) {
    std::fprintf(stderr, "%d listed, not the whole class\n", t->listattuja);
    std::exit(1);
  }
  if (state.range(0) != 0) SendMessage(w, WM_VSCROLL, SB_BOTTOM, 0);
  state.counters["riveja"] = t->nakyvia_riveja;
  state.counters["ensimmainen"] = t->ensimmainen_rivi;
  state.counters["listattuja"] = t->listattuja;
  for (auto _ : state) Maalitex_Piirra(w, SARJA);
  DestroyWindow(w);
  Aseta_Kisakellon_Lahde(nullptr, nullptr);
  Vapauta_Sarjojen_Vieritystilat();
  Vapauta_Valiaikamuisti(7);
  Vapauta_Kisataulut();
}
BENCHMARK(BM_Maalitex_Piirra)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
