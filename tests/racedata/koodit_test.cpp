/*
 * Checks how a competitor's status is written as a three-letter code and read back, how code
 * tables are searched in both directions, and how class identifiers, file names and companion
 * paths are built. The status tests add a competitor to a test class, write its Flags and
 * Totaltime directly, and then convert by slot number or by pointer. The identifier tests first
 * fill the header record sarjat[0], because the year and the race name are taken from it. The
 * table and path tests need no race in memory and work on local tables and buffers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/system.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"

namespace {

const std::string S = PATH_SEPARATOR_TEXT;

// A negative slot from Lisaa_Kilpailija becomes nullptr, so callers must assert on the pointer
// before they write through it.
Kilpailija* Uusi_Kilpailija(int sarja, int numero) {
  const std::int16_t karsina = Lisaa_Kilpailija(sarja, numero, "Testi Hiihtaja", numero + 1);
  return karsina >= 0 ? kilpailijat[karsina] : nullptr;
}

// Finds the slot by comparing pointers, since Tila_Tekstiksi takes a slot number while
// Uusi_Kilpailija hands out a pointer. Returns -1 when no slot holds k.
int Karsina(const Kilpailija* k) {
  for (int i = 0; i < Maximi; ++i)
    if (kilpailijat[i] == k) return i;
  return -1;
}

}  // namespace

// ---- Status codes -------------------------------------------------------------------

TEST_F(Kisatesti, StatusTextFollowsTheOrderOfTheRules) {
  const int sarja = Tee_Testisarja("M21", 1);
  Kilpailija* k = Uusi_Kilpailija(sarja, 1);
  ASSERT_NE(k, nullptr);
  const int karsina = Karsina(k);

  // Rows with two flags show which one wins. RAL with LAP and a time of 3600000 gives "RAL", so
  // RAL outranks both LAP and a result, whereas DNS alone gives way to a result until
  // TILA_EI_LOPPUTULOSTA is set with it.
  const struct {
    std::uint32_t liput;
    std::int32_t aika;
    const char* koodi;
  } taulu[] = {
      {0, 0, " - "},
      {0, 3600000, "QLF"},
      {TILA_DNS, 3600000, "QLF"},                       // a result wins over DNS
      {TILA_EI_LOPPUTULOSTA | TILA_DNS, 3600000, "DNS"},
      {TILA_DSQ | TILA_DNF, 0, "DSQ"},
      {TILA_DNF, 0, "DNF"},
      {TILA_NPS | TILA_DSQ, 0, "NPS"},
      {TILA_DNS | TILA_NPS, 0, "DNS"},
      {TILA_LAP | TILA_DNF, 0, "LPD"},
      {TILA_RAL | TILA_LAP, 3600000, "RAL"},
      {TILA_CSP | TILA_RAL, 0, "CSP"},
      {TILA_ULKOPUOLINEN | TILA_CSP, 3600000, "ULK"},
      {TILA_EI_LOPPUTULOSTA, 3600000, " - "},
      {TILA_YHTEISLAHTO, -5, " - "},
  };
  for (const auto& r : taulu) {
    k->Flags = r.liput;
    k->Totaltime = r.aika;
    char teksti[8];
    // Filled with 'x' so that a missing terminator would show in the string comparison.
    std::memset(teksti, 'x', sizeof teksti);
    EXPECT_EQ(Tila_Tekstiksi(karsina, teksti), 3);
    EXPECT_STREQ(teksti, r.koodi) << "flags " << r.liput << " time " << r.aika;
  }

  // Slots just outside 0..Maximi-1 still give the three-character blank code, not an error value.
  char teksti[8];
  EXPECT_EQ(Tila_Tekstiksi(-1, teksti), 3);
  EXPECT_STREQ(teksti, " - ");
  EXPECT_EQ(Tila_Tekstiksi(Maximi, teksti), 3);
  EXPECT_STREQ(teksti, " - ");
}

TEST_F(Kisatesti, StatusCodeSetsBitsByItsThirdLetter) {
  const int sarja = Tee_Testisarja("N", 1);
  Kilpailija* k = Uusi_Kilpailija(sarja, 7);
  ASSERT_NE(k, nullptr);
  // Reading is coarser than writing: "NPS" sets the DNS bits, and "LPD", which Tila_Tekstiksi
  // writes for TILA_LAP, sets nothing. Only "LAP" gives that bit back.
  const struct {
    const char* koodi;
    std::uint32_t bitit;
  } taulu[] = {
      {"DNF", TILA_EI_LOPPUTULOSTA | TILA_DNF},
      {"dnf", TILA_EI_LOPPUTULOSTA | TILA_DNF},
      {"RAL", TILA_RAL},
      {"LAP", TILA_LAP},
      {"lap", TILA_LAP},
      {"CSP", TILA_CSP},
      {"DSQ", TILA_EI_LOPPUTULOSTA | TILA_DSQ},
      {"DNS", TILA_EI_LOPPUTULOSTA | TILA_DNS},
      {"NPS", TILA_EI_LOPPUTULOSTA | TILA_DNS},
      {"LPD", 0},
      {"ULK", 0},
      {"QLF", 0},  // third letter F, but a qualified result is no DNF
      {"qlf", 0},
      {"OK", 0},
      {"", 0},
      {"AB?", 0},
  };
  for (const auto& r : taulu) {
    // The comment bit must survive each call, while the rank of 12 must drop to 0 even for a code
    // that sets no bits, such as "OK".
    k->Flags = TILA_KOMMENTTI;
    k->Rank = 12;
    EXPECT_EQ(Tila_Koodista(k, r.koodi), 0);
    const std::uint32_t liput = k->Flags;
    const int sija = k->Rank;
    EXPECT_EQ(liput, TILA_KOMMENTTI | r.bitit) << r.koodi;
    EXPECT_EQ(sija, 0) << r.koodi;
  }
}

TEST_F(Kisatesti, StatusCodesWrittenReadBackWhereTheyCan) {
  const int sarja = Tee_Testisarja("M21", 1);
  Kilpailija* k = Uusi_Kilpailija(sarja, 3);
  ASSERT_NE(k, nullptr);
  const int karsina = Karsina(k);
  // TILA_NPS and TILA_LAP are left out because their written codes do not read back to the same
  // bits: "NPS" returns as DNS and "LPD" as nothing.
  const std::uint32_t koodattavat[] = {TILA_EI_LOPPUTULOSTA | TILA_DNF, TILA_EI_LOPPUTULOSTA | TILA_DSQ,
                                       TILA_EI_LOPPUTULOSTA | TILA_DNS, TILA_RAL, TILA_CSP};
  for (std::uint32_t bitti : koodattavat) {
    k->Flags = bitti;
    k->Totaltime = 0;
    char koodi[8];
    Tila_Tekstiksi(karsina, koodi);
    // Cleared so that the bits compared below can only come from the code just written.
    k->Flags = 0;
    Tila_Koodista(k, koodi);
    const std::uint32_t liput = k->Flags;
    EXPECT_EQ(liput, bitti) << koodi;
  }
  // A result reads back as no status at all.
  k->Flags = 0;
  k->Totaltime = 3600000;
  char koodi[8];
  Tila_Tekstiksi(karsina, koodi);
  ASSERT_STREQ(koodi, "QLF");
  Tila_Koodista(k, koodi);
  const std::uint32_t liput = k->Flags;
  EXPECT_EQ(liput, 0u);
}

// ---- Code tables -------------------------------------------------------------------

TEST(Koodinimet, LookUpsBothWays) {
  // The row with a null text ends the table, so its -1 is not a code that can be looked up.
  static const Koodinimi taulu[] = {
      {3, "Hiihto"}, {7, "Hiihtoammunta"}, {11, "Ampumahiihto"}, {12, "Äijäsprintti"}, {0, "Muu"}, {-1, nullptr}};
  char teksti[32];
  EXPECT_EQ(Koodin_Teksti_Taulukosta(taulu, teksti, 7), 13);
  EXPECT_STREQ(teksti, "Hiihtoammunta");
  EXPECT_EQ(Koodin_Teksti_Taulukosta(taulu, teksti, 0), 3);
  EXPECT_STREQ(teksti, "Muu");
  // Old text in the buffer must be wiped when the code is not found, not just reported with -1.
  std::strcpy(teksti, "vanha");
  EXPECT_EQ(Koodin_Teksti_Taulukosta(taulu, teksti, 5), -1);
  EXPECT_STREQ(teksti, "");
  EXPECT_EQ(Koodin_Teksti_Taulukosta(taulu, teksti, -1), -1);  // the end row is no row

  // A text matches a row when it is a beginning of the row's name, ignoring case, and the first
  // such row wins. "Hiihto" fits rows 3 and 7 and gives 3; "hiihtoa" fits only 7; "Hiihtoammuntaa"
  // is longer than the name and gives -1.
  const struct {
    const char* teksti;
    int koodi;
  } haut[] = {{"Hiihto", 3},    {"hiihtoa", 7},  {"HIIHTOAMMUNTA", 7}, {"amp", 11}, {"äijä", 12},
              {"ÄIJÄSPRINTTI", 12}, {"", 3},   {"Hiihtoammuntaa", -1}, {"x", -1}, {"muu", 0}};
  for (const auto& h : haut) EXPECT_EQ(Tekstin_Koodi_Taulukosta(taulu, h.teksti), h.koodi) << h.teksti;

  static const Koodinimi tyhja[] = {{-1, nullptr}};
  EXPECT_EQ(Tekstin_Koodi_Taulukosta(tyhja, ""), -1);
  EXPECT_EQ(Koodin_Teksti_Taulukosta(tyhja, teksti, 0), -1);
}

// ---- Class identifiers -----------------------------------------------------

TEST_F(Kisatesti, ClassIdentifierForOutsideSystems) {
  sarjat[0].Racedate_Year = 2025;
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "KISA", sizeof sarjat[0].Class);
  const int m21 = Tee_Testisarja("M21", 1);
  const int pitka = Tee_Testisarja(" N 35 AB", 1);  // leading blank skipped, inner kept, 8 wide
  char teksti[64];
  // The return value is the length: 4 for the year, 4 for KISA, 3 for M21 and two underscores make
  // 13.
  EXPECT_EQ(Muodosta_Sarjan_Tunniste(m21, teksti), 13);
  EXPECT_STREQ(teksti, "2025_KISA_M21");
  // This name uses all 8 characters of the field, so reading it has to stop at the field's width.
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "ABCDEFGH", sizeof sarjat[0].Class);
  EXPECT_EQ(Muodosta_Sarjan_Tunniste(pitka, teksti), 21);
  EXPECT_STREQ(teksti, "2025_ABCDEFGH_N 35 AB");
  EXPECT_EQ(Muodosta_Sarjan_Tunniste(MaximiSarjat, teksti), 0);
  EXPECT_STREQ(teksti, "");
}

TEST_F(Kisatesti, ClassIdentifierAsFileName) {
  sarjat[0].Racedate_Year = 2025;
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "K.1", sizeof sarjat[0].Class);
  const int sarja = Tee_Testisarja("H/21*", 1);
  char teksti[64];
  // Point, slash and asterisk each become one underscore, so the length is that of the plain
  // identifier: 4 + 1 + 3 + 1 + 5 = 14.
  EXPECT_EQ(Muodosta_Sarjan_Tiedostotunniste(sarja, teksti), 14);
  EXPECT_STREQ(teksti, "2025_K_1_H_21_");
  EXPECT_EQ(Muodosta_Sarjan_Tiedostotunniste(MaximiSarjat, teksti), 0);
  EXPECT_STREQ(teksti, "");
}

TEST(Tiedostonimet, UnsafeBytesReplaced) {
  const struct {
    const char* sisaan;
    const char* odotettu;
  } taulu[] = {{"M21", "M21"},         {"a/b\\c:d", "a_b_c_d"}, {"..", "__"}, {"Äijä 35-x_y", "Äijä 35-x_y"},
               {"*?\"<>|", "______"}, {"", ""}};
  for (const auto& t : taulu) {
    char teksti[32];
    // Tiedostonimeksi changes the text in place, so it needs a writable copy of the literal.
    std::snprintf(teksti, sizeof teksti, "%s", t.sisaan);
    Tiedostonimeksi(teksti);
    EXPECT_STREQ(teksti, t.odotettu) << t.sisaan;
  }
}

// ---- Paths --------------------------------------------------------------------------

TEST(Polut, NameAndExtensionReplaced) {
  const std::string kisat = S + "kisat" + S;
  // A null nimi or paate keeps the old part, and an empty paate drops the extension. The result -1
  // also means that there was no extension to replace, so "hiihto" still yields "hiihto.txt" along
  // with -1; only a path without a file name leaves the output empty.
  const struct {
    std::string polku;
    const char* nimi;
    const char* paate;
    std::string odotettu;
    int tulos;
  } taulu[] = {
      {kisat + "hiihto.dat", nullptr, ".txt", kisat + "hiihto.txt", 0},
      {kisat + "hiihto", nullptr, ".txt", kisat + "hiihto.txt", -1},
      {kisat, nullptr, ".txt", "", -1},
      {kisat, "uusi", ".txt", "", -1},
      {"", nullptr, ".txt", "", -1},
      {kisat + "hiihto.dat", "varmuus", nullptr, kisat + "varmuus.dat", 0},
      {kisat + "hiihto.dat", "varmuus", ".bak", kisat + "varmuus.bak", 0},
      {kisat + "hiihto.dat", nullptr, nullptr, kisat + "hiihto.dat", 0},
      {kisat + "hiihto.dat", nullptr, "", kisat + "hiihto", 0},
      {"hiihto.dat", nullptr, ".txt", "hiihto.txt", 0},
      {S + "hiihto.dat", nullptr, ".txt", S + "hiihto.txt", 0},
      {S + "kisat.2025" + S + "hiihto", nullptr, ".txt", S + "kisat.2025" + S + "hiihto.txt", -1},
      {kisat + "hiihto.osa1.dat", nullptr, ".txt", kisat + "hiihto.osa1.txt", 0},
      {kisat + ".kisa", nullptr, ".txt", kisat + ".kisa.txt", -1},  // a hidden file's point is not an extension
      {kisat + "hiihto.", nullptr, ".txt", kisat + "hiihto.txt", 0},
      {kisat + "Häme Hiihto.dat", nullptr, ".txt", kisat + "Häme Hiihto.txt", 0},
  };
  for (const auto& r : taulu) {
    char ulos[MAX_PATH + 1];
    std::strcpy(ulos, "roskaa");
    EXPECT_EQ(Vaihda_Polun_Nimi_Paate(r.polku.c_str(), ulos, r.nimi, r.paate), r.tulos) << r.polku;
    EXPECT_EQ(std::string(ulos), r.odotettu) << r.polku;
  }
}

TEST(Polut, CompanionFilesOfRaceFiles) {
  const std::string kisat = JoinPath(S + "home" + S + "ajanotto", "kisat");
  const std::string polut[] = {
      JoinPath(kisat, "hiihto.dat"),
      JoinPath(kisat, "SM-viesti 2025.kis"),
      JoinPath(JoinPath(kisat, "talvi.2025"), "yo"),
      "hiihto.dat",
  };
  const std::string perat[] = {
      JoinPath(kisat, "hiihto"),
      JoinPath(kisat, "SM-viesti 2025"),
      JoinPath(JoinPath(kisat, "talvi.2025"), "yo"),
      "hiihto",
  };
  for (const char* paate : {".txt", ".VAJ", ".klo", ".ESR", ".EMT"}) {
    for (std::size_t i = 0; i < std::size(polut); ++i) {
      char ulos[MAX_PATH + 1];
      // The return value is not checked, because "yo" has no extension and gives -1 although its
      // path is built.
      Vaihda_Polun_Nimi_Paate(polut[i].c_str(), ulos, nullptr, paate);
      EXPECT_EQ(std::string(ulos), perat[i] + paate);
      // The companion file lies in the race file's own folder.
      const std::string kansio = polut[i].substr(0, polut[i].find_last_of(PATH_SEPARATOR) + 1);
      // rfind from position 0 is a prefix test. For a bare file name find_last_of gives npos,
      // which wraps to 0 after the addition, so the folder is empty.
      EXPECT_EQ(std::string(ulos).rfind(kansio, 0), 0u);
    }
  }
}

TEST(Polut, ResultThatDoesNotFitIsEmpty) {
  // 1 + (MAX_PATH - 8) + 1 + 10 characters make MAX_PATH + 4, too long with either extension. The
  // second path comes to MAX_PATH - 5 and fits.
  const std::string pitka = S + std::string(MAX_PATH - 8, 'k') + S + "hiihto.dat";
  char ulos[MAX_PATH + 1];
  EXPECT_EQ(Vaihda_Polun_Nimi_Paate(pitka.c_str(), ulos, nullptr, ".txt"), -1);
  EXPECT_STREQ(ulos, "");
  const std::string mahtuu = S + std::string(MAX_PATH - 12, 'k') + S + "a.dat";
  EXPECT_EQ(Vaihda_Polun_Nimi_Paate(mahtuu.c_str(), ulos, nullptr, ".txt"), 0);
  EXPECT_EQ(std::strlen(ulos), mahtuu.size());
}
