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
    Nollaa();
    Talletus = 10;
    palkin_vari = 0x00FFFF;
    Aseta_Kello(12 * 3600000);
    ikkuna = Luo_Testi_Ikkuna("AjastintestinIkkuna", DefWindowProc);
    ASSERT_TRUE(IsWindow(ikkuna));
    ASSERT_EQ(Luo_Tilarivi(ikkuna), 1);
  }
  void TearDown() override {
    if (IsWindow(ikkuna)) DestroyWindow(ikkuna);
    UnregisterClass("AjastintestinIkkuna", GetModuleHandle(nullptr));
    tilarivi = nullptr;
    Nollaa();
    Talletus = talletus_ennen;
    palkin_vari = palkin_vari_ennen;
    Testikansio::TearDown();
  }
  // What the timer reads and writes, back to a program that has just started.
  static void Nollaa() {
    for (Onlinelista& lista : onlinelistat) lista = Onlinelista{};
    muutoslaskuri = 0;
    valitalletettu_laskuri = 0;
    viimeisin_autotalletus = 0;
    kisa_verkosta = false;
    kellonayton_kohde = nullptr;
    tilarivin_viestilaskuri = 0;
    sekunnin_kisaaika = 0;
    AIKAERO = 0;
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
  const int talletus_ennen = Talletus;
  const COLORREF palkin_vari_ennen = palkin_vari;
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

// Unsaved changes against the threshold (10): above it an interim save is
// asked for and the bar is left as it was; otherwise the bar shows the count.
TEST_F(Ajastin_Testi, MuutostenMaaraJaPikatalletuksenKynnys) {
  struct Tapaus {
    const char* nimi;
    std::uint32_t muutoksia, talletettu;
    bool kisa_verkosta;
    int pikatalletuksia;
    const char* osa1;
    const char* osa2;
    COLORREF tausta;  // of the whole bar
    bool ponnahdus;   // the label's pop-out style
  } tapaukset[] = {
      {"yli kynnyksen", 11, 0, false, 1, "x", "y", 0x0A0B0C, false},
      {"yli kynnyksen, talletettu", 11, 11, false, 0, "Tallessa", "0", CLR_DEFAULT, true},
      {"kynnyksen verran", 10, 0, false, 0, "Muutoksia:", "10", 0x00FFFF, true},
      {"talletettu myöhemmin", 0, 5, false, 0, "Tallessa", "-5", CLR_DEFAULT, true},
      {"kisa tulee verkosta", 50, 0, true, 0, "Muutoksia:", "50", 0x00FFFF, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    muutoslaskuri = t.muutoksia;
    valitalletettu_laskuri = t.talletettu;
    kisa_verkosta = t.kisa_verkosta;
    viimeisin_autotalletus = 0;
    Aseta_Tilarivin_Teksti_Varilla("x", 1, 0, 0x0A0B0C);
    Aseta_Tilarivin_Teksti("y", 2, 0);
    Tikki();
    EXPECT_EQ(Pikatalletuksia(), t.pikatalletuksia);
    EXPECT_EQ(Osa(1), t.osa1);
    EXPECT_EQ(Osa(2), t.osa2);
    EXPECT_EQ(Taustavari(), t.tausta);
    LRESULT tieto = SendMessage(tilarivi, SB_GETTEXTLENGTH, 1, 0);
    EXPECT_EQ((HIWORD(static_cast<DWORD>(tieto)) & SBT_POPOUT) != 0, t.ponnahdus);
  }
}

// Interim saves at least eleven seconds apart, also over midnight: each
// tick's clock, the saves it asks for and the second of the last save.
TEST_F(Ajastin_Testi, PikatalletustenValiJaKeskiyo) {
  struct Tikkaus {
    std::int32_t kello;
    int pikatalletuksia;
    std::int32_t viimeisin;
  };
  struct Tapaus {
    const char* nimi;
    std::vector<Tikkaus> tikit;
  } tapaukset[] = {
      {"kymmenen sekuntia ei riitä, yksitoista riittää",
       {{12 * 3600000 + 500, 1, 43200}, {12 * 3600000 + 10500, 0, 43200}, {12 * 3600000 + 11500, 1, 43211}}},
      {"keskiyön yli", {{24 * 3600000 - 10000 + 500, 1, 86390}, {5000 + 500, 1, 5}}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    muutoslaskuri = 50;
    valitalletettu_laskuri = 0;
    viimeisin_autotalletus = 0;
    for (const Tikkaus& tikki : t.tikit) {
      SCOPED_TRACE(tikki.kello);
      Aseta_Kello(tikki.kello);
      Tikki();
      EXPECT_EQ(Pikatalletuksia(), tikki.pikatalletuksia);
      EXPECT_EQ(viimeisin_autotalletus, tikki.viimeisin);
      // A tick that saves nothing shows the unsaved changes.
      if (tikki.pikatalletuksia == 0) {
        EXPECT_EQ(Osa(1), "Muutoksia:");
      }
    }
  }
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
