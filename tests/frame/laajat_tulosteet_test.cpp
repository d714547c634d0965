// The dialog LAAJAT_TULOSTEET: result sheets, team and relay printouts of
// chosen classes, the finish arrivals and the result-sheet defaults.
#include "frame/laajat_tulosteet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "results/tulosteet.h"
#include "support/testikansio.h"

namespace {

// Runs the dialog LAAJAT_TULOSTEET from its menu command and checks what it shows, what it prints
// and which globals and ini keys it changes. The fixture saves the print settings, sets known
// values, makes three classes and sends the output to a text file. A typical test adds competitors
// with Uusi, sets class flags, hands a script to Avaa, and afterwards reads the output back with
// Tulostettu. The settings are shared globals, so values set before Avaa are what the dialog opens
// with, and values read after it are what the dialog stored.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Times of day are milliseconds from midnight: 10 * 3600 * 1000 = 36000000.
constexpr std::uint32_t KLO_10 = 36000000;
// Menu command by which Avaa finds the dialog's row in the launcher table.
constexpr WORD KOMENTO = 40030;

// Holds the globals as they were before the test in members ending in an underscore, so that
// changed print settings do not leak into later tests.
class LaajatTulosteet : public Kisatesti {
 protected:
  // The base set-up runs first, and old dialog scripts are dropped before any test can register
  // its own. The saves must come before the assignments that follow them, or TearDown would put
  // the test values back instead of the earlier ones.
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    paaikkuna = Luo_Testi_Ikkuna("LaajatTulosteetPaaikkuna", Paaikkunan_Proseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    rivimalli_ = tulostuksen_rivimalli, historia_ = tulostuksen_historia, sakolliset_ = sakolliset_ajat;
    std::memcpy(sarakkeet_, Sarake, sizeof sarakkeet_);
    vaintulos_ = Tulostus_Vaintulos, vaihdot_ = SPVIESTIJOUKKUE, osuusajat_ = SPVIESTIVIEJA;
    tilastot_ = Tilastot, ratatiedot_ = TulosRatatiedot, nykyinen_ = nykyinen_kilpailija;
    // The tests compare against these starting values: row model 21 becomes 22 when the two-line
    // model is chosen, and history 60 becomes 9 when line-ups are.
    tulostuksen_rivimalli = 21, tulostuksen_historia = 60, sakolliset_ajat = true;
    // The first three codes belong to the upper row and the last three to the lower one, which is
    // in use only with the two-line model.
    const std::uint8_t alku[6] = {61, 56, 57, 51, 54, 52};
    std::memcpy(Sarake, alku, sizeof Sarake);
    Tulostus_Vaintulos = 0, SPVIESTIJOUKKUE = 0, SPVIESTIVIEJA = 1, Tilastot = 0, TulosRatatiedot = 0;
    nykyinen_kilpailija = -1;
    h21_ = Tee_Testisarja("H21");
    d21_ = Tee_Testisarja("D21", 100);
    h35_ = Tee_Testisarja("H35", 200);
    ASSERT_GT(h35_, 0);
    tulostus_ = Polku("tuloste.txt");
    // The switch returns a value into Sivu, so the page length of 64 has to be set after it.
    Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
    Sivu = 64;
    // Binary mode keeps the CR LF pairs and form feeds exactly as the printing code writes them.
    tulostustiedosto = std::fopen(tulostus_.c_str(), "wb");
    ASSERT_NE(tulostustiedosto, nullptr);
    // Three bytes are copied so that the terminating zero comes along; the length on the next line
    // counts only CR and LF.
    std::memcpy(rivinloppu, "\r\n", 3);
    rivinlopun_pituus = 2;
  }
  // GoogleTest calls this even when an assertion in SetUp failed, so the window is checked before
  // it is destroyed. The base tear-down comes last, mirroring SetUp.
  void TearDown() override {
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Nollaa_Tulostintila();
    Sivu = 64;
    tulostusrivi = EI_ARKKIA;
    tulostuksen_rivimalli = rivimalli_, tulostuksen_historia = historia_, sakolliset_ajat = sakolliset_;
    std::memcpy(Sarake, sarakkeet_, sizeof sarakkeet_);
    Tulostus_Vaintulos = vaintulos_, SPVIESTIJOUKKUE = vaihdot_, SPVIESTIVIEJA = osuusajat_;
    Tilastot = tilastot_, TulosRatatiedot = ratatiedot_, nykyinen_kilpailija = nykyinen_;
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    pftest::ClearDialogScripts();
    Kisatesti::TearDown();
  }

  // A competitor with start time, result and rank; its slot.
  int Uusi(int sarja, int numero, const char* nimi, std::uint32_t lahto, std::int32_t tulos, int sija) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    // EXPECT_GE only records the failure and goes on, so this return keeps a negative slot from
    // being used below.
    if (k < 0) return -1;
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    kilpailija->Starttime = lahto;
    // The finish follows from start and result: 36000000 + 330000 = 36330000, which is 10.05.30. A
    // result of zero or less sets no finish time here.
    if (tulos > 0) kilpailija->Finishtime = lahto + static_cast<std::uint32_t>(tulos);
    kilpailija->Totaltime = tulos;
    kilpailija->Rank = static_cast<std::int16_t>(sija);
    return k;
  }
  // Replaces only the type bits of LiputB and keeps the rest. The type is not masked, so it must
  // fit within SARJA_B_TYYPPI_MASKI.
  void Tyyppi(int sarja, int tyyppi) {
    sarjat[sarja].LiputB = (sarjat[sarja].LiputB & ~SARJA_B_TYYPPI_MASKI) | static_cast<std::uint32_t>(tyyppi);
  }
  // Opens the dialog by its menu command and runs the script in it.
  void Avaa(std::function<void(HWND)> skripti) {
    // The script must be registered before the launch, because it runs while the dialog is open.
    // Tests read the globals and the output after Avaa has returned.
    pftest::OnDialog("LAAJAT_TULOSTEET", std::move(skripti));
    const Dialogikaynnistin* rivi = Hae_Dialogikaynnistin(KOMENTO);
    // A failure here leaves only Avaa, not the calling test; the script then does not run and the
    // test's later checks still do.
    ASSERT_NE(rivi, nullptr);
    Kaynnista_Dialogi(*rivi, paaikkuna, 0, 0);
  }
  // Reads at most 399 characters; a longer text would be cut, so keep expected messages below
  // that.
  static std::string Teksti(HWND ikkuna, int id) {
    char teksti[400] = "";
    GetDlgItemText(ikkuna, id, teksti, sizeof teksti);
    return teksti;
  }
  static bool Rastittu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
  // Gives the code stored with the chosen entry, not its place in the list, so checks can compare
  // directly with the settings. With nothing chosen CB_GETCURSEL is negative and the result is -1.
  static LRESULT Valinnan_Data(HWND d, int id) {
    HWND yhdistelma = GetDlgItem(d, id);
    const LRESULT i = SendMessage(yhdistelma, CB_GETCURSEL, 0, 0);
    return i < 0 ? -1 : SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
  }
  // The stream is buffered, so it is flushed before the file is read by its path. The text covers
  // everything printed since SetUp, not just the latest run.
  std::string Tulostettu() {
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Lue_Tiedosto(tulostus_);
  }
  // The default "(ei)" tells a missing key from one stored with an empty value.
  static std::string Ini(const char* avain) {
    char arvo[64] = "";
    GetPrivateProfileString("Tulostus", avain, "(ei)", arvo, sizeof arvo, ini_polku);
    return arvo;
  }

  int h21_ = 0, d21_ = 0, h35_ = 0;
  std::string tulostus_;
  // These initial values matter when SetUp stops at its window assertion, before the saves:
  // TearDown still runs and writes them into the globals.
  int rivimalli_ = 21, historia_ = 60, nykyinen_ = -1;
  bool sakolliset_ = true;
  std::uint8_t sarakkeet_[6] = {};
  unsigned char vaintulos_ = 0, vaihdot_ = 0, osuusajat_ = 0, tilastot_ = 0, ratatiedot_ = 0;
};

TEST_F(LaajatTulosteet, OpensWithTheSettingsAndTheCurrentCompetitorsLegAndFinish) {
  const int k = Uusi(h21_, 1, "Nykyinen Niilo", KLO_10, 330000, 1);
  Kilpailija_Paikassa(k)->Legno = 2;
  nykyinen_kilpailija = k;
  // Differs from the 64 of SetUp, so the field is shown to come from the current Sivu.
  Sivu = 58;
  Avaa([&](HWND d) {
    char otsikko[80] = "";
    GetWindowText(d, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "(17) Tulosteet");
    EXPECT_EQ(Teksti(d, LT_OSUUS), "2");
    // The finish of the current competitor: start 10.00.00 plus 330000 ms, that is 5 min 30 s.
    EXPECT_EQ(Teksti(d, LT_ALKU), "10.05.30");
    EXPECT_EQ(Teksti(d, LT_KESTO), "10.00 ");
    EXPECT_EQ(Teksti(d, LT_SIVU), "58");
    EXPECT_EQ(Valinnan_Data(d, LT_RIVIMALLI), 21);
    EXPECT_EQ(Valinnan_Data(d, LT_HISTORIA), 60);
    EXPECT_EQ(Valinnan_Data(d, LT_SARAKE_1), 61);
    EXPECT_EQ(Valinnan_Data(d, LT_SARAKE_1 + 3), 51);
    EXPECT_TRUE(Rastittu(d, LT_SAKOLLISET));
    EXPECT_FALSE(Rastittu(d, LT_SIVUNVAIHTO));
    EXPECT_FALSE(Rastittu(d, LT_KAIKKI));
    EXPECT_FALSE(Rastittu(d, LT_VAIHTOTILANTEET));
    EXPECT_TRUE(Rastittu(d, LT_OSUUSAJAT));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, LT_SARAKE_1 + 2)));
    // Row model 21 has no second row, so the lower columns are disabled.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, LT_SARAKE_4)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, LT_SARAKE_4 + 2)));
    pftest::SavePicture(d, "laajat_tulosteet");
  });
}

TEST_F(LaajatTulosteet, ARunTakesThePageLengthAndPenaltySwitchFromTheDialog) {
  // Only "50" is usable as a page length; zero, an empty field and 40000 all end in 64.
  const struct {
    const char* sivu;
    bool sakolliset;
    int odotettu_sivu;
  } tapaukset[] = {{"50", false, 50}, {"0", true, 64}, {"", false, 64}, {"40000", true, 64}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.sivu);
    Sivu = 64;
    // Starts from the opposite of the wanted value, so the check after the run passes only if the
    // run stored the switch.
    sakolliset_ajat = !t.sakolliset;
    Avaa([&](HWND d) {
      SetDlgItemText(d, LT_SIVU, t.sivu);
      CheckDlgButton(d, LT_SAKOLLISET, t.sakolliset ? BST_CHECKED : BST_UNCHECKED);
      pftest::Click(d, LT_TULOSTA);
    });
    EXPECT_EQ(Sivu, t.odotettu_sivu);
    EXPECT_EQ(sakolliset_ajat, t.sakolliset);
  }
}

// SetUp leaves nykyinen_kilpailija at -1, so there is no leg or finish to take.
TEST_F(LaajatTulosteet, WithoutACurrentCompetitorLegAndStartAreZero) {
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, LT_OSUUS), "0");
    EXPECT_EQ(Teksti(d, LT_ALKU), "0");
  });
}

TEST_F(LaajatTulosteet, TwoLineModelEnablesTheLowerColumnsAndOtherModelsKeepThemInARun) {
  Uusi(h21_, 1, "Ensimmainen Eino", KLO_10, 3600000, 1);
  // With no classes chosen a run takes the complete ones, so this flag gives it something to
  // print.
  sarjat[h21_].LiputA |= SARJA_A_VALMIS;
  Avaa([&](HWND d) {
    pftest::ChooseComboItem(d, LT_RIVIMALLI, 1);  // "Kaksirivinen"
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, LT_SARAKE_4)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, LT_SARAKE_4 + 2)));
    pftest::ChooseComboItem(d, LT_RIVIMALLI, 0);  // "Tulosrivi"
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, LT_SARAKE_4)));
    // The lower row changed while disabled does not reach the run.
    pftest::ChooseComboItem(d, LT_SARAKE_4, 0);
    pftest::ChooseComboItem(d, LT_SARAKE_1, 3);
    pftest::Click(d, LT_TULOSTA);
  });
  // Entry 3 of the first column carries code 51, so Sarake[0] goes from 61 to 51. Sarake[3] was 51
  // from the start and stays so, although its disabled list was moved to the entry with code 61.
  EXPECT_EQ(Sarake[0], 51);
  EXPECT_EQ(Sarake[3], 51);
  EXPECT_EQ(tulostuksen_rivimalli, 21);
  // The same lower choice made with the two-line model active does count: Sarake[3] turns from 51
  // to 61 and the model from 21 to 22.
  Avaa([&](HWND d) {
    pftest::ChooseComboItem(d, LT_RIVIMALLI, 1);
    pftest::ChooseComboItem(d, LT_SARAKE_4, 0);
    pftest::Click(d, LT_TULOSTA);
  });
  EXPECT_EQ(Sarake[3], 61);
  EXPECT_EQ(tulostuksen_rivimalli, 22);
}

TEST_F(LaajatTulosteet, WithoutASelectionPrintsEveryCompleteUnrestrictedClassInClassOrder) {
  Uusi(h21_, 1, "Miesten Mikko", KLO_10, 3600000, 1);
  Uusi(d21_, 100, "Naisten Nea", KLO_10, 3700000, 1);
  Uusi(h35_, 200, "Kesken Kalle", KLO_10, 3800000, 1);
  const int h40 = Tee_Testisarja("H40", 300);
  ASSERT_GT(h40, 0);
  Uusi(h40, 300, "Rajattu Raimo", KLO_10, 3900000, 1);
  sarjat[h21_].LiputA |= SARJA_A_VALMIS;
  sarjat[d21_].LiputA |= SARJA_A_VALMIS;
  // One class fails each condition: H35 is not complete, and H40 below is complete but restricted.
  // That leaves one competitor each from H21 and D21, the two rows reported.
  sarjat[h35_].LiputA &= ~SARJA_A_VALMIS;
  sarjat[h40].LiputA |= SARJA_A_VALMIS | SARJA_A_RAJATTU;
  // D21 comes first in the class order.
  sarjat[d21_].Seqno = 1;
  // H21 was created before D21, so printing in creation order would put Mikko first and fail the
  // order check.
  sarjat[h21_].Seqno = 2;
  sarjat[h35_].Seqno = 3;
  sarjat[h40].Seqno = 4;
  Avaa([&](HWND d) {
    pftest::Click(d, LT_TULOSTA);
    EXPECT_EQ(Teksti(d, LT_VIESTIT), "Tehty rivejä 2 kpl");
  });
  const std::string tulostettu = Tulostettu();
  const std::size_t nea = tulostettu.find("Naisten Nea"), mikko = tulostettu.find("Miesten Mikko");
  ASSERT_NE(nea, std::string::npos) << tulostettu;
  ASSERT_NE(mikko, std::string::npos) << tulostettu;
  EXPECT_LT(nea, mikko);
  EXPECT_EQ(tulostettu.find("Kesken Kalle"), std::string::npos);
  EXPECT_EQ(tulostettu.find("Rajattu Raimo"), std::string::npos);
  // A run marks the classes it printed; the button LT_UNOHDA clears this same flag.
  EXPECT_NE(sarjat[h21_].LiputA & SARJA_A_TULOKSET_TEHTY, 0u);
}

// An explicit choice overrides the completeness rule: incomplete H35 is printed, while complete
// H21, not chosen, is left out.
TEST_F(LaajatTulosteet, ChosenClassesArePrintedAndTheChoiceIsShown) {
  Uusi(h21_, 1, "Miesten Mikko", KLO_10, 3600000, 1);
  Uusi(h35_, 200, "Kesken Kalle", KLO_10, 3800000, 1);
  sarjat[h21_].LiputA |= SARJA_A_VALMIS;
  sarjat[h35_].LiputA &= ~SARJA_A_VALMIS;
  // The selection dialog opens from a click inside the outer script, so its own script has to be
  // registered first. The tick box of a class has the id SVALINTA_RUUDUT plus the class number.
  pftest::OnDialog("VALINTA_BOXIT", [&](HWND v) {
    CheckDlgButton(v, SVALINTA_RUUDUT + h35_, BST_CHECKED);
    pftest::Click(v, SVALINTA_HYVAKSY);
  });
  Avaa([&](HWND d) {
    pftest::Click(d, LT_BOXIT);
    EXPECT_EQ(Teksti(d, LT_VIESTIT), "valittuna 1 sarjaa, ei vielä tulostettu");
    pftest::Click(d, LT_TULOSTA);
    EXPECT_EQ(Teksti(d, LT_VIESTIT), "Tehty rivejä 1 kpl");
  });
  const std::string tulostettu = Tulostettu();
  EXPECT_NE(tulostettu.find("Kesken Kalle"), std::string::npos) << tulostettu;
  EXPECT_EQ(tulostettu.find("Miesten Mikko"), std::string::npos);
}

TEST_F(LaajatTulosteet, ClosingForgetsTheChoice) {
  Uusi(h21_, 1, "Miesten Mikko", KLO_10, 3600000, 1);
  Uusi(h35_, 200, "Kesken Kalle", KLO_10, 3800000, 1);
  sarjat[h21_].LiputA |= SARJA_A_VALMIS;
  pftest::OnDialog("VALINTA_BOXIT", [&](HWND v) {
    CheckDlgButton(v, SVALINTA_RUUDUT + h35_, BST_CHECKED);
    pftest::Click(v, SVALINTA_HYVAKSY);
  });
  // The first opening chooses H35 and ends without printing; the second prints with no choice of
  // its own. Had the choice survived, Kalle would be printed instead of Mikko from the complete
  // class.
  Avaa([&](HWND d) { pftest::Click(d, LT_BOXIT); });
  Avaa([&](HWND d) { pftest::Click(d, LT_TULOSTA); });
  const std::string tulostettu = Tulostettu();
  EXPECT_NE(tulostettu.find("Miesten Mikko"), std::string::npos) << tulostettu;
  EXPECT_EQ(tulostettu.find("Kesken Kalle"), std::string::npos);
}

// No competitors are added, so both standings runs print zero rows, yet the leg goes 1, 2, 3.
TEST_F(LaajatTulosteet, LegStandingsStepTheLegAfterEachRunAlsoWhenNothingPrinted) {
  Avaa([&](HWND d) {
    SetDlgItemText(d, LT_OSUUS, "1");
    pftest::Click(d, LT_VAIHTOTILANNE);
    EXPECT_EQ(Teksti(d, LT_OSUUS), "2");
    EXPECT_EQ(Teksti(d, LT_VIESTIT), "Tehty rivejä 0 kpl");
    pftest::Click(d, LT_VAIHTOTILANNE);
    EXPECT_EQ(Teksti(d, LT_OSUUS), "3");
    // Other printouts leave the leg alone.
    pftest::Click(d, LT_TULOSTA);
    EXPECT_EQ(Teksti(d, LT_OSUUS), "3");
  });
  EXPECT_EQ(Tulostettu(), "");
}

TEST_F(LaajatTulosteet, TeamBreakdownTellsWhichClassesAreNoTeamClasses) {
  Uusi(h21_, 1, "Miesten Mikko", KLO_10, 3600000, 1);
  Uusi(d21_, 100, "Viesti Ville", KLO_10, 3600000, 1);
  Uusi(h35_, 200, "Seura Seppo", KLO_10, 3600000, 1);
  Tyyppi(d21_, SARJATYYPPI_VIESTIJOUKKUE);
  Tyyppi(h35_, SARJATYYPPI_JOUKKUE);
  // All three are complete, so the run without a choice visits each and gives one message for
  // each: individual, relay, then team class. The row total follows as the last line.
  for (int s : {h21_, d21_, h35_}) sarjat[s].LiputA |= SARJA_A_VALMIS;
  Avaa([&](HWND d) {
    pftest::Click(d, LT_JOUKKUEET);
    EXPECT_EQ(Teksti(d, LT_VIESTIT),
              "Ei joukkuekilpailu\r\nTarkoitat varmaan viestin kokonaistuloksia\r\nTulostettu 1 joukkueen rivit\r\n"
              "Tehty rivejä 1 kpl");
  });
  // Only the team class prints its team.
  EXPECT_EQ(Tulostettu().find("Miesten Mikko"), std::string::npos);
  EXPECT_EQ(Tulostettu().find("Viesti Ville"), std::string::npos);
  EXPECT_NE(Tulostettu().find("Seura Seppo"), std::string::npos);
  EXPECT_EQ(tulostuksen_historia, 60);
}

TEST_F(LaajatTulosteet, PairSprintOnAnIndividualClassPrintsNothing) {
  Uusi(h21_, 1, "Miesten Mikko", KLO_10, 3600000, 1);
  sarjat[h21_].LiputA |= SARJA_A_VALMIS;
  // Records the prompts shown while it is in scope; an empty list at the end proves that the
  // refusal came only as text in the dialog.
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    pftest::Click(d, LT_PARISPRINTTI);
    EXPECT_EQ(Teksti(d, LT_VIESTIT), "Ei viestisarja\r\nTehty rivejä 0 kpl");
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Tulostettu(), "");
}

TEST_F(LaajatTulosteet, RelayResultsAskForLineUpsWhenTheyAreNotChosen) {
  Uusi(d21_, 100, "Viesti Ville", KLO_10, 3600000, 1);
  Tyyppi(d21_, SARJATYYPPI_VIESTIJOUKKUE);
  sarjat[d21_].LiputA |= SARJA_A_VALMIS;
  // Answering No keeps history 60, while Yes switches it to 9, both in the open dialog's list and
  // in the stored setting.
  const struct {
    int vastaus;
    int historia;
  } tapaukset[] = {{IDNO, 60}, {IDYES, 9}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.vastaus);
    tulostuksen_historia = 60;
    // Declared inside the loop so that each round starts with an empty prompt list and its own
    // queued answer.
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(t.vastaus);
    Avaa([&](HWND d) {
      pftest::Click(d, LT_VIESTI);
      EXPECT_EQ(Valinnan_Data(d, LT_HISTORIA), t.historia);
    });
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Haluatko viestikokoonpanon, ei nyt valittuna");
    EXPECT_EQ(vastaaja.shown[0].caption, "Varmista");
    EXPECT_EQ(tulostuksen_historia, t.historia);
  }
  // With line-ups chosen nothing is asked.
  pftest::ScriptedResponder vastaaja;
  // Relies on the IDYES round being last: it left tulostuksen_historia at 9, the line-up choice.
  // With the cases in the other order the question would appear here.
  Avaa([&](HWND d) { pftest::Click(d, LT_VIESTI); });
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(LaajatTulosteet, PairSprintRunAndClosingStoreTheRelaySwitches) {
  SPVIESTIJOUKKUE = 0, SPVIESTIVIEJA = 1;
  Avaa([&](HWND d) {
    CheckDlgButton(d, LT_VAIHTOTILANTEET, BST_CHECKED);
    CheckDlgButton(d, LT_OSUUSAJAT, BST_UNCHECKED);
    // The relay results run without storing the two switches; the pair sprint run further down
    // does store them.
    pftest::Click(d, LT_VIESTI);
    EXPECT_EQ(SPVIESTIJOUKKUE, 0);
    EXPECT_EQ(SPVIESTIVIEJA, 1);
    pftest::Click(d, LT_PARISPRINTTI);
    EXPECT_EQ(SPVIESTIJOUKKUE, 1);
    EXPECT_EQ(SPVIESTIVIEJA, 0);
    CheckDlgButton(d, LT_OSUUSAJAT, BST_CHECKED);
    // The leg times box was ticked again after the last run, so the final value of 1 can only come
    // from closing. The pump handles messages still waiting before the script ends.
    pftest::Click(d, LT_PALUU);
    pftest::Pump();
  });
  EXPECT_EQ(SPVIESTIVIEJA, 1);
}

TEST_F(LaajatTulosteet, NewDefaultsWithAnEmptyColumnStore255AndWriteNoKey) {
  Avaa([&](HWND d) {
    pftest::ChooseComboItem(d, LT_RIVIMALLI, 1);
    pftest::ChooseComboItem(d, LT_SARAKE_1, 3);
    // Selecting -1 clears the list, which stands for a column without content: it is stored as 255
    // and its key is absent from the ini file.
    SendMessage(GetDlgItem(d, LT_SARAKE_1 + 2), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    pftest::ChooseComboItem(d, LT_HISTORIA, 1);
    CheckDlgButton(d, LT_KAIKKI, BST_CHECKED);
    pftest::Click(d, LT_OLETUS);
    EXPECT_EQ(Teksti(d, LT_VIESTIT), std::string(ini_polku) + " päivitetty");
  });
  EXPECT_EQ(tulostuksen_rivimalli, 22);
  EXPECT_EQ(Sarake[0], 51);
  EXPECT_EQ(Sarake[2], 255);
  EXPECT_EQ(tulostuksen_historia, 9);
  EXPECT_EQ(Tulostus_Vaintulos, 1);
  EXPECT_EQ(Ini("Rivimalli"), "Kaksirivinen");
  EXPECT_EQ(Ini("Sarake_1"), "Ero kärkeen");
  // Column 2 was not touched, so code 56 from SetUp is written, as the name of the entry rather
  // than its number.
  EXPECT_EQ(Ini("Sarake_2"), "Edellinen kisa");
  EXPECT_EQ(Ini("Sarake_3"), "(ei)");
  EXPECT_EQ(Ini("Vaintulos"), "1");
  EXPECT_EQ(Ini("HISTORIA"), "9");
}

TEST_F(LaajatTulosteet, NewDefaultsThatCannotBeWrittenAreNotReportedAsUpdated) {
  const std::string ini = std::string(ini_polku);
  // Points the ini path into a folder that does not exist, so the write fails and the message
  // field must stay empty.
  std::snprintf(ini_polku, sizeof ini_polku, "%s", Polku("puuttuva/kansio/Vantra.ini").c_str());
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    pftest::Click(d, LT_OLETUS);
    EXPECT_EQ(Teksti(d, LT_VIESTIT), "");
  });
  // Restored before the assertion below, which leaves the test on failure; otherwise the broken
  // path would stay in the global.
  std::snprintf(ini_polku, sizeof ini_polku, "%s", ini.c_str());
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
}

TEST_F(LaajatTulosteet, ForgettingPrintedClassesClearsTheirFlagAsAClassChange) {
  sarjat[h21_].LiputA |= SARJA_A_TULOKSET_TEHTY;
  sarjat[d21_].LiputA |= SARJA_A_TULOKSET_TEHTY;
  sarjat[h35_].LiputA &= ~SARJA_A_TULOKSET_TEHTY;
  // The counter is compared as a difference because its starting value is not fixed. Two classes
  // carry the flag and H35 does not, so it must grow by exactly 2.
  const std::uint32_t muutokset = muutoslaskuri;
  Avaa([&](HWND d) {
    pftest::Click(d, LT_UNOHDA);
    EXPECT_EQ(Teksti(d, LT_VIESTIT), "Tulostettuina oli 2 sarjaa, nyt ei yhtään");
  });
  EXPECT_EQ(sarjat[h21_].LiputA & SARJA_A_TULOKSET_TEHTY, 0u);
  EXPECT_EQ(sarjat[d21_].LiputA & SARJA_A_TULOKSET_TEHTY, 0u);
  EXPECT_EQ(muutoslaskuri - muutokset, 2u);
}

TEST_F(LaajatTulosteet, FinishArrivalsOfTheTimeWindow) {
  // Starts are at 9.00.00, so 3660000 ms, or 61 minutes, finishes at 10.01.00. The window begins
  // at 10.00.00 and keeps the dialog's initial length of ten minutes, so the finish at 10.12.00
  // falls outside.
  Uusi(h21_, 1, "Ensin Eino", KLO_10 - 3600000, 3660000, 1);   // 10.01.00
  Uusi(h21_, 2, "Sitten Sulo", KLO_10 - 3600000, 3900000, 2);  // 10.05.00
  Uusi(h21_, 3, "Myohemmin Mauri", KLO_10 - 3600000, 4320000, 3);  // 10.12.00
  Avaa([&](HWND d) {
    SetDlgItemText(d, LT_ALKU, "10.00.00");
    pftest::Click(d, LT_MAALIIN);
    EXPECT_EQ(Teksti(d, LT_VIESTIT), "Tehty rivejä 2 kpl");
    pftest::Click(d, LT_UUSI_ARKKI);
    EXPECT_EQ(Teksti(d, LT_VIESTIT), "Uusi tulosliuska aloitettu");
  });
  const std::string tulostettu = Tulostettu();
  EXPECT_NE(tulostettu.find("Ensin Eino"), std::string::npos) << tulostettu;
  EXPECT_NE(tulostettu.find("Sitten Sulo"), std::string::npos);
  EXPECT_EQ(tulostettu.find("Myohemmin Mauri"), std::string::npos);
}

TEST_F(LaajatTulosteet, PageBreaksBetweenClassesAndTheParticipationSummaryWhenAsked) {
  Uusi(h21_, 1, "Miesten Mikko", KLO_10, 3600000, 1);
  Uusi(d21_, 100, "Naisten Nea", KLO_10, 3700000, 1);
  sarjat[h21_].LiputA |= SARJA_A_VALMIS;
  sarjat[d21_].LiputA |= SARJA_A_VALMIS;
  // With page breaks each of the two classes ends its sheet, giving 2 form feeds, and the summary
  // adds a sheet for 3. Without breaks everything ends in a single one, with or without the
  // summary.
  const struct {
    bool sivunvaihto;
    unsigned char tilastot;
    int sivuja;  // form feeds
    int yhteenvetoja;
  } tapaukset[] = {{false, 0, 1, 0}, {true, 0, 2, 0}, {false, 1, 1, 1}, {true, 1, 3, 1}};
  // A sheet left empty by the last break gets no form feed of its own.
  for (const auto& t : tapaukset) {
    // The switch is an unsigned char and would be streamed as a character, so it is converted to
    // int for the trace.
    SCOPED_TRACE(testing::Message() << t.sivunvaihto << " " << int{t.tilastot});
    Tilastot = t.tilastot;
    // All rounds write to the same file, so its size beforehand marks where the output of this
    // round begins.
    const std::size_t alku = Tulostettu().size();
    Avaa([&](HWND d) {
      // The box is only ever ticked, never cleared: the third case follows one with breaks and
      // relies on the dialog opening with it unticked.
      if (t.sivunvaihto) CheckDlgButton(d, LT_SIVUNVAIHTO, BST_CHECKED);
      pftest::Click(d, LT_TULOSTA);
    });
    const std::string uusi = Tulostettu().substr(alku);
    EXPECT_EQ(std::count(uusi.begin(), uusi.end(), '\f'), t.sivuja) << uusi;
    EXPECT_EQ(uusi.find("Osallistujia: 2") != std::string::npos ? 1 : 0, t.yhteenvetoja) << uusi;
    EXPECT_NE(uusi.find("Naisten Nea"), std::string::npos);
  }
}

}  // namespace
