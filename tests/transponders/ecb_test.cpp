// Lines of the Emit ECB unit and records of the Emit web service: card
// readings become tag events on the channel of the unit's code, gate
// impulses bib-less times on the start or finish channel, info lines the
// unit's clock in the status bar; the day log, replayed lines, the tag
// window, lines over a pseudo-terminal (CR-ended) and a socket on 127.0.0.1
// (STX-ETX framed), dated web-service records and the bounded wait for the
// other service readers. Tag events are seen where they leave the intake:
// forwarded to the other PCs on channels this PC itself ignores.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/porttitesti.h"
#include "devices/sirit_impinj.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "platform/testing.h"
#include "racedata/apu.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "transponders/ecb.h"
#include "transponders/emitkortit.h"
#include "timing/kisakello.h"
#include "transponders/lukijasanomat.h"

namespace {

using namespace std::string_literals;

constexpr int PORTTI = 6;

// Forwarded and not processed here: Q (the code map's default), R (code
// 31), U (the defaults' fixed channel), W (the port's fixed channel).
constexpr char KANAVAT[] = "QRUW";

std::string Valitys(const char* aika, char kanava, const char* tunniste) {
  return std::string("<valitys><aika>") + aika + "</aika><kanava>" + kanava + "</kanava><tunniste>" + tunniste +
         "</tunniste></valitys>";
}

class Ecb : public Porttitesti {
 protected:
  Ecb() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    std::memcpy(aiemmat_pilveen_, Pilveen, sizeof Pilveen);
    std::memcpy(aiemmat_suodatus_, Suodatus, sizeof Suodatus);
    aiemmat_yhteydet_ = lahetysyhteyksia;
    aiempi_oletus_ = oletuslaite;
    aiempi_raja_ = palvelujen_odotusraja;
    Tyhjenna_Verkkojono();
    std::memset(Pilveen, 0, sizeof Pilveen);
    std::memset(Suodatus, 0, sizeof Suodatus);
    std::memcpy(Pilveen, KANAVAT, sizeof KANAVAT - 1);
    std::memcpy(Suodatus, KANAVAT, sizeof KANAVAT - 1);
    lahetysyhteyksia = 1;
    oletuslaite.openclose = '1';
    oletuslaite.Lahtoaikakanava = '0';
    oletuslaite.Maaliaikakanava = '9';
    oletuslaite.Vakioaikakanava = 'U';
    oletuslaite.Offset = 0;
    oletuslaite.LiputA = 0;
    oletuslaite.LiputC = 0;
    Kirjoita_Asetus("Lukijakoodit", "Oletus", "Q");
    Kirjoita_Asetus("Lukijakoodit", "31", "R");
    ASSERT_EQ(Lue_Aikakoodit("Lukijakoodit"), 1);
    Kellolaite& l = Laite();
    l.Laitemalli = 448;
    l.tila = 10;
    l.Vakioaikakanava = 'W';
    l.Suodata_myohemmat = 86399000;
    l.sanomaaika = SANOMAAIKA;
    std::snprintf(l.nimi, sizeof l.nimi, "ECB");
  }
  void TearDown() override {
    Pysayta_Saie();
    Sulje_Yhteys();
    Kellolaite& l = Laite();
    if (l.sarjaportti && l.sarjaportti != INVALID_HANDLE_VALUE) CloseHandle(l.sarjaportti);
    l.sarjaportti = INVALID_HANDLE_VALUE;
    if (IsWindow(tunnisteikkuna)) DestroyWindow(tunnisteikkuna);
    tunnisteikkuna = nullptr;
    tilarivi = nullptr;  // a child of the main window, destroyed with it
    Tyhjenna_Verkkojono();
    std::memcpy(Pilveen, aiemmat_pilveen_, sizeof Pilveen);
    std::memcpy(Suodatus, aiemmat_suodatus_, sizeof Suodatus);
    lahetysyhteyksia = aiemmat_yhteydet_;
    oletuslaite = aiempi_oletus_;
    palvelujen_odotusraja = aiempi_raja_;
    Porttitesti::TearDown();
  }

  int Rivi(const std::string& rivi, int portti = PORTTI) {
    std::vector<char> kopio(rivi.begin(), rivi.end());
    return Kasittele_ECB_Rivi(kopio.data(), static_cast<int>(kopio.size()), portti);
  }
  std::string Paivaloki() {
    std::ifstream f(Polku("ecb_20240501.log"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

 private:
  char aiemmat_pilveen_[sizeof Pilveen] = {};
  char aiemmat_suodatus_[sizeof Suodatus] = {};
  int aiemmat_yhteydet_ = 0;
  Laiteasetukset aiempi_oletus_{};
  DWORD aiempi_raja_ = 0;
};

// ---- Card readings ------------------------------------------------------------------------------

TEST_F(Ecb, KorttilukemaTunnisteeksiKoodinKanavalle) {
  struct Tapaus {
    std::string rivi;
    int portti;
    std::int32_t offset;
    bool vakiokanava;
    std::string odotettu;
  };
  const Tapaus tapaukset[] = {
      {"N123456;E10:15:30.123;C31", PORTTI, 0, false, Valitys("10:15:30.123", 'R', "123456")},
      {"N123456;E10:15:30.123;C31;M12", PORTTI, 1000, false, Valitys("10:15:31.123", 'R', "123456")},
      {"C77;E10:15:30.123;N98765", PORTTI, 0, false, Valitys("10:15:30.123", 'Q', "98765")},
      {"N123456;E10:15:30.123;C31", PORTTI, 0, true, Valitys("10:15:30.123", 'W', "123456")},
      // A replayed line: the code map for codes 1-248, else the defaults' fixed channel.
      {"N123456;E10:15:30.123;C31", -1, 0, false, Valitys("10:15:30.123", 'R', "123456")},
      {"N123456;E10:15:30.123;C249", -1, 0, false, Valitys("10:15:30.123", 'U', "123456")},
      // Fields shown only and a field of an unknown letter are stepped over.
      {"Y1234;N55;%x;E10:15:30.123;A3.1", PORTTI, 0, false, Valitys("10:15:30.123", 'Q', "55")},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    Tyhjenna_Verkkojono();
    Laite().Offset = t.offset;
    Aseta_Laitelippu(Laite().LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA, t.vakiokanava);
    Rivi(t.rivi, t.portti);
    EXPECT_EQ(Verkkojono(), std::vector<std::string>{t.odotettu});
  }
  // The port's last message number and time came only from its own lines.
  EXPECT_EQ(Laite().ViimeksiSaatuNro, 12);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 36930123);
}

TEST_F(Ecb, TyhjaNumeroAikanaKanavalleY) {
  Laite().Offset = 2000;
  EXPECT_EQ(Rivi("N;E10:15:30.123;C31"), 0);
  EXPECT_EQ(Tapahtumat(), (std::vector<std::pair<char, std::int32_t>>{{'Y', 36932123}}));
  EXPECT_TRUE(Verkkojono().empty());
}

TEST_F(Ecb, TunnisteikkunaSaaNumeron) {
  tunnisteikkuna = Luo_Testi_Ikkuna("EcbTunnisteikkuna", Kirjaava_Proseduuri);
  EXPECT_EQ(Rivi("N123456;E10:15:30.123;C31"), 0);
  pftest::Pump();
  const auto viestit = Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, MAKEWPARAM(896, 2));
  EXPECT_STREQ(reinterpret_cast<const char*>(viestit[0].lParam), "123456");
  Vapauta_Muisti(nullptr, reinterpret_cast<void*>(viestit[0].lParam));
  EXPECT_TRUE(Verkkojono().empty());
}

// ---- Gate impulses, lines without a time, info lines --------------------------------------

TEST_F(Ecb, PortinAikaLahtoTaiMaaliKanavalle) {
  struct Tapaus {
    std::string rivi;
    int tulos;
    std::vector<std::pair<char, std::int32_t>> ajat;
  };
  const std::vector<Tapaus> tapaukset = {
      {"F0:110:15:30.123;M7", 0, {{'0', 36930123}}},
      {"F9:110:15:31.000", 0, {{'9', 36931000}}},
      // The gate's state is not the open-close state: no time.
      {"F0:010:15:30.123", -1, {}},
      // Too short to hold a time.
      {"F0:1", -1, {}},
      {"F0:", -1, {}},
      {"F0", -1, {}},
      {"F", -1, {}},
      // A card number alone, or fields that carry nothing.
      {"N123456", -1, {}},
      {"A3.1;B;C31", -1, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    kirjatut_viestit.clear();
    EXPECT_EQ(Rivi(t.rivi), t.tulos);
    EXPECT_EQ(Tapahtumat(), t.ajat);
  }
  EXPECT_EQ(Laite().ViimeksiSaatuNro, 7);
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 36931000);
  // With the PC's race time the time is the line's arrival.
  kirjatut_viestit.clear();
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_TUNNISTEAIKAPC, true);
  Laite().Offset = 500;
  EXPECT_EQ(Rivi("F0:110:15:30.123"), 0);
  EXPECT_EQ(Tapahtumat(), (std::vector<std::pair<char, std::int32_t>>{{'0', SANOMAAIKA + 500}}));
  EXPECT_TRUE(Verkkojono().empty());
}

TEST_F(Ecb, InforiviTilarivilleVainPortilta) {
  ASSERT_TRUE(Luo_Tilarivi(paaikkuna));
  Aseta_Tilarivin_Teksti("ennen", 4, 0);
  tilarivin_viestilaskuri = 0;
  // Without the setting the line is taken but not shown.
  EXPECT_EQ(Rivi("I;W12:00:01"), 0);
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "ennen");
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_NAYTAJUOKSEVAAIKA, true);
  EXPECT_EQ(Rivi("I;W12:00:01;N5;E10:00:00.000"), 0);
  pftest::Pump();
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "12:00:01");
  EXPECT_EQ(tilarivin_viestilaskuri, 10);
  // A replayed info line is not recorded.
  EXPECT_EQ(Rivi("I;W12:00:02", -1), -1);
  EXPECT_TRUE(Verkkojono().empty());
  EXPECT_TRUE(Tapahtumat().empty());
}

TEST_F(Ecb, PaivalokiinVainPortinRivit) {
  // The log is named by the date of the clock's last reading, as the program's timer makes them.
  Lue_Kisakello('=');
  Aseta_Laitelippu(Laite().LiputC, LAITE_C_KELLOLOKI, true);
  Rivi("N123456;E10:15:30.123;C31");
  Rivi("N7;E10:16:00.000;C31;M40", -1);
  Rivi("F0:010:15:30.123");
  EXPECT_EQ(Paivaloki(), "N123456;E10:15:30.123;C31\nF0:010:15:30.123\n");
  // The replayed line changed no field of the port.
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 36930123);
  EXPECT_EQ(Laite().ViimeksiSaatuNro, 0);
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("10:15:30.123", 'R', "123456"),
                                                    Valitys("10:16:00.000", 'R', "7")}));
}

TEST_F(Ecb, PuraRiviIlmanVaikutuksia) {
  char n[ECB_TEKSTI] = "x", w[ECB_TEKSTI] = "x";
  std::int32_t e = -7, f = -7;
  char portti = 0;
  int c = -1, m = -1;
  EXPECT_EQ(Pura_ECB_Rivi("N42;E10:00:00.500;C31;M9", 24, &n, &e, &f, &portti, &c, &m, &w), 2);
  EXPECT_STREQ(n, "42");
  EXPECT_EQ(e, 36000500);
  EXPECT_EQ(f, -7);
  EXPECT_EQ(c, 31);
  EXPECT_EQ(m, 9);
  // A time counts only when its out was given.
  EXPECT_EQ(Pura_ECB_Rivi("N42;E10:00:00.500", 17, &n, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(Pura_ECB_Rivi("F0:110:00:01.000", 16, nullptr, nullptr, &f, &portti, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(f, 36001000);
  EXPECT_EQ(portti, '0');
  EXPECT_EQ(Pura_ECB_Rivi("I;W09:59:59;N1;E10:00:00.000", 28, &n, &e, &f, nullptr, nullptr, nullptr, &w), 0);
  EXPECT_STREQ(w, "09:59:59");
  EXPECT_EQ(Pura_ECB_Rivi("A3", 2, &n, &e, &f, nullptr, nullptr, nullptr, &w), 0);
  EXPECT_TRUE(Verkkojono().empty());
  EXPECT_TRUE(Tapahtumat().empty());
}

TEST_F(Ecb, SeuraavaRiviAlkaaAlustaTuloksesta) {
  // Time events forbidden: the intake answers 30 for a code of channel S
  // (not forwarded), which is no fill for the next line.
  const unsigned char optiot = kehyksen_optiot;
  kehyksen_optiot |= TAPAHTUMAKIELTO_BITTI;
  Kirjoita_Asetus("Lukijakoodit", "40", "S");
  ASSERT_EQ(Lue_Aikakoodit("Lukijakoodit"), 1);
  char rivi[] = "N1;E10:00:00.000;C40";
  EXPECT_EQ(Kasittele_ECB_Rivi(rivi, static_cast<int>(sizeof rivi - 1), PORTTI), 30);
  const std::string virta = "N1;E10:00:00.000;C40\rN2;E10:00:01.000;C31\r";
  const std::uint16_t taytto = Kasittele_Laitteen_Tavut(PORTTI, virta.data(), static_cast<int>(virta.size()), 0);
  kehyksen_optiot = optiot;
  EXPECT_EQ(taytto, 0);
  EXPECT_EQ(std::string(Laite().puskuri, Laite().puskuroitu), "N2;E10:00:01.000;C31");
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:00:01.000", 'R', "2")});
}

TEST_F(Ecb, ChronoTrackinEcbRiviEiJataTayttoa) {
  // As above, through the ChronoTrack framing: the intake's 30 for the first
  // line must not become the fill the second line is written after.
  const unsigned char optiot = kehyksen_optiot;
  kehyksen_optiot |= TAPAHTUMAKIELTO_BITTI;
  Kirjoita_Asetus("Lukijakoodit", "40", "S");
  ASSERT_EQ(Lue_Aikakoodit("Lukijakoodit"), 1);
  const std::string virta = "\x02N1;E10:00:00.000;C40\x03N2;E10:00:01.000;C31\x03";
  const int taytto = Kasittele_ChronoTrack_Datagrammi(PORTTI, virta.data(), static_cast<int>(virta.size()), 0, 0);
  kehyksen_optiot = optiot;
  EXPECT_EQ(taytto, 0);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:00:01.000", 'R', "2")});
}

// ---- The unit's lines through the readers ---------------------------------------------------

TEST_F(Ecb, SarjaportinRivitTunnisteiksi) {
  Pseudopaate ecb;
  Avaa_Sarjaportti(ecb);
  Kellolaite& l = Laite();
  l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  l.pysaytys_tapahtumalla = 1;
  l.Polling = 5;
  Kaynnista(Lue_Sarjaporttia_saie);
  ASSERT_TRUE(ecb.Kirjoita("N123456\tE10:15:30.123\tC31\r\nN2;E10:15:31.000;C31\r"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Verkkojono().size() >= 2; }));
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("10:15:30.123", 'R', "123456"),
                                                    Valitys("10:15:31.000", 'R', "2")}));
}

TEST_F(Ecb, SoketinRivitTunnisteiksi) {
  Tcp_Laite ecb;
  Yhdista_Tcp_Laitteeseen(ecb);
  Laite().TimeOut = 5000;
  Laite().Polling = 5;
  Kaynnista(Lue_TCP_Porttia_saie);
  ASSERT_TRUE(ecb.Kirjoita("\x02N654321;E10:16:00.000;C31\x03\x02N;E10:16:01.000\x03"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return !Verkkojono().empty() && !Tapahtumat().empty(); }));
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:16:00.000", 'R', "654321")});
  EXPECT_EQ(Tapahtumat(), (std::vector<std::pair<char, std::int32_t>>{{'Y', 36961000}}));
}

// ---- The web service ------------------------------------------------------------------------

TEST_F(Ecb, PalvelunMyohemminPaivattyTietueEiKasitella) {
  Laite().Laitemalli = 463;
  struct Tapaus {
    std::string vastaus;
    std::uint32_t tulos;
    std::vector<std::string> tapahtumat;
  };
  // Without a race date in the header the race is today's, by the clock: 1 May 2024.
  Lue_Kisakello('=');
  const Tapaus tapaukset[] = {
      {"N123456;E10:15:30.123;C31;z2024-05-02 10:15:30.123\n", 2, {}},
      {"N123456;E10:15:30.123;C31;z2024-04-30 10:15:30.123\n", 1, {}},
      {"N123456;E10:15:30.123;C31;M3-17;z2024-05-01 10:15:30.123\n", 1u << 16,
       {Valitys("10:15:30.123", 'R', "123456")}},
      // Between records zero bytes are skipped; a later date does not undo an acceptance.
      {"N1;E10:00:00.000;C31\n\0\0N2;E10:00:01.000;C31;z2024-05-02 10:00:01.000\n"s, 1u << 16,
       {Valitys("10:00:00.000", 'R', "1")}},
      // Nothing accepted: the last M number.
      {"N5;C31;M7-42\n", 42u << 16 | 1, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.vastaus);
    Tyhjenna_Verkkojono();
    char f[ECB_TEKSTI] = "";
    EXPECT_EQ(Kasittele_Emit_Palvelun_Tapahtumat(PORTTI, t.vastaus.data(), static_cast<int>(t.vastaus.size()), 0, &f),
              t.tulos);
    EXPECT_EQ(Verkkojono(), t.tapahtumat);
  }
}

TEST_F(Ecb, PalvelunPorttiaikaKirjataan) {
  Laite().Laitemalli = 463;
  Lue_Kisakello('=');
  struct Tapaus {
    std::string vastaus;
    std::uint32_t tulos;
    std::vector<std::pair<char, std::int32_t>> ajat;
  };
  const Tapaus tapaukset[] = {
      // A gate impulse in the open-close state: the record counts and its time
      // reaches the start or finish channel.
      {"F0:110:15:30.123;M7-3;z2024-05-01 10:15:30.123\n", 1u << 16, {{'0', 36930123}}},
      {"F9:110:15:31.000\n", 1u << 16, {{'9', 36931000}}},
      // Another state gives no time.
      {"F0:010:15:30.123;M7-4\n", 4u << 16 | 1, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.vastaus);
    kirjatut_viestit.clear();
    EXPECT_EQ(Kasittele_Emit_Palvelun_Tapahtumat(PORTTI, t.vastaus.data(), static_cast<int>(t.vastaus.size()), 0,
                                                 nullptr),
              t.tulos);
    EXPECT_EQ(Tapahtumat(), t.ajat);
  }
}

TEST_F(Ecb, PalvelujenOdotusPaattyyRajaanJaLopetukseen) {
  Laite().Laitemalli = 463;
  oletuslaite.LiputC = LAITE_C_SYNKRONOI;
  // Another service port that has read nothing yet.
  Kellolaite& toinen = kellolaitteet[2];
  toinen.Laitemalli = 463;
  toinen.tila = 10;
  toinen.uusin_palveluaika = 0;
  const std::string vastaus = "N123456;E10:15:30.123;C31\n";
  for (bool lopetuksella : {false, true}) {
    SCOPED_TRACE(lopetuksella);
    Tyhjenna_Verkkojono();
    toinen.uusin_palveluaika = 0;
    palvelujen_odotusraja = lopetuksella ? 600000 : 50;
    HANDLE lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    Laite().lopetus = lopetus;
    std::atomic<bool> valmis{false};
    std::thread palvelu([&] {
      Kasittele_Emit_Palvelun_Tapahtumat(PORTTI, vastaus.data(), static_cast<int>(vastaus.size()), 0, nullptr);
      valmis = true;
    });
    if (lopetuksella) SetEvent(lopetus);
    const bool paattyi = Odota_Ehtoa([&] { return valmis.load(); });
    // A wait that never ends is let go here, so the test itself ends.
    toinen.uusin_palveluaika = 86400001;
    palvelu.join();
    EXPECT_TRUE(paattyi);
    EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:15:30.123", 'R', "123456")});
    Laite().lopetus = nullptr;
    CloseHandle(lopetus);
  }
  // A service that has caught up holds nothing.
  toinen.uusin_palveluaika = 36930123;
  EXPECT_TRUE(Muut_Lukijat_Ehtineet(36930123, PORTTI));
  EXPECT_FALSE(Muut_Lukijat_Ehtineet(36930124, PORTTI));
  toinen.tila = -1;
  EXPECT_TRUE(Muut_Lukijat_Ehtineet(36930124, PORTTI));
}

}  // namespace
