/*
 * Checks the conversions between UTF-8 and ISO 8859-1, the UTF-8 validity test, HTML escaping and
 * the guess at a file's encoding. The two in-place converters take working memory through a
 * replaceable allocator pointer, which one fixture swaps to test running out of memory and then
 * restores. The encoding tests write exact bytes to files in a test folder and keep a scripted
 * responder alive meanwhile, so that messages shown by the code are recorded and can be counted.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "racedata/merkisto.h"
#include "support/testikansio.h"

namespace {

// Takes the allocator's place and fails for any size.
void* Ei_Muistia(std::size_t) { return nullptr; }

// Puts the real allocator back whatever the test did.
class Muistikoukku : public ::testing::Test {
 protected:
  void SetUp() override { alkuperainen_ = merkisto_sisainen::varaa; }
  void TearDown() override { merkisto_sisainen::varaa = alkuperainen_; }

 private:
  merkisto_sisainen::Varaaja alkuperainen_ = nullptr;
};

struct Muunnos {
  std::string sisaan;
  std::string ulos;
};

std::string Utf8_Latin1(const std::string& sisaan, int* pituus = nullptr) {
  // One byte more than the text is enough, because the result is not longer than the input. The #
  // fill makes sure that the NUL checked below was written by the converter and was not there
  // before.
  std::vector<char> puskuri(sisaan.size() + 1, '#');
  std::memcpy(puskuri.data(), sisaan.data(), sisaan.size());
  const int n = Muunna_Utf8_Latin1(puskuri.data(), static_cast<int>(sisaan.size()));
  if (pituus) *pituus = n;
  EXPECT_EQ(puskuri[static_cast<std::size_t>(n)], 0) << "the text ends with a NUL";
  return std::string(puskuri.data(), static_cast<std::size_t>(n));
}

std::string Latin1_Utf8(const std::string& sisaan) {
  // A byte from 0x80 up becomes two, so the caller must provide twice the text plus a NUL; the
  // converter knows the count of the text but not the size of the buffer.
  std::vector<char> puskuri(2 * sisaan.size() + 1, '#');
  std::memcpy(puskuri.data(), sisaan.data(), sisaan.size());
  const int n = Muunna_Latin1_Utf8(puskuri.data(), static_cast<int>(sisaan.size()));
  EXPECT_EQ(puskuri[static_cast<std::size_t>(n)], 0) << "the text ends with a NUL";
  return std::string(puskuri.data(), static_cast<std::size_t>(n));
}

}  // namespace

TEST(Utf8Latin1, Table) {
  // Literals such as "\xBF" "A" are split because a hex escape takes in all hex digits that
  // follow, and A is one. The text with a NUL inside is built with its length, as the string would
  // otherwise end at the NUL. The bytes C5 BE are U+017E, whose low eight bits are 7E.
  const Muunnos tapaukset[] = {
      {"\xC3\xA4", "\xE4"},                       // ä
      {"\xC3\x84\xC3\xB6", "\xC4\xF6"},           // Äö
      {"\xE2\x82\xAC", "?"},                       // the euro sign needs three bytes
      {"\xEF\xBB\xBF" "A", "A"},                  // the mark is dropped
      {"\xEF\xBB\xBF", ""},
      {"\xC2\x80", "\x80"},                        // U+0080 stays a control byte, not the euro
      {"\xC5\xBE", "\x7E"},                        // above U+00FF: the low eight bits
      {"\xF0\x9F\x98\x80" "A", "?A"},             // four-byte sequence
      {"\x80" "BCDE", "?E"},                       // a stray continuation byte swallows four
      {"a\xC3", "a?"},                             // lead byte cut off at the end
      {"abc", "abc"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& t : tapaukset) EXPECT_EQ(Utf8_Latin1(t.sisaan), t.ulos) << t.sisaan;
}

TEST(Utf8Latin1, LengthAndEmptyCount) {
  int pituus = -1;
  EXPECT_EQ(Utf8_Latin1("\xEF\xBB\xBF" "A", &pituus), "A");
  EXPECT_EQ(pituus, 1);
  char puskuri[4] = {'x', 'y', 'z', 0};
  EXPECT_EQ(Muunna_Utf8_Latin1(puskuri, 0), 0);
  EXPECT_EQ(puskuri[0], 0);
  // Filled again, so that the negative count has to write the NUL itself.
  puskuri[0] = 'x';
  EXPECT_EQ(Muunna_Utf8_Latin1(puskuri, -5), 0);
  EXPECT_EQ(puskuri[0], 0);
}

// A lead byte must be followed by its full number of continuation bytes. DF could start a two-byte
// letter, but the blank after it is no continuation. C0 80 has the right shape, yet it encodes
// U+0000, which belongs in one byte.
TEST(Utf8Kelpoisuus, Table) {
  struct Tapaus {
    std::string teksti;
    bool kelpaa;
  };
  const Tapaus tapaukset[] = {
      {"abc", true},
      {"", true},
      {"\xC3\xA4", true},                  // ä
      {"\xE2\x82\xAC", true},             // the euro sign
      {"\xF0\x9F\x98\x80", true},        // four bytes
      {"\xEF\xBB\xBF" "A", true},          // a byte-order mark
      {"a\xC3", false},                    // cut after its lead byte
      {"\xE4", false},                     // 8-bit ä
      {"Hell\xE4", false},
      {"P\xE4iv\xF6", false},
      {"\xDF ", false},                    // 8-bit ß before a blank
      {"\xC3\x41", false},                 // lead byte without its continuation
      {"\x80", false},                     // a stray continuation byte
      {"\xC0\x80", false},                 // an overlong form
      {"\xF8\x80\x80\x80", false},
  };
  for (const auto& t : tapaukset) {
    EXPECT_EQ(Kelvollinen_Utf8(t.teksti.data(), static_cast<int>(t.teksti.size())), t.kelpaa) << t.teksti;
  }
}

TEST(Latin1Utf8, Table) {
  const Muunnos tapaukset[] = {
      {"\xE4", "\xC3\xA4"},
      {"\x80", "\xC2\x80"},     // ISO 8859-1: U+0080, not the Windows-1252 euro
      {"\x9F", "\xC2\x9F"},
      {"\xFF", "\xC3\xBF"},
      {"\xC4\xF6", "\xC3\x84\xC3\xB6"},
      {"abc", "abc"},
      {"", ""},
  };
  for (const auto& t : tapaukset) {
    EXPECT_EQ(Latin1_Utf8(t.sisaan), t.ulos) << t.sisaan;
    // The same cases go through the copying form, which leaves its source alone and needs the same
    // 2 * n + 1 bytes in the target.
    std::vector<char> kohde(2 * t.sisaan.size() + 1, '#');
    const int n = Kopioi_Latin1_Utf8(kohde.data(), t.sisaan.c_str(), static_cast<int>(t.sisaan.size()));
    EXPECT_EQ(std::string(kohde.data(), static_cast<std::size_t>(n)), t.ulos);
    EXPECT_EQ(kohde[static_cast<std::size_t>(n)], 0);
  }
}

TEST(Latin1Utf8, EveryByteGoesThereAndBack) {
  std::string kaikki;
  // Starts at 1 and so leaves out the NUL. The 127 values below 0x80 stay one byte and the 128
  // from there up take two, 383 in all.
  for (int i = 1; i < 256; ++i) kaikki.push_back(static_cast<char>(i));
  const std::string utf8 = Latin1_Utf8(kaikki);
  EXPECT_EQ(utf8.size(), 127u + 2u * 128u);  // the full 2 * n room is needed
  EXPECT_EQ(Utf8_Latin1(utf8), kaikki);
}

TEST(Latin1Utf8, CountBelowOneGivesEmptyText) {
  char puskuri[8] = "abc";
  EXPECT_EQ(Muunna_Latin1_Utf8(puskuri, 0), 0);
  EXPECT_EQ(puskuri[0], 0);
  char kohde[8] = "xyz";
  EXPECT_EQ(Kopioi_Latin1_Utf8(kohde, "abc", -1), 0);
  EXPECT_EQ(kohde[0], 0);
}

TEST(Latin1Utf8, AppendedTextByPosition) {
  // The 8-bit letters at the start, in the middle and after a long plain run.
  const struct {
    std::string lahde, utf8;
  } tapaukset[] = {
      {"", ""},
      {"abc", "abc"},
      {"\xE4", "\xC3\xA4"},
      {"0123456789abcdef\xF6", "0123456789abcdef\xC3\xB6"},
      {"01234567\x80" "89", "01234567\xC2\x80" "89"},
      {"\xFF" "0123456789abcdefg", "\xC3\xBF" "0123456789abcdefg"},
  };
  for (const auto& t : tapaukset) {
    std::string kohde = "<";
    // The source is given by pointer and length, and the text goes after what the string already
    // holds, here the "<".
    Lisaa_Utf8_Tekstina(kohde, t.lahde.data(), t.lahde.size());
    EXPECT_EQ(kohde, "<" + t.utf8) << t.lahde;
  }
  // Only the first n bytes.
  std::string kohde;
  Lisaa_Utf8_Tekstina(kohde, "\xE4\xE4", 1);
  EXPECT_EQ(kohde, "\xC3\xA4");
}

// The bytes after the count are still digits and letters, so the text ends at 12 only if the
// converter writes the NUL even when no letter had to be changed.
TEST(Latin1Utf8, PlainTextInPlaceIsEndedAtItsCount) {
  char puskuri[2 * 20 + 1];
  std::memset(puskuri, 'x', sizeof puskuri);
  std::memcpy(puskuri, "0123456789abcdefghij", 20);
  EXPECT_EQ(Muunna_Latin1_Utf8(puskuri, 12), 12);
  EXPECT_STREQ(puskuri, "0123456789ab");
}

TEST(HtmlTeksti, AppendedEscapedAfterWhatIsThere) {
  const struct {
    const char* teksti;
    const char* odotettu;
  } tapaukset[] = {
      {"", "["},
      {"Ek & Ek", "[Ek &amp; Ek"},
      {"<a href=\"x\">'y'</a>", "[&lt;a href=&quot;x&quot;&gt;&apos;y&apos;&lt;/a&gt;"},
      {"&&", "[&amp;&amp;"},
      {"\xC4\xF6 >", "[\xC4\xF6 &gt;"},
  };
  for (const auto& t : tapaukset) {
    // The bracket shows that the text is appended and not assigned. An & made by escaping must not
    // be escaped again, or < would come out as &amp;lt;. Bytes above 0x7F pass unchanged.
    std::string kohde = "[";
    Html_Teksti(kohde, t.teksti);
    EXPECT_EQ(kohde, t.odotettu) << t.teksti;
    // The form that returns a new string gives the same text without the bracket, hence the + 1.
    EXPECT_EQ(Html_Teksti(t.teksti), std::string(t.odotettu + 1));
  }
}

// When no memory is to be had, the in-place converters return 0 and leave the text as it was,
// still in its old encoding. For a text that is not empty, 0 therefore means failure, and the
// buffer must not be taken as converted.
TEST_F(Muistikoukku, NoMemoryLeavesTheBufferAsItWas) {
  merkisto_sisainen::varaa = Ei_Muistia;
  char puskuri[16] = "\xE4\xF6x";
  EXPECT_EQ(Muunna_Latin1_Utf8(puskuri, 3), 0);
  EXPECT_STREQ(puskuri, "\xE4\xF6x");
  char utf8[16] = "\xC3\xA4y";
  EXPECT_EQ(Muunna_Utf8_Latin1(utf8, 3), 0);
  EXPECT_STREQ(utf8, "\xC3\xA4y");
  // The copy into another buffer needs no working memory.
  char kohde[16];
  EXPECT_EQ(Kopioi_Latin1_Utf8(kohde, "\xE4", 1), 2);
  EXPECT_STREQ(kohde, "\xC3\xA4");
}

class Koodaus : public Testikansio {
 protected:
  std::string Tee(const std::string& nimi, const std::string& sisalto) {
    const std::string polku = Polku(nimi);
    // Binary mode, as text mode on Windows would write \r\n as \r\r\n and the file would not hold
    // the bytes of the case.
    std::FILE* f = std::fopen(polku.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f) {
      std::fwrite(sisalto.data(), 1, sisalto.size(), f);
      std::fclose(f);
    }
    return polku;
  }
};

TEST_F(Koodaus, Table) {
  pftest::ScriptedResponder vastaaja;
  struct Tapaus {
    std::string sisalto;
    int koodaus;
  };
  // 2 stands for a byte-order mark, -2 for a file of fewer than 3 bytes, and 0 for plain ASCII or
  // 8-bit text whose letters are all in the accepted set. Anything else gives 1. UTF-8 without the
  // mark also ends there: the two bytes of its ä are not both accepted letters.
  const Tapaus tapaukset[] = {
      {"\xEF\xBB\xBF", 2},                              // only the mark
      {"\xEF\xBB\xBF" "Nimi;Seura\r\n", 2},
      {"\xEF\xBB", -2},                                 // 2 bytes, whatever they are
      {"ab", -2},
      {"", -2},
      {"Nimi;Seura\r\n", 0},                            // plain ASCII
      {"\xC5" "sa;\xC4" "ki;\xD6" "rn;\xE5\xE4\xF6\r\n", 0},
      {"\xE5\xE4\xF6 Ren\xE9\r\n", 0},                 // é is one of the letters
      {"\xC9\xDC\xFC\r\n", 0},
      {"\xE5\xE4\xF6 Stra\xDF" "e\r\n", 1},            // ß is not
      {"J\xC3\xA4rvi\r\n", 1},                          // UTF-8 without the mark
      {"aaaa\xE4\xE4\xE4\xE4\xE4\xE4\x80", 1},          // the last byte decides as well
  };
  int i = 0;
  for (const auto& t : tapaukset) {
    const std::string polku = Tee("koe" + std::to_string(i++) + ".txt", t.sisalto);
    EXPECT_EQ(Tunnista_Tiedoston_Koodaus(polku.c_str()), t.koodaus) << t.sisalto;
  }
  // A short file is an ordinary answer and brings up no message, unlike a file that cannot be
  // opened.
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Koodaus, MissingFileIsShownWithThePathAsCaption) {
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("ei_ole.txt");
  EXPECT_EQ(Tunnista_Tiedoston_Koodaus(polku.c_str()), -1);
  // Has to be an ASSERT, because the lines below index the first message.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, polku);
  EXPECT_FALSE(vastaaja.shown[0].text.empty());
}

// A folder gives the same -1 and single message as a missing file. On POSIX systems fopen can
// succeed on a folder and just the reading fail, so a check of the open alone would not cover this
// case.
TEST_F(Koodaus, FolderIsNoFile) {
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Tunnista_Tiedoston_Koodaus(Kansio().c_str()), -1);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
}
