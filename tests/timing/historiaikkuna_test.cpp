// The timing-history window LAST5 for real under the offscreen platform: its
// place, its lines, their colours, trimming, choosing a line and its menu.
#include "timing/historiaikkuna.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/ajanotto.h"
#include "timing/historia.h"
#include "timing/seurantaikkunat.h"

namespace {

constexpr std::int32_t K10_00_00 = 36000000;
constexpr std::int32_t K10_35_12_345 = 38112345;

class Historiaikkuna : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Historiaikkunan_Dialogi();
    kirjatut_viestit.clear();
    Unohda_Toisen_Monitorin_Vastaus();
    historiaikkuna = nullptr;
    historiavalinnat = 0;
    historian_riviraja = HISTORIAN_OLETUSRAJA;
    std::memcpy(varit_, Journal_Varit, sizeof varit_);
    std::memcpy(kirjasinlaji_, Journal_Kirjasinlaji, sizeof kirjasinlaji_);
    korkeus_ = Journal_Korkeus;
    paaikkuna = Luo_Testi_Ikkuna("HistoriaPaaikkuna", Kirjaava_Proseduuri, "Vantra", 300, 200);
    ASSERT_TRUE(IsWindow(paaikkuna));
    sarja_ = Tee_Testisarja("H21", 1);
    toinen_sarja_ = Tee_Testisarja("D35", 101);
    ASSERT_GE(sarja_, 1);
    ASSERT_GE(toinen_sarja_, 1);
  }
  void TearDown() override {
    if (IsWindow(historiaikkuna)) DestroyWindow(historiaikkuna);
    historiaikkuna = nullptr;
    pftest::Pump();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    historiavalinnat = 0;
    historian_riviraja = HISTORIAN_OLETUSRAJA;
    std::memcpy(Journal_Varit, varit_, sizeof varit_);
    std::memcpy(Journal_Kirjasinlaji, kirjasinlaji_, sizeof kirjasinlaji_);
    Journal_Korkeus = korkeus_;
    Unohda_Toisen_Monitorin_Vastaus();
    kirjatut_viestit.clear();
    Kisatesti::TearDown();
  }

  // Opens the window as the menu command does.
  HWND Avaa() {
    historiaikkuna = CreateDialogParam(nullptr, "LAST5", paaikkuna, DlgLast5, 0);
    pftest::Pump();
    return historiaikkuna;
  }
  HWND Lista() const { return GetDlgItem(historiaikkuna, HISTORIA_LISTA); }
  int Riveja() const { return static_cast<int>(SendMessage(Lista(), LB_GETCOUNT, 0, 0)); }
  std::string Rivi(int i) const {
    char teksti[512] = "";
    SendMessage(Lista(), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
    return teksti;
  }
  RECT Paikka() const {
    RECT r{};
    GetWindowRect(historiaikkuna, &r);
    return r;
  }
  static std::string Journal(const char* avain) {
    char arvo[128] = "";
    GetPrivateProfileString("Journal", avain, "(ei)", arvo, sizeof arvo, ini_polku);
    return arvo;
  }
  // A point of the client area in the coordinates of the window's picture,
  // which begins inside the caption and the sizing frame (the menu bar is
  // above the client area).
  int Kuvassa_Y(int y) const {
    RECT ikkuna{};
    GetWindowRect(historiaikkuna, &ikkuna);
    POINT kulma{0, 0};
    ClientToScreen(historiaikkuna, &kulma);
    return y + static_cast<int>(kulma.y - ikkuna.top) - GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYFRAME);
  }
  static LPARAM Tieto(int karsina, int vari) { return static_cast<LPARAM>(karsina + 1) * 65536 + vari; }
  std::vector<Kirjattu_Viesti> Paaikkunan_Komennot() const { return Ikkunan_Viestit(paaikkuna, WM_COMMAND); }

  int sarja_ = 0;
  int toinen_sarja_ = 0;
  std::uint32_t varit_[6] = {};
  char kirjasinlaji_[sizeof Journal_Kirjasinlaji] = {};
  int korkeus_ = 12;
};

}  // namespace

// ---- Opening and its place -------------------------------------------------------------

TEST_F(Historiaikkuna, AvautuuOtsikollaJaValikollaJaKirjaaTilan) {
  ASSERT_NE(Avaa(), nullptr);
  char otsikko[64] = "";
  GetWindowText(historiaikkuna, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "(53) Ajanoton historiaa");
  HMENU valikko = GetMenu(historiaikkuna);
  ASSERT_NE(valikko, nullptr);
  char teksti[64] = "";
  GetMenuString(valikko, 0, teksti, sizeof teksti, MF_BYPOSITION);
  EXPECT_STREQ(teksti, "Loki-ikkunan hienosäätö");
  const std::pair<UINT, const char*> kohdat[] = {{40564, "&Tyhjää"}, {40565, "&Asetukset"}, {40566, "&Sulje "}};
  for (const auto& [id, odotettu] : kohdat) {
    GetMenuString(valikko, id, teksti, sizeof teksti, MF_BYCOMMAND);
    EXPECT_STREQ(teksti, odotettu) << id;
  }
  EXPECT_EQ(Journal("status"), "open");
}

struct Paikkatapaus {
  const char* nimi;
  int vastaus;
  int vasen;
};
class Toinen_Monitori : public Historiaikkuna, public ::testing::WithParamInterface<Paikkatapaus> {};
void PrintTo(const Paikkatapaus& t, std::ostream* os) { *os << t.nimi; }

// A place right of the primary screen: No puts the window at its left edge
// at the stored top, Yes keeps the place; the size is the stored one.
TEST_P(Toinen_Monitori, PaikkaNaytonUlkopuolella) {
  const auto& t = GetParam();
  WritePrivateProfileString("Journal", "window", " 5000,120, 5600,420 ", ini_polku);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(t.vastaus);
  ASSERT_NE(Avaa(), nullptr);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.Texts()[0], "Onko päällä ja käytetäänkö?");
  const RECT r = Paikka();
  EXPECT_EQ(r.left, t.vasen);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(r.right - r.left, 600);
  EXPECT_EQ(r.bottom - r.top, 300);
}

INSTANTIATE_TEST_SUITE_P(Vastaus, Toinen_Monitori,
                         ::testing::Values(Paikkatapaus{"Ei", IDNO, 2}, Paikkatapaus{"Kylla", IDYES, 5000}));

TEST_F(Historiaikkuna, PaikkaNaytollaEiKysyJaTallentuuSuljettaessa) {
  WritePrivateProfileString("Journal", "window", " 100,120, 700,420 ", ini_polku);
  pftest::ScriptedResponder vastaaja;
  ASSERT_NE(Avaa(), nullptr);
  EXPECT_TRUE(vastaaja.shown.empty());
  const RECT r = Paikka();
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(r.right, 700);
  EXPECT_EQ(r.bottom, 420);
  MoveWindow(historiaikkuna, 150, 160, 500, 250, TRUE);
  pftest::Pump();
  DestroyWindow(historiaikkuna);
  // The blanks around it are trimmed when read.
  EXPECT_EQ(Journal("window"), "150,160, 650,410");
  // Opened and closed again, it neither moves nor grows.
  for (int kerta = 0; kerta < 2; ++kerta) {
    ASSERT_NE(Avaa(), nullptr);
    const RECT uusi = Paikka();
    EXPECT_EQ(uusi.left, 150);
    EXPECT_EQ(uusi.top, 160);
    EXPECT_EQ(uusi.right, 650);
    EXPECT_EQ(uusi.bottom, 410);
    DestroyWindow(historiaikkuna);
    EXPECT_EQ(Journal("window"), "150,160, 650,410");
  }
}

// Without a stored place the window sits 36 pixels above the screen's bottom.
TEST_F(Historiaikkuna, IlmanPaikkaaAlareunaan) {
  ASSERT_NE(Avaa(), nullptr);
  const RECT r = Paikka();
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN) - 36);
  EXPECT_GT(r.right - r.left, 300);
}

// The list fills the client area, 2 pixels in from each edge.
TEST_F(Historiaikkuna, ListaTayttaaIkkunan) {
  ASSERT_NE(Avaa(), nullptr);
  for (const SIZE koko : {SIZE{700, 420}, SIZE{380, 200}}) {
    SCOPED_TRACE(koko.cx);
    SetWindowPos(historiaikkuna, nullptr, 0, 0, koko.cx, koko.cy, SWP_NOMOVE | SWP_NOZORDER);
    pftest::Pump();
    RECT alue{};
    GetClientRect(historiaikkuna, &alue);
    const RECT r = pftest::RectIn(Lista(), historiaikkuna);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, alue.right - 2);
    EXPECT_EQ(r.bottom, alue.bottom - 2);
  }
}

// ---- Lines -------------------------------------------------------------------------------

struct Rajatapaus {
  const char* nimi;
  const char* lokirivit;  // [Journal] Lokirivit, null: none
  int riveja;             // lines written
  int jaljella;           // lines kept
};
class Rajat : public Historiaikkuna, public ::testing::WithParamInterface<Rajatapaus> {};
void PrintTo(const Rajatapaus& t, std::ostream* os) { *os << t.nimi; }

// The newest line is on top; past the limit the oldest go from the bottom.
TEST_P(Rajat, YlimenevatVanhimmatPoistuvat) {
  const auto& t = GetParam();
  if (t.lokirivit != nullptr) WritePrivateProfileString("Journal", "Lokirivit", t.lokirivit, ini_polku);
  ASSERT_NE(Avaa(), nullptr);
  for (int i = 1; i <= t.riveja; ++i) {
    const std::string rivi = "Rivi " + std::to_string(i);
    ASSERT_EQ(Lisaa_Historiarivi(rivi.c_str(), 4), 0);
  }
  pftest::Pump();
  ASSERT_EQ(Riveja(), t.jaljella);
  EXPECT_EQ(Rivi(0), "Rivi " + std::to_string(t.riveja));
  EXPECT_EQ(Rivi(t.jaljella - 1), "Rivi " + std::to_string(t.riveja - t.jaljella + 1));
}

INSTANTIATE_TEST_SUITE_P(Lokirivit, Rajat,
                         ::testing::Values(Rajatapaus{"Oletus500", nullptr, 501, 500},
                                           Rajatapaus{"Asetus500", "500", 501, 500},
                                           Rajatapaus{"Asetus3", "3", 5, 3},
                                           Rajatapaus{"NollaPitaaEntisen", "0", 501, 500}));

TEST_F(Historiaikkuna, RivitPiirtyvatVarinumeronsaTaustalla) {
  for (int i = 0; i < 6; ++i) Journal_Varit[i] = RGB(10 + 40 * i, 200 - 30 * i, 100);
  // Penalty lines are black by default: their text must still show.
  Journal_Varit[1] = RGB(0, 0, 0);
  ASSERT_NE(Avaa(), nullptr);
  SetWindowPos(historiaikkuna, nullptr, 0, 0, 640, 320, SWP_NOMOVE | SWP_NOZORDER);
  const int karsina = Lisaa_Kilpailija(sarja_, 12, "Rinne Aamu", 0);
  ASSERT_GE(karsina, 0);
  // Colour numbers 9, 7, 6, ... 0 from the top; 9 is none of them and draws as 0.
  const int numerot[] = {0, 1, 2, 3, 4, 5, 6, 7, 9};
  for (const int n : numerot) {
    const std::string rivi = "Väri " + std::to_string(n) + "\t10.00.00\t12\tH21\tRinne Aamu";
    ASSERT_EQ(Lisaa_Historiarivi(rivi.c_str(), Tieto(karsina, n)), 0);
  }
  pftest::Pump();
  const LRESULT korkeus = SendMessage(Lista(), LB_GETITEMHEIGHT, 0, 0);
  ASSERT_GT(korkeus, 0);
  const RECT alue = pftest::RectIn(Lista(), historiaikkuna);
  const int x = alue.right - 30;  // past the text
  const COLORREF odotetut[] = {Journal_Varit[0], 0x008080, 0x00FFFF, Journal_Varit[5], Journal_Varit[4],
                               Journal_Varit[3], Journal_Varit[2], Journal_Varit[1], Journal_Varit[0]};
  for (int i = 0; i < 9; ++i) {
    const int y = alue.top + 2 + static_cast<int>(korkeus) * i + static_cast<int>(korkeus) / 2;
    EXPECT_EQ(pftest::ShownPixel(historiaikkuna, x, Kuvassa_Y(y)), odotetut[i]) << "line " << i;
  }
  // The text of a dark line shows on it (a margin keeps the lines around out).
  const RECT musta{alue.left + 2, Kuvassa_Y(alue.top + 4 + static_cast<int>(korkeus) * 7), alue.left + 120,
                   Kuvassa_Y(alue.top + static_cast<int>(korkeus) * 8)};
  EXPECT_GT(pftest::ShownInk(historiaikkuna, musta), 10);
}

TEST_F(Historiaikkuna, KuvaJokaisenVarisistaRiveista) {
  ASSERT_NE(Avaa(), nullptr);
  // As wide as it opens without a stored place: every column shows.
  RECT r = Paikka();
  SetWindowPos(historiaikkuna, nullptr, 0, 0, r.right - r.left, 260, SWP_NOMOVE | SWP_NOZORDER);
  const int karsina = Lisaa_Kilpailija(sarja_, 12, "Rinne Aamu", 0);
  ASSERT_GE(karsina, 0);
  const char* rivit[] = {
      "Stat:\tDNF\t12\tH21\tRinne Aamu",          "Sakko\t+1\t12\tH21\tRinne Aamu",
      "Lähtö\t10.00.00\t12\tH21\tRinne Aamu",     "Väliaika\t10.12.30\t12\tH21\tRinne Aamu\t2.",
      "Maali\t10.35.12,3\t12\tH21\tRinne Aamu\t35.12,3\t1.", "Pollaus\tportti 3",
      "Keltainen\t6",                             "Oliivi\t7"};
  for (int n = 0; n < 8; ++n) ASSERT_EQ(Lisaa_Historiarivi(rivit[n], Tieto(n == 5 ? -1 : karsina, n)), 0);
  pftest::Pump();
  EXPECT_FALSE(pftest::SavePicture(historiaikkuna, "ajanoton_historia").empty());
}

// A finish written by the line writer lands on top, in the finish colour.
TEST_F(Historiaikkuna, MaalirivinKirjoittajaltaYlimmaksi) {
  Journal_Varit[4] = RGB(255, 0, 0);
  ASSERT_NE(Avaa(), nullptr);
  SetWindowPos(historiaikkuna, nullptr, 0, 0, 640, 300, SWP_NOMOVE | SWP_NOZORDER);
  historiavalinnat = HISTORIA_HYVITYKSET;
  const int karsina = Lisaa_Kilpailija(sarja_, 12, "Rinne Aamu", 0);
  ASSERT_GE(karsina, 0);
  Kilpailija& k = *kilpailijat[karsina];
  k.Starttime = K10_00_00;
  k.Finishtime = K10_35_12_345;
  k.Totaltime = K10_35_12_345 - K10_00_00;
  k.Rank = 1;
  ASSERT_EQ(Lisaa_Historiarivi("Vanha", 0), 0);
  ASSERT_EQ(Kirjaa_Historiaan(karsina, HISTORIA_MAALI), 0);
  pftest::Pump();
  ASSERT_EQ(Riveja(), 2);
  EXPECT_EQ(Rivi(0).substr(0, 6), "Maali\t");
  EXPECT_EQ(SendMessage(Lista(), LB_GETITEMDATA, 0, 0), Tieto(karsina, 4));
  const LRESULT korkeus = SendMessage(Lista(), LB_GETITEMHEIGHT, 0, 0);
  const RECT alue = pftest::RectIn(Lista(), historiaikkuna);
  EXPECT_EQ(pftest::ShownPixel(historiaikkuna, alue.right - 30, Kuvassa_Y(alue.top + 2 + static_cast<int>(korkeus) / 2)),
            RGB(255, 0, 0));
}

// A line from a reader thread never touches the list there: the window adds
// it on its own thread.
TEST_F(Historiaikkuna, SaikeenRiviLisataanIkkunanSaikeella) {
  ASSERT_NE(Avaa(), nullptr);
  int tulos = -2;
  std::thread lukija([&tulos] { tulos = Lisaa_Historiarivi("Lukijalta", 4); });
  lukija.join();
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(Riveja(), 0);
  pftest::Pump();
  ASSERT_EQ(Riveja(), 1);
  EXPECT_EQ(Rivi(0), "Lukijalta");
  EXPECT_EQ(SendMessage(Lista(), LB_GETITEMDATA, 0, 0), 4);
}

// A line handed over by a reader thread is older than one the window's own
// thread adds after it: it goes in first and stays below.
TEST_F(Historiaikkuna, SaikeenRiviPysyyMyohemmanAlla) {
  ASSERT_NE(Avaa(), nullptr);
  std::thread lukija([] { Lisaa_Historiarivi("Lukijalta", 4); });
  lukija.join();
  ASSERT_EQ(Lisaa_Historiarivi("Omalta", 2), 0);
  pftest::Pump();
  ASSERT_EQ(Riveja(), 2);
  EXPECT_EQ(Rivi(0), "Omalta");
  EXPECT_EQ(Rivi(1), "Lukijalta");
  EXPECT_EQ(SendMessage(Lista(), LB_GETITEMDATA, 1, 0), 4);
}

TEST_F(Historiaikkuna, SaikeenRiviIlmanIkkunaaHylataan) {
  int tulos = 0;
  std::thread lukija([&tulos] { tulos = Lisaa_Historiarivi("Lukijalta", 4); });
  lukija.join();
  EXPECT_EQ(tulos, -1);
  // A window opened after it does not get it.
  ASSERT_NE(Avaa(), nullptr);
  pftest::Pump();
  EXPECT_EQ(Riveja(), 0);
}

// A new font lays the lines out again in place.
TEST_F(Historiaikkuna, UusiKirjasinPaikallaan) {
  WritePrivateProfileString("Journal", "window", " 100,120, 700,420 ", ini_polku);
  Journal_Korkeus = 8;
  ASSERT_NE(Avaa(), nullptr);
  const LRESULT pieni = SendMessage(Lista(), LB_GETITEMHEIGHT, 0, 0);
  MoveWindow(historiaikkuna, 150, 160, 500, 250, TRUE);
  Journal_Korkeus = 24;
  SendMessage(historiaikkuna, WM_COMMAND, HISTORIA_UUSI_KIRJASIN, HISTORIA_PAIKALLAAN);
  pftest::Pump();
  EXPECT_GE(SendMessage(Lista(), LB_GETITEMHEIGHT, 0, 0), pieni + 10);
  const RECT r = Paikka();
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 160);
}

// ---- Choosing a line and the menu ----------------------------------------------------------

TEST_F(Historiaikkuna, RivinValintaAvaaSeurattavienValinnanSarjalla) {
  ASSERT_NE(Avaa(), nullptr);
  SetWindowPos(historiaikkuna, nullptr, 0, 0, 640, 300, SWP_NOMOVE | SWP_NOZORDER);
  const int eka = Lisaa_Kilpailija(sarja_, 12, "Rinne Aamu", 0);
  const int toka = Lisaa_Kilpailija(toinen_sarja_, 101, "Laakso Liisa", 0);
  ASSERT_GE(eka, 0);
  ASSERT_GE(toka, 0);
  ASSERT_EQ(Lisaa_Historiarivi("Ilmoitus", 5), 0);
  ASSERT_EQ(Lisaa_Historiarivi("Toka", Tieto(toka, 4)), 0);
  ASSERT_EQ(Lisaa_Historiarivi("Eka", Tieto(eka, 2)), 0);
  pftest::Pump();
  kirjatut_viestit.clear();
  const LRESULT korkeus = SendMessage(Lista(), LB_GETITEMHEIGHT, 0, 0);
  const RECT alue = pftest::RectIn(Lista(), historiaikkuna);
  auto Napsauta = [&](int rivi) {
    const int y = alue.top + 2 + static_cast<int>(korkeus) * rivi + static_cast<int>(korkeus) / 2;
    pftest::DragMouse(historiaikkuna, alue.left + 20, y, alue.left + 20, y);
    pftest::Pump();
  };
  Napsauta(1);
  auto komennot = Paaikkunan_Komennot();
  ASSERT_EQ(komennot.size(), 1u);
  EXPECT_EQ(komennot[0].wParam, MAKEWPARAM(40009, 2));
  EXPECT_EQ(komennot[0].lParam, toinen_sarja_);
  Napsauta(0);
  komennot = Paaikkunan_Komennot();
  ASSERT_EQ(komennot.size(), 2u);
  EXPECT_EQ(komennot[1].lParam, sarja_);
  // A line of no competitor chooses nothing.
  Napsauta(2);
  EXPECT_EQ(Paaikkunan_Komennot().size(), 2u);
}

TEST_F(Historiaikkuna, TyhjaaTyhjentaaJaAsetuksetPyytaaSivunsa) {
  ASSERT_NE(Avaa(), nullptr);
  ASSERT_EQ(Lisaa_Historiarivi("Eka", 0), 0);
  ASSERT_EQ(Lisaa_Historiarivi("Toka", 0), 0);
  pftest::Pump();
  ASSERT_EQ(Riveja(), 2);
  kirjatut_viestit.clear();
  pftest::ChooseMenuItem(historiaikkuna, HISTORIA_TYHJAA);
  pftest::Pump();
  EXPECT_EQ(Riveja(), 0);
  EXPECT_TRUE(Paaikkunan_Komennot().empty());
  pftest::ChooseMenuItem(historiaikkuna, HISTORIA_ASETUKSET);
  pftest::Pump();
  const auto komennot = Paaikkunan_Komennot();
  ASSERT_EQ(komennot.size(), 1u);
  EXPECT_EQ(komennot[0].wParam, MAKEWPARAM(1004, 3));
  EXPECT_EQ(komennot[0].lParam, 9);
}

struct Sulkutapaus {
  const char* nimi;
  UINT viesti;
  WPARAM wParam;
};
class Sulkeminen : public Historiaikkuna, public ::testing::WithParamInterface<Sulkutapaus> {};
void PrintTo(const Sulkutapaus& t, std::ostream* os) { *os << t.nimi; }

// Closing is the main window's: it keeps the handle and the menu text.
TEST_P(Sulkeminen, PyytaaPaaikkunaaSulkemaan) {
  const auto& t = GetParam();
  ASSERT_NE(Avaa(), nullptr);
  kirjatut_viestit.clear();
  if (t.viesti == 0)
    pftest::ChooseMenuItem(historiaikkuna, HISTORIA_SULJE);
  else
    SendMessage(historiaikkuna, t.viesti, t.wParam, 0);
  pftest::Pump();
  EXPECT_TRUE(IsWindow(historiaikkuna));
  const auto komennot = Paaikkunan_Komennot();
  ASSERT_EQ(komennot.size(), 1u);
  EXPECT_EQ(komennot[0].wParam, 40279u);
  EXPECT_EQ(komennot[0].lParam, 3);
}

INSTANTIATE_TEST_SUITE_P(Tavat, Sulkeminen,
                         ::testing::Values(Sulkutapaus{"Valikko", 0, 0}, Sulkutapaus{"Esc", WM_COMMAND, IDCANCEL},
                                           Sulkutapaus{"Sulje", WM_CLOSE, 0}));

// Esc pressed in the list asks the main window as the menu does.
TEST_F(Historiaikkuna, EscListassaPyytaaSulkemista) {
  ASSERT_NE(Avaa(), nullptr);
  kirjatut_viestit.clear();
  pftest::PressKey(Lista(), VK_ESCAPE);
  pftest::Pump();
  EXPECT_TRUE(IsWindow(historiaikkuna));
  const auto komennot = Paaikkunan_Komennot();
  ASSERT_EQ(komennot.size(), 1u);
  EXPECT_EQ(komennot[0].wParam, 40279u);
  EXPECT_EQ(komennot[0].lParam, 3);
}

// With no main window to ask, the window closes itself.
TEST_F(Historiaikkuna, IlmanPaaikkunaaSulkeutuuItse) {
  ASSERT_NE(Avaa(), nullptr);
  HWND omistaja = paaikkuna;
  paaikkuna = nullptr;
  SendMessage(historiaikkuna, WM_CLOSE, 0, 0);
  pftest::Pump();
  paaikkuna = omistaja;
  EXPECT_EQ(historiaikkuna, nullptr);
  EXPECT_TRUE(Paaikkunan_Komennot().empty());
}

// The destroyed window forgets its handle and keeps its place.
TEST_F(Historiaikkuna, TuhottuUnohtaaKahvansa) {
  ASSERT_NE(Avaa(), nullptr);
  DestroyWindow(historiaikkuna);
  EXPECT_EQ(historiaikkuna, nullptr);
  EXPECT_NE(Journal("window"), "(ei)");
  EXPECT_EQ(Lisaa_Historiarivi("Ei ikkunaa", 0), -1);
}
