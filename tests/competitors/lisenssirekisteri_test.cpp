// The licence register: field helpers, register lines, the age class, the
// searches by number, name and club, display lines, list boxes and the
// candidates file.
#include "competitors/lisenssirekisteri.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

// The date that the clock source hands out. It is a global because the source is set as a plain
// function that gets nothing but the SYSTEMTIME to fill, so a test changes the date by assigning
// here before the clock is read again.
SYSTEMTIME testipaiva{};
void Lue_Testipaiva(SYSTEMTIME* st) { *st = testipaiva; }
// Stands in for the clock's wait, so reading the clock costs a test no real time.
void Ei_Odota(DWORD) {}

constexpr int LISTA = 301;

// Base fixture for the register tests. The open database, the register settings, the clock source
// and the two season months are global, so both SetUp and TearDown put them back; otherwise a
// column setting or date from one test would change the result of the next.
class Lisenssirekisteri : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A database still open from an earlier test must be closed first, or the searches could go on
    // reading that test's file.
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    Aseta_Paiva(2026, 3);
    // With month 6 here, a date from June on counts to the next year's season. The 0 below turns
    // off the rule for the previous season, since no month is 0 or less.
    Seuraavakausikk = 6;
    Edellinenkausikk = 0;
  }
  void TearDown() override {
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    Seuraavakausikk = 6;
    Edellinenkausikk = 0;
    // The window exists only in tests that called Lista(), and destroying it takes the child list
    // box with it.
    if (ikkuna != nullptr) DestroyWindow(ikkuna);
    ikkuna = nullptr;
    Kisatesti::TearDown();
  }

  // The clock's last reading falls on the 10th of the month.
  static void Aseta_Paiva(int vuosi, int kuukausi) {
    // SYSTEMTIME has the day of the week between the month and the day: the 2 is the weekday, 10
    // the day and 12 the hour. The weekday stays 2 whatever month is asked for.
    testipaiva = SYSTEMTIME{static_cast<WORD>(vuosi), static_cast<WORD>(kuukausi), 2, 10, 12, 0, 0, 0};
    Aseta_Kisakellon_Lahde(Lue_Testipaiva, Ei_Odota);
    // Setting a source does not by itself move the clock. This read takes the new date in, and the
    // season is worked out from it.
    Lue_Kisakello('=');
  }

  // The register file in the working folder (the settings name it in lower case).
  void Kirjoita_Rekisteri(const std::string& sisalto, const char* nimi = "LISENSSI.DAT") {
    // Binary mode keeps the line ends exactly as given, which matters because the tests count byte
    // offsets and try both LF and CR LF. An earlier file of the same name is replaced.
    FILE* f = std::fopen(Polku(nimi).c_str(), "wb");
    // An ASSERT in a helper leaves only the helper: the calling test is marked failed but runs on.
    ASSERT_NE(f, nullptr);
    std::fwrite(sisalto.data(), 1, sisalto.size(), f);
    std::fclose(f);
  }
  // Writes one key to the ini file and reads the whole section again. Keys set earlier in the same
  // test stay in force, so settings add up from call to call.
  void Asetus(const char* avain, const char* arvo) {
    ASSERT_TRUE(WritePrivateProfileString("Lisenssit", avain, arvo, ini_polku));
    Lue_Lisenssirekisterin_Asetukset("Lisenssit");
  }

  // Creates the parent window and the list box on the first call and returns the same list box
  // afterwards, so rows stay until LB_RESETCONTENT. The member ikkuna is null until this has run;
  // a test that passes ikkuna on must call Lista() first.
  HWND Lista() {
    if (ikkuna == nullptr) ikkuna = Luo_Testi_Ikkuna("LisenssiTesti", DefWindowProc, "", 300, 300);
    HWND lista = GetDlgItem(ikkuna, LISTA);
    if (lista == nullptr)
      lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 200, 100, ikkuna,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(LISTA)), nullptr, nullptr);
    return lista;
  }
  // Copies the rows out in list order. LB_GETTEXT is not told the size of the buffer, so a row has
  // to fit in 300 bytes with its terminator.
  std::vector<std::string> Listan_Rivit() {
    std::vector<std::string> rivit;
    HWND lista = Lista();
    const LRESULT n = SendMessage(lista, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char rivi[300] = "";
      SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
      rivit.push_back(rivi);
    }
    return rivit;
  }

  // Owned by the fixture: made in Lista(), destroyed in TearDown().
  HWND ikkuna = nullptr;
};

// Ten athletes, sorted by licence number; the default column layout
// (licence, sex, year, name, club, -, -, FIS code, tag).
const char* const PIENI_REKISTERI =
    "T100;M;1980;Aalto Aki;Seura A;;;12345;TAG1\n"
    "T200;N;1990;Berg Bea;Seura B;;;;\n"
    "T300;M;1985;Virtanen Matti;Kalevan Kisa;;;;\n"
    "T400;N;2001;Virtanen Maija;Kalevan Kisa;;;;\n"
    "T500;M;1970;Virta Matti;Kalevan Kisa;;;;\n"
    "T600;M;1999;*Unhola Uuno;Seura C;;;;\n"
    "T700;D;2009;Kivi Kaisa;Seura C;;;;\n"
    "T800;H;1945;Mäki Mauno;Seura D;;;;\n"
    "T900;M;1960;Niemi Nooa;Seura D;;;;\n"
    "T1000;N;1975;Orava Olga;Seura E;;;;\n";

// ---- Field helpers ---------------------------------------------------------------

struct Kenttatapaus {
  // A field number n counts from 0, and n of 0 or less gives the start of the line. The value
  // pituus limits how many characters are searched for delimiters.
  const char* rivi;
  int n;
  int pituus;
  int odotettu;  // position of the field, -1 none
};
void PrintTo(const Kenttatapaus& t, std::ostream* os) { *os << t.rivi << " n=" << t.n; }

// Needs no register or clock, so it derives straight from the gtest class and not from the fixture
// above.
class EtsiKentanAlku : public ::testing::TestWithParam<Kenttatapaus> {};

TEST_P(EtsiKentanAlku, KenttaLoytyyErottimienJalkeen) {
  const Kenttatapaus& t = GetParam();
  const char* alku = Etsi_Kentan_Alku(t.rivi, t.n, ';', t.pituus);
  // The pointer is turned into an offset so that a missing field can be written as -1 in the
  // table.
  EXPECT_EQ(alku == nullptr ? -1 : static_cast<int>(alku - t.rivi), t.odotettu);
}

// The two length cases mark the exact limit. In "a;bb;ccc" the second delimiter is at offset 4: a
// length of 4 covers offsets 0 to 3 and misses it, while 5 covers it and gives offset 5, a
// position just past the searched part.
INSTANTIATE_TEST_SUITE_P(Tapaukset, EtsiKentanAlku,
                         ::testing::Values(Kenttatapaus{"a;bb;ccc", 0, 256, 0}, Kenttatapaus{"a;bb;ccc", -3, 256, 0},
                                           Kenttatapaus{"a;bb;ccc", 1, 256, 2}, Kenttatapaus{"a;bb;ccc", 2, 256, 5},
                                           Kenttatapaus{"a;bb;ccc", 3, 256, -1},  // the line ends first
                                           Kenttatapaus{"a;bb;ccc", 2, 4, -1},    // the length ends first
                                           Kenttatapaus{"a;bb;ccc", 2, 5, 5},
                                           Kenttatapaus{"a\tb;c", 1, 256, 4},      // a tab is a character
                                           Kenttatapaus{"a\r;b", 1, 256, -1},      // a CR ends the line
                                           Kenttatapaus{"a;;", 2, 256, 3}));       // an empty last field

TEST(EtsiKentanAlkuLainaus, ErottimetLainauksenSisallaEivatLaske) {
  // Offsets in this line: delimiters at 1, 8, 13 and 15, the one at 8 inside the quotes. Skipping
  // two delimiters therefore ends at 14 when quotes are respected and at 9 when they are not.
  const char* rivi = "1;\"Seura; ry\";x;\"a\"";
  const char* kolmas = Etsi_Kentan_Alku_Lainaus(rivi, 2, ';', '"', 256);
  ASSERT_NE(kolmas, nullptr);
  EXPECT_EQ(kolmas - rivi, 14);
  EXPECT_EQ(Etsi_Kentan_Alku(rivi, 2, ';', 256) - rivi, 9);  // the plain one counts it
  // Offset 16 is the opening quote itself: the search finds where a field starts but does not step
  // over its quote.
  EXPECT_EQ(Etsi_Kentan_Alku_Lainaus(rivi, 3, ';', '"', 256) - rivi, 16);
  EXPECT_EQ(Etsi_Kentan_Alku_Lainaus(rivi, 4, ';', '"', 256), nullptr);
  EXPECT_EQ(Etsi_Kentan_Alku_Lainaus(rivi, 0, ';', '"', 256), rivi);
}

// Here n is the width of the target field, not a field number, and kopioitu counts the characters
// taken from the source without the filling.
struct Kopiotapaus {
  const char* lahde;
  int n;
  const char* odotettu;  // the n bytes written
  int kopioitu;
};
void PrintTo(const Kopiotapaus& t, std::ostream* os) { *os << t.lahde << " n=" << t.n; }

class KopioiKentta : public ::testing::TestWithParam<Kopiotapaus> {};

TEST_P(KopioiKentta, KopioiErottimeenJaTayttaa) {
  const Kopiotapaus& t = GetParam();
  char kohde[16];
  // The '#' bytes make a write past the field visible: the byte at index n must still be '#'
  // afterwards. With 16 bytes in the buffer, n has to stay below 16.
  std::memset(kohde, '#', sizeof kohde);
  EXPECT_EQ(Kopioi_Kentta(kohde, t.lahde, ';', t.n, '.'), t.kopioitu);
  EXPECT_EQ(std::string(kohde, static_cast<std::size_t>(t.n)), t.odotettu);
  EXPECT_EQ(kohde[t.n], '#');  // no terminator
}

// Copying stops at the delimiter, at a line feed, at the end of the text or when the width is
// full; a tab is copied like other characters. "a\tb\nc" with width 5 gives three characters and
// two fill characters.
INSTANTIATE_TEST_SUITE_P(Tapaukset, KopioiKentta,
                         ::testing::Values(Kopiotapaus{"abc;def", 6, "abc...", 3},
                                           Kopiotapaus{"abcdefgh", 4, "abcd", 4},
                                           Kopiotapaus{"a\tb\nc", 5, "a\tb..", 3}, Kopiotapaus{";x", 3, "...", 0},
                                           Kopiotapaus{"", 2, "..", 0}));

// ---- Register lines -------------------------------------------------------------

TEST_F(Lisenssirekisteri, RiviPuretaanOletussarakkeista) {
  Lisenssitieto t{};
  // A value the parser would not choose, so the 0 expected at the end proves that the field was
  // written and not merely left alone.
  t.Ikasarja = -7;
  // The line has nine columns but the result is 7, because the two columns without a meaning, x
  // and y, are not counted.
  EXPECT_EQ(Pura_Lisenssirivi("T123456;D17;1990;Virtanen Maija;\"Kalevan; Kisa\";x;y;1234567;ABC123\r\n", &t), 7);
  EXPECT_EQ(t.Lisenssi, 123456u);
  // The sex comes from the first letter of the class text: D17 gives 'N', while the text itself is
  // kept as it was.
  EXPECT_EQ(t.Sukupuoli, 'N');
  EXPECT_STREQ(t.Sarjateksti, "D17");
  EXPECT_EQ(t.Syntymavuosi, 1990);
  EXPECT_STREQ(t.Nimi, "Virtanen Maija");
  EXPECT_STREQ(t.Seura, "Kalevan; Kisa");  // the quoted delimiter belongs to the club
  EXPECT_STREQ(t.Fiskoodi, "1234567");     // the quoted club does not shift the later columns
  EXPECT_STREQ(t.Tagi, "ABC123");
  EXPECT_EQ(t.Tulos, 0u);
  EXPECT_EQ(t.Ikasarja, 0);  // no classes: the age class is chosen and none fits
}

struct Rivitapaus {
  const char* rivi;
  int kenttia;
  std::uint32_t lisenssi;
  char sukupuoli;
  const char* sarjateksti;
  const char* fiskoodi;
  int vuosi;
};
void PrintTo(const Rivitapaus& t, std::ostream* os) { *os << t.rivi; }

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PuraLisenssirivi : public Lisenssirekisteri, public ::testing::WithParamInterface<Rivitapaus> {};

TEST_P(PuraLisenssirivi, Kentat) {
  const Rivitapaus& t = GetParam();
  Lisenssitieto tieto{};
  // Filled in advance to show whether the parser touches the field. A line with no sex column must
  // leave the text as it was, while an empty column overwrites it with three blanks.
  std::strcpy(tieto.Sarjateksti, "ENNEN");
  EXPECT_EQ(Pura_Lisenssirivi(t.rivi, &tieto), t.kenttia);
  EXPECT_EQ(tieto.Lisenssi, t.lisenssi);
  EXPECT_EQ(tieto.Sukupuoli, static_cast<std::uint8_t>(t.sukupuoli));
  EXPECT_STREQ(tieto.Sarjateksti, t.sarjateksti);
  EXPECT_STREQ(tieto.Fiskoodi, t.fiskoodi);
  EXPECT_EQ(tieto.Syntymavuosi, t.vuosi);
}

// H and P give 'M', F and D give 'N', and an unknown letter such as K is kept. Only the first 12
// digits of a licence are read, and the value wraps at 32 bits: 123456789012 less 28 times
// 4294967296 is 3197704724. A column that is present but empty still counts, hence 7 for the T8
// line, whose FIS code is also cut to 10 characters.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, PuraLisenssirivi,
    // A FIS code beginning with a letter stays empty but is counted.
    ::testing::Values(Rivitapaus{"T1;H;77;N;S;;;ab1234;t", 7, 1, 'M', "H  ", "", 77},
                      Rivitapaus{"T2;F;0;N;S;;;1234567;t", 7, 2, 'N', "F  ", "1234567", 0},
                      Rivitapaus{"T3;P", 2, 3, 'M', "P  ", "", 0},
                      Rivitapaus{"T4;Kx;-5", 3, 4, 'K', "Kx ", "", -5},
                      Rivitapaus{"T123456789012345", 1, 3197704724u, 'X', "ENNEN", "", 0},  // 12 digits, no sex field
                      Rivitapaus{"\"T55\";\"D\";\"1990\"", 3, 55, 'N', "D  ", "", 0},  // a quoted year reads as 0
                      Rivitapaus{"T  77;", 2, 77, 'X', "   ", "", 0},
                      Rivitapaus{"Tx;N", 2, 0, 'N', "N  ", "", 0},
                      Rivitapaus{"T8;N;;;;;;\"12345678901\";", 7, 8, 'N', "N  ", "1234567890", 0}));

TEST_F(Lisenssirekisteri, TietuetunnuksetonNumeroJaOmaErotin) {
  // With a blank as the record start the line may begin directly with the digits. Once the
  // delimiter is the tab, named by a word in the settings, the semicolon in the name is ordinary
  // text.
  Asetus("record_start", " ");
  Asetus("delimiter", "tab");
  Lisenssitieto t{};
  EXPECT_EQ(Pura_Lisenssirivi("4711\tM\t1980\tAalto; Aki\tSeura", &t), 5);
  EXPECT_EQ(t.Lisenssi, 4711u);
  EXPECT_STREQ(t.Nimi, "Aalto; Aki");
  EXPECT_STREQ(t.Seura, "Seura");
}

TEST_F(Lisenssirekisteri, SarakeasetuksetLuetaanKirjaimina) {
  // Columns are named by letter from A on, and '@', the character before 'A', means that the
  // column is not in use. The year was not moved and still sits in C, so column C is read twice,
  // as licence and as year, and both are counted.
  Asetus("SportID", "C");
  Asetus("Surname", "A");
  Asetus("Club", "@");
  Asetus("Sex", "");
  Lisenssitieto t{};
  EXPECT_EQ(Pura_Lisenssirivi("Aalto Aki;Seura;T99;1980", &t), 3);  // name, licence, the year column C
  EXPECT_STREQ(t.Nimi, "Aalto Aki");
  EXPECT_EQ(t.Lisenssi, 99u);
  EXPECT_STREQ(t.Seura, "");
  EXPECT_EQ(t.Sukupuoli, 'X');
}

// A competitor written as a register line reads back field for field once
// the repeated sort field is taken off, as the candidates file does.
TEST_F(Lisenssirekisteri, KilpailijanRiviLuetaanTakaisin) {
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GT(sarja, 0);
  Kilpailija k;
  // The record is filled by hand, so everything not set below must be zero and not stack contents
  // when the line is formatted.
  std::memset(&k, 0, sizeof k);
  k.ClassID = static_cast<std::int16_t>(sarja);
  k.Yearofbirth = 1998;
  k.Gender = 'M';
  Kopioi_Teksti_Kenttaan(k.Name, "Rinne Aamu", sizeof k.Name);
  Kopioi_Teksti_Kenttaan(k.Clubname, "Hiihtoseura", sizeof k.Clubname);
  Kopioi_Teksti_Kenttaan(k.Fiscode, "3420321", sizeof k.Fiscode);
  Pakkaa_Lisenssi(k.Lisence, "123456", 6);
  char tagi[] = "987654";
  Pakkaa_Tunnistin(k.Tag, tagi, 6);
  char rivi[512];
  ASSERT_GT(Muotoile_Lisenssirivi(rivi, sizeof rivi, &k, nullptr), 0);
  const char* ilman_etuliitetta = std::strchr(rivi, ';');
  ASSERT_NE(ilman_etuliitetta, nullptr);
  Lisenssitieto t{};
  Pura_Lisenssirivi(ilman_etuliitetta + 1, &t);
  EXPECT_EQ(t.Lisenssi, 123456u);
  EXPECT_EQ(t.Sukupuoli, 'M');
  EXPECT_EQ(t.Syntymavuosi, 1998);
  EXPECT_STREQ(t.Nimi, "Rinne Aamu");
  EXPECT_STREQ(t.Seura, "Hiihtoseura");
  EXPECT_STREQ(t.Fiskoodi, "3420321");  // after the two empty columns, without a blank in front
  EXPECT_STREQ(t.Tagi, "987654");
}

// ---- The age class -----------------------------------------------------------------

class Ikasarja : public Lisenssirekisteri {
 protected:
  void SetUp() override {
    Lisenssirekisteri::SetUp();
    // The order of this list fixes the class numbers used below: H17 becomes 1, N17 becomes 5 and
    // X12 becomes 7. Adding a code in the middle would shift them.
    for (const char* koodi : {"H17", "H21", "H45", "H80", "N17", "N", "X12"}) ASSERT_GT(Tee_Testisarja(koodi), 0);
  }
  // Class codes fill three characters, padded with blanks, so the code N reads back as "N" and two
  // blanks. A result of 0 or less means that no class was chosen and shows as "-".
  static std::string Koodi(int sarja) { return sarja > 0 ? std::string(sarjat[sarja].Class, 3) : "-"; }
};

TEST_F(Ikasarja, KaksinumeroinenVuosiLuetaanVuosisadalleen) {
  // Season 2026: born 2009 is 17, born 1945 is 81.
  EXPECT_EQ(Koodi(Valitse_Ikasarja('M', 9, 1)), "H17");
  // A two-digit year is placed in the century that gives a possible birth year: 45 is read as 1945
  // and not 2045, while 9 becomes 2009 and 14 becomes 2014. The age is the season less the birth
  // year.
  EXPECT_EQ(Koodi(Valitse_Ikasarja('M', 45, 1)), "H80");
  EXPECT_EQ(Koodi(Valitse_Ikasarja('M', 2009, 1)), "H17");
  EXPECT_EQ(Koodi(Valitse_Ikasarja('M', 1945, 1)), "H80");
  EXPECT_EQ(Koodi(Valitse_Ikasarja('M', 14, 1)), "X12");  // 2014: 12, both sexes allowed in X12
}

TEST_F(Ikasarja, KausiVaihtuuSeuraavakausikkKuussa) {
  // August is not before month 6, so the season is 2027 and 2027 - 2009 = 18, one too old for H17.
  // In May the season is 2026 again and the age 17.
  Aseta_Paiva(2026, 8);  // from June on the season is the next year: born 2009 is 18
  EXPECT_EQ(Koodi(Valitse_Ikasarja('M', 9, 1)), "H21");
  Aseta_Paiva(2026, 5);
  EXPECT_EQ(Koodi(Valitse_Ikasarja('M', 9, 1)), "H17");
  Edellinenkausikk = 5;  // up to month 5 it is still last year's season: 16
  EXPECT_EQ(Koodi(Valitse_Ikasarja('M', 10, 1)), "H17");
  EXPECT_EQ(Koodi(Valitse_Ikasarja('M', 9, 1)), "H17");
  // May is now past the limit month, so the season is 2026. The year 2008 tells the seasons apart:
  // it gives 18 and H21 here, but would give 17 and H17 in the 2025 season.
  Edellinenkausikk = 4;
  EXPECT_EQ(Koodi(Valitse_Ikasarja('M', 8, 1)), "H21");  // 18 in 2026
}

// The third argument is a class number, and its code supplies the sex only when the first argument
// is 0. Where a sex is given, class 1 (H17) has no say: 'N' with class 1 still finds N17. A small
// 'd' is read like a capital one.
TEST_F(Ikasarja, SukupuoliJaVarasarja) {
  EXPECT_EQ(Koodi(Valitse_Ikasarja('N', 9, 1)), "N17");
  EXPECT_EQ(Koodi(Valitse_Ikasarja('d', 9, 1)), "N17");
  EXPECT_EQ(Koodi(Valitse_Ikasarja('N', 1945, 1)), "N  ");  // no women's class for 81: the one without an age
  EXPECT_EQ(Koodi(Valitse_Ikasarja('N', 1990, 1)), "N  ");  // 36: no limit from 30 up for women
  EXPECT_EQ(Koodi(Valitse_Ikasarja('X', 2014, 1)), "X12");  // both sexes need both flags
  EXPECT_EQ(Koodi(Valitse_Ikasarja(0, 2009, 5)), "N17");    // the letter of class 5's code
  EXPECT_EQ(Valitse_Ikasarja('M', 2000, 1), 0);             // 26: nothing from 26 to 29, no fallback for men
  // The flags were set from the codes' first letters.
  EXPECT_NE(sarjat[1].LiputA & SARJA_A_MIEHET, 0u);
  EXPECT_EQ(sarjat[1].LiputA & SARJA_A_NAISET, 0u);
  // The X in front sets both flags. The mask is compared with both bits together because a test
  // for non-zero would pass with just one of them.
  EXPECT_EQ(sarjat[7].LiputA & (SARJA_A_MIEHET | SARJA_A_NAISET), SARJA_A_MIEHET | SARJA_A_NAISET);
}

TEST_F(Ikasarja, RajattuSarjaOhitetaan) {
  // Class 1 is H17. With it restricted, ages 17 and 16 both move on to the next class that takes
  // them, H21.
  sarjat[1].LiputA |= SARJA_A_RAJATTU;
  EXPECT_EQ(Koodi(Valitse_Ikasarja('M', 2009, 1)), "H21");
  EXPECT_EQ(Koodi(Valitse_Ikasarja('M', 2010, 1)), "H21");
}

TEST_F(Ikasarja, RiviValitseeIkasarjan) {
  Lisenssitieto t{};
  Pura_Lisenssirivi("T700;D;9;Kivi Kaisa;Seura C", &t);
  EXPECT_EQ(t.Sukupuoli, 'N');
  EXPECT_EQ(Koodi(t.Ikasarja), "N17");
  // There are only seven classes, so 99 cannot come from a choice and shows that the field was
  // left alone.
  t.Ikasarja = 99;
  Pura_Lisenssirivi("T701;H;-1;Kivi Kalle;Seura C", &t);
  EXPECT_EQ(t.Ikasarja, 99);  // a negative year leaves it
}

// ---- The number search -----------------------------------------------------------------

struct Hakutapaus {
  // The result is 0 for a hit, 2 when the search meets a larger number without finding the wanted
  // one, and -1 when it runs out of register.
  std::uint32_t lisenssi;
  int tulos;
  const char* nimi;
};
void PrintTo(const Hakutapaus& t, std::ostream* os) { *os << t.lisenssi; }

class NumerohakuPienesta : public Lisenssirekisteri, public ::testing::WithParamInterface<Hakutapaus> {};

TEST_P(NumerohakuPienesta, Tulos) {
  Kirjoita_Rekisteri(PIENI_REKISTERI);
  const Hakutapaus& t = GetParam();
  Lisenssitieto tieto{};
  // The block counter keeps running from one search to the next, so only the difference tells what
  // one search read.
  const long ennen = Lisenssilohkoja_Luettu();
  EXPECT_EQ(Hae_Lisenssikannasta(t.lisenssi, &tieto), t.tulos);
  EXPECT_EQ(Lisenssilohkoja_Luettu() - ennen, 1);  // under 512 bytes: one block
  // A miss has to leave the name empty; the athlete the search last compared with must not be left
  // in the record.
  EXPECT_STREQ(tieto.Nimi, t.nimi);
  if (t.tulos == 0) {
    EXPECT_EQ(tieto.Lisenssi, t.lisenssi);
  }
}

// Licence 550 lies between 500 and 600 and gives 2, as do numbers below the first, but 1001 is
// beyond the last line and gives -1. The value 4000000000 requires unsigned comparison: as a
// signed 32-bit number it would be negative, sort before T100 and give 2.
INSTANTIATE_TEST_SUITE_P(Tapaukset, NumerohakuPienesta,
                         ::testing::Values(Hakutapaus{100, 0, "Aalto Aki"}, Hakutapaus{500, 0, "Virta Matti"},
                                           Hakutapaus{1000, 0, "Orava Olga"}, Hakutapaus{99, 2, ""},
                                           Hakutapaus{1, 2, ""}, Hakutapaus{550, 2, ""},
                                           Hakutapaus{1001, -1, ""}, Hakutapaus{4000000000u, -1, ""}));

TEST_F(Lisenssirekisteri, NumerohakuIlmanTiedostoaTaiVierasTiedosto) {
  pftest::ScriptedResponder vastaaja;
  Lisenssitieto t{};
  EXPECT_EQ(Hae_Lisenssikannasta(100, &t), -1);
  // One search shows one message, and its text is the file name from the settings.
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"lisenssi.dat"}));
  // None of these lines begins with the record start T, so there is nothing to compare and the
  // result is the same as for a missing file.
  Kirjoita_Rekisteri("Nimi;Seura;Vuosi\nAalto Aki;Seura A;1980\n");
  EXPECT_EQ(Hae_Lisenssikannasta(100, &t), -1);
  Kirjoita_Rekisteri("");
  EXPECT_EQ(Hae_Lisenssikannasta(100, &t), -3);  // nothing to read
  Kirjoita_Rekisteri("T100;M;1980;Aalto Aki;Seura A\nT1;M\nT300;M;1985;Virtanen Matti;Seura\n");
  EXPECT_EQ(Hae_Lisenssikannasta(300, &t), -1);  // a line under 15 characters ends the search
}

TEST_F(Lisenssirekisteri, LajittelematonRekisteriKertooPuuttuvan) {
  // The search relies on ascending numbers. The first line is already 300, larger than 100, so the
  // search settles on "missing" although T100 stands at the end.
  Kirjoita_Rekisteri(
      "T300;M;1985;Virtanen Matti;Seura\nT400;N;2001;Virtanen Maija;Seura\nT100;M;1980;Aalto Aki;Seura A\n");
  Lisenssitieto t{};
  EXPECT_EQ(Hae_Lisenssikannasta(100, &t), 2);
}

TEST_F(Lisenssirekisteri, YlipitkaRiviOhitetaanKokonaan) {
  // A line over 255 characters between records: neither its head nor its
  // tail may be taken as a line of the register.
  const std::string pitka = "T250;M;1980;Pitkä Pekka;" + std::string(280, 'x') + "\n";
  std::string sisalto = "T100;M;1980;Aalto Aki;Seura A\nT200;N;1990;Berg Bea;Seura B\n" + pitka +
                        "T300;M;1985;Virtanen Matti;Seura\nT400;N;2001;Virtanen Maija;Seura\n";
  Kirjoita_Rekisteri(sisalto);
  Lisenssitieto t{};
  EXPECT_EQ(Hae_Lisenssikannasta(300, &t), 0);
  EXPECT_STREQ(t.Nimi, "Virtanen Matti");
  EXPECT_EQ(Hae_Lisenssikannasta(400, &t), 0);
  // The number stands only in the overlong line, so it counts as missing, and the next line taken,
  // T300, is larger.
  EXPECT_EQ(Hae_Lisenssikannasta(250, &t), 2);
  // Up to 255 characters is a line.
  Sulje_Lisenssikanta();
  // The text before the filling counts as 24 characters, so 231 more bring the line to exactly
  // 255; CR and LF are not part of that count.
  const std::string rajalla = "T250;M;1980;Pitkä Pekka;" + std::string(255 - 24, 'x') + "\r\n";
  Kirjoita_Rekisteri("T100;M;1980;Aalto Aki;Seura A\n" + rajalla + "T300;M;1985;Virtanen Matti;Seura\n");
  EXPECT_EQ(Hae_Lisenssikannasta(250, &t), 0);
  EXPECT_STREQ(t.Nimi, "Pitkä Pekka");
  // Of the 231 characters in the club column 36 are kept.
  EXPECT_EQ(std::strlen(t.Seura), 36u);
  // The name search passes over the long line too.
  Kirjoita_Rekisteri("T100;M;1980;Aalto Aki;Seura A\n" + pitka + "T300;M;1985;Pitkä Paavo;Seura\n");
  EXPECT_GT(Etsi_Lisenssi_Nimella("Pitkä", &t, 0, 0, 1, 0), 0);
  EXPECT_STREQ(t.Nimi, "Pitkä Paavo");
}

TEST_F(Lisenssirekisteri, WindowsRivinvaihdotJaPitkatRivit) {
  // 300 lines of 255 characters and CR LF, 257 bytes each: block 128
  // (65 536) begins at the second character of line 255, and no line
  // starts within its first 256 bytes.
  std::string sisalto;
  for (int i = 0; i < 300; ++i) {
    char alku[64];
    std::snprintf(alku, sizeof alku, "T%d;M;1980;Nimi%d Etunimi;Seura;;;;", 1000 + 10 * i, i);
    std::string rivi = alku;
    // The filling lands in the last column, the tag, so it lengthens the line without touching the
    // number or name compared below.
    rivi += std::string(255 - rivi.size(), 'x');
    sisalto += rivi + "\r\n";
  }
  Kirjoita_Rekisteri(sisalto);
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    Lisenssitieto t{};
    ASSERT_EQ(Hae_Lisenssikannasta(static_cast<std::uint32_t>(1000 + 10 * i), &t), 0);
    EXPECT_EQ(t.Lisenssi, static_cast<std::uint32_t>(1000 + 10 * i));
    EXPECT_EQ(std::string(t.Nimi), "Nimi" + std::to_string(i) + " Etunimi");
    // Numbers run in tens, so 1005 + 10 * i falls between two lines and gives 2. For the last
    // line, 3990, the number 3995 is past the end and gives -1.
    EXPECT_EQ(Hae_Lisenssikannasta(static_cast<std::uint32_t>(1005 + 10 * i), &t), i == 299 ? -1 : 2);
  }
}

// 200 000 athletes, licence numbers 1000, 1003, 1006, ...
class SuuriRekisteri : public Lisenssirekisteri {
 protected:
  void SetUp() override {
    Lisenssirekisteri::SetUp();
    FILE* f = std::fopen(Polku("lisenssi.dat").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The register is made anew for each test of this class. Numbers rise by 3, so two of every
    // three numbers in the range are missing; the last one is 1000 + 3 * 199999 = 600997.
    for (unsigned i = 0; i < 200000; ++i)
      std::fprintf(f, "T%u;%c;%u;Sukunimi%u Etunimi;Seura %u;;;%u;\n", 1000 + 3 * i, i % 2 ? 'N' : 'M',
                   1950 + i % 60, i, i % 400, 3000000 + i);
    std::fclose(f);
    // The block counts expected below depend on this exact size. A changed line format stops here,
    // before it can show up as a puzzling count.
    ASSERT_EQ(std::filesystem::file_size(Polku("lisenssi.dat")), 11597890u);
  }
};

TEST_F(SuuriRekisteri, NumerohakuLukeeNoinLog2Lohkoa) {
  // 11 597 890 bytes, 22 652 blocks: log2 is 14.5. The file is never read whole.
  struct Tapaus {
    std::uint32_t lisenssi;
    int tulos;
    const char* nimi;
  };
  // Hits at both ends and in the middle, gaps and numbers outside the range are all held to the
  // same cost. Licence 123457 belongs to athlete (123457 - 1000) / 3 = 40819, and 123456 falls
  // just before it.
  for (const Tapaus& t : {Tapaus{1000, 0, "Sukunimi0 Etunimi"}, Tapaus{300997, 0, "Sukunimi99999 Etunimi"},
                          Tapaus{600997, 0, "Sukunimi199999 Etunimi"}, Tapaus{123457, 0, "Sukunimi40819 Etunimi"},
                          Tapaus{123456, 2, ""}, Tapaus{999, 2, ""}, Tapaus{600998, -1, ""}}) {
    SCOPED_TRACE(t.lisenssi);
    Lisenssitieto tieto{};
    const long ennen = Lisenssilohkoja_Luettu();
    EXPECT_EQ(Hae_Lisenssikannasta(t.lisenssi, &tieto), t.tulos);
    const long luettu = Lisenssilohkoja_Luettu() - ennen;
    EXPECT_GE(luettu, 14);
    EXPECT_LE(luettu, 16);
    EXPECT_STREQ(tieto.Nimi, t.nimi);
  }
}

// ---- The name and club searches -------------------------------------------------------

TEST_F(Lisenssirekisteri, NimihakuJatkuuPalautetustaKohdasta) {
  Kirjoita_Rekisteri(PIENI_REKISTERI);
  Lisenssitieto t{};
  // After the record come the offset to start from, the latest birth year allowed (0 for no
  // limit), whether the name may go on past the given text, and whether unpaid athletes are
  // skipped. Case does not matter. The result is the offset to continue from, or -1.
  long kohta = Etsi_Lisenssi_Nimella("virtanen", &t, 0, 0, 1, 0);
  ASSERT_GT(kohta, 0);
  EXPECT_STREQ(t.Nimi, "Virtanen Matti");
  EXPECT_EQ(t.Lisenssi, 300u);
  // Passing the returned offset back moves on past the previous hit: T300 first, then T400, then
  // -1.
  kohta = Etsi_Lisenssi_Nimella("virtanen", &t, kohta, 0, 1, 0);
  ASSERT_GT(kohta, 0);
  EXPECT_STREQ(t.Nimi, "Virtanen Maija");
  EXPECT_EQ(Lue_Lisenssirivi(kohta, &t), kohta);  // the offset is the next line's start
  EXPECT_STREQ(t.Nimi, "Virta Matti");
  EXPECT_EQ(Etsi_Lisenssi_Nimella("virtanen", &t, kohta, 0, 1, 0), -1);
}

TEST_F(Lisenssirekisteri, NimihakuEtunimellaJaPituudella) {
  Kirjoita_Rekisteri(PIENI_REKISTERI);
  Lisenssitieto t{};
  // A star in front of the search text means that the rest is compared with the first name instead
  // of the start of the whole name.
  EXPECT_GT(Etsi_Lisenssi_Nimella("*MAIJA", &t, 0, 0, 0, 0), 0);
  EXPECT_STREQ(t.Nimi, "Virtanen Maija");
  // Five letters of the eight-letter surname: the name is too long for them.
  EXPECT_EQ(Etsi_Lisenssi_Nimella("Virta", &t, 0, 0, 0, 0), -1);
  EXPECT_GT(Etsi_Lisenssi_Nimella("Virta", &t, 0, 0, 1, 0), 0);
  EXPECT_STREQ(t.Nimi, "Virtanen Matti");
  // With the fifth argument 0 the length decides too. "Virta Matti" has 11 characters: the 10 of
  // "Virta Matt" are enough to find it, the 9 of "Virta Mat" are not.
  EXPECT_GT(Etsi_Lisenssi_Nimella("Virta Matt", &t, 0, 0, 0, 0), 0);  // one character more is allowed
  EXPECT_STREQ(t.Nimi, "Virta Matti");
  EXPECT_EQ(Etsi_Lisenssi_Nimella("Virta Mat", &t, 0, 0, 0, 0), -1);
  // Born after the limit does not match: Matti 1985, Maija 2001.
  EXPECT_EQ(Etsi_Lisenssi_Nimella("Virtanen", &t, 0, 1984, 1, 0), -1);
  // The limit is inclusive of older athletes only: 1985 passes under 1990, and the continued
  // search finds 2001 too late and returns -1.
  const long kohta = Etsi_Lisenssi_Nimella("Virtanen", &t, 0, 1990, 1, 0);
  EXPECT_GT(kohta, 0);
  EXPECT_STREQ(t.Nimi, "Virtanen Matti");
  EXPECT_EQ(Etsi_Lisenssi_Nimella("Virtanen", &t, kohta, 1990, 1, 0), -1);
}

TEST_F(Lisenssirekisteri, MaksamatonOhitetaanTaiTahtiPudotetaan) {
  Kirjoita_Rekisteri(PIENI_REKISTERI);
  Lisenssitieto t{};
  // In the register a star before the name marks an unpaid licence, unlike the star in a search
  // text. With the last argument 1 such a line is skipped; with 0 the star is left out of the
  // comparison, so plain "Unhola" matches.
  EXPECT_EQ(Etsi_Lisenssi_Nimella("Unhola", &t, 0, 0, 1, 1), -1);
  EXPECT_GT(Etsi_Lisenssi_Nimella("Unhola", &t, 0, 0, 1, 0), 0);
  EXPECT_EQ(t.Lisenssi, 600u);
}

TEST_F(Lisenssirekisteri, PuuttuvaKantaIlmoitetaan) {
  pftest::ScriptedResponder vastaaja;
  Lisenssitieto t{};
  EXPECT_EQ(Etsi_Lisenssi_Nimella("Aalto", &t, 0, 0, 1, 0), -1);
  EXPECT_EQ(Etsi_Lisenssi_Seuralla("Seura", &t, 0), -1);
  EXPECT_EQ(Hae_Lisenssikannasta(100, &t), -1);
  // Three searches, three messages: each reports the missing register for itself.
  ASSERT_EQ(vastaaja.shown.size(), 3u);
  for (const Prompt& p : vastaaja.shown) {
    EXPECT_EQ(p.caption, "Lisenssikantaa ei ole käytössä");
    EXPECT_EQ(p.text, "lisenssi.dat");
  }
  EXPECT_EQ(Lue_Lisenssirivi(0, &t), -1);
  EXPECT_EQ(Tayta_Seuran_Lisenssit(Lista(), "Seura"), -1);
  EXPECT_EQ(vastaaja.shown.size(), 3u);  // these two tell nobody
}

TEST_F(Lisenssirekisteri, SeurahakuJaSenRajat) {
  Kirjoita_Rekisteri(PIENI_REKISTERI);
  Lisenssitieto t{};
  long kohta = Etsi_Lisenssi_Seuralla("kalevan", &t, 0);
  ASSERT_GT(kohta, 0);
  EXPECT_EQ(t.Lisenssi, 300u);
  std::vector<std::uint32_t> loydetyt;
  // The first hit was found above, so the loop stores it before searching on. The search text
  // matches the start of the club name, whatever the case.
  for (; kohta > 0; kohta = Etsi_Lisenssi_Seuralla("kalevan", &t, kohta)) loydetyt.push_back(t.Lisenssi);
  EXPECT_EQ(loydetyt, (std::vector<std::uint32_t>{300, 400, 500}));
  EXPECT_EQ(kohta, -1);

  // A final line without its line end is not looked at.
  Kirjoita_Rekisteri("T100;M;1980;Aalto Aki;Seura A\nT200;N;1990;Berg Bea;Seura B");
  EXPECT_EQ(Etsi_Lisenssi_Seuralla("Seura B", &t, 0), -1);
  Kirjoita_Rekisteri("T100;M;1980;Aalto Aki;Seura A\nT200;N;1990;Berg Bea;Seura B\n");
  EXPECT_GT(Etsi_Lisenssi_Seuralla("Seura B", &t, 0), 0);
  // A line that ends before the club column.
  Kirjoita_Rekisteri("T100;M;1980;Aalto Aki;Seura A\nT200;N;1990;Berg Bea\n");
  // The first line is compared and does not match; the second ends after the name and stops the
  // search with -3. With the club column switched off the result is -2 instead, so a caller can
  // tell a short line from a setting.
  EXPECT_EQ(Etsi_Lisenssi_Seuralla("Seura B", &t, 0), -3);
  Asetus("Club", "@");
  EXPECT_EQ(Etsi_Lisenssi_Seuralla("Seura B", &t, 0), -2);
}

TEST_F(Lisenssirekisteri, RiviLuetaanKohdasta) {
  Kirjoita_Rekisteri("T100;M;1980;Aalto Aki;Seura A\nT2;M;1\nT300;M;1985;Virtanen Matti;Seura\n");
  Lisenssitieto t{};
  // Success returns the offset that was given, so 0 is a hit on the first line and only a negative
  // value means failure. The first line takes 30 bytes with its line end and the short one 7,
  // which puts T300 at 37.
  EXPECT_EQ(Lue_Lisenssirivi(0, &t), 0);
  EXPECT_STREQ(t.Nimi, "Aalto Aki");
  EXPECT_EQ(Lue_Lisenssirivi(30, &t), -1);  // "T2;M;1" is 7 characters with its line end
  EXPECT_EQ(Lue_Lisenssirivi(37, &t), 37);
  EXPECT_STREQ(t.Nimi, "Virtanen Matti");
  EXPECT_EQ(Lue_Lisenssirivi(-1, &t), -1);
  EXPECT_EQ(Lue_Lisenssirivi(5000, &t), -1);
}

// ---- Records, display lines and club names -----------------------------------------

TEST_F(Lisenssirekisteri, KilpailijastaLisenssitieto) {
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GT(sarja, 0);
  // The result is the slot in kilpailijat, where 0 is a valid slot. The remaining fields are then
  // written straight into the record there.
  const int karsina = Lisaa_Kilpailija(sarja, 12, "Aalto Aki", 0);
  ASSERT_GE(karsina, 0);
  Kilpailija* k = kilpailijat[karsina];
  Kopioi_Teksti_Kenttaan(k->Clubname, "Kalevan Kisa", sizeof k->Clubname);
  Kopioi_Teksti_Kenttaan(k->Fiscode, "3456789", sizeof k->Fiscode);
  Pakkaa_Lisenssi(k->Lisence, "123456", 6);
  Lisenssitieto t{};
  EXPECT_EQ(Kilpailija_Lisenssitiedoksi(k, &t), 123456u);
  EXPECT_EQ(t.Lisenssi, 123456u);
  EXPECT_STREQ(t.Nimi, "Aalto Aki");
  EXPECT_STREQ(t.Seura, "Kalevan Kisa");
  EXPECT_STREQ(t.Sarjateksti, "H21");
  EXPECT_STREQ(t.Fiskoodi, "3456789");
}

TEST_F(Lisenssirekisteri, NayttoriviLajittelukentanKanssa) {
  char teksti[256];
  const char* rivi = "T100;M;1980;Aalto Aki;Seura A;;;12345;TAG1";
  // The sort field comes first, by default the licence number without its T. The sex is padded to
  // two characters and the two unused columns become a blank, which adds up to 50 characters.
  EXPECT_EQ(Muotoile_Lisenssinayttorivi(teksti, rivi), 50);
  EXPECT_STREQ(teksti, "100;T100;M ;1980;Aalto Aki;Seura A; ; ;12345;TAG1;");
  // Column D is the name, and as a sort field its two parts change places. The Seq setting below
  // keeps them in register order; the name column itself is the same in both cases.
  Asetus("Sort", "D");
  Muotoile_Lisenssinayttorivi(teksti, rivi);
  EXPECT_STREQ(teksti, "Aki Aalto;T100;M ;1980;Aalto Aki;Seura A; ; ;12345;TAG1;");
  Asetus("Seq", "1694");
  Muotoile_Lisenssinayttorivi(teksti, rivi);
  EXPECT_STREQ(teksti, "Aalto Aki;T100;M ;1980;Aalto Aki;Seura A; ; ;12345;TAG1;");
  // Without a sort column the text begins with the licence column, which is what lets it be parsed
  // as a register line below.
  Asetus("Sort", "@");
  Muotoile_Lisenssinayttorivi(teksti, rivi);
  EXPECT_STREQ(teksti, "T100;M ;1980;Aalto Aki;Seura A; ; ;12345;TAG1;");
  // The display text read back as a register line gives the same athlete.
  Lisenssitieto t{};
  EXPECT_EQ(Pura_Lisenssirivi(teksti, &t), 7);
  EXPECT_STREQ(t.Fiskoodi, "12345");
  EXPECT_STREQ(t.Tagi, "TAG1");
}

TEST_F(Lisenssirekisteri, MaksamatonRiviPiilotetaan) {
  char teksti[256];
  EXPECT_EQ(Muotoile_Lisenssinayttorivi(teksti, "T600;M;1999;*Unhola Uuno;Seura C"), -1);
  Asetus("Active", "0");
  EXPECT_GT(Muotoile_Lisenssinayttorivi(teksti, "T600;M;1999;*Unhola Uuno;Seura C"), 0);
  // The register line ends after the club, but the display line still has all its columns: a blank
  // for each of the two unused ones, nothing for the FIS code and the tag.
  EXPECT_STREQ(teksti, "600;T600;M ;1999;*Unhola Uuno;Seura C; ; ;;;");
}

// Here n is the width of the club field, which decides whether the blank added at the end has
// room.
struct Seuratapaus {
  const char* ennen;
  int n;
  const char* jalkeen;
};
void PrintTo(const Seuratapaus& t, std::ostream* os) { *os << t.ennen; }

class KorjaaSeuralyhenteet : public ::testing::TestWithParam<Seuratapaus> {};

TEST_P(KorjaaSeuralyhenteet, Korjaus) {
  const Seuratapaus& t = GetParam();
  char seura[80];
  std::memset(seura, '#', sizeof seura);
  std::strcpy(seura, t.ennen);
  EXPECT_EQ(Korjaa_Seuralyhenteet(seura, t.n), seura);
  // Compares just as many bytes as are expected, so the result does not depend on a terminator
  // following them.
  EXPECT_EQ(std::string(seura, std::strlen(t.jalkeen)), t.jalkeen);
}

// An abbreviation counts only as a whole word with a blank after it, so "Iffi" is left alone. IF,
// IFK, AIK and HS are put in capitals, while Ry is replaced by blanks of the same width: "Veikot
// Ry" loses three characters to blanks and gets one more at the end, four in all.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, KorjaaSeuralyhenteet,
    ::testing::Values(Seuratapaus{"Helsingin If", 13, "Helsingin IF "},  // room for one more: IF and a blank
                      Seuratapaus{"Helsingin If", 12, "Helsingin IF"},   // the appended blank lets the pattern match
                      Seuratapaus{"Vaasan Ifk", 20, "Vaasan IFK "},
                      Seuratapaus{"Kalevan Kisa Ry.", 20, "Kalevan Kisa     "},
                      Seuratapaus{"Kisa R.Y. Oulu", 20, "Kisa      Oulu "}, Seuratapaus{"Veikot Ry", 20, "Veikot    "},
                      Seuratapaus{"If If", 20, "IF If "},  // the first one only
                      Seuratapaus{"Aik Hs", 20, "AIK HS "}, Seuratapaus{"Iffi", 20, "Iffi "}));

// ---- List boxes and the candidates file -------------------------------------------

TEST_F(Lisenssirekisteri, SeuranLisenssitListaanKohtineen) {
  Kirjoita_Rekisteri(PIENI_REKISTERI);
  HWND lista = Lista();
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(Tayta_Seuran_Lisenssit(lista, "seura c"), 1);  // the unpaid one is hidden
  ASSERT_EQ(Listan_Rivit(), (std::vector<std::string>{"700;T700;N ;2009;Kivi Kaisa;Seura C; ; ;;;"}));
  Lisenssitieto t{};
  const long kohta = static_cast<long>(SendMessage(lista, LB_GETITEMDATA, 0, 0));
  // Each row carries the offset of its line in the register as item data, so the full record can
  // be read later. The six lines before T700 take 43 + 33 + 44 + 44 + 41 + 37 = 242 bytes.
  EXPECT_EQ(kohta, 242);
  EXPECT_EQ(Lue_Lisenssirivi(kohta, &t), kohta);
  EXPECT_EQ(t.Lisenssi, 700u);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  Asetus("Club", "@");
  // Ten athletes less the one whose name has a star.
  EXPECT_EQ(Tayta_Seuran_Lisenssit(lista, "seura c"), 9);  // no club column: every paid line
}

TEST_F(Lisenssirekisteri, LisenssilistaKysyyTiedoston) {
  Kirjoita_Rekisteri("T100;M;1980;Aalto Aki;Seura A\nT600;M;1999;*Unhola Uuno;Seura C\n", "muu.dat");
  Asetus("Active", "0");
  pftest::ScriptedResponder vastaaja;
  // The answers are used up in the order they were queued, one for each file question. A cancelled
  // question gives -1 and adds no rows.
  vastaaja.QueueCancel();
  EXPECT_EQ(Tayta_Lisenssilista(Lista(), 0), -1);
  vastaaja.QueueFile(Polku("muu.dat"));
  // With 1 as the second argument only Aalto goes into the list; with 0 the starred Unhola
  // follows. Active is 0 here, so the formatting of the line does not hide him.
  EXPECT_EQ(Tayta_Lisenssilista(Lista(), 1), 1);
  vastaaja.QueueFile(Polku("muu.dat"));
  EXPECT_EQ(Tayta_Lisenssilista(Lista(), 0), 2);
  ASSERT_EQ(vastaaja.shown.size(), 3u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Missä käytössä oleva Lisenssitiedosto");
  EXPECT_EQ(vastaaja.shown[0].text, "lisenssi.dat");
  // A fill adds to what is already there: one row from the first and two from the second.
  EXPECT_EQ(Listan_Rivit(), (std::vector<std::string>{"100;T100;M ;1980;Aalto Aki;Seura A; ; ;;;",
                                                      "100;T100;M ;1980;Aalto Aki;Seura A; ; ;;;",
                                                      "600;T600;M ;1999;*Unhola Uuno;Seura C; ; ;;;"}));
  EXPECT_EQ(lisenssiasetukset.Kilpailijat, std::string("lisenssi.dat"));  // the choice is for this fill only
}

TEST_F(Lisenssirekisteri, EhdokkaatTallessaJaTakaisin) {
  // Called before ikkuna is used, since this is what creates the window.
  HWND lista = Lista();
  EXPECT_EQ(Kirjoita_Kisan_Ehdokkaat(ikkuna, LISTA), -1);  // empty list
  for (const char* rivi : {"100;T100;M ;1980;Aalto Aki;Seura A; ; ;12345;TAG1;", "ilman erotinta",
                           "600;T600;M ;1999;*Unhola Uuno;Seura C; ; ; ; ;"})
    SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  // The result is one less than the number of lines written: two lines give 1, a single line gives
  // 0 and none gives -1. The row without a semicolon is not written, because there is no sort
  // field to cut off.
  EXPECT_EQ(Kirjoita_Kisan_Ehdokkaat(ikkuna, LISTA), 1);
  EXPECT_EQ(Lue_Tiedosto(Polku("kisan.ehdokkaat")),
            "T100;M ;1980;Aalto Aki;Seura A; ; ;12345;TAG1;\nT600;M ;1999;*Unhola Uuno;Seura C; ; ; ; ;\n");
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  Asetus("Active", "0");
  // Unlike the writer, the reader returns the number of rows added. It formats each line anew,
  // which puts the sort field 100 back in front.
  EXPECT_EQ(Lue_Kisan_Ehdokkaat(ikkuna, LISTA, 1), 1);
  EXPECT_EQ(Listan_Rivit(), (std::vector<std::string>{"100;T100;M ;1980;Aalto Aki;Seura A; ; ;12345;TAG1;"}));
  EXPECT_EQ(Lue_Kisan_Ehdokkaat(ikkuna, LISTA, 0), 2);
  // An empty list leaves no file behind.
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ilman erotinta"));
  EXPECT_EQ(Kirjoita_Kisan_Ehdokkaat(ikkuna, LISTA), -1);
  // The writer found nothing to write and left no file, not even the one from the earlier round,
  // so the reader fails.
  EXPECT_EQ(Lue_Kisan_Ehdokkaat(ikkuna, LISTA, 0), -1);
}

// A rewritten candidates file keeps the permissions the operator gave it.
TEST_F(Lisenssirekisteri, EhdokkaatUudelleenKirjoitettunaSailyttavatOikeudet) {
  const std::string polku = Polku("kisan.ehdokkaat");
  ASSERT_TRUE(Kirjoita_Tiedosto(polku, "vanha\n"));
  // Read and write for the owner only, a narrower setting than a newly created file usually gets,
  // so a file replaced by a new one would show up.
  std::filesystem::permissions(polku, std::filesystem::perms(0600));
  SendMessage(Lista(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("100;T100;M ;1980;Aalto Aki;Seura A; ; ;;;"));
  EXPECT_EQ(Kirjoita_Kisan_Ehdokkaat(ikkuna, LISTA), 0);
  EXPECT_EQ(Lue_Tiedosto(polku), "T100;M ;1980;Aalto Aki;Seura A; ; ;;;\n");
  EXPECT_EQ(std::filesystem::status(polku).permissions(), std::filesystem::perms(0600));
}

}  // namespace

// ---- The race's competitors by name ---------------------------------------------------------

namespace {

// These searches go through the competitors held in memory and need no register file. The window
// carries a combo box (1197) and a list box (513), because the search is given a window and a
// control number to fill.
class KisanNimihaku : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    ikkuna_ = Luo_Testi_Ikkuna("Nimihaku", DefWindowProc);
    for (const auto& [luokka, tunnus] : {std::pair<const char*, int>{"COMBOBOX", 1197}, {"LISTBOX", 513}})
      ASSERT_NE(CreateWindow(luokka, "", WS_CHILD, 0, 0, 100, 100, ikkuna_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(tunnus)), nullptr, nullptr),
                nullptr);
  }
  void TearDown() override {
    // Destroys both child controls along with the window.
    DestroyWindow(ikkuna_);
    Kisatesti::TearDown();
  }
  // Adds a competitor to the test class and returns the slot, which the tests compare with the
  // item data. EXPECT is used because an ASSERT cannot stand in a function that returns a value.
  int Urheilija(int numero, const char* nimi, const char* lisenssi = "") {
    const int k = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (lisenssi[0] != '\0') Pakkaa_Lisenssi(kilpailijat[k]->Lisence, lisenssi, static_cast<int>(std::strlen(lisenssi)));
    return k;
  }
  // Combo boxes and list boxes have different messages for the same task, so the flag has to match
  // the kind of control behind the number.
  std::vector<std::string> Rivit(int tunnus, bool lista) {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(ikkuna_, tunnus, lista ? LB_GETCOUNT : CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char teksti[96] = "";
      SendDlgItemMessage(ikkuna_, tunnus, lista ? LB_GETTEXT : CB_GETLBTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(teksti));
      rivit.emplace_back(teksti);
    }
    return rivit;
  }
  int sarja_ = 0;
  HWND ikkuna_ = nullptr;
};

TEST_F(KisanNimihaku, NimenAlkuTaiEtunimiIsoistaPienista) {
  const int a = Urheilija(1, "Virtanen Matti");
  Urheilija(2, "Virtala Ville");
  const int c = Urheilija(3, "Aho Matias");
  const int poistettu = Urheilija(4, "Virta Poistettu");
  // Class 0 marks the slot as not in use. The name stays in the record, so the search for "virt"
  // has to look at the class to leave it out.
  kilpailijat[poistettu]->ClassID = 0;
  struct Tapaus {
    const char* haku;
    std::vector<std::string> rivit;
  };
  // Rows come in slot order. Blanks at the end of the text do not count, a text longer than the
  // name finds nothing, and the star compares with the start of the first name, so "*MAT" finds
  // both Matti and Matias.
  const Tapaus tapaukset[] = {
      {"virt", {"Virtanen Matti", "Virtala Ville"}},
      {"Virtanen M   ", {"Virtanen Matti"}},
      {"*MAT", {"Virtanen Matti", "Aho Matias"}},
      {"*Matti", {"Virtanen Matti"}},
      {"Virtanen Matti Pekka", {}},
      {"Salo", {}},
  };
  for (const Tapaus& t : tapaukset) {
    // The search shortens the text it is given, so it gets a writable copy and not the literal.
    char nimi[33];
    std::snprintf(nimi, sizeof nimi, "%s", t.haku);
    EXPECT_EQ(Hae_Lisenssirekisterista(nimi, ikkuna_, 1197, 0, 0), static_cast<int>(t.rivit.size())) << t.haku;
    // The same combo box serves all the searches, so an exact match also shows that each one
    // clears the previous rows.
    EXPECT_EQ(Rivit(1197, false), t.rivit) << t.haku;
  }
  char nimi[33] = "*mat  ";
  ASSERT_EQ(Hae_Lisenssirekisterista(nimi, ikkuna_, 1197, 0, 0), 2);
  // The text's trailing blanks are cut in place; item data the slots.
  EXPECT_STREQ(nimi, "*mat");
  EXPECT_EQ(SendDlgItemMessage(ikkuna_, 1197, CB_GETITEMDATA, 0, 0), a);
  EXPECT_EQ(SendDlgItemMessage(ikkuna_, 1197, CB_GETITEMDATA, 1, 0), c);
}

TEST_F(KisanNimihaku, ListaruutuLisenssein) {
  Urheilija(7, "Aho Anna", "123456");
  Urheilija(8, "Aho Bo");
  char nimi[33] = "aho";
  EXPECT_EQ(Hae_Lisenssirekisterista(nimi, ikkuna_, 513, 1, 1), 2);
  // A competitor with no licence gets a note with the start number, here 8, in the place of the
  // licence number.
  EXPECT_EQ(Rivit(513, true), (std::vector<std::string>{"123456 Aho Anna", "Ei lise (8) Aho Bo"}));
}

}  // namespace
