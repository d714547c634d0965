// The card unloading window EMITPURKU, run for real: opening, showing a card
// with its holder, finding holders by bib and name, attaching a card,
// editing and confirming punches, checking a card against a course, a
// course from a card, a relay team's changeovers, the punch file, and the
// menu command that opens and closes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "competitors/joukkueet.h"
#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/propsheet.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/viestijoukkueet.h"
#include "support/dialogiruudut.h"
#include "support/korttitesti.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "transponders/emitkortit.h"
#include "transponders/emitpurku.h"
#include "transponders/radat.h"

namespace {

using Rivit = std::vector<std::string>;
// Times of day are in milliseconds from midnight: 10 * 3600 * 1000 = 36000000. Card punches are in
// whole seconds, so a punch of 600 counted from this start falls at 36600000.
constexpr std::int32_t K10_00_00 = 36000000;
// A COLORREF keeps red in its lowest byte (0x00BBGGRR), so 0x0000FF is red rather than blue, and
// yellow below is red and green together.
constexpr COLORREF PUNAINEN = 0x0000FF;
constexpr COLORREF VIHREA = 0x00FF00;
constexpr COLORREF KELTAINEN = 0x00FFFF;

// Gives the tests a known start: an empty card store, no unloading window, one class H21 and two
// courses in the settings. Tests store their cards and competitors first and then call Avaa,
// because the window fills its boxes while it is being created. The globals changed here are put
// back in TearDown.
class Emitpurku : public Korttitesti {
 protected:
  void SetUp() override {
    Korttitesti::SetUp();
    Rekisteroi_Emitpurku();
    // The decimal mark is a global that shapes the displayed times. It is pinned to '.' so that
    // expected texts such as "1:05.0" hold whatever was set before, and the earlier value is kept
    // for TearDown.
    aiempi_merkki_ = aikamerkki;
    aikamerkki = '.';
    Tyhjenna_Emitkortit();
    emit_purkuikkuna = nullptr;
    // The class index is used to address sarjat below, so a failed creation has to end SetUp here.
    h21_ = Tee_Testisarja("H21");
    ASSERT_GT(h21_, 0);
    // H21 runs R1. A competitor without a course of their own is therefore shown and checked
    // against 31, 32, 33, while R2 with its two controls is easy to tell apart by the length of
    // the control list.
    Kopioi_Teksti_Kenttaan(sarjat[h21_].ClassTrack, "R1", sizeof sarjat[h21_].ClassTrack);
    Kirjoita("RADAT", "R1", "(31);(32);(33)");
    Kirjoita("RADAT", "R2", "(41);(42)");
  }
  // Undoes SetUp in reverse, with the base class last. Sharing is turned off and the queue emptied
  // first, so tests that turn sharing on need not clean up after themselves, even when an ASSERT
  // ends them early.
  void TearDown() override {
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    // A test may have closed the window itself, leaving an old handle in d_, or may never have
    // opened one. IsWindow covers both cases.
    if (IsWindow(d_)) DestroyWindow(d_);
    pftest::ClearDialogScripts();
    Tyhjenna_Emitkortit();
    emit_purkuikkuna = nullptr;
    aikamerkki = aiempi_merkki_;
    Korttitesti::TearDown();
  }
  // Returns a copy of the stored card, so a test sees what has been confirmed into the store and
  // not what the window's list shows at the moment. The card starts zeroed, so its fields are
  // defined even if the copy fails and the expectation is recorded.
  static Emitkortti Tallessa(std::int32_t numero) {
    Emitkortti k{};
    EXPECT_TRUE(Kopioi_Emitkortti(numero, &k));
    return k;
  }
  // Adds a competitor to H21 and returns the index into kilpailijat. The window keeps that same
  // index as the item data of its name box, which is how tests tell who is shown. An empty tag
  // text stands for no card.
  int Urheilija(int numero, const char* nimi, const char* tagi1 = "", const char* tagi2 = "") {
    const int karsina = Lisaa_Kilpailija(h21_, numero, nimi, 0);
    EXPECT_GE(karsina, 0);
    // Pakkaa_Tunnistin takes a writable buffer and a length, so the constant arguments are copied
    // into strings first.
    std::string t1 = tagi1, t2 = tagi2;
    Pakkaa_Tunnistin(kilpailijat[karsina]->Tag, t1.data(), static_cast<int>(t1.size()));
    Pakkaa_Tunnistin(kilpailijat[karsina]->Transponder2, t2.data(), static_cast<int>(t2.size()));
    return karsina;
  }
  // Creates the window modeless, so the call returns and the test can go on pressing buttons.
  // WM_INITDIALOG has been handled by then, so the boxes are already filled. The handle is kept in
  // d_ for TearDown to destroy.
  HWND Avaa() {
    d_ = CreateDialogParam(nullptr, "EMITPURKU", nullptr, DlgEmitpurku, 0);
    EXPECT_NE(d_, nullptr);
    return d_;
  }
  // Chooses the card in the card box as the operator would (the card is examined).
  static void Valitse_Kortti(HWND d, const char* numero) {
    // The row is looked up by its text, because a card's place in the box changes as cards are
    // stored: after 777, 888 and 999 the box reads 999, 888, 777.
    const Rivit v = Valinnat(d, PURKU_KORTTI);
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i] == numero) {
        pftest::ChooseComboItem(d, PURKU_KORTTI, static_cast<int>(i));
        return;
      }
    // Reached when no row matched. The failure is recorded but does not stop the test, so later
    // expectations may fail as a consequence.
    ADD_FAILURE() << "no card " << numero;
  }
  static bool Kaytossa(HWND d, int tunnus) { return IsWindowEnabled(GetDlgItem(d, tunnus)) != FALSE; }
  static bool Valittu(HWND d, int tunnus) { return IsDlgButtonChecked(d, tunnus) == BST_CHECKED; }
  // Reads the colour of the frame drawn around the status text, by taking the pixel in the middle
  // of the status control's top edge in the dialog's own coordinates. The tests expect green for a
  // good result, yellow for a card that is not the competitor's, and red for an error.
  static COLORREF Kehys(HWND d) {
    const RECT r = pftest::RectIn(GetDlgItem(d, PURKU_TILA), d);
    return pftest::BackingPixel(d, (r.left + r.right) / 2, r.top);
  }
  // Gives the prompts shown so far as "caption: text", in order. The record is not cleared between
  // calls, so an expected list must also contain the prompts from earlier in the same test.
  Rivit Kysymykset() const {
    Rivit k;
    for (const Prompt& p : vastaaja_.shown) k.push_back(p.caption + ": " + p.text);
    return k;
  }

  int h21_ = 0;
  // Stays null until Avaa runs. A test that opens the window by the menu command has to set it
  // itself if TearDown is to destroy the window.
  HWND d_ = nullptr;
  // Answers prompts and file dialogs from a queue. An answer must be queued before the click that
  // raises the question, because the question is asked and answered inside that click.
  pftest::ScriptedResponder vastaaja_;

 private:
  char aiempi_merkki_ = '.';
};

// ---- The punch list ---------------------------------------------------------------------

TEST_F(Emitpurku, LeimauslistaNayttaaAjalliset) {
  HWND d = Avaa();
  struct Tapaus {
    const char* mika;
    std::vector<std::pair<int, int>> leimat;  // from position 0
    Rivit rivit;
    std::vector<int> koodit;
    // The position where the walk stopped, which is the return value expected from
    // Tayta_Leimauslista. In the first case the empty punch is at position 3, so 3 is returned and
    // the timed 33 at position 4 is never reached.
    int loppu;
  };
  const Tapaus tapaukset[] = {
      {"the card's zero without time is passed over; an empty punch ends the list",
       {{0, 0}, {31, 65}, {32, 3725}, {0, 0}, {33, 4000}},
       {"1:05.0  [31]", "1:02:05.0  [32]"}, {31, 32}, 3},
      {"a punch without time is not listed but does not end it",
       {{0, 0}, {31, 65}, {77, 0}, {33, 90}},
       {"1:05.0  [31]", "1:30.0  [33]"}, {31, 33}, 50},
      {"a second 250 right after a listed 250 ends the list",
       {{0, 0}, {31, 9}, {250, 100}, {250, 101}, {40, 120}},
       {"9.0  [31]", "1:40.0  [250]"}, {31, 250}, 3},
      {"a timed position 0 is listed",
       {{0, 5}, {31, 60}},
       {"5.0  [0]", "1:00.0  [31]"}, {0, 31}, 2},
  };
  for (const Tapaus& t : tapaukset) {
    // A fresh zeroed card for each case, so the positions after the given punches are empty. The
    // last case has punches at 0 and 1 and therefore ends at position 2.
    Emitkortti k{};
    int i = 0;
    for (const auto& [koodi, aika] : t.leimat) {
      k.leimat[i].koodi = static_cast<std::uint8_t>(koodi);
      k.leimat[i].aika = static_cast<std::uint16_t>(aika);
      ++i;
    }
    // Position 1..49 filled past the list in case 2, so that the walk runs to the end.
    if (t.loppu == 50)
      for (int j = i; j < EMIT_LEIMOJA; ++j) k.leimat[j] = {5, 0};
    // The return value, the row texts and the codes kept as item data are checked separately.
    // Times are seconds: 3725 is 1 h 2 min 5 s and is shown as "1:02:05.0".
    EXPECT_EQ(Tayta_Leimauslista(&k, d, PURKU_LEIMAT), t.loppu) << t.mika;
    EXPECT_EQ(Lista(d, PURKU_LEIMAT), t.rivit) << t.mika;
    EXPECT_EQ(Datat(d, PURKU_LEIMAT), t.koodit) << t.mika;
  }
  // A null card is accepted and still empties the list, which at this point holds the rows of the
  // last case.
  EXPECT_EQ(Tayta_Leimauslista(nullptr, d, PURKU_LEIMAT), 0);
  EXPECT_TRUE(Lista(d, PURKU_LEIMAT).empty());
}

// ---- Opening ------------------------------------------------------------------------------

TEST_F(Emitpurku, IlmanKorttejaKaikkiKasitelty) {
  HWND d = Avaa();
  EXPECT_EQ(emit_purkuikkuna.load(), d);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Kaikki käsitelty");
  EXPECT_EQ(Kehys(d), VIHREA);
  EXPECT_EQ(Lista(d, PURKU_RADAT), (Rivit{"R1", "R2"}));
  for (int nappi : {PURKU_MUUTA, PURKU_VAHVISTA, PURKU_POISTA, PURKU_OSUUSAJAT})
    EXPECT_FALSE(Kaytossa(d, nappi)) << nappi;
  // With no cards stored the card box is empty, so examining is refused with a text in the status
  // field instead of a prompt.
  pftest::Click(d, PURKU_TUTKI);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Ei annettua tunnistinnumeroa");
  pftest::Click(d, PURKU_LOPETUS);
  EXPECT_FALSE(IsWindow(d));
  // The global handle must be cleared on closing, because the menu command reads it to decide
  // whether to open or to close the window.
  EXPECT_EQ(emit_purkuikkuna.load(), nullptr);
}

// With a single card in the store the window examines it while opening, without any choice by the
// operator. The holder is found even though the card is in the second tag and the first is empty.
TEST_F(Emitpurku, AinoaKorttiTutkitaanHeti) {
  const int k = Urheilija(5, "Virtanen Ville", "", "123");
  Kortti(123, {{31, 60}, {32, 120}, {33, 180}});
  HWND d = Avaa();
  EXPECT_EQ(Valinnat(d, PURKU_KORTTI), (Rivit{"123"}));
  EXPECT_EQ(Lista(d, PURKU_LEIMAT), (Rivit{"1:00.0  [31]", "2:00.0  [32]", "3:00.0  [33]"}));
  EXPECT_EQ(Teksti(d, PURKU_NUMERO), "5");
  EXPECT_EQ(Valinnat(d, PURKU_NIMI), (Rivit{"Virtanen Ville"}));
  // The item data carries the competitor's index, so it identifies the person even where names are
  // alike.
  EXPECT_EQ(SendDlgItemMessage(d, PURKU_NIMI, CB_GETITEMDATA, 0, 0), k);
  // The second tag holds the card: no warning.
  EXPECT_EQ(Teksti(d, PURKU_TAGI1), "0");
  EXPECT_EQ(Teksti(d, PURKU_TAGI2), "123");
  EXPECT_EQ(Teksti(d, PURKU_TILA), "");
  EXPECT_EQ(Teksti(d, PURKU_OMA_RATA), "R1");
  EXPECT_EQ(Teksti(d, PURKU_RATA), "R1");
  EXPECT_EQ(Lista(d, PURKU_PISTEET).size(), 3u);
  // The punches match R1, yet the box is not ticked: showing a card does not check it. The tick
  // and the split times button follow the competitor's TILA_RASTITARKISTUS flag, which nothing has
  // set here.
  EXPECT_FALSE(Valittu(d, PURKU_RATA_OK));
  EXPECT_FALSE(Kaytossa(d, PURKU_RASTIAJAT));
  EXPECT_FALSE(Valittu(d, PURKU_VIESTI));
  pftest::SavePicture(d, "emitpurku.png");
  EXPECT_TRUE(Kysymykset().empty());
}

// ---- Showing a card ---------------------------------------------------------------------

TEST_F(Emitpurku, KortinNayttoJaHaltija) {
  const int toinen = Urheilija(7, "Aho Anna", "999");
  const int oma = Urheilija(8, "Berg Bo", "456");
  // The flag is set directly instead of by running a check, so this test covers only how the
  // window shows it.
  kilpailijat[oma]->Flags |= TILA_RASTITARKISTUS;
  Kortti(456, {{31, 10}});
  Kortti(457, {{31, 10}});
  HWND d = Avaa();
  // The return value tells how far the display got: 0 when the card was shown, -1 when the card is
  // not in the store, and -2 (next test) when the competitor's course name matches no course.
  EXPECT_EQ(Nayta_Kortti_Purussa(456, oma, d), 0);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "");
  EXPECT_TRUE(Valittu(d, PURKU_RATA_OK));
  EXPECT_TRUE(Kaytossa(d, PURKU_RASTIAJAT));
  // Neither tag holds the card.
  EXPECT_EQ(Nayta_Kortti_Purussa(456, toinen, d), 0);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Urheilijalla on eri EMIT");
  EXPECT_EQ(Kehys(d), KELTAINEN);
  EXPECT_EQ(Teksti(d, PURKU_TAGI1), "999");
  EXPECT_FALSE(Valittu(d, PURKU_RATA_OK));
  EXPECT_FALSE(Kaytossa(d, PURKU_RASTIAJAT));
  // Without a competitor only the punches; the bib box is cleared.
  EXPECT_EQ(Nayta_Kortti_Purussa(457, -1, d), 0);
  EXPECT_EQ(Teksti(d, PURKU_NUMERO), "");
  EXPECT_TRUE(Valinnat(d, PURKU_NIMI).empty());
  // A card not stored.
  EXPECT_EQ(Nayta_Kortti_Purussa(4242, oma, d), -1);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Ei leimauksia??");
  EXPECT_EQ(Kehys(d), PUNAINEN);
  EXPECT_TRUE(Kysymykset().empty());
}

// The course is chosen from the competitor when TILA_OMA_HAJONTA is set, and otherwise from the
// class. H21 has R1, so seeing R2 with two controls proves that the own course took precedence.
TEST_F(Emitpurku, OmaRataJaPuuttuvaRata) {
  const int k = Urheilija(9, "Cedergren Carl", "456");
  Kortti(456, {{41, 10}});
  HWND d = Avaa();
  // The own course when "Oma hajonta" is set.
  kilpailijat[k]->Flags |= TILA_OMA_HAJONTA;
  Kopioi_Teksti_Kenttaan(kilpailijat[k]->Course, "R2", sizeof kilpailijat[k]->Course);
  EXPECT_EQ(Nayta_Kortti_Purussa(456, k, d), 0);
  EXPECT_EQ(Teksti(d, PURKU_OMA_RATA), "R2");
  EXPECT_EQ(Teksti(d, PURKU_RATA), "R2");
  EXPECT_EQ(Lista(d, PURKU_PISTEET).size(), 2u);
  EXPECT_TRUE(Kysymykset().empty());
  // A course name that is no course.
  Kopioi_Teksti_Kenttaan(kilpailijat[k]->Course, "R9", sizeof kilpailijat[k]->Course);
  // The flag is still on, so the bad name is not replaced by the class's R1. The operator gets a
  // prompt, and the result is -2.
  EXPECT_EQ(Nayta_Kortti_Purussa(456, k, d), -2);
  EXPECT_EQ(Kysymykset(), (Rivit{"Varmistus: Radan nimi ei kelpaa"}));
}

// A record counts as a relay team when three things hold together: the class is a relay, the class
// uses the card as a baton, and the record's Legno is 0. The test starts with all three and then
// breaks the leg number and the baton flag in turn.
TEST_F(Emitpurku, ViestijoukkueMerkitaan) {
  Sarja& s = sarjat[h21_];
  s.LiputC |= SARJA_C_VIESTIN_SARJA;
  s.LiputD |= SARJA_D_TUNNISTIN_VIESTIKAPULANA;
  const int k = Urheilija(9, "Kiri", "456");
  Kortti(456, {{31, 10}});
  HWND d = Avaa();
  EXPECT_EQ(Nayta_Kortti_Purussa(456, k, d), 0);
  EXPECT_TRUE(Valittu(d, PURKU_VIESTI));
  EXPECT_TRUE(Kaytossa(d, PURKU_OSUUSAJAT));
  // A leg record is not the team.
  kilpailijat[k]->Legno = 1;
  EXPECT_EQ(Nayta_Kortti_Purussa(456, k, d), 0);
  EXPECT_FALSE(Valittu(d, PURKU_VIESTI));
  // Without the baton flag neither.
  kilpailijat[k]->Legno = 0;
  s.LiputD &= ~SARJA_D_TUNNISTIN_VIESTIKAPULANA;
  EXPECT_EQ(Nayta_Kortti_Purussa(456, k, d), 0);
  EXPECT_FALSE(Valittu(d, PURKU_VIESTI));
}

// ---- Finding the holder -------------------------------------------------------------------

TEST_F(Emitpurku, HaltijaKortinJaNumeronMukaan) {
  // Both competitors hold a stored card, so a bib search for one while the other's card is in the
  // box has to give a mismatch.
  const int a = Urheilija(11, "Aho Anna", "123");
  const int b = Urheilija(12, "Berg Bo", "456");
  Kortti(123, {{31, 10}});
  Kortti(456, {{32, 20}});
  HWND d = Avaa();
  Valitse_Kortti(d, "123");
  EXPECT_EQ(Teksti(d, PURKU_NUMERO), "11");
  EXPECT_EQ(SendDlgItemMessage(d, PURKU_NIMI, CB_GETITEMDATA, 0, 0), a);
  // By bib: the card of the card box with that competitor.
  pftest::TypeText(d, PURKU_NUMERO, "12");
  // The bib search changes the competitor but keeps the card. The punches of 123 stay listed
  // beside competitor 12, whose tag is 456, and that is what raises the warning.
  pftest::Click(d, PURKU_NUMEROHAKU);
  EXPECT_EQ(SendDlgItemMessage(d, PURKU_NIMI, CB_GETITEMDATA, 0, 0), b);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Urheilijalla on eri EMIT");
  EXPECT_EQ(Lista(d, PURKU_LEIMAT), (Rivit{"10.0  [31]"}));
  pftest::TypeText(d, PURKU_NUMERO, "77");
  pftest::Click(d, PURKU_NUMEROHAKU);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Annetun numeroista urheilijaa ei löydy");
  pftest::TypeText(d, PURKU_NUMERO, "");
  pftest::Click(d, PURKU_NUMEROHAKU);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Ei annettua urheilijan numeroa");
  EXPECT_TRUE(Kysymykset().empty());
}

// The search ignores case and matches the start of the name, while a leading '*' lets the text
// occur later in it: "*mat" finds both Matti and Matias behind their surnames. Two letters are
// refused as too short. When several names match, they are all listed and the first is selected.
TEST_F(Emitpurku, NimihakuLoytaaYhdenTaiUseamman) {
  Urheilija(21, "Virtanen Matti", "123");
  Urheilija(22, "Virtala Ville");
  Urheilija(23, "Aho Matias");
  Kortti(123, {{31, 10}});
  Kortti(456, {{32, 20}});
  HWND d = Avaa();
  struct Tapaus {
    const char* haku;
    Rivit loydetyt;
    const char* tila;
  };
  const Tapaus tapaukset[] = {
      {"VIRT", {"Virtanen Matti", "Virtala Ville"}, ""},
      {"*mat", {"Virtanen Matti", "Aho Matias"}, ""},
      {"Vi", {}, "Liian lyhyt nimi"},
      {"Salo", {}, "Nimeä ei ole"},
  };
  for (const Tapaus& t : tapaukset) {
    // Nothing may be left selected from the previous case, so that the search works from the text
    // typed next.
    SendDlgItemMessage(d, PURKU_NIMI, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    pftest::TypeText(d, PURKU_NIMI, t.haku);
    pftest::Click(d, PURKU_NIMIHAKU);
    EXPECT_EQ(Teksti(d, PURKU_TILA), t.tila) << t.haku;
    if (!t.loydetyt.empty()) {
      EXPECT_EQ(Valinnat(d, PURKU_NIMI), t.loydetyt) << t.haku;
      EXPECT_EQ(SendDlgItemMessage(d, PURKU_NIMI, CB_GETCURSEL, 0, 0), 0) << t.haku;
    }
  }
  // One match: its bib, and the card of the card box shown with it.
  SendDlgItemMessage(d, PURKU_NIMI, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  pftest::TypeText(d, PURKU_NIMI, "aho");
  pftest::Click(d, PURKU_NIMIHAKU);
  EXPECT_EQ(Teksti(d, PURKU_NUMERO), "23");
  EXPECT_EQ(Valinnat(d, PURKU_NIMI), (Rivit{"Aho Matias"}));
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Urheilijalla on eri EMIT");
}

// The longer name is added first on purpose. "Aho Anna" is also the beginning of "Aho Annamari",
// so finding the chosen row again by a prefix match such as CB_FINDSTRING would stop at row 0 and
// give bib 21 instead of 22.
TEST_F(Emitpurku, ValittuNimiPysyyValittuna) {
  Urheilija(21, "Aho Annamari");
  Urheilija(22, "Aho Anna");
  Kortti(123, {{31, 10}});
  HWND d = Avaa();
  pftest::TypeText(d, PURKU_NIMI, "Aho Ann");
  pftest::Click(d, PURKU_NIMIHAKU);
  ASSERT_EQ(Valinnat(d, PURKU_NIMI), (Rivit{"Aho Annamari", "Aho Anna"}));
  // The operator picks the second: it is the one shown, not the first with a longer name.
  pftest::ChooseComboItem(d, PURKU_NIMI, 1);
  EXPECT_EQ(Teksti(d, PURKU_NUMERO), "22");
  EXPECT_EQ(Teksti(d, PURKU_NIMI), "Aho Anna");
}

TEST_F(Emitpurku, RastiajatAvaavatUrheilijakortinLajisivulle) {
  Rekisteroi_Kortin_Sivut();
  const int k = Urheilija(5, "Aho Anna", "123");
  // Without this flag the split times button is disabled and the click below would have no effect.
  kilpailijat[k]->Flags |= TILA_RASTITARKISTUS;
  Kortti(123, {{31, 60}});
  HWND d = Avaa();
  ASSERT_TRUE(Kaytossa(d, PURKU_RASTIAJAT));
  // Both values start at -1, which is neither a competitor nor a page, so the expectations at the
  // end also fail if the sheet never opened.
  int kilpailija = -1;
  LRESULT sivu = -1;
  // The handler has to be in place before the click, because the sheet opens and is dealt with
  // inside it. It records what it sees, and the comparisons are made after the click has returned.
  pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
    kilpailija = kortin_kilpailija;
    sivu = SendMessage(arkki, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(PropSheet_GetCurrentPageHwnd(arkki)), 0);
    pftest::Click(arkki, IDCANCEL);
  });
  pftest::Click(d, PURKU_RASTIAJAT);
  EXPECT_EQ(kilpailija, k);
  // Page indexes count from zero, so 4 is the fifth page of the sheet.
  EXPECT_EQ(sivu, 4);
}

// ---- Attaching a card and changing the course -----------------------------------------------

TEST_F(Emitpurku, KiinnitysKysyyJaTallettaaTagin) {
  // The competitor holds 999 while card 456 is being shown, so attaching would replace a tag and
  // the operator has to agree to it.
  const int k = Urheilija(31, "Aho Anna", "999");
  Kortti(456, {{31, 10}});
  HWND d = Avaa();
  ASSERT_EQ(Nayta_Kortti_Purussa(456, k, d), 0);
  // The change counter is remembered to show that answering No leaves the record untouched, and
  // that Yes later raises it.
  const std::uint32_t ennen = muutoslaskuri;
  vastaaja_.Queue(IDNO);
  pftest::Click(d, PURKU_KIINNITA);
  EXPECT_EQ(Teksti(d, PURKU_TAGI1), "999");
  EXPECT_EQ(muutoslaskuri, ennen);
  vastaaja_.Queue(IDYES);
  // Sharing is turned on only after the refused attempt, and the queue is emptied, so the list
  // below holds just the messages caused by the accepted one.
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  pftest::Click(d, PURKU_KIINNITA);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{Kuvattu_Muutos(k, "113")}));
  EXPECT_EQ(Kysymykset(), (Rivit{"Varmistus, Trasponder #1 <- 456: Onko tämä EMIT urheilijan uusi EMIT",
                                 "Varmistus, Trasponder #1 <- 456: Onko tämä EMIT urheilijan uusi EMIT"}));
  // The tag is stored packed, so it is unpacked into text before comparing.
  char tagi[21];
  Pura_Pakattu_Tunnus(tagi, kilpailijat[k]->Tag, TUNNISTEEN_PITUUS);
  EXPECT_STREQ(tagi, "456");
  EXPECT_EQ(Teksti(d, PURKU_TAGI1), "456");
  EXPECT_GT(muutoslaskuri, ennen);
  // Now it holds the card: nothing is asked.
  pftest::Click(d, PURKU_KIINNITA);
  EXPECT_EQ(Kysymykset().size(), 2u);
  // No competitor chosen.
  SendDlgItemMessage(d, PURKU_NIMI, CB_RESETCONTENT, 0, 0);
  pftest::Click(d, PURKU_KIINNITA);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Urheilija pitää olla valittuna");
}

// Choosing a course in the list only brings it into view; the competitor's record changes when the
// change button is pressed. The record then gets both the course name and the flag that makes the
// window use it.
TEST_F(Emitpurku, RadanVaihtoAnnetaanOmaksi) {
  const int k = Urheilija(31, "Aho Anna", "456");
  Kortti(456, {{31, 10}});
  HWND d = Avaa();
  Valitse(d, PURKU_RADAT, 1);
  EXPECT_EQ(Teksti(d, PURKU_RATA), "R2");
  EXPECT_EQ(Lista(d, PURKU_PISTEET).size(), 2u);
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  pftest::Click(d, PURKU_VAIHDA_RATA);
  // The other PCs get the course's name with its flag.
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (Rivit{Kuvattu_Muutos(k, "28 29 109")}));
  EXPECT_NE(kilpailijat[k]->Flags & TILA_OMA_HAJONTA, 0u);
  char rata[21];
  // The returned length is used to place the terminator, since the text is read from a field of
  // fixed size.
  rata[Kentta_Tekstiksi(rata, kilpailijat[k]->Course, sizeof kilpailijat[k]->Course)] = '\0';
  EXPECT_STREQ(rata, "R2");
  EXPECT_EQ(Teksti(d, PURKU_OMA_RATA), "R2");
  // Without a competitor nothing changes.
  SendDlgItemMessage(d, PURKU_NIMI, CB_RESETCONTENT, 0, 0);
  // R1 is chosen here, so if the button still wrote to the earlier competitor, the course read
  // back below would no longer be R2.
  Valitse(d, PURKU_RADAT, 0);
  pftest::Click(d, PURKU_VAIHDA_RATA);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Annetun numeroista urheilijaa ei löydy");
  rata[Kentta_Tekstiksi(rata, kilpailijat[k]->Course, sizeof kilpailijat[k]->Course)] = '\0';
  EXPECT_STREQ(rata, "R2");
}

// ---- Editing punches ------------------------------------------------------------------------

TEST_F(Emitpurku, VahvistusJattaaKolmeLeimaa) {
  // Ten punches are cut down to three, so that confirming has to clear a long tail of old punches
  // on the card.
  Kortti(777, {{31, 10}, {32, 20}, {33, 30}, {34, 40}, {35, 50}, {36, 60}, {37, 70}, {38, 80}, {39, 90}, {40, 100}});
  HWND d = Avaa();
  ASSERT_EQ(Lista(d, PURKU_LEIMAT).size(), 10u);
  EXPECT_FALSE(Kaytossa(d, PURKU_VAHVISTA));
  for (int i = 0; i < 7; ++i) {
    // The same row is chosen seven times because the rows below move up after a deletion: 34 goes
    // first, then 35, and so on to 40. That last one, at 100 seconds, is what remains in the edit
    // field as "1:40.0  [40]".
    Valitse(d, PURKU_LEIMAT, 3);
    EXPECT_TRUE(Kaytossa(d, PURKU_POISTA));
    pftest::Click(d, PURKU_POISTA);
  }
  EXPECT_EQ(Lista(d, PURKU_LEIMAT), (Rivit{"10.0  [31]", "20.0  [32]", "30.0  [33]"}));
  EXPECT_EQ(Teksti(d, PURKU_LEIMA), "1:40.0  [40]");
  EXPECT_EQ(Teksti(d, PURKU_PAIKKA), "3");
  ASSERT_TRUE(Kaytossa(d, PURKU_VAHVISTA));
  pftest::Click(d, PURKU_VAHVISTA);
  EXPECT_FALSE(Kaytossa(d, PURKU_VAHVISTA));
  const Emitkortti k = Tallessa(777);
  // Position 0 is the card's zero and is not among the listed rows, so confirming must write from
  // position 1: row 0 goes to position 1, row 1 to position 2.
  EXPECT_EQ(k.leimat[0].koodi, 0);
  EXPECT_EQ(k.leimat[0].aika, 0);
  const std::pair<int, int> odotetut[] = {{31, 10}, {32, 20}, {33, 30}};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(k.leimat[i].koodi, odotetut[i - 1].first) << i;
    EXPECT_EQ(k.leimat[i].aika, odotetut[i - 1].second) << i;
  }
  // The positions after the last kept punch must be zeroed. If the old 34 to 40 stayed there, they
  // would be listed again the next time the card is shown.
  for (int i = 4; i < EMIT_LEIMOJA; ++i) {
    EXPECT_EQ(k.leimat[i].koodi, 0) << i;
    EXPECT_EQ(k.leimat[i].aika, 0) << i;
  }
  EXPECT_EQ(Lista(d, PURKU_LEIMAT).size(), 3u);
  EXPECT_TRUE(Kysymykset().empty());
}

// Follows one punch through editing: choosing a row fills the edit field, changing the text
// enables the change button, an accepted change alters only the list, and confirming writes it to
// the card. List row 1 is shown as position 2, the same numbering as on the card.
TEST_F(Emitpurku, MuutettuLeimaVahvistetaan) {
  Kortti(777, {{31, 10}, {32, 20}, {33, 30}});
  HWND d = Avaa();
  Valitse(d, PURKU_LEIMAT, 1);
  EXPECT_EQ(Teksti(d, PURKU_LEIMA), "20.0  [32]");
  EXPECT_EQ(Teksti(d, PURKU_PAIKKA), "2");
  EXPECT_FALSE(Kaytossa(d, PURKU_MUUTA));
  // A text without '[' is refused.
  pftest::TypeText(d, PURKU_LEIMA, "1:02:03.9 45");
  EXPECT_TRUE(Kaytossa(d, PURKU_MUUTA));
  pftest::Click(d, PURKU_MUUTA);
  EXPECT_EQ(Lista(d, PURKU_LEIMAT)[1], "20.0  [32]");
  EXPECT_FALSE(Kaytossa(d, PURKU_VAHVISTA));
  // Neither a code the card cannot hold nor a time with a typo is taken.
  for (const char* vaara : {"1:02:03.9  [300]", "1:o2:03.9  [45]", "1:02:03.9  [-5]", "  [45]", "1:02:03.9  [x]",
                           "1:05  [45]", "1 05.0  [45]", "18:12:16.0  [45]"}) {
    // The refused texts stand at the limits of the stored fields as well as being mistyped. A code
    // must fit in 8 bits, so 300 and -5 fail. A time must fit in 16 bits of seconds: 18:12:16 is
    // 64800 + 720 + 16 = 65536, one more than the largest value. The others lack a time, a colon
    // or the decimals, or have a letter among the digits.
    pftest::TypeText(d, PURKU_LEIMA, vaara);
    pftest::Click(d, PURKU_MUUTA);
    EXPECT_EQ(Lista(d, PURKU_LEIMAT)[1], "20.0  [32]") << vaara;
    EXPECT_FALSE(Kaytossa(d, PURKU_VAHVISTA)) << vaara;
  }
  pftest::TypeText(d, PURKU_LEIMA, "1:02:03.9  [45]");
  pftest::Click(d, PURKU_MUUTA);
  EXPECT_EQ(Lista(d, PURKU_LEIMAT)[1], "1:02:03.9  [45]");
  // The item data must change along with the text, because the codes are read from there.
  EXPECT_EQ(Datat(d, PURKU_LEIMAT), (std::vector<int>{31, 45, 33}));
  EXPECT_EQ(Teksti(d, PURKU_PAIKKA), "3");
  ASSERT_TRUE(Kaytossa(d, PURKU_VAHVISTA));
  pftest::Click(d, PURKU_VAHVISTA);
  const Emitkortti k = Tallessa(777);
  EXPECT_EQ(k.leimat[2].koodi, 45);
  // 1:02:03 is 3600 + 120 + 3 = 3723 seconds. The list showed .9 until confirming and shows .0
  // afterwards, since it is then filled from the card.
  EXPECT_EQ(k.leimat[2].aika, 3723);  // the fraction cut off
  EXPECT_EQ(k.leimat[3].koodi, 33);
  EXPECT_EQ(Lista(d, PURKU_LEIMAT)[1], "1:02:03.0  [45]");
}

// Leaving edits unconfirmed and examining the card again raises a question, and the two answers
// lead opposite ways. Neither writes to the store, so the card still has 31 in position 1 at the
// end.
TEST_F(Emitpurku, UnohtunutVahvistusKysytaan) {
  Urheilija(41, "Aho Anna", "777");
  Kortti(777, {{31, 10}, {32, 20}});
  Kortti(888, {{33, 30}});
  HWND d = Avaa();
  Valitse_Kortti(d, "777");
  Valitse(d, PURKU_LEIMAT, 0);
  pftest::Click(d, PURKU_POISTA);
  // Yes: the edits stay for confirming.
  vastaaja_.Queue(IDYES);
  pftest::Click(d, PURKU_TUTKI);
  EXPECT_EQ(Lista(d, PURKU_LEIMAT), (Rivit{"20.0  [32]"}));
  EXPECT_TRUE(Kaytossa(d, PURKU_VAHVISTA));
  // No: the card is shown again and the edits forgotten.
  vastaaja_.Queue(IDNO);
  pftest::Click(d, PURKU_TUTKI);
  EXPECT_EQ(Kysymykset(), (Rivit{"Varmistus: Unohtuiko Vahvistus", "Varmistus: Unohtuiko Vahvistus"}));
  EXPECT_FALSE(Kaytossa(d, PURKU_VAHVISTA));
  EXPECT_EQ(Lista(d, PURKU_LEIMAT), (Rivit{"10.0  [31]", "20.0  [32]"}));
  EXPECT_EQ(Tallessa(777).leimat[1].koodi, 31);
}

// The edits belong to the card they were made on. When the operator returns to them, the card box
// has to return as well, because confirming with 888 still in the box would put the punches of 777
// on the wrong card.
TEST_F(Emitpurku, MuokkauksetPalaavatMuokattuunKorttiin) {
  Kortti(777, {{31, 10}, {32, 20}});
  Kortti(888, {{33, 30}, {34, 40}});
  HWND d = Avaa();
  Valitse_Kortti(d, "777");
  Valitse(d, PURKU_LEIMAT, 0);
  pftest::Click(d, PURKU_POISTA);
  // Another card is chosen, but the operator goes back to the edits.
  vastaaja_.Queue(IDYES);
  // The question about unconfirmed edits comes up inside this choice, so the answer is queued
  // before it.
  Valitse_Kortti(d, "888");
  EXPECT_EQ(Lista(d, PURKU_LEIMAT), (Rivit{"20.0  [32]"}));
  EXPECT_EQ(Teksti(d, PURKU_KORTTI), "777");
  ASSERT_TRUE(Kaytossa(d, PURKU_VAHVISTA));
  pftest::Click(d, PURKU_VAHVISTA);
  // The edits went to 777; 888 keeps its own punches.
  const Emitkortti a = Tallessa(777), b = Tallessa(888);
  EXPECT_EQ(a.leimat[1].koodi, 32);
  EXPECT_EQ(a.leimat[2].koodi, 0);
  EXPECT_EQ(b.leimat[1].koodi, 33);
  EXPECT_EQ(b.leimat[1].aika, 30);
  EXPECT_EQ(b.leimat[2].koodi, 34);
}

// ---- Course from a card and the card check ---------------------------------------------------

TEST_F(Emitpurku, KopioiRadaksiIlmanPoistettua) {
  // The course is made from the list as edited, not from the stored card: 32 is removed without
  // confirming and is missing from the new course.
  Kortti(777, {{31, 10}, {32, 20}, {33, 30}});
  HWND d = Avaa();
  Valitse(d, PURKU_LEIMAT, 1);
  pftest::Click(d, PURKU_POISTA);
  pftest::TypeText(d, PURKU_UUSI_RATA, "Uusi");
  pftest::Click(d, PURKU_KOPIOI);
  EXPECT_EQ(Asetus("RADAT", "Uusi"), "(31);(33)");
  EXPECT_EQ(Lista(d, PURKU_RADAT), (Rivit{"R1", "R2", "Uusi"}));
  // The new course is also selected and shown, so the operator sees what was made. It is the third
  // row, index 2.
  EXPECT_EQ(SendDlgItemMessage(d, PURKU_RADAT, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Teksti(d, PURKU_RATA), "Uusi");
  EXPECT_EQ(Lista(d, PURKU_PISTEET).size(), 2u);
  // Refusals write nothing.
  pftest::Click(d, PURKU_KOPIOI);
  pftest::TypeText(d, PURKU_UUSI_RATA, "U");
  pftest::Click(d, PURKU_KOPIOI);
  pftest::TypeText(d, PURKU_UUSI_RATA, "a=b");
  pftest::Click(d, PURKU_KOPIOI);
  EXPECT_EQ(Kysymykset(), (Rivit{"Virhe: Ratanimi on jo käytössä", "Virhe: Anna reitille/radalle tunnus",
                                 "Virhe: Radan nimi ei kelpaa"}));
  EXPECT_EQ(Asetus("RADAT", "Uusi"), "(31);(33)");
  // In a settings file '=' separates the key from its value, so a course written as "a=b" would be
  // found under the key "a". That is why this key is looked up.
  EXPECT_EQ(Asetus("RADAT", "a"), "(ei)");
}

// The check compares the card with the course in the course box and keeps the result in the
// competitor's flag. A pass sets TILA_RASTITARKISTUS and a later failure has to clear it again, so
// the passing card is checked first.
TEST_F(Emitpurku, TarkistusRadalta) {
  const int k = Urheilija(51, "Aho Anna", "777");
  Kortti(777, {{31, 10}, {32, 20}, {33, 30}});
  Kortti(778, {{31, 10}, {33, 30}});
  HWND d = Avaa();
  Valitse_Kortti(d, "777");
  pftest::Click(d, PURKU_TARKISTA);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Rata oikein");
  EXPECT_EQ(Kehys(d), VIHREA);
  EXPECT_NE(kilpailijat[k]->Flags & TILA_RASTITARKISTUS, 0u);
  // A card missing a control: the check fails.
  Valitse_Kortti(d, "778");
  // Nobody holds card 778, so it is shown with the competitor explicitly. It lacks 32, the middle
  // control of R1.
  ASSERT_EQ(Nayta_Kortti_Purussa(778, k, d), 0);
  pftest::Click(d, PURKU_TARKISTA);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Ei täsmää ratoihin");
  EXPECT_EQ(Kehys(d), PUNAINEN);
  EXPECT_EQ(kilpailijat[k]->Flags & TILA_RASTITARKISTUS, 0u);
  // A course box naming no course.
  pftest::TypeText(d, PURKU_RATA, "XX");
  pftest::Click(d, PURKU_TARKISTA);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Tämä rata virheellinen");
}

// Storing 999 moves 777 from row 1 to row 2 of the card box. If the refill kept the row number
// instead of the card, 888 would become the chosen one, and with its single punch it would fail
// the check.
TEST_F(Emitpurku, LuettuKorttiEiVaihdaTarkistettavaa) {
  const int k = Urheilija(51, "Aho Anna", "777");
  Kortti(777, {{31, 10}, {32, 20}, {33, 30}});
  Kortti(888, {{31, 10}});
  HWND d = Avaa();
  Valitse_Kortti(d, "777");
  // A card is read meanwhile: the window's card box is refilled.
  Kortti(999, {{41, 10}});
  Tayta_Emitkorttivalinta(d, EMIT_KORTTIRUUTU);
  EXPECT_EQ(Valinnat(d, PURKU_KORTTI), (Rivit{"999", "888", "777"}));
  EXPECT_EQ(Teksti(d, PURKU_KORTTI), "777");
  // The check is of the card shown, which is right.
  pftest::Click(d, PURKU_TARKISTA);
  EXPECT_EQ(Teksti(d, PURKU_TILA), "Rata oikein");
  EXPECT_NE(kilpailijat[k]->Flags & TILA_RASTITARKISTUS, 0u);
}

// ---- The relay team's changeovers ------------------------------------------------------------

class Emitpurku_Viesti : public Emitpurku {
 protected:
  // A relay of three legs whose team's card carries the baton; team bib 11
  // starting at 10:00:00 with the card 5150.
  int Joukkue() {
    // The relay is one team class and three leg classes, V-1 to V-3, tied together by the same
    // RelayGroup and told apart by Legnumber. The leg classes are made before the team is added,
    // and the leg records are afterwards found through Hae_Osuuden_Juoksija without being added
    // here.
    const int v = Tee_Testisarja("V");
    EXPECT_GE(v, 1);
    Sarja& s = sarjat[v];
    s.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    s.LiputC |= SARJA_C_VIESTIN_SARJA;
    s.LiputD |= SARJA_D_TUNNISTIN_VIESTIKAPULANA;
    s.Legs = 3;
    s.RelayGroup = 77;
    s.Sporttype_Discipline = ALALAJI_VIESTI;
    s.Firststart = K10_00_00;
    Kopioi_Teksti_Kenttaan(s.ClassTrack, "R1", sizeof s.ClassTrack);
    for (int k = 1; k <= 3; ++k) {
      const std::string osa = "V-" + std::to_string(k);
      const int o = Tee_Testisarja(osa.c_str());
      EXPECT_GE(o, 1);
      sarjat[o].LiputB = SARJATYYPPI_OSUUS;
      sarjat[o].RelayGroup = 77;
      sarjat[o].Legnumber = static_cast<std::uint8_t>(k);
    }
    const int t = Lisaa_Joukkue(v, 11, "Kiri", "", 0, 0);
    EXPECT_GE(t, 0);
    kilpailijat[t]->Starttime = K10_00_00;
    std::string tagi = "5150";
    Pakkaa_Tunnistin(kilpailijat[t]->Tag, tagi.data(), static_cast<int>(tagi.size()));
    return t;
  }
  // Gives the record of one leg of team t, with legs counted from 1.
  static const Kilpailija& Osuus(int t, int osuus) { return *kilpailijat[Hae_Osuuden_Juoksija(t, osuus)]; }
};

TEST_F(Emitpurku_Viesti, KolmenOsuudenVaihtoajat) {
  const int t = Joukkue();
  ASSERT_GE(t, 0);
  // A punch is given as code and seconds. Position 0 has a time of 5 s here, which moves the
  // team's start from 10:00:00 to 10:00:05; positions 1 to 3 are the finishes of legs 1 to 3.
  Emitkortti kortti{};
  kortti.numero = 5150;
  kortti.leimat[0] = {0, 5};
  kortti.leimat[1] = {31, 600};
  kortti.leimat[2] = {32, 1500};
  kortti.leimat[3] = {33, 2400};
  EXPECT_GE(Aseta_Osuusajat_Kortilta(t, 3, K10_00_00, &kortti), 1);
  // Each leg from the punch before it to its own, counted from the team's start.
  const std::uint32_t lahdot[] = {36005000, 36600000, 37500000};
  // A leg's finish is also the next leg's start. Leg 1 takes 36600000 - 36005000 = 595000 ms and
  // the other two 900000 ms each, which adds up to the team's 2395000.
  const std::uint32_t maalit[] = {36600000, 37500000, 38400000};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(Osuus(t, k).Starttime, lahdot[k - 1]) << k;
    EXPECT_EQ(Osuus(t, k).Finishtime, maalit[k - 1]) << k;
    EXPECT_EQ(Osuus(t, k).Totaltime, static_cast<std::int32_t>(maalit[k - 1] - lahdot[k - 1])) << k;
  }
  EXPECT_EQ(kilpailijat[t]->Starttime, 36005000u);
  EXPECT_EQ(kilpailijat[t]->Finishtime, 38400000u);
  EXPECT_EQ(kilpailijat[t]->Totaltime, 2395000);
}

TEST_F(Emitpurku_Viesti, VaihtoajatLahtevatMuilleKoneille) {
  const int t = Joukkue();
  ASSERT_GE(t, 0);
  Emitkortti kortti{};
  kortti.numero = 5150;
  kortti.leimat[1] = {31, 600};
  kortti.leimat[2] = {32, 1500};
  kortti.leimat[3] = {33, 2400};
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  EXPECT_GE(Aseta_Osuusajat_Kortilta(t, 3, K10_00_00, &kortti), 1);
  const Rivit sanomat = Jonotetut_Tietuesanomat();
  // Every leg's finish and the team's finish go to the other PCs, as the starts do.
  for (const int k : {Hae_Osuuden_Juoksija(t, 1), Hae_Osuuden_Juoksija(t, 2), Hae_Osuuden_Juoksija(t, 3), t}) {
    // One matching message is enough. The comparison is on the beginning of the text, so a message
    // that carries further fields after the expected one also counts, and messages about other
    // changes are passed over.
    bool maali = false;
    for (const std::string& s : sanomat)
      if (s.rfind(Kuvattu_Muutos(k, "104"), 0) == 0) maali = true;
    EXPECT_TRUE(maali) << kilpailijat[k]->Bib << " " << ::testing::PrintToString(sanomat);
  }
}

// The calculation stops at the first leg that has no valid finish, since the next leg would have
// no start. What was set before that point stays, so the call still reports at least one change.
TEST_F(Emitpurku_Viesti, OsuusIlmanLeimaaEiSaaMaalia) {
  const int t = Joukkue();
  ASSERT_GE(t, 0);
  Emitkortti kortti{};
  kortti.leimat[1] = {31, 600};
  kortti.leimat[2] = {32, 0};
  kortti.leimat[3] = {33, 2400};
  EXPECT_GE(Aseta_Osuusajat_Kortilta(t, 3, K10_00_00, &kortti), 1);
  EXPECT_EQ(Osuus(t, 1).Finishtime, 36600000u);
  // Leg 2 starts at the changeover but has no finish; leg 3 is not touched,
  // and neither is the team's finish.
  EXPECT_EQ(Osuus(t, 2).Starttime, 36600000u);
  EXPECT_EQ(Osuus(t, 2).Finishtime, 0u);
  EXPECT_EQ(Osuus(t, 3).Finishtime, 0u);
  EXPECT_EQ(kilpailijat[t]->Finishtime, 0u);
  // A punch earlier than the leg's start gives no finish either.
  kortti.leimat[2] = {32, 500};
  EXPECT_GE(Aseta_Osuusajat_Kortilta(t, 3, K10_00_00, &kortti), 1);
  EXPECT_EQ(Osuus(t, 2).Finishtime, 0u);
  EXPECT_EQ(kilpailijat[t]->Finishtime, 0u);
  // No card or no team: nothing.
  EXPECT_EQ(Aseta_Osuusajat_Kortilta(t, 3, K10_00_00, nullptr), -1);
  EXPECT_EQ(Aseta_Osuusajat_Kortilta(-5, 3, K10_00_00, &kortti), -1);
}

// After accepting, the window puts its message in the name box and clears the bib, so the team has
// to be brought back by choosing its card before the next attempt. Card 6000 has no holder and
// serves to turn the button off.
TEST_F(Emitpurku_Viesti, IkkunaHyvaksyyOsuusajat) {
  const int t = Joukkue();
  ASSERT_GE(t, 0);
  Kortti(5150, {{31, 600}, {32, 1500}, {33, 2400}});
  Kortti(6000, {{31, 600}});
  HWND d = Avaa();
  Valitse_Kortti(d, "5150");
  ASSERT_TRUE(Valittu(d, PURKU_VIESTI));
  ASSERT_TRUE(Kaytossa(d, PURKU_OSUUSAJAT));
  pftest::Click(d, PURKU_OSUUSAJAT);
  EXPECT_EQ(Teksti(d, PURKU_NIMI), "Viestin vaihtoajat merkattu");
  EXPECT_EQ(Teksti(d, PURKU_NUMERO), "");
  EXPECT_EQ(Osuus(t, 3).Finishtime, 38400000u);
  EXPECT_EQ(kilpailijat[t]->Finishtime, 38400000u);
  // Choosing another card disables the button until a relay team is shown again.
  Valitse_Kortti(d, "6000");
  EXPECT_FALSE(Kaytossa(d, PURKU_OSUUSAJAT));
  // No bib.
  Valitse_Kortti(d, "5150");
  pftest::TypeText(d, PURKU_NUMERO, "");
  pftest::Click(d, PURKU_OSUUSAJAT);
  EXPECT_EQ(Teksti(d, PURKU_NIMI), "Ei annettua urheilijan numeroa");
  // The card's holder has meanwhile lost it.
  Valitse_Kortti(d, "5150");
  // The tag is emptied behind the window's back while the button is still enabled. The holder must
  // therefore be looked up again at the click. Leg 3's finish is set to zero first, so that any
  // time written by mistake would show.
  std::memset(kilpailijat[t]->Tag, 0, sizeof kilpailijat[t]->Tag);
  kilpailijat[Hae_Osuuden_Juoksija(t, 3)]->Finishtime = 0;
  pftest::Click(d, PURKU_OSUUSAJAT);
  EXPECT_EQ(Teksti(d, PURKU_NIMI), "Ei löytynyt EMITin haltijaa");
  EXPECT_EQ(Osuus(t, 3).Finishtime, 0u);
}

// ---- The punch file and the menu command -------------------------------------------------------

TEST_F(Emitpurku, LeimauksetTiedostoonJaTakaisin) {
  Kortti(123, {{31, 10}, {32, 20}});
  Kortti(456, {{33, 30}});
  HWND d = Avaa();
  const std::string polku = Polku("kisa.txt");
  // The operator gives a name ending in .txt, but the file is written with the extension EMT. A
  // line holds the card number and then pairs of code and seconds, including the zero at position
  // 0.
  vastaaja_.QueueFile(polku);
  pftest::Click(d, PURKU_TALLETA);
  const std::string sisalto = Lue_Tiedosto(Polku("kisa.EMT"));
  EXPECT_NE(sisalto.find("E;123; 0,0; 31,10; 32,20"), std::string::npos) << sisalto;
  EXPECT_NE(sisalto.find("E;456; 0,0; 33,30"), std::string::npos) << sisalto;
  // The store is emptied before loading, so the two cards found afterwards can only have come from
  // the file.
  Tyhjenna_Emitkortit();
  Tayta_Emitkorttivalinta(d, PURKU_KORTTI);
  vastaaja_.QueueFile(Polku("kisa.EMT"));
  pftest::Click(d, PURKU_HAE);
  EXPECT_EQ(Valinnat(d, PURKU_KORTTI).size(), 2u);
  EXPECT_EQ(Tallessa(123).leimat[2].aika, 20);
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Minne txt tehdään");
  EXPECT_EQ(vastaaja_.shown[1].caption, "Mistä txt haetaan");
}

TEST_F(Emitpurku, TyhjaKorttilistaEiPoistaTiedostoa) {
  // An empty card list saved over an existing punch file leaves the file.
  const std::string polku = Polku("vanha.EMT");
  {
    // Opened in binary mode so that the line end is stored exactly as written. The inner block
    // closes the file before the window is asked to save over it.
    std::FILE* f = std::fopen(polku.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("E;123; 0,0; 31,10\r\n", f);
    std::fclose(f);
  }
  HWND d = Avaa();
  vastaaja_.QueueFile(polku);
  pftest::Click(d, PURKU_TALLETA);
  EXPECT_EQ(Lue_Tiedosto(polku), "E;123; 0,0; 31,10\r\n");
}

// The same command opens the window when it is closed and closes it when it is open. It returns 0
// both times, so the global handle is what shows which one happened.
TEST_F(Emitpurku, ValikkokomentoAvaaJaSulkee) {
  EXPECT_EQ(CmdLeimojenTarkistus(nullptr, 40033, 40033, 0), 0);
  const HWND d = emit_purkuikkuna.load();
  ASSERT_TRUE(IsWindow(d));
  EXPECT_TRUE(IsWindowVisible(d));
  EXPECT_EQ(CmdLeimojenTarkistus(nullptr, 40033, 40033, 0), 0);
  EXPECT_FALSE(IsWindow(d));
  EXPECT_EQ(emit_purkuikkuna.load(), nullptr);
  // A card read while it is open refills its card box.
  EXPECT_EQ(CmdLeimojenTarkistus(nullptr, 40033, 40033, 0), 0);
  // The window was opened by the command and not by Avaa, so its handle is stored here for
  // TearDown.
  d_ = emit_purkuikkuna.load();
  Kortti(321, {{31, 10}});
  Tayta_Emitkorttivalinta(d_, EMIT_KORTTIRUUTU);
  EXPECT_EQ(Valinnat(d_, PURKU_KORTTI), (Rivit{"321"}));
}

}  // namespace
