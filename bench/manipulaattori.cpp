// Bulk search speed: five field conditions over 30 000 competitors, listed
// into the bulk edit dialog's list box, without a list box, and ordered.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "frame/manipulaattori.h"
#include "bench/kaynnistys/tyokansio.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/rivimallit.h"
#include "racedata/tekstikentat.h"

namespace {

// Times a search with five joined field conditions over a generated race. One shared routine does
// the work, and its three benchmarks differ in the target control and the ordering. The race and
// the line model are made once in main before the library runs anything, since each benchmark
// reads the model back from the settings file. The dialog is created and destroyed outside the
// timed loop, so its cost stays out of the results.
constexpr int KILPAILIJOITA = 30000;
constexpr int SARJOJA = 20;

const char* const etunimet[] = {"Aamu", "Eero", "Jussi", "Kaisa", "Liisa", "Mikko", "Outi", "Pekka", "Sari", "Timo"};
const char* const sukunimet[] = {"Aho", "Berg", "Hakala", "Kivi", "Laine", "Mets", "Nurmi", "Oja", "Rinne", "Virta"};
const char* const seurat[] = {"Alppi", "Aseman Urheilijat", "Bussin Pojat", "Erä", "Kunto", "Moision Veikot",
                              "Pohjan Hiihto", "Ski Club", "Tahko", "Vuoksen Voima"};

void Tee_Kisa() {
  Alusta_Tietolukko();
  if (Varaa_Kisataulut(KILPAILIJOITA + 16, SARJOJA + 2) != 0) {
    std::fprintf(stderr, "no tables\n");
    std::exit(1);
  }
  for (int s = 1; s <= SARJOJA; ++s) {
    Sarja& sarja = sarjat[s];
    sarja.Cluniqid = static_cast<std::uint16_t>(s);
    sarja.Seqno = static_cast<std::int16_t>(s);
    sarja.Firststart = EI_AIKAA;
    char koodi[9];
    std::snprintf(koodi, sizeof koodi, "S%d", s);
    Kopioi_Teksti_Kenttaan(sarja.Class, koodi, sizeof sarja.Class);
  }
  sarjat[0].Cluniqid = SARJOJA;
  // The constant seed repeats the same random sequence on every run, so different runs time the
  // same work.
  std::mt19937 arpa(4711);
  for (int i = 0; i < KILPAILIJOITA; ++i) {
    char nimi[32];
    std::snprintf(nimi, sizeof nimi, "%s %s", sukunimet[arpa() % 10], etunimet[arpa() % 10]);
    const int k = Lisaa_Kilpailija(1 + i % SARJOJA, i + 1, nimi, 0);
    if (k < 0) std::exit(1);
    Kilpailija& c = *kilpailijat[k];
    Kopioi_Teksti_Kenttaan(c.Clubname, seurat[arpa() % 10], sizeof c.Clubname);
    c.Points = static_cast<float>(arpa() % 10000) / 100.0f;
    // Milliseconds since midnight: 36000000 is 10:00:00 and the draw adds 0 to 7199 whole seconds,
    // so the last possible start is 11:59:59 and the 10.00.00-11.00.00 condition takes about half
    // of the field.
    c.Starttime = 36000000u + static_cast<std::uint32_t>(arpa() % 7200) * 1000u;
  }
  WritePrivateProfileString("Vapaa_rivi", "Field_1", "97;1;5;", ini_polku);
  WritePrivateProfileString("Vapaa_rivi", "Field_2", "99;8;24;", ini_polku);
  WritePrivateProfileString("Vapaa_rivi", "Field_3", "102;34;20;", ini_polku);
  WritePrivateProfileString("Vapaa_rivi", "Field_4", "111;56;8;", ini_polku);
  Tarkkuus = '=';
}

// Bib 1-15000 "Ja" club A-M, "Tai" name's second word A-K "Ja" points
// 10-50, "Tai" start 10.00.00-11.00.00.
const std::int16_t kentat[] = {97, 102, 99, 111, 103};
// Entry i of the limits belongs to entry i of kentat: index 2 is field 99, the name, with limits
// *A and *K. Names are built as surname and first name, so the second word is the first name.
const char* const alarajat[] = {"1", "A", "*A", "10", "10.00.00"};
const char* const ylarajat[] = {"15000", "M", "*K", "50", "11.00.00"};
// Entry i joins condition i to condition i + 1, so five conditions need four entries; x is "Ja"
// and 0 is "Tai".
const char liitokset[] = {'x', 0, 'x', 0};

void Hae(benchmark::State& tila, int lista, int jarjestys) {
  Rivimalli malli{};
  Lue_Rivimalli("Vapaa_rivi", ini_polku, &malli);
  malli.tabit = 1;
  HWND dialogi = CreateDialogParam(GetModuleHandle(nullptr), "MANIPULAATTORI", nullptr, DlgManipulaattori, 0);
  if (dialogi == nullptr) std::exit(1);
  int loydetyt = 0;
  for (auto _ : tila) {
    loydetyt = Listaa_Ehdon_Tayttavat(dialogi, lista, 5, kentat, alarajat, ylarajat, liitokset, jarjestys, &malli);
    benchmark::DoNotOptimize(loydetyt);
  }
  tila.counters["listattu"] = loydetyt;
  DestroyWindow(dialogi);
}

// Into the dialog's own list box.
void BM_Haku_Listaan(benchmark::State& tila) { Hae(tila, MANIP_LISTA, 0); }
// The conditions and lines alone: no such control takes the lines.
void BM_Haku_Ilman_Listaa(benchmark::State& tila) { Hae(tila, 9999, 0); }
// Ordered by name, descending.
void BM_Haku_Nimijarjestykseen(benchmark::State& tila) { Hae(tila, MANIP_LISTA, -99); }
BENCHMARK(BM_Haku_Listaan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Haku_Ilman_Listaa)->Unit(benchmark::kMillisecond);
// One fixed iteration keeps the library from repeating the ordered search until its minimum time
// is reached.
BENCHMARK(BM_Haku_Nimijarjestykseen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The window system starts offscreen on the main thread, which becomes the UI thread.
int main(int argc, char** argv) {
  // The last 0 keeps a value already set in the environment, so offscreen is just the default; it
  // has to be in place before PlatformInit starts the window system.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformInit(argc, argv);
  Rekisteroi_Manipulaattoridialogi();
  Tyokansio tyokansio("manipulaattori");
  Tee_Kisa();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
