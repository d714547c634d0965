// Settings file speed: a race settings file with a section per class and
// competitor, read key by key and listed whole.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/profile.h"

namespace {

constexpr int SARJOJA = 300;
constexpr int OSIOITA_SARJAA_KOHDEN = 100;  // the class's own and 99 competitors'
constexpr int OSIOITA = SARJOJA * OSIOITA_SARJAA_KOHDEN;
constexpr int LUETTAVIA = 1000;

std::string Sarjan_Nimi(int sarja) {
  static const char* const alut[] = {"H", "D", "HS", "DS", "HE", "DE"};
  return alut[sarja % 6] + std::to_string(10 + sarja / 6);
}

std::string Osion_Nimi(int osio) {
  const int sarja = osio / OSIOITA_SARJAA_KOHDEN;
  const int kilpailija = osio % OSIOITA_SARJAA_KOHDEN;
  if (kilpailija == 0) return Sarjan_Nimi(sarja);
  return Sarjan_Nimi(sarja) + "-" + std::to_string(sarja * 1000 + kilpailija);
}

// The file is made once, in the form the profile functions write, in a
// temporary folder removed at exit.
class Kilpailutiedosto {
 public:
  Kilpailutiedosto() {
    char nimi[] = "/tmp/vantra-bench-XXXXXX";
    if (mkdtemp(nimi) == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    kansio_ = nimi;
    polku_ = kansio_ + "/kilpailu.ini";
    std::ofstream ulos(polku_, std::ios::binary);
    for (int osio = 0; osio < OSIOITA; ++osio) {
      if (osio > 0) ulos << "\r\n";
      ulos << "[" << Osion_Nimi(osio) << "]\r\n";
      for (int rivi = 1; rivi <= 3; ++rivi) {
        ulos << rivi << "=Kommentin rivi " << rivi << " osiolle " << osio << "\r\n";
      }
    }
    ulos.close();
    // A file written just now is compared byte by byte on each read for a
    // few seconds (file times are coarse); the race day's file is older.
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  }
  ~Kilpailutiedosto() {
    std::error_code virhe;
    std::filesystem::remove_all(kansio_, virhe);
  }
  const char* Polku() const { return polku_.c_str(); }

 private:
  std::string kansio_;
  std::string polku_;
};

const Kilpailutiedosto& Tiedosto() {
  static const Kilpailutiedosto tiedosto;
  return tiedosto;
}

void BM_Lue_Avaimia(benchmark::State& state) {
  const char* polku = Tiedosto().Polku();
  std::vector<std::string> osiot;
  std::vector<std::string> avaimet;
  for (int i = 0; i < LUETTAVIA; ++i) {
    osiot.push_back(Osion_Nimi(i * (OSIOITA / LUETTAVIA) + i % 7));
    avaimet.push_back(std::to_string(i % 3 + 1));
  }
  for (auto _ : state) {
    DWORD yhteensa = 0;
    for (int i = 0; i < LUETTAVIA; ++i) {
      char arvo[256];
      const DWORD n = GetPrivateProfileString(osiot[i].c_str(), avaimet[i].c_str(), "", arvo, sizeof arvo, polku);
      if (n == 0) {
        state.SkipWithError("a key was not found");
        return;
      }
      yhteensa += n;
    }
    benchmark::DoNotOptimize(yhteensa);
  }
  state.SetItemsProcessed(state.iterations() * LUETTAVIA);
}
BENCHMARK(BM_Lue_Avaimia)->Unit(benchmark::kMillisecond);

void BM_Osioiden_Nimet(benchmark::State& state) {
  const char* polku = Tiedosto().Polku();
  std::vector<char> lista(1 << 20);
  // Every section once, before the measuring.
  const DWORD pituus = GetPrivateProfileSectionNames(lista.data(), static_cast<DWORD>(lista.size()), polku);
  int nimia = 0;
  for (DWORD i = 0; i < pituus; ++i) nimia += lista[i] == '\0';
  if (nimia != OSIOITA) {
    state.SkipWithError("the list does not hold every section");
    return;
  }
  for (auto _ : state) {
    const DWORD n = GetPrivateProfileSectionNames(lista.data(), static_cast<DWORD>(lista.size()), polku);
    if (n == 0 || n >= lista.size() - 2) {
      state.SkipWithError("the list is empty or cut");
      return;
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Osioiden_Nimet)->Unit(benchmark::kMillisecond);

}  // namespace
