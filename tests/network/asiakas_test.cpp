// The client role over real sockets on 127.0.0.1: links from Send_IP_%d
// opened and greeted at start-up, the notices of an open link (a block read,
// the peer's close), retries after a close the operator did not ask for, and
// the dialog VERKKO_CLIENT.
#include "network/asiakas.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/kehys.h"
#include "racedata/saieilmoitus.h"
#include "network/lahetys.h"
#include "network/palvelin.h"
#include "network/verkko.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/version.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "verkkotesti.h"

namespace {

// Kept apart from the text of the test below: a request is looked up among the recorded messages
// of the main window by this number, so it has to equal the number the dialog sends.
constexpr UINT WM_ANNA_KISA = WM_APP + 140;
// The text is 7 + 9 + 8 = 24 characters, which matches the 0024 in the expected header. A name of
// another length in SetUp changes both.
constexpr const char* TERVEHDYS = "<alive>ASIAKAS-1</alive>";

using verkkotesti::saadut;

// The socket notices of the links go to the main window, as in the program.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // Other messages keep the shared test procedure. A socket notice is recorded first and then
  // given to the handler under test, so reads and closes of a link happen only while the test
  // handles messages.
  if (viesti != WM_SOKETTI_ILMOITUS) return verkkotesti::Paaikkunan_Proseduuri(ikkuna, viesti, wParam, lParam);
  Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
  return MsgSokettiIlmoitus(ikkuna, viesti, wParam, lParam);
}

// A timing PC that listens: the link connects to it; it may go away and come
// back on the same port.
class Kuuntelija_Pc : public verkkotesti::Vastapuoli {
 public:
  // The result is not returned here; a test that needs certainty asks Kuuntelee(). Port 0 lets the
  // system pick a free port, so tests do not collide on a fixed one.
  explicit Kuuntelija_Pc(int portti = 0) { Kuuntele(portti); }
  // The accepted connection and the listening socket are separate descriptors, and each needs its
  // own close.
  ~Kuuntelija_Pc() {
    Sulje();
    Lopeta();
  }

  // Binds to loopback and reads the real port back with getsockname, which matters when portti is
  // 0. On failure the socket is closed, false is returned and portti_ keeps its earlier value. l_
  // is overwritten, so call Lopeta() before listening again.
  bool Kuuntele(int portti) {
    l_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Without address reuse, a second bind to the same port could fail while earlier connections
    // on it linger in TIME_WAIT, and the tests where the PC comes back need that same port.
    int yksi = 1;
    ::setsockopt(l_, SOL_SOCKET, SO_REUSEADDR, &yksi, sizeof yksi);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(portti));
    socklen_t koko = sizeof a;
    if (::bind(l_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(l_, 4) != 0 ||
        ::getsockname(l_, reinterpret_cast<sockaddr*>(&a), &koko) != 0) {
      Lopeta();
      return false;
    }
    portti_ = ntohs(a.sin_port);
    return true;
  }
  // Stops listening (the PC went away).
  void Lopeta() {
    // The descriptor is marked as gone, so a second call, such as the one from the destructor,
    // does nothing. An accepted connection stays open, and portti_ still tells the old port.
    if (l_ >= 0) ::close(l_);
    l_ = -1;
  }
  // The connection of the link, handling the messages posted meanwhile.
  bool Hyvaksy() {
    // The poll does not wait by itself. A blocking accept would stop the message handling that the
    // wait provides, and with it the notices of the links. After Lopeta() l_ is -1, which poll
    // ignores, so the wait ends without a connection.
    const bool tuli = Odota_Ehtoa([&] {
      pollfd p{l_, POLLIN, 0};
      return ::poll(&p, 1, 0) == 1;
    });
    if (!tuli) return false;
    // A failed accept hands over -1, so the result is taken from Auki() and not from the fact that
    // poll saw something.
    Ota(::accept4(l_, nullptr, nullptr, SOCK_CLOEXEC));
    return Auki();
  }
  // One framed block, header and body as one text.
  std::string Lue_Lohko() {
    // The base class method has the same name and is hidden by this one; without the qualification
    // the call would recurse.
    const verkkotesti::Lohko l = Vastapuoli::Lue_Lohko();
    return l.otsake + l.runko;
  }
  int Portti() const { return portti_; }
  bool Kuuntelee() const { return l_ >= 0; }

 private:
  int l_ = -1;
  int portti_ = 0;
};

// Fixture for tests that work on the program's global link table, settings and main window. SetUp
// saves those globals and puts known values in their place, and TearDown puts them back, so the
// order of the tests does not matter. Tests drive the links by handling messages and by firing the
// retry timer themselves.
class Asiakas : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    // All saving comes before the tables are reset below; saved later, the values would already be
    // the test's own.
    aiemmat_asetukset_ = verkkoasetukset;
    std::memcpy(aiempi_nimi_, oma_nimi, sizeof aiempi_nimi_);
    aiempia_lahtevia_ = lahetysyhteyksia.load();
    aiemmin_alustettu_ = verkko_alustettu;
    aiempi_paaikkuna_ = paaikkuna;
    std::memcpy(aiempi_maski_, xml_kenttamaski, sizeof aiempi_maski_);
    Nollaa_Verkkotaulut();
    verkkoasetukset = Verkkoasetukset{};
    verkko_alustettu = true;
    lahetysyhteyksia = 0;
    yhteys_auki = false;
    tietueiden_jako = false;
    std::snprintf(oma_nimi, sizeof oma_nimi, "%s", "ASIAKAS-1");
    saadut.clear();
    kirjatut_viestit.clear();
    // The window must exist before a link is opened, since the links are opened with it as the
    // receiver of their notices and it also carries the retry timer.
    paaikkuna = Luo_Testi_Ikkuna("AsiakastestinPaaikkuna", Paaikkunan_Proseduuri);
    Rekisteroi_Verkkoasiakasdialogi();
  }
  void TearDown() override {
    // Retries end before the sockets are closed; otherwise an entry closed below could look like a
    // link to be opened again.
    Lopeta_Uudelleenyhdistys();
    for (int i = 0; i < LAHETYSYHTEYKSIA; ++i) {
      Lahetysyhteys& y = lahetysyhteydet[i];
      if (y.soketti.load() != INVALID_SOCKET) closesocket(y.soketti.load());
      y.soketti = INVALID_SOCKET;
    }
    // Messages still queued from the links are handled while the test window exists and paaikkuna
    // points to it. Only then is the window destroyed.
    pftest::Pump();
    pftest::ClearDialogScripts();
    pftest::ResetVersionServices();
    DestroyWindow(paaikkuna);
    paaikkuna = aiempi_paaikkuna_;
    Nollaa_Verkkotaulut();
    verkkoasetukset = aiemmat_asetukset_;
    std::memcpy(oma_nimi, aiempi_nimi_, sizeof aiempi_nimi_);
    lahetysyhteyksia = aiempia_lahtevia_;
    verkko_alustettu = aiemmin_alustettu_;
    std::memcpy(xml_kenttamaski, aiempi_maski_, sizeof aiempi_maski_);
    yhteys_auki = false;
    tietueiden_jako = false;
    // This limit is not saved in SetUp; it goes to a fixed value, so a test that shortens it does
    // not affect the next one.
    asiakkaan_yhteysraja_ms = 5000;
    saadut.clear();
    kirjatut_viestit.clear();
    Testikansio::TearDown();
  }

  // Entry i configured to the peer (own changes only by the flag), to be opened at start-up.
  static void Maarita(int i, int portti, std::uint32_t vain_omat = 0, std::int32_t laskuri = 0) {
    Lahetysyhteys& y = lahetysyhteydet[i];
    // The address is stored in network byte order but the port in host order, so ports can be
    // compared with Portti() directly.
    y.osoite = htonl(INADDR_LOOPBACK);
    y.portti = static_cast<std::uint16_t>(portti);
    y.vain_omat = vain_omat;
    // The counter also tells whether start-up opens the entry: with 0 it is opened, with -1 it is
    // left alone. Tests that want a configured but closed row pass -1.
    y.lohkolaskuri = laskuri;
    // The table length only grows here: Maarita(1, ...) makes it at least 2, and a later
    // Maarita(0, ...) leaves it so.
    if (i + 1 > lahetysyhteyksia) lahetysyhteyksia = i + 1;
  }
  // Entry i opened against the peer and greeted.
  void Avaa(int i, Kuuntelija_Pc& pc) {
    // Opens through the same start-up routine as the program, then takes the greeting off the
    // connection, so the next block the test reads is its own. A failing ASSERT returns from this
    // helper only; the calling test goes on.
    Maarita(i, pc.Portti());
    // The result covers the table up to the entry opened, so entry 0 gives 1.
    ASSERT_EQ(Avaa_Lahetysyhteydet(paaikkuna), i + 1);
    ASSERT_TRUE(pc.Hyvaksy());
    ASSERT_EQ(pc.Lue_Lohko(), std::string("0024 00000") + TERVEHDYS);
    ASSERT_NE(lahetysyhteydet[i].soketti.load(), INVALID_SOCKET);
  }
  std::string Loki() const { return Lue_Tiedosto(Polku("Vantra.log")); }
  int Laatikoita(const char* otsikko) const {
    int n = 0;
    // Boxes are matched by their whole caption; the text inside is checked separately with
    // Showed().
    for (const Prompt& p : vastaaja_.shown)
      if (p.caption == otsikko) ++n;
    return n;
  }
  // Counts occurrences rather than lines: two hits on one line count as 2. The search goes on one
  // character after the start of a hit, so overlapping hits count too. An absent text gives 0.
  static int Riveja(const std::string& teksti, const std::string& haettu) {
    int n = 0;
    for (std::size_t k = teksti.find(haettu); k != std::string::npos; k = teksti.find(haettu, k + 1)) ++n;
    return n;
  }
  static std::string Kentta(HWND d, int id) {
    // A longer text would be cut to 255 characters and the terminator. The status texts and
    // address rows compared here are far shorter.
    char teksti[256] = "";
    GetDlgItemText(d, id, teksti, sizeof teksti);
    return teksti;
  }

  // Answers the boxes in place of an operator and keeps them in shown. Answers a test needs are
  // queued before the box appears.
  pftest::ScriptedResponder vastaaja_;

 private:
  Verkkoasetukset aiemmat_asetukset_{};
  char aiempi_nimi_[64] = {};
  int aiempia_lahtevia_ = -1;
  bool aiemmin_alustettu_ = false;
  HWND aiempi_paaikkuna_ = nullptr;
  unsigned char aiempi_maski_[16] = {};
};

TEST_F(Asiakas, SendIpAvoimetAvataanKaynnistyksessaJaTervehditaan) {
  Kuuntelija_Pc a, c;
  ASSERT_TRUE(a.Kuuntelee() && c.Kuuntelee());
  const std::string aa = "127.0.0.1:" + std::to_string(a.Portti()) + " Open, All";
  // The Free row points to the same peer as the third row. Were it opened too, its entry would
  // hold a socket, which the check on entry 1 below rules out.
  const std::string bb = "127.0.0.1:" + std::to_string(c.Portti()) + " Free, Own";
  const std::string cc = "127.0.0.1:" + std::to_string(c.Portti()) + " Open, Own";
  ASSERT_TRUE(WritePrivateProfileString("Network", "Send_IP_1", aa.c_str(), ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("Network", "Send_IP_2", bb.c_str(), ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("Network", "Send_IP_3", cc.c_str(), ini_polku));
  lahetysyhteyksia = -1;
  const char nimi[] = "ASIAKAS-1";
  ASSERT_TRUE(Alusta_Verkko());
  // Name and tracing are set after Alusta_Verkko, so the values the test relies on hold whatever
  // the set-up loaded. The copy of sizeof nimi bytes includes the terminator.
  std::memcpy(oma_nimi, nimi, sizeof nimi);
  verkkoasetukset.Seuranta = 1;

  // The result is 3 although just two links open: the Free row between them is counted as well.
  EXPECT_EQ(Avaa_Lahetysyhteydet(paaikkuna), 3);
  ASSERT_TRUE(a.Hyvaksy());
  EXPECT_EQ(a.Lue_Lohko(), "0024 00000<alive>ASIAKAS-1</alive>");
  ASSERT_TRUE(c.Hyvaksy());
  EXPECT_EQ(c.Lue_Lohko(), "0024 00000<alive>ASIAKAS-1</alive>");
  EXPECT_NE(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  EXPECT_EQ(lahetysyhteydet[1].soketti.load(), INVALID_SOCKET);
  EXPECT_NE(lahetysyhteydet[2].soketti.load(), INVALID_SOCKET);
  EXPECT_EQ(lahetysyhteydet[0].lohkolaskuri, 0);  // the greeting does not count
  EXPECT_TRUE(yhteys_auki.load());
  EXPECT_TRUE(tietueiden_jako.load());
  // One box for each opened link. They are numbered in the order of opening, not by row, so the
  // link of Send_IP_3 is announced as number 2.
  EXPECT_EQ(Laatikoita("Muutos verkkoyhteyksiin"), 2);
  EXPECT_TRUE(vastaaja_.Showed("1. lähetys alkaa IP=127.0.0.1"));
  EXPECT_TRUE(vastaaja_.Showed("2. lähetys alkaa IP=127.0.0.1"));
  EXPECT_NE(Loki().find("WSAAsyncSelect lukua ja sulkemista varten viritetty"), std::string::npos) << Loki();
}

TEST_F(Asiakas, TervehdysPitaaLinkinLukonKokoLahetyksen) {
  Kuuntelija_Pc pc;
  verkkoasetukset.Seuranta = 0;
  Avaa(0, pc);
  // Acknowledgement is turned on after Avaa, whose greeting is expected with a plain header. From
  // here on a sent block carries X in its header and its sender waits for an answer.
  verkkoasetukset.Kuittaus = 1;
  Lahetysyhteys& y = lahetysyhteydet[0];
  int tulos = -5;
  // The greeting blocks until the peer answers, and this test is the peer, so it must run in
  // another thread. The start value -5 differs from the expected 0, so an unset result cannot
  // pass.
  std::thread lahettaja([&] { tulos = Tervehdi_Lahtevaa(0); });
  // The block has gone; the sender waits for its acknowledgement.
  EXPECT_EQ(pc.Lue_Lohko(), "0024X00000<alive>ASIAKAS-1</alive>");
  // The block has arrived but is not acknowledged, so the sender is in the middle of its exchange
  // and the lock must be taken. If it was free it is released at once, or the sender could hang on
  // it; the verdict is checked after the join.
  const bool vapaa_kesken = y.lukko.try_lock();
  if (vapaa_kesken) y.lukko.unlock();
  ASSERT_TRUE(pc.Kirjoita("0012 00000OK"));
  // After the join, reading tulos is free of a race and the lock can be expected to be free again.
  lahettaja.join();
  EXPECT_FALSE(vapaa_kesken);
  EXPECT_EQ(tulos, 0);
  ASSERT_TRUE(y.lukko.try_lock());
  y.lukko.unlock();
}

TEST_F(Asiakas, EiAvattavaaEikaAvattuaPalauttaaNollan) {
  // The counter -1 leaves the one configured entry out of start-up. No attempt means no box, no
  // open flag and a result of 0, unlike a refused attempt, which still gives 1.
  Maarita(0, 1440, 0, -1);
  EXPECT_EQ(Avaa_Lahetysyhteydet(paaikkuna), 0);
  EXPECT_FALSE(tietueiden_jako.load());
  EXPECT_FALSE(yhteys_auki.load());
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(Asiakas, VastapuolenSulkeminenSulkeeLinkin) {
  Kuuntelija_Pc pc;
  verkkoasetukset.Seuranta = 1;
  Avaa(0, pc);
  // A value other than 0, so that the reset done by the close can be seen.
  lahetysyhteydet[0].lohkolaskuri = 7;
  pc.Sulje();
  // The close travels as a notice to the main window, so the entry changes only while messages are
  // handled; a direct check right after Sulje() would come too early.
  ASSERT_TRUE(Odota_Ehtoa([] { return lahetysyhteydet[0].soketti.load() == INVALID_SOCKET; }));
  EXPECT_EQ(lahetysyhteydet[0].lohkolaskuri, 0);
  EXPECT_EQ(Laatikoita("Vantra-yhteys suljettu"), 1);
  EXPECT_TRUE(vastaaja_.Showed("Osoite 127.0.0.1"));
  // A close by the peer leaves the entry marked for retries; a close by the operator removes the
  // mark.
  EXPECT_TRUE(Yhdistetaan_Uudelleen(0));
}

TEST_F(Asiakas, SeurantaPoisSuljetaanIlmanLaatikkoa) {
  Kuuntelija_Pc pc;
  verkkoasetukset.Seuranta = 0;
  Avaa(0, pc);
  pc.Sulje();
  // Without tracing the link still closes in the same way; only the box is left out.
  ASSERT_TRUE(Odota_Ehtoa([] { return lahetysyhteydet[0].soketti.load() == INVALID_SOCKET; }));
  EXPECT_EQ(Laatikoita("Vantra-yhteys suljettu"), 0);
}

TEST_F(Asiakas, LukuilmoitusLukeeLohkonKerrallaanLahtevanPuolelle) {
  Kuuntelija_Pc pc;
  Avaa(0, pc);
  // Two blocks at once: one block per notice, both in order.
  ASSERT_TRUE(pc.Laheta("<alive>PC-7</alive>"));
  ASSERT_TRUE(pc.Laheta("<u10><Bib>12</Bib></u10>"));
  ASSERT_TRUE(pc.Laheta("<u10><Bib>13</Bib></u10>"));
  // Three blocks are sent but two arrive in saadut: the alive block is used up by the link and its
  // text becomes the name of the entry.
  ASSERT_TRUE(Odota_Ehtoa([] { return saadut.size() == 2; }));
  EXPECT_STREQ(lahetysyhteydet[0].nimi, "PC-7");
  EXPECT_EQ(saadut[0], "<u10><Bib>12</Bib></u10>");
  EXPECT_EQ(saadut[1], "<u10><Bib>13</Bib></u10>");
  EXPECT_NE(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
}

TEST_F(Asiakas, VirheilmoitusTuntemattomastaSoketistaNaytetaan) {
  // No entry holds socket 4242. The event sits in the low word of lParam and the error in the high
  // word, so the error is still shown when no link can be found for it.
  MsgSokettiIlmoitus(paaikkuna, WM_SOKETTI_ILMOITUS, 4242, WSAMAKESELECTREPLY(FD_CLOSE, ECONNRESET));
  EXPECT_EQ(Laatikoita("TCP/IP-yhteydessä jokin virhe"), 1);
}

TEST_F(Asiakas, VirheilmoitusSulkeeLinkinJaKertooTapahtumat) {
  Kuuntelija_Pc pc;
  verkkoasetukset.Seuranta = 1;
  Avaa(0, pc);
  lahetysyhteydet[0].lohkolaskuri = 5;
  const SOCKET s = lahetysyhteydet[0].soketti;
  // The handler is called directly, since a real reset is hard to time. The peer has not closed,
  // so the effects below come from the error in the notice alone.
  MsgSokettiIlmoitus(paaikkuna, WM_SOKETTI_ILMOITUS, static_cast<WPARAM>(s),
                     WSAMAKESELECTREPLY(FD_CLOSE, ECONNRESET));
  // The box tells the count of 5 while the entry ends at 0, so the text has to be built before the
  // counter is reset.
  EXPECT_TRUE(vastaaja_.Showed("Osoite 127.0.0.1, tapahtumia 5"));
  // A notice with an error gets another caption than an orderly close, which says "suljettu".
  EXPECT_EQ(Laatikoita("Vantra-yhteys katkaistu"), 1);
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  EXPECT_EQ(lahetysyhteydet[0].lohkolaskuri, 0);
}

TEST_F(Asiakas, PoistunutVastapuoliYhdistetaanUudelleenJaTervehditaan) {
  Kuuntelija_Pc pc;
  verkkoasetukset.Seuranta = 0;
  Avaa(0, pc);
  const int portti = pc.Portti();
  // The opening at start-up already starts the timer, before any link has been lost.
  ASSERT_TRUE(pftest::TimerRunning(paaikkuna, UUDELLEENYHDISTYKSEN_AJASTIN));
  // The PC goes away.
  pc.Sulje();
  pc.Lopeta();
  ASSERT_TRUE(Odota_Ehtoa([] { return lahetysyhteydet[0].soketti.load() == INVALID_SOCKET; }));
  // A failed retry: a log line, no box.
  pftest::FireTimer(paaikkuna, UUDELLEENYHDISTYKSEN_AJASTIN);
  // The timer is fired by hand instead of waiting out its interval. Two log lines prove that a
  // failed attempt does not end the retries.
  ASSERT_TRUE(Odota_Ehtoa([&] {
    pftest::FireTimer(paaikkuna, UUDELLEENYHDISTYKSEN_AJASTIN);
    return Riveja(Loki(), "Yhteyttä yritetään uudelleen") >= 2;
  }));
  EXPECT_NE(Loki().find("MakeConnection 127.0.0.1:" + std::to_string(portti)), std::string::npos) << Loki();
  EXPECT_EQ(Laatikoita("MakeConnection"), 0);
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  // The PC comes back on its port: the link opens and greets again.
  ASSERT_TRUE(pc.Kuuntele(portti));
  ASSERT_TRUE(Odota_Ehtoa([&] {
    pftest::FireTimer(paaikkuna, UUDELLEENYHDISTYKSEN_AJASTIN);
    pollfd p{-1, 0, 0};
    (void)p;
    // The system completes a connection from the listening queue, so the link can open before the
    // peer accepts it below.
    return lahetysyhteydet[0].soketti.load() != INVALID_SOCKET;
  }));
  ASSERT_TRUE(pc.Hyvaksy());
  // The log line may come after the socket is set, so it needs a wait of its own.
  ASSERT_TRUE(Odota_Ehtoa([&] {
    pftest::FireTimer(paaikkuna, UUDELLEENYHDISTYKSEN_AJASTIN);
    return Loki().find("Yhteys palautettu 127.0.0.1:" + std::to_string(portti)) != std::string::npos;
  }));
  EXPECT_EQ(pc.Lue_Lohko(), "0024 00000<alive>ASIAKAS-1</alive>");
  // It carries on: a block from the peer is read.
  ASSERT_TRUE(pc.Laheta("<u10>x</u10>"));
  ASSERT_TRUE(Odota_Ehtoa([] { return saadut.size() == 1; }));
  EXPECT_EQ(saadut[0], "<u10>x</u10>");
}

TEST_F(Asiakas, KaynnistyksessaTorjuttuaYritetaanKunnesSeAukeaa) {
  Kuuntelija_Pc pc;
  // Asking for a port and then giving it up yields one where a connection is refused at once,
  // instead of running into a time limit.
  const int portti = pc.Portti();
  pc.Lopeta();  // the other PC has not started yet
  verkkoasetukset.Seuranta = 0;
  Maarita(0, portti);
  // The entry was tried, so the result is 1 even though nothing opened. Whether a link is open
  // shows in the socket and in yhteys_auki.
  EXPECT_EQ(Avaa_Lahetysyhteydet(paaikkuna), 1);
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  EXPECT_FALSE(yhteys_auki.load());
  // The box of the failed attempt comes through the message loop, so it appears a little after the
  // call has returned.
  ASSERT_TRUE(Odota_Ehtoa([&] { return Laatikoita("MakeConnection") == 1; }));
  EXPECT_TRUE(Yhdistetaan_Uudelleen(0));
  ASSERT_TRUE(pftest::TimerRunning(paaikkuna, UUDELLEENYHDISTYKSEN_AJASTIN));
  // Failed retries: log lines, no box.
  ASSERT_TRUE(Odota_Ehtoa([&] {
    pftest::FireTimer(paaikkuna, UUDELLEENYHDISTYKSEN_AJASTIN);
    return Riveja(Loki(), "MakeConnection 127.0.0.1:" + std::to_string(portti)) >= 2;
  }));
  // Still the one box from start-up; the retries since then have written to the log only.
  EXPECT_EQ(Laatikoita("MakeConnection"), 1);
  // The other PC starts: the link opens, greets and counts as open.
  ASSERT_TRUE(pc.Kuuntele(portti));
  ASSERT_TRUE(Odota_Ehtoa([&] {
    pftest::FireTimer(paaikkuna, UUDELLEENYHDISTYKSEN_AJASTIN);
    return Loki().find("Yhteys palautettu 127.0.0.1:" + std::to_string(portti)) != std::string::npos;
  }));
  ASSERT_TRUE(pc.Hyvaksy());
  EXPECT_EQ(pc.Lue_Lohko(), "0024 00000<alive>ASIAKAS-1</alive>");
  EXPECT_NE(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  // A link opened by a retry must set the flag as well, since start-up left it false.
  EXPECT_TRUE(yhteys_auki.load());
  EXPECT_EQ(Laatikoita("MakeConnection"), 1);
}

TEST_F(Asiakas, LukuilmoitusIlmanOdottaviaTavujaEiOdotaLohkoa) {
  Kuuntelija_Pc pc;
  verkkoasetukset.Seuranta = 0;
  Avaa(0, pc);
  const SOCKET s = lahetysyhteydet[0].soketti;
  // A notice whose bytes were read already: nothing waits on the socket.
  EXPECT_EQ(MsgSokettiIlmoitus(paaikkuna, WM_SOKETTI_ILMOITUS, static_cast<WPARAM>(s),
                               WSAMAKESELECTREPLY(FD_READ, 0)),
            0);
  // This text in the log would mean that the handler had begun to wait for the length of a block,
  // which would hold up the main window.
  EXPECT_EQ(Loki().find("recv_lenwait"), std::string::npos) << Loki();
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), s);
  // The notices go on: the next block is read.
  ASSERT_TRUE(pc.Laheta("<u10>y</u10>"));
  ASSERT_TRUE(Odota_Ehtoa([] { return saadut.size() == 1; }));
  EXPECT_EQ(saadut[0], "<u10>y</u10>");
  EXPECT_EQ(Loki().find("recv_lenwait"), std::string::npos) << Loki();
}

TEST_F(Asiakas, OperaattorinSulkemaaEiYhdistetaUudelleen) {
  Kuuntelija_Pc pc;
  verkkoasetukset.Seuranta = 0;
  Avaa(0, pc);
  // The second argument marks the close as the operator's, which takes the entry out of the
  // retries.
  Sulje_Lahteva_Yhteys(0, true);
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  EXPECT_FALSE(Yhdistetaan_Uudelleen(0));
  // Fired even so, to show that the timer's own handling skips the entry. With nothing left to
  // retry the timer is no longer running afterwards.
  pftest::FireTimer(paaikkuna, UUDELLEENYHDISTYKSEN_AJASTIN);
  pftest::Pump();
  EXPECT_EQ(Riveja(Loki(), "Yhteyttä yritetään uudelleen"), 0);
  EXPECT_FALSE(pftest::TimerRunning(paaikkuna, UUDELLEENYHDISTYKSEN_AJASTIN));
}

// A box of the close runs a message loop that may send on the same link: the
// link's lock is free while it shows.
TEST_F(Asiakas, SulkemisenLaatikkoEiPidaYhteydenLukkoa) {
  // Answers boxes as its base does, but notes for each box whether the link's lock was free at
  // that moment.
  struct Lukon_Katsoja : pftest::ScriptedResponder {
    std::mutex* lukko = nullptr;
    std::vector<bool> vapaana;
    PromptAnswer Answer(const Prompt& kysymys) override {
      bool vapaa = false;
      // The check needs a thread of its own: calling try_lock in a thread that already holds a
      // std::mutex is undefined, and the closing thread is the one that shows the box.
      std::thread katsoja([&] {
        vapaa = lukko->try_lock();
        if (vapaa) lukko->unlock();
      });
      katsoja.join();
      vapaana.push_back(vapaa);
      return ScriptedResponder::Answer(kysymys);
    }
  } katsoja;
  katsoja.lukko = &lahetysyhteydet[0].lukko;
  // Not a socket: its shutdown fails and the failure is shown.
  int putki[2];
  // shutdown on a pipe fails with ENOTSOCK, which gives a certain way to get the box.
  ASSERT_EQ(::pipe(putki), 0);
  Maarita(0, 1440);
  lahetysyhteydet[0].soketti = putki[0];
  Sulje_Lahteva_Yhteys(0, true);
  ::close(putki[0]);
  ::close(putki[1]);
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  ASSERT_EQ(katsoja.shown.size(), 1u);
  EXPECT_EQ(katsoja.shown[0].caption, "shutdown");
  // Exactly one entry, and it is true: one box was shown and the lock was free during it.
  EXPECT_EQ(katsoja.vapaana, std::vector<bool>{true});
}

// A connection attempt of this process to the port waits for the peer's answer (SYN sent).
bool Yhteydenotto_Kesken(int portti) {
  // The kernel's table of IPv4 connections. Its first line holds headings and is dropped; the
  // first four columns are number, local address, remote address and state.
  std::ifstream taulu("/proc/net/tcp");
  std::string rivi;
  std::getline(taulu, rivi);
  while (std::getline(taulu, rivi)) {
    std::istringstream kentat(rivi);
    std::string numero, paikallinen, etainen, tila;
    kentat >> numero >> paikallinen >> etainen >> tila;
    const std::size_t kaksoispiste = etainen.find(':');
    // State 02 is SYN_SENT. Address and port are hexadecimal, so a remote end of 0100007F:1F90 is
    // port 8080. The table also lists connections of other processes, so the match relies on the
    // port belonging to the test alone.
    if (tila == "02" && kaksoispiste != std::string::npos &&
        std::stoi(etainen.substr(kaksoispiste + 1), nullptr, 16) == portti)
      return true;
  }
  return false;
}

// An attempt of the timer and one of the operator may both get through: the
// one that ends later leaves the open link in place and closes its own.
TEST_F(Asiakas, MyohassaAvautuvaYritysEiKorvaaAvattuaYhteytta) {
  verkkoasetukset.Seuranta = 0;
  // A peer whose queue is full: a new attempt waits until it takes the queued one.
  const int kuuntelu = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t koko = sizeof a;
  ASSERT_EQ(::bind(kuuntelu, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // With a backlog of 0 Linux still holds one finished connection. The connect of jonossa below
  // fills that place, so the next attempt gets no answer and stays in SYN_SENT.
  ASSERT_EQ(::listen(kuuntelu, 0), 0);
  ASSERT_EQ(::getsockname(kuuntelu, reinterpret_cast<sockaddr*>(&a), &koko), 0);
  const int portti = ntohs(a.sin_port);
  const int jonossa = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_EQ(::connect(jonossa, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);

  Maarita(0, portti);
  // The argument is the entry number, here 0, combined with the flag for a silent attempt.
  HANDLE saie = CreateThread(nullptr, 0, Avaa_Lahteva_Yhteys_saie,
                             reinterpret_cast<void*>(std::intptr_t{0} | HILJAINEN_YHDISTYS), 0, nullptr);
  ASSERT_NE(saie, nullptr);
  // Kept and checked later: the thread must first be let through and ended, whatever this wait
  // gave.
  const bool kesken = Odota_Ehtoa([&] { return Yhteydenotto_Kesken(portti); });
  // Meanwhile the other attempt opened the entry.
  int pari[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pari), 0);
  // Stands for the attempt that won. One end of a socket pair will do, since the test only asks
  // whether this descriptor stays in the entry.
  lahetysyhteydet[0].soketti = pari[0];
  // Taking the queued connection makes room. The waiting attempt gets through when the system
  // sends its SYN again, which takes a moment, hence the limit of 10 seconds below.
  const int eka = ::accept4(kuuntelu, nullptr, nullptr, SOCK_CLOEXEC);
  ASSERT_EQ(WaitForSingleObject(saie, 10000), WAIT_OBJECT_0);
  DWORD koodi = STILL_ACTIVE;
  GetExitCodeThread(saie, &koodi);
  CloseHandle(saie);
  ASSERT_TRUE(kesken) << "the attempt never waited for the peer";
  EXPECT_EQ(koodi, 0u);
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), pari[0]);
  // The late attempt's connection is closed, not left behind.
  const int toka = ::accept4(kuuntelu, nullptr, nullptr, SOCK_CLOEXEC);
  ASSERT_GE(toka, 0);
  pollfd p{toka, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 10000), 1);
  char c = 0;
  // 0 means an orderly close with nothing sent before it. A greeting on the late connection would
  // give 1 here.
  EXPECT_EQ(::recv(toka, &c, 1, 0), 0);
  // pari[0] is missing on purpose: the entry still holds it and TearDown closes it.
  for (int s : {toka, eka, jonossa, kuuntelu, pari[1]}) ::close(s);
}

TEST_F(Asiakas, RivienVaritys) {
  struct Tapaus {
    LPARAM tieto;
    const char* rivi;
    bool valittu;
    bool auki;
    COLORREF tausta;
    COLORREF kaikki_tausta;
    int kaikki_alku;
  };
  // A closed row is white, an open one green and an open selected one yellow. In the row with All
  // the red begins at that word: 14 characters of address, a space, "Free," and a space put it at
  // offset 21. The last two rows are red throughout, with offset 0.
  const Tapaus tapaukset[] = {
      {0x10000, "127.0.0.1:1440 Free, Own", false, false, RGB(255, 255, 255), RGB(255, 255, 255), 0},
      {0x10000, "127.0.0.1:1440 Open, Own", false, true, RGB(0, 255, 0), RGB(0, 255, 0), 0},
      {0x10000, "127.0.0.1:1440 Open, Own", true, true, RGB(255, 255, 0), RGB(255, 255, 0), 0},
      {0x00000, "127.0.0.1:1440 Free, All", false, false, RGB(255, 255, 255), RGB(255, 0, 0), 21},
      {0x00000, "127.0.0.1:1440 Free", false, false, RGB(255, 0, 0), RGB(255, 0, 0), 0},
      {0x1000C, "127.0.0.1:1440 Free, Own", false, false, RGB(255, 0, 0), RGB(255, 0, 0), 0},
  };
  int sp[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sp), 0);
  for (const Tapaus& t : tapaukset) {
    // The colour follows the socket of the entry and not the word Open in the text, so the entry
    // is set for each case. Any valid descriptor will do.
    lahetysyhteydet[0].soketti = t.auki ? sp[0] : INVALID_SOCKET;
    const Lahetysrivin_Varit v = Lahetysrivin_Varitys(t.tieto, t.rivi, t.valittu);
    EXPECT_EQ(v.tausta, t.tausta) << t.rivi;
    EXPECT_EQ(v.teksti, RGB(0, 0, 0)) << t.rivi;
    EXPECT_EQ(v.kaikki_tausta, t.kaikki_tausta) << t.rivi;
    EXPECT_EQ(v.kaikki_alku, t.kaikki_alku) << t.rivi;
  }
  // Emptied before the descriptors are closed; otherwise TearDown would close the same number a
  // second time.
  lahetysyhteydet[0].soketti = INVALID_SOCKET;
  ::close(sp[0]);
  ::close(sp[1]);
}

// ---- The dialog ----

TEST_F(Asiakas, KolmastoistaOsoiteEiMahdu) {
  // Fills the whole table. The ports 2000, 2001 and so on all differ, so the check at the end
  // notices any entry that was overwritten.
  for (int i = 0; i < LAHETYSYHTEYKSIA; ++i) Maarita(i, 2000 + i, 1, -1);
  std::string tila;
  // The script runs while the modal dialog is open. Control texts are copied out there, because
  // the controls are gone when DialogBoxParam returns; the checks come after it.
  pftest::OnDialog("VERKKO_CLIENT", [&](HWND d) {
    SetDlgItemText(d, 1199, "127.0.0.1:1500");
    pftest::Click(d, 1278);
    tila = Kentta(d, 1373);
  });
  DialogBoxParam(nullptr, "VERKKO_CLIENT", paaikkuna, DlgVerkkoClient, 0);
  EXPECT_EQ(tila, "Ei ole enää tilaa");
  for (int i = 0; i < LAHETYSYHTEYKSIA; ++i) EXPECT_EQ(lahetysyhteydet[i].portti, 2000 + i);
}

TEST_F(Asiakas, KaikkiMuutoksetKysyyValittamisen) {
  struct Tapaus {
    bool kaikki;
    int vastaus;
    std::uint32_t vain_omat;
    int kysymyksia;
  };
  // All with the answer No falls back to own changes only, and All with Yes passes everything on.
  // The third case chooses own changes and must ask nothing, so its queued answer stays unused.
  const Tapaus tapaukset[] = {{true, IDNO, 1, 1}, {true, IDYES, 0, 1}, {false, IDYES, 1, 0}};
  for (const Tapaus& t : tapaukset) {
    Nollaa_Verkkotaulut();
    Maarita(0, 2000, 1, -1);
    vastaaja_.shown.clear();
    // An answer left over from an earlier round would otherwise be given to the question of this
    // one.
    vastaaja_.answers.clear();
    vastaaja_.Queue(t.vastaus);
    std::string tila;
    pftest::OnDialog("VERKKO_CLIENT", [&](HWND d) {
      SetDlgItemText(d, 1199, "127.0.0.1:1500");
      CheckRadioButton(d, 1230, 1231, t.kaikki ? 1231 : 1230);
      pftest::Click(d, 1278);
      tila = Kentta(d, 1373);
    });
    DialogBoxParam(nullptr, "VERKKO_CLIENT", paaikkuna, DlgVerkkoClient, 0);
    EXPECT_EQ(tila, "Osoite on tehty");
    // Entry 0 is taken, so the new address goes to the first free entry.
    EXPECT_EQ(lahetysyhteydet[1].portti, 1500);
    EXPECT_EQ(lahetysyhteydet[1].osoite, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(lahetysyhteydet[1].lohkolaskuri, 0);
    EXPECT_EQ(lahetysyhteydet[1].vain_omat, t.vain_omat) << t.kaikki << " " << t.vastaus;
    EXPECT_EQ(Laatikoita("Vaaran paikka, että tapahtuma jää kiertämään"), t.kysymyksia);
  }
}

TEST_F(Asiakas, KelpaamatonOsoiteEiTeeRivia) {
  std::string tila;
  pftest::OnDialog("VERKKO_CLIENT", [&](HWND d) {
    SetDlgItemText(d, 1199, "1.2");
    pftest::Click(d, 1278);
    tila = Kentta(d, 1373);
  });
  DialogBoxParam(nullptr, "VERKKO_CLIENT", paaikkuna, DlgVerkkoClient, 0);
  EXPECT_EQ(tila, "Osoite ei kelpaa");
  // A port of 0 means that the entry is still empty.
  EXPECT_EQ(lahetysyhteydet[0].portti, 0);
}

TEST_F(Asiakas, KisadataVaatiiKymmenenXmlKenttaa) {
  Kuuntelija_Pc pc;
  verkkoasetukset.Seuranta = 0;
  Avaa(0, pc);
  const SOCKET s = lahetysyhteydet[0].soketti;
  struct Tapaus {
    int kenttia;
    const char* tila;
    std::size_t pyyntoja;
  };
  // The two cases sit on both sides of the limit: 9 fields send no request, 10 send one.
  const Tapaus tapaukset[] = {{9, "Vähemmän kuin 10 kenttää määritetty, tarkista XML-siirto !", 0},
                              {10, "Siirto käynnissä", 1}};
  for (const Tapaus& t : tapaukset) {
    std::memset(xml_kenttamaski, 0, sizeof xml_kenttamaski);
    // Every third bit is set, so 10 fields reach from bit 3 to bit 30. They spread over several
    // bytes of the mask, and a count of one byte alone would fall short.
    for (int k = 1; k <= t.kenttia; ++k) Aseta_Bitti(xml_kenttamaski, k * 3);
    kirjatut_viestit.clear();
    std::string tila;
    HWND dialogi = nullptr;
    pftest::OnDialog("VERKKO_CLIENT", [&](HWND d) {
      dialogi = d;
      SendDlgItemMessage(d, 1905, LB_SETCURSEL, 0, 0);
      pftest::Click(d, 1281);
      tila = Kentta(d, 1373);
    });
    DialogBoxParam(nullptr, "VERKKO_CLIENT", paaikkuna, DlgVerkkoClient, 0);
    // The request is recorded when the main window handles it, which may be after the dialog has
    // ended.
    pftest::Pump();
    EXPECT_EQ(tila, t.tila);
    const auto pyynnot = Ikkunan_Viestit(paaikkuna, WM_ANNA_KISA);
    ASSERT_EQ(pyynnot.size(), t.pyyntoja);
    if (t.pyyntoja) {
      EXPECT_EQ(pyynnot[0].lParam, static_cast<LPARAM>(s));
      // The handle is compared as a number only; the dialog no longer exists here.
      EXPECT_EQ(pyynnot[0].wParam, reinterpret_cast<WPARAM>(dialogi));
    }
  }
}

TEST_F(Asiakas, YhdistaKertooTodellisenTuloksen) {
  Kuuntelija_Pc pc;
  Kuuntelija_Pc poissa;
  const int tyhja = poissa.Portti();
  poissa.Lopeta();  // nobody listens there
  verkkoasetukset.Seuranta = 0;
  // Both entries start with -1, so start-up would leave them closed and it is the button that
  // opens them.
  Maarita(0, tyhja, 1, -1);
  Maarita(1, pc.Portti(), 1, -1);
  std::string epaonni, onni, rivi;
  pftest::OnDialog("VERKKO_CLIENT", [&](HWND d) {
    SendDlgItemMessage(d, 1905, LB_SETCURSEL, 0, 0);
    pftest::Click(d, 1251);
    // The status is read straight after the click, so the click must not return before the result
    // of the attempt is known.
    epaonni = Kentta(d, 1373);
    SendDlgItemMessage(d, 1905, LB_SETCURSEL, 1, 0);
    pftest::Click(d, 1251);
    onni = Kentta(d, 1373);
    pftest::SavePicture(d, "verkko_client");
    char teksti[96] = "";
    SendDlgItemMessage(d, 1905, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(teksti));
    rivi = teksti;
  });
  DialogBoxParam(nullptr, "VERKKO_CLIENT", paaikkuna, DlgVerkkoClient, 0);
  EXPECT_EQ(epaonni, "Yhteyttä ei saatu auki");
  EXPECT_EQ(onni, "Yhteys avattu!");
  // The row is written anew after the success: Free has become Open, and Own stays because
  // vain_omat is 1.
  EXPECT_EQ(rivi, "127.0.0.1:" + std::to_string(pc.Portti()) + " Open, Own");
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  ASSERT_NE(lahetysyhteydet[1].soketti.load(), INVALID_SOCKET);
  ASSERT_TRUE(pc.Hyvaksy());
  EXPECT_EQ(pc.Lue_Lohko(), "0024 00000<alive>ASIAKAS-1</alive>");
  // The connect thread's box is shown through the main window.
  ASSERT_TRUE(Odota_Ehtoa([&] { return Laatikoita("MakeConnection") == 1; }));
  EXPECT_TRUE(Yhdistetaan_Uudelleen(1));
  // Tried by the operator: retried until it opens or is closed.
  EXPECT_TRUE(Yhdistetaan_Uudelleen(0));
  EXPECT_TRUE(pftest::TimerRunning(paaikkuna, UUDELLEENYHDISTYKSEN_AJASTIN));
}

TEST_F(Asiakas, SuljeValittuSulkeeJaLopettaaYritykset) {
  Kuuntelija_Pc pc;
  verkkoasetukset.Seuranta = 0;
  Avaa(0, pc);
  std::string rivi;
  pftest::OnDialog("VERKKO_CLIENT", [&](HWND d) {
    SendDlgItemMessage(d, 1905, LB_SETCURSEL, 0, 0);
    pftest::Click(d, 1270);
    char teksti[96] = "";
    SendDlgItemMessage(d, 1905, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(teksti));
    rivi = teksti;
  });
  DialogBoxParam(nullptr, "VERKKO_CLIENT", paaikkuna, DlgVerkkoClient, 0);
  // The row stays in the list with its address; only Open turns into Free. All comes from the
  // vain_omat of 0 that Avaa sets.
  EXPECT_EQ(rivi, "127.0.0.1:" + std::to_string(pc.Portti()) + " Free, All");
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  EXPECT_FALSE(Yhdistetaan_Uudelleen(0));
}

TEST_F(Asiakas, TestisanomaJonotetaanKunLinkkiOnAuki) {
  Kuuntelija_Pc pc;
  verkkoasetukset.Seuranta = 0;
  {
    // Held for the clearing only. The click below queues from this same thread, and a std::mutex
    // cannot be taken twice by one thread.
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  pftest::OnDialog("VERKKO_CLIENT", [&](HWND d) {
    SetDlgItemText(d, 1373, "Hei");
    pftest::Click(d, 1233);  // no link open: nothing
  });
  DialogBoxParam(nullptr, "VERKKO_CLIENT", paaikkuna, DlgVerkkoClient, 0);
  Avaa(0, pc);
  // The program's version goes with the text, so the peer can compare; none goes without.
  pftest::SetProgramVersionEntry("ProductVersion", std::string("5.2.1"));
  // The round with a version comes first, which fixes the order of the two queued texts checked
  // below.
  for (bool versioton : {false, true}) {
    pftest::SetProgramVersionMissing(versioton);
    pftest::OnDialog("VERKKO_CLIENT", [&](HWND d) {
      SetDlgItemText(d, 1373, "Hei");
      pftest::Click(d, 1233);
    });
    DialogBoxParam(nullptr, "VERKKO_CLIENT", paaikkuna, DlgVerkkoClient, 0);
  }
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  // Three clicks, two texts: the click made before the link was open has queued nothing.
  ASSERT_EQ(verkkoon_jonotetut.size(), 2u);
  EXPECT_EQ(verkkoon_jonotetut[0], "<ping>Hei(5.2.1)</ping>");
  EXPECT_EQ(verkkoon_jonotetut[1], "<ping>Hei</ping>");
  verkkoon_jonotetut.clear();
}

TEST_F(Asiakas, IniTalletusKysyyKuittauksen) {
  struct Tapaus {
    bool kuittaus_valittu;
    int vastaus;
    const char* kuittaus;
    int kysymyksia;
  };
  // Acknowledgement is saved as 1 only when it is ticked and the question is answered Yes. Without
  // the tick there is no question and 0 is saved.
  const Tapaus tapaukset[] = {{true, IDYES, "1", 1}, {true, IDNO, "0", 1}, {false, IDYES, "0", 0}};
  for (const Tapaus& t : tapaukset) {
    verkkoasetukset = Verkkoasetukset{};
    vastaaja_.shown.clear();
    vastaaja_.answers.clear();
    vastaaja_.Queue(t.vastaus);
    pftest::OnDialog("VERKKO_CLIENT", [&](HWND d) {
      // The boxes as the operator ticks them (which lets the save button work).
      if (t.kuittaus_valittu) pftest::Click(d, 1410);
      pftest::Click(d, 1409);
      pftest::Click(d, 1665);
      pftest::Click(d, 1996);
      // The clicks toggle, so these checks make sure of the state that is about to be saved. A
      // failing ASSERT leaves only this script, not the test.
      ASSERT_EQ(IsDlgButtonChecked(d, 1409), static_cast<UINT>(BST_UNCHECKED));
      ASSERT_EQ(IsDlgButtonChecked(d, 1996), static_cast<UINT>(BST_CHECKED));
      pftest::Click(d, 1271);
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 1271)));
    });
    DialogBoxParam(nullptr, "VERKKO_CLIENT", paaikkuna, DlgVerkkoClient, 0);
    char arvo[32] = "";
    // The default is empty, so a key that was never written fails the comparison instead of
    // passing as 0.
    GetPrivateProfileString("Network", "Kuittaus", "", arvo, sizeof arvo, ini_polku);
    EXPECT_STREQ(arvo, t.kuittaus);
    GetPrivateProfileString("Network", "Seuranta", "", arvo, sizeof arvo, ini_polku);
    EXPECT_STREQ(arvo, "0");
    GetPrivateProfileString("Network", "Loki", "", arvo, sizeof arvo, ini_polku);
    EXPECT_STREQ(arvo, "1");
    GetPrivateProfileString("Network", "kysely", "", arvo, sizeof arvo, ini_polku);
    EXPECT_STREQ(arvo, "no");
    EXPECT_EQ(Laatikoita("Kuittaus hidastaa ja TCP/IP sisältää eheystarkistukset"), t.kysymyksia);
  }
}

TEST_F(Asiakas, KyselyaEiAjetaKomentotulkilla) {
  // Whatever the key holds, no command line runs: the listing stays empty.
  const std::string merkki = Polku("ajettu");
  // Run by a shell, this line would create the marker file, so the absence of the file shows that
  // the value was not executed.
  const std::string komento = "NET VIEW; touch " + merkki;
  ASSERT_TRUE(WritePrivateProfileString("Network", "kysely", komento.c_str(), ini_polku));
  verkkoasetukset.Kysely = true;
  // Start values that no check accepts: if the script never ran, the test fails.
  LRESULT koneita = -1;
  UINT ei_kyselya = 99;
  pftest::OnDialog("VERKKO_CLIENT", [&](HWND d) {
    koneita = SendDlgItemMessage(d, 1221, LB_GETCOUNT, 0, 0);
    ei_kyselya = IsDlgButtonChecked(d, 1996);
  });
  DialogBoxParam(nullptr, "VERKKO_CLIENT", paaikkuna, DlgVerkkoClient, 0);
  EXPECT_EQ(koneita, 0);
  // The box has the opposite sense of the setting: with Kysely on it is unticked, and ticking it
  // saves "no".
  EXPECT_EQ(ei_kyselya, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_FALSE(FileReadable(merkki.c_str()));
}

TEST_F(Asiakas, AvointaLinkkiaEiVaihdetaEikaPoisteta) {
  Kuuntelija_Pc pc;
  verkkoasetukset.Seuranta = 0;
  Avaa(0, pc);
  Maarita(1, 2001, 1, -1);
  std::string vaihto, osoite;
  LRESULT riveja = -1;
  pftest::OnDialog("VERKKO_CLIENT", [&](HWND d) {
    SendDlgItemMessage(d, 1905, LB_SETCURSEL, 0, 0);
    SetDlgItemText(d, 1199, "127.0.0.1:1600");
    // Replacing the address of an open link is refused with a status text, and the entry keeps its
    // port.
    pftest::Click(d, 1174);
    vaihto = Kentta(d, 1373);
    pftest::Click(d, 1277);
    osoite = Kentta(d, 1199);
    // The closed one goes.
    SendDlgItemMessage(d, 1905, LB_SETCURSEL, 1, 0);
    pftest::Click(d, 1277);
    riveja = SendDlgItemMessage(d, 1905, LB_GETCOUNT, 0, 0);
  });
  DialogBoxParam(nullptr, "VERKKO_CLIENT", paaikkuna, DlgVerkkoClient, 0);
  EXPECT_EQ(vaihto, "Valittu yhteys on käytössä");
  EXPECT_EQ(osoite, "127.0.0.1:" + std::to_string(pc.Portti()) + " Open, All");
  EXPECT_EQ(lahetysyhteydet[0].portti, pc.Portti());
  EXPECT_EQ(lahetysyhteydet[1].portti, 0);
  // One of the two rows is left: removing the open one had no effect, removing the closed one did.
  EXPECT_EQ(riveja, 1);
}

TEST_F(Asiakas, ValikkokomennotAvaavatDialogit) {
  // SetUp registers the client dialog only, so the server dialog needs this before its command is
  // sent.
  Rekisteroi_Palvelindialogi();
  bool asiakas = false, palvelin = false;
  pftest::OnDialog("VERKKO_CLIENT", [&](HWND) { asiakas = true; });
  pftest::OnDialog("VERKKO_SERVER", [&](HWND) { palvelin = true; });
  CmdVerkkoikkunat(paaikkuna, 40665, 0, 0);
  EXPECT_TRUE(asiakas);
  // Checked between the two commands; after the second one it could no longer be told which of
  // them opened the server dialog.
  EXPECT_FALSE(palvelin);
  CmdVerkkoikkunat(paaikkuna, 40664, 0, 0);
  EXPECT_TRUE(palvelin);
  CmdVerkkoikkunat(paaikkuna, 40667, 0, 0);
  EXPECT_EQ(Laatikoita("(73) Palvelin - Tunnisteiden luenta"), 1);
}

}  // namespace
