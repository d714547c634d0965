// Speed of the Sirit line road: 100 000 tag events as the reader's event
// socket delivers them (blocks of at most 510 bytes, lines cut anywhere),
// framed in the port's buffer, decoded (hexadecimal id, byte cut, the time
// after "first=") and handed to the tag intake, which forwards each to the
// other PCs (captured here) and leaves it unprocessed on this PC. Each run
// checks that every event reached the intake once. Counter: events per
// second; a reader sends some thousands a second at most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "devices/kellolaitteet.h"
#include "devices/sirit_impinj.h"
#include "frame/asetukset.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "timing/kisakello.h"

namespace {

constexpr int TAPAHTUMIA = 100'000;
constexpr int PORTTI = 0;
constexpr int LOHKO = 510;
constexpr std::uint32_t PUSKURI = 4096;

void Lue_Benchkello(SYSTEMTIME* aika) { *aika = SYSTEMTIME{2026, 6, 6, 13, 10, 0, 0, 0}; }
void Ei_Odotusta(DWORD) {}

std::string Tapahtumavirta() {
  std::string virta;
  virta.reserve(static_cast<std::size_t>(TAPAHTUMIA) * 80);
  char rivi[128];
  for (int i = 0; i < TAPAHTUMIA; ++i) {
    const int ms = 36'000'000 + i * 10;
    std::snprintf(rivi, sizeof rivi, "event.tag.arrive tag_id=0x%08X, first=2026-06-13T%02d:%02d:%02d.%03d\r\n",
                  0x30000000u + static_cast<unsigned>(i), ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                  ms % 1000);
    virta += rivi;
  }
  return virta;
}

void BM_Sirit_Rivit(benchmark::State& tila) {
  Aseta_Kisakellon_Lahde(Lue_Benchkello, Ei_Odotusta);
  Nollaa_Kellolaitteet();
  Kellolaite& l = kellolaitteet[PORTTI];
  l.Laitemalli = 475;
  l.puskuri = static_cast<char*>(std::calloc(PUSKURI, 1));
  l.kapasiteetti = PUSKURI;
  l.tila = 10;
  l.Tunnistintavut = 4;
  l.Vakioaikakanava = 'Q';
  l.LiputA = LAITE_A_LUKUAJANKAYTTO;
  std::memset(Pilveen, 0, sizeof Pilveen);
  std::memset(Suodatus, 0, sizeof Suodatus);
  Pilveen[0] = 'Q';
  Suodatus[0] = 'Q';
  lahetysyhteyksia = 1;
  verkkojonon_kaappaus = true;
  const std::string virta = Tapahtumavirta();

  for (auto _ : tila) {
    tila.PauseTiming();
    {
      std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
      verkkoon_jonotetut.clear();
      verkkoon_jonotetut.reserve(TAPAHTUMIA);
    }
    l.sanomia = 0;
    tila.ResumeTiming();
    int taytto = 0;
    for (std::size_t i = 0; i < virta.size(); i += LOHKO) {
      const int n = static_cast<int>(std::min<std::size_t>(LOHKO, virta.size() - i));
      taytto = Kasittele_Sirit_Rivit(PORTTI, virta.data() + i, n, taytto);
    }
    tila.PauseTiming();
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    const bool kaikki = verkkoon_jonotetut.size() == static_cast<std::size_t>(TAPAHTUMIA) &&
                        l.sanomia == static_cast<std::uint32_t>(TAPAHTUMIA) &&
                        verkkoon_jonotetut.front().find("<tunniste>805306368</tunniste>") != std::string::npos &&
                        verkkoon_jonotetut.back().find("<tunniste>805406367</tunniste>") != std::string::npos;
    if (!kaikki) {
      tila.SkipWithError("not every event reached the intake once");
      break;
    }
    tila.ResumeTiming();
  }
  tila.SetItemsProcessed(tila.iterations() * TAPAHTUMIA);
  tila.counters["tapahtumia/s"] =
      benchmark::Counter(static_cast<double>(tila.iterations()) * TAPAHTUMIA, benchmark::Counter::kIsRate);
  verkkojonon_kaappaus = false;
  Nollaa_Kellolaitteet();
  Aseta_Kisakellon_Lahde(nullptr, nullptr);
}
BENCHMARK(BM_Sirit_Rivit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
