// Opening and closing device ports: a TCP port against a device on
// 127.0.0.1, a UDP port, a Sirit port whose command port does not answer,
// a YR9701 port that waits for its reader, the lights' labels, a serial
// reader that fails at once, the announcer copy of model 430, and closing a
// port whose reader still runs.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#include "devices/kellolaitteet.h"
#include "devices/nayttotaulu.h"
#include "devices/porttien_avaus.h"
#include "frame/kehys.h"
#include "racedata/saieilmoitus.h"
#include "frame/tilarivi.h"
#include "network/verkko.h"
#include "platform/comm.h"
#include "platform/serial.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/laitesimulaattori.h"
#include "support/odotus.h"
#include "support/testikansio.h"

namespace {

constexpr int SIRIT_KOMENTOPORTTI = 50007;

std::atomic<bool> lukija_paattyi{false};
std::atomic<bool> puskuri_oli_lopussa{false};

// A reader that runs until its shutdown event is set; it then still looks at
// its buffer, as every reader does on its way out.
DWORD Odottava_Lukija(void* parametri) {
  Kellolaite& p = kellolaitteet[*static_cast<int*>(parametri)];
  p.tila = 1;
  WaitForSingleObject(p.lopetus, INFINITE);
  puskuri_oli_lopussa = p.puskuri != nullptr && p.kapasiteetti > 0;
  p.tila = -77;
  lukija_paattyi = true;
  return 0;
}

// A serial reader that fails before it runs: it closes its own port.
DWORD Heti_Kaatuva_Lukija(void* parametri) {
  Sulje_Portti(*static_cast<int*>(parametri));
  lukija_paattyi = true;
  return 5;
}

std::string Valon_Nimi(int valo) {
  char nimi[16] = {};
  Anna_Merkkivalon_Nimi(valo, nimi);
  return nimi;
}

bool Portti_Vastaa(int portti) {
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(portti));
  const bool vastaa = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return vastaa;
}

class PorttienAvaus : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    oletukset_ = oletuslaite;
    sarjaparametrit_ = sarjaparametrit;
    verkko_paalla_ = yhteys_auki;
    kuulutuskopio_ = kuulutuskopio;
    Nollaa_Kellolaitteet();
    lukija_paattyi = false;
    puskuri_oli_lopussa = false;
    sarjaparametrit = {9600, 8, 0, 0};
  }
  void TearDown() override {
    for (int i = 0; i < KELLOLAITTEITA; ++i) Sulje_Portti(i);
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Aseta_Testilukija(nullptr);
    Nollaa_Kellolaitteet();
    for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, nullptr);
    oletuslaite = oletukset_;
    sarjaparametrit = sarjaparametrit_;
    yhteys_auki = verkko_paalla_;
    kuulutuskopio = kuulutuskopio_;
    Kisatesti::TearDown();
  }
  // A network port of the model and name at 127.0.0.1, as the settings leave it.
  static Kellolaite& Verkkoportti(int portti, int malli, const char* nimi) {
    Kellolaite& p = kellolaitteet[portti];
    p.Laitemalli = static_cast<std::int16_t>(malli);
    std::snprintf(p.nimi, sizeof p.nimi, "%s", nimi);
    p.osoite = sockaddr_in{};
    p.osoite.sin_family = AF_INET;
    p.osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return p;
  }
  static Kellolaite& Sarjaportti(int portti, int com, const Pseudopaate& laite, const char* nimi) {
    SetSerialPortPath(com, laite.polku().c_str());
    Kellolaite& p = kellolaitteet[portti];
    std::snprintf(p.nimi, sizeof p.nimi, "%s", nimi);
    return p;
  }

  pftest::ScriptedResponder vastaaja_;
  Laiteasetukset oletukset_{};
  Sarjaportin_Parametrit sarjaparametrit_{};
  bool verkko_paalla_ = false;
  bool kuulutuskopio_ = false;
};

TEST_F(PorttienAvaus, TagilukijanTcpPorttiKayJaSulkeutuu) {
  Tcp_Laite laite;
  ASSERT_GT(laite.portti(), 0);
  Kellolaite& p = Verkkoportti(0, 452, "Tagien lukija");
  ASSERT_EQ(Avaa_TCP_Portti(452, 0, laite.portti()), 0);
  EXPECT_TRUE(laite.Hyvaksy());
  EXPECT_GT(p.tila, 0);
  EXPECT_EQ(p.porttinumero, laite.portti());
  EXPECT_EQ(p.kapasiteetti, 4096u);
  EXPECT_NE(p.puskuri, nullptr);
  EXPECT_EQ(p.pysaytys_tapahtumalla, 1u);
  EXPECT_NE(p.lopetus, nullptr);
  const int valo = p.valo;
  ASSERT_GE(valo, 0);
  EXPECT_EQ(Valon_Nimi(valo), "Tagien l");

  // Closing ends the reader within the bound and releases everything.
  ASSERT_EQ(Pysayta_Portti(0), 0);
  EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), 0);
  EXPECT_EQ(p.tila, -1);
  EXPECT_EQ(p.valo, -1);
  EXPECT_EQ(Anna_Merkkivalo(valo), -1);
  EXPECT_EQ(p.puskuri, nullptr);
  EXPECT_EQ(p.soketti, INVALID_SOCKET);
  EXPECT_EQ(p.lopetus, nullptr);
  EXPECT_EQ(p.soketin_tapahtuma, nullptr);
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(PorttienAvaus, UdpPorttiSidotaanKaikkiinOsoitteisiin) {
  const int numero = Vapaa_Udp_Portti();
  ASSERT_GT(numero, 0);
  Kellolaite& p = Verkkoportti(0, 462, "ChronoTrack");
  ASSERT_EQ(Avaa_TCP_Portti(462, 0, numero), 0);
  EXPECT_GT(p.tila, 0);
  EXPECT_EQ(p.osoite.sin_addr.s_addr, htonl(INADDR_ANY));
  EXPECT_EQ(ntohs(p.osoite.sin_port), numero);
  int broadcast = 0;
  socklen_t koko = sizeof broadcast;
  ASSERT_EQ(::getsockopt(p.soketti, SOL_SOCKET, SO_BROADCAST, &broadcast, &koko), 0);
  EXPECT_EQ(broadcast, 1);
  ASSERT_EQ(Pysayta_Portti(0), 0);
  EXPECT_EQ(p.tila, -1);
  EXPECT_EQ(p.soketti, INVALID_SOCKET);
}

TEST_F(PorttienAvaus, SiritinKomentoporttiEiVastaaJaPorttiJaaAvaamatta) {
  if (Portti_Vastaa(SIRIT_KOMENTOPORTTI)) GTEST_SKIP() << "something listens on 50007 here";
  Tcp_Laite laite;
  Kellolaite& p = Verkkoportti(0, 475, "Sirit");
  EXPECT_EQ(Avaa_TCP_Portti(475, 0, laite.portti()), -7);
  EXPECT_LT(p.tila, 0);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "MakeConnection");
  EXPECT_EQ(p.soketti, INVALID_SOCKET);
  EXPECT_EQ(p.soketti2, INVALID_SOCKET);
  EXPECT_EQ(p.puskuri, nullptr);
  EXPECT_EQ(p.valo, -1);
  EXPECT_EQ(p.saie, INVALID_HANDLE_VALUE);
}

TEST_F(PorttienAvaus, LaitteenPuuttuessaTcpPorttiSiivotaan) {
  int vapaa = 0;
  {
    Tcp_Laite suljettu;  // a port that was free a moment ago and is free again
    vapaa = suljettu.portti();
  }
  Kellolaite& p = Verkkoportti(2, 452, "Tagien lukija");
  EXPECT_EQ(Avaa_TCP_Portti(452, 2, vapaa), -7);
  EXPECT_EQ(p.tila, -4);
  EXPECT_EQ(vastaaja_.Texts().size(), 1u);
  EXPECT_EQ(p.puskuri, nullptr);
  EXPECT_EQ(p.puskuroitu, 0u);
  EXPECT_EQ(p.valo, -1);
  EXPECT_EQ(p.lopetus, nullptr);
  EXPECT_EQ(p.soketin_tapahtuma, nullptr);
}

TEST_F(PorttienAvaus, ValonNimiOtetaanLaitteenNimesta) {
  struct Tapaus {
    const char* nimi;
    const char* valo;
  } tapaukset[] = {
      {"Alge, Comet", "Comet"},
      {"Alge, S4 ja S3 yhdessä", "S4 ja S3"},
      {"Tagilukija 12345", "Tagiluki"},
      {"Kone Alge, Timy", "Timy"},
      {"", ""},
  };
  Aseta_Testilukija(Odottava_Lukija);
  Tcp_Laite laite;
  for (const Tapaus& t : tapaukset) {
    Kellolaite& p = Verkkoportti(1, 444, t.nimi);
    ASSERT_EQ(Avaa_TCP_Portti(444, 1, laite.portti()), 0) << t.nimi;
    ASSERT_TRUE(laite.Hyvaksy()) << t.nimi;
    EXPECT_EQ(Valon_Nimi(p.valo), t.valo) << t.nimi;
    ASSERT_EQ(Pysayta_Portti(1), 0) << t.nimi;
    laite.Sulje_Yhteys();
  }
}

TEST_F(PorttienAvaus, HetiKaatuvaSarjalukijaIlmoitetaan) {
  Pseudopaate laite;
  ASSERT_TRUE(laite.Auki());
  Kellolaite& p = Sarjaportti(0, 3, laite, "Alge, Timy");
  Aseta_Testilukija(Heti_Kaatuva_Lukija);
  EXPECT_EQ(Avaa_Sarjaportti(444, 0, 3), -3);
  EXPECT_TRUE(lukija_paattyi);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "CreateThread do not started");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Serial port open fails");
  EXPECT_EQ(p.tila, -1);
  EXPECT_EQ(p.sarjaportti, INVALID_HANDLE_VALUE);
  EXPECT_EQ(p.puskuri, nullptr);
  EXPECT_EQ(p.valo, -1);
  EXPECT_EQ(p.lopetus, nullptr);

  // The device was let go: a reader that runs gets it.
  Aseta_Testilukija(Odottava_Lukija);
  ASSERT_EQ(Avaa_Sarjaportti(444, 0, 3), 0);
  ASSERT_TRUE(Odota_Ehtoa([&p] { return p.tila != 0; }, 60000));  // a busy machine starts it late
  EXPECT_EQ(p.tila, 1);
  EXPECT_EQ(p.kapasiteetti, 4096u);
  EXPECT_EQ(p.nopeus, 9600u);
  EXPECT_EQ(Valon_Nimi(p.valo), "Timy");
  EXPECT_EQ(vastaaja_.shown.size(), 1u);
}

TEST_F(PorttienAvaus, SuljettaessaLukijaPysaytetaanEnnenPuskurinVapautusta) {
  Pseudopaate laite;
  ASSERT_TRUE(laite.Auki());
  Kellolaite& p = Sarjaportti(0, 4, laite, "Emit");
  Aseta_Testilukija(Odottava_Lukija);
  ASSERT_EQ(Avaa_Sarjaportti(448, 0, 4), 0);
  EXPECT_EQ(p.kapasiteetti, 8192u);
  ASSERT_TRUE(Odota_Ehtoa([&p] { return p.tila != 0; }, 60000));  // a busy machine starts it late
  ASSERT_EQ(p.tila, 1);
  // The user interface closes the port while its reader still runs.
  EXPECT_EQ(Sulje_Portti(0), 0);
  EXPECT_TRUE(lukija_paattyi);
  EXPECT_TRUE(puskuri_oli_lopussa);
  EXPECT_EQ(p.tila, -1);
  EXPECT_EQ(p.puskuri, nullptr);
  EXPECT_EQ(p.porttinumero, 0);
}

// Until the port's state is the value (bounded: only a guard against hanging).
bool Kunnes_Tila(const Kellolaite& p, int tila, int tai = 0) {
  const auto loppu = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (p.tila != tila && (tai == 0 || p.tila != tai)) {
    if (std::chrono::steady_clock::now() > loppu) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST_F(PorttienAvaus, PysaytysKatkaiseeSarjaportinLuvun) {
  Pseudopaate laite;
  ASSERT_TRUE(laite.Auki());
  Kellolaite& p = Sarjaportti(0, 8, laite, "Alge, Timy");
  // The pause after an empty read keeps the state at 34 long enough to be seen.
  p.Polling = 2000;
  ASSERT_EQ(Avaa_Sarjaportti(444, 0, 8), 0);
  // The opener waits only a while for its reader: on a busy machine the
  // reader may tell it runs after the opener has returned.
  ASSERT_TRUE(Odota_Ehtoa([&p] { return p.tila != 0; }, 60000));
  ASSERT_GT(p.tila, 0);
  // In the pause after an empty read, so the reader's next read is the first
  // to see the new time-outs (set earlier, a slow reader's very first read
  // would already wait for ever, and 34 would never come).
  ASSERT_TRUE(Kunnes_Tila(p, 34));
  // Reads without a time-out: only a full 256 bytes would end one.
  COMMTIMEOUTS ikuinen{};
  ASSERT_EQ(SetCommTimeouts(p.sarjaportti, &ikuinen), TRUE);
  // The read begun after the pause.
  ASSERT_TRUE(Kunnes_Tila(p, 30));
  EXPECT_EQ(Pysayta_Portti(0, 30000), 0);
  EXPECT_EQ(p.tila, -1);
  EXPECT_EQ(p.puskuri, nullptr);
  EXPECT_EQ(p.sarjaportti, INVALID_HANDLE_VALUE);
}

TEST_F(PorttienAvaus, KuulutuskopioPaattyyViimeisenKuulutusportinMukana) {
  Pseudopaate eka;
  Pseudopaate toka;
  ASSERT_TRUE(eka.Auki());
  ASSERT_TRUE(toka.Auki());
  yhteys_auki = false;
  kuulutuskopio = false;
  Sarjaportti(0, 5, eka, "Kuulutus 1");
  Sarjaportti(1, 6, toka, "Kuulutus 2");
  ASSERT_EQ(Avaa_Sarjaportti(430, 0, 5), 0);
  EXPECT_EQ(kellolaitteet[0].tila, 10);
  EXPECT_TRUE(yhteys_auki);
  EXPECT_TRUE(kuulutuskopio);
  ASSERT_EQ(Avaa_Sarjaportti(430, 1, 6), 0);
  EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), 0);  // an output port has no reader

  EXPECT_EQ(Sulje_Portti(0), 0);
  EXPECT_TRUE(kuulutuskopio);
  EXPECT_EQ(Sulje_Portti(1), 0);
  EXPECT_FALSE(kuulutuskopio);
  EXPECT_EQ(kellolaitteet[1].tila, -1);
  EXPECT_TRUE(yhteys_auki);
}

TEST_F(PorttienAvaus, MallitJoitaEiAvataSarjaporttina) {
  Pseudopaate laite;
  ASSERT_TRUE(laite.Auki());
  Sarjaportti(0, 7, laite, "ChronoTrack");
  EXPECT_EQ(Avaa_Sarjaportti(459, 0, 7), -1);
  EXPECT_EQ(Avaa_Sarjaportti(462, 0, 7), -1);
  EXPECT_EQ(Avaa_Sarjaportti(444, KELLOLAITTEITA, 7), -1);
  EXPECT_LT(kellolaitteet[0].tila, 0);
}

}  // namespace

// The reader thread's box is shown by the main window.
LRESULT Ilmoittava_Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == VIESTI_SAIEILMOITUS) return MsgSaieilmoitus(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

TEST_F(PorttienAvaus, YR9701PorttiOdottaaLukijaaJaKertooSenOsoitteen) {
  const int numero = Vapaa_Tcp_Portti();
  ASSERT_GT(numero, 0);
  paaikkuna = Luo_Testi_Ikkuna("YR9701Paaikkuna", Ilmoittava_Paaikkuna);
  Kellolaite& p = Verkkoportti(0, 472, "YR9701");
  p.osoite.sin_addr.s_addr = htonl(INADDR_ANY);
  oletuslaite.LiputA |= LAITE_A_NAYTAKAIKKI;
  // The reader connects from an address of its own and reads its greeting.
  std::string tervehdys;
  int yhteys = -1;  // kept open while the port runs
  std::thread lukija([&] {
    for (int kerta = 0; kerta < 1000; ++kerta) {
      const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in oma{};
      oma.sin_family = AF_INET;
      oma.sin_addr.s_addr = htonl(0x7F000002);
      sockaddr_in pc{};
      pc.sin_family = AF_INET;
      pc.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      pc.sin_port = htons(static_cast<std::uint16_t>(numero));
      if (::bind(s, reinterpret_cast<sockaddr*>(&oma), sizeof oma) == 0 &&
          ::connect(s, reinterpret_cast<sockaddr*>(&pc), sizeof pc) == 0) {
        char puskuri[64];
        ssize_t n = 0;
        while (tervehdys.size() < 48 && (n = ::recv(s, puskuri, sizeof puskuri, 0)) > 0)
          tervehdys.append(puskuri, static_cast<std::size_t>(n));
        yhteys = s;
        return;
      }
      ::close(s);
      usleep(10000);
    }
  });
  const int avattu = Avaa_TCP_Portti(472, 0, numero);
  lukija.join();
  ASSERT_EQ(avattu, 0);
  EXPECT_EQ(tervehdys.substr(0, 9), "BISA_RFID");
  EXPECT_EQ(tervehdys.size(), 48u);
  // The reader's thread tells of it once it has the address.
  Odota_Ehtoa([this] { return !vastaaja_.shown.empty(); }, 60000);
  EXPECT_EQ(p.osoite.sin_addr.s_addr, htonl(0x7F000002));
  ASSERT_GE(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "1. lukija aloittaa, IP=127.0.0.2");
  ASSERT_EQ(Pysayta_Portti(0), 0);
  EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), 0);
  if (yhteys >= 0) ::close(yhteys);
}

// A display board whose line is held by flow control: its record's write
// gives up, so closing the port and ending the writer come back while the
// line is still held.
TEST_F(PorttienAvaus, PysahtynytNayttotauluEiPidataSulkemista) {
  Pseudopaate laite;
  ASSERT_TRUE(laite.Auki());
  // Opened before the port, which keeps later openers out.
  struct Linja {
    int fd;
    ~Linja() {
      if (fd >= 0) ::tcflow(fd, TCOON);
      if (fd >= 0) ::close(fd);
    }
  } linja{::open(laite.polku().c_str(), O_RDWR | O_NOCTTY)};
  ASSERT_GE(linja.fd, 0);
  Sarjaportti(0, 9, laite, "Alge, GAZ");
  ASSERT_EQ(Avaa_Sarjaportti(483, 0, 9), 0);
  ASSERT_EQ(::tcflow(linja.fd, TCOOFF), 0);
  EXPECT_EQ(Laheta_Aika_Naytolle(0, 3723456, '=', 7, 0), 16);
  ASSERT_TRUE(Odota_Ehtoa([] { return Nayttotaululle_Kirjoitetaan(0); }));
  auto sulku = std::async(std::launch::async, [] { return Sulje_Portti(0); });
  // A closing that waits on regardless is let go, so the test fails instead of hanging.
  const bool palasi = sulku.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  if (!palasi) ::tcflow(linja.fd, TCOON);
  EXPECT_EQ(sulku.get(), 0);
  EXPECT_TRUE(palasi);
  EXPECT_FALSE(Nayttotaululle_Kirjoitetaan(0));
  EXPECT_EQ(kellolaitteet[0].sarjaportti, INVALID_HANDLE_VALUE);
  Lopeta_Nayttotaulun_Kirjoittaja();
}
