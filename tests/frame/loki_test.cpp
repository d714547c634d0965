// The program log Vantra.log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frame/kehys.h"
#include "racedata/loki.h"
#include "support/testikansio.h"

namespace {

// Checks the text, hex and failure behaviour of the log writers against a real Vantra.log in the
// test's folder. Each test calls a writer, then reads the file back raw through Loki or split into
// lines through Rivit, and strips the time stamp before comparing, since that part changes from
// run to run. The writers append, so a test that needs a fresh log must delete the old one first.
class Loki_Testi : public Testikansio {
 protected:
  std::string Loki() {
    // Binary mode keeps CR LF visible on every platform. A missing log reads as an empty string,
    // so Rivit then gives no lines.
    std::ifstream f(Polku("Vantra.log"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The lines without their CR LF; fails the test on a line without one.
  std::vector<std::string> Rivit() {
    std::vector<std::string> rivit;
    std::string loki = Loki();
    std::size_t alku = 0;
    for (std::size_t loppu; (loppu = loki.find("\r\n", alku)) != std::string::npos; alku = loppu + 2)
      rivit.push_back(loki.substr(alku, loppu - alku));
    // After the loop alku stands just past the last CR LF. For "a\r\nb" it is 3 while the size is
    // 4, so the check fails, yet the lines found are still returned.
    EXPECT_EQ(alku, loki.size()) << "text after the last line end";
    return rivit;
  }
  // What follows the date and time.
  static std::string Aikaleiman_Jalkeen(const std::string& rivi) {
    static const std::regex leima(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3}  )");
    std::smatch osuma;
    // The marker text can't equal an expected line, so the caller's comparison fails and shows the
    // whole line.
    if (!std::regex_search(rivi, osuma, leima)) return "<no time stamp: " + rivi + ">";
    return osuma.suffix();
  }
};

TEST_F(Loki_Testi, RiviPaivayksellaTagillaJaTekstillaCrLfLopulla) {
  EXPECT_EQ(Kirjoita_Lokiin("Avaus:", "/kisat/hiihto.kil"), 0);
  EXPECT_EQ(Kirjoita_Lokiin("Talletus:", "Mäntyharju"), 0);
  auto rivit = Rivit();
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(Aikaleiman_Jalkeen(rivit[0]), "Avaus: /kisat/hiihto.kil");
  EXPECT_EQ(Aikaleiman_Jalkeen(rivit[1]), "Talletus: Mäntyharju");
  // Single-byte text goes in as it is.
  EXPECT_NE(Loki().find("M\xE4ntyharju"), std::string::npos);
}

TEST_F(Loki_Testi, LokiaEiKatkaistaVaanJatketaan) {
  { std::ofstream(Polku("Vantra.log"), std::ios::binary) << "vanha rivi\r\n"; }
  Kirjoita_Lokiin("Uusi:", "rivi");
  auto rivit = Rivit();
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[0], "vanha rivi");
  EXPECT_EQ(Aikaleiman_Jalkeen(rivit[1]), "Uusi: rivi");
}

// Only CR LF ends a log line: a lone LF inside the text is written unchanged and gets no stamp of
// its own.
TEST_F(Loki_Testi, RivinvaihtoTekstissaJatkuuIlmanPaivaysta) {
  Kirjoita_Lokiin("Tagi:", "eka\ntoka");
  std::string loki = Loki();
  EXPECT_NE(loki.find("Tagi: eka\ntoka\r\n"), std::string::npos);
}

TEST_F(Loki_Testi, HeksarivitKolmenkymmenenKahdenTavunPaloina) {
  // Bytes F0, F1, ... FF, 00, 01, ...: upper-case digits and the wrap past FF.
  const std::string rivi_0_32 =
      "COM1 F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F  (32)";
  // The number in parentheses is the running byte count, not the line's own: 65 bytes give lines
  // ending in 32, 64 and 65. Exactly 32 bytes must not leave an empty second line.
  struct Tapaus {
    int maara;
    std::vector<std::string> rivit;
  } tapaukset[] = {
      {40, {rivi_0_32, "COM1 10 11 12 13 14 15 16 17  (40)"}},
      {32, {rivi_0_32}},
      {1, {"COM1 F0  (1)"}},
      {65,
       {rivi_0_32,
        "COM1 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F 20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F  (64)",
        "COM1 30  (65)"}},
  };
  unsigned char tavut[80];
  // The cast wraps modulo 256, so index 16 gives 00 and index 40 gives 18.
  for (int i = 0; i < 80; ++i) tavut[i] = static_cast<unsigned char>(0xF0 + i);
  for (const Tapaus& t : tapaukset) {
    std::filesystem::remove(Polku("Vantra.log"));
    EXPECT_EQ(Kirjoita_Lokiin_Heksana("COM1", tavut, t.maara), 0);
    auto rivit = Rivit();
    // Must stop the test on a mismatch, as the loop below indexes both vectors by the same r.
    ASSERT_EQ(rivit.size(), t.rivit.size()) << t.maara;
    for (std::size_t r = 0; r < rivit.size(); ++r)
      EXPECT_EQ(Aikaleiman_Jalkeen(rivit[r]), t.rivit[r]) << t.maara << " line " << r;
  }
}

TEST_F(Loki_Testi, HeksanaTyhjaTaiNegatiivinenEiKirjoitaMitaan) {
  unsigned char tavu = 1;
  EXPECT_EQ(Kirjoita_Lokiin_Heksana("COM1", &tavu, 0), 0);
  EXPECT_EQ(Kirjoita_Lokiin_Heksana("COM1", &tavu, -3), 0);
  EXPECT_FALSE(std::filesystem::exists(Polku("Vantra.log")));
}

TEST_F(Loki_Testi, KirjoittamatonKansioOhitetaanHiljaa) {
  std::string puuttuva = Polku("ei_ole") + "/";
  // Points the writers at a folder that doesn't exist. They must still return 0 and must not
  // create it, so the return value doesn't tell a caller that the line was lost.
  std::snprintf(kansio, sizeof kansio, "%s", puuttuva.c_str());
  unsigned char tavut[3] = {1, 2, 3};
  EXPECT_EQ(Kirjoita_Lokiin("Tagi:", "teksti"), 0);
  EXPECT_EQ(Kirjoita_Lokiin_Heksana("COM1", tavut, 3), 0);
  EXPECT_FALSE(std::filesystem::exists(Polku("ei_ole")));

  // A folder in the log's place is no file either.
  std::filesystem::create_directory(Polku("Vantra.log"));
  // Back to the existing test folder, so that the next write meets the directory named Vantra.log
  // rather than the missing folder again.
  std::string oma = Kansio() + "/";
  std::snprintf(kansio, sizeof kansio, "%s", oma.c_str());
  EXPECT_EQ(Kirjoita_Lokiin("Tagi:", "teksti"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(Polku("Vantra.log")));
}

}  // namespace
