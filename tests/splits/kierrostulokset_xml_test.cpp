// The per-round elements of an athlete in a summing class for the archive
// XML: result or status and place per round, points by the summing code,
// and never past the caller's buffer.
#include "splits/kierrostulokset_xml.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "support/testikansio.h"

namespace {

constexpr int NIMELLA = 3;  // individual matching by name

// Each test works on one summing class and one athlete record inside it. The rounds are classes of
// their own that point to the summing class through SumClass, and the athlete's record in a round
// is found by name, so the spelling of the name must agree between the records.
class KierrostuloksetXml : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal ASSERT in the base SetUp returns from that function alone, so without this check the
    // set-up would go on with a half-made fixture.
    if (HasFatalFailure()) return;
    // The precision is a global, so the old value is kept here and put back in TearDown; otherwise
    // later tests would run with '>' as well. Under it 65400 is written with one decimal, as
    // 1.05,4.
    tarkkuus_ = Maali_Tulostustarkkuus;
    Maali_Tulostustarkkuus = '>';
    summa_ = Tee_Testisarja("YHT");
    ASSERT_GE(summa_, 1);
    Sarja& s = sarjat[summa_];
    // The three bit fields are cleared before the new values are set. The summing code is left at
    // zero, and a test that depends on it calls Summaus first.
    s.LiputB = (s.LiputB & ~(SARJA_B_TYYPPI_MASKI | SARJA_B_YKSILON_KOHDISTUS_MASKI | SARJA_B_SUMMAUS_MASKI)) |
               SARJATYYPPI_KOKONAISTULOS | (NIMELLA << SARJA_B_YKSILON_KOHDISTUS_SIIRTO);
    urheilija_ = Tietue(summa_, "Aho Antti", 0, 1);
  }
  void TearDown() override {
    Maali_Tulostustarkkuus = tarkkuus_;
    Kisatesti::TearDown();
  }
  // Replaces the summing code and leaves the other bits of LiputB alone, so a test may call it
  // again for each row of a table.
  void Summaus(int koodi) {
    Sarja& s = sarjat[summa_];
    s.LiputB = (s.LiputB & ~SARJA_B_SUMMAUS_MASKI) | (static_cast<std::uint32_t>(koodi) << SARJA_B_SUMMAUS_SIIRTO);
  }
  // Makes a class into a round of the summing class. The failure is checked with EXPECT and an if,
  // because gtest's ASSERT cannot be used in a function that returns a value.
  int Kierros(const char* koodi, int avain = JARJESTYSKENTTA_TULOS) {
    const int o = Tee_Testisarja(koodi);
    EXPECT_GE(o, 1);
    if (o >= 1) sarjat[o].SumClass = static_cast<std::int16_t>(summa_), sarjat[o].BestSeqFields_First = avain;
    return o;
  }
  int Tietue(int sarja, const char* nimi, std::int32_t tulos, int sija) {
    const int k = Lisaa_Kilpailija(sarja, 100 + Kilpailijoita_Varattu(), nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    kilpailijat[k]->Totaltime = tulos;
    kilpailijat[k]->Rank = static_cast<std::int16_t>(sija);
    return k;
  }
  std::string Kirjoita(std::size_t koko = 2048, const char* alku = "", int* pituus = nullptr) {
    // The X filling would show up in the result if the written text were not ended properly.
    std::string puskuri(koko, 'X');
    std::snprintf(puskuri.data(), koko, "%s", alku);
    // The writer adds to the text already in the buffer and returns the length of its addition, so
    // the start text is not counted in n.
    const int n = Kirjoita_Matkat_Xml(puskuri.data(), koko, urheilija_, summa_);
    if (pituus != nullptr) *pituus = n;
    return puskuri.c_str();
  }

  int summa_ = 0, urheilija_ = -1;
  char tarkkuus_ = 0;
};

// A status takes the place of the time, and place 0 becomes a dash. The times are in milliseconds:
// 3723400 is 1 h 2 min 3.4 s, written 1.02.03,4.
TEST_F(KierrostuloksetXml, DidNotStartInRoundTwoGivesItsStatusAndADash) {
  Summaus(SUMMAUS_TULOKSET);
  Tietue(Kierros("R1"), "Aho Antti", 65400, 2);
  const int dns = Tietue(Kierros("R2"), "Aho Antti", 0, 0);
  kilpailijat[dns]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNS;
  Tietue(Kierros("R3"), "Aho Antti", 3723400, 1);
  int n = 0;
  const std::string xml = Kirjoita(2048, "<x>", &n);
  EXPECT_EQ(xml,
            "<x><matkaaika1> 1.05,4</matkaaika1><matkasija1>2</matkasija1>\n"
            "<matkaaika2>DNS</matkaaika2><matkasija2> - </matkasija2>\n"
            "<matkaaika3> 1.02.03,4</matkaaika3><matkasija3>1</matkasija3>\n");
  EXPECT_EQ(n, static_cast<int>(xml.size()) - 3);
}

// Two settings decide the output. The round's first sort field chooses what stands in matkaaika,
// and the summing code chooses which points follow the place, right-aligned in eight characters.
// When the sort field already puts the points in matkaaika, the place stands alone.
TEST_F(KierrostuloksetXml, PlaceAndPointsBySummingCode) {
  const struct {
    int koodi;
    int avain;
    const char* odotettu;
  } tapaukset[] = {
      {SUMMAUS_TULOSPISTEET, JARJESTYSKENTTA_TULOS,
       "<matkaaika1> 1.05,4</matkaaika1><matkasija1>2 612.500</matkasija1>\n"
       "<matkaaika2> 1.06,4</matkaaika2><matkasija2>3 598.250</matkasija2>\n"},
      {SUMMAUS_PISTEET, JARJESTYSKENTTA_TULOS,
       "<matkaaika1> 1.05,4</matkaaika1><matkasija1>2  87.125</matkasija1>\n"
       "<matkaaika2> 1.06,4</matkaaika2><matkasija2>3  80.000</matkasija2>\n"},
      {SUMMAUS_PISTEET, JARJESTYSKENTTA_PISTEET,
       "<matkaaika1>87.125</matkaaika1><matkasija1>2</matkasija1>\n"
       "<matkaaika2>80.000</matkaaika2><matkasija2>3</matkasija2>\n"},
      {SUMMAUS_SIJAPISTEET, JARJESTYSKENTTA_TULOS,
       "<matkaaika1> 1.05,4</matkaaika1><matkasija1>2   3.500</matkasija1>\n"
       "<matkaaika2> 1.06,4</matkaaika2><matkasija2>3   2.000</matkasija2>\n"},
      {SUMMAUS_OSATULOKSET, JARJESTYSKENTTA_OSAKILPAILUT,
       "<matkaaika1>4</matkaaika1><matkasija1>2</matkasija1>\n"
       "<matkaaika2>4</matkaaika2><matkasija2>3</matkasija2>\n"},
      {SUMMAUS_TULOKSET, JARJESTYSKENTTA_KIERROKSET,
       "<matkaaika1>12</matkaaika1><matkasija1>2</matkasija1>\n"
       "<matkaaika2>12</matkaaika2><matkasija2>3</matkasija2>\n"},
      {6, JARJESTYSKENTTA_TULOS, ""},
  };
  const int r1 = Kierros("R1"), r2 = Kierros("R2");
  const int a = Tietue(r1, "Aho Antti", 65400, 2), b = Tietue(r2, "Aho Antti", 66400, 3);
  // These values are exact in binary, so three decimals print them without any rounding.
  kilpailijat[a]->Points = 87.125f, kilpailijat[a]->Rankpoints = 3.5f, kilpailijat[a]->Timepoints = 612.5f;
  kilpailijat[b]->Points = 80.0f, kilpailijat[b]->Rankpoints = 2.0f, kilpailijat[b]->Timepoints = 598.25f;
  for (const int k : {a, b}) kilpailijat[k]->Parts = 4, kilpailijat[k]->Rounds = 12;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.odotettu);
    Summaus(t.koodi);
    // Both rounds get the same sort field, since it is read from the round and not from the
    // summing class.
    sarjat[r1].BestSeqFields_First = sarjat[r2].BestSeqFields_First = static_cast<std::uint8_t>(t.avain);
    EXPECT_EQ(Kirjoita(), t.odotettu);
  }
  // Whole points when the summing class asks for whole numbers.
  Summaus(SUMMAUS_PISTEET);
  sarjat[summa_].LiputA |= SARJA_A_KOKONAISLUVUT;
  sarjat[r1].BestSeqFields_First = sarjat[r2].BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
  EXPECT_EQ(Kirjoita(),
            "<matkaaika1>87</matkaaika1><matkasija1>2</matkasija1>\n"
            "<matkaaika2>80</matkaaika2><matkasija2>3</matkasija2>\n");
}

// The element number follows the round and not the number of records found, so the athlete's
// single result is matkaaika2.
TEST_F(KierrostuloksetXml, RoundWithoutTheAthleteIsLeftOutAndOtherAthletesAreNotTaken) {
  Summaus(SUMMAUS_TULOKSET);
  const int r1 = Kierros("R1");
  Tietue(r1, "Oja Olli", 60000, 1);
  Tietue(Kierros("R2"), "Aho Antti", 66400, 3);
  EXPECT_EQ(Kirjoita(), "<matkaaika2> 1.06,4</matkaaika2><matkasija2>3</matkasija2>\n");
}

TEST_F(KierrostuloksetXml, ClassWithoutRoundsWritesNothing) {
  // Starting from -1 shows that the 0 comes from the call.
  int n = -1;
  EXPECT_EQ(Kirjoita(64, "<x>", &n), "<x>");
  EXPECT_EQ(n, 0);
}

TEST_F(KierrostuloksetXml, ThirtyRoundsStopBeforeTheCallersBufferEnds) {
  Summaus(SUMMAUS_TULOKSET);
  char koodi[8];
  for (int i = 1; i <= 30; ++i) {
    std::snprintf(koodi, sizeof koodi, "R%d", i);
    Tietue(Kierros(koodi), "Aho Antti", 65400, 2);
  }
  // This pair is 59 characters, so the buffer size below is 3 + 59 + 59 = 121. Two pairs would
  // need 122 with the terminating null, so the second is dropped whole and 59 is returned.
  const std::string pari1 = "<matkaaika1> 1.05,4</matkaaika1><matkasija1>2</matkasija1>\n";
  const std::string pari2 = "<matkaaika2> 1.05,4</matkaaika2><matkasija2>2</matkasija2>\n";
  // Room for the start and one pair and its end, not for the second pair.
  const std::size_t koko = 3 + pari1.size() + pari2.size();
  // Sixteen guard characters follow the size told to the writer, so an overrun changes them.
  std::string puskuri(koko + 16, '#');
  std::snprintf(puskuri.data(), koko, "%s", "<x>");
  const int n = Kirjoita_Matkat_Xml(puskuri.data(), koko, urheilija_, summa_);
  EXPECT_EQ(n, static_cast<int>(pari1.size()));
  EXPECT_EQ(std::string(puskuri.c_str()), "<x>" + pari1);
  // Nothing past the buffer was touched.
  EXPECT_EQ(puskuri.substr(koko), std::string(16, '#'));
  // With room enough, all thirty rounds.
  std::string kaikki = Kirjoita(4096);
  // A pair with a two-digit round number is 63 characters, four digits more than the 59 of a
  // one-digit pair.
  EXPECT_EQ(kaikki.substr(kaikki.size() - 63), "<matkaaika30> 1.05,4</matkaaika30><matkasija30>2</matkasija30>\n");
}

}  // namespace
