// The TCP tag reader thread against a simulated reader on 127.0.0.1 (lines
// framed across blocks, the run ban, the close and the shutdown), the limits
// each reader thread raises, a whole poll cycle of the OBID thread, and the
// hand-off of a passing (tag window, time, channel, clock window). Passings
// are seen where they leave the intake: forwarded to the other PCs on
// channels Q and R, which this PC itself ignores.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/porttitesti.h"
#include "frame/asetukset.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "racedata/apu.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "transponders/feig.h"
#include "transponders/lukijasaikeet.h"

namespace {

using Tavut = std::vector<unsigned char>;

constexpr int PORTTI = 7;

std::string Valitys(const char* aika, char kanava, const char* tunniste) {
  return std::string("<valitys><aika>") + aika + "</aika><kanava>" + kanava + "</kanava><tunniste>" + tunniste +
         "</tunniste></valitys>";
}

std::string Tekstina(const Tavut& t) { return std::string(reinterpret_cast<const char*>(t.data()), t.size()); }

// A reader's reply frame: STX, length, address, command, status, data, CRC.
Tavut Kehys(unsigned char komento, unsigned char tila, const Tavut& data) {
  Tavut k = {0x02, 0x00, 0x00, 0x00, komento, tila};
  k.insert(k.end(), data.begin(), data.end());
  k.resize(k.size() + 2);
  const std::size_t n = k.size();
  k[1] = static_cast<unsigned char>(n >> 8);
  k[2] = static_cast<unsigned char>(n);
  const std::uint16_t crc = Laske_Feig_Crc(k.data(), static_cast<int>(n - 2));
  k[n - 2] = static_cast<unsigned char>(crc);
  k[n - 1] = static_cast<unsigned char>(crc >> 8);
  return k;
}

const Tavut OBID_PYYNTO = {0x02, 0x00, 0x09, 0xFF, 0x22, 0x00, 0xFF, 0x79, 0x69};
const Tavut FEIG_PYYNTO = {0x02, 0x00, 0x0A, 0xFF, 0x2B, 0x00, 0xFF, 0xFF, 0x49, 0x14};
const Tavut TYHJENNYS = {0x02, 0x00, 0x07, 0xFF, 0x32, 0x54, 0x47};

class Lukijasaikeet : public Porttitesti {
 protected:
  Lukijasaikeet() : Porttitesti(PORTTI) {}
  void SetUp() override {
    Porttitesti::SetUp();
    aiempi_oletus_ = oletuslaite;
    std::memcpy(aiemmat_pilveen_, Pilveen, sizeof Pilveen);
    std::memcpy(aiemmat_suodatus_, Suodatus, sizeof Suodatus);
    aiemmat_yhteydet_ = lahetysyhteyksia;
    aiempi_tunnisteikkuna_ = tunnisteikkuna;
    tunnisteikkuna = nullptr;
    Tyhjenna_Verkkojono();
    std::memset(Pilveen, 0, sizeof Pilveen);
    std::memset(Suodatus, 0, sizeof Suodatus);
    std::memcpy(Pilveen, "QR", 2);
    std::memcpy(Suodatus, "QR", 2);
    lahetysyhteyksia = 1;
    oletuslaite.Offset = 0;
    oletuslaite.LiputA = 0;
    oletuslaite.LiputB = 0;
    oletuslaite.LiputC = 0;
    oletuslaite.Vakioaikakanava = 'R';
    Kellolaite& l = Laite();
    l.Laitemalli = 452;
    l.tila = 10;
    l.Vakioaikakanava = 'Q';
    l.sanomaaika = SANOMAAIKA;
    std::snprintf(l.nimi, sizeof l.nimi, "Tagit");
  }
  void TearDown() override {
    Pysayta_Saie();
    pftest::Pump();
    // Copies posted to a test's tag window or monitor are the test's to free.
    for (const Kirjattu_Viesti& v : kirjatut_viestit)
      if ((v.viesti == WM_COMMAND && v.wParam == TUNNISTEIKKUNAN_KOODI) || v.viesti == WM_PORTIN_TAVUT)
        std::free(reinterpret_cast<char*>(v.lParam));
    kirjatut_viestit.clear();
    if (IsWindow(tunnisteikkuna)) DestroyWindow(tunnisteikkuna);
    tunnisteikkuna = aiempi_tunnisteikkuna_;
    Sulje_Yhteys();
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    Tyhjenna_Verkkojono();
    oletuslaite = aiempi_oletus_;
    std::memcpy(Pilveen, aiemmat_pilveen_, sizeof Pilveen);
    std::memcpy(Suodatus, aiemmat_suodatus_, sizeof Suodatus);
    lahetysyhteyksia = aiemmat_yhteydet_;
    Porttitesti::TearDown();
  }

  // The blocks posted to the port's monitor window so far (each freed).
  std::vector<std::string> Monitorin_Lohkot() {
    pftest::Pump();
    std::vector<std::string> tulos;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(ikkuna_, WM_PORTIN_TAVUT)) {
      char* kopio = reinterpret_cast<char*>(v.lParam);
      tulos.emplace_back(kopio, LOWORD(v.wParam));
      std::free(kopio);
    }
    for (auto it = kirjatut_viestit.begin(); it != kirjatut_viestit.end();)
      it = (it->ikkuna == ikkuna_ && it->viesti == WM_PORTIN_TAVUT) ? kirjatut_viestit.erase(it) : it + 1;
    return tulos;
  }

  HWND ikkuna_ = nullptr;

 private:
  Laiteasetukset aiempi_oletus_{};
  char aiemmat_pilveen_[sizeof Pilveen] = {};
  char aiemmat_suodatus_[sizeof Suodatus] = {};
  int aiemmat_yhteydet_ = 0;
  HWND aiempi_tunnisteikkuna_ = nullptr;
};

// ---- The TCP tag reader ---------------------------------------------------------------------------

TEST_F(Lukijasaikeet, TunnistinlukijaKehystaaLohkojenYli) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  ikkuna_ = Luo_Testi_Ikkuna("Tagimonitori", Kirjaava_Proseduuri);
  Laite().ikkuna = ikkuna_;
  Laite().TimeOut = 200;
  Laite().Polling = 0;
  Kaynnista(Lue_TCP_Tunnistinlukijaa_saie);
  // A line cut between two blocks: the fill the framer returned is kept.
  ASSERT_TRUE(lukija.Kirjoita("ABCD"));
  std::vector<std::string> lohkot;
  ASSERT_TRUE(Odota_Ehtoa([&] {
    for (const std::string& s : Monitorin_Lohkot()) lohkot.push_back(s);
    return !lohkot.empty();
  }));
  EXPECT_EQ(lohkot, std::vector<std::string>{"ABCD"});
  EXPECT_TRUE(Verkkojono().empty());
  // The rest of it and two more lines in one block.
  ASSERT_TRUE(lukija.Kirjoita("1234\r\nEF56\r\nGH78\r\n"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Verkkojono().size() >= 3; }));
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{Valitys("10:05:03.120", 'Q', "ABCD1234"),
                                                   Valitys("10:05:03.120", 'Q', "EF56"),
                                                   Valitys("10:05:03.120", 'Q', "GH78")}));
  // Nothing is sent to this reader and its limits stay as set.
  EXPECT_EQ(lukija.Lue(0), "");
  EXPECT_EQ(Laite().tila.load(), 10);
  EXPECT_EQ(Laite().TimeOut, 200);
  EXPECT_EQ(Laite().Polling, 0);
  // A wait without data turns the light yellow.
  ASSERT_TRUE(Odota_Ehtoa([this] { return Anna_Merkkivalo(valo_) == 3; }));
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -77);
  EXPECT_EQ(Laite().soketti, -1);
  EXPECT_EQ(Laite().puskuri, nullptr);
  EXPECT_EQ(Laite().ikkuna.load(), nullptr);
  EXPECT_EQ(Laite().saie, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Anna_Merkkivalo(valo_), -1);
  // The monitor was told to close.
  pftest::Pump();
  EXPECT_FALSE(IsWindow(ikkuna_));
}

TEST_F(Lukijasaikeet, TunnistinlukijanMallinKehystaja) {
  // Impinj lines and CedeVision blocks go to their framers with the fill.
  for (const int malli : {469, 478}) {
    SCOPED_TRACE(malli);
    Tyhjenna_Rakentamattomat_Sanomat();
    Tcp_Laite lukija;
    Yhdista_Tcp_Laitteeseen(lukija);
    Laite().Laitemalli = malli;
    const std::uint32_t sanomia = Laite().sanomia;
    Kaynnista(Lue_TCP_Tunnistinlukijaa_saie);
    Tyhjenna_Verkkojono();
    ASSERT_TRUE(lukija.Kirjoita(malli == 469 ? "EPC:ABC123\r" : "<cedevision></cedevision>"));
    lukija.Sulje_Yhteys();
    ASSERT_TRUE(Saie_Paattyi());
    const auto saadut = Rakentamattomat_Sanomat();
    if (malli == 469) {
      EXPECT_TRUE(saadut.empty());
      EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:03.120", 'Q', "ABC123")});
    } else {
      // Framed once and parsed: a record without a time gives no event.
      EXPECT_TRUE(saadut.empty());
      EXPECT_EQ(Laite().sanomia - sanomia, 1u);
    }
    if (Laite().lopetus) CloseHandle(Laite().lopetus);
    Laite().lopetus = nullptr;
    Laite().puskuri = static_cast<char*>(std::calloc(KAPASITEETTI, 1));
    Laite().kapasiteetti = KAPASITEETTI;
  }
}

TEST_F(Lukijasaikeet, TunnistinlukijanAjokieltoPudottaaLohkot) {
  // The port's own ban and the general one.
  for (const bool yleinen : {false, true}) {
    SCOPED_TRACE(yleinen);
    Tyhjenna_Verkkojono();
    Tcp_Laite lukija;
    Yhdista_Tcp_Laitteeseen(lukija);
    Aseta_Laitelippu(yleinen ? oletuslaite.LiputC : Laite().LiputC, LAITE_C_AJOKIELTO, true);
    Kaynnista(Lue_TCP_Tunnistinlukijaa_saie);
    ASSERT_TRUE(lukija.Kirjoita("ABCD1234\r\n"));
    lukija.Sulje_Yhteys();
    ASSERT_TRUE(Saie_Paattyi());
    EXPECT_TRUE(Verkkojono().empty());
    EXPECT_EQ(Laite().sanomia, 0u);
    Aseta_Laitelippu(oletuslaite.LiputC, LAITE_C_AJOKIELTO, false);
    Laite().LiputC = 0;
    if (Laite().lopetus) CloseHandle(Laite().lopetus);
    Laite().lopetus = nullptr;
    Laite().puskuri = static_cast<char*>(std::calloc(KAPASITEETTI, 1));
    Laite().kapasiteetti = KAPASITEETTI;
  }
}

TEST_F(Lukijasaikeet, TunnistinlukijanSulkeminenLukeeLoppuun) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().LiputA = LAITE_A_NAYTAKAIKKI;
  // More lines than one receive takes, and the close, all there before the
  // thread first looks: every line is still handled.
  std::string rivit;
  for (int i = 0; i < 200; ++i) {
    char rivi[16];
    std::snprintf(rivi, sizeof rivi, "T%03d\r\n", i);
    rivit += rivi;
  }
  ASSERT_TRUE(lukija.Kirjoita(rivit));
  lukija.Sulje_Yhteys();
  Kaynnista(Lue_TCP_Tunnistinlukijaa_saie);
  ASSERT_TRUE(Saie_Paattyi());
  const auto jono = Verkkojono();
  ASSERT_EQ(jono.size(), 200u);
  EXPECT_EQ(jono.front(), Valitys("10:05:03.120", 'Q', "T000"));
  EXPECT_EQ(jono.back(), Valitys("10:05:03.120", 'Q', "T199"));
  // An orderly close has no error: the thread ends as stopped.
  EXPECT_EQ(Laite().tila.load(), -77);
  pftest::Pump();
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Tagit lopetti, IP=127.0.0.1, tapahtumia 200");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Muutos verkkoyhteyksiin");
}

TEST_F(Lukijasaikeet, LopetusKatkaiseeOdotuksen) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  // Only the shutdown event can end a wait this long.
  Laite().TimeOut = 3600000;
  Kaynnista(Lue_TCP_Tunnistinlukijaa_saie);
  ASSERT_TRUE(lukija.Kirjoita("AB12\r\n"));
  ASSERT_TRUE(Odota_Ehtoa([this] { return Verkkojono().size() == 1; }));
  SetEvent(Laite().lopetus);
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -77);
}

TEST_F(Lukijasaikeet, IlmoituksetonSokettiPaattaaSaikeen) {
  // A socket that cannot be watched: the box, state -3, the socket closed.
  Laite().soketti = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(Laite().soketti, 0);
  Laite().soketin_tapahtuma = nullptr;
  Kaynnista(Lue_TCP_Tunnistinlukijaa_saie);
  ASSERT_TRUE(Saie_Paattyi());
  EXPECT_EQ(Laite().tila.load(), -3);
  EXPECT_EQ(Laite().soketti, -1);
  pftest::Pump();
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "WSAEventSelectRead|Close");
}

// ---- The limits and the poll cycle of the polling threads ------------------------------------------

TEST_F(Lukijasaikeet, KyselevatLukijatNostavatRajat) {
  const struct {
    const char* nimi;
    LPTHREAD_START_ROUTINE saie;
    int malli;
    Tavut pyynto;
  } tapaukset[] = {
      {"feig", Lue_Feig_saie, 487, FEIG_PYYNTO},
      {"obid", Lue_Obid_saie, 461, OBID_PYYNTO},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Tcp_Laite lukija;
    Yhdista_Tcp_Laitteeseen(lukija);
    saapuneet_.clear();
    Laite().Laitemalli = t.malli;
    Laite().TimeOut = 200;
    Laite().Polling = 0;
    Kaynnista(t.saie);
    ASSERT_TRUE(Odota_Kehysta(lukija, t.pyynto));
    EXPECT_EQ(Laite().TimeOut, 1000);
    EXPECT_EQ(Laite().Polling, 100);
    EXPECT_EQ(Laite().tila.load(), 13);
    SetEvent(Laite().lopetus);
    ASSERT_TRUE(Saie_Paattyi());
    CloseHandle(Laite().lopetus);
    Laite().lopetus = nullptr;
    Laite().puskuri = static_cast<char*>(std::calloc(KAPASITEETTI, 1));
    Laite().kapasiteetti = KAPASITEETTI;
  }
}

TEST_F(Lukijasaikeet, KaksiKehystaSamassaLohkossa) {
  Tcp_Laite lukija;
  Yhdista_Tcp_Laitteeseen(lukija);
  Laite().Laitemalli = 461;
  Kaynnista(Lue_Obid_saie);
  ASSERT_TRUE(Odota_Kehysta(lukija, OBID_PYYNTO));
  // A reply with a tag and the acknowledgement of a clear in one block:
  // the tag is handed over and the acknowledgement lets the next poll go.
  Laite().Koodaus_BCD = KOODAUS_BINAARI;
  Laite().Tunnistintavut = 8;
  // Data flags 0x01, one record: its length 6, TR-TYPE, IDDT (the coding),
  // identifier length 1, identifier 0x07.
  Tavut lohko = Kehys(0x22, 0, Tavut{0x01, 0x00, 0x01, 0x00, 0x06, 0x84, 0x04, 0x01, 0x07});
  const Tavut kuittaus = Kehys(0x32, 0, {});
  lohko.insert(lohko.end(), kuittaus.begin(), kuittaus.end());
  ASSERT_TRUE(lukija.Kirjoita(Tekstina(lohko)));
  ASSERT_TRUE(Odota_Kehysta(lukija, TYHJENNYS));
  ASSERT_TRUE(Odota_Kehysta(lukija, OBID_PYYNTO));
  EXPECT_EQ(Laite().sanomia, 2u);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:05:03.120", 'Q', "7")});
}

// ---- Hand-off of a passing ----------------------------------------------------------------------

TEST_F(Lukijasaikeet, OhitusAjatJaKanavat) {
  constexpr std::int32_t LUKIJAN_AIKA = 39600000;  // 11:00:00.000
  const struct {
    const char* nimi;
    int portti;
    std::uint8_t liputA, liputB;
    unsigned liput;
    const char* aika;
    char kanava;
    std::int32_t viimeksi;
  } tapaukset[] = {
      {"lukijan aika", PORTTI, 0, 0, 0, "11:00:01.000", 'Q', LUKIJAN_AIKA},
      {"pc-aika", PORTTI, 0, LAITE_B_TUNNISTEAIKAPC, 0, "10:05:04.120", 'Q', SANOMAAIKA},
      {"vakiokanava", PORTTI, LAITE_A_KAYTAVAKIOAIKAKANAVAA, 0, 0, "11:00:01.000", 'R', LUKIJAN_AIKA},
      {"viimeisin ennallaan", PORTTI, 0, 0, OHITUS_EI_VIIMEISINTA, "11:00:01.000", 'Q', 123},
      {"ilman porttia", -1, 0, 0, 0, "11:00:02.000", 'Q', 123},
      {"ilman porttia vakiokanava", -1, LAITE_A_KAYTAVAKIOAIKAKANAVAA, 0, 0, "11:00:02.000", 'R', 123},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Tyhjenna_Verkkojono();
    Kellolaite& l = Laite();
    l.Offset = 1000;
    l.Vakioaikakanava = 'R';
    l.ViimeksiSaatuAika = 123;
    oletuslaite.Offset = 2000;
    Laiteasetukset& asetukset = t.portti < 0 ? static_cast<Laiteasetukset&>(oletuslaite) : l;
    l.LiputA = 0;
    l.LiputB = 0;
    oletuslaite.LiputA = 0;
    asetukset.LiputA = t.liputA;
    asetukset.LiputB = t.liputB;
    Luovuta_Ohitus("A1", LUKIJAN_AIKA, 'Q', t.portti, nullptr, t.liput);
    EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys(t.aika, t.kanava, "A1")});
    EXPECT_EQ(l.ViimeksiSaatuAika, t.viimeksi);
  }
}

// The FEIG/OBID records: a receipt time (PC time, or a record without a
// time) goes on without Offset; a reader time still gets it.
TEST_F(Lukijasaikeet, OhitusVastaanottoaikaIlmanOffsetia) {
  const struct {
    const char* nimi;
    std::uint8_t liputB;
    std::int32_t lukijan_aika;
    const char* aika;
    std::int32_t viimeksi;
  } tapaukset[] = {
      {"lukijan aika", 0, 39600000, "11:00:01.000", 39600000},
      {"pc-aika", LAITE_B_TUNNISTEAIKAPC, 39600000, "10:05:03.120", SANOMAAIKA},
      {"ei aikaa", 0, 0, "10:05:03.120", SANOMAAIKA},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Tyhjenna_Verkkojono();
    Kellolaite& l = Laite();
    l.Offset = 1000;
    l.LiputB = t.liputB;
    l.ViimeksiSaatuAika = 123;
    EXPECT_EQ(Luovuta_Ohitus("A1", t.lukijan_aika, 'Q', PORTTI, nullptr, OHITUS_VASTAANOTTOAIKA_SELLAISENAAN), 0);
    EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys(t.aika, 'Q', "A1")});
    EXPECT_EQ(l.ViimeksiSaatuAika, t.viimeksi);
  }
  // Without the flag a time of 0 stays a reader time.
  Tyhjenna_Verkkojono();
  Laite().LiputB = 0;
  Luovuta_Ohitus("A2", 0, 'Q', PORTTI);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("1.000", 'Q', "A2")});
}

TEST_F(Lukijasaikeet, OhitusKelloikkunaanJaNollaPudotetaan) {
  HWND kelloikkuna = Luo_Testi_Ikkuna("Kelloikkuna", Kirjaava_Proseduuri);
  Laite().Offset = -1000;
  Luovuta_Ohitus("A1", 39600000, 'Q', PORTTI, kelloikkuna);
  pftest::Pump();
  auto viestit = Ikkunan_Viestit(kelloikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, static_cast<WPARAM>('Q') << 16 | 178);
  EXPECT_EQ(viestit[0].lParam, 39599000);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("10:59:59.000", 'Q', "A1")});

  // A final time below 1 is dropped when the parser asks so.
  kirjatut_viestit.clear();
  Tyhjenna_Verkkojono();
  EXPECT_EQ(Luovuta_Ohitus("A2", 1000, 'Q', PORTTI, kelloikkuna, OHITUS_VAIN_POSITIIVINEN), -2);
  EXPECT_EQ(Luovuta_Ohitus("A3", 1001, 'Q', PORTTI, kelloikkuna, OHITUS_VAIN_POSITIIVINEN), 0);
  pftest::Pump();
  viestit = Ikkunan_Viestit(kelloikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].lParam, 1);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("0.001", 'Q', "A3")});

  // No code, or a port outside the table: nothing.
  Tyhjenna_Verkkojono();
  EXPECT_EQ(Luovuta_Ohitus(nullptr, 1000, 'Q', PORTTI), -1);
  EXPECT_EQ(Luovuta_Ohitus("", 1000, 'Q', PORTTI), -1);
  EXPECT_EQ(Luovuta_Ohitus("A4", 1000, 'Q', KELLOLAITTEITA), -1);
  EXPECT_EQ(Luovuta_Ohitus("A4", 1000, 'Q', -2), -1);
  EXPECT_TRUE(Verkkojono().empty());
  DestroyWindow(kelloikkuna);
}

TEST_F(Lukijasaikeet, OhitusMeneeTunnisteikkunaan) {
  HWND kelloikkuna = Luo_Testi_Ikkuna("Kelloikkuna", Kirjaava_Proseduuri);
  tunnisteikkuna = Luo_Testi_Ikkuna("Tunnisteikkuna", Kirjaava_Proseduuri);
  Laite().ViimeksiSaatuAika = 123;
  EXPECT_EQ(Luovuta_Ohitus("A1B2", 39600000, 'Q', PORTTI, kelloikkuna), 0);
  pftest::Pump();
  const auto viestit = Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, MAKEWPARAM(896, 5));
  ASSERT_NE(viestit[0].lParam, 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(viestit[0].lParam), "A1B2");
  // The window owns the copy: the recording window here does not free it.
  Vapauta_Muisti(nullptr, reinterpret_cast<void*>(viestit[0].lParam));
  // Not a passing: no time, no clock window, no last reader time.
  EXPECT_TRUE(Verkkojono().empty());
  EXPECT_TRUE(Ikkunan_Viestit(kelloikkuna, WM_COMMAND).empty());
  EXPECT_EQ(Laite().ViimeksiSaatuAika, 123);
  // A parser that skips the window hands a passing over all the same.
  kirjatut_viestit.clear();
  EXPECT_EQ(Luovuta_Ohitus("A1B3", 39600000, 'Q', PORTTI, nullptr, OHITUS_EI_TUNNISTEIKKUNAA), 0);
  pftest::Pump();
  EXPECT_TRUE(Ikkunan_Viestit(tunnisteikkuna, WM_COMMAND).empty());
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{Valitys("11:00:00.000", 'Q', "A1B3")});
  DestroyWindow(kelloikkuna);
}

}  // namespace
