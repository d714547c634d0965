// The timing-history window in the running program: reopened at start-up
// when it was open, closed from its own menu through the main window, opened
// and emptied from the main menu.
#include <gtest/gtest.h>

#include <string>

#include "laitteet_e2e/ohjelmatesti.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "racedata/yhteiset.h"
#include "timing/historiaikkuna.h"
#include "timing/seurantaikkunat.h"

namespace {

class Ajanoton_Loki : public e2e::Ohjelmatesti {
 protected:
  static std::string Journal(const char* avain) {
    char arvo[64] = "";
    GetPrivateProfileString("Journal", avain, "(ei)", arvo, sizeof arvo, ini_polku);
    return arvo;
  }
  static std::string Valikkoteksti(UINT komento) {
    char teksti[64] = "";
    GetMenuString(GetMenu(paaikkuna), komento, teksti, sizeof teksti, MF_BYCOMMAND);
    return teksti;
  }
  static int Riveja() {
    return static_cast<int>(SendDlgItemMessage(historiaikkuna, HISTORIA_LISTA, LB_GETCOUNT, 0, 0));
  }
};

}  // namespace

TEST_F(Ajanoton_Loki, AvoinLokiAvautuuKaynnistettaessaJaSuljetaanOmastaValikosta) {
  Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n[Journal]\r\nstatus=open\r\nwindow= 40,50, 640,350 \r\n");
  ASSERT_EQ(Kaynnista(""), 0);
  ASSERT_TRUE(IsWindow(paaikkuna));
  ASSERT_TRUE(Pumppaa_Kunnes([] { return IsWindow(historiaikkuna) != FALSE; }));
  EXPECT_EQ(Valikkoteksti(40279), "&Sulje");
  RECT r{};
  GetWindowRect(historiaikkuna, &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 50);

  // The window's own "&Sulje " goes through the main window, which keeps the menu.
  pftest::ChooseMenuItem(historiaikkuna, HISTORIA_SULJE);
  ASSERT_TRUE(Pumppaa_Kunnes([] { return IsWindow(historiaikkuna) == FALSE; }));
  EXPECT_EQ(historiaikkuna, nullptr);
  EXPECT_EQ(Valikkoteksti(40279), "&Avaa");
  EXPECT_EQ(Journal("status"), "closed");

  // Opened from the main menu, and emptied from it.
  pftest::ChooseMenuItem(paaikkuna, 40279);
  ASSERT_TRUE(Pumppaa_Kunnes([] { return IsWindow(historiaikkuna) != FALSE; }));
  EXPECT_EQ(Journal("status"), "open");
  ASSERT_EQ(Lisaa_Historiarivi("Rivi", 0), 0);
  ASSERT_TRUE(Pumppaa_Kunnes([] { return Riveja() == 1; }));
  pftest::ChooseMenuItem(paaikkuna, 40289);
  ASSERT_TRUE(Pumppaa_Kunnes([] { return Riveja() == 0; }));

  // The program's end leaves it to reopen next time.
  Lopeta_Ohjelma();
  EXPECT_EQ(Journal("status"), "open");
}

TEST_F(Ajanoton_Loki, SuljettuLokiEiAvaudu) {
  Kirjoita_Ini("[Oletus]\r\nStartup=0\r\n[Journal]\r\nstatus=closed\r\n");
  ASSERT_EQ(Kaynnista(""), 0);
  ASSERT_TRUE(IsWindow(paaikkuna));
  // Everything start-up posted has run.
  Tyhjenna_Viestijono();
  EXPECT_FALSE(IsWindow(historiaikkuna));
  EXPECT_EQ(Valikkoteksti(40279), "&Avaa");
}
