// The class record as it is stored in the race file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "classes/sarjataulukko.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "support/testikansio.h"

namespace {

// Checks that a class record copied from raw file bytes has its fields at the offsets the race
// file uses, that an old kilometre distance turns into metres just once, and that flag words keep
// their value through text. The layout test copies 288 bytes into the record and back. The
// distance tests plant a double in a zeroed record and watch the bit that marks metres. The text
// tests run on the Kisatesti tables, because the class functions take a class number instead of a
// record. Expected bytes assume a little-endian machine.
template <typename T>
void Kirjoita(unsigned char* tavut, int paikka, T arvo) {
  std::memcpy(tavut + paikka, &arvo, sizeof arvo);
}

TEST(Sarjatietue, LippusanatJaTietuetyyppiOvatTiedostonPaikoillaan) {
  unsigned char tavut[288] = {};
  Kirjoita<std::uint32_t>(tavut, 178, 0x11223344u);
  Kirjoita<std::uint32_t>(tavut, 182, 0x55667788u);
  // On a little-endian machine the bytes from +186 are 02 05 80 00. The 05 therefore lands in
  // +187, and the 80 in +188 is bit 23, which the metres check below reads.
  Kirjoita<std::uint32_t>(tavut, 186, 0x00800502u);  // record type 5 in byte +187
  Kirjoita<std::uint32_t>(tavut, 190, 0x00000002u);
  Kirjoita<std::uint16_t>(tavut, 110, 7);
  std::memcpy(tavut + 166, "H21     ", 8);
  Kirjoita<std::uint16_t>(tavut, 224, 185);  // athletics bar height
  Kirjoita<std::int16_t>(tavut, 234, -12);   // wind

  Sarja s;
  // The copy takes sizeof s bytes out of a 288-byte buffer, and the last comparison covers all
  // 288, so the record has to be exactly that long.
  std::memcpy(&s, tavut, sizeof s);
  // The words are copied to locals because EXPECT_EQ binds its arguments by reference, and a word
  // at offset 178 isn't aligned for that. The unary plus further down serves the same end by
  // making a temporary.
  const std::uint32_t a = s.LiputA, b = s.LiputB, c = s.LiputC, d = s.LiputD;
  EXPECT_EQ(a, 0x11223344u);
  EXPECT_EQ(b, 0x55667788u);
  EXPECT_EQ(c, 0x00800502u);
  EXPECT_EQ(d, 0x00000002u);
  EXPECT_EQ(+s.Lajin_Tietuetyyppi, TIETUETYYPPI_YLEISURHEILU);
  EXPECT_EQ(static_cast<int>((c & SARJA_C_TIETUETYYPPI_MASKI) >> SARJA_C_TIETUETYYPPI_SIIRTO), 5);
  EXPECT_TRUE((c & SARJA_C_MATKA_METREINA) != 0);
  EXPECT_TRUE((d & SARJA_D_OMA_FINAALI) != 0);
  EXPECT_EQ(+s.Seqno, 7);
  // Compared as eight raw bytes: the code fills its field with spaces and leaves no room for a
  // terminator.
  EXPECT_EQ(std::memcmp(s.Class, "H21     ", 8), 0);
  EXPECT_EQ(+s.Riman_Korkeus, 185);
  EXPECT_EQ(+s.Tuuli, -12);

  // Writing through the fields gives the same bytes back.
  unsigned char takaisin[288];
  std::memcpy(takaisin, &s, sizeof s);
  EXPECT_EQ(std::memcmp(takaisin, tavut, sizeof tavut), 0);
}

// One old distance in kilometres and the whole metres expected after conversion.
struct VanhaMatka {
  double km;
  std::uint32_t metrit;
};

class VanhaMatkaTest : public ::testing::TestWithParam<VanhaMatka> {};

TEST_P(VanhaMatkaTest, KilometritMuuttuvatMetreiksi) {
  Sarja s{};
  std::memset(&s, 0, sizeof s);
  // With the metres bit clear the record counts as old, so its distance is still a double in
  // kilometres. The type bits are set to show that conversion leaves them alone.
  s.LiputC = 0x00000100u;  // record type 1, bit 23 clear
  const double km = GetParam().km;
  // The double takes bytes 80 to 87 and is written as raw bytes, since the record has no field of
  // that type there.
  std::memcpy(reinterpret_cast<unsigned char*>(&s) + 80, &km, sizeof km);
  EXPECT_TRUE(Muunna_Vanha_Matka(s));
  const std::uint32_t metrit = s.Distance, c = s.LiputC;
  EXPECT_EQ(metrit, GetParam().metrit);
  EXPECT_EQ(c, 0x00000100u | SARJA_C_MATKA_METREINA);
  // The converted number needs four bytes, the double had eight. For 1.5 the double ends in F8 3F,
  // which would stay behind if the rest weren't cleared.
  for (unsigned char tavu : s.Varattu84) EXPECT_EQ(tavu, 0);
}

// 2.9996 km is 2999.6 m and gives 3000, while 2.9994 gives 2999, so the result is rounded and not
// cut. Negative, NaN and too large values (1e12 km is 1e15 m, beyond 32 bits) become 0, yet still
// count as converted.
INSTANTIATE_TEST_SUITE_P(Matkat, VanhaMatkaTest,
                         ::testing::Values(VanhaMatka{1.5, 1500}, VanhaMatka{10.0, 10000}, VanhaMatka{0.0, 0},
                                           VanhaMatka{42.195, 42195}, VanhaMatka{2.9996, 3000},
                                           VanhaMatka{2.9994, 2999}, VanhaMatka{-3.0, 0},
                                           VanhaMatka{std::numeric_limits<double>::quiet_NaN(), 0},
                                           VanhaMatka{1e12, 0}));

TEST(Sarjatietue, MetreinaTallennettuMatkaJaaEnnalleen) {
  Sarja s{};
  std::memset(&s, 0, sizeof s);
  s.LiputC = SARJA_C_MATKA_METREINA;
  s.Distance = 1500;
  s.Varattu84[0] = 0x3F;  // a leftover byte is not the distance
  // False means nothing was done. Without the test of the bit, a second call would read 1500 and
  // the leftover byte as a double and destroy the distance.
  EXPECT_FALSE(Muunna_Vanha_Matka(s));
  EXPECT_EQ(+s.Distance, 1500u);
  EXPECT_EQ(+s.Varattu84[0], 0x3F);
}

class Lipputeksti : public Kisatesti {};

TEST_F(Lipputeksti, SanatAjaBHeksanaJaCDTavuittainMuistinJarjestyksessa) {
  const int sarja = Tee_Testisarja("H21");
  Sarja& s = sarjat[sarja];
  s.LiputA = 0x8000000Fu;
  s.LiputB = 0x00100003u;
  s.LiputC = 0x01020304u;
  s.LiputD = 0xA0B0C0D0u;
  char teksti[64];
  const int pituus = Sarjan_Liput_Tekstina(sarja, teksti);
  // A and B are printed as numbers, C and D as bytes in memory order with no space between:
  // 0x01020304 becomes 04030201. The text is 40 characters long.
  EXPECT_STREQ(teksti, "A=8000000F B=00100003 C=04030201D0C0B0A0");
  EXPECT_EQ(pituus, static_cast<int>(std::strlen(teksti)));

  // The reader of the same text gives the words back.
  const int toinen = Tee_Testisarja("D21");
  // Read into a second class, so that the values can't simply be the ones left in the first.
  ASSERT_EQ(Lue_Sarjan_Liput_Tekstista(toinen, teksti), 0);
  const std::uint32_t a = sarjat[toinen].LiputA, b = sarjat[toinen].LiputB, c = sarjat[toinen].LiputC,
                      d = sarjat[toinen].LiputD;
  EXPECT_EQ(a, 0x8000000Fu);
  EXPECT_EQ(b, 0x00100003u);
  EXPECT_EQ(c, 0x01020304u);
  EXPECT_EQ(d, 0xA0B0C0D0u);
}

TEST_F(Lipputeksti, KilpailijanTilasanaKahdeksallaHeksanumerolla) {
  Kilpailija k{};
  std::memset(&k, 0, sizeof k);
  k.Flags = TILA_EI_LOPPUTULOSTA | TILA_DNS | TILA_KOMMENTTI;
  char teksti[16];
  EXPECT_EQ(Kilpailijan_Liput_Tekstina(&k, teksti), 8);
  // The three bits add up to 0x4041, and leading zeros fill the text to eight digits.
  EXPECT_STREQ(teksti, "00004041");
}

}  // namespace
