// The class split-status window building and sorting a class of 3 000
// competitors with 20 split points and the finish: each has passed a share of
// the points (every 21st none, every 21st all and finished), the rest
// forecast by average speed. Built anew (columns, rows, sorted by a split
// column), and sorted alone by the bib, a split column and the finish.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/kaynnistys/tyokansio.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikaikkunat.h"
#include "splits/valiaikapisteet.h"

namespace {

constexpr int SARJA = 1;
constexpr int JASENIA = 3000;
constexpr int PISTEITA = 20;
constexpr std::uint32_t K10 = 36'000'000;

void Tee_Kisa() {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(JASENIA + 16, 4) != 0) {
    std::fprintf(stderr, "no tables\n");
    std::exit(1);
  }
  sarjat[0].Cluniqid = SARJA;
  Sarja& s = sarjat[SARJA];
  s.Cluniqid = SARJA;
  s.Seqno = 1;
  s.Class[0] = 'H';
  s.Firststart = EI_AIKAA;
  s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
  s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  s.Distance = (PISTEITA + 1) * 1000;
  for (int p = 1; p <= PISTEITA; ++p) Lisaa_Valiaikapiste(SARJA, p * 1000, 1);
  s.Intermedpoints = PISTEITA;
  for (int i = 0; i < JASENIA; ++i) {
    const int k = Lisaa_Kilpailija(SARJA, i + 1, "Kilpailija Pitkanimi", 0);
    if (k < 0) std::exit(1);
    Kilpailija& r = *kilpailijat[k];
    r.Starttime = K10 + static_cast<std::uint32_t>(i % 600) * 30'000u;
    ++s.Athletes;
    std::uint32_t aika = r.Starttime;
    const int ohitettu = i % (PISTEITA + 1);
    for (int p = 1; p <= ohitettu; ++p) {
      aika += 200'000u + static_cast<std::uint32_t>((i * 7919 + p * 104729) % 40'000);
      Aseta_Aikatietue(k, p * 1000, aika, AT_VALIAIKA);
    }
    if (ohitettu == PISTEITA) {
      r.Finishtime = aika + 210'000u;
      r.Totaltime = static_cast<std::int32_t>(r.Finishtime - r.Starttime);
    }
  }
}

HWND Avaa() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformInit(0, nullptr);
  Tee_Kisa();
  Rekisteroi_Valiaikaikkunoiden_Dialogit();
  viimeisin_sarja = SARJA;
  vaikatilanteen_naytto.liput = VT_ENNUSTE;
  HWND w = CreateDialogParam(nullptr, "VAIKATILANNE", nullptr, DlgVaikatilanne, 0);
  if (w == nullptr) std::exit(1);
  if (SendMessage(GetDlgItem(w, VT_LISTA), LVM_GETITEMCOUNT, 0, 0) != JASENIA) {
    std::fprintf(stderr, "not the whole class listed\n");
    std::exit(1);
  }
  return w;
}

void Sulje(HWND w) {
  SendMessage(w, WM_COMMAND, VT_POISTU, 0);
  Vapauta_Valiaikamuisti(7);
  Vapauta_Kisataulut();
}

// Columns and rows made again and sorted by the 10 km split.
void BM_Vaikatilanne_Rakenna(benchmark::State& state) {
  Tyokansio kansio("vaikatilanne");
  HWND w = Avaa();
  vaikatilanteen_naytto.sarake = 11;
  for (auto _ : state) SendMessage(w, WM_COMMAND, VT_RAKENNA, 0);
  state.counters["riveja"] = static_cast<double>(SendMessage(GetDlgItem(w, VT_LISTA), LVM_GETITEMCOUNT, 0, 0));
  Sulje(w);
}
BENCHMARK(BM_Vaikatilanne_Rakenna)->Unit(benchmark::kMillisecond);

// The rows sorted by a column: 0 the bib, 11 the 10 km split, 22 the finish.
void BM_Vaikatilanne_Lajittele(benchmark::State& state) {
  Tyokansio kansio("vaikatilanne");
  HWND w = Avaa();
  HWND lista = GetDlgItem(w, VT_LISTA);
  const LPARAM sarake = state.range(0);
  for (auto _ : state) {
    vaikatilanteen_naytto.suunta = -vaikatilanteen_naytto.suunta;
    SendMessage(lista, LVM_SORTITEMS, static_cast<WPARAM>(sarake), reinterpret_cast<LPARAM>(&Vaikatilanne_Vertaa));
  }
  Sulje(w);
}
BENCHMARK(BM_Vaikatilanne_Lajittele)->Arg(0)->Arg(11)->Arg(22)->Unit(benchmark::kMillisecond);

}  // namespace
