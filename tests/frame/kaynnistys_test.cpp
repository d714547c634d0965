// Start-up of the program and the main window's dispatch, run for real with
// the window system offscreen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/vastaanotto.h"
#include "devices/monitorit.h"
#include "frame/aikaruutu.h"
#include "frame/aikatapahtumat.h"
#include "frame/ajastin.h"
#include "frame/asetukset.h"
#include "frame/asetusarkki.h"
#include "frame/kehys.h"
#include "frame/kehysdialogit.h"
#include "frame/komennot.h"
#include "frame/lopetus.h"
#include "frame/nappaimisto.h"
#include "racedata/saieilmoitus.h"
#include "frame/tilarivi.h"
#include "frame/viestitaulu.h"
#include "network/pilvi.h"
#include "network/asiakas.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "platform/testing.h"
#include "platform/version.h"
#include "platform/win.h"
#include "publish/onlinelistat.h"
#include "racedata/tietokentat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "support/odotus.h"
#include "support/ohjelman_tila.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "transponders/tunnisteet.h"

namespace {

// Answers as the scripted responder does, but throws when the given
// question comes: a failure at that point of the program.
class Heittava_Vastaaja : public pftest::ScriptedResponder {
 public:
  Heittava_Vastaaja(std::string kysymys, void (*heita)()) : kysymys_(std::move(kysymys)), heita_(heita) {}
  PromptAnswer Answer(const Prompt& kysymys) override {
    PromptAnswer vastaus = ScriptedResponder::Answer(kysymys);
    if (kysymys.text == kysymys_) heita_();
    return vastaus;
  }

 private:
  std::string kysymys_;
  void (*heita_)();
};

class Kaynnistys : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    Nollaa_Ohjelman_Tila();
  }

  void TearDown() override {
    Lopeta_Ohjelma();
    pftest::ResetVersionServices();
    Testikansio::TearDown();
  }

  void Kirjoita_Ini(const std::string& sisalto) {
    std::ofstream f(Polku("Vantra.ini"), std::ios::binary);
    f << sisalto;
  }

  // Runs the program's start-up; the message loop ends at once on a quit
  // message queued beforehand, leaving the main window in place to look at.
  int Kaynnista(const char* komentorivi = "") {
    PostQuitMessage(0);
    std::string rivi = komentorivi;
    return WinMain(GetModuleHandle(nullptr), nullptr, rivi.data(), SW_SHOWNORMAL);
  }

  // Ends what a start left behind, so that the next start (in this test or
  // the next one) begins as the program does in a new process.
  void Lopeta_Ohjelma() {
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    if (IsWindow(varaaja)) DestroyWindow(varaaja);
    varaaja = nullptr;
    UnregisterClass("Varaaja", GetModuleHandle(nullptr));
    Tyhjenna_Viestijono();
    Nollaa_Ohjelman_Tila();
  }

  std::string Loki() {
    std::ifstream f(Polku("Vantra.log"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  pftest::ScriptedResponder vastaaja;
  HWND varaaja = nullptr;  // another program's window holding a hot key
};

TEST_F(Kaynnistys, IlmanAsetustiedostoaOhjelmaPaattyyVirhekoodiin) {
  EXPECT_EQ(Kaynnista(), -1);
  EXPECT_EQ(paaikkuna, nullptr);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  const Prompt& virhe = vastaaja.shown[0];
  EXPECT_EQ(virhe.kind, PromptKind::MessageBox);
  EXPECT_EQ(virhe.caption, Polku("Vantra.ini"));
  EXPECT_FALSE(virhe.text.empty());  // the system's own error text
}

TEST_F(Kaynnistys, PaaikkunaSyntyyOtsikkoineenJaTilarivineen) {
  Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n");
  EXPECT_EQ(Kaynnista(), 0);
  ASSERT_TRUE(IsWindow(paaikkuna));
  EXPECT_STREQ(ikkunaluokan_nimi, "Vantra");
  EXPECT_STREQ(ikkunan_otsikko, "Ohjelma tulospalveluun");
  // After start-up the title names the working folder of race files.
  char otsikko[300];
  GetWindowText(paaikkuna, otsikko, sizeof otsikko);
  EXPECT_EQ(std::string(otsikko), std::string(kansio));

  ASSERT_TRUE(IsWindow(tilarivi));
  EXPECT_EQ(GetParent(tilarivi), paaikkuna);
  EXPECT_EQ(GetDlgCtrlID(tilarivi), TILARIVIN_TUNNUS);
  int osat[8] = {};
  EXPECT_EQ(SendMessage(tilarivi, SB_GETPARTS, 8, reinterpret_cast<LPARAM>(osat)), 5);
  for (int i = 1; i < 5; ++i) EXPECT_LE(osat[i - 1], osat[i]) << i;

  EXPECT_TRUE(pftest::HotKeyRegistered(paaikkuna, PIKANAPPAIN_F10));
  EXPECT_TRUE(pftest::HotKeyRegistered(paaikkuna, PIKANAPPAIN_F2));
  EXPECT_TRUE(pftest::TimerRunning(paaikkuna, SEKUNTIAJASTIN));

  // With no race file on the command line an empty race is set up.
  ASSERT_NE(sarjat, nullptr);
  char teksti[64];
  EXPECT_EQ(Kentta_Tekstiksi(teksti, sarjat[0].Classname, sizeof sarjat[0].Classname), 8);
  EXPECT_EQ(std::string(teksti, 8), "Kilpailu");
  EXPECT_EQ(Kentta_Tekstiksi(teksti, sarjat[0].Class, sizeof sarjat[0].Class), 8);
  EXPECT_EQ(std::string(teksti, 8), "Virured9");
  EXPECT_EQ(+sarjat[0].Cluniqid, 0);
  EXPECT_EQ(std::string(sarjat[1].Class, 8), "MYL     ");

  // The start line of the program log.
  EXPECT_NE(Loki().find(" aloitettu: "), std::string::npos);
  pftest::SavePicture(paaikkuna, "paaikkuna.png");
}

// The start line names the program's version and the system's version number.
TEST_F(Kaynnistys, AloitusrivillaVersiot) {
  pftest::SetProgramVersionEntry("ProductVersion", std::string("5.2.1"));
  pftest::SetRunningSystem("NAME=Ubuntu\nVERSION=\"24.04.1 LTS\"\n", "Linux", "6.8.0");
  Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n");
  EXPECT_EQ(Kaynnista(), 0);
  EXPECT_NE(Loki().find("  Vantra ver. 5.2.1 aloitettu: "), std::string::npos) << Loki();
  EXPECT_NE(Loki().find("  OPS 24.04"), std::string::npos) << Loki();
  EXPECT_DOUBLE_EQ(windows_versio, 24.04);
}

TEST_F(Kaynnistys, KisataulujenKoot) {
  struct Tapaus {
    const char* ini;
    int maximi;
    int maximiSarjat;
  } tapaukset[] = {
      {"[Oletus]\nStartup=0\n", 1200, 101},
      {"[Oletus]\nStartup=0\nMaximiSarjat=2000\n", 1200, 1254},
      {"[Oletus]\nStartup=0\nMaximi=50\nMaximiSarjat=10\n", 50, 11},
  };
  for (const Tapaus& t : tapaukset) {
    Kirjoita_Ini(t.ini);
    // Each case is a fresh start of the program's tables.
    ASSERT_EQ(Varaa_Kisataulut(GetPrivateProfileInt("Oletus", "Maximi", 1200, ini_polku),
                               GetPrivateProfileInt("Oletus", "MaximiSarjat", 100, ini_polku)),
              0);
    EXPECT_EQ(Maximi, t.maximi) << t.ini;
    EXPECT_EQ(MaximiSarjat, t.maximiSarjat) << t.ini;
    Vapauta_Kisataulut();
  }
  Kirjoita_Ini("[Oletus]\nStartup=0\nMaximiSarjat=2000\n");
  EXPECT_EQ(Kaynnista(), 0);
  EXPECT_EQ(MaximiSarjat, 1254);
  EXPECT_EQ(Maximi, 1200);
}

TEST_F(Kaynnistys, VaraamatonF10EstaaKaynnistyksen) {
  Kirjoita_Ini("[Oletus]\nStartup=0\n");
  // Another window holds F10.
  WNDCLASSEX luokka{};
  luokka.cbSize = sizeof luokka;
  luokka.lpfnWndProc = DefWindowProc;
  luokka.lpszClassName = "Varaaja";
  ASSERT_TRUE(RegisterClassEx(&luokka));
  varaaja = CreateWindowEx(0, "Varaaja", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(RegisterHotKey(varaaja, 1, MOD_NOREPEAT, VK_F10));
  EXPECT_EQ(Kaynnista(), -1);
  ASSERT_FALSE(vastaaja.shown.empty());
  EXPECT_EQ(vastaaja.shown.back().caption, "F10-napin varaus ei onnistu");
}

// The field lists are numbers between commas, points or blanks: a separator
// is never read as a field number of its own (',' would be 44, ' ' 32).
TEST_F(Kaynnistys, XmlKenttalistojenErottimetEivatOleKenttia) {
  Kirjoita_Ini("[Oletus]\nStartup=0\n[XML]\nSarja=50,51. 52,\nKilpailija=1 2,\n");
  EXPECT_EQ(Kaynnista(), 0);
  for (int n : {1, 2, 49, 50, 51, 52, 61, 65, 66, 97, 98}) EXPECT_TRUE(Testaa_Bitti(xml_kenttamaski, n)) << n;
  for (int n : {3, 32, 44, 46, 53, 99}) EXPECT_FALSE(Testaa_Bitti(xml_kenttamaski, n)) << n;
}

TEST_F(Kaynnistys, AloitusasetuksetLuetaan) {
  Kirjoita_Ini(
      "[Oletus]\nStartup=0\nAIKAERO=-1500\nI=7\nJ=15\nL=9,50\nN=B\n"
      "[Tulostus]\nRivi=0D0A1B\n"
      "[Kanavat]\n'@=0x0000FF, 0x00FF00\n\"A=0x111111;0x222222\n7=0x333333, 0x444444\n200=0x555555, 0x666666\n"
      "[XML]\nSarja=50,51\n"
      "[Maali]\nEMIT=12,300/7 x 40\n");
  EXPECT_EQ(Kaynnista(), 0);
  EXPECT_EQ(AIKAERO, -1500);
  ASSERT_NE(sarjat, nullptr);
  EXPECT_EQ(+sarjat[0].FirstBib, 7);
  // The empty race is set up for its sport after the settings: skiing starts every 30 s.
  EXPECT_EQ(+sarjat[0].Interval, 30);
  EXPECT_EQ(+sarjat[0].Sporttype_Family, 1);
  EXPECT_DOUBLE_EQ(+sarjat[0].Fee, 9.5);
  EXPECT_DOUBLE_EQ(+sarjat[0].LateFee, 5.5);
  EXPECT_EQ(+sarjat[0].Startplace, 'B');
  EXPECT_EQ(+sarjat[0].Distance, 5000u);
  EXPECT_TRUE((sarjat[0].LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS) != 0);
  EXPECT_EQ(+sarjat[0].BestSeqFields_First, 'i');

  ASSERT_EQ(rivinlopun_pituus, 3);
  EXPECT_EQ(rivinloppu[0], 13);
  EXPECT_EQ(rivinloppu[1], 10);
  EXPECT_EQ(rivinloppu[2], 27);

  EXPECT_EQ(kanavan_tekstivari['=' - 32], 0x0000FFu);
  EXPECT_EQ(kanavan_taustavari['=' - 32], 0x00FF00u);
  EXPECT_EQ(kanavan_tekstivari[33], 0x111111u);
  EXPECT_EQ(kanavan_taustavari[33], 0x222222u);
  EXPECT_EQ(kanavan_tekstivari[7], 0x333333u);
  EXPECT_EQ(kanavan_tekstivari[0], 0x555555u);  // an index of 96 or more writes index 0
  EXPECT_EQ(kanavan_tekstivari[40], 0x000000u);
  EXPECT_EQ(kanavan_taustavari[40], 0xFFFFFFu);

  for (int n : {49, 50, 51, 61, 65, 66, 97, 98}) EXPECT_TRUE(Testaa_Bitti(xml_kenttamaski, n)) << n;
  for (int n : {52, 68, 69}) EXPECT_FALSE(Testaa_Bitti(xml_kenttamaski, n)) << n;
  EXPECT_TRUE(Testaa_Bitti(xml_kenttamaski, 99));  // competitor fields: all of their kind
  for (int n : {1, 33, 114, 116, 118}) EXPECT_TRUE(Testaa_Bitti(xml_kenttamaski, n)) << n;
  for (int n : {34, 96, 115, 119}) EXPECT_FALSE(Testaa_Bitti(xml_kenttamaski, n)) << n;  // unused, containers, end row
  // The tag index is built at start-up.
  EXPECT_EQ(kenttahakemiston_koko, 100);
  EXPECT_EQ(Etsi_Tagin_Kentta("bib"), 97);

  ASSERT_EQ(emit_koodien_maara, 3);
  EXPECT_EQ(emit_koodit[0], 12);
  EXPECT_EQ(emit_koodit[1], 7);
  EXPECT_EQ(emit_koodit[2], 40);
}

// The moose-result layout by its name's start; a name of neither layout gives
// the multi-line one with its menu items ticked.
TEST_F(Kaynnistys, HirvimalliNimenAlustaJaTuntematonMonirivinen) {
  const struct {
    const char* arvo;
    int malli;
  } tapaukset[] = {{"tiiv", 28}, {"Tiivistetty", 28}, {"MONI", 29}, {"Lyhyt", 29}, {"", 29}};
  for (const auto& t : tapaukset) {
    Kirjoita_Ini(std::string("[Oletus]\nStartup=0\n[Tulostus]\nHirvimalli=") + t.arvo + "\n");
    hirvitulosmalli = -1;
    EXPECT_EQ(Kaynnista(), 0) << t.arvo;
    EXPECT_EQ(hirvitulosmalli, t.malli) << t.arvo;
    const bool monirivinen = t.malli == 29;
    for (const UINT komento : {40210u, 40215u})
      EXPECT_EQ((GetMenuState(GetMenu(paaikkuna), komento, MF_BYCOMMAND) & MF_CHECKED) != 0, monirivinen)
          << t.arvo << " " << komento;
    for (const UINT komento : {40211u, 40213u})
      EXPECT_EQ((GetMenuState(GetMenu(paaikkuna), komento, MF_BYCOMMAND) & MF_CHECKED) != 0, !monirivinen)
          << t.arvo << " " << komento;
    Lopeta_Ohjelma();
  }
}

// Saves of a run that was killed leave their temporary files beside the race
// files; the next start removes them and nothing else.
TEST_F(Kaynnistys, TapetunAjonValiaikaisetPoistetaanKaynnistyksessa) {
  std::filesystem::create_directory(Polku("kisat"));
  const std::string avattu = Polku("kisat/avattu.dat");
  const std::string tallennettu = Polku("kisat/tallennettu.dat");
  Kirjoita_Ini("[Oletus]\nStartup=0\nFile=" + avattu + "\nSave=" + tallennettu + "\n");
  const timespec vanha[2] = {{1577836800, 0}, {1577836800, 0}};  // 2020-01-01, before this program started
  auto tee = [&](const std::string& polku) {
    std::ofstream(polku, std::ios::binary) << std::string(4096, 'x');
    ASSERT_EQ(utimensat(AT_FDCWD, polku.c_str(), vanha, 0), 0) << polku;
  };
  const std::vector<std::string> jaaneet = {
      Polku("kisat/avattu.dat.kesken-q7RtX2"), Polku("kisat/tallennettu.dat.kesken-00aB9z"),
      Polku("kisat/avattu.VAJ.kesken-Vv1234"), Polku("kisat/tallennettu.klo.kesken-Kk5678"),
      Polku("valitalletus.tmp.kesken-Hh3k1L"), Polku("valitalletus.klo.kesken-Kk9999"),
      Polku("recovery.tmp.kesken-PPPPPP")};
  const std::vector<std::string> muut = {Polku("kisat/avattu.dat"), Polku("kisat/avattu.txt"),
                                         Polku("kisat/avattu.dat.q7RtX2"), Polku("kisat/muu.dat.kesken-q7RtX2"),
                                         Polku("avattu.dat.kesken-q7RtX2"), Polku("valitalletus.tmp")};
  for (const std::string& p : jaaneet) tee(p);
  for (const std::string& p : muut) tee(p);
  ASSERT_FALSE(HasFatalFailure());

  EXPECT_EQ(Kaynnista(), 0);
  for (const std::string& p : jaaneet) EXPECT_FALSE(std::filesystem::exists(p)) << p;
  for (const std::string& p : muut) EXPECT_TRUE(std::filesystem::exists(p)) << p;
}

TEST_F(Kaynnistys, KolmenMerkinRiviloppuAntaaKaksiTavua) {
  Kirjoita_Ini("[Oletus]\nStartup=0\n[Tulostus]\nRivi=0d0\n");
  EXPECT_EQ(Kaynnista(), 0);
  ASSERT_EQ(rivinlopun_pituus, 2);
  EXPECT_EQ(rivinloppu[0], 13);
  EXPECT_EQ(rivinloppu[1], 0);
}

// A failure inside start-up is logged and ends the program with an error
// code, not as a clean exit.
TEST_F(Kaynnistys, PoikkeusKaynnistyksessaKirjataanJaPaattyyVirhekoodiin) {
  struct Tapaus {
    const char* nimi;
    void (*heita)();
    const char* lokirivi;
  } tapaukset[] = {
      {"std::exception", [] { throw std::runtime_error("muisti loppui"); }, "  WinMain poikkeus: muisti loppui\r\n"},
      {"muu", [] { throw 42; }, "  WinMain poikkeus: tuntematon\r\n"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Lopeta_Ohjelma();
    std::filesystem::remove(Polku("Vantra.log"));
    // The question about automatic printing comes near the end of the program's initialisation.
    Kirjoita_Ini("[Oletus]\nStartup=0\n[Tulostus]\nautokopiot=1\n");
    Heittava_Vastaaja heittaja("Haluatko printterin automaattitulostuksen pois?", t.heita);
    EXPECT_EQ(Kaynnista(), -1);
    EXPECT_EQ(paluukoodi, -1);
    EXPECT_TRUE(heittaja.Showed("Haluatko printterin automaattitulostuksen pois?"));
    std::string loki = Loki();
    EXPECT_NE(loki.find(" aloitettu: "), std::string::npos) << loki;  // start-up had begun
    EXPECT_NE(loki.find(t.lokirivi), std::string::npos) << loki;
  }
}

// [ONLINE_1]..[ONLINE_6] arm the six online-list slots; only the first
// arming of a run counts.
TEST_F(Kaynnistys, OnlinelistatViritetaanAsetuksista) {
  Kirjoita_Ini(
      "[Oletus]\nStartup=0\n"
      "[ONLINE_1]\nINTERVAL=30\nACTIVE=YES\nCONSTANT=yes\nULKOP=NO\nNOTREADY=Y\nGROUP=kylla\nDNS=n\nALL=NO\n"
      "[ONLINE_2]\nINTERVAL=15\nACTIVE=NO\n"
      "[ONLINE_4]\nACTIVE=yes\n"
      "[ONLINE_6]\nINTERVAL=45\nACTIVE=Y\nGROUP=Yes\n"
      "[ONLINE_7]\nINTERVAL=99\nACTIVE=YES\n");
  // What an earlier run left in the slots and lights goes.
  onlinelistat[2].kaynnissa = true;
  onlinelistat[2].viimeisin_laskuri = 5;
  onlinelistat[2].aktiivinen = true;
  Aseta_Merkkivalo(24, 1);
  Aseta_Merkkivalon_Nimi(24, "vanha");

  ASSERT_EQ(Kaynnista(), 0);
  EXPECT_TRUE(online_listat_viritetty);

  struct Odotettu {
    int vali, laskuri;
    bool aktiivinen, jatkuva, ulkopuoliset, keskeneraiset, ryhma, dns, kaikki;
    int valo;
    const char* valon_nimi;
  } odotetut[ONLINELISTOJA] = {
      {30, 30, true, true, false, true, false, false, false, 2, "1. Li"},
      {15, 0, false, false, true, false, false, true, true, -1, ""},
      {0, 0, false, false, true, false, false, true, true, -1, ""},
      {0, 0, true, false, true, false, false, true, true, 2, "4. Li"},
      {0, 0, false, false, true, false, false, true, true, -1, ""},
      {45, 45, true, false, true, false, true, true, true, 2, "6. Li"},
  };
  for (int i = 0; i < ONLINELISTOJA; ++i) {
    SCOPED_TRACE(i + 1);
    const Onlinelista& lista = onlinelistat[i];
    const Odotettu& o = odotetut[i];
    EXPECT_EQ(lista.vali, o.vali);
    EXPECT_EQ(lista.laskuri, o.laskuri);
    EXPECT_EQ(lista.aktiivinen, o.aktiivinen);
    EXPECT_EQ(lista.jatkuva, o.jatkuva);
    EXPECT_EQ(lista.ulkopuoliset, o.ulkopuoliset);
    EXPECT_EQ(lista.keskeneraiset, o.keskeneraiset);
    EXPECT_EQ(lista.ryhma, o.ryhma);
    EXPECT_EQ(lista.dns, o.dns);
    EXPECT_EQ(lista.kaikki, o.kaikki);
    EXPECT_FALSE(lista.kaynnissa);
    EXPECT_EQ(lista.vaihe, 0);
    EXPECT_EQ(lista.saie, nullptr);
    EXPECT_EQ(lista.viimeisin_laskuri, -1);
    EXPECT_EQ(Anna_Merkkivalo(22 + i), o.valo);
    char nimi[16];
    Anna_Merkkivalon_Nimi(22 + i, nimi);
    EXPECT_STREQ(nimi, o.valon_nimi);
  }

  // A second arming in the same run changes nothing.
  onlinelistat[1].laskuri = 3;
  EXPECT_EQ(Kaynnista_Online_Listat(paaikkuna, true), 0);
  EXPECT_EQ(onlinelistat[1].laskuri, 3);
  EXPECT_EQ(onlinelistat[0].laskuri, 30);
}

TEST_F(Kaynnistys, OnlinelistatIlmanAktivointiaJaavatOdottamaan) {
  Kirjoita_Ini("[ONLINE_1]\nINTERVAL=30\nACTIVE=YES\n[ONLINE_3]\nINTERVAL=10\nACTIVE=Y\nDNS=NO\n");
  Aseta_Merkkivalo(22, 2);
  EXPECT_EQ(Kaynnista_Online_Listat(nullptr, false), 1);
  EXPECT_TRUE(online_listat_viritetty);
  EXPECT_EQ(onlinelistat[0].vali, 30);
  EXPECT_EQ(onlinelistat[2].vali, 10);
  EXPECT_FALSE(onlinelistat[2].dns);
  for (int i = 0; i < ONLINELISTOJA; ++i) {
    EXPECT_FALSE(onlinelistat[i].aktiivinen) << i + 1;
    EXPECT_EQ(onlinelistat[i].laskuri, 0) << i + 1;
    EXPECT_EQ(Anna_Merkkivalo(22 + i), -1) << i + 1;
  }
}

// The light of an armed online list on the program's own toolbar: shown at
// the window's default width (its own place lies past the bar's end), yellow
// while the list runs, gone when the slot is ended from the light's menu.
TEST_F(Kaynnistys, OnlinelistanValoNakyyPaaikkunanTyokalurivilla) {
  Kirjoita_Ini("[Oletus]\nStartup=0\n[ONLINE_1]\nACTIVE=YES\nINTERVAL=3600\nCLASSES=H21\nFile=" + Polku("online.htm") +
               "\n");
  ASSERT_EQ(Kaynnista(), 0);
  ASSERT_TRUE(IsWindow(tyokalurivi));
  pftest::Pump();
  RECT palkki{};
  GetClientRect(tyokalurivi, &palkki);
  ASSERT_LT(palkki.right, 582 + 26 * 22);  // the slot's own place is off the bar
  constexpr COLORREF VIHREA = RGB(0, 255, 0);
  constexpr COLORREF KELTAINEN = RGB(255, 255, 0);
  const COLORREF pinta = pftest::ShownPixel(tyokalurivi, 575, 14);
  const RECT laatikko{582, 4, 600, 26};
  char nimi[16];
  EXPECT_EQ(Anna_Merkkivalon_Nimi(22, nimi), 5);
  EXPECT_STREQ(nimi, "1. Li");
  EXPECT_EQ(Merkkivalon_Paikka(22), 582);
  EXPECT_EQ(pftest::ShownPixel(tyokalurivi, 583, 14), VIHREA);
  EXPECT_GT(pftest::ShownInk(tyokalurivi, laatikko), 20);  // the label's text

  // A run: yellow from its start; it makes its page and leaves the light so.
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GT(sarja, 0);
  ASSERT_GE(Lisaa_Kilpailija(sarja, 1, "Aalto Antti", 0), 0);
  ++sarjat[sarja].Athletes;
  EXPECT_EQ(SendMessage(paaikkuna, WM_ONLINELISTA, 0, 0), 0);
  pftest::Pump();
  EXPECT_EQ(Anna_Merkkivalo(22), VALO_KELTAINEN);
  EXPECT_EQ(pftest::ShownPixel(tyokalurivi, 583, 14), KELTAINEN);
  Onlinelista& lista = onlinelistat[0];
  Odota_Ehtoa([&lista] { return lista.saie == nullptr || WaitForSingleObject(lista.saie, 0) != WAIT_TIMEOUT; }, 30000);
  pftest::Pump();
  EXPECT_TRUE(FileReadable(Polku("online.htm").c_str()));
  EXPECT_EQ(pftest::ShownPixel(tyokalurivi, 583, 14), KELTAINEN);
  EXPECT_TRUE(vastaaja.shown.empty()) << vastaaja.shown.front().text;
  pftest::SavePicture(paaikkuna, "paaikkuna_onlinevalo.png");

  // A window wide enough for the light's own place shows it there at once.
  SetWindowPos(paaikkuna, nullptr, 0, 0, 1400, 600, SWP_NOMOVE | SWP_NOZORDER);
  pftest::Pump();
  EXPECT_EQ(Merkkivalon_Paikka(22), 1154);
  EXPECT_EQ(pftest::ShownPixel(tyokalurivi, 1155, 14), KELTAINEN);
  EXPECT_EQ(pftest::ShownInk(tyokalurivi, laatikko), 0);
  SetWindowPos(paaikkuna, nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
  pftest::Pump();
  EXPECT_EQ(pftest::ShownPixel(tyokalurivi, 583, 14), KELTAINEN);

  // "&Lopeta suoritus" from the light's own menu: the light goes, and a late
  // report of a worker does not bring it back.
  vastaaja.QueueMenu(40414);
  POINT p{590, 10};
  ClientToScreen(paaikkuna, &p);
  SendMessage(paaikkuna, WM_CONTEXTMENU, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
  pftest::Pump();
  EXPECT_FALSE(lista.aktiivinen);
  EXPECT_EQ(Anna_Merkkivalo(22), -1);
  EXPECT_EQ(pftest::ShownPixel(tyokalurivi, 583, 14), pinta);
  PostMessage(paaikkuna, VIESTI_ONLINEVALO, 0, VALO_VIHREA);
  pftest::Pump();
  EXPECT_EQ(Anna_Merkkivalo(22), -1);
  EXPECT_EQ(pftest::ShownInk(tyokalurivi, laatikko), 0);
}

class Paaikkuna : public Kaynnistys {
 protected:
  void SetUp() override {
    Kaynnistys::SetUp();
    Kirjoita_Ini("[Oletus]\nStartup=0\n");
    ASSERT_EQ(Kaynnista(), 0);
    ASSERT_TRUE(IsWindow(paaikkuna));
    pftest::ResetDefWindowProcCalls();
  }
};

// The rows as the main window's table has them, in order; WM_COMMAND goes
// through the command dispatcher (below).
TEST(Viestitaulu, RivitJarjestyksessaKasittelijoineen) {
  struct Rivi {
    UINT viesti;
    Viestikasittelija kasittelija;
  };
  const Rivi odotetut[] = {
      {273, nullptr},
      {275, MsgSekuntiajastin},
      {3, MsgOhita},
      {15, MsgPiirraAikaruutu},
      {32912, CmdVerkkoSanoma},
      {32907, MsgPilvariIlmoitus},
      {32891, MsgAikaNroTuli},
      {32892, MsgAikaKilpailijalle},
      {32896, MsgOnlineLista},
      {256, MsgNappainPainettu},
      {258, MsgMerkki},
      {786, MsgPikanappain},
      {2078, MsgSokettiIlmoitus},
      {123, MsgPikavalikko},
      {78, MsgIlmoitus},
      {515, MsgKaksoisnapsautus},
      {513, MsgHiiri},
      {514, MsgHiiri},
      {512, MsgHiiri},
      {163, MsgOhita},
      {5, MsgKokoMuuttui},
      {277, MsgVieritys},
      {32894, MsgNumeroLuettu},
      {32895, MsgTunnisteLuettu},
      {32898, MsgAikaOdottavalleRiville},
      {32902, MsgAikaNumerolle},
      {32899, MsgAikaIlmanNumeroa},
      {32908, MsgAnnaKisa},
      {287, MsgValikkoValittu},
      {6, MsgAktivoitu},
      {1, MsgIkkunaLuotu},
      {563, MsgTiedostoPudotettu},
      {949, MsgSauvanNappi1},
      {950, MsgSauvanNappi2},
      {2, MsgIkkunaTuhottu},
      {17, MsgIstuntoPaattyy},
      {32901, MsgLaitemonitori},
      {16, MsgSuljeOhjelma},
      {32913, MsgPiirraMerkkivalot},
      {32914, MsgVastaanottotyo},
      {32915, MsgPilviUudelleen},
      {32931, MsgPilviTila},
      {32916, MsgSaieilmoitus},
      {32924, MsgOnlineSivu},
      {32925, MsgOnlineValo},
  };
  const Viestitaulu& taulu = paaikkunan_viestitaulu;
  EXPECT_EQ(taulu.oletuskasittely, OLETUS_IKKUNA);
  ASSERT_EQ(taulu.riveja, 45);
  for (int i = 0; i < taulu.riveja; ++i) {
    EXPECT_EQ(taulu.rivit[i].viesti, odotetut[i].viesti) << "row " << i;
    ASSERT_NE(taulu.rivit[i].kasittelija, nullptr) << "row " << i;
    if (odotetut[i].kasittelija) {
      EXPECT_EQ(taulu.rivit[i].kasittelija, odotetut[i].kasittelija) << "row " << i;
    }
  }
}

TEST_F(Paaikkuna, KomentoviestiMeneeKomentotaulunKautta) {
  // 1014 only asks the window to close: the close itself comes as a message of its own.
  EXPECT_EQ(SendMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(1014, 0), 0), 0);
  EXPECT_TRUE(IsWindow(paaikkuna));
  MSG viesti;
  ASSERT_TRUE(PeekMessage(&viesti, paaikkuna, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_EQ(viesti.hwnd, paaikkuna);
  // The row itself hands the command to the command table.
  ASSERT_NE(paaikkunan_viestitaulu.rivit[0].kasittelija, nullptr);
  EXPECT_EQ(paaikkunan_viestitaulu.rivit[0].kasittelija(paaikkuna, WM_COMMAND, 1014, 0), 0);
  EXPECT_TRUE(PeekMessage(&viesti, paaikkuna, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_TRUE(IsWindow(paaikkuna));
}

TEST_F(Paaikkuna, ListaamatonViestiJaKomentoMenevatOletuskasittelyyn) {
  SendMessage(paaikkuna, WM_SETCURSOR, 0, 0);
  EXPECT_EQ(pftest::DefWindowProcCalls(WM_SETCURSOR), 1);
  SendMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(12345, 0), 0);
  EXPECT_EQ(pftest::DefWindowProcCalls(WM_COMMAND), 1);
  // Listed messages never reach it, not even those that do nothing.
  SendMessage(paaikkuna, WM_MOVE, 0, 0);
  SendMessage(paaikkuna, WM_NCLBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(pftest::DefWindowProcCalls(WM_MOVE), 0);
  EXPECT_EQ(pftest::DefWindowProcCalls(WM_NCLBUTTONDBLCLK), 0);
}

TEST_F(Paaikkuna, KaksiPudotettuaTiedostoaTorjutaan) {
  pftest::DropFiles(paaikkuna, {Polku("a.dat"), Polku("b.dat")});
  pftest::Pump();
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Vain yksi kisatiedosto kerrallaan");
  EXPECT_EQ(vastaaja.shown[0].caption, "Varmistus");
}

TEST_F(Paaikkuna, YksiTiedostoLadattuunKisaanKysyyVahvistuksen) {
  ASSERT_NE(sarjat, nullptr);
  sarjat[0].Athletes = 3;
  vastaaja.Queue(IDNO);
  pftest::DropFiles(paaikkuna, {Polku("a.dat")});
  pftest::Pump();
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Poistetaan vanhan kilpailun tiedot");
  EXPECT_EQ(vastaaja.shown[0].flags & 0xF, static_cast<UINT>(MB_YESNO));
  // Declined: the race stays.
  ASSERT_NE(sarjat, nullptr);
  EXPECT_EQ(+sarjat[0].Athletes, 3);
}

TEST_F(Paaikkuna, YksiTiedostoTyhjaanKisaanEiKysy) {
  pftest::DropFiles(paaikkuna, {Polku("a.dat")});
  pftest::Pump();
  // The missing file itself is reported; nothing asks for confirmation.
  for (const Prompt& kysymys : vastaaja.shown) EXPECT_NE(kysymys.caption, "Varmistus") << kysymys.text;
}

TEST_F(Paaikkuna, ValikonOhjetekstiTilarivilla) {
  pftest::HoverMenuPopup(paaikkuna, 7);  // "&Säädöt"
  pftest::Pump();
  EXPECT_EQ(pftest::StatusText(tilarivi, 0), "Vantran oletustarvojen muuttaminen ");
  pftest::CloseMenu(paaikkuna);
  pftest::Pump();
  EXPECT_EQ(pftest::StatusText(tilarivi, 0), "Ohjelma tulospalveluun");

  struct {
    WPARAM wParam;
    LPARAM lParam;
    const char* teksti;
  } tapaukset[] = {
      {MAKEWPARAM(0, MF_SEPARATOR), 1, ""},
      {MAKEWPARAM(0, MF_POPUP), reinterpret_cast<LPARAM>(GetSubMenu(GetMenu(paaikkuna), 0)), "Alimenussa lisää"},
      {MAKEWPARAM(0, MF_POPUP), reinterpret_cast<LPARAM>(GetMenu(paaikkuna)), "Kilpailujen tiedostokäsittely"},
      {MAKEWPARAM(11, MF_POPUP), reinterpret_cast<LPARAM>(GetMenu(paaikkuna)), ""},
      {MAKEWPARAM(0, 0), reinterpret_cast<LPARAM>(GetMenu(paaikkuna)), ""},
  };
  for (const auto& t : tapaukset) {
    Aseta_Tilarivin_Teksti("vanha", 0, 0);
    SendMessage(paaikkuna, WM_MENUSELECT, t.wParam, t.lParam);
    EXPECT_EQ(pftest::StatusText(tilarivi, 0), t.teksti);
  }
}

TEST_F(Paaikkuna, PoikkeusKirjataanJaOhjelmaJatkaa) {
  static const Komentorivi rivit[] = {
      {100, [](HWND, WORD, WPARAM, LPARAM) -> LRESULT { return 7; }},
      {200, [](HWND, WORD, WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("kaatui"); }},
  };
  const Komentotaulu taulu{2, rivit, OLETUS_IKKUNA};
  paluukoodi = 5;
  EXPECT_EQ(Paaikkunan_Komennonvalitys(&taulu, paaikkuna, 100, 0), 7);
  EXPECT_EQ(Paaikkunan_Komennonvalitys(&taulu, paaikkuna, MAKEWPARAM(200, 1), 0), 0);
  EXPECT_EQ(paluukoodi, 0);
  EXPECT_NE(Loki().find("  Exception in command:  1 = 0000C8"), std::string::npos) << Loki();
  // The window still answers.
  EXPECT_TRUE(IsWindow(paaikkuna));
  EXPECT_EQ(Paaikkunan_Komennonvalitys(&taulu, paaikkuna, 100, 0), 7);
}

// A handler of a window message that fails: the window procedure catches
// it, logs the row and the message, answers 0 and the window runs on.
TEST_F(Paaikkuna, ViestinkasittelijanPoikkeusKirjataanJaIkkunaJatkaa) {
  // Dropping no files shows a message box; its answer throws.
  Heittava_Vastaaja heittaja("Vain yksi kisatiedosto kerrallaan", [] { throw std::runtime_error("kaatui"); });
  paluukoodi = 5;
  EXPECT_EQ(SendMessage(paaikkuna, WM_DROPFILES, 0, 0), 0);
  EXPECT_TRUE(heittaja.Showed("Vain yksi kisatiedosto kerrallaan"));
  EXPECT_EQ(paluukoodi, 0);
  EXPECT_NE(Loki().find("  Exception regocnized at  31 = 000233\r\n"), std::string::npos) << Loki();
  // The window still answers through its table.
  ASSERT_TRUE(IsWindow(paaikkuna));
  EXPECT_EQ(SendMessage(paaikkuna, WM_ACTIVATE, WA_INACTIVE, 0), 1);
  SendMessage(paaikkuna, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_EQ(pftest::StatusText(tilarivi, 0), "Ohjelma tulospalveluun");
}

TEST_F(Paaikkuna, SulkeminenLopettaaViestisilmukan) {
  PostMessage(paaikkuna, WM_CLOSE, 0, 0);
  MSG viesti;
  int kierroksia = 0;
  while (GetMessage(&viesti, nullptr, 0, 0) && ++kierroksia < 1000) DispatchMessage(&viesti);
  EXPECT_FALSE(IsWindow(paaikkuna));
  EXPECT_EQ(sarjat, nullptr);  // the tables are freed with the window
}

// Every command of the table sent to the main window as its menu sends it:
// each reaches a handler of its own (none falls to the default procedure and
// none throws) and returns with the window in place; a dialog that opens is
// answered, and a launcher opens none but its own. Lopetus comes last.
TEST_F(Paaikkuna, JokainenKomentoKulkeeKasittelijalleenJaPalaa) {
  struct Jalkisiivous {
    std::int16_t sivu = asetussivu;
    int sarja = viimeisin_sarja;
    int tallessa = asetukset_tallessa;
    ~Jalkisiivous() {
      pftest::ClearDialogScripts();
      asetussivu = sivu;
      viimeisin_sarja = sarja;
      asetukset_tallessa = tallessa;
      verkkoon_jonotetut.clear();
    }
  } siivous;
  WORD komento = 0;
  std::map<WORD, std::vector<std::string>> avatut;
  // Only recorded: the dialog is then cancelled as Esc would.
  pftest::OnAnyDialog([&komento, &avatut](HWND, const std::string& malli) { avatut[komento].push_back(malli); });

  const Komentotaulu& taulu = paaikkunan_komentotaulu;
  ASSERT_EQ(taulu.riveja, 267);
  for (int i = 0; i < taulu.riveja; ++i) {
    komento = taulu.rivit[i].komento;
    if (komento == 1014) continue;
    SendMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(komento, 0), 0);
    pftest::Pump();
    ASSERT_TRUE(IsWindow(paaikkuna)) << komento;
  }
  EXPECT_EQ(pftest::DefWindowProcCalls(WM_COMMAND), 0);
  EXPECT_EQ(Loki().find("Exception"), std::string::npos) << Loki();
  for (int i = 0; i < dialogikaynnistimia; ++i) {
    const Dialogikaynnistin& rivi = dialogikaynnistimet[i];
    for (const std::string& malli : avatut[rivi.komento]) EXPECT_EQ(malli, rivi.malli) << rivi.komento;
  }
  // The comments dialog is there already: it opened and was answered.
  EXPECT_EQ(avatut[40088], std::vector<std::string>{"OUNASVAARA"});
  // An id of no row (a status-bar help text only) is counted there.
  SendMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(40048, 0), 0);
  EXPECT_EQ(pftest::DefWindowProcCalls(WM_COMMAND), 1);

  komento = 1014;
  HWND ikkuna = paaikkuna;
  SendMessage(ikkuna, WM_COMMAND, MAKEWPARAM(komento, 0), 0);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(ikkuna));
}

// Ctrl+Q and "Kilpailut > Lopetus" close the program through the program's
// own message loop and the close handler, as closing the window does.
TEST_F(Kaynnistys, LopetusSulkeeOhjelmanSulkemiskasittelijanKautta) {
  struct Tapaus {
    const char* nimi;
    void (*anna)(HWND);
  } tapaukset[] = {
      {"Ctrl+Q", [](HWND ikkuna) { pftest::PressKey(ikkuna, 'Q', true); }},
      {"Kilpailut > Lopetus", [](HWND ikkuna) { pftest::ChooseMenuItem(ikkuna, 1014); }},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Lopeta_Ohjelma();
    Kirjoita_Ini("[Oletus]\nStartup=0\n");
    ASSERT_EQ(Kaynnista(), 0);
    ASSERT_TRUE(IsWindow(paaikkuna));
    ASSERT_NE(sarjat, nullptr);
    HWND ikkuna = paaikkuna;
    vastaaja.shown.clear();
    t.anna(ikkuna);
    // The loop ends on this quit code only if nothing closes the window:
    // closing posts its own quit with code 0.
    PostQuitMessage(7);
    EXPECT_EQ(Viestisilmukka(), 0);
    EXPECT_FALSE(IsWindow(ikkuna));
    EXPECT_EQ(paaikkuna, nullptr);
    EXPECT_EQ(sarjat, nullptr);  // WM_DESTROY freed the tables
    EXPECT_FALSE(pftest::HotKeyRegistered(ikkuna, PIKANAPPAIN_F10));
    // With no time rows, unsaved changes or devices the close asks nothing.
    EXPECT_TRUE(vastaaja.shown.empty());
  }
}


// ---- Number entry from the keyboard ------------------------------------------------------

// A bib typed on the timing screen: the first digit opens the number box and
// every digit typed reaches it in order, however fast they come. The bibs
// left when the first digit is lost (9, 234, 2345) are real competitors, so a
// lost digit would put the row on another competitor.
TEST_F(Paaikkuna, NumeroKirjoitettunaJokainenNumeroMeneeNumeroikkunaan) {
  ASSERT_NE(sarjat, nullptr);
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GT(sarja, 0);
  std::map<int, int> kilpailija;  // by bib
  for (int nro : {2, 9, 209, 234, 1234, 2345, 12345}) {
    kilpailija[nro] = Lisaa_Kilpailija(sarja, nro, "Testi", 0);
    ASSERT_GE(kilpailija[nro], 0) << nro;
  }
  // Fast: every key is typed at the main window before anything runs. Paced:
  // the box opens, then each key is handled before the next. Open: the rest
  // typed at the open box without anything running in between.
  enum Tapa { NOPEASTI, TAHDITETYSTI, AVOIMEEN };
  struct Tapaus {
    const char* nappaimet;
    Tapa tapa;
    int numero;  // the bib of the row afterwards
  };
  const Tapaus tapaukset[] = {
      {"209", NOPEASTI, 209},       {"1234", NOPEASTI, 1234},       {"12345", NOPEASTI, 12345},
      {"209", TAHDITETYSTI, 209},   {"1234", TAHDITETYSTI, 1234},   {"12345", TAHDITETYSTI, 12345},
      {"209", AVOIMEEN, 209},       {"1234", AVOIMEEN, 1234},       {"12345", AVOIMEEN, 12345},
  };
  for (const Tapaus& t : tapaukset) {
    const std::string nappaimet = t.nappaimet;
    SCOPED_TRACE(nappaimet + " " + std::to_string(t.tapa));
    Vapauta_Aikarivit(false);
    ensimmainen_nakyva_rivi = 0;
    valitun_rivin_sivupaikka = 0;
    std::string teksti = "<ei avattu>";
    std::vector<std::string> muut_dialogit;
    pftest::OnAnyDialog([&](HWND, const std::string& malli) { muut_dialogit.push_back(malli); });
    pftest::OnDialog("NUMERO", [&](HWND dialogi) {
      for (std::size_t i = 1; t.tapa != NOPEASTI && i < nappaimet.size(); ++i) {
        pftest::PressKey(dialogi, static_cast<UINT>(nappaimet[i]));
        if (t.tapa == TAHDITETYSTI) pftest::Pump();
      }
      char luettu[32] = "";
      GetDlgItemText(dialogi, NUMERO_TEKSTI, luettu, sizeof luettu);
      teksti = luettu;
      if (nappaimet == "209" && t.tapa == NOPEASTI) pftest::SavePicture(dialogi, "numeroikkuna_209.png");
      pftest::Click(dialogi, IDOK);
    });
    pftest::PressKey(paaikkuna, static_cast<UINT>(nappaimet[0]));
    for (std::size_t i = 1; t.tapa == NOPEASTI && i < nappaimet.size(); ++i)
      pftest::PressKey(paaikkuna, static_cast<UINT>(nappaimet[i]));
    pftest::Pump();
    pftest::ClearDialogScripts();
    EXPECT_EQ(teksti, nappaimet);
    EXPECT_TRUE(muut_dialogit.empty()) << muut_dialogit.size();
    if (aikarivit == nullptr) {
      ADD_FAILURE() << "no row";
      continue;
    }
    EXPECT_EQ(aikarivit->seuraava, nullptr);
    EXPECT_EQ(aikarivit->kilpailija, kilpailija[t.numero]);
    if (aikarivit->kilpailija >= 0) {
      EXPECT_EQ(kilpailijat[aikarivit->kilpailija]->Bib, t.numero);
    }
  }
}

// The tag-to-bib table named in the settings is read at start-up; fewer than
// two rows switch its use off for this run only.
TEST_F(Kaynnistys, TunnistetaulunLatausKaynnistyksessa) {
  struct Tapaus {
    const char* sisalto;
    int kaytossa;
  } tapaukset[] = {
      {"5;ALKU-5\n6;ALKU-6\n", 1},
      {"5;ALKU-5\n", 0},
  };
  for (const Tapaus& t : tapaukset) {
    {
      std::ofstream f(Polku("tagit.csv"), std::ios::binary);
      f << t.sisalto;
    }
    Kirjoita_Ini("[Oletus]\nStartup=0\n[Tunnisteet]\nListavalinta=1\nKansio=" + Polku("tagit.csv") + "\n");
    EXPECT_EQ(Kaynnista(), 0);
    EXPECT_EQ(tunnisteiden_listavalinta, t.kaytossa) << t.sisalto;
    EXPECT_EQ(Etsi_Tunnisteen_Numero("ALKU-5"), 5) << t.sisalto;
    EXPECT_EQ(GetPrivateProfileInt("Tunnisteet", "Listavalinta", 0, ini_polku), 1u);
    EXPECT_TRUE(vastaaja.shown.empty());
    // The table goes with the main window.
    DestroyWindow(paaikkuna);
    EXPECT_EQ(Etsi_Tunnisteen_Numero("ALKU-5"), -1);
    Lopeta_Ohjelma();
  }
}

}  // namespace
