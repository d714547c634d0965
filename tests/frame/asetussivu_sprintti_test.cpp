// The settings sheet's page "Eräkaaviot": the sprint heat charts.
#include "frame/asetussivu_sprintti.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>

#include "frame/asetusarkki.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/lajiasetukset.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/asetusarkki_testi.h"
#include "support/testikansio.h"

namespace {

bool Sallittu(HWND sivu, int id) { return IsWindowEnabled(GetDlgItem(sivu, id)) != FALSE; }
bool Valittu(HWND sivu, int id) { return IsDlgButtonChecked(sivu, id) == BST_CHECKED; }

// Takes the section too, because the chart patterns can go to "FIS" as well as to "Sprint".
std::string Asetus(const char* osio, const char* avain) {
  char arvo[100] = "";
  GetPrivateProfileString(osio, avain, "<ei>", arvo, sizeof arvo, ini_polku);
  return arvo;
}

// The places of a pattern, all eight slots.
std::string Paikat(const std::uint8_t (&kaavio)[8]) {
  std::ostringstream ulos;
  // The cast makes the 8-bit places print as numbers, not as characters. Unused slots show as
  // zeros: a pattern of two places gives "1,10,0,0,0,0,0,0".
  for (int i = 0; i < 8; ++i) ulos << (i > 0 ? "," : "") << static_cast<int>(kaavio[i]);
  return ulos.str();
}

// Every heat-chart setting as one line, to see that nothing changed.
std::string Kaikki(const Sprinttiasetukset& s) {
  std::ostringstream ulos;
  // The unary plus widens the byte-sized fields so that they print as numbers. HEATS is taken with
  // its full size, so that bytes after a terminator count in the comparison too. A setting left
  // out here could change without FisSprinttiJaPeruutusEiMuutaMitaan noticing.
  ulos << +s.FIS << ' ' << +s.HSompa << ' ' << s.Jatkoon << ' ' << +s.Uudet_numerot << ' ' << s.ERAKESTO << ' '
       << +s.Erotin << ' ' << std::string(s.HEATS, sizeof s.HEATS) << ' ' << s.ALKUERAT << ' ' << +s.OnAlkuerat << ' '
       << s.VALIERAT << ' ' << s.AlkuParhaat << ' ' << s.AlkuLucky << ' ' << s.Parasta << ' ' << s.Ajalla << ' '
       << s.FIN_Parasta << ' ' << s.FIN_Ajalla << ' ' << s.PS_Finaaliin << ' ' << +s.OmatFinaalit << ' '
       << +s.B_finaali << ' ' << +s.Tunnistimet;
  for (const auto& kaavio : s.QUARTER) ulos << " [" << Paikat(kaavio) << ']';
  return ulos.str();
}

// Tests set the global sprinttiasetukset, open the sheet through Sivulla, and act on the page in a
// script. What the page showed is copied to locals inside the script and compared after the sheet
// has closed; what was applied is then read from the global and from the settings file.
class Sprinttisivu : public Asetusarkkitesti {
 protected:
  // Hands the base fixture the places of the settings these tests write: the whole chart structure
  // and the saved flag.
  std::vector<Asetuksen_Paikka> Asetukset() const override {
    return {Paikka(sprinttiasetukset), Paikka(asetukset_tallessa)};
  }
  void SetUp() override {
    Asetusarkkitesti::SetUp();
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    // The loader's defaults, whatever ran before.
    sprinttiasetukset = Sprinttiasetukset{};
    asetussivu = ASETUSSIVU_SPRINTTI;
  }

  // Shows the sheet on the page and runs the script in it; the sheet is
  // cancelled when the script leaves it open.
  void Sivulla(const std::function<void(HWND arkki, HWND sivu)>& skripti) { Arkki(ASETUSSIVU_SPRINTTI, skripti); }

  // A chart that is neither the federation's nor the older cup chart.
  static void Viritelma() {
    // With both flags zero the page treats the chart as the user's own, where the patterns and
    // counts are free to edit.
    sprinttiasetukset.FIS = 0;
    sprinttiasetukset.HSompa = 0;
  }
};

// ---- Heat patterns ---------------------------------------------------------------------

TEST_F(Sprinttisivu, KolmeAlkueraaSalliiKolmeKaaviotaJaMuutSailyvat) {
  Viritelma();
  sprinttiasetukset.ALKUERAT = 3;
  sprinttiasetukset.OnAlkuerat = 1;
  // Filled in the script and checked after the sheet is gone. The values start as false and empty,
  // so the expected true ones can only come from the page.
  bool sallittu[5] = {};
  std::string teksti[5];
  Sivulla([&](HWND arkki, HWND sivu) {
    for (int i = 0; i < 5; ++i) {
      sallittu[i] = Sallittu(sivu, SPRINTTI_KAAVIO_1 + i);
      teksti[i] = Teksti(sivu, SPRINTTI_KAAVIO_1 + i);
    }
    // Typed over: just these places. A disabled field is not read, whatever it holds.
    pftest::TypeText(sivu, SPRINTTI_KAAVIO_1, "1,10");
    pftest::TypeText(sivu, SPRINTTI_KAAVIO_1 + 2, "");
    // Set directly, as the field is disabled with three heats. The fourth pattern must still be
    // 2,9,12,19,22,29 after OK.
    SetDlgItemText(sivu, SPRINTTI_KAAVIO_1 + 3, "7,8");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_TRUE(sallittu[0]);
  EXPECT_TRUE(sallittu[1]);
  EXPECT_TRUE(sallittu[2]);
  EXPECT_FALSE(sallittu[3]);
  EXPECT_FALSE(sallittu[4]);
  EXPECT_EQ(teksti[0], "1,10,11,20,21,30");
  EXPECT_EQ(teksti[1], "4,7,14,17,24,27");
  EXPECT_EQ(teksti[2], "5,6,15,16,25,26");
  EXPECT_EQ(teksti[3], "");
  EXPECT_EQ(teksti[4], "");
  const Sprinttiasetukset& s = sprinttiasetukset;
  // Typing replaces the whole pattern: the four places that followed 1,10 become zeros and are not
  // kept from the old one.
  EXPECT_EQ(Paikat(s.QUARTER[0]), "1,10,0,0,0,0,0,0");
  EXPECT_EQ(Paikat(s.QUARTER[1]), "4,7,14,17,24,27,0,0");
  // An empty field leaves its pattern.
  EXPECT_EQ(Paikat(s.QUARTER[2]), "5,6,15,16,25,26,0,0");
  EXPECT_EQ(Paikat(s.QUARTER[3]), "2,9,12,19,22,29,0,0");
  EXPECT_EQ(Paikat(s.QUARTER[4]), "3,8,13,18,23,28,0,0");
  EXPECT_EQ(s.ALKUERAT, 3);
  // The file gets the places up to the first zero, so the empty slots leave no trailing commas.
  EXPECT_EQ(Asetus("Sprint", "QUARTER_1"), "1,10");
  EXPECT_EQ(Asetus("Sprint", "QUARTER_4"), "2,9,12,19,22,29");
}

TEST_F(Sprinttisivu, PaikkaYliJatkoonPaasevienTallentuuNollana) {
  Viritelma();
  Sivulla([&](HWND arkki, HWND sivu) {
    // The limit typed in the same opening already applies to the patterns: places above 24 are
    // stored as 0, though the setting was not 24 when the sheet opened.
    pftest::TypeText(sivu, SPRINTTI_JATKOON, "24");
    pftest::TypeText(sivu, SPRINTTI_KAAVIO_1, "1,10,11,20,21,30");
    pftest::TypeText(sivu, SPRINTTI_KAAVIO_1 + 1, "4,30,14");
    pftest::TypeText(sivu, SPRINTTI_KAAVIO_1 + 2, "24 25 1");
    pftest::Click(arkki, IDOK);
  });
  const Sprinttiasetukset& s = sprinttiasetukset;
  EXPECT_EQ(s.Jatkoon, 24);
  EXPECT_EQ(Paikat(s.QUARTER[0]), "1,10,11,20,21,0,0,0");
  // The rejected 30 leaves a zero in its own slot and 14 stays third; the places are not moved
  // together.
  EXPECT_EQ(Paikat(s.QUARTER[1]), "4,0,14,0,0,0,0,0");
  // Spaces separate places as commas do. The limit itself is allowed: 24 stays, while 25 becomes
  // 0.
  EXPECT_EQ(Paikat(s.QUARTER[2]), "24,0,1,0,0,0,0,0");
  // The zero ends the pattern where it is written.
  EXPECT_EQ(Asetus("Sprint", "QUARTER_2"), "4");
}

TEST_F(Sprinttisivu, KaavioLukeeEnintaanKuusiPaikkaa) {
  Viritelma();
  // The last two slots get values first, to show that reading the field clears them. Of the eight
  // places typed six are taken, and 7 and 8 are dropped, not put in slots six and seven.
  sprinttiasetukset.QUARTER[0][6] = 31;
  sprinttiasetukset.QUARTER[0][7] = 32;
  Sivulla([&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, SPRINTTI_KAAVIO_1, "1,2,3,4,5,6,7,8");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Paikat(sprinttiasetukset.QUARTER[0]), "1,2,3,4,5,6,0,0");
}

// ---- Heat counts ------------------------------------------------------------------------

struct Alkuerien_Korjaus {
  // Becomes the suffix of the test's name, so it must be unique and hold letters, digits and
  // underscores only, as GoogleTest requires.
  const char* nimi;
  // The chart flags. Both zero is the user's own chart.
  std::uint8_t fis, hs;
  int alkuerat;     // in the settings
  const char* kentta;  // 1201 when shown
  int tallessa;     // after OK
};

// Six or seven heats are brought down to 5, except that 7 stays when the hs flag is set. A count
// of 5 passes unchanged.
const Alkuerien_Korjaus alkuerien_korjaukset[] = {
    {"viritelma", 0, 0, 7, "5", 5},
    {"fis", 1, 0, 6, "5", 5},
    {"hs_sprintti", 0, 1, 7, "7", 7},
    {"viisi", 0, 0, 5, "5", 5},
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const Alkuerien_Korjaus& t, std::ostream* os) { *os << t.nimi; }

class Alkuerien_Korjaukset : public Sprinttisivu, public ::testing::WithParamInterface<Alkuerien_Korjaus> {};

// Only shown, the corrected count is in the field; the setting changes at apply.
TEST_P(Alkuerien_Korjaukset, NaytettaessaKorjataanKenttaJaAsetusVastaKaytettaessa) {
  // Opens the sheet twice. In the case "viritelma" the first opening shows "5" for a setting of 7,
  // and Cancel leaves the 7. The second opening is closed with OK without touching a field, and
  // that alone stores the 5.
  const Alkuerien_Korjaus& t = GetParam();
  sprinttiasetukset.FIS = t.fis;
  sprinttiasetukset.HSompa = t.hs;
  sprinttiasetukset.ALKUERAT = static_cast<std::int16_t>(t.alkuerat);
  sprinttiasetukset.OnAlkuerat = 1;
  std::string kentta;
  Sivulla([&](HWND arkki, HWND sivu) {
    kentta = Teksti(sivu, SPRINTTI_ALKUERAT);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(kentta, t.kentta);
  EXPECT_EQ(sprinttiasetukset.ALKUERAT, t.alkuerat);
  // "<ei>" proves that the cancelled opening wrote no count to the file, so the value found later
  // comes from the second opening.
  EXPECT_EQ(Asetus("Sprint", "ALKUERÄT"), "<ei>");

  Sivulla([&](HWND arkki, HWND) { pftest::Click(arkki, IDOK); });
  EXPECT_EQ(sprinttiasetukset.ALKUERAT, t.tallessa);
  EXPECT_EQ(+sprinttiasetukset.OnAlkuerat, 1);
  EXPECT_EQ(Asetus("Sprint", "ALKUERÄT"), std::to_string(t.tallessa));
}

INSTANTIATE_TEST_SUITE_P(Sprinttisivu, Alkuerien_Korjaukset, ::testing::ValuesIn(alkuerien_korjaukset),
                         [](const auto& tapaus) { return std::string(tapaus.param.nimi); });

// The chart chosen on the page decides whether 7 heats stay.
TEST_F(Sprinttisivu, KaavionValintaPaattaaSeitsemanAlkueraa) {
  sprinttiasetukset.FIS = 0;
  // Starts from the one chart that accepts 7 heats. Choosing another on the page must lower the
  // count to 5 at OK, so the check has to look at the page's choice and not at the flags still in
  // the settings.
  sprinttiasetukset.HSompa = 1;
  sprinttiasetukset.ALKUERAT = 7;
  sprinttiasetukset.OnAlkuerat = 1;
  Sivulla([&](HWND arkki, HWND sivu) {
    pftest::Click(sivu, SPRINTTI_VIRITELMA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(sprinttiasetukset.ALKUERAT, 5);
  EXPECT_EQ(+sprinttiasetukset.HSompa, 0);
  EXPECT_EQ(+sprinttiasetukset.FIS, 0);
}

TEST_F(Sprinttisivu, IlmanAlkueriaValieratAntavatKaavioidenMaaran) {
  Viritelma();
  // A contradictory start: the heats are marked as in use but their count is zero. The count wins
  // and the box for no heats shows checked. The number of open patterns then comes from VALIERAT,
  // here two.
  sprinttiasetukset.ALKUERAT = 0;
  sprinttiasetukset.OnAlkuerat = 1;
  sprinttiasetukset.VALIERAT = 2;
  bool ei_alkueria = false;
  bool sallittu[5] = {};
  Sivulla([&](HWND arkki, HWND sivu) {
    ei_alkueria = Valittu(sivu, SPRINTTI_EI_ALKUERIA);
    for (int i = 0; i < 5; ++i) sallittu[i] = Sallittu(sivu, SPRINTTI_KAAVIO_1 + i);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_TRUE(ei_alkueria);
  EXPECT_TRUE(sallittu[0]);
  EXPECT_TRUE(sallittu[1]);
  EXPECT_FALSE(sallittu[2]);
  EXPECT_FALSE(sallittu[3]);
  EXPECT_FALSE(sallittu[4]);
  // Shown only: the setting is left for the apply.
  EXPECT_EQ(+sprinttiasetukset.OnAlkuerat, 1);
}

TEST_F(Sprinttisivu, AlkueriaEiOleNollaaAlkuerat) {
  Viritelma();
  sprinttiasetukset.ALKUERAT = 4;
  sprinttiasetukset.OnAlkuerat = 1;
  Sivulla([&](HWND arkki, HWND sivu) {
    // The click has to do two things at OK: clear the flag and zero the count of 4. VALIERAT,
    // typed after it, is stored as usual.
    pftest::Click(sivu, SPRINTTI_EI_ALKUERIA);
    pftest::TypeText(sivu, SPRINTTI_VALIERAT, "3");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(sprinttiasetukset.ALKUERAT, 0);
  EXPECT_EQ(+sprinttiasetukset.OnAlkuerat, 0);
  EXPECT_EQ(sprinttiasetukset.VALIERAT, 3);
}

// No heats typed is no heats in use, as the settings load it.
TEST_F(Sprinttisivu, NollaAlkueraaEiOleKaytossa) {
  Viritelma();
  sprinttiasetukset.ALKUERAT = 4;
  sprinttiasetukset.OnAlkuerat = 1;
  Sivulla([&](HWND arkki, HWND sivu) {
    // The box for no heats is not clicked here; the typed zero alone must clear OnAlkuerat.
    pftest::TypeText(sivu, SPRINTTI_ALKUERAT, "0");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(sprinttiasetukset.ALKUERAT, 0);
  EXPECT_EQ(+sprinttiasetukset.OnAlkuerat, 0);
}

// ---- Time between heats --------------------------------------------------------------

TEST_F(Sprinttisivu, ErienValiMinuutteinaJaSekunteina) {
  // The last part is seconds, and both a dot and a colon separate parts. "6.00" is 6 minutes,
  // 360000 ms, while a bare "6" is 6 seconds. "1.02.03" is 3600 + 120 + 3 = 3723 seconds, 3723000
  // ms.
  const struct {
    const char* teksti;
    int ms;
  } tapaukset[] = {{"6.00", 360000}, {"6", 6000}, {"1:30", 90000}, {"1.02.03", 3723000}};
  std::string alussa;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    // Set again in each round, as the OK of the round before has stored its own time and the
    // opening text is compared below.
    sprinttiasetukset.ERAKESTO = 360000;
    Sivulla([&](HWND arkki, HWND sivu) {
      alussa = Teksti(sivu, SPRINTTI_ERAKESTO);
      pftest::TypeText(sivu, SPRINTTI_ERAKESTO, t.teksti);
      pftest::Click(arkki, IDOK);
    });
    // The minutes are padded to two characters, hence the leading space.
    EXPECT_EQ(alussa, " 6.00");
    EXPECT_EQ(sprinttiasetukset.ERAKESTO, t.ms);
  }
}

TEST_F(Sprinttisivu, LiianPitkaErienValiPysayttaaSivulle) {
  pftest::ScriptedResponder vastaaja;
  sprinttiasetukset.ERAKESTO = 360000;
  Sivulla([&](HWND arkki, HWND sivu) {
    // 700 hours are 2 520 000 000 ms, past the largest 32-bit signed value 2 147 483 647. The page
    // must refuse it and not let it wrap.
    pftest::TypeText(sivu, SPRINTTI_ERAKESTO, "700:00:00");
    pftest::Click(arkki, IDOK);
    // Still open: corrected, then OK.
    pftest::TypeText(sivu, SPRINTTI_ERAKESTO, "5.00");
    pftest::Click(arkki, IDOK);
  });
  // One message for the first OK and none for the second, which closes the sheet with 5 minutes.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Luku on liian suuri tähän asetukseen.");
  EXPECT_EQ(sprinttiasetukset.ERAKESTO, 300000);
}

// ---- The federation's chart ----------------------------------------------------------

// Settings far from the federation's, so that every default shows.
void Omat_Asetukset() {
  // The values must differ from what the federation's chart sets, such as 24 against 30 and 3
  // heats against 5. With an equal value the tests could not tell whether the click had filled it
  // in.
  Sprinttiasetukset& s = sprinttiasetukset;
  s.FIS = 0;
  s.HSompa = 1;
  s.Jatkoon = 24;
  s.ALKUERAT = 3;
  s.OnAlkuerat = 0;
  s.VALIERAT = 1;
  s.Parasta = 3;
  s.Ajalla = 0;
  s.FIN_Parasta = 1;
  s.FIN_Ajalla = 4;
  s.B_finaali = 0;
  // The slots not listed are zero, and the copy covers all five patterns of eight places, so
  // nothing of the defaults is left.
  const std::uint8_t kaaviot[5][8] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
  std::memcpy(s.QUARTER, kaaviot, sizeof kaaviot);
}

TEST_F(Sprinttisivu, FisSprinttiJaPeruutusEiMuutaMitaan) {
  Omat_Asetukset();
  // Taken before the sheet opens. The click on the federation's chart fills many fields, and after
  // Cancel this line must come out the same.
  const std::string ennen = Kaikki(sprinttiasetukset);
  std::string kaavio[5];
  bool sallittu[5] = {};
  std::string luvut[7];
  // Both start as the opposite of what is expected, so a script that did not run cannot pass.
  bool ei_alkueria = true, ei_b = false;
  Sivulla([&](HWND arkki, HWND sivu) {
    pftest::Click(sivu, SPRINTTI_FIS);
    for (int i = 0; i < 5; ++i) {
      kaavio[i] = Teksti(sivu, SPRINTTI_KAAVIO_1 + i);
      sallittu[i] = Sallittu(sivu, SPRINTTI_KAAVIO_1 + i);
    }
    int j = 0;
    // The order of the ids is the order of the expected values in odotetut below; change both
    // together.
    for (int id : {SPRINTTI_JATKOON, SPRINTTI_ALKUERAT, SPRINTTI_VALIERAT, SPRINTTI_PARASTA, SPRINTTI_AJALLA,
                   SPRINTTI_FIN_PARASTA, SPRINTTI_FIN_AJALLA})
      luvut[j++] = Teksti(sivu, id);
    ei_alkueria = Valittu(sivu, SPRINTTI_EI_ALKUERIA);
    ei_b = Valittu(sivu, SPRINTTI_EI_B_FINAALIA);
    pftest::Click(arkki, IDCANCEL);
  });
  const char* const fis[5] = {"1,10,11,20,21,30", "4,7,14,17,24,27", "5,6,15,16,25,26", "2,9,12,19,22,29",
                              "3,8,13,18,23,28"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(kaavio[i], fis[i]);
    // All five patterns open, though the settings had three heats and those not in use: the count
    // of 5 filled in by the click decides.
    EXPECT_TRUE(sallittu[i]);
  }
  const char* const odotetut[7] = {"30", "5", "2", "2", "2", "2", "2"};
  for (int j = 0; j < 7; ++j) EXPECT_EQ(luvut[j], odotetut[j]) << j;
  EXPECT_FALSE(ei_alkueria);
  EXPECT_TRUE(ei_b);
  EXPECT_EQ(Kaikki(sprinttiasetukset), ennen);
  EXPECT_EQ(Asetus("Sprint", "FIS"), "<ei>");
}

TEST_F(Sprinttisivu, FisSprinttiTallentuuKaytettaessa) {
  Omat_Asetukset();
  Sivulla([&](HWND arkki, HWND sivu) {
    pftest::Click(sivu, SPRINTTI_FIS);
    pftest::Click(arkki, IDOK);
  });
  const Sprinttiasetukset& s = sprinttiasetukset;
  EXPECT_EQ(+s.FIS, 1);
  EXPECT_EQ(+s.HSompa, 0);
  EXPECT_EQ(s.Jatkoon, 30);
  EXPECT_EQ(s.ALKUERAT, 5);
  EXPECT_EQ(+s.OnAlkuerat, 1);
  EXPECT_EQ(s.VALIERAT, 2);
  EXPECT_EQ(s.Parasta, 2);
  EXPECT_EQ(s.Ajalla, 2);
  EXPECT_EQ(s.FIN_Parasta, 2);
  EXPECT_EQ(s.FIN_Ajalla, 2);
  // The value 1 goes with the checked box for no B final, as the cancelled run above shows, so the
  // number reads opposite to the field's name.
  EXPECT_EQ(+s.B_finaali, 1);
  EXPECT_EQ(Paikat(s.QUARTER[0]), "1,10,11,20,21,30,0,0");
  EXPECT_EQ(Paikat(s.QUARTER[4]), "3,8,13,18,23,28,0,0");
  // The federation's patterns are written to its own section.
  EXPECT_EQ(Asetus("FIS", "QUARTER_2"), "4,7,14,17,24,27");
  EXPECT_EQ(Asetus("Sprint", "FIS"), "1");
}

// ---- The other settings -----------------------------------------------------------------

TEST_F(Sprinttisivu, NaytetaanJaTallennetaanKaikkiKentat) {
  Sprinttiasetukset& s = sprinttiasetukset;
  s.FIS = 0;
  s.HSompa = 1;
  s.Erotin = '-';
  // Five bytes are the four letters and the terminator, which fills HEATS.
  std::memcpy(s.HEATS, "ABCD", 5);
  s.Uudet_numerot = 0;
  s.OmatFinaalit = 1;
  s.Tunnistimet = 0;
  s.PS_Finaaliin = 12;
  s.Jatkoon = 40;
  std::string alussa[8];
  // Each starts as the opposite of its expected value, so that a box which was not read shows as a
  // failure.
  bool hs = false, valiviiva = false, uudet = true, yhdistellaan = true, tunnistimet = true;
  asetukset_tallessa = 1;
  Sivulla([&](HWND arkki, HWND sivu) {
    hs = Valittu(sivu, SPRINTTI_HS);
    valiviiva = Valittu(sivu, SPRINTTI_VALIVIIVA);
    uudet = Valittu(sivu, SPRINTTI_UUDET_NUMEROT);
    yhdistellaan = Valittu(sivu, SPRINTTI_YHDISTELLAAN);
    tunnistimet = Valittu(sivu, SPRINTTI_TUNNISTIMET);
    int j = 0;
    // Kept in step with odotetut below: four level letters first, then the numbers.
    for (int id : {SPRINTTI_ALKUERAT_TUNNUS, SPRINTTI_VALIERAT_TUNNUS, SPRINTTI_FINAALIT_TUNNUS, SPRINTTI_KARSINTA,
                   SPRINTTI_PS_FINAALIIN, SPRINTTI_JATKOON, SPRINTTI_PARASTA, SPRINTTI_FIN_AJALLA})
      alussa[j++] = Teksti(sivu, id);
    pftest::Click(sivu, SPRINTTI_EI_EROTINTA);
    pftest::TypeText(sivu, SPRINTTI_ALKUERAT_TUNNUS, "H");
    pftest::TypeText(sivu, SPRINTTI_FINAALIT_TUNNUS, "L");
    pftest::Click(sivu, SPRINTTI_UUDET_NUMEROT);
    pftest::Click(sivu, SPRINTTI_YHDISTELLAAN);
    pftest::Click(sivu, SPRINTTI_TUNNISTIMET);
    pftest::TypeText(sivu, SPRINTTI_PS_FINAALIIN, "8");
    pftest::TypeText(sivu, SPRINTTI_PARASTA, "3");
    pftest::TypeText(sivu, SPRINTTI_AJALLA, "1");
    pftest::TypeText(sivu, SPRINTTI_FIN_PARASTA, "4");
    pftest::TypeText(sivu, SPRINTTI_FIN_AJALLA, "0");
    pftest::TypeText(sivu, SPRINTTI_JATKOON, "200");
    pftest::Click(arkki, ID_APPLY_NOW);
    EXPECT_EQ(asetukset_tallessa, 0);
    // Cancel after Apply does not take anything back; all the checks after the sheet expect the
    // applied values.
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_TRUE(hs);
  EXPECT_TRUE(valiviiva);
  EXPECT_FALSE(uudet);
  // Reversed: OmatFinaalit is 1 and the box shows unchecked. The click that checks it stores 0.
  EXPECT_FALSE(yhdistellaan);
  EXPECT_FALSE(tunnistimet);
  const char* const odotetut[8] = {"A", "B", "C", "D", "12", "40", "2", "2"};
  for (int j = 0; j < 8; ++j) EXPECT_EQ(alussa[j], odotetut[j]) << j;

  EXPECT_EQ(+s.Erotin, 0);
  // A became H and C became L; B and D, not typed over, stay. The fifth byte must remain the
  // terminator.
  EXPECT_EQ(std::string(s.HEATS, sizeof s.HEATS), std::string("HBLD\0", 5));
  EXPECT_EQ(+s.Uudet_numerot, 1);
  EXPECT_EQ(+s.OmatFinaalit, 0);
  EXPECT_EQ(+s.Tunnistimet, 1);
  EXPECT_EQ(s.PS_Finaaliin, 8);
  EXPECT_EQ(s.Parasta, 3);
  EXPECT_EQ(s.Ajalla, 1);
  EXPECT_EQ(s.FIN_Parasta, 4);
  EXPECT_EQ(s.FIN_Ajalla, 0);
  // As many qualifiers as the settings load.
  EXPECT_EQ(s.Jatkoon, 96);
  // Applied, so written at the close.
  EXPECT_EQ(Asetus("Sprint", "Erotin"), "0");
  EXPECT_EQ(Asetus("Sprint", "HEATS"), "HBLD");
}

// An emptied level field would end the letters there: the saved text stops
// at the gap, so the later letters would be gone after a restart.
TEST_F(Sprinttisivu, TyhjaksiJatettyTasotunnusPitaaKirjaimensa) {
  Sprinttiasetukset& s = sprinttiasetukset;
  // Four different letters, so that a lost or shifted one shows. The second field is emptied and
  // keeps its S, the third changes from F to L, and the X after them must survive.
  std::memcpy(s.HEATS, "QSFX", 5);
  Sivulla([&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, SPRINTTI_VALIERAT_TUNNUS, "");
    pftest::TypeText(sivu, SPRINTTI_FINAALIT_TUNNUS, "L");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(std::string(s.HEATS, sizeof s.HEATS), std::string("QSLX\0", 5));
  EXPECT_EQ(Asetus("Sprint", "HEATS"), "QSLX");
}

TEST_F(Sprinttisivu, Kuva) {
  // The script does not close the sheet; the cancelling done for an open sheet ends it.
  Sivulla([&](HWND, HWND sivu) { EXPECT_FALSE(pftest::SavePicture(sivu, "asetus_sprintti").empty()); });
}

}  // namespace
