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

// Takes the first row whose command matches and gives nullptr when none does. Going through the
// main window's table makes a command that was never registered there fail the test, even if its
// handler works when called directly.
Komentokasittelija Kasittelija(WORD komento) {
  const Komentotaulu& taulu = paaikkunan_komentotaulu;
  for (int i = 0; i < taulu.riveja; ++i)
    if (taulu.rivit[i].komento == komento) return taulu.rivit[i].kasittelija;
  return nullptr;
}

// A marker no row uses as a real expectation (those are 0, 5, 7 and 9); a row holding it skips the
// parameter comparison.
constexpr LONG_PTR EI_TARKISTETA = -12345;

struct Komentotapaus {
  WORD komento;
  LPARAM toinen;          // the command's second parameter
  const char* pohja;      // the template opened
  LONG_PTR parametri;     // what the dialog gets, or EI_TARKISTETA
  const char* otsikko;    // its caption, or nullptr when not checked here
};

class Liittokomennot : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    nykyinen_sarja_ = nykyinen_sarja;
    // The FISPOINTS row passes 0 as second parameter and expects 7, so only the current class can
    // have supplied the value. The old value is kept above and put back in TearDown.
    nykyinen_sarja = 7;
    omistaja_ = Luo_Testi_Ikkuna("LiittokomennotTesti", DefWindowProc);
    // An open race: the front page refuses to open without one.
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.txt").c_str());
    Lisaa_Kilpailija(Tee_Testisarja("H21"), 1, "Aamu Rinne", 0);
  }
  void TearDown() override {
    // The last script set by Aja still holds pointers to vectors local to the test body, which are
    // gone by now. It must be dropped before anything here could open a dialog.
    pftest::ClearDialogScripts();
    // A test that stops at a failed assertion can leave the modeless monitor open. Clearing the
    // handle lets the next test start from the closed state it relies on.
    if (IsWindow(fis_monitori)) DestroyWindow(fis_monitori);
    fis_monitori = nullptr;
    DestroyWindow(omistaja_);
    nykyinen_sarja = nykyinen_sarja_;
    asetustiedosto[0] = '\0';
    Kisatesti::TearDown();
  }
  // Runs the command through the table; the templates opened, the
  // parameter each dialog kept and its caption.
  std::vector<std::string> Aja(WORD komento, LPARAM toinen, std::vector<LONG_PTR>* parametrit = nullptr,
                               std::vector<std::string>* otsikot = nullptr) {
    // The tests read the front of the opened list as this command's dialog, so whatever an earlier
    // run left has to go first.
    pftest::ClearDialogScripts();
    pftest::OnAnyDialog([parametrit, otsikot](HWND dlg, const std::string&) {
      // Reads what the dialog procedure itself stored in DWLP_USER, so a parameter can be checked
      // only for dialogs that keep it there. The others carry EI_TARKISTETA in the table.
      if (parametrit != nullptr) parametrit->push_back(GetWindowLongPtr(dlg, DWLP_USER));
      char otsikko[128] = "";
      GetWindowText(dlg, otsikko, sizeof otsikko);
      if (otsikot != nullptr) otsikot->push_back(otsikko);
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
      {40085, 0, "FISSPRINTTI", 0, "(60) FIS-Sprinttikisan kaavio, karsinnasta alkueriin"},
      {40086, 0, "FISSPRINSEMI", 0, "(61) FIS-Sprinttikisan kaavio, alkueristä välieriin"},
      {40087, 0, "FISSPRINFIN", 0, "(62) FIS-Sprinttikisan kaavio, välieristä Finaaleihin"},
      {40646, 0, "FISSELECT", 0, "(178) FIS-Sprinttikisan kaavio, karsinnasta alkueriin"},
      {40409, 5, "FIS_KANSI", 5, "(68) FIS-FrontPage"},
      {40407, 0, "FIS_KANSI_JURY", EI_TARKISTETA, "(115) FIS-FrontPage, Jury"},
      {40408, 0, "FIS_KANSI_COURSE", EI_TARKISTETA, "(116) FIS-FrontPage, course and weather"},
      {40118, 0, "FISPOINTS", 7, "(67) FIS, race penalty and points"},
      {40662, 9, "IBU_KANSI", 9, "(184) IBU-XML-results"},
      {40677, 0, "AMPUJAT", EI_TARKISTETA, "(172) Valitse näytettävät radat"},
      {40221, 0, "SHL_KANSI", EI_TARKISTETA, nullptr},
  };
  for (const Komentotapaus& t : tapaukset) {
    std::vector<LONG_PTR> parametrit;
    std::vector<std::string> otsikot;
    const std::vector<std::string> avatut = Aja(t.komento, t.toinen, &parametrit, &otsikot);
    // Calling front() on an empty vector is undefined, so an unopened dialog has to stop the test
    // here and in the two similar checks below.
    ASSERT_FALSE(avatut.empty()) << t.komento;
    EXPECT_EQ(avatut.front(), t.pohja) << t.komento;
    if (t.otsikko != nullptr) {
      ASSERT_FALSE(otsikot.empty()) << t.komento;
      EXPECT_EQ(otsikot.front(), t.otsikko) << t.komento;
    }
    if (t.parametri != EI_TARKISTETA) {
      ASSERT_FALSE(parametrit.empty()) << t.komento;
      EXPECT_EQ(parametrit.front(), t.parametri) << t.komento;
    }
  }
}

// The chart is looked up by the number: a number not in the table must not
// reach the dialog call with no chart at all.
TEST_F(Liittokomennot, SprintChartOfAnotherNumberOpensNothing) {
  // The numbers lie just outside the chart commands 40085 to 40087 and 40646, plus zero and the
  // monitor's 40453. The handler is called directly because the table would not route these
  // numbers to it.
  for (WORD komento : {WORD{0}, WORD{40084}, WORD{40088}, WORD{40453}, WORD{40645}, WORD{40647}}) {
    pftest::ClearDialogScripts();
    int avattuja = 0;
    pftest::OnAnyDialog([&avattuja](HWND, const std::string&) { ++avattuja; });
    EXPECT_EQ(Avaa_Fis_Sprinttikaavio(omistaja_, komento, 0, 0), 0);
    EXPECT_EQ(avattuja, 0) << komento;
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
  char otsikko[64] = "";
  GetWindowText(fis_monitori, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "(132) FIS-Live Monitor");
  // Closing sets fis_monitori to nullptr, so a copy of the handle is needed to show that the
  // window was destroyed and not merely forgotten.
  const HWND avattu = fis_monitori;
  k(omistaja_, 40453, 0, 3);
  EXPECT_EQ(fis_monitori, nullptr);
  EXPECT_FALSE(IsWindow(avattu));
}

}  // namespace
