// Relay and team-sprint rows: the printed leg lines and team-sprint lines
// read back from the print file, their HTML rows read back from an output
// file, the printed list of a relay class and the leg-time line.
#include "publish/viestirivit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "racedata/rivimallit.h"
#include "publish/viestilistat.h"
#include "platform/testing.h"
#include "racedata/asetustiedosto.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "racedata/viestijoukkueet.h"
#include "results/sarjan_tulosteet.h"
#include "results/sivuotsikot.h"
#include "results/tuloslistat.h"
#include "results/tulosteet.h"
#include "splits/aikatietueet.h"
#include "splits/sijamuisti.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

// The test window only has to exist and carry a title, so every message gets the default handling.
LRESULT Ikkunaproseduuri(HWND h, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(h, msg, w, l); }

// Ten o'clock in milliseconds since midnight: 10 * 3600 * 1000. The printed clock times
// 10.00.00,000 in the leg-time line come from it.
constexpr std::uint32_t KLO_10 = 36000000;

// The settings these writers read, kept and put back around each test.
struct Asetukset {
  char tarkkuus, merkki, plussa;
  unsigned char joukkue, viejat, erittely, ulkopuoliset, vaintulos, poissaolijat, keskeytykset, sarjatilasto;
  int varo, rivimalli, historia, osakisoja, valiaikoja;
  // The braces fill the members in the order they are declared, so a new setting needs the same
  // place in the declaration and here, plus its line in Palauta. A swap of two neighbours of the
  // same type would compile and restore the wrong values.
  static Asetukset Nyt() {
    return {Maali_Tulostustarkkuus, aikamerkki,          Plussaero,
            SPVIESTIJOUKKUE,        SPVIESTIVIEJA,       SPOMAERITTELY,
            Tulostus_Ulkopuoliset,  Tulostus_Vaintulos,  Tulostus_Poissaolijat,
            Tulostus_Keskeytykset,  Sarjatilasto,        varoitukset,
            tulostuksen_rivimalli,  tulostuksen_historia, osakisojen_maara,
            tulostettavan_sarjan_valiaikoja};
  }
  // Writes each kept value back to the global it was read from. A setting that a test changes but
  // that is not kept here would leak into the tests run after it.
  void Palauta() const {
    Maali_Tulostustarkkuus = tarkkuus;
    aikamerkki = merkki;
    Plussaero = plussa;
    SPVIESTIJOUKKUE = joukkue;
    SPVIESTIVIEJA = viejat;
    SPOMAERITTELY = erittely;
    Tulostus_Ulkopuoliset = ulkopuoliset;
    Tulostus_Vaintulos = vaintulos;
    Tulostus_Poissaolijat = poissaolijat;
    Tulostus_Keskeytykset = keskeytykset;
    Sarjatilasto = sarjatilasto;
    varoitukset = varo;
    tulostuksen_rivimalli = rivimalli;
    tulostuksen_historia = historia;
    osakisojen_maara = osakisoja;
    tulostettavan_sarjan_valiaikoja = valiaikoja;
  }
};

class Viestirivit : public Kisatesti {
 protected:
  // The values are kept after the base has set up and before the first one is overwritten;
  // TearDown runs the other way round and puts them back before the base tears down. The expected
  // texts of the tests are written for the values set here, so a change to one of them shows up as
  // differing lines.
  void SetUp() override {
    Kisatesti::SetUp();
    asetukset_ = Asetukset::Nyt();
    Maali_Tulostustarkkuus = '>';
    aikamerkki = '.';
    Plussaero = ' ';
    SPVIESTIJOUKKUE = 1;
    SPVIESTIVIEJA = 1;
    SPOMAERITTELY = 1;
    Tulostus_Ulkopuoliset = 1;
    Tulostus_Vaintulos = 0;
    Tulostus_Poissaolijat = 1;
    Tulostus_Keskeytykset = 1;
    Sarjatilasto = 0;
    varoitukset = 0;
    tulostuksen_rivimalli = 21;
    // Kind 9 puts each team's leg lines, or its team-sprint lines, under the team in the printed
    // class list.
    tulostuksen_historia = 9;
    osakisojen_maara = 0;
    tulostettavan_sarjan_valiaikoja = 0;

    // Printing goes to a file of the test's own for the whole test, so the lines of successive
    // calls pile up in it. Tests that print twice skip the lines they have already seen.
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_);
  }
  void TearDown() override {
    // The file is still open here when a test stopped before Html_Sisalto, for example at a failed
    // ASSERT.
    if (html_ != EI_TULOSTIEDOSTOA) html_ = Sulje_Tulostiedosto(html_, nullptr);
    // Destroys the main window just when it is the one this test made. The global is cleared
    // before the messages are pumped, so nothing run by the pump finds a handle to a destroyed
    // window.
    if (paaikkuna != nullptr && paaikkuna == oma_ikkuna_) {
      DestroyWindow(paaikkuna);
      paaikkuna = nullptr;
      pftest::Pump();
    }
    oma_ikkuna_ = nullptr;
    // The settings file name belongs to this test's race file and must not carry over to the next
    // test.
    asetustiedosto[0] = '\0';
    Lopeta_Tulostus_Tiedostoon();
    // The tables are freed with the classes of record type 2 only.
    for (int s : sakkosarjat_) sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    asetukset_.Palauta();
    Kisatesti::TearDown();
  }

  // The relay class and its leg classes of 5 km each.
  void Tee_Viesti(int osuuksia, int urheilijoita = 0) {
    viesti_ = Tee_Testisarja("VIESTI");
    ASSERT_GE(viesti_, 1);
    Sarja& v = sarjat[viesti_];
    Kopioi_Teksti_Kenttaan(v.Classname, "Viesti", sizeof v.Classname);
    // A plain assignment that replaces the flags the class came with. The athlete count of a team
    // sprint is ORed into the same word further down, so it has to come after this.
    v.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    v.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    v.LiputC |= SARJA_C_VIESTIN_SARJA;
    v.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    v.Legs = static_cast<std::uint8_t>(osuuksia);
    if (urheilijoita > 0) {
      v.Sporttype_Discipline = ALALAJI_PARISPRINTTI;
      v.LiputB |= static_cast<std::uint32_t>(urheilijoita) << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO;
    }
    // Legs count from 1 and slot 0 of osuus_ stays unused. The classes get the codes OS1, OS2 and
    // so on.
    for (int n = 1; n <= osuuksia; ++n) {
      const std::string koodi = "OS" + std::to_string(n);
      osuus_[n] = Tee_Testisarja(koodi.c_str(), 100 * n);
      ASSERT_GE(osuus_[n], 1);
      Sarja& o = sarjat[osuus_[n]];
      o.LiputB = SARJATYYPPI_OSUUS;
      o.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
      o.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
      o.Legnumber = static_cast<std::uint8_t>(n);
      // Every leg is 5 km, so the changeovers lie at 5000, 10000, 15000 metres; the distances
      // given to Vaihto must match these sums.
      o.Distance = 5000;
    }
  }

  struct Juoksu {
    const char* nimi;
    std::int32_t tulos;  // ms; 0 = no result (DNF)
  };
  // A team: its record (returned) with the rank and result, and a runner per
  // leg starting at the previous one's finish; null names leave legs out.
  int Joukkue(std::uint16_t tunnus, int numero, const char* nimi, int sija, std::int32_t tulos,
              const std::vector<Juoksu>& osuudet) {
    // The team's own record goes into the relay class with leg number 0; the runners go into the
    // leg classes and are tied to it by TeamID.
    const int t = Lisaa_Kilpailija(viesti_, numero, nimi, 0);
    EXPECT_GE(t, 0);
    // The function returns a value, so ASSERT cannot be used in it. The failure is recorded by
    // EXPECT and the caller stops on the -1.
    if (t < 0) return -1;
    Kilpailija& k = *kilpailijat[t];
    Kopioi_Teksti_Kenttaan(k.Clubname, nimi, sizeof k.Clubname);
    k.TeamID = tunnus;
    k.Legno = 0;
    k.Starttime = KLO_10;
    // The team's result is taken as given and not summed from the legs, which lets a test set the
    // two apart.
    k.Totaltime = tulos;
    k.Rank = static_cast<std::int16_t>(sija);
    // A team without a result gets no finish time either.
    if (tulos > 0) k.Finishtime = KLO_10 + static_cast<std::uint32_t>(tulos);
    // The clock time of the latest changeover. With legs of 600000 and 610000 ms the first runner
    // goes from 10:00:00 to 10:10:00 and the second from there to 10:20:10.
    std::uint32_t lahto = KLO_10;
    for (std::size_t i = 0; i < osuudet.size(); ++i) {
      if (osuudet[i].nimi == nullptr) continue;
      const int n = static_cast<int>(i) + 1;
      // The bib is the team's number times ten plus the leg, so leg 2 of team 1 wears 12. Past
      // nine legs the bibs run into the next team's: leg 11 of team 1 has 21, the same as leg 1 of
      // team 2.
      const int o = Lisaa_Kilpailija(osuus_[n], numero * 10 + n, osuudet[i].nimi, 0);
      EXPECT_GE(o, 0);
      if (o < 0) return -1;
      // Indexed by team id, so tunnus has to stay below 8, the number of rows in the table.
      juoksijat_[tunnus][n] = o;
      Kilpailija& j = *kilpailijat[o];
      Kopioi_Teksti_Kenttaan(j.Clubname, nimi, sizeof j.Clubname);
      j.TeamID = tunnus;
      j.Legno = static_cast<std::uint8_t>(n);
      j.Starttime = lahto;
      if (osuudet[i].tulos > 0) {
        j.Totaltime = osuudet[i].tulos;
        j.Finishtime = lahto + static_cast<std::uint32_t>(osuudet[i].tulos);
        // The changeover time moves on a result alone. After a runner who did not finish, the next
        // one starts at that runner's own start time: with 590000 ms on leg 1 and nothing on leg
        // 2, legs 2 and 3 both start at 10:09:50.
        lahto = j.Finishtime;
      } else {
        j.Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
      }
    }
    return t;
  }
  // A changeover split of the team record: the team's time so far at the distance.
  void Vaihto(int joukkue, std::int32_t matka, std::int32_t aika) {
    // The split is stored as a clock time, so the elapsed time is added to the team's start:
    // 600000 ms becomes 36600000. Called for the distance where a leg ends, it is what that leg's
    // standing is ranked by.
    ASSERT_GE(Aseta_Aikatietue(joukkue, matka, KLO_10 + static_cast<std::uint32_t>(aika), AT_VALIAIKA), 0);
  }

  // A main window whose title names the race file: the comments go to its settings file.
  void Kommentit_Kayttoon() {
    // The window is kept in oma_ikkuna_ as well, so that TearDown can tell it from any other main
    // window. Callers check HasFatalFailure, since a failed ASSERT leaves paaikkuna as it was.
    oma_ikkuna_ = Luo_Testi_Ikkuna("ViestirivitPaaikkuna", Ikkunaproseduuri, Polku("kisa.dat").c_str(), 200, 100);
    ASSERT_NE(oma_ikkuna_, nullptr);
    paaikkuna = oma_ikkuna_;
    asetustiedosto[0] = '\0';
  }

  std::vector<std::string> Tulostetut_Rivit() {
    // The print file is still open for writing; without the flush the last lines could sit in the
    // stream's buffer and be missing from what is read back.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }

  // Each call uses the same path, and the tests expect a fresh, empty file each time. The previous
  // one must have been closed by Html_Sisalto first, or its handle would be overwritten here.
  void Avaa_Html() {
    html_polku_ = Polku("rivit.html");
    html_ = Luo_Tulostiedosto(html_polku_.c_str());
    ASSERT_NE(html_, EI_TULOSTIEDOSTOA);
  }
  // What was written into the HTML file, without its byte-order mark.
  std::string Html_Sisalto() {
    // Closing comes first so that everything has reached the disk. A test that wants to write more
    // after this has to call Avaa_Html again.
    html_ = Sulje_Tulostiedosto(html_, nullptr);
    const std::string s = Lue_Tiedosto(html_polku_);
    EXPECT_EQ(s.substr(0, 3), "\xEF\xBB\xBF");
    // When no rows were written the file holds the three bytes of the mark alone and the result is
    // empty. The size check keeps substr from throwing on a still shorter file.
    return s.size() >= 3 ? s.substr(3) : s;
  }

  int viesti_ = 0;
  // Class index of each leg, by leg number from 1.
  int osuus_[OSUUKSIA_ENINTAAN + 1] = {};
  // Competitor index of each runner by team id and leg number; 0 where Joukkue made no runner.
  int juoksijat_[8][OSUUKSIA_ENINTAAN + 1] = {};
  // Leg classes that a test has turned into time-and-penalty classes. TearDown sets that record
  // type on them again ahead of the base's own tear-down.
  std::vector<int> sakkosarjat_;
  std::string tiedosto_;
  std::string html_polku_;
  int html_ = EI_TULOSTIEDOSTOA;
  HWND oma_ikkuna_ = nullptr;
  Asetukset asetukset_{};
};

// Two teams of a relay of 4 legs; team 1 is second after leg 2 only.
class Viestin_Osuudet : public Viestirivit {
 protected:
  // The result of each team equals the sum of its legs: 2460000 and 2495000 ms. The order changes
  // on the way: after leg 2 the times are 20.10,0 and 20.05,0, after leg 3 they are 30.30,0 and
  // 30.45,0.
  void SetUp() override {
    Viestirivit::SetUp();
    if (HasFatalFailure()) return;
    Tee_Viesti(4);
    ASSERT_FALSE(HasFatalFailure());
    a_ = Joukkue(1, 1, "Kalevan Kisa", 1, 2460000,
                 {{"Aalto Antti", 600000}, {"Berg Bertil", 610000}, {"Cederberg Carl", 620000}, {"Dahl Daniel", 630000}});
    b_ = Joukkue(2, 2, "Vuoksen Veikot", 2, 2495000,
                 {{"Eerola Eero", 605000}, {"Forsman Frans", 600000}, {"Grahn Gustav", 640000}, {"Heino Heikki", 650000}});
    ASSERT_GE(a_, 0);
    ASSERT_GE(b_, 0);
    // Splits are given for the three changeovers but not for the finish, because the last leg
    // takes its standing and time from the team's record.
    for (int t : {a_, b_}) {
      const bool ensimmainen = t == a_;
      Vaihto(t, 5000, ensimmainen ? 600000 : 605000);
      Vaihto(t, 10000, ensimmainen ? 1210000 : 1205000);
      Vaihto(t, 15000, ensimmainen ? 1830000 : 1845000);
    }
  }
  int a_ = -1, b_ = -1;
};

// The two pairs of time and rank come from different comparisons. On leg 2 the time so far, 600000
// + 610000 ms = 20.10,0, is ranked at the 10 km changeover, and the leg's own 10.10,0 is ranked
// within the leg class, where the other team ran 10.00,0.
TEST_F(Viestin_Osuudet, OsuusrivitKertyvaAikaJaTilanneJokaOsuudella) {
  EXPECT_EQ(Kirjoita_Osuusrivit(TULOSTIN, a_, 4), 0);
  // Bib, name, time so far and standing, then the leg's own time and rank.
  const std::vector<std::string> odotettu = {
      "       11 Aalto Antti            10.00,0    ( 1.)  10.00,0  ( 1.)",
      "       12 Berg Bertil            20.10,0    ( 2.)  10.10,0  ( 2.)",
      "       13 Cederberg Carl         30.30,0    ( 1.)  10.20,0  ( 1.)",
      "       14 Dahl Daniel            41.00,0    ( 1.)  10.30,0  ( 1.)",
  };
  EXPECT_EQ(Tulostetut_Rivit(), odotettu);
}

TEST_F(Viestin_Osuudet, OsuusrivitViimeiseksiPyydetynOsuudenTilanneOnJoukkueenSija) {
  // Rank 7 and 1300000 ms (21.40,0) match neither the standing 2 nor the sum 20.10,0 after leg 2,
  // so the line shows which source was used.
  kilpailijat[a_]->Rank = 7;
  kilpailijat[a_]->Totaltime = 1300000;
  // Asked up to leg 2: leg 2 shows the team's rank and result.
  Kirjoita_Osuusrivit(TULOSTIN, a_, 2);
  const std::vector<std::string> rivit = Tulostetut_Rivit();
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[1].substr(32, 17), " 21.40,0    ( 7.)");
}

TEST_F(Viestin_Osuudet, OsuusrivitPysahtyvatEnsimmaiseenPuuttuvaanJuoksijaan) {
  // With another team id the leg 3 runner no longer belongs to team 1. Leg 4 still has its runner,
  // but the rows stop at the gap and do not skip over it.
  kilpailijat[juoksijat_[1][3]]->TeamID = 9;
  Kirjoita_Osuusrivit(TULOSTIN, a_, 4);
  const std::vector<std::string> rivit = Tulostetut_Rivit();
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_NE(rivit[1].find("Berg Bertil"), std::string::npos);
}

// Leg 2 has no result. Leg 1 is printed as usual: 590000 ms is the fastest of the three teams and
// gives 9.50,0 and first place.
TEST_F(Viestin_Osuudet, OsuusrivitKeskeytyksenJalkeenEiAikaaEikaTilannetta) {
  const int c = Joukkue(3, 3, "Karhu", 0, 0,
                        {{"Ilves Ilkka", 590000}, {"Jokela Jussi", 0}, {"Kallio Kalle", 615000}, {"Laine Lauri", 0}});
  ASSERT_GE(c, 0);
  Kirjoita_Osuusrivit(TULOSTIN, c, 4);
  const std::vector<std::string> rivit = Tulostetut_Rivit();
  ASSERT_EQ(rivit.size(), 4u);
  // Time so far and its standing (columns 32..48).
  EXPECT_EQ(rivit[0].substr(32, 17), " 9.50,0     ( 1.)");
  EXPECT_EQ(rivit[1].substr(44, 5), "( - )");
  // After a leg without a result the team has no time so far: the third
  // leg's own result alone would rank the team first among whole teams.
  EXPECT_EQ(rivit[1].substr(32, 17), " 0,0        ( - )");
  EXPECT_EQ(rivit[2].substr(32, 17), " 0,0        ( - )");
  // The last leg shows the team's own rank, which is 0 here and prints as a dash.
  EXPECT_EQ(rivit[3].substr(44, 5), "( - )");
}

// The return value counts the comments held back for the warnings at the end of the list. The
// flags on legs 2 and 4 give 2; with varoitukset off nothing is held back and the count is 0.
TEST_F(Viestin_Osuudet, OsuusrivienKommentitPidatetaanVaroituksiin) {
  kilpailijat[juoksijat_[1][2]]->Flags |= TILA_KOMMENTTI;
  kilpailijat[juoksijat_[1][4]]->Flags |= TILA_KOMMENTTI;
  varoitukset = 1;
  EXPECT_EQ(Kirjoita_Osuusrivit(TULOSTIN, a_, 4), 2);
  varoitukset = 0;
  EXPECT_EQ(Kirjoita_Osuusrivit(TULOSTIN, a_, 4), 0);
}

// A layout of bib, name, club, result and rank columns.
Rivimalli Osuusmalli() {
  Rivimalli malli{};
  // In leg rows the columns get other contents than their fields suggest: the club column holds
  // the leg's own time and rank, the result column the time so far and the standing, and the rank
  // column stays empty.
  const short kentat[] = {97, 99, 102, 105, 110};
  malli.sarakkeita = 5;
  for (int i = 0; i < 5; ++i) {
    malli.sarake[i].kentta = kentat[i];
    malli.sarake[i].merkit[0] = '_';
    malli.sarake[i].merkit[1] = '_';
  }
  // The -1 marks the end of the columns, so the layout needs one slot more than it has columns.
  malli.sarake[5].kentta = -1;
  return malli;
}

TEST_F(Viestin_Osuudet, HtmlOsuusrivitSarakkeittain) {
  const Rivimalli malli = Osuusmalli();
  Avaa_Html();
  // The last argument decides the row class: 1 gives PARITON here, and 2 gives PARILLINEN in the
  // next test.
  EXPECT_EQ(Kirjoita_Osuusrivit_HTML(html_, a_, &malli, 5, 4, 5, 1), 0);
  const std::string odotettu =
      "<tr class='PARITON'><td>11</td><td>Aalto Antti</td><td> 10.00,0 ( 1.)</td><td> 10.00,0 ( 1.)</td>"
      "<td></td></tr>\r\n"
      "<tr class='PARITON'><td>12</td><td>Berg Bertil</td><td> 10.10,0 ( 2.)</td><td> 20.10,0 ( 2.)</td>"
      "<td></td></tr>\r\n"
      "<tr class='PARITON'><td>13</td><td>Cederberg Carl</td><td> 10.20,0 ( 1.)</td><td> 30.30,0 ( 1.)</td>"
      "<td></td></tr>\r\n"
      "<tr class='PARITON'><td>14</td><td>Dahl Daniel</td><td> 10.30,0 ( 1.)</td><td> 41.00,0 ( 1.)</td>"
      "<td></td></tr>\r\n";
  EXPECT_EQ(Html_Sisalto(), odotettu);
}

TEST_F(Viestin_Osuudet, HtmlKommenttiriviNimisarakkeenJalkeenJaLihavointi) {
  Kommentit_Kayttoon();
  ASSERT_FALSE(HasFatalFailure());
  // The angle brackets are there to show that the comment is escaped on its way into the cell.
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(juoksijat_[1][2], "Kaatui <vaihdossa>"), 1);
  Rivimalli malli = Osuusmalli();
  malli.sarake[1].lihavoitu = 'B';
  Avaa_Html();
  // Two legs are asked for and the comment row spans six cells in all: one empty cell before the
  // name column and five for the text.
  EXPECT_EQ(Kirjoita_Osuusrivit_HTML(html_, a_, &malli, 5, 2, 6, 2), 0);
  const std::string odotettu =
      "<tr class='PARILLINEN'><td>11</td><td style='font-weight:bold;'>Aalto Antti</td><td> 10.00,0 ( 1.)</td>"
      "<td> 10.00,0 ( 1.)</td><td></td></tr>\r\n"
      // The last of the legs given shows the team's result and rank.
      "<tr class='PARILLINEN'><td>12</td><td style='font-weight:bold;'>Berg Bertil</td><td> 10.10,0 ( 2.)</td>"
      "<td> 41.00,0 ( 1.)</td><td></td></tr>\r\n"
      // The comment row leaves the cells before the name empty.
      "<tr class='PARILLINEN'><td colspan=1></td><td colspan=5>Kaatui &lt;vaihdossa&gt;\r\n</td></tr>\r\n";
  EXPECT_EQ(Html_Sisalto(), odotettu);

  // Without a name column two cells are left empty; held back, nothing is written.
  malli.sarake[1].kentta = 98;
  Avaa_Html();
  Kirjoita_Osuusrivit_HTML(html_, a_, &malli, 5, 2, 6, 2);
  EXPECT_NE(Html_Sisalto().find("<td colspan=2></td><td colspan=4>Kaatui"), std::string::npos);
  // Held back, the comment is counted in the return value and has to be absent from the file.
  varoitukset = 1;
  Avaa_Html();
  EXPECT_EQ(Kirjoita_Osuusrivit_HTML(html_, a_, &malli, 5, 2, 6, 2), 1);
  EXPECT_EQ(Html_Sisalto().find("Kaatui"), std::string::npos);
}

TEST_F(Viestin_Osuudet, HtmlKeskeyttaneenOsuudenAjatOvatViivoja) {
  const int c = Joukkue(3, 3, "Karhu", 0, 0,
                        {{"Ilves Ilkka", 590000}, {"Jokela <Jussi> & co", 0}, {"Kallio Kalle", 615000},
                         {"Laine Lauri", 620000}});
  ASSERT_GE(c, 0);
  const Rivimalli malli = Osuusmalli();
  struct Tapaus {
    int laji;
    const char* viiva_seura;
    const char* viiva_tulos;
  };
  // The sport family decides how a missing time is written. The first text belongs to the club
  // column with the leg time, the second to the result column with the time so far.
  const Tapaus tapaukset[] = {{LAJI_HIIHTO, "( - )", "( - )"}, {LAJI_KUNTOILU, " - ", "-"}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.laji);
    // Both the relay class and the class of the leg without a result change family. The class of
    // leg 3 does not, yet its time-so-far cell is expected to follow the change as well.
    sarjat[viesti_].Sporttype_Family = static_cast<std::uint8_t>(t.laji);
    sarjat[osuus_[2]].Sporttype_Family = static_cast<std::uint8_t>(t.laji);
    Avaa_Html();
    Kirjoita_Osuusrivit_HTML(html_, c, &malli, 5, 4, 5, 4);
    const std::string rivit = Html_Sisalto();
    // The DNF runner's row: escaped name, no leg time, no time so far.
    const std::string toinen = std::string("<td>32</td><td>Jokela &lt;Jussi&gt; &amp; co</td><td>") + t.viiva_seura +
                               "</td><td>" + t.viiva_tulos + "</td><td></td></tr>\r\n";
    EXPECT_NE(rivit.find(toinen), std::string::npos) << rivit;
    // No time so far after it either.
    const std::string kolmas = std::string("<td>33</td><td>Kallio Kalle</td><td> 10.15,0 ( 1.)</td><td>") +
                               t.viiva_tulos + "</td>";
    EXPECT_NE(rivit.find(kolmas), std::string::npos) << rivit;
  }
}

// The lines holding the text.
int Rivit_Joissa(const std::vector<std::string>& rivit, const std::string& teksti) {
  // Counts lines, not occurrences: a line that holds the text twice counts once. The comparison is
  // case-sensitive.
  int n = 0;
  for (const auto& r : rivit)
    if (r.find(teksti) != std::string::npos) ++n;
  return n;
}

TEST_F(Viestin_Osuudet, ViestisarjanListaIlmanRyhmaotsikoita) {
  // The list holds competitor indexes and ends at -1. The return value is the number of teams
  // printed.
  const std::int16_t lista[] = {static_cast<std::int16_t>(a_), static_cast<std::int16_t>(b_), -1};
  EXPECT_EQ(Tulosta_Viestisarjan_Tulokset(viesti_, lista), 2);
  const std::vector<std::string> rivit = Tulostetut_Rivit();
  // A group heading is written only when the group has teams, so none of the three may appear
  // here.
  EXPECT_EQ(Rivit_Joissa(rivit, "Kilpailun ulkopuolella"), 0);
  EXPECT_EQ(Rivit_Joissa(rivit, "Sarja on kesken"), 0);
  EXPECT_EQ(Rivit_Joissa(rivit, "Keskeyttäneitä"), 0);
  // The heading, each team's line and its leg lines (extra-row kind 9).
  EXPECT_EQ(Rivit_Joissa(rivit, "Viesti"), 1);
  EXPECT_EQ(Rivit_Joissa(rivit, "Kalevan Kisa"), 1);
  EXPECT_EQ(Rivit_Joissa(rivit, "Vuoksen Veikot"), 1);
  EXPECT_EQ(Rivit_Joissa(rivit, "       14 Dahl Daniel            41.00,0    ( 1.)  10.30,0  ( 1.)"), 1);
  EXPECT_EQ(Rivit_Joissa(rivit, "Heino Heikki"), 1);
}

// The standing after each leg is a place at the changeover's distance: the
// list sorts each distance's times once, not once per team.
TEST_F(Viestin_Osuudet, ViestisarjanListaJarjestaaVaihtojenAjatKerran) {
  const int c = Joukkue(3, 3, "Kolmas Kerho", 3, 2500000,
                        {{"Ilves Ilkka", 610000}, {"Jokela Jussi", 615000}, {"Kivi Kalle", 625000}, {"Laine Lauri", 650000}});
  ASSERT_GE(c, 0);
  const std::int16_t lista[] = {static_cast<std::int16_t>(a_), static_cast<std::int16_t>(b_),
                                static_cast<std::int16_t>(c), -1};
  // The counter keeps running from test to test, so the difference over the call is what matters.
  const long alussa = Taytetyt_Sijataulut();
  EXPECT_EQ(Tulosta_Viestisarjan_Tulokset(viesti_, lista), 3);
  // 5, 10 and 15 km; the last leg's standing is the team's rank.
  EXPECT_EQ(Taytetyt_Sijataulut() - alussa, 3);
  const std::vector<std::string> rivit = Tulostetut_Rivit();
  EXPECT_EQ(Rivit_Joissa(rivit, "       12 Berg Bertil            20.10,0    ( 2.)  10.10,0  ( 2.)"), 1);
  // The third team has no changeover splits: standings from its legs' sums, after the two.
  EXPECT_EQ(Rivit_Joissa(rivit, "       33 Kivi Kalle             30.50,0    ( 3.)  10.25,0  ( 2.)"), 1);
}

TEST_F(Viestin_Osuudet, ViestisarjanListanRyhmatJaJokainenJoukkueKerran) {
  // This team has the fastest result of all, so it is the flag and not the time that moves it out
  // of the ranking. The next team has neither result nor status and counts as still waiting; the
  // one after it has the DNF flags.
  const int c = Joukkue(3, 3, "Ulkopuoliset", 0, 2400000, {});
  const int d = Joukkue(4, 4, "Odottajat", 0, 0, {});
  const int e = Joukkue(5, 5, "Keskeyttajat", 0, 0, {{"Lahti Lasse", 600000}, {"Mäki Matti", 0}});
  ASSERT_GE(c, 0);
  ASSERT_GE(d, 0);
  ASSERT_GE(e, 0);
  kilpailijat[c]->Flags |= TILA_ULKOPUOLINEN;
  kilpailijat[e]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
  const std::int16_t lista[] = {static_cast<std::int16_t>(a_), static_cast<std::int16_t>(b_),
                                static_cast<std::int16_t>(c), static_cast<std::int16_t>(d),
                                static_cast<std::int16_t>(e), -1};
  EXPECT_EQ(Tulosta_Viestisarjan_Tulokset(viesti_, lista), 5);
  const std::vector<std::string> rivit = Tulostetut_Rivit();
  // The number after each heading is the size of its group.
  EXPECT_EQ(Rivit_Joissa(rivit, " Kilpailun ulkopuolella   1"), 1);
  EXPECT_EQ(Rivit_Joissa(rivit, "Sarja on kesken, puuttuu   1"), 1);
  EXPECT_EQ(Rivit_Joissa(rivit, " Keskeyttäneitä   1"), 1);
  for (const char* joukkue : {"Kalevan Kisa", "Vuoksen Veikot", "Ulkopuoliset", "Odottajat", "Keskeyttajat"}) {
    SCOPED_TRACE(joukkue);
    EXPECT_EQ(Rivit_Joissa(rivit, joukkue), 1);
  }
  // The groups in their order: outside, waiting, then the decided ones.
  std::size_t ulkop = 0, kesken = 0, dnf = 0;
  for (std::size_t i = 0; i < rivit.size(); ++i) {
    if (rivit[i].find("Ulkopuoliset") != std::string::npos) ulkop = i;
    if (rivit[i].find("Odottajat") != std::string::npos) kesken = i;
    if (rivit[i].find("Keskeyttajat") != std::string::npos) dnf = i;
  }
  EXPECT_LT(ulkop, kesken);
  EXPECT_LT(kesken, dnf);
  // A team of a status group keeps its leg lines.
  ASSERT_LT(dnf + 2, rivit.size());
  EXPECT_EQ(rivit[dnf + 1].substr(0, 21), "       51 Lahti Lasse");
  // Ten characters up to the name and ten for the name itself, with the ä taking a single byte.
  EXPECT_EQ(rivit[dnf + 2].substr(0, 20), "       52 Mäki Matti");
}

TEST_F(Viestin_Osuudet, ViestisarjanPidatetytKommentitLoppuunKerran) {
  Kommentit_Kayttoon();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(b_, "Kaatui vaihdossa"), 1);
  const std::int16_t lista[] = {static_cast<std::int16_t>(a_), static_cast<std::int16_t>(b_), -1};
  for (int varo : {0, 1}) {
    SCOPED_TRACE(varo);
    varoitukset = varo;
    // The second round prints into the same file, so the lines of the first round are counted and
    // cut off before the checks.
    const std::size_t ennen = Tulostetut_Rivit().size();
    Tulosta_Viestisarjan_Tulokset(viesti_, lista);
    const std::vector<std::string> kaikki = Tulostetut_Rivit();
    const std::vector<std::string> rivit(kaikki.begin() + static_cast<long>(ennen), kaikki.end());
    // Under the team's line, or once in the warnings block at the end.
    EXPECT_EQ(Rivit_Joissa(rivit, "Kaatui vaihdossa"), 1);
    // The loop value doubles as the expected count: no warnings heading when comments are printed
    // in place, one when they are held back.
    EXPECT_EQ(Rivit_Joissa(rivit, "Varoitukset"), varo);
  }
}

// A team sprint of 6 legs and 2 athletes; another team was ahead after leg 2.
class Parisprintti : public Viestirivit {
 protected:
  void SetUp() override {
    Viestirivit::SetUp();
    if (HasFatalFailure()) return;
    Tee_Viesti(6, 2);
    ASSERT_FALSE(HasFatalFailure());
    // The legs add up to the team's 940000 ms. Rank 3 is more than the number of teams, so a 3 in
    // the output can come from this record alone and not from a comparison of times.
    a_ = Joukkue(1, 1, "Kalevan Kisa", 3, 940000,
                 {{"Aalto Antti", 150000}, {"Berg & <Bertil>", 160000}, {"Aalto Antti", 155000},
                  {"Berg & <Bertil>", 165000}, {"Aalto Antti", 152000}, {"Berg & <Bertil>", 158000}});
    b_ = Joukkue(2, 2, "Vuoksen Veikot", 1, 900000, {});
    ASSERT_GE(a_, 0);
    ASSERT_GE(b_, 0);
    // 5:00.0 at the second changeover beats the first team's 5:10.0. This team has no other split
    // and no runners, so the first team is first at the other changeovers and on every leg.
    Vaihto(b_, 10000, 300000);
  }
  int a_ = -1, b_ = -1;
};

TEST_F(Parisprintti, TilanneJaUrheilijarivitOsuuksittain) {
  // Each kind of line comes once per athlete: first the standings with the time so far, then the
  // athletes with their own leg times. Leg 3 is 7:45.0 (150000 + 160000 + 155000 ms) in the
  // standings and 2:35.0 in the athlete's line.
  EXPECT_EQ(Kirjoita_Joukkuerivit(TULOSTIN, a_, 6, 2, 80), 0);
  const std::vector<std::string> odotettu = {
      // Athlete 1 runs legs 1, 3, 5 and athlete 2 legs 2, 4, 6; leg 6 shows the team's rank.
      "     Joukkue                     1: 2:30.0(1)   3: 7:45.0(1)  5: 13:02.0(1)",
      "                                 2: 5:10.0(2)  4: 10:30.0(1)  6: 15:40.0(3)",
      "     Aalto Antti                 1: 2:30.0(1)   3: 2:35.0(1)   5: 2:32.0(1)",
      "     Berg & <Bertil>             2: 2:40.0(1)   4: 2:45.0(1)   6: 2:38.0(1)",
  };
  EXPECT_EQ(Tulostetut_Rivit(), odotettu);
}

TEST_F(Parisprintti, RivinLeveysKatkaiseeRivin) {
  // With the athletes' lines turned off, the four expected lines are two standings lines, each
  // broken once by the width of 60.
  SPVIESTIVIEJA = 0;
  EXPECT_EQ(Kirjoita_Joukkuerivit(TULOSTIN, a_, 6, 2, 60), 0);
  // After two legs (cursor 60) the line is written; the next leg starts at 30.
  const std::vector<std::string> odotettu = {
      "     Joukkue                     1: 2:30.0(1)   3: 7:45.0(1)",
      "                                5: 13:02.0(1)",
      "                                 2: 5:10.0(2)  4: 10:30.0(1)",
      "                                6: 15:40.0(3)",
  };
  EXPECT_EQ(Tulostetut_Rivit(), odotettu);
}

TEST_F(Parisprintti, AsetuksetValitsevatRivit) {
  // Turns the standings lines off and leaves the two athletes' lines.
  SPVIESTIJOUKKUE = 0;
  kilpailijat[juoksijat_[1][5]]->Flags |= TILA_KOMMENTTI;
  kilpailijat[juoksijat_[1][6]]->Flags |= TILA_KOMMENTTI;
  varoitukset = 1;
  // The comments of the lines' last runners (legs 5 and 6) are counted.
  EXPECT_EQ(Kirjoita_Joukkuerivit(TULOSTIN, a_, 6, 2, 80), 2);
  std::vector<std::string> rivit = Tulostetut_Rivit();
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[0].substr(0, 16), "     Aalto Antti");
  SPVIESTIJOUKKUE = 1;
  SPVIESTIVIEJA = 0;
  // The comment flags are still set, but comments belong to the athletes' lines; with those turned
  // off nothing is counted.
  EXPECT_EQ(Kirjoita_Joukkuerivit(TULOSTIN, a_, 6, 2, 80), 0);
  rivit = Tulostetut_Rivit();
  // The two lines of the first call are still in the file, so the new ones begin at index 2.
  ASSERT_EQ(rivit.size(), 4u);
  EXPECT_EQ(rivit[2].substr(0, 12), "     Joukkue");
}

TEST_F(Parisprintti, PuuttuvaJuoksijaEiKirjoitaMitaan) {
  // One runner out of six is missing and both writers give up on the whole team, where the relay's
  // leg rows would keep the legs before the gap.
  kilpailijat[juoksijat_[1][4]]->TeamID = 9;
  EXPECT_EQ(Kirjoita_Joukkuerivit(TULOSTIN, a_, 6, 2, 80), 0);
  EXPECT_TRUE(Tulostetut_Rivit().empty());
  Avaa_Html();
  EXPECT_EQ(Kirjoita_Joukkuerivit_HTML(html_, a_, 6, 2, 1), 0);
  EXPECT_EQ(Html_Sisalto(), "");
}

TEST_F(Parisprintti, VirheellisetArgumentitEivatKirjoitaMitaan) {
  struct Tapaus {
    int joukkue, osuudet, urheilijat;
  };
  // In turn: more legs than any class made here has, no athletes, a negative team index, one leg
  // more than this class has, and an index far beyond the competitors made. The writer has to turn
  // each away before it prints anything.
  const Tapaus tapaukset[] = {{a_, 21, 2}, {a_, 6, 0}, {-1, 6, 2}, {a_, 7, 2}, {juoksijat_[1][1] + 10000, 6, 2}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.osuudet);
    EXPECT_EQ(Kirjoita_Joukkuerivit(TULOSTIN, t.joukkue, t.osuudet, t.urheilijat, 80), 0);
  }
  EXPECT_TRUE(Tulostetut_Rivit().empty());
}

TEST_F(Parisprintti, HtmlTilanneJaUrheilijarivit) {
  Avaa_Html();
  // An athlete's row carries the bib of that athlete's first leg: 11 for legs 1, 3 and 5, and 12
  // for legs 2, 4 and 6. The name is escaped here, whereas the printed lines keep it as it is.
  EXPECT_EQ(Kirjoita_Joukkuerivit_HTML(html_, a_, 6, 2, 1), 0);
  const std::string odotettu =
      "<tr class='PARITON'><td></td><td></td><td>Joukkueen tilanne</td><td colspan='2'>"
      "1: 2:30.0&nbsp;( 1)&nbsp;&nbsp;&nbsp;3: 7:45.0&nbsp;( 1)&nbsp;&nbsp;&nbsp;5: 13:02.0&nbsp;( 1)&nbsp;&nbsp;&nbsp;"
      "</td><td>&nbsp;</td></tr>\r\n"
      "<tr class='PARITON'><td></td><td></td><td>Joukkueen tilanne</td><td colspan='2'>"
      "2: 5:10.0&nbsp;( 2)&nbsp;&nbsp;&nbsp;4: 10:30.0&nbsp;( 1)&nbsp;&nbsp;&nbsp;6: 15:40.0&nbsp;( 3)&nbsp;&nbsp;&nbsp;"
      "</td><td>&nbsp;</td></tr>\r\n"
      "<tr class='PARITON'><td></td><td></td><td>11 Aalto Antti</td><td colspan='2'>"
      "1: 2:30.0&nbsp;( 1)&nbsp;&nbsp;&nbsp;3: 2:35.0&nbsp;( 1)&nbsp;&nbsp;&nbsp;5: 2:32.0&nbsp;( 1)&nbsp;&nbsp;&nbsp;"
      "</td><td>&nbsp;</td></tr>\r\n"
      "<tr class='PARITON'><td></td><td></td><td>12 Berg &amp; &lt;Bertil&gt;</td><td colspan='2'>"
      "2: 2:40.0&nbsp;( 1)&nbsp;&nbsp;&nbsp;4: 2:45.0&nbsp;( 1)&nbsp;&nbsp;&nbsp;6: 2:38.0&nbsp;( 1)&nbsp;&nbsp;&nbsp;"
      "</td><td>&nbsp;</td></tr>\r\n";
  EXPECT_EQ(Html_Sisalto(), odotettu);
}

TEST_F(Parisprintti, HtmlUrheilijarivinViimeisenKommentti) {
  Kommentit_Kayttoon();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(juoksijat_[1][6], "Sauva katkesi"), 1);
  // Only the row's last runner (leg 6) carries a comment row.
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(juoksijat_[1][3], "Ei kirjoiteta"), 1);
  // Without the standings rows the file holds just the athletes' rows and the comment row.
  SPVIESTIJOUKKUE = 0;
  Avaa_Html();
  EXPECT_EQ(Kirjoita_Joukkuerivit_HTML(html_, a_, 6, 2, 1), 0);
  const std::string html = Html_Sisalto();
  EXPECT_NE(html.find("6: 2:38.0&nbsp;( 1)&nbsp;&nbsp;&nbsp;</td><td>&nbsp;</td></tr>\r\n"
                      "<tr class='PARITON'><td colspan=2></td><td colspan=5>Sauva katkesi\r\n</td></tr>\r\n"),
            std::string::npos)
      << html;
  EXPECT_EQ(html.find("Ei kirjoiteta"), std::string::npos);
  varoitukset = 1;
  Avaa_Html();
  // One comment is held back, that of leg 6; the one on leg 3 is not counted, since leg 3 is not
  // the last of its row.
  EXPECT_EQ(Kirjoita_Joukkuerivit_HTML(html_, a_, 6, 2, 1), 1);
  // Called to close the file; the content is not needed.
  Html_Sisalto();
}

TEST_F(Parisprintti, TuloksetonOsuusNakyyViivoina) {
  // The leg keeps its 165000 ms in the record, and the flags alone make it count as having no
  // result.
  Kilpailija& nelja = *kilpailijat[juoksijat_[1][4]];
  nelja.Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
  Avaa_Html();
  Kirjoita_Joukkuerivit_HTML(html_, a_, 6, 2, 2);
  const std::string html = Html_Sisalto();
  // The two kinds of row mark a missing leg differently: the standings row has a slash between the
  // dashes and the athlete's row does not.
  EXPECT_NE(html.find("4: (-)/&nbsp; (-)&nbsp;&nbsp;&nbsp;6:"), std::string::npos) << html;
  EXPECT_NE(html.find("4: (-)&nbsp;(-)&nbsp;&nbsp;&nbsp;6:"), std::string::npos) << html;
  // Leg 4 adds nothing: after leg 6 the team has run 940000 - 165000 ms.
  EXPECT_NE(html.find("6: 12:55.0&nbsp;( 3)"), std::string::npos) << html;
  Kirjoita_Joukkuerivit(TULOSTIN, a_, 6, 2, 80);
  const std::vector<std::string> rivit = Tulostetut_Rivit();
  ASSERT_EQ(rivit.size(), 4u);
  EXPECT_EQ(rivit[1], "                                 2: 5:10.0(2)     4: (-)/(-)  6: 12:55.0(3)");
  EXPECT_EQ(rivit[3], "     Berg & <Bertil>             2: 2:40.0(1)      4: (-)(-)   6: 2:38.0(1)");
}

// A team sprint of 20 legs and one athlete, each leg 59:59.0.
class Pitka_Parisprintti : public Viestirivit {
 protected:
  void SetUp() override {
    Viestirivit::SetUp();
    if (HasFatalFailure()) return;
    Tee_Viesti(20, 1);
    ASSERT_FALSE(HasFatalFailure());
    // Every leg takes 59:59.0, so the time so far soon needs hours and its slots become wider than
    // those of the athlete's own times.
    std::vector<Juoksu> osuudet(20, Juoksu{"Kestava Kalle", 3599000});
    // The total, 71980000 ms or 19:59:40.0, takes the team past midnight. The finish times go on
    // counting beyond 24 hours and do not start again from zero.
    a_ = Joukkue(1, 1, "Kalevan Kisa", 1, 20 * 3599000, osuudet);
    ASSERT_GE(a_, 0);
  }
  int a_ = -1;
};

TEST_F(Pitka_Parisprintti, LeveaRiviEiYlitaPuskuria) {
  // Both widths give the same four lines, two of standings and two for the athlete, so a width
  // beyond the limit is held to it.
  for (int leveys : {259, 1000}) {
    SCOPED_TRACE(leveys);
    const std::size_t ennen = Tulostetut_Rivit().size();
    Kirjoita_Joukkuerivit(TULOSTIN, a_, 20, 1, leveys);
    const std::vector<std::string> kaikki = Tulostetut_Rivit();
    ASSERT_EQ(kaikki.size(), ennen + 4);
    const std::vector<std::string> rivit(kaikki.begin() + static_cast<long>(ennen), kaikki.end());
    for (const std::string& r : rivit) EXPECT_LE(r.size(), 260u);
    // Slots that would pass the 260 characters begin the next line.
    EXPECT_EQ(rivit[0].size(), 249u);
    EXPECT_EQ(rivit[0].substr(232), "14: 13:59:46.0(1)");
    EXPECT_EQ(rivit[1].substr(115), "20: 19:59:40.0(1)");
    EXPECT_EQ(rivit[2].substr(0, 19), "     Kestava Kalle ");
    // The athlete's slots take 15 characters each from column 30, so fifteen of them end at 255
    // and the sixteenth begins the next line.
    EXPECT_EQ(rivit[2].substr(240), " 15: 59:59.0(1)");
    // The next line of the athlete is blank up to its first slot.
    EXPECT_EQ(rivit[3].substr(0, 31), std::string(31, ' '));
    EXPECT_EQ(rivit[3].substr(91), "20: 59:59.0(1)");
  }
}

// The leg-time line of the team's leg rows.
class Osuusrivi : public Viestirivit {};

TEST_F(Osuusrivi, KentatSarkaimin) {
  Tee_Viesti(2);
  ASSERT_FALSE(HasFatalFailure());
  const int t = Joukkue(1, 1, "Kalevan Kisa", 1, 1200000, {{"Aalto Antti", 600000}, {"Berg Bertil", 600000}});
  ASSERT_GE(t, 0);
  // A time-and-penalty leg class with one shooting place and 60 s a miss.
  Sarja& sakko = sarjat[osuus_[2]];
  sakko.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  // Noted before the ASSERT below, so that TearDown deals with the class even if the shooting
  // place cannot be added.
  sakkosarjat_.push_back(osuus_[2]);
  ASSERT_GE(Lisaa_Ammuntapaikka(osuus_[2], 2500, 1), 0);
  sakko.ClassPenaltyPoints = 1;
  sakko.PenaltyBaseValue = 60;

  // Entry 0 is the team itself and entry n is leg n, the same numbers that are passed as osuus.
  // Two misses at 60 s make the 120000 ms in the last entry.
  Joukkueen_Osuus rivit[3] = {
      {0, KLO_10, KLO_10 + 1200000, 0, 0, 1200000, 0, static_cast<std::int16_t>(t)},
      {TILA_YHTEISLAHTO, KLO_10, KLO_10 - 1000, 0, 5000, 600123, 0, static_cast<std::int16_t>(juoksijat_[1][1])},
      {0, KLO_10 + 600000, KLO_10 + 1200000, 120000, 0, 600000, 2, static_cast<std::int16_t>(juoksijat_[1][2])},
  };
  struct Tapaus {
    int osuus;
    const char* odotettu;
  };
  // The fourth column is finish minus start and the sixth is the stored result, cut to tenths:
  // 600123 ms reads 10.00,1, while clock times keep their thousandths. The last two columns are
  // the misses and their penalty, with dashes for the rows whose class has no shooting place.
  const Tapaus tapaukset[] = {
      {0, "YT\t10.00.00,000\t10.20.00,000\t 20.00,0\t 0,000\t 20.00,0\t-\t-"},
      // A mass start; the finish before the start leaves the leg time blank.
      {1, " 1\t10.00.00,000 YL\t 9.59.59,000\t \t 5,000\t 10.00,1\t-\t-"},
      {2, " 2\t10.10.00,000\t10.20.00,000\t 10.00,0\t 0,000\t 10.00,0\t 2\t 2.00,0"},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.osuus);
    char teksti[256];
    const int n = Tee_Osuusrivi(teksti, sizeof teksti, c.osuus, rivit, '>');
    EXPECT_EQ(std::string(teksti), c.odotettu);
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.odotettu)));
  }
  // A short buffer gets what fits.
  char lyhyt[6];
  // Five characters and the terminator fill the six bytes. The return value is the length actually
  // written and not the length the whole line would have had.
  EXPECT_EQ(Tee_Osuusrivi(lyhyt, sizeof lyhyt, 0, rivit, '>'), 5);
  EXPECT_STREQ(lyhyt, "YT\t10");
}

TEST_F(Parisprintti, ViestisarjanListaParisprintinRivein) {
  const std::int16_t lista[] = {static_cast<std::int16_t>(a_), -1};
  // The list settings are the same as for the relay, so it is the class being a team sprint that
  // brings these lines in place of one line per leg.
  EXPECT_EQ(Tulosta_Viestisarjan_Tulokset(viesti_, lista), 1);
  const std::vector<std::string> rivit = Tulostetut_Rivit();
  EXPECT_EQ(Rivit_Joissa(rivit, "     Joukkue                     1: 2:30.0(1)"), 1);
  EXPECT_EQ(Rivit_Joissa(rivit, "     Berg & <Bertil>             2: 2:40.0(1)"), 1);
}

}  // namespace
