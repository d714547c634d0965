// The course window REITTIAPURI, run for real: what it opens with, editing a
// course point by point, saving and removing courses, a course from a
// card's punches, attaching a course to a class, the finish codes, and the
// questions on closing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "support/dialogiruudut.h"
#include "support/korttitesti.h"
#include "support/testikansio.h"
#include "transponders/emitkortit.h"
#include "transponders/radat.h"
#include "transponders/reittiapuri.h"

namespace {

using Rivit = std::vector<std::string>;

// Window tests share process-wide state: class table, settings, card store and finish codes. SetUp
// builds the same small world for each test, and Aja runs a script inside the modal window.
class Reittiapuri : public Korttitesti {
 protected:
  void SetUp() override {
    Korttitesti::SetUp();
    Rekisteroi_Reittiapuri();
    // The counting mode and the finish codes are globals that outlive a test, so their old values
    // are kept here before being overwritten and are put back in TearDown.
    aiempi_laskenta_ = Emitlaskenta;
    aiempi_maara_ = emit_koodien_maara;
    std::memcpy(aiemmat_koodit_, emit_koodit, sizeof aiemmat_koodit_);
    Emitlaskenta = 0;
    emit_koodien_maara = 1;
    emit_koodit[0] = 248;
    h21_ = Tee_Testisarja("H21");
    d21_ = Tee_Testisarja("D21");
    // A fatal failure here makes gtest skip the test body, so no test runs with the two classes in
    // another order.
    ASSERT_GT(d21_, h21_);
    // H21 gets course R1 while D21 is left without one; the attaching tests depend on that
    // difference.
    Kopioi_Teksti_Kenttaan(sarjat[h21_].ClassTrack, "R1", sizeof sarjat[h21_].ClassTrack);
    // Points are separated by semicolons, and the codes inside one pair of parentheses are
    // alternatives for the same point. R2 below ends in a semicolon, which must not show up as an
    // empty fourth point.
    Kirjoita("RADAT", "R1", "(31,32);(33);(248)");
    Kirjoita("RADAT", "R2", "(31);(32);(248);");
    Tyhjenna_Emitkortit();
    // Each pair is a code and its time. The repeated 31 and the pair without a time are there for
    // the course made from a card: 40 stands after the gap and must not be reached.
    Kortti(123, {{31, 10}, {31, 12}, {32, 20}, {250, 30}, {0, 0}, {40, 50}});
    Kortti(456, {{33, 10}});
  }
  // Dialog scripts are dropped first, because they hold lambdas bound to the finished test; the
  // base class is torn down last, mirroring SetUp.
  void TearDown() override {
    pftest::ClearDialogScripts();
    Tyhjenna_Emitkortit();
    Emitlaskenta = aiempi_laskenta_;
    emit_koodien_maara = aiempi_maara_;
    std::memcpy(emit_koodit, aiemmat_koodit_, sizeof aiemmat_koodit_);
    Korttitesti::TearDown();
  }
  // Opens the window, runs the script in it and closes it with "&Valmis"
  // unless the script closed it.
  void Aja(std::function<void(HWND)> skripti) {
    // Expectations inside the script prove nothing if the window never opens, so this flag is
    // checked after the dialog returns.
    bool ajettu = false;
    pftest::OnDialog("REITTIAPURI", [&](HWND d) {
      ajettu = true;
      skripti(d);
      // A script may have closed the window itself, and then there is no button left to press.
      if (IsWindow(d)) pftest::Click(d, REITTI_VALMIS);
    });
    // The call is modal and returns once the window has closed, so the script must be registered
    // before it, and its captures by reference stay valid while it runs.
    DialogBoxParam(nullptr, "REITTIAPURI", nullptr, DlgReittiapuri, 0);
    EXPECT_TRUE(ajettu);
  }
  static void Valitse_Rata(HWND d, const char* nimi) {
    // Starting at -1 searches the list from its first row. A name not found gives LB_ERR, which is
    // negative and trips the check below.
    const int kohta = static_cast<int>(SendDlgItemMessage(d, REITTI_RADAT, LB_FINDSTRINGEXACT,
                                                          static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(nimi)));
    // A fatal assertion in a helper leaves the helper alone; the calling test goes on.
    ASSERT_GE(kohta, 0) << nimi;
    Valitse(d, REITTI_RADAT, kohta);
  }
  // Finds the class by prefix, since an entry may carry more than the bare code; rfind with
  // position 0 matches at the start of the string and nowhere else.
  static void Valitse_Sarja(HWND d, const char* koodi) {
    const Rivit v = Valinnat(d, REITTI_SARJA);
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i].rfind(koodi, 0) == 0) pftest::ChooseComboItem(d, REITTI_SARJA, static_cast<int>(i));
  }
  static bool Kaytossa(HWND d, int tunnus) { return IsWindowEnabled(GetDlgItem(d, tunnus)) != FALSE; }
  static bool Valittu(HWND d, int tunnus) { return IsDlgButtonChecked(d, tunnus) == BST_CHECKED; }
  // The colour of the status box's frame (its top edge).
  static COLORREF Kehys(HWND d) {
    // The middle of the top edge is sampled in the dialog's own coordinates, which keeps the
    // corners and the text out of the reading.
    const RECT r = pftest::RectIn(GetDlgItem(d, REITTI_TILA), d);
    return pftest::BackingPixel(d, (r.left + r.right) / 2, r.top);
  }
  // Gives the questions in the order they were asked, as caption and text. An empty result means
  // that the window asked nothing.
  std::vector<std::string> Kysymykset() const {
    std::vector<std::string> k;
    for (const Prompt& p : vastaaja_.shown) k.push_back(p.caption + ": " + p.text);
    return k;
  }

  int h21_ = 0, d21_ = 0;
  // Answers the window's questions from a queue. Tests that queue nothing rely on its default
  // answer, which the window takes as consent to save.
  pftest::ScriptedResponder vastaaja_;

 private:
  std::uint8_t aiempi_laskenta_ = 0;
  int aiempi_maara_ = 0;
  // The memcpy calls take their length from this array, so it must not be larger than emit_koodit.
  unsigned char aiemmat_koodit_[9]{};
};

// The counting mode is set before the window opens, because the window picks its result kind
// button from it: 2 ticks REITTI_MC.
TEST_F(Reittiapuri, AvautuuRadoinKortein) {
  Emitlaskenta = 2;
  Aja([&](HWND d) {
    EXPECT_EQ(Lista(d, REITTI_RADAT), (Rivit{"R1", "R2"}));
    EXPECT_EQ(Valinnat(d, REITTI_SARJA).size(), 3u);
    // Card 456 comes first although it was stored last. Other tests count on this order: index 0,
    // chosen on opening, is 456, and index 1 is 123.
    EXPECT_EQ(Valinnat(d, REITTI_KORTTI), (Rivit{"456", "123"}));
    EXPECT_EQ(Teksti(d, REITTI_KORTTI), "456");
    EXPECT_EQ(Teksti(d, REITTI_MAALIKOODIT), " 248,");
    EXPECT_TRUE(Valittu(d, REITTI_MC));
    EXPECT_FALSE(Valittu(d, REITTI_KUNTO));
    EXPECT_FALSE(Kaytossa(d, REITTI_TALLETA));
    EXPECT_FALSE(Kaytossa(d, REITTI_ARKISTOI));
    // The typed name has 14 characters and the field takes 13, so the final k is lost.
    pftest::TypeText(d, REITTI_NIMI, "Neljatoista mk");
    EXPECT_EQ(Teksti(d, REITTI_NIMI), "Neljatoista m");
    // Choosing a course right after typing a name asks nothing, as checked below: a typed name
    // alone is no unsaved change.
    Valitse_Rata(d, "R1");
    pftest::SavePicture(d, "reittiapuri.png");
  });
  EXPECT_TRUE(Kysymykset().empty());
}

TEST_F(Reittiapuri, RadanPisteetJaSarjatNakyvat) {
  Aja([&](HWND d) {
    Valitse_Rata(d, "R1");
    EXPECT_EQ(Lista(d, REITTI_PISTEET), (Rivit{" 1:  31,32", " 2:  33", " 3:  248"}));
    // The item data carry the point numbers counted from 1, and must stay in step with the rows.
    EXPECT_EQ(Datat(d, REITTI_PISTEET), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Teksti(d, REITTI_NIMI), "R1");
    // Class codes are padded with blanks to eight characters in this list.
    EXPECT_EQ(Lista(d, REITTI_RADAN_SARJAT), (Rivit{"H21     "}));
    Valitse(d, REITTI_PISTEET, 1);
    EXPECT_EQ(Teksti(d, REITTI_PISTEEN_NUMERO), "2");
    // The field takes the row's text after the colon as it stands, with both leading blanks.
    EXPECT_EQ(Teksti(d, REITTI_KOODIT), "  33");
    Valitse_Rata(d, "R2");
    EXPECT_EQ(Lista(d, REITTI_PISTEET), (Rivit{" 1:  31", " 2:  32", " 3:  248"}));
    EXPECT_TRUE(Lista(d, REITTI_RADAN_SARJAT).empty());
  });
}

// Saving writes each point's codes in the reverse of their order in the list.
TEST_F(Reittiapuri, MuutettuPisteTalletetaan) {
  Aja([&](HWND d) {
    Valitse_Rata(d, "R1");
    Valitse(d, REITTI_PISTEET, 1);
    // Parentheses and blanks are accepted in typed codes; the change rewrites them to the comma
    // form, here 34,35.
    pftest::TypeText(d, REITTI_KOODIT, "(34 35)");
    pftest::Click(d, REITTI_MUUTA);
    EXPECT_EQ(Teksti(d, REITTI_KOODIT), "34,35");
    EXPECT_EQ(Lista(d, REITTI_PISTEET), (Rivit{" 1:  31,32", " 2: 34,35", " 3:  248"}));
    EXPECT_EQ(Datat(d, REITTI_PISTEET), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Asetus("RADAT", "R1"), "(31,32);(33);(248)") << "not saved yet";
    ASSERT_TRUE(Kaytossa(d, REITTI_TALLETA));
    pftest::Click(d, REITTI_TALLETA);
    // The points keep their order and the codes within a point turn round. Point 1 was not edited,
    // yet it too is rewritten, from (31,32) to (32,31).
    EXPECT_EQ(Asetus("RADAT", "R1"), "(32,31);(35,34);(248)");
    EXPECT_FALSE(Kaytossa(d, REITTI_TALLETA));
  });
  EXPECT_TRUE(Kysymykset().empty()) << "nothing left unsaved";
}

// A new point goes in front of the selected one, and both inserting and removing renumber the rows
// and their item data from 1.
TEST_F(Reittiapuri, LisaysJaPoistoNumeroivatPisteet) {
  Aja([&](HWND d) {
    Valitse_Rata(d, "R1");
    Valitse(d, REITTI_PISTEET, 0);
    pftest::TypeText(d, REITTI_KOODIT, "40");
    pftest::Click(d, REITTI_LISAA_PISTE);
    EXPECT_EQ(Lista(d, REITTI_PISTEET), (Rivit{" 1: 40", " 2:  31,32", " 3:  33", " 4:  248"}));
    EXPECT_EQ(Datat(d, REITTI_PISTEET), (std::vector<int>{1, 2, 3, 4}));
    // Row 2 is now the point with code 33, since the inserted 40 pushed it down by one.
    Valitse(d, REITTI_PISTEET, 2);
    pftest::Click(d, REITTI_POISTA_PISTE);
    EXPECT_EQ(Lista(d, REITTI_PISTEET), (Rivit{" 1: 40", " 2:  31,32", " 3:  248"}));
    Valitse(d, REITTI_PISTEET, 0);
    pftest::Click(d, REITTI_POISTA_PISTE);
    EXPECT_EQ(Lista(d, REITTI_PISTEET), (Rivit{" 1:  31,32", " 2:  248"}));
    EXPECT_EQ(Datat(d, REITTI_PISTEET), (std::vector<int>{1, 2}));
    pftest::Click(d, REITTI_TALLETA);
    // With 40 and 33 removed, the first and last of the original points remain, the first with its
    // codes turned round.
    EXPECT_EQ(Asetus("RADAT", "R1"), "(32,31);(248)");
  });
}

// Two sorts of trouble show in the frame colour: a missing selection in yellow, unusable codes in
// red.
TEST_F(Reittiapuri, PistevirheetNaytetaanTilassa) {
  Aja([&](HWND d) {
    Valitse_Rata(d, "R1");
    pftest::TypeText(d, REITTI_KOODIT, "33");
    pftest::Click(d, REITTI_MUUTA);
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Rastipiste valitsematta");
    // A COLORREF holds blue, green and red from the high byte down, so 0x00FFFF is yellow and
    // 0x0000FF further on is red.
    EXPECT_EQ(Kehys(d), 0x00FFFFu);
    pftest::Click(d, REITTI_POISTA_PISTE);
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Rastipiste valitsematta");
    // Selecting a point clears the old message and turns the frame back to grey.
    Valitse(d, REITTI_PISTEET, 0);
    EXPECT_EQ(Teksti(d, REITTI_TILA), "");
    EXPECT_EQ(Kehys(d), 0xF0F0F0u);
    pftest::TypeText(d, REITTI_KOODIT, "x, 300");
    pftest::Click(d, REITTI_MUUTA);
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Rastin leimasimissa on virhe tai puute");
    EXPECT_EQ(Kehys(d), 0x0000FFu);
    pftest::Click(d, REITTI_LISAA_PISTE);
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Rastin leimasimissa on virhe tai puute");
    EXPECT_EQ(Lista(d, REITTI_PISTEET), (Rivit{" 1:  31,32", " 2:  33", " 3:  248"}));
    // Refused edits leave the course unchanged, so there is nothing to save.
    EXPECT_FALSE(Kaytossa(d, REITTI_TALLETA));
  });
}

TEST_F(Reittiapuri, UusiRataNimenTarkistuksin) {
  Aja([&](HWND d) {
    Valitse_Rata(d, "R1");
    // Row 2 is the last point. Giving it 249, not yet a finish code, prepares the check that
    // saving a course adds its last code to the finish codes.
    Valitse(d, REITTI_PISTEET, 2);
    pftest::TypeText(d, REITTI_KOODIT, "249");
    pftest::Click(d, REITTI_MUUTA);
    // Names refused: a single character, one differing from an existing course in case alone, and
    // one with an equals sign, which separates key from value in a settings file.
    struct Tapaus {
      const char* nimi;
      const char* viesti;
    } hylatyt[] = {
        {"X", "Radan nimi ei kelpaa"},
        {"r2", "Ratanimi on jo käytössä"},
        {"C=D", "Radan nimi ei kelpaa"},
    };
    for (const Tapaus& t : hylatyt) {
      SCOPED_TRACE(t.nimi);
      pftest::TypeText(d, REITTI_NIMI, t.nimi);
      pftest::Click(d, REITTI_UUSI_RATA);
      EXPECT_EQ(Teksti(d, REITTI_TILA), t.viesti);
    }
    // The stored text still has its closing semicolon, so the refused r2 did not rewrite R2.
    EXPECT_EQ(Asetus("RADAT", "R2"), "(31);(32);(248);");
    EXPECT_EQ(Lista(d, REITTI_RADAT), (Rivit{"R1", "R2"}));
    pftest::TypeText(d, REITTI_NIMI, "Uusi");
    pftest::Click(d, REITTI_UUSI_RATA);
    EXPECT_EQ(Asetus("RADAT", "Uusi"), "(32,31);(33);(249)");
    // The edited points came from R1 but were saved under the new name; R1 keeps its old codes and
    // their order.
    EXPECT_EQ(Asetus("RADAT", "R1"), "(31,32);(33);(248)");
    // The last point's 249 joined the existing 248, in the settings here and in emit_koodit below.
    EXPECT_EQ(Asetus("Maali", "EMIT"), "248, 249,");
    EXPECT_EQ(Teksti(d, REITTI_MAALIKOODIT), " 248, 249,");
    EXPECT_EQ(Lista(d, REITTI_RADAT), (Rivit{"R1", "R2", "Uusi"}));
    EXPECT_EQ(SendDlgItemMessage(d, REITTI_RADAT, LB_GETCURSEL, 0, 0), 2);
    // Saving the course has already stored the finish codes, so none wait to be archived.
    EXPECT_FALSE(Kaytossa(d, REITTI_ARKISTOI));
  });
  EXPECT_EQ(emit_koodien_maara, 2);
  EXPECT_EQ(emit_koodit[1], 249);
  EXPECT_TRUE(Kysymykset().empty());
}

// A course is begun by hand: an empty point list takes its first point
// without a selection.
TEST_F(Reittiapuri, TyhjaanRataanEnsimmainenPiste) {
  Aja([&](HWND d) {
    pftest::TypeText(d, REITTI_KOODIT, "31 32");
    pftest::Click(d, REITTI_LISAA_PISTE);
    EXPECT_EQ(Lista(d, REITTI_PISTEET), (Rivit{" 1: 31,32"}));
    // A list with points wants a selection.
    SendDlgItemMessage(d, REITTI_PISTEET, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    pftest::Click(d, REITTI_LISAA_PISTE);
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Rastipiste valitsematta");
    EXPECT_EQ(Lista(d, REITTI_PISTEET), (Rivit{" 1: 31,32"}));
    pftest::TypeText(d, REITTI_NIMI, "Oma");
    pftest::Click(d, REITTI_UUSI_RATA);
  });
  EXPECT_EQ(Asetus("RADAT", "Oma"), "(32,31)");
}

// R2 is a course that no class uses. Removing it deletes its settings key, which Asetus then
// reports as (ei), and leaves R1 alone.
TEST_F(Reittiapuri, RataHavitetaan) {
  Aja([&](HWND d) {
    Valitse_Rata(d, "R2");
    pftest::Click(d, REITTI_HAVITA);
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Reitti on poistettu kokonaan");
    EXPECT_EQ(Lista(d, REITTI_RADAT), (Rivit{"R1"}));
  });
  EXPECT_EQ(Asetus("RADAT", "R2"), "(ei)");
  EXPECT_EQ(Asetus("RADAT", "R1"), "(31,32);(33);(248)");
}

// Punches 1 on up to the first without a time; a repeat of the one before
// is left out.
TEST_F(Reittiapuri, KortinLeimoistaRata) {
  Aja([&](HWND d) {
    // Index 1 is card 123; card 456 is the one chosen on opening.
    pftest::ChooseComboItem(d, REITTI_KORTTI, 1);
    pftest::Click(d, REITTI_NAYTA_KORTTI);
    // Traced from SetUp: 31 at 10 is taken, 31 at 12 repeats it, 32 and 250 follow, and the punch
    // without a time ends the course before 40.
    EXPECT_EQ(Lista(d, REITTI_PISTEET), (Rivit{" 1: 31", " 2: 32", " 3: 250"}));
    EXPECT_EQ(Datat(d, REITTI_PISTEET), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Anna reitille/radalle tunnus");
    // One character still counts as no name, while two, as in aA below, are enough to clear the
    // message.
    pftest::TypeText(d, REITTI_NIMI, "A");
    pftest::Click(d, REITTI_NAYTA_KORTTI);
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Anna reitille/radalle tunnus");
    pftest::TypeText(d, REITTI_NIMI, "aA");
    pftest::Click(d, REITTI_NAYTA_KORTTI);
    EXPECT_EQ(Teksti(d, REITTI_TILA), "");
    pftest::TypeText(d, REITTI_NIMI, "K1");
    pftest::Click(d, REITTI_UUSI_RATA);
    EXPECT_EQ(Asetus("RADAT", "K1"), "(31);(32);(250)");
    // With no card stored there is nothing to show.
    Tyhjenna_Emitkortit();
    // The window keeps its own list of cards, which follows the store when this button is pressed.
    pftest::Click(d, REITTI_PAIVITA_KORTIT);
    EXPECT_TRUE(Valinnat(d, REITTI_KORTTI).empty());
    pftest::Click(d, REITTI_NAYTA_KORTTI);
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Valitse ensin tunniste");
  });
  // The card's last punch, 250, was added to the finish codes when K1 was saved.
  EXPECT_EQ(Asetus("Maali", "EMIT"), "248, 250,");
}

TEST_F(Reittiapuri, KortinNimiJoKaytossa) {
  Aja([&](HWND d) {
    pftest::TypeText(d, REITTI_NIMI, "AB");
    // AB is written after the window filled its course list, so the clash can be found in the
    // settings but not in the list.
    Kirjoita("RADAT", "AB", "(1)");
    pftest::Click(d, REITTI_NAYTA_KORTTI);
    // The name clash does not stop the card's points from being shown; it is reported beside them.
    EXPECT_EQ(Lista(d, REITTI_PISTEET), (Rivit{" 1: 33"}));
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Ratanimi on jo käytössä");
  });
}

TEST_F(Reittiapuri, RataKytketaanSarjaan) {
  const std::uint32_t laskuri = muutoslaskuri;
  // Low bits are set beforehand to show that storing the result kind leaves the other flags alone.
  sarjat[d21_].LiputD = 0x00000003u;
  Aja([&](HWND d) {
    Valitse_Sarja(d, "D21");
    EXPECT_TRUE(Valittu(d, REITTI_KUNTO));
    EXPECT_TRUE(Lista(d, REITTI_PISTEET).empty()) << "D21 has no course";
    Valitse_Rata(d, "R2");
    // The result kind is stored with the finish codes as well, so choosing one enables archiving.
    pftest::Click(d, REITTI_KISA);
    EXPECT_TRUE(Kaytossa(d, REITTI_ARKISTOI));
    pftest::Click(d, REITTI_KYTKE);
    EXPECT_EQ(Lista(d, REITTI_RADAN_SARJAT), (Rivit{"D21     "}));
    // Another class shows its own course and kind; back again, D21's.
    Valitse_Sarja(d, "H21");
    EXPECT_TRUE(Valittu(d, REITTI_KUNTO));
    EXPECT_EQ(Teksti(d, REITTI_NIMI), "R1");
    EXPECT_EQ(SendDlgItemMessage(d, REITTI_RADAT, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Lista(d, REITTI_PISTEET).size(), 3u);
    Valitse_Sarja(d, "D21");
    EXPECT_TRUE(Valittu(d, REITTI_KISA));
    EXPECT_EQ(Teksti(d, REITTI_NIMI), "R2");
    EXPECT_EQ(Lista(d, REITTI_RADAN_SARJAT), (Rivit{"D21     "}));
  });
  char rata[13] = "";
  // The class field has a fixed width, so the length returned by the conversion is used to place
  // the terminator.
  rata[Kentta_Tekstiksi(rata, sarjat[d21_].ClassTrack, sizeof sarjat[d21_].ClassTrack)] = '\0';
  EXPECT_STREQ(rata, "R2");
  const std::uint32_t liput = sarjat[d21_].LiputD;
  // The competition kind adds 0x1000, and the earlier 0x3 is still there.
  EXPECT_EQ(liput, 0x00001003u);
  // Course and kind both changed with one press, which counts as one change.
  EXPECT_EQ(muutoslaskuri, laskuri + 1);
  ASSERT_NE(muutetut_sarjat, nullptr);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, d21_), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, h21_), 0);
}

// Only the result kind changes: the class is still marked changed.
TEST_F(Reittiapuri, TuloslajinMuutosMerkitseeSarjan) {
  const std::uint32_t laskuri = muutoslaskuri;
  Aja([&](HWND d) {
    Valitse_Sarja(d, "H21");
    EXPECT_FALSE(Kaytossa(d, REITTI_ARKISTOI)) << "showing a class's kind changes nothing";
    pftest::Click(d, REITTI_MC);
    pftest::Click(d, REITTI_KYTKE);
    // Nothing more to change: no second count.
    pftest::Click(d, REITTI_KYTKE);
  });
  const std::uint32_t liput = sarjat[h21_].LiputD;
  // REITTI_MC sets 0x2000 where REITTI_KISA sets 0x1000.
  EXPECT_EQ(liput, 0x00002000u);
  EXPECT_EQ(muutoslaskuri, laskuri + 1);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, h21_), 0);
}

TEST_F(Reittiapuri, MaalikooditArkistoidaan) {
  // Queued for the question on closing, which comes after the last refused list.
  vastaaja_.Queue(IDNO);
  Aja([&](HWND d) {
    // Blanks and semicolons separate codes as well; the list is then shown and stored in one comma
    // form.
    pftest::TypeText(d, REITTI_MAALIKOODIT, "248 ;250");
    EXPECT_TRUE(Kaytossa(d, REITTI_ARKISTOI));
    pftest::Click(d, REITTI_KISA);
    pftest::Click(d, REITTI_ARKISTOI);
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Maalin tunnukset on päivitetty");
    EXPECT_EQ(Teksti(d, REITTI_MAALIKOODIT), " 248, 250,");
    EXPECT_FALSE(Kaytossa(d, REITTI_ARKISTOI));
    EXPECT_EQ(Asetus("Maali", "EMIT"), "248, 250,");
    // The kind is stored as a number: 1 for REITTI_KISA, and 2 for REITTI_MC in a later test.
    EXPECT_EQ(Asetus("EMIT", "Aikamuoto"), "1");
    // More than seven codes, or one outside 1..255, leaves the list as it was.
    for (const char* vaara : {"1,2,3,4,5,6,7,8", "248,256", "248,x"}) {
      SCOPED_TRACE(vaara);
      // Lists are refused whole: the valid 248 in front of a bad entry is not taken either.
      pftest::TypeText(d, REITTI_MAALIKOODIT, vaara);
      pftest::Click(d, REITTI_ARKISTOI);
      EXPECT_EQ(Teksti(d, REITTI_TILA), "Rastin leimasimissa on virhe tai puute");
      EXPECT_EQ(Kehys(d), 0x0000FFu);
      EXPECT_EQ(Asetus("Maali", "EMIT"), "248, 250,");
    }
  });
  EXPECT_EQ(emit_koodien_maara, 2);
  EXPECT_EQ(emit_koodit[0], 248);
  EXPECT_EQ(emit_koodit[1], 250);
  // The last wrong list was left unsaved: closing asked, and No kept it out.
  EXPECT_EQ(Kysymykset(), (std::vector<std::string>{"Varmistus: Haluatko tallettaa maalin muutokset?"}));
}

TEST_F(Reittiapuri, SulkeminenKysyyJaTallettaa) {
  Aja([&](HWND d) {
    Valitse_Rata(d, "R1");
    Valitse(d, REITTI_PISTEET, 0);
    pftest::Click(d, REITTI_POISTA_PISTE);
    pftest::TypeText(d, REITTI_MAALIKOODIT, "247");
  });
  // Course and finish codes are asked about separately, the course first. Nothing is queued, so
  // the default answer saves both.
  EXPECT_EQ(Kysymykset(), (std::vector<std::string>{"Varmistus: Haluatko tallettaa muuttuneet tiedot?",
                                                     "Varmistus: Haluatko tallettaa maalin muutokset?"}));
  EXPECT_EQ(Asetus("RADAT", "R1"), "(33);(248)");
  // The saved course ends in 248, yet the finish codes end up as the typed 247 alone.
  EXPECT_EQ(Asetus("Maali", "EMIT"), "247,");
}

// A save refused for its name keeps the window, and the changes, open.
TEST_F(Reittiapuri, HylattyTallennusEiSuljeIkkunaa) {
  Aja([&](HWND d) {
    Valitse_Rata(d, "R1");
    Valitse(d, REITTI_PISTEET, 0);
    pftest::Click(d, REITTI_POISTA_PISTE);
    pftest::TypeText(d, REITTI_NIMI, "");
    // Closing asks and is told to save, but the empty name stops the save and so the closing.
    pftest::Click(d, REITTI_VALMIS);
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Radan nimi ei kelpaa");
    Valitse_Rata(d, "R2");
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Radan nimi ei kelpaa");
    // Choosing R2 runs into the same refused save, so the edited points of R1 stay in place.
    EXPECT_EQ(Lista(d, REITTI_PISTEET), (Rivit{" 1:  33", " 2:  248"}));
    pftest::TypeText(d, REITTI_NIMI, "R1");
    pftest::Click(d, REITTI_VALMIS);
  });
  // One question for the refused closing, one for choosing R2 and one for the closing that
  // succeeds.
  EXPECT_EQ(Kysymykset().size(), 3u);
  EXPECT_EQ(Asetus("RADAT", "R1"), "(33);(248)");
}

// Finish codes refused on closing keep the window, the typed codes and the
// chosen result kind open; nothing is written.
TEST_F(Reittiapuri, HylatytMaalikooditEivatSuljeIkkunaa) {
  bool auki = false;
  Aja([&](HWND d) {
    pftest::Click(d, REITTI_MC);
    pftest::TypeText(d, REITTI_MAALIKOODIT, "248,x");
    pftest::Click(d, REITTI_VALMIS);
    auki = IsWindow(d) != FALSE;
    // Had the window closed, its controls would be gone; the flag carries that failure to the
    // check after the dialog.
    if (!auki) return;
    EXPECT_EQ(Teksti(d, REITTI_TILA), "Rastin leimasimissa on virhe tai puute");
    EXPECT_EQ(Teksti(d, REITTI_MAALIKOODIT), "248,x");
    EXPECT_EQ(Asetus("Maali", "EMIT"), "(ei)");
    // The kind is not stored either, so the two settings are written together or not at all.
    EXPECT_EQ(Asetus("EMIT", "Aikamuoto"), "(ei)");
    pftest::TypeText(d, REITTI_MAALIKOODIT, "249");
    pftest::Click(d, REITTI_VALMIS);
  });
  EXPECT_TRUE(auki);
  EXPECT_EQ(Kysymykset(), (std::vector<std::string>{"Varmistus: Haluatko tallettaa maalin muutokset?",
                                                     "Varmistus: Haluatko tallettaa maalin muutokset?"}));
  EXPECT_EQ(Asetus("Maali", "EMIT"), "249,");
  EXPECT_EQ(Asetus("EMIT", "Aikamuoto"), "2");
  // The typed 249 replaces the earlier 248 instead of joining it.
  EXPECT_EQ(emit_koodien_maara, 1);
  EXPECT_EQ(emit_koodit[0], 249);
}

TEST_F(Reittiapuri, ToisenRadanValintaKysyyEnsin) {
  // Answers are used in the order queued: No for leaving R1, then Yes for leaving R2.
  vastaaja_.Queue(IDNO);
  vastaaja_.Queue(IDYES);
  Aja([&](HWND d) {
    Valitse_Rata(d, "R1");
    Valitse(d, REITTI_PISTEET, 0);
    pftest::Click(d, REITTI_POISTA_PISTE);
    Valitse_Rata(d, "R2");
    EXPECT_EQ(Teksti(d, REITTI_NIMI), "R2");
    EXPECT_EQ(Lista(d, REITTI_PISTEET).size(), 3u);
    Valitse(d, REITTI_PISTEET, 2);
    pftest::Click(d, REITTI_POISTA_PISTE);
    Valitse_Rata(d, "R1");
    // The edit of R1 was dropped by the No, so its three stored points come back.
    EXPECT_EQ(Lista(d, REITTI_PISTEET), (Rivit{" 1:  31,32", " 2:  33", " 3:  248"}));
  });
  EXPECT_EQ(Kysymykset(), (std::vector<std::string>{"Varmistus: Haluatko tallettaa muuttuneet tiedot?",
                                                     "Varmistus: Haluatko tallettaa muuttuneet tiedot?"}));
  EXPECT_EQ(Asetus("RADAT", "R1"), "(31,32);(33);(248)");
  EXPECT_EQ(Asetus("RADAT", "R2"), "(31);(32)");
}

// The course file is asked for in the CSV folder; the course list is read
// again afterwards.
TEST_F(Reittiapuri, XmlTiedostonKysely) {
  // The folder is given without a closing slash, and the prompt is expected to have one added.
  Kirjoita("Excel", "Kansio", "/tmp/csv");
  vastaaja_.QueueFile(Polku("radat.xml"));
  Aja([&](HWND d) {
    // R3 is written while the window is open, so it appears in the list if the courses are read
    // again.
    Kirjoita("RADAT", "R3", "(35)");
    pftest::Click(d, REITTI_XML);
    EXPECT_EQ(Lista(d, REITTI_RADAT), (Rivit{"R1", "R2", "R3"}));
  });
  ASSERT_FALSE(vastaaja_.shown.empty());
  const Prompt& p = vastaaja_.shown[0];
  EXPECT_EQ(p.kind, PromptKind::OpenFile);
  EXPECT_EQ(p.folder, "/tmp/csv/");
  EXPECT_EQ(p.text, "*.xml");
  EXPECT_EQ(p.filter, "XML Files|*.xml");
}

// Aja opens the dialog directly, so this test registers its own script and must press the closing
// button itself for the modal command to return.
TEST_F(Reittiapuri, ValikkokomentoAvaaIkkunan) {
  bool avattu = false;
  pftest::OnDialog("REITTIAPURI", [&](HWND d) {
    avattu = true;
    EXPECT_EQ(Lista(d, REITTI_RADAT), (Rivit{"R1", "R2"}));
    pftest::Click(d, REITTI_VALMIS);
  });
  EXPECT_EQ(CmdRatasuunnittelu(nullptr, 40075, 40075, 0), 0);
  EXPECT_TRUE(avattu);
}

}  // namespace
