// Result state of competitors, class statistics and the completion of a class.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "federation/fis_monitori.h"
#include "frame/ajastin.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/tulostila.h"
#include "support/testikansio.h"

namespace {

// The class settings and the competitor's fields of a table row.
struct Tilanne {
  // The table rows fill these twelve fields by position, so a new or moved field shifts the
  // meaning of each row below.
  int avain, avain2;      // first and second sort key
  std::uint32_t liputB;   // type and summing code
  std::uint32_t liputC;   // deciding place
  int laji;               // sport family
  bool kierroskisa;       // A bit 27 with 3 laps
  std::uint32_t tila;
  std::int16_t sija;
  std::int32_t tulos;
  float pisteet;
  std::uint16_t osia;
  std::uint8_t joukkue;   // Teamsize
};

// Every global that the result state reads or writes, back to its start value.
class Tulostila : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so the check keeps the
    // lines below from touching tables that may not exist.
    if (HasFatalFailure()) return;
    Nollaa();
    A = Tee_Testisarja("M21");
    B = Tee_Testisarja("N21");
    ASSERT_EQ(A, 1);
    ASSERT_EQ(B, 2);
  }
  void TearDown() override {
    Vapauta_Kaikki_Osatulokset();
    if (sarjat != nullptr) {
      // A test may have pointed MemberSet at an array on its own stack, which is gone by now; the
      // pointer is dropped before the base class takes the tables down.
      for (int i = 0; i < MaximiSarjat; ++i) sarjat[i].MemberSet = nullptr;
    }
    Nollaa();
    Kisatesti::TearDown();
  }
  static void Nollaa() {
    tilan_sarja = tilan_odottavat = tilan_poissa = 0;
    Beep_taajuus = 770;
    Beep_kesto = 500;
    autokopiot = 0;
    Bonusvajat = 1;
    osakisojen_maara = 0;
    sarjakisan_tyyppi = 0;
    sarjakisan_isot = 1;
    paaikkuna = nullptr;
    fis_monitori = nullptr;
    tilarivi = nullptr;
  }

  // A competitor of the class with a result (0 = none) and a status word.
  int Kilpailija_(int sarja, std::int32_t tulos, std::uint32_t tila = 0) {
    // The return value is the index into kilpailijat, which the tests rely on to run 0, 1, 2 in
    // order of adding; after a failure it is -1 and nothing is written.
    const int karsina = Lisaa_Kilpailija(sarja, Kilpailijoita_Varattu() + 1, "Testi", 0);
    EXPECT_GE(karsina, 0);
    if (karsina < 0) return -1;
    kilpailijat[karsina]->Totaltime = tulos;
    kilpailijat[karsina]->Flags = tila;
    return karsina;
  }
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }

  // Puts a table row into class A and the competitor.
  void Aseta(int karsina, const Tilanne& t) {
    // Assigns each field instead of adding bits, so nothing of the row before is left, including a
    // bit 0 that Odottaa_Tulosta has set in Flags.
    Sarja& s = sarjat[A];
    s.BestSeqFields_First = static_cast<std::uint8_t>(t.avain);
    s.BestSeqFields_Second = static_cast<std::uint8_t>(t.avain2);
    s.LiputA = t.kierroskisa ? SARJA_A_KIERROSLASKENTA : 0;
    s.LiputB = t.liputB;
    s.LiputC = t.liputC;
    s.Sporttype_Family = static_cast<std::uint8_t>(t.laji);
    s.TotalLaps = t.kierroskisa ? 3 : 0;
    s.Teamsize = t.joukkue;
    Kilpailija& k = K(karsina);
    k.Flags = t.tila;
    k.Rank = t.sija;
    k.Totaltime = t.tulos;
    k.Points = t.pisteet;
    k.Parts = t.osia;
  }

  int A = 0, B = 0;
};

// ---- Waiting for a result ------------------------------------------------------------

struct Odotustapaus {
  const char* nimi;
  Tilanne tilanne;
  int odottaa;
  std::uint32_t tila_jalkeen;
};

TEST_F(Tulostila, OdottaaTulostaJokaisellaTilalla) {
  // The last column is Flags after the call, because asking has a side effect: 0x10, 0x20, 0x40
  // and 0x80 gain bit 0, as in 0x10 to 0x11. A waiting row gives 1. The stored result 1 already
  // ends the waiting, and with 0x00040002 in liputB the parts decide: 2 of 3 wait, 3 of 3 do not,
  // while 0x00030002 waits even at 3 of 3.
  const Odotustapaus tapaukset[] = {
      {"aika", {105, 0, 0, 0, 0, false, 0x0, 0, 3600000, 0, 0, 0}, 0, 0x0},
      {"ei aikaa", {105, 0, 0, 0, 0, false, 0x0, 0, 0, 0, 0, 0}, 1, 0x0},
      {"tulos 1", {105, 0, 0, 0, 0, false, 0x0, 0, 1, 0, 0, 0}, 0, 0x0},
      {"DNF saa bitin 0", {105, 0, 0, 0, 0, false, 0x10, 0, 0, 0, 0, 0}, 0, 0x11},
      {"DSQ saa bitin 0", {105, 0, 0, 0, 0, false, 0x20, 0, 0, 0, 0, 0}, 0, 0x21},
      {"DNS saa bitin 0", {105, 0, 0, 0, 0, false, 0x40, 0, 0, 0, 0, 0}, 0, 0x41},
      {"NPS saa bitin 0", {105, 0, 0, 0, 0, false, 0x80, 0, 0, 0, 0, 0}, 0, 0x81},
      {"bitti 0", {105, 0, 0, 0, 0, false, 0x01, 0, 0, 0, 0, 0}, 0, 0x01},
      {"LAP", {105, 0, 0, 0, 0, false, 0x02, 0, 0, 0, 0, 0}, 0, 0x02},
      {"CSP", {105, 0, 0, 0, 0, false, 0x04, 0, 0, 0, 0, 0}, 0, 0x04},
      {"RAL", {105, 0, 0, 0, 0, false, 0x08, 0, 0, 0, 0, 0}, 0, 0x08},
      {"yritykset täynnä", {105, 0, 0, 0, 0, false, 0x200000, 0, 0, 0, 0, 0}, 0, 0x200000},
      {"pakotettu sija", {105, 0, 0, 0, 0, false, 0x200, 3, 0, 0, 0, 0}, 0, 0x200},
      {"pakotettu ilman sijaa", {105, 0, 0, 0, 0, false, 0x200, 0, 0, 0, 0, 0}, 1, 0x200},
      {"ulkopuolinen ilman aikaa", {105, 0, 0, 0, 0, false, 0x1000, 0, 0, 0, 0, 0}, 1, 0x1000},
      {"yhteislähtö ilman aikaa", {105, 0, 0, 0, 0, false, 0x100, 0, 0, 0, 0, 0}, 1, 0x100},
      {"kokonaistulos osia vajaa", {105, 0, 0x00040002, 0, 0, false, 0x0, 0, 0, 0, 2, 3}, 1, 0x0},
      {"kokonaistulos osat täynnä", {105, 0, 0x00040002, 0, 0, false, 0x0, 0, 0, 0, 3, 3}, 0, 0x0},
      {"kokonaistulos muu summaus", {105, 0, 0x00030002, 0, 0, false, 0x0, 0, 0, 0, 3, 3}, 1, 0x0},
      {"pisteet 0", {111, 0, 0, 0, 0, false, 0x0, 0, 0, 0.0f, 0, 0}, 1, 0x0},
      {"pisteet 0.5", {111, 0, 0, 0, 0, false, 0x0, 0, 0, 0.5f, 0, 0}, 0, 0x0},
      {"pisteet kierroskisassa", {111, 0, 0, 0, 0, true, 0x0, 0, 5000, 5.0f, 0, 0}, 1, 0x0},
      {"pyöräily ilman aikaa", {111, 0, 0, 0, 70, false, 0x0, 0, 0, 5.0f, 0, 0}, 1, 0x0},
      {"pyöräily ajalla", {111, 0, 0, 0, 70, false, 0x0, 0, 100, 0.0f, 0, 0}, 0, 0x0},
      {"pyöräily kokonaistulos", {111, 0, 0x2, 0, 70, false, 0x0, 0, 0, 0.0f, 0, 0}, 0, 0x0},
      {"kierrokset ilman mitään", {114, 0, 0, 0, 0, false, 0x0, 0, 0, 0.0f, 0, 0}, 1, 0x0},
      {"kierrokset pisteet -1", {114, 0, 0, 0, 0, false, 0x0, 0, 0, -1.0f, 0, 0}, 0, 0x0},
      {"kierrokset aika", {114, 0, 0, 0, 0, false, 0x0, 0, 5, 0.0f, 0, 0}, 0, 0x0},
  };
  const int k = Kilpailija_(A, 0);
  ASSERT_GE(k, 0);
  for (const Odotustapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Aseta(k, t.tilanne);
    EXPECT_EQ(Odottaa_Tulosta(k), t.odottaa);
    EXPECT_EQ(K(k).Flags, t.tila_jalkeen);
  }
  // Indexes outside the reserved competitors give 0, the same answer as for one who has a result,
  // so a caller cannot tell the two apart.
  EXPECT_EQ(Odottaa_Tulosta(-1), 0);
  EXPECT_EQ(Odottaa_Tulosta(500), 0);
}

// ---- A final outcome ---------------------------------------------------------------------

struct Lopputulostapaus {
  const char* nimi;
  Tilanne tilanne;
  int lopputulos;
};

TEST_F(Tulostila, OnLopputulosJokaisellaTilalla) {
  // Not the mirror image of Odottaa_Tulosta: the result 1 and a lone 0x02 wait for nothing, yet
  // are no final outcome either; a time counts from 2 up. With first key 27 the second key chooses
  // the rule: full parts and 3 points are final under 111 but not under 105, where a time of 2 is.
  // At 2 parts of 5 with the 0x40000000 bit, liputC 0x08 gives an outcome and 0x0C does not.
  const Lopputulostapaus tapaukset[] = {
      {"bitti 0 ajalla", {105, 0, 0, 0, 0, false, 0x01, 0, 5000, 0, 0, 0}, 0},
      {"DNF bitillä 0", {105, 0, 0, 0, 0, false, 0x11, 0, 5000, 0, 0, 0}, 0},
      {"RAL", {105, 0, 0, 0, 0, false, 0x08, 0, 0, 0, 0, 0}, 1},
      {"CSP", {105, 0, 0, 0, 0, false, 0x04, 0, 0, 0, 0, 0}, 1},
      {"yritykset täynnä", {105, 0, 0, 0, 0, false, 0x200000, 0, 0, 0, 0, 0}, 1},
      {"pakotettu sija", {105, 0, 0, 0, 0, false, 0x200, 2, 0, 0, 0, 0}, 1},
      {"pakotettu ilman sijaa", {105, 0, 0, 0, 0, false, 0x200, 0, 0, 0, 0, 0}, 0},
      {"kuntoilu", {105, 0, 0, 0, 10, false, 0x0, 0, 0, 0, 0, 0}, 1},
      {"ulkopuolinen", {105, 0, 0, 0, 0, false, 0x1000, 0, 0, 0, 0, 0}, 1},
      {"LAP ilman aikaa", {105, 0, 0, 0, 0, false, 0x02, 0, 0, 0, 0, 0}, 0},
      {"aika 1", {105, 0, 0, 0, 0, false, 0x0, 0, 1, 0, 0, 0}, 0},
      {"aika 2", {105, 0, 0, 0, 0, false, 0x0, 0, 2, 0, 0, 0}, 1},
      {"kokonaistulos osat täynnä", {105, 0, 0x00040002, 0, 0, false, 0x0, 0, 0, 0, 3, 3}, 1},
      {"kokonaistulos osia vajaa", {105, 0, 0x00040002, 0, 0, false, 0x0, 0, 0, 0, 2, 3}, 0},
      {"pisteet 0.5", {111, 0, 0, 0, 0, false, 0x0, 0, 0, 0.5f, 0, 0}, 1},
      {"pisteet 0 aika 2", {111, 0, 0, 0, 0, false, 0x0, 0, 2, 0, 0, 0}, 1},
      {"pisteet 0 aika 1", {111, 0, 0, 0, 0, false, 0x0, 0, 1, 0, 0, 0}, 0},
      {"osat: yhden tulos ja määräävä sija", {27, 105, 0x40000000, 0x08, 0, false, 0x0, 0, 0, 0, 2, 5}, 1},
      {"osat: vajaa ilman yhden tulosta", {27, 105, 0, 0x08, 0, false, 0x0, 0, 5000, 3.0f, 2, 5}, 0},
      {"osat: yhden tulos, osia alle sijan", {27, 105, 0x40000000, 0x0C, 0, false, 0x0, 0, 5000, 0, 2, 5}, 0},
      {"osat täynnä, pisteet", {27, 111, 0, 0, 0, false, 0x0, 0, 0, 3.0f, 5, 5}, 1},
      {"osat täynnä, aika 2", {27, 111, 0, 0, 0, false, 0x0, 0, 2, 0, 5, 5}, 1},
      {"osat täynnä, avain 105 pisteillä", {27, 105, 0, 0, 0, false, 0x0, 0, 0, 3.0f, 5, 5}, 0},
      {"osat täynnä, avain 105 ajalla", {27, 105, 0, 0, 0, false, 0x0, 0, 2, 0, 5, 5}, 1},
      {"kierrokset pisteillä", {114, 0, 0, 0, 0, false, 0x0, 0, 0, 5.0f, 0, 0}, 0},
      {"kierrokset ajalla", {114, 0, 0, 0, 0, false, 0x0, 0, 2, 0, 0, 0}, 1},
      {"muu avain pisteillä", {0, 0, 0, 0, 0, false, 0x0, 0, 0, 5.0f, 0, 0}, 1},
      {"muu avain ilman", {0, 0, 0, 0, 0, false, 0x0, 0, 0, 0, 0, 0}, 0},
  };
  const int k = Kilpailija_(A, 0);
  ASSERT_GE(k, 0);
  for (const Lopputulostapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Aseta(k, t.tilanne);
    EXPECT_EQ(On_Lopputulos(k), t.lopputulos);
    EXPECT_EQ(K(k).Flags, t.tilanne.tila);  // nothing is marked here
  }
  EXPECT_EQ(On_Lopputulos(-1), 0);
}

TEST_F(Tulostila, TilaluokkaJokaisellaTilalla) {
  // The rows fix which status wins when several bits are up: 0x1000 before the rest, then 0x40
  // before 0x10 (0x51 gives 5), and 0x10 before 0x20 (0x31 gives 3). Bit 0 matters too: 0x40 alone
  // gives class 1, 0x41 class 5. Bit 0 alone gives 6 even with a time, and so it does with 0x02,
  // 0x08 or 0x80, but with 0x04 it gives 3.
  const struct {
    std::uint32_t tila;
    std::int32_t tulos;
    int luokka;
  } tapaukset[] = {
      {0x0, 5000, 0},   {0x0, 1, 0},     {0x0, 0, 1},     {0x0, -5, 1},    {0x40, 0, 1},  {0x1000, 5000, 2},
      {0x1041, 0, 2},   {0x41, 0, 5},    {0x51, 0, 5},    {0x11, 0, 3},    {0x05, 0, 3},  {0x21, 0, 4},
      {0x31, 0, 3},     {0x81, 0, 6},    {0x01, 5000, 6}, {0x03, 0, 6},    {0x09, 0, 6},
  };
  const int k = Kilpailija_(A, 0);
  ASSERT_GE(k, 0);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << std::hex << t.tila << " " << std::dec << t.tulos);
    K(k).Flags = t.tila;
    K(k).Totaltime = t.tulos;
    EXPECT_EQ(Anna_Tilaluokka(k), t.luokka);
  }
}

TEST_F(Tulostila, Kierroskisa) {
  // Two roads lead to 1: the lap flag with at least 2 laps, or discipline 15, which needs neither
  // flag nor laps. Five laps without the flag give 0, and so does the flag with one lap.
  const struct {
    int sarja;
    std::uint32_t liputA;
    std::uint16_t kierroksia;
    int laji, alalaji, tulos;
  } tapaukset[] = {
      {1, SARJA_A_KIERROSLASKENTA, 2, 0, 0, 1}, {1, SARJA_A_KIERROSLASKENTA, 1, 0, 0, 0},
      {1, 0, 5, 0, 0, 0},                        {1, 0, 0, 0, 15, 1},
      {1, 0, 0, 100, 15, 1},                     {1, 0, 0, 1, 14, 0},
      {0, SARJA_A_KIERROSLASKENTA, 5, 0, 15, 0}, {-1, 0, 0, 0, 0, 0},
      {30000, 0, 0, 0, 0, 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.sarja << " " << t.kierroksia << " " << t.alalaji);
    // Slot 0 is filled like class A, so the 0 for class 0 comes from the check of the number and
    // not from an empty record.
    for (int s : {0, A}) {
      sarjat[s].LiputA = t.liputA;
      sarjat[s].TotalLaps = t.kierroksia;
      sarjat[s].Sporttype_Family = static_cast<std::uint8_t>(t.laji);
      sarjat[s].Sporttype_Discipline = static_cast<std::uint8_t>(t.alalaji);
    }
    EXPECT_EQ(On_Kierroskisa(t.sarja), t.tulos);
  }
}

// ---- Result and distance -------------------------------------------------------------------

TEST_F(Tulostila, TulosJaMatka) {
  struct Tapaus {
    const char* nimi;
    int laji, avain;
    bool kierroskisa;
    std::uint32_t lahto, maali;
    std::int32_t tulos, sakko;
    std::uint16_t kierroksia;
    unsigned char bonusvajat;
    std::int32_t odotettu;
    int matka;
  };
  // Distance by laps is the first lap plus the rest at full lap length: 3 rounds give 1200 + 2 *
  // 1000 = 3200, 1 round gives 1200. Family 110 multiplies instead, 1000 * 8 = 8000. Without a
  // stored result the lap race takes finish less start, 36600000 - 36000000 = 600000, and adds
  // Penalty 2000 when Bonusvajat is 1. With neither result nor finish time the result is 0, and
  // outside lap races the distance too.
  const Tapaus tapaukset[] = {
      {"tulos", 0, 105, false, 36000000, 0, 3600000, 0, 0, 1, 3600000, 10000},
      {"tulos 1", 0, 105, false, 36000000, 0, 1, 0, 0, 1, 1, 10000},
      {"hyrox tulos", 110, 105, false, 36000000, 0, 5, 0, 0, 1, 5, 8000},
      {"kierrosavain tulos", 0, 114, false, 36000000, 0, 100, 0, 3, 1, 100, 3200},
      {"ei väliaikoja", 0, 105, false, 36000000, 0, 0, 0, 0, 1, 0, 0},
      {"ei väliaikoja, hyvitys", 0, 105, false, 36000000, 0, 0, 5000, 0, 1, 0, 0},
      {"hyrox ilman aikoja", 110, 105, false, 36000000, 0, 0, 0, 0, 1, 0, 0},
      {"kierroskisa maalissa", 0, 105, true, 36000000, 36600000, 0, 0, 3, 1, 600000, 3200},
      {"kierroskisa hyvityksellä", 0, 105, true, 36000000, 36600000, 0, 2000, 3, 1, 602000, 3200},
      {"kierroskisa ilman bonusvajoja", 0, 105, true, 36000000, 36600000, 0, 2000, 3, 0, 600000, 3200},
      {"kierroskisa kesken", 0, 105, true, 36000000, 0, 0, 0, 1, 1, 0, 1200},
  };
  const int k = Kilpailija_(A, 0);
  ASSERT_GE(k, 0);
  Sarja& s = sarjat[A];
  s.Distance = 10000;
  s.FirstLapLen = 1200;
  s.LapLength = 1000;
  s.HyroxPhase = 8;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    s.Sporttype_Family = static_cast<std::uint8_t>(t.laji);
    s.Distance = t.laji == 110 ? 1000 : 10000;
    s.BestSeqFields_First = static_cast<std::uint8_t>(t.avain);
    s.LiputA = t.kierroskisa ? SARJA_A_KIERROSLASKENTA : 0;
    s.TotalLaps = t.kierroskisa ? 3 : 0;
    K(k).Starttime = t.lahto;
    K(k).Finishtime = t.maali;
    K(k).Totaltime = t.tulos;
    K(k).Penalty = t.sakko;
    K(k).Rounds = t.kierroksia;
    Bonusvajat = t.bonusvajat;
    // A value no row expects, so a call that leaves matka unwritten fails, also where 0 is the
    // answer.
    int matka = -7;
    EXPECT_EQ(Anna_Tulos_Ja_Matka(k, &matka), t.odotettu);
    EXPECT_EQ(matka, t.matka);
  }
  int matka = -7;
  EXPECT_EQ(Anna_Tulos_Ja_Matka(-1, &matka), 0);
  EXPECT_EQ(matka, 0);
}

// ---- Part results of a series ------------------------------------------------------------

TEST_F(Tulostila, OsakisanParasAika) {
  // In part 0 class A has 100 and 90, so 90 wins; in part 1 the 0 is skipped as no result and 50
  // is left. The 10s belong to class B and must not leak into A.
  std::vector<Osakisatulos> a{{100, 1, 0}, {0, 0, 0}, {80, 2, 0}};
  std::vector<Osakisatulos> b{{90, 3, 0}, {50, 1, 0}, {0, 0, 0}};
  std::vector<Osakisatulos> c{{10, 1, 0}, {10, 1, 0}, {10, 1, 0}};
  const int ka = Kilpailija_(A, 0), kb = Kilpailija_(A, 0), kc = Kilpailija_(B, 0), kd = Kilpailija_(A, 0);
  ASSERT_EQ(kd, 3);
  ASSERT_TRUE(Anna_Osatulokset(ka, a));
  ASSERT_TRUE(Anna_Osatulokset(kb, b));
  ASSERT_TRUE(Anna_Osatulokset(kc, c));
  osakisojen_maara = 3;
  EXPECT_EQ(Anna_Osakisan_Paras_Aika(A, 0), 90u);
  EXPECT_EQ(Anna_Osakisan_Paras_Aika(A, 1), 50u);
  EXPECT_EQ(Anna_Osakisan_Paras_Aika(A, 2), 80u);
  EXPECT_EQ(Anna_Osakisan_Paras_Aika(B, 0), 10u);
  EXPECT_EQ(Anna_Osakisan_Paras_Aika(A, 3), 86400001u);
  EXPECT_EQ(Anna_Osakisan_Paras_Aika(A, -1), 86400001u);
  // Outside a series race the link heads time records, not part results.
  osakisojen_maara = 0;
  EXPECT_EQ(Anna_Osakisan_Paras_Aika(A, 0), 86400001u);
}

TEST_F(Tulostila, SeuraavaOsatulosSarjanSaannolla) {
  std::vector<Osakisatulos> tulokset{{3000, 4, 0}, {1000, 2, 0}, {2000, 1, 0}, {0, 0, 0}};
  const int k = Kilpailija_(A, 0), ilman = Kilpailija_(A, 0);
  ASSERT_GE(ilman, 0);
  ASSERT_TRUE(Anna_Osatulokset(k, tulokset));
  osakisojen_maara = 4;
  // Each row is type, isot, the value to pass, and the answer. The answers agree with the first
  // hit in stored order, not the nearest: type 1 with isot 1 and 2500 wants something smaller,
  // skips 3000 and stops at 1000 although 2000 is closer. Type 2 compares places instead of times:
  // above 1 the first is 4. Isot turns the comparison for types 1, 2 and 3, while type 0 looks
  // upward either way. Types 4 and -1 give 86400001.
  const struct {
    int tyyppi, isot;
    std::int32_t arvo, odotettu;
  } tapaukset[] = {
      {0, 1, 0, 3000},    {0, 1, 1500, 3000},     {0, 1, 3000, 86400001}, {0, 0, 1500, 3000},
      {1, 1, 2500, 1000}, {1, 1, 1000, 0},        {1, 0, 1500, 3000},     {1, 0, 3000, 86400001},
      {3, 1, 2500, 1000}, {3, 0, 2500, 3000},     {2, 1, 1, 4},           {2, 1, 4, 86400001},
      {2, 0, 2, 1},       {2, 0, 5, 4},           {4, 1, 0, 86400001},    {-1, 0, 0, 86400001},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.tyyppi << " " << t.isot << " " << t.arvo);
    sarjakisan_tyyppi = t.tyyppi;
    sarjakisan_isot = t.isot;
    EXPECT_EQ(Anna_Seuraava_Osatulos(k, t.arvo), t.odotettu);
  }
  sarjakisan_tyyppi = 0;
  EXPECT_EQ(Anna_Seuraava_Osatulos(ilman, 0), 86400001);
  osakisojen_maara = 0;
  EXPECT_EQ(Anna_Seuraava_Osatulos(k, 0), 86400001);
}

// ---- Class statistics ------------------------------------------------------------------------

// A time class of every status; each statistic counts its own members.
TEST_F(Tulostila, TilastotLaskevatTilatJaParhaat) {
  Sarja& s = sarjat[A];
  s.BestSeqFields_First = 105;
  // The first flag ranks the class by time, the second lets the count store the fastest and
  // slowest time; TilastotIlmanAikajarjestysta takes them apart.
  s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_PARHAAT_TALTEEN;
  Kilpailija_(A, 3000000);
  Kilpailija_(A, 2500000);
  const int dnf = Kilpailija_(A, 2700000, 0x10);
  Kilpailija_(A, 2000000, 0x02);    // LAP
  Kilpailija_(A, 1000000, 0x08);    // RAL
  Kilpailija_(A, 900000, 0x05);     // CSP
  Kilpailija_(A, 2600000, 0x21);    // DSQ
  Kilpailija_(A, 2400000, 0x41);    // DNS
  Kilpailija_(A, 3100000, 0x80);    // NPS
  Kilpailija_(A, 3500000, 0x1000);  // outside the competition
  // Index 10 proves that ten members of class A came before, so the 10 returned below leaves this
  // one out.
  ASSERT_EQ(Kilpailija_(B, 100), 10);

  Tilastolaskuri laskurit[TILASTOLASKUREITA];
  // Junk start values tell the two fields apart: maara must be overwritten, so 55 disappears,
  // while yhteensa is added to, so index 3 goes from 3 to 4.
  for (int i = 0; i < TILASTOLASKUREITA; ++i) laskurit[i] = {55, static_cast<std::uint16_t>(i)};
  EXPECT_EQ(Laske_Sarjan_Tilastot(A, 1, laskurit), 10);
  const std::uint16_t maarat[TILASTOLASKUREITA] = {0, 1, 1, 1, 1, 1, 1, 1, 1};
  const std::uint16_t yhteensa[TILASTOLASKUREITA] = {0, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int i = 0; i < TILASTOLASKUREITA; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laskurit[i].maara, maarat[i]);
    EXPECT_EQ(laskurit[i].yhteensa, yhteensa[i]);
  }
  EXPECT_EQ(K(dnf).Flags, 0x11u);  // marked out of the results and counted at once
  // Members with 0x02, 0x08 or 0x05 are left out of the bests, or 900000 would lead. The member
  // with 0x41 is not, and 2400000 is its time; the slowest, 3500000, belongs to the member with
  // 0x1000.
  EXPECT_EQ(s.Leader, 2400000u);
  EXPECT_EQ(s.ClassFastetsTime, 2400000u);
  EXPECT_EQ(s.ClassSlowestTime, 3500000u);

  // Without accumulating the totals stay.
  EXPECT_EQ(Laske_Sarjan_Tilastot(A, 0, laskurit), 10);
  EXPECT_EQ(laskurit[TILASTO_DNS].maara, 1);
  EXPECT_EQ(laskurit[TILASTO_DNS].yhteensa, 2);

  // A waiting member takes part with its stored value; the class bests stay.
  const int odottaja = Kilpailija_(A, 0);
  ASSERT_GE(odottaja, 0);
  EXPECT_EQ(Laske_Sarjan_Tilastot(A, 1, laskurit), 11);
  EXPECT_EQ(laskurit[TILASTO_ODOTTAA].maara, 1);
  EXPECT_EQ(laskurit[TILASTO_ODOTTAA].yhteensa, 1);
  // The stored 0 of the waiting member becomes the leader's value, while the fastest and slowest
  // are held back as long as somebody waits.
  EXPECT_EQ(s.Leader, 0u);
  EXPECT_EQ(s.ClassFastetsTime, 2400000u);
  EXPECT_EQ(s.ClassSlowestTime, 3500000u);
}

TEST_F(Tulostila, TilastotIlmanAikajarjestysta) {
  Sarja& s = sarjat[A];
  // Start values 7 and 8 show which fields were written. The time-rank flag alone sets Leader and
  // leaves the other two; the second flag alone writes the empty search values 86400001 and 0,
  // since no time was taken in.
  const struct {
    int avain;
    std::uint32_t liputA;
    std::uint32_t johtaja, nopein, hitain;
  } tapaukset[] = {
      {105, SARJA_A_AJAN_MUKAAN_SIJOITUS, 2000, 7, 8},
      {105, SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_PARHAAT_TALTEEN, 2000, 2000, 5000},
      {105, SARJA_A_PARHAAT_TALTEEN, 86400001, 86400001, 0},
      {111, SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_PARHAAT_TALTEEN, 86400001, 7, 8},  // both wait for points
  };
  Kilpailija_(A, 5000);
  Kilpailija_(A, 2000);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.avain << " " << std::hex << t.liputA);
    s.BestSeqFields_First = static_cast<std::uint8_t>(t.avain);
    s.LiputA = t.liputA;
    s.Leader = s.ClassFastetsTime = 7;
    s.ClassSlowestTime = 8;
    // Null counters are accepted when only the class fields are wanted.
    EXPECT_EQ(Laske_Sarjan_Tilastot(A, 0, nullptr), 2);
    EXPECT_EQ(s.Leader, t.johtaja);
    EXPECT_EQ(s.ClassFastetsTime, t.nopein);
    EXPECT_EQ(s.ClassSlowestTime, t.hitain);
  }
  EXPECT_EQ(Laske_Sarjan_Tilastot(0, 0, nullptr), 0);
}

TEST_F(Tulostila, VirtuaalisarjanTilastotJaTilanne) {
  const int v = Tee_Testisarja("V");
  ASSERT_EQ(v, 3);
  sarjat[v].LiputB = SARJATYYPPI_VIRTUAALI;
  sarjat[v].LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;  // no completion actions all the same
  sarjat[v].BestSeqFields_First = 105;
  const int a0 = Kilpailija_(A, 4000), b0 = Kilpailija_(B, 0, 0x41), a1 = Kilpailija_(A, 0);
  ASSERT_EQ(a1, 2);
  // Bits are indexed by karsina, so members of A and B can be mixed. The array is on the stack and
  // borrowed by MemberSet until TearDown clears the pointer.
  unsigned char jasenet[8] = {};
  Aseta_Bitti(jasenet, a0);
  Aseta_Bitti(jasenet, b0);
  Aseta_Bitti(jasenet, a1);
  sarjat[v].MemberSet = jasenet;
  pftest::ScriptedResponder vastaaja;

  Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
  EXPECT_EQ(Laske_Sarjan_Tilastot(v, 0, laskurit), 3);
  EXPECT_EQ(laskurit[TILASTO_ODOTTAA].maara, 1);
  EXPECT_EQ(laskurit[TILASTO_DNS].maara, 1);

  sarjat[v].LiputA |= SARJA_A_VALMIS;
  EXPECT_EQ(Laske_Yhdistelmasarjan_Tilanne(v), 3);
  EXPECT_EQ(tilan_sarja, v);
  EXPECT_EQ(tilan_odottavat, 1);
  EXPECT_EQ(tilan_poissa, 1);
  EXPECT_EQ(sarjat[v].LiputA & SARJA_A_VALMIS, 0u);

  // With the last waiting result in, the bit rises without a beep or a raise of the counter,
  // unlike Laske_Sarjan_Tilanne for an ordinary time class.
  K(a1).Totaltime = 3000;
  EXPECT_EQ(Laske_Yhdistelmasarjan_Tilanne(v), 3);
  EXPECT_EQ(tilan_odottavat, 0);
  EXPECT_EQ(sarjat[v].LiputA & SARJA_A_VALMIS, SARJA_A_VALMIS);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(muutoslaskuri, 3u);  // the three additions only

  // The own-members count of the virtual class has nobody; other classes give 0.
  EXPECT_EQ(Laske_Sarjan_Tilanne(v), 0);
  EXPECT_EQ(Laske_Yhdistelmasarjan_Tilanne(A), 0);
  EXPECT_EQ(Laske_Yhdistelmasarjan_Tilanne(0), 0);
}

// ---- Class status and completion ---------------------------------------------------------------

class Valmistuminen : public Tulostila {
 protected:
  void SetUp() override {
    Tulostila::SetUp();
    if (HasFatalFailure()) return;
    // Commands are posted to this window and lie in the queue until Komennot takes them, so the
    // tests need no message loop.
    ikkuna = Luo_Testi_Ikkuna("TulostilanPaaikkuna", DefWindowProc);
    ASSERT_TRUE(IsWindow(ikkuna));
    paaikkuna = ikkuna;
    Tyhjenna_Jono();
    sarjat[A].BestSeqFields_First = 105;
    sarjat[A].LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
  }
  void TearDown() override {
    if (IsWindow(monitori)) DestroyWindow(monitori);
    if (IsWindow(ikkuna)) DestroyWindow(ikkuna);
    Tulostila::TearDown();
  }
  void Tyhjenna_Jono() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  // Commands posted to the window, taken off the queue.
  std::vector<MSG> Komennot(HWND kohde) {
    // PeekMessage with PM_REMOVE empties the queue for this window and command range, so each call
    // reports only what was posted since the last one.
    std::vector<MSG> viestit;
    MSG m;
    while (PeekMessage(&m, kohde, WM_COMMAND, WM_COMMAND, PM_REMOVE)) viestit.push_back(m);
    return viestit;
  }
  int Pikatalletuksia() {
    int n = 0;
    // Other commands taken off on the way are dropped, so a test that wants them must call
    // Komennot itself first.
    for (const MSG& m : Komennot(ikkuna)) n += m.wParam == PIKATALLETUS_KOMENTO && m.lParam == 0 ? 1 : 0;
    return n;
  }
  // Counts from the start of the responder's log, so the number grows over a test unless shown is
  // cleared. Each beep must carry the frequency and duration set by Nollaa.
  static int Piippauksia(const pftest::ScriptedResponder& vastaaja) {
    int n = 0;
    for (const Prompt& p : vastaaja.shown) {
      if (p.kind != PromptKind::Beep) continue;
      EXPECT_EQ(p.flags, 770u);
      EXPECT_EQ(p.text, "500");
      ++n;
    }
    return n;
  }
  // The completion actions seen: beeps in all, the change counter and the
  // interim saves posted since the last look, as "beeps counter saves".
  std::string Toimet(const pftest::ScriptedResponder& vastaaja) {
    return std::to_string(Piippauksia(vastaaja)) + " " + std::to_string(muutoslaskuri) + " " +
           std::to_string(Pikatalletuksia());
  }
  bool Valmis(int sarja) const { return (sarjat[sarja].LiputA & SARJA_A_VALMIS) != 0; }

  HWND ikkuna = nullptr;
  HWND monitori = nullptr;
};

// The last finisher of a time class: one beep, one raise of the change
// counter, one interim save; the next counts do nothing more.
TEST_F(Valmistuminen, ViimeinenMaaliintulijaPiippaaKerran) {
  pftest::ScriptedResponder vastaaja;
  const int eka = Kilpailija_(A, 3000000), toka = Kilpailija_(A, 0);
  ASSERT_EQ(toka, 1);
  Kilpailija_(B, 0);
  // Adding competitors has raised the counter, so it starts from 0 only after them.
  muutoslaskuri = 0;

  EXPECT_EQ(Laske_Sarjan_Tilanne(A), 2);
  EXPECT_EQ(tilan_sarja, A);
  EXPECT_EQ(tilan_odottavat, 1);
  EXPECT_EQ(tilan_poissa, 0);
  EXPECT_FALSE(Valmis(A));
  EXPECT_EQ(Toimet(vastaaja), "0 0 0");

  K(toka).Totaltime = 3100000;
  EXPECT_EQ(Laske_Sarjan_Tilanne(A), 2);
  EXPECT_EQ(tilan_odottavat, 0);
  EXPECT_TRUE(Valmis(A));
  EXPECT_EQ(Toimet(vastaaja), "1 1 1");

  for (int kerta = 0; kerta < 2; ++kerta) {
    EXPECT_EQ(Laske_Sarjan_Tilanne(A), 2);
    EXPECT_TRUE(Valmis(A));
  }
  // Beeps and counter are running totals and stay at 1; the saves were taken off the queue by the
  // last look, so 0 means that no new one came.
  EXPECT_EQ(Toimet(vastaaja), "1 1 0");

  // A cleared result lowers the bit without a change; the next rise acts again.
  K(eka).Totaltime = 0;
  EXPECT_EQ(Laske_Sarjan_Tilanne(A), 2);
  EXPECT_FALSE(Valmis(A));
  EXPECT_EQ(muutoslaskuri, 1u);
  // A competitor who did not finish ends the waiting as a time does, so the bit rises a second
  // time and the totals go to 2.
  K(eka).Flags = TILA_DNF;
  EXPECT_EQ(Laske_Sarjan_Tilanne(A), 2);
  EXPECT_EQ(tilan_poissa, 1);
  EXPECT_TRUE(Valmis(A));
  EXPECT_EQ(Toimet(vastaaja), "2 2 1");
}

TEST_F(Valmistuminen, PisteillaSijoitettuEiPiippaa) {
  pftest::ScriptedResponder vastaaja;
  sarjat[A].BestSeqFields_First = 111;
  // Without the time-rank flag the count neither raises nor lowers the bit, so both starting
  // states are tried.
  sarjat[A].LiputA = 0;
  const int k = Kilpailija_(A, 0);
  ASSERT_GE(k, 0);
  K(k).Points = 12.5f;
  muutoslaskuri = 0;
  // The bit stays as the member lists set it.
  EXPECT_EQ(Laske_Sarjan_Tilanne(A), 1);
  EXPECT_FALSE(Valmis(A));
  sarjat[A].LiputA |= SARJA_A_VALMIS;
  EXPECT_EQ(Laske_Sarjan_Tilanne(A), 1);
  EXPECT_TRUE(Valmis(A));
  EXPECT_EQ(Toimet(vastaaja), "0 0 0");
}

TEST_F(Valmistuminen, SarjaValmisPaluuarvot) {
  pftest::ScriptedResponder vastaaja;
  // 255 means the bit was up already, 1 that the class completes in this call, 0 that it does not.
  // Without the time-rank flag the bit alone decides, so 3 waiting members still give 255. Family
  // 60 needs no flag: it completes when nobody waits. Only the answer 1 brings a beep and a save.
  const struct {
    const char* nimi;
    std::uint32_t liputA;
    int laji, odottavat, tulos, piippauksia;
  } tapaukset[] = {
      {"pisteillä, bitti pystyssä", SARJA_A_VALMIS, 0, 0, 255, 0},
      {"pisteillä, bitti alhaalla", 0, 0, 0, 0, 0},
      {"pisteillä, odottajia", SARJA_A_VALMIS, 0, 3, 255, 0},
      {"ajalla, odottajia", SARJA_A_AJAN_MUKAAN_SIJOITUS, 0, 2, 0, 0},
      {"ajalla, valmis jo", SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_VALMIS, 0, 0, 255, 0},
      {"ajalla, valmistuu", SARJA_A_AJAN_MUKAAN_SIJOITUS, 0, 0, 1, 1},
      {"hirvenhiihto valmistuu", 0, 60, 0, 1, 1},
      {"hirvenhiihto odottajia", 0, 60, 1, 0, 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    vastaaja.shown.clear();
    sarjat[A].LiputA = t.liputA;
    sarjat[A].Sporttype_Family = static_cast<std::uint8_t>(t.laji);
    EXPECT_EQ(Kasittele_Sarja_Valmis(A, t.odottavat), t.tulos);
    // Unary plus hands EXPECT_EQ a copy of the value, since the macro binds its arguments by
    // reference.
    EXPECT_EQ(+sarjat[A].LiputA, t.liputA);  // the caller keeps the bit
    EXPECT_EQ(Piippauksia(vastaaja), t.piippauksia);
    EXPECT_EQ(Pikatalletuksia(), t.piippauksia);
  }
  EXPECT_EQ(Kasittele_Sarja_Valmis(0, 0), 0);
  EXPECT_EQ(Kasittele_Sarja_Valmis(-1, 0), 0);
}

// A heat class of the FIS monitor's sport tells the open monitor of its completion.
TEST_F(Valmistuminen, FisMonitoriKuuleeEranValmistumisen) {
  pftest::ScriptedResponder vastaaja;
  monitori = Luo_Testi_Ikkuna("TulostilanFisMonitori", DefWindowProc);
  ASSERT_TRUE(IsWindow(monitori));
  // Levels 1 and 5 of family 4 are heard; 0 and 6 just outside them are not, nor is another family
  // or a closed monitor.
  const struct {
    int laji, taso;
    bool auki;
    int viesteja;
  } tapaukset[] = {
      {4, 1, true, 1}, {4, 5, true, 1}, {4, 6, true, 0}, {4, 0, true, 0}, {1, 2, true, 0}, {4, 2, false, 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.laji << " " << t.taso << " " << t.auki);
    // Written anew in each round, without the completion bit, which would make the call answer 255
    // instead of 1.
    sarjat[A].LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[A].Sporttype_Family = static_cast<std::uint8_t>(t.laji);
    // The level sits in LiputB from bit 20 up: level 5 becomes 0x500000.
    sarjat[A].LiputB = static_cast<std::uint32_t>(t.taso) << 20;
    fis_monitori = t.auki ? monitori : nullptr;
    EXPECT_EQ(Kasittele_Sarja_Valmis(A, 0), 1);
    const std::vector<MSG> viestit = Komennot(monitori);
    ASSERT_EQ(static_cast<int>(viestit.size()), t.viesteja);
    for (const MSG& m : viestit) {
      // The two halves of a WM_COMMAND: 0x0309 is 777 in the high word and 0x0011 is 17 in the low
      // word; the class number travels in lParam.
      EXPECT_EQ(m.wParam, static_cast<WPARAM>(0x03090011));  // code 777, id 17
      EXPECT_EQ(m.lParam, static_cast<LPARAM>(A));
    }
    EXPECT_EQ(Pikatalletuksia(), 1);
  }
}

// With automatic copies the completing class's list is printed and the
// status bar tells how many lines were made.
TEST_F(Valmistuminen, AutomaattinenTulostusTilariville) {
  pftest::ScriptedResponder vastaaja;
  ASSERT_EQ(Luo_Tilarivi(ikkuna), 1);
  autokopiot = 2;
  const int k = Kilpailija_(A, 3000000);
  ASSERT_GE(k, 0);
  // Printing recomputes the result: the times give the same one.
  K(k).Starttime = 36000000;
  K(k).Finishtime = 39000000;
  EXPECT_EQ(Laske_Sarjan_Tilanne(A), 1);
  EXPECT_TRUE(Valmis(A));
  // One line in each of the two copies.
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "Tehty 2 tulosriviä :M21");
  // SB_SETBKCOLOR returns the colour it replaces, which is how the test reads it; 0x00FF00 is
  // green. The bar is left with 0x123456.
  const COLORREF vari = static_cast<COLORREF>(SendMessage(tilarivi, SB_SETBKCOLOR, 0, 0x123456));
  EXPECT_EQ(vari, 0x00FF00u);

  // Without copies the bar is not touched.
  Aseta_Tilarivin_Teksti("ennen", 4, 0);
  autokopiot = 0;
  // The bit is lowered so that the class completes again; otherwise the unchanged text would prove
  // nothing about autokopiot.
  sarjat[A].LiputA &= ~SARJA_A_VALMIS;
  EXPECT_EQ(Laske_Sarjan_Tilanne(A), 1);
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "ennen");
  EXPECT_EQ(Piippauksia(vastaaja), 2);
}

}  // namespace
