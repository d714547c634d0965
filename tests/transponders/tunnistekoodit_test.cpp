// Tag identifiers into tag code texts: the conversion by coding and shift,
// the bytes used of a long identifier, the printed forms and the unpacking
// of binary tag reports, with reports that lie about their lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "frame/asetukset.h"
#include "transponders/tunnistekoodit.h"

namespace {

using Tavut = std::vector<unsigned char>;

// Index of the port record the fixture saves and restores; tests that need a port's own settings
// use this one.
constexpr int PORTTI = 5;

// The decoding settings of the defaults and of one port, and the general
// leading-zero bit, restored after every test.
class Tunnistekoodit : public ::testing::Test {
 protected:
  // Both sets start out alike: BCD, eight bytes, no shift, number output. A test that must tell
  // them apart sets them itself.
  void SetUp() override {
    aiempi_oletus_ = oletuslaite;
    // Only the Laiteasetukset part of the record is copied, and only that part is written back.
    aiempi_portti_ = static_cast<const Laiteasetukset&>(kellolaitteet[PORTTI]);
    aiempi_nollat_ = Tunnistinetunollat;
    Aseta(oletuslaite, KOODAUS_BCD, 8, 0);
    Aseta(kellolaitteet[PORTTI], KOODAUS_BCD, 8, 0);
    // With 1 numbers are printed without leading zeros, which the short texts expected from the
    // reports rely on.
    Tunnistinetunollat = 1;
  }
  void TearDown() override {
    oletuslaite = aiempi_oletus_;
    static_cast<Laiteasetukset&>(kellolaitteet[PORTTI]) = aiempi_portti_;
    Tunnistinetunollat = aiempi_nollat_;
  }
  // Also resets Output_Hex to 0, so the texts come out in decimal. The start position and length
  // are not touched.
  static void Aseta(Laiteasetukset& a, std::uint8_t koodaus, std::uint8_t tavut, std::uint8_t shift) {
    a.Koodaus_BCD = koodaus;
    a.Tunnistintavut = tavut;
    a.Tunnistinshift = shift;
    a.Output_Hex = 0;
  }

 private:
  Laiteasetukset aiempi_oletus_{};
  Laiteasetukset aiempi_portti_{};
  unsigned char aiempi_nollat_ = 1;
};

// A record of a report: the reader's coding indication, the identifier and
// bytes after it (the reader's time) that the record length covers.
struct Tietue {
  // Written to the record as it is, so a test may give a value that is none of the named codings.
  unsigned char koodaus;
  // Its size goes into a single length byte, so at most 255 bytes can be described correctly.
  Tavut tunniste;
  // Counted in the record's length but not in the identifier's, so a reader of the report has to
  // step over these bytes. The empty default lets a record be written with two members.
  Tavut perassa = {};
};

// A read-buffer reply with the records; `ilmoitettu` < 0 announces as many
// as there are.
Tavut Raportti(const std::vector<Tietue>& tietueet, int ilmoitettu = -1, unsigned char komento = 0x22,
               unsigned char liput = 0x21) {
  // Nine fixed bytes with the command at index 6 and the flags at index 8. The record count
  // follows at 9 and 10, high byte first, so the first record starts at index 11; the tests that
  // cut or patch a report depend on these offsets.
  Tavut r = {0x02, 0x00, 0x00, 0xFF, 0x00, 0x00, komento, 0x00, liput};
  const int maara = ilmoitettu < 0 ? static_cast<int>(tietueet.size()) : ilmoitettu;
  r.push_back(static_cast<unsigned char>(maara >> 8));
  r.push_back(static_cast<unsigned char>(maara));
  for (const Tietue& t : tietueet) {
    // Its length, TR-TYPE, IDDT (the coding indication), the identifier's length.
    const std::size_t pituus = 5 + t.tunniste.size() + t.perassa.size();
    // The length counts its own two bytes as well: a two-byte identifier with nothing after it
    // gives 5 + 2 = 7, the distance to the next record.
    r.push_back(static_cast<unsigned char>(pituus >> 8));
    r.push_back(static_cast<unsigned char>(pituus));
    r.push_back(0x84);
    r.push_back(t.koodaus);
    r.push_back(static_cast<unsigned char>(t.tunniste.size()));
    r.insert(r.end(), t.tunniste.begin(), t.tunniste.end());
    r.insert(r.end(), t.perassa.begin(), t.perassa.end());
  }
  return r;
}

// The texts of an unpacked list; fails when it runs past `koko` without its
// closing 0 byte.
std::vector<std::string> Tekstit(const unsigned char* lista, std::size_t koko) {
  std::vector<std::string> tekstit;
  std::size_t i = 0;
  // Each text is a length byte and that many characters, and a 0 in the place of a length ends the
  // list. An empty text can therefore not be told from the end.
  while (i < koko && lista[i] != 0) {
    const std::size_t n = lista[i];
    // i + 1 + n is where the next length byte or the closing 0 must be, so it has to lie inside
    // the buffer. Texts of 3 and 6 characters put the closing 0 at index 11 and need 12 bytes.
    if (i + 1 + n >= koko) {
      // ADD_FAILURE marks the test failed and goes on; the ASSERT macros return without a value
      // and cannot be used in a function that returns one.
      ADD_FAILURE() << "the list runs past its buffer";
      return tekstit;
    }
    // The characters have no terminating 0 of their own, so the length is passed along.
    tekstit.emplace_back(reinterpret_cast<const char*>(lista + i + 1), n);
    i += 1 + n;
  }
  if (i >= koko) ADD_FAILURE() << "no closing 0 byte";
  return tekstit;
}

// Outcome of one unpacking: the number of texts or a negative refusal code, and the texts
// themselves, which stay empty after a refusal.
struct Purku {
  int tulos;
  std::vector<std::string> tekstit;
};

Purku Pura(int portti, const Tavut& raportti, int maksimi = 2, std::size_t koko = 256) {
  // Filled with a nonzero byte so that a missing closing 0 is noticed; a zeroed buffer would
  // supply one by itself.
  std::vector<unsigned char> lista(koko, 0xEE);
  Purku p{Pura_Tunnisteraportti(portti, lista.data(), lista.size(), raportti.data(),
                                static_cast<int>(raportti.size()), maksimi),
          {}};
  // A refused report leaves the buffer as it was, so there is no list to read.
  if (p.tulos >= 0) p.tekstit = Tekstit(lista.data(), lista.size());
  return p;
}

// ---- Conversion -------------------------------------------------------------------

TEST(Tunnisteen_Lukuarvo, KoodauksetJaSiirrot) {
  // In digit text a separator counts as the digit 0, so 1-2 is 102. BCD takes each half byte as a
  // decimal digit even above 9: AB gives 10 * 10 + 11 = 111. Of nine binary bytes the last eight
  // count.
  struct Tapaus {
    const char* nimi;
    Tavut tavut;
    int koodaus;
    // Each step divides by 10 for BCD and by 16 otherwise: BCD 1234 becomes 123, while digit text
    // 429 becomes 26. A shift past all the digits, such as 200, gives 0.
    int shift;
    // Signed 64 bits: eight bytes of FF are -1. Digit text that is too long wraps around, so
    // 18446744073709551617, which is 2 to the power 64 plus 1, gives 1.
    std::int64_t arvo;
  } tapaukset[] = {
      {"erotin on nolla", {'1', '-', '2'}, KOODAUS_ASCII, 0, 102},
      {"vain numerot", {'0', '4', '2', '9'}, KOODAUS_ASCII, 0, 429},
      {"numeroteksti siirrolla", {'4', '2', '9'}, KOODAUS_ASCII, 1, 26},
      {"BCD", {0x12, 0x34}, KOODAUS_BCD, 0, 1234},
      {"BCD siirrolla", {0x12, 0x34}, KOODAUS_BCD, 1, 123},
      {"BCD siirrolla 2", {0x12, 0x34, 0x56}, KOODAUS_BCD, 2, 1234},
      {"BCD yli 9 puolikkaat", {0xAB}, KOODAUS_BCD, 0, 111},
      {"binaari", {0x00, 0x00, 0x01, 0x02}, KOODAUS_BINAARI, 0, 258},
      {"ei muutosta luetaan binaarina", {0x01, 0x02}, KOODAUS_EI_MUUTOSTA, 0, 258},
      {"binaari siirrolla 2", {0x12, 0x34}, KOODAUS_BINAARI, 2, 0x12},
      {"siirto yli numeroiden", {0x12, 0x34}, KOODAUS_BINAARI, 200, 0},
      {"yhdeksan tavua, viimeiset kahdeksan",
       {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09}, KOODAUS_BINAARI, 0, 0x0203040506070809},
      {"negatiivinen", {0x80, 0, 0, 0, 0, 0, 0, 0}, KOODAUS_BINAARI, 0, INT64_MIN},
      {"negatiivinen siirrolla", {0x80, 0, 0, 0, 0, 0, 0, 0}, KOODAUS_BINAARI, 1, -576460752303423488},
      // Division toward zero: an arithmetic shift would leave -1.
      {"-1 siirrolla", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, KOODAUS_BINAARI, 1, 0},
      {"-17 siirrolla", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF}, KOODAUS_BINAARI, 1, -1},
      {"numeroteksti kiertyy", {'1', '8', '4', '4', '6', '7', '4', '4', '0', '7', '3', '7', '0', '9', '5', '5', '1',
                                '6', '1', '7'}, KOODAUS_ASCII, 0, 1},
      {"ei tavuja", {}, KOODAUS_BINAARI, 0, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    EXPECT_EQ(Tunnisteen_Lukuarvo(t.tavut.data(), static_cast<int>(t.tavut.size()), t.koodaus, t.shift), t.arvo);
  }
  const unsigned char tavu = '7';
  // A negative count gives 0 even though the byte is a valid digit, and so does a null pointer
  // with a positive count.
  EXPECT_EQ(Tunnisteen_Lukuarvo(&tavu, -3, KOODAUS_ASCII, 0), 0);
  EXPECT_EQ(Tunnisteen_Lukuarvo(nullptr, 4, KOODAUS_ASCII, 0), 0);
}

TEST(Tunnisteen_Kaytetyt_Tavut, PitkastaViimeisetTavut) {
  const unsigned char tunniste[12] = {0xA1, 0xA2, 0xA3, 0xA4, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C};
  const unsigned char* alku = tunniste;
  // The call moves the pointer to the first byte used and returns how many there are: 12 bytes
  // with 8 wanted skip four. ASSERT is used because eight bytes are read from that place next.
  ASSERT_EQ(Tunnisteen_Kaytetyt_Tavut(&alku, 12, 8), 8);
  EXPECT_EQ(alku, tunniste + 4);
  EXPECT_EQ(Tunnisteen_Lukuarvo(alku, 8, KOODAUS_BINAARI, 0), 0x05060708090A0B0C);
  alku = tunniste;
  // An identifier shorter than the limit is used whole, so the pointer must not move; a negative
  // length gives 0 and leaves it alone as well.
  EXPECT_EQ(Tunnisteen_Kaytetyt_Tavut(&alku, 4, 8), 4);
  EXPECT_EQ(alku, tunniste);
  EXPECT_EQ(Tunnisteen_Kaytetyt_Tavut(&alku, -1, 8), 0);
  EXPECT_EQ(alku, tunniste);
}

// The setting comes first and the record's own coding second; only KOODAUS_EI_MUUTOSTA yields to
// the record. KOODAUS_ASCII holds here, unlike in the binary reports tested further down, where
// the record's indication replaces it.
TEST(Lukijan_Tietueen_Koodaus, EiMuutostaOttaaTietueenOman) {
  EXPECT_EQ(Lukijan_Tietueen_Koodaus(KOODAUS_ASCII, KOODAUS_BINAARI), KOODAUS_ASCII);
  EXPECT_EQ(Lukijan_Tietueen_Koodaus(KOODAUS_BCD, KOODAUS_BINAARI), KOODAUS_BCD);
  EXPECT_EQ(Lukijan_Tietueen_Koodaus(KOODAUS_BINAARI, KOODAUS_BCD), KOODAUS_BINAARI);
  EXPECT_EQ(Lukijan_Tietueen_Koodaus(KOODAUS_EI_MUUTOSTA, KOODAUS_BCD), KOODAUS_BCD);
}

TEST_F(Tunnistekoodit, KoodinTekstimuodot) {
  struct Tapaus {
    std::int64_t arvo;
    // 0 pads a decimal number to 19 digits, 1 leaves it bare. Hexadecimal output is not padded
    // either way: 258 with 0 gives 102.
    unsigned char nollat;
    // KOODAUS_BINAARI selects hexadecimal, where a negative number appears as its 64-bit two's
    // complement, so -1 is sixteen F digits.
    std::uint8_t tulostus;
    const char* teksti;
  } tapaukset[] = {
      {258, 1, 0, "258"},
      {258, 0, 0, "0000000000000000258"},
      {258, 0, KOODAUS_BINAARI, "102"},
      {0xABCDEF, 1, KOODAUS_BINAARI, "ABCDEF"},
      {-1, 1, 0, "-1"},
      {-1, 0, KOODAUS_BINAARI, "FFFFFFFFFFFFFFFF"},
      {0, 1, 0, "0"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    Tunnistinetunollat = t.nollat;
    char teksti[32];
    Muotoile_Tunniste(teksti, sizeof teksti, t.arvo, t.tulostus);
    EXPECT_STREQ(teksti, t.teksti);
  }
  // Room for three characters and the terminating 0, so 123456 has to be cut to 123 and still be a
  // proper string.
  char lyhyt[4];
  Tunnistinetunollat = 1;
  Muotoile_Tunniste(lyhyt, sizeof lyhyt, 123456, 0);
  EXPECT_STREQ(lyhyt, "123");
}

TEST_F(Tunnistekoodit, PortinAsetuksetTaiYleiset) {
  // Addresses are compared, since SetUp gives both sets equal values. Any index tried here that is
  // not a port, be it -1, -7 or KELLOLAITTEITA, must lead to the general settings instead of
  // outside the table.
  EXPECT_EQ(&Tunnisteasetukset(-1), &oletuslaite);
  EXPECT_EQ(&Tunnisteasetukset(PORTTI), static_cast<const Laiteasetukset*>(&kellolaitteet[PORTTI]));
  EXPECT_EQ(&Tunnisteasetukset(KELLOLAITTEITA), &oletuslaite);
  EXPECT_EQ(&Tunnisteasetukset(-7), &oletuslaite);
}

// ---- Binary tag reports -------------------------------------------------------------

TEST_F(Tunnistekoodit, RaportinTietueetKoodauksittain) {
  // The records are chosen so that the wrong coding shows: these bytes are 1234 as BCD but 4660 as
  // binary, and the next record is 258 as binary but 102 as BCD.
  const Tietue bcd{KOODAUS_BCD, {0x12, 0x34}};
  const Tietue binaari{KOODAUS_BINAARI, {0x00, 0x00, 0x01, 0x02}};
  const Tietue numerot{KOODAUS_ASCII, {'1', '-', '2'}};
  struct Tapaus {
    const char* nimi;
    int portti;
    std::uint8_t koodaus;
    // How many of the identifier's last bytes count: with 1 only the 02 of the binary record is
    // left, and with 2 the bytes 01 02 03 give 0x0203, or 515.
    std::uint8_t tavut;
    std::uint8_t shift;
    // An empty identifier still yields a text, 0. Bytes after an identifier must not disturb the
    // record that follows, which the row with four of them checks.
    std::vector<Tietue> tietueet;
    std::vector<std::string> tekstit;
  } tapaukset[] = {
      {"oma koodaus, ei muutosta", -1, KOODAUS_EI_MUUTOSTA, 8, 0, {bcd, binaari}, {"1234", "258"}},
      // A decimal digit setting follows the reader's indication in a report.
      {"oma koodaus, numeroteksti", -1, KOODAUS_ASCII, 8, 0, {bcd, numerot}, {"1234", "102"}},
      {"BCD asetuksena", -1, KOODAUS_BCD, 8, 0, {binaari, bcd}, {"102", "1234"}},
      {"binaari asetuksena", -1, KOODAUS_BINAARI, 8, 0, {bcd, binaari}, {"4660", "258"}},
      {"siirto", -1, KOODAUS_BCD, 8, 1, {bcd}, {"123"}},
      {"tavumaara", -1, KOODAUS_BINAARI, 1, 0, {binaari}, {"2"}},
      {"portin asetukset", PORTTI, KOODAUS_BINAARI, 2, 0, {{0, {0x01, 0x02, 0x03}}}, {"515"}},
      {"aikatavut tietueessa", -1, KOODAUS_EI_MUUTOSTA, 8, 0,
       {{KOODAUS_BCD, {0x12, 0x34}, {0x0A, 0x0B, 0x0C, 0x0D}}, binaari}, {"1234", "258"}},
      {"tyhja tunniste", -1, KOODAUS_BINAARI, 8, 0, {{KOODAUS_BINAARI, {}}}, {"0"}},
      {"negatiivinen", -1, KOODAUS_BINAARI, 8, 0, {{0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}}}, {"-2"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Aseta(oletuslaite, t.koodaus, t.tavut, t.shift);
    Aseta(kellolaitteet[PORTTI], KOODAUS_BCD, 8, 0);
    // The set that should not be used gets BCD and eight bytes. If the port's row read the general
    // set by mistake, 01 02 03 would come out as 10203 and not 515.
    if (t.portti == PORTTI) {
      Aseta(kellolaitteet[PORTTI], t.koodaus, t.tavut, t.shift);
      Aseta(oletuslaite, KOODAUS_BCD, 8, 0);
    }
    const Purku p = Pura(t.portti, Raportti(t.tietueet));
    EXPECT_EQ(p.tulos, static_cast<int>(t.tekstit.size()));
    EXPECT_EQ(p.tekstit, t.tekstit);
  }
}

TEST_F(Tunnistekoodit, RaportinKahdentoistaTavunEpcKokonaan) {
  // The record's coding is the IDDT byte and every one of the 12 EPC bytes
  // is the identifier, as in the read-buffer reply the reader sends.
  const Tietue numerot{KOODAUS_ASCII, {'9', '8', '7', '6', '5', '4', '3', '2', '1', '0', '1', '2'}};
  const Tietue bcd{KOODAUS_BCD, {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34}};
  // KOODAUS_EI_MUUTOSTA leaves the choice to the coding byte in each record, so one setting serves
  // both the digit text and the BCD record.
  Aseta(oletuslaite, KOODAUS_EI_MUUTOSTA, 12, 0);
  Purku p = Pura(-1, Raportti({numerot}));
  EXPECT_EQ(p.tulos, 1);
  EXPECT_EQ(p.tekstit, (std::vector<std::string>{"987654321012"}));
  // BCD keeps its last 8 bytes, 16 digits.
  Aseta(oletuslaite, KOODAUS_EI_MUUTOSTA, 8, 0);
  // The limit of eight applies to bytes, not digits: the BCD record keeps 90 12 34 56 78 90 12 34,
  // sixteen digits, but the digit text only its last eight characters.
  p = Pura(-1, Raportti({bcd, numerot}));
  EXPECT_EQ(p.tulos, 2);
  EXPECT_EQ(p.tekstit, (std::vector<std::string>{"9012345678901234", "54321012"}));
  // With 11 bytes kept, the first is dropped.
  Aseta(oletuslaite, KOODAUS_EI_MUUTOSTA, 11, 0);
  p = Pura(-1, Raportti({numerot}));
  EXPECT_EQ(p.tekstit, (std::vector<std::string>{"87654321012"}));
}

TEST_F(Tunnistekoodit, RaportinKomentoJaLiputTarkistetaan) {
  // Each report is wrong in one place only: this one in the command, the next in the lowest bit of
  // the flags. That ties -1 to the command and -2 to the flags.
  const Tavut vaara_komento = Raportti({{KOODAUS_BCD, {0x12}}}, -1, 0x21);
  const Tavut ei_tunnisteita = Raportti({{KOODAUS_BCD, {0x12}}}, -1, 0x22, 0x20);
  unsigned char lista[16];
  std::memset(lista, 0xEE, sizeof lista);
  EXPECT_EQ(Pura_Tunnisteraportti(-1, lista, sizeof lista, vaara_komento.data(),
                                  static_cast<int>(vaara_komento.size()), 2), -1);
  EXPECT_EQ(Pura_Tunnisteraportti(-1, lista, sizeof lista, ei_tunnisteita.data(),
                                  static_cast<int>(ei_tunnisteita.size()), 2), -2);
  EXPECT_EQ(lista[0], 0xEE) << "no list after a refused report";
  // Too short to hold the command code or the flags.
  EXPECT_EQ(Pura_Tunnisteraportti(-1, lista, sizeof lista, vaara_komento.data(), 6, 2), -1);
  // Eight bytes still include the command at index 6 but not the flags at index 8, so the answer
  // is -2; the six bytes above end before the command and give -1.
  EXPECT_EQ(Pura_Tunnisteraportti(-1, lista, sizeof lista, ei_tunnisteita.data(), 8, 2), -2);
  EXPECT_EQ(lista[0], 0xEE);
}

TEST_F(Tunnistekoodit, RaportinMaaraRajataan) {
  const std::vector<Tietue> viisi = {{KOODAUS_BCD, {0x01}}, {KOODAUS_BCD, {0x02}}, {KOODAUS_BCD, {0x03}},
                                     {KOODAUS_BCD, {0x04}}, {KOODAUS_BCD, {0x05}}};
  // The maximum limits how many records are unpacked; the first ones are kept and the rest left
  // out without an error.
  Purku p = Pura(-1, Raportti(viisi), 2);
  EXPECT_EQ(p.tulos, 2);
  EXPECT_EQ(p.tekstit, (std::vector<std::string>{"1", "2"}));
  p = Pura(-1, Raportti(viisi), 10);
  EXPECT_EQ(p.tulos, 5);
  EXPECT_EQ(p.tekstit, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  // The announced count decides: with 0 announced, the five records that follow are not read.
  p = Pura(-1, Raportti(viisi, 0), 2);
  EXPECT_EQ(p.tulos, 0);
  EXPECT_TRUE(p.tekstit.empty());
  // The header ends before the record count: no records.
  const Tavut raportti = Raportti(viisi);
  unsigned char lista[8];
  std::memset(lista, 0xEE, sizeof lista);
  // Ten bytes cut the count in half, as it lies at indexes 9 and 10. This is not a refusal, so the
  // result is 0 and the list is properly closed.
  EXPECT_EQ(Pura_Tunnisteraportti(-1, lista, sizeof lista, raportti.data(), 10, 2), 0);
  EXPECT_EQ(lista[0], 0);
}

// A record whose lengths point past the report (or past its own end) ends
// the unpacking; the records before it are kept.
TEST_F(Tunnistekoodit, RaportinPituudetKehyksenSisalla) {
  Aseta(oletuslaite, KOODAUS_BINAARI, 8, 0);
  const Tietue eka{KOODAUS_BINAARI, {0x01, 0x02}};
  const Tietue toka{KOODAUS_BINAARI, {0x03, 0x04, 0x05}};
  const Tavut ehja = Raportti({eka, toka});
  // The offsets below rest on this layout: 11 bytes of header, 7 for the first record and 8 for
  // the second.
  ASSERT_EQ(ehja.size(), 11u + 7u + 8u);
  const std::size_t toinen = 11 + 7;

  // The cuts fall inside the second identifier, just before its length byte, exactly between the
  // records and inside the first identifier. A record that is not whole gives no text, not a
  // shortened one.
  struct Tapaus {
    const char* nimi;
    Tavut raportti;
    std::vector<std::string> tekstit;
  } tapaukset[] = {
      {"ehja", ehja, {"258", "197637"}},
      {"tunniste katkeaa", Tavut(ehja.begin(), ehja.end() - 1), {"258"}},
      {"tietueen otsake katkeaa", Tavut(ehja.begin(), ehja.begin() + toinen + 4), {"258"}},
      {"pelkka ensimmainen", Tavut(ehja.begin(), ehja.begin() + toinen), {"258"}},
      {"ensimmainen katkeaa", Tavut(ehja.begin(), ehja.begin() + 11 + 6), {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const Purku p = Pura(-1, t.raportti);
    EXPECT_EQ(p.tulos, static_cast<int>(t.tekstit.size()));
    EXPECT_EQ(p.tekstit, t.tekstit);
  }

  // Identifier length byte beyond the report: 0xFF bytes announced.
  Tavut pitka = ehja;
  // The fifth byte of a record is its identifier's length.
  pitka[toinen + 4] = 0xFF;
  Purku p = Pura(-1, pitka);
  EXPECT_EQ(p.tulos, 1);
  EXPECT_EQ(p.tekstit, (std::vector<std::string>{"258"}));

  // A record length shorter than its identifier, and 0, which would read
  // the same record again.
  for (int pituus : {6, 0}) {
    SCOPED_TRACE(pituus);
    Tavut lyhyt = ehja;
    lyhyt[11] = 0;
    lyhyt[12] = static_cast<unsigned char>(pituus);
    p = Pura(-1, lyhyt);
    EXPECT_EQ(p.tulos, 0);
    EXPECT_TRUE(p.tekstit.empty());
  }

  // A record length that steps past the end leaves nothing to read there.
  Tavut ohi = ehja;
  // Makes the first record's length 0x4007. Its identifier still lies inside the report and is
  // kept, but the next record would start beyond the end, so one text comes back although two were
  // announced.
  ohi[11] = 0x40;
  p = Pura(-1, ohi);
  EXPECT_EQ(p.tulos, 1);
  EXPECT_EQ(p.tekstit, (std::vector<std::string>{"258"}));
}

TEST_F(Tunnistekoodit, RaportinListaMahtuuPuskuriin) {
  Aseta(oletuslaite, KOODAUS_BINAARI, 8, 0);
  const Tavut raportti = Raportti({{KOODAUS_BINAARI, {0x01, 0x02}}, {KOODAUS_BINAARI, {0x03, 0x04, 0x05}}});
  // A text is stored whole or not at all, and room for the closing 0 is always kept. With 11 bytes
  // the second text would leave none for it; 5 is exactly 1 + 3 + 1, and 1 holds the closing 0
  // alone.
  struct Tapaus {
    std::size_t koko;
    std::vector<std::string> tekstit;
  } tapaukset[] = {
      {12, {"258", "197637"}},  // 1 + 3 + 1 + 6 + the closing 0
      {11, {"258"}},
      {5, {"258"}},
      {4, {}},
      {1, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koko);
    // Exactly the size given: a write past it is caught by the sanitizer.
    std::vector<unsigned char> lista(t.koko, 0xEE);
    const int tulos = Pura_Tunnisteraportti(-1, lista.data(), lista.size(), raportti.data(),
                                            static_cast<int>(raportti.size()), 2);
    EXPECT_EQ(tulos, static_cast<int>(t.tekstit.size()));
    EXPECT_EQ(Tekstit(lista.data(), lista.size()), t.tekstit);
  }
  // With no buffer at all there is not even room for the closing 0, and the result is simply 0.
  EXPECT_EQ(Pura_Tunnisteraportti(-1, nullptr, 0, raportti.data(), static_cast<int>(raportti.size()), 2), 0);
}

// Random and cut reports built from valid ones: never a read or write out
// of bounds (the sanitizers watch), and always a well-formed list of at most
// the maximum of decimal texts.
TEST_F(Tunnistekoodit, RaportinSumeaTesti) {
  // The fixed seed repeats the same rounds on each run, so the round number printed by a failure
  // can be used to find it again. Another standard library may draw other numbers from the same
  // seed.
  std::mt19937 satunnainen(20251215);
  const auto luku = [&](int alku, int loppu) { return std::uniform_int_distribution<int>(alku, loppu)(satunnainen); };
  for (int kierros = 0; kierros < 3000; ++kierros) {
    std::vector<Tietue> tietueet;
    const int maara = luku(0, 6);
    for (int i = 0; i < maara; ++i) {
      // One record in four gets an arbitrary coding byte, the others one of three fixed ones. The
      // literal is indexed, not read as a string, because its first byte is 0.
      Tietue t{static_cast<unsigned char>(luku(0, 3) == 0 ? luku(0, 255) : "\x00\x30\x34"[luku(0, 2)]), {}, {}};
      t.tunniste.resize(static_cast<std::size_t>(luku(0, 14)));
      for (unsigned char& c : t.tunniste) c = static_cast<unsigned char>(luku(0, 255));
      t.perassa.resize(static_cast<std::size_t>(luku(0, 1) * 4));
      tietueet.push_back(t);
    }
    // One report in five announces an arbitrary count, up to 65535, for at most six records.
    Tavut raportti = Raportti(tietueet, luku(0, 4) == 0 ? luku(0, 0xFFFF) : -1);
    // Flip some bytes, then cut.
    for (int i = luku(0, 4); i > 0; --i)
      raportti[static_cast<std::size_t>(luku(0, static_cast<int>(raportti.size()) - 1))] =
          static_cast<unsigned char>(luku(0, 255));
    // The cut has to come after the flips: it can leave an empty report, and the index drawn there
    // would then have an upper bound of -1, below its lower one, which the distribution does not
    // allow.
    if (luku(0, 1)) raportti.resize(static_cast<std::size_t>(luku(0, static_cast<int>(raportti.size()))));
    // An exact copy on the heap, so that a read past its end is seen.
    std::vector<unsigned char> kopio(raportti);
    kopio.shrink_to_fit();
    // At least 1, so that the closing 0 fits; Tekstit reports a list without it as a failure.
    const std::size_t koko = static_cast<std::size_t>(luku(1, 64));
    std::vector<unsigned char> lista(koko, 0xEE);
    const int maksimi = luku(0, 8);
    // Aseta also sets number output, which is why only digits and a minus sign are accepted below.
    Aseta(oletuslaite, "\x00\x30\x34\x10"[luku(0, 3)], static_cast<std::uint8_t>(luku(0, 12)),
          static_cast<std::uint8_t>(luku(0, 20)));
    const int tulos = Pura_Tunnisteraportti(-1, lista.data(), lista.size(), kopio.empty() ? nullptr : kopio.data(),
                                            static_cast<int>(kopio.size()), maksimi);
    ASSERT_GE(tulos, -2) << kierros;
    ASSERT_LE(tulos, maksimi) << kierros;
    // After a refusal the buffer holds only its fill bytes, which Tekstit would report as a broken
    // list.
    if (tulos < 0) continue;
    const std::vector<std::string> tekstit = Tekstit(lista.data(), lista.size());
    ASSERT_EQ(static_cast<int>(tekstit.size()), tulos) << kierros;
    for (const std::string& t : tekstit) {
      ASSERT_FALSE(t.empty());
      // The longest possible text is the smallest 64-bit number, -9223372036854775808: 19 digits
      // and the sign.
      ASSERT_LE(t.size(), 20u);
      ASSERT_EQ(t.find_first_not_of("-0123456789"), std::string::npos) << t;
    }
  }
}

}  // namespace
