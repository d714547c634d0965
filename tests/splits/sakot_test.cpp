/*
 * Checks how misses and penalty loops are recorded for a competitor, summed into counts, penalty
 * time and breakdown texts, and shown in list boxes. The base fixture builds a penalty class with
 * three shooting places and one shooter; the derived ones add a relay team or a window with
 * controls. A test writes its records first and then calls the function it checks, and those
 * records stay in force for its later steps. Two ways of naming a place meet here: a distance in
 * metres is the key of a record, while an index into the class's table gives the order of places.
 * Classes, competitors and the separator are global, so a changed value is put back by the test or
 * by TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "frame/lajiasetukset.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"
#include "splits/sakot.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

// Clock times are milliseconds from midnight: 10 * 3600 * 1000, and five minutes, 300000, more.
constexpr std::uint32_t K10_00 = 36000000;
constexpr std::uint32_t K10_05 = 36300000;

class Sakot : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The separator is a global setting of one character and its NUL. It is kept whole and set to
    // a known value, because the expected texts are written with a plus sign.
    std::memcpy(valimerkki_ennen, sakkojen_valimerkki, sizeof valimerkki_ennen);
    std::strcpy(sakkojen_valimerkki, "+");
    sarja = Sakkosarja("M21", {{2500, 60}, {5000, 30}, {7500, 90}});
    ASSERT_GE(sarja, 1);
    karsina = Lisaa_Kilpailija(sarja, 1, "Ampuja", 0);
    ASSERT_GE(karsina, 0);
  }
  void TearDown() override {
    std::memcpy(sakkojen_valimerkki, valimerkki_ennen, sizeof valimerkki_ennen);
    // The tables are freed with the classes of record type 2 only.
    for (int s : sakkosarjat) sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    // The record types have to be back in place before this call, since some tests leave their
    // class as another sport.
    Kisatesti::TearDown();
  }
  // A penalty class with its shooting places (distance, penalty seconds).
  int Sakkosarja(const char* koodi, std::initializer_list<std::pair<std::int32_t, int>> paikat) {
    const int luokka = Tee_Testisarja(koodi, 1);
    if (luokka < 1) return -1;
    sarjat[luokka].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    sakkosarjat.push_back(luokka);
    int n = 0;
    for (const auto& [matka, sakko] : paikat) {
      const int i = Lisaa_Ammuntapaikka(luokka, matka, 1);
      if (i < 0) return -1;
      sarjat[luokka].Ammuntapaikat[i].Sakko = static_cast<std::uint8_t>(sakko);
      ++n;
    }
    sarjat[luokka].ClassPenaltyPoints = static_cast<std::int16_t>(n);
    return luokka;
  }
  // The breakdown text and its length as "length:text".
  std::string Erittely(int indeksi, int yhteensa) {
    char teksti[128] = "ennallaan";
    const int pituus = Sakkoerittely(kilpailijat[karsina], teksti, indeksi, yhteensa);
    return std::to_string(pituus) + ":" + teksti;
  }
  std::vector<int> sakkosarjat;
  char valimerkki_ennen[2] = {};
  int sarja = 0;
  int karsina = -1;
};

TEST_F(Sakot, ErittelyPaikoittainJaYhteensa) {
  // Aseta_Sakkotietue returns the competitor's misses in all, so the three calls give 1, 3 and 7.
  // The 4 misses at 3000 m count in that total but not in the breakdown, which goes by the class's
  // places and ends in 3.
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 2500, 1, 0), 1);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 5000, 2, 0), 3);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 3000, 4, 0), 7);  // not a place: left out
  struct Tapaus {
    int indeksi;
    int yhteensa;
    const char* odotettu;
  };
  // The index is the last place to include, counted from 0, and N marks a place without a record.
  // From 999999 up it means the finish, and there the total follows when it is asked for. Below 0
  // the text is written but empty.
  const Tapaus tapaukset[] = {
      {999999, 1, "7:1+2+N=3"},
      {1000000, 1, "7:1+2+N=3"},
      {999999, 0, "5:1+2+N"},
      {999998, 1, "5:1+2+N"},  // the total only with the finish
      {1, 1, "3:1+2"},
      {0, 0, "1:1"},
      {2, 1, "5:1+2+N"},
      {3, 0, "5:1+2+N"},       // no place past the last one
      {-1, 1, "0:"},
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Erittely(t.indeksi, t.yhteensa), t.odotettu) << t.indeksi;
}

TEST_F(Sakot, NollaOhilaukaustaOnTulosEikaPuuttuva) {
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 2500, 0, 0), 0);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 7500, 2, 0), 2);
  // The recorded 0 at the first place prints as 0, while the second place, which has no record,
  // prints as N.
  EXPECT_EQ(Erittely(999999, 1), "7:0+N+2=2");
}

TEST_F(Sakot, ValimerkkiAsetuksesta) {
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 2500, 1, 0), 1);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 5000, 2, 0), 3);
  std::strcpy(sakkojen_valimerkki, "/");
  EXPECT_EQ(Erittely(999999, 1), "7:1/2/N=3");
  EXPECT_EQ(Erittely(1, 0), "3:1/2");
  // An empty setting would end the text at the first place.
  sakkojen_valimerkki[0] = '\0';
  EXPECT_EQ(Erittely(999999, 1), "7:1+2+N=3");
}

TEST_F(Sakot, ErittelyMuussaLajissaJaIlmanTaulua) {
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 2500, 1, 0), 1);
  // The tail of another record type holds other fields: never read as places.
  Sarja& s = sarjat[sarja];
  // The pointer is kept because the test clears it below, and the table must be back in the class
  // for TearDown to free it.
  Ammuntapaikka* taulu = s.Ammuntapaikat;
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  EXPECT_EQ(Erittely(999999, 1), "0:ennallaan");
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  s.Ammuntapaikat = nullptr;
  // A penalty class without its table gives -1, another record type 0; the buffer is left alone in
  // both cases.
  EXPECT_EQ(Erittely(999999, 1), "-1:ennallaan");
  s.Ammuntapaikat = taulu;  // the fixture frees it
}

TEST_F(Sakot, SakkoaikaPaikoille) {
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 2500, 2, 0), 2);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 5000, 1, 0), 3);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 6000, 5, 0), 8);  // not a place
  struct Tapaus {
    int indeksi;
    std::int32_t aika;
    int ohi;
  };
  // Places 60, 30 and 90 s a miss.
  const Tapaus tapaukset[] = {
      {0, 120000, 2}, {1, 150000, 3}, {2, 150000, 3}, {19, 150000, 3}, {999999, 150000, 3}, {-1, 0, 0},
  };
  for (const Tapaus& t : tapaukset) {
    // The odd start value shows that the count is written even when the answer is 0.
    int ohi = -5;
    EXPECT_EQ(Sakkoaika_Paikoille(karsina, t.indeksi, &ohi), t.aika) << t.indeksi;
    EXPECT_EQ(ohi, t.ohi) << t.indeksi;
  }
  sarjat[sarja].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  int ohi = -5;
  EXPECT_EQ(Sakkoaika_Paikoille(karsina, 999999, &ohi), 0);
  EXPECT_EQ(ohi, 0);
}

TEST_F(Sakot, SakotPaikallaVainTasmalleenAvaimella) {
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 2500, 2, 0), 2);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 5000, 0, 0), 2);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 4000, K10_05, AT_VALIAIKA), 1);
  struct Tapaus {
    std::int32_t avain;
    int tulos;
    int maara;
  };
  // A recorded 0 is a hit and differs from no record, which gives -1 in both the result and the
  // count. At 4000 m there is a record, but a split time, so it isn't found as misses.
  const Tapaus tapaukset[] = {{5000, 0, 0}, {2500, 0, 2}, {4000, -1, -1}, {6000, -1, -1}, {1000, -1, -1}};
  for (const Tapaus& t : tapaukset) {
    int maara = 99;
    EXPECT_EQ(Anna_Sakot_Paikalla(karsina, t.avain, &maara), t.tulos) << t.avain;
    EXPECT_EQ(maara, t.maara) << t.avain;
  }
}

TEST_F(Sakot, KierretytSakkokierroksetAvaimeenAsti) {
  ASSERT_GE(Aseta_Sakkokierros(karsina, 2500, K10_00), 0);
  ASSERT_GE(Aseta_Sakkokierros(karsina, 2600, K10_05), 0);
  ASSERT_GE(Aseta_Sakkokierros(karsina, 5000, K10_05), 0);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 2500, 3, 0), 3);
  ASSERT_EQ(Aseta_Aikatietue(karsina, 2, K10_00, AT_KIERROS), 1);
  // Loops are counted up to and including the key: 2600 takes in the first two, 2499 none. A key
  // of 0 or below means no limit. The miss record and the lap record are not loops and leave the
  // count at 3.
  const std::pair<int, int> tapaukset[] = {{0, 3}, {-1, 3}, {2600, 2}, {5000, 3}, {2499, 0}, {999999, 3}};
  for (const auto& [avain, maara] : tapaukset) EXPECT_EQ(Kierretyt_Sakkokierrokset(karsina, avain), maara) << avain;
}

TEST_F(Sakot, OhilaukauksetJaKierroksetPaikoittain) {
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 2500, 1, 0), 1);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 7500, 0, 0), 1);
  ASSERT_GE(Aseta_Sakkokierros(karsina, 1000, K10_00), 0);  // before the first place
  ASSERT_GE(Aseta_Sakkokierros(karsina, 2500, K10_00), 0);
  ASSERT_GE(Aseta_Sakkokierros(karsina, 2600, K10_00), 0);
  ASSERT_GE(Aseta_Sakkokierros(karsina, 7600, K10_05), 0);
  ASSERT_GE(Aseta_Sakkokierros(karsina, 9000, K10_05), 0);
  int ohi[20];
  int kierrokset[20];
  std::fill(std::begin(ohi), std::end(ohi), 77);
  std::fill(std::begin(kierrokset), std::end(kierrokset), 77);
  // A loop belongs to the last place at or before its distance: 2500 and 2600 go to the first,
  // 7600 and 9000 to the third. The loop at 1000 m has no place before it and is left out, so the
  // result is 2 + 0 + 2 = 4.
  EXPECT_EQ(Sakot_Ja_Kierrokset_Paikoittain(kilpailijat[karsina], ohi, kierrokset), 4);
  // -1 is a place without a record and 0 a place shot clean. The 77 in the fourth slot shows that
  // just the three places in use are written.
  EXPECT_EQ((std::vector<int>(ohi, ohi + 4)), (std::vector<int>{1, -1, 0, 77}));
  EXPECT_EQ((std::vector<int>(kierrokset, kierrokset + 4)), (std::vector<int>{2, 0, 2, 77}));

  sarjat[sarja].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  ohi[0] = 77;
  EXPECT_EQ(Sakot_Ja_Kierrokset_Paikoittain(kilpailijat[karsina], ohi, kierrokset), 0);
  EXPECT_EQ(ohi[0], 77);
}

TEST_F(Sakot, EnsimmainenPuuttuvaAmpumapaikka) {
  const int kaksi = Sakkosarja("N21", {{2500, 60}, {5000, 60}});
  ASSERT_GE(kaksi, 1);
  const int k = Lisaa_Kilpailija(kaksi, 2, "Toinen", 0);
  ASSERT_GE(k, 0);
  EXPECT_EQ(Ensimmainen_Puuttuva_Ampumapaikka(k, 'B'), 0);  // no records
  ASSERT_EQ(Aseta_Sakkotietue(k, 5000, 1, 0), 1);
  // The record at 5000 m doesn't help: the search starts from the first place, and 2500 m is still
  // open.
  EXPECT_EQ(Ensimmainen_Puuttuva_Ampumapaikka(k, 'B'), 0);
  ASSERT_EQ(Aseta_Sakkotietue(k, 2500, 0, 0), 1);
  // -1 means that no place is missing. Each kind of record is searched by itself, so with 'B'
  // complete the loops, 'G', are still missing from the first place on.
  EXPECT_EQ(Ensimmainen_Puuttuva_Ampumapaikka(k, 'B'), -1);
  EXPECT_EQ(Ensimmainen_Puuttuva_Ampumapaikka(k, 'G'), 0);
  ASSERT_GE(Aseta_Sakkokierros(k, 2500, K10_05), 0);
  EXPECT_EQ(Ensimmainen_Puuttuva_Ampumapaikka(k, 'G'), 1);

  // Only the places in use count; a bad count is no table.
  sarjat[kaksi].ClassPenaltyPoints = 1;
  // With the count cut to 1, the table's second place no longer matters, and removing its record
  // changes nothing.
  ASSERT_EQ(Poista_Aikatietueet(k, 5000, 'B'), 1);
  EXPECT_EQ(Ensimmainen_Puuttuva_Ampumapaikka(k, 'B'), -1);
  // A count of 20 is refused along with 0 and a negative one; -2 stands for no usable table, as it
  // does for another sport below.
  for (int maara : {0, 20, -3}) {
    sarjat[kaksi].ClassPenaltyPoints = static_cast<std::int16_t>(maara);
    EXPECT_EQ(Ensimmainen_Puuttuva_Ampumapaikka(k, 'B'), -2) << maara;
  }
  sarjat[kaksi].ClassPenaltyPoints = 2;
  sarjat[kaksi].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  EXPECT_EQ(Ensimmainen_Puuttuva_Ampumapaikka(k, 'B'), -2);
}

// A relay of two legs: the team record and its two leg members, and a member
// of another team at the same place.
class Joukkueen_Sakot : public Sakot {
 protected:
  void SetUp() override {
    Sakot::SetUp();
    viesti = Sakkosarja("V", {{2500, 60}, {5000, 60}});
    ASSERT_GE(viesti, 1);
    sarjat[viesti].Legs = 2;
    // Legno 0 with the same TeamID is the record of the team itself; the runners carry legs 1 and
    // 2. The outsider shares the class and leg 1 but not the team, so its 5 and 4 misses must not
    // show up in any sum.
    joukkue = Jasen(viesti, 100, 0, 7);
    ASSERT_GE(joukkue, 0);
    const int eka = Jasen(viesti, 101, 1, 7);
    const int toka = Jasen(viesti, 102, 2, 7);
    const int vieras = Jasen(viesti, 201, 1, 8);
    ASSERT_GE(eka, 0);
    ASSERT_GE(toka, 0);
    ASSERT_GE(vieras, 0);
    ASSERT_EQ(Aseta_Sakkotietue(eka, 2500, 1, 0), 1);
    ASSERT_EQ(Aseta_Sakkotietue(toka, 2500, 2, 0), 2);
    ASSERT_EQ(Aseta_Sakkotietue(vieras, 2500, 5, 0), 5);
    ASSERT_EQ(Aseta_Sakkotietue(vieras, 5000, 4, 0), 9);
    ASSERT_EQ(Aseta_Sakkotietue(joukkue, 5000, 6, 0), 6);  // the team record is no leg
  }
  int Jasen(int luokka, int numero, int osuus, int tunnus) {
    const int k = Lisaa_Kilpailija(luokka, numero, "Jasen", 0);
    if (k < 0) return -1;
    kilpailijat[k]->Legno = static_cast<std::uint8_t>(osuus);
    kilpailijat[k]->TeamID = static_cast<std::uint16_t>(tunnus);
    return k;
  }
  // Hides the base helper of the same name. The limit is a distance key here, not the index of a
  // place.
  std::string Erittely(std::int32_t avain) {
    char teksti[128] = "ennallaan";
    const int pituus = Joukkueen_Sakkoerittely(kilpailijat[joukkue], teksti, avain);
    return std::to_string(pituus) + ":" + teksti;
  }
  int viesti = 0;
  int joukkue = -1;
};

TEST_F(Joukkueen_Sakot, OsuuksienSummatPaikoittain) {
  // The first place adds up the legs, 1 + 2 = 3. The second is N, although the team record has 6
  // misses there and the outsider 4. Places count up to and including the key, and from 4000 up
  // the total follows as well.
  const std::pair<std::int32_t, const char*> tapaukset[] = {
      {999999, "5:3+N=3"}, {4000, "3:3=3"}, {3999, "1:3"}, {3000, "1:3"}, {5000, "5:3+N=3"}, {2499, "0:"},
  };
  for (const auto& [avain, odotettu] : tapaukset) EXPECT_EQ(Erittely(avain), odotettu) << avain;
}

TEST_F(Joukkueen_Sakot, EnsimmaisenOsuudenSarjanPaikat) {
  // The relay class has no places of its own; its first leg's class has.
  Sarja& v = sarjat[viesti];
  // Kept so that the table can go back at the end, where TearDown expects to find it.
  Ammuntapaikka* taulu = v.Ammuntapaikat;
  v.Ammuntapaikat = nullptr;
  EXPECT_EQ(Erittely(999999), "0:ennallaan");
  v.RelayGroup = 3;
  const int osuus1 = Sakkosarja("V1", {{2500, 60}});
  ASSERT_GE(osuus1, 1);
  sarjat[osuus1].RelayGroup = 3;
  // The same RelayGroup and Legnumber 1 tie this class to the relay. It has one place, so the text
  // is the first sum and the total, while the misses still come from the members in the relay
  // class.
  sarjat[osuus1].Legnumber = 1;
  EXPECT_EQ(Erittely(999999), "3:3=3");
  v.Ammuntapaikat = taulu;
}

// Counts from a file or a peer are not bounded: two legs of 65 535 misses at
// each of 19 places make 140 characters, cut to what the 128-byte buffers of
// the list writers hold.
TEST_F(Joukkueen_Sakot, PitkaErittelyKatkeaaPuskuriin) {
  std::initializer_list<std::pair<std::int32_t, int>> paikat = {
      {1000, 60},  {2000, 60},  {3000, 60},  {4000, 60},  {5000, 60},  {6000, 60},  {7000, 60},
      {8000, 60},  {9000, 60},  {10000, 60}, {11000, 60}, {12000, 60}, {13000, 60}, {14000, 60},
      {15000, 60}, {16000, 60}, {17000, 60}, {18000, 60}, {19000, 60}};
  const int pitka = Sakkosarja("V19", paikat);
  ASSERT_GE(pitka, 1);
  sarjat[pitka].Legs = 2;
  const int oma = Jasen(pitka, 300, 0, 9);
  ASSERT_GE(oma, 0);
  for (int osuus = 1; osuus <= 2; ++osuus) {
    const int k = Jasen(pitka, 300 + osuus, osuus, 9);
    ASSERT_GE(k, 0);
    for (const auto& paikka : paikat) ASSERT_GE(Aseta_Sakkotietue(k, paikka.first, 65535, 0), 0);
  }
  char teksti[128];
  std::memset(teksti, 'x', sizeof teksti);
  // Each sum is 2 * 65535 = 131070, six digits and a separator. Eighteen of them fill 126
  // characters, one digit of the nineteenth still fits, and the NUL takes the last byte.
  EXPECT_EQ(Joukkueen_Sakkoerittely(kilpailijat[oma], teksti, 999999), 127);
  EXPECT_EQ(std::string(teksti),
            "131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+131070+"
            "131070+131070+131070+131070+1");
}

TEST_F(Joukkueen_Sakot, EiViestiaEiJoukkuettaTaiMuuLaji) {
  kilpailijat[joukkue]->TeamID = 0;
  EXPECT_EQ(Erittely(999999), "0:ennallaan");
  // Each condition is put back before the next is tried, so each refusal comes from one cause. The
  // last check proves that the team is whole again.
  kilpailijat[joukkue]->TeamID = 7;
  sarjat[viesti].Legs = 0;
  EXPECT_EQ(Erittely(999999), "0:ennallaan");
  sarjat[viesti].Legs = 2;
  sarjat[viesti].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  EXPECT_EQ(Erittely(999999), "0:ennallaan");
  sarjat[viesti].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  EXPECT_EQ(Erittely(999999), "5:3+N=3");
}

// Shooting by bib: the first place without misses, high word the place.
TEST_F(Sakot, SeuraavaAmmuntapaikkaNumerolla) {
  // The place index is in the high word and the competitor's index in the low word, so at place 0
  // the result equals the plain index.
  EXPECT_EQ(Seuraava_Ammuntapaikka_Numerolla(1), karsina);  // place 0
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 2500, 0, 0), 0);
  EXPECT_EQ(Seuraava_Ammuntapaikka_Numerolla(1), 1 << 16 | karsina);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 7500, 1, 0), 1);
  // A record at the third place doesn't change the answer: the second is still the first one open.
  EXPECT_EQ(Seuraava_Ammuntapaikka_Numerolla(1), 1 << 16 | karsina);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 5000, 1, 0), 2);
  EXPECT_EQ(Seuraava_Ammuntapaikka_Numerolla(1), 0x10000 | karsina);
  // An unknown bib gives 0x1FFFF, whose low word 0xFFFF stands where the competitor's index would
  // be.
  EXPECT_EQ(Seuraava_Ammuntapaikka_Numerolla(99), 0x1FFFF);

  // The same bib in another penalty class: the scan goes on past a finished shooter.
  const int toinen = Sakkosarja("N21", {{3000, 60}, {6000, 60}});
  ASSERT_GE(toinen, 1);
  const int k = Lisaa_Kilpailija(toinen, 1, "Toinen", 0);
  ASSERT_GE(k, 0);
  ASSERT_EQ(Aseta_Sakkotietue(k, 3000, 2, 0), 2);
  EXPECT_EQ(Seuraava_Ammuntapaikka_Numerolla(1), 1 << 16 | k);
  ASSERT_EQ(Aseta_Sakkotietue(k, 6000, 2, 0), 4);
  EXPECT_EQ(Seuraava_Ammuntapaikka_Numerolla(1), 0x10000 | k);
}

TEST_F(Sakot, AmmuntaNumerollaOhittaaSopimattomat) {
  struct Tapaus {
    const char* nimi;
    void (*muuta)(Sarja&, Kilpailija&);
  };
  // Each change on its own makes the lookup pass the shooter by, with the same result as an
  // unknown bib. The last one changes the competitor, not the class: leg 2 without a start time.
  const Tapaus tapaukset[] = {
      {"rajattu", [](Sarja& s, Kilpailija&) { s.LiputA |= SARJA_A_RAJATTU; }},
      {"viestin sarja", [](Sarja& s, Kilpailija&) { s.LiputC |= SARJA_C_VIESTIN_SARJA; }},
      {"muu laji", [](Sarja& s, Kilpailija&) { s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO; }},
      {"ei paikkoja", [](Sarja& s, Kilpailija&) { s.ClassPenaltyPoints = 0; }},
      {"ei kaytossa", [](Sarja& s, Kilpailija&) { s.Seqno = 0; }},
      {"osuus ilman lahtoa", [](Sarja&, Kilpailija& k) { k.Legno = 2; }},
  };
  for (const Tapaus& t : tapaukset) {
    // The class is copied whole and written back after each case, so that one change doesn't carry
    // over to the next.
    Sarja tallessa = sarjat[sarja];
    Kilpailija& k = *kilpailijat[karsina];
    t.muuta(sarjat[sarja], k);
    EXPECT_EQ(Seuraava_Ammuntapaikka_Numerolla(1), 0x1FFFF) << t.nimi;
    sarjat[sarja] = tallessa;
    k.Legno = 0;
  }
  // A leg member whose leg has started shoots.
  kilpailijat[karsina]->Legno = 2;
  kilpailijat[karsina]->Starttime = K10_00;
  EXPECT_EQ(Seuraava_Ammuntapaikka_Numerolla(1), karsina);
}

// Misses by bib go to the first place without misses; the codes tell the
// lane why they went nowhere.
TEST_F(Sakot, SakotNumerollaEnsimmaiselleVapaallePaikalle) {
  // Gives -1 when the shooter has no miss record at the distance, which keeps a stored 0 apart
  // from nothing stored.
  const auto ohi = [this](std::int32_t matka) {
    std::uint32_t maara = 0;
    return Hae_Aikatietue(kilpailijat[karsina], matka, AT_OHILAUKAUKSET, &maara) < 0 ? -1 : static_cast<int>(maara);
  };
  const std::uint32_t ennen = muutoslaskuri;
  EXPECT_EQ(Kirjaa_Sakot_Numerolla(1, 2), karsina);
  // One change, counted once.
  EXPECT_EQ(muutoslaskuri, ennen + 1);
  EXPECT_EQ(ohi(2500), 2);
  EXPECT_EQ(kilpailijat[karsina]->Penalties_got, 2);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 7500, 1, 0), 3);
  // A negative count is refused and nothing is stored or counted.
  const std::uint32_t ennen_negatiivista = muutoslaskuri;
  EXPECT_EQ(Kirjaa_Sakot_Numerolla(1, -4), -5);
  EXPECT_EQ(ohi(5000), -1);
  EXPECT_EQ(muutoslaskuri, ennen_negatiivista);
  // A place typed in earlier is skipped.
  EXPECT_EQ(Kirjaa_Sakot_Numerolla(1, 0), karsina);
  // The misses went to 5000 m: the first place has its record from the first call and the third
  // was entered by hand. A 0 is stored like any other count, so the total stays at 2 + 1 = 3.
  EXPECT_EQ(ohi(5000), 0);
  EXPECT_EQ(kilpailijat[karsina]->Penalties_got, 3);
  // All three places now have a record, which gives -3; an unknown bib gives -2.
  EXPECT_EQ(Kirjaa_Sakot_Numerolla(1, 1), -3);
  EXPECT_EQ(kilpailijat[karsina]->Penalties_got, 3);
  EXPECT_EQ(Kirjaa_Sakot_Numerolla(99, 1), -2);
  // The key 0 removes the miss records at each distance, so the cases below start with an open
  // first place and can show that a refusal stores nothing.
  Poista_Aikatietueet(karsina, 0, AT_OHILAUKAUKSET);

  struct Tapaus {
    const char* nimi;
    void (*muuta)(Sarja&, Kilpailija&);
    int tulos;
  };
  // -4 is a class with the SARJA_A_RAJATTU flag and -1 a class without places or table. The rest
  // give -2, as if the bib were unknown.
  const Tapaus tapaukset[] = {
      {"rajattu", [](Sarja& s, Kilpailija&) { s.LiputA |= SARJA_A_RAJATTU; }, -4},
      {"ei paikkoja", [](Sarja& s, Kilpailija&) { s.ClassPenaltyPoints = 0; }, -1},
      {"ei taulua", [](Sarja& s, Kilpailija&) { s.Ammuntapaikat = nullptr; }, -1},
      {"viestin sarja", [](Sarja& s, Kilpailija&) { s.LiputC |= SARJA_C_VIESTIN_SARJA; }, -2},
      {"muu laji", [](Sarja& s, Kilpailija&) { s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO; }, -2},
      {"ei kaytossa", [](Sarja& s, Kilpailija&) { s.Seqno = 0; }, -2},
      {"osuus ilman lahtoa", [](Sarja&, Kilpailija& k) { k.Legno = 2; }, -2},
  };
  for (const Tapaus& t : tapaukset) {
    const Sarja tallessa = sarjat[sarja];
    Kilpailija& k = *kilpailijat[karsina];
    t.muuta(sarjat[sarja], k);
    EXPECT_EQ(Kirjaa_Sakot_Numerolla(1, 2), t.tulos) << t.nimi;
    sarjat[sarja] = tallessa;
    k.Legno = 0;
    EXPECT_EQ(ohi(2500), -1) << t.nimi;
  }

  // The same bib again in a later class: a refusal before it does not stop
  // the search, and the first that takes the misses ends it.
  const int toinen = Sakkosarja("N21", {{3000, 60}});
  ASSERT_GE(toinen, 1);
  const int k2 = Lisaa_Kilpailija(toinen, 1, "Toinen", 0);
  // The search goes on from the first shooter to this one, so the steps below depend on this
  // order.
  ASSERT_GT(k2, karsina);
  sarjat[sarja].LiputA |= SARJA_A_RAJATTU;
  EXPECT_EQ(Kirjaa_Sakot_Numerolla(1, 1), k2);
  EXPECT_EQ(kilpailijat[k2]->Penalties_got, 1);
  EXPECT_EQ(Kirjaa_Sakot_Numerolla(1, 1), -3);  // the last one examined speaks
  sarjat[sarja].LiputA &= ~SARJA_A_RAJATTU;
  // With the flag gone the first shooter is found first again and takes the misses, and the search
  // ends there.
  EXPECT_EQ(Kirjaa_Sakot_Numerolla(1, 2), karsina);
  EXPECT_EQ(ohi(2500), 2);
}

// ---- Lists of shooting places and penalty loops ---------------------------------------

constexpr int LISTA = 301;
constexpr int KOODI = 302;
// The first of six neighbouring ids; the place in the row is added to it.
constexpr int KENTTA = 400;

// Adds real controls to the penalty class: a list box, an edit field for a place's code and six
// buttons that stand in for the entry fields.
class Sakkolistat : public Sakot {
 protected:
  void SetUp() override {
    Sakot::SetUp();
    ikkuna = Luo_Testi_Ikkuna("SakkolistatTesti", DefWindowProc);
    ASSERT_NE(ikkuna, nullptr);
    CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 300, 200, ikkuna,
                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(LISTA)), nullptr, nullptr);
    CreateWindowEx(0, "EDIT", "", WS_CHILD, 0, 210, 60, 20, ikkuna,
                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(KOODI)), nullptr, nullptr);
    for (int i = 0; i < 6; ++i)
      CreateWindowEx(0, "BUTTON", "", WS_CHILD, 0, 240 + 20 * i, 60, 20, ikkuna,
                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(KENTTA + i)), nullptr, nullptr);
  }
  void TearDown() override {
    if (IsWindow(ikkuna)) DestroyWindow(ikkuna);
    Sakot::TearDown();
  }
  // Each row as its text and its item data.
  std::vector<std::pair<std::string, LPARAM>> Rivit() {
    std::vector<std::pair<std::string, LPARAM>> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(ikkuna, LISTA, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char teksti[128] = "";
      SendDlgItemMessage(ikkuna, LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      rivit.emplace_back(teksti, SendDlgItemMessage(ikkuna, LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    }
    return rivit;
  }
  HWND ikkuna = nullptr;
};

using Rivi = std::pair<std::string, LPARAM>;

TEST_F(Sakkolistat, AmmuntapaikkojenKentat) {
  const std::int32_t matkat[] = {1000, 2500, 4000, 5000, 7500, 9000};
  // Starts from alternating states, so the call has to switch in both directions: 7500 m goes from
  // disabled to enabled and 9000 m the other way.
  for (int i = 0; i < 6; ++i) EnableWindow(GetDlgItem(ikkuna, KENTTA + i), i % 2);
  // A field is enabled when its distance is one of the class's places. 2500, 5000 and 7500 are,
  // which gives 3; a class of another sport gives -1.
  EXPECT_EQ(Salli_Ammuntapaikkojen_Kentat(ikkuna, sarja, KENTTA, matkat, 6), 3);
  std::vector<bool> kaytossa;
  for (int i = 0; i < 6; ++i) kaytossa.push_back(IsWindowEnabled(GetDlgItem(ikkuna, KENTTA + i)) != FALSE);
  EXPECT_EQ(kaytossa, (std::vector<bool>{false, true, false, true, true, false}));
  const int hiihto = Tee_Testisarja("H21", 50);
  EXPECT_EQ(Salli_Ammuntapaikkojen_Kentat(ikkuna, hiihto, KENTTA, matkat, 6), -1);
}

TEST_F(Sakkolistat, AmmuntapaikkalistaJaValittuKoodi) {
  sarjat[sarja].Ammuntapaikat[0].Koodi = 'M';
  sarjat[sarja].Ammuntapaikat[1].Koodi = 'P';
  sarjat[sarja].Ammuntapaikat[2].Koodi = 'S';
  sarjat[sarja].Ammuntapaikat[2].Sakko = 150;
  EXPECT_EQ(Tayta_Ammuntapaikkalista(ikkuna, 1, sarja, LISTA, KOODI), 3);
  // A penalty of a minute or more prints as minutes and seconds, 150 s as 2:30, and a shorter one
  // as plain seconds. The item data is the index of the place.
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{"  2.500, Sakko=1:00  M ", 0},
                                        {"  5.000, Sakko=30  P ", 1},
                                        {"  7.500, Sakko=2:30  S ", 2}}));
  EXPECT_EQ(SendDlgItemMessage(ikkuna, LISTA, LB_GETCURSEL, 0, 0), 1);
  char koodi[8] = "";
  GetDlgItemText(ikkuna, KOODI, koodi, sizeof koodi);
  EXPECT_STREQ(koodi, "P");
  // A class of another sport lists nothing, and the old lines go.
  const int hiihto = Tee_Testisarja("H21", 50);
  EXPECT_EQ(Tayta_Ammuntapaikkalista(ikkuna, 0, hiihto, LISTA, KOODI), 0);
  EXPECT_TRUE(Rivit().empty());
}

// A letter above 127 is shown as it is, a control byte as a blank.
TEST_F(Sakkolistat, AmmuntapaikanKirjainYli127Naytetaan) {
  // Where plain char is signed this byte is negative, so a bare comparison with the blank would
  // take the letter for a control byte.
  sarjat[sarja].Ammuntapaikat[0].Koodi = '\xC4';  // Ä
  sarjat[sarja].Ammuntapaikat[1].Koodi = '\x05';
  sarjat[sarja].Ammuntapaikat[2].Koodi = '\xD6';  // Ö
  sarjat[sarja].Ammuntapaikat[2].Sakko = 150;
  EXPECT_EQ(Tayta_Ammuntapaikkalista(ikkuna, 0, sarja, LISTA, KOODI), 3);
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{"  2.500, Sakko=1:00  \xC4 ", 0},
                                        {"  5.000, Sakko=30    ", 1},
                                        {"  7.500, Sakko=2:30  \xD6 ", 2}}));
}

// Two misses at 2.5 km run off in two loops, one miss at 5 km not yet: the
// current place is the second, and the 'B' line there is still open.
TEST_F(Sakkolistat, SakkorivitJarjestyksessa) {
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 2500, 2, 0), 2);
  ASSERT_GE(Aseta_Sakkokierros(karsina, 2600, K10_00 + 600000), 0);
  ASSERT_GE(Aseta_Sakkokierros(karsina, 2700, K10_00 + 720000), 0);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 5000, 1, 0), 3);
  std::int32_t matka = -1;
  // The result is the index of the current place, and its distance comes back through the pointer.
  EXPECT_EQ(Tayta_Sakkorivit(ikkuna, LISTA, karsina, &matka), 1);
  EXPECT_EQ(matka, 5000);
  // The newest place is on top. A miss row shows the misses, the running total and the loops run
  // so far: +1=3 with 2 loops is one loop short and stays 'B', while +2=2 with 2 loops is done and
  // becomes 'T'. Loop rows number the loops and add the time: 10:00 and 720 s give 10.12.00.
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{"  5.000\t+1=3\t2", 'B'},
                                        {"  2.700\t k =1\t2\t10.12.00", 'G'},
                                        {"  2.600\t k =1\t1\t10.10.00", 'G'},
                                        {"  2.500\t+2=2\t2", 'T'}}));
}

// Not shot at the second place: only the first 'B' line, and the current
// place stays the first until its loops are done.
TEST_F(Sakkolistat, NykyinenPaikkaOdottaaKierroksia) {
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 2500, 2, 0), 2);
  std::int32_t matka = -1;
  EXPECT_EQ(Tayta_Sakkorivit(ikkuna, LISTA, karsina, &matka), 0);
  EXPECT_EQ(matka, 2500);
  EXPECT_EQ(Rivit(), (std::vector<Rivi>{{"  2.500\t+2=2\t0", 'B'}}));
  ASSERT_GE(Aseta_Sakkokierros(karsina, 2600, K10_00 + 600000), 0);
  EXPECT_EQ(Tayta_Sakkorivit(ikkuna, LISTA, karsina, &matka), 0);
  // One of two loops is run, so the place is still the first, but the distance handed back is now
  // that of the loop at 2600 m.
  EXPECT_EQ(matka, 2600);
  ASSERT_GE(Aseta_Sakkokierros(karsina, 2700, K10_00 + 720000), 0);
  EXPECT_EQ(Tayta_Sakkorivit(ikkuna, LISTA, karsina, &matka), 1);
  EXPECT_EQ(matka, 5000);
  EXPECT_EQ(Rivit().back(), (Rivi{"  2.500\t+2=2\t2", 'T'}));
}

// A clean place moves the current place on past it.
TEST_F(Sakkolistat, PuhdasPaikkaOhitetaan) {
  // Zero misses need no loops, so the record alone completes the place.
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 2500, 0, 0), 0);
  std::int32_t matka = -1;
  EXPECT_EQ(Tayta_Sakkorivit(ikkuna, LISTA, karsina, &matka), 1);
  EXPECT_EQ(matka, 5000);
  ASSERT_EQ(Aseta_Sakkotietue(karsina, 5000, 0, 0), 0);
  EXPECT_EQ(Tayta_Sakkorivit(ikkuna, LISTA, karsina, &matka), 2);
  EXPECT_EQ(matka, 7500);
}

TEST_F(Sakkolistat, SakkorivitIlmanTietueitaTaiTaulua) {
  // An old line is put in first to show that the list is emptied even when there is nothing to
  // list.
  SendDlgItemMessage(ikkuna, LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("vanha"));
  std::int32_t matka = 77;
  // -1 means a competitor without records and -2 a class of another sport, even when it has
  // records. The check on 77 at the end shows that neither call writes the distance.
  EXPECT_EQ(Tayta_Sakkorivit(ikkuna, LISTA, karsina, &matka), -1);
  EXPECT_TRUE(Rivit().empty());
  const int hiihto = Tee_Testisarja("H21", 50);
  const int k = Lisaa_Kilpailija(hiihto, 50, "Hiihtaja", 0);
  ASSERT_GE(k, 0);
  ASSERT_EQ(Aseta_Aikatietue(k, 2500, K10_00, AT_VALIAIKA), 1);
  EXPECT_EQ(Tayta_Sakkorivit(ikkuna, LISTA, k, &matka), -2);
  EXPECT_EQ(matka, 77);
}

}  // namespace
