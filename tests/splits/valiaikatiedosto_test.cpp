// The split-time file beside the race file: writing, reading back, older
// line forms and a save that cannot write it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frame/asetukset.h"
#include "platform/testing.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "splits/aikatietueet.h"
#include "splits/aikatietueet_teksteina.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikatiedosto.h"
#include "support/ohjelman_tila.h"
#include "support/testikansio.h"
#include "support/tiedostokokoraja.h"
#include "transponders/tunnistelista.h"

namespace {

namespace fs = std::filesystem;

// A line with the texts at their columns and blanks between.
std::string Rivi(std::initializer_list<std::pair<int, const char*>> kentat) {
  // Columns count from 0. The line grows with blanks only when a text reaches past its end, and
  // the text then overwrites what stands there, so {0, "VH21"} and {7, "12"} give "VH21   12", 9
  // characters. Texts that overlap replace one another rather than shift the rest.
  std::string rivi;
  for (const auto& [sarake, teksti] : kentat) {
    const std::string t = teksti;
    if (rivi.size() < sarake + t.size()) rivi.resize(sarake + t.size(), ' ');
    rivi.replace(static_cast<std::size_t>(sarake), t.size(), t);
  }
  return rivi;
}

// The channels as text, up to the first zero. The bound of 4 comes before the zero test, so a
// point with four channels in use is read without needing a terminator.
std::string Kanavat(const Valiaikapiste& p) {
  std::string t;
  for (int i = 0; i < 4 && p.Kanavat[i] != 0; ++i) t += static_cast<char>(p.Kanavat[i]);
  return t;
}

using Rivit = std::vector<std::string>;

// The fixture puts the global channel list and the settings-saved flag into a known state and
// gives both back afterwards. One channel, 'V', is known at the start and the flag is 1, so a test
// can see a file bring in a new channel: the list grows and the flag falls to 0.
class Valiaikatiedosto : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The old values must be copied out before the lines below overwrite them. Clearing the whole
    // array also leaves a zero after 'V', which the tests need when they read the list as a
    // string.
    std::memcpy(kanavat_, Valiaikakohta_Portti, sizeof kanavat_);
    tallessa_ = asetukset_tallessa;
    std::memset(Valiaikakohta_Portti, 0, sizeof Valiaikakohta_Portti);
    Valiaikakohta_Portti[0] = 'V';
    asetukset_tallessa = 1;
    Nollaa_Kisatiedoston_Tila();
    Tyhjenna_Tunnistelista();
  }
  // Undoes SetUp in the reverse direction, the base class last, so the globals do not carry over
  // into the next test of the same process.
  void TearDown() override {
    Tyhjenna_Tunnistelista();
    std::memcpy(Valiaikakohta_Portti, kanavat_, sizeof kanavat_);
    asetukset_tallessa = tallessa_;
    Nollaa_Kisatiedoston_Tila();
    Kisatesti::TearDown();
  }

  std::string Kisa() const { return Polku("kisa.dat"); }
  // The functions under test are given the race file's path and find this one themselves: the same
  // name with the ending VAJ.
  std::string Vaj() const { return Polku("kisa.VAJ"); }
  // Replaces the whole file. Binary mode keeps '\n' as one byte on Windows too, and streaming a
  // std::string writes its full length, so a line holding a NUL byte reaches the file uncut.
  void Kirjoita_Vaj(const Rivit& rivit) const {
    std::ofstream ulos(Vaj(), std::ios::binary | std::ios::trunc);
    for (const std::string& r : rivit) ulos << r << '\n';
  }
  // Binary as well: a carriage return would stay at the end of the text and fail the comparison,
  // so the expected lines also fix that the writer ends its lines with '\n' alone. The final '\n'
  // gives no extra empty line.
  Rivit Vajn_Rivit() const {
    Rivit rivit;
    std::ifstream sisaan(Vaj(), std::ios::binary);
    for (std::string r; std::getline(sisaan, r);) rivit.push_back(r);
    return rivit;
  }
  // Returns the competitor's index in the table, not the bib. The tests rely on the first one
  // added being index 0, and later calls such as Tietueet(0) take that index.
  static int Kilpailija_Sarjaan(int sarja, int numero) {
    return Lisaa_Kilpailija(sarja, numero, ("Kilpailija " + std::to_string(numero)).c_str(), 0);
  }
  // A class whose records hold times and penalties. Classes are numbered from 1, so a failed
  // creation is handed on without touching the table, and the caller asserts the number.
  static int Sakkosarja(const char* koodi) {
    const int s = Tee_Testisarja(koodi);
    if (s >= 1) sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    return s;
  }
  // Empties the tables in the middle of a test, so that what is found afterwards can only have
  // come from the files. A failed ASSERT leaves just this helper, not the test calling it, which
  // is why callers follow it with HasFatalFailure().
  static void Uudet_Taulut() {
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
  }

  // Class H21 with split points at 2500 m (sector K, hidden, number 3, two
  // channels) and 5000 m (changeover, no sector, no slow bound).
  static int Pistesarja(const char* koodi = "H21") {
    const int s = Tee_Testisarja(koodi);
    if (s < 1) return s;
    Lisaa_Valiaikapiste(s, 2500, 1);
    Lisaa_Valiaikapiste(s, 5000, 1);
    // The count is set by hand because it is kept apart from the table: a point can stand in the
    // table while the count is still 0, as the test of a point line without a channel shows.
    sarjat[s].Intermedpoints = 2;
    Valiaikapiste& a = sarjat[s].IntermedTable[0];
    a.Sektori = 'K';
    a.Liput = VALIAIKAPISTE_PIILOSSA;
    // 600123 ms is 10.00,123 and 1500456 ms is 25.00,456. The last digit is not zero on purpose:
    // the file holds thousandths, but reading keeps hundredths, so the pair comes back as 600120
    // and 1500450.
    a.Nopein = 600123;
    a.Hitain = 1500456;
    std::memcpy(a.Kanavat, "V1", 2);
    a.Numero = 3;
    Valiaikapiste& b = sarjat[s].IntermedTable[1];
    b.Liput = VALIAIKAPISTE_VAIHTO;
    b.Nopein = 900000;
    b.Kanavat[0] = 'V';
    return s;
  }

  // Answers the message boxes and records them in shown. GoogleTest builds a new fixture for each
  // test, so the record starts empty and an empty one at the end means that nothing was reported
  // to the user.
  pftest::ScriptedResponder vastaaja;

 private:
  char kanavat_[sizeof Valiaikakohta_Portti]{};
  int tallessa_ = 0;
};

// ---- Writing -------------------------------------------------------------------------

TEST_F(Valiaikatiedosto, PisteetJaAmmuntapaikatKirjoitetaanSarakkeilleen) {
  ASSERT_EQ(Pistesarja(), 1);
  const int s = Sakkosarja("YH");
  ASSERT_EQ(s, 2);
  ASSERT_EQ(Lisaa_Ammuntapaikka(s, 2500, 1), 0);
  sarjat[s].Ammuntapaikat[0].Sakko = 60;
  sarjat[s].Ammuntapaikat[0].Koodi = 'S';
  // 7505 m is chosen to show the rounding of a shooting place: its distance has two decimals and
  // is written as 7.50 km, while a split point keeps three. No code is set for this place, and the
  // line carries 'P'.
  ASSERT_EQ(Lisaa_Ammuntapaikka(s, 7505, 1), 1);
  sarjat[s].Ammuntapaikat[1].Sakko = 20;

  // The result is the number of lines written: two split points and two shooting places. The
  // penalties of 60 and 20 seconds appear as "1.00" and "20".
  EXPECT_EQ(Kirjoita_Valiaikatiedosto(Kisa().c_str()), 4);
  EXPECT_EQ(Vajn_Rivit(), (Rivit{
                              "TH21      K- 10.00,123    2.500    25.00,456  V1    03,",
                              "TH21      *+ 15.00,000    5.000  * 0,000      V     00,",
                              "bYH          1.00         2.50 km         S",
                              "bYH          20           7.50 km         P",
                          }));
}

TEST_F(Valiaikatiedosto, AikatietueetRiveiksiJaTakaisin) {
  // One record kind per case. The key is a distance in metres for some kinds (2500 becomes
  // "2.500") and a running number for others (lap 3 becomes "3"). The value is mostly
  // milliseconds, 36000123 being 10.00.00,123, but for 'B' it is a count, 2 becoming "2,00".
  struct Tapaus {
    char tyyppi;
    std::int32_t avain;
    std::uint32_t arvo;
    const char* rivi;
    const char* takaisin;  // the record read back
  };
  const Tapaus tapaukset[] = {
      {'V', 2500, 36000123, "VH21     12   10.00.00,123     2.500", "V 2500 36000123"},
      {'B', 2500, 2, "BH21     12    2,00            2.500", "B 2500 2"},
      {'G', 2500, 65432, "GH21     12    1.05            2.500", "G 2500 65000"},  // whole seconds
      {'C', 3, 36100000, "CH21     12   10.01.40,000      3", "C 3 36100000"},
      {'R', 7, 36030500, "RH21     12   10.00.30,500     7.", "R 7 36030500"},
      {'D', 1, 30000, "DH21     12    30,000           1", "D 1 30000"},
      {'L', 2, 36000000, "LH21     12   10.00.00,000      2", "L 2 36000000"},
      {'M', 2, 36300000, "MH21     12   10.05.00,000      2", "M 2 36300000"},
      {'I', 1000, 36120000, "IH21     12   10.02.00,000   1000", "I 1000 36120000"},
      {'O', 1000, 36180000, "OH21     12   10.03.00,000   1000", "O 1000 36180000"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(1, t.tyyppi));
    // New tables for each case, so that the file holds exactly one line and the kinds cannot
    // affect one another.
    Uudet_Taulut();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Sakkosarja("H21"), 1);
    ASSERT_EQ(Kilpailija_Sarjaan(1, 12), 0);
    ASSERT_GE(Aseta_Aikatietue(0, t.avain, t.arvo, t.tyyppi), 0);
    ASSERT_EQ(Kirjoita_Valiaikatiedosto(Kisa().c_str()), 1);
    EXPECT_EQ(Vajn_Rivit(), Rivit{t.rivi});

    // Without this the record set above would still be there and the check below would pass even
    // if nothing was read. Zero for both the key and the kind takes the competitor's records
    // whatever they are.
    Poista_Aikatietueet(0, 0, 0);
    EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 0), 1);
    EXPECT_EQ(Tietueet(0), Rivit{t.takaisin});
  }
}

TEST_F(Valiaikatiedosto, LuettuRiviAsettaaKierroksetOsatJaSakot) {
  ASSERT_EQ(Sakkosarja("H21"), 1);
  ASSERT_EQ(Kilpailija_Sarjaan(1, 12), 0);
  Kilpailija& k = *kilpailijat[0];
  const std::uint32_t muutokset = muutoslaskuri;
  Kirjoita_Vaj({
      "CH21     12   10.01.40,000      3",
      "MH21     12   10.05.00,000      2",
      "BH21     12    2,00            2.500",
      "BH21     12    1,00            5.000",
      "GH21     12    0.30            2.500",
      "GH21     12    0.31            5.000",
  });
  EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 0), 6);
  // The counters follow from the lines read. A single lap line with number 3 makes the laps 3, so
  // the number counts and not the lines; the misses are 2 + 1 = 3, and the two 'G' lines give 2
  // penalties done.
  EXPECT_EQ(k.Rounds, 3);
  EXPECT_EQ(k.Parts, 2);
  EXPECT_EQ(k.Penalties_got, 3);
  EXPECT_EQ(k.Penalties_done, 2);
  // Each line taken raises the change counter by one. The unsigned difference holds even if the
  // counter wraps round between the two readings.
  EXPECT_EQ(muutoslaskuri - muutokset, 6u);

  // A '+' adds to the count there; a negative count takes the place's misses away;
  // a lap of time 0 goes and the laps count one less.
  Kirjoita_Vaj({
      "BH21     12   +1,00            2.500",
      "BH21     12   -1,000           5.000",
      "CH21     12    0,000           3",
  });
  EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 0), 3);
  // The same total as before, made up differently: 2 + 1 = 3 misses at 2500 m and none at 5000 m,
  // where the negative count removed the record.
  EXPECT_EQ(k.Penalties_got, 3);
  EXPECT_EQ(k.Rounds, 2);
  // The records are listed with the greatest key first, not in order of time: the distances 5000
  // and 2500 come before part number 2.
  EXPECT_EQ(Tietueet(0), (Rivit{"G 5000 31000", "B 2500 3", "G 2500 30000", "M 2 36300000"}));
}

TEST_F(Valiaikatiedosto, TyhjaKisaEiJataTiedostoaJaVanhaPoistuu) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  ASSERT_EQ(Kilpailija_Sarjaan(1, 12), 0);
  Kirjoita_Vaj({"VH21     12   10.00.00,123     2.500"});
  // With no points, places or records there is nothing to write. The old file has to go too, or
  // the next opening would bring its split time into a race that has none.
  EXPECT_EQ(Kirjoita_Valiaikatiedosto(Kisa().c_str()), -1);
  EXPECT_FALSE(fs::exists(Vaj()));

  // A save of such a race is whole without one.
  EXPECT_EQ(Tallenna_Kisatiedosto(nullptr, Kisa().c_str(), 0), 1);
  EXPECT_FALSE(fs::exists(Vaj()));
  EXPECT_TRUE(vastaaja.shown.empty());
}

// ---- A save and an opening ------------------------------------------------------------

TEST_F(Valiaikatiedosto, KisanKierrosPitaaPisteetSadasosina) {
  ASSERT_EQ(Pistesarja("H21"), 1);
  // Two classes with the same points, of which only the first gets the flag below. The point
  // number 3 must therefore come back in class 1 and be 0 in class 2, with everything else alike.
  ASSERT_EQ(Pistesarja("D21"), 2);
  sarjat[1].LiputA |= SARJA_A_ON_FIS_SARJA;  // only these keep the point's number
  ASSERT_EQ(Kilpailija_Sarjaan(1, 12), 0);
  ASSERT_EQ(Aseta_Aikatietue(0, 2500, 36000123, AT_VALIAIKA), 1);
  ASSERT_EQ(Tallenna_Kisatiedosto(nullptr, Kisa().c_str(), 0), 1);
  EXPECT_TRUE(vastaaja.shown.empty());
  ASSERT_TRUE(fs::exists(Vaj()));

  Uudet_Taulut();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Avaa_Kisatiedosto(nullptr, Kisa().c_str()), 1);
  for (int s = 1; s <= 2; ++s) {
    SCOPED_TRACE(s);
    ASSERT_NE(sarjat[s].IntermedTable, nullptr);
    // The unary + turns a narrow integer into an int, so that a failed comparison prints a number
    // and not a character.
    EXPECT_EQ(+sarjat[s].Intermedpoints, 2);
    const Valiaikapiste& a = sarjat[s].IntermedTable[0];
    EXPECT_EQ(a.Matka, 2500);
    EXPECT_EQ(a.Sektori, 'K');
    EXPECT_EQ(a.Liput, VALIAIKAPISTE_PIILOSSA);
    EXPECT_EQ(a.Nopein, 600120u);
    EXPECT_EQ(a.Hitain, 1500450u);
    EXPECT_EQ(Kanavat(a), "V1");
    EXPECT_EQ(+a.Numero, s == 1 ? 3 : 0);
    const Valiaikapiste& b = sarjat[s].IntermedTable[1];
    EXPECT_EQ(b.Matka, 5000);
    EXPECT_EQ(b.Sektori, '*');
    EXPECT_EQ(b.Liput, VALIAIKAPISTE_VAIHTO);
    EXPECT_EQ(b.Nopein, 900000u);
    EXPECT_EQ(b.Hitain, 0u);
    EXPECT_EQ(Kanavat(b), "V");
    // The table ends in an entry at the finish distance. It is one past the count, so two points
    // take three entries, and code walking the table can stop there.
    EXPECT_EQ(sarjat[s].IntermedTable[2].Matka, MAALIMATKA);
  }
  // A competitor's split time keeps its thousandths, unlike the bounds of the points checked
  // above, which came back cut to hundredths.
  EXPECT_EQ(Tietueet(0), Rivit{"V 2500 36000123"});
  // A channel met in the file becomes a split-time channel.
  EXPECT_EQ(std::string(Valiaikakohta_Portti), "V1");
  EXPECT_EQ(asetukset_tallessa, 0);
}

TEST_F(Valiaikatiedosto, ViestinOsuudetSaavatOmatTietueensa) {
  struct Tapaus {
    const char* nimi;
    bool osuussarjat;  // each leg in its own class, else every record in the team's class
  };
  for (const Tapaus& t : {Tapaus{"osuussarjat", true}, Tapaus{"yksi sarja", false}}) {
    SCOPED_TRACE(t.nimi);
    Uudet_Taulut();
    ASSERT_FALSE(HasFatalFailure());
    const int joukkue = Tee_Testisarja("VIESTI");
    ASSERT_EQ(joukkue, 1);
    sarjat[joukkue].LiputC |= SARJA_C_VIESTIN_SARJA;
    sarjat[joukkue].Legs = 2;
    // Indexed by leg, with the team's own record at 0. In the single-class case all three entries
    // stay the team's class, so class and bib alone no longer tell the three records apart.
    int luokat[3] = {joukkue, joukkue, joukkue};
    if (t.osuussarjat) {
      luokat[1] = Tee_Testisarja("VIESTI1");
      luokat[2] = Tee_Testisarja("VIESTI2");
      ASSERT_EQ(luokat[2], 3);
    }
    // The team's own record first, then the legs, all with the team's bib.
    for (int osuus = 0; osuus <= 2; ++osuus) {
      // The expected result makes the table index equal to the leg number, which the indexes 0 to
      // 2 below depend on.
      ASSERT_EQ(Kilpailija_Sarjaan(luokat[osuus], 5), osuus);
      kilpailijat[osuus]->TeamID = 1;
      kilpailijat[osuus]->Legno = static_cast<std::uint8_t>(osuus);
    }
    // The legs pass the same distance at different times, 10.10.00 and 10.30.00, so a line given
    // to the wrong leg would show. The team's own record gets none and must still have none after
    // the opening.
    ASSERT_EQ(Aseta_Aikatietue(1, 2500, 36600000, AT_VALIAIKA), 1);
    ASSERT_EQ(Aseta_Aikatietue(2, 2500, 37800000, AT_VALIAIKA), 1);
    ASSERT_EQ(Aseta_Aikatietue(2, 1, 38000000, AT_KIERROS), 1);
    ASSERT_EQ(Tallenna_Kisatiedosto(nullptr, Kisa().c_str(), 0), 3);

    Uudet_Taulut();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Avaa_Kisatiedosto(nullptr, Kisa().c_str()), 3);
    EXPECT_EQ(Tietueet(0), Rivit{});
    EXPECT_EQ(Tietueet(1), Rivit{"V 2500 36600000"});
    EXPECT_EQ(Tietueet(2), (Rivit{"V 2500 37800000", "C 1 38000000"}));
  }
}

// ---- Reading -------------------------------------------------------------------------

TEST_F(Valiaikatiedosto, Versio8RiviLuetaanNumeroPaikallaan) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  ASSERT_EQ(Kilpailija_Sarjaan(1, 12), 0);
  // Bib 1 is a decoy: if the columns were cut wrongly and "12" read as "1", the time would land on
  // this competitor and the last check would fail.
  ASSERT_EQ(Kilpailija_Sarjaan(1, 1), 1);
  // Version 8 had three columns less before the bib: the code ends at 6.
  Kirjoita_Vaj({Rivi({{0, "VH21"}, {7, "12"}, {11, "10.00.00,123"}, {25, "   2.500"}})});
  EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 0), 0);  // "H21   12" names no class
  EXPECT_EQ(Tietueet(0), Rivit{});
  EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 8), 1);
  EXPECT_EQ(Tietueet(0), Rivit{"V 2500 36000123"});
  EXPECT_EQ(Tietueet(1), Rivit{});
}

TEST_F(Valiaikatiedosto, PitkaRiviLuetaanKokonaan) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  ASSERT_EQ(Kilpailija_Sarjaan(1, 12), 0);
  ASSERT_EQ(Kilpailija_Sarjaan(1, 7), 1);
  // A version-8 line of 79 characters is 82 with its three blanks; a longer
  // line whose end looks like a line of its own is still one line.
  const std::string v8 = Rivi({{0, "VH21"}, {7, "12"}, {11, "10.00.00,123"}, {25, "   2.500"}, {78, "x"}});
  ASSERT_EQ(v8.size(), 79u);
  // The tail repeats the version-8 columns from 79 onwards: the bib at 79 + 7 = 86, the time at 79
  // + 11 = 90 and the distance at 79 + 25 = 104. A reader that split the line there would give bib
  // 7 a time ending in 999.
  const std::string pitka = Rivi({{0, "VH21"}, {7, "12"}, {11, "10.00.00,456"}, {25, "   5.000"},
                                  {79, "VH21"}, {86, "7"}, {90, "10.00.00,999"}, {104, "   5.000"}});
  Kirjoita_Vaj({v8, pitka});
  EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 8), 2);
  EXPECT_EQ(Tietueet(0), (Rivit{"V 5000 36000456", "V 2500 36000123"}));
  EXPECT_EQ(Tietueet(1), Rivit{});
}

// A damaged line, one with a NUL byte or one longer than any line written,
// is that line's loss only: the line after it is read.
TEST_F(Valiaikatiedosto, VaurioitunutRiviEiVieSeuraavaa) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  ASSERT_EQ(Kilpailija_Sarjaan(1, 12), 0);
  // The '\0' is added as a character, since a string literal holding it would end there when
  // converted. The record in front of it is complete, so this line still gives its time.
  const std::string nul = std::string("VH21     12   10.00.00,123     2.500") + '\0' + "roskaa";
  const std::string liian_pitka = "VH21     12   10.00.00,789     7.500" + std::string(300, 'x');
  Kirjoita_Vaj({nul, "VH21     12   10.00.00,456     5.000", liian_pitka, "VH21     12   10.00.01,000    10.000"});
  // Three of the four lines count. The one left out is 36 + 300 = 336 characters long, and its
  // 7.500 is missing from the records, while the line after it is read from its proper start.
  EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 0), 3);
  EXPECT_EQ(Tietueet(0), (Rivit{"V 10000 36001000", "V 5000 36000456", "V 2500 36000123"}));
}

TEST_F(Valiaikatiedosto, LyhytRiviEiPeriEdellisenRivinSarakkeita) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  const int s = Sakkosarja("YH");
  ASSERT_EQ(s, 2);
  Kirjoita_Vaj({
      "TH21      K- 10.00,123    2.500    25.00,456  V1    03,",
      "TH21      *+ 15.00,000    5.000  * 0,000",
      "bYH          1.00         2.50 km         S",
      "bYH          20           7.50 km",
  });
  // The point line without a channel is counted too. The second line of each pair stops before a
  // column that the first one filled, so a buffer not cleared between lines would give the second
  // point the channels "V1" and the second place the code 'S'.
  EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 0), 4);
  ASSERT_NE(sarjat[1].IntermedTable, nullptr);
  EXPECT_EQ(Kanavat(sarjat[1].IntermedTable[0]), "V1");
  EXPECT_EQ(sarjat[1].IntermedTable[1].Matka, 5000);
  EXPECT_EQ(Kanavat(sarjat[1].IntermedTable[1]), "");
  ASSERT_NE(sarjat[s].Ammuntapaikat, nullptr);
  EXPECT_EQ(sarjat[s].Ammuntapaikat[0].Koodi, 'S');
  EXPECT_EQ(sarjat[s].Ammuntapaikat[1].Matka, 7500);
  EXPECT_EQ(sarjat[s].Ammuntapaikat[1].Koodi, 'P');
}

TEST_F(Valiaikatiedosto, PisteriviIlmanKanavaaJattaaPisteenTauluun) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  std::string rivi = "TH21      K- 10.00,123    2.500    25.00,456";
  // The reader takes a writable buffer and its length, hence data() and not c_str(). The -1 here
  // does not mean that the line was dropped: the point and its bounds are stored, but the count
  // stays 0.
  EXPECT_EQ(Lue_Pisterivi(1, rivi.data(), static_cast<int>(rivi.size())), -1);
  ASSERT_NE(sarjat[1].IntermedTable, nullptr);
  const Valiaikapiste& p = sarjat[1].IntermedTable[0];
  EXPECT_EQ(p.Matka, 2500);
  EXPECT_EQ(p.Sektori, 'K');
  EXPECT_EQ(p.Liput, VALIAIKAPISTE_PIILOSSA);
  EXPECT_EQ(p.Nopein, 600120u);
  EXPECT_EQ(p.Hitain, 1500450u);
  EXPECT_EQ(Kanavat(p), "");
  EXPECT_EQ(+sarjat[1].Intermedpoints, 0);

  // With a channel: 0, the count raised, a new channel taken among the split-time channels.
  rivi = "TH21      *+ 15.00,000    5.000  * 0,000      XV.Q  00,";
  EXPECT_EQ(Lue_Pisterivi(1, rivi.data(), static_cast<int>(rivi.size())), 0);
  // The channels end at the '.', so Q is not taken. V is already in the global list and is not
  // repeated; X goes to its end, giving "VX". The point count goes from 0 to 2, so it now covers
  // the earlier point as well.
  EXPECT_EQ(Kanavat(sarjat[1].IntermedTable[1]), "XV");
  EXPECT_EQ(+sarjat[1].Intermedpoints, 2);
  EXPECT_EQ(std::string(Valiaikakohta_Portti), "VX");
  EXPECT_EQ(asetukset_tallessa, 0);

  // Class 0 is no class, since the numbering starts at 1, and even a well-formed line is refused
  // for it.
  EXPECT_EQ(Lue_Pisterivi(0, rivi.data(), static_cast<int>(rivi.size())), -1);
}

TEST_F(Valiaikatiedosto, VanhatRivimuodotLuetaan) {
  const Rivit rivit = {
      Rivi({{0, "aH21"}, {12, "10.00,12"}, {23, "2.5"}, {31, "(V2,V3"}}),
      Rivi({{0, "vH21"}, {12, "25.00,45"}, {23, "2.5"}}),
      Rivi({{0, "cH21"}, {12, "4.30,00"}}),
      Rivi({{0, "iH21"}, {12, "3.10,50"}}),
      Rivi({{0, "bYH"}, {12, "1.00"}, {23, "2.50 km"}, {42, "S"}}),
      Rivi({{0, "bYH"}, {12, "45"}, {23, "7.5 km"}}),
  };
  struct Tapaus {
    int versio;
    int sakko1;  // penalty seconds of the places
    int sakko2;
    char koodi1;
    int perusarvo;
  };
  // Up to version 8 the penalty is a time at hundredths and every place is 'P'.
  for (const Tapaus& t : {Tapaus{5, 1, 0, 'P', 1}, Tapaus{0, 60, 45, 'S', 60}}) {
    SCOPED_TRACE(t.versio);
    Uudet_Taulut();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Tee_Testisarja("H21"), 1);
    // This class is made without the penalty record type, so the type and the sport family checked
    // below must come from reading its 'b' lines.
    ASSERT_EQ(Tee_Testisarja("YH"), 2);
    Kirjoita_Vaj(rivit);
    // The 'a' and 'v' lines name the same 2.5 km and fill one point between them, the fastest time
    // with the channels and the slowest time. The 'c' and 'i' lines set the class's lap bounds:
    // 4.30,00 is 270000 ms and 3.10,50 is 190500 ms.
    EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), t.versio), 6);
    ASSERT_NE(sarjat[1].IntermedTable, nullptr);
    const Valiaikapiste& p = sarjat[1].IntermedTable[0];
    EXPECT_EQ(p.Matka, 2500);
    EXPECT_EQ(p.Nopein, 600120u);
    EXPECT_EQ(p.Hitain, 1500450u);
    EXPECT_EQ(Kanavat(p), "V2");
    EXPECT_EQ(+sarjat[1].Intermedpoints, 1);
    EXPECT_EQ(sarjat[1].SlowestLap, 270000u);
    EXPECT_EQ(sarjat[1].FastestLap, 190500u);
    EXPECT_EQ(std::string(Valiaikakohta_Portti), "V2");

    const Sarja& yh = sarjat[2];
    EXPECT_EQ(+yh.Lajin_Tietuetyyppi, TIETUETYYPPI_AIKA_JA_SAKOT);
    EXPECT_EQ(+yh.Sporttype_Family, LAJI_AIKA_JA_SAKOT);
    ASSERT_NE(yh.Ammuntapaikat, nullptr);
    EXPECT_EQ(yh.ClassPenaltyPoints, 2);
    EXPECT_EQ(yh.Ammuntapaikat[0].Matka, 2500);
    // "1.00" is 60 seconds in the present form but one second and no hundredths in the older one.
    // In the same way "45" is 45 seconds or 0.45 of a second, which leaves 0 whole seconds.
    EXPECT_EQ(+yh.Ammuntapaikat[0].Sakko, t.sakko1);
    EXPECT_EQ(yh.Ammuntapaikat[0].Koodi, t.koodi1);
    EXPECT_EQ(yh.Ammuntapaikat[1].Matka, 7500);
    EXPECT_EQ(+yh.Ammuntapaikat[1].Sakko, t.sakko2);
    EXPECT_EQ(yh.Ammuntapaikat[1].Koodi, 'P');
    EXPECT_EQ(yh.PenaltyBaseValue, t.perusarvo);
  }
}

TEST_F(Valiaikatiedosto, VaihtelevaSakkoEiNostaPerusarvoa) {
  const int s = Sakkosarja("YH");
  ASSERT_EQ(s, 1);
  // With this flag the place still gets its own 60 seconds, but the class's base value stays 0,
  // where the test above had it raised to 60.
  sarjat[s].LiputD |= SARJA_D_SAKON_ARVO_VAIHTELEE;
  Kirjoita_Vaj({"bYH          1.00         2.50 km         S"});
  EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 0), 1);
  ASSERT_NE(sarjat[s].Ammuntapaikat, nullptr);
  EXPECT_EQ(+sarjat[s].Ammuntapaikat[0].Sakko, 60);
  EXPECT_EQ(sarjat[s].PenaltyBaseValue, 0);
}

TEST_F(Valiaikatiedosto, TuntemattomatJaLyhyetRivitOhitetaan) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  ASSERT_EQ(Kilpailija_Sarjaan(1, 12), 0);
  const std::uint32_t muutokset = muutoslaskuri;
  Kirjoita_Vaj({
      "VH21     13   10.00.00,123     2.500",  // no such bib
      "VD21     12   10.00.00,123     2.500",  // no such class
      "XH21     12   10.00.00,123     2.500",  // no such kind
      "VH21 12",                               // too short for a record
      "",
  });
  EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 0), 0);
  EXPECT_EQ(Tietueet(0), Rivit{});
  // Lines that match nothing must not mark the race as changed. A file that does not exist gives
  // the same 0 and is not an error.
  EXPECT_EQ(muutoslaskuri, muutokset);
  EXPECT_EQ(Lue_Valiaikatiedosto(Polku("puuttuu.dat").c_str(), 0), 0);
}

TEST_F(Valiaikatiedosto, LukuAlkaaTyhjistaVapaistaJaSeurantalistasta) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  ASSERT_EQ(Kilpailija_Sarjaan(1, 12), 0);
  kilpailijat[0]->Tag[0] = 1;
  ASSERT_EQ(Lisaa_Tunnistelistaan(0), 0);
  ASSERT_EQ(Aseta_Aikatietue(0, 2500, 36000123, AT_VALIAIKA), 1);
  // The removed record goes to the free list, which the next line confirms. Together with the tag
  // list entry this gives the reading two leftovers to clear.
  ASSERT_EQ(Poista_Aikatietueet(0, 0, 0), 1);
  ASSERT_NE(vapaat_aikatietueet, nullptr);

  // No file: nothing changes.
  EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 0), 0);
  EXPECT_NE(vapaat_aikatietueet, nullptr);
  EXPECT_EQ(On_Tunnistelistassa(0), 1);

  Kirjoita_Vaj({"VH21     12   10.00.00,456     5.000"});
  EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 0), 1);
  // Once there is a file to read, both lists are emptied first. The free list is still null
  // afterwards, so the new record was not taken from the old one, and the split at 2500 m does not
  // return.
  EXPECT_EQ(vapaat_aikatietueet, nullptr);
  EXPECT_EQ(On_Tunnistelistassa(0), 0);
  EXPECT_EQ(Tietueet(0), Rivit{"V 5000 36000456"});
}

// A distance text with two separators ("10.00,") once read as 1 000 000 m: the
// point landed past the finish, was written as "1000.000" and was gone at the
// next opening. Such a line is left out, and the log names it.
TEST_F(Valiaikatiedosto, KahdenErottimenMatkaHylataanJaKirjataan) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  ASSERT_EQ(Kilpailija_Sarjaan(1, 12), 0);
  const std::string huono_piste =
      Rivi({{0, "TH21"}, {10, "K-"}, {12, "10.00,123"}, {23, "   10.00,"}, {34, "25.00,456"}, {46, "V1"}});
  Kirjoita_Vaj({
      huono_piste,
      "TH21      *+ 15.00,000    2.500  * 0,000      V     00,",
      "VH21     12   10.00.00,123    10.00,",
      "VH21     12   10.00.01,000     2.500",
  });
  EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 0), 2);
  ASSERT_NE(sarjat[1].IntermedTable, nullptr);
  EXPECT_EQ(sarjat[1].IntermedTable[0].Matka, 2500);
  EXPECT_EQ(sarjat[1].IntermedTable[1].Matka, MAALIMATKA);
  EXPECT_EQ(+sarjat[1].Intermedpoints, 1);
  EXPECT_EQ(Tietueet(0), Rivit{"V 2500 36001000"});
  // The log is written to the test's own folder. Its lines end in "\r\n", hold 'ä' as the single
  // byte E4 and name the line by its number in the file from 1, with skipped lines counted: the
  // second bad line is number 3.
  const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
  EXPECT_NE(loki.find("V\xE4liaikatiedosto: rivi 1: matka ei kelpaa, rivi ohitettu: " + huono_piste + "\r\n"),
            std::string::npos)
      << loki;
  EXPECT_NE(loki.find("V\xE4liaikatiedosto: rivi 3: matka ei kelpaa, rivi ohitettu: "
                      "VH21     12   10.00.00,123    10.00,\r\n"),
            std::string::npos)
      << loki;

  // Saved and opened again, the race has what it had.
  EXPECT_EQ(Kirjoita_Valiaikatiedosto(Kisa().c_str()), 2);
  EXPECT_EQ(Vajn_Rivit(), (Rivit{
                              "TH21      *+ 15.00,000    2.500  * 0,000      V     00,",
                              "VH21     12   10.00.01,000     2.500",
                          }));

  // The single-line readers return a code of their own for a bad distance, which lets the file
  // reader tell it from other refusals and log it. The line is copied first because the reader may
  // write to its buffer.
  std::string rivi = huono_piste;
  EXPECT_EQ(Lue_Pisterivi(1, rivi.data(), static_cast<int>(rivi.size())), VALIAIKARIVI_MATKA_EI_KELPAA);
  rivi = "VH21     12   10.00.00,123    1.0.0";
  EXPECT_EQ(Lue_Valiaikarivi(1, rivi.data(), static_cast<int>(rivi.size())), VALIAIKARIVI_MATKA_EI_KELPAA);
  EXPECT_EQ(Tietueet(0), Rivit{"V 2500 36001000"});
}

// Every distance a split point may have is written in the columns 23-31, so
// the changeover mark at 33 and the slow bound at 34 stay where they are.
TEST_F(Valiaikatiedosto, PisteenMatkaPysyySarakkeissaan) {
  const int s = Tee_Testisarja("H21");
  ASSERT_EQ(s, 1);
  EXPECT_EQ(Lisaa_Valiaikapiste(s, 1000000, 1), -1);
  EXPECT_EQ(Lisaa_Valiaikapiste(s, -500, 1), -1);
  EXPECT_EQ(sarjat[s].IntermedTable, nullptr);
  ASSERT_EQ(Lisaa_Valiaikapiste(s, 999998, 1), 0);
  // The result is the index where the point landed. 0 m goes in front of 999998 m, so both
  // insertions return 0 and the table stays in order of distance.
  ASSERT_EQ(Lisaa_Valiaikapiste(s, 0, 1), 0);
  sarjat[s].Intermedpoints = 2;
  for (int i = 0; i < 2; ++i) {
    Valiaikapiste& p = sarjat[s].IntermedTable[i];
    p.Liput = VALIAIKAPISTE_VAIHTO;
    p.Hitain = 1500450;
    p.Kanavat[0] = 'V';
  }
  EXPECT_EQ(Lisaa_Valiaikapiste(s, 1000000, 1), -1);
  ASSERT_EQ(Kirjoita_Valiaikatiedosto(Kisa().c_str()), 2);
  EXPECT_EQ(Vajn_Rivit(), (Rivit{
                              "TH21      *+ 0,000        0.000  * 25.00,450  V     00,",
                              "TH21      *+ 0,000      999.998  * 25.00,450  V     00,",
                          }));

  // The finish and beyond are no split points, whatever the file says.
  for (const char* matka : {" 999.999 ", "1000.000 ", "  1000000"}) {
    // Each text is 9 characters and so fills columns 23-31 exactly; the fields after it stay in
    // place and the distance alone causes the refusal.
    SCOPED_TRACE(matka);
    std::string rivi = Rivi({{0, "TH21"}, {10, "*+"}, {12, "0,000"}, {23, matka}, {34, "0,000"}, {46, "V"}});
    EXPECT_EQ(Lue_Pisterivi(s, rivi.data(), static_cast<int>(rivi.size())), VALIAIKARIVI_MATKA_EI_KELPAA);
  }
  EXPECT_EQ(sarjat[s].IntermedTable[1].Matka, 999998);
  EXPECT_EQ(sarjat[s].IntermedTable[2].Matka, MAALIMATKA);
}

// Older point lines at the finish or beyond are refused as well, and a
// version-8 line is logged as the file has it, not as it was widened.
TEST_F(Valiaikatiedosto, VanhaPisterivinMatkaMaalissaTaiYliKirjataan) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  ASSERT_EQ(Kilpailija_Sarjaan(1, 12), 0);
  const std::string maalissa = Rivi({{0, "aH21"}, {12, "10.00,12"}, {23, "999.999"}, {31, "(V2"}});
  const std::string yli = Rivi({{0, "vH21"}, {12, "25.00,45"}, {23, "1000.0"}});
  const std::string v8 = Rivi({{0, "VH21"}, {7, "12"}, {11, "10.00.00,123"}, {25, " 1.2.500"}});
  Kirjoita_Vaj({
      maalissa,
      Rivi({{0, "aH21"}, {12, "10.00,12"}, {23, "2.5"}, {31, "(V2"}}),
      yli,
      v8,
  });
  EXPECT_EQ(Lue_Valiaikatiedosto(Kisa().c_str(), 8), 1);
  ASSERT_NE(sarjat[1].IntermedTable, nullptr);
  EXPECT_EQ(sarjat[1].IntermedTable[0].Matka, 2500);
  // The refused 'v' line must not leave its slow bound on a point that exists. In the same way the
  // 'a' line at 999.999 must not put its fastest time into the closing finish entry, which is
  // checked two lines below.
  EXPECT_EQ(sarjat[1].IntermedTable[0].Hitain, 0u);
  EXPECT_EQ(sarjat[1].IntermedTable[1].Matka, MAALIMATKA);
  EXPECT_EQ(sarjat[1].IntermedTable[1].Nopein, 0u);
  EXPECT_EQ(+sarjat[1].Intermedpoints, 1);
  EXPECT_EQ(Tietueet(0), Rivit{});
  const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
  EXPECT_NE(loki.find("V\xE4liaikatiedosto: rivi 1: matka ei kelpaa, rivi ohitettu: " + maalissa + "\r\n"),
            std::string::npos)
      << loki;
  EXPECT_NE(loki.find("V\xE4liaikatiedosto: rivi 3: matka ei kelpaa, rivi ohitettu: " + yli + "\r\n"),
            std::string::npos)
      << loki;
  EXPECT_NE(loki.find("V\xE4liaikatiedosto: rivi 4: matka ei kelpaa, rivi ohitettu: " + v8 + "\r\n"),
            std::string::npos)
      << loki;
}

// ---- A save that cannot write the file ---------------------------------------------------

TEST_F(Valiaikatiedosto, EpaonnistunutKirjoitusJattaaVanhanTiedoston) {
  ASSERT_EQ(Pistesarja(), 1);
  Kirjoita_Vaj({"TH21      *+ 15.00,000    9.000  * 0,000      V     00,"});
  const std::string vanha = Lue_Tiedosto(Vaj());
  {
    // The limit of 16 bytes is shorter than a single point line, so the write fails partway. It
    // holds until the end of this block, before the old content is compared.
    Tiedostokokoraja raja(16);  // the disk fills up
    EXPECT_EQ(Kirjoita_Valiaikatiedosto(Kisa().c_str()), VALIAIKATIEDOSTO_EI_ONNISTUNUT);
  }
  EXPECT_EQ(Lue_Tiedosto(Vaj()), vanha);
  int tiedostoja = 0;
  // The folder must hold the old split-time file and nothing else. The race file is not there
  // because only the split-time writer was called.
  for ([[maybe_unused]] const auto& t : fs::directory_iterator(Kansio())) ++tiedostoja;
  EXPECT_EQ(tiedostoja, 1);  // no temporary file left behind
}

TEST_F(Valiaikatiedosto, TallennusKertooValiaikatiedostonVirheesta) {
  ASSERT_EQ(Pistesarja(), 1);
  ASSERT_EQ(Kilpailija_Sarjaan(1, 12), 0);
  // A folder of the file's name: the file cannot take its place.
  fs::create_directory(Vaj());
  // The save as a whole reports failure although the race file was written, so the user learns
  // that the split times are missing from the disk. The message names the split-time file, not the
  // race file.
  EXPECT_EQ(Tallenna_Kisatiedosto(nullptr, Kisa().c_str(), 0), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, Vaj());
  EXPECT_EQ(vastaaja.shown[0].caption, "Talletus ei onnistu");
  EXPECT_EQ(vastaaja.shown[0].flags, static_cast<UINT>(MB_OK | MB_ICONSTOP));
  EXPECT_TRUE(fs::is_directory(Vaj()));
  // The race file itself is there.
  EXPECT_EQ(Lue_Tiedosto(Kisa()).size(), 12u + 2u * 288u + 288u);
}

}  // namespace
