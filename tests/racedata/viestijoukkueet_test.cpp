/*
 * Tests how a relay team is created, assembled, looked up and measured, and how records are
 * matched to a team, an athlete or a club total. The fixture puts one relay class and three leg
 * classes into the global sarjat table; the tests then add records that belong to a team by TeamID
 * and take their place in it by Legno. Results are compared as slots of the competitor table, with
 * negative values or 65535 for failure. Where the code asks the user, a ScriptedResponder with
 * queued answers must exist before the call; with a null window the same faults are found without
 * asking.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/viestijoukkueet.h"
#include "competitors/joukkueet.h"
#include "support/testikansio.h"

namespace {

// Clock times in milliseconds from midnight: 10:20 is (10 * 60 + 20) * 60000 = 37200000. A
// Finishtime of 0 means the runner has not finished.
constexpr std::uint32_t K10_20 = 37200000;
constexpr std::uint32_t K10_41 = 38460000;
constexpr std::uint32_t K11_02 = 39720000;

// A relay class of three legs (group 5) and its leg classes OS1..OS3.
class Viestijoukkue : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // classes would be made on tables that may not be there.
    if (HasFatalFailure()) return;
    Tee_Viesti();
  }
  void TearDown() override {
    // The window goes before the base class tears down its own state, and the handle is cleared so
    // that it cannot be destroyed twice.
    if (ikkuna_ != nullptr) DestroyWindow(ikkuna_);
    ikkuna_ = nullptr;
    Kisatesti::TearDown();
  }

  // Returns void because the ASSERT macros need it. RelayGroup 5 ties the four classes together,
  // and Legs is set on the relay class alone.
  void Tee_Viesti() {
    viesti_ = Tee_Testisarja("VIESTI");
    ASSERT_GE(viesti_, 1);
    Sarja& v = sarjat[viesti_];
    v.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    v.LiputC |= SARJA_C_VIESTIN_SARJA;
    v.Legs = 3;
    v.RelayGroup = 5;
    // Entry 0 is a filler, so that the leg number indexes the distance directly.
    const std::uint32_t matkat[4] = {0, 5000, 7500, 10000};
    for (int n = 1; n <= 3; ++n) {
      const std::string koodi = "OS" + std::to_string(n);
      osuus_[n] = Tee_Testisarja(koodi.c_str());
      ASSERT_GE(osuus_[n], 1);
      Sarja& o = sarjat[osuus_[n]];
      o.LiputB = SARJATYYPPI_OSUUS;
      o.RelayGroup = 5;
      o.Legnumber = static_cast<std::uint8_t>(n);
      o.Distance = matkat[n];
    }
  }

  // There is no range check: a slot of -1 from a failed add must be caught before it is used here.
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }

  // A record of the class with the team id and leg number; the slot.
  int Tietue(int sarja, int numero, std::uint16_t joukkue, int osuus, std::uint32_t maali = 0) {
    // EXPECT with an early return stands in for ASSERT, which cannot be used in a function that
    // returns a value. The caller has to check for -1 itself.
    const int k = Lisaa_Kilpailija(sarja, numero, "Juoksija", 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    K(k).TeamID = joukkue;
    K(k).Legno = static_cast<std::uint8_t>(osuus);
    K(k).Finishtime = maali;
    return k;
  }

  HWND Ikkuna() {
    // The handle is kept in the fixture so that TearDown destroys it even when a test stops at an
    // ASSERT. One handle is held, so call this once in a test.
    ikkuna_ = Luo_Testi_Ikkuna("ViestijoukkueTesti", DefWindowProc);
    EXPECT_NE(ikkuna_, nullptr);
    return ikkuna_;
  }

  int viesti_ = 0;
  // Class indexes by leg number 1..3; entry 0 stays unused.
  int osuus_[4] = {};
  HWND ikkuna_ = nullptr;
};

// ---- Creating a team ---------------------------------------------------------------

TEST_F(Viestijoukkue, PerustaminenTekeeJoukkueenJaOsuudet) {
  const auto laskuri = muutoslaskuri;
  const int t = Perusta_Joukkueen_Tietueet(viesti_, 3, 42);
  ASSERT_EQ(t, 0);
  ASSERT_EQ(Kilpailijoita_Varattu(), 4);
  // In an empty table the slots follow the leg numbers: slot 0 is the team's own record with Legno
  // 0 in the relay class, slots 1..3 are the legs.
  const int luokat[4] = {viesti_, osuus_[1], osuus_[2], osuus_[3]};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(K(i).TeamID, 42);
    EXPECT_EQ(K(i).Legno, i);
    EXPECT_EQ(K(i).ClassID, luokat[i]);
  }
  // The caller raises the counter and refreshes the class counts.
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_EQ(Hae_Joukkueen_Tietue(42), 0);
  // Nobody has finished: the first leg is running.
  std::uint16_t osuudet[4] = {};
  // Starts from slot 2, a leg record, to show that the team can be assembled from a runner as well
  // as from its own record.
  EXPECT_EQ(Kokoa_Viestijoukkue(2, osuudet, 3, nullptr), 1);
  EXPECT_EQ(osuudet[3], 3);
}

// One case in a table of 6 slots: slots taken, how many of those are deleted again, legs asked
// for, and whether the team must come about. A team needs osuuksia + 1 records and has 6 -
// kaytossa + poistettu slots. For {4, 2, 3} that is 4 needed and 4 there; for {4, 1, 3} only 3 are
// there. The last case has room but a negative leg count.
struct Tilaa {
  int kaytossa;
  int poistettu;
  int osuuksia;
  bool syntyy;
};

TEST_F(Viestijoukkue, PerustaminenVaatiiVapaatPaikatKaikilleTietueille) {
  const Tilaa tapaukset[] = {
      {4, 0, 3, false},  // 2 free slots, 4 records needed
      {3, 0, 3, false},  // 3 free
      {2, 0, 3, true},   // exactly 4 free
      {4, 2, 3, true},   // two deleted slots are free again
      {4, 1, 3, false},
      {0, 0, -1, false},
  };
  for (const Tilaa& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.kaytossa << " " << t.poistettu << " " << t.osuuksia);
    // Each case starts from new tables of exactly 6 records, so the relay classes have to be made
    // again as well.
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(6, 10), 0);
    Tee_Viesti();
    for (int i = 0; i < t.kaytossa; ++i) ASSERT_EQ(Tietue(osuus_[1], 100 + i, 0, 1), i);
    for (int i = 0; i < t.poistettu; ++i) {
      // A deleted record has ClassID 0 and is counted in poistettuja. Both are set by hand, so
      // that the table and its count agree when the team is created.
      K(i).ClassID = 0;
      ++poistettuja;
    }
    const int tulos = Perusta_Joukkueen_Tietueet(viesti_, t.osuuksia, 77);
    if (t.syntyy) {
      ASSERT_GE(tulos, 0);
      // The slot is checked only by range, since the team may land in a reused slot or a new one.
      ASSERT_LT(tulos, 6);
      EXPECT_EQ(K(tulos).ClassID, viesti_);
      std::uint16_t osuudet[4] = {};
      // 4 is the team's own record and its three legs.
      EXPECT_EQ(Hae_Joukkueen_Osuudet(tulos, osuudet, 3), 4);
    } else {
      // 65535 is the refusal value of the creation, unlike the -1 that the lookups give.
      EXPECT_EQ(tulos, 65535);
      // Nothing half made: no slot taken, no record with the id.
      EXPECT_EQ(Kilpailijoita_Varattu(), t.kaytossa);
      EXPECT_EQ(poistettuja, t.poistettu);
      for (int i = 0; i < Kilpailijoita_Varattu(); ++i) EXPECT_NE(K(i).TeamID, 77);
    }
  }
}

TEST_F(Viestijoukkue, PuuttuvaOsuussarjaEstaaJoukkueen) {
  // The class of leg 2 is not in use: its record would carry a negative class.
  sarjat[osuus_[2]].Seqno = 0;
  // Leg 1 has a valid class, yet not even its record or the team's own may remain when leg 2
  // fails.
  EXPECT_EQ(Perusta_Joukkueen_Tietueet(viesti_, 3, 8), 65535);
  EXPECT_EQ(Kilpailijoita_Varattu(), 0);
  // A team class without a relay group has no leg classes at all.
  sarjat[osuus_[2]].Seqno = static_cast<std::int16_t>(osuus_[2]);
  sarjat[viesti_].RelayGroup = 0;
  EXPECT_EQ(Perusta_Joukkueen_Tietueet(viesti_, 2, 8), 65535);
  EXPECT_EQ(Kilpailijoita_Varattu(), 0);
  // Only the team's own record needs no leg class.
  EXPECT_EQ(Perusta_Joukkueen_Tietueet(viesti_, 0, 8), 0);
  EXPECT_EQ(Kilpailijoita_Varattu(), 1);
}

// ---- Assembling and checking a team ----------------------------------------------------

TEST_F(Viestijoukkue, PuuttuvaOsuusKysytaanJaIlmoitetaan) {
  // The team has its own record and runners for legs 1 and 3. The messages name it by the bib of
  // its own record, 21, not by the team id 3.
  const int t = Tietue(viesti_, 21, 3, 0);
  const int r1 = Tietue(osuus_[1], 31, 3, 1, K10_20);
  const int r3 = Tietue(osuus_[3], 33, 3, 3);
  ASSERT_GE(r3, 0);
  HWND w = Ikkuna();
  ASSERT_NE(w, nullptr);
  {
    pftest::ScriptedResponder vastaaja;
    // The one queued answer goes to the first box, the question about the size. No means that the
    // size is not a fault, which leaves the missing leg as the only one and gives -1.
    vastaaja.Queue(IDNO);
    // The nines show that every entry is written, the one of the missing leg too.
    std::uint16_t osuudet[4] = {9, 9, 9, 9};
    EXPECT_EQ(Kokoa_Viestijoukkue(r1, osuudet, 3, w), -1);
    EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Joukkueen koko 2 poikkeaa sarjassa ilmoitetusta 3",
                                                          "Joukkueessa 21 osuudelta 2 puuttuu viejä"}));
    ASSERT_EQ(vastaaja.shown.size(), 2u);
    EXPECT_EQ(vastaaja.shown[0].caption, "Onko virhe?");
    EXPECT_EQ(vastaaja.shown[1].caption, "Osuusvirhe !");
    EXPECT_EQ(osuudet[0], t);
    EXPECT_EQ(osuudet[1], r1);
    EXPECT_EQ(osuudet[2], EI_OSUUTTA);
    EXPECT_EQ(osuudet[3], r3);
  }
  {
    // A Yes makes the size a fault too.
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(IDYES);
    std::uint16_t osuudet[4] = {};
    EXPECT_EQ(Kokoa_Viestijoukkue(t, osuudet, 3, w), -2);
  }
  // Without a window both are faults and nothing is asked.
  pftest::ScriptedResponder vastaaja;
  std::uint16_t osuudet[4] = {};
  // The responder is in place only to prove that no box is shown. The size, which nobody can now
  // accept, counts as a fault beside the missing leg: -2.
  EXPECT_EQ(Kokoa_Viestijoukkue(t, osuudet, 3, nullptr), -2);
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Viestijoukkue, KokonainenJoukkueAntaaJuoksussaOlevanOsuuden) {
  // Finish times of legs 1..3 and the leg expected to be running: the first one without a finish
  // time, or the last leg when all have finished. With 10:20, 0, 0 it is leg 2.
  struct Maalit {
    std::uint32_t m1, m2, m3;
    int odotettu;
  };
  const Maalit tapaukset[] = {
      {0, 0, 0, 1},
      {K10_20, 0, 0, 2},
      {K10_20, K10_41, 0, 3},
      {K10_20, K10_41, K11_02, 3},
  };
  const int t = Tietue(viesti_, 21, 4, 0);
  const int r1 = Tietue(osuus_[1], 31, 4, 1);
  const int r2 = Tietue(osuus_[2], 32, 4, 2);
  const int r3 = Tietue(osuus_[3], 33, 4, 3);
  ASSERT_GE(r3, 0);
  // The same four records serve all cases; only their finish times change.
  for (const Maalit& m : tapaukset) {
    SCOPED_TRACE(m.odotettu);
    K(r1).Finishtime = m.m1;
    K(r2).Finishtime = m.m2;
    K(r3).Finishtime = m.m3;
    std::uint16_t osuudet[4] = {};
    EXPECT_EQ(Kokoa_Viestijoukkue(r2, osuudet, 3, nullptr), m.odotettu);
    EXPECT_EQ(osuudet[0], t);
  }
}

TEST_F(Viestijoukkue, YlimaaraisetJuoksijatOvatVirheita) {
  Tietue(viesti_, 21, 6, 0);
  const int r1 = Tietue(osuus_[1], 31, 6, 1);
  Tietue(osuus_[2], 32, 6, 2);
  Tietue(osuus_[3], 33, 6, 3);
  // The place in the team comes from Legno: the record below sits in the class of leg 3 but is
  // reported as leg 4.
  Tietue(osuus_[2], 34, 6, 2);  // a second runner of leg 2
  Tietue(osuus_[3], 35, 6, 4);  // a leg the relay does not have
  ASSERT_GE(r1, 0);
  HWND w = Ikkuna();
  ASSERT_NE(w, nullptr);
  pftest::ScriptedResponder vastaaja;
  // Answers are taken in the order the boxes appear: two notices of extra runners, then the size
  // question. The No leaves the size out, so two faults give -2. The size is 5 because it counts
  // runners and not the team's own record.
  vastaaja.Queue(IDOK);
  vastaaja.Queue(IDOK);
  vastaaja.Queue(IDNO);
  std::uint16_t osuudet[4] = {};
  EXPECT_EQ(Kokoa_Viestijoukkue(r1, osuudet, 3, w), -2);
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Joukkueessa 21 osuudella 2 liikaa 32, 34 ",
                                                        "Joukkueessa 21 liikaa (4) viejiä, 35",
                                                        "Joukkueen koko 5 poikkeaa sarjassa ilmoitetusta 3"}));
}

TEST_F(Viestijoukkue, ToinenJoukkueenTietueJaIlmanTunnusta) {
  Tietue(viesti_, 21, 2, 0);
  const int r1 = Tietue(osuus_[1], 31, 2, 1, K10_20);
  Tietue(osuus_[2], 32, 2, 2, K10_41);
  Tietue(osuus_[3], 33, 2, 3);
  std::uint16_t osuudet[4] = {};
  EXPECT_EQ(Kokoa_Viestijoukkue(r1, osuudet, 3, nullptr), 3);
  // A second record of the team in the relay class is a fault.
  Tietue(viesti_, 22, 2, 0);
  // Only one fault: the extra record is not a runner, so the size still matches the 3 legs.
  EXPECT_EQ(Kokoa_Viestijoukkue(r1, osuudet, 3, nullptr), -1);
  // Without a team id the table is not touched.
  const int yksin = Tietue(osuus_[1], 50, 0, 1);
  std::uint16_t ennallaan[2] = {7, 7};
  // The result 0 is neither a running leg, which starts from 1, nor a fault, which is negative.
  EXPECT_EQ(Kokoa_Viestijoukkue(yksin, ennallaan, 1, nullptr), 0);
  EXPECT_EQ(ennallaan[0], 7);
}

// ---- Editor entries --------------------------------------------------------------------

TEST_F(Viestijoukkue, JoukkueenOsuudetEditorille) {
  const int t = Tietue(viesti_, 21, 9, 0);
  const int r1 = Tietue(osuus_[1], 31, 9, 1, K10_20);
  const int r2 = Tietue(osuus_[2], 32, 9, 2, K10_41);
  // Start at 10:00 and finish at 10:20 make the total 37200000 - 36000000 = 1200000.
  K(r1).Starttime = 36000000;
  K(r1).Totaltime = 1200000;
  K(r1).Penalty = -3000;
  K(r1).Flags = 0x21;
  Joukkueen_Osuus osuudet[4];
  // The last leg has no runner.
  EXPECT_EQ(Kopioi_Joukkueen_Osuudet(r1, osuudet, 3), -1);
  EXPECT_EQ(osuudet[3].karsina, -1);

  const int r3 = Tietue(osuus_[3], 33, 9, 3, K11_02);
  ASSERT_GE(r3, 0);
  EXPECT_EQ(Kopioi_Joukkueen_Osuudet(r2, osuudet, 3), 3);
  EXPECT_EQ(osuudet[0].karsina, t);
  EXPECT_EQ(osuudet[1].karsina, r1);
  EXPECT_EQ(osuudet[1].tila, 0x21u);
  EXPECT_EQ(osuudet[1].lahto, 36000000u);
  EXPECT_EQ(osuudet[1].maali, 37200000u);
  // The negative Penalty is copied with its sign to hyvitys, while sakkoaika stays 0.
  EXPECT_EQ(osuudet[1].hyvitys, -3000);
  EXPECT_EQ(osuudet[1].tulos, 1200000);
  EXPECT_EQ(osuudet[1].sakkoaika, 0u);
  EXPECT_EQ(osuudet[1].ohilaukaukset, 0);
  EXPECT_EQ(osuudet[3].karsina, r3);
  EXPECT_EQ(osuudet[3].maali, 39720000u);

  // An entry table too short for the team.
  Joukkueen_Osuus lyhyt[2];
  EXPECT_EQ(Kopioi_Joukkueen_Osuudet(r2, lyhyt, 1), -2);
}

// ---- Team lookups ----------------------------------------------------------------------

TEST_F(Viestijoukkue, JoukkueenTietueJaKoko) {
  const int t = Tietue(viesti_, 21, 11, 0);
  const int r1 = Tietue(osuus_[1], 31, 11, 1);
  Tietue(osuus_[2], 32, 11, 2);
  const int poistettu = Tietue(osuus_[3], 33, 11, 3);
  const int muu = Tietue(osuus_[1], 41, 12, 1);
  ASSERT_GE(muu, 0);
  // Only the class is cleared; the record keeps its TeamID.
  K(poistettu).ClassID = 0;
  EXPECT_EQ(Hae_Joukkueen_Tietue(11), t);
  // Team 12 has a runner but no record in the relay class, and that record is the one looked for.
  // Team id 0 means no team and finds nothing.
  EXPECT_EQ(Hae_Joukkueen_Tietue(12), -1);
  EXPECT_EQ(Hae_Joukkueen_Tietue(0), -1);
  // The deleted record that kept the id counts.
  EXPECT_EQ(Laske_Joukkueen_Koko(r1), 4);
  EXPECT_EQ(Laske_Joukkueen_Koko(muu), 1);
  K(muu).TeamID = 0;
  EXPECT_EQ(Laske_Joukkueen_Koko(muu), 0);
  K(t).ClassID = 0;
  // The lookup, unlike the count, passes over a deleted record.
  EXPECT_EQ(Hae_Joukkueen_Tietue(11), -1);
}

TEST_F(Viestijoukkue, OsuuksienMaaraJaOsuudenSarja) {
  // Four legs against three leg classes shows that the number comes from Legs of the relay class
  // and not from counting classes. A leg class gets it through the shared group.
  sarjat[viesti_].Legs = 4;
  const int yksin = Tee_Testisarja("H21");
  ASSERT_GE(yksin, 1);
  EXPECT_EQ(Anna_Osuuksien_Maara(viesti_), 4);
  EXPECT_EQ(Anna_Osuuksien_Maara(osuus_[2]), 4);
  EXPECT_EQ(Anna_Osuuksien_Maara(yksin), 1);
  EXPECT_EQ(Hae_Osuuden_Sarja(viesti_, 2), osuus_[2]);
  EXPECT_EQ(Hae_Osuuden_Sarja(osuus_[1], 3), osuus_[3]);
  // -2 tells that the group has no class for the leg, -1 that the class belongs to no relay.
  EXPECT_EQ(Hae_Osuuden_Sarja(viesti_, 5), -2);
  EXPECT_EQ(Hae_Osuuden_Sarja(yksin, 1), -1);
}

TEST_F(Viestijoukkue, OsuusmatkatRyhmassa) {
  const int yksin = Tee_Testisarja("H21");
  ASSERT_GE(yksin, 1);
  sarjat[yksin].Distance = 3000;
  // Distance and leg number are filled in, so the zeros expected for this class can come only from
  // its missing relay group.
  sarjat[yksin].Legnumber = 2;
  struct Matka {
    int sarja;
    std::int32_t aiemmat, tahan_asti;
  };
  // Distance before the leg, then with the leg included. For leg 3 these are 5000 + 7500 = 12500
  // and 12500 + 10000 = 22500.
  const Matka tapaukset[] = {
      {osuus_[1], 0, 5000},
      {osuus_[2], 5000, 12500},
      {osuus_[3], 12500, 22500},
      {yksin, 0, 0},  // no relay group
  };
  for (const Matka& m : tapaukset) {
    SCOPED_TRACE(m.sarja);
    EXPECT_EQ(Laske_Aiemmat_Osuusmatkat(m.sarja), m.aiemmat);
    EXPECT_EQ(Laske_Osuusmatkat_Tahan_Asti(m.sarja), m.tahan_asti);
  }
}

// ---- Same team, same athlete ---------------------------------------------------------------

TEST_F(Viestijoukkue, SamaJoukkueKohdistuksenMukaan) {
  // The two records agree in team id, nation and club, where trailing spaces make no difference,
  // and differ in name and Info. Each match mode therefore gives 1 or 0 by the fields it compares.
  const int a = Tietue(osuus_[1], 31, 5, 1);
  const int b = Tietue(osuus_[1], 32, 5, 1);
  ASSERT_GE(b, 0);
  Kopioi_Teksti_Kenttaan(K(a).Clubname, "Seura", sizeof K(a).Clubname);
  Kopioi_Teksti_Kenttaan(K(b).Clubname, "Seura  ", sizeof K(b).Clubname);
  Kopioi_Teksti_Kenttaan(K(a).Name, "Aalto Anni", sizeof K(a).Name);
  Kopioi_Teksti_Kenttaan(K(b).Name, "Aalto Anna", sizeof K(b).Name);
  Kopioi_Teksti_Kenttaan(K(a).Info, "X", sizeof K(a).Info);
  Kopioi_Teksti_Kenttaan(K(b).Info, "Y", sizeof K(b).Info);
  Kopioi_Teksti_Kenttaan(K(a).Nation, "FIN", sizeof K(a).Nation);
  Kopioi_Teksti_Kenttaan(K(b).Nation, "FIN", sizeof K(b).Nation);
  struct Tapaus {
    int tapa;
    int sama;
  };
  const Tapaus tapaukset[] = {{0, 1}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {7, 1}, {8, 0}, {9, 1}, {12, 1}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tapa);
    // The flags are assigned whole, since OR would leave bits of the previous mode in place.
    sarjat[osuus_[1]].LiputB = SARJATYYPPI_OSUUS | (static_cast<std::uint32_t>(t.tapa) << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO);
    EXPECT_EQ(Sama_Joukkue(osuus_[1], a, b), t.sama);
  }
  // Another club: the club modes part them, the team id still joins them.
  Kopioi_Teksti_Kenttaan(K(b).Clubname, "Toinen", sizeof K(b).Clubname);
  sarjat[osuus_[1]].LiputB = SARJATYYPPI_OSUUS;
  EXPECT_EQ(Sama_Joukkue(osuus_[1], a, b), 0);
  sarjat[osuus_[1]].LiputB = SARJATYYPPI_OSUUS | (7u << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO);
  EXPECT_EQ(Sama_Joukkue(osuus_[1], a, b), 1);
}

TEST_F(Viestijoukkue, SamaUrheilijaFisKoodinLukuna) {
  const int a = Tietue(osuus_[1], 31, 0, 1);
  const int b = Tietue(osuus_[2], 32, 0, 2);
  ASSERT_GE(b, 0);
  // The codes are compared as numbers: leading zeros do not count, so 0012345 equals 12345. The
  // match mode is set only on the class given as the first argument.
  Kopioi_Teksti_Kenttaan(K(a).Fiscode, "0012345", sizeof K(a).Fiscode);
  Kopioi_Teksti_Kenttaan(K(b).Fiscode, "12345", sizeof K(b).Fiscode);
  sarjat[osuus_[1]].LiputB = SARJATYYPPI_OSUUS | (1u << SARJA_B_YKSILON_KOHDISTUS_SIIRTO);
  EXPECT_EQ(Sama_Urheilija(osuus_[1], a, b), 1);
  Kopioi_Teksti_Kenttaan(K(b).Fiscode, "12346", sizeof K(b).Fiscode);
  EXPECT_EQ(Sama_Urheilija(osuus_[1], a, b), 0);
}

}  // namespace

namespace {

// ---- Distance of an athlete's summed classes ---------------------------------------------

TEST_F(Viestijoukkue, RyhmanMatkaUrheilijanSarjoista) {
  const int kokonais = Tee_Testisarja("YHT");
  ASSERT_GE(kokonais, 1);
  sarjat[kokonais].LiputB = SARJATYYPPI_KOKONAISTULOS | (3u << SARJA_B_YKSILON_KOHDISTUS_SIIRTO);
  // One class of the sum: summa 0 points its SumClass at the total and 1 points it past it, and
  // era_taso 0 means that it is not a heat class.
  struct Osa {
    const char* koodi;
    std::uint16_t summa;
    std::uint32_t matka;
    const char* nimi;
    int era_taso;
  };
  const Osa osat[] = {
      {"A", 0, 5000, "Virtanen Ville", 0},
      {"B", 0, 10000, "Virtanen Ville", 2},
      {"C", 0, 7000, "Muu Matti", 0},    // the athlete is not in it
      {"D", 1, 3000, "Virtanen Ville", 0}, // summed elsewhere
      {"E", 0, 20000, "Virtanen Ville", 2},  // a second heat of B's level
  };
  for (const Osa& o : osat) {
    const int s = Tee_Testisarja(o.koodi);
    ASSERT_GE(s, 1);
    sarjat[s].SumClass = static_cast<std::uint16_t>(kokonais + o.summa);
    sarjat[s].Distance = o.matka;
    sarjat[s].ClassGroup = 4;
    if (o.era_taso != 0) {
      sarjat[s].LiputA |= SARJA_A_ERAMUOTOINEN;
      sarjat[s].LiputB |= static_cast<std::uint32_t>(o.era_taso) << SARJA_B_ERAN_TASO_SIIRTO;
    }
    // Every record has bib 10, so the bib cannot tell the athletes apart; here only the name does.
    ASSERT_GE(Lisaa_Kilpailija(s, 10, o.nimi, 0), 0);
  }
  const int a = Lisaa_Kilpailija(kokonais, 10, "Virtanen Ville", 0);
  ASSERT_GE(a, 0);
  // A and B count: 5000 + 10000 = 15000. E is left out because B has already stood for heat level
  // 2.
  EXPECT_EQ(Laske_Ryhman_Matka(kokonais, a, 10), 15000);
  // With a limit of 1 the sum stops after A.
  EXPECT_EQ(Laske_Ryhman_Matka(kokonais, a, 1), 5000);
  // Another heat level counts.
  sarjat[kokonais + 5].LiputB = (sarjat[kokonais + 5].LiputB & ~SARJA_B_ERAN_TASO_MASKI) | (5u << SARJA_B_ERAN_TASO_SIIRTO);
  EXPECT_EQ(Laske_Ryhman_Matka(kokonais, a, 10), 35000);
}

}  // namespace

// ---- Members of a club total -----------------------------------------------------------

// A club total (class SEURAT, summing id 30) over the individual class H21: the
// members are the H21 records of the total's club, ranked ones only when asked,
// never the total's own record, in result order (summing code 0: order 7).
TEST_F(Viestijoukkue, SeurakokonaisuudenJasenet) {
  const int yksilot = Tee_Testisarja("H21");
  const int seurat = Tee_Testisarja("SEURAT");
  ASSERT_GE(yksilot, 1);
  ASSERT_GE(seurat, 1);
  sarjat[seurat].LiputB = SARJATYYPPI_JOUKKUE | (10u << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO);
  // SumClass of the individual class refers to this id, not to the index of the total's class.
  sarjat[seurat].Cluniqid = 30;
  sarjat[yksilot].SumClass = 30;
  auto lisaa = [&](int sarja, int numero, const char* seura, std::int16_t sija, std::uint32_t tulos) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Urheilija", 0);
    EXPECT_GE(k, 0);
    Kopioi_Teksti_Kenttaan(K(k).Clubname, seura, static_cast<int>(sizeof K(k).Clubname));
    K(k).Rank = sija;
    K(k).Totaltime = tulos;
    return k;
  };
  // The total's own record has the same club and a place, so only the rule that leaves it out
  // keeps it off the list.
  const int joukkue = lisaa(seurat, 500, "Kisa-Veikot", 1, 0);
  // The slower runner has the lower bib and is added first, so result order and bib order give
  // different lists.
  const int hidas = lisaa(yksilot, 11, "Kisa-Veikot", 3, 3000);
  lisaa(yksilot, 12, "Muu Seura", 1, 1000);
  const int nopea = lisaa(yksilot, 13, "Kisa-Veikot", 2, 2000);
  const int poissa = lisaa(yksilot, 14, "Kisa-Veikot", 0, 0);

  // One entry more than the largest maximum used, because the end mark comes after the last
  // member.
  std::int16_t lista[6];
  EXPECT_EQ(Hae_Joukkueen_Jasenet(joukkue, lista, 5, 0, true), 2);
  EXPECT_EQ(lista[0], nopea);
  EXPECT_EQ(lista[1], hidas);
  // The end mark is -1 in the signed list; the cast lets it be compared as 0xFFFF.
  EXPECT_EQ(static_cast<std::uint16_t>(lista[2]), 0xFFFFu);
  // Without skipping, the one without a place is a member too; bib order by code 26.
  EXPECT_EQ(Hae_Joukkueen_Jasenet(joukkue, lista, 5, 26, false), 3);
  EXPECT_EQ(lista[0], hidas);
  EXPECT_EQ(lista[1], nopea);
  EXPECT_EQ(lista[2], poissa);
  // The maximum stops the walk and the end mark follows it.
  EXPECT_EQ(Hae_Joukkueen_Jasenet(joukkue, lista, 1, 26, false), 1);
  // This entry held a member after the previous call, so the mark must have been written anew.
  EXPECT_EQ(static_cast<std::uint16_t>(lista[1]), 0xFFFFu);
}
