// The class sheet's page "Lajipiirteet": heats, class type, summing,
// line-up, charts and the federation codex, shown and applied.
#include "classes/sarjan_lajipiirteet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "classes/sarjan_ominaisuudet.h"
#include "draws/erakoodit.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "support/dialogiruudut.h"
#include "support/sarjasivutesti.h"
#include "support/testikansio.h"

namespace {

// Messages get default handling, because the window exists just to give the page and the sheet an
// owner.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The same family number as in the first two Eralaji rows: a class of this family counts as run in
// heats whatever its discipline.
constexpr int LAJI_UINTI = 90;

// Fixture that drives the page against real class records. A test fills a record in sarjat, opens
// the page with Avaa, works its controls, sends PSN_APPLY through Ilmoita and then reads the
// record back. The order matters: the page takes its initial state from the record and the global
// settings, so what it is to show must be set before Avaa.
class Lajipiirteet : public Kisatesti {
 protected:
  // The globals are reset here as well as in TearDown, since tests change them:
  // OletuskaavaKunSarjallaEiOmaa leaves Pistejako at 2, which would give later tests another
  // default formula. A failed ASSERT in SetUp makes gtest skip the test body but still run
  // TearDown, so TearDown has to cope with null handles.
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna_ = Luo_Testi_Ikkuna("LajipiirrePaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna_, nullptr);
    Rekisteroi_Ominaisuussivut();
    ominaisuustila = Ominaisuustila{};
    eramuodon_jatkajat = Eramuodon_Jatkajat{};
    sprinttiasetukset = Sprinttiasetukset{};
    pisteasetukset = Pisteasetukset{};
  }
  // Dialog scripts go first so that none of them outlives the variables its lambda captured. The
  // page is destroyed before the main window it was opened with, and the base class cleans up
  // last, when no window is left that could read the records.
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (sivu_ != nullptr) DestroyWindow(sivu_);
    sivu_ = nullptr;
    DestroyWindow(paaikkuna_);
    ominaisuustila = Ominaisuustila{};
    Kisatesti::TearDown();
  }

  // A cross-country class ranked by time, run at an interval start.
  int Hiihtosarja(const char* koodi) {
    const int sarja = Tee_Testisarja(koodi);
    // EXPECT with an early return, because ASSERT_ macros work only in functions returning void.
    // The index below 1 goes back to the caller, which must check it before touching sarjat.
    EXPECT_GE(sarja, 1);
    if (sarja < 1) return sarja;
    Sarja& s = sarjat[sarja];
    s.Sporttype_Family = LAJI_HIIHTO;
    s.Sporttype_Discipline = ALALAJI_VALIAIKALAHTO;
    s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
    s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    // KokoonpanoJaJarjestys relies on this start value when it expects the first sort key to be
    // the result, and on the time ranking flag above being set, since its click there has to clear
    // it.
    s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    return sarja;
  }

  // The page alone, created and activated as the sheet does it.
  HWND Avaa(int sarja) { return sivu_ = Avaa_Sarjan_Sivu(paaikkuna_, sarja, LAJIPIIRRESIVUN_POHJA, DlgSarjanHienosaato); }
  // Passes the page a property sheet notification without a sheet around it. After PSN_APPLY the
  // result PSNRET_NOERROR means that the page accepted its contents.
  LONG_PTR Ilmoita(UINT koodi) { return Sivun_Ilmoitus(sivu_, paaikkuna_, koodi); }
  bool Valittu(int id) const { return IsDlgButtonChecked(sivu_, id) == BST_CHECKED; }
  bool Sallittu(int id) const { return IsWindowEnabled(GetDlgItem(sivu_, id)) != FALSE; }
  std::string Teksti(int id) const { return Ruudun_Teksti(sivu_, id); }
  // Finds a list row by the code stored as its item data, so tests do not depend on the order or
  // wording of the rows. Returns the first match, or -1 when the code is not offered.
  int Rivi(int id, int koodi) const {
    const int rivit = static_cast<int>(SendDlgItemMessage(sivu_, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < rivit; ++i)
      if (SendDlgItemMessage(sivu_, id, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == koodi) return i;
    return -1;
  }
  // CB_GETCURSEL answers CB_ERR, which is negative, when nothing is selected. That case gives -1
  // here instead of asking for the data of a row that does not exist.
  int Valittu_Data(int id) const {
    const LRESULT rivi = SendDlgItemMessage(sivu_, id, CB_GETCURSEL, 0, 0);
    return rivi < 0 ? -1
                    : static_cast<int>(SendDlgItemMessage(sivu_, id, CB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
  }
  // A code missing from the list fails the ASSERT, which leaves this helper but not the calling
  // test: the test goes on with the old selection and may report further failures that follow from
  // this one.
  void Valitse(int id, int koodi) {
    const int rivi = Rivi(id, koodi);
    ASSERT_GE(rivi, 0) << "koodi " << koodi;
    pftest::ChooseComboItem(sivu_, id, rivi);
  }

  HWND paaikkuna_ = nullptr;
  HWND sivu_ = nullptr;
};

// ---- Heat classes ------------------------------------------------------------------------

struct Eralaji {
  int laji;
  int alalaji;
  // Expected both as the flag in the record and as the state of the check box, and also as the
  // enabled state of the level, no-timing and heat number controls.
  bool eramuotoinen;
};

// Takes the parameter through WithParamInterface because the fixture already derives from gtest's
// Test class; TestWithParam would bring in a second copy of it.
class Erasarjat : public Lajipiirteet, public ::testing::WithParamInterface<Eralaji> {};

// Opening the page is enough to set the heat flag in the record: no PSN_APPLY is sent before the
// checks. The flag is cleared beforehand, so a set flag can come only from the family and
// discipline given by the row.
TEST_P(Erasarjat, TunnistetaanNaytettaessa) {
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  sarjat[sarja].Sporttype_Family = static_cast<std::uint8_t>(GetParam().laji);
  sarjat[sarja].Sporttype_Discipline = static_cast<std::uint8_t>(GetParam().alalaji);
  sarjat[sarja].LiputA &= ~SARJA_A_ERAMUOTOINEN;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ((sarjat[sarja].LiputA & SARJA_A_ERAMUOTOINEN) != 0, GetParam().eramuotoinen);
  EXPECT_EQ(Valittu(LAJIPIIRRE_ERAMUOTOINEN), GetParam().eramuotoinen);
  EXPECT_EQ(Sallittu(LAJIPIIRRE_ERAN_TASO), GetParam().eramuotoinen);
  EXPECT_EQ(Sallittu(LAJIPIIRRE_EI_AIKAA), GetParam().eramuotoinen);
  EXPECT_EQ(Sallittu(LAJIPIIRRE_ERA), GetParam().eramuotoinen);
}

// Discipline 11 appears twice: with family 90 heats are expected and with family 1 they are not,
// so the family alone makes the difference there. Discipline 4 appears with families 1 and 70 and
// means heats in both.
INSTANTIATE_TEST_SUITE_P(Lajit, Erasarjat,
                         ::testing::Values(Eralaji{90, 0, true},     // swimming, whatever the discipline
                                           Eralaji{90, 11, true},
                                           Eralaji{1, 4, true},      // sprint skiing
                                           Eralaji{70, 4, true},     // the discipline decides in any family
                                           Eralaji{1, 7, true}, Eralaji{1, 8, true}, Eralaji{1, 12, true},
                                           Eralaji{40, 34, true},
                                           Eralaji{1, 11, false},    // interval start
                                           Eralaji{50, 5, false}));

TEST_F(Lajipiirteet, EratPoisNollaaEranJaRyhman) {
  const int sarja = Hiihtosarja("M20_Q1");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.LiputA |= SARJA_A_ERAMUOTOINEN | SARJA_A_EI_AIKAA;
  // The level is a number packed into LiputB, not a flag. OR puts it in correctly only while those
  // bits are still zero, as in a fresh class; over an older level the bits of both would mix.
  s.LiputB |= static_cast<std::uint32_t>(ERATASO_ALKUERA) << SARJA_B_ERAN_TASO_SIIRTO;
  s.Heat = 3;
  s.ClassGroup = 4;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Teksti(LAJIPIIRRE_ERA), "3");
  EXPECT_EQ(Valittu_Data(LAJIPIIRRE_ERAN_TASO), ERATASO_ALKUERA);
  // The box starts checked, so one click switches heats off. The level list is locked at once, but
  // the record changes only with PSN_APPLY, which must then clear the heat number, the level and
  // the group together with the flag.
  pftest::Click(sivu_, LAJIPIIRRE_ERAMUOTOINEN);
  EXPECT_FALSE(Sallittu(LAJIPIIRRE_ERAN_TASO));
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(s.Heat, 0);
  EXPECT_EQ(Sarjan_Eran_Taso(s), 0);
  EXPECT_EQ(s.ClassGroup, 0);
  EXPECT_EQ(s.LiputA & SARJA_A_ERAMUOTOINEN, 0u);
}

TEST_F(Lajipiirteet, EratPaalleAntaaRyhmanTasonJaEranumeron) {
  const int muu = Hiihtosarja("N20");
  ASSERT_GE(muu, 1);
  // The highest group in use before the test. The class under test has no group of its own and
  // must therefore get 6 + 1 = 7 when its heats are applied.
  sarjat[muu].ClassGroup = 6;
  const int sarja = Hiihtosarja("M20");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.LiputA |= SARJA_A_EI_AIKAA;  // off while the class has no heats
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_FALSE(Valittu(LAJIPIIRRE_ERAMUOTOINEN));
  pftest::Click(sivu_, LAJIPIIRRE_ERAMUOTOINEN);
  EXPECT_TRUE(Sallittu(LAJIPIIRRE_ERAN_TASO));
  // The click below toggles the box, so this check also guards the next step: from an unchecked
  // box the same click would set "no timing" instead of clearing it.
  EXPECT_TRUE(Valittu(LAJIPIIRRE_EI_AIKAA));
  pftest::Click(sivu_, LAJIPIIRRE_EI_AIKAA);  // the operator clears "no timing"
  // The level is picked before the number is typed, because a heat number belongs only to levels
  // above the first; with ERATASO_KARSINTA it would be stored as 0.
  Valitse(LAJIPIIRRE_ERAN_TASO, ERATASO_VALIERA);
  pftest::TypeText(sivu_, LAJIPIIRRE_ERA, "2");
  pftest::Click(sivu_, LAJIPIIRRE_PARIVAIHE);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_NE(s.LiputA & SARJA_A_ERAMUOTOINEN, 0u);
  EXPECT_EQ(s.LiputA & SARJA_A_EI_AIKAA, 0u);
  EXPECT_EQ(Sarjan_Eran_Taso(s), ERATASO_VALIERA);
  EXPECT_EQ(s.Heat, 2);
  EXPECT_EQ(s.ClassGroup, 7);  // one above the highest group in use
  EXPECT_EQ(s.LiputD & SARJA_D_PARIVAIHE, 0u);  // was disabled while heats were off
}

TEST_F(Lajipiirteet, EranumeroVainTasonYlittaessaYhden) {
  const int sarja = Hiihtosarja("M20_K");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.LiputA |= SARJA_A_ERAMUOTOINEN;
  s.LiputB |= static_cast<std::uint32_t>(ERATASO_KARSINTA) << SARJA_B_ERAN_TASO_SIIRTO;
  // A number left over from earlier use. At this level the page shows an empty box for it, and
  // applying without any edit writes 0 over the 9.
  s.Heat = 9;
  s.ClassGroup = 2;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Teksti(LAJIPIIRRE_ERA), "");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(s.Heat, 0);
  EXPECT_EQ(Sarjan_Eran_Taso(s), ERATASO_KARSINTA);
  // A class that already has a group keeps it. A new number, as in
  // EratPaalleAntaaRyhmanTasonJaEranumeron, is given to a class that had none.
  EXPECT_EQ(s.ClassGroup, 2);
}

// ---- Class type ------------------------------------------------------------------------

struct Tyypinvaihto {
  int vanha;
  int uusi;
  // Goes into the record's Athletes field. Any count above zero in the rows with new type 15 keeps
  // the class at its old type.
  int kilpailijoita;
  int tyyppi;  // afterwards
  // Legs after applying. The record starts with 3 in each row, so 3 here means that they were kept
  // and 0 that they were cleared.
  int osuuksia;
};

class Tyypit : public Lajipiirteet, public ::testing::WithParamInterface<Tyypinvaihto> {};

TEST_P(Tyypit, Vaihto) {
  const Tyypinvaihto& t = GetParam();
  const int sarja = Hiihtosarja("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  // The type fills the lowest bits of LiputB as a plain number, so the old one is masked out
  // before the new one is put in; the other bits of the field stay as they were.
  s.LiputB = (s.LiputB & ~SARJA_B_TYYPPI_MASKI) | static_cast<std::uint32_t>(t.vanha);
  s.Athletes = static_cast<std::uint16_t>(t.kilpailijoita);
  s.Legs = 3;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Valittu_Data(LAJIPIIRRE_TYYPPI), t.vanha);
  Valitse(LAJIPIIRRE_TYYPPI, t.uusi);
  // A type that cannot be taken does not stop the sheet. With {0, 15, 12, 0, 3} the list accepts
  // 15 and the page answers PSNRET_NOERROR, yet the record keeps type 0 and its 3 legs.
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(Sarjan_Tyyppi(s), t.tyyppi);
  EXPECT_EQ(s.Legs, t.osuuksia);
}

// The first and third rows differ only in the number of competitors, 12 against 0, so that count
// alone decides whether type 15 is taken. The second row shows that a single competitor is enough
// to block it.
INSTANTIATE_TEST_SUITE_P(Sarjatyypit, Tyypit,
                         ::testing::Values(Tyypinvaihto{0, 15, 12, 0, 3},  // competitors: stays
                                           Tyypinvaihto{2, 15, 1, 2, 3},
                                           Tyypinvaihto{0, 15, 0, 15, 3},  // empty: taken
                                           Tyypinvaihto{2, 0, 5, 0, 0},    // normal: no legs
                                           Tyypinvaihto{0, 4, 5, 4, 0},    // leg class: no legs
                                           Tyypinvaihto{0, 1, 5, 1, 3}));

// ---- Summing into another class ----------------------------------------------------------

TEST_F(Lajipiirteet, SummasarjaNakyyJaTallentuuTunnuksena) {
  const int joukkue = Hiihtosarja("JOUK");
  ASSERT_GE(joukkue, 1);
  sarjat[joukkue].LiputB |= SARJATYYPPI_JOUKKUE;  // no summing code of its own
  const int sarja = Hiihtosarja("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.LiputA |= SARJA_A_SUMMATAAN;
  s.SumClass = sarjat[joukkue].Cluniqid;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_TRUE(Valittu(LAJIPIIRRE_SUMMATAAN));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(sivu_, LAJIPIIRRE_SUMMASARJA)));
  EXPECT_EQ(Teksti(LAJIPIIRRE_SUMMASARJA), "JOUK");
  // The receiver has no summing code, so the page falls back to PISTEKAAVA_EI_PISTEITA. In
  // SummausPoisPiilottaaJaNollaa the receiver has code 1 and the class's own formula is shown
  // instead.
  EXPECT_EQ(Valittu_Data(LAJIPIIRRE_PISTEKAAVA), PISTEKAAVA_EI_PISTEITA);
  // The id, not the index, is stored: move the receiving class's id away from its index.
  sarjat[joukkue].Cluniqid = 40;
  // The id is changed after the page was opened, so 40 can reach the record only if the page looks
  // up the chosen class's id while applying. An id remembered from opening, or the index itself,
  // would give another number.
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(s.SumClass, 40);
  EXPECT_EQ(Sarjan_Pistekaava(s), PISTEKAAVA_EI_PISTEITA);
  EXPECT_NE(s.LiputA & SARJA_A_SUMMATAAN, 0u);
}

TEST_F(Lajipiirteet, SummausPoisPiilottaaJaNollaa) {
  const int joukkue = Hiihtosarja("JOUK");
  ASSERT_GE(joukkue, 1);
  sarjat[joukkue].LiputB |= SARJATYYPPI_KOKONAISTULOS | (1u << SARJA_B_SUMMAUS_SIIRTO);
  const int sarja = Hiihtosarja("H21");
  Sarja& s = sarjat[sarja];
  s.LiputA |= SARJA_A_SUMMATAAN;
  s.LiputB |= 3u << SARJA_B_PISTEKAAVA_SIIRTO;
  // The index can stand in for the id here because a fresh test class has an id equal to its index
  // and this test does not move it.
  s.SumClass = static_cast<std::uint16_t>(joukkue);
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Valittu_Data(LAJIPIIRRE_PISTEKAAVA), 3);  // the receiver sums: the own formula stays
  pftest::Click(sivu_, LAJIPIIRRE_SUMMATAAN);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(sivu_, LAJIPIIRRE_SUMMASARJA)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(sivu_, LAJIPIIRRE_PISTEKAAVA)));
  // The list is hidden by now but still holds its selection. The test empties it as well, so the
  // zero SumClass checked below belongs to both steps together, not to the check box alone.
  pftest::ChooseComboItem(sivu_, LAJIPIIRRE_SUMMASARJA, 0);  // "(ei)"
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(s.LiputA & SARJA_A_SUMMATAAN, 0u);
  EXPECT_EQ(s.SumClass, 0);
}

// Going to another page and back must not take the stored index for an id.
TEST_F(Lajipiirteet, SummasarjaSailyyPalatessaSivulle) {
  const int joukkue = Hiihtosarja("JOUK");
  ASSERT_GE(joukkue, 1);
  sarjat[joukkue].LiputB |= SARJATYYPPI_JOUKKUE;
  // Suppose this class sits at index 1: it gets id 40 while the next class gets id 1. If the page
  // kept index 1 in the record and read it as an id on return, it would show "SEURA"; with equal
  // ids and indexes the mix-up would go unseen.
  sarjat[joukkue].Cluniqid = 40;
  const int toinen = Hiihtosarja("SEURA");  // its id is the first team class's index
  ASSERT_GE(toinen, 1);
  sarjat[toinen].LiputB |= SARJATYYPPI_JOUKKUE;
  sarjat[toinen].Cluniqid = static_cast<std::uint16_t>(joukkue);
  const int sarja = Hiihtosarja("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.LiputA |= SARJA_A_SUMMATAAN;
  s.SumClass = 40;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Teksti(LAJIPIIRRE_SUMMASARJA), "JOUK");
  // What a sheet sends when the user leaves a page and comes back. The page stores its controls on
  // the first and fills them again from the record on the second, so the value makes a full round
  // trip.
  Ilmoita(PSN_KILLACTIVE);
  Ilmoita(PSN_SETACTIVE);
  EXPECT_EQ(Teksti(LAJIPIIRRE_SUMMASARJA), "JOUK");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(s.SumClass, 40);
}

TEST_F(Lajipiirteet, OletuskaavaKunSarjallaEiOmaa) {
  // Must be set before the page opens. The class has no formula of its own, so the list has to
  // start from this race-wide setting.
  pisteasetukset.Pistejako = 2;
  const int sarja = Hiihtosarja("H21");
  ASSERT_GE(sarja, 1);
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Valittu_Data(LAJIPIIRRE_PISTEKAAVA), 2);
  EXPECT_FALSE(Valittu(LAJIPIIRRE_SUMMATAAN));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(sivu_, LAJIPIIRRE_SUMMASARJA)));
}

// ---- Line-up, sort keys -----------------------------------------------------------------

TEST_F(Lajipiirteet, KokoonpanoJaJarjestys) {
  const int sarja = Hiihtosarja("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.Teamsize = 2;
  ASSERT_NE(Avaa(sarja), nullptr);
  // The member count is locked until a separate line-up is switched on, even though the record
  // already holds 2. The stored value then appears in the box without being typed.
  EXPECT_FALSE(Sallittu(LAJIPIIRRE_JASENIA));
  EXPECT_EQ(Valittu_Data(LAJIPIIRRE_ENSIMMAINEN), JARJESTYSKENTTA_TULOS);
  pftest::Click(sivu_, LAJIPIIRRE_KOKOONPANO);
  EXPECT_TRUE(Sallittu(LAJIPIIRRE_JASENIA));
  EXPECT_EQ(Teksti(LAJIPIIRRE_JASENIA), "2");
  pftest::TypeText(sivu_, LAJIPIIRRE_JASENIA, "999");  // more than the field holds
  Valitse(LAJIPIIRRE_ENSIMMAINEN, JARJESTYSKENTTA_PISTEET);
  pftest::Click(sivu_, LAJIPIIRRE_SUUREMPI_PAREMPI);
  pftest::Click(sivu_, LAJIPIIRRE_AJAN_MUKAAN);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // The number is limited to the largest value of the one-byte field. Plain truncation would have
  // stored 999 - 3 x 256 = 231.
  EXPECT_EQ(s.Teamsize, 255);
  EXPECT_NE(s.LiputB & SARJA_B_ERILLINEN_KOKOONPANO, 0u);
  EXPECT_EQ(s.BestSeqFields_First, JARJESTYSKENTTA_PISTEET);
  EXPECT_NE(s.LiputA & SARJA_A_SUUREMPI_PAREMPI, 0u);
  EXPECT_EQ(s.LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS, 0u);
}

// ---- Charts and codex --------------------------------------------------------------------

TEST_F(Lajipiirteet, KaavioAntaaJatkajat) {
  const int sarja = Hiihtosarja("M20_Q1");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  // The heat flag is not set by hand: the sprint discipline makes the page switch heats on when it
  // opens, and that unlocks the chart buttons used below.
  s.Sporttype_Discipline = ALALAJI_SPRINTTI;
  s.LiputB |= static_cast<std::uint32_t>(ERATASO_ALKUERA) << SARJA_B_ERAN_TASO_SIIRTO;
  s.Schema = 0;
  ASSERT_NE(Avaa(sarja), nullptr);
  // Nothing stored yet: the chart's defaults.
  EXPECT_TRUE(Valittu(LAJIPIIRRE_KAAVIO_30));
  EXPECT_EQ(Teksti(LAJIPIIRRE_JATKOON_SIJOILTA), "2");
  EXPECT_EQ(Teksti(LAJIPIIRRE_JATKOON_AJOILTA), "2");
  // The chart buttons have consecutive ids, and the offset from the first is the value stored in
  // Schema: 0 for "30", 1 for "24" and 2 for "18". Their ids must stay in this order.
  pftest::Click(sivu_, LAJIPIIRRE_KAAVIO_30 + 1);  // "24"
  EXPECT_EQ(Teksti(LAJIPIIRRE_JATKOON_SIJOILTA), "2");
  EXPECT_EQ(Teksti(LAJIPIIRRE_JATKOON_AJOILTA), "4");
  pftest::Click(sivu_, LAJIPIIRRE_KAAVIO_30 + 2);  // "18"
  EXPECT_EQ(Teksti(LAJIPIIRRE_JATKOON_SIJOILTA), "3");
  EXPECT_EQ(Teksti(LAJIPIIRRE_JATKOON_AJOILTA), "3");
  // Typed after the last chart click on purpose, since a click fills both boxes with the chart's
  // defaults. The 5 must win over the default 3 when the page is applied.
  pftest::TypeText(sivu_, LAJIPIIRRE_JATKOON_AJOILTA, "5");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(s.Schema, 2);
  EXPECT_EQ(s.Jatkoon_Sijoilta, 3);
  EXPECT_EQ(s.Jatkoon_Ajoilta, 5);
}

// Heats switched on here: the chart was never shown, so the stored one stays.
TEST_F(Lajipiirteet, EratPaalleSivullaPitaaKaavion) {
  const int sarja = Hiihtosarja("M20");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.Schema = 2;
  s.Jatkoon_Sijoilta = 3;
  // Differs from the default 3 that chart "18" gives, so the test would notice if applying put the
  // chart's defaults over the stored numbers.
  s.Jatkoon_Ajoilta = 1;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_FALSE(Sallittu(LAJIPIIRRE_KAAVIO_30));
  pftest::Click(sivu_, LAJIPIIRRE_ERAMUOTOINEN);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_NE(s.LiputA & SARJA_A_ERAMUOTOINEN, 0u);
  EXPECT_EQ(s.Schema, 2);
  EXPECT_EQ(s.Jatkoon_Sijoilta, 3);
  EXPECT_EQ(s.Jatkoon_Ajoilta, 1);
}

// Built with Tee_Testisarja because Hiihtosarja would make it a skiing class. The family switches
// heats on, and the chart and its two counts must still stay locked: heats alone do not unlock
// them.
TEST_F(Lajipiirteet, KaavioPoisMuiltaKuinHiihdolta) {
  const int sarja = Tee_Testisarja("U50");
  ASSERT_GE(sarja, 1);
  sarjat[sarja].Sporttype_Family = LAJI_UINTI;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_TRUE(Valittu(LAJIPIIRRE_ERAMUOTOINEN));
  EXPECT_FALSE(Sallittu(LAJIPIIRRE_KAAVIO_30));
  EXPECT_FALSE(Sallittu(LAJIPIIRRE_JATKOON_SIJOILTA));
}

TEST_F(Lajipiirteet, FisCodex) {
  const int sarja = Hiihtosarja("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.LiputC |= SARJA_C_SKI_CLASSIC;
  s.Codex = 2411;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_FALSE(Valittu(LAJIPIIRRE_FIS));
  EXPECT_TRUE(Valittu(LAJIPIIRRE_VISMA));
  EXPECT_EQ(Teksti(LAJIPIIRRE_CODEX), "2411");
  // Clears the one federation box that was set. With neither box checked the codex has no owner
  // and its field is locked, so FIS must be checked before the new number can be typed.
  pftest::Click(sivu_, LAJIPIIRRE_VISMA);
  EXPECT_FALSE(Sallittu(LAJIPIIRRE_CODEX));
  pftest::Click(sivu_, LAJIPIIRRE_FIS);
  EXPECT_TRUE(Sallittu(LAJIPIIRRE_CODEX));
  pftest::TypeText(sivu_, LAJIPIIRRE_CODEX, "3001");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(s.Codex, 3001);
  EXPECT_NE(s.LiputA & SARJA_A_ON_FIS_SARJA, 0u);
  EXPECT_EQ(s.LiputC & SARJA_C_SKI_CLASSIC, 0u);
}

TEST_F(Lajipiirteet, MuuLajiPitaaFisTiedot) {
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  s.Sporttype_Family = LAJI_PYORAILY;
  s.LiputA |= SARJA_A_ON_FIS_SARJA;
  s.LiputC |= SARJA_C_SKI_CLASSIC;
  // The record type still says skiing while the family is cycling. Nothing is edited before
  // applying, so the codex and both flags must come through as they were and not be overwritten
  // from controls that do not concern this class.
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  s.Codex = 77;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(s.Codex, 77);
  EXPECT_NE(s.LiputA & SARJA_A_ON_FIS_SARJA, 0u);
  EXPECT_NE(s.LiputC & SARJA_C_SKI_CLASSIC, 0u);
}

TEST_F(Lajipiirteet, SoveltaminenKirjaaMuutoksen) {
  const int sarja = Hiihtosarja("H21");
  ASSERT_GE(sarja, 1);
  ASSERT_NE(Avaa(sarja), nullptr);
  // Set after opening, so that anything the opening itself recorded is left out and the step from
  // 10 to 11 belongs to the apply alone. Applying counts as one change even though no control was
  // touched.
  muutoslaskuri = 10;
  std::memset(muutetut_sarjat, 0, static_cast<std::size_t>((MaximiSarjat + 15) / 8));
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(muutoslaskuri, 11u);
  // One bit per class, highest bit first. Class 10, for example, is in byte 1 under the mask 0x80
  // >> 2 = 0x20.
  EXPECT_NE(muutetut_sarjat[sarja / 8] & (0x80 >> (sarja % 8)), 0);
  EXPECT_EQ(ominaisuustila.aloitussivu, SIVU_HIENOSAATO);
}

// ---- The sheet ---------------------------------------------------------------------------

TEST_F(Lajipiirteet, SivunOtsikko) {
  const int sarja = Hiihtosarja("H21");
  ASSERT_GE(sarja, 1);
  ASSERT_NE(Avaa(sarja), nullptr);
  char otsikko[100];
  GetWindowText(sivu_, otsikko, sizeof otsikko);
  // EXPECT_STREQ compares bytes, so the ä and ö must have the same encoding in the page's title
  // and in this source file.
  EXPECT_STREQ(otsikko, "(127) Sarjan lajin hienosäätö");
}

TEST_F(Lajipiirteet, KuvaSivusta) {
  const int joukkue = Hiihtosarja("SEURAT");
  ASSERT_GE(joukkue, 1);
  sarjat[joukkue].LiputB |= SARJATYYPPI_JOUKKUE | (1u << SARJA_B_SUMMAUS_SIIRTO);
  const int sarja = Hiihtosarja("M20_Q2");
  ASSERT_GE(sarja, 1);
  Sarja& s = sarjat[sarja];
  Kopioi_Teksti_Kenttaan(s.Classname, "Miehet 20 alkuerä 2", sizeof s.Classname);
  s.Sporttype_Discipline = ALALAJI_SPRINTTI;
  s.LiputA |= SARJA_A_SUMMATAAN | SARJA_A_ON_FIS_SARJA;
  s.SumClass = static_cast<std::uint16_t>(joukkue);
  s.LiputB |= (static_cast<std::uint32_t>(ERATASO_ALKUERA) << SARJA_B_ERAN_TASO_SIIRTO) |
              (2u << SARJA_B_PISTEKAAVA_SIIRTO);
  s.Heat = 2;
  s.ClassGroup = 1;
  s.Schema = 1;
  s.Codex = 2411;
  std::string kuva;
  bool eramuotoinen = false;
  // The script has to be in place before Sarjan_Ominaisuudet is called, because that call returns
  // only after the sheet has closed. Results leave the lambda through the captured variables and
  // are checked afterwards.
  pftest::OnDialog("SARJAN_NIMI_TIEDOT", [&](HWND arkki) {
    // A sheet creates a page when it is first shown, and PropSheet_IndexToHwnd gives null before
    // that. Selecting the page first makes the handle available, and pumping messages lets it be
    // drawn before the picture is taken.
    PropSheet_SetCurSel(arkki, SIVU_HIENOSAATO);
    pftest::Pump();
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_HIENOSAATO);
    eramuotoinen = sivu != nullptr && IsDlgButtonChecked(sivu, LAJIPIIRRE_ERAMUOTOINEN) == BST_CHECKED;
    kuva = pftest::SavePicture(arkki, "sarjan_lajipiirteet.png");
    pftest::Click(arkki, IDCANCEL);
  });
  Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0);
  EXPECT_TRUE(eramuotoinen);
  EXPECT_FALSE(kuva.empty());
}

}  // namespace
