// Comments in the race settings file: storing, reading, moving, printing and the dialog.
#include "classes/kommentit.h"
#include "classes/sarjataulukko.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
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
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "support/testikansio.h"

namespace {

// Follows comments from the text field to the race's settings file and back out to printed lists,
// HTML tables and the dialog. A comment is a section named after the class code, or the code and
// bib such as H21-123, with its lines under the keys 1, 2, 3. A flag bit on the class or
// competitor tells that one exists, so the tests check the section and the flag together. The
// fixture writes and reads sections with the profile calls directly, past the code under test. The
// settings path, the printing mode and the automatic accept switch are globals, reset around every
// test.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}


class Kommenttitesti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The window title carries the race file's path, and the settings file's path is derived from
    // it: kisa.dat gives kisa.txt. The name here and the one in asetukset must therefore keep the
    // same stem.
    paaikkuna = Luo_Testi_Ikkuna("KommenttiPaaikkuna", Ikkunaproseduuri, Polku("kisa.dat").c_str(), 200, 100);
    ASSERT_NE(paaikkuna, nullptr);
    // Emptied so that the path is worked out anew from this test's title and not taken over from
    // an earlier race.
    asetustiedosto[0] = '\0';
    varoitukset = 0;
    viimeisin_sarja = 0;
    kommenttien_automaattihyvaksynta = false;
    Rekisteroi_Kommenttidialogit();
    asetukset = Polku("kisa.txt");
    h21 = Tee_Testisarja("H21");
    Kilpailija* k = Lisaa(h21, 123, "Matti Meikäläinen", "Kalevan Kisa");
    (void)k;
  }
  void TearDown() override {
    // Scripts hold references to the local variables of the test that set them, so none may
    // outlive it.
    pftest::ClearDialogScripts();
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    asetustiedosto[0] = '\0';
    varoitukset = 0;
    viimeisin_sarja = 0;
    // The switch outlives the dialog, as in the program; a test must not pass it on.
    kommenttien_automaattihyvaksynta = false;
    Kisatesti::TearDown();
  }

  Kilpailija* Lisaa(int sarja, int numero, const char* nimi, const char* seura) {
    const int karsina = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(karsina, 0);
    Kilpailija* k = kilpailijat[karsina];
    Kopioi_Teksti_Kenttaan(k->Clubname, seura, sizeof k->Clubname);
    return k;
  }

  // The keys of a section with their values, "k=v" joined by '|'.
  std::string Osio(const char* osio) const {
    char avaimet[400];
    // A null key name asks for the names of all keys in the section instead of one value.
    GetPrivateProfileString(osio, nullptr, "", avaimet, sizeof avaimet, asetukset.c_str());
    std::string tulos;
    // The names come one after another, each with its own NUL, and an extra NUL ends the list. An
    // empty name therefore stops the loop, at once if the section is missing.
    for (const char* a = avaimet; *a != '\0'; a += std::strlen(a) + 1) {
      char arvo[300];
      GetPrivateProfileString(osio, a, "<puuttuu>", arvo, sizeof arvo, asetukset.c_str());
      if (!tulos.empty()) tulos += '|';
      tulos += std::string(a) + "=" + arvo;
    }
    return tulos;
  }
  // Lines get the keys 1, 2, 3 in order. Keys beyond the given lines stay as they were, and no
  // flag is set, so a test that needs one sets it itself.
  void Kirjoita(const char* osio, const std::vector<std::string>& rivit) {
    int n = 0;
    for (const std::string& r : rivit)
      WritePrivateProfileString(osio, std::to_string(++n).c_str(), r.c_str(), asetukset.c_str());
  }
  // Competitor slot 0 is bib 123 of H21.
  Kilpailija& Eka() { return *kilpailijat[0]; }

  std::string asetukset;
  int h21 = 0;
  // No real message box may open under a test.
  pftest::ScriptedResponder oletusvastaaja;
};

// ---- Section names --------------------------------------------------------------------

TEST_F(Kommenttitesti, SectionNamesOfClassCompetitorAndCompetition) {
  // The leading blanks of the code field do not become part of the section name, which is expected
  // as KISA1 below.
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "  KISA1", 8);
  char osio[32];
  EXPECT_EQ(Muodosta_Kommenttiavain(osio, h21, -1), 4);  // length plus one without a competitor
  EXPECT_STREQ(osio, "H21");
  EXPECT_STREQ(asetustiedosto, asetukset.c_str());  // set from the title on the first call
  // With a competitor the value is the plain length, 7 for "H21-123", so callers can rely only on
  // its sign.
  EXPECT_EQ(Muodosta_Kommenttiavain(osio, h21, 0), 7);
  EXPECT_STREQ(osio, "H21-123");
  Eka().Bib = -5;
  EXPECT_GT(Muodosta_Kommenttiavain(osio, h21, 0), 0);
  // The first dash separates the parts and the second is the bib's minus sign.
  EXPECT_STREQ(osio, "H21--5");
  // Class 0 stands for the competition as a whole.
  EXPECT_GT(Muodosta_Kommenttiavain(osio, 0, -1), 0);
  EXPECT_STREQ(osio, "KISA1");
  EXPECT_LT(Muodosta_Kommenttiavain(osio, -1, -1), 0);
  EXPECT_LT(Muodosta_Kommenttiavain(osio, h21, 5), 0);  // a slot not in use
}

TEST_F(Kommenttitesti, NoSectionNameWhileTheRaceHasNoFile) {
  // A title without a path means that the race has not been saved. No section name can be made
  // then, so storing gives 0 and leaves the flag alone.
  SetWindowText(paaikkuna, "Vantra");
  char osio[32];
  EXPECT_LT(Muodosta_Kommenttiavain(osio, h21, -1), 0);
  EXPECT_EQ(asetustiedosto[0], '\0');
  EXPECT_EQ(Tallenna_Sarjan_Kommentti(h21, "a"), 0);
  EXPECT_EQ(sarjat[h21].LiputA & SARJA_A_KOMMENTTI, 0u);
}

// ---- Field values ----------------------------------------------------------------------

struct Kenttatapaus {
  const char* teksti;
  // How many lines are left when the empty ones are dropped; also the return value expected.
  int rivit;
  const char* osio;  // what the section holds afterwards
};

class Kenttatesti : public Kommenttitesti, public ::testing::WithParamInterface<Kenttatapaus> {};

TEST_P(Kenttatesti, ClassFieldValueIsStoredAsLines) {
  const Kenttatapaus& t = GetParam();
  // Five old lines lie under the new text, so a shorter comment has to remove the rest: two new
  // lines must not leave v3 to v5 behind.
  Kirjoita("H21", {"v1", "v2", "v3", "v4", "v5"});
  // The flag is on beforehand, so the cases without lines show that it gets cleared.
  sarjat[h21].LiputA |= SARJA_A_KOMMENTTI;
  EXPECT_EQ(Tallenna_Sarjan_Kommentti(h21, t.teksti), t.rivit);
  EXPECT_EQ(Osio("H21"), t.osio);
  EXPECT_EQ((sarjat[h21].LiputA & SARJA_A_KOMMENTTI) != 0, t.rivit > 0);
}

// CR LF, a lone LF and a lone CR each end a line. In the first case the empty line between a and b
// is skipped, and b gets key 2, not 3.
INSTANTIATE_TEST_SUITE_P(Tekstit, Kenttatesti,
                         ::testing::Values(Kenttatapaus{"a\r\n\r\nb\r\n", 2, "1=a|2=b"},
                                           Kenttatapaus{"x\ny\rz", 3, "1=x|2=y|3=z"},  // 3 lines over 5
                                           Kenttatapaus{"\r\n\r\n", 0, ""},
                                           Kenttatapaus{"", 0, ""}));

TEST_F(Kommenttitesti, FieldSetterStoresAtMostThirtyLines) {
  std::string teksti;
  // Five lines more than are kept: r30 must be stored and key 31 must not exist.
  for (int i = 1; i <= 35; ++i) teksti += "r" + std::to_string(i) + "\r\n";
  EXPECT_EQ(Aseta_Kilpailijan_Kommentti(0, teksti.c_str()), 30);
  char arvo[20];
  GetPrivateProfileString("H21-123", "30", "", arvo, sizeof arvo, asetukset.c_str());
  EXPECT_STREQ(arvo, "r30");
  GetPrivateProfileString("H21-123", "31", "ei", arvo, sizeof arvo, asetukset.c_str());
  EXPECT_STREQ(arvo, "ei");
  EXPECT_NE(Eka().Flags & TILA_KOMMENTTI, 0u);
}

TEST_F(Kommenttitesti, FieldReaderGivesLinesWithLineEndsAndHonoursFlagAndSize) {
  Kirjoita("H21-123", {"eka", " ", "kolmas"});
  char puskuri[64];
  EXPECT_EQ(Lue_Kilpailijan_Kommentti(puskuri, 0, sizeof puskuri), 0);  // no flag: nothing
  EXPECT_STREQ(puskuri, "");
  Eka().Flags |= TILA_KOMMENTTI;
  // The 16 is 5 + 3 + 8, each line with its CR and LF. The profile call trims the blank of the
  // middle line, so the reader has to give it back for the line to survive.
  EXPECT_EQ(Lue_Kilpailijan_Kommentti(puskuri, 0, sizeof puskuri), 16);
  EXPECT_STREQ(puskuri, "eka\r\n \r\nkolmas\r\n");
  // A size of 6 leaves room for 5 characters and the NUL, which is exactly the first line.
  EXPECT_EQ(Lue_Kilpailijan_Kommentti(puskuri, 0, 6), 5);  // cut at the buffer's size
  EXPECT_STREQ(puskuri, "eka\r\n");
  // The text read is the text a receiving PC stores back.
  Kommenttitesti::Kirjoita("H21", {});
  // A line of one blank counts as a line, while an empty one would be dropped; that is how an
  // empty row travels between machines.
  EXPECT_EQ(Tallenna_Sarjan_Kommentti(h21, "eka\r\n \r\nkolmas\r\n"), 3);
  // Nothing here sets the class's flag; storing did, or the reader would give 0.
  EXPECT_EQ(Lue_Sarjan_Kommentti(puskuri, h21, sizeof puskuri), 16);
}

// ---- Moving sections ----------------------------------------------------------------------

TEST_F(Kommenttitesti, RenamingAClassMovesItsSectionAndItsCommentedCompetitors) {
  // A competitor who has a section but no flag, to show that the flag decides what is moved.
  Kilpailija* ilman = Lisaa(h21, 124, "Ilman Lippua", "Seura");
  (void)ilman;
  Kirjoita("H21", {"sarjan", "kommentti"});
  Kirjoita("H21-123", {"urheilijan"});
  Kirjoita("H21-124", {"jää"});
  sarjat[h21].LiputA |= SARJA_A_KOMMENTTI;
  Eka().Flags |= TILA_KOMMENTTI;
  // The caller passes the old code field as it was (8 bytes, blank-padded, no NUL).
  char vanha[8];
  std::memcpy(vanha, sarjat[h21].Class, sizeof vanha);
  // The new code has to be in the class before the move, because the target name is made from it
  // and only the source name comes from vanha.
  Kopioi_Teksti_Kenttaan(sarjat[h21].Class, "M21", 8);

  // Counted in lines: two of the class and one of the competitor.
  EXPECT_EQ(Siirra_Sarjan_Kommentit(h21, vanha), 3);
  EXPECT_EQ(Osio("M21"), "1=sarjan|2=kommentti");
  EXPECT_EQ(Osio("M21-123"), "1=urheilijan");
  EXPECT_EQ(Osio("H21"), "");
  EXPECT_EQ(Osio("H21-123"), "");
  EXPECT_EQ(Osio("H21-124"), "1=jää");  // without bit 14 it stays behind
  EXPECT_EQ(Osio("M21-124"), "");
}

TEST_F(Kommenttitesti, ChangingTheClassCodeCarriesTheComments) {
  Kirjoita("H21", {"sarjan"});
  Kirjoita("H21-123", {"urheilijan"});
  sarjat[h21].LiputA |= SARJA_A_KOMMENTTI;
  Eka().Flags |= TILA_KOMMENTTI;
  // The change of code moves the sections by itself, and the class keeps its slot.
  EXPECT_EQ(Vaihda_Sarjan_Tunnus(h21, "M21"), h21);
  EXPECT_EQ(Osio("M21"), "1=sarjan");
  EXPECT_EQ(Osio("M21-123"), "1=urheilijan");
  // The joined text is empty only if both old sections are gone.
  EXPECT_EQ(Osio("H21") + Osio("H21-123"), "");
}

TEST_F(Kommenttitesti, DeletingAnEmptyClassDeletesOnlyItsSection) {
  const int d21 = Tee_Testisarja("D21");
  Kirjoita("D21", {"pois"});
  Kirjoita("D21-7", {"ei kosketa"});
  // A class of -1 means there is no new owner, so the section is deleted instead of moved.
  // Sections of competitors under the same code are left alone.
  EXPECT_EQ(Siirra_Sarjan_Kommentit(-1, "D21"), 0);
  EXPECT_EQ(Osio("D21"), "");
  EXPECT_EQ(Osio("D21-7"), "1=ei kosketa");
  (void)d21;
}

TEST_F(Kommenttitesti, UnchangedCodeKeepsTheComment) {
  Kirjoita("H21", {"pysyy"});
  // Source and target are the same section here. Copying and then deleting the source would lose
  // the comment, so nothing may be done.
  EXPECT_EQ(Siirra_Sarjan_Kommentit(h21, "H21"), 0);
  EXPECT_EQ(Osio("H21"), "1=pysyy");
}

TEST_F(Kommenttitesti, CompetitorCommentFollowsBibAndClassChanges) {
  const int d21 = Tee_Testisarja("D21");
  Kirjoita("H21-123", {"a", "b"});
  Eka().Flags |= TILA_KOMMENTTI;
  Eka().ClassID = static_cast<std::int16_t>(d21);
  Eka().Bib = 5;
  // The competitor already has the new class and bib, so the old ones are passed along to find the
  // section. The 2 is the number of lines moved.
  EXPECT_EQ(Siirra_Kilpailijan_Kommentti(d21, 0, h21, 123), 2);
  EXPECT_EQ(Osio("D21-5"), "1=a|2=b");
  EXPECT_EQ(Osio("H21-123"), "");
  // Same key: nothing is lost.
  EXPECT_EQ(Siirra_Kilpailijan_Kommentti(d21, 0, d21, 5), 0);
  EXPECT_EQ(Osio("D21-5"), "1=a|2=b");
  // A reused slot only loses the stale section.
  EXPECT_EQ(Siirra_Kilpailijan_Kommentti(-1, 0, d21, 5), 0);
  EXPECT_EQ(Osio("D21-5"), "");
}

// ---- Printed lists --------------------------------------------------------------------------

TEST_F(Kommenttitesti, CommentUnderTheCompetitorOrInTheWarningsBlock) {
  Lisaa(h21, 124, "Ei Kommenttia", "Seura");
  Kirjoita("H21-123", {"rivi 1", "rivi 2"});
  Eka().Flags |= TILA_KOMMENTTI;
  // Slots in print order. The -1 at the end is included in the length of 3 given below and prints
  // nothing.
  const int lista[] = {0, 1, -1};

  int f = Luo_Tulostiedosto(Polku("alla.txt").c_str());
  // With varoitukset at 0 the comment is written at once, and nothing is left for later, so both
  // calls give 0. The second competitor has no flag and adds no text.
  EXPECT_EQ(Kirjoita_Kilpailijan_Kommentti(f, 0) + Kirjoita_Kilpailijan_Kommentti(f, 1), 0);
  Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Lue_Tiedosto(Polku("alla.txt")), "\xEF\xBB\xBFrivi 1\r\nrivi 2\r\n\r\n");

  varoitukset = 1;
  f = Luo_Tulostiedosto(Polku("loppu.txt").c_str());
  // With varoitukset on, the call writes nothing and answers 1 for a comment that is put off. The
  // sum tells the caller whether a warnings block is needed at the end of the list.
  const int lykatty = Kirjoita_Kilpailijan_Kommentti(f, 0) + Kirjoita_Kilpailijan_Kommentti(f, 1);
  EXPECT_EQ(lykatty, 1);
  // Gives the number of competitors written. The block repeats class, bib, name and club, because
  // the comment no longer stands under its own row.
  EXPECT_EQ(Kirjoita_Varoitukset(f, 3, lista), 1);
  Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Lue_Tiedosto(Polku("loppu.txt")),
            "\xEF\xBB\xBFVaroitukset\r\nH21  123  Matti Meik\xC3\xA4l\xC3\xA4inen Kalevan Kisa\r\n"
            "rivi 1\r\nrivi 2\r\n\r\n");
}

TEST_F(Kommenttitesti, CommentInsideAnHtmlListBlockIsEscaped) {
  Kirjoita("H21-123", {"ei <2 km", "Ski & Run"});
  Eka().Flags |= TILA_KOMMENTTI;
  const int lista[] = {0};
  varoitukset = 1;
  const int f = Luo_Tulostiedosto(Polku("pre.htm").c_str());
  {
    // Lines written to this file are escaped for as long as this object lives. The inner braces
    // end it before the plain line is written.
    Html_Listarivit pre(f);
    Kirjoita_Varoitukset(f, 1, lista);
  }
  // Outside the block the same file takes lines as they are.
  Tulosta_Listarivi(f, "<p>", 3);
  Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Lue_Tiedosto(Polku("pre.htm")),
            "\xEF\xBB\xBFVaroitukset\r\nH21  123  Matti Meik\xC3\xA4l\xC3\xA4inen Kalevan Kisa\r\n"
            "ei &lt;2 km\r\nSki &amp; Run\r\n\r\n<p>\r\n");
}

TEST_F(Kommenttitesti, FlagWithoutSectionPrintsTheMissingText) {
  Eka().Flags |= TILA_KOMMENTTI;
  int f = Luo_Tulostiedosto(Polku("puuttuu.txt").c_str());
  // The flag promises a comment but the section is missing, so a fixed text is printed and the
  // reader of the list still sees that something was meant to be there.
  Kirjoita_Kilpailijan_Kommentti(f, 0);
  Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Lue_Tiedosto(Polku("puuttuu.txt")), "\xEF\xBB\xBFVaroitusteksti puuttuu\r\n");
}

// ---- HTML ------------------------------------------------------------------------------------

TEST_F(Kommenttitesti, HtmlCommentRowsEscapeTheTextAndStartUnderTheName) {
  const std::string raaka = "<b>\"x\" & y</b>";
  Kirjoita("H21-123", {raaka, "toinen"});
  Eka().Flags |= TILA_KOMMENTTI;
  Rivimalli malli{};
  // The model has four columns while the table is written six wide, so each row must fill the two
  // that are left over.
  malli.sarakkeita = 4;
  malli.sarake[0] = {110, {' ', ' '}};  // rank
  // In the expected row 97 gives the bib, 99 the name and 102 the club.
  malli.sarake[1] = {97, {' ', ' '}};
  malli.sarake[2] = {99, {' ', ' '}};
  malli.sarake[3] = {102, {' ', 'x'}};
  // An empty club is shown as a dash.
  Kopioi_Teksti_Kenttaan(Eka().Clubname, "", sizeof Eka().Clubname);
  const int lista[] = {0, -1};

  int f = Luo_Tulostiedosto(Polku("t.htm").c_str());
  EXPECT_EQ(Kirjoita_Varoitukset_Html(f, 2, lista, &malli, 6), 1);
  Sulje_Tulostiedosto(f, nullptr);
  const std::string html = Lue_Tiedosto(Polku("t.htm"));
  EXPECT_NE(html.find("<tr class='VARO' style='text-align:left'><td colspan=6>Varoitukset</td></tr>\r\n"),
            std::string::npos);
  // Four cells from the model, then one cell over the remaining 6 - 4 = 2 columns.
  EXPECT_NE(html.find("<td> </td><td>123</td><td>Matti Meik\xC3\xA4l\xC3\xA4inen</td><td>-</td><td colspan=2></td></tr>"),
            std::string::npos);
  // The text starts under the name, the third column: two columns are skipped and the cell spans
  // the other 6 - 2 = 4. All lines of the comment share that one cell.
  EXPECT_NE(html.find("<td colspan=2></td><td colspan=4>&lt;b&gt;&quot;x&quot; &amp; y&lt;/b&gt;\r\ntoinen\r\n"
                      "</td></tr>\r\n"),
            std::string::npos)
      << html;
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(Osio("H21-123"), "1=" + raaka + "|2=toinen");  // stored text is left as it is
}

TEST_F(Kommenttitesti, HtmlWarningsHeadingIsEscaped) {
  Kirjoita("H21-123", {"huom"});
  Eka().Flags |= TILA_KOMMENTTI;
  // The heading is a translatable label from the ini file, so it can hold markup characters just
  // like a comment.
  WritePrivateProfileString(kielisivu, "VARO", "Huom & <varo>", ini_polku);
  Rivimalli malli{};
  malli.sarakkeita = 1;
  malli.sarake[0] = {99, {' ', ' '}};
  const int lista[] = {0, -1};
  int f = Luo_Tulostiedosto(Polku("v.htm").c_str());
  EXPECT_EQ(Kirjoita_Varoitukset_Html(f, 2, lista, &malli, 3), 1);
  Sulje_Tulostiedosto(f, nullptr);
  // A null value deletes the key, so the changed heading does not stay in the ini file.
  WritePrivateProfileString(kielisivu, "VARO", nullptr, ini_polku);
  const std::string html = Lue_Tiedosto(Polku("v.htm"));
  EXPECT_NE(html.find("<td colspan=3>Huom &amp; &lt;varo&gt;</td></tr>"), std::string::npos) << html;
}

TEST_F(Kommenttitesti, HtmlCellsEscapeNameAndClub) {
  Kirjoita("H21-123", {"huom"});
  Eka().Flags |= TILA_KOMMENTTI;
  Kopioi_Teksti_Kenttaan(Eka().Name, "A<i>\"B\"", sizeof Eka().Name);
  Kopioi_Teksti_Kenttaan(Eka().Clubname, "K & K", sizeof Eka().Clubname);
  Rivimalli malli{};
  malli.sarakkeita = 2;
  malli.sarake[0] = {99, {' ', ' '}};
  malli.sarake[1] = {102, {' ', ' '}};
  int f = Luo_Tulostiedosto(Polku("s.htm").c_str());
  // The table is as wide as the model here, so no filling cell follows the club.
  EXPECT_EQ(Kirjoita_Kommenttirivi_Html(f, 0, &malli, 2, 0), 1);
  Sulje_Tulostiedosto(f, nullptr);
  const std::string html = Lue_Tiedosto(Polku("s.htm"));
  EXPECT_NE(html.find("<td>A&lt;i&gt;&quot;B&quot;</td><td>K &amp; K</td></tr>"), std::string::npos) << html;
  EXPECT_EQ(html.find("<i>"), std::string::npos);
}

TEST_F(Kommenttitesti, HtmlRowWithoutCommentWritesNothing) {
  Rivimalli malli{};
  malli.sarakkeita = 1;
  malli.sarake[0] = {99, {' ', ' '}};
  int f = Luo_Tulostiedosto(Polku("tyhja.htm").c_str());
  // Without the flag the row is skipped altogether; the file keeps nothing but its byte order
  // mark.
  EXPECT_EQ(Kirjoita_Kommenttirivi_Html(f, 0, &malli, 1, 0), 0);
  Sulje_Tulostiedosto(f, nullptr);
  EXPECT_EQ(Lue_Tiedosto(Polku("tyhja.htm")), "\xEF\xBB\xBF");
}

// ---- The dialog -----------------------------------------------------------------------------

std::string Teksti(HWND dlg, int id) {
  // Longer texts are cut to fit, with the NUL included.
  char t[4200];
  GetDlgItemText(dlg, id, t, sizeof t);
  return t;
}

TEST_F(Kommenttitesti, DialogStoresAnEmptyLineAsOneBlank) {
  pftest::ScriptedResponder vastaaja;
  std::string otsikko;
  pftest::OnDialog("OUNASVAARA", [&](HWND dlg) {
    char t[100];
    GetWindowText(dlg, t, sizeof t);
    otsikko = t;
    // Until something is edited there is nothing to accept: the button is disabled and its label
    // says so. Changing the text enables it, and accepting disables it again.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, OUNAS_HYVAKSY)));
    EXPECT_EQ(Teksti(dlg, OUNAS_HYVAKSY), "Ennallaan");
    SetDlgItemText(dlg, OUNAS_KOMMENTTI, "a\r\n\r\nb");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, OUNAS_HYVAKSY)));
    EXPECT_EQ(Teksti(dlg, OUNAS_HYVAKSY), "Hyväksy");
    pftest::Click(dlg, OUNAS_HYVAKSY);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, OUNAS_HYVAKSY)));
    pftest::Click(dlg, OUNAS_VALMIS);
  });
  const std::uint32_t ennen = muutoslaskuri;
  // The low word is the class and the high word the competitor's slot. A high word of 0xFFFF opens
  // the comment of the class itself, as the later tests do.
  EXPECT_EQ(DialogBoxParam(nullptr, "OUNASVAARA", paaikkuna, DlgOunasvaara, MAKELPARAM(h21, 0)), 1);
  EXPECT_EQ(otsikko, "Annat urheilijalle kommenttia/huomautusta/varoitusta");
  char avaimet[100];
  const DWORD n = GetPrivateProfileString("H21-123", nullptr, "", avaimet, sizeof avaimet, asetukset.c_str());
  // Three names of one digit, each with its NUL, make 6. The length is given because the text
  // holds NULs, and the escapes have three digits so that the next digit is not read into them.
  EXPECT_EQ(std::string(avaimet, n), std::string("1\0002\0003\000", 6));
  EXPECT_EQ(Osio("H21-123"), "1=a|2=|3=b");  // the profile trims the blank when reading
  const std::string tiedosto = Lue_Tiedosto(asetukset);
  // Read from the raw file, as the profile call cannot show the blank. Unlike the field setter,
  // which drops empty lines, the dialog keeps them this way.
  EXPECT_TRUE(tiedosto.find("2= \r\n") != std::string::npos || tiedosto.find("2= \n") != std::string::npos)
      << tiedosto;
  EXPECT_NE(Eka().Flags & TILA_KOMMENTTI, 0u);
  EXPECT_EQ(muutoslaskuri, ennen + 2);
  // The edit was accepted before closing, so no question came up.
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Kommenttitesti, DialogShowsClassCommentAndEmptyAcceptRemovesIt) {
  // The flag is not set here, yet the dialog shows the text: it goes by the section.
  Kirjoita("H21", {"eka", "toka"});
  std::string ladattu;
  pftest::OnDialog("OUNASVAARA", [&](HWND dlg) {
    ladattu = Teksti(dlg, OUNAS_KOMMENTTI);
    SetDlgItemText(dlg, OUNAS_KOMMENTTI, "");
    pftest::Click(dlg, OUNAS_HYVAKSY);
    pftest::Click(dlg, OUNAS_VALMIS);
  });
  DialogBoxParam(nullptr, "OUNASVAARA", paaikkuna, DlgOunasvaara, MAKELPARAM(h21, 0xFFFF));
  // In the edit field the last line has no line end, unlike the text from the field reader.
  EXPECT_EQ(ladattu, "eka\r\ntoka");
  EXPECT_EQ(Osio("H21"), "");
  EXPECT_EQ(sarjat[h21].LiputA & SARJA_A_KOMMENTTI, 0u);
}

TEST_F(Kommenttitesti, ChooseModeWithoutCurrentClassOffersTheCompetition) {
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "KISA1", 8);
  Kirjoita("KISA1", {"yhteinen"});
  std::string eka_rivi, ladattu, otsikko;
  pftest::OnDialog("OUNASVAARA", [&](HWND dlg) {
    char t[100];
    SendDlgItemMessage(dlg, OUNAS_SARJA, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(t));
    eka_rivi = t;
    GetWindowText(dlg, t, sizeof t);
    otsikko = t;
    ladattu = Teksti(dlg, OUNAS_KOMMENTTI);
    SetDlgItemText(dlg, OUNAS_KOMMENTTI, "uusi");
    // The competition's comment is accepted before another target is chosen, so no unsaved edit is
    // pending at the change.
    pftest::Click(dlg, OUNAS_HYVAKSY);
    // Choosing H21 lists its competitors; choosing the row and accepting writes its section.
    pftest::ChooseComboItem(dlg, OUNAS_SARJA, 1);
    EXPECT_EQ(SendDlgItemMessage(dlg, OUNAS_LISTA, LB_GETCOUNT, 0, 0), 1);
    SendDlgItemMessage(dlg, OUNAS_LISTA, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(t));
    EXPECT_STREQ(t, " 123 Matti Meikäläinen Kalevan Kisa");
    SetDlgItemText(dlg, OUNAS_KOMMENTTI, "yksin");
    pftest::Click(dlg, OUNAS_HYVAKSY);  // the only row is the target
    pftest::Click(dlg, OUNAS_VALMIS);
  });
  // With neither a class nor a competitor given, the dialog lets the user choose the target and
  // starts with the competition's own comment.
  DialogBoxParam(nullptr, "OUNASVAARA", paaikkuna, DlgOunasvaara, 0);
  EXPECT_EQ(eka_rivi, "(ei)");
  EXPECT_EQ(otsikko, "Valitse sarja ja/tai urheilija kommentin kohteeksi");
  EXPECT_EQ(ladattu, "yhteinen");
  EXPECT_EQ(Osio("KISA1"), "1=uusi");
  EXPECT_NE(sarjat[0].LiputA & SARJA_A_KOMMENTTI, 0u);
  EXPECT_EQ(Osio("H21-123"), "1=yksin");
  // The text went to the competitor and not to the class chosen above the list.
  EXPECT_EQ(Osio("H21"), "");
}

TEST_F(Kommenttitesti, DialogForARaceWithoutFileStoresNothing) {
  SetWindowText(paaikkuna, "Vantra");
  std::string teksti, valmis;
  pftest::OnDialog("OUNASVAARA", [&](HWND dlg) {
    teksti = Teksti(dlg, OUNAS_KOMMENTTI);
    valmis = Teksti(dlg, OUNAS_VALMIS);
    // The text field holds the notice instead of a comment, and no edit may enable the button,
    // since there is no file to store to.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, OUNAS_HYVAKSY)));
    SetDlgItemText(dlg, OUNAS_KOMMENTTI, "ei talleteta");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, OUNAS_HYVAKSY)));
    pftest::Click(dlg, OUNAS_HYVAKSY);
    pftest::Click(dlg, OUNAS_VALMIS);
  });
  // Set before opening, so that a dialog that took the missing section for a removed comment would
  // be caught clearing it.
  Eka().Flags |= TILA_KOMMENTTI;
  DialogBoxParam(nullptr, "OUNASVAARA", paaikkuna, DlgOunasvaara, MAKELPARAM(h21, 0));
  EXPECT_EQ(teksti, "Kisalla ei ole tiedoston nimeä, \r\nkisa on tallettamatta");
  EXPECT_EQ(valmis, "Palaa kisatiedoston talletukseen");
  EXPECT_NE(Eka().Flags & TILA_KOMMENTTI, 0u);  // the flag is not cleared either
  EXPECT_EQ(Lue_Tiedosto(asetukset), "");
  EXPECT_TRUE(oletusvastaaja.shown.empty());
}

struct Sulkemistapaus {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* nimi;
  bool automaatti;
  int vastaus;      // answer to the question, 0 = none expected
  int painike;      // how the dialog is left
  // Whether the edit is in the settings file afterwards.
  bool talletettu;
};

class Sulkemistesti : public Kommenttitesti, public ::testing::WithParamInterface<Sulkemistapaus> {};

TEST_P(Sulkemistesti, UnacceptedEditsOnClosing) {
  const Sulkemistapaus& t = GetParam();
  pftest::ScriptedResponder vastaaja;
  // An answer is queued only where the question is expected; in the other cases the question must
  // not appear at all.
  if (t.vastaus != 0) vastaaja.Queue(t.vastaus);
  pftest::OnDialog("OUNASVAARA", [&](HWND dlg) {
    if (t.automaatti) pftest::Click(dlg, OUNAS_AUTOMAATTI);
    SetDlgItemText(dlg, OUNAS_KOMMENTTI, "muutos");
    pftest::Click(dlg, t.painike);
  });
  DialogBoxParam(nullptr, "OUNASVAARA", paaikkuna, DlgOunasvaara, MAKELPARAM(h21, 0xFFFF));
  EXPECT_EQ(Osio("H21"), t.talletettu ? "1=muutos" : "");
  // Checked both ways: asked when an answer was prepared, silent when none was.
  EXPECT_EQ(vastaaja.Showed("Haluatko tallettaa muuttuneet tiedot?"), t.vastaus != 0);
}

// Closing with an unaccepted edit asks first, and the answer decides. The automatic switch stores
// without asking, and cancelling drops the edit without asking.
INSTANTIATE_TEST_SUITE_P(
    Tavat, Sulkemistesti,
    ::testing::Values(Sulkemistapaus{"Kyllae", false, IDYES, OUNAS_VALMIS, true},
                      Sulkemistapaus{"Ei", false, IDNO, OUNAS_VALMIS, false},
                      Sulkemistapaus{"Automaatti", true, 0, OUNAS_VALMIS, true},
                      Sulkemistapaus{"Peruutus", false, 0, IDCANCEL, false}),
    [](const ::testing::TestParamInfo<Sulkemistapaus>& i) { return std::string(i.param.nimi); });

TEST_F(Kommenttitesti, AutoAcceptSwitchStaysOnForTheNextOpening) {
  pftest::ScriptedResponder vastaaja;
  pftest::OnDialog("OUNASVAARA", [&](HWND dlg) {
    EXPECT_EQ(IsDlgButtonChecked(dlg, OUNAS_AUTOMAATTI), BST_UNCHECKED);
    pftest::Click(dlg, OUNAS_AUTOMAATTI);
    // Closed without an edit, so this round only turns the switch on.
    pftest::Click(dlg, OUNAS_VALMIS);
  });
  DialogBoxParam(nullptr, "OUNASVAARA", paaikkuna, DlgOunasvaara, MAKELPARAM(h21, 0xFFFF));
  // Starts as unchecked, so the test also fails if the second dialog never runs its script.
  UINT merkitty = BST_UNCHECKED;
  pftest::OnDialog("OUNASVAARA", [&](HWND dlg) {
    merkitty = IsDlgButtonChecked(dlg, OUNAS_AUTOMAATTI);
    SetDlgItemText(dlg, OUNAS_KOMMENTTI, "toinen kerta");
    pftest::Click(dlg, OUNAS_VALMIS);
  });
  DialogBoxParam(nullptr, "OUNASVAARA", paaikkuna, DlgOunasvaara, MAKELPARAM(h21, 0xFFFF));
  EXPECT_EQ(merkitty, BST_CHECKED);
  EXPECT_EQ(Osio("H21"), "1=toinen kerta");  // accepted without asking
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Kommenttitesti, CommentListRowHasBibNameAndClub) {
  pftest::OnDialog("OUNASVAARA", [&](HWND dlg) {
    // The dialog has already filled the list itself, so it is emptied to make the new row number
    // 0.
    SendDlgItemMessage(dlg, OUNAS_LISTA, LB_RESETCONTENT, 0, 0);
    Kopioi_Teksti_Kenttaan(Eka().Name, "  Ville  ", sizeof Eka().Name);
    // The row is 23 characters and the value returned is one more. The bib takes four places,
    // right aligned, and the blanks around the name are trimmed.
    EXPECT_EQ(Lisaa_Kommenttilistan_Rivi(0, dlg, OUNAS_LISTA), 24);
    char t[100];
    SendDlgItemMessage(dlg, OUNAS_LISTA, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(t));
    EXPECT_STREQ(t, " 123 Ville Kalevan Kisa");
    EXPECT_EQ(SendDlgItemMessage(dlg, OUNAS_LISTA, LB_GETITEMDATA, 0, 0), 0);
    // Slot 99 holds no competitor, so the row is refused.
    EXPECT_EQ(Lisaa_Kommenttilistan_Rivi(99, dlg, OUNAS_LISTA), -1);
  });
  DialogBoxParam(nullptr, "OUNASVAARA", paaikkuna, DlgOunasvaara, MAKELPARAM(h21, 0xFFFF));
}

}  // namespace
