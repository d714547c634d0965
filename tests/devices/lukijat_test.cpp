// The default reader threads against simulated devices (a serial device on
// a pseudo-terminal, a TCP device on 127.0.0.1), the port writers and
// request-reply reads, and the message boxes worker threads hand to the
// main window.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/vastaanotto.h"
#include "frame/kehys.h"
#include "racedata/saieilmoitus.h"
#include "frame/tilarivi.h"
#include "platform/comm.h"
#include "platform/profile.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"
#include "porttitesti.h"

namespace {

constexpr int PORTTI = 6;
// The thread procedures copy the index first; it outlives them anyway.

// A RaceTime 2 line of the code and time (HHMMSSmmm).
std::string Racetime2_Rivi(const char* koodi, const char* aika) {
  std::string rivi(29, '-');
  rivi.replace(11, 3, koodi);
  rivi.replace(20, 9, aika);
  return rivi + "\r\n";
}

class Lukijat : public Porttitesti {
 protected:
  Lukijat() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    Kirjoita_Asetus("Aikakanavat", "12", "S");
    ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
    Kellolaite& l = Laite();
    l.Laitemalli = 446;
    l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    l.pysaytys_tapahtumalla = 1;
    l.Polling = 5;
    std::snprintf(l.nimi, sizeof l.nimi, "Testilaite");
  }
  void TearDown() override {
    Kellolaite& l = Laite();
    Pysayta_Saie();
    Sulje_Yhteys();
    if (l.sarjaportti != INVALID_HANDLE_VALUE && l.sarjaportti) CloseHandle(l.sarjaportti);
    Porttitesti::TearDown();
  }

  // A TCP connection to the device, accepted there.
  void Yhdista(Tcp_Laite& laite) {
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
    l.TimeOut = 5000;
  }

};

// ---- The serial reader --------------------------------------------------------------------

TEST_F(Lukijat, SarjalukijaKehystaaPaloiksiJaetutPurskeet) {
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  Kaynnista(Lue_Sarjaporttia_saie);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() > 0; }));
  std::string virta;
  std::vector<std::int32_t> ajat;
  for (int i = 0; i < 20; ++i) {
    char aika[16];
    std::snprintf(aika, sizeof aika, "1030%02d%03d", i, 10 * i);
    virta += Racetime2_Rivi("012", aika);
    ajat.push_back(((10 * 60 + 30) * 60 + i) * 1000 + 10 * i);
  }
  // Bursts of 1 to 37 bytes: the records break at every kind of place.
  std::size_t kohta = 0;
  for (int koko = 1; kohta < virta.size(); koko = koko % 37 + 1) {
    ASSERT_TRUE(pty.Kirjoita(virta.substr(kohta, static_cast<std::size_t>(koko))));
    kohta += static_cast<std::size_t>(koko);
    if (koko % 5 == 0) Sleep(1);
  }
  ASSERT_TRUE(Odota_Ehtoa([this] { return Tapahtumat().size() >= 20; }));
  const auto tapahtumat = Tapahtumat();
  ASSERT_EQ(tapahtumat.size(), 20u);
  for (std::size_t i = 0; i < tapahtumat.size(); ++i) {
    EXPECT_EQ(tapahtumat[i].first, 'S');
    EXPECT_EQ(tapahtumat[i].second, ajat[i]);
  }
  EXPECT_EQ(Laite().sanomia, 20u);
}

TEST_F(Lukijat, SarjalukijaPaattyyLopetustapahtumaanJaSulkeePortin) {
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  Kaynnista(Lue_Sarjaporttia_saie);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() > 0; }));
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  // The reader closed its port itself.
  EXPECT_EQ(Laite().tila.load(), -1);
  EXPECT_EQ(Laite().puskuri, nullptr);
  EXPECT_EQ(Laite().sarjaportti, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Laite().valo.load(), -1);
}

TEST_F(Lukijat, SarjalukijaPaattyyKunTilaPudotetaan) {
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  Kaynnista(Lue_Sarjaporttia_saie);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() > 0; }));
  // The reader's own state steps must not undo the stop.
  Laite().tila = 0;
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -1);
}

TEST_F(Lukijat, SarjalukijaAsettaaLaitteenKellon) {
  struct Tapaus {
    int malli;
    const char* viesti;
  } tapaukset[] = {
      {444, "SYNA10:05:04.4000\r"},
      {448, "/SC10:05:04\r\n"},
      {468, "EPOCHREFGET\n"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    Pseudopaate pty;
    Avaa_Sarjaportti(pty);
    Laite().Laitemalli = static_cast<std::int16_t>(t.malli);
    Laite().LiputB = LAITE_B_ASETAAIKA;
    if (!Laite().lopetus) Laite().lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (!Laite().puskuri) {
      Laite().puskuri = static_cast<char*>(std::calloc(KAPASITEETTI, 1));
      Laite().kapasiteetti = KAPASITEETTI;
    }
    Kaynnista(Lue_Sarjaporttia_saie);
    EXPECT_EQ(pty.Lue(), t.viesti);
    SetEvent(Laite().lopetus);
    ASSERT_TRUE(Saie_Paattyi());
  }
}

TEST_F(Lukijat, SarjalukijaNayttaaTavutPortinIkkunalle) {
  HWND monitori = Luo_Testi_Ikkuna("LukijanMonitori", Kirjaava_Proseduuri);
  Laite().ikkuna = monitori;
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  Kaynnista(Lue_Sarjaporttia_saie);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() > 0; }));
  const std::string rivi = Racetime2_Rivi("012", "103045123");
  ASSERT_TRUE(pty.Kirjoita(rivi));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Tapahtumat().size() == 1; }));
  std::string nahty;
  for (const Kirjattu_Viesti& v : Ikkunan_Viestit(monitori, WM_PORTIN_TAVUT)) {
    char* kopio = reinterpret_cast<char*>(v.lParam);
    ASSERT_NE(kopio, nullptr);
    EXPECT_EQ(HIWORD(v.wParam), 0);
    EXPECT_EQ(kopio[LOWORD(v.wParam)], 0);
    nahty.append(kopio, LOWORD(v.wParam));
    std::free(kopio);
  }
  EXPECT_EQ(nahty, rivi);
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  DestroyWindow(monitori);
}

// A block for a monitor that is gone (never opened, or closed meanwhile) is
// not posted: a post without a window would land in the thread's queue and
// its copy would never be freed.
TEST_F(Lukijat, PortinIkkunaanLahetetaanVainElavalleIkkunalle) {
  HWND elava = Luo_Testi_Ikkuna("LukijanMonitori", Kirjaava_Proseduuri);
  HWND suljettu = Luo_Testi_Ikkuna("LukijanMonitori", Kirjaava_Proseduuri);
  ASSERT_TRUE(IsWindow(elava));
  ASSERT_TRUE(DestroyWindow(suljettu));
  struct Tapaus {
    const char* nimi;
    HWND ikkuna;
    int tulos;
  };
  const Tapaus tapaukset[] = {{"ei ikkunaa", nullptr, -1}, {"suljettu", suljettu, -1}, {"elava", elava, 0}};
  for (const Tapaus& t : tapaukset) {
    Laite().ikkuna = t.ikkuna;
    EXPECT_EQ(Laheta_Portin_Ikkunaan(PORTTI, 3, "abc", 7), t.tulos) << t.nimi;
    MSG jonossa{};
    int loytyi = 0;
    while (PeekMessage(&jonossa, nullptr, WM_PORTIN_TAVUT, WM_PORTIN_TAVUT, PM_REMOVE)) {
      ++loytyi;
      EXPECT_EQ(jonossa.hwnd, elava) << t.nimi;
      EXPECT_EQ(jonossa.wParam, static_cast<WPARAM>(0x00070003)) << t.nimi;
      char* kopio = reinterpret_cast<char*>(jonossa.lParam);
      ASSERT_NE(kopio, nullptr);
      EXPECT_STREQ(kopio, "abc") << t.nimi;
      std::free(kopio);
    }
    EXPECT_EQ(loytyi, t.tulos == 0 ? 1 : 0) << t.nimi;
  }
  Laite().ikkuna = nullptr;
  DestroyWindow(elava);
}

// ---- The TCP reader -----------------------------------------------------------------------

// Waits for what the reader does while the test thread handles no message;
// the bound only keeps a broken test from hanging.
template <typename Ehto>
bool Odota_Pumppaamatta(Ehto ehto) {
  const auto loppu = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!ehto())
    if (std::chrono::steady_clock::now() > loppu) return false;
    else Sleep(5);
  return true;
}

// A burst from a TCP device reaches the main window whole and in its order,
// handed over behind one wake-up however many events it has.
TEST_F(Lukijat, TcpPurskeTuleeKokonaanJarjestyksessaYhdellaHeratyksella) {
  constexpr std::size_t N = 1500;
  Tcp_Laite laite;
  Yhdista(laite);
  // Record j: 10:30:00.000 + 13 ms * j, every third one on channel M.
  std::string virta;
  for (std::size_t j = 0; j < N; ++j) {
    const int t = 37'800'000 + static_cast<int>(j) * 13;
    char aika[16];
    std::snprintf(aika, sizeof aika, "%02d%02d%02d%03d", t / 3'600'000, t / 60'000 % 60, t / 1000 % 60, t % 1000);
    virta += Racetime2_Rivi(j % 3 == 2 ? "007" : "012", aika);
  }
  ASSERT_TRUE(laite.Kirjoita(virta));
  Kaynnista(Lue_TCP_Porttia_saie);
  ASSERT_TRUE(Odota_Pumppaamatta([] { return Vastaanottojonossa() >= N; })) << Vastaanottojonossa();
  EXPECT_TRUE(Ikkunan_Viestit(paaikkuna, WM_AIKA_NUMEROLLE).empty());
  pftest::Pump();
  // The burst's wake-up, and the one that stands by for the rest while the
  // first event runs (a modal loop in its handler would take it).
  EXPECT_EQ(Ikkunan_Viestit(paaikkuna, WM_VASTAANOTTOTYO).size(), 2u);
  EXPECT_EQ(Vastaanottojonossa(), 0u);
  const auto tapahtumat = Tapahtumat();
  ASSERT_EQ(tapahtumat.size(), N);
  EXPECT_EQ(tapahtumat[0], std::make_pair('S', 37800000));
  EXPECT_EQ(tapahtumat[1], std::make_pair('S', 37800013));
  EXPECT_EQ(tapahtumat[2], std::make_pair('M', 37800026));
  EXPECT_EQ(tapahtumat[751], std::make_pair('S', 37809763));
  EXPECT_EQ(tapahtumat[N - 2], std::make_pair('S', 37819474));
  EXPECT_EQ(tapahtumat[N - 1], std::make_pair('M', 37819487));
  for (std::size_t j = 0; j < N; ++j)
    ASSERT_EQ(tapahtumat[j], std::make_pair(j % 3 == 2 ? 'M' : 'S', 37'800'000 + static_cast<int>(j) * 13))
        << "event " << j;
  EXPECT_EQ(Laite().sanomia.load(), static_cast<unsigned>(N));
}

// Events still queued when the port is closed are not lost: the main window
// takes them, in order, after the reader has gone.
TEST_F(Lukijat, SuljetunPortinJonoonJaaneetTapahtumatKasitellaan) {
  Tcp_Laite laite;
  Yhdista(laite);
  ASSERT_TRUE(laite.Kirjoita(Racetime2_Rivi("012", "103045123") + Racetime2_Rivi("007", "103046000") +
                             Racetime2_Rivi("012", "103047500")));
  Kaynnista(Lue_TCP_Porttia_saie);
  ASSERT_TRUE(Odota_Pumppaamatta([] { return Vastaanottojonossa() >= 3; }));
  Pysayta_Saie();
  Sulje_Yhteys();
  EXPECT_EQ(Vastaanottojonossa(), 3u);
  EXPECT_EQ(Tapahtumat(), (std::vector<std::pair<char, std::int32_t>>{
                              {'S', 37845123}, {'M', 37846000}, {'S', 37847500}}));
  EXPECT_EQ(Vastaanottojonossa(), 0u);
}

TEST_F(Lukijat, TcpLukijaLukeeSulkemisenMukanaTulleetLoppuun) {
  Tcp_Laite laite;
  Yhdista(laite);
  Laite().LiputA = LAITE_A_NAYTAKAIKKI;
  // The device sends its last records and hangs up before the reader looks:
  // the reader sees the data and the close at once.
  ASSERT_TRUE(laite.Kirjoita(Racetime2_Rivi("012", "103045123") + Racetime2_Rivi("012", "103046000") +
                             Racetime2_Rivi("007", "103047500")));
  laite.Sulje_Yhteys();
  Kaynnista(Lue_TCP_Porttia_saie);
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -32);
  pftest::Pump();
  const auto tapahtumat = Tapahtumat();
  ASSERT_EQ(tapahtumat.size(), 3u);
  EXPECT_EQ(tapahtumat[0], std::make_pair('S', 37845123));
  EXPECT_EQ(tapahtumat[1], std::make_pair('S', 37846000));
  EXPECT_EQ(tapahtumat[2], std::make_pair('M', 37847500));
  // The close was reported through the main window.
  ASSERT_EQ(Ikkunan_Viestit(paaikkuna, VIESTI_SAIEILMOITUS).size(), 1u);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Testilaite lopetti, IP=127.0.0.1, tapahtumia 3");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Muutos verkkoyhteyksiin");
  // The reader let go of everything of its own.
  EXPECT_EQ(Laite().soketti, -1);
  EXPECT_EQ(Laite().soketin_tapahtuma, nullptr);
  EXPECT_EQ(Laite().puskuri, nullptr);
  EXPECT_EQ(Laite().valo.load(), -1);
  EXPECT_EQ(Laite().saie, INVALID_HANDLE_VALUE);
}

TEST_F(Lukijat, TcpLukijaPaattyyLopetustapahtumaan) {
  Tcp_Laite laite;
  Yhdista(laite);
  Kaynnista(Lue_TCP_Porttia_saie);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() == 10; }));
  ASSERT_TRUE(laite.Kirjoita(Racetime2_Rivi("012", "103045123")));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Tapahtumat().size() == 1; }));
  EXPECT_EQ(Anna_Merkkivalo(valo_), 2);
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -77);
  EXPECT_EQ(Laite().soketti, -1);
  EXPECT_EQ(Anna_Merkkivalo(valo_), -1);
  // Nothing was said of a close asked for here.
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(Lukijat, TcpLukijanAjokieltoPudottaaTavut) {
  Tcp_Laite laite;
  Yhdista(laite);
  Laite().LiputC = LAITE_C_AJOKIELTO;
  ASSERT_TRUE(laite.Kirjoita(Racetime2_Rivi("012", "103045123")));
  laite.Sulje_Yhteys();
  Kaynnista(Lue_TCP_Porttia_saie);
  ASSERT_TRUE(Saie_Paattyi());
  pftest::Pump();
  EXPECT_TRUE(Tapahtumat().empty());
  EXPECT_EQ(Laite().sanomia, 0u);
}

// ---- Writers and request-reply reads -------------------------------------------------------

TEST_F(Lukijat, KirjoitusSarjaporttiinTaiSokettiin) {
  EXPECT_EQ(Kirjoita_Porttiin(PORTTI, "x", 1), -1);
  EXPECT_EQ(Kirjoita_Porttiin(25, "x", 1), -1);
  {
    Pseudopaate pty;
    Avaa_Sarjaportti(pty);
    EXPECT_EQ(Kirjoita_Porttiin(PORTTI, "SYNA\r", 5), 5);
    EXPECT_EQ(pty.Lue(), "SYNA\r");
    CloseHandle(Laite().sarjaportti);
    Laite().sarjaportti = INVALID_HANDLE_VALUE;
  }
  Tcp_Laite laite;
  Yhdista(laite);
  EXPECT_EQ(Kirjoita_Porttiin(PORTTI, "?\r", 2), 2);
  EXPECT_EQ(laite.Lue(), "?\r");
}

// A failed write is never read as bytes written, whatever the length: the
// caller compares the result with what it wrote.
TEST_F(Lukijat, EpaonnistunutKirjoitusEiNayteKirjoitetulta) {
  pftest::ScriptedResponder vastaaja;
  {
    Pseudopaate pty;
    Avaa_Sarjaportti(pty);
  }  // the device is gone: writing to its line fails
  // 5 and 9 are the codes of a lost line and of a closed handle.
  for (int n : {1, 5, 9, 31}) {
    const std::string tavut(static_cast<std::size_t>(n), 'x');
    EXPECT_LT(Kirjoita_Porttiin(PORTTI, tavut.data(), n), 0) << n;
  }
  CloseHandle(Laite().sarjaportti);
  Laite().sarjaportti = INVALID_HANDLE_VALUE;
}

TEST_F(Lukijat, MallinPorttiOnEnsimmainenAvoinSarjaportti) {
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  Laite().Laitemalli = 444;
  Laite().tila = 0;
  // A closed port of the model comes first in index order but is passed.
  kellolaitteet[2].Laitemalli = 444;
  kellolaitteet[2].yhteysliput = YHTEYS_SARJA;
  EXPECT_EQ(Kirjoita_Mallin_Porttiin("12:00:00\r", 9, 444), 9);
  EXPECT_EQ(pty.Lue(), "12:00:00\r");
  EXPECT_EQ(Kirjoita_Mallin_Porttiin("x", 1, 445), 0);
  Laite().tila = -1;
  EXPECT_EQ(Kirjoita_Mallin_Porttiin("x", 1, 444), 0);
}

TEST_F(Lukijat, LahtokellonVastausSarjaportista) {
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  Laite().Laitemalli = 456;
  char teksti[16] = "x";
  // Nothing yet: nothing copied.
  EXPECT_EQ(Lue_Portista(PORTTI, teksti, sizeof teksti), 0);
  EXPECT_STREQ(teksti, "");
  // A reply in two pieces: the first is kept until the end comes.
  ASSERT_TRUE(pty.Kirjoita("O"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Lue_Lahtokellon_Vastaus(PORTTI, 16) == 0 && Laite().puskuroitu == 1; }));
  ASSERT_TRUE(pty.Kirjoita("K\n\r"));
  int pituus = 0;
  ASSERT_TRUE(Odota_Ehtoa([&] { return (pituus = Lue_Portista(PORTTI, teksti, sizeof teksti)) != 0; }));
  EXPECT_EQ(pituus, 2);
  EXPECT_STREQ(teksti, "OK");
  CloseHandle(Laite().sarjaportti);
  Laite().sarjaportti = INVALID_HANDLE_VALUE;
}

TEST_F(Lukijat, LahtokellonKaksiVastaustaKerrallaLuetaanKumpikin) {
  Pseudopaate pty;
  Avaa_Sarjaportti(pty);
  Laite().Laitemalli = 453;
  // A late acknowledgement and the next reply come in one block.
  ASSERT_TRUE(pty.Kirjoita("\x06HEGO V1\r"));
  char teksti[16] = "";
  int pituus = 0;
  ASSERT_TRUE(Odota_Ehtoa([&] { return (pituus = Lue_Portista(PORTTI, teksti, sizeof teksti)) != 0; }));
  EXPECT_EQ(pituus, 1);
  EXPECT_STREQ(teksti, "\x06");
  ASSERT_TRUE(Odota_Ehtoa([&] { return (pituus = Lue_Portista(PORTTI, teksti, sizeof teksti)) != 0; }));
  EXPECT_EQ(pituus, 7);
  EXPECT_STREQ(teksti, "HEGO V1");
  CloseHandle(Laite().sarjaportti);
  Laite().sarjaportti = INVALID_HANDLE_VALUE;
}

TEST_F(Lukijat, LahtokellonVastausSoketista) {
  Tcp_Laite laite;
  Yhdista(laite);
  ASSERT_EQ(WSAEventSelect(Laite().soketti, Laite().soketin_tapahtuma, FD_READ | FD_CLOSE), 0);
  Laite().Laitemalli = 453;
  Laite().tila = 10;
  char teksti[16] = "x";
  // Nothing within the wait: the light turns yellow.
  EXPECT_EQ(Lue_Portista(PORTTI, teksti, sizeof teksti), 0);
  EXPECT_STREQ(teksti, "");
  EXPECT_EQ(Anna_Merkkivalo(valo_), 3);
  ASSERT_TRUE(laite.Kirjoita("OK\x06"));
  int pituus = 0;
  ASSERT_TRUE(Odota_Ehtoa([&] { return (pituus = Lue_Portista(PORTTI, teksti, sizeof teksti)) != 0; }));
  EXPECT_EQ(pituus, 3);
  EXPECT_STREQ(teksti, "OK\x06");
  EXPECT_EQ(Anna_Merkkivalo(valo_), 2);
  EXPECT_EQ(Laite().pysaytys_tapahtumalla, 1u);
  // The device hangs up in order: the state takes the close's error, 0.
  laite.Sulje_Yhteys();
  ASSERT_TRUE(Odota_Ehtoa([&] { return Lue_Portista(PORTTI, teksti, sizeof teksti) == 0 && Laite().tila.load() == 0; }));
}

TEST_F(Lukijat, SokettiAikarajalla) {
  Tcp_Laite laite;
  Yhdista(laite);
  char tavut[300];
  EXPECT_EQ(Lue_Soketti_Aikarajalla(Laite().soketti, sizeof tavut, tavut, 1000), 0);
  ASSERT_TRUE(laite.Kirjoita(std::string(300, 'z')));
  ASSERT_TRUE(Odota_Ehtoa([&] { return ::recv(Laite().soketti, tavut, sizeof tavut, MSG_PEEK | MSG_DONTWAIT) == 300; }));
  EXPECT_EQ(Lue_Soketti_Aikarajalla(Laite().soketti, sizeof tavut, tavut, 100000), 256);
  EXPECT_EQ(Lue_Soketti_Aikarajalla(Laite().soketti, 10, tavut, 100000), 10);
}

// ---- Message boxes of worker threads ----------------------------------------------------------

TEST_F(Lukijat, SaikeenIlmoitusNaytetaanKayttoliittymasaikeessa) {
  std::thread saie([] { Nayta_Ilmoitus_Saikeesta("Yhteys katkesi", "Muutos verkkoyhteyksiin", MB_OK); });
  saie.join();
  // Not shown on the worker's thread: posted, and shown when the main
  // window's messages are handled.
  EXPECT_TRUE(vastaaja_.shown.empty());
  pftest::Pump();
  ASSERT_EQ(Ikkunan_Viestit(paaikkuna, VIESTI_SAIEILMOITUS).size(), 1u);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Yhteys katkesi");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Muutos verkkoyhteyksiin");

  // On the user-interface thread at once, with its answer.
  vastaaja_.Queue(IDNO);
  EXPECT_EQ(Nayta_Ilmoitus_Saikeesta("Jatketaanko?", "Kysymys", MB_YESNO), IDNO);
  EXPECT_EQ(vastaaja_.shown.size(), 2u);
}

}  // namespace
