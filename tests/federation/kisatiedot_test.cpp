// Race information: XML field writers, the jury and course blocks of pages and
// printouts, and the jury and course dialogs.
#include "federation/kisatiedot.h"
#include "federation/xml_kentat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/rivimallit.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/merkisto.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

// Stands in for the PC clock so that the date line of the HTML block is fixed: these values print
// as "5.3.2025 09:07". The fields not set stay zero.
void Testin_Aika(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2025;
  aika->wMonth = 3;
  aika->wDay = 5;
  aika->wHour = 9;
  aika->wMinute = 7;
}

// Fixture for the race information code. Aseta and Arvo write and read the race file directly,
// Html and Tulosteen_Rivit return the finished blocks as text, and Avaa opens a dialog on the same
// file. SetUp redirects several globals, and each of them must be put back in TearDown.
class Kisatiedot : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The clock is read through this function pointer. TearDown sets it to Lue_Pc_Aika, or later
    // tests would go on seeing the fixed time.
    paivamaarat_sisainen::lue_paikallisaika = Testin_Aika;
    kisa_aika_ = Kisa_aika;
    Kisa_aika = 0;
    paaikkuna_ = paaikkuna;
    paaikkuna = nullptr;
    asetukset_ = Polku("kisa.txt");
    // The tested code finds the race file through this global, while Aseta and Arvo use
    // asetukset_. Both must name the same file, or values set by a test would not reach the
    // dialogs.
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", asetukset_.c_str());
    Rekisteroi_Kisatietodialogit();
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // Tulosteen_Rivit leaves the output directed to a file when it returns, so printing to file is
    // ended here for every test.
    Lopeta_Tulostus_Tiedostoon();
    asetustiedosto[0] = '\0';
    paaikkuna = paaikkuna_;
    Kisa_aika = kisa_aika_;
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    Kisatesti::TearDown();
  }
  void Aseta(const char* osio, const char* avain, const char* arvo) {
    WritePrivateProfileString(osio, avain, arvo, asetukset_.c_str());
  }
  // The default text tells a missing key from one stored empty. The course dialog test relies on
  // it to see that an old key is gone.
  std::string Arvo(const char* osio, const char* avain) {
    char arvo[256];
    GetPrivateProfileString(osio, avain, "<puuttuu>", arvo, sizeof arvo, asetukset_.c_str());
    return arvo;
  }
  // The race of the examples: a FIS race with its jury, course and weather.
  void Esimerkkikisa() {
    // The flag selects the FIS wording in Finnish, such as "FIS Tekninen asiantuntija(TD):" in
    // place of "Tekninen asiantuntija(TD):".
    sarjat[0].LiputA |= SARJA_A_ON_FIS_SARJA;
    Aseta("JURYINFO", "TD", "Virtanen;Pekka;FIN");
    Aseta("JURYINFO", "ASSTD", "O'Neil;Sean;IRL");
    Aseta("JURYINFO", "CHIEF", "Korhonen;Jussi;FIN");
    // Only two parts, to cover a person without a country, who is printed as "Laine Liisa ( )".
    // NATTD is not set at all, which covers the row of a missing member.
    Aseta("JURYINFO", "SECR", "Laine;Liisa");
    Aseta("COURSEINFO", "Name", "Kalevan <latu>");
    Aseta("COURSEINFO", "HD", "45");
    Aseta("COURSEINFO", "MC", "30");
    Aseta("COURSEINFO", "TC", "420");
    Aseta("COURSEINFO", "LAPLEN", "5 km");
    Aseta("COURSEINFO", "LAPS", "3");
    Aseta("WEATHERINFO", "WEATHER", "Pilvinen");
    Aseta("WEATHERINFO", "SNOW", "Kova");
    Aseta("WEATHERINFO", "AIRTEMP", "-5");
    Aseta("WEATHERINFO", "AIRTEMP_E", "-3");
    Aseta("WEATHERINFO", "SNOWTEMP", "-8");
  }
  // The HTML block as 8-bit text.
  std::string Html(int sarakkeita, int kieli, int taulukko, int saa, const Rivimalli* malli = nullptr) {
    // The lambda passes the file number on to the writer, and the helper returns what ended up in
    // the file. The arguments are the column count, the language (1 Finnish, 2 English), whether
    // the block gets its own table, and whether weather is included.
    std::string teksti = Tulostiedoston_Sisalto(Polku("sivu.html"), [&](int tiedosto) {
      Kirjoita_Tuomaristo_Html(tiedosto, malli, sarakkeita, kieli, taulukko, saa);
    });
    if (teksti.empty()) return teksti;
    // The conversion works in place and returns the new length. This fits because Latin-1 text is
    // never longer than the same text in UTF-8: "ä" takes two bytes before and one after.
    teksti.resize(static_cast<std::size_t>(Muunna_Utf8_Latin1(teksti.data(), static_cast<int>(teksti.size()))));
    return teksti;
  }
  // Prints the block to a text file and returns its lines. The block need not begin at the first
  // line, so callers look for the heading or count from the end.
  std::vector<std::string> Tulosteen_Rivit(int kieli, int saa) {
    const std::string polku = Polku("tuloste.txt");
    Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
    // Has to follow the change of target, because that line also writes to Sivu.
    Sivu = 64;
    tulostustiedosto = std::fopen(polku.c_str(), "wb");
    EXPECT_NE(tulostustiedosto, nullptr);
    if (tulostustiedosto == nullptr) return {};
    // Three bytes are copied, carriage return, line feed and the closing zero, but the length on
    // the next line counts only the first two.
    std::memcpy(rivinloppu, "\r\n", 3);
    rivinlopun_pituus = 2;
    Kirjoita_Tuomaristo_Teksti(kieli, saa);
    // The file is still open when it is read back on the next line. Without the flush, text could
    // still be in the stream's buffer and be missing from the result.
    std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(polku));
  }
  // Returns the dialog's own result. In these tests that is 0 after Cancel or a refusal to open,
  // and 1 after the other ways of closing.
  INT_PTR Avaa(const char* malli, DLGPROC proseduuri) {
    return DialogBox(GetModuleHandle(nullptr), malli, nullptr, proseduuri);
  }
  static std::string Teksti(HWND dialogi, int tunnus) {
    char teksti[256] = {};
    GetDlgItemText(dialogi, tunnus, teksti, sizeof teksti);
    return teksti;
  }
  static bool Kaytossa(HWND dialogi, int tunnus) { return IsWindowEnabled(GetDlgItem(dialogi, tunnus)) != FALSE; }

  std::string asetukset_;
  HWND paaikkuna_ = nullptr;
  unsigned char kisa_aika_ = 0;
  pftest::ScriptedResponder vastaaja_;
};

std::string Sisennetty(int sarake, const std::string& teksti) { return std::string(sarake, ' ') + teksti; }
// Builds an expected line from texts placed at fixed columns, counted from 0. The line is padded
// with blanks up to the column, and anything that already reaches past it is cut off. {0, "ab"}
// and {5, "x"} give "ab", three blanks and "x". Parts must come in rising column order, since a
// later part removes everything from its column onwards.
std::string Sarakkeissa(std::vector<std::pair<int, std::string>> osat) {
  std::string rivi;
  for (const auto& [sarake, teksti] : osat) {
    if (static_cast<int>(rivi.size()) < sarake) rivi.resize(static_cast<std::size_t>(sarake), ' ');
    rivi = rivi.substr(0, static_cast<std::size_t>(sarake)) + teksti;
  }
  return rivi;
}

// ---- XML field writers ---------------------------------------------------------------------

TEST_F(Kisatiedot, XmlNumberElementOfRank) {
  char ulos[64];
  // The number 110 selects the Rank element and 97 selects Bib. The return value is the length
  // without the closing zero: 6 + 1 + 7 = 14 here, and 5 + 3 + 6 = 14 for the Bib value of -12.
  EXPECT_EQ(Kirjoita_Xml_Luku(110, 7, ulos), 14);
  EXPECT_STREQ(ulos, "<Rank>7</Rank>");
  EXPECT_EQ(Kirjoita_Xml_Luku(97, -12, ulos), 14);
  EXPECT_STREQ(ulos, "<Bib>-12</Bib>");
}

TEST_F(Kisatiedot, XmlFieldElementIsEscaped) {
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GT(sarja, 0);
  // The name contains an ampersand and both angle brackets, the characters that would break the
  // XML if written as they are.
  const int karsina = Lisaa_Kilpailija(sarja, 5, "Rinne & <Sons>", 0);
  ASSERT_GE(karsina, 0);
  char ulos[4 * 1024];
  // "<Name>" + value + "</Name>": 2 * 4 + 5 + the escaped value's 24.
  EXPECT_EQ(Kirjoita_Xml_Kentta(99, karsina, ulos, 0), 37);
  EXPECT_STREQ(ulos, "<Name>Rinne &amp; &lt;Sons&gt;</Name>");
  // The field number 97 again means Bib, now with the value taken from the competitor: 5 + 1 + 6 =
  // 12 characters.
  EXPECT_EQ(Kirjoita_Xml_Kentta(97, karsina, ulos, 0), 12);
  EXPECT_STREQ(ulos, "<Bib>5</Bib>");
}

// ---- Jury values ---------------------------------------------------------------------------

TEST_F(Kisatiedot, JuryValueIsSplitIntoThreeParts) {
  // A part that is missing or empty comes back as one blank, not as an empty string. The blocks
  // and the dialog tests further down depend on this.
  const struct {
    const char* arvo;
    const char *suku, *etu, *maa;
  } tapaukset[] = {
      {"Virtanen;Pekka;FIN", "Virtanen", "Pekka", "FIN"},
      {";Pekka;FIN", " ", "Pekka", "FIN"},  // an empty surname keeps the rest in place
      {"Virtanen;;;FIN", "Virtanen", " ", " "},  // a fourth part is not read
      {"Virtanen;;FIN", "Virtanen", " ", "FIN"},
      {";;", " ", " ", " "},
      {"Virtanen", "Virtanen", " ", " "},
      {"", " ", " ", " "},
  };
  for (const auto& t : tapaukset) {
    // A new object for each case, so no part can be left over from the case before.
    Tuomari tuomari;
    Jaa_Tuomari(t.arvo, &tuomari);
    EXPECT_STREQ(tuomari.sukunimi, t.suku) << t.arvo;
    EXPECT_STREQ(tuomari.etunimi, t.etu) << t.arvo;
    EXPECT_STREQ(tuomari.maa, t.maa) << t.arvo;
  }
  Tuomari tuomari;
  // The temporary string lives until the end of the whole statement, so the pointer stays valid
  // during the call.
  Jaa_Tuomari((std::string(100, 'x') + ";Pekka").c_str(), &tuomari);  // an over-long part is cut
  // 63 characters are kept of the 100. The cut concerns the surname alone, and the part after the
  // semicolon is still found.
  EXPECT_EQ(std::strlen(tuomari.sukunimi), 63u);
  EXPECT_STREQ(tuomari.etunimi, "Pekka");
}

// ---- HTML block ----------------------------------------------------------------------------

TEST_F(Kisatiedot, HtmlBlockOfNineColumnsInFinnish) {
  Esimerkkikisa();
  // Nine columns are divided into 4 for the jury and 5 for the course in the headings, and into 2
  // + 2 + 2 + 3 in the rows. The row with two empty cells belongs to the unset NATTD and is kept
  // because the MC value stands beside it. Angle brackets and the apostrophe are escaped, and the
  // date has no leading zeros while the time has.
  const std::string odotettu =
      "<tr class='JURY'><td colspan=9 style='szTex-align:right'>5.3.2025 09:07</td>\r\n"
      "<tr class='JURY'><th colspan=4>Tuomarineuvosto</th><th colspan=5>Kilpailuradan tiedot</th></tr>\r\n"
      "<tr class='JURY'><td colspan=2>FIS Tekninen asiantuntija(TD):</td><td colspan=2>Virtanen Pekka (FIN)</td>"
      "<td colspan=2>Nimi:</td><td colspan=3>Kalevan &lt;latu&gt;</td></tr>\r\n"
      "<tr class='JURY'><td colspan=2>Avustava TD:</td><td colspan=2>O&apos;Neil Sean (IRL)</td>"
      "<td colspan=2>Korkeusero (HD):</td><td colspan=3>45</td></tr>\r\n"
      "<tr class='JURY'><td colspan=2></td><td colspan=2></td>"
      "<td colspan=2>Suurin nousu (MC):</td><td colspan=3>30</td></tr>\r\n"
      "<tr class='JURY'><td colspan=2>Kilpailun johtaja:</td><td colspan=2>Korhonen Jussi (FIN)</td>"
      "<td colspan=2>Kokonaisnousu (TC):</td><td colspan=3>420</td></tr>\r\n"
      "<tr class='JURY'><td colspan=2>Kilpailusihteeri:</td><td colspan=2>Laine Liisa ( )</td>"
      "<td colspan=2>Kierroksen pituus:</td><td colspan=3>5 km</td></tr>\r\n"
      "<tr class='JURY'><td colspan=4></td><td colspan=2>Kierrosten määrä:</td><td colspan=3>3</td></tr>\r\n"
      "<tr class='JURY'><th colspan=4>Säätiedot</th><th colspan=5>Lumitilanne</th></tr>\r\n"
      "<tr class='JURY'><td colspan=2>Säätila:</td><td colspan=2>Pilvinen</td>"
      "<td colspan=2>Lumiolosuhteet:</td><td colspan=3>Kova</td></tr>\r\n"
      "<tr class='JURY'><td colspan=2>Ilman lämpötila:</td><td colspan=2>-5, lopussa -3</td></tr>\r\n"
      "<tr class='JURY'><td colspan=2>Lumen lämpötila:</td><td colspan=2>-8</td></tr>\r\n";
  EXPECT_EQ(Html(9, 1, 0, 1), odotettu);
}

TEST_F(Kisatiedot, HtmlBlockOfOneColumnInEnglishWithItsOwnTable) {
  Esimerkkikisa();
  Aseta("JURYINFO", "NATTD", ";Matti;FIN");  // an empty surname stays empty
  Rivimalli malli;
  // The doubled percent sign is needed because the text is a format string; the stored width is
  // "100%".
  std::snprintf(malli.taulukon_leveys, sizeof malli.taulukon_leveys, "100%%");
  malli.reunus = 1;
  // With one column the headings divide into 0 and 1, just as nine gave 4 and 5, and the cells
  // carry no colspan. The width and border come from malli. The blank that stands for the empty
  // surname and the one that separates the names make the two blanks before Matti.
  const std::string odotettu =
      "<table width='100%' border='1'>\r\n"
      "<tr class='JURY'><td colspan=1 style='szTex-align:right'>5.3.2025 09:07</td>\r\n"
      "<tr class='JURY'><th colspan=0>Jury Information</th><th colspan=1>Course Information</th></tr>\r\n"
      "<tr class='JURY'><td>FIS Technical Delegate:</td><td>Virtanen Pekka (FIN)</td>"
      "<td>Name:</td><td>Kalevan &lt;latu&gt;</td></tr>\r\n"
      "<tr class='JURY'><td>FIS Assistant TD:</td><td>O&apos;Neil Sean (IRL)</td>"
      "<td>Height Difference (HD):</td><td>45</td></tr>\r\n"
      "<tr class='JURY'><td>Assistant TD Nat:</td><td>  Matti (FIN)</td>"
      "<td>Maximum Climb (MC):</td><td>30</td></tr>\r\n"
      "<tr class='JURY'><td>Chief of Competition:</td><td>Korhonen Jussi (FIN)</td>"
      "<td>Total Climb (MC):</td><td>420</td></tr>\r\n"
      "<tr class='JURY'><td>Secretary of Race:</td><td>Laine Liisa ( )</td>"
      "<td>Length of Lap:</td><td>5 km</td></tr>\r\n"
      "<tr class='JURY'><td></td><td>Number of Laps:</td><td>3</td></tr>\r\n"
      "</table>\r\n";
  EXPECT_EQ(Html(1, 2, 1, 0, &malli), odotettu);
}

TEST_F(Kisatiedot, NationalAssistantWithoutSurnameInBothLanguages) {
  // Finnish: two empty cells and still the MC value; English: the label and
  // a person of blanks and empty parentheses. Without the FIS flag the
  // Finnish labels are the national ones.
  Aseta("COURSEINFO", "MC", "30");
  // Esimerkkikisa is not called, so the race lacks the FIS flag and only the MC value is set.
  const std::string fi = Html(4, 1, 0, 0);
  EXPECT_NE(fi.find("<tr class='JURY'><td></td><td></td><td>Suurin nousu (MC):</td><td>30</td></tr>"),
            std::string::npos)
      << fi;
  EXPECT_NE(fi.find("<td>Tekninen asiantuntija(TD):</td>"), std::string::npos);
  const std::string en = Html(4, 2, 0, 0);
  // The four blanks are an empty surname, a separator, an empty forename and another separator.
  // The last blank, inside the parentheses, is the empty country.
  EXPECT_NE(en.find("<tr class='JURY'><td>Assistant TD Nat:</td><td>    ( )</td>"), std::string::npos) << en;
  Aseta("JURYINFO", "NATTD", "Nieminen;Ari;FIN");
  // Once a surname is present, the Finnish row gets its label and the person too.
  EXPECT_NE(Html(4, 1, 0, 0).find("<td>Tuomarineuvoston jäsen:</td><td>Nieminen Ari (FIN)</td>"), std::string::npos);
}

// The "_E" keys hold the value at the end of the race. Only when one is set does the cell get the
// ", at the end" part, as the snow row shows and the air row does not. Temperatures are printed as
// the stored text, so the plus sign stays.
TEST_F(Kisatiedot, TemperatureWithoutEndValue) {
  Aseta("WEATHERINFO", "AIRTEMP", "+2");
  Aseta("WEATHERINFO", "SNOWTEMP", "-1");
  Aseta("WEATHERINFO", "SNOWTEMP_E", "-4");
  const std::string en = Html(2, 2, 0, 1);
  EXPECT_NE(en.find("<tr class='JURY'><td>Airtemperature:</td><td>+2</td></tr>"), std::string::npos) << en;
  EXPECT_NE(en.find("<tr class='JURY'><td>Snowtemperature:</td><td>-1, at the end -4</td></tr>"), std::string::npos);
}

TEST_F(Kisatiedot, OwnTableWithoutLayoutSettingsHasNoAttributes) {
  Rivimalli malli;  // no width, no border
  const std::string ilman_mallia = Html(2, 1, 1, 0);
  const std::string tyhja_malli = Html(2, 1, 1, 0, &malli);
  // 9 is the length of "<table>" and its line end. The closing tag is one character longer, hence
  // the 10 below.
  EXPECT_EQ(ilman_mallia.substr(0, 9), "<table>\r\n");
  EXPECT_EQ(tyhja_malli, ilman_mallia);
  EXPECT_EQ(ilman_mallia.substr(ilman_mallia.size() - 10), "</table>\r\n");
  // Without a table of its own the block consists of rows alone, to go inside a table that the
  // page has already opened.
  EXPECT_EQ(Html(2, 1, 0, 0).find("<table"), std::string::npos);
}

// ---- Printed block -------------------------------------------------------------------------

TEST_F(Kisatiedot, PrintedBlockInFinnish) {
  Esimerkkikisa();
  Aseta("JURYINFO", "TD", "Virtanen-Korhonen-Lindqvist-Nieminen;Pekka;FIN");  // runs into the course column
  const std::vector<std::string> rivit = Tulosteen_Rivit(1, 1);
  // Finds the heading of the block, as other lines may come before it in the printout.
  std::size_t alku = 0;
  while (alku < rivit.size() && rivit[alku].rfind("Tuomarineuvosto", 0) != 0) ++alku;
  // If the heading is missing the test stops here, before an empty range is compared with the
  // expected lines.
  ASSERT_LT(alku, rivit.size());
  // The jury part uses columns 0, 30 and 55, the weather part 0, 20 and 45. The long name has 25
  // characters of room between 30 and 55, so it is cut after "Lindqvi" and its forename and
  // country disappear. Unlike the HTML block, the printout leaves "<latu>" unescaped, and the
  // unset NATTD leaves just the MC value on its line.
  const std::vector<std::string> odotettu = {
      Sarakkeissa({{0, "Tuomarineuvosto"}, {55, "Kilpailuradan tiedot"}}),
      Sarakkeissa({{0, "---------------"}, {55, "------------- ------"}}),
      Sarakkeissa({{0, "FIS Tekninen asiantuntija(TD):"},
                   {30, "Virtanen-Korhonen-Lindqvi"},
                   {55, "Nimi: Kalevan <latu>"}}),
      Sarakkeissa({{0, "FIS Avustava TD:"}, {30, "O'Neil Sean (IRL)"}, {55, "HD:45"}}),
      Sisennetty(55, "MC:30"),
      Sarakkeissa({{0, "Kilpailun johtaja:"}, {30, "Korhonen Jussi (FIN)"}, {55, "TC:420"}}),
      Sarakkeissa({{0, "Kilpailusihteeri:"}, {30, "Laine Liisa ( )"}, {55, "Kierroksen pituus: 5 km"}}),
      "",
      Sarakkeissa({{0, "Säätiedot"}, {45, "Lumitilanne"}}),
      Sarakkeissa({{0, "---------"}, {45, "-----------"}}),
      Sarakkeissa({{0, "Säätila:"}, {20, "Pilvinen"}, {45, "Lumi: Kova"}}),
      "Ilman lämpötila: -5, lopussa -3     Lumen lämpötila: -8",
  };
  const std::vector<std::string> saatu(rivit.begin() + static_cast<long>(alku), rivit.end());
  EXPECT_EQ(saatu, odotettu);
}

TEST_F(Kisatiedot, PrintedBlockInEnglishWithoutWeather) {
  Esimerkkikisa();
  const std::vector<std::string> rivit = Tulosteen_Rivit(2, 0);
  // Guards the step back of seven lines from the end below; on a shorter printout it would reach
  // before the first line.
  ASSERT_GE(rivit.size(), 7u);
  // Without weather the block ends with the secretary's line, so it is compared as the last seven
  // lines. In English an unset NATTD keeps its label, where Finnish leaves it out.
  const std::vector<std::string> odotettu = {
      Sarakkeissa({{0, "Jury Information"}, {55, "Course Information"}}),
      Sarakkeissa({{0, "---- -----------"}, {55, "------ -----------"}}),
      Sarakkeissa({{0, "FIS Technical Delegate:"}, {30, "Virtanen Pekka(FIN)"}, {55, "Name: Kalevan <latu>"}}),
      Sarakkeissa({{0, "FIS Assistant TD:"}, {30, "O'Neil Sean (IRL)"}, {55, "HD:45"}}),
      Sarakkeissa({{0, "Assistant TD Nat:"}, {55, "MC:30"}}),
      Sarakkeissa({{0, "Chief of Competition:"}, {30, "Korhonen Jussi (FIN)"}, {55, "TC:420"}}),
      Sarakkeissa({{0, "Secretary of Race:"}, {30, "Laine Liisa ( )"}, {55, "Length of Lap: 5 km"}}),
  };
  const std::vector<std::string> saatu(rivit.end() - 7, rivit.end());
  EXPECT_EQ(saatu, odotettu);
}

// ---- Dialogs -------------------------------------------------------------------------------

TEST_F(Kisatiedot, DialogsRefuseWithoutRaceFile) {
  // An empty path is how the dialogs know that no race file is open. Each of them shows one prompt
  // and returns 0.
  asetustiedosto[0] = '\0';
  EXPECT_EQ(Avaa("FIS_KANSI_JURY", DlgFisKansiJury), 0);
  EXPECT_EQ(Avaa("FIS_KANSI_COURSE", DlgFisKansiCourse), 0);
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[0].text, "No race file open");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Please open race file first");
}

// The fields are numbered three to a member, surname, forename and country, in the order TD,
// ASSTD, NATTD, CHIEF, SECR. So + 2 is the country of TD, + 6 the surname of NATTD, + 12 the
// surname of SECR and + 14 the last field.
TEST_F(Kisatiedot, JuryDialogShowsSavesAndMovesWithEnter) {
  Aseta("JURYINFO", "TD", "Virtanen;Pekka;FIN");
  Aseta("JURYINFO", "ASSTD", "ab");  // two characters: no person
  Aseta("JURYINFO", "SECR", "Laine;Liisa;FIN");
  bool ajettu = false;
  pftest::OnDialog("FIS_KANSI_JURY", [&](HWND d) {
    ajettu = true;
    EXPECT_EQ(Teksti(d, JURY_KENTTA), "Virtanen");
    EXPECT_EQ(Teksti(d, JURY_KENTTA + 2), "FIN");
    EXPECT_EQ(Teksti(d, JURY_KENTTA + 3), "");
    EXPECT_EQ(Teksti(d, JURY_KENTTA + 12), "Laine");
    // The save button doubles as the sign of unsaved edits: it is disabled on opening, enabled by
    // the first change and disabled again by a save.
    EXPECT_FALSE(Kaytossa(d, JURY_TALLENNA));
    pftest::TypeText(d, JURY_KENTTA + 6, "Nieminen");
    pftest::TypeText(d, JURY_KENTTA + 8, "SWE");
    EXPECT_TRUE(Kaytossa(d, JURY_TALLENNA));
    pftest::SavePicture(d, "fis_kansi_jury");
    pftest::Click(d, JURY_TALLENNA);
    EXPECT_FALSE(Kaytossa(d, JURY_TALLENNA));
    EXPECT_EQ(Teksti(d, JURY_TILA), "Modifications saved");
    // Enter: along the row, then to the next row's surname; the last field keeps it.
    SetFocus(GetDlgItem(d, JURY_KENTTA + 4));
    pftest::PressKey(GetDlgItem(d, JURY_KENTTA + 4), VK_RETURN);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, JURY_KENTTA + 5));
    pftest::PressKey(GetDlgItem(d, JURY_KENTTA + 5), VK_RETURN);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, JURY_KENTTA + 6));
    SetFocus(GetDlgItem(d, JURY_KENTTA + 14));
    EXPECT_EQ(Seuraava_Juryn_Kentta(d), GetDlgItem(d, JURY_KENTTA + 14));
    SetFocus(GetDlgItem(d, IDCANCEL));
    // When the focus is on something other than a jury field, the function returns that control,
    // so the focus does not move.
    EXPECT_EQ(Seuraava_Juryn_Kentta(d), GetDlgItem(d, IDCANCEL));
    // Enter on "&Exit" closes.
    SetFocus(GetDlgItem(d, JURY_POISTU));
    pftest::PressKey(GetDlgItem(d, JURY_POISTU), VK_RETURN);
    pftest::Pump();
  });
  EXPECT_EQ(Avaa("FIS_KANSI_JURY", DlgFisKansiJury), 1);
  EXPECT_TRUE(ajettu);
  EXPECT_EQ(Arvo("JURYINFO", "TD"), "Virtanen;Pekka;FIN");
  // A save writes all the members, not just the edited ones. The unreadable "ab" was shown as
  // empty fields and is therefore replaced by two bare semicolons.
  EXPECT_EQ(Arvo("JURYINFO", "ASSTD"), ";;");
  EXPECT_EQ(Arvo("JURYINFO", "NATTD"), "Nieminen;;SWE");
  EXPECT_EQ(Arvo("JURYINFO", "SECR"), "Laine;Liisa;FIN");
  // The edits were saved before the exit, so closing asked nothing.
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// A member saved without a surname (or forename) opens again with each
// name in its own field, and a second save stores the same parts.
TEST_F(Kisatiedot, JuryMemberWithEmptyFieldsReopensInTheSameFields) {
  pftest::OnDialog("FIS_KANSI_JURY", [&](HWND d) {
    // This member gets a surname and a country but no forename; the next one gets a forename and a
    // country but no surname.
    pftest::TypeText(d, JURY_KENTTA + 3, "Korhonen");
    pftest::TypeText(d, JURY_KENTTA + 5, "SWE");
    pftest::TypeText(d, JURY_KENTTA + 7, "Matti");
    pftest::TypeText(d, JURY_KENTTA + 8, "FIN");
    pftest::Click(d, JURY_TALLENNA);
    // The save has already written the file, so Cancel here merely closes the dialog, with the
    // result 0.
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(Avaa("FIS_KANSI_JURY", DlgFisKansiJury), 0);
  ASSERT_EQ(Arvo("JURYINFO", "NATTD"), ";Matti;FIN");
  ASSERT_EQ(Arvo("JURYINFO", "ASSTD"), "Korhonen;;SWE");
  std::vector<std::string> kentat;
  pftest::OnDialog("FIS_KANSI_JURY", [&](HWND d) {
    // Read before the next edit, so these are the six fields of ASSTD and NATTD exactly as loaded
    // from the file.
    for (int i = 3; i < 9; ++i) kentat.push_back(Teksti(d, JURY_KENTTA + i));
    pftest::TypeText(d, JURY_KENTTA + 13, "Liisa");  // an edit elsewhere, then save again
    pftest::Click(d, JURY_TALLENNA);
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(Avaa("FIS_KANSI_JURY", DlgFisKansiJury), 0);
  // The empty parts come back as one blank each, because the stored value is split with a blank in
  // place of an empty part.
  const std::vector<std::string> odotettu = {"Korhonen", " ", "SWE", " ", "Matti", "FIN"};
  EXPECT_EQ(kentat, odotettu);
  // The forename field held that blank when it was saved again, so the blank is now stored between
  // the semicolons.
  EXPECT_EQ(Arvo("JURYINFO", "ASSTD"), "Korhonen; ;SWE");
  EXPECT_EQ(Arvo("JURYINFO", "NATTD"), ";Matti;FIN");  // the profile reader drops the leading blank
  // The page block shows the names where they were typed.
  const std::string en = Html(4, 2, 0, 0);
  EXPECT_NE(en.find("<td>Assistant TD Nat:</td><td>  Matti (FIN)</td>"), std::string::npos) << en;
  // Three blanks follow Korhonen: a separator, the blank forename and another separator.
  EXPECT_NE(en.find("<td>FIS Assistant TD:</td><td>Korhonen   (SWE)</td>"), std::string::npos) << en;
}

TEST_F(Kisatiedot, JuryDialogAsksBeforeClosingWithEdits) {
  Aseta("JURYINFO", "TD", "Virtanen;Pekka;FIN");
  const struct {
    int vastaus;
    const char* odotettu;
  } tapaukset[] = {{IDYES, "Koski;Pekka;FIN"}, {IDNO, "Virtanen;Pekka;FIN"}};
  for (const auto& t : tapaukset) {
    // Restores the starting value for each case, because the IDYES case has changed it in the
    // file.
    Aseta("JURYINFO", "TD", "Virtanen;Pekka;FIN");
    vastaaja_.shown.clear();
    // The answer has to be waiting before the dialog opens, since the question appears while the
    // script is still running.
    vastaaja_.Queue(t.vastaus);
    pftest::OnDialog("FIS_KANSI_JURY", [&](HWND d) {
      pftest::TypeText(d, JURY_KENTTA, "Koski");
      // Closing by WM_CLOSE with unsaved edits brings up the question. Both answers close the
      // dialog with 1, and only IDYES writes the new surname.
      SendMessage(d, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Avaa("FIS_KANSI_JURY", DlgFisKansiJury), 1);
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, "Do You want save the changes ?");
    EXPECT_EQ(vastaaja_.shown[0].caption, "Varmistus");
    EXPECT_EQ(Arvo("JURYINFO", "TD"), t.odotettu);
  }
  // Cancel closes without asking or saving.
  vastaaja_.shown.clear();
  pftest::OnDialog("FIS_KANSI_JURY", [&](HWND d) {
    pftest::TypeText(d, JURY_KENTTA, "Koski");
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(Avaa("FIS_KANSI_JURY", DlgFisKansiJury), 0);
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(Arvo("JURYINFO", "TD"), "Virtanen;Pekka;FIN");
}

TEST_F(Kisatiedot, CourseDialogShowsAndExitSaves) {
  Aseta("COURSEINFO", "Name", "Kalevan latu");
  // The unit is there on purpose: the dialog shows this value as the integer 45, and saving then
  // stores "45" without the "m".
  Aseta("COURSEINFO", "HD", "45m");
  Aseta("COURSEINFO", "LAPS", "3");
  Aseta("COURSEINFO", "Vanha", "pois");
  Aseta("WEATHERINFO", "AIRTEMP", "-5");
  pftest::OnDialog("FIS_KANSI_COURSE", [&](HWND d) {
    EXPECT_EQ(Teksti(d, RATA_KENTTA), "Kalevan latu");
    EXPECT_EQ(Teksti(d, RATA_KENTTA + 1), "45");  // the numbers as integers
    // MC is not in the file, and a number without a stored value is shown as 0.
    EXPECT_EQ(Teksti(d, RATA_KENTTA + 2), "0");
    EXPECT_EQ(Teksti(d, RATA_KENTTA + 8), "-5");
    EXPECT_FALSE(Kaytossa(d, RATA_TALLENNA));
    pftest::TypeText(d, RATA_KENTTA + 6, "Aurinkoinen");
    pftest::TypeText(d, RATA_KENTTA + 10, "-2");
    EXPECT_TRUE(Kaytossa(d, RATA_TALLENNA));
    pftest::SavePicture(d, "fis_kansi_course");
    // Leaving by this button saves the edits without asking, unlike closing the jury dialog with
    // unsaved changes.
    pftest::Click(d, RATA_POISTU);
  });
  EXPECT_EQ(Avaa("FIS_KANSI_COURSE", DlgFisKansiCourse), 1);
  EXPECT_EQ(Arvo("COURSEINFO", "HD"), "45");
  EXPECT_EQ(Arvo("COURSEINFO", "Vanha"), "<puuttuu>");  // the section is replaced
  EXPECT_EQ(Arvo("COURSEINFO", "Name"), "Kalevan latu");
  EXPECT_EQ(Arvo("WEATHERINFO", "WEATHER"), "Aurinkoinen");
  EXPECT_EQ(Arvo("WEATHERINFO", "AIRTEMP_E"), "-2");
  // The values that were loaded but not edited are written back too, so replacing the section does
  // not lose them.
  EXPECT_EQ(Arvo("WEATHERINFO", "AIRTEMP"), "-5");
  EXPECT_TRUE(vastaaja_.shown.empty());
  // Cancel leaves the file as it was.
  pftest::OnDialog("FIS_KANSI_COURSE", [&](HWND d) {
    pftest::TypeText(d, RATA_KENTTA, "Toinen");
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(Avaa("FIS_KANSI_COURSE", DlgFisKansiCourse), 0);
  EXPECT_EQ(Arvo("COURSEINFO", "Name"), "Kalevan latu");
}

}  // namespace
