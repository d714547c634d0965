// The federation menu commands: each opens its dialog through the main window's command table.
#include "federation/liittokomennot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "federation/fis_monitori.h"
#include "frame/viestitaulu.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"

namespace {

Komentokasittelija Kasittelija(WORD komento) {
  const Komentotaulu& taulu = paaikkunan_komentotaulu;
  for (int i = 0; i < taulu.riveja; ++i)
    if (taulu.rivit[i].komento == komento) return taulu.rivit[i].kasittelija;
  return nullptr;
}

constexpr LONG_PTR EI_TARKISTETA = -12345;

struct Komentotapaus {
  WORD komento;
  LPARAM toinen;          // the command's second parameter
  const char* pohja;      // the template opened
  LONG_PTR parametri;     // what the dialog gets, or EI_TARKISTETA
};

class Liittokomennot : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    nykyinen_sarja_ = nykyinen_sarja;
    nykyinen_sarja = 7;
    omistaja_ = Luo_Testi_Ikkuna("LiittokomennotTesti", DefWindowProc);
    // An open race: the front page refuses to open without one.
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.txt").c_str());
    Lisaa_Kilpailija(Tee_Testisarja("H21"), 1, "Aamu Rinne", 0);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (IsWindow(fis_monitori)) DestroyWindow(fis_monitori);
    fis_monitori = nullptr;
    DestroyWindow(omistaja_);
    nykyinen_sarja = nykyinen_sarja_;
    asetustiedosto[0] = '\0';
    Kisatesti::TearDown();
  }
  // Runs the command through the table; the templates opened and the
  // parameter each dialog kept.
  std::vector<std::string> Aja(WORD komento, LPARAM toinen, std::vector<LONG_PTR>* parametrit = nullptr) {
    pftest::ClearDialogScripts();
    pftest::OnAnyDialog([parametrit](HWND dlg, const std::string&) {
      if (parametrit != nullptr) parametrit->push_back(GetWindowLongPtr(dlg, DWLP_USER));
    });
    Komentokasittelija k = Kasittelija(komento);
    EXPECT_NE(k, nullptr) << komento;
    if (k != nullptr) {
      EXPECT_EQ(k(omistaja_, komento, 0, toinen), 0);
    }
    return pftest::OpenedDialogs();
  }
  pftest::ScriptedResponder vastaaja_;
  HWND omistaja_ = nullptr;
  int nykyinen_sarja_ = 0;
};

TEST_F(Liittokomennot, EachCommandOpensItsDialogWithItsParameter) {
  const Komentotapaus tapaukset[] = {
      {40085, 0, "FISSPRINTTI", 0},
      {40086, 0, "FISSPRINSEMI", 0},
      {40087, 0, "FISSPRINFIN", 0},
      {40646, 0, "FISSELECT", 0},
      {40409, 5, "FIS_KANSI", 5},
      {40407, 0, "FIS_KANSI_JURY", EI_TARKISTETA},
      {40408, 0, "FIS_KANSI_COURSE", EI_TARKISTETA},
      {40118, 0, "FISPOINTS", 7},
      {40662, 9, "IBU_KANSI", 9},
      {40677, 0, "AMPUJAT", EI_TARKISTETA},
      {40221, 0, "SHL_KANSI", EI_TARKISTETA},
  };
  for (const Komentotapaus& t : tapaukset) {
    std::vector<LONG_PTR> parametrit;
    const std::vector<std::string> avatut = Aja(t.komento, t.toinen, &parametrit);
    ASSERT_FALSE(avatut.empty()) << t.komento;
    EXPECT_EQ(avatut.front(), t.pohja) << t.komento;
    if (t.parametri != EI_TARKISTETA) {
      ASSERT_FALSE(parametrit.empty()) << t.komento;
      EXPECT_EQ(parametrit.front(), t.parametri) << t.komento;
    }
  }
}

TEST_F(Liittokomennot, SprintChartOfAnotherNumberOpensNothing) {
  for (WORD komento : {WORD{40084}, WORD{40088}, WORD{40645}, WORD{40647}}) {
    pftest::ClearDialogScripts();
    EXPECT_EQ(Avaa_Fis_Sprinttikaavio(omistaja_, komento, 0, 0), 0);
    EXPECT_TRUE(pftest::OpenedDialogs().empty()) << komento;
  }
}

TEST_F(Liittokomennot, MonitorOpensModelessAndTheSameCommandClosesIt) {
  Komentokasittelija k = Kasittelija(40453);
  ASSERT_NE(k, nullptr);
  k(omistaja_, 40453, 0, 3);  // closed and asked to close: stays closed
  EXPECT_EQ(fis_monitori, nullptr);
  k(omistaja_, 40453, 0, 0);
  ASSERT_TRUE(IsWindow(fis_monitori));
  EXPECT_TRUE(IsWindowVisible(fis_monitori));
  const HWND avattu = fis_monitori;
  k(omistaja_, 40453, 0, 3);
  EXPECT_EQ(fis_monitori, nullptr);
  EXPECT_FALSE(IsWindow(avattu));
}

}  // namespace
