// The live link: settings, sending and the short reply, the offline file,
// the login and its failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "federation/fis_yhteys.h"
#include "frame/kehys.h"
#include "racedata/loki.h"
#include "racedata/salasanat.h"
#include "support/laitesimulaattori.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "racedata/asetustiedosto.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"

namespace {

// Exercises the live link against a simulated server on the local machine and checks the login,
// the sending with and without a reply, the offline file and the settings behind them. The link is
// one global struct, fis_live, so SetUp and TearDown cut the connection and reset it around each
// test. A typical test connects with Yhdista, lets the server write its reply in advance, sends
// from the same thread and then reads at the server what arrived. Message boxes are answered and
// recorded by the scripted responder, whose captions tell which step failed. The dialog tests run
// the login dialog with a script and compare the link and the settings file afterwards.
class FisYhteys : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Alusta_Salasanasuojaus();
    // The connection is closed before the struct is reset; the other way round the open socket
    // would be lost with the old contents.
    Katkaise_Fis_Live();
    fis_live = Fis_Live_Yhteys{};
    // The global path is saved as a string and written back in TearDown with a length limit, so a
    // test may point it at a file of its own.
    aiempi_asetustiedosto_ = asetustiedosto;
    asetustiedosto[0] = '\0';
  }
  void TearDown() override {
    Katkaise_Fis_Live();
    fis_live = Fis_Live_Yhteys{};
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", aiempi_asetustiedosto_.c_str());
    Kisatesti::TearDown();
  }
  // Connects to the stand-in server and takes the connection there.
  void Yhdista(Tcp_Laite& palvelin) {
    // The helper returns void because ASSERT macros leave the function with a bare return. The
    // connect succeeds before the server accepts, since the system completes the handshake for a
    // listening socket, so no second thread is needed.
    ASSERT_EQ(Yhdista_Fis_Liveen(nullptr, "127.0.0.1", palvelin.portti()), 1);
    ASSERT_TRUE(palvelin.Hyvaksy());
    ASSERT_EQ(fis_live.yhdistetty, 1);
  }
  // Reads until `n` bytes have come (or nothing more comes).
  static std::string Lue_Tavut(Tcp_Laite& palvelin, std::size_t n) {
    std::string kertyneet;
    // A piece may carry more than was still missing, and the surplus is returned too. Comparing
    // the result with the exact text therefore also catches extra bytes in that last piece.
    while (kertyneet.size() < n) {
      const std::string pala = palvelin.Lue();
      if (pala.empty()) break;
      kertyneet += pala;
    }
    return kertyneet;
  }
  // Boxes are recorded in shown even when no answer was queued for them, so tests can check both
  // that a box came and that none did.
  pftest::ScriptedResponder vastaaja;
  std::string aiempi_asetustiedosto_;
};

// The array size includes the terminator, so the length sent is sizeof SANOMA - 1. The password
// inside is what the offline file and log tests look for.
constexpr char SANOMA[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><livetiming codex=\"2315\" passwd=\"Lumi*25\" sequence=\"1\" "
    "timestamp=\"10:00:00\"><raceevent><start bib=\"7\"/></raceevent></livetiming>";

TEST_F(FisYhteys, ServerGetsTheExactBytesAndTheReplyReplacesTheText) {
  Tcp_Laite palvelin;
  Yhdista(palvelin);
  ASSERT_TRUE(palvelin.Kirjoita("<ok/>"));
  // The reply is written into the buffer the message was in, so the buffer needs room for the
  // reply and a terminator whatever the length of the message.
  char puskuri[sizeof SANOMA + FIS_VASTAUKSEN_KOKO + 1];
  std::memcpy(puskuri, SANOMA, sizeof SANOMA);
  // A last argument of 0 waits for the reply and returns its length, 5 for "<ok/>"; 1 returns
  // right after sending.
  EXPECT_EQ(Laheta_Fis_Sanoma(nullptr, puskuri, static_cast<int>(sizeof SANOMA - 1), 0), 5);
  EXPECT_STREQ(puskuri, "<ok/>");
  EXPECT_EQ(Lue_Tavut(palvelin, sizeof SANOMA - 1), std::string(SANOMA));
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(FisYhteys, WithoutWaitTheSentCountComesBackAndTheTextStays) {
  Tcp_Laite palvelin;
  Yhdista(palvelin);
  char puskuri[64] = "<keepalive/>";
  // 12 is the length of "<keepalive/>". Without a wait the result counts bytes sent, not bytes
  // received, and the buffer is left as it was.
  EXPECT_EQ(Laheta_Fis_Sanoma(nullptr, puskuri, 12, 1), 12);
  EXPECT_STREQ(puskuri, "<keepalive/>");
  EXPECT_EQ(Lue_Tavut(palvelin, 12), "<keepalive/>");
}

TEST_F(FisYhteys, SilentServerGivesZeroAndTheTextStays) {
  Tcp_Laite palvelin;
  Yhdista(palvelin);
  char puskuri[sizeof SANOMA + FIS_VASTAUKSEN_KOKO + 1];
  std::memcpy(puskuri, SANOMA, sizeof SANOMA);
  // No reply in time gives 0, which differs from a negative result: the message did go out and the
  // link stays connected. The buffer keeps the message, so 0 must not be read as an empty reply.
  EXPECT_EQ(Laheta_Fis_Sanoma(nullptr, puskuri, static_cast<int>(sizeof SANOMA - 1), 0), 0);
  EXPECT_STREQ(puskuri, SANOMA);
  EXPECT_EQ(fis_live.yhdistetty, 1);
}

TEST_F(FisYhteys, LongReplyIsCutAndItsRestIsTheNextReply) {
  Tcp_Laite palvelin;
  Yhdista(palvelin);
  // The server writes 254 + 3 = 257 bytes, three more than one call returns.
  ASSERT_TRUE(palvelin.Kirjoita(std::string(254, 'a') + "bcd"));
  char puskuri[FIS_VASTAUKSEN_KOKO + 1] = "x";
  EXPECT_EQ(Laheta_Fis_Sanoma(nullptr, puskuri, 1, 0), 254);
  EXPECT_EQ(std::string(puskuri), std::string(254, 'a'));
  std::strcpy(puskuri, "y");
  // The second call does not wait for a new answer: it gets the three bytes left in the socket. A
  // reply that is too long thus shifts the replies after it by one.
  EXPECT_EQ(Laheta_Fis_Sanoma(nullptr, puskuri, 1, 0), 3);
  EXPECT_STREQ(puskuri, "bcd");
}

// A server that went away is a lost link, not an empty reply: the caller
// must not take the message as delivered.
TEST_F(FisYhteys, ServerThatClosedGivesANegativeResult) {
  Tcp_Laite palvelin;
  Yhdista(palvelin);
  // The server closes before the send. The result has to be negative, even though reading from a
  // closed connection gives zero bytes, just as silence might seem to.
  palvelin.Sulje_Yhteys();
  char puskuri[FIS_VASTAUKSEN_KOKO + 1] = "<a/>";
  EXPECT_LT(Laheta_Fis_Sanoma(nullptr, puskuri, 4, 0), 0);
  EXPECT_FALSE(vastaaja.shown.empty());
}

// A server that takes the connection but reads nothing must not hold the
// user-interface thread: the send gives up, also before the first wait has
// made the socket non-blocking.
TEST_F(FisYhteys, ServerThatReadsNothingDoesNotHoldTheSend) {
  Tcp_Laite palvelin;
  Yhdista(palvelin);
  const SOCKET s = fis_live.soketti;
  const int pieni = 4096;
  // A small send buffer makes sure that the system cannot take in the whole 4 MiB message, so the
  // send really has to wait for a reader.
  ASSERT_EQ(::setsockopt(s, SOL_SOCKET, SO_SNDBUF, &pieni, sizeof pieni), 0);
  std::vector<char> puskuri(4 * 1024 * 1024 + FIS_VASTAUKSEN_KOKO + 1, 'x');
  // Only when the send hangs: the socket is shut so that the test ends.
  std::promise<void> valmis;
  // The watchdog waits on this future. Setting the promise after the send wakes it at once, so a
  // passing test does not last the full 20 seconds.
  std::future<void> odotus = valmis.get_future();
  bool katkaistu = false;
  // No ASSERT may stand between starting this thread and joining it: leaving the test with the
  // thread still joinable would end the whole program.
  std::thread vahti([&] {
    if (odotus.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
      // A plain bool is enough, because it is read only after join. It is set before the shutdown
      // that releases a blocked send, so a send freed this way is not mistaken for one that gave
      // up by itself.
      katkaistu = true;
      ::shutdown(s, SHUT_RDWR);
    }
  });
  // With 1 as the last argument no reply is awaited, so the time-out can come only from the
  // sending itself.
  const int tulos = Laheta_Fis_Sanoma(nullptr, puskuri.data(), 4 * 1024 * 1024, 1);
  valmis.set_value();
  vahti.join();
  EXPECT_FALSE(katkaistu);
  // The error comes back as a negative errno value, which keeps it apart from a count of bytes
  // sent.
  EXPECT_EQ(tulos, -ETIMEDOUT);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "send");
}

TEST_F(FisYhteys, SendWithoutSocketIsReportedUnderSend) {
  char puskuri[FIS_VASTAUKSEN_KOKO + 1] = "<a/>";
  // SetUp left the link without a connection, so the send must fail with a negative result and one
  // box, not be skipped silently.
  EXPECT_LT(Laheta_Fis_Sanoma(nullptr, puskuri, 4, 0), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "send");
}

// A failed connection ends the login: no connected flag, no socket.
TEST_F(FisYhteys, FailedConnectionStopsTheLogin) {
  // The object stays alive for the whole test, so its port remains one that refuses connections.
  const Suljettu_Tcp_Portti suljettu;
  const int portti = suljettu.portti();
  vastaaja.Queue(IDOK);
  EXPECT_EQ(Yhdista_Fis_Liveen(nullptr, "127.0.0.1", portti), 0);
  EXPECT_EQ(fis_live.yhdistetty, 0);
  // The half-made connection is taken down completely: neither the socket nor the event handle
  // stays in the struct, so a later login starts from a clean state.
  EXPECT_EQ(fis_live.soketti, INVALID_SOCKET);
  EXPECT_EQ(fis_live.lopetustapahtuma, nullptr);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "MakeConnection");
}

// A login to a server that cannot be reached leaves a working link as it
// was: still connected, the same socket, its messages still delivered.
TEST_F(FisYhteys, FailedReloginKeepsTheWorkingLink) {
  Tcp_Laite palvelin;
  Yhdista(palvelin);
  // The socket is kept for comparison. An unchanged handle shows that the old link was not closed
  // and opened again, but left alone while the new one was tried.
  const SOCKET ennen = fis_live.soketti;
  vastaaja.Queue(IDOK);
  const Suljettu_Tcp_Portti suljettu;
  EXPECT_EQ(Yhdista_Fis_Liveen(nullptr, "127.0.0.1", suljettu.portti()), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "MakeConnection");
  EXPECT_EQ(fis_live.yhdistetty, 1);
  EXPECT_EQ(fis_live.soketti, ennen);
  // The port in the struct is still that of the working server, so the refused one was not stored
  // before the connection succeeded.
  EXPECT_EQ(fis_live.portti, palvelin.portti());
  char puskuri[64] = "<keepalive/>";
  // Equal fields would not prove that the link works, so a message is sent through it and read at
  // the server.
  EXPECT_EQ(Laheta_Fis_Sanoma(nullptr, puskuri, 12, 1), 12);
  EXPECT_EQ(Lue_Tavut(palvelin, 12), "<keepalive/>");
}

// The same through the dialog: the box stays ticked and the typed user and
// password do not replace those of the working link.
TEST_F(FisYhteys, LoginDialogWithAFailedReloginKeepsTheLinkTicked) {
  Rekisteroi_Resurssit();
  Tcp_Laite palvelin;
  Yhdista(palvelin);
  // The user and password of the working link, put straight into the struct. The dialog is then
  // given different ones, which must not end up here.
  std::snprintf(fis_live.kayttaja, sizeof fis_live.kayttaja, "tuomari");
  std::snprintf(fis_live.salasana, sizeof fis_live.salasana, "Lumi*25");
  const Suljettu_Tcp_Portti suljettu;
  const int portti = suljettu.portti();
  bool yhdistetty_ruutu = false;
  // The failed connection brings up a box while the script is inside the click, so its answer has
  // to be queued beforehand.
  vastaaja.Queue(IDOK);
  pftest::OnDialog("FISLOGIN", [&](HWND d) {
    SetDlgItemText(d, FISL_PALVELIN, "127.0.0.1");
    SetDlgItemText(d, FISL_KAYTTAJA, "toinen");
    SetDlgItemText(d, FISL_SALASANA, "Vaara*1");
    SetDlgItemInt(d, FISL_PORTTI, static_cast<UINT>(portti), FALSE);
    pftest::Click(d, FISL_KIRJAUDU);
    // Read while the dialog is still open; the click on Back that follows ends it.
    yhdistetty_ruutu = IsDlgButtonChecked(d, FISL_YHDISTETTY) == BST_CHECKED;
    pftest::Click(d, FISL_PALAA);
  });
  DialogBox(nullptr, "FISLOGIN", nullptr, DlgFislogin);
  EXPECT_TRUE(yhdistetty_ruutu);
  EXPECT_EQ(fis_live.yhdistetty, 1);
  EXPECT_STREQ(fis_live.kayttaja, "tuomari");
  EXPECT_STREQ(fis_live.salasana, "Lumi*25");
  EXPECT_EQ(fis_live.portti, palvelin.portti());
}

// A server name that does not resolve is told in the system's words, and a
// working link stays.
TEST_F(FisYhteys, UnresolvedServerNameIsTold) {
  Tcp_Laite palvelin;
  Yhdista(palvelin);
  vastaaja.Queue(IDOK);
  // The ending .invalid is reserved for names that do not exist, so the lookup fails whatever
  // network the test runs in.
  EXPECT_EQ(Yhdista_Fis_Liveen(nullptr, "fis-palvelin.invalid", palvelin.portti()), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "getaddrinfo");
  // The wording depends on the system and its language, so the test asks only that there is some
  // text.
  EXPECT_FALSE(vastaaja.shown[0].text.empty());
  EXPECT_EQ(fis_live.yhdistetty, 1);
}

TEST_F(FisYhteys, ShortServerFieldIsRefused) {
  Tcp_Laite palvelin;
  EXPECT_EQ(Yhdista_Fis_Liveen(nullptr, "a.b", palvelin.portti()), 0);
  EXPECT_TRUE(vastaaja.Showed("Osoitekenttä on liian lyhyt"));
  EXPECT_EQ(fis_live.yhdistetty, 0);
  // No connection reached the server, so the short name was refused before any attempt to connect.
  EXPECT_FALSE(palvelin.Hyvaksy(200));
}

TEST_F(FisYhteys, SettingsAndTheirDefaults) {
  // The user is looked for under two keys. A name of two characters under User is passed over and
  // the one under the Finnish key is used; the three characters set further down are enough and
  // win.
  WritePrivateProfileString("FIS_LIVE", "User", "ab", ini_polku);
  WritePrivateProfileString("FIS_LIVE", "Käyttäjä", "hiihtäjä", ini_polku);
  WritePrivateProfileString("FIS_LIVE", "FIS", "no", ini_polku);
  // Set to 1 on purpose, to show that reading the settings clears the flag. They are therefore to
  // be read before connecting, not while a link is in use.
  fis_live.yhdistetty = 1;
  EXPECT_EQ(Lue_Fis_Live_Asetukset(), 1);
  EXPECT_STREQ(fis_live.kayttaja, "hiihtäjä");
  // The port and the wait were not written to the file, so 1750 and 3 are the defaults.
  EXPECT_EQ(fis_live.portti, 1750);
  EXPECT_EQ(fis_live.odotus, 3);
  EXPECT_EQ(fis_live.kirjekuori, 0);
  EXPECT_EQ(fis_live.jaljitys, 0);
  EXPECT_EQ(fis_live.yhdistetty, 0);

  WritePrivateProfileString("FIS_LIVE", "User", "abc", ini_polku);
  WritePrivateProfileString("FIS_LIVE", "FIS", "yes", ini_polku);
  WritePrivateProfileString("FIS_LIVE", "Portti", "1999", ini_polku);
  WritePrivateProfileString("FIS_LIVE", "Trace", "1", ini_polku);
  // The second read replaces the values of the first. The words are accepted in lower case,
  // although the login dialog stores YES.
  Lue_Fis_Live_Asetukset();
  EXPECT_STREQ(fis_live.kayttaja, "abc");
  EXPECT_EQ(fis_live.portti, 1999);
  EXPECT_EQ(fis_live.kirjekuori, 1);
  EXPECT_EQ(fis_live.jaljitys, 1);
}

// No password is built in: without one stored (or with a stored text too
// short to be one) the password is empty; a stored one reads back.
TEST_F(FisYhteys, PasswordIsOnlyWhatTheOperatorStored) {
  Lue_Fis_Live_Asetukset();
  EXPECT_STREQ(fis_live.salasana, "");
  // A ten-character text is too short to hold a stored password. It gives an empty password, not
  // an error and not the text itself.
  WritePrivateProfileString("FIS_LIVE", "suojattusalasana", "0123456789", ini_polku);
  Lue_Fis_Live_Asetukset();
  EXPECT_STREQ(fis_live.salasana, "");
  ASSERT_EQ(Tallenna_Salasana_Asetuksiin("FIS_LIVE", "Lumi*25"), 0);
  Lue_Fis_Live_Asetukset();
  EXPECT_STREQ(fis_live.salasana, "Lumi*25");
}

TEST_F(FisYhteys, OfflineFileOfCodex2315IsFin2315InTheKansioFolder) {
  char polku[MAX_PATH];
  // The last argument 0 builds the name without asking the user; 1 brings up the file dialog
  // first.
  EXPECT_EQ(Fis_Varatiedoston_Nimi(nullptr, polku, 2315, 0), 0);
  EXPECT_EQ(std::string(polku), Polku("FIN2315.xml"));

  WritePrivateProfileString("FIS_LIVE", "Kansio", Polku("ulos").c_str(), ini_polku);
  // The folder is made by the test, because writing the offline file does not create a missing
  // one.
  ASSERT_EQ(mkdir(Polku("ulos").c_str(), 0700), 0);
  EXPECT_EQ(Kirjoita_Fis_Varatiedostoon(2315, "<a>1</a>", nullptr), 1);
  EXPECT_EQ(Kirjoita_Fis_Varatiedostoon(2315, "<b/>", nullptr), 1);
  // The second write is added after the first, each message on a line of its own. The folder was
  // given without a slash at the end, and one was put in before the file name.
  EXPECT_EQ(Lue_Tiedosto(Polku("ulos/FIN2315.xml")), "<a>1</a>\n<b/>\n");
}

TEST_F(FisYhteys, NationOfTheRaceNamesTheFileSafely) {
  std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.txt").c_str());
  // The nation comes from the race's own settings file and becomes the start of the file name. Two
  // dots and a slash turn into three underscores, so "../SW" with codex 12 gives ___SW12.xml and
  // the file stays in its folder.
  WritePrivateProfileString("RACEINFO", "NATION", "../SW", asetustiedosto);
  char polku[MAX_PATH];
  Fis_Varatiedoston_Nimi(nullptr, polku, 12, 0);
  EXPECT_EQ(std::string(polku), Polku("___SW12.xml"));
}

// The password never goes into the offline file.
TEST_F(FisYhteys, OfflineFileGetsNoPassword) {
  // The codex in the argument names the file, so this message for codex 2315 goes into FIN7.xml.
  EXPECT_EQ(Kirjoita_Fis_Varatiedostoon(7, SANOMA, nullptr), 1);
  const std::string sisalto = Lue_Tiedosto(Polku("FIN7.xml"));
  EXPECT_EQ(sisalto.find("Lumi*25"), std::string::npos);
  // The attribute stays in place with an empty value, and the text on either side of it is
  // unchanged.
  EXPECT_NE(sisalto.find("codex=\"2315\" passwd=\"\" sequence=\"1\""), std::string::npos) << sisalto;
}

TEST_F(FisYhteys, OfflineFileThatCannotBeOpenedIsTold) {
  WritePrivateProfileString("FIS_LIVE", "Kansio", Polku("ei_ole").c_str(), ini_polku);
  // The folder does not exist, so the result is -1, against 1 for a message written. The box names
  // the full path that could not be opened.
  EXPECT_EQ(Kirjoita_Fis_Varatiedostoon(5, "<a/>", nullptr), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Tiedostoa ei ole");
  EXPECT_EQ(vastaaja.shown[0].text, Polku("ei_ole/FIN5.xml"));
}

// The login dialog connects, stores the settings and the password protected.
TEST_F(FisYhteys, LoginDialogConnectsAndStoresThePasswordProtected) {
  Rekisteroi_Resurssit();
  Tcp_Laite palvelin;
  bool yhdistetty_ruutu = false;
  pftest::OnDialog("FISLOGIN", [&](HWND d) {
    SetDlgItemText(d, FISL_PALVELIN, "127.0.0.1");
    SetDlgItemText(d, FISL_KAYTTAJA, "tuomari");
    SetDlgItemText(d, FISL_SALASANA, "Lumi*25");
    SetDlgItemInt(d, FISL_PORTTI, static_cast<UINT>(palvelin.portti()), FALSE);
    pftest::Click(d, FISL_KIRJAUDU);
    yhdistetty_ruutu = IsDlgButtonChecked(d, FISL_YHDISTETTY) == BST_CHECKED;
    EXPECT_FALSE(pftest::SavePicture(d, "fislogin.png").empty());
    pftest::Click(d, FISL_PALAA);
  });
  DialogBox(nullptr, "FISLOGIN", nullptr, DlgFislogin);
  EXPECT_TRUE(yhdistetty_ruutu);
  EXPECT_EQ(fis_live.yhdistetty, 1);
  // The server accepts only after the dialog has closed; the connection has been waiting in the
  // listening socket's queue since the click.
  EXPECT_TRUE(palvelin.Hyvaksy());
  const std::string ini = Lue_Tiedosto(ini_polku);
  EXPECT_EQ(ini.find("Lumi*25"), std::string::npos);
  char luettu[64];
  // Reading it back gives the password's length, 7, so what is stored can be turned back into the
  // password even though the plain text is not found in the file.
  EXPECT_EQ(Lue_Salasana_Asetuksista("FIS_LIVE", 11, luettu, sizeof luettu), 7);
  EXPECT_STREQ(luettu, "Lumi*25");
  char arvo[64];
  GetPrivateProfileString("FIS_LIVE", "User", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "tuomari");
  GetPrivateProfileString("FIS_LIVE", "FIS", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "YES");
  GetPrivateProfileString("FIS_LIVE", "Kansio", "", arvo, sizeof arvo, ini_polku);
  // rfind with position 0 tests whether the text begins with the folder. What follows the folder
  // is left open.
  EXPECT_EQ(std::string(arvo).rfind(Kansio(), 0), 0u) << arvo;
}

TEST_F(FisYhteys, LoginDialogWithAFailedConnectionLeavesItUnticked) {
  Rekisteroi_Resurssit();
  const Suljettu_Tcp_Portti suljettu;
  const int portti = suljettu.portti();
  // Starts as true, so the test fails if the script does not run.
  bool yhdistetty_ruutu = true;
  vastaaja.Queue(IDOK);
  pftest::OnDialog("FISLOGIN", [&](HWND d) {
    SetDlgItemText(d, FISL_PALVELIN, "127.0.0.1");
    SetDlgItemText(d, FISL_SALASANA, "Lumi*25");
    SetDlgItemInt(d, FISL_PORTTI, static_cast<UINT>(portti), FALSE);
    pftest::Click(d, FISL_KIRJAUDU);
    yhdistetty_ruutu = IsDlgButtonChecked(d, FISL_YHDISTETTY) == BST_CHECKED;
  });
  DialogBox(nullptr, "FISLOGIN", nullptr, DlgFislogin);
  EXPECT_FALSE(yhdistetty_ruutu);
  EXPECT_EQ(fis_live.yhdistetty, 0);
  char arvo[64] = "";
  GetPrivateProfileString("FIS_LIVE", "suojattusalasana", "", arvo, sizeof arvo, ini_polku);
  // The password is stored only after a login that worked, so a mistyped one does not replace what
  // is in the settings.
  EXPECT_STREQ(arvo, "");
}

// With the trace on the message and the reply go to the program log, the
// password masked.
TEST_F(FisYhteys, TraceLogsTheMessageWithThePasswordMasked) {
  Tcp_Laite palvelin;
  Yhdista(palvelin);
  // Switched on in the struct after connecting, so the settings file plays no part in this test.
  fis_live.jaljitys = 1;
  ASSERT_TRUE(palvelin.Kirjoita("<ok/>"));
  char puskuri[sizeof SANOMA + FIS_VASTAUKSEN_KOKO + 1];
  std::memcpy(puskuri, SANOMA, sizeof SANOMA);
  ASSERT_EQ(Laheta_Fis_Sanoma(nullptr, puskuri, static_cast<int>(sizeof SANOMA - 1), 0), 5);
  const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
  EXPECT_EQ(loki.find("Lumi*25"), std::string::npos);
  EXPECT_NE(loki.find("FISsille"), std::string::npos) << loki;
  // The log shows stars where the offline file shows nothing: seven of them for this password.
  EXPECT_NE(loki.find("codex=\"2315\" passwd=\"*******\" sequence=\"1\""), std::string::npos) << loki;
  EXPECT_NE(loki.find("FIS <<--"), std::string::npos) << loki;
}

// The chosen file's folder becomes the offline folder.
TEST_F(FisYhteys, ChosenOfflineFileStoresItsFolder) {
  ASSERT_EQ(mkdir(Polku("xml").c_str(), 0700), 0);
  // The queued path is the answer the user would give in the file dialog. The dialog's title and
  // the name it offers are recorded like those of a message box.
  vastaaja.QueueFile(Polku("xml/oma.xml"));
  char polku[MAX_PATH];
  EXPECT_EQ(Fis_Varatiedoston_Nimi(nullptr, polku, 2315, 1), 0);
  // For this one call the name the user chose is used as it stands.
  EXPECT_EQ(std::string(polku), Polku("xml/oma.xml"));
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Minne XML tehdään");
  EXPECT_EQ(vastaaja.shown[0].text, "FIN2315.xml");
  char kansio_[MAX_PATH] = "";
  GetPrivateProfileString("FIS_LIVE", "Kansio", "", kansio_, sizeof kansio_, ini_polku);
  // What is stored is the folder with its slash, not the file name. The next call without a
  // question therefore goes back to the name made from nation and codex, in the new folder.
  EXPECT_EQ(std::string(kansio_), Polku("xml/"));
  Fis_Varatiedoston_Nimi(nullptr, polku, 2315, 0);
  EXPECT_EQ(std::string(polku), Polku("xml/FIN2315.xml"));
}

TEST_F(FisYhteys, LogoutClosesTheLink) {
  Rekisteroi_Resurssit();
  Tcp_Laite palvelin;
  Yhdista(palvelin);
  bool ruutu_ennen = false;
  pftest::OnDialog("FISLOGIN", [&](HWND d) {
    ruutu_ennen = IsDlgButtonChecked(d, FISL_YHDISTETTY) == BST_CHECKED;
    // Logging out ends the dialog by itself with result 1, so the script has no click on Back.
    pftest::Click(d, FISL_ULOS);
  });
  EXPECT_EQ(DialogBox(nullptr, "FISLOGIN", nullptr, DlgFislogin), 1);
  EXPECT_TRUE(ruutu_ennen);
  EXPECT_EQ(fis_live.yhdistetty, 0);
  EXPECT_EQ(fis_live.soketti, INVALID_SOCKET);
  // The empty read at the server shows that the connection was really closed and not just marked
  // as closed.
  EXPECT_EQ(palvelin.Lue(), "");
}

// A double click on a subfolder enters it, on the first item goes up; Return
// stores the folder shown.
TEST_F(FisYhteys, FolderBoxWalksAndReturnStoresTheFolder) {
  Rekisteroi_Resurssit();
  ASSERT_EQ(mkdir(Polku("ulos").c_str(), 0700), 0);
  std::vector<std::string> ensimmaiset;
  auto ensimmainen = [](HWND d) {
    char t[MAX_PATH] = "";
    SendDlgItemMessage(d, FISL_KANSIO, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(t));
    return std::string(t);
  };
  auto tuplaklikkaa = [](HWND d) {
    // The notification of a double click is sent by hand. It acts on the item chosen just before,
    // so ChooseComboItem has to come first.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISL_KANSIO, CBN_DBLCLK),
                reinterpret_cast<LPARAM>(GetDlgItem(d, FISL_KANSIO)));
  };
  pftest::OnDialog("FISLOGIN", [&](HWND d) {
    ensimmaiset.push_back(ensimmainen(d));
    // The list holds the current folder and its one subfolder. Another directory made in the test
    // folder would change this count and the item numbers used below.
    ASSERT_EQ(SendDlgItemMessage(d, FISL_KANSIO, CB_GETCOUNT, 0, 0), 2);
    pftest::ChooseComboItem(d, FISL_KANSIO, 1);
    tuplaklikkaa(d);
    ensimmaiset.push_back(ensimmainen(d));
    pftest::ChooseComboItem(d, FISL_KANSIO, 0);
    tuplaklikkaa(d);
    ensimmaiset.push_back(ensimmainen(d));
    // Going into the subfolder a second time makes the folder shown differ from the starting one,
    // so the stored value must come from the walk.
    pftest::ChooseComboItem(d, FISL_KANSIO, 1);
    tuplaklikkaa(d);
    pftest::Click(d, FISL_PALAA);
  });
  EXPECT_EQ(DialogBox(nullptr, "FISLOGIN", nullptr, DlgFislogin), 1);
  const std::string juuri = Kansio() + "/";
  // Three first items are recorded: at the start, after going down and after going up. The last
  // step down is not recorded here; it shows in the folder stored in the link and in the settings.
  const std::vector<std::string> odotettu = {juuri, juuri + "ulos/", juuri};
  EXPECT_EQ(ensimmaiset, odotettu);
  EXPECT_EQ(std::string(fis_live.kansio), juuri + "ulos/");
  char arvo[MAX_PATH] = "";
  GetPrivateProfileString("FIS_LIVE", "Kansio", "", arvo, sizeof arvo, ini_polku);
  EXPECT_EQ(std::string(arvo), juuri + "ulos/");
}

}  // namespace
