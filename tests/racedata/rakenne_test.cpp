/*
 * Pins the byte layout of the competitor, class and header records. Static assertions hold the
 * three types at 288 bytes, and each test fills fields of a zeroed record with distinctive values,
 * then reads the raw bytes back at fixed offsets. A checked field that moves, or whose byte order
 * changes, no longer gives the stored value. For the header only the size is checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"

// The records are written to the race file byte for byte: the fields must sit
// at their offsets, little-endian, whatever the compiler would prefer.
static_assert(sizeof(Kilpailija) == 288);
static_assert(sizeof(Sarja) == 288);
static_assert(sizeof(KisaOtsikko) == 288);

namespace {

// Copies the bytes out instead of casting the pointer, since a field may sit at an unaligned
// offset: the four-byte flags at 178 are not on a multiple of 4. The offset counts bytes and is
// not range-checked.
template <typename T>
T Lue(const void* tietue, int kohta) {
  T arvo;
  std::memcpy(&arvo, static_cast<const unsigned char*>(tietue) + kohta, sizeof arvo);
  return arvo;
}

}  // namespace

TEST(Rakenne, CompetitorFieldsAtTheirOffsets) {
  Kilpailija k{};
  k.Penalty = -5000;
  k.Starttime = 36000000;
  k.Totaltime = 123456;
  k.ClassID = 12;
  k.Bib = -2;
  k.TeamID = 0xBEEF;
  std::memcpy(k.Name, "Nimi", 4);
  k.Gender = 'N';
  k.Dayofbirth = 31;
  k.Flags = 0x01020304;
  k.Fispoints = 12.5f;
  k.SecShooting = 77;
  k.PersonBest = 9999;
  k.Penalties_done = 3;

  const auto* t = reinterpret_cast<const unsigned char*>(&k);
  EXPECT_EQ(Lue<std::int32_t>(t, 0), -5000);
  EXPECT_EQ(Lue<std::uint32_t>(t, 4), 36000000u);
  EXPECT_EQ(Lue<std::int32_t>(t, 12), 123456);
  EXPECT_EQ(Lue<std::int16_t>(t, 44), 12);
  EXPECT_EQ(Lue<std::int16_t>(t, 46), -2);
  EXPECT_EQ(t[58], 0xEF);  // little-endian
  EXPECT_EQ(t[59], 0xBE);
  EXPECT_EQ(std::memcmp(t + 60, "Nimi", 4), 0);
  EXPECT_EQ(t[230], 'N');
  EXPECT_EQ(t[235], 31);
  EXPECT_EQ(t[236], 0x04);
  EXPECT_EQ(t[239], 0x01);
  EXPECT_EQ(Lue<float>(t, 240), 12.5f);
  EXPECT_EQ(Lue<std::int16_t>(t, 262), 77);
  EXPECT_EQ(Lue<std::int32_t>(t, 272), 9999);
  EXPECT_EQ(t[253], 3);
}

TEST(Rakenne, ClassFieldsAtTheirOffsets) {
  Sarja s{};
  s.Firststart = EI_AIKAA;
  s.Fee = 8.0;
  s.Athletes = 0x1234;
  s.Seqno = -1;
  std::memcpy(s.Class, "M21     ", 8);
  s.LiputA = SARJA_A_ARVOTTU | SARJA_A_RAJATTU;
  s.LiputB = SARJA_B_ERILLINEN_KOKOONPANO | SARJATYYPPI_JOUKKUE;
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  s.LiputD = 0xA0B0C0D0;
  s.ClassPenaltyPoints = 4;
  s.Oikeat_Arviot[1][0] = 150;  // estimate 2 of race 1
  s.Tuuli = -12;
  s.Seurantaennuste = 0x00FFFF;

  const auto* t = reinterpret_cast<const unsigned char*>(&s);
  EXPECT_EQ(Lue<std::int32_t>(t, 36), EI_AIKAA);
  EXPECT_EQ(Lue<double>(t, 64), 8.0);
  EXPECT_EQ(Lue<std::uint16_t>(t, 88), 0x1234);
  EXPECT_EQ(Lue<std::int16_t>(t, 110), -1);
  EXPECT_EQ(std::memcmp(t + 166, "M21", 3), 0);
  EXPECT_EQ(Lue<std::uint32_t>(t, 178), 0x80002u);
  EXPECT_EQ(Lue<std::uint32_t>(t, 182), 0x20000001u);
  EXPECT_EQ(t[187], 2);
  // The four bytes from 186 are 00 02 00 00, which reads as 0x0200 in little-endian order, so the
  // neighbours of byte 187 are shown to stay zero.
  EXPECT_EQ(Lue<std::uint32_t>(t, 186), 0x0200u);
  EXPECT_EQ(Lue<std::uint32_t>(t, 190), 0xA0B0C0D0u);
  EXPECT_EQ(Lue<std::int16_t>(t, 226), 4);
  EXPECT_EQ(Lue<std::int16_t>(t, 220), 150);
  EXPECT_EQ(Lue<std::int16_t>(t, 234), -12);
  EXPECT_EQ(Lue<std::uint32_t>(t, 284), 0x00FFFFu);

  EXPECT_TRUE(Sarja_Arvottu(s));
  EXPECT_TRUE(Sarja_Rajattu(s));
  EXPECT_FALSE(Sarja_Ajan_Mukaan(s));
  EXPECT_EQ(Sarjan_Tyyppi(s), SARJATYYPPI_JOUKKUE);
}
