// Tag readers' lines: Elite (times, message codes, the shared repeat memory
// and its lock, sums), uRTime (reports acknowledged to a reader on
// 127.0.0.1, ignored counts, the monitor's decoder, log lines), the
// ChronoTrack web-service hand-over and log lines, plain tag lines from a
// TCP reader, and the tag-entry window. Events are seen where they leave the
// intake: forwarded to the other PCs on channels this PC itself ignores.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/tunnistinrivit.h"
#include "frame/asetukset.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "platform/testing.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "transponders/lukijasaikeet.h"
#include "porttitesti.h"

namespace {

constexpr int PORTTI = 4;

std::string Tunnisteena(const char* aika, char kanava, const char* tunniste) {
  return std::string("<valitys><aika>") + aika + "</aika><kanava>" + kanava + "</kanava><tunniste>" + tunniste +
         "</tunniste></valitys>";
}
std::string Numerotta(const char* aika, char kanava) {
  return std::string("<valitys><aika>") + aika + "</aika><kanava>" + kanava + "</kanava></valitys>";
}

// An Elite tag read: reader, code, hits of antennas A and B, time hhmmss
// and hundredths in hexadecimal.
std::string Elite_Luku(const char* lukija, const char* koodi, const char* a, const char* b, const char* aika) {
  return std::string("aa") + lukija + koodi + a + b + "000000" + aika;
}

class Tunnistinrivit : public Porttitesti {
 protected:
  Tunnistinrivit() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    std::memcpy(aiemmat_pilveen_, Pilveen, sizeof Pilveen);
    std::memcpy(aiemmat_suodatus_, Suodatus, sizeof Suodatus);
    aiemmat_yhteydet_ = lahetysyhteyksia;
    aiempi_oletus_ = oletuslaite;
    aiempi_tunnisteikkuna_ = tunnisteikkuna;
    tunnisteikkuna = nullptr;
    std::memset(Pilveen, 0, sizeof Pilveen);
    std::memset(Suodatus, 0, sizeof Suodatus);
    std::memcpy(Pilveen, "LMQRUXYZ", 8);
    std::memcpy(Suodatus, "LMQRUXYZ", 8);
    lahetysyhteyksia = 1;
    oletuslaite.Offset = 0;
    oletuslaite.LiputA = 0;
    oletuslaite.LiputB = 0;
    oletuslaite.Vakioaikakanava = 'R';
    Kirjoita_Asetus("Aikakanavat", "Oletus", "M");
    Kirjoita_Asetus("Aikakanavat", "33", "X");
    Kirjoita_Asetus("Aikakanavat", "71", "Y");
    Kirjoita_Asetus("Aikakanavat", "32", "Z");
    ASSERT_EQ(Lue_Aikakoodit("Aikakanavat"), 1);
    Kellolaite& l = Laite();
    l.tila = 10;
    l.Laitemalli = 458;
    l.Lahtoaikakanava = 'L';
    l.Vakioaikakanava = 'Q';
    // The Elite memory outlives tests: a tag no test uses takes its place.
    char koodi[13];
    std::int32_t aika = 0;
    char kanava = 0;
    Pura_Elite_Sanoma(Elite_Luku("01", "EIKAYTOSSA01", "01", "00", "00000000").c_str(), 34, koodi, &aika, &kanava);
    Tyhjenna_Verkkojono();
  }
  void TearDown() override {
    Pysayta_Saie();
    Sulje_Yhteys();
    pftest::Pump();
    for (const Kirjattu_Viesti& v : kirjatut_viestit)
      if (v.viesti == WM_COMMAND && LOWORD(v.wParam) == 896) std::free(reinterpret_cast<char*>(v.lParam));
    kirjatut_viestit.clear();
    if (IsWindow(tunnisteikkuna)) DestroyWindow(tunnisteikkuna);
    tunnisteikkuna = aiempi_tunnisteikkuna_;
    Tyhjenna_Verkkojono();
    oletuslaite = aiempi_oletus_;
    std::memcpy(Pilveen, aiemmat_pilveen_, sizeof Pilveen);
    std::memcpy(Suodatus, aiemmat_suodatus_, sizeof Suodatus);
    lahetysyhteyksia = aiemmat_yhteydet_;
    Porttitesti::TearDown();
  }

  std::uint16_t Syota(const std::string& tavut, std::uint16_t taytto = 0) {
    return Kasittele_Laitteen_Tavut(PORTTI, tavut.data(), static_cast<int>(tavut.size()), taytto);
  }
  // The codes posted to the tag window so far, with their command words (each freed).
  std::vector<std::pair<WPARAM, std::string>> Tunnisteikkunan_Koodit() {
    pftest::Pump();
    std::vector<std::pair<WPARAM, std::string>> tulos;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND)) {
      char* kopio = reinterpret_cast<char*>(v.lParam);
      tulos.emplace_back(v.wParam, kopio);
      std::free(kopio);
    }
    for (auto it = kirjatut_viestit.begin(); it != kirjatut_viestit.end();)
      it = it->ikkuna == tunnisteikkuna ? kirjatut_viestit.erase(it) : it + 1;
    return tulos;
  }

 private:
  Laiteasetukset aiempi_oletus_{};
  char aiemmat_pilveen_[sizeof Pilveen] = {};
  char aiemmat_suodatus_[sizeof Suodatus] = {};
  int aiemmat_yhteydet_ = 0;
  HWND aiempi_tunnisteikkuna_ = nullptr;
};

// ---- Elite ------------------------------------------------------------------------------------

TEST_F(Tunnistinrivit, EliteLaukaisunSadasosatOvatHeksoja) {
  Laite().Offset = 1000;
  // Hundredths "63" are 0x63 = 99: 990 ms in the second.
  const std::string laukaisu = std::string("ab") + "00000000000000" + "12345663";
  char koodi[13] = "x";
  std::int32_t aika = 0;
  char kanava = 0;
  EXPECT_EQ(Pura_Elite_Sanoma(laukaisu.c_str(), 24, koodi, &aika, &kanava), 1);
  EXPECT_EQ(aika, 45296990);
  EXPECT_STREQ(koodi, "");
  // Through the dispatcher: the port's start channel, the device time
  // remembered, the offset added.
  EXPECT_EQ(Syota(laukaisu + "\r\n"), 0);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Numerotta("12:34:57.990", 'L')});
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 45296990);
  // A trigger cut short gives nothing.
  EXPECT_EQ(Pura_Elite_Sanoma(laukaisu.c_str(), 23, koodi, &aika, &kanava), 0);
}

TEST_F(Tunnistinrivit, EliteSanomakoodiLukijastaJaAntenneista) {
  struct Tapaus {
    const char* lukija;
    const char* a;
    const char* b;
    char kanava;  // the map gives 33 X, 71 Y, 32 Z, others M
  } tapaukset[] = {
      {"03", "05", "02", 'X'},  // 33
      {"12", "00", "01", 'Y'},  // 71
      {"03", "01", "00", 'Z'},  // 32
      {"03", "00", "00", 'M'},  // 30
      {"07", "0A", "00", 'M'},  // 72
  };
  const char* koodit[] = {"000000000101", "000000000102", "000000000103", "000000000104", "000000000105"};
  int i = 0;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.lukija);
    const std::string rivi = Elite_Luku(t.lukija, koodit[i++], t.a, t.b, "10000000");
    char koodi[13];
    std::int32_t aika = 0;
    char kanava = 0;
    ASSERT_EQ(Pura_Elite_Sanoma(rivi.c_str(), static_cast<int>(rivi.size()), koodi, &aika, &kanava), 2);
    EXPECT_EQ(kanava, t.kanava);
    EXPECT_EQ(aika, 36000000);
    EXPECT_STREQ(koodi, koodit[i - 1]);
  }
  // A read cut before its time, or with letters in the reader's place, gives nothing.
  char koodi[13];
  std::int32_t aika = 0;
  char kanava = 0;
  const std::string lyhyt = Elite_Luku("03", "000000000106", "01", "00", "1000000");
  EXPECT_EQ(Pura_Elite_Sanoma(lyhyt.c_str(), 33, koodi, &aika, &kanava), 0);
  const std::string kirjaimin = Elite_Luku("x3", "000000000107", "01", "00", "10000000");
  EXPECT_EQ(Pura_Elite_Sanoma(kirjaimin.c_str(), 34, koodi, &aika, &kanava), 0);
}

TEST_F(Tunnistinrivit, EliteSamaTunnisteSamallaAjallaKerran) {
  const auto luku = [](const char* aika) {
    return Elite_Luku("03", "000000004711", "01", "01", aika) + "\r";
  };
  Syota(luku("12000000"));
  Syota(luku("12000000"));  // the same time: dropped
  Syota(luku("12000100"));  // later: dropped
  Syota(luku("11595900"));  // earlier: reported
  Syota(luku("11595900"));  // and now remembered
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Tunnisteena("12:00:00.000", 'X', "000000004711"),
                                                   Tunnisteena("11:59:59.000", 'X', "000000004711")}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 43199000);
  // Another tag in between makes the first new again.
  Syota(Elite_Luku("03", "000000004712", "01", "01", "12000000") + "\r");
  Syota(luku("12000000"));
  EXPECT_EQ(Verkkojono().size(), 4u);
}

TEST_F(Tunnistinrivit, EliteMuistiKestaaRinnakkaisetLukijat) {
  // Two inputs on their own threads read the same tag at the same falling
  // times: each time is reported once, whichever input reports it.
  constexpr int AIKOJA = 20000;
  std::vector<std::string> rivit;
  for (int i = 0; i < AIKOJA; ++i) {
    char aika[9];
    const int s = 40000 - i;  // seconds of the day, falling
    std::snprintf(aika, sizeof aika, "%02d%02d%02d00", s / 3600, s / 60 % 60, s % 60);
    rivit.push_back(Elite_Luku("01", "000000009999", "01", "00", aika));
  }
  std::atomic<int> valmiina{0};
  std::vector<int> raportit[2];
  const auto syota = [&](int kuka) {
    ++valmiina;
    while (valmiina.load() < 2) {
    }
    for (int i = 0; i < AIKOJA; ++i) {
      char koodi[13];
      std::int32_t aika = 0;
      char kanava = 0;
      if (Pura_Elite_Sanoma(rivit[i].c_str(), 34, koodi, &aika, &kanava) == 2) raportit[kuka].push_back(i);
    }
  };
  std::thread eka(syota, 0), toka(syota, 1);
  eka.join();
  toka.join();
  std::vector<int> kaikki(AIKOJA, 0);
  for (const auto& r : raportit)
    for (int i : r) ++kaikki[i];
  int kahdesti = 0;
  for (int n : kaikki) kahdesti += n > 1;
  EXPECT_EQ(kahdesti, 0);
  // The last time of all was reported by one of them.
  EXPECT_EQ(kaikki[AIKOJA - 1], 1);
}

TEST_F(Tunnistinrivit, EliteSummaJaLaji) {
  Laite().LiputB = LAITE_B_SANOMATARKISTUKSET;
  // The byte sum of positions 2..33 is 0x32.
  char hyva[] = "aa03000000001234050200000012345663" "32";
  char huono[] = "aa03000000001234050200000012345663" "33";
  char lyhyt[] = "aa3";
  char muu[] = "ba03000000001234050200000012345663";
  EXPECT_EQ(Kasittele_Elite_Sanoma(huono, 36, PORTTI), -3);
  EXPECT_EQ(Kasittele_Elite_Sanoma(lyhyt, 3, PORTTI), -3);
  EXPECT_EQ(Kasittele_Elite_Sanoma(muu, 34, PORTTI), -1);
  EXPECT_TRUE(Verkkojono().empty());
  EXPECT_EQ(Kasittele_Elite_Sanoma(hyva, 36, PORTTI), 0);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Tunnisteena("12:34:56.990", 'X', "000000001234")});
}

TEST_F(Tunnistinrivit, EliteOletustenVakiokanavaJaPcAika) {
  // The defaults' fixed channel rules the Elite reads of a port too; the
  // port's PC time takes the message time.
  oletuslaite.LiputA = LAITE_A_KAYTAVAKIOAIKAKANAVAA;
  Laite().LiputB = LAITE_B_TUNNISTEAIKAPC;
  Laite().Offset = 20;
  Syota(Elite_Luku("03", "000000005511", "01", "01", "12000000") + "\r");
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Tunnisteena("10:05:03.140", 'R', "000000005511")});
  EXPECT_EQ(Laite().ViimeksiSaatuAika, SANOMAAIKA);
}

TEST_F(Tunnistinrivit, TunnisteikkunaSaaKoodinAjastamatta) {
  tunnisteikkuna = Luo_Testi_Ikkuna("Tunnisteikkuna", Kirjaava_Proseduuri);
  Syota(Elite_Luku("03", "000000006611", "01", "01", "12000000") + "\r");
  Laite().Laitemalli = 457;
  Syota("{000000006612;2024-05-01 12:34:56.78;33}");
  EXPECT_EQ(Tunnisteikkunan_Koodit(),
            (std::vector<std::pair<WPARAM, std::string>>{{MAKEWPARAM(896, 5), "000000006611"},
                                                        {MAKEWPARAM(896, 8), "000000006612"}}));
  EXPECT_TRUE(Verkkojono().empty());
}

TEST_F(Tunnistinrivit, LukijasaikeenKoodiTunnisteikkunaanPostitse) {
  // The reader thread never calls into the window: the code arrives as a
  // posted message handled here, on the window's own thread.
  tunnisteikkuna = Luo_Testi_Ikkuna("Tunnisteikkuna", Kirjaava_Proseduuri);
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().TimeOut = 200;
  Kaynnista(Lue_TCP_Porttia_saie);
  ASSERT_TRUE(lukija.Kirjoita(Elite_Luku("03", "000000006621", "01", "01", "12000000") + "\r\n"));
  std::vector<std::pair<WPARAM, std::string>> koodit;
  ASSERT_TRUE(Odota_Ehtoa([&] {
    for (auto& k : Tunnisteikkunan_Koodit()) koodit.push_back(k);
    return !koodit.empty();
  }));
  EXPECT_EQ(koodit, (std::vector<std::pair<WPARAM, std::string>>{{MAKEWPARAM(896, 5), "000000006621"}}));
  EXPECT_TRUE(Verkkojono().empty());
}

// ---- uRTime -----------------------------------------------------------------------------------

TEST_F(Tunnistinrivit, UrtimeRaporttiKuitataanEnnenAjastusta) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().Laitemalli = 457;
  Laite().Offset = 500;
  Laite().TimeOut = 200;
  Kaynnista(Lue_TCP_Porttia_saie);
  ASSERT_TRUE(lukija.Kirjoita("UnreadTagCount{5}\r\n"));
  ASSERT_TRUE(lukija.Kirjoita("Tag_Report{000000001234;2024-05-01 12:34:56.78;33}\r\n"));
  std::string saatu;
  for (int i = 0; i < 20 && saatu.find("\r\n") == std::string::npos; ++i) saatu += lukija.Lue(200);
  // Only the report is answered, and its code is timed.
  EXPECT_EQ(saatu, "Tag_Report_ACK{000000001234}\r\n");
  ASSERT_TRUE(Odota_Ehtoa([this] { return !Verkkojono().empty(); }));
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Tunnisteena("12:34:57.280", 'X', "000000001234")});
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 45296780);
  // A record without the report's name is timed, not answered; a lower-case
  // name is a report too.
  ASSERT_TRUE(lukija.Kirjoita("{000000001235;2024-05-01 12:34:57.789;71}\r"));
  ASSERT_TRUE(lukija.Kirjoita("tag_report{000000001236;2024-05-01 12:34:58.00;1}"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Verkkojono().size() >= 3; }));
  EXPECT_EQ(Verkkojono()[1], Tunnisteena("12:34:58.289", 'Y', "000000001235"));
  EXPECT_EQ(Verkkojono()[2], Tunnisteena("12:34:58.500", 'M', "000000001236"));
  EXPECT_EQ(lukija.Lue(500), "Tag_Report_ACK{000000001236}\r\n");
}

TEST_F(Tunnistinrivit, UrtimeKuittausLahteeEnnenKuinKoodiAjastetaan) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().Laitemalli = 457;
  Laite().TimeOut = 200;
  Kaynnista(Lue_TCP_Porttia_saie);
  std::string saatu;
  {
    // The intake queues the timed code for the other PCs under this lock:
    // while the test holds it no code can be timed, yet the answer comes.
    std::unique_lock<std::mutex> lukko(verkkojonon_lukko);
    ASSERT_TRUE(lukija.Kirjoita("Tag_Report{000000001234;2024-05-01 12:34:56.78;33}\r\n"));
    for (int i = 0; i < 25 && saatu.find("\r\n") == std::string::npos; ++i) saatu += lukija.Lue(200);
  }
  EXPECT_EQ(saatu, "Tag_Report_ACK{000000001234}\r\n");
  ASSERT_TRUE(Odota_Ehtoa([this] { return !Verkkojono().empty(); }));
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Tunnisteena("12:34:56.780", 'X', "000000001234")});
}

TEST_F(Tunnistinrivit, UrtimeOhitettavatTietueet) {
  Laite().Laitemalli = 457;
  // A count, a record without its message code, an empty code: nothing,
  // and nothing sent (the port has no connection).
  Syota("UnreadTagCount{000000001234;2024-05-01 12:34:56.78;33}\r");
  Syota("Tag_Report{000000001234;2024-05-01 12:34:56.78}\r");
  Syota("Tag_Report{;2024-05-01 12:34:56.78;33}\r");
  EXPECT_TRUE(Verkkojono().empty());
  // The port's fixed channel with Käytävakioaikakanavaa.
  Laite().LiputA = LAITE_A_KAYTAVAKIOAIKAKANAVAA;
  Syota("Tag_Report{000000001234;2024-05-01 12:34:56.78;33}\r");
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Tunnisteena("12:34:56.780", 'Q', "000000001234")});
}

TEST_F(Tunnistinrivit, UrtimeMonitorinPurku) {
  struct Tapaus {
    const char* teksti;
    int tulos;
    const char* koodi;
    std::int32_t aika;
    char kanava;
  } tapaukset[] = {
      {"{ABC;2024-05-01 12:34:56.789;33}", 3, "ABC", 45296789, 'X'},
      {"ABC;2024-05-01 12:34:56.78;71", 3, "ABC", 45296780, 'Y'},
      {"ABC;2024-05-01 12:34:56.78;", 3, "ABC", 45296780, 'U'},
      {"0123456789ABCDEF;2024-05-01 12:34:56.78;71", 3, "0123456789AB", 45296780, 'Y'},
      {"ABC;2024-05-01 12:34:56.78", -1, "ABC", 0, 'U'},
      {"ABC", -1, "ABC", 0, 'U'},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    char koodi[13];
    std::int32_t aika = 0;
    char kanava = 0;
    EXPECT_EQ(Pura_uRTime_Sanoma(t.teksti, static_cast<int>(std::strlen(t.teksti)), koodi, &aika, &kanava), t.tulos);
    EXPECT_STREQ(koodi, t.koodi);
    EXPECT_EQ(kanava, t.kanava);
    if (t.tulos == 3) {
      EXPECT_EQ(aika, t.aika);
    }
  }
}

TEST_F(Tunnistinrivit, UrtimeLokirivi) {
  // The reader's time, never the PC's; the port's offset.
  Laite().LiputB = LAITE_B_TUNNISTEAIKAPC;
  Laite().Offset = 1000;
  const char rivi[] = "1;000000007777;x;12:34:56.78;a;b;c;d;71";
  EXPECT_EQ(Kasittele_uRTime_Rivi(rivi, static_cast<int>(std::strlen(rivi)), PORTTI), 0);
  const char lyhyt[] = "1;000000007778;x;12:34:56.78;a;b;c;d";
  EXPECT_EQ(Kasittele_uRTime_Rivi(lyhyt, static_cast<int>(std::strlen(lyhyt)), PORTTI), -1);
  // Without a port: the defaults' offset.
  oletuslaite.Offset = 2000;
  const char ilman[] = "1;000000007779;x;12:34:56.78;a;b;c;d;33";
  EXPECT_EQ(Kasittele_uRTime_Rivi(ilman, static_cast<int>(std::strlen(ilman)), -1), 0);
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Tunnisteena("12:34:57.780", 'Y', "000000007777"),
                                                   Tunnisteena("12:34:58.780", 'X', "000000007779")}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 45296780);
}

// ---- ChronoTrack ------------------------------------------------------------------------------

TEST_F(Tunnistinrivit, ChronotrackPalvelunTunniste) {
  Laite().Laitemalli = 459;
  Laite().Offset = 500;
  EXPECT_EQ(Vastaanota_Palvelun_Tunniste("", 36000000, PORTTI), -1);
  Vastaanota_Palvelun_Tunniste("CT1", 36000000, PORTTI);
  Vastaanota_Palvelun_Tunniste("CT2", 36001000, -1);
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Tunnisteena("10:00:00.500", 'Q', "CT1"),
                                                   Tunnisteena("10:00:01.000", 'R', "CT2")}));
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 36000000);
}

TEST_F(Tunnistinrivit, ChronotrackLokirivit) {
  oletuslaite.Offset = 1000;
  // Test log: seconds since an epoch, cut to the day; the fraction to ms.
  const char testi[] = "a~b~TAG123~c~d~1714567896.1234~e";
  EXPECT_EQ(Kasittele_Chronotrack_Testirivi(testi, static_cast<int>(std::strlen(testi))), 0);
  const char tyhja[] = "a~b~~c~d~1714567896.1234";
  EXPECT_EQ(Kasittele_Chronotrack_Testirivi(tyhja, static_cast<int>(std::strlen(tyhja))), -1);
  const char vajaa[] = "a~b~TAG124~c~d";
  EXPECT_EQ(Kasittele_Chronotrack_Testirivi(vajaa, static_cast<int>(std::strlen(vajaa))), -1);
  // Transaction log: the web-service port whose alias matches.
  Kellolaite& l = Laite();
  l.Laitemalli = 459;
  l.tila = 0;
  l.Offset = 200;
  std::memcpy(l.asematunnus, "MAALI", 6);
  const char loki[] = "1;2024-05-01 12:34:56.78;CHIP77;x;MAALI";
  EXPECT_EQ(Kasittele_Chronotrack_Lokirivi(loki, static_cast<int>(std::strlen(loki))), 0);
  const char muu[] = "1;2024-05-01 12:34:56.78;CHIP78;x;LAHTO";
  EXPECT_EQ(Kasittele_Chronotrack_Lokirivi(muu, static_cast<int>(std::strlen(muu))), -1);
  l.tila = -1;
  EXPECT_EQ(Kasittele_Chronotrack_Lokirivi(loki, static_cast<int>(std::strlen(loki))), -1);
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Tunnisteena("12:51:37.123", 'R', "TAG123"),
                                                   Tunnisteena("12:34:56.980", 'Q', "CHIP77")}));
  EXPECT_EQ(l.ViimeksiSaatuAika, 45296780);
}

// ---- Plain tag lines ----------------------------------------------------------------------------

TEST_F(Tunnistinrivit, TagirivitTcpLukijaltaTunnisteeksi) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().Laitemalli = 452;
  Laite().TimeOut = 200;
  Laite().Offset = 5000;  // not for these lines
  Kaynnista(Lue_TCP_Tunnistinlukijaa_saie);
  // A short line, and one not starting with a 7-bit character, are no codes.
  ASSERT_TRUE(lukija.Kirjoita("ABC\r\n\xC4" "BCD1234\r\nTAG0001\r\nTA"));
  ASSERT_TRUE(lukija.Kirjoita("G0002\n"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Verkkojono().size() >= 2; }));
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Tunnisteena("10:05:03.120", 'Q', "TAG0001"),
                                                   Tunnisteena("10:05:03.120", 'Q', "TAG0002")}));
}

}  // namespace
