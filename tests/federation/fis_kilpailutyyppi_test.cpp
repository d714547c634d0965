// The race kind that decides a class's federation outputs.
#include <gtest/gtest.h>

#include "federation/fispoints.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "tests/support/testikansio.h"

namespace {

// The fixture adds nothing to Kisatesti; its name only groups the two tests.
class FisKilpailutyyppi : public Kisatesti {};

struct Tapaus {
  const char* nimi;
  int perhe;
  int laji;
  int eran_taso;
  bool viesti;
  int vali;
  int odotettu;
};

TEST_F(FisKilpailutyyppi, LuokanLajistaJaLahtotavasta) {
  // Level 0 and level 1 both give 151 in a sprint, while level 5 gives 156. The mass start row
  // keeps an interval of 30 and still expects 152, the value that discipline 1 gives only without
  // an interval.
  const Tapaus tapaukset[] = {
      {"aikaa ja sakkoja", 40, 1, 0, false, 30, 154},
      {"viesti", 1, 1, 0, true, 0, 155},
      {"sprintin karsinta, taso 1", 1, 4, 1, false, 15, 151},
      {"sprintin karsinta, taso 0", 1, 4, 0, false, 15, 151},
      {"sprintin erat, taso 5", 1, 4, 5, false, 0, 156},
      {"takaa-ajo valein", 1, 10, 0, false, 30, 153},
      {"valiaikalahto", 1, 1, 0, false, 30, 150},
      {"yhteislahto valista huolimatta", 1, 5, 0, false, 30, 152},
      {"ilman lahtovalia", 1, 1, 0, false, 0, 152},
  };
  const int s = Tee_Testisarja("H21");
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Sarja& sarja = sarjat[s];
    sarja.Sporttype_Family = static_cast<std::uint8_t>(t.perhe);
    sarja.Sporttype_Discipline = static_cast<std::uint8_t>(t.laji);
    // All rows reuse one class, so the old level bits are cleared first. Otherwise the 1 of the
    // third row would remain under the 0 of the fourth.
    sarja.LiputB = (sarja.LiputB & ~SARJA_B_ERAN_TASO_MASKI) |
                   (static_cast<std::uint32_t>(t.eran_taso) << SARJA_B_ERAN_TASO_SIIRTO);
    sarja.LiputC = t.viesti ? (sarja.LiputC | SARJA_C_VIESTIN_SARJA) : (sarja.LiputC & ~SARJA_C_VIESTIN_SARJA);
    sarja.Interval = static_cast<std::uint16_t>(t.vali);
    EXPECT_EQ(t.odotettu, Fis_Kilpailutyyppi(s));
  }
}

TEST_F(FisKilpailutyyppi, KisaKokonaisuutenaJaOtsikonLajiperhe) {
  const int s = Tee_Testisarja("H21");
  // The test writes to sarjat[1] directly, so the new class must have landed there.
  ASSERT_EQ(1, s);
  sarjat[1].Sporttype_Family = 1;
  sarjat[1].Sporttype_Discipline = 1;
  sarjat[1].Interval = 30;
  EXPECT_EQ(150, Fis_Kilpailutyyppi(0));
  sarjat[1].Interval = 0;
  EXPECT_EQ(152, Fis_Kilpailutyyppi(0));
  // Family 40 in record 0 wins over the class's own family 1: class 1 would give 152 without an
  // interval, and now gives 154.
  sarjat[0].Sporttype_Family = 40;
  EXPECT_EQ(154, Fis_Kilpailutyyppi(1));
  EXPECT_EQ(154, Fis_Kilpailutyyppi(0));
}

}  // namespace
