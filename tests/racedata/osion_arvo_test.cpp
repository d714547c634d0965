// Reading the value of a settings section's n-th key.
#include <gtest/gtest.h>

#include <string>

#include "platform/profile.h"
#include "racedata/sarjakilpailu.h"
#include "support/testikansio.h"

namespace {

// Writes a small INI file and checks, case by case, that the length and the text Lue_Osion_N_Arvo
// gives for a key position agree with it.
class OsionArvo : public Testikansio {};

TEST_F(OsionArvo, TheNthKeyInFileOrderOrMinusOne) {
  const std::string ini = Polku("mallit.ini");
  ASSERT_TRUE(WritePrivateProfileString("omatHTMLmallit", "Kevät", "c:\\mallit\\kevat.ini", ini.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("omatHTMLmallit", "Tyhja", "", ini.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("omatHTMLmallit", "Syys", "syys.ini", ini.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("Muu", "a", "1", ini.c_str()));
  struct Tapaus {
    int n;
    const char* osio;
    int pituus;
    const char* arvo;
  };
  // Positions count from 0, so with three keys 3 is the first one out of range. An empty value
  // gives length 0, which is distinct from -1 for a missing key or section. "muu" finds the
  // section written as "Muu".
  const Tapaus tapaukset[] = {
      {0, "omatHTMLmallit", 19, "c:\\mallit\\kevat.ini"},
      {1, "omatHTMLmallit", 0, ""},
      {2, "omatHTMLmallit", 8, "syys.ini"},
      {3, "omatHTMLmallit", -1, ""},
      {-1, "omatHTMLmallit", -1, ""},
      {0, "Puuttuu", -1, ""},
      {0, "muu", 1, "1"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.n) + " " + t.osio);
    // Starts non-empty, so the -1 rows also show that the buffer gets emptied.
    char puskuri[64] = "x";
    EXPECT_EQ(Lue_Osion_N_Arvo(t.n, t.osio, ini.c_str(), puskuri, sizeof puskuri), t.pituus);
    EXPECT_STREQ(puskuri, t.arvo);
  }
  // A small buffer takes what fits.
  char pieni[5] = "";
  // Five bytes hold four characters and the terminator; the length returned is that of the cut
  // text, 4 and not 8.
  EXPECT_EQ(Lue_Osion_N_Arvo(2, "omatHTMLmallit", ini.c_str(), pieni, sizeof pieni), 4);
  EXPECT_STREQ(pieni, "syys");
}

}  // namespace
