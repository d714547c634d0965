/*
 * Checks the handling of relay and team-sprint teams: numbering, creating, deleting, moving and
 * copying them, repeating members on later legs, and setting team status and times. The competitor
 * tests share a fixture that builds a relay class with its leg classes, adds teams through the
 * production calls, and then runs the call under test. Results are read from three places: the
 * records in the global tables, the change bits and counter, and the queue of network messages
 * turned into text. Sending is off when a test starts, so a test turns it on just before the step
 * whose messages it compares. Dialog questions get their answers from a scripted queue, in the
 * order they are asked. The key matching tests at the end need no tables and use no fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "competitors/joukkueet.h"
#include "frame/kehys.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tunnistelista.h"
#include "racedata/viestijoukkueet.h"
#include "support/testikansio.h"
#include "support/tunnistelista_testi.h"
#include "support/tietuesanomat.h"
#include "timing/historiaikkuna.h"
#include "timing/seurantaikkunat.h"

namespace {

// Times of day are milliseconds from midnight: 9 * 3600 * 1000 = 32400000.
constexpr std::int32_t K9_00 = 32400000;
constexpr std::int32_t K10_00 = 36000000;
constexpr std::int32_t K11_00 = 39600000;

// Fixture for tests that change global state. The send switch and the history choices are saved in
// SetUp and put back in TearDown, so a value set in a test does not reach the next one.
class Joukkueet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The globals must be saved before the lines below overwrite them, since TearDown restores
    // from these copies.
    verkkolahetys_ = tietueiden_jako;
    historiavalinnat_ = historiavalinnat;
    // With sending off, records made while arranging a test leave the queue empty. Some tests rely
    // on this and compare the queue without emptying it first.
    tietueiden_jako = false;
    historiaikkuna = nullptr;
    Tyhjenna_Jono();
  }
  void TearDown() override {
    // Destroying the history window also destroys the list box a test made as its child. A test
    // hands its window over by storing it in historiaikkuna, so it goes even when an assertion
    // ends the test early.
    if (historiaikkuna != nullptr) DestroyWindow(historiaikkuna);
    historiaikkuna = nullptr;
    historiavalinnat = historiavalinnat_;
    tietueiden_jako = verkkolahetys_;
    Tyhjenna_Jono();
    Kisatesti::TearDown();
  }

  // The queue is shared under verkkojonon_lukko, so it is emptied and read with the lock held.
  static void Tyhjenna_Jono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  // Returns the queue as text and leaves it as it was. Messages therefore pile up over the steps
  // of a test until Tyhjenna_Jono is called.
  static std::vector<std::string> Jono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return Kuvaa_Tietuesanomat(verkkoon_jonotetut);
  }
  // An update as described, keyed by the class and bib the peers know.
  static std::string M(int sarja, int numero, const std::string& kentat) {
    // The class and bib are those from before the change, because that is how the receivers still
    // know the record. A team renumbered from 12 to 20 is expected as M(v, 12, "97").
    return "kilpailija Update " + Sarjan_Tunnus(sarja) + " " + std::to_string(numero) + ": " + kentat;
  }
  // Builds the expected text from the record as it is now, so call it while the record still has
  // the class and bib it was inserted with. No fields follow the colon of an insert.
  static std::string Lisays(int karsina) {
    return "kilpailija Insert " + Sarjan_Tunnus(K(karsina).ClassID) + " " + std::to_string(K(karsina).Bib) + ":";
  }

  // A relay team class (its own relay group, first start 10:00) and its leg
  // classes "<code>-k"; the team class.
  int Viesti(const char* koodi, int osuuksia, std::uint32_t liputA = 0, int jasenia = 0,
             int laji = ALALAJI_VIESTI) {
    const int v = Tee_Testisarja(koodi);
    // The helper returns a value, and gtest's ASSERT macros work only in void functions. A failure
    // is recorded here and reported as -1, which the caller can assert on.
    EXPECT_GE(v, 1);
    if (v < 1) return -1;
    Sarja& s = sarjat[v];
    s.LiputA = liputA;
    // Replaces the whole flag word: the class type goes in together with the member count, which
    // is shifted to its own bits. With 0 members the count bits stay clear and the class is an
    // ordinary relay.
    s.LiputB = SARJATYYPPI_VIESTIJOUKKUE |
               (static_cast<std::uint32_t>(jasenia) << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
    s.LiputC |= SARJA_C_VIESTIN_SARJA;
    s.Legs = static_cast<std::uint8_t>(osuuksia);
    // Increased before use, so the first relay of a test gets group 1 and the next one 2. The leg
    // classes below get the same group, and their leg number tells them apart inside it.
    s.RelayGroup = static_cast<std::uint16_t>(++ryhma_);
    s.Sporttype_Discipline = static_cast<std::uint8_t>(laji);
    s.Firststart = K10_00;
    std::vector<int>& osat = osat_[v];
    // Index 0 holds the team class itself, so leg k is found at index k without subtracting one.
    osat.assign(1, v);
    for (int k = 1; k <= osuuksia; ++k) {
      const std::string osa = std::string(koodi) + "-" + std::to_string(k);
      const int o = Tee_Testisarja(osa.c_str());
      EXPECT_GE(o, 1);
      if (o < 1) return -1;
      sarjat[o].LiputB = SARJATYYPPI_OSUUS;
      sarjat[o].RelayGroup = s.RelayGroup;
      sarjat[o].Legnumber = static_cast<std::uint8_t>(k);
      osat.push_back(o);
    }
    return v;
  }
  // The class must come from Viesti and the leg must lie within the count given there. The index
  // is not checked.
  int Osa(int viesti, int osuus) { return osat_[viesti][static_cast<std::size_t>(osuus)]; }

  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // The returned length, not a terminator, decides where the string ends, so a field filled to its
  // last character reads correctly.
  static std::string Teksti(const char* kentta, int n) {
    char teksti[64] = {};
    const int pituus = Kentta_Tekstiksi(teksti, kentta, n);
    return std::string(teksti, static_cast<std::size_t>(pituus));
  }
  static std::string Nimi(int karsina) { return Teksti(K(karsina).Name, sizeof K(karsina).Name); }
  static std::string Seura(int karsina) { return Teksti(K(karsina).Clubname, sizeof K(karsina).Clubname); }
  // Writes straight into the record, past the functions under test, so no message is queued. A
  // test can thus rename a runner and then see what the next call sends.
  static void Anna_Nimi(int karsina, const char* nimi) { Kopioi_Teksti_Kenttaan(K(karsina).Name, nimi, 32); }
  // The runner of the team's leg (0 the team record), or -1.
  static int J(int t, int osuus) { return Hae_Osuuden_Juoksija(t, osuus); }
  // A missing leg gives -1, which keeps it apart from a runner with bib 0, as new runners have
  // under mixed numbering.
  static std::vector<int> Numerot(int t, int osuuksia) {
    std::vector<int> numerot;
    for (int osuus = 1; osuus <= osuuksia; ++osuus) {
      const int j = J(t, osuus);
      numerot.push_back(j < 0 ? -1 : K(j).Bib);
    }
    return numerot;
  }
  static bool Muutettu(int karsina) { return Testaa_Bitti(muutetut_kilpailijat, karsina) != 0; }
  static void Nollaa_Muutokset() {
    // Rounds up to whole bytes with one byte to spare: for 20 competitors (20 + 15) / 8 = 4 bytes,
    // where 3 would hold the bits.
    std::memset(muutetut_kilpailijat, 0, static_cast<std::size_t>(Maximi + 15) / 8);
  }

  // Answers dialogs from a queue and keeps the text and caption of each one in shown. Tests clear
  // shown before the step they check, so that index 0 is that step's first dialog.
  pftest::ScriptedResponder vastaaja_;
  // The leg classes by team class, filled by Viesti.
  std::map<int, std::vector<int>> osat_;
  int ryhma_ = 0;
  bool verkkolahetys_ = false;
  std::uint32_t historiavalinnat_ = 0;
};

// ---- Numbering ---------------------------------------------------------------------------

struct Numerointi {
  const char* nimi;
  std::uint32_t liput;
  int osuuksia;
  int jasenia;
  // Expected bibs of legs 1 to osuuksia for a team with bib 12.
  std::vector<int> numerot;
};

TEST_F(Joukkueet, JoukkueNumeroidaanSarjanTavalla) {
  // By default a leg's bib is leg * 100 + team: leg 3 of team 12 is 312. With the leg last it is
  // team * 10 + leg (123), or team * 100 + leg when there are ten legs or more (1203). Same
  // numbers win over the leg-last flag, and leg-last wins over the anchor flag. In a team sprint
  // the leg is first folded to its member: with two members leg 5 counts as leg 1 and gets 112.
  const Numerointi tapaukset[] = {
      {"oletus", 0, 4, 0, {112, 212, 312, 412}},
      {"ankkurilla joukkueen numero", SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA, 4, 0, {112, 212, 312, 12}},
      {"osuus viimeisena", SARJA_A_OSUUSNUMERO_VIIMEISENA, 4, 0, {121, 122, 123, 124}},
      {"osuus viimeisena, 12 osuutta", SARJA_A_OSUUSNUMERO_VIIMEISENA, 12, 0,
       {1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212}},
      {"samat numerot", SARJA_A_OSUUKSILLA_SAMAT_NUMEROT, 4, 0, {12, 12, 12, 12}},
      {"samat ennen viimeista", SARJA_A_OSUUKSILLA_SAMAT_NUMEROT | SARJA_A_OSUUSNUMERO_VIIMEISENA, 3, 0,
       {12, 12, 12}},
      {"viimeinen ennen ankkuria", SARJA_A_OSUUSNUMERO_VIIMEISENA | SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA, 3, 0,
       {121, 122, 123}},
      {"parisprintti", 0, 6, 2, {112, 212, 112, 212, 112, 212}},
      {"parisprintti, osuus viimeisena", SARJA_A_OSUUSNUMERO_VIIMEISENA, 6, 2, {121, 122, 121, 122, 121, 122}},
  };
  // Each case needs a class code of its own, V1 to V9, because the classes of earlier cases stay
  // in the table for the whole test.
  int i = 0;
  for (const Numerointi& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const std::string koodi = "V" + std::to_string(++i);
    const int v = Viesti(koodi.c_str(), t.osuuksia, t.liput, t.jasenia);
    ASSERT_GE(v, 1);
    const int joukkue = Lisaa_Joukkue(v, 12, "Kiri", "Kiri 1", 0, 0);
    ASSERT_GE(joukkue, 0);
    EXPECT_EQ(K(joukkue).Bib, 12);
    EXPECT_EQ(Numerot(joukkue, t.osuuksia), t.numerot);
  }
}

// A leg bib that would not fit the 16-bit field is not wrapped to a negative
// one: the runner keeps the bib it has.
TEST_F(Joukkueet, LiianSuuriOsuusnumeroEiKierra) {
  const int v = Viesti("ISO", 12, SARJA_A_OSUUSNUMERO_VIIMEISENA);
  ASSERT_GE(v, 1);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  // Leg 1 would get 400 * 100 + 1 = 40001, which is above 32767. The team's own 400 fits and is
  // set, and the result 13 shows that the walk still went through the twelve legs.
  EXPECT_EQ(Numeroi_Joukkueen_Osuudet(12, t, 400, 0), 13);
  EXPECT_EQ(K(t).Bib, 400);
  EXPECT_EQ(Numerot(t, 12), (std::vector<int>{1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211,
                                               1212}));
}

// Mixed numbering keeps the runners' own bibs; only the team's bib changes and
// only that change is sent.
TEST_F(Joukkueet, SekanumerointiJattaaJuoksijoidenNumerot) {
  const int v = Viesti("SEKA", 3, SARJA_A_SEKANUMEROINTI);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  // New runners have no bib under mixed numbering, so the test gives them bibs by hand.
  EXPECT_EQ(Numerot(t, 3), (std::vector<int>{0, 0, 0}));
  K(J(t, 1)).Bib = 7;
  K(J(t, 2)).Bib = 8;
  K(J(t, 3)).Bib = 9;
  tietueiden_jako = true;
  Tyhjenna_Jono();
  // The result 4 comes from going through the team and its three legs, although just the team's
  // bib changed.
  EXPECT_EQ(Numeroi_Joukkueen_Osuudet(3, t, 20, 1), 4);
  EXPECT_EQ(K(t).Bib, 20);
  EXPECT_EQ(Numerot(t, 3), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(Jono(), (std::vector<std::string>{M(v, 12, "97")}));
}

// A renumbering marks and sends each changed bib named by its previous bib;
// an unchanged runner is neither marked nor sent.
TEST_F(Joukkueet, NumerointiLahettaaMuuttuneetNumerot) {
  const int v = Viesti("V", 3);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  const int r1 = J(t, 1), r2 = J(t, 2), r3 = J(t, 3);
  ASSERT_GE(r3, 0);
  K(r2).Bib = 215;  // already what 15 gives
  tietueiden_jako = true;
  Tyhjenna_Jono();
  // Bits left from creating the team would make the check that leg 2 is unmarked meaningless.
  Nollaa_Muutokset();
  const auto laskuri = muutoslaskuri;
  EXPECT_EQ(Numeroi_Joukkueen_Osuudet(3, t, 15, 1), 4);
  EXPECT_EQ(Numerot(t, 3), (std::vector<int>{115, 215, 315}));
  // Three records change: the team 12 to 15, leg 1 from 112 to 115 and leg 3 from 312 to 315. Leg
  // 2 already has 215 and does not move the counter.
  EXPECT_EQ(muutoslaskuri, laskuri + 3);
  EXPECT_TRUE(Muutettu(t));
  EXPECT_TRUE(Muutettu(r1));
  EXPECT_FALSE(Muutettu(r2));
  EXPECT_TRUE(Muutettu(r3));
  const std::vector<std::string> odotettu = {
      M(v, 12, "97"),
      M(Osa(v, 1), 112, "97"),
      M(Osa(v, 3), 312, "97"),
  };
  EXPECT_EQ(Jono(), odotettu);

  // Without the send flag the changes are only marked.
  Tyhjenna_Jono();
  EXPECT_EQ(Numeroi_Joukkueen_Osuudet(3, t, 16, 0), 4);
  EXPECT_EQ(Numerot(t, 3), (std::vector<int>{116, 216, 316}));
  EXPECT_TRUE(Jono().empty());
}

// The result of numbering is the leg where the walk ended: legs + 1 when it got through, or the
// missing leg when it stopped there.
TEST_F(Joukkueet, NumerointiPysahtyyPuuttuvaanOsuuteen) {
  const int v = Viesti("V", 4);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  // With a leg count of 0 the result is 1 and the bib stays 12, as the check after the refused
  // call shows.
  EXPECT_EQ(Numeroi_Joukkueen_Osuudet(0, t, 13, 0), 1);
  EXPECT_EQ(Numeroi_Joukkueen_Osuudet(3, t, 13, 0), -1);  // not the class's leg count
  EXPECT_EQ(K(t).Bib, 12);
  ASSERT_GE(Poista_Kilpailija(J(t, 3), 1, 0), 0);
  // Leg 3 is missing, so the walk ends there with 3. The team and legs 1 and 2 already have their
  // new bibs, while leg 4 keeps 412 even though it exists. A stopped numbering is not rolled back.
  EXPECT_EQ(Numeroi_Joukkueen_Osuudet(4, t, 13, 0), 3);
  EXPECT_EQ(K(t).Bib, 13);
  EXPECT_EQ(Numerot(t, 4), (std::vector<int>{113, 213, -1, 412}));
}

// ---- Creating a team ---------------------------------------------------------------------------

TEST_F(Joukkueet, UusiJoukkueTietueineen) {
  const int v = Viesti("V", 3);
  tietueiden_jako = true;
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 1);
  // The first free slot is 0. The team record takes it and its runners take slots 1 to 3, which
  // the loop below depends on.
  ASSERT_EQ(t, 0);
  EXPECT_EQ(K(t).TeamID, 1);
  EXPECT_EQ(K(t).Legno, 0);
  EXPECT_EQ(K(t).ClassID, v);
  EXPECT_EQ(Nimi(t), "Kiri");  // the club when no name is given
  EXPECT_EQ(Seura(t), "Kiri");
  EXPECT_EQ(K(t).Starttime, static_cast<std::uint32_t>(K10_00));
  EXPECT_EQ(K(t).Flags & TILA_JALKI_ILMOITTAUTUNUT, 0u);
  // Expected starts by leg, index 0 unused. The leg classes have no first start here, so leg 1
  // starts with the team at 10:00. The later legs have 0.
  const std::uint32_t lahdot[4] = {0, static_cast<std::uint32_t>(K10_00), 0, 0};
  for (int osuus = 1; osuus <= 3; ++osuus) {
    SCOPED_TRACE(osuus);
    const int j = osuus;  // the runners follow the team record
    EXPECT_EQ(K(j).TeamID, 1);
    EXPECT_EQ(K(j).Legno, osuus);
    EXPECT_EQ(K(j).ClassID, Osa(v, osuus));
    EXPECT_EQ(Nimi(j), "U");
    EXPECT_EQ(Seura(j), "Kiri");
    EXPECT_EQ(K(j).Starttime, lahdot[osuus]);
    EXPECT_TRUE(Muutettu(j));
  }
  EXPECT_TRUE(Muutettu(t));
  // The inserts carry the bibs: no update before them.
  EXPECT_EQ(Jono(), (std::vector<std::string>{Lisays(0), Lisays(1), Lisays(2), Lisays(3)}));
  // The team class counts its team records and a leg class its runners, so one team adds one to
  // each.
  EXPECT_EQ(sarjat[v].Athletes, 1);
  EXPECT_EQ(sarjat[Osa(v, 2)].Athletes, 1);

  // The next team gets the next id and its own name; a given id is kept.
  const int t2 = Lisaa_Joukkue(v, 13, "Kiri", "Kirin nuoret", 0, 0);
  ASSERT_EQ(t2, 4);
  EXPECT_EQ(K(t2).TeamID, 2);
  EXPECT_EQ(Nimi(t2), "Kirin nuoret");
  // An id other than 0 is taken as given and passed on to the runners; 0 asks for the next one.
  const int t3 = Lisaa_Joukkue(v, 14, "Veto", "", 77, 0);
  ASSERT_GE(t3, 0);
  EXPECT_EQ(K(t3).TeamID, 77);
  EXPECT_EQ(K(J(t3, 3)).TeamID, 77);
  EXPECT_EQ(sarjat[v].Athletes, 3);
  // Without the send flag nothing more was sent.
  EXPECT_EQ(Jono().size(), 4u);
}

TEST_F(Joukkueet, NumeroValitaanVapaaksi) {
  const int v = Viesti("V", 3);
  ASSERT_EQ(Lisaa_Joukkue(v, 9, "A", "", 0, 0), 0);
  ASSERT_EQ(Lisaa_Joukkue(v, 40, "B", "", 0, 0), 4);
  // Slot 8 would give 9, which team A has: one above the class's highest.
  const int c = Lisaa_Joukkue(v, 0, "C", "", 0, 0);
  // C asks for no bib. Its slot 8 suggests 8 + 1 = 9, which is taken, so it gets the class's
  // highest 40 + 1 = 41.
  ASSERT_EQ(c, 8);
  EXPECT_EQ(K(c).Bib, 41);
  const int d = Lisaa_Joukkue(v, 0, "D", "", 0, 0);
  // Slot 12 suggests 13, which is free, so the highest bib is not needed.
  ASSERT_EQ(d, 12);
  EXPECT_EQ(K(d).Bib, 13);
  // Bib 40 is taken by B. The highest is now C's 41, which gives 42.
  const int e = Lisaa_Joukkue(v, 40, "E", "", 0, 0);
  ASSERT_GE(e, 0);
  EXPECT_EQ(K(e).Bib, 42);
  // Runners' bibs in the leg classes do not count for a relay of legs.
  const int f = Lisaa_Joukkue(v, 112, "F", "", 0, 0);
  ASSERT_GE(f, 0);
  EXPECT_EQ(K(f).Bib, 112);
}

// A one-leg relay shares its bibs with every class.
TEST_F(Joukkueet, YhdenOsuudenViestinNumeroKaikistaSarjoista) {
  const int h21 = Tee_Testisarja("H21");
  ASSERT_GE(Lisaa_Kilpailija(h21, 5, "Yksi", 0), 0);
  ASSERT_GE(Lisaa_Kilpailija(h21, 300, "Kaksi", 0), 0);
  const int v = Viesti("V", 1);
  // Bib 5 is held by a runner in another class. The highest bib over the classes is 300, so the
  // team gets 301 and its only leg 100 + 301 = 401.
  const int t = Lisaa_Joukkue(v, 5, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  EXPECT_EQ(K(t).Bib, 301);
  EXPECT_EQ(Numerot(t, 1), (std::vector<int>{401}));
}

TEST_F(Joukkueet, ArvotunSarjanJoukkueOnJalkiIlmoittautunut) {
  const int v = Viesti("V", 2, SARJA_A_ARVOTTU);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  // Leg 0 is the team record, so the status is checked on the team as well as on its runners.
  for (int osuus = 0; osuus <= 2; ++osuus) {
    SCOPED_TRACE(osuus);
    EXPECT_NE(K(J(t, osuus)).Flags & TILA_JALKI_ILMOITTAUTUNUT, 0u);
  }
  // The first leg starts with the team.
  EXPECT_EQ(K(J(t, 1)).Starttime, K(t).Starttime);
}

TEST_F(Joukkueet, TaysiTaulukkoAntaaLisaysvirheen) {
  Vapauta_Testitaulut();
  // Room for six competitors. A four-leg team takes five records, so the second team meets one
  // free slot.
  ASSERT_EQ(Varaa_Testitaulut(6, 20), 0);
  const int v = Viesti("V", 4);
  ASSERT_EQ(Lisaa_Joukkue(v, 1, "A", "", 0, 0), 0);
  // The counts are taken before the failing call to show that nothing is left half made: the space
  // must be found for the whole team before its first record is inserted.
  const auto laskuri = muutoslaskuri;
  const int varattu = Kilpailijoita_Varattu();
  vastaaja_.shown.clear();
  EXPECT_EQ(Lisaa_Joukkue(v, 2, "B", "", 0, 1), -1);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Lisäysvirhe");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Virhe");
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_EQ(Kilpailijoita_Varattu(), varattu);
  EXPECT_EQ(sarjat[v].Athletes, 1);
}

// The next id is the larger of the floor and the highest id in the first slots looked at, plus
// one. The second argument is how many slots to look at; zero or a negative count leaves just the
// floor.
TEST_F(Joukkueet, SeuraavaJoukkuetunnus) {
  EXPECT_EQ(Seuraava_Joukkuetunnus(0, 0), 1);
  EXPECT_EQ(Seuraava_Joukkuetunnus(0, Kilpailijoita_Varattu()), 1);
  const int s = Tee_Testisarja("H21");
  const int a = Lisaa_Kilpailija(s, 1, "A", 0);
  const int b = Lisaa_Kilpailija(s, 2, "B", 0);
  const int c = Lisaa_Kilpailija(s, 3, "C", 0);
  ASSERT_GE(c, 0);
  K(a).TeamID = 5;
  K(b).TeamID = 20;
  K(c).TeamID = 9;
  ASSERT_GE(Poista_Kilpailija(b, 1, 0), 0);  // a free slot still counts
  // The ids are 5, 20 and 9. The deleted competitor's 20 is still the highest, so 21 follows.
  EXPECT_EQ(Seuraava_Joukkuetunnus(0, Kilpailijoita_Varattu()), 21);
  EXPECT_EQ(Seuraava_Joukkuetunnus(30, Kilpailijoita_Varattu()), 31);
  // One slot is looked at, the one with id 5.
  EXPECT_EQ(Seuraava_Joukkuetunnus(0, 1), 6);
  EXPECT_EQ(Seuraava_Joukkuetunnus(7, 0), 8);
  EXPECT_EQ(Seuraava_Joukkuetunnus(7, -3), 8);
}

// Past the largest 16-bit id the lowest free one is given (above the floor
// when there is one), never 65536 that a team id would hold as 0.
TEST_F(Joukkueet, SeuraavaJoukkuetunnusEiKierraNollaan) {
  const int s = Tee_Testisarja("H21");
  const int a = Lisaa_Kilpailija(s, 1, "A", 0);
  const int b = Lisaa_Kilpailija(s, 2, "B", 0);
  const int c = Lisaa_Kilpailija(s, 3, "C", 0);
  ASSERT_GE(c, 0);
  K(a).TeamID = 65535;
  K(b).TeamID = 1;
  K(c).TeamID = 3;
  const int varattu = Kilpailijoita_Varattu();
  // The ids in use are 1, 3 and 65535, so highest + 1 would overflow. The search goes up from the
  // floor: floor 0 gives 2, floor 2 skips the used 3 and gives 4, and floor 100 gives 101. From
  // 65534 there is nothing free above, so it starts again from the bottom and gives 2.
  struct Tapaus {
    int alaraja;
    int odotettu;
  } tapaukset[] = {{0, 2}, {1, 2}, {2, 4}, {3, 4}, {100, 101}, {65534, 2}, {65535, 2}};
  for (const Tapaus& t : tapaukset)
    EXPECT_EQ(Seuraava_Joukkuetunnus(static_cast<std::uint16_t>(t.alaraja), varattu), t.odotettu) << t.alaraja;
}

// ---- Deleting ---------------------------------------------------------------------------

TEST_F(Joukkueet, PoistoJattaaKielletynTietueen) {
  const int v = Viesti("V", 3);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  const int toinen = Lisaa_Joukkue(v, 13, "Veto", "", 0, 0);
  ASSERT_EQ(t, 0);
  ASSERT_EQ(toinen, 4);
  vastaaja_.shown.clear();
  // The questions go from the last leg down to the team record: yes for leg 3, no for leg 2, yes
  // for leg 1 and yes for the team.
  vastaaja_.Queue(IDYES);
  vastaaja_.Queue(IDNO);
  vastaaja_.Queue(IDYES);
  vastaaja_.Queue(IDYES);
  // Leg 2's class keeps its runner and the other team's.
  EXPECT_EQ(Poista_Joukkue(2, 0, 0), 2);
  ASSERT_EQ(vastaaja_.shown.size(), 4u);
  // rfind with position 0 can match only at the start, so this compares the beginning of the
  // question and leaves the rest open.
  EXPECT_EQ(vastaaja_.shown[0].text.rfind("Nro 312 (karsina=3)", 0), 0u);
  EXPECT_EQ(vastaaja_.shown[1].text.rfind("Nro 212 (karsina=2)", 0), 0u);
  EXPECT_EQ(vastaaja_.shown[3].text.rfind("Nro 12 (karsina=0)", 0), 0u);
  // Class 0 marks a free slot.
  EXPECT_EQ(K(0).ClassID, 0);
  EXPECT_EQ(K(1).ClassID, 0);
  EXPECT_EQ(K(2).ClassID, Osa(v, 2));
  EXPECT_EQ(K(3).ClassID, 0);
  for (int i = 4; i < 8; ++i) EXPECT_NE(K(i).ClassID, 0) << i;
  EXPECT_EQ(sarjat[v].Athletes, 1);

  // Without questions the other team goes whole.
  vastaaja_.shown.clear();
  EXPECT_EQ(Poista_Joukkue(toinen, 1, 0), 0);
  EXPECT_TRUE(vastaaja_.shown.empty());
  for (int i = 4; i < 8; ++i) EXPECT_EQ(K(i).ClassID, 0) << i;

  // A competitor without a team is left alone.
  const int yksin = Lisaa_Kilpailija(Tee_Testisarja("H21"), 5, "Yksin", 0);
  ASSERT_GE(yksin, 0);
  EXPECT_EQ(Poista_Joukkue(yksin, 1, 0), 0);
  EXPECT_NE(K(yksin).ClassID, 0);
}

// ---- Moving ---------------------------------------------------------------------------

TEST_F(Joukkueet, KilpailijanSiirtoSarjaan) {
  const int a = Tee_Testisarja("A");
  const int b = Tee_Testisarja("B");
  sarjat[b].Firststart = K11_00;
  const int k = Lisaa_Kilpailija(a, 5, "Kiri", 0);
  ASSERT_GE(k, 0);
  Tarkista_Sarjataulukko();
  K(k).Starttime = K9_00;
  K(k).Finishtime = K10_00;
  K(k).Totaltime = 3600000;
  K(k).Rank = 3;
  tietueiden_jako = true;
  Nollaa_Muutokset();
  // The third argument is the bib that names the competitor in the message, the fourth takes a
  // team's runners along, and the fifth clears the result.
  Siirra_Kilpailija_Sarjaan(k, b, 5, 0, 1);
  EXPECT_EQ(K(k).ClassID, b);
  EXPECT_EQ(sarjat[a].Athletes, 0);
  EXPECT_EQ(sarjat[b].Athletes, 1);
  EXPECT_EQ(K(k).Starttime, static_cast<std::uint32_t>(K11_00));
  EXPECT_EQ(K(k).Finishtime, 0u);
  EXPECT_EQ(K(k).Totaltime, 0);
  EXPECT_EQ(K(k).Rank, 0);
  EXPECT_TRUE(Muutettu(k));
  // The message names the competitor by the old class, since the receivers still have the record
  // there.
  EXPECT_EQ(Jono(), (std::vector<std::string>{M(a, 5, "97 98 103 104 105 117 110 113 16")}));

  // Without the reset the times stay; the move is named by the given bib.
  K(k).Finishtime = K10_00;
  Tyhjenna_Jono();
  // The record's bib is still 5. Passing 6 shows that the message uses the argument and not the
  // record.
  Siirra_Kilpailija_Sarjaan(k, a, 6, 0, 0);
  EXPECT_EQ(K(k).ClassID, a);
  EXPECT_EQ(K(k).Finishtime, static_cast<std::uint32_t>(K10_00));
  EXPECT_EQ(Jono(), (std::vector<std::string>{M(b, 6, "97 98 103 104 105 117 110 113 16")}));
}

TEST_F(Joukkueet, JoukkueenSiirtoViemaJuoksijat) {
  const int v1 = Viesti("V1", 3);
  const int v2 = Viesti("V2", 3);
  // This leg class has a start of its own, 11:00. It goes before the team's 10:00 when leg 1 is
  // moved.
  sarjat[Osa(v2, 1)].Firststart = K11_00;
  const int t = Lisaa_Joukkue(v1, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  for (int osuus = 1; osuus <= 3; ++osuus) {
    Kilpailija& r = K(J(t, osuus));
    r.Finishtime = static_cast<std::uint32_t>(K10_00 + osuus * 600000);
    r.Totaltime = 600000;
    r.Rank = 2;
    r.Flags |= TILA_EI_LOPPUTULOSTA;
  }
  tietueiden_jako = true;
  Tyhjenna_Jono();
  Siirra_Kilpailija_Sarjaan(t, v2, 12, 1, 1);
  EXPECT_EQ(K(t).ClassID, v2);
  EXPECT_EQ(K(t).Starttime, static_cast<std::uint32_t>(K10_00));
  const std::uint32_t lahdot[4] = {0, static_cast<std::uint32_t>(K11_00), 0, 0};
  // The team's message comes first and the runners follow in leg order, each named by its old leg
  // class and bib. The runners' field list is shorter than the team's.
  std::vector<std::string> odotettu = {M(v1, 12, "97 98 103 104 105 117 110 113 16")};
  for (int osuus = 1; osuus <= 3; ++osuus) {
    SCOPED_TRACE(osuus);
    const int j = J(t, osuus);
    EXPECT_EQ(K(j).ClassID, Osa(v2, osuus));
    EXPECT_EQ(K(j).Starttime, lahdot[osuus]);
    EXPECT_EQ(K(j).Finishtime, 0u);
    EXPECT_EQ(K(j).Totaltime, 0);
    EXPECT_EQ(K(j).Rank, 0);
    EXPECT_EQ(K(j).Flags & TILA_EI_LOPPUTULOSTA, 0u);
    EXPECT_EQ(sarjat[Osa(v1, osuus)].Athletes, 0);
    EXPECT_EQ(sarjat[Osa(v2, osuus)].Athletes, 1);
    odotettu.push_back(M(Osa(v1, osuus), osuus * 100 + 12, "98 103 104 105 110"));
  }
  EXPECT_EQ(Jono(), odotettu);
  EXPECT_EQ(sarjat[v1].Athletes, 0);
  EXPECT_EQ(sarjat[v2].Athletes, 1);
}

// A six-leg relay team moved into a four-leg team sprint of two members:
// legs 1..4 change class and legs 3 and 4 repeat the members of legs 1 and 2.
TEST_F(Joukkueet, SiirtoParisprinttiinToistaaJasenet) {
  const int v = Viesti("V", 6);
  const int p = Viesti("P", 4, 0, 2, ALALAJI_PARISPRINTTI);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  const char* nimet[] = {"", "R1", "R2", "R3", "R4", "R5", "R6"};
  for (int osuus = 1; osuus <= 6; ++osuus) Anna_Nimi(J(t, osuus), nimet[osuus]);
  Siirra_Kilpailija_Sarjaan(t, p, 12, 1, 1);
  EXPECT_EQ(K(t).ClassID, p);
  // Legs 5 and 6 have no class in the sprint. They keep their names, bibs and old classes and are
  // still found as legs of the team. Legs 3 and 4 take the member's bib with the name, so 312
  // becomes 112.
  const std::string odotetut[] = {"", "R1", "R2", "R1", "R2", "R5", "R6"};
  const int numerot[] = {0, 112, 212, 112, 212, 512, 612};
  for (int osuus = 1; osuus <= 6; ++osuus) {
    SCOPED_TRACE(osuus);
    const int j = J(t, osuus);
    ASSERT_GE(j, 0);
    EXPECT_EQ(Nimi(j), odotetut[osuus]);
    EXPECT_EQ(K(j).Bib, numerot[osuus]);
    EXPECT_EQ(K(j).ClassID, osuus <= 4 ? Osa(p, osuus) : Osa(v, osuus));
  }
}

// Only a team record takes its runners along, and only into a relay whose
// legs fit a team.
TEST_F(Joukkueet, OsuuksienSiirronRajat) {
  const int v1 = Viesti("V1", 2);
  const int v2 = Viesti("V2", 2);
  const int t = Lisaa_Joukkue(v1, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  const int r1 = J(t, 1);
  // A runner is not a team record, so the result is 0 and nothing moves. A successful move also
  // returns 0, which is why the class is checked each time.
  EXPECT_EQ(Siirra_Joukkueen_Osuudet(r1, v2, v1, 1), 0);
  EXPECT_EQ(K(r1).ClassID, Osa(v1, 1));
  sarjat[v2].Legs = OSUUKSIA_ENINTAAN + 1;
  // Siirra_Joukkueen_Osuudet moves the runners and not the team record, so the test puts the team
  // into its new class by hand.
  K(t).ClassID = static_cast<std::int16_t>(v2);
  EXPECT_EQ(Siirra_Joukkueen_Osuudet(t, v2, v1, 1), -1);
  EXPECT_EQ(K(r1).ClassID, Osa(v1, 1));
  sarjat[v2].Legs = 2;
  EXPECT_EQ(Siirra_Joukkueen_Osuudet(t, v2, v1, 0), 0);
  EXPECT_EQ(K(r1).ClassID, Osa(v2, 1));
  EXPECT_EQ(K(J(t, 2)).ClassID, Osa(v2, 2));
}

TEST_F(Joukkueet, SarjanKilpailijoidenSiirto) {
  const int a = Tee_Testisarja("A");
  const int b = Tee_Testisarja("B");
  const int k1 = Lisaa_Kilpailija(a, 1, "Yksi", 0);
  const int k2 = Lisaa_Kilpailija(b, 2, "Kaksi", 0);
  const int k3 = Lisaa_Kilpailija(a, 3, "Kolme", 0);
  ASSERT_GE(k3, 0);
  Tarkista_Sarjataulukko();
  // The destination comes first and the source second. Class 0 and a class past the last one are
  // refused, and moving a class into itself does nothing.
  EXPECT_EQ(Siirra_Sarjan_Kilpailijat(0, a, 0), -1);
  EXPECT_EQ(Siirra_Sarjan_Kilpailijat(b, Sarjojen_Maara() + 1, 0), -1);
  EXPECT_EQ(Siirra_Sarjan_Kilpailijat(a, a, 0), 0);
  EXPECT_EQ(K(k1).ClassID, a);
  tietueiden_jako = true;
  K(k1).Finishtime = K10_00;
  EXPECT_EQ(Siirra_Sarjan_Kilpailijat(b, a, 0), 0);
  EXPECT_EQ(K(k1).ClassID, b);
  EXPECT_EQ(K(k2).ClassID, b);
  EXPECT_EQ(K(k3).ClassID, b);
  EXPECT_EQ(K(k1).Finishtime, static_cast<std::uint32_t>(K10_00));
  EXPECT_EQ(sarjat[a].Athletes, 0);
  EXPECT_EQ(sarjat[b].Athletes, 3);
  const std::string kentat = "97 98 103 104 105 117 110 113 16";
  // Messages follow the slot order. The competitor who was in b from the start sends nothing.
  EXPECT_EQ(Jono(), (std::vector<std::string>{M(a, 1, kentat),
                                              M(a, 3, kentat)}));
}

// ---- Copying into the next round ---------------------------------------------------------------------------

TEST_F(Joukkueet, JoukkueKopioidaanSarjaan) {
  const int v = Viesti("V", 3);
  const int seuraava = Viesti("W", 3);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "Kirin ykkonen", 0, 0);
  ASSERT_GE(t, 0);
  K(t).Points = 50.0f;
  const char* nimet[] = {"", "Anna", "Bea", "Cilla"};
  for (int osuus = 1; osuus <= 3; ++osuus) {
    Kilpailija& r = K(J(t, osuus));
    Anna_Nimi(J(t, osuus), nimet[osuus]);
    // Each runner gets a different tag, so the two copies below can show whether tags were left
    // out or brought along.
    r.Tag[0] = static_cast<unsigned char>(osuus);
    r.Points = static_cast<float>(osuus);
    r.Starttime = static_cast<std::uint32_t>(K10_00);
    std::memcpy(r.Fiscode, "FIN1", 4);
  }
  tietueiden_jako = true;
  Tyhjenna_Jono();
  // The arguments after the class are the lane, the bib and the flag that keeps bibs and tags. The
  // source team fills slots 0 to 3, so the copy starts at 4.
  const int uusi = Kopioi_Joukkue_Sarjaan(t, seuraava, 4, 30, 0);
  ASSERT_EQ(uusi, 4);
  EXPECT_EQ(K(uusi).ClassID, seuraava);
  EXPECT_NE(K(uusi).TeamID, K(t).TeamID);
  EXPECT_EQ(Nimi(uusi), "Kirin ykkonen");
  EXPECT_EQ(K(uusi).Bib, 30);
  EXPECT_EQ(K(uusi).Points, 50.0f);
  EXPECT_EQ(K(uusi).Lane, 4);
  // The start stays 0 although the class's first start is 10:00, and the same holds for runners
  // whose source record had 10:00.
  EXPECT_EQ(K(uusi).Starttime, 0u);
  std::vector<std::string> lisatyt = {Lisays(4)};
  for (int osuus = 1; osuus <= 3; ++osuus) {
    SCOPED_TRACE(osuus);
    const int j = J(uusi, osuus);
    ASSERT_GE(j, 0);
    EXPECT_EQ(K(j).ClassID, Osa(seuraava, osuus));
    EXPECT_EQ(Nimi(j), nimet[osuus]);
    EXPECT_EQ(Seura(j), "Kiri");
    EXPECT_EQ(K(j).Bib, osuus * 100 + 30);  // the new team's own numbering
    EXPECT_EQ(K(j).Tag[0], 0);
    EXPECT_EQ(Teksti(K(j).Fiscode, 10), "FIN1");
    EXPECT_EQ(K(j).Lane, 4);
    EXPECT_EQ(K(j).Starttime, 0u);
    EXPECT_EQ(K(j).Points, static_cast<float>(osuus));
    lisatyt.push_back(Lisays(j));
  }
  // Just the four inserts are sent. The bibs and classes are in place when a record is announced,
  // so no update has to follow.
  EXPECT_EQ(Jono(), lisatyt);

  // With the flag the bibs and tags come along.
  const int toinen = Kopioi_Joukkue_Sarjaan(t, seuraava, 2, 0, 1);
  ASSERT_GE(toinen, 0);
  EXPECT_EQ(K(toinen).Bib, 12);
  EXPECT_EQ(Numerot(toinen, 3), (std::vector<int>{112, 212, 312}));
  EXPECT_EQ(K(J(toinen, 2)).Tag[0], 2);
}

TEST_F(Joukkueet, VirheellistaJoukkuettaEiKopioida) {
  const int v = Viesti("V", 3);
  const int seuraava = Viesti("W", 3);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  // The gap is in the middle of the team. The copy is refused before a record is made, so the slot
  // count and the new class stay as they were.
  ASSERT_GE(Poista_Kilpailija(J(t, 2), 1, 0), 0);
  const int varattu = Kilpailijoita_Varattu();
  EXPECT_EQ(Kopioi_Joukkue_Sarjaan(t, seuraava, 0, 0, 0), -1);
  EXPECT_EQ(Kilpailijoita_Varattu(), varattu);
  EXPECT_EQ(sarjat[seuraava].Athletes, 0);
}

// A team short of its last runner that the operator accepts ("Onko virhe?"
// answered No) is copied leg by leg: the missing leg keeps the new team's
// own runner.
TEST_F(Joukkueet, VajaaHyvaksyttyJoukkueKopioidaan) {
  const int v = Viesti("V", 3);
  const int seuraava = Viesti("W", 3);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  Anna_Nimi(J(t, 1), "Anna");
  Anna_Nimi(J(t, 2), "Bea");
  ASSERT_GE(Poista_Kilpailija(J(t, 3), 1, 0), 0);
  // The question needs the main window as its owner.
  struct Paaikkuna {
    HWND ennen = paaikkuna;
    // Runs also when an assertion leaves the test early, so the test window never stays behind as
    // the main window.
    ~Paaikkuna() {
      if (paaikkuna != nullptr && paaikkuna != ennen) DestroyWindow(paaikkuna);
      paaikkuna = ennen;
    }
  } palautus;
  paaikkuna = Luo_Testi_Ikkuna("JoukkueKopio", DefWindowProc);
  ASSERT_NE(paaikkuna, nullptr);
  vastaaja_.shown.clear();
  vastaaja_.Queue(IDNO);
  const int uusi = Kopioi_Joukkue_Sarjaan(t, seuraava, 0, 20, 0);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Onko virhe?");
  ASSERT_GE(uusi, 0);
  EXPECT_EQ(Nimi(J(uusi, 1)), "Anna");
  EXPECT_EQ(Nimi(J(uusi, 2)), "Bea");
  ASSERT_GE(J(uusi, 3), 0);
  // Leg 3 has no source runner, so it keeps the name a new team's runner is created with and the
  // bib 3 * 100 + 20 = 320.
  EXPECT_EQ(Nimi(J(uusi, 3)), "U");
  EXPECT_EQ(Numerot(uusi, 3), (std::vector<int>{120, 220, 320}));
}

// Into a team sprint only the members of legs 1..p are copied; the later legs
// repeat them.
TEST_F(Joukkueet, KopioParisprinttiinToistaaJasenet) {
  const int v = Viesti("V", 4);
  const int p = Viesti("P", 4, 0, 2, ALALAJI_PARISPRINTTI);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  const char* nimet[] = {"", "R1", "R2", "R3", "R4"};
  for (int osuus = 1; osuus <= 4; ++osuus) Anna_Nimi(J(t, osuus), nimet[osuus]);
  const int uusi = Kopioi_Joukkue_Sarjaan(t, p, 0, 20, 0);
  ASSERT_GE(uusi, 0);
  // R3 and R4 are dropped. Legs 3 and 4 get the members of legs 1 and 2, together with their bibs
  // 120 and 220.
  const std::string odotetut[] = {"", "R1", "R2", "R1", "R2"};
  for (int osuus = 1; osuus <= 4; ++osuus) EXPECT_EQ(Nimi(J(uusi, osuus)), odotetut[osuus]) << osuus;
  EXPECT_EQ(Numerot(uusi, 4), (std::vector<int>{120, 220, 120, 220}));
}

// ---- Team sprint legs ---------------------------------------------------------------------------

TEST_F(Joukkueet, JasenetToistetaanOsuuksille) {
  const int p = Viesti("P", 6, 0, 2, ALALAJI_PARISPRINTTI);
  const int t = Lisaa_Joukkue(p, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  const int a = J(t, 1), b = J(t, 2);
  Anna_Nimi(a, "Anna");
  Anna_Nimi(b, "Bea");
  K(a).Tag[0] = 0x12;
  K(a).Yearofbirth = 1990;
  K(a).Monthofbirth = 5;
  K(a).Dayofbirth = 17;
  std::memcpy(K(b).Nation, "SWE", 3);
  tietueiden_jako = true;
  Tyhjenna_Jono();
  Nollaa_Muutokset();
  // With two members, leg k repeats member (k - 1) % 2 + 1: legs 3 and 5 follow leg 1, and legs 4
  // and 6 follow leg 2.
  EXPECT_EQ(Toista_Jasenet_Osuuksille(6, t, 2, 1), 0);
  for (int osuus : {3, 5}) {
    SCOPED_TRACE(osuus);
    const Kilpailija& r = K(J(t, osuus));
    EXPECT_EQ(Nimi(J(t, osuus)), "Anna");
    EXPECT_EQ(r.Tag[0], 0x12);
    EXPECT_EQ(r.Yearofbirth, 1990);
    EXPECT_EQ(r.Monthofbirth, 5);
    EXPECT_EQ(r.Dayofbirth, 17);
    EXPECT_EQ(r.ClassID, Osa(p, osuus));  // each leg keeps its own class
    EXPECT_TRUE(Muutettu(J(t, osuus)));
  }
  for (int osuus : {4, 6}) {
    SCOPED_TRACE(osuus);
    EXPECT_EQ(Nimi(J(t, osuus)), "Bea");
    EXPECT_EQ(Teksti(K(J(t, osuus)).Nation, 8), "SWE");
  }
  // Each copy sends the fields that differed, named by its own bib and class.
  const std::vector<std::string> jono = Jono();
  ASSERT_EQ(jono.size(), 4u);
  // The work goes member by member, not leg by leg, so the messages come for legs 3, 5, 4 and 6.
  // That puts leg 4 at index 2.
  EXPECT_EQ(jono[0], M(Osa(p, 3), 112, "99 113 14"));
  EXPECT_EQ(jono[2], M(Osa(p, 4), 212, "99 1"));

  // Without the send flag nothing goes out.
  Tyhjenna_Jono();
  Anna_Nimi(a, "Aino");
  EXPECT_EQ(Toista_Jasenet_Osuuksille(6, t, 2, 0), 0);
  EXPECT_EQ(Nimi(J(t, 5)), "Aino");
  EXPECT_TRUE(Jono().empty());

  // A missing member of the first legs ends the spreading with a negative result.
  ASSERT_GE(Poista_Kilpailija(b, 1, 0), 0);
  Anna_Nimi(a, "Aada");
  // Member 1 is spread before the missing member 2 is met, so leg 3 already has the new name when
  // the call fails. The finished copies are not undone.
  EXPECT_LT(Toista_Jasenet_Osuuksille(6, t, 2, 0), 0);
  EXPECT_EQ(Nimi(J(t, 3)), "Aada");
}

// A repeated leg already started is searched on the follow list by the tag
// its member now has, no more by the one it had.
TEST_F(Joukkueet, ToistetunOsuudenTunnisteTunnistelistalla) {
  const int p = Viesti("P", 6, 0, 2, ALALAJI_PARISPRINTTI);
  const int t = Lisaa_Joukkue(p, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  K(J(t, 1)).Tag[0] = 0x12;
  K(J(t, 3)).Tag[0] = 0x77;
  // Must stay alive to the end of the test, so it is a named object and not a temporary.
  const Tunnistelistan_Testi lista;
  ASSERT_EQ(Lisaa_Tunnistelistaan(J(t, 3)), 0);
  EXPECT_EQ(Toista_Jasenet_Osuuksille(6, t, 2, 0), 0);
  // Leg 1 has the same tag but was not put on the list, so the search gives leg 3. A tag not on
  // the list gives -1.
  EXPECT_EQ(Tunnistelistalla(0x12), J(t, 3));
  EXPECT_EQ(Tunnistelistalla(0x77), -1);
}

TEST_F(Joukkueet, ToistuvatOsuudetLuodaan) {
  const int p = Viesti("P", 4, 0, 2, ALALAJI_PARISPRINTTI);
  // A line-up of the first two legs only.
  const int t = Perusta_Joukkueen_Tietueet(p, 2, 33);
  ASSERT_GE(t, 0);
  // Index 0 is the team record and 1 to 4 are the legs. The two legs not made yet stay at
  // EI_OSUUTTA, which tells Luo_Toistuvat_Osuudet to create them.
  std::uint16_t osuudet[5] = {EI_OSUUTTA, EI_OSUUTTA, EI_OSUUTTA, EI_OSUUTTA, EI_OSUUTTA};
  ASSERT_EQ(Hae_Joukkueen_Osuudet(t, osuudet, 4), 3);
  Anna_Nimi(osuudet[1], "Anna");
  Anna_Nimi(osuudet[2], "Bea");
  K(osuudet[1]).Bib = 101;
  K(osuudet[2]).Bib = 102;
  std::uint16_t sarjat_osuuksittain[OSUUKSIA_ENINTAAN + 1];
  // Element 0 of the list is the team class and is not in the count, so the list needs one place
  // more than the largest leg count.
  const int osuussarjoja = Keraa_Osuussarjat(p, sarjat_osuuksittain, OSUUKSIA_ENINTAAN + 1);
  ASSERT_EQ(osuussarjoja, 4);
  tietueiden_jako = true;
  Tyhjenna_Jono();
  EXPECT_EQ(Luo_Toistuvat_Osuudet(4, osuudet, 2, sarjat_osuuksittain, osuussarjoja), 4);
  const std::string nimet[] = {"", "", "", "Anna", "Bea"};
  for (int osuus : {3, 4}) {
    SCOPED_TRACE(osuus);
    ASSERT_NE(osuudet[osuus], EI_OSUUTTA);
    const Kilpailija& r = K(osuudet[osuus]);
    EXPECT_EQ(r.ClassID, Osa(p, osuus));
    EXPECT_EQ(r.TeamID, 33);
    EXPECT_EQ(r.Legno, osuus);
    // Leg 3 has 101 and leg 4 has 102, the bibs of the members on legs 1 and 2.
    EXPECT_EQ(r.Bib, 98 + osuus);
    EXPECT_EQ(Nimi(osuudet[osuus]), nimet[osuus]);
    EXPECT_EQ(Hae_Osuuden_Juoksija(t, osuus), osuudet[osuus]);
  }
  // Each copy is announced as an insert, then gets its team and leg.
  EXPECT_EQ(Jono(), (std::vector<std::string>{Lisays(osuudet[3]), M(Osa(p, 3), 101, "107 100"), Lisays(osuudet[4]),
                                              M(Osa(p, 4), 102, "107 100")}));
  // The qualification status is for relays of two leg classes only.
  EXPECT_EQ(K(osuudet[1]).Flags & TILA_ERILLINEN_OSUUSAIKA, 0u);

  // Once made, the records are only refreshed.
  const int varattu = Kilpailijoita_Varattu();
  Anna_Nimi(osuudet[1], "Aino");
  Tyhjenna_Jono();
  // The legs are in osuudet by now, so no slot is taken. Just leg 3 differs from its member, and
  // one update goes out.
  EXPECT_EQ(Luo_Toistuvat_Osuudet(4, osuudet, 2, sarjat_osuuksittain, osuussarjoja), 4);
  EXPECT_EQ(Kilpailijoita_Varattu(), varattu);
  EXPECT_EQ(Nimi(osuudet[3]), "Aino");
  EXPECT_EQ(Jono(), (std::vector<std::string>{M(Osa(p, 3), 101, "99")}));
}

struct Toistovirhe {
  const char* nimi;
  int osuuksia;
  int jakso;
  int osuussarjoja;
  // When false, the record of leg 2 is taken out of the list, which leaves leg 4 nothing to
  // repeat.
  bool lahde;
  // Expected result of the call.
  int tulos;
};

TEST_F(Joukkueet, ToistuvienOsuuksienVirheet) {
  const int p = Viesti("P", 4, 0, 2, ALALAJI_PARISPRINTTI);
  const Toistovirhe tapaukset[] = {
      {"ei osuuksia", 0, 2, 4, true, -1},
      {"ei jaksoa", 4, 0, 4, true, -1},
      {"osuussarja puuttuu", 4, 2, 2, true, -1},
      {"lahde puuttuu", 4, 2, 4, false, -1},
  };
  for (const Toistovirhe& v : tapaukset) {
    SCOPED_TRACE(v.nimi);
    const int t = Perusta_Joukkueen_Tietueet(p, 2, 40);
    ASSERT_GE(t, 0);
    std::uint16_t osuudet[5] = {EI_OSUUTTA, EI_OSUUTTA, EI_OSUUTTA, EI_OSUUTTA, EI_OSUUTTA};
    Hae_Joukkueen_Osuudet(t, osuudet, 4);
    if (!v.lahde) osuudet[2] = EI_OSUUTTA;
    std::uint16_t sarjalista[5] = {static_cast<std::uint16_t>(p), static_cast<std::uint16_t>(Osa(p, 1)),
                                   static_cast<std::uint16_t>(Osa(p, 2)), static_cast<std::uint16_t>(Osa(p, 3)),
                                   static_cast<std::uint16_t>(Osa(p, 4))};
    EXPECT_EQ(Luo_Toistuvat_Osuudet(v.osuuksia, osuudet, v.jakso, sarjalista, v.osuussarjoja), v.tulos);
    // The cases use the same team id 40, so the records left by one case must go before the next
    // line-up is made.
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      if (K(i).TeamID == 40) Poista_Kilpailija(i, 1, 0);
    }
  }
}

// With two leg classes, a qualification leg class marks its source runners
// as timed apart.
TEST_F(Joukkueet, KarsinnanJuoksijaSaaErillisenOsuusajan) {
  for (int taso : {ERATASO_KARSINTA, ERATASO_FINAALI}) {
    SCOPED_TRACE(taso);
    const int p = Viesti(taso == ERATASO_KARSINTA ? "K" : "F", 2, 0, 1, ALALAJI_PARISPRINTTI);
    sarjat[Osa(p, 1)].LiputB |= static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO;
    // One member and two legs, so leg 2 repeats leg 1. The level is added to the id to keep the
    // teams of the two rounds apart.
    const int t = Perusta_Joukkueen_Tietueet(p, 1, static_cast<std::uint16_t>(50 + taso));
    ASSERT_GE(t, 0);
    std::uint16_t osuudet[3] = {EI_OSUUTTA, EI_OSUUTTA, EI_OSUUTTA};
    Hae_Joukkueen_Osuudet(t, osuudet, 2);
    std::uint16_t sarjalista[3] = {static_cast<std::uint16_t>(p), static_cast<std::uint16_t>(Osa(p, 1)),
                                   static_cast<std::uint16_t>(Osa(p, 2))};
    EXPECT_EQ(Luo_Toistuvat_Osuudet(2, osuudet, 1, sarjalista, 2), 2);
    EXPECT_EQ((K(osuudet[1]).Flags & TILA_ERILLINEN_OSUUSAIKA) != 0, taso == ERATASO_KARSINTA);
    ASSERT_NE(osuudet[2], EI_OSUUTTA);
    EXPECT_EQ(K(osuudet[2]).ClassID, Osa(p, 2));
  }
}

struct Vaihto {
  int tietuetyyppi;
  // FIS points expected on the first competitor after the swap.
  float fis_a;
};

TEST_F(Joukkueet, JasentenTiedotVaihdetaan) {
  // The swap includes FIS points in the skiing record type, where a goes from 20 to 80. In the
  // other type they stay at 20.
  for (const Vaihto& v : {Vaihto{TIETUETYYPPI_HIIHTO, 80.0f}, Vaihto{TIETUETYYPPI_AIKA_JA_SAKOT, 20.0f}}) {
    SCOPED_TRACE(v.tietuetyyppi);
    const int s = Tee_Testisarja(v.tietuetyyppi == TIETUETYYPPI_HIIHTO ? "HIIHTO" : "AMMUNTA");
    sarjat[s].Lajin_Tietuetyyppi = static_cast<std::uint8_t>(v.tietuetyyppi);
    const int a = Lisaa_Kilpailija(s, 101, "Anna", 0);
    const int b = Lisaa_Kilpailija(s, 102, "Bea", 0);
    ASSERT_GE(b, 0);
    Kopioi_Teksti_Kenttaan(K(a).Clubname, "Kiri", 36);
    Kopioi_Teksti_Kenttaan(K(b).Clubname, "Veto", 36);
    std::memcpy(K(a).Nation, "FIN", 3);
    std::memcpy(K(b).Nation, "SWE", 3);
    std::memcpy(K(a).Fiscode, "111", 3);
    std::memcpy(K(b).Fiscode, "222", 3);
    K(a).Lisence[0] = 0x11;
    K(b).Lisence[0] = 0x22;
    K(a).Yearofbirth = 1990;
    K(b).Yearofbirth = 2001;
    // The month is given to one and the day to the other, so the checks below show that values
    // travel in both directions.
    K(a).Monthofbirth = 3;
    K(b).Dayofbirth = 9;
    K(a).Gender = 'N';
    K(b).Gender = 'M';
    K(a).Fispoints = 20.0f;
    K(b).Fispoints = 80.0f;
    K(a).Finishtime = K10_00;
    EXPECT_EQ(Vaihda_Jasenten_Tiedot(a, b), 0);
    EXPECT_EQ(Nimi(a), "Bea");
    EXPECT_EQ(Nimi(b), "Anna");
    EXPECT_EQ(Seura(a), "Veto");
    EXPECT_EQ(Teksti(K(a).Nation, 8), "SWE");
    EXPECT_EQ(Teksti(K(b).Fiscode, 10), "111");
    EXPECT_EQ(K(a).Lisence[0], 0x22);
    EXPECT_EQ(K(a).Yearofbirth, 2001);
    EXPECT_EQ(K(b).Monthofbirth, 3);
    EXPECT_EQ(K(a).Dayofbirth, 9);
    EXPECT_EQ(K(a).Gender, 'M');
    EXPECT_EQ(K(a).Fispoints, v.fis_a);
    // Bibs and times stay with the records.
    EXPECT_EQ(K(a).Bib, 101);
    EXPECT_EQ(K(b).Bib, 102);
    EXPECT_EQ(K(a).Finishtime, static_cast<std::uint32_t>(K10_00));
    EXPECT_TRUE(Muutettu(a));
    EXPECT_TRUE(Muutettu(b));
  }
}

// ---- The leg count of a team-sprint final ---------------------------------------------------------------------------

class Osuusmaara : public Joukkueet {
 protected:
  void SetUp() override {
    Joukkueet::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be tested
    // before more is built on the tables.
    if (HasFatalFailure()) return;
    alkuera_ = Era("PS-A", ERATASO_ALKUERA);
    finaali_ = Era("PS-F", ERATASO_FINAALI);
    ASSERT_GE(finaali_, 1);
    Sarja& f = sarjat[finaali_];
    // Added after Era, which assigns the whole flag word and would wipe the member count.
    f.LiputB |= 2u << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO;
    f.LiputC |= SARJA_C_OSUUDET_ERILLAAN;
    f.Legs = 4;
    // Four legs of 1000 each. The tests scale this when the leg count changes.
    f.Distance = 4000;
    f.RelayGroup = 9;
    f.Sporttype_Discipline = ALALAJI_PARISPRINTTI;
  }
  int Era(const char* koodi, int taso) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GE(s, 1);
    if (s < 1) return -1;
    sarjat[s].LiputA |= SARJA_A_ERAMUOTOINEN;
    sarjat[s].LiputB = SARJATYYPPI_VIESTIJOUKKUE | (static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO);
    sarjat[s].LiputC |= SARJA_C_VIESTIN_SARJA;
    // The shared group ties the heat to its final. A call made with the heat finds the final
    // through it.
    sarjat[s].ClassGroup = 3;
    return s;
  }
  int alkuera_ = 0;
  int finaali_ = 0;
};

TEST_F(Osuusmaara, FinaalinOsuusmaaraMuuttuu) {
  tietueiden_jako = true;
  const auto laskuri = muutoslaskuri;
  // The call is made with the heat, and the final changes. The leg length is kept: 4000 / 4 * 6 =
  // 6000.
  EXPECT_EQ(Muuta_Osuusmaara(nullptr, alkuera_, 6), 0);
  const Sarja& f = sarjat[finaali_];
  EXPECT_EQ(f.Legs, 6);
  EXPECT_EQ(f.Distance, 6000u);
  EXPECT_EQ(f.LiputC & SARJA_C_OSUUDET_ERILLAAN, 0u);
  EXPECT_GT(muutoslaskuri, laskuri);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, finaali_), 0);
  const std::vector<std::string> jono = Jono();
  ASSERT_FALSE(jono.empty());
  // Just the first message is compared, because creating leg classes may add more after it.
  EXPECT_EQ(jono[0], "sarja Update PS-F: 67 71 79");
  // The leg classes of the new count exist.
  for (int osuus = 1; osuus <= 6; ++osuus) EXPECT_GE(Hae_Osuuden_Sarja(finaali_, osuus), 1) << osuus;
}

TEST_F(Osuusmaara, EiMuutostaIlmanParisprinttifinaalia) {
  tietueiden_jako = true;
  EXPECT_EQ(Muuta_Osuusmaara(nullptr, alkuera_, 4), 0);  // the count it has
  EXPECT_TRUE(Jono().empty());
  sarjat[finaali_].LiputB &= ~SARJA_B_PARISPRINTIN_JASENIA_MASKI;
  EXPECT_EQ(Muuta_Osuusmaara(nullptr, alkuera_, 6), -1);
  // The member count is put back so that the next refusal comes from the class group alone.
  sarjat[finaali_].LiputB |= 2u << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO;
  sarjat[finaali_].ClassGroup = 4;  // the final of another event
  EXPECT_EQ(Muuta_Osuusmaara(nullptr, alkuera_, 6), -1);
  EXPECT_EQ(sarjat[finaali_].Legs, 4);
  EXPECT_EQ(sarjat[finaali_].Distance, 4000u);
  EXPECT_TRUE(Jono().empty());
}

// A final without legs has no leg length to scale: its distance stays.
TEST_F(Osuusmaara, IlmanOsuuksiaMatkaPysyy) {
  sarjat[finaali_].Legs = 0;
  EXPECT_EQ(Muuta_Osuusmaara(nullptr, alkuera_, 2), 0);
  EXPECT_EQ(sarjat[finaali_].Legs, 2);
  EXPECT_EQ(sarjat[finaali_].Distance, 4000u);
}

// ---- Team status ---------------------------------------------------------------------------

TEST_F(Joukkueet, OsuuksienTila) {
  const int v = Viesti("V", 3);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  HWND historia = Luo_Testi_Ikkuna("JoukkueHistoria", DefWindowProc);
  ASSERT_NE(historia, nullptr);
  historiaikkuna = historia;
  // The list box has the id HISTORIA_LISTA under the history window, which is how the status lines
  // reach it.
  HWND lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 400, 300, historia,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(HISTORIA_LISTA)), nullptr, nullptr);
  ASSERT_NE(lista, nullptr);
  historiavalinnat = HISTORIA_MUUT_MUUTOKSET;
  // This runner has DNF already, which decides what stays when DNS is taken off further down.
  K(J(t, 1)).Flags |= TILA_DNF;
  tietueiden_jako = true;
  Tyhjenna_Jono();

  // Leg 1 is the last leg to set, so the team record and leg 1 change, which makes 2. Two lines
  // appear in the history list.
  EXPECT_EQ(Aseta_Osuuksien_DNS(t, 1, 1), 2);
  const std::uint32_t dns = TILA_DNS | TILA_EI_LOPPUTULOSTA;
  EXPECT_EQ(K(t).Flags & dns, dns);
  EXPECT_EQ(K(J(t, 1)).Flags & dns, dns);
  EXPECT_EQ(K(J(t, 2)).Flags & dns, 0u);
  EXPECT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(Jono(), (std::vector<std::string>{
                        M(v, 12, "109"),
                        M(Osa(v, 1), 112, "109")}));

  // Off: the DNF runner stays without a result.
  EXPECT_EQ(Aseta_Osuuksien_DNS(t, 1, 0), 2);
  EXPECT_EQ(K(t).Flags & dns, 0u);
  EXPECT_EQ(K(J(t, 1)).Flags & dns, TILA_EI_LOPPUTULOSTA);
  EXPECT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 4);

  Tyhjenna_Jono();
  // A negative last leg changes nothing, not even the team record.
  EXPECT_EQ(Aseta_Osuuksien_DNS(t, -1, 1), 0);
  EXPECT_EQ(Aseta_Osuuksien_Ulkopuolisuus(t, 2, 1), 3);
  EXPECT_NE(K(J(t, 2)).Flags & TILA_ULKOPUOLINEN, 0u);
  EXPECT_EQ(K(J(t, 3)).Flags & TILA_ULKOPUOLINEN, 0u);
  EXPECT_EQ(Jono().size(), 3u);
  // Only the two DNS setters write status lines.
  EXPECT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 4);
}

TEST_F(Joukkueet, JoukkueenTila) {
  const int v = Viesti("V", 3);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  const int toinen = Lisaa_Joukkue(v, 13, "Veto", "", 0, 0);
  ASSERT_GE(toinen, 0);
  K(J(t, 2)).Flags |= TILA_ULKOPUOLINEN;
  // A runner's record is enough to find the team. Leg 2 has the status already, so 3 of the 4
  // records change.
  EXPECT_EQ(Aseta_Joukkueen_Ulkopuolisuus(J(t, 3), 1), 3);
  EXPECT_EQ(Aseta_Joukkueen_DNS(J(t, 3), 1), 4);
  EXPECT_EQ(Aseta_Joukkueen_DNS(t, 1), 0);  // nothing left to change
  for (int osuus = 0; osuus <= 3; ++osuus) EXPECT_NE(K(J(t, osuus)).Flags & TILA_DNS, 0u) << osuus;
  for (int osuus = 0; osuus <= 3; ++osuus) EXPECT_EQ(K(J(toinen, osuus)).Flags, 0u) << osuus;
  EXPECT_EQ(Aseta_Joukkueen_DNS(t, 0), 4);
  // Compared as a whole value: DNS and the no-result status are gone, and the status set before is
  // kept.
  EXPECT_EQ(K(J(t, 2)).Flags, TILA_ULKOPUOLINEN);
}

TEST_F(Joukkueet, KokoJoukkueMerkitaanPoisjaaneeksi) {
  const int v = Viesti("V", 3);
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  tietueiden_jako = true;
  Tyhjenna_Jono();
  EXPECT_EQ(Merkitse_Joukkue_DNS(v, J(t, 2)), 4);
  for (int osuus = 0; osuus <= 3; ++osuus) {
    EXPECT_EQ(K(J(t, osuus)).Flags, TILA_DNS | TILA_EI_LOPPUTULOSTA) << osuus;
  }
  EXPECT_EQ(Jono().size(), 4u);

  // A team with a leg missing is refused and left as it is.
  const int vajaa = Lisaa_Joukkue(v, 13, "Veto", "", 0, 0);
  ASSERT_GE(vajaa, 0);
  ASSERT_GE(Poista_Kilpailija(J(vajaa, 2), 1, 0), 0);
  EXPECT_EQ(Merkitse_Joukkue_DNS(v, vajaa), -1);
  // The line-up is checked before anything is marked. Leg 1 comes before the gap and is still
  // untouched.
  EXPECT_EQ(K(vajaa).Flags, 0u);
  EXPECT_EQ(K(J(vajaa, 1)).Flags, 0u);
}

// ---- Team time so far ---------------------------------------------------------------------------

struct Aikasumma {
  const char* nimi;
  // The last leg included in the sum.
  int osuus;
  bool toinen_keskeytti;
  bool toinen_puuttuu;
  std::int32_t summa;
  // Expected penalties over the legs.
  int ohi;
};

TEST_F(Joukkueet, JoukkueenAikasumma) {
  const int v = Viesti("V", 3);
  for (int osuus = 1; osuus <= 3; ++osuus) {
    sarjat[Osa(v, osuus)].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    sarjat[Osa(v, osuus)].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  }
  const int t = Lisaa_Joukkue(v, 12, "Kiri", "", 0, 0);
  ASSERT_GE(t, 0);
  const std::int32_t tulokset[4] = {0, 600000, 700000, 650000};
  for (int osuus = 1; osuus <= 3; ++osuus) {
    K(J(t, osuus)).Totaltime = tulokset[osuus];
    K(J(t, osuus)).Penalties_got = static_cast<std::uint8_t>(osuus);
  }
  // Three legs give 600000 + 700000 + 650000 = 1950000 with 1 + 2 + 3 = 6 penalties, and two legs
  // 1300000 with 3. A leg without a result makes the time 0 but its penalties and the later ones
  // still count. A missing leg also makes the time 0 and ends the walk, so just leg 1's penalty is
  // left.
  const Aikasumma tapaukset[] = {
      {"kaikki maalissa", 3, false, false, 1950000, 6},
      {"kaksi osuutta", 2, false, false, 1300000, 3},
      {"toinen ilman lopputulosta", 3, true, false, 0, 6},
      {"toinen puuttuu", 3, false, true, 0, 1},
      {"ei osuuksia", 0, false, false, 0, 0},
  };
  for (const Aikasumma& a : tapaukset) {
    SCOPED_TRACE(a.nimi);
    std::uint16_t osuudet[4];
    // Filled again for each case, since a case may take leg 2 out of the list.
    Hae_Joukkueen_Osuudet(t, osuudet, 3);
    K(J(t, 2)).Flags = a.toinen_keskeytti ? TILA_DNF | TILA_EI_LOPPUTULOSTA : 0u;
    if (a.toinen_puuttuu) osuudet[2] = EI_OSUUTTA;
    // Starts at -1 so that an expected 0 proves the call wrote it.
    int ohi = -1;
    EXPECT_EQ(Joukkueen_Aikasumma(osuudet, a.osuus, &ohi), a.summa);
    EXPECT_EQ(ohi, a.ohi);
  }
}

// ---- Key matching ---------------------------------------------------------------------------

struct Avain {
  const char* avain;
  const char* teksti;
  // Shortest beginning of the key, up to a blank, that is enough for a match.
  int vahintaan;
  bool tasmaa;
};

TEST(Avainteksti, Tasmaaminen) {
  // The text must begin with the key in either case, and an empty key matches anything. A key also
  // matches up to a blank if that part is long enough: "AB" in "AB CD" has 2 characters, so it
  // passes with a minimum of 2 and fails with 3. A tab ends a word like a space, but a blank in
  // the key does not match a letter.
  const Avain tapaukset[] = {
      {"", "mitä tahansa", 5, true},
      {"ABC", "abcdef", 0, true},
      {"abc", "ABD", 0, false},
      {"ABC", "AB", 0, false},
      {"AB CD", "ab xx", 2, true},
      {"AB CD", "ab xx", 3, false},
      {"AB CD", "abXcd", 3, false},
      {"AB\tX", "abQ", 2, true},
      {"Ä", "ä", 0, true},
      {"Ä", "Äkäs", 0, true},
  };
  for (const Avain& a : tapaukset) {
    SCOPED_TRACE(std::string(a.avain) + " / " + a.teksti + " / " + std::to_string(a.vahintaan));
    EXPECT_EQ(Tasmaako_Avainteksti(a.avain, a.teksti, a.vahintaan), a.tasmaa);
  }
}

// The code page's accented letters match in either case, and only their own pair.
TEST(Avainteksti, KirjaimistonIsotJaPienet) {
  // An accented letter counts as one character: ÄÄNEKOSKI has nine, so the differing end is
  // accepted with a minimum of 9 and refused with 10.
  const Avain tapaukset[] = {
      {"ÄÄNEKOSKI", "Äänekoski", 0, true},
      {"äänekosken Urheilijat", "ÄÄNEKOSKEN URHEILIJAT", 0, true},
      {"ÖREBRO", "örebro", 0, true},
      {"ÅBO", "åbo IFK", 0, true},
      {"Åbo", "ÅBO", 0, true},
      {"ÉCOLE", "école", 0, true},
      {"ÜLZEN", "ülzen", 0, true},
      {"Ä", "a", 0, false},
      {"Ä", "Ö", 0, false},
      {"å", "ä", 0, false},
      {"ÄÄNEKOSKI 1", "äänekoski 2", 9, true},
      {"ÄÄNEKOSKI 1", "äänekoski 2", 10, false},
  };
  for (const Avain& a : tapaukset) {
    SCOPED_TRACE(std::string(a.avain) + " / " + a.teksti + " / " + std::to_string(a.vahintaan));
    EXPECT_EQ(Tasmaako_Avainteksti(a.avain, a.teksti, a.vahintaan), a.tasmaa);
  }
}

}  // namespace
