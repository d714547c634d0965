// The main window's one-second timer, ticked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ajastin.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "publish/onlinelistat.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "support/testikansio.h"

namespace {

class Ajastin_Testi : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    ikkuna = Luo_Testi_Ikkuna("AjastintestinIkkuna", DefWindowProc);
    ASSERT_TRUE(IsWindow(ikkuna));
    ASSERT_EQ(Luo_Tilarivi(ikkuna), 1);
    for (Onlinelista& lista : onlinelistat) lista = Onlinelista{};
    muutoslaskuri = 0;
    valitalletettu_laskuri = 0;
    viimeisin_autotalletus = 0;
    kisa_verkosta = false;
    kellonayton_kohde = nullptr;
    tilarivin_viestilaskuri = 0;
    Talletus = 10;
    Aseta_Kello(12 * 3600000);
  }
  void TearDown() override {
    DestroyWindow(ikkuna);
    tilarivi = nullptr;
    AIKAERO = 0;
    Testikansio::TearDown();
  }

  // Moves the competition clock to about the time of day given.
  static void Aseta_Kello(std::int32_t aika) {
    AIKAERO = 0;
    AIKAERO = aika - Lue_Kisakello('@');
  }
  void Tikki() { EXPECT_EQ(MsgSekuntiajastin(ikkuna, WM_TIMER, SEKUNTIAJASTIN, 0), 0); }

  // Messages of one kind posted to the window, taken off the queue.
  std::vector<MSG> Postitetut(UINT viesti) {
    std::vector<MSG> viestit;
    MSG m;
    while (PeekMessage(&m, ikkuna, viesti, viesti, PM_REMOVE)) viestit.push_back(m);
    return viestit;
  }
  int Pikatalletuksia() {
    int n = 0;
    for (const MSG& m : Postitetut(WM_COMMAND)) n += LOWORD(m.wParam) == PIKATALLETUS_KOMENTO ? 1 : 0;
    return n;
  }
  // The status bar's background colour (read by setting it and putting it back).
  static COLORREF Taustavari() {
    COLORREF vari = static_cast<COLORREF>(SendMessage(tilarivi, SB_SETBKCOLOR, 0, 0x123456));
    SendMessage(tilarivi, SB_SETBKCOLOR, 0, static_cast<LPARAM>(vari));
    return vari;
  }
  static std::string Osa(int osa) { return pftest::StatusText(tilarivi, osa); }

  HWND ikkuna = nullptr;
};

TEST_F(Ajastin_Testi, KilpailukelloTilarivinKolmanteenOsaan) {
  Tikki();
  EXPECT_EQ(sekunnin_kisaaika % 1000, 0);
  EXPECT_GE(sekunnin_kisaaika, 12 * 3600000);
  EXPECT_LT(sekunnin_kisaaika, 12 * 3600000 + 60000);
  EXPECT_EQ(Osa(3), Aika_Tekstiksi(sekunnin_kisaaika, '='));
  EXPECT_EQ(Osa(3).substr(0, 6), "12.00.");
}

TEST_F(Ajastin_Testi, MassamaalinKelloSaaKellotekstin) {
  HWND kello = CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 50, 20, ikkuna, nullptr, nullptr, nullptr);
  kellonayton_kohde = kello;
  Aseta_Tilarivin_Teksti("ennen", 3, 0);
  Tikki();
  char teksti[32] = "";
  GetWindowText(kello, teksti, sizeof teksti);
  EXPECT_EQ(std::string(teksti), Aika_Tekstiksi(sekunnin_kisaaika, '='));
  EXPECT_EQ(Osa(3), "ennen");
  // A closed dialog leaves a stale handle: the status bar takes the clock again.
  DestroyWindow(kello);
  Tikki();
  EXPECT_EQ(Osa(3), Aika_Tekstiksi(sekunnin_kisaaika, '='));
}

TEST_F(Ajastin_Testi, YliKynnyksenPikatalletusKerranJaSittenTallessa) {
  muutoslaskuri = 11;
  Aseta_Tilarivin_Teksti("x", 1, 0);
  Aseta_Tilarivin_Teksti("y", 2, 0);
  Tikki();
  EXPECT_EQ(Pikatalletuksia(), 1);
  EXPECT_EQ(Osa(1), "x");
  EXPECT_EQ(Osa(2), "y");
  // The interim save has run.
  valitalletettu_laskuri = muutoslaskuri;
  Tikki();
  EXPECT_EQ(Pikatalletuksia(), 0);
  EXPECT_EQ(Osa(1), "Tallessa");
  EXPECT_EQ(Osa(2), "0");
  EXPECT_EQ(Taustavari(), CLR_DEFAULT);
}

TEST_F(Ajastin_Testi, KynnyksenVerranMuutoksiaEiTallenneta) {
  muutoslaskuri = 10;
  Tikki();
  EXPECT_EQ(Pikatalletuksia(), 0);
  EXPECT_EQ(Osa(1), "Muutoksia:");
  EXPECT_EQ(Osa(2), "10");
  EXPECT_EQ(Taustavari(), palkin_vari);
  // The pop-out style goes with the label.
  LRESULT tieto = SendMessage(tilarivi, SB_GETTEXTLENGTH, 1, 0);
  EXPECT_EQ(HIWORD(static_cast<DWORD>(tieto)) & SBT_POPOUT, SBT_POPOUT);
}

TEST_F(Ajastin_Testi, PikatalletuksetVahintaanYhdentoistaSekunninValein) {
  muutoslaskuri = 50;
  Aseta_Kello(12 * 3600000 + 500);
  Tikki();
  EXPECT_EQ(Pikatalletuksia(), 1);
  std::int32_t ensimmainen = viimeisin_autotalletus;
  EXPECT_EQ(ensimmainen, sekunnin_kisaaika / 1000);
  Aseta_Kello(12 * 3600000 + 10500);  // ten seconds later: not yet
  Tikki();
  EXPECT_EQ(Pikatalletuksia(), 0);
  EXPECT_EQ(Osa(1), "Muutoksia:");
  Aseta_Kello(12 * 3600000 + 11500);  // eleven seconds later
  Tikki();
  EXPECT_EQ(Pikatalletuksia(), 1);
  EXPECT_EQ(viimeisin_autotalletus, ensimmainen + 11);
}

TEST_F(Ajastin_Testi, PikatalletuksetJatkuvatKeskiyonJalkeen) {
  muutoslaskuri = 50;
  Aseta_Kello(24 * 3600000 - 10000 + 500);  // 23.59.50
  Tikki();
  EXPECT_EQ(Pikatalletuksia(), 1);
  Aseta_Kello(5000 + 500);  // 00.00.05 of the next day
  Tikki();
  EXPECT_EQ(Pikatalletuksia(), 1);
  EXPECT_EQ(viimeisin_autotalletus, 5);
}

TEST_F(Ajastin_Testi, KisanVastaanottoEstaaPikatalletuksen) {
  muutoslaskuri = 50;
  kisa_verkosta = true;
  Tikki();
  EXPECT_EQ(Pikatalletuksia(), 0);
  EXPECT_EQ(Osa(1), "Muutoksia:");
  EXPECT_EQ(Osa(2), "50");
}

TEST_F(Ajastin_Testi, NegatiivinenMuutosmaaraNayttaaTallessa) {
  valitalletettu_laskuri = 5;
  Tikki();
  EXPECT_EQ(Osa(1), "Tallessa");
  EXPECT_EQ(Osa(2), "-5");
  EXPECT_EQ(Pikatalletuksia(), 0);
}

TEST_F(Ajastin_Testi, ViestiKatoaaKahdennellatoistaTikilla) {
  Aseta_Tilarivin_Teksti("Kilpailu avattu", 4, 0);
  tilarivin_viestilaskuri = 10;
  for (int tikki = 1; tikki <= 11; ++tikki) {
    Tikki();
    EXPECT_EQ(Osa(4), "Kilpailu avattu") << tikki;
  }
  Tikki();
  EXPECT_EQ(Osa(4), "");
  EXPECT_EQ(tilarivin_viestilaskuri, 10);
}

TEST_F(Ajastin_Testi, OnlinelistaValillaNollaAjetaanKunKisaMuuttuu) {
  Onlinelista& lista = onlinelistat[2];
  lista.aktiivinen = true;
  lista.vali = 0;
  lista.laskuri = 0;
  lista.viimeisin_laskuri = -1;
  Tikki();
  auto viestit = Postitetut(WM_ONLINELISTA);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, 2u);
  EXPECT_EQ(viestit[0].lParam, 0);
  Tikki();
  EXPECT_TRUE(Postitetut(WM_ONLINELISTA).empty());
  ++muutoslaskuri;
  Tikki();
  EXPECT_EQ(Postitetut(WM_ONLINELISTA).size(), 1u);
  EXPECT_EQ(lista.viimeisin_laskuri, 1);
}

TEST_F(Ajastin_Testi, OnlinelistaValilla30AjetaanKolmenkymmenenTikinPaasta) {
  Onlinelista& lista = onlinelistat[0];
  lista.aktiivinen = true;
  lista.vali = 30;
  lista.laskuri = 30;
  lista.viimeisin_laskuri = -1;
  onlinelistat[1].aktiivinen = false;
  onlinelistat[1].viimeisin_laskuri = -1;
  for (int tikki = 1; tikki < 30; ++tikki) {
    Tikki();
    ASSERT_TRUE(Postitetut(WM_ONLINELISTA).empty()) << tikki;
  }
  Tikki();
  EXPECT_EQ(Postitetut(WM_ONLINELISTA).size(), 1u);
  // The next run waits for a change and its own thirty seconds.
  muutoslaskuri = 3;
  for (int tikki = 1; tikki < 30; ++tikki) Tikki();
  EXPECT_TRUE(Postitetut(WM_ONLINELISTA).empty());
  Tikki();
  EXPECT_EQ(Postitetut(WM_ONLINELISTA).size(), 1u);
}

}  // namespace
