// Distances read from text and the combined classes of a competitor.
#include "publish/matkatekstit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "support/testikansio.h"

namespace {

TEST(Matkatekstit, DistanceInKilometres) {
  const struct {
    const char* teksti;
    int pituus;
    double km;
  } tapaukset[] = {
      {"12km", 4, 12.0},      {"12,5", 4, 12.5},   {"12500", 5, 12.5}, {"7.5", 3, 7.5},
      {"42", 2, 0.042},       {"5", 1, 0.005},     {"750", 3, 0.75},   {"10,5km", 6, 10.5},
      {"12.25km", 7, 12.25},  {"2,5", 3, 2.5},     {"", 0, 0.0},       {"12500", 2, 0.012},
      {"12500", 0, 0.0},      {"12500", -4, 0.0},  {"1,5", 2, 0.001},
      // Metres past the int range stay what they say.
      {"5000000000", 10, 5000000.0},
      // Texts the number reader takes for infinity or not-a-number are no distance.
      {"nan.", 4, 0.0},       {"inf,", 4, 0.0},    {"-infkm", 6, 0.0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::string(t.teksti) + " / " + std::to_string(t.pituus));
    char teksti[16];
    std::strcpy(teksti, t.teksti);
    EXPECT_DOUBLE_EQ(Lue_Matka_Kilometreina(teksti, t.pituus), t.km);
    EXPECT_STREQ(teksti, t.teksti);  // read from a copy
  }
}

TEST(Matkatekstit, TextWithoutTerminatorWithinItsLength) {
  char teksti[5] = {'1', '2', 'k', 'm', '9'};
  EXPECT_DOUBLE_EQ(Lue_Matka_Kilometreina(teksti, 4), 12.0);
  EXPECT_DOUBLE_EQ(Lue_Matka_Kilometreina(teksti, 3), 0.012);
}

using Yhdistelmasarjat = Kisatesti;

// A new class in use with the combined type.
int Yhdistelma(const char* koodi) {
  const int s = Tee_Testisarja(koodi);
  if (s > 0) sarjat[s].LiputB |= SARJATYYPPI_VIRTUAALI;
  return s;
}

TEST_F(Yhdistelmasarjat, CodesInClassOrder) {
  const int h21 = Tee_Testisarja("H21");
  const int yhd = Yhdistelma("YHD");
  const int muu = Yhdistelma("MUU");
  const int kok = Yhdistelma("KOK");
  const int pois = Yhdistelma("POIS");
  ASSERT_TRUE(h21 > 0 && yhd > 0 && muu > 0 && kok > 0 && pois > 0);
  sarjat[yhd].Seqno = 9;  // shown after KOK but numbered before it
  const int eka = Lisaa_Kilpailija(h21, 1, "Eka", 0);
  const int toka = Lisaa_Kilpailija(h21, 2, "Toka", 0);
  ASSERT_GE(eka, 0);
  ASSERT_GE(toka, 0);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(yhd, eka), eka);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(kok, eka), eka);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(pois, eka), eka);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(muu, toka), toka);
  sarjat[pois].Seqno = 0;  // no longer in use

  char teksti[64];
  std::memset(teksti, 'z', sizeof teksti);
  EXPECT_EQ(Kilpailijan_Yhdistelmasarjat(teksti, static_cast<std::int16_t>(eka)), 7);
  EXPECT_STREQ(teksti, "YHD,KOK");
  std::memset(teksti, 'z', sizeof teksti);
  EXPECT_EQ(Kilpailijan_Yhdistelmasarjat(teksti, static_cast<std::int16_t>(toka)), 3);
  EXPECT_STREQ(teksti, "MUU");

  // A class that is no longer combined leaves the list.
  sarjat[yhd].LiputB &= ~SARJA_B_TYYPPI_MASKI;
  EXPECT_EQ(Kilpailijan_Yhdistelmasarjat(teksti, static_cast<std::int16_t>(eka)), 3);
  EXPECT_STREQ(teksti, "KOK");
}

TEST_F(Yhdistelmasarjat, NothingWrittenWithoutCombinedClasses) {
  const int h21 = Tee_Testisarja("H21");
  const int yhd = Yhdistelma("YHD");
  ASSERT_TRUE(h21 > 0 && yhd > 0);
  const int eka = Lisaa_Kilpailija(h21, 1, "Eka", 0);
  const int toka = Lisaa_Kilpailija(h21, 2, "Toka", 0);
  ASSERT_GE(eka, 0);
  ASSERT_GE(toka, 0);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(yhd, toka), toka);

  char teksti[16];
  std::strcpy(teksti, "koskematon");
  EXPECT_EQ(Kilpailijan_Yhdistelmasarjat(teksti, static_cast<std::int16_t>(eka)), 0);
  EXPECT_STREQ(teksti, "koskematon");
  // A free slot (class 0) gives nothing though its bit is set.
  kilpailijat[toka]->ClassID = 0;
  EXPECT_EQ(Kilpailijan_Yhdistelmasarjat(teksti, static_cast<std::int16_t>(toka)), 0);
  EXPECT_STREQ(teksti, "koskematon");
  // Slots outside the table.
  EXPECT_EQ(Kilpailijan_Yhdistelmasarjat(teksti, -1), 0);
  EXPECT_EQ(Kilpailijan_Yhdistelmasarjat(teksti, 32767), 0);
  EXPECT_STREQ(teksti, "koskematon");
}

}  // namespace
