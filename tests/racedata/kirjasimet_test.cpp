// Column positions of a line layout measured from the fields' sample texts,
// fixed-pitch fonts and the frame drawn around a control.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/testing.h"
#include "platform/win.h"
#include "publish/rivimallit.h"
#include "frame/kehys.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "support/testikansio.h"

namespace {

// A fixed-pitch font: every sample is its number of characters wide.
class Sarakemittaus : public ::testing::Test {
 protected:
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
    if (dc_) ReleaseDC(nullptr, dc_);
    if (kirjasin_) DeleteObject(kirjasin_);
  }
  static Rivimalli Malli(std::initializer_list<short> kentat) {
    Rivimalli malli{};
    for (short k : kentat) malli.sarake[malli.sarakkeita++].kentta = k;
    return malli;
  }
  // Width of n characters of the font (any n characters: the font is fixed-pitch).
  int Leveys(int n) {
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

TEST_F(Sarakemittaus, NaytteenPituusKentanMukaan) {
  struct Tapaus {
    int kentta;
    int merkkeja;
  } tapaukset[] = {{13, 9},  {111, 9}, {14, 10},  {21, 12},  {234, 12}, {30, 36}, {102, 36}, {32, 4},  {232, 4},
                   {33, 8},  {213, 8}, {97, 5},   {99, 32},  {105, 10}, {200, 10}, {110, 5}, {201, 11}, {218, 11},
                   {1, 8},   {98, 8},  {999, 8}};
  SelectObject(dc_, kirjasin_);
  for (const Tapaus& t : tapaukset) {
    int korkeus = 0;
    EXPECT_EQ(Mittaa_Sarakkeen_Leveys(dc_, &korkeus, t.kentta), Leveys(t.merkkeja)) << t.kentta;
    EXPECT_EQ(korkeus, korkeus_) << t.kentta;
  }
}

TEST_F(Sarakemittaus, OikeatReunatSummina) {
  Rivimalli malli = Malli({99, 21, 13, 0, 14});
  int paikat[MITATTAVIA_SARAKKEITA] = {};
  int korkeus = 0;
  EXPECT_EQ(Mittaa_Sarakkeiden_Paikat(kirjasin_, dc_, &korkeus, paikat, &malli), 3);
  EXPECT_EQ(paikat[0], Leveys(32));
  EXPECT_EQ(paikat[1], Leveys(32) + Leveys(12));
  EXPECT_EQ(paikat[2], Leveys(32) + Leveys(12) + Leveys(9));
  EXPECT_EQ(paikat[3], 0);  // after the end nothing is written
  EXPECT_EQ(korkeus, korkeus_);
}

TEST_F(Sarakemittaus, YliKolmekymmentaJaTyhjaMalli) {
  Rivimalli malli{};
  malli.sarakkeita = 30;
  for (auto& s : malli.sarake) s.kentta = 97;
  int paikat[MITATTAVIA_SARAKKEITA + 1] = {};
  paikat[MITATTAVIA_SARAKKEITA] = -7;
  EXPECT_EQ(Mittaa_Sarakkeiden_Paikat(kirjasin_, dc_, nullptr, paikat, &malli), 30);
  EXPECT_EQ(paikat[29], 30 * Leveys(5));
  EXPECT_EQ(paikat[MITATTAVIA_SARAKKEITA], -7);

  Rivimalli tyhja = Malli({0, 99});
  int korkeus = 0;
  EXPECT_EQ(Mittaa_Sarakkeiden_Paikat(kirjasin_, dc_, &korkeus, paikat, &tyhja), 0);
  EXPECT_EQ(korkeus, 20);
}

TEST(Kontrollin_Kehys, ReunatVarillaSisusKoskematta) {
  HWND ikkuna = Luo_Testi_Ikkuna("KehyksenIkkuna", DefWindowProc, "Kehys", 300, 200);
  ASSERT_TRUE(IsWindow(ikkuna));
  ShowWindow(ikkuna, SW_SHOW);
  HWND nappi = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 40, 30, 100, 50, ikkuna,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(77)), nullptr, nullptr);
  ASSERT_TRUE(IsWindow(nappi));
  pftest::Pump();
  Piirra_Kontrollin_Kehys(ikkuna, 77, RGB(255, 0, 0), 1);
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
  EXPECT_EQ(Valitse_Vari(nullptr, RGB(0, 0, 0)), RGB(0, 0, 0));  // cancelled
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  const Prompt& p = vastaaja_.shown[0];
  EXPECT_EQ(p.kind, PromptKind::ColorDialog);
  EXPECT_EQ(p.flags, CC_FULLOPEN | CC_RGBINIT);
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
  POINT vasen_ala{0, alue.bottom};
  ClientToScreen(ikkuna, &vasen_ala);
  EXPECT_EQ(oma.left, vasen_ala.x);
  EXPECT_EQ(oma.bottom, vasen_ala.y);
  EXPECT_EQ(oma.right - oma.left, alue.right);
  EXPECT_EQ(oma.bottom - oma.top, GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_EQ(SendMessage(palkki, PBM_GETRANGE, TRUE, 0), 0);
  EXPECT_EQ(SendMessage(palkki, PBM_GETRANGE, FALSE, 0), 5);
  SendMessage(palkki, PBM_STEPIT, 0, 0);
  SendMessage(palkki, PBM_STEPIT, 0, 0);
  EXPECT_EQ(SendMessage(palkki, PBM_GETPOS, 0, 0), 2);
  pftest::SavePicture(ikkuna, "edistymispalkki.png");
  DestroyWindow(ikkuna);
  pftest::Pump();
}

}  // namespace
