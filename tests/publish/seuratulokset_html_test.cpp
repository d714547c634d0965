// The results summary of a group of clubs as an HTML page ("Tuloskooste"):
// the group's competitors and each class's best in <pre> blocks, escaped,
// as a frameset too; the page read back by an HTML parser and pictured.
#include "publish/seuratulokset_html.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "platform/testing.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "results/seuratulokset.h"
#include "results/tulosteet.h"
#include "support/html_tarkistus.h"
#include "support/seuratesti.h"
#include "support/testikansio.h"
#include "support/tiedostokokoraja.h"

namespace {

// Results are held in milliseconds, so 60 * MIN is 3,600,000 and prints as "1.00.00,0".
constexpr std::int32_t MIN = 60000;

// The search resumes one character past each hit, so overlapping matches would count too: "aa" is
// found twice in "aaa".
int Laske(const std::string& teksti, const std::string& haettava) {
  int n = 0;
  for (std::size_t i = teksti.find(haettava); i != std::string::npos; i = teksti.find(haettava, i + 1)) ++n;
  return n;
}

// The lines of the <pre> blocks that carry a place ("  1. ").
std::vector<std::string> Sijarivit(const std::string& sivu) {
  std::vector<std::string> rivit;
  std::size_t alku = 0;
  // Lines end in CR LF. A last line without one runs to the end of the page, and alku then passes
  // the size and ends the loop.
  while (alku < sivu.size()) {
    std::size_t loppu = sivu.find("\r\n", alku);
    if (loppu == std::string::npos) loppu = sivu.size();
    const std::string rivi = sivu.substr(alku, loppu - alku);
    // The place is right-aligned in three columns with its dot at index 3. "  1. " and "100. "
    // both pass, while headings and comment lines fail unless they happen to have a digit and a
    // dot just there.
    if (rivi.size() > 4 && rivi[3] == '.' && rivi[2] >= '0' && rivi[2] <= '9') {
      // The trailing blanks of the last column are cut so that the expected strings can end at the
      // last figure. The dot found above guarantees a character that is not blank.
      const std::size_t viimeinen = rivi.find_last_not_of(' ');
      rivit.push_back(rivi.substr(0, viimeinen + 1));
    }
    alku = loppu + 2;
  }
  return rivit;
}

// The page depends on global settings, so the fixture saves them, gives them fixed values and puts
// them back. Tests that need another value assign the global in their body and leave the restoring
// to TearDown.
class SeuratuloksetHtml : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A failed ASSERT in the base only returns from the base's SetUp, so the failure must be asked
    // for here before anything is built on it.
    if (HasFatalFailure()) return;
    // Filled by position: the order must match the members of the struct behind vanhat_, or
    // settings would be restored into one another.
    vanhat_ = {seurojen_sijat_uusiksi, tulostuksen_historia, varoitukset, HTMLKehys, TulosRatatiedot,
               Sarjaotsikkoviivat};
    seurojen_sijat_uusiksi = false, tulostuksen_historia = 60, varoitukset = 0, HTMLKehys = 0;
    TulosRatatiedot = 0, Sarjaotsikkoviivat = 0;
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.ini").c_str());
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Syyskisat", sizeof sarjat[0].Classname);
    // The name carries an ampersand and angle brackets, so a class heading written without
    // escaping shows up in the page.
    h21_ = Luokka("H21", "Miehet & <pojat>");
    d21_ = Luokka("D21", "Naiset");
  }
  void TearDown() override {
    seurojen_sijat_uusiksi = vanhat_.uusiksi, tulostuksen_historia = vanhat_.historia;
    varoitukset = vanhat_.varoitukset, HTMLKehys = vanhat_.kehys, TulosRatatiedot = vanhat_.radat;
    Sarjaotsikkoviivat = vanhat_.viivat;
    // Emptied rather than restored, as the path belongs to this test's own directory.
    asetustiedosto[0] = '\0';
    Kisatesti::TearDown();
  }
  int Luokka(const char* koodi, const char* nimi) { return Tee_Aikasarja(koodi, nimi); }
  // The returned number also serves as a club: tests pass it in the group list, where one member
  // stands for everyone of the same club. In the re-ranking test {kiri} is Berg alone, yet all
  // four Kiri runners are listed.
  std::int16_t Uusi(int sarja, int numero, const char* nimi, const char* seura, std::int32_t tulos,
                    std::uint32_t tila = 0) {
    return Lisaa_Seuran_Kilpailija(sarja, numero, nimi, seura, tulos, tila);
  }
  // Writes the page of the classes into the file chosen in the file dialog.
  int Kirjoita(const std::string& nimi, const std::vector<std::int16_t>& seurat, std::vector<std::int16_t> luokat,
               int parhaat, const char* otsikko = "Kiri") {
    // The class list ends at a zero, whereas the group list goes with its count. The vector is
    // taken by value, so the end mark never reaches the caller's list.
    luokat.push_back(0);
    pftest::ScriptedResponder vastaaja;
    // The answer has to be queued before the call, because the file dialog is answered while the
    // page function runs.
    vastaaja.QueueFile(Polku(nimi));
    const int n = Kirjoita_Seurojen_Tulokset_HTML(luokat.data(), 21, otsikko, static_cast<int>(seurat.size()),
                                                  seurat.data(), parhaat);
    // The responder dies with this function, so what it was shown is copied out for the test. Each
    // call replaces the prompts of the one before.
    kysymykset_ = vastaaja.shown;
    return n;
  }
  // Class numbers are kept as int, and a braced list of std::int16_t does not accept a
  // non-constant int without a cast.
  std::int16_t L(int s) const { return static_cast<std::int16_t>(s); }

  int h21_ = 0, d21_ = 0;
  std::vector<Prompt> kysymykset_;
  struct {
    bool uusiksi;
    int historia, varoitukset;
    unsigned char kehys, radat, viivat;
  } vanhat_{};
};

// With parhaat 1 the class shows its winner and the group's own runners. Berg, second and from
// another club, falls between the two and gets no line. Ek's 58 minutes beat the winner's 60, but
// he runs outside the competition and leaves Aalto at place 1.
TEST_F(SeuratuloksetHtml, TheGroupAndTheBestOfClassesWithAGroupMemberEscaped) {
  Uusi(h21_, 1, "Aalto <Aki>", "Ahkera", 60 * MIN);
  Uusi(h21_, 2, "Berg Bo", "Veto", 61 * MIN);
  const auto kiri = Uusi(h21_, 3, "Cid & Carl", "Kiri", 62 * MIN);
  Uusi(h21_, 4, "Dahl Dan", "Kiri", 0, TILA_EI_LOPPUTULOSTA | TILA_DNF);
  Uusi(h21_, 5, "Ek Erik", "Kiri", 58 * MIN, TILA_ULKOPUOLINEN);
  // No group member: the class is left out.
  Uusi(d21_, 11, "Holm Hanna", "Ahkera", 70 * MIN);
  const int tyhja = Luokka("H80", "Vanhat");
  // A group member without a result does not bring the class in: only one class block is expected
  // below.
  Uusi(tyhja, 21, "Ilves Ilkka", "Kiri", 0);
  // The return value counts the competitors' lines: Aalto as the best of the class and Cid as the
  // group's.
  EXPECT_EQ(Kirjoita("kooste.htm", {kiri}, {L(h21_), L(d21_), L(tyhja)}, 1, "Kiri & <Veikot>"), 2);
  ASSERT_EQ(kysymykset_.size(), 1u);
  EXPECT_EQ(kysymykset_[0].caption, "Mihin HTML-tiedosto kirjoitetaan");
  EXPECT_EQ(kysymykset_[0].filter, "HTML-files(*.htm;*.html)|*.htm;*.html");
  const std::string sivu = Lue_Html_Sivu_8bit(Polku("kooste.htm"));
  EXPECT_NE(sivu.find("Tuloskooste Kiri &amp; &lt;Veikot&gt;<br>\r\n"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("Miehet &amp; &lt;pojat&gt;"), std::string::npos);
  EXPECT_EQ(sivu.find("<Aki>"), std::string::npos);
  EXPECT_EQ(sivu.find("<pojat>"), std::string::npos);
  // Cid keeps his place in the whole class, 3, and the gap of 2.00,0 is his 62 minutes less the
  // winner's 60. The columns are padded by the characters seen, not by the escaped text: "Aalto
  // <Aki>" is 11 with 14 blanks and "Cid & Carl" 10 with 15, both 25 wide.
  EXPECT_EQ(Sijarivit(sivu), (std::vector<std::string>{
                                 "  1. Aalto &lt;Aki&gt;              Ahkera                     1.00.00,0",
                                 "  3. Cid &amp; Carl               Kiri                       1.02.00,0       2.00,0"}));
  EXPECT_EQ(Laske(sivu, "<pre>"), 1);
  EXPECT_EQ(Laske(sivu, "<div class='SARJA'>"), 1);
  EXPECT_EQ(Laske(sivu, "<div class='SARJALUETTELO'><a href='#Sarjat'>Sarjaluettelo</a></div>"), 1);
}

// Aalto is the fastest but from another club, and parhaat 0 asks for no class best, so he is
// neither listed nor counted. Berg therefore moves from 2 to 1. The two equal times share place 2,
// and the next runner gets 4, not 3.
TEST_F(SeuratuloksetHtml, ReRankedLinesGetPlacesAmongThemselves) {
  seurojen_sijat_uusiksi = true;
  Uusi(h21_, 1, "Aalto Antti", "Veto", 9 * MIN);
  const auto kiri = Uusi(h21_, 2, "Berg Bo", "Kiri", 10 * MIN);
  Uusi(h21_, 3, "Cid Carl", "Kiri", 12 * MIN);
  Uusi(h21_, 4, "Dahl Dan", "Kiri", 12 * MIN);
  Uusi(h21_, 5, "Ek Erik", "Kiri", 15 * MIN);
  EXPECT_EQ(Kirjoita("uusiksi.htm", {kiri}, {L(h21_)}, 0), 4);
  std::vector<std::string> sijat;
  // Fourteen characters hold the place and the first nine of the name, which leaves club and times
  // out of the comparison.
  for (const std::string& r : Sijarivit(Lue_Html_Sivu_8bit(Polku("uusiksi.htm")))) sijat.push_back(r.substr(0, 14));
  EXPECT_EQ(sijat, (std::vector<std::string>{"  1. Berg Bo  ", "  2. Cid Carl ", "  2. Dahl Dan ", "  4. Ek Erik  "}));
}

// In frame mode one chosen name gives three files: the frameset under the name itself, the heading
// under "_o" and the results under "_t", each put before the extension. Results written to the
// chosen name would overwrite the frameset.
TEST_F(SeuratuloksetHtml, AFrameNameEndingInTKeepsTheFramesetApart) {
  HTMLKehys = 1;
  const auto kiri = Uusi(h21_, 1, "Aalto Antti", "Kiri", 60 * MIN);
  Uusi(d21_, 2, "Berg Bea", "Kiri", 61 * MIN);
  EXPECT_EQ(Kirjoita("kooste.txt", {kiri}, {L(h21_), L(d21_)}, 0), 2);
  const std::string kehys = Lue_Html_Sivu_8bit(Polku("kooste.txt"));
  EXPECT_NE(kehys.find("<frameset"), std::string::npos) << kehys;
  EXPECT_EQ(kehys.find("Aalto"), std::string::npos);
  const std::string otsikko = Lue_Html_Sivu_8bit(Polku("kooste_o.txt"));
  EXPECT_NE(otsikko.find("Tuloskooste Kiri<br>"), std::string::npos) << otsikko;
  const std::string lista = Lue_Html_Sivu_8bit(Polku("kooste_t.txt"));
  EXPECT_EQ(Sijarivit(lista).size(), 2u) << lista;
  EXPECT_EQ(lista.find("<frameset"), std::string::npos);
  // The link back to the class list, which a plain page has with its class, is left out of the
  // framed list.
  EXPECT_EQ(Laske(lista, "Sarjaluettelo</a>"), 0);
}

// A comment goes under its line, or with warnings after the lines; escaped either way.
TEST_F(SeuratuloksetHtml, CommentsInTheBlockAreEscaped) {
  const auto kiri = Uusi(h21_, 1, "Aalto Antti", "Kiri", 60 * MIN);
  Uusi(h21_, 2, "Berg Bo", "Veto", 61 * MIN);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(kiri, "Kaatui <laskussa> & nousi"), 1);
  for (int v : {0, 1}) {
    varoitukset = v;
    EXPECT_EQ(Kirjoita("kommentti.htm", {kiri}, {L(h21_)}, 0), 1);
    const std::string sivu = Lue_Html_Sivu_8bit(Polku("kommentti.htm"));
    const std::size_t kommentti = sivu.find("\r\nKaatui &lt;laskussa&gt; &amp; nousi\r\n");
    // Must stop the test: npos is the largest value, so the first order check below would pass
    // with no comment in the page.
    ASSERT_NE(kommentti, std::string::npos) << sivu;
    EXPECT_LT(sivu.find("  1. Aalto Antti"), kommentti);
    EXPECT_LT(kommentti, sivu.find("</pre>"));
    // The heading's count equals the setting itself: absent at 0, once at 1.
    EXPECT_EQ(Laske(sivu, "\r\nVaroitukset\r\n"), v) << sivu;
  }
}

TEST_F(SeuratuloksetHtml, CancelledOrUncreatableFilesWriteNothing) {
  const auto kiri = Uusi(h21_, 1, "Aalto Antti", "Kiri", 60 * MIN);
  // Cancelling cannot go through Kirjoita, which always queues a file name, so this call needs its
  // own list with the closing zero.
  std::vector<std::int16_t> luokat = {L(h21_), 0};
  {
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueCancel();
    EXPECT_EQ(Kirjoita_Seurojen_Tulokset_HTML(luokat.data(), 21, "Kiri", 1, &kiri, 0), 0);
    // Only the file dialog was shown: cancelling is not reported as an error.
    EXPECT_EQ(vastaaja.shown.size(), 1u);
  }
  // The directory does not exist, so creating the file fails. Two prompts follow, the file dialog
  // and then the message.
  EXPECT_EQ(Kirjoita("puuttuu/sivu.htm", {kiri}, {L(h21_)}, 0), 0);
  ASSERT_EQ(kysymykset_.size(), 2u);
  EXPECT_EQ(kysymykset_[1].text, "Tiedostoa ei voitu luoda:\n" + Polku("puuttuu/sivu.htm"));
  {
    // A full disk: the page cut short is not reported as written.
    Tiedostokokoraja raja(200);
    // The size limit lasts as long as raja, so it is lifted at the end of this block.
    EXPECT_EQ(Kirjoita("taysi.htm", {kiri}, {L(h21_)}, 0), 0);
  }
  ASSERT_EQ(kysymykset_.size(), 2u);
  EXPECT_EQ(kysymykset_[1].text, "Tiedostoa ei voitu kirjoittaa:\n" + Polku("taysi.htm"));
}

TEST_F(SeuratuloksetHtml, ThePageIsValidHtmlAndIsPictured) {
  if (!Html_Jasennin_Saatavilla()) GTEST_SKIP() << "no python3 to read the page";
  Uusi(h21_, 1, "Aalto <Aki>", "Ahkera", 60 * MIN + 1200);
  Uusi(h21_, 2, "Berg & Bo", "Veto", 61 * MIN + 3400);
  const auto kiri = Uusi(h21_, 3, "Carlsson Carl", "Kiri-Veikot", 62 * MIN + 500);
  Uusi(h21_, 4, "Dahl Daniel", "Kiri-Veikot", 64 * MIN + 7800);
  Uusi(h21_, 5, "Ek Erik", "Ahkera", 65 * MIN);
  Uusi(d21_, 11, "Holm Hanna", "Veto", 70 * MIN + 100);
  Uusi(d21_, 12, "Ilves Iida", "Kiri-Veikot", 71 * MIN + 900);
  Uusi(d21_, 13, "Jokela Jenni", "Kiri-Veikot", 73 * MIN + 4000);
  // H21 gives four lines, its best two and the two of Kiri-Veikot, while Ek in fifth is left out.
  // D21 gives three: Ilves is both second and a group member but is counted once.
  EXPECT_EQ(Kirjoita("tuloskooste.htm", {kiri}, {L(h21_), L(d21_)}, 2, "Kiri-Veikot"), 7);
  // No tables are expected because the results stand in <pre> blocks.
  EXPECT_EQ(Tarkista_Html_Sivu(Polku("tuloskooste.htm")), "errors: 0\ntables: 0 rows: 0\n")
      << Lue_Tiedosto(Polku("tuloskooste.htm"));
  // A plain return, not a skip: the parser's checks above have already run and should count.
  if (!Chromium_Saatavilla()) return;
  bool kuva = false;
  const std::string dom = Chromium_Dom(Polku("tuloskooste.htm"), "seuratulokset_tuloskooste", &kuva);
  EXPECT_NE(dom.find("Tuloskooste Kiri-Veikot"), std::string::npos);
  // The browser escapes text again when it writes out its DOM, so this form proves that the name
  // was read as text and not as a tag.
  EXPECT_NE(dom.find("Aalto &lt;Aki&gt;"), std::string::npos);
  EXPECT_TRUE(kuva);
}

}  // namespace
