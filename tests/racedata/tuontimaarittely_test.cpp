/*
 * Reads import definitions from an INI section into the global tuontimaarittely, writes them back,
 * and checks the column lists, model archives, mail marks and file preview that go with them. A
 * test writes keys into an INI file of its own, calls the reader, and then looks at the global
 * record, the saved keys, a list box or the messages a ScriptedResponder caught. The record
 * outlives each test, so the tests rely on Lue_Tuontimaarittely to overwrite what an earlier one
 * left. Saving rewrites the section from the record, so a text must survive the reading to be
 * saved again.
 */
#include "racedata/tuontimaarittely.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "support/testikansio.h"

namespace {

class Tuontimaarittelyt : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    ini_ = Polku("Vantra.ini");
    tuontimaarittely.Toistohaku = 0;
  }
  void Kirjoita(const char* avain, const char* arvo, const char* osio = "Excel") {
    // A fatal assertion needs a void function and leaves only this helper; the calling test runs
    // on after a failed write.
    ASSERT_TRUE(WritePrivateProfileString(osio, avain, arvo, ini_.c_str()));
  }
  std::string Arvo(const char* avain, const char* osio = "Excel") {
    char arvo[200];
    // The default text tells a missing key from one that is present but empty.
    GetPrivateProfileString(osio, avain, "<puuttuu>", arvo, sizeof arvo, ini_.c_str());
    return arvo;
  }
  std::string ini_;
};

struct Sarakearvo {
  const char* arvo;
  int kentta;
  int muoto;
};

// A column is given by number or by letter: "c" is character code 99. The form is accepted by
// field: D holds for 106, but 99 falls back to Y, and 12 takes no form at all, so its K becomes a
// blank. Small letters are raised, and text after the value, such as a // comment, is ignored.
TEST_F(Tuontimaarittelyt, SarakkeenArvoAntaaKentanJaMuodon) {
  const Sarakearvo tapaukset[] = {
      {"c", 99, 'Y'},          {"99;e", 99, 'E'},        {"99;D", 99, 'Y'},      {"105;k", 105, 'K'},
      {"12;K", 12, ' '},       {"103", 103, 'A'},        {"104;b // x", 104, 'B'}, {"106;d", 106, 'D'},
      {"109;Q", 109, 'A'},     {"112;K", 112, 'K'},      {"a", 97, ' '},         {"U", 85, ' '},
      {"98\t// Kilpailijan sarja", 98, ' '},
  };
  int n = 1;
  for (const Sarakearvo& t : tapaukset) {
    char avain[32];
    std::snprintf(avain, sizeof avain, "Field_%d", n++);
    Kirjoita(avain, t.arvo);
  }
  // The result is the index of the last column, not the count: thirteen columns give 12.
  EXPECT_EQ(Lue_Tuontimaarittely(ini_.c_str(), "Excel"), 12);
  for (int i = 0; i < static_cast<int>(sizeof tapaukset / sizeof tapaukset[0]); ++i) {
    SCOPED_TRACE(tapaukset[i].arvo);
    EXPECT_EQ(tuontimaarittely.Tietonumero[i], tapaukset[i].kentta);
    EXPECT_EQ(tuontimaarittely.Kenttamuoto[i], tapaukset[i].muoto);
  }
  EXPECT_EQ(tuontimaarittely.Tietonumero[13], -1);
}

TEST_F(Tuontimaarittelyt, PuuttuvaOsioAntaaOletukset) {
  // A value left from an earlier definition must not survive a read that finds no section.
  tuontimaarittely.Tietonumero[0] = 97;
  EXPECT_EQ(Lue_Tuontimaarittely(ini_.c_str(), "Excel"), -1);
  EXPECT_EQ(tuontimaarittely.Tietonumero[0], -1);
  EXPECT_EQ(tuontimaarittely.Kenttamuoto[0], ' ');
  EXPECT_EQ(tuontimaarittely.avain, 0);
  EXPECT_EQ(tuontimaarittely.lisaystapa, 2);
  EXPECT_EQ(tuontimaarittely.rivit, 1);
  EXPECT_EQ(tuontimaarittely.valit, 2);
  EXPECT_EQ(tuontimaarittely.erotin, ';');
  EXPECT_EQ(tuontimaarittely.lainausmerkki, 0);
  EXPECT_EQ(tuontimaarittely.tarkkuus, '>');
  EXPECT_EQ(tuontimaarittely.kaikki, 1);
  EXPECT_EQ(tuontimaarittely.perusta_sarjat, 1);
  EXPECT_EQ(tuontimaarittely.tarkista_avain, 1);
  EXPECT_EQ(tuontimaarittely.otsikkorivi, 0);
  EXPECT_EQ(tuontimaarittely.tarkista_sarja, 0);
}

// Columns are read up to the first missing number, so Field_4 is never reached. The first two are
// kept although the result is -1; the section name is matched without regard to case.
TEST_F(Tuontimaarittelyt, AukkoPaattaaSarakkeet) {
  Kirjoita("Field_1", "97");
  Kirjoita("Field_2", "99");
  Kirjoita("Field_4", "98");
  EXPECT_EQ(Lue_Tuontimaarittely(ini_.c_str(), "excel"), -1);
  EXPECT_EQ(tuontimaarittely.Tietonumero[1], 99);
  EXPECT_EQ(tuontimaarittely.Tietonumero[2], -1);
  EXPECT_EQ(tuontimaarittely.Tietonumero[3], -1);
}

// Each value here differs from the default that a missing section gives, so a key that was ignored
// would show.
TEST_F(Tuontimaarittelyt, KyllaEiJaHeksat) {
  // An empty value means no, whereas a missing key leaves the default 1.
  Kirjoita("CheckDoubles", "");
  Kirjoita("Header", "kyllä");
  Kirjoita("Check", "y");
  Kirjoita("All", "No");
  Kirjoita("AddMissingClass", "0");
  // The quote and the delimiter are hexadecimal character codes, 22 being 34 or '"', while Key is
  // decimal.
  Kirjoita("quote", "22");
  Kirjoita("Delimiter", "09");
  Kirjoita("Key", "97");
  Kirjoita("AddifNotFound", "3");
  Kirjoita("lines", "2");
  Lue_Tuontimaarittely(ini_.c_str(), "Excel");
  EXPECT_EQ(tuontimaarittely.tarkista_avain, 0);
  EXPECT_EQ(tuontimaarittely.otsikkorivi, 1);
  EXPECT_EQ(tuontimaarittely.tarkista_sarja, 1);
  EXPECT_EQ(tuontimaarittely.kaikki, 0);
  EXPECT_EQ(tuontimaarittely.perusta_sarjat, 0);
  EXPECT_EQ(tuontimaarittely.lainausmerkki, '"');
  EXPECT_EQ(tuontimaarittely.erotin, '\t');
  EXPECT_EQ(tuontimaarittely.avain, 97);
  EXPECT_EQ(tuontimaarittely.lisaystapa, 3);
  EXPECT_EQ(tuontimaarittely.rivit, 2);
}

// Precision is held as one of four consecutive characters, '=' to '@', and saved as 1, 10, 100 or
// 1000. The saved number is the step, not the text that was read: 11 becomes '>' and goes back as
// 10.
TEST_F(Tuontimaarittelyt, TarkkuusLuetaanJaKirjoitetaan) {
  const struct {
    const char* luettu;
    char tarkkuus;
    const char* kirjoitettu;
  } tapaukset[] = {{"11", '>', "10"}, {"101", '?', "100"}, {"0", '=', "1"}, {"102", '@', "1000"}, {"9", '=', "1"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.luettu);
    Kirjoita("Resolution", t.luettu);
    Lue_Tuontimaarittely(ini_.c_str(), "Excel");
    EXPECT_EQ(tuontimaarittely.tarkkuus, t.tarkkuus);
    Tallenna_Tuontimaarittely(ini_.c_str(), "Excel");
    EXPECT_EQ(Arvo("Resolution"), t.kirjoitettu);
  }
}

TEST_F(Tuontimaarittelyt, KolmekymmentaSaraketta) {
  for (int n = 1; n <= 30; ++n) {
    char avain[32];
    std::snprintf(avain, sizeof avain, "Field_%d", n);
    // Column 27 is the first past Z, and its value differs from the others so that a shifted index
    // would show.
    Kirjoita(avain, n == 27 ? "105;K" : "30");
  }
  Kirjoita("Kansio", "/tmp/csv/");
  Lue_Tuontimaarittely(ini_.c_str(), "Excel");
  EXPECT_EQ(Tallenna_Tuontimaarittely(ini_.c_str(), "Excel"), 0);
  char avaimet[2000];
  // A null key name returns the names of the section one after another, each ending in a null; the
  // loop therefore steps by the length plus one, 9 for "Field_30".
  const DWORD pituus = GetPrivateProfileString("Excel", nullptr, "", avaimet, sizeof avaimet, ini_.c_str());
  int kenttia = 0;
  for (DWORD i = 0; i < pituus; i += static_cast<DWORD>(std::strlen(avaimet + i)) + 1) {
    if (std::strncmp(avaimet + i, "Field_", 6) == 0) ++kenttia;
  }
  EXPECT_EQ(kenttia, 30);
  // The form is written even when it is a blank, and the field's name follows as a comment that
  // the reader skips.
  EXPECT_EQ(Arvo("Field_30"), "30;\x20\t// Info");
  EXPECT_EQ(Arvo("Field_27"), "105;K\t// Kilpailijan tulos");
  EXPECT_EQ(Arvo("Kansio"), "<puuttuu>");  // the caller writes it again
  EXPECT_EQ(Arvo("Quote"), "00");
  EXPECT_EQ(Arvo("Delimiter"), "3B");
  EXPECT_EQ(Arvo("CheckDoubles"), "Yes");
  EXPECT_EQ(Arvo("Header"), "No");
  EXPECT_EQ(Arvo("Key"), "0");
  EXPECT_EQ(Arvo("AddifNotFound"), "2");

  // Read back, it is the same definition.
  Lue_Tuontimaarittely(ini_.c_str(), "Excel");
  EXPECT_EQ(tuontimaarittely.Tietonumero[26], 105);
  EXPECT_EQ(tuontimaarittely.Kenttamuoto[26], 'K');
  EXPECT_EQ(tuontimaarittely.Tietonumero[29], 30);

  char kirjaimet[4];
  const struct {
    int sarake;
    const char* kirjaimet;
  } tapaukset[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {30, "AD"}};
  // Columns count from 1 and the letters have no zero: 26 is Z, 27 is AA, and 30, four past Z, is
  // AD.
  for (const auto& t : tapaukset) {
    Sarakkeen_Kirjaimet(t.sarake, kirjaimet);
    EXPECT_STREQ(kirjaimet, t.kirjaimet);
  }
}

// A refused number keeps its column as one to pass over. Ending the list there or closing the gap
// would lose or shift Field_4, which must stay at index 3.
TEST_F(Tuontimaarittelyt, KenttataulunUlkopuolinenNumeroHylataan) {
  pftest::ScriptedResponder vastaaja;
  Kirjoita("Field_1", "97");
  Kirjoita("Field_2", "150");
  Kirjoita("Field_3", "40000");
  Kirjoita("Field_4", "98");
  EXPECT_EQ(Lue_Tuontimaarittely(ini_.c_str(), "Excel"), 3);
  EXPECT_EQ(tuontimaarittely.Tietonumero[1], TUONTIKENTTA_OHITETAAN);
  EXPECT_EQ(tuontimaarittely.Tietonumero[2], TUONTIKENTTA_OHITETAAN);
  EXPECT_EQ(tuontimaarittely.Tietonumero[3], 98);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Tuntematon tiedon tunnus");
  // The message gives the column index from 0, then the number both as a character and in decimal.
  EXPECT_EQ(vastaaja.shown[0].text, "1 = \x96 (150)");
}

TEST_F(Tuontimaarittelyt, HylattySarakeTallentuuSellaisenaan) {
  pftest::ScriptedResponder vastaaja;
  Kirjoita("Field_1", "97");
  Kirjoita("Field_2", "150;A\t// oma sarake");
  // Would wrap onto field 99 if read as an int.
  Kirjoita("Field_3", "4294967395");
  Kirjoita("Field_4", "98");
  EXPECT_EQ(Lue_Tuontimaarittely(ini_.c_str(), "Excel"), 3);
  EXPECT_EQ(tuontimaarittely.Tietonumero[1], TUONTIKENTTA_OHITETAAN);
  EXPECT_EQ(tuontimaarittely.Tietonumero[2], TUONTIKENTTA_OHITETAAN);
  EXPECT_EQ(vastaaja.shown.size(), 2u);
  Tallenna_Tuontimaarittely(ini_.c_str(), "Excel");
  // Accepted columns are rebuilt from number, form and field name; refused ones go back as they
  // were written, with the user's own comment.
  EXPECT_EQ(Arvo("Field_1"), "97;\x20\t// Kilpailijan numero");
  EXPECT_EQ(Arvo("Field_2"), "150;A\t// oma sarake");
  EXPECT_EQ(Arvo("Field_3"), "4294967395");
  EXPECT_EQ(Arvo("Field_4"), "98;\x20\t// Kilpailijan sarja");

  // A definition read afresh forgets the refused texts of the last one.
  WritePrivateProfileString("Toinen", "Field_1", "97", ini_.c_str());
  // This is the same column that was refused above, so a remembered text would be saved in place
  // of 48.
  WritePrivateProfileString("Toinen", "Field_2", "48", ini_.c_str());
  Lue_Tuontimaarittely(ini_.c_str(), "Toinen");
  Tallenna_Tuontimaarittely(ini_.c_str(), "Toinen");
  EXPECT_EQ(Arvo("Field_2", "Toinen"), "48;\x20\t// Johtajan aika");
}

TEST_F(Tuontimaarittelyt, SarakelistaJaMuodot) {
  Kirjoita("Field_1", "97");
  Kirjoita("Field_2", "99");
  Kirjoita("Field_3", "98");
  Lue_Tuontimaarittely(ini_.c_str(), "Excel");
  HWND ikkuna = Luo_Testi_Ikkuna("TuontiTesti", DefWindowProc);
  HWND lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 200, 200, ikkuna, reinterpret_cast<HMENU>(101),
                              nullptr, nullptr);
  HWND yhdistelma = CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 200, ikkuna,
                                   reinterpret_cast<HMENU>(102), nullptr, nullptr);
  // The result is a success mark, not a count: it is 1 for three columns.
  EXPECT_EQ(Listaa_Tuontikentat(ikkuna, 101), 1);
  ASSERT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 3);
  char teksti[128];
  SendMessage(lista, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(teksti));
  EXPECT_STREQ(teksti, "C; Kilpailijan sarja");
  EXPECT_EQ(SendMessage(lista, LB_GETITEMDATA, 1, 0), 99);

  EXPECT_EQ(Tayta_Kenttamuodot(yhdistelma, 'K'), 7);
  EXPECT_EQ(SendMessage(yhdistelma, CB_GETCURSEL, 0, 0), 6);
  // An unknown form selects the first item, while K stands last at index 6.
  EXPECT_EQ(Tayta_Kenttamuodot(yhdistelma, 'Q'), 7);
  EXPECT_EQ(SendMessage(yhdistelma, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Tayta_Tuotavat_Arvokentat(yhdistelma), 17);
  EXPECT_EQ(SendMessage(yhdistelma, CB_GETITEMDATA, 16, 0), 31);
  // Item 0 now carries field 105, so the forms filled in earlier no longer stand first in the
  // list.
  EXPECT_EQ(SendMessage(yhdistelma, CB_GETITEMDATA, 0, 0), 105);
  DestroyWindow(ikkuna);
}

// Of the three sections only Seurat, with Key 97 and no HTMLReunus, is taken as a model of this
// kind; the message still counts all three.
TEST_F(Tuontimaarittelyt, OmatMallitArkistosta) {
  pftest::ScriptedResponder vastaaja;
  const std::string arkisto = Polku("omat_excelit.txt");
  WritePrivateProfileString("Seurat", "Key", "97", arkisto.c_str());
  WritePrivateProfileString("Rivit", "HTMLReunus", "1", arkisto.c_str());
  WritePrivateProfileString("Rivit", "Key", "0", arkisto.c_str());
  WritePrivateProfileString("Muu", "Jotain", "1", arkisto.c_str());
  HWND ikkuna = Luo_Testi_Ikkuna("TuontiTesti", DefWindowProc);
  HWND lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 200, 200, ikkuna, reinterpret_cast<HMENU>(101),
                              nullptr, nullptr);
  EXPECT_EQ(Tuo_Omat_Mallit(ikkuna, 101, "omatexcelmallit", arkisto.c_str(), LB_ADDSTRING), 1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Tiedostossa oli 3 mallia, uusia lisätty 1");
  // The import is given no INI path, yet its entry is found in ini_, so it writes to the program's
  // own INI file. The entry maps the model's name to the archive that holds it.
  EXPECT_EQ(Arvo("Seurat", "omatexcelmallit"), arkisto);
  EXPECT_EQ(Arvo("Rivit", "omatexcelmallit"), "<puuttuu>");

  // This entry names a section the archive does not have, so it must not be listed.
  WritePrivateProfileString("omatexcelmallit", "Poistettu", arkisto.c_str(), ini_.c_str());
  const int tulos = Listaa_Omat_Mallit(ikkuna, 101, "omatexcelmallit", ini_.c_str(), LB_RESETCONTENT, LB_ADDSTRING);
  // The result packs two numbers: the low word is 2 for the entries in the INI, of which one is
  // shown.
  EXPECT_EQ(tulos, (1 << 16) | 2);
  ASSERT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 1);
  char teksti[64];
  SendMessage(lista, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(teksti));
  EXPECT_STREQ(teksti, "Seurat");
  DestroyWindow(ikkuna);
}

TEST_F(Tuontimaarittelyt, SahkopostinMerkit) {
  pftest::ScriptedResponder vastaaja;
  Kirjoita("f", "From", "Email");
  Kirjoita("e", "Numero", "Email");
  Kirjoita("delimiter", "3D", "Email");
  Sahkopostimaarittely m{4, 0, 0, {{"f", nullptr}, {"e", nullptr}, {"c", nullptr}, {"b", nullptr}}};
  // The result is minus the number of marks not found: c and b are missing, and each is reported
  // by its key. The quote has no key either but falls back to '"', unlike the import definition,
  // where the default is 0.
  EXPECT_EQ(Lue_Sahkopostimaarittely(ini_.c_str(), &m), -2);
  ASSERT_NE(m.kentat[0].merkki, nullptr);
  EXPECT_STREQ(m.kentat[0].merkki, "From");
  EXPECT_STREQ(m.kentat[1].merkki, "Numero");
  EXPECT_EQ(m.kentat[2].merkki, nullptr);
  EXPECT_EQ(m.erotin, '=');
  EXPECT_EQ(m.lainausmerkki, '"');
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "c");
  EXPECT_EQ(vastaaja.shown[0].caption, ini_);
  // A mark that was found is memory owned by the caller, so the test has to release it.
  for (Sahkopostikentta& k : m.kentat) Vapauta_Muisti(nullptr, k.merkki);
}

}  // namespace

namespace {

TEST_F(Tuontimaarittelyt, EsikatseluViivaimella) {
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("tuonti.csv");
  FILE* f = std::fopen(polku.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("\xEF\xBB\xBFNro;Nim\xC3\xA4;Sarja\r\n12;Ville;H21\r\n13\tOlli;D21\r\n14;x;y\r\n", f);
  std::fclose(f);
  HWND ikkuna = Luo_Testi_Ikkuna("TuontiTesti", DefWindowProc);
  HWND lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 200, 200, ikkuna, reinterpret_cast<HMENU>(101),
                              nullptr, nullptr);
  // The limit of 3 counts file lines only. The list gets a heading before them and a hint after
  // them, five items in all; the hint comes from the TAB in the third line.
  EXPECT_EQ(Esikatsele_Tuontitiedosto(ikkuna, 101, polku.c_str(), 3, ';', 8), 3);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Tiedoksi, tiedostokoodaus on UNICODE (BOM)");
  EXPECT_EQ(vastaaja.shown[0].caption, polku);
  ASSERT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 5);
  // The heading pads its letters to the widths of the first line: A to three for "Nro", B to four
  // for "Nimä".
  const char* odotetut[] = {"A  ;B   ;C", "Nro;Nimä;Sarja", "12;Ville;H21", "13\tOlli;D21",
                            "Kenttien erotin merkiksi pitäisi ehkä laittaa x09, eli TAB"};
  for (int i = 0; i < 5; ++i) {
    char teksti[128];
    SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
    EXPECT_STREQ(teksti, odotetut[i]);
  }
  EXPECT_EQ(SendMessage(lista, LB_GETITEMDATA, 0, 0), 3);
  // The longest file line, "Nro;Nimä;Sarja", is 14 characters once converted, times the width 8
  // given in the call. The longer hint is not counted.
  EXPECT_EQ(SendMessage(lista, LB_GETHORIZONTALEXTENT, 0, 0), 14 * 8);

  EXPECT_EQ(Esikatsele_Tuontitiedosto(ikkuna, 101, polku.c_str(), 25, '\t', 2), 4);
  char teksti[128];
  SendMessage(lista, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(teksti));
  // A delimiter other than the semicolon is shown as one, and a last item after the four file
  // lines says so.
  EXPECT_STREQ(teksti, "13;Olli;D21");
  SendMessage(lista, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(teksti));
  EXPECT_STREQ(teksti, "erotinMerkki 0x09 korvataan puolipisteellä ( ; )");

  EXPECT_EQ(Esikatsele_Tuontitiedosto(ikkuna, 101, Polku("ei_ole.csv").c_str(), 25, ';', 8), -1);
  EXPECT_TRUE(vastaaja.Showed("Tiedostonimi/polku väärin"));
  DestroyWindow(ikkuna);
}

}  // namespace
