// The competitor list view with 30 000 competitors of one class in a window
// of its own: filled (rows made and sorted by bib), and sorted by a heading
// clicked as the operator does: the name, the club, the result and the rank.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/kaynnistys/tyokansio.h"
#include "competitors/kilpailijalista.h"
#include "platform/listview.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"

namespace {

// Measures the competitor list through an owner window whose procedure passes notifications to the
// list's own handler. Avaa starts the platform, fills the race tables, stores the column settings,
// creates the windows and does one checked fill outside the timing; Sulje takes it all down.
// Between them one benchmark refills the list directly, while the other sends the owner a made-up
// heading click. Both create a Tyokansio before Avaa, because the settings are written to the path
// it sets.
constexpr int SARJA = 1;
constexpr int JASENIA = 30000;

// A list view reports heading clicks to its parent, so without this branch they would end in
// DefWindowProc and nothing would be sorted.
LRESULT Omistaja(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_NOTIFY) return Kasittele_Kilpailijalistan_Ilmoitus(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Returns the members' table indices closed by -1. They are 16-bit, so JASENIA must stay below
// 32,768.
std::vector<std::int16_t> Tee_Kisa() {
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
  s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
  static const char* const ETU[] = {"Aamu", "Bertta", "Cecilia", "Daavid", "Eemeli", "Fanni", "Gunnar", "Hilda"};
  static const char* const SUKU[] = {"Rinne", "Koski", "Lahti", "Virta", "Mäki", "Niemi", "Salo", "Harju"};
  std::vector<std::int16_t> jasenet;
  for (int i = 0; i < JASENIA; ++i) {
    // Unsigned multiplication wraps modulo 2^32, scattering the values yet giving the same race in
    // each run. For i = 1, h is 2,654,435,761 and the member is "Koski Bertta 2135" of "Seura
    // 235".
    const unsigned h = static_cast<unsigned>(i) * 2654435761u;
    const std::string nimi = std::string(SUKU[h % 8]) + " " + ETU[(h >> 8) % 8] + " " + std::to_string(h % 9973);
    const int k = Lisaa_Kilpailija(SARJA, i + 1, nimi.c_str(), 0);
    if (k < 0) std::exit(1);
    Kilpailija& r = *kilpailijat[k];
    std::snprintf(r.Clubname, sizeof r.Clubname, "Seura %u", (h >> 4) % 400);
    // Every tenth without a result and a rank.
    if (i % 10 != 0) {
      // For i = 1 this is 1,800,000 + 604,470 = 2,404,470, with rank 7118. Ranks are drawn
      // separately from the results, so they may repeat and need not follow them.
      r.Totaltime = 1'800'000 + static_cast<std::int32_t>((h >> 3) % 3'600'000);
      r.Rank = static_cast<std::int16_t>(1 + (h >> 5) % 27000);
    }
    ++s.Athletes;
    jasenet.push_back(static_cast<std::int16_t>(k));
  }
  jasenet.push_back(-1);
  return jasenet;
}

struct Nakyma {
  HWND omistaja = nullptr;
  HWND lista = nullptr;
  std::vector<std::int16_t> jasenet;
};

Nakyma Avaa() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformInit(0, nullptr);
  Nakyma n;
  n.jasenet = Tee_Kisa();
  WNDCLASS luokka{};
  luokka.lpfnWndProc = Omistaja;
  luokka.lpszClassName = "KilpailijalistaMittaus";
  RegisterClass(&luokka);
  n.omistaja = CreateWindowEx(0, "KilpailijalistaMittaus", "Tilanne", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                              nullptr, nullptr, nullptr);
  // The field numbers match the column indices that the sorting benchmark takes as its arguments;
  // Field_1 is the name.
  for (const auto& [avain, arvo] : {std::pair{"Field_0", "97;Nro;48"}, {"Field_1", "99;Nimi;148"},
                                    {"Field_2", "102;Seura;201"}, {"Field_3", "105;Tulos;80"}, {"Field_4", "110;Sija;57"}})
    WritePrivateProfileString("KILPAILIJA", avain, arvo, ini_polku);
  n.lista = Luo_Kilpailijalista(n.omistaja, 1);
  if (n.lista == nullptr || !Tayta_Kilpailijalista(n.lista, n.jasenet.data()) ||
      SendMessage(n.lista, LVM_GETITEMCOUNT, 0, 0) != JASENIA) {
    std::fprintf(stderr, "not the whole class listed\n");
    std::exit(1);
  }
  return n;
}

void Sulje(Nakyma& n) {
  // Destroying the owner also destroys its child windows, so this comes before the columns and
  // tables are freed.
  DestroyWindow(n.omistaja);
  Vapauta_Listasarakkeet();
  Vapauta_Kisataulut();
}

// The rows made anew and sorted by bib.
void BM_Kilpailijalista_Tayta(benchmark::State& state) {
  Tyokansio kansio("kilpailijalista");
  Nakyma n = Avaa();
  for (auto _ : state) Tayta_Kilpailijalista(n.lista, n.jasenet.data());
  Sulje(n);
}
BENCHMARK(BM_Kilpailijalista_Tayta)->Unit(benchmark::kMillisecond);

// A heading clicked: 1 the name, 2 the club, 3 the result, 4 the rank; each
// click turns the direction.
void BM_Kilpailijalista_Lajittele(benchmark::State& state) {
  Tyokansio kansio("kilpailijalista");
  Nakyma n = Avaa();
  NMLISTVIEW ilmoitus{};
  ilmoitus.hdr.hwndFrom = n.lista;
  ilmoitus.hdr.idFrom = KILPAILIJALISTA_ID;
  ilmoitus.hdr.code = LVN_COLUMNCLICK;
  ilmoitus.iItem = -1;
  ilmoitus.iSubItem = static_cast<int>(state.range(0));
  // SendMessage returns only after the owner's procedure has handled the click, so the sort falls
  // inside the timed step.
  for (auto _ : state)
    SendMessage(n.omistaja, WM_NOTIFY, KILPAILIJALISTA_ID, reinterpret_cast<LPARAM>(&ilmoitus));
  Sulje(n);
}
BENCHMARK(BM_Kilpailijalista_Lajittele)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
