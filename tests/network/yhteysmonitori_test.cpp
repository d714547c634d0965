// The network monitor window, for real under the offscreen platform, and the
// three network logs.
#include "network/yhteysmonitori.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "devices/kellolaitteet.h"
#include "frame/kehys.h"
#include "frame/viestitaulu.h"
#include "network/verkko.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"
#include "timing/ajanotto.h"
#include "timing/kisakello.h"

namespace {

// A socket value no test ever opens: the monitor only asks whether a link is open.
constexpr SOCKET AUKI = 1000001;

// The fields run year, month, weekday, day, hour, minute, second, millisecond, so this is
// 2026-12-13 09:05:07,042. The log tests compare whole lines and a dated file name against it, so
// a change here changes their expected texts.
void Lue_Testikello(SYSTEMTIME* st) { *st = SYSTEMTIME{2026, 12, 0, 13, 9, 5, 7, 42}; }
// Returns at once, so code that waits through the race clock's source does not slow the tests.
void Ei_Odota(DWORD) {}

std::uint32_t Osoite(const char* teksti) {
  in_addr a{};
  inet_pton(AF_INET, teksti, &a);
  return a.s_addr;
}

// Puts each row of both global tables into its closed state. INVALID_SOCKET is what keeps a row
// off the monitor; the other fields are reset so that nothing from an earlier test or case shows
// through when a row is opened again.
void Tyhjenna_Taulut() {
  for (Lahetysyhteys& y : lahetysyhteydet) {
    y.soketti = INVALID_SOCKET;
    y.osoite = 0;
    y.lohkolaskuri = -1;
    y.portti = 0;
    std::memset(y.nimi, 0, sizeof y.nimi);
    y.vain_omat = 0;
  }
  for (Vastaanottoyhteys& y : vastaanottoyhteydet) {
    y.soketti = INVALID_SOCKET;
    y.osoite = 0xFFFFFFFFu;
    y.sanomia = 0;
    y.valvontoja = 0;
    std::memset(y.nimi, 0, sizeof y.nimi);
  }
}

// Makes outgoing row i look open without a real socket. snprintf cuts a long name and always ends
// it with a zero, so the tests of an unended name overwrite the field after this call.
void Lahteva(int i, const char* nimi, const char* osoite, int portti, int lohkoja, bool vain_omat) {
  Lahetysyhteys& y = lahetysyhteydet[i];
  y.soketti = AUKI;
  y.osoite = Osoite(osoite);
  y.portti = static_cast<std::uint16_t>(portti);
  y.lohkolaskuri = lohkoja;
  y.vain_omat = vain_omat ? 1 : 0;
  std::snprintf(y.nimi, sizeof y.nimi, "%s", nimi);
}

// Makes incoming row i look open. The count valvontoja picks the colour: 0 gives the normal
// receiving colour, a count above 0 the waiting colour.
void Saapuva(int i, const char* nimi, const char* osoite, unsigned sanomia, unsigned valvontoja) {
  Vastaanottoyhteys& y = vastaanottoyhteydet[i];
  y.soketti = AUKI;
  y.osoite = Osoite(osoite);
  y.sanomia = sanomia;
  y.valvontoja = valvontoja;
  std::snprintf(y.nimi, sizeof y.nimi, "%s", nimi);
}

// Reads one key of the Network section straight from the file, past the monitor's own settings. A
// missing key gives "(ei)", so a test can tell a key that was never written from one written with
// some value.
std::string Asetus(const char* avain) {
  char arvo[128] = {};
  GetPrivateProfileString("Network", avain, "(ei)", arvo, sizeof arvo, ini_polku);
  return arvo;
}

// The monitor, the main window, the toolbar, both connection tables and the settings are globals,
// so the fixture puts them into a known state before each test and clears them after it. A test
// fills the tables and the file first and then calls Avaa, because opening reads the settings.
class Yhteysmonitori : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    Rekisteroi_Resurssit();
    // Without a toolbar the monitor's place cannot depend on one left by other code. The test that
    // needs a toolbar makes its own.
    aiempi_tyokalurivi_ = tyokalurivi;
    tyokalurivi = nullptr;
    paaikkuna = Luo_Testi_Ikkuna("MonitoriPaaikkuna", DefWindowProc, "Vantra", 800, 500);
    ASSERT_TRUE(IsWindow(paaikkuna));
    Tyhjenna_Taulut();
    yhteysmonitorin_asetukset = Yhteysmonitorin_Asetukset{};
    Aseta_Kisakellon_Lahde(Lue_Testikello, Ei_Odota);
    Unohda_Toisen_Monitorin_Vastaus();
  }
  // The monitor goes first, while the main window and the settings still exist. The pump then
  // handles messages still queued before the tables are cleared, and the main window is destroyed
  // only after that.
  void TearDown() override {
    if (IsWindow(yhteysmonitori)) DestroyWindow(yhteysmonitori);
    yhteysmonitori = nullptr;
    pftest::Pump();
    Tyhjenna_Taulut();
    yhteysmonitorin_asetukset = Yhteysmonitorin_Asetukset{};
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    // SetUp left this null, so a window found here was made by the test itself. It has to be
    // destroyed before the earlier handle is put back, or its handle would be lost.
    if (IsWindow(tyokalurivi)) DestroyWindow(tyokalurivi);
    tyokalurivi = aiempi_tyokalurivi_;
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Unohda_Toisen_Monitorin_Vastaus();
    Testikansio::TearDown();
  }

  // The default place lies right of the test screen: the second-monitor
  // question is answered Yes (keep the place) unless a test answers itself.
  pftest::ScriptedResponder toinen_monitori_;

  // Distinct colours, so that each kind of line can be told apart on screen.
  void Kirjoita_Varit() {
    // A COLORREF holds blue, green and red from the high byte down, so 0x00C000 is green and
    // 0x0000FF is red. Call this before Avaa, since the values reach the monitor through the file.
    WritePrivateProfileString("Network", "Teksti", "0x000000", ini_polku);
    WritePrivateProfileString("Network", "Tausta", "0xFFFFFF", ini_polku);
    WritePrivateProfileString("Network", "KTeksti", "0x00C000", ini_polku);
    WritePrivateProfileString("Network", "HTeksti", "0x0000FF", ini_polku);
    WritePrivateProfileString("Network", "Merkki", "16", ini_polku);
  }

  // Goes through the main window's command table, as a menu choice would. Command 40583 with
  // lParam 0 is a toggle: it opens a closed monitor and closes an open one, and in the second case
  // the return value is null. The tests use that second call to close the window and have its
  // place saved.
  HWND Avaa() {
    Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, paaikkuna, 40583, 0);
    pftest::Pump();
    return yhteysmonitori;
  }

  // Screen coordinates of the whole window. The monitor must be open, for otherwise the rectangle
  // stays all zeros and looks like a real place.
  RECT Paikka() const {
    RECT r{};
    GetWindowRect(yhteysmonitori, &r);
    return r;
  }

  HWND aiempi_tyokalurivi_ = nullptr;
};

// Pixels of exactly this colour in the monitor's drawing.
int Pikseleita(HWND monitori, COLORREF vari) {
  // Looks at the child window that carries the drawing, not at the frame around it. Only exact
  // matches count, so a blended pixel at the edge of a letter is left out; the tests therefore ask
  // for more than 20 pixels, not for a fixed number.
  HWND ikkuna = GetDlgItem(monitori, YHTEYSMONITORIN_PINTA);
  RECT r{};
  GetClientRect(ikkuna, &r);
  int n = 0;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x)
      if (pftest::BackingPixel(ikkuna, x, y) == vari) ++n;
  return n;
}

// ---- Lines ---------------------------------------------------------------------------------------

struct Rivitapaus {
  const char* nimi;
  // A plain function pointer, so the lambdas in the case table cannot capture anything and work on
  // the global tables alone.
  void (*tayta)();
  std::vector<std::string> tekstit;
  // Runs in step with tekstit: colour i belongs to text i. The two must have the same length,
  // because the test checks only the number of texts before it indexes both.
  std::vector<COLORREF> varit;
};

// The three colours differ, so the colour of a line tells which setting it was taken from. The
// arrow follows vain_omat: 0 gives "==>", 1 gives "-->", and an incoming row has "<--". With no
// open row there is still one line, in the waiting colour.
TEST_F(Yhteysmonitori, RivitJaVaritTauluista) {
  yhteysmonitorin_asetukset.teksti = 0x111111;
  yhteysmonitorin_asetukset.kteksti = 0x222222;
  yhteysmonitorin_asetukset.hteksti = 0x333333;
  const Rivitapaus tapaukset[] = {
      {"ei mitaan", [] {}, {"Ei yhteyksiä muualle"}, {0x333333}},
      {"valittava", [] { Lahteva(0, "PC-7", "10.0.0.12", 1440, 5, false); }, {"==> PC-7[10.0.0.12:1440] (5)"},
       {0x111111}},
      {"vain omat", [] { Lahteva(4, "PC-3", "192.168.1.20", 1441, 0, true); }, {"--> PC-3[192.168.1.20:1441] (0)"},
       {0x111111}},
      {"saapuva", [] { Saapuva(2, "PC-9", "10.0.0.40", 17, 0); }, {"<-- PC-9[10.0.0.40] (17)"}, {0x222222}},
      {"odottava", [] { Saapuva(2, "PC-9", "10.0.0.40", 17, 1); }, {"<-- PC-9[10.0.0.40] (17)"}, {0x333333}},
      {"suljettu ei nay",
       [] {
         // Both rows are filled in completely and only then lose their sockets, which shows that
         // the socket alone decides whether a row is listed.
         Lahteva(1, "PC-2", "10.0.0.2", 1440, 3, false);
         lahetysyhteydet[1].soketti = INVALID_SOCKET;
         Saapuva(5, "PC-5", "10.0.0.5", 1, 0);
         vastaanottoyhteydet[5].soketti = INVALID_SOCKET;
       },
       {"Ei yhteyksiä muualle"},
       {0x333333}},
      {"lahtevat ensin",
       [] {
         // Filled in the opposite order to the one expected. Row 3 must come before row 11, and
         // both before the incoming row 0, so the lines follow the tables and not the order of
         // filling. The 4 keep-alives give the incoming line the waiting colour.
         Saapuva(0, "PC-1", "10.0.0.1", 2, 4);
         Lahteva(11, "PC-12", "10.0.0.112", 1500, 12000, true);
         Lahteva(3, "", "10.0.0.13", 1440, 0, false);
       },
       {"==> [10.0.0.13:1440] (0)", "--> PC-12[10.0.0.112:1500] (12000)", "<-- PC-1[10.0.0.1] (2)"},
       {0x111111, 0x111111, 0x333333}},
  };
  for (const Rivitapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Tyhjenna_Taulut();
    t.tayta();
    Yhteysmonitorin_Rivi rivit[YHTEYSMONITORIN_RIVEJA];
    const int n = Yhteysmonitorin_Rivit(rivit);
    // Stops the test on a mismatch, since the loop below uses n to index the expected vectors.
    ASSERT_EQ(n, static_cast<int>(t.tekstit.size()));
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(std::string(rivit[i].teksti), t.tekstit[static_cast<std::size_t>(i)]);
      EXPECT_EQ(rivit[i].vari, t.varit[static_cast<std::size_t>(i)]);
    }
  }
}

// The name field is filled to its last byte and has no ending zero. The line must still stop after
// 63 letters and go on with the address, without running into the fields that follow.
TEST_F(Yhteysmonitori, NimiIlmanLoppunollaaEiLueYli) {
  Saapuva(0, "", "10.0.0.1", 0, 0);
  std::memset(vastaanottoyhteydet[0].nimi, 'N', sizeof vastaanottoyhteydet[0].nimi);
  Yhteysmonitorin_Rivi rivit[YHTEYSMONITORIN_RIVEJA];
  ASSERT_EQ(Yhteysmonitorin_Rivit(rivit), 1);
  EXPECT_EQ(std::string(rivit[0].teksti), "<-- " + std::string(63, 'N') + "[10.0.0.1] (0)");
}

// The same check for an outgoing row. As vain_omat is no longer 0 here, the line starts with "-->"
// although Lahteva was called with false.
TEST_F(Yhteysmonitori, LahtevanNimiIlmanLoppunollaaEiLueYli) {
  Lahteva(11, "", "10.0.0.2", 1440, 3, false);
  lahetysyhteydet[11].vain_omat = 0x4D4D4D4D;  // letters right after the name, were it read on
  std::memset(lahetysyhteydet[11].nimi, 'M', sizeof lahetysyhteydet[11].nimi);
  Yhteysmonitorin_Rivi rivit[YHTEYSMONITORIN_RIVEJA];
  ASSERT_EQ(Yhteysmonitorin_Rivit(rivit), 1);
  EXPECT_EQ(std::string(rivit[0].teksti), "--> " + std::string(63, 'M') + "[10.0.0.2:1440] (3)");
}

// ---- The window ----------------------------------------------------------------------------------

TEST_F(Yhteysmonitori, YksiValittavaYhteysKuvana) {
  Kirjoita_Varit();
  Lahteva(0, "PC-7", "10.0.0.12", 1440, 5, false);
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  char otsikko[64] = {};
  GetWindowText(m, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "YhteysMonitori");
  // Timer 13368 redraws the monitor. Other tests fire it by hand instead of waiting for it.
  EXPECT_TRUE(pftest::TimerRunning(m, 13368));
  RECT alue{};
  GetClientRect(m, &alue);
  EXPECT_EQ(alue.bottom, yhteysmonitorin_asetukset.rivikorkeus);  // one row
  EXPECT_GT(Pikseleita(m, 0x000000), 20);  // the outgoing line
  // Red is the waiting colour, which the line for having no connections uses too, so a zero count
  // rules out both.
  EXPECT_EQ(Pikseleita(m, 0x0000FF), 0);
  // The last pixel of the last row has the background colour, so the fill reaches the corner of
  // the drawing.
  EXPECT_EQ(pftest::BackingPixel(GetDlgItem(m, YHTEYSMONITORIN_PINTA), alue.right - 1, alue.bottom - 1), 0xFFFFFFu);
  EXPECT_FALSE(pftest::SavePicture(m, "yhteysmonitori.png").empty());
}

// Writing to the table does not redraw anything by itself; the timer does. Each step also expects
// no pixels of the other colour, so the old text has to be wiped before the new is drawn, and not
// merely drawn over.
TEST_F(Yhteysmonitori, OdotusvariVartioinnistaJaTakaisin) {
  Kirjoita_Varit();
  Saapuva(3, "PC-9", "10.0.0.40", 8, 0);
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  EXPECT_GT(Pikseleita(m, 0x00C000), 20);
  EXPECT_EQ(Pikseleita(m, 0x0000FF), 0);
  vastaanottoyhteydet[3].valvontoja = 1;  // the first keep-alive went out
  pftest::FireTimer(m, 13368);
  pftest::Pump();
  EXPECT_GT(Pikseleita(m, 0x0000FF), 20);
  EXPECT_EQ(Pikseleita(m, 0x00C000), 0);
  vastaanottoyhteydet[3].valvontoja = 0;  // the peer was heard
  pftest::FireTimer(m, 13368);
  pftest::Pump();
  EXPECT_GT(Pikseleita(m, 0x00C000), 20);
  EXPECT_EQ(Pikseleita(m, 0x0000FF), 0);
}

TEST_F(Yhteysmonitori, EiYhteyksiaOdotusvarilla) {
  Kirjoita_Varit();
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  EXPECT_GT(Pikseleita(m, 0x0000FF), 20);
  EXPECT_EQ(Pikseleita(m, 0x000000), 0);
  pftest::SavePicture(m, "yhteysmonitori_tyhja.png");
}

TEST_F(Yhteysmonitori, Komento40583AvaaJaSulkee) {
  HMENU valikko = LoadMenu(GetModuleHandle(nullptr), "TULOS");
  ASSERT_NE(valikko, nullptr);
  char teksti[64] = {};
  GetMenuString(valikko, 40583, teksti, sizeof teksti, MF_BYCOMMAND);
  EXPECT_STREQ(teksti, "&Yhteydet työasemiin");
  DestroyMenu(valikko);

  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  // This second call closes the monitor, hence the null.
  EXPECT_EQ(Avaa(), nullptr);
  EXPECT_FALSE(IsWindow(m));
  // Closing wrote the place.
  EXPECT_NE(Asetus("window"), "(ei)");
  HWND toinen = Avaa();
  EXPECT_TRUE(IsWindow(toinen));
  // lParam other than 0 only closes.
  Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, paaikkuna, 40583, 1);
  EXPECT_FALSE(IsWindow(toinen));
  // With the monitor already closed, lParam 1 must not open it.
  Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, paaikkuna, 40583, 1);
  EXPECT_EQ(yhteysmonitori, nullptr);
}

// The four numbers are left, top, right and bottom. Only the corner is compared with the file; the
// size is taken from the open window. A window 260 wide and 20 high, for example, would be saved
// as "300,250, 560,270".
TEST_F(Yhteysmonitori, PaikkaTalteenJaTakaisin) {
  WritePrivateProfileString("Network", "window", " 300,250, 500,300 ", ini_polku);
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  RECT r = Paikka();
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 250);
  const int leveys = r.right - r.left;
  const int korkeus = r.bottom - r.top;
  ASSERT_GT(leveys, 0);
  ASSERT_GT(korkeus, 0);
  Avaa();  // closes
  ASSERT_FALSE(IsWindow(m));
  char odotettu[64];
  std::snprintf(odotettu, sizeof odotettu, "%d,%d, %d,%d", 300, 250, 300 + leveys, 250 + korkeus);
  EXPECT_EQ(Asetus("window"), odotettu);  // the blanks around it are trimmed when read
  m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  r = Paikka();
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 250);
}

// The window does open at the negative place; it is on saving that each negative coordinate
// becomes 0. The first five characters "0,0, " cover left and top, as the rest depends on the
// window's size.
TEST_F(Yhteysmonitori, NegatiivinenPaikkaTallentuuNollana) {
  WritePrivateProfileString("Network", "window", " -40,-30, 100,100 ", ini_polku);
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  ASSERT_EQ(Paikka().left, -40);
  ASSERT_EQ(Paikka().top, -30);
  Avaa();
  EXPECT_EQ(Asetus("window").substr(0, 5), "0,0, ");
}

// A place no screen can have (a hand-edited or damaged file) opens at 1000, 200.
TEST_F(Yhteysmonitori, MahdotonPaikkaAvautuuOletukseen) {
  // The cases take the largest and the smallest int, where adding to or subtracting from the value
  // would overflow, then a place that fits an int but lies far off screen, and last a number too
  // big for 32 bits.
  for (const char* paikka : {" 2147483647,0, 2147483647,100 ", " -2147483648,0, 100,100 ",
                             " 40000,40000, 40100,40100 ", " 99999999999,5, 10,10 "}) {
    SCOPED_TRACE(paikka);
    WritePrivateProfileString("Network", "window", paikka, ini_polku);
    HWND m = Avaa();
    ASSERT_TRUE(IsWindow(m));
    EXPECT_EQ(Paikka().left, 1000);
    EXPECT_EQ(Paikka().top, 200);
    Avaa();  // closes
    ASSERT_FALSE(IsWindow(m));
    // Closing saves the place actually used, so the damaged text does not survive in the file.
    EXPECT_EQ(Asetus("window").substr(0, 10), "1000,200, ");
  }
}

// The saved text has 8 characters, too few to be taken as a place, so the toolbar decides. It
// starts at 100 and is 600 wide, which puts its right end at 700; the monitor opens 120 before
// that, at 580, and level with its top at 40.
TEST_F(Yhteysmonitori, LyhytPaikkaTyokalurivinPaahan) {
  tyokalurivi = Luo_Testi_Ikkuna("MonitoriTyokalurivi", DefWindowProc, "", 600, 30);
  ASSERT_TRUE(IsWindow(tyokalurivi));
  MoveWindow(tyokalurivi, 100, 40, 600, 30, TRUE);
  WritePrivateProfileString("Network", "window", "1,2, 3,4", ini_polku);  // shorter than 11
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  EXPECT_EQ(Paikka().left, 580);
  EXPECT_EQ(Paikka().top, 40);
}

// Every mouse message has lParam 0, so the new place can come only from the cursor position set
// with SetCursorPos. The window's corner lands on the cursor at 420, 310, but only while
// MK_LBUTTON is reported. Capture lasts from press to release.
TEST_F(Yhteysmonitori, HiirellaSiirto) {
  WritePrivateProfileString("Network", "window", " 300,250, 500,300 ", ini_polku);
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  SendMessage(m, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(GetCapture(), m);
  ASSERT_TRUE(SetCursorPos(420, 310));
  SendMessage(m, WM_MOUSEMOVE, 0, 0);  // the button is not held: stays
  EXPECT_EQ(Paikka().left, 300);
  SendMessage(m, WM_MOUSEMOVE, MK_LBUTTON, 0);
  EXPECT_EQ(Paikka().left, 420);
  EXPECT_EQ(Paikka().top, 310);
  SendMessage(m, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  // The next redraw keeps the new place.
  SendMessage(m, WM_COMMAND, YHTEYSMONITORI_PAIVITA, 0);
  EXPECT_EQ(Paikka().left, 420);
  Avaa();
  EXPECT_EQ(Asetus("window").substr(0, 9), "420,310, ");
}

// ---- The menu ------------------------------------------------------------------------------------

TEST_F(Yhteysmonitori, ValikonRivit) {
  HMENU valikko = LoadMenu(GetModuleHandle(nullptr), "NETLOGMENU");
  ASSERT_NE(valikko, nullptr);
  // The commands sit in the first submenu of the resource. They are looked up by id, so the test
  // fixes their texts but not their order.
  HMENU valinnat = GetSubMenu(valikko, 0);
  ASSERT_NE(valinnat, nullptr);
  const std::vector<std::pair<UINT, std::string>> odotetut = {
      {40066, "&Fontti"},           {40587, "&Taustan väri"},
      {40588, "Lähtevien teksti"}, {40591, "Vastaanoton normiteksti"},
      {40592, "Vastaanoton odotusteksti"}, {40068, "&Muista"},
      {40590, "&Sulje"}};
  for (const auto& [id, teksti] : odotetut) {
    char saatu[64] = {};
    GetMenuString(valinnat, id, saatu, sizeof saatu, MF_BYCOMMAND);
    EXPECT_EQ(std::string(saatu), teksti) << id;
  }
  DestroyMenu(valikko);
}

// The return value has two meanings: the chosen command, or the last error code when the menu was
// cancelled. A caller cannot tell command 2 from error 2 by the number alone.
TEST_F(Yhteysmonitori, ValikkoPalauttaaValinnanTaiVirheen) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(40588);
  EXPECT_EQ(Nayta_Verkkolokivalikko(paaikkuna, POINT{10, 10}), 40588);
  vastaaja.QueueCancel();
  // Set just before the call, because another API call in between could change the last error.
  SetLastError(2);
  EXPECT_EQ(Nayta_Verkkolokivalikko(paaikkuna, POINT{10, 10}), 2);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::PopupMenu);
}

struct Varitapaus {
  WORD komento;
  const char* avain;
  // A pointer to member lets one loop check each of the four colours, with the settings object
  // supplied at the time of the check.
  COLORREF Yhteysmonitorin_Asetukset::*kentta;
};

TEST_F(Yhteysmonitori, ValikonVaritJaSulje) {
  const Varitapaus tapaukset[] = {
      {40587, "Tausta", &Yhteysmonitorin_Asetukset::tausta},
      {40588, "Teksti", &Yhteysmonitorin_Asetukset::teksti},
      {40591, "KTeksti", &Yhteysmonitorin_Asetukset::kteksti},
      {40592, "HTeksti", &Yhteysmonitorin_Asetukset::hteksti},
  };
  const char* avaimet[] = {"Tausta", "Teksti", "KTeksti", "HTeksti"};
  // In step with avaimet. Colours are written in hexadecimal without leading zeros, so black is
  // "0x0" and red is "0xFF".
  const char* oletukset[] = {"0xF0F0F0", "0x0", "0x909090", "0xFF"};
  for (const Varitapaus& t : tapaukset) {
    SCOPED_TRACE(t.avain);
    // A null key removes the whole section, so each round starts from the defaults and the three
    // colours not chosen can be checked as well.
    WritePrivateProfileString("Network", nullptr, nullptr, ini_polku);
    HWND m = Avaa();
    ASSERT_TRUE(IsWindow(m));
    pftest::ScriptedResponder vastaaja;
    // SendMessage returns only when the click has been handled, menu and colour dialog included,
    // so both answers must be waiting before it is sent.
    vastaaja.QueueMenu(t.komento);
    vastaaja.QueueColour(0x12AB34);
    SendMessage(m, WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(yhteysmonitorin_asetukset.*t.kentta, 0x12AB34u);
    EXPECT_EQ(Asetus(t.avain), "(ei)");  // not written before Sulje
    vastaaja.QueueMenu(40590);
    SendMessage(m, WM_RBUTTONUP, 0, 0);
    pftest::Pump();
    EXPECT_FALSE(IsWindow(m));
    EXPECT_EQ(yhteysmonitori, nullptr);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Asetus(avaimet[i]), std::strcmp(avaimet[i], t.avain) == 0 ? "0x12AB34" : oletukset[i]);
    EXPECT_EQ(Asetus("FONT"), "MS Shell Dlg");
    EXPECT_EQ(Asetus("Merkki"), "9");
  }
}

TEST_F(Yhteysmonitori, ValikonFonttiJaMuista) {
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  const int rivi = yhteysmonitorin_asetukset.rivikorkeus;
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(40066);
  vastaaja.QueueFont("Courier New", 20, 400);
  SendMessage(m, WM_RBUTTONUP, 0, 0);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[1].kind, PromptKind::FontDialog);
  EXPECT_EQ(vastaaja.shown[1].text, "MS Shell Dlg");
  // The dialog's size is in tenths of a point: 9 points are 90.
  EXPECT_EQ(vastaaja.shown[1].size, 90);  // seeded with the 9 points
  EXPECT_STREQ(yhteysmonitorin_asetukset.kirjasin, "Courier New");
  EXPECT_EQ(yhteysmonitorin_asetukset.koko, 20);
  EXPECT_GT(yhteysmonitorin_asetukset.rivikorkeus, rivi);  // measured again
  vastaaja.QueueMenu(40068);
  SendMessage(m, WM_RBUTTONUP, 0, 0);
  pftest::Pump();
  EXPECT_TRUE(IsWindow(m));  // Muista keeps it open
  EXPECT_EQ(Asetus("FONT"), "Courier New");
  EXPECT_EQ(Asetus("Merkki"), "20");
  EXPECT_NE(Asetus("window"), "(ei)");
  // Read back when the monitor opens again.
  Avaa();
  // Avaa has just closed the monitor. Resetting the settings in memory means the values checked
  // below can come only from the file.
  yhteysmonitorin_asetukset = Yhteysmonitorin_Asetukset{};
  ASSERT_TRUE(IsWindow(Avaa()));
  EXPECT_STREQ(yhteysmonitorin_asetukset.kirjasin, "Courier New");
  EXPECT_EQ(yhteysmonitorin_asetukset.koko, 20);
}

// A point size the monitor cannot use is read as the default 9; the monitor
// still opens with it.
TEST_F(Yhteysmonitori, MerkkikokoRajoissa) {
  // Sizes from 1 to 144 are kept. Anything outside, such as 0, -12 or 145, becomes 9 and is not
  // moved to the nearest limit.
  const std::pair<const char*, int> tapaukset[] = {
      {"2147483647", 9}, {"40000000", 9}, {"145", 9}, {"0", 9}, {"-12", 9}, {"144", 144}, {"1", 1}, {"12", 12}};
  for (const auto& [arvo, odotettu] : tapaukset) {
    SCOPED_TRACE(arvo);
    WritePrivateProfileString("Network", "Merkki", arvo, ini_polku);
    Lue_Yhteysmonitorin_Asetukset();
    EXPECT_EQ(yhteysmonitorin_asetukset.koko, odotettu);
  }
  WritePrivateProfileString("Network", "Merkki", "2147483647", ini_polku);
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  EXPECT_EQ(yhteysmonitorin_asetukset.koko, 9);
  EXPECT_GT(yhteysmonitorin_asetukset.rivikorkeus, 0);
  EXPECT_LT(yhteysmonitorin_asetukset.rivikorkeus, 100);
}

// A cancelled menu hands back the last error, here 1 or 2, and those are also the commands that
// close the monitor. The window must not act on such a number when it comes from the menu, yet
// must still obey it as a real WM_COMMAND.
TEST_F(Yhteysmonitori, PeruttuValikkoEiSuljeVirhekoodilla) {
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  pftest::ScriptedResponder vastaaja;
  for (DWORD virhe : {1u, 2u}) {
    vastaaja.QueueCancel();
    SetLastError(virhe);
    SendMessage(m, WM_RBUTTONUP, 0, 0);
    pftest::Pump();
    EXPECT_TRUE(IsWindow(m)) << virhe;
  }
  // The commands themselves close it.
  SendMessage(m, WM_COMMAND, 2, 0);
  EXPECT_FALSE(IsWindow(m));
  m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  SendMessage(m, WM_COMMAND, 1, 0);
  EXPECT_FALSE(IsWindow(m));
  EXPECT_EQ(yhteysmonitori, nullptr);
}

// ---- Redraw requests -----------------------------------------------------------------------------

TEST_F(Yhteysmonitori, PaivityspyyntoToisestaSaikeesta) {
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  const int rivi = yhteysmonitorin_asetukset.rivikorkeus;
  RECT alue{};
  GetClientRect(m, &alue);
  ASSERT_EQ(alue.bottom, rivi);
  Lahteva(0, "PC-7", "10.0.0.12", 1440, 5, false);
  Saapuva(0, "PC-9", "10.0.0.40", 1, 0);
  std::thread saie(Paivita_Yhteysmonitori);
  saie.join();
  pftest::Pump();
  GetClientRect(m, &alue);
  EXPECT_EQ(alue.bottom, 2 * rivi);
}

// A message posted to a null window goes to the calling thread's own queue, so a request made
// without a monitor would turn up here. The first pump empties the queue of older messages.
TEST_F(Yhteysmonitori, SuljettuunEiLahetetaMitaan) {
  pftest::Pump();
  Paivita_Yhteysmonitori();
  MSG viesti{};
  bool loytyi = false;
  while (PeekMessage(&viesti, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE))
    if (viesti.wParam == YHTEYSMONITORI_PAIVITA) loytyi = true;
  EXPECT_FALSE(loytyi);
}

TEST_F(Yhteysmonitori, LuoKirjasinPaksuus) {
  struct Tapaus {
    const int* paksuus;
    int odotettu;
  };
  const int yksi = 1, normaali = 400, lihava = 700, muu = 550;
  // The weight comes through a pointer: null means normal, 1 and 700 mean bold, and any other
  // value, such as 550, falls back to 400.
  const Tapaus tapaukset[] = {{nullptr, 400}, {&yksi, 700}, {&normaali, 400}, {&lihava, 700}, {&muu, 400}};
  for (const Tapaus& t : tapaukset) {
    int korkeus = 0;
    HFONT k = Luo_Kirjasin(-16, &korkeus, t.paksuus, "Courier New");
    ASSERT_NE(k, nullptr);
    EXPECT_GT(korkeus, 0);
    HDC dc = GetDC(paaikkuna);
    HGDIOBJ vanha = SelectObject(dc, k);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmWeight, t.odotettu);
    EXPECT_EQ(tm.tmHeight, korkeus);
    // The font has to be out of the device context before DeleteObject, so the earlier one is
    // selected back first.
    SelectObject(dc, vanha);
    ReleaseDC(paaikkuna, dc);
    DeleteObject(k);
  }
}

// ---- Logs ----------------------------------------------------------------------------------------

TEST_F(Yhteysmonitori, LahetettyJaSaatuLoki) {
  // Sent and received messages go to separate files, each line with date, time, two blanks and the
  // text, ended by CR LF. A second call adds to the file and does not replace it.
  EXPECT_EQ(Kirjaa_Verkkotapahtuma("<alive>PC-7</alive>"), 1);
  EXPECT_EQ(Kirjaa_Verkkotapahtuma("u10;12"), 1);
  EXPECT_EQ(Kirjaa_Saatu_Tapahtuma("<timestamp>12:00:00,000</timestamp>"), 1);
  EXPECT_EQ(Lue_Tiedosto(Polku("Verkkotapahtumat.log")),
            "2026-12-13 09:05:07,042  <alive>PC-7</alive>\r\n"
            "2026-12-13 09:05:07,042  u10;12\r\n");
  EXPECT_EQ(Lue_Tiedosto(Polku("Saaduttapahtumat.log")),
            "2026-12-13 09:05:07,042  <timestamp>12:00:00,000</timestamp>\r\n");
}

// A directory that already has the log's name makes opening the file fail, even for a user with
// full rights. The failure shows only in the return value: 0 from the first two logs, -1 from the
// dump log, whose success value is 0.
TEST_F(Yhteysmonitori, LokiJokaEiAukeaOhitetaan) {
  std::filesystem::create_directory(Polku("Verkkotapahtumat.log"));
  std::filesystem::create_directory(Polku("Saaduttapahtumat.log"));
  std::filesystem::create_directory(Polku("dump_loki_20261213.log"));
  EXPECT_EQ(Kirjaa_Verkkotapahtuma("x"), 0);
  EXPECT_EQ(Kirjaa_Saatu_Tapahtuma("x"), 0);
  EXPECT_EQ(Kirjaa_Dumppiloki(0, "x", 0), -1);
}

// The brackets hold the message count of the device on that port, then the port. Port 3 has the
// count 5, giving (5/3). Ports -1 and 20 must not be used as an index, so their count is written
// as 0. Kinds without a word of their own, here 2 and 11, get "Jatko".
TEST_F(Yhteysmonitori, DumppilokinRivitLajeittain) {
  // The device table is global and the fixture does not reset it, so the test puts the count back
  // itself.
  const std::uint32_t aiempi = kellolaitteet[3].sanomia;
  kellolaitteet[3].sanomia = 5;
  struct Tapaus {
    std::int16_t portti;
    int laji;
    const char* rivi;
  };
  const Tapaus tapaukset[] = {
      {3, 0, "09:05:07,042 0: Tila (5/3):abc\r\n"},  {3, 1, "09:05:07,042 1: Query(5/3):abc\r\n"},
      {3, 4, "09:05:07,042 4: Uusi (5/3):abc\r\n"},  {3, 7, "09:05:07,042 7: Uusi (5/3):abc\r\n"},
      {3, 5, "09:05:07,042 5: Vanha(5/3):abc\r\n"},  {3, 6, "09:05:07,042 6: Vanha(5/3):abc\r\n"},
      {3, 9, "09:05:07,042 9: Gate (5/3):abc\r\n"},  {3, 10, "09:05:07,042 10: Luku (5/3):abc\r\n"},
      {3, 2, "09:05:07,042 2: Jatko(5/3):abc\r\n"},  {3, 11, "09:05:07,042 11: Jatko(5/3):abc\r\n"},
      {-1, 0, "09:05:07,042 0: Tila (0/-1):abc\r\n"}, {20, 0, "09:05:07,042 0: Tila (0/20):abc\r\n"},
  };
  std::string odotettu;
  for (const Tapaus& t : tapaukset) {
    EXPECT_EQ(Kirjaa_Dumppiloki(t.portti, "abc", t.laji), 0);
    odotettu += t.rivi;
  }
  kellolaitteet[3].sanomia = aiempi;
  EXPECT_EQ(Lue_Tiedosto(Polku("dump_loki_20261213.log")), odotettu);
}

// Four threads write 60 lines each to one file, each thread with its own letter. If a line were
// written in pieces without a lock, letters would mix or lengths differ; instead there must be 240
// lines of 25 + 9000 characters.
TEST_F(Yhteysmonitori, SaikeidenRivitEivatSekoitu) {
  constexpr int SAIKEITA = 4;
  constexpr int RIVEJA = 60;
  std::vector<std::string> tekstit;
  // All the texts are made before any thread starts, because the threads read this vector by
  // reference and it must not change or move until they are joined.
  for (int s = 0; s < SAIKEITA; ++s) tekstit.push_back(std::string(9000, static_cast<char>('a' + s)));
  std::vector<std::thread> saikeet;
  for (int s = 0; s < SAIKEITA; ++s)
    saikeet.emplace_back([&tekstit, s] {
      for (int i = 0; i < RIVEJA; ++i) Kirjaa_Saatu_Tapahtuma(tekstit[static_cast<std::size_t>(s)].c_str());
    });
  for (std::thread& t : saikeet) t.join();
  const std::vector<std::string> rivit = Jaa_Riveiksi(Lue_Tiedosto(Polku("Saaduttapahtumat.log")));
  ASSERT_EQ(rivit.size(), static_cast<std::size_t>(SAIKEITA * RIVEJA));
  for (const std::string& rivi : rivit) {
    ASSERT_EQ(rivi.size(), 25u + 9000u);
    EXPECT_EQ(rivi.substr(0, 25), "2026-12-13 09:05:07,042  ");
    // Character 25 is the first one after the time stamp; the rest of the line must repeat it.
    EXPECT_EQ(rivi.substr(25), std::string(9000, rivi[25]));
  }
}

}  // namespace
