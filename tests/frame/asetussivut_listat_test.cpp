// The settings pages of result lists and start lists, driven through the real
// settings sheet.
#include "frame/asetussivut_listat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/paivamaarat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "results/sivuotsikot.h"
#include "results/tulosteet.h"
#include "support/asetusarkki_testi.h"

namespace {

// Menu item whose text and check mark follow the club-name setting; Valikkoteksti and
// Valikko_Merkitty look it up by this id, not by position.
constexpr UINT SEURAKOMENTO = 40321;
// Sort key codes as SequenceInfo and ColorInfo hold them. SequenceInfo stores a descending key as
// the negated code, so club name descending is -102; 0 means no key.
constexpr int SEURAN_NIMI = 102;
constexpr int KILPAILIJAN_NIMI = 99;

// Common fixture for both pages. SetUp gives each test the same menu and start values, which is
// why the tests can expect fixed texts and numbers when a page opens.
class Listasivut : public Asetusarkkitesti {
 protected:
  // Every setting the two pages read or write.
  std::vector<Asetuksen_Paikka> Asetukset() const override {
    return {Paikka(Maali_Tulostustarkkuus), Paikka(Kisa_aika), Paikka(Plussaero), Paikka(Tulostus_Ulkopuoliset),
            Paikka(Tulostus_Vaintulos), Paikka(Tulostus_Poissaolijat), Paikka(Tulostus_Keskeytykset),
            Paikka(Bonusvajat), Paikka(Seurakisa), Paikka(Seurakisaerittely), Paikka(Tarkkasyntaika),
            Paikka(Sarjaotsikkoviivat), Paikka(Tilastot), Paikka(TulosRatatiedot), Paikka(Sarjatilasto),
            Paikka(varoitukset), Paikka(Tulosmaakoodi), Paikka(Lisepois), Paikka(Pisteetkokonaislukuina),
            Paikka(Lyckytpois), Paikka(TulostaFF), Paikka(Seuranimipituus), Paikka(tulostuksen_rivimalli),
            Paikka(tulostuksen_historia), Paikka(Sarake), Paikka(SPOMAERITTELY), Paikka(SPVIESTIJOUKKUE),
            Paikka(SPVIESTIVIEJA), Paikka(Viestimaali), Paikka(Sivu), Paikka(kopiot), Paikka(autokopiot),
            Paikka(Sivunvaihto), Paikka(DNS), Paikka(Rivikatko), Paikka(ei_sivun_aikaleimaa),
            Paikka(Ratatiedot), Paikka(Kokoonpanonseuranimet), Paikka(Karsinatulostus), Paikka(Yhteen),
            Paikka(Sequence), Paikka(SequenceInfo), Paikka(ColorInfo), Paikka(Startlistmodel),
            Paikka(Startlistcol1), Paikka(Startlistcol2), Paikka(asetukset_tallessa),
            Paikka(paaikkuna)};
  }

  // The order matters: the base goes first because ikkuna_ is used right after it, and the
  // resources are registered before LoadMenu asks for the menu by name. The setting values come
  // last, so nothing done earlier in the set-up can override them.
  void SetUp() override {
    Asetusarkkitesti::SetUp();
    Rekisteroi_Resurssit();
    HMENU valikko = LoadMenu(GetModuleHandle(nullptr), "TULOS");
    ASSERT_NE(valikko, nullptr);
    SetMenu(ikkuna_, valikko);
    // The test window also acts as the program's main window, so code that goes through paaikkuna
    // reaches the same menu that the tests read through ikkuna_.
    paaikkuna = ikkuna_;
    // Known values, whatever ran before.
    Maali_Tulostustarkkuus = '?';
    Plussaero = '+';
    Seurakisa = 0;
    Seurakisaerittely = 0;
    // 21 is shown as "Tulosrivi" and 22 as "Kaksirivinen". Starting at 21 means the second row of
    // columns is closed when the page opens.
    tulostuksen_rivimalli = 21;
    tulostuksen_historia = 3;
    // Codes of the six column choices: the first three belong to the first row, the last three to
    // the second. For example 61 shows as "Maa/Piiri", 63 as "Lähtöaika" and 64 as "Maaliaika".
    const std::uint8_t sarakkeet[6] = {61, 49, 51, 63, 64, 60};
    // The length comes from the destination, so the local array must have at least as many bytes
    // as Sarake; if Sarake grows, this list has to grow with it.
    std::memcpy(Sarake, sarakkeet, sizeof Sarake);
    Sivu = 64;
    kopiot = 1;
    autokopiot = 0;
    Seuranimipituus = 36;
    Kokoonpanonseuranimet = 1;
    // Keys: start time (103), then number (97), then none (0). ColorInfo below holds 103 as well,
    // so the colour button of the first key is the one checked at the start.
    SequenceInfo[0] = 103, SequenceInfo[1] = 97, SequenceInfo[2] = 0;
    ColorInfo = 103;
    Startlistmodel = 1;
    Startlistcol1 = 2;
    Startlistcol2 = 3;
  }

  static bool Valittu(HWND sivu, int id) { return IsDlgButtonChecked(sivu, id) == BST_CHECKED; }
  static bool Kaytossa(HWND sivu, int id) { return IsWindowEnabled(GetDlgItem(sivu, id)) != FALSE; }
  // Picks the item of the combo box as the operator would.
  static void Valitse(HWND sivu, int id, const char* teksti) {
    // The search starts at the top of the list (-1) and needs the whole text to match. A missing
    // text gives a negative index, and the assertion then leaves this helper before a choice is
    // made, though the calling test goes on.
    const LRESULT i =
        SendMessage(GetDlgItem(sivu, id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(teksti));
    ASSERT_GE(i, 0) << teksti;
    // Chosen through the helper rather than by a bare CB_SETCURSEL, which sends the page no change
    // notice; tests rely on the page reacting at once, for example by opening the second column
    // row.
    pftest::ChooseComboItem(sivu, id, static_cast<int>(i));
  }
  // Returns the text the operator sees, not the stored code. With nothing selected it returns a
  // marker, so a failed comparison is readable and no text is asked for index -1. CB_GETLBTEXT
  // takes no buffer size, so the buffer must be longer than the longest item.
  static std::string Valinta(HWND sivu, int id) {
    HWND lista = GetDlgItem(sivu, id);
    const LRESULT i = SendMessage(lista, CB_GETCURSEL, 0, 0);
    if (i < 0) return "(ei valintaa)";
    char teksti[200] = "";
    SendMessage(lista, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
    return teksti;
  }
  // The text is read from the live menu on every call, so it shows what an apply has just changed.
  // The buffer starts out empty, so an item that is not found reads as an empty string.
  std::string Valikkoteksti() const {
    char teksti[100] = "";
    GetMenuString(GetMenu(ikkuna_), SEURAKOMENTO, teksti, sizeof teksti, MF_BYCOMMAND);
    return teksti;
  }
  bool Valikko_Merkitty() const {
    return (GetMenuState(GetMenu(ikkuna_), SEURAKOMENTO, MF_BYCOMMAND) & MF_CHECKED) != 0;
  }

};

// ---- The result-list page ----------------------------------------------------------------

TEST_F(Listasivut, KaksirivinenAvaaToisenSarakerivinJaTulosriviSulkee) {
  // Arkki opens the sheet on the given page and runs the body against it. The body has to end by
  // clicking OK or Cancel; stored values are compared after Arkki returns, because OK is what
  // applies them.
  Arkki(ASETUSSIVU_TULOSTE, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Valinta(sivu, TULOSTESIVU_RIVIMALLI), "Tulosrivi");
    EXPECT_EQ(Valinta(sivu, TULOSTESIVU_SARAKE_1), "Maa/Piiri");
    EXPECT_EQ(Valinta(sivu, TULOSTESIVU_SARAKE_4), "Lähtöaika");
    EXPECT_EQ(Valinta(sivu, TULOSTESIVU_SARAKE_4 + 1), "Maaliaika");
    // The loop relies on the control ids of each column row being consecutive: SARAKE_1 + i for
    // the first row, SARAKE_4 + i for the second.
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(Kaytossa(sivu, TULOSTESIVU_SARAKE_1 + i));
      EXPECT_FALSE(Kaytossa(sivu, TULOSTESIVU_SARAKE_4 + i));
    }
    Valitse(sivu, TULOSTESIVU_RIVIMALLI, "Kaksirivinen");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Kaytossa(sivu, TULOSTESIVU_SARAKE_4 + i)) << i;
    // Changes the last column while its row is open and then closes the row again, to show that a
    // disabled box still takes part in the apply.
    Valitse(sivu, TULOSTESIVU_SARAKE_4 + 2, "Pisteet");
    Valitse(sivu, TULOSTESIVU_RIVIMALLI, "Tulosrivi");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Kaytossa(sivu, TULOSTESIVU_SARAKE_4 + i)) << i;
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulostuksen_rivimalli, 21);
  // The second row keeps its codes, also the one chosen while it was open.
  const std::vector<int> odotetut = {61, 49, 51, 63, 64, 58};
  EXPECT_EQ(std::vector<int>(Sarake, Sarake + 6), odotetut);
  EXPECT_EQ(Ini("Tulostus", "Rivimalli"), "Tulosrivi");
  // The INI file holds the item's text, while memory holds its code: "Pisteet" here is the 58 at
  // the end of Sarake.
  EXPECT_EQ(Ini("Tulostus", "Sarake_6"), "Pisteet");
}

TEST_F(Listasivut, KaksirivisenaTallennettuNayttaaToisenRivin) {
  // Set before the sheet opens, so the second row must be enabled from the stored value alone,
  // without any change in the combo box.
  tulostuksen_rivimalli = 22;
  Arkki(ASETUSSIVU_TULOSTE, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Valinta(sivu, TULOSTESIVU_RIVIMALLI), "Kaksirivinen");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Kaytossa(sivu, TULOSTESIVU_SARAKE_4 + i));
    Valitse(sivu, TULOSTESIVU_HISTORIA, "Kierroshistoria");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulostuksen_rivimalli, 22);
  EXPECT_EQ(tulostuksen_historia, 4);
  // Unlike the row model and the columns, the history kind is written to the INI file as its
  // number.
  EXPECT_EQ(Ini("Tulostus", "HISTORIA"), "4");
}

// A kind the list does not offer shows the first item, a column "Loppunopeus"; an apply stores what shows.
TEST_F(Listasivut, TuntematonKoodiNakyyEnsimmaisena) {
  tulostuksen_historia = 13;
  Sarake[0] = 200;
  Arkki(ASETUSSIVU_TULOSTE, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Valinta(sivu, TULOSTESIVU_HISTORIA), " -ei mitään-");
    EXPECT_EQ(Valinta(sivu, TULOSTESIVU_SARAKE_1), "Loppunopeus");
    pftest::Click(arkki, IDOK);
  });
  // 60 is the code of the first history item and 70 that of "Loppunopeus". Opening the page and
  // pressing OK is therefore enough to replace 13 and 200, even if the operator touches nothing.
  EXPECT_EQ(tulostuksen_historia, 60);
  EXPECT_EQ(Sarake[0], 70);
}

// One case: the text typed in the field, the character stored from it, and the text shown when the
// page is opened again.
struct Etumerkki {
  const char* kirjoitettu;
  char tallennettu;
  const char* naytetty;
};
// Lets the test framework print the typed text of a failing case; without it the struct would be
// printed as raw bytes, mostly pointer values.
std::ostream& operator<<(std::ostream& o, const Etumerkki& e) { return o << '"' << e.kirjoitettu << '"'; }

class Etumerkit : public Listasivut, public ::testing::WithParamInterface<Etumerkki> {};

// Two rounds through the sheet: the first types and applies, the second reopens the page to see
// how the stored character is shown. The second ends in Cancel, as it only reads.
TEST_P(Etumerkit, TyhjaOnValilyontiJaNakyyTyhjana) {
  const Etumerkki& t = GetParam();
  Arkki(ASETUSSIVU_TULOSTE, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, TULOSTESIVU_PLUSSAERO), "+");
    SetDlgItemText(sivu, TULOSTESIVU_PLUSSAERO, t.kirjoitettu);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Plussaero, t.tallennettu);
  Arkki(ASETUSSIVU_TULOSTE, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, TULOSTESIVU_PLUSSAERO), t.naytetty);
    pftest::Click(arkki, IDCANCEL);
  });
}

// An empty field and a space both store ' ', which is shown as an empty field. "\x1f" is the code
// just below the space (0x20) and is stored as a space too, while "-" comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Merkit, Etumerkit,
                         ::testing::Values(Etumerkki{"", ' ', ""}, Etumerkki{" ", ' ', ""},
                                           Etumerkki{"-", '-', "-"}, Etumerkki{"\x1f", ' ', ""}));

TEST_F(Listasivut, SeuratilanneAvaaUrheilijatHeti) {
  Arkki(ASETUSSIVU_TULOSTE, [&](HWND arkki, HWND sivu) {
    EXPECT_FALSE(Valittu(sivu, TULOSTESIVU_SEURAKISA));
    // The breakdown box depends on the club contest box. It must open on the click itself, before
    // any apply, or both could not be chosen in one visit to the page.
    EXPECT_FALSE(Kaytossa(sivu, TULOSTESIVU_SEURAKISAERITTELY));
    pftest::Click(sivu, TULOSTESIVU_SEURAKISA);
    EXPECT_TRUE(Kaytossa(sivu, TULOSTESIVU_SEURAKISAERITTELY));
    pftest::Click(sivu, TULOSTESIVU_SEURAKISAERITTELY);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Seurakisa, 1);
  EXPECT_EQ(Seurakisaerittely, 1);
  EXPECT_EQ(Ini("Tulostus", "Seurakisaerittely"), "1");
}

TEST_F(Listasivut, TarkkuusOnValitunNapinKoodi) {
  Arkki(ASETUSSIVU_TULOSTE, [&](HWND arkki, HWND sivu) {
    // SetUp stored '?', which belongs to the third button. The thousandths button stores '@', so
    // the setting holds a character code and not the button's index.
    EXPECT_TRUE(Valittu(sivu, TULOSTESIVU_TARKKUUS_1 + 2));
    pftest::Click(sivu, TULOSTESIVU_TARKKUUS_1000);
    EXPECT_FALSE(Valittu(sivu, TULOSTESIVU_TARKKUUS_1 + 2));
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Maali_Tulostustarkkuus, '@');
}

// Each check box reaches its own setting, and the INI key of that setting.
struct Rasti {
  int id;
  // Points at the live setting, so one table serves both to clear the values before the sheet
  // opens and to read them after the apply.
  unsigned char* arvo;
  const char* osio;
  const char* avain;
};

TEST_F(Listasivut, JokainenRastiOmaanAsetukseensa) {
  const Rasti rastit[] = {
      {TULOSTESIVU_KISA_AIKA, &Kisa_aika, "Tulostus", "Kisa_aika"},
      {TULOSTESIVU_ULKOPUOLISET, &Tulostus_Ulkopuoliset, "Tulostus", "Ulkopuoliset"},
      {TULOSTESIVU_VAINTULOS, &Tulostus_Vaintulos, "Tulostus", "Vaintulos"},
      {TULOSTESIVU_POISSAOLIJAT, &Tulostus_Poissaolijat, "Tulostus", "Poissaolijat"},
      {TULOSTESIVU_KESKEYTYKSET, &Tulostus_Keskeytykset, "Tulostus", "Keskeytykset"},
      {TULOSTESIVU_BONUSVAJAT, &Bonusvajat, "Tulostus", "Bonusvajat"},
      {TULOSTESIVU_TARKKASYNTAIKA, &Tarkkasyntaika, "Oletus", "Tarkkasyntaika"},
      {TULOSTESIVU_SARJAOTSIKKOVIIVAT, &Sarjaotsikkoviivat, "Oletus", "Sarjaotsikkoviivat"},
      {TULOSTESIVU_TILASTOT, &Tilastot, "Tulostus", "Tilastot"},
      {TULOSTESIVU_RATATIEDOT, &TulosRatatiedot, "Tulostus", "TulosRatatiedot"},
      {TULOSTESIVU_SARJATILASTO, &Sarjatilasto, "Tulostus", "Sarjatilasto"},
      {TULOSTESIVU_MAAKOODI, &Tulosmaakoodi, "Tulostus", "Tulosmaakoodi"},
      {TULOSTESIVU_LISEPOIS, &Lisepois, "Tulostus", "Lisepois"},
      {TULOSTESIVU_PISTEET_KOKONAISLUKUINA, &Pisteetkokonaislukuina, "Oletus", "Pisteetkokonaislukuina"},
      {TULOSTESIVU_LYCKYTPOIS, &Lyckytpois, "Tulostus", "Lyckytpois"},
      {TULOSTESIVU_PHOTO, &TulostaFF, "Tulostus", "TulostaFF"},
      {TULOSTESIVU_VAIHTOTILANTEET, &SPVIESTIJOUKKUE, "Tulostus", "SPVIESTIJOUKKUE"},
      {TULOSTESIVU_OSUUSAJAT, &SPVIESTIVIEJA, "Tulostus", "SPVIESTIVIEJÄ"},
      {TULOSTESIVU_VIESTIMAALI, &Viestimaali, "Tulostus", "Viestimaali"},
  };
  // All start from 0 before the page is filled, so each box must show unchecked and a single click
  // must turn it to 1.
  for (const Rasti& r : rastit) *r.arvo = 0;
  varoitukset = 0;
  // This setting is a pair of radio buttons and not a check box, so it is tested apart from the
  // table: 1 selects TULOSTESIVU_PARISPRINTTI_OMAT, and choosing TULOSTESIVU_PARISPRINTTI_VIESTINA
  // stores 0.
  SPOMAERITTELY = 1;
  Arkki(ASETUSSIVU_TULOSTE, [&](HWND arkki, HWND sivu) {
    for (const Rasti& r : rastit) {
      EXPECT_FALSE(Valittu(sivu, r.id)) << r.avain;
      pftest::Click(sivu, r.id);
    }
    pftest::Click(sivu, TULOSTESIVU_VAROITUKSET);
    EXPECT_TRUE(Valittu(sivu, TULOSTESIVU_PARISPRINTTI_OMAT));
    pftest::Click(sivu, TULOSTESIVU_PARISPRINTTI_VIESTINA);
    pftest::Click(arkki, IDOK);
  });
  for (const Rasti& r : rastit) {
    EXPECT_EQ(*r.arvo, 1) << r.avain;
    EXPECT_EQ(Ini(r.osio, r.avain), "1") << r.avain;
  }
  EXPECT_EQ(varoitukset, 1);
  EXPECT_EQ(SPOMAERITTELY, 0);
  EXPECT_EQ(Ini("Tulostus", "SPOMAERITTELY"), "0");
}

// A number the setting cannot hold is refused rather than stored as another.
TEST_F(Listasivut, LiianSuuriRivimaaraEiPaastaPois) {
  // Created before the sheet opens so that it is in place when the refusal message comes up; the
  // texts it has collected are compared at the end.
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_TULOSTE, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, TULOSTESIVU_SIVU), "64");
    pftest::TypeText(sivu, TULOSTESIVU_SIVU, "40000");
    pftest::Click(arkki, IDOK);
    // After the refused OK the sheet is still open on the same page. The page constant doubles as
    // the page's index in the sheet.
    EXPECT_EQ(static_cast<int>(SendMessage(arkki, PSM_GETCURRENTINDEX, 0, 0)), ASETUSSIVU_TULOSTE);
    // 32767 is the top of the signed 16-bit range and must still be accepted. 40000 in 16 bits
    // would turn into -25536.
    pftest::TypeText(sivu, TULOSTESIVU_SIVU, "32767");
    pftest::TypeText(sivu, TULOSTESIVU_KOPIOT, "3");
    pftest::Click(arkki, IDOK);
  });
  // Exactly one message: 40000 was refused once, and the second OK went through without any.
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Luku on liian suuri tähän asetukseen."}));
  EXPECT_EQ(Sivu, 32767);
  EXPECT_EQ(kopiot, 3);
}

// ---- The start-list page -----------------------------------------------------------------

TEST_F(Listasivut, SeuraLaskevanaJaNimiVarillaToisena) {
  Arkki(ASETUSSIVU_LAHTOLISTA, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Valinta(sivu, LAHTOLISTASIVU_AVAIN_1), "Kilpailijan lähtöaika");
    EXPECT_EQ(Valinta(sivu, LAHTOLISTASIVU_AVAIN_1 + 1), "Kilpailijan numero");
    EXPECT_EQ(Valinta(sivu, LAHTOLISTASIVU_AVAIN_1 + 2), " -ei mitään-");
    EXPECT_TRUE(Valittu(sivu, LAHTOLISTASIVU_VARI_1));
    // Both keys are replaced, the first also set to descending, and the colour is moved to the
    // second, so one apply covers field, direction and colour together.
    Valitse(sivu, LAHTOLISTASIVU_AVAIN_1, "Seuran nimi");
    pftest::Click(sivu, LAHTOLISTASIVU_LASKEVA_1);
    Valitse(sivu, LAHTOLISTASIVU_AVAIN_1 + 1, "Kilpailijan nimi");
    pftest::Click(sivu, LAHTOLISTASIVU_VARI_1 + 1);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(SequenceInfo[0], -SEURAN_NIMI);
  EXPECT_EQ(SequenceInfo[1], KILPAILIJAN_NIMI);
  EXPECT_EQ(SequenceInfo[2], 0);
  // The colour is stored as the code of the field, not as the position of the key. Choosing the
  // second colour button therefore stores 99, the competitor's name.
  EXPECT_EQ(ColorInfo, KILPAILIJAN_NIMI);
  // The three keys go into one INI value in order, separated by commas, with the minus sign for
  // descending and the unused third key as 0.
  EXPECT_EQ(Ini("Tulostus", "SequenceInfo"), "-102,99,0");
  EXPECT_EQ(Ini("Tulostus", "ColorInfo"), "99");
}

struct Varinaytto {
  std::int16_t avaimet[3];
  std::int16_t vari;
  // Control id of the one colour button expected to be checked, not its index.
  int valittu;
};
std::ostream& operator<<(std::ostream& o, const Varinaytto& v) {
  return o << v.avaimet[0] << "," << v.avaimet[1] << "," << v.avaimet[2] << " / " << v.vari;
}

class Varinaytot : public Listasivut, public ::testing::WithParamInterface<Varinaytto> {};

TEST_P(Varinaytot, VariNakyyAvaimenKohdalla) {
  const Varinaytto& t = GetParam();
  // Replaces the keys and colour from SetUp; this has to come before the sheet opens, since the
  // page is compared against these values as soon as it is shown.
  for (int i = 0; i < 3; ++i) SequenceInfo[i] = t.avaimet[i];
  ColorInfo = t.vari;
  Arkki(ASETUSSIVU_LAHTOLISTA, [&](HWND arkki, HWND sivu) {
    for (int i = 0; i < 3; ++i) {
      // Checks all three buttons, so exactly one may be on. The descending box must match the sign
      // of the key, and an unused key (0) leaves it unchecked.
      EXPECT_EQ(Valittu(sivu, LAHTOLISTASIVU_VARI_1 + i), LAHTOLISTASIVU_VARI_1 + i == t.valittu) << i;
      EXPECT_EQ(Valittu(sivu, LAHTOLISTASIVU_LASKEVA_1 + i), t.avaimet[i] < 0) << i;
    }
    pftest::Click(arkki, IDOK);
  });
  // Applied unchanged, the keys and the colour stay.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SequenceInfo[i], t.avaimet[i]) << i;
}

// The colour is matched to the keys without regard to sign: colour 97 finds key -97 in second
// place, and colour 102 finds -102 in first. When several keys match, the last one is shown.
INSTANTIATE_TEST_SUITE_P(
    Avaimet, Varinaytot,
    ::testing::Values(
        // The first two keys the same field: the colour is shown on the second.
        Varinaytto{{99, 99, 0}, 99, LAHTOLISTASIVU_VARI_1 + 1},
        Varinaytto{{102, -97, 0}, 97, LAHTOLISTASIVU_VARI_1 + 1},
        Varinaytto{{102, 97, -108}, 108, LAHTOLISTASIVU_VARI_1 + 2},
        Varinaytto{{-102, 97, 108}, 102, LAHTOLISTASIVU_VARI_1},
        // A colour no key names: the first.
        Varinaytto{{102, 97, 108}, 5, LAHTOLISTASIVU_VARI_1}));

// One case: the state of the box after the click, and the menu text and check mark that must
// follow from it.
struct Seuranakyvyys {
  bool rasti;
  const char* teksti;
  bool merkitty;
};
std::ostream& operator<<(std::ostream& o, const Seuranakyvyys& s) { return o << s.rasti; }

class Seuranakyvyydet : public Listasivut, public ::testing::WithParamInterface<Seuranakyvyys> {};

TEST_P(Seuranakyvyydet, ValikkoNayttaaAsetuksen) {
  const Seuranakyvyys& t = GetParam();
  // The menu shows the opposite of what is about to be chosen.
  Kokoonpanonseuranimet = t.rasti ? 0 : 1;
  // The placeholder text matches neither expected text, so the test passes only if the apply
  // writes the menu text itself.
  ModifyMenu(GetMenu(ikkuna_), SEURAKOMENTO, MF_BYCOMMAND | MF_STRING, SEURAKOMENTO, "(alussa)");
  // Done after ModifyMenu, because that call sets the item's state as well as its text and would
  // clear a check mark set earlier.
  CheckMenuItem(GetMenu(ikkuna_), SEURAKOMENTO, MF_BYCOMMAND | (t.rasti ? MF_UNCHECKED : MF_CHECKED));
  Arkki(ASETUSSIVU_LAHTOLISTA, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Valittu(sivu, LAHTOLISTASIVU_KOKOONPANON_SEURAT), !t.rasti);
    // One click turns the box from the opposite state to the wanted one: for rasti true it opens
    // unchecked and is applied as checked.
    pftest::Click(sivu, LAHTOLISTASIVU_KOKOONPANON_SEURAT);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Kokoonpanonseuranimet, t.rasti ? 1 : 0);
  EXPECT_EQ(Valikkoteksti(), t.teksti);
  EXPECT_EQ(Valikko_Merkitty(), t.merkitty);
  EXPECT_EQ(Ini("Tulostus", "Kokoonpanonseuranimet"), t.rasti ? "1" : "0");
}

INSTANTIATE_TEST_SUITE_P(Valikko, Seuranakyvyydet,
                         ::testing::Values(Seuranakyvyys{false, "&Ei omaa seuraa näkyvissä", false},
                                           Seuranakyvyys{true, "&Jokaisella oma seura näkyvissä", true}));

TEST_F(Listasivut, PaperilistanMalliJaSarakkeet) {
  // 20 is the model behind the own-list box and 1 the usual list. The column settings hold the
  // offset of the chosen button from the first one in its group.
  Startlistmodel = 20;
  Startlistcol1 = 3;
  Startlistcol2 = 12;  // beyond the choices: "Tyhjä"
  Arkki(ASETUSSIVU_LAHTOLISTA, [&](HWND arkki, HWND sivu) {
    EXPECT_TRUE(Valittu(sivu, LAHTOLISTASIVU_OMA_LISTA));
    EXPECT_TRUE(Valittu(sivu, LAHTOLISTASIVU_SARAKE1_ENSIMMAINEN + 3));
    // Offset 8 is the "Tyhjä" button, which stands in for the stored 12. The click below replaces
    // it with offset 0.
    EXPECT_TRUE(Valittu(sivu, LAHTOLISTASIVU_SARAKE2_ENSIMMAINEN + 8));
    pftest::Click(sivu, LAHTOLISTASIVU_SARAKE1_ENSIMMAINEN + 6);
    EXPECT_FALSE(Valittu(sivu, LAHTOLISTASIVU_SARAKE1_ENSIMMAINEN + 3));
    pftest::Click(sivu, LAHTOLISTASIVU_SARAKE2_ENSIMMAINEN);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Startlistmodel, 20);
  // 6 and 0 are the offsets of the two buttons clicked, each stored in the setting of its own
  // column.
  EXPECT_EQ(Startlistcol1, 6);
  EXPECT_EQ(Startlistcol2, 0);

  Startlistmodel = 7;  // neither: shown unchecked, stored as the usual list
  Arkki(ASETUSSIVU_LAHTOLISTA, [&](HWND arkki, HWND sivu) {
    EXPECT_FALSE(Valittu(sivu, LAHTOLISTASIVU_OMA_LISTA));
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Startlistmodel, 1);
}

// The time-stamp option has no INI key: applied, it lasts for the run only.
TEST_F(Listasivut, AikaleimatonLahtolistaEiMeneTiedostoon) {
  // SetUp does not give this option a value, so the test sets its own starting point.
  ei_sivun_aikaleimaa = false;
  Arkki(ASETUSSIVU_LAHTOLISTA, [&](HWND arkki, HWND sivu) {
    EXPECT_FALSE(Valittu(sivu, LAHTOLISTASIVU_ILMAN_AIKALEIMAA));
    pftest::Click(sivu, LAHTOLISTASIVU_ILMAN_AIKALEIMAA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_TRUE(ei_sivun_aikaleimaa);
  const std::string ini = Lue_Tiedosto(Polku("Vantra.ini"));
  // Shows that the apply did write a file; otherwise the search below would succeed on an empty
  // text.
  EXPECT_FALSE(ini.empty());
  // The word is searched for without its first letter, so that a key would be found whether it
  // began with a capital or not.
  EXPECT_EQ(ini.find("ikaleima"), std::string::npos);
}

// ---- Pictures ---------------------------------------------------------------------------

TEST_F(Listasivut, Kuvat) {
  // Saves a picture of each page with the values from SetUp. Both sheets are closed with Cancel,
  // so nothing is applied, and the test only requires a non-empty result from the save.
  Arkki(ASETUSSIVU_TULOSTE, [&](HWND arkki, HWND sivu) {
    EXPECT_FALSE(pftest::SavePicture(sivu, "asetus_tuloste").empty());
    pftest::Click(arkki, IDCANCEL);
  });
  Arkki(ASETUSSIVU_LAHTOLISTA, [&](HWND arkki, HWND sivu) {
    EXPECT_FALSE(pftest::SavePicture(sivu, "asetus_lahtolista").empty());
    pftest::Click(arkki, IDCANCEL);
  });
}

}  // namespace
