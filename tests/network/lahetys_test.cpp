// The sending path: own and received messages over real outgoing links to
// listeners on 127.0.0.1, whose framed blocks the tests read back.
#include "network/lahetys.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "frame/kehys.h"
#include "racedata/saieilmoitus.h"
#include "network/asiakas.h"
#include "network/kisansiirto.h"
#include "network/lohkot.h"
#include "network/pilvi.h"
#include "network/verkko.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "sports/ampumaradat.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/linkin_vastapuoli.h"
#include "support/pilvijono.h"
#include "support/testikansio.h"
#include "verkkotesti.h"

namespace {

// A probe posted with its posting time (steady clock, ms): the main window
// keeps the longest wait and the waits over two seconds.
constexpr UINT VIESTI_LUOTAIN = WM_APP + 611;
constexpr long long PYSAHDYKSEN_RAJA_MS = 2000;
std::atomic<long long> pisin_odotus_ms{0};
std::atomic<int> pysahdyksia{0};
long long Nyt_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The main window as the program has it for these messages: it records
// what it gets and hands WM_VERKKOSANOMA to the sending path.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == VIESTI_LUOTAIN) {
    const long long odotus = Nyt_ms() - static_cast<long long>(lParam);
    if (odotus > pisin_odotus_ms) pisin_odotus_ms = odotus;
    if (odotus > PYSAHDYKSEN_RAJA_MS) ++pysahdyksia;
    return 0;
  }
  if (viesti == WM_VERKKOSANOMA) {
    Kirjaa_Viesti(ikkuna, viesti, wParam, 0);
    return CmdVerkkoSanoma(ikkuna, viesti, wParam, lParam);
  }
  if (viesti == VIESTI_SAIEILMOITUS) return MsgSaieilmoitus(ikkuna, viesti, wParam, lParam);
  return Kirjaava_Proseduuri(ikkuna, viesti, wParam, lParam);
}

using Lohko = Linkin_Lohko;
using Vastapuoli = Linkin_Vastapuoli;

class Lahetys : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    aiemmat_asetukset_ = verkkoasetukset;
    verkkoasetukset = Verkkoasetukset{};
    aiemmat_yhteyksia_ = lahetysyhteyksia;
    Nollaa_Linkit();
    Nollaa_Sanomatila();
    paaikkuna = Luo_Testi_Ikkuna("LahetysPaaikkuna", Paaikkunan_Proseduuri);
    ASSERT_TRUE(IsWindow(paaikkuna));
  }
  // The sending path's shared state, as each test starts and leaves it.
  static void Nollaa_Sanomatila() {
    Tyhjenna_Lahetysjonot();
    kuulutuskopio = false;
    pilvivienti = false;
    Pilvijono_Tyhja();
    Tyhjenna_Pilven_Uusintajono();
    Tyhjenna_Rakentamattomat_Sanomat();
    Tyhjenna_Kaapatut_Ratasanomat();
    Tyhjenna_Kiertovahti();
    Aseta_Kiertovahdin_Kello(nullptr);
    Aseta_Sanomalahde("0000ABCD");
    Tyhjenna_Jono();
    kirjatut_viestit.clear();
  }
  void TearDown() override {
    pftest::Pump();
    Sulje_Kuulutuslinja();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Nollaa_Linkit();
    lahetysyhteyksia = aiemmat_yhteyksia_;
    verkkoasetukset = aiemmat_asetukset_;
    Nollaa_Sanomatila();
    Pilvijono_Palauta();
    Kisatesti::TearDown();
    // A box no test answered is a failure, never a wait.
    EXPECT_TRUE(laatikot_.shown.empty()) << laatikot_.shown.front().caption << ": " << laatikot_.shown.front().text;
  }

  // The sockets belong to the peers of the test, which close them.
  static void Nollaa_Linkit() {
    for (Lahetysyhteys& y : lahetysyhteydet) {
      y.soketti = INVALID_SOCKET;
      y.lohkolaskuri = -1;
      y.portti = 0;
      y.vain_omat = 0;
      y.omistaja = nullptr;
    }
    lahetysyhteyksia = -1;
  }
  static void Tyhjenna_Jono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  // Opens n peers; the links in the table, the flags of vain_omat.
  // A port of this machine that refuses every connection while the tests
  // run: a reconnect of a failed link must not reach a listener of another
  // test program running at the same time.
  static int Suljettu_Portti() {
    static const int portti = [] {
      const int s = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in osoite{};
      osoite.sin_family = AF_INET;
      osoite.sin_addr.s_addr = htonl(INADDR_ANY);
      if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite) != 0) return 1440;
      socklen_t pituus = sizeof osoite;
      ::getsockname(s, reinterpret_cast<sockaddr*>(&osoite), &pituus);
      return static_cast<int>(ntohs(osoite.sin_port));  // the socket stays bound, never listening
    }();
    return portti;
  }
  static std::string Linkki() { return "0.0.0.0:" + std::to_string(Suljettu_Portti()); }
  void Avaa_Linkit(std::vector<Vastapuoli>& vastapuolet, const std::vector<int>& vain_omat) {
    vastapuolet.resize(vain_omat.size());
    for (std::size_t i = 0; i < vain_omat.size(); ++i) {
      ASSERT_TRUE(vastapuolet[i].Avaa());
      Lahetysyhteys& y = lahetysyhteydet[i];
      y.soketti = vastapuolet[i].linkki;
      y.lohkolaskuri = 0;
      y.portti = Suljettu_Portti();
      y.vain_omat = static_cast<std::uint32_t>(vain_omat[i]);
    }
    lahetysyhteyksia = static_cast<int>(vain_omat.size());
  }
  // A message from a peer as the block reader hands it over.
  static void Vastaanota(const std::string& teksti) {
    auto* lohko = static_cast<char*>(Varaa_Muisti(nullptr, teksti.size() + 1));
    ASSERT_NE(lohko, nullptr);
    std::memcpy(lohko, teksti.c_str(), teksti.size() + 1);
    CmdVerkkoSanoma(paaikkuna, WM_VERKKOSANOMA, 0, reinterpret_cast<LPARAM>(lohko));
  }
  // An own message as the main window gets it posted.
  static void Kasittele_Oma(const std::string& teksti) {
    auto* lohko = static_cast<char*>(Varaa_Muisti(nullptr, teksti.size() + 1));
    ASSERT_NE(lohko, nullptr);
    std::memcpy(lohko, teksti.c_str(), teksti.size() + 1);
    CmdVerkkoSanoma(paaikkuna, WM_VERKKOSANOMA, teksti.size(), reinterpret_cast<LPARAM>(lohko));
  }
  // An own message, handled as the main window handles it.
  static void Laheta_Oma(const std::string& teksti) {
    ASSERT_NE(Kirjoita_Verkkoon(9, static_cast<int>(teksti.size()), teksti.c_str()), 0);
    pftest::Pump();
  }
  static std::vector<std::string> Sovelletut() {
    std::vector<std::string> tulos;
    for (const Rakentamaton_Sanoma& s : Rakentamattomat_Sanomat())
      if (s.kasittelija != "Laheta_Kuulutukseen") tulos.push_back(s.kasittelija + ":" + s.tavut);
    for (const std::string& s : Kaapatut_Ratasanomat()) tulos.push_back("Kasittele_Ratasanoma:" + s);
    return tulos;
  }
  // An announcer-output port running on a pseudo-terminal.
  void Avaa_Kuulutuslinja() {
    kuulutuslinja_ = std::make_unique<Pseudopaate>();
    ASSERT_TRUE(kuulutuslinja_->Auki());
    HANDLE h = CreateFile(kuulutuslinja_->polku().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    Kellolaite& l = kellolaitteet[KUULUTUSPORTTI];
    l.sarjaportti = h;
    l.Laitemalli = 430;
    l.tila = 10;
  }
  // The messages the announcer output has carried so far, each between STX and ETX.
  std::vector<std::string> Kuulutetut() {
    std::vector<std::string> tulos;
    if (!kuulutuslinja_) return tulos;
    const std::string tavut = kuulutuslinja_->Lue(500);
    std::size_t alku = 0;
    while (alku < tavut.size()) {
      EXPECT_EQ(tavut[alku], '\x02') << tavut;
      const std::size_t loppu = tavut.find('\x03', alku);
      if (tavut[alku] != '\x02' || loppu == std::string::npos) {
        ADD_FAILURE() << "not framed: " << tavut;
        break;
      }
      tulos.push_back(tavut.substr(alku + 1, loppu - alku - 1));
      alku = loppu + 1;
    }
    return tulos;
  }
  void Sulje_Kuulutuslinja() {
    Kellolaite& l = kellolaitteet[KUULUTUSPORTTI];
    if (kuulutuslinja_ && l.sarjaportti != INVALID_HANDLE_VALUE) CloseHandle(l.sarjaportti);
    if (kuulutuslinja_) {
      l.sarjaportti = INVALID_HANDLE_VALUE;
      l.Laitemalli = 0;
      l.tila = -1;
    }
    kuulutuslinja_.reset();
  }
  static constexpr int KUULUTUSPORTTI = 0;
  std::unique_ptr<Pseudopaate> kuulutuslinja_;
  static int Laatikoita(const pftest::ScriptedResponder& vastaaja, const std::string& otsikko) {
    int n = 0;
    for (const Prompt& p : vastaaja.shown) n += p.caption == otsikko;
    return n;
  }
  std::string Loki() { return Lue_Tiedosto(Polku("Vantra.log")); }
  // Waits for the links' workers to send what they had, then takes the boxes they asked for.
  static void Rauhoitu() {
    EXPECT_TRUE(Odota_Ehtoa(Lahetysjonot_Levossa));
    pftest::Pump();
  }

 private:
  // Answers every box no test answers itself (a test's own responder comes before it).
  pftest::ScriptedResponder laatikot_;
  Verkkoasetukset aiemmat_asetukset_;
  int aiemmat_yhteyksia_ = -1;
};

// ---- Who gets what ---------------------------------------------------------------------------

TEST_F(Lahetys, VastaanotettuKahdelleOmaKolmelle) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0, 1, 0});  // the second link takes own changes only
  Vastaanota("<kes>saatu</kes>");
  Laheta_Oma("<kes>oma</kes>");
  // The "Own" link's first block is the own message.
  const Lohko eka = pc[1].Seuraava();
  EXPECT_EQ(eka.otsake, "0039 00000");
  EXPECT_EQ(eka.runko, "<kes>oma</kes><lahde>0000ABCD:1</lahde>");
  for (int i : {0, 2}) {
    const Lohko saatu = pc[i].Seuraava();
    const Lohko oma = pc[i].Seuraava();
    // A message without an origin goes on with this PC's relay origin.
    EXPECT_EQ(saatu.otsake, "0042 00000") << i;
    EXPECT_EQ(saatu.runko, "<kes>saatu</kes><lahde>0000ABCD:01</lahde>") << i;
    EXPECT_EQ(oma.otsake, "0039 00001") << i;
    EXPECT_EQ(oma.runko, "<kes>oma</kes><lahde>0000ABCD:1</lahde>") << i;
  }
  // The workers count a block after its send has returned.
  Rauhoitu();
  EXPECT_EQ(lahetysyhteydet[0].lohkolaskuri, 2);
  EXPECT_EQ(lahetysyhteydet[1].lohkolaskuri, 1);
  EXPECT_EQ(lahetysyhteydet[2].lohkolaskuri, 2);
  // Only the received one is applied here.
  EXPECT_EQ(Sovelletut(), std::vector<std::string>{"Kasittele_Ratasanoma:saatu</kes>"});
}

// The message box of a "<ping>" is shown while the message is applied: by
// then the forwarded copies must already be on their way.
class Valittamista_Tarkistava : public pftest::ScriptedResponder {
 public:
  explicit Valittamista_Tarkistava(std::vector<Vastapuoli>& pc) : pc_(pc) {}
  PromptAnswer Answer(const Prompt& kysymys) override {
    for (const Vastapuoli& v : pc_) odottivat.push_back(v.Odottaa());
    return ScriptedResponder::Answer(kysymys);
  }
  std::vector<bool> odottivat;

 private:
  std::vector<Vastapuoli>& pc_;
};

TEST_F(Lahetys, VastaanotettuSovelletaanValittamisenJalkeen) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0, 0});
  Valittamista_Tarkistava vastaaja(pc);
  Vastaanota("<ping>Hei</ping>");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Hei");
  EXPECT_EQ(vastaaja.odottivat, (std::vector<bool>{true, true}));
  // An own test message is sent but never shown here.
  Laheta_Oma("<ping>Oma</ping>");
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(pc[0].Seuraava().runko, "<ping>Hei</ping><lahde>0000ABCD:01</lahde>");
  EXPECT_EQ(pc[0].Seuraava().runko, "<ping>Oma</ping><lahde>0000ABCD:1</lahde>");
}

TEST_F(Lahetys, VastaanotettuPilveenJaKuulutukseen) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {1});
  Avaa_Kuulutuslinja();
  kuulutuskopio = true;
  pilvivienti = true;
  Vastaanota("<kes>saatu</kes>");
  EXPECT_EQ(Pilveen_Jonotetut(), std::vector<std::string>{"<kes>saatu</kes>"});
  EXPECT_EQ(Kuulutetut(), std::vector<std::string>{"<kes>saatu</kes>"});
  EXPECT_FALSE(pc[0].Odottaa());
}

TEST_F(Lahetys, IlmanLinkkiaOmaSiltiPilveenJaKuulutukseen) {
  Avaa_Kuulutuslinja();
  kuulutuskopio = true;
  pilvivienti = true;
  EXPECT_EQ(Kirjoita_Verkkoon(9, 14, "<kes>oma</kes>"), 200);  // the cloud's answer
  EXPECT_EQ(Pilveen_Jonotetut(), std::vector<std::string>{"<kes>oma</kes>"});
  EXPECT_EQ(Kuulutetut(), std::vector<std::string>{"<kes>oma</kes>"});
  // Nothing for the main window to send it on.
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Viestit(paaikkuna, WM_VERKKOSANOMA).empty());
  EXPECT_TRUE(Sovelletut().empty());
}

TEST_F(Lahetys, KirjoitaVerkkoonPalauttaa) {
  EXPECT_EQ(Kirjoita_Verkkoon(9, 0, "x"), -1);
  EXPECT_EQ(Kirjoita_Verkkoon(9, -3, "x"), -1);
  EXPECT_EQ(Kirjoita_Verkkoon(9, 1, "x"), 1);  // no link open
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  // The length travels in wParam; the text only to its length.
  EXPECT_NE(Kirjoita_Verkkoon(9, 12, "<kes>y</kes>tail"), 0);
  pftest::Pump();
  const std::vector<Kirjattu_Viesti> postitetut = Ikkunan_Viestit(paaikkuna, WM_VERKKOSANOMA);
  ASSERT_EQ(postitetut.size(), 1u);
  EXPECT_EQ(postitetut[0].wParam, 12u);
  EXPECT_EQ(pc[0].Seuraava().runko, "<kes>y</kes><lahde>0000ABCD:1</lahde>");
  // Without a main window nothing takes the block: it is released (the leak
  // checker would tell) and 0 returned.
  DestroyWindow(paaikkuna);
  paaikkuna = nullptr;
  EXPECT_EQ(Kirjoita_Verkkoon(9, 1, "z"), 0);
  EXPECT_FALSE(pc[0].Odottaa());
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  EXPECT_EQ(verkkoon_jonotetut, (std::vector<std::string>{"x", "<kes>y</kes>", "z"}));
}

TEST_F(Lahetys, HetiMyosOmilleEikaPostita) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {1, 0});
  lahetysyhteydet[1].lohkolaskuri = 41;
  EXPECT_EQ(Kirjoita_Verkkoon_Heti(9, 15, "<kes>heti</kes>"), 0);
  EXPECT_EQ(Kirjoita_Verkkoon_Heti(9, 0, "<kes>heti</kes>"), -1);
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Viestit(paaikkuna, WM_VERKKOSANOMA).empty());
  const Lohko a = pc[0].Seuraava(), b = pc[1].Seuraava();
  EXPECT_EQ(a.otsake, "0040 00000");
  EXPECT_EQ(b.otsake, "0040 00041");
  EXPECT_EQ(a.runko, "<kes>heti</kes><lahde>0000ABCD:1</lahde>");
  EXPECT_EQ(lahetysyhteydet[0].lohkolaskuri, 1);
  EXPECT_EQ(lahetysyhteydet[1].lohkolaskuri, 42);
  EXPECT_TRUE(Sovelletut().empty());
}

TEST_F(Lahetys, LokitAsetustenMukaan) {
  Laheta_Oma("<kes>ei</kes>");
  Vastaanota("<kes>ei saatu</kes>");
  EXPECT_EQ(Lue_Tiedosto(Polku("Verkkotapahtumat.log")), "");
  EXPECT_EQ(Lue_Tiedosto(Polku("Saaduttapahtumat.log")), "");
  verkkoasetukset.Loki = 1;
  verkkoasetukset.Vastaanottoloki = 1;
  Laheta_Oma("<kes>oma</kes>");
  EXPECT_EQ(Kirjoita_Verkkoon_Heti(9, 15, "<kes>heti</kes>tail"), 0);
  Vastaanota("<kes>saatu</kes>");
  const std::vector<std::string> lahetetyt = Jaa_Riveiksi(Lue_Tiedosto(Polku("Verkkotapahtumat.log")));
  const std::vector<std::string> saadut = Jaa_Riveiksi(Lue_Tiedosto(Polku("Saaduttapahtumat.log")));
  ASSERT_EQ(lahetetyt.size(), 2u);
  ASSERT_EQ(saadut.size(), 1u);
  EXPECT_EQ(lahetetyt[0].substr(lahetetyt[0].size() - 16), "  <kes>oma</kes>");
  EXPECT_EQ(lahetetyt[1].substr(lahetetyt[1].size() - 17), "  <kes>heti</kes>");
  EXPECT_EQ(saadut[0].substr(saadut[0].size() - 18), "  <kes>saatu</kes>");
}

// The header has five digits for the sequence: the counter goes on, the
// sequence starts again from 0.
TEST_F(Lahetys, JarjestysnumeroKiertaaNollaan) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  lahetysyhteydet[0].lohkolaskuri = 99999;
  Laheta_Oma("<kes>1</kes>");
  Laheta_Oma("<kes>2</kes>");
  EXPECT_EQ(pc[0].Seuraava().otsake, "0037 99999");
  EXPECT_EQ(pc[0].Seuraava().otsake, "0037 00000");
  // The worker counts a block after its send has returned.
  Rauhoitu();
  EXPECT_EQ(lahetysyhteydet[0].lohkolaskuri, 100001);
}

// ---- A failing link --------------------------------------------------------------------------

TEST_F(Lahetys, EpaonnistunutLinkkiSuljetaanJaSeuraavatSaavat) {
  struct Tapaus {
    const char* nimi;
    int (*laheta)();  // Kirjoita_Verkkoon_Heti's result; 0 for the posted one
  };
  const Tapaus tapaukset[] = {
      {"CmdVerkkoSanoma",
       [] {
         Laheta_Oma("<kes>oma</kes>");
         return 0;
       }},
      {"Kirjoita_Verkkoon_Heti", [] { return Kirjoita_Verkkoon_Heti(9, 14, "<kes>oma</kes>"); }},
  };
  const bool heti[] = {false, true};
  int kierros = 0;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Aseta_Sanomalahde("0000ABCD");
    // The failed links of the round before kept their messages: their workers
    // would send them on the new links, and meet the reset before this round does.
    Tyhjenna_Lahetysjonot();
    std::vector<Vastapuoli> pc;
    Avaa_Linkit(pc, {0, 1, 0});
    lahetysyhteydet[0].lohkolaskuri = 5;
    lahetysyhteydet[1].lohkolaskuri = 7;
    ASSERT_TRUE(pc[0].Katkaise());
    ASSERT_TRUE(pc[1].Katkaise());
    pftest::ScriptedResponder vastaaja;
    // The first failure is the result of an immediate send.
    EXPECT_EQ(t.laheta(), heti[kierros] ? 104 : 0);
    Rauhoitu();
    // Both broken links closed and counted from 0 again; one box for the round.
    EXPECT_EQ(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
    EXPECT_EQ(lahetysyhteydet[1].soketti.load(), INVALID_SOCKET);
    EXPECT_EQ(lahetysyhteydet[0].lohkolaskuri, 0);
    EXPECT_EQ(lahetysyhteydet[1].lohkolaskuri, 0);
    EXPECT_EQ(Laatikoita(vastaaja, "SendMsgBlock"), 1);
    const Lohko kolmas = pc[2].Seuraava();
    EXPECT_EQ(kolmas.otsake, "0039 00000");
    EXPECT_EQ(kolmas.runko, "<kes>oma</kes><lahde>0000ABCD:1</lahde>");
    EXPECT_EQ(lahetysyhteydet[2].lohkolaskuri, 1);
    // The next message finds the links closed: no new box.
    EXPECT_EQ(t.laheta(), 0);
    Rauhoitu();
    EXPECT_EQ(Laatikoita(vastaaja, "SendMsgBlock"), 1);
    EXPECT_EQ(pc[2].Seuraava().otsake, "0039 00001");
    pftest::Pump();
    Nollaa_Linkit();
    ++kierros;
  }
  EXPECT_NE(Loki().find("Kirjoita_Verkkoon_Heti Send error 104 (=68)"), std::string::npos) << Loki();
}

// A message too long for a block is refused before anything goes out: the
// links stay open and in step.
TEST_F(Lahetys, LiianPitkaSanomaEiSuljeLinkkia) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  pftest::ScriptedResponder vastaaja;
  Laheta_Oma("<kes>" + std::string(9995, 'a'));
  Rauhoitu();
  EXPECT_EQ(Laatikoita(vastaaja, "SendMsgBlock"), 1);
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), pc[0].linkki);
  EXPECT_EQ(lahetysyhteydet[0].lohkolaskuri, 0);
  Laheta_Oma("<kes>x</kes>");
  EXPECT_EQ(pc[0].Seuraava().otsake, "0037 00000");
}

// ---- A peer that does not read -------------------------------------------------------------------

// Shrinks the buffers between the link and a peer that never reads, so a few
// blocks fill them.
void Kurista(Vastapuoli& v) {
  const int koko = 4096;
  ::setsockopt(v.linkki, SOL_SOCKET, SO_SNDBUF, &koko, sizeof koko);
  ::setsockopt(v.yhteys, SOL_SOCKET, SO_RCVBUF, &koko, sizeof koko);
}

// Posts a probe to the main window every 50 ms while it lives.
class Luotain {
 public:
  explicit Luotain(HWND ikkuna) : saie_([this, ikkuna] {
      while (!valmis_) {
        PostMessage(ikkuna, VIESTI_LUOTAIN, 0, static_cast<LPARAM>(Nyt_ms()));
        Sleep(50);
      }
    }) {
    pisin_odotus_ms = 0;
    pysahdyksia = 0;
  }
  ~Luotain() { Lopeta(); }
  void Lopeta() {
    valmis_ = true;
    if (saie_.joinable()) saie_.join();
  }

 private:
  std::atomic<bool> valmis_{false};
  std::thread saie_;
};

// Restores the block time-out a test shortened.
struct Aikaraja {
  explicit Aikaraja(int ms) { verkkolohkon_aikaraja_ms = ms; }
  ~Aikaraja() { verkkolohkon_aikaraja_ms = VERKKOLOHKON_AIKARAJA_MS; }
};

// One peer sends 20 messages a second while the outgoing link's peer never
// reads: the user-interface thread keeps answering posted messages.
TEST_F(Lahetys, HidasVertainenEiPysaytaKayttoliittymaa) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  Kurista(pc[0]);
  const Aikaraja raja(4000);
  pftest::ScriptedResponder vastaaja;
  std::atomic<bool> valmis{false};
  std::atomic<bool> postitettu{false};
  HWND ikkuna = paaikkuna;
  std::thread vertainen([ikkuna, &valmis, &postitettu] {
    for (int i = 0; i < 120 && !valmis; ++i) {
      const std::string teksti = "<kes>" + std::to_string(i) + std::string(3000, 'x') + "</kes>";
      auto* lohko = static_cast<char*>(Varaa_Muisti(nullptr, teksti.size() + 1));
      std::memcpy(lohko, teksti.c_str(), teksti.size() + 1);
      if (!PostMessage(ikkuna, WM_VERKKOSANOMA, 0, reinterpret_cast<LPARAM>(lohko))) Vapauta_Muisti(nullptr, lohko);
      Sleep(50);
    }
    postitettu = true;
  });
  Luotain luotain(ikkuna);
  // Served as the message loop does until every message was posted and
  // applied, and for at least 7 s (past the link's time-out); the bound
  // only keeps a broken test from hanging on a loaded machine.
  const long long alku = Nyt_ms();
  long long tarkistettu = 0;
  bool kaikki = false;
  while (Nyt_ms() < alku + 180000 && (!kaikki || Nyt_ms() < alku + 7000)) {
    pftest::Pump();
    Sleep(2);
    if (postitettu && Nyt_ms() - tarkistettu >= 100) {
      tarkistettu = Nyt_ms();
      kaikki = Sovelletut().size() >= 120u;
    }
  }
  valmis = true;
  vertainen.join();
  luotain.Lopeta();
  pftest::Pump();
  std::printf("longest wait of a posted message: %lld ms\n", pisin_odotus_ms.load());
  EXPECT_EQ(pysahdyksia.load(), 0) << pisin_odotus_ms.load() << " ms";
  EXPECT_EQ(Sovelletut().size(), 120u);
  // The stalled link was marked down after the time-out, with its backlog kept.
  Rauhoitu();
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  EXPECT_EQ(Laatikoita(vastaaja, "SendMsgBlock"), 1);
  EXPECT_GT(Lahetysjonossa(0), 0);
  EXPECT_NE(Loki().find((std::string("Lähetys ") + Linkki() + " virhe 110, yhteys suljettu")), std::string::npos) << Loki();
}

// Restores the queue bound a test shrank.
struct Jonon_Koko {
  explicit Jonon_Koko(int n) { lahetysjonon_koko = n; }
  ~Jonon_Koko() { lahetysjonon_koko = LAHETYSJONON_KOKO; }
};

// A link that failed keeps its messages, the newest up to the bound (the
// oldest dropped with a log line), and sends them in order once it is open
// again.
TEST_F(Lahetys, JonoSailyyJaLahteeUudelleenAvatullaLinkilla) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  const Jonon_Koko koko(3);
  pftest::ScriptedResponder vastaaja;
  ASSERT_TRUE(pc[0].Katkaise());
  for (int i = 1; i <= 6; ++i) {
    Kasittele_Oma("<kes>" + std::to_string(i) + "</kes>");
    Rauhoitu();
  }
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  EXPECT_EQ(Lahetysjonossa(0), 3);
  EXPECT_EQ(Laatikoita(vastaaja, "SendMsgBlock"), 1);
  const std::string loki = Loki();
  EXPECT_NE(loki.find((std::string("Lähetys ") + Linkki() + " virhe 104, yhteys suljettu, 1 sanomaa odottaa")), std::string::npos) << loki;
  int pudotettuja = 0;
  for (std::size_t p = loki.find("Lähetysjono täynnä"); p != std::string::npos; p = loki.find("Lähetysjono täynnä", p + 1))
    ++pudotettuja;
  // One line when the dropping begins.
  EXPECT_EQ(pudotettuja, 1);
  EXPECT_NE(loki.find((std::string("Lähetysjono täynnä, vanhin sanoma pudotettu ") + Linkki() + ", pudotettu 1")), std::string::npos);
  // Opened again, as the reconnect timer does.
  Vastapuoli uusi;
  ASSERT_TRUE(uusi.Avaa());
  lahetysyhteydet[0].lohkolaskuri = 0;
  lahetysyhteydet[0].soketti = uusi.linkki;
  for (int i = 4; i <= 6; ++i) {
    const Lohko l = uusi.Seuraava();
    EXPECT_EQ(l.otsake, "0037 0000" + std::to_string(i - 4));
    EXPECT_EQ(l.runko, "<kes>" + std::to_string(i) + "</kes><lahde>0000ABCD:" + std::to_string(i) + "</lahde>");
  }
  EXPECT_FALSE(uusi.Odottaa());
  EXPECT_EQ(Lahetysjonossa(0), 0);
}

// A queue that overflows while its worker is stuck in a send marks the link
// down: the send fails at once and the link is closed for the reconnect.
TEST_F(Lahetys, YlivuotoMerkitseeLinkinKatkenneeksi) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  const Jonon_Koko koko(2);
  pftest::ScriptedResponder vastaaja;
  {
    // The worker waits for the link's lock as it would in a send that does not end.
    std::unique_lock<std::mutex> lukko(lahetysyhteydet[0].lukko);
    Kasittele_Oma("<kes>1</kes>");
    ASSERT_TRUE(Odota_Ehtoa([] { return !Lahetysjonot_Levossa(); }));
    Kasittele_Oma("<kes>2</kes>");
    Kasittele_Oma("<kes>3</kes>");
    EXPECT_EQ(Lahetysjonossa(0), 2);
    EXPECT_NE(Loki().find((std::string("Yhteys merkitty katkenneeksi ") + Linkki() + "")), std::string::npos) << Loki();
  }
  Rauhoitu();
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  EXPECT_EQ(Lahetysjonossa(0), 2);
  EXPECT_EQ(Laatikoita(vastaaja, "SendMsgBlock"), 1);
  EXPECT_NE(Loki().find((std::string("Lähetysjono täynnä, vanhin sanoma pudotettu ") + Linkki() + "")), std::string::npos) << Loki();
}

// The operator closes a link whose peer does not read: the stuck send ends
// at once and what waited is dropped with a log line.
TEST_F(Lahetys, OperaattorinSulkemanJonoHylataan) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  Kurista(pc[0]);
  const Aikaraja raja(60000);
  pftest::ScriptedResponder vastaaja;
  for (int i = 0; i < 40; ++i) Kasittele_Oma("<kes>" + std::to_string(i) + std::string(8000, 'x') + "</kes>");
  ASSERT_TRUE(Odota_Ehtoa([] { return Lahetysjonossa(0) > 0 && !Lahetysjonot_Levossa(); }));
  Luotain luotain(paaikkuna);
  Sulje_Lahteva_Yhteys(0, true);
  Rauhoitu();
  luotain.Lopeta();
  pftest::Pump();
  EXPECT_EQ(pysahdyksia.load(), 0) << pisin_odotus_ms.load() << " ms";
  EXPECT_EQ(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  EXPECT_EQ(Lahetysjonossa(0), 0);
  EXPECT_NE(Loki().find((std::string("Yhteys suljettu, lähettämättä jäi ") + Linkki() + ", ")), std::string::npos) << Loki();
}

// At program end a link that is down keeps its backlog no longer: what was
// left unsent is logged, not dropped silently.
TEST_F(Lahetys, LopetuksessaLahettamattaJaanytKirjataan) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  pftest::ScriptedResponder vastaaja;
  ASSERT_TRUE(pc[0].Katkaise());
  for (int i = 1; i <= 3; ++i) {
    Kasittele_Oma("<kes>" + std::to_string(i) + "</kes>");
    Rauhoitu();
  }
  ASSERT_EQ(lahetysyhteydet[0].soketti.load(), INVALID_SOCKET);
  ASSERT_EQ(Lahetysjonossa(0), 3);
  Lopeta_Lahetysjonot();
  EXPECT_EQ(Lahetysjonossa(0), 0);
  EXPECT_NE(Loki().find((std::string("Lopetus, lähettämättä jäi ") + Linkki() + ", 3 sanomaa")), std::string::npos) << Loki();
}

// A send stuck on a peer that does not read does not hold the program's end
// for the block time-out: it is cut once the shared moment to drain is over.
TEST_F(Lahetys, LopetusEiOdotaJumittunuttaLahetysta) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  Kurista(pc[0]);
  const Aikaraja raja(120000);
  pftest::ScriptedResponder vastaaja;
  for (int i = 0; i < 40; ++i) Kasittele_Oma("<kes>" + std::to_string(i) + std::string(8000, 'x') + "</kes>");
  ASSERT_TRUE(Odota_Ehtoa([] { return Lahetysjonossa(0) > 0 && !Lahetysjonot_Levossa(); }));
  std::atomic<bool> lopetettu{false};
  std::thread lopetus([&lopetettu] {
    Lopeta_Lahetysjonot();
    lopetettu = true;
  });
  // Far below the block time-out above.
  const bool ajoissa = Odota_Ehtoa([&lopetettu] { return lopetettu.load(); }, 60000, [] {});
  if (!ajoissa) ::shutdown(lahetysyhteydet[0].soketti.load(), SHUT_RDWR);
  lopetus.join();
  EXPECT_TRUE(ajoissa);
  Rauhoitu();
  EXPECT_EQ(Lahetysjonossa(0), 0);
  EXPECT_NE(Loki().find((std::string("Lopetus, lähettämättä jäi ") + Linkki() + ", ")), std::string::npos) << Loki();
}

// The greeting of a link whose worker is stuck in a send does not hold the
// user-interface thread: it is given up with a log line.
TEST_F(Lahetys, TervehdysEiOdotaLahettavaaLinkkia) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  std::atomic<bool> palasi{false};
  std::atomic<int> tulos{0};
  std::thread tervehtija;
  {
    // Held as a send that does not end holds it.
    std::unique_lock<std::mutex> lukko(lahetysyhteydet[0].lukko);
    tervehtija = std::thread([&] {
      tulos = Tervehdi_Lahtevaa(0);
      palasi = true;
    });
    EXPECT_TRUE(Odota_Ehtoa([&palasi] { return palasi.load(); }, 5000, [] {}));
  }
  tervehtija.join();
  EXPECT_EQ(tulos.load(), -1);
  EXPECT_NE(Loki().find((std::string("Linkki lähettää, tervehdys jäi lähettämättä ") + Linkki() + " <alive>")), std::string::npos)
      << Loki();
  EXPECT_FALSE(pc[0].Odottaa());
}

// ---- Messages that go round ------------------------------------------------------------------

TEST_F(Lahetys, SamaSanomaUudelleenEiKierraEikaSovelleta) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  Vastaanota("<kes>a</kes>");
  Vastaanota("<kes>a</kes>");
  // An own message that comes back round a ring.
  Laheta_Oma("<kes>oma</kes>");
  Vastaanota("<kes>oma</kes>");
  Vastaanota("<kes>b</kes>");
  EXPECT_EQ(pc[0].Seuraava().runko, "<kes>a</kes><lahde>0000ABCD:01</lahde>");
  EXPECT_EQ(pc[0].Seuraava().runko, "<kes>oma</kes><lahde>0000ABCD:1</lahde>");
  EXPECT_EQ(pc[0].Seuraava().runko, "<kes>b</kes><lahde>0000ABCD:02</lahde>");
  EXPECT_EQ(Sovelletut(), (std::vector<std::string>{"Kasittele_Ratasanoma:a</kes>", "Kasittele_Ratasanoma:b</kes>"}));
  EXPECT_NE(Loki().find("Sanoma jo saatu, ei välitetä <kes>oma</kes>"), std::string::npos) << Loki();
}

DWORD testikello = 0;
DWORD Testikello() { return testikello; }

// The memory is short: an equal message after the time, or after
// KIERTOVAHDIN_KOKO others, is a new change and applied.
TEST_F(Lahetys, SamaSanomaMyohemminOnUusiMuutos) {
  Aseta_Kiertovahdin_Kello(Testikello);
  testikello = 4294950000u;  // the tick wraps meanwhile
  Vastaanota("<kes>a</kes>");
  testikello += 29999;
  Vastaanota("<kes>a</kes>");
  EXPECT_EQ(Sovelletut().size(), 1u);
  testikello += 1;
  Vastaanota("<kes>a</kes>");
  EXPECT_EQ(Sovelletut().size(), 2u);
  // Own messages fill the memory without being applied: 65536 are kept.
  for (int i = 0; i < 65535; ++i) Kasittele_Oma("<kes>" + std::to_string(i) + "</kes>");
  Vastaanota("<kes>a</kes>");
  EXPECT_EQ(Sovelletut().size(), 2u);
  Kasittele_Oma("<kes>65535</kes>");
  Vastaanota("<kes>a</kes>");  // the oldest is forgotten
  EXPECT_EQ(Sovelletut().size(), 3u);
  Vastaanota("<kes>0</kes>");  // and the next oldest to make room for it
  EXPECT_EQ(Sovelletut().size(), 4u);
  Vastaanota("<kes>65535</kes>");
  EXPECT_EQ(Sovelletut().size(), 4u);
}

// A status set, cleared and set again: the sender sends every one, a peer
// within the time drops the third as a repeat (the price of the ring guard),
// after the time it applies it.
TEST_F(Lahetys, SamaMuutosUudelleenVertaisella) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  Aseta_Kiertovahdin_Kello(Testikello);
  testikello = 1000;
  for (const char* t : {"<kes>DNF</kes>", "<kes>OK</kes>", "<kes>DNF</kes>"}) Kasittele_Oma(t);
  for (const char* t : {"<kes>DNF</kes><lahde>0000ABCD:1</lahde>", "<kes>OK</kes><lahde>0000ABCD:2</lahde>",
                        "<kes>DNF</kes><lahde>0000ABCD:3</lahde>"})
    EXPECT_EQ(pc[0].Seuraava().runko, t);
  Tyhjenna_Kiertovahti();
  Vastaanota("<kes>DNF</kes>");
  Vastaanota("<kes>OK</kes>");
  testikello += 29999;
  Vastaanota("<kes>DNF</kes>");
  EXPECT_EQ(Sovelletut(), (std::vector<std::string>{"Kasittele_Ratasanoma:DNF</kes>", "Kasittele_Ratasanoma:OK</kes>"}));
  testikello += 1;
  Vastaanota("<kes>DNF</kes>");
  EXPECT_EQ(Sovelletut(), (std::vector<std::string>{"Kasittele_Ratasanoma:DNF</kes>", "Kasittele_Ratasanoma:OK</kes>",
                                                     "Kasittele_Ratasanoma:DNF</kes>"}));
}

// An own message sent again starts its time again: its echo then comes
// after the second send.
TEST_F(Lahetys, OmaUudelleenAloittaaAjan) {
  Aseta_Kiertovahdin_Kello(Testikello);
  testikello = 1000;
  Kasittele_Oma("<kes>a</kes>");
  testikello += 20000;
  Kasittele_Oma("<kes>a</kes>");
  testikello += 20000;
  Vastaanota("<kes>a</kes>");
  EXPECT_TRUE(Sovelletut().empty());
}

// An echo that comes back after the time is taken as new once: it is applied
// and forwarded, and its own echo stops here.
TEST_F(Lahetys, MyohainenKaikuKiertaaKerran) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  Aseta_Kiertovahdin_Kello(Testikello);
  testikello = 1000;
  Kasittele_Oma("<kes>a</kes>");
  EXPECT_EQ(pc[0].Seuraava().otsake, "0037 00000");
  testikello += 30000;
  Vastaanota("<kes>a</kes>");
  EXPECT_EQ(pc[0].Seuraava().otsake, "0038 00001");
  testikello += 29999;
  Vastaanota("<kes>a</kes>");
  EXPECT_FALSE(pc[0].Odottaa());
  EXPECT_EQ(Sovelletut(), std::vector<std::string>{"Kasittele_Ratasanoma:a</kes>"});
}

// The other PC forwards what it got back here, but only after a stall far
// longer than the texts are remembered: a message of an older peer (relayed
// with this PC's relay origin) and one of a third PC (with its origin) stop
// here all the same, applied once.
TEST_F(Lahetys, MyohainenKaikuPysahtyyLahteenMukaan) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  Aseta_Kiertovahdin_Kello(Testikello);
  testikello = 1000;
  struct Tapaus {
    const char* saatu;
    const char* valitetty;
  };
  const Tapaus tapaukset[] = {
      {"<kes>vanha</kes>", "<kes>vanha</kes><lahde>0000ABCD:01</lahde>"},
      {"<kes>kolmas</kes><lahde>1234ABCD:7</lahde>", "<kes>kolmas</kes><lahde>1234ABCD:7</lahde>"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.saatu);
    Vastaanota(t.saatu);
    const Lohko l = pc[0].Seuraava();
    EXPECT_EQ(l.runko, t.valitetty);
    testikello += 10 * 60 * 1000;
    Vastaanota(l.runko);
    EXPECT_FALSE(pc[0].Odottaa());
  }
  EXPECT_EQ(Sovelletut(),
            (std::vector<std::string>{"Kasittele_Ratasanoma:vanha</kes>", "Kasittele_Ratasanoma:kolmas</kes>"}));
}

// An older peer linked to this PC and to another that relays: its message
// comes here directly and through the other PC under that PC's relay origin,
// in either order. Applied and forwarded once.
TEST_F(Lahetys, VanhanVertaisenSanomaKahtaTietaKerran) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  Vastaanota("<kes>x</kes>");
  Vastaanota("<kes>x</kes><lahde>5678ABCD:03</lahde>");
  Vastaanota("<kes>y</kes><lahde>5678ABCD:04</lahde>");
  Vastaanota("<kes>y</kes>");
  EXPECT_EQ(pc[0].Seuraava().runko, "<kes>x</kes><lahde>0000ABCD:01</lahde>");
  EXPECT_EQ(pc[0].Seuraava().runko, "<kes>y</kes><lahde>5678ABCD:04</lahde>");
  EXPECT_FALSE(pc[0].Odottaa());
  EXPECT_EQ(Sovelletut(),
            (std::vector<std::string>{"Kasittele_Ratasanoma:x</kes>", "Kasittele_Ratasanoma:y</kes>"}));
}

// Counts of one origin are known one by one, in any order: a count not seen
// yet is applied, one seen is not, and one 65536 or more behind the highest
// seen is taken as seen. Relayed counts of the same PC run apart.
TEST_F(Lahetys, LahteenLaskuritJarjestyksestaRiippumatta) {
  struct Tapaus {
    const char* lahde;
    bool sovelletaan;
  };
  const Tapaus tapaukset[] = {
      {"1234ABCD:5", true},      {"1234ABCD:3", true},  {"1234ABCD:5", false},     {"1234ABCD:05", true},
      {"1234ABCD:4", true},      {"1234ABCD:3", false}, {"1234ABCD:65540", true},  {"1234ABCD:5", false},
      {"1234ABCD:6", true},      {"1234ABCD:6", false}, {"1234ABCD:4", false},     {"1234ABCD:65540", false},
      {"1234ABCD:65539", true},  {"1234ABCD:05", false}, {"1234ABCD:1", false},
  };
  int kohta = 0;
  for (const Tapaus& t : tapaukset) {
    const std::string teksti = "<kes>" + std::to_string(kohta++) + "</kes>";
    const std::size_t ennen = Sovelletut().size();
    Vastaanota(teksti + "<lahde>" + t.lahde + "</lahde>");
    EXPECT_EQ(Sovelletut().size() - ennen, t.sovelletaan ? 1u : 0u) << kohta - 1 << " " << t.lahde;
  }
}

// The last 256 origins heard are remembered; the one heard of longest ago
// is forgotten first.
TEST_F(Lahetys, LahteitaMuistetaan256) {
  auto lahde = [](int i) {
    char teksti[64];
    std::snprintf(teksti, sizeof teksti, "<kes>%d</kes><lahde>%08X:1</lahde>", i, 0x10000000u + i);
    return std::string(teksti);
  };
  for (int i = 0; i < 256; ++i) Vastaanota(lahde(i));
  Vastaanota(lahde(0));  // heard again: now the newest
  ASSERT_EQ(Sovelletut().size(), 256u);
  Vastaanota(lahde(256));  // 1 is forgotten for it
  Vastaanota(lahde(0));
  Vastaanota(lahde(2));
  EXPECT_EQ(Sovelletut().size(), 257u);
  Vastaanota(lahde(1));
  EXPECT_EQ(Sovelletut().size(), 258u);
}

// Two PCs that both forward: the test plays the other one, sending back
// every block it gets. The message goes round once and stops.
TEST_F(Lahetys, KaksiValittajaaEiKierrata) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  for (const char* alku : {"<kes>saatu</kes>", "<kes>oma</kes>", "<kes>heti</kes>"}) {
    SCOPED_TRACE(alku);
    if (std::strcmp(alku, "<kes>oma</kes>") == 0)
      Laheta_Oma(alku);
    else if (std::strcmp(alku, "<kes>heti</kes>") == 0)
      EXPECT_EQ(Kirjoita_Verkkoon_Heti(9, 15, alku), 0);
    else
      Vastaanota(alku);
    int kierroksia = 0;
    while (pc[0].Odottaa() && kierroksia < 5) {
      Vastaanota(pc[0].Seuraava().runko);
      ++kierroksia;
    }
    EXPECT_EQ(kierroksia, 1);
  }
  EXPECT_EQ(Sovelletut().size(), 1u);  // the received one, once
}

// Two PCs that both forward, 1000 changes at once on this one: every echo
// comes back after many newer messages and still stops here.
TEST_F(Lahetys, RyoppyEiKierra) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  for (int i = 0; i < 1000; ++i) Kasittele_Oma("<kes>" + std::to_string(i) + "</kes>");
  int kaikuja = 0;
  for (int i = 0; i < 1000; ++i) {
    const Lohko l = pc[0].Seuraava();
    ASSERT_EQ(l.runko, "<kes>" + std::to_string(i) + "</kes><lahde>0000ABCD:" + std::to_string(i + 1) + "</lahde>");
    Vastaanota(l.runko);
    ++kaikuja;
  }
  EXPECT_EQ(kaikuja, 1000);
  EXPECT_FALSE(pc[0].Odottaa());
  EXPECT_TRUE(Sovelletut().empty());
  Rauhoitu();
  EXPECT_EQ(lahetysyhteydet[0].lohkolaskuri, 1000);
}

// ---- Origin and count ------------------------------------------------------------------------

// A peer corrects a value and puts the first one back within a second: every
// change carries its origin and count, so each is applied and forwarded
// (with its field), and only the same origin and count again is a circle.
TEST_F(Lahetys, PalautettuArvoSovelletaanLahteenMukaan) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  Vastaanota("<kes>11:00:00</kes><lahde>1234ABCD:7</lahde>");
  Vastaanota("<kes>11:10:00</kes><lahde>1234ABCD:8</lahde>");
  Vastaanota("<kes>11:00:00</kes><lahde>1234ABCD:9</lahde>");
  EXPECT_EQ(Sovelletut(), (std::vector<std::string>{"Kasittele_Ratasanoma:11:00:00</kes>",
                                                     "Kasittele_Ratasanoma:11:10:00</kes>",
                                                     "Kasittele_Ratasanoma:11:00:00</kes>"}));
  EXPECT_EQ(Loki().find("Sanoma jo saatu"), std::string::npos) << Loki();
  const Lohko a = pc[0].Seuraava(), b = pc[0].Seuraava(), c = pc[0].Seuraava();
  EXPECT_EQ(a.otsake, "0044 00000");
  EXPECT_EQ(a.runko, "<kes>11:00:00</kes><lahde>1234ABCD:7</lahde>");
  EXPECT_EQ(b.runko, "<kes>11:10:00</kes><lahde>1234ABCD:8</lahde>");
  EXPECT_EQ(c.runko, "<kes>11:00:00</kes><lahde>1234ABCD:9</lahde>");
  // The last one comes back round the ring: stopped, logged without its field.
  Vastaanota("<kes>11:00:00</kes><lahde>1234ABCD:9</lahde>");
  EXPECT_FALSE(pc[0].Odottaa());
  EXPECT_EQ(Sovelletut().size(), 3u);
  EXPECT_NE(Loki().find("Sanoma jo saatu, ei välitetä <kes>11:00:00</kes>"), std::string::npos) << Loki();
  EXPECT_EQ(Loki().find("<lahde>"), std::string::npos) << Loki();
  // The same count from another origin is another message.
  Vastaanota("<kes>11:00:00</kes><lahde>5678ABCD:9</lahde>");
  EXPECT_EQ(pc[0].Seuraava().runko, "<kes>11:00:00</kes><lahde>5678ABCD:9</lahde>");
  EXPECT_EQ(Sovelletut().size(), 4u);
}

// This PC's own message that comes back round a ring stops here however
// long it took; the same text sent again goes out with the next count.
TEST_F(Lahetys, OmaLahdeKiertaaVainKerran) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  Aseta_Kiertovahdin_Kello(Testikello);
  testikello = 1000;
  Kasittele_Oma("<kes>DNF</kes>");
  const Lohko oma = pc[0].Seuraava();
  EXPECT_EQ(oma.runko, "<kes>DNF</kes><lahde>0000ABCD:1</lahde>");
  testikello += 120000;
  Vastaanota(oma.runko);
  EXPECT_FALSE(pc[0].Odottaa());
  Kasittele_Oma("<kes>DNF</kes>");
  EXPECT_EQ(pc[0].Seuraava().runko, "<kes>DNF</kes><lahde>0000ABCD:2</lahde>");
  EXPECT_TRUE(Sovelletut().empty());
}

// Only a whole field at the very end is an origin; anything else is part of
// the text, which an older peer's message is judged by.
TEST_F(Lahetys, SanomalahteenMuoto) {
  struct Tapaus {
    const char* teksti;
    int alku;
    const char* lahde;
  };
  const Tapaus tapaukset[] = {
      {"<kes>a</kes><lahde>0000abcd:1</lahde>", 12, "0000abcd:1"},
      {"<kes>a</kes><lahde>FFFFFFFF:4294967295</lahde>", 12, "FFFFFFFF:4294967295"},
      {"<lahde>12345678:0</lahde>", 0, "12345678:0"},
      {"<kes>a</kes><lahde>FFFFFFFF:42949672950</lahde>", 47, ""},
      {"<kes>a</kes><lahde>0000ABC:1</lahde>", 36, ""},
      {"<kes>a</kes><lahde>0000ABCG:1</lahde>", 37, ""},
      {"<kes>a</kes><lahde>0000ABCD:</lahde>", 36, ""},
      {"<kes>a</kes><lahde>0000ABCD;1</lahde>", 37, ""},
      {"<kes>a</kes><lahde>0000ABCD:1</lahde> ", 38, ""},
      {"<kes>a</kes><lahde>0000ABCD:1</lahd>", 36, ""},
      {"<kes>a</kes>lahde>0000ABCD:1</lahde>", 36, ""},
      {"0000ABCD:1</lahde>", 18, ""},
      {"", 0, ""},
  };
  for (const Tapaus& t : tapaukset) {
    std::string lahde = "vanha";
    EXPECT_EQ(Sanomalahteen_Alku(t.teksti, static_cast<int>(std::strlen(t.teksti)), &lahde), t.alku) << t.teksti;
    EXPECT_EQ(lahde, t.lahde) << t.teksti;
  }
  // A malformed field is text: applied whole, and equal text stops it.
  Vastaanota("<kes>a</kes><lahde>0000ABCD:</lahde>");
  Vastaanota("<kes>a</kes><lahde>0000ABCD:</lahde>");
  EXPECT_EQ(Sovelletut(), std::vector<std::string>{"Kasittele_Ratasanoma:a</kes><lahde>0000ABCD:</lahde>"});
}

// A PC linked by the network and by a serial line: the copy the line brings
// (without the field) of a message the network brought is still a repeat.
TEST_F(Lahetys, SarjalinjanKopioLahteellisestaOnToisto) {
  Vastaanota("<kes>a</kes><lahde>1234ABCD:1</lahde>");
  EXPECT_TRUE(Sanoma_Jo_Saatu("<kes>a</kes>", 12));
  EXPECT_FALSE(Sanoma_Jo_Saatu("<kes>b</kes>", 12));
  EXPECT_EQ(Sovelletut(), std::vector<std::string>{"Kasittele_Ratasanoma:a</kes>"});
}

// A serial copy that kept the origin field is the same message all the same.
TEST_F(Lahetys, SarjalinjanKopioLahteenKanssaOnToisto) {
  Vastaanota("<kes>a</kes><lahde>1234ABCD:1</lahde>");
  EXPECT_TRUE(Sanoma_Jo_Saatu("<kes>a</kes><lahde>1234ABCD:1</lahde>", 37));
  EXPECT_TRUE(Sanoma_Jo_Saatu("<kes>a</kes><lahde>1234ABCD:2</lahde>", 37));
  EXPECT_FALSE(Sanoma_Jo_Saatu("<kes>b</kes><lahde>1234ABCD:3</lahde>", 37));
}

// An own message too long to carry the field goes as it is.
TEST_F(Lahetys, PitkaOmaIlmanLahdetta) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  const std::string pitka = "<kes>" + std::string(9950, 'a') + "</kes>";
  Kasittele_Oma(pitka);
  const Lohko l = pc[0].Seuraava();
  EXPECT_EQ(l.otsake, "9961 00000");
  EXPECT_EQ(l.runko, pitka);
  Kasittele_Oma("<kes>b</kes>");
  EXPECT_EQ(pc[0].Seuraava().runko, "<kes>b</kes><lahde>0000ABCD:1</lahde>");
}

// ---- The link's lock -------------------------------------------------------------------------

// Two threads send on the same link at once: every block arrives whole and
// every sequence number once.
TEST_F(Lahetys, KaksiLahettajaaSamallaLinkilla) {
  std::vector<Vastapuoli> pc;
  Avaa_Linkit(pc, {0});
  constexpr int MAARA = 400;
  auto laheta = [](char kirjain) {
    for (int i = 0; i < MAARA; ++i) {
      const std::string teksti = "<kes>" + std::string(200, kirjain) + "</kes>";
      Kirjoita_Verkkoon_Heti(9, static_cast<int>(teksti.size()), teksti.c_str());
    }
  };
  std::thread a(laheta, 'a'), b(laheta, 'b');
  std::vector<bool> nahty(2 * MAARA, false);
  int kunnossa = 0;
  for (int i = 0; i < 2 * MAARA; ++i) {
    const Lohko l = pc[0].Seuraava();
    if (l.otsake.size() != 10) break;
    const int numero = std::atoi(l.otsake.c_str() + 5);
    // Each carries its own count after the text.
    const char kirjain = l.runko.size() > 5 ? l.runko[5] : 'a';
    const std::string alku = "<kes>" + std::string(200, kirjain) + "</kes><lahde>0000ABCD:";
    const bool ehja = std::atoi(l.otsake.c_str()) == static_cast<int>(l.runko.size()) && l.runko.size() > 8 &&
                      (l.runko[5] == 'a' || l.runko[5] == 'b') && l.runko.compare(0, alku.size(), alku) == 0 &&
                      l.runko.compare(l.runko.size() - 8, 8, "</lahde>") == 0;
    if (ehja && numero < 2 * MAARA && !nahty[numero]) {
      nahty[numero] = true;
      ++kunnossa;
    }
  }
  a.join();
  b.join();
  EXPECT_EQ(kunnossa, 2 * MAARA);
  Rauhoitu();
  EXPECT_EQ(lahetysyhteydet[0].lohkolaskuri, 2 * MAARA);
}

}  // namespace
