/*
 * These tests drive each competitor's linked list of time records and the free list that takes
 * released records. The fixture makes one class with one competitor. A test then stores records
 * through the setters, calls the function under test and compares the whole list as text, so that
 * order, type and value are checked together. The free list, the change counter, the sharing flag
 * and the message queue are globals shared by the tests. For that reason the fixture requires an
 * empty free list at the start, and turns sharing off and clears the queue at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "racedata/tietuemuutokset.h"
#include "support/kirjaava_ikkuna.h"
#include "support/tietuesanomat.h"
#include "support/testikansio.h"
#include "platform/testing.h"
#include "timing/aikaikkunat.h"

namespace {

// Times of day used below, in ms.
constexpr std::uint32_t K10_00 = 36000000;
constexpr std::uint32_t K10_02 = 36120000;
constexpr std::uint32_t K10_05 = 36300000;
constexpr std::uint32_t K10_09 = 36540000;
constexpr std::uint32_t K10_10 = 36600000;
constexpr std::uint32_t K10_15 = 36900000;
constexpr std::uint32_t K10_20 = 37200000;

// One record as text: "key type value".
std::string Tietue(std::int32_t avain, char tyyppi, std::uint32_t arvo) {
  return std::to_string(avain) + " " + tyyppi + " " + std::to_string(arvo);
}

// Reads the list from its head through the next links, so the text shows the stored order. The
// index must belong to an existing competitor, because the pointer is used without a null check.
std::vector<std::string> Lista(int karsina) {
  std::vector<std::string> rivit;
  const Kilpailija* k = kilpailijat[karsina];
  // The limit of 100 ends the walk if a wrong link has made the list circular; the test then fails
  // on the comparison instead of hanging.
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr && rivit.size() < 100; t = t->Seuraava)
    rivit.push_back(Tietue(t->Avain, static_cast<char>(t->Tyyppi), t->Arvo));
  return rivit;
}

// Released records are chained through the same link as live ones, so counting them is a plain
// walk from the free list's head.
int Vapaita() {
  int n = 0;
  for (const Aikatietue* t = vapaat_aikatietueet; t != nullptr; t = t->Seuraava) ++n;
  return n;
}

class Aikatietueet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // Tests compare the free list with exact counts and addresses, which holds only if it starts
    // empty.
    ASSERT_EQ(vapaat_aikatietueet, nullptr);
    sarja = Tee_Testisarja("M21", 1);
    ASSERT_GE(sarja, 1);
    karsina = Lisaa_Kilpailija(sarja, 1, "Eka", 0);
    ASSERT_GE(karsina, 0);
  }
  // A test stopped by a failed assertion must not leave sharing on for the next.
  void TearDown() override {
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    Kisatesti::TearDown();
  }
  int sarja = 0;
  // Index 0 is a real competitor, so -1 stands for none until SetUp has added one.
  int karsina = -1;
};

// A record is identified by key and type together. The setter returns 1 when it adds a record and
// 0 when it overwrites one: 'V' at 5000 is new beside the 'B', but the second 'V' only changes the
// value.
TEST_F(Aikatietueet, SamallaAvaimellaUusiTuleeEnnenJaToistoKorvaa) {
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5000, 2, 'B'), 1);
  EXPECT_EQ(Aseta_Aikatietue(karsina, 5000, K10_05, 'V'), 1);
  EXPECT_EQ(Lista(karsina), (std::vector<std::string>{"5000 V 36300000", "5000 B 2"}));
  EXPECT_EQ(Aseta_Aikatietue(karsina, 5000, K10_09, 'V'), 0);
  EXPECT_EQ(Lista(karsina), (std::vector<std::string>{"5000 V 36540000", "5000 B 2"}));
  // An overwrite changes the record where it stands, so nothing passes through the free list.
  EXPECT_EQ(vapaat_aikatietueet, nullptr);
}

// The keys are stored in the order 2500, 7500, 2, 5000, 999999, so that insertion is tried at the
// head, at the tail and in the middle. Order goes by key whatever the type, which puts the 'C'
// record with key 2 last.
TEST_F(Aikatietueet, AvaimetLaskevassaJarjestyksessaJaPoistoJaPalautusSailyttaa) {
  ASSERT_EQ(Aseta_Aikatietue(karsina, 2500, K10_02, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 7500, K10_09, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 2, K10_05, 'C'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5000, K10_05, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 999999, K10_10, 'V'), 1);
  const std::vector<std::string> ennen{"999999 V 36600000", "7500 V 36540000", "5000 V 36300000",
                                       "2500 V 36120000", "2 C 36300000"};
  ASSERT_EQ(Lista(karsina), ennen);

  // The third record is the one with key 5000. Its address is kept before the removal so that the
  // same memory can be recognised first in the free list and later back in the competitor's list.
  const Aikatietue* poistettu = kilpailijat[karsina]->Aikatietueet->Seuraava->Seuraava;
  EXPECT_EQ(Poista_Aikatietueet(karsina, 5000, 'V'), 1);
  EXPECT_EQ(Lista(karsina), (std::vector<std::string>{"999999 V 36600000", "7500 V 36540000",
                                                      "2500 V 36120000", "2 C 36300000"}));
  EXPECT_EQ(vapaat_aikatietueet, poistettu);
  // The released record comes back from the free list, in its old place.
  EXPECT_EQ(Aseta_Aikatietue(karsina, 5000, K10_05, 'V'), 1);
  EXPECT_EQ(Lista(karsina), ennen);
  EXPECT_EQ(kilpailijat[karsina]->Aikatietueet->Seuraava->Seuraava, poistettu);
  EXPECT_EQ(vapaat_aikatietueet, nullptr);
}

TEST_F(Aikatietueet, HakuAvaimellaJaTyypilla) {
  ASSERT_EQ(Aseta_Aikatietue(karsina, 7500, K10_09, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5000, 0, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 2500, K10_02, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 3000, 4, 'B'), 1);
  // The result is 0 for a record with a value, 1 for a record whose value is zero and -1 when
  // there is no record. The cases try a key between two others, one above them all, one below them
  // all and a right key with the wrong type.
  struct Tapaus {
    std::int32_t avain;
    char tyyppi;
    int tulos;
    std::uint32_t arvo;
  };
  const Tapaus tapaukset[] = {
      {7500, 'V', 0, K10_09}, {2500, 'V', 0, K10_02}, {5000, 'V', 1, 0},  {4000, 'V', -1, 0},
      {9000, 'V', -1, 0},     {1000, 'V', -1, 0},     {3000, 'B', 0, 4},  {3000, 'V', -1, 0},
      {7500, 'C', -1, 0},
  };
  for (const Tapaus& t : tapaukset) {
    // The odd starting value shows that the output is written on a miss too: it must come back as
    // 0, not as 12345.
    std::uint32_t arvo = 12345;
    EXPECT_EQ(Hae_Aikatietue(kilpailijat[karsina], t.avain, t.tyyppi, &arvo), t.tulos) << t.avain << t.tyyppi;
    EXPECT_EQ(arvo, t.arvo) << t.avain << t.tyyppi;
  }
}

// Zero works as a wildcard for the key or the type, and the result is the number of records
// removed. Each removed record must turn up in the free list, so the count there grows 3, 6, 7
// while the list shrinks to nothing.
TEST_F(Aikatietueet, PoistoAvaimellaTaiTyypillaVapaalistaan) {
  EXPECT_EQ(Poista_Aikatietueet(karsina, 0, 0), 0);  // empty list
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5000, K10_10, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 3000, K10_05, 'V'), 1);
  ASSERT_EQ(Aseta_Sakkokierros(karsina, 3000, K10_09), 1);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 3000, 2, 0), 2);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 3, K10_09, 'C'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 2, K10_05, 'C'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 1, K10_02, 'C'), 1);

  EXPECT_EQ(Poista_Aikatietueet(karsina, 0, 'C'), 3);
  EXPECT_EQ(Vapaita(), 3);
  // Key 3000 with any type matches three records: the split 'V', the penalty loop 'G' and the
  // penalty count 'B'.
  EXPECT_EQ(Poista_Aikatietueet(karsina, 3000, 0), 3);
  EXPECT_EQ(Vapaita(), 6);
  EXPECT_EQ(Lista(karsina), (std::vector<std::string>{"5000 V 36600000"}));
  EXPECT_EQ(Poista_Aikatietueet(karsina, 3000, 0), 0);
  EXPECT_EQ(Poista_Aikatietueet(karsina, 0, 0), 1);
  EXPECT_EQ(kilpailijat[karsina]->Aikatietueet, nullptr);
  EXPECT_EQ(Vapaita(), 7);
}

// The penalty setter returns the sum of the competitor's penalty counts, not the count just
// stored. With a last argument of 1 it adds to the old count, with 0 it replaces it. The sums run
// 2, 2+3=5, (2+1)+3=6 and 3+1=4.
TEST_F(Aikatietueet, SakotJaSakkokierroksetMuidenTyyppienJalkeen) {
  ASSERT_EQ(Aseta_Aikatietue(karsina, 3000, K10_05, 'V'), 1);
  EXPECT_EQ(Aseta_Sakkokierros(karsina, 3000, K10_09), 1);
  EXPECT_EQ(Aseta_Sakkotietue(karsina, 3000, 2, 0), 2);
  EXPECT_EQ(Aseta_Sakkotietue(karsina, 6000, 3, 0), 5);
  EXPECT_EQ(Aseta_Sakkotietue(karsina, 3000, 1, 1), 6);  // added to the 2
  EXPECT_EQ(Aseta_Sakkotietue(karsina, 6000, 1, 0), 4);  // replaces the 3
  // A second loop at the same key overwrites the first, hence 0 and a single 'G' record in the
  // list below.
  EXPECT_EQ(Aseta_Sakkokierros(karsina, 3000, K10_10), 0);
  // The general setter goes before its equal keys.
  EXPECT_EQ(Aseta_Aikatietue(karsina, 3000, K10_02, 'R'), 1);
  EXPECT_EQ(Lista(karsina), (std::vector<std::string>{"6000 B 1", "3000 R 36120000", "3000 V 36300000",
                                                      "3000 G 36600000", "3000 B 3"}));
  // Only the low 16 bits of a count are summed.
  EXPECT_EQ(Aseta_Sakkotietue(karsina, 6000, 0x10002, 0), 5);
}

// A stage start is stored as 'L' and its end as 'M', both under the stage number. Setting the end
// returns the end minus the start in milliseconds.
TEST_F(Aikatietueet, SektorinLoppuVahentaaAlun) {
  // The end is stored even though there is no start to subtract; it is the "1 M" record in the
  // final list.
  EXPECT_EQ(Aseta_Sektorin_Loppu(karsina, 1, K10_05), -1);  // no start
  EXPECT_EQ(Aseta_Sektorin_Alku(karsina, 2, K10_05), static_cast<std::int32_t>(K10_05));
  // The start goes before the end of stage 2, so the end is found first next time.
  EXPECT_EQ(Aseta_Sektorin_Loppu(karsina, 2, K10_10), 300000);
  // The later end replaces the earlier one, giving 36900000 - 36300000 = 600000, and stage 2 keeps
  // a single 'M' record.
  EXPECT_EQ(Aseta_Sektorin_Loppu(karsina, 2, K10_15), 600000);
  EXPECT_EQ(Lista(karsina), (std::vector<std::string>{"2 M 36900000", "2 L 36300000", "1 M 36300000"}));
}

// Renumbering gives the earliest time lap 1 and so on upwards, and returns the number of laps.
// Here 10:02 was lap 2 and becomes lap 1, 10:05 was lap 1 and becomes lap 2, and 10:09 stays lap
// 3.
TEST_F(Aikatietueet, KierroksetNumeroidaanAikajarjestykseen) {
  ASSERT_EQ(Aseta_Aikatietue(karsina, 3, K10_09, 'C'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 2, K10_02, 'C'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 1, K10_05, 'C'), 1);
  EXPECT_EQ(Jarjesta_Kierrosajat(karsina), 3);
  EXPECT_EQ(Lista(karsina), (std::vector<std::string>{"3 C 36540000", "2 C 36300000", "1 C 36120000"}));
}

TEST_F(Aikatietueet, KierroksiaKerrallaJaNumerointi) {
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5000, K10_20, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 1, K10_10, 'C'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 3, K10_00, 'C'), 1);  // a gap, and out of time order
  // Two laps are added at 60000 ms steps after the given time, at 10:11 and 10:12; the given 10:10
  // itself is not added again. All four laps are then numbered by time, which closes the gap at 2
  // and makes the 10:00 lap number 1. The result is the lap count after the addition, and the
  // split record is left alone.
  EXPECT_EQ(Lisaa_Kierroksia(karsina, K10_10, 60000, 2), 4);
  EXPECT_EQ(Lista(karsina), (std::vector<std::string>{"5000 V 37200000", "4 C 36720000", "3 C 36660000",
                                                      "2 C 36600000", "1 C 36000000"}));
}

TEST_F(Aikatietueet, NumeroidutKierroksetLahetetaanMuille) {
  ASSERT_EQ(Aseta_Aikatietue(karsina, 2, K10_02, 'C'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 1, K10_05, 'C'), 1);
  // Cleared just before sharing is turned on, so that the queue holds the messages of the
  // renumbering and nothing from the setup.
  Tyhjenna_Verkkojono();
  tietueiden_jako = true;
  EXPECT_EQ(Jarjesta_Kierrosajat(karsina), 2);
  // The messages are copied out before the queue is cleared for the second run, and compared at
  // the end.
  const std::vector<std::string> jaettu = Jonotetut_Tietuesanomat();
  Tyhjenna_Verkkojono();
  tietueiden_jako = false;
  EXPECT_EQ(Jarjesta_Kierrosajat(karsina), 2);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
  // Highest lap first, each with its new number and its time of day.
  EXPECT_EQ(jaettu, (std::vector<std::string>{
                        "<intermediate><class>M21</class><bib>1</bib><type>C</type><point>2</point>"
                        "<elapsed>10:05:00.000</elapsed></intermediate>",
                        "<intermediate><class>M21</class><bib>1</bib><type>C</type><point>1</point>"
                        "<elapsed>10:02:00.000</elapsed></intermediate>"}));
}

// A renumbering alone sends the laps whose time changed, while an addition sends the whole set of
// laps in these cases. Each case gives the laps to start from, the number to add and the exact
// messages expected, highest lap first.
TEST_F(Aikatietueet, NumeroinninSanomatVainMuuttuneistaJaLisatyista) {
  tietueiden_jako = true;
  struct Tapaus {
    const char* nimi;
    std::vector<std::pair<std::int32_t, std::uint32_t>> kierrokset;
    int lisattavia;  // 0: renumbering alone
    std::vector<std::string> sanomat;
  };
  // The class and bib in the text are those of the competitor made in SetUp; only the lap number
  // and the time vary.
  const auto Sanoma = [](const char* kierros, const char* aika) {
    return std::string("<intermediate><class>M21</class><bib>1</bib><type>C</type><point>") + kierros +
           "</point><elapsed>" + aika + "</elapsed></intermediate>";
  };
  const Tapaus tapaukset[] = {
      // Laps already in order: a recount of the race sends nothing.
      {"jarjestyksessa", {{1, K10_02}, {2, K10_05}, {3, K10_09}}, 0, {}},
      // Only the two laps that swapped times go.
      {"kaksi vaihtaa", {{1, K10_05}, {2, K10_02}, {3, K10_09}}, 0,
       {Sanoma("2", "10:05:00.000"), Sanoma("1", "10:02:00.000")}},
      // A lap filled in where there was none reaches the other PCs.
      {"ensimmainen lisatty", {}, 1, {Sanoma("1", "10:08:00.000")}},
      // Filled-in laps go with the ones they are numbered among.
      {"lisatyt", {{1, K10_02}}, 2,
       {Sanoma("3", "10:14:00.000"), Sanoma("2", "10:08:00.000"), Sanoma("1", "10:02:00.000")}},
  };
  for (const Tapaus& t : tapaukset) {
    // Laps left by the previous case would be renumbered together with the new ones.
    Poista_Aikatietueet(karsina, 0, 'C');
    for (const auto& [kierros, aika] : t.kierrokset) ASSERT_GE(Aseta_Aikatietue(karsina, kierros, aika, 'C'), 0);
    // The removal and the setters above run with sharing on, so whatever they queue must be
    // dropped before the call under test.
    Tyhjenna_Verkkojono();
    if (t.lisattavia == 0)
      Jarjesta_Kierrosajat(karsina);
    else
      Lisaa_Kierroksia(karsina, K10_02, 360000, t.lisattavia);
    EXPECT_EQ(Jonotetut_Tietuesanomat(), t.sanomat) << t.nimi;
  }
  tietueiden_jako = false;
}

TEST_F(Aikatietueet, UusiJaKorjattuKierrosLahtevatMuille) {
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  // With no laps stored yet this becomes lap 1, which is the point number looked for in both
  // messages.
  ASSERT_EQ(Lisaa_Kierros(karsina, K10_05), 4);
  const std::vector<std::string> uusi = Jonotetut_Tietuesanomat();
  Tyhjenna_Verkkojono();
  // An earlier passing within the window replaces the lap's time.
  ASSERT_EQ(Tarkista_Kierrosajan_Tupla(karsina, K10_05 - 500, 1000), 4);
  const std::vector<std::string> korjattu = Jonotetut_Tietuesanomat();
  Tyhjenna_Verkkojono();
  tietueiden_jako = false;
  ASSERT_EQ(uusi.size(), 1u);
  EXPECT_NE(uusi[0].find("<type>C</type><point>1</point><elapsed>10:05:00.000</elapsed>"), std::string::npos) << uusi[0];
  ASSERT_EQ(korjattu.size(), 1u);
  EXPECT_NE(korjattu[0].find("<type>C</type><point>1</point><elapsed>10:04:59.500</elapsed>"), std::string::npos)
      << korjattu[0];
}

// The keys stay and the split times are dealt out again, earliest to the shortest distance: 10:05
// to 2500, 10:10 to 5000 and 10:15 to 7500. The 'B' record at 3000 lies between them and keeps
// both its place and its value.
TEST_F(Aikatietueet, ValiajatMatkanMukaiseenJarjestykseen) {
  ASSERT_EQ(Aseta_Aikatietue(karsina, 7500, K10_05, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5000, K10_15, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 3000, 2, 'B'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 2500, K10_10, 'V'), 1);
  Jarjesta_Valiajat(karsina);
  EXPECT_EQ(Lista(karsina), (std::vector<std::string>{"7500 V 36900000", "5000 V 36600000", "3000 B 2",
                                                      "2500 V 36300000"}));
}

// Compares a passing with the stored laps using a 1000 ms window. The result is 0 when it matches
// no lap, 15 when it repeats one, 4 when it replaces a lap's time and the negated lap number when
// it falls where a lap is missing. For example, 10:10 lies between lap 2 at 10:05 and lap 4 at
// 10:15, so the result is -3.
TEST_F(Aikatietueet, KierrosajanTuplanTarkistus) {
  struct Tapaus {
    std::uint32_t aika;
    int tulos;
    const char* viides;  // lap 5 afterwards
  };
  // Laps 5, 4, 2 and 1; lap 3 is missing.
  const Tapaus tapaukset[] = {
      {K10_10, -3, "5 C 37200000"},           // between laps 2 and 4: fills lap 3
      {K10_20 + 60000, 0, "5 C 37200000"},    // after the last lap
      {K10_20 + 500, 15, "5 C 37200000"},     // taken already
      {K10_20 - 500, 4, "5 C 37199500"},      // an earlier time replaces it
      {K10_00 - 600000, 0, "5 C 37200000"},   // before every lap
  };
  for (const Tapaus& t : tapaukset) {
    // One case changes the time of lap 5, so the list is built afresh for each.
    Poista_Aikatietueet(karsina, 0, 0);
    const std::pair<int, std::uint32_t> kierrokset[] = {{5, K10_20}, {4, K10_15}, {2, K10_05}, {1, K10_00}};
    for (const auto& [kierros, aika] : kierrokset) ASSERT_EQ(Aseta_Aikatietue(karsina, kierros, aika, 'C'), 1);
    kilpailijat[karsina]->Rounds = 5;
    const std::uint32_t laskuri = muutoslaskuri;
    EXPECT_EQ(Tarkista_Kierrosajan_Tupla(karsina, t.aika, 1000), t.tulos) << t.aika;
    EXPECT_EQ(Lista(karsina)[0], t.viides) << t.aika;
    // The change counter moves only in the case that replaces a time, and then by exactly one.
    EXPECT_EQ(muutoslaskuri, laskuri + (t.tulos == 4 ? 1u : 0u)) << t.aika;
  }
}

// A new lap is announced to the lap window as a command message. A window with a recording
// procedure stands in for the real one, and the old handle is put back before the messages are
// checked, so a failed check there cannot leave the global pointing at a destroyed window.
TEST_F(Aikatietueet, KierrosIlmoitetaanRatakierrosikkunalle) {
  const HWND aiempi = ratakierrosikkuna;
  kirjatut_viestit.clear();
  ratakierrosikkuna = Luo_Testi_Ikkuna("AikatietueetRatakierrokset", Kirjaava_Proseduuri);
  ASSERT_NE(ratakierrosikkuna, nullptr);
  kilpailijat[karsina]->Starttime = K10_00;
  EXPECT_EQ(Lisaa_Kierros(karsina, K10_05), 4);
  // Lets waiting messages reach the recording procedure before they are read.
  pftest::Pump();
  const std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(ratakierrosikkuna, WM_COMMAND);
  DestroyWindow(ratakierrosikkuna);
  ratakierrosikkuna = aiempi;
  kirjatut_viestit.clear();
  ASSERT_EQ(viestit.size(), 1u);
  // The notice code is in the low word and the class index in the high word of wParam; lParam
  // carries the competitor's index.
  EXPECT_EQ(LOWORD(viestit[0].wParam), RATAKIERROS_ILMOITUS);
  EXPECT_EQ(HIWORD(viestit[0].wParam), sarja);
  EXPECT_EQ(viestit[0].lParam, karsina);
}

TEST_F(Aikatietueet, KierroksenLisaysJaViimeisinKierros) {
  kilpailijat[karsina]->Starttime = K10_00;
  int kierros = 99;
  // Without laps the start time is returned and the lap number is set to 0, so a first lap can be
  // measured from the start.
  EXPECT_EQ(Viimeisin_Kierros(karsina, &kierros), K10_00);
  EXPECT_EQ(kierros, 0);

  ASSERT_EQ(Aseta_Aikatietue(karsina, 5000, K10_02, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 0, 7, 'R'), 1);
  const std::uint32_t laskuri = muutoslaskuri;
  EXPECT_EQ(Lisaa_Kierros(karsina, K10_05), 4);
  // The lap stands after "0 R" although its key is larger, so a lap added this way is not placed
  // by key among the other types. The next one goes in front of the earlier lap, which keeps the
  // laps together with the latest first.
  EXPECT_EQ(Lista(karsina), (std::vector<std::string>{"5000 V 36120000", "0 R 7", "1 C 36300000"}));
  EXPECT_EQ(kilpailijat[karsina]->Rounds, 1);
  EXPECT_EQ(muutoslaskuri, laskuri + 1);
  // Besides the counter, the competitor's own bit is set in the table of changed competitors.
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, karsina), 0);

  EXPECT_EQ(Lisaa_Kierros(karsina, K10_09), 4);
  EXPECT_EQ(Lista(karsina),
            (std::vector<std::string>{"5000 V 36120000", "0 R 7", "2 C 36540000", "1 C 36300000"}));
  EXPECT_EQ(kilpailijat[karsina]->Rounds, 2);
  EXPECT_EQ(Viimeisin_Kierros(karsina, &kierros), K10_09);
  EXPECT_EQ(kierros, 2);
  // The second argument is a ceiling: the result is the highest lap number not above it, or 0 when
  // there is none. With laps 1 and 2, ceilings 5, 1 and 0 give 2, 1 and 0.
  EXPECT_EQ(Suurin_Kierrosnumero(karsina, 5), 2);
  EXPECT_EQ(Suurin_Kierrosnumero(karsina, 1), 1);
  EXPECT_EQ(Suurin_Kierrosnumero(karsina, 0), 0);
}

TEST_F(Aikatietueet, ViimeisimmatAjatJaAvainAjalle) {
  int matka = 5;
  EXPECT_EQ(Viimeisin_Valiaika(karsina, &matka), -1);  // no split-point table
  EXPECT_EQ(matka, 0);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 7500, K10_10, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 5000, K10_15, 'V'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 4, K10_09, 'C'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 2, K10_20, 'O'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 2, 30000, 'D'), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 1, 45000, 'D'), 1);

  std::int32_t aika = -1;
  std::int32_t sakot = -1;
  char tyyppi = 0;
  // With '*' the latest time of day wins whatever its type or place in the list, here 'O' at
  // 10:20. The 'D' records are summed separately as penalties: 30000 + 45000 = 75000.
  EXPECT_EQ(Viimeisin_Aika(karsina, &aika, &sakot, '*', &tyyppi), 2);
  EXPECT_EQ(aika, static_cast<std::int32_t>(K10_20));
  EXPECT_EQ(sakot, 75000);
  EXPECT_EQ(tyyppi, 'O');
  // The later time decides, not the longer distance: 5000 has 10:15 while 7500 has 10:10.
  EXPECT_EQ(Viimeisin_Aika(karsina, &aika, &sakot, 'V', &tyyppi), 5000);
  EXPECT_EQ(aika, static_cast<std::int32_t>(K10_15));
  EXPECT_EQ(tyyppi, 'V');
  EXPECT_EQ(Viimeisin_Aika(karsina, &aika, &sakot, 'G', &tyyppi), 0);
  EXPECT_EQ(aika, 0);

  {
    Valiaikapiste taulu[48] = {};
    sarjat[sarja].IntermedTable = taulu;
    EXPECT_EQ(Viimeisin_Valiaika(karsina, &matka), static_cast<std::int32_t>(K10_15));
    // The table is a local array, so the class must let go of it before the block ends and the
    // pointer dangles.
    sarjat[sarja].IntermedTable = nullptr;
  }
  EXPECT_EQ(matka, 5000);

  // Looks for the record with exactly this time and returns its key, or 0 when there is none.
  EXPECT_EQ(Avain_Ajalle(karsina, K10_10, 'V', &tyyppi), 7500);
  EXPECT_EQ(tyyppi, 'V');
  tyyppi = 0;
  EXPECT_EQ(Avain_Ajalle(karsina, K10_09, 'V', &tyyppi), 0);  // not a Hyrox class
  EXPECT_EQ(tyyppi, 0);
  sarjat[sarja].Sporttype_Family = 'n';
  // With this sport family a time that matches no split is looked for among the laps as well, and
  // the type output tells which kind was found. If neither matches, the type becomes '*'. With no
  // type pointer the lap at 10:09 is not reported.
  EXPECT_EQ(Avain_Ajalle(karsina, K10_09, 'V', &tyyppi), 4);
  EXPECT_EQ(tyyppi, 'C');
  EXPECT_EQ(Avain_Ajalle(karsina, K10_02, 'V', &tyyppi), 0);
  EXPECT_EQ(tyyppi, '*');
  EXPECT_EQ(Avain_Ajalle(karsina, K10_09, 'V', nullptr), 0);
}

// The result is 15 when a penalty loop lies within the window and 17 when none does. The limit
// itself belongs to the window: a difference of 2000 matches and 2001 does not.
TEST_F(Aikatietueet, SakkokierrosAjalla) {
  ASSERT_EQ(Aseta_Sakkokierros(karsina, 3000, K10_05), 1);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 2500, K10_10, 'V'), 1);
  EXPECT_EQ(On_Sakkokierros_Ajalla(karsina, K10_05 + 2000, 2000), 15);
  EXPECT_EQ(On_Sakkokierros_Ajalla(karsina, K10_05 - 2001, 2000), 17);
  EXPECT_EQ(On_Sakkokierros_Ajalla(karsina, K10_10, 2000), 17);  // a split, not a loop
}

// Slot reuse releases every record into the free list, and releasing the
// tables gives them all back to the heap (the leak check at the end of the
// program finds anything left).
TEST_F(Aikatietueet, TuhansienTietueidenKisaVapautuuKokonaan) {
  constexpr int KILPAILIJOITA = 1000;
  // The fixture's competitor has index 0, so the added ones must get the indexes from 1 upwards in
  // order.
  for (int i = 1; i < KILPAILIJOITA; ++i) ASSERT_EQ(Lisaa_Kilpailija(sarja, i + 1, "X", 0), i);
  for (int i = 0; i < KILPAILIJOITA; ++i) {
    for (int p = 1; p <= 4; ++p) ASSERT_EQ(Aseta_Aikatietue(i, p * 2500, K10_00 + p * 1000, 'V'), 1);
    // Each competitor now has five records, four splits and one lap; the free-list counts below
    // build on this number.
    ASSERT_EQ(Lisaa_Kierros(i, K10_20), 4);
  }
  ASSERT_GE(Poista_Kilpailija(10, 1, 0), 0);
  ASSERT_GE(Poista_Kilpailija(20, 1, 0), 0);
  EXPECT_EQ(Lisaa_Kilpailija(sarja, 1001, "Uusi", 0), 10);
  EXPECT_EQ(kilpailijat[10]->Aikatietueet, nullptr);
  // Only the five records of slot 10 are free at this point. Those of slot 20 join them when that
  // slot is reused in its turn.
  EXPECT_EQ(Vapaita(), 5);
  EXPECT_EQ(Lisaa_Kilpailija(sarja, 1002, "Toinen", 0), 20);
  EXPECT_EQ(Vapaita(), 10);
  EXPECT_EQ(Aseta_Aikatietue(10, 2500, K10_05, 'V'), 1);
  EXPECT_EQ(Vapaita(), 9);

  EXPECT_EQ(Vapauta_Valiaikamuisti(4), 4);
  for (int i = 0; i < KILPAILIJOITA; ++i) ASSERT_EQ(kilpailijat[i]->Aikatietueet, nullptr) << i;
  // The count is still 9, so the competitors' lists went straight to the heap and not through the
  // free list. Argument 4 selects the lists and argument 1 the free records; each call returns the
  // part it released.
  EXPECT_EQ(Vapaita(), 9);
  EXPECT_EQ(Vapauta_Valiaikamuisti(1), 1);
  EXPECT_EQ(vapaat_aikatietueet, nullptr);

  // The tables' release takes lists and free records too.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Aseta_Aikatietue(i, 1, K10_05, 'C'), 1);
  // Leaves one record in the free list, so that the final release meets both live and free
  // records.
  EXPECT_EQ(Poista_Aikatietueet(50, 0, 0), 1);
  Vapauta_Kisataulut();
  EXPECT_EQ(vapaat_aikatietueet, nullptr);
}

// Argument 2 releases the classes' point tables and leaves the competitors' lists alone. The
// second class also has a table of shooting places, to show that this goes along with the split
// points.
TEST_F(Aikatietueet, LuokkienPistetaulutVapautuvat) {
  const int ammunta = Tee_Testisarja("N21", 100);
  ASSERT_GE(ammunta, 1);
  sarjat[ammunta].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  for (int s : {sarja, ammunta}) {
    // The release frees these tables, so they must come from the program's own allocator; a local
    // array would not do here.
    sarjat[s].IntermedTable = static_cast<Valiaikapiste*>(Varaa_Muisti(nullptr, 48 * sizeof(Valiaikapiste)));
    ASSERT_NE(sarjat[s].IntermedTable, nullptr);
    sarjat[s].Intermedpoints = 3;
  }
  sarjat[ammunta].Ammuntapaikat = static_cast<Ammuntapaikka*>(Varaa_Muisti(nullptr, 20 * sizeof(Ammuntapaikka)));
  ASSERT_NE(sarjat[ammunta].Ammuntapaikat, nullptr);
  sarjat[ammunta].ClassPenaltyPoints = 2;
  ASSERT_EQ(Aseta_Aikatietue(karsina, 2500, K10_05, 'V'), 1);

  EXPECT_EQ(Vapauta_Valiaikamuisti(2), 2);
  for (int s : {sarja, ammunta}) {
    EXPECT_EQ(sarjat[s].IntermedTable, nullptr) << s;
    // The count has to drop with the table, or a loop bounded by it would read through a null
    // pointer.
    EXPECT_EQ(sarjat[s].Intermedpoints, 0) << s;
  }
  EXPECT_EQ(sarjat[ammunta].Ammuntapaikat, nullptr);
  EXPECT_EQ(sarjat[ammunta].ClassPenaltyPoints, 0);
  EXPECT_EQ(Lista(karsina), (std::vector<std::string>{"2500 V 36300000"}));  // lists stay
}

}  // namespace
