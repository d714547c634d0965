// Loading and saving the general settings of Vantra.ini.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/ajastin.h"
#include "frame/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "frame/kehys.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"

namespace {

// The fields may fill their whole array with no terminating zero, so exactly n bytes are taken
// before the text is cut at the first zero. When there is none, find gives npos and substr keeps
// all n characters.
std::string Kentta(const char* kentta, std::size_t n) {
  std::string s(kentta, n);
  return s.substr(0, s.find('\0'));
}

// Every general setting as name -> value text, for comparisons.
std::map<std::string, std::string> Asetukset() {
  std::map<std::string, std::string> a;
  // The value is widened to long, so settings held as characters come out as their codes, not as
  // letters: a Lahto_Portti of 'D' reads "68" and an aikamerkki of '.' reads "46". The expected
  // tables below use the same form.
  auto luku = [&](const char* nimi, long arvo) { a[nimi] = std::to_string(arvo); };
  // Flags that share one byte get an entry each, so a failed comparison names the single flag that
  // differs and not just the byte.
  auto lippu = [&](const char* nimi, std::uint8_t liput, std::uint8_t bitti) { a[nimi] = (liput & bitti) ? "1" : "0"; };
  const Laiteasetukset& l = oletuslaite;
  luku("Piip", Piip);
  luku("Piip_kesto", Piip_kesto);
  luku("Beep", Beep_taajuus);
  luku("Beep_kesto", Beep_kesto);
  luku("Varanumerot", Varanumerot);
  luku("FotoFinish", FotoFinish);
  luku("Juokseva_laskuri", Juokseva_laskuri);
  luku("Vekkien_siivous", Vekkien_siivous);
  luku("Parhaat_ajat", Parhaat_ajat);
  luku("aikamerkki", aikamerkki);
  luku("Offset", l.Offset);
  luku("Eriajat", l.Eriajat);
  luku("Suodata_aikaisemmat", l.Suodata_aikaisemmat);
  luku("Suodata_myohemmat", l.Suodata_myohemmat);
  luku("TimeOut", l.TimeOut);
  luku("Polling", l.Polling);
  luku("Limit", l.Limit);
  luku("Tuplaesto", l.Tuplaesto);
  luku("openclose", l.openclose);
  luku("Lahtoaikakanava", l.Lahtoaikakanava);
  luku("Maaliaikakanava", l.Maaliaikakanava);
  luku("Vakioaikakanava", l.Vakioaikakanava);
  luku("Tunnistinalkupositio", l.Tunnistinalkupositio);
  luku("Tunnistinpituus", l.Tunnistinpituus);
  luku("Tunnistintavut", l.Tunnistintavut);
  luku("Tunnistinshift", l.Tunnistinshift);
  luku("Koodaus_BCD", l.Koodaus_BCD);
  luku("Output_Hex", l.Output_Hex);
  lippu("taginkaytto", l.LiputA, LAITE_A_NRONKAYTTO);
  lippu("Lukuajankaytto", l.LiputA, LAITE_A_LUKUAJANKAYTTO);
  lippu("Tunnisteautomaatti", l.LiputA, LAITE_A_TUNNISTEAUTOMAATTI);
  lippu("Nroautomaatti", l.LiputA, LAITE_A_NROAUTOMAATTI);
  lippu("Naytakaikki", l.LiputA, LAITE_A_NAYTAKAIKKI);
  lippu("Autovalinaytto", l.LiputA, LAITE_A_AUTOVALINAYTTO);
  lippu("Automaalinaytto", l.LiputA, LAITE_A_AUTOMAALINAYTTO);
  lippu("Kaytavakioaikakanavaa", l.LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA);
  lippu("Viestikapula", l.LiputB, LAITE_B_VIESTIKAPULA);
  lippu("TunnisteaikaPC", l.LiputB, LAITE_B_TUNNISTEAIKAPC);
  lippu("Sanomatarkistukset", l.LiputB, LAITE_B_SANOMATARKISTUKSET);
  lippu("Nettoajat", l.LiputB, LAITE_B_NETTOAJAT);
  lippu("naytajuoksevaaika", l.LiputB, LAITE_B_NAYTAJUOKSEVAAIKA);
  lippu("Sopimattomat", l.LiputB, LAITE_B_SOPIMATTOMAT);
  lippu("Viestintunnistekierto", l.LiputB, LAITE_B_VIESTINTUNNISTEKIERTO);
  lippu("asetaaika", l.LiputB, LAITE_B_ASETAAIKA);
  lippu("Kelloloki", l.LiputC, LAITE_C_KELLOLOKI);
  lippu("Synkronoi", l.LiputC, LAITE_C_SYNKRONOI);
  a["Pilveen"] = Kentta(Pilveen, sizeof Pilveen);
  a["Suodatus"] = Kentta(Suodatus, sizeof Suodatus);
  luku("nronkaytto", nronkaytto);
  luku("Numeroaika", Numeroaika);
  luku("Apu_F1", Apu_F1);
  luku("Apu_F4", Apu_F4);
  luku("Viestintunnisteosuus", l.Viestintunnisteosuus);
  luku("Haku_Startanneista", Haku_Startanneista);
  luku("Emitlaskenta", Emitlaskenta);
  luku("Tunnistinetunollat", Tunnistinetunollat);
  luku("Taputtelukanava", Taputtelukanava);
  luku("Taputteluautomaatti", Taputteluautomaatti);
  luku("Taputteluaika", Taputteluaika);
  luku("Taputteluvalinaytto", Taputteluvalinaytto);
  luku("Taputtelumaalinaytto", Taputtelumaalinaytto);
  luku("Taputteluvirhe", Taputteluvirhe);
  luku("maalilista", maalilista);
  luku("maaliseura", maaliseura);
  luku("maalierittely", maalierittely);
  luku("valiseura", valiseura);
  luku("refaika", refaika);
  luku("ennuste", ennuste);
  luku("Autolisays", Autolisays);
  luku("Tarkkuus", Tarkkuus);
  luku("Seurantatarkkuus", Seurantatarkkuus);
  luku("Vasensaraketarkkuus", Vasensaraketarkkuus);
  luku("Maali_Tulostustarkkuus", Maali_Tulostustarkkuus);
  luku("Seurat_Tulostustarkkuus", Seurat_Tulostustarkkuus);
  luku("Talletus", Talletus);
  luku("Maali_Seuranta", Maali_Seuranta);
  luku("maalinaytto_min", maalinaytto_min);
  luku("maalinaytto_max", maalinaytto_max);
  luku("nayton_tunnus", nayton_tunnus);
  luku("Maali_Parhaat", Maali_Parhaat);
  a["Maali_Portti"] = Kentta(Maali_Portti, sizeof Maali_Portti);
  a["HALYT"] = Kentta(HALYT, sizeof HALYT);
  luku("Lahto_Portti", Lahto_Portti);
  luku("Fisraja", Fisraja);
  luku("Tarkistusraja", Tarkistusraja);
  luku("Autokuittaus", Autokuittaus);
  luku("Piilokuittaus", Piilokuittaus);
  luku("Autopois", Autopois);
  luku("Karsinat", Karsinat);
  luku("Ratoja", Ratoja);
  luku("Lahto_Seuranta", Lahto_Seuranta);
  luku("Lahto_Odotus", Lahto_Odotus);
  a["Valokenno_Portti"] = Kentta(Valokenno_Portti, sizeof Valokenno_Portti);
  luku("Autosovitus", Autosovitus);
  luku("Ennen", Ennen);
  luku("Jalkeen", Jalkeen);
  luku("Valiaika_Parhaat", Valiaika_Parhaat);
  a["Valiaikakohta_Portti"] = Kentta(Valiaikakohta_Portti, sizeof Valiaikakohta_Portti);
  luku("autokopiot", autokopiot);
  // The masked bit is kept as it is, so this entry reads "4" when the ban is on and "0" when it is
  // off, unlike the flags above, which read "1" or "0".
  luku("tapahtumakielto", kehyksen_optiot & 4);
  return a;
}

// Every setting moved away from its default to a value the file can hold.
void Muuta_Kaikki() {
  // The values must survive a save and a load unchanged. Settings that the file holds in whole
  // seconds are therefore full thousands (Eriajat 7000 is 7), Fisraja is a full hundred (5000 is
  // 50 tenths), and the filter times fall on whole seconds (20 * 3600000 + 30000 is 20.00.30). A
  // value such as 7500 for Eriajat would not fit the file's whole seconds.
  Laiteasetukset& l = oletuslaite;
  Piip = 880, Piip_kesto = 300, Beep_taajuus = 1000, Beep_kesto = 250, Varanumerot = 5, FotoFinish = 40;
  Juokseva_laskuri = 1, Vekkien_siivous = 0, Parhaat_ajat = 1, aikamerkki = ',';
  l.Offset = -1250, l.Eriajat = 7000, l.Suodata_aikaisemmat = 8 * 3600000, l.Suodata_myohemmat = 20 * 3600000 + 30000;
  l.TimeOut = 500, l.Polling = 2000, l.Limit = 9000, l.Tuplaesto = 70;
  l.openclose = '0', l.Lahtoaikakanava = 'L', l.Maaliaikakanava = 'M', l.Vakioaikakanava = 'X';
  l.Tunnistinalkupositio = 3, l.Tunnistinpituus = 10, l.Tunnistintavut = 4, l.Tunnistinshift = 2;
  l.Koodaus_BCD = '4', l.Output_Hex = '4';
  // taginkaytto, Lukuajankäyttö, Tunnisteautomaatti, Autovälinäyttö and Automaalinäyttö off, the rest of A on.
  l.LiputA = LAITE_A_NROAUTOMAATTI | LAITE_A_NAYTAKAIKKI | LAITE_A_KAYTAVAKIOAIKAKANAVAA;
  // All of B but Sopimattomat.
  l.LiputB = static_cast<std::uint8_t>(~LAITE_B_SOPIMATTOMAT);
  l.LiputC = LAITE_C_KELLOLOKI;
  // Ten letters are copied with no terminator after them, which tests that saving and loading keep
  // a full-length field.
  std::memcpy(Pilveen, "ABCDEFGHIJ", 10);
  // Cleared first because only one byte is copied: the rest of a longer earlier value would
  // otherwise stay behind the Z and become part of the text.
  std::memset(Suodatus, 0, sizeof Suodatus);
  std::memcpy(Suodatus, "Z", 1);
  nronkaytto = 1, Numeroaika = 1, Apu_F1 = 111, Apu_F4 = 0;
  l.Viestintunnisteosuus = 3, Haku_Startanneista = 1, Emitlaskenta = 2, Tunnistinetunollat = 0;
  Taputtelukanava = 'K', Taputteluautomaatti = 0, Taputteluaika = 0, Taputteluvalinaytto = 1;
  Taputtelumaalinaytto = 0, Taputteluvirhe = 0;
  maalilista = 1, maaliseura = 0, maalierittely = 1, valiseura = 0, refaika = 1, ennuste = 2;
  Autolisays = 4, Tarkkuus = '@', Seurantatarkkuus = '?', Vasensaraketarkkuus = '=', Maali_Tulostustarkkuus = '=';
  Seurat_Tulostustarkkuus = '?', Talletus = 25, Maali_Seuranta = 5, maalinaytto_min = 3000, maalinaytto_max = 20000;
  nayton_tunnus = 'B', Maali_Parhaat = 30;
  // Three characters go into a longer field, so the old contents are wiped first. The same holds
  // for Valiaikakohta_Portti below.
  std::memset(Maali_Portti, 0, sizeof Maali_Portti);
  std::memcpy(Maali_Portti, "N19", 3);
  std::memcpy(HALYT, "12345678", 8);
  Lahto_Portti = 'S', Fisraja = 5000, Tarkistusraja = 60000, Autokuittaus = 0, Piilokuittaus = 0, Autopois = 1;
  // 255 is a value that the load accepts as it stands, whereas 300 is turned into 250, so this one
  // comes back unchanged.
  Karsinat = 255, Ratoja = 6, Lahto_Seuranta = 3, Lahto_Odotus = 90;
  std::memcpy(Valokenno_Portti, "1234", 4);
  Autosovitus = 1, Ennen = 1500, Jalkeen = -300, Valiaika_Parhaat = 12;
  std::memset(Valiaikakohta_Portti, 0, sizeof Valiaikakohta_Portti);
  std::memcpy(Valiaikakohta_Portti, "VWX", 3);
  autokopiot = 2;
}

// The settings are globals shared by the whole test program. Each test writes its own ini file
// into the test folder and loads it over them, and TearDown loads the defaults again.
class Asetukset_Testi : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    // The ban bit starts off and no main window is set, so a load cannot send the ban command to a
    // window left by another test. The one test that needs a window here creates its own.
    kehyksen_optiot = 0;
    paaikkuna = nullptr;
  }
  void TearDown() override {
    // Every setting goes back to its default, so that no later test runs
    // with the values these tests load or set.
    std::filesystem::remove(Polku("Vantra.ini"));
    // Cleared before the load, because a test that stopped at a failed assertion may have left its
    // window here, and the load would send commands to it.
    paaikkuna = nullptr;
    Lue_Asetukset();
    // Reset after the load and not before it, since loading compares the file's ban with this bit
    // and may lead to its being flipped.
    kehyksen_optiot = 0;
    uusin_ylimpana = false;  // the time list's direction is read here too
    Testikansio::TearDown();
  }
  void Kirjoita_Ini(const std::string& sisalto) {
    // Opening the stream truncates the file, so each call replaces everything and no key from an
    // earlier case of a loop remains. Binary mode writes the line ends just as the test gives
    // them.
    std::ofstream f(Polku("Vantra.ini"), std::ios::binary);
    f << sisalto;
  }
  std::string Lue_Ini() {
    std::ifstream f(Polku("Vantra.ini"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Only the names listed are compared; other settings may have any value. A misspelt name does
  // not pass unnoticed, because the lookup then adds an empty text that differs from the expected
  // one.
  void Odota_Samat(const std::map<std::string, std::string>& odotetut) {
    auto nyt = Asetukset();
    for (const auto& [nimi, arvo] : odotetut) EXPECT_EQ(nyt[nimi], arvo) << nimi;
  }
};

TEST_F(Asetukset_Testi, TyhjaTiedostoAntaaOletukset) {
  Kirjoita_Ini("");
  // All values are moved away first, so a setting that the load forgets keeps its changed value
  // and fails. Without this the test could pass on defaults left from earlier.
  Muuta_Kaikki();
  Lue_Asetukset();
  // Character settings appear as codes: 62 is '>', 68 'D', 84 'T' and 65 'A'. The latest filter
  // time 86399000 is 23:59:59 in milliseconds.
  std::map<std::string, std::string> odotetut = {
      {"Piip", "550"},           {"Beep", "770"},           {"Piip_kesto", "600"},     {"Beep_kesto", "500"},
      {"Varanumerot", "2"},      {"Tarkkuus", "62"},        {"Vasensaraketarkkuus", "62"},
      {"Talletus", "10"},        {"Maali_Portti", "N1"},    {"HALYT", "3"},            {"Lahto_Portti", "68"},
      {"Fisraja", "3000"},       {"Tarkistusraja", "30000"}, {"Karsinat", "5"},        {"Ratoja", "8"},
      {"Valokenno_Portti", "1"}, {"Jalkeen", "-500"},       {"Valiaikakohta_Portti", "V"},
      {"Eriajat", "5000"},       {"Limit", "5000"},         {"Suodata_aikaisemmat", "0"},
      {"Suodata_myohemmat", "86399000"},                    {"Offset", "0"},           {"Koodaus_BCD", "48"},
      {"Output_Hex", "0"},       {"Tunnistintavut", "8"},   {"Tunnistinalkupositio", "0"},
      {"Taputtelukanava", "84"}, {"aikamerkki", "46"},      {"Autolisays", "-1"},      {"Apu_F1", "107"},
      {"Apu_F4", "109"},         {"maalinaytto_min", "4000"}, {"nayton_tunnus", "65"}, {"Synkronoi", "1"},
      {"Sopimattomat", "1"},     {"Vekkien_siivous", "1"},  {"autokopiot", "0"},       {"tapahtumakielto", "0"},
  };
  Odota_Samat(odotetut);
}

// The time list's direction belongs to the time lines' layout: the general
// settings leave it as it is (the layout loader's tests read it).
TEST_F(Asetukset_Testi, AikalistanSuuntaJaaAikarivienLukijalle) {
  // Both directions are tried, since a load that wrote one fixed value would go unnoticed whenever
  // the start value happened to match it.
  for (bool uusin : {true, false}) {
    Kirjoita_Ini("[Aikarivi]\nUusin=9\n");
    uusin_ylimpana = uusin;
    Lue_Asetukset();
    EXPECT_EQ(uusin_ylimpana, uusin);
  }
}

TEST_F(Asetukset_Testi, TarkkuusketjuJaSenRajat) {
  // The codes '=', '>', '?' and '@' stand for 1, 10, 100 and 1000. A setting missing from the file
  // takes the number of the one before it, not its finished code, and applies its own limits to
  // it. With 15 the first two give '?', the left arrow needs 22 for that and stays '>', and the
  // two print settings give '?' again.
  struct Tapaus {
    const char* ini;
    const char* tarkkuudet;  // Tarkkuus, Seuranta, Vasen, Maali Tulostus, Seurat Tulostus
  } tapaukset[] = {
      {"[Maali]\nTarkkuus=100\n", "?????"},
      {"[Maali]\nTarkkuus=1000\n", "@@@@@"},
      {"[Maali]\nTarkkuus=1\n", "====="},
      {"[Maali]\nTarkkuus=11\n", ">>>>>"},
      {"[Maali]\nTarkkuus=15\n", "?" "?>" "??"},
      {"[Maali]\nTarkkuus=101\n", "?????"},
      {"[Maali]\nTarkkuus=102\n", "@@@@@"},
      {"[Maali]\nVasensaraketarkkuus=22\n", ">>???"},
      {"[Maali]\nVasensaraketarkkuus=21\n", ">>>??"},
      {"[Maali]\nTarkkuus=100\nTulostustarkkuus=1\n", "???" "=="},
      {"[Maali]\nTarkkuus=10\n[Seurat]\nTulostustarkkuus=1000\n", ">>>>@"},
      {"[Maali]\nTarkkuus=abc\n", "====="},
  };
  for (const Tapaus& t : tapaukset) {
    Kirjoita_Ini(t.ini);
    Lue_Asetukset();
    // The five characters are joined in the same order as in the table, so one comparison covers
    // the whole chain and a failure shows which position differs.
    std::string saatu = {Tarkkuus, Seurantatarkkuus, Vasensaraketarkkuus, Maali_Tulostustarkkuus,
                         Seurat_Tulostustarkkuus};
    EXPECT_EQ(saatu, t.tarkkuudet) << t.ini;
  }
}

TEST_F(Asetukset_Testi, TuhannesosatTallentuvatTuhantena) {
  Kirjoita_Ini("[Maali]\nTarkkuus=1000\n");
  Lue_Asetukset();
  Tallenna_Asetukset();
  // The default of 0 given here differs from the expected number, so a key that was never written
  // fails as well.
  EXPECT_EQ(GetPrivateProfileInt("Maali", "Tarkkuus", 0, ini_polku), 1000u);
  EXPECT_EQ(GetPrivateProfileInt("Maali", "Vasensaraketarkkuus", 0, ini_polku), 1000u);
  EXPECT_EQ(GetPrivateProfileInt("Seurat", "Tulostustarkkuus", 0, ini_polku), 1000u);
  // The position counts from zero in memory and from one in the file: the default 0 is written as
  // 1, and a 5 in the file loads as 4.
  EXPECT_EQ(GetPrivateProfileInt("Oletus", "Tunnistinalkupositio", 0, ini_polku), 1u);
}

TEST_F(Asetukset_Testi, LatauksenSaannot) {
  // Each row loads a file with just the keys shown. Some rows test a limit from both sides (Piip
  // 50 falls back to 550 while 100 is kept), others a unit or format: Fisraja 25 tenths is 2500
  // ms, "12:00" is twelve minutes or 720000 ms, and "-1,5" takes a decimal comma. Filter times in
  // the wrong order open the window to the whole day, whose end is then 86399801 and not the usual
  // default 86399000.
  struct Tapaus {
    const char* ini;
    const char* asetus;
    const char* arvo;
  } tapaukset[] = {
      {"[Oletus]\nPiip=50\n", "Piip", "550"},
      {"[Oletus]\nPiip=100\n", "Piip", "100"},
      {"[Oletus]\nBeep=50\n", "Beep", "770"},
      {"[Lähtö]\nKarsinat=300\n", "Karsinat", "250"},
      {"[Lähtö]\nKarsinat=255\n", "Karsinat", "255"},
      {"[Oletus]\nTunnistinpituus=20\n", "Tunnistinpituus", "14"},
      {"[Oletus]\nTunnistintavut=1\n", "Tunnistintavut", "8"},
      {"[Oletus]\nTunnistinalkupositio=5\n", "Tunnistinalkupositio", "4"},
      {"[Oletus]\nKoodaus_BCD=1\n", "Koodaus_BCD", "52"},
      {"[Oletus]\nKoodaus_BCD=3\n", "Koodaus_BCD", "0"},
      {"[Oletus]\nKoodaus_BCD=7\n", "Koodaus_BCD", "16"},
      {"[Oletus]\nOutput_Hex=H\n", "Output_Hex", "52"},
      {"[Oletus]\nOutput_Hex=X\n", "Output_Hex", "0"},
      {"[Maali]\nPortti=\n", "Maali_Portti", "N1"},
      {"[Maali]\nPortti=ABCDEFGHIJKLMN\n", "Maali_Portti", "ABCDEFGHIJ"},
      {"[Valokenno]\nPortti=\n", "Valokenno_Portti", "1"},
      {"[Oletus]\nTaputtelukanava=\n", "Taputtelukanava", "84"},
      {"[Oletus]\nSuodata_aikaisemmat=12:00:00\nSuodata_myöhemmät=08:00:00\n", "Suodata_aikaisemmat", "0"},
      {"[Oletus]\nSuodata_aikaisemmat=12:00:00\nSuodata_myöhemmät=08:00:00\n", "Suodata_myohemmat", "86399801"},
      {"[Oletus]\nSuodata_aikaisemmat=12:00\n", "Suodata_aikaisemmat", "720000"},
      {"[Oletus]\nOffset=-1,5\n", "Offset", "-1500"},
      {"[Oletus]\nennuste=5\n", "ennuste", "2"},
      {"[Oletus]\nVekkien_siivous=2\n", "Vekkien_siivous", "1"},
      {"[Oletus]\ntaginkaytto=2\n", "taginkaytto", "0"},
      {"[Oletus]\nApu_F1=50\n", "Apu_F1", "107"},
      {"[Oletus]\nApu_F1=0\n", "Apu_F1", "0"},
      {"[Lähtö]\nFisraja=25\n", "Fisraja", "2500"},
      {"[Maali]\nAutolisäys=3\n", "Autolisays", "3"},
      {"[oletus]\nPIIP=600\n", "Piip", "600"},
  };
  for (const Tapaus& t : tapaukset) {
    Kirjoita_Ini(t.ini);
    Lue_Asetukset();
    EXPECT_EQ(Asetukset()[t.asetus], t.arvo) << t.ini;
  }
}

// A hand-edited file with absurd times must not stop start-up: they are held
// at the largest time.
TEST_F(Asetukset_Testi, YlisuuretAjatPysahtyvatRajaan) {
  // The first overflow is just past 32 bits: 596:31:24 is 2147484 seconds, or 2147484000 ms,
  // against a limit of 2147483647. The huge hour count passes even 64 bits once it is multiplied
  // by 3600000, so a check made only after the arithmetic would be too late. The lower limit is
  // -2147483647, which can still be negated in 32 bits.
  struct Tapaus {
    const char* ini;
    const char* offset;
    const char* aikaisemmat;
    const char* myohemmat;
  } tapaukset[] = {
      {"[Oletus]\nOffset=2562047788016:0:0:0\nSuodata_aikaisemmat=-596:31:24\n", "2147483647", "-2147483647",
       "86399000"},
      {"[Oletus]\nOffset=-25620-47788016:0:0:0\nSuodata_aikaisemmat=-2562047788016:0:0\n", "-2147483647",
       "-2147483647", "86399000"},
      {"[Oletus]\nSuodata_myöhemmät=596:31:24\n", "0", "0", "2147483647"},
      // Both held at the top: the window is empty and falls back to the whole day.
      {"[Oletus]\nSuodata_aikaisemmat=596:31:24\nSuodata_myöhemmät=2562047788016:0:0\n", "0", "0", "86399801"},
  };
  for (const Tapaus& t : tapaukset) {
    Kirjoita_Ini(t.ini);
    Lue_Asetukset();
    auto luetut = Asetukset();
    EXPECT_EQ(luetut["Offset"], t.offset) << t.ini;
    EXPECT_EQ(luetut["Suodata_aikaisemmat"], t.aikaisemmat) << t.ini;
    EXPECT_EQ(luetut["Suodata_myohemmat"], t.myohemmat) << t.ini;
  }
}

// Seconds and tenths multiplied into ms are held at the largest time, not wrapped.
TEST_F(Asetukset_Testi, YlisuuretSekuntiluvutPysahtyvatRajaan) {
  // The numbers lie right at the limit. In seconds, 2147483 gives 2147483000 ms and still fits,
  // while 2147484 would give 2147484000 and is held. Fisraja counts tenths, so 21474837 would give
  // 2147483700 and is held too.
  Kirjoita_Ini(
      "[Oletus]\nEriajat=2147484\nLimit=-2147484\n"
      "[Lähtö]\nFisraja=21474837\nTarkistusraja=-2147483\n"
      "[Maali]\nmaalinaytto_min=2147483\nmaalinaytto_max=2147484\n");
  Lue_Asetukset();
  auto luetut = Asetukset();
  EXPECT_EQ(luetut["Eriajat"], "2147483647");
  EXPECT_EQ(luetut["Limit"], "-2147483647");
  EXPECT_EQ(luetut["Fisraja"], "2147483647");
  EXPECT_EQ(luetut["Tarkistusraja"], "-2147483000");
  EXPECT_EQ(luetut["maalinaytto_min"], "2147483000");
  EXPECT_EQ(luetut["maalinaytto_max"], "2147483647");
}

TEST_F(Asetukset_Testi, KoodausSeitsemanTallentuuNollanaJaLatautuuTaas16) {
  Kirjoita_Ini("[Oletus]\nKoodaus_BCD=7\n");
  Lue_Asetukset();
  Tallenna_Asetukset();
  // The default 99 separates a written 0 from a missing key. Since that 0 loads as 16 again, the
  // setting keeps its meaning although the number in the file changes from 7 to 0.
  EXPECT_EQ(GetPrivateProfileInt("Oletus", "Koodaus_BCD", 99, ini_polku), 0u);
  Lue_Asetukset();
  EXPECT_EQ(+oletuslaite.Koodaus_BCD, 16);
}

TEST_F(Asetukset_Testi, LatausNollaaMuutoslaskurit) {
  Kirjoita_Ini("");
  // Lue_Asetukset clears the change counters and the time of the last interim save along with
  // reading the file, so code that needs particular counter values must set them after the load.
  muutoslaskuri = 12;
  valitalletettu_laskuri = 5;
  viimeisin_autotalletus = 4000;
  Lue_Asetukset();
  EXPECT_EQ(muutoslaskuri, 0u);
  EXPECT_EQ(valitalletettu_laskuri, 0u);
  EXPECT_EQ(viimeisin_autotalletus, 0);
}

TEST_F(Asetukset_Testi, OletuksetSailyvatTallennuksenJaLatauksenYli) {
  Kirjoita_Ini("");
  Lue_Asetukset();
  auto ennen = Asetukset();
  Tallenna_Asetukset();
  EXPECT_EQ(asetukset_tallessa, 1);
  // The globals are disturbed between the save and the load, so the equality below can only come
  // from the values read back from the file.
  Muuta_Kaikki();
  Lue_Asetukset();
  EXPECT_EQ(Asetukset(), ennen);
  // Every value is written, defaults too.
  std::string ini = Lue_Ini();
  // These lines fix the form in the file, which differs from the form in memory: the code '>' is
  // written as 10, the zero-based position as 1, and times with dots, although loading also takes
  // colons.
  for (const char* rivi : {"Tarkkuus=10", "Piip=550", "Portti=N1", "Koodaus_BCD=2", "Output_Hex=0",
                           "Tunnistinalkupositio=1", "Suodata_myöhemmät=23.59.59", "Offset= 0,000", "ajokielto=0"})
    EXPECT_NE(ini.find(rivi), std::string::npos) << rivi;
}

TEST_F(Asetukset_Testi, MuutetutArvotSailyvatTallennuksenJaLatauksenYli) {
  Kirjoita_Ini("");
  // Loading an empty file gives the defaults that the changed values are compared with. It also
  // puts the settings in a known state before Muuta_Kaikki.
  Lue_Asetukset();
  auto oletukset = Asetukset();
  Muuta_Kaikki();
  auto muutetut = Asetukset();
  // Each setting really moved, so that the comparison below proves it was saved.
  for (const auto& [nimi, arvo] : muutetut) {
    // Muuta_Kaikki does not touch the event ban, and Naytakaikki is not kept in the file, so a
    // difference in these two would prove nothing about saving.
    if (nimi == "Naytakaikki" || nimi == "tapahtumakielto") continue;
    EXPECT_NE(arvo, oletukset[nimi]) << nimi;
  }
  Tallenna_Asetukset();
  Lue_Asetukset();
  auto luetut = Asetukset();
  // Naytakaikki is not saved; it reads back as its default.
  muutetut["Naytakaikki"] = oletukset["Naytakaikki"];
  EXPECT_EQ(luetut, muutetut);
}

TEST_F(Asetukset_Testi, TallennusEpaonnistuuKerranKunKansiotaEiOle) {
  Kirjoita_Ini("");
  Lue_Asetukset();
  std::string polku = Polku("puuttuva/Vantra.ini");
  // The folder in this path does not exist, so the file cannot be created. The mark is set to 0
  // just below to show that a failed save does not raise it.
  std::snprintf(ini_polku, sizeof ini_polku, "%s", polku.c_str());
  asetukset_tallessa = 0;
  pftest::ScriptedResponder vastaaja;
  Tallenna_Asetukset();
  EXPECT_EQ(asetukset_tallessa, 0);
  // A save writes dozens of keys, yet the operator must get one message for the whole save and not
  // one for each key that failed.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_NE(vastaaja.shown[0].text.find("Asetusten tallennus epäonnistui"), std::string::npos);
  EXPECT_NE(vastaaja.shown[0].text.find(polku), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(polku));

  // A second failed save tells again, once.
  Tallenna_Asetukset();
  // The responder keeps gathering messages, so two in all means that the second save added exactly
  // one.
  EXPECT_EQ(vastaaja.shown.size(), 2u);
}

TEST_F(Asetukset_Testi, TallennusKansioonEpaonnistuuJaAiempiOnnistuminenEiJaaVoimaan) {
  Kirjoita_Ini("");
  Lue_Asetukset();
  pftest::ScriptedResponder vastaaja;
  Tallenna_Asetukset();
  EXPECT_EQ(asetukset_tallessa, 1);
  EXPECT_TRUE(vastaaja.shown.empty());

  // A folder with the ini file's name makes writing fail even though the parent folder exists. The
  // save before it succeeded, so the mark has to go from 1 back to 0 and not just stay down.
  std::filesystem::create_directory(Polku("kansio.ini"));
  std::snprintf(ini_polku, sizeof ini_polku, "%s", Polku("kansio.ini").c_str());
  Tallenna_Asetukset();
  EXPECT_EQ(asetukset_tallessa, 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_NE(vastaaja.shown[0].text.find("Asetusten tallennus epäonnistui"), std::string::npos);
}

// A main window stand-in that counts the event-ban commands it receives.
int tapahtumakieltokomentoja = 0;
LRESULT Laskeva_Ikkuna(HWND h, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_COMMAND && LOWORD(wParam) == 40476) {
    ++tapahtumakieltokomentoja;
    // The command is a toggle, as in the cases below: receiving it flips the bit and does not set
    // it to a given value. The load must therefore send it only when the file and the bit
    // disagree, or it would turn the ban the wrong way.
    kehyksen_optiot ^= 4;
    return 0;
  }
  return DefWindowProc(h, viesti, wParam, lParam);
}

TEST_F(Asetukset_Testi, TapahtumakieltoKaannetaanKomennolla) {
  paaikkuna = Luo_Testi_Ikkuna("AsetustestinIkkuna", Laskeva_Ikkuna, "", 100, 100);
  ASSERT_TRUE(IsWindow(paaikkuna));
  struct Tapaus {
    const char* ini;
    unsigned char bitti_ennen;
    int komentoja;
  } tapaukset[] = {
      {"[Oletus]\najokielto=1\n", 0, 1},
      {"[Oletus]\najokielto=1\n", 4, 0},
      {"[Oletus]\najokielto=0\n", 0, 0},
      {"[Oletus]\najokielto=0\n", 4, 1},
      {"[Oletus]\najokielto=2\n", 0, 1},
  };
  for (const Tapaus& t : tapaukset) {
    Kirjoita_Ini(t.ini);
    kehyksen_optiot = t.bitti_ennen;
    tapahtumakieltokomentoja = 0;
    Lue_Asetukset();
    // The count is read straight after the load with no message pumping between, so the command
    // has to be sent and handled at once. A posted one would still be in the queue and count as
    // zero.
    EXPECT_EQ(tapahtumakieltokomentoja, t.komentoja) << t.ini << int(t.bitti_ennen);
  }
  DestroyWindow(paaikkuna);
  paaikkuna = nullptr;
}

// Tests of Nayta_Kanavan_Kaytto against a bare window that has just the controls the function
// fills. The channels it looks up are globals, so the defaults are loaded first and the fields
// that loading leaves alone are cleared afterwards.
class Kanavan_Kaytto : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The temporary stream creates an empty file and closes it at the end of the statement, before
    // the load on the next line reads it.
    std::ofstream(Polku("Vantra.ini"), std::ios::binary) << "";
    Lue_Asetukset();
    sivu = Luo_Testi_Ikkuna("KanavasivunTesti", DefWindowProc, "", 300, 300);
    // The texts tell whether the channel serves as a start time (1994), a finish time (1995), a
    // lap time (1997) and a hyrox phase (1999). The list box 1996 holds the split points.
    for (int id : {1994, 1995, 1997, 1999})
      CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, sivu,
                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 10, 10, sivu,
                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1996)), nullptr, nullptr);
  }
  void TearDown() override {
    // Destroying the page also destroys its child controls, so they need no clean-up of their own.
    DestroyWindow(sivu);
    // Lap counting and the channel lists that a test sets are not settings that loading resets.
    onoff = 0;
    std::memset(Kierros_Portti, 0, sizeof Kierros_Portti);
    std::memset(StartChannels, 0, sizeof StartChannels);
    std::memset(StopChannels, 0, sizeof StopChannels);
    Kisatesti::TearDown();
  }
  std::string Teksti(int id) {
    char t[200] = "";
    GetDlgItemText(sivu, id, t, sizeof t);
    return t;
  }
  std::string Listan_Rivi(int i) {
    // LB_GETTEXT is given no buffer size, so the buffer has to be longer than any row the tests
    // put in the list. It starts empty, so a missing row gives an empty text.
    char t[200] = "";
    SendDlgItemMessage(sivu, 1996, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
    return t;
  }
  HWND sivu = nullptr;
};

TEST_F(Kanavan_Kaytto, KayttamatonKanava) {
  // The return value tells whether anything uses the channel: 0 here, 1 in the tests below. The
  // list still gets one row, which says that no split point has the channel.
  EXPECT_EQ(Nayta_Kanavan_Kaytto(sivu, 'Q'), 0);
  EXPECT_EQ(Teksti(1994), "Ajasta ei tule lähtöaikaa");
  EXPECT_EQ(Teksti(1995), "Lisää tämä kanava maaliaikakanavien joukkoon");
  EXPECT_EQ(Teksti(1997), "Kierroslaskenta ei ole käytössä");
  EXPECT_EQ(Teksti(1999), "Aika Ei hyrox-vaiheisiin");
  ASSERT_EQ(SendDlgItemMessage(sivu, 1996, LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(Listan_Rivi(0), "Aika ei kelpaa vielä väliajaksi");
}

TEST_F(Kanavan_Kaytto, LahtoMaaliKierrosJaHyrox) {
  // With lap counting off, control 1997 says that it is not in use, as in the test above. It must
  // be on before the lap channels are told apart.
  onoff = 1;
  std::memcpy(Kierros_Portti, "K", 1);
  std::memcpy(StartChannels, "H", 1);
  std::memcpy(StopChannels, "HJ", 2);
  // D is the default start channel and 1 is part of the default finish text "N1", so these two
  // need no setup. K, H and J work only through the fields filled above.
  EXPECT_EQ(Nayta_Kanavan_Kaytto(sivu, 'D'), 1);
  EXPECT_EQ(Teksti(1994), "Aika kelpaa lähtöajaksi");
  EXPECT_EQ(Teksti(1997), "Aikaa ei laiteta kierrosajaksi");
  EXPECT_EQ(Nayta_Kanavan_Kaytto(sivu, '1'), 1);
  EXPECT_EQ(Teksti(1995), "Aika kelpaa maaliajaksi");
  EXPECT_EQ(Nayta_Kanavan_Kaytto(sivu, 'K'), 1);
  EXPECT_EQ(Teksti(1997), "Aika kelpaa kierrosajaksi");
  EXPECT_EQ(Nayta_Kanavan_Kaytto(sivu, 'H'), 1);
  EXPECT_EQ(Teksti(1999), "Aika kelpaa hyrox-vaiheisiin");
  EXPECT_EQ(Nayta_Kanavan_Kaytto(sivu, 'J'), 1);
  EXPECT_EQ(Teksti(1999), "Aika kelpaa hyrox-lopetusvaiheen ajaksi");
  // Two bytes are copied so that the terminator replaces the old J: "HJ" becomes "J". H is then
  // left only among the start channels and its text changes from the phases in general to the
  // start alone.
  std::memcpy(StopChannels, "J", 2);
  EXPECT_EQ(Nayta_Kanavan_Kaytto(sivu, 'H'), 1);
  EXPECT_EQ(Teksti(1999), "Aika kelpaa hyrox-alkuun");
  // The list is emptied at every call.
  EXPECT_EQ(SendDlgItemMessage(sivu, 1996, LB_GETCOUNT, 0, 0), 1);
}

TEST_F(Kanavan_Kaytto, ValiaikapisteetJoillaKanavaOn) {
  struct Piste {
    std::int32_t matka;
    const char* kanavat;
  };
  // A class with its split points and their channels; its index.
  const auto luokka = [](const char* koodi, std::initializer_list<Piste> pisteet) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GT(s, 0);
    for (const Piste& p : pisteet) {
      const int i = Lisaa_Valiaikapiste(s, p.matka, 1);
      EXPECT_GE(i, 0);
      // The channel field is four bytes wide and need not end in a zero: "BCDV" fills it
      // completely. Clearing it first keeps channels that a new point may start with from mixing
      // into the shorter texts.
      std::memset(sarjat[s].IntermedTable[i].Kanavat, 0, 4);
      std::memcpy(sarjat[s].IntermedTable[i].Kanavat, p.kanavat, std::strlen(p.kanavat));
    }
    sarjat[s].Intermedpoints = static_cast<std::uint8_t>(pisteet.size());
    return s;
  };
  const int h21 = luokka("H21", {{2500, "V"}, {5000, "AV"}, {7500, "A"}});
  // This flag makes the class show its distances in metres ("2500 m"). D21 is left without it and
  // shows kilometres with three decimals, padded to a fixed width ("  3.200 km").
  sarjat[h21].LiputA |= SARJA_A_MATKAT_METREINA;
  luokka("D21", {{3200, "V"}, {12345, "BCDV"}});
  const int rajattu = luokka("H40", {{1000, "V"}});
  // H40 with this flag and D40 with a Seqno of 0 both have a point on channel V, yet neither may
  // appear in the rows expected for V: the listing has to pass over such classes.
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  const int vapaa = luokka("D40", {{1000, "V"}});
  sarjat[vapaa].Seqno = 0;
  const struct {
    char kanava;
    std::vector<std::string> rivit;
  } tapaukset[] = {
      {'V', {"2500 m; H21", "5000 m; H21", "  3.200 km; D21", " 12.345 km; D21"}},
      {'A', {"5000 m; H21", "7500 m; H21"}},
      {'C', {" 12.345 km; D21"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.kanava);
    // No other setting uses these channels: the split points alone make them used.
    EXPECT_EQ(Nayta_Kanavan_Kaytto(sivu, t.kanava), 1);
    ASSERT_EQ(SendDlgItemMessage(sivu, 1996, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(t.rivit.size()));
    for (std::size_t i = 0; i < t.rivit.size(); ++i) EXPECT_EQ(Listan_Rivi(static_cast<int>(i)), t.rivit[i]) << i;
  }
  // Asked last on purpose of the order: the rows of the earlier channels must be gone, leaving
  // just the one row for a channel with no split points.
  EXPECT_EQ(Nayta_Kanavan_Kaytto(sivu, 'Q'), 0);
  ASSERT_EQ(SendDlgItemMessage(sivu, 1996, LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(Listan_Rivi(0), "Aika ei kelpaa vielä väliajaksi");
}

}  // namespace
