// A device port's settings pages as the operator uses them: what a page shows
// of a port or of the device defaults, what accepting stores (and writes to
// the port's section), what leaving stores (nothing), and which page opens for
// which model, also from the connection dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "devices/aikakoodidialogi.h"
#include "devices/kellolaitteet.h"
#include "devices/laiteasetussivut.h"
#include "devices/yhteysdialogi.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/serial.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"

namespace {

// Opens the two device settings pages and the connection dialog as real modal windows, works their
// boxes and buttons from scripts, and compares what was shown and stored. A test prepares a port
// with Portti or the defaults in oletuslaite, and registers a script under the page's name before
// the page opens. The opening call returns when the script has closed the page, and the checks on
// fields, light label and ini keys follow. Port index 2 is written to section Kellolaite_3, since
// sections count from 1. A negative number passed to the chooser is a model for the defaults, so
// -444 means model 444 without a port.
constexpr int PORTTI = 2;

// The pages read and write process-wide globals, so the fixture copies the ones the tests change
// and puts them back. A test that changes a further global has to restore it itself or have it
// added to SetUp and TearDown.
class Laiteasetussivut : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    Rekisteroi_Resurssit();
    // Copied before Nollaa_Kellolaitteet, and in TearDown restored after the same call, so the
    // saved values stand whatever the reset does to them.
    oletukset_ = oletuslaite;
    nronkaytto_ = nronkaytto;
    aikamerkki_ = aikamerkki;
    // The offset texts the tests expect and type, such as "1.500" and "-0.250", are written with
    // this mark, so a value left by another test must not decide them.
    aikamerkki = '.';
    Nollaa_Kellolaitteet();
    Vapauta_Merkkivalot();
    omistaja_ = Luo_Testi_Ikkuna("LaitesivujenOmistaja", DefWindowProc);
    // The connection dialog lists no COM port of this PC.
    for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, "/ei/ole/sarjaporttia");
  }
  void TearDown() override {
    // Scripts hold references to locals of the test body, which are gone by now, so they are
    // dropped before a window is touched.
    pftest::ClearDialogScripts();
    DestroyWindow(omistaja_);
    // Has to cover the same numbers 1 to 30 as the loop in SetUp, or a made-up path would stay in
    // force for later tests in the process.
    for (int com = 1; com <= 30; ++com) SetSerialPortPath(com, nullptr);
    Nollaa_Kellolaitteet();
    Vapauta_Merkkivalot();
    oletuslaite = oletukset_;
    nronkaytto = nronkaytto_;
    aikamerkki = aikamerkki_;
    Testikansio::TearDown();
  }

  // A port of the model in state 1 with a light labelled so, its settings those of the defaults.
  Kellolaite& Portti(int malli, const char* valon_nimi = "Testi") {
    // The same array element is returned on each call, so a second reference taken in a test is
    // the same port as the first. Whatever concerns the first model must be checked before Portti
    // is called again.
    Kellolaite& p = kellolaitteet[PORTTI];
    // The model's defaults go in before the state, name and light, and tests set their own field
    // values after Portti returns; in the other order the defaults could replace them.
    Aseta_Mallin_Oletukset(malli, PORTTI);
    p.mallirivi = Etsi_Laitemalli(malli);
    p.tila = 1;
    std::snprintf(p.nimi, sizeof p.nimi, "%s", "Maalin laite");
    // A new light is reserved on each call and is left for TearDown to release. The light keeps
    // eight characters of a label: "Maalikello" reads back as "Maalikel".
    p.valo = Varaa_Merkkivalo(0, VALO_VIHREA, valon_nimi);
    return p;
  }
  // Opens the page the chooser gives for n; the script runs in it.
  int Avaa(const char* sivu, int n, std::function<void(HWND)> skripti) {
    // Registration has to come first, because the next call opens the page modally and the script
    // runs inside it. The script ends the page itself, and the page's result comes back: 1 when
    // accepted, 0 when left.
    pftest::OnDialog(sivu, std::move(skripti));
    return Avaa_Laitteen_Asetussivu(omistaja_, n);
  }
  // An empty box and a control that does not exist both give "", so a test that cares about the
  // difference asks GetDlgItem for the control.
  static std::string Teksti(HWND d, int id) {
    char t[128] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static std::string Otsikko(HWND d) {
    char t[128] = "";
    GetWindowText(d, t, sizeof t);
    return t;
  }
  static bool Rasti(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
  // IsWindowVisible also needs the parent to be visible, so this is meaningful only from a script,
  // while the page is on the screen. A control that does not exist counts as hidden.
  static bool Nakyy(HWND d, int id) { return IsWindowVisible(GetDlgItem(d, id)) != FALSE; }
  static bool Kaytossa(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
  // The fallback "(ei)" tells a key that was never written from one written empty. An emptied
  // channel box, for example, is stored as "" and not as "(ei)".
  static std::string Ini(const char* osio, const char* avain) {
    char t[128] = "";
    GetPrivateProfileString(osio, avain, "(ei)", t, sizeof t, ini_polku);
    return t;
  }
  static std::string Valon_Nimi(int valo) {
    char t[16] = "";
    Anna_Merkkivalon_Nimi(valo, t);
    return t;
  }

  HWND omistaja_ = nullptr;
  // Whole copy of the defaults, because accepting a page with a negative number writes into
  // oletuslaite itself.
  Laiteasetukset oletukset_{};
  unsigned char nronkaytto_ = 0;
  char aikamerkki_ = '.';
};

// ---- KELLOLAITE_PARAMETRIT ----------------------------------------------------------------

TEST_F(Laiteasetussivut, KellolaitteenSivuNayttaaPortinAsetukset) {
  Kellolaite& p = Portti(444, "Maalikello");
  // Values are held in other units than they are shown. The offset 1500 ms appears as "1.500", the
  // limits 5000 and 3000 as whole seconds "5" and "3", and column index 7 as "8", counted from 1.
  // The duplicate window and the poll interval are shown as they are held.
  p.Offset = 1500;
  p.Limit = 5000;
  p.Eriajat = 3000;
  p.Tuplaesto = 40;
  p.Polling = 200;
  p.Kanavasarake = 7;
  p.Vakioaikakanava = 'M';
  p.Lahtoaikakanava = '0';
  p.Maaliaikakanava = '9';
  p.openclose = '1';
  // These bits and the ones below decide the ticks checked in the script. Bits left out matter as
  // well: without LAITE_B_SOPIMATTOMAT the ROSKIIN choice is ticked instead of SAANNOILLA.
  p.LiputA = LAITE_A_NRONKAYTTO | LAITE_A_NROAUTOMAATTI | LAITE_A_AUTOMAALINAYTTO | LAITE_A_KAYTAVAKIOAIKAKANAVAA;
  p.LiputB = LAITE_B_TUNNISTEAIKAPC | LAITE_B_NAYTAJUOKSEVAAIKA | LAITE_B_ASETAAIKA;
  p.LiputC = LAITE_C_KELLOLOKI;
  // The expectations sit inside the script, so a page that never opened would let them pass unrun.
  // This flag turns that into a failure.
  bool ajettu = false;
  const int tulos = Avaa("KELLOLAITE_PARAMETRIT", PORTTI, [&](HWND d) {
    ajettu = true;
    EXPECT_EQ(Otsikko(d), "Maalin laite");
    EXPECT_EQ(Teksti(d, LAITESIVU_NIMI), "Maali");  // the light's "Maalikel" cut to 5
    EXPECT_TRUE(Rasti(d, LAITESIVU_LAN));
    EXPECT_FALSE(Kaytossa(d, LAITESIVU_LAN));
    EXPECT_EQ(Teksti(d, LAITESIVU_OFFSET), "1.500");
    EXPECT_EQ(Teksti(d, LAITESIVU_LIMIT), "5");
    EXPECT_EQ(Teksti(d, LAITESIVU_ERIAJAT), "3");
    EXPECT_EQ(Teksti(d, LAITESIVU_TUPLAESTO), "40");
    EXPECT_EQ(Teksti(d, LAITESIVU_POLLING), "200");
    EXPECT_EQ(Teksti(d, LAITESIVU_SARAKE), "8");
    EXPECT_EQ(Teksti(d, LAITESIVU_VAKIOKANAVA), "M");
    // The start and finish channels are shown although their boxes are disabled for this model, so
    // the operator still sees what the port holds.
    EXPECT_EQ(Teksti(d, LAITESIVU_LAHTOKANAVA), "0");
    EXPECT_EQ(Teksti(d, LAITESIVU_MAALIKANAVA), "9");
    EXPECT_FALSE(Kaytossa(d, LAITESIVU_LAHTOKANAVA));
    EXPECT_FALSE(Kaytossa(d, LAITESIVU_MAALIKANAVA));
    EXPECT_TRUE(Rasti(d, LAITESIVU_PORTTI));
    EXPECT_FALSE(Kaytossa(d, LAITESIVU_PORTTI));
    EXPECT_TRUE(Rasti(d, LAITESIVU_ID));
    EXPECT_TRUE(Kaytossa(d, LAITESIVU_ID));
    EXPECT_TRUE(Nakyy(d, LAITESIVU_AUTOMATCH));
    EXPECT_TRUE(Rasti(d, LAITESIVU_AUTOMATCH));
    EXPECT_TRUE(Rasti(d, LAITESIVU_PC_AIKA));
    EXPECT_FALSE(Rasti(d, LAITESIVU_LAITTEEN_AIKA));
    EXPECT_TRUE(Rasti(d, LAITESIVU_ROSKIIN));
    EXPECT_FALSE(Rasti(d, LAITESIVU_SAANNOILLA));
    EXPECT_TRUE(Rasti(d, LAITESIVU_AUTOMAALI));
    EXPECT_FALSE(Rasti(d, LAITESIVU_AUTOVALI));
    EXPECT_TRUE(Rasti(d, LAITESIVU_KELLOLOKI));
    EXPECT_FALSE(Rasti(d, LAITESIVU_AJOKIELTO));
    EXPECT_TRUE(Rasti(d, LAITESIVU_KAYTA_KANAVIA));
    EXPECT_TRUE(Nakyy(d, LAITESIVU_JUOKSEVA));  // 0x028F: a running time
    EXPECT_TRUE(Rasti(d, LAITESIVU_JUOKSEVA));
    EXPECT_FALSE(Nakyy(d, LAITESIVU_NETTO));
    EXPECT_FALSE(Nakyy(d, LAITESIVU_CRC));
    EXPECT_TRUE(Kaytossa(d, LAITESIVU_ASETA_AIKA));
    EXPECT_TRUE(Rasti(d, LAITESIVU_ASETA_AIKA));
    // Taken before the click below, which closes the page; an empty result means that no picture
    // was saved.
    EXPECT_FALSE(pftest::SavePicture(d, "kellolaite_parametrit").empty());
    pftest::Click(d, LAITESIVU_POISTU);
  });
  EXPECT_TRUE(ajettu);
  EXPECT_EQ(tulos, 0);
  EXPECT_EQ(Ini("Kellolaite_3", "Polling"), "(ei)");  // leaving writes nothing
}

// Accepting stores what the boxes hold: a poll interval of 5 as 50, the name
// box as the light's label, and writes the port's section.
TEST_F(Laiteasetussivut, HyvaksyminenTallettaaPortinJaSenOsion) {
  Kellolaite& p = Portti(444, "Maalikello");
  p.Polling = 200;
  // Set beforehand so that its removal can be seen: after accepting, LiputC is exactly the
  // AJOKIELTO bit ticked in the script. The tag reader page differs here and keeps this mark.
  p.LiputC = LAITE_C_PALVELUN_ALOITUS;
  const int tulos = Avaa("KELLOLAITE_PARAMETRIT", PORTTI, [&](HWND d) {
    // Seven characters, more than the five the page shows of an existing label. Typed text is
    // stored whole, so the light ends up with "Lähtö A".
    pftest::TypeText(d, LAITESIVU_NIMI, "Lähtö A");
    pftest::TypeText(d, LAITESIVU_POLLING, "5");
    pftest::TypeText(d, LAITESIVU_OFFSET, "-0.250");
    pftest::TypeText(d, LAITESIVU_LIMIT, "7");
    pftest::TypeText(d, LAITESIVU_ERIAJAT, "12");
    pftest::TypeText(d, LAITESIVU_TUPLAESTO, "abc");
    pftest::TypeText(d, LAITESIVU_SARAKE, "3");
    pftest::TypeText(d, LAITESIVU_VAKIOKANAVA, "");
    pftest::Click(d, LAITESIVU_SAANNOILLA);
    pftest::Click(d, LAITESIVU_AJOKIELTO);
    pftest::Click(d, LAITESIVU_HYVAKSY);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(p.Polling, 50);
  EXPECT_EQ(p.Offset, -250);
  EXPECT_EQ(p.Limit, 7000);
  EXPECT_EQ(p.Eriajat, 12000);
  EXPECT_EQ(p.Tuplaesto, 0);  // not a number
  // The box counts columns from 1 and the field from 0, so a typed 3 is stored as 2.
  EXPECT_EQ(p.Kanavasarake, 2);
  EXPECT_EQ(p.Vakioaikakanava, 0);  // an empty box
  EXPECT_EQ(p.Lahtoaikakanava, '0');
  EXPECT_TRUE(p.LiputB & LAITE_B_SOPIMATTOMAT);
  EXPECT_EQ(p.LiputC, LAITE_C_AJOKIELTO);  // the web-service start mark cleared
  EXPECT_EQ(Valon_Nimi(p.valo), "Lähtö A");
  EXPECT_EQ(Ini("Kellolaite_3", "Polling"), "50");
  // The section does not use one unit throughout. The typed limit 7 is 7000 ms in the port but "7"
  // here, in seconds, while the offset goes to a key in milliseconds as -250.
  EXPECT_EQ(Ini("Kellolaite_3", "Limit"), "7");
  EXPECT_EQ(Ini("Kellolaite_3", "Offset_ms"), "-250");
  // The key exists and is empty; a key that was not written would read "(ei)".
  EXPECT_EQ(Ini("Kellolaite_3", "Vakioaikakanava"), "");
  EXPECT_EQ(Ini("Kellolaite_3", "Laitemalli"), "444; Maalin laite");
}

// The light keeps its longer label until the page is accepted with the five characters the box shows.
// A running Arduino box resets its port's offset when it starts counting
// again: accepting a page opened before that keeps the new offset unless the
// operator typed another one.
TEST_F(Laiteasetussivut, LukijanAsettamaOffsetSailyyHyvaksyttaessa) {
  // Each row opens the page at 5.000, changes the port's offset behind it and accepts. The value
  // 36303120 is 10:05:03.120 in milliseconds. With nothing typed that value must survive; a typed
  // "2.000" wins with 2000.
  struct Tapaus {
    const char* sivu;
    int malli;
    const char* kirjoitettu;  // nullptr: left as shown
    std::int32_t offset_jalkeen;
    const char* ini;
  };
  const Tapaus tapaukset[] = {
      {"KELLOLAITE_PARAMETRIT", 471, nullptr, 36303120, "36303120"},
      {"KELLOLAITE_PARAMETRIT", 471, "2.000", 2000, "2000"},
      {"TUNNISTINLAITE_PARAMETRIT", 476, nullptr, 36303120, "36303120"},
      {"TUNNISTINLAITE_PARAMETRIT", 476, "-0.250", -250, "-250"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.sivu) + " " + (t.kirjoitettu ? t.kirjoitettu : "as shown"));
    Kellolaite& p = Portti(t.malli);
    p.Offset = 5000;
    const int tulos = Avaa(t.sivu, PORTTI, [&](HWND d) {
      EXPECT_EQ(Teksti(d, LAITESIVU_OFFSET), "5.000");
      // The box still shows 5.000 at this point. Storing its text without asking whether the
      // operator edited it would put 5000 back over the reader's value.
      p.Offset = 36303120;  // as the reader does on the box's 'A' message
      if (t.kirjoitettu) pftest::TypeText(d, LAITESIVU_OFFSET, t.kirjoitettu);
      // A change in another box shows that accepting did store the page, so an unchanged offset is
      // not simply the result of nothing being saved.
      pftest::TypeText(d, LAITESIVU_TUPLAESTO, "30");
      pftest::Click(d, LAITESIVU_HYVAKSY);
    });
    EXPECT_EQ(tulos, 1);
    EXPECT_EQ(p.Offset, t.offset_jalkeen);
    EXPECT_EQ(p.Tuplaesto, 30);
    EXPECT_EQ(Ini("Kellolaite_3", "Offset_ms"), t.ini);
  }
}

TEST_F(Laiteasetussivut, HyvaksyttyNimiOnRuudunViisiMerkkia) {
  Kellolaite& p = Portti(449, "Maalikello");
  // The ten typed characters are already cut to eight by the light. The page cuts its own view to
  // five, and only accepting writes that shorter text back.
  ASSERT_EQ(Valon_Nimi(p.valo), "Maalikel");
  Avaa("KELLOLAITE_PARAMETRIT", PORTTI, [&](HWND d) { pftest::Click(d, LAITESIVU_POISTU); });
  EXPECT_EQ(Valon_Nimi(p.valo), "Maalikel");
  Avaa("KELLOLAITE_PARAMETRIT", PORTTI, [&](HWND d) { pftest::Click(d, LAITESIVU_HYVAKSY); });
  EXPECT_EQ(Valon_Nimi(p.valo), "Maali");
}

TEST_F(Laiteasetussivut, IdRuutuNayttaaJaPiilottaaAutomatchin) {
  Kellolaite& p = Portti(444);
  // With the ID bit alone, AUTOMATCH is visible but unticked, so the single click further down
  // ticks it and adds LAITE_A_NROAUTOMAATTI.
  p.LiputA = LAITE_A_NRONKAYTTO;
  Avaa("KELLOLAITE_PARAMETRIT", PORTTI, [&](HWND d) {
    ASSERT_TRUE(Nakyy(d, LAITESIVU_AUTOMATCH));
    // The first click unticks ID and hides AUTOMATCH at once, while the page is open; the second
    // brings it back. The final state is therefore ID ticked, as the flag check after the page
    // expects.
    pftest::Click(d, LAITESIVU_ID);
    EXPECT_FALSE(Rasti(d, LAITESIVU_ID));
    EXPECT_FALSE(Nakyy(d, LAITESIVU_AUTOMATCH));
    pftest::Click(d, LAITESIVU_ID);
    EXPECT_TRUE(Nakyy(d, LAITESIVU_AUTOMATCH));
    pftest::Click(d, LAITESIVU_AUTOMATCH);
    pftest::Click(d, LAITESIVU_HYVAKSY);
  });
  EXPECT_EQ(p.LiputA & (LAITE_A_NRONKAYTTO | LAITE_A_NROAUTOMAATTI), LAITE_A_NRONKAYTTO | LAITE_A_NROAUTOMAATTI);
  // A model that gives no ID: the flag is not shown, nor AUTOMATCH.
  Kellolaite& q = Portti(449);
  // This is the same port as p above, now with another model. The bit is one the model cannot use:
  // the page shows it unticked and disabled, and accepting clears it from the port.
  q.LiputA = LAITE_A_NRONKAYTTO;
  Avaa("KELLOLAITE_PARAMETRIT", PORTTI, [&](HWND d) {
    EXPECT_FALSE(Rasti(d, LAITESIVU_ID));
    EXPECT_FALSE(Kaytossa(d, LAITESIVU_ID));
    EXPECT_FALSE(Nakyy(d, LAITESIVU_AUTOMATCH));
    EXPECT_FALSE(Kaytossa(d, LAITESIVU_SARAKE));
    pftest::Click(d, LAITESIVU_HYVAKSY);
  });
  EXPECT_FALSE(q.LiputA & LAITE_A_NRONKAYTTO);
}

TEST_F(Laiteasetussivut, MallikohtaisetRuudut) {
  // The first two flags, crc and netto, tell whether a box is visible; the remaining five tell
  // whether a box that is present can be used. A new model needs a row here when its abilities
  // give a new combination.
  struct Tapaus {
    int malli;
    bool crc, netto, id, sarake, portti, kanavat, aseta_aika;
  };
  const Tapaus tapaukset[] = {
      {434, true, false, true, true, false, true, false},
      {438, false, true, false, true, false, true, false},
      {443, false, false, false, false, false, true, true},
      {471, false, false, false, false, true, false, true},
      {478, false, false, true, false, false, true, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    Portti(t.malli);
    Avaa("KELLOLAITE_PARAMETRIT", PORTTI, [&](HWND d) {
      EXPECT_EQ(Nakyy(d, LAITESIVU_CRC), t.crc);
      EXPECT_EQ(Nakyy(d, LAITESIVU_NETTO), t.netto);
      EXPECT_EQ(Kaytossa(d, LAITESIVU_ID), t.id);
      EXPECT_EQ(Kaytossa(d, LAITESIVU_SARAKE), t.sarake);
      EXPECT_EQ(Kaytossa(d, LAITESIVU_PORTTI), t.portti);
      EXPECT_EQ(Kaytossa(d, LAITESIVU_KAYTA_KANAVIA), t.kanavat);
      EXPECT_EQ(Kaytossa(d, LAITESIVU_ASETA_AIKA), t.aseta_aika);
      pftest::Click(d, LAITESIVU_POISTU);
    });
  }
}

// n < 0: the device defaults of a connection being set up take the model and the page's values.
TEST_F(Laiteasetussivut, OletuslaitteenSivuAsettaaMallin) {
  // Zeroed so that finding 444 inside the script proves that opening the page put the model into
  // the defaults, before anything was accepted.
  oletuslaite.Laitemalli = 0;
  oletuslaite.Polling = 700;
  nronkaytto = 1;
  const int tulos = Avaa("KELLOLAITE_PARAMETRIT", -444, [&](HWND d) {
    EXPECT_EQ(oletuslaite.Laitemalli, 444);
    // There is no port name or light to show, so the title and the label come from the model's own
    // texts.
    EXPECT_EQ(Otsikko(d), "Alge, Timy");
    EXPECT_EQ(Teksti(d, LAITESIVU_NIMI), "Timy");
    EXPECT_EQ(Teksti(d, LAITESIVU_POLLING), "700");
    EXPECT_TRUE(Rasti(d, LAITESIVU_ID));  // the general number use
    pftest::TypeText(d, LAITESIVU_POLLING, "120");
    // Unticks the box shown ticked above. For a model that gives IDs, accepting carries this to
    // the general setting, and nronkaytto goes from 1 to 0.
    pftest::Click(d, LAITESIVU_ID);
    pftest::Click(d, LAITESIVU_HYVAKSY);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(oletuslaite.Polling, 120);
  EXPECT_EQ(nronkaytto, 0);
  // Section numbers run from 1 to KELLOLAITTEITA, so this covers each port: settings for a
  // connection still being set up must not land in a port's section.
  for (int i = 1; i <= KELLOLAITTEITA; ++i)
    EXPECT_EQ(Ini(("Kellolaite_" + std::to_string(i)).c_str(), "Polling"), "(ei)") << i;
}

// A connection being set up for a model that gives no ID shows the ID box
// unticked; accepting leaves the general number use, which the next clock
// that gives bibs takes, as it was.
TEST_F(Laiteasetussivut, IdttomanMallinSivuEiMuutaYleistaNumeronkayttoa) {
  struct Tapaus {
    int malli;
    bool rasti;  // shown
    unsigned char jalkeen;
  };
  // Models 449 and 443 show the box unticked yet must leave nronkaytto at 1, because a disabled
  // box is no choice by the operator. For 444 the box is ticked and accepted as it is, so 1 is
  // stored again.
  const Tapaus tapaukset[] = {{449, false, 1}, {443, false, 1}, {444, true, 1}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    nronkaytto = 1;
    const int tulos = Avaa("KELLOLAITE_PARAMETRIT", -t.malli, [&](HWND d) {
      EXPECT_EQ(Rasti(d, LAITESIVU_ID), t.rasti);
      pftest::Click(d, LAITESIVU_HYVAKSY);
    });
    EXPECT_EQ(tulos, 1);
    EXPECT_EQ(nronkaytto, t.jalkeen);
  }
  // The next Alge Timy connected takes the bibs it gives.
  Aseta_Mallin_Oletukset(444, PORTTI);
  // The port gets this bit from nronkaytto when the model's defaults are set. Had an unticked,
  // disabled box been stored as 0, the next clock would have come up without its bibs.
  EXPECT_TRUE(kellolaitteet[PORTTI].LiputA & LAITE_A_NRONKAYTTO);
}

// The model's defaults are shown at once and reach a running port only when
// the page is accepted, also those without a box (the tag positions).
TEST_F(Laiteasetussivut, OletusasetuksetPalautetaanJaNaytetaan) {
  // The last four fields are what the port holds after the page closes: its own 777, 1500, 0 and
  // binary when the page was left, the defaults' 1000, 0, 3 and ASCII when it was accepted.
  struct Tapaus {
    const char* sivu;
    int malli;
    bool hyvaksy;
    std::int32_t polling, offset, alkupositio;
    std::uint8_t koodaus;
  };
  const Tapaus tapaukset[] = {
      {"KELLOLAITE_PARAMETRIT", 449, false, 777, 1500, 0, KOODAUS_BINAARI},
      {"KELLOLAITE_PARAMETRIT", 449, true, 1000, 0, 3, KOODAUS_ASCII},
      {"TUNNISTINLAITE_PARAMETRIT", 470, false, 777, 1500, 0, KOODAUS_BINAARI},
      {"TUNNISTINLAITE_PARAMETRIT", 470, true, 1000, 0, 3, KOODAUS_ASCII},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.sivu) + (t.hyvaksy ? " accepted" : " left"));
    Kellolaite& p = Portti(t.malli);
    // These four are set after Portti, which refills the port's settings. Each differs from its
    // counterpart in oletuslaite below, so the result tells which side it came from.
    p.Polling = 777;
    p.Offset = 1500;
    p.Tunnistinalkupositio = 0;
    p.Koodaus_BCD = KOODAUS_BINAARI;
    oletuslaite.Polling = 1000;
    oletuslaite.Offset = 0;
    oletuslaite.Tunnistinalkupositio = 3;
    oletuslaite.Koodaus_BCD = KOODAUS_ASCII;
    Avaa(t.sivu, PORTTI, [&](HWND d) {
      EXPECT_EQ(Teksti(d, LAITESIVU_POLLING), "777");
      pftest::Click(d, LAITESIVU_OLETUKSET);
      EXPECT_EQ(Teksti(d, LAITESIVU_POLLING), "1000");
      // A zero offset is shown as plain "0", without the decimals that 1500 gets.
      EXPECT_EQ(Teksti(d, LAITESIVU_OFFSET), "0");
      // The running port goes on with its own until the page is accepted.
      EXPECT_EQ(p.Polling, 777);
      EXPECT_EQ(p.Offset, 1500);
      // The tag position has no box on the page, so the page has to remember that the defaults
      // were chosen and copy this field on accepting.
      EXPECT_EQ(p.Tunnistinalkupositio, 0);
      pftest::Click(d, t.hyvaksy ? LAITESIVU_HYVAKSY : LAITESIVU_POISTU);
    });
    EXPECT_EQ(p.Polling, t.polling);
    EXPECT_EQ(p.Offset, t.offset);
    EXPECT_EQ(p.Tunnistinalkupositio, t.alkupositio);
    EXPECT_EQ(p.Koodaus_BCD, t.koodaus);
  }
}

TEST_F(Laiteasetussivut, AikakanavataulukkoAvautuu) {
  Portti(449);
  std::vector<std::string> avatut;
  // Registered before the page opens, because the button click in the page's script opens this
  // dialog modally. Its script runs and closes it before that click returns.
  pftest::OnDialog("AIKAKOODIT", [&](HWND d) {
    avatut.emplace_back("AIKAKOODIT");
    pftest::Click(d, AIKAKOODIT_PALUU);
  });
  Avaa("KELLOLAITE_PARAMETRIT", PORTTI, [&](HWND d) {
    pftest::Click(d, LAITESIVU_AIKAKOODIT);
    pftest::Click(d, LAITESIVU_POISTU);
  });
  EXPECT_EQ(avatut, (std::vector<std::string>{"AIKAKOODIT"}));
}

// ---- TUNNISTINLAITE_PARAMETRIT ------------------------------------------------------------

// The model's presets are shown when the page opens and stored only when it is accepted.
TEST_F(Laiteasetussivut, TunnistinmallinEsiasetuksetVastaHyvaksyttaessa) {
  struct Tapaus {
    int malli;
    const char* polling;  // shown
    bool pc_aika;
    bool kanavat;
    const char* kanava;
    std::int32_t polling_jalkeen;
    std::uint8_t koodaus_jalkeen;
    char kanava_jalkeen;
  };
  // Each round starts from 1000, ASCII, 'X' and both flags off, so anything else shown is a
  // preset. Model 476 changes the interval, the coding and both flags; 487 changes the channel to
  // 'E' and turns channel use on; 470 changes only the time source to the PC.
  const Tapaus tapaukset[] = {
      {476, "330", true, true, "X", 330, KOODAUS_BCD, 'X'},
      {487, "1000", false, true, "E", 1000, KOODAUS_ASCII, 'E'},
      {470, "1000", true, false, "X", 1000, KOODAUS_ASCII, 'X'},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    for (const bool hyvaksy : {false, true}) {
      Kellolaite& p = Portti(t.malli);
      p.Polling = 1000;
      p.Koodaus_BCD = KOODAUS_ASCII;
      p.Vakioaikakanava = 'X';
      p.LiputA &= static_cast<std::uint8_t>(~LAITE_A_KAYTAVAKIOAIKAKANAVAA);
      p.LiputB &= static_cast<std::uint8_t>(~LAITE_B_TUNNISTEAIKAPC);
      Laiteasetukset ennen;
      // Only the settings part of the port is copied, byte by byte. memcpy takes the padding along
      // too, which the memcmp checks need; a plain assignment would not have to copy it.
      std::memcpy(&ennen, static_cast<Laiteasetukset*>(&p), sizeof ennen);
      const int tulos = Avaa("TUNNISTINLAITE_PARAMETRIT", PORTTI, [&](HWND d) {
        EXPECT_EQ(Teksti(d, LAITESIVU_POLLING), t.polling);
        EXPECT_EQ(Rasti(d, LAITESIVU_PC_AIKA), t.pc_aika);
        EXPECT_EQ(Rasti(d, LAITESIVU_LAITTEEN_AIKA), !t.pc_aika);
        EXPECT_EQ(Rasti(d, LAITESIVU_KAYTA_KANAVIA), t.kanavat);
        EXPECT_EQ(Teksti(d, LAITESIVU_VAKIOKANAVA), t.kanava);
        // Nothing of the port changes while the page is open.
        EXPECT_EQ(std::memcmp(&ennen, static_cast<Laiteasetukset*>(&p), sizeof ennen), 0);
        if (t.malli == 476 && !hyvaksy) {
          EXPECT_FALSE(pftest::SavePicture(d, "tunnistinlaite_parametrit").empty());
        }
        pftest::Click(d, hyvaksy ? LAITESIVU_HYVAKSY : LAITESIVU_POISTU);
      });
      EXPECT_EQ(tulos, hyvaksy ? 1 : 0);
      if (!hyvaksy) {
        EXPECT_EQ(std::memcmp(&ennen, static_cast<Laiteasetukset*>(&p), sizeof ennen), 0);
        EXPECT_EQ(p.Polling, 1000);
        EXPECT_EQ(p.Koodaus_BCD, KOODAUS_ASCII);
        EXPECT_EQ(Ini("Kellolaite_3", "Polling"), "(ei)");
        // The expectations below describe an accepted page, so a left one goes straight to the
        // next round.
        continue;
      }
      EXPECT_EQ(p.Polling, t.polling_jalkeen);
      EXPECT_EQ(p.Koodaus_BCD, t.koodaus_jalkeen);
      EXPECT_EQ(p.Vakioaikakanava, t.kanava_jalkeen);
      EXPECT_EQ((p.LiputB & LAITE_B_TUNNISTEAIKAPC) != 0, t.pc_aika);
      EXPECT_EQ((p.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA) != 0, t.kanavat);
      EXPECT_EQ(Ini("Kellolaite_3", "Polling"), std::to_string(t.polling_jalkeen));
      // A null key removes the whole section. Without this the next model's first round, where the
      // page is left, would find this round's Polling instead of "(ei)".
      WritePrivateProfileString("Kellolaite_3", nullptr, nullptr, ini_polku);
    }
  }
}

// A coding set in the tag coding dialog from the page is not overridden by the HuTag's preset.
TEST_F(Laiteasetussivut, KoodausdialoginValintaPysyyHyvaksyttaessa) {
  Kellolaite& p = Portti(476);
  // Three different codings are in play: ASCII in the port, BCD as the model's preset and binary
  // from the dialog. The value left at the end therefore tells which of them won.
  p.Koodaus_BCD = KOODAUS_ASCII;
  pftest::OnDialog("TRANSPONDER_SETUP", [&](HWND d) {
    // Written straight to the port while the page is open and holds its own BCD preset. On
    // accepting, the page must respect the newer value for the coding, yet still store the preset
    // interval of 330.
    p.Koodaus_BCD = KOODAUS_BINAARI;  // as the dialog stores its choice
    pftest::Click(d, IDCANCEL);
  });
  Avaa("TUNNISTINLAITE_PARAMETRIT", PORTTI, [&](HWND d) {
    pftest::Click(d, LAITESIVU_TRANSPONDER);
    pftest::Click(d, LAITESIVU_HYVAKSY);
  });
  EXPECT_EQ(p.Koodaus_BCD, KOODAUS_BINAARI);
  EXPECT_EQ(p.Polling, 330);
}

TEST_F(Laiteasetussivut, TunnistinlukijanMallikohtaisetRuudut) {
  struct Tapaus {
    int malli;
    std::int16_t sarake;
    bool sarake_nakyy;
    const char* sarake_teksti;
    const char* otsikko;
    bool crc, tuplaesto, lahto, portti, pollaus;
  };
  // The column text is the field plus one, so -1 gives "0" and 4 gives "5", also where the box is
  // hidden. Model 464 is the exception: it shows "10" for -1, under a heading that speaks of an
  // ordinal number instead of a column.
  const Tapaus tapaukset[] = {
      {441, -1, false, "0", "Aikakanavan tunnus on sarakkeella", true, false, false, false, false},
      {448, 4, true, "5", "Aikakanavan tunnus on sarakkeella", false, true, true, true, false},
      {457, -1, false, "0", "Aikakanavan tunnus on sarakkeella", false, true, false, false, true},
      {458, -1, false, "0", "Aikakanavan tunnus on sarakkeella", true, true, true, false, false},
      {461, -1, true, "0", "Aikakanavan tunnus on sarakkeella", false, true, false, false, false},
      {464, -1, true, "10", "Aikakanavan tiedon järjestysnumero", false, true, false, false, false},
      {476, -1, false, "0", "Aikakanavan tunnus on sarakkeella", false, true, false, true, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.malli);
    Kellolaite& p = Portti(t.malli);
    p.Kanavasarake = t.sarake;
    Avaa("TUNNISTINLAITE_PARAMETRIT", PORTTI, [&](HWND d) {
      EXPECT_EQ(Nakyy(d, LAITESIVU_SARAKE), t.sarake_nakyy);
      EXPECT_EQ(Nakyy(d, LAITESIVU_SARAKE_OTSIKKO), t.sarake_nakyy);
      EXPECT_EQ(Teksti(d, LAITESIVU_SARAKE), t.sarake_teksti);
      EXPECT_EQ(Teksti(d, LAITESIVU_SARAKE_OTSIKKO), t.otsikko);
      EXPECT_EQ(Nakyy(d, LAITESIVU_CRC), t.crc);
      EXPECT_EQ(Kaytossa(d, LAITESIVU_TUPLAESTO), t.tuplaesto);
      EXPECT_EQ(Kaytossa(d, LAITESIVU_LAHTOKANAVA), t.lahto);
      EXPECT_EQ(Kaytossa(d, LAITESIVU_PORTTI), t.portti);
      EXPECT_EQ(Nakyy(d, LAITESIVU_POLLAUS), t.pollaus);
      // These two boxes are absent from the tag reader page, not just hidden. Nakyy could not tell
      // the two apart, hence the direct look for the control.
      EXPECT_EQ(GetDlgItem(d, LAITESIVU_ID), nullptr);
      EXPECT_EQ(GetDlgItem(d, LAITESIVU_NETTO), nullptr);
      pftest::Click(d, LAITESIVU_POISTU);
    });
  }
}

TEST_F(Laiteasetussivut, TunnistinlukijanLukuTakaisin) {
  // uRTime: its poll box is read; the channel column is not; the ID use is always set.
  Kellolaite& p = Portti(457);
  p.LiputA = 0;
  p.LiputC = LAITE_C_PALVELUN_ALOITUS;
  p.Kanavasarake = 3;
  p.Tuplaesto = 60;
  Avaa("TUNNISTINLAITE_PARAMETRIT", PORTTI, [&](HWND d) {
    EXPECT_FALSE(Rasti(d, LAITESIVU_POLLAUS));
    pftest::Click(d, LAITESIVU_POLLAUS);
    pftest::Click(d, LAITESIVU_LUKUAIKA);
    pftest::Click(d, LAITESIVU_AUTOMATCH);
    // Reading this box back would store 8; the port must keep its 3.
    pftest::TypeText(d, LAITESIVU_SARAKE, "9");
    pftest::TypeText(d, LAITESIVU_TUPLAESTO, "80");
    pftest::TypeText(d, LAITESIVU_POLLING, "9");
    pftest::Click(d, LAITESIVU_HYVAKSY);
  });
  // LiputA started at zero, so an exact comparison works. NRONKAYTTO comes from the page itself,
  // the other two from the clicks; AUTOMATCH sets TUNNISTEAUTOMAATTI here, where the clock page
  // sets NROAUTOMAATTI.
  EXPECT_EQ(p.LiputA, LAITE_A_NRONKAYTTO | LAITE_A_LUKUAJANKAYTTO | LAITE_A_TUNNISTEAUTOMAATTI);
  EXPECT_EQ(p.LiputC, LAITE_C_PALVELUN_ALOITUS | LAITE_C_URTIME_KYSELY);  // the start mark kept
  EXPECT_EQ(p.Kanavasarake, 3);
  EXPECT_EQ(p.Tuplaesto, 80);
  // The typed 9 is raised to 50, the same result as the 5 typed on the clock page.
  EXPECT_EQ(p.Polling, 50);
  // Another model: the poll bit is cleared, a disabled duplicate window kept.
  Kellolaite& q = Portti(441);
  q.LiputC = LAITE_C_URTIME_KYSELY;
  q.Tuplaesto = 60;
  Avaa("TUNNISTINLAITE_PARAMETRIT", PORTTI, [&](HWND d) {
    // The box is disabled for this model, but the script can still put text in it. The check on 60
    // thus shows that the page ignores the box when it stores.
    pftest::TypeText(d, LAITESIVU_TUPLAESTO, "80");
    pftest::Click(d, LAITESIVU_HYVAKSY);
  });
  EXPECT_EQ(q.LiputC & LAITE_C_URTIME_KYSELY, 0);
  EXPECT_EQ(q.Tuplaesto, 60);
}

TEST_F(Laiteasetussivut, LukijanKoodausTalletetaanToimittajanOsioon) {
  Kellolaite& p = Portti(461);
  p.Koodaus_BCD = KOODAUS_BINAARI;
  p.Tunnistintavut = 6;
  p.Tunnistinshift = 1;
  Avaa("TUNNISTINLAITE_PARAMETRIT", PORTTI, [&](HWND d) {
    pftest::TypeText(d, LAITESIVU_VAKIOKANAVA, "G");
    pftest::Click(d, LAITESIVU_HYVAKSY);
  });
  // The coding is written as a number: binary gives "1" here, and ASCII gives "3" further down.
  EXPECT_EQ(Ini("OBID", "Koodaus_BCD"), "1");
  EXPECT_EQ(Ini("OBID", "Vakioaikakanava"), "G");
  EXPECT_EQ(Ini("OBID", "Tunnistintavut"), "6");
  EXPECT_EQ(Ini("OBID", "Tunnistinshift"), "1");
  // The channel goes to two places, the supplier's section and the port's own.
  EXPECT_EQ(Ini("Kellolaite_3", "Vakioaikakanava"), "G");
  // Leaving writes nothing there.
  WritePrivateProfileString("OBID", nullptr, nullptr, ini_polku);
  // The OBID section was emptied just above, so a key found after this page would have been
  // written by leaving it.
  Avaa("TUNNISTINLAITE_PARAMETRIT", PORTTI, [&](HWND d) { pftest::Click(d, LAITESIVU_POISTU); });
  EXPECT_EQ(Ini("OBID", "Koodaus_BCD"), "(ei)");
  // A connection being set up: the device defaults' coding.
  oletuslaite.Koodaus_BCD = KOODAUS_ASCII;
  // A different count from the 6 used for the port, so the stored "5" can only come from the
  // defaults. Unlike a port's section, OBID is written even when no port exists yet.
  oletuslaite.Tunnistintavut = 5;
  const int tulos = Avaa("TUNNISTINLAITE_PARAMETRIT", -461, [&](HWND d) { pftest::Click(d, LAITESIVU_HYVAKSY); });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(Ini("OBID", "Koodaus_BCD"), "3");
  EXPECT_EQ(Ini("OBID", "Tunnistintavut"), "5");
  EXPECT_TRUE(oletuslaite.LiputA & LAITE_A_NRONKAYTTO);
}

TEST_F(Laiteasetussivut, TunnistinsivunNapitAvaavatDialogit) {
  Portti(476);
  std::vector<std::string> avatut;
  // The name is captured by value because the loop variable is gone when the scripts run, while
  // the list is captured by reference to collect across all three. The list follows the order of
  // the clicks, not of registration.
  for (const char* nimi : {"TRANSPONDER_SETUP", "HIENOSAATO", "AIKAKOODIT"})
    pftest::OnDialog(nimi, [&avatut, nimi](HWND d) {
      avatut.emplace_back(nimi);
      pftest::Click(d, IDCANCEL);
    });
  Avaa("TUNNISTINLAITE_PARAMETRIT", PORTTI, [&](HWND d) {
    pftest::Click(d, LAITESIVU_TRANSPONDER);
    pftest::Click(d, LAITESIVU_SAANNOT);
    pftest::Click(d, LAITESIVU_AIKAKOODIT);
    pftest::Click(d, LAITESIVU_POISTU);
  });
  EXPECT_EQ(avatut, (std::vector<std::string>{"TRANSPONDER_SETUP", "HIENOSAATO", "AIKAKOODIT"}));
}

TEST_F(Laiteasetussivut, EscJaSulkuruutuEivatTallenna) {
  for (const char* sivu : {"KELLOLAITE_PARAMETRIT", "TUNNISTINLAITE_PARAMETRIT"}) {
    for (const bool esc : {true, false}) {
      SCOPED_TRACE(std::string(sivu) + (esc ? " Esc" : " close"));
      Kellolaite& p = Portti(std::string(sivu) == "KELLOLAITE_PARAMETRIT" ? 449 : 476);
      // For 476 there are three candidates, 1000 in the port, 330 as the shown preset and 250
      // typed. Both ways of closing must leave the 1000.
      p.Polling = 1000;
      const int tulos = Avaa(sivu, PORTTI, [&](HWND d) {
        pftest::TypeText(d, LAITESIVU_POLLING, "250");
        if (esc)
          pftest::PressKey(d, VK_ESCAPE);
        else
          SendMessage(d, WM_CLOSE, 0, 0);
      });
      EXPECT_EQ(tulos, 0);
      EXPECT_EQ(p.Polling, 1000);
    }
  }
}

// ---- The chooser and the connection dialog ------------------------------------------------

TEST_F(Laiteasetussivut, MallinKykyValitseeSivun) {
  struct Tapaus {
    int n;
    const char* sivu;  // nullptr: none
  };
  // The chooser answers -1 when it has no page to open, which keeps that apart from 0 for a page
  // that was left. KELLOLAITTEITA itself is one past the last port index, so it tests the upper
  // bound.
  const Tapaus tapaukset[] = {
      {-449, "KELLOLAITE_PARAMETRIT"},     {-476, "TUNNISTINLAITE_PARAMETRIT"},
      {-459, "TUNNISTINLAITE_PARAMETRIT"},  // a web service with the tag-reader bit
      {-483, nullptr},                     {-401, nullptr},
      {KELLOLAITTEITA, nullptr},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.n);
    std::vector<std::string> avatut;
    // Catches whichever page opens, so a wrong choice is recorded by name and shows up in the
    // comparison.
    pftest::OnAnyDialog([&avatut](HWND d, const std::string& nimi) {
      avatut.push_back(nimi);
      pftest::Click(d, LAITESIVU_HYVAKSY);
    });
    const int tulos = Avaa_Laitteen_Asetussivu(omistaja_, t.n);
    // The script refers to this round's avatut, which ends with the round, so it must not stay
    // registered.
    pftest::ClearDialogScripts();
    if (t.sivu) {
      EXPECT_EQ(tulos, 1);
      EXPECT_EQ(avatut, (std::vector<std::string>{t.sivu}));
    } else {
      EXPECT_EQ(tulos, -1);
      EXPECT_TRUE(avatut.empty());
    }
  }
}

TEST_F(Laiteasetussivut, YhteysdialoginOminaisuudetAvaaSivunOletuksille) {
  std::vector<std::string> tilat;
  pftest::OnDialog("KELLOLAITE_PARAMETRIT", [&](HWND d) {
    EXPECT_EQ(Otsikko(d), "Eltrip");
    pftest::TypeText(d, LAITESIVU_POLLING, "250");
    pftest::Click(d, LAITESIVU_HYVAKSY);
  });
  pftest::OnDialog("YHTEYS", [&](HWND d) {
    // The settings page opens, runs its script and closes within this click, so the status line
    // read next already reflects its result.
    pftest::Click(d, YHTEYS_OMINAISUUDET);
    tilat.push_back(Teksti(d, YHTEYS_TILA));
    pftest::Click(d, YHTEYS_POISTU);
  });
  // The model number travels in the high word of the parameter, with the low word zero: 449 times
  // 65536 is 29425664. Leaving the connection dialog afterwards does not take back what the
  // settings page stored in the defaults.
  DialogBoxParam(nullptr, "YHTEYS", omistaja_, DlgYhteys, 449L * 65536);
  EXPECT_EQ(tilat, (std::vector<std::string>{"Laitteen asetuksia on muutettu"}));
  EXPECT_EQ(oletuslaite.Laitemalli, 449);
  EXPECT_EQ(oletuslaite.Polling, 250);
}

// The connection dialog's settings button on a tag reader or a web service
// with the tag-reader bit: the tag page edits the device defaults, which take
// the model, its presets only when accepted.
TEST_F(Laiteasetussivut, YhteysdialoginOminaisuudetAvaaTunnistinsivunOletuksille) {
  struct Tapaus {
    int malli;
    bool hyvaksy;
    const char* otsikko;
    const char* polling;  // shown
    std::int32_t polling_jalkeen;
    std::uint8_t koodaus_jalkeen;
    const char* tila;
  };
  // The first two rows differ only in accepting: 330 is shown both times, but a left page keeps
  // 1000 and ASCII and leaves the listing text in the status line. Model 459 has no preset for
  // either value, so accepting stores them unchanged.
  const Tapaus tapaukset[] = {
      {476, true, "HuTag Tagga HTWR-01", "330", 330, KOODAUS_BCD, "Laitteen asetuksia on muutettu"},
      {476, false, "HuTag Tagga HTWR-01", "330", 1000, KOODAUS_ASCII, "Laitteet ja COM-portit listattu"},
      {459, true, "ChronoTrack(service), tag-lukija", "1000", 1000, KOODAUS_ASCII, "Laitteen asetuksia on muutettu"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.malli) + (t.hyvaksy ? " accepted" : " left"));
    std::vector<std::string> avatut;
    std::string tila;
    pftest::OnDialog("TUNNISTINLAITE_PARAMETRIT", [&](HWND d) {
      avatut.emplace_back("TUNNISTINLAITE_PARAMETRIT");
      EXPECT_EQ(Otsikko(d), t.otsikko);
      EXPECT_EQ(Teksti(d, LAITESIVU_POLLING), t.polling);
      pftest::Click(d, t.hyvaksy ? LAITESIVU_HYVAKSY : LAITESIVU_POISTU);
    });
    // The defaults are set inside this script, after the dialog has prepared its own for the
    // model; set before the dialog opened, they could be replaced. LiputA starts at zero so that
    // the ID bit can only come from an accepted page.
    pftest::OnDialog("YHTEYS", [&](HWND d) {
      // The defaults the dialog prepared for the model, made known.
      oletuslaite.Polling = 1000;
      oletuslaite.Koodaus_BCD = KOODAUS_ASCII;
      oletuslaite.LiputA = 0;
      pftest::Click(d, YHTEYS_OMINAISUUDET);
      tila = Teksti(d, YHTEYS_TILA);
      pftest::Click(d, YHTEYS_POISTU);
    });
    DialogBoxParam(nullptr, "YHTEYS", omistaja_, DlgYhteys, static_cast<LPARAM>(t.malli) * 65536);
    pftest::ClearDialogScripts();
    EXPECT_EQ(avatut, (std::vector<std::string>{"TUNNISTINLAITE_PARAMETRIT"}));
    EXPECT_EQ(tila, t.tila);
    // Expected in both cases: opening the page puts the model into the defaults, and leaving does
    // not take it out again. Only the settings depend on accepting.
    EXPECT_EQ(oletuslaite.Laitemalli, t.malli);
    EXPECT_EQ(oletuslaite.Polling, t.polling_jalkeen);
    EXPECT_EQ(oletuslaite.Koodaus_BCD, t.koodaus_jalkeen);
    EXPECT_EQ((oletuslaite.LiputA & LAITE_A_NRONKAYTTO) != 0, t.hyvaksy);
    for (int i = 1; i <= KELLOLAITTEITA; ++i)
      EXPECT_EQ(Ini(("Kellolaite_" + std::to_string(i)).c_str(), "Polling"), "(ei)") << i;
  }
}

// The chooser gives what the page ended with: 1 accepted, 0 left by any other way.
TEST_F(Laiteasetussivut, ValitsijaPalauttaaSivunTuloksen) {
  // The trace prints the way of closing as a number, 0 to 3 in this order.
  enum Tapa { HYVAKSY, POISTU, ESC, SULKURUUTU };
  struct Tapaus {
    int n;
    const char* sivu;
    Tapa tapa;
    int tulos;
  };
  const Tapaus tapaukset[] = {
      {PORTTI, "KELLOLAITE_PARAMETRIT", HYVAKSY, 1},     {PORTTI, "KELLOLAITE_PARAMETRIT", POISTU, 0},
      {PORTTI, "KELLOLAITE_PARAMETRIT", SULKURUUTU, 0},  {-476, "TUNNISTINLAITE_PARAMETRIT", HYVAKSY, 1},
      {-476, "TUNNISTINLAITE_PARAMETRIT", ESC, 0},       {-476, "TUNNISTINLAITE_PARAMETRIT", POISTU, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.sivu) + " " + std::to_string(t.tapa));
    // Prepared anew each round, since an accepted page writes to the port. The rows with -476 work
    // on the defaults and do not touch it.
    Portti(449);
    std::vector<std::string> avatut;
    pftest::OnAnyDialog([&](HWND d, const std::string& nimi) {
      avatut.push_back(nimi);
      switch (t.tapa) {
        case HYVAKSY: pftest::Click(d, LAITESIVU_HYVAKSY); break;
        case POISTU: pftest::Click(d, LAITESIVU_POISTU); break;
        case ESC: pftest::PressKey(d, VK_ESCAPE); break;
        case SULKURUUTU: SendMessage(d, WM_CLOSE, 0, 0); break;
      }
    });
    // Called directly instead of through Avaa, which would tie the script to one page name; here
    // the name that opened is part of what is checked.
    EXPECT_EQ(Avaa_Laitteen_Asetussivu(omistaja_, t.n), t.tulos);
    pftest::ClearDialogScripts();
    EXPECT_EQ(avatut, (std::vector<std::string>{t.sivu}));
  }
}

}  // namespace
