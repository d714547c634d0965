// Speed of the MyLaps P3 road: 100 000 passings of the decoder's trigger
// inputs, escaped and CRC'd as the decoder sends them, cut into reads of
// 4 KB, framed by the receive dispatcher, decoded and handed to the bib
// intake, which posts each to the main window; the window counts them and
// checks that every passing came once. Counter: passings per second (a
// decoder sends at most a few thousand a second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/p3.h"
#include "frame/aikatapahtumat.h"
#include "frame/kehys.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

constexpr int OHITUKSIA = 100000;
constexpr int LUKU = 4096;  // bytes a read brings
constexpr int PORTTI = 0;
constexpr std::int32_t KLO_10 = 10 * 3'600'000;

std::vector<int> saapuneet(OHITUKSIA);  // by the passing's time
int saapunut = 0;

LRESULT Laskeva_Ikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_AIKA_NUMEROLLA) {
    const std::int32_t i = static_cast<std::int32_t>(lParam) - KLO_10;
    if (i >= 0 && i < OHITUKSIA) ++saapuneet[static_cast<std::size_t>(i)];
    ++saapunut;
    return 0;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

void Kuole(const char* mita) {
  std::fprintf(stderr, "p3_ohitukset: %s\n", mita);
  std::exit(1);
}

// One passing as the decoder sends it: number, trigger transponder, RTC
// time (a day after 1970 plus the time of day in microseconds).
void Lisaa_Ohitus(std::string& virta, int i) {
  std::string s = {static_cast<char>(P3_SOR), 0x02, 0, 0, 0, 0, 0, 0, 0x01, 0x00};
  auto kentta = [&](unsigned char tagi, std::uint64_t arvo, int n) {
    s += static_cast<char>(tagi);
    s += static_cast<char>(n);
    for (int k = 0; k < n; ++k) s += static_cast<char>(arvo >> (8 * k) & 0xFF);
  };
  kentta(0x01, static_cast<std::uint64_t>(i + 1), 4);
  kentta(0x03, static_cast<std::uint64_t>(9990 + i % 10), 4);
  kentta(0x04, (86400000ULL + static_cast<std::uint64_t>(KLO_10 + i)) * 1000ULL + 456, 8);
  s += static_cast<char>(P3_EOR);
  s[2] = static_cast<char>(s.size());
  const std::uint16_t crc = P3_CRC16(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
  s[4] = static_cast<char>(crc & 0xFF);
  s[5] = static_cast<char>(crc >> 8);
  virta += s[0];
  for (std::size_t k = 1; k + 1 < s.size(); ++k) {
    const auto c = static_cast<unsigned char>(s[k]);
    if (c == P3_ESC || c == P3_SOR || c == P3_EOR) {
      virta += static_cast<char>(P3_ESC);
      virta += static_cast<char>(c + 0x20);
    } else {
      virta += static_cast<char>(c);
    }
  }
  virta += static_cast<char>(P3_EOR);
}

void Pumppaa() {
  MSG viesti;
  while (PeekMessage(&viesti, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&viesti);
}

void BM_P3_Ohitukset(benchmark::State& tila) {
  Nollaa_Kellolaitteet();
  Kellolaite& l = kellolaitteet[PORTTI];
  l.Laitemalli = 460;
  l.tila = 1;
  l.Vakioaikakanava = 'M';
  l.kapasiteetti = 4096;
  l.puskuri = static_cast<char*>(std::calloc(l.kapasiteetti, 1));
  WNDCLASS luokka{};
  luokka.lpfnWndProc = Laskeva_Ikkuna;
  luokka.lpszClassName = "P3Penkki";
  RegisterClass(&luokka);
  paaikkuna = CreateWindowEx(0, "P3Penkki", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                             nullptr);
  if (!IsWindow(paaikkuna)) Kuole("no window");
  std::string virta;
  for (int i = 0; i < OHITUKSIA; ++i) Lisaa_Ohitus(virta, i);

  for (auto _ : tila) {
    std::fill(saapuneet.begin(), saapuneet.end(), 0);
    saapunut = 0;
    std::uint16_t taytto = 0;
    for (std::size_t alku = 0; alku < virta.size(); alku += LUKU) {
      const int n = static_cast<int>(std::min<std::size_t>(LUKU, virta.size() - alku));
      taytto = Kasittele_Laitteen_Tavut(PORTTI, virta.data() + alku, n, taytto);
      Pumppaa();
    }
    Pumppaa();
    if (saapunut != OHITUKSIA || std::count(saapuneet.begin(), saapuneet.end(), 1) != OHITUKSIA)
      Kuole("a passing did not reach the intake exactly once");
  }
  tila.counters["ohituksia_s"] =
      benchmark::Counter(static_cast<double>(OHITUKSIA) * static_cast<double>(tila.iterations()),
                         benchmark::Counter::kIsRate);
  tila.counters["tavuja"] = static_cast<double>(virta.size());
}
BENCHMARK(BM_P3_Ohitukset)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformInit(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::fflush(stdout);
  std::_Exit(0);
}
