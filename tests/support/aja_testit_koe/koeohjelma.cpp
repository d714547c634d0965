// A test program for checking the test runner: its tests sleep, hang or crash
// when the environment asks them to, and pass at once otherwise.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

bool Pyydetty(const char* nimi) {
  const char* arvo = std::getenv(nimi);
  return arvo != nullptr && std::string(arvo) == "1";
}

void Nuku(std::chrono::milliseconds kesto) { std::this_thread::sleep_for(kesto); }

// Far longer than any stall limit the runner's test uses.
constexpr std::chrono::seconds kJumi{1000};

class Nukkuja : public ::testing::TestWithParam<int> {};

TEST_P(Nukkuja, NukkuuPyydetynAjan) {
  const char* ms = std::getenv("VANTRA_KOE_UNI_MS");
  Nuku(std::chrono::milliseconds(ms != nullptr ? std::atoi(ms) : 0));
}

INSTANTIATE_TEST_SUITE_P(Koe, Nukkuja, ::testing::Range(0, 4));

TEST(Koe, Jumittuu) {
  if (Pyydetty("VANTRA_KOE_JUMI")) Nuku(kJumi);
}

TEST(Koe, Kaatuu) {
  if (Pyydetty("VANTRA_KOE_KAATUU")) std::abort();
}

// Hangs after every test has ended, when asked to.
class LopussaJumittuva : public ::testing::Environment {
 public:
  void TearDown() override {
    if (Pyydetty("VANTRA_KOE_JUMI_LOPUSSA")) Nuku(kJumi);
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new LopussaJumittuva);
  return RUN_ALL_TESTS();
}
