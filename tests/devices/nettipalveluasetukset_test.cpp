// The settings page of a web-service port: filled by model, stored on
// accept and by the close box only, the readers list, the defaults for a
// connection being set up.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "devices/kellolaitteet.h"
#include "devices/kyselymalli.h"
#include "devices/nettipalveluasetukset.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"

namespace {

// Opens the settings page in a scripted modal dialog and checks three places: what the boxes show,
// what lands in the port or in oletuslaite, and what is written to the ini file. The fixture gives
// each test reset ports, a fixed race day and class for the query placeholders, and an owner
// window. A typical test prepares a port with Portti, writes ini keys, and passes Avaa a script
// that reads and edits boxes. Ini keys must be in place before Avaa, because the page fills its
// boxes as it opens. SetUp saves the globals that the tests change and TearDown puts them back.
class Nettipalvelusivu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    oletukset_ = oletuslaite;
    nettiaikaero_ = nettiaikaero;
    Nollaa_Kellolaitteet();
    Rekisteroi_Nettipalvelusivu();
    sarjat[0].Racedate_Year = 2024;
    sarjat[0].Racedate_Month = 6;
    sarjat[0].Racedate_Day = 5;
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, "SM24", sizeof sarjat[0].Class);
    omistaja_ = Luo_Testi_Ikkuna("NettipalvelusivunOmistaja", DefWindowProc);
  }
  // The saved globals are put back after the port reset, so their old values stand whatever the
  // reset leaves behind. Dropping the scripts also drops their captures, which may refer to locals
  // of the finished test.
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (IsWindow(omistaja_)) DestroyWindow(omistaja_);
    Nollaa_Kellolaitteet();
    oletuslaite = oletukset_;
    nettiaikaero = nettiaikaero_;
    viimeisin_tunnus[0] = 0;
    Kisatesti::TearDown();
  }
  // A port of the model with a reader's values.
  static Kellolaite& Portti(int i, int malli, const char* tunnus) {
    Kellolaite& p = kellolaitteet[i];
    p.tila = 0;
    p.Laitemalli = static_cast<std::int16_t>(malli);
    std::snprintf(p.asematunnus, sizeof p.asematunnus, "%s", tunnus);
    p.ViimeksiSaatuNro = 41;
    p.ViimeksiSaatuAika = 37230000;  // 10:20:30
    p.Suodata_aikaisemmat = 3600000;
    p.Suodata_myohemmat = 72000000;
    p.Offset = 1500;
    p.Limit = 30000;
    p.Tuplaesto = 25;
    p.Eriajat = 4000;
    p.Polling = 700;
    p.Vakioaikakanava = 'K';
    return p;
  }
  // A non-negative n is the index of a port, and a negative one is the model number negated, for a
  // connection still being set up: -459 opens the page for model 459. The script has to be
  // registered first, since DialogBoxParam returns only once the dialog has ended. The result is
  // the dialog's own: 1 after accept, 0 after the ways of leaving tested below.
  INT_PTR Avaa(int n, std::function<void(HWND)> skripti) {
    pftest::OnDialog("WEBSERVICE_PARAM", std::move(skripti));
    return DialogBoxParam(nullptr, "WEBSERVICE_PARAM", omistaja_, DlgWebserviceParam, n);
  }
  static std::string Teksti(HWND d, int id) {
    char t[1100] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  // The default "(ei)" tells a key that was never written from one stored empty. Both cases are
  // checked: an emptied channel box leaves "", a key not written gives "(ei)".
  static std::string Ini(const char* osio, const char* avain) {
    char t[256] = "";
    GetPrivateProfileString(osio, avain, "(ei)", t, sizeof t, ini_polku);
    return t;
  }
  // IsWindowVisible also requires the parent windows to be visible, so this is meaningful only
  // while the dialog is on screen, that is, inside a script.
  static bool Nakyy(HWND d, int id) { return IsWindowVisible(GetDlgItem(d, id)) != FALSE; }
  static bool Kaytossa(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
  static LRESULT Riveja(HWND d, int id) { return SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0); }

  // Owns the dialogs and is the parent of the list box made by hand in the last test, which is
  // destroyed along with it.
  HWND omistaja_ = nullptr;
  Laiteasetukset oletukset_{};
  int nettiaikaero_ = 0;
};

TEST_F(Nettipalvelusivu, EmitPortShownAndStoredOnAccept) {
  Kellolaite& p = Portti(2, 463, "E&7 1");
  std::snprintf(p.palveluaikaleima, sizeof p.palveluaikaleima, "%s", "2024-06-05 10:20:31");
  p.LiputB = LAITE_B_TUNNISTEAIKAPC;
  WritePrivateProfileString("Emittiming", "TimeDiff", "-2:00:00", ini_polku);
  WritePrivateProfileString("EmitwebReaders", "5123", "F,42", ini_polku);
  const INT_PTR tulos = Avaa(2, [](HWND d) {
    EXPECT_EQ(Teksti(d, WSP_TUNNUS), "E&7 1");
    EXPECT_EQ(Teksti(d, WSP_NUMERO), "41");
    EXPECT_EQ(Teksti(d, WSP_AIKALEIMA), "10:20:30");
    EXPECT_EQ(Teksti(d, WSP_AIKAISIN), "1:00:00");
    EXPECT_EQ(Teksti(d, WSP_MYOHAISIN), "20:00:00");
    // Units differ by box: Offset 1500 shows as seconds with decimals, Limit 30000 and Eriajat
    // 4000 as whole seconds, while Tuplaesto and Polling appear as stored.
    EXPECT_EQ(Teksti(d, WSP_OFFSET), "1.500");
    EXPECT_EQ(Teksti(d, WSP_LIMIT), "30");
    EXPECT_EQ(Teksti(d, WSP_TUPLAESTO), "25");
    EXPECT_EQ(Teksti(d, WSP_ERIAJAT), "4");
    EXPECT_EQ(Teksti(d, WSP_POLLING), "700");
    EXPECT_EQ(Teksti(d, WSP_KANAVA), "K");
    EXPECT_EQ(Teksti(d, WSP_AIKAERO), "-2:00:00");
    EXPECT_TRUE(Kaytossa(d, WSP_AIKAERO));
    EXPECT_TRUE(Nakyy(d, WSP_AIKAERO));
    EXPECT_EQ(Teksti(d, WSP_STATUSAIKA), "2024-06-05 10:20:31");
    EXPECT_EQ(Teksti(d, WSP_PAIVA), "05.06.2024");
    // The one key in EmitwebReaders gives one row, yet the list is disabled for an open port of
    // this model.
    EXPECT_EQ(Riveja(d, WSP_LUKIJAT), 1);
    EXPECT_FALSE(Kaytossa(d, WSP_LUKIJAT));
    EXPECT_FALSE(Nakyy(d, WSP_NRONKAYTTO));
    EXPECT_EQ(Teksti(d, WSP_KYSELY), "emitphp/get_stream.php?Y=$DEVID$&time=$TODAY$ &Mmin=$LAST$&limit=20");
    // The filled line escapes the alias, '&' to %26 and space to %20, and $LAST$ becomes the
    // number after the last one received: 41 gives 42. The rest of the template, including the
    // space before &Mmin, passes through unchanged.
    EXPECT_EQ(Teksti(d, WSP_TAYTETTY), "emitphp/get_stream.php?Y=E%267%201&time=2024-06-05 &Mmin=42&limit=20");
    // The picture is taken before the edits below, so it shows the page as it was filled from the
    // port.
    pftest::SavePicture(d, "webservice_param");
    SetDlgItemText(d, WSP_AIKAERO, "0:30:00");
    SetDlgItemText(d, WSP_AIKAISIN, "12:00:00");
    SetDlgItemText(d, WSP_MYOHAISIN, "11:00:00");
    SetDlgItemText(d, WSP_TUNNUS, "ABCDEFGHIJKL");
    SetDlgItemText(d, WSP_NUMERO, "100");
    SetDlgItemText(d, WSP_AIKALEIMA, "11:00:00.9");
    SetDlgItemText(d, WSP_OFFSET, "-0.250");
    SetDlgItemText(d, WSP_LIMIT, "5");
    SetDlgItemText(d, WSP_KANAVA, "");
    SetDlgItemText(d, WSP_KYSELY, "emitphp/get_stream.php?Y=$DEVID$&Mmin=$LAST$");
    CheckDlgButton(d, WSP_AJOKIELTO, BST_CHECKED);
    pftest::Click(d, WSP_HYVAKSY);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(Ini("Emittiming", "TimeDiff"), "0:30:00");
  // The difference typed as 0:30:00 goes to the ini file as text and to the global in
  // milliseconds: 30 * 60 * 1000 = 1800000.
  EXPECT_EQ(nettiaikaero, 1800000);
  // The script typed an earliest time of 12:00:00 and a latest of 11:00:00. Such a reversed window
  // is not stored as typed; the limits become 0 and 86399801, which leaves practically the whole
  // day open.
  EXPECT_EQ(p.Suodata_aikaisemmat, 0);
  EXPECT_EQ(p.Suodata_myohemmat, 86399801);
  // Twelve characters were typed and ten are kept. The ini file gets the same shortened alias, so
  // the two agree.
  EXPECT_STREQ(p.asematunnus, "ABCDEFGHIJ");
  EXPECT_EQ(Ini("Emittiming", "LastStationAlias"), "ABCDEFGHIJ");
  EXPECT_EQ(Ini("Emittiming", "Query"), "emitphp/get_stream.php?Y=$DEVID$&Mmin=$LAST$");
  EXPECT_EQ(Ini("Emittiming", "Aikakanava"), "");
  EXPECT_EQ(p.ViimeksiSaatuNro, 100);
  // The fraction is dropped: 11:00:00.9 is stored as 11 * 3600 * 1000 = 39600000.
  EXPECT_EQ(p.ViimeksiSaatuAika, 39600000);
  EXPECT_EQ(p.Offset, -250);
  EXPECT_EQ(p.Limit, 5000);
  EXPECT_EQ(p.Tuplaesto, 25);
  EXPECT_EQ(p.Eriajat, 4000);
  EXPECT_EQ(p.Polling, 700);
  // The channel box was emptied, so the port takes the default channel instead of keeping its 'K',
  // while the ini key is stored empty.
  EXPECT_EQ(p.Vakioaikakanava, oletuslaite.Vakioaikakanava);
  EXPECT_TRUE(p.LiputC & LAITE_C_AJOKIELTO);
  // The flag was set before the page opened, and accepting clears it although the script touches
  // no box for it.
  EXPECT_FALSE(p.LiputB & LAITE_B_TUNNISTEAIKAPC);
  EXPECT_EQ(Ini("Kellolaite_3", "Offset"), "(ei)");  // the port writer keeps the port's section
}

// One row of expectations for a model. The visibility and enabling flags are compared with the
// list, the time difference box and the id box.
struct Mallitapaus {
  int malli;
  const char* tunnus;        // the alias box
  bool lukijat_nakyy, lukijat_kaytossa, aikaero_nakyy, id_nakyy;
  const char* taytetty;      // the line above the query
  const char* kysely;
};

TEST_F(Nettipalvelusivu, FilledByModel) {
  WritePrivateProfileString("ChronoTrackReaders", "T1", "A,5", ini_polku);
  WritePrivateProfileString("ChronoTrackReaders", "T2", "B,6", ini_polku);
  WritePrivateProfileString("ChronoTrack", "LastStationAlias", "VIIM", ini_polku);
  // In the 459 row the alias box shows the stored VIIM, but the filled line still uses the port's
  // own alias X. The 477 row takes its season and race from the race year 2024 and class SM24 set
  // in SetUp. Model 444 has no query, so both lines stay empty.
  const Mallitapaus tapaukset[] = {
      {459, "VIIM", true, true, false, false, "/GetTransactionData?StationAlias=X&TransDate=20240605&FromUID=42",
       "/GetTransactionData?StationAlias=$DEVID$&TransDate=$DATE$&FromUID=$LAST$"},
      {477, "CloudWatch", false, false, false, true, "kausi=2024&kisa=SM24&seq=42", "kausi=$KAUSI$&kisa=$KISA$&seq=$LAST$"},
      {444, "VIIM", true, false, false, false, "", ""},
  };
  for (const Mallitapaus& t : tapaukset) {
    // A one-character alias: the service's last stored one is shown (ChronoTrack's for 444 too).
    Portti(0, t.malli, "X");
    if (t.malli == 444) WritePrivateProfileString("outolaite", "LastStationAlias", "VIIM", ini_polku);
    Avaa(0, [&t](HWND d) {
      EXPECT_EQ(Teksti(d, WSP_TUNNUS), t.tunnus) << t.malli;
      EXPECT_EQ(Nakyy(d, WSP_LUKIJAT), t.lukijat_nakyy) << t.malli;
      EXPECT_EQ(Kaytossa(d, WSP_LUKIJAT), t.lukijat_kaytossa) << t.malli;
      EXPECT_EQ(Nakyy(d, WSP_AIKAERO), t.aikaero_nakyy) << t.malli;
      EXPECT_EQ(Nakyy(d, WSP_NRONKAYTTO), t.id_nakyy) << t.malli;
      EXPECT_EQ(Teksti(d, WSP_TAYTETTY), t.taytetty) << t.malli;
      EXPECT_EQ(Teksti(d, WSP_KYSELY), t.kysely) << t.malli;
      EXPECT_EQ(Teksti(d, WSP_STATUSAIKA), "") << t.malli;
      if (t.malli == 459) {
        EXPECT_EQ(Riveja(d, WSP_LUKIJAT), 2);
      }
    });
  }
}

// The first template lacks the closing '$' of its placeholder, and the second has no placeholder
// at all. Both give the error text in place of a filled query. The second opening sees the new
// template because the page reads it from the ini file each time.
TEST_F(Nettipalvelusivu, BrokenTemplateShowsError) {
  Portti(1, 459, "C1");
  WritePrivateProfileString("ChronoTrack", "Query", "/Get?a=$DEVID", ini_polku);
  Avaa(1, [](HWND d) { EXPECT_EQ(Teksti(d, WSP_TAYTETTY), "Error in definitions !"); });
  WritePrivateProfileString("ChronoTrack", "Query", "/Get", ini_polku);
  Avaa(1, [](HWND d) { EXPECT_EQ(Teksti(d, WSP_TAYTETTY), "Error in definitions !"); });
}

// All three ways of leaving return 0, so the result does not tell whether anything was stored; the
// port and the ini file have to be checked. The close box comes last because it changes the port,
// and the earlier steps rely on the untouched 41 and 700.
TEST_F(Nettipalvelusivu, CloseBoxStoresPoistuAndEscapeDoNot) {
  Kellolaite& p = Portti(0, 459, "C1");
  const auto Muuta = [](HWND d) {
    SetDlgItemText(d, WSP_NUMERO, "77");
    SetDlgItemText(d, WSP_POLLING, "1200");
  };
  EXPECT_EQ(Avaa(0, [&](HWND d) {
              Muuta(d);
              pftest::Click(d, WSP_POISTU);
            }),
            0);
  EXPECT_EQ(p.ViimeksiSaatuNro, 41);
  EXPECT_EQ(Ini("ChronoTrack", "LastStationAlias"), "(ei)");
  EXPECT_EQ(Avaa(0, [&](HWND d) {
              Muuta(d);
              pftest::PressKey(d, VK_ESCAPE);
            }),
            0);
  EXPECT_EQ(p.ViimeksiSaatuNro, 41);
  EXPECT_EQ(p.Polling, 700);
  EXPECT_EQ(Avaa(0, [&](HWND d) {
              Muuta(d);
              SendMessage(d, WM_CLOSE, 0, 0);
            }),
            0);
  EXPECT_EQ(p.ViimeksiSaatuNro, 77);
  EXPECT_EQ(p.Polling, 1200);
  EXPECT_EQ(Ini("ChronoTrack", "LastStationAlias"), "C1");
}

// With no port to edit, the page works on oletuslaite and viimeisin_tunnus. The model is already
// switched from 444 to 459 while the page is open, before anything is accepted.
TEST_F(Nettipalvelusivu, ConnectionBeingSetUpEditsTheDefaults) {
  std::snprintf(viimeisin_tunnus, sizeof viimeisin_tunnus, "%s", "UUSI");
  oletuslaite.Laitemalli = 444;
  oletuslaite.ViimeksiSaatuAika = 7200000;
  oletuslaite.ViimeksiSaatuNro = 12;
  oletuslaite.Vakioaikakanava = 'M';
  WritePrivateProfileString("ChronoTrack", "Aikakanava", "Q", ini_polku);
  const INT_PTR tulos = Avaa(-459, [](HWND d) {
    EXPECT_EQ(oletuslaite.Laitemalli, 459);
    EXPECT_EQ(Teksti(d, WSP_TUNNUS), "UUSI");
    // The number box starts from 0 although the defaults hold 12, while the filled line below
    // still counts from the defaults: 12 + 1 = 13.
    EXPECT_EQ(Teksti(d, WSP_NUMERO), "0");
    EXPECT_EQ(Teksti(d, WSP_AIKALEIMA), "2:00:00");
    // The channel stored in the ini file wins over the default 'M'.
    EXPECT_EQ(Teksti(d, WSP_KANAVA), "Q");
    EXPECT_TRUE(Kaytossa(d, WSP_LUKIJAT));
    EXPECT_EQ(Teksti(d, WSP_TAYTETTY), "/GetTransactionData?StationAlias=UUSI&TransDate=20240605&FromUID=13");
    SetDlgItemText(d, WSP_TUNNUS, "NELJA&VIISI");
    SetDlgItemText(d, WSP_NUMERO, "3");
    SetDlgItemText(d, WSP_KANAVA, "RS");
    SetDlgItemText(d, WSP_POLLING, "900");
    pftest::Click(d, WSP_HYVAKSY);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_STREQ(viimeisin_tunnus, "NELJA&VIIS");
  EXPECT_EQ(oletuslaite.ViimeksiSaatuNro, 3);
  // Only the first character of "RS" fits the channel field; the ini file keeps the whole text.
  EXPECT_EQ(oletuslaite.Vakioaikakanava, 'R');
  EXPECT_EQ(oletuslaite.Polling, 900);
  EXPECT_EQ(Ini("ChronoTrack", "Aikakanava"), "RS");
  EXPECT_EQ(Ini("ChronoTrack", "LastStationAlias"), "NELJA&VIIS");
  // Accepting the defaults opens no port: a negative tila marks one not in use, whereas Portti
  // sets 0.
  for (const Kellolaite& p : kellolaitteet) EXPECT_LT(p.tila.load(), 0);
}

TEST_F(Nettipalvelusivu, ReadersListFillsTheBoxes) {
  Portti(0, 459, "C1");
  oletuslaite.Laitemalli = 0;
  WritePrivateProfileString("ChronoTrackReaders", "ST5", "G,310", ini_polku);
  WritePrivateProfileString("ChronoTrackReaders", "ST6", "H;9", ini_polku);
  Avaa(-459, [](HWND d) {
    ASSERT_EQ(Riveja(d, WSP_LUKIJAT), 2);
    SendDlgItemMessage(d, WSP_LUKIJAT, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL sends no notification to the parent, so the selection message is sent by hand.
    // The row ST5=G,310 then splits into alias, channel and number.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(WSP_LUKIJAT, LBN_SELCHANGE), 0);
    EXPECT_EQ(Teksti(d, WSP_TUNNUS), "ST5");
    EXPECT_EQ(Teksti(d, WSP_NUMERO), "310");
    EXPECT_EQ(Teksti(d, WSP_KANAVA), "G");
    // No ',' after the channel: the number stays.
    SendDlgItemMessage(d, WSP_LUKIJAT, LB_SETCURSEL, 1, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(WSP_LUKIJAT, LBN_DBLCLK), 0);
    EXPECT_EQ(Teksti(d, WSP_TUNNUS), "ST6");
    EXPECT_EQ(Teksti(d, WSP_NUMERO), "310");
    EXPECT_EQ(Teksti(d, WSP_KANAVA), "H");
  });
}

// The id box toggles automatch on and off without touching the other boxes, as the unchanged 700
// shows. The reset button then copies oletuslaite's values to the page and straight into the port,
// with no accept needed, but the port keeps its model 477.
TEST_F(Nettipalvelusivu, IdBoxEnablesAutomatchAndResetAppliesTheModelDefaults) {
  Kellolaite& p = Portti(0, 477, "X");
  p.LiputA = 0;
  oletuslaite.Offset = 0;
  oletuslaite.Polling = 2500;
  Avaa(0, [&p](HWND d) {
    EXPECT_FALSE(Kaytossa(d, WSP_AUTOMATCH));
    pftest::Click(d, WSP_NRONKAYTTO);
    EXPECT_TRUE(Kaytossa(d, WSP_AUTOMATCH));
    pftest::Click(d, WSP_NRONKAYTTO);
    EXPECT_FALSE(Kaytossa(d, WSP_AUTOMATCH));
    EXPECT_EQ(Teksti(d, WSP_POLLING), "700");
    pftest::Click(d, WSP_ALKUTILANNE);
    EXPECT_EQ(Teksti(d, WSP_POLLING), "2500");
    EXPECT_EQ(Teksti(d, WSP_OFFSET), "0");
    EXPECT_EQ(p.Polling, 2500);
  });
  EXPECT_EQ(p.Laitemalli, 477);
}

TEST_F(Nettipalvelusivu, ListingASectionWithoutKeysLeavesTheList) {
  // For a child window the menu argument is its control id, which lets Listaa_Osion_Avaimet find
  // the list as item 77 of the owner.
  HWND lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 100, 100, omistaja_, reinterpret_cast<HMENU>(77),
                              nullptr, nullptr);
  ASSERT_TRUE(lista);
  SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("vanha"));
  EXPECT_EQ(Listaa_Osion_Avaimet(omistaja_, 77, "EiOle"), 0);
  EXPECT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 1);
  WritePrivateProfileString("Osio", "a", "1", ini_polku);
  WritePrivateProfileString("Osio", "b", "x,2", ini_polku);
  // A section with keys replaces the old content, so the count is 2 and not 3 with "vanha". Rows
  // have the form key=value, and the return value is the number of keys.
  EXPECT_EQ(Listaa_Osion_Avaimet(omistaja_, 77, "Osio"), 2);
  ASSERT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 2);
  char rivi[32] = "";
  SendMessage(lista, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(rivi));
  EXPECT_STREQ(rivi, "b=x,2");
}

}  // namespace
