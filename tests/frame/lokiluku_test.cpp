// The log replays for real under the offscreen platform: device logs fed
// line by line to the real line handlers (their times reach the time list,
// their tags the tag window), and lines of the network log written by the
// real log writer, applied to the race data or sent to a peer on 127.0.0.1.
#include "frame/lokiluku.h"

#include <gtest/gtest.h>


#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/kellolaitteet.h"
#include "devices/vastaanotto.h"
#include "frame/aikaruutu.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "network/yhteysmonitori.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "resources/resurssit.h"
#include "ajanoton_paaikkuna.h"
#include "support/kirjaava_ikkuna.h"
#include "support/linkin_vastapuoli.h"
#include "support/odotus.h"
#include "support/testikansio.h"
#include "timing/aikalistatesti.h"
#include "timing/kisakello.h"

namespace {

// The tag window: keeps the codes a uRTime line hands it.
constexpr WPARAM URTIME_TUNNISTE = 8u << 16 | 896u;
// Shared by the window procedure, which has no other way to hand results to a test, and the tests
// that compare it. The Lokiluku fixture empties it both before and after a test, so codes from one
// test don't show up in the next.
std::vector<std::string> tunnisteet;
// Ownership of the text behind lParam passes to this window: the code is copied into a std::string
// first and then freed with Vapauta_Muisti. Without the free the text would leak, and freeing
// before the copy would read released memory.
LRESULT Tunnisteikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_COMMAND && wParam == URTIME_TUNNISTE) {
    char* koodi = reinterpret_cast<char*>(lParam);
    tunnisteet.emplace_back(koodi);
    Vapauta_Muisti(nullptr, koodi);
    return 0;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The buffer starts as zeros, so a control that isn't there or is empty gives an empty string.
// Text longer than 2099 characters would be cut, as the last byte is kept for the terminator.
std::string Teksti(HWND dialogi, int kentta) {
  char teksti[2100] = {};
  GetDlgItemText(dialogi, kentta, teksti, sizeof teksti);
  return teksti;
}

// LB_GETTEXT is not told the size of the buffer, so 2100 has to stay above the longest line a
// replay window can list. If the list box can't be found the count is 0 and the result is empty.
std::vector<std::string> Lista(HWND dialogi) {
  std::vector<std::string> rivit;
  const int n = static_cast<int>(SendDlgItemMessage(dialogi, LOKI_LISTA, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char rivi[2100] = {};
    SendDlgItemMessage(dialogi, LOKI_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
    rivit.emplace_back(rivi);
  }
  return rivit;
}

// False also when the dialog has no such control, so an EXPECT_FALSE on a wrong control number
// would pass unnoticed.
bool Kaytossa(HWND dialogi, int kentta) { return IsWindowEnabled(GetDlgItem(dialogi, kentta)) != FALSE; }

// An ECB reading without a card number: the handler posts its time to the
// main window, which puts it on the time list.
std::string Ecb_Rivi(int sekunti) {
  // The line is 19 characters for seconds 0 to 59, or 21 bytes with "\r\n". The offsets expected
  // in the tests build on that: 21 after one line, 42 after two. A change to the format must be
  // carried over to them.
  char rivi[40];
  std::snprintf(rivi, sizeof rivi, "N;E10:00:%02d.000;C31", sekunti);
  return rivi;
}
// Ten o'clock as milliseconds from midnight: 10 * 3600 * 1000. The line Ecb_Rivi(2) is therefore
// expected on the time list as KLO_10 + 2000.
constexpr std::int32_t KLO_10 = 36'000'000;

// Closes every replay window a test left open.
void Sulje_Lokiluvut() {
  // A handle whose window has already gone is passed over, so this can be called after tests that
  // closed their windows themselves.
  for (HWND ikkuna : Lokilukuikkunat())
    if (IsWindow(ikkuna)) DestroyWindow(ikkuna);
}

// Fixture for the device logs. Its main window runs the real main window procedure, because a time
// read from a log reaches the time list through a message posted to that window.
class Lokiluku : public Aikalistatesti {
 protected:
  // The base fixture comes first, then the resources and dialogs that CmdLokiluku needs to open a
  // window. The main window is created last, when the globals around it have been reset. If the
  // final assertion fails, the test body is skipped but TearDown still runs.
  void SetUp() override {
    Aikalistatesti::SetUp();
    Rekisteroi_Resurssit();
    Rekisteroi_Lokilukudialogit();
    // The whole structure is copied before three of its fields are zeroed, so TearDown can restore
    // it in one assignment whatever a test does to it.
    aiempi_oletus_ = oletuslaite;
    oletuslaite.Offset = 0;
    oletuslaite.LiputA = 0;
    oletuslaite.LiputB = 0;
    tilarivi = nullptr;
    tyokalurivi = nullptr;
    Vapauta_Merkkivalot();
    kirjatut_viestit.clear();
    tunnisteet.clear();
    paaikkuna = Luo_Testi_Ikkuna("LokilukuPaaikkuna", Ajanoton_Paaikkunan_Proseduuri, "Vantra", 800, 500);
    ASSERT_TRUE(IsWindow(paaikkuna));
  }
  // The replay windows go first and the message queue is then emptied, so messages they posted are
  // handled while the main window's surroundings still exist. Only after that are the globals put
  // back.
  void TearDown() override {
    Sulje_Lokiluvut();
    pftest::Pump();
    if (IsWindow(tunnisteikkuna)) DestroyWindow(tunnisteikkuna);
    tunnisteikkuna = nullptr;
    oletuslaite = aiempi_oletus_;
    Vapauta_Merkkivalot();
    tunnisteet.clear();
    // The handles and the recorded messages are reset after the base fixture's own teardown, so
    // nothing recorded during that step is carried into the next test.
    Aikalistatesti::TearDown();
    tilarivi = nullptr;
    tyokalurivi = nullptr;
    kirjatut_viestit.clear();
  }

  // A replay window opened by its menu command.
  HWND Avaa(WORD komento) {
    // The count before the command is compared with the count after it, and the newest window is
    // taken from the end of the list. If the command did not add exactly one window the result is
    // nullptr, which callers check with ASSERT_NE before going on.
    const std::size_t ennen = Lokilukuikkunat().size();
    // EXPECT and not ASSERT: a fatal gtest assertion returns without a value and can't be used in
    // a function that returns a handle.
    EXPECT_EQ(CmdLokiluku(paaikkuna, komento, 0, 0), 1);
    const std::vector<HWND> ikkunat = Lokilukuikkunat();
    if (ikkunat.size() != ennen + 1) return nullptr;
    return ikkunat.back();
  }
  // A device log window reading the file (from its beginning). Its timer's
  // pause is long: the test's own ticks are the only ones.
  HWND Avaa_Loki(WORD komento, const std::string& sisalto, bool jatkuva = true) {
    // The fields are filled after the window has opened, since opening puts the kind's file
    // pattern and the saved pause in them. Reading isn't started here, and the offset field keeps
    // its opening value -1, which means from the beginning.
    EXPECT_TRUE(Kirjoita_Tiedosto(Polku("laite.log"), sisalto));
    HWND d = Avaa(komento);
    if (d == nullptr) return nullptr;
    SetDlgItemText(d, LOKI_TIEDOSTO, Polku("laite.log").c_str());
    // Any value used here has to be above zero, because a pause of 0 keeps Start from reading at
    // all, as NollataukoEiLueMitaan shows.
    SetDlgItemText(d, LOKI_TAUKO, "100000");
    CheckDlgButton(d, LOKI_JATKUVA, jatkuva ? BST_CHECKED : BST_UNCHECKED);
    return d;
  }
  // One tick takes at most one line. Start reads the first line itself, so a log of n lines needs
  // n - 1 ticks to be read and one more to notice the end. The pump then delivers what the line
  // handler posted.
  static void Tikki(HWND d) {
    pftest::FireTimer(d, Lokiluvun_Ajastin(d));
    pftest::Pump();
  }
  // The colour is found in two steps: the hidden LOKI_VALO field holds the number of the window's
  // light, and Anna_Merkkivalo gives the state for that number.
  static int Valo(HWND d) { return Anna_Merkkivalo(static_cast<int>(GetDlgItemInt(d, LOKI_VALO, nullptr, TRUE))); }
  // The times on the list once the main window has handled what was posted.
  static std::vector<std::int32_t> Listan_Ajat() {
    pftest::Pump();
    return Ajat();
  }

  // Answers the message boxes and file dialogs that would otherwise stop the test waiting for a
  // user. Queued answers are used first; with nothing queued, the questions in these tests come
  // back as agreed to. What was shown is kept in order in shown.
  pftest::ScriptedResponder vastaaja_;

 private:
  Laiteasetukset aiempi_oletus_{};
};

// ---- Opening ------------------------------------------------------------------------------

TEST_F(Lokiluku, KomennotAvaavatLajinIkkunan) {
  // Written before a window is opened, because the pause is taken from the ini file at opening. 35
  // is then expected in the four device log windows.
  ASSERT_TRUE(WritePrivateProfileString("LOKILUKU", "TIMER", "35", ini_polku));
  struct Tapaus {
    WORD komento;
    const char* kuvio;
  };
  const Tapaus tapaukset[] = {{40270, "*.log"}, {40271, "*.txt"}, {40327, "*.txt"}, {40378, "*.csv"}};
  std::vector<UINT_PTR> ajastimet;
  // The windows are left open from one round to the next, so that the checks after the loop can
  // compare lights and timers that exist at the same time.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.komento);
    HWND d = Avaa(t.komento);
    ASSERT_NE(d, nullptr);
    char otsikko[80] = {};
    GetWindowText(d, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "(88) Kellotapahtumien luku tiedostosta");
    EXPECT_TRUE(IsWindowVisible(d));
    EXPECT_EQ(Teksti(d, LOKI_LAJI), std::to_string(t.komento));
    EXPECT_EQ(Teksti(d, LOKI_TIEDOSTO), t.kuvio);
    EXPECT_EQ(Teksti(d, LOKI_LUETTU), "-1");
    EXPECT_EQ(Teksti(d, LOKI_TAUKO), "35");
    EXPECT_EQ(IsDlgButtonChecked(d, LOKI_JATKUVA), BST_CHECKED);
    EXPECT_TRUE(Kaytossa(d, LOKI_START));
    EXPECT_FALSE(Kaytossa(d, LOKI_STOP));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, LOKI_VALO)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, LOKI_LAJI)));
    EXPECT_EQ(Valo(d), VALO_KELTAINEN);
    char nimi[16] = {};
    Anna_Merkkivalon_Nimi(static_cast<int>(GetDlgItemInt(d, LOKI_VALO, nullptr, TRUE)), nimi);
    EXPECT_STREQ(nimi, "LOKI");
    // GetDlgItemInt gives 0 for a field without a number, so the lower limit of 11 also catches a
    // light that was never assigned.
    EXPECT_GE(GetDlgItemInt(d, LOKI_VALO, nullptr, TRUE), 11u);
    ajastimet.push_back(Lokiluvun_Ajastin(d));
  }
  // Side by side: a light and a timer each.
  const std::vector<HWND> ikkunat = Lokilukuikkunat();
  ASSERT_EQ(ikkunat.size(), 4u);
  EXPECT_NE(GetDlgItemInt(ikkunat[0], LOKI_VALO, nullptr, TRUE), GetDlgItemInt(ikkunat[1], LOKI_VALO, nullptr, TRUE));
  // Timer numbers follow the opening order, each one higher than the window before it. Two windows
  // with the same number would be a problem for code that tells them apart by it.
  for (std::size_t i = 1; i < ajastimet.size(); ++i) EXPECT_EQ(ajastimet[i], ajastimet[i - 1] + 1);
  EXPECT_GT(ajastimet[0], LOKILUVUN_AJASTIN);
  pftest::SavePicture(ikkunat[0], "lokiluku");

  // The network log shares the window list with the device logs, so Avaa sees the count go from
  // four to five, but its dialog is a different one with its own title.
  HWND verkko = Avaa(40474);
  ASSERT_NE(verkko, nullptr);
  char otsikko[80] = {};
  GetWindowText(verkko, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "(142) Verkkotapahtumien uudelleen käsittely");
}

// The window is closed in the middle of a reading: one line has been read, the timer runs and the
// light is green. The light's number has to be fetched beforehand, since it is stored in a control
// that disappears with the window.
TEST_F(Lokiluku, SulkeminenVapauttaaValonJaAjastimen) {
  HWND d = Avaa_Loki(40270, Ecb_Rivi(1) + "\r\n" + Ecb_Rivi(2) + "\r\n");
  ASSERT_NE(d, nullptr);
  const int valo = static_cast<int>(GetDlgItemInt(d, LOKI_VALO, nullptr, TRUE));
  const UINT_PTR ajastin = Lokiluvun_Ajastin(d);
  pftest::Click(d, LOKI_START);
  ASSERT_TRUE(pftest::TimerRunning(d, ajastin));
  EXPECT_EQ(Anna_Merkkivalo(valo), VALO_VIHREA);
  SendMessage(d, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(d));
  EXPECT_TRUE(Lokilukuikkunat().empty());
  // A negative state means that no light with this number exists any more, so the number has been
  // given back and not just turned off.
  EXPECT_LT(Anna_Merkkivalo(valo), 0);
}

// The pause is one setting shared by the kinds: 25 is saved from a window of kind 40271 and found
// again in one of kind 40270.
TEST_F(Lokiluku, LopetusTallentaaTauon) {
  HWND d = Avaa(40271);
  ASSERT_NE(d, nullptr);
  SetDlgItemText(d, LOKI_TAUKO, "25");
  pftest::Click(d, LOKI_LOPETUS);
  EXPECT_FALSE(IsWindow(d));
  char arvo[16] = {};
  // The default is an empty string, so a key that was never written can't be mistaken for the
  // saved 25.
  GetPrivateProfileString("LOKILUKU", "TIMER", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "25");
  HWND uusi = Avaa(40270);
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(Teksti(uusi, LOKI_TAUKO), "25");
}

// ---- Reading a device log -----------------------------------------------------------------

TEST_F(Lokiluku, ViimeistaRiviaEiLuetaEnnenRivinloppua) {
  // The first line fills bytes 0 to 20 and the second begins at 21 without a line end. The first
  // click moves the offset to 21. The second finds just the unfinished 19 characters, treats that
  // as the end of the file and leaves them unlisted and unhandled.
  HWND d = Avaa_Loki(40270, Ecb_Rivi(1) + "\r\n" + Ecb_Rivi(2), false);
  ASSERT_NE(d, nullptr);
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Lista(d), (std::vector<std::string>{"N;E10:00:01.000;C31"}));
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "21");
  pftest::Click(d, LOKI_START);  // "Next": only the part of a line
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Tiedosto on luettu loppuun");
  EXPECT_EQ(Lista(d), (std::vector<std::string>{"N;E10:00:01.000;C31"}));
  EXPECT_EQ(Listan_Ajat(), (std::vector<std::int32_t>{KLO_10 + 1000}));
  // Reaching the end puts the offset back to -1, so the next Start begins from the first line
  // again and not from byte 21.
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "-1");

  // The writer ends the line: from the beginning, this time to the last line.
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("laite.log"), Ecb_Rivi(1) + "\r\n" + Ecb_Rivi(2) + "\r\n"));
  pftest::Click(d, LOKI_START);
  // Two clicks read bytes 0 to 20 and 21 to 41. The list box isn't emptied when reading starts
  // over, so the first line is there twice, and its time is added to the time list a second time
  // as well.
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Lista(d), (std::vector<std::string>{"N;E10:00:01.000;C31", "N;E10:00:01.000;C31", "N;E10:00:02.000;C31"}));
  EXPECT_EQ(Listan_Ajat(), (std::vector<std::int32_t>{KLO_10 + 1000, KLO_10 + 1000, KLO_10 + 2000}));
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "42");
}

// The list box is a window on the latest lines: of 15 lines the first four have been dropped and 5
// to 15 remain. The limit concerns the display only, as the 15 times all reach the time list.
TEST_F(Lokiluku, ViisitoistaRiviaJattaaYksitoistaViimeista) {
  std::string loki;
  for (int i = 1; i <= 15; ++i) loki += Ecb_Rivi(i) + "\r\n";
  HWND d = Avaa_Loki(40270, loki);
  ASSERT_NE(d, nullptr);
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Lukeminen aloitettu");
  EXPECT_TRUE(Kaytossa(d, LOKI_STOP));
  for (int i = 2; i <= 15; ++i) Tikki(d);
  EXPECT_EQ(Lista(d), (std::vector<std::string>{
                          "N;E10:00:05.000;C31", "N;E10:00:06.000;C31", "N;E10:00:07.000;C31", "N;E10:00:08.000;C31",
                          "N;E10:00:09.000;C31", "N;E10:00:10.000;C31", "N;E10:00:11.000;C31", "N;E10:00:12.000;C31",
                          "N;E10:00:13.000;C31", "N;E10:00:14.000;C31", "N;E10:00:15.000;C31"}));
  EXPECT_EQ(Listan_Ajat().size(), 15u);
  EXPECT_EQ(Listan_Ajat().back(), KLO_10 + 15000);
  // The whole file, 15 * 21 = 315 bytes, has been read by now, but the window doesn't know it yet.
  // The end is noticed by the reading that finds nothing more, so the light is still green and the
  // timer runs.
  EXPECT_EQ(Valo(d), VALO_VIHREA);
  EXPECT_TRUE(pftest::TimerRunning(d, Lokiluvun_Ajastin(d)));

  // The next tick finds the end.
  Tikki(d);
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Tiedosto on luettu loppuun");
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "-1");
  EXPECT_EQ(Valo(d), VALO_PUNAINEN);
  EXPECT_FALSE(pftest::TimerRunning(d, Lokiluvun_Ajastin(d)));
  // The button tells what the next click does: "Start" begins from the top after the end, "Cont.."
  // goes on after a stop, and "Next" takes one line when continuous reading is off.
  EXPECT_EQ(Teksti(d, LOKI_START), "Start");
  EXPECT_TRUE(Kaytossa(d, LOKI_START));
  EXPECT_FALSE(Kaytossa(d, LOKI_STOP));
  EXPECT_EQ(Lista(d).size(), 11u);
}

// Start and one tick read the two lines, and the second tick finds the end and resets the offset.
// The new Start then reads the first line anew, which leaves the offset at 21.
TEST_F(Lokiluku, StartLoppumisenJalkeenAlkaaAlusta) {
  HWND d = Avaa_Loki(40270, Ecb_Rivi(1) + "\r\n" + Ecb_Rivi(2) + "\r\n");
  ASSERT_NE(d, nullptr);
  pftest::Click(d, LOKI_START);
  Tikki(d);
  Tikki(d);
  ASSERT_EQ(Teksti(d, LOKI_TILA), "Tiedosto on luettu loppuun");
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Lukeminen aloitettu");
  EXPECT_EQ(Lista(d).back(), "N;E10:00:01.000;C31");
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "21");
  // The time list keeps its times in order.
  EXPECT_EQ(Listan_Ajat(), (std::vector<std::int32_t>{KLO_10 + 1000, KLO_10 + 1000, KLO_10 + 2000}));
  EXPECT_TRUE(pftest::TimerRunning(d, Lokiluvun_Ajastin(d)));
}

// The status text changes even though nothing is read. What tells that no reading is going on is
// the red light, the disabled Stop, the idle timer and the offset, which stays at -1.
TEST_F(Lokiluku, NollataukoEiLueMitaan) {
  HWND d = Avaa_Loki(40270, Ecb_Rivi(1) + "\r\n");
  ASSERT_NE(d, nullptr);
  SetDlgItemText(d, LOKI_TAUKO, "0");
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Lukeminen aloitettu");
  EXPECT_EQ(Valo(d), VALO_PUNAINEN);
  EXPECT_FALSE(Kaytossa(d, LOKI_STOP));
  EXPECT_FALSE(pftest::TimerRunning(d, Lokiluvun_Ajastin(d)));
  EXPECT_TRUE(Lista(d).empty());
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "-1");
  EXPECT_TRUE(Listan_Ajat().empty());
}

// The empty line takes up bytes 21 and 22, so the offset after it is 23. It uses up a whole tick,
// which is why the second reading needs another one.
TEST_F(Lokiluku, TyhjaRiviOhitetaanKutsumattaKasittelijaa) {
  HWND d = Avaa_Loki(40270, Ecb_Rivi(1) + "\r\n\r\n" + Ecb_Rivi(2) + "\r\n");
  ASSERT_NE(d, nullptr);
  pftest::Click(d, LOKI_START);
  // Asserted before the tick so that the same colour after it means something: the empty line must
  // not turn the light to another state.
  ASSERT_EQ(Valo(d), VALO_VIHREA);
  Tikki(d);
  // Passed over: the offset moved, nothing listed, the light as the last line left it.
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "23");
  EXPECT_EQ(Lista(d), (std::vector<std::string>{"N;E10:00:01.000;C31"}));
  EXPECT_EQ(Valo(d), VALO_VIHREA);
  Tikki(d);
  EXPECT_EQ(Lista(d), (std::vector<std::string>{"N;E10:00:01.000;C31", "N;E10:00:02.000;C31"}));
  EXPECT_EQ(Listan_Ajat(), (std::vector<std::int32_t>{KLO_10 + 1000, KLO_10 + 2000}));
}

TEST_F(Lokiluku, IlmanJatkuvaaTikitEivatLueJaNextLukeeYhden) {
  HWND d = Avaa_Loki(40270, Ecb_Rivi(1) + "\r\n" + Ecb_Rivi(2) + "\r\n" + Ecb_Rivi(3) + "\r\n", false);
  ASSERT_NE(d, nullptr);
  // A file chosen without "Jatkuva": nothing read yet, the button says "Next".
  vastaaja_.QueueFile(Polku("laite.log"));
  // The pattern is put back in the field so that the path found there afterwards can only have
  // come from the file dialog.
  SetDlgItemText(d, LOKI_TIEDOSTO, "*.log");
  pftest::Click(d, LOKI_HAE);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Missä lokitiedostot");
  EXPECT_EQ(Teksti(d, LOKI_TIEDOSTO), Polku("laite.log"));
  // Choosing a file sets the offset to 0, not to the -1 of a newly opened window. Both lead to the
  // first line, and here the next click reads bytes 0 to 20.
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "0");
  EXPECT_EQ(Teksti(d, LOKI_START), "Next");
  EXPECT_TRUE(Lista(d).empty());

  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Lista(d).size(), 1u);
  // With "Jatkuva" unchecked a timer tick must not move the offset, so three ticks leave it at 21.
  // The operator's click is what takes the next line.
  for (int i = 0; i < 3; ++i) Tikki(d);
  EXPECT_EQ(Lista(d).size(), 1u);
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "21");
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Lista(d), (std::vector<std::string>{"N;E10:00:01.000;C31", "N;E10:00:02.000;C31"}));
  EXPECT_EQ(Listan_Ajat(), (std::vector<std::int32_t>{KLO_10 + 1000, KLO_10 + 2000}));
}

// With "Jatkuva" checked, choosing the file is enough: the first line is read and the timer
// started without a click on Start.
TEST_F(Lokiluku, HakuJatkuvanaAlkaaLukea) {
  HWND d = Avaa_Loki(40270, Ecb_Rivi(1) + "\r\n");
  ASSERT_NE(d, nullptr);
  vastaaja_.QueueFile(Polku("laite.log"));
  pftest::Click(d, LOKI_HAE);
  EXPECT_EQ(Lista(d), (std::vector<std::string>{"N;E10:00:01.000;C31"}));
  EXPECT_TRUE(pftest::TimerRunning(d, Lokiluvun_Ajastin(d)));
  // Cancelled: nothing changes.
  vastaaja_.QueueCancel();
  pftest::Click(d, LOKI_HAE);
  EXPECT_EQ(Lista(d).size(), 1u);
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "21");
}

// Stopping leaves the offset where it was, unlike reaching the end. It is 21 here, so "Cont.."
// goes straight to the second line, and reads it at the click without waiting for a tick.
TEST_F(Lokiluku, StopPysayttaaJaContJatkaa) {
  HWND d = Avaa_Loki(40270, Ecb_Rivi(1) + "\r\n" + Ecb_Rivi(2) + "\r\n");
  ASSERT_NE(d, nullptr);
  pftest::Click(d, LOKI_START);
  pftest::Click(d, LOKI_STOP);
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Lukeminen pysäytetty");
  EXPECT_EQ(Teksti(d, LOKI_START), "Cont..");
  EXPECT_FALSE(Kaytossa(d, LOKI_STOP));
  EXPECT_EQ(Valo(d), VALO_PUNAINEN);
  EXPECT_FALSE(pftest::TimerRunning(d, Lokiluvun_Ajastin(d)));
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Lista(d).back(), "N;E10:00:02.000;C31");
}

// The offset is the only reading state: one typed by hand is where the next read starts.
TEST_F(Lokiluku, KasinKirjoitettuSiirtyma) {
  // Continuous reading is off, so one click takes one line and the effect of a typed offset is
  // seen by itself. Byte 21 is where the second line starts, and the first line is therefore never
  // listed here.
  HWND d = Avaa_Loki(40270, Ecb_Rivi(1) + "\r\n" + Ecb_Rivi(2) + "\r\n", false);
  ASSERT_NE(d, nullptr);
  SetDlgItemText(d, LOKI_LUETTU, "21");
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Lista(d), (std::vector<std::string>{"N;E10:00:02.000;C31"}));
  // Not a number: from the beginning.
  SetDlgItemText(d, LOKI_LUETTU, "x");
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Lista(d).back(), "N;E10:00:01.000;C31");
  // Past the end: the end.
  SetDlgItemText(d, LOKI_LUETTU, "5000");
  // The file is 42 bytes long, so 5000 is treated the same as an offset at the end: no line, just
  // the closing status.
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Tiedosto on luettu loppuun");
}

TEST_F(Lokiluku, LiianPitkaRiviOhitetaan) {
  // The line begins as a complete ECB reading, 20 characters with the last semicolon, so a handler
  // given it would have put 10:00:09 on the time list. That time staying away shows the line was
  // never handed on.
  const std::string pitka = "N;E10:00:09.000;C31;" + std::string(240, 'x');  // 260 characters
  HWND d = Avaa_Loki(40270, pitka + "\r\n" + Ecb_Rivi(2) + "\r\n");
  ASSERT_NE(d, nullptr);
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Liian pitkä lokirivi ohitettu");
  // The skipped line still moves the offset, by its 260 characters and the two bytes of the line
  // end. Without that the next tick would meet the same line again and reading would never get
  // past it.
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "262");
  EXPECT_TRUE(Lista(d).empty());
  Tikki(d);
  EXPECT_EQ(Lista(d), (std::vector<std::string>{"N;E10:00:02.000;C31"}));
  EXPECT_EQ(Listan_Ajat(), (std::vector<std::int32_t>{KLO_10 + 2000}));
}

// Together with the test before, this fixes the limit: 259 characters are listed and handled, 260
// are passed over.
TEST_F(Lokiluku, PisinKelpaavaRiviKaytetaan) {
  const std::string rivi = "N;E10:00:09.000;C31;" + std::string(239, 'x');  // 259 characters
  HWND d = Avaa_Loki(40270, rivi + "\r\n");
  ASSERT_NE(d, nullptr);
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Lista(d), std::vector<std::string>{rivi});
  EXPECT_EQ(Listan_Ajat(), (std::vector<std::int32_t>{KLO_10 + 9000}));
}

TEST_F(Lokiluku, UrtimeSeuraaKasvavaaTiedostoa) {
  // The window must exist before the reading starts, because the line handler passes the code to
  // tunnisteikkuna. The fixture's TearDown destroys it.
  tunnisteikkuna = Luo_Testi_Ikkuna("LokilukuTunnisteikkuna", Tunnisteikkunan_Proseduuri);
  const std::string eka = "1;000000007777;x;12:34:56.78;a;b;c;d;71";
  const std::string toka = "1;000000007778;x;12:34:57.78;a;b;c;d;71";
  // The second line is cut after 10 characters and has no line end, as if its writer were still
  // busy. These lines end in a bare "\n", so the offset after the first is its length plus one: 39
  // + 1 = 40.
  HWND d = Avaa_Loki(40271, eka + "\n" + toka.substr(0, 10));
  ASSERT_NE(d, nullptr);
  pftest::Click(d, LOKI_START);
  pftest::Pump();
  EXPECT_EQ(tunnisteet, std::vector<std::string>{"000000007777"});
  // The end of a growing log: the light waits, the timer polls on.
  Tikki(d);
  Tikki(d);
  EXPECT_EQ(Valo(d), VALO_KELTAINEN);
  EXPECT_TRUE(pftest::TimerRunning(d, Lokiluvun_Ajastin(d)));
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Lukeminen aloitettu");
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), std::to_string(eka.size() + 1));
  // The file is written again as a whole, but its first 40 bytes are the same as before, so the
  // stored offset still points to the start of the second line. The line is then read complete and
  // from its first character.
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("laite.log"), eka + "\n" + toka + "\n"));
  Tikki(d);
  pftest::Click(d, LOKI_STOP);
  pftest::Pump();
  EXPECT_EQ(tunnisteet, (std::vector<std::string>{"000000007777", "000000007778"}));
  EXPECT_EQ(Lista(d), (std::vector<std::string>{eka, toka}));
  // A log that is not there yet is waited for too.
  SetDlgItemText(d, LOKI_TIEDOSTO, Polku("tuleva.txt").c_str());
  // Kind 40271 treats a file that can't be opened like the end of a growing one: the light turns
  // yellow and the timer keeps trying.
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Valo(d), VALO_KELTAINEN);
  EXPECT_TRUE(pftest::TimerRunning(d, Lokiluvun_Ajastin(d)));
}

// Kind 40270, in contrast, ends its reading at once: a file that isn't there counts as one read to
// the end, and no timer is left running.
TEST_F(Lokiluku, PuuttuvaTiedostoLopettaaMuutLajit) {
  HWND d = Avaa(40270);
  ASSERT_NE(d, nullptr);
  SetDlgItemText(d, LOKI_TIEDOSTO, Polku("ei_ole.log").c_str());
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Tiedosto on luettu loppuun");
  EXPECT_FALSE(pftest::TimerRunning(d, Lokiluvun_Ajastin(d)));
}

// A command number with no handler still opens a window and lists lines, but none of them is
// interpreted: no time is added and the light stays yellow. The status keeps telling why, even
// after Start.
TEST_F(Lokiluku, TuntematonLajiVainListaa) {
  HWND d = Avaa_Loki(40999, Ecb_Rivi(1) + "\r\n");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Lokitiedoston alkuperä tuntematon");
  EXPECT_EQ(Teksti(d, LOKI_TIEDOSTO), Polku("laite.log"));
  pftest::Click(d, LOKI_START);
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Lokitiedoston alkuperä tuntematon");
  EXPECT_EQ(Lista(d), (std::vector<std::string>{"N;E10:00:01.000;C31"}));
  EXPECT_EQ(Valo(d), VALO_KELTAINEN);
  EXPECT_TRUE(Listan_Ajat().empty());
}

// Each kind's handler: the light shows whether it could use the line.
TEST_F(Lokiluku, LajinKasittelijanTulosValoon) {
  struct Tapaus {
    WORD laji;
    std::string rivi;
    int valo;
  };
  // Each kind has one line its handler can use and one it can't. For 40271 the two differ just by
  // the last field: without "71" the same line turns the light yellow.
  const Tapaus tapaukset[] = {
      {40270, "N;E10:00:01.000;C31", VALO_VIHREA},
      {40270, "N123456", VALO_KELTAINEN},
      {40271, "1;000000007777;x;12:34:56.78;a;b;c;d;71", VALO_VIHREA},
      {40271, "1;000000007777;x;12:34:56.78;a;b;c;d", VALO_KELTAINEN},
      {40327, "ab", VALO_VIHREA},
      {40327, "xb", VALO_KELTAINEN},
      // '~' makes it a test log line; a transaction line needs its station's port.
      {40378, "a~b~TAG123~c~d~1714567896.1234~e", VALO_VIHREA},
      {40378, "2024-05-01 10:00:00;TAG123;x;ASEMA", VALO_KELTAINEN},
  };
  // The window is destroyed at the end of a round, so the next case starts with an empty list and
  // a new light. The line is listed whatever the handler made of it; the colour alone tells the
  // difference.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    HWND d = Avaa_Loki(t.laji, t.rivi + "\r\n");
    ASSERT_NE(d, nullptr);
    pftest::Click(d, LOKI_START);
    EXPECT_EQ(Lista(d), std::vector<std::string>{t.rivi});
    EXPECT_EQ(Valo(d), t.valo);
    DestroyWindow(d);
    pftest::Pump();
  }
}

// ---- The network log ------------------------------------------------------------------------

SYSTEMTIME testiaika{2026, 12, 0, 13, 10, 0, 0, 0};
// Stands in for the system clock. A test moves time by assigning to testiaika, and both the stamps
// in the network log and the opening values of the window follow it.
void Lue_Testiaika(SYSTEMTIME* st) { *st = testiaika; }
// The clock source needs a wait function as well. This one returns at once, since a real wait
// would slow the test down without moving testiaika.
void Ei_Odotusta(DWORD) {}

// Fixture for the network log. It works on race data, a fixed clock and the program's global
// network state, so it saves those globals before a test and puts them back after it. The main
// window here just uses the recording procedure.
class Verkkolokiluku : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    Rekisteroi_Lokilukudialogit();
    aiemmat_asetukset_ = verkkoasetukset;
    verkkoasetukset = Verkkoasetukset{};
    aiemmat_yhteyksia_ = lahetysyhteyksia;
    aiempi_aikaero_ = AIKAERO;
    AIKAERO = 0;
    std::memcpy(vanha_maski_, xml_kenttamaski, sizeof vanha_maski_);
    // Noted before the index is built, so that TearDown frees an index made for this test but
    // leaves one that was already there.
    hakemisto_oli_ = kenttahakemisto != nullptr;
    ASSERT_EQ(Rakenna_Kenttahakemisto(), 100);
    testiaika = SYSTEMTIME{2026, 12, 0, 13, 10, 0, 0, 0};
    Aseta_Kisakellon_Lahde(Lue_Testiaika, Ei_Odotusta);
    // The source name ends up in the messages sent, as in "<lahde>0000ABCD:1</lahde>". With a
    // fixed one the tests can compare the complete text the peer receives.
    Aseta_Sanomalahde("0000ABCD");
    Tyhjenna_Kiertovahti();
    aiempi_jako_ = tietueiden_jako;
    aiempi_auki_ = yhteys_auki;
    // Record sharing and sending are off by default, so race data set up by a test doesn't go out
    // to the network. A test that needs them turns them on itself.
    tietueiden_jako = false;
    yhteys_auki = false;
    Tyhjenna_Jono();
    // The window takes its date field from here, which makes 2026-12-13 the day whose lines are
    // listed unless a test changes the field.
    sarjat[0].Racedate_Year = 2026;
    sarjat[0].Racedate_Month = 12;
    sarjat[0].Racedate_Day = 13;
    paaikkuna = Luo_Testi_Ikkuna("VerkkolokiPaaikkuna", Kirjaava_Proseduuri);
    ASSERT_TRUE(IsWindow(paaikkuna));
  }
  void TearDown() override {
    Sulje_Lokiluvut();
    pftest::Pump();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    // The links are reset without closing their sockets: a socket put there by Yhdista came from
    // the test's own peer object, which no longer exists at this point.
    for (Lahetysyhteys& y : lahetysyhteydet) {
      y.soketti = INVALID_SOCKET;
      y.lohkolaskuri = -1;
      y.portti = 0;
      y.osoite = 0;
    }
    Tyhjenna_Lahetysjonot();
    lahetysyhteyksia = aiemmat_yhteyksia_;
    verkkoasetukset = aiemmat_asetukset_;
    tietueiden_jako = aiempi_jako_;
    yhteys_auki = aiempi_auki_;
    Tyhjenna_Kiertovahti();
    Aseta_Sanomalahde(nullptr);
    Tyhjenna_Jono();
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    AIKAERO = aiempi_aikaero_;
    // Called after the clock source and AIKAERO have been put back, so this reading no longer uses
    // the test's time.
    Lue_Kisakello('=');
    std::memcpy(xml_kenttamaski, vanha_maski_, sizeof vanha_maski_);
    if (!hakemisto_oli_) Vapauta_Kenttahakemisto();
    Kisatesti::TearDown();
  }
  static void Tyhjenna_Jono() {
    // The queue is guarded by verkkojonon_lukko, which is not a recursive mutex. Code that already
    // holds the lock must not call this function.
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  // A line into the network log as the program writes it, at the time.
  static void Kirjaa(int vuosi, int kk, int pv, int h, int m, int s, const std::string& sanoma) {
    // The third member of SYSTEMTIME is the day of the week, left as 0. The milliseconds are
    // always 250, hence the ",250" in the expected lines. The clock stays at this time afterwards,
    // so a window opened later takes its opening values from the last line logged.
    testiaika = SYSTEMTIME{static_cast<WORD>(vuosi), static_cast<WORD>(kk), 0, static_cast<WORD>(pv),
                           static_cast<WORD>(h), static_cast<WORD>(m), static_cast<WORD>(s), 250};
    // A fatal failure here returns from this helper only. The test that called it goes on, though
    // it is marked as failed.
    ASSERT_EQ(Kirjaa_Verkkotapahtuma(sanoma.c_str()), 1);
  }
  HWND Avaa() {
    EXPECT_EQ(CmdLokiluku(paaikkuna, 40474, 0, 0), 1);
    const std::vector<HWND> ikkunat = Lokilukuikkunat();
    return ikkunat.empty() ? nullptr : ikkunat.back();
  }
  // The window over the race day's hours 9 to 11, lines listed.
  HWND Listaa(const char* alku = "09:00:00", const char* loppu = "11:00:00") {
    // The date field is left as opening filled it, from the race day. The hours are replaced
    // because the opening values cover just a short span before the clock's time.
    HWND d = Avaa();
    if (d == nullptr) return nullptr;
    SetDlgItemText(d, VLOKI_ALKU, alku);
    SetDlgItemText(d, VLOKI_LOPPU, loppu);
    pftest::Click(d, VLOKI_NAYTA);
    return d;
  }
  // The first outgoing link open to the peer, sending on.
  static Lahetysyhteys& Yhdista(const Linkin_Vastapuoli& pc) {
    // The link borrows the peer's socket and doesn't own it, so the peer object has to outlive its
    // use. The reference is returned so that a test can look at the socket afterwards or detach
    // it.
    Lahetysyhteys& y = lahetysyhteydet[0];
    y.soketti = pc.linkki;
    y.lohkolaskuri = 0;
    y.osoite = htonl(INADDR_LOOPBACK);
    y.portti = pc.portti;
    lahetysyhteyksia = 1;
    yhteys_auki = true;
    return y;
  }
  static void Valitse_Kaikki(HWND d) {
    // Selecting the lines beforehand also affects the questions asked: with a selection, the one
    // about handling everything is left out.
    const int n = static_cast<int>(SendDlgItemMessage(d, LOKI_LISTA, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) SendDlgItemMessage(d, LOKI_LISTA, LB_SETSEL, TRUE, i);
  }
  static std::string Nimi(int karsina) {
    // The name is a field of 32 characters, and one byte more holds the terminator. Trailing
    // spaces are cut off; for a name of nothing but spaces find_last_not_of gives npos, npos + 1
    // wraps to 0 and the result is empty.
    char t[33] = {};
    Kentta_Tekstiksi(t, kilpailijat[karsina]->Name, 32);
    std::string s = t;
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }

  pftest::ScriptedResponder vastaaja_;

 private:
  Verkkoasetukset aiemmat_asetukset_;
  int aiemmat_yhteyksia_ = 0;
  bool aiempi_jako_ = false;
  bool aiempi_auki_ = false;
  std::int32_t aiempi_aikaero_ = 0;
  unsigned char vanha_maski_[16] = {};
  bool hakemisto_oli_ = false;
};

TEST_F(Verkkolokiluku, AlkuarvotKisapaivastaJaKellosta) {
  // The end of the span is the clock's time and the start is 20 minutes before it: 10:05:07 gives
  // 09:45:07 to 10:05:07.
  testiaika = SYSTEMTIME{2026, 12, 0, 13, 10, 5, 7, 0};
  HWND d = Avaa();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Teksti(d, LOKI_TIEDOSTO), std::string(kansio) + "Verkkotapahtumat.log");
  EXPECT_EQ(Teksti(d, VLOKI_PAIVA), "2026-12-13");
  EXPECT_EQ(Teksti(d, VLOKI_ALKU), "09:45:07");
  EXPECT_EQ(Teksti(d, VLOKI_LOPPU), "10:05:07");
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Rajaa ensin tapahtumia kisapäivällä (VVVV-KK-PP) ja kelloaika välillä");
  pftest::SavePicture(d, "verkkolokiluku");
  // Just after midnight: the window's start is no time at all.
  testiaika = SYSTEMTIME{2026, 12, 0, 13, 0, 10, 0, 0};
  // Without a race year the date can't come from the race data, so the field is expected to show
  // the clock's date.
  sarjat[0].Racedate_Year = 0;
  HWND yo = Avaa();
  ASSERT_NE(yo, nullptr);
  // Twenty minutes before 00:10:00 would fall on the day before. The start is held at zero
  // instead, because the span covers a single date.
  EXPECT_EQ(Teksti(yo, VLOKI_ALKU), "00:00");
  // This is ten minutes past midnight, written as minutes and seconds, not ten o'clock.
  // MinuuttimuotoisetRajatAikoina covers how such values are read back.
  EXPECT_EQ(Teksti(yo, VLOKI_LOPPU), "10:00");
  EXPECT_EQ(Teksti(yo, VLOKI_PAIVA), "2026-12-13");
}

TEST_F(Verkkolokiluku, VainKisapaivanRivitAikavalilta) {
  // The order of the lines matters. The line of another day at 11:30 doesn't end the search, since
  // "loppu" after it is found. The race day's line at 11:00:01 does end it: "lopun jalkeen" at
  // 10:30 would fit the span but comes later in the file and isn't listed.
  Kirjaa(2026, 12, 12, 10, 0, 0, "<alive>toinen paiva</alive>");
  Kirjaa(2026, 12, 13, 8, 59, 59, "<alive>liian aikaisin</alive>");
  Kirjaa(2026, 12, 13, 9, 0, 0, "<alive>alku</alive>");
  Kirjaa(2026, 12, 12, 11, 30, 0, "<alive>toinen paiva myohaan</alive>");
  Kirjaa(2026, 12, 13, 11, 0, 0, "<alive>loppu</alive>");
  Kirjaa(2026, 12, 13, 11, 0, 1, "<alive>liian myohaan</alive>");
  Kirjaa(2026, 12, 13, 10, 30, 0, "<alive>lopun jalkeen</alive>");
  HWND d = Listaa();
  ASSERT_NE(d, nullptr);
  // Both edges belong to the span, and they are compared in whole seconds: 11:00:00,250 is still
  // accepted when the end is 11:00:00.
  EXPECT_EQ(Lista(d), (std::vector<std::string>{"2026-12-13 09:00:00,250  <alive>alku</alive>",
                                                "2026-12-13 11:00:00,250  <alive>loppu</alive>"}));
  // In this window the field holds the number of lines listed, not a byte offset as with the
  // device logs.
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "2");
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Valitse käsiteltävät rivit");
  // The smallest scroll width. The longer of these lines has 45 characters, and at 6 units a
  // character would need just 270.
  EXPECT_EQ(SendDlgItemMessage(d, LOKI_LISTA, LB_GETHORIZONTALEXTENT, 0, 0), 480);

  // Another date in the field: only that day's lines.
  SetDlgItemText(d, VLOKI_PAIVA, "2026-12-12");
  SetDlgItemText(d, VLOKI_ALKU, "00:00");
  SetDlgItemText(d, VLOKI_LOPPU, "23:59:59");
  pftest::Click(d, VLOKI_NAYTA);
  EXPECT_EQ(Lista(d), (std::vector<std::string>{"2026-12-12 10:00:00,250  <alive>toinen paiva</alive>",
                                                "2026-12-12 11:30:00,250  <alive>toinen paiva myohaan</alive>"}));
}

// Below an hour the window's edges read "mm:ss": compared as times, not as text.
TEST_F(Verkkolokiluku, MinuuttimuotoisetRajatAikoina) {
  // The span is 45 minutes to one hour, or 2700 to 3600 seconds, and 00:50:00 is 3000. Compared as
  // text, "00:50:00" would sort before "45:00" and be left out.
  Kirjaa(2026, 12, 13, 0, 40, 0, "<alive>ennen</alive>");
  Kirjaa(2026, 12, 13, 0, 50, 0, "<alive>sisalla</alive>");
  Kirjaa(2026, 12, 13, 1, 10, 0, "<alive>jalkeen</alive>");
  HWND d = Listaa("45:00", "01:00:00");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Lista(d), std::vector<std::string>{"2026-12-13 00:50:00,250  <alive>sisalla</alive>"});
}

TEST_F(Verkkolokiluku, LeveyskasvaaJaVialliisetRivitJaavatPois) {
  Kirjaa(2026, 12, 13, 9, 30, 0, "<alive>" + std::string(100, 'p') + "</alive>");
  // The damaged lines are added to a file that the real writer began, with a good line after them.
  // That line being listed shows that a bad line is passed over and doesn't end the search.
  std::string loki = Lue_Tiedosto(Polku("Verkkotapahtumat.log"));
  loki += "2026-12-13 10:0\r\n";                                              // the time cut short
  loki += "2026-12-13 1x:00:00,000  <alive>sotkua</alive>\r\n";              // not a time
  loki += "2026-12-13 10:00:00,000  <alive>" + std::string(1990, 'q') + "</alive>\r\n";  // over the limit
  loki += "2026-12-13 10:30:00,000  <alive>viimeinen</alive>\r\n";
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("Verkkotapahtumat.log"), loki));
  HWND d = Listaa();
  ASSERT_NE(d, nullptr);
  const std::vector<std::string> rivit = Lista(d);
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[1], "2026-12-13 10:30:00,000  <alive>viimeinen</alive>");
  // The widest listed line sets the scroll width. It has 25 characters of stamp and spaces, 7 and
  // 8 of tags and 100 of text, 140 in all, which gives 840 and exceeds the minimum of 480.
  EXPECT_EQ(SendDlgItemMessage(d, LOKI_LISTA, LB_GETHORIZONTALEXTENT, 0, 0),
            static_cast<LRESULT>(rivit[0].size() * 6));
}

// The log's last line while its writer has not ended it: listed only once it is whole.
TEST_F(Verkkolokiluku, KeskenKirjoitettuRiviListataanValmiina) {
  Kirjaa(2026, 12, 13, 9, 30, 0, "<alive>eka</alive>");
  const std::string alku = Lue_Tiedosto(Polku("Verkkotapahtumat.log"));
  // The cut falls inside the class name, where "H2" looks complete but belongs to "H21". Handled
  // too early, such a line could point to a different class.
  const std::string kesken = "2026-12-13 09:40:00,000  <u10><search><action>Update</action><ClassID>H2";
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("Verkkotapahtumat.log"), alku + kesken));
  HWND d = Listaa();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Lista(d), std::vector<std::string>{"2026-12-13 09:30:00,250  <alive>eka</alive>"});
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "1");

  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("Verkkotapahtumat.log"), alku + kesken + "1</ClassID></search></u10>\r\n"));
  // Showing again builds the list anew from the file: the first line appears once, not twice.
  pftest::Click(d, VLOKI_NAYTA);
  EXPECT_EQ(Lista(d), (std::vector<std::string>{
                          "2026-12-13 09:30:00,250  <alive>eka</alive>",
                          "2026-12-13 09:40:00,000  <u10><search><action>Update</action><ClassID>H21</ClassID></search></u10>"}));
}

TEST_F(Verkkolokiluku, PuuttuvaTiedosto) {
  HWND d = Avaa();
  ASSERT_NE(d, nullptr);
  pftest::Click(d, VLOKI_NAYTA);
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Tiedostoa ei ole");
}

TEST_F(Verkkolokiluku, HaettuTiedosto) {
  Kirjaa(2026, 12, 13, 9, 30, 0, "<alive>x</alive>");
  HWND d = Listaa();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(Lista(d).size(), 1u);
  // This file is never created. Choosing it just changes the path and empties the old lines and
  // their count, so lines from one file can't be handled under the name of another; reading waits
  // for VLOKI_NAYTA.
  vastaaja_.QueueFile(Polku("muu.log"));
  pftest::Click(d, LOKI_HAE);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Mistä verkkoloki haetaan");
  EXPECT_EQ(Teksti(d, LOKI_TIEDOSTO), Polku("muu.log"));
  EXPECT_EQ(Teksti(d, LOKI_LUETTU), "0");
  EXPECT_TRUE(Lista(d).empty());
}

// 200 changes of competitors' names sent through the real sending path and
// its log, the names put back; the chosen lines make them again.
TEST_F(Verkkolokiluku, KaksisataaRiviaKasitellaanTassaKoneessa) {
  // Field 99, the one the changes below are sent with, has to be enabled in the mask. TearDown
  // restores the mask.
  Aseta_Bitti(xml_kenttamaski, 99);
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GT(sarja, 0);
  std::vector<int> karsinat;
  for (int i = 1; i <= 200; ++i) {
    const int k = Lisaa_Kilpailija(sarja, i, "Vanha", 0);
    ASSERT_GE(k, 0);
    karsinat.push_back(k);
  }
  // Logging and record sharing are on just while the 200 changes are made, so that the log gets
  // these messages and nothing from the preparations.
  verkkoasetukset.Loki = 1;
  tietueiden_jako = true;
  const std::uint16_t kentat[] = {99, KENTAT_LOPPU};
  for (int i = 0; i < 200; ++i) {
    // One second between changes: the first is stamped 09:00:00 and the last, i = 199, 09:03:19.
    // They all fit in the span that Listaa shows.
    testiaika = SYSTEMTIME{2026, 12, 0, 13, 9, static_cast<WORD>(i / 60), static_cast<WORD>(i % 60), 0};
    Kopioi_Teksti_Kenttaan(kilpailijat[karsinat[i]]->Name, ("Uusi " + std::to_string(i + 1)).c_str(), 32);
    ASSERT_GT(Laheta_Kilpailija_Muutos(karsinat[i], kentat, i + 1, sarja), 0);
  }
  tietueiden_jako = false;
  verkkoasetukset.Loki = 0;
  // With the old names back, a name beginning with "Uusi" can later come only from handling the
  // log lines.
  for (int k : karsinat) Kopioi_Teksti_Kenttaan(kilpailijat[k]->Name, "Vanha", 32);
  // Emptied here so that the check at the end of the test concerns what the handling itself
  // queued, not the changes made above.
  Tyhjenna_Jono();
  // A line of another kind, listed but not chosen.
  Kirjaa(2026, 12, 13, 9, 59, 0, "<alive>ei valittu</alive>");

  HWND d = Listaa();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(Teksti(d, LOKI_LUETTU), "201");
  EXPECT_EQ(Lista(d)[0].substr(0, 33), "2026-12-13 09:00:00,000  <u10><se");
  // Rows 0 to 199 are the changes in the order they were logged. Row 200, the line of another
  // kind, stays unselected and must not show up in the counts.
  for (int i = 0; i < 200; ++i) SendDlgItemMessage(d, LOKI_LISTA, LB_SETSEL, TRUE, i);

  // Refused: nothing changes.
  vastaaja_.Queue(IDNO);
  pftest::Click(d, VLOKI_KASITTELE);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Käsitellään 200 lokiriviä tässä koneessa?");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Info");
  EXPECT_EQ(Nimi(karsinat[0]), "Vanha");
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Valitse käsiteltävät rivit");

  // The selection is still there after the refusal, and with no answer queued the question is
  // agreed to this time.
  pftest::Click(d, VLOKI_KASITTELE);
  EXPECT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Käsitelty 200 lokiriviä tässä koneessa");
  EXPECT_EQ(Nimi(karsinat[0]), "Uusi 1");
  EXPECT_EQ(Nimi(karsinat[99]), "Uusi 100");
  EXPECT_EQ(Nimi(karsinat[199]), "Uusi 200");
  // Applied here only: nothing left for the other PCs.
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  // Read under the queue's lock, which is held until the test body ends. TearDown takes the same
  // lock, so it has to be released by then.
  EXPECT_TRUE(verkkoon_jonotetut.empty());
}

// Only messages of a kind the network knows are used; a line too short for
// a message and a text of no kind are counted apart.
TEST_F(Verkkolokiluku, VainTunnetutSanomalajit) {
  Aseta_Bitti(xml_kenttamaski, 99);
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GT(sarja, 0);
  const int k = Lisaa_Kilpailija(sarja, 7, "Vanha", 0);
  ASSERT_GE(k, 0);
  // The first two lines are listed like any other but can't be used as messages. They are left out
  // of the number in the question and reported as "ohitettu 2" in the status.
  Kirjaa(2026, 12, 13, 9, 10, 0, "<ping>");
  Kirjaa(2026, 12, 13, 9, 11, 0, "u10;12;jotain ilman lajia");
  Kirjaa(2026, 12, 13, 9, 12, 0,
         "<u10><search><action>Update</action><ClassID>H21</ClassID><Bib>7</Bib></search>"
         "<Competitor><Name>Uusi Nimi</Name></Competitor></u10>");
  HWND d = Listaa();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(Lista(d).size(), 3u);
  // None chosen: all, when the operator agrees.
  pftest::Click(d, VLOKI_KASITTELE);
  // Two separate questions in this order: whether to take everything when nothing is selected, and
  // then whether to handle the lines that remain once unusable ones are left out.
  EXPECT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Ei erikseen valittuja, käsitellään kaikki lokitapahtumat?",
                                                          "Käsitellään 1 lokiriviä tässä koneessa?"}));
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Käsitelty 1 lokiriviä tässä koneessa, ohitettu 2 muuta riviä");
  EXPECT_EQ(Nimi(k), "Uusi Nimi");

  // Refusing all: nothing.
  Kopioi_Teksti_Kenttaan(kilpailijat[k]->Name, "Vanha", 32);
  // Emptied so that a refusal that wrote something to the status would be noticed.
  SetDlgItemText(d, LOKI_TILA, "");
  vastaaja_.Queue(IDNO);
  pftest::Click(d, VLOKI_KASITTELE);
  // One box more than before: the refusal of the first question ends the command, and the second
  // isn't asked.
  EXPECT_EQ(vastaaja_.shown.size(), 3u);
  EXPECT_EQ(Nimi(k), "Vanha");
  EXPECT_EQ(Teksti(d, LOKI_TILA), "");
}

TEST_F(Verkkolokiluku, TyhjaListaKertooNollan) {
  // The list has not been filled, so there is nothing to ask about. The operator still gets a
  // status with the count 0.
  HWND d = Avaa();
  ASSERT_NE(d, nullptr);
  pftest::Click(d, VLOKI_KASITTELE);
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Käsitelty 0 lokiriviä tässä koneessa");
}

TEST_F(Verkkolokiluku, LahetysVastapuolelle) {
  // The middle line has no message kind and is not sent. The source tags the peer sees are
  // numbered 1 and 2, so a skipped line doesn't use up a number.
  Kirjaa(2026, 12, 13, 9, 10, 0, "<kes>eka</kes>");
  Kirjaa(2026, 12, 13, 9, 11, 0, "ei lajia, ei lahdeta uudelleen");
  Kirjaa(2026, 12, 13, 9, 12, 0, "<timestamp>09:12:00,000</timestamp>");
  HWND d = Listaa();
  ASSERT_NE(d, nullptr);
  Valitse_Kaikki(d);
  Linkin_Vastapuoli pc;
  ASSERT_TRUE(pc.Avaa());
  Lahetysyhteys& y = Yhdista(pc);

  pftest::Click(d, VLOKI_LAHETA);
  EXPECT_EQ(vastaaja_.Texts(), std::vector<std::string>{"Lähetetään 2 lokiriviä uudelleen verkkoon?"});
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Lähetetty 2 lokiriviä uudelleen, ohitettu 1 muuta riviä");
  EXPECT_EQ(pc.Seuraava().runko, "<kes>eka</kes><lahde>0000ABCD:1</lahde>");
  EXPECT_EQ(pc.Seuraava().runko, "<timestamp>09:12:00,000</timestamp><lahde>0000ABCD:2</lahde>");
  // Checked after both messages have been taken, so anything still waiting would be an extra one.
  EXPECT_FALSE(pc.Odottaa());

  // Refused: nothing goes.
  vastaaja_.Queue(IDNO);
  SetDlgItemText(d, LOKI_TILA, "");
  pftest::Click(d, VLOKI_LAHETA);
  EXPECT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_FALSE(pc.Odottaa());
  EXPECT_EQ(Teksti(d, LOKI_TILA), "");

  // Sending off: nothing goes, and the status says so without asking.
  yhteys_auki = false;
  // The selection and the peer are unchanged; the one difference is yhteys_auki. The count of
  // boxes staying at 2 shows that the state is checked before the operator is asked.
  pftest::Click(d, VLOKI_LAHETA);
  EXPECT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Verkkolähetys ei ole päällä, mitään ei lähetetty");
  EXPECT_FALSE(pc.Odottaa());
  // Detached before the peer object goes out of scope, so the link doesn't keep the handle of a
  // socket it doesn't own.
  y.soketti = INVALID_SOCKET;
}

// The peer gone: the failed line and those after it are not counted as sent.
TEST_F(Verkkolokiluku, KatkennutLahetysEiOleLahetetty) {
  Kirjaa(2026, 12, 13, 9, 10, 0, "<kes>eka</kes>");
  Kirjaa(2026, 12, 13, 9, 11, 0, "<kes>toka</kes>");
  Kirjaa(2026, 12, 13, 9, 12, 0, "<kes>kolmas</kes>");
  HWND d = Listaa();
  ASSERT_NE(d, nullptr);
  Valitse_Kaikki(d);
  Linkin_Vastapuoli pc;
  ASSERT_TRUE(pc.Avaa());
  Lahetysyhteys& y = Yhdista(pc);
  // The connection is cut after the link has been set up, so the program still believes it is open
  // and finds out when it sends the first line.
  ASSERT_TRUE(pc.Katkaise());

  pftest::Click(d, VLOKI_LAHETA);
  pftest::Pump();
  EXPECT_EQ(Teksti(d, LOKI_TILA), "Lähetetty 0 lokiriviä uudelleen, 3 jäi lähettämättä");
  // The first box is the usual question and the second reports the failed send. There is one
  // report for three unsent lines, so the two after the failure don't raise boxes of their own.
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Lähetetään 3 lokiriviä uudelleen verkkoon?");
  EXPECT_EQ(vastaaja_.shown[1].caption, "SendMsgBlock");
  // The failed send has marked the link as closed, so later sends don't use the dead socket.
  EXPECT_EQ(y.soketti.load(), INVALID_SOCKET);
}

}  // namespace
