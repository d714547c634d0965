// The program's exit while three timing devices stream: a RaceTime 2 on a
// serial line (a pseudo-terminal) with start-gate and photocell times, a
// RaceTime 2 over TCP and a UDP source. The ports are saved and stopped as
// at the end of the program while the devices keep sending; every reader
// ends, its port is released, and nothing is left behind (the sanitizers
// report a leak or a use of freed memory, at the latest when the program ends).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/porttien_avaus.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "laitteet_e2e/ohjelmatesti.h"

namespace {

using e2e::Racetime_Rivi;

constexpr int LAITTEITA = 3;
constexpr std::int32_t KLO_10 = 10 * 3'600'000;

// A port's window: counts the blocks its reader shows and frees them, as a monitor does.
HWND portin_ikkunat[LAITTEITA];
int naytetyt_lohkot[LAITTEITA];
LRESULT Portin_Ikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_PORTIN_TAVUT) {
    for (int i = 0; i < LAITTEITA; ++i)
      if (portin_ikkunat[i] == ikkuna) ++naytetyt_lohkot[i];
    std::free(reinterpret_cast<void*>(lParam));
    return 0;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Sends a device's records, two at a time some 400 a second, until told to stop.
class Syottaja {
 public:
  template <typename Laheta>
  explicit Syottaja(Laheta laheta)
      : saie_([this, laheta] {
          for (int n = 0; !seis_ && n < 100'000; n += 2) {
            if (!laheta(n)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
        }) {}
  ~Syottaja() { Lopeta(); }
  void Lopeta() {
    seis_ = true;
    if (saie_.joinable()) saie_.join();
  }

 private:
  std::atomic<bool> seis_{false};
  std::thread saie_;
};

class Sammutus : public e2e::Ohjelmatesti {
 protected:
  void SetUp() override {
    e2e::Ohjelmatesti::SetUp();
    for (int i = 0; i < LAITTEITA; ++i) {
      naytetyt_lohkot[i] = 0;
      portin_ikkunat[i] = nullptr;
    }
  }
  void TearDown() override {
    e2e::Ohjelmatesti::TearDown();
    for (HWND& w : portin_ikkunat) {
      if (IsWindow(w)) DestroyWindow(w);
      w = nullptr;
    }
  }
  static int Riveja_Kanavalla(char kanava) {
    int n = 0;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava)
      if (r->kanava == kanava) ++n;
    return n;
  }
};

TEST_F(Sammutus, OhjelmanLopetusKunKolmeLaitettaLahettaaPaattaaJokaisenLukijan) {
  Pseudopaate sarjalaite;
  ASSERT_TRUE(sarjalaite.Auki());
  Tcp_Laite tcp_laite;
  ASSERT_GT(tcp_laite.portti(), 0);
  const int udp_portti = Vapaa_Udp_Portti();
  ASSERT_GT(udp_portti, 0);
  Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n"
               "[Lähtö]\r\nPortti=D\r\nPiilokuittaus=0\r\n"
               "[Aikakanavat]\r\nOletus=M\r\n1=D\r\n2=1\r\n3=2\r\n"
               "[Kellolaite_1]\r\nLaitemalli=446; RaceTime 2\r\nCOM-portti=7\r\n"
               "Yhteys=baud=9600 parity=0 data=8 stop=0\r\nLaitepolku=" +
               sarjalaite.polku() +
               "\r\nPolling=20\r\nTuplaesto=0\r\nLimit=0\r\n"
               "[Kellolaite_2]\r\nLaitemalli=446; RaceTime 2\r\nTCPIP=127.0.0.1:" +
               std::to_string(tcp_laite.portti()) +
               "\r\nTimeOut=50\r\nPolling=20\r\nTuplaesto=0\r\nLimit=0\r\n"
               "[Kellolaite_3]\r\nLaitemalli=462; ChronoTrack(LAN)\r\nTCPIP=127.0.0.1:" +
               std::to_string(udp_portti) + "\r\nTimeOut=50\r\nPolling=20\r\n");

  ASSERT_EQ(Kaynnista(""), 0);
  ASSERT_TRUE(IsWindow(paaikkuna));
  ASSERT_TRUE(tcp_laite.Hyvaksy());
  const int mallit[LAITTEITA] = {446, 446, 462};
  for (int i = 0; i < LAITTEITA; ++i) {
    ASSERT_EQ(kellolaitteet[i].Laitemalli, mallit[i]) << i;
    ASSERT_GT(kellolaitteet[i].tila.load(), 0) << "reader " << i << " runs";
    // Each port shows its blocks in a window, as with a monitor open.
    portin_ikkunat[i] = Luo_Testi_Ikkuna("SammutuksenPortti", Portin_Ikkuna, "", 100, 100);
    ASSERT_TRUE(IsWindow(portin_ikkunat[i]));
    kellolaitteet[i].ikkuna = portin_ikkunat[i];
  }

  // The serial timer alternates start-gate and photocell times. Once nobody
  // reads the line it fills up: the timer then drops what it sends instead of waiting.
  ASSERT_EQ(fcntl(sarjalaite.laite(), F_SETFL, fcntl(sarjalaite.laite(), F_GETFL) | O_NONBLOCK), 0);
  Syottaja sarja([&](int n) {
    std::string purske;
    for (int k = n; k < n + 2; ++k) purske += Racetime_Rivi(k, k % 2 ? 2 : 1, KLO_10 + k * 100);
    return ::write(sarjalaite.laite(), purske.data(), purske.size()) >= 0 || errno == EAGAIN;
  });
  Syottaja tcp([&](int n) {
    std::string purske;
    for (int k = n; k < n + 2; ++k) purske += Racetime_Rivi(k, 3, KLO_10 + k * 100 + 50);
    return tcp_laite.Kirjoita(purske);
  });
  Syottaja udp([&](int n) { return Laheta_Udp(udp_portti, "CT01_33~" + std::to_string(n) + "~100000000\r\n"); });

  // All three are streaming into the program.
  ASSERT_TRUE(Pumppaa_Kunnes([] {
    return Riveja_Kanavalla('D') >= 20 && Riveja_Kanavalla('1') >= 20 && Riveja_Kanavalla('2') >= 20 &&
           naytetyt_lohkot[0] >= 5 && naytetyt_lohkot[1] >= 5 && naytetyt_lohkot[2] >= 5;
  })) << naytetyt_lohkot[0] << " " << naytetyt_lohkot[1] << " " << naytetyt_lohkot[2];

  // The exit while they send on: the UI thread pumps nothing while it waits,
  // so a reader that waited for the UI thread would never end.
  for (int i = 0; i < LAITTEITA; ++i) ASSERT_EQ(Odota_Lukijan_Loppu(i, 0), -1) << "reader " << i << " runs";
  Talleta_Kaikki_Portit(true);
  // Ended: waited for by the exit (0 left to wait for), or now (1).
  for (int i = 0; i < LAITTEITA; ++i) EXPECT_GE(Odota_Lukijan_Loppu(i, 5000), 0) << "reader " << i;
  sarja.Lopeta();
  tcp.Lopeta();
  udp.Lopeta();
  for (int i = 0; i < LAITTEITA; ++i) {
    EXPECT_LT(kellolaitteet[i].tila.load(), 0) << i;
    EXPECT_EQ(kellolaitteet[i].puskuri, nullptr) << i;
    EXPECT_EQ(kellolaitteet[i].valo.load(), -1) << i;
  }
  // The main window closes on what the readers left queued.
  SendMessage(paaikkuna, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(paaikkuna));
  pftest::Pump();
}

}  // namespace
