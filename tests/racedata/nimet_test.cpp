// Name normalisers: word order, middle names, title case, the short board
// name and the federation form.
#include "racedata/nimet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"

namespace {

// A plain name of a case for the test listing.
std::string Merkinta(const std::string& teksti) {
  std::string tulos;
  // Works byte by byte, so that 8-bit letters, blanks and control bytes do not reach the listing.
  for (char c : teksti) tulos += ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) ? c : '_';
  return tulos.empty() ? "tyhja" : tulos;
}

// A field of width n holding the text, blank-padded, with a guard byte after it.
std::string Kentta(const std::string& teksti, int n) {
  // The field is one byte longer than n. Overwriting the # at index n shows a write past the
  // field, which a plain comparison of the first n bytes would miss.
  std::string kentta(static_cast<std::size_t>(n) + 1, ' ');
  kentta.replace(0, teksti.size(), teksti);
  kentta[static_cast<std::size_t>(n)] = '#';
  return kentta;
}

// Mode 1 moves the last word to the front and mode 0 the first word to the end. A turned name that
// is shorter than the field is followed by a NUL and then blanks, so the expected text covers all
// 32 bytes and not just the name.
struct KaantoTapaus {
  std::string nimi;
  int tapa;
  std::string odotettu;  // the whole field of 32 bytes
  int pituus;
};
// GoogleTest finds PrintTo through the namespace of its argument, so it has to stand beside the
// type. Without it the parameter would be listed as raw bytes.
void PrintTo(const KaantoTapaus& t, std::ostream* os) { *os << Merkinta(t.nimi) << " " << t.tapa; }
class NimenKaanto : public ::testing::TestWithParam<KaantoTapaus> {};

}  // namespace

TEST_P(NimenKaanto, MovesOneWordAcross) {
  const auto& t = GetParam();
  std::string kentta = Kentta(t.nimi, 32);
  EXPECT_EQ(Kaanna_Nimen_Jarjestys(kentta.data(), 32, t.tapa), t.pituus);
  EXPECT_EQ(kentta.substr(0, 32), t.odotettu);
  EXPECT_EQ(kentta[32], '#') << "wrote past the field";
}

// The first case has 15 characters, a NUL and 16 blanks, 32 in all. Runs of blanks between words
// shrink to one. A field with fewer than two words stays as it is and returns the width 32, so the
// result is not always the length of a name. Nine one-letter words with 8 blanks between them give
// 17.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, NimenKaanto,
    ::testing::Values(
        KaantoTapaus{"Rinne Aamu Sade", 1, std::string("Sade Rinne Aamu") + '\0' + std::string(16, ' '), 15},
        KaantoTapaus{"Rinne Aamu Sade", 0, std::string("Aamu Sade Rinne") + '\0' + std::string(16, ' '), 15},
        KaantoTapaus{"  Rinne   Aamu ", 1, std::string("Aamu Rinne") + '\0' + std::string(21, ' '), 10},
        KaantoTapaus{"Rinne", 1, "Rinne" + std::string(27, ' '), 32},  // one word: unchanged, N returned
        KaantoTapaus{"", 0, std::string(32, ' '), 32},
        // A full 32-character two-word name fills the field with no NUL after it.
        KaantoTapaus{"Aaaaaaaaaaaaaaa Bbbbbbbbbbbbbbbb", 1, "Bbbbbbbbbbbbbbbb Aaaaaaaaaaaaaaa", 32},
        // Only 9 words are read: the tenth is dropped.
        KaantoTapaus{"a b c d e f g h i j", 1, std::string("i a b c d e f g h") + '\0' + std::string(14, ' '), 17}));

namespace {
// Unlike the turned name, this field is filled with blanks to its end and gets no NUL.
struct KeskinimiTapaus {
  std::string nimi;
  std::string odotettu;
  int pituus;
};
void PrintTo(const KeskinimiTapaus& t, std::ostream* os) { *os << Merkinta(t.nimi); }
class Keskinimet : public ::testing::TestWithParam<KeskinimiTapaus> {};
}  // namespace

// Fields of 40 bytes, so that 19 one-letter words fit.
TEST_P(Keskinimet, KeepsFirstAndLastWord) {
  const auto& t = GetParam();
  std::string kentta = Kentta(t.nimi, 40);
  EXPECT_EQ(Poista_Keskinimet(kentta.data(), 40), t.pituus);
  EXPECT_EQ(kentta.substr(0, 40), t.odotettu);
  EXPECT_EQ(kentta[40], '#');
}

// A single word keeps its leading blanks, but the returned length counts the word alone: 5 for "
// Rinne", not 7. In the long case r is the eighteenth word and is taken as the last.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, Keskinimet,
    ::testing::Values(KeskinimiTapaus{"Aamu Sade Rinne", "Aamu Rinne" + std::string(30, ' '), 10},
                      KeskinimiTapaus{"Aamu Rinne", "Aamu Rinne" + std::string(30, ' '), 10},
                      KeskinimiTapaus{"  Rinne", "  Rinne" + std::string(33, ' '), 5},  // one word: unchanged
                      KeskinimiTapaus{"", std::string(40, ' '), 0},
                      // Only 18 words are read: the nineteenth never counts as the last.
                      KeskinimiTapaus{"a b c d e f g h i j k l m n o p q r s", "a r" + std::string(37, ' '), 3}));

namespace {
struct IsotTapaus {
  std::string nimi;
  std::string odotettu;
};
void PrintTo(const IsotTapaus& t, std::ostream* os) { *os << Merkinta(t.nimi); }
class IsotAlkukirjaimet : public ::testing::TestWithParam<IsotTapaus> {};
}  // namespace

TEST_P(IsotAlkukirjaimet, TitleCaseOverWholeWidth) {
  const auto& t = GetParam();
  // The guard follows the text directly. The width is the text's own length, with no padding to
  // hide a write that is one byte too long.
  std::string kentta = t.nimi + '#';
  Isot_Alkukirjaimet(kentta.data(), static_cast<int>(t.nimi.size()));
  EXPECT_EQ(kentta, t.odotettu + '#');
}

// The width stays the same: a blank dropped from a run or from the start comes back at the end, as
// in "A.B   ". A blank, a hyphen and a point start a new word, an apostrophe does not, so o'sade
// becomes O'sade. Letters inside a word are made small.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, IsotAlkukirjaimet,
    ::testing::Values(IsotTapaus{"aamu-sade  rinne", "Aamu-Sade Rinne "}, IsotTapaus{"åla ÖSTRARINNE", "Åla Östrarinne"},
                      IsotTapaus{"ÄLPÄKÄ äre", "Älpäkä Äre"}, IsotTapaus{"mc kivi o'sade", "Mc Kivi O'sade"},
                      IsotTapaus{"   a.b", "A.B   "},                           // leading blanks dropped
                      IsotTapaus{"élan ÉLAN", "Élan Élan"},
                      IsotTapaus{"\x8E\x8F\x99 x\x8E", "Äåö Xä"},             // DOS letters read as Ä, Å, Ö
                      IsotTapaus{"üLLI 3aB", "ülli 3ab"}));                    // Ü and digits start no word

namespace {
class LyhytNimi : public Kisatesti {
 protected:
  int Lisaa(const char* nimi) {
    // Adds the competitor under a placeholder name and then writes the wanted one straight into
    // the record, so the test decides the bytes of the field. The number goes up by one for each,
    // and a loop can add several to the same class.
    const int karsina = Lisaa_Kilpailija(sarja, ++numero, "x", 0);
    EXPECT_GE(karsina, 0);
    if (karsina >= 0) Kopioi_Teksti_Kenttaan(kilpailijat[karsina]->Name, nimi, sizeof kilpailijat[karsina]->Name);
    return karsina;
  }
  void SetUp() override {
    Kisatesti::SetUp();
    sarja = Tee_Testisarja("H21");
    ASSERT_GT(sarja, 0);
  }
  int sarja = 0;
  int numero = 0;
};
}  // namespace

TEST_F(LyhytNimi, FirstLetterPointAndLastWordInCapitals) {
  struct Tapaus {
    const char* nimi;
    const char* odotettu;
  };
  // The first letter is copied as it stands, so "aamu rinne" gives a small a, while the last word
  // is put in capitals. A name of one word serves as both: R.RINNE. Words in between are left out.
  for (const Tapaus& t : {Tapaus{"Aamu Rinne", "A.RINNE"}, Tapaus{"Rinne Aamu", "R.AAMU"},
                          Tapaus{"Rinne", "R.RINNE"}, Tapaus{"Aamu Sade Mäkirinne", "A.MÄKIRINNE"},
                          Tapaus{"Åla östra-åsä", "Å.ÖSTRA-ÅSÄ"}, Tapaus{"Jöra mülli\x8E\x9A", "J.MÜLLIÄÜ"},
                          Tapaus{"aamu rinne", "a.RINNE"}}) {
    const int karsina = Lisaa(t.nimi);
    ASSERT_GE(karsina, 0);
    char teksti[35];
    // The fill takes away any NUL that happened to be in the buffer, so the comparison holds only
    // if the function ends the text itself.
    std::memset(teksti, '#', sizeof teksti);
    EXPECT_EQ(Lyhyt_Nimi(teksti, karsina), static_cast<int>(std::strlen(t.odotettu))) << t.nimi;
    EXPECT_STREQ(teksti, t.odotettu);
  }
}

TEST_F(LyhytNimi, EmptyNameGivesFirstByteAndPoint) {
  const int karsina = Lisaa("");
  ASSERT_GE(karsina, 0);
  char teksti[35];
  EXPECT_EQ(Lyhyt_Nimi(teksti, karsina), 2);
  // An empty name is a field of blanks, so the first byte is a blank and no last word follows the
  // point. The two bytes are compared by count.
  EXPECT_EQ(std::string(teksti, 2), " .");
}

TEST_F(LyhytNimi, SlotNotInUseGivesNothing) {
  // Starts with a text in the buffer to show that a refused slot empties it, and does not just
  // return 0.
  char teksti[35] = "x";
  EXPECT_EQ(Lyhyt_Nimi(teksti, -1), 0);
  // Maximi is one past the last slot and refused like -1. Slot 5 is inside the range but has no
  // competitor, which needs a check of its own.
  EXPECT_EQ(Lyhyt_Nimi(teksti, Maximi), 0);
  EXPECT_EQ(Lyhyt_Nimi(teksti, 5), 0);  // no competitor in that slot
  EXPECT_STREQ(teksti, "");
}

namespace {
// Mode 1 gives the last word first and then the first word, without middle names. Mode 0 keeps all
// words in their order. The last word is put in capitals either way.
struct FisTapaus {
  std::string nimi;
  int tapa;
  std::string odotettu;
};
void PrintTo(const FisTapaus& t, std::ostream* os) { *os << Merkinta(t.nimi) << " " << t.tapa; }
class FisNimi : public ::testing::TestWithParam<FisTapaus> {};
}  // namespace

TEST_P(FisNimi, SurnameInCapitalsWithoutMarks) {
  const auto& t = GetParam();
  // The name is changed in place, so the test works on a copy; the parameter is const.
  std::string nimi = t.nimi;
  EXPECT_EQ(Muotoile_Fis_Nimi(nimi.data(), t.tapa), static_cast<int>(t.odotettu.size()));
  EXPECT_STREQ(nimi.c_str(), t.odotettu.c_str());
}

// Ä becomes A, and both Å and Ö become O, so "Åla" gives "Ola"; Ü keeps its marks. A single word
// counts as the surname and is put in capitals, and an empty name stays empty with length 0.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, FisNimi,
    ::testing::Values(FisTapaus{"Sade Mäkirinne", 1, "MAKIRINNE Sade"}, FisTapaus{"Åla Östra", 1, "OSTRA Ola"},
                      FisTapaus{"Jöra Mülli", 1, "MÜLLI Jora"}, FisTapaus{"Aamu Sade Rinne", 1, "RINNE Aamu"},
                      FisTapaus{"Aamu Sade Rinne", 0, "Aamu Sade RINNE"},
                      FisTapaus{"äke ärä-öinen", 0, "Ake ARA-OINEN"},
                      FisTapaus{"Rinne", 1, "RINNE"}, FisTapaus{"", 1, ""}));
