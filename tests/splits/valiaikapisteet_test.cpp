// Split-point and shooting-place tables of the classes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "frame/asetukset.h"
#include "network/verkko.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/lajiasetukset.h"
#include "racedata/matkat.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

// Works on the shared class table, so the tests build small classes through the helpers and then
// read the rows directly. Two globals outside the race data, Maali_Portti and tietueiden_jako, are
// saved before each test and put back after it; a test may therefore change them freely.
class Valiaikapisteet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    std::memcpy(maali_portti_, Maali_Portti, sizeof maali_portti_);
    verkkolahetys_ = tietueiden_jako;
    // Sharing is switched off so that table changes made here are not sent on.
    tietueiden_jako = false;
  }
  void TearDown() override {
    // Both copies use the size of the saved buffer, so exactly the bytes taken in SetUp come back.
    std::memcpy(Maali_Portti, maali_portti_, sizeof maali_portti_);
    tietueiden_jako = verkkolahetys_;
    Kisatesti::TearDown();
  }

  // A class with split points at the distances (Intermedpoints set).
  int Sarja_Pisteineen(const char* koodi, const std::vector<std::int32_t>& matkat) {
    const int s = Tee_Testisarja(koodi);
    // The failing index is returned as it is, so the caller's ASSERT_GE(s, 1) stops the test
    // before the class is used.
    if (s < 1) return s;
    for (std::int32_t m : matkat) Lisaa_Valiaikapiste(s, m, 1);
    // Takes the length of the list as the count, so the distances given must all differ: a
    // repeated one adds no row, and the count would then reach into the end marks.
    sarjat[s].Intermedpoints = static_cast<std::uint8_t>(matkat.size());
    return s;
  }
  // A class of record type 2 with shooting places (ClassPenaltyPoints set).
  int Sarja_Paikkoineen(const char* koodi, const std::vector<std::int32_t>& matkat) {
    const int s = Tee_Testisarja(koodi);
    if (s < 1) return s;
    // Has to come before the insertions, because Lisaa_Ammuntapaikka refuses a class of any other
    // record type with -1. An empty list leaves the class without a table.
    sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    for (std::int32_t m : matkat) Lisaa_Ammuntapaikka(s, m, 1);
    // The first insertion sets the count to 1 and later ones leave it alone, so the full number is
    // stored here.
    sarjat[s].ClassPenaltyPoints = static_cast<std::int16_t>(matkat.size());
    return s;
  }
  static std::vector<std::int32_t> Matkat(int s, int rivit) {
    std::vector<std::int32_t> m;
    // The number of rows is the caller's choice and not the stored count, so a test can look at
    // the end marks after the last point. The table must exist and have that many rows.
    for (int i = 0; i < rivit; ++i) m.push_back(sarjat[s].IntermedTable[i].Matka);
    return m;
  }
  static std::vector<std::int32_t> Paikat(int s, int rivit) {
    std::vector<std::int32_t> m;
    for (int i = 0; i < rivit; ++i) m.push_back(sarjat[s].Ammuntapaikat[i].Matka);
    return m;
  }

 private:
  // Large enough for what the relay test writes: two letters, seven zeros and the terminator of
  // the literal, 10 bytes.
  char maali_portti_[10]{};
  bool verkkolahetys_ = false;
};

using V = std::vector<std::int32_t>;

// ---- Find and insert ---------------------------------------------------------------

TEST_F(Valiaikapisteet, UusiTauluPitaaMatkanEnsimmaisellaRivilla) {
  const int s = Tee_Testisarja("H21");
  ASSERT_GE(s, 1);
  // The last argument decides whether a missing table may be created. With 0 the class stays
  // without one and the result is -1; with 1 the point gets row 0.
  EXPECT_EQ(Lisaa_Valiaikapiste(s, 2500, 0), -1);
  EXPECT_EQ(sarjat[s].IntermedTable, nullptr);
  ASSERT_EQ(Lisaa_Valiaikapiste(s, 2500, 1), 0);
  ASSERT_NE(sarjat[s].IntermedTable, nullptr);
  EXPECT_EQ(+sarjat[s].Intermedpoints, 0);  // the count is the caller's
  // A new table is filled with MAALIMATKA, so a reader going down the rows meets an end mark after
  // the last point even without the count. Row 47 is the last one.
  EXPECT_EQ(Matkat(s, 3), (V{2500, MAALIMATKA, MAALIMATKA}));
  EXPECT_EQ(sarjat[s].IntermedTable[47].Matka, MAALIMATKA);
  EXPECT_EQ(sarjat[s].IntermedTable[0].Liput, 0);
}

TEST_F(Valiaikapisteet, LisattyPisteMeneeMatkanMukaiseenKohtaan) {
  const int s = Sarja_Pisteineen("H21", {1000, 5000});
  ASSERT_GE(s, 1);
  // Refers to row 1 as a place, not to the 5 km point. Once 3000 has been inserted the same
  // address holds the new row, which is why the row is looked up again below.
  Valiaikapiste& viisi = sarjat[s].IntermedTable[1];
  viisi.Liput = VALIAIKAPISTE_PIILOSSA | VALIAIKAPISTE_VAIHTO;
  viisi.Sektori = 'K';
  viisi.Hitain = 900000;
  ASSERT_EQ(Lisaa_Valiaikapiste(s, 3000, 0), 1);
  EXPECT_EQ(Matkat(s, 4), (V{1000, 3000, 5000, MAALIMATKA}));
  const Valiaikapiste& uusi = sarjat[s].IntermedTable[1];
  EXPECT_EQ(uusi.Liput, VALIAIKAPISTE_VAIHTO);  // hidden cleared, the rest as the moved row had
  EXPECT_EQ(uusi.Sektori, 'K');
  EXPECT_EQ(sarjat[s].IntermedTable[2].Liput, VALIAIKAPISTE_PIILOSSA | VALIAIKAPISTE_VAIHTO);
  // The moved row keeps everything, including the hidden bit that its copy in row 1 lost.
  EXPECT_EQ(sarjat[s].IntermedTable[2].Hitain, 900000u);
}

TEST_F(Valiaikapisteet, OlemassaOlevaPisteEiMuutu) {
  const int s = Sarja_Pisteineen("H21", {1000, 5000});
  ASSERT_GE(s, 1);
  sarjat[s].IntermedTable[1].Liput = VALIAIKAPISTE_PIILOSSA;
  Valiaikapiste ennen[VALIAIKAPISTERIVEJA];
  // The whole table is compared byte by byte, so a change to a flag or to a row after the count
  // would be noticed too. Adding an existing distance only returns its row, 1.
  std::memcpy(ennen, sarjat[s].IntermedTable, sizeof ennen);
  EXPECT_EQ(Lisaa_Valiaikapiste(s, 5000, 1), 1);
  EXPECT_EQ(std::memcmp(ennen, sarjat[s].IntermedTable, sizeof ennen), 0);
}

TEST_F(Valiaikapisteet, TaydenTaulunViimeinenRiviPutoaa) {
  const int s = Tee_Testisarja("H21");
  ASSERT_GE(s, 1);
  // Puts 47 points in rows 0 to 46, each call returning the row just used, so that row 47 holds
  // the only end mark left.
  for (int i = 0; i < 47; ++i) ASSERT_EQ(Lisaa_Valiaikapiste(s, 1000 * (i + 1), 1), i);
  ASSERT_EQ(sarjat[s].IntermedTable[47].Matka, MAALIMATKA);
  // A point before all: every row moves down and the end mark drops out.
  EXPECT_EQ(Lisaa_Valiaikapiste(s, 500, 0), 0);
  EXPECT_EQ(sarjat[s].IntermedTable[0].Matka, 500);
  EXPECT_EQ(sarjat[s].IntermedTable[47].Matka, 47000);
  // Beyond every row; a distance in the last row overwrites it.
  EXPECT_EQ(Lisaa_Valiaikapiste(s, 50000, 0), 48);
  // After the shift row 46 holds 46000 and row 47 holds 47000. 46500 belongs in row 47 and no row
  // is left below it, so 47000 is lost.
  EXPECT_EQ(Lisaa_Valiaikapiste(s, 46500, 0), 47);
  EXPECT_EQ(sarjat[s].IntermedTable[46].Matka, 46000);
  EXPECT_EQ(sarjat[s].IntermedTable[47].Matka, 46500);
}

TEST_F(Valiaikapisteet, PisteenIndeksi) {
  const int s = Sarja_Pisteineen("H21", {1000, 5000});
  const int ilman = Tee_Testisarja("D21");
  const int tyhja = Sarja_Pisteineen("H35", {2000});
  ASSERT_GE(tyhja, 1);
  // The table still has its row, but the count says there are none. The search goes by the count
  // and answers -2.
  sarjat[tyhja].Intermedpoints = 0;
  struct Tapaus {
    int sarja;
    std::int32_t matka;
    // A row index when found, -1 when a greater point follows, -2 when nothing does. With points
    // 1000 and 5000, 4000 gives -1 and 6000 gives -2. A class without a table or with the count 0
    // also gives -2, and the end mark is not found as a point.
    int tulos;
  } tapaukset[] = {
      {s, 1000, 0}, {s, 5000, 1}, {s, 4000, -1}, {s, 6000, -2}, {s, 500, -1},
      {s, MAALIMATKA, -2}, {ilman, 1000, -2}, {tyhja, 2000, -2},
  };
  for (const Tapaus& t : tapaukset)
    EXPECT_EQ(Valiaikapisteen_Indeksi(t.sarja, t.matka), t.tulos) << t.sarja << " " << t.matka;
}

// ---- Remove --------------------------------------------------------------------------

TEST_F(Valiaikapisteet, PoistoSiirtaaRivitYlos) {
  const int s = Sarja_Pisteineen("H21", {1000, 3000, 5000});
  ASSERT_GE(s, 1);
  // Returns the number of points left and stores it in the class itself, unlike the insertion,
  // which leaves the count to the caller.
  EXPECT_EQ(Poista_Valiaikapiste(s, 3000, 0, 0), 2);
  EXPECT_EQ(Matkat(s, 3), (V{1000, 5000, MAALIMATKA}));
  EXPECT_EQ(+sarjat[s].Intermedpoints, 2);
}

TEST_F(Valiaikapisteet, PuuttuvanPoistoEiMuutaMitaan) {
  const int s = Sarja_Pisteineen("H21", {1000, 5000});
  ASSERT_GE(s, 1);
  Valiaikapiste ennen[VALIAIKAPISTERIVEJA];
  std::memcpy(ennen, sarjat[s].IntermedTable, sizeof ennen);
  // One distance lies between the points and one after them. Although the last argument allows
  // freeing, the table stays, since it still has points.
  EXPECT_EQ(Poista_Valiaikapiste(s, 3000, 0, 1), 2);
  EXPECT_EQ(Poista_Valiaikapiste(s, 9000, 0, 1), 2);
  EXPECT_EQ(std::memcmp(ennen, sarjat[s].IntermedTable, sizeof ennen), 0);
  EXPECT_EQ(+sarjat[s].Intermedpoints, 2);
}

TEST_F(Valiaikapisteet, KaikkienPoistoJaVapautus) {
  const int s = Sarja_Pisteineen("H21", {1000, 5000});
  ASSERT_GE(s, 1);
  // With the third argument 1 the distance is ignored and every point goes. The last argument 0
  // keeps the memory, now holding nothing but end marks; the second call then frees it although
  // there was no point left to remove.
  EXPECT_EQ(Poista_Valiaikapiste(s, 0, 1, 0), 0);
  ASSERT_NE(sarjat[s].IntermedTable, nullptr);
  EXPECT_EQ(Matkat(s, 2), (V{MAALIMATKA, MAALIMATKA}));
  EXPECT_EQ(+sarjat[s].Intermedpoints, 0);
  EXPECT_EQ(Poista_Valiaikapiste(s, 0, 1, 1), 0);
  EXPECT_EQ(sarjat[s].IntermedTable, nullptr);
  // The last point removed with vapauta frees the table too.
  const int t = Sarja_Pisteineen("D21", {2000});
  ASSERT_GE(t, 1);
  EXPECT_EQ(Poista_Valiaikapiste(t, 2000, 0, 1), 0);
  EXPECT_EQ(sarjat[t].IntermedTable, nullptr);
  // No table exists any more at this point, so removing from such a class must be harmless and
  // give 0.
  EXPECT_EQ(Poista_Valiaikapiste(t, 2000, 0, 1), 0);
}

// ---- Shooting places -------------------------------------------------------------------

TEST_F(Valiaikapisteet, AmmuntapaikatVainTietuetyypilla2) {
  const int muu = Tee_Testisarja("H21");
  ASSERT_GE(muu, 1);
  // In a skiing class the bytes of the shooting-place pointer hold Fis_Arvot. Creating a table
  // there would overwrite race values with an address, so the type is checked before anything is
  // written.
  sarjat[muu].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  EXPECT_EQ(Lisaa_Ammuntapaikka(muu, 2500, 1), -1);
  EXPECT_EQ(sarjat[muu].Fis_Arvot[0], 0u);  // the skiing tail is left alone
  // Class 0 is refused here, although split points can be given to it.
  EXPECT_EQ(Lisaa_Ammuntapaikka(0, 2500, 1), -1);

  const int s = Tee_Testisarja("D21");
  ASSERT_GE(s, 1);
  sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  ASSERT_EQ(Lisaa_Ammuntapaikka(s, 2500, 1), 0);
  EXPECT_EQ(sarjat[s].ClassPenaltyPoints, 1);
  EXPECT_EQ(sarjat[s].Ammuntapaikat[0].Koodi, 'P');
  EXPECT_EQ(Lisaa_Ammuntapaikka(s, 7500, 1), 1);
  // 5000 comes after 7500 in time but before it in distance, so it takes row 1 and pushes 7500 to
  // row 2.
  EXPECT_EQ(Lisaa_Ammuntapaikka(s, 5000, 1), 1);
  EXPECT_EQ(sarjat[s].ClassPenaltyPoints, 1);  // inserting leaves the count to the caller
  EXPECT_EQ(Paikat(s, 4), (V{2500, 5000, 7500, MAALIMATKA}));
}

TEST_F(Valiaikapisteet, AmmuntapaikanIndeksi) {
  const int s = Sarja_Paikkoineen("H21", {500, 2500});
  const int ilman = Sarja_Paikkoineen("D21", {});
  const int tyhja = Sarja_Paikkoineen("H35", {1000});
  ASSERT_GE(tyhja, 1);
  // Removed without freeing, so the class keeps a table of end marks. The count set next claims
  // one place that is not there, and the search must not return the end mark as that place.
  Poista_Ammuntapaikka(tyhja, 1000, 0, 0);
  sarjat[tyhja].ClassPenaltyPoints = 1;  // a stale count over an empty table
  struct Tapaus {
    int sarja;
    std::int32_t matka;
    // Gives the first place at or after the distance: with 500 and 2500, both 400 and 500 lead to
    // 0, and 2000 leads to 1. Past the last place the result is -3, and a class with no places
    // gives -2.
    int tulos;
  } tapaukset[] = {
      {s, 400, 0}, {s, 500, 0}, {s, 2000, 1}, {s, 2500, 1}, {s, 3000, -3}, {ilman, 500, -2}, {tyhja, 500, -3},
  };
  for (const Tapaus& t : tapaukset)
    EXPECT_EQ(Ammuntapaikan_Indeksi(t.sarja, t.matka), t.tulos) << t.sarja << " " << t.matka;
}

TEST_F(Valiaikapisteet, AmmuntapaikanPoisto) {
  const int s = Sarja_Paikkoineen("H21", {500, 2500, 4000});
  ASSERT_GE(s, 1);
  EXPECT_EQ(Poista_Ammuntapaikka(s, 2500, 0, 0), 2);
  EXPECT_EQ(Paikat(s, 3), (V{500, 4000, MAALIMATKA}));
  EXPECT_EQ(sarjat[s].ClassPenaltyPoints, 2);
  // There is no place at 1000, so two remain and the table is kept in spite of the permission to
  // free it. The next call removes all, and only then does the pointer become null.
  EXPECT_EQ(Poista_Ammuntapaikka(s, 1000, 0, 1), 2);
  EXPECT_EQ(Poista_Ammuntapaikka(s, 0, 1, 1), 0);
  EXPECT_EQ(sarjat[s].Ammuntapaikat, nullptr);
  EXPECT_EQ(sarjat[s].ClassPenaltyPoints, 0);
}

// ---- Copies -------------------------------------------------------------------------

TEST_F(Valiaikapisteet, AmmuntapaikkojenKopio) {
  const int a = Sarja_Paikkoineen("H21", {2500, 5000, 7500});
  // Has one place more than the source, so the copy must also turn the surplus row into an end
  // mark; otherwise 4000 would be left after 7500.
  const int b = Sarja_Paikkoineen("D21", {1000, 2000, 3000, 4000});
  const int c = Sarja_Paikkoineen("H35", {});
  ASSERT_GE(c, 1);
  sarjat[a].Ammuntapaikat[1].Sakko = 45;
  sarjat[a].Ammuntapaikat[2].Koodi = 'S';
  // This flag travels with the table: the place at 5000 has a penalty value of its own, and the
  // target class must know that the values differ.
  sarjat[a].LiputD |= SARJA_D_SAKON_ARVO_VAIHTELEE;
  const std::uint32_t laskuri = muutoslaskuri;
  // The target comes first and the source second. The result is the number of places copied, and
  // the change counter rises by one for the whole copy, not for each row.
  EXPECT_EQ(Kopioi_Ammuntapaikat(b, a), 3);
  EXPECT_EQ(muutoslaskuri, laskuri + 1);
  EXPECT_EQ(sarjat[b].ClassPenaltyPoints, 3);
  EXPECT_EQ(Paikat(b, 5), (V{2500, 5000, 7500, MAALIMATKA, MAALIMATKA}));
  EXPECT_EQ(sarjat[b].Ammuntapaikat[1].Sakko, 45);
  EXPECT_EQ(sarjat[b].Ammuntapaikat[2].Koodi, 'S');
  EXPECT_NE(sarjat[b].LiputD & SARJA_D_SAKON_ARVO_VAIHTELEE, 0u);
  // A target without a table gets one.
  EXPECT_EQ(Kopioi_Ammuntapaikat(c, a), 3);
  ASSERT_NE(sarjat[c].Ammuntapaikat, nullptr);
  EXPECT_EQ(Paikat(c, 4), (V{2500, 5000, 7500, MAALIMATKA}));
  // A source without places copies nothing; a count without a table is -1.
  const int tyhja = Sarja_Paikkoineen("D35", {});
  // A source with nothing to give leaves the target as it was, so b still has its three places at
  // the end.
  EXPECT_EQ(Kopioi_Ammuntapaikat(b, tyhja), 0);
  sarjat[tyhja].ClassPenaltyPoints = 2;
  EXPECT_EQ(Kopioi_Ammuntapaikat(b, tyhja), -1);
  EXPECT_EQ(sarjat[b].ClassPenaltyPoints, 3);
}

TEST_F(Valiaikapisteet, PisteidenKopioJaaTavoitteenMatkalle) {
  const int a = Sarja_Pisteineen("H21", {1000, 5000, 7000});
  const int b = Sarja_Pisteineen("D21", {500, 1500, 2500, 3500});
  ASSERT_GE(b, 1);
  Valiaikapiste& p = sarjat[a].IntermedTable[0];
  // The hidden bit is the flag the copy takes from the source, and the target's changeover bit in
  // row 1 below must survive. A plain assignment of the flags would pass for row 0 and lose that
  // bit.
  p.Liput = VALIAIKAPISTE_PIILOSSA;
  p.Nopein = 180000;
  p.Hitain = 420000;
  p.Sektori = 'P';
  p.Numero = 3;
  std::memcpy(p.Kanavat, "V2\0\0", 4);
  sarjat[b].IntermedTable[1].Liput = VALIAIKAPISTE_VAIHTO;
  sarjat[a].LiputA |= SARJA_A_VALIAJAT_TARKASTAMATTA;
  sarjat[a].Sector = 'V';
  // The target is only 6 km long, so of 1000, 5000 and 7000 the last is left out and two points
  // are copied. The target's earlier rows 2500 and 3500 become end marks.
  sarjat[b].Distance = 6000;
  const std::uint32_t laskuri = muutoslaskuri;
  EXPECT_EQ(Kopioi_Valiaikapisteet(b, a), 2);
  EXPECT_EQ(muutoslaskuri, laskuri + 1);
  EXPECT_EQ(+sarjat[b].Intermedpoints, 2);
  EXPECT_EQ(Matkat(b, 4), (V{1000, 5000, MAALIMATKA, MAALIMATKA}));
  const Valiaikapiste& q = sarjat[b].IntermedTable[0];
  EXPECT_EQ(q.Nopein, 180000u);
  EXPECT_EQ(q.Hitain, 420000u);
  EXPECT_EQ(q.Sektori, 'P');
  EXPECT_EQ(q.Numero, 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(q.Kanavat), 2), "V2");
  EXPECT_EQ(q.Liput, VALIAIKAPISTE_PIILOSSA);
  EXPECT_EQ(sarjat[b].IntermedTable[1].Liput, VALIAIKAPISTE_VAIHTO);  // the target's other bits stay
  // Two settings of the class come along with the points: the flag for unchecked splits and the
  // sector letter.
  EXPECT_NE(sarjat[b].LiputA & SARJA_A_VALIAJAT_TARKASTAMATTA, 0u);
  EXPECT_EQ(sarjat[b].Sector, 'V');

  const int ilman = Tee_Testisarja("H35");
  EXPECT_EQ(Kopioi_Valiaikapisteet(b, ilman), 0);
  sarjat[ilman].Intermedpoints = 2;
  EXPECT_EQ(Kopioi_Valiaikapisteet(b, ilman), -1);
}

// ---- The whole relay -----------------------------------------------------------------

class Viesti : public Valiaikapisteet {
 protected:
  // A relay class with three 5 km legs, each with a split at 2500 m.
  void Tee_Viesti(std::uint32_t viestin_matka) {
    // ASSERT in a helper leaves only the helper, so each test must check HasFatalFailure after
    // calling this one before it uses viesti_ or osuudet_.
    viesti_ = Tee_Testisarja("V");
    ASSERT_GE(viesti_, 1);
    // The relay and its legs find each other by an equal RelayGroup; Legnumber then gives the
    // order in which the legs are added together.
    sarjat[viesti_].RelayGroup = 7;
    sarjat[viesti_].Legs = 3;
    sarjat[viesti_].Distance = viestin_matka;
    sarjat[viesti_].LiputC |= SARJA_C_VIESTIN_SARJA;
    for (int osuus = 1; osuus <= 3; ++osuus) {
      const int o = Sarja_Pisteineen(("V" + std::to_string(osuus)).c_str(), {2500});
      ASSERT_GE(o, 1);
      sarjat[o].RelayGroup = 7;
      sarjat[o].Legnumber = static_cast<std::uint8_t>(osuus);
      sarjat[o].Distance = 5000;
      // Stored from 0, so leg 1 is osuudet_[0].
      osuudet_[osuus - 1] = o;
    }
  }
  int viesti_ = -1;
  int osuudet_[3]{};
};

TEST_F(Viesti, OsuuksienPisteetJaVaihdot) {
  Tee_Viesti(15000);
  ASSERT_FALSE(HasFatalFailure());
  // The changeovers have no row in any leg table, so their channels come from the finish gate:
  // rows 1 and 3 are expected to carry N1.
  std::memcpy(Maali_Portti, "N1\0\0\0\0\0\0\0", sizeof Maali_Portti);
  // Leg 2's split is hidden and leg 1's has the channel V. Both must follow their own point into
  // the relay, to rows 2 and 0.
  sarjat[osuudet_[1]].IntermedTable[0].Liput = VALIAIKAPISTE_PIILOSSA;
  std::memcpy(sarjat[osuudet_[0]].IntermedTable[0].Kanavat, "V", 1);
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Kokoa_Viestin_Valiaikapisteet(viesti_, 1), 5);
  // The legs add up to 3 * 5000 = 15000, the relay's own distance, so no warning may appear.
  EXPECT_TRUE(vastaaja.shown.empty());
  ASSERT_NE(sarjat[viesti_].IntermedTable, nullptr);
  EXPECT_EQ(+sarjat[viesti_].Intermedpoints, 5);
  // Leg 2's split is 5000 + 2500 = 7500 and leg 3's is 10000 + 2500 = 12500, with changeovers at
  // 5000 and 10000. The end of leg 3 at 15000 is the finish and gets no row.
  EXPECT_EQ(Matkat(viesti_, 6), (V{2500, 5000, 7500, 10000, 12500, MAALIMATKA}));
  const Valiaikapiste* t = sarjat[viesti_].IntermedTable;
  const std::uint8_t liput[] = {0, VALIAIKAPISTE_VAIHTO, VALIAIKAPISTE_PIILOSSA, VALIAIKAPISTE_VAIHTO, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t[i].Liput, liput[i]) << i;
  // Built with an explicit length, because comparing as C strings would stop at the first zero and
  // miss stray bytes behind it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t[0].Kanavat), 4), std::string("V\0\0\0", 4));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t[1].Kanavat), 4), std::string("N1\0\0", 4));
  EXPECT_NE(sarjat[viesti_].LiputA & SARJA_A_VALIAJAT_TARKASTAMATTA, 0u);
  EXPECT_EQ(sarjat[viesti_].Distance, 15000u);

  // A leg class leads to its relay; the display table names the changeovers.
  std::int32_t matkat[60];
  unsigned char lajit[60];
  unsigned char numerot[60];
  EXPECT_EQ(Kokoa_Viestin_Valiaikapisteet(osuudet_[2], 0), 5);
  // Eight rows: the start L, five points, the finish M and the end mark -1. Changeovers are shown
  // as * and the finish has the number 255.
  ASSERT_EQ(Sarjan_Pistetaulukko(viesti_, matkat, lajit, numerot), 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(lajit), 7), "LV*V*VM");
  EXPECT_EQ(std::vector<std::int32_t>(matkat, matkat + 8), (V{0, 2500, 5000, 7500, 10000, 12500, 15000, -1}));
  EXPECT_EQ(numerot[1], 1);
  EXPECT_EQ(numerot[6], 255);
}

TEST_F(Viesti, PituusEriKuinOsuuksienVaroittaa) {
  // The legs make 15000 m, which differs from 14000. The warning does not stop the work: five
  // points are found either way.
  Tee_Viesti(14000);
  ASSERT_FALSE(HasFatalFailure());
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Kokoa_Viestin_Valiaikapisteet(viesti_, 0), 5);
  EXPECT_TRUE(vastaaja.Showed("Osuuksien yhteispituus ei ole viestin pituus"));
  EXPECT_EQ(sarjat[viesti_].Distance, 14000u);
  // The second argument decides whether the relay class is written. With 0 both its distance and
  // its missing table stay as they were; with 1 the distance is corrected to the sum of the legs,
  // and the warning is shown a second time.
  EXPECT_EQ(sarjat[viesti_].IntermedTable, nullptr);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Varmista");

  EXPECT_EQ(Kokoa_Viestin_Valiaikapisteet(viesti_, 1), 5);
  EXPECT_EQ(sarjat[viesti_].Distance, 15000u);
  EXPECT_EQ(vastaaja.shown.size(), 2u);
}

TEST_F(Viesti, LyhyempiViestiEiPeriVanhojaRiveja) {
  Tee_Viesti(15000);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Kokoa_Viestin_Valiaikapisteet(viesti_, 1), 5);
  // With a single leg only the split at 2500 is left. Five rows from the run before are still
  // around, and they must be cleared before the new ones are put in.
  sarjat[viesti_].Legs = 1;
  pftest::ScriptedResponder vastaaja;  // one leg is not the relay's length
  EXPECT_EQ(Kokoa_Viestin_Valiaikapisteet(viesti_, 0), 1);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  // The points are assembled in class 0, so a run that does not store them in the relay can still
  // be checked there. A leftover 5000 in row 1 would show that the old rows were kept.
  EXPECT_EQ(Matkat(0, 3), (V{2500, MAALIMATKA, MAALIMATKA}));
}

// ---- Selections -----------------------------------------------------------------------

TEST_F(Valiaikapisteet, PisteetYhdistetaanListaan) {
  const int s = Sarja_Pisteineen("H21", {1000, 2000, 5000});
  ASSERT_GE(s, 1);
  sarjat[s].IntermedTable[1].Numero = 2;
  std::int32_t matkat[48] = {1000, 4000};
  // The last argument is the number of entries in use and the result is the new number, so the
  // array must have room for the class's points. 1000 is already in the list and is not repeated.
  EXPECT_EQ(Yhdista_Valiaikapisteet_Listaan(s, matkat, 2), 4);
  EXPECT_EQ(std::vector<std::int32_t>(matkat, matkat + 4), (V{1000, 2000, 4000, 5000}));
  std::int32_t numeroidut[48] = {1000, 4000};
  // Only points with a Numero are taken, so 2000 is added and 5000 is left out.
  EXPECT_EQ(Yhdista_Numeroidut_Valiaikapisteet(s, numeroidut, 2), 3);
  EXPECT_EQ(std::vector<std::int32_t>(numeroidut, numeroidut + 3), (V{1000, 2000, 4000}));
  const int ilman = Tee_Testisarja("D21");
  EXPECT_EQ(Yhdista_Valiaikapisteet_Listaan(ilman, matkat, 4), 4);
}

TEST_F(Valiaikapisteet, AmmuntapaikatYhdistetaanListaan) {
  const int s = Sarja_Paikkoineen("H21", {500, 1000, 2500});
  ASSERT_GE(s, 1);
  std::int32_t matkat[5] = {1000, 1000000, 0, 0, 0};
  // Here the last argument is the size of the whole array, not the entries in use, and 1000000
  // marks the end of the distances. 500 and 2500 go into their places and push the mark to entry
  // 3.
  EXPECT_EQ(Yhdista_Ammuntapaikat_Listaan(s, matkat, 5), 2);
  EXPECT_EQ(std::vector<std::int32_t>(matkat, matkat + 4), (V{500, 1000, 2500, 1000000}));
  // A short array drops its last entry.
  std::int32_t lyhyt[2] = {700, 1000000};
  EXPECT_EQ(Yhdista_Ammuntapaikat_Listaan(s, lyhyt, 2), 2);
  // 500 goes in front of 700 and the end mark falls out. After such a merge the reader has to stop
  // at the size of the array, as no mark may be left.
  EXPECT_EQ(std::vector<std::int32_t>(lyhyt, lyhyt + 2), (V{500, 700}));
}

TEST_F(Valiaikapisteet, DialoginRuudutMerkitaan) {
  const int s = Sarja_Pisteineen("H21", {1000, 5000});
  const int a = Sarja_Paikkoineen("D21", {2500});
  ASSERT_GE(a, 1);
  HWND ikkuna = CreateWindowEx(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(ikkuna, nullptr);
  // Box 300 + i stands for matkat[i]. The fifth distance is the end mark of the list and has no
  // box. For a child window the menu argument of CreateWindowEx carries the control id.
  for (int i = 0; i < 4; ++i) {
    HWND r = CreateWindowEx(0, "BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 20 * i, 100, 20, ikkuna,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(300 + i)), nullptr, nullptr);
    ASSERT_NE(r, nullptr);
  }
  const std::int32_t matkat[] = {1000, 2500, 4000, 5000, MAALIMATKA};
  // Only boxes whose distance the class has are changed: 1000 and 5000 are its points, so 300 and
  // 303 are set while 301 and 302 are left as they were.
  EXPECT_EQ(Merkitse_Valiaikapisteet(s, ikkuna, 300, matkat, BST_CHECKED), 0);
  EXPECT_EQ(IsDlgButtonChecked(ikkuna, 300), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(ikkuna, 301), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(ikkuna, 302), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(ikkuna, 303), static_cast<UINT>(BST_CHECKED));
  // The shooting place at 2500 belongs to box 301. The boxes already set by the split points are
  // not cleared, so the two calls can be combined on one dialog.
  EXPECT_EQ(Merkitse_Ammuntapaikat(a, ikkuna, 300, matkat, BST_CHECKED), 0);
  EXPECT_EQ(IsDlgButtonChecked(ikkuna, 301), static_cast<UINT>(BST_CHECKED));
  // The same function takes the marks off when it is given the other state.
  EXPECT_EQ(Merkitse_Valiaikapisteet(s, ikkuna, 300, matkat, BST_UNCHECKED), 0);
  EXPECT_EQ(IsDlgButtonChecked(ikkuna, 300), static_cast<UINT>(BST_UNCHECKED));
  // Destroying the parent destroys the four boxes with it.
  DestroyWindow(ikkuna);
}

// ---- Timing-point tables --------------------------------------------------------------

TEST_F(Valiaikapisteet, SarjanPistetaulukko) {
  const int s = Sarja_Pisteineen("H21", {1000, 2000, 3000});
  ASSERT_GE(s, 1);
  sarjat[s].Distance = 4000;
  sarjat[s].IntermedTable[0].Liput = VALIAIKAPISTE_PIILOSSA;
  sarjat[s].IntermedTable[1].Numero = 4;
  std::int32_t matkat[60];
  unsigned char lajit[60];
  unsigned char numerot[60];
  // Six rows: the start, three points, the finish at the class distance and the end mark -1. The
  // caller's arrays need room for these two ends besides the points.
  ASSERT_EQ(Sarjan_Pistetaulukko(s, matkat, lajit, numerot), 6);
  EXPECT_EQ(std::vector<std::int32_t>(matkat, matkat + 6), (V{0, 1000, 2000, 3000, 4000, -1}));
  // The kind depends on the point: the hidden one is e, the one with a Numero is F and an ordinary
  // one is V. L and M are the start and the finish.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(lajit), 5), "LeFVM");
  EXPECT_EQ(std::vector<int>(numerot, numerot + 5), (std::vector<int>{0, 1, 1, 1, 255}));
  const int ilman = Tee_Testisarja("D21");
  EXPECT_EQ(Sarjan_Pistetaulukko(ilman, matkat, lajit, numerot), 0);
}

TEST_F(Valiaikapisteet, KierroskisanKierrokset) {
  const int s = Tee_Testisarja("H21");
  ASSERT_GE(s, 1);
  sarjat[s].LiputA |= SARJA_A_KIERROSLASKENTA;
  sarjat[s].TotalLaps = 3;
  sarjat[s].FirstLapLen = 1200;
  sarjat[s].LapLength = 1000;
  sarjat[s].LastLapLen = 800;
  std::int32_t matkat[60];
  unsigned char lajit[60];
  unsigned char numerot[60];
  ASSERT_EQ(Sarjan_Pistetaulukko(s, matkat, lajit, numerot), 5);
  // The laps are added up: 1200, then 1200 + 1000 = 2200, then 2200 + 800 = 3000 with the last
  // lap's own length. The finish letter M sits on the end mark row here, because the last lap
  // already ends at the finish.
  EXPECT_EQ(std::vector<std::int32_t>(matkat, matkat + 5), (V{0, 1200, 2200, 3000, -1}));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(lajit + 1), 4), "CCCM");
  EXPECT_EQ(std::vector<int>(numerot, numerot + 5), (std::vector<int>{0, 1, 2, 3, 255}));
  sarjat[s].TotalLaps = 0;
  // Without laps only the start and the end mark are left. The -1 means that no competitor is
  // given.
  EXPECT_EQ(Kierrostaulukko(s, matkat, lajit, numerot, -1), 2);
  EXPECT_EQ(matkat[1], -1);
  EXPECT_EQ(lajit[1], 'M');
}

TEST_F(Valiaikapisteet, KahdenPituudenKierroksetKriittisestaAjasta) {
  const int s = Tee_Testisarja("H21");
  ASSERT_GE(s, 1);
  sarjat[s].TotalLaps = 4;
  sarjat[s].FirstLapLen = 1000;
  sarjat[s].LastLapLen = 400;
  // 600000 ms is 10 minutes from the competitor's start. In this type of lap race the long lap is
  // 1000 m and the short one 400 m, and the runner's own lap times decide which is used.
  sarjat[s].CritTime = 600000;
  sarjat[s].LiputD |= 5u << SARJA_D_KIERROSKISATYYPPI_SIIRTO;
  const std::int16_t k = Varaa_Kilpailijapaikka();
  ASSERT_GE(k, 0);
  ASSERT_NE(kilpailijat[k], nullptr);
  kilpailijat[k]->ClassID = static_cast<std::int16_t>(s);
  kilpailijat[k]->Starttime = 36000000;
  ASSERT_GE(Aseta_Aikatietue(k, 1, 36300000, AT_KIERROS), 0);  // 5:00
  ASSERT_GE(Aseta_Aikatietue(k, 2, 36660000, AT_KIERROS), 0);  // 11:00, past the critical time
  ASSERT_GE(Aseta_Aikatietue(k, 3, 36780000, AT_KIERROS), 0);
  std::int32_t matkat[10];
  unsigned char lajit[10];
  unsigned char numerot[10];
  // Lap 1 ended at 5:00 and is long, N. Lap 2 ended at 11:00, past the limit, so it and the laps
  // after it are short, S; this includes lap 4, which has no record. The sums are 1000, 1400, 1800
  // and 2200.
  ASSERT_EQ(Kierrostaulukko(s, matkat, lajit, numerot, k), 6);
  EXPECT_EQ(std::vector<std::int32_t>(matkat, matkat + 6), (V{0, 1000, 1400, 1800, 2200, -1}));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(lajit + 1), 5), "NSSSM");
}

TEST_F(Valiaikapisteet, HyroxinAsematJaTyot) {
  const int s = Tee_Testisarja("H21");
  ASSERT_GE(s, 1);
  sarjat[s].Sporttype_Family = LAJI_HYROX;
  sarjat[s].LiputA |= SARJA_A_KIERROSLASKENTA;
  sarjat[s].HyroxPhase = 2;
  sarjat[s].TotalLaps = 2;
  sarjat[s].Distance = 1000;
  sarjat[s].FirstLapLen = 600;
  sarjat[s].LapLength = 400;
  sarjat[s].LastLapLen = 400;
  std::int32_t matkat[20];
  unsigned char lajit[20];
  unsigned char numerot[20];
  // Each station has two laps, 600 + 400 m, followed by a work row W at the distance where the
  // laps ended. The result 7 covers the start and the six station rows; the finish and the end
  // mark are written after them but not counted.
  EXPECT_EQ(Hyrox_Pistetaulukko(s, 2, matkat, lajit, numerot), 7);
  EXPECT_EQ(std::vector<std::int32_t>(matkat, matkat + 9), (V{0, 600, 1000, 1000, 1600, 2000, 2000, 2000, -1}));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(lajit), 8), "LCCWCCWM");
  // Laps are numbered on through the stations, and a work row repeats the number of the lap before
  // it.
  EXPECT_EQ(std::vector<int>(numerot, numerot + 8), (std::vector<int>{0, 1, 2, 2, 3, 4, 4, 255}));
  // Called through the general function, the same table counts the finish and the end mark too,
  // hence 9.
  EXPECT_EQ(Sarjan_Pistetaulukko(s, matkat, lajit, numerot), 9);
  EXPECT_EQ(lajit[7], 'M');
}

TEST_F(Valiaikapisteet, KierrosMatkalle) {
  const int s = Tee_Testisarja("H21");
  ASSERT_GE(s, 1);
  sarjat[s].FirstLapLen = 1200;
  sarjat[s].LapLength = 1000;
  sarjat[s].TotalLaps = 5;
  sarjat[s].Distance = 5000;
  struct Tapaus {
    std::int32_t matka;
    int kierros;
  } tapaukset[] = {{0, 0}, {1199, 0}, {1200, 1}, {1201, 2}, {2200, 2}, {2201, 3}, {4200, 4}, {4201, 5}, {9000, 5}};
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Kierros_Matkalle(s, t.matka), t.kierros) << t.matka;
  EXPECT_EQ(Kierroksen_Matka(s, 1), 1200u);
  // 1200 + 2 * 1000 = 3200. For lap 4000 the sum would be far beyond the course, so the result is
  // limited to the class distance 5000.
  EXPECT_EQ(Kierroksen_Matka(s, 3), 3200u);
  EXPECT_EQ(Kierroksen_Matka(s, 4000), 5000u);
  sarjat[s].FirstLapLen = 0;
  sarjat[s].LapLength = 0;
  // With both lap lengths 0 there is nothing to divide the distance by, and the answer is 0.
  EXPECT_EQ(Kierros_Matkalle(s, 5000), 0);
}

// ---- Freeing ---------------------------------------------------------------------------

TEST_F(Valiaikapisteet, PoistettuSarjaVapauttaaTaulunsa) {
  const int s = Sarja_Pisteineen("H21", {1000});
  const int a = Sarja_Paikkoineen("D21", {2500});
  ASSERT_GE(a, 1);
  // Freeing a class also gives up its tables and clears the pointers, so a class created later in
  // the same place does not start with the old ones.
  ASSERT_EQ(Vapauta_Sarja(s), s);
  ASSERT_EQ(Vapauta_Sarja(a), a);
  EXPECT_EQ(sarjat[s].IntermedTable, nullptr);
  EXPECT_EQ(sarjat[a].Ammuntapaikat, nullptr);
  EXPECT_EQ(sarjat[a].ClassPenaltyPoints, 0);
}

TEST_F(Valiaikapisteet, KaikkiTaulutVapautetaan) {
  const int s = Sarja_Pisteineen("H21", {1000});
  const int a = Sarja_Paikkoineen("D21", {2500});
  const int muu = Tee_Testisarja("H35");
  ASSERT_GE(muu, 1);
  // Adding the end distance to class 0 creates a table there, which shows that the freeing begins
  // from class 0 and not from the first real class.
  ASSERT_GE(Lisaa_Valiaikapiste(0, MAALIMATKA, 1), 0);
  sarjat[muu].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  // If the freeing did not look at the record type, 1234 would be taken for an address. The value
  // must still be there afterwards.
  sarjat[muu].Fis_Arvot[0] = 1234;  // shares its bytes with the shooting-place link
  Vapauta_Pistetaulut();
  EXPECT_EQ(sarjat[0].IntermedTable, nullptr);
  EXPECT_EQ(sarjat[s].IntermedTable, nullptr);
  EXPECT_EQ(+sarjat[s].Intermedpoints, 0);
  EXPECT_EQ(sarjat[a].Ammuntapaikat, nullptr);
  EXPECT_EQ(sarjat[muu].Fis_Arvot[0], 1234u);
  // Tables left at the end go with the race tables (the leak check sees the rest).
  Sarja_Pisteineen("D35", {3000});
  Sarja_Paikkoineen("H40", {3000});
}

TEST_F(Valiaikapisteet, AvattuKisaVapauttaaEdellisenTaulut) {
  const int s = Sarja_Pisteineen("H21", {1000});
  const int a = Sarja_Paikkoineen("D21", {2500});
  ASSERT_GE(a, 1);
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("kisa.dat");
  ASSERT_GE(Tallenna_Kisatiedosto(nullptr, polku.c_str(), 0), 0);
  std::remove(Polku("kisa.VAJ").c_str());  // its split data would bring tables back
  // Added after the race was saved, so this table exists only in memory and has to disappear when
  // the file is opened.
  ASSERT_GE(Lisaa_Valiaikapiste(0, MAALIMATKA, 1), 0);
  // Opening replaces the class data. The tables of the race in use must be freed before their
  // pointers are overwritten, or nothing would point to them any more.
  ASSERT_GE(Avaa_Kisatiedosto(nullptr, polku.c_str()), 0);
  EXPECT_EQ(sarjat[0].IntermedTable, nullptr);
  EXPECT_EQ(sarjat[s].IntermedTable, nullptr);
  EXPECT_EQ(sarjat[a].Ammuntapaikat, nullptr);
}

}  // namespace

namespace {

// The lap points of the lap-count window: the start and every lap with its
// cumulative distance; a Hyrox class's stations give their laps in turn.
TEST_F(Valiaikapisteet, SarjanKierrospisteet) {
  const int s = Tee_Testisarja("H21");
  ASSERT_GE(s, 1);
  sarjat[s].TotalLaps = 4;
  sarjat[s].FirstLapLen = 1200;
  sarjat[s].LapLength = 1000;
  sarjat[s].LastLapLen = 800;
  sarjat[s].Distance = 4000;
  std::int32_t matkat[12];
  unsigned char lajit[12];
  unsigned char numerot[12];
  // One row for the start and one for each lap, without an end mark, so the caller has to go by
  // the returned count. The last sum is 3200 + 800 = 4000.
  ASSERT_EQ(Sarjan_Kierrospisteet(s, 0, matkat, lajit, numerot), 5);
  EXPECT_EQ(std::vector<std::int32_t>(matkat, matkat + 5), (V{0, 1200, 2200, 3200, 4000}));
  EXPECT_EQ(std::vector<int>(numerot, numerot + 5), (std::vector<int>{0, 1, 2, 3, 4}));

  sarjat[s].TotalLaps = 1;
  ASSERT_EQ(Sarjan_Kierrospisteet(s, 0, matkat, lajit, numerot), 2);
  EXPECT_EQ(matkat[1], 800);  // the only lap is the last
  sarjat[s].TotalLaps = 0;
  // With no laps at all the class still gets two rows, the start and the class distance.
  ASSERT_EQ(Sarjan_Kierrospisteet(s, 0, matkat, lajit, numerot), 2);
  EXPECT_EQ(matkat[0], 0);
  EXPECT_EQ(matkat[1], 4000);

  sarjat[s].Sporttype_Family = LAJI_HYROX;
  sarjat[s].HyroxPhase = 2;
  sarjat[s].TotalLaps = 2;
  sarjat[s].Distance = 1000;
  sarjat[s].FirstLapLen = 600;
  sarjat[s].LapLength = 400;
  sarjat[s].LastLapLen = 400;
  ASSERT_EQ(Sarjan_Kierrospisteet(s, 2, matkat, lajit, numerot), 5);
  // Unlike the timing-point table, this one has no work rows: the second station goes straight on
  // from 1000 to 1600 and 2000.
  EXPECT_EQ(std::vector<std::int32_t>(matkat, matkat + 5), (V{0, 600, 1000, 1600, 2000}));
  EXPECT_EQ(std::vector<int>(numerot, numerot + 5), (std::vector<int>{0, 1, 2, 3, 4}));
  // A class index outside the table is answered with 0 rows.
  EXPECT_EQ(Sarjan_Kierrospisteet(9999, 0, matkat, lajit, numerot), 0);
}

// The arrays need only the class's own laps + 2 entries: a Hyrox class
// without stations in the race file, or more stations asked than the class
// has, writes no further.
TEST_F(Valiaikapisteet, SarjanKierrospisteetPysyyTaulukossa) {
  const int s = Tee_Testisarja("HX");
  ASSERT_GE(s, 1);
  sarjat[s].Sporttype_Family = LAJI_HYROX;
  sarjat[s].HyroxPhase = 0;
  sarjat[s].TotalLaps = 6;
  sarjat[s].FirstLapLen = 400;
  sarjat[s].LapLength = 400;
  sarjat[s].LastLapLen = 400;
  sarjat[s].Distance = 2400;
  // Room for exactly the two rows expected, the start and the distance. Writing the class's six
  // laps would go past the end of the vectors.
  std::vector<std::int32_t> matkat(2);
  std::vector<unsigned char> lajit(2), numerot(2);
  EXPECT_EQ(Sarjan_Kierrospisteet(s, 0, matkat.data(), lajit.data(), numerot.data()), 2);
  EXPECT_EQ(matkat, (V{0, 2400}));

  sarjat[s].HyroxPhase = 1;
  sarjat[s].TotalLaps = 2;
  sarjat[s].Distance = 800;
  matkat.assign(4, 0);
  lajit.assign(4, 0);
  numerot.assign(4, 0);
  // Three stations of two laps would need 2 * 3 + 1 = 7 rows, but the arrays have 4. The class has
  // one station, so the answer is limited to 1 * 2 + 1 = 3 rows.
  EXPECT_EQ(Sarjan_Kierrospisteet(s, 3, matkat.data(), lajit.data(), numerot.data()), 3);
  EXPECT_EQ(std::vector<std::int32_t>(matkat.begin(), matkat.begin() + 3), (V{0, 400, 800}));
}

}  // namespace

// A Hyrox station count from a damaged file or a peer is cut to what a class
// can have: the table holds 8 stations, never the count read.
TEST_F(Valiaikapisteet, HyroxinAsemamaaraRajataanTaulukossa) {
  const int s = Tee_Testisarja("HYROX");
  ASSERT_GE(s, 1);
  sarjat[s].Sporttype_Family = LAJI_HYROX;
  sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
  sarjat[s].HyroxPhase = 30000;
  sarjat[s].Distance = 1000;
  sarjat[s].LiputA |= SARJA_A_KIERROSLASKENTA;
  sarjat[s].TotalLaps = 2;
  // Room for 8 stations of 2 laps, their station rows, start, finish and end mark.
  std::vector<std::int32_t> matkat(8 * 3 + 3);
  std::vector<unsigned char> lajit(matkat.size()), numerot(matkat.size());
  // 8 stations * (2 laps + 1 work row) = 24 rows, and with the start, the finish and the end mark
  // 27. Row 24 is thus the last work row and row 25 the finish, at 8 * 1000 = 8000 m.
  EXPECT_EQ(Sarjan_Pistetaulukko(s, matkat.data(), lajit.data(), numerot.data()), 27);
  EXPECT_EQ(lajit[24], 'W');
  EXPECT_EQ(lajit[25], 'M');
  EXPECT_EQ(matkat[25], 8000);
}
