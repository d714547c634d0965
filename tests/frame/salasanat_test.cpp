/*
 * Exercises password storage from the bottom up: the FEAL-8 cipher, its CBC chaining, the
 * hexadecimal helpers, and then storing and reading passwords through a key file and an ini file.
 * The code under test keeps state between calls: the subkeys set by Feal_Avainlista, the chaining
 * value set by Feal_Aseta_Alkuarvo, and the key file values that Alusta_Salasanasuojaus starts
 * over with. Cipher tests therefore set the key before any block and the initial value before each
 * CBC run. Password tests call Alusta_Salasanasuojaus again wherever they mean a program restart,
 * usually after altering or removing the key file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/kehys.h"
#include "racedata/salasanat.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "support/testikansio.h"

namespace {

// Kept apart from Heksat_Tavuiksi, so the cipher tests do not lean on a helper that is itself
// under test. An odd last digit is dropped by the halving, and std::stoi throws on a pair that
// does not start as a number.
std::vector<unsigned char> Tavut(const std::string& heksat) {
  std::vector<unsigned char> t(heksat.size() / 2);
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<unsigned char>(std::stoi(heksat.substr(2 * i, 2), nullptr, 16));
  return t;
}

std::string Heksoina(const unsigned char* tavut, int n) {
  std::string s;
  // Two digits and the terminator that snprintf writes.
  char pari[3];
  for (int i = 0; i < n; ++i) {
    std::snprintf(pari, sizeof pari, "%02X", tavut[i]);
    s += pari;
  }
  return s;
}



std::string Suojaa(const std::string& salasana) {
  char ulos[SUOJATTU_PITUUS];
  const int tulos = Suojaa_Salasana(static_cast<std::int16_t>(salasana.size()), salasana.c_str(), ulos);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns a string.
  EXPECT_EQ(tulos, static_cast<int>(std::strlen(ulos)));
  return ulos;
}

std::string Pura(const std::string& tallennettu, int* tulos = nullptr) {
  char ulos[SALASANA_PITUUS];
  // Filled so that an empty result can only come from a terminator the call itself wrote; refused
  // reads are checked that way.
  std::memset(ulos, 'x', sizeof ulos);
  const int t = Pura_Suojattu_Salasana(static_cast<std::int16_t>(tallennettu.size()), tallennettu.c_str(), ulos);
  if (tulos) *tulos = t;
  return ulos;
}

}  // namespace

// ---- FEAL-8 against the published description -----------------------------------

// The published FEAL-8 example: key 0123456789ABCDEF, plaintext 0, with its
// sixteen subkeys and ciphertext CEEF2C86F2490752.
TEST(Feal8, PublishedTestVector) {
  const auto avain = Tavut("0123456789ABCDEF");
  ASSERT_EQ(Feal_Avainlista(avain.data()), 0);
  const std::uint16_t julkaistut[16] = {0xDF3B, 0xCA36, 0xF17C, 0x1AEC, 0x45A5, 0xB9C7, 0x26EB, 0xAD25,
                                        0x8B2A, 0xECB7, 0xAC50, 0x9D4C, 0x22CD, 0x479B, 0xA8D5, 0x0CB5};
  // Checked before any block is enciphered, so a fault in the key schedule shows up by subkey
  // number and not just as a wrong ciphertext.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Feal_Aliavain(i), julkaistut[i]) << "K" << i;

  const unsigned char selva[8] = {};
  unsigned char salattu[8];
  ASSERT_EQ(Feal_Salaa_Lohko(selva, salattu), 0);
  EXPECT_EQ(Heksoina(salattu, 8), "CEEF2C86F2490752");

  unsigned char takaisin[8];
  ASSERT_EQ(Feal_Pura_Lohko(salattu, takaisin), 0);
  EXPECT_EQ(Heksoina(takaisin, 8), "0000000000000000");
}

TEST(Feal8, CbcChainsBlocksAndRoundTrips) {
  const auto avain = Tavut("0123456789ABCDEF");
  const auto alkuarvo = Tavut("1122334455667788");
  unsigned char selva[40];
  // The cast wraps values past 255: i = 39 gives 276, stored as 20.
  for (int i = 0; i < 40; ++i) selva[i] = static_cast<unsigned char>(i * 7 + 3);
  // Two equal blocks must encipher differently in CBC.
  std::memcpy(selva + 8, selva, 8);

  Feal_Avainlista(avain.data());
  Feal_Aseta_Alkuarvo(alkuarvo.data());
  unsigned char salattu[40];
  ASSERT_EQ(Feal_Salaa_Cbc(selva, salattu, 40), 0);
  EXPECT_NE(std::memcmp(salattu, salattu + 8, 8), 0);

  // Block by block by hand: C[i] = E(P[i] ^ C[i-1]), C[-1] = initial value.
  unsigned char edellinen[8];
  // Starts as the initial value and then holds the previous ciphertext block. This repeats the
  // chaining with single-block calls only, so it checks Feal_Salaa_Cbc without using it.
  std::memcpy(edellinen, alkuarvo.data(), 8);
  for (int b = 0; b < 5; ++b) {
    unsigned char lohko[8], odotettu[8];
    for (int j = 0; j < 8; ++j) lohko[j] = selva[8 * b + j] ^ edellinen[j];
    Feal_Salaa_Lohko(lohko, odotettu);
    EXPECT_EQ(Heksoina(salattu + 8 * b, 8), Heksoina(odotettu, 8)) << "block " << b;
    std::memcpy(edellinen, odotettu, 8);
  }

  // Enciphering has moved the chaining value on, so it must be set back before deciphering;
  // otherwise the first block would be mixed with the wrong value.
  Feal_Aseta_Alkuarvo(alkuarvo.data());
  unsigned char purettu[40];
  ASSERT_EQ(Feal_Pura_Cbc(salattu, purettu, 40), 0);
  EXPECT_EQ(std::memcmp(purettu, selva, 40), 0);

  // The chaining value is left at the last ciphertext block: a continuation
  // enciphers as if the two runs were one.
  Feal_Aseta_Alkuarvo(alkuarvo.data());
  unsigned char osissa[40];
  // Two blocks, then three, with no new initial value between. The third block must be mixed with
  // the second ciphertext block for the result to match the single 40-byte run.
  Feal_Salaa_Cbc(selva, osissa, 16);
  Feal_Salaa_Cbc(selva + 16, osissa + 16, 24);
  EXPECT_EQ(std::memcmp(osissa, salattu, 40), 0);
}

TEST(Feal8, CbcRefusesPartialBlocks) {
  const auto avain = Tavut("0123456789ABCDEF");
  Feal_Avainlista(avain.data());
  unsigned char sisaan[16] = {1, 2, 3}, ulos[16];
  // A marker pattern that shows any write. Length 12 holds one whole block and 4 bytes over, and
  // not even that whole block may be written before the refusal.
  std::memset(ulos, 0x5A, sizeof ulos);
  EXPECT_EQ(Feal_Salaa_Cbc(sisaan, ulos, 12), -1);
  EXPECT_EQ(Feal_Pura_Cbc(sisaan, ulos, 7), -1);
  for (unsigned char c : ulos) EXPECT_EQ(c, 0x5A);
  // Zero is a whole number of blocks, so it succeeds with nothing to do instead of giving -1.
  EXPECT_EQ(Feal_Salaa_Cbc(sisaan, ulos, 0), 0);
  EXPECT_EQ(Feal_Pura_Cbc(sisaan, ulos, 0), 0);
}

// ---- Hexadecimal helpers ---------------------------------------------------------

TEST(Heksat, DigitValues) {
  // The signs just outside each digit range are here: '/' and ':' around 0-9, '@' and 'G' around
  // A-F, '`' and 'g' around a-f. Anything that is not a digit counts as 0, so the value alone
  // cannot tell '0' from a bad character; On_Heksaa does that. 0xC4 is negative where char is
  // signed.
  const struct {
    char merkki;
    int arvo;
  } taulu[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}, {'a', 10}, {'f', 15}, {'G', 0}, {'g', 0}, {' ', 0},
               {'\0', 0}, {'/', 0}, {':', 0}, {'@', 0}, {'`', 0}, {static_cast<char>(0xC4), 0}};
  for (const auto& r : taulu) EXPECT_EQ(Heksanumeron_Arvo(r.merkki), r.arvo) << "char " << int(r.merkki);
}

TEST(Heksat, TextToBytes) {
  // An odd last digit becomes the high half of a byte: "ABC" gives AB C0. Bad characters read as
  // 0, so "1G2h" gives 10 20. A negative count converts nothing.
  const struct {
    const char* teksti;
    int merkkeja;
    int tavuja;
    const char* odotettu;
  } taulu[] = {
      {"ABC", 3, 2, "ABC0"},          {"abcdef", 6, 3, "ABCDEF"},  {"00ff10", 6, 3, "00FF10"},
      {"1G2h", 4, 2, "1020"},          {"7", 1, 1, "70"},           {"12345678", 4, 2, "1234"},
      {"ABCD", 3, 2, "ABC0"},  // the digit after the counted ones is not read
      {"", 0, 0, ""},                  {"FF", -1, 0, ""},
  };
  for (const auto& r : taulu) {
    unsigned char ulos[8];
    // The longest row gives 3 bytes, so ulos[n] is always inside the buffer and must still hold
    // the marker.
    std::memset(ulos, 0xEE, sizeof ulos);
    const int n = Heksat_Tavuiksi(r.teksti, ulos, r.merkkeja);
    EXPECT_EQ(n, r.tavuja) << r.teksti;
    EXPECT_EQ(Heksoina(ulos, n), r.odotettu) << r.teksti;
    EXPECT_EQ(ulos[n], 0xEE) << "wrote past its bytes: " << r.teksti;
  }
}

TEST(Heksat, BytesToText) {
  const unsigned char tavut[] = {0x00, 0x0F, 0xA5, 0xFF, 0x10};
  char ulos[16];
  EXPECT_EQ(Tavut_Heksoiksi(tavut, ulos, 5), 10);
  EXPECT_STREQ(ulos, "000FA5FF10");
  // Old text is put in first, to show that a zero or negative count still writes the terminator
  // and does not leave the buffer as it was.
  std::strcpy(ulos, "xyz");
  EXPECT_EQ(Tavut_Heksoiksi(tavut, ulos, 0), 0);
  EXPECT_STREQ(ulos, "");
  std::strcpy(ulos, "xyz");
  EXPECT_EQ(Tavut_Heksoiksi(tavut, ulos, -3), 0);
  EXPECT_STREQ(ulos, "");
}

TEST(Heksat, IsHexadecimal) {
  // Only the first n characters are judged, so "12G4" passes with n = 2. With n zero or negative
  // there is nothing to reject and the answer is 1. "1" with n = 2 fails, because the terminator
  // is counted and is no digit.
  const struct {
    const char* teksti;
    int n;
    int tulos;
  } taulu[] = {{"12aF", 4, 1}, {"12G4", 4, 0}, {"12G4", 2, 1}, {"", 0, 1},     {"zz", 0, 1},
               {"zz", -1, 1},  {"0123456789abcdefABCDEF", 22, 1}, {"12 4", 4, 0}, {"1", 2, 0}};
  for (const auto& r : taulu) EXPECT_EQ(On_Heksaa(r.teksti, r.n), r.tulos) << r.teksti << " n=" << r.n;
}

TEST(Heksat, MixingIsXor) {
  const unsigned char teksti[4] = {'a', 'b', 0, 0xFF};
  const unsigned char tayte[4] = {0xFF, 0x00, 0x5A, 0xFF};
  unsigned char ulos[5] = {0, 0, 0, 0, 0x77};
  // Worked by hand: 61^FF = 9E, 62^00 = 62, 00^5A = 5A, FF^FF = 00. The zero byte in the text does
  // not end the run, and the fifth byte, 77, must stay untouched.
  EXPECT_EQ(Sekoita_Salasana(teksti, tayte, ulos, 4), 0);
  EXPECT_EQ(Heksoina(ulos, 5), "9E625A0077");
}

// ---- Stored passwords ------------------------------------------------------------

class Salasanat : public Testikansio {
 protected:
  // The base goes first, so that the test folder is set up before start-up looks for the key file
  // in it. Each test then begins like a first run.
  void SetUp() override {
    Testikansio::SetUp();
    Alusta_Salasanasuojaus();
  }
  std::string Avaintiedosto() const { return Polku(SALASANA_AVAINTIEDOSTO); }
  // Collects the messages shown to the user, so tests can check both their wording and that none
  // appeared.
  pftest::ScriptedResponder vastaaja;
};

TEST_F(Salasanat, LengthsAndRoundTrips) {
  // Length is rounded up to whole 8-byte blocks, two digits a byte: 1-8 bytes give 16 digits, 9-16
  // give 32, 17-24 give 48. An exact multiple gets no extra block. The counts take ä, ö and Å as
  // one byte each; as two bytes, "8merkkiä" would be 9 bytes and need 32 digits.
  const struct {
    std::string salasana;
    std::size_t numeroita;
  } taulu[] = {{"a", 16},
               {"kissa", 16},
               {"8merkkiä", 16},
               {"yhdeksän9", 32},
               {"0123456789abcdef", 32},
               {"0123456789abcdefg", 48},
               {"Äö Å!#%&/()=?`^*_-.,;:<", 48},
               {"123456789012345678901234", 48}};
  for (const auto& r : taulu) {
    const std::string tallennettu = Suojaa(r.salasana);
    EXPECT_EQ(tallennettu.size(), r.numeroita) << r.salasana;
    EXPECT_EQ(On_Heksaa(tallennettu.c_str(), static_cast<int>(tallennettu.size())), 1);
    EXPECT_EQ(tallennettu.find(r.salasana), std::string::npos);
    int tulos = 0;
    EXPECT_EQ(Pura(tallennettu, &tulos), r.salasana);
    // The return value is the size of the padded blocks, not of the password: "kissa" returns 8.
    EXPECT_EQ(tulos, static_cast<int>(r.numeroita / 2));
  }
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Salasanat, EmptyPasswordAndEmptyStoredText) {
  char ulos[SUOJATTU_PITUUS] = "xx";
  EXPECT_EQ(Suojaa_Salasana(0, "", ulos), 0);
  EXPECT_STREQ(ulos, "");
  int tulos = 0;
  EXPECT_EQ(Pura("", &tulos), "");
  // Storing an empty password succeeds with 0, but reading empty text back gives -1, the same
  // result as for partial blocks.
  EXPECT_EQ(tulos, -1);
}

TEST_F(Salasanat, LowerCaseDigitsReadTheSame) {
  const std::string tallennettu = Suojaa("Hiihto2025");
  std::string pienet = tallennettu;
  for (char& c : pienet) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Makes sure the text had letters to lower; with digits 0-9 alone the test would prove nothing.
  ASSERT_NE(pienet, tallennettu);
  EXPECT_EQ(Pura(pienet), "Hiihto2025");
}

TEST_F(Salasanat, StoredTextPast48DigitsIsReadAsItsFirst48) {
  const std::string tallennettu = Suojaa("123456789012345678901234");
  // All 58 digits would be 29 bytes, which is not whole blocks, so the cut to 48 has to come
  // before the block check.
  EXPECT_EQ(Pura(tallennettu + "0011223344"), "123456789012345678901234");
}

TEST_F(Salasanat, WholeBlocksOnly) {
  const std::string tallennettu = Suojaa("salasana-yli-8");  // 32 digits
  int tulos = 0;
  // 20 digits are 10 bytes, one block and 2 bytes over. The whole text is refused; the complete
  // first block is not handed back.
  EXPECT_EQ(Pura(tallennettu.substr(0, 20), &tulos), "");
  EXPECT_EQ(tulos, -1);
  // 31 digits are 15 bytes: not whole blocks either.
  EXPECT_EQ(Pura(tallennettu.substr(0, 31), &tulos), "");
  EXPECT_EQ(tulos, -1);
}

TEST_F(Salasanat, TooLongPasswordIsRefusedAndNothingIsCut) {
  char salasana[] = "123456789012345678901234567890";  // 30
  // Filled beforehand to show that a refusal empties the output, so a caller that ignores the
  // error code finds no old text there.
  char ulos[SUOJATTU_PITUUS] = "ennallaan";
  EXPECT_EQ(Suojaa_Salasana(30, salasana, ulos), SALASANA_VIRHE);
  EXPECT_STREQ(ulos, "");
  EXPECT_STREQ(salasana, "123456789012345678901234567890");
  ASSERT_EQ(vastaaja.Texts().size(), 1u);
  EXPECT_EQ(vastaaja.Texts()[0], "Salasana on liian pitkä (enintään 24 merkkiä)");
  EXPECT_EQ(vastaaja.shown[0].text.find(salasana), std::string::npos);

  // The settings keep the earlier password.
  ASSERT_EQ(Tallenna_Salasana_Asetuksiin("ftp_siirto_koti", "vanha"), 0);
  EXPECT_EQ(Tallenna_Salasana_Asetuksiin("ftp_siirto_koti", salasana), SALASANA_VIRHE);
  char luettu[64];
  // Returns the password's length, 5 for "vanha".
  EXPECT_EQ(Lue_Salasana_Asetuksista("ftp_siirto_koti", 7, luettu, sizeof luettu), 5);
  EXPECT_STREQ(luettu, "vanha");
}

TEST_F(Salasanat, KeyFileIsMadeOwnerOnlyAndReusedOnTheNextStart) {
  struct stat tila {};
  ASSERT_NE(stat(Avaintiedosto().c_str(), &tila), 0) << "no key file before the first password";

  const std::string tallennettu = Suojaa("ftp-tunnus");
  ASSERT_EQ(stat(Avaintiedosto().c_str(), &tila), 0);
  EXPECT_TRUE(S_ISREG(tila.st_mode));
  EXPECT_EQ(tila.st_mode & 0777, 0600u);
  const std::string avain = Lue_Tiedosto(Avaintiedosto());
  EXPECT_EQ(avain.size(), 64u);

  // The next start reads the same values back.
  Alusta_Salasanasuojaus();
  EXPECT_EQ(Pura(tallennettu), "ftp-tunnus");
  // The same password under the same key file gives the same digits, which shows the values were
  // read back and not made anew.
  EXPECT_EQ(Suojaa("ftp-tunnus"), tallennettu);
  EXPECT_EQ(Lue_Tiedosto(Avaintiedosto()), avain);
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Salasanat, ValuesAreRandomPerInstallation) {
  const std::string eka = Suojaa("sama salasana");
  // With the file gone, the restart drops the loaded values and the next store makes new ones.
  std::remove(Avaintiedosto().c_str());
  Alusta_Salasanasuojaus();
  const std::string toka = Suojaa("sama salasana");
  EXPECT_NE(eka, toka);
  // The text made with the old values does not read back with the new ones.
  EXPECT_NE(Pura(eka), "sama salasana");
}

TEST_F(Salasanat, LooseKeyFileIsClosedToOthers) {
  Suojaa("x");
  chmod(Avaintiedosto().c_str(), 0644);
  // Start-up alone must tighten the mode; nothing is stored or read in between.
  Alusta_Salasanasuojaus();
  struct stat tila {};
  ASSERT_EQ(stat(Avaintiedosto().c_str(), &tila), 0);
  EXPECT_EQ(tila.st_mode & 0777, 0600u);
}

TEST_F(Salasanat, IniHoldsOnlyHexUnderTheKey) {
  ASSERT_EQ(Tallenna_Salasana_Asetuksiin("FIS_LIVE", "Lumi*2025"), 0);
  ASSERT_EQ(Tallenna_Salasana_Asetuksiin("ftp_siirto_seura", "ftp-salainen"), 0);

  const std::string ini = Lue_Tiedosto(ini_polku);
  EXPECT_EQ(ini.find("Lumi*2025"), std::string::npos);
  EXPECT_EQ(ini.find("ftp-salainen"), std::string::npos);
  // The loop below takes the seven 8-byte runs at offsets 4, 12 and so on to 52, leaving out the
  // first and last 4 bytes of the 64.
  const std::string avain = Lue_Tiedosto(Avaintiedosto());
  // None of the key file's values is in the settings file.
  for (std::size_t i = 4; i + 8 <= 60; i += 8)
    EXPECT_EQ(ini.find(Heksoina(reinterpret_cast<const unsigned char*>(avain.data() + i), 8)), std::string::npos);

  for (const char* osio : {"FIS_LIVE", "ftp_siirto_seura"}) {
    char avaimet[256] = {};
    // A null key name asks for the section's key names, each ended by a zero byte, with one more
    // zero after the last. A zero right after the first name therefore means there is no second.
    GetPrivateProfileString(osio, nullptr, "", avaimet, sizeof avaimet, ini_polku);
    EXPECT_STREQ(avaimet, "suojattusalasana") << osio;
    EXPECT_EQ(avaimet[std::strlen(avaimet) + 1], '\0') << "one key only in " << osio;
    char arvo[128];
    const int n = static_cast<int>(GetPrivateProfileString(osio, "suojattusalasana", "", arvo, sizeof arvo, ini_polku));
    EXPECT_TRUE(n == 16 || n == 32 || n == 48) << n;
    EXPECT_EQ(On_Heksaa(arvo, n), 1);
  }

  char luettu[64];
  // The minimum of 11 is compared with the stored digits, not with the password: "Lumi*2025" has 9
  // characters but is stored as 32 digits, so it is read.
  EXPECT_EQ(Lue_Salasana_Asetuksista("FIS_LIVE", 11, luettu, sizeof luettu), 9);
  EXPECT_STREQ(luettu, "Lumi*2025");
  EXPECT_EQ(Lue_Salasana_Asetuksista("ftp_siirto_seura", 7, luettu, sizeof luettu), 12);
  EXPECT_STREQ(luettu, "ftp-salainen");
}

TEST_F(Salasanat, DefaultPasswordIsASettingAndEmptyUnlessSet) {
  char luettu[64] = "roskaa";
  EXPECT_EQ(Lue_Salasana_Asetuksista("FIS_LIVE", 11, luettu, sizeof luettu), 0);
  EXPECT_STREQ(luettu, "");

  // The default is returned as written in the ini file, without deciphering.
  WritePrivateProfileString("FIS_LIVE", "oletussalasana", "oma-oletus", ini_polku);
  EXPECT_EQ(Lue_Salasana_Asetuksista("FIS_LIVE", 11, luettu, sizeof luettu), 10);
  EXPECT_STREQ(luettu, "oma-oletus");

  // A stored text shorter than the caller's minimum also falls back to the default.
  WritePrivateProfileString("FIS_LIVE", "suojattusalasana", "0123456789", ini_polku);
  EXPECT_EQ(Lue_Salasana_Asetuksista("FIS_LIVE", 11, luettu, sizeof luettu), 10);
  EXPECT_STREQ(luettu, "oma-oletus");

  // A stored password wins over the default.
  ASSERT_EQ(Tallenna_Salasana_Asetuksiin("FIS_LIVE", "tallennettu"), 0);
  EXPECT_EQ(Lue_Salasana_Asetuksista("FIS_LIVE", 11, luettu, sizeof luettu), 11);
  EXPECT_STREQ(luettu, "tallennettu");
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Salasanat, DamagedKeyFileIsToldAndNeverReplaced) {
  const std::string tallennettu = Suojaa("arvokas");
  const std::string ehja = Lue_Tiedosto(Avaintiedosto());

  // Length and content must both be checked: the changed byte leaves the size at 64, while the
  // other rows have 40, 0 and 65 bytes.
  const struct {
    const char* kuvaus;
    std::string sisalto;
  } viat[] = {
      {"short", ehja.substr(0, 40)},
      {"empty", ""},
      {"one byte changed", [&] {
         std::string s = ehja;
         s[10] = static_cast<char>(s[10] ^ 0x01);
         return s;
       }()},
      {"too long", ehja + "x"},
  };
  for (const auto& v : viat) {
    SCOPED_TRACE(v.kuvaus);
    Kirjoita_Tiedosto(Avaintiedosto(), v.sisalto);
    // Cleared for each row, so the counts of 1 and then 2 below start from zero.
    vastaaja.shown.clear();

    Alusta_Salasanasuojaus();
    ASSERT_EQ(vastaaja.Texts().size(), 1u);
    EXPECT_NE(vastaaja.Texts()[0].find("on vioittunut"), std::string::npos);
    EXPECT_NE(vastaaja.Texts()[0].find(Avaintiedosto()), std::string::npos);

    // Reading back is refused (told once a run, at start-up above).
    int tulos = 0;
    EXPECT_EQ(Pura(tallennettu, &tulos), "");
    EXPECT_EQ(tulos, SALASANA_EI_AVAINTA);
    EXPECT_EQ(vastaaja.Texts().size(), 1u);

    // Storing is refused and told every time; the damaged file stays as it is.
    char ulos[SUOJATTU_PITUUS] = "xx";
    EXPECT_EQ(Suojaa_Salasana(6, "Qz7#pw", ulos), SALASANA_EI_AVAINTA);
    EXPECT_STREQ(ulos, "");
    EXPECT_EQ(vastaaja.Texts().size(), 2u);
    // Writing new values over a damaged file would make every password stored with the old ones
    // unreadable, even if the file were later restored.
    EXPECT_EQ(Lue_Tiedosto(Avaintiedosto()), v.sisalto);
    for (const std::string& teksti : vastaaja.Texts()) EXPECT_EQ(teksti.find("Qz7#pw"), std::string::npos);
  }

  // Put back, the file works again.
  Kirjoita_Tiedosto(Avaintiedosto(), ehja);
  Alusta_Salasanasuojaus();
  EXPECT_EQ(Pura(tallennettu), "arvokas");
}

TEST_F(Salasanat, MissingKeyFileWhenReadingBackIsToldOnce) {
  const std::string tallennettu = Suojaa("kadonnut");
  std::remove(Avaintiedosto().c_str());
  Alusta_Salasanasuojaus();
  // Start-up says nothing about a missing file, which is also the normal state of a first run. A
  // damaged file, by contrast, is reported at once.
  EXPECT_TRUE(vastaaja.shown.empty());

  int tulos = 0;
  EXPECT_EQ(Pura(tallennettu, &tulos), "");
  EXPECT_EQ(tulos, SALASANA_EI_AVAINTA);
  // The second read fails the same way but adds no message, so the count below stays at 1.
  EXPECT_EQ(Pura(tallennettu, &tulos), "");
  ASSERT_EQ(vastaaja.Texts().size(), 1u);
  EXPECT_NE(vastaaja.Texts()[0].find("ei löydy"), std::string::npos);
  // Reading back makes no key; storing does.
  struct stat tila {};
  EXPECT_NE(stat(Avaintiedosto().c_str(), &tila), 0);
}
