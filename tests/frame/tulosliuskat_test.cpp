// The dialog TULOKSET: result sheets and start lists of the ticked classes.
#include "frame/tulosliuskat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "resources/resurssit.h"
#include "results/tulosteet.h"
#include "support/testikansio.h"

namespace {

// Leaves every message to the default handling, so the main window adds no behaviour of its own
// and what a test sees comes from the dialog.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Ten hours in milliseconds, 10 * 60 * 60 * 1000. Tests add offsets to it, so KLO_10 + 60000 is a
// start one minute later.
constexpr std::uint32_t KLO_10 = 36000000;

// Fixture that fixes the global print settings, makes the classes H21 and D21 and sends printing
// to a file in the test folder. A test opens the dialog with Avaa, works its controls in a script
// and then reads the result through Tulostettu. The settings are globals shared with other tests,
// so a test may change them freely only because SetUp saves them and TearDown puts them back.
class Tulosliuskat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    paaikkuna = Luo_Testi_Ikkuna("TulosliuskatPaaikkuna", Paaikkunan_Proseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    // The old values must be saved before the assignments below overwrite them. A setting that a
    // new test changes needs the same three steps: save here, set a known value, restore in
    // TearDown.
    kopiot_ = kopiot, yhteen_ = Yhteen, sivunvaihto_ = Sivunvaihto, rivikatko_ = Rivikatko;
    tilastot_ = Tilastot, ratatiedot_ = TulosRatatiedot, valinta_ = sarjalajien_valinta;
    rivimalli_ = tulostuksen_rivimalli, historia_ = tulostuksen_historia;
    std::memcpy(avaimet_, SequenceInfo, sizeof avaimet_);
    kopiot = 1, Yhteen = 0, Sivunvaihto = 0, Rivikatko = 0, Tilastot = 0, TulosRatatiedot = 0;
    sarjalajien_valinta = NAYTA_YKSILOSARJAT | NAYTA_JOUKKUEET;
    tulostuksen_rivimalli = 21, tulostuksen_historia = 60;
    // Default sort keys for start lists. The sequence key test shows their effect: 103 gives start
    // time order, 97 gives bib order and 0 is passed over.
    SequenceInfo[0] = 103, SequenceInfo[1] = 97, SequenceInfo[2] = 0;
    h21_ = Tee_Testisarja("H21");
    d21_ = Tee_Testisarja("D21", 100);
    // The numbers index sarjat directly, so a failed creation has to stop the setup before the
    // names are written below.
    ASSERT_GT(h21_, 0);
    ASSERT_GT(d21_, 0);
    // The names differ from the codes so that a printed class heading can be searched for on its
    // own, as the test of the combined list does with Miehet and Naiset.
    Kopioi_Teksti_Kenttaan(sarjat[h21_].Classname, "Miehet", sizeof sarjat[h21_].Classname);
    Kopioi_Teksti_Kenttaan(sarjat[d21_].Classname, "Naiset", sizeof sarjat[d21_].Classname);
    tulostus_ = Polku("tuloste.txt");
    Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
    // Replaces the value just returned by the switch with 64, the same value TearDown leaves, so
    // each test starts from one known Sivu.
    Sivu = 64;
    // Binary mode keeps the line ends as the program writes them, and "w" empties the file, so a
    // test finds only its own output there.
    tulostustiedosto = std::fopen(tulostus_.c_str(), "wb");
    ASSERT_NE(tulostustiedosto, nullptr);
    // Three bytes are copied to bring the terminating zero along, while the length counts just the
    // two characters CR and LF.
    std::memcpy(rivinloppu, "\r\n", 3);
    rivinlopun_pituus = 2;
  }
  // Runs even when an ASSERT has cut SetUp short, which is why the window is tested before it is
  // destroyed. Printing is switched off and its state reset before the base class, which was set
  // up first, is taken down last.
  void TearDown() override {
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Nollaa_Tulostintila();
    Sivu = 64;
    tulostusrivi = EI_ARKKIA;
    kopiot = kopiot_, Yhteen = yhteen_, Sivunvaihto = sivunvaihto_, Rivikatko = rivikatko_;
    Tilastot = tilastot_, TulosRatatiedot = ratatiedot_, sarjalajien_valinta = valinta_;
    tulostuksen_rivimalli = rivimalli_, tulostuksen_historia = historia_;
    std::memcpy(SequenceInfo, avaimet_, sizeof avaimet_);
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    pftest::ClearDialogScripts();
    Kisatesti::TearDown();
  }

  // A competitor with start time, result and rank; its slot.
  int Uusi(int sarja, int numero, const char* nimi, std::uint32_t lahto, std::int32_t tulos, int sija) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    // EXPECT instead of ASSERT, because a fatal assertion can't be used in a function that returns
    // a value. The next line therefore handles the failure itself, before the slot is used.
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    kilpailija->Starttime = lahto;
    // A result of 0 leaves the finish time alone, which makes a competitor who has started but not
    // finished. With a start at 36000000 and a result of 3600000 the finish becomes 39600000.
    if (tulos > 0) kilpailija->Finishtime = lahto + static_cast<std::uint32_t>(tulos);
    kilpailija->Totaltime = tulos;
    kilpailija->Rank = static_cast<std::int16_t>(sija);
    return k;
  }
  // Opens the dialog by its menu command and runs the script in it.
  void Avaa(WORD komento, std::function<void(HWND)> skripti) {
    // The script has to be registered before the dialog is started, since it runs while
    // Kaynnista_Dialogi is still working. That also lets scripts capture the test's local
    // variables by reference.
    pftest::OnDialog("TULOKSET", std::move(skripti));
    // Finding the dialog by menu command tests the command table as well: 40054 opens the start
    // list use of the dialog and 40001 the result sheet use.
    const Dialogikaynnistin* rivi = Hae_Dialogikaynnistin(komento);
    ASSERT_NE(rivi, nullptr);
    Kaynnista_Dialogi(*rivi, paaikkuna, 0, 0);
  }
  static std::string Teksti(HWND ikkuna, int id) {
    char teksti[200] = "";
    GetDlgItemText(ikkuna, id, teksti, sizeof teksti);
    return teksti;
  }
  static bool Rastittu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
  std::string Tulostettu() {
    // The file is still open for writing, so its buffered output must be flushed before the same
    // file is read through its path.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Lue_Tiedosto(tulostus_);
  }
  static int Kertaa(const std::string& missa, const std::string& mita) {
    int n = 0;
    // Each search continues one character after the previous hit, so overlapping hits count too:
    // "aa" occurs twice in "aaa".
    for (std::size_t i = missa.find(mita); i != std::string::npos; i = missa.find(mita, i + 1)) ++n;
    return n;
  }

  int h21_ = 0, d21_ = 0;
  std::string tulostus_;
  // If SetUp stops before it has saved the globals, TearDown writes these initial values into them
  // instead. They should therefore stay usable settings.
  std::uint16_t kopiot_ = 1;
  unsigned char yhteen_ = 0, sivunvaihto_ = 0, rivikatko_ = 0, tilastot_ = 0, ratatiedot_ = 0;
  int valinta_ = 0, rivimalli_ = 21, historia_ = 60;
  std::int16_t avaimet_[3] = {};
};

// The same dialog serves two uses. Both fill the class boxes, but caption, button texts and the
// group break box depend on the command that opened it.
TEST_F(Tulosliuskat, BothUsesStartWithTheirCaptionsButtonsAndSettings) {
  // Values other than the fixture's defaults, so that the "3" and the tick seen below must have
  // been read from the globals. Sivunvaihto stays 0 and gives the unticked counterpart.
  kopiot = 3;
  Rivikatko = 1;
  Avaa(40054, [&](HWND d) {
    char otsikko[80] = "";
    GetWindowText(d, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "Lähtölistat");
    EXPECT_EQ(Teksti(d, TULOKSET_TULOSTA), "&Listaa rastitut");
    EXPECT_EQ(Teksti(d, TULOKSET_LEHDISTO), "&Kokoonpanot");
    EXPECT_EQ(Teksti(d, TULOKSET_KOPIOT), "3");
    EXPECT_TRUE(Rastittu(d, TULOKSET_RYHMAVALI));
    EXPECT_FALSE(Rastittu(d, TULOKSET_SIVUNVAIHTO));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, TULOKSET_RYHMAVALI)));
    // The control id of a class box is TULOKSET_RUUDUT plus the class number. The other tests rely
    // on this to find, tick and look for boxes.
    EXPECT_EQ(Teksti(d, TULOKSET_RUUDUT + h21_), "H21");
    EXPECT_EQ(Teksti(d, TULOKSET_RUUDUT + d21_), "D21");
    pftest::SavePicture(d, "tulokset_lahtolistat");
  });
  Avaa(40001, [&](HWND d) {
    char otsikko[80] = "";
    GetWindowText(d, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "(32) Tulosliuskat");
    EXPECT_EQ(Teksti(d, TULOKSET_TULOSTA), "&Tulosta nämä");
    EXPECT_EQ(Teksti(d, TULOKSET_LEHDISTO), "&STT:n listaus");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, TULOKSET_RYHMAVALI)));
    EXPECT_EQ(Teksti(d, TULOKSET_RUUDUT + h21_), "H21");
    pftest::SavePicture(d, "tulokset_tulosliuskat");
  });
}

TEST_F(Tulosliuskat, MarkingButtonsFollowTheClassFlagsOfTheUse) {
  // H21 complete with results printed, D21 incomplete with its start list printed.
  sarjat[h21_].LiputA |= SARJA_A_VALMIS | SARJA_A_TULOKSET_TEHTY;
  sarjat[d21_].LiputA |= SARJA_A_LAHTOLISTAT_TEHTY;
  // Cleared explicitly so that the case doesn't depend on the flags a newly made class happens to
  // have.
  sarjat[d21_].LiputA &= ~SARJA_A_VALMIS;
  Uusi(h21_, 1, "Maaliin Matti", KLO_10, 3600000, 1);
  Uusi(d21_, 100, "Matkalla Maija", KLO_10, 0, 0);
  // The first four rows start with nothing ticked and show what a button adds, the last four start
  // with both ticked and show what it takes away. The meaning of "printed" follows the use: with
  // 40001 the results flag counts, so H21 is the printed class, and with 40054 the start list flag
  // counts, so it is D21. The same button thus gives opposite answers for the two commands.
  const struct {
    WORD komento;
    int alku;  // 0 none ticked, 1 both
    int nappi;
    bool h21, d21;
  } tapaukset[] = {
      {40001, 0, TULOKSET_KAIKKI, true, true},
      {40001, 0, TULOKSET_VALMIIT, true, false},
      {40001, 0, TULOKSET_TULOSTAMATTOMAT, false, true},
      {40054, 0, TULOKSET_TULOSTAMATTOMAT, true, false},
      {40001, 1, TULOKSET_JOKAINEN, false, false},
      {40001, 1, TULOKSET_KESKEN, true, false},
      {40001, 1, TULOKSET_TULOSTETUT, false, true},
      {40054, 1, TULOKSET_TULOSTETUT, true, false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.komento << " " << t.alku << " " << t.nappi);
    Avaa(t.komento, [&](HWND d) {
      // Ticks both boxes, so the button under test has something to remove.
      if (t.alku) pftest::Click(d, TULOKSET_KAIKKI);
      pftest::Click(d, t.nappi);
      EXPECT_EQ(Rastittu(d, TULOKSET_RUUDUT + h21_), t.h21);
      EXPECT_EQ(Rastittu(d, TULOKSET_RUUDUT + d21_), t.d21);
    });
  }
}

TEST_F(Tulosliuskat, CopiesOfStartListsShowTheLastCopyAndOfResultSheetsTheSum) {
  Uusi(h21_, 1, "Ensimmainen Eino", KLO_10, 3600000, 1);
  Uusi(h21_, 2, "Toinen Toivo", KLO_10 + 30000, 3700000, 2);
  // Two competitors are printed, so one copy makes two rows. With two copies the start list use
  // reports 2, the rows of the last copy, while the result sheet use reports the sum 4. The name
  // count shows that both really printed twice. A copy count of "0" or an empty field still prints
  // one copy.
  const struct {
    WORD komento;
    const char* kopiot;
    const char* tulos;
    int nimia;
  } tapaukset[] = {
      {40054, "2", "Tehty rivejä 2 kpl", 2},
      {40001, "2", "Tehty rivejä 4 kpl", 2},
      {40054, "0", "Tehty rivejä 2 kpl", 1},
      {40001, "0", "Tehty rivejä 2 kpl", 1},
      {40054, "", "Tehty rivejä 2 kpl", 1},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.komento << " copies '" << t.kopiot << "'");
    // All cases append to one file. Its length before the case is remembered so that only the new
    // part is searched afterwards.
    const std::size_t alku = Tulostettu().size();
    Avaa(t.komento, [&](HWND d) {
      CheckDlgButton(d, TULOKSET_RUUDUT + h21_, BST_CHECKED);
      SetDlgItemText(d, TULOKSET_KOPIOT, t.kopiot);
      pftest::Click(d, TULOKSET_TULOSTA);
      EXPECT_EQ(Teksti(d, TULOKSET_TULOS), t.tulos);
    });
    const std::string uusi = Tulostettu().substr(alku);
    EXPECT_EQ(Kertaa(uusi, "Toinen Toivo"), t.nimia) << uusi;
  }
}

TEST_F(Tulosliuskat, TeamClassesOnlyInResultSheetsAndTheirBoxFollowsTheTeamChoice) {
  const int joukkue = Tee_Testisarja("SEURA", 200);
  ASSERT_GT(joukkue, 0);
  // The class type is a group of bits inside LiputB. The old type must be masked out first, or its
  // bits would mix with the new ones.
  sarjat[joukkue].LiputB = (sarjat[joukkue].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_JOUKKUE;
  Avaa(40054, [&](HWND d) {
    EXPECT_NE(GetDlgItem(d, TULOKSET_RUUDUT + h21_), nullptr);
    EXPECT_EQ(GetDlgItem(d, TULOKSET_RUUDUT + joukkue), nullptr);
  });
  Avaa(40001, [&](HWND d) {
    EXPECT_NE(GetDlgItem(d, TULOKSET_RUUDUT + joukkue), nullptr);
    EXPECT_TRUE(Rastittu(d, TULOKSET_JOUKKUEET));
    // The click rebuilds the boxes while the dialog is open: the team class disappears at once and
    // the individual class stays.
    pftest::Click(d, TULOKSET_JOUKKUEET);
    EXPECT_EQ(GetDlgItem(d, TULOKSET_RUUDUT + joukkue), nullptr);
    EXPECT_NE(GetDlgItem(d, TULOKSET_RUUDUT + h21_), nullptr);
  });
  // The choice outlives the dialog in the global setting. SetUp had switched on both kinds, and
  // the click removed the team part.
  EXPECT_EQ(sarjalajien_valinta, NAYTA_YKSILOSARJAT);
}

TEST_F(Tulosliuskat, StartListUseKeepsPageAndGroupBreakChoicesResultSheetsDoNot) {
  Uusi(h21_, 1, "Ensimmainen Eino", KLO_10, 3600000, 1);
  const struct {
    WORD komento;
    bool tallennettu;
  } tapaukset[] = {{40001, false}, {40054, true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.komento);
    // Reset for each case, so that the values checked after the dialog can't be left over from the
    // previous round.
    Sivunvaihto = 0;
    Rivikatko = 0;
    Avaa(t.komento, [&](HWND d) {
      CheckDlgButton(d, TULOKSET_RUUDUT + h21_, BST_CHECKED);
      CheckDlgButton(d, TULOKSET_SIVUNVAIHTO, BST_CHECKED);
      CheckDlgButton(d, TULOKSET_RYHMAVALI, BST_CHECKED);
      pftest::Click(d, TULOKSET_TULOSTA);
    });
    EXPECT_EQ(Sivunvaihto, t.tallennettu ? 1 : 0);
    EXPECT_EQ(Rivikatko, t.tallennettu ? 1 : 0);
  }
}

TEST_F(Tulosliuskat, JuryAndCourseBlockOnceBeforeTheCopiesWhenAsked) {
  Uusi(h21_, 1, "Ensimmainen Eino", KLO_10, 3600000, 1);
  // Two copies are printed in both rounds. The competitor must therefore appear twice, but the
  // jury block once when it is asked for and not at all otherwise, and it must come before the
  // first copy.
  for (unsigned char ratatiedot : {0, 1}) {
    SCOPED_TRACE(int(ratatiedot));
    TulosRatatiedot = ratatiedot;
    const std::size_t alku = Tulostettu().size();
    Avaa(40001, [&](HWND d) {
      CheckDlgButton(d, TULOKSET_RUUDUT + h21_, BST_CHECKED);
      SetDlgItemText(d, TULOKSET_KOPIOT, "2");
      pftest::Click(d, TULOKSET_TULOSTA);
    });
    const std::string uusi = Tulostettu().substr(alku);
    EXPECT_EQ(Kertaa(uusi, "Tuomarineuvosto"), ratatiedot ? 1 : 0) << uusi;
    EXPECT_EQ(Kertaa(uusi, "Ensimmainen Eino"), 2) << uusi;
    if (ratatiedot) {
      EXPECT_LT(uusi.find("Tuomarineuvosto"), uusi.find("Ensimmainen Eino"));
    }
  }
}

TEST_F(Tulosliuskat, StartListsSortedBySequenceKeysTheFirstDecidingAndZeroSkipped) {
  Uusi(h21_, 1, "Yksi Ykkonen", KLO_10 + 120000, 0, 0);
  Uusi(h21_, 2, "Kaksi Kakkonen", KLO_10, 0, 0);
  Uusi(h21_, 3, "Kolme Kolmonen", KLO_10 + 60000, 0, 0);
  // The start order is 2, 3, 1 and the bib order 1, 2, 3. Key 103 first gives "231" and 97 first
  // gives "123", so the first key decides. In {0, -97, 0} the leading zero is skipped and the
  // minus sign reverses the bib order to "321". With no keys at all the list still comes in start
  // order.
  const struct {
    std::int16_t avaimet[3];
    const char* jarjestys;
  } tapaukset[] = {
      {{103, 97, 0}, "231"},
      {{97, 103, 0}, "123"},
      {{0, -97, 0}, "321"},
      {{0, 0, 0}, "231"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.jarjestys);
    // The size is that of SequenceInfo, so the rows of the table must have at least as many keys
    // as it does.
    std::memcpy(SequenceInfo, t.avaimet, sizeof SequenceInfo);
    const std::size_t alku = Tulostettu().size();
    Avaa(40054, [&](HWND d) {
      CheckDlgButton(d, TULOKSET_RUUDUT + h21_, BST_CHECKED);
      pftest::Click(d, TULOKSET_TULOSTA);
    });
    const std::string uusi = Tulostettu().substr(alku);
    const std::size_t paikat[3] = {uusi.find("Yksi Ykkonen"), uusi.find("Kaksi Kakkonen"), uusi.find("Kolme Kolmonen")};
    std::string jarjestys;
    // Turns the three text positions into a string of bibs, taking the smallest remaining position
    // in each round. If the names lie at 50, 10 and 30, the string becomes "231". A name that
    // wasn't printed is left out, so the string comes out too short and the comparison fails.
    for (int kierros = 0; kierros < 3; ++kierros) {
      int pienin = -1;
      for (int i = 0; i < 3; ++i)
        if (jarjestys.find(static_cast<char>('1' + i)) == std::string::npos && paikat[i] != std::string::npos &&
            (pienin < 0 || paikat[i] < paikat[pienin]))
          pienin = i;
      if (pienin >= 0) jarjestys += static_cast<char>('1' + pienin);
    }
    EXPECT_EQ(jarjestys, t.jarjestys) << uusi;
  }
}

TEST_F(Tulosliuskat, NoClassTickedPrintsNothingButEndsTheStartListJob) {
  Uusi(h21_, 1, "Ensimmainen Eino", KLO_10, 3600000, 1);
  Avaa(40054, [&](HWND d) {
    pftest::Click(d, TULOKSET_TULOSTA);
    EXPECT_EQ(Teksti(d, TULOKSET_TULOS), "Tehty rivejä 0 kpl");
  });
  EXPECT_EQ(Tulostettu().find("Ensimmainen Eino"), std::string::npos);
}

TEST_F(Tulosliuskat, TogetherPrintsOneListUnderTheFirstClassInStartOrder) {
  // The D21 start at 10:01 falls between the H21 starts at 10:00 and 10:02. Two separate lists
  // would give Antti, Ismo, Pirjo, so only a true merge passes the order checks below.
  Uusi(h21_, 1, "Aamu Antti", KLO_10, 0, 0);
  Uusi(h21_, 3, "Ilta Ismo", KLO_10 + 120000, 0, 0);
  Uusi(d21_, 100, "Paiva Pirjo", KLO_10 + 60000, 0, 0);
  Yhteen = 1;
  Avaa(40054, [&](HWND d) {
    pftest::Click(d, TULOKSET_KAIKKI);
    pftest::Click(d, TULOKSET_TULOSTA);
    EXPECT_EQ(Teksti(d, TULOKSET_TULOS), "Tehty rivejä 3 kpl");
  });
  const std::string tulostettu = Tulostettu();
  const std::size_t antti = tulostettu.find("Aamu Antti"), pirjo = tulostettu.find("Paiva Pirjo"),
                    ismo = tulostettu.find("Ilta Ismo");
  ASSERT_NE(antti, std::string::npos);
  ASSERT_NE(pirjo, std::string::npos);
  ASSERT_NE(ismo, std::string::npos);
  EXPECT_LT(antti, pirjo);
  EXPECT_LT(pirjo, ismo);
  EXPECT_EQ(Kertaa(tulostettu, "Miehet"), 1) << tulostettu;
  EXPECT_EQ(Kertaa(tulostettu, "Naiset"), 0) << tulostettu;
  // Only the first class gives its name to the list, yet both classes have to be marked as drawn.
  EXPECT_NE(sarjat[h21_].LiputA & SARJA_A_ARVOTTU, 0u);
  EXPECT_NE(sarjat[d21_].LiputA & SARJA_A_ARVOTTU, 0u);
}

TEST_F(Tulosliuskat, StatisticsModelPrintsInDisciplineOrderWithoutSummaryOrFoot) {
  // D21 comes later in display order but first by discipline.
  sarjat[h21_].Sporttype_Discipline = 5;
  sarjat[d21_].Sporttype_Discipline = 2;
  Uusi(h21_, 1, "Hiihtaja Hannu", KLO_10, 3600000, 1);
  Uusi(d21_, 100, "Hiihtaja Helka", KLO_10, 3700000, 1);
  Tilastot = 1;
  // The summary is switched on for both models. Model 39 puts D21 first, as its discipline 2 is
  // below 5, and leaves out summary and foot. Model 21 keeps the class order and prints both.
  const struct {
    int malli;
    bool helka_ensin;
    bool yhteenveto;
  } tapaukset[] = {
      {39, true, false},
      {21, false, true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    tulostuksen_rivimalli = t.malli;
    const std::size_t alku = Tulostettu().size();
    Avaa(40001, [&](HWND d) {
      pftest::Click(d, TULOKSET_KAIKKI);
      pftest::Click(d, TULOKSET_TULOSTA);
    });
    const std::string uusi = Tulostettu().substr(alku);
    const std::size_t hannu = uusi.find("Hiihtaja Hannu"), helka = uusi.find("Hiihtaja Helka");
    ASSERT_NE(hannu, std::string::npos) << uusi;
    ASSERT_NE(helka, std::string::npos) << uusi;
    EXPECT_EQ(helka < hannu, t.helka_ensin);
    EXPECT_EQ(uusi.find("Osallistujia: 2") != std::string::npos, t.yhteenveto) << uusi;
    // The search for the form feed starts at the later of the two names, so a page break before or
    // between the classes doesn't count as the foot.
    EXPECT_EQ(uusi.find('\f', std::max(hannu, helka)) != std::string::npos, t.yhteenveto) << uusi;
  }
}

}  // namespace

TEST_F(Tulosliuskat, StartListMarksTheTickedClassDrawnAsAClassChange) {
  Uusi(h21_, 1, "Ensimmainen Eino", KLO_10, 0, 0);
  Uusi(d21_, 101, "Toinen Tiina", KLO_10, 0, 0);
  ASSERT_NE(muutetut_sarjat, nullptr);
  // Clears the whole bitmap of changed classes, one bit for each class number. The length leaves a
  // spare byte: with MaximiSarjat 200 it is 215 / 8 = 26 bytes, or 208 bits.
  std::memset(muutetut_sarjat, 0, static_cast<std::size_t>(MaximiSarjat + 15) / 8);
  sarjat[h21_].LiputA &= ~SARJA_A_ARVOTTU;
  sarjat[d21_].LiputA &= ~SARJA_A_ARVOTTU;
  Avaa(40054, [&](HWND d) {
    CheckDlgButton(d, TULOKSET_RUUDUT + h21_, BST_CHECKED);
    pftest::Click(d, TULOKSET_TULOSTA);
  });
  EXPECT_NE(sarjat[h21_].LiputA & SARJA_A_ARVOTTU, 0u);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, h21_), 0);
  // D21 has a competitor too but wasn't ticked, so it shows that neither the flag nor the change
  // bit is set for more than the printed classes.
  EXPECT_EQ(sarjat[d21_].LiputA & SARJA_A_ARVOTTU, 0u);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, d21_), 0);
}

TEST_F(Tulosliuskat, ClassesPastTheBoxLimitGetNoBoxAndAreNotPrinted) {
  // Makes room for more classes than there can be boxes. The numbering is expected to start again
  // from 1, so the fixture's h21_ and d21_ no longer stand for their classes in this test.
  ASSERT_EQ(Varaa_Testitaulut(200, 200), 0);
  for (int i = 1; i <= 160; ++i) {
    char koodi[8];
    std::snprintf(koodi, sizeof koodi, "S%d", i);
    ASSERT_EQ(Tee_Testisarja(koodi, i * 10), i);
  }
  // The competitors sit on both sides of the limit of the start list use: class 120 has the last
  // box and class 121 has none. Even after ticking all, one row is printed.
  Uusi(120, 1200, "Sataskaksikymmenta Sami", KLO_10, 0, 0);
  Uusi(121, 1210, "Sataskaksikymmentayksi Saku", KLO_10, 0, 0);
  Avaa(40054, [&](HWND d) {
    EXPECT_NE(GetDlgItem(d, TULOKSET_RUUDUT + 120), nullptr);
    EXPECT_EQ(GetDlgItem(d, TULOKSET_RUUDUT + 121), nullptr);
    pftest::Click(d, TULOKSET_KAIKKI);
    pftest::Click(d, TULOKSET_TULOSTA);
    EXPECT_EQ(Teksti(d, TULOKSET_TULOS), "Tehty rivejä 1 kpl");
  });
  const std::string lista = Tulostettu();
  EXPECT_EQ(Kertaa(lista, "Sataskaksikymmenta Sami"), 1) << lista;
  EXPECT_EQ(Kertaa(lista, "Sataskaksikymmentayksi Saku"), 0) << lista;
  // The result sheet use has room for 150 boxes. The limit is checked again after the team choice
  // has rebuilt them.
  Avaa(40001, [&](HWND d) {
    EXPECT_NE(GetDlgItem(d, TULOKSET_RUUDUT + 150), nullptr);
    EXPECT_EQ(GetDlgItem(d, TULOKSET_RUUDUT + 151), nullptr);
    pftest::Click(d, TULOKSET_JOUKKUEET);
    EXPECT_NE(GetDlgItem(d, TULOKSET_RUUDUT + 150), nullptr);
    EXPECT_EQ(GetDlgItem(d, TULOKSET_RUUDUT + 151), nullptr);
  });
}

TEST_F(Tulosliuskat, ChangedPageOrGroupBreakChoiceIsLeftToBeSavedAtExit) {
  // The fixture doesn't save this global, so the test has to put it back itself at the end.
  const int tallessa = asetukset_tallessa;
  const struct {
    bool sivunvaihto, ryhmavali;
    // 1 means that nothing waits to be saved. It has to fall to 0 when either choice differs from
    // its setting, and stay 1 when the dialog is used without a change. No class is ticked, so
    // this doesn't depend on anything being printed.
    int tallessa;
  } tapaukset[] = {{false, false, 1}, {true, false, 0}, {false, true, 0}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.sivunvaihto << t.ryhmavali);
    Sivunvaihto = 0;
    Rivikatko = 0;
    asetukset_tallessa = 1;
    Avaa(40054, [&](HWND d) {
      CheckDlgButton(d, TULOKSET_SIVUNVAIHTO, t.sivunvaihto ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(d, TULOKSET_RYHMAVALI, t.ryhmavali ? BST_CHECKED : BST_UNCHECKED);
      pftest::Click(d, TULOKSET_TULOSTA);
    });
    EXPECT_EQ(asetukset_tallessa, t.tallessa);
  }
  asetukset_tallessa = tallessa;
}

TEST_F(Tulosliuskat, CopiesAreCappedAtNineHundredNinetyNine) {
  Uusi(h21_, 1, "Ensimmainen Eino", KLO_10, 3600000, 1);
  Avaa(40001, [&](HWND d) {
    CheckDlgButton(d, TULOKSET_RUUDUT + h21_, BST_CHECKED);
    SetDlgItemText(d, TULOKSET_KOPIOT, "5000");
    pftest::Click(d, TULOKSET_TULOSTA);
    // One competitor gives one row for each copy, so the reported sum equals the number of copies:
    // 5000 is cut to 999.
    EXPECT_EQ(Teksti(d, TULOKSET_TULOS), "Tehty rivejä 999 kpl");
  });
  EXPECT_EQ(Kertaa(Tulostettu(), "Ensimmainen Eino"), 999);
}

TEST_F(Tulosliuskat, LineUpsOfTheStartListUseListEachTeamWithItsLegRunners) {
  sarjat[d21_].LiputB = (sarjat[d21_].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  sarjat[d21_].Legs = 2;
  // The three records belong together through team number 81, with leg 0 for the team itself. The
  // runners are put in H21 although only D21 is ticked, so they can be found only through the team
  // number and not through the class.
  const struct {
    int numero;
    const char* nimi;
    std::uint16_t joukkue;
    std::uint8_t osuus;
  } tietueet[] = {
      {101, "Naisten Joukkue", 81, 0}, {1, "Aloittaja Aino", 81, 1}, {2, "Ankkuri Anni", 81, 2},
  };
  for (const auto& t : tietueet) {
    const int k = Uusi(t.osuus == 0 ? d21_ : h21_, t.numero, t.nimi, KLO_10, 0, 0);
    ASSERT_GE(k, 0);
    Kilpailija_Paikassa(k)->TeamID = t.joukkue;
    Kilpailija_Paikassa(k)->Legno = t.osuus;
  }
  Avaa(40054, [&](HWND d) {
    CheckDlgButton(d, TULOKSET_RUUDUT + d21_, BST_CHECKED);
    pftest::Click(d, TULOKSET_LEHDISTO);
    // The count is of teams, not of the names printed: one team with two runners gives 1.
    EXPECT_EQ(Teksti(d, TULOKSET_TULOS), "Tehty rivejä 1 kpl");
  });
  const std::string tulostettu = Tulostettu();
  const std::size_t joukkue = tulostettu.find("Naisten Joukkue"), aino = tulostettu.find("Aloittaja Aino"),
                    anni = tulostettu.find("Ankkuri Anni");
  ASSERT_NE(joukkue, std::string::npos) << tulostettu;
  ASSERT_NE(aino, std::string::npos) << tulostettu;
  ASSERT_NE(anni, std::string::npos) << tulostettu;
  EXPECT_LT(joukkue, aino);
  EXPECT_LT(aino, anni);
}
