// The layout dialog of the timing screen's lines for real under the
// offscreen platform, opened by its menu command on the main window.
#include "frame/aikarivin_parametrit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/aikaruutu.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "frame/viestitaulu.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kirjasimet.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "timing/aikalistatesti.h"
#include "timing/aikarivin_piirto.h"

namespace {

// Avaa sends this id as the whole wParam of a WM_COMMAND. The high word is therefore zero, which
// is how a menu choice arrives, as opposed to a control's notification.
constexpr WORD AIKARIVIN_PARAMETRIT = 40042;

// The main window's own handlers of the timing screen and its commands.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // Commands run for real here, so the dialog opens through the program's own dispatch. The two
  // bars are made in WM_CREATE because that message comes before the first WM_SIZE, when the rows
  // are laid out between them.
  switch (viesti) {
    case WM_CREATE:
      Luo_Tyokalurivi(ikkuna);
      Luo_Tilarivi(ikkuna);
      return 0;
    case WM_COMMAND:
    case WM_PAINT:
    case WM_SIZE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      return Paaikkunan_Viestinvalitys(ikkuna, viesti, wParam, lParam);
    default:
      return DefWindowProc(ikkuna, viesti, wParam, lParam);
  }
}

// The layout the tests start from, in pixels (one place above 200 keeps them
// pixels when the section is read): the tag and start-time columns hidden.
const Aikarivisarake ALKUASETTELU[AIKARIVIN_SARAKKEITA] = {
    {18, 8, true},    // q
    {360, 20, false}, // f
    {640, 6, false},  // b
    {18, 12, true},   // g
    {200, 20, false}, // c
    {160, 4, false},  // a
    {520, 12, false}, // h
    {420, 12, false}, // i
    {480, 4, false},  // n
};
// Each key is the decimal code of a column's letter and the value is its place and width: 102 is
// f, at 360 and 20 wide. The letters q and g have no line, and they are the two that ALKUASETTELU
// marks hidden.
const char ALKUOSIO[] =
    "[Aikarivi]\r\n"
    "102=360,20\r\n"
    "98=640,6\r\n"
    "99=200,20\r\n"
    "97=160,4\r\n"
    "104=520,12\r\n"
    "105=420,12\r\n"
    "110=480,4\r\n";
// The tests pair the number saved here with a character in Vasensaraketarkkuus: 1 gives '=', 100
// gives '?' and 1000 gives '@'. With 10 in the file the tests expect '>' to be in use until
// something else is saved.
const char MAALIOSIO[] = "[Maali]\r\nVasensaraketarkkuus=10\r\n";

// GetDlgItemText cuts the text to the buffer and ends it with a zero, so a text longer than 299
// bytes comes back shortened. An empty field gives an empty string.
std::string Teksti(HWND dialogi, int id) {
  char teksti[300] = {};
  GetDlgItemText(dialogi, id, teksti, sizeof teksti);
  return teksti;
}

// Reads the lines back through list box messages, tabs included, so the tests compare exactly what
// the dialog put there. LB_GETTEXT takes no buffer size, so the 200 bytes must hold the longest
// line; those in ALKULISTA stay well below that.
std::vector<std::string> Lista(HWND dialogi) {
  std::vector<std::string> rivit;
  const int n = static_cast<int>(SendDlgItemMessage(dialogi, AIP_SARAKKEET, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char rivi[200] = {};
    SendDlgItemMessage(dialogi, AIP_SARAKKEET, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
    rivit.emplace_back(rivi);
  }
  return rivit;
}

// The result is -1 when no line is selected, as LB_GETCURSEL then returns LB_ERR.
int Valittu_Rivi(HWND dialogi) {
  return static_cast<int>(SendDlgItemMessage(dialogi, AIP_SARAKKEET, LB_GETCURSEL, 0, 0));
}

// Selects a line of the list as the operator's click does.
void Valitse(HWND dialogi, int rivi) {
  SendDlgItemMessage(dialogi, AIP_SARAKKEET, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
  // LB_SETCURSEL sends no LBN_SELCHANGE by itself. Without this message the dialog would not hear
  // of the new line and its fields would still show the column selected before.
  SendMessage(dialogi, WM_COMMAND, MAKEWPARAM(AIP_SARAKKEET, LBN_SELCHANGE),
              reinterpret_cast<LPARAM>(GetDlgItem(dialogi, AIP_SARAKKEET)));
}

bool Sallittu(HWND dialogi, int id) { return IsWindowEnabled(GetDlgItem(dialogi, id)) != FALSE; }
bool Ruksattu(HWND dialogi, int id) { return IsDlgButtonChecked(dialogi, id) == BST_CHECKED; }

// Place and width count for hidden columns too, which lets a test see that hiding a column keeps
// both of them.
bool Samat(const Aikarivisarake& a, const Aikarivisarake& b) {
  return a.paikka == b.paikka && a.leveys == b.leveys && a.piilossa == b.piilossa;
}

// Gives each test a real main window with known columns and a known ini file, and puts back the
// drawing globals that the dialog or the window may change. A test works through Avaa, whose
// script drives the open dialog, and then looks at the globals, Ini() and the prompts in
// vastaaja_.
class Aikarivin_Parametrit : public Aikalistatesti {
 protected:
  // The globals are copied before the window exists, because creating and showing it sends
  // WM_SIZE, which sets the row area, the row height and the character width. Copies taken later
  // would hold this test's values.
  void SetUp() override {
    Aikalistatesti::SetUp();
    Rekisteroi_Resurssit();
    std::memcpy(sarakkeet_ennen_, aikarivin_sarakkeet, sizeof sarakkeet_ennen_);
    std::memcpy(nayttolista_ennen_, aikarivin_nayttolista, sizeof nayttolista_ennen_);
    merkkileveys_ennen_ = merkkileveys;
    kirjasin_ennen_ = rivikirjasin;
    korkeus_ennen_ = rivin_korkeus;
    rivialue_ennen_ = rivialue;
    aikaruutu_ennen_ = aikaruutu;
    rivi_y_ennen_ = rivi_y;
    tilarivi = nullptr;
    tyokalurivi = nullptr;
    sarakenumerot = false;
    // The font is fixed because several expected numbers are pixel measurements. The start places
    // in LaskeUudelleenAlkupaikat, for example, rest on the width of a sample text in this font.
    rivikirjasin = Luo_Tasavali_Kirjasin(16, 0, FW_NORMAL, "DejaVu Sans Mono");
    ASSERT_NE(rivikirjasin, nullptr);
    // The file has to be in place before the dialog opens, as the dialog takes its font name from
    // it. This section names no font, and the dialog then shows "Courier New".
    ASSERT_TRUE(Kirjoita_Tiedosto(ini_polku, std::string(MAALIOSIO) + ALKUOSIO));
    paaikkuna = Luo_Testi_Ikkuna("AikarivinParametritPaaikkuna", Paaikkunan_Proseduuri, "Vantra", 900, 500);
    ASSERT_TRUE(IsWindow(paaikkuna));
    ShowWindow(paaikkuna, SW_SHOW);
    // Lets the waiting size and paint messages run now. If they ran later, they could replace the
    // column table and the row height that are set next.
    pftest::Pump();
    // What reading the section above gives, whichever loader read it.
    std::memcpy(aikarivin_sarakkeet, ALKUASETTELU, sizeof aikarivin_sarakkeet);
    // Set after the window is shown, since WM_SIZE measures the row height from the font. The 19
    // comes back as "Rivikorkeus=19" in the saved section and as the starting size of the font
    // chooser.
    rivin_korkeus = 19;
  }
  // The mouse capture is released first, in case a test stopped while pointing. The saved globals
  // go back after the base class has torn down, so that nothing set off by that step can overwrite
  // the restored values.
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (GetCapture()) ReleaseCapture();
    Aikalistatesti::TearDown();
    tilarivi = nullptr;
    tyokalurivi = nullptr;
    Vapauta_Merkkivalot();
    std::memcpy(aikarivin_sarakkeet, sarakkeet_ennen_, sizeof sarakkeet_ennen_);
    std::memcpy(aikarivin_nayttolista, nayttolista_ennen_, sizeof nayttolista_ennen_);
    merkkileveys = merkkileveys_ennen_;
    // The fonts made here are left alive, as the program keeps its row font.
    rivikirjasin = kirjasin_ennen_;
    rivin_korkeus = korkeus_ennen_;
    rivialue = rivialue_ennen_;
    aikaruutu = aikaruutu_ennen_;
    rivi_y = rivi_y_ennen_;
    sarakenumerot = false;
  }

  // Opens the dialog by its command on the main window and runs the script in it.
  void Avaa(std::function<void(HWND)> skripti) {
    // Shows that the dialog really came up. Without this flag a command that opens nothing would
    // let a test pass, as the expectations inside its script would never run.
    bool ajettu = false;
    // The script is registered before the command is sent, and it must finish before Avaa returns,
    // because it refers to locals of Avaa and of the test. Each script closes the dialog itself:
    // AIP_UNOHDA leaves without a question, while IDOK asks first if something is unsaved.
    pftest::OnDialog("AIKARIVIN_PARAMETRIT", [&](HWND dialogi) {
      ajettu = true;
      skripti(dialogi);
    });
    SendMessage(paaikkuna, WM_COMMAND, AIKARIVIN_PARAMETRIT, 0);
    pftest::Pump();
    EXPECT_TRUE(ajettu);
  }

  // Reads whatever file ini_polku names at the moment of the call, so a test that redirects the
  // path must restore it first.
  std::string Ini() const { return Lue_Tiedosto(ini_polku); }

  // Prompts are collected in shown, and queued answers are used up in order. A font chooser that
  // meets an empty queue counts as cancelled, which KirjasimenVaihtoMittaaRivit relies on.
  pftest::ScriptedResponder vastaaja_;

 private:
  Aikarivisarake sarakkeet_ennen_[AIKARIVIN_SARAKKEITA]{};
  // SetUp and TearDown take the copy size from this array, so its length must stay equal to that
  // of aikarivin_nayttolista.
  Aikarivin_Nayttosarake nayttolista_ennen_[AIKARIVIN_SARAKKEITA + 1]{};
  int merkkileveys_ennen_ = 0;
  HFONT kirjasin_ennen_ = nullptr;
  int korkeus_ennen_ = 0;
  RECT rivialue_ennen_{};
  RECT aikaruutu_ennen_{};
  int rivi_y_ennen_ = 0;
};

// A line is the place, the width in brackets, XX if the column is shown, and the name, parted by
// tabs; a hidden column has a blank for its place. The lines are also in plain text order, so
// among the hidden ones "[12]" stands before "[8]" and a hidden bib column, "[4]", lands between
// them.
const std::vector<std::string> ALKULISTA = {
    "  \t[12]\t   \tKilpailijan lähtöaika",
    "  \t[8]\t   \tTransp #1",
    " 160\t[4]\tXX   \tKilpailijan numero",
    " 200\t[20]\tXX   \tKilpailijan nimi",
    " 360\t[20]\tXX   \tSeuran nimi",
    " 420\t[12]\tXX   \tKilpailijan tulos",
    " 480\t[4]\tXX   \tSijoitus",
    " 520\t[12]\tXX   \tKilpailijan maalintulohetki",
    " 640\t[6]\tXX   \tKilpailijan sarja",
};
constexpr int NIMIRIVI = 3;
constexpr int NUMERORIVI = 2;

// Hidden columns first, the shown ones by their place; the name column selected.
TEST_F(Aikarivin_Parametrit, AvautuuSarakkeetPaikanMukaanJaNimiValittuna) {
  // Set before the dialog opens, because its precision buttons take their state from this
  // character; '?' ticks the one for hundredths.
  Vasensaraketarkkuus = '?';
  Avaa([&](HWND dialogi) {
    char otsikko[80] = {};
    GetWindowText(dialogi, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "(158) Ajanottoikkunan määritys");
    EXPECT_EQ(Lista(dialogi), ALKULISTA);
    EXPECT_EQ(Valittu_Rivi(dialogi), NIMIRIVI);
    EXPECT_EQ(Teksti(dialogi, AIP_ALKUKOHTA), "200");
    EXPECT_EQ(Teksti(dialogi, AIP_PITUUS), "20");
    EXPECT_TRUE(Ruksattu(dialogi, AIP_NAKYY));
    EXPECT_FALSE(Sallittu(dialogi, AIP_MUUTA));
    EXPECT_FALSE(Sallittu(dialogi, AIP_TALLETA));
    EXPECT_EQ(Teksti(dialogi, AIP_MERKKILEVEYS), std::to_string(merkkileveys));
    EXPECT_EQ(Teksti(dialogi, AIP_KIRJASIN), "Courier New");
    EXPECT_FALSE(Ruksattu(dialogi, AIP_UUSIN));
    EXPECT_FALSE(Ruksattu(dialogi, AIP_SEKUNNIT));
    EXPECT_FALSE(Ruksattu(dialogi, AIP_KYMMENYKSET));
    EXPECT_TRUE(Ruksattu(dialogi, AIP_SADASOSAT));
    EXPECT_FALSE(Ruksattu(dialogi, AIP_TUHANNESOSAT));
    // A hidden column shows its width and no tick.
    Valitse(dialogi, 1);
    EXPECT_EQ(Teksti(dialogi, AIP_PITUUS), "8");
    EXPECT_FALSE(Ruksattu(dialogi, AIP_NAKYY));
    // Filling the fields from a newly selected column is not an edit, so "&Muuta" must stay
    // disabled until the operator changes something.
    EXPECT_FALSE(Sallittu(dialogi, AIP_MUUTA));
    pftest::SavePicture(dialogi, "aikarivin_parametrit.png");
    // IDOK asks about saving if there are unsaved changes. Here nothing but the selection has
    // moved, so the dialog closes without a prompt, which is checked after it.
    pftest::Click(dialogi, IDOK);
  });
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(Aikarivin_Parametrit, KirjasinIniTiedostostaEnintaanTietueenMitta) {
  // ALKUOSIO ends inside [Aikarivi], so the appended font line belongs to that section.
  ASSERT_TRUE(Kirjoita_Tiedosto(ini_polku, std::string(ALKUOSIO) + "Kirjasinlaji=DejaVu Sans Mono\r\n"));
  Avaa([&](HWND dialogi) {
    EXPECT_EQ(Teksti(dialogi, AIP_KIRJASIN), "DejaVu Sans Mono");
    // Forty characters go in and 31 stay. That is as many as the face name of a LOGFONT holds
    // beside its terminating zero.
    pftest::TypeText(dialogi, AIP_KIRJASIN, std::string(40, 'K'));
    EXPECT_EQ(Teksti(dialogi, AIP_KIRJASIN), std::string(31, 'K'));
    pftest::Click(dialogi, AIP_UNOHDA);
  });
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// "&Muuta" acts on the column at once; the list follows and the save is offered.
TEST_F(Aikarivin_Parametrit, MuutaTallentaaSarakkeenHeti) {
  Avaa([&](HWND dialogi) {
    pftest::TypeText(dialogi, AIP_ALKUKOHTA, "240");
    EXPECT_TRUE(Sallittu(dialogi, AIP_MUUTA));
    pftest::TypeText(dialogi, AIP_PITUUS, "18");
    pftest::Click(dialogi, AIP_MUUTA);
    // Index 4 is the name column. The change goes straight into the table that the painting uses,
    // before anything is saved to the file.
    EXPECT_TRUE(Samat(aikarivin_sarakkeet[4], Aikarivisarake{240, 18, false}));
    EXPECT_EQ(Lista(dialogi)[NIMIRIVI], " 240\t[18]\tXX   \tKilpailijan nimi");
    EXPECT_EQ(Valittu_Rivi(dialogi), NIMIRIVI);
    EXPECT_FALSE(Sallittu(dialogi, AIP_MUUTA));
    EXPECT_TRUE(Sallittu(dialogi, AIP_TALLETA));

    // Hiding the bib column moves it among the hidden ones.
    Valitse(dialogi, NUMERORIVI);
    // Clicking the tick box alone only offers "&Muuta"; the column is hidden by the click on
    // "&Muuta" that follows, and its place 160 and width 4 stay in the table.
    pftest::Click(dialogi, AIP_NAKYY);
    EXPECT_TRUE(Sallittu(dialogi, AIP_MUUTA));
    pftest::Click(dialogi, AIP_MUUTA);
    EXPECT_TRUE(Samat(aikarivin_sarakkeet[5], Aikarivisarake{160, 4, true}));
    EXPECT_EQ(Lista(dialogi)[1], "  \t[4]\t   \tKilpailijan numero");
    EXPECT_EQ(Valittu_Rivi(dialogi), 1);
    pftest::Click(dialogi, AIP_UNOHDA);
  });
  // Leaving without saving asks nothing and leaves the columns as changed.
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_TRUE(Samat(aikarivin_sarakkeet[4], Aikarivisarake{240, 18, false}));
  EXPECT_EQ(Ini(), std::string(MAALIOSIO) + ALKUOSIO);
}

TEST_F(Aikarivin_Parametrit, IlmanValintaaMuutaJaLaskeEivatMuutaMitaan) {
  Avaa([&](HWND dialogi) {
    // Passing -1 clears the selection. Typing a place afterwards enables "&Muuta", so the click
    // reaches the check for a selected line instead of a disabled button.
    SendDlgItemMessage(dialogi, AIP_SARAKKEET, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    pftest::TypeText(dialogi, AIP_ALKUKOHTA, "300");
    pftest::Click(dialogi, AIP_MUUTA);
    pftest::Click(dialogi, AIP_LASKE);
    EXPECT_FALSE(Sallittu(dialogi, AIP_TALLETA));
    pftest::Click(dialogi, AIP_UNOHDA);
  });
  // One prompt from each button: both refuse to work without a selected column, and the table
  // stays as it was.
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  for (const Prompt& p : vastaaja_.shown) {
    EXPECT_EQ(p.text, "Valitse ensin lisättävä/muutettava/poistettava tieto");
    EXPECT_EQ(p.caption, "Info");
  }
  for (int i = 0; i < AIKARIVIN_SARAKKEITA; ++i) EXPECT_TRUE(Samat(aikarivin_sarakkeet[i], ALKUASETTELU[i])) << i;
}

// A typed value that the setting cannot hold is refused, not stored wrapped.
TEST_F(Aikarivin_Parametrit, RajojenUlkopuolinenArvoTorjutaan) {
  // Each row names a list line, the two typed fields and the refusal expected. The width must lie
  // in 1..31. The place must lie in 19..32767 for a shown column and 0..32767 for a hidden one,
  // and an empty place is refused for a shown column. Stored in 16 signed bits, 40000 would turn
  // into -25536.
  struct Tapaus {
    int rivi;
    const char* paikka;
    const char* leveys;
    const char* viesti;
  } tapaukset[] = {
      {NIMIRIVI, "200", "0", "Pituuden pitää olla 1 - 31"},
      {NIMIRIVI, "200", "32", "Pituuden pitää olla 1 - 31"},
      {NIMIRIVI, "18", "20", "Alkukohdan pitää olla 19 - 32767"},
      {NIMIRIVI, "40000", "20", "Alkukohdan pitää olla 19 - 32767"},
      {NIMIRIVI, "", "20", "Alkukohdan pitää olla 19 - 32767"},
      {1, "40000", "8", "Alkukohdan pitää olla 0 - 32767"},
  };
  Avaa([&](HWND dialogi) {
    for (const Tapaus& t : tapaukset) {
      vastaaja_.shown.clear();
      Valitse(dialogi, t.rivi);
      // Both fields are typed in each round, so nothing from the entry refused before can affect
      // the next case.
      pftest::TypeText(dialogi, AIP_ALKUKOHTA, t.paikka);
      pftest::TypeText(dialogi, AIP_PITUUS, t.leveys);
      pftest::Click(dialogi, AIP_MUUTA);
      ASSERT_EQ(vastaaja_.shown.size(), 1u) << t.paikka << " " << t.leveys;
      EXPECT_EQ(vastaaja_.shown[0].text, t.viesti);
      EXPECT_EQ(vastaaja_.shown[0].caption, "Virheellinen arvo");
      EXPECT_FALSE(Sallittu(dialogi, AIP_TALLETA));
      for (int i = 0; i < AIKARIVIN_SARAKKEITA; ++i)
        EXPECT_TRUE(Samat(aikarivin_sarakkeet[i], ALKUASETTELU[i])) << t.paikka << " " << t.leveys << " " << i;
    }
    // A hidden column may keep a place left of the line's columns.
    vastaaja_.shown.clear();
    Valitse(dialogi, 1);
    pftest::TypeText(dialogi, AIP_ALKUKOHTA, "5");
    pftest::Click(dialogi, AIP_MUUTA);
    EXPECT_TRUE(vastaaja_.shown.empty());
    EXPECT_TRUE(Samat(aikarivin_sarakkeet[0], Aikarivisarake{5, 8, true}));
    pftest::Click(dialogi, AIP_UNOHDA);
  });
}

TEST_F(Aikarivin_Parametrit, JarjestysVaihtuuVainTyhjallaRuudulla) {
  // The value is in milliseconds: 36,000,000 is ten hours, so the row is a time of 10:00:00.
  Lisaa_Aikarivi(36'000'000);
  ASSERT_EQ(Aikarivien_Maara(), 1);
  Avaa([&](HWND dialogi) {
    pftest::Click(dialogi, AIP_UUSIN);
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, "Ruudun pitää olla tyhjä");
    EXPECT_EQ(vastaaja_.shown[0].caption, "Vaihto ei onnistu");
    // The refused click must also take its tick back, otherwise the box and uusin_ylimpana would
    // disagree.
    EXPECT_FALSE(Ruksattu(dialogi, AIP_UUSIN));
    EXPECT_FALSE(uusin_ylimpana);
    EXPECT_FALSE(Sallittu(dialogi, AIP_TALLETA));

    // The rows are freed while the dialog stays open. The second click then succeeds, which shows
    // that the list is examined at each click and not once at opening.
    Vapauta_Aikarivit(false);
    pftest::Click(dialogi, AIP_UUSIN);
    EXPECT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_TRUE(Ruksattu(dialogi, AIP_UUSIN));
    EXPECT_TRUE(uusin_ylimpana);
    EXPECT_TRUE(Sallittu(dialogi, AIP_TALLETA));
    pftest::Click(dialogi, AIP_UNOHDA);
  });
}

// What a save writes for the starting layout: the shown columns in table order, each with its name
// after a tab. The hidden q and g are left out. The row height is the 19 from SetUp, and the font
// is the dialog's own default, as the file named none.
const char TALLETETTU_OSIO[] =
    "[Aikarivi]\r\n"
    "Uusin=0\r\n"
    "102=360,20\t// Seuran nimi\r\n"
    "98=640,6\t// Kilpailijan sarja\r\n"
    "99=200,20\t// Kilpailijan nimi\r\n"
    "97=160,4\t// Kilpailijan numero\r\n"
    "104=520,12\t// Kilpailijan maalintulohetki\r\n"
    "105=420,12\t// Kilpailijan tulos\r\n"
    "110=480,4\t// Sijoitus\r\n"
    "Rivikorkeus=19\r\n"
    "Kirjasinlaji=Courier New\r\n";

// The precision changes only when saved; the save writes the section anew.
TEST_F(Aikarivin_Parametrit, TallennusKirjoittaaOsionJaTarkkuuden) {
  // The extra key checks that old content goes: a save that merely updated known keys would leave
  // "Vanha=1" in the section.
  ASSERT_TRUE(Kirjoita_Tiedosto(ini_polku, std::string(MAALIOSIO) + ALKUOSIO + "Vanha=1\r\n"));
  Avaa([&](HWND dialogi) {
    pftest::Click(dialogi, AIP_TUHANNESOSAT);
    EXPECT_TRUE(Sallittu(dialogi, AIP_TALLETA));
    EXPECT_EQ(Vasensaraketarkkuus, '>');
    pftest::Click(dialogi, AIP_TALLETA);
    EXPECT_EQ(Vasensaraketarkkuus, '@');
    EXPECT_FALSE(Sallittu(dialogi, AIP_TALLETA));
    // After a successful save nothing is pending, so leaving brings up no question.
    pftest::Click(dialogi, IDOK);
  });
  EXPECT_TRUE(vastaaja_.shown.empty());
  // The section is written anew after the others, a blank line between.
  EXPECT_EQ(Ini(), std::string("[Maali]\r\nVasensaraketarkkuus=1000\r\n\r\n") + TALLETETTU_OSIO);
  // What was saved is what is in use.
  for (int i = 0; i < AIKARIVIN_SARAKKEITA; ++i) EXPECT_TRUE(Samat(aikarivin_sarakkeet[i], ALKUASETTELU[i])) << i;
}

// Places all at most 200 pixels would read back as characters: they are
// written in characters, so the same places come back.
TEST_F(Aikarivin_Parametrit, PienetPaikatTalletetaanMerkkeina) {
  for (Aikarivisarake& s : aikarivin_sarakkeet) s.piilossa = true;
  // With 8-pixel characters, 200 is written as 200 / 8 = 25. The next column's 164 / 8 = 20.5 is
  // written as 21.
  aikarivin_sarakkeet[4] = {200, 20, false};  // c
  aikarivin_sarakkeet[5] = {164, 4, false};   // a
  merkkileveys = 8;
  Avaa([&](HWND dialogi) {
    // A change is needed before the save button is enabled; the columns were altered behind the
    // dialog's back and do not count as one.
    pftest::Click(dialogi, AIP_SADASOSAT);
    pftest::Click(dialogi, AIP_TALLETA);
    pftest::Click(dialogi, IDOK);
  });
  EXPECT_TRUE(vastaaja_.shown.empty());
  const std::string ini = Ini();
  EXPECT_NE(ini.find("\r\n99=25,20\t// Kilpailijan nimi\r\n97=21,4\t// Kilpailijan numero\r\n"), std::string::npos)
      << ini;
  EXPECT_EQ(aikarivin_sarakkeet[4].paikka, 200);
  EXPECT_FALSE(aikarivin_sarakkeet[4].piilossa);
  // The table takes over what the file now says: 21 characters of 8 pixels are 168, not the 164 it
  // held before. Screen and file would otherwise differ until the next start.
  EXPECT_EQ(aikarivin_sarakkeet[5].paikka, 168);
  EXPECT_FALSE(aikarivin_sarakkeet[5].piilossa);
}

TEST_F(Aikarivin_Parametrit, UusinYlimpanaTalletetaanYhdeksana) {
  Avaa([&](HWND dialogi) {
    pftest::Click(dialogi, AIP_UUSIN);
    pftest::Click(dialogi, AIP_SEKUNNIT);
    pftest::Click(dialogi, AIP_TALLETA);
    pftest::Click(dialogi, IDOK);
  });
  std::string odotettu = TALLETETTU_OSIO;
  // The rest of the section is the same as in an ordinary save. Only the order flag differs, and
  // it is written as 9, not 1.
  odotettu.replace(odotettu.find("Uusin=0"), 7, "Uusin=9");
  EXPECT_EQ(Ini(), std::string("[Maali]\r\nVasensaraketarkkuus=1\r\n\r\n") + odotettu);
  EXPECT_EQ(Vasensaraketarkkuus, '=');
}

// Leaving with unsaved changes asks; Yes saves, No leaves the file alone.
TEST_F(Aikarivin_Parametrit, ValmisKysyyTallennuksen) {
  // The fields are the answer given, the [Maali] section expected afterwards, whether [Aikarivi]
  // is rewritten, and the precision in use. No leaves both the file and Vasensaraketarkkuus at
  // their old values.
  struct Tapaus {
    int vastaus;
    const char* maali;
    bool osio;
    char tarkkuus;
  } tapaukset[] = {{IDYES, "[Maali]\r\nVasensaraketarkkuus=100\r\n\r\n", true, '?'},
                   {IDNO, MAALIOSIO, false, '>'}};
  for (const Tapaus& t : tapaukset) {
    // The file and the precision are set anew for each case, because the Yes case has already
    // changed both.
    ASSERT_TRUE(Kirjoita_Tiedosto(ini_polku, std::string(MAALIOSIO) + ALKUOSIO));
    Vasensaraketarkkuus = '>';
    vastaaja_.shown.clear();
    vastaaja_.Queue(t.vastaus);
    Avaa([&](HWND dialogi) {
      pftest::Click(dialogi, AIP_SADASOSAT);
      pftest::Click(dialogi, IDOK);
    });
    ASSERT_EQ(vastaaja_.shown.size(), 1u) << t.vastaus;
    EXPECT_EQ(vastaaja_.shown[0].text, "Haluatko tallettaa muuttuneet tiedot?");
    EXPECT_EQ(vastaaja_.shown[0].caption, "Varmistus");
    EXPECT_EQ(Ini(), std::string(t.maali) + (t.osio ? TALLETETTU_OSIO : ALKUOSIO)) << t.vastaus;
    EXPECT_EQ(Vasensaraketarkkuus, t.tarkkuus) << t.vastaus;
  }
}

TEST_F(Aikarivin_Parametrit, IkkunanSulkeminenKysyyKutenValmis) {
  vastaaja_.Queue(IDNO);
  Avaa([&](HWND dialogi) {
    pftest::Click(dialogi, AIP_KYMMENYKSET);
    // Closing the window must take the same route as IDOK, so a pending precision change brings up
    // the same question here.
    SendMessage(dialogi, WM_CLOSE, 0, 0);
  });
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Haluatko tallettaa muuttuneet tiedot?");
}

// A save that the file does not take is told; the save stays offered, what
// is in use is kept, and leaving with Yes keeps the dialog open until a save
// goes through.
TEST_F(Aikarivin_Parametrit, EpaonnistunutTallennusKerrotaanJaDialogiJaaAuki) {
  // The path is copied because the script overwrites the ini_polku buffer itself.
  const std::string tiedosto = ini_polku;
  const std::string kansio = Polku("kansio.ini");
  // A directory under the name of the ini file makes every attempt to write it fail, whatever
  // rights the test runs with.
  ASSERT_TRUE(std::filesystem::create_directory(kansio));
  const std::string virhe = "Asetusten tallennus epäonnistui:\n" + kansio;
  Avaa([&](HWND dialogi) {
    pftest::TypeText(dialogi, AIP_ALKUKOHTA, "240");
    pftest::Click(dialogi, AIP_MUUTA);
    pftest::Click(dialogi, AIP_TUHANNESOSAT);
    // The path is swapped with the dialog already open. The save fails on it, so the dialog reads
    // ini_polku when it saves and not when it opens.
    std::snprintf(ini_polku, sizeof ini_polku, "%s", kansio.c_str());
    vastaaja_.Queue(IDOK);
    pftest::Click(dialogi, AIP_TALLETA);
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, virhe);
    EXPECT_EQ(vastaaja_.shown[0].caption, "Virhe");
    EXPECT_TRUE(Sallittu(dialogi, AIP_TALLETA));
    EXPECT_TRUE(Samat(aikarivin_sarakkeet[4], Aikarivisarake{240, 20, false}));

    // Two answers are needed: Yes to the question about saving, then OK to the error that the
    // failed save brings up. The dialog must survive both.
    vastaaja_.Queue(IDYES);
    vastaaja_.Queue(IDOK);
    pftest::Click(dialogi, IDOK);
    ASSERT_EQ(vastaaja_.shown.size(), 3u);
    EXPECT_EQ(vastaaja_.shown[1].text, "Haluatko tallettaa muuttuneet tiedot?");
    EXPECT_EQ(vastaaja_.shown[2].text, virhe);
    EXPECT_TRUE(IsWindowVisible(dialogi));
    EXPECT_TRUE(Sallittu(dialogi, AIP_TALLETA));

    std::snprintf(ini_polku, sizeof ini_polku, "%s", tiedosto.c_str());
    vastaaja_.Queue(IDYES);
    pftest::Click(dialogi, IDOK);
    // Checked inside the script: the dialog is hidden as soon as it ends, while the script is
    // still running.
    EXPECT_FALSE(IsWindowVisible(dialogi));
  });
  ASSERT_EQ(vastaaja_.shown.size(), 4u);
  EXPECT_EQ(vastaaja_.shown[3].text, "Haluatko tallettaa muuttuneet tiedot?");
  std::string odotettu = TALLETETTU_OSIO;
  odotettu.replace(odotettu.find("99=200,20"), 9, "99=240,20");
  EXPECT_EQ(Ini(), std::string("[Maali]\r\nVasensaraketarkkuus=1000\r\n\r\n") + odotettu);
}

// The sample measures 219 pixels in the test font: each column adds its
// width times 219 / 28 to the running sum, and the next starts 5 past it.
TEST_F(Aikarivin_Parametrit, LaskeUudelleenAlkupaikat) {
  Avaa([&](HWND dialogi) {
    pftest::Click(dialogi, AIP_LASKE);
    // The running sum leaves out the 5 pixels and each width is rounded down. From 160 the bib
    // adds 4 * 219 / 28 = 31, so the sum is 191 and the name starts at 196. The name adds 156, so
    // the sum is 347 and the club starts at 352.
    EXPECT_EQ(Lista(dialogi), (std::vector<std::string>{
                                  "  \t[12]\t   \tKilpailijan lähtöaika",
                                  "  \t[8]\t   \tTransp #1",
                                  " 160\t[4]\tXX   \tKilpailijan numero",
                                  " 196\t[20]\tXX   \tKilpailijan nimi",
                                  " 352\t[20]\tXX   \tSeuran nimi",
                                  " 508\t[12]\tXX   \tKilpailijan tulos",
                                  " 601\t[4]\tXX   \tSijoitus",
                                  " 632\t[12]\tXX   \tKilpailijan maalintulohetki",
                                  " 725\t[6]\tXX   \tKilpailijan sarja",
                              }));
    EXPECT_EQ(Valittu_Rivi(dialogi), NIMIRIVI);
    // The new places are already in the table, but what gets offered is "&Muuta" and not the save.
    EXPECT_TRUE(Sallittu(dialogi, AIP_MUUTA));
    EXPECT_FALSE(Sallittu(dialogi, AIP_TALLETA));
    pftest::Click(dialogi, AIP_UNOHDA);
  });
  // Hidden columns take no part in the calculation and keep their places. The first shown column,
  // at 160, keeps its place as well and is the base of the sum.
  EXPECT_TRUE(Samat(aikarivin_sarakkeet[0], ALKUASETTELU[0]));
  EXPECT_TRUE(Samat(aikarivin_sarakkeet[3], ALKUASETTELU[3]));
  EXPECT_EQ(aikarivin_sarakkeet[4].paikka, 196);
  EXPECT_EQ(aikarivin_sarakkeet[2].paikka, 725);
}

// A place past what the setting holds stays at the largest one, not wrapped.
TEST_F(Aikarivin_Parametrit, LaskettuPaikkaEiYlitaSuurinta) {
  for (Aikarivisarake& s : aikarivin_sarakkeet) s.piilossa = true;
  // The first shown column stays at 32700 and adds 31 * 219 / 28 = 242. The next would start at
  // 32947, past the largest signed 16-bit value, and is held at 32767.
  aikarivin_sarakkeet[5] = Aikarivisarake{32700, 31, false};
  aikarivin_sarakkeet[4] = Aikarivisarake{32750, 31, false};
  Avaa([&](HWND dialogi) {
    pftest::Click(dialogi, AIP_LASKE);
    pftest::Click(dialogi, AIP_UNOHDA);
  });
  EXPECT_EQ(aikarivin_sarakkeet[5].paikka, 32700);
  EXPECT_EQ(aikarivin_sarakkeet[4].paikka, 32767);
}

TEST_F(Aikarivin_Parametrit, AlkupaikkaOsoitetaanHiirellaPaaikkunassa) {
  Avaa([&](HWND dialogi) {
    pftest::Click(dialogi, AIP_OSOITA);
    // While pointing, the dialog holds the mouse capture, so a click over the main window is
    // delivered to the dialog.
    EXPECT_EQ(GetCapture(), dialogi);
    EXPECT_FALSE(Sallittu(dialogi, AIP_OSOITA));
    EXPECT_EQ(Teksti(dialogi, AIP_OHJE), "Klikkaa paikkaa ruudussa");
    // Starting and ending at the same point makes the drag a plain click. The field then shows
    // 300, the x within the main window and not within the dialog.
    pftest::DragMouse(paaikkuna, 300, 120, 300, 120);
    pftest::Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Teksti(dialogi, AIP_ALKUKOHTA), "300");
    EXPECT_EQ(Teksti(dialogi, AIP_OHJE), "x = 300 ");
    EXPECT_TRUE(Sallittu(dialogi, AIP_OSOITA));
    EXPECT_TRUE(Sallittu(dialogi, AIP_MUUTA));
    pftest::Click(dialogi, AIP_MUUTA);
    EXPECT_EQ(aikarivin_sarakkeet[4].paikka, 300);
    pftest::Click(dialogi, AIP_UNOHDA);
  });
}

TEST_F(Aikarivin_Parametrit, LahtoKesken_OsoituksenVapauttaaHiiren) {
  Avaa([&](HWND dialogi) {
    pftest::Click(dialogi, AIP_OSOITA);
    // Makes sure that the capture was really held before leaving; otherwise the check at the end
    // would prove nothing.
    ASSERT_EQ(GetCapture(), dialogi);
    pftest::Click(dialogi, AIP_UNOHDA);
  });
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Aikarivin_Parametrit, KirjasimenVaihtoMittaaRivit) {
  // The row area is 400 pixels high, from 40 to 440, so the number of visible rows can be worked
  // out from the new font's height.
  rivialue = RECT{0, 40, 900, 440};
  HFONT alkuperainen = rivikirjasin;
  Avaa([&](HWND dialogi) {
    // Cancelled: nothing changes.
    pftest::Click(dialogi, AIP_FONTTI);
    // Compares the handle itself: a cancelled chooser must not even replace the font by an equal
    // one.
    EXPECT_EQ(rivikirjasin, alkuperainen);
    EXPECT_FALSE(Sallittu(dialogi, AIP_TALLETA));

    vastaaja_.QueueFont("DejaVu Sans Mono", 15, 400);
    pftest::Click(dialogi, AIP_FONTTI);
    EXPECT_NE(rivikirjasin, alkuperainen);
    EXPECT_EQ(Teksti(dialogi, AIP_KIRJASIN), "DejaVu Sans Mono");
    // 15 points are 20 pixels: 12 wide on average, plus 1 at regular weight;
    // 24 high, 16 rows in the 400 pixels of the rows' area.
    EXPECT_EQ(merkkileveys, 13);
    EXPECT_EQ(rivin_korkeus, 24);
    // 400 / 24 is 16.67, and the part row at the bottom does not count.
    EXPECT_EQ(nakyvat_aikarivit, 16);
    EXPECT_EQ(Teksti(dialogi, AIP_MERKKILEVEYS), std::to_string(merkkileveys));
    EXPECT_TRUE(Sallittu(dialogi, AIP_TALLETA));
    pftest::Click(dialogi, AIP_UNOHDA);
  });
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  // The chooser starts from the face, the row height in points and the width.
  EXPECT_EQ(vastaaja_.shown[0].kind, PromptKind::FontDialog);
  EXPECT_EQ(vastaaja_.shown[0].text, "Courier New");
  // The size is in tenths of a point: a row of 19 pixels is 19 * 72 / 96 = 14.25 points, cut to 14
  // and passed as 140.
  EXPECT_EQ(vastaaja_.shown[0].size, 140);
  EXPECT_EQ(vastaaja_.shown[0].weight, 400);
}

TEST_F(Aikarivin_Parametrit, NaytaRiviPyytaaSarakenumerot) {
  Avaa([&](HWND dialogi) {
    pftest::Click(dialogi, AIP_NAYTA);
    // The button only sets the request. The next painting of the rows shows the numbers and clears
    // the flag, so it can be seen here because no painting has come in between.
    EXPECT_TRUE(sarakenumerot);
    pftest::Click(dialogi, AIP_UNOHDA);
  });
}

}  // namespace
