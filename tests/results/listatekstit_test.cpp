// The finish order, times to a point, the free line and its heading, the
// previous-race row, the compact time and the class heading text.
#include "results/listatekstit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "frame/asetukset.h"
#include "racedata/rivimallit.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

// Milliseconds from midnight: 10 x 3 600 000. It is printed as 10.00.00,000 in the finish lists.
constexpr std::uint32_t KLO_10 = 36000000;

// Fixture that gives every test one class, thousandths as the general precision and a print sink
// without a target. A test of printed output calls Tulostustiedostoon first, runs the function
// under test with TULOSTIN and reads the result through Tulostettu. Tests that write to a result
// file open and close it themselves.
class Listatekstit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    tarkkuus_ennen_ = Tarkkuus;
    // Thousandths let the expected texts show a difference of a single millisecond. Classes
    // without a Precision of their own fall back to this value.
    Tarkkuus = '@';
    Nollaa_Tulostus();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    Nollaa_Tulostus();
    Tarkkuus = tarkkuus_ennen_;
    // The split-point tables of the tests live in the tests themselves.
    for (int i = 0; sarjat != nullptr && i < MaximiSarjat; ++i) sarjat[i].IntermedTable = nullptr;
    Kisatesti::TearDown();
  }
  // No target (a print file is closed), 64 lines a sheet, CR LF.
  static void Nollaa_Tulostus() {
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Sivu = 64;
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    std::memcpy(rivinloppu, "\r\n", 3);
    rivinlopun_pituus = 2;
    // Marks that no sheet has been started, so the first page does not begin by ending an earlier
    // one.
    tulostusrivi = EI_ARKKIA;
  }
  // The print sink to a print file of the folder.
  void Tulostustiedostoon() {
    tiedosto_ = Polku("tuloste.txt");
    // The returned value goes into Sivu but is replaced at once by 64 lines. A test that wants
    // another sheet length has to set Sivu after calling this helper.
    Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
    Sivu = 64;
    // Opened in binary mode, so the CR LF pairs reach the file unchanged and the tests can compare
    // exact bytes.
    tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
    ASSERT_NE(tulostustiedosto, nullptr);
  }
  std::string Tulostettu() {
    // The print file stays open during the test, and text still in the stream's buffer would be
    // missing from the file without the flush.
    if (tulostustiedosto != nullptr) std::fflush(tulostustiedosto);
    return Lue_Tiedosto(tiedosto_);
  }
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // Start and finish are both times of day, unlike a running time. A finish of 0 stands for a
  // competitor who has not finished.
  int Uusi(int sarja, int numero, const char* nimi, std::uint32_t lahto, std::uint32_t maali) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return 0;
    K(k).Starttime = lahto;
    K(k).Finishtime = maali;
    return k;
  }
  void Nimea_Sarja(int sarja, const char* nimi) { Kopioi_Teksti_Kenttaan(sarjat[sarja].Classname, nimi, 40); }
  int sarja_ = 0;
  char tarkkuus_ennen_ = 0;
  std::string tiedosto_;
};

// The lines of a text, CR LF taken off.
std::vector<std::string> Rivit(const std::string& teksti) {
  // A line counts when its CR LF is found, so text after the last CR LF is left out: "a\r\nb"
  // gives just "a".
  std::vector<std::string> rivit;
  std::size_t alku = 0;
  for (std::size_t loppu; (loppu = teksti.find("\r\n", alku)) != std::string::npos; alku = loppu + 2)
    rivit.push_back(teksti.substr(alku, loppu - alku));
  return rivit;
}

// A line of blanks with the texts at their columns (0-based), trailing blanks off.
std::string Rivi(std::initializer_list<std::pair<int, const char*>> palat) {
  std::string rivi(200, ' ');
  // Each text replaces as many blanks as it has bytes, so the columns after it stay where they
  // are. Writing it by insertion would push them to the right.
  for (const auto& [kohta, teksti] : palat) rivi.replace(static_cast<std::size_t>(kohta), std::strlen(teksti), teksti);
  // For a line of blanks alone the search returns npos, and npos + 1 wraps to 0, so the whole line
  // is erased.
  rivi.erase(rivi.find_last_not_of(' ') + 1);
  return rivi;
}

// Pads with the fill character or cuts, whichever brings the text to the given length.
std::string Leveaksi(std::string teksti, std::size_t leveys, char tayte) {
  teksti.resize(leveys, tayte);
  return teksti;
}

// ---- The compact time ------------------------------------------------------------------------

TEST(AikaTiivis, MuodotTarkkuuksittain) {
  // The table covers four rules. Decimals are cut and not rounded: 5479 at hundredths is 5,47.
  // Hours and minutes appear when the time reaches them, and hours run past 24: 360000000 is
  // 100.00.00. An unknown precision gives tenths. The sign is dropped: 2147483647 ms is 596 h, 31
  // min and 23.647 s.
  struct {
    std::int32_t aika;
    char tarkkuus;
    const char* teksti;
  } const tapaukset[] = {
      {3725400, '=', "1.02.05"},      {65400, '?', "1.05,40"},      {5400, '@', "5,400"},
      {3725400, '>', "1.02.05,4"},    {3725456, '?', "1.02.05,45"}, {3725456, '@', "1.02.05,456"},
      {65400, '=', "1.05"},           {65400, '>', "1.05,4"},       {65456, '@', "1.05,456"},
      {5400, '=', "5"},               {5470, '>', "5,4"},           {5479, '?', "5,47"},
      {65400, 'x', "1.05,4"},         {0, '@', "0,000"},            {0, '=', "0"},
      {-65400, '?', "1.05,40"},       {600000, '=', "10.00"},       {360000000, '=', "100.00.00"},
      {36000000, '>', "10.00.00,0"},  {-2147483647, '@', "596.31.23,647"},
  };
  for (const auto& t : tapaukset) {
    char puskuri[24];
    // The buffer is filled with a visible character so that the comparison succeeds just when the
    // function writes its own terminator.
    std::memset(puskuri, '#', sizeof puskuri);
    const int n = Aika_Tekstiksi_Tiivis(t.aika, puskuri, t.tarkkuus);
    EXPECT_STREQ(puskuri, t.teksti) << t.aika << " " << t.tarkkuus;
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.teksti))) << t.aika << " " << t.tarkkuus;
  }
}

// ---- The class heading text -------------------------------------------------------------------

TEST_F(Listatekstit, SarjanOtsikkotekstit) {
  // A distance of 2 is left out, while 3 is printed as 0.003 km. The extra text is trimmed and
  // joined with two blanks, unless it starts with a comma, when it follows directly. The wind is
  // kept in tenths, so 15 is 1.5 m/s, and it appears for record type 5 with a value other than 0.
  struct {
    const char* nimi;
    std::uint32_t matka;
    const char* tekniikka;  // 4 bytes
    int tietuetyyppi;
    std::int16_t tuuli;
    const char* lisa;
    const char* teksti;
  } const tapaukset[] = {
      {"Miehet 21", 10000, "\0\0\0\0", 0, 0, nullptr, "Miehet 21 10 km"},
      {"Miehet 21", 2, "\0\0\0\0", 0, 0, nullptr, "Miehet 21"},
      {"Miehet 21", 3, "\0\0\0\0", 0, 0, nullptr, "Miehet 21 0.003 km"},
      {"Sprintti", 0, "V\0\0\0", 0, 0, ", 5 km", "Sprintti V, 5 km"},
      {"Sprintti", 0, "V\0\0\0", 0, 0, "  Alkuerät  ", "Sprintti V  Alkuerät"},
      {"Sprintti", 0, "V\0\0\0", 0, 0, "   ", "Sprintti V"},
      {"Naiset", 5000, "VP \0", 0, 0, "", "Naiset 5 km VP"},
      {"Naiset", 0, "  \x01\0", 0, 0, "Finaali", "Naiset  Finaali"},
      {"100 m M", 0, "\0\0\0\0", 5, 15, nullptr, "100 m M Tuulen nopeus 1.5 m/s"},
      {"100 m M", 0, "\0\0\0\0", 5, -3, nullptr, "100 m M Tuulen nopeus -0.3 m/s"},
      {"100 m M", 0, "\0\0\0\0", 5, 0, nullptr, "100 m M"},
      {"100 m M", 0, "\0\0\0\0", 2, 15, nullptr, "100 m M"},
  };
  Sarja& s = sarjat[sarja_];
  // With this flag Distance is in metres, so 10000 in the table gives 10 km.
  s.LiputC |= SARJA_C_MATKA_METREINA;
  for (const auto& t : tapaukset) {
    Nimea_Sarja(sarja_, t.nimi);
    s.Distance = t.matka;
    // The technique is four raw bytes that may contain zeros in the middle, so it is copied by
    // length and not as a string.
    std::memcpy(s.Technique, t.tekniikka, 4);
    s.Lajin_Tietuetyyppi = static_cast<std::uint8_t>(t.tietuetyyppi);
    s.Tuuli = t.tuuli;
    char puskuri[200];
    const int n = Sarjan_Otsikkoteksti(puskuri, sarja_, t.lisa);
    EXPECT_STREQ(puskuri, t.teksti) << t.nimi << " " << t.matka;
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.teksti))) << t.nimi;
  }
}

TEST_F(Listatekstit, SarjanOtsikkoKelpaamattomallaSarjallaOnTyhja) {
  // Old text in the buffer shows that a class number one past the table empties the buffer as well
  // as returning 0.
  char puskuri[200] = "vanhaa";
  EXPECT_EQ(Sarjan_Otsikkoteksti(puskuri, MaximiSarjat, "x"), 0);
  EXPECT_STREQ(puskuri, "");
}

// ---- The finish order ----------------------------------------------------------------------------

TEST_F(Listatekstit, MaalijarjestysIkkunanRajatJaSamatAjat) {
  Tulostustiedostoon();
  // The window is closed at both ends. Of the nine competitors five are listed: the one at the
  // start, the three with equal times and the one at the end.
  const std::uint32_t alku = KLO_10, loppu = KLO_10 + 300000;
  // Slot order is not bib or name order: equal finishes must keep slot order.
  Uusi(sarja_, 30, "Kolmas", KLO_10 - 600000, alku + 60000);
  Uusi(sarja_, 10, "Ensimmäinen", KLO_10 - 600000, alku + 60000);
  Uusi(sarja_, 20, "Toinen", KLO_10 - 600000, alku + 60000);
  Uusi(sarja_, 40, "Viimeinen", KLO_10 - 600000, loppu);          // the end is included
  Uusi(sarja_, 50, "Myohassa", KLO_10 - 600000, loppu + 1);       // one ms after: not
  Uusi(sarja_, 60, "Aikaisin", KLO_10 - 600000, alku - 1);        // one ms before: not
  Uusi(sarja_, 70, "Alussa", KLO_10 - 600000, alku);              // the start is included
  Uusi(sarja_, 80, "Eimaalia", KLO_10 - 600000, 0);
  const int poistettu = Uusi(sarja_, 90, "Poistettu", KLO_10 - 600000, alku + 1000);
  // The finish lies inside the window, so it is the class 0 alone that keeps this competitor off
  // the list.
  K(poistettu).ClassID = 0;

  EXPECT_EQ(Tulosta_Maalitulojarjestys(TULOSTIN, static_cast<std::int32_t>(alku), static_cast<std::int32_t>(loppu)),
            5);
  std::vector<std::string> rivit;
  // Picks the competitor rows out of the printed page: the class name stands at column 4 and the
  // line reaches past the time column at 70. The heading lines fail this test.
  for (const std::string& r : Rivit(Tulostettu()))
    if (r.size() > 70 && r.compare(4, 3, "H21") == 0) rivit.push_back(r);
  ASSERT_EQ(rivit.size(), 5u);
  EXPECT_EQ(rivit[0], Rivi({{0, "  1"}, {4, "H21"}, {41, "Alussa"}, {65, "  70 "}, {70, "10.00.00,000"}}));
  EXPECT_EQ(rivit[1], Rivi({{0, "  2"}, {4, "H21"}, {41, "Kolmas"}, {65, "  30 "}, {70, "10.01.00,000"}}));
  EXPECT_EQ(rivit[2], Rivi({{0, "  3"}, {4, "H21"}, {41, "Ensimmäinen"}, {65, "  10 "}, {70, "10.01.00,000"}}));
  EXPECT_EQ(rivit[3], Rivi({{0, "  4"}, {4, "H21"}, {41, "Toinen"}, {65, "  20 "}, {70, "10.01.00,000"}}));
  EXPECT_EQ(rivit[4], Rivi({{0, "  5"}, {4, "H21"}, {41, "Viimeinen"}, {65, "  40 "}, {70, "10.05.00,000"}}));
}

TEST_F(Listatekstit, MaalijarjestyksenSarakkeetJaKatkaisut) {
  Tulostustiedostoon();
  // The running time 3723456 is 1 h 2 min 3.456 s, which makes the finish 11.02.03,456 when added
  // to 10.00. The bib with its blanks takes six characters in place of five, so the time begins at
  // column 71 and not 70.
  const int k = Uusi(sarja_, 1234, "Virtanen-Korhonen Matti Juhani", KLO_10, KLO_10 + 3723456);
  Kopioi_Teksti_Kenttaan(K(k).Clubname, "Pohjois-Karjalan Urheiluseura ry", sizeof K(k).Clubname);
  Uusi(sarja_, 5, "Ei maalissa", KLO_10, 0);  // a window from midnight does not take a missing finish
  // 86400000 is 24 hours in milliseconds, so the window covers the whole day.
  ASSERT_EQ(Tulosta_Maalitulojarjestys(TULOSTIN, 0, 86400000), 1);
  std::vector<std::string> rivit;
  for (const std::string& r : Rivit(Tulostettu()))
    if (r.find("Virtanen") != std::string::npos) rivit.push_back(r);
  ASSERT_EQ(rivit.size(), 1u);
  // Club cut at 28 characters, name at 24; a four-digit bib widens its column.
  EXPECT_EQ(rivit[0], Rivi({{0, "  1"},
                            {4, "H21"},
                            {12, "Pohjois-Karjalan Urheiluseur"},
                            {41, "Virtanen-Korhonen Matti "},
                            {65, " 1234 "},
                            {71, "11.02.03,456"}}));
}

TEST_F(Listatekstit, TuhannesMaaliintulijaSiirtaaRivinLoppua) {
  Tulostustiedostoon();
  // All finishes are equal and ties keep slot order, so the competitor with bib 1000 is the last
  // row.
  for (int i = 0; i < 1000; ++i) Uusi(sarja_, i + 1, "Sama", KLO_10, KLO_10 + 60000);
  ASSERT_EQ(Tulosta_Maalitulojarjestys(TULOSTIN, 0, 86400000), 1000);
  const std::vector<std::string> rivit = Rivit(Tulostettu());
  ASSERT_GE(rivit.size(), 1000u);
  const std::string& viimeinen = rivit.back();
  // The four-digit place moves all later columns by one, and the four-digit bib moves the time by
  // one more: 70 becomes 72. The row of place 999 still has the usual columns.
  EXPECT_EQ(viimeinen, Rivi({{0, "1000"}, {5, "H21"}, {42, "Sama"}, {66, " 1000 "}, {72, "10.01.00,000"}}));
  EXPECT_EQ(rivit[rivit.size() - 2],
            Rivi({{0, "999"}, {4, "H21"}, {41, "Sama"}, {65, " 999 "}, {70, "10.01.00,000"}}));
}

TEST_F(Listatekstit, MaalijarjestysTiedostoonIlmanSivuotsikkoa) {
  Uusi(sarja_, 7, "Tiedostoon", KLO_10, KLO_10 + 65000);
  const std::string polku = Polku("maalit.txt");
  int tiedosto = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(tiedosto, 0);
  EXPECT_EQ(Tulosta_Maalitulojarjestys(tiedosto, 0, 86400000), 1);
  // The file is closed before it is read. A result file starts with the UTF-8 byte order mark, and
  // the list writes no page heading into it, just the row.
  tiedosto = Sulje_Tulostiedosto(tiedosto, nullptr);
  EXPECT_EQ(Lue_Tiedosto(polku),
            "\xEF\xBB\xBF" + Rivi({{0, "  1"}, {4, "H21"}, {41, "Tiedostoon"}, {65, "   7 "}, {70, "10.01.05,000"}}) +
                "\r\n");
}

int Esiintymia(const std::string& teksti, const char* haettava) {
  int n = 0;
  // The search continues one byte after the last hit, so overlapping hits would be counted too.
  for (std::size_t i = teksti.find(haettava); i != std::string::npos; i = teksti.find(haettava, i + 1)) ++n;
  return n;
}

// The heading must come before the first row, and a list that fits on one sheet must print it
// once.
TEST_F(Listatekstit, MaalijarjestysAloittaaSivunOtsikolla) {
  Tulostustiedostoon();
  Uusi(sarja_, 7, "Eka", KLO_10, KLO_10 + 65000);
  ASSERT_EQ(Tulosta_Maalitulojarjestys(TULOSTIN, 0, 86400000), 1);
  const std::string tulostettu = Tulostettu();
  const std::size_t otsikko = tulostettu.find("MAALI-TULOJÄRJESTYS");
  const std::size_t rivi = tulostettu.find("Eka");
  ASSERT_NE(otsikko, std::string::npos);
  ASSERT_NE(rivi, std::string::npos);
  EXPECT_LT(otsikko, rivi);
  EXPECT_EQ(Esiintymia(tulostettu, "MAALI-TULOJÄRJESTYS"), 1);
}

TEST_F(Listatekstit, MaalijarjestysVaihtaaSivuaSivunPituudella) {
  Tulostustiedostoon();
  for (int i = 0; i < 8; ++i) Uusi(sarja_, i + 1, "Juoksija", KLO_10, KLO_10 + 65000 + i);
  // Ten lines a sheet hold the header and fewer than eight lines.
  Sivu = 10;
  ASSERT_EQ(Tulosta_Maalitulojarjestys(TULOSTIN, 0, 86400000), 8);
  EXPECT_EQ(Esiintymia(Tulostettu(), "MAALI-TULOJÄRJESTYS"), 2);
}

// A negative end of the window stops the call before any output, so not even the page heading is
// printed.
TEST_F(Listatekstit, MaalijarjestysNegatiivisellaLopullaEiMitaan) {
  Tulostustiedostoon();
  Uusi(sarja_, 7, "Eka", KLO_10, KLO_10 + 65000);
  EXPECT_EQ(Tulosta_Maalitulojarjestys(TULOSTIN, 0, -1), 0);
  EXPECT_EQ(Tulostettu(), "");
}

// ---- Times to a point --------------------------------------------------------------------------

struct Valiajat {
  // The number of times found. It does not count the end mark, so lista holds n + 1 entries and
  // ajat holds n.
  int n;
  std::vector<int> lista;  // ended by 0xFFFF
  std::vector<std::int32_t> ajat;
};

// Runs the time calculation with buffers for all reserved competitors plus one entry for the end
// mark. The fill values 0xEEEE and -5 make an entry that was counted but not written show up as a
// wrong value in the comparisons.
Valiajat Laske(int sarja, int piste, char tyyppi = AT_ASEMALLE) {
  const int koko = Kilpailijoita_Varattu() + 1;
  std::vector<std::uint16_t> lista(static_cast<std::size_t>(koko), 0xEEEE);
  std::vector<std::int32_t> ajat(static_cast<std::size_t>(koko), -5);
  Valiajat v;
  v.n = Laske_Valin_Ajat(sarja, lista.data(), ajat.data(), 0, piste, tyyppi);
  // The limit includes index n, so the end mark is copied too and the tests can check it.
  for (int i = 0; i <= v.n && i < koko; ++i) v.lista.push_back(lista[static_cast<std::size_t>(i)]);
  for (int i = 0; i < v.n && i < koko; ++i) v.ajat.push_back(ajat[static_cast<std::size_t>(i)]);
  return v;
}

TEST_F(Listatekstit, MaaliajatJarjestyksessaIlmanAjattomia) {
  const int muu = Tee_Testisarja("D21");
  ASSERT_GT(muu, 0);
  const int a = Uusi(sarja_, 1, "A", KLO_10, 0);               // no finish
  const int b = Uusi(sarja_, 2, "B", KLO_10, KLO_10 + 70000);
  const int c = Uusi(sarja_, 3, "C", KLO_10, KLO_10 + 65000);
  Uusi(muu, 4, "Muu", KLO_10, KLO_10 + 1000);                  // another class
  const int d = Uusi(sarja_, 5, "D", KLO_10, KLO_10 + 70000);
  const int e = Uusi(sarja_, 6, "E", KLO_10, KLO_10);          // 0: not kept
  (void)a;
  (void)e;
  const Valiajat v = Laske(sarja_, MAALIPISTE);
  ASSERT_EQ(v.n, 3);
  EXPECT_EQ(v.ajat, (std::vector<std::int32_t>{65000, 70000, 70000}));
  ASSERT_EQ(v.lista.size(), 4u);
  EXPECT_EQ(v.lista[0], c);
  // B and D share the time 70000, and the test leaves their mutual order open. Either order is
  // accepted as long as both are in the list.
  EXPECT_TRUE((v.lista[1] == b && v.lista[2] == d) || (v.lista[1] == d && v.lista[2] == b));
  EXPECT_EQ(v.lista[3], 0xFFFF);
}

TEST_F(Listatekstit, MaaliajatKatkaistaanSarjanTarkkuuteenJaSakotLisataan) {
  // The finish time of 65479 is cut to the precision of the class: 65400 for tenths, 65470 for
  // hundredths, 65000 for whole seconds. Penalties are added with record type 2 when the class has
  // shooting places: 3 x 60 s is 180000, and 65000 + 180000 = 245000.
  struct {
    std::uint8_t tarkkuus;
    int tietuetyyppi;
    std::int16_t ampumapaikat;
    std::uint8_t sakot;
    std::int32_t aika;
  } const tapaukset[] = {
      {'>', 0, 0, 0, 65400},          {'=', 0, 0, 0, 65000},    {0, 0, 0, 0, 65479},  // 0: Tarkkuus '@'
      {'?', 0, 0, 0, 65470},          {'=', 2, 2, 3, 245000},   {'@', 2, 0, 3, 65479},  // no shooting places
      {'@', 1, 2, 3, 65479},  // not a penalty class
  };
  const int k = Uusi(sarja_, 1, "A", KLO_10, KLO_10 + 65479);
  Sarja& s = sarjat[sarja_];
  s.PenaltyBaseValue = 60;
  for (const auto& t : tapaukset) {
    s.Precision = t.tarkkuus;
    s.Lajin_Tietuetyyppi = static_cast<std::uint8_t>(t.tietuetyyppi);
    s.ClassPenaltyPoints = t.ampumapaikat;
    K(k).Penalties_got = t.sakot;
    const Valiajat v = Laske(sarja_, MAALIPISTE);
    ASSERT_EQ(v.n, 1) << static_cast<int>(t.tarkkuus) << " " << t.tietuetyyppi;
    EXPECT_EQ(v.ajat[0], t.aika) << static_cast<int>(t.tarkkuus) << " " << t.tietuetyyppi;
  }
}

TEST_F(Listatekstit, ValiaikapisteenKierroksenJaAsemanAjat) {
  // The points are numbered from 1 in the calls, so point 1 is pisteet[0] at 2500. The table lives
  // in this test and the class just points to it.
  Valiaikapiste pisteet[2]{};
  pisteet[0].Matka = 2500;
  pisteet[1].Matka = 5000;
  Sarja& s = sarjat[sarja_];
  s.IntermedTable = pisteet;
  s.Intermedpoints = 2;
  const int a = Uusi(sarja_, 1, "A", KLO_10, 0);
  const int b = Uusi(sarja_, 2, "B", KLO_10, 0);
  const int c = Uusi(sarja_, 3, "C", KLO_10, 0);
  // The time of day is stored, and the calculation takes the start off: KLO_10 + 500000 becomes
  // 500000. B is faster than A at the same point, so the list comes out in the order B, A.
  ASSERT_GE(Aseta_Aikatietue(a, 2500, KLO_10 + 500000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(b, 2500, KLO_10 + 400000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(c, 5000, KLO_10 + 900000, AT_VALIAIKA), 0);
  Valiajat v = Laske(sarja_, 1);
  ASSERT_EQ(v.n, 2);
  EXPECT_EQ(v.ajat, (std::vector<std::int32_t>{400000, 500000}));
  EXPECT_EQ(v.lista, (std::vector<int>{b, a, 0xFFFF}));
  v = Laske(sarja_, 2);
  ASSERT_EQ(v.n, 1);
  EXPECT_EQ(v.lista, (std::vector<int>{c, 0xFFFF}));
  // A point past the class's table has no times.
  EXPECT_EQ(Laske(sarja_, 3).n, 0);

  // A lap race: the passing of the lap less the start.
  s.IntermedTable = nullptr;
  s.Intermedpoints = 0;
  s.LiputA |= SARJA_A_KIERROSLASKENTA;
  s.TotalLaps = 5;
  ASSERT_GE(Aseta_Aikatietue(a, 1, KLO_10 + 300000, AT_KIERROS), 0);
  ASSERT_GE(Aseta_Aikatietue(c, 1, KLO_10 + 200000, AT_KIERROS), 0);
  v = Laske(sarja_, 1);
  ASSERT_EQ(v.n, 2);
  EXPECT_EQ(v.ajat, (std::vector<std::int32_t>{200000, 300000}));
  EXPECT_EQ(v.lista, (std::vector<int>{c, a, 0xFFFF}));
}

TEST_F(Listatekstit, HyroxAsemanAjat) {
  Sarja& s = sarjat[sarja_];
  s.Sporttype_Family = LAJI_HYROX;
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
  s.Distance = 1000;  // station n is kept under n times the distance
  const int a = Uusi(sarja_, 1, "A", KLO_10, 0);
  const int b = Uusi(sarja_, 2, "B", KLO_10, 0);
  ASSERT_GE(Aseta_Aikatietue(a, 3000, KLO_10 + 800000, AT_ASEMALLE), 0);
  ASSERT_GE(Aseta_Aikatietue(b, 3000, KLO_10 + 700000, AT_ASEMALLE), 0);
  // B has two records at the same station, told apart by their type. Asking for one type gives
  // 700000 and for the other 750000. A has just the first, so the second list has one entry.
  ASSERT_GE(Aseta_Aikatietue(b, 3000, KLO_10 + 750000, AT_ASEMALTA), 0);
  Valiajat v = Laske(sarja_, 3, AT_ASEMALLE);
  ASSERT_EQ(v.n, 2);
  EXPECT_EQ(v.ajat, (std::vector<std::int32_t>{700000, 800000}));
  EXPECT_EQ(v.lista, (std::vector<int>{b, a, 0xFFFF}));
  v = Laske(sarja_, 3, AT_ASEMALTA);
  ASSERT_EQ(v.n, 1);
  EXPECT_EQ(v.ajat, (std::vector<std::int32_t>{750000}));
}

TEST_F(Listatekstit, ValiajatKelpaamattomallaSarjallaTyhjaLista) {
  Uusi(sarja_, 1, "A", KLO_10, KLO_10 + 1000);
  // The list starts with plausible slot numbers, so the check of the first entry proves that the
  // end mark was written even though no time was found.
  std::uint16_t lista[4] = {1, 2, 3, 4};
  std::int32_t ajat[4] = {};
  EXPECT_EQ(Laske_Valin_Ajat(MaximiSarjat, lista, ajat, 0, MAALIPISTE, AT_ASEMALLE), 0);
  EXPECT_EQ(lista[0], 0xFFFF);
  // Class 0 is refused in the same way as a number past the table, since usable classes start from
  // 1.
  EXPECT_EQ(Laske_Valin_Ajat(0, lista, ajat, 0, MAALIPISTE, AT_ASEMALLE), 0);
}

// ---- The free line -------------------------------------------------------------------------------

struct Sarakkeet {
  // The position counts from 1, so position 6 is index 5 of the line. A width of 0 means that the
  // text is not cut to a width.
  short kentta, sijainti, leveys;
  const char* otsikko;
};

// Builds a line model from a short list. The column count grows as the columns are filled in, and
// a column without a heading text gets an empty string.
Rivimalli Malli(std::initializer_list<Sarakkeet> sarakkeet, bool tabit) {
  Rivimalli malli{};
  for (const Sarakkeet& s : sarakkeet) {
    Rivimalli::Sarake& sarake = malli.sarake[malli.sarakkeita++];
    sarake.kentta = s.kentta;
    sarake.merkit[0] = sarake.merkit[1] = ' ';
    sarake.sijainti = s.sijainti;
    sarake.leveys = s.leveys;
    std::snprintf(sarake.otsikko, sizeof sarake.otsikko, "%s", s.otsikko != nullptr ? s.otsikko : "");
  }
  malli.tabit = tabit;
  return malli;
}

std::string Vapaa_Rivi(int kilpailija, int numero, std::int32_t lahto, const Rivimalli& malli, int* pituus,
                       int kenttavalinta = 0) {
  char rivi[VAPAAN_RIVIN_KOKO];
  // The visible fill lets the loop below tell a byte that the function cleared from one that it
  // left alone.
  std::memset(rivi, '#', sizeof rivi);
  *pituus = Muodosta_Vapaa_Rivi(rivi, kilpailija, numero, lahto, &malli, kenttavalinta);
  // Past the text the buffer holds zeros up to its end.
  for (int i = *pituus; i < VAPAAN_RIVIN_KOKO; ++i) EXPECT_EQ(rivi[i], '\0') << i;
  // The length is held at 0 or above, because a negative one would turn into a huge size in the
  // conversion.
  return std::string(rivi, static_cast<std::size_t>(std::max(*pituus, 0)));
}

TEST_F(Listatekstit, VapaaRiviSarakkeidenPaikoilleTaiSarkaimin) {
  const int k = Uusi(sarja_, 42, "Virtanen Matti", KLO_10, 0);
  Kopioi_Teksti_Kenttaan(K(k).Clubname, "Kalevan Rasti", sizeof K(k).Clubname);
  // With positions, a later column writes over an earlier one: 42 at position 5 turns "Virtanen"
  // into "Virt42en". A column at position 0 is passed over, and the line ends at 149 characters,
  // 139 blanks and 10 letters in the long case. With TABs the positions do not matter, and an
  // empty field leaves no TAB behind. Field 0 ends the model in either mode.
  struct {
    const char* nimi;
    Rivimalli malli;
    std::string rivi;
  } const tapaukset[] = {
      {"paikoilleen", Malli({{97, 1, 0, nullptr}, {99, 6, 0, nullptr}, {102, 30, 0, nullptr}}, false),
       Rivi({{0, "42"}, {5, "Virtanen Matti"}, {29, "Kalevan Rasti"}})},
      {"leveys katkaisee", Malli({{99, 1, 8, nullptr}, {102, 10, 6, nullptr}}, false), "Virtanen Kaleva"},
      {"myöhempi päälle", Malli({{99, 1, 0, nullptr}, {97, 5, 0, nullptr}}, false), "Virt42en Matti"},
      {"paikka 0 ohitetaan", Malli({{99, 0, 0, nullptr}, {97, 3, 0, nullptr}}, false), "  42"},
      {"tyhjä sarake ohitetaan", Malli({{110, 1, 0, nullptr}, {97, 1, 0, nullptr}}, false), "42"},
      {"loppuu ennen 150", Malli({{99, 140, 0, nullptr}}, false), std::string(139, ' ') + "Virtanen M"},
      {"sarkaimin", Malli({{97, 0, 0, nullptr}, {99, 0, 0, nullptr}, {102, 0, 5, nullptr}}, true),
       "42\tVirtanen Matti\tKalev"},
      {"tyhjä sarkaimin", Malli({{110, 0, 0, nullptr}, {97, 0, 0, nullptr}, {110, 0, 0, nullptr}, {99, 0, 0, nullptr}},
                                 true),
       "42\tVirtanen Matti"},
      {"kenttä 0 lopettaa", Malli({{97, 1, 0, nullptr}, {0, 5, 0, nullptr}, {99, 10, 0, nullptr}}, false), "42"},
  };
  for (const auto& t : tapaukset) {
    int pituus = -1;
    EXPECT_EQ(Vapaa_Rivi(k, 0, 0, t.malli, &pituus), t.rivi) << t.nimi;
    EXPECT_EQ(pituus, static_cast<int>(t.rivi.size())) << t.nimi;
  }
}

TEST_F(Listatekstit, VapaaRiviSaaKenttavalinnanSijana) {
  const int k = Uusi(sarja_, 42, "Virtanen Matti", KLO_10, KLO_10 + 1000);
  K(k).Rank = 1;
  // The place column (110) shows the option given, not the stored rank.
  const Rivimalli malli = Malli({{110, 1, 0, nullptr}, {97, 5, 0, nullptr}}, false);
  // The option is written with a full stop, while 0 leaves the column blank even though Rank is 1.
  // The bib stays at position 5 in all three cases, so the width of the place text does not move
  // it.
  const struct {
    int valinta;
    std::string rivi;
  } tapaukset[] = {{3, "3.  42"}, {12, "12. 42"}, {0, "    42"}};
  for (const auto& t : tapaukset) {
    int pituus = -1;
    EXPECT_EQ(Vapaa_Rivi(k, 0, 0, malli, &pituus, t.valinta), t.rivi) << t.valinta;
    EXPECT_EQ(pituus, static_cast<int>(t.rivi.size())) << t.valinta;
  }
}

TEST_F(Listatekstit, VapaaRiviSarkaimetKatkeavatRivinLoppuun) {
  const int k = Uusi(sarja_, 42, "Virtanen Matti Juhani Kalevi", KLO_10, 0);
  Rivimalli malli{};
  malli.tabit = true;
  // The positions are left at 0, which would drop the columns in the other mode but has no effect
  // with TABs.
  for (int i = 0; i < 6; ++i) malli.sarake[malli.sarakkeita++] = {99, {' ', ' '}};
  int pituus = 0;
  const std::string rivi = Vapaa_Rivi(k, 0, 0, malli, &pituus);
  // Five names and their TABs take 145; the sixth keeps 4 characters.
  std::string odotettu;
  for (int i = 0; i < 5; ++i) odotettu += "Virtanen Matti Juhani Kalevi\t";
  odotettu += "Virt";
  EXPECT_EQ(rivi, odotettu);
  EXPECT_EQ(pituus, 149);
}

TEST_F(Listatekstit, TyhjanPaikanRiviNumerostaJaLahtoajasta) {
  // A slot of -1 makes a row for an empty place from the number and the start time given. 37815400
  // is 10 h 30 min 15.4 s, and the fraction is dropped. Here the empty name keeps its TAB, so two
  // stand in a row, unlike in a competitor's row where an empty field leaves none.
  struct {
    const char* nimi;
    Rivimalli malli;
    std::string rivi;
  } const tapaukset[] = {
      {"paikoilleen", Malli({{97, 2, 0, nullptr}, {99, 8, 0, nullptr}, {103, 20, 0, nullptr}}, false),
       Rivi({{1, "17"}, {19, "10.30.15"}})},
      {"sarkaimin", Malli({{97, 0, 0, nullptr}, {99, 0, 0, nullptr}, {103, 0, 0, nullptr}}, true),
       "17\t\t10.30.15"},
      {"vain lähtöaika", Malli({{103, 1, 0, nullptr}}, false), "10.30.15"},
      {"paikka 0", Malli({{97, 0, 0, nullptr}, {103, 5, 0, nullptr}}, false), "    10.30.15"},
  };
  for (const auto& t : tapaukset) {
    int pituus = -1;
    EXPECT_EQ(Vapaa_Rivi(-1, 17, 37815400, t.malli, &pituus), t.rivi) << t.nimi;
    EXPECT_EQ(pituus, static_cast<int>(t.rivi.size())) << t.nimi;
  }
}

TEST_F(Listatekstit, TyhjanPaikanRivillaEnintaan20Saraketta) {
  Rivimalli malli{};
  // The name columns produce no text for an empty place, so the bib column alone shows which
  // columns are read. At index 20, the 21st column, it is not reached; at index 19 it is printed
  // at position 3.
  for (int i = 0; i < 21; ++i) malli.sarake[malli.sarakkeita++] = {99, {' ', ' '}, static_cast<short>(i + 1)};
  malli.sarake[20].kentta = 97;
  malli.sarake[20].sijainti = 1;
  int pituus = -1;
  EXPECT_EQ(Vapaa_Rivi(-1, 17, 0, malli, &pituus), "");
  EXPECT_EQ(pituus, 0);
  malli.sarake[19].kentta = 97;
  malli.sarake[19].sijainti = 3;
  EXPECT_EQ(Vapaa_Rivi(-1, 17, 0, malli, &pituus), "  17");
}

TEST_F(Listatekstit, VapaaRiviIlmanKilpailijaaTaiMallia) {
  const Rivimalli malli = Malli({{99, 1, 0, nullptr}}, false);
  int pituus = -1;
  // A slot past the reserved ones gives an empty line and length 0, not the empty-place row that
  // -1 gives.
  EXPECT_EQ(Vapaa_Rivi(Kilpailijoita_Varattu() + 5, 0, 0, malli, &pituus), "");
  EXPECT_EQ(pituus, 0);
  char rivi[VAPAAN_RIVIN_KOKO];
  std::memset(rivi, '#', sizeof rivi);
  // Without a model the length is 0 and the first byte is cleared, so the buffer can still be read
  // as an empty string.
  EXPECT_EQ(Muodosta_Vapaa_Rivi(rivi, -1, 1, 0, nullptr, 0), 0);
  EXPECT_EQ(rivi[0], '\0');
}

// ---- The free heading line -----------------------------------------------------------------------

TEST_F(Listatekstit, VapaaOtsikkoriviOmistaJaKenttienOtsikoista) {
  // A column's own heading goes before the default of its field, and the width cuts either:
  // "Seura" at width 3 is "Seu". With positions the rest of the line is filled with blanks, with
  // TABs it is zeros. At position 40 there is room for three letters before the terminator.
  struct {
    const char* nimi;
    Rivimalli malli;
    std::string rivi;  // all koko - 1 bytes
  } const tapaukset[] = {
      {"paikoilleen", Malli({{97, 1, 0, nullptr}, {99, 6, 0, "Kilpailija"}, {102, 20, 3, nullptr}}, false),
       Leveaksi(Rivi({{0, "Nro"}, {5, "Kilpailija"}, {19, "Seu"}}), 42, ' ')},
      {"sarkaimin", Malli({{97, 0, 0, nullptr}, {99, 0, 4, "Kilpailija"}, {102, 0, 0, nullptr}}, true),
       Leveaksi("Nro\tKilp\tSeura", 42, '\0')},
      {"katkaistu loppuun", Malli({{99, 40, 0, "Kilpailija"}}, false), std::string(39, ' ') + "Kil"},
  };
  for (const auto& t : tapaukset) {
    char rivi[43];
    std::memset(rivi, '#', sizeof rivi);
    // The whole size of the buffer is passed, and the function keeps the last byte for the
    // terminator. That leaves 42 bytes of text.
    EXPECT_EQ(Muodosta_Vapaa_Otsikkorivi_Mallista(rivi, sizeof rivi, &t.malli), 1);
    EXPECT_EQ(std::string(rivi, sizeof rivi - 1), t.rivi) << t.nimi;
    EXPECT_EQ(rivi[sizeof rivi - 1], '\0') << t.nimi;
  }
}

TEST_F(Listatekstit, VapaaOtsikkoriviIlmanMalliaJaaTyhjaksi) {
  char rivi[20];
  std::memset(rivi, '#', sizeof rivi);
  EXPECT_EQ(Muodosta_Vapaa_Otsikkorivi(rivi, sizeof rivi), 1);
  // The result is still 1 and the line is all blanks, 19 of them, with the terminator in the last
  // byte.
  EXPECT_EQ(std::string(rivi, sizeof rivi), std::string(19, ' ') + '\0');
}

// ---- The previous-race row -----------------------------------------------------------------------

TEST_F(Listatekstit, EdellisenKisanRiviSijoineen) {
  sarjat[sarja_].Precision = '>';
  const int a = Uusi(sarja_, 1, "A", KLO_10, KLO_10 + 3600000);
  // Penalty is where this row finds the time of the earlier race, in milliseconds. The values 100
  // and 200 given to C and D are far smaller than the others, so counting them by mistake would
  // push A's earlier place from 3 to 5.
  K(a).Penalty = 3500000;
  const int b = Uusi(sarja_, 2, "B", KLO_10, KLO_10 + 3500000);
  K(b).Penalty = 3400000;
  const int c = Uusi(sarja_, 3, "C", KLO_10, KLO_10 + 3400000);  // out of the results: not counted
  K(c).Penalty = 100;
  K(c).Flags |= TILA_EI_LOPPUTULOSTA;
  const int d = Uusi(sarja_, 4, "D", KLO_10, KLO_10 - 5000);      // finish before start: not counted
  K(d).Penalty = 200;
  const int e = Uusi(sarja_, 5, "E", KLO_10, KLO_10 + 3650000);
  K(e).Penalty = 3300000;
  const std::string polku = Polku("edellinen.txt");
  int tiedosto = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(tiedosto, 0);
  EXPECT_EQ(Tulosta_Edellinen_Kisa(tiedosto, a, sarja_), 1);
  tiedosto = Sulje_Tulostiedosto(tiedosto, nullptr);
  // Earlier 58.20,0 is 3rd (B and E smaller); today 1.00.00,0 is 2nd (B smaller).
  EXPECT_EQ(Lue_Tiedosto(polku),
            "\xEF\xBB\xBF" + Rivi({{30, " 58.20,0"}, {41, "(3.)"}, {56, " 1.00.00,0"}, {67, "(2.)"}}) + "\r\n\r\n");
}

TEST_F(Listatekstit, EdellisenKisanRiviKirjoittimelleRiviJaTyhja) {
  Tulostustiedostoon();
  // A is alone in the class, so both places are 1. At whole seconds 64000 is 1.04 and 65000 is
  // 1.05.
  const int a = Uusi(sarja_, 1, "A", KLO_10, KLO_10 + 65000);
  K(a).Penalty = 64000;
  sarjat[sarja_].Precision = '=';
  EXPECT_EQ(Tulosta_Edellinen_Kisa(TULOSTIN, a, sarja_), 1);
  // The row is followed by an empty line, as in the file, but the print file has no byte order
  // mark in front.
  EXPECT_EQ(Tulostettu(), Rivi({{30, " 1.04"}, {41, "(1.)"}, {56, " 1.05"}, {67, "(1.)"}}) + "\r\n\r\n");
  EXPECT_EQ(Tulosta_Edellinen_Kisa(TULOSTIN, Kilpailijoita_Varattu() + 1, sarja_), 0);
}

}  // namespace
