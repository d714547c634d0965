// Line layouts: the Field_%d values and page keys of a layout section read
// into a Rivimalli and written back in the HTML form, the sort keys of the
// free list and stream output, and the built-in layouts.
#include "racedata/rivimallit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/testikansio.h"

namespace {

// Control id of the list box; the reader and the built-in layouts get it as an argument and fill
// the box it names.
constexpr int KOE_LISTA = 100;

// The RIVIMALLI_ controls are those the reader fills and the writer reads back, so their ids
// matter here and their positions do not.
const DlgControl koe_kentat[] = {
    {KOE_LISTA, Ctl::ListBox, "", 5, 5, 120, 80, DWORD{WS_VSCROLL}},
    {RIVIMALLI_REUNUS, Ctl::Edit, "", 130, 5, 40, 12, DWORD{ES_AUTOHSCROLL}},
    {RIVIMALLI_LEVEYS, Ctl::Edit, "", 130, 20, 40, 12, DWORD{ES_AUTOHSCROLL}},
    {RIVIMALLI_FONTTI, Ctl::Edit, "", 130, 35, 80, 12, DWORD{ES_AUTOHSCROLL}},
    {RIVIMALLI_SARJAN_ALATUNNISTE, Ctl::Edit, "", 130, 50, 80, 12, DWORD{ES_AUTOHSCROLL}},
    {RIVIMALLI_ALATUNNISTE, Ctl::Edit, "", 130, 65, 80, 12, DWORD{ES_AUTOHSCROLL}},
    {RIVIMALLI_YLATUNNISTE, Ctl::Edit, "", 130, 80, 80, 12, DWORD{ES_AUTOHSCROLL}},
    {RIVIMALLI_TYYLI, Ctl::Edit, "", 130, 95, 80, 12, DWORD{ES_AUTOHSCROLL}},
    {RIVIMALLI_META, Ctl::Edit, "", 130, 110, 80, 12, DWORD{ES_AUTOHSCROLL}},
    {RIVIMALLI_SARJAOTSIKOT, Ctl::CheckBox, "Otsikot", 5, 90, 60, 10, DWORD{BS_AUTOCHECKBOX}},
    {RIVIMALLI_SARJAHAKU, Ctl::CheckBox, "Haku", 5, 102, 60, 10, DWORD{BS_AUTOCHECKBOX}},
    {RIVIMALLI_TABIT, Ctl::CheckBox, "Tabit", 5, 114, 60, 10, DWORD{BS_AUTOCHECKBOX}},
};
const DlgTemplate koe_dialogi = {"RIVIMALLIKOE", "Rivimalli", 0, 0, 220, 130, DWORD{WS_POPUP} | WS_CAPTION,
                                 koe_kentat, static_cast<int>(std::size(koe_kentat))};

// Returns FALSE for every message, which leaves it to the default dialog handling; what the
// controls show comes from the code under test or from the test itself.
INT_PTR Tyhja_Proseduuri(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Works with two settings files: polku_ holds the layouts, while ini_polku is the program's own
// file, read for the sort keys. The dialog is made just in the tests that check controls.
class Rivimallit : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    // Lue_Rivimalli writes these global sort keys as a side effect, so they are zeroed before and
    // after a test.
    std::memset(vapaan_rivin_jarjestys, 0, sizeof vapaan_rivin_jarjestys);
    std::memset(streamin_jarjestys, 0, sizeof streamin_jarjestys);
    polku_ = Polku("mallit.ini");
  }
  void TearDown() override {
    // The window goes before its template is unregistered. Tests without a dialog have nullptr
    // here.
    if (dialogi_ != nullptr) DestroyWindow(dialogi_);
    UnregisterDialogTemplate(&koe_dialogi);
    std::memset(vapaan_rivin_jarjestys, 0, sizeof vapaan_rivin_jarjestys);
    std::memset(streamin_jarjestys, 0, sizeof streamin_jarjestys);
    Testikansio::TearDown();
  }

  // Writes the file as it stands (code page bytes).
  static void Kirjoita(const std::string& polku, const std::string& teksti) {
    // Binary mode keeps the line ends and the code page bytes. The temporary stream closes at the
    // end of the statement, so the file is complete when the reader opens it, and its former
    // content is gone.
    std::ofstream(polku, std::ios::binary) << teksti;
  }
  // The default (ei) tells a missing key from one with an empty value.
  std::string Arvo(const char* osio, const char* avain, const char* oletus = "(ei)") const {
    char arvo[400];
    GetPrivateProfileString(osio, avain, oletus, arvo, sizeof arvo, polku_.c_str());
    return arvo;
  }
  HWND Dialogi() {
    RegisterDialogTemplate(&koe_dialogi);
    dialogi_ = CreateDialog(GetModuleHandle(nullptr), "RIVIMALLIKOE", nullptr, Tyhja_Proseduuri);
    return dialogi_;
  }
  std::vector<std::pair<std::string, int>> Listan_Rivit() const {
    std::vector<std::pair<std::string, int>> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(dialogi_, KOE_LISTA, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char teksti[100] = {};
      SendDlgItemMessage(dialogi_, KOE_LISTA, LB_GETTEXT, i, reinterpret_cast<LPARAM>(teksti));
      // The item data is the column's slot in the record, which can differ from the row's place in
      // the list.
      rivit.emplace_back(teksti,
                         static_cast<int>(SendDlgItemMessage(dialogi_, KOE_LISTA, LB_GETITEMDATA, i, 0)));
    }
    return rivit;
  }
  std::string Teksti(int id) const {
    char teksti[300] = {};
    GetDlgItemText(dialogi_, id, teksti, sizeof teksti);
    return teksti;
  }

  std::string polku_;
  HWND dialogi_ = nullptr;
};

// ---- Reading -------------------------------------------------------------------------

TEST_F(Rivimallit, TulossarakeLuetaanJaKirjoitetaanSamoinTakaisin) {
  // The empty Field_2 ends the reading, so Field_3 is not read although it is a valid column.
  Kirjoita(polku_, "[OmaHTML]\r\nField_1=105;10;R\"Aika\"__001;0;'';1;0\r\nField_2=\r\nField_3=99;0;L\"\"__000;0;'';1;0\r\n");
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("OmaHTML", polku_.c_str(), &malli), 1);
  EXPECT_EQ(malli.sarakkeita, 1);
  EXPECT_STREQ(malli.osio, "OmaHTML");
  const Rivimalli::Sarake& s = malli.sarake[0];
  EXPECT_EQ(s.kentta, 105);
  EXPECT_EQ(s.leveys, 10);
  EXPECT_EQ(s.tasaus, 'R');
  EXPECT_STREQ(s.otsikko, "Aika");
  EXPECT_EQ(s.merkit[0], '_');
  EXPECT_EQ(s.merkit[1], '_');
  // After the heading come two mark characters, one character for the bits 0x20 and 0x40, one for
  // osuus and then hexadecimal flags: in __001 the marks are __, the next two are 0 and the flags
  // are 1.
  EXPECT_EQ(s.osuus, 0);
  EXPECT_EQ(s.optiot, 0x01);
  EXPECT_EQ(s.kierroksia, 0);
  EXPECT_STREQ(s.luokka, "");
  EXPECT_EQ(s.rivi, 1);
  EXPECT_EQ(s.sijainti, 0);
  // A field number of -1 marks the end of the columns.
  EXPECT_EQ(malli.sarake[1].kentta, -1);

  // Without a dialog there are no page controls to read. The writer adds a tab and a description
  // after the value, which the reader skips.
  Tallenna_HTML_Rivimalli(nullptr, &malli, polku_.c_str());
  EXPECT_EQ(Arvo("OmaHTML", "Field_1"), "105;10;R\"Aika\"__001;0;'';1;0\t// Kilpailijan tulos");
  // The keys past the last column are gone.
  EXPECT_EQ(Arvo("OmaHTML", "Field_3"), "(ei)");
  // Written again, read again: the same record.
  Rivimalli toinen{};
  ASSERT_EQ(Lue_Rivimalli("OmaHTML", polku_.c_str(), &toinen), 1);
  EXPECT_EQ(std::memcmp(&toinen.sarake[0], &malli.sarake[0], sizeof s), 0);
}

TEST_F(Rivimallit, ArvonOsatLuetaan) {
  // The members after arvo are what the reader must make of it. The second number depends on the
  // section: in Vapaa_rivi, whose letter case does not matter, 99;5;32 is position 5 and width 32,
  // but in OmaHTML the 5 is the width.
  struct {
    const char* osio;
    const char* arvo;
    short kentta, leveys, sijainti, osuus, kierroksia, rivi;
    char tasaus;
    const char* otsikko;
    char nolla, tyhja;
    int optiot;
    const char* luokka;
  } const tapaukset[] = {
      {"OmaHTML", "i;10;R\"Aika\"__001;0;'';1;0", 105, 10, 0, 0, 0, 1, 'R', "Aika", '_', '_', 0x01, ""},
      {"OmaHTML", "A;4", 65, 4, 0, 0, 0, 1, '_', "", '_', '_', 0, ""},
      {"Vapaa_rivi", "99;5;32;", 99, 32, 5, 0, 0, 1, '_', "", '_', '_', 0, ""},
      {"vapaa_RIVI", "102;7;20;  \t// Seuran nimi", 102, 20, 7, 0, 0, 1, '_', "", '_', '_', 0, ""},
      {"OmaHTML", "99;5;32;", 99, 5, 0, 0, 0, 1, '_', "", '_', '_', 0, ""},
      {"OmaHTML", "99;0;L\"A;B\"x_0005;2;'nimi';3;4", 99, 0, 4, 0, 2, 3, 'L', "A;B", 'x', '_', 0x05, "nimi"},
      {"OmaHTML", "99;0;v\"\"_xe2x;0;'';1;0", 99, 0, 0, 2, 0, 1, 'L', "", '_', 'x', 0x40, ""},
      {"OmaHTML", "204;0;k\"\"__31_;0;'';1;0", 204, 0, 0, 1, 0, 1, 'M', "", '_', '_', 0x61, ""},
      {"OmaHTML", "204;0;b\"\"__x03F;5;'';1;0", 204, 0, 0, 0, 5, 1, 'A', "", '_', '_', 0xBF, ""},
      {"OmaHTML", "204;0;o\"\"___013;0;'';1;0", 204, 0, 0, 0, 0, 1, 'R', "", '_', '_', 0x0B, ""},
      // Without a heading the flags count from the character after the letter.
      {"OmaHTML", "99;0;R-xx01_;0;'';1;0", 99, 0, 0, 1, 0, 1, 'R', "", 'x', 'x', 0x01, ""},
      {"OmaHTML", "99;0;Q\"12345678901234567890123456789012345\"x_0_0;0;'a b';1;0", 99, 0, 0, 0, 0, 1, '_',
       "1234567890123456789012345678901", 'x', '_', 0, "a"},
      {"OmaHTML", "99;0;L\"\"_____;0;'abc\tdef';2;0", 99, 0, 0, 0, 0, 1, 'L', "", '_', '_', 0x01, "abc"},
      {"OmaHTML", "99;7\t;9;L", 99, 7, 0, 0, 0, 1, '_', "", '_', '_', 0, ""},
      {"OmaHTML", "99;99999;L\"\";-4;'';0;123456;x", 99, 999, 999, 0, 0, 1, 'L', "", '_', '_', 0, ""},
      {"OmaHTML", "99;0;L\"\";0;'';12;-3", 99, 0, 0, 0, 0, 9, 'L', "", '_', '_', 0, ""},
      {"OmaHTML", "99;0;L\"\"__000;0;'1234567890123456789012345678901234567890';1;0", 99, 0, 0, 0, 0, 1, 'L', "",
       '_', '_', 0, "1234567890123456789012345678901"},
      // No heading and a ';' right after the letter: the parts after it keep their places.
      {"OmaHTML", "99;0;L;3;'c';2;4", 99, 0, 4, 0, 3, 2, 'L', "", '_', '_', 0, "c"},
  };
  // Numbers out of range are forced into it: width 99999 and position 123456 become 999, laps -4
  // become 0, row 0 becomes 1 and row 12 becomes 9. Headings and class names are cut to 31
  // characters, and a class name also ends at a space or a tab.
  for (const auto& t : tapaukset) {
    Kirjoita(polku_, std::string("[") + t.osio + "]\r\nField_1=" + t.arvo + "\r\n");
    Rivimalli malli{};
    ASSERT_EQ(Lue_Rivimalli(t.osio, polku_.c_str(), &malli), 1) << t.arvo;
    const Rivimalli::Sarake& s = malli.sarake[0];
    // A single letter as field number stands for its character code: i is 105 and A is 65.
    EXPECT_EQ(s.kentta, t.kentta) << t.arvo;
    EXPECT_EQ(s.leveys, t.leveys) << t.arvo;
    EXPECT_EQ(s.sijainti, t.sijainti) << t.arvo;
    EXPECT_EQ(s.osuus, t.osuus) << t.arvo;
    EXPECT_EQ(s.kierroksia, t.kierroksia) << t.arvo;
    EXPECT_EQ(s.rivi, t.rivi) << t.arvo;
    // Some small letters are mapped to another alignment: v gives L, k gives M, b gives A and o
    // gives R, while the unknown Q gives _.
    EXPECT_EQ(s.tasaus, t.tasaus) << t.arvo;
    EXPECT_STREQ(s.otsikko, t.otsikko) << t.arvo;
    EXPECT_EQ(s.merkit[0], t.nolla) << t.arvo;
    EXPECT_EQ(s.merkit[1], t.tyhja) << t.arvo;
    // Flag digits are rearranged, not copied: hexadecimal 13 is made of 10, 02 and 01, which
    // become 0x02, 0x08 and 0x01, together 0x0B. A 3 in the place before osuus adds 0x60.
    EXPECT_EQ(s.optiot, t.optiot) << t.arvo;
    EXPECT_STREQ(s.luokka, t.luokka) << t.arvo;
    EXPECT_EQ(s.lihavoitu, 0) << t.arvo;
    EXPECT_EQ(malli.sarake[1].kentta, -1) << t.arvo;
  }
}

TEST_F(Rivimallit, AikaviitteenBititSailyvatKunMerkkiaEiOle) {
  Kirjoita(polku_, "[OmaHTML]\r\nField_1=204;3;L\"V\"\r\nField_2=204;3;L\"V\"__0\r\n");
  Rivimalli malli{};
  // Filled beforehand to see what the reader keeps. Without the character after the marks, bits
  // 0x20 and 0x40 survive and the rest are cleared, so 0xFF becomes 0x60; a 0 in that place clears
  // those two as well.
  malli.sarake[0].optiot = 0xFF;
  malli.sarake[1].optiot = 0xFF;
  ASSERT_EQ(Lue_Rivimalli("OmaHTML", polku_.c_str(), &malli), 2);
  EXPECT_EQ(malli.sarake[0].optiot, 0x60);
  EXPECT_EQ(malli.sarake[1].optiot, 0x00);
}

TEST_F(Rivimallit, PuuttuvaAvainLopettaa) {
  // Field_3 is missing, so Field_4 is out of reach.
  Kirjoita(polku_, "[Startti_rivi]\r\nField_1=97;5\r\nField_2=99;30\r\nField_4=102;20\r\n");
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("Startti_rivi", polku_.c_str(), &malli), 2);
  EXPECT_EQ(malli.sarake[0].kentta, 97);
  EXPECT_EQ(malli.sarake[1].kentta, 99);
  EXPECT_EQ(malli.sarake[2].kentta, -1);
  // The same record is used again: a missing section must also wipe the columns of the earlier
  // reading.
  EXPECT_EQ(Lue_Rivimalli("Puuttuu", polku_.c_str(), &malli), 0);
  EXPECT_EQ(malli.sarakkeita, 0);
  EXPECT_EQ(malli.sarake[0].kentta, -1);
}

TEST_F(Rivimallit, KolmekymmentaSaraketta) {
  std::string teksti = "[Tulostus]\r\n";
  for (int n = 1; n <= 31; ++n) teksti += "Field_" + std::to_string(n) + "=99;" + std::to_string(n) + "\r\n";
  Kirjoita(polku_, teksti);
  Rivimalli malli{};
  // The slot after the last column is filled, so the -1 found there must have been written by the
  // reader. Thirty columns are taken, and Field_31 is left out.
  malli.sarake[30].kentta = 99;
  ASSERT_EQ(Lue_Rivimalli("Tulostus", polku_.c_str(), &malli), 30);
  EXPECT_EQ(malli.sarake[29].kentta, 99);
  EXPECT_EQ(malli.sarake[29].leveys, 30);
  EXPECT_EQ(malli.sarake[30].kentta, -1);
}

TEST_F(Rivimallit, OutoKenttaIlmoitetaanJaJaaTyhjaksi) {
  // Answers the message boxes and records them in shown, so the test does not wait for a user.
  pftest::ScriptedResponder vastaaja;
  Kirjoita(polku_,
           "[OmaHTML]\r\nField_1=99;5\r\nField_2=150;4\r\nField_3=240\r\nField_4=102;6\r\nField_5=119;1\r\n"
           "Field_6=0\r\nField_7=x;1\r\nField_8=239;2\r\nField_9=200\r\n");
  HWND dialogi = Dialogi();
  ASSERT_NE(dialogi, nullptr);
  // An old row that the reader has to clear away.
  SendDlgItemMessage(dialogi, KOE_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("vanha"));
  Rivimalli malli{};
  // The return value counts the keys read, strange ones included: 9, of which four give a column.
  ASSERT_EQ(Lue_Rivimalli("OmaHTML", polku_.c_str(), &malli, dialogi, KOE_LISTA), 9);
  // A rejected key keeps its slot with -1, so the others are not moved up. A -1 in the middle is
  // therefore not the end, and the count is needed to reach the columns after it.
  const short kentat[] = {99, -1, -1, 102, -1, -1, -1, 239, 200, -1};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(malli.sarake[i].kentta, kentat[i]) << i;
  EXPECT_EQ(malli.sarake[3].leveys, 6);
  ASSERT_EQ(vastaaja.shown.size(), 5u);
  // The box's caption is the value as written. 239 is accepted and 240 is not; x would be
  // character code 120.
  const char* otsikot[] = {"150;4", "240", "119;1", "0", "x;1"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(vastaaja.shown[i].text, "Parametreissa viittaus outoon tietoon");
    EXPECT_EQ(vastaaja.shown[i].caption, otsikot[i]);
    EXPECT_EQ(vastaaja.shown[i].flags & MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
  }
  // The list box holds only the columns read, each with its slot.
  const std::vector<std::pair<std::string, int>> odotettu = {
      {"Kilpailijan nimi", 0}, {"Seuran nimi", 3}, {"Hyrox-erittely", 7}, {"Ero voittajaan", 8}};
  EXPECT_EQ(Listan_Rivit(), odotettu);
}

// ---- Page keys and sort keys ---------------------------------------------------------

TEST_F(Rivimallit, SivuavaimetTietueeseenJaDialogiin) {
  Kirjoita(polku_,
           "[Online_HTML_2]\r\nField_1=99;0\r\nEnimet=2\r\nHTMLReunus=3\r\nHTMLLeveys=1234567890123456789\r\n"
           "Sarjansarakeotsikot=3\r\nSarjahaku=2\r\nTABIT=1\r\nHTMLFont=Aria\r\nHTMLHeader=a.htm\r\n"
           "HTMLFooter=loppu.htm\r\nHTMLClassFooter=sarja.htm\r\nHTMLTyyli=tyyli.css\r\nMeta=<meta x>\r\n");
  HWND dialogi = Dialogi();
  ASSERT_NE(dialogi, nullptr);
  Rivimalli malli{};
  ASSERT_EQ(Lue_Rivimalli("Online_HTML_2", polku_.c_str(), &malli, dialogi, KOE_LISTA, 1), 1);
  // Enimet is set by 2, but Sarjahaku=2 leaves that one off; Sarjansarakeotsikot is set by 3.
  EXPECT_TRUE(malli.enimet);
  EXPECT_EQ(malli.reunus, 3);
  EXPECT_STREQ(malli.taulukon_leveys, "123456789012345");
  EXPECT_TRUE(malli.sarjansarakeotsikot);
  EXPECT_FALSE(malli.sarjahaku);
  EXPECT_TRUE(malli.tabit);
  EXPECT_EQ(Teksti(RIVIMALLI_REUNUS), "3");
  EXPECT_EQ(Teksti(RIVIMALLI_LEVEYS), "123456789012345");
  EXPECT_EQ(IsDlgButtonChecked(dialogi, RIVIMALLI_SARJAOTSIKOT), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialogi, RIVIMALLI_SARJAHAKU), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialogi, RIVIMALLI_TABIT), BST_CHECKED);
  EXPECT_EQ(Teksti(RIVIMALLI_FONTTI), "Aria");
  EXPECT_EQ(Teksti(RIVIMALLI_YLATUNNISTE), "");  // under 6 characters
  EXPECT_EQ(Teksti(RIVIMALLI_ALATUNNISTE), "loppu.htm");
  EXPECT_EQ(Teksti(RIVIMALLI_SARJAN_ALATUNNISTE), "sarja.htm");
  EXPECT_EQ(Teksti(RIVIMALLI_TYYLI), "tyyli.css");
  EXPECT_EQ(Teksti(RIVIMALLI_META), "<meta x>");

  // Without the fill flag the controls stay as they are; missing keys give the defaults.
  SetDlgItemText(dialogi, RIVIMALLI_TYYLI, "oma.css");
  Rivimalli toinen{};
  // Set beforehand, so that the defaults must come from the reader. The file named below does not
  // exist.
  toinen.enimet = toinen.tabit = toinen.sarjahaku = toinen.sarjansarakeotsikot = 1;
  toinen.reunus = 5;
  ASSERT_EQ(Lue_Rivimalli("Online_HTML_2", Polku("toinen.ini").c_str(), &toinen, dialogi, KOE_LISTA, 0), 0);
  EXPECT_FALSE(toinen.enimet || toinen.tabit || toinen.sarjahaku || toinen.sarjansarakeotsikot);
  EXPECT_EQ(toinen.reunus, 0);
  EXPECT_STREQ(toinen.taulukon_leveys, "");
  EXPECT_EQ(Teksti(RIVIMALLI_TYYLI), "oma.css");
  // The list box is emptied even without the fill flag.
  EXPECT_TRUE(Listan_Rivit().empty());
}

TEST_F(Rivimallit, JarjestysOhjelmanAsetuksista) {
  struct {
    const char* osio;
    const char* ini;
    short vapaa[3], striimi[3];
  } const tapaukset[] = {
      {"Vapaa_rivi", "[Vapaa_rivi]\r\nJärjestys=105,-110\r\n", {105, -110, 0}, {9, 9, 9}},
      {"Vapaa_rivi", "[Vapaa_rivi]\r\nJärjestys=97.-99 110\r\n", {97, -99, 110}, {9, 9, 9}},
      {"Vapaa_rivi", "[Vapaa_rivi]\r\nJärjestys=,,97\r\n", {0, 0, 97}, {9, 9, 9}},
      {"Vapaa_rivi", "[Vapaa_rivi]\r\nJÄRJESTYS=99999,-99999\r\n", {239, -239, 0}, {9, 9, 9}},
      {"Vapaa_rivi", "[Muu]\r\nJärjestys=105\r\n", {0, 0, 0}, {9, 9, 9}},
      {"Stream_rivi", "[Stream_rivi]\r\nJärjestys=99,102,-105\r\n", {9, 9, 9}, {99, 102, -105}},
      {"OmaHTML", "[OmaHTML]\r\nJärjestys=99,102,-105\r\n", {9, 9, 9}, {9, 9, 9}},
  };
  for (const auto& t : tapaukset) {
    // The 9 tells keys that were left alone from keys that were set to 0.
    for (int i = 0; i < 3; ++i) vapaan_rivin_jarjestys[i] = streamin_jarjestys[i] = 9;
    // The sort keys are read from the program's settings, and just for the section being read:
    // Vapaa_rivi sets one array, Stream_rivi the other and OmaHTML neither.
    Kirjoita(ini_polku, t.ini);
    // The layout file holds its own key, which does not count.
    Kirjoita(polku_, std::string("[") + t.osio + "]\r\nJärjestys=1,2,3\r\n");
    Rivimalli malli{};
    Lue_Rivimalli(t.osio, polku_.c_str(), &malli);
    for (int i = 0; i < 3; ++i) {
      // A comma, a period or a space separates the numbers, an empty place gives 0, and values are
      // held between -239 and 239: 99999 becomes 239.
      EXPECT_EQ(vapaan_rivin_jarjestys[i], t.vapaa[i]) << t.ini << i;
      EXPECT_EQ(streamin_jarjestys[i], t.striimi[i]) << t.ini << i;
    }
  }
}

// ---- Writing -------------------------------------------------------------------------

TEST_F(Rivimallit, OptiobititHeksanaJaTakaisin) {
  // luettuna can differ from optiot: 0x02 alone is written as 13, which also carries the digits
  // for 0x01 and 0x08, so it is read as 0x0B. The other values here return unchanged, for example
  // 0x80 by way of 20.
  struct {
    int optiot;
    const char* arvo;  // before the comment
    int luettuna;
  } const tapaukset[] = {
      {0x02, "204;0;_\"\"__0013;0;'';1;0", 0x0B},  {0x01, "204;0;_\"\"__001;0;'';1;0", 0x01},
      {0x08, "204;0;_\"\"__002;0;'';1;0", 0x08},   {0x04, "204;0;_\"\"__004;0;'';1;0", 0x04},
      {0x10, "204;0;_\"\"__008;0;'';1;0", 0x10},   {0x80, "204;0;_\"\"__0020;0;'';1;0", 0x80},
      {0x20, "204;0;_\"\"__100;0;'';1;0", 0x20},   {0x40, "204;0;_\"\"__200;0;'';1;0", 0x40},
      {0xFF, "204;0;_\"\"__303F;0;'';1;0", 0xFF},  {0x00, "204;0;_\"\"__000;0;'';1;0", 0x00},
  };
  for (const auto& t : tapaukset) {
    Rivimalli malli{};
    std::snprintf(malli.osio, sizeof malli.osio, "OmaHTML");
    malli.sarake[0].kentta = 204;
    malli.sarake[0].optiot = static_cast<std::uint8_t>(t.optiot);
    // The writer goes by this end mark and not by sarakkeita, which is 0 here.
    malli.sarake[1].kentta = -1;
    Tallenna_HTML_Rivimalli(nullptr, &malli, polku_.c_str());
    const std::string arvo = Arvo("OmaHTML", "Field_1");
    EXPECT_EQ(arvo.substr(0, arvo.find('\t')), t.arvo) << t.optiot;
    Rivimalli luettu{};
    ASSERT_EQ(Lue_Rivimalli("OmaHTML", polku_.c_str(), &luettu), 1);
    EXPECT_EQ(luettu.sarake[0].optiot, t.luettuna) << t.optiot;
  }
}

TEST_F(Rivimallit, SarakkeenKentatKirjoitetaan) {
  Rivimalli malli{};
  std::snprintf(malli.osio, sizeof malli.osio, "Joukkue_rivi");
  Rivimalli::Sarake& s = malli.sarake[0];
  s.kentta = 226;
  s.leveys = 12;
  s.tasaus = 'M';
  // A quote would end the heading and a tab the value, so both are written as spaces.
  std::snprintf(s.otsikko, sizeof s.otsikko, "Lo\"go\tx");
  s.merkit[0] = 'x';
  s.merkit[1] = 'x';
  s.osuus = 1;
  s.kierroksia = 3;
  std::snprintf(s.luokka, sizeof s.luokka, "logo");
  s.rivi = 2;
  s.sijainti = 5;
  // Zero marks and a zero alignment are written as _, and row 0 as 1.
  malli.sarake[1] = {23, {0, 0}};
  malli.sarake[1].tasaus = 0;
  // Field number 0 ends the writing like -1, so the 99 after it does not reach the file.
  malli.sarake[2].kentta = 0;
  malli.sarake[3].kentta = 99;
  // Field_3 and Field_30 are past the last column and get deleted, while Field_31 is beyond the
  // thirty columns and stays.
  Kirjoita(polku_, "[Joukkue_rivi]\r\nField_1=1\r\nField_2=2\r\nField_3=3\r\nField_30=30\r\nField_31=31\r\n");
  Tallenna_HTML_Rivimalli(nullptr, &malli, polku_.c_str());
  EXPECT_EQ(Arvo("Joukkue_rivi", "Field_1"), "226;12;M\"Lo go x\"xx010;3;'logo';2;5\t// Seuran logo");
  EXPECT_EQ(Arvo("Joukkue_rivi", "Field_2"), "23;0;_\"\"__000;0;'';1;0\t// Sakkoja ansaittu");
  EXPECT_EQ(Arvo("Joukkue_rivi", "Field_3"), "(ei)");
  EXPECT_EQ(Arvo("Joukkue_rivi", "Field_30"), "(ei)");
  EXPECT_EQ(Arvo("Joukkue_rivi", "Field_31"), "31");
}

TEST_F(Rivimallit, LuokanPuolipisteEiSiirraRiviaEikaSaraketta) {
  Rivimalli malli{};
  std::snprintf(malli.osio, sizeof malli.osio, "PariHTML");
  malli.sarake[0] = {99, {'_', '_'}};
  // The class name is cut at the semicolon, because semicolons separate the parts of the value; 2
  // and 5 would otherwise land one part later.
  std::snprintf(malli.sarake[0].luokka, sizeof malli.sarake[0].luokka, "a;b");
  malli.sarake[0].rivi = 2;
  malli.sarake[0].sijainti = 5;
  malli.sarake[1].kentta = -1;
  Tallenna_HTML_Rivimalli(nullptr, &malli, polku_.c_str());
  EXPECT_EQ(Arvo("PariHTML", "Field_1"), "99;0;_\"\"__000;0;'a';2;5\t// Kilpailijan nimi");
  Rivimalli luettu{};
  ASSERT_EQ(Lue_Rivimalli("PariHTML", polku_.c_str(), &luettu), 1);
  EXPECT_STREQ(luettu.sarake[0].luokka, "a");
  EXPECT_EQ(luettu.sarake[0].rivi, 2);
  EXPECT_EQ(luettu.sarake[0].sijainti, 5);
}

TEST_F(Rivimallit, SivuavaimetDialogistaTiedostoon) {
  Kirjoita(polku_,
           "[Sprint_HTML]\r\nHTMLFont=Arial\r\nHTMLHeader=alku.htm\r\nHTMLLeveys=90%\r\nField_2=99\r\n"
           "Muu=jää\r\n");
  HWND dialogi = Dialogi();
  ASSERT_NE(dialogi, nullptr);
  // Three characters are too few for a font name, and the old key is then deleted instead of being
  // kept.
  SetDlgItemText(dialogi, RIVIMALLI_FONTTI, "Ari");
  SetDlgItemText(dialogi, RIVIMALLI_REUNUS, "2");
  SetDlgItemText(dialogi, RIVIMALLI_LEVEYS, "");
  SetDlgItemText(dialogi, RIVIMALLI_YLATUNNISTE, "a.htm");
  SetDlgItemText(dialogi, RIVIMALLI_ALATUNNISTE, "loppu.htm");
  SetDlgItemText(dialogi, RIVIMALLI_SARJAN_ALATUNNISTE, "");
  SetDlgItemText(dialogi, RIVIMALLI_TYYLI, "tyyli.css");
  SetDlgItemText(dialogi, RIVIMALLI_META, "<meta charset=utf-8>");
  CheckDlgButton(dialogi, RIVIMALLI_SARJAOTSIKOT, BST_UNCHECKED);
  CheckDlgButton(dialogi, RIVIMALLI_SARJAHAKU, BST_CHECKED);
  Rivimalli malli{};
  std::snprintf(malli.osio, sizeof malli.osio, "Sprint_HTML");
  // The doubled percent sign is snprintf's; the record holds 90%, and the empty control clears it.
  std::snprintf(malli.taulukon_leveys, sizeof malli.taulukon_leveys, "90%%");
  // Enimet has no control in this dialog and is saved from the record. For the headings the
  // unchecked box wins over the 1 in the record.
  malli.enimet = 1;
  malli.sarjansarakeotsikot = 1;
  malli.sarake[0] = {97, {'_', '_'}};
  malli.sarake[1].kentta = -1;
  // Updates the record from the controls as well as the file, as the checks on malli below show. A
  // key outside the layout, such as Muu, stays.
  Tallenna_HTML_Rivimalli(dialogi, &malli, polku_.c_str());
  EXPECT_EQ(Arvo("Sprint_HTML", "HTMLFont"), "(ei)");
  EXPECT_EQ(Arvo("Sprint_HTML", "HTMLReunus"), "2");
  EXPECT_EQ(Arvo("Sprint_HTML", "Sarjansarakeotsikot"), "0");
  EXPECT_EQ(Arvo("Sprint_HTML", "Sarjahaku"), "1");
  EXPECT_EQ(Arvo("Sprint_HTML", "Enimet"), "1");
  EXPECT_EQ(Arvo("Sprint_HTML", "HTMLLeveys"), "(ei)");
  EXPECT_EQ(Arvo("Sprint_HTML", "HTMLHeader"), "(ei)");
  EXPECT_EQ(Arvo("Sprint_HTML", "HTMLFooter"), "loppu.htm");
  EXPECT_EQ(Arvo("Sprint_HTML", "HTMLClassFooter"), "(ei)");
  EXPECT_EQ(Arvo("Sprint_HTML", "HTMLTyyli"), "tyyli.css");
  EXPECT_EQ(Arvo("Sprint_HTML", "Meta"), "<meta charset=utf-8>");
  EXPECT_EQ(Arvo("Sprint_HTML", "Field_1"), "97;0;_\"\"__000;0;'';1;0\t// Kilpailijan numero");
  EXPECT_EQ(Arvo("Sprint_HTML", "Field_2"), "(ei)");
  EXPECT_EQ(Arvo("Sprint_HTML", "Muu"), "jää");
  EXPECT_EQ(malli.reunus, 2);
  EXPECT_STREQ(malli.taulukon_leveys, "");
  EXPECT_FALSE(malli.sarjansarakeotsikot);
  EXPECT_TRUE(malli.sarjahaku);
  EXPECT_TRUE(malli.meta);

  // A short Meta is deleted and clears the bit; a long width is cut to 15.
  SetDlgItemText(dialogi, RIVIMALLI_META, "<b>");
  SetDlgItemText(dialogi, RIVIMALLI_LEVEYS, "12345678901234567890");
  Tallenna_HTML_Rivimalli(dialogi, &malli, polku_.c_str());
  EXPECT_EQ(Arvo("Sprint_HTML", "Meta"), "(ei)");
  EXPECT_FALSE(malli.meta);
  EXPECT_EQ(Arvo("Sprint_HTML", "HTMLLeveys"), "123456789012345");
}

// ---- Built-in layouts ----------------------------------------------------------------

struct Odotettu {
  short kentta;
  const char* otsikko;
  char tasaus, nolla, tyhja, lihavoitu;
  short osuus;
  int optiot;
};

// Besides the listed values it requires width, position, laps and row to be 0 and the class name
// to be empty. Row is thus 0 here, unlike in a layout read from a file, where it is at least 1.
// The slot after the last expected column must hold -1.
void Vertaa(const Rivimalli& malli, const std::vector<Odotettu>& odotettu) {
  for (std::size_t i = 0; i < odotettu.size(); ++i) {
    const Rivimalli::Sarake& s = malli.sarake[i];
    const Odotettu& o = odotettu[i];
    EXPECT_EQ(s.kentta, o.kentta) << i;
    EXPECT_STREQ(s.otsikko, o.otsikko) << i;
    EXPECT_EQ(s.tasaus, o.tasaus) << i;
    EXPECT_EQ(s.merkit[0], o.nolla) << i;
    EXPECT_EQ(s.merkit[1], o.tyhja) << i;
    EXPECT_EQ(s.lihavoitu, o.lihavoitu) << i;
    EXPECT_EQ(s.osuus, o.osuus) << i;
    EXPECT_EQ(s.optiot, o.optiot) << i;
    EXPECT_EQ(s.leveys, 0) << i;
    EXPECT_EQ(s.sijainti, 0) << i;
    EXPECT_EQ(s.kierroksia, 0) << i;
    EXPECT_EQ(s.rivi, 0) << i;
    EXPECT_STREQ(s.luokka, "") << i;
  }
  EXPECT_EQ(malli.sarake[odotettu.size()].kentta, -1);
}

TEST_F(Rivimallit, OletusmalliIlmolista) {
  HWND dialogi = Dialogi();
  ASSERT_NE(dialogi, nullptr);
  Rivimalli malli{};
  // The number of columns comes as the return value; the member sarakkeita is left as it was.
  malli.sarakkeita = 11;
  // Filled so that the end mark there has to be written by the function.
  malli.sarake[4].kentta = 99;
  ASSERT_EQ(Oletusmalli_Ilmolista(&malli, dialogi, KOE_LISTA), 4);
  EXPECT_EQ(malli.sarakkeita, 11);
  Vertaa(malli, {{102, "Seura", 'L', '_', ' ', 'B', 0, 1},
                 {98, "Sarja", 'L', '_', ' ', 0, 0, 1},
                 {99, "Urheilija", 'L', '_', ' ', 0, 0, 1},
                 {101, "Lisenssi", 'R', 'x', 'x', 0, 0, 1}});
  const std::vector<std::pair<std::string, int>> lista = {
      {"Seuran nimi", 0}, {"Kilpailijan sarja", 1}, {"Kilpailijan nimi", 2}, {"Lisenssinumero", 3}};
  EXPECT_EQ(Listan_Rivit(), lista);
  Rivimalli ilman{};
  // A null dialog is allowed: the record is filled without a list.
  EXPECT_EQ(Oletusmalli_Ilmolista(&ilman, nullptr, KOE_LISTA), 4);
  EXPECT_EQ(ilman.sarake[3].kentta, 101);
}

TEST_F(Rivimallit, OletusmalliOsuustilanne) {
  HWND dialogi = Dialogi();
  ASSERT_NE(dialogi, nullptr);
  Rivimalli malli{};
  malli.sarake[7].kentta = 99;
  // Unlike the other two built-in layouts, this one takes the dialog first. The last three columns
  // have osuus 1, so the fields 99, 105 and 110 appear twice.
  ASSERT_EQ(Oletusmalli_Osuustilanne(dialogi, KOE_LISTA, &malli), 7);
  Vertaa(malli, {{110, "Sija", 'M', '_', ' ', 0, 0, 0},
                 {99, "Joukkue", 'L', '_', ' ', 0, 0, 0},
                 {105, "Aika", 'R', '_', 'x', 0, 0, 0},
                 {200, "Ero", 'R', '_', ' ', 0, 0, 0},
                 {99, "Viejä", 'L', '_', ' ', 0, 1, 0},
                 {105, "Osuusaika", 'R', '_', 'x', 0, 1, 0},
                 {110, "Sija", 'R', '_', ' ', 0, 1, 0}});
  const std::vector<std::pair<std::string, int>> lista = {
      {"Sijoitus", 0}, {"Kilpailijan nimi", 1}, {"Kilpailijan tulos", 2}, {"Ero voittajaan", 3},
      {"Kilpailijan nimi", 4}, {"Kilpailijan tulos", 5}, {"Sijoitus", 6}};
  EXPECT_EQ(Listan_Rivit(), lista);
}

TEST_F(Rivimallit, OletusmalliTulokset) {
  HWND dialogi = Dialogi();
  ASSERT_NE(dialogi, nullptr);
  Rivimalli malli{};
  malli.sarake[5].kentta = 99;
  ASSERT_EQ(Oletusmalli_Tulokset(&malli, dialogi, KOE_LISTA), 5);
  EXPECT_EQ(malli.sarakkeita, 0);
  Vertaa(malli, {{110, "Sija", 'M', '_', ' ', 0, 0, 0},
                 {99, "Nimi", 'L', '_', ' ', 0, 0, 0},
                 {102, "Seura", 'L', '_', ' ', 0, 0, 0},
                 {105, "Aika", 'R', '_', 'x', 0, 0, 0},
                 {200, "Ero", 'R', '_', ' ', 0, 0, 0}});
  // The list shows the description of the field, not the heading: Aika appears as Kilpailijan
  // tulos.
  const std::vector<std::pair<std::string, int>> lista = {{"Sijoitus", 0},
                                                          {"Kilpailijan nimi", 1},
                                                          {"Seuran nimi", 2},
                                                          {"Kilpailijan tulos", 3},
                                                          {"Ero voittajaan", 4}};
  EXPECT_EQ(Listan_Rivit(), lista);
}

}  // namespace
