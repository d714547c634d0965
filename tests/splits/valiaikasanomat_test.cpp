// Split-time messages between timing PCs: the texts built for sending, and
// received texts parsed and applied to the race.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "frame/asetukset.h"
#include "network/sanomalajit.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "platform/testing.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "splits/aikatietueet.h"
#include "splits/aikatietueet_teksteina.h"
#include "splits/korkeushypyt.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/aikaikkunat.h"

namespace {

// The day's milliseconds add up as 10 h = 36000000, 15 min = 900000, 30 s = 30000 and 123 ms,
// which gives 36930123. The expected record texts below spell this number out, so the two must
// change together.
constexpr std::int32_t K10_15_30_123 = 36930123;
constexpr std::int32_t K10_20 = 37200000;

// The length is taken from the string and not from a NUL, so a text with NUL bytes inside is
// passed at its full size.
int Pura(const std::string& teksti) { return Pura_Valiaikasanoma(teksti.c_str(), static_cast<int>(teksti.size())); }

// The content must already be escaped where it needs to be, since it is joined between the tags as
// it is.
std::string Sanoma(const std::string& sisalto) { return "<intermediate>" + sisalto + "</intermediate>"; }

// The message of the issue: H21, bib 12, split at 2.5 km at 10:15:30.123.
const std::string VALIAIKA = Sanoma(
    "<class>H21</class><bib>12</bib><type>V</type><point>2.500 km</point><elapsed>10:15:30.123</elapsed>");

// Yritykset is addressed in bytes, so word i starts at byte 2 * i, and word 3 at byte 6. The copy
// avoids reading a 16-bit value through a pointer that may not be aligned for it. The caller keeps
// i below YRITYSSANOJA, as nothing is checked here.
std::uint16_t Sana(const Kilpailija& k, int i) {
  std::uint16_t sana = 0;
  std::memcpy(&sana, k.Yritykset + 2 * i, sizeof sana);
  return sana;
}

// Gives each test an empty send queue and a race with class H21 and bib 12, which the message
// texts below refer to by code and bib. The time separator, the precision and the lap window are
// globals, so they are saved before a test and put back after it.
class Valiaikasanomat : public Kisatesti {
 protected:
  void SetUp() override {
    // The base goes first, since the class and competitor are added to the race it sets up. The
    // globals are saved before the first assertion: TearDown runs even when an assertion here
    // fails, and it must then have the old values to restore.
    Kisatesti::SetUp();
    aikamerkki_ = aikamerkki;
    tarkkuus_ = Tarkkuus;
    kierrosikkuna_ = ratakierrosikkuna;
    // The expected texts hold times such as 10:15:30.123, so the separator is fixed here and does
    // not depend on what was set before.
    aikamerkki = '.';
    Tarkkuus = '?';
    Tyhjenna_Jonot();
    kirjatut_viestit.clear();
    sarja = Tee_Testisarja("H21");
    ASSERT_GE(sarja, 1);
    karsina = Lisaa_Kilpailija(sarja, 12, "Matti Meikäläinen", 0);
    ASSERT_GE(karsina, 0);
  }
  void TearDown() override {
    // A test may have put its own window into the global. It is destroyed before the old handle is
    // put back, because afterwards nothing would refer to it. IsWindow is false for a null handle,
    // so tests without a window pass by.
    if (IsWindow(ratakierrosikkuna)) DestroyWindow(ratakierrosikkuna);
    ratakierrosikkuna = kierrosikkuna_;
    aikamerkki = aikamerkki_;
    Tarkkuus = tarkkuus_;
    Tyhjenna_Jonot();
    // Cleared after the window is destroyed, so that messages recorded during the destruction do
    // not reach the next test either.
    kirjatut_viestit.clear();
    Kisatesti::TearDown();
  }
  // The queue is shared under verkkojonon_lukko, so it is touched here with the lock held. Tests
  // also call this midway to compare only what is sent afterwards.
  static void Tyhjenna_Jonot() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  // Returns a copy, which is made before the lock is released, so the caller can compare and loop
  // over it while the queue itself changes.
  static std::vector<std::string> Jonossa() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return verkkoon_jonotetut;
  }
  // Looks the competitor up by index at each call and returns the record itself, so a value read
  // after a message shows what the message changed.
  Kilpailija& K() const { return *kilpailijat[karsina]; }

  // A class of record type 2 with shooting places (metres, penalty seconds).
  static int Ampumasarja(const char* koodi) {
    // A failed creation comes back as a value below 1, and the table is then not touched. No
    // shooting place is added here: the tests add them directly or by a message.
    const int s = Tee_Testisarja(koodi);
    if (s >= 1) sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    return s;
  }
  // A long-jump class of six attempts.
  static int Pituussarja(const char* koodi) {
    // The high jump and pole vault tests start from this class too and then overwrite the
    // discipline. The six rounds matter to the long jump, where attempt 6 fills the series.
    const int s = Tee_Testisarja(koodi);
    if (s < 1) return s;
    sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
    sarjat[s].Sporttype_Family = LAJI_YLEISURHEILU;
    sarjat[s].Sporttype_Discipline = ALALAJI_PITUUSHYPPY;
    sarjat[s].Kierroksia = 6;
    return s;
  }

  // Both stay at -1 until SetUp has created them, and -1 is not a valid index to either table.
  int sarja = -1;
  int karsina = -1;

 private:
  char aikamerkki_ = '.';
  char tarkkuus_ = '?';
  HWND kierrosikkuna_ = nullptr;
};

// ---- Building --------------------------------------------------------------------------

TEST_F(Valiaikasanomat, AikatietueidenSanomat) {
  // The competitor has three misses in all, yet the short message for misses must carry just the 2
  // given as its value. A sum leaking into this form would show as a total.
  K().Penalties_got = 3;
  struct Tapaus {
    const char* nimi;
    char tyyppi;
    std::int32_t avain;
    std::int32_t arvo;
    const char* odotettu;
  };
  // The type decides how key and value are written. For V and B the key is metres, so 12050
  // becomes 12.050 km, while for C and R it is a plain number. The value is a time except for B,
  // where it is a count. A time under an hour has no hour part: 600000 ms is 10:00.000.
  const Tapaus tapaukset[] = {
      {"väliaika", 'V', 2500, K10_15_30_123,
       "<intermediate><class>H21</class><bib>12</bib><type>V</type><point>2.500 km</point>"
       "<elapsed>10:15:30.123</elapsed></intermediate>"},
      {"kierros", 'C', 5, K10_20,
       "<intermediate><class>H21</class><bib>12</bib><type>C</type><point>5</point>"
       "<elapsed>10:20:00.000</elapsed></intermediate>"},
      {"ohilaukaukset", 'B', 12050, 2,
       "<intermediate><class>H21</class><bib>12</bib><type>B</type><point>12.050 km</point>"
       "<value>2</value></intermediate>"},
      {"rasti", 'R', 31, 600000,
       "<intermediate><class>H21</class><bib>12</bib><type>R</type><point>31</point>"
       "<elapsed>10:00.000</elapsed></intermediate>"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    char sanoma[VALIAIKASANOMAN_KOKO];
    const int pituus = Rakenna_Aikasanoma(sanoma, karsina, t.tyyppi, t.avain, t.arvo);
    EXPECT_EQ(std::string(sanoma), t.odotettu);
    // The returned length leaves out the closing NUL, so it can be given as such to the parser or
    // the sender.
    EXPECT_EQ(pituus, static_cast<int>(std::strlen(t.odotettu)));
  }
}

TEST_F(Valiaikasanomat, LaajaSanomaSijallaJaYhteensa) {
  // This sum becomes the total in the message for misses below.
  K().Penalties_got = 3;
  struct Tapaus {
    const char* nimi;
    char tyyppi;
    std::int32_t avain;
    int sija;
    std::int32_t yhteensa;
    int maara;
    const char* odotettu;
  };
  // The lap's 1200456 ms is 20 min 0.456 s and is written 20:00.45, so the last digit is cut and
  // not rounded. A rank or total of 0 leaves its tag out. For misses the value is the count
  // argument 2 and the total is Penalties_got, 3: the given time, rank 2 and total 99 must not
  // appear.
  const Tapaus tapaukset[] = {
      // A split's total at thousandths, a lap's at the result precision.
      {"väliaika", 'V', 2500, 3, 630123, 0,
       "<intermediate><class>H21</class><bib>12</bib><type>V</type><point>2.500 km</point>"
       "<elapsed>10:15:30.123</elapsed><rank>3</rank><total>10:30.123</total></intermediate>"},
      {"kierros", 'C', 5, 1, 1200456, 0,
       "<intermediate><class>H21</class><bib>12</bib><type>C</type><point>5</point>"
       "<elapsed>10:15:30.123</elapsed><rank>1</rank><total>20:00.45</total></intermediate>"},
      {"ilman sijaa ja summaa", 'V', 2500, 0, 0, 0,
       "<intermediate><class>H21</class><bib>12</bib><type>V</type><point>2.500 km</point>"
       "<elapsed>10:15:30.123</elapsed></intermediate>"},
      {"ohilaukaukset", 'B', 5000, 2, 99, 2,
       "<intermediate><class>H21</class><bib>12</bib><type>B</type><point>5.000 km</point>"
       "<value>2</value><total>3</total></intermediate>"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    char sanoma[VALIAIKASANOMAN_KOKO];
    Rakenna_Aikasanoma_Laaja(sanoma, karsina, t.tyyppi, t.avain, K10_15_30_123, t.sija, t.yhteensa, t.maara);
    EXPECT_EQ(std::string(sanoma), t.odotettu);
  }
}

TEST_F(Valiaikasanomat, YrityksenSanomaTuulineen) {
  char sanoma[VALIAIKASANOMAN_KOKO];
  // After the type come result 712, mark 3, wind -3, rank 2 and attempt 4. The wind is in tenths,
  // so -3 is written as -0.3 ms, and the attempt number goes into the point tag.
  Muotoile_Kilpailijan_Valiaikasanoma(sanoma, karsina, 'P', 712, 3, -3, 2, 4);
  EXPECT_EQ(std::string(sanoma),
            "<intermediate><class>H21</class><bib>12</bib><type>P</type><point>4</point><elapsed>712</elapsed>"
            "<rank>2</rank><value>-0.3 ms</value><stat>3</stat></intermediate>");
  // A throw has no wind, a competitor without a place no rank.
  Muotoile_Kilpailijan_Valiaikasanoma(sanoma, karsina, 'H', 6120, 3, 15, 0, 1);
  EXPECT_EQ(std::string(sanoma),
            "<intermediate><class>H21</class><bib>12</bib><type>H</type><point>1</point><elapsed>6120</elapsed>"
            "<stat>3</stat></intermediate>");
}

TEST_F(Valiaikasanomat, PoistotJonoon) {
  // The distance is turned into kilometres for a split, while a lap keeps its number, as in the
  // messages that set them.
  EXPECT_GT(Laheta_Ajan_Poisto(karsina, 2500, 'V'), 0);
  EXPECT_GT(Laheta_Ajan_Poisto(karsina, 3, 'C'), 0);
  // Type 0 is written as the digit 0, not as a NUL byte that would end the text early, and key 0
  // then leaves the point tag out.
  EXPECT_GT(Laheta_Ajan_Poisto(karsina, 0, 0), 0);
  EXPECT_EQ(Jonossa(), (std::vector<std::string>{
                           "<intermediate><class>H21</class><action>Delete</action><type>V</type>"
                           "<point>2.500 km</point><bib>12</bib></intermediate>",
                           "<intermediate><class>H21</class><action>Delete</action><type>C</type>"
                           "<point>3</point><bib>12</bib></intermediate>",
                           "<intermediate><class>H21</class><action>Delete</action><type>0</type>"
                           "<bib>12</bib></intermediate>",
                       }));
}

TEST_F(Valiaikasanomat, SarjanPisteet) {
  // The return value is the row the point landed in. The rows are in order of distance, so 2500
  // gets row 0 and 10550 row 1.
  ASSERT_EQ(Lisaa_Valiaikapiste(sarja, 2500, 1), 0);
  ASSERT_EQ(Lisaa_Valiaikapiste(sarja, 10550, 1), 1);
  // The count is kept apart from the rows and decides which of them are points: with 2 here, row 2
  // is refused below.
  sarjat[sarja].Intermedpoints = 2;
  Valiaikapiste& p = sarjat[sarja].IntermedTable[1];
  // As times these are 30:00.000 and 1:00:00.500, the fast and slow bounds in the message.
  p.Nopein = 1800000;
  p.Hitain = 3600500;
  p.Sektori = 'K';
  // The sector text has three places: the sector letter, then - or +, then * or a blank. With both
  // flags set it becomes K-*, and with neither it would end in + and a blank.
  p.Liput = VALIAIKAPISTE_PIILOSSA | VALIAIKAPISTE_VAIHTO;
  // Unused channels are NUL bytes and are left out, so the channels and the number 3 are sent as
  // V1:3.
  std::memcpy(p.Kanavat, "V1\0\0", 4);
  p.Numero = 3;
  const int ampuma = Ampumasarja("S1");
  ASSERT_GE(ampuma, 1);
  ASSERT_EQ(Lisaa_Ammuntapaikka(ampuma, 2500, 1), 0);
  sarjat[ampuma].Ammuntapaikat[0].Sakko = 60;
  sarjat[ampuma].Ammuntapaikat[0].Koodi = 'M';
  const int hyppy = Pituussarja("KORK");
  ASSERT_GE(hyppy, 1);
  // A plan word holds the height in its low ten bits and the step above them: 150 | 5 << 10 is
  // 5270, sent as point 150 and value 5.
  sarjat[hyppy].Nostosuunnitelma[0] = static_cast<std::uint16_t>(150 | 5 << 10);

  EXPECT_GT(Laheta_Sarjan_Piste(sarja, 1, 'V'), 0);
  EXPECT_GT(Laheta_Sarjan_Piste(ampuma, 0, 'B'), 0);
  EXPECT_GT(Laheta_Sarjan_Piste(hyppy, 0, 'K'), 0);
  // Rows that are not points send nothing.
  EXPECT_EQ(Laheta_Sarjan_Piste(sarja, 2, 'V'), 0);
  // A row index below zero must be refused before it reaches the table. The refusals return 0 and
  // leave no text in the queue, as the full comparison below shows.
  EXPECT_EQ(Laheta_Sarjan_Piste(sarja, -1, 'V'), 0);
  EXPECT_EQ(Laheta_Sarjan_Piste(hyppy, 1, 'K'), 0);
  // Row 8 of the plan is refused in the same way as the empty row 1.
  EXPECT_EQ(Laheta_Sarjan_Piste(hyppy, 8, 'K'), 0);
  EXPECT_EQ(Laheta_Sarjan_Piste(sarja, 0, 'X'), 0);
  EXPECT_GT(Laheta_Sarjan_Pisteen_Poisto(sarja, 0, 'V'), 0);
  // For a bar plan the argument is the height itself, while for a split it is the row, here 0 for
  // 2.5 km. The deletion is sent although the plan holds just 150, so sending does not depend on
  // the height still being there.
  EXPECT_GT(Laheta_Sarjan_Pisteen_Poisto(hyppy, 160, 'K'), 0);
  // Class points drop trailing zeros from the distance, 10.55 km and 2.5 km, where competitors'
  // messages write three decimals.
  EXPECT_EQ(Jonossa(),
            (std::vector<std::string>{
                "<intermediate><class>H21</class><type>V</type><point>10.55 km</point><fast>30:00.000</fast>"
                "<slow>1:00:00.500</slow><sector>K-*</sector><postcode>V1:3</postcode></intermediate>",
                "<intermediate><class>S1</class><type>B</type><point>2.5 km</point><value>60</value>"
                "<postcode>M</postcode></intermediate>",
                "<intermediate><class>KORK</class><type>K</type><point>150</point><value>5</value></intermediate>",
                "<intermediate><class>H21</class><type>V</type><point>2.5 km</point><action>Delete</action>"
                "</intermediate>",
                "<intermediate><class>KORK</class><type>K</type><point>160</point><action>Delete</action>"
                "</intermediate>",
            }));
  // Without the check of split times the bounds are not sent.
  Tyhjenna_Jonot();
  sarjat[sarja].LiputA |= SARJA_A_VALIAJAT_TARKASTAMATTA;
  // Row 0 has been given no sector, flags or channels of its own, and it is written as * with +
  // and a blank, and as an empty channel list with number 0.
  Laheta_Sarjan_Piste(sarja, 0, 'V');
  EXPECT_EQ(Jonossa(), std::vector<std::string>{"<intermediate><class>H21</class><type>V</type><point>2.5 km</point>"
                                                "<sector>*+ </sector><postcode>:0</postcode></intermediate>"});
}

TEST_F(Valiaikasanomat, KilpailutietoSuojattuna) {
  // The class code is a fixed field filled up with blanks, so all eight bytes are copied without a
  // NUL. The blanks at its end do not go into the message.
  std::memcpy(sarjat[sarja].Class, "A&<B>   ", 8);
  char sanoma[VALIAIKASANOMAN_KOKO];
  Rakenna_Aikasanoma(sanoma, karsina, 'V', 2500, K10_15_30_123);
  // The signs that would read as markup are escaped, so < and > inside the code cannot end a tag
  // early on the receiving side.
  EXPECT_EQ(std::string(sanoma),
            "<intermediate><class>A&amp;&lt;B&gt;</class><bib>12</bib><type>V</type><point>2.500 km</point>"
            "<elapsed>10:15:30.123</elapsed></intermediate>");
  // The receiving PC finds the class by the code as it was.
  Poista_Aikatietueet(karsina, 0, 0);
  // The parser must turn the escapes back before it looks for the class: compared as sent,
  // A&amp;amp;&amp;lt;B&amp;gt; would match no code and the result would be -1.
  EXPECT_EQ(Pura(sanoma), 0);
  EXPECT_EQ(Tietueet(karsina), std::vector<std::string>{"V 2500 36930123"});
}

// ---- Receiving -------------------------------------------------------------------------

TEST_F(Valiaikasanomat, ValiaikaAsetetaanJaPoistetaan) {
  ASSERT_EQ(Pura(VALIAIKA), 0);
  EXPECT_EQ(Tietueet(karsina), std::vector<std::string>{"V 2500 36930123"});
  // The second record keeps the deletion honest: if it ignored the distance, this one would go as
  // well.
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5000, 37000000, 'V'), 1);
  ASSERT_EQ(Pura(Sanoma("<class>H21</class><action>Delete</action><type>V</type><point>2.500 km</point>"
                        "<bib>12</bib>")),
            0);
  EXPECT_EQ(Tietueet(karsina), std::vector<std::string>{"V 5000 37000000"});
}

TEST_F(Valiaikasanomat, LahetettyPoistoPoistaaToisessaKoneessa) {
  // One race plays both PCs here: the records are set in it, the deletions are queued, and the
  // queued texts are then parsed back into the same race.
  ASSERT_EQ(Aseta_Aikatietue(karsina, 2500, K10_15_30_123, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 4, K10_20, 'C'), 0 + 1);
  // Set by hand to the number of the lap to be deleted, so that the change to 3 below can be seen.
  K().Rounds = 4;
  Laheta_Ajan_Poisto(karsina, 2500, 'V');
  Laheta_Ajan_Poisto(karsina, 4, 'C');
  const std::vector<std::string> jonossa = Jonossa();
  ASSERT_EQ(jonossa.size(), 2u);
  for (const std::string& s : jonossa) EXPECT_EQ(Pura(s), 0);
  EXPECT_TRUE(Tietueet(karsina).empty());
  // The count falls to the lap before the deleted one. It is not a count of lap records, as none
  // are left at this point.
  EXPECT_EQ(K().Rounds, 3);
}

// A stage's or control's deletion names its number: without it the other PC
// deletes nothing, and a yard removed here would stay there.
TEST_F(Valiaikasanomat, NumerollaAvattuPoistoPoistaaToisessaKoneessaVainSen) {
  for (const char tyyppi : {'L', 'M', 'R'}) {
    SCOPED_TRACE(tyyppi);
    // Empties the competitor's records. Otherwise record 2 of the previous type would still be in
    // the list compared at the end of the round.
    Poista_Aikatietueet(karsina, 0, 0);
    Tyhjenna_Jonot();
    ASSERT_EQ(Aseta_Aikatietue(karsina, 3, K10_20, tyyppi), 1);
    // The second record has the same type and another number, so it shows whether the deletion
    // takes just the number it names.
    ASSERT_EQ(Aseta_Aikatietue(karsina, 2, K10_15_30_123, tyyppi), 1);
    Laheta_Ajan_Poisto(karsina, 3, tyyppi);
    const std::vector<std::string> jonossa = Jonossa();
    ASSERT_EQ(jonossa.size(), 1u);
    EXPECT_EQ(jonossa[0], std::string("<intermediate><class>H21</class><action>Delete</action><type>") + tyyppi +
                              "</type><point>3</point><bib>12</bib></intermediate>");
    EXPECT_EQ(Pura(jonossa[0]), 0);
    EXPECT_EQ(Tietueet(karsina), std::vector<std::string>{std::string(1, tyyppi) + " 2 36930123"});
  }
}

TEST_F(Valiaikasanomat, MatkanLukutavat) {
  struct Tapaus {
    const char* piste;
    std::int32_t metrit;
  };
  // Comma and point both work as the decimal mark, and a bare 7 is read as kilometres. Metres are
  // rounded to the nearest: 0.0004 km is 0.4 m and gives 0, while 0.0015 km is 1.5 m and gives 2.
  const Tapaus tapaukset[] = {{"2,5 km", 2500}, {"2.500 km", 2500}, {"10.55 km", 10550}, {"0.0004 km", 0},
                              {"0.0015 km", 2}, {"7", 7000}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.piste);
    // Each reading starts without records, so the list holds just the distance under test.
    Poista_Aikatietueet(karsina, 0, 0);
    ASSERT_EQ(Pura(Sanoma(std::string("<class>H21</class><bib>12</bib><type>V</type><point>") + t.piste +
                          "</point><elapsed>10:15:30.123</elapsed>")),
              0);
    EXPECT_EQ(Tietueet(karsina), std::vector<std::string>{"V " + std::to_string(t.metrit) + " 36930123"});
  }
}

TEST_F(Valiaikasanomat, KaksiSanomaaSamassaTekstissa) {
  const int toinen = Lisaa_Kilpailija(sarja, 13, "Toinen", 0);
  ASSERT_GE(toinen, 0);
  // The parser must go on after the first end tag and start the second message afresh, so that its
  // bib, type and point do not mix with those of the first.
  const std::string teksti =
      VALIAIKA + Sanoma("<class>H21</class><bib>13</bib><type>C</type><point>2</point><elapsed>10:20:00.000</elapsed>");
  ASSERT_EQ(Pura(teksti), 0);
  EXPECT_EQ(Tietueet(karsina), std::vector<std::string>{"V 2500 36930123"});
  EXPECT_EQ(Tietueet(toinen), std::vector<std::string>{"C 2 37200000"});
  // The lap number itself becomes the count of rounds: lap 2 gives 2 although lap 1 has no record.
  EXPECT_EQ(kilpailijat[toinen]->Rounds, 2);
}

TEST_F(Valiaikasanomat, PoistonJalkeenLuetaanLoputkin) {
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5000, 37000000, 'V'), 1);
  // The deletion comes first in the text, so returning right after it would leave the split that
  // follows unset.
  const std::string teksti =
      Sanoma("<class>H21</class><action>Delete</action><type>V</type><point>5.000 km</point><bib>12</bib>") + VALIAIKA;
  ASSERT_EQ(Pura(teksti), 0);
  EXPECT_EQ(Tietueet(karsina), std::vector<std::string>{"V 2500 36930123"});
}

TEST_F(Valiaikasanomat, IlmanTyyppiaValiaikaJaIsotLopputagit) {
  // Three leniencies at once: a missing type means a split, end tags match whatever their case,
  // and line breaks between and after the tags are skipped.
  ASSERT_EQ(Pura("<intermediate>\r\n<class>H21</CLASS><bib>12</Bib><point>2.500 km</point>"
                 "<elapsed>10:15:30.123</elapsed>\r\n</INTERMEDIATE>\r\n"),
            0);
  EXPECT_EQ(Tietueet(karsina), std::vector<std::string>{"V 2500 36930123"});
}

TEST_F(Valiaikasanomat, TuntematonTagiKirjataanJaLoppuSovelletaan) {
  // The unknown tag stands in the middle, so the bib, point and time after it are applied only if
  // the parser steps over it and its value.
  ASSERT_EQ(Pura(Sanoma("<class>H21</class><kommentti>hei</kommentti><bib>12</bib><point>2.500 km</point>"
                        "<elapsed>10:15:30.123</elapsed>")),
            0);
  EXPECT_EQ(Tietueet(karsina), std::vector<std::string>{"V 2500 36930123"});
  const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
  EXPECT_NE(loki.find("Tuntematon tägi kommentti"), std::string::npos) << loki;
  EXPECT_NE(loki.find("Tiedon arvona hei"), std::string::npos) << loki;
  // Written last, it still lets the message end and be applied.
  Poista_Aikatietueet(karsina, 0, 0);
  ASSERT_EQ(Pura(Sanoma("<class>H21</class><bib>12</bib><point>2.500 km</point><elapsed>10:15:30.123</elapsed>"
                        "<kommentti>hei</kommentti>")),
            0);
  EXPECT_EQ(Tietueet(karsina), std::vector<std::string>{"V 2500 36930123"});
}

TEST_F(Valiaikasanomat, RikkinaisetTekstit) {
  struct Tapaus {
    const char* teksti;
    int tulos;
    const char* lokiin;
  };
  // The code tells how far the parser came. A tag without > and an unknown class give -1, a value
  // without a following tag -2, a tag that is no end tag -3, a wrong end tag -4, nothing after a
  // closed tag -5, and a broken end of the message -6. Text that does not begin with a tag is no
  // message and gives 0.
  const Tapaus tapaukset[] = {
      {"", 0, nullptr},
      {"\x01<intermediate><class>H21</class></intermediate>", 0, nullptr},
      {"ei tageja", 0, nullptr},
      {"<intermediate", -1, "Loppukulma > puuttuu <intermediate"},
      {"<intermediate><class>EI</class></intermediate>", -1, nullptr},
      {"<intermediate><class>H21", -2, "alkumerkki < puuttuu H21"},
      {"<intermediate><class>H21<bib>12</bib>", -3, "Lopputagin / puuttuu <bib>12</bib>"},
      {"<intermediate><class>H21</bib>", -4, "Lopputagi erilainen </bib>"},
      {"<intermediate><class>H21</class>", -5, "Uuden tagin alkumerkki < puuttuu"},
      {"<intermediate><class>H21</class></intermediate", -6, "Tagin loppu loppumerkki > puuttuu"},
      {"<intermediate><class>H21</class></muu>", -6, "Eroaa muu"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    EXPECT_EQ(Pura(t.teksti), t.tulos);
    // A null here means that the log is not looked at for this case, not that nothing was written.
    if (t.lokiin == nullptr) continue;
    const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
    std::string odotettu = t.lokiin;
    // The log is read whole, with the lines of earlier cases in it, so each expected text is
    // distinct enough to belong to its own case.
    EXPECT_NE(loki.find(odotettu), std::string::npos) << loki;
  }
  // None of the cases above may have left a record behind.
  EXPECT_TRUE(Tietueet(karsina).empty());
}

TEST_F(Valiaikasanomat, ValiaikapisteSektorillaJaKanavilla) {
  ASSERT_EQ(Lisaa_Valiaikapiste(sarja, 5000, 1), 0);
  sarjat[sarja].Intermedpoints = 1;
  // All four channels are filled beforehand to show which of them the message replaces.
  std::memcpy(sarjat[sarja].IntermedTable[0].Kanavat, "WXYZ", 4);
  ASSERT_EQ(Pura(Sanoma("<class>H21</class><type>V</type><point>5.0 km</point><sector>K-*</sector>"
                        "<postcode>ab:3</postcode><fast>10:00.000</fast><slow>20:00.500</slow>")),
            0);
  const Valiaikapiste& p = sarjat[sarja].IntermedTable[0];
  EXPECT_EQ(p.Matka, 5000);
  EXPECT_EQ(p.Sektori, 'K');
  EXPECT_EQ(p.Liput, VALIAIKAPISTE_PIILOSSA | VALIAIKAPISTE_VAIHTO);
  // The message names two channels, a and b, so the first two are replaced and Y and Z stay. The
  // length 4 is given because the field has no closing NUL.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.Kanavat), 4), "abYZ");
  EXPECT_EQ(p.Numero, 3);
  // 10 min is 600000 ms, and 20 min 0.5 s is 1200500 ms.
  EXPECT_EQ(p.Nopein, 600000u);
  EXPECT_EQ(p.Hitain, 1200500u);
  // The distance matched a point the class already had, so that point was updated and the count
  // stays at 1.
  EXPECT_EQ(sarjat[sarja].Intermedpoints, 1);

  // A new point before it is counted; "+" and a blank clear the flags.
  ASSERT_EQ(Pura(Sanoma("<class>H21</class><type>V</type><point>2.5 km</point><sector>P+ </sector>")), 0);
  EXPECT_EQ(sarjat[sarja].Intermedpoints, 2);
  // The new point takes row 0 by its distance and moves the 5000 m point to row 1. Its deletion
  // below moves that point back.
  EXPECT_EQ(sarjat[sarja].IntermedTable[0].Matka, 2500);
  EXPECT_EQ(sarjat[sarja].IntermedTable[0].Sektori, 'P');
  EXPECT_EQ(sarjat[sarja].IntermedTable[0].Liput, 0);
  ASSERT_EQ(Pura(Sanoma("<class>H21</class><type>V</type><point>2.5 km</point><action>Delete</action>")), 0);
  EXPECT_EQ(sarjat[sarja].Intermedpoints, 1);
  EXPECT_EQ(sarjat[sarja].IntermedTable[0].Matka, 5000);
}

// A point at the finish or beyond, or before the start, is no split point:
// the class keeps its points and the log tells what was refused.
TEST_F(Valiaikasanomat, ValiaikapisteMaalissaTaiYliKirjataan) {
  ASSERT_EQ(Lisaa_Valiaikapiste(sarja, 5000, 1), 0);
  sarjat[sarja].Intermedpoints = 1;
  // The three distances stand for the finish, beyond it and before the start. The message as a
  // whole still returns 0, so a refused point does not look like a broken text.
  for (const char* matka : {"999.999 km", "1000 km", "-0.5 km"}) {
    SCOPED_TRACE(matka);
    ASSERT_EQ(Pura(Sanoma(std::string("<class>H21</class><type>V</type><point>") + matka +
                          "</point><fast>10:00.000</fast>")),
              0);
    const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
    // The byte E4 is the letter ä in the log's single-byte text. The distance is logged as it was
    // received, and the line end right after it shows that nothing was added.
    EXPECT_NE(loki.find(std::string("V\xE4liaikapiste: matka ei kelpaa, piste ohitettu: H21 ") + matka + "\r\n"),
              std::string::npos)
        << loki;
  }
  EXPECT_EQ(sarjat[sarja].Intermedpoints, 1);
  EXPECT_EQ(sarjat[sarja].IntermedTable[0].Matka, 5000);
  EXPECT_EQ(sarjat[sarja].IntermedTable[0].Nopein, 0u);
  // The row after the last counted point holds the finish distance. A refused point that matched
  // this row would have written its fast bound here, so the bound is checked as well.
  EXPECT_EQ(sarjat[sarja].IntermedTable[1].Matka, MAALIMATKA);
  EXPECT_EQ(sarjat[sarja].IntermedTable[1].Nopein, 0u);
}

TEST_F(Valiaikasanomat, AmmuntapaikkaJaOhilaukaukset) {
  const int ampuma = Ampumasarja("S1");
  ASSERT_GE(ampuma, 1);
  const int ampuja = Lisaa_Kilpailija(ampuma, 7, "Ampuja", 0);
  ASSERT_GE(ampuja, 0);
  // Without a bib the message describes the place itself: its value is the penalty and its
  // postcode the code. With a bib, as further down, the value is a number of misses.
  ASSERT_EQ(Pura(Sanoma("<class>S1</class><type>B</type><point>2,5 km</point><value>60</value>"
                        "<postcode>M</postcode>")),
            0);
  // The table is reached through a pointer that the lines below follow, so the test must stop here
  // if the message made no table.
  ASSERT_NE(sarjat[ampuma].Ammuntapaikat, nullptr);
  EXPECT_EQ(sarjat[ampuma].Ammuntapaikat[0].Matka, 2500);
  EXPECT_EQ(sarjat[ampuma].Ammuntapaikat[0].Sakko, 60);
  EXPECT_EQ(sarjat[ampuma].Ammuntapaikat[0].Koodi, 'M');
  EXPECT_EQ(sarjat[ampuma].PenaltyBaseValue, 60);
  EXPECT_EQ(sarjat[ampuma].ClassPenaltyPoints, 1);

  // Misses at a new place: the place is added; "1+" adds to the count.
  const std::string ohi = "<class>S1</class><bib>7</bib><type>B</type><point>5.000 km</point>";
  ASSERT_EQ(Pura(Sanoma(ohi + "<value>2</value>")), 0);
  ASSERT_EQ(Pura(Sanoma(ohi + "<value>1+</value>")), 0);
  ASSERT_EQ(Pura(Sanoma("<class>S1</class><bib>7</bib><type>B</type><point>2.500 km</point><value>3</value>")), 0);
  // At 5000 m the 2 misses are set and 1+ adds one, giving 3. At 2500 m the 3 are set directly,
  // and the sum below becomes 6.
  EXPECT_EQ(Tietueet(ampuja), (std::vector<std::string>{"B 5000 3", "B 2500 3"}));
  EXPECT_EQ(kilpailijat[ampuja]->Penalties_got, 6);
  // The place at 5000 m was added by the first message for it and not again by the second.
  EXPECT_EQ(sarjat[ampuma].ClassPenaltyPoints, 2);
  // Misses at a place between the two: every place stays counted.
  ASSERT_EQ(Pura(Sanoma("<class>S1</class><bib>7</bib><type>B</type><point>3.000 km</point><value>0</value>")), 0);
  // Even a count of 0 adds its place. It goes between the two by distance, so the 5000 m place
  // moves to row 2.
  EXPECT_EQ(sarjat[ampuma].ClassPenaltyPoints, 3);
  EXPECT_EQ(sarjat[ampuma].Ammuntapaikat[1].Matka, 3000);
  EXPECT_EQ(sarjat[ampuma].Ammuntapaikat[2].Matka, 5000);
  // A deleted record leaves the sum of those left.
  ASSERT_EQ(Pura(Sanoma("<class>S1</class><action>Delete</action><type>B</type><point>5.000 km</point>"
                        "<bib>7</bib>")),
            0);
  // The sum is 3 from 2500 m and 0 from 3000 m, after the 3 misses of 5000 m have gone.
  EXPECT_EQ(kilpailijat[ampuja]->Penalties_got, 3);
}

// Misses, loops and attempts are kept in the record's tail, which other
// classes use for other fields: there the record alone is stored.
TEST_F(Valiaikasanomat, HannanKentatVainOmanLajinSarjassa) {
  // A known pattern fills the tail, so a write to any byte of it shows up in the loop at the end
  // unless it happens to write the same value.
  std::memset(K().Lajiosa, 0x5A, sizeof K().Lajiosa);
  ASSERT_EQ(Pura(Sanoma("<class>H21</class><bib>12</bib><type>B</type><point>2.500 km</point><value>2</value>")), 0);
  ASSERT_EQ(Pura(Sanoma("<class>H21</class><bib>12</bib><type>G</type><point>2.500 km</point>"
                        "<elapsed>10:20:00.000</elapsed>")),
            0);
  ASSERT_EQ(Pura(Sanoma("<class>H21</class><bib>12</bib><type>P</type><point>1</point><elapsed>645</elapsed>"
                        "<stat>3</stat>")),
            0);
  ASSERT_EQ(Pura(Sanoma("<class>H21</class><bib>12</bib><type>K</type><point>1</point><elapsed>150</elapsed>"
                        "<stat>3</stat>")),
            0);
  // Misses and a loop time leave their records. The two attempts leave none, as attempts are kept
  // in the tail alone.
  EXPECT_EQ(Tietueet(karsina), (std::vector<std::string>{"B 2500 2", "G 2500 37200000"}));
  for (std::size_t i = 0; i < sizeof K().Lajiosa; ++i) EXPECT_EQ(K().Lajiosa[i], 0x5A) << i;
}

TEST_F(Valiaikasanomat, YritysPaikalleen) {
  const int hyppy = Pituussarja("PITUUS");
  ASSERT_GE(hyppy, 1);
  const int hyppaaja = Lisaa_Kilpailija(hyppy, 21, "Hyppääjä", 0);
  ASSERT_GE(hyppaaja, 0);
  // Attempt n uses two words from 2 * (n - 1): the result, then the wind in tenths times four plus
  // the mark. The marks take the low two bits, where 3 is a valid attempt and 2 a foul.
  const std::string alku = "<class>PITUUS</class><bib>21</bib><type>P</type>";
  ASSERT_EQ(Pura(Sanoma(alku + "<point>1</point><elapsed>645</elapsed><value>-0.3 ms</value><stat>3</stat>")), 0);
  ASSERT_EQ(Pura(Sanoma(alku + "<point>2</point><elapsed>0</elapsed><stat>2</stat>")), 0);
  ASSERT_EQ(Pura(Sanoma(alku + "<point>6</point><elapsed>702</elapsed><value>1,5 ms</value><stat>3</stat>")), 0);
  const Kilpailija& k = *kilpailijat[hyppaaja];
  EXPECT_EQ(Sana(k, 0), 645);
  // Wind -0.3 with mark 3 gives -3 * 4 + 3 = -9, kept in the unsigned word as 65527.
  EXPECT_EQ(Sana(k, 1), static_cast<std::uint16_t>(-3 * 4 + 3));
  EXPECT_EQ(Sana(k, 2), 0);
  EXPECT_EQ(Sana(k, 3), 2);
  // Attempt 6 starts at word 2 * 5 = 10. Wind 1,5 is read as 15 tenths, so the next word is 15 * 4
  // + 3 = 63.
  EXPECT_EQ(Sana(k, 10), 702);
  EXPECT_EQ(Sana(k, 11), 15 * 4 + 3);
  // The result is the best attempt, 702 over 645. The rounds below come from the highest attempt
  // number, 6, though just three attempts were sent.
  EXPECT_EQ(k.Totaltime, 702);
  EXPECT_EQ(k.Rounds, 6);
  // The sixth of six attempts fills the series.
  EXPECT_NE(k.Flags & TILA_YRITYKSET_TAYNNA, 0u);
}

TEST_F(Valiaikasanomat, KorkeushypynYritykset) {
  const int korkeus = Pituussarja("KORK");
  ASSERT_GE(korkeus, 1);
  sarjat[korkeus].Sporttype_Discipline = ALALAJI_KORKEUSHYPPY;
  const int hyppaaja = Lisaa_Kilpailija(korkeus, 31, "Rimanylittäjä", 0);
  ASSERT_GE(hyppaaja, 0);
  const std::string alku = "<class>KORK</class><bib>31</bib><type>K</type>";
  ASSERT_EQ(Pura(Sanoma(alku + "<point>1</point><elapsed>150</elapsed><stat>2</stat>")), 0);
  ASSERT_EQ(Pura(Sanoma(alku + "<point>2</point><elapsed>150</elapsed><stat>3</stat>")), 0);
  const Kilpailija& k = *kilpailijat[hyppaaja];
  // In bar events one word holds a height in its low ten bits and three marks of two bits at bits
  // 10, 12 and 14. A foul and then a clearance at 150 give 150 | 2048 | 12288 = 14486.
  EXPECT_EQ(Sana(k, 0), 150 | 2 << 10 | 3 << 12);
  EXPECT_EQ(k.Totaltime, 150);
  // A new height becomes the newest word.
  ASSERT_EQ(Pura(Sanoma(alku + "<point>1</point><elapsed>155</elapsed><stat>3</stat>")), 0);
  EXPECT_EQ(Sana(k, 0), 155 | 3 << 10);
  EXPECT_EQ(Sana(k, 1), 150 | 2 << 10 | 3 << 12);
  EXPECT_EQ(k.Totaltime, 155);
  // A fourth attempt at a height has no place in the word.
  ASSERT_EQ(Pura(Sanoma(alku + "<point>4</point><elapsed>160</elapsed><stat>3</stat>")), 0);
  // Ten bits of height and three marks fill the sixteen bits. Attempt 4 is therefore dropped
  // whole, without even making a word for 160.
  EXPECT_EQ(Sana(k, 0), 155 | 3 << 10);
  EXPECT_EQ(Sana(k, 2), 0);
}

// A bar attempt as the sender writes it comes back as the same height and
// attempt on the receiving PC.
TEST_F(Valiaikasanomat, KorkeusyritysSanomastaTakaisin) {
  const int korkeus = Pituussarja("KORK");
  ASSERT_GE(korkeus, 1);
  sarjat[korkeus].Sporttype_Discipline = ALALAJI_SEIVASHYPPY;
  const int hyppaaja = Lisaa_Kilpailija(korkeus, 31, "Rimanylittäjä", 0);
  ASSERT_GE(hyppaaja, 0);
  Kilpailija& k = *kilpailijat[hyppaaja];
  struct Tapaus {
    int korkeus;
    int yritys;
    int merkki;
    std::uint16_t sana;  // the height's word after it
    std::int32_t tulos;
  };
  // The cases build on each other. 420 gets a foul, then a clearance that makes it the result. A
  // passed attempt at 3 leaves the result alone. Emptying the clearance takes 420 back to its
  // foul, and with nothing cleared the result is 0.
  const Tapaus tapaukset[] = {
      {420, 1, MERKKI_RIKKO, 420 | 2 << 10, 0},
      {420, 3, MERKKI_ONNISTUI, 420 | 2 << 10 | 3 << 14, 420},
      {3, 2, MERKKI_OHITETTU, 3 | 1 << 12, 420},
      {420, 3, MERKKI_EI_YRITYSTA, 420 | 2 << 10, 0},
  };
  // The words start empty, so each expected word comes from the messages alone. They are not
  // cleared between the cases.
  std::memset(k.Yritykset, 0, sizeof k.Yritykset);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.korkeus) + " " + std::to_string(t.yritys));
    char sanoma[VALIAIKASANOMAN_KOKO];
    const int pituus = Muotoile_Kilpailijan_Valiaikasanoma(sanoma, hyppaaja, 'K', t.korkeus, t.merkki, 0, 0, t.yritys);
    ASSERT_GT(pituus, 0);
    ASSERT_EQ(Pura_Valiaikasanoma(sanoma, pituus), 0);
    // The height is searched for and not taken from a fixed row, because a new height goes in
    // front and moves the older ones on.
    int i = 0;
    while (i < YRITYSSANOJA && (Sana(k, i) & 0x3FF) != t.korkeus) ++i;
    ASSERT_LT(i, YRITYSSANOJA);
    EXPECT_EQ(Sana(k, i), t.sana);
    EXPECT_EQ(k.Totaltime, t.tulos);
  }
}

// A removed height is told as three empty attempts at it: the receiver
// removes the height, and makes none it does not have.
TEST_F(Valiaikasanomat, TyhjatKorkeusyrityksetPoistavatKorkeuden) {
  const int korkeus = Pituussarja("KORK");
  ASSERT_GE(korkeus, 1);
  sarjat[korkeus].Sporttype_Discipline = ALALAJI_KORKEUSHYPPY;
  const int hyppaaja = Lisaa_Kilpailija(korkeus, 31, "Rimanylittäjä", 0);
  ASSERT_GE(hyppaaja, 0);
  Kilpailija& k = *kilpailijat[hyppaaja];
  // Builds and parses one message with the empty mark, as a sender that has cleared the attempt
  // would. It returns the parser's result.
  const auto Tyhja = [hyppaaja](int korkeus_cm, int yritys) {
    char sanoma[VALIAIKASANOMAN_KOKO];
    const int pituus =
        Muotoile_Kilpailijan_Valiaikasanoma(sanoma, hyppaaja, 'K', korkeus_cm, MERKKI_EI_YRITYSTA, 0, 0, yritys);
    return Pura_Valiaikasanoma(sanoma, pituus);
  };
  std::memset(k.Yritykset, 0, sizeof k.Yritykset);
  // The newest height comes first: 160 with two fouls, 155 with a foul and a clearance, 150
  // cleared at once. The result set below is therefore 155.
  const std::uint16_t sanat[] = {160 | 2 << 10 | 2 << 12, 155 | 2 << 10 | 3 << 12, 150 | 3 << 10};
  std::memcpy(k.Yritykset, sanat, sizeof sanat);
  k.Totaltime = 155;
  // One attempt of a marked height emptied: the others stay.
  ASSERT_EQ(Tyhja(160, 1), 0);
  // Emptying attempt 1 clears bits 10 and 11. The foul of attempt 2 keeps the height in its place.
  EXPECT_EQ(Sana(k, 0), 160 | 2 << 12);
  EXPECT_EQ(Sana(k, 1), 155 | 2 << 10 | 3 << 12);
  // The best height goes: the older move up and the result falls.
  for (int y = 1; y <= 3; ++y) ASSERT_EQ(Tyhja(155, y), 0);
  // Attempts 1 and 2 at 155 held marks, and attempt 3 was empty already. Once the marks are gone
  // the height goes, and the remaining message must not bring it back.
  EXPECT_EQ(Sana(k, 0), 160 | 2 << 12);
  EXPECT_EQ(Sana(k, 1), 150 | 3 << 10);
  EXPECT_EQ(Sana(k, 2), 0);
  EXPECT_EQ(k.Totaltime, 150);
  // A height this PC never had stays unmade.
  for (int y = 1; y <= 3; ++y) ASSERT_EQ(Tyhja(170, y), 0);
  EXPECT_EQ(Sana(k, 0), 160 | 2 << 12);
  EXPECT_EQ(Sana(k, 2), 0);
  // Not even in a full record, whose oldest height would drop out for it.
  for (int i = 0; i < YRITYSSANOJA; ++i) {
    // Fills each word with a cleared height from 250 down in steps of 10, so that word 15 holds
    // 250 - 150 = 100.
    const std::uint16_t sana = static_cast<std::uint16_t>((250 - 10 * i) | 3 << 10);
    std::memcpy(k.Yritykset + 2 * i, &sana, sizeof sana);
  }
  ASSERT_EQ(Tyhja(300, 1), 0);
  // Making 300 would put it here and push 250 on, and the 100 in word 15 would be lost.
  EXPECT_EQ(Sana(k, 0), 250 | 3 << 10);
  EXPECT_EQ(Sana(k, 15), 100 | 3 << 10);
}

TEST_F(Valiaikasanomat, EtapinLoppuNostaaOsat) {
  // The point stands before the type here. A bare 2 would mean 2 km for a split but stage 2 for L
  // and M, so it can be settled only once the type is known.
  const std::string alku = "<class>H21</class><bib>12</bib><point>2</point>";
  ASSERT_EQ(Pura(Sanoma(alku + "<type>L</type><elapsed>10:00:00.000</elapsed>")), 0);
  ASSERT_EQ(Pura(Sanoma(alku + "<type>M</type><elapsed>10:20:00.000</elapsed>")), 0);
  EXPECT_EQ(Tietueet(karsina), (std::vector<std::string>{"M 2 37200000", "L 2 36000000"}));
  // The end of stage 2 has its start beside it, so the parts rise to 2, and the class's team size
  // follows.
  EXPECT_EQ(K().Parts, 2);
  EXPECT_EQ(sarjat[sarja].Teamsize, 2);
  // An end without its start counts no stage.
  ASSERT_EQ(Pura(Sanoma("<class>H21</class><bib>12</bib><point>3</point><type>M</type>"
                        "<elapsed>10:40:00.000</elapsed>")),
            0);
  // The record of stage 3 has no L beside its M, so the count does not move to 3.
  EXPECT_EQ(K().Parts, 2);
}

TEST_F(Valiaikasanomat, YrityksenNumeroVainPaikoista1_8) {
  const int hyppy = Pituussarja("PITUUS");
  ASSERT_GE(hyppy, 1);
  const int hyppaaja = Lisaa_Kilpailija(hyppy, 21, "Hyppääjä", 0);
  ASSERT_GE(hyppaaja, 0);
  Kilpailija& k = *kilpailijat[hyppaaja];
  struct Tapaus {
    const char* numero;
    int sana;  // the result word written, -1 none
  };
  // Attempt 8 starts at word 2 * 7 = 14 and is the last that fits. Attempt 9 would start at word
  // 16, past those used, and 0 or -1 would start before the first.
  const Tapaus tapaukset[] = {{"0", -1}, {"9", -1}, {"-1", -1}, {"40000", -1}, {"8", 14}, {"1", 0}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.numero);
    std::memset(k.Yritykset, 0, sizeof k.Yritykset);
    // The flags and the personal best are given known values, so that a write that misses the
    // attempt words can be noticed in them.
    k.Flags = 0x00001000u;
    k.PersonBest = 777;
    ASSERT_EQ(Pura(Sanoma(std::string("<class>PITUUS</class><bib>21</bib><type>P</type><point>") + t.numero +
                          "</point><elapsed>650</elapsed><value>0.0 ms</value><stat>3</stat>")),
              0);
    // The flag for a full series is masked out, since a valid attempt may set it. The other bits
    // must stay as they were.
    EXPECT_EQ(k.Flags & ~TILA_YRITYKSET_TAYNNA, 0x00001000u);
    EXPECT_EQ(k.PersonBest, 777);
    // For a valid number the result 650 is in its own word and 3 in the next, from wind 0 * 4 +
    // mark 3. Every other word is 0, and for a refused number all of them are.
    for (int i = 0; i < YRITYSSANOJA; ++i) EXPECT_EQ(Sana(k, i), t.sana >= 0 && i == t.sana ? 650 : t.sana >= 0 && i == t.sana + 1 ? 3 : 0) << i;
  }
}

// An attempt goes only to the words of its own event, and only when its
// result and wind fit them as they are.
TEST_F(Valiaikasanomat, YritysVainSopivaanLajiinJaSanaan) {
  const int pituus = Pituussarja("PITUUS");
  const int korkeus = Pituussarja("KORK");
  const int juoksu = Pituussarja("100M");
  ASSERT_GE(pituus, 1);
  ASSERT_GE(korkeus, 1);
  ASSERT_GE(juoksu, 1);
  sarjat[korkeus].Sporttype_Discipline = ALALAJI_KORKEUSHYPPY;
  sarjat[juoksu].Sporttype_Discipline = ALALAJI_RATAJUOKSU;
  // With ranking by time switched off, this flag does not mark the class as a running event, so
  // the discipline has to keep the attempt out.
  sarjat[juoksu].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  const int urheilijat[] = {Lisaa_Kilpailija(pituus, 21, "Hyppääjä", 0),
                            Lisaa_Kilpailija(korkeus, 31, "Rimanylittäjä", 0),
                            Lisaa_Kilpailija(juoksu, 41, "Juoksija", 0)};
  for (int u : urheilijat) ASSERT_GE(u, 0);
  struct Tapaus {
    const char* nimi;
    const char* sanoma;
  };
  // The limits follow from 16-bit words. A result of 70000 exceeds 65535. Wind 900 is 9000 tenths,
  // and 9000 * 4 + 3 = 36003 exceeds 32767. Wind -819.3 gives -8193 * 4 + 3 = -32769, one below
  // the lowest signed value.
  const Tapaus tapaukset[] = {
      {"juoksijan aika jää", "<class>100M</class><bib>41</bib><type>P</type><point>1</point><elapsed>645</elapsed>"
                             "<stat>3</stat>"},
      {"rimalajin korkeudet jäävät", "<class>KORK</class><bib>31</bib><type>H</type><point>1</point>"
                                     "<elapsed>1500</elapsed><stat>3</stat>"},
      {"pituushyppyyn ei rimaa", "<class>PITUUS</class><bib>21</bib><type>K</type><point>1</point>"
                                 "<elapsed>150</elapsed><stat>3</stat>"},
      {"tulos yli sanan", "<class>PITUUS</class><bib>21</bib><type>P</type><point>1</point><elapsed>70000</elapsed>"
                          "<stat>3</stat>"},
      {"negatiivinen tulos", "<class>PITUUS</class><bib>21</bib><type>P</type><point>1</point><elapsed>-5</elapsed>"
                             "<stat>3</stat>"},
      {"tuuli yli sanan", "<class>PITUUS</class><bib>21</bib><type>P</type><point>1</point><elapsed>645</elapsed>"
                          "<value>900 ms</value><stat>3</stat>"},
      {"tuuli alle sanan", "<class>PITUUS</class><bib>21</bib><type>P</type><point>1</point><elapsed>645</elapsed>"
                           "<value>-819.3 ms</value><stat>3</stat>"},
      {"yritys 0", "<class>PITUUS</class><bib>21</bib><type>P</type><point>0</point><elapsed>645</elapsed>"
                   "<stat>3</stat>"},
      {"yritys 9", "<class>PITUUS</class><bib>21</bib><type>P</type><point>9</point><elapsed>645</elapsed>"
                   "<stat>3</stat>"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // All three athletes get the pattern before each case and are checked after it, so a write to
    // the wrong competitor is seen too.
    for (int u : urheilijat) {
      std::memset(kilpailijat[u]->Yritykset, 0x5A, sizeof kilpailijat[u]->Yritykset);
      kilpailijat[u]->Totaltime = 1056;
    }
    // A refused attempt still returns 0: the text itself was sound, and messages after it would be
    // read.
    ASSERT_EQ(Pura(Sanoma(t.sanoma)), 0);
    for (int u : urheilijat) {
      for (int i = 0; i < YRITYSSANOJA; ++i) EXPECT_EQ(Sana(*kilpailijat[u], i), 0x5A5A) << u << " " << i;
      EXPECT_EQ(kilpailijat[u]->Totaltime, 1056) << u;
    }
  }
  // The extreme winds and result that fit are kept whole.
  Kilpailija& k = *kilpailijat[urheilijat[0]];
  std::memset(k.Yritykset, 0, sizeof k.Yritykset);
  const std::string alku = "<class>PITUUS</class><bib>21</bib><type>P</type>";
  ASSERT_EQ(Pura(Sanoma(alku + "<point>1</point><elapsed>645</elapsed><value>819.1 ms</value><stat>3</stat>")), 0);
  ASSERT_EQ(Pura(Sanoma(alku + "<point>2</point><elapsed>65535</elapsed><value>-819.2 ms</value><stat>3</stat>")), 0);
  EXPECT_EQ(Sana(k, 0), 645);
  // The largest wind is 8191 tenths, and 8191 * 4 + 3 = 32767.
  EXPECT_EQ(Sana(k, 1), 32767);
  EXPECT_EQ(Sana(k, 2), 65535);
  // The lowest wind gives -8192 * 4 + 3 = -32765, which is 32771 as an unsigned word.
  EXPECT_EQ(Sana(k, 3), 32771);
}

TEST_F(Valiaikasanomat, Nostosuunnitelma) {
  const int korkeus = Pituussarja("KORK");
  ASSERT_GE(korkeus, 1);
  sarjat[korkeus].Sporttype_Discipline = ALALAJI_KORKEUSHYPPY;
  // Without a bib, type K means the class's plan for raising the bar, not an attempt: the point is
  // a height and the value the step from it.
  ASSERT_EQ(Pura(Sanoma("<class>KORK</class><type>K</type><point>150</point><value>5</value>")), 0);
  ASSERT_EQ(Pura(Sanoma("<class>KORK</class><type>K</type><point>180</point><value>3</value>")), 0);
  // Without a step nothing is set.
  ASSERT_EQ(Pura(Sanoma("<class>KORK</class><type>K</type><point>200</point>")), 0);
  EXPECT_EQ(sarjat[korkeus].Nostosuunnitelma[0], 150 | 5 << 10);
  EXPECT_EQ(sarjat[korkeus].Nostosuunnitelma[1], 180 | 3 << 10);
  // The message for 200 had no value, so its height must not be stored with a step of 0.
  EXPECT_EQ(sarjat[korkeus].Nostosuunnitelma[2], 0);
  ASSERT_EQ(Pura(Sanoma("<class>KORK</class><type>K</type><point>150</point><action>Delete</action>")), 0);
  // The deleted row is closed up, so 180 moves to the front with its step.
  EXPECT_EQ(sarjat[korkeus].Nostosuunnitelma[0], 180 | 3 << 10);
  // The plan shares its bytes with other classes' tails: only athletics classes get one.
  ASSERT_EQ(Pura(Sanoma("<class>H21</class><type>K</type><point>150</point><value>5</value>")), 0);
  EXPECT_EQ(sarjat[sarja].Nostosuunnitelma[0], 0);
}

TEST_F(Valiaikasanomat, KierrosIlmoitetaanKierrosikkunalle) {
  // The handle is put in the global that the lap message looks at. TearDown destroys the window,
  // even when an assertion below ends the test.
  ratakierrosikkuna = Luo_Testi_Ikkuna("ValiaikasanomatKierrokset", Kirjaava_Proseduuri);
  ASSERT_NE(ratakierrosikkuna, nullptr);
  ASSERT_EQ(Pura(Sanoma("<class>H21</class><bib>12</bib><type>C</type><point>3</point><elapsed>10:20:00.000</elapsed>")), 0);
  // Messages waiting in the window's queue reach the recording procedure only when they are
  // dispatched, so the pump must run before the list is read.
  pftest::Pump();
  const std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(ratakierrosikkuna, WM_COMMAND);
  // A lap must give one notice, not several. It carries the class in the high word and the
  // competitor's index in lParam, so the window can tell whose lap it was.
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(LOWORD(viestit[0].wParam), 224);
  EXPECT_EQ(HIWORD(viestit[0].wParam), sarja);
  EXPECT_EQ(viestit[0].lParam, karsina);
  EXPECT_EQ(K().Rounds, 3);
}

TEST_F(Valiaikasanomat, VerkostaTullutSanomaSovelletaan) {
  // The handler takes a pointer to writable text, so it gets a copy and not the shared constant.
  std::string valiaika = VALIAIKA;
  EXPECT_EQ(Kasittele_Verkkosanoma(valiaika.data(), static_cast<int>(valiaika.size())), 7);
  EXPECT_EQ(Tietueet(karsina), std::vector<std::string>{"V 2500 36930123"});
  // Other messages are not split-time messages.
  std::string muu = "<msg><class>H21</class><bib>12</bib><point>5.000 km</point><elapsed>1</elapsed></msg>";
  // The content would do as a split, so it is the outer tag that decides. The 0 says that the
  // message was not handled as one.
  EXPECT_EQ(Kasittele_Verkkosanoma(muu.data(), static_cast<int>(muu.size())), 0);
  EXPECT_EQ(Tietueet(karsina), std::vector<std::string>{"V 2500 36930123"});
}

// Random and cut texts made of valid messages: the parser reads and writes
// only inside the text and the race, and what it applies stays in range.
TEST_F(Valiaikasanomat, SatunnaisetJaKatkaistutTekstit) {
  const int ampuma = Ampumasarja("S1");
  const int hyppy = Pituussarja("PITUUS");
  ASSERT_GE(ampuma, 1);
  ASSERT_GE(hyppy, 1);
  ASSERT_GE(Lisaa_Kilpailija(ampuma, 7, "Ampuja", 0), 0);
  const int hyppaaja = Lisaa_Kilpailija(hyppy, 21, "Hyppääjä", 0);
  ASSERT_GE(hyppaaja, 0);
  // Each base text is valid and belongs to one of the three classes, so even changed texts often
  // get deep into the parser and do not stop at the first tag.
  const std::vector<std::string> pohjat = {
      VALIAIKA,
      Sanoma("<class>H21</class><action>Delete</action><type>V</type><point>2.500 km</point><bib>12</bib>"),
      Sanoma("<class>H21</class><bib>12</bib><type>C</type><point>3</point><elapsed>10:20:00.000</elapsed>"),
      Sanoma("<class>H21</class><type>V</type><point>5.0 km</point><sector>K-*</sector><postcode>ab:3</postcode>"),
      Sanoma("<class>S1</class><type>B</type><point>2,5 km</point><value>60</value><postcode>M</postcode>"),
      Sanoma("<class>S1</class><bib>7</bib><type>B</type><point>5.000 km</point><value>1+</value>"),
      Sanoma("<class>S1</class><bib>7</bib><type>G</type><point>5.000 km</point><elapsed>10:20:00.000</elapsed>"),
      Sanoma("<class>PITUUS</class><bib>21</bib><type>P</type><point>4</point><elapsed>712</elapsed>"
             "<value>-0.3 ms</value><stat>3</stat>"),
      Sanoma("<class>PITUUS</class><type>K</type><point>150</point><value>5</value>"),
      Sanoma("<class>H21</class><bib>12</bib><type>M</type><point>2</point><elapsed>10:20:00.000</elapsed>"),
  };
  // Mostly characters that mean something to the parser: tag and escape signs, decimal marks,
  // digits and type letters. Replacing bytes with these yields texts that are nearly valid.
  const std::string merkit = "<>/&;:.,+- 0123456789abcDPVCBKHM\r\n";
  int kierroksia = 0;
  // The seeds are fixed, so a failure can be repeated by running the test again.
  for (unsigned siemen : {1u, 2u, 3u, 4u}) {
    std::mt19937 satunnainen(siemen);
    for (int i = 0; i < 750; ++i) {
      std::string t = pohjat[satunnainen() % pohjat.size()];
      // About half the texts hold two messages, so damage to the first can also upset where the
      // second begins.
      if (satunnainen() % 2 == 0) t += pohjat[satunnainen() % pohjat.size()];
      switch (satunnainen() % 4) {
        case 0:  // cut anywhere
          // The + 1 lets the full length come up as well as 0, so both the whole text and an empty
          // one are tried.
          t.resize(satunnainen() % (t.size() + 1));
          break;
        case 1:  // bytes changed
          for (int n = 1 + static_cast<int>(satunnainen() % 6); n > 0 && !t.empty(); --n)
            t[satunnainen() % t.size()] = merkit[satunnainen() % merkit.size()];
          break;
        case 2:  // bytes of any value
          for (int n = 1 + static_cast<int>(satunnainen() % 4); n > 0 && !t.empty(); --n)
            t[satunnainen() % t.size()] = static_cast<char>(satunnainen() % 256);
          break;
        default:  // a piece removed
          // The position is below the size, as erase requires. A length past the end just removes
          // the rest.
          if (!t.empty()) t.erase(satunnainen() % t.size(), satunnainen() % 24);
          break;
      }
      // A length past the NUL-free text is cut at the first NUL as the network does.
      const int tulos = Pura_Valiaikasanoma(t.c_str(), static_cast<int>(t.size()));
      // The results from 0 down to -6 are the ones in the table of broken texts above. The text is
      // printed on failure, so that the case can be tried alone.
      ASSERT_GE(tulos, -6) << t;
      ASSERT_LE(tulos, 0) << t;
      ++kierroksia;
    }
  }
  // Four seeds of 750 texts make 3000, which shows that no round was skipped.
  EXPECT_EQ(kierroksia, 3000);
  // The tables stay ascending and their counts within them.
  EXPECT_LE(sarjat[sarja].Intermedpoints, VALIAIKAPISTEITA_ENINTAAN);
  // The comparison is strict, so it also rules out two points at the same distance.
  for (int i = 1; i < sarjat[sarja].Intermedpoints; ++i)
    EXPECT_LT(sarjat[sarja].IntermedTable[i - 1].Matka, sarjat[sarja].IntermedTable[i].Matka) << i;
  EXPECT_LE(sarjat[ampuma].ClassPenaltyPoints, AMMUNTAPAIKKARIVEJA - 1);
  // With fewer than two places the loop does not run, so the table is not read when no message
  // created it.
  for (int i = 1; i < sarjat[ampuma].ClassPenaltyPoints; ++i)
    EXPECT_LT(sarjat[ampuma].Ammuntapaikat[i - 1].Matka, sarjat[ampuma].Ammuntapaikat[i].Matka) << i;
  // None of the base texts concerns the personal best, so a value here would come from a write
  // outside the attempt words.
  EXPECT_EQ(kilpailijat[hyppaaja]->PersonBest, 0);
  // Only the three classes and their three competitors.
  EXPECT_EQ(Sarjojen_Maara(), 3);
  // Changed class codes and bibs are looked up and not created, so the race has the same three
  // competitors as before the loop.
  EXPECT_EQ(Kilpailijoita_Varattu(), 3);
}

}  // namespace
