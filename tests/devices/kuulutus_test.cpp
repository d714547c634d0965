// The serial message link between timing PCs against simulated lines on
// pseudo-terminals: the announcer output writes each message framed by STX
// and ETX to every running output port, and the receiving port's reader
// hands whole messages that pass the network checks to the main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/kuulutus.h"
#include "devices/lukijat.h"
#include "devices/mallilukijat.h"
#include "devices/porttien_avaus.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "platform/comm.h"
#include "platform/serial.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "racedata/apu.h"
#include "sports/ampumaradat.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"
#include "porttitesti.h"

namespace {

constexpr int PORTTI = 3;
const std::string STX = "\x02";
const std::string ETX = "\x03";
const std::string AIKALEIMA = "<timestamp>10.00.00,000</timestamp>";
const std::string LUOKAN_POISTO = "<s10><search><action>Delete</action><Class>H21</Class></search></s10>";
const std::string LUOKAN_MUUTOS = "<s10><search><action>Update</action><Class>H21</Class></search></s10>";

// A message the receiving port posted to the main window.
struct Saatu {
  int pituus;
  std::string teksti;
  bool operator==(const Saatu&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Saatu& s) { return o << s.pituus << ":" << s.teksti; }

class Kuulutus : public Porttitesti {
 protected:
  Kuulutus() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    verkkoasetukset_ = verkkoasetukset;
    kuulutuskopio_ = kuulutuskopio;
    yhteys_auki_ = yhteys_auki;
    tietueiden_jako_ = tietueiden_jako;
    tietueiden_jako = false;
    sarjaparametrit_ = sarjaparametrit;
    sarjaparametrit = {9600, 8, 0, 0};
    // Messages applied by earlier tests would count as repeats.
    Tyhjenna_Kiertovahti();
    Tyhjenna_Kaapatut_Ratasanomat();
  }
  void TearDown() override {
    Pysayta_Saie();
    Sulje_Yhteys();
    for (int i = 0; i < KELLOLAITTEITA; ++i) {
      Kellolaite& l = kellolaitteet[i];
      if (l.sarjaportti && l.sarjaportti != INVALID_HANDLE_VALUE) CloseHandle(l.sarjaportti);
      l.sarjaportti = INVALID_HANDLE_VALUE;
    }
    Vapauta_Viestit();
    for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, nullptr);
    verkkoasetukset = verkkoasetukset_;
    kuulutuskopio = kuulutuskopio_;
    yhteys_auki = yhteys_auki_;
    tietueiden_jako = tietueiden_jako_;
    sarjaparametrit = sarjaparametrit_;
    Tyhjenna_Kiertovahti();
    Tyhjenna_Kaapatut_Ratasanomat();
    Porttitesti::TearDown();
  }

  // A port of the model and state on its own pseudo-terminal.
  void Portti_Laitteeseen(int portti, int malli, int tila, const Pseudopaate& pty) {
    ASSERT_TRUE(pty.Auki());
    HANDLE h = CreateFile(pty.polku().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    Kellolaite& l = kellolaitteet[portti];
    l.sarjaportti = h;
    l.yhteysliput = YHTEYS_SARJA;
    l.Laitemalli = static_cast<std::int16_t>(malli);
    l.tila = tila;
  }

  // The receiving port running on the pseudo-terminal.
  void Kaynnista_Vastaanotto(const Pseudopaate& pty) {
    Kellolaite& l = Laite();
    l.Laitemalli = AJANOTOSTA_MALLI;
    l.porttinumero = 7;
    l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    l.pysaytys_tapahtumalla = 1;
    Avaa_Sarjaportti(pty);
    Kaynnista(Lue_Ajanotosta_saie);
    ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() == 10; }));
  }

  // The messages posted to the main window as command 898 so far; each is
  // taken off the record, its copy applied (sovella) or freed.
  std::vector<Saatu> Ota_Saadut(bool sovella = false) {
    pftest::Pump();
    std::vector<Saatu> tulos;
    auto loppu = std::remove_if(kirjatut_viestit.begin(), kirjatut_viestit.end(), [&](const Kirjattu_Viesti& v) {
      if (v.ikkuna != paaikkuna || v.viesti != WM_COMMAND || LOWORD(v.wParam) != KASITTELE_SANOMA_KOMENTO)
        return false;
      char* kopio = reinterpret_cast<char*>(v.lParam);
      const int pituus = HIWORD(v.wParam);
      EXPECT_NE(kopio, nullptr);
      if (kopio == nullptr) return true;
      EXPECT_EQ(kopio[pituus], '\0');
      tulos.push_back({pituus, std::string(kopio, static_cast<std::size_t>(pituus))});
      if (sovella)
        CmdKasitteleSanoma(paaikkuna, KASITTELE_SANOMA_KOMENTO, v.wParam, v.lParam);
      else
        Vapauta_Muisti(nullptr, kopio);
      return true;
    });
    kirjatut_viestit.erase(loppu, kirjatut_viestit.end());
    return tulos;
  }
  // Waits until the count of messages taken reaches n.
  std::vector<Saatu> Odota_Saatuja(std::size_t n, bool sovella = false) {
    std::vector<Saatu> kaikki;
    Odota_Ehtoa([&] {
      for (Saatu& s : Ota_Saadut(sovella)) kaikki.push_back(std::move(s));
      return kaikki.size() >= n;
    });
    return kaikki;
  }
  void Vapauta_Viestit() { Ota_Saadut(); }

  std::string Loki() const { return Lue_Tiedosto(Polku("Vantra.log")); }
  static std::size_t Montako(const std::string& teksti, const std::string& haettu) {
    std::size_t n = 0;
    for (std::size_t i = teksti.find(haettu); i != std::string::npos; i = teksti.find(haettu, i + 1)) ++n;
    return n;
  }

  Verkkoasetukset verkkoasetukset_{};
  Sarjaportin_Parametrit sarjaparametrit_{};
  bool kuulutuskopio_ = false;
  bool yhteys_auki_ = false;
  bool tietueiden_jako_ = false;
};

// ---- The announcer output ------------------------------------------------------------------

TEST_F(Kuulutus, ViestiKehystettynaJokaiselleKaynnissaOlevalleKuulutusportille) {
  Pseudopaate eka, toka, pysahtynyt, suljettu, vastaanotto;
  Portti_Laitteeseen(0, 430, 10, eka);
  Portti_Laitteeseen(5, 430, 10, toka);
  Portti_Laitteeseen(8, 430, 0, pysahtynyt);   // open, not running
  Portti_Laitteeseen(9, 430, -1, suljettu);    // closed
  Portti_Laitteeseen(11, 437, 10, vastaanotto);  // running, another model
  // A running output port whose handle is gone is passed over.
  kellolaitteet[12].Laitemalli = 430;
  kellolaitteet[12].tila = 10;

  EXPECT_EQ(Laheta_Kuulutukseen(static_cast<int>(AIKALEIMA.size()), AIKALEIMA.c_str()), 2);
  const std::string toinen = "<kisa>1</kisa>";
  EXPECT_EQ(Laheta_Kuulutukseen(static_cast<int>(toinen.size()), toinen.c_str()), 2);

  const std::string odotettu = "\x02<timestamp>10.00.00,000</timestamp>\x03\x02<kisa>1</kisa>\x03";
  std::string saatu_eka, saatu_toka;
  for (int kerta = 0; kerta < 20 && saatu_eka.size() < odotettu.size(); ++kerta) saatu_eka += eka.Lue(500);
  for (int kerta = 0; kerta < 20 && saatu_toka.size() < odotettu.size(); ++kerta) saatu_toka += toka.Lue(500);
  EXPECT_EQ(saatu_eka, odotettu);
  EXPECT_EQ(saatu_toka, odotettu);
  EXPECT_EQ(pysahtynyt.Lue(200), "");
  EXPECT_EQ(suljettu.Lue(200), "");
  EXPECT_EQ(vastaanotto.Lue(200), "");
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(Kuulutus, AvattuKuulutusporttiSaaAikaleimansa) {
  Pseudopaate laite;
  ASSERT_TRUE(laite.Auki());
  SetSerialPortPath(4, laite.polku().c_str());
  constexpr int AVATTAVA = 14;
  std::snprintf(kellolaitteet[AVATTAVA].nimi, sizeof kellolaitteet[AVATTAVA].nimi, "Kuulutus");
  kuulutuskopio = false;
  ASSERT_EQ(::Avaa_Sarjaportti(430, AVATTAVA, 4), 0);
  EXPECT_TRUE(kuulutuskopio);
  // The clock stands at 10:05:03.120; the stamp runs 120 ms ahead.
  const std::string odotettu = "\x02<timestamp>10.05.03,240</timestamp>\x03";
  std::string saatu;
  for (int kerta = 0; kerta < 20 && saatu.size() < odotettu.size(); ++kerta) saatu += laite.Lue(500);
  EXPECT_EQ(saatu, odotettu);
  EXPECT_EQ(Sulje_Portti(AVATTAVA), 0);
}

TEST_F(Kuulutus, EpaonnistunutKirjoitusNaytetaan) {
  Pseudopaate laite;
  ASSERT_TRUE(laite.Auki());
  // A handle that may only read: the write fails.
  HANDLE h = CreateFile(laite.polku().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  Kellolaite& l = kellolaitteet[2];
  l.sarjaportti = h;
  l.Laitemalli = 430;
  l.tila = 10;
  EXPECT_EQ(Laheta_Kuulutukseen(static_cast<int>(AIKALEIMA.size()), AIKALEIMA.c_str()), 1);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "WriteFile comx:");
  // The next messages fail the same way without a box each.
  EXPECT_EQ(Laheta_Kuulutukseen(static_cast<int>(AIKALEIMA.size()), AIKALEIMA.c_str()), 1);
  EXPECT_EQ(Laheta_Kuulutukseen(static_cast<int>(AIKALEIMA.size()), AIKALEIMA.c_str()), 1);
  EXPECT_EQ(vastaaja_.shown.size(), 1u);
  // The port reopened: its new handle's failure is shown again.
  CloseHandle(h);
  l.sarjaportti = CreateFile(laite.polku().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(l.sarjaportti, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Laheta_Kuulutukseen(static_cast<int>(AIKALEIMA.size()), AIKALEIMA.c_str()), 1);
  EXPECT_EQ(vastaaja_.shown.size(), 2u);
}

// ---- The receiving port --------------------------------------------------------------------

TEST_F(Kuulutus, VastaanotettuSanomaSovelletaanVerkkosanomana) {
  Pseudopaate pty;
  Kaynnista_Vastaanotto(pty);
  verkkoasetukset.Aika = 1;
  ASSERT_EQ(AIKAERO, 0);
  ASSERT_TRUE(pty.Kirjoita(STX + AIKALEIMA + ETX));
  const auto saadut = Odota_Saatuja(1, true);
  EXPECT_EQ(saadut, (std::vector<Saatu>{{35, AIKALEIMA}}));
  // Applied: the clock of this PC now follows the stamp, 10:00:00.000 against 10:05:03.120.
  EXPECT_EQ(AIKAERO, -303120);
  EXPECT_EQ(Laite().sanomia.load(), 1u);
}

TEST_F(Kuulutus, SamaSanomaLinjaltaJaVerkostaSovelletaanKerran) {
  Pseudopaate pty;
  Kaynnista_Vastaanotto(pty);
  const std::string rata = "<kes>12</kes>";
  const std::string toinen = "<kes>34</kes>";
  // The same message from a peer's block and then over the line.
  const auto verkosta = [](const std::string& teksti) {
    char* kopio = static_cast<char*>(Varaa_Muisti(nullptr, teksti.size() + 1));
    ASSERT_NE(kopio, nullptr);
    std::memcpy(kopio, teksti.c_str(), teksti.size() + 1);
    CmdVerkkoSanoma(paaikkuna, WM_VERKKOSANOMA, 0, reinterpret_cast<LPARAM>(kopio));
  };
  verkosta(rata);
  ASSERT_TRUE(pty.Kirjoita(STX + rata + ETX));
  // Twice over the line (the other PC's echo), then the same from a peer.
  ASSERT_TRUE(pty.Kirjoita(STX + toinen + ETX + STX + toinen + ETX));
  const auto saadut = Odota_Saatuja(3, true);
  ASSERT_EQ(saadut.size(), 3u);
  verkosta(toinen);
  const std::vector<std::string> sovelletut = Kaapatut_Ratasanomat();
  ASSERT_EQ(sovelletut.size(), 2u);
  EXPECT_EQ(sovelletut[0].substr(0, 8), "12</kes>");
  EXPECT_EQ(sovelletut[1].substr(0, 8), "34</kes>");
  EXPECT_EQ(Montako(Loki(), "Sanoma jo saatu"), 3u) << Loki();
}

TEST_F(Kuulutus, OmaSanomaEiPalaaLinjaltaSovellettavaksi) {
  // No network link: the own message goes only to the announcer output.
  Pseudopaate ulos;
  Portti_Laitteeseen(0, KUULUTUSMALLI, 10, ulos);
  kuulutuskopio = true;
  const std::string oma = "<kes>56</kes>";
  Kirjoita_Verkkoon(0, static_cast<int>(oma.size()), oma.c_str());
  EXPECT_EQ(ulos.Lue(500), STX + oma + ETX);
  // The PC at the other end passes it on, back to this one's receiving port.
  Pseudopaate pty;
  Kaynnista_Vastaanotto(pty);
  ASSERT_TRUE(pty.Kirjoita(STX + oma + ETX + STX + "<kes>78</kes>" + ETX));
  ASSERT_EQ(Odota_Saatuja(2, true).size(), 2u);
  const std::vector<std::string> sovelletut = Kaapatut_Ratasanomat();
  ASSERT_EQ(sovelletut.size(), 1u);
  EXPECT_EQ(sovelletut[0].substr(0, 8), "78</kes>");
}

TEST_F(Kuulutus, VastaanottoKehystaaSanomat) {
  struct Tapaus {
    const char* nimi;
    std::string virta;
    std::vector<Saatu> odotettu;
  };
  const std::vector<Tapaus> tapaukset = {
      {"viisi tavua riittaa", STX + "abcde" + ETX, {{5, "abcde"}}},
      {"nelja tavua ei", STX + "abcd" + ETX + STX + "<ok>1" + ETX, {{5, "<ok>1"}}},
      {"lyhyt keraa jatkoa", STX + "ab" + ETX + "cde" + ETX, {{5, "abcde"}}},
      {"STX aloittaa alusta", STX + "roskaa" + STX + "<ok>2" + ETX, {{5, "<ok>2"}}},
      {"monta kerralla", STX + "<a>123" + ETX + STX + "<b>4567" + ETX, {{6, "<a>123"}, {7, "<b>4567"}}},
  };
  Pseudopaate pty;
  Kaynnista_Vastaanotto(pty);
  for (const Tapaus& t : tapaukset) {
    ASSERT_TRUE(pty.Kirjoita(t.virta)) << t.nimi;
    // A sure message after each case shows that the case's own have all come.
    ASSERT_TRUE(pty.Kirjoita(STX + "<loppu>" + ETX));
    auto saadut = Odota_Saatuja(t.odotettu.size() + 1);
    ASSERT_FALSE(saadut.empty()) << t.nimi;
    EXPECT_EQ(saadut.back(), (Saatu{7, "<loppu>"})) << t.nimi;
    saadut.pop_back();
    EXPECT_EQ(saadut, t.odotettu) << t.nimi;
  }
}

TEST_F(Kuulutus, VerkonTarkistuksenHylkaamaaEiSovelleta) {
  Pseudopaate pty;
  Kaynnista_Vastaanotto(pty);
  // No allow-list: a line without an address may not delete a class.
  ASSERT_TRUE(pty.Kirjoita(STX + LUOKAN_POISTO + ETX + STX + LUOKAN_MUUTOS + ETX));
  const auto saadut = Odota_Saatuja(1);
  EXPECT_EQ(saadut, (std::vector<Saatu>{{static_cast<int>(LUOKAN_MUUTOS.size()), LUOKAN_MUUTOS}}));
  EXPECT_NE(Loki().find("Rejected class deletion COM7"), std::string::npos) << Loki();
  EXPECT_EQ(Laite().sanomia.load(), 1u);
}

TEST_F(Kuulutus, YlipitkaTietueKatkaistaanJaSeuraavaToimii) {
  Pseudopaate pty;
  Kaynnista_Vastaanotto(pty);
  // Over the 4096-byte buffer, with and without its STX: neither it nor any
  // tail of it is applied.
  const std::string pitka(5000, 'x');
  ASSERT_TRUE(pty.Kirjoita(STX + "<a>" + pitka + ETX));
  ASSERT_TRUE(pty.Kirjoita(std::string(4100, 'y') + ETX));
  ASSERT_TRUE(pty.Kirjoita(STX + AIKALEIMA + ETX));
  const auto saadut = Odota_Saatuja(1);
  EXPECT_EQ(saadut, (std::vector<Saatu>{{35, AIKALEIMA}}));
  const std::string loki = Loki();
  EXPECT_EQ(Montako(loki, "puskuriylivuoto"), 2u) << loki;
}

TEST_F(Kuulutus, VastaanotonTavutPortinIkkunalle) {
  HWND monitori = Luo_Testi_Ikkuna("KuulutuksenMonitori", Kirjaava_Proseduuri);
  Laite().ikkuna = monitori;
  Pseudopaate pty;
  Kaynnista_Vastaanotto(pty);
  const std::string virta = STX + AIKALEIMA + ETX;
  ASSERT_TRUE(pty.Kirjoita(virta));
  ASSERT_EQ(Odota_Saatuja(1).size(), 1u);
  std::string nahty;
  ASSERT_TRUE(Odota_Ehtoa([&] {
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(monitori, WM_PORTIN_TAVUT)) {
      char* kopio = reinterpret_cast<char*>(v.lParam);
      nahty.append(kopio, LOWORD(v.wParam));
      std::free(kopio);
    }
    kirjatut_viestit.erase(std::remove_if(kirjatut_viestit.begin(), kirjatut_viestit.end(),
                                          [&](const Kirjattu_Viesti& v) { return v.ikkuna == monitori; }),
                           kirjatut_viestit.end());
    return nahty.size() >= virta.size();
  }));
  EXPECT_EQ(nahty, virta);
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  Laite().ikkuna = nullptr;
  DestroyWindow(monitori);
}

TEST_F(Kuulutus, VastaanottoPaattyyLopetukseenJaSulkeePortin) {
  Pseudopaate pty;
  Kaynnista_Vastaanotto(pty);
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -1);
  EXPECT_EQ(Laite().puskuri, nullptr);
  EXPECT_EQ(Laite().sarjaportti, INVALID_HANDLE_VALUE);
}

}  // namespace
