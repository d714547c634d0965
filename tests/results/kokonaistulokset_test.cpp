/*
 * Tests how the results of a group's rounds are collected into one row per athlete and how an
 * overall class is made from them. Tests build heat classes in the global tables and set results,
 * places and flags by hand. Some call Keraa_Erien_Tulokset and read its rows and level counts. The
 * others pass Tee_Kokonaistulossarjat a class list ended by -1, then check the class whose code
 * ends in _Y, its competitor copies and the messages queued for other PCs. Sharing, queue and
 * status bar are global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "frame/tilarivi.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "results/kokonaistulokset.h"
#include "network/lahetys.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// Must not be 0, which means that a class has no group.
constexpr int RYHMA = 5;

// A heat competition of group 5: the qualification M20 and its later rounds.
class Kokonaistulokset : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so this one stops too before it
    // touches the tables.
    if (HasFatalFailure()) return;
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    karsinta_ = Eraluokka("M20", ERATASO_KARSINTA, 0);
  }
  void TearDown() override {
    if (ikkuna_ != nullptr) DestroyWindow(ikkuna_);
    ikkuna_ = nullptr;
    tilarivi = nullptr;  // a child of the window, destroyed with it
    tilarivin_viestilaskuri = 0;
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    Kisatesti::TearDown();
  }

  // A complete heat class of the group at the level; athletes matched by licence.
  static int Eraluokka(const char* koodi, int taso, int era, int ryhma = RYHMA) {
    const int s = Tee_Testisarja(koodi);
    Sarja& x = sarjat[s];
    x.ClassGroup = static_cast<std::uint16_t>(ryhma);
    x.Heat = static_cast<std::uint8_t>(era);
    // The complete flag matters: if the qualification lacks it, no overall class is made.
    x.LiputA |= SARJA_A_VALMIS | SARJA_A_ERAMUOTOINEN;
    // The level is ORed in, so this relies on the level bits of a new class being zero.
    x.LiputB |= static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO;
    x.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    return s;
  }
  // The athlete's record in a round: licence letter, bib, result, place, status.
  static int Tietue(int sarja, char lisenssi, int numero, std::int32_t tulos, int sija, std::uint32_t tila = 0,
                    const char* fis = "", const char* nimi = "Testi") {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    // The class's entrant count is kept in step by hand, as the tests compare it for the overall
    // class.
    ++sarjat[sarja].Athletes;
    Kilpailija& x = *kilpailijat[k];
    // Only the first byte differs between athletes and the rest is zeroed, so the same letter in
    // two rounds means the same athlete.
    std::memset(x.Lisence, 0, sizeof x.Lisence);
    x.Lisence[0] = static_cast<unsigned char>(lisenssi);
    // The code is padded with spaces to the full width of the field and has no end mark; fis must
    // not be longer than the field.
    std::memset(x.Fiscode, ' ', sizeof x.Fiscode);
    std::memcpy(x.Fiscode, fis, std::strlen(fis));
    x.Totaltime = tulos;
    x.Rank = static_cast<std::int16_t>(sija);
    x.Flags = tila;
    return k;
  }
  // The overall class's records by licence letter.
  static std::map<char, const Kilpailija*> Kopiot(int sarja) {
    // Goes through every reserved slot, since copies can lie anywhere in the table and a slot may
    // be empty. A letter met twice fails the test. The map holds pointers to the records and not
    // saved values.
    std::map<char, const Kilpailija*> kopiot;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      if (k != nullptr && k->ClassID == sarja) {
        EXPECT_EQ(kopiot.count(static_cast<char>(k->Lisence[0])), 0u) << "two copies of " << k->Lisence[0];
        kopiot[static_cast<char>(k->Lisence[0])] = k;
      }
    }
    return kopiot;
  }
  static int Sarja_Koodilla(const char* koodi) {
    // Class 0 is the race itself, so the search starts from 1 and 0 is free to mean that no class
    // has the code.
    for (int s = 1; s <= Sarjojen_Maara(); ++s) {
      if (Sarja_Kaytossa(s) && Sarjan_Tunnus(s) == koodi) return s;
    }
    return 0;
  }

  // A window with the status bar whose part 4 takes the notices.
  bool Tilarivi() {
    ikkuna_ = Luo_Testi_Ikkuna("KokonaistulosIkkuna", DefWindowProc);
    return ikkuna_ != nullptr && Luo_Tilarivi(ikkuna_);
  }

  int karsinta_ = 0;
  HWND ikkuna_ = nullptr;
};

// ---- Collecting the rows -------------------------------------------------------------

TEST_F(Kokonaistulokset, RiviKokoaaUrheilijanKierrokset) {
  const int semi = Eraluokka("M20_S1", ERATASO_VALIERA, 1);
  const int finaali = Eraluokka("M20_FB", ERATASO_FINAALI, 2);
  // The final stands first in race order: the row takes it as its class.
  sarjat[finaali].Seqno = 1;
  sarjat[karsinta_].Seqno = 2;
  sarjat[semi].Seqno = 3;
  const int q = Tietue(karsinta_, 'A', 1, 200000, 2, 0, "3456789");
  const int s = Tietue(semi, 'A', 11, 190000, 4, TILA_EI_LOPPUTULOSTA);
  const int f = Tietue(finaali, 'A', 21, 185000, 3, TILA_DNF);
  Tietue(karsinta_, 'B', 2, 210000, 5);

  std::vector<Kokonaistulosrivi> rivit(6);
  // Filled with 7 to show that the collector writes all eight counts, zeros included.
  std::int16_t tasot[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  // The capacity of 6 includes the end mark; the returned 2 is the number of athletes, A and B.
  ASSERT_EQ(Keraa_Erien_Tulokset(static_cast<std::int16_t>(karsinta_), 6, rivit.data(), tasot), 2);
  // Records by level: two in the qualification (1), one in the semi-final (5) and one in the final
  // (6).
  EXPECT_EQ(std::vector<std::int16_t>(tasot, tasot + 8), (std::vector<std::int16_t>{0, 2, 0, 0, 0, 1, 1, 0}));

  const Kokonaistulosrivi& a = rivit[0];
  EXPECT_EQ(a.fiskoodi, 3456789u);
  // The row points to the qualification record even though its class is the final.
  EXPECT_EQ(a.urheilija, q);
  EXPECT_EQ(a.sarja, finaali);
  // This is the heat number of the athlete's final, 2 for M20_FB. An athlete without a final gets
  // 9999, as B does below.
  EXPECT_EQ(a.finaali, 2);
  EXPECT_EQ(a.kierros[1].karsina, q);
  EXPECT_EQ(a.kierros[1].Totaltime, 200000);
  EXPECT_EQ(a.kierros[1].Rank, 2);
  EXPECT_EQ(a.kierros[5].karsina, s);
  EXPECT_EQ(a.kierros[5].Rank, 0);  // out of the results: no place
  EXPECT_EQ(a.kierros[5].Flags, TILA_EI_LOPPUTULOSTA);
  EXPECT_EQ(a.kierros[6].karsina, f);
  EXPECT_EQ(a.kierros[6].Totaltime, 185000);
  EXPECT_EQ(a.kierros[6].Flags, TILA_DNF);
  // Rounds not run, and the unused rounds 0 and 7.
  for (int taso : {2, 3, 4}) {
    EXPECT_EQ(a.kierros[taso].karsina, -1) << taso;
    // One millisecond over 24 hours, so a round not run can't be mixed up with a real time of the
    // day.
    EXPECT_EQ(a.kierros[taso].Totaltime, 86400001) << taso;
    EXPECT_EQ(a.kierros[taso].Rank, 9999) << taso;
  }
  EXPECT_EQ(a.kierros[0].karsina, 0);
  EXPECT_EQ(a.kierros[7].Totaltime, 0);

  const Kokonaistulosrivi& b = rivit[1];
  EXPECT_EQ(b.finaali, 9999);
  EXPECT_EQ(b.fiskoodi, 0u);
  EXPECT_EQ(b.sarja, karsinta_);
  // The row after the last athlete is marked with -1, so the array needs one row more than there
  // are athletes.
  EXPECT_EQ(rivit[2].urheilija, -1);
}

TEST_F(Kokonaistulokset, RyhmatonSarjaJaMuutRyhmatOhitetaan) {
  const int muu = Eraluokka("N20", ERATASO_KARSINTA, 0, RYHMA + 1);
  Tietue(karsinta_, 'A', 1, 200000, 1);
  Tietue(muu, 'B', 2, 200000, 1);
  std::vector<Kokonaistulosrivi> rivit(4);
  std::int16_t tasot[8];
  EXPECT_EQ(Keraa_Erien_Tulokset(static_cast<std::int16_t>(karsinta_), 4, rivit.data(), tasot), 1);
  // Without a group there is nothing to combine, and not even the class's own athlete gets a row.
  sarjat[karsinta_].ClassGroup = 0;
  EXPECT_EQ(Keraa_Erien_Tulokset(static_cast<std::int16_t>(karsinta_), 4, rivit.data(), tasot), 0);
}

TEST_F(Kokonaistulokset, RajattuSarjaJaaPoisIlmoittaen) {
  ASSERT_TRUE(Tilarivi());
  const int semi = Eraluokka("M20_S1", ERATASO_VALIERA, 1);
  sarjat[semi].LiputA |= SARJA_A_RAJATTU;
  Tietue(karsinta_, 'A', 1, 200000, 1);
  // B is only in the restricted class, so leaving that class out shows both in the row count and
  // in the count of level 5.
  Tietue(semi, 'B', 2, 200000, 1);
  std::vector<Kokonaistulosrivi> rivit(4);
  std::int16_t tasot[8];
  EXPECT_EQ(Keraa_Erien_Tulokset(static_cast<std::int16_t>(karsinta_), 4, rivit.data(), tasot), 1);
  EXPECT_EQ(tasot[5], 0);
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "Rajattuja sarjoja !");
  EXPECT_EQ(tilarivin_viestilaskuri, 30);
}

// The level field holds values up to 15 but a row has rounds 0-7 only.
TEST_F(Kokonaistulokset, TasoYliSeitsemanOhitetaan) {
  const int outo = Eraluokka("M20_X", 9, 1);
  Tietue(karsinta_, 'A', 1, 200000, 1);
  Tietue(outo, 'B', 2, 200000, 1);
  // A already has a row from the qualification and B has none, so both the filling of an old row
  // and the adding of a new one are tried at level 9.
  Tietue(outo, 'A', 3, 200000, 1);
  std::vector<Kokonaistulosrivi> rivit(4);
  // Longer than the eight counts the collector may write, so a write by level 9 would land inside
  // the array and show as a changed 77.
  std::int16_t tasot[16];
  for (std::int16_t& t : tasot) t = 77;
  EXPECT_EQ(Keraa_Erien_Tulokset(static_cast<std::int16_t>(karsinta_), 4, rivit.data(), tasot), 1);
  EXPECT_EQ(tasot[1], 1);
  EXPECT_EQ(tasot[9], 77);
  EXPECT_EQ(rivit[0].finaali, 9999);
  EXPECT_EQ(rivit[1].urheilija, -1);
}

// Room for two rows and the end mark: the third athlete is left out and the
// operator told; rounds of athletes already in rows are still filled.
TEST_F(Kokonaistulokset, KapasiteettiRajaaJaIlmoitetaan) {
  ASSERT_TRUE(Tilarivi());
  const int semi = Eraluokka("M20_S1", ERATASO_VALIERA, 1);
  Tietue(karsinta_, 'A', 1, 200000, 1);
  Tietue(karsinta_, 'B', 2, 200000, 2);
  Tietue(karsinta_, 'C', 3, 200000, 3);
  const int s = Tietue(semi, 'B', 12, 190000, 1);
  // The three rows go to A, B and the end mark, and C is dropped. B's semi-final must still find
  // its way to rivit[1] after that.
  std::vector<Kokonaistulosrivi> rivit(3);
  std::int16_t tasot[8];
  EXPECT_EQ(Keraa_Erien_Tulokset(static_cast<std::int16_t>(karsinta_), 3, rivit.data(), tasot), 2);
  EXPECT_EQ(rivit[2].urheilija, -1);
  EXPECT_EQ(rivit[1].kierros[5].karsina, s);
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "Kaikki urheilijat eivät mahdu kokonaistuloksiin !");
  EXPECT_EQ(tilarivin_viestilaskuri, 30);
}

// ---- The class of overall results ------------------------------------------------------

class Kokonaissarja : public Kokonaistulokset {
 protected:
  void SetUp() override {
    Kokonaistulokset::SetUp();
    if (HasFatalFailure()) return;
    puoli_ = Eraluokka("M20_S1", ERATASO_VALIERA, 1);
    neljannes_ = Eraluokka("M20_P1", 4, 1);
    fa_ = Eraluokka("M20_FA", ERATASO_FINAALI, 1);
    fb_ = Eraluokka("M20_FB", ERATASO_FINAALI, 2);
    // A wins every round, C wins the B final, B stops at the semi-final, E at the quarter-final
    // and D at the qualification, while F is disqualified. Together they give one case for each
    // way of scoring.
    Tietue(karsinta_, 'A', 1, 200000, 1);
    Tietue(karsinta_, 'B', 2, 201000, 2);
    Tietue(karsinta_, 'C', 3, 202000, 3);
    Tietue(karsinta_, 'D', 4, 203000, 4);
    Tietue(karsinta_, 'E', 5, 204000, 5);
    Tietue(karsinta_, 'F', 6, 205000, 0, TILA_DSQ);
    Tietue(puoli_, 'A', 1, 190000, 1);
    // The record number is kept so that a test can change the place and make the class again.
    b_semi_ = Tietue(puoli_, 'B', 2, 192000, 3);
    Tietue(puoli_, 'C', 3, 191000, 2);
    Tietue(neljannes_, 'E', 5, 195000, 2);
    a_fa_ = Tietue(fa_, 'A', 1, 185000, 1);
    // The times agree with the result: 36185000 - 36000000 = 185000.
    kilpailijat[a_fa_]->Starttime = 36000000;
    kilpailijat[a_fa_]->Finishtime = 36185000;
    Tietue(fb_, 'C', 3, 186000, 1);
  }
  int Tee() {
    // Only the A final is named; the other rounds come in through its group. The list ends with
    // -1.
    const std::int16_t valitut[] = {static_cast<std::int16_t>(fa_), -1};
    // The return value is 0 also when the class is skipped, so the outcome is read from the class
    // code: 0 from Tee means that no overall class exists.
    EXPECT_EQ(Tee_Kokonaistulossarjat(valitut), 0);
    return Sarja_Koodilla("M20_Y");
  }
  int puoli_ = 0, neljannes_ = 0, fa_ = 0, fb_ = 0, b_semi_ = 0, a_fa_ = 0;
};

TEST_F(Kokonaissarja, PisteetKierroksista) {
  const int n = Sarjojen_Maara();
  const int kok = Tee();
  ASSERT_GE(kok, 1);
  EXPECT_EQ(Sarjojen_Maara(), n + 1);
  const Sarja& s = sarjat[kok];
  EXPECT_EQ(Sarjan_Eran_Taso(s), 7);
  // With no group of its own the overall class stays outside group 5, so making it again does not
  // collect it as one more round.
  EXPECT_EQ(s.ClassGroup, 0);
  EXPECT_EQ(s.Legs, 0);
  EXPECT_EQ(s.BestSeqFields_First, 111);
  EXPECT_EQ(s.BestSeqFields_Second, 105);
  EXPECT_EQ(s.LiputA & (SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS), 0u);
  EXPECT_EQ(s.Athletes, 6);

  auto kopiot = Kopiot(kok);
  // Must come before the letters are used: kopiot['X'] for a missing letter would add a null
  // pointer, and the test would then follow it.
  ASSERT_EQ(kopiot.size(), 6u);
  struct Odotus {
    char kuka;
    float pisteet;
    int sija;
  };
  // Final A, final B, semi-final third, then qualification only (the
  // quarter-final does not count), and the disqualified.
  for (const Odotus& o : std::vector<Odotus>{{'A', 1.0f, 1}, {'C', 2.0f, 2}, {'B', 7.3f, 3}, {'F', 0.0f, 0}}) {
    // B's 7.3 is 7 for the semi-final plus 3 / 10 for third place. The disqualified F gets neither
    // points nor a place.
    EXPECT_FLOAT_EQ(kopiot[o.kuka]->Points, o.pisteet) << o.kuka;
    EXPECT_EQ(kopiot[o.kuka]->Rank, o.sija) << o.kuka;
  }
  // D and E are level on points, so their places are not compared here.
  EXPECT_FLOAT_EQ(kopiot['D']->Points, 9.0f);
  EXPECT_FLOAT_EQ(kopiot['E']->Points, 9.0f);
  // The finalist's times come from the final, bibs stay.
  EXPECT_EQ(kopiot['A']->Totaltime, 185000);
  EXPECT_EQ(kopiot['A']->Starttime, 36000000u);
  EXPECT_EQ(kopiot['A']->Finishtime, 36185000u);
  // The time is the one from the qualification, not the 192000 of the semi-final: only a final
  // replaces it.
  EXPECT_EQ(kopiot['B']->Totaltime, 201000);
  EXPECT_EQ(kopiot['B']->Bib, 2);
  EXPECT_EQ(kopiot['F']->Flags, TILA_DSQ);
  // The work counter of every class must be back at zero after the run.
  for (int s2 = 1; s2 <= Sarjojen_Maara(); ++s2) EXPECT_EQ(sarjat[s2].WorkCount, 0) << s2;
}

// Made again after a change: the copies are brought up to date, none added.
TEST_F(Kokonaissarja, UudelleenTekoPaivittaaKopiot) {
  const int kok = Tee();
  ASSERT_GE(kok, 1);
  const int n = Sarjojen_Maara();
  // Third becomes fourth, which moves B's points from 7.3 to 7.4.
  kilpailijat[b_semi_]->Rank = 4;
  std::map<char, int> numerot;
  // The bibs are stored as values before the second run, because the map has only pointers to
  // records that the run updates.
  for (auto& [kuka, k] : Kopiot(kok)) numerot[kuka] = k->Bib;
  EXPECT_EQ(Tee(), kok);
  EXPECT_EQ(Sarjojen_Maara(), n);
  EXPECT_EQ(sarjat[kok].Athletes, 6);
  auto kopiot = Kopiot(kok);
  ASSERT_EQ(kopiot.size(), 6u);
  EXPECT_FLOAT_EQ(kopiot['B']->Points, 7.4f);
  for (auto& [kuka, k] : kopiot) EXPECT_EQ(k->Bib, numerot[kuka]) << kuka;
}

TEST_F(Kokonaissarja, UudetKopiotJaPaivityksetLahetetaan) {
  // Switched on only now, so the classes and records made in SetUp are not in the queue.
  tietueiden_jako = true;
  const int kok = Tee();
  ASSERT_GE(kok, 1);
  const std::string kentat = ": 109 105 103 104 111 110 107";
  // A new copy is inserted, then its points, place and times follow.
  std::vector<std::string> lisatyt{"sarja Insert M20_Y:"};
  // The copies are handled in overall order: A, C, B, then E and D with equal points, and the
  // disqualified F last.
  for (const char* numero : {"1", "3", "2", "5", "4", "6"}) {
    lisatyt.push_back(std::string("kilpailija Insert M20_Y ") + numero + ":");
    // The parentheses join the bib to the std::string first; a literal plus a char pointer does
    // not compile.
    lisatyt.push_back("kilpailija Update M20_Y " + (numero + kentat));
  }
  EXPECT_EQ(Jonotetut_Tietuesanomat(), lisatyt);
  Tyhjenna_Verkkojono();
  // Nothing has changed since the first run, yet each copy is sent again as an update; no insert
  // may appear.
  EXPECT_EQ(Tee(), kok);
  std::vector<std::string> odotetut;
  for (const char* numero : {"1", "3", "2", "5", "4", "6"}) odotetut.push_back("kilpailija Update M20_Y " + (numero + kentat));
  EXPECT_EQ(Jonotetut_Tietuesanomat(), odotetut);
}

TEST_F(Kokonaissarja, RyhmatonJaKeskenOlevaOhitetaan) {
  const int n = Sarjojen_Maara();
  sarjat[karsinta_].LiputA &= ~SARJA_A_VALMIS;  // no complete model
  EXPECT_EQ(Tee(), 0);
  // Put back so that the second check depends on the missing group alone.
  sarjat[karsinta_].LiputA |= SARJA_A_VALMIS;
  sarjat[fa_].ClassGroup = 0;
  EXPECT_EQ(Tee(), 0);
  EXPECT_EQ(Sarjojen_Maara(), n);
}

// Athletes of later rounds missing from the qualification still get their
// place: the room for rows is not the qualification's count alone.
TEST_F(Kokonaistulokset, KarsinnastaPuuttuvatMukaanKokonaissarjaan) {
  const int semi = Eraluokka("M20_S1", ERATASO_VALIERA, 1);
  const int fa = Eraluokka("M20_FA", ERATASO_FINAALI, 1);
  Tietue(karsinta_, 'A', 1, 200000, 1);
  Tietue(semi, 'A', 1, 190000, 1);
  Tietue(semi, 'B', 2, 191000, 2);
  Tietue(semi, 'C', 3, 192000, 3);
  Tietue(semi, 'D', 4, 193000, 4);
  const std::int16_t valitut[] = {static_cast<std::int16_t>(fa), -1};
  EXPECT_EQ(Tee_Kokonaistulossarjat(valitut), 0);
  const int kok = Sarja_Koodilla("M20_Y");
  ASSERT_GE(kok, 1);
  // One athlete from the qualification and three met first in the semi-final: 1 + 3 = 4. D's
  // fourth place there gives 7 + 4 / 10 = 7.4.
  EXPECT_EQ(sarjat[kok].Athletes, 4);
  auto kopiot = Kopiot(kok);
  ASSERT_EQ(kopiot.size(), 4u);
  EXPECT_FLOAT_EQ(kopiot['D']->Points, 7.4f);
}

// A full competitor table stops the copying with the operator told once.
TEST_F(Kokonaistulokset, TaysiTauluPysayttaaKopioinnin) {
  // Has to exist before the run: it answers the message box in the user's place and keeps its text
  // for the checks.
  pftest::ScriptedResponder vastaaja;
  // The small tables replace those of SetUp, so the qualification is made again on the next line.
  // Five competitor slots less the four records below leave room for one copy.
  ASSERT_EQ(Varaa_Testitaulut(5, 10), 0);
  karsinta_ = Eraluokka("M20", ERATASO_KARSINTA, 0);
  const int fa = Eraluokka("M20_FA", ERATASO_FINAALI, 1);
  Tietue(karsinta_, 'A', 1, 200000, 1);
  Tietue(karsinta_, 'B', 2, 201000, 2);
  Tietue(karsinta_, 'C', 3, 202000, 3);
  Tietue(karsinta_, 'D', 4, 203000, 4);
  // Set to a value other than zero to show that the counter is cleared even when the copying stops
  // early.
  sarjat[karsinta_].WorkCount = 4;
  const std::int16_t valitut[] = {static_cast<std::int16_t>(fa), -1};
  EXPECT_EQ(Tee_Kokonaistulossarjat(valitut), 0);
  const int kok = Sarja_Koodilla("M20_Y");
  ASSERT_GE(kok, 1);
  EXPECT_EQ(sarjat[kok].Athletes, 1);
  EXPECT_EQ(Kopiot(kok).size(), 1u);
  // Three athletes are left without a copy, but the first failure ends the copying, so there is
  // one message and not three.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Lisäysvirhe");
  EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
  EXPECT_EQ(sarjat[karsinta_].WorkCount, 0);
}

// A pair sprint: the teams of the qualification and the final by team name.
TEST_F(Kokonaistulokset, ParisprintinJoukkueet) {
  const auto joukkueluokka = [](const char* koodi, int taso, int era) {
    const int s = Eraluokka(koodi, taso, era);
    Sarja& x = sarjat[s];
    x.Sporttype_Discipline = ALALAJI_PARISPRINTTI;
    x.LiputB |= SARJATYYPPI_VIESTIJOUKKUE;
    x.LiputC |= SARJA_C_VIESTIN_SARJA;
    return s;
  };
  const int q = joukkueluokka("PSM", ERATASO_KARSINTA, 0);
  const int f = joukkueluokka("PSM_FA", ERATASO_FINAALI, 1);
  // X is second here but wins the final, so the overall order must follow the final and not the
  // qualification.
  Tietue(q, 'x', 1, 400000, 2, 0, "", "Tiimi X");
  Tietue(q, 'y', 2, 399000, 1, 0, "", "Tiimi Y");
  Tietue(q, 'z', 3, 401000, 3, 0, "", "Tiimi Z");
  const int w = Tietue(q, 'w', 4, 402000, 0, TILA_ULKOPUOLINEN, "", "Tiimi W");
  // Set to a value other than zero so that the copy shows whether the field came along; the copy
  // of Z has 0.
  kilpailijat[w]->TeamID = 7;
  const int fx = Tietue(f, 'x', 1, 380000, 1, 0, "", "Tiimi X");
  kilpailijat[fx]->Starttime = 36000000;
  kilpailijat[fx]->Finishtime = 36380000;
  Tietue(f, 'y', 2, 381000, 2, TILA_LAP, "", "Tiimi Y");

  const std::int16_t valitut[] = {static_cast<std::int16_t>(f), -1};
  EXPECT_EQ(Tee_Kokonaistulossarjat(valitut), 0);
  // The final's grouping code becomes "by team name".
  EXPECT_EQ(Sarjan_Joukkueen_Kohdistus(sarjat[f]), 8);
  const int kok = Sarja_Koodilla("PSM_Y");
  ASSERT_GE(kok, 1);
  auto kopiot = Kopiot(kok);
  ASSERT_EQ(kopiot.size(), 4u);
  // For teams the place counts in hundredths: 1 + 1 / 100 and 1 + 2 / 100 from the A final, 3 + 3
  // / 100 for Z, which has only the qualification.
  EXPECT_FLOAT_EQ(kopiot['x']->Points, 1.01f);
  EXPECT_EQ(kopiot['x']->Rank, 1);
  EXPECT_EQ(kopiot['x']->Totaltime, 380000);
  EXPECT_EQ(kopiot['x']->Finishtime, 36380000u);
  EXPECT_FLOAT_EQ(kopiot['y']->Points, 1.02f);
  EXPECT_EQ(kopiot['y']->Rank, 2);
  // The lapped team keeps its flag and still gets its place and points from the final.
  EXPECT_EQ(kopiot['y']->Flags, TILA_LAP);
  EXPECT_FLOAT_EQ(kopiot['z']->Points, 3.03f);
  EXPECT_EQ(kopiot['z']->Rank, 3);
  EXPECT_EQ(kopiot['z']->Totaltime, 401000);
  EXPECT_EQ(kopiot['z']->TeamID, 0);
  // Outside the competition: copied as it is.
  EXPECT_EQ(kopiot['w']->Rank, 0);
  EXPECT_EQ(kopiot['w']->TeamID, 7);
  EXPECT_EQ(kopiot['w']->Flags, TILA_ULKOPUOLINEN);
}

}  // namespace

// The other PCs end with the copy's points, place and final times, not
// with the record as it was when the copy was inserted.
TEST_F(Kokonaissarja, MuutKoneetSaavatKopionPisteet) {
  // The field mask is global to the program, so it is saved here and put back before the first
  // ASSERT, which would leave the function at once on failure.
  unsigned char maski[sizeof xml_kenttamaski];
  std::memcpy(maski, xml_kenttamaski, sizeof maski);
  // All bits are set so that the mask holds no field back from the messages.
  std::memset(xml_kenttamaski, 0xFF, sizeof xml_kenttamaski);
  tietueiden_jako = true;
  const int kok = Tee();
  std::vector<std::string> jonossa;
  {
    // The queue is copied under its lock, and the lock is released at the end of the block before
    // the messages are read through.
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    jonossa = verkkoon_jonotetut;
  }
  std::memcpy(xml_kenttamaski, maski, sizeof maski);
  ASSERT_GE(kok, 1);
  // The last value each field of the final A winner (bib 1) got on the wire.
  std::map<std::string, std::string> arvot;
  for (const std::string& sanoma : jonossa) {
    // The class and the whole Bib element are compared, so bib 1 is not confused with a number
    // that only starts with 1.
    if (sanoma.find("<ClassID>M20_Y</ClassID><Bib>1</Bib></search>") == std::string::npos) continue;
    for (const char* tagi : {"Points", "Starttime", "Finishtime"}) {
      const std::string arvo = Tietuesanoman_Arvo(sanoma, tagi);
      // A "?" means that the message does not have the tag. Messages are read in queue order, so a
      // later value replaces an earlier one, as it would on the receiving PC.
      if (arvo != "?") arvot[tagi] = arvo;
    }
  }
  // Points go out with a decimal comma and three decimals.
  EXPECT_EQ(arvot["Points"], "1,000");
  EXPECT_EQ(arvot["Starttime"], "10:00:00.000");
  // 36185000 is 10 hours and 185 seconds, that is 3 minutes 5 seconds past ten.
  EXPECT_EQ(arvot["Finishtime"], "10:03:05.000");
}
