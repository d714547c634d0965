// A device port under test: the competition clock stopped at 10:05:03.120,
// a main window that records what it is posted (and shows the boxes worker
// threads hand over, as the program's does), the port table and the lights
// fresh, and the port given a buffer of exactly its capacity (a write past
// it is caught by the sanitizer) and a light.
#pragma once
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/vastaanotto.h"
#include "frame/kehys.h"
#include "racedata/saieilmoitus.h"
#include "frame/tilarivi.h"
#include "network/verkkosanomat.h"
#include "platform/comm.h"
#include "platform/profile.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/odotus.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

// The message time of every message framed in these tests.
constexpr std::int32_t SANOMAAIKA = 36303120;
// The port's buffer.
constexpr std::uint32_t KAPASITEETTI = 4096;
constexpr UINT WM_AIKA_NUMEROLLE = WM_APP + 123;

// Odota_Ehtoa (waiting for a condition) is in support/odotus.h.

class Porttitesti : public Testikansio {
 protected:
  explicit Porttitesti(int portti) : portti_(portti) {}

  void SetUp() override {
    Testikansio::SetUp();
    aiempi_aikaero_ = AIKAERO;
    AIKAERO = 0;
    Aseta_Kisakellon_Lahde(Lue_Testiaika, Ei_Odotusta);
    Nollaa_Kellolaitteet();
    Vapauta_Merkkivalot();
    Tyhjenna_Rakentamattomat_Sanomat();
    kirjatut_viestit.clear();
    paaikkuna = Luo_Testi_Ikkuna("PorttitestinPaaikkuna", Paaikkunan_Proseduuri);
    Kellolaite& l = Laite();
    l.puskuri = static_cast<char*>(std::calloc(KAPASITEETTI, 1));
    l.kapasiteetti = KAPASITEETTI;
    valo_ = Varaa_Merkkivalo(0, 3, "Testi");
    l.valo = valo_;
  }
  void TearDown() override {
    pftest::Pump();
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Nollaa_Kellolaitteet();  // frees the buffer
    Vapauta_Merkkivalot();
    Tyhjenna_Rakentamattomat_Sanomat();
    Lue_Aikakoodit("Ei_asetuksia");
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    AIKAERO = aiempi_aikaero_;
    Lue_Kisakello('=');
    kirjatut_viestit.clear();
    Testikansio::TearDown();
  }

  Kellolaite& Laite() { return kellolaitteet[portti_]; }
  // The numbered events posted to the main window so far: (channel, time).
  std::vector<std::pair<char, std::int32_t>> Tapahtumat() {
    pftest::Pump();
    std::vector<std::pair<char, std::int32_t>> tulos;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(paaikkuna, WM_AIKA_NUMEROLLE)) {
      EXPECT_EQ(LOWORD(v.wParam), 0) << "no bib from these devices";
      tulos.emplace_back(static_cast<char>(HIWORD(v.wParam)), static_cast<std::int32_t>(v.lParam));
    }
    return tulos;
  }
  // The port connected to a simulated TCP device, which accepts it, with the
  // socket and shutdown events a reader thread waits on. The test closes them.
  void Yhdista_Tcp_Laitteeseen(Tcp_Laite& laite) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(s, 0);
    sockaddr_in osoite{};
    osoite.sin_family = AF_INET;
    osoite.sin_port = htons(static_cast<std::uint16_t>(laite.portti()));
    osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite), 0);
    ASSERT_TRUE(laite.Hyvaksy());
    Kellolaite& l = Laite();
    l.soketti = s;
    l.osoite = osoite;
    l.soketin_tapahtuma = WSACreateEvent();
    ASSERT_NE(l.soketin_tapahtuma, nullptr);
    l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    l.pysaytys_tapahtumalla = 1;
  }
  // The port's serial handle on the program side of the pseudo-terminal,
  // reads ending 10 ms after the last byte or 20 ms after they began.
  void Avaa_Sarjaportti(const Pseudopaate& pty) {
    ASSERT_TRUE(pty.Auki());
    HANDLE h = CreateFile(pty.polku().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    COMMTIMEOUTS ajat{10, 0, 20, 0, 0};
    ASSERT_TRUE(SetCommTimeouts(h, &ajat));
    Laite().sarjaportti = h;
    Laite().yhteysliput = YHTEYS_SARJA;
  }
  void Kirjoita_Asetus(const char* osio, const char* avain, const char* arvo) {
    ASSERT_TRUE(WritePrivateProfileString(osio, avain, arvo, ini_polku));
  }
  // The port's reader thread, started on the port's index.
  void Kaynnista(LPTHREAD_START_ROUTINE lukija) {
    saie_ = CreateThread(nullptr, 0, lukija, &saikeen_portti_, 0, nullptr);
    ASSERT_NE(saie_, nullptr);
  }
  // Ends when the thread has; the thread handle is closed.
  bool Saie_Paattyi(DWORD raja_ms = 10000) {
    if (WaitForSingleObject(saie_, raja_ms) != WAIT_OBJECT_0) return false;
    CloseHandle(saie_);
    saie_ = nullptr;
    return true;
  }
  // A thread the test left running is stopped through the port's shutdown event.
  void Pysayta_Saie() {
    if (!saie_) return;
    if (Laite().lopetus) SetEvent(Laite().lopetus);
    EXPECT_TRUE(Saie_Paattyi());
  }
  // Closes the port's events and socket that the test opened.
  void Sulje_Yhteys() {
    Kellolaite& l = Laite();
    if (l.lopetus) CloseHandle(l.lopetus);
    l.lopetus = nullptr;
    if (l.soketin_tapahtuma) WSACloseEvent(l.soketin_tapahtuma);
    l.soketin_tapahtuma = nullptr;
    if (l.soketti >= 0) closesocket(l.soketti);
    l.soketti = -1;
  }
  // Reads from the reader's side until the frame has come; what came before
  // it is dropped, what came after it kept for the next wait.
  bool Odota_Kehysta(Tcp_Laite& lukija, const std::vector<unsigned char>& odotettu) {
    const std::string haettu(reinterpret_cast<const char*>(odotettu.data()), odotettu.size());
    for (int kerta = 0; kerta < 50; ++kerta) {
      const std::size_t kohta = saapuneet_.find(haettu);
      if (kohta != std::string::npos) {
        saapuneet_.erase(0, kohta + haettu.size());
        return true;
      }
      saapuneet_ += lukija.Lue(200);
    }
    return false;
  }
  static void Tyhjenna_Verkkojono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  static std::vector<std::string> Verkkojono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return verkkoon_jonotetut;
  }

  const int portti_;
  int saikeen_portti_ = portti_;  // the reader thread's parameter
  HANDLE saie_ = nullptr;
  std::string saapuneet_;
  int valo_ = -1;
  pftest::ScriptedResponder vastaaja_;

 private:
  static void Lue_Testiaika(SYSTEMTIME* st) { *st = SYSTEMTIME{2024, 5, 3, 1, 10, 5, 3, 120}; }
  static void Ei_Odotusta(DWORD) {}
  static LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
    Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
    if (viesti == VIESTI_SAIEILMOITUS) return MsgSaieilmoitus(ikkuna, viesti, wParam, lParam);
    // The intake's queue is run as the main window runs it: its time events
    // come back to this window, recorded, in their order.
    if (viesti == WM_VASTAANOTTOTYO) return MsgVastaanottotyo(ikkuna, viesti, wParam, lParam);
    return DefWindowProc(ikkuna, viesti, wParam, lParam);
  }
  std::int32_t aiempi_aikaero_ = 0;
};
