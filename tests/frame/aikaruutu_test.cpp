// The timing screen for real under the offscreen window system: the page of
// time rows, its painting and scrolling, and the keys, mouse and context
// menus that move the selection and work the rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/laiteasetussivut.h"
#include "devices/nettipalveluasetukset.h"
#include "frame/aikaruutu.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/nappaimisto.h"
#include "frame/tilarivi.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "publish/onlinelistat.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "resources/resurssit.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/aikalistatesti.h"
#include "timing/aikalista.h"
#include "timing/aikarivin_piirto.h"

namespace {

// This command carries the number of rows in the high word of wParam and the direction in lParam,
// as a key code: 38 is up and 40 is down.
constexpr WORD SIIRRA_VALINTAA = 2074;
constexpr int SIVULLA = 10;  // rows per page in the tests that set it
// Ten o'clock in milliseconds: 10 * 3600 * 1000.
constexpr std::int32_t KYMMENEN = 36'000'000;

// The main window as far as the timing screen needs it: its bars, and the
// program's own handlers of the screen. Commands are recorded; only the
// selection mover runs, the other commands' work is not under test here.
LRESULT Aikaruudun_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // Recorded before it is handled, so a message that the handler sends on to the window comes
  // after its cause in the record.
  Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
  switch (viesti) {
    case WM_CREATE:
      Luo_Tyokalurivi(ikkuna);
      Luo_Tilarivi(ikkuna);
      return 0;
    case WM_COMMAND:
      // The mover has to run, as most key tests look at the selection it leaves behind. The
      // commands that fall through to the return are visible only in the record, through Komennot.
      if (LOWORD(wParam) == SIIRRA_VALINTAA) return CmdSiirraValintaa(ikkuna, SIIRRA_VALINTAA, wParam, lParam);
      return 0;
    case WM_PAINT:
    case WM_SIZE:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_CONTEXTMENU:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_VSCROLL:
      return Paaikkunan_Viestinvalitys(ikkuna, viesti, wParam, lParam);
    default:
      return DefWindowProc(ikkuna, viesti, wParam, lParam);
  }
}

// Builds a main window of its own for each test and starts every global of the screen from a known
// value. Tests fill the list with Tee_Riveja, set the page size and selection directly, send a key
// or mouse message, and then read the globals, the recorded commands and the pixels.
class Aikaruutu : public Aikalistatesti {
 protected:
  void SetUp() override {
    Aikalistatesti::SetUp();
    Rekisteroi_Resurssit();
    // Must come before the window is created: WM_CREATE and the first WM_SIZE fill in the bars,
    // the font and the row measures, and clearing them afterwards would leave the screen without a
    // layout.
    Nollaa();
    paaikkuna = Luo_Testi_Ikkuna("AikaruudunPaaikkuna", Aikaruudun_Proseduuri, "Vantra", 800, 500);
    ASSERT_TRUE(IsWindow(paaikkuna));
    ikkuna_ = paaikkuna;
    ShowWindow(ikkuna_, SW_SHOW);
    pftest::Pump();
    // Creating and showing the window leaves messages in the record; they are dropped so that each
    // test counts only its own.
    kirjatut_viestit.clear();
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Aikalistatesti::TearDown();
    // Cleared once more after the base class has finished, so that the next test does not meet
    // handles of this window's bars or device entries set here.
    Nollaa();
  }
  // The screen's globals beyond the list's at their start-up values.
  static void Nollaa() {
    vetorivi = 0;
    sarakenumerot = false;
    // The program keeps its row font for the run; a test's font is left
    // alive too, as deleting fonts changes how the toolkit later matches others.
    rivikirjasin = nullptr;
    // With no font and zero measures the first WM_SIZE has to make the font and measure it, which
    // KoonMuutosJakaaRivialueenRiveiksi checks.
    rivin_korkeus = 0;
    merkkileveys = 0;
    rivi_y = 0;
    aikaruutu = RECT{};
    rivialue = RECT{};
    Apu_F1 = 0;
    Apu_F4 = 0;
    aikamerkki = '.';
    tilarivi = nullptr;
    tyokalurivi = nullptr;
    // The colour tables are indexed by the character less 32, so they cover codes 32 to 127:
    // channel M is entry 45 and '=' is entry 29.
    for (int i = 0; i < 96; ++i) {
      kanavan_tekstivari[i] = RGB(0, 0, 0);
      kanavan_taustavari[i] = RGB(255, 255, 255);
    }
    palkin_vari = RGB(255, 255, 0);
    taustavari = RGB(255, 255, 255);
    Nollaa_Kellolaitteet();
    for (Onlinelista& l : onlinelistat) l = Onlinelista{};
    Vapauta_Merkkivalot();
  }
  // Four rows of which row 1 is not in use and row 2 applied: tidying drops both.
  static void Tee_Siivottava_Lista() {
    // Frees the old rows first, so the helper can be called again in each round of a loop. Of rows
    // 0 to 3, tidying leaves 0 and 3.
    Vapauta_Aikarivit(false);
    Tee_Riveja(4);
    Hae_Aikarivi(1)->liput &= static_cast<std::uint8_t>(~RIVI_KAYTOSSA);
    Hae_Aikarivi(2)->liput |= RIVI_KAYTETTY;
  }
  // Counts by walking the list itself, so the tests that use it do not depend on the program's own
  // counter.
  static int Riveja() {
    int n = 0;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) ++n;
    return n;
  }
  // n rows ten seconds apart from 10:00:00, channel M, without competitors.
  static void Tee_Riveja(int n) {
    for (int i = 0; i < n; ++i) {
      // Row i is at ten o'clock plus i times 10,000 ms; row 2, for example, is at 10:00:20. The
      // channel is set only after the row is in the list.
      Ruutuaika* r = Lisaa_Aikarivi(KYMMENEN + i * 10'000);
      ASSERT_NE(r, nullptr);
      r->kanava = 'M';
    }
  }
  // The selection is kept in two parts, the first visible row and the place on the page; their sum
  // is the index in the list. An empty list has the place -1.
  static int Valittu() { return ensimmainen_nakyva_rivi + valitun_rivin_sivupaikka; }
  // The commands other than the selection mover that reached the window.
  std::vector<std::pair<WORD, LPARAM>> Komennot() const {
    std::vector<std::pair<WORD, LPARAM>> k;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(ikkuna_, WM_COMMAND))
      if (LOWORD(v.wParam) != SIIRRA_VALINTAA) k.emplace_back(LOWORD(v.wParam), v.lParam);
    return k;
  }
  // The whole wParam is returned, unlike in Komennot, because its high word holds how many rows to
  // move.
  std::vector<std::pair<WPARAM, LPARAM>> Siirrot() const {
    std::vector<std::pair<WPARAM, LPARAM>> k;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(ikkuna_, WM_COMMAND))
      if (LOWORD(v.wParam) == SIIRRA_VALINTAA) k.emplace_back(v.wParam, v.lParam);
    return k;
  }
  void Nappain(UINT vk, bool ctrl = false, bool shift = false, bool alt = false) {
    // A key may reach its effect through messages posted to the window, so the queue is emptied
    // before the test looks at the result.
    pftest::PressKey(ikkuna_, vk, ctrl, shift, alt);
    pftest::Pump();
  }
  // Client point of the middle of page row k, at x.
  LPARAM Rivin_Kohta(int k, int x) const {
    // Mouse button and move messages carry client coordinates, and half a row is added so that the
    // point lies well inside row k whatever the font's height.
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(rivi_y + k * rivin_korkeus + rivin_korkeus / 2));
  }
  LPARAM Ruudulla(int x, int y) const {
    // WM_CONTEXTMENU carries screen coordinates, so the client point is converted before it is
    // packed into lParam.
    POINT p{x, y};
    ClientToScreen(ikkuna_, &p);
    return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
  }
  HWND ikkuna_ = nullptr;
};

// ---- Frame ------------------------------------------------------------------------

TEST_F(Aikaruutu, KoonMuutosJakaaRivialueenRiveiksi) {
  RECT tyokalut{}, tila{}, asiakas{};
  ASSERT_TRUE(IsWindow(tilarivi));
  GetClientRect(tyokalurivi, &tyokalut);
  GetClientRect(tilarivi, &tila);
  GetClientRect(ikkuna_, &asiakas);
  EXPECT_EQ(rivi_y, tyokalut.bottom + 4);
  EXPECT_EQ(rivialue.top, rivi_y);
  // The rows get what lies between the bars: from 4 pixels below the toolbar down to the top of
  // the status bar.
  EXPECT_EQ(rivialue.bottom, asiakas.bottom - tila.bottom);
  EXPECT_EQ(aikaruutu.bottom, rivialue.bottom);
  EXPECT_EQ(aikaruutu.top, 0);
  ASSERT_GT(rivin_korkeus, 0);
  // Integer division drops a part row at the bottom, so a row that would not fit whole is not
  // counted as visible.
  EXPECT_EQ(nakyvat_aikarivit, (rivialue.bottom - rivialue.top) / rivin_korkeus);
  EXPECT_GT(nakyvat_aikarivit, 5);
  EXPECT_NE(rivikirjasin, nullptr);
}

TEST_F(Aikaruutu, LiianMatalaIkkunaEiNaytaYhtaanRivia) {
  valitun_rivin_sivupaikka = 3;
  RECT tila{}, tyokalut{}, ikkuna{}, asiakas{};
  GetClientRect(tilarivi, &tila);
  GetClientRect(tyokalurivi, &tyokalut);
  GetWindowRect(ikkuna_, &ikkuna);
  GetClientRect(ikkuna_, &asiakas);
  // Room for the bars and a few pixels: less than one row.
  const int reunat = (ikkuna.bottom - ikkuna.top) - asiakas.bottom;
  MoveWindow(ikkuna_, 0, 0, 800, reunat + tyokalut.bottom + 4 + tila.bottom + 5, TRUE);
  pftest::Pump();
  GetClientRect(ikkuna_, &asiakas);
  // Guards the premise: if a row were 5 pixels or lower, one would fit and the test would measure
  // something else.
  ASSERT_LT(asiakas.bottom - tila.bottom - tyokalut.bottom - 4, rivin_korkeus);
  EXPECT_EQ(nakyvat_aikarivit, 0);
  EXPECT_EQ(valitun_rivin_sivupaikka, 0);  // resizing moves the selection to the top of the page
}

// The face and the weight decide the character width: normal type gets one
// pixel more than its average width, bold none.
TEST_F(Aikaruutu, MerkkileveysKirjasimenPainosta) {
  struct Tapaus {
    int paino;
    int lisa;
  };
  for (Tapaus t : {Tapaus{700, 0}, Tapaus{400, 1}}) {
    // The font is measured here directly through its own device context, so the expected width and
    // height do not come from the code under test.
    HFONT kirjasin = CreateFont(21, 0, 0, 0, t.paino, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0,
                                FIXED_PITCH | FF_MODERN, "Courier New");
    ASSERT_NE(kirjasin, nullptr);
    HDC dc = GetDC(ikkuna_);
    HGDIOBJ vanha = SelectObject(dc, kirjasin);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, vanha);
    ReleaseDC(ikkuna_, dc);
    rivikirjasin = kirjasin;
    // A size message makes the screen measure rivikirjasin again. The sizes in wParam and lParam
    // are zero, but the two values checked come from the font alone.
    SendMessage(ikkuna_, WM_SIZE, 0, 0);
    EXPECT_EQ(merkkileveys, tm.tmAveCharWidth + t.lisa) << t.paino;
    EXPECT_EQ(rivin_korkeus, tm.tmHeight + tm.tmExternalLeading) << t.paino;
  }
}

TEST_F(Aikaruutu, AikarivinAlkuJaVari) {
  // A row shows its time only when it is both in use and has a time; otherwise the text ends after
  // the row number and the colour index is 0. Kind 1 takes the colour of '=', kind 2 that of 'L',
  // and other rows that of their channel. Channel 5 lies below the table's first character, where
  // 5 - 32 would be negative, so it gets 0.
  struct Tapaus {
    std::uint8_t liput;
    std::uint8_t laji;
    char kanava;
    const char* teksti;
    int vari;
  };
  const Tapaus tapaukset[] = {
      {RIVI_KAYTOSSA | RIVI_AIKA, 1, 'M', "  7:M 10.00.00,0=", '=' - 32},
      {RIVI_KAYTOSSA | RIVI_AIKA, 2, 'M', "  7:M 10.00.00,0L", 'L' - 32},
      {RIVI_KAYTOSSA | RIVI_AIKA, 0, 'M', "  7:M 10.00.00,0 ", 'M' - 32},
      {RIVI_KAYTOSSA | RIVI_AIKA, 0, '\x05', "  7:\x05 10.00.00,0 ", 0},
      {RIVI_KAYTOSSA, 0, 'M', "  7:", 0},
      {RIVI_AIKA, 1, 'M', "  7:", 0},
  };
  for (const Tapaus& t : tapaukset) {
    Ruutuaika r{};
    r.rivinumero = 7;
    r.aika = KYMMENEN;
    r.liput = t.liput;
    r.laji = t.laji;
    r.kanava = t.kanava;
    char teksti[AIKARIVIN_TEKSTI] = "";
    EXPECT_EQ(Muotoile_Aikarivin_Alku(&r, teksti), t.vari) << t.teksti;
    EXPECT_STREQ(teksti, t.teksti);
  }
}

// ---- Painting -------------------------------------------------------------------

TEST_F(Aikaruutu, KaksikymmentaRiviaPiirretaanKuvaksi) {
  Tee_Riveja(20);
  Hae_Aikarivi(2)->kilpailija = static_cast<std::int16_t>(kilpailija_);
  Hae_Aikarivi(5)->kilpailija = static_cast<std::int16_t>(toinen_);
  // Kind 1 gives the row the colour of '=' and not that of its channel, so row 5 must differ from
  // the rows around it.
  Hae_Aikarivi(5)->laji = 1;
  kanavan_taustavari['M' - 32] = RGB(200, 255, 200);
  kanavan_taustavari['=' - 32] = RGB(255, 200, 200);
  nakyvat_aikarivit = 20;
  MoveWindow(ikkuna_, 0, 0, 800, 600, TRUE);
  // Resizing the window works out the page size anew and puts the selection at the top, so both
  // are set after the move.
  nakyvat_aikarivit = 20;
  valitun_rivin_sivupaikka = 2;
  Paivita_Aikalista(ikkuna_);
  pftest::Pump();
  // Sampled at x 700, right of the texts, and one pixel below the row's top edge, so the pixel is
  // background and not part of a letter.
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 700, rivi_y + 2 * rivin_korkeus + 1), RGB(255, 255, 0));
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 700, rivi_y + 1), RGB(200, 255, 200));
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 700, rivi_y + 5 * rivin_korkeus + 1), RGB(255, 200, 200));
  EXPECT_FALSE(pftest::SavePicture(ikkuna_, "ajanottoruutu").empty());
  // What the picture shows: the same colours on screen, the selection bar
  // over row 2, the time texts drawn on the rows, and the toolbar above and
  // the status bar below the rows, inside the window.
  EXPECT_EQ(pftest::ShownPixel(ikkuna_, 700, rivi_y + 2 * rivin_korkeus + 1), RGB(255, 255, 0));
  EXPECT_EQ(pftest::ShownPixel(ikkuna_, 700, rivi_y + 1), RGB(200, 255, 200));
  EXPECT_EQ(pftest::ShownPixel(ikkuna_, 700, rivi_y + 5 * rivin_korkeus + 1), RGB(255, 200, 200));
  EXPECT_EQ(pftest::ShownPixel(ikkuna_, 700, rivi_y + 6 * rivin_korkeus + 1), RGB(200, 255, 200));
  for (int rivi : {0, 1, 7, 19}) {
    const RECT kaista{0, rivi_y + rivi * rivin_korkeus, 400, rivi_y + (rivi + 1) * rivin_korkeus};
    EXPECT_GT(pftest::ShownInk(ikkuna_, kaista), 100) << rivi;
    // Past the texts the row shows its background only.
    EXPECT_EQ(pftest::ShownInk(ikkuna_, RECT{600, kaista.top, 800, kaista.bottom}), 0) << rivi;
  }
  RECT asiakas{};
  GetClientRect(ikkuna_, &asiakas);
  EXPECT_GT(asiakas.right, 700);  // the colours above were looked at inside it
  const RECT tyokalut = pftest::RectIn(tyokalurivi, ikkuna_);
  const RECT tila = pftest::RectIn(tilarivi, ikkuna_);
  EXPECT_EQ(tyokalut.top, 0);
  EXPECT_LE(tyokalut.bottom, rivi_y);
  EXPECT_EQ(tila.bottom, asiakas.bottom);
  // The taller window has to hold all 20 rows above the status bar; with a lower one the last rows
  // would be hidden under it.
  EXPECT_GE(tila.top, rivi_y + 20 * rivin_korkeus);
  EXPECT_EQ(tila.left, 0);
  EXPECT_EQ(tila.right, asiakas.right);
}

TEST_F(Aikaruutu, LyhytListaJattaaSivunLoppuunTaustan) {
  Tee_Riveja(3);
  kanavan_taustavari['M' - 32] = RGB(200, 255, 200);
  nakyvat_aikarivit = SIVULLA;
  Paivita_Aikalista(ikkuna_);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 700, rivi_y + 2 * rivin_korkeus + 1), RGB(200, 255, 200));
  // Row 3 is the first place without a time. It must have neither the channel's colour nor the
  // selection bar, so painting stops at the end of the list and not of the page.
  EXPECT_NE(pftest::BackingPixel(ikkuna_, 700, rivi_y + 3 * rivin_korkeus + 1), RGB(200, 255, 200));
  EXPECT_NE(pftest::BackingPixel(ikkuna_, 700, rivi_y + 3 * rivin_korkeus + 1), RGB(255, 255, 0));
}

// The competitor of the selected row gets its status line (command 2075);
// a selection past the list's end paints no bar and asks for none.
TEST_F(Aikaruutu, ValitunRivinKilpailijanTilarivi) {
  // The three cases are a selected row with a competitor, one without, and a place beyond the
  // three rows of the list.
  struct Tapaus {
    int sivupaikka;
    bool kilpailija;
    std::vector<std::pair<WORD, LPARAM>> komennot;
  };
  for (const Tapaus& t : {Tapaus{1, true, {{2075, 0}}}, Tapaus{1, false, {}}, Tapaus{4, true, {}}}) {
    Vapauta_Aikarivit(false);
    Tee_Riveja(3);
    if (t.kilpailija) Hae_Aikarivi(1)->kilpailija = static_cast<std::int16_t>(kilpailija_);
    nakyvat_aikarivit = SIVULLA;
    valitun_rivin_sivupaikka = t.sivupaikka;
    kirjatut_viestit.clear();
    Paivita_Aikalista(ikkuna_);
    pftest::Pump();
    std::vector<std::pair<WORD, LPARAM>> odotetut = t.komennot;
    // The table holds 0 in place of the competitor, and the fixture's record number is filled in
    // here before the comparison.
    for (auto& k : odotetut) k.second = kilpailija_;
    EXPECT_EQ(Komennot(), odotetut) << t.sivupaikka << t.kilpailija;
    const bool palkki = pftest::BackingPixel(ikkuna_, 700, rivi_y + t.sivupaikka * rivin_korkeus + 1) ==
                        RGB(255, 255, 0);
    EXPECT_EQ(palkki, t.sivupaikka < 3);
  }
}

TEST_F(Aikaruutu, RekisterointiaikaTilariville) {
  Tee_Riveja(2);
  nakyvat_aikarivit = SIVULLA;
  // A marker text in the status field: a registration time of 0 must leave it standing, where
  // formatting the zero would replace it.
  Aseta_Tilarivin_Teksti("ennallaan", 4, 0);
  valitun_rivin_sivupaikka = 0;  // registration time 0
  Paivita_Aikalista(ikkuna_);
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "ennallaan");
  // 36,061,234 ms is ten hours plus 61,234 ms, that is one minute and 1.234 seconds more.
  Hae_Aikarivi(1)->rekisterointiaika = 36'061'234;  // 10:01:01.234
  valitun_rivin_sivupaikka = 1;
  Paivita_Aikalista(ikkuna_);
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "10:01:01.234");
}

TEST_F(Aikaruutu, SarakenumerotNakyvatYhdenPiirron) {
  Tee_Riveja(2);
  nakyvat_aikarivit = SIVULLA;
  Hae_Aikarivi(0)->rekisterointiaika = 36'061'234;
  Aseta_Tilarivin_Teksti("ennallaan", 4, 0);
  sarakenumerot = true;
  Paivita_Aikalista(ikkuna_);
  // The column numbers replace the row: its registration time is not shown.
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "ennallaan");
  EXPECT_FALSE(sarakenumerot);
  // The first painting has cleared the request, so this one draws the row again and its
  // registration time reaches the status bar.
  Paivita_Aikalista(ikkuna_);
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "10:01:01.234");
}

// A row whose competitor has no record shows its left part only, and the
// rows below it are painted all the same.
TEST_F(Aikaruutu, PoistunutKilpailijaEiPiilotaAlempiaRiveja) {
  Tee_Riveja(4);
  kanavan_taustavari['M' - 32] = RGB(200, 255, 200);
  nakyvat_aikarivit = SIVULLA;
  valitun_rivin_sivupaikka = 0;
  Hae_Aikarivi(1)->kilpailija = 1100;  // above the high-water mark
  Hae_Aikarivi(3)->kilpailija = static_cast<std::int16_t>(kilpailija_);
  // The flag is cleared by a painting that gets through the page, so it also tells afterwards
  // whether the broken row cut the painting short.
  sarakenumerot = true;
  Paivita_Aikalista(ikkuna_);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 700, rivi_y + 1 * rivin_korkeus + 1), RGB(200, 255, 200));
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 700, rivi_y + 2 * rivin_korkeus + 1), RGB(200, 255, 200));
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 700, rivi_y + 3 * rivin_korkeus + 1), RGB(200, 255, 200));
  // The broken row has its left part and nothing where the competitor's columns start (the bib's).
  const int bib_x = 20 * merkkileveys;
  const auto rivi = [&](int k, int vasen, int oikea) {
    return RECT{vasen, rivi_y + k * rivin_korkeus, oikea, rivi_y + (k + 1) * rivin_korkeus};
  };
  EXPECT_GT(pftest::ShownInk(ikkuna_, rivi(1, 0, bib_x)), 50);
  // Ink here would mean that columns were drawn for a competitor without a record.
  EXPECT_EQ(pftest::ShownInk(ikkuna_, rivi(1, bib_x, 700)), 0);
  // The row below with a competitor shows its bib and name.
  EXPECT_GT(pftest::ShownInk(ikkuna_, rivi(3, bib_x, 700)), 50);
  EXPECT_FALSE(sarakenumerot);
}

TEST_F(Aikaruutu, TiivistysVieListanAlkuun) {
  Tee_Riveja(6);
  Hae_Aikarivi(1)->liput &= static_cast<std::uint8_t>(~RIVI_KAYTOSSA);
  // The page and selection start away from the top, so the zeros expected below can come only from
  // the tidying.
  ensimmainen_nakyva_rivi = 2;
  valitun_rivin_sivupaikka = 3;
  EXPECT_EQ(Tiivista_Ja_Paivita_Aikalista(ikkuna_, 0), 0);
  EXPECT_EQ(ensimmainen_nakyva_rivi, 0);
  EXPECT_EQ(valitun_rivin_sivupaikka, 0);
  EXPECT_EQ(GetScrollPos(ikkuna_, SB_VERT), 0);
  EXPECT_EQ(Aikarivien_Maara(), 5);
}

// ---- Moving the selection ------------------------------------------------------------

TEST_F(Aikaruutu, SivuAlasJaLoppuViimeiselleRiville) {
  // On a list shorter than the page, both keys must stop at the last row, index 4, and not at the
  // foot of the 20-row page. The page itself has nothing to scroll.
  for (UINT nappain : {VK_NEXT, VK_END}) {
    Vapauta_Aikarivit(false);
    Tee_Riveja(5);
    nakyvat_aikarivit = 20;
    ensimmainen_nakyva_rivi = 0;
    valitun_rivin_sivupaikka = 0;
    Nappain(nappain);
    EXPECT_EQ(ensimmainen_nakyva_rivi, 0) << nappain;
    EXPECT_EQ(valitun_rivin_sivupaikka, 4) << nappain;
    EXPECT_EQ(GetScrollPos(ikkuna_, SB_VERT), 4) << nappain;
  }
}

TEST_F(Aikaruutu, PeukalonVetoPitaaValinnanSivulla) {
  Tee_Riveja(40);
  nakyvat_aikarivit = SIVULLA;
  valitun_rivin_sivupaikka = 3;
  SendMessage(ikkuna_, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 12), 0);
  // The thumb gives the index of the selected row, not of the first visible one: 12 less the place
  // 3 makes 9 the first row on the page.
  EXPECT_EQ(ensimmainen_nakyva_rivi, 9);
  EXPECT_EQ(Valittu(), 12);
  EXPECT_EQ(GetScrollPos(ikkuna_, SB_VERT), 12);
}

TEST_F(Aikaruutu, VierityspalkinKoodit) {
  struct Tapaus {
    WORD koodi;
    int ensimmainen;
    int odotettu;
  };
  // 40 rows, 10 a page: the first visible row lies in 0..30.
  const Tapaus tapaukset[] = {
      {SB_LINEUP, 5, 4},   {SB_LINEUP, 0, 0},     {SB_LINEDOWN, 5, 6},   {SB_LINEDOWN, 30, 30},
      {SB_PAGEUP, 15, 5},  {SB_PAGEUP, 5, 0},     {SB_PAGEDOWN, 5, 15},  {SB_PAGEDOWN, 25, 30},
      {SB_TOP, 17, 0},     {SB_BOTTOM, 3, 30},    {SB_ENDSCROLL, 7, 7},
  };
  Tee_Riveja(40);
  nakyvat_aikarivit = SIVULLA;
  for (const Tapaus& t : tapaukset) {
    ensimmainen_nakyva_rivi = t.ensimmainen;
    // The place is the same in each case, so the scroll bar must always stand at the first visible
    // row plus 2. SB_PAGEUP from 5 would go to -5 and stops at 0; SB_PAGEDOWN from 25 would go to
    // 35 and stops at 30.
    valitun_rivin_sivupaikka = 2;
    SendMessage(ikkuna_, WM_VSCROLL, MAKEWPARAM(t.koodi, 0), 0);
    EXPECT_EQ(ensimmainen_nakyva_rivi, t.odotettu) << t.koodi << " " << t.ensimmainen;
    EXPECT_EQ(GetScrollPos(ikkuna_, SB_VERT), t.odotettu + 2) << t.koodi;
  }
}

TEST_F(Aikaruutu, ValinnanSiirronReunat) {
  // Each case gives the list and selection before, the rows to move and the direction, then the
  // first row and place after. For End, 9999 is cut to the last row, 29, which is 26 + 3. Page Up
  // from row 23 goes to 13, which is 10 + 3.
  struct Tapaus {
    int riveja;
    int ensimmainen;
    int sivupaikka;
    int maara;
    LPARAM suunta;
    int odotettu_ensimmainen;
    int odotettu_sivupaikka;
  };
  const Tapaus tapaukset[] = {
      {5, 0, 0, 1, 38, 0, 0},      // up on the first row keeps it
      {5, 0, 2, 0, 0, 0, 2},       // 0 rows: only a refresh
      {0, 0, 0, 1, 40, 0, -1},     // empty list: no row selected
      {30, 0, 9, 1, 40, 1, 9},     // down off the page: the page scrolls, the place stays
      {30, 10, 0, 1, 38, 9, 0},    // up off the page
      {30, 0, 3, 9999, 40, 26, 3}, // End
      {30, 20, 3, 10, 38, 10, 3},  // Page Up from row 23
      {30, 2, 3, 1, 41, 2, 3},     // another direction: no move
  };
  for (const Tapaus& t : tapaukset) {
    Vapauta_Aikarivit(false);
    Tee_Riveja(t.riveja);
    nakyvat_aikarivit = SIVULLA;
    ensimmainen_nakyva_rivi = t.ensimmainen;
    valitun_rivin_sivupaikka = t.sivupaikka;
    SendMessage(ikkuna_, WM_COMMAND, MAKEWPARAM(SIIRRA_VALINTAA, t.maara), t.suunta);
    EXPECT_EQ(ensimmainen_nakyva_rivi, t.odotettu_ensimmainen) << t.riveja << "/" << t.maara << "/" << t.suunta;
    EXPECT_EQ(valitun_rivin_sivupaikka, t.odotettu_sivupaikka) << t.riveja << "/" << t.maara << "/" << t.suunta;
    // The limits start at -1, so a call that fails to fill them in is noticed.
    SCROLLINFO alue{sizeof(SCROLLINFO), SIF_RANGE, -1, -1, 0, 0, 0};
    GetScrollInfo(ikkuna_, SB_VERT, &alue);
    EXPECT_EQ(alue.nMin, 0);
    // The range never shrinks below one page: a list of 5 or no rows still gets 0 to 10.
    EXPECT_EQ(alue.nMax, t.riveja > SIVULLA ? t.riveja : SIVULLA);
  }
}

TEST_F(Aikaruutu, NuoliVaihtonappaimellaSiirtaaKilpailijaa) {
  Tee_Riveja(3);
  Hae_Aikarivi(0)->kilpailija = static_cast<std::int16_t>(kilpailija_);
  nakyvat_aikarivit = SIVULLA;
  // Shift makes the arrow carry the competitor along with the selection. The plain arrow after it
  // moves the selection alone, and the competitor stays on row 1.
  Nappain(VK_DOWN, false, true);
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, kilpailija_, -1}));
  EXPECT_EQ(Valittu(), 1);
  Nappain(VK_DOWN);
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, kilpailija_, -1}));
  EXPECT_EQ(Valittu(), 2);
  // Returns the selection to row 1, where the competitor is, so the next arrow with Shift has
  // someone to move.
  Nappain(VK_UP);
  Nappain(VK_UP, false, true);
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{kilpailija_, -1, -1}));
  EXPECT_EQ(Valittu(), 0);
}

// ---- Keys that work the rows ---------------------------------------------------------------

TEST_F(Aikaruutu, F1KirjaaMaaliajanJaSiirtaaValintaa) {
  // After recording, the selection moves on to the next newer row: down from 1 to 2 when the
  // newest is last, up to 0 when it is first. Without a competitor nothing is recorded and the
  // selection stays at 1.
  struct Tapaus {
    bool uusin_ylhaalla;
    bool kilpailija;
    int odotettu;  // selected index afterwards
  };
  for (Tapaus t : {Tapaus{false, true, 2}, Tapaus{true, true, 0}, Tapaus{false, false, 1}}) {
    Vapauta_Aikarivit(false);
    // The case before may have recorded a finish time for the same competitor, so it is cleared
    // for a fresh start.
    Kilpailija_Paikassa(kilpailija_)->Finishtime = 0;
    Tee_Riveja(3);
    uusin_ylimpana = t.uusin_ylhaalla;
    if (t.kilpailija) Hae_Aikarivi(1)->kilpailija = static_cast<std::int16_t>(kilpailija_);
    nakyvat_aikarivit = SIVULLA;
    ensimmainen_nakyva_rivi = 0;
    valitun_rivin_sivupaikka = 1;
    const std::int32_t aika = Hae_Aikarivi(1)->aika;
    pftest::ScriptedResponder vastaaja;
    Nappain(VK_F1);
    EXPECT_EQ(Valittu(), t.odotettu) << t.uusin_ylhaalla << t.kilpailija;
    EXPECT_EQ(Hae_Aikarivi(1)->laji, t.kilpailija ? 1 : 0);
    if (t.kilpailija) {
      EXPECT_EQ(Kilpailija_Paikassa(kilpailija_)->Finishtime, static_cast<std::uint32_t>(aika));
    }
  }
}

TEST_F(Aikaruutu, TyhjallaListallaF1EiKirjaaMitaan) {
  nakyvat_aikarivit = SIVULLA;
  Nappain(VK_DOWN);
  EXPECT_EQ(valitun_rivin_sivupaikka, -1);
  Nappain(VK_F1);
  // The one move is that of the arrow key. F1 sends none, because with the place at -1 there is no
  // row to record.
  EXPECT_TRUE(Siirrot().size() == 1u);
  EXPECT_EQ(Kilpailija_Paikassa(kilpailija_)->Finishtime, 0u);
}

// The keypad's spare keys act as F1 or F4 only when the settings name them.
TEST_F(Aikaruutu, NumeronappaimistonApunappaimet) {
  // The settings hold key codes: 107 is VK_ADD, 111 is VK_DIVIDE, and 106 is VK_MULTIPLY, which
  // stands for a setting that names another key. A setting of 0 switches the feature off.
  struct Tapaus {
    std::int16_t apu_f1;
    std::int16_t apu_f4;
    UINT nappain;
    int laji_ennen;
    int laji_jalkeen;
    bool kysymys;
  };
  // The F4 case records a row already applied: recording asks about it,
  // which shows that the key reached the recording at all.
  const Tapaus tapaukset[] = {
      {107, 0, VK_ADD, 0, 1, false},
      {106, 0, VK_ADD, 0, 0, false},
      {0, 0, VK_ADD, 0, 0, false},
      {0, 111, VK_DIVIDE, 1, 1, true},
      {0, 106, VK_DIVIDE, 1, 1, false},
  };
  for (const Tapaus& t : tapaukset) {
    Vapauta_Aikarivit(false);
    Kilpailija_Paikassa(kilpailija_)->Finishtime = 0;
    Tee_Riveja(1);
    Hae_Aikarivi(0)->kilpailija = static_cast<std::int16_t>(kilpailija_);
    Hae_Aikarivi(0)->laji = static_cast<std::uint8_t>(t.laji_ennen);
    Hae_Aikarivi(0)->kanava = 'N';  // a finish channel: F1 asks nothing about it
    nakyvat_aikarivit = SIVULLA;
    valitun_rivin_sivupaikka = 0;
    Apu_F1 = t.apu_f1;
    Apu_F4 = t.apu_f4;
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(IDYES);
    Nappain(t.nappain);
    EXPECT_EQ(Hae_Aikarivi(0)->laji, t.laji_jalkeen) << t.apu_f1 << "/" << t.apu_f4 << "/" << t.nappain;
    ASSERT_EQ(vastaaja.shown.size(), t.kysymys ? 1u : 0u) << t.apu_f1 << "/" << t.apu_f4 << "/" << t.nappain;
    if (t.kysymys) {
      EXPECT_EQ(vastaaja.shown[0].caption, "Aika on jo käytetty");
    }
  }
}

TEST_F(Aikaruutu, PoistonappaimenTavat) {
  // The last three fields are the rows left, whether the competitor is still found in one of them,
  // and the number of questions asked. F9 behaves like Delete, both plain and with Shift.
  struct Tapaus {
    UINT nappain;
    bool ctrl;
    bool shift;
    bool kilpailija;
    int rivit_jaljella;
    bool kilpailija_jaa;
    int kysymyksia;
  };
  const Tapaus tapaukset[] = {
      {VK_DELETE, false, false, true, 3, false, 0},  // only loses its competitor
      {VK_DELETE, false, false, false, 2, false, 1},  // asks, then removes
      {VK_DELETE, false, true, true, 2, false, 0},
      {VK_DELETE, true, false, true, 3, true, 0},     // the time goes, the competitor waits
      {VK_F9, false, false, true, 3, false, 0},
      {VK_F9, false, true, true, 2, false, 0},
  };
  for (const Tapaus& t : tapaukset) {
    Vapauta_Aikarivit(false);
    Tee_Riveja(3);
    if (t.kilpailija) Hae_Aikarivi(1)->kilpailija = static_cast<std::int16_t>(kilpailija_);
    nakyvat_aikarivit = SIVULLA;
    ensimmainen_nakyva_rivi = 0;
    valitun_rivin_sivupaikka = 1;
    // No answer is queued. The case that asks still ends with the row removed, so the responder's
    // own answer lets the removal go on.
    pftest::ScriptedResponder vastaaja;
    Nappain(t.nappain, t.ctrl, t.shift);
    int rivit = 0;
    bool loytyi = false;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) {
      ++rivit;
      // Looks through the whole list and not just row 1, because the competitor may stay behind in
      // another row when only the time is removed.
      loytyi = loytyi || r->kilpailija == kilpailija_;
    }
    EXPECT_EQ(rivit, t.rivit_jaljella) << t.nappain << t.ctrl << t.shift << t.kilpailija;
    EXPECT_EQ(loytyi, t.kilpailija_jaa) << t.nappain << t.ctrl << t.shift << t.kilpailija;
    EXPECT_EQ(static_cast<int>(vastaaja.Texts().size()), t.kysymyksia);
  }
}

TEST_F(Aikaruutu, ViimeisenRivinPoistoSiirtaaValintaaYlos) {
  Tee_Riveja(3);
  nakyvat_aikarivit = SIVULLA;
  valitun_rivin_sivupaikka = 2;
  Nappain(VK_DELETE, false, true);
  // With row 2 gone the selection would point past the end, so the window gets one move of one row
  // upwards.
  EXPECT_EQ(Siirrot(), (std::vector<std::pair<WPARAM, LPARAM>>{{MAKEWPARAM(SIIRRA_VALINTAA, 1), 38}}));
  EXPECT_EQ(Valittu(), 1);
}

TEST_F(Aikaruutu, F9ModifioijillaSiivoaaTaiTyhjentaa) {
  // Ctrl alone tidies and leaves two of the four rows. Ctrl with Shift or Alt asks and then
  // empties the list. The combinations without Ctrl that are listed here leave the rows, the page
  // and the selection alone.
  struct Tapaus {
    bool ctrl;
    bool shift;
    bool alt;
    int rivit_jaljella;
    int kysymyksia;
  };
  const Tapaus tapaukset[] = {
      {true, false, false, 2, 0},
      {true, true, false, 0, 1},
      {true, false, true, 0, 1},
      {false, false, true, 4, 0},
      {false, true, true, 4, 0},
  };
  for (const Tapaus& t : tapaukset) {
    Tee_Siivottava_Lista();
    nakyvat_aikarivit = SIVULLA;
    ensimmainen_nakyva_rivi = 1;
    valitun_rivin_sivupaikka = 2;
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(IDYES);
    Nappain(VK_F9, t.ctrl, t.shift, t.alt);
    EXPECT_EQ(Riveja(), t.rivit_jaljella) << t.ctrl << t.shift << t.alt;
    EXPECT_EQ(static_cast<int>(vastaaja.Texts().size()), t.kysymyksia) << t.ctrl << t.shift << t.alt;
    // Ctrl decides whether the page returns to the top, whichever of the two jobs it starts.
    const bool alkuun = t.ctrl;
    EXPECT_EQ(ensimmainen_nakyva_rivi, alkuun ? 0 : 1);
    EXPECT_EQ(valitun_rivin_sivupaikka, alkuun ? 0 : 2);
  }
}

TEST_F(Aikaruutu, KotinappainSiivoaaJaPalaaAlkuun) {
  // Home tidies the list, dropping both unwanted rows, and goes to the first row. With Shift just
  // one of the two is dropped, so three remain.
  struct Tapaus {
    bool shift;
    int rivit_jaljella;
  };
  for (Tapaus t : {Tapaus{false, 2}, Tapaus{true, 3}}) {
    Tee_Siivottava_Lista();
    nakyvat_aikarivit = SIVULLA;
    ensimmainen_nakyva_rivi = 1;
    valitun_rivin_sivupaikka = 1;
    Nappain(VK_HOME, false, t.shift);
    EXPECT_EQ(Riveja(), t.rivit_jaljella) << t.shift;
    EXPECT_EQ(Valittu(), 0);
  }
}

TEST_F(Aikaruutu, NappaimetLahettavatKomentoja) {
  Tee_Riveja(2);
  Hae_Aikarivi(1)->kilpailija = static_cast<std::int16_t>(toinen_);
  nakyvat_aikarivit = SIVULLA;
  valitun_rivin_sivupaikka = 1;
  Nappain(VK_F5);
  EXPECT_EQ(Komennot(), (std::vector<std::pair<WORD, LPARAM>>{{40027, 0}}));
  kirjatut_viestit.clear();
  // "=" sends the selected time again as a new event of channel K without a bib.
  SendMessage(ikkuna_, WM_CHAR, '=', 0);
  SendMessage(ikkuna_, WM_CHAR, '+', 0);
  pftest::Pump();
  const auto tapahtumat = Ikkunan_Viestit(ikkuna_, WM_APP + 123);
  // A single event from two characters: '=' sends the time again, while '+' sends nothing.
  ASSERT_EQ(tapahtumat.size(), 1u);
  // The channel is in the high word. The low word is zero, which means no bib.
  EXPECT_EQ(tapahtumat[0].wParam, static_cast<WPARAM>('K') << 16);
  EXPECT_EQ(tapahtumat[0].lParam, KYMMENEN + 10'000);
}

// Enter edits the time in the time part or on a row without competitor, and
// opens the athlete card in the competitor part.
TEST_F(Aikaruutu, EnterAvaaAjanKorjauksenTaiKortin) {
  struct Tapaus {
    // The mouse position is given in character widths. On a row with a competitor, 21 still
    // belongs to the time part while 30 lies in the competitor part.
    int x_merkkeina;
    bool kilpailija;
    bool korjaus;
  };
  for (Tapaus t : {Tapaus{5, true, true}, Tapaus{30, false, true}, Tapaus{30, true, false}, Tapaus{21, true, true}}) {
    Vapauta_Aikarivit(false);
    Tee_Riveja(1);
    if (t.kilpailija) Hae_Aikarivi(0)->kilpailija = static_cast<std::int16_t>(kilpailija_);
    nakyvat_aikarivit = SIVULLA;
    valitun_rivin_sivupaikka = 0;
    // Enter carries no position of its own, so the cursor is placed over the row. Half a character
    // is added to land in the middle of the column and not on its edge.
    POINT p{t.x_merkkeina * merkkileveys + merkkileveys / 2, rivi_y + 2};
    ClientToScreen(ikkuna_, &p);
    SetCursorPos(p.x, p.y);
    bool avattu = false;
    pftest::OnDialog("AIKA_KORJAUS", [&avattu](HWND) { avattu = true; });
    kirjatut_viestit.clear();
    Nappain(VK_RETURN);
    pftest::ClearDialogScripts();
    EXPECT_EQ(avattu, t.korjaus) << t.x_merkkeina << t.kilpailija;
    bool kortti = false;
    // The athlete card is asked for by command 1092 with the competitor's record number in lParam.
    // The command is not carried out here, so its presence in the record is what counts.
    for (const auto& k : Komennot()) kortti = kortti || (k.first == 1092 && k.second == kilpailija_);
    EXPECT_EQ(kortti, !t.korjaus) << t.x_merkkeina << t.kilpailija;
  }
}

// ---- Mouse ------------------------------------------------------------------------------

TEST_F(Aikaruutu, KaksoisnapsautusKilpailijaosassaAvaaKortin) {
  Tee_Riveja(3);
  Hae_Aikarivi(1)->kilpailija = static_cast<std::int16_t>(toinen_);
  nakyvat_aikarivit = SIVULLA;
  SendMessage(ikkuna_, WM_LBUTTONDBLCLK, 0, Rivin_Kohta(1, 30 * merkkileveys));
  pftest::Pump();
  EXPECT_EQ(valitun_rivin_sivupaikka, 1);
  auto komennot = Komennot();
  ASSERT_FALSE(komennot.empty());
  EXPECT_EQ(komennot[0], (std::pair<WORD, LPARAM>{1092, toinen_}));
  // Below the last row the last row is taken; without competitor nothing more.
  kirjatut_viestit.clear();
  SendMessage(ikkuna_, WM_LBUTTONDBLCLK, 0, Rivin_Kohta(8, 30 * merkkileveys));
  pftest::Pump();
  EXPECT_EQ(valitun_rivin_sivupaikka, 2);
  EXPECT_TRUE(Komennot().empty());
  EXPECT_TRUE(Siirrot().empty());
}

TEST_F(Aikaruutu, KaksoisnapsautusAikaosassaKorjaaAjan) {
  Tee_Riveja(3);
  nakyvat_aikarivit = SIVULLA;
  HWND nahty = nullptr;
  // The script only notes the dialog's handle and presses nothing, so the edit ends as cancelled.
  pftest::OnDialog("AIKA_KORJAUS", [&nahty](HWND d) { nahty = d; });
  SendMessage(ikkuna_, WM_LBUTTONDBLCLK, 0, Rivin_Kohta(2, 5 * merkkileveys));
  pftest::Pump();
  EXPECT_NE(nahty, nullptr);
  EXPECT_EQ(valitun_rivin_sivupaikka, 2);
  EXPECT_TRUE(Siirrot().empty());  // cancelled: no refresh
}

TEST_F(Aikaruutu, VetoSiirtaaKilpailijaaRivinKerrallaan) {
  Tee_Riveja(5);
  Hae_Aikarivi(0)->kilpailija = static_cast<std::int16_t>(kilpailija_);
  nakyvat_aikarivit = SIVULLA;
  const int x = 30 * merkkileveys;
  SendMessage(ikkuna_, WM_LBUTTONDOWN, MK_LBUTTON, Rivin_Kohta(0, x));
  EXPECT_EQ(GetCapture(), ikkuna_);
  // Three rows in one move: one step only.
  SendMessage(ikkuna_, WM_MOUSEMOVE, MK_LBUTTON, Rivin_Kohta(3, x));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, kilpailija_, -1, -1, -1}));
  EXPECT_EQ(vetorivi, 3);
  EXPECT_EQ(valitun_rivin_sivupaikka, 3);
  // Without the button a move does nothing.
  SendMessage(ikkuna_, WM_MOUSEMOVE, 0, Rivin_Kohta(4, x));
  EXPECT_EQ(vetorivi, 3);
  // The drag goes back from row 3 to row 2, but the step would take a competitor from row 3, which
  // has none. The one moved earlier stays on row 1.
  SendMessage(ikkuna_, WM_MOUSEMOVE, MK_LBUTTON, Rivin_Kohta(2, x));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, kilpailija_, -1, -1, -1}));
  SendMessage(ikkuna_, WM_LBUTTONUP, 0, Rivin_Kohta(2, x));
  EXPECT_EQ(GetCapture(), nullptr);
}

// ---- Context menus ------------------------------------------------------------------------

TEST_F(Aikaruutu, PikavalikotRivinKohdasta) {
  Tee_Riveja(3);
  Hae_Aikarivi(1)->kilpailija = static_cast<std::int16_t>(kilpailija_);
  nakyvat_aikarivit = SIVULLA;
  struct Tapaus {
    // The menu depends on the part of the row. The time part has one on any row with a time, the
    // competitor part only if the row has a competitor.
    int rivi;
    int x_merkkeina;
    const char* valikko;  // first item of the menu shown; null none
  };
  const Tapaus tapaukset[] = {
      {1, 5, "&Tee ajasta kopio"},
      {1, 30, "&Maaliajaksi=F1"},
      {0, 30, nullptr},
      {0, 5, "&Tee ajasta kopio"},
  };
  for (const Tapaus& t : tapaukset) {
    pftest::ScriptedResponder vastaaja;
    pftest::ResetDefWindowProcCalls();
    const int y = rivi_y + t.rivi * rivin_korkeus + 2;
    SendMessage(ikkuna_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ikkuna_), Ruudulla(t.x_merkkeina * merkkileveys, y));
    // The row under the mouse is selected first, even where no menu follows, so that a command
    // chosen from the menu works on the row pointed at.
    EXPECT_EQ(valitun_rivin_sivupaikka, t.rivi);
    ASSERT_EQ(vastaaja.shown.size(), t.valikko ? 1u : 0u) << t.rivi << "/" << t.x_merkkeina;
    if (t.valikko) {
      EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::PopupMenu);
      EXPECT_EQ(vastaaja.shown[0].text.substr(0, std::string(t.valikko).size()), t.valikko);
    } else {
      // A click with no menu of its own must be passed on, exactly once, to the default handling.
      EXPECT_EQ(pftest::DefWindowProcCalls(WM_CONTEXTMENU), 1);
    }
  }
}

TEST_F(Aikaruutu, PikavalikonValintaTuleeKomentona) {
  Tee_Riveja(1);
  nakyvat_aikarivit = SIVULLA;
  pftest::ScriptedResponder vastaaja;
  // The responder picks 1010 when the menu opens. The choice must then reach the window as an
  // ordinary WM_COMMAND, as if it came from the menu bar.
  vastaaja.QueueMenu(1010);
  SendMessage(ikkuna_, WM_CONTEXTMENU, 0, Ruudulla(2 * merkkileveys, rivi_y + 2));
  pftest::Pump();
  bool poisto = false;
  for (const auto& k : Komennot()) poisto = poisto || k.first == 1010;
  EXPECT_TRUE(poisto);
}

TEST_F(Aikaruutu, PikavalikkoValojenKohdalla) {
  // Light n starts at x 582 + n * 26, and the few pixels added put the point inside it. Light 21
  // comes to 1131, beyond the 800-pixel window, which does no harm as the message is sent to the
  // window directly.
  struct Tapaus {
    int x;
    int valikoita;
    std::vector<std::pair<WORD, LPARAM>> komennot;
  };
  const Tapaus tapaukset[] = {
      {100, 1, {}},                       // above the rows, left of the lights: the time-row menu
      {582 + 21 * 26 + 3, 0, {{40267, 0}}},  // the active-classes light
      {582 + 3 * 26 + 3, 0, {}},          // a free device light
  };
  for (const Tapaus& t : tapaukset) {
    pftest::ScriptedResponder vastaaja;
    kirjatut_viestit.clear();
    SendMessage(ikkuna_, WM_CONTEXTMENU, 0, Ruudulla(t.x, 2));
    pftest::Pump();
    EXPECT_EQ(static_cast<int>(vastaaja.shown.size()), t.valikoita) << t.x;
    EXPECT_EQ(Komennot(), t.komennot) << t.x;
  }
}

// A device light's menu carries the port's name; its choices act on the port at once.
TEST_F(Aikaruutu, LaitevalonValikko) {
  // Light and port have different numbers on purpose: the port has to be found by the light number
  // stored in it, not by using the light as an index.
  constexpr int VALO = 4;
  constexpr int PORTTI = 7;
  struct Tapaus {
    // The fields give the menu choice, the device model, the port's state and whether it has a
    // shutdown event, then the state, event, light and flags afterwards. A port with an event is
    // told to stop through it and keeps its state; the others are marked in the state itself.
    int valinta;
    int malli;
    int tila;
    bool tapahtuma;
    int tila_jalkeen;
    bool tapahtuma_asetettu;
    int valo_jalkeen;
    std::uint8_t liput_jalkeen;
  };
  const Tapaus tapaukset[] = {
      {2093, 401, 0, false, -77, false, 3, 0},                   // idle: marked stopping
      {2093, 401, 1, true, 1, true, 3, 0},                       // running: its shutdown event
      {2093, 401, 1, false, -2, false, 3, 0},                    // running without an event
      {2093, 459, 1, true, -1, false, 3, 0},                     // web service: closed
      {2094, 401, 1, false, 1, false, 5, LAITE_C_AJOKIELTO},     // stop option on: yellow
      {2094, 401, 1, false, 1, false, 2, 0},                     // and off again: green (starts on)
      {2092, 401, 1, false, 1, false, 2, 0},                     // settings: the light shows the option
      {0, 401, 1, false, 1, false, 3, 0},                        // dismissed
  };
  for (size_t i = 0; i < std::size(tapaukset); ++i) {
    const Tapaus& t = tapaukset[i];
    Kellolaite& laite = kellolaitteet[PORTTI];
    laite.tila = t.tila;
    laite.valo = VALO;
    laite.Laitemalli = static_cast<std::int16_t>(t.malli);
    // Case 5 starts with the stop option already on, so the same menu choice as in case 4 has to
    // turn it off.
    laite.LiputC = i == 5 ? LAITE_C_AJOKIELTO : 0;
    std::snprintf(laite.nimi, sizeof laite.nimi, "%s", "Maalikello A  ");
    // A manual-reset event that starts unsignalled, so the zero-time wait below can look at it
    // without waiting and without changing the outcome.
    HANDLE tapahtuma = t.tapahtuma ? CreateEvent(nullptr, TRUE, FALSE, nullptr) : nullptr;
    laite.lopetus = tapahtuma;
    // The light starts at 3, a value that neither the stop option on (5) nor off (2) gives, so an
    // unchanged light can be told from a redrawn one.
    Aseta_Merkkivalo(VALO, 3);
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueMenu(t.valinta);
    kirjatut_viestit.clear();
    SendMessage(ikkuna_, WM_CONTEXTMENU, 0, Ruudulla(582 + VALO * 26 + 5, 2));
    pftest::Pump();
    ASSERT_EQ(vastaaja.shown.size(), 1u) << i;
    EXPECT_EQ(vastaaja.shown[0].text.substr(0, 12), "Maalikello A") << i;
    EXPECT_EQ(laite.tila.load(), t.tila_jalkeen) << i;
    EXPECT_EQ(Anna_Merkkivalo(VALO), t.valo_jalkeen) << i;
    EXPECT_EQ(laite.LiputC, t.liput_jalkeen) << i;
    if (tapahtuma != nullptr) {
      EXPECT_EQ(WaitForSingleObject(tapahtuma, 0) == WAIT_OBJECT_0, t.tapahtuma_asetettu) << i;
      // The port's copy of the handle is cleared before the event is closed, so the table does not
      // keep a handle that is no longer valid.
      laite.lopetus = nullptr;
      CloseHandle(tapahtuma);
    }
  }
}

// "&Ominaisuudet" opens the port's settings page by its model; the light then shows the stop option as left.
TEST_F(Aikaruutu, LaitevalonOminaisuudetAvaaMallinSivun) {
  constexpr int VALO = 4;
  constexpr int PORTTI = 7;
  // Each page gets its stop option ticked and accepted, which turns the light to 5. Model 401 has
  // no page here, so its flags stay clear, but the light is still refreshed from them and becomes
  // 2.
  struct Tapaus {
    int malli;
    const char* sivu;  // nullptr: none
    int valo_jalkeen;
  };
  const Tapaus tapaukset[] = {
      {444, "KELLOLAITE_PARAMETRIT", 5},
      {476, "TUNNISTINLAITE_PARAMETRIT", 5},
      {484, "KELLOLAITE_PARAMETRIT", 5},  // the display boards by their model
      {483, "KELLOLAITE_PARAMETRIT", 5},
      {401, nullptr, 2},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    Kellolaite& laite = kellolaitteet[PORTTI];
    laite.tila = 1;
    laite.valo = VALO;
    laite.Laitemalli = static_cast<std::int16_t>(t.malli);
    laite.LiputC = 0;
    Aseta_Merkkivalo(VALO, 3);
    std::vector<std::string> avatut;
    // Takes whatever dialog opens and notes its name, so a wrong page or a second one shows up in
    // the comparison.
    pftest::OnAnyDialog([&avatut](HWND d, const std::string& nimi) {
      avatut.push_back(nimi);
      pftest::Click(d, LAITESIVU_AJOKIELTO);
      pftest::Click(d, LAITESIVU_HYVAKSY);
    });
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueMenu(2092);
    SendMessage(ikkuna_, WM_CONTEXTMENU, 0, Ruudulla(582 + VALO * 26 + 5, 2));
    pftest::Pump();
    pftest::ClearDialogScripts();
    EXPECT_EQ(avatut, t.sivu ? std::vector<std::string>{t.sivu} : std::vector<std::string>{});
    EXPECT_EQ(Anna_Merkkivalo(VALO), t.valo_jalkeen);
    EXPECT_EQ(laite.LiputC, t.sivu ? LAITE_C_AJOKIELTO : 0);
  }
}

// The web services' light opens their own page on the port; the light then
// shows the stop option as the page left it.
TEST_F(Aikaruutu, NettipalvelunValoAvaaPalvelunSivun) {
  constexpr int VALO = 4;
  constexpr int PORTTI = 7;
  // Each model is tried both ways. Accepting must store the interval 900 and the stop option;
  // leaving must keep 1234 and no option, although both were edited on the page.
  for (const int malli : {459, 463, 477}) {
    for (const bool hyvaksy : {true, false}) {
      SCOPED_TRACE(std::to_string(malli) + (hyvaksy ? " accepted" : " left"));
      Kellolaite& laite = kellolaitteet[PORTTI];
      laite.tila = 1;
      laite.valo = VALO;
      laite.Laitemalli = static_cast<std::int16_t>(malli);
      laite.LiputC = 0;
      laite.Polling = 1234;
      Aseta_Merkkivalo(VALO, 3);
      std::vector<std::string> avatut;
      pftest::OnAnyDialog([&](HWND d, const std::string& nimi) {
        avatut.push_back(nimi);
        char polling[16] = "";
        GetDlgItemText(d, WSP_POLLING, polling, sizeof polling);
        EXPECT_STREQ(polling, "1234");  // the port's own
        pftest::Click(d, WSP_AJOKIELTO);
        pftest::TypeText(d, WSP_POLLING, "900");
        pftest::Click(d, hyvaksy ? WSP_HYVAKSY : WSP_POISTU);
      });
      pftest::ScriptedResponder vastaaja;
      vastaaja.QueueMenu(2092);
      SendMessage(ikkuna_, WM_CONTEXTMENU, 0, Ruudulla(582 + VALO * 26 + 5, 2));
      pftest::Pump();
      pftest::ClearDialogScripts();
      EXPECT_EQ(avatut, std::vector<std::string>{"WEBSERVICE_PARAM"});
      // The light is set from the port's flags after the page has closed either way: 5 with the
      // stop option, 2 without it. In neither case does it stay at the 3 it started from.
      EXPECT_EQ(Anna_Merkkivalo(VALO), hyvaksy ? 5 : 2);
      EXPECT_EQ(laite.LiputC, hyvaksy ? LAITE_C_AJOKIELTO : 0);
      EXPECT_EQ(laite.Polling, hyvaksy ? 900 : 1234);
    }
  }
}

// A port that closes while its page is open gives its light back: closing
// the page does not light the freed slot again.
TEST_F(Aikaruutu, SivunAikanaSuljetunPortinValoEiSytty) {
  constexpr int VALO = 4;
  constexpr int PORTTI = 7;
  Kellolaite& laite = kellolaitteet[PORTTI];
  laite.tila = 1;
  laite.Laitemalli = 444;
  laite.LiputC = 0;
  // The light is reserved through the real allocation here, not just set, because the test is
  // about giving the slot back and taking it again.
  laite.valo = Varaa_Merkkivalo(VALO, 3, "Timy");
  ASSERT_EQ(laite.valo, VALO);
  pftest::OnDialog("KELLOLAITE_PARAMETRIT", [&](HWND d) {
    // The reader ends as it does when the device goes away.
    laite.tila = -1;
    // Freeing returns the value to keep in the port, so that it no longer refers to the slot.
    // After the page closes, this must stop the port from colouring a light it has given up.
    laite.valo = Vapauta_Merkkivalo(laite.valo);
    pftest::Click(d, LAITESIVU_HYVAKSY);
  });
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(2092);
  SendMessage(ikkuna_, WM_CONTEXTMENU, 0, Ruudulla(582 + VALO * 26 + 5, 2));
  pftest::Pump();
  pftest::ClearDialogScripts();
  // -1 is the value of an unlit, free light.
  EXPECT_EQ(Anna_Merkkivalo(VALO), -1);
  // The slot is free for the next port.
  EXPECT_EQ(Varaa_Merkkivalo(VALO, 3, "Seuraava"), VALO);
}

TEST_F(Aikaruutu, LaitevalonMonitori) {
  Kellolaite& laite = kellolaitteet[2];
  laite.tila = 1;
  laite.valo = 0;
  laite.Laitemalli = 401;
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(2091);
  SendMessage(ikkuna_, WM_CONTEXTMENU, 0, Ruudulla(583 + 3, 2));
  pftest::Pump();
  const auto monitorit = Ikkunan_Viestit(ikkuna_, WM_APP + 133);
  ASSERT_EQ(monitorit.size(), 1u);
  // The monitor is asked for with the device model in wParam and the port's index in lParam. The
  // port is 2 although its light is 0, so the two cannot be mixed up unnoticed.
  EXPECT_EQ(monitorit[0].wParam, 401u);
  EXPECT_EQ(monitorit[0].lParam, 2);
}

TEST_F(Aikaruutu, OnlinelistanValonValikko) {
  // Three numbers belong to the same list: index 2 in the table, light 22 + 2 = 24, and section
  // ONLINE_3, which counts from one.
  constexpr int LISTA = 2;  // light 24, section ONLINE_3
  struct Tapaus {
    int valinta;
    bool aktiivinen;
    const char* ini;        // ACTIVE afterwards
    bool aktiivinen_jalkeen;
    int valo_jalkeen;
    int ajoja;              // WM_APP+128 posted
  };
  // 40395 runs an active list at once and does nothing for a paused one. 40397 pauses and 40398
  // resumes, each writing the choice to the file. 40414 closes the list: it is written as
  // inactive, its light goes out and it no longer counts as running.
  const Tapaus tapaukset[] = {
      {40395, true, "", true, 2, 1},
      {40395, false, "", false, 2, 0},
      {40397, true, "NO", false, 1, 0},
      {40398, false, "YES", true, 2, 0},
      {40414, true, "NO", false, -1, 0},
  };
  for (const Tapaus& t : tapaukset) {
    // Writing a null value removes the key. An empty string read afterwards therefore means that
    // the choice wrote nothing.
    WritePrivateProfileString("ONLINE_3", "ACTIVE", nullptr, ini_polku);
    onlinelistat[LISTA] = Onlinelista{};
    onlinelistat[LISTA].aktiivinen = t.aktiivinen;
    onlinelistat[LISTA].kaynnissa = true;
    onlinelistat[LISTA].viimeisin_laskuri = -1;
    // The list's own counter starts at -1 and this one at 55, so a run that brings the list up to
    // date is seen as the copied 55.
    muutoslaskuri = 55;
    Aseta_Merkkivalo(22 + LISTA, 2);
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueMenu(t.valinta);
    kirjatut_viestit.clear();
    // The only light lit: on this narrow bar it stands at the first place.
    ASSERT_EQ(Merkkivalon_Paikka(22 + LISTA), 582);
    SendMessage(ikkuna_, WM_CONTEXTMENU, 0, Ruudulla(582 + 5, 2));
    pftest::Pump();
    ASSERT_EQ(vastaaja.shown.size(), 1u) << t.valinta;
    char arvo[8] = "";
    GetPrivateProfileString("ONLINE_3", "ACTIVE", "", arvo, sizeof arvo, ini_polku);
    EXPECT_STREQ(arvo, t.ini) << t.valinta;
    EXPECT_EQ(onlinelistat[LISTA].aktiivinen, t.aktiivinen_jalkeen) << t.valinta;
    EXPECT_EQ(Anna_Merkkivalo(22 + LISTA), t.valo_jalkeen) << t.valinta;
    const auto ajot = Ikkunan_Viestit(ikkuna_, WM_APP + 128);
    ASSERT_EQ(static_cast<int>(ajot.size()), t.ajoja) << t.valinta;
    if (t.ajoja > 0) {
      EXPECT_EQ(ajot[0].wParam, static_cast<WPARAM>(LISTA));
      EXPECT_EQ(onlinelistat[LISTA].viimeisin_laskuri, 55);
    }
    if (t.valinta == 40414) {
      EXPECT_FALSE(onlinelistat[LISTA].kaynnissa);
    }
  }
  // Nollaa does not touch this counter, so the test puts it back itself.
  muutoslaskuri = 0;
}

TEST_F(Aikaruutu, VapaaValoEiAvaaValikkoa) {
  // One light from the device end of the bar and two from the online lists' end, none of them lit.
  // A click on them must neither open the time-row menu nor send a command.
  for (int valo : {3, 22, 28}) {
    pftest::ScriptedResponder vastaaja;
    SendMessage(ikkuna_, WM_CONTEXTMENU, 0, Ruudulla(582 + valo * 26 + 5, 2));
    pftest::Pump();
    EXPECT_TRUE(vastaaja.shown.empty()) << valo;
    EXPECT_TRUE(Komennot().empty()) << valo;
  }
}

TEST_F(Aikaruutu, NumeronappainAvaaNumerosyoton) {
  Tee_Riveja(1);
  nakyvat_aikarivit = SIVULLA;
  // The digit row and the numeric keypad send different key codes, so one key of each is tried.
  for (UINT nappain : {UINT{'7'}, VK_NUMPAD0 + 3}) {
    bool avattu = false;
    pftest::OnDialog("NUMERO", [&avattu](HWND) { avattu = true; });
    Nappain(nappain);
    pftest::ClearDialogScripts();
    EXPECT_TRUE(avattu) << nappain;
  }
}

TEST_F(Aikaruutu, PikavalikoidenKuvat) {
  for (const char* nimi : {"AIKAMENU", "HENKILOMENU", "LUKIJAMENU", "LIVEMENU"}) {
    HMENU valikko = LoadMenu(nullptr, nimi);
    ASSERT_NE(valikko, nullptr) << nimi;
    // A loaded menu resource is a bar, and the popup that appears on screen is its first submenu.
    EXPECT_FALSE(pftest::SavePicture(GetSubMenu(valikko, 0), std::string("pikavalikko_") + nimi).empty());
    // The menu is not attached to a window, so nothing else would free it; destroying it takes its
    // submenus along.
    DestroyMenu(valikko);
  }
}

}  // namespace
