// A race-test fixture for the registration-desk dialogs: a main window that
// records what it is sent, no licence register open, classes H21 and D21,
// nothing shared with other PCs; all of it put back afterwards.
#pragma once
#include <string>

#include "competitors/lisenssirekisteri.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

class Ilmoittautumistesti : public Kisatesti {
 protected:
  // The main window's class name; each fixture its own.
  explicit Ilmoittautumistesti(const char* ikkunaluokka) : ikkunaluokka_(ikkunaluokka) {}

  void SetUp() override {
    Kisatesti::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    kirjatut_viestit.clear();
    aiempi_paaikkuna_ = paaikkuna;
    paaikkuna = Luo_Testi_Ikkuna(ikkunaluokka_, Kirjaava_Proseduuri, "Vantra", 600, 400);
    ASSERT_NE(paaikkuna, nullptr);
    nykyinen_kilpailija = -1;
    viimeisin_sarja = 0;
    nykyinen_arvontaryhma = 0;
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    h21_ = Tee_Testisarja("H21", 1);
    d21_ = Tee_Testisarja("D21", 101);
    ASSERT_GT(h21_, 0);
    ASSERT_GT(d21_, 0);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    nykyinen_arvontaryhma = 0;
    viimeisin_sarja = 0;
    nykyinen_kilpailija = -1;
    DestroyWindow(paaikkuna);
    paaikkuna = aiempi_paaikkuna_;
    Kisatesti::TearDown();
  }

  static std::string Teksti(HWND d, int id) { return Ruudun_Teksti(d, id); }
  static void Aseta(HWND d, int id, const char* teksti) { SetDlgItemText(d, id, teksti); }
  // Chooses a list box row as the operator would.
  static void Valitse_Listalta(HWND d, int lista, int rivi) {
    SendDlgItemMessage(d, lista, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(lista, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, lista)));
  }
  // The competitor's licence as the form shows it.
  static std::string Lisenssi(int k) {
    char teksti[2 * LISENSSIN_PITUUS + 1] = "";
    Pura_Pakattu_Tunnus(teksti, kilpailijat[k]->Lisence, LISENSSIN_PITUUS);
    return teksti;
  }

  int h21_ = 0;
  int d21_ = 0;

 private:
  const char* ikkunaluokka_;
  HWND aiempi_paaikkuna_ = nullptr;
};
