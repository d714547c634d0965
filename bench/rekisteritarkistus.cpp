// The register check's "Vertaa": 30 000 competitors of one class, each with
// a licence looked up by a binary search in a register of 200 000 lines;
// every tenth name differs from the register and is listed, every twentieth
// licence is not in the register and every fiftieth competitor has none.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/kaynnistys/tyokansio.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/tarkistus.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"

namespace {

constexpr int SARJA = 1;
constexpr int KILPAILIJOITA = 30000;
constexpr unsigned REKISTERISSA = 200000;

unsigned Lisenssi(unsigned rivi) { return 1000 + 3 * rivi; }

void Tee_Rekisteri(const std::string& kansio) {
  const std::string polku = kansio + "/LISENSSI.DAT";
  FILE* f = std::fopen(polku.c_str(), "wb");
  if (f == nullptr) std::exit(1);
  for (unsigned i = 0; i < REKISTERISSA; ++i)
    std::fprintf(f, "T%u;%c;%u;Sukunimi%u Etunimi;Seura %u;;;%u;\n", Lisenssi(i), i % 2 ? 'N' : 'M', 1950 + i % 60, i,
                 i % 400, 3000000 + i);
  std::fclose(f);
  WritePrivateProfileString("Lisenssit", "Kilpailijat", polku.c_str(), ini_polku);
}

void Tee_Kisa() {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(KILPAILIJOITA + 16, 4) != 0) std::exit(1);
  sarjat[0].Cluniqid = SARJA;
  Sarja& s = sarjat[SARJA];
  s.Cluniqid = SARJA;
  s.Seqno = 1;
  s.Class[0] = 'H';
  for (int i = 0; i < KILPAILIJOITA; ++i) {
    const unsigned rivi = (static_cast<unsigned>(i) * 2654435761u) % REKISTERISSA;
    char nimi[40];
    std::snprintf(nimi, sizeof nimi, i % 10 == 0 ? "Sukunimi%u Toinen" : "Sukunimi%u Etunimi", rivi);
    const int k = Lisaa_Kilpailija(SARJA, i + 1, nimi, 0);
    if (k < 0) std::exit(1);
    Kilpailija& r = *kilpailijat[k];
    std::snprintf(r.Clubname, sizeof r.Clubname, "Seura %u", rivi % 400);
    if (i % 50 != 0) {
      char lisenssi[16];
      std::snprintf(lisenssi, sizeof lisenssi, "%u", Lisenssi(rivi) + (i % 20 == 1 ? 1 : 0));
      Pakkaa_Lisenssi(r.Lisence, lisenssi, static_cast<int>(std::strlen(lisenssi)));
    }
    ++s.Athletes;
  }
}

void BM_Vertaa(benchmark::State& state) {
  Tyokansio kansio("tarkistus");
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformInit(0, nullptr);
  Rekisteroi_Tuontidialogit();
  Tee_Rekisteri(kansio.Polku());
  Tee_Kisa();
  HWND d = CreateDialogParam(nullptr, "TARKISTUS", nullptr, DlgTarkistus, 0);
  if (d == nullptr) std::exit(1);
  // Only listed: the race stays the same from one run to the next.
  CheckDlgButton(d, TAR_PAIVITA_SV, BST_UNCHECKED);
  CheckDlgButton(d, TAR_PAIVITA_SEURA, BST_UNCHECKED);
  const long lohkoja = Lisenssilohkoja_Luettu();
  for (auto _ : state) benchmark::DoNotOptimize(Vertaa_Lisenssit_Kantaan(d));
  state.counters["riveja"] = static_cast<double>(SendDlgItemMessage(d, TAR_KISA, LB_GETCOUNT, 0, 0));
  state.counters["lohkoja/kilpailija"] = static_cast<double>(Lisenssilohkoja_Luettu() - lohkoja) /
                                         static_cast<double>(state.iterations()) / KILPAILIJOITA;
  DestroyWindow(d);
  Sulje_Lisenssikanta();
  Vapauta_Kisataulut();
}
BENCHMARK(BM_Vertaa)->Unit(benchmark::kMillisecond);

}  // namespace
