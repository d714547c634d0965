// The program's close with its questions, and the interim and recovery
// saves, run on the real program started offscreen.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/porttien_avaus.h"
#include "devices/vastaanotto.h"
#include "frame/aikatapahtumat.h"
#include "frame/ajastin.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/lopetus.h"
#include "network/asiakas.h"
#include "network/ilmoitukset.h"
#include "network/palvelin.h"
#include "network/verkko.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"
#include "support/laitesimulaattori.h"
#include "support/ohjelman_tila.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "timing/ajan_jako.h"

namespace {

std::atomic<bool> lukija_paattyi{false};
std::atomic<bool> taulut_lukijan_lopussa{false};
std::atomic<int> lahetetyt{0};

// A device that streams times to the main window until its reader is asked
// to stop, and then takes longer to end than the port's stop waits for (a
// read with a long time-out). As it ends it looks whether the race tables
// are still there.
DWORD Hidas_Virtaava_Lukija(void* parametri) {
  Kellolaite& p = kellolaitteet[*static_cast<int*>(parametri)];
  p.tila = 1;
  for (int n = 1; WaitForSingleObject(p.lopetus, 20) == WAIT_TIMEOUT; ++n) {
    PostMessage(paaikkuna, WM_AIKA_NUMEROLLA, static_cast<WPARAM>('M') << 16, 36'000'000 + n);
    ++lahetetyt;
  }
  Sleep(LUKIJAN_LOPETUKSEN_RAJA_MS + 700);
  taulut_lukijan_lopussa = sarjat != nullptr;
  p.tila = -77;
  lukija_paattyi = true;
  return 0;
}


class Lopetus : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    Nollaa_Ohjelman_Tila();
    lukija_paattyi = false;
    taulut_lukijan_lopussa = false;
    lahetetyt = 0;
    muutoslaskuri = 0;
    talletettu_laskuri = 0;
    valitalletettu_laskuri = 0;
  }

  void TearDown() override {
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    for (int i = 0; i < KELLOLAITTEITA; ++i) Pysayta_Portti(i);
    Aseta_Testilukija(nullptr);
    Tyhjenna_Viestijono();
    Nollaa_Ohjelman_Tila();
    muutoslaskuri = 0;
    talletettu_laskuri = 0;
    valitalletettu_laskuri = 0;
    asetukset_tallessa = 1;
    // The general settings back to their defaults for the next test.
    Kirjoita_Ini("");
    Lue_Asetukset();
    Testikansio::TearDown();
  }

  void Kirjoita_Ini(const std::string& sisalto) {
    std::ofstream f(Polku("Vantra.ini"), std::ios::binary | std::ios::trunc);
    f << sisalto;
  }

  // The start-up with the race file (or none); the loop ends at once on a
  // quit queued beforehand, leaving the main window to the test.
  int Kaynnista(const std::string& kisatiedosto = "") {
    PostQuitMessage(0);
    std::string rivi = kisatiedosto;
    return WinMain(GetModuleHandle(nullptr), nullptr, rivi.data(), SW_SHOWNORMAL);
  }

  // A race file of one class and three competitors, bibs 11 to 13.
  void Tee_Kisatiedosto(const std::string& nimi) {
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    const int sarja = Tee_Testisarja("H21");
    ASSERT_EQ(sarja, 1);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Lisaa_Kilpailija(sarja, 11 + i, "Testi", 0), i);
    ASSERT_EQ(Tallenna_Kisatiedosto(nullptr, Polku(nimi).c_str(), 0), 3);
    Vapauta_Testitaulut();
  }

  static int Kilpailijoita() {
    int n = 0;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i)
      if (const Kilpailija* k = Kilpailija_Paikassa(i); k != nullptr && k->ClassID != 0) ++n;
    return n;
  }

  pftest::ScriptedResponder vastaaja;
};

// The program with a race, unsaved changes, two times on the screen and a
// device streaming on port 1. Each No leaves it exactly as it was; all Yes closes.
TEST_F(Lopetus, JokainenKieltavaVastausJattaaOhjelmanEnnalleenJaKysymyksetTulevatJarjestyksessa) {
  ASSERT_NO_FATAL_FAILURE(Tee_Kisatiedosto("a.dat"));
  Tcp_Laite laite;
  ASSERT_GT(laite.portti(), 0);
  Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n[Kellolaite_1]\r\nLaitemalli=446; RaceTime 2\r\nTCPIP=127.0.0.1:" +
               std::to_string(laite.portti()) + "\r\nTimeOut=50\r\nPolling=20\r\n");
  Aseta_Testilukija(Hidas_Virtaava_Lukija);
  ASSERT_EQ(Kaynnista(Polku("a.dat")), 0);
  ASSERT_TRUE(IsWindow(paaikkuna));
  ASSERT_GT(kellolaitteet[0].tila.load(), 0);
  ASSERT_EQ(Kilpailijoita(), 3);
  pftest::Pump();
  ASSERT_GT(Aikarivien_Maara(), 0);
  muutoslaskuri = talletettu_laskuri + 4;
  asetukset_tallessa = 0;
  const std::string ini = Lue_Tiedosto(Polku("Vantra.ini"));
  HWND ikkuna = paaikkuna;

  const std::vector<std::string> kaikki = {KYSYMYS_RUUDUN_AJAT, KYSYMYS_MUUTOKSET, KYSYMYS_VARMA, KYSYMYS_LAITTEET};
  for (std::size_t ei = 0; ei < kaikki.size(); ++ei) {
    SCOPED_TRACE("No at question " + std::to_string(ei + 1));
    vastaaja.shown.clear();
    for (std::size_t k = 0; k < ei; ++k) vastaaja.Queue(IDYES);
    vastaaja.Queue(IDNO);
    const std::uint32_t laskuri = muutoslaskuri;
    const int riveja = Aikarivien_Maara();
    EXPECT_EQ(SendMessage(ikkuna, WM_CLOSE, 0, 0), 0);
    // Asked up to the refused one, in order, each Yes/No with No the default.
    EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>(kaikki.begin(), kaikki.begin() + ei + 1));
    for (const Prompt& kysymys : vastaaja.shown) {
      EXPECT_EQ(kysymys.caption, "Varmistus");
      EXPECT_EQ(kysymys.flags & 0xF, static_cast<UINT>(MB_YESNO));
      EXPECT_EQ(kysymys.flags & MB_DEFBUTTON2, static_cast<UINT>(MB_DEFBUTTON2));
    }
    // Nothing closed, freed or saved.
    ASSERT_TRUE(IsWindow(ikkuna));
    EXPECT_EQ(paaikkuna, ikkuna);
    EXPECT_GE(Aikarivien_Maara(), riveja);
    EXPECT_GT(kellolaitteet[0].tila.load(), 0);
    EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), -1) << "the reader runs on";
    EXPECT_NE(kellolaitteet[0].puskuri, nullptr);
    ASSERT_NE(sarjat, nullptr);
    EXPECT_EQ(Kilpailijoita(), 3);
    EXPECT_EQ(muutoslaskuri, laskuri);
    EXPECT_EQ(asetukset_tallessa, 0);
    EXPECT_EQ(Lue_Tiedosto(Polku("Vantra.ini")), ini);
    EXPECT_EQ(WaitForSingleObject(sulkemistapahtuma, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_FALSE(lukija_paattyi);
  }

  // All four answered Yes: the reader, slower to end than its port's stop
  // waits for, ends before the tables are freed.
  vastaaja.shown.clear();
  const int ennen = lahetetyt;
  EXPECT_EQ(SendMessage(ikkuna, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(vastaaja.Texts(), kaikki);
  EXPECT_GT(lahetetyt.load(), ennen) << "the device streamed while the program closed";
  EXPECT_FALSE(IsWindow(ikkuna));
  EXPECT_TRUE(lukija_paattyi) << "the reader ended before the close returned";
  EXPECT_TRUE(taulut_lukijan_lopussa) << "the tables were freed while the reader ran";
  EXPECT_EQ(sarjat, nullptr);
  EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), 0);
  EXPECT_LT(kellolaitteet[0].tila.load(), 0);
  EXPECT_EQ(kellolaitteet[0].puskuri, nullptr);
  EXPECT_EQ(WaitForSingleObject(sulkemistapahtuma, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  // The settings were saved, with the port for the next start and no network role.
  EXPECT_EQ(asetukset_tallessa, 1);
  char arvo[64];
  GetPrivateProfileString("Kellolaite_1", "Laitemalli", "", arvo, sizeof arvo, ini_polku);
  EXPECT_EQ(std::atoi(arvo), 446);
  for (const char* avain : {"Active", "Listening", "TagListening"}) {
    GetPrivateProfileString("Network", avain, "", arvo, sizeof arvo, ini_polku);
    EXPECT_STREQ(arvo, "0") << avain;
  }
  EXPECT_NE(Lue_Tiedosto(Polku("Vantra.log")).find("  Vantra lopetus: "), std::string::npos);
}

// A listener with a connected PC: the close ends it and its receive thread
// before the window goes, and the settings keep it for the next start.
TEST_F(Lopetus, SulkeminenPysayttaaVerkkokuuntelunJaSeKaynnistyyTaas) {
  const int varaus = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(varaus, 0);
  sockaddr_in osoite{};
  osoite.sin_family = AF_INET;
  osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t koko = sizeof osoite;
  ASSERT_EQ(::bind(varaus, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite), 0);
  ASSERT_EQ(::getsockname(varaus, reinterpret_cast<sockaddr*>(&osoite), &koko), 0);
  ::close(varaus);
  const int portti = ntohs(osoite.sin_port);
  // The network state back as it was whatever the test reaches.
  struct Palautus {
    Verkkoasetukset asetukset = verkkoasetukset;
    bool alustettu = verkko_alustettu;
    int lahtevia = lahetysyhteyksia.load();
    ~Palautus() {
      Pysayta_Verkkokuuntelu(25000);
      Nollaa_Verkkotaulut();
      verkkoasetukset = asetukset;
      verkko_alustettu = alustettu;
      lahetysyhteyksia = lahtevia;
    }
  } palautus;
  Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n[Network]\r\nPortti=" + std::to_string(portti) + "\r\nSeuranta=0\r\n");
  ASSERT_EQ(Kaynnista(), 0);
  ASSERT_TRUE(IsWindow(paaikkuna));
  ASSERT_TRUE(Alusta_Verkko());
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);

  const int vastapuoli = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(vastapuoli, 0);
  timeval raja{10, 0};  // a guard against a hang only
  ::setsockopt(vastapuoli, SOL_SOCKET, SO_RCVTIMEO, &raja, sizeof raja);
  ASSERT_EQ(::connect(vastapuoli, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite), 0);
  // The greeting comes once the receive thread runs.
  char otsake[11] = {};
  ASSERT_EQ(::recv(vastapuoli, otsake, 10, MSG_WAITALL), 10);
  std::string runko(static_cast<std::size_t>(std::atoi(otsake)), '\0');
  ASSERT_EQ(::recv(vastapuoli, runko.data(), runko.size(), MSG_WAITALL), static_cast<ssize_t>(runko.size()));
  EXPECT_EQ(runko.substr(0, 7), "<alive>");
  ASSERT_NE(vastaanottoyhteydet[0].saie.load(), INVALID_HANDLE_VALUE);

  EXPECT_EQ(SendMessage(paaikkuna, WM_CLOSE, 0, 0), 0);
  EXPECT_FALSE(IsWindow(paaikkuna));
  EXPECT_EQ(kuuntelija.saie.load(), INVALID_HANDLE_VALUE) << "the listener outlived the close";
  for (const Vastaanottoyhteys& e : vastaanottoyhteydet) EXPECT_EQ(e.saie.load(), INVALID_HANDLE_VALUE);
  char c = 0;
  EXPECT_EQ(::recv(vastapuoli, &c, 1, 0), 0) << "the connection was left open";
  ::close(vastapuoli);
  char arvo[16] = "";
  GetPrivateProfileString("Network", "Listening", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "1");
  GetPrivateProfileString("Network", "Portti", "", arvo, sizeof arvo, ini_polku);
  EXPECT_EQ(std::atoi(arvo), portti);
}

// A link that is still retried when the program closes: its retries end
// with the close, not after the window has gone.
TEST_F(Lopetus, SulkeminenLopettaaLahtevienYhteyksienUusinnan) {
  // A port nobody listens on: the link does not open and is left to the retries.
  const Suljettu_Tcp_Portti suljettu;
  const int portti = suljettu.portti();
  ASSERT_GT(portti, 0);
  struct Palautus {
    Verkkoasetukset asetukset = verkkoasetukset;
    bool alustettu = verkko_alustettu;
    int lahtevia = lahetysyhteyksia.load();
    ~Palautus() {
      Lopeta_Uudelleenyhdistys();
      Nollaa_Verkkotaulut();
      verkkoasetukset = asetukset;
      verkko_alustettu = alustettu;
      lahetysyhteyksia = lahtevia;
      yhteys_auki = false;
      tietueiden_jako = false;
    }
  } palautus;
  Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n[Network]\r\nSeuranta=0\r\n");
  ASSERT_EQ(Kaynnista(), 0);
  ASSERT_TRUE(IsWindow(paaikkuna));
  ASSERT_TRUE(Alusta_Verkko());
  Lahetysyhteys& y = lahetysyhteydet[0];
  y.osoite = htonl(INADDR_LOOPBACK);
  y.portti = static_cast<std::uint16_t>(portti);
  y.lohkolaskuri = 0;
  lahetysyhteyksia = 1;
  ASSERT_EQ(Avaa_Lahetysyhteydet(paaikkuna), 1);
  ASSERT_TRUE(Yhdistetaan_Uudelleen(0));
  // The failed attempt's box, posted by its thread.
  pftest::Pump();
  EXPECT_EQ(vastaaja.shown.size(), 1u);

  EXPECT_EQ(SendMessage(paaikkuna, WM_CLOSE, 0, 0), 0);
  EXPECT_FALSE(IsWindow(paaikkuna));
  EXPECT_FALSE(Yhdistetaan_Uudelleen(0)) << "the link was still to be retried after the close";
}

std::vector<std::pair<int, std::int32_t>> kirjatut_maalit;
void Kirjaa_Maali(const Aikatapahtuma& t) {
  if (t.laji == AIKATAPAHTUMA_MAALI) kirjatut_maalit.emplace_back(t.karsina, t.aika);
}

// Finishes a reader handed over just before the program closes (or its
// window is destroyed without the close) are recorded, in their order,
// before the race goes.
TEST_F(Lopetus, JonoonJaaneetAjatKirjataanEnnenKuinKisaSuljetaan) {
  for (const bool sulkemalla : {true, false}) {
    SCOPED_TRACE(sulkemalla ? "close" : "destroy");
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    Tyhjenna_Viestijono();
    Nollaa_Ohjelman_Tila();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    const int sarja = Tee_Testisarja("H21");
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(Lisaa_Kilpailija(sarja, 11 + i, "Testi", 0), i);
      kilpailijat[i]->Starttime = static_cast<std::uint32_t>(36'000'000 + i * 30'000);
      kilpailijat[i]->Flags |= TILA_TODELLINEN_LAHTOAIKA;
    }
    ASSERT_EQ(Tallenna_Kisatiedosto(nullptr, Polku("a.dat").c_str(), 0), 3);
    Vapauta_Testitaulut();
    Kirjoita_Ini("[Oletus]\r\nStartup=0\r\nNroautomaatti=1\r\n");
    ASSERT_EQ(Kaynnista(Polku("a.dat")), 0);
    ASSERT_TRUE(IsWindow(paaikkuna));
    pftest::Pump();
    kirjatut_maalit.clear();
    Rekisteroi_Ajan_Kuuntelija(AJAN_KUULIJA_PILVI, Kirjaa_Maali);
    // A reader's last finishes, bibs 13, 11, 12: queued, the window not yet woken.
    std::thread lukija([] {
      Vastaanota_Nro_Aika(37'800'100, 13, '1', -1);
      Vastaanota_Nro_Aika(37'800'200, 11, '1', -1);
      Vastaanota_Nro_Aika(37'800'300, 12, '1', -1);
    });
    lukija.join();
    EXPECT_EQ(Vastaanottojonossa(), 3u);
    EXPECT_TRUE(kirjatut_maalit.empty());
    muutoslaskuri = talletettu_laskuri;
    vastaaja.Queue(IDYES);  // whatever is asked, the close goes on
    vastaaja.Queue(IDYES);
    vastaaja.Queue(IDYES);
    vastaaja.Queue(IDYES);
    if (sulkemalla)
      SendMessage(paaikkuna, WM_CLOSE, 0, 0);
    else
      DestroyWindow(paaikkuna);
    Rekisteroi_Verkon_Kuuntelijat();
    EXPECT_FALSE(IsWindow(paaikkuna));
    EXPECT_EQ(sarjat, nullptr);
    EXPECT_EQ(Vastaanottojonossa(), 0u);
    EXPECT_EQ(kirjatut_maalit,
              (std::vector<std::pair<int, std::int32_t>>{{2, 37'800'100}, {0, 37'800'200}, {1, 37'800'300}}));
  }
}

// Each question comes only with its cause.
TEST_F(Lopetus, KysymysVainSyynsaKanssa) {
  struct Tapaus {
    const char* nimi;
    std::uint32_t muutoksia;
    int aikoja;
    std::vector<std::string> kysytyt;
  } tapaukset[] = {
      {"nothing", 0, 0, {}},
      {"changes", 2, 0, {KYSYMYS_MUUTOKSET, KYSYMYS_VARMA}},
      {"times", 0, 1, {KYSYMYS_RUUDUN_AJAT}},
      {"both", 1, 2, {KYSYMYS_RUUDUN_AJAT, KYSYMYS_MUUTOKSET, KYSYMYS_VARMA}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    Tyhjenna_Viestijono();
    Nollaa_Ohjelman_Tila();
    Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n");
    ASSERT_EQ(Kaynnista(), 0);
    ASSERT_TRUE(IsWindow(paaikkuna));
    muutoslaskuri = 10 + t.muutoksia;
    talletettu_laskuri = 10;
    for (int i = 0; i < t.aikoja; ++i) ASSERT_NE(Lisaa_Aikarivi(36'000'000 + i), nullptr);
    vastaaja.shown.clear();
    SendMessage(paaikkuna, WM_CLOSE, 0, 0);
    EXPECT_EQ(vastaaja.Texts(), t.kysytyt);
    EXPECT_FALSE(IsWindow(paaikkuna));
    EXPECT_EQ(sarjat, nullptr);
  }
}

// Ports stopped or removed in this run, none open now: the close still asks
// about the devices and saves the ports as they are, so a removed port's
// section does not open it again at the next start.
TEST_F(Lopetus, KaytetytLaitteetKysytaanJaTalletetaan) {
  struct Tapaus {
    const char* nimi;
    bool kaytossa;
    std::vector<std::string> kysytyt;
    const char* osio_jaa;
  } tapaukset[] = {
      {"untouched", false, {}, "446"},
      {"touched", true, {KYSYMYS_LAITTEET}, ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    Tyhjenna_Viestijono();
    Nollaa_Ohjelman_Tila();
    Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n");
    laitteet_kaytossa = true;  // left from an earlier run in this process
    ASSERT_EQ(Kaynnista(), 0);
    ASSERT_TRUE(IsWindow(paaikkuna));
    EXPECT_FALSE(laitteet_kaytossa) << "cleared at start-up";
    // The section of a port that was removed after the start.
    ASSERT_TRUE(WritePrivateProfileString("Kellolaite_2", "Laitemalli", "446", ini_polku));
    laitteet_kaytossa = t.kaytossa;
    vastaaja.shown.clear();
    vastaaja.Queue(IDYES);
    SendMessage(paaikkuna, WM_CLOSE, 0, 0);
    EXPECT_EQ(vastaaja.Texts(), t.kysytyt);
    EXPECT_FALSE(IsWindow(paaikkuna));
    char arvo[16] = "";
    GetPrivateProfileString("Kellolaite_2", "Laitemalli", "", arvo, sizeof arvo, ini_polku);
    EXPECT_STREQ(arvo, t.osio_jaa);
  }
}

// F2's twin, command 1027, and the recovery save at the session's end: the
// marks move only when the file was written.
TEST_F(Lopetus, TallennusSiirtaaMerkinVainOnnistuessaan) {
  struct Tapaus {
    const char* nimi;
    bool istunto;  // WM_QUERYENDSESSION, else command 1027
    bool onnistuu;
    const char* tiedosto;
  } tapaukset[] = {
      {"interim save", false, true, "valitalletus.tmp"},
      {"interim save fails", false, false, "valitalletus.tmp"},
      {"recovery save", true, true, "recovery.tmp"},
      {"recovery save fails", true, false, "recovery.tmp"},
  };
  Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n");
  ASSERT_EQ(Kaynnista(), 0);
  ASSERT_TRUE(IsWindow(paaikkuna));
  ASSERT_EQ(Tee_Testisarja("D21"), 1);
  const std::string oikea_kansio = kansio;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    std::filesystem::remove(Polku(t.tiedosto));
    muutoslaskuri = 25;
    valitalletettu_laskuri = 20;
    talletettu_laskuri = 5;
    vastaaja.shown.clear();
    // A working folder that does not exist: the save cannot be written.
    if (!t.onnistuu) std::snprintf(kansio, sizeof kansio, "%s", (Polku("ei_ole") + "/").c_str());
    const LRESULT tulos = t.istunto ? SendMessage(paaikkuna, WM_QUERYENDSESSION, 0, 0)
                                    : SendMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(1027, 0), 0);
    std::snprintf(kansio, sizeof kansio, "%s", oikea_kansio.c_str());
    EXPECT_EQ(tulos, t.istunto ? 1 : 0);
    EXPECT_EQ(talletettu_laskuri, 5u) << "the race file itself was not saved";
    if (t.onnistuu) {
      EXPECT_EQ(valitalletettu_laskuri, 25u);
      EXPECT_TRUE(std::filesystem::exists(Polku(t.tiedosto)));
      EXPECT_TRUE(vastaaja.shown.empty());
    } else {
      EXPECT_EQ(valitalletettu_laskuri, 20u);
      ASSERT_FALSE(vastaaja.shown.empty()) << "the saver tells of the failure";
      EXPECT_EQ(vastaaja.shown.back().caption, "Talletus ei onnistu");
    }
  }
  // After the interim save the close still asks about the changes.
  vastaaja.shown.clear();
  vastaaja.Queue(IDNO);
  SendMessage(paaikkuna, WM_CLOSE, 0, 0);
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{KYSYMYS_MUUTOKSET});
  EXPECT_TRUE(IsWindow(paaikkuna));
}

// The recovery save of a.dat takes the race's settings file a.txt along as
// recovery.txt, and the next start is told of it by [Oletus] File.
TEST_F(Lopetus, PalautustalletusKopioiKisanAsetustiedoston) {
  ASSERT_NO_FATAL_FAILURE(Tee_Kisatiedosto("a.dat"));
  const std::string asetukset = "[Hirvi]\r\nArvio1=1500\r\n[Kommentit]\r\n11=Ensimmäinen\r\n";
  {
    std::ofstream f(Polku("a.txt"), std::ios::binary);
    f << asetukset;
  }
  Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n");
  ASSERT_EQ(Kaynnista(Polku("a.dat")), 0);
  ASSERT_TRUE(IsWindow(paaikkuna));
  ASSERT_EQ(Kilpailijoita(), 3);
  muutoslaskuri = 7;
  EXPECT_EQ(SendMessage(paaikkuna, WM_QUERYENDSESSION, 0, 0), 1);
  EXPECT_EQ(Lue_Tiedosto(Polku("recovery.txt")), asetukset);
  EXPECT_EQ(Lue_Tiedosto(Polku("a.txt")), asetukset) << "the race's own file stays";
  char tiedosto[300];
  GetPrivateProfileString("Oletus", "File", "", tiedosto, sizeof tiedosto, ini_polku);
  EXPECT_EQ(std::string(tiedosto), Polku("recovery.tmp"));
  // The race comes back from it.
  Luettu_Kisa kisa;
  EXPECT_EQ(Lue_Kisatiedosto(nullptr, Polku("recovery.tmp").c_str(), kisa), 3);
  EXPECT_EQ(valitalletettu_laskuri, 7u);
  // Nothing else closes: the system ends the process.
  EXPECT_TRUE(IsWindow(paaikkuna));
}

// "Hätä, avaa viimeinen välitalletus": the race as it was at the interim save.
TEST_F(Lopetus, ValitalletuksenAvausPalauttaaTallennetunKisan) {
  ASSERT_NO_FATAL_FAILURE(Tee_Kisatiedosto("a.dat"));
  Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n");
  ASSERT_EQ(Kaynnista(Polku("a.dat")), 0);
  ASSERT_TRUE(IsWindow(paaikkuna));
  SendMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(1027, 0), 0);
  ASSERT_TRUE(std::filesystem::exists(Polku(VALITALLETUKSEN_NIMI)));
  ASSERT_EQ(Lisaa_Kilpailija(1, 14, "Myohassa", 0), 3);
  ASSERT_EQ(Kilpailijoita(), 4);

  // Refused: the race stays as it is.
  vastaaja.Queue(IDNO);
  EXPECT_EQ(SendMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(40253, 0), 0), 0);
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Poistetaan vanhan kilpailun tiedot"});
  EXPECT_EQ(Kilpailijoita(), 4);

  // Accepted: the three of the save come back.
  vastaaja.shown.clear();
  EXPECT_EQ(SendMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(40253, 0), 0), 3);
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Poistetaan vanhan kilpailun tiedot"});
  ASSERT_EQ(Kilpailijoita(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(+kilpailijat[i]->Bib, 11 + i);

  // An unreadable interim save leaves the race in memory alone.
  std::filesystem::remove(Polku(VALITALLETUKSEN_NIMI));
  vastaaja.shown.clear();
  EXPECT_LT(SendMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(40253, 0), 0), 0);
  EXPECT_EQ(Kilpailijoita(), 3);
}

// A hardware fault writes the recovery save before the program ends with its fault code.
TEST_F(Lopetus, LaitteistovirheKirjoittaaPalautustalletuksen) {
  ASSERT_EQ(Varaa_Testitaulut(), 0);
  ASSERT_EQ(Tee_Testisarja("H35"), 1);
  ASSERT_EQ(Lisaa_Kilpailija(1, 35, "Kaatuja", 0), 0);
  Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n");
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        // A loaded machine may take its time over the save: the guard is
        // tested on its own below.
        Aseta_Laitteistovirheen_Vahti(600);
        InstallFaultHandler(Laitteistovirhe, 3);
        std::raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(3), "");
  Luettu_Kisa kisa;
  EXPECT_EQ(Lue_Kisatiedosto(nullptr, Polku("recovery.tmp").c_str(), kisa), 1);
  const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
  EXPECT_NE(loki.find("  Exception regocnized at  signal 11"), std::string::npos) << loki;
  EXPECT_NE(loki.find("  Palautustalletus: recovery.tmp"), std::string::npos) << loki;
  char tiedosto[300];
  GetPrivateProfileString("Oletus", "File", "", tiedosto, sizeof tiedosto, ini_polku);
  EXPECT_EQ(std::string(tiedosto), Polku("recovery.tmp"));
  Vapauta_Testitaulut();
}

// A recovery save that never ends does not keep the crashed program alive:
// the guard's alarm ends it.
TEST_F(Lopetus, LaitteistovirheenJumiutunutTalletusLopetetaan) {
  ASSERT_EQ(Varaa_Testitaulut(), 0);
  ASSERT_EQ(Tee_Testisarja("H35"), 1);
  ASSERT_EQ(Lisaa_Kilpailija(1, 35, "Kaatuja", 0), 0);
  // The save records the recovery file in the settings last; here they are
  // a pipe no one writes to, so reading them waits for ever.
  const std::string putki = Polku("jumi.ini");
  ASSERT_EQ(mkfifo(putki.c_str(), 0600), 0);
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        // Only with the guard broken does this end the child, and the test fails.
        std::thread([] {
          std::this_thread::sleep_for(std::chrono::minutes(2));
          std::_Exit(97);
        }).detach();
        std::snprintf(ini_polku, sizeof ini_polku, "%s", putki.c_str());
        Aseta_Laitteistovirheen_Vahti(1);
        InstallFaultHandler(Laitteistovirhe, 3);
        std::raise(SIGSEGV);
      },
      ::testing::KilledBySignal(SIGALRM), "");
  Vapauta_Testitaulut();
}

}  // namespace
