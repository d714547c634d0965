// Column positions of a line layout measured from the fields' sample texts,
// fixed-pitch fonts, the frame drawn around a control, the font chooser and
// list rows redrawn on a colour.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/rivimallit.h"
#include "frame/kehys.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "support/testikansio.h"

namespace {

// A fixed-pitch font: every sample is its number of characters wide.
class Sarakemittaus : public ::testing::Test {
 protected:
  // An ASSERT that fails here skips the test body, but TearDown still runs, which is why it checks
  // both handles for null. The font is selected only while the samples are measured and the
  // earlier one is then put back, so a test starts with a DC that does not hold kirjasin_.
  void SetUp() override {
    kirjasin_ = Luo_Tasavali_Kirjasin(16, 0, 400, "DejaVu Sans Mono");
    ASSERT_NE(kirjasin_, nullptr);
    dc_ = GetDC(nullptr);
    ASSERT_NE(dc_, nullptr);
    HGDIOBJ vanha = SelectObject(dc_, kirjasin_);
    SIZE m{}, i{};
    GetTextExtentPoint32(dc_, "M", 1, &m);
    GetTextExtentPoint32(dc_, "i", 1, &i);
    SelectObject(dc_, vanha);
    ASSERT_GT(m.cx, 0);
    ASSERT_EQ(m.cx, i.cx);  // really fixed pitch
    korkeus_ = m.cy;
  }
  void TearDown() override {
    // The DC goes before the font because a test may leave the font selected in it, and a GDI
    // object should not be deleted while a DC still holds it.
    if (dc_) ReleaseDC(nullptr, dc_);
    if (kirjasin_) DeleteObject(kirjasin_);
  }
  // Builds a zeroed model and appends the fields in order, with sarakkeita as the write index and
  // final count. A zero field is counted like the others: Malli({0, 99}) has sarakkeita 2. The
  // list must fit in the sarake array, since the loop does not check it.
  static Rivimalli Malli(std::initializer_list<short> kentat) {
    Rivimalli malli{};
    for (short k : kentat) malli.sarake[malli.sarakkeita++].kentta = k;
    return malli;
  }
  // Width of n characters of the font (any n characters: the font is fixed-pitch).
  int Leveys(int n) {
    // Puts back whatever was selected before, so it can be called both with the font already in
    // the DC and without it.
    HGDIOBJ vanha = SelectObject(dc_, kirjasin_);
    std::string m(static_cast<std::size_t>(n), 'M');
    SIZE koko{};
    GetTextExtentPoint32(dc_, m.c_str(), n, &koko);
    SelectObject(dc_, vanha);
    return koko.cx;
  }
  HFONT kirjasin_ = nullptr;
  HDC dc_ = nullptr;
  int korkeus_ = 0;
};

// Each pair gives a field number and the length of its sample text. Since the pitch is fixed,
// comparing with the same number of M characters checks the length without knowing the text
// itself.
TEST_F(Sarakemittaus, NaytteenPituusKentanMukaan) {
  struct Tapaus {
    int kentta;
    int merkkeja;
  } tapaukset[] = {{13, 9},  {111, 9}, {14, 10},  {21, 12},  {234, 12}, {30, 36}, {102, 36}, {32, 4},  {232, 4},
                   {33, 8},  {213, 8}, {97, 5},   {99, 32},  {105, 10}, {200, 10}, {110, 5}, {201, 11}, {218, 11},
                   {1, 8},   {98, 8},  {999, 8}};
  // Mittaa_Sarakkeen_Leveys is given no font and measures with the one in the DC, so it must be
  // selected first. The calls to Leveys inside the loop leave that selection as it was.
  SelectObject(dc_, kirjasin_);
  for (const Tapaus& t : tapaukset) {
    int korkeus = 0;
    EXPECT_EQ(Mittaa_Sarakkeen_Leveys(dc_, &korkeus, t.kentta), Leveys(t.merkkeja)) << t.kentta;
    EXPECT_EQ(korkeus, korkeus_) << t.kentta;
  }
}

TEST_F(Sarakemittaus, OikeatReunatSummina) {
  // The model counts five columns, but the zero field in fourth place ends the measuring, so the
  // result is 3 and field 14 after it is not reached.
  Rivimalli malli = Malli({99, 21, 13, 0, 14});
  int paikat[MITATTAVIA_SARAKKEITA] = {};
  int korkeus = 0;
  EXPECT_EQ(Mittaa_Sarakkeiden_Paikat(kirjasin_, dc_, &korkeus, paikat, &malli), 3);
  EXPECT_EQ(paikat[0], Leveys(32));
  // A position is the right edge of its column, a running sum from the left: 32, then 32 + 12 =
  // 44, then 44 + 9 = 53 characters.
  EXPECT_EQ(paikat[1], Leveys(32) + Leveys(12));
  EXPECT_EQ(paikat[2], Leveys(32) + Leveys(12) + Leveys(9));
  EXPECT_EQ(paikat[3], 0);  // after the end nothing is written
  EXPECT_EQ(korkeus, korkeus_);
}

TEST_F(Sarakemittaus, YliKolmekymmentaJaTyhjaMalli) {
  Rivimalli malli{};
  malli.sarakkeita = 30;
  // Every entry gets a field, so no zero field ends the row before the thirtieth column. The
  // height pointer is left null in the call below, which must be accepted.
  for (auto& s : malli.sarake) s.kentta = 97;
  int paikat[MITATTAVIA_SARAKKEITA + 1] = {};
  // The array is one element longer than the measured maximum, and the marker in the extra place
  // shows a write past the end.
  paikat[MITATTAVIA_SARAKKEITA] = -7;
  EXPECT_EQ(Mittaa_Sarakkeiden_Paikat(kirjasin_, dc_, nullptr, paikat, &malli), 30);
  EXPECT_EQ(paikat[29], 30 * Leveys(5));
  EXPECT_EQ(paikat[MITATTAVIA_SARAKKEITA], -7);

  // A model that starts with a zero field has no columns even though sarakkeita is 2. The expected
  // height is then the fixed 20, not korkeus_.
  Rivimalli tyhja = Malli({0, 99});
  int korkeus = 0;
  EXPECT_EQ(Mittaa_Sarakkeiden_Paikat(kirjasin_, dc_, &korkeus, paikat, &tyhja), 0);
  EXPECT_EQ(korkeus, 20);
}

TEST(Kontrollin_Kehys, ReunatVarillaSisusKoskematta) {
  HWND ikkuna = Luo_Testi_Ikkuna("KehyksenIkkuna", DefWindowProc, "Kehys", 300, 200);
  ASSERT_TRUE(IsWindow(ikkuna));
  ShowWindow(ikkuna, SW_SHOW);
  // For a child window the menu argument carries the control's identifier, and 77 is how the frame
  // drawing finds this control from its parent.
  HWND nappi = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 40, 30, 100, 50, ikkuna,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(77)), nullptr, nullptr);
  ASSERT_TRUE(IsWindow(nappi));
  // Pending messages are handled before the frame is drawn, because a later paint of the window
  // could wipe it away.
  pftest::Pump();
  Piirra_Kontrollin_Kehys(ikkuna, 77, RGB(255, 0, 0), 1);
  // The control covers x 40 to 139 and y 30 to 79. The top and left lines lie on its first pixels,
  // while the right and bottom lines are expected at x 140 and y 80, just outside it. The last two
  // points, the middle of the control and one 20 pixels to its left, must not have the frame
  // colour.
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 90, 30), RGB(255, 0, 0));   // top
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 140, 55), RGB(255, 0, 0));  // right
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 90, 80), RGB(255, 0, 0));   // bottom
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 40, 55), RGB(255, 0, 0));   // left
  EXPECT_NE(pftest::BackingPixel(ikkuna, 90, 55), RGB(255, 0, 0));
  EXPECT_NE(pftest::BackingPixel(ikkuna, 20, 55), RGB(255, 0, 0));
  // An unknown control draws nothing.
  Piirra_Kontrollin_Kehys(ikkuna, 78, RGB(0, 0, 255), 3);
  DestroyWindow(ikkuna);
  pftest::Pump();
}

}  // namespace

namespace {

// The colour settings and sarjat are globals, so they are saved here and put back for later tests.
// With sarjat null, the colours offered can be predicted from the four settings and the starting
// colour alone.
class Varivalinta : public ::testing::Test {
 protected:
  void SetUp() override {
    aiemmat_[0] = taustavari;
    aiemmat_[1] = palkin_vari;
    aiemmat_[2] = tekstivari;
    aiemmat_[3] = valintavari;
    aiempi_sarjat_ = sarjat;
    sarjat = nullptr;
  }
  void TearDown() override {
    taustavari = aiemmat_[0];
    palkin_vari = aiemmat_[1];
    tekstivari = aiemmat_[2];
    valintavari = aiemmat_[3];
    sarjat = aiempi_sarjat_;
  }
  COLORREF aiemmat_[4] = {};
  Sarja* aiempi_sarjat_ = nullptr;
  pftest::ScriptedResponder vastaaja_;
};

TEST_F(Varivalinta, OmatVaritKerranJaPeruutusPalauttaaAlkuvarin) {
  taustavari = RGB(255, 255, 255);
  palkin_vari = RGB(0, 255, 255);
  tekstivari = RGB(0, 0, 0);
  valintavari = RGB(0, 255, 255);  // the same as the bar: offered once
  // No answer is queued, so the dialog counts as cancelled and the starting colour comes back.
  EXPECT_EQ(Valitse_Vari(nullptr, RGB(0, 0, 0)), RGB(0, 0, 0));  // cancelled
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  const Prompt& p = vastaaja_.shown[0];
  EXPECT_EQ(p.kind, PromptKind::ColorDialog);
  EXPECT_EQ(p.flags, CC_FULLOPEN | CC_RGBINIT);
  // Entry 0 is the starting colour and the next 16 are the custom colours: the starting colour
  // again, background, bar, then white filling. The black text colour equals the starting colour
  // and is not repeated. Values are in COLORREF order, blue highest, so RGB(0, 255, 255) reads
  // 0xFFFF00.
  const std::vector<COLORREF> odotetut = {0x000000, 0x000000, 0xFFFFFF, 0xFFFF00, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                         0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                         0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  EXPECT_EQ(p.colours, odotetut);

  vastaaja_.QueueColour(RGB(12, 34, 56));
  EXPECT_EQ(Valitse_Vari(nullptr, RGB(1, 2, 3)), RGB(12, 34, 56));
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[1].colours[0], 0x030201u);
  EXPECT_EQ(vastaaja_.shown[1].colours[1], 0x030201u);
  EXPECT_EQ(vastaaja_.shown[1].colours[2], 0xFFFFFFu);
  EXPECT_EQ(vastaaja_.shown[1].colours[3], 0xFFFF00u);
  // With RGB(1, 2, 3) as the starting colour, the black text colour is no longer a duplicate and
  // takes the place after the bar colour.
  EXPECT_EQ(vastaaja_.shown[1].colours[4], 0x000000u);
}

}  // namespace

namespace {

TEST(Edistymispalkki, AlareunassaKoko_LeveytenaJaAskelYksi) {
  HWND ikkuna = Luo_Testi_Ikkuna("PalkinIkkuna", DefWindowProc, "Palkki", 300, 200);
  ASSERT_TRUE(IsWindow(ikkuna));
  ShowWindow(ikkuna, SW_SHOW);
  pftest::Pump();
  HWND palkki = Luo_Edistymispalkki(ikkuna, 5);
  ASSERT_TRUE(IsWindow(palkki));
  EXPECT_TRUE(IsWindowVisible(palkki));
  EXPECT_EQ(GetParent(palkki), ikkuna);
  RECT alue{}, oma{};
  GetClientRect(ikkuna, &alue);
  GetWindowRect(palkki, &oma);
  // GetWindowRect answers in screen coordinates, so the lower left corner of the client area is
  // converted before comparing.
  POINT vasen_ala{0, alue.bottom};
  ClientToScreen(ikkuna, &vasen_ala);
  EXPECT_EQ(oma.left, vasen_ala.x);
  EXPECT_EQ(oma.bottom, vasen_ala.y);
  EXPECT_EQ(oma.right - oma.left, alue.right);
  EXPECT_EQ(oma.bottom - oma.top, GetSystemMetrics(SM_CYHSCROLL));
  // With TRUE the message returns the low limit of the range, with FALSE the high one.
  EXPECT_EQ(SendMessage(palkki, PBM_GETRANGE, TRUE, 0), 0);
  EXPECT_EQ(SendMessage(palkki, PBM_GETRANGE, FALSE, 0), 5);
  SendMessage(palkki, PBM_STEPIT, 0, 0);
  SendMessage(palkki, PBM_STEPIT, 0, 0);
  // Two steps reach 2 only if the step has been set to 1; a progress bar's default step is 10.
  EXPECT_EQ(SendMessage(palkki, PBM_GETPOS, 0, 0), 2);
  pftest::SavePicture(ikkuna, "edistymispalkki.png");
  DestroyWindow(ikkuna);
  pftest::Pump();
}

}  // namespace

namespace {

// The font chooser answered by the scripted responder; the outputs are
// written back only when the operator confirms.
class Kirjasinvalinta : public ::testing::Test {
 protected:
  // The caller owns the fonts that Valitse_Kirjasin returns. Tests pass them through Talteen,
  // which skips the null of a cancelled choice, and they are deleted here even when an ASSERT ends
  // the test early.
  void TearDown() override {
    for (HFONT k : tehdyt_) DeleteObject(k);
  }
  HFONT Talteen(HFONT k) {
    if (k) tehdyt_.push_back(k);
    return k;
  }
  // Asks the weight from the metrics of the selected font, so it tells what the font mapper really
  // supplied, not just what was requested.
  static int Paksuus(HFONT k) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ vanha = SelectObject(dc, k);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, vanha);
    ReleaseDC(nullptr, dc);
    return tm.tmWeight;
  }
  std::vector<HFONT> tehdyt_;
  pftest::ScriptedResponder vastaaja_;
};

TEST_F(Kirjasinvalinta, IlmanTietuettaNimiKorkeusJaLihavuusTakaisin) {
  int koko = 20, paksuus = 400;
  char laji[LF_FACESIZE] = "DejaVu Sans Mono";
  vastaaja_.QueueFont("DejaVu Sans", 12, 700);
  HFONT k = Talteen(Valitse_Kirjasin(nullptr, &koko, &paksuus, laji));
  ASSERT_NE(k, nullptr);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  const Prompt& p = vastaaja_.shown[0];
  EXPECT_EQ(p.kind, PromptKind::FontDialog);
  EXPECT_EQ(p.text, "DejaVu Sans Mono");
  // The dialog's size is in tenths of a point, so a koko of 20 going in shows as 200.
  EXPECT_EQ(p.size, 200);
  EXPECT_EQ(p.weight, 400);
  EXPECT_EQ(p.flags, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
  EXPECT_STREQ(laji, "DejaVu Sans");
  // The chosen points come back as a negative character height in pixels at 96 per inch: 12 * 96 /
  // 72 = 16, so -16. The 9 points further down give -12 in the same way.
  EXPECT_EQ(koko, -16);
  EXPECT_EQ(paksuus, 700);
  EXPECT_EQ(Paksuus(k), 700);

  vastaaja_.QueueFont("DejaVu Serif", 9, 400);
  k = Talteen(Valitse_Kirjasin(nullptr, &koko, &paksuus, laji));
  ASSERT_NE(k, nullptr);
  EXPECT_STREQ(laji, "DejaVu Serif");
  EXPECT_EQ(koko, -12);
  EXPECT_EQ(paksuus, 400);
  EXPECT_EQ(Paksuus(k), 400);
}

// A face of 5 characters or fewer, and missing size and weight, start from
// Courier New of height 16.
TEST_F(Kirjasinvalinta, LyhytNimiJaPuuttuvatTiedotOletuksiksi) {
  struct Tapaus {
    const char* laji;
    bool koko_annettu;
    const char* odotettu_laji;
    int odotettu_koko;
  } tapaukset[] = {{"Arial", false, "Courier New", 160},
                   {"Tahoma", true, "Tahoma", 110},
                   {nullptr, false, "Courier New", 160}};
  for (const Tapaus& t : tapaukset) {
    // Emptied on each round so that shown[0] is the dialog of this case.
    vastaaja_.shown.clear();
    char laji[LF_FACESIZE] = {};
    if (t.laji) std::strcpy(laji, t.laji);
    int koko = 11;
    EXPECT_EQ(Valitse_Kirjasin(nullptr, t.koko_annettu ? &koko : nullptr, nullptr, t.laji ? laji : nullptr), nullptr);
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, t.odotettu_laji);
    EXPECT_EQ(vastaaja_.shown[0].size, t.odotettu_koko);
    EXPECT_EQ(vastaaja_.shown[0].weight, 0);
    // Cancelled: the outputs stay as they were.
    EXPECT_EQ(koko, 11);
    if (t.laji) {
      EXPECT_STREQ(laji, t.laji);
    }
  }
}

TEST_F(Kirjasinvalinta, TietueestaAnsiJaKoko) {
  LOGFONT tietue{};
  std::strcpy(tietue.lfFaceName, "DejaVu Sans");
  tietue.lfHeight = -20;
  tietue.lfWeight = 700;
  tietue.lfCharSet = DEFAULT_CHARSET;
  EXPECT_EQ(Valitse_Kirjasin(&tietue, nullptr, nullptr, nullptr), nullptr);
  // The character set is changed in the caller's own record, and this holds even though the choice
  // was cancelled.
  EXPECT_EQ(tietue.lfCharSet, ANSI_CHARSET);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "DejaVu Sans");
  EXPECT_EQ(vastaaja_.shown[0].size, 120);
  EXPECT_EQ(vastaaja_.shown[0].weight, 700);

  int koko = 14, paksuus = 700;
  vastaaja_.QueueFont("DejaVu Sans Mono", 15, 400);
  HFONT k = Talteen(Valitse_Kirjasin(&tietue, &koko, &paksuus, nullptr));
  ASSERT_NE(k, nullptr);
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[1].size, 140);
  // With a record given, the chosen name is written into it, and the height goes both there and to
  // koko: 15 * 96 / 72 = 20, so -20.
  EXPECT_STREQ(tietue.lfFaceName, "DejaVu Sans Mono");
  EXPECT_EQ(tietue.lfHeight, -20);
  EXPECT_EQ(koko, -20);
  EXPECT_EQ(paksuus, 400);
  EXPECT_EQ(Paksuus(k), 400);

  // Every output may be left out.
  vastaaja_.QueueFont("DejaVu Sans", 10, 700);
  EXPECT_NE(Talteen(Valitse_Kirjasin(nullptr, nullptr, nullptr, nullptr)), nullptr);
}

}  // namespace

namespace {

// A list row redrawn on a colour of its own; the list's text background goes
// back to the timing screen's background.
class Listarivit : public ::testing::Test {
 protected:
  void SetUp() override {
    aiempi_tausta_ = taustavari;
    // Set before the list is created, because the list's text background is taken from it below
    // and the row colours are compared with it.
    taustavari = RGB(255, 255, 224);
    ikkuna_ = Luo_Testi_Ikkuna("ListarivinIkkuna", DefWindowProc, "Listarivit", 320, 200);
    ASSERT_TRUE(IsWindow(ikkuna_));
    lista_ = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 300, 180, ikkuna_,
                            nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(lista_));
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH;
    c.pszText = const_cast<char*>("Kilpailija");
    c.cx = 250;
    ASSERT_EQ(SendMessage(lista_, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&c)), 0);
    SendMessage(lista_, LVM_SETTEXTBKCOLOR, 0, taustavari);
    const char* nimet[] = {"12 Mäkinen", "15 Åberg", "31 Öhman"};
    for (int i = 0; i < 3; ++i) {
      LVITEM rivi{};
      rivi.mask = LVIF_TEXT;
      rivi.iItem = i;
      rivi.pszText = const_cast<char*>(nimet[i]);
      ASSERT_EQ(SendMessage(lista_, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&rivi)), i);
    }
    ShowWindow(ikkuna_, SW_SHOW);
    pftest::Pump();
  }
  void TearDown() override {
    // Destroying the parent window also destroys the list, so lista_ needs no call of its own.
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    pftest::Pump();
    taustavari = aiempi_tausta_;
  }
  // A pixel of the row right of its text.
  COLORREF Rivin_Vari(int rivi) {
    RECT r{};
    // LVM_GETITEMRECT reads from r.left which part of the row is wanted, and then overwrites the
    // whole rectangle with the answer.
    r.left = LVIR_BOUNDS;
    EXPECT_EQ(SendMessage(lista_, LVM_GETITEMRECT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(&r)), TRUE);
    // The point is 200 pixels in, still inside the 250 pixel column but past the short names, so
    // it shows background and not a letter.
    return pftest::ShownPixel(lista_, r.left + 200, (r.top + r.bottom) / 2);
  }
  COLORREF aiempi_tausta_ = 0;
  HWND ikkuna_ = nullptr;
  HWND lista_ = nullptr;
};

TEST_F(Listarivit, RiviVarillaJaTaustaPalautuu) {
  EXPECT_EQ(Rivin_Vari(1), RGB(255, 255, 224));
  Piirra_Listarivi_Varilla(lista_, 1, RGB(255, 96, 0));
  pftest::Pump();
  EXPECT_EQ(Rivin_Vari(1), RGB(255, 96, 0));
  EXPECT_EQ(Rivin_Vari(0), RGB(255, 255, 224));
  EXPECT_EQ(Rivin_Vari(2), RGB(255, 255, 224));
  // The same colour as RGB(255, 255, 224), written in COLORREF byte order. The row's own colour
  // must not stay behind as the list's setting, or later repaints would spread it to other rows.
  EXPECT_EQ(SendMessage(lista_, LVM_GETTEXTBKCOLOR, 0, 0), 0xE0FFFF);
  pftest::SavePicture(ikkuna_, "listarivi_varilla.png");

  // Redrawn plainly, the row is back on the background; an unknown row draws nothing.
  Piirra_Listarivi(lista_, 1);
  // The list has rows 0 to 2, so 7 is past its end.
  Piirra_Listarivi(lista_, 7);
  pftest::Pump();
  EXPECT_EQ(Rivin_Vari(1), RGB(255, 255, 224));
}

// The colour set back is the background setting of the moment.
TEST_F(Listarivit, TaustaOnAsetuksenNykyinen) {
  // Changed after the list was filled and painted, so the list still has the old colour until a
  // row is redrawn.
  taustavari = RGB(0, 0, 128);
  Piirra_Listarivi_Varilla(lista_, 0, RGB(0, 160, 0));
  EXPECT_EQ(SendMessage(lista_, LVM_GETTEXTBKCOLOR, 0, 0), 0x800000);
  Piirra_Listarivi(lista_, 2);
  pftest::Pump();
  EXPECT_EQ(Rivin_Vari(0), RGB(0, 160, 0));
  // Row 1 was not redrawn and keeps its old pixels, while row 2, drawn after the setting changed,
  // shows the new background. Redrawing one row must therefore not repaint its neighbours.
  EXPECT_EQ(Rivin_Vari(1), RGB(255, 255, 224));
  EXPECT_EQ(Rivin_Vari(2), RGB(0, 0, 128));
}

}  // namespace
