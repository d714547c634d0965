// The ATU-X and ALGE timers: records framed by the receive dispatcher and
// parsed into times (seen as the main window's WM_APP+123 posts), the
// devices' info characters, record caps, the Timy's running clock, the
// ATU-X commands, and the reader threads against pseudo-terminals.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "devices/alge_atux.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/vastaanotto.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "support/kirjaava_ikkuna.h"
#include "porttitesti.h"

namespace {

constexpr int PORTTI = 5;

// Times of day in ms.
constexpr std::int32_t Klo(int h, int m, int s, int ms = 0) { return ((h * 60 + m) * 60 + s) * 1000 + ms; }

struct Aika {
  char kanava;
  std::uint16_t numero;
  std::int32_t aika;
  bool operator==(const Aika&) const = default;
};
void PrintTo(const Aika& a, std::ostream* os) { *os << "'" << a.kanava << "' #" << a.numero << " " << a.aika; }

class AlgeAtux : public Porttitesti {
 protected:
  AlgeAtux() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    Laite().tila = 10;
    Laite().Kanavasarake = 7;
  }
  void TearDown() override {
    Pysayta_Saie();
    Kellolaite& l = Laite();
    if (l.lopetus) CloseHandle(l.lopetus);
    l.lopetus = nullptr;
    if (l.sarjaportti && l.sarjaportti != INVALID_HANDLE_VALUE) CloseHandle(l.sarjaportti);
    l.sarjaportti = INVALID_HANDLE_VALUE;
    l.ikkuna = nullptr;
    tilarivi = nullptr;  // a child of the main window, destroyed with it
    if (monitori_) DestroyWindow(monitori_);
    Porttitesti::TearDown();
  }

  void Malli(int malli) { Laite().Laitemalli = static_cast<std::int16_t>(malli); }
  void Syota(const std::string& tavut) {
    taytto_ = Kasittele_Laitteen_Tavut(PORTTI, tavut.data(), static_cast<int>(tavut.size()), taytto_);
  }
  // The numbered times posted to the main window since the last call.
  std::vector<Aika> Ajat() {
    pftest::Pump();
    std::vector<Aika> tulos;
    const auto viestit = Ikkunan_Viestit(paaikkuna, WM_AIKA_NUMEROLLE);
    for (std::size_t i = nahdyt_; i < viestit.size(); ++i)
      tulos.push_back({static_cast<char>(HIWORD(viestit[i].wParam)), LOWORD(viestit[i].wParam),
                       static_cast<std::int32_t>(viestit[i].lParam)});
    nahdyt_ = viestit.size();
    return tulos;
  }
  int Valo() { return Anna_Laitteen_Merkkivalo(PORTTI); }
  void Nollaa_Valo() { Aseta_Laitteen_Merkkivalo(PORTTI, VALO_VIHREA); }
  std::string Tiedosto(const std::string& nimi) {
    std::ifstream f(Polku(nimi), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // A window that records the blocks posted to the port's monitor.
  void Avaa_Monitori() {
    monitori_ = Luo_Testi_Ikkuna("AlgeMonitori", Kirjaava_Proseduuri);
    Laite().ikkuna = monitori_;
  }
  std::vector<std::string> Monitorin_Tekstit() {
    pftest::Pump();
    std::vector<std::string> tekstit;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(monitori_, WM_PORTIN_TAVUT)) {
      char* kopio = reinterpret_cast<char*>(v.lParam);
      tekstit.emplace_back(kopio, LOWORD(v.wParam));
      std::free(kopio);
    }
    kirjatut_viestit.clear();
    nahdyt_ = 0;
    return tekstit;
  }

  std::uint16_t taytto_ = 0;
  std::size_t nahdyt_ = 0;
  HWND monitori_ = nullptr;
};

const std::string SOH = "\x01", STX = "\x02", EOT = "\x04";

// ---- ATU-X --------------------------------------------------------------------------------------

TEST_F(AlgeAtux, AtuxTriggerJaStartAntavatKanavanJaAjan) {
  Malli(450);
  Laite().Offset = 1500;
  Syota(SOH + "TRIGGER" + STX + "12:00:00.123;B" + EOT);
  Syota(SOH + "TRIGGER" + STX + "12:00:01.250" + EOT);
  Syota(SOH + "START" + STX + "12:00:02.5;C" + EOT);
  const std::vector<Aika> odotetut = {{'B', 0, Klo(12, 0, 0, 123) + 1500},
                                      {'@', 0, Klo(12, 0, 1, 250) + 1500},
                                      {'C', 0, Klo(12, 0, 2, 500) + 1500}};
  EXPECT_EQ(Ajat(), odotetut);
  // The device's own time, without the offset.
  EXPECT_EQ(Laite().ViimeksiSaatuAika, Klo(12, 0, 2, 500));
  EXPECT_EQ(Laite().sanomia, 3u);
}

TEST_F(AlgeAtux, AtuxMuutSanomatEivatOleTapahtumia) {
  Malli(450);
  Syota(SOH + "VERSION" + STX + "ATU-X 2.1" + EOT);
  Syota(SOH + "TRIG" + EOT);  // 4 bytes: dropped by the framing
  // SOH in the middle discards what was collected.
  Syota(SOH + "TRIGGER" + STX + "12:00:03.000;X" + SOH + "TRIGGER" + STX + "12:00:04.000;Y" + EOT);
  EXPECT_EQ(Ajat(), (std::vector<Aika>{{'Y', 0, Klo(12, 0, 4)}}));
  Nollaa_Valo();
  // "TRIGGER" without its time: the bytes after the record are not read.
  std::memcpy(Laite().puskuri + 8, "12:00:05.000;Z", 15);
  Syota(SOH + "TRIGGER" + EOT);
  EXPECT_TRUE(Ajat().empty());
  EXPECT_EQ(Valo(), VALO_PUNAINEN);
}

TEST_F(AlgeAtux, AtuxinKomentojenTavut) {
  EXPECT_EQ(Atux_Komennon_Tavut(Atux_Komento::versio), std::string("\x01VERSION\x02\x04"));
  EXPECT_EQ(Atux_Komennon_Tavut(Atux_Komento::versio).size(), 10u);
  EXPECT_EQ(Atux_Komennon_Tavut(Atux_Komento::nollaus), std::string("\x01RESET\x02\x04"));
  EXPECT_EQ(Atux_Komennon_Tavut(Atux_Komento::kello_pc, "10:05:04:000"),
            std::string("\x01ZZZ\x02   10:05:04:000\x04"));
  EXPECT_EQ(Atux_Komennon_Tavut(Atux_Komento::kello_annettu, nullptr, 7, 8, 9),
            std::string("\x01ZZZ\x02   07:08:09.000\x04"));
  EXPECT_EQ(Atux_Komennon_Tavut(Atux_Komento::kello_annettu, nullptr, 24, 0, 0), "");
  EXPECT_EQ(Atux_Komennon_Tavut(Atux_Komento::kello_annettu, nullptr, 1, 60, 0), "");
  // A port with neither a handle nor a socket.
  EXPECT_EQ(Laheta_Atux_Komento(PORTTI, Atux_Komento::versio), -1);
}

// ---- Comet, S3, S4 ----------------------------------------------------------------------------

TEST_F(AlgeAtux, CometKanavaSarakkeestaJaLyhytKeraaLisaa) {
  Malli(435);
  Laite().Kanavasarake = 4;
  Laite().Offset = -1000;
  Syota("ABCD1xxxx12:00:04.120\r");
  // Shorter than 19 bytes: the record keeps collecting across the control byte.
  Syota("ABCD2xxxx1\r");
  EXPECT_EQ(Ajat(), (std::vector<Aika>{{'1', 0, Klo(12, 0, 4, 120) - 1000}}));
  Syota("2:00:05.000\r");
  EXPECT_EQ(Ajat(), (std::vector<Aika>{{'2', 0, Klo(12, 0, 5) - 1000}}));
}

TEST_F(AlgeAtux, S3KanavaKirjaimistaJaAikaKaksoispisteesta) {
  Malli(440);
  struct Tapaus {
    std::string rivi;
    char kanava;  // 0: nothing
    std::int32_t aika;
    bool punainen;
  } tapaukset[] = {
      {"0012 Z S 12:00:06.12\r", 'S', Klo(12, 0, 6, 120), false},
      {"0012 S Z 12:00:07.12\r", 'S', Klo(12, 0, 7, 120), false},
      {"0012 z   12:00:08.12\n", 'Z', Klo(12, 0, 8, 120), false},
      {"0012 w   12:00:09.12\r", 'W', Klo(12, 0, 9, 120), false},
      {"0012 X   12:00:10.12\r", 0, 0, false},
      {"0012 S\r", 0, 0, false},  // shorter than 10: discarded
      // The time text is cut, or there is none: no time of day.
      {"0012 S   12:00\r", 0, 0, true},
      {"12:00:11.00 S\r", 0, 0, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    Nollaa_Valo();
    Syota(t.rivi);
    const auto ajat = Ajat();
    if (t.kanava) {
      EXPECT_EQ(ajat, (std::vector<Aika>{{t.kanava, 0, t.aika}}));
    } else {
      EXPECT_TRUE(ajat.empty());
    }
    EXPECT_EQ(Valo() == VALO_PUNAINEN, t.punainen);
  }
}

TEST_F(AlgeAtux, S4KanavaKoodista) {
  Malli(438);
  Laite().Kanavasarake = 5;
  struct Tapaus {
    const char* koodi;  // 3 characters from the channel column on
    bool nettoajat;
    char kanava;  // 0: dropped
    int valo;
  } tapaukset[] = {
      {"K12", false, 'L', VALO_VIHREA}, {"k1x", false, 'A', VALO_VIHREA}, {"Kxx", false, '@', VALO_VIHREA},
      {"S  ", false, 'S', VALO_VIHREA}, {"a N", false, 0, VALO_VIHREA},   {"a N", true, 'N', VALO_VIHREA},
      {"a B", false, 'B', VALO_KELTAINEN}, {"a  ", false, '*', VALO_KELTAINEN},
  };
  int sekunti = 12;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    Nollaa_Valo();
    Aseta_Laitelippu(Laite().LiputB, LAITE_B_NETTOAJAT, t.nettoajat);
    char rivi[40];
    std::snprintf(rivi, sizeof rivi, "0012 %s 12:00:%02d.345\r", t.koodi, sekunti);
    ASSERT_EQ(std::strlen(rivi), 22u);
    Syota(rivi);
    const auto ajat = Ajat();
    if (t.kanava) {
      EXPECT_EQ(ajat, (std::vector<Aika>{{t.kanava, 0, Klo(12, 0, sekunti, 345)}}));
    } else {
      EXPECT_TRUE(ajat.empty());
    }
    EXPECT_EQ(Valo(), t.valo);
    ++sekunti;
  }
}

// A record longer than the buffer: logged once, and the bytes after the
// overflow start a new record.
TEST_F(AlgeAtux, OmanLukijanMallienTietueRajataanPuskuriin) {
  struct Tapaus {
    int malli;
    const char* tagi;
    std::string rivi;
    Aika aika;
  } tapaukset[] = {
      {435, "Comet", "ABCD1xxxx12:00:40.000\r", {'1', 0, Klo(12, 0, 40)}},
      {438, "S4", "0012K01xx12:00:41.000\r", {'A', 0, Klo(12, 0, 41)}},
      {440, "S3", "0012 S   12:00:42.00\r", {'S', 0, Klo(12, 0, 42)}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    Malli(t.malli);
    Laite().Kanavasarake = 4;
    taytto_ = 0;
    const std::string aiempi = Tiedosto("Vantra.log");
    Syota(std::string(KAPASITEETTI - 1, 'x'));
    Syota(t.rivi);
    EXPECT_EQ(Ajat(), (std::vector<Aika>{t.aika}));
    const std::string loki = Tiedosto("Vantra.log").substr(aiempi.size());
    EXPECT_NE(loki.find(std::string(t.tagi) + " puskuriylivuoto"), std::string::npos) << loki;
    EXPECT_EQ(loki.find("puskuriylivuoto"), loki.rfind("puskuriylivuoto"));
  }
}

TEST_F(AlgeAtux, AtuxinYlipitkaSanomaKirjataanKerranJaSeuraavaKelpaa) {
  Malli(450);
  const std::string aiempi = Tiedosto("Vantra.log");
  Syota(SOH + "TRIGGER" + STX + std::string(5000, '9') + EOT);
  EXPECT_TRUE(Ajat().empty());
  const std::string loki = Tiedosto("Vantra.log").substr(aiempi.size());
  EXPECT_NE(loki.find("ATUX puskuriylivuoto"), std::string::npos) << loki;
  EXPECT_EQ(loki.find("puskuriylivuoto"), loki.rfind("puskuriylivuoto"));
  Syota(SOH + "TRIGGER" + STX + "12:00:44.000;E" + EOT);
  EXPECT_EQ(Ajat(), (std::vector<Aika>{{'E', 0, Klo(12, 0, 44)}}));
}

// ---- TdC8001 and Timy -------------------------------------------------------------------------

TEST_F(AlgeAtux, TdC8001AikaNumerollaJaLyhytPudotetaan) {
  Malli(467);
  Aseta_Laitelippu(Laite().LiputA, LAITE_A_NRONKAYTTO, true);
  Laite().Offset = 100;
  Syota(" 0012 C1  12:00:20.1234 00\r");
  EXPECT_EQ(Ajat(), (std::vector<Aika>{{'1', 12, Klo(12, 0, 20, 123) + 100}}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, Klo(12, 0, 20, 123));
  // 21 bytes: dropped.
  const std::string lyhyt = " 0013 C1  12:00:21.12";
  ASSERT_EQ(lyhyt.size(), 21u);
  Nollaa_Valo();
  Syota(lyhyt + "\r");
  EXPECT_TRUE(Ajat().empty());
  EXPECT_EQ(Valo(), VALO_PUNAINEN);
  // Kind 'I' changes nothing, not even the light; an unknown kind turns it red.
  Nollaa_Valo();
  Syota(" 0014 I1  12:00:22.1234 00\r");
  EXPECT_TRUE(Ajat().empty());
  EXPECT_EQ(Valo(), VALO_VIHREA);
  Syota(" 0014 X1  12:00:22.1234 00\r");
  EXPECT_TRUE(Ajat().empty());
  EXPECT_EQ(Valo(), VALO_PUNAINEN);
  // Without the number flag the bib is 0.
  Aseta_Laitelippu(Laite().LiputA, LAITE_A_NRONKAYTTO, false);
  Syota(" 0015 F2  12:00:23.1234 00\r");
  EXPECT_EQ(Ajat(), (std::vector<Aika>{{'2', 0, Klo(12, 0, 23, 123) + 100}}));
}

TEST_F(AlgeAtux, TimyAikaNumerollaJaKestotPudotetaan) {
  Malli(444);
  Aseta_Laitelippu(Laite().LiputA, LAITE_A_NRONKAYTTO, true);
  Syota(" 0012 C0  12:00:30.1234 00\r");
  Syota(" 0012 RT  00:01:30.1234 00\r");
  Syota(" 0012 TT  00:01:30.1234 00\r");
  Syota(" 0012 SQ  00:01:30.1234 00\r");
  Syota(" 0012 DT  00:00:01.1234 00\r");
  Syota(" 0013 c1  12:00:31.1234 00\r");
  EXPECT_EQ(Ajat(), (std::vector<Aika>{{'0', 12, Klo(12, 0, 30, 123)}, {'1', 13, Klo(12, 0, 31, 123)}}));
}

TEST_F(AlgeAtux, TimynLyhytRiviEiLueEdellisenTavuja) {
  Malli(444);
  Syota(" 0012 C0  12:00:30.1234 00\r");
  EXPECT_EQ(Ajat().size(), 1u);
  Nollaa_Valo();
  // The buffer still holds the last record beyond these bytes.
  Syota("AB\r");
  Syota(" 0012 C0  12:0\r");
  EXPECT_TRUE(Ajat().empty());
  EXPECT_EQ(Valo(), VALO_PUNAINEN);
}

TEST_F(AlgeAtux, TimynKolmasKymmenesKolmasTavuPaattaaTietueen) {
  Malli(444);
  const std::string eka = " 0012 C0  12:00:32.1234 00      ";
  ASSERT_EQ(eka.size(), 32u);
  // The 33rd byte ends the first record and is lost; the next record is whole.
  Syota(eka + "Z" + " 0013 C0  12:00:33.1234 00\r");
  EXPECT_EQ(Ajat(), (std::vector<Aika>{{'0', 0, Klo(12, 0, 32, 123)}, {'0', 0, Klo(12, 0, 33, 123)}}));
  EXPECT_EQ(Laite().sanomia, 2u);
}

TEST_F(AlgeAtux, InfomerkkiPoistetutJaNumerottomat) {
  Avaa_Monitori();
  for (int malli : {444, 467}) {
    SCOPED_TRACE(malli);
    Malli(malli);
    Aseta_Laitelippu(Laite().LiputA, LAITE_A_NRONKAYTTO, true);
    Syota("c0012 C1  12:00:40.1234 00\r");
    Syota("d0013 C1  12:00:41.1234 00\r");
    Nollaa_Valo();
    Syota("n0014\r");
    EXPECT_TRUE(Ajat().empty());
    EXPECT_EQ(Valo(), VALO_VIHREA);
    const auto tekstit = Monitorin_Tekstit();
    ASSERT_EQ(tekstit.size(), 2u);
    EXPECT_NE(tekstit[0].find("kellossa poistettu aika: c0012 C1  12:00:40.1234 00"), std::string::npos);
    EXPECT_NE(tekstit[1].find("kellossa hylkäyksellä poistettu aika: d0013"), std::string::npos);
    // '?' gives the time without its bib, 'i' a typed time as any other.
    Syota("?0015 C1  12:00:42.1234 00\r");
    Syota("i0016 C1  12:00:43.1234 00\r");
    EXPECT_EQ(Ajat(), (std::vector<Aika>{{'1', 0, Klo(12, 0, 42, 123)}, {'1', 16, Klo(12, 0, 43, 123)}}));
  }
  const std::string loki = Tiedosto("kelloloki_20240501.log");
  EXPECT_NE(loki.find("Timy: kellossa poistettu aika: c0012"), std::string::npos) << loki;
  EXPECT_NE(loki.find("TdC8001: kellossa hylkäyksellä poistettu aika: d0013"), std::string::npos) << loki;
}

// 'n' lines only show a new bib on the device; a longer 'n' line is no time
// and no known form.
TEST_F(AlgeAtux, UudenNumeronRiviEiOleAika) {
  for (int malli : {444, 467}) {
    SCOPED_TRACE(malli);
    Malli(malli);
    Aseta_Laitelippu(Laite().LiputA, LAITE_A_NRONKAYTTO, true);
    struct Tapaus {
      const char* rivi;
      int valo;
    } tapaukset[] = {
        {"n0014\r", VALO_VIHREA},
        {"n  14\r", VALO_VIHREA},
        {"n7\r", VALO_VIHREA},
        {"n0015 C1  12:00:44.1234 00\r", VALO_PUNAINEN},
        {"n\r", VALO_PUNAINEN},
        {"n12345\r", VALO_PUNAINEN},
    };
    for (const Tapaus& t : tapaukset) {
      SCOPED_TRACE(t.rivi);
      Nollaa_Valo();
      Syota(t.rivi);
      EXPECT_TRUE(Ajat().empty());
      EXPECT_EQ(Valo(), t.valo);
    }
  }
}

TEST_F(AlgeAtux, TimynJuoksevaAikaTilariville) {
  Malli(444);
  ASSERT_TRUE(Luo_Tilarivi(paaikkuna));
  Aseta_Tilarivin_Teksti("ennen", 4, 0);
  tilarivin_viestilaskuri = 0;
  // Off: ignored.
  Syota("10:05:03.1 \r");
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "ennen");
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_NAYTAJUOKSEVAAIKA, true);
  // Limit 0: never red, however far the clocks are apart.
  Nollaa_Valo();
  Syota("13:05:03.1 extra\r");
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "13:05:03.1");
  EXPECT_EQ(tilarivin_viestilaskuri, 10);
  EXPECT_EQ(Valo(), VALO_VIHREA);
  // Within the limit of the message time 10:05:03.120, then beyond it.
  Laite().Limit = 1000;
  Syota("10:05:04.0\r");
  EXPECT_EQ(Valo(), VALO_VIHREA);
  Syota("10:05:04.2\r");
  EXPECT_EQ(Valo(), VALO_PUNAINEN);
  EXPECT_TRUE(Ajat().empty());
}

TEST_F(AlgeAtux, TimynJuoksevaAikaViedaanKayttoliittymanSaikeelle) {
  Malli(444);
  ASSERT_TRUE(Luo_Tilarivi(paaikkuna));
  Aseta_Tilarivin_Teksti("ennen", 4, 0);
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_NAYTAJUOKSEVAAIKA, true);
  const DWORD raja = vastaanoton_odotusraja;
  vastaanoton_odotusraja = 50;
  std::thread lukija([this] { Syota("10:05:03.1\r"); });
  lukija.join();
  vastaanoton_odotusraja = raja;
  // The reader thread left the bar alone and handed the text over: the
  // main window's one wake-up sets it.
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "ennen");
  pftest::Pump();
  EXPECT_EQ(Ikkunan_Viestit(paaikkuna, WM_VASTAANOTTOTYO).size(), 1u);
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "10:05:03.1");
}

// The text is handed over without waiting: a busy user-interface thread
// must not hold the reader and the records behind the running clock.
TEST_F(AlgeAtux, TimynJuoksevaAikaEiPidataLukijaa) {
  Malli(444);
  ASSERT_TRUE(Luo_Tilarivi(paaikkuna));
  Aseta_Tilarivin_Teksti("ennen", 4, 0);
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_NAYTAJUOKSEVAAIKA, true);
  Laite().lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  const DWORD raja = vastaanoton_odotusraja;
  vastaanoton_odotusraja = 600000;
  std::atomic<bool> valmis{false};
  std::thread lukija([&] {
    Syota("10:05:03.1\r");
    valmis = true;
  });
  // The main window does not run its queued work meanwhile.
  const bool ajoissa = Odota_Ehtoa([&] { return valmis.load(); });
  if (!ajoissa) SetEvent(Laite().lopetus);  // lets a waiting reader go
  lukija.join();
  vastaanoton_odotusraja = raja;
  EXPECT_TRUE(ajoissa);
  const auto tyot = Ikkunan_Viestit(paaikkuna, WM_VASTAANOTTOTYO);
  ASSERT_EQ(tyot.size(), 1u);
  MsgVastaanottotyo(paaikkuna, WM_VASTAANOTTOTYO, tyot[0].wParam, tyot[0].lParam);
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "10:05:03.1");
  EXPECT_EQ(tilarivin_viestilaskuri, 10);
}

// ---- Reader threads ---------------------------------------------------------------------------

class AlgeLukijat : public AlgeAtux {
 protected:
  void SetUp() override {
    AlgeAtux::SetUp();
    Kellolaite& l = Laite();
    l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    l.pysaytys_tapahtumalla = 1;
    l.Polling = 5;
    std::snprintf(l.nimi, sizeof l.nimi, "Alge");
  }
};

TEST_F(AlgeLukijat, AtuxinLukijaPyytaaVersionJaAsettaaKellon) {
  Pseudopaate pty;
  Malli(450);
  Aseta_Laitelippu(Laite().LiputB, LAITE_B_ASETAAIKA, true);
  Avaa_Sarjaportti(pty);
  Kaynnista(Lue_Atux_saie);
  std::string kirjoitettu;
  ASSERT_TRUE(Odota_Ehtoa([&] {
    kirjoitettu += pty.Lue(50);
    return kirjoitettu.size() >= 31;
  }));
  // The clock (the competition clock stands at 10:05:03.120), then the version request.
  EXPECT_EQ(kirjoitettu, std::string("\x01ZZZ\x02   10:05:03:120\x04") + "\x01VERSION\x02\x04");
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() == 4; }));
  // The settings were written to the port's section first.
  char malli[16] = "";
  GetPrivateProfileString("Kellolaite_6", "Laitemalli", "", malli, sizeof malli, ini_polku);
  EXPECT_EQ(std::string(malli).substr(0, 3), "450");
  ASSERT_TRUE(pty.Kirjoita(SOH + "VERSION" + STX + "2.1" + EOT + SOH + "TRIGGER" + STX + "12:00:00.123;B" + EOT));
  std::vector<Aika> ajat;
  ASSERT_TRUE(Odota_Ehtoa([&] {
    for (const Aika& a : Ajat()) ajat.push_back(a);
    return !ajat.empty();
  }));
  EXPECT_EQ(ajat, (std::vector<Aika>{{'B', 0, Klo(12, 0, 0, 123)}}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, Klo(12, 0, 0, 123));
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  // The reader closed its port itself.
  EXPECT_EQ(Laite().puskuri, nullptr);
  EXPECT_EQ(Laite().sarjaportti, INVALID_HANDLE_VALUE);
}

TEST_F(AlgeLukijat, AtuxinLukijaIlmanKellonAsetusta) {
  Pseudopaate pty;
  Malli(450);
  Avaa_Sarjaportti(pty);
  Kaynnista(Lue_Atux_saie);
  std::string kirjoitettu;
  ASSERT_TRUE(Odota_Ehtoa([&] {
    kirjoitettu += pty.Lue(50);
    return kirjoitettu.size() >= 10;
  }));
  EXPECT_EQ(kirjoitettu, std::string("\x01VERSION\x02\x04"));
}

TEST_F(AlgeLukijat, OmatLukijatKehystavatMallinsaTietueet) {
  struct Tapaus {
    int malli;
    LPTHREAD_START_ROUTINE lukija;
    int tila;
    std::string tavut;
    Aika aika;
  } tapaukset[] = {
      {435, Lue_Comet_saie, 1, "ABCD1xxxx12:00:50.000\r", {'1', 0, Klo(12, 0, 50)}},
      {440, Lue_S3_saie, 1, "0012 S   12:00:51.00\r\n", {'S', 0, Klo(12, 0, 51)}},
      {438, Lue_S4_saie, 3, "0012K12xx12:00:52.000\r", {'L', 0, Klo(12, 0, 52)}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    Pseudopaate pty;
    Kellolaite& l = Laite();
    if (!l.puskuri) {
      l.puskuri = static_cast<char*>(std::calloc(KAPASITEETTI, 1));
      l.kapasiteetti = KAPASITEETTI;
      l.valo = Varaa_Merkkivalo(0, 3, "Testi");
      l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    }
    Malli(t.malli);
    l.Kanavasarake = 4;
    Avaa_Sarjaportti(pty);
    Kaynnista(t.lukija);
    ASSERT_TRUE(Odota_Ehtoa([&] { return l.tila.load() == t.tila; }));
    // In pieces, as a serial line brings them.
    ASSERT_TRUE(pty.Kirjoita(t.tavut.substr(0, 7)));
    Sleep(30);
    ASSERT_TRUE(pty.Kirjoita(t.tavut.substr(7)));
    std::vector<Aika> ajat;
    ASSERT_TRUE(Odota_Ehtoa([&] {
      for (const Aika& a : Ajat()) ajat.push_back(a);
      return !ajat.empty();
    }));
    EXPECT_EQ(ajat, std::vector<Aika>{t.aika});
    // Lowering the state ends the reader, which closes the port.
    l.tila = 0;
    ASSERT_TRUE(Saie_Paattyi());
    EXPECT_EQ(l.tila.load(), -1);
    EXPECT_EQ(l.sarjaportti, INVALID_HANDLE_VALUE);
  }
}

TEST_F(AlgeLukijat, HiljaisuusKeltaiseksiJaDataVihreaksi) {
  Pseudopaate pty;
  Malli(440);
  Avaa_Sarjaportti(pty);
  Kaynnista(Lue_S3_saie);
  ASSERT_TRUE(Odota_Ehtoa([this] { return Laite().tila.load() > 0; }));
  ASSERT_TRUE(pty.Kirjoita("x"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Valo() == VALO_VIHREA; }));
  // More than 60 empty reads.
  ASSERT_TRUE(Odota_Ehtoa([this] { return Valo() == VALO_KELTAINEN; }));
  ASSERT_TRUE(pty.Kirjoita("y"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Valo() == VALO_VIHREA; }));
}

}  // namespace
