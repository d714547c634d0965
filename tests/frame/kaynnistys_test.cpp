// Start-up of the program and the main window's dispatch, run for real with
// the window system offscreen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "frame/viestitaulu.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "support/testikansio.h"

namespace {

class Kaynnistys : public Testikansio {
 protected:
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

  void TearDown() override {
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    pftest::Pump();
    Testikansio::TearDown();
  }

  std::string Loki() {
    std::ifstream f(Polku("Vantra.log"));
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  pftest::ScriptedResponder vastaaja;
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
  HWND varaaja = CreateWindowEx(0, "Varaaja", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(RegisterHotKey(varaaja, 1, MOD_NOREPEAT, VK_F10));
  EXPECT_EQ(Kaynnista(), -1);
  ASSERT_FALSE(vastaaja.shown.empty());
  EXPECT_EQ(vastaaja.shown.back().caption, "F10-napin varaus ei onnistu");
  DestroyWindow(varaaja);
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
  EXPECT_EQ(+sarjat[0].FirstBib, 7);
  EXPECT_EQ(+sarjat[0].Interval, 15);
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

  for (int n : {49, 50, 51, 61, 65, 66, 97, 98}) EXPECT_TRUE(Testaa_Bitti(xml_kentat, n)) << n;
  for (int n : {52, 68, 69}) EXPECT_FALSE(Testaa_Bitti(xml_kentat, n)) << n;
  EXPECT_TRUE(Testaa_Bitti(xml_kentat, 99));  // competitor fields: all of their kind

  ASSERT_EQ(emit_koodien_maara, 3);
  EXPECT_EQ(emit_koodit[0], 12);
  EXPECT_EQ(emit_koodit[1], 7);
  EXPECT_EQ(emit_koodit[2], 40);
}

TEST_F(Kaynnistys, KolmenMerkinRiviloppuAntaaKaksiTavua) {
  Kirjoita_Ini("[Oletus]\nStartup=0\n[Tulostus]\nRivi=0d0\n");
  EXPECT_EQ(Kaynnista(), 0);
  ASSERT_EQ(rivinlopun_pituus, 2);
  EXPECT_EQ(rivinloppu[0], 13);
  EXPECT_EQ(rivinloppu[1], 0);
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
  sarjat[0].Athletes = 3;
  vastaaja.Queue(IDNO);
  pftest::DropFiles(paaikkuna, {Polku("a.dat")});
  pftest::Pump();
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Poistetaan vanhan kilpailun tiedot");
  EXPECT_EQ(vastaaja.shown[0].flags & 0xF, static_cast<UINT>(MB_YESNO));
  // Declined: the race stays.
  EXPECT_EQ(+sarjat[0].Athletes, 3);
}

TEST_F(Paaikkuna, YksiTiedostoTyhjaanKisaanEiKysy) {
  pftest::DropFiles(paaikkuna, {Polku("a.dat")});
  pftest::Pump();
  EXPECT_TRUE(vastaaja.shown.empty());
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

TEST_F(Paaikkuna, SulkeminenLopettaaViestisilmukan) {
  PostMessage(paaikkuna, WM_CLOSE, 0, 0);
  MSG viesti;
  int kierroksia = 0;
  while (GetMessage(&viesti, nullptr, 0, 0) && ++kierroksia < 1000) DispatchMessage(&viesti);
  EXPECT_FALSE(IsWindow(paaikkuna));
  EXPECT_EQ(sarjat, nullptr);  // the tables are freed with the window
}

TEST_F(Paaikkuna, CtrlQOnLopetuskomento) {
  HACCEL taulu = LoadAccelerators(GetModuleHandle(nullptr), "BARSDI");
  ASSERT_NE(taulu, nullptr);
  MSG viesti{paaikkuna, WM_KEYDOWN, 'Q', 0, 0, {0, 0}};
  pftest::PressKey(paaikkuna, 'Q', true);
  ASSERT_TRUE(PeekMessage(&viesti, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_EQ(viesti.wParam, static_cast<WPARAM>('Q'));
  EXPECT_NE(TranslateAccelerator(paaikkuna, taulu, &viesti), 0);
}

}  // namespace
