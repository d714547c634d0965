// The live monitor's queues during a big race: 2 000 FIS athletes, each
// with four intermediates and a finish, 10 000 events in all, queued into
// the open monitor's lists as the timing core hands them over (half of the
// athletes in the left side's class, half in another codex on the right).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/kaynnistys/tyokansio.h"
#include "federation/fis_monitori.h"
#include "federation/fis_yhteys.h"
#include "federation/ilmoitukset.h"
#include "federation/liittokomennot.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulosilmoitukset.h"
#include "resources/resurssit.h"

namespace {

// Prepares the events of a whole race in memory, opens the monitor window and times only the calls
// that queue the events. Tee_Kisa fills the race tables and returns events that carry table
// indices; Avaa_Monitori then sets the settings path, the port and the left side's class before it
// opens the window. The benchmark keeps a working folder alive around both and counts the queued
// rows at the end.
constexpr int URHEILIJOITA = 2000;
constexpr int VALIAIKOJA = 4;
constexpr std::int32_t KLO10 = 36000000;

// The arguments of one Lisaa_Fis_Tapahtumajonoon call, worked out beforehand so that the timed
// loop only passes them on. karsina is an index in the competitor table.
struct Tapahtuma {
  int karsina, piste;
  std::int32_t aika, matka, tulos;
  int sija;
};

std::vector<Tapahtuma> Tee_Kisa() {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(URHEILIJOITA + 16, 4) != 0) std::exit(1);
  sarjat[0].Cluniqid = 2;
  static const char* const koodit[] = {"M21", "N21"};
  for (int i = 1; i <= 2; ++i) {
    Sarja& s = sarjat[i];
    s.Cluniqid = static_cast<std::uint16_t>(i);
    s.Seqno = static_cast<std::int16_t>(i);
    Kopioi_Teksti_Kenttaan(s.Class, koodit[i - 1], sizeof s.Class);
    Kopioi_Teksti_Kenttaan(s.Classname, i == 1 ? "Men 15 km" : "Women 10 km", sizeof s.Classname);
    s.LiputA |= SARJA_A_ON_FIS_SARJA;
    s.Codex = static_cast<std::uint16_t>(2314 + i);
  }
  std::vector<Tapahtuma> tapahtumat;
  for (int i = 0; i < URHEILIJOITA; ++i) {
    const std::string nimi = "Hiihtaja" + std::to_string(i) + " Kalle";
    // Even i goes to class 1 and odd i to class 2, so 1 + i / 2 numbers the ranks 1 to 1000 within
    // each class; they are not computed from the results.
    const int k = Lisaa_Kilpailija(1 + i % 2, i + 1, nimi.c_str(), 0);
    if (k < 0) std::exit(1);
    Kilpailija& r = *kilpailijat[k];
    r.Flags |= TILA_FIS_TARKISTUS;
    r.Starttime = static_cast<std::uint32_t>(KLO10 + i * 15000);
    // For i = 3 the start is 36,045,000 and the first split comes 600,000 + 111 later, at
    // 36,645,111 with rank 2. Events end up grouped by athlete, not ordered by time of day.
    for (int v = 1; v <= VALIAIKOJA; ++v)
      tapahtumat.push_back({k, v, static_cast<std::int32_t>(r.Starttime) + v * 600000 + i * 37 % 9000, v * 3000,
                            v * 600000 + i * 37 % 9000, 1 + i / 2});
    // At least 2,700,000, so the finish falls after the fourth split, which stays below 2,409,000.
    r.Totaltime = 2'700'000 + i * 53 % 60000;
    tapahtumat.push_back({k, 4000, static_cast<std::int32_t>(r.Starttime) + r.Totaltime, 999999, r.Totaltime,
                          1 + i / 2});
  }
  return tapahtumat;
}

// The unnamed parameter makes the caller create a working folder first; kansio in the body is the
// global path set by that folder's constructor, already ending in a slash.
HWND Avaa_Monitori(Tyokansio&) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformInit(0, nullptr);
  Rekisteroi_Resurssit();
  Rekisteroi_Liiton_Kuuntelijat();
  const std::string asetukset = std::string(kansio) + "kisa.txt";
  // std::string::copy writes no terminator, so one byte must be left for the one added by hand.
  if (asetukset.size() >= sizeof asetustiedosto) std::exit(1);
  asetukset.copy(asetustiedosto, asetukset.size());
  asetustiedosto[asetukset.size()] = '\0';
  fis_live.portti = 1750;
  fis_live.sarja_vasen = 1;
  Avaa_Fis_Monitori(nullptr, 40453, 0, 0);
  if (fis_monitori == nullptr) {
    std::fprintf(stderr, "no monitor\n");
    std::exit(1);
  }
  return fis_monitori;
}

// All 10 000 events into the two emptied lists.
void BM_Fis_Monitori_Jonot(benchmark::State& state) {
  Tyokansio kansio("fis_monitori");
  const std::vector<Tapahtuma> tapahtumat = Tee_Kisa();
  const HWND monitori = Avaa_Monitori(kansio);
  for (auto _ : state) {
    // Without emptying the lists, three rounds would pile up 30,000 rows and the count below would
    // fail.
    state.PauseTiming();
    SendDlgItemMessage(monitori, FISM_VASEN_JONO, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(monitori, FISM_OIKEA_JONO, LB_RESETCONTENT, 0, 0);
    state.ResumeTiming();
    for (const Tapahtuma& t : tapahtumat)
      Lisaa_Fis_Tapahtumajonoon(t.karsina, t.piste, t.aika, t.matka, t.tulos, t.sija);
  }
  const LRESULT n = SendDlgItemMessage(monitori, FISM_VASEN_JONO, LB_GETCOUNT, 0, 0) +
                    SendDlgItemMessage(monitori, FISM_OIKEA_JONO, LB_GETCOUNT, 0, 0);
  if (n != URHEILIJOITA * (VALIAIKOJA + 1)) state.SkipWithError("not every event queued");
  state.counters["tapahtumia"] = static_cast<double>(n);
  DestroyWindow(monitori);
  Vapauta_Kisataulut();
}
BENCHMARK(BM_Fis_Monitori_Jonot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
