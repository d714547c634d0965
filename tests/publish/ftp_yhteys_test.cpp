// The FTP client of the platform layer against a real local server: login,
// folders, listing and binary uploads, plain and over TLS.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ftp.h"
#include "platform/system.h"
#include "support/ftp_palvelin.h"
#include "support/python_palvelin.h"
#include "support/testikansio.h"
#include "support/valmis_ajassa.h"

namespace {

// Fake servers for the time limits, run through Python_Palvelin.
// "hiljainen": accepts connections and never says a word.
// "jumiutuva": logs in and answers as a server would, but after the store
// command's "150" it never answers again.
// "234-rivi": refuses AUTH and welcomes the plain login with a multi-line
// answer one of whose lines starts with "234".
const char* const kSkripti = R"PY(
import os, socket, sys, threading, time
mode = sys.argv[1]
srv = socket.socket(); srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
srv.bind(("127.0.0.1", 0)); srv.listen(16)
with open("portti.tmp", "w") as f: f.write(str(srv.getsockname()[1]))
os.replace("portti.tmp", "portti")
held = []
def serve(c):
    if mode == "hiljainen":
        held.append(c); return
    f = c.makefile("rb")
    def say(t): c.sendall((t + "\r\n").encode())
    say("220 valmis")
    data = None
    while True:
        line = f.readline()
        if not line: return
        cmd = line.decode(errors="replace").strip().split(" ")[0].upper()
        if cmd == "USER": say("331 salasana")
        elif cmd == "PASS" and mode == "234-rivi":
            say("230-tervetuloa"); say("234-tama rivi ei salaa mitaan"); say("230 sisalla")
        elif cmd == "PASS": say("230 sisalla")
        elif cmd == "PWD": say('257 "/"')
        elif cmd == "CWD": say("250 ok")
        elif cmd == "TYPE": say("200 ok")
        elif cmd == "EPSV":
            data = socket.socket(); data.bind(("127.0.0.1", 0)); data.listen(1)
            held.append(data)
            say("229 Entering (|||%d|)" % data.getsockname()[1])
        elif cmd == "STOR":
            held.append(c); held.append(f)
            if mode == "jumiutuva": say("150 ok")
            # then nothing more, ever
            while True: time.sleep(60)
        elif cmd == "QUIT": say("221 hei"); return
        else: say("500 ei")
def loop():
    while True:
        c, _ = srv.accept()
        threading.Thread(target=serve, args=(c,), daemon=True).start()
loop()
)PY";

// Tests the FTP client against servers started on this machine, one fresh server for each case. A
// test connects through the session handle opened in SetUp, runs FTP calls on the connection it
// gets, and then checks the return value, GetLastError, the files in the server's own folder or
// the server's log of commands. TLS mode, extra CA file and time limits belong to the session, so
// they must be set before the connection they are meant for, and they stay in force for later
// connections in the same test. Servers that misbehave on purpose come from the Python script
// above, started with a mode name.
class FtpYhteys : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    // A new session for each test keeps one test's TLS mode and time limits from reaching the
    // next.
    istunto = InternetOpen("Vantra", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    ASSERT_NE(istunto, nullptr);
  }
  void TearDown() override {
    InternetCloseHandle(istunto);
    Testikansio::TearDown();
  }
  // Without a password the server's own one is used; a test passes another to make the login fail.
  // The result is null on failure, with the reason left in GetLastError, and the caller closes a
  // handle it gets.
  HINTERNET Yhdista(const Ftp_Palvelin& p, const char* salasana = nullptr) {
    return InternetConnect(istunto, "127.0.0.1", static_cast<INTERNET_PORT>(p.Portti()), p.Kayttaja(),
                           salasana ? salasana : p.Salasana(), INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
  }
  // A failed query gives "?", which is no path, so a comparison with an expected folder fails
  // instead of passing by chance.
  static std::string Nykyinen(HINTERNET y) {
    char kansio[260] = "";
    // Goes in as the size of the buffer, so it has to be set before the call.
    DWORD pituus = sizeof kansio;
    if (!FtpGetCurrentDirectory(y, kansio, &pituus)) return "?";
    return kansio;
  }
  // Every byte value, several times over.
  std::string Tee_Binaaritiedosto(const std::string& nimi, int koko) {
    std::string sisalto;
    // Since 7 is odd, i * 7 passes through all 256 values in each block of 256 bytes, line ends
    // and zero included. The term i / 256 shifts every block by one: byte 0 is 0, byte 1 is 7 and
    // byte 256 is 1. Neighbouring blocks therefore differ, and a lost or doubled block shows in
    // the comparison.
    for (int i = 0; i < koko; ++i) sisalto.push_back(static_cast<char>((i * 7 + i / 256) & 0xFF));
    // The stream is a temporary, closed at the end of the statement, so the whole file is on disk
    // before an upload reads it.
    std::ofstream(Polku(nimi), std::ios::binary) << sisalto;
    return sisalto;
  }
  HINTERNET istunto = nullptr;
};

TEST_F(FtpYhteys, ServerStartsAndAcceptsTheUser) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  HINTERNET y = Yhdista(palvelin);
  ASSERT_NE(y, nullptr) << GetLastError();
  EXPECT_EQ(Nykyinen(y), "/");
  EXPECT_TRUE(InternetCloseHandle(y));
  // A closed handle is no longer valid, and closing it again must report failure.
  EXPECT_FALSE(InternetCloseHandle(y));
}

TEST_F(FtpYhteys, WrongPasswordOrServerFailsAtConnect) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  // The login is part of InternetConnect: a wrong password gives no handle at all, not one that
  // fails at its first command.
  EXPECT_EQ(Yhdista(palvelin, "vaara"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_LOGIN_FAILURE);
  // Nobody listens on the port of a stopped server's neighbour.
  HINTERNET y = InternetConnect(istunto, "127.0.0.1", 1, "x", "y", INTERNET_SERVICE_FTP, 0, 0);
  EXPECT_EQ(y, nullptr);
  // A different code from the refused login above, so a caller can tell an unreachable server from
  // a wrong password.
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_CANNOT_CONNECT);
}

// The server name is a host name: nothing in it reaches the folder, the
// user or another host.
TEST_F(FtpYhteys, ServerNameWithAddressPartsIsRefused) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  struct Tapaus {
    const char* nimi;
    bool kelpaa;
  };
  const Tapaus tapaukset[] = {
      {"127.0.0.1", true},
      {"ftp://127.0.0.1/", true},
      {"127.0.0.1/tulokset", false},
      {"127.0.0.1/%2Ftulokset", false},
      {"x@127.0.0.1", false},
      {"127.0.0.1#", false},
      {"127.0.0.1?a", false},
      {"127.0.0.1 tulokset", false},
      {"127.0.0.1\r\nCWD tulokset", false},
  };
  for (const Tapaus& t : tapaukset) {
    // Cleared on each round, so the code checked below can't be left over from the previous
    // refused name.
    SetLastError(0);
    HINTERNET y = InternetConnect(istunto, t.nimi, static_cast<INTERNET_PORT>(palvelin.Portti()), palvelin.Kayttaja(),
                                  palvelin.Salasana(), INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
    EXPECT_EQ(y != nullptr, t.kelpaa) << t.nimi;
    if (y) {
      // An accepted name must also leave the login in the root: the slash at the end of the second
      // name selects no folder.
      EXPECT_EQ(Nykyinen(y), "/") << t.nimi;
      InternetCloseHandle(y);
    } else {
      EXPECT_EQ(GetLastError(), ERROR_INTERNET_NAME_NOT_RESOLVED) << t.nimi;
    }
  }
}

TEST_F(FtpYhteys, FoldersChangeAndAMissingOneIsRefused) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  HINTERNET y = Yhdista(palvelin);
  ASSERT_NE(y, nullptr);
  struct Askel {
    const char* nimi;
    bool onnistuu;
    const char* sitten;
  };
  // The rows form one walk: each starts in the folder where the one before it ended, so their
  // order matters. A leading backslash counts as a slash, which takes "\\tyhja" from /tulokset to
  // /tyhja. Climbing stops at the root: "../../.." from /tulokset/naiset has only two levels to go
  // up and ends in "/".
  const Askel askeleet[] = {
      {"tulokset", true, "/tulokset"},
      {"naiset", true, "/tulokset/naiset"},
      {"..", true, "/tulokset"},
      {"ei_ole", false, "/tulokset"},
      {"\\tyhja", true, "/tyhja"},
      {"/tulokset/naiset", true, "/tulokset/naiset"},
      {"../../..", true, "/"},
      {"..", true, "/"},
      {"", false, "/"},
  };
  for (const Askel& a : askeleet) {
    SetLastError(0);
    EXPECT_EQ(FtpSetCurrentDirectory(y, a.nimi) != FALSE, a.onnistuu) << a.nimi;
    // Asked after refused changes as well, since a failure must leave the current folder as it
    // was.
    EXPECT_EQ(Nykyinen(y), a.sitten) << a.nimi;
  }
  // The refusals are repeated outside the loop because there Nykyinen runs after each change, and
  // its own calls could replace the last error and the server's last response.
  EXPECT_EQ(FtpSetCurrentDirectory(y, "ei_ole"), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_EXTENDED_ERROR);
  char vastaus[200] = "";
  DWORD pituus = sizeof vastaus;
  DWORD koodi = 0;
  // The extended error only says that the server refused; the server's own code, here 550, has to
  // be fetched separately.
  EXPECT_TRUE(InternetGetLastResponseInfo(&koodi, vastaus, &pituus));
  EXPECT_EQ(koodi, 550u) << vastaus;
  EXPECT_EQ(FtpSetCurrentDirectory(y, ""), FALSE);
  // An empty name gets the error for a bad argument, not the one that points to a server response.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  InternetCloseHandle(y);
}

TEST_F(FtpYhteys, ListingGivesFoldersWithTheirAttributeAndDots) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  HINTERNET y = Yhdista(palvelin);
  ASSERT_NE(y, nullptr);
  WIN32_FIND_DATA d{};
  HINTERNET haku = FtpFindFirstFile(y, "*.*", &d, INTERNET_FLAG_RELOAD, 0);
  ASSERT_NE(haku, nullptr) << GetLastError();
  std::vector<std::string> kansiot, tiedostot;
  // The first entry already came with FtpFindFirstFile, so it is stored before the next one is
  // asked for. A plain while loop would lose it.
  do {
    ((d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? kansiot : tiedostot).push_back(d.cFileName);
  } while (InternetFindNextFile(haku, &d));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  // Holds the number as well as the name, so a changed constant is noticed.
  EXPECT_EQ(GetLastError(), 18u);
  InternetCloseHandle(haku);
  // The order of a listing is up to the server. Only the folders need sorting, as a single file is
  // expected.
  std::sort(kansiot.begin(), kansiot.end());
  EXPECT_EQ(kansiot, (std::vector<std::string>{".", "..", "lukuvain", "tulokset", "tyhja"}));
  EXPECT_EQ(tiedostot, (std::vector<std::string>{"lue_minut.txt"}));
  // An empty folder has not even the dots.
  ASSERT_TRUE(FtpSetCurrentDirectory(y, "tyhja"));
  EXPECT_EQ(FtpFindFirstFile(y, "*.*", &d, INTERNET_FLAG_RELOAD, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  // Back in the root, where there are entries, so the next search comes up empty because of its
  // pattern and not because the folder is empty.
  ASSERT_TRUE(FtpSetCurrentDirectory(y, ".."));
  // A pattern that matches nothing.
  EXPECT_EQ(FtpFindFirstFile(y, "*.pdf", &d, INTERNET_FLAG_RELOAD, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  InternetCloseHandle(y);
}

TEST_F(FtpYhteys, UploadIsByteForBytePlainAndOverTls) {
  for (bool tls : {false, true}) {
    SCOPED_TRACE(tls ? "TLS" : "plain");
    Ftp_Palvelin palvelin(tls);
    ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
    // Set before connecting: the certificate is checked during the connect, and without this file
    // the connection would be refused, as the next test shows.
    if (tls) InternetSetExtraCaFile(istunto, palvelin.Varmenne().c_str());
    // 70000 bytes is more than 65536, so the content does not fit in a single 64 KB block.
    const std::string sisalto = Tee_Binaaritiedosto("tulos.htm", 70000);
    HINTERNET y = Yhdista(palvelin);
    ASSERT_NE(y, nullptr) << GetLastError();
    ASSERT_TRUE(FtpSetCurrentDirectory(y, "tulokset/naiset"));
    EXPECT_TRUE(FtpPutFile(y, Polku("tulos.htm").c_str(), "tulos.htm", FTP_TRANSFER_TYPE_BINARY, 0)) << GetLastError();
    InternetCloseHandle(y);
    // Compared with the file in the server's folder, and only after the connection is closed, so
    // the check does not depend on what the client reported.
    EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/tulokset/naiset/tulos.htm"), sisalto);
    InternetSetExtraCaFile(istunto, "");
  }
}

TEST_F(FtpYhteys, TlsServerThatIsNotTrustedIsRefusedUnlessPlainIsChosen) {
  Ftp_Palvelin palvelin(true);
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  // The test certificate is in no store: verification stops the login.
  EXPECT_EQ(Yhdista(palvelin), nullptr);
  // No TLS mode has been set on this session, so the error also shows that TLS is tried by default
  // and that a failed certificate check does not fall back to a plain login.
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INVALID_CA);
  // Turning TLS off on the session affects the next connection; the same server then takes the
  // login in the clear.
  InternetSetFtpTls(istunto, FALSE);
  HINTERNET y = Yhdista(palvelin);
  EXPECT_NE(y, nullptr) << GetLastError();
  InternetCloseHandle(y);
}

// With TLS required, a server that offers none never sees the user name or
// the password: the client stops after its AUTH is refused.
TEST_F(FtpYhteys, RequiredTlsSendsNoLoginToAPlainServer) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  ASSERT_TRUE(InternetSetFtpTlsMode(istunto, FTP_TLS_REQUIRED));
  EXPECT_EQ(Yhdista(palvelin), nullptr);
  EXPECT_EQ(GetLastError(), 12059u);
  // The message promises that no login was sent, and the checks of the command log below hold it
  // to that.
  EXPECT_EQ(InternetErrorText(12059),
            "The server offers no TLS, which is required: the user name and password were not sent");
  // Copied before the second login, which adds USER and PASS to the log of the same server.
  const std::string komennot = palvelin.Komennot();
  EXPECT_NE(komennot.find("AUTH\n"), std::string::npos) << komennot;
  EXPECT_EQ(komennot.find("USER"), std::string::npos) << komennot;
  EXPECT_EQ(komennot.find("PASS"), std::string::npos) << komennot;
  // Trying TLS logs in in the clear, as before.
  ASSERT_TRUE(InternetSetFtpTlsMode(istunto, FTP_TLS_TRY));
  HINTERNET y = Yhdista(palvelin);
  ASSERT_NE(y, nullptr) << GetLastError();
  EXPECT_EQ(InternetFtpUsesTls(y), FALSE);
  InternetCloseHandle(y);
  // The log has one command word to a line, without its argument, so this finds USER followed
  // directly by PASS.
  EXPECT_NE(palvelin.Komennot().find("USER\nPASS\n"), std::string::npos) << palvelin.Komennot();
  EXPECT_FALSE(InternetSetFtpTlsMode(istunto, 3));
}

// Whether the login went over TLS is told per connection, for each choice.
TEST_F(FtpYhteys, ConnectionTellsWhetherTlsIsInUse) {
  struct Tapaus {
    bool tls_palvelin;
    DWORD tila;
    BOOL tls_kaytossa;
  };
  // A plain server combined with required TLS is left out, because that connection fails; the test
  // above covers it.
  const Tapaus tapaukset[] = {
      {false, FTP_TLS_OFF, FALSE}, {false, FTP_TLS_TRY, FALSE}, {true, FTP_TLS_OFF, FALSE},
      {true, FTP_TLS_TRY, TRUE},   {true, FTP_TLS_REQUIRED, TRUE},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.tls_palvelin) + " " + std::to_string(t.tila));
    Ftp_Palvelin palvelin(t.tls_palvelin);
    ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
    InternetSetExtraCaFile(istunto, palvelin.Varmenne().c_str());
    ASSERT_TRUE(InternetSetFtpTlsMode(istunto, t.tila));
    std::ofstream(Polku("t.htm"), std::ios::binary) << "<p>1</p>";
    HINTERNET y = Yhdista(palvelin);
    ASSERT_NE(y, nullptr) << GetLastError();
    EXPECT_EQ(InternetFtpUsesTls(y), t.tls_kaytossa);
    EXPECT_TRUE(FtpPutFile(y, Polku("t.htm").c_str(), "t.htm", FTP_TRANSFER_TYPE_BINARY, 0)) << GetLastError();
    // Asked again after the upload, because the transfer uses a data connection of its own and
    // must not change the answer.
    EXPECT_EQ(InternetFtpUsesTls(y), t.tls_kaytossa);
    InternetCloseHandle(y);
    EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/t.htm"), "<p>1</p>");
    // AUTH goes out in both modes that want TLS, even to a server that offers none. With TLS off
    // it must not be sent at all.
    EXPECT_EQ(palvelin.Komennot().find("AUTH") != std::string::npos, t.tila != FTP_TLS_OFF) << palvelin.Komennot();
  }
  // The session is not a connection: it answers FALSE although the last connection made from it
  // used TLS.
  EXPECT_EQ(InternetFtpUsesTls(istunto), FALSE);
}

// A TLS server that will not encrypt the transfers fails a connection that
// requires TLS, but the login did go, over TLS: the error does not say that
// nothing was sent.
TEST_F(FtpYhteys, RequiredTlsWithTransfersRefusedIsNotToldAsNoTls) {
  Ftp_Palvelin palvelin(true);
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  // Must come before the connect, since the protection of transfers is agreed as part of it.
  palvelin.Kiella_Salatut_Siirrot();
  InternetSetExtraCaFile(istunto, palvelin.Varmenne().c_str());
  ASSERT_TRUE(InternetSetFtpTlsMode(istunto, FTP_TLS_REQUIRED));
  EXPECT_EQ(Yhdista(palvelin), nullptr);
  // Not 12059, whose text says that the login was not sent; here it was.
  EXPECT_EQ(GetLastError(), 12157u);
  const std::string komennot = palvelin.Komennot();
  // PROT comes after USER and PASS, so by the time it is refused the login has already travelled,
  // though inside TLS.
  EXPECT_NE(komennot.find("AUTH\nUSER\nPASS\nPBSZ\nPROT\n"), std::string::npos) << komennot;
}

// A server's text never makes a plain login look encrypted.
TEST_F(FtpYhteys, PlainLoginIsNotToldAsTlsWhateverTheServerWrites) {
  Python_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Tee_Kansio("ftp_234"));
  const int portti = palvelin.Kaynnista(kSkripti, "234-rivi");
  ASSERT_GT(portti, 0) << palvelin.Lue("palvelin.log");
  // The script answers AUTH with "500", so the client has to be in the mode that goes on without
  // TLS. In the required mode it would stop before the misleading line arrives.
  ASSERT_TRUE(InternetSetFtpTlsMode(istunto, FTP_TLS_TRY));
  HINTERNET y = InternetConnect(istunto, "127.0.0.1", static_cast<INTERNET_PORT>(portti), "lataaja", "x",
                                INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
  ASSERT_NE(y, nullptr) << GetLastError();
  // 234 is the code with which a server accepts AUTH. Here it stands inside the answer to PASS, so
  // a search for it anywhere in the server's text would give the wrong result.
  EXPECT_EQ(InternetFtpUsesTls(y), FALSE);
  // Sends one more command after the login, so the next check covers a connection in use and not
  // just a fresh one.
  EXPECT_TRUE(FtpSetCurrentDirectory(y, "/")) << GetLastError();
  EXPECT_EQ(InternetFtpUsesTls(y), FALSE);
  InternetCloseHandle(y);
}

TEST_F(FtpYhteys, StoreIntoAReadOnlyFolderFails) {
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  // The local file has to exist, so that the first failure below comes from the server and not
  // from the missing source that the second one tests.
  Tee_Binaaritiedosto("a.htm", 100);
  HINTERNET y = Yhdista(palvelin);
  ASSERT_NE(y, nullptr);
  ASSERT_TRUE(FtpSetCurrentDirectory(y, "lukuvain"));
  EXPECT_FALSE(FtpPutFile(y, Polku("a.htm").c_str(), "a.htm", FTP_TRANSFER_TYPE_BINARY, 0));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_EXTENDED_ERROR);
  EXPECT_FALSE(FtpPutFile(y, Polku("ei_ole.htm").c_str(), "ei_ole.htm", FTP_TRANSFER_TYPE_BINARY, 0));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The remote name is a bare file name: one with a folder in it is refused as a bad argument.
  EXPECT_FALSE(FtpPutFile(y, Polku("a.htm").c_str(), "../a.htm", FTP_TRANSFER_TYPE_BINARY, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  InternetCloseHandle(y);
  EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/lukuvain/a.htm"), "");
}

// A dead server never holds an upload (and the upload lock) for good: the
// calls end with a timeout. The session's limits are cut to 2 s and 3 s here;
// the wait bound (15 s) is far above them and below the defaults (20 s for a
// connect, 60 s for an answer), so the test fails when they are not applied.
TEST_F(FtpYhteys, ServerThatNeverGreetsEndsTheConnect) {
  Python_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Tee_Kansio("ftp_hiljainen"));
  const int portti = palvelin.Kaynnista(kSkripti, "hiljainen");
  ASSERT_GT(portti, 0) << palvelin.Lue("palvelin.log");
  ASSERT_TRUE(InternetSetTimeouts(istunto, 2000, 3000));
  // The lambda captures copies, not the fixture, so a call still running after the limit does not
  // use this test's locals. The shared pointers keep the results alive for it in the same way.
  HINTERNET s = istunto;
  auto virhe = std::make_shared<std::atomic<DWORD>>(0);
  // Starts as a value that is not null, so the null expected below can only come from a connect
  // that returned.
  auto yhteys = std::make_shared<std::atomic<HINTERNET>>(reinterpret_cast<HINTERNET>(1));
  EXPECT_TRUE(Valmis_Ajassa([=] {
    HINTERNET y = InternetConnect(s, "127.0.0.1", static_cast<INTERNET_PORT>(portti), "lataaja", "x",
                                  INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
    *virhe = GetLastError();
    *yhteys = y;
  }, 15));
  EXPECT_EQ(yhteys->load(), nullptr);
  EXPECT_EQ(virhe->load(), ERROR_INTERNET_TIMEOUT);
}

TEST_F(FtpYhteys, ServerThatStopsAnsweringDuringAStoreEndsTheStore) {
  Python_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Tee_Kansio("ftp_jumiutuva"));
  const int portti = palvelin.Kaynnista(kSkripti, "jumiutuva");
  ASSERT_GT(portti, 0) << palvelin.Lue("palvelin.log");
  std::ofstream(Polku("a.htm"), std::ios::binary) << "<html></html>";
  ASSERT_TRUE(InternetSetTimeouts(istunto, 2000, 3000));
  HINTERNET y = InternetConnect(istunto, "127.0.0.1", static_cast<INTERNET_PORT>(portti), "lataaja", "x",
                                INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
  ASSERT_NE(y, nullptr) << GetLastError();
  // Worked out here because Polku is a member: calling it inside the lambda would capture the
  // fixture.
  const std::string polku = Polku("a.htm");
  // Starts as TRUE, so FALSE proves that the store returned and failed.
  auto tulos = std::make_shared<std::atomic<BOOL>>(TRUE);
  auto virhe = std::make_shared<std::atomic<DWORD>>(0);
  // The script keeps its sockets open after "150", so the client sees silence and not a closed
  // connection; only its time limit can end the call.
  const bool ajassa = Valmis_Ajassa([=] {
    *tulos = FtpPutFile(y, polku.c_str(), "a.htm", FTP_TRANSFER_TYPE_BINARY, 0);
    *virhe = GetLastError();
  }, 15);
  EXPECT_TRUE(ajassa);
  EXPECT_EQ(tulos->load(), FALSE);
  EXPECT_EQ(virhe->load(), ERROR_INTERNET_TIMEOUT);
  // A store still stuck keeps the connection busy: closing it would wait too.
  if (ajassa) InternetCloseHandle(y);
}

}  // namespace
