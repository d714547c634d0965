// The network key over real sockets on 127.0.0.1: the bytes of a keyed
// block, two ends with the same key exchanging many messages, peers with
// another key or none refused, a changed or replayed block dropped while
// the connection goes on, the key kept protected in the settings, and the
// monitor's line.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "frame/kehys.h"
#include "racedata/saieilmoitus.h"
#include "racedata/salasanat.h"
#include "network/asiakas.h"
#include "network/lahetys.h"
#include "network/lohkot.h"
#include "network/osoitteet.h"
#include "network/palvelin.h"
#include "network/verkko.h"
#include "network/yhteysmonitori.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/tiiviste.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "support/odotus.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "verkkotesti.h"

namespace {

constexpr const char* AVAIN = "salainen-avain";
constexpr const char* TERVEHDYS = "<alive>AVAINPC-1</alive>";

// The messages from peers the main window got, without their origin field.
std::vector<std::string> saapuneet;

// The main window: own messages go to the sending path, a peer's are kept.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_VERKKOSANOMA) {
    if (wParam != 0) return CmdVerkkoSanoma(ikkuna, viesti, wParam, lParam);
    char* lohko = reinterpret_cast<char*>(lParam);
    std::string teksti(lohko);
    teksti.resize(static_cast<std::size_t>(Sanomalahteen_Alku(teksti.data(), static_cast<int>(teksti.size()), nullptr)));
    saapuneet.push_back(teksti);
    Unohda_Sanoman_Lahettaja(lohko);
    Vapauta_Muisti(nullptr, lohko);
    return 0;
  }
  if (viesti == WM_SOKETTI_ILMOITUS) return MsgSokettiIlmoitus(ikkuna, viesti, wParam, lParam);
  if (viesti == VIESTI_SAIEILMOITUS) return MsgSaieilmoitus(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}


std::string Laskuri(std::uint64_t n) {
  std::string tavut(8, '\0');
  for (int i = 0; i < 8; ++i) tavut[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * (7 - i))) & 0xFF);
  return tavut;
}

// A keyed block as a peer that connected frames it with its key.
std::string Avaimella(const std::string& avain, std::uint64_t laskuri, const std::string& runko, int jarjestys = 0) {
  char otsake[16];
  std::snprintf(otsake, sizeof otsake, "%04dk%05d", static_cast<int>(runko.size()), jarjestys);
  const std::string tieto = std::string("L") + otsake + Laskuri(laskuri) + runko;
  unsigned char tarkiste[HMAC_SHA256_PITUUS];
  EXPECT_TRUE(Hmac_Sha256(avain.data(), avain.size(), tieto.data(), tieto.size(), tarkiste));
  return otsake + runko + Laskuri(laskuri) + std::string(reinterpret_cast<char*>(tarkiste), sizeof tarkiste);
}

std::string Heksoina(const std::string& tavut) {
  std::string tulos;
  char pari[3];
  for (unsigned char c : tavut) {
    std::snprintf(pari, sizeof pari, "%02x", c);
    tulos += pari;
  }
  return tulos;
}

// A peer end with its own connection to the listener.
class Vertainen : public verkkotesti::Vastapuoli {
 public:
  explicit Vertainen(int portti) : verkkotesti::Vastapuoli(portti) {}
  // The listener's keyed greeting: header, body and the 40 bytes after it.
  std::string Lue_Avaimellinen() {
    const std::string otsake = Lue(10);
    if (otsake.size() != 10) return otsake;
    return otsake + Lue(static_cast<std::size_t>(std::atoi(otsake.substr(0, 4).c_str())) + LOHKON_TODISTE);
  }
};

class Verkkoavain : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    aiemmat_asetukset_ = verkkoasetukset;
    std::memcpy(aiempi_nimi_, oma_nimi, sizeof aiempi_nimi_);
    aiempia_lahtevia_ = lahetysyhteyksia.load();
    aiemmin_alustettu_ = verkko_alustettu;
    aiempi_paaikkuna_ = paaikkuna;
    Nollaa_Verkkotaulut();
    verkkoasetukset = Verkkoasetukset{};
    verkkoasetukset.Seuranta = 0;
    verkko_alustettu = true;
    lahetysyhteyksia = 0;
    // Only the listener's own peers: the allow-list names loopback.
    ASSERT_TRUE(WritePrivateProfileString("Network", "Sallitut", "127.0.0.1", ini_polku));
    Lue_Asetukset();
    portti_ = Vapaa_Tcp_Portti();
    ASSERT_GT(portti_, 0);
    verkkoasetukset.Portti = portti_;
    std::snprintf(oma_nimi, sizeof oma_nimi, "%s", "AVAINPC-1");
    saapuneet.clear();
    Aseta_Sanomalahde("0000AAAA");
    Tyhjenna_Kiertovahti();
    paaikkuna = Luo_Testi_Ikkuna("VerkkoavaintestinPaaikkuna", Paaikkunan_Proseduuri);
    ASSERT_TRUE(IsWindow(paaikkuna));
  }
  void TearDown() override {
    EXPECT_TRUE(Pysayta_Verkkokuuntelu(10000));
    Lopeta_Uudelleenyhdistys();
    for (Lahetysyhteys& y : lahetysyhteydet) {
      const SOCKET s = Irrota_Soketti(y);
      if (s != INVALID_SOCKET) closesocket(s);
    }
    vertaiset_.clear();
    Tyhjenna_Lahetysjonot();
    pftest::Pump();
    DestroyWindow(paaikkuna);
    paaikkuna = aiempi_paaikkuna_;
    WritePrivateProfileString("Network", "Sallitut", nullptr, ini_polku);
    Nollaa_Verkkotaulut();
    Lue_Asetukset();
    // After the read: a key the test left stored is not in force for the next tests.
    Aseta_Verkkoavain(nullptr, 0);
    verkkoasetukset = aiemmat_asetukset_;
    std::memcpy(oma_nimi, aiempi_nimi_, sizeof aiempi_nimi_);
    lahetysyhteyksia = aiempia_lahtevia_;
    verkko_alustettu = aiemmin_alustettu_;
    Aseta_Sanomalahde(nullptr);
    Tyhjenna_Kiertovahti();
    saapuneet.clear();
    Testikansio::TearDown();
  }
  // [Network] read again (the allow-list), the settings of the test kept.
  static void Lue_Asetukset() {
    lahetysyhteyksia = -1;
    const Verkkoasetukset asetukset = verkkoasetukset;
    char nimi[64];
    std::memcpy(nimi, oma_nimi, sizeof nimi);
    Alusta_Verkko();
    verkkoasetukset = asetukset;
    std::memcpy(oma_nimi, nimi, sizeof nimi);
    lahetysyhteyksia = 0;
  }
  Vertainen& Yhdista() {
    vertaiset_.push_back(std::make_unique<Vertainen>(portti_));
    EXPECT_TRUE(vertaiset_.back()->Auki());
    return *vertaiset_.back();
  }
  std::string Loki() const { return Lue_Tiedosto(Polku("Vantra.log")); }

  int portti_ = 0;
  pftest::ScriptedResponder vastaaja_;
  std::vector<std::unique_ptr<Vertainen>> vertaiset_;

 private:
  Verkkoasetukset aiemmat_asetukset_{};
  char aiempi_nimi_[64] = {};
  int aiempia_lahtevia_ = -1;
  bool aiemmin_alustettu_ = false;
  HWND aiempi_paaikkuna_ = nullptr;
};

// The bytes on the wire: no key, today's block; with the key the header's
// mark, the count and the hash (worked out apart from this code).
TEST_F(Verkkoavain, LohkonTavutAvaimellaJaIlman) {
  int pari[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pari), 0);
  Lohkotodennus lahettava{'L'};
  ASSERT_EQ(SendMsgBlock(pari[0], 8, "<I>1</I>", 7, 0, &lahettava), 0);
  char puskuri[200] = {};
  ASSERT_EQ(::recv(pari[1], puskuri, sizeof puskuri, 0), 18);
  EXPECT_EQ(std::string(puskuri, 18), "0008 00007<I>1</I>");

  Aseta_Verkkoavain(AVAIN, static_cast<int>(std::strlen(AVAIN)));
  for (int kerta = 0; kerta < 2; ++kerta) {
    ASSERT_EQ(SendMsgBlock(pari[0], 8, "<I>1</I>", 7, 0, &lahettava), 0);
    std::string tavut;
    while (tavut.size() < 58) {
      const ssize_t k = ::recv(pari[1], puskuri, sizeof puskuri, 0);
      ASSERT_GT(k, 0);
      tavut.append(puskuri, static_cast<std::size_t>(k));
    }
    ASSERT_EQ(tavut.size(), 58u);
    EXPECT_EQ(tavut.substr(0, 10), "0008k00007");
    EXPECT_EQ(tavut.substr(10, 8), "<I>1</I>");
    EXPECT_EQ(Heksoina(tavut.substr(18, 8)), kerta == 0 ? "0000000000000000" : "0000000000000001");
    EXPECT_EQ(Heksoina(tavut.substr(26)), kerta == 0
                                              ? "2821c4f123f3541871259c8acc2771de1cd1374bb510edf1d3baf8ff174bf7c7"
                                              : "53253ea9a98cd774af6ff9b4ddecd27d12db4a1a0b79309793faff551487f721");
  }
  ::close(pari[0]);
  ::close(pari[1]);
}

// A keyed block that asks for an acknowledgement is marked 'K', read and
// acknowledged by a keyed reader.
TEST_F(Verkkoavain, KuittausAvaimella) {
  Aseta_Verkkoavain(AVAIN, static_cast<int>(std::strlen(AVAIN)));
  int pari[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pari), 0);
  Lohkotodennus lahettava{'L'};
  Lohkotodennus lukeva{'P'};
  auto lahetys = std::async(std::launch::async, [&] { return SendMsgBlock(pari[0], 8, "<I>1</I>", 3, 1, &lahettava); });
  char otsake[11] = {};
  ASSERT_EQ(::recv(pari[1], otsake, 10, MSG_PEEK | MSG_WAITALL), 10);
  EXPECT_STREQ(otsake, "0008K00003");
  char puskuri[64];
  std::uint32_t saatu = 0;
  EXPECT_EQ(ReceiveMsgBlock(pari[1], &saatu, puskuri, sizeof puskuri, &lukeva), 0);
  EXPECT_EQ(std::string(puskuri, saatu), "<I>1</I>");
  EXPECT_EQ(lahetys.get(), 0);
  EXPECT_TRUE(lukeva.hyvaksytty);
  EXPECT_EQ(lukeva.seuraava, 1u);
  ::close(pari[0]);
  ::close(pari[1]);
}

// Two ends with the same key: the outgoing link of this PC and the listener
// of this PC, over 127.0.0.1. Every one of 10 000 messages arrives, once and
// in order, and nothing is refused.
TEST_F(Verkkoavain, SamaAvainKymmenenTuhattaSanomaaPerille) {
  Aseta_Verkkoavain(AVAIN, static_cast<int>(std::strlen(AVAIN)));
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Lahetysyhteys& y = lahetysyhteydet[0];
  y.osoite = htonl(INADDR_LOOPBACK);
  y.portti = static_cast<std::uint16_t>(portti_);
  y.lohkolaskuri = 0;
  lahetysyhteyksia = 1;
  ASSERT_EQ(Avaa_Lahetysyhteydet(paaikkuna), 1);
  ASSERT_NE(y.soketti.load(), INVALID_SOCKET);
  // Both greetings passed: the listener knows the link's name, the link the listener's.
  ASSERT_TRUE(Odota_Ehtoa([] { return std::strcmp(vastaanottoyhteydet[0].nimi, "AVAINPC-1") == 0; }, 120000));
  ASSERT_TRUE(Odota_Ehtoa([&y] { return std::strcmp(y.nimi, "AVAINPC-1") == 0; }, 120000));

  constexpr int SANOMIA = 10000;
  const auto alku = std::chrono::steady_clock::now();
  for (int i = 1; i <= SANOMIA; ++i) {
    char sanoma[160];
    const int n = std::snprintf(sanoma, sizeof sanoma,
                                "<u10><search><Bib>%d</Bib></search><Competitor><Finishtime>%d</Finishtime>"
                                "</Competitor></u10>",
                                i, 36000000 + i);
    ASSERT_NE(Kirjoita_Verkkoon(1, n, sanoma), 0);
    // The main window takes its posted messages as it goes; a sender that
    // outruns its link's queue (a loaded machine) would drop the oldest by
    // design, so the test keeps within it.
    if (i % 200 == 0) {
      pftest::Pump();
      ASSERT_TRUE(Odota_Ehtoa([] { return Lahetysjonossa(0) < LAHETYSJONON_KOKO / 5; }, 120000));
    }
  }
  ASSERT_TRUE(Odota_Ehtoa([] { return saapuneet.size() >= SANOMIA; }, 120000)) << saapuneet.size() << "\n" << Loki();
  const auto kesto = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - alku);
  std::printf("10000 keyed messages over 127.0.0.1: %lld ms\n", static_cast<long long>(kesto.count()));
  ASSERT_EQ(saapuneet.size(), static_cast<std::size_t>(SANOMIA));
  for (int i = 1; i <= SANOMIA; ++i) {
    char odotettu[160];
    std::snprintf(odotettu, sizeof odotettu,
                  "<u10><search><Bib>%d</Bib></search><Competitor><Finishtime>%d</Finishtime></Competitor></u10>", i,
                  36000000 + i);
    ASSERT_EQ(saapuneet[static_cast<std::size_t>(i - 1)], odotettu) << i;
  }
  EXPECT_EQ(Loki().find("Verkkolohko hylätty"), std::string::npos) << Loki();
  EXPECT_EQ(Loki().find("pudotettu"), std::string::npos) << Loki();
  EXPECT_EQ(vastaanottoyhteydet[0].sanomia.load(), static_cast<std::uint32_t>(SANOMIA + 1));
}

// A peer with another key, and one with none, is refused at its greeting
// and logged with its address; what it sends after is never handed on.
TEST_F(Verkkoavain, VaaraAvainJaAvaimetonTorjutaan) {
  Aseta_Verkkoavain(AVAIN, static_cast<int>(std::strlen(AVAIN)));
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);

  Vertainen& vaara = Yhdista();
  const std::string tervehdys = vaara.Lue_Avaimellinen();
  ASSERT_EQ(tervehdys.size(), 10 + std::strlen(TERVEHDYS) + LOHKON_TODISTE);
  EXPECT_EQ(tervehdys.substr(0, 10 + std::strlen(TERVEHDYS)), std::string("0024k00000") + TERVEHDYS);
  ASSERT_TRUE(vaara.Kirjoita(Avaimella("toinen-avain", 0, "<alive>VAARA</alive>") +
                             Avaimella("toinen-avain", 1, "<I>vaara</I>")));
  EXPECT_TRUE(vaara.Suljettu());
  ASSERT_TRUE(Odota_Ehtoa([this] { return Loki().find("Vastapuoli torjuttu") != std::string::npos; }, 120000));
  std::string loki = Loki();
  EXPECT_NE(loki.find("Verkkolohko hylätty 127.0.0.1: tarkiste ei täsmää (eri avain tai muutettu lohko)"),
            std::string::npos)
      << loki;
  EXPECT_NE(loki.find("Vastapuoli torjuttu, verkkoavain ei täsmää 127.0.0.1"), std::string::npos) << loki;
  EXPECT_EQ(loki.find(AVAIN), std::string::npos);
  EXPECT_EQ(loki.find("toinen-avain"), std::string::npos);

  Vertainen& avaimeton = Yhdista();
  ASSERT_EQ(avaimeton.Lue_Avaimellinen().size(), 10 + std::strlen(TERVEHDYS) + LOHKON_TODISTE);
  ASSERT_TRUE(avaimeton.Laheta("<alive>AVAIMETON</alive>"));
  ASSERT_TRUE(avaimeton.Laheta("<I>avaimeton</I>"));
  EXPECT_TRUE(avaimeton.Suljettu());
  ASSERT_TRUE(Odota_Ehtoa(
      [this] {
        return Loki().find("Verkkolohko hylätty 127.0.0.1: ei tarkistetta, vastapuolella ei verkkoavainta") !=
               std::string::npos;
      },
      120000))
      << Loki();
  loki = Loki();
  std::size_t torjuntoja = 0;
  for (std::size_t k = loki.find("Vastapuoli torjuttu, verkkoavain ei täsmää 127.0.0.1"); k != std::string::npos;
       k = loki.find("Vastapuoli torjuttu, verkkoavain ei täsmää 127.0.0.1", k + 1))
    ++torjuntoja;
  EXPECT_EQ(torjuntoja, 2u) << loki;
  pftest::Pump();
  EXPECT_TRUE(saapuneet.empty());
  EXPECT_STREQ(vastaanottoyhteydet[0].nimi, "");
}

// This PC's outgoing link refuses a listener without the key: the listener's
// plain greeting closes the link, logged with its address.
TEST_F(Verkkoavain, LahtevaLinkkiTorjuuAvaimettomanKuuntelijan) {
  Aseta_Verkkoavain(AVAIN, static_cast<int>(std::strlen(AVAIN)));
  int pari[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pari), 0);
  Lahetysyhteys& y = lahetysyhteydet[3];
  y.osoite = htonl(INADDR_LOOPBACK);
  y.todennus = Lohkotodennus{'L'};
  const std::string tervehdys = "0016 00000<alive>X</alive>";
  ASSERT_EQ(::send(pari[1], tervehdys.data(), tervehdys.size(), 0), static_cast<ssize_t>(tervehdys.size()));
  EXPECT_EQ(Lue_Verkkolohko(pari[0], 3, 1), VERKKOLOHKO_TORJUTTU);
  EXPECT_STREQ(y.nimi, "");
  EXPECT_NE(Loki().find("Vastapuoli torjuttu, verkkoavain ei täsmää 127.0.0.1"), std::string::npos) << Loki();

  // And with no key here, a keyed greeting is no greeting either.
  Aseta_Verkkoavain(nullptr, 0);
  y.todennus = Lohkotodennus{'L'};
  // The listener's end frames as 'P'.
  char otsake[16];
  std::snprintf(otsake, sizeof otsake, "%04dk%05d", 16, 0);
  const std::string tieto = std::string("P") + otsake + Laskuri(0) + "<alive>Y</alive>";
  unsigned char tarkiste[HMAC_SHA256_PITUUS];
  ASSERT_TRUE(Hmac_Sha256(AVAIN, std::strlen(AVAIN), tieto.data(), tieto.size(), tarkiste));
  const std::string avaimellinen = otsake + std::string("<alive>Y</alive>") + Laskuri(0) +
                 std::string(reinterpret_cast<char*>(tarkiste), sizeof tarkiste);
  ASSERT_EQ(::send(pari[1], avaimellinen.data(), avaimellinen.size(), 0), static_cast<ssize_t>(avaimellinen.size()));
  EXPECT_EQ(Lue_Verkkolohko(pari[0], 3, 1), VERKKOLOHKO_TORJUTTU);
  EXPECT_STREQ(y.nimi, "");
  EXPECT_NE(Loki().find("Verkkolohko hylätty 127.0.0.1: vastapuolella on verkkoavain, tällä ei"), std::string::npos)
      << Loki();
  ::close(pari[0]);
  ::close(pari[1]);
}

// A block changed on the way (one byte) is dropped and logged, and so is a
// block played again; the connection stays and the good blocks after them
// arrive.
TEST_F(Verkkoavain, MuutettuJaToistettuLohkoPudotetaanYhteysJatkuu) {
  Aseta_Verkkoavain(AVAIN, static_cast<int>(std::strlen(AVAIN)));
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vertainen& v = Yhdista();
  ASSERT_FALSE(v.Lue_Avaimellinen().empty());
  const std::string ensimmainen = Avaimella(AVAIN, 1, "<I>1</I>");
  std::string muutettu = Avaimella(AVAIN, 2, "<I>2</I>");
  muutettu[13] = '3';  // "<I>2" becomes "<I>3": the hash no longer fits
  ASSERT_EQ(muutettu.substr(10, 8), "<I>3</I>");
  ASSERT_TRUE(v.Kirjoita(Avaimella(AVAIN, 0, "<alive>VERTAINEN</alive>") + ensimmainen + muutettu +
                         Avaimella(AVAIN, 3, "<I>4</I>") + ensimmainen + Avaimella(AVAIN, 4, "<I>5</I>")));
  ASSERT_TRUE(Odota_Ehtoa([] { return saapuneet.size() >= 3; }, 120000)) << Loki();
  pftest::Pump();
  EXPECT_EQ(saapuneet, (std::vector<std::string>{"<I>1</I>", "<I>4</I>", "<I>5</I>"}));
  const std::string loki = Loki();
  EXPECT_NE(loki.find("Verkkolohko hylätty 127.0.0.1: tarkiste ei täsmää (eri avain tai muutettu lohko)"),
            std::string::npos)
      << loki;
  EXPECT_NE(loki.find("Verkkolohko hylätty 127.0.0.1: lohko toistettu"), std::string::npos) << loki;
  EXPECT_EQ(loki.find("Vastapuoli torjuttu"), std::string::npos) << loki;
  // Still open: one more good block arrives.
  ASSERT_TRUE(v.Kirjoita(Avaimella(AVAIN, 9, "<I>6</I>")));
  ASSERT_TRUE(Odota_Ehtoa([] { return saapuneet.size() >= 4; }, 120000)) << Loki();
  EXPECT_EQ(saapuneet.back(), "<I>6</I>");
}

// Once this PC's key has changed, a peer that passed with the old key and
// goes on with it is refused and its connection closed, not kept with every
// block dropped; the same key read again changes nothing (a changed block
// is still only dropped).
TEST_F(Verkkoavain, VaihdettuAvainTorjuuVanhanAvaimenVertaisen) {
  Aseta_Verkkoavain(AVAIN, static_cast<int>(std::strlen(AVAIN)));
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vertainen& v = Yhdista();
  ASSERT_FALSE(v.Lue_Avaimellinen().empty());
  ASSERT_TRUE(v.Kirjoita(Avaimella(AVAIN, 0, "<alive>VERTAINEN</alive>") + Avaimella(AVAIN, 1, "<I>1</I>")));
  ASSERT_TRUE(Odota_Ehtoa([] { return saapuneet.size() >= 1; }, 120000)) << Loki();
  Aseta_Verkkoavain(AVAIN, static_cast<int>(std::strlen(AVAIN)));
  std::string muutettu = Avaimella(AVAIN, 2, "<I>x</I>");
  muutettu[13] = 'y';
  ASSERT_TRUE(v.Kirjoita(muutettu + Avaimella(AVAIN, 3, "<I>2</I>")));
  ASSERT_TRUE(Odota_Ehtoa([] { return saapuneet.size() >= 2; }, 120000)) << Loki();
  EXPECT_EQ(Loki().find("Vastapuoli torjuttu"), std::string::npos) << Loki();

  Aseta_Verkkoavain("uusi-avain", 10);
  ASSERT_TRUE(v.Kirjoita(Avaimella(AVAIN, 4, "<I>3</I>")));
  EXPECT_TRUE(v.Suljettu());
  ASSERT_TRUE(Odota_Ehtoa([this] { return Loki().find("Vastapuoli torjuttu") != std::string::npos; }, 120000)) << Loki();
  EXPECT_NE(Loki().find("Vastapuoli torjuttu, verkkoavain ei täsmää 127.0.0.1"), std::string::npos) << Loki();
  pftest::Pump();
  EXPECT_EQ(saapuneet, (std::vector<std::string>{"<I>1</I>", "<I>2</I>"}));
}

// The key is kept protected in [Network], never in the clear, and the
// network reads it from there.
TEST_F(Verkkoavain, AvainSuojattunaAsetuksissa) {
  Alusta_Salasanasuojaus();
  ASSERT_EQ(Tallenna_Salasana_Asetuksiin("Network", AVAIN), 0);
  const std::string ini = Lue_Tiedosto(ini_polku);
  EXPECT_EQ(ini.find(AVAIN), std::string::npos) << ini;
  EXPECT_NE(ini.find("suojattusalasana="), std::string::npos) << ini;
  EXPECT_FALSE(Verkkoavain_Kaytossa());
  Lue_Asetukset();
  EXPECT_TRUE(Verkkoavain_Kaytossa());
  // The key read back is the one stored: a block framed with it passes.
  int pari[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pari), 0);
  const std::string lohko = Avaimella(AVAIN, 0, "<I>1</I>");
  ASSERT_EQ(::send(pari[1], lohko.data(), lohko.size(), 0), static_cast<ssize_t>(lohko.size()));
  Lohkotodennus lukeva{'P'};
  char puskuri[64];
  std::uint32_t saatu = 0;
  EXPECT_EQ(ReceiveMsgBlock(pari[0], &saatu, puskuri, sizeof puskuri, &lukeva), 0);
  EXPECT_EQ(std::string(puskuri, saatu), "<I>1</I>");
  ::close(pari[0]);
  ::close(pari[1]);
  EXPECT_EQ(Loki().find(AVAIN), std::string::npos);
  // Removed from the settings: no key after the next read.
  ASSERT_EQ(Tallenna_Salasana_Asetuksiin("Network", ""), 0);
  Lue_Asetukset();
  EXPECT_FALSE(Verkkoavain_Kaytossa());
}

// A stored key that cannot be read back is never taken as none: a key no
// peer holds is in force, and it is logged.
TEST_F(Verkkoavain, LukematonAvainEiPoistaAvainta) {
  Alusta_Salasanasuojaus();
  ASSERT_TRUE(WritePrivateProfileString("Network", "suojattusalasana", "0123456789ABCDEF0", ini_polku));
  Lue_Asetukset();
  EXPECT_TRUE(Verkkoavain_Kaytossa());
  EXPECT_NE(Loki().find("Verkkoavainta ei voi lukea kaikki vastapuolet torjutaan"), std::string::npos) << Loki();
  // A peer without a key is refused.
  int pari[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pari), 0);
  const std::string lohko = "0008 00000<I>1</I>";
  ASSERT_EQ(::send(pari[1], lohko.data(), lohko.size(), 0), static_cast<ssize_t>(lohko.size()));
  Lohkotodennus lukeva{'P'};
  char puskuri[64];
  std::uint32_t saatu = 0;
  EXPECT_EQ(ReceiveMsgBlock(pari[0], &saatu, puskuri, sizeof puskuri, &lukeva), VERKKOLOHKO_TODENTAMATON);
  EXPECT_EQ(saatu, 0u);
  ::close(pari[0]);
  ::close(pari[1]);
}

// A stored text too short to be a key, cut or damaged, is a key that
// cannot be read back: never taken as no key.
TEST_F(Verkkoavain, LyhytTallennettuAvainEiPoistaAvainta) {
  Alusta_Salasanasuojaus();
  for (const char* tallennettu : {"A", "0123456789ABCDE", "0000000000000000"}) {
    SCOPED_TRACE(tallennettu);
    Aseta_Verkkoavain(nullptr, 0);
    ASSERT_TRUE(WritePrivateProfileString("Network", "suojattusalasana", tallennettu, ini_polku));
    Lue_Asetukset();
    EXPECT_TRUE(Verkkoavain_Kaytossa());
  }
  // Nothing stored: no key.
  ASSERT_TRUE(WritePrivateProfileString("Network", "suojattusalasana", nullptr, ini_polku));
  Lue_Asetukset();
  EXPECT_FALSE(Verkkoavain_Kaytossa());
}

// True when a block framed with the key passes this PC's check (the key in
// force is that one).
bool Kelpaa_Avaimella(const std::string& avain) {
  int pari[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pari) != 0) return false;
  const std::string lohko = Avaimella(avain, 0, "<I>1</I>");
  bool kelpaa = ::send(pari[1], lohko.data(), lohko.size(), 0) == static_cast<ssize_t>(lohko.size());
  Lohkotodennus lukeva{'P'};
  char puskuri[64];
  std::uint32_t saatu = 0;
  kelpaa = kelpaa && ReceiveMsgBlock(pari[0], &saatu, puskuri, sizeof puskuri, &lukeva) == 0 &&
           std::string(puskuri, saatu) == "<I>1</I>";
  ::close(pari[0]);
  ::close(pari[1]);
  return kelpaa;
}

// The operator enters the key in either network dialog: a masked field that
// never shows the key back, stored protected (no clear text in the settings)
// and in force at once; an untouched field keeps the key, an emptied one
// removes it.
TEST_F(Verkkoavain, AvainAsetetaanDialogista) {
  struct Dialogi {
    const char* malli;
    DLGPROC proseduuri;
    void (*rekisteroi)();
  };
  const Dialogi dialogit[] = {{"VERKKO_SERVER", DlgVerkkoServer, Rekisteroi_Palvelindialogi},
                              {"VERKKO_CLIENT", DlgVerkkoClient, Rekisteroi_Verkkoasiakasdialogi}};
  constexpr int TALLENNA = 1271;
  constexpr int SULJE = 1234;
  Alusta_Salasanasuojaus();
  const auto kentta = [](HWND d) {
    char t[64] = "";
    GetDlgItemText(d, VERKKOAVAIN_KENTTA, t, sizeof t);
    return std::string(t);
  };
  for (const Dialogi& dialogi : dialogit) {
    SCOPED_TRACE(dialogi.malli);
    dialogi.rekisteroi();
    const auto aja = [&](std::function<void(HWND)> skripti) {
      bool ajettu = false;
      pftest::OnDialog(dialogi.malli, [&](HWND d) {
        ajettu = true;
        skripti(d);
        pftest::Click(d, SULJE);
      });
      DialogBoxParam(nullptr, dialogi.malli, paaikkuna, dialogi.proseduuri, 0);
      EXPECT_TRUE(ajettu);
    };
    aja([&](HWND d) {
      EXPECT_NE(GetWindowLongPtr(GetDlgItem(d, VERKKOAVAIN_KENTTA), GWL_STYLE) & ES_PASSWORD, 0);
      EXPECT_EQ(kentta(d), "");
      pftest::TypeText(d, VERKKOAVAIN_KENTTA, AVAIN);
      pftest::Click(d, TALLENNA);
      EXPECT_EQ(kentta(d), "********");
    });
    std::string ini = Lue_Tiedosto(ini_polku);
    EXPECT_EQ(ini.find(AVAIN), std::string::npos) << ini;
    EXPECT_NE(ini.find("suojattusalasana="), std::string::npos) << ini;
    EXPECT_TRUE(Verkkoavain_Kaytossa());
    EXPECT_TRUE(Kelpaa_Avaimella(AVAIN));
    EXPECT_FALSE(Kelpaa_Avaimella("toinen-avain"));

    // Other settings saved with the field untouched: the key stays.
    aja([&](HWND d) {
      EXPECT_EQ(kentta(d), "********");
      pftest::Click(d, 1409);
      pftest::Click(d, TALLENNA);
    });
    EXPECT_TRUE(Kelpaa_Avaimella(AVAIN));
    Aseta_Verkkoavain(nullptr, 0);
    Lue_Asetukset();
    EXPECT_TRUE(Kelpaa_Avaimella(AVAIN));

    // Emptied: no key, and none stored.
    aja([&](HWND d) {
      pftest::TypeText(d, VERKKOAVAIN_KENTTA, "");
      pftest::Click(d, TALLENNA);
      EXPECT_EQ(kentta(d), "");
    });
    EXPECT_FALSE(Verkkoavain_Kaytossa());
    ini = Lue_Tiedosto(ini_polku);
    EXPECT_EQ(ini.find("suojattusalasana"), std::string::npos) << ini;
  }
  EXPECT_EQ(Loki().find(AVAIN), std::string::npos);
}

// The monitor says whether the key is on.
TEST_F(Verkkoavain, MonitoriKertooAvaimen) {
  const auto rivit_tekstina = [] {
    Yhteysmonitorin_Rivi rivit[YHTEYSMONITORIN_RIVEJA];
    const int n = Yhteysmonitorin_Rivit(rivit);
    std::vector<std::string> tulos;
    for (int i = 0; i < n; ++i) tulos.emplace_back(rivit[i].teksti);
    return tulos;
  };
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  EXPECT_EQ(rivit_tekstina(), (std::vector<std::string>{"Ei yhteyksiä muualle", "Verkkoavain: ei käytössä"}));
  Aseta_Verkkoavain(AVAIN, static_cast<int>(std::strlen(AVAIN)));
  EXPECT_EQ(rivit_tekstina(), (std::vector<std::string>{"Ei yhteyksiä muualle", "Verkkoavain: käytössä"}));
  ASSERT_TRUE(Pysayta_Verkkokuuntelu(10000));
  EXPECT_EQ(rivit_tekstina(), (std::vector<std::string>{"Ei yhteyksiä muualle", "Verkkoavain: käytössä"}));
  Aseta_Verkkoavain(nullptr, 0);
  EXPECT_EQ(rivit_tekstina(), (std::vector<std::string>{"Ei yhteyksiä muualle"}));
}

}  // namespace
