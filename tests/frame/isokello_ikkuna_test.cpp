// The big clock window as the operator and the audience see it: its place,
// colours and tick, the finishers shown one after another, the menu's board
// items, and the records an ALGE board reads from a pseudo-terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>

#include "devices/kellolaitteet.h"
#include "devices/nayttotaulu.h"
#include "devices/porttien_avaus.h"
#include "frame/isokello_ikkuna.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/serial.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/laitesimulaattori.h"
#include "support/odotus.h"
#include "support/testikansio.h"
#include "timing/ajanotto.h"
#include "timing/isokello.h"
#include "timing/kisakello.h"

namespace {

// The one time source of these tests: Lue_Testikello copies it out whenever the clock is read, so
// time stands still until Aseta_Kello moves it.
SYSTEMTIME kello_nyt{};
void Lue_Testikello(SYSTEMTIME* aika) { *aika = kello_nyt; }
void Ei_Odota(DWORD) {}

// The date is the same on each call. Going from 23:59:58 to 0:00:01 therefore looks like a jump
// back of almost a day, which the midnight test relies on.
void Aseta_Kello(int h, int min, int s, int ms = 0) {
  kello_nyt = SYSTEMTIME{};
  kello_nyt.wYear = 2026;
  kello_nyt.wMonth = 6;
  kello_nyt.wDay = 13;
  kello_nyt.wHour = static_cast<WORD>(h);
  kello_nyt.wMinute = static_cast<WORD>(min);
  kello_nyt.wSecond = static_cast<WORD>(s);
  kello_nyt.wMilliseconds = static_cast<WORD>(ms);
}

constexpr int PORTTI = 3;

// The board's line held stopped, as a board that takes no bytes: every write
// to it waits. Let go again at the end of the scope, also when a test fails.
class Pysaytetty_Linja {
 public:
  // A second descriptor on the terminal the port writes to. O_NOCTTY keeps it from becoming the
  // test process's controlling terminal.
  explicit Pysaytetty_Linja(const Pseudopaate& pty) : fd_(::open(pty.polku().c_str(), O_RDWR | O_NOCTTY)) {}
  // Output is resumed before the close, because the stop belongs to the terminal and not to this
  // descriptor: closing alone would leave a writer on the port's own handle waiting.
  ~Pysaytetty_Linja() {
    Paasta();
    if (fd_ >= 0) ::close(fd_);
  }
  bool Auki() const { return fd_ >= 0; }
  // TCOOFF suspends output for the whole terminal, so writes through the port's handle wait too.
  // Unlike Paasta it doesn't test the descriptor, so check Auki() first.
  bool Pysayta() { return ::tcflow(fd_, TCOOFF) == 0; }
  bool Paasta() { return fd_ >= 0 && ::tcflow(fd_, TCOON) == 0; }

 private:
  int fd_;
};

// Fixture that saves the program's globals for the clock, the finisher display and one port, sets
// known values, and puts the old ones back in TearDown. A test that changes another global must
// restore it itself or add it here.
class Isokello : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    // The answer about the second monitor outlives the window, so one given in an earlier test
    // would otherwise decide where this test's window opens.
    Unohda_Toisen_Monitorin_Vastaus();
    aikaero_ = AIKAERO;
    AIKAERO = 0;
    Aseta_Kisakellon_Lahde(Lue_Testikello, Ei_Odota);
    Aseta_Kello(12, 0, 0);
    maalilista_ = maalilista;
    min_ = maalinaytto_min;
    max_ = maalinaytto_max;
    tarkkuus_ = Seurantatarkkuus;
    tunnus_ = nayton_tunnus;
    Kellolaite& p = kellolaitteet[PORTTI];
    tila_ = p.tila.load();
    malli_ = p.Laitemalli;
    kahva_ = p.sarjaportti;
    liput_ = p.yhteysliput;
    valo_ = p.valo.load();
    porttinumero_ = p.porttinumero;
    maalilista = 0;
    nayton_tunnus = 'A';
    Seurantatarkkuus = '=';
    // -1 means that no port feeds the board; a port index here would make the clock's ticks send
    // records.
    nayttotaulun_portti = -1;
    ulkoinen_naytto = 0;
    Alusta_Maalijono();
    sarja_ = Tee_Testisarja("H21");
    // A fatal failure in SetUp skips the test body, but TearDown still runs, so the values above
    // must be saved before this point.
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    // The order matters: the window goes first so that no tick hands over a new record, then the
    // writer is stopped, and only then is the handle it writes to closed.
    if (IsWindow(kelloikkuna)) DestroyWindow(kelloikkuna);
    kelloikkuna = nullptr;
    Lopeta_Nayttotaulun_Kirjoittaja();
    Kellolaite& p = kellolaitteet[PORTTI];
    // Closes just a handle the test opened itself: the one saved in SetUp is not the test's to
    // close, and INVALID_HANDLE_VALUE means the test has closed its own already.
    if (p.sarjaportti != kahva_ && p.sarjaportti != INVALID_HANDLE_VALUE) CloseHandle(p.sarjaportti);
    p.sarjaportti = kahva_;
    p.tila.store(tila_);
    p.Laitemalli = malli_;
    p.yhteysliput = liput_;
    p.valo.store(valo_);
    p.porttinumero = porttinumero_;
    nayttotaulun_portti = -1;
    ulkoinen_naytto = 0;
    maalilista = maalilista_;
    maalinaytto_min = min_;
    maalinaytto_max = max_;
    Seurantatarkkuus = tarkkuus_;
    nayton_tunnus = tunnus_;
    Alusta_Maalijono();
    Unohda_Toisen_Monitorin_Vastaus();
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    AIKAERO = aikaero_;
    pftest::ClearDialogScripts();
    Kisatesti::TearDown();
  }

  // The board on the port, its line a pseudo-terminal.
  void Nayttotaulu(int malli, Pseudopaate& pty) {
    // The ASSERT macros return from the function they stand in, which therefore has to be void;
    // the calling test goes on after such a failure.
    ASSERT_TRUE(pty.Auki());
    Kellolaite& p = kellolaitteet[PORTTI];
    p.sarjaportti = CreateFile(pty.polku().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                               nullptr);
    ASSERT_NE(p.sarjaportti, INVALID_HANDLE_VALUE);
    p.Laitemalli = static_cast<std::int16_t>(malli);
    p.yhteysliput = YHTEYS_SARJA;
    // State 0 lets records through; with -1 the port counts as closed and Laheta_Aika_Naytolle
    // returns 0.
    p.tila.store(0);
  }

  // Adds a competitor with a result in milliseconds (61000 is 1:01) and returns the index that the
  // finisher queue takes, which is not the bib.
  int Maalissa(int numero, std::int32_t tulos, int sija) {
    const int k = Lisaa_Kilpailija(sarja_, numero, "Maali Mikko", 0);
    kilpailijat[k]->Totaltime = tulos;
    kilpailijat[k]->Rank = static_cast<std::int16_t>(sija);
    return k;
  }

  // Runs the menu command's handler directly; the window comes back through the global
  // kelloikkuna.
  static HWND Avaa() {
    CmdKisakello(nullptr, 40456, 40456, 0);
    return kelloikkuna;
  }
  // One tick without real waiting: the time is set first, the timer is fired by hand, and posted
  // messages are handled before the shown text is read.
  static std::string Tikita(HWND ikkuna, int h, int min, int s, int ms = 0) {
    Aseta_Kello(h, min, s, ms);
    pftest::FireTimer(ikkuna, KELLON_AJASTIN);
    pftest::Pump();
    return Kisakellon_Naytto();
  }

  int sarja_ = 0;
  std::int32_t aikaero_ = 0;
  unsigned char maalilista_ = 0;
  int min_ = 0, max_ = 0;
  char tarkkuus_ = 0, tunnus_ = 0;
  std::int32_t tila_ = 0;
  std::int16_t malli_ = 0;
  HANDLE kahva_ = INVALID_HANDLE_VALUE;
  std::uint8_t liput_ = 0;
  std::int32_t valo_ = 0;
  std::int32_t porttinumero_ = 0;
};

TEST_F(Isokello, OletuksinPaikallaanPunaistaKeltaisellaSekunnein) {
  HWND ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  RECT r{};
  GetWindowRect(ikkuna, &r);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 200);
  EXPECT_EQ(pftest::TimerPeriod(ikkuna, KELLON_AJASTIN), 1000u);
  char otsikko[40] = "";
  GetWindowText(ikkuna, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "Sorvikan kello");

  // The 300 ms are cut off. With tenths below, 380 ms likewise shows as .3, so times are truncated
  // and not rounded.
  EXPECT_EQ(Tikita(ikkuna, 12, 0, 7, 300), "12:00:07");
  EXPECT_EQ(pftest::BackingPixel(ikkuna, 1, 1), RGB(255, 255, 0));
  RECT alue{};
  GetClientRect(ikkuna, &alue);
  EXPECT_GT(pftest::ShownInk(ikkuna, alue), 0);
  pftest::SavePicture(ikkuna, "isokello");

  // Tenths from the menu: the timer goes ten times a second.
  pftest::ScriptedResponder vastaaja;
  // The choice is queued before the click, because the menu opens and is answered inside
  // SendMessage.
  vastaaja.QueueMenu(KELLO_KYMMENYKSINA);
  SendMessage(ikkuna, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(pftest::TimerPeriod(ikkuna, KELLON_AJASTIN), 100u);
  EXPECT_EQ(Tikita(ikkuna, 12, 0, 7, 380), "12:00:07.3");

  // Closing from the menu saves the place.
  vastaaja.QueueMenu(KELLO_SULJE);
  SendMessage(ikkuna, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(IsWindow(ikkuna));
  EXPECT_EQ(kelloikkuna, nullptr);
  char paikka[64] = "";
  GetPrivateProfileString("KKELLO", "window", "", paikka, sizeof paikka, ini_polku);
  // Only the left and top are compared; "200,200," is eight characters long.
  EXPECT_EQ(std::string(paikka).substr(0, 8), "200,200,");
}

TEST_F(Isokello, ToinenMonitoriKysytaanKerranJaEiPalauttaaOletuspaikan) {
  // A left edge of 9000 is far off the main screen, which brings up the question. The answer No
  // gives the default place, 200,200.
  WritePrivateProfileString("KKELLO", "window", " 9000,300, 9180,360 ", ini_polku);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  HWND ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  ASSERT_EQ(vastaaja.Texts().size(), 1u);
  EXPECT_EQ(vastaaja.Texts()[0], "Onko päällä ja käytetäänkö?");
  EXPECT_EQ(vastaaja.shown[0].caption, "Toinen monitori");
  RECT r{};
  GetWindowRect(ikkuna, &r);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 200);
  DestroyWindow(ikkuna);

  // The second opening asks nothing, as the count of questions stays at one, and the earlier No
  // still holds.
  ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  EXPECT_EQ(vastaaja.Texts().size(), 1u);
  GetWindowRect(ikkuna, &r);
  EXPECT_EQ(r.left, 200);
}

TEST_F(Isokello, MaalinaytossaKolmeTulijaaVuorollaanJaKelloPalaa) {
  maalilista = 1;
  // A finisher stays at least 4 s when another is waiting and at most 10 s when none is.
  maalinaytto_min = 4000;
  maalinaytto_max = 10000;
  const int a = Maalissa(21, 61000, 1);    // 1:01
  const int b = Maalissa(22, 62000, 2);    // 1:02
  const int c = Maalissa(23, 63000, 3);    // 1:03
  HWND ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  Lisaa_Maalijonoon(a);
  Lisaa_Maalijonoon(b);
  Lisaa_Maalijonoon(c);

  struct Tikki {
    int s, ms;
    const char* naytto;
  };
  // Ticks on both sides of each limit: a is shown at 0 s, b replaces it at 4 s and c at 8 s.
  // Nobody waits behind c, so it stays its full 10 s and the clock returns at 18 s.
  const Tikki tikit[] = {
      {0, 0, "1:01"},   {1, 0, "1:01"},   {3, 990, "1:01"}, {4, 0, "1:02"},   {7, 990, "1:02"},
      {8, 0, "1:03"},   {11, 990, "1:03"}, {12, 0, "1:03"}, {17, 990, "1:03"}, {18, 0, "12:00:18"},
  };
  for (const Tikki& t : tikit) EXPECT_EQ(Tikita(ikkuna, 12, 0, t.s, t.ms), t.naytto) << t.s << "." << t.ms;
}

TEST_F(Isokello, SamaKahdestiNaytetaanKerranJaKeskenJaanytOhitetaan) {
  maalilista = 1;
  maalinaytto_min = 4000;
  maalinaytto_max = 10000;
  const int a = Maalissa(21, 61000, 1);
  const int x = Maalissa(24, 64000, 0);
  // This one has a time too, 1:04, so it is the flag that must keep it off the display.
  kilpailijat[x]->Flags |= TILA_EI_LOPPUTULOSTA;
  const int b = Maalissa(22, 62000, 2);
  HWND ikkuna = Avaa();
  // After a's 4 s each tick takes one entry from the queue. Taking the repeated a or the skipped x
  // does not start a new 4 s wait, or b could not appear at 6 s.
  for (int k : {a, a, x, b}) Lisaa_Maalijonoon(k);

  EXPECT_EQ(Tikita(ikkuna, 12, 0, 0), "1:01");
  EXPECT_EQ(Tikita(ikkuna, 12, 0, 4), "1:01");  // the same one again: taken, not shown
  EXPECT_EQ(Tikita(ikkuna, 12, 0, 5), "1:01");  // no final outcome: taken, skipped
  EXPECT_EQ(Tikita(ikkuna, 12, 0, 6), "1:02");
}

// A finisher taken just before midnight is held by the time it has been on
// show, not by the time of day: after midnight the next one comes in turn
// and the clock comes back.
TEST_F(Isokello, MaalinayttoKeskiyonYli) {
  maalilista = 1;
  maalinaytto_min = 4000;
  maalinaytto_max = 10000;
  const int a = Maalissa(21, 61000, 1);
  const int b = Maalissa(22, 62000, 2);
  HWND ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  Lisaa_Maalijonoon(a);
  Lisaa_Maalijonoon(b);
  EXPECT_EQ(Tikita(ikkuna, 23, 59, 58), "1:01");
  // Three seconds after 23:59:58, still under the 4 s minimum; b comes one second later and has
  // its 10 s full at 0:00:12.
  EXPECT_EQ(Tikita(ikkuna, 0, 0, 1), "1:01");
  EXPECT_EQ(Tikita(ikkuna, 0, 0, 2), "1:02");
  EXPECT_EQ(Tikita(ikkuna, 0, 0, 11), "1:02");
  // The clock itself at 0:00:12: zero hours and minutes are left out, so only the seconds remain.
  EXPECT_EQ(Tikita(ikkuna, 0, 0, 12), "12");
}

TEST_F(Isokello, NaytonTietueetTavuittain) {
  struct Tapaus {
    int malli;
    char tarkkuus;
    std::int32_t numero, sija;
    const char* tietue;
  };
  const std::int32_t aika = 3723456;  // 1:02:03.456
  // For 483 the time starts at the same column with or without a bib, and the place stands after
  // room for three decimals, so '=' with place 12 has four blanks there first. 484 carries neither
  // bib nor place and has six digits: with hundredths the hour is dropped, 1:02:03.45 giving "
  // 20345".
  const Tapaus tapaukset[] = {
      {483, '=', 7, 0, "A  7     1:02:03"},
      {483, '>', 7, 0, "A  7     1:02:03.4"},
      {483, '?', 0, 0, "A" "        " "1:02:03.45"},
      {483, '@', 7, 3, "A  7     1:02:03.456  3"},
      {483, '=', 7, 12, "A  7     1:02:03     12"},
      {484, '=', 7, 3, " 10203   : :  "},
      {484, '?', 7, 3, " 20345   : :  ."},
      {484, '>', 0, 0, "102034  : : ."},
      {430, '=', 7, 0, ""},
  };
  for (const Tapaus& t : tapaukset) {
    char tietue[NAYTAN_TIETUE + 1];
    // The returned length bounds the text; for 430 it is 0 and the record is empty.
    const int n = Tee_Naytan_Tietue(tietue, t.malli, 'A', aika, t.tarkkuus, t.numero, t.sija);
    EXPECT_EQ(std::string(tietue, static_cast<std::size_t>(n)), t.tietue) << t.malli << t.tarkkuus;
  }
  // A negative time shows its size.
  char tietue[NAYTAN_TIETUE + 1];
  const int n = Tee_Naytan_Tietue(tietue, 484, 'A', -3723456, '=', 0, 0);
  EXPECT_EQ(std::string(tietue, static_cast<std::size_t>(n)), " 10203   : :  ");
}

TEST_F(Isokello, GazJaDlineTietueLinjalle) {
  {
    Pseudopaate pty;
    Nayttotaulu(483, pty);
    // The result counts the record without its closing carriage return: 16 here, while 17 bytes
    // reach the line.
    EXPECT_EQ(Laheta_Aika_Naytolle(PORTTI, 3723456, '=', 7, 0), 16);
    EXPECT_EQ(pty.Lue(5000), "A  7     1:02:03\r");
    // The writer must be done with the handle before it is closed. The field is then made invalid
    // so that TearDown does not close the same handle again.
    Lopeta_Nayttotaulun_Kirjoittaja();
    CloseHandle(kellolaitteet[PORTTI].sarjaportti);
    kellolaitteet[PORTTI].sarjaportti = INVALID_HANDLE_VALUE;
  }
  Pseudopaate pty;
  Nayttotaulu(484, pty);
  EXPECT_EQ(Laheta_Aika_Naytolle(PORTTI, 3723456, '?', 7, 3), 15);
  EXPECT_EQ(pty.Lue(5000), " 20345   : :  .\r");
  // A port that is closed gets nothing.
  kellolaitteet[PORTTI].tila.store(-1);
  EXPECT_EQ(Laheta_Aika_Naytolle(PORTTI, 3723456, '?', 7, 3), 0);
}

TEST_F(Isokello, ValikonPorttiKayttoonJaPoisKaytosta) {
  Pseudopaate pty;
  Nayttotaulu(483, pty);
  HWND ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  pftest::ScriptedResponder vastaaja;
  // Each port has two menu ids, an even offset for taking it into use and the next one for
  // stopping: for port 3 these are KELLO_PORTTI + 6 and + 7.
  vastaaja.QueueMenu(KELLO_PORTTI + 2 * PORTTI);
  SendMessage(ikkuna, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  ASSERT_FALSE(vastaaja.shown.empty());
  // The label counts ports from one, so index 3 reads (4).
  EXPECT_EQ(vastaaja.shown.back().text.substr(0, 14), "GAZ RS232 (4)\n");
  EXPECT_EQ(nayttotaulun_portti, PORTTI);
  EXPECT_EQ(ulkoinen_naytto, 1);

  Tikita(ikkuna, 12, 0, 9);
  // The two-digit hour takes one of the blanks before the time, leaving seven instead of eight, so
  // the seconds stay in their column.
  EXPECT_EQ(pty.Lue(5000), "A" "       " "12:00:09\r");

  // The item now carries the check mark and the other id: choosing it stops the output.
  vastaaja.QueueMenu(KELLO_PORTTI + 2 * PORTTI + 1);
  SendMessage(ikkuna, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(nayttotaulun_portti, -1);
  EXPECT_EQ(ulkoinen_naytto, 0);
  Tikita(ikkuna, 12, 0, 10);
  Lopeta_Nayttotaulun_Kirjoittaja();  // every record handed over is written by now
  EXPECT_EQ(pty.Lue(50), "");
}

TEST_F(Isokello, PysahtynytLinjaEiPidataKelloaJaUusinTietueVoittaa) {
  Pseudopaate pty;
  ASSERT_TRUE(pty.Auki());
  // Declared after pty and so destroyed before it: the line is released while the terminal still
  // exists, and before TearDown stops the writer.
  Pysaytetty_Linja linja(pty);
  ASSERT_TRUE(linja.Auki());
  Nayttotaulu(483, pty);
  ASSERT_TRUE(linja.Pysayta());
  EXPECT_EQ(Laheta_Aika_Naytolle(PORTTI, 3723456, '=', 7, 0), 16);
  // The writer must have taken the first record before more are sent; one still waiting would be
  // replaced by the next and never reach the line.
  ASSERT_TRUE(Odota_Ehtoa([] { return Nayttotaululle_Kirjoitetaan(PORTTI); }));
  // The first record is stuck on the line; the next ones are handed over at
  // once and only the newest of them waits.
  EXPECT_EQ(Laheta_Aika_Naytolle(PORTTI, 3724000, '=', 8, 0), 16);
  // Replaces the waiting record of bib 8, which must not appear in what is read below.
  EXPECT_EQ(Laheta_Aika_Naytolle(PORTTI, 3725000, '=', 9, 0), 16);
  EXPECT_TRUE(Nayttotaululle_Odottaa(PORTTI));
  ASSERT_TRUE(linja.Paasta());
  std::string luettu;
  // Two records of 17 bytes make 34. They may arrive in pieces, so the reads are added up until
  // both are in.
  EXPECT_TRUE(Odota_Ehtoa([&] {
    luettu += pty.Lue(50);
    return luettu.size() >= 34;
  }));
  EXPECT_EQ(luettu, "A  7     1:02:03\rA  9     1:02:05\r");
}

TEST_F(Isokello, PortinSulkeminenPudottaaOdottavanJaOdottaaKirjoituksenLoppuun) {
  Pseudopaate pty;
  ASSERT_TRUE(pty.Auki());
  Pysaytetty_Linja linja(pty);
  ASSERT_TRUE(linja.Auki());
  Nayttotaulu(483, pty);
  Kellolaite& p = kellolaitteet[PORTTI];
  p.valo.store(-1);
  ASSERT_TRUE(linja.Pysayta());
  EXPECT_EQ(Laheta_Aika_Naytolle(PORTTI, 3723456, '=', 7, 0), 16);
  ASSERT_TRUE(Odota_Ehtoa([] { return Nayttotaululle_Kirjoitetaan(PORTTI); }));
  EXPECT_EQ(Laheta_Aika_Naytolle(PORTTI, 3724000, '=', 8, 0), 16);
  // The line moves again only once the closing has dropped the waiting record.
  std::thread paastaja([&linja] {
    // The result is ignored on purpose: even if the wait runs out, the line is released, so
    // Sulje_Portti is not left waiting for good.
    Odota_Ehtoa([] { return !Nayttotaululle_Odottaa(PORTTI); }, 20000, [] {});
    linja.Paasta();
  });
  // Blocks until the stuck write has ended, which is why the line has to be released from another
  // thread.
  Sulje_Portti(PORTTI);
  // Read before the join, to catch the state at the moment the closing returned.
  const bool kirjoitetaan = Nayttotaululle_Kirjoitetaan(PORTTI);
  paastaja.join();
  EXPECT_FALSE(kirjoitetaan);  // the handle was closed only after the write
  EXPECT_EQ(p.tila.load(), -1);
  EXPECT_EQ(Laheta_Aika_Naytolle(PORTTI, 3725000, '=', 9, 0), 0);
  Lopeta_Nayttotaulun_Kirjoittaja();
  // Only the record already being written arrives; bib 8 was dropped by the closing and bib 9 was
  // refused.
  EXPECT_EQ(pty.Lue(2000), "A  7     1:02:03\r");
}

TEST_F(Isokello, SeurattavanJuoksuaikaSekunneinKunSarjallaEiTulosta) {
  const int k = Lisaa_Kilpailija(sarja_, 31, "Juoksija Jussi", 0);
  kilpailijat[k]->Starttime = 11 * 3600000;  // 11:00:00
  HWND ikkuna = Avaa();
  // The bib travels in the message's last parameter. The message is only posted, so Pump must run
  // before the next tick.
  PostMessage(ikkuna, WM_COMMAND, KELLO_MAALINUMERO, 31);
  pftest::Pump();
  // 12:02:03.450 less the 11:00:00 start is 1:02:03.450, shown in whole seconds.
  EXPECT_EQ(Tikita(ikkuna, 12, 2, 3, 450), "1:02:03");
  // A bib nobody has leaves the display as it was.
  PostMessage(ikkuna, WM_COMMAND, KELLO_NAYTA_NUMERO, 999);
  pftest::Pump();
  EXPECT_EQ(Tikita(ikkuna, 12, 2, 4), "1:02:04");
}

TEST_F(Isokello, MerkkiLuetaanJaKirjoitetaanPisteina) {
  WritePrivateProfileString("KKELLO", "Merkki", "36", ini_polku);
  HWND ikkuna = Avaa();
  ASSERT_TRUE(IsWindow(ikkuna));
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(KELLO_MUISTA);
  SendMessage(ikkuna, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  // The size read at opening must be written back as the same number, or it would drift with each
  // save.
  EXPECT_EQ(GetPrivateProfileInt("KKELLO", "Merkki", 0, ini_polku), 36u);
}

TEST_F(Isokello, MuistaKirjoittaaKoonPisteina) {
  HWND ikkuna = Avaa();
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(KELLO_FONTTI);
  // One click uses both answers: the menu choice opens the font dialog, which then takes this
  // font.
  vastaaja.QueueFont("Courier New", 36, 700);
  SendMessage(ikkuna, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  vastaaja.QueueMenu(KELLO_MUISTA);
  SendMessage(ikkuna, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(GetPrivateProfileInt("KKELLO", "Merkki", 0, ini_polku), 36u);
  EXPECT_EQ(GetPrivateProfileInt("KKELLO", "BOLD", 0, ini_polku), 700u);
  char teksti[64] = "";
  GetPrivateProfileString("KKELLO", "FONT", "", teksti, sizeof teksti, ini_polku);
  EXPECT_STREQ(teksti, "Courier New");
  GetPrivateProfileString("KKELLO", "Tausta", "", teksti, sizeof teksti, ini_polku);
  // The default yellow, RGB(255, 255, 0), written as a COLORREF number with blue in the highest
  // byte and red in the lowest.
  EXPECT_STREQ(teksti, "0x00FFFF");
}

}  // namespace
