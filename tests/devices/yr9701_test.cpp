// The YR9701 reader against a simulated reader on 127.0.0.1 that connects
// to the PC's listening port: the greeting, the allow-list, the listen-stop
// event, and the reader thread's blocks and table of recent tags.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/porttien_avaus.h"
#include "devices/yr9701.h"
#include "frame/aikatapahtumat.h"
#include "frame/kehys.h"
#include "network/palvelin.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"
#include "porttitesti.h"

namespace {

constexpr int PORTTI = 4;
constexpr int TOINEN_PORTTI = 11;
constexpr std::int32_t KELLO_10 = 36000000;  // 10:00:00.000

// The greeting as the reader expects it, byte by byte.
const std::string TERVEHDYS("BISA_RFID\x00\x00\x01\x30\x00\xA0\x00\x00\x01\x0F"
                            "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                            "\x00\x00\x00\x00\x00\x00\x00\x00\x00",
                            48);

// The race clock of these tests, set by the test.
std::atomic<std::int32_t> testikello{KELLO_10};
void Lue_Testikello(SYSTEMTIME* st) {
  const std::int32_t ms = testikello.load();
  *st = SYSTEMTIME{2024, 5, 3, 1, static_cast<WORD>(ms / 3600000), static_cast<WORD>(ms / 60000 % 60),
                   static_cast<WORD>(ms / 1000 % 60), static_cast<WORD>(ms % 1000)};
}
void Testikello_Ei_Odota(DWORD) {}

// A block of tag reads: the header with the length field and kind 1, then
// 13 bytes a read with the tag big-endian first.
std::string Lohko(const std::vector<std::uint32_t>& tagit, int pituuskentta = -1) {
  std::string b(50 + 13 * tagit.size(), '\x00');
  b[0] = 'B';
  b[1] = 'I';
  for (std::size_t i = 0; i < tagit.size(); ++i) {
    const std::uint32_t t = tagit[i];
    char* p = &b[50 + 13 * i];
    p[0] = static_cast<char>(t >> 24);
    p[1] = static_cast<char>(t >> 16);
    p[2] = static_cast<char>(t >> 8);
    p[3] = static_cast<char>(t);
    p[4] = '\x77';  // the rest of a read is not looked at
  }
  const int pituus = pituuskentta < 0 ? static_cast<int>(b.size()) : pituuskentta;
  b[12] = static_cast<char>(pituus & 0xFF);
  b[13] = static_cast<char>(pituus >> 8);
  b[14] = '\x01';
  return b;
}

// The simulated YR9701: connects to the PC from the source address given.
class Bisa_Lukija {
 public:
  ~Bisa_Lukija() {
    if (s_ >= 0) ::close(s_);
  }
  // Tries until the PC listens (at most 10 s: a guard, not a timing check).
  bool Yhdista(int portti, const char* lahde = "127.0.0.1") {
    for (int kerta = 0; kerta < 1000; ++kerta) {
      s_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in oma{};
      oma.sin_family = AF_INET;
      inet_pton(AF_INET, lahde, &oma.sin_addr);
      if (::bind(s_, reinterpret_cast<sockaddr*>(&oma), sizeof oma) != 0) return false;
      sockaddr_in pc{};
      pc.sin_family = AF_INET;
      pc.sin_port = htons(static_cast<std::uint16_t>(portti));
      pc.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (::connect(s_, reinterpret_cast<sockaddr*>(&pc), sizeof pc) == 0) return true;
      ::close(s_);
      s_ = -1;
      usleep(10000);
    }
    return false;
  }
  bool Kirjoita(const std::string& tavut) {
    return ::send(s_, tavut.data(), tavut.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(tavut.size());
  }
  // What the PC sends until n bytes have come or the PC closes.
  std::string Lue(std::size_t n, int raja_ms = 10000) {
    std::string tulos;
    while (tulos.size() < n) {
      pollfd p{s_, POLLIN, 0};
      if (::poll(&p, 1, raja_ms) != 1) break;
      char puskuri[256];
      const ssize_t saatu = ::recv(s_, puskuri, sizeof puskuri, 0);
      if (saatu <= 0) {
        suljettu_ = saatu == 0;
        break;
      }
      tulos.append(puskuri, static_cast<std::size_t>(saatu));
    }
    return tulos;
  }
  bool Suljettu() const { return suljettu_; }
  void Sulje() {
    if (s_ >= 0) ::close(s_);
    s_ = -1;
  }

 private:
  int s_ = -1;
  bool suljettu_ = false;
};

class Yr9701 : public Porttitesti {
 protected:
  Yr9701() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    testikello = KELLO_10;
    Aseta_Kisakellon_Lahde(Lue_Testikello, Testikello_Ei_Odota);
    for (int p : {PORTTI, TOINEN_PORTTI}) {
      Tyhjenna_BISA_Taulu(p);
      kellolaitteet[p].Laitemalli = 472;
      kellolaitteet[p].Eriajat = 5000;
    }
    std::snprintf(Laite().nimi, sizeof Laite().nimi, "Portti 5");
    porttinumero_ = Vapaa_Tcp_Portti();
  }
  void TearDown() override {
    Pysayta_Saie();
    Sulje_Yhteys();
    if (Kuuntelun_Lopetus()) ResetEvent(Kuuntelun_Lopetus());
    Porttitesti::TearDown();
  }

  // The tags posted to the main window so far: (time, tag).
  std::vector<std::pair<std::int32_t, std::uint32_t>> Tagit() {
    pftest::Pump();
    std::vector<std::pair<std::int32_t, std::uint32_t>> tulos;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(paaikkuna, WM_TUNNISTE_LUETTU))
      tulos.emplace_back(static_cast<std::int32_t>(v.wParam), static_cast<std::uint32_t>(v.lParam));
    return tulos;
  }
  int Kasittele(int portti, const std::string& lohko, std::int32_t aika) {
    // An exact copy: a read past the block is caught by the sanitizer.
    std::vector<unsigned char> tavut(lohko.begin(), lohko.end());
    return Kasittele_BISA_Lohko(portti, tavut.data(), static_cast<int>(tavut.size()), aika);
  }
  std::string Loki() const { return Lue_Tiedosto(Polku("Vantra.log")); }

  // The simulated reader connected through the PC's wait and greeted, the
  // port's reader thread started on the connection.
  void Aloita_Lukija(Bisa_Lukija& lukija) {
    std::thread yhdistaja([&] { lukija.Yhdista(porttinumero_); });
    const SOCKET s = Odota_BISA_Yhteytta(paaikkuna, porttinumero_, 30);
    yhdistaja.join();
    ASSERT_NE(s, INVALID_SOCKET);
    ASSERT_EQ(lukija.Lue(48), TERVEHDYS);
    Kellolaite& l = Laite();
    l.soketti = s;
    l.osoite.sin_family = AF_INET;
    l.osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    l.soketin_tapahtuma = WSACreateEvent();
    ASSERT_NE(l.soketin_tapahtuma, nullptr);
    l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    l.pysaytys_tapahtumalla = 1;
    l.TimeOut = 5000;
    l.Polling = 5;
    Kaynnista(Lue_BISA_Lukijaa_saie);
  }
  // Sends the block read at the time and waits until the reader has taken it in.
  void Laheta(Bisa_Lukija& lukija, const std::string& lohko, std::int32_t aika) {
    testikello = aika;
    ASSERT_TRUE(lukija.Kirjoita(lohko));
    ASSERT_TRUE(Odota_Ehtoa([&] { return Laite().sanomaaika.load() == static_cast<std::uint32_t>(aika); }));
  }

  int porttinumero_ = 0;
};

// ---- Waiting for the reader ----------------------------------------------------------------

TEST_F(Yr9701, YhdistavaLukijaSaaTervehdyksen) {
  Bisa_Lukija lukija;
  std::string saatu;
  std::thread simulaattori([&] {
    if (lukija.Yhdista(porttinumero_)) saatu = lukija.Lue(49, 500);
  });
  const SOCKET s = Odota_BISA_Yhteytta(paaikkuna, porttinumero_, 30);
  simulaattori.join();
  ASSERT_NE(s, INVALID_SOCKET);
  // Exactly the greeting, nothing after it.
  EXPECT_EQ(saatu, TERVEHDYS);
  closesocket(s);
  // The listening socket is closed: nobody else gets in.
  sockaddr_in pc{};
  pc.sin_family = AF_INET;
  pc.sin_port = htons(static_cast<std::uint16_t>(porttinumero_));
  pc.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int t = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  EXPECT_NE(::connect(t, reinterpret_cast<sockaddr*>(&pc), sizeof pc), 0);
  ::close(t);
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(Yr9701, ListaltaPuuttuvaTorjutaanJaOdotusJatkuu) {
  Kirjoita_Asetus("YR9701", "Sallitut", "10.1.2.3; 127.0.0.2");
  Bisa_Lukija vieras, oma;
  std::string vieraalle, omalle;
  std::thread simulaattori([&] {
    // The refused peer is closed without a greeting; the wait goes on.
    if (vieras.Yhdista(porttinumero_, "127.0.0.1")) vieraalle = vieras.Lue(48);
    if (oma.Yhdista(porttinumero_, "127.0.0.2")) omalle = oma.Lue(48);
  });
  const SOCKET s = Odota_BISA_Yhteytta(paaikkuna, porttinumero_, 30);
  simulaattori.join();
  EXPECT_EQ(vieraalle, "");
  EXPECT_TRUE(vieras.Suljettu());
  ASSERT_NE(s, INVALID_SOCKET);
  EXPECT_EQ(omalle, TERVEHDYS);
  sockaddr_in vastapuoli{};
  socklen_t koko = sizeof vastapuoli;
  ASSERT_EQ(::getpeername(s, reinterpret_cast<sockaddr*>(&vastapuoli), &koko), 0);
  EXPECT_EQ(vastapuoli.sin_addr.s_addr, htonl(0x7F000002));
  closesocket(s);
  EXPECT_NE(Loki().find("YR9701 Rejected accept 127.0.0.1"), std::string::npos) << Loki();
  EXPECT_EQ(Loki().find("127.0.0.2"), std::string::npos) << Loki();
}

TEST_F(Yr9701, IlmanListaaJokainenPaaseeEikaMitaanKirjata) {
  Bisa_Lukija lukija;
  std::string saatu;
  std::thread simulaattori([&] {
    if (lukija.Yhdista(porttinumero_, "127.0.0.3")) saatu = lukija.Lue(48);
  });
  const SOCKET s = Odota_BISA_Yhteytta(paaikkuna, porttinumero_, 30);
  simulaattori.join();
  ASSERT_NE(s, INVALID_SOCKET);
  EXPECT_EQ(saatu, TERVEHDYS);
  closesocket(s);
  EXPECT_EQ(Loki().find("Rejected"), std::string::npos);
}

TEST_F(Yr9701, OmaLopetusPaattaaOdotuksenJaVerkonLopetusEi) {
  ASSERT_NE(Kuuntelun_Lopetus(), nullptr);
  // The PC network's listen-stop event, set earlier, neither ends the wait
  // nor is reset by it.
  SetEvent(Kuuntelun_Lopetus());
  HANDLE lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(lopetus, nullptr);
  std::atomic<bool> valmis{false};
  SOCKET tulos = 0;
  // An hour's wait: only the stop event ends it here.
  std::thread odottaja([&] {
    tulos = Odota_BISA_Yhteytta(nullptr, porttinumero_, 3600, lopetus);
    valmis = true;
  });
  // The wait listens: a peer is greeted, so the network's event did not end it.
  Bisa_Lukija ensimmainen;
  ASSERT_TRUE(ensimmainen.Yhdista(porttinumero_));
  EXPECT_EQ(ensimmainen.Lue(48), TERVEHDYS);
  odottaja.join();
  EXPECT_NE(tulos, INVALID_SOCKET);
  if (tulos != INVALID_SOCKET) closesocket(tulos);
  EXPECT_EQ(WaitForSingleObject(Kuuntelun_Lopetus(), 0), WAIT_OBJECT_0);

  valmis = false;
  std::thread toinen([&] {
    tulos = Odota_BISA_Yhteytta(nullptr, porttinumero_, 3600, lopetus);
    valmis = true;
  });
  SetEvent(lopetus);
  const bool loppui = Odota_Ehtoa([&] { return valmis.load(); }, 60000);
  if (!loppui) {
    // Let a wait that missed the event go, so the thread can be joined.
    Bisa_Lukija vapauttaja;
    vapauttaja.Yhdista(porttinumero_);
  }
  toinen.join();
  EXPECT_TRUE(loppui);
  EXPECT_EQ(tulos, INVALID_SOCKET);
  EXPECT_EQ(WaitForSingleObject(Kuuntelun_Lopetus(), 0), WAIT_OBJECT_0);
  CloseHandle(lopetus);
}

// ---- Opening the port ------------------------------------------------------------------

// The opening does not wait for the reader: it returns with nobody
// connecting, and a reader that connects later is greeted, announced and read.
TEST_F(Yr9701, AvausEiOdotaLukijaaJaMyohemminYhdistavaLuetaan) {
  const std::uint8_t liput = oletuslaite.LiputA;
  oletuslaite.LiputA |= LAITE_A_NAYTAKAIKKI;
  Laite().TimeOut = 5000;
  Laite().Polling = 5;
  ASSERT_EQ(Avaa_TCP_Portti(472, PORTTI, porttinumero_), 0);
  EXPECT_GT(Laite().tila.load(), 0);
  Bisa_Lukija lukija;
  ASSERT_TRUE(lukija.Yhdista(porttinumero_));
  EXPECT_EQ(lukija.Lue(48), TERVEHDYS);
  testikello = KELLO_10 + 500;
  ASSERT_TRUE(lukija.Kirjoita(Lohko({0x1234, 0x5678})));
  EXPECT_TRUE(Odota_Ehtoa([this] { return Tagit().size() >= 2; }, 60000));
  EXPECT_EQ(Tagit(), (std::vector<std::pair<std::int32_t, std::uint32_t>>{{KELLO_10 + 500, 0x1234},
                                                                          {KELLO_10 + 500, 0x5678}}));
  // The box of the reader's start comes from its thread through the main window.
  EXPECT_TRUE(Odota_Ehtoa([this] { return !vastaaja_.shown.empty(); }, 60000));
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "5. lukija aloittaa, IP=127.0.0.1");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Muutos verkkoyhteyksiin");
  EXPECT_EQ(Laite().osoite.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
  EXPECT_EQ(Sulje_Portti(PORTTI), 0);
  oletuslaite.LiputA = liput;
}

// The port's stop ends a reader thread still waiting for its reader.
TEST_F(Yr9701, LopetusOdotuksenAikanaPaattaaSaikeen) {
  ASSERT_EQ(Avaa_TCP_Portti(472, PORTTI, porttinumero_), 0);
  ASSERT_NE(Laite().lopetus, nullptr);
  SetEvent(Laite().lopetus);
  // A wait that ran out by itself would end in -4; only the stop gives -77.
  EXPECT_EQ(Odota_Lukijan_Loppu(PORTTI, 120000), 1);
  EXPECT_EQ(Laite().tila.load(), -77);
  EXPECT_EQ(Laite().soketti, -1);
  EXPECT_EQ(Loki().find("ei ottanut yhteyttä"), std::string::npos) << Loki();
  EXPECT_EQ(Sulje_Portti(PORTTI), 0);
}

// A reader that connects after the opening returned, but whose socket
// cannot be watched, ends its thread having let go of the port's light and
// buffer: nobody else is left to do it.
TEST_F(Yr9701, MyohemminYhdistanytEiJataValoaKunSokettiaEiVoiKuunnella) {
  ASSERT_EQ(Avaa_TCP_Portti(472, PORTTI, porttinumero_), 0);
  ASSERT_GE(Laite().valo, 0);
  ASSERT_NE(Laite().puskuri, nullptr);
  // The socket event gone: the reader's socket cannot be bound to it.
  const HANDLE tapahtuma = Laite().soketin_tapahtuma;
  Laite().soketin_tapahtuma = nullptr;
  WSACloseEvent(tapahtuma);
  Bisa_Lukija lukija;
  ASSERT_TRUE(lukija.Yhdista(porttinumero_));
  EXPECT_EQ(lukija.Lue(48), TERVEHDYS);
  EXPECT_EQ(Odota_Lukijan_Loppu(PORTTI, 120000), 1);
  EXPECT_EQ(Laite().tila.load(), -3);
  EXPECT_EQ(Laite().valo, -1);
  EXPECT_EQ(Laite().puskuri, nullptr);
  EXPECT_EQ(Laite().soketti, -1);
  EXPECT_EQ(Sulje_Portti(PORTTI), 0);
}

// A port whose reader ended by itself is opened again with a new shutdown
// event; the old one is closed, not left behind.
TEST_F(Yr9701, UudelleenAvausSulkeeEdellisenLopetustapahtuman) {
  ASSERT_EQ(Avaa_TCP_Portti(472, PORTTI, porttinumero_), 0);
  const HANDLE vanha = Laite().lopetus;
  ASSERT_NE(vanha, nullptr);
  SetEvent(vanha);
  ASSERT_EQ(Odota_Lukijan_Loppu(PORTTI, 120000), 1);
  ASSERT_EQ(Laite().tila.load(), -77);
  ASSERT_EQ(Avaa_TCP_Portti(472, PORTTI, porttinumero_), 0);
  EXPECT_NE(Laite().lopetus, vanha);
  EXPECT_FALSE(SetEvent(vanha));
  // The new opening waits for its reader as the first did.
  Bisa_Lukija lukija;
  ASSERT_TRUE(lukija.Yhdista(porttinumero_));
  EXPECT_EQ(lukija.Lue(48), TERVEHDYS);
  EXPECT_EQ(Sulje_Portti(PORTTI), 0);
  EXPECT_EQ(Laite().valo, -1);
}

// The PC network's listen-stop event stays as it was when a YR9701 port opens
// and its reader connects.
TEST_F(Yr9701, AvausEiNollaaVerkonKuuntelunLopetusta) {
  ASSERT_NE(Kuuntelun_Lopetus(), nullptr);
  SetEvent(Kuuntelun_Lopetus());
  Bisa_Lukija lukija;
  std::string tervehdys;
  std::thread simulaattori([&] {
    if (lukija.Yhdista(porttinumero_)) tervehdys = lukija.Lue(48);
  });
  const int avattu = Avaa_TCP_Portti(472, PORTTI, porttinumero_);
  simulaattori.join();
  EXPECT_EQ(avattu, 0);
  EXPECT_EQ(tervehdys, TERVEHDYS);
  EXPECT_EQ(WaitForSingleObject(Kuuntelun_Lopetus(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(Sulje_Portti(PORTTI), 0);
}

// ---- The reader thread -----------------------------------------------------------------

TEST_F(Yr9701, UudelleenLuettuEriajanSisallaEiTuleJaAikaSiirtyy) {
  // What the port's table held before its reader started is forgotten.
  ASSERT_EQ(Kasittele(PORTTI, Lohko({0x1234}), KELLO_10 - 1000), 1);
  Bisa_Lukija lukija;
  ASSERT_NO_FATAL_FAILURE(Aloita_Lukija(lukija));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() == 10; }));
  const std::int32_t t1 = KELLO_10, t2 = KELLO_10 + 3000, t3 = KELLO_10 + 7000, t4 = KELLO_10 + 12001;
  Laheta(lukija, Lohko({0x1234}), t1);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Tagit().size() == 2; }));
  // Within 5 s of the last read: not again, but the time moves on.
  Laheta(lukija, Lohko({0x1234}), t2);
  Laheta(lukija, Lohko({0x1234}), t3);
  // After a longer pause it is a new passing.
  Laheta(lukija, Lohko({0x1234}), t4);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Tagit().size() == 3; }));
  const auto tagit = Tagit();
  EXPECT_EQ(tagit[1], std::make_pair(t1, 0x1234u));
  EXPECT_EQ(tagit[2], std::make_pair(t4, 0x1234u));
  // The reader ends on the reader's close and tells of it.
  Laite().LiputA = LAITE_A_NAYTAKAIKKI;
  lukija.Sulje();
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -77);
  EXPECT_EQ(Laite().soketti, -1);
  pftest::Pump();
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Portti 5 lopetti, IP=127.0.0.1, tapahtumia 3");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Muutos verkkoyhteyksiin");
}

TEST_F(Yr9701, LohkoJonkaPituusEiTasmaaOhitetaan) {
  Bisa_Lukija lukija;
  ASSERT_NO_FATAL_FAILURE(Aloita_Lukija(lukija));
  const std::string hyva = Lohko({0x0A0B0C0D});
  const struct {
    const char* nimi;
    std::string lohko;
  } tapaukset[] = {
      {"length field one longer", Lohko({0x111}, 64)},
      {"length field one shorter", Lohko({0x222}, 62)},
      {"cut short", Lohko({0x333, 0x334}).substr(0, 70)},
      {"bytes after the block", Lohko({0x444}) + "xyz"},
      {"not BI", "BX" + Lohko({0x555}).substr(2)},
      {"kind 2", Lohko({0x666}).replace(14, 1, "\x02")},
  };
  std::int32_t aika = KELLO_10;
  for (const auto& t : tapaukset) Laheta(lukija, t.lohko, aika += 100);
  // A good block after them: once it is posted, all before it were handled.
  Laheta(lukija, hyva, aika += 100);
  ASSERT_TRUE(Odota_Ehtoa([this] { return !Tagit().empty(); }));
  const auto tagit = Tagit();
  ASSERT_EQ(tagit.size(), 1u);
  EXPECT_EQ(tagit[0], std::make_pair(aika, 0x0A0B0C0Du));
}

TEST_F(Yr9701, AjokieltoPudottaaLohkot) {
  // The port's own ban and the general one: the blocks are dropped whole,
  // the table of recent tags is left as it was.
  for (const bool yleinen : {false, true}) {
    SCOPED_TRACE(yleinen);
    Bisa_Lukija lukija;
    ASSERT_NO_FATAL_FAILURE(Aloita_Lukija(lukija));
    Aseta_Laitelippu(yleinen ? oletuslaite.LiputC : Laite().LiputC, LAITE_C_AJOKIELTO, true);
    ASSERT_TRUE(lukija.Kirjoita(Lohko({0x5151})));
    // The close is read after whatever came before it.
    lukija.Sulje();
    ASSERT_TRUE(Saie_Paattyi());
    Aseta_Laitelippu(oletuslaite.LiputC, LAITE_C_AJOKIELTO, false);
    Laite().LiputC = 0;
    EXPECT_TRUE(Tagit().empty());
    EXPECT_EQ(Laite().sanomia, 0u);
    // Not taken as read: the same tag a moment later is a passing.
    EXPECT_EQ(Kasittele(PORTTI, Lohko({0x5151}), KELLO_10 + 1), 1);
    Tyhjenna_BISA_Taulu(PORTTI);
    pftest::Pump();
    kirjatut_viestit.clear();
    Laite().sanomia = 0;
    Sulje_Yhteys();
  }
}

// ---- The table of recent tags ------------------------------------------------------------

TEST_F(Yr9701, LohkonPituusTarkistetaanEnnenLukuja) {
  // Read straight from exact copies: nothing past the bytes is touched.
  EXPECT_EQ(Kasittele(PORTTI, Lohko({0x101}), KELLO_10), 1);
  EXPECT_EQ(Kasittele(PORTTI, Lohko({0x102}, 64), KELLO_10), -1);
  EXPECT_EQ(Kasittele(PORTTI, Lohko({0x103}).substr(0, 60), KELLO_10), -1);
  EXPECT_EQ(Kasittele(PORTTI, Lohko({}).substr(0, 47), KELLO_10), -1);
  EXPECT_EQ(Kasittele(PORTTI, std::string("BI"), KELLO_10), -1);
  // A block of exactly 48 bytes is a header only.
  EXPECT_EQ(Kasittele(PORTTI, Lohko({}, 48).substr(0, 48), KELLO_10), -1);
  // 48 + 13 bytes: one read, its tag number within the block.
  std::string lyhyt = Lohko({0x104}).substr(0, 61);
  lyhyt[12] = 61;
  EXPECT_EQ(Kasittele(PORTTI, lyhyt, KELLO_10), 1);
  // Tag 0 is no tag.
  EXPECT_EQ(Kasittele(PORTTI, Lohko({0, 0x105}), KELLO_10), 1);
  const auto tagit = Tagit();
  ASSERT_EQ(tagit.size(), 3u);
  EXPECT_EQ(tagit[0].second, 0x101u);
  EXPECT_EQ(tagit[1].second, 0x104u);
  EXPECT_EQ(tagit[2].second, 0x105u);
}

TEST_F(Yr9701, TaydessaTaulussaUusiTuleeVainVanhanTilalle) {
  std::vector<std::uint32_t> ensimmaiset, toiset;
  for (std::uint32_t t = 1; t <= 60; ++t) ensimmaiset.push_back(1000 + t);
  for (std::uint32_t t = 61; t <= 105; ++t) toiset.push_back(1000 + t);
  ASSERT_EQ(Kasittele(PORTTI, Lohko(ensimmaiset), KELLO_10), 60);
  ASSERT_EQ(Kasittele(PORTTI, Lohko(toiset), KELLO_10 + 2000), 45);
  // All 105 are recent: a new tag has no room.
  EXPECT_EQ(Kasittele(PORTTI, Lohko({777}), KELLO_10 + 3000), 0);
  // The first 60 are read again and stay recent.
  ASSERT_EQ(Kasittele(PORTTI, Lohko(ensimmaiset), KELLO_10 + 4000), 0);
  // At 10:00:07.500 only the other 45 (last read at 10:00:02) are older than 5 s.
  EXPECT_EQ(Kasittele(PORTTI, Lohko({777}), KELLO_10 + 7500), 1);
  EXPECT_EQ(Kasittele(PORTTI, Lohko({778}), KELLO_10 + 7500), 1);
  const auto tagit = Tagit();
  ASSERT_EQ(tagit.size(), 107u);
  EXPECT_EQ(tagit[105], std::make_pair(KELLO_10 + 7500, 777u));
  EXPECT_EQ(tagit[106], std::make_pair(KELLO_10 + 7500, 778u));
  EXPECT_NE(Loki().find("tunnistetaulu täynnä"), std::string::npos);
}

TEST_F(Yr9701, TaysiTauluIlmanVanhojaEiOtaUutta) {
  std::vector<std::uint32_t> tagit;
  for (std::uint32_t t = 1; t <= 100; ++t) tagit.push_back(t);
  ASSERT_EQ(Kasittele(PORTTI, Lohko(tagit), KELLO_10), 100);
  ASSERT_EQ(Kasittele(PORTTI, Lohko({101, 102, 103, 104, 105}), KELLO_10 + 1000), 5);
  // Threshold 10:00:00.999: the first hundred are older, the last five not.
  EXPECT_EQ(Kasittele(PORTTI, Lohko({200}), KELLO_10 + 5999), 1);
  // Threshold 10:00:00.000: none older.
  EXPECT_EQ(Kasittele(PORTTI, Lohko({201}), KELLO_10 + 5000), 0);
}

TEST_F(Yr9701, PortitPitavatOmatTaulunsa) {
  EXPECT_EQ(Kasittele(PORTTI, Lohko({42}), KELLO_10), 1);
  // The same tag on the other port is its own passing.
  EXPECT_EQ(Kasittele(TOINEN_PORTTI, Lohko({42}), KELLO_10 + 1000), 1);
  EXPECT_EQ(Kasittele(PORTTI, Lohko({42}), KELLO_10 + 2000), 0);
  // Clearing one port's table leaves the other's.
  Tyhjenna_BISA_Taulu(TOINEN_PORTTI);
  EXPECT_EQ(Kasittele(PORTTI, Lohko({42}), KELLO_10 + 3000), 0);
  EXPECT_EQ(Kasittele(TOINEN_PORTTI, Lohko({42}), KELLO_10 + 3000), 1);
  // Each port's own separate-passing interval.
  kellolaitteet[TOINEN_PORTTI].Eriajat = 500;
  EXPECT_EQ(Kasittele(TOINEN_PORTTI, Lohko({42}), KELLO_10 + 3600), 1);
  EXPECT_EQ(Kasittele(PORTTI, Lohko({42}), KELLO_10 + 3600), 0);
}

}  // namespace
