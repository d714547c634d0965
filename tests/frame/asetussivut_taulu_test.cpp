// The settings sheet's pages of the video results board and of the shooting
// lanes, driven through the real sheet, with the real board window.
#include "frame/asetussivut_taulu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "boards/taulut.h"
#include "boards/videotaulu.h"
#include "frame/asetusarkki.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/lajiasetukset.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/asetusarkki_testi.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"

namespace {

// Tells whether a control on the page accepts input. The tests use it to see TAULUSIVU_KLIKKAA go
// grey while the page waits for a click on the board, and come back afterwards.
bool Sallittu(HWND sivu, int id) { return IsWindowEnabled(GetDlgItem(sivu, id)) != FALSE; }
// Reads the unsaved-changes state from the sheet's own Apply button, which a property sheet
// enables when a page reports a change. Takes the sheet's handle, not the page's.
bool Muuttunut(HWND arkki) { return IsWindowEnabled(GetDlgItem(arkki, ID_APPLY_NOW)) != FALSE; }

class Taulusivut : public Asetusarkkitesti {
 protected:
  // The globals that the fixture and the pages under test write. What SetUp assigns by name is
  // listed here, along with optiotA and asetukset_tallessa, so a new assignment there needs its
  // entry here too.
  std::vector<Asetuksen_Paikka> Asetukset() const override {
    Tulostaulu& t = videotaulu;
    return {Paikka(t.window),        Paikka(t.Rivit),         Paikka(t.tulosrivit), Paikka(t.Rivikorkeus),
            Paikka(t.Luistelun1rivi), Paikka(t.FONT),         Paikka(t.Merkki),     Paikka(t.BOLD),
            Paikka(t.Kellosara),     Paikka(t.Kellorivi),     Paikka(t.optiotA),    Paikka(t.optiotB),
            Paikka(t.Rataruutu),     Paikka(t.asetussivu),    Paikka(t.ikkuna),     Paikka(t.ohjausikkuna),
            Paikka(t.fontti),        Paikka(ammuntaasetukset), Paikka(Sakot_Portti), Paikka(Sakkoloki),
            Paikka(sakkojen_valimerkki), Paikka(asetukset_tallessa), Paikka(paaikkuna)};
  }
  // Gives the globals known values before each test. The base SetUp runs first because ikkuna_ is
  // used further down. Several tests rely on these exact numbers, both for the texts a page first
  // shows and for the board's rectangle.
  void SetUp() override {
    Asetusarkkitesti::SetUp();
    Rekisteroi_Resurssit();
    Rekisteroi_Videotaulun_Dialogi();  // once per program above; a test takes the board's away
    pftest::ClearDialogScripts();
    kirjatut_viestit.clear();
    // The board is opened as a window owned by paaikkuna, so the base fixture's window takes that
    // role. The opening test compares GetParent of the board with it.
    paaikkuna = ikkuna_;
    Tulostaulu& t = videotaulu;
    // Cleared handles mean that TearDown destroys or deletes only what the current test made, and
    // that a test begins with the board closed.
    t.asetussivu = t.ikkuna = t.ohjausikkuna = nullptr;
    t.fontti = nullptr;
    // Left, top, width and height, not right and bottom: the opened board spans x 100 to 740 and y
    // 50 to 410. With Rivikorkeus 20 a height of 360 holds 18 rows, so the 10 rows set below raise
    // no message when the page is saved.
    t.window[0] = 100, t.window[1] = 50, t.window[2] = 640, t.window[3] = 360;
    t.Rivit = t.tulosrivit = 10;
    t.Rivikorkeus = 20;
    t.Luistelun1rivi = 2;
    std::snprintf(t.FONT, sizeof t.FONT, "DejaVu Sans Mono");
    t.Merkki = 20;
    t.BOLD = 0;
    t.Kellosara = 25, t.Kellorivi = 7;
    t.optiotB = TAULU_B_ULKOPUOLISET | TAULU_B_KESKEYTYKSET;
    // These are codes, not positions in the combo box. Code 1 shows as the first choice, 3 as the
    // fourth, and 0 as the last, "Ei käytetä".
    t.Rataruutu[0] = 1, t.Rataruutu[1] = 3, t.Rataruutu[2] = 0, t.Rataruutu[3] = 0;
    ammuntaasetukset = Ammuntaasetukset{};
    // Copies the whole array, so that bytes left after the S are zeroed too. The literal holds
    // five bytes with its terminator; the array must not grow past that, or the copy would read
    // beyond it.
    std::memcpy(Sakot_Portti, "S\0\0\0", sizeof Sakot_Portti);
    Sakkoloki = 0;
    sakkojen_valimerkki[0] = '+', sakkojen_valimerkki[1] = 0;
  }
  // Undoes what a test may have left open, even when an ASSERT ended it early. The windows go
  // before the font, since the board paints with it, and the base TearDown comes last.
  void TearDown() override {
    Tulostaulu& t = videotaulu;
    if (IsWindow(t.ikkuna)) DestroyWindow(t.ikkuna);
    if (IsWindow(t.ohjausikkuna)) DestroyWindow(t.ohjausikkuna);
    if (t.fontti) DeleteObject(t.fontti);
    t.fontti = nullptr;
    // A test that stops while the page waits for a click would otherwise leave the mouse captured
    // for the next one.
    ReleaseCapture();
    // Delivers the messages that destroying the windows left in the queue, before the base fixture
    // takes its own things down.
    pftest::Pump();
    Asetusarkkitesti::TearDown();
  }

  // A stand-in for the board's control window: it records its commands and has the button 1731.
  HWND Ohjausikkuna() {
    // The handle is published in videotaulu.ohjausikkuna, where the board code looks for it, and
    // TearDown destroys the window from there. Call this before the board is opened, or the button
    // text and the command will not reach it.
    HWND ikkuna = Luo_Testi_Ikkuna("TaulusivunOhjausikkuna", Kirjaava_Proseduuri, "", 200, 100);
    // For a child window the menu argument carries the control's id, which is how Teksti(ohjaus,
    // TAULU_AVAA) finds this button. It is never made visible; only its caption matters.
    CreateWindowEx(0, "BUTTON", "Avaa taulu", WS_CHILD, 0, 0, 80, 20, ikkuna,
                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(TAULU_AVAA)), nullptr, nullptr);
    videotaulu.ohjausikkuna = ikkuna;
    return ikkuna;
  }
};

// ---- ASETUS_VIDEOTAULU -------------------------------------------------------------------

TEST_F(Taulusivut, VideotaulunArvotNaytetaanJaTallentuvat) {
  // Declared before the sheet opens and outside the callback, so that it also catches message
  // boxes raised while OK is handled and can still be asked about them after the sheet has closed.
  pftest::ScriptedResponder vastaaja;
  // Arkki opens the sheet on the given page and hands the callback the sheet and the page. Fields
  // are typed and read inside the callback; the stored values are checked after the call, when the
  // sheet is gone.
  Arkki(ASETUSSIVU_VIDEOTAULU, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(videotaulu.asetussivu, sivu);
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_FONTTI), "DejaVu Sans Mono");
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_MERKKI), "20");
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_RIVIKORKEUS), "20");
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_VASEN), "100");
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_YLA), "50");
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_LEVEYS), "640");
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_KORKEUS), "360");
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_RIVIT), "10");
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_ENSIMMAINEN_RIVI), "2");
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_KELLOSARA), "25");
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_KELLORIVI), "7");
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_KANSIO), std::string(kansio));  // no key: the working folder
    // The caption as it first stands, with its mnemonic mark and trailing blank. Once the board
    // has been opened and closed the text is the plain "Avaa taulu", which the later tests expect.
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_AVAA), "&Avaa taulu ");
    EXPECT_EQ(IsDlgButtonChecked(sivu, TAULUSIVU_ULKOPUOLISET), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(sivu, TAULUSIVU_POISSAOLIJAT), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(sivu, TAULUSIVU_KESKEYTYKSET), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(sivu, TAULUSIVU_VAINTULOS), BST_UNCHECKED);
    EXPECT_FALSE(pftest::SavePicture(sivu, "asetus_videotaulu").empty());

    // Each field gets a value different from its starting one, so a field that is not stored shows
    // up below. Two are negative on purpose: a left edge of -1920, as on a monitor to the left of
    // the main one, and a character size of -24.
    pftest::TypeText(sivu, TAULUSIVU_FONTTI, "DejaVu Sans");
    pftest::TypeText(sivu, TAULUSIVU_MERKKI, "-24");
    pftest::TypeText(sivu, TAULUSIVU_RIVIKORKEUS, "30");
    pftest::TypeText(sivu, TAULUSIVU_VASEN, "-1920");
    pftest::TypeText(sivu, TAULUSIVU_YLA, "10");
    pftest::TypeText(sivu, TAULUSIVU_LEVEYS, "1280");
    pftest::TypeText(sivu, TAULUSIVU_KORKEUS, "720");
    pftest::TypeText(sivu, TAULUSIVU_RIVIT, "12");
    pftest::TypeText(sivu, TAULUSIVU_ENSIMMAINEN_RIVI, "3");
    pftest::TypeText(sivu, TAULUSIVU_KELLOSARA, "900");
    pftest::TypeText(sivu, TAULUSIVU_KELLORIVI, "40");
    pftest::TypeText(sivu, TAULUSIVU_KANSIO, "/kuvat/taulu");
    // A click toggles the box. Ulkopuoliset starts checked and goes off, Poissaolijat starts clear
    // and goes on, and Keskeytykset is left alone, which gives the two flags expected in optiotB.
    pftest::Click(sivu, TAULUSIVU_ULKOPUOLISET);
    pftest::Click(sivu, TAULUSIVU_POISSAOLIJAT);
    pftest::Click(arkki, IDOK);
  });
  const Tulostaulu& t = videotaulu;
  EXPECT_STREQ(t.FONT, "DejaVu Sans");
  EXPECT_EQ(t.Merkki, -24);
  EXPECT_EQ(t.Rivikorkeus, 30);
  EXPECT_EQ(t.window[0], -1920);
  EXPECT_EQ(t.window[1], 10);
  EXPECT_EQ(t.window[2], 1280);
  EXPECT_EQ(t.window[3], 720);
  EXPECT_EQ(t.Rivit, 12);
  // The page has one field for the row count, but saving it sets both Rivit and tulosrivit.
  EXPECT_EQ(t.tulosrivit, 12);
  EXPECT_EQ(t.Luistelun1rivi, 3);
  EXPECT_EQ(t.Kellosara, 900);
  EXPECT_EQ(t.Kellorivi, 40);
  EXPECT_EQ(t.optiotB, TAULU_B_POISSAOLIJAT | TAULU_B_KESKEYTYKSET);
  EXPECT_TRUE(vastaaja.shown.empty());  // 720 / 30 = 24 rows fit
  // Leaving the page forgets it as the board page.
  EXPECT_EQ(t.asetussivu, nullptr);
  EXPECT_EQ(Ini("TTAULU", "Kansio"), "/kuvat/taulu");
  // The comparison is exact, including the single blank after the second comma. A change in how
  // the rectangle is formatted breaks this line even if the numbers are right.
  EXPECT_EQ(Ini("TTAULU", "window"), "-1920,10, 1280,720");
  EXPECT_EQ(Ini("TTAULU", "Rivit"), "12");
  EXPECT_EQ(Ini("TTAULU", "Poissaolijat"), "1");
  EXPECT_EQ(asetukset_tallessa, 1);
}

// Apply writes the folder to the ini file, and cancelling the sheet afterwards does not bring
// "/vanha" back.
TEST_F(Taulusivut, KansioKirjoitetaanHetiVaikkaArkkiPeruutetaan) {
  WritePrivateProfileString("TTAULU", "Kansio", "/vanha", ini_polku);
  Arkki(ASETUSSIVU_VIDEOTAULU, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_KANSIO), "/vanha");
    pftest::TypeText(sivu, TAULUSIVU_KANSIO, "/uusi");
    pftest::Click(arkki, ID_APPLY_NOW);
    pftest::Click(arkki, IDCANCEL);
  });
  char arvo[64] = "";
  // Reads the file with an empty default, so a key that was removed instead of rewritten fails the
  // comparison as well.
  GetPrivateProfileString("TTAULU", "Kansio", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "/uusi");
}

// One case of the row and clock checks: four texts as typed, the message expected if there is one,
// and the two numbers stored after OK. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct Rivitapaus {
  const char* nimi;
  const char* korkeus;
  const char* rivikorkeus;
  const char* rivit;
  const char* kellorivi;
  const char* viesti;  // null: none
  int rivit_tallessa;
  int kellorivi_tallessa;
};
// Lets GoogleTest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& o, const Rivitapaus& t) { return o << t.nimi; }

class Taulun_Rivit : public Taulusivut, public ::testing::WithParamInterface<Rivitapaus> {};

// Fills in the four fields that depend on each other and accepts the sheet. The message is a
// notice, not a refusal: the row count asked for is stored even when it does not fit.
TEST_P(Taulun_Rivit, RivitJaKellorivi) {
  const Rivitapaus& r = GetParam();
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_VIDEOTAULU, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, TAULUSIVU_KORKEUS, r.korkeus);
    pftest::TypeText(sivu, TAULUSIVU_RIVIKORKEUS, r.rivikorkeus);
    pftest::TypeText(sivu, TAULUSIVU_RIVIT, r.rivit);
    pftest::TypeText(sivu, TAULUSIVU_KELLORIVI, r.kellorivi);
    pftest::Click(arkki, IDOK);
  });
  if (r.viesti) {
    // An ASSERT, because the next lines index the first message and must not run on an empty list.
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, r.viesti);
    EXPECT_EQ(vastaaja.shown[0].caption, "Tarkista");
  } else {
    EXPECT_TRUE(vastaaja.shown.empty());
  }
  EXPECT_EQ(videotaulu.Rivit, r.rivit_tallessa);
  EXPECT_EQ(videotaulu.tulosrivit, r.rivit_tallessa);
  EXPECT_EQ(videotaulu.Kellorivi, r.kellorivi_tallessa);
}

// The row count is first cut to 60, then compared with height / row height: 600 / 40 = 15, so 80
// is reported as 60 wanted. The clock row is held to height - row height, 600 - 40 = 560, so 590
// becomes 560 while 559 and 560 stay. With 10 - 40 = -30 it stops at 0. A row height of 0 skips
// both checks, so 30 rows and 590 are stored as typed.
const Rivitapaus rivitapaukset[] = {
    {"kaksikymmenta_ei_mahdu", "600", "40", "20", "7", "Taululle sopii vain 15 riviä, halutaan 20", 20, 7},
    {"viisitoista_mahtuu", "600", "40", "15", "7", nullptr, 15, 7},
    {"kahdeksankymmenta_on_kuusikymmenta", "2400", "40", "80", "7", nullptr, 60, 7},
    {"kuusikymmenta_ei_mahdu", "600", "40", "80", "7", "Taululle sopii vain 15 riviä, halutaan 60", 60, 7},
    {"kello_590_on_560", "600", "40", "15", "590", nullptr, 15, 560},
    {"kello_559_pysyy", "600", "40", "15", "559", nullptr, 15, 559},
    {"kello_560_pysyy", "600", "40", "15", "560", nullptr, 15, 560},
    {"rivikorkeus_nolla_ei_kysy", "600", "0", "30", "590", nullptr, 30, 590},
    {"kello_ei_nouse_taulun_ylle", "10", "40", "0", "5", nullptr, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Tapaukset, Taulun_Rivit, ::testing::ValuesIn(rivitapaukset),
                         [](const ::testing::TestParamInfo<Rivitapaus>& i) { return std::string(i.param.nimi); });

// The same button opens and closes the board, and its caption names what the next press will do.
// The control window's button must follow in both directions.
TEST_F(Taulusivut, AvaaTauluAvaaJaSulkeeTaulunJaOhjausikkunaSeuraa) {
  HWND ohjaus = Ohjausikkuna();
  Arkki(ASETUSSIVU_VIDEOTAULU, [&](HWND arkki, HWND sivu) {
    pftest::Click(sivu, TAULUSIVU_AVAA);
    ASSERT_TRUE(IsWindow(videotaulu.ikkuna));
    EXPECT_TRUE(IsWindowVisible(videotaulu.ikkuna));
    RECT alue{};
    GetWindowRect(videotaulu.ikkuna, &alue);
    EXPECT_EQ(alue.left, 100);
    EXPECT_EQ(alue.top, 50);
    EXPECT_EQ(alue.right - alue.left, 640);
    EXPECT_EQ(alue.bottom - alue.top, 360);
    EXPECT_EQ(GetParent(videotaulu.ikkuna), ikkuna_);  // owned by the main window
    EXPECT_NE(videotaulu.fontti, nullptr);             // its background paint made the font
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_AVAA), "Sulje taulu");
    EXPECT_EQ(Teksti(ohjaus, TAULU_AVAA), "Sulje taulu");
    // Opening must send the control window exactly one command. The low word of wParam is the
    // command id; the count is asserted first because the vector is indexed on the next line.
    const std::vector<Kirjattu_Viesti> komennot = Ikkunan_Viestit(ohjaus, WM_COMMAND);
    ASSERT_EQ(komennot.size(), 1u);
    EXPECT_EQ(LOWORD(komennot[0].wParam), OHJAUS_NAYTA_VALINTA);
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_TILA), "");
    // Acting on the board is no change of the settings.
    EXPECT_FALSE(Muuttunut(arkki));

    // Kept in a local because videotaulu.ikkuna is set to null when the board closes, and the old
    // handle is still needed to see that the window is really gone.
    HWND taulu = videotaulu.ikkuna;
    pftest::Click(sivu, TAULUSIVU_AVAA);
    pftest::Pump();
    EXPECT_FALSE(IsWindow(taulu));
    EXPECT_EQ(videotaulu.ikkuna, nullptr);
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_AVAA), "Avaa taulu");
    EXPECT_EQ(Teksti(ohjaus, TAULU_AVAA), "Avaa taulu");
    EXPECT_FALSE(Muuttunut(arkki));
  });
}

// Here the board closes by its own command instead of the page's button. The page and the control
// window must still learn of it, or their buttons would go on offering to close a board that no
// longer exists.
TEST_F(Taulusivut, OperaattorinSulkemaTauluPalauttaaAvausnapit) {
  HWND ohjaus = Ohjausikkuna();
  Arkki(ASETUSSIVU_VIDEOTAULU, [&](HWND, HWND sivu) {
    pftest::Click(sivu, TAULUSIVU_AVAA);
    HWND taulu = videotaulu.ikkuna;
    ASSERT_TRUE(IsWindow(taulu));
    ASSERT_EQ(Teksti(sivu, TAULUSIVU_AVAA), "Sulje taulu");
    // Escape on the board itself.
    PostMessage(taulu, WM_COMMAND, IDCANCEL, 0);
    // The command was only posted, so nothing happens until the queue is run. The checks that
    // follow depend on this call.
    pftest::Pump();
    ASSERT_FALSE(IsWindow(taulu));
    EXPECT_EQ(videotaulu.ikkuna, nullptr);
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_AVAA), "Avaa taulu");
    EXPECT_EQ(Teksti(ohjaus, TAULU_AVAA), "Avaa taulu");
    // The button does what it says.
    pftest::Click(sivu, TAULUSIVU_AVAA);
    EXPECT_TRUE(IsWindow(videotaulu.ikkuna));
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_AVAA), "Sulje taulu");
  });
}

// Closing the board while the page waits for a click on it ends the wait completely: the mouse is
// released, the button works again and the prompt is cleared from the status text.
TEST_F(Taulusivut, TaulunSulkeminenLopettaaOdotetunKlikkauksen) {
  Arkki(ASETUSSIVU_VIDEOTAULU, [&](HWND, HWND sivu) {
    pftest::Click(sivu, TAULUSIVU_AVAA);
    pftest::Click(sivu, TAULUSIVU_KLIKKAA);
    ASSERT_EQ(GetCapture(), sivu);
    pftest::Click(sivu, TAULUSIVU_AVAA);
    EXPECT_FALSE(IsWindow(videotaulu.ikkuna));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Sallittu(sivu, TAULUSIVU_KLIKKAA));
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_TILA), "");
  });
}

TEST_F(Taulusivut, LahtolistanayttoAvaaSuljetunTaulunJaSittenLajin1Kentat) {
  // Set by the dialog handler. Without it the expectations inside the handler would go unmissed if
  // the dialog never opened.
  bool ajettu = false;
  pftest::OnDialog("TAULUN_SAATAMINEN", [&](HWND dialogi) {
    ajettu = true;
    EXPECT_TRUE(IsWindow(videotaulu.ikkuna));  // the board opened first
    // The field buttons have consecutive ids, and the offset from TAULUSIVU_KENTAT_1 reaches the
    // dialog as its user value: button + 1 gives 1.
    EXPECT_EQ(GetWindowLongPtr(dialogi, DWLP_USER), 1);
    // The handler has to end the dialog itself, so that the click that opened it can return.
    pftest::Click(dialogi, IDOK);
  });
  Arkki(ASETUSSIVU_VIDEOTAULU, [&](HWND, HWND sivu) {
    ASSERT_FALSE(IsWindow(videotaulu.ikkuna));
    pftest::Click(sivu, TAULUSIVU_KENTAT_1 + 1);
    EXPECT_TRUE(ajettu);
    EXPECT_TRUE(IsWindow(videotaulu.ikkuna));
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_AVAA), "Sulje taulu");
  });
}

TEST_F(Taulusivut, KenttienMaaritysEiAukeaIlmanTaulua) {
  bool ajettu = false;
  pftest::OnDialog("TAULUN_SAATAMINEN", [&](HWND) { ajettu = true; });
  Arkki(ASETUSSIVU_VIDEOTAULU, [&](HWND, HWND sivu) {
    // A board that cannot be made: its template is taken away (registered again below).
    const DlgTemplate tyhja = {"VIDEOTAULU", "", 0, 0, 1, 1, 0, nullptr, 0};
    // Templates are found by name. Registering an empty one as "VIDEOTAULU" and then removing it
    // leaves no template of that name, so creating the board fails.
    RegisterDialogTemplate(&tyhja);
    UnregisterDialogTemplate(&tyhja);
    pftest::Click(sivu, TAULUSIVU_KENTAT_1 + 4);
    EXPECT_FALSE(ajettu);
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_TILA), "Taulun pitää olla näkyvissä");
    // The two buttons report the same failure differently: the field button says the board must be
    // visible, the open button says that opening it went wrong.
    pftest::Click(sivu, TAULUSIVU_AVAA);
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_TILA), "Taulun avauksessa sattui virhe");
  });
  // The registration is shared by the whole program. SetUp repeats it for this fixture, but tests
  // outside the fixture get the template back only here.
  Rekisteroi_Videotaulun_Dialogi();
}

TEST_F(Taulusivut, FontinVaihtoKulkeeTaulunKauttaJaNaytetaanUudelleen) {
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_VIDEOTAULU, [&](HWND arkki, HWND sivu) {
    // Without the board the typed font is taken, and the operator is told.
    pftest::TypeText(sivu, TAULUSIVU_FONTTI, "DejaVu Serif");
    pftest::TypeText(sivu, TAULUSIVU_MERKKI, "16");
    pftest::Click(sivu, TAULUSIVU_VAIHDA_FONTTI);
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_TILA), "Taulun pitää olla näkyvissä");
    EXPECT_STREQ(videotaulu.FONT, "DejaVu Serif");
    EXPECT_EQ(videotaulu.Merkki, 16);
    EXPECT_TRUE(vastaaja.shown.empty());

    pftest::Click(sivu, TAULUSIVU_AVAA);
    ASSERT_TRUE(IsWindow(videotaulu.ikkuna));
    // The answer has to be queued before the click, since the font chooser opens and is answered
    // while the click is handled.
    vastaaja.QueueFont("DejaVu Sans Mono", 36, 700);
    pftest::Click(sivu, TAULUSIVU_VAIHDA_FONTTI);
    // The responder records the font chooser in the same list as message boxes. A single entry
    // therefore also shows that no message came up besides it.
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "DejaVu Serif");  // the chooser starts from the typed face
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_FONTTI), "DejaVu Sans Mono");
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_MERKKI), "36");
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_RIVIKORKEUS), std::to_string(videotaulu.Rivikorkeus));
    EXPECT_GT(videotaulu.Rivikorkeus, 36);  // measured in the new font, larger than the old 20
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_TILA), "");
    // OK stores what the edit fields hold. The chosen font survives only because the page rewrote
    // its fields after the chooser; stale ones would put "DejaVu Serif" and 16 back.
    pftest::Click(arkki, IDOK);
  });
  EXPECT_STREQ(videotaulu.FONT, "DejaVu Sans Mono");
  EXPECT_EQ(videotaulu.Merkki, 36);
  // BOLD holds the font weight the chooser returned, 700, and not just a yes or no.
  EXPECT_EQ(videotaulu.BOLD, 700);
}

TEST_F(Taulusivut, KlikkausTaululleKertooPaikanTaulunKoordinaateissa) {
  Arkki(ASETUSSIVU_VIDEOTAULU, [&](HWND arkki, HWND sivu) {
    // With no board open the request is refused at once: the button stays enabled and the mouse is
    // not captured, so the page cannot get stuck waiting.
    pftest::Click(sivu, TAULUSIVU_KLIKKAA);
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_TILA), "Taulun pitää olla näkyvissä");
    EXPECT_TRUE(Sallittu(sivu, TAULUSIVU_KLIKKAA));
    EXPECT_EQ(GetCapture(), nullptr);

    pftest::Click(sivu, TAULUSIVU_AVAA);
    HWND taulu = videotaulu.ikkuna;
    ASSERT_TRUE(IsWindow(taulu));
    pftest::Click(sivu, TAULUSIVU_KLIKKAA);
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_TILA), "Klikkaa kysyttävää saraketta tulostaulun alueella");
    EXPECT_FALSE(Sallittu(sivu, TAULUSIVU_KLIKKAA));
    EXPECT_EQ(GetCapture(), sivu);
    EXPECT_FALSE(Muuttunut(arkki));

    // The operator clicks the board: the page, holding the mouse, gets it.
    pftest::DragMouse(taulu, 130, 45, 130, 45);
    pftest::Pump();
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_TILA), "Kursorin paikka taululla: x = 130, y = 45");
    EXPECT_TRUE(Sallittu(sivu, TAULUSIVU_KLIKKAA));
    EXPECT_EQ(GetCapture(), nullptr);
    // The board did not take the click as a drag of its own.
    RECT alue{};
    // The board can be moved by dragging, so its corner is compared with the 100, 50 it opened at.
    // A shift would mean that the board handled the press as well as the page.
    GetWindowRect(taulu, &alue);
    EXPECT_EQ(alue.left, 100);
    EXPECT_EQ(alue.top, 50);
    EXPECT_FALSE(Muuttunut(arkki));
  });
}

// Changing tabs must end a pending click and clear videotaulu.asetussivu, as closing the sheet
// does. Coming back to the tab shows the same page window again, registers it anew and takes the
// button's caption from the board, which stayed open meanwhile.
TEST_F(Taulusivut, SivultaLahtoVapauttaaHiirenJaTaulusivun) {
  Arkki(ASETUSSIVU_VIDEOTAULU, [&](HWND arkki, HWND sivu) {
    pftest::Click(sivu, TAULUSIVU_AVAA);
    pftest::Click(sivu, TAULUSIVU_KLIKKAA);
    ASSERT_EQ(GetCapture(), sivu);
    EXPECT_EQ(pftest::ClickTab(arkki, ASETUSSIVU_AMMUNTA), ASETUSSIVU_AMMUNTA);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(videotaulu.asetussivu, nullptr);
    EXPECT_EQ(pftest::ClickTab(arkki, ASETUSSIVU_VIDEOTAULU), ASETUSSIVU_VIDEOTAULU);
    EXPECT_EQ(videotaulu.asetussivu, sivu);
    EXPECT_TRUE(Sallittu(sivu, TAULUSIVU_KLIKKAA));
    EXPECT_EQ(Teksti(sivu, TAULUSIVU_AVAA), "Sulje taulu");
  });
  EXPECT_EQ(videotaulu.asetussivu, nullptr);
}

// ---- ASETUS_AMMUNTA ----------------------------------------------------------------------

std::string Valinta(HWND sivu, int id) {
  HWND lista = GetDlgItem(sivu, id);
  const LRESULT i = SendMessage(lista, CB_GETCURSEL, 0, 0);
  char teksti[100] = "";
  if (i >= 0) SendMessage(lista, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
  return teksti;
}

TEST_F(Taulusivut, AmmuntanaytonValinnatJaKoodit) {
  Arkki(ASETUSSIVU_AMMUNTA, [&](HWND, HWND sivu) {
    HWND lista = GetDlgItem(sivu, AMMUNTASIVU_RATARUUTU_1);
    const char* tekstit[] = {"Etu-Sukunimi-lyhenne, ESu",   "Ampumapaikan numero",     "Kilpailunumero, Bib",
                             "Jäljellä oleva laukausmäärä", "Ammuntaan käytetty aika", "Ei käytetä"};
    // The order in the list differs from the order of the codes: the fourth code, 3, stands after
    // 4, and 0 comes last. The code travels as item data, so it must be read from there and not
    // from the index.
    const int koodit[] = {1, 2, 4, 3, 5, 0};
    EXPECT_EQ(Tayta_Ammuntanayton_Valinnat(lista, 4), 6);
    ASSERT_EQ(SendMessage(lista, CB_GETCOUNT, 0, 0), 6);
    for (int i = 0; i < 6; ++i) {
      char teksti[100] = "";
      SendMessage(lista, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      EXPECT_STREQ(teksti, tekstit[i]);
      EXPECT_EQ(SendMessage(lista, CB_GETITEMDATA, static_cast<WPARAM>(i), 0), koodit[i]);
    }
    // Pairs of a code and the index it should select. The codes 9 and -1 are not in the list and
    // fall back to the first item.
    struct {
      int koodi, valittu;
    } const tapaukset[] = {{1, 0}, {2, 1}, {4, 2}, {3, 3}, {5, 4}, {0, 5}, {9, 0}, {-1, 0}};
    for (const auto& t : tapaukset) {
      EXPECT_EQ(Tayta_Ammuntanayton_Valinnat(lista, t.koodi), 6);
      // The same list is filled again for each code. A count that stays at 6 shows that the old
      // items are removed first and not added to.
      EXPECT_EQ(SendMessage(lista, CB_GETCOUNT, 0, 0), 6) << t.koodi;
      EXPECT_EQ(SendMessage(lista, CB_GETCURSEL, 0, 0), t.valittu) << t.koodi;
    }
  });
}

// Goes the full way through the shooting page: starting values shown, new ones typed, then memory,
// ini file and a second opening of the sheet compared.
TEST_F(Taulusivut, AmmunnanArvotNaytetaanJaTallentuvat) {
  Arkki(ASETUSSIVU_AMMUNTA, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, AMMUNTASIVU_SAKKO), "1:00");
    EXPECT_EQ(Teksti(sivu, AMMUNTASIVU_SAKKOKIERROS), "200");
    EXPECT_EQ(Teksti(sivu, AMMUNTASIVU_SAKKO_MAX), "5");
    EXPECT_EQ(Teksti(sivu, AMMUNTASIVU_LAUKAUS_MAX), "5");
    EXPECT_EQ(Teksti(sivu, AMMUNTASIVU_SAKKOPAIKAT), "4");
    EXPECT_EQ(Teksti(sivu, AMMUNTASIVU_KANAVAT), "S");
    EXPECT_EQ(Teksti(sivu, AMMUNTASIVU_VALIMERKKI), "+");
    EXPECT_EQ(Teksti(sivu, AMMUNTASIVU_VIIVE), "30");
    EXPECT_EQ(IsDlgButtonChecked(sivu, AMMUNTASIVU_SAKKOLOKI), BST_UNCHECKED);
    EXPECT_EQ(Valinta(sivu, AMMUNTASIVU_RATARUUTU_1), "Etu-Sukunimi-lyhenne, ESu");
    EXPECT_EQ(Valinta(sivu, AMMUNTASIVU_RATARUUTU_1 + 1), "Jäljellä oleva laukausmäärä");
    EXPECT_EQ(Valinta(sivu, AMMUNTASIVU_RATARUUTU_1 + 2), "Ei käytetä");
    EXPECT_EQ(Valinta(sivu, AMMUNTASIVU_RATARUUTU_1 + 3), "Ei käytetä");
    EXPECT_FALSE(pftest::SavePicture(sivu, "asetus_ammunta").empty());

    pftest::TypeText(sivu, AMMUNTASIVU_SAKKO, "1:30");
    pftest::TypeText(sivu, AMMUNTASIVU_SAKKOKIERROS, "150");
    pftest::TypeText(sivu, AMMUNTASIVU_SAKKO_MAX, "3");
    pftest::TypeText(sivu, AMMUNTASIVU_LAUKAUS_MAX, "8");
    pftest::TypeText(sivu, AMMUNTASIVU_SAKKOPAIKAT, "6");
    pftest::TypeText(sivu, AMMUNTASIVU_KANAVAT, "PQR");
    pftest::TypeText(sivu, AMMUNTASIVU_VALIMERKKI, "");
    pftest::TypeText(sivu, AMMUNTASIVU_VIIVE, "40");
    pftest::Click(sivu, AMMUNTASIVU_SAKKOLOKI);
    // The argument is the position in the list, not the code: position 2 stores code 4 and
    // position 4 stores code 5. The second and fourth boxes are untouched and keep 3 and 0.
    pftest::ChooseComboItem(sivu, AMMUNTASIVU_RATARUUTU_1, 2);      // bib
    pftest::ChooseComboItem(sivu, AMMUNTASIVU_RATARUUTU_1 + 2, 4);  // shooting time
    EXPECT_TRUE(Muuttunut(arkki));
    pftest::Click(arkki, IDOK);
  });
  const Ammuntaasetukset& a = ammuntaasetukset;
  EXPECT_EQ(a.Sakko, 90);
  EXPECT_EQ(a.Sakkokierros, 150);
  EXPECT_EQ(a.Sakko_max, 3);
  EXPECT_EQ(a.Laukaus_max, 8);
  EXPECT_EQ(a.Sakko_paikat, 6);
  // Over 32 s, whole: the 16-bit form would have wrapped to -25536.
  EXPECT_EQ(a.Viive, 40000);
  // Measured with strnlen because the array need not end in a zero when all its places are in use.
  EXPECT_EQ(std::string(Sakot_Portti, strnlen(Sakot_Portti, sizeof Sakot_Portti)), "PQR");
  EXPECT_EQ(Sakkoloki, 1);
  EXPECT_EQ(sakkojen_valimerkki[0], 0);
  EXPECT_EQ(videotaulu.Rataruutu[0], 4);
  EXPECT_EQ(videotaulu.Rataruutu[1], 3);
  EXPECT_EQ(videotaulu.Rataruutu[2], 5);
  EXPECT_EQ(videotaulu.Rataruutu[3], 0);
  EXPECT_EQ(Ini("AMMUNTA", "Sakko"), "90");
  // The delay is typed and written to the file in seconds but kept in memory in milliseconds, so
  // 40 here matches the 40000 above. The penalty is in seconds in both places.
  EXPECT_EQ(Ini("AMMUNTA", "Viive"), "40");
  EXPECT_EQ(Ini("Sakot", "VALIMERKKI"), "");
  // The trailing unused box, code 0, is left out of the stored list.
  EXPECT_EQ(Ini("TTAULU", "Rataruutu"), "4,3,5");
  EXPECT_EQ(asetukset_tallessa, 1);
  // Opens the sheet a second time to see that the stored values convert back to the typed form: 90
  // to "1:30", 40000 to "40". An empty separator must stay empty and not turn into "+" again.
  Arkki(ASETUSSIVU_AMMUNTA, [&](HWND, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, AMMUNTASIVU_SAKKO), "1:30");
    EXPECT_EQ(Teksti(sivu, AMMUNTASIVU_VIIVE), "40");
    EXPECT_EQ(Teksti(sivu, AMMUNTASIVU_VALIMERKKI), "");
    EXPECT_EQ(Valinta(sivu, AMMUNTASIVU_RATARUUTU_1 + 2), "Ammuntaan käytetty aika");
  });
}

// One entry that the shooting page must refuse: the field's id and the text typed into it.
struct Liian_Suuri {
  const char* nimi;
  int id;
  const char* teksti;
};
std::ostream& operator<<(std::ostream& o, const Liian_Suuri& t) { return o << t.nimi; }

class Ammunnan_Rajat : public Taulusivut, public ::testing::WithParamInterface<Liian_Suuri> {};

// A refused number keeps the sheet open after OK, shows the message and puts the focus in the
// offending field. None of the three limited settings may change, so they are compared with a
// default-constructed Ammuntaasetukset, which is what SetUp stored.
TEST_P(Ammunnan_Rajat, LiianSuuriPitaaSivunJaArvon) {
  const Liian_Suuri& t = GetParam();
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_AMMUNTA, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, t.id, t.teksti);
    pftest::Click(arkki, IDOK);
    EXPECT_TRUE(IsWindow(arkki));  // the page stays
    EXPECT_TRUE(vastaaja.Showed("Luku on liian suuri tähän asetukseen."));
    EXPECT_EQ(GetFocus(), GetDlgItem(sivu, t.id));
  });
  const Ammuntaasetukset oletus{};
  EXPECT_EQ(ammuntaasetukset.Sakko, oletus.Sakko);
  EXPECT_EQ(ammuntaasetukset.Sakkokierros, oletus.Sakkokierros);
  EXPECT_EQ(ammuntaasetukset.Viive, oletus.Viive);
}

// Each text lies just past a limit. 546:08 is 546 * 60 + 8 = 32768, one over the largest 16-bit
// value, and so is the plain 32768. 2147484 s is 2147484000 ms, over 2147483647, while one second
// less would still fit. A negative penalty gets the same message.
const Liian_Suuri liian_suuret[] = {
    {"sakko_yli_16_bitin", AMMUNTASIVU_SAKKO, "546:08"},  // 32768 s
    {"sakko_negatiivinen", AMMUNTASIVU_SAKKO, "-0:30"},
    {"sakkokierros", AMMUNTASIVU_SAKKOKIERROS, "32768"},
    {"viive_yli_32_bitin_ms", AMMUNTASIVU_VIIVE, "2147484"},
};
INSTANTIATE_TEST_SUITE_P(Tapaukset, Ammunnan_Rajat, ::testing::ValuesIn(liian_suuret),
                         [](const ::testing::TestParamInfo<Liian_Suuri>& i) { return std::string(i.param.nimi); });

}  // namespace
