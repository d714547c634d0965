// Drawing the video walls: fitting texts, the list wall, the approaching
// competitor's frames, the shooting wall, the event wall, the ranking into a
// wall and the shooting texts. Drawn into a real popup window; what was
// drawn is read back from the window's image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "boards/kiertolista.h"
#include "boards/seinaikkuna.h"
#include "boards/videoseinat.h"
#include "frame/ajastin.h"
#include "frame/asetukset.h"
#include "frame/lajiasetukset.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "results/tulokset.h"
#include "sports/ampumaradat.h"
#include "support/testikansio.h"

namespace {

// The four colours tell the layers apart when pixels are read back: TAUSTA is the wall's brush,
// LAATIKKO a box's background and TEKSTI its ink. VALKOINEN is painted over the window beforehand,
// so a pixel that is still white shows that the call under test left it alone.
constexpr COLORREF TAUSTA = RGB(16, 16, 16);
constexpr COLORREF LAATIKKO = RGB(0, 0, 128);
constexpr COLORREF TEKSTI = RGB(255, 255, 0);
constexpr COLORREF VALKOINEN = RGB(255, 255, 255);

// With no handling of its own here, what stands in the window's image comes from the direct calls
// of the tests and not from a paint message.
LRESULT Seinaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM w, LPARAM l) {
  return DefWindowProc(ikkuna, viesti, w, l);
}

// Gives each test one empty wall at index 0, a real window, a font and a class ranked by time. A
// test adds frames, boxes and competitors with the helpers, calls a drawing function and then
// checks its return value, the window's height and single pixels. The wall tables are globals, so
// they are saved, emptied and put back around each test.
class Seinapiirtotesti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The saves stand before the first ASSERT on purpose: GoogleTest runs TearDown even when SetUp
    // fails, and TearDown copies these arrays back whatever happened.
    std::memcpy(kehykset_ennen_, kehykset, sizeof kehykset);
    std::memcpy(boxit_ennen_, boxit, sizeof boxit);
    // Emptied without deleting: the earlier objects still belong to the saved copies. TearDown
    // deletes what it finds in the tables, which by then is what the test itself created.
    for (auto& k : kehykset) k = nullptr;
    for (auto& b : boxit) b = nullptr;
    kehyksia_ennen_ = kehyksia;
    bokseja_ennen_ = bokseja;
    kehyksia = 0;
    bokseja = 0;
    seina_ennen_ = videoseinat[0];
    tarkkuus_ennen_ = Tarkkuus;
    fotofinish_ennen_ = FotoFinish;
    kisaaika_ennen_ = sekunnin_kisaaika;
    laukaus_max_ennen_ = ammuntaasetukset.Laukaus_max;
    Tarkkuus = '@';
    // A limit of 0 turns the close-finish comparison off, so finishes that the tests add to the
    // ring do not mark a pair as waiting for the finish camera.
    FotoFinish = 0;
    Alusta_Kiertolista();
    Tyhjenna_Ampumaradat();

    WNDCLASS luokka{};
    luokka.lpfnWndProc = Seinaikkunan_Proseduuri;
    luokka.lpszClassName = "Seinapiirtotesti";
    // The class stays registered between tests, so from the second test on this call fails. Its
    // result is not checked, as the window is created by the class name either way.
    RegisterClass(&luokka);
    // A popup without borders has a client area as large as the window itself, so box coordinates,
    // pixel coordinates and the height read by Korkeus agree. The 300 px height is just a start:
    // drawing a wall resizes the window to its rows.
    ikkuna_ = CreateWindowEx(0, "Seinapiirtotesti", "Videoseina", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(ikkuna_, nullptr);
    // 16 px DejaVu Sans Mono: every character advances 10 px.
    fontti_ = Luo_Tasavali_Kirjasin(-16, 0, 400, "DejaVu Sans Mono");
    ASSERT_NE(fontti_, nullptr);

    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    Sarja& s = sarjat[sarja_];
    s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.BestSeqFields_First = 105;
    s.BestSeqFields_Second = 97;

    Videoseina& seina = videoseinat[0];
    // A fresh value zeroes the fields, but 0 is a valid index for a frame and a competitor. Hence
    // the explicit -1 for both below, and the end mark in the first list entry, without which the
    // list would read as slot 0 repeated.
    seina = Videoseina{};
    seina.ikkuna = ikkuna_;
    seina.tausta = CreateSolidBrush(TAUSTA);
    seina.vasen = 0;
    seina.yla = 0;
    seina.oikea = 400;
    seina.ala = 300;
    seina.sarja = static_cast<std::int16_t>(sarja_);
    seina.Paikka = 4000;
    seina.kilpailija = -1;
    seina.ensimmainen_kehys = -1;
    seina.ensimmainen_sija = 1;
    seina.rivit = 10;
    seina.kilpailijat[0] = SEINALISTAN_LOPPU;
  }

  void TearDown() override {
    for (auto& b : boxit) {
      // The text was allocated with new[] in Boksi_, so it is released in the same way, before the
      // box that holds the pointer to it.
      if (b != nullptr) delete[] b->oma_teksti;
      delete b;
      b = nullptr;
    }
    for (auto& k : kehykset) {
      delete k;
      k = nullptr;
    }
    std::memcpy(kehykset, kehykset_ennen_, sizeof kehykset);
    std::memcpy(boxit, boxit_ennen_, sizeof boxit);
    kehyksia = kehyksia_ennen_;
    bokseja = bokseja_ennen_;
    // The brush must go before the saved wall is put back, since the assignment overwrites the
    // last handle to it.
    if (videoseinat[0].tausta != nullptr) DeleteObject(videoseinat[0].tausta);
    videoseinat[0] = seina_ennen_;
    // One font serves all the frames of a test. It is therefore deleted once here and not along
    // with the frames.
    if (fontti_ != nullptr) DeleteObject(fontti_);
    // A test may have destroyed the window already, so the handle is checked first. The Pump after
    // it runs whatever messages are still queued, so that they do not reach the next test.
    if (ikkuna_ != nullptr && IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    pftest::Pump();
    Tarkkuus = tarkkuus_ennen_;
    FotoFinish = fotofinish_ennen_;
    sekunnin_kisaaika = kisaaika_ennen_;
    ammuntaasetukset.Laukaus_max = laukaus_max_ennen_;
    Alusta_Kiertolista();
    Tyhjenna_Ampumaradat();
    Kisatesti::TearDown();
  }

  // A frame of wall 0 at the end of its chain.
  int Kehys_(int vasen, int yla, int korkeus, int toistot, int rivivali, std::uint8_t liput = 0) {
    // Takes the lowest free slot. The search ends at a null entry, so a test has to stay below
    // KEHYKSIA_ENINTAAN frames; the same holds for Boksi_ and BOKSEJA_ENINTAAN.
    int i = 0;
    while (kehykset[i] != nullptr) ++i;
    auto* k = new Kehys{};
    k->fontti = fontti_;
    k->vasen = vasen;
    k->yla = yla;
    k->oikea = vasen + 380;
    k->ala = yla + korkeus;
    k->seuraava = -1;
    k->seina = 0;
    k->Merkki = 16;
    // Row n starts at yla + n x (korkeus + rivivali). With top 10, height 20 and gap 4 the third
    // row starts at 10 + 2 x 24 = 58 and ends at 78.
    k->Rivivali = static_cast<std::int16_t>(rivivali);
    k->Bold = 4;
    k->Toistot = static_cast<std::int16_t>(toistot);
    k->ensimmainen_boksi = -1;
    k->Flags = liput;
    k->tarkkuus = '>';
    kehykset[i] = k;
    // The counter is one past the highest slot used, not the number of frames on some wall, so it
    // must never shrink here.
    kehyksia = std::max(kehyksia, i + 1);
    // The pointer walks over the fields that hold the links, not over the frames. An empty chain
    // thus needs no case of its own: the new index lands either in ensimmainen_kehys or in
    // seuraava of the last frame.
    std::int16_t* linkki = &videoseinat[0].ensimmainen_kehys;
    while (*linkki >= 0) linkki = &kehykset[*linkki]->seuraava;
    *linkki = static_cast<std::int16_t>(i);
    return i;
  }
  // A box of the frame at the end of its chain, as high as the frame.
  int Boksi_(int kehys, int kentta, int x, int leveys, char tasaus = 'L', const char* oma = nullptr) {
    int i = 0;
    while (boxit[i] != nullptr) ++i;
    auto* b = new Boxi{};
    b->tausta = LAATIKKO;
    b->teksti = TEKSTI;
    // Box coordinates count from the frame's corner. A box with x 0 and width 100 in a frame whose
    // left edge is 200 covers the window's pixels 200 to 299.
    b->x = x;
    b->y = 0;
    b->oikea = x + leveys;
    // This is the bottom edge within the row, not a height. A test that later sets y to 4 in a 24
    // px frame gets a box covering 4 to 24 of each row.
    b->ala = kehykset[kehys]->ala - kehykset[kehys]->yla;
    b->kentta = static_cast<std::int16_t>(kentta);
    b->seuraava = -1;
    b->kehys = static_cast<std::int16_t>(kehys);
    b->tasaus = tasaus;
    if (oma != nullptr) {
      // The box gets a copy of its own, which TearDown can delete; the callers pass string
      // literals.
      b->oma_teksti = new char[std::strlen(oma) + 1];
      std::strcpy(b->oma_teksti, oma);
    }
    boxit[i] = b;
    bokseja = std::max(bokseja, i + 1);
    std::int16_t* linkki = &kehykset[kehys]->ensimmainen_boksi;
    while (*linkki >= 0) linkki = &boxit[*linkki]->seuraava;
    *linkki = static_cast<std::int16_t>(i);
    return i;
  }
  // Times are milliseconds of the day: the default start 36000000 is 10:00:00, and a finish of
  // 39600000 makes a result of one hour. Finish 0 means still on the course. A result also needs
  // Paivita_Tulos_Ja_Sijat, which this helper does not call.
  int Uusi(int numero, const char* nimi, std::uint32_t lahto = 36000000, std::uint32_t maali = 0) {
    const int k = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    // The failure is already recorded. Returning slot 0 lets the test go on without indexing the
    // table by a negative number.
    if (k < 0) return 0;
    kilpailijat[k]->Starttime = lahto;
    kilpailijat[k]->Finishtime = maali;
    return k;
  }
  // The order given is the order of the rows. The end mark takes one entry more than the list, so
  // kilpailijat needs room for it.
  void Lista(const std::vector<int>& karsinat) {
    Videoseina& s = videoseinat[0];
    for (std::size_t i = 0; i < karsinat.size(); ++i) s.kilpailijat[i] = static_cast<std::uint16_t>(karsinat[i]);
    s.kilpailijat[karsinat.size()] = SEINALISTAN_LOPPU;
  }
  int Korkeus() const {
    RECT r{};
    GetClientRect(ikkuna_, &r);
    return r.bottom - r.top;
  }
  // Pixels in the rectangle that differ from the colour: ink on a box.
  int Muste(int vasen, int yla, int oikea, int ala, COLORREF pohja) const {
    int n = 0;
    for (int y = yla; y < ala; ++y)
      for (int x = vasen; x < oikea; ++x)
        if (pftest::BackingPixel(ikkuna_, x, y) != pohja) ++n;
    return n;
  }
  // Reads row by row over the same half-open rectangle as Muste. Positions are not stored, so two
  // areas of the same size compare equal when their pixels do, even if they lie in different
  // places of the window.
  std::vector<COLORREF> Kuva(int vasen, int yla, int oikea, int ala) const {
    std::vector<COLORREF> p;
    for (int y = yla; y < ala; ++y)
      for (int x = vasen; x < oikea; ++x) p.push_back(pftest::BackingPixel(ikkuna_, x, y));
    return p;
  }
  void Tayta_Ikkuna(COLORREF vari) {
    HDC dc = GetDC(ikkuna_);
    HBRUSH sivellin = CreateSolidBrush(vari);
    // The size is asked from the window each time, as an earlier wall drawing may have changed its
    // height.
    RECT r{};
    GetClientRect(ikkuna_, &r);
    FillRect(dc, &r, sivellin);
    DeleteObject(sivellin);
    ReleaseDC(ikkuna_, dc);
  }

  HWND ikkuna_ = nullptr;
  HFONT fontti_ = nullptr;
  int sarja_ = 0;

 private:
  Kehys* kehykset_ennen_[KEHYKSIA_ENINTAAN];
  Boxi* boxit_ennen_[BOKSEJA_ENINTAAN];
  int kehyksia_ennen_ = 0;
  int bokseja_ennen_ = 0;
  Videoseina seina_ennen_{};
  char tarkkuus_ennen_ = 0;
  int fotofinish_ennen_ = 0;
  std::int32_t kisaaika_ennen_ = 0;
  std::int16_t laukaus_max_ennen_ = 0;
};

// ---- Fitting a text --------------------------------------------------------

struct Sovitustapaus {
  const char* teksti;
  int leveys;
  char tasaus;
  int pituus;
  const char* tulos;
  int x;
};

TEST_F(Seinapiirtotesti, TekstinSovitusLeveyteen) {
  HDC dc = GetDC(ikkuna_);
  // 13 px DejaVu Sans: a 'D' advances 10 px.
  HFONT fontti = CreateFont(-13, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
  HGDIOBJ vanha = SelectObject(dc, fontti);
  SIZE koko{};
  // The table below is worked out for a 'D' of exactly 10 px. Measuring first makes a different
  // font fail here with a clear reason instead of in each row of the table.
  ASSERT_TRUE(GetTextExtentPoint32(dc, std::string(40, 'D').c_str(), 40, &koko));
  ASSERT_EQ(koko.cx, 400) << "40 characters measure 400 px";
  ASSERT_TRUE(GetTextExtentPoint32(dc, "DDDDD", 5, &koko));
  ASSERT_EQ(koko.cx, 50);
  // Forty characters in 100 px come back as ten: ten D's fill the width and the last two give way
  // to dots. Centring halves the spare room, (60 - 50) / 2 = 5, while right alignment keeps 2 px
  // free at the edge, 60 - 50 - 2 = 8. 'K' gives the same as 'M', 'O' the same as 'R', and the
  // unknown 'X' is placed as 'L'.
  const Sovitustapaus tapaukset[] = {
      {"DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD", 100, 'L', 10, "DDDDDDDD..", 0},
      {"DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD", 5, 'L', 2, "..", 0},
      {"DDDDD", 50, 'M', 5, "DDDDD", 0},   // centred, exact fit
      {"DDDDD", 50, 'K', 5, "DDDDD", 0},
      {"DDDDD", 60, 'M', 5, "DDDDD", 5},
      {"DDDDD", 52, 'R', 5, "DDDDD", 0},   // right, 2 px narrower than the box
      {"DDDDD", 52, 'O', 5, "DDDDD", 0},
      {"DDDDD", 60, 'R', 5, "DDDDD", 8},
      {"DDDDD", 60, 'L', 5, "DDDDD", 0},
      {"DDDDD", 60, 'X', 5, "DDDDD", 0},
      {"D", 5, 'L', 1, "D", 0},  // one character is never cut
  };
  for (const auto& t : tapaukset) {
    char puskuri[64];
    std::strcpy(puskuri, t.teksti);
    // Both fields start at -1, a value no case expects, so a shift of 0 passes only if the
    // function really wrote it.
    Tekstin_Sovitus siirto{-1, -1};
    const int pituus = Sovita_Teksti_Leveyteen(dc, puskuri, static_cast<int>(std::strlen(puskuri)), t.leveys, t.tasaus,
                                               &siirto);
    EXPECT_EQ(pituus, t.pituus) << t.teksti << " " << t.leveys << t.tasaus;
    EXPECT_STREQ(puskuri, t.tulos) << t.leveys << t.tasaus;
    EXPECT_EQ(siirto.x, t.x) << t.leveys << t.tasaus;
    EXPECT_EQ(siirto.korkeus, koko.cy);
  }
  // A font must not be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, vanha);
  DeleteObject(fontti);
  ReleaseDC(ikkuna_, dc);
}

// ---- The list wall ------------------------------------------------------------

TEST_F(Seinapiirtotesti, MerkittyKolmasViidestaAloittaaKolmannesta) {
  const int kehys = Kehys_(0, 10, 20, 5, 4);
  Boksi_(kehys, 199, 0, 100, 'L', "Rivi");
  std::vector<int> k;
  for (int i = 0; i < 5; ++i) k.push_back(Uusi(i + 1, "Kilpailija"));
  Lista(k);
  // The return value is the list index of the last competitor drawn, not a number of rows.
  // Starting from the marked one at index 2, five listed competitors end at index 4.
  EXPECT_EQ(Piirra_Videoseina(0, k[2], 5), 4);
  // Three rows: 10 + 20 + 2 x (4 + 20).
  EXPECT_EQ(Korkeus(), 78);
  // The text "Rivi" takes 4 x 10 px, so x 95 is still inside the 100 px box but clear of the ink.
  // The other tests pick their pixels near a box's right edge for the same reason.
  for (int rivi = 0; rivi < 3; ++rivi) EXPECT_EQ(pftest::BackingPixel(ikkuna_, 95, 12 + rivi * 24), LAATIKKO) << rivi;
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 200, 12), TAUSTA);

  // A frame of two rows draws the third and the fourth.
  kehykset[kehys]->Toistot = 2;
  EXPECT_EQ(Piirra_Videoseina(0, k[2], 5), 3);
}

TEST_F(Seinapiirtotesti, PuuttuvaMerkittyAloittaaEnsimmaisesta) {
  const int kehys = Kehys_(0, 10, 20, 5, 4);
  Boksi_(kehys, 199, 0, 100);
  std::vector<int> k;
  for (int i = 0; i < 6; ++i) k.push_back(Uusi(i + 1, "Kilpailija"));
  Lista({k[0], k[1], k[2], k[3], k[4]});
  // k[5] is a real competitor that is not in the list, and -1 is no competitor at all. Both must
  // start from the first row and so fill all five.
  for (int merkitty : {k[5], -1}) {
    EXPECT_EQ(Piirra_Videoseina(0, merkitty, 5), 4);
    EXPECT_EQ(Korkeus(), 10 + 20 + 4 * 24);
    EXPECT_EQ(pftest::BackingPixel(ikkuna_, 95, 12 + 4 * 24), LAATIKKO);
  }
  // A fixed-text box without a text of its own shows "--".
  EXPECT_GT(Muste(0, 10, 100, 30, LAATIKKO), 0);
}

TEST_F(Seinapiirtotesti, EroLaatikkoTyhjaJohtajalle) {
  const int kehys = Kehys_(0, 0, 24, 3, 2);
  Boksi_(kehys, 200, 0, 150);
  const int a = Uusi(1, "Aamu Rinne");
  const int b = Uusi(2, "Ville Virta");
  Lista({a, b});
  Videoseina& s = videoseinat[0];
  // The box shows the row's time less vertailuaika: 0 for the first row and 5000 ms for the
  // second. In a class ranked by time the leader's 0 is left blank.
  s.rivien_ajat[0] = 1000000;
  s.rivien_ajat[1] = 1005000;
  s.vertailuaika = 1000000;
  EXPECT_EQ(Piirra_Videoseina(0, -1, 2), 1);
  EXPECT_EQ(Muste(0, 0, 150, 24, LAATIKKO), 0);
  EXPECT_GT(Muste(0, 26, 150, 50, LAATIKKO), 0);
  // In a class not ranked by time the leader shows "0.00".
  sarjat[sarja_].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  Piirra_Videoseina(0, -1, 2);
  EXPECT_GT(Muste(0, 0, 150, 24, LAATIKKO), 0);
}

TEST_F(Seinapiirtotesti, OsuudenKehysIlmanJoukkuettaNayttaaListatun) {
  const int kehys = Kehys_(0, 0, 24, 1, 0);
  Boksi_(kehys, 99, 0, 200);
  const int a = Uusi(1, "Aamu Rinne");
  const int b = Uusi(2, "Ville Virta");
  Lista({a});
  Piirra_Videoseina(0, -1, 1);
  const std::vector<COLORREF> oma = Kuva(0, 0, 200, 24);
  ASSERT_GT(Muste(0, 0, 200, 24, LAATIKKO), 0);

  // The frame now asks for the runner of leg 2 in the listed competitor's team. The competitor has
  // no team yet, so the picture must match the one saved before the flag was set.
  kehykset[kehys]->Flags = KEHYS_OSUUS;
  kehykset[kehys]->Osuus = 2;
  Piirra_Videoseina(0, -1, 1);
  EXPECT_EQ(Kuva(0, 0, 200, 24), oma);

  // With a team, leg 2's runner is shown instead.
  kilpailijat[a]->TeamID = 7;
  kilpailijat[a]->Legno = 1;
  kilpailijat[b]->TeamID = 7;
  kilpailijat[b]->Legno = 2;
  Piirra_Videoseina(0, -1, 1);
  EXPECT_NE(Kuva(0, 0, 200, 24), oma);
  Lista({b});
  kehykset[kehys]->Flags = 0;
  // Taken before the redraw, this is still the picture of the leg frame. Listing b without the
  // flag must give the same pixels, which proves that the runner shown was b and not merely
  // somebody other than a.
  const std::vector<COLORREF> juoksija = Kuva(0, 0, 200, 24);
  Piirra_Videoseina(0, -1, 1);
  EXPECT_EQ(Kuva(0, 0, 200, 24), juoksija);
}

// A frame deleted from the wall but left in its chain, and a box of another
// frame that a broken chain reaches, are not drawn.
TEST_F(Seinapiirtotesti, VierasKehysJaVierasBoksiEivatPiirry) {
  Lista({Uusi(1, "Aamu Rinne")});
  const int eka = Kehys_(0, 0, 20, 1, 0);
  const int toka = Kehys_(200, 0, 20, 1, 0);
  const int oma = Boksi_(eka, 199, 0, 100, 'L', "Eka");
  const int vieras = Boksi_(toka, 199, 0, 100, 'L', "Toka");
  Piirra_Videoseina(0, -1, 1);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 95, 12), LAATIKKO);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 295, 12), LAATIKKO);

  // The frame stays linked in the chain, so its own seina field is what keeps it out. The wall is
  // cleared before drawing, hence the background colour where its box stood.
  kehykset[toka]->seina = -1;
  Piirra_Videoseina(0, -1, 1);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 95, 12), LAATIKKO);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 295, 12), TAUSTA);

  // The second frame out of the wall's chain, its box linked after the first frame's.
  kehykset[toka]->seina = 0;
  kehykset[eka]->seuraava = -1;
  boxit[oma]->seuraava = static_cast<std::int16_t>(vieras);
  // Counted from the first frame at 0, the foreign box would now cover 150 to 250 and show at x
  // 245. Its kehys field still names the second frame, and that mismatch must stop it.
  boxit[vieras]->x = 150;
  boxit[vieras]->oikea = 250;
  Piirra_Videoseina(0, -1, 1);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 95, 12), LAATIKKO);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 245, 12), TAUSTA);
}

TEST_F(Seinapiirtotesti, ListanRajatJaVieraatKarsinat) {
  const int kehys = Kehys_(0, 0, 8, 30, 0);
  Boksi_(kehys, 199, 0, 50);
  const int a = Uusi(1, "Aamu Rinne");
  Videoseina& s = videoseinat[0];
  // No end mark anywhere: 30 rows are read at most.
  for (auto& k : s.kilpailijat) k = static_cast<std::uint16_t>(a);
  EXPECT_EQ(Piirra_Videoseina(0, -1, 0xFFFF), 29);
  // Slots beyond those in use and a broken chain draw nothing of theirs.
  Lista({a, 5000, 0x7FFF});
  // Neither 5000 nor 0x7FFF is a slot in use, so the last index drawn is that of the first entry,
  // 0.
  EXPECT_EQ(Piirra_Videoseina(0, -1, 30), 0);
  boxit[kehykset[kehys]->ensimmainen_boksi]->seuraava = 9999;
  // A chain that leads to no frame draws nothing and gives -1, the same answer as the wall numbers
  // -1 and 8 below.
  s.ensimmainen_kehys = 500;
  EXPECT_EQ(Piirra_Videoseina(0, -1, 30), -1);
  EXPECT_EQ(Piirra_Videoseina(-1, -1, 30), -1);
  EXPECT_EQ(Piirra_Videoseina(8, -1, 30), -1);
}

// ---- The approaching competitor and the shooting wall ----------------------

TEST_F(Seinapiirtotesti, SaapujanKehyksetJaSija) {
  const int lista = Kehys_(0, 40, 24, 1, 0);
  Boksi_(lista, 199, 0, 100);
  // Piirra_Saapuja draws the frames that carry this flag. The list frame above has none, so the
  // pixel at y 45 must stay white throughout.
  const int aika = Kehys_(0, 0, 24, 1, 0, KEHYS_LASKEE_AIKAA);
  Boksi_(aika, 110, 0, 60);
  const int a = Uusi(1, "Aamu Rinne");
  Tayta_Ikkuna(VALKOINEN);
  // Without a competitor not even the time frame is painted; the white at 5,5 lies inside its box
  // and shows that.
  EXPECT_EQ(Piirra_Saapuja(0, -1, 4000, 0, 0, 3), 0);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 5, 5), VALKOINEN);
  EXPECT_EQ(Piirra_Saapuja(0, a, 4000, 0, 0, 0), 0);
  // Rank 0 is two blanks; only the time frame is drawn, nothing cleared.
  EXPECT_EQ(Muste(0, 0, 60, 24, LAATIKKO), 0);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 5, 45), VALKOINEN);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 100, 5), VALKOINEN);
  Piirra_Saapuja(0, a, 4000, 0, 0, 3);
  EXPECT_GT(Muste(0, 0, 60, 24, LAATIKKO), 0);
}

TEST_F(Seinapiirtotesti, OsumatPiirretaanTaytettyinaYmpyroina) {
  const int kehys = Kehys_(0, 0, 24, 1, 0);
  const int boksi = Boksi_(kehys, 222, 0, 200);
  boxit[boksi]->teksti = RGB(255, 0, 0);
  const int a = Uusi(1, "Aamu Rinne");
  ampumaradat[3].kilpailija = static_cast<std::int16_t>(a);
  ampumaradat[3].numero = 1;
  // Bit i stands for target i + 1, so 1 | 4 sets the first and the third. Those two are the ones
  // whose middle is expected to stay white, while the second, fourth and fifth are filled in the
  // box's text colour.
  ampumaradat[3].osumat = 1 | 4;
  struct Tapaus {
    char tasaus;
    int siirto;
  };
  // Five targets of size 20 need 5 x 20 + 24 = 124 px of the box's 200.
  for (const Tapaus t : {Tapaus{'L', 0}, Tapaus{'M', 38}, Tapaus{'R', 76}}) {
    boxit[boksi]->tasaus = t.tasaus;
    Tayta_Ikkuna(VALKOINEN);
    HDC dc = GetDC(ikkuna_);
    EXPECT_EQ(Piirra_Laukaukset(dc, 10, 20, 20, a, boxit[boksi]), 5);
    ReleaseDC(ikkuna_, dc);
    const bool taytetty[5] = {false, true, false, true, true};
    for (int i = 0; i < 5; ++i) {
      // Targets of 20 px follow each other at 26 px, the four gaps of 6 making up the 24 in the
      // sum above. The spare 200 - 124 = 76 px goes to the left when aligned right, and half of
      // it, 38, when centred. For 'L' the second target is tested at 10 + 2 + 26 + 9 = 47, near
      // its middle.
      const int x = 10 + t.siirto + 2 + i * 26 + 9;
      EXPECT_EQ(pftest::BackingPixel(ikkuna_, x, 30), taytetty[i] ? RGB(255, 0, 0) : VALKOINEN)
          << t.tasaus << " target " << i + 1;
    }
  }
  // Nobody on a lane: nothing drawn.
  const int b = Uusi(2, "Ville Virta");
  Tayta_Ikkuna(VALKOINEN);
  HDC dc = GetDC(ikkuna_);
  EXPECT_EQ(Piirra_Laukaukset(dc, 10, 20, 20, b, boxit[boksi]), 0);
  ReleaseDC(ikkuna_, dc);
  EXPECT_EQ(Muste(0, 0, 400, 60, VALKOINEN), 0);
}

TEST_F(Seinapiirtotesti, PatruunatJaAmmunta_aika) {
  const int a = Uusi(1, "Aamu Rinne");
  const int b = Uusi(2, "Ville Virta");
  // The cartridges left are the maximum less the shots fired, 5 - 3 = 2. The shooting time is the
  // series time less the arrival, 13345 - 1000 = 12345 ms, shown as "12.3".
  ammuntaasetukset.Laukaus_max = 5;
  ampumaradat[0].kilpailija = static_cast<std::int16_t>(a);
  ampumaradat[0].laukaukset = 3;
  ampumaradat[0].numero = 0;
  ampumaradat[0].saapumisaika = 1000;
  ampumaradat[0].sarja_aika = 13345;
  char t[32] = "x";
  EXPECT_EQ(Patruunat_Tekstiksi(a, t), 1);
  EXPECT_STREQ(t, "2");
  EXPECT_EQ(Ammunta_Aika_Tekstiksi(a, t, '>'), 4);
  EXPECT_STREQ(t, "12.3");
  // A series result before the arrival counts as 0.
  ampumaradat[0].sarja_aika = 500;
  Ammunta_Aika_Tekstiksi(a, t, '>');
  EXPECT_STREQ(t, "0.0");
  EXPECT_EQ(Patruunat_Tekstiksi(b, t), 0);
  EXPECT_STREQ(t, "");
  // The buffer is filled again so that the empty string below has to be written by the call and is
  // not left over from the one before.
  std::strcpy(t, "x");
  EXPECT_EQ(Ammunta_Aika_Tekstiksi(b, t, '>'), 0);
  EXPECT_STREQ(t, "");
  EXPECT_EQ(Ammunta_Aika_Tekstiksi(-1, t, '>'), 0);
}

TEST_F(Seinapiirtotesti, AmmuntalaatikotJattavatRadattomanEnnalleen) {
  const int kehys = Kehys_(0, 0, 24, 2, 0);
  Boksi_(kehys, 99, 0, 100);
  Boksi_(kehys, 232, 100, 50);
  Boksi_(kehys, 233, 150, 80);
  const int a = Uusi(1, "Aamu Rinne");
  const int b = Uusi(2, "Ville Virta");
  Lista({a, b});
  ampumaradat[0].kilpailija = static_cast<std::int16_t>(a);
  ampumaradat[0].laukaukset = 3;
  Tayta_Ikkuna(VALKOINEN);
  // The update paints over the old picture without clearing it and touches the boxes of fields 232
  // and 233. It returns the rows gone through, so the second row counts although its competitor is
  // on no lane and nothing of it is painted.
  EXPECT_EQ(Paivita_Ammuntalaatikot(0, 1, 0, 2), 2);
  // The name box is not touched; the lane's boxes of the first row are.
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 95, 2), VALKOINEN);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 148, 2), LAATIKKO);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 228, 2), LAATIKKO);
  // The second row's competitor is on no lane.
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 148, 26), VALKOINEN);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 228, 26), VALKOINEN);

  // The whole wall clears and draws both rows.
  EXPECT_EQ(Piirra_Ammuntaseina(0, 1, 0, 2), 2);
  EXPECT_EQ(Korkeus(), 48);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 95, 26), LAATIKKO);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 300, 2), TAUSTA);
}

// ---- The event wall -------------------------------------------------------

TEST_F(Seinapiirtotesti, TapahtumaToistuuKerranJaKahdennenkymmenennenToistoUudelleen) {
  // Twenty-five rows leave room for all 22 entries, so the count of 21 comes from the handling of
  // repeats and not from a full frame.
  const int kehys = Kehys_(0, 0, 6, 25, 0);
  Boksi_(kehys, 99, 0, 100);
  std::vector<int> e;
  for (int i = 0; i < 20; ++i) e.push_back(Uusi(i + 1, "Kilpailija"));
  // Oldest first: repeats of the 19th and 20th shown, then e20 .. e1.
  Lisaa_Kiertolistaan(e[18], 1, 'V');
  Lisaa_Kiertolistaan(e[19], 1, 'V');
  for (int i = 19; i >= 0; --i) Lisaa_Kiertolistaan(e[i], 1, 'V');
  // Reading goes from the newest entry back: twenty different events first, then the older repeats
  // of e[19] and e[18]. A result of 21 means that one of these two is passed over and the other is
  // drawn again.
  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, -1), 21);

  Alusta_Kiertolista();
  Lisaa_Kiertolistaan(e[0], 1, 'V');
  Lisaa_Kiertolistaan(e[0], 1, 'V');
  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, -1), 1);
  // Another kind or point is another event.
  Lisaa_Kiertolistaan(e[0], 1, 'C');
  Lisaa_Kiertolistaan(e[0], 2, 'V');
  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, -1), 3);
}

TEST_F(Seinapiirtotesti, TapahtumatPaikanMukaan) {
  const int kehys = Kehys_(0, 0, 20, 10, 2);
  Boksi_(kehys, 99, 0, 100);
  Boksi_(kehys, 110, 100, 40);
  const int a = Uusi(1, "Aamu Rinne", 36000000, 39600000);
  const int b = Uusi(2, "Ville Virta");
  const int c = Uusi(3, "Eero Esko");
  const int d = Uusi(4, "Olli Oja", 36000000, 39700000);
  Paivita_Tulos_Ja_Sijat(a);
  Paivita_Tulos_Ja_Sijat(d);
  Lisaa_Kiertolistaan(a, 4000, 'F');
  Lisaa_Kiertolistaan(b, 2, 'V');
  Lisaa_Kiertolistaan(c, 1, 'C');
  Lisaa_Kiertolistaan(d, 4000, 'F');
  // The second argument picks the point: 4000 takes the two finishes, 2 and 7 take the events of
  // that split, and -1 takes them all.
  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, 4000), 2);
  // The event wall is sized by the frame's ten rows even when two events are drawn.
  // Piirra_Videoseina differs: its window ends at the last row it drew.
  EXPECT_EQ(Korkeus(), 20 + 9 * 22);
  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, 2), 1);
  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, -1), 4);
  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, 7), 0);
  // A competitor deleted since its event is passed over; the older ones stay.
  kilpailijat[b]->ClassID = 0;
  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, -1), 3);
  // An entry whose slot was released afterwards ends the reading.
  sarjat[0].Athletes = static_cast<std::uint16_t>(c);
  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, -1), 0);
}

// ---- Without a device context ------------------------------------------------

TEST_F(Seinapiirtotesti, IlmanLaiteyhteyttaEiPiirreta) {
  const int kehys = Kehys_(0, 0, 20, 3, 0);
  Boksi_(kehys, 99, 0, 100);
  const int a = Uusi(1, "Aamu Rinne");
  Lista({a});
  Lisaa_Kiertolistaan(a, 1, 'V');
  // The window objects of the test exist by now, so a difference at the end can only come from
  // what the drawing calls made and did not release.
  const DWORD ennen = GetGuiResources(nullptr, GR_GDIOBJECTS);
  videoseinat[0].ikkuna = nullptr;
  // In the Windows API GetDC of a null window gives the whole screen's context, so a null handle
  // is a case apart from a destroyed window. The event wall answers -2, which keeps it distinct
  // from 0 events drawn, while Piirra_Ammuntaseina still returns its row count.
  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, -1), -2);
  EXPECT_EQ(Piirra_Videoseina(0, -1, 1), -1);
  EXPECT_EQ(Piirra_Saapuja(0, a, 1, 0, 0, 1), 0);
  EXPECT_EQ(Piirra_Ammuntaseina(0, 1, 0, 1), 1);
  // A window that is gone gives no device context either.
  HWND poistunut = ikkuna_;
  DestroyWindow(ikkuna_);
  // Cleared so that TearDown does not destroy the window a second time. The wall gets the stale
  // handle from poistunut.
  ikkuna_ = nullptr;
  videoseinat[0].ikkuna = poistunut;
  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, -1), -2);
  EXPECT_EQ(Piirra_Videoseina(0, -1, 1), -1);
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), ennen);
}

// ---- Resources ----------------------------------------------------------------

TEST_F(Seinapiirtotesti, TuhatPiirtoaEiKasvataGdiObjekteja) {
  // The two frames give each drawing call of the loop something to do: the list for the wall and
  // the events, the time frame for the arriving competitor, and fields 222 and 232 for the lane.
  const int lista = Kehys_(0, 40, 20, 3, 2);
  Boksi_(lista, 99, 0, 100);
  Boksi_(lista, 110, 100, 40);
  Boksi_(lista, 200, 140, 80);
  Boksi_(lista, 222, 220, 150);
  const int aika = Kehys_(0, 0, 20, 1, 0, KEHYS_LASKEE_AIKAA);
  Boksi_(aika, 105, 0, 100);
  Boksi_(aika, 232, 100, 40);
  const int a = Uusi(1, "Aamu Rinne", 36000000, 39600000);
  const int b = Uusi(2, "Ville Virta", 36000000, 39700000);
  Paivita_Tulos_Ja_Sijat(a);
  Paivita_Tulos_Ja_Sijat(b);
  Lista({a, b});
  ampumaradat[0].kilpailija = static_cast<std::int16_t>(a);
  Lisaa_Kiertolistaan(a, 4000, 'F');
  Lisaa_Kiertolistaan(b, 4000, 'F');
  HDC dc = GetDC(ikkuna_);
  const RECT reuna{5, 5, 60, 30};
  // Counted after dc was taken, as that context is held through the whole loop. An object lost
  // once per round would show here as a difference of 1000.
  const DWORD ennen = GetGuiResources(nullptr, GR_GDIOBJECTS);
  for (int i = 0; i < 1000; ++i) {
    Piirra_Videoseina(0, -1, 2);
    Piirra_Saapuja(0, a, 4000, 3600000, 3600000, 1);
    Piirra_Ammuntaseina(0, 4000, 3600000, 2);
    Paivita_Ammuntalaatikot(0, 4000, 3600000, 2);
    Piirra_Paikan_Tapahtumat(0, -1);
    Piirra_Suorakaide(dc, &reuna, VALKOINEN, 3);
  }
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), ennen);
  ReleaseDC(ikkuna_, dc);
}

TEST_F(Seinapiirtotesti, SuorakaiteenReunat) {
  Tayta_Ikkuna(VALKOINEN);
  HDC dc = GetDC(ikkuna_);
  // The right and bottom edges are drawn on 60 and 40 themselves, unlike FillRect, which stops one
  // pixel short of them. The inside is not filled.
  const RECT r{10, 10, 60, 40};
  Piirra_Suorakaide(dc, &r, RGB(255, 0, 0), 1);
  ReleaseDC(ikkuna_, dc);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 30, 10), RGB(255, 0, 0));
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 60, 20), RGB(255, 0, 0));
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 30, 40), RGB(255, 0, 0));
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 10, 20), RGB(255, 0, 0));
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 30, 20), VALKOINEN);
}

// ---- Ranking into the wall ------------------------------------------------

TEST_F(Seinapiirtotesti, SeinanTuloksetMaalissa) {
  const int a = Uusi(1, "Aamu Rinne", 36000000, 39700000);
  const int b = Uusi(2, "Ville Virta", 36000000, 39600000);
  const int c = Uusi(3, "Eero Esko", 36000000, 39800000);
  Uusi(4, "Olli Oja");
  Videoseina& s = videoseinat[0];
  s.rivit = 5;
  // Nobody in yet: an empty list, and the class keeps its leader's time.
  sarjat[sarja_].Leader = 1234;
  // All three already have a Finishtime, yet they are not ranked until Paivita_Tulos_Ja_Sijat has
  // computed their results. An empty ranking must not overwrite Leader.
  EXPECT_EQ(Tayta_Seinan_Tulokset(0, -1, 0, nullptr), 0);
  EXPECT_EQ(s.kilpailijat[0], SEINALISTAN_LOPPU);
  EXPECT_EQ(sarjat[sarja_].Leader, 1234u);
  for (int k : {a, b, c}) Paivita_Tulos_Ja_Sijat(k);
  EXPECT_EQ(Tayta_Seinan_Tulokset(0, -1, 0, nullptr), 3);
  EXPECT_EQ(s.kilpailijat[0], b);
  EXPECT_EQ(s.kilpailijat[1], a);
  EXPECT_EQ(s.kilpailijat[2], c);
  EXPECT_EQ(s.kilpailijat[3], SEINALISTAN_LOPPU);
  EXPECT_EQ(s.rivien_ajat[0], 3600000);
  EXPECT_EQ(s.vertailuaika, 3600000);
  EXPECT_EQ(sarjat[sarja_].Leader, 3600000u);
  EXPECT_EQ(s.ensimmainen_sija, 1);
  // From the listed leader on: the ones behind it.
  EXPECT_EQ(Tayta_Seinan_Tulokset(0, b, 0, nullptr), 2);
  EXPECT_EQ(s.kilpailijat[0], a);
  EXPECT_EQ(s.kilpailijat[1], c);
  EXPECT_EQ(s.ensimmainen_sija, 2);
  // Single mode: below the competitor's own result.
  EXPECT_EQ(Tayta_Seinan_Tulokset(0, c, 1, nullptr), 0);
  EXPECT_EQ(s.kilpailijat[0], SEINALISTAN_LOPPU);
}

TEST_F(Seinapiirtotesti, OdotettavaJaKukaanEiOdota) {
  const int a = Uusi(1, "Aamu Rinne", 36000000, 39600000);
  const int b = Uusi(2, "Ville Virta", 36000000);
  Paivita_Tulos_Ja_Sijat(a);
  Videoseina& s = videoseinat[0];
  // Set to a value other than 0 so that the reset by Valitse_Odotettava can be seen.
  s.aikamerkki = 99;
  // The race clock runs in time of day, so b's running time is 3650000, already 50 s more than the
  // 3600000 of a. That is why the list below b is empty.
  sekunnin_kisaaika = 36000000 + 3650000;
  EXPECT_EQ(Valitse_Odotettava(nullptr, 0), b);
  EXPECT_EQ(s.kilpailija, b);
  EXPECT_EQ(s.juokseva_aika, 3650000);
  EXPECT_EQ(s.aikamerkki, 0);
  // Ranked in single mode below its running time: nobody finished slower yet.
  EXPECT_EQ(s.kilpailijat[0], SEINALISTAN_LOPPU);

  // With b in as well, nobody is left on the course. The wall's competitor goes back to -1 instead
  // of staying at the last one awaited.
  kilpailijat[b]->Finishtime = 39700000;
  Paivita_Tulos_Ja_Sijat(b);
  EXPECT_EQ(Valitse_Odotettava(nullptr, 0), -1);
  EXPECT_EQ(s.kilpailija, -1);
  EXPECT_EQ(s.kilpailijat[0], SEINALISTAN_LOPPU);
}

// ---- A wall during a race -----------------------------------------------

TEST_F(Seinapiirtotesti, KuvaSeinastaKilpailunAikana) {
  Videoseina& s = videoseinat[0];
  // The rightmost box ends at 10 + 466 + 74 = 550, beyond the 400 px the wall was set up with.
  s.oikea = 560;
  const int otsikko = Kehys_(10, 10, 28, 1, 0);
  Boksi_(otsikko, 199, 0, 530, 'M', "H21 Maali");
  const int rivit = Kehys_(10, 44, 24, 6, 3);
  kehykset[rivit]->Flags = KEHYS_LYHYT_NIMI;
  Boksi_(rivit, 110, 0, 40, 'R');
  Boksi_(rivit, 99, 44, 180);
  Boksi_(rivit, 102, 228, 120);
  Boksi_(rivit, 105, 352, 110, 'R');
  Boksi_(rivit, 200, 466, 74, 'R');
  const char* nimet[] = {"Aamu Rinne", "Ville Virta", "Eero Esko", "Olli Oja", "Kalle Koski", "Pekka Puro"};
  std::vector<int> k;
  for (int i = 0; i < 6; ++i) {
    k.push_back(Uusi(i + 1, nimet[i], 36000000));
    std::strcpy(kilpailijat[k.back()]->Clubname, i % 2 ? "Rinteen Urheilijat" : "Virran Hiihtajat");
  }
  s.rivit = 6;
  // The competitors finish one by one; the wall follows.
  const std::uint32_t maalit[] = {39612300, 39598700, 39655000, 39601200, 39700000, 39722200};
  for (int i = 0; i < 6; ++i) {
    kilpailijat[k[i]]->Finishtime = maalit[i];
    Paivita_Tulos_Ja_Sijat(k[i]);
    Lisaa_Kiertolistaan(k[i], 4000, 'F');
    pftest::Pump();
    // Single mode without a competitor ranks from the top.
    Tayta_Seinan_Tulokset(0, -1, 1, nullptr);
    Piirra_Videoseina(0, -1, 6);
  }
  EXPECT_EQ(Tayta_Seinan_Tulokset(0, -1, 1, nullptr), 6);
  EXPECT_EQ(s.kilpailijat[0], k[1]);
  // Six competitors are ranked, and the last list index drawn is 5. The height follows from rows
  // at 24 + 3 = 27 px.
  EXPECT_EQ(Piirra_Videoseina(0, -1, 6), 5);
  EXPECT_EQ(Korkeus(), 44 + 24 + 5 * 27);
  const std::string tulokset = pftest::SavePicture(ikkuna_, "videoseina_tulokset");
  ASSERT_FALSE(tulokset.empty());
  EXPECT_GT(std::filesystem::file_size(tulokset), 0u);

  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, 4000), 6);
  const std::string tapahtumat = pftest::SavePicture(ikkuna_, "videoseina_tapahtumat");
  ASSERT_FALSE(tapahtumat.empty());
  EXPECT_GT(std::filesystem::file_size(tapahtumat), 0u);
}

}  // namespace

namespace {

TEST_F(Seinapiirtotesti, KulunutKisaaikaSeinanSarjanLahdosta) {
  // The wall follows a mass-start class; the event is of another class.
  Sarja& seinan = sarjat[sarja_];
  seinan.Interval = 0;
  seinan.Firststart = 36000000;
  const int toinen = Tee_Testisarja("D21", 100);
  ASSERT_GT(toinen, 0);
  // The two classes share the first start and differ in Interval, 0 for the wall's class and 60
  // for that of the event.
  sarjat[toinen].Interval = 60;
  sarjat[toinen].Firststart = 36000000;
  const int kehys = Kehys_(0, 0, 24, 1, 0);
  Boksi_(kehys, 221, 0, 150);
  // A fixed text in the same font and box size serves as the expected picture. The clock is set
  // 3600000 ms after the start, which must read as one hour.
  Boksi_(kehys, 199, 200, 150, 'L', "1:00:00.0");
  const int a = Lisaa_Kilpailija(toinen, 101, "Aamu Rinne", 0);
  ASSERT_GE(a, 0);
  Lisaa_Kiertolistaan(a, 1, 'V');
  sekunnin_kisaaika = 36000000 + 3600000;
  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, -1), 1);
  // Checked before the comparison, since two empty boxes would be equal too.
  EXPECT_GT(Muste(200, 0, 350, 24, LAATIKKO), 0);
  EXPECT_EQ(Kuva(0, 0, 150, 24), Kuva(200, 0, 350, 24));
}

TEST_F(Seinapiirtotesti, SuuriToistomaaraEiKasvataIkkunaaRajatta) {
  // 32767 is the largest value the 16-bit Toistot can hold. The full height would be 884 706 px,
  // although the single event needs one row.
  const int kehys = Kehys_(0, 0, 24, 32767, 3);
  Boksi_(kehys, 99, 0, 100);
  const int a = Uusi(1, "Aamu Rinne");
  Lisaa_Kiertolistaan(a, 1, 'V');
  // 24 + 32 766 x 27 px would be asked for; the window stops at 32 767.
  EXPECT_EQ(Piirra_Paikan_Tapahtumat(0, -1), 1);
  EXPECT_EQ(Korkeus(), 32767);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 95, 2), LAATIKKO);
}

}  // namespace

namespace {

TEST_F(Seinapiirtotesti, AmmuntaseinanRivitKayttavatBoksinYSiirtoa) {
  // Rows of 24 px; the boxes start 4 px down in every row.
  const int kehys = Kehys_(0, 0, 24, 2, 0);
  const int nimi = Boksi_(kehys, 99, 0, 100);
  const int patruunat = Boksi_(kehys, 232, 100, 50);
  // Just the top edge moves. The boxes then cover 4 to 24 of each row, so in the second row y 26
  // lies above them and y 46 inside.
  for (int b : {nimi, patruunat}) boxit[b]->y = 4;
  const int a = Uusi(1, "Aamu Rinne");
  const int b = Uusi(2, "Ville Virta");
  Lista({a, b});
  ampumaradat[0].kilpailija = static_cast<std::int16_t>(b);
  EXPECT_EQ(Piirra_Ammuntaseina(0, 1, 0, 2), 2);
  EXPECT_EQ(Korkeus(), 48);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 95, 2), TAUSTA);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 95, 5), LAATIKKO);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 95, 26), TAUSTA);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 95, 46), LAATIKKO);
  // The shooting boxes alone follow the same rows.
  Tayta_Ikkuna(VALKOINEN);
  // Only b, in the second row, is on a lane. Its cartridge box must land at the same height as in
  // the full drawing, with the 4 px above it and the name box still white.
  EXPECT_EQ(Paivita_Ammuntalaatikot(0, 1, 0, 2), 2);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 148, 26), VALKOINEN);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 148, 46), LAATIKKO);
  EXPECT_EQ(pftest::BackingPixel(ikkuna_, 95, 46), VALKOINEN);
}

}  // namespace
