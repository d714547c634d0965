// The fine-tuning window HIENOSAATO run for real: the lines of the result
// kinds, editing a kind, acknowledging and saving it to [Tapahtumalajit] and
// reading it back, and leaving with a save pending.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/tapahtumalajit.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"
#include "transponders/hienosaato.h"

namespace {

class Hienosaato : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    Rekisteroi_Rekisteri_asetussivut();
    Lue_Tapahtumalajit();  // the built-in kinds: no [Tapahtumalajit] yet
    aiemmat_ = tapahtumalajit;
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    tapahtumalajit = aiemmat_;
    Testikansio::TearDown();
  }
  // Opens the window and runs the script in it; false when it never ran.
  static bool Aja(std::function<void(HWND)> skripti) {
    bool ajettu = false;
    pftest::OnDialog("HIENOSAATO", [&](HWND d) {
      ajettu = true;
      skripti(d);
    });
    DialogBoxParam(nullptr, "HIENOSAATO", nullptr, DlgHienosaato, 0);
    return ajettu;
  }
  static HWND Lista(HWND d) { return GetDlgItem(d, HIENO_LISTA); }
  static std::string Rivi(HWND d, int kohta) {
    char teksti[200] = "";
    SendMessage(Lista(d), LB_GETTEXT, static_cast<WPARAM>(kohta), reinterpret_cast<LPARAM>(teksti));
    return teksti;
  }
  static int Riveja(HWND d) { return static_cast<int>(SendMessage(Lista(d), LB_GETCOUNT, 0, 0)); }
  static int Valittu_Rivi(HWND d) { return static_cast<int>(SendMessage(Lista(d), LB_GETCURSEL, 0, 0)); }
  // Chooses a line as the operator does.
  static void Valitse(HWND d, int kohta) {
    SendMessage(Lista(d), LB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(HIENO_LISTA, LBN_SELCHANGE), reinterpret_cast<LPARAM>(Lista(d)));
  }
  static bool Paalla(HWND d, int nappi) { return IsDlgButtonChecked(d, nappi) == BST_CHECKED; }
  static bool Kaytossa(HWND d, int nappi) { return IsWindowEnabled(GetDlgItem(d, nappi)) != FALSE; }
  static std::string Teksti(HWND d, int kentta) {
    char teksti[64] = "";
    GetDlgItemText(d, kentta, teksti, sizeof teksti);
    return teksti;
  }
  static std::string Ini_Arvo(const char* avain) {
    char arvo[200] = "";
    GetPrivateProfileString("Tapahtumalajit", avain, "(puuttuu)", arvo, sizeof arvo, ini_polku);
    return arvo;
  }

  pftest::ScriptedResponder vastaaja_;

 private:
  std::array<Tapahtumalaji, TAPAHTUMALAJEJA> aiemmat_{};
};

TEST_F(Hienosaato, AvautuuRivilla15JaLajienRiveilla) {
  tapahtumalajit[15].laskuri = 7;
  ASSERT_TRUE(Aja([&](HWND d) {
    ASSERT_EQ(Riveja(d), 40);
    struct Tapaus {
      int rivi;
      const char* teksti;
    } tapaukset[] = {
        {0, "*  - # .  Aika käsitelty OK"},
        {9, "!  + # .  On jo maaliaika"},
        {20, "!  + # B  Muistinhallinta virhe"},
        {30, "!  + = B  Kisa ei käynnissä"},
        {39, "*  + = .  Sarjassa ei oteta väliaikojaa"},
    };
    for (const Tapaus& t : tapaukset) {
      EXPECT_EQ(Rivi(d, t.rivi), t.teksti);
      EXPECT_EQ(SendMessage(Lista(d), LB_GETITEMDATA, static_cast<WPARAM>(t.rivi), 0), t.rivi);
    }
    // Row 15 "Oli jo vastaava aika": yellow, no flags.
    EXPECT_EQ(Valittu_Rivi(d), 15);
    EXPECT_FALSE(Paalla(d, HIENO_VIRHE));
    EXPECT_FALSE(Paalla(d, HIENO_LISTAAN));
    EXPECT_FALSE(Paalla(d, HIENO_AJANOTTOON));
    EXPECT_FALSE(Paalla(d, HIENO_AANIMERKKI));
    EXPECT_TRUE(Paalla(d, HIENO_KELTAINEN));
    EXPECT_FALSE(Paalla(d, HIENO_PUNAINEN));
    EXPECT_EQ(Teksti(d, HIENO_TAPAHTUMIA), "7");
    EXPECT_FALSE(Kaytossa(d, HIENO_KUITTAA));
    EXPECT_FALSE(Kaytossa(d, HIENO_TALLETA));
    char otsikko[100] = "";
    GetWindowText(d, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "(164) Outojen tapahtumien käsittelyn hienosäätö");

    Valitse(d, 26);  // "Ei sopivaa kilpailijaa": red, error, list, beep
    EXPECT_TRUE(Paalla(d, HIENO_VIRHE));
    EXPECT_TRUE(Paalla(d, HIENO_LISTAAN));
    EXPECT_FALSE(Paalla(d, HIENO_AJANOTTOON));
    EXPECT_TRUE(Paalla(d, HIENO_AANIMERKKI));
    EXPECT_TRUE(Paalla(d, HIENO_PUNAINEN));
    EXPECT_FALSE(Paalla(d, HIENO_KELTAINEN));
    EXPECT_EQ(Teksti(d, HIENO_TAPAHTUMIA), "0");
    EXPECT_TRUE(vastaaja_.shown.empty());
    pftest::SavePicture(d, "HIENOSAATO");
  }));
}

// Lines on the colour of their kind's letter, white without one, the chosen
// line light blue.
TEST_F(Hienosaato, RivitPiirretaanLajinVarilla) {
  tapahtumalajit[3].kirjain = 0;
  ASSERT_TRUE(Aja([&](HWND d) {
    Valitse(d, 26);
    pftest::Pump();
    HWND lista = Lista(d);
    const int korkeus = static_cast<int>(SendMessage(lista, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(korkeus, 4);
    RECT alue{};
    GetClientRect(lista, &alue);
    const int x = alue.right - 30;
    struct Tapaus {
      int rivi;
      COLORREF vari;
    } tapaukset[] = {
        {0, 0xFFFFFF},   // 'H'
        {3, 0xFFFFFF},   // no letter
        {11, 0x0000FF},  // 'P'
        {15, 0x00FFFF},  // 'K'
        {26, 0xFFFF00},  // chosen
        {29, 0x00FF00},  // 'V'
    };
    for (const Tapaus& t : tapaukset) {
      SCOPED_TRACE(t.rivi);
      EXPECT_EQ(pftest::ShownPixel(lista, x, 2 + t.rivi * korkeus + korkeus / 2), t.vari);
    }
  }));
}

// Every flag on, red: the line, the table in memory and the saved value.
TEST_F(Hienosaato, KuitattuJaTalletettuLajiLuetaanTakaisin) {
  ASSERT_TRUE(Aja([&](HWND d) {
    Valitse(d, 0);
    for (int nappi : {HIENO_VIRHE, HIENO_LISTAAN, HIENO_AJANOTTOON, HIENO_AANIMERKKI, HIENO_PUNAINEN})
      pftest::Click(d, nappi);
    EXPECT_TRUE(Kaytossa(d, HIENO_KUITTAA));
    EXPECT_FALSE(Kaytossa(d, HIENO_TALLETA));
    pftest::Click(d, HIENO_KUITTAA);
    EXPECT_FALSE(Kaytossa(d, HIENO_KUITTAA));
    EXPECT_TRUE(Kaytossa(d, HIENO_TALLETA));
    EXPECT_EQ(Rivi(d, 0), "!  + = B  Aika käsitelty OK");
    EXPECT_EQ(Valittu_Rivi(d), 0);
    // In use at once, before any save.
    EXPECT_EQ(tapahtumalajit[0].liput, TAPAHTUMA_VIRHE | TAPAHTUMA_LISTAAN | TAPAHTUMA_AJANOTTOON | TAPAHTUMA_PIIPPAUS);
    EXPECT_EQ(tapahtumalajit[0].kirjain, 'P');
    EXPECT_EQ(Ini_Arvo("1"), "(puuttuu)");

    pftest::Click(d, HIENO_TALLETA);
    EXPECT_FALSE(Kaytossa(d, HIENO_TALLETA));
  }));
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(Ini_Arvo("1"), "!+=PB  // Aika käsitelty OK");
  // The kinds not edited are written as they are.
  EXPECT_EQ(Ini_Arvo("2"), "*-#H.  // Uusi maaliaika");
  EXPECT_EQ(Ini_Arvo("27"), "!+#PB  // Ei sopivaa kilpailijaa");
  EXPECT_EQ(Ini_Arvo("30"), "*-#V.  // Väliaikojen suuruusvirhe");
  EXPECT_EQ(Ini_Arvo("40"), "*+=H.  // Sarjassa ei oteta väliaikojaa");
  EXPECT_EQ(Ini_Arvo("41"), "(puuttuu)");

  tapahtumalajit[0].liput = 0;
  tapahtumalajit[0].kirjain = 'H';
  Lue_Tapahtumalajit();
  EXPECT_EQ(tapahtumalajit[0].liput, TAPAHTUMA_VIRHE | TAPAHTUMA_LISTAAN | TAPAHTUMA_AJANOTTOON | TAPAHTUMA_PIIPPAUS);
  EXPECT_EQ(tapahtumalajit[0].kirjain, 'P');
  EXPECT_EQ(tapahtumalajit[26].kirjain, 'P');
}

// A kind without a colour letter: no colour button, saved as '_', read back
// without a letter.
TEST_F(Hienosaato, IlmanKirjaintaTalletetaanAlaviivalla) {
  tapahtumalajit[3].kirjain = 0;
  ASSERT_TRUE(Aja([&](HWND d) {
    Valitse(d, 3);
    for (int nappi : {HIENO_PUNAINEN, HIENO_KELTAINEN, HIENO_VIHREA, HIENO_HARMAA}) EXPECT_FALSE(Paalla(d, nappi));
    pftest::Click(d, HIENO_AANIMERKKI);
    pftest::Click(d, HIENO_KUITTAA);
    EXPECT_EQ(tapahtumalajit[3].kirjain, 0);
    EXPECT_EQ(tapahtumalajit[3].liput, TAPAHTUMA_PIIPPAUS);
    pftest::Click(d, HIENO_TALLETA);
  }));
  EXPECT_EQ(Ini_Arvo("4"), "*-#_B  // Uusi väliaika");
  tapahtumalajit[3].kirjain = 'H';
  Lue_Tapahtumalajit();
  EXPECT_EQ(tapahtumalajit[3].kirjain, 0);
  EXPECT_EQ(tapahtumalajit[3].liput, TAPAHTUMA_PIIPPAUS);
}

// A kind whose text begins with '*' ends the list; the kinds from it on are
// still saved.
TEST_F(Hienosaato, TahtiAlkuinenTekstiPaattaaListan) {
  tapahtumalajit[20].teksti = "*Varattu";
  tapahtumalajit[25].kirjain = 'V';
  ASSERT_TRUE(Aja([&](HWND d) {
    EXPECT_EQ(Riveja(d), 20);
    EXPECT_EQ(Rivi(d, 19), "!  + # .  Loppuaikaa huonompi");
    EXPECT_EQ(Valittu_Rivi(d), 15);
    pftest::Click(d, HIENO_AJANOTTOON);
    pftest::Click(d, HIENO_KUITTAA);
    EXPECT_EQ(Riveja(d), 20);
    pftest::Click(d, HIENO_TALLETA);
  }));
  EXPECT_EQ(Ini_Arvo("16"), "*-=K.  // Oli jo vastaava aika");
  EXPECT_EQ(Ini_Arvo("21"), "!+#HB  // *Varattu");
  EXPECT_EQ(Ini_Arvo("26"), "!+#V.  // Vaihto, mutta ei lähtöaikaa");
  EXPECT_EQ(Ini_Arvo("40"), "*+=H.  // Sarjassa ei oteta väliaikojaa");
}

// With the list ended before row 15 nothing is chosen and nothing can be
// acknowledged until a line is.
TEST_F(Hienosaato, LyhyellaListallaEiValintaa) {
  tapahtumalajit[10].teksti = "*";
  ASSERT_TRUE(Aja([&](HWND d) {
    EXPECT_EQ(Riveja(d), 10);
    EXPECT_EQ(Valittu_Rivi(d), -1);
    pftest::Click(d, HIENO_VIRHE);
    EXPECT_FALSE(Kaytossa(d, HIENO_KUITTAA));
    Valitse(d, 2);
    pftest::Click(d, HIENO_VIRHE);
    EXPECT_TRUE(Kaytossa(d, HIENO_KUITTAA));
  }));
}

// Choosing another line with an edit not acknowledged asks; Yes keeps the
// edit on the kind it was made on, No drops it.
TEST_F(Hienosaato, KuittaamatonMuutosKysytaan) {
  struct Tapaus {
    int vastaus;
    std::uint8_t liput;
    bool talletettavaa;
  } tapaukset[] = {
      {IDYES, TAPAHTUMA_VIRHE, true},
      {IDNO, 0, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.vastaus);
    tapahtumalajit[15].liput = 0;
    vastaaja_.shown.clear();
    vastaaja_.Queue(t.vastaus);
    vastaaja_.Queue(IDYES);  // leaving with a save pending
    ASSERT_TRUE(Aja([&](HWND d) {
      pftest::Click(d, HIENO_VIRHE);
      Valitse(d, 9);
      ASSERT_EQ(vastaaja_.shown.size(), 1u);
      EXPECT_EQ(vastaaja_.shown[0].text, "Haluatko tallettaa muuttuneet tiedot?");
      EXPECT_EQ(vastaaja_.shown[0].caption, "Varmistus");
      EXPECT_EQ(vastaaja_.shown[0].flags & (MB_YESNO | MB_DEFBUTTON2), UINT{MB_YESNO | MB_DEFBUTTON2});
      EXPECT_EQ(tapahtumalajit[15].liput, t.liput);
      EXPECT_EQ(Rivi(d, 15).substr(0, 1), t.liput ? "!" : "*");
      EXPECT_EQ(Valittu_Rivi(d), 9);
      // Row 9 shown: error and list.
      EXPECT_TRUE(Paalla(d, HIENO_VIRHE));
      EXPECT_TRUE(Paalla(d, HIENO_LISTAAN));
      EXPECT_FALSE(Kaytossa(d, HIENO_KUITTAA));
      EXPECT_EQ(Kaytossa(d, HIENO_TALLETA), t.talletettavaa);
      // Choosing again asks nothing.
      Valitse(d, 10);
      EXPECT_EQ(vastaaja_.shown.size(), 1u);
    }));
  }
}

// Leaving with a save pending asks; No keeps the window open, Yes leaves
// without saving. Closing the window goes the same way.
TEST_F(Hienosaato, PoistuminenTalletettavaaJaettaessa) {
  for (UINT tapa : {UINT{WM_COMMAND}, UINT{WM_CLOSE}}) {
    SCOPED_TRACE(tapa);
    vastaaja_.shown.clear();
    tapahtumalajit[15].liput = 0;
    ASSERT_TRUE(Aja([&](HWND d) {
      pftest::Click(d, HIENO_LISTAAN);
      pftest::Click(d, HIENO_KUITTAA);
      auto Poistu = [&] {
        if (tapa == WM_CLOSE)
          SendMessage(d, WM_CLOSE, 0, 0);
        else
          pftest::Click(d, IDCANCEL);
      };
      vastaaja_.Queue(IDNO);
      Poistu();
      ASSERT_EQ(vastaaja_.shown.size(), 1u);
      EXPECT_EQ(vastaaja_.shown[0].text, "Poistutaanko ilman hyväksyntää?");
      EXPECT_EQ(vastaaja_.shown[0].caption, "Varmistus");
      EXPECT_EQ(vastaaja_.shown[0].flags & (MB_YESNO | MB_DEFBUTTON2), UINT{MB_YESNO | MB_DEFBUTTON2});
      EXPECT_TRUE(IsWindowVisible(d));
      vastaaja_.Queue(IDYES);
      Poistu();
      EXPECT_EQ(vastaaja_.shown.size(), 2u);
      EXPECT_FALSE(IsWindowVisible(d));
    }));
    EXPECT_FALSE(std::filesystem::exists(ini_polku));
    EXPECT_EQ(tapahtumalajit[15].liput, TAPAHTUMA_LISTAAN);  // in use even so
  }
}

TEST_F(Hienosaato, IlmanTalletettavaaPoistutaanKysymatta) {
  ASSERT_TRUE(Aja([&](HWND d) {
    pftest::Click(d, HIENO_VIRHE);  // an edit not acknowledged is not a save
    pftest::Click(d, IDCANCEL);
    EXPECT_FALSE(IsWindowVisible(d));
  }));
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(tapahtumalajit[15].liput, 0);
}

// A save the settings file does not take is told and stays offered.
TEST_F(Hienosaato, EpaonnistunutTallennusKerrotaan) {
  const std::string tiedosto = ini_polku;
  const std::string kansio = Polku("kansio.ini");
  ASSERT_TRUE(std::filesystem::create_directory(kansio));
  ASSERT_TRUE(Aja([&](HWND d) {
    pftest::Click(d, HIENO_VIRHE);
    pftest::Click(d, HIENO_KUITTAA);
    std::snprintf(ini_polku, sizeof ini_polku, "%s", kansio.c_str());
    pftest::Click(d, HIENO_TALLETA);
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, "Asetusten tallennus epäonnistui:\n" + kansio);
    EXPECT_TRUE(Kaytossa(d, HIENO_TALLETA));
    std::snprintf(ini_polku, sizeof ini_polku, "%s", tiedosto.c_str());
    pftest::Click(d, HIENO_TALLETA);
    EXPECT_FALSE(Kaytossa(d, HIENO_TALLETA));
  }));
  EXPECT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(Ini_Arvo("16"), "!-#K.  // Oli jo vastaava aika");
}

}  // namespace
