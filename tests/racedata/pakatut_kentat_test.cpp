#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/asetukset.h"
#include "racedata/pakatut_kentat.h"

namespace {

using Tavut = std::vector<unsigned char>;

// The n bytes of a field as a vector, for readable failure messages.
Tavut Kentan_Tavut(const unsigned char* kentta, int n) { return Tavut(kentta, kentta + n); }

// A field of n bytes: the given ones followed by zeros.
Tavut Kentta(std::initializer_list<unsigned char> tavut, int n) {
  Tavut tulos(tavut);
  tulos.resize(static_cast<std::size_t>(n), 0);
  return tulos;
}

// A plain name of a case's input for the test listing.
std::string Merkinta(const std::string& teksti) {
  std::string tulos;
  for (char c : teksti) tulos += (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? c : '_';
  return tulos.empty() ? "tyhja" : tulos;
}

// Keeps [Oletus] Tunnistinetunollat as the test found it.
class Tunnistinasetus {
 public:
  Tunnistinasetus() : aiempi_(Tunnistinetunollat) {}
  ~Tunnistinasetus() { Tunnistinetunollat = aiempi_; }

 private:
  unsigned char aiempi_;
};

}  // namespace

// ---- Licence ---------------------------------------------------------------------

struct LisenssiTapaus {
  std::string teksti;
  int pituus;
  Tavut kentta;   // the 8 bytes stored
  int tulos;
  std::string luettu;  // read back
};
void PrintTo(const LisenssiTapaus& t, std::ostream* os) { *os << Merkinta(t.teksti); }

class PakkaaLisenssi : public ::testing::TestWithParam<LisenssiTapaus> {};

TEST_P(PakkaaLisenssi, StoresAndReadsBack) {
  const auto& t = GetParam();
  unsigned char kentta[LISENSSIN_PITUUS];
  std::memset(kentta, 0xEE, sizeof kentta);  // whatever stood there before
  EXPECT_EQ(Pakkaa_Lisenssi(kentta, t.teksti.data(), t.pituus), t.tulos);
  EXPECT_EQ(Kentan_Tavut(kentta, LISENSSIN_PITUUS), t.kentta);

  char luettu[2 * LISENSSIN_PITUUS + 1];
  EXPECT_EQ(Pura_Pakattu_Tunnus(luettu, kentta, LISENSSIN_PITUUS), static_cast<int>(t.luettu.size()));
  EXPECT_EQ(std::string(luettu), t.luettu);
}

INSTANTIATE_TEST_SUITE_P(
    Tapaukset, PakkaaLisenssi,
    ::testing::Values(
        LisenssiTapaus{"123456", 6, Kentta({6, 0x12, 0x34, 0x56}, 8), 6, "123456"},
        LisenssiTapaus{"12345", 5, Kentta({5, 0x12, 0x34, 0x50}, 8), 5, "12345"},
        LisenssiTapaus{"FIN12345", 8, Kentta({'F', 'I', 'N', '1', '2', '3', '4', '5'}, 8), 8, "FIN12345"},
        LisenssiTapaus{"AB 12", 5, Kentta({'A', 'B', ' ', '1', '2'}, 8), 5, "AB"},  // reading stops at the blank
        LisenssiTapaus{"1234567890123456", 16, Kentta({14, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34}, 8), 14,
                       "12345678901234"},
        LisenssiTapaus{"12ab", 4, Kentta({4, 0x12, 0xAB}, 8), 4, "12AB"},  // read back in upper case
        LisenssiTapaus{"0007", 4, Kentta({4, 0x00, 0x07}, 8), 4, "0007"},  // leading zeros are digits
        LisenssiTapaus{"123456", 3, Kentta({3, 0x12, 0x30}, 8), 3, "123"},  // only the given length
        LisenssiTapaus{" 123", 4, Kentta({' ', '1', '2', '3'}, 8), 4, ""},  // not trimmed: plain, reads empty
        LisenssiTapaus{"SPORTTI-ID", 10, Kentta({'S', 'P', 'O', 'R', 'T', 'T', 'I', '-'}, 8), 8, "SPORTTI-"},
        LisenssiTapaus{"Äijä", 4, Kentta({0xC4, 'i', 'j', 0xE4}, 8), 4, "Äijä"},
        LisenssiTapaus{std::string("AB\0CD", 5), 5, Kentta({'A', 'B'}, 8), 2, "AB"},  // nothing past a NUL
        LisenssiTapaus{"", 0, Kentta({}, 8), 0, ""},
        LisenssiTapaus{"123", -4, Kentta({}, 8), 0, ""}));

TEST(PakkaaLisenssiNull, NoTextLeavesTheFieldEmpty) {
  unsigned char kentta[LISENSSIN_PITUUS] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(Pakkaa_Lisenssi(kentta, nullptr, 5), 0);
  EXPECT_EQ(Kentan_Tavut(kentta, LISENSSIN_PITUUS), Kentta({}, 8));
}

// ---- Tag codes -------------------------------------------------------------------

struct TunnisteTapaus {
  std::string teksti;
  unsigned char etunollat;  // [Oletus] Tunnistinetunollat
  Tavut kentta;             // the 10 bytes stored
  int tulos;
  std::string luettu;       // read back
  std::string normalisoitu; // the caller's text afterwards
};
void PrintTo(const TunnisteTapaus& t, std::ostream* os) {
  *os << Merkinta(t.teksti) << " etunollat=" << int{t.etunollat};
}

class PakkaaTunnistin : public ::testing::TestWithParam<TunnisteTapaus> {
 protected:
  Tunnistinasetus asetus_;
};

TEST_P(PakkaaTunnistin, NormalisesStoresAndReadsBack) {
  const auto& t = GetParam();
  Tunnistinetunollat = t.etunollat;
  std::string teksti = t.teksti;
  unsigned char kentta[TUNNISTEEN_PITUUS];
  std::memset(kentta, 0xEE, sizeof kentta);
  EXPECT_EQ(Pakkaa_Tunnistin(kentta, teksti.data(), static_cast<int>(teksti.size())), t.tulos);
  EXPECT_EQ(Kentan_Tavut(kentta, TUNNISTEEN_PITUUS), t.kentta);
  EXPECT_EQ(teksti, t.normalisoitu);

  char luettu[2 * TUNNISTEEN_PITUUS + 1];
  EXPECT_EQ(Pura_Pakattu_Tunnus(luettu, kentta, TUNNISTEEN_PITUUS), static_cast<int>(t.luettu.size()));
  EXPECT_EQ(std::string(luettu), t.luettu);
}

INSTANTIATE_TEST_SUITE_P(
    Tapaukset, PakkaaTunnistin,
    ::testing::Values(
        TunnisteTapaus{"  000123", 1, Kentta({3, 0x12, 0x30}, 10), 3, "123", "123     "},
        TunnisteTapaus{"  000123", 0, Kentta({6, 0x00, 0x01, 0x23}, 10), 6, "000123", "000123  "},
        TunnisteTapaus{"0123456789ABCDEF0123", 0,
                       Kentta({18, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01}, 10), 18,
                       "0123456789ABCDEF01", "0123456789ABCDEF0123"},
        TunnisteTapaus{"0123456789ABCDEF0123", 1,
                       Kentta({18, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12}, 10), 18,
                       "123456789ABCDEF012", "123456789ABCDEF0123 "},
        TunnisteTapaus{"      ", 1, Kentta({}, 10), 0, "", "      "},
        TunnisteTapaus{"      ", 0, Kentta({}, 10), 0, "", "      "},
        TunnisteTapaus{"0000", 1, Kentta({}, 10), 0, "", "0000"},  // only zeros: no code
        TunnisteTapaus{"00ab", 1, Kentta({2, 0xAB}, 10), 2, "AB", "ab  "},
        TunnisteTapaus{"00ab", 0, Kentta({4, 0x00, 0xAB}, 10), 4, "00AB", "00ab"},
        TunnisteTapaus{"\t\x01" "abc1", 0, Kentta({4, 0xAB, 0xC1}, 10), 4, "ABC1", "abc1  "},
        TunnisteTapaus{" E200 3411", 1, Kentta({'E', '2', '0', '0', ' ', '3', '4', '1', '1'}, 10), 9, "E200",
                       "E200 3411 "},
        TunnisteTapaus{"RFID-TAG-NUMBER", 1, Kentta({'R', 'F', 'I', 'D', '-', 'T', 'A', 'G', '-', 'N'}, 10), 10,
                       "RFID-TAG-N", "RFID-TAG-NUMBER"},
        TunnisteTapaus{"", 1, Kentta({}, 10), 0, "", ""}));

TEST(PakkaaTunnistinNull, NoTextLeavesTheFieldEmpty) {
  unsigned char kentta[TUNNISTEEN_PITUUS] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(Pakkaa_Tunnistin(kentta, nullptr, 4), 0);
  EXPECT_EQ(Kentan_Tavut(kentta, TUNNISTEEN_PITUUS), Kentta({}, 10));
}

// Codes as readers deliver them come back as they were (letters upper case).
TEST(PakkaaTunnistinEdesTakaisin, CodesRoundTrip) {
  Tunnistinasetus asetus;
  for (unsigned char etunollat : {0, 1}) {
    Tunnistinetunollat = etunollat;
    for (const char* koodi : {"1", "123", "ABCDEF", "E2003411B802011383", "FFFFFFFFFFFFFFFFFF", "K-123",
                              "RFID:77", "9876543210"}) {
      SCOPED_TRACE(std::string(koodi) + " etunollat=" + std::to_string(etunollat));
      std::string teksti = koodi;
      unsigned char kentta[TUNNISTEEN_PITUUS];
      Pakkaa_Tunnistin(kentta, teksti.data(), static_cast<int>(teksti.size()));
      char luettu[2 * TUNNISTEEN_PITUUS + 1];
      Pura_Pakattu_Tunnus(luettu, kentta, TUNNISTEEN_PITUUS);
      EXPECT_STREQ(luettu, koodi);
      // Packing the read-back text again gives the same bytes: codes compare equal.
      unsigned char uudelleen[TUNNISTEEN_PITUUS];
      Pakkaa_Tunnistin(uudelleen, luettu, static_cast<int>(std::strlen(luettu)));
      EXPECT_EQ(Kentan_Tavut(uudelleen, TUNNISTEEN_PITUUS), Kentan_Tavut(kentta, TUNNISTEEN_PITUUS));
    }
  }
}

// ---- Reading fields from files and peers ----------------------------------------------

struct PurkuTapaus {
  Tavut kentta;  // exactly n bytes
  std::string luettu;
};
void PrintTo(const PurkuTapaus& t, std::ostream* os) {
  *os << "n=" << t.kentta.size() << " tavu0=" << int{t.kentta.empty() ? 0 : t.kentta[0]};
}

class PuraPakattuTunnus : public ::testing::TestWithParam<PurkuTapaus> {};

// The field sits in a block of exactly its size, so a read past it is caught
// by the address sanitizer; the output is checked for writes past 2n + 1.
TEST_P(PuraPakattuTunnus, ReadsOnlyTheFieldAndLimitsTheCount) {
  const auto& t = GetParam();
  const int n = static_cast<int>(t.kentta.size());
  auto kentta = std::make_unique<unsigned char[]>(t.kentta.size());
  std::memcpy(kentta.get(), t.kentta.data(), t.kentta.size());
  std::vector<char> ulos(static_cast<std::size_t>(2 * n + 1) + 8, '#');
  EXPECT_EQ(Pura_Pakattu_Tunnus(ulos.data(), kentta.get(), n), static_cast<int>(t.luettu.size()));
  EXPECT_EQ(std::string(ulos.data()), t.luettu);
  for (std::size_t i = static_cast<std::size_t>(2 * n + 1); i < ulos.size(); ++i) EXPECT_EQ(ulos[i], '#') << i;
}

INSTANTIATE_TEST_SUITE_P(
    Tapaukset, PuraPakattuTunnus,
    ::testing::Values(
        // A count above 2(n - 1) reads only the digits the field holds.
        PurkuTapaus{{15, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}, "123456789ABCDE"},
        PurkuTapaus{{16, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}, "123456789ABCDE"},
        PurkuTapaus{{20, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12}, "123456789ABCDEF012"},
        // Above 2n the byte is plain text: a control byte reads as empty.
        PurkuTapaus{{21, 'A', 'B', 0, 0, 0, 0, 0, 0, 0}, ""},
        PurkuTapaus{{17, 'X', 0, 0, 0, 0, 0, 0}, ""},
        // Plain text filling the whole field, no NUL: stops at the field's end.
        PurkuTapaus{{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, "ABCDEFGH"},
        PurkuTapaus{{'A', 'B', '\n', 'C', 0, 0, 0, 0}, "AB"},
        PurkuTapaus{{1, 0xF0}, "F"},  // a count of 1 at width 2
        PurkuTapaus{{4, 0x12}, "12"},  // width 2 holds two digits
        PurkuTapaus{{2}, ""},         // width 1 holds no digits
        PurkuTapaus{{0, 0x12, 0x34, 0, 0, 0, 0, 0}, ""}));

TEST(PuraPakattuTunnusLeveys, WidthBelowOneGivesEmptyText) {
  const unsigned char kentta[2] = {'A', 'B'};
  char ulos[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(Pura_Pakattu_Tunnus(ulos, kentta, 0), 0);
  EXPECT_EQ(ulos[0], '\0');
  EXPECT_EQ(ulos[1], '#');
}

// Every first byte over fields of any other content: the text stays within
// the field's digits, is terminated and nothing is written past 2n + 1.
TEST(PuraPakattuTunnusLeveys, AnyFirstByteStaysInBounds) {
  for (int n : {LISENSSIN_PITUUS, TUNNISTEEN_PITUUS}) {
    for (int tavu0 = 0; tavu0 < 256; ++tavu0) {
      auto kentta = std::make_unique<unsigned char[]>(static_cast<std::size_t>(n));
      std::memset(kentta.get(), 0xFF, static_cast<std::size_t>(n));
      kentta[0] = static_cast<unsigned char>(tavu0);
      std::vector<char> ulos(static_cast<std::size_t>(2 * n + 1) + 4, '#');
      const int pituus = Pura_Pakattu_Tunnus(ulos.data(), kentta.get(), n);
      ASSERT_GE(pituus, 0);
      ASSERT_LE(pituus, 2 * (n - 1)) << "n=" << n << " tavu0=" << tavu0;
      EXPECT_EQ(ulos[static_cast<std::size_t>(pituus)], '\0');
      EXPECT_EQ(std::strlen(ulos.data()), static_cast<std::size_t>(pituus));
      for (std::size_t i = static_cast<std::size_t>(2 * n + 1); i < ulos.size(); ++i) ASSERT_EQ(ulos[i], '#');
    }
  }
}
