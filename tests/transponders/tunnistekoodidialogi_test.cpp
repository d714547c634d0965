// The tag decoding workbench TRANSPONDER_SETUP, run for real: the settings
// it opens with, the steps from a reader's text to the final code, and what
// "Save" stores (and that closing without it stores nothing).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "devices/kellolaitteet.h"
#include "frame/asetukset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "transponders/tunnistekoodit.h"

namespace {

// Index of the one record in kellolaitteet that these tests overwrite. The fixture saves and
// restores only this one, so a test that changes another port must put it back itself.
constexpr int PORTTI = 7;

// The dialog works on global settings, so the fixture saves them, installs known values and
// restores the old ones afterwards. The general set and the port's set differ in each field given
// here, so an expected value also shows which of the two the dialog used.
class Tunnistekoodidialogi : public ::testing::Test {
 protected:
  void SetUp() override {
    Rekisteroi_Tunnistekoodidialogi();
    aiempi_oletus_ = oletuslaite;
    // The cast copies only the Laiteasetukset part of the port's record. TearDown assigns through
    // the same cast, so the rest of the record is left alone.
    aiempi_portti_ = static_cast<const Laiteasetukset&>(kellolaitteet[PORTTI]);
    aiempi_nollat_ = Tunnistinetunollat;
    Aseta(oletuslaite, KOODAUS_BCD, 0, 0, 8, 0, 0);
    Aseta(kellolaitteet[PORTTI], KOODAUS_BINAARI, 2, 4, 6, 1, KOODAUS_BINAARI);
    Tunnistinetunollat = 1;
  }
  void TearDown() override {
    // Scripts capture locals of the test by reference, so none may stay registered once the test
    // has returned.
    pftest::ClearDialogScripts();
    oletuslaite = aiempi_oletus_;
    static_cast<Laiteasetukset&>(kellolaitteet[PORTTI]) = aiempi_portti_;
    Tunnistinetunollat = aiempi_nollat_;
  }
  // Takes the start position counted from 0, as it is stored; the dialog shows and reads it
  // counted from 1. The last argument is 0 for number output or KOODAUS_BINAARI for hexadecimal.
  static void Aseta(Laiteasetukset& a, std::uint8_t koodaus, int alku, std::uint8_t pituus, std::uint8_t tavut,
                    std::uint8_t shift, std::uint8_t tulostus) {
    a.Koodaus_BCD = koodaus;
    a.Tunnistinalkupositio = alku;
    a.Tunnistinpituus = pituus;
    a.Tunnistintavut = tavut;
    a.Tunnistinshift = shift;
    a.Output_Hex = tulostus;
  }
  // Opens the dialog for the port and runs the script in it; returns what
  // the dialog ended with.
  static INT_PTR Aja(int portti, std::function<void(HWND)> skripti) {
    // The script has to be registered first, because DialogBoxParam is modal and returns only
    // after the dialog has ended.
    pftest::OnDialog("TRANSPONDER_SETUP", std::move(skripti));
    // The port travels as the dialog's init parameter; -1 selects the general settings in
    // oletuslaite.
    return DialogBoxParam(nullptr, "TRANSPONDER_SETUP", nullptr, DlgTransponderSetup, portti);
  }
  // Returns the text of a control, cut to 127 characters. The buffer starts as an empty string, so
  // a failed read gives an empty text, not leftover stack bytes.
  static std::string Teksti(HWND dialogi, int kentta) {
    char teksti[128] = "";
    GetDlgItemText(dialogi, kentta, teksti, sizeof teksti);
    return teksti;
  }
  static bool Valittu(HWND dialogi, int kentta) { return IsDlgButtonChecked(dialogi, kentta) == BST_CHECKED; }

 private:
  // Values from before the test, written by SetUp and put back by TearDown.
  Laiteasetukset aiempi_oletus_{};
  Laiteasetukset aiempi_portti_{};
  unsigned char aiempi_nollat_ = 1;
};

TEST_F(Tunnistekoodidialogi, AvautuuPortinAsetuksin) {
  // The expectations sit inside the script, so without this flag a script that was never run would
  // pass unnoticed.
  bool ajettu = false;
  Aja(PORTTI, [&](HWND d) {
    ajettu = true;
    // The stored start position is 2, counted from 0, and the box shows it counted from 1.
    EXPECT_EQ(Teksti(d, TUNNISTIN_ALKU), "3");
    EXPECT_EQ(Teksti(d, TUNNISTIN_PITUUS), "4");
    EXPECT_EQ(Teksti(d, TUNNISTIN_TAVUT), "6");
    EXPECT_EQ(Teksti(d, TUNNISTIN_SHIFT), "1");
    EXPECT_TRUE(Valittu(d, TUNNISTIN_BINAARI));
    EXPECT_FALSE(Valittu(d, TUNNISTIN_BCD));
    EXPECT_TRUE(Valittu(d, TUNNISTIN_HEKSATULOSTUS));
    EXPECT_FALSE(Valittu(d, TUNNISTIN_NUMEERINEN));
    // A ticked box goes with the value 1, which drops leading zeros; 0 prints them.
    EXPECT_TRUE(Valittu(d, TUNNISTIN_ETUNOLLAT));
    // The dialog opens with this sample text and the hexadecimal form chosen.
    // VaiheLukeeEdellisenTuloksen codes it without typing anything first, so it depends on both.
    EXPECT_EQ(Teksti(d, TUNNISTIN_TEKSTI), "A06F4AF5");
    EXPECT_TRUE(Valittu(d, TUNNISTIN_HEKSA));
    EXPECT_FALSE(Valittu(d, TUNNISTIN_NORMAALI));
  });
  EXPECT_TRUE(ajettu);
}

// Each row changes the general coding, opens the dialog with -1 and expects one radio button.
// Besides the named codings a bare '7' is tried, which has to select TUNNISTIN_EI_MUUTOSTA.
TEST_F(Tunnistekoodidialogi, KoodausValitaanAsetuksesta) {
  struct Tapaus {
    std::uint8_t koodaus;
    int valittu;
  } tapaukset[] = {
      {KOODAUS_ASCII, TUNNISTIN_ASCII},
      {KOODAUS_BCD, TUNNISTIN_BCD},
      {KOODAUS_BINAARI, TUNNISTIN_BINAARI},
      {KOODAUS_EI_MUUTOSTA, TUNNISTIN_EI_MUUTOSTA},
      {'7', TUNNISTIN_EI_MUUTOSTA},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.valittu);
    oletuslaite.Koodaus_BCD = t.koodaus;
    Tunnistinetunollat = 0;
    // Starts at -1 so that a script that does not run fails the count below; the script itself
    // begins counting from 0.
    int valittuja = -1;
    bool yleiset = false;
    Aja(-1, [&](HWND d) {
      valittuja = 0;
      // Walks the ids by number, so the coding buttons must keep consecutive ids from
      // TUNNISTIN_ASCII to TUNNISTIN_EI_MUUTOSTA. Counting them shows that no second button is
      // checked beside the expected one.
      for (int k = TUNNISTIN_ASCII; k <= TUNNISTIN_EI_MUUTOSTA; ++k) valittuja += Valittu(d, k) ? 1 : 0;
      EXPECT_TRUE(Valittu(d, t.valittu));
      EXPECT_FALSE(Valittu(d, TUNNISTIN_ETUNOLLAT));
      EXPECT_TRUE(Valittu(d, TUNNISTIN_NUMEERINEN));
      // The port's settings would show 6 and 3 in these boxes.
      yleiset = Teksti(d, TUNNISTIN_TAVUT) == "8" && Teksti(d, TUNNISTIN_ALKU) == "1";
    });
    EXPECT_EQ(valittuja, 1);
    EXPECT_TRUE(yleiset) << "the general settings with -1";
  }
}

// Each step reads the result of the one before it.
TEST_F(Tunnistekoodidialogi, VaiheetLukijanTekstistaKoodiksi) {
  // The members up to pituus are what the script enters, the last five what the result boxes must
  // show, in step order. First row: A06F4AF5 is padded to 16 digits, eight bytes keep them all,
  // shift 1 drops the final 5, A06F4AF is 168228015 in decimal, and four characters from the third
  // give 8228.
  struct Tapaus {
    const char* nimi;
    const char* teksti;
    int muoto;
    int koodaus;
    // Bytes kept from the end, two digits each: 2 leaves 4AF5 of 00000000A06F4AF5. A 0 keeps all
    // eight.
    const char* tavut;
    // Hexadecimal digits dropped from the right. Five digits off 4AF5 leave an empty box, which
    // the next step reads as 0.
    const char* shift;
    int tulostus;
    // Wanted state of the leading-zeros box. When false, the decimal number is padded to 19
    // digits, as in 0000000002691648245.
    bool nollat;
    const char* alku;
    // A length of 0 takes everything from the start position on, and one past the end takes what
    // there is: 4AF5 from position 2 with length 9 gives AF5.
    const char* pituus;
    // The coded value as 16 hexadecimal digits of a 64-bit number. BCD bytes 12 34 mean 1234,
    // shown as 4D2; with no change 99999999999 stops at 7FFFFFFF, and -5 fills the upper digits
    // with F.
    const char* koodattu;
    const char* leikattu;
    const char* siirretty;
    const char* pudotettu;
    const char* lopullinen;
  } tapaukset[] = {
      {"oletusesimerkki", "A06F4AF5", TUNNISTIN_HEKSA, TUNNISTIN_BINAARI, "8", "1", TUNNISTIN_NUMEERINEN, true, "3",
       "4", "00000000A06F4AF5", "00000000A06F4AF5", "00000000A06F4AF", "168228015", "8228"},
      {"etunollat", "A06F4AF5", TUNNISTIN_HEKSA, TUNNISTIN_BINAARI, "8", "0", TUNNISTIN_NUMEERINEN, false, "1", "0",
       "00000000A06F4AF5", "00000000A06F4AF5", "00000000A06F4AF5", "0000000002691648245", "0000000002691648245"},
      {"heksana, kaksi tavua", "A06F4AF5", TUNNISTIN_HEKSA, TUNNISTIN_BINAARI, "2", "0", TUNNISTIN_HEKSATULOSTUS,
       true, "2", "9", "00000000A06F4AF5", "4AF5", "4AF5", "4AF5", "AF5"},
      {"tavuja 0 tarkoittaa 8", "A06F4AF5", TUNNISTIN_HEKSA, TUNNISTIN_BINAARI, "0", "0", TUNNISTIN_HEKSATULOSTUS,
       true, "1", "0", "00000000A06F4AF5", "00000000A06F4AF5", "00000000A06F4AF5", "00000000A06F4AF5",
       "00000000A06F4AF5"},
      {"numeroteksti", "1-2", TUNNISTIN_NORMAALI, TUNNISTIN_ASCII, "8", "0", TUNNISTIN_NUMEERINEN, true, "1", "0",
       "0000000000000066", "0000000000000066", "0000000000000066", "102", "102"},
      {"BCD", "1234", TUNNISTIN_HEKSA, TUNNISTIN_BCD, "8", "0", TUNNISTIN_NUMEERINEN, true, "1", "0",
       "00000000000004D2", "00000000000004D2", "00000000000004D2", "1234", "1234"},
      {"pariton heksanumero", "ABC", TUNNISTIN_HEKSA, TUNNISTIN_BINAARI, "2", "0", TUNNISTIN_HEKSATULOSTUS, true, "1",
       "0", "000000000000ABC0", "ABC0", "ABC0", "ABC0", "ABC0"},
      {"merkit tavuina", "AB", TUNNISTIN_NORMAALI, TUNNISTIN_BINAARI, "2", "0", TUNNISTIN_HEKSATULOSTUS, true, "1",
       "0", "0000000000004142", "4142", "4142", "4142", "4142"},
      {"ei muutosta", "123abc", TUNNISTIN_NORMAALI, TUNNISTIN_EI_MUUTOSTA, "8", "0", TUNNISTIN_NUMEERINEN, true, "1",
       "0", "000000000000007B", "000000000000007B", "000000000000007B", "123", "123"},
      {"ei muutosta, yli 32 bitin", "99999999999", TUNNISTIN_NORMAALI, TUNNISTIN_EI_MUUTOSTA, "8", "0",
       TUNNISTIN_NUMEERINEN, true, "1", "0", "000000007FFFFFFF", "000000007FFFFFFF", "000000007FFFFFFF",
       "2147483647", "2147483647"},
      {"ei muutosta, negatiivinen", "-5", TUNNISTIN_NORMAALI, TUNNISTIN_EI_MUUTOSTA, "2", "0",
       TUNNISTIN_HEKSATULOSTUS, true, "1", "0", "FFFFFFFFFFFFFFFB", "FFFB", "FFFB", "FFFB", "FFFB"},
      {"siirto yli numeroiden", "A06F4AF5", TUNNISTIN_HEKSA, TUNNISTIN_BINAARI, "2", "5", TUNNISTIN_NUMEERINEN, true,
       "1", "0", "00000000A06F4AF5", "4AF5", "", "0", "0"},
      {"alku tekstin ohi", "A06F4AF5", TUNNISTIN_HEKSA, TUNNISTIN_BINAARI, "2", "0", TUNNISTIN_HEKSATULOSTUS, true,
       "9", "3", "00000000A06F4AF5", "4AF5", "4AF5", "4AF5", ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    bool ajettu = false;
    Aja(-1, [&](HWND d) {
      ajettu = true;
      pftest::TypeText(d, TUNNISTIN_TEKSTI, t.teksti);
      pftest::Click(d, t.muoto);
      pftest::Click(d, t.koodaus);
      pftest::Click(d, TUNNISTIN_KOODAA);
      EXPECT_EQ(Teksti(d, TUNNISTIN_KOODATTU), t.koodattu);
      pftest::TypeText(d, TUNNISTIN_TAVUT, t.tavut);
      pftest::Click(d, TUNNISTIN_LEIKKAA);
      EXPECT_EQ(Teksti(d, TUNNISTIN_LEIKATTU), t.leikattu);
      pftest::TypeText(d, TUNNISTIN_SHIFT, t.shift);
      pftest::Click(d, TUNNISTIN_SIIRRA);
      EXPECT_EQ(Teksti(d, TUNNISTIN_SIIRRETTY), t.siirretty);
      pftest::Click(d, t.tulostus);
      // A click toggles the box, so it is clicked only when its state differs from the row's. It
      // opens ticked, since SetUp sets Tunnistinetunollat to 1 and nothing is saved here.
      if (Valittu(d, TUNNISTIN_ETUNOLLAT) != t.nollat) pftest::Click(d, TUNNISTIN_ETUNOLLAT);
      pftest::Click(d, TUNNISTIN_PUDOTA);
      EXPECT_EQ(Teksti(d, TUNNISTIN_PUDOTETTU), t.pudotettu);
      pftest::TypeText(d, TUNNISTIN_ALKU, t.alku);
      pftest::TypeText(d, TUNNISTIN_PITUUS, t.pituus);
      pftest::Click(d, TUNNISTIN_VIIMEISTELE);
      EXPECT_EQ(Teksti(d, TUNNISTIN_LOPULLINEN), t.lopullinen);
    });
    EXPECT_TRUE(ajettu);
  }
}

// A step reads the box the step before it wrote, not the reader's text.
TEST_F(Tunnistekoodidialogi, VaiheLukeeEdellisenTuloksen) {
  Aja(-1, [&](HWND d) {
    // Needed because the general coding from SetUp is BCD, while the expected digits are those of
    // a binary reading.
    pftest::Click(d, TUNNISTIN_BINAARI);
    pftest::Click(d, TUNNISTIN_KOODAA);
    // Typed after coding, so the coded box still holds 00000000A06F4AF5. Its last three bytes are
    // 6F4AF5; a cut that went back to the reader's text would show FF.
    pftest::TypeText(d, TUNNISTIN_TEKSTI, "FF");
    pftest::TypeText(d, TUNNISTIN_TAVUT, "3");
    pftest::Click(d, TUNNISTIN_LEIKKAA);
    EXPECT_EQ(Teksti(d, TUNNISTIN_LEIKATTU), "6F4AF5");
  });
}

// Each control gets a value other than the one it opened with, so a setting left out of the save
// shows up as its old value.
TEST_F(Tunnistekoodidialogi, TallennaPortille) {
  const INT_PTR tulos = Aja(PORTTI, [&](HWND d) {
    pftest::Click(d, TUNNISTIN_BCD);
    pftest::Click(d, TUNNISTIN_NUMEERINEN);
    pftest::Click(d, TUNNISTIN_ETUNOLLAT);  // checked -> unchecked
    pftest::TypeText(d, TUNNISTIN_SHIFT, "2");
    pftest::TypeText(d, TUNNISTIN_TAVUT, "5");
    pftest::TypeText(d, TUNNISTIN_ALKU, "4");
    pftest::TypeText(d, TUNNISTIN_PITUUS, "7");
    pftest::Click(d, TUNNISTIN_TALLENNA);
    // Saving leaves the dialog open; it is this command that ends it and becomes the result
    // checked below.
    pftest::Click(d, TUNNISTIN_EXIT);
  });
  EXPECT_EQ(tulos, TUNNISTIN_EXIT);
  const Kellolaite& p = kellolaitteet[PORTTI];
  EXPECT_EQ(p.Koodaus_BCD, KOODAUS_BCD);
  EXPECT_EQ(p.Output_Hex, 0);
  EXPECT_EQ(p.Tunnistinshift, 2);
  EXPECT_EQ(p.Tunnistintavut, 5);
  EXPECT_EQ(p.Tunnistinalkupositio, 3);
  EXPECT_EQ(p.Tunnistinpituus, 7);
  // The leading-zero choice is one global shared by all ports, so saving for a port changes it for
  // the others too.
  EXPECT_EQ(Tunnistinetunollat, 0);
  // The general set stays as it was.
  EXPECT_EQ(oletuslaite.Koodaus_BCD, KOODAUS_BCD);
  // Had the save gone to the general set, these would read 5 and 3.
  EXPECT_EQ(oletuslaite.Tunnistintavut, 8);
  EXPECT_EQ(oletuslaite.Tunnistinalkupositio, 0);
}

// SetUp runs once for the whole table, so each row opens with what the row before it saved.
// Hexadecimal output is stored as KOODAUS_BINAARI and number output as 0.
TEST_F(Tunnistekoodidialogi, TallennaYleiset) {
  struct Tapaus {
    int koodaus;
    int tulostus;
    std::uint8_t koodaus_arvo;
    std::uint8_t tulostus_arvo;
  } tapaukset[] = {
      {TUNNISTIN_ASCII, TUNNISTIN_HEKSATULOSTUS, KOODAUS_ASCII, KOODAUS_BINAARI},
      {TUNNISTIN_BINAARI, TUNNISTIN_NUMEERINEN, KOODAUS_BINAARI, 0},
      {TUNNISTIN_EI_MUUTOSTA, TUNNISTIN_NUMEERINEN, KOODAUS_EI_MUUTOSTA, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koodaus);
    Aja(-1, [&](HWND d) {
      pftest::Click(d, t.koodaus);
      pftest::Click(d, t.tulostus);
      pftest::TypeText(d, TUNNISTIN_ALKU, "1");
      pftest::Click(d, TUNNISTIN_TALLENNA);
    });
    EXPECT_EQ(oletuslaite.Koodaus_BCD, t.koodaus_arvo);
    EXPECT_EQ(oletuslaite.Output_Hex, t.tulostus_arvo);
    EXPECT_EQ(oletuslaite.Tunnistinalkupositio, 0);
    EXPECT_EQ(kellolaitteet[PORTTI].Koodaus_BCD, KOODAUS_BINAARI) << "the port stays as it was";
  }
}

TEST_F(Tunnistekoodidialogi, SuljettaessaEiTallenneta) {
  for (int sulkija : {TUNNISTIN_EXIT, IDOK, IDCANCEL}) {
    SCOPED_TRACE(sulkija);
    const INT_PTR tulos = Aja(PORTTI, [&](HWND d) {
      pftest::Click(d, TUNNISTIN_ASCII);
      pftest::TypeText(d, TUNNISTIN_TAVUT, "3");
      pftest::Click(d, TUNNISTIN_ETUNOLLAT);
      // Sent as a plain command, so no button with that id is needed; Windows itself sends IDOK
      // and IDCANCEL this way for Enter and Esc.
      SendMessage(d, WM_COMMAND, static_cast<WPARAM>(sulkija), 0);
    });
    EXPECT_EQ(tulos, sulkija);
    // These are the values from SetUp. They are not set again between rounds, so a change stored
    // by one way of closing would also fail the rounds after it.
    EXPECT_EQ(kellolaitteet[PORTTI].Koodaus_BCD, KOODAUS_BINAARI);
    EXPECT_EQ(kellolaitteet[PORTTI].Tunnistintavut, 6);
    EXPECT_EQ(Tunnistinetunollat, 1);
  }
  const INT_PTR tulos = Aja(PORTTI, [&](HWND d) { SendMessage(d, WM_CLOSE, 0, 0); });
  EXPECT_EQ(tulos, IDCANCEL);
}

}  // namespace
