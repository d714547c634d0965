// The Sirit monitor SIRIT: the event connection's blocks listed, commands
// read back by a simulated reader's command connection on 127.0.0.1, its
// answers and a tag database reply read back within a time window.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitoritesti.h"
#include "devices/monitorit.h"
#include "devices/porttitesti.h"
#include "platform/dialog.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "support/laitesimulaattori.h"
#include "support/odotus.h"
#include "timing/kisakello.h"
#include "transponders/sirit_monitori.h"

namespace {

constexpr int PORTTI = 8;
// WM_APP starts the range for an application's private messages. Avaa passes this one with the
// device model and the slot number.
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;
constexpr int SIRIT_MALLI = 475;

// Sets up one device slot as a Sirit reader with two connections: events come in on the slot's
// ordinary one, while commands and their answers use soketti2.
class SiritMonitori : public Porttitesti {
 protected:
  SiritMonitori() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    Rekisteroi_Sirit_Dialogi();
    Kellolaite& l = Laite();
    l.Laitemalli = SIRIT_MALLI;
    l.tila = 10;
    l.Polling = 10;
    // This number serves as the connection id: the window shows it, and the event registration
    // commands carry it as 7.
    l.ViimeksiSaatuNro = 7;
    l.Tunnistintavut = 4;
    l.Tunnistinshift = 2;
    std::snprintf(l.nimi, sizeof l.nimi, "Sirit maali");
    // Blocks are expected in the list as plain text, so the hexadecimal view must be off.
    monitori_ascii = true;
    monitori_heksa = false;
  }
  void TearDown() override {
    Kellolaite& l = Laite();
    // The window goes before the sockets, because it uses them for as long as it is open.
    if (IsWindow(l.ikkuna)) DestroyWindow(l.ikkuna);
    l.ikkuna = nullptr;
    // A test that closes the command connection itself sets the handle to -1, which keeps it from
    // being closed twice here.
    if (l.soketti2 >= 0) closesocket(l.soketti2);
    l.soketti2 = -1;
    Sulje_Yhteys();
    Porttitesti::TearDown();
  }
  // The event connection and the command connection to the simulated reader.
  void Yhdista(Tcp_Laite& tapahtumat, Tcp_Laite& komennot) {
    Yhdista_Tcp_Laitteeseen(tapahtumat);
    // The window shows this port, so it must be the one the simulated reader listens on.
    Laite().porttinumero = tapahtumat.portti();
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(s, 0);
    sockaddr_in osoite{};
    osoite.sin_family = AF_INET;
    osoite.sin_port = htons(static_cast<std::uint16_t>(komennot.portti()));
    osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite), 0);
    // On loopback, connect completes once the listener has queued the connection, so the same
    // thread can accept it afterwards.
    ASSERT_TRUE(komennot.Hyvaksy());
    // From here the slot owns the socket, and TearDown closes it.
    Laite().soketti2 = s;
  }
  // Calls the message handler directly. The window is modeless and is found through the slot, so
  // the test goes on while it is open.
  HWND Avaa() {
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, SIRIT_MALLI, PORTTI);
    return Laite().ikkuna;
  }
};

TEST_F(SiritMonitori, KomennotKomentoyhteydelle) {
  Tcp_Laite tapahtumat, komennot;
  Yhdista(tapahtumat, komennot);
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  char otsikko[64] = "";
  GetWindowText(m, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "Sirit maali");
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Sirit box connection OK");
  // The port shown is that of the event connection; the simulated command port, whatever it is,
  // does not change the CMD text.
  EXPECT_EQ(Teksti(m, MONITORI_SARJAPORTTI), "127.0.0.1 :" + std::to_string(tapahtumat.portti()) + " [CMD=50007]");
  EXPECT_EQ(Teksti(m, SIRIT_YHTEYS_ID), "7");

  struct Tapaus {
    int nappi;
    const char* tavut;
  };
  // Buttons and the exact bytes expected. SIRIT_MOLEMMAT sends two commands, departures first, and
  // SIRIT_ASETA_AIKA sets the time and then asks for it back.
  const Tapaus tapaukset[] = {
      {SIRIT_TILA, "reader.check_status()\r\n"},
      {SIRIT_PING, "reader.is_alive()\r\n"},
      {SIRIT_TOIMINTATILA, "setup.operating_mode\r\n"},
      {SIRIT_KYSY_AIKA, "info.time\r\n"},
      {SIRIT_POISTUMINEN, "reader.events.register (7, event.tag.depart)\r\n"},
      {SIRIT_SAAPUMINEN, "reader.events.register (7, event.tag.arrive)\r\n"},
      {SIRIT_MOLEMMAT, "reader.events.register (7, event.tag.depart)\r\nreader.events.register (7, event.tag.arrive)\r\n"},
      {SIRIT_POISTA_SAAPUMINEN, "reader.events.unregister (7, event.tag.arrive)\r\n"},
      {SIRIT_POISTA_POISTUMINEN, "reader.events.unregister (7, event.tag.depart)\r\n"},
      {SIRIT_PROFIILI, "reader.profile.active\r\n"},
      {SIRIT_TAPAHTUMAT, "reader.events.list_registered()\r\n"},
      {SIRIT_ASETUKSET, "reader.profile.show_running_config()\r\n"},
      {SIRIT_LAMPOTILA, "modem.diag.current_temperature\r\n"},
      {SIRIT_TYHJENNA_TAGIT, "tag.db.purge()\r\n"},
      // The race clock stands at 10:05:03.120 on 1.5.2024.
      {SIRIT_ASETA_AIKA, "info.time = 2024-05-01T10:05:03.120\r\ninfo.time\r\n"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tavut);
    pftest::Click(m, t.nappi);
    // Reading after each press empties the connection, so the next comparison starts clean.
    EXPECT_EQ(komennot.Lue(), t.tavut);
  }
  // A typed command is sent as it stands, with a line end added.
  SetDlgItemText(m, SIRIT_KOMENTO, "version.software");
  pftest::Click(m, SIRIT_LAHETA);
  EXPECT_EQ(komennot.Lue(), "version.software\r\n");
  // Nothing of it on the event connection.
  EXPECT_EQ(tapahtumat.Lue(200), "");
  closesocket(Laite().soketti2);
  // With no command connection the next press must report an error; the -1 also tells TearDown
  // that the socket is already closed.
  Laite().soketti2 = -1;
  pftest::Click(m, SIRIT_PING);
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Tietoliikennevirhe");
}

// Without connections the window still opens, and both status fields say that the reader is
// missing.
TEST_F(SiritMonitori, IlmanYhteytta) {
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  EXPECT_EQ(Teksti(m, MONITORI_TILA), "Sirit box not connected");
  EXPECT_EQ(Teksti(m, MONITORI_SARJAPORTTI), "Not OK");
}

TEST_F(SiritMonitori, VastauksetJaTagitietokantaAikaikkunassa) {
  Tcp_Laite tapahtumat, komennot;
  Yhdista(tapahtumat, komennot);
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  ASSERT_TRUE(komennot.Kirjoita("ok\r\n"));
  // Answers arrive while messages are being handled, so the test waits for the row instead of
  // expecting it at once.
  ASSERT_TRUE(Odota_Ehtoa([&] { return Rivit(m, MONITORI_LISTA).size() == 1; }));
  EXPECT_EQ(Rivit(m, MONITORI_LISTA)[0], "ok\r\n");
  // Emptied so that the row counts below concern the database reply alone.
  pftest::Click(m, SIRIT_TYHJAA_LISTA);

  // Group 1 begins before the window, group 4 ends after it, group 3 has
  // neither key; the reply is longer than one read.
  const std::string vastaus =
      "(tag_id=0x000000000001, first=2026-12-17T12:59:59.999, last=2026-12-17T13:10:00.000, count=3)\r\n"
      "(tag_id=0x000000000002, first=2026-12-17T13:05:00.000, last=2026-12-17T13:06:00.000, count=9)\r\n"
      "(tag_id=0x000000000003, antenna=1, repeat=5, count=12)\r\n"
      "(tag_id=0x000000000004, first=2026-12-17T13:20:00.000, last=2026-12-17T13:30:00.501, count=1)\r\n"
      "ok \r\n";
  // Guards the test data: a reply that fitted into one read of 256 bytes would not test a group
  // split between reads.
  ASSERT_GT(vastaus.size(), 256u);
  ASSERT_TRUE(komennot.Kirjoita(vastaus));
  SetDlgItemText(m, SIRIT_ALKAEN, "13:00");
  SetDlgItemText(m, SIRIT_ASTI, "13:30:00.5");
  pftest::Click(m, SIRIT_TAGIT);
  EXPECT_EQ(komennot.Lue(), "tag.db.get()\r\n");
  EXPECT_EQ(Teksti(m, SIRIT_ALKAEN), "13:00:00.000");
  // The .5 is a fraction of a second, so it becomes 500 milliseconds. Group 4 ends at .501, one
  // millisecond too late.
  EXPECT_EQ(Teksti(m, SIRIT_ASTI), "13:30:00.500");
  // The rest after the last group (trailing blanks dropped) comes when a read
  // finds nothing more.
  ASSERT_TRUE(Odota_Ehtoa([&] { return Rivit(m, MONITORI_LISTA).size() == 3; }));
  // The newest row is on top. Group 3 has no times to compare and passes. The typed window has no
  // date, so the time of day decides.
  EXPECT_EQ(Rivit(m, MONITORI_LISTA),
            (std::vector<std::string>{
                "\r\nok",
                "(tag_id=0x000000000003, antenna=1, repeat=5, count=12)",
                "(tag_id=0x000000000002, first=2026-12-17T13:05:00.000, last=2026-12-17T13:06:00.000, count=9)"}));
  // The query is over: the next answer is listed as it comes.
  ASSERT_TRUE(komennot.Kirjoita("(tag_id=0x000000000001, first=2026-12-17T12:59:59.999)\r\n"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Rivit(m, MONITORI_LISTA).size() == 4; }));
  // This time lies outside the window, yet the row appears with its line end, since filtering
  // ended with the query.
  EXPECT_EQ(Rivit(m, MONITORI_LISTA)[0], "(tag_id=0x000000000001, first=2026-12-17T12:59:59.999)\r\n");
  EXPECT_FALSE(pftest::SavePicture(m, "sirit").empty());
}

TEST_F(SiritMonitori, KeskenerainenVastausEiKasvaRajatta) {
  Tcp_Laite tapahtumat, komennot;
  Yhdista(tapahtumat, komennot);
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  // A group that never closes.
  ASSERT_TRUE(komennot.Kirjoita("(" + std::string(9000, 'x')));
  pftest::Click(m, SIRIT_TAGIT);
  // The unfinished group is let go once it passes SIRIT_LOPUT_ENINTAAN, which gives one row; what
  // follows it gives the other.
  ASSERT_TRUE(Odota_Ehtoa([&] { return Rivit(m, MONITORI_LISTA).size() == 2; }));
  pftest::Pump();
  const std::vector<std::string> rivit = Rivit(m, MONITORI_LISTA);
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_GT(rivit[1].size(), SIRIT_LOPUT_ENINTAAN);
  // The limit is passed within a single read, so the excess is at most 256 bytes.
  EXPECT_LE(rivit[1].size(), SIRIT_LOPUT_ENINTAAN + 256);
  // The opening parenthesis and 9000 letters make 9001: splitting the group loses nothing.
  EXPECT_EQ(rivit[1].size() + rivit[0].size(), 9001u);
}

TEST_F(SiritMonitori, TapahtumalohkotJaTunnisteasetukset) {
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  Laheta_Lohko(m, "event.tag.arrive tag_id=0x0001\r\n");
  // A block of nothing but blanks and a line end gets no row, so four blocks give three rows.
  Laheta_Lohko(m, " \r\n");
  Laheta_Lohko(m, std::string(70, 'a'));
  Laheta_Lohko(m, std::string(65, 'b'));
  pftest::Pump();
  EXPECT_EQ(Rivit(m, MONITORI_LISTA),
            (std::vector<std::string>{std::string(65, 'b'), std::string(70, 'a'), "event.tag.arrive tag_id=0x0001\r\n"}));
  // A chosen line goes to the clock log of the clock's day.
  Lue_Kisakello('=');
  SendDlgItemMessage(m, MONITORI_LISTA, LB_SETCURSEL, 2, 0);
  // LB_SETCURSEL from a program sends no LBN_SELCHANGE, so the notification is sent by hand.
  SendMessage(m, WM_COMMAND, MAKEWPARAM(MONITORI_LISTA, LBN_SELCHANGE),
              reinterpret_cast<LPARAM>(GetDlgItem(m, MONITORI_LISTA)));
  std::ifstream loki(Polku("kelloloki_20240501.log"), std::ios::binary);
  std::stringstream sisalto;
  sisalto << loki.rdbuf();
  EXPECT_EQ(sisalto.str(), "event.tag.arrive tag_id=0x0001\r\n");
  // The widest block sets the list's width.
  EXPECT_EQ(SendDlgItemMessage(m, MONITORI_LISTA, LB_GETHORIZONTALEXTENT, 0, 0), 350);
  pftest::Click(m, SIRIT_TYHJAA_LISTA);
  EXPECT_TRUE(Rivit(m, MONITORI_LISTA).empty());
  EXPECT_EQ(SendDlgItemMessage(m, MONITORI_LISTA, LB_GETHORIZONTALEXTENT, 0, 0), 0);
  Laheta_Lohko(m, std::string(65, 'c'));
  pftest::Pump();
  // Emptying the list reset the width, so 65 characters now give 325 and not the earlier 350.
  EXPECT_EQ(SendDlgItemMessage(m, MONITORI_LISTA, LB_GETHORIZONTALEXTENT, 0, 0), 325);

  EXPECT_EQ(Teksti(m, SIRIT_TAVUT), "4");
  EXPECT_EQ(Teksti(m, SIRIT_SIIRTO), "2");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m, SIRIT_KOKEILE)));
  SetDlgItemText(m, SIRIT_TAVUT, "6");
  SetDlgItemText(m, SIRIT_SIIRTO, "1");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m, SIRIT_KOKEILE)));
  // Typing changes the fields alone; the device keeps its values until SIRIT_KOKEILE is pressed,
  // which then goes grey again.
  EXPECT_EQ(Laite().Tunnistintavut, 4);
  pftest::Click(m, SIRIT_KOKEILE);
  EXPECT_EQ(Laite().Tunnistintavut, 6);
  EXPECT_EQ(Laite().Tunnistinshift, 1);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m, SIRIT_KOKEILE)));
}

}  // namespace

namespace {

// A window typed without separators and a reader time with too many digits
// are no times: the typed side is left open, the group's key reads as no time.
TEST_F(SiritMonitori, LiianPitkatLuvutEivatOleAikoja) {
  Tcp_Laite tapahtumat, komennot;
  Yhdista(tapahtumat, komennot);
  HWND m = Avaa();
  ASSERT_TRUE(IsWindow(m));
  // Group 5 has an eleven-digit hour as its start, which is ignored, and its end at 13:06 fits the
  // window. Group 6 lies wholly after 13:30.
  ASSERT_TRUE(komennot.Kirjoita(
      "(tag_id=0x000000000005, first=2026-12-17T99999999999:00:00.000, last=2026-12-17T13:06:00.000)\r\n"
      "(tag_id=0x000000000006, first=2026-12-17T14:00:00.000, last=2026-12-17T14:01:00.000)\r\n"));
  SetDlgItemText(m, SIRIT_ALKAEN, "131159829");
  SetDlgItemText(m, SIRIT_ASTI, "13:30");
  pftest::Click(m, SIRIT_TAGIT);
  EXPECT_EQ(komennot.Lue(), "tag.db.get()\r\n");
  // The field is emptied to show that the window has no lower limit.
  EXPECT_EQ(Teksti(m, SIRIT_ALKAEN), "");
  EXPECT_EQ(Teksti(m, SIRIT_ASTI), "13:30:00.000");
  ASSERT_TRUE(Odota_Ehtoa([&] { return Rivit(m, MONITORI_LISTA).size() == 1; }));
  // Pumping once more gives a wrongly accepted group 6 time to appear before the rows are
  // compared.
  pftest::Pump();
  EXPECT_EQ(Rivit(m, MONITORI_LISTA),
            (std::vector<std::string>{
                "(tag_id=0x000000000005, first=2026-12-17T99999999999:00:00.000, last=2026-12-17T13:06:00.000)"}));
}

}  // namespace
