// A class's finish-follow display MAALITEX on a real window under the
// offscreen platform, opened and closed through the main window's command:
// its refresh timer and menu, the lines in time order with their colours,
// the newest finisher, scrolling and keys.
#include "timing/maalitex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "frame/viestitaulu.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"
#include "timing/lahto_maali.h"
#include "timing/seurantaikkunat.h"
#include "timing/seurantanaytto.h"

namespace {

constexpr std::int32_t MINUUTTI = 60000;
constexpr std::uint32_t K10_30 = 37800000;
constexpr std::uint32_t K10_35 = 38100000;
constexpr std::uint32_t K10_40 = 38400000;

constexpr COLORREF TAUSTA = RGB(0, 0, 0);
constexpr COLORREF VALMIS = RGB(255, 255, 255);
constexpr COLORREF ENNUSTE = RGB(255, 255, 0);
constexpr COLORREF UUSIN = RGB(0, 255, 0);

// The competition clock stands at 11:00:00.
void Yksitoista(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 6;
  aika->wDay = 13;
  aika->wHour = 11;
}
void Ei_Odota(DWORD) {}

// Keys the main window was given.
std::vector<WPARAM> paaikkunan_nappaimet;

// The main window: records what it gets and runs its commands through the program's own table.
LRESULT Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_KEYDOWN) paaikkunan_nappaimet.push_back(wParam);
  if (viesti == WM_COMMAND) {
    Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
    return Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, ikkuna, wParam, lParam);
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

class Maalitex : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    kirjatut_viestit.clear();
    paaikkunan_nappaimet.clear();
    Rekisteroi_Maalitex_Dialogi();
    ASSERT_EQ(Varaa_Sarjojen_Vieritystilat(MaximiSarjat), 0);
    Aseta_Kisakellon_Lahde(Yksitoista, Ei_Odota);
    AIKAERO = 0;
    ennuste = 0;
    Seurantatarkkuus = '=';
    Maali_Seuranta = 2;
    Sarja& oletus = sarjat[0];
    oletus.Seurantatausta = TAUSTA;
    oletus.Seurantateksti = VALMIS;
    oletus.Seurantaennuste = ENNUSTE;
    oletus.Seurantauusin = UUSIN;
    oletus.FollowState = 0;
    paaikkuna = Luo_Testi_Ikkuna("MaalitexPaaikkuna", Paaikkuna, "Vantra", 600, 300);
    ASSERT_TRUE(IsWindow(paaikkuna));
    sarja_ = Aikasarja("H21");
    toinen_ = Aikasarja("D21");
    ASSERT_GT(sarja_, 0);
    ASSERT_GT(toinen_, 0);
  }
  void TearDown() override {
    for (int s = 1; s <= Sarjojen_Maara(); ++s)
      if (IsWindow(sarjat[s].FollowWindow)) DestroyWindow(sarjat[s].FollowWindow);
    pftest::Pump();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    // The shared font goes with the tables.
    for (int s = 0; s <= Sarjojen_Maara(); ++s) {
      HFONT f = sarjat[s].FollowFont;
      for (int t = s; t <= Sarjojen_Maara(); ++t)
        if (sarjat[t].FollowFont == f) sarjat[t].FollowFont = nullptr;
      if (f != nullptr) DeleteObject(f);
    }
    Vapauta_Sarjojen_Vieritystilat();
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    AIKAERO = aikaero_;
    ennuste = ennuste_;
    Seurantatarkkuus = tarkkuus_;
    Maali_Seuranta = seuranta_;
    kirjatut_viestit.clear();
    Kisatesti::TearDown();
  }
  static int Aikasarja(const char* koodi) {
    const int s = Tee_Testisarja(koodi);
    if (s > 0) {
      sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
      sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    }
    return s;
  }
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  int Maalissa(int sarja, int numero, std::int32_t tulos, int sija) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Maalissa Mikko", 0);
    EXPECT_GE(k, 0);
    if (k < 0) return 0;
    K(k).Starttime = 36000000;
    K(k).Finishtime = 36000000 + static_cast<std::uint32_t>(tulos);
    K(k).Totaltime = tulos;
    K(k).Rank = static_cast<std::int16_t>(sija);
    ++sarjat[sarja].Athletes;  // as the entry paths count it
    return k;
  }
  int Radalla(int sarja, int numero, std::uint32_t lahto) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Radalla Risto", 0);
    EXPECT_GE(k, 0);
    if (k < 0) return 0;
    K(k).Starttime = lahto;
    ++sarjat[sarja].Athletes;
    return k;
  }
  // Five finishers at 30:00..30:04 (ranks 1..5) and two on the course for 20
  // and 25 minutes: the leader line, then 20 min, 25 min, the five.
  void Tavallinen_Sarja() {
    radalla_[0] = Radalla(sarja_, 20, K10_40);
    radalla_[1] = Radalla(sarja_, 25, K10_35);
    for (int i = 0; i < 5; ++i) maalissa_[i] = Maalissa(sarja_, 1 + i, 30 * MINUUTTI + i * 1000, i + 1);
  }
  HWND Avaa(int sarja) {
    SendMessage(paaikkuna, WM_COMMAND, MAALITEX_AVAA_TAI_SULJE, sarja);
    pftest::Pump();
    HWND w = sarjat[sarja].FollowWindow;
    EXPECT_TRUE(IsWindow(w));
    return w;
  }
  int Rivikorkeus(int sarja) const { return Sarjan_Seurantanaytto(sarja)->rivikorkeus; }
  // Pixels of exactly the colour on line `rivi` of the display.
  int Pisteita(HWND w, int rivi, COLORREF vari) const {
    const int h = Rivikorkeus(Luokka(w));
    RECT alue{};
    GetClientRect(w, &alue);
    int n = 0;
    for (int y = rivi * h; y < (rivi + 1) * h && y < alue.bottom; ++y)
      for (int x = 0; x < alue.right; ++x) n += pftest::BackingPixel(w, x, y) == vari ? 1 : 0;
    return n;
  }
  // The lines (0..n-1) that show the colour.
  std::vector<int> Rivit_Varilla(HWND w, int riveja, COLORREF vari) const {
    std::vector<int> rivit;
    for (int r = 0; r < riveja; ++r)
      if (Pisteita(w, r, vari) > 0) rivit.push_back(r);
    return rivit;
  }
  static int Luokka(HWND w) { return static_cast<int>(GetWindowLongPtr(w, GWLP_USERDATA)); }
  static std::string Valikkoteksti(HWND w, UINT id) {
    char teksti[64] = {};
    GetMenuString(GetMenu(w), id, teksti, sizeof teksti, MF_BYCOMMAND);
    return teksti;
  }
  static bool Merkitty(HWND w, UINT id) { return (GetMenuState(GetMenu(w), id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
  static std::string Otsikko(HWND w) {
    char teksti[128] = {};
    GetWindowText(w, teksti, sizeof teksti);
    return teksti;
  }
  static UINT_PTR Ajastin(int sarja) { return MAALITEX_AJASTIN + static_cast<UINT_PTR>(sarja); }

  pftest::ScriptedResponder vastaaja;
  int sarja_ = 0;
  int toinen_ = 0;
  int radalla_[2] = {};
  int maalissa_[5] = {};
  std::int32_t aikaero_ = AIKAERO;
  int ennuste_ = ennuste;
  char tarkkuus_ = Seurantatarkkuus;
  int seuranta_ = Maali_Seuranta;
};

// ---- Refreshing -------------------------------------------------------------------------

TEST_F(Maalitex, OletuksenaPiirtaaKahdenSekunninValein) {
  Tavallinen_Sarja();
  HWND w = Avaa(sarja_);
  EXPECT_EQ(pftest::TimerPeriod(w, Ajastin(sarja_)), 2000u);
  EXPECT_EQ(sarjat[0].FollowState, 2u);
  EXPECT_EQ(Valikkoteksti(w, MAALITEX_TIHENNA), "Tihennä (1) päivitystä");
  EXPECT_EQ(Valikkoteksti(w, MAALITEX_HARVENNA), "Harvenna (4) päivitystä");
  // The first finisher is on line 3 in the finishers' colour.
  EXPECT_GT(Pisteita(w, 3, VALMIS), 0);
  // A new colour shows only when the timer has ticked.
  constexpr COLORREF UUSI = RGB(255, 0, 255);
  sarjat[sarja_].Seurantateksti = UUSI;
  EXPECT_EQ(Pisteita(w, 3, UUSI), 0);
  pftest::FireTimer(w, Ajastin(sarja_));
  pftest::Pump();
  EXPECT_GT(Pisteita(w, 3, UUSI), 0);
  EXPECT_EQ(Pisteita(w, 3, VALMIS), 0);
}

TEST_F(Maalitex, TihennaYhdestaPysayttaaJaHarvennaKaynnistaaViidella) {
  sarjat[0].FollowState = 1;
  HWND w = Avaa(sarja_);
  EXPECT_EQ(pftest::TimerPeriod(w, Ajastin(sarja_)), 1000u);
  EXPECT_EQ(Valikkoteksti(w, MAALITEX_TIHENNA), "Tihennä (0) päivitystä");

  pftest::ChooseMenuItem(w, MAALITEX_TIHENNA);
  pftest::Pump();
  EXPECT_FALSE(pftest::TimerRunning(w, Ajastin(sarja_)));
  EXPECT_EQ(Valikkoteksti(w, MAALITEX_TIHENNA), "Tihennä (2) päivitystä");
  EXPECT_EQ(Valikkoteksti(w, MAALITEX_HARVENNA), "Harvenna (5) päivitystä");
  EXPECT_EQ(sarjat[0].FollowState, 3u);

  pftest::ChooseMenuItem(w, MAALITEX_HARVENNA);
  pftest::Pump();
  EXPECT_EQ(pftest::TimerPeriod(w, Ajastin(sarja_)), 5000u);
  EXPECT_EQ(Valikkoteksti(w, MAALITEX_TIHENNA), "Tihennä (4) päivitystä");
  EXPECT_EQ(Valikkoteksti(w, MAALITEX_HARVENNA), "Harvenna (7) päivitystä");
  EXPECT_EQ(sarjat[0].FollowState, 5u);

  // The next display starts at the interval the last one left.
  HWND toinen = Avaa(toinen_);
  EXPECT_EQ(pftest::TimerPeriod(toinen, Ajastin(toinen_)), 5000u);
}

TEST_F(Maalitex, IlmanValiaikaaEiAjastintaJaTihennaAloittaaKolmella) {
  Maali_Seuranta = 0;
  HWND w = Avaa(sarja_);
  EXPECT_FALSE(pftest::TimerRunning(w, Ajastin(sarja_)));
  EXPECT_EQ(Valikkoteksti(w, MAALITEX_TIHENNA), "Aloita (3) päivitys");
  EXPECT_EQ(Valikkoteksti(w, MAALITEX_HARVENNA), "Harvenna (2) päivitystä");
  pftest::ChooseMenuItem(w, MAALITEX_TIHENNA);
  pftest::Pump();
  EXPECT_EQ(pftest::TimerPeriod(w, Ajastin(sarja_)), 3000u);
  EXPECT_EQ(Valikkoteksti(w, MAALITEX_TIHENNA), "Tihennä (2) päivitystä");
}

TEST_F(Maalitex, EnnusteenKanssaVainJokaViidesTikitysPiirtaa) {
  Tavallinen_Sarja();
  sarjat[0].FollowState = 3600;  // no tick of the clock's own in between
  HWND w = Avaa(sarja_);
  const auto Piirsi = [&](int i) {
    const COLORREF vari = RGB(255, 10 * i, 255);
    sarjat[sarja_].Seurantateksti = vari;
    pftest::FireTimer(w, Ajastin(sarja_));
    pftest::Pump();
    return Pisteita(w, 3, vari) > 0;
  };
  ennuste = 1;
  int piirtoja = 0;
  for (int i = 1; i <= 5; ++i) piirtoja += Piirsi(i) ? 1 : 0;
  EXPECT_EQ(piirtoja, 1);
  ennuste = 0;
  for (int i = 6; i <= 8; ++i) EXPECT_TRUE(Piirsi(i)) << i;
}

// ---- Title and menu marks -----------------------------------------------------------------

TEST_F(Maalitex, OtsikkoJaEnnusteenMerkkiSarjanMukaan) {
  ASSERT_GE(Lisaa_Valiaikapiste(toinen_, 5000, 1), 0);
  sarjat[toinen_].Intermedpoints = 1;
  struct Tapaus {
    int ennuste;
    bool valiajat;
    const char* otsikko;
    UINT merkki;
  } tapaukset[] = {
      {1, false, "1: H21 H21; vain juokseva aika", MAALITEX_EI_ENNUSTETTA},
      {2, false, "1: H21 H21; vain juokseva aika", MAALITEX_EI_ENNUSTETTA},
      {0, true, "2: D21 D21; tulos voidaan ennustaa", MAALITEX_EI_ENNUSTETTA},
      {1, true, "2: D21 D21; tulos voidaan ennustaa", MAALITEX_KESKINOPEUS},
      {2, true, "2: D21 D21; tulos voidaan ennustaa", MAALITEX_VAUHTI},
  };
  Seurantatarkkuus = '>';
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.otsikko + std::to_string(t.ennuste));
    ennuste = t.ennuste;
    const int sarja = t.valiajat ? toinen_ : sarja_;
    HWND w = Avaa(sarja);
    EXPECT_EQ(Otsikko(w), t.otsikko);
    for (UINT id : {MAALITEX_EI_ENNUSTETTA, MAALITEX_VAUHTI, MAALITEX_KESKINOPEUS})
      EXPECT_EQ(Merkitty(w, id), id == t.merkki) << id;
    EXPECT_TRUE(Merkitty(w, MAALITEX_KYMMENYKSET));
    EXPECT_FALSE(Merkitty(w, MAALITEX_SEKUNNIT));
    SendMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(MAALITEX_AVAA_TAI_SULJE, MAALITEX_VAIN_SULKEMINEN), sarja);
    pftest::Pump();
    EXPECT_FALSE(IsWindow(w));
  }
}

TEST_F(Maalitex, EnnusteJaTarkkuusValikosta) {
  HWND w = Avaa(sarja_);
  pftest::ChooseMenuItem(w, MAALITEX_VAUHTI);
  pftest::Pump();
  EXPECT_EQ(ennuste, 2);
  EXPECT_TRUE(Merkitty(w, MAALITEX_VAUHTI));
  EXPECT_FALSE(Merkitty(w, MAALITEX_EI_ENNUSTETTA));
  pftest::ChooseMenuItem(w, MAALITEX_KESKINOPEUS);
  pftest::ChooseMenuItem(w, MAALITEX_SADASOSAT);
  pftest::Pump();
  EXPECT_EQ(ennuste, 1);
  EXPECT_TRUE(Merkitty(w, MAALITEX_KESKINOPEUS));
  EXPECT_FALSE(Merkitty(w, MAALITEX_VAUHTI));
  EXPECT_EQ(Seurantatarkkuus, '?');
  EXPECT_TRUE(Merkitty(w, MAALITEX_SADASOSAT));
  EXPECT_FALSE(Merkitty(w, MAALITEX_SEKUNNIT));
  pftest::ChooseMenuItem(w, MAALITEX_EI_ENNUSTETTA);
  pftest::Pump();
  EXPECT_EQ(ennuste, 0);
}

// ---- Lines and the newest finisher ----------------------------------------------------------

TEST_F(Maalitex, RivitAikajarjestyksessaVareineen) {
  Tavallinen_Sarja();
  HWND w = Avaa(sarja_);
  // Leader (on the course for 20 min), the same again, 25 min, then the five finishers.
  EXPECT_EQ(Rivit_Varilla(w, 10, ENNUSTE), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Rivit_Varilla(w, 10, VALMIS), (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_TRUE(Rivit_Varilla(w, 10, UUSIN).empty());
  EXPECT_EQ(pftest::BackingPixel(w, 0, 9 * Rivikorkeus(sarja_) + 2), TAUSTA);
}

// With the forecast on, a competitor with nothing to forecast by is placed by
// his running time: one out for an hour comes last, not first at 0.
TEST_F(Maalitex, IlmanEnnustettaRadallaOlevaJuoksuajallaan) {
  sarjat[sarja_].Distance = 15000;
  ASSERT_GE(Lisaa_Valiaikapiste(sarja_, 5000, 1), 0);
  sarjat[sarja_].Intermedpoints = 1;
  // On the course since 10:30 and at 5 km in 9 min: forecast 27:00.
  const int ennustettu = Radalla(sarja_, 40, K10_30);
  ASSERT_GE(Aseta_Aikatietue(ennustettu, 5000, K10_30 + 9 * MINUUTTI, AT_VALIAIKA), 0);
  for (int i = 0; i < 5; ++i) Maalissa(sarja_, 1 + i, 30 * MINUUTTI + i * 1000, i + 1);
  Radalla(sarja_, 41, 36000000);  // since 10:00, no passing: 60:00
  ennuste = 1;
  HWND w = Avaa(sarja_);
  EXPECT_EQ(Rivit_Varilla(w, 10, ENNUSTE), (std::vector<int>{0, 1, 7}));
  EXPECT_EQ(Rivit_Varilla(w, 10, VALMIS), (std::vector<int>{2, 3, 4, 5, 6}));
}

// A class without split points or laps shows running times whatever the
// program-wide forecast says, as its title and menu tell.
TEST_F(Maalitex, VainJuoksevaAikaVaikkaEnnusteOnPaalla) {
  Tavallinen_Sarja();
  Radalla(sarja_, 26, 36000000);  // since 10:00: 60:00
  // A passing kept from a split point since removed would forecast 57:00.
  sarjat[sarja_].Distance = 15000;
  ASSERT_GE(Lisaa_Valiaikapiste(sarja_, 5000, 1), 0);
  sarjat[sarja_].Intermedpoints = 0;
  ASSERT_GE(Aseta_Aikatietue(radalla_[0], 5000, K10_40 + 19 * MINUUTTI, AT_VALIAIKA), 0);
  ennuste = 2;
  HWND w = Avaa(sarja_);
  EXPECT_TRUE(Merkitty(w, MAALITEX_EI_ENNUSTETTA));
  EXPECT_EQ(Rivit_Varilla(w, 10, ENNUSTE), (std::vector<int>{0, 1, 2, 8}));
  EXPECT_EQ(Rivit_Varilla(w, 10, VALMIS), (std::vector<int>{3, 4, 5, 6, 7}));
}

// Those not out yet (a start after the clock, none, or "no time") are not on
// the course: the display leaves them out, with and without the forecast,
// only looking at their records; the finishers stay as they are ranked, one
// with a result but no start among them.
TEST_F(Maalitex, LahtemattomatEivatOleRadalla) {
  Tavallinen_Sarja();
  sarjat[sarja_].Distance = 15000;
  ASSERT_GE(Lisaa_Valiaikapiste(sarja_, 5000, 1), 0);
  sarjat[sarja_].Intermedpoints = 1;
  const int lahtemattomat[] = {Radalla(sarja_, 30, 41400000), Radalla(sarja_, 31, 0),
                               Radalla(sarja_, 32, static_cast<std::uint32_t>(EI_AIKAA))};
  K(maalissa_[4]).Starttime = 0;
  std::vector<std::vector<unsigned char>> ennen;
  for (int k : lahtemattomat) {
    const auto* tavut = reinterpret_cast<const unsigned char*>(&K(k));
    ennen.emplace_back(tavut, tavut + sizeof(Kilpailija));
  }
  HWND w = Avaa(sarja_);
  // Leader (20 min on the course), the same again, 25 min, the five finishers, nothing after.
  EXPECT_EQ(Rivit_Varilla(w, 12, ENNUSTE), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Rivit_Varilla(w, 12, VALMIS), (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->listattuja, 7);
  pftest::ChooseMenuItem(w, MAALITEX_KESKINOPEUS);
  pftest::Pump();
  ASSERT_EQ(ennuste, 1);
  EXPECT_EQ(Rivit_Varilla(w, 12, ENNUSTE), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Rivit_Varilla(w, 12, VALMIS), (std::vector<int>{3, 4, 5, 6, 7}));
  for (std::size_t i = 0; i < ennen.size(); ++i) {
    const auto* tavut = reinterpret_cast<const unsigned char*>(&K(lahtemattomat[i]));
    EXPECT_EQ(std::vector<unsigned char>(tavut, tavut + sizeof(Kilpailija)), ennen[i]) << i;
  }
  EXPECT_EQ(K(maalissa_[4]).Starttime, 0u);
}

TEST_F(Maalitex, Komento1132MerkitseeUusimmanSeuraavaanTaiKlikkaukseen) {
  Tavallinen_Sarja();
  HWND w = Avaa(sarja_);
  PostMessage(w, WM_COMMAND, MAKEWPARAM(1132, maalissa_[2]), sarja_);
  pftest::Pump();
  EXPECT_EQ(Rivit_Varilla(w, 10, UUSIN), (std::vector<int>{5}));
  // Another class index, or none, is refused: the mark stays.
  for (LPARAM vaara : {LPARAM{0}, LPARAM{Sarjojen_Maara() + 1}, LPARAM{-1}}) {
    SendMessage(w, WM_COMMAND, MAKEWPARAM(1132, maalissa_[4]), vaara);
    EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->uusin, maalissa_[2]) << vaara;
  }
  PostMessage(w, WM_COMMAND, MAKEWPARAM(1132, maalissa_[4]), sarja_);
  pftest::Pump();
  EXPECT_EQ(Rivit_Varilla(w, 10, UUSIN), (std::vector<int>{7}));
  EXPECT_EQ(Rivit_Varilla(w, 10, VALMIS), (std::vector<int>{3, 4, 5, 6}));
  // A click on the display clears the mark.
  pftest::DragMouse(w, 20, 20, 20, 20);
  pftest::Pump();
  EXPECT_TRUE(Rivit_Varilla(w, 10, UUSIN).empty());
  EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->uusin, -1);
  // So does Enter.
  PostMessage(w, WM_COMMAND, MAKEWPARAM(1132, maalissa_[0]), sarja_);
  pftest::Pump();
  EXPECT_EQ(Rivit_Varilla(w, 10, UUSIN), (std::vector<int>{3}));
  pftest::PressKey(w, VK_RETURN);
  pftest::Pump();
  EXPECT_TRUE(Rivit_Varilla(w, 10, UUSIN).empty());
}

// Slot 0 is a competitor like any other: only 0xFFFF names none.
TEST_F(Maalitex, Komento1132KarsinallaNollaMerkitseeSen) {
  Tavallinen_Sarja();
  ASSERT_EQ(radalla_[0], 0);
  // Slot 0 finishes in 29:00: the leader on the course, 25 min, then slot 0.
  K(0).Finishtime = K10_40 + 29 * MINUUTTI;
  K(0).Totaltime = 29 * MINUUTTI;
  K(0).Rank = 1;
  HWND w = Avaa(sarja_);
  PostMessage(w, WM_COMMAND, MAKEWPARAM(1132, 0), sarja_);
  pftest::Pump();
  EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->uusin, 0);
  EXPECT_EQ(Rivit_Varilla(w, 10, UUSIN), (std::vector<int>{2}));
  PostMessage(w, WM_COMMAND, MAKEWPARAM(1132, MAALITEX_EI_KILPAILIJAA), sarja_);
  pftest::Pump();
  EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->uusin, -1);
  EXPECT_TRUE(Rivit_Varilla(w, 10, UUSIN).empty());
}

// The notice comes after any change of a record (a status, a record from
// another PC): only a competitor with a result the display ranks becomes the
// newest, and the mark stays with the last finisher.
TEST_F(Maalitex, Komento1132IlmanTulostaEiMerkitseUusinta) {
  Tavallinen_Sarja();
  const int pois = Maalissa(sarja_, 9, 29 * MINUUTTI, 0);
  K(pois).Flags |= TILA_EI_LOPPUTULOSTA;  // out of the results: not listed
  HWND w = Avaa(sarja_);
  PostMessage(w, WM_COMMAND, MAKEWPARAM(1132, maalissa_[1]), sarja_);
  pftest::Pump();
  ASSERT_EQ(Rivit_Varilla(w, 10, UUSIN), (std::vector<int>{4}));
  for (int kilpailija : {radalla_[0], pois}) {
    SCOPED_TRACE(kilpailija);
    PostMessage(w, WM_COMMAND, MAKEWPARAM(1132, kilpailija), sarja_);
    pftest::Pump();
    EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->uusin, maalissa_[1]);
    EXPECT_EQ(Rivit_Varilla(w, 10, UUSIN), (std::vector<int>{4}));
    EXPECT_EQ(Rivit_Varilla(w, 10, ENNUSTE), (std::vector<int>{0, 1, 2}));
  }
}

// An interval beyond a day (a damaged race file) gives way to [Maali] Seuranta.
TEST_F(Maalitex, YliVuorokaudenValiaikaVaihtuuOletukseen) {
  sarjat[0].FollowState = 4000000;
  HWND w = Avaa(sarja_);
  EXPECT_EQ(pftest::TimerPeriod(w, Ajastin(sarja_)), 2000u);
  EXPECT_EQ(sarjat[0].FollowState, 2u);
}

TEST_F(Maalitex, MaaliaikaIlmoittaaNaytolleViestilla) {
  Tavallinen_Sarja();
  HWND w = Avaa(sarja_);
  ASSERT_EQ(Sarjan_Maalitekstiikkuna(sarja_), w);
  // The one on the course for 25 minutes finishes now, at 11:00:00 (in 25:00, the new leader).
  ASSERT_GT(Aseta_Maaliaika(radalla_[1], 39600000, 0, 0), 0);
  ASSERT_EQ(K(radalla_[1]).Totaltime, 25 * MINUUTTI);
  // Posted: the display learns of it when the messages run.
  EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->uusin, -1);
  pftest::Pump();
  EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->uusin, radalla_[1]);
  // Lines: leader (20 min on the course), 20 min, the new finisher in the newest colour, the five.
  EXPECT_EQ(Rivit_Varilla(w, 10, UUSIN), (std::vector<int>{2}));
  EXPECT_EQ(Rivit_Varilla(w, 10, ENNUSTE), (std::vector<int>{0, 1}));
}

TEST_F(Maalitex, KuvaNaytostaMaalissaJaEnnusteet) {
  // Split points at 5 and 10 km of 15: the ones on the course are forecast by their speed.
  sarjat[sarja_].Distance = 15000;
  ASSERT_GE(Lisaa_Valiaikapiste(sarja_, 5000, 1), 0);
  ASSERT_GE(Lisaa_Valiaikapiste(sarja_, 10000, 1), 0);
  sarjat[sarja_].Intermedpoints = 2;
  const int a = Radalla(sarja_, 31, K10_30);
  ASSERT_GE(Aseta_Aikatietue(a, 5000, K10_30 + 10 * MINUUTTI, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(a, 10000, K10_30 + 21 * MINUUTTI, AT_VALIAIKA), 0);
  const int b = Radalla(sarja_, 32, K10_35);
  ASSERT_GE(Aseta_Aikatietue(b, 5000, K10_35 + 9 * MINUUTTI, AT_VALIAIKA), 0);
  int viimeisin = -1;
  for (int i = 0; i < 4; ++i) viimeisin = Maalissa(sarja_, 1 + i, 31 * MINUUTTI + i * 17300, i + 1);
  const int c = Radalla(sarja_, 33, K10_40);
  ASSERT_GE(Aseta_Aikatietue(c, 5000, K10_40 + 10 * MINUUTTI, AT_VALIAIKA), 0);
  const char* nimet[][2] = {{"Rinne Aamu", "Kuusamon Erä-Veikot"}, {"Oja Olli", "Vantaan Hiihtoseura"},
                            {"Virta Ville", "Lahden Hiihtoseura"}, {"Mäki Matti", "Ounasvaaran Hiihtoseura"},
                            {"Salo Sami", "Keuruun Kisa"},       {"Niemi Niko", "Puijon Hiihtoseura"},
                            {"Koski Kalle", "Imatran Urheilijat"}};
  for (int k = 0; k <= c; ++k) {
    Kopioi_Teksti_Kenttaan(K(k).Name, nimet[k][0], sizeof K(k).Name);
    Kopioi_Teksti_Kenttaan(K(k).Clubname, nimet[k][1], sizeof K(k).Clubname);
  }
  ennuste = 1;
  HWND w = Avaa(sarja_);
  MoveWindow(w, 10, 10, 640, 220, TRUE);
  PostMessage(w, WM_COMMAND, MAKEWPARAM(1132, viimeisin), sarja_);
  pftest::Pump();
  EXPECT_EQ(Otsikko(w), "1: H21 H21; tulos voidaan ennustaa");
  EXPECT_TRUE(Merkitty(w, MAALITEX_KESKINOPEUS));
  EXPECT_FALSE(Rivit_Varilla(w, 8, ENNUSTE).empty());
  EXPECT_FALSE(Rivit_Varilla(w, 8, VALMIS).empty());
  EXPECT_FALSE(Rivit_Varilla(w, 8, UUSIN).empty());
  EXPECT_FALSE(pftest::SavePicture(w, "maalin_seurantanaytto").empty());
}

// ---- Scrolling and keys -------------------------------------------------------------------

class Pitka_Sarja : public Maalitex {
 protected:
  void SetUp() override {
    Maalitex::SetUp();
    for (int i = 0; i < 40; ++i) maaliin_[i] = Maalissa(sarja_, 1 + i, 30 * MINUUTTI + i * 1000, i + 1);
  }
  // The display with the finisher marked newest; the lines it shows, more than 3 and fewer than the class.
  HWND Avaa_Uusimmalla(int kilpailija) {
    HWND w = Avaa(sarja_);
    nakyvia_ = Sarjan_Seurantanaytto(sarja_)->nakyvia_riveja;
    EXPECT_GT(nakyvia_, 3);
    EXPECT_LT(nakyvia_, 40);
    PostMessage(w, WM_COMMAND, MAKEWPARAM(1132, kilpailija), sarja_);
    pftest::Pump();
    return w;
  }
  // End: the slowest of the 40 (the newest) on the last line, no line left empty.
  void Loppuun(HWND w) {
    pftest::PressKey(w, VK_END);
    pftest::Pump();
    EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->ensimmainen_rivi, 40 - nakyvia_);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 40 - nakyvia_);
    EXPECT_EQ(Rivit_Varilla(w, nakyvia_, UUSIN), (std::vector<int>{nakyvia_ - 1}));
    EXPECT_EQ(Rivit_Varilla(w, nakyvia_, VALMIS).size(), static_cast<std::size_t>(nakyvia_ - 1));
  }
  int maaliin_[40] = {};
  int nakyvia_ = 0;
};

TEST_F(Pitka_Sarja, AlasYhdellaPiilottaaJohtajanRivin) {
  HWND w = Avaa_Uusimmalla(maaliin_[0]);
  const int nakyvia = nakyvia_;
  // The leader shows twice: its own line and its place in the order.
  EXPECT_EQ(Rivit_Varilla(w, nakyvia, UUSIN), (std::vector<int>{0, 1}));
  ASSERT_TRUE(pftest::ClickScrollBar(w, SB_LINEDOWN));
  pftest::Pump();
  EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->ensimmainen_rivi, 1);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 1);
  EXPECT_TRUE(Rivit_Varilla(w, nakyvia, UUSIN).empty());
  // The scroll bar's top brings it back.
  ASSERT_TRUE(pftest::ClickScrollBar(w, SB_TOP));
  pftest::Pump();
  EXPECT_EQ(Rivit_Varilla(w, nakyvia, UUSIN), (std::vector<int>{0, 1}));
}

TEST_F(Pitka_Sarja, LoppuNayttaaViimeisetRivitJaNappainMeneeAjanottoruudulle) {
  HWND w = Avaa_Uusimmalla(maaliin_[39]);
  const int nakyvia = nakyvia_;
  EXPECT_TRUE(Rivit_Varilla(w, nakyvia, UUSIN).empty());
  paaikkunan_nappaimet.clear();
  Loppuun(w);
  EXPECT_EQ(paaikkunan_nappaimet, (std::vector<WPARAM>{VK_END}));
  // Further down is no further; page up and line up come back.
  pftest::PressKey(w, VK_DOWN);
  pftest::Pump();
  EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->ensimmainen_rivi, 40 - nakyvia);
  pftest::PressKey(w, VK_PRIOR);
  pftest::PressKey(w, VK_UP);
  pftest::Pump();
  EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->ensimmainen_rivi, std::max(40 - 2 * nakyvia - 1, 0));
}

// Those not yet started are no lines to scroll over: the end of the class is
// its slowest finisher on the last line, not lines left empty.
TEST_F(Pitka_Sarja, LahtemattomatEivatJataTyhjiaRiveja) {
  for (int i = 0; i < 10; ++i) Radalla(sarja_, 100 + i, 41400000);  // out at 11:30
  Loppuun(Avaa_Uusimmalla(maaliin_[39]));
}

// ---- Colours, font, closing ---------------------------------------------------------------------

TEST_F(Maalitex, VaritLuokalleJaOletuksiinJaTallennus) {
  Tavallinen_Sarja();
  HWND w = Avaa(sarja_);
  constexpr COLORREF POHJA = RGB(0, 0, 128);
  vastaaja.QueueColour(POHJA);
  pftest::ChooseMenuItem(w, MAALITEX_POHJAVARI);
  pftest::Pump();
  EXPECT_EQ(sarjat[sarja_].Seurantatausta, POHJA);
  EXPECT_EQ(sarjat[0].Seurantatausta, POHJA);
  EXPECT_EQ(pftest::BackingPixel(w, 2, 9 * Rivikorkeus(sarja_) + 2), POHJA);
  vastaaja.QueueColour(RGB(255, 0, 0));
  pftest::ChooseMenuItem(w, MAALITEX_UUSIMMAN_VARI);
  vastaaja.QueueColour(RGB(0, 128, 255));
  pftest::ChooseMenuItem(w, MAALITEX_ENNUSTEVARI);
  vastaaja.QueueColour(RGB(200, 200, 200));
  pftest::ChooseMenuItem(w, MAALITEX_VALMIIDEN_VARI);
  pftest::Pump();
  EXPECT_EQ(Rivit_Varilla(w, 10, RGB(0, 128, 255)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Rivit_Varilla(w, 10, RGB(200, 200, 200)), (std::vector<int>{3, 4, 5, 6, 7}));
  // A cancelled chooser changes nothing.
  vastaaja.QueueCancel();
  pftest::ChooseMenuItem(w, MAALITEX_VALMIIDEN_VARI);
  pftest::Pump();
  EXPECT_EQ(sarjat[sarja_].Seurantateksti, RGB(200, 200, 200));
  pftest::ChooseMenuItem(w, MAALITEX_TALLENNA_VARIT);
  pftest::Pump();
  const auto Ini = [](const char* avain) {
    char arvo[32] = {};
    GetPrivateProfileString("Ruutu", avain, "", arvo, sizeof arvo, ini_polku);
    return std::string(arvo);
  };
  EXPECT_EQ(Ini("Seurantatausta"), "0x800000");
  EXPECT_EQ(Ini("Seurantauusin"), "0x0000FF");
  EXPECT_EQ(Ini("Seurantaennuste"), "0xFF8000");
  EXPECT_EQ(Ini("Seurantateksti"), "0xC8C8C8");
}

TEST_F(Maalitex, KirjasinLuokalleJaOletukseksi) {
  Tavallinen_Sarja();
  HWND w = Avaa(sarja_);
  HFONT jarjestelma = sarjat[0].FollowFont;
  ASSERT_NE(jarjestelma, nullptr);
  EXPECT_EQ(sarjat[sarja_].FollowFont, nullptr);  // it uses record 0's
  const int ennen = Rivikorkeus(sarja_);
  ASSERT_GT(ennen, 0);
  vastaaja.QueueCancel();
  pftest::ChooseMenuItem(w, MAALITEX_KIRJASIN);
  pftest::Pump();
  EXPECT_EQ(sarjat[0].FollowFont, jarjestelma);
  EXPECT_EQ(Rivikorkeus(sarja_), ennen);

  vastaaja.QueueFont("DejaVu Sans", 28, 400);
  pftest::ChooseMenuItem(w, MAALITEX_KIRJASIN);
  pftest::Pump();
  HFONT valittu = sarjat[sarja_].FollowFont;
  ASSERT_NE(valittu, nullptr);
  EXPECT_NE(valittu, jarjestelma);
  EXPECT_EQ(sarjat[0].FollowFont, valittu);
  const int jalkeen = Rivikorkeus(sarja_);
  EXPECT_GT(jalkeen, ennen);
  EXPECT_EQ(Sarjan_Seurantanaytto(0)->rivikorkeus, jalkeen);
  // Fewer lines fit now.
  RECT alue{};
  GetClientRect(w, &alue);
  EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->nakyvia_riveja, std::min<int>(7, alue.bottom / jalkeen));
  // The next display takes the chosen font with its line height.
  HWND toinen = Avaa(toinen_);
  ASSERT_TRUE(IsWindow(toinen));
  EXPECT_EQ(Rivikorkeus(toinen_), jalkeen);
}

TEST_F(Maalitex, EscSulkeeJaSeuraavaAvautuuSamaanPaikkaan) {
  HWND w = Avaa(sarja_);
  MoveWindow(w, 150, 90, 400, 200, TRUE);
  pftest::Pump();
  RECT paikka{};
  GetWindowRect(w, &paikka);
  pftest::ChooseMenuItem(w, MAALITEX_SEURAAVA);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(sarjat[sarja_].FollowWindow, nullptr);
  EXPECT_EQ(Sarjan_Maalitekstiikkuna(sarja_), nullptr);
  HWND toinen = sarjat[toinen_].FollowWindow;
  ASSERT_TRUE(IsWindow(toinen));
  RECT uusi{};
  GetWindowRect(toinen, &uusi);
  EXPECT_EQ(uusi.left, paikka.left);
  EXPECT_EQ(uusi.top, paikka.top);
  // Back to the first with the previous class; Esc closes the last one.
  pftest::ChooseMenuItem(toinen, MAALITEX_EDELLINEN);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(toinen));
  HWND kolmas = sarjat[sarja_].FollowWindow;
  ASSERT_TRUE(IsWindow(kolmas));
  EXPECT_FALSE(pftest::TimerRunning(toinen, Ajastin(toinen_)));
  pftest::PressKey(kolmas, VK_ESCAPE);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(kolmas));
  EXPECT_EQ(sarjat[sarja_].FollowWindow, nullptr);
  // Its brush went with it.
  EXPECT_EQ(sarjat[sarja_].FollowBrush, nullptr);
}

// Moving to a class whose display is already open leaves that one open.
TEST_F(Maalitex, SeuraavaanJoAvoimeenEiSuljeSita) {
  HWND w = Avaa(sarja_);
  HWND toinen = Avaa(toinen_);
  pftest::ChooseMenuItem(w, MAALITEX_SEURAAVA);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(sarjat[sarja_].FollowWindow, nullptr);
  EXPECT_TRUE(IsWindow(toinen));
  EXPECT_EQ(sarjat[toinen_].FollowWindow, toinen);
}

}  // namespace
