/*
 * Checks how a competitor's result is computed from start, finish, time credits, penalties and
 * attempts, and how it is then ranked, estimated while running and reset. The fixture builds one
 * time-ranked class and swaps a few program-wide globals for known values; the tests write
 * straight into the shared class and competitor records and call the calculation functions by
 * index. Return codes matter as much as values: several tests repeat a call to see 0 reported once
 * nothing changes. Times are milliseconds counted from midnight, so 36000000 is 10:00:00 and
 * values past 86400000 fall on a later day.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "boards/taulut.h"
#include "frame/asetukset.h"
#include "network/verkkosanomat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "results/tulokset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "sports/sakkolaskenta.h"
#include "support/testikansio.h"

namespace {

class Tulostesti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The globals are saved before the ASSERT below: a failure there leaves SetUp early, but
    // GoogleTest still runs TearDown, which writes these copies back.
    tarkkuus_ennen_ = Tarkkuus;
    bonusvajat_ennen_ = Bonusvajat;
    verkko_ennen_ = tietueiden_jako;
    Tarkkuus = '@';
    Bonusvajat = 1;
    tietueiden_jako = false;
    verkkoon_jonotetut.clear();
    kiertolistaan_lisatty = 0;
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    Sarja& s = sarjat[sarja_];
    // With this flag the result comes from the clock. Tests that set LiputA to 0 expect start and
    // finish to be ignored.
    s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.BestSeqFields_First = 105;
    s.BestSeqFields_Second = 97;
    // The same 10:00:00 that most cases use as the own start. A gross-time class counts from this
    // value instead of from the competitor's start.
    s.Firststart = 36000000;
  }
  void TearDown() override {
    Tarkkuus = tarkkuus_ennen_;
    Bonusvajat = bonusvajat_ennen_;
    tietueiden_jako = verkko_ennen_;
    verkkoon_jonotetut.clear();
    kiertolistaan_lisatty = 0;
    Kisatesti::TearDown();
  }
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // A competitor of the class with its start and finish.
  int Uusi(int sarja, int numero, std::uint32_t lahto, std::uint32_t maali) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    // GoogleTest's fatal assertions return without a value, so they cannot be used in a function
    // returning int. A failed add is therefore reported and index 0 returned, which keeps the
    // callers from indexing with a negative number.
    EXPECT_GE(k, 0);
    if (k < 0) return 0;
    K(k).Starttime = lahto;
    K(k).Finishtime = maali;
    return k;
  }
  int Uusi(int numero, std::uint32_t lahto, std::uint32_t maali) { return Uusi(sarja_, numero, lahto, maali); }
  // Attempt word i of the record.
  static void Aseta_Sana(Kilpailija& k, int i, std::uint16_t arvo) { std::memcpy(k.Yritykset + 2 * i, &arvo, 2); }

  // Index into sarjat. SetUp insists on a value above 0, because Laske_Kilpailijan_Tulos computes
  // nothing for class 0.
  int sarja_ = 0;
  char tarkkuus_ennen_ = 0;
  unsigned char bonusvajat_ennen_ = 0;
  bool verkko_ennen_ = false;
};

// ---- The individual result ---------------------------------------------------------------

struct Aikatapaus {
  const char* nimi;
  // The finish runs on past midnight rather than wrapping: 01:00 on the second day is 90000000.
  std::uint32_t lahto, maali;
  // Added to the elapsed time, so a negative value shortens the result and can take it below zero.
  std::int32_t hyvitys;
  std::uint8_t tarkkuus;    // of the class, 0 = the global one ('@' here)
  std::uint32_t liput_a;    // added to "Ajan mukaan sijoitus"
  std::uint32_t liput_c;
  std::int32_t tulos;
  // Whole days between midnight of the first day and the finish: 176400000 / 86400000 gives 2.
  int raceDays;
};

// The digits beyond the class precision are cut off, not rounded: 3723456 (1:02:03.456) becomes
// 3723400 with '>', 3723450 with '?' and 3723000 with '='. The cut goes towards zero, which shows
// in the negative case: 100000 - 1234567 = -1134567 becomes -1134500, where rounding down would
// give -1134600.
TEST_F(Tulostesti, AikaTulosTapauksittain) {
  const Aikatapaus tapaukset[] = {
      {"kymmenykset katkaistaan", 36000000, 39723456, 0, '>', 0, 0, 3723400, 0},
      {"sadasosat katkaistaan", 36000000, 39723456, 0, '?', 0, 0, 3723450, 0},
      {"sekunnit katkaistaan", 36000000, 39723456, 0, '=', 0, 0, 3723000, 0},
      {"yleinen tarkkuus", 36000000, 39723456, 0, 0, 0, 0, 3723456, 0},
      {"hyvitys lisataan", 36000000, 39600000, 30000, '>', 0, 0, 3630000, 0},
      {"negatiivinen kohti nollaa", 36000000, 36100000, -1234567, '>', 0, 0, -1134500, 0},
      {"yli vuorokauden", 82800000, 90000000, 0, '>', 0, SARJA_C_YLI_VUOROKAUDEN, 7200000, 1},
      {"kolmas paiva", 82800000, 176400000, 0, '>', 0, SARJA_C_YLI_VUOROKAUDEN, 93600000, 2},
      {"bruttoaika sarjan lahdosta", 36060000, 39600000, 0, '>', SARJA_A_BRUTTOAIKA, 0, 3600000, 0},
      {"nettoaika omasta lahdosta", 36060000, 39600000, 0, '>', 0, 0, 3540000, 0},
  };
  for (const Aikatapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Sarja& s = sarjat[sarja_];
    s.Precision = t.tarkkuus;
    s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS | t.liput_a;
    s.LiputC = t.liput_c;
    const int k = Uusi(1, t.lahto, t.maali);
    K(k).Penalty = t.hyvitys;
    // Leftovers of an earlier result. A new time must wipe both the position and the time points,
    // as neither belongs to it.
    K(k).Rank = 4;
    K(k).Timepoints = 5;
    EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 2);  // result and the time points cleared
    EXPECT_EQ(K(k).Totaltime, t.tulos);
    EXPECT_EQ(K(k).RaceDays, t.raceDays);
    EXPECT_EQ(K(k).Rank, 0);
    EXPECT_EQ(K(k).Timepoints, 0.0f);
    // Nothing new: nothing changed, the position stays for the ranking.
    K(k).Rank = 4;
    EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 0);
    EXPECT_EQ(K(k).Totaltime, t.tulos);
    EXPECT_EQ(K(k).Rank, 4);
  }
}

// A new result normally sets Rank to 0 until the class is ranked again. The forced-position flag
// exempts Rank from that, while the time itself is still computed.
TEST_F(Tulostesti, PakotettuSijaSailyyUudessaTuloksessa) {
  const int k = Uusi(1, 36000000, 39600000);
  K(k).Flags = TILA_SIJOITUS_PAKOTETTU;
  K(k).Rank = 3;
  EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 1);
  EXPECT_EQ(K(k).Totaltime, 3600000);
  EXPECT_EQ(K(k).Rank, 3);
}

// A finish of 0, or the "no time" value (in a class lasting over a day it
// would read as a moment of the next day).
TEST_F(Tulostesti, MaaliaikaNollaTyhjentaaTuloksen) {
  sarjat[sarja_].LiputC = SARJA_C_YLI_VUOROKAUDEN;
  for (std::uint32_t maali : {0u, static_cast<std::uint32_t>(EI_AIKAA)}) {
    SCOPED_TRACE(maali);
    const int k = Uusi(1, 36000000, maali);
    // Planted as an earlier result, so that clearing is visible and counts as a change. The second
    // call below then finds nothing stored and must return 0.
    K(k).Totaltime = 3600000;
    K(k).Rankpoints = 60;
    K(k).Timepoints = 12.5f;
    K(k).Rank = 2;
    // The stored result went: the class needs re-ranking.
    EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 1);
    EXPECT_EQ(K(k).Totaltime, 0);
    EXPECT_EQ(K(k).Rankpoints, 0.0f);
    EXPECT_EQ(K(k).Timepoints, 0.0f);
    EXPECT_EQ(K(k).Rank, 0);
    // Nothing left to clear.
    EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 0);
  }
}

// The forced position outlives the result: the time goes to 0 and the change is reported, but Rank
// stays 3.
TEST_F(Tulostesti, MaaliaikaNollaPitaaPakotetunSijan) {
  const int k = Uusi(1, 36000000, 0);
  K(k).Totaltime = 3600000;
  K(k).Flags = TILA_SIJOITUS_PAKOTETTU;
  K(k).Rank = 3;
  EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 1);
  EXPECT_EQ(K(k).Totaltime, 0);
  EXPECT_EQ(K(k).Rank, 3);
}

// Nothing of the stored result changes: no final result, a finish past
// midnight in a one-day class, a class whose results are entered.
TEST_F(Tulostesti, TulosJaaEnnalleen) {
  struct Tapaus {
    const char* nimi;
    std::uint32_t liput_a;
    std::uint32_t tila;
    std::uint32_t lahto, maali;
  } tapaukset[] = {
      {"ei lopputulosta", SARJA_A_AJAN_MUKAAN_SIJOITUS, TILA_EI_LOPPUTULOSTA | TILA_DNF, 36000000, 0},
      {"yli keskiyon yhden paivan sarjassa", SARJA_A_AJAN_MUKAAN_SIJOITUS, 0, 82800000, 90000000},
      {"tulos annetaan muualla", 0, 0, 36000000, 39600000},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    sarjat[sarja_].LiputA = t.liput_a;
    const int k = Uusi(1, t.lahto, t.maali);
    K(k).Flags = t.tila;
    // Planted values that the calculation would not arrive at. In the second case the clock would
    // give 7200000 and in the third 3600000, so any recalculation would show up here.
    K(k).Totaltime = 1234000;
    K(k).Rankpoints = 60;
    K(k).Timepoints = 7;
    K(k).RaceDays = 5;
    K(k).Rank = 3;
    EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 0);
    EXPECT_EQ(K(k).Totaltime, 1234000);
    EXPECT_EQ(K(k).Rankpoints, 60.0f);
    EXPECT_EQ(K(k).Timepoints, 7.0f);
    EXPECT_EQ(K(k).RaceDays, 5);
    EXPECT_EQ(K(k).Rank, 3);
  }
}

// A finish corrected to before the start: the earlier result goes and the
// competitor waits for a result again, in a one-day and in a longer class.
// Without a start no finish comes after it, whatever day the finish is.
TEST_F(Tulostesti, MaaliEnnenLahtoaPoistaaTuloksen) {
  // In the second case the finish is 01:00 of the first day against a 23:00 start. It is not moved
  // to the next day to make it fit; a finish on the second day has to be given as 90000000.
  struct Tapaus {
    const char* nimi;
    std::uint32_t liput_c;
    std::uint32_t lahto, maali;  // after the correction; before it the result is one hour
  } tapaukset[] = {
      {"yhden paivan sarja", 0, 36000000, 35000000},
      {"yli vuorokauden, kellonaika ennen lahtoa", SARJA_C_YLI_VUOROKAUDEN, 82800000, 3600000},
      {"yli vuorokauden, lahto toisena paivana", SARJA_C_YLI_VUOROKAUDEN, 87000000, 86000000},
      {"yli vuorokauden, lahtoaika poistettu", SARJA_C_YLI_VUOROKAUDEN, EI_AIKAA, 90000000},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    sarjat[sarja_].LiputC = t.liput_c;
    // The finish is exactly 24:00. Even the one-day class accepts it and gives one hour, whereas
    // the 90000000 in TulosJaaEnnalleen lies past the limit.
    const int k = Uusi(1, 82800000, 86400000);
    ASSERT_EQ(Laske_Yksilon_Tulos(k, sarja_), 1);
    ASSERT_EQ(K(k).Totaltime, 3600000);
    K(k).Rank = 1;
    K(k).Rankpoints = 100;
    K(k).RaceDays = 1;
    K(k).Starttime = t.lahto;
    K(k).Finishtime = t.maali;
    EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 1);
    EXPECT_EQ(K(k).Totaltime, 0);
    EXPECT_EQ(K(k).Rankpoints, 0.0f);
    EXPECT_EQ(K(k).Timepoints, 0.0f);
    EXPECT_EQ(K(k).Rank, 0);
    // The day count is cleared only in a class lasting over a day. The one-day class leaves the
    // planted 1 alone.
    EXPECT_EQ(K(k).RaceDays, t.liput_c ? 0 : 1);
    // Already waiting: nothing changes any more.
    EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 0);
  }
}

// Same exemption as with a finish of 0: the hour already stored is removed, yet the forced
// position 2 remains.
TEST_F(Tulostesti, MaaliEnnenLahtoaPitaaPakotetunSijan) {
  const int k = Uusi(1, 36000000, 39600000);
  K(k).Totaltime = 3600000;
  K(k).Flags = TILA_SIJOITUS_PAKOTETTU;
  K(k).Rank = 2;
  K(k).Finishtime = 30000000;
  EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 1);
  EXPECT_EQ(K(k).Totaltime, 0);
  EXPECT_EQ(K(k).Rank, 2);
}

// The class is ranked again when a finish is corrected to before the start.
TEST_F(Tulostesti, KorjattuMaaliSijoittaaSarjanUudelleen) {
  const int a = Uusi(1, 36000000, 39000000);
  const int b = Uusi(2, 36000000, 39600000);
  const int c = Uusi(3, 36000000, 40200000);
  // Each update ranks the class as it stands, so after the third call the results 3000000, 3600000
  // and 4200000 hold positions 1 to 3.
  for (int k : {a, b, c}) Paivita_Tulos_Ja_Sijat(k);
  ASSERT_EQ(K(a).Rank, 1);
  ASSERT_EQ(K(b).Rank, 2);
  ASSERT_EQ(K(c).Rank, 3);
  // Only a is updated, but b and c must move up as well. This depends on the calculation reporting
  // the removed result as a change; otherwise a gap would remain at position 1.
  K(a).Finishtime = 35000000;
  EXPECT_EQ(Paivita_Tulos_Ja_Sijat(a), 0);
  EXPECT_EQ(K(a).Rank, 0);
  EXPECT_EQ(K(b).Rank, 1);
  EXPECT_EQ(K(c).Rank, 2);
}

// ---- Penalties ---------------------------------------------------------------------------

class Sakkotesti : public Tulostesti {
 protected:
  void SetUp() override {
    Tulostesti::SetUp();
    Sarja& s = sarjat[sarja_];
    s.Sporttype_Family = LAJI_AIKA_JA_SAKOT;
    s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    // Seconds for each miss, while results are in milliseconds: one miss adds 60000.
    s.PenaltyBaseValue = 60;
    s.Precision = '>';
    // The return value is the index of the new place, and the assignments to Ammuntapaikat below
    // rely on that order.
    ASSERT_EQ(Lisaa_Ammuntapaikka(sarja_, 2500, 1), 0);
    ASSERT_EQ(Lisaa_Ammuntapaikka(sarja_, 5000, 1), 1);
    s.ClassPenaltyPoints = 2;
    s.Ammuntapaikat[0].Sakko = 60;
    s.Ammuntapaikat[1].Sakko = 120;
  }
};

// With one value for all places every record counts: 2 + 1 + 1 = 4 misses at 60 s make 240000.
// With values by place the record at 4000 matches no place and drops out, leaving 2 * 60 + 1 * 120
// = 240 s from 3 misses. The times are equal, so the miss count tells the two ways apart. A base
// value of 0 turns the penalty time off in both modes but still counts all 4 misses.
TEST_F(Sakkotesti, SakkoaikaOhilaukauksista) {
  struct Tapaus {
    const char* nimi;
    bool vaihtelee;
    std::uint16_t perusarvo;
    std::uint32_t aika, ohi;
  } tapaukset[] = {
      {"sama arvo", false, 60, 240000, 4},
      {"paikan arvo", true, 60, 240000, 3},
      {"perusarvo nolla", false, 0, 0, 4},
      {"perusarvo nolla, paikan arvo", true, 0, 0, 4},
  };
  const int k = Uusi(1, 36000000, 39600000);
  ASSERT_GE(Aseta_Sakkotietue(k, 2500, 2, 0), 0);
  ASSERT_GE(Aseta_Sakkotietue(k, 5000, 1, 0), 0);
  ASSERT_GE(Aseta_Sakkotietue(k, 4000, 1, 0), 0);  // no place there any more
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Sarja& s = sarjat[sarja_];
    s.LiputD = t.vaihtelee ? SARJA_D_SAKON_ARVO_VAIHTELEE : 0;
    s.PenaltyBaseValue = t.perusarvo;
    // A start value that no case expects, so a count left unwritten fails the test. The count is
    // optional, hence the call with nullptr below.
    std::uint32_t ohi = 99;
    EXPECT_EQ(Laske_Sakkoaika(k, &ohi), t.aika);
    EXPECT_EQ(ohi, t.ohi);
    EXPECT_EQ(Laske_Sakkoaika(k, nullptr), t.aika);
  }
}

TEST_F(Sakkotesti, SakotLisataanTulokseenJaOhilaukauksetTalteen) {
  const int k = Uusi(1, 36000000, 39600000);
  ASSERT_GE(Aseta_Sakkotietue(k, 2500, 2, 0), 0);
  ASSERT_GE(Aseta_Sakkotietue(k, 5000, 1, 0), 0);
  EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 1);
  // Three misses at the base value of 60 s add 180000 to the hour. Values by place are not
  // switched on here; they would add 240000.
  EXPECT_EQ(K(k).Totaltime, 3780000);
  EXPECT_EQ(K(k).Penalties_got, 3);
}

TEST_F(Tulostesti, HyroxAsemasakotLisataanJaTalletetaan) {
  sarjat[sarja_].Sporttype_Family = LAJI_HYROX;
  sarjat[sarja_].Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
  const int k = Uusi(1, 36000000, 39600000);
  ASSERT_GE(Aseta_Aikatietue(k, 2000, 30000, AT_ASEMASAKKO), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 3000, 15000, AT_ASEMASAKKO), 0);
  // Same distance as the penalty above but another record type, so both must be kept side by side
  // and only the penalty summed.
  ASSERT_GE(Aseta_Aikatietue(k, 3000, 37000000, AT_ASEMALLE), 0);  // not a penalty
  EXPECT_EQ(Laske_Hyrox_Sakkoajat(k), 45000u);
  EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 1);
  EXPECT_EQ(K(k).Totaltime, 3645000);
  std::uint32_t talletettu = 0;
  // The sum is kept in the first four bytes of Lajiosa as a plain 32-bit number, copied out here
  // to avoid an unaligned read.
  std::memcpy(&talletettu, K(k).Lajiosa, sizeof talletettu);
  EXPECT_EQ(talletettu, 45000u);
}

// ---- Points -------------------------------------------------------------------------------

TEST_F(Tulostesti, PikaluistelunPisteet500MetrinMukaan) {
  struct Tapaus {
    std::uint32_t matka, aika;
    float pisteet;
  } tapaukset[] = {
      {1500, 110250, 36.75f},
      {500, 41230, 41.23f},
      {300, 25500, 25.5f},
      {1000, 80010, 40.005f},
  };
  Sarja& s = sarjat[sarja_];
  s.Sporttype_Family = LAJI_PIKALUISTELU;
  // Without this flag no points are computed, as the next test shows with the same 1500 m time.
  s.LiputA |= SARJA_A_SUMMATAAN;
  s.Precision = '?';
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.matka);
    s.Distance = t.matka;
    const int k = Uusi(1, 36000000, 36000000 + t.aika);
    EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 2);
    EXPECT_EQ(K(k).Totaltime, static_cast<std::int32_t>(t.aika));
    EXPECT_FLOAT_EQ(K(k).Timepoints, t.pisteet);
    // Recomputed to the same points: nothing changed.
    EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 0);
    EXPECT_FLOAT_EQ(K(k).Timepoints, t.pisteet);
  }
}

// Only the time changes, so the return value is 1 where the summed class gives 2.
TEST_F(Tulostesti, PikaluistelunPisteetVainLaskettavassaSarjassa) {
  Sarja& s = sarjat[sarja_];
  s.Sporttype_Family = LAJI_PIKALUISTELU;
  s.Distance = 1500;
  const int k = Uusi(1, 36000000, 36110250);
  EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 1);
  EXPECT_EQ(K(k).Timepoints, 0.0f);
}

TEST_F(Tulostesti, YleisurheilunPisteetEivatLaskeUudelleenlaskussa) {
  Sarja& s = sarjat[sarja_];
  // No result from the clock: the best valid attempt becomes the result, and Totaltime holds a
  // length instead of a time.
  s.LiputA = 0;
  s.Sporttype_Family = LAJI_YLEISURHEILU;
  s.Sporttype_Discipline = 23;  // long jump
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
  s.Kierroksia = 3;
  s.LiputC |= SARJA_C_PISTEIDEN_LASKENTA;
  const int k = Uusi(1, 0, 0);
  // 650 valid, 702 foul, 688 valid.
  Aseta_Sana(K(k), 0, 650);
  Aseta_Sana(K(k), 1, 3);
  Aseta_Sana(K(k), 2, 702);
  Aseta_Sana(K(k), 3, 2);
  Aseta_Sana(K(k), 4, 688);
  Aseta_Sana(K(k), 5, 3);
  // Points set beforehand must survive even though the result changes from 0 to 688 and the class
  // has point calculation switched on.
  K(k).Timepoints = 812;
  EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 1);
  EXPECT_EQ(K(k).Totaltime, 688);
  EXPECT_EQ(K(k).Rounds, 3);
  EXPECT_EQ(K(k).Timepoints, 812.0f);
  EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 0);
  EXPECT_EQ(K(k).Timepoints, 812.0f);
}

// NaN compares unequal even to itself, so a plain comparison of old and new points would report a
// change on every call. The second call returns 0 only because the first replaced the NaN with a
// number.
TEST_F(Tulostesti, HirvenhiihdonPisteetJotkaEivatOleLukuMuuttuvat) {
  sarjat[sarja_].Sporttype_Family = LAJI_HIRVENHIIHTO;
  sarjat[sarja_].LiputA = 0;
  const int k = Uusi(1, 0, 0);
  K(k).Points = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 1);
  EXPECT_FALSE(std::isnan(K(k).Points));
  EXPECT_EQ(Laske_Yksilon_Tulos(k, sarja_), 0);
}

// ---- The dispatcher and the class ---------------------------------------------------------

TEST_F(Tulostesti, LajittelijaSarjanTyypinMukaan) {
  const int k = Uusi(1, 36000000, 39600000);
  EXPECT_EQ(Laske_Kilpailijan_Tulos(k, 0), 0);
  EXPECT_EQ(K(k).Totaltime, 0);
  Sarja& s = sarjat[sarja_];
  s.LiputB = SARJATYYPPI_MIEHISTO;
  EXPECT_EQ(Laske_Kilpailijan_Tulos(k, sarja_), 0);
  EXPECT_EQ(K(k).Totaltime, 0);
  s.LiputB = SARJATYYPPI_VIRTUAALI;
  EXPECT_EQ(Laske_Kilpailijan_Tulos(k, sarja_), 0);
  EXPECT_EQ(K(k).Totaltime, 0);
  // A pair-sprint overall class gets its results from the heats.
  s.LiputB = SARJATYYPPI_VIESTIJOUKKUE | (static_cast<std::uint32_t>(ERATASO_KOKONAISTULOS) << SARJA_B_ERAN_TASO_SIIRTO);
  s.Sporttype_Discipline = ALALAJI_PARISPRINTTI;
  // A marker that must come through untouched. It is set back to 0 afterwards so that the last
  // case starts without a result.
  K(k).Totaltime = 777;
  EXPECT_EQ(Laske_Kilpailijan_Tulos(k, sarja_), 0);
  EXPECT_EQ(K(k).Totaltime, 777);
  K(k).Totaltime = 0;
  s.Sporttype_Discipline = 0;
  s.LiputB = SARJATYYPPI_OSUUS;
  EXPECT_EQ(Laske_Kilpailijan_Tulos(k, sarja_), 1);
  EXPECT_EQ(K(k).Totaltime, 3600000);
}

TEST_F(Tulostesti, KokonaistulosSaaOsatulostenMaaran) {
  sarjat[sarja_].LiputB = SARJATYYPPI_KOKONAISTULOS;
  const int k = Uusi(1, 0, 0);
  // A stale count. Replacing it with 0 is itself a change, hence the return value 1.
  K(k).Parts = 7;
  EXPECT_EQ(Laske_Kilpailijan_Tulos(k, sarja_), 1);
  EXPECT_EQ(K(k).Parts, 0);  // no part classes
}

// The return value 2 covers a and c, whose results changed. For b the position is cleared despite
// the forced-position flag, because it has no final result. The competitor of the other class
// would get 3000000 if the loop did not check class membership.
TEST_F(Tulostesti, SarjanLaskentaLaskeeJasenetJaNollaaOdottavienSijat) {
  const int toinen = Tee_Testisarja("D21");
  ASSERT_GT(toinen, 0);
  sarjat[toinen].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  const int a = Uusi(1, 36000000, 39600000);
  const int b = Uusi(2, 36000000, 0);
  K(b).Flags = TILA_EI_LOPPUTULOSTA | TILA_DNS | TILA_SIJOITUS_PAKOTETTU;
  K(b).Rank = 5;
  const int c = Uusi(3, 36000000, 40000000);
  const int muu = Uusi(toinen, 4, 36000000, 39000000);
  EXPECT_EQ(Laske_Sarjan_Tulokset(sarja_), 2);
  EXPECT_EQ(K(a).Totaltime, 3600000);
  EXPECT_EQ(K(c).Totaltime, 4000000);
  EXPECT_EQ(K(b).Rank, 0);
  EXPECT_EQ(K(muu).Totaltime, 0);
  // Not ranked here.
  EXPECT_EQ(K(a).Rank, 0);
  EXPECT_EQ(K(c).Rank, 0);
}

// For a virtual class the return value is 1 out of two members, b being flagged as without a final
// result. Nothing is written: a does not get its time and b keeps position 4, which an ordinary
// class would have cleared.
TEST_F(Tulostesti, VirtuaalisarjanJasenetVainLasketaan) {
  const int virtuaali = Tee_Testisarja("YHD");
  ASSERT_GT(virtuaali, 0);
  sarjat[virtuaali].LiputB = SARJATYYPPI_VIRTUAALI;
  sarjat[virtuaali].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  const int a = Uusi(1, 36000000, 39600000);
  const int b = Uusi(2, 36000000, 0);
  K(b).Flags = TILA_EI_LOPPUTULOSTA | TILA_DNF | TILA_SIJOITUS_PAKOTETTU;
  K(b).Rank = 4;
  const int c = Uusi(3, 36000000, 40000000);
  K(a).Rank = 7;
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(virtuaali, a), a);
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(virtuaali, b), b);
  // Copies are taken after the members have joined, so that only the calculation can cause a
  // difference. The bytewise comparison also covers fields not named here, and c, which did not
  // join.
  std::vector<Kilpailija> ennen;
  for (int k : {a, b, c}) ennen.push_back(K(k));
  EXPECT_EQ(Laske_Sarjan_Tulokset(virtuaali), 1);
  int i = 0;
  for (int k : {a, b, c}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(std::memcmp(&ennen[static_cast<std::size_t>(i++)], &K(k), sizeof(Kilpailija)), 0);
  }
}

// The function returns the stored result, or 0 when there is none. The counter grows when a finish
// produces a result, not for b while it is still on the course. When b comes in with 3000000, a
// drops to second without being updated itself. An index outside the competitor table gives 0.
TEST_F(Tulostesti, PaivitysSijoittaaJaIlmoittaaMaalin) {
  const int a = Uusi(1, 36000000, 39600000);
  const int b = Uusi(2, 36000000, 0);
  EXPECT_EQ(Paivita_Tulos_Ja_Sijat(a), 3600000);
  EXPECT_EQ(K(a).Rank, 1);
  EXPECT_EQ(kiertolistaan_lisatty, 1);
  EXPECT_EQ(Paivita_Tulos_Ja_Sijat(b), 0);
  EXPECT_EQ(kiertolistaan_lisatty, 1);
  K(b).Finishtime = 39000000;
  EXPECT_EQ(Paivita_Tulos_Ja_Sijat(b), 3000000);
  EXPECT_EQ(K(b).Rank, 1);
  EXPECT_EQ(K(a).Rank, 2);
  EXPECT_EQ(kiertolistaan_lisatty, 2);
  EXPECT_EQ(Paivita_Tulos_Ja_Sijat(-1), 0);
  EXPECT_EQ(Paivita_Tulos_Ja_Sijat(5000), 0);
}

// ---- Running time -------------------------------------------------------------------------

TEST_F(Tulostesti, JuoksevaAika) {
  struct Tapaus {
    const char* nimi;
    std::int32_t kello;
    std::int32_t hyvitys;
    unsigned char bonus;
    std::uint8_t tietuetyyppi;
    std::uint16_t perusarvo;
    std::int32_t odotettu;
  } tapaukset[] = {
      {"kulunut aika", 36600000, 0, 1, 0, 0, 600000},
      {"ennen lahtoa", 35000000, 0, 1, 0, 0, 0},
      {"hyvitys mukana", 36600000, -20000, 1, 0, 0, 580000},
      {"hyvitys pois", 36600000, -20000, 0, 0, 0, 600000},
      {"kolme ohilaukausta", 36600000, 0, 1, TIETUETYYPPI_AIKA_JA_SAKOT, 60, 780000},
      {"perusarvo nolla", 36600000, 0, 1, TIETUETYYPPI_AIKA_JA_SAKOT, 0, 600000},
      {"muu tietuetyyppi", 36600000, 0, 1, TIETUETYYPPI_HIIHTO, 0, 600000},
  };
  const int k = Uusi(1, 36000000, 0);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Bonusvajat = t.bonus;
    K(k).Penalty = t.hyvitys;
    sarjat[sarja_].Lajin_Tietuetyyppi = t.tietuetyyppi;
    if (t.tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) sarjat[sarja_].PenaltyBaseValue = t.perusarvo;
    // Set in every case, so the cases of other record types also show that the misses are left out
    // there.
    K(k).Penalties_got = 3;
    EXPECT_EQ(Juokseva_Aika(k, sarja_, t.kello), t.odotettu);
  }
}

// ---- Reset --------------------------------------------------------------------------------

TEST_F(Tulostesti, NollausTyhjentaaTuloksenJaTietueet) {
  const int k = Uusi(1, 36000000, 39600000);
  Kilpailija& r = K(k);
  r.Penalty = 15000;
  r.Totaltime = 3615000;
  r.Rounds = 4;
  r.Timepoints = 12;
  r.Rankpoints = 60;
  r.Points = 33;
  r.Rank = 2;
  r.Pair = 9;
  // All bits are set so that the mask can be read from what remains. The expected 0xFFDFD708 lacks
  // 0x002028F7, so the reset clears bits 0-2, 4-7, 11, 13 and 21 and must leave the others.
  r.Flags = 0xFFFFFFFFu;
  ASSERT_GE(Aseta_Aikatietue(k, 2500, 37000000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 1, 36900000, AT_KIERROS), 0);
  // Switched on only after the records are stored, so the queue compared below can hold nothing
  // but what the reset sent. Two records are removed, but a single message covers the bib.
  tietueiden_jako = true;
  EXPECT_EQ(Nollaa_Tulos(k), k);
  EXPECT_EQ(r.Flags, 0xFFDFD708u);
  EXPECT_EQ(r.Totaltime, 0);
  EXPECT_EQ(r.Finishtime, 0u);
  EXPECT_EQ(r.Rounds, 0);
  EXPECT_EQ(r.Timepoints, 0.0f);
  EXPECT_EQ(r.Rankpoints, 0.0f);
  EXPECT_EQ(r.Rank, 0);
  EXPECT_EQ(r.Pair, 0);
  // Start, credit and Points are not part of what the reset removes here, so the competitor can be
  // timed again from the same start.
  EXPECT_EQ(r.Starttime, 36000000u);
  EXPECT_EQ(r.Penalty, 15000);
  EXPECT_EQ(r.Points, 33.0f);
  EXPECT_EQ(r.Aikatietueet, nullptr);
  EXPECT_EQ(verkkoon_jonotetut, std::vector<std::string>{"<intermediate><class>H21</class><action>Delete</action>"
                                                         "<type>0</type><bib>1</bib></intermediate>"});
}

// A message needs both sharing switched on and records to remove. Here a lacks the first and b the
// second; the records of a are removed all the same. An invalid index is returned unchanged.
TEST_F(Tulostesti, NollausIlmanVerkkoaTaiTietueitaEiLahetaMitaan) {
  const int a = Uusi(1, 36000000, 39600000);
  const int b = Uusi(2, 36000000, 39600000);
  ASSERT_GE(Aseta_Aikatietue(a, 2500, 37000000, AT_VALIAIKA), 0);
  Nollaa_Tulos(a);
  EXPECT_EQ(K(a).Aikatietueet, nullptr);
  tietueiden_jako = true;
  Nollaa_Tulos(b);  // no records to remove
  EXPECT_TRUE(verkkoon_jonotetut.empty());
  EXPECT_EQ(Nollaa_Tulos(-3), -3);
}

// The record type of the class decides which sport fields are reset, so each block sets the type
// before filling the fields. What describes the competitor beforehand stays, such as Fispoints and
// PersonBest; what was achieved in the race goes.
TEST_F(Tulostesti, NollausTietuetyypinMukaan) {
  Sarja& s = sarjat[sarja_];
  const int k = Uusi(1, 36000000, 39600000);
  Kilpailija& r = K(k);

  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  r.Fispoints = 45.5f;
  r.Racepoints = 80;
  Nollaa_Tulos(k);
  EXPECT_EQ(r.Fispoints, 45.5f);
  EXPECT_EQ(r.Racepoints, 0.0f);

  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  r.Penalties_got = 3;
  r.Penalties_done = 2;
  Nollaa_Tulos(k);
  EXPECT_EQ(r.Penalties_got, 0);
  EXPECT_EQ(r.Penalties_done, 0);

  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIRVENHIIHTO;
  r.FirControl = 3;
  r.SecControl = 5;
  r.FirEstimate1 = 120;
  r.SecEstimate1 = 130;
  r.FirEstimate2 = 210;
  r.SecEstimate2 = 220;
  r.FirEstPoints = 240;
  r.SecEstPoints = 250;
  r.FirShooting = 4;
  r.SecShooting = 5;
  Nollaa_Tulos(k);
  // The two control values stay while the estimates, their points and the shooting results are
  // cleared.
  EXPECT_EQ(r.FirControl, 3);
  EXPECT_EQ(r.SecControl, 5);
  for (std::int16_t arvo : {r.FirEstimate1, r.SecEstimate1, r.FirEstimate2, r.SecEstimate2, r.FirEstPoints,
                            r.SecEstPoints, r.FirShooting, r.SecShooting}) {
    EXPECT_EQ(arvo, 0);
  }

  s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
  s.Sporttype_Discipline = 22;  // high jump
  // High jump packs an attempt into one word, the height in the low 10 bits and a 3 above them:
  // 180 + 3 * 1024 = 3252. Long jump above uses two words instead. The reset must clear the whole
  // array, whichever layout is in use.
  Aseta_Sana(r, 0, static_cast<std::uint16_t>(180 | (3 << 10)));
  Aseta_Sana(r, 1, static_cast<std::uint16_t>(175 | (3 << 10)));
  r.PersonBest = 185;
  Nollaa_Tulos(k);
  for (unsigned char tavu : r.Yritykset) EXPECT_EQ(tavu, 0);
  EXPECT_EQ(r.PersonBest, 185);
}

}  // namespace
