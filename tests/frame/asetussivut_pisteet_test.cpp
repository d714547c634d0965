// The settings pages of the press result text and of points competitions,
// driven through the real settings sheet.
#include "frame/asetussivut_pisteet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/tietokentat.h"
#include "support/asetusarkki_testi.h"

namespace {

using Jako = std::array<std::uint8_t, 52>;

// Copies the table into an array that compares as a whole with one ==. Zeros after the last number
// take part, so a leftover behind the end of the table makes a test fail.
Jako Jako_Nyt() {
  Jako j{};
  std::memcpy(j.data(), pisteasetukset.Jako, j.size());
  return j;
}

// The tests go through Arkki, which opens the sheet at the given page and hands the script both
// the sheet and that page. Values are compared once it has returned, as OK stores them in globals
// and in the settings file.
class Pistesivut : public Asetusarkkitesti {
 protected:
  // Names the settings for the base fixture: each global that SetUp below assigns, and
  // asetukset_tallessa, which a save changes. A setting added to SetUp belongs here too.
  std::vector<Asetuksen_Paikka> Asetukset() const override {
    return {Paikka(Seurat_Tulostustarkkuus), Paikka(STTSAKKOERITTELY), Paikka(STTULKOPUOLISET),
            Paikka(STTEXTRA),                Paikka(STTJOUKKUENIMI),   Paikka(STTJOUKKUESEURA),
            Paikka(STTKOKOONPANO),           Paikka(STTOSUUSAIKA),     Paikka(STTOSUUSSIJA),
            Paikka(STTUUSIRIVI),             Paikka(Leveys),           Paikka(Seurat_Parhaat),
            Paikka(Seuranimi),               Paikka(Erotus),           Paikka(pisteasetukset),
            Paikka(asetukset_tallessa)};
  }

  void SetUp() override {
    // The base runs first, before any of the listed settings is given its test value.
    Asetusarkkitesti::SetUp();
    // Known values, whatever ran before.
    Seurat_Tulostustarkkuus = '>';
    STTSAKKOERITTELY = 0;
    STTULKOPUOLISET = 1;
    STTEXTRA = -1;
    STTJOUKKUENIMI = 1;
    STTJOUKKUESEURA = 0;
    STTKOKOONPANO = 1;
    STTOSUUSAIKA = 0;
    STTOSUUSSIJA = 0;
    STTUUSIRIVI = 0;
    Leveys = 74;
    Seurat_Parhaat = 3;
    Seuranimi = 1;
    Erotus = 1;
    // Back to the built-in points: a table running from 30 down to 1 and the default percentages.
    // The tests below rely on these without setting them.
    pisteasetukset = Pisteasetukset{};
  }
  // Compares with BST_CHECKED rather than zero, so an undetermined box does not count as ticked.
  static bool Valittu(HWND sivu, int id) { return IsDlgButtonChecked(sivu, id) == BST_CHECKED; }
};

// ---- The points table ------------------------------------------------------------------

struct Pistejakso {
  const char* nimi;
  // One text for each of the five fields. The controls are reached as PISTESIVU_JAKO_1 + k, so
  // their identifiers must stay consecutive.
  std::array<const char*, 5> kirjoitettu;
  Jako odotettu;
  std::array<const char*, 5> naytetty;  // the fields when the page is shown again
};
// Gives test failures a readable name for the row; without it the framework would print the bytes
// of the struct.
std::ostream& operator<<(std::ostream& o, const Pistejakso& p) { return o << p.nimi; }

class Pistetaulut : public Pistesivut, public ::testing::WithParamInterface<Pistejakso> {};

// A full round: type, OK, compare the table, open again, compare the fields, OK, compare once
// more. The last step catches a page that shows the table in a way it does not read back the same.
TEST_P(Pistetaulut, KentatJatkuvatToisiinsaJaNaytetaanKymmenittain) {
  const Pistejakso& t = GetParam();
  Arkki(ASETUSSIVU_PISTEET, [&](HWND arkki, HWND sivu) {
    // The thirty default numbers fill three fields of ten, so the fifth is empty.
    EXPECT_EQ(Teksti(sivu, PISTESIVU_JAKO_1), "30,29,28,27,26,25,24,23,22,21");
    EXPECT_EQ(Teksti(sivu, PISTESIVU_JAKO_1 + 2), "10,9,8,7,6,5,4,3,2,1");
    EXPECT_EQ(Teksti(sivu, PISTESIVU_JAKO_5), "");
    // Empty texts are typed as well: a field left alone would keep its default numbers, and they
    // would be joined to the new ones.
    for (int k = 0; k < 5; ++k) pftest::TypeText(sivu, PISTESIVU_JAKO_1 + k, t.kirjoitettu[k]);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Jako_Nyt(), t.odotettu);
  // The setting after the table is not touched however many numbers were typed.
  EXPECT_EQ(pisteasetukset.Prosentit, 0);
  EXPECT_EQ(pisteasetukset.SL_prosentti_paras, 10);
  Arkki(ASETUSSIVU_PISTEET, [&](HWND arkki, HWND sivu) {
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Teksti(sivu, PISTESIVU_JAKO_1 + k), t.naytetty[k]) << k;
    pftest::Click(arkki, IDOK);
  });
  // Shown again and applied unchanged, the table stays as it was.
  EXPECT_EQ(Jako_Nyt(), t.odotettu);
}

// The five fields are read in order as one list. Twelve and eight numbers make twenty and are
// shown again as ten and ten; blanks separate as well as commas do, and an empty field leaves no
// gap. The fifth field shows up to twelve, since 4 x 10 + 12 = 52. The fourth row types 54 numbers
// and loses the last two, 48 and 47. The fifth row has sixty in its first field alone, and
// everything after 52 is dropped, including what the later fields hold.
const Pistejakso pistejaksot[] = {
    {"kymmenen",
     {"25,18,15,12,10,8,6,4,2,1", "", "", "", ""},
     {25, 18, 15, 12, 10, 8, 6, 4, 2, 1},
     {"25,18,15,12,10,8,6,4,2,1", "", "", "", ""}},
    {"kaksitoista_ja_kahdeksan",
     {"40,39,38,37,36,35,34,33,32,31,30,29", "28 27 26 25 24 23 22 21", "", "", ""},
     {40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21},
     {"40,39,38,37,36,35,34,33,32,31", "30,29,28,27,26,25,24,23,22,21", "", "", ""}},
    {"tyhja_kentta_valissa",
     {"9,8,7", "", "6,5", "", "4"},
     {9, 8, 7, 6, 5, 4},
     {"9,8,7,6,5,4", "", "", "", ""}},
    {"viisikymmentakaksi",
     {"100,99,98,97,96,95,94,93,92,91", "90,89,88,87,86,85,84,83,82,81", "80,79,78,77,76,75,74,73,72,71",
      "70,69,68,67,66,65,64,63,62,61", "60,59,58,57,56,55,54,53,52,51,50,49,48,47"},
     {100, 99, 98, 97, 96, 95, 94, 93, 92, 91, 90, 89, 88, 87, 86, 85, 84, 83, 82, 81, 80, 79, 78, 77, 76, 75,
      74,  73, 72, 71, 70, 69, 68, 67, 66, 65, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49},
     {"100,99,98,97,96,95,94,93,92,91", "90,89,88,87,86,85,84,83,82,81", "80,79,78,77,76,75,74,73,72,71",
      "70,69,68,67,66,65,64,63,62,61", "60,59,58,57,56,55,54,53,52,51,50,49"}},
    {"yli_taulun_yhdessa_kentassa",
     {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,"
      "40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60",
      "61,62", "", "", "63"},
     {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
      27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52},
     {"1,2,3,4,5,6,7,8,9,10", "11,12,13,14,15,16,17,18,19,20", "21,22,23,24,25,26,27,28,29,30",
      "31,32,33,34,35,36,37,38,39,40", "41,42,43,44,45,46,47,48,49,50,51,52"}},
};

// The row's nimi becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Jaot, Pistetaulut, ::testing::ValuesIn(pistejaksot),
                         [](const ::testing::TestParamInfo<Pistejakso>& i) { return std::string(i.param.nimi); });

TEST_F(Pistesivut, JakoTallentuuAsetustiedostoon) {
  Arkki(ASETUSSIVU_PISTEET, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, PISTESIVU_JAKO_1, "25,18,15,12,10,8,6,4,2,1");
    // Starts from the second field. Its default numbers, 20 downwards, would otherwise continue
    // the table after the ten typed here.
    for (int k = 1; k < 5; ++k) pftest::TypeText(sivu, PISTESIVU_JAKO_1 + k, "");
    pftest::Click(arkki, IDOK);
  });
  // The file gets ten numbers and not the 42 zeros behind them.
  EXPECT_EQ(Ini("Pisteet", "Jako"), "25,18,15,12,10,8,6,4,2,1");
  EXPECT_EQ(asetukset_tallessa, 1);
}

// A number above 255 takes its place as a zero, which ends the table; shown
// again and applied, the table keeps only what came before the zero.
TEST_F(Pistesivut, LiianSuuriPisteOnNollaJaPaattaaTaulun) {
  Arkki(ASETUSSIVU_PISTEET, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, PISTESIVU_JAKO_1, "25,300,20");
    for (int k = 1; k < 5; ++k) pftest::TypeText(sivu, PISTESIVU_JAKO_1 + k, "");
    pftest::Click(arkki, IDOK);
  });
  // In memory 20 keeps its third place behind the zero, while the file, written up to the first
  // zero, holds just 25.
  const Jako kirjoitettu = {25, 0, 20};
  EXPECT_EQ(Jako_Nyt(), kirjoitettu);
  EXPECT_EQ(Ini("Pisteet", "Jako"), "25");
  Arkki(ASETUSSIVU_PISTEET, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, PISTESIVU_JAKO_1), "25");
    pftest::Click(arkki, IDOK);
  });
  // The second opening showed 25 alone, so applying it writes zeros over the rest and 20 is gone
  // from memory too.
  const Jako uudelleen = {25};
  EXPECT_EQ(Jako_Nyt(), uudelleen);
}

// A zero ends the table: what lies behind it is not shown, so an unchanged
// apply cannot move it up into the zero's place.
TEST_F(Pistesivut, NollanTakanaOlevaEiSiirryUudelleenKaytettaessa) {
  Jako alku{};
  alku[0] = 9;
  alku[1] = 0;
  // Index 10 is the first place of the second field. That field must therefore look empty,
  // although its own first number is not zero.
  alku[10] = 7;  // place 11, behind the end
  std::memcpy(pisteasetukset.Jako, alku.data(), alku.size());
  Arkki(ASETUSSIVU_PISTEET, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, PISTESIVU_JAKO_1), "9");
    EXPECT_EQ(Teksti(sivu, PISTESIVU_JAKO_1 + 1), "");
    pftest::Click(arkki, IDOK);
  });
  // Applying the page also clears the hidden 7, since the table is rebuilt from the fields shown.
  const Jako odotettu = {9};
  EXPECT_EQ(Jako_Nyt(), odotettu);
}

// ---- The points scale --------------------------------------------------------------------

struct Kaava {
  // The stored number; the two members after it are what the page must show for it.
  int pistejako;
  int radio;  // 0: none
  bool uusi;
};
std::ostream& operator<<(std::ostream& o, const Kaava& k) { return o << k.pistejako; }

class Pistekaavat : public Pistesivut, public ::testing::WithParamInterface<Kaava> {};

// Opening the page and pressing OK must not change the scale, not even one that has no button on
// the page.
TEST_P(Pistekaavat, NaytetaanJaSailyyMuuttamattomana) {
  pisteasetukset.Pistejako = GetParam().pistejako;
  Arkki(ASETUSSIVU_PISTEET, [&](HWND arkki, HWND sivu) {
    // Walks the whole group, whose identifiers are consecutive, so a second ticked button would be
    // noticed. A radio of 0 equals none of them and means that every button must be off.
    for (int id = PISTESIVU_OMA_KAAVA; id <= PISTESIVU_HOPEASOMPA; ++id)
      EXPECT_EQ(Valittu(sivu, id), id == GetParam().radio) << id;
    EXPECT_EQ(Valittu(sivu, PISTESIVU_MC_UUSI), GetParam().uusi);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(pisteasetukset.Pistejako, GetParam().pistejako);
  EXPECT_EQ(Ini("Pisteet", "Pistejako"), std::to_string(GetParam().pistejako));
}

// Scales 3 and 10 share the button PISTESIVU_MC and are told apart by the box beside it: ticked is
// 3, unticked is 10.
INSTANTIATE_TEST_SUITE_P(Kaavat, Pistekaavat,
                         ::testing::Values(Kaava{1, PISTESIVU_OMA_KAAVA, false}, Kaava{2, PISTESIVU_SIJALUKU, false},
                                           Kaava{3, PISTESIVU_MC, true}, Kaava{10, PISTESIVU_MC, false},
                                           Kaava{4, PISTESIVU_SEURALUOKITTELU, false},
                                           Kaava{5, PISTESIVU_HOPEASOMPA, false},
                                           // Scales without a radio stay while none is chosen.
                                           Kaava{7, 0, false}, Kaava{8, 0, false}));

struct Kaavavalinta {
  // The opposite direction to Kaava: from the clicks made to the number stored.
  int radio;
  bool uusi;
  int pistejako;
};
std::ostream& operator<<(std::ostream& o, const Kaavavalinta& k) { return o << k.radio << "/" << k.uusi; }

class Kaavavalinnat : public Pistesivut, public ::testing::WithParamInterface<Kaavavalinta> {};

TEST_P(Kaavavalinnat, RadiostaJaUudestaTuleePistejako) {
  // Scale 7 has no button, so the page opens with none chosen and the box unticked. Every click in
  // the table is then a real change.
  pisteasetukset.Pistejako = 7;
  Arkki(ASETUSSIVU_PISTEET, [&](HWND arkki, HWND sivu) {
    // The Apply button is grey until the page reports a change, so this pair of checks shows that
    // the clicks reach the sheet.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(arkki, ID_APPLY_NOW)));
    pftest::Click(sivu, GetParam().radio);
    if (GetParam().uusi) pftest::Click(sivu, PISTESIVU_MC_UUSI);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(arkki, ID_APPLY_NOW)));
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(pisteasetukset.Pistejako, GetParam().pistejako);
}

// One row for each button, and two for PISTESIVU_MC, where the box decides between 3 and 10.
INSTANTIATE_TEST_SUITE_P(Valinnat, Kaavavalinnat,
                         ::testing::Values(Kaavavalinta{PISTESIVU_OMA_KAAVA, false, 1},
                                           Kaavavalinta{PISTESIVU_SIJALUKU, false, 2},
                                           Kaavavalinta{PISTESIVU_MC, true, 3}, Kaavavalinta{PISTESIVU_MC, false, 10},
                                           Kaavavalinta{PISTESIVU_SEURALUOKITTELU, false, 4},
                                           Kaavavalinta{PISTESIVU_HOPEASOMPA, false, 5},
                                           // The box means nothing beside another radio.
                                           Kaavavalinta{PISTESIVU_OMA_KAAVA, true, 1}));

// ---- The other points settings -------------------------------------------------------------

TEST_F(Pistesivut, MuutLuvutJaLiputNaytetaanJaTallennetaan) {
  // A reference to the global, not a copy, so the expectations after the sheet see what the page
  // stored.
  Pisteasetukset& p = pisteasetukset;
  p.kpl = 3;
  p.Osanotto = 1;
  p.jaetaan = 1;
  p.Prosentit = 0;
  // The box on the page says the opposite of this setting: 1 is shown unticked, and ticking it
  // below stores 0.
  p.Uudetsijat = 1;
  Arkki(ASETUSSIVU_PISTEET, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, PISTESIVU_KPL), "3");
    EXPECT_EQ(Teksti(sivu, PISTESIVU_OSANOTTO), "1");
    // These six are not set in the test; they come from the defaults that SetUp put in.
    EXPECT_EQ(Teksti(sivu, PISTESIVU_PROSENTTI_PARAS), "10");
    EXPECT_EQ(Teksti(sivu, PISTESIVU_PISTEET_PARAS), "10");
    EXPECT_EQ(Teksti(sivu, PISTESIVU_PROSENTTI_KESKI), "50");
    EXPECT_EQ(Teksti(sivu, PISTESIVU_PISTEET_KESKI), "6");
    EXPECT_EQ(Teksti(sivu, PISTESIVU_PROSENTTI_LOPUT), "100");
    EXPECT_EQ(Teksti(sivu, PISTESIVU_PISTEET_LOPUT), "3");
    EXPECT_TRUE(Valittu(sivu, PISTESIVU_JAETAAN));
    EXPECT_FALSE(Valittu(sivu, PISTESIVU_PROSENTIT));
    EXPECT_FALSE(Valittu(sivu, PISTESIVU_SIJALUKU_SAILYY));  // renumbered
    pftest::TypeText(sivu, PISTESIVU_KPL, "4");
    pftest::TypeText(sivu, PISTESIVU_OSANOTTO, "2");
    pftest::TypeText(sivu, PISTESIVU_PROSENTTI_PARAS, "15");
    pftest::TypeText(sivu, PISTESIVU_PISTEET_PARAS, "12");
    pftest::TypeText(sivu, PISTESIVU_PROSENTTI_KESKI, "40");
    pftest::TypeText(sivu, PISTESIVU_PISTEET_KESKI, "7");
    pftest::TypeText(sivu, PISTESIVU_PROSENTTI_LOPUT, "90");
    pftest::TypeText(sivu, PISTESIVU_PISTEET_LOPUT, "2");
    // Each box is clicked once and so flips: jaetaan goes from 1 to 0 and Prosentit from 0 to 1.
    pftest::Click(sivu, PISTESIVU_JAETAAN);
    pftest::Click(sivu, PISTESIVU_PROSENTIT);
    pftest::Click(sivu, PISTESIVU_SIJALUKU_SAILYY);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(p.kpl, 4);
  EXPECT_EQ(p.Osanotto, 2);
  EXPECT_EQ(p.SL_prosentti_paras, 15);
  EXPECT_EQ(p.SL_pisteet_paras, 12);
  EXPECT_EQ(p.SL_prosentti_keski, 40);
  EXPECT_EQ(p.SL_pisteet_keski, 7);
  EXPECT_EQ(p.SL_prosentti_loput, 90);
  EXPECT_EQ(p.SL_pisteet_loput, 2);
  EXPECT_EQ(p.jaetaan, 0);
  EXPECT_EQ(p.Prosentit, 1);
  EXPECT_EQ(p.Uudetsijat, 0);
  EXPECT_EQ(Ini("Pisteet", "Uudetsijat"), "0");
  EXPECT_EQ(Ini("Pisteet", "kpl"), "4");
}

// The file holds these as 16-bit numbers: a larger one would come back as another.
TEST_F(Pistesivut, LiianSuuriPistelukuTorjutaan) {
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_PISTEET, [&](HWND arkki, HWND sivu) {
    // 40000 is above 32767 and would read back from 16 bits as 40000 - 65536 = -25536.
    pftest::TypeText(sivu, PISTESIVU_KPL, "40000");
    // The page change and the OK are each refused with a message of their own, which makes the two
    // prompts counted below. 32767 then passes without a third.
    EXPECT_FALSE(PropSheet_SetCurSel(arkki, ASETUSSIVU_PERUS));
    pftest::Click(arkki, IDOK);
    EXPECT_TRUE(IsWindow(arkki));
    pftest::TypeText(sivu, PISTESIVU_KPL, "32767");
    pftest::Click(arkki, IDOK);
  });
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "Luku on liian suuri tähän asetukseen.");
  EXPECT_EQ(pisteasetukset.kpl, 32767);
}

// ---- The press results page -----------------------------------------------------------------

TEST_F(Pistesivut, LeveysYli8000EiPaastaPoisJaKorjataan) {
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_STT_TULOKSET, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, STTSIVU_LEVEYS), "74");
    // Too wide a line is handled otherwise than other large numbers: leaving is refused once, but
    // the field is corrected to 8000 at the same time, so the next attempt succeeds without
    // another message.
    pftest::TypeText(sivu, STTSIVU_LEVEYS, "9000");
    EXPECT_FALSE(PropSheet_SetCurSel(arkki, ASETUSSIVU_PISTEET));
    EXPECT_EQ(Teksti(sivu, STTSIVU_LEVEYS), "8000");
    EXPECT_EQ(Leveys, 74);  // nothing applied
    pftest::Click(arkki, IDOK);  // leaving again succeeds
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "--> 8000 <--");
  EXPECT_EQ(vastaaja.shown[0].caption, "Leveyden maksimi");
  // The low four bits tell which buttons the box has, and MB_OK is zero there. Any icon bits are
  // left out of the comparison.
  EXPECT_EQ(vastaaja.shown[0].flags & 0xF, static_cast<UINT>(MB_OK));
  EXPECT_EQ(Leveys, 8000);
  EXPECT_EQ(Ini("Seurat", "Leveys"), "8000");
}

TEST_F(Pistesivut, Leveys8000Kelpaa) {
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_STT_TULOKSET, [&](HWND arkki, HWND sivu) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(arkki, ID_APPLY_NOW)));
    // The limit itself is still allowed: no message appears and the number is stored as typed.
    pftest::TypeText(sivu, STTSIVU_LEVEYS, "8000");
    // Typing must enable Apply just as a click does on the points page.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(arkki, ID_APPLY_NOW)));
    pftest::TypeText(sivu, STTSIVU_PARHAAT, "6");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Leveys, 8000);
  EXPECT_EQ(Seurat_Parhaat, 6);
  EXPECT_EQ(Ini("Seurat", "Parhaat"), "6");
}

TEST_F(Pistesivut, LiianSuuriParhaatTorjutaan) {
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_STT_TULOKSET, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, STTSIVU_PARHAAT, "40000");
    pftest::Click(arkki, IDOK);
    EXPECT_TRUE(IsWindow(arkki));
    // The sheet is still open after the refusal and is closed without applying, so the setting
    // keeps its 3.
    pftest::Click(arkki, IDCANCEL);
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Luku on liian suuri tähän asetukseen.");
  EXPECT_EQ(Seurat_Parhaat, 3);
  EXPECT_FALSE(Ini_On());
}

TEST_F(Pistesivut, SttLiputJaValinnatNaytetaanJaTallennetaan) {
  // A mixture of ones and zeros, so that a box tied to the wrong setting shows. Together with the
  // values from SetUp, five of the eight flags start on and three off.
  STTOSUUSAIKA = 1;
  STTOSUUSSIJA = 0;
  STTSAKKOERITTELY = 1;
  Seuranimi = 2;
  Erotus = 1;
  Seurat_Tulostustarkkuus = '?';
  Arkki(ASETUSSIVU_STT_TULOKSET, [&](HWND arkki, HWND sivu) {
    EXPECT_TRUE(Valittu(sivu, STTSIVU_OSUUSAIKA));
    EXPECT_FALSE(Valittu(sivu, STTSIVU_OSUUSSIJA));
    EXPECT_TRUE(Valittu(sivu, STTSIVU_SAKKOERITTELY));
    EXPECT_TRUE(Valittu(sivu, STTSIVU_ULKOPUOLISET));
    EXPECT_TRUE(Valittu(sivu, STTSIVU_JOUKKUENIMI));
    EXPECT_FALSE(Valittu(sivu, STTSIVU_JOUKKUESEURA));
    EXPECT_TRUE(Valittu(sivu, STTSIVU_KOKOONPANO));
    EXPECT_FALSE(Valittu(sivu, STTSIVU_UUSIRIVI));
    EXPECT_TRUE(Valittu(sivu, STTSIVU_SEURA_POIS));
    EXPECT_FALSE(Valittu(sivu, STTSIVU_SEURA_LYHENNETTY));
    EXPECT_TRUE(Valittu(sivu, STTSIVU_OMA_TULOS));
    EXPECT_FALSE(Valittu(sivu, STTSIVU_HAVIO));
    EXPECT_TRUE(Valittu(sivu, STTSIVU_SADASOSA));
    // Eight boxes are flipped, and in each of the three radio groups another button is chosen.
    // Every value on the page but the width, the number of best and the extra field must therefore
    // change.
    for (int id : {STTSIVU_OSUUSAIKA, STTSIVU_OSUUSSIJA, STTSIVU_SAKKOERITTELY, STTSIVU_ULKOPUOLISET,
                   STTSIVU_JOUKKUENIMI, STTSIVU_JOUKKUESEURA, STTSIVU_KOKOONPANO, STTSIVU_UUSIRIVI,
                   STTSIVU_SEURA_LYHENNETTY, STTSIVU_HAVIO, STTSIVU_TUHANNESOSA})
      pftest::Click(sivu, id);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(STTOSUUSAIKA, 0);
  EXPECT_EQ(STTOSUUSSIJA, 1);
  EXPECT_EQ(STTSAKKOERITTELY, 0);
  EXPECT_EQ(STTULKOPUOLISET, 0);
  EXPECT_EQ(STTJOUKKUENIMI, 0);
  EXPECT_EQ(STTJOUKKUESEURA, 1);
  EXPECT_EQ(STTKOKOONPANO, 0);
  EXPECT_EQ(STTUUSIRIVI, 1);
  EXPECT_EQ(Seuranimi, 1);
  EXPECT_EQ(Erotus, 0);
  // Memory holds the precision as a character, '@' for thousandths, while the file gets the number
  // 1000.
  EXPECT_EQ(Seurat_Tulostustarkkuus, '@');
  EXPECT_EQ(Ini("Seurat", "Seuranimi"), "1");
  EXPECT_EQ(Ini("Seurat", "Tulostustarkkuus"), "1000");
}

struct Seuranimen_Muoto {
  // The stored form of the club name and the button that stands for it.
  int seuranimi;
  int radio;
};
std::ostream& operator<<(std::ostream& o, const Seuranimen_Muoto& m) { return o << m.seuranimi; }

class Seuranimet : public Pistesivut, public ::testing::WithParamInterface<Seuranimen_Muoto> {};

// Checks both directions with one opening: the value picks its button, and OK reads the same value
// back from it.
TEST_P(Seuranimet, RadioJaArvoVastaavat) {
  Seuranimi = GetParam().seuranimi;
  Arkki(ASETUSSIVU_STT_TULOKSET, [&](HWND arkki, HWND sivu) {
    // The three identifiers are consecutive, and exactly one of the buttons may be on.
    for (int id = STTSIVU_SEURA_NORMAALI; id <= STTSIVU_SEURA_POIS; ++id)
      EXPECT_EQ(Valittu(sivu, id), id == GetParam().radio) << id;
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Seuranimi, GetParam().seuranimi);
}

INSTANTIATE_TEST_SUITE_P(Muodot, Seuranimet,
                         ::testing::Values(Seuranimen_Muoto{0, STTSIVU_SEURA_NORMAALI},
                                           Seuranimen_Muoto{1, STTSIVU_SEURA_LYHENNETTY},
                                           Seuranimen_Muoto{2, STTSIVU_SEURA_POIS}));

// Reads the list of the extra-field box in display order. An error count is negative, so the loop
// does not run and the result is empty.
std::vector<std::string> Listan_Tekstit(HWND sivu) {
  std::vector<std::string> tekstit;
  const LRESULT maara = SendDlgItemMessage(sivu, STTSIVU_LISATIETO, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < maara; ++i) {
    // CB_GETLBTEXT is not told the size of the buffer, so it must be longer than any text in the
    // list.
    char teksti[200] = "";
    SendDlgItemMessage(sivu, STTSIVU_LISATIETO, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
    tekstit.emplace_back(teksti);
  }
  return tekstit;
}

TEST_F(Pistesivut, LisatietolistaSivunVaihdoissaKukinKerran) {
  Arkki(ASETUSSIVU_STT_TULOKSET, [&](HWND arkki, HWND sivu) {
    const std::vector<std::string> eka = Listan_Tekstit(sivu);
    // Fatal, so that the first text is read only from a list that has one. The limit also shows
    // that the list was really filled with fields.
    ASSERT_GT(eka.size(), 20u);
    EXPECT_EQ(eka[0], "..Ei käytössä");
    // Leaves and re-enters the page three times. If the list were filled anew on each return
    // without being emptied, it would grow and differ from the first reading.
    for (int kerta = 0; kerta < 3; ++kerta) {
      EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_PISTEET));
      EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_STT_TULOKSET));
    }
    const std::vector<std::string> nyt = Listan_Tekstit(sivu);
    EXPECT_EQ(nyt, eka);
    // A set keeps one copy of each text, so equal sizes mean that no text occurs twice.
    EXPECT_EQ(std::set<std::string>(nyt.begin(), nyt.end()).size(), nyt.size());
    EXPECT_EQ(std::count(nyt.begin(), nyt.end(), "Kilpailijan numero"), 1);
    pftest::Click(arkki, IDCANCEL);
  });
}

struct Lisatieto {
  // The stored number is not the place in the list: -1 stands for the first text, place 0.
  int sttextra;
  const char* naytetty;
};
std::ostream& operator<<(std::ostream& o, const Lisatieto& l) { return o << l.sttextra; }

class Lisatiedot : public Pistesivut, public ::testing::WithParamInterface<Lisatieto> {};

TEST_P(Lisatiedot, ValittuKenttaNaytetaanJaSailyy) {
  // The setting is a 16-bit number while the row holds an int; the cast states the narrowing, and
  // the values used fit.
  STTEXTRA = static_cast<std::int16_t>(GetParam().sttextra);
  Arkki(ASETUSSIVU_STT_TULOKSET, [&](HWND arkki, HWND sivu) {
    // Shown by text, so the page must find the list row that belongs to the stored number.
    // Pressing OK must then turn the row back into the same number.
    EXPECT_EQ(Teksti(sivu, STTSIVU_LISATIETO), GetParam().naytetty);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(STTEXTRA, GetParam().sttextra);
}

INSTANTIATE_TEST_SUITE_P(Kentat, Lisatiedot,
                         ::testing::Values(Lisatieto{-1, "..Ei käytössä"}, Lisatieto{KENTTA_BIB, "Kilpailijan numero"},
                                           Lisatieto{14, "Synt.vuosi"}));

TEST_F(Pistesivut, LisatiedoksiValitaanKenttaJaEiKaytossa) {
  Arkki(ASETUSSIVU_STT_TULOKSET, [&](HWND arkki, HWND sivu) {
    const std::vector<std::string> tekstit = Listan_Tekstit(sivu);
    // ChooseComboItem wants a place in the list and the setting wants the field's number, 14. The
    // place is looked up by text, so the test does not depend on the order of the list.
    const auto kohta = std::find(tekstit.begin(), tekstit.end(), "Synt.vuosi");
    // Fatal, since the end of the vector would otherwise be turned into a place past the last row.
    ASSERT_NE(kohta, tekstit.end());
    pftest::ChooseComboItem(sivu, STTSIVU_LISATIETO, static_cast<int>(kohta - tekstit.begin()));
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(STTEXTRA, 14);
  EXPECT_EQ(Ini("Seurat", "STTEXTRA"), "14");
  Arkki(ASETUSSIVU_STT_TULOKSET, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, STTSIVU_LISATIETO), "Synt.vuosi");
    // Place 0 is "..Ei käytössä". Choosing it must store -1 and not the place number 0.
    pftest::ChooseComboItem(sivu, STTSIVU_LISATIETO, 0);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(STTEXTRA, -1);
}

TEST_F(Pistesivut, Kuvat) {
  // A field is chosen so that the picture shows the list box with a real name in it.
  STTEXTRA = KENTTA_BIB;
  Arkki(ASETUSSIVU_STT_TULOKSET, [&](HWND arkki, HWND) {
    EXPECT_FALSE(pftest::SavePicture(arkki, "asetus_stt").empty());
    // Checked because the second picture would otherwise show the press page again under the name
    // of the points page.
    EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_PISTEET));
    EXPECT_FALSE(pftest::SavePicture(arkki, "asetus_pisteet").empty());
    pftest::Click(arkki, IDCANCEL);
  });
}

}  // namespace
