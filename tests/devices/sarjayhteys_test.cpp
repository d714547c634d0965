// Opening a serial timing device on a pseudo-terminal: the line settings, the
// model's read time-outs and modem lines, the purge of model 446 and the
// error box of a failed step.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "devices/hutag.h"
#include "devices/kellolaitteet.h"
#include "devices/sarjayhteys.h"
#include "platform/comm.h"
#include "platform/serial.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/laitesimulaattori.h"
#include "support/odotus.h"
#include "support/testikansio.h"

namespace {

// Descriptors of this process open on the path.
int Avoimia(const std::string& polku) {
  // Goes through the process's own descriptor links, so the count includes a descriptor the test
  // itself holds on the path. Callers therefore compare a count from before with one from after.
  // An unreadable directory gives -1.
  int maara = 0;
  DIR* d = opendir("/proc/self/fd");
  if (!d) return -1;
  while (dirent* e = readdir(d)) {
    char kohde[512];
    const std::string linkki = std::string("/proc/self/fd/") + e->d_name;
    // readlink writes no terminating null, so the string is built from the returned length.
    // Entries that cannot be read give -1 and are skipped.
    const ssize_t n = readlink(linkki.c_str(), kohde, sizeof kohde - 1);
    if (n > 0 && std::string(kohde, static_cast<std::size_t>(n)) == polku) ++maara;
  }
  closedir(d);
  return maara;
}

// Maps COM port 9 to a pseudo-terminal, so that Avaa_Sarjayhteys opens the simulated device. The
// global sarjaparametrit is read when a port is opened, so tests change it before opening, and the
// fixture puts back the earlier value.
class Sarjayhteys : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    sarjaparametrit_ = sarjaparametrit;
    sarjaparametrit = Sarjaportin_Parametrit{9600, 8, NOPARITY, ONESTOPBIT};
    ASSERT_TRUE(laite_.Auki());
    ASSERT_TRUE(SetSerialPortPath(9, laite_.polku().c_str()));
  }
  void TearDown() override {
    // Closes what a failed ASSERT or the end of a test left open. Tests that close the handle
    // themselves must reset kahva_ or open into it again, or it would be closed twice.
    if (kahva_ != INVALID_HANDLE_VALUE) CloseHandle(kahva_);
    for (int com : {9, 12}) SetSerialPortPath(com, nullptr);
    sarjaparametrit = sarjaparametrit_;
    Testikansio::TearDown();
  }
  // Bytes waiting for the program, seen through a descriptor of our own.
  int Jonossa() {
    // FIONREAD counts the waiting bytes without taking them, so the program's later read still
    // gets them. O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the
    // test process. A failed open gives -1, which matches no expected count.
    const int fd = open(laite_.polku().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    int n = -1;
    if (fd >= 0) {
      ioctl(fd, FIONREAD, &n);
      close(fd);
    }
    return n;
  }
  bool Jonossa_On(int maara) {
    return Odota_Ehtoa([this, maara] { return Jonossa() == maara; }, 10000, [] {});
  }
  std::string Lue(DWORD maara) {
    std::string tavut(maara, '\0');
    DWORD saatu = 0;
    // A failed read returns a text of its own, since an empty string already means that the time
    // ran out with nothing received.
    if (!ReadFile(kahva_, tavut.data(), maara, &saatu, nullptr)) return "virhe";
    tavut.resize(saatu);
    return tavut;
  }

  Sarjaportin_Parametrit sarjaparametrit_{};
  Pseudopaate laite_;
  HANDLE kahva_ = INVALID_HANDLE_VALUE;
};

TEST_F(Sarjayhteys, MallienLukuaikarajatJaLinjat) {
  struct Tapaus {
    int malli;
    // Milliseconds: the longest pause between two bytes, then the total limit as tavulta times the
    // bytes asked for plus vakio. Model 468 asked for 4 bytes waits at most 4 * 10 + 15 = 55 ms.
    DWORD valimerkki, tavulta, vakio;
    BYTE dtr_ohjaus;
    // With DSR sensitivity on, the driver drops bytes that arrive while the DSR line is down. Only
    // model 468 expects it here, and it is also the only one with DTR left off.
    BYTE dsr;
    DWORD linjat;
  } tapaukset[] = {
      {440, 45, 3, 0, DTR_CONTROL_ENABLE, 0, COMM_RTS_ON | COMM_DTR_ON},
      {433, 45, 3, 0, DTR_CONTROL_ENABLE, 0, COMM_RTS_ON | COMM_DTR_ON},
      {484, 45, 3, 0, DTR_CONTROL_ENABLE, 0, COMM_RTS_ON | COMM_DTR_ON},
      {434, 90, 3, 0, DTR_CONTROL_ENABLE, 0, COMM_RTS_ON | COMM_DTR_ON},
      {449, 90, 3, 0, DTR_CONTROL_ENABLE, 0, COMM_RTS_ON | COMM_DTR_ON},
      {444, 15, 5, 5, DTR_CONTROL_ENABLE, 0, COMM_RTS_ON | COMM_DTR_ON},
      {474, 15, 5, 5, DTR_CONTROL_ENABLE, 0, COMM_RTS_ON | COMM_DTR_ON},
      {446, 5, 5, 5, DTR_CONTROL_ENABLE, 0, COMM_RTS_ON | COMM_DTR_ON},
      {448, 30, 5, 5, DTR_CONTROL_ENABLE, 0, COMM_RTS_ON | COMM_DTR_ON},
      {455, 0, 0, 5, DTR_CONTROL_ENABLE, 0, COMM_RTS_ON | COMM_DTR_ON},
      {468, 30, 10, 15, DTR_CONTROL_DISABLE, 1, COMM_RTS_ON},
      {471, 5, 5, 5, DTR_CONTROL_ENABLE, 0, COMM_RTS_ON | COMM_DTR_ON},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    kahva_ = Avaa_Sarjayhteys(9, t.malli);
    ASSERT_NE(kahva_, INVALID_HANDLE_VALUE);
    COMMTIMEOUTS rajat{};
    ASSERT_TRUE(GetCommTimeouts(kahva_, &rajat));
    EXPECT_EQ(rajat.ReadIntervalTimeout, t.valimerkki);
    EXPECT_EQ(rajat.ReadTotalTimeoutMultiplier, t.tavulta);
    EXPECT_EQ(rajat.ReadTotalTimeoutConstant, t.vakio);
    DCB dcb{};
    ASSERT_TRUE(GetCommState(kahva_, &dcb));
    EXPECT_EQ(dcb.fDtrControl, t.dtr_ohjaus);
    EXPECT_EQ(dcb.fDsrSensitivity, t.dsr);
    EXPECT_EQ(dcb.fRtsControl, RTS_CONTROL_ENABLE);
    DWORD linjat = 0;
    ASSERT_TRUE(GetCommOutputLines(kahva_, &linjat));
    EXPECT_EQ(linjat, t.linjat);
    CloseHandle(kahva_);
    kahva_ = INVALID_HANDLE_VALUE;
  }
}

// The time-outs hold: a burst ends the read by the pause after it, a silent
// device gives nothing once the total is up.
TEST_F(Sarjayhteys, AikarajatPitavatLuennassa) {
  kahva_ = Avaa_Sarjayhteys(9, 440);
  ASSERT_NE(kahva_, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(laite_.Kirjoita("S3 0001 C0 12:00:01.123\r"));
  // The whole burst, 23 characters and the CR, must be queued before the read starts. Otherwise a
  // delay in the writing could exceed the 45 ms pause and split the record.
  ASSERT_TRUE(Jonossa_On(24));
  EXPECT_EQ(Lue(256), "S3 0001 C0 12:00:01.123\r");
  // The pause limit starts only from a first byte, so this silent read ends by the total, 256 * 3
  // + 0 = 768 ms.
  EXPECT_EQ(Lue(256), "");
  CloseHandle(kahva_);

  kahva_ = Avaa_Sarjayhteys(9, 468);
  ASSERT_NE(kahva_, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Lue(4), "");
  ASSERT_TRUE(laite_.Kirjoita("#1;"));
  ASSERT_TRUE(Jonossa_On(3));
  // Three bytes of the 64 asked for: the 30 ms pause ends the read well before the total of 64 *
  // 10 + 15 = 655 ms.
  EXPECT_EQ(Lue(64), "#1;");
  CloseHandle(kahva_);

  kahva_ = Avaa_Sarjayhteys(9, 455);
  ASSERT_NE(kahva_, INVALID_HANDLE_VALUE);
  // With no pause limit and nothing per byte, the total is 5 ms whatever the size asked for.
  EXPECT_EQ(Lue(100), "");
}

TEST_F(Sarjayhteys, OhjelmanPuolenLinjaAsetukset) {
  struct Tapaus {
    Sarjaportin_Parametrit parametrit;
    speed_t nopeus;
    tcflag_t stopbitit;
  } tapaukset[] = {
      {{9600, 8, NOPARITY, ONESTOPBIT}, B9600, 0},
      {{2400, 7, EVENPARITY, TWOSTOPBITS}, B2400, CSTOPB},
      {{38400, 7, ODDPARITY, ONESTOPBIT}, B38400, 0},
      {{115200, 8, NOPARITY, ONESTOPBIT}, B115200, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.parametrit.BaudRate);
    sarjaparametrit = t.parametrit;
    kahva_ = Avaa_Sarjayhteys(9, 444);
    ASSERT_NE(kahva_, INVALID_HANDLE_VALUE);
    termios tio{};
    ASSERT_TRUE(laite_.Asetukset(&tio));
    EXPECT_EQ(cfgetospeed(&tio), t.nopeus);
    EXPECT_EQ(cfgetispeed(&tio), t.nopeus);
    EXPECT_EQ(tio.c_cflag & CSTOPB, t.stopbitit);
    // CLOCAL makes the line ignore the modem status lines, and CREAD enables receiving.
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), CLOCAL | CREAD);
    // In canonical mode bytes would be held back until a line end, and with echo on the device
    // would get its own records back.
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u);
    // A pseudo-terminal stays at 8 bits without parity; the port tells what it was given.
    DCB dcb{};
    ASSERT_TRUE(GetCommState(kahva_, &dcb));
    EXPECT_EQ(dcb.BaudRate, t.parametrit.BaudRate);
    EXPECT_EQ(dcb.ByteSize, t.parametrit.ByteSize);
    EXPECT_EQ(dcb.Parity, t.parametrit.Parity);
    EXPECT_EQ(dcb.StopBits, t.parametrit.StopBits);
    CloseHandle(kahva_);
    kahva_ = INVALID_HANDLE_VALUE;
  }
}

// Ports from 10 on are named "\\.\COMn"; both forms reach their own device.
TEST_F(Sarjayhteys, PortinNimiJaLaite) {
  Pseudopaate toinen;
  ASSERT_TRUE(toinen.Auki());
  ASSERT_TRUE(SetSerialPortPath(12, toinen.polku().c_str()));
  struct Tapaus {
    int com;
    Pseudopaate* laite;
    const char* tavut;
  } tapaukset[] = {{12, &toinen, "kaksitoista"}, {9, &laite_, "yhdeksan"}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.com);
    kahva_ = Avaa_Sarjayhteys(t.com, 444);
    ASSERT_NE(kahva_, INVALID_HANDLE_VALUE);
    DWORD kirjoitettu = 0;
    ASSERT_TRUE(WriteFile(kahva_, t.tavut, static_cast<DWORD>(std::string(t.tavut).size()), &kirjoitettu, nullptr));
    // The two ports send different texts, so a mix-up of the devices would show here.
    EXPECT_EQ(t.laite->Lue(), t.tavut);
    CloseHandle(kahva_);
    kahva_ = INVALID_HANDLE_VALUE;
  }
}

// Model 446 starts from empty queues: what the device sent before is gone.
TEST_F(Sarjayhteys, RaceTime2TyhjentaaJonot) {
  // Model 444 goes through the same steps as a control: its old bytes survive the opening, which
  // shows that the empty read of 446 comes from the purge.
  struct Tapaus {
    int malli;
    const char* luettu;
  } tapaukset[] = {{446, ""}, {444, "vanha"}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    ASSERT_TRUE(laite_.Kirjoita("vanha"));
    // The old bytes must be in the queue before the port is opened. Arriving later, they would
    // escape the purge and appear in the first read.
    ASSERT_TRUE(Jonossa_On(5));
    kahva_ = Avaa_Sarjayhteys(9, t.malli);
    ASSERT_NE(kahva_, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Lue(64), t.luettu);
    ASSERT_TRUE(laite_.Kirjoita("uusi"));
    ASSERT_TRUE(Jonossa_On(4));
    // Bytes sent after the opening arrive for both models, so the purge belongs to the opening
    // alone.
    EXPECT_EQ(Lue(64), "uusi");
    CloseHandle(kahva_);
    kahva_ = INVALID_HANDLE_VALUE;
  }
}

// A failed step shows the system's text under the step's name, and the port
// is closed again.
TEST_F(Sarjayhteys, EpaonnistunutVaiheNaytetaanJaPorttiSuljetaan) {
  // Each case gets one step further than the one before: a missing path fails to open, /dev/null
  // opens but is no terminal, and the pseudo-terminal is refused only for the speed 14400. In the
  // last two the port is already open when the step fails, so the descriptor count shows whether
  // it was closed.
  struct Tapaus {
    const char* polku;  // empty: the pseudo-terminal
    DWORD nopeus;
    const char* otsikko;
    const char* teksti;
  } tapaukset[] = {
      {"/ei/ole/laitetta", 9600, "CreateFile", "No such file or directory"},
      {"/dev/null", 9600, "GetCommConfig", "Inappropriate ioctl for device"},
      {"", 14400, "SetCommState", "Invalid argument"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.otsikko);
    const std::string polku = *t.polku ? t.polku : laite_.polku();
    ASSERT_TRUE(SetSerialPortPath(9, polku.c_str()));
    sarjaparametrit.BaudRate = t.nopeus;
    const int ennen = Avoimia(polku);
    // Must exist before the opening, so that it answers the error box. A new one each round starts
    // with an empty list, which lets the check below expect exactly one box.
    pftest::ScriptedResponder vastaaja;
    EXPECT_EQ(Avaa_Sarjayhteys(9, 440), INVALID_HANDLE_VALUE);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].caption, t.otsikko);
    EXPECT_EQ(vastaaja.shown[0].text, t.teksti);
    EXPECT_EQ(Avoimia(polku), ennen);
  }
}

// The HuTag reader's library opens the port itself later: opening only
// loads it, and gives no serial handle.
TEST_F(Sarjayhteys, TaggaLataaKirjastonEikaAvaaPorttia) {
  const int ennen = Avoimia(laite_.polku());
  pftest::ScriptedResponder vastaaja;
  // The result is a null handle, not INVALID_HANDLE_VALUE, which is what a failed opening returns.
  EXPECT_EQ(Avaa_Sarjayhteys(9, 476), nullptr);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_STREQ(HuTag_Kirjaston_Nimi(), "Basic.DLL");
  EXPECT_EQ(Avoimia(laite_.polku()), ennen);
  // The library stays loaded after the opening, so it is released here and not left for later
  // tests.
  Vapauta_HuTag_Kirjasto();
}

}  // namespace
