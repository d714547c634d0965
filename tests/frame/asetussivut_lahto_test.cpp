// The settings pages of the start gate and number entry, and of keyed
// times, driven through the real settings sheet.
#include "frame/asetussivut_lahto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "frame/asetussivut_perus.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "racedata/kilpailija.h"
#include "support/asetusarkki_testi.h"

namespace {

// These texts are compared letter for letter with what the page shows, so a change of wording
// there must be made here as well.
const char* const LISATTY = "K on lisätty maalikanavamerkkien joukkoon";
const char* const TAYNNA = "K ei mahdu maalikanavamerkkien joukkoon: kaikki 10 paikkaa ovat käytössä";
const char* const LOYTYI = "Aikakanava löytyi hyväksytyistä aikakanavista.";
const char* const EI_LOYDY = "Aikakanava EI löydy kelpaavista aikakanavista.";

// The length is given because a list may hold blanks and zero bytes. The array is cleared first,
// so nothing of a longer earlier list is left; n must not exceed the size of Maali_Portti.
void Aseta_Maalikanavat(const char* kanavat, std::size_t n) {
  std::memset(Maali_Portti, 0, sizeof Maali_Portti);
  std::memcpy(Maali_Portti, kanavat, n);
}
// Returns all ten bytes, not the text up to the first zero, so that a stray byte after the list
// fails a comparison.
std::string Maalikanavat() { return std::string(Maali_Portti, sizeof Maali_Portti); }

// Both pages are tested together because they share the channels: the start channel must not be
// among the finish channels, and the keyed-time page may add its own channel to them. SetUp puts
// known values in the globals, a test drives the sheet through Arkki, and the results are read
// from the globals, the settings file and the messages caught by a ScriptedResponder.
class Lahtosivut : public Asetusarkkitesti {
 protected:
  // The two pages and the channel check they show.
  std::vector<Asetuksen_Paikka> Asetukset() const override {
    // Hands the base fixture the places of the settings used here. The list reaches past the two
    // pages' own fields, to the channel arrays that the channel check looks at.
    return {Paikka(Maali_Portti),
            Paikka(Lahto_Portti),
            Paikka(Fisraja),
            Paikka(Tarkistusraja),
            Paikka(Autokuittaus),
            Paikka(Piilokuittaus),
            Paikka(Autopois),
            Paikka(Numeroaika),
            Paikka(Karsinat),
            Paikka(Ratoja),
            Paikka(oletuslaite),
            Paikka(Autolisays),
            Paikka(Apu_F1),
            Paikka(Apu_F4),
            Paikka(Taputtelukanava),
            Paikka(Taputteluautomaatti),
            Paikka(Taputteluaika),
            Paikka(Taputteluvalinaytto),
            Paikka(Taputtelumaalinaytto),
            Paikka(Taputteluvirhe),
            Paikka(onoff),
            Paikka(Kierros_Portti),
            Paikka(StartChannels),
            Paikka(StopChannels),
            Paikka(asetukset_tallessa)};
  }

  void SetUp() override {
    Asetusarkkitesti::SetUp();
    // Known values, whatever ran before: nothing uses the channel K.
    Aseta_Maalikanavat("N1", 2);
    Lahto_Portti = 'D';
    // Kept in milliseconds, while the page shows seconds: "3.0" for this one and "30" for the
    // next.
    Fisraja = 3000;
    Tarkistusraja = 30000;
    Karsinat = 5;
    Ratoja = 8;
    // Virtual key codes: 107 is the numeric keypad's plus and 109 its minus, shown on the page as
    // "+" and "-".
    Apu_F1 = 107;
    Apu_F4 = 109;
    Autolisays = -1;
    Taputtelukanava = 'T';
    onoff = 0;
    // The other channel lists are emptied, so that a channel is found only as D, the start
    // channel, or in the finish list N1.
    std::memset(Kierros_Portti, 0, 4);
    std::memset(StartChannels, 0, 4);
    std::memset(StopChannels, 0, 4);
  }
  // The page in front tells whether a page change was refused, apart from what the call returned.
  static int Sivu_Edessa(HWND arkki) { return static_cast<int>(SendMessage(arkki, PSM_GETCURRENTINDEX, 0, 0)); }
};

// ---- The start-gate page ---------------------------------------------------------------

TEST_F(Lahtosivut, FisrajaNaytetaanKymmenyksinJaLuetaanPilkulla) {
  Arkki(ASETUSSIVU_LAHTO, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, LAHTOSIVU_FISRAJA), "3.0");
    EXPECT_EQ(Teksti(sivu, LAHTOSIVU_TARKISTUSRAJA), "30");
    // The comma works as the decimal sign. "2,5" becomes 2500 ms in memory and "25" in the file,
    // which holds tenths, while the other limit goes to the file as whole seconds.
    pftest::TypeText(sivu, LAHTOSIVU_FISRAJA, "2,5");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Fisraja, 2500);
  EXPECT_EQ(Ini("Lähtö", "Fisraja"), "25");
  EXPECT_EQ(Ini("Lähtö", "Tarkistusraja"), "30");
}

struct Radat {
  const char* ratoja;
  const char* karsinat;
  int odotetut_radat;
  int odotetut_karsinat;
};
// GoogleTest prints a parameter with this; a failure then shows the typed pair, such as 12/20, and
// not raw bytes.
std::ostream& operator<<(std::ostream& o, const Radat& r) { return o << r.ratoja << "/" << r.karsinat; }

class Ratamaarat : public Lahtosivut, public ::testing::WithParamInterface<Radat> {};

TEST_P(Ratamaarat, RatojaEnsinJaKarsinatSenRajoissa) {
  Arkki(ASETUSSIVU_LAHTO, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, LAHTOSIVU_RATOJA), "8");
    EXPECT_EQ(Teksti(sivu, LAHTOSIVU_KARSINAT), "5");
    // Lanes are typed before heats, and the heats are limited by the new lane count, not by the 8
    // that was shown: with 12 lanes typed, 20 becomes 12.
    pftest::TypeText(sivu, LAHTOSIVU_RATOJA, GetParam().ratoja);
    pftest::TypeText(sivu, LAHTOSIVU_KARSINAT, GetParam().karsinat);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Ratoja, GetParam().odotetut_radat);
  EXPECT_EQ(Karsinat, GetParam().odotetut_karsinat);
}

// A number above 255 becomes 250, while 255 itself is accepted. So 300 and 256 both give 250, and
// the heats follow the corrected count: 260 also ends as 250. With 6 lanes the 4 is within the
// limit and stays.
INSTANTIATE_TEST_SUITE_P(Rajat, Ratamaarat,
                         ::testing::Values(Radat{"300", "260", 250, 250}, Radat{"256", "7", 250, 7},
                                           Radat{"255", "255", 255, 255}, Radat{"12", "20", 12, 12},
                                           Radat{"6", "4", 6, 4},
                                           // Past 32 bits: the most lanes, not none.
                                           Radat{"9999999999", "9999999999", 250, 250}));

struct Apunappaimet {
  const char* f1;
  const char* f4;
  bool ilmoitus;
  // What the F4 field shows once the page has been left; it differs from the typed text when the
  // page corrected it.
  const char* f4_jalkeen;
  int koodi_f1;
  int koodi_f4;
};
std::ostream& operator<<(std::ostream& o, const Apunappaimet& a) { return o << '"' << a.f1 << "\" \"" << a.f4 << '"'; }

class Apunappaintestit : public Lahtosivut, public ::testing::WithParamInterface<Apunappaimet> {};

TEST_P(Apunappaintestit, SamaNappainKorjataanJaSivultaSaaPoistua) {
  // When both fields hold the same key, F1 is kept and F4 gets a different one. The correction
  // happens on leaving the page, and the page change still succeeds. The OK that follows finds two
  // different keys, so one message in all is expected.
  const Apunappaimet& t = GetParam();
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_LAHTO, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, LAHTOSIVU_APU_F1), "+");
    EXPECT_EQ(Teksti(sivu, LAHTOSIVU_APU_F4), "-");
    pftest::TypeText(sivu, LAHTOSIVU_APU_F1, t.f1);
    pftest::TypeText(sivu, LAHTOSIVU_APU_F4, t.f4);
    EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_AUTO));
    EXPECT_EQ(Sivu_Edessa(arkki), ASETUSSIVU_AUTO);
    EXPECT_EQ(Teksti(sivu, LAHTOSIVU_APU_F4), t.f4_jalkeen);
    pftest::Click(arkki, IDOK);
  });
  if (t.ilmoitus) {
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Oli sama näppäin F1 ja F4 apu-näppäimillä, korjattu");
    EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
    // The icon constant is made of two bits, and each bit alone stands for another icon. Comparing
    // with the whole constant is what tells them apart.
    EXPECT_EQ(vastaaja.shown[0].flags & MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
  } else {
    EXPECT_TRUE(vastaaja.shown.empty());
  }
  EXPECT_EQ(Apu_F1, t.koodi_f1);
  EXPECT_EQ(Apu_F4, t.koodi_f4);
}

// F4 becomes "-" when both were "+", and otherwise "+", also when both were empty. A character
// without a key code, such as x, is stored as 0 but stays in the field and counts as different.
// 106 and 111 are the keypad's multiply and divide keys.
INSTANTIATE_TEST_SUITE_P(Nappaimet, Apunappaintestit,
                         ::testing::Values(Apunappaimet{"+", "+", true, "-", 107, 109},
                                           Apunappaimet{"-", "-", true, "+", 109, 107},
                                           Apunappaimet{"", "", true, "+", 0, 107},
                                           Apunappaimet{"*", "/", false, "/", 106, 111},
                                           Apunappaimet{"/", "x", false, "x", 111, 0}));

TEST_F(Lahtosivut, LahtokanavaMaalikanavissaPitaaSivun) {
  // D is the start channel set in SetUp, so the two lists clash before anything is typed.
  Aseta_Maalikanavat("N1D", 3);
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_LAHTO, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, LAHTOSIVU_LAHTOKANAVA), "D");
    EXPECT_FALSE(PropSheet_SetCurSel(arkki, ASETUSSIVU_AUTO));
    EXPECT_EQ(Sivu_Edessa(arkki), ASETUSSIVU_LAHTO);
    // Typed while the page cannot be left. The failed OK must not apply it, but it must stay in
    // the field, as the last OK stores it as 45000.
    pftest::TypeText(sivu, LAHTOSIVU_TARKISTUSRAJA, "45");
    pftest::Click(arkki, IDOK);
    EXPECT_TRUE(IsWindow(arkki));
    EXPECT_EQ(Tarkistusraja, 30000);  // nothing applied
    pftest::TypeText(sivu, LAHTOSIVU_LAHTOKANAVA, "E");
    pftest::Click(arkki, IDOK);
  });
  // One message for the refused page change and one for the first OK. The second OK, with E as the
  // start channel, adds none.
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  for (const Prompt& p : vastaaja.shown) {
    EXPECT_EQ(p.text, "Sama tunnus lähdössä ja maalissa");
    EXPECT_EQ(p.caption, "Virhe");
    EXPECT_EQ(p.flags & MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
  }
  EXPECT_EQ(Lahto_Portti, 'E');
  EXPECT_EQ(Tarkistusraja, 45000);
  EXPECT_EQ(Ini("Lähtö", "Portti"), "E");
}

TEST_F(Lahtosivut, MaalikanavatTyhjaanPaikkaanAstiEivatEsta) {
  // The blank ends the list of finish channels, so the D after it does not count and may be the
  // start channel.
  Aseta_Maalikanavat("N1 D", 4);
  // Differs from the D typed below, so that the final check sees a stored change and not the old
  // value.
  Lahto_Portti = 'E';
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_LAHTO, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, LAHTOSIVU_LAHTOKANAVA, "D");
    EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_AUTO));
    pftest::Click(arkki, IDOK);
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Lahto_Portti, 'D');
}

struct Liian_Suuri {
  int id;
  const char* teksti;
};
std::ostream& operator<<(std::ostream& o, const Liian_Suuri& l) { return o << l.id << ": " << l.teksti; }

class Liian_Suuret : public Lahtosivut, public ::testing::WithParamInterface<Liian_Suuri> {};

TEST_P(Liian_Suuret, TorjutaanEikaKaannyToiseksi) {
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_LAHTO, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, GetParam().id, GetParam().teksti);
    EXPECT_FALSE(PropSheet_SetCurSel(arkki, ASETUSSIVU_AUTO));
    pftest::Click(arkki, IDOK);
    EXPECT_TRUE(IsWindow(arkki));
    pftest::Click(arkki, IDCANCEL);
  });
  // The page change and the OK are refused in turn, one message each. Cancel then leaves both
  // limits as they were.
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "Luku on liian suuri tähän asetukseen.");
  EXPECT_EQ(Fisraja, 3000);
  EXPECT_EQ(Tarkistusraja, 30000);
  EXPECT_FALSE(Ini_On());
}

// The field is in seconds and the setting in 32-bit milliseconds. 2147484 gives 2 147 484 000,
// just above the largest signed value 2 147 483 647. 4294968,5 gives 4 294 968 500, which would
// wrap past 32 bits to 1204 ms and look like a proper limit, so the check must come before the
// number is narrowed.
INSTANTIATE_TEST_SUITE_P(Luvut, Liian_Suuret,
                         ::testing::Values(Liian_Suuri{LAHTOSIVU_TARKISTUSRAJA, "2147484"},  // 2 147 484 000 ms
                                           Liian_Suuri{LAHTOSIVU_TARKISTUSRAJA, "4294968"},  // would wrap to 704 ms
                                           Liian_Suuri{LAHTOSIVU_FISRAJA, "2147484"},
                                           Liian_Suuri{LAHTOSIVU_FISRAJA, "4294968,5"}));

TEST_F(Lahtosivut, SuurinSopivaLukuKelpaa) {
  Arkki(ASETUSSIVU_LAHTO, [&](HWND arkki, HWND sivu) {
    // The largest whole number of seconds that fits: 2 147 483 000 ms is 647 below the 32-bit
    // limit, and one second more is refused.
    pftest::TypeText(sivu, LAHTOSIVU_TARKISTUSRAJA, "2147483");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Tarkistusraja, 2147483000);
}

struct Luokkavalinta {
  int autolisays;
  const char* naytetty;
  int tallennettu;
};
std::ostream& operator<<(std::ostream& o, const Luokkavalinta& l) { return o << l.autolisays; }

class Luokkavalinnat : public Lahtosivut, public ::testing::WithParamInterface<Luokkavalinta> {};

TEST_P(Luokkavalinnat, NaytetaanJaTallennetaanLuokanIndeksi) {
  // The indexes of the two classes are asserted, as the expected values depend on them. They start
  // from 1, which leaves 0 free to mean no class.
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  ASSERT_EQ(Tee_Testisarja("D21"), 2);
  Autolisays = static_cast<std::int16_t>(GetParam().autolisays);
  Arkki(ASETUSSIVU_LAHTO, [&](HWND arkki, HWND sivu) {
    // Two classes and the "(ei)" row before them.
    EXPECT_EQ(SendDlgItemMessage(sivu, LAHTOSIVU_AUTOLISAYS, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(Teksti(sivu, LAHTOSIVU_AUTOLISAYS), GetParam().naytetty);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Autolisays, GetParam().tallennettu);
}

// An index without a class shows "(ei)" and is stored as 0 at OK, so neither 5 nor -1 survives an
// untouched page.
INSTANTIATE_TEST_SUITE_P(Luokat, Luokkavalinnat,
                         ::testing::Values(Luokkavalinta{2, "D21", 2}, Luokkavalinta{1, "H21", 1},
                                           Luokkavalinta{5, "(ei)", 0},  // a class removed since
                                           Luokkavalinta{-1, "(ei)", 0}, Luokkavalinta{0, "(ei)", 0}));

TEST_F(Lahtosivut, LuokanValintaTallentuu) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  ASSERT_EQ(Tee_Testisarja("D21"), 2);
  Arkki(ASETUSSIVU_LAHTO, [&](HWND arkki, HWND sivu) {
    // Row 0 is "(ei)", so the row number equals the class index and row 2 is D21.
    pftest::ChooseComboItem(sivu, LAHTOSIVU_AUTOLISAYS, 2);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Autolisays, 2);
  EXPECT_EQ(Ini("Maali", "Autolisäys"), "2");
}

TEST_F(Lahtosivut, LahtosivunKentatNaytetaanJaTallennetaan) {
  Autokuittaus = 1, Piilokuittaus = 0, Autopois = 1, Numeroaika = 0;
  oletuslaite.openclose = '1';
  // Characters, not numbers: '0' and '9' are channels, which is why an emptied field below has to
  // give the value 0 and not '0'.
  oletuslaite.Vakioaikakanava = 'E', oletuslaite.Lahtoaikakanava = '0', oletuslaite.Maaliaikakanava = '9';
  Arkki(ASETUSSIVU_LAHTO, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(IsDlgButtonChecked(sivu, LAHTOSIVU_AUTOKUITTAUS), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(sivu, LAHTOSIVU_PIILOKUITTAUS), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(sivu, LAHTOSIVU_AUTOPOIS), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(sivu, LAHTOSIVU_PORTTI_KIINNI), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(sivu, LAHTOSIVU_NUMEROAIKA), BST_UNCHECKED);
    // Joined into one string to check three one-character fields at once, in the order typed in
    // the expected text.
    EXPECT_EQ(Teksti(sivu, LAHTOSIVU_VAKIOKANAVA) + Teksti(sivu, LAHTOSIVU_LAHTOAIKAKANAVA) +
                  Teksti(sivu, LAHTOSIVU_MAALIAIKAKANAVA),
              "E09");
    // One click on each box turns it round, so every stored value after OK must be the opposite of
    // the one set at the start.
    for (int id : {LAHTOSIVU_AUTOKUITTAUS, LAHTOSIVU_PIILOKUITTAUS, LAHTOSIVU_AUTOPOIS, LAHTOSIVU_PORTTI_KIINNI,
                   LAHTOSIVU_NUMEROAIKA})
      pftest::Click(sivu, id);
    pftest::TypeText(sivu, LAHTOSIVU_VAKIOKANAVA, "AB");  // one character
    pftest::TypeText(sivu, LAHTOSIVU_LAHTOAIKAKANAVA, "");
    pftest::TypeText(sivu, LAHTOSIVU_MAALIAIKAKANAVA, "M");
    pftest::TypeText(sivu, LAHTOSIVU_LAHTOKANAVA, "S");
    // Read before OK: the limit of one character works in the field itself and is not a cut made
    // when the value is stored.
    EXPECT_EQ(Teksti(sivu, LAHTOSIVU_VAKIOKANAVA), "A");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Autokuittaus, 0);
  EXPECT_EQ(Piilokuittaus, 1);
  EXPECT_EQ(Autopois, 0);
  EXPECT_EQ(oletuslaite.openclose, '0');
  EXPECT_EQ(Numeroaika, 1);
  EXPECT_EQ(oletuslaite.Vakioaikakanava, 'A');
  // The emptied field stores a zero byte, distinct from the '0' that was there.
  EXPECT_EQ(oletuslaite.Lahtoaikakanava, 0);
  EXPECT_EQ(oletuslaite.Maaliaikakanava, 'M');
  EXPECT_EQ(Lahto_Portti, 'S');
  EXPECT_EQ(Ini("Oletus", "openclose"), "0");
}

TEST_F(Lahtosivut, MuutosSalliiKaytonJaPeruutusEiKirjoita) {
  Arkki(ASETUSSIVU_LAHTO, [&](HWND arkki, HWND sivu) {
    HWND kayta = GetDlgItem(arkki, ID_APPLY_NOW);
    ASSERT_NE(kayta, nullptr);
    // Apply is disabled until a field changes. If filling the fields at opening counted as a
    // change, this would fail.
    EXPECT_FALSE(IsWindowEnabled(kayta));
    pftest::TypeText(sivu, LAHTOSIVU_RATOJA, "9");
    EXPECT_TRUE(IsWindowEnabled(kayta));
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Ratoja, 8);
  EXPECT_FALSE(Ini_On());
}

// ---- The keyed-time page ---------------------------------------------------------------

TEST_F(Lahtosivut, TaputtelukanavanKayttoNaytetaanJaPaivitetaan) {
  Arkki(ASETUSSIVU_TAPUTTELU, [&](HWND, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, TAPUTTELUSIVU_KANAVA), "T");
    // T is neither the start channel nor in N1, so the page opens with the channel not found.
    EXPECT_EQ(Teksti(sivu, TAPUTTELUSIVU_KANAVAN_TILA), EI_LOYDY);
    EXPECT_EQ(Teksti(sivu, TAPUTTELUSIVU_MAALIKAYTTO), "Lisää tämä kanava maaliaikakanavien joukkoon");
    EXPECT_EQ(SendDlgItemMessage(sivu, TAPUTTELUSIVU_VALIAJAT, LB_GETCOUNT, 0, 0), 1);
    // The texts follow the typing at once; nothing is applied in this test. D is the start
    // channel, 1 is in the finish list N1, and Q is in neither.
    pftest::TypeText(sivu, TAPUTTELUSIVU_KANAVA, "D");
    EXPECT_EQ(Teksti(sivu, TAPUTTELUSIVU_LAHTOKAYTTO), "Aika kelpaa lähtöajaksi");
    EXPECT_EQ(Teksti(sivu, TAPUTTELUSIVU_KANAVAN_TILA), LOYTYI);
    pftest::TypeText(sivu, TAPUTTELUSIVU_KANAVA, "1");
    EXPECT_EQ(Teksti(sivu, TAPUTTELUSIVU_LAHTOKAYTTO), "Ajasta ei tule lähtöaikaa");
    EXPECT_EQ(Teksti(sivu, TAPUTTELUSIVU_MAALIKAYTTO), "Aika kelpaa maaliajaksi");
    EXPECT_EQ(Teksti(sivu, TAPUTTELUSIVU_KANAVAN_TILA), LOYTYI);
    pftest::TypeText(sivu, TAPUTTELUSIVU_KANAVA, "Q");
    EXPECT_EQ(Teksti(sivu, TAPUTTELUSIVU_KANAVAN_TILA), EI_LOYDY);
  });
}

TEST_F(Lahtosivut, TyhjaTaputtelukanavaOnT) {
  // A blank and an emptied field both mean T, in the status text while typing and in the stored
  // value.
  for (const char* kanava : {" ", ""}) {
    // T is put among the finish channels so that it is found and OK has nothing to add or tell.
    Aseta_Maalikanavat("N1T", 3);
    // Any channel but T, so that the T stored at OK cannot be the old value.
    Taputtelukanava = 'X';
    Arkki(ASETUSSIVU_TAPUTTELU, [&](HWND arkki, HWND sivu) {
      pftest::TypeText(sivu, TAPUTTELUSIVU_KANAVA, kanava);
      EXPECT_EQ(Teksti(sivu, TAPUTTELUSIVU_KANAVAN_TILA), LOYTYI) << '"' << kanava << '"';
      pftest::Click(arkki, IDOK);
    });
    EXPECT_EQ(Taputtelukanava, 'T') << '"' << kanava << '"';
    EXPECT_EQ(Ini("Oletus", "Taputtelukanava"), "T");
  }
}

TEST_F(Lahtosivut, KayttamatonKanavaIlmoitetaanPoistuttaessaJaPeruutusEiLisaa) {
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_TAPUTTELU, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, TAPUTTELUSIVU_KANAVA, "K");
    EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_LAHTO));
    // The text on leaving says the channel is added, but the list changes only when the page is
    // applied. The explicit length of 10 keeps the zero bytes in the expected string.
    EXPECT_EQ(Maalikanavat(), std::string("N1\0\0\0\0\0\0\0\0", 10));
    pftest::Click(arkki, IDCANCEL);
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, LISATTY);
  EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
  EXPECT_EQ(vastaaja.shown[0].flags & MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
  EXPECT_EQ(Maalikanavat(), std::string("N1\0\0\0\0\0\0\0\0", 10));
  EXPECT_EQ(Taputtelukanava, 'T');
  EXPECT_FALSE(Ini_On());
}

struct Lisays {
  // Exactly ten bytes are copied from this and compared with jalkeen, so both literals must spell
  // out the whole array, zero bytes included.
  const char* ennen;
  const char* viesti;  // null: none
  const char* jalkeen;
  // The list as the file holds it, without the zero bytes at its end.
  const char* tiedostoon;
};
std::ostream& operator<<(std::ostream& o, const Lisays& l) { return o << l.tiedostoon; }

class Maalikanavan_Lisays : public Lahtosivut, public ::testing::WithParamInterface<Lisays> {};

TEST_P(Maalikanavan_Lisays, HyvaksyttaessaEnsimmaiseenVapaaseenPaikkaan) {
  const Lisays& t = GetParam();
  // Passes the length 10 because most of the lists hold zero bytes, where a string length would
  // stop too early.
  Aseta_Maalikanavat(t.ennen, 10);
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_TAPUTTELU, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, TAPUTTELUSIVU_KANAVA, "K");
    pftest::Click(arkki, IDOK);
  });
  // One message at most, though OK both checks and applies the page: the same text must not be
  // shown twice.
  EXPECT_EQ(vastaaja.Texts(), t.viesti ? std::vector<std::string>{t.viesti} : std::vector<std::string>{});
  for (const Prompt& p : vastaaja.shown) {
    EXPECT_EQ(p.caption, "Virhe");
    EXPECT_EQ(p.flags & MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
  }
  EXPECT_EQ(Maalikanavat(), std::string(t.jalkeen, 10));
  EXPECT_EQ(Taputtelukanava, 'K');
  EXPECT_EQ(Ini("Maali", "Portti"), t.tiedostoon);
  EXPECT_EQ(Ini("Oletus", "Taputtelukanava"), "K");
}

// The channel goes in at the first blank or zero byte, and what follows moves one place right. "N1
// 3" gives "N1K 3", so the 3 stays behind the blank and does not become a finish channel. In a
// full array the last byte falls off: "N1 DEFGHIJ" gives "N1K DEFGHI".
INSTANTIATE_TEST_SUITE_P(Paikat, Maalikanavan_Lisays,
                         ::testing::Values(Lisays{"N1\0\0\0\0\0\0\0\0", LISATTY, "N1K\0\0\0\0\0\0\0", "N1K"},
                                           // After a blank nothing is a finish channel, nor becomes one.
                                           Lisays{"N1 3\0\0\0\0\0\0", LISATTY, "N1K 3\0\0\0\0\0", "N1K 3"},
                                           Lisays{"N1 D\0\0\0\0\0\0", LISATTY, "N1K D\0\0\0\0\0", "N1K D"},
                                           Lisays{"N1 DEFGHIJ", LISATTY, "N1K DEFGHI", "N1K DEFGHI"},
                                           Lisays{"ABCDEFGHI\0", LISATTY, "ABCDEFGHIK", "ABCDEFGHIK"},
                                           Lisays{"\0\0\0\0\0\0\0\0\0\0", LISATTY, "K\0\0\0\0\0\0\0\0\0", "K"},
                                           // Already a finish channel: neither added nor told.
                                           Lisays{"N1K\0\0\0\0\0\0\0", nullptr, "N1K\0\0\0\0\0\0\0", "N1K"},
                                           // Every position holds a channel: told, not added.
                                           Lisays{"ABCDEFGHIJ", TAYNNA, "ABCDEFGHIJ", "ABCDEFGHIJ"}));

TEST_F(Lahtosivut, KayttamatonKanavaLisataanKaytossaVaikkaSivuJaiEteen) {
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_TAPUTTELU, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, TAPUTTELUSIVU_KANAVA, "K");
    // Apply without leaving the page: the check that runs on a page change must run here too, and
    // the list is changed before the sheet closes.
    pftest::Click(arkki, ID_APPLY_NOW);
    EXPECT_EQ(Maalikanavat(), std::string("N1K\0\0\0\0\0\0\0", 10));
    // Shown again after the apply: K is a finish channel now.
    EXPECT_EQ(Teksti(sivu, TAPUTTELUSIVU_KANAVAN_TILA), LOYTYI);
    pftest::Click(arkki, IDCANCEL);
  });
  // The closing Cancel neither takes the channel out nor repeats the message.
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{LISATTY});
  EXPECT_EQ(Maalikanavat(), std::string("N1K\0\0\0\0\0\0\0", 10));
  EXPECT_EQ(Ini("Maali", "Portti"), "N1K");
}

TEST_F(Lahtosivut, KayttoonOtettuKanavaEiLisaaJalkikateen) {
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_TAPUTTELU, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, TAPUTTELUSIVU_KANAVA, "K");
    EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_LAHTO));  // told: K would be added
    EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_TAPUTTELU));
    pftest::TypeText(sivu, TAPUTTELUSIVU_KANAVA, "1");
    // K was announced on leaving, but the addition belongs to the channel in the field at OK. 1 is
    // a finish channel already, so the list stays N1 and there is no second message.
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{LISATTY});
  EXPECT_EQ(Maalikanavat(), std::string("N1\0\0\0\0\0\0\0\0", 10));
  EXPECT_EQ(Taputtelukanava, '1');
}

TEST_F(Lahtosivut, KaytossaTaydeksiTullutListaIlmoitetaanEikaKanavaaLisata) {
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_TAPUTTELU, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, TAPUTTELUSIVU_KANAVA, "K");
    EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_LAHTO));
    // Without D, the start channel: as the finish channels of an earlier page would be applied before this one.
    Aseta_Maalikanavat("ABCEFGHIJL", 10);
    pftest::Click(arkki, IDOK);
  });
  // The first message was given while the list N1 had room. At OK the list is looked at again,
  // found full, and the second message tells that K was not added after all.
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{LISATTY, TAYNNA}));
  EXPECT_EQ(Maalikanavat(), "ABCEFGHIJL");
}

TEST_F(Lahtosivut, LahtokanavaksiTullutKanavaEiMeneMaalikanaviin) {
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_TAPUTTELU, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, TAPUTTELUSIVU_KANAVA, "K");
    EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_LAHTO));
    // The field is on the other page, so the page is fetched by its index; sivu still means the
    // keyed-time page.
    pftest::TypeText(PropSheet_IndexToHwnd(arkki, ASETUSSIVU_LAHTO), LAHTOSIVU_LAHTOKANAVA, "K");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{LISATTY});
  EXPECT_EQ(Lahto_Portti, 'K');
  // The start channel K is applied first, so adding K as a finish channel would put one channel in
  // both roles. The addition is dropped without a further message.
  EXPECT_EQ(Maalikanavat(), std::string("N1\0\0\0\0\0\0\0\0", 10));
}

TEST_F(Lahtosivut, TaputtelusivunValinnatNaytetaanJaTallennetaan) {
  // The keyed-time channel T is made a finish channel, so OK neither adds to the list nor shows a
  // message.
  Aseta_Maalikanavat("N1T", 3);
  Taputteluautomaatti = 1, Taputteluaika = 0, Taputtelumaalinaytto = 1, Taputteluvalinaytto = 0, Taputteluvirhe = 0;
  Arkki(ASETUSSIVU_TAPUTTELU, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(IsDlgButtonChecked(sivu, TAPUTTELUSIVU_AUTOMAATTI), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(sivu, TAPUTTELUSIVU_AIKA), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(sivu, TAPUTTELUSIVU_MAALINAYTTO), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(sivu, TAPUTTELUSIVU_VALINAYTTO), BST_UNCHECKED);
    // A zero in Taputteluvirhe selects the other button of the pair,
    // TAPUTTELUSIVU_VIRHEET_ROSKIIN. Clicking this one stores 1.
    EXPECT_EQ(IsDlgButtonChecked(sivu, TAPUTTELUSIVU_VIRHEET_AJANOTTOON), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(sivu, TAPUTTELUSIVU_VIRHEET_ROSKIIN), BST_CHECKED);
    for (int id : {TAPUTTELUSIVU_AUTOMAATTI, TAPUTTELUSIVU_AIKA, TAPUTTELUSIVU_MAALINAYTTO, TAPUTTELUSIVU_VALINAYTTO,
                   TAPUTTELUSIVU_VIRHEET_AJANOTTOON})
      pftest::Click(sivu, id);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Taputteluautomaatti, 0);
  EXPECT_EQ(Taputteluaika, 1);
  EXPECT_EQ(Taputtelumaalinaytto, 0);
  EXPECT_EQ(Taputteluvalinaytto, 1);
  EXPECT_EQ(Taputteluvirhe, 1);
}

TEST_F(Lahtosivut, Kuvat) {
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  ASSERT_EQ(Tee_Testisarja("D21"), 2);
  Autolisays = 2;
  Arkki(ASETUSSIVU_LAHTO, [&](HWND arkki, HWND) {
    // The picture is of the whole sheet, so it shows the page in front; the page has to be changed
    // before the second one.
    EXPECT_FALSE(pftest::SavePicture(arkki, "asetus_lahto").empty());
    EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_TAPUTTELU));
    EXPECT_FALSE(pftest::SavePicture(arkki, "asetus_taputtelu").empty());
    pftest::Click(arkki, IDCANCEL);
  });
}

}  // namespace

namespace {

// No race open: the class list holds only "(ei)" and the pages apply without touching class tables.
TEST_F(Lahtosivut, IlmanKilpailuaLuokkalistaOnTyhjaJaSivutToimivat) {
  // The class tables are freed before the sheet opens, and the assertion makes sure that the case
  // really is the one without them.
  Vapauta_Testitaulut();
  ASSERT_EQ(sarjat, nullptr);
  // Refers to a class that no longer exists: the page shows "(ei)" and stores 0 at OK.
  Autolisays = 2;
  Arkki(ASETUSSIVU_LAHTO, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(SendDlgItemMessage(sivu, LAHTOSIVU_AUTOLISAYS, CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(Teksti(sivu, LAHTOSIVU_AUTOLISAYS), "(ei)");
    EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_TAPUTTELU));
    HWND taputtelu = PropSheet_IndexToHwnd(arkki, ASETUSSIVU_TAPUTTELU);
    EXPECT_EQ(SendDlgItemMessage(taputtelu, TAPUTTELUSIVU_VALIAJAT, LB_GETCOUNT, 0, 0), 1);
    // 1 is in the finish list N1, so applying this page changes no list and brings up no message
    // that would wait for an answer.
    pftest::TypeText(taputtelu, TAPUTTELUSIVU_KANAVA, "1");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Autolisays, 0);
  EXPECT_EQ(Taputtelukanava, '1');
  EXPECT_EQ(Ini("Maali", "Autolisäys"), "0");
}

// The finish channels typed on the automation page are applied before the
// keyed-time page, which adds its channel to that list or finds it there.
TEST_F(Lahtosivut, AutomaatiosivunMaalikanavatKaytetaanEnnenLisaysta) {
  struct Tapaus {
    const char* kirjoitettu;
    std::vector<std::string> viestit;
    const char* jalkeen;
  };
  // Leaving the page gives the first message in all three cases, as the list is then still N1. At
  // OK the typed list comes first. N12 gets K as its fourth channel; N1K holds it already and is
  // left alone; the full list of ten brings the second message. In the first two the bytes after
  // the closing zero are blanks.
  for (const Tapaus& t : {Tapaus{"N12", {LISATTY}, "N12K\0     "}, Tapaus{"N1K", {LISATTY}, "N1K\0      "},
                          Tapaus{"ABCEFGHIJL", {LISATTY, TAYNNA}, "ABCEFGHIJL"}}) {
    SCOPED_TRACE(t.kirjoitettu);
    Aseta_Maalikanavat("N1", 2);
    pftest::ScriptedResponder vastaaja;
    Arkki(ASETUSSIVU_TAPUTTELU, [&](HWND arkki, HWND sivu) {
      pftest::TypeText(sivu, TAPUTTELUSIVU_KANAVA, "K");
      EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_AUTO));
      pftest::TypeText(PropSheet_IndexToHwnd(arkki, ASETUSSIVU_AUTO), AUTO_MAALIKANAVAT, t.kirjoitettu);
      pftest::Click(arkki, IDOK);
    });
    EXPECT_EQ(vastaaja.Texts(), t.viestit);
    EXPECT_EQ(Maalikanavat(), std::string(t.jalkeen, 10));
  }
}

}  // namespace

namespace {

// An applied page leaves the settings unsaved, so that shutting down saves them.
TEST_F(Lahtosivut, KaytettySivuJattaaAsetuksetTallentamatta) {
  for (std::int16_t sivu_nro : {ASETUSSIVU_LAHTO, ASETUSSIVU_TAPUTTELU}) {
    SCOPED_TRACE(sivu_nro);
    Aseta_Maalikanavat("N1T", 3);  // the keyed-time channel is in use: nothing to tell
    pftest::ScriptedResponder vastaaja;
    // Set back to "saved" in each round, since the round before ended with 0.
    asetukset_tallessa = 1;
    int tallessa = -1;
    Arkki(sivu_nro, [&](HWND arkki, HWND sivu) {
      // One check box is enough of a change to enable Apply.
      pftest::Click(sivu, sivu_nro == ASETUSSIVU_LAHTO ? LAHTOSIVU_AUTOPOIS : TAPUTTELUSIVU_AIKA);
      pftest::Click(arkki, ID_APPLY_NOW);
      // Read between Apply and Cancel, so that the 0 is known to come from the apply and not from
      // the closing of the sheet.
      tallessa = asetukset_tallessa;
      pftest::Click(arkki, IDCANCEL);
    });
    EXPECT_EQ(tallessa, 0);
    EXPECT_TRUE(vastaaja.shown.empty());
  }
}

}  // namespace

namespace {

// The start channel and the finish channels edited on their two pages in one
// opening: each page checks against what the other will apply, in either order.
TEST_F(Lahtosivut, LahtokanavaTarkistetaanToisenSivunMuokkaustaVasten) {
  struct Tapaus {
    // The page opened and edited first. The other one is then in front at OK, and its check gives
    // the message: the start page reports a clash without naming the channel, the automation page
    // names the E.
    std::int16_t ensin;
    const char* viesti;
  };
  for (const Tapaus& t : {Tapaus{ASETUSSIVU_AUTO, "Sama tunnus lähdössä ja maalissa"},
                          Tapaus{ASETUSSIVU_LAHTO, "Aikakanavatunnus (E) sekä lähdössä ja maalissa"}}) {
    SCOPED_TRACE(t.ensin);
    Aseta_Maalikanavat("N1", 2);
    Lahto_Portti = 'D';
    pftest::ScriptedResponder vastaaja;
    bool jai_auki = false;
    Arkki(t.ensin, [&](HWND arkki, HWND) {
      const std::int16_t toinen = t.ensin == ASETUSSIVU_AUTO ? ASETUSSIVU_LAHTO : ASETUSSIVU_AUTO;
      for (std::int16_t sivu_nro : {t.ensin, toinen}) {
        if (sivu_nro != t.ensin) {
          // The first page can be left, as its E does not yet clash with anything: the other page
          // still holds its old value.
          EXPECT_TRUE(PropSheet_SetCurSel(arkki, sivu_nro));
        }
        const HWND sivu = PropSheet_IndexToHwnd(arkki, sivu_nro);
        if (sivu_nro == ASETUSSIVU_AUTO) {
          pftest::TypeText(sivu, AUTO_MAALIKANAVAT, "N1E");
        } else {
          pftest::TypeText(sivu, LAHTOSIVU_LAHTOKANAVA, "E");
        }
      }
      pftest::Click(arkki, IDOK);
      // Noted before Cancel closes the sheet; the refused OK must have left it open.
      jai_auki = IsWindow(arkki);
      pftest::Click(arkki, IDCANCEL);
    });
    EXPECT_TRUE(jai_auki);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, t.viesti);
    // Neither edit may be applied when the check fails, not even that of the page which was valid
    // when it was left.
    EXPECT_EQ(Lahto_Portti, 'D');
    EXPECT_EQ(Maalikanavat(), std::string("N1\0\0\0\0\0\0\0\0", 10));
  }
}

}  // namespace
