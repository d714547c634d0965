/*
 * Exercises small helpers: bit sets in byte arrays, zero-filled memory blocks, handle closing,
 * system error boxes and a file existence check. Tests of helpers that could raise a message box
 * create a ScriptedResponder before the call; it records the boxes in `shown`, so a test can
 * compare text, caption and flags, or prove that no box appeared. The bit tests work on local
 * arrays alone, while the file test uses the folder of its fixture.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/system.h"
#include "platform/testing.h"
#include "racedata/apu.h"
#include "support/testikansio.h"

TEST(Bitit, MostSignificantBitFirst) {
  unsigned char joukko[4] = {};
  // Bit n lives in byte n / 8 under the mask 0x80 >> (n % 8): bit 9 is byte 1, mask 0x40, and bits
  // 0 and 7 together make 0x81.
  Aseta_Bitti(joukko, 0);
  Aseta_Bitti(joukko, 7);
  Aseta_Bitti(joukko, 9);
  Aseta_Bitti(joukko, 31);
  EXPECT_EQ(joukko[0], 0x81);
  EXPECT_EQ(joukko[1], 0x40);
  EXPECT_EQ(joukko[2], 0x00);
  EXPECT_EQ(joukko[3], 0x01);
  // The result is the masked bit, not 1, so callers must test it against zero.
  EXPECT_EQ(Testaa_Bitti(joukko, 0), 0x80);
  EXPECT_EQ(Testaa_Bitti(joukko, 9), 0x40);
  EXPECT_EQ(Testaa_Bitti(joukko, 8), 0);
  EXPECT_EQ(Laske_Bitit(joukko, 4), 4);

  Nollaa_Bitti(joukko, 0);
  Nollaa_Bitti(joukko, 8);  // already clear: nothing changes
  EXPECT_EQ(joukko[0], 0x01);
  EXPECT_EQ(joukko[1], 0x40);
  EXPECT_EQ(Testaa_Bitti(joukko, 0), 0);
  EXPECT_EQ(Laske_Bitit(joukko, 4), 3);
}

TEST(Bitit, CountsEveryByteValue) {
  unsigned char kaikki[256];
  for (int i = 0; i < 256; ++i) kaikki[i] = static_cast<unsigned char>(i);
  // Over all 256 values each of the 8 bit positions is set in half of them: 8 * 128 = 1024.
  EXPECT_EQ(Laske_Bitit(kaikki, 256), 256 * 8 / 2);
  EXPECT_EQ(Laske_Bitit(kaikki, 0), 0);
  const unsigned char taysi[3] = {0xFF, 0xFF, 0x0F};
  EXPECT_EQ(Laske_Bitit(taysi, 3), 20);
}

TEST(Muisti, BlockIsZeroFilledAndFreed) {
  pftest::ScriptedResponder vastaaja;
  auto* lohko = static_cast<unsigned char*>(Varaa_Muisti(nullptr, 1000));
  ASSERT_NE(lohko, nullptr);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(lohko[i], 0) << i;
  EXPECT_NE(Vapauta_Muisti(nullptr, lohko), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST(Kahva, InvalidOrNoneIsPassedOver) {
  pftest::ScriptedResponder vastaaja;
  // Both empty forms return the same value as a real close, so a caller can store the result back
  // in its handle variable and close again harmlessly.
  EXPECT_EQ(Sulje_Kahva(INVALID_HANDLE_VALUE), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Sulje_Kahva(nullptr), INVALID_HANDLE_VALUE);
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST(Kahva, ClosesAnEventAndGivesTheInvalidValue) {
  pftest::ScriptedResponder vastaaja;
  HANDLE tapahtuma = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(tapahtuma, nullptr);
  EXPECT_EQ(Sulje_Kahva(tapahtuma), INVALID_HANDLE_VALUE);
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST(Jarjestelmavirhe, ShowsTheSystemTextOfTheLastError) {
  pftest::ScriptedResponder vastaaja;
  // Set right before the call, since another system call in between could replace the last error.
  SetLastError(ENOENT);
  EXPECT_EQ(Nayta_Jarjestelmavirhe(nullptr, "C:\\kisat\\puuttuu.dat"), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, SystemErrorText(ENOENT));
  EXPECT_FALSE(vastaaja.shown[0].text.empty());
  EXPECT_EQ(vastaaja.shown[0].caption, "C:\\kisat\\puuttuu.dat");
  EXPECT_EQ(vastaaja.shown[0].flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
}

TEST(Jarjestelmavirhe, CodeFromTheCallerAndAModule) {
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Nayta_Virhekoodin_Teksti_Moduulista(nullptr, "GetOpenFileName", EACCES, "Comdlg32.dll"), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, SystemErrorText(EACCES));
  EXPECT_EQ(vastaaja.shown[0].caption, "GetOpenFileName");
}

TEST(Jarjestelmavirhe, CodeWithoutTextIsShownAsANumber) {
  const DWORD koodi = 987654;
  pftest::ScriptedResponder vastaaja;
  Nayta_Virhekoodin_Teksti_Moduulista(nullptr, "Virhe", koodi, nullptr);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Järjestelmävirhe 987654");
}

class Tiedosto : public Testikansio {};

TEST_F(Tiedosto, ExistsOnlyWhenReadable) {
  const std::string nimi = Polku("kisa.dat");
  EXPECT_FALSE(Tiedosto_On_Olemassa(nimi.c_str()));
  std::FILE* f = std::fopen(nimi.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // Nothing was written: a file of zero bytes still counts as existing.
  std::fclose(f);
  EXPECT_TRUE(Tiedosto_On_Olemassa(nimi.c_str()));
  EXPECT_TRUE(Tiedosto_On_Olemassa("kisa.dat"));  // relative to the working folder
  std::remove(nimi.c_str());
  EXPECT_FALSE(Tiedosto_On_Olemassa(nimi.c_str()));
  EXPECT_FALSE(Tiedosto_On_Olemassa(nullptr));
}
