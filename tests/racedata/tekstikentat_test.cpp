/*
 * Checks, byte by byte, helpers that trim, copy, split and parse fixed-width text fields, number
 * lists, bit sets, decimals and CSV cells. Most groups run a table of cases through one body that
 * compares both the returned length or count and the buffer left behind. Buffers are often filled
 * with a marker or given a known neighbour byte first, so that a write outside the field shows up.
 * Many of the helpers edit their input in place, which is why literals are copied into writable
 * arrays before the call. Fields may hold NULs, so comparisons use explicit lengths wherever a C
 * string would stop too early.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "racedata/apu.h"
#include "racedata/tekstikentat.h"

namespace {

// A field of the given bytes (may hold NULs).
std::string Kentta(const char* tavut, int n) { return std::string(tavut, static_cast<std::size_t>(n)); }

// A short, plain name of a case's input for the test listing.
std::string Merkinta(const std::string& teksti) {
  // Works per byte and keeps the length: a blank, a NUL and a byte above 127 each become one
  // underscore, so "  AB" is listed as "__AB". Different inputs can therefore share a name.
  std::string tulos;
  for (char c : teksti) {
    const bool tavallinen = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == ',' || c == ':';
    tulos += tavallinen ? c : '_';
  }
  return tulos.empty() ? "tyhja" : tulos;
}

// The expected bytes can be longer than the expected length, because the output is padded with
// blanks: "AB\0XYZ" writes six bytes but returns 2.
struct KenttaTapaus {
  std::string kentta;
  std::string odotettu;  // the output bytes written
  int pituus;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter,
// so it must stay in the same namespace as the struct.
void PrintTo(const KenttaTapaus& t, std::ostream* os) { *os << Merkinta(t.kentta); }

}  // namespace

class KenttaTekstiksi : public ::testing::TestWithParam<KenttaTapaus> {};

TEST_P(KenttaTekstiksi, TrimsLeadingAndEndsAtControl) {
  const auto& t = GetParam();
  char ulos[64];
  // The marker fill makes untouched bytes recognisable; without it the check one past the expected
  // output would read an indeterminate value.
  std::memset(ulos, '#', sizeof ulos);
  const int pituus = Kentta_Tekstiksi(ulos, t.kentta.data(), static_cast<int>(t.kentta.size()));
  EXPECT_EQ(pituus, t.pituus);
  // Built with an explicit size because the output carries no terminating NUL.
  EXPECT_EQ(std::string(ulos, t.odotettu.size()), t.odotettu);
  EXPECT_EQ(ulos[t.odotettu.size()], '#') << "wrote past the field's positions";
}

// Skipped leading characters shorten what is written: "\t\x01Xy\x02zz" is 7 bytes, 2 are skipped,
// so 5 positions are written, "Xy" and three blanks. The length counts up to the last visible
// character, so inner blanks count and trailing ones do not. The expected 4 for "Äijä  " holds
// only when each accented letter is a single byte in the compiled literal.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, KenttaTekstiksi,
    ::testing::Values(KenttaTapaus{"  AB  CD", "AB  CD", 6},           // inner blanks kept
                      KenttaTapaus{"        ", "", 0},                 // only blanks
                      KenttaTapaus{Kentta("AB\0XYZ", 6), "AB    ", 2},  // nothing after the NUL
                      KenttaTapaus{"Virtanen Matti  ", "Virtanen Matti  ", 14},
                      KenttaTapaus{Kentta("\t\x01Xy\x02zz", 7), "Xy   ", 2},
                      KenttaTapaus{"FULL", "FULL", 4},
                      KenttaTapaus{"Äijä  ", "Äijä  ", 4}));  // bytes of 128 and above are visible

TEST(KenttaTekstiksiAscii, MarkupCharactersAndNordicLetters) {
  // The expected text has 17 bytes, one for each input character, so this literal too relies on
  // one byte per accented letter.
  const std::string kentta = "Åke & <Öljy> Äö\x85ü";
  char ulos[64];
  const int pituus = Kentta_Tekstiksi_Ascii(ulos, kentta.data(), static_cast<int>(kentta.size()));
  EXPECT_EQ(std::string(ulos, kentta.size()), "Oke    Oljy  Ao u");
  // The byte 0x85 counts as visible before it became a blank.
  EXPECT_EQ(pituus, static_cast<int>(kentta.size()));
  // The two ampersands come out as blanks yet still count, giving 4 and not 2: the length follows
  // the input bytes, not the converted output.
  const std::string loppu = "ab&&  ";
  EXPECT_EQ(Kentta_Tekstiksi_Ascii(ulos, loppu.data(), 6), 4);
  EXPECT_EQ(std::string(ulos, 6), "ab    ");
}

// The expected field is always n bytes wide, while the expected count covers only the bytes taken
// from the text before the blank padding.
struct KopioTapaus {
  std::string teksti;
  int n;
  std::string kentta;
  int kopioitu;
};
void PrintTo(const KopioTapaus& t, std::ostream* os) { *os << Merkinta(t.teksti); }

class KopioiTekstiKenttaan : public ::testing::TestWithParam<KopioTapaus> {};

TEST_P(KopioiTekstiKenttaan, FillsTheWholeFieldWithoutNul) {
  const auto& t = GetParam();
  char kentta[40];
  // Each n in the table has to stay below 40, since the byte at index n is read as the guard.
  std::memset(kentta, '#', sizeof kentta);
  EXPECT_EQ(Kopioi_Teksti_Kenttaan(kentta, t.teksti.c_str(), t.n), t.kopioitu);
  EXPECT_EQ(std::string(kentta, static_cast<std::size_t>(t.n)), t.kentta);
  // Fails if a terminating NUL is written after the field.
  EXPECT_EQ(kentta[t.n], '#');
}

// Line ends do not stop the copy as a TAB does: "a\r\nb" counts all 4 bytes. A text longer than
// the field is cut at n, so the count never exceeds the width.
INSTANTIATE_TEST_SUITE_P(Tapaukset, KopioiTekstiKenttaan,
                         ::testing::Values(KopioTapaus{"abc", 6, "abc   ", 3},
                                           KopioTapaus{"ab\tcd", 6, "ab    ", 2},  // a TAB stops the copy
                                           KopioTapaus{"a\r\nb", 6, "a\r\nb  ", 4},
                                           KopioTapaus{"liian pitkä", 5, "liian", 5},
                                           KopioTapaus{"", 4, "    ", 0}));

// A null text behaves like an empty one: the whole width is still blanked and the count is 0.
TEST(KopioiTekstiKenttaan, NullTextGivesBlanks) {
  char kentta[4];
  EXPECT_EQ(Kopioi_Teksti_Kenttaan(kentta, nullptr, 4), 0);
  EXPECT_EQ(std::string(kentta, 4), "    ");
}

// Leading blanks are skipped and the first non-digit ends the number, so "  123xy" gives 123. A
// field without digits gives 0, which a caller cannot tell from a real zero.
TEST(KenttaLuvuksi, ReadsDigitsWithinTheWidth) {
  EXPECT_EQ(Kentta_Luvuksi("  123xy", 7), 123u);
  EXPECT_EQ(Kentta_Luvuksi("12345678", 4), 1234u);
  EXPECT_EQ(Kentta_Luvuksi("   12345", 5), 12u);  // the blanks count against the width
  EXPECT_EQ(Kentta_Luvuksi("abc", 3), 0u);
  EXPECT_EQ(Kentta_Luvuksi("    ", 4), 0u);
}

// The function pointer lets one test body drive five cleaning functions that share a signature.
// Both texts of a case have the same size, because the functions change the content but not the
// field width.
struct SiivousTapaus {
  int (*funktio)(char*, int);
  std::string ennen;
  std::string jalkeen;
  int pituus;
};
void PrintTo(const SiivousTapaus& t, std::ostream* os) { *os << Merkinta(t.ennen); }

class Siivous : public ::testing::TestWithParam<SiivousTapaus> {};

TEST_P(Siivous, InPlace) {
  const auto& t = GetParam();
  // Parameters are const and the function edits in place, so it gets its own copy.
  std::string kentta = t.ennen;
  EXPECT_EQ(t.funktio(kentta.data(), static_cast<int>(kentta.size())), t.pituus) << t.ennen;
  // A std::string comparison covers the NULs inside the field as well, which several cases depend
  // on.
  EXPECT_EQ(kentta, t.jalkeen) << t.ennen;
}

// In " 0070 " the blank and two zeros are skipped, "70 " moves to the front and the rest is
// blanked, returning 2. For "0.05" the plain variant stops at the point and keeps ".05", while the
// variant that also skips points leaves "5". Poista_Loppuvalit and Korvaa_Ohjausmerkit return at
// least 1 in these cases, even for a field with no visible text.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, Siivous,
    ::testing::Values(
        SiivousTapaus{Tasaa_Kentta_Vasemmalle, "  AB C  ", "AB C    ", 4},
        SiivousTapaus{Tasaa_Kentta_Vasemmalle, "AB C    ", "AB C    ", 4},
        SiivousTapaus{Tasaa_Kentta_Vasemmalle, "        ", "        ", 0},
        SiivousTapaus{Tasaa_Kentta_Vasemmalle, Kentta("  AB\0XY", 7), "AB     ", 2},  // the move stops at a NUL
        SiivousTapaus{Tasaa_Kentta_Vasemmalle, Kentta("AB\0XY", 5), Kentta("AB\0XY", 5), 5},  // not moved
        SiivousTapaus{Poista_Etunollat, " 0070 ", "70    ", 2},
        SiivousTapaus{Poista_Etunollat, "0000", "0000", 0},  // only skipped characters: left as is
        SiivousTapaus{Poista_Etunollat, Kentta("12\0X", 4), "12  ", 2},  // the move is always made
        SiivousTapaus{Poista_Etunollat, "0.05", ".05 ", 3},
        SiivousTapaus{Poista_Etunollat_Ja_Pisteet, "0.05", "5   ", 1},
        SiivousTapaus{Poista_Etunollat_Ja_Pisteet, " .0.", " .0.", 0},
        SiivousTapaus{Poista_Loppuvalit, "        ", Kentta(" \0\0\0\0\0\0\0", 8), 1},
        SiivousTapaus{Poista_Loppuvalit, Kentta("\0abc", 4), Kentta("\0abc", 4), 1},  // empty text
        SiivousTapaus{Poista_Loppuvalit, "AB  ", Kentta("AB\0\0", 4), 2},
        SiivousTapaus{Poista_Loppuvalit, "ABCD", "ABCD", 4},
        SiivousTapaus{Poista_Loppuvalit, Kentta("AB \r  x", 7), Kentta("AB\0\0  x", 7), 2},  // ends at CR
        SiivousTapaus{Korvaa_Ohjausmerkit, Kentta("a\tb\r\n\0", 6), "a\tb   ", 3},
        SiivousTapaus{Korvaa_Ohjausmerkit, Kentta("\0\0", 2), "  ", 1}));

TEST(PituusIlmanLoppuvalit, DoesNotChangeTheField) {
  // The NUL here is an ordinary field byte within the given length. The TAB, blank and NUL after
  // 'B' are dropped, leaving 3, and the blank between the letters counts.
  const char kentta[] = {'A', ' ', 'B', '\t', ' ', '\0'};
  EXPECT_EQ(Pituus_Ilman_Loppuvalit(kentta, 6), 3);
  // An all-blank field gives 0 here, unlike Poista_Loppuvalit, which returns 1 for one.
  EXPECT_EQ(Pituus_Ilman_Loppuvalit("    ", 4), 0);
  EXPECT_EQ(Pituus_Ilman_Loppuvalit("ab", 0), 0);
  // The byte 0xE4 is negative where char is signed, so this fails if bytes are compared with the
  // blank as signed values.
  EXPECT_EQ(Pituus_Ilman_Loppuvalit("x\xE4", 2), 2);
}

// The result is 1 even though no byte belongs to the field, so the return value must not be taken
// as proof that a position was written.
TEST(KorvaaOhjausmerkit, WidthBelowOne) {
  char puskuri[2] = {'\n', '\n'};
  EXPECT_EQ(Korvaa_Ohjausmerkit(puskuri, 0), 1);
  EXPECT_EQ(puskuri[0], '\n');
}

// The number r is the shortest run of blanks that becomes a separator; shorter runs stay as
// blanks.
struct ErotinTapaus {
  std::string ennen;
  int r;
  std::string jalkeen;
};
void PrintTo(const ErotinTapaus& t, std::ostream* os) { *os << Merkinta(t.ennen); }

class KorvaaValitErottimella : public ::testing::TestWithParam<ErotinTapaus> {};

TEST_P(KorvaaValitErottimella, ColumnsBecomeFields) {
  const auto& t = GetParam();
  // The function reads to a NUL and rewrites the text in place, so the buffer is a writable copy
  // with its own terminator.
  std::vector<char> puskuri(t.ennen.begin(), t.ennen.end());
  puskuri.push_back('\0');
  EXPECT_EQ(Korvaa_Valit_Erottimella(puskuri.data(), t.r, ';', " \t"), static_cast<int>(t.jalkeen.size()));
  EXPECT_STREQ(puskuri.data(), t.jalkeen.c_str());
}

// With r = 2, "A  B C\t\tD  " turns the double blank and the double TAB into ';', keeps the single
// blank and drops the trailing run, giving "A;B C;D" with length 7. A leading run does become a
// separator, so "  A" starts with an empty field.
INSTANTIATE_TEST_SUITE_P(Tapaukset, KorvaaValitErottimella,
                         ::testing::Values(ErotinTapaus{"A  B C\t\tD  ", 2, "A;B C;D"},
                                           ErotinTapaus{"A\tB", 2, "A B"},  // a short run of tabs becomes blanks
                                           ErotinTapaus{"  A", 2, ";A"},
                                           ErotinTapaus{"A   B", 4, "A   B"},
                                           ErotinTapaus{"A B", 1, "A;B"},
                                           ErotinTapaus{"", 2, ""},
                                           ErotinTapaus{"   ", 2, ""}));

TEST(PilkoTeksti, SplitsAtRunsOfSeparators) {
  // Leading, repeated and trailing separators yield no empty words here, whereas Pilko_Kentiksi
  // keeps a place for each empty field.
  char teksti[] = ",,yksi, kaksi;;kolme ";
  char* sanat[5];
  EXPECT_EQ(Pilko_Teksti(sanat, teksti, ",; ", 5), 3);
  EXPECT_STREQ(sanat[0], "yksi");
  EXPECT_STREQ(sanat[1], "kaksi");
  EXPECT_STREQ(sanat[2], "kolme");
  // Slots beyond the returned count are set to null; the array starts uninitialised, so this must
  // come from the function.
  EXPECT_EQ(sanat[3], nullptr);
  EXPECT_EQ(sanat[4], nullptr);
}

TEST(PilkoTeksti, WordsBeyondTheCountStayUnsplit) {
  char teksti[] = "a b c d";
  char* sanat[2];
  EXPECT_EQ(Pilko_Teksti(sanat, teksti, " ", 2), 2);
  EXPECT_STREQ(sanat[0], "a");
  EXPECT_STREQ(sanat[1], "b");
  // The separator after the last word is overwritten with a NUL, so the rest starts two bytes
  // after "b" and is left whole.
  EXPECT_STREQ(sanat[1] + 2, "c d");
}

namespace {
// Here jono is an extra separator string, or null for none, pituus limits the bytes scanned and
// maksimi limits the fields returned.
struct KentiksiTapaus {
  const char* teksti;
  const char* jono;
  int pituus;
  int maksimi;
  std::vector<std::string> kentat;  // "-" for an empty (null) field
};
}  // namespace

TEST(PilkoKentiksi, EmptyFieldsAreNullAndTheLineEndsAtControlOrLength) {
  // In the "==" case the TAB splits as well as the string and ';', while CR ends the line in
  // "a;bc\rd;e". With length 4 only "ab;c" of "ab;cd;ef" is scanned, so the second field is "c". A
  // lone ';' separates two empty fields, and an empty line still counts as one.
  const KentiksiTapaus tapaukset[] = {
      {"N 9.05;12;0;;H21;;", nullptr, 99, 10, {"N 9.05", "12", "0", "-", "H21", "-", "-"}},
      {"a;b\tc==d;e", "==", 99, 10, {"a", "b", "c", "d", "e"}},
      {"a;b;c;d", nullptr, 99, 2, {"a", "b"}},
      {"a;bc\rd;e", nullptr, 99, 10, {"a", "bc"}},
      {"ab;cd;ef", nullptr, 4, 10, {"ab", "c"}},
      {";", nullptr, 99, 10, {"-", "-"}},
      {"", nullptr, 99, 10, {"-"}},
  };
  for (const KentiksiTapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    char teksti[64];
    std::snprintf(teksti, sizeof teksti, "%s", t.teksti);
    // The size must be at least the largest maksimi in the table, which is 10.
    char* kentat[10];
    const int maara = Pilko_Kentiksi(teksti, t.jono, ';', t.pituus, kentat, t.maksimi);
    std::vector<std::string> saadut;
    // A std::string cannot be built from a null pointer, so empty fields are mapped to "-" before
    // storing.
    for (int i = 0; i < maara; ++i) saadut.push_back(kentat[i] != nullptr ? kentat[i] : "-");
    EXPECT_EQ(saadut, t.kentat);
    for (int i = maara; i < t.maksimi; ++i) EXPECT_EQ(kentat[i], nullptr);
  }
}

struct NumerokenttaTapaus {
  std::string teksti;
  int maksimi;
  std::vector<std::string> kentat;  // as read with atoi-like readers: up to the first non-digit
  std::string jalkeen;              // the text afterwards (NULs shown as '|')
};
void PrintTo(const NumerokenttaTapaus& t, std::ostream* os) { *os << Merkinta(t.teksti); }

class JaaNumerokenttiin : public ::testing::TestWithParam<NumerokenttaTapaus> {};

TEST_P(JaaNumerokenttiin, SplitsTypedTimes) {
  const auto& t = GetParam();
  std::vector<char> puskuri(t.teksti.begin(), t.teksti.end());
  puskuri.push_back('\0');
  // Has room for more than the largest maksimi used, 5.
  char* kentat[8] = {};
  const int maara = Jaa_Numerokenttiin(puskuri.data(), kentat, static_cast<int>(t.teksti.size()), t.maksimi);
  // Must be fatal: the loop below indexes the expected fields by this count.
  ASSERT_EQ(maara, static_cast<int>(t.kentat.size())) << t.teksti;
  for (int i = 0; i < maara; ++i) {
    std::string kentta(kentat[i]);
    // A field is not always closed by a NUL. After "1-2" the text is "1 2", so the first pointer
    // reads "1 2" and has to be cut at the blank.
    kentta = kentta.substr(0, kentta.find(' '));
    EXPECT_EQ(kentta, t.kentat[i]) << t.teksti << " field " << i;
  }
  std::string jalkeen(puskuri.data(), t.teksti.size());
  for (char& c : jalkeen) if (c == '\0') c = '|';
  EXPECT_EQ(jalkeen, t.jalkeen);
}

// A leading '-' is kept as a sign, so "-1.05,4" starts with "-1". When the field limit is reached
// the rest stays as typed, as in "1|2|3:4". Only the byte that ends a field becomes a NUL, so of
// the two blanks after the 7 the second remains.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, JaaNumerokenttiin,
    ::testing::Values(NumerokenttaTapaus{"12:34,5", 5, {"12", "34", "5"}, "12|34|5"},
                      NumerokenttaTapaus{"-1.05,4", 5, {"-1", "05", "4"}, "-1|05|4"},
                      NumerokenttaTapaus{"abc", 5, {}, "   "},
                      NumerokenttaTapaus{"1-2", 5, {"1", "2"}, "1 2"},  // a later '-' only ends the field
                      NumerokenttaTapaus{"1:2:3:4", 2, {"1", "2"}, "1|2|3:4"},
                      NumerokenttaTapaus{"  7  8", 5, {"7", "8"}, "  7| 8"}));

TEST(JaaNumerokenttiin, EmptyOrHighFirstByte) {
  char tyhja[] = "";
  // The literal is split because a hex escape takes every hex digit that follows, and "\xE412"
  // would be one oversized value.
  char korkea[] = "\xE4" "12";
  char* kentat[2];
  EXPECT_EQ(Jaa_Numerokenttiin(tyhja, kentat, 10, 2), 0);
  EXPECT_EQ(Jaa_Numerokenttiin(korkea, kentat, 10, 2), 0);
  char loppuu[] = "12\xE4" "34";
  EXPECT_EQ(Jaa_Numerokenttiin(loppuu, kentat, 10, 2), 1);
  // Only "12:" falls inside the three bytes, so the second number is not reached.
  char raja[] = "12:34";
  EXPECT_EQ(Jaa_Numerokenttiin(raja, kentat, 3, 2), 1);  // at most L bytes are scanned
}

// Writing starts at index 1 and the result is the next free index, 4, not the count of numbers, 3.
// The 25 exceeds the limit 20 and is stored as 0, which keeps 7 in its own position. Bytes outside
// the written range keep their 9.
TEST(NumerolistaTavuihin, OutOfRangeTakesAPosition) {
  char teksti[] = "3,25,7";
  unsigned char tavut[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(Lue_Numerolista_Tavuihin(teksti, tavut, 1, 20, 6), 4);
  EXPECT_EQ(tavut[0], 9);
  EXPECT_EQ(tavut[1], 3);
  EXPECT_EQ(tavut[2], 0);
  EXPECT_EQ(tavut[3], 7);
  EXPECT_EQ(tavut[4], 9);
}

TEST(KaksiSanaa, CutsAtTheFirstTwoWords) {
  struct Tapaus {
    const char* teksti;
    int maara;
    const char* eka;
    const char* toka;
  } tapaukset[] = {
      {"12.5.", 2, "12", "5"},
      {" \t-24 ;,06-1990", 2, "24", "06"},
      {"123456", 1, "123456", nullptr},
      {" .-;,\t", 0, nullptr, nullptr},
      {"", 0, nullptr, nullptr},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    char teksti[32];
    std::strcpy(teksti, t.teksti);
    // Both start non-null, so a null afterwards can only have been set by the function.
    char* eka = teksti;
    char* toka = teksti;
    EXPECT_EQ(Pilko_Kaksi_Sanaa(teksti, &eka, &toka), t.maara);
    if (t.eka == nullptr) EXPECT_EQ(eka, nullptr);
    else EXPECT_STREQ(eka, t.eka);
    if (t.toka == nullptr) EXPECT_EQ(toka, nullptr);
    else EXPECT_STREQ(toka, t.toka);
  }
  // The words stay in the text; a null out is allowed.
  char teksti[] = "AB CD EF";
  char* toka = nullptr;
  EXPECT_EQ(Pilko_Kaksi_Sanaa(teksti, nullptr, &toka), 2);
  EXPECT_EQ(toka, teksti + 3);
  // Compares all 9 bytes, terminator included, to show that the separator after each of the two
  // words became a NUL.
  EXPECT_EQ(std::string(teksti, sizeof teksti), std::string("AB\0CD\0EF\0", 9));
  EXPECT_EQ(Pilko_Kaksi_Sanaa(nullptr, nullptr, &toka), 0);
  EXPECT_EQ(toka, nullptr);
}

TEST(NumerolistaTavuihin, StopsAtTheEndIndexAndSkipsNonNumbers) {
  // Unlike an out-of-range number, "x" takes no position. The end index 3 leaves room for 1, 2 and
  // 3, so the 4 is not stored.
  char teksti[] = "1. 2 x 3,4";
  unsigned char tavut[3] = {};
  EXPECT_EQ(Lue_Numerolista_Tavuihin(teksti, tavut, 0, 10, 3), 3);
  EXPECT_EQ(tavut[0], 1);
  EXPECT_EQ(tavut[1], 2);
  EXPECT_EQ(tavut[2], 3);
  char eiluku[] = "x, y";
  // Nothing is stored, so the start index comes back unchanged.
  EXPECT_EQ(Lue_Numerolista_Tavuihin(eiluku, tavut, 2, 10, 3), 2);
}

TEST(TavutPilkkulistaksi, ZeroByteEndsTheList) {
  const unsigned char tavut[] = {3, 5, 12, 0, 8};
  char teksti[64];
  // The result is the length of the text, not the number of bytes listed. The end index is
  // exclusive, so from 1 to 2 lists only the 5, and equal indexes give an empty text.
  EXPECT_EQ(Tavut_Pilkkulistaksi(teksti, tavut, 0, 5), 6);
  EXPECT_STREQ(teksti, "3,5,12");
  EXPECT_EQ(Tavut_Pilkkulistaksi(teksti, tavut, 1, 2), 1);
  EXPECT_STREQ(teksti, "5");
  EXPECT_EQ(Tavut_Pilkkulistaksi(teksti, tavut, 2, 2), 0);
  EXPECT_STREQ(teksti, "");
}

TEST(NumeroalueetBittijoukkoon, RangesAndLimits) {
  unsigned char joukko[4] = {};
  // The accepted numbers are 1, 3, 4, 5 and 30; 31 is refused even though the four bytes have a
  // bit for it.
  EXPECT_EQ(Lue_Numeroalueet_Bittijoukkoon("1,3-5 30 31", joukko), 5);
  for (int b : {1, 3, 4, 5, 30}) EXPECT_NE(Testaa_Bitti(joukko, b), 0) << b;
  for (int b : {0, 2, 6, 29, 31}) EXPECT_EQ(Testaa_Bitti(joukko, b), 0) << b;
}

TEST(NumeroalueetBittijoukkoon, SetIsNotClearedFirst) {
  unsigned char joukko[4] = {};
  Aseta_Bitti(joukko, 10);
  // The result counts every member of the set, including the 10 set beforehand. The range is
  // clipped at 30 and the 0 is ignored.
  EXPECT_EQ(Lue_Numeroalueet_Bittijoukkoon("0;28-99", joukko), 4);  // 10, 28, 29, 30
  EXPECT_NE(Testaa_Bitti(joukko, 10), 0);
  EXPECT_EQ(Testaa_Bitti(joukko, 0), 0);
  EXPECT_EQ(Testaa_Bitti(joukko, 31), 0);
}

TEST(Desimaaliluku, DecimalCommaAccepted) {
  char a[] = "1,5";
  EXPECT_DOUBLE_EQ(Lue_Desimaaliluku(a), 1.5);
  EXPECT_STREQ(a, "1.5");
  // Every comma is replaced, giving "1.234.5", and reading stops at the second point. A point used
  // for thousands is therefore read as a decimal point.
  char b[] = "1.234,5";
  EXPECT_DOUBLE_EQ(Lue_Desimaaliluku(b), 1.234);
  EXPECT_STREQ(b, "1.234.5");
  char c[] = "  -2,25km";
  EXPECT_DOUBLE_EQ(Lue_Desimaaliluku(c), -2.25);
  // Text without a number reads as 0.0, the same as a real zero.
  char d[] = "ei";
  EXPECT_DOUBLE_EQ(Lue_Desimaaliluku(d), 0.0);
  char e[] = "+3";
  EXPECT_DOUBLE_EQ(Lue_Desimaaliluku(e), 3.0);
}

// The separator is ';', so a comma alone causes no quoting. A quote inside the text is doubled and
// the whole cell is then wrapped in quotes.
TEST(CsvKentta, QuotesOnlyTextsHoldingTheSeparatorOrAQuote) {
  const struct {
    const char* teksti;
    const char* odotettu;
  } tapaukset[] = {
      {"", ""},
      {"Hiihtoseura", "Hiihtoseura"},
      {"A, B ja C", "A, B ja C"},
      {"Seura;Klubi", "\"Seura;Klubi\""},
      {"Sanottu \"Ykkönen\"", "\"Sanottu \"\"Ykkönen\"\"\""},
      {";", "\";\""},
  };
  for (const auto& t : tapaukset) EXPECT_EQ(Csv_Kentta(t.teksti), t.odotettu) << t.teksti;
}
