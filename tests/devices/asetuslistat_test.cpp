// Reader threads test time channels against the channel lists of the
// settings while the user interface publishes new lists (the settings sheet)
// or loads them again (the settings loader): a reader must always see one
// whole list, never the start of one and the end of another.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

#include "devices/vastaanotto.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"

namespace {

// Two whole lists that both hold 'Z': in one it is the first channel and the
// list ends after it, in the other it is the last of ten. The start of the
// second with the end of the first holds no 'Z'.
constexpr char Z_ALUSSA[10] = {'Z'};
constexpr char Z_LOPUSSA[10] = {'B', 'B', 'B', 'B', 'B', 'B', 'B', 'B', 'B', 'Z'};

class Asetuslistat : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    std::memcpy(pilveen_, Pilveen, sizeof pilveen_);
    std::memcpy(suodatus_, Suodatus, sizeof suodatus_);
    std::memcpy(halyt_, HALYT, sizeof halyt_);
    // Nothing forwarded and nothing beeps: only the ignore list is tested.
    std::memset(Pilveen, 0, sizeof Pilveen);
    std::memset(HALYT, 0, sizeof HALYT);
    std::memcpy(Suodatus, Z_ALUSSA, sizeof Suodatus);
  }
  void TearDown() override {
    std::memcpy(Pilveen, pilveen_, sizeof pilveen_);
    std::memcpy(Suodatus, suodatus_, sizeof suodatus_);
    std::memcpy(HALYT, halyt_, sizeof halyt_);
    Testikansio::TearDown();
  }

  // Runs the writer on this thread while a reader thread asks the channel
  // lists about 'Z' as an intake does; how many times 'Z' was let through.
  template <typename Kirjoittaja>
  long Lapi_Paasseet(Kirjoittaja kirjoita, int kertaa) {
    std::atomic<bool> loppu{false};
    std::atomic<bool> alkanut{false};
    std::atomic<long> lapi{0};
    std::atomic<long> kysytty{0};
    std::thread lukija([&] {
      alkanut = true;
      while (!loppu.load(std::memory_order_relaxed)) {
        if (Kanavalistat(0, nullptr, 0, 'Z', -1)) ++lapi;
        ++kysytty;
      }
    });
    while (!alkanut) std::this_thread::yield();
    for (int i = 0; i < kertaa; ++i) kirjoita(i);
    loppu = true;
    lukija.join();
    EXPECT_GT(kysytty.load(), 0);
    return lapi.load();
  }

 private:
  char pilveen_[sizeof Pilveen] = {};
  char suodatus_[sizeof Suodatus] = {};
  char halyt_[sizeof HALYT] = {};
};

TEST_F(Asetuslistat, LukijaNakeeJulkaistustaListastaKokonaisen) {
  const long lapi = Lapi_Paasseet(
      [](int i) { Julkaise_Asetusteksti(Suodatus, i % 2 ? Z_ALUSSA : Z_LOPUSSA, sizeof Suodatus); }, 400000);
  EXPECT_EQ(lapi, 0);
}

TEST_F(Asetuslistat, LukijaNakeeLadatustaListastaKokonaisen) {
  {
    std::ofstream ini(ini_polku, std::ios::binary);
    ini << "[Oletus]\r\nSuodatus=BBBBBBBBBZ\r\n";
  }
  std::memcpy(Suodatus, Z_LOPUSSA, sizeof Suodatus);
  // The loader reads the same list again and again: a reader must never
  // find the field cleared in between.
  const long lapi = Lapi_Paasseet(
      [](int) { Lue_Asetuskanavat("Oletus", "Suodatus", "", Suodatus, sizeof Suodatus); }, 80000);
  EXPECT_EQ(lapi, 0);
  EXPECT_EQ(std::string(Suodatus, sizeof Suodatus), "BBBBBBBBBZ");
}

}  // namespace
