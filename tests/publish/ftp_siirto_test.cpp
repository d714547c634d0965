// FTP upload of result pages against a real local server: the upload call,
// the profiles, the LOGIN dialog and the menu commands.
#include "publish/ftp_siirto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frame/kehys.h"
#include "frame/komennot.h"
#include "racedata/salasanat.h"
#include "platform/dialog.h"
#include "platform/ftp.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "resources/resurssit.h"
#include "support/ftp_palvelin.h"
#include "support/testikansio.h"
#include "support/valmis_ajassa.h"

namespace {

// Runs the upload code and its dialog for real and judges them by what they leave behind: the
// bytes under the server's root, the commands the server received, the log, the settings file and
// the boxes shown. The usual path is that a test starts an Ftp_Palvelin, Tee_Profiili writes its
// port and login into the section named here and loads them into the global ftp_profiili, and the
// upload or dialog then works from that global. Since ftp_profiili and its session outlive a
// single test, the fixture resets them before each one. Boxes are answered by the fixture's
// responder, which can also run code while a box is still open.
constexpr const char* OSIO = "ftp_siirto_127.0.0.1";

// A responder that runs a piece of the test while the first box is up.
class Kesken_Vastaaja : public pftest::ScriptedResponder {
 public:
  // The task runs before the base class answers, so the code that raised the box is still waiting
  // inside it. Whatever lock that code holds at this moment is held for the whole task, which is
  // what the lock tests rely on.
  PromptAnswer Answer(const Prompt& p) override {
    if (laatikon_aikana) {
      // The task is moved out and the member emptied before the call, so a further box raised
      // while the task runs goes straight to the scripted answer instead of starting the task
      // again. The explicit nullptr is needed because a moved-from std::function has no guaranteed
      // state.
      auto tehtava = std::move(laatikon_aikana);
      laatikon_aikana = nullptr;
      tehtava();
    }
    return pftest::ScriptedResponder::Answer(p);
  }
  std::function<void()> laatikon_aikana;
};

// Fixture of all the tests here. It works on the one global ftp_profiili that the upload code
// reads, so a field a test changes directly takes effect in the next upload without the settings
// file being touched.
class FtpSiirto : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    // The session is closed before the fields are reset, so that no connection from an earlier
    // test is still tied to the old server and port.
    Sulje_Ftp_Istunto(nullptr);
    // Port -1 is no port a profile gives, so a test that later sees 21 or the server's own port
    // knows that it was loaded.
    ftp_profiili.portti = -1;
    ftp_profiili.kirjautunut = 0;
    ftp_profiili.jaljitys = 0;
    ftp_profiili.salaus = 1;
    ftp_profiili.vaadi_salaus = 0;
    ftp_profiili.palvelin[0] = ftp_profiili.kayttaja[0] = ftp_profiili.salasana[0] = ftp_profiili.kansio[0] = '\0';
    Rekisteroi_Resurssit();
  }
  void TearDown() override {
    Sulje_Ftp_Istunto(nullptr);
    // A script left unused by a failed test would otherwise be run by the next test that opens the
    // same dialog.
    pftest::ClearDialogScripts();
    Testikansio::TearDown();
  }
  // The profile section of the server, as the login saves it.
  void Tee_Profiili(const Ftp_Palvelin& p, const char* kansio, const char* salasana = nullptr, bool jaljitys = false) {
    WritePrivateProfileString(OSIO, "Palvelin", "127.0.0.1", ini_polku);
    WritePrivateProfileString(OSIO, "User", p.Kayttaja(), ini_polku);
    WritePrivateProfileString(OSIO, "Portti", std::to_string(p.Portti()).c_str(), ini_polku);
    WritePrivateProfileString(OSIO, "Kansio", kansio, ini_polku);
    WritePrivateProfileString(OSIO, "Trace", jaljitys ? "1" : "0", ini_polku);
    ASSERT_EQ(Tallenna_Salasana_Asetuksiin(OSIO, salasana ? salasana : p.Salasana()), 0);
    // Only a server with a certificate sets this key. A value from an earlier server stays in
    // force when the next one has none, so a test that changes servers clears it itself.
    if (!p.Varmenne().empty())
      WritePrivateProfileString("Tulostus", "FtpVarmennetiedosto", p.Varmenne().c_str(), ini_polku);
    // Loading comes before the flag is set, since loading a profile with another server or port
    // clears the flag.
    ASSERT_EQ(Lue_Ftp_Profiili("127.0.0.1"), 1);
    ftp_profiili.kirjautunut = 1;
  }
  // Writes koko bytes of a fixed pattern and returns them for comparison with what the server
  // stored. Tests run with sizes from 10 bytes to 400000.
  std::string Tee_Tiedosto(const std::string& nimi, int koko) {
    std::string sisalto;
    // The step 31 is odd, so the pattern goes through the byte values, line ends included: i = 83
    // gives 2573, which is 13 in the low byte, and i = 182 gives 5642, which is 10. A transfer
    // that converted line ends would change the file. The i / 251 part keeps the pattern from
    // repeating every 256 bytes, so a lost or swapped block shows as well.
    for (int i = 0; i < koko; ++i) sisalto.push_back(static_cast<char>((i * 31 + i / 251) & 0xFF));
    // Binary mode keeps the local file byte for byte the same as the returned string. The
    // temporary stream is closed at the end of the statement, before an upload can open the file.
    std::ofstream(Polku(nimi), std::ios::binary) << sisalto;
    return sisalto;
  }
  // Reads the log anew on each call, so a test takes its copy after the upload it wants to
  // examine.
  std::string Loki() { return Lue_Tiedosto(Polku("Vantra.log")); }
  // Returns the rows in the order the list box holds them, so the comparisons in the tests check
  // the order too. A negative count, which is how a list box reports an error, gives an empty
  // vector.
  static std::vector<std::string> Listan_Rivit(HWND d, int id) {
    std::vector<std::string> rivit;
    const LRESULT n = SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      // LB_GETTEXT is not told the size of the buffer, so the rows must be shorter than MAX_PATH.
      char teksti[MAX_PATH] = "";
      SendDlgItemMessage(d, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      rivit.emplace_back(teksti);
    }
    return rivit;
  }
  // Chooses a row of a list box as the operator's click does.
  static void Valitse_Rivi(HWND d, int id, const std::string& teksti) {
    const auto rivit = Listan_Rivit(d, id);
    const auto i = std::find(rivit.begin(), rivit.end(), teksti);
    // A missing row ends only this helper, not the calling script. The test is marked failed, but
    // the script goes on with the old selection.
    ASSERT_NE(i, rivit.end()) << teksti;
    SendDlgItemMessage(d, id, LB_SETCURSEL, static_cast<WPARAM>(i - rivit.begin()), 0);
    // LB_SETCURSEL does not notify the parent window, so the LBN_SELCHANGE that a real click
    // causes is sent by hand. Without it the row would be marked but the dialog would not load the
    // profile or enter the folder.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
  }
  static std::string Teksti(HWND d, int id) {
    char t[MAX_PATH] = "";
    GetDlgItemText(d, id, t, MAX_PATH);
    return t;
  }
  // A new fixture object is made for each test, so the list of shown boxes starts empty and the
  // counts checked below cover one test only. Within a test the list grows: a second box makes the
  // count 2.
  Kesken_Vastaaja vastaaja;
};

TEST_F(FtpSiirto, ThroughputLineOfTheTrace) {
  struct Tapaus {
    int tavuja, ms;
    const char* odotettu;
  };
  const Tapaus tapaukset[] = {
      {10000, 500, " 10000 Bytes 500 msec = 20000.000 Bytes/sec"},
      {1500, 3000, " 1500 Bytes 3000 msec = 500.000 Bytes/sec"},
      {7, 1000, " 7 Bytes 1000 msec =   7.000 Bytes/sec"},
      // Quicker than the clock's step: counted as one millisecond, never a division by zero.
      {20, 0, " 20 Bytes 0 msec = 20000.000 Bytes/sec"},
  };
  // The rate is bytes * 1000 / milliseconds with three decimals: 1500 * 1000 / 3000 is 500.000.
  // The number is padded to seven characters, which is why 7.000 has two extra spaces before it.
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Siirtonopeuden_Teksti(t.tavuja, t.ms), t.odotettu);
}

TEST_F(FtpSiirto, UploadEqualsTheLocalFilePlainAndOverTls) {
  for (bool tls : {false, true}) {
    SCOPED_TRACE(tls ? "TLS" : "plain");
    // The server lives for one round of the loop, so each round has its own port, and the profile
    // must be written again for it.
    Ftp_Palvelin palvelin(tls);
    ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
    Tee_Profiili(palvelin, "/tulokset", nullptr, true);
    const std::string sisalto = Tee_Tiedosto("H21.htm", 150000);
    EXPECT_EQ(Laheta_Tiedosto_FTP(nullptr, Polku("H21.htm").c_str()), 1);
    EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/tulokset/H21.htm"), sisalto);
    EXPECT_EQ(ftp_profiili.kirjautunut.load(), 1);
    // The message after << is evaluated only when the check fails, that is when at least one box
    // was shown, so index 0 exists whenever it is read.
    EXPECT_TRUE(vastaaja.shown.empty()) << vastaaja.Texts()[0];
    const std::string loki = Loki();
    // The text searched for stops before the duration, which differs from run to run.
    EXPECT_NE(loki.find("H21.htm  150000 Bytes "), std::string::npos) << loki;
    // The logout line is expected after a single upload, before the session is closed below: an
    // upload ends its own connection.
    EXPECT_NE(loki.find("FTP Logout Server:127.0.0.1, user:lataaja"), std::string::npos) << loki;
    // The password never goes into the log.
    EXPECT_EQ(loki.find(palvelin.Salasana()), std::string::npos);
    // The session of this round must not reach the next one, which has a new server and the other
    // kind of connection.
    Sulje_Ftp_Istunto(nullptr);
  }
}

TEST_F(FtpSiirto, TlsServerNotTrustedIsRefusedUnlessTheProfileChoosesPlain) {
  Ftp_Palvelin palvelin(true);
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  Tee_Profiili(palvelin, "/");
  // A null value deletes the key. Tee_Profiili has just stored the server's certificate there, and
  // without it nothing vouches for the server, so the TLS login must fail.
  WritePrivateProfileString("Tulostus", "FtpVarmennetiedosto", nullptr, ini_polku);
  // Closed after the key is removed, so that the upload below starts from a new session and not
  // from one made while the certificate was still named.
  Sulje_Ftp_Istunto(nullptr);
  ftp_profiili.kirjautunut = 1;
  Tee_Tiedosto("a.htm", 10);
  EXPECT_EQ(Laheta_Tiedosto_FTP(nullptr, Polku("a.htm").c_str()), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text.rfind("InternetConnect()", 0), 0u) << vastaaja.shown[0].text;
  // The local file has ten bytes, so an empty result means that nothing of it reached the server.
  // In particular, the refused TLS login did not turn into a plain one.
  EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/a.htm"), "");
  // Plain FTP by the profile's setting.
  WritePrivateProfileString(OSIO, "Salaus", "0", ini_polku);
  // The setting takes effect only when the profile is loaded again, because uploads read
  // ftp_profiili and not the settings file.
  ASSERT_EQ(Lue_Ftp_Profiili(OSIO), 1);
  ftp_profiili.kirjautunut = 1;
  EXPECT_EQ(Laheta_Tiedosto_FTP(nullptr, Polku("a.htm").c_str()), 1);
  EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/a.htm").size(), 10u);
}

// A profile that requires TLS never logs in to a server without it: no user
// name or password reaches the server, and the box and the log say why.
TEST_F(FtpSiirto, RequiredTlsSendsNoLoginToAPlainServerAndSaysWhy) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  // Written before Tee_Profiili, whose last step loads the section. Written after it, the
  // requirement would be in the file but not in force.
  WritePrivateProfileString(OSIO, "VaadiSalaus", "1", ini_polku);
  Tee_Profiili(palvelin, "/tulokset");
  EXPECT_EQ(ftp_profiili.vaadi_salaus, 1);
  Tee_Tiedosto("H35.htm", 500);
  EXPECT_EQ(Laheta_Tiedosto_FTP(nullptr, Polku("H35.htm").c_str()), 0);
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 0);
  EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/tulokset/H35.htm"), "");
  // The server lists the command words it received, one to a line. AUTH among them shows that the
  // client did ask for TLS, so the missing USER and PASS are the result of the answer and not of a
  // connection that was never made.
  const std::string komennot = palvelin.Komennot();
  EXPECT_NE(komennot.find("AUTH\n"), std::string::npos) << komennot;
  EXPECT_EQ(komennot.find("USER"), std::string::npos) << komennot;
  EXPECT_EQ(komennot.find("PASS"), std::string::npos) << komennot;
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  // The whole text is compared, not just its beginning, because it has to tell the operator that
  // the login details were not sent. A refused password gives code 12015 instead.
  EXPECT_EQ(vastaaja.shown[0].text,
            "InternetConnect(); The server offers no TLS, which is required: the user name and password were not "
            "sent; device/action:Data upload; code:12059");
  const std::string loki = Loki();
  EXPECT_NE(loki.find("FTP Login Server:127.0.0.1, TLS vaaditaan, mutta palvelin ei tarjoa sitä: ei kirjauduttu, "
                      "salasanaa ei lähetetty"),
            std::string::npos)
      << loki;
  // This word belongs to the line logged for a plain login, so finding it would mean that the log
  // claims a password was sent unencrypted.
  EXPECT_EQ(loki.find("salaamatta"), std::string::npos) << loki;
}

// Which was used goes into the log once per change, not once per page. A
// profile stored without the key logs in as it always did.
TEST_F(FtpSiirto, LogSaysWhetherTheLoginWentOverTls) {
  struct Tapaus {
    bool tls_palvelin;
    const char* vaadi;  // null: the profile has no such key
    const char* rivi;
  };
  const Tapaus tapaukset[] = {
      {false, nullptr,
       "FTP Login Server:127.0.0.1, ei TLS:ää: käyttäjätunnus ja salasana lähetettiin salaamatta"},
      {false, "0", "FTP Login Server:127.0.0.1, ei TLS:ää: käyttäjätunnus ja salasana lähetettiin salaamatta"},
      {true, nullptr, "FTP Login Server:127.0.0.1, TLS käytössä"},
      {true, "1", "FTP Login Server:127.0.0.1, TLS käytössä"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.tls_palvelin ? "TLS " : "plain ") + (t.vaadi ? t.vaadi : "-"));
    // The log is removed so that the search for a second login line below sees only the lines of
    // this case.
    std::remove(Polku("Vantra.log").c_str());
    Sulje_Ftp_Istunto(nullptr);
    Ftp_Palvelin palvelin(t.tls_palvelin);
    ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
    // For the cases with a null vaadi this deletes the key the case before may have left, so the
    // profile really is one without it.
    WritePrivateProfileString(OSIO, "VaadiSalaus", t.vaadi, ini_polku);
    Tee_Profiili(palvelin, "/");
    Tee_Tiedosto("a.htm", 100);
    EXPECT_EQ(Laheta_Tiedosto_FTP(nullptr, Polku("a.htm").c_str()), 1);
    // The second upload logs in again but must add no login line, as nothing has changed since the
    // first.
    EXPECT_EQ(Laheta_Tiedosto_FTP(nullptr, Polku("a.htm").c_str()), 1);
    EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/a.htm").size(), 100u);
    EXPECT_NE(palvelin.Komennot().find("USER\nPASS\n"), std::string::npos);
    const std::string loki = Loki();
    const std::size_t eka = loki.find(t.rivi);
    EXPECT_NE(eka, std::string::npos) << loki;
    // The expected text itself begins with the words searched for, so starting one character later
    // skips the first line and finds only a further one. One line for two uploads is the rule
    // being checked.
    EXPECT_EQ(loki.find("FTP Login Server", eka + 1), std::string::npos) << loki;
    EXPECT_TRUE(vastaaja.shown.empty());
    // Tee_Profiili overwrites this key only for a server with a certificate, so it is cleared here
    // to keep the cases independent of their order.
    WritePrivateProfileString("Tulostus", "FtpVarmennetiedosto", nullptr, ini_polku);
  }
}

// The box of a refused login is shown only after the lock is left: an upload
// from another thread proceeds while the box is still up.
TEST_F(FtpSiirto, WrongPasswordIsToldClearsTheFlagAndReleasesTheLock) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  Tee_Profiili(palvelin, "/tulokset", "vaara-salasana");
  const std::string sisalto = Tee_Tiedosto("D21.htm", 5000);
  // Shared between the test and the worker and captured by value, so that a task still running
  // after the wait has been given up does not write to a variable of a test that has ended.
  auto toinen = std::make_shared<std::atomic<int>>(-1);
  bool ajassa = false;
  vastaaja.laatikon_aikana = [&] {
    // The right password goes directly into the loaded profile. The first login has already been
    // refused, so only the upload started here is affected by it.
    std::snprintf(ftp_profiili.salasana, sizeof ftp_profiili.salasana, "%s", palvelin.Salasana());
    const std::string polku = Polku("D21.htm");
    // If the upload still held its lock while showing the box, this one could not finish until the
    // box was answered, and the box is answered only after this returns. The time limit turns that
    // deadlock into a failed check.
    ajassa = Valmis_Ajassa([toinen, polku] { *toinen = Laheta_Tiedosto_FTP(nullptr, polku.c_str()); }, 30);
  };
  EXPECT_EQ(Laheta_Tiedosto_FTP(nullptr, Polku("D21.htm").c_str()), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Internet Error Message, continue anyhow?");
  EXPECT_EQ(vastaaja.shown[0].text.rfind("InternetConnect()", 0), 0u) << vastaaja.shown[0].text;
  EXPECT_NE(vastaaja.shown[0].text.find("device/action:Data upload; code:12015"), std::string::npos)
      << vastaaja.shown[0].text;
  EXPECT_TRUE(ajassa);
  EXPECT_EQ(toinen->load(), 1);
  EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/tulokset/D21.htm"), sisalto);
  // The flag of the refused login is cleared; the second upload set it again.
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 1);
  // With the wrong password back and no task waiting in the responder, nothing logs in afterwards,
  // so the cleared flag can be seen directly.
  std::snprintf(ftp_profiili.salasana, sizeof ftp_profiili.salasana, "%s", "vaara-salasana");
  EXPECT_EQ(Laheta_Tiedosto_FTP(nullptr, Polku("D21.htm").c_str()), 0);
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 0);
}

TEST_F(FtpSiirto, StoreIntoAReadOnlyFolderClearsTheFlagAndWritesNoThroughput) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  Tee_Profiili(palvelin, "/lukuvain", nullptr, true);
  Tee_Tiedosto("H21.htm", 10000);
  EXPECT_EQ(Laheta_Tiedosto_FTP(nullptr, Polku("H21.htm").c_str()), 0);
  // The login itself succeeded here and only the storing failed. The flag is cleared all the same,
  // so a set flag means that the last upload went through.
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text.rfind("FtpPutFile()", 0), 0u) << vastaaja.shown[0].text;
  const std::string loki = Loki();
  // The folder change is logged as done, which places the failure at the storing step and not at
  // an earlier one.
  EXPECT_NE(loki.find("FtpSetCurrentDirectory OK"), std::string::npos) << loki;
  EXPECT_EQ(loki.find("Bytes/sec"), std::string::npos) << loki;
  EXPECT_EQ(loki.find("FtpPutFile OK"), std::string::npos) << loki;
}

TEST_F(FtpSiirto, MissingFolderOrFileOrPortFails) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  // Tracing is switched on because the two silent failures further down are told only in the log.
  Tee_Profiili(palvelin, "/ei_ole", nullptr, true);
  Tee_Tiedosto("a.htm", 10);
  EXPECT_EQ(Laheta_Tiedosto_FTP(nullptr, Polku("a.htm").c_str()), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text.rfind("FtpSetCurrentDirectory()", 0), 0u) << vastaaja.shown[0].text;
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 0);
  // Silent without a file or a port; the trace tells.
  EXPECT_EQ(Laheta_Tiedosto_FTP(nullptr, Polku("ei.htm").c_str()), 0);
  // The file a.htm exists, so the port is the only reason left for this upload to fail.
  ftp_profiili.portti = 0;
  EXPECT_EQ(Laheta_Tiedosto_FTP(nullptr, Polku("a.htm").c_str()), 0);
  // Still the one box from the missing folder: neither of the later failures added another.
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  const std::string loki = Loki();
  EXPECT_NE(loki.find("No such file " + Polku("ei.htm")), std::string::npos) << loki;
  EXPECT_NE(loki.find("Port not defined"), std::string::npos) << loki;
}

// A worker's failed upload shows no box on its own thread.
TEST_F(FtpSiirto, FailedUploadOnAWorkerThreadShowsNoBoxThere) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  Tee_Profiili(palvelin, "/lukuvain");
  Tee_Tiedosto("a.htm", 100);
  int tulos = -1;
  std::thread t([&] { tulos = Laheta_Tiedosto_FTP(nullptr, Polku("a.htm").c_str()); });
  // The join makes the worker's result visible here and guarantees that a box, had there been one,
  // would already be in the list.
  t.join();
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
  // Not lost either: with no main window to show it, the log keeps it.
  EXPECT_NE(Loki().find("FtpPutFile(); "), std::string::npos) << Loki();
}

TEST_F(FtpSiirto, TwoThreadsUploadingAtOnceUseOneConnectionAtATime) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  Tee_Profiili(palvelin, "/tulokset");
  // The files differ in size and content, so a mix-up between the two transfers would show in the
  // comparison, and both are large enough to give the uploads time to overlap.
  const std::string a = Tee_Tiedosto("a.htm", 400000);
  const std::string b = Tee_Tiedosto("b.htm", 300000);
  std::atomic<int> onnistui{0};
  auto laheta = [&](const std::string& polku) {
    // An upload returns 1 when it succeeds and 0 when it fails, so the sum counts the successes:
    // two threads with four uploads each must give 8.
    for (int i = 0; i < 4; ++i) onnistui += Laheta_Tiedosto_FTP(nullptr, polku.c_str());
  };
  std::thread t1(laheta, Polku("a.htm"));
  std::thread t2(laheta, Polku("b.htm"));
  t1.join();
  t2.join();
  EXPECT_EQ(onnistui.load(), 8);
  EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/tulokset/a.htm"), a);
  EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/tulokset/b.htm"), b);
  // Had the uploads run side by side, the server would have seen two connections at the same
  // moment. The uploads wait for each other instead of failing, as the count of 8 shows.
  EXPECT_EQ(palvelin.Suurin_Yhtaaikainen(), 1);
}

// ---- Profiles ---------------------------------------------------------------------

TEST_F(FtpSiirto, ProfileUserKeysAndNames) {
  struct Tapaus {
    const char* user;
    const char* kayttaja;
    int tulos;
    const char* odotettu;
  };
  // User is tried first and Käyttäjä second. A name of two characters counts as missing: "ab" is
  // passed over for "toimitsija", and "ab" with "cd" leaves no user at all, so the profile does
  // not load.
  const Tapaus tapaukset[] = {
      {"lataaja", nullptr, 1, "lataaja"},
      {nullptr, "kisa", 1, "kisa"},
      {"ab", "toimitsija", 1, "toimitsija"},
      {"ab", "cd", 0, ""},
      {nullptr, nullptr, 0, ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.odotettu);
    // A null key name deletes the whole section, so no user key from the case before remains.
    WritePrivateProfileString("ftp_siirto_palvelin.fi", nullptr, nullptr, ini_polku);
    WritePrivateProfileString("ftp_siirto_palvelin.fi", "Palvelin", "palvelin.fi", ini_polku);
    if (t.user) WritePrivateProfileString("ftp_siirto_palvelin.fi", "User", t.user, ini_polku);
    if (t.kayttaja) WritePrivateProfileString("ftp_siirto_palvelin.fi", "Käyttäjä", t.kayttaja, ini_polku);
    // Emptied so that a name left by the previous case cannot pass for one just read, and the flag
    // is set so that a failed load can be seen to clear it.
    ftp_profiili.kayttaja[0] = '\0';
    ftp_profiili.kirjautunut = 1;
    EXPECT_EQ(Lue_Ftp_Profiili("palvelin.fi"), t.tulos);
    if (t.tulos) {
      EXPECT_STREQ(ftp_profiili.kayttaja, t.odotettu);
    } else {
      EXPECT_EQ(ftp_profiili.kirjautunut.load(), 0);
    }
  }
  // The name may be the section's own, in any case; the defaults.
  WritePrivateProfileString("ftp_siirto_palvelin.fi", "User", "lataaja", ini_polku);
  for (const char* nimi : {"ftp_siirto_palvelin.fi", "FTP_Siirto_palvelin.fi"}) {
    // Reset before each load, so that the 21 expected below must come from this load and not from
    // the one before.
    ftp_profiili.portti = -1;
    ASSERT_EQ(Lue_Ftp_Profiili(nimi), 1) << nimi;
    EXPECT_STREQ(ftp_profiili.palvelin, "palvelin.fi");
    EXPECT_EQ(ftp_profiili.portti, 21);
    EXPECT_STREQ(ftp_profiili.kansio, "\\");
    EXPECT_EQ(ftp_profiili.jaljitys, 0);
    EXPECT_EQ(ftp_profiili.salaus, 1);
  }
}

TEST_F(FtpSiirto, SameProfileKeepsTheFlagAnotherServerClearsIt) {
  for (const char* s : {"eka.fi", "toka.fi"}) {
    const std::string osio = std::string("ftp_siirto_") + s;
    WritePrivateProfileString(osio.c_str(), "Palvelin", s, ini_polku);
    WritePrivateProfileString(osio.c_str(), "User", "lataaja", ini_polku);
    WritePrivateProfileString(osio.c_str(), "Portti", "2121", ini_polku);
  }
  // The flag stands for a login to one server and port. Loading the same profile again keeps it,
  // as nothing has changed; a different server, or port 21 in place of 2121, makes the login void.
  ASSERT_EQ(Lue_Ftp_Profiili("eka.fi"), 1);
  ftp_profiili.kirjautunut = 1;
  ASSERT_EQ(Lue_Ftp_Profiili("eka.fi"), 1);
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 1);
  ASSERT_EQ(Lue_Ftp_Profiili("toka.fi"), 1);
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 0);
  // Another port of the same server clears it too.
  ftp_profiili.kirjautunut = 1;
  WritePrivateProfileString("ftp_siirto_toka.fi", "Portti", "21", ini_polku);
  ASSERT_EQ(Lue_Ftp_Profiili("toka.fi"), 1);
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 0);
}

TEST_F(FtpSiirto, PasswordComesFromTheProtectedStoreOrTheInstallationDefault) {
  WritePrivateProfileString(OSIO, "Palvelin", "127.0.0.1", ini_polku);
  WritePrivateProfileString(OSIO, "User", "lataaja", ini_polku);
  // Neither: no password at all, nothing built in.
  ASSERT_EQ(Lue_Ftp_Profiili(OSIO), 1);
  EXPECT_STREQ(ftp_profiili.salasana, "");
  // The installation's default, itself stored protected.
  char suojattu[SUOJATTU_PITUUS] = "";
  ASSERT_GT(Suojaa_Salasana(9, "Oletus-99", suojattu), 0);
  WritePrivateProfileString("Tulostus", "FtpOletussalasana", suojattu, ini_polku);
  ASSERT_EQ(Lue_Ftp_Profiili(OSIO), 1);
  EXPECT_STREQ(ftp_profiili.salasana, "Oletus-99");
  // The profile's own comes first.
  ASSERT_EQ(Tallenna_Salasana_Asetuksiin(OSIO, "Oma*salasana"), 0);
  ASSERT_EQ(Lue_Ftp_Profiili(OSIO), 1);
  EXPECT_STREQ(ftp_profiili.salasana, "Oma*salasana");
  // The settings file must not hold the password in readable form, though loading has just given
  // it back in full.
  EXPECT_EQ(Lue_Tiedosto(ini_polku).find("Oma*salasana"), std::string::npos);
}

// A stored text too short to be a password counts as none; a damaged one
// gives no password rather than the installation's default.
TEST_F(FtpSiirto, ShortOwnPasswordFallsBackDamagedOneDoesNot) {
  WritePrivateProfileString(OSIO, "Palvelin", "127.0.0.1", ini_polku);
  WritePrivateProfileString(OSIO, "User", "lataaja", ini_polku);
  char suojattu[SUOJATTU_PITUUS] = "";
  ASSERT_GT(Suojaa_Salasana(9, "Oletus-99", suojattu), 0);
  WritePrivateProfileString("Tulostus", "FtpOletussalasana", suojattu, ini_polku);
  struct Tapaus {
    const char* tallennettu;
    // The texts are written directly as the stored form, without being protected first. The six
    // characters of "123456" are too few and count as no password, so the default is used; the
    // thirteen of "0123456789ABC" are taken as a password that cannot be opened, so the result is
    // empty.
    const char* salasana;
  } tapaukset[] = {{"123456", "Oletus-99"}, {"0123456789ABC", ""}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tallennettu);
    WritePrivateProfileString(OSIO, "suojattusalasana", t.tallennettu, ini_polku);
    ASSERT_EQ(Lue_Ftp_Profiili(OSIO), 1);
    EXPECT_STREQ(ftp_profiili.salasana, t.salasana);
  }
}

// Opening a profile's protected password may tell of a missing key file: that
// box is up while uploads from other threads still go through.
TEST_F(FtpSiirto, KeyFileBoxWhileLoadingAProfileDoesNotHoldTheLock) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  Tee_Profiili(palvelin, "/tulokset");
  const std::string sisalto = Tee_Tiedosto("H35.htm", 2000);
  // The password was stored while the key was still there. The key file is then removed and the
  // protection started again, so that the next load finds a stored password but no key to open it
  // with.
  std::remove(Polku(SALASANA_AVAINTIEDOSTO).c_str());
  Alusta_Salasanasuojaus();
  auto toinen = std::make_shared<std::atomic<int>>(-1);
  bool ajassa = false;
  vastaaja.laatikon_aikana = [&] {
    const std::string polku = Polku("H35.htm");
    // The upload uses the password that Tee_Profiili loaded, which is still in ftp_profiili while
    // the box is open. It succeeds only if the new values are put in place after the box and the
    // lock is free during it.
    ajassa = Valmis_Ajassa([toinen, polku] { *toinen = Laheta_Tiedosto_FTP(nullptr, polku.c_str()); }, 30);
  };
  // The load counts as successful although the password could not be opened, since server and user
  // were found.
  EXPECT_EQ(Lue_Ftp_Profiili(OSIO), 1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_NE(vastaaja.shown[0].text.find("ei löydy"), std::string::npos) << vastaaja.shown[0].text;
  EXPECT_TRUE(ajassa);
  EXPECT_EQ(toinen->load(), 1);
  EXPECT_TRUE(Lue_Tiedosto(palvelin.Juuri() + "/tulokset/H35.htm") == sisalto);
  // The unreadable password is not kept.
  EXPECT_STREQ(ftp_profiili.salasana, "");
  // Started again so that the state reached without the key file is not what the next test begins
  // with.
  Alusta_Salasanasuojaus();
}

// ---- The LOGIN dialog -----------------------------------------------------------------

TEST_F(FtpSiirto, LoginDialogLogsInBrowsesFoldersAndSavesTheProfile) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  std::vector<std::string> juuressa, tuloksissa, ylhaalla;
  std::string kansio_tuloksissa, kansio_ylhaalla, kansio_tyhjassa;
  bool auki = false, salasana_piilossa = false, kirjaudu_pois_alussa = true;
  // The script acts as the operator while the dialog is open and keeps what it sees in local
  // variables. Most of the checks are made after DialogBox returns, when the dialog's controls can
  // no longer be read.
  pftest::OnDialog("LOGIN", [&](HWND d) {
    kirjaudu_pois_alussa = IsWindowEnabled(GetDlgItem(d, LOGIN_KIRJAUDU)) == FALSE;
    pftest::Click(d, LOGIN_MUOKKAA);
    pftest::TypeText(d, LOGIN_PALVELIN, "127.0.0.1");
    pftest::TypeText(d, LOGIN_KAYTTAJA, palvelin.Kayttaja());
    pftest::TypeText(d, LOGIN_SALASANA, palvelin.Salasana());
    pftest::TypeText(d, LOGIN_PORTTI, std::to_string(palvelin.Portti()));
    // A plain test server: the operator lets this new profile log in without TLS.
    pftest::Click(d, LOGIN_VAADI_SALAUS);
    pftest::Click(d, LOGIN_JALJITYS);
    // A successful login also fills the folder list, which is why the rows of the root can be read
    // right after the click.
    pftest::Click(d, LOGIN_KIRJAUDU);
    auki = IsDlgButtonChecked(d, LOGIN_AUKI) == BST_CHECKED;
    salasana_piilossa = (GetWindowLongPtr(GetDlgItem(d, LOGIN_SALASANA), GWL_STYLE) & ES_PASSWORD) != 0;
    juuressa = Listan_Rivit(d, LOGIN_KANSIOT);
    EXPECT_FALSE(pftest::SavePicture(d, "ftp_login.png").empty());
    // Choosing a folder row enters it: the path becomes /tulokset and the list is filled again
    // with that folder's own subfolders.
    Valitse_Rivi(d, LOGIN_KANSIOT, "tulokset");
    kansio_tuloksissa = Teksti(d, LOGIN_KANSIO);
    tuloksissa = Listan_Rivit(d, LOGIN_KANSIOT);
    pftest::Click(d, LOGIN_YLOS);
    kansio_ylhaalla = Teksti(d, LOGIN_KANSIO);
    ylhaalla = Listan_Rivit(d, LOGIN_KANSIOT);
    // This folder has nothing in it, so the only box of the whole dialog comes from here.
    Valitse_Rivi(d, LOGIN_KANSIOT, "tyhja");
    kansio_tyhjassa = Teksti(d, LOGIN_KANSIO);
    pftest::Click(d, LOGIN_OK);
  });
  DialogBox(nullptr, "LOGIN", nullptr, DlgLogin);
  EXPECT_TRUE(kirjaudu_pois_alussa);
  EXPECT_TRUE(auki);
  EXPECT_TRUE(salasana_piilossa);
  EXPECT_EQ(juuressa, (std::vector<std::string>{"..", "lukuvain", "tulokset", "tyhja"}));
  EXPECT_EQ(kansio_tuloksissa, "/tulokset");
  EXPECT_EQ(tuloksissa, (std::vector<std::string>{"..", "naiset"}));
  EXPECT_EQ(kansio_ylhaalla, "/");
  EXPECT_EQ(ylhaalla, juuressa);
  EXPECT_EQ(kansio_tyhjassa, "/tyhja");
  // The empty folder is told.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "No files found at FTP location specified.");
  EXPECT_EQ(vastaaja.shown[0].caption, "ListFtpDir() Problem");
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 1);
  EXPECT_STREQ(ftp_profiili.kansio, "/tyhja");
  EXPECT_EQ(ftp_profiili.jaljitys, 1);
  char arvo[64] = "";
  // The default is empty and is copied into the buffer when the key is missing, so a value read
  // earlier cannot stay there and pass the check.
  GetPrivateProfileString(OSIO, "Kansio", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "/tyhja");
  GetPrivateProfileString(OSIO, "User", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "lataaja");
  GetPrivateProfileString(OSIO, "Trace", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "1");
  EXPECT_EQ(Lue_Tiedosto(ini_polku).find(palvelin.Salasana()), std::string::npos);
  char luettu[64] = "";
  // The stored password must be readable through the protected store, not just absent from the
  // file as clear text.
  EXPECT_EQ(Lue_Salasana_Asetuksista(OSIO, 7, luettu, sizeof luettu), 12);
  EXPECT_STREQ(luettu, palvelin.Salasana());
  // Uploads now go to the chosen folder.
  Tee_Tiedosto("M40.htm", 321);
  // No profile is written by hand in this test, so the upload works only with what the dialog left
  // in ftp_profiili.
  EXPECT_EQ(Laheta_Tiedosto_FTP(nullptr, Polku("M40.htm").c_str()), 1);
  EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/tyhja/M40.htm").size(), 321u);
}

TEST_F(FtpSiirto, LoginWithAWrongPasswordLeavesTheConnectionClosed) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  bool auki = true;
  std::vector<std::string> kansiot;
  // While the box of the refused login is open, an upload is not kept waiting.
  Tee_Tiedosto("a.htm", 100);
  const std::string polku = Polku("a.htm");
  bool ajassa = false;
  vastaaja.laatikon_aikana = [&] {
    // Only the time is checked, not the result of the upload: the question is whether it comes to
    // an end while the box is open, and with a refused login it need not succeed.
    ajassa = Valmis_Ajassa([polku] { Laheta_Tiedosto_FTP(nullptr, polku.c_str()); }, 30);
  };
  pftest::OnDialog("LOGIN", [&](HWND d) {
    pftest::Click(d, LOGIN_MUOKKAA);
    pftest::TypeText(d, LOGIN_PALVELIN, "127.0.0.1");
    pftest::TypeText(d, LOGIN_KAYTTAJA, palvelin.Kayttaja());
    pftest::TypeText(d, LOGIN_SALASANA, "vaara");
    pftest::TypeText(d, LOGIN_PORTTI, std::to_string(palvelin.Portti()));
    // A plain test server: the operator lets this new profile log in without TLS.
    pftest::Click(d, LOGIN_VAADI_SALAUS);
    pftest::Click(d, LOGIN_KIRJAUDU);
    // The variable starts as true, so the check below also fails if the script never gets this
    // far.
    auki = IsDlgButtonChecked(d, LOGIN_AUKI) == BST_CHECKED;
    kansiot = Listan_Rivit(d, LOGIN_KANSIOT);
    pftest::Click(d, LOGIN_PALAA);
  });
  DialogBox(nullptr, "LOGIN", nullptr, DlgLogin);
  EXPECT_FALSE(auki);
  EXPECT_TRUE(kansiot.empty());
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 0);
  EXPECT_EQ(ftp_profiili.selausyhteys, nullptr);
  // One box for the two attempts: whatever the upload in the background came to, it showed none of
  // its own.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_NE(vastaaja.shown[0].text.find("InternetConnect(); "), std::string::npos);
  EXPECT_NE(vastaaja.shown[0].text.find("device/action:Login; code:12015"), std::string::npos)
      << vastaaja.shown[0].text;
  EXPECT_TRUE(ajassa);
}

TEST_F(FtpSiirto, LoginAgainAfterEditingChecksTheNewPassword) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  bool auki_ensin = false, auki_sitten = true;
  pftest::OnDialog("LOGIN", [&](HWND d) {
    pftest::Click(d, LOGIN_MUOKKAA);
    pftest::TypeText(d, LOGIN_PALVELIN, "127.0.0.1");
    pftest::TypeText(d, LOGIN_KAYTTAJA, palvelin.Kayttaja());
    pftest::TypeText(d, LOGIN_SALASANA, palvelin.Salasana());
    pftest::TypeText(d, LOGIN_PORTTI, std::to_string(palvelin.Portti()));
    // A plain test server: the operator lets this new profile log in without TLS.
    pftest::Click(d, LOGIN_VAADI_SALAUS);
    pftest::Click(d, LOGIN_KIRJAUDU);
    // The first login has to succeed, or the refusal that follows would say nothing about a
    // connection already open.
    auki_ensin = IsDlgButtonChecked(d, LOGIN_AUKI) == BST_CHECKED;
    // The open connection must not stand for a login with another password.
    pftest::Click(d, LOGIN_MUOKKAA);
    pftest::TypeText(d, LOGIN_SALASANA, "vaara");
    pftest::Click(d, LOGIN_KIRJAUDU);
    auki_sitten = IsDlgButtonChecked(d, LOGIN_AUKI) == BST_CHECKED;
    pftest::Click(d, LOGIN_PALAA);
  });
  DialogBox(nullptr, "LOGIN", nullptr, DlgLogin);
  EXPECT_TRUE(auki_ensin);
  EXPECT_FALSE(auki_sitten);
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 0);
  // Not only is the second login refused, the connection opened by the first one is gone as well.
  EXPECT_EQ(ftp_profiili.selausyhteys, nullptr);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_NE(vastaaja.shown[0].text.find("InternetConnect(); "), std::string::npos);
}

// A profile saved first requires TLS; a stored one without the key shows
// that it does not, and what is in force.
TEST_F(FtpSiirto, NewProfileRequiresTlsAndTheDialogShowsWhatIsInForce) {
  Ftp_Palvelin tavallinen;
  ASSERT_TRUE(tavallinen.Kaynnissa()) << tavallinen.Loki();
  // An old profile is made by hand with only server and user, because one saved through the dialog
  // would also have the VaadiSalaus key.
  WritePrivateProfileString("ftp_siirto_vanha.fi", "Palvelin", "vanha.fi", ini_polku);
  WritePrivateProfileString("ftp_siirto_vanha.fi", "User", "lataaja", ini_polku);
  bool vanha_vaatii = true, uusi_vaatii = false, auki = true;
  std::string vanhan_tila, uuden_tila;
  pftest::OnDialog("LOGIN", [&](HWND d) {
    // Choosing the old profile first puts its unticked box on the screen, so the tick seen after
    // LOGIN_MUOKKAA must come from starting a new profile and not from the dialog's initial state.
    Valitse_Rivi(d, LOGIN_PROFIILIT, "vanha.fi");
    vanha_vaatii = IsDlgButtonChecked(d, LOGIN_VAADI_SALAUS) == BST_CHECKED;
    vanhan_tila = Teksti(d, LOGIN_SALAUSTILA);
    pftest::Click(d, LOGIN_MUOKKAA);
    pftest::TypeText(d, LOGIN_PALVELIN, "127.0.0.1");
    pftest::TypeText(d, LOGIN_KAYTTAJA, tavallinen.Kayttaja());
    pftest::TypeText(d, LOGIN_SALASANA, tavallinen.Salasana());
    pftest::TypeText(d, LOGIN_PORTTI, std::to_string(tavallinen.Portti()));
    uusi_vaatii = IsDlgButtonChecked(d, LOGIN_VAADI_SALAUS) == BST_CHECKED;
    uuden_tila = Teksti(d, LOGIN_SALAUSTILA);
    // The box is left ticked, unlike in the other tests against a plain server, so this login must
    // stop before the user name is sent.
    pftest::Click(d, LOGIN_KIRJAUDU);
    auki = IsDlgButtonChecked(d, LOGIN_AUKI) == BST_CHECKED;
    pftest::Click(d, LOGIN_PALAA);
  });
  DialogBox(nullptr, "LOGIN", nullptr, DlgLogin);
  EXPECT_FALSE(vanha_vaatii);
  EXPECT_EQ(vanhan_tila, "Salaus: TLS, jos palvelin tarjoaa; muuten salasana kulkee salaamatta");
  EXPECT_TRUE(uusi_vaatii);
  EXPECT_EQ(uuden_tila, "Salaus: TLS vaaditaan");
  EXPECT_FALSE(auki);
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 0);
  EXPECT_EQ(tavallinen.Komennot().find("USER"), std::string::npos) << tavallinen.Komennot();
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_NE(vastaaja.shown[0].text.find("device/action:Login; code:12059"), std::string::npos)
      << vastaaja.shown[0].text;
  EXPECT_NE(Loki().find("FTP Login Server:127.0.0.1, TLS vaaditaan, mutta palvelin ei tarjoa sitä"),
            std::string::npos)
      << Loki();

  // The same new profile on a server with TLS logs in and is saved requiring it.
  Ftp_Palvelin salattu(true);
  ASSERT_TRUE(salattu.Kaynnissa()) << salattu.Loki();
  // The certificate has to be named before the login, or the TLS connection would be refused as in
  // the test of a server that is not trusted.
  WritePrivateProfileString("Tulostus", "FtpVarmennetiedosto", salattu.Varmenne().c_str(), ini_polku);
  std::vector<std::string> kansiot;
  pftest::OnDialog("LOGIN", [&](HWND d) {
    pftest::Click(d, LOGIN_MUOKKAA);
    pftest::TypeText(d, LOGIN_PALVELIN, "127.0.0.1");
    pftest::TypeText(d, LOGIN_KAYTTAJA, salattu.Kayttaja());
    pftest::TypeText(d, LOGIN_SALASANA, salattu.Salasana());
    pftest::TypeText(d, LOGIN_PORTTI, std::to_string(salattu.Portti()));
    pftest::Click(d, LOGIN_KIRJAUDU);
    auki = IsDlgButtonChecked(d, LOGIN_AUKI) == BST_CHECKED;
    kansiot = Listan_Rivit(d, LOGIN_KANSIOT);
    uuden_tila = Teksti(d, LOGIN_SALAUSTILA);
    // The dialog is left with LOGIN_PALAA and not with LOGIN_OK, yet the section is expected in
    // the settings file below: a successful login is enough to save it.
    pftest::Click(d, LOGIN_PALAA);
  });
  DialogBox(nullptr, "LOGIN", nullptr, DlgLogin);
  EXPECT_TRUE(auki);
  EXPECT_EQ(kansiot, (std::vector<std::string>{"..", "lukuvain", "tulokset", "tyhja"}));
  EXPECT_EQ(uuden_tila, "Salaus: TLS vaaditaan");
  char arvo[8] = "";
  GetPrivateProfileString(OSIO, "VaadiSalaus", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "1");
  EXPECT_NE(Loki().find("FTP Login Server:127.0.0.1, TLS käytössä"), std::string::npos) << Loki();
  // The stored old profile was left as it was.
  GetPrivateProfileString("ftp_siirto_vanha.fi", "VaadiSalaus", "-", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "-");
}

// Plain FTP chosen for the profile is shown as such.
TEST_F(FtpSiirto, EncryptionLineOfTheDialog) {
  EXPECT_STREQ(Salaustilan_Teksti(1, 1), "Salaus: TLS vaaditaan");
  // The requirement, given as the second argument, decides alone when it is set, even if the first
  // is 0. Only without it does the first choose between TLS when offered and none.
  EXPECT_STREQ(Salaustilan_Teksti(0, 1), "Salaus: TLS vaaditaan");
  EXPECT_STREQ(Salaustilan_Teksti(1, 0), "Salaus: TLS, jos palvelin tarjoaa; muuten salasana kulkee salaamatta");
  EXPECT_STREQ(Salaustilan_Teksti(0, 0), "Salaus: ei käytössä (salasana kulkee salaamatta)");
}

TEST_F(FtpSiirto, DeletingAProfileRemovesItsSectionAndItIsNotListedAgain) {
  for (const char* s : {"eka.fi", "toka.fi"}) {
    const std::string osio = std::string("ftp_siirto_") + s;
    WritePrivateProfileString(osio.c_str(), "Palvelin", s, ini_polku);
    WritePrivateProfileString(osio.c_str(), "User", "lataaja", ini_polku);
  }
  // An unrelated section, there to show that the deletion removes only the chosen profile.
  WritePrivateProfileString("Tulostus", "WWWKansio", "/tmp", ini_polku);
  std::vector<std::string> ennen, jalkeen, uudelleen;
  std::string palvelin_kentassa;
  // The answer has to be queued before the dialog opens, because the question appears within the
  // click on LOGIN_POISTA.
  vastaaja.Queue(IDYES);
  pftest::OnDialog("LOGIN", [&](HWND d) {
    ennen = Listan_Rivit(d, LOGIN_PROFIILIT);
    Valitse_Rivi(d, LOGIN_PROFIILIT, "eka.fi");
    palvelin_kentassa = Teksti(d, LOGIN_PALVELIN);
    pftest::Click(d, LOGIN_POISTA);
    jalkeen = Listan_Rivit(d, LOGIN_PROFIILIT);
  });
  DialogBox(nullptr, "LOGIN", nullptr, DlgLogin);
  // A dialog opened anew builds its list from the stored profiles, so a row removed only from the
  // screen would come back here.
  pftest::OnDialog("LOGIN", [&](HWND d) { uudelleen = Listan_Rivit(d, LOGIN_PROFIILIT); });
  DialogBox(nullptr, "LOGIN", nullptr, DlgLogin);
  EXPECT_EQ(ennen, (std::vector<std::string>{"eka.fi", "toka.fi"}));
  EXPECT_EQ(palvelin_kentassa, "eka.fi");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "eka.fi");
  EXPECT_EQ(vastaaja.shown[0].caption, "Poistetaanko valittu?");
  EXPECT_EQ(jalkeen, (std::vector<std::string>{"toka.fi"}));
  EXPECT_EQ(uudelleen, (std::vector<std::string>{"toka.fi"}));
  char arvo[64] = "";
  GetPrivateProfileString("ftp_siirto_eka.fi", "User", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "");
  const std::string ini = Lue_Tiedosto(ini_polku);
  // The name occurred both in the section header and in the Palvelin key, so finding neither means
  // that the whole section is gone.
  EXPECT_EQ(ini.find("eka.fi"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[Tulostus]"), std::string::npos);
}

TEST_F(FtpSiirto, CloseConnectionClearsTheFlagAndShutdownClosesTheSession) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  Tee_Profiili(palvelin, "/");
  bool auki_alussa = false, auki_lopussa = true;
  pftest::OnDialog("LOGIN", [&](HWND d) {
    // Ticked as soon as the dialog opens, before any login in it, because Tee_Profiili has set the
    // flag. The tick follows the flag and not an open browsing connection.
    auki_alussa = IsDlgButtonChecked(d, LOGIN_AUKI) == BST_CHECKED;
    Valitse_Rivi(d, LOGIN_PROFIILIT, "127.0.0.1");
    pftest::Click(d, LOGIN_KIRJAUDU);
    EXPECT_NE(ftp_profiili.selausyhteys, nullptr);
    // Closes the browsing connection and clears the flag but leaves the session itself open, as
    // the non-null istunto below shows. Closing the session is left to Sulje_Ftp_Istunto.
    pftest::Click(d, LOGIN_SULJE);
    auki_lopussa = IsDlgButtonChecked(d, LOGIN_AUKI) == BST_CHECKED;
  });
  DialogBox(nullptr, "LOGIN", nullptr, DlgLogin);
  EXPECT_TRUE(auki_alussa);
  EXPECT_FALSE(auki_lopussa);
  EXPECT_EQ(ftp_profiili.selausyhteys, nullptr);
  EXPECT_EQ(ftp_profiili.kirjautunut.load(), 0);
  ASSERT_NE(ftp_profiili.istunto, nullptr);
  Sulje_Ftp_Istunto(nullptr);
  EXPECT_EQ(ftp_profiili.istunto, nullptr);
  EXPECT_TRUE(vastaaja.shown.empty());
}

// ---- Menu commands ------------------------------------------------------------------

TEST_F(FtpSiirto, MenuUploadWithoutLoginIsRefused) {
  // SetUp has cleared the flag, and that alone is enough for the refusal. The command returns 0
  // here and after a successful upload too, so the box is what tells them apart.
  EXPECT_EQ(CmdSiirraFtp(nullptr, 40385, 0, 0), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Palvelimeen ei ole kirjauduttu");
  EXPECT_EQ(vastaaja.shown[0].caption, "Siirtoa ei voida tehdä");
}

TEST_F(FtpSiirto, MenuUploadSendsTheChosenFile) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  Tee_Profiili(palvelin, "/tulokset/naiset");
  const std::string sisalto = Tee_Tiedosto("N35.html", 777);
  // The file is queued before the command runs, as the command asks for it at once. The file
  // question is recorded like a box, hence the one entry expected below with its caption.
  vastaaja.QueueFile(Polku("N35.html"));
  EXPECT_EQ(CmdSiirraFtp(nullptr, 40385, 0, 0), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Mikä tiedosto kopioidaan");
  // The target is two levels deep, so this also shows that a folder path with several parts is
  // followed to its end.
  EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/tulokset/naiset/N35.html"), sisalto);
}

TEST_F(FtpSiirto, ServerMenuCommandOpensTheLoginDialog) {
  bool avattu = false;
  std::string otsikko;
  pftest::OnDialog("LOGIN", [&](HWND d) {
    avattu = true;
    char t[64] = "";
    GetWindowText(d, t, sizeof t);
    otsikko = t;
  });
  // The call returns only after the dialog has closed, so what the script saw can be checked
  // straight away.
  EXPECT_EQ(CmdFtpPalvelin(nullptr, 40376, 0, 0), 0);
  EXPECT_TRUE(avattu);
  EXPECT_EQ(otsikko, "(2) Kirjautuminen");
}

}  // namespace
