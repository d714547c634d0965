// The device ports: their sections in Vantra.ini read and written back, the
// exact offset and the ports without a reader kept, the model's and the
// defaults' settings, the port lists and the address texts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/porttien_avaus.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "platform/serial.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "support/testikansio.h"

namespace {

// A serial device as a pseudo-terminal: the port opens the slave's path.
class Pty {
 public:
  // Any failing step leaves polku_ empty, which the fixture's SetUp checks for. The text from
  // ptsname lives in storage the library reuses, so it is copied into the string at once.
  Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) polku_ = ptsname(master_);
  }
  ~Pty() {
    if (master_ >= 0) close(master_);
  }
  // The object owns the descriptor; a copy would close the same master twice.
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
  const std::string& Polku() const { return polku_; }

 private:
  int master_ = -1;
  std::string polku_;
};

using Avaimet = std::vector<std::pair<std::string, std::string>>;

// Ports, defaults and general settings are globals, so the fixture saves what a test may change
// and puts it back. Slot n belongs to the section Kellolaite_(n+1): slot 0 is read from
// Kellolaite_1.
class Kellolaitteet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // Saved before the assertion below: gtest runs TearDown even when SetUp fails, and it must
    // then have real values to put back.
    oletukset_ = oletuslaite;
    nronkaytto_ = nronkaytto;
    sarjaparametrit_ = sarjaparametrit;
    Nollaa_Kellolaitteet();
    ASSERT_FALSE(pty_.Polku().empty());
  }
  void TearDown() override {
    // The ports are closed first, while the pseudo-terminal is still there: pty_ is a member and
    // goes only after TearDown has returned.
    for (int i = 0; i < KELLOLAITTEITA; ++i) Sulje_Portti(i);
    Aseta_Testilukija(nullptr);
    Nollaa_Kellolaitteet();
    // Takes away the device paths that the tests, or the Laitepolku keys they read, may have given
    // to the COM numbers.
    for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, nullptr);
    oletuslaite = oletukset_;
    nronkaytto = nronkaytto_;
    sarjaparametrit = sarjaparametrit_;
    viimeisin_tunnus[0] = 0;
    Kisatesti::TearDown();
  }
  // Replaces the whole file, so nothing from an earlier case in a loop stays behind. The temporary
  // stream closes at the end of the statement, which puts the text on disk before the program
  // reads it.
  void Kirjoita_Ini(const std::string& sisalto) { std::ofstream(Polku("Vantra.ini"), std::ios::binary) << sisalto; }
  std::string Lue_Ini() {
    std::ifstream f(Polku("Vantra.ini"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Writes the keys in the order given; the round-trip test compares that order with the saved
  // file, which is why Avaimet is a vector of pairs and not a map.
  static std::string Osio(const char* nimi, const Avaimet& avaimet) {
    std::string s = std::string("[") + nimi + "]\n";
    for (const auto& [avain, arvo] : avaimet) s += avain + "=" + arvo + "\n";
    return s;
  }
  // The fallback text tells a missing key from an empty value. GetPrivateProfileString drops the
  // quotation marks around a value, so a quoted Yhteys compares equal to the plain text.
  static std::string Arvo(const char* osio, const std::string& avain) {
    char arvo[256];
    GetPrivateProfileString(osio, avain.c_str(), "<puuttuu>", arvo, sizeof arvo, ini_polku);
    return arvo;
  }
  // With a null key name the call returns the names of the section's keys, each ended by a null
  // and the list by one more. The loop steps from name to name until it meets the empty one.
  static std::vector<std::string> Osion_Avaimet(const char* osio) {
    std::vector<char> lista(8192);
    GetPrivateProfileString(osio, nullptr, "", lista.data(), static_cast<DWORD>(lista.size()), ini_polku);
    std::vector<std::string> avaimet;
    for (const char* p = lista.data(); *p; p += std::strlen(p) + 1) avaimet.emplace_back(p);
    return avaimet;
  }
  // Start-up's part: the model code from the section, then the section.
  static int Avaa(int portti, int malli) {
    kellolaitteet[portti].Laitemalli = static_cast<std::int16_t>(malli);
    return Avaa_Portti_Asetuksista(portti, portti);
  }

  // A network port that does not answer is shown in a box.
  pftest::ScriptedResponder vastaaja_;
  Pty pty_;
  Laiteasetukset oletukset_{};
  unsigned char nronkaytto_ = 0;
  Sarjaportin_Parametrit sarjaparametrit_{};
};

// A timing clock on a serial port, every key away from its default.
Avaimet Sarjakello(const std::string& laitepolku) {
  // The keys stand in the order in which the program writes them. Values that depend on each other
  // must agree, or the round trip fails: Offset is Offset_ms in whole minutes, -150250 / 60000 =
  // -2.5, cut to -2.
  return {
      {"COM-portti", "3"},
      {"Yhteys", "baud=4800 parity=2 data=7 stop=2"},
      {"Laitepolku", laitepolku},
      {"Laitemalli", "444; Maalikello"},
      {"Tunnistinalkupositio", "3"},
      {"Tunnistinpituus", "10"},
      {"Tunnisteautomaatti", "0"},
      {"Nroautomaatti", "1"},
      {"Lukuajankäyttö", "0"},
      {"TimeOut", "250"},
      {"Polling", "1500"},
      {"Naytäkaikki", "0"},
      {"Automaalinäyttö", "0"},
      {"Autovälinäyttö", "0"},
      {"Sopimattomat", "0"},
      {"Käytävakioaikakanavaa", "1"},
      {"Vakioaikakanava", "X"},
      {"Lähtöaikakanava", "L"},
      {"Maaliaikakanava", "M"},
      {"openclose", "0"},
      {"Koodaus_BCD", "1"},
      {"Tunnistintavut", "5"},
      {"Tunnistinshift", "2"},
      {"Suodata_aikaisemmat", "8.00.00"},
      {"Suodata_myöhemmät", "20.30.15"},
      {"Offset", "-2"},
      {"Offset_ms", "-150250"},
      {"Limit", "9"},
      {"Tuplaesto", "70"},
      {"Eriajaksi", "7"},
      {"Kanavasarake", "12"},
      {"Nronkaytto", "1"},
      {"ViimeksiSaatuNro", "321"},
      {"asetaaika", "1"},
      {"naytajuoksevaaika", "1"},
      {"Sanomatarkistukset", "1"},
      {"Kelloloki", "1"},
      {"Nettoajat", "1"},
  };
}

// A web service on TCP/IP with its station alias.
const Avaimet palvelu = {
    {"TCPIP", "127.0.0.1:8080"},
    {"Laitemalli", "459; Web service AB12"},
    {"Tunnistinalkupositio", "1"},
    {"Tunnistinpituus", "0"},
    {"Tunnisteautomaatti", "1"},
    {"Nroautomaatti", "0"},
    {"Lukuajankäyttö", "1"},
    {"TimeOut", "800"},
    {"Polling", "3000"},
    {"Naytäkaikki", "1"},
    {"Automaalinäyttö", "1"},
    {"Autovälinäyttö", "1"},
    {"Sopimattomat", "1"},
    {"Käytävakioaikakanavaa", "0"},
    {"Vakioaikakanava", "E"},
    {"Lähtöaikakanava", "0"},
    {"Maaliaikakanava", "9"},
    {"openclose", "1"},
    {"Koodaus_BCD", "3"},
    {"Tunnistintavut", "8"},
    {"Tunnistinshift", "0"},
    {"Suodata_aikaisemmat", "10.00.00"},
    {"Suodata_myöhemmät", "18.00.00"},
    {"Offset", "0"},
    {"Offset_ms", "0"},
    {"Limit", "5"},
    {"Tuplaesto", "50"},
    {"Eriajaksi", "5"},
    {"Kanavasarake", "0"},
    {"Nronkaytto", "1"},
    {"ViimeksiSaatuNro", "1234"},
    {"StationAlias", "AB12"},
    {"ViimeksiSaatuAika", "11.22.33"},
    {"asetaaika", "0"},
    {"naytajuoksevaaika", "0"},
    {"Sanomatarkistukset", "0"},
    {"Kelloloki", "0"},
    {"Nettoajat", "0"},
};

// The reader thread counts the framed messages while the user-interface
// thread lists them and the network monitor logs them.
TEST(Kellolaitteen_Laskurit, SanomamaaraJaetaanSaikeidenKesken) {
  // Checks the declared type itself, since a plain counter would pass the other tests and fail
  // only now and then between threads.
  EXPECT_TRUE((std::is_same_v<decltype(Kellolaite::sanomia), std::atomic<std::uint32_t>>));
}

// What was read must be written back with the same values, the same keys and the same order. The
// input is written with bare line feeds and without quotation marks, so the carriage returns and
// quotes found at the end show that the file was really rewritten.
TEST_F(Kellolaitteet, PortitKiertavatTiedostonKauttaMuuttumatta) {
  const Avaimet sarja = Sarjakello(pty_.Polku());
  Kirjoita_Ini(Osio("Kellolaite_1", sarja) + Osio("Kellolaite_2", palvelu));
  ASSERT_EQ(Avaa(0, 444), 0);
  // A web service does not open in a race without competitors; its settings are read all the same.
  EXPECT_EQ(Avaa(1, 459), -2);
  EXPECT_GT(kellolaitteet[0].tila, 0);  // its reader runs
  // The failed opening left the slot closed, and a closed slot is not saved; a positive state
  // brings its section into the save.
  kellolaitteet[1].tila = 10;  // as its reader would have it

  // Both slots have a positive state, yet the result is 1: it is not a count of running ports.
  EXPECT_EQ(Talleta_Kaikki_Portit(false), 1);
  for (const auto& [osio, avaimet] : {std::pair{"Kellolaite_1", sarja}, std::pair{"Kellolaite_2", palvelu}}) {
    std::vector<std::string> odotetut;
    for (const auto& [avain, arvo] : avaimet) {
      EXPECT_EQ(Arvo(osio, avain), arvo) << osio << " " << avain;
      odotetut.push_back(avain);
    }
    // Comparing the whole list also catches a key that is extra, written twice or out of place,
    // which the value checks above would let through.
    EXPECT_EQ(Osion_Avaimet(osio), odotetut) << osio;
  }
  // The connection text keeps its quotation marks in the file.
  EXPECT_NE(Lue_Ini().find("Yhteys=\"baud=4800 parity=2 data=7 stop=2\"\r\n"), std::string::npos);
  EXPECT_EQ(Arvo("Network", "SerPolling"), "1");
}

// The file and the memory use different units and bases. This test fixes the conversions, which a
// round trip alone would not show if reading and writing were wrong in the same way.
TEST_F(Kellolaitteet, SarjakellonAsetuksetMuistissa) {
  Kirjoita_Ini(Osio("Kellolaite_1", Sarjakello(pty_.Polku())));
  ASSERT_EQ(Avaa(0, 444), 0);
  const Kellolaite& p = kellolaitteet[0];
  EXPECT_STREQ(p.nimi, "Maalikello");
  EXPECT_EQ(p.Offset, -150250);
  // Seconds in the file, milliseconds in memory: 9 becomes 9000, and Eriajaksi 7 becomes 7000.
  EXPECT_EQ(p.Limit, 9000);
  EXPECT_EQ(p.Eriajat, 7000);
  // Columns and positions count from 1 in the file and from 0 in memory: 12 becomes 11, and the
  // start position 3 becomes 2.
  EXPECT_EQ(p.Kanavasarake, 11);
  EXPECT_EQ(p.Tunnistinalkupositio, 2);
  EXPECT_EQ(p.Suodata_aikaisemmat, 8 * 3600000);
  // 20.30.15 is 73815 seconds, 73815000 ms.
  EXPECT_EQ(p.Suodata_myohemmat, (20 * 3600 + 30 * 60 + 15) * 1000);
  EXPECT_EQ(p.Koodaus_BCD, KOODAUS_BINAARI);
  // The flag bytes are compared whole, so a key with the value 0 that left its bit set would fail
  // here too.
  EXPECT_EQ(p.LiputA, LAITE_A_NRONKAYTTO | LAITE_A_NROAUTOMAATTI | LAITE_A_KAYTAVAKIOAIKAKANAVAA);
  EXPECT_EQ(p.LiputB, LAITE_B_SANOMATARKISTUKSET | LAITE_B_NETTOAJAT | LAITE_B_NAYTAJUOKSEVAAIKA | LAITE_B_ASETAAIKA);
  EXPECT_EQ(p.LiputC, LAITE_C_KELLOLOKI);
  EXPECT_EQ(p.nopeus, 4800u);
  EXPECT_EQ(p.pariteetti, 2);
  EXPECT_EQ(p.databitit, 7);
  EXPECT_EQ(p.stopbitit, 2);
  EXPECT_EQ(p.porttinumero, 3);
  EXPECT_EQ(p.kapasiteetti, 4096u);
  EXPECT_NE(p.puskuri, nullptr);
  EXPECT_EQ(p.mallirivi, 11);  // "Alge, Timy" is the twelfth row
}

// Offset_ms wins when present; without it Offset counts as minutes, 2 giving 120000. With neither
// key the default is cut to whole minutes: -90500 becomes -1 minute, -60000.
TEST_F(Kellolaitteet, OffsetinMillisekunnitSailyvat) {
  struct Tapaus {
    const char* nimi;
    Avaimet avaimet;
    std::int32_t offset;
  } tapaukset[] = {
      {"vanha tiedosto: minuutit", {{"Offset", "2"}}, 120000},
      {"millisekunnit ensin", {{"Offset", "5"}, {"Offset_ms", "1234"}}, 1234},
      {"ei kumpaakaan: oletuksen kokonaiset minuutit", {}, -60000},
  };
  oletuslaite.Offset = -90500;
  for (const Tapaus& t : tapaukset) {
    Avaimet avaimet = {{"COM-portti", "3"}, {"Yhteys", "baud=9600"}, {"Laitepolku", pty_.Polku()}};
    avaimet.insert(avaimet.end(), t.avaimet.begin(), t.avaimet.end());
    Kirjoita_Ini(Osio("Kellolaite_1", avaimet));
    // The slot and its device are let go before the next case opens them again.
    Sulje_Portti(0);
    ASSERT_EQ(Avaa(0, 444), 0) << t.nimi;
    EXPECT_EQ(kellolaitteet[0].Offset, t.offset) << t.nimi;
  }
  // Written as whole minutes toward zero and exactly; read back exactly.
  kellolaitteet[0].Offset = -90500;
  Talleta_Kaikki_Portit(false);
  EXPECT_EQ(Arvo("Kellolaite_1", "Offset"), "-1");
  EXPECT_EQ(Arvo("Kellolaite_1", "Offset_ms"), "-90500");
  Sulje_Portti(0);
  ASSERT_EQ(Avaa(0, 444), 0);
  EXPECT_EQ(kellolaitteet[0].Offset, -90500);
}

// A reader that ends at once: its port stays open without a reader (state 0).
DWORD Heti_Paattyva_Lukija(void*) { return 0; }

// State 0 means open without a reader, and a negative state closed. Saving must keep the first,
// though no reader runs, and leave out the second.
TEST_F(Kellolaitteet, LukijatonPorttiKirjoitetaan) {
  Aseta_Testilukija(Heti_Paattyva_Lukija);
  Kirjoita_Ini(Osio("Kellolaite_1", {{"COM-portti", "3"}, {"Yhteys", "baud=9600"}, {"Laitepolku", pty_.Polku()},
                                     {"Laitemalli", "444; Timy"}}) +
               Osio("Kellolaite_5", {{"TCPIP", "127.0.0.1:7000"}, {"Laitemalli", "444; Verkko"}}));
  ASSERT_EQ(Avaa(0, 444), 0);
  ASSERT_EQ(kellolaitteet[0].tila, 0);
  // A port that did not open leaves its slot closed.
  EXPECT_EQ(Avaa(4, 444), -2);
  EXPECT_LT(kellolaitteet[4].tila, 0);
  EXPECT_EQ(Talleta_Kaikki_Portit(false), 0);
  EXPECT_EQ(Arvo("Kellolaite_1", "Laitemalli"), "444; Timy");
  // The section was in the file before the save, so its absence shows that saving removes the
  // sections of closed slots.
  EXPECT_EQ(Arvo("Kellolaite_5", "Laitemalli"), "<puuttuu>");
  EXPECT_EQ(Arvo("Network", "SerPolling"), "0");
}

// The result tells the stages apart: -1 for an unknown model or an unusable address, -4 for a
// serial port without a usable connection text, -5 for a device that cannot be opened, -2 for a
// network connection that fails.
TEST_F(Kellolaitteet, AvaamisenVirheet) {
  struct Tapaus {
    const char* nimi;
    int malli;
    Avaimet avaimet;
    int tulos;
  } tapaukset[] = {
      {"tuntematon malli", 999, {{"COM-portti", "3"}, {"Yhteys", "baud=9600"}}, -1},
      {"sarjaportti ilman yhteyttä", 444, {{"COM-portti", "3"}}, -4},
      {"yhden merkin yhteys", 444, {{"COM-portti", "3"}, {"Yhteys", "b"}}, -4},
      {"laite puuttuu", 444, {{"COM-portti", "3"}, {"Yhteys", "baud=9600"}, {"Laitepolku", "/ei/ole/tty"}}, -5},
      {"osoite tyhjällä portilla", 444, {{"TCPIP", "127.0.0.1:"}}, -1},
      {"tyhjä osoite", 444, {}, -1},
      {"verkkoyhteys ei aukea", 444, {{"TCPIP", "127.0.0.1:7000"}}, -2},
  };
  for (const Tapaus& t : tapaukset) {
    Kirjoita_Ini(Osio("Kellolaite_1", t.avaimet));
    Sulje_Portti(0);
    EXPECT_EQ(Avaa(0, t.malli), t.tulos) << t.nimi;
  }
}

// Without a baud rate the connection text is passed over as a whole: parity=2 and data=7 have no
// effect, and the port keeps the model's 115200, no parity and 8 data bits.
TEST_F(Kellolaitteet, YhteysIlmanNopeuttaPitaaMallinParametrit) {
  Kirjoita_Ini(Osio("Kellolaite_1", {{"COM-portti", "3"}, {"Yhteys", "parity=2 data=7"}, {"Laitepolku", pty_.Polku()}}));
  ASSERT_EQ(Avaa(0, 475), 0);
  const Kellolaite& p = kellolaitteet[0];
  EXPECT_EQ(p.nopeus, 115200u);
  EXPECT_EQ(p.pariteetti, 0);
  EXPECT_EQ(p.databitit, 8);
  EXPECT_EQ(p.stopbitit, 0);
}

// A number outside the known codes, such as 7, is read as no conversion and written back as 0,
// while a missing key takes the default.
TEST_F(Kellolaitteet, KoodausLuetaanJaKirjoitetaan) {
  struct Tapaus {
    const char* arvo;  // null: no key
    std::uint8_t koodaus;
    const char* kirjoitettu;
  } tapaukset[] = {
      {"3", KOODAUS_ASCII, "3"}, {"2", KOODAUS_BCD, "2"}, {"1", KOODAUS_BINAARI, "1"},
      {"0", KOODAUS_EI_MUUTOSTA, "0"}, {"7", KOODAUS_EI_MUUTOSTA, "0"}, {nullptr, KOODAUS_BINAARI, "1"},
  };
  // Differs from the no-conversion code, so the case without a key cannot pass by falling to 0.
  oletuslaite.Koodaus_BCD = KOODAUS_BINAARI;
  for (const Tapaus& t : tapaukset) {
    Avaimet avaimet = {{"COM-portti", "3"}, {"Yhteys", "baud=9600"}, {"Laitepolku", pty_.Polku()}};
    if (t.arvo) avaimet.emplace_back("Koodaus_BCD", t.arvo);
    Kirjoita_Ini(Osio("Kellolaite_1", avaimet));
    Sulje_Portti(0);
    ASSERT_EQ(Avaa(0, 444), 0);
    EXPECT_EQ(kellolaitteet[0].Koodaus_BCD, t.koodaus) << (t.arvo ? t.arvo : "ei avainta");
    ASSERT_EQ(Talleta_Portin_Asetukset(0), 0);
    EXPECT_EQ(Arvo("Kellolaite_1", "Koodaus_BCD"), t.kirjoitettu);
  }
}

// A reader that stops when its shutdown event is set.
DWORD Lukija(void* parametri) {
  Kellolaite& p = *static_cast<Kellolaite*>(parametri);
  WaitForSingleObject(p.lopetus, INFINITE);
  // A value of the reader's own: the test later expects -7, which can stand there only if the
  // stopping side wrote it after the reader had finished.
  p.tila = -77;
  return 0;
}

// Three ports are stopped in one save: one through its event, one through its state alone, and one
// that has no reader to stop. Each must still get its section in the file.
TEST_F(Kellolaitteet, LopetusPysayttaaPortit) {
  Kellolaite& tapahtumalla = kellolaitteet[0];
  tapahtumalla.Laitemalli = 444;
  tapahtumalla.tila = 10;
  tapahtumalla.pysaytys_tapahtumalla = 1;
  // Manual reset: the event stays set after the reader's wait has passed, so the test can still
  // see below that saving set it.
  tapahtumalla.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(tapahtumalla.lopetus, nullptr);
  HANDLE saie = CreateThread(nullptr, 0, Lukija, &tapahtumalla, 0, nullptr);
  ASSERT_NE(saie, nullptr);
  Kellolaite& tilalla = kellolaitteet[1];
  tilalla.Laitemalli = 444;
  tilalla.tila = 1;
  tilalla.yhteysliput = YHTEYS_SARJA;
  Kellolaite& lukijaton = kellolaitteet[2];
  lukijaton.Laitemalli = 444;
  lukijaton.tila = 0;

  EXPECT_EQ(Talleta_Kaikki_Portit(true), 1);
  EXPECT_EQ(WaitForSingleObject(tapahtumalla.lopetus, 0), WAIT_OBJECT_0);
  // Let the reader go even when saving did not.
  SetEvent(tapahtumalla.lopetus);
  EXPECT_EQ(WaitForSingleObject(saie, INFINITE), WAIT_OBJECT_0);
  CloseHandle(saie);
  CloseHandle(tapahtumalla.lopetus);
  // TearDown closes every slot, and must not find a handle that is already closed.
  tapahtumalla.lopetus = nullptr;
  EXPECT_EQ(tapahtumalla.tila, -7);
  EXPECT_EQ(tilalla.tila, 0);
  EXPECT_EQ(lukijaton.tila, 0);
  // The slots have no name, so only the code and its semicolon are left of the value.
  for (const char* osio : {"Kellolaite_1", "Kellolaite_2", "Kellolaite_3"})
    EXPECT_EQ(Arvo(osio, "Laitemalli"), "444;") << osio;
}

// Setting a model combines three sources: the model's table, the defaults and what the port
// already had. Flags are set differently in each so that the result shows where every bit came
// from.
TEST_F(Kellolaitteet, MallinOletukset) {
  oletuslaite.Offset = 1500;
  oletuslaite.Kanavasarake = 4;
  oletuslaite.Vakioaikakanava = 'Q';
  oletuslaite.LiputA = LAITE_A_NRONKAYTTO | LAITE_A_NROAUTOMAATTI;
  oletuslaite.LiputB = LAITE_B_TUNNISTEAIKAPC | LAITE_B_NETTOAJAT | LAITE_B_VIESTIKAPULA;
  oletuslaite.LiputC = LAITE_C_KELLOLOKI | LAITE_C_AJOKIELTO;
  nronkaytto = 0;
  Kellolaite& p = kellolaitteet[6];
  p.LiputB = LAITE_B_VIESTINTUNNISTEKIERTO | LAITE_B_NETTOAJAT;
  p.LiputC = LAITE_C_SYNKRONOI;
  EXPECT_EQ(Aseta_Mallin_Oletukset(444, 6), 0);
  EXPECT_EQ(p.Laitemalli, 444);
  EXPECT_EQ(p.Kanavasarake, 7);  // the model's column 8, 0-based
  EXPECT_EQ(p.Offset, 1500);
  EXPECT_EQ(p.Vakioaikakanava, 'Q');
  // A timing clock takes bit 0 from the general number use.
  EXPECT_EQ(p.LiputA, LAITE_A_NROAUTOMAATTI);
  // The first bit comes from the defaults and the second stays from the port. The net-time bit is
  // cleared though both had it, and VIESTIKAPULA is not taken from the defaults.
  EXPECT_EQ(p.LiputB, LAITE_B_TUNNISTEAIKAPC | LAITE_B_VIESTINTUNNISTEKIERTO);
  // KELLOLOKI is taken from the defaults, SYNKRONOI stays as the port had it, and AJOKIELTO in the
  // defaults is not passed on.
  EXPECT_EQ(p.LiputC, LAITE_C_KELLOLOKI | LAITE_C_SYNKRONOI);

  // A tag reader takes bit 0 from the defaults; -1 sets the defaults themselves.
  EXPECT_EQ(Aseta_Mallin_Oletukset(462, -1), 0);
  EXPECT_EQ(oletuslaite.Laitemalli, 462);
  EXPECT_EQ(oletuslaite.Kanavasarake, -1);
  EXPECT_EQ(oletuslaite.LiputA, LAITE_A_NRONKAYTTO | LAITE_A_NROAUTOMAATTI);
  // One past the last slot, the first index that must be refused.
  EXPECT_EQ(Aseta_Mallin_Oletukset(444, KELLOLAITTEITA), -1);
}

// Unlike setting a model's defaults, this takes the column from the defaults, 4, and the station
// alias from viimeisin_tunnus.
TEST_F(Kellolaitteet, UusiPorttiOletuksista) {
  oletuslaite.Kanavasarake = 4;
  oletuslaite.Suodata_myohemmat = 72000000;
  oletuslaite.Koodaus_BCD = KOODAUS_ASCII;
  oletuslaite.LiputA = LAITE_A_NRONKAYTTO | LAITE_A_AUTOMAALINAYTTO;
  oletuslaite.LiputB = 0xFF;
  oletuslaite.LiputC = LAITE_C_KELLOLOKI | LAITE_C_SYNKRONOI | LAITE_C_PALVELUN_ALOITUS;
  nronkaytto = 1;
  std::snprintf(viimeisin_tunnus, sizeof viimeisin_tunnus, "%s", "ASEMA7");
  Kellolaite& p = kellolaitteet[3];
  p.mallirivi = 2;
  p.LiputB = 0;
  p.LiputC = LAITE_C_AJOKIELTO;
  EXPECT_EQ(Aseta_Portin_Asetukset(3, 459, "Palvelu"), 0);
  viimeisin_tunnus[0] = 0;
  EXPECT_STREQ(p.nimi, "Palvelu");
  EXPECT_STREQ(p.asematunnus, "ASEMA7");
  EXPECT_EQ(p.Kanavasarake, 4);
  EXPECT_EQ(p.Suodata_myohemmat, 72000000);
  EXPECT_EQ(p.Koodaus_BCD, KOODAUS_ASCII);
  EXPECT_EQ(p.LiputA, LAITE_A_NRONKAYTTO | LAITE_A_AUTOMAALINAYTTO);
  EXPECT_EQ(p.LiputB, 0xFF & ~(LAITE_B_VIESTIKAPULA | LAITE_B_VIESTINTUNNISTEKIERTO));
  // AJOKIELTO is the port's own and survives; SYNKRONOI is set only in the defaults and does not
  // come along.
  EXPECT_EQ(p.LiputC, LAITE_C_KELLOLOKI | LAITE_C_AJOKIELTO | LAITE_C_PALVELUN_ALOITUS);
  EXPECT_EQ(Aseta_Portin_Asetukset(-1, 459, "x"), -1);
}

// The three-character texts give -1, while "host" has four and gets the port 10006. A slash
// separates like a colon. A port that is no number or is above 65535 gives 0 and does not wrap
// round: 65536 and 99999999999 both give 0.
TEST_F(Kellolaitteet, PorttiOsoitteesta) {
  struct Tapaus {
    const char* teksti;
    int portti;
  } tapaukset[] = {
      {nullptr, -1}, {"abc", -1}, {"a:1", -1}, {"host", 10006}, {"10.0.0.1:5000", 5000},
      {"::::", 0}, {"palvelin/80", 80}, {"a:b:c", 0}, {"10.0.0.1:65535", 65535}, {"10.0.0.1:65536", 0},
      {"10.0.0.1:70000", 0}, {"10.0.0.1:99999999999", 0},
  };
  for (const Tapaus& t : tapaukset) {
    // A value the call has to overwrite: the address is zeroed with every result that is not
    // negative, even when the text holds a numeric address.
    std::uint32_t osoite = 77;
    EXPECT_EQ(Lue_Portti_Osoitteesta(&osoite, t.teksti), t.portti) << (t.teksti ? t.teksti : "null");
    if (t.portti >= 0) {
      EXPECT_EQ(osoite, 0u) << t.teksti;
    }
  }
}

// Any negative state makes a slot free, and the lowest such index wins: 7 before 12. State 0 is an
// open port, so a table full of zeros has no room.
TEST_F(Kellolaitteet, VapaaPaikkaJaValo) {
  for (Kellolaite& p : kellolaitteet) p.tila = 1;
  kellolaitteet[7].tila = -32;
  kellolaitteet[12].tila = -1;
  EXPECT_EQ(Vapaa_Laitepaikka(), 7);
  for (Kellolaite& p : kellolaitteet) p.tila = 0;
  EXPECT_EQ(Vapaa_Laitepaikka(), -1);

  kellolaitteet[2].valo = 5;
  kellolaitteet[2].tila = -3;
  kellolaitteet[9].valo = 5;
  kellolaitteet[11].valo = 5;
  // Slot 2 has the same light position but is closed, so it is passed over; of the open slots 9
  // and 11 the first is returned.
  EXPECT_EQ(Etsi_Laite_Valopaikalla(5), 9);
  EXPECT_EQ(Etsi_Laite_Valopaikalla(6), -1);
}

// Adds a window with a list box, which the listing functions fill through the window and the
// control's number.
class Portitlistat : public Kellolaitteet {
 protected:
  void SetUp() override {
    Kellolaitteet::SetUp();
    ikkuna_ = Luo_Testi_Ikkuna("PorttilistanTesti", DefWindowProc, "", 300, 300);
    CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 200, 100, ikkuna_,
                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(LISTA)), nullptr, nullptr);
  }
  void TearDown() override {
    // Destroys the list box too, as a child window.
    DestroyWindow(ikkuna_);
    Kellolaitteet::TearDown();
  }
  // A row that does not exist leaves the buffer untouched, so the result is an empty text.
  std::string Rivi(int i) {
    char t[200] = "";
    SendDlgItemMessage(ikkuna_, LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
    return t;
  }
  LRESULT Tieto(int i) { return SendDlgItemMessage(ikkuna_, LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0); }
  LRESULT Valittu() { return SendDlgItemMessage(ikkuna_, LISTA, LB_GETCURSEL, 0, 0); }
  static constexpr int LISTA = 1210;
  HWND ikkuna_ = nullptr;
};

TEST_F(Portitlistat, AinoaVapaaSarjaporttiValitaan) {
  // Points every COM number at a missing device, so that the real ports of the machine running the
  // test cannot get into the list.
  for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, "/ei/ole/sarjaporttia");
  SetSerialPortPath(4, pty_.Polku().c_str());
  EXPECT_EQ(Listaa_Sarjaportit(ikkuna_, LISTA, 0), 1);
  EXPECT_EQ(Rivi(0), "COM4");
  // A free port carries its number less 65536, here -65532; the same port carries plain 4 once the
  // program has it open.
  EXPECT_EQ(Tieto(0), -65536 + 4);
  // The third argument, 0, names no port, so the row is selected because it is the only one.
  EXPECT_EQ(Valittu(), 0);

  // The port opened by the program keeps others out.
  Kirjoita_Ini(Osio("Kellolaite_1", {{"COM-portti", "4"}, {"Yhteys", "baud=9600"}, {"Laitepolku", pty_.Polku()}}));
  ASSERT_EQ(Avaa(0, 444), 0);
  // Must live until the list is made: its slave path goes away when the master is closed.
  Pty toinen;
  SetSerialPortPath(12, toinen.Polku().c_str());
  EXPECT_EQ(Listaa_Sarjaportit(ikkuna_, LISTA, 12), 2);
  // The exclusive open keeps others out, but not the superuser.
  EXPECT_EQ(Rivi(0), geteuid() == 0 ? "COM4Vantrassa" : "COM4 k\xe4yt\xf6ss\xe4Vantrassa");
  EXPECT_EQ(Tieto(0), 4);
  EXPECT_EQ(Rivi(1), "\\\\.\\COM12");
  EXPECT_EQ(Valittu(), 1);
}

// The sign in brackets follows the state: 0 gives "(-)" and a positive state "(+)". The last
// number is the count of messages.
TEST_F(Portitlistat, YhteyksienRivit) {
  // The serial clock open without a running reader: "(-)".
  Aseta_Testilukija(Heti_Paattyva_Lukija);
  Kirjoita_Ini(Osio("Kellolaite_1", {{"COM-portti", "4"}, {"Yhteys", "baud=9600"}, {"Laitepolku", pty_.Polku()},
                                     {"Laitemalli", "444; Timy"}}));
  ASSERT_EQ(Avaa(0, 444), 0);
  kellolaitteet[0].sanomia = 17;
  Kellolaite& udp = kellolaitteet[2];
  udp.tila = 10;
  udp.Laitemalli = 462;
  udp.porttinumero = 3097;
  std::snprintf(udp.nimi, sizeof udp.nimi, "ChronoTrack");
  Kellolaite& palvelu = kellolaitteet[5];
  palvelu.tila = 10;
  palvelu.Laitemalli = 459;
  palvelu.porttinumero = 443;
  palvelu.sanomia = 3;
  std::snprintf(palvelu.nimi, sizeof palvelu.nimi, "Web service");
  std::snprintf(palvelu.asematunnus, sizeof palvelu.asematunnus, "AB12");
  // A closed slot gets no row, so the list has three.
  kellolaitteet[7].tila = -3;

  EXPECT_EQ(Listaa_Laiteyhteydet(ikkuna_, LISTA), 3);
  EXPECT_EQ(Rivi(0), "Timy; COM4, (-), 17 ");
  EXPECT_EQ(Rivi(1), "ChronoTrack; UDP, broadcast 3097, (+), 0 ");
  EXPECT_EQ(Rivi(2), "Web service nro AB12; TCP/IP 443, (+), 3 ");
  // The row carries the slot's index, 5, and not its place in the list; closed slots between the
  // open ones make the two differ.
  EXPECT_EQ(Tieto(2), 5);
}

}  // namespace
