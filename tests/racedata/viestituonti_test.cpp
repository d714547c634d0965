/*
 * Exercises the import of relay teams from a delimited text file, and the relay checks that
 * prepare team-sprint classes and look for relay classes. A test sets up classes in the global
 * tables, writes a small file, runs the import with a hidden dialog, and then reads the outcome
 * back from four places: the class and competitor tables, the report list box, the recorded
 * message boxes and the log. The import settings are a shared global, so the fixture saves them,
 * sets known values and restores them. Class properties such as the first start must be set before
 * the import runs, since finish times are built on them.
 */
#include "racedata/viestituonti.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "classes/sarjojen_perustus.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tuontimaarittely.h"
#include "racedata/viestijoukkueet.h"
#include "network/lahetys.h"
#include "racedata/tietuemuutokset.h"
#include "results/tulokset.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

constexpr int RAPORTTI = 3066;
constexpr int TILA = 508;
// The import writes to these two controls: rejected or shortened lines go to the list box, a
// status text to the edit field. Tests read both back by id, so the ids here must match those the
// import code uses.
const DlgControl kentat[] = {
    {RAPORTTI, Ctl::ListBox, "", 0, 0, 400, 100, DWORD{0}},
    {TILA, Ctl::Edit, "", 0, 110, 400, 20, DWORD{0}},
};
// The final 2 is the number of entries in kentat and has to follow if a control is added there.
const DlgTemplate malli = {"VIESTITUONTI_TESTI", "", 0, 0, 420, 140, WS_POPUP, kentat, 2};
// Returning FALSE leaves each message to the default dialog handling; the tests need only the
// controls, no behaviour.
INT_PTR Tyhja_Dialogi(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Field order: class, bib, club, team number, nation, fee, then a name and time pair for each leg.
// Times run from the team's start, so the second runner's own time is 0.51.10 less 0.25.30, that
// is 25 min 40 s.
const char* const ESIMERKKI = "A;12;Club;2;FIN;25,50;Runner One;0.25.30,0;Runner Two;0.51.10,0";

// Fixture around one import: it owns the dialog, the saved settings and the scripted answers to
// message boxes, and its helpers hide the table lookups. Competitors are handled as indexes into
// the table, with -1 for none.
class Viestituonti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so it has to be checked
    // here before the tables are touched.
    if (HasFatalFailure()) return;
    // The template must be registered before the dialog is created, because CreateDialogParam
    // finds it by name.
    RegisterDialogTemplate(&malli);
    dialogi_ = CreateDialogParam(nullptr, "VIESTITUONTI_TESTI", nullptr, Tyhja_Dialogi, 0);
    ASSERT_TRUE(IsWindow(dialogi_));
    // Saved before the changes below, so that TearDown can give later tests the settings they
    // started with.
    tallessa_ = tuontimaarittely;
    tuontimaarittely.erotin = ';';
    tuontimaarittely.otsikkorivi = 0;
    // One line of text per team. PitkaRiviKatkaistaanJaIlmoitetaan raises this to join several
    // lines into one record.
    tuontimaarittely.rivit = 1;
    tuontimaarittely.valit = 0;
    // Class 0 is the model record. Its four legs differ from the two that the example line has,
    // which shows whether a new class takes its leg count from the line.
    sarjat[0].Firststart = 0;
    sarjat[0].Legs = 4;
  }
  void TearDown() override {
    tuontimaarittely = tallessa_;
    if (IsWindow(dialogi_)) DestroyWindow(dialogi_);
    UnregisterDialogTemplate(&malli);
    Kisatesti::TearDown();
  }

  // Writes the text as the import file and imports it. The result counts the records read,
  // including a header and lines that were passed over, so it isn't the number of teams; -1 means
  // the import gave up. A second call in one test replaces the file, while the report list keeps
  // its earlier lines.
  int Tuo(const std::string& sisalto) {
    {
      // Binary mode keeps the line ends exactly as the test wrote them. The inner block closes the
      // stream, so the contents are on disk before the import opens the file.
      std::ofstream f(Polku("viestit.csv"), std::ios::binary | std::ios::trunc);
      f << sisalto;
    }
    return Tuo_Viestijoukkueet_Tiedostosta(dialogi_, Polku("viestit.csv").c_str(), GetDlgItem(dialogi_, RAPORTTI));
  }

  // A relay class with its leg classes, first start at midnight.
  static int Viesti(const char* koodi, int osuuksia, std::uint32_t liputA = 0) {
    const int v = Perusta_Joukkuesarja(0, koodi, ALALAJI_VIESTI);
    // EXPECT with a manual return, because the ASSERT macros work only in functions that return
    // void.
    EXPECT_GE(v, 1);
    if (v < 1) return -1;
    // Leg count and flags go in before the leg classes are made: Perusta_Osuussarjat is given only
    // the class index, so it has to find them in the record.
    sarjat[v].Legs = static_cast<std::uint8_t>(osuuksia);
    sarjat[v].LiputA |= liputA;
    sarjat[v].Firststart = 0;
    EXPECT_GE(Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(v), nullptr, 0), 1);
    return v;
  }

  std::vector<std::string> Raportti() const {
    std::vector<std::string> rivit;
    const LRESULT maara = SendDlgItemMessage(dialogi_, RAPORTTI, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < maara; ++i) {
      // LB_GETTEXT takes no buffer size, so the buffer must hold the longest report line; the
      // longest one tested is 537 characters.
      char rivi[700] = "";
      SendDlgItemMessage(dialogi_, RAPORTTI, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
      rivit.emplace_back(rivi);
    }
    return rivit;
  }

  // The team record of the class with the bib, or -1.
  static int Joukkue(int sarja, int numero) {
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      if (k != nullptr && k->ClassID == sarja && k->Bib == numero && k->Legno == 0) return i;
    }
    return -1;
  }
  // Goes straight to the table slot with no check, so an index of -1 from Joukkue or
  // Hae_Osuuden_Juoksija must be ruled out first.
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // Turns a fixed-width record field of n bytes into a string of the length the conversion
  // reports. The buffer is 64 bytes, so n has to stay below that.
  static std::string Teksti(const char* kentta, int n) {
    char teksti[64] = {};
    const int pituus = Kentta_Tekstiksi(teksti, kentta, n);
    return std::string(teksti, static_cast<std::size_t>(pituus));
  }
  static int Joukkueita(int sarja) {
    int n = 0;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      if (k != nullptr && k->ClassID == sarja && k->Legno == 0) ++n;
    }
    return n;
  }

  // Answers message boxes from a queue and records each one in shown, so a test can check the text
  // and caption or that no box appeared.
  pftest::ScriptedResponder vastaaja_;
  HWND dialogi_ = nullptr;
  Tuontimaarittely tallessa_{};
};

TEST_F(Viestituonti, EsimerkkiriviKahdenOsuudenViestiin) {
  const int a = Viesti("A", 2);
  ASSERT_EQ(Tuo(std::string(ESIMERKKI) + "\n"), 1);
  const int t = Joukkue(a, 12);
  ASSERT_GE(t, 0);
  // The team name is made of the club and the team number, fields three and four of the line.
  EXPECT_EQ(Teksti(K(t).Name, 32), "Club 2");
  EXPECT_EQ(Teksti(K(t).Clubname, 36), "Club");
  EXPECT_EQ(Teksti(K(t).Nation, 8), "FIN");
  // The fee is stored on the class, not on the team, and its decimal comma is understood: 25,50
  // becomes 25.5.
  const double maksu = sarjat[a].Fee;
  EXPECT_DOUBLE_EQ(maksu, 25.5);
  const int j1 = Hae_Osuuden_Juoksija(t, 1);
  const int j2 = Hae_Osuuden_Juoksija(t, 2);
  ASSERT_GE(j1, 0);
  ASSERT_GE(j2, 0);
  EXPECT_EQ(Teksti(K(j1).Name, 32), "Runner One");
  EXPECT_EQ(Teksti(K(j2).Name, 32), "Runner Two");
  // Times are milliseconds: 0.25.30 is 1530 s, so 1530000. With the first start at midnight, the
  // time of day and the elapsed time are the same number.
  EXPECT_EQ(K(j1).Finishtime, 1530000u);
  EXPECT_EQ(K(j1).Totaltime, 1530000);
  // A leg starts when the one before it finishes, so the second result is 3070000 - 1530000 =
  // 1540000, and the team's finish is the anchor's finish.
  EXPECT_EQ(K(j2).Starttime, 1530000u);
  EXPECT_EQ(K(j2).Finishtime, 3070000u);
  EXPECT_EQ(K(j2).Totaltime, 1540000);
  EXPECT_EQ(K(t).Finishtime, 3070000u);
  EXPECT_EQ(K(t).Totaltime, 3070000);
  EXPECT_EQ(K(j1).Legno, 1);
  EXPECT_EQ(K(j2).Legno, 2);
  EXPECT_TRUE(Raportti().empty());
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// One case of the numbering rules: the class flags and the bibs expected for legs one and two of
// team 12.
struct Numerointi {
  const char* nimi;
  std::uint32_t liput;
  int eka;
  int toka;
};

TEST_F(Viestituonti, JasentenNumerotSarjanLipuista) {
  // Leg last gives 12 * 10 + 1 = 121. The default puts the leg in the hundreds, 1 * 100 + 12 =
  // 112. The anchor flag changes only the last leg, which gets the team's bib, and the last flag
  // gives both runners 12.
  const Numerointi tapaukset[] = {
      {"osuus viimeisenä", SARJA_A_OSUUSNUMERO_VIIMEISENA, 121, 122},
      {"osuus satoina", 0, 112, 212},
      {"ankkurilla joukkueen numero", SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA, 112, 12},
      {"samat numerot", SARJA_A_OSUUKSILLA_SAMAT_NUMEROT, 12, 12},
  };
  int n = 0;
  for (const Numerointi& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Each case gets a class code of its own, N1 to N4, so that team 12 of one case can't be taken
    // for that of another.
    const std::string koodi = "N" + std::to_string(++n);
    const int v = Viesti(koodi.c_str(), 2, t.liput);
    std::string rivi = ESIMERKKI;
    rivi.replace(0, 1, koodi);
    ASSERT_EQ(Tuo(rivi + "\n"), 1);
    const int joukkue = Joukkue(v, 12);
    ASSERT_GE(joukkue, 0);
    EXPECT_EQ(K(Hae_Osuuden_Juoksija(joukkue, 1)).Bib, t.eka);
    EXPECT_EQ(K(Hae_Osuuden_Juoksija(joukkue, 2)).Bib, t.toka);
  }
}

TEST_F(Viestituonti, PuuttuvaSarjaTehdaanEikaMalliMuutu) {
  const std::uint8_t osuudet = sarjat[0].Legs;
  const std::uint32_t b = sarjat[0].LiputB;
  const std::uint32_t c = sarjat[0].LiputC;
  tuontimaarittely.otsikkorivi = 1;
  // The header counts as a record, so one team gives 2. Class B doesn't exist yet and has to be
  // created from its line.
  ASSERT_EQ(Tuo(std::string("Luokka;Numero\n") + "B;7;Seura;;;;Eka;0.10.00,0;Toka;0.21.00,0\n"), 2);
  const int v = Etsi_Sarja_Tunnuksella(0, "B");
  ASSERT_GE(v, 1);
  EXPECT_TRUE(sarjat[v].LiputC & SARJA_C_VIESTIN_SARJA);
  EXPECT_EQ(Sarjan_Tyyppi(sarjat[v]), SARJATYYPPI_VIESTIJOUKKUE);
  // Whole-number division drops the half: 5 / 2 is 2, not the 4 legs of the model.
  EXPECT_EQ(sarjat[v].Legs, 2);  // (10 fields - 5) / 2
  EXPECT_EQ(Hae_Osuuden_Sarja(v, 2) >= 1, true);
  const int t = Joukkue(v, 7);
  ASSERT_GE(t, 0);
  EXPECT_EQ(Teksti(K(t).Name, 32), "Seura");
  // 21 min less 10 min is 660 s.
  EXPECT_EQ(K(Hae_Osuuden_Juoksija(t, 2)).Totaltime, 660000);
  // Record 0 stays the model it was.
  const std::uint8_t osuudet_jalkeen = sarjat[0].Legs;
  const std::uint32_t b_jalkeen = sarjat[0].LiputB;
  const std::uint32_t c_jalkeen = sarjat[0].LiputC;
  EXPECT_EQ(osuudet_jalkeen, osuudet);
  EXPECT_EQ(b_jalkeen, b);
  EXPECT_EQ(c_jalkeen, c);
}

TEST_F(Viestituonti, LiianMontaKenttaaLopettaa) {
  Viesti("A", 2);
  std::string kaksikymmenta = "A;1;S";
  // Three fields to begin with and seventeen more make 20, the highest number accepted; one more
  // makes the line too long.
  for (int i = 3; i < 20; ++i) kaksikymmenta += ";x";
  std::string kaksikymmentayksi = kaksikymmenta + ";x";
  std::string satoja = "A;3;S";
  for (int i = 0; i < 200; ++i) satoja += ";y";
  // Too many fields end the whole import, so the good line that follows isn't read and the class
  // stays empty.
  EXPECT_EQ(Tuo(kaksikymmentayksi + "\n" + ESIMERKKI + "\n"), -1);
  EXPECT_EQ(Joukkueita(Etsi_Sarja_Tunnuksella(0, "A")), 0);
  EXPECT_EQ(Tuo(satoja + "\n"), -1);
  // Twenty fields are more than a two-leg class has use for, yet the line still gives one team.
  EXPECT_EQ(Tuo(kaksikymmenta + "\n"), 1);
  EXPECT_EQ(Joukkueita(Etsi_Sarja_Tunnuksella(0, "A")), 1);
}

TEST_F(Viestituonti, PitkaRiviKatkaistaanJaIlmoitetaan) {
  const int a = Viesti("A", 2);
  const std::string pitka = "A;21;" + std::string(700, 'n');
  ASSERT_EQ(Tuo(pitka + "\n" + ESIMERKKI + "\n"), 2);
  // The rest of the long line is no line of its own.
  EXPECT_EQ(Joukkueita(a), 2);
  const std::vector<std::string> raportti = Raportti();
  ASSERT_EQ(raportti.size(), 1u);
  // The heading "Rivi 1 katkaistu: " is 18 characters, so the first 24 show it and six characters
  // of the line. After it come the 509 characters that were kept of 705.
  EXPECT_EQ(raportti[0].substr(0, 24), "Rivi 1 katkaistu: A;21;n");
  EXPECT_EQ(raportti[0].size(), 18u + 509u);

  // Further lines of one team fill the buffer at most.
  tuontimaarittely.rivit = 4;
  // Four lines form one team and are joined with the separator. The first gives 5 + 500 = 505
  // characters and the separator makes 506, so 13 of the letters l fit before the limit of 519.
  const std::string kolme = "A;22;" + std::string(500, 'k') + "\n" + std::string(255, 'l') + "\n" +
                            std::string(255, 'm') + "\n" + std::string(255, 'o') + "\n";
  ASSERT_EQ(Tuo(kolme), 1);
  const std::vector<std::string> toinen = Raportti();
  // One entry is left from the first import and one is new, since the list isn't emptied between
  // calls.
  ASSERT_EQ(toinen.size(), 2u);
  EXPECT_EQ(toinen[1].size(), 18u + 519u);
  // Offset 500 of the kept text falls on the last five k, followed by the separator and the 13 l
  // that fitted.
  EXPECT_EQ(toinen[1].substr(18 + 500, 19), "kkkkk;lllllllllllll");
  EXPECT_GE(Joukkue(a, 22), 0);
}

TEST_F(Viestituonti, PuuttuvaTaiLaskevaAikaEiAnnaNegatiivistaTulosta) {
  const int c = Viesti("C", 3);
  // In team 5 the second time is earlier than the first, which would give minus ten minutes. In
  // team 6 the first time is missing, so the second leg has no known start.
  ASSERT_EQ(Tuo("C;5;Laskeva;;;;R1;0.30.00,0;R2;0.20.00,0;R3;0.50.00,0\n"
                "C;6;Puuttuva;;;;R1;;R2;0.40.00,0;R3;\n"),
            2);
  const int t5 = Joukkue(c, 5);
  const int t6 = Joukkue(c, 6);
  ASSERT_GE(t5, 0);
  ASSERT_GE(t6, 0);
  for (int t : {t5, t6}) {
    // Leg 0 is the team's own record, so the loop covers the team and its three runners.
    for (int osuus = 0; osuus <= 3; ++osuus) {
      const int j = Hae_Osuuden_Juoksija(t, osuus);
      ASSERT_GE(j, 0);
      EXPECT_GE(K(j).Totaltime, 0) << osuus;
    }
  }
  EXPECT_EQ(K(Hae_Osuuden_Juoksija(t5, 1)).Totaltime, 1800000);
  EXPECT_EQ(K(Hae_Osuuden_Juoksija(t5, 2)).Totaltime, 0);
  EXPECT_EQ(K(t5).Totaltime, 3000000);
  EXPECT_EQ(K(Hae_Osuuden_Juoksija(t6, 2)).Totaltime, 0);
  EXPECT_EQ(K(Hae_Osuuden_Juoksija(t6, 2)).Finishtime, 0u);
  // The anchor has not finished: the team has no result.
  EXPECT_EQ(K(t6).Totaltime, 0);
  // Only a leg that has a time but no result is reported; the empty times of team 6 add no lines.
  EXPECT_EQ(Raportti(), (std::vector<std::string>{"Rivi 1: osuudelle 2 ei tulosta (0.20.00,0)",
                                                  "Rivi 2: osuudelle 2 ei tulosta (0.40.00,0)"}));
}

// A leg whose result cannot be told keeps no finish time either: the results
// pass counts a result from the finish and the start, and a finish without the
// start that belongs to it would give the leg a result of hours.
TEST_F(Viestituonti, OsuusIlmanTulostaEiSaaTulostaLaskennassa) {
  const int c = Viesti("C", 3);
  // A start at 10:00 rather than midnight makes a finish without its start show up as a wrong
  // result.
  sarjat[c].Firststart = 36000000;
  ASSERT_EQ(Tuo("C;5;Laskeva;;;;R1;0.30.00,0;R2;0.20.00,0;R3;0.50.00,0\n"
                "C;6;Puuttuva;;;;R1;;R2;0.40.00,0;R3;1.00.00,0\n"
                "C;7;Nolla;;;;R1;0.20.00,0;R2;0.00.00,0;R3;DNF\n"),
            3);
  // Expected finish as time of day and leg result, both in milliseconds; 0 means none.
  struct Odotus {
    int numero;
    int osuus;
    std::uint32_t maali;
    std::int32_t tulos;
  };
  // The third leg of team 5 is counted from the second time in the file although that leg has no
  // result itself: 0.50.00 - 0.20.00 = 1800000. Its finish is 36000000 + 3000000. For team 7 a
  // time of zero and the text DNF both count as no time.
  const Odotus odotukset[] = {
      {5, 1, 37800000u, 1800000}, {5, 2, 0u, 0}, {5, 3, 39000000u, 1800000},
      {6, 1, 0u, 0},              {6, 2, 0u, 0}, {6, 3, 39600000u, 1200000},
      {7, 1, 37200000u, 1200000}, {7, 2, 0u, 0}, {7, 3, 0u, 0},
  };
  for (const Odotus& o : odotukset) {
    SCOPED_TRACE(std::to_string(o.numero) + "/" + std::to_string(o.osuus));
    const int t = Joukkue(c, o.numero);
    ASSERT_GE(t, 0);
    const int j = Hae_Osuuden_Juoksija(t, o.osuus);
    ASSERT_GE(j, 0);
    EXPECT_EQ(K(j).Finishtime, o.maali);
    EXPECT_EQ(K(j).Totaltime, o.tulos);
    // The results pass computes the leg again from the stored start and finish, and it has to
    // arrive at what the import wrote.
    Laske_Yksilon_Tulos(j, K(j).ClassID);
    EXPECT_EQ(K(j).Totaltime, o.tulos);
  }
  // The anchor's time is the team's, whatever came before it; no anchor time, no result.
  EXPECT_EQ(K(Joukkue(c, 5)).Totaltime, 3000000);
  EXPECT_EQ(K(Joukkue(c, 6)).Totaltime, 3600000);
  EXPECT_EQ(K(Joukkue(c, 7)).Totaltime, 0);
  EXPECT_EQ(K(Joukkue(c, 7)).Finishtime, 0u);
}

TEST_F(Viestituonti, AjatLasketaanJoukkueenLahdosta) {
  const int a = Viesti("A", 2);
  // 36000000 is 10:00. Start and finish move by it, while the results stay as in the midnight
  // case.
  sarjat[a].Firststart = 36000000;
  ASSERT_EQ(Tuo(std::string(ESIMERKKI) + "\n"), 1);
  const int t = Joukkue(a, 12);
  ASSERT_GE(t, 0);
  const Kilpailija& eka = K(Hae_Osuuden_Juoksija(t, 1));
  const Kilpailija& toka = K(Hae_Osuuden_Juoksija(t, 2));
  EXPECT_EQ(eka.Starttime, 36000000u);
  EXPECT_EQ(eka.Finishtime, 37530000u);
  EXPECT_EQ(eka.Totaltime, 1530000);
  EXPECT_EQ(toka.Starttime, 37530000u);
  EXPECT_EQ(toka.Finishtime, 39070000u);
  EXPECT_EQ(toka.Totaltime, 1540000);
  EXPECT_EQ(K(t).Totaltime, 3070000);
  EXPECT_TRUE(Raportti().empty());
}

TEST_F(Viestituonti, TunnusJokaEiNimeaSarjaaOhitetaan) {
  const int a = Viesti("A", 2);
  // The line without a class code is passed over but still counted, hence 2.
  ASSERT_EQ(Tuo(";9;Ilman;;;;R1;0.10.00,0;R2;0.20.00,0\n" + std::string(ESIMERKKI) + "\n"), 2);
  EXPECT_EQ(Joukkueita(a), 1);
  EXPECT_GE(Joukkue(a, 12), 0);
  ASSERT_EQ(Raportti().size(), 1u);
  EXPECT_EQ(Raportti()[0], "Rivi 1: sarjan tunnus ei kelpaa: ;9;Ilman;;;;R1;0.10.00,0;R2;0.20.00,0");
}

// A line naming a class that takes no teams (an individual class, a leg of
// a relay) is passed over: a team record there would be a stray competitor.
TEST_F(Viestituonti, LuokkaJohonEiTuleJoukkueitaOhitetaan) {
  const int a = Viesti("A", 2);
  const int yksilot = Perusta_Sarja(0, "H21", 0);
  ASSERT_GE(yksilot, 1);
  const int osuus = Hae_Osuuden_Sarja(a, 1);
  ASSERT_GE(osuus, 1);
  const int kilpailijoita = Kilpailijoita_Varattu();
  const std::string osuuden_koodi = Teksti(sarjat[osuus].Class, 8);
  ASSERT_EQ(Tuo("H21;9;Seura;;;;R1;0.10.00,0;R2;0.20.00,0\n" + osuuden_koodi +
                ";8;Seura;;;;R1;0.10.00,0;R2;0.20.00,0\n" + ESIMERKKI + "\n"),
            3);
  // Three new records come from the good line alone: the team and its two runners.
  EXPECT_EQ(Kilpailijoita_Varattu(), kilpailijoita + 3);
  EXPECT_GE(Joukkue(a, 12), 0);
  EXPECT_EQ(Joukkueita(yksilot), 0);
  EXPECT_EQ(Joukkueita(osuus), 0);
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(Raportti(), (std::vector<std::string>{
                            "Rivi 1: sarjaan ei tule joukkueita: H21;9;Seura;;;;R1;0.10.00,0;R2;0.20.00,0",
                            "Rivi 2: sarjaan ei tule joukkueita: " + osuuden_koodi +
                                ";8;Seura;;;;R1;0.10.00,0;R2;0.20.00,0"}));
}

// A team number beyond the bib field gets a new number instead of a negative bib.
TEST_F(Viestituonti, LiianSuuriNumeroSaaUuden) {
  const int a = Viesti("A", 2);
  std::string rivi = ESIMERKKI;
  // Replaces the bib, the two characters after "A;".
  rivi.replace(2, 2, "40000");
  ASSERT_EQ(Tuo(rivi + "\n"), 1);
  ASSERT_EQ(Joukkueita(a), 1);
  int t = -1;
  // The bib isn't known beforehand, so the team is found as the only leg 0 record of its class.
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k != nullptr && k->ClassID == a && k->Legno == 0) t = i;
  }
  ASSERT_GE(t, 0);
  EXPECT_GE(K(t).Bib, 1);
  // Cast to 16 bits, 40000 would become -25536.
  EXPECT_NE(K(t).Bib, static_cast<std::int16_t>(40000));
}

TEST_F(Viestituonti, VirheellinenUusiTunnusKysytaan) {
  const int a = Viesti("A", 2);
  const std::string virheellinen = "A/B;9;Seura;;;;R1;0.10.00,0;R2;0.20.00,0";
  const std::string kysymys = "Uuden sarjan tunnus on virheellinen, katkaistaanko käsittely?";
  // No: the line is passed over and the next one read.
  vastaaja_.Queue(IDOK);
  vastaaja_.Queue(IDNO);
  ASSERT_EQ(Tuo(virheellinen + "\n" + ESIMERKKI + "\n"), 2);
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[1].caption, kysymys);
  EXPECT_EQ(vastaaja_.shown[1].text, virheellinen);
  EXPECT_EQ(Joukkueita(a), 1);

  // Yes: the import stops there.
  vastaaja_.shown.clear();
  vastaaja_.Queue(IDOK);
  vastaaja_.Queue(IDYES);
  std::string toinen = ESIMERKKI;
  toinen.replace(2, 2, "13");
  // The rejected line is counted and nothing after it is read, so team 13 is never made.
  EXPECT_EQ(Tuo(virheellinen + "\n" + toinen + "\n"), 1);
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[1].caption, kysymys);
  EXPECT_EQ(Joukkue(a, 13), -1);
  const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
  EXPECT_NE(loki.find("Hylätty " + virheellinen), std::string::npos);
  EXPECT_NE(loki.find("Katkaistu " + virheellinen), std::string::npos);
}

TEST_F(Viestituonti, EiEnaaTilaa) {
  Vapauta_Testitaulut();
  // Replaces the fixture's tables with room for four competitors. The first team takes three
  // records, so a second team of three can't fit.
  ASSERT_EQ(Varaa_Testitaulut(4, 100), 0);
  sarjat[0].Firststart = 0;
  const int a = Viesti("A", 2);
  std::string toinen = ESIMERKKI;
  toinen.replace(2, 2, "13");
  std::string kolmas = ESIMERKKI;
  kolmas.replace(2, 2, "14");
  // The second line is counted though its team found no room; the third isn't read.
  EXPECT_EQ(Tuo(std::string(ESIMERKKI) + "\n" + toinen + "\n" + kolmas + "\n"), 2);
  EXPECT_EQ(Joukkueita(a), 1);
  ASSERT_FALSE(vastaaja_.shown.empty());
  EXPECT_EQ(vastaaja_.shown.back().text, "Ei enää tilaa");
  EXPECT_EQ(vastaaja_.shown.back().caption, "Info");
}

TEST_F(Viestituonti, OsuussarjojenPuuttuessaLopetetaan) {
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(1200, 4), 0);
  sarjat[0].Firststart = 0;
  // Six legs do not fit a table of four classes.
  std::string kuusi = "K;3;Seura;;;";
  // Six fields and six pairs make 18, within the field limit, and (18 - 5) / 2 gives six legs. The
  // import therefore fails on the class table and not on the line.
  for (int osuus = 1; osuus <= 6; ++osuus) kuusi += ";R;0.1" + std::to_string(osuus) + ".00,0";
  EXPECT_EQ(Tuo(kuusi + "\n" + ESIMERKKI + "\n"), 1);
  char teksti[64] = "";
  GetDlgItemText(dialogi_, TILA, teksti, sizeof teksti);
  EXPECT_STREQ(teksti, "Osuusarjoja ei saatu tehtyä");
  // 0 means not found. The example line never got its turn, or class A would have been created.
  EXPECT_EQ(Etsi_Sarja_Tunnuksella(0, "A"), 0);
}

TEST_F(Viestituonti, UusiSarjaJaJoukkueMuillePCille) {
  const bool jako = tietueiden_jako;
  // Record sharing is on only during the import and is put back before any check. The queue is
  // emptied first so that it holds this import's messages alone, and it is touched only under its
  // lock.
  tietueiden_jako = true;
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  const int luettu = Tuo("B;7;Seura;;;;Eka;0.10.00,0;Toka;0.21.00,0\n");
  tietueiden_jako = jako;
  EXPECT_EQ(luettu, 1);
  std::vector<std::string> jono;
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    jono = Kuvaa_Tietuesanomat(verkkoon_jonotetut);
    verkkoon_jonotetut.clear();
  }
  // The relay before its legs, the classes before the team.
  EXPECT_EQ(jono, (std::vector<std::string>{"sarja Insert B:", "sarja Insert B-1:", "sarja Insert B-2:",
                                            "kilpailija Insert B 7:", "kilpailija Insert B-1 107:",
                                            "kilpailija Insert B-2 207:"}));
}

TEST_F(Viestituonti, PuuttuvaTiedosto) {
  const std::string polku = Polku("ei_ole.csv");
  // The file is missing, so no report list is needed and null is passed for it.
  EXPECT_EQ(Tuo_Viestijoukkueet_Tiedostosta(dialogi_, polku.c_str(), nullptr), -1);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Tiedosto puuttuu/ei löydy");
  EXPECT_EQ(vastaaja_.shown[0].caption, polku);
}

// ---- The relay check ---------------------------------------------------------------------

TEST_F(Viestituonti, ParisprintinToistuvatOsuudetTaytetaan) {
  const int p = Viesti("P", 4, SARJA_A_OSUUKSILLA_SAMAT_NUMEROT);
  // Sets two members per team, packed into the class flags at this shift. With four legs, each
  // member runs twice.
  sarjat[p].LiputB |= 2u << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO;
  // Only two of the four runner records are made, so legs three and four are left for the check to
  // fill.
  const int t = Perusta_Joukkueen_Tietueet(p, 2, 33);
  ASSERT_GE(t, 0);
  K(t).Bib = 5;
  Kopioi_Teksti_Kenttaan(K(Hae_Osuuden_Juoksija(t, 1)).Name, "Anna", 32);
  Kopioi_Teksti_Kenttaan(K(Hae_Osuuden_Juoksija(t, 2)).Name, "Bea", 32);
  ASSERT_EQ(Hae_Osuuden_Juoksija(t, 3), -1);

  EXPECT_EQ(Tarkista_Viestijoukkueet(), 0);
  EXPECT_EQ(sarjat[p].Sporttype_Discipline, ALALAJI_PARISPRINTTI);
  // Legs repeat in steps of the member count: leg 3 takes the runner of leg 1 and leg 4 that of
  // leg 2.
  const char* const nimet[] = {"", "Anna", "Bea", "Anna", "Bea"};
  for (int osuus = 1; osuus <= 4; ++osuus) {
    SCOPED_TRACE(osuus);
    const int j = Hae_Osuuden_Juoksija(t, osuus);
    ASSERT_GE(j, 0);
    EXPECT_EQ(Teksti(K(j).Name, 32), nimet[osuus]);
    EXPECT_EQ(K(j).ClassID, Hae_Osuuden_Sarja(p, osuus));
  }
}

// A record without a team id in a team-sprint class has no legs to repeat:
// the runners of another class's team stay as they are.
TEST_F(Viestituonti, JoukkueTunnuksetonParisprintinTietueEiKoskeMuihin) {
  const int v = Viesti("V", 4);
  const int t = Perusta_Joukkueen_Tietueet(v, 4, 40);
  ASSERT_GE(t, 0);
  const char* const nimet[] = {"", "Anna", "Bea", "Cilla", "Doris"};
  for (int osuus = 1; osuus <= 4; ++osuus) {
    Kopioi_Teksti_Kenttaan(K(Hae_Osuuden_Juoksija(t, osuus)).Name, nimet[osuus], 32);
  }
  const int p = Viesti("P", 4, SARJA_A_OSUUKSILLA_SAMAT_NUMEROT);
  sarjat[p].LiputB |= 2u << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO;
  // Team id 0 is shared by records that belong to no team; using it to look up legs could reach
  // runners elsewhere.
  const int irrallinen = Perusta_Joukkueen_Tietueet(p, 0, 0);
  ASSERT_GE(irrallinen, 0);
  ASSERT_EQ(K(irrallinen).TeamID, 0);

  EXPECT_EQ(Tarkista_Viestijoukkueet(), 0);
  for (int osuus = 1; osuus <= 4; ++osuus) {
    SCOPED_TRACE(osuus);
    EXPECT_EQ(Teksti(K(Hae_Osuuden_Juoksija(t, osuus)).Name, 32), nimet[osuus]);
  }
}

TEST_F(Viestituonti, KarsinnanKaksiOsuuttaKilpaillaanErillaan) {
  const int p = Viesti("Q", 2);
  // Qualification level and two members with only two legs: nobody runs twice, and the check marks
  // the legs as run separately.
  sarjat[p].LiputB |= (2u << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO) |
                      (static_cast<std::uint32_t>(ERATASO_KARSINTA) << SARJA_B_ERAN_TASO_SIIRTO);
  EXPECT_EQ(Tarkista_Viestijoukkueet(), 0);
  EXPECT_TRUE(sarjat[p].LiputC & SARJA_C_OSUUDET_ERILLAAN);
  // A plain relay is left as it is.
  const int v = Viesti("V", 2);
  sarjat[v].Sporttype_Discipline = ALALAJI_VIESTI;
  EXPECT_EQ(Tarkista_Viestijoukkueet(), 0);
  EXPECT_EQ(sarjat[v].Sporttype_Discipline, ALALAJI_VIESTI);
  EXPECT_FALSE(sarjat[v].LiputC & SARJA_C_OSUUDET_ERILLAAN);
}

TEST_F(Viestituonti, YliViisitoistaOsuuttaOnVirhe) {
  const int v = Viesti("V", 2);
  // Fifteen legs is the highest number the check accepts, so both sides of the limit are tried.
  sarjat[v].Legs = 16;
  EXPECT_EQ(Tarkista_Viestijoukkueet(), -1);
  sarjat[v].Legs = 15;
  EXPECT_EQ(Tarkista_Viestijoukkueet(), 0);
}

TEST_F(Viestituonti, PoistettuViestisarjaEiOleKisassa) {
  // The model record has four legs from SetUp, yet it doesn't count as a relay in the competition.
  EXPECT_EQ(Kisassa_Viestisarja(), 0);
  const int v = Viesti("V", 2);
  EXPECT_EQ(Kisassa_Viestisarja(), 1);
  // Sequence number 0 marks the class as removed, although its record and its leg classes are
  // still in the table.
  sarjat[v].Seqno = 0;
  EXPECT_EQ(Kisassa_Viestisarja(), 0);
}

}  // namespace
