// Column headings and competitor lines of the result-type printed lists,
// written through the print sink's print file and into output files.
#include "results/tulosrivit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "classes/kommentit.h"
#include "competitors/seurat.h"
#include "frame/asetukset.h"
#include "frame/lajiasetukset.h"
#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "splits/aikatietueet.h"
#include "splits/etappilistat.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"
#include "timing/kisakello.h"

namespace {

// 5 March 2026, 09:07:05 on the PC.
void Testin_Aika(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  // The fields not set here, milliseconds included, stay zero from the reset above, so each call
  // reports the same instant and the printed date can be compared as fixed text.
  aika->wYear = 2026;
  aika->wMonth = 3;
  aika->wDay = 5;
  aika->wHour = 9;
  aika->wMinute = 7;
  aika->wSecond = 5;
}

// A piece of a line: its text from a column.
struct Osa {
  // Zero-based position of the first character. Loppuun derives it from the last one: "1.00.00,0"
  // has 9 characters, so ending at 65 it starts at 65 + 1 - 9 = 57.
  std::size_t sarake;
  std::string teksti;
};
// A text whose last character is at the column.
Osa Loppuun(std::size_t loppu, const std::string& teksti) { return {loppu + 1 - teksti.size(), teksti}; }

// A line of texts at their columns, blanks between.
std::string Rivi(std::initializer_list<Osa> osat) {
  // Texts are laid down in list order and a later one overwrites an earlier one, blanks included.
  // Expected lines use this where a column value covers the end of a long club name. The result
  // ends with the furthest text, so no blanks follow it unless a text has its own.
  std::string rivi;
  for (const auto& osa : osat) {
    // The line must reach the end of the text before the replace, because replace throws when its
    // start lies past the end of the string.
    if (rivi.size() < osa.sarake + osa.teksti.size()) rivi.resize(osa.sarake + osa.teksti.size(), ' ');
    rivi.replace(osa.sarake, osa.teksti.size(), osa.teksti);
  }
  return rivi;
}

// UTF-8 of a file back to the single-byte text of the lines (two-byte forms only).
std::string Yksitavuiseksi(const std::string& utf8) {
  std::string teksti;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The mask picks lead bytes of the form 110xxxxx. For C3 A4 the lead gives 3 << 6 = C0 and the
    // follower gives 24, together E4, one byte for ä. This matters because the columns in the
    // expected lines count bytes. Bytes of longer forms fall to the else branch and are copied as
    // they are.
    if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      teksti += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      // The following byte is already used in the character above, so it is skipped here as well
      // as by the loop.
      ++i;
    } else {
      teksti += static_cast<char>(c);
    }
  }
  return teksti;
}

// The test window needs a procedure to be created but has no behaviour of its own, so each message
// gets the default handling.
LRESULT Ikkunaproseduuri(HWND h, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(h, msg, w, l); }

// Fixture that pins the global print settings and the clock, makes one class and directs the
// printer output into a text file. Tests add competitors with Uusi, then either write lines with
// Tulosta and read the file back, or build a single line in memory with Muodosta. The globals are
// shared by the whole process, so whatever SetUp changes has to be put back in TearDown.
class Tulosrivit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The old values are copied before the defaults below overwrite them; TearDown restores from
    // these copies.
    std::memcpy(sarakkeet_, Sarake, sizeof sarakkeet_);
    std::memcpy(valimerkki_, sakkojen_valimerkki, sizeof valimerkki_);
    // Codes of the selectable columns. The first three end at 52, 65 and 78 on the line of kind 21
    // and on the first line of kind 22; the last three take the same places on the second line of
    // kind 22. Code 60 leaves a column empty, 49 is the final time and 51 the gap, so by default
    // nothing shows at 52.
    const std::uint8_t oletukset[6] = {60, 49, 51, 60, 60, 60};
    std::memcpy(Sarake, oletukset, sizeof oletukset);
    seuranimipituus_ = Seuranimipituus;
    Seuranimipituus = 36;
    kehys_ = HTMLKehys;
    HTMLKehys = 0;
    tarkkuus_ = Maali_Tulostustarkkuus;
    Maali_Tulostustarkkuus = '>';
    kokonaisluvut_ = Pisteetkokonaislukuina;
    Pisteetkokonaislukuina = 0;
    plussaero_ = Plussaero;
    Plussaero = ' ';
    // These three are not saved. Zero is their resting value here, and TearDown sets them back to
    // zero.
    valiaikalistan_matka = 0;
    valiaikalistan_vertailuaika = 0;
    laskennan_suhdeluku = 0.0;
    // The date routines and the competition clock have separate time sources, so both are pointed
    // at the fixed time. The offsets below are cleared so that nothing shifts it.
    paivamaarat_sisainen::lue_paikallisaika = Testin_Aika;
    Aseta_Kisakellon_Lahde(Testin_Aika, nullptr);
    aikaero_ = AIKAERO;
    AIKAERO = 0;
    kisa_aika_ = Kisa_aika;
    Kisa_aika = 0;
    ei_sivun_aikaleimaa = false;
    // Entry 0 of the class table carries the name of the competition, which the page header prints
    // at its left edge. Real classes therefore have an index above zero, as the check below
    // demands.
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    Kopioi_Teksti_Kenttaan(S().Classname, "Miehet", sizeof S().Classname);
    S().LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    // Opened as the last step, so the file starts empty for the test body and everything sent to
    // TULOSTIN from now on lands in it.
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_);
  }
  void TearDown() override {
    // The print file is closed before the settings change and before the base class cleans up, so
    // nothing is still writing to it by then.
    Lopeta_Tulostus_Tiedostoon();
    std::memcpy(Sarake, sarakkeet_, sizeof sarakkeet_);
    std::memcpy(sakkojen_valimerkki, valimerkki_, sizeof valimerkki_);
    Seuranimipituus = seuranimipituus_;
    HTMLKehys = kehys_;
    Maali_Tulostustarkkuus = tarkkuus_;
    Pisteetkokonaislukuina = kokonaisluvut_;
    Plussaero = plussaero_;
    valiaikalistan_matka = 0;
    valiaikalistan_vertailuaika = 0;
    laskennan_suhdeluku = 0.0;
    ei_sivun_aikaleimaa = false;
    Kisa_aika = kisa_aika_;
    AIKAERO = aikaero_;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    // The hook goes back to the function that reads the PC clock; a fixed time left here would
    // reach later tests in the same process.
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    // Only a window made by Paaikkuna is destroyed, and only while it is still the main window.
    // The global is cleared so that no later code uses a dead handle, and the pump handles
    // messages the destruction left in the queue.
    if (paaikkuna != nullptr && paaikkuna == oma_ikkuna_) {
      DestroyWindow(paaikkuna);
      paaikkuna = nullptr;
      pftest::Pump();
    }
    Kisatesti::TearDown();
  }
  // Looked up through sarja_ at each call, so a test that assigns another class to sarja_ moves S,
  // Uusi, Tulosta and Muodosta to that class together.
  Sarja& S() { return sarjat[sarja_]; }
  // A competitor of the class; null when it could not be added.
  Kilpailija* Uusi(int numero, const char* nimi, const char* seura, std::int32_t tulos, int sija) {
    // Times are in milliseconds: the start 36000000 is 10 hours, and a result of 3725400 is
    // 1.02.05,4. A result of 0 gives equal start and finish times and a zero total, for which the
    // time columns stay empty.
    const int k = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    // EXPECT is used because ASSERT returns without a value and so works only in void functions.
    // Callers check the returned pointer instead.
    EXPECT_GE(k, 0);
    if (k < 0) return nullptr;
    // Holds the slot of the latest competitor only. A test with several competitors must copy it
    // before adding the next one.
    karsina_ = k;
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    Kopioi_Teksti_Kenttaan(kilpailija->Clubname, seura, sizeof kilpailija->Clubname);
    kilpailija->Starttime = 36000000;
    kilpailija->Finishtime = static_cast<std::uint32_t>(36000000 + tulos);
    kilpailija->Totaltime = tulos;
    kilpailija->Rank = static_cast<std::int16_t>(sija);
    return kilpailija;
  }
  int Tulosta(int laji, int karsina, std::uint32_t tulos, int sija, int tuloste = TULOSTIN) {
    // The place travels as an unsigned 16-bit value, so -1 is passed as 65535. The tests with a
    // negative rank rely on it being read back as negative. The returned value is 1 in the tests
    // even when several lines are written, so it is no line count.
    return Tulosta_Kilpailijan_Tulosrivi(tuloste, rivi_, static_cast<std::uint8_t>(laji),
                                         static_cast<std::int16_t>(sarja_), static_cast<std::int16_t>(karsina), tulos,
                                         static_cast<std::uint16_t>(sija));
  }
  // One line built without writing it, as text without trailing blanks.
  std::string Muodosta(int laji, int karsina, std::uint32_t tulos, int sija, int muunnelma) {
    // The last argument picks the variant of the line: for kind 22, variant 1 is the line with the
    // name and variant 2 the line with the club.
    const int n = Muodosta_Tuloslistan_Rivi(static_cast<std::int16_t>(sarja_), static_cast<std::int16_t>(karsina),
                                            rivi_, tulos, static_cast<std::int16_t>(sija),
                                            static_cast<std::uint8_t>(laji), muunnelma);
    EXPECT_GE(n, 0);
    EXPECT_LE(n, LISTARIVIN_LEVEYS);
    // The text is taken by the returned length, not up to a terminator, and copied, since the next
    // build reuses rivi_. A negative length has already failed the check above and gives an empty
    // text here.
    return std::string(rivi_, static_cast<std::size_t>(n < 0 ? 0 : n));
  }
  std::string Tulostettu() {
    // The lines may still sit in the stream's buffer while the file is read through a separate
    // opening, so they are flushed first. The print file stays open for more output.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Lue_Tiedosto(tiedosto_);
  }
  std::vector<std::string> Tulostetut_Rivit() { return Jaa_Riveiksi(Tulostettu()); }
  // The headings of the kind written into an output file of their own (no page header there).
  std::vector<std::string> Otsikot_Tiedostoon(int laji) {
    const std::string polku = Polku("otsikot.txt");
    const int tiedosto = Luo_Tulostiedosto(polku.c_str());
    EXPECT_GE(tiedosto, 0);
    if (tiedosto < 0) return {};
    // The heading call is expected to return false in each test that makes it, both for files and
    // for the printer.
    EXPECT_FALSE(Tuloslistan_Sarakeotsikot(tiedosto, rivi_, static_cast<std::uint8_t>(laji)));
    // Closed before reading, so that the content on disk is complete.
    Sulje_Tulostiedosto(tiedosto, nullptr);
    const std::string sisalto = Lue_Tiedosto(polku);
    // The file begins with the three-byte UTF-8 mark. It is cut off before conversion so that
    // column 0 is the first character of the heading; the size test below keeps substr from
    // throwing on a shorter file.
    EXPECT_EQ(sisalto.substr(0, 3), "\xEF\xBB\xBF");
    return Jaa_Riveiksi(Yksitavuiseksi(sisalto.size() >= 3 ? sisalto.substr(3) : sisalto));
  }
  void Paaikkuna() {
    // The global main window is set only after the creation succeeded. Keeping the same handle in
    // oma_ikkuna_ is what lets TearDown recognise and destroy it.
    oma_ikkuna_ = Luo_Testi_Ikkuna("TulosrivitPaaikkuna", Ikkunaproseduuri, "Vantra");
    ASSERT_NE(oma_ikkuna_, nullptr);
    paaikkuna = oma_ikkuna_;
  }

  int sarja_ = 0;
  // -1 means that no competitor has been added yet.
  int karsina_ = -1;
  std::string tiedosto_;
  // Shared work buffer for the calls that build or print a line, with one character more than the
  // widest line.
  char rivi_[LISTARIVIN_LEVEYS + 1] = {};
  HWND oma_ikkuna_ = nullptr;
  // From here on the members hold the saved globals; their initial values only matter until SetUp
  // fills them.
  std::uint8_t sarakkeet_[6] = {};
  char valimerkki_[2] = {};
  std::uint16_t seuranimipituus_ = 36;
  unsigned char kehys_ = 0;
  char tarkkuus_ = '>';
  unsigned char kokonaisluvut_ = 0;
  char plussaero_ = ' ';
  std::int32_t aikaero_ = 0;
  unsigned char kisa_aika_ = 0;
};

// ---- Result lines of kind 21 -------------------------------------------------------------

TEST_F(Tulosrivit, OletussarakkeetLoppuaikaJaEro) {
  // Depends on the column texts (final time 49, gap 51).
  Kilpailija* ykkonen = Uusi(3, "Nopea Nuutti", "Kalevan Kisa", 3600000, 1);
  ASSERT_NE(ykkonen, nullptr);
  // The next Uusi overwrites karsina_, so the leader's slot is kept here.
  const int eka = karsina_;
  Kilpailija* kakkonen = Uusi(8, "Hidas Heikki", "Vuokatin Urheilijat", 3725400, 2);
  ASSERT_NE(kakkonen, nullptr);
  EXPECT_EQ(Tulosta(21, eka, 3600000, 1), 1);
  EXPECT_EQ(Tulosta(21, karsina_, 3725400, 2), 1);
  const auto rivit = Tulostetut_Rivit();
  ASSERT_EQ(rivit.size(), 2u);
  // Nothing at 52; the final time ends at 65, the gap at 78; the leader has no gap.
  EXPECT_EQ(rivit[0], Rivi({{0, "  1."}, {5, "Nopea Nuutti"}, {30, "Kalevan Kisa"}, Loppuun(65, "1.00.00,0")}));
  // The gap is 3725400 - 3600000 = 125400 ms, that is 2 minutes 5.4 seconds. Its text keeps the
  // leading blank of the time format, so it is given as " 2.05,4".
  EXPECT_EQ(rivit[1], Rivi({{0, "  2."}, {5, "Hidas Heikki"}, {30, "Vuokatin Urheilijat"}, Loppuun(65, "1.02.05,4"),
                            Loppuun(78, " 2.05,4")}));
}

TEST_F(Tulosrivit, SijaSarakkeenMuodot) {
  // Column 1 the bib: a text of its own that does not hang on the result columns.
  Sarake[0] = 52;
  Sarake[1] = 60;
  Sarake[2] = 60;
  struct Tapaus {
    const char* nimi;
    int laji;
    int sija;
    int perhe;
    const char* alku;
  };
  // The place is right-aligned in three characters and followed by a full stop. Zero and negative
  // places both give the dashes. In the LAJI_KUNTOILU family the place is replaced by "(-)"
  // whatever was passed, and on kind 22 the bib is blanked too.
  const Tapaus tapaukset[] = {
      {"sija 0", 21, 0, 1, " -- "},
      {"sija 7", 21, 7, 1, "  7."},
      {"sija 123", 21, 123, 1, "123."},
      {"negatiivinen", 21, -2, 1, " -- "},
      {"kuntoilu", 21, 4, LAJI_KUNTOILU, "(-) "},
      {"kuntoilu ilman sijaa", 21, 0, LAJI_KUNTOILU, "(-) "},
      {"laji 23", 23, 0, 1, " -- "},
      {"kaksirivinen", 22, 12, 1, " 12.  42  "},
      {"kaksirivinen ilman sijaa", 22, 0, 1, " --   42  "},
      {"kaksirivinen kuntoilu", 22, 3, LAJI_KUNTOILU, "(-)       "},
  };
  Kilpailija* k = Uusi(42, "Rinne Aamu", "", 0, 0);
  ASSERT_NE(k, nullptr);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // The family is set for each case, so a case does not inherit it from the one before.
    S().Sporttype_Family = static_cast<std::uint8_t>(t.perhe);
    // The name at column 5 or 10 follows the compared part, so its trailing blanks are still in
    // the text although blanks at the end of the line are dropped.
    const std::string rivi = Muodosta(t.laji, karsina_, 0, t.sija, 1);
    ASSERT_GE(rivi.size(), std::strlen(t.alku));
    EXPECT_EQ(rivi.substr(0, std::strlen(t.alku)), t.alku);
  }
}

TEST_F(Tulosrivit, EnsimmainenSarakeKatkaiseeSeuran) {
  // Column 1 the bib, column 2 the nation: texts of their own.
  Sarake[0] = 52;
  Sarake[1] = 61;
  Sarake[2] = 60;
  // The club has 31 characters and would run from 30 to 60. With the bib column in use it is
  // limited to 22 characters, 30 to 51, and then the four-character bib text "  42" covers 49 to
  // 52. What remains visible is "Pohjois-Karjalan Hi", which Rivi reproduces by laying the bib
  // over the club.
  Kilpailija* k = Uusi(42, "Rinne Aamu", "Pohjois-Karjalan Hiihtoseura Ry", 0, 3);
  ASSERT_NE(k, nullptr);
  Kopioi_Teksti_Kenttaan(k->Nation, "FIN", sizeof k->Nation);
  // The club is cut at 52 where the bib ends; nothing of it shows after.
  EXPECT_EQ(Muodosta(21, karsina_, 0, 3, 1),
            Rivi({{0, "  3."}, {5, "Rinne Aamu"}, {30, "Pohjois-Karjalan Hiiht"}, Loppuun(52, "  42"),
                  Loppuun(65, "FIN")}));
  // Without a first column the club runs on up to the second one.
  Sarake[0] = 60;
  // The club now reaches column 60, still clear of the nation, which starts at 63.
  EXPECT_EQ(Muodosta(21, karsina_, 0, 3, 1),
            Rivi({{0, "  3."}, {5, "Rinne Aamu"}, {30, "Pohjois-Karjalan Hiihtoseura Ry"}, Loppuun(65, "FIN")}));
  // Kind 22 has no such cut: its first line holds no club.
  Sarake[0] = 52;
  EXPECT_EQ(Muodosta(22, karsina_, 0, 3, 2), Rivi({{10, "Pohjois-Karjalan Hiihtoseura Ry"}}));
}

TEST_F(Tulosrivit, KaksirivinenKirjoittaaKaksiRivia) {
  // Columns of their own texts: bib and nation, nothing between.
  const std::uint8_t sarakkeet[6] = {52, 60, 61, 61, 60, 52};
  // The first three codes serve the name line and the last three the club line. The bib is at 52
  // on the first and at 78 on the second, the nation the other way round, so a mix-up of the two
  // halves would show.
  std::memcpy(Sarake, sarakkeet, sizeof sarakkeet);
  Kilpailija* k = Uusi(42, "Rinne Aamu", "Kalevan Kisa", 0, 5);
  ASSERT_NE(k, nullptr);
  Kopioi_Teksti_Kenttaan(k->Nation, "SWE", sizeof k->Nation);
  EXPECT_EQ(Tulosta(22, karsina_, 0, 5), 1);
  EXPECT_EQ(Tulostetut_Rivit(),
            (std::vector<std::string>{
                Rivi({{0, "  5.  42"}, {10, "Rinne Aamu"}, Loppuun(52, "  42"), Loppuun(78, "SWE")}),
                Rivi({{10, "Kalevan Kisa"}, Loppuun(52, "SWE"), Loppuun(78, "  42")})}));
}

TEST_F(Tulosrivit, SeuranimenLeveys) {
  Sarake[1] = 60;
  Sarake[2] = 60;
  Kilpailija* k = Uusi(5, "Rinne Aamu", "Pohjois-Karjalan Hiihtoseura Ry", 0, 1);
  ASSERT_NE(k, nullptr);
  // Set after the competitor is added: the limit applies when the line is built, while the stored
  // club name stays whole.
  Seuranimipituus = 20;
  const std::string rivi = Muodosta(21, karsina_, 0, 1, 1);
  // The club column holds at most 20 characters of the shortened name.
  char lyhyt[40];
  // The expected text comes from the same shortening routine with the full limit of 36 and is then
  // cut to 20. The test thus checks the cut in the column, not how names are shortened.
  const int n = Lyhenna_Seuran_Nimi(k->Clubname, 36, lyhyt);
  ASSERT_GT(n, 0);
  const std::string odotettu = std::string(lyhyt, static_cast<std::size_t>(n < 20 ? n : 20));
  EXPECT_EQ(rivi, Rivi({{0, "  1."}, {5, "Rinne Aamu"}, {30, odotettu}}));
  ASSERT_GE(rivi.size(), 30u);
  // The club starts at 30 and may take 20 characters, so with no columns after it the line can be
  // at most 50 long.
  EXPECT_LE(rivi.size(), 50u);
  // The full width shows the whole name.
  Seuranimipituus = 36;
  EXPECT_EQ(Muodosta(21, karsina_, 0, 1, 1),
            Rivi({{0, "  1."}, {5, "Rinne Aamu"}, {30, "Pohjois-Karjalan Hiihtoseura Ry"}}));
}

// ---- Lines of the other kinds -----------------------------------------------------------

TEST_F(Tulosrivit, MuidenLajienRivit) {
  Kilpailija* k = Uusi(7, "Virta Veera", "Kalevan Kisa", 3725400, 2);
  ASSERT_NE(k, nullptr);
  Kopioi_Teksti_Kenttaan(S().Class, "H21", sizeof S().Class);
  Kopioi_Teksti_Kenttaan(k->Nation, "KS", sizeof k->Nation);
  // Points and Rankpoints differ on purpose: kind 36 prints 12.50 from Rankpoints, kind 38 prints
  // 47 from Points beside the passed result 31.
  k->Points = 47.0f;
  k->Rankpoints = 12.5f;
  // Best time for the gap of kind 24: 70000 - 65000 gives 5,0. A result equal to it gets no gap at
  // all, not a zero.
  valiaikalistan_vertailuaika = 65000;
  struct Tapaus {
    const char* nimi;
    int laji;
    std::uint32_t tulos;
    int sija;
    int muunnelma;
    std::string odotettu;
  };
  // The passed result fills the first time column of kinds 26 and 27, while 1.02.05,4 comes from
  // the competitor's Totaltime. On kind 26 the last place is 1 although the passed place is 3 and
  // the stored Rank is 2, so it is worked out separately. Kinds 27 and 38 with a negative place
  // fall back to the bare name at column 7. The last four kinds build no line here.
  const std::vector<Tapaus> tapaukset = {
      {"väliaika ja ero", 24, 70000, 2, 1,
       Rivi({{0, "  2.    7"}, {10, "Virta Veera"}, {34, "Kalevan Kisa"}, Loppuun(68, " 1.10,0"),
             Loppuun(78, "5,0")})},
      {"väliaika parhaana", 24, 65000, 1, 1,
       Rivi({{0, "  1.    7"}, {10, "Virta Veera"}, {34, "Kalevan Kisa"}, Loppuun(68, " 1.05,0")})},
      {"kierros", 25, 600000, 4, 1,
       Rivi({{0, "H21"}, {8, "  4"}, {13, "Virta Veera"}, {40, "Kalevan Kisa"}, Loppuun(77, " 10.00,0")})},
      {"kierros ilman aikaa", 25, 0, 4, 1, Rivi({{0, "H21"}, {8, "  4"}, {13, "Virta Veera"}, {40, "Kalevan Kisa"}})},
      {"osuus", 26, 1200000, 3, 1,
       Rivi({{5, "   7"}, {10, "Virta Veera"}, {32, " 20.00,0"}, {44, "( 3.)"}, {50, " 1.02.05,4"}, {62, "( 1.)"}})},
      {"osuus ilman aikaa", 26, 0, 3, 1,
       Rivi({{5, "   7"}, {10, "Virta Veera"}, {32, " 0,0"}, {44, "( - )"}, {50, " 1.02.05,4"}, {62, "( 1.)"}})},
      {"osuustulos", 27, 1200000, 5, 1,
       Rivi({{2, "H21"}, {9, "  7"}, {14, "Virta Veera"}, {38, " 20.00,0"}, {50, " 1.02.05,4"}, {62, "( 5.)"}})},
      {"osuustulos ilman sijaa", 27, 1200000, -1, 1, Rivi({{7, "Virta Veera"}})},
      {"pistetilanne", 36, 0, 6, 1,
       Rivi({{2, "H21"}, {9, "  7"}, {14, "Virta Veera"}, {38, " 12.50"}, {50, " 1.02.05,4"}, {62, "( 6.)"}})},
      {"pisteet", 38, 31, 2, 1,
       Rivi({{2, "H21"}, {9, "  7"}, {14, "Virta Veera"}, {38, "  31"}, {50, "  47"}, {62, "( 2.)"}})},
      {"pisteet ilman sijaa", 38, 31, -1, 1, Rivi({{7, "Virta Veera"}})},
      {"tarkistus", 31, 0, 1, 1, ""},
      {"rankingin rivi", 35, 0, 1, 1, ""},
      {"ei tuloslaji", 19, 0, 1, 1, ""},
      {"tilastolaji", 39, 0, 1, 1, ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    EXPECT_EQ(Muodosta(t.laji, karsina_, t.tulos, t.sija, t.muunnelma), t.odotettu);
  }
}

TEST_F(Tulosrivit, ValiaikarivinSakkoerittely) {
  // The separator has room for one character and its terminator; TearDown restores both bytes.
  std::strcpy(sakkojen_valimerkki, "+");
  // A class of time and penalties with places at 2.5, 5 and 7.5 km.
  sarja_ = Tee_Testisarja("M21");
  // From here S and Uusi work on the new class, so the competitor added below belongs to it.
  ASSERT_GT(sarja_, 0);
  S().Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  int paikkoja = 0;
  for (std::int32_t matka : {2500, 5000, 7500}) {
    ASSERT_GE(Lisaa_Ammuntapaikka(sarja_, matka, 1), 0);
    ++paikkoja;
  }
  // Set to the number of places just added, three, so the class setting and the list of places
  // agree.
  S().ClassPenaltyPoints = static_cast<std::int16_t>(paikkoja);
  Kilpailija* k = Uusi(9, "Ampuja Anna", "", 0, 0);
  ASSERT_NE(k, nullptr);
  // The returned values are the competitor's total so far: 1 after the first place, then 1 + 2 =
  // 3. The third place gets no record, which the cases below depend on.
  ASSERT_EQ(Aseta_Sakkotietue(karsina_, 2500, 1, 0), 1);
  ASSERT_EQ(Aseta_Sakkotietue(karsina_, 5000, 2, 0), 3);
  Sarake[2] = 62;
  valiaikalistan_vertailuaika = 60000;
  struct Tapaus {
    std::int32_t matka;
    const char* erittely;  // ending at 78; empty: nothing there
  };
  // A place appears once the list's distance has reached it, the exact distance included: 2500
  // shows the first place and 2400 none, while 6000 adds nothing to 5000. Past the last place the
  // one without a record is printed as N, and the sum follows the equals sign.
  const Tapaus tapaukset[] = {
      {5000, "1+2"}, {6000, "1+2"}, {2500, "1"}, {2400, ""}, {999999, "1+2+N=3"},
  };
  const std::string alku = Rivi({{0, "  1.    9"}, {10, "Ampuja Anna"}, Loppuun(68, " 1.10,0")});
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.matka);
    valiaikalistan_matka = t.matka;
    const std::string odotettu =
        t.erittely[0] == '\0' ? alku : Rivi({{0, alku}, Loppuun(78, t.erittely)});
    EXPECT_EQ(Muodosta(24, karsina_, 70000, 1, 1), odotettu);
  }
  // Another third column shows the difference to the best.
  Sarake[2] = 51;
  // 70000 - 60000 = 10000 ms, so the gap is 10,0 in place of the breakdown.
  EXPECT_EQ(Muodosta(24, karsina_, 70000, 1, 1), Rivi({{0, alku}, Loppuun(78, "10,0")}));
  // So does the breakdown column in a class without penalties.
  Sarake[2] = 62;
  const int tavallinen = Tee_Testisarja("N21");
  ASSERT_GT(tavallinen, 0);
  const int toinen = Lisaa_Kilpailija(tavallinen, 10, "Hiihtaja Hanna", 0);
  ASSERT_GE(toinen, 0);
  // Called directly because Muodosta would pass sarja_, which is still the penalty class. The
  // arguments after the buffer are result, place, kind and variant. The returned length 79 means
  // that the last character is at 78.
  EXPECT_EQ(Muodosta_Tuloslistan_Rivi(static_cast<std::int16_t>(tavallinen), static_cast<std::int16_t>(toinen), rivi_,
                                      70000, 1, 24, 1),
            79);
  EXPECT_EQ(std::string(rivi_, 79), Rivi({{0, "  1.   10"}, {10, "Hiihtaja Hanna"}, Loppuun(68, " 1.10,0"),
                                          Loppuun(78, "10,0")}));
  // The penalty of the relay leg line follows its places.
  valiaikalistan_matka = 0;
  // The competitor was added without a time, and kind 26 prints the total beside the passed leg
  // time. With the list distance at zero the line shows the full breakdown with its sum, so zero
  // sets no limit here.
  k->Totaltime = 3725400;
  EXPECT_EQ(Muodosta(26, karsina_, 1200000, 2, 1),
            Rivi({{5, "   9"}, {10, "Ampuja Anna"}, {32, " 20.00,0"}, {44, "( 2.)"}, {50, " 1.02.05,4"},
                  {62, "( 1.)"}, {68, "1+2+N=3"}}));
}

TEST_F(Tulosrivit, PistetilanneKokonaislukuina) {
  Kilpailija* k = Uusi(7, "Virta Veera", "", 0, 2);
  ASSERT_NE(k, nullptr);
  k->Rankpoints = 12.5f;
  // Without decimals 12.5 is printed as 12. With decimals column 42 would hold a 5, so the blank
  // at the end of the compared piece proves that they are gone.
  Pisteetkokonaislukuina = 1;
  const std::string rivi = Muodosta(36, karsina_, 0, 2, 1);
  ASSERT_GE(rivi.size(), 42u);
  EXPECT_EQ(rivi.substr(38, 5), "  12 ");
}

TEST_F(Tulosrivit, KuntoilunOsuusJaMiehisto) {
  Kilpailija* k = Uusi(7, "Virta Veera", "", 3725400, 2);
  // The class type is a field of several bits inside LiputB. It is cleared with the mask before a
  // new type is set, so the other flags of the class survive.
  ASSERT_NE(k, nullptr);
  // A crew class shows only the name, whatever the rank.
  S().LiputB = (S().LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_MIEHISTO;
  EXPECT_EQ(Muodosta(27, karsina_, 1200000, 3, 1), Rivi({{7, "Virta Veera"}}));
  // The competitor without a final result gets no places.
  S().LiputB &= ~SARJA_B_TYYPPI_MASKI;
  // Only this bit is added. Both times are still printed, but the passed place 3 and the
  // separately worked out place both turn into "( - )".
  k->Flags |= TILA_EI_LOPPUTULOSTA;
  EXPECT_EQ(Muodosta(26, karsina_, 1200000, 3, 1),
            Rivi({{5, "   7"}, {10, "Virta Veera"}, {32, " 20.00,0"}, {44, "( - )"}, {50, " 1.02.05,4"},
                  {62, "( - )"}}));
}

// ---- Moose skiing ------------------------------------------------------------------------

class Hirvenhiihto : public Tulosrivit {
 protected:
  void SetUp() override {
    // The base set-up comes first, because it creates the class that S refers to and that Uusi
    // adds to.
    Tulosrivit::SetUp();
    S().Sporttype_Family = LAJI_HIRVENHIIHTO;
    S().Lajin_Tietuetyyppi = TIETUETYYPPI_HIRVENHIIHTO;
    // The class's own correct distances: [estimate][set].
    S().Oikeat_Arviot[0][0] = 120;
    // With the estimates below, the first set is off by 125 - 120 = 5 and 78 - 80 = -2, the second
    // by 140 - 150 = -10 and 61 - 60 = 1. The signs differ within each set, so a swapped index or
    // a reversed subtraction would show.
    S().Oikeat_Arviot[1][0] = 80;
    S().Oikeat_Arviot[0][1] = 150;
    S().Oikeat_Arviot[1][1] = 60;
    k_ = Uusi(14, "Hirvonen Hilkka", "Erän Pojat", 3725000, 3);
    ASSERT_NE(k_, nullptr);
    Kopioi_Teksti_Kenttaan(k_->Nation, "PK", sizeof k_->Nation);
    k_->FirControl = 0;
    k_->FirEstimate1 = 125;
    k_->FirEstimate2 = 78;
    k_->FirEstPoints = 17;
    k_->SecControl = 0;
    k_->SecEstimate1 = 140;
    k_->SecEstimate2 = 61;
    k_->SecEstPoints = 19;
    k_->FirShooting = 4;
    k_->SecShooting = 3;
    k_->Timepoints = 41.25f;
    // Stored by hand and printed as it stands. It is not the sum of the other printed figures, 36
    // + 41.25 + 27 = 104.25.
    k_->Points = 102.0f;
  }
  Kilpailija* k_ = nullptr;
};

TEST_F(Hirvenhiihto, MonirivinenLajinMukaan) {
  struct Tapaus {
    const char* nimi;
    int alalaji;
    std::vector<std::string> rivit;
  };
  // 36 is the sum of the estimate points of both sets, 17 + 19.
  const std::string rivi0 = Rivi({{0, "   3.   14"}, {11, "Hirvonen Hilkka"}, {38, "PK"}, {44, "    36  "},
                                   {52, "    41.25"}, {63, "     27      102"}});
  const std::string rivi1 = Rivi({{11, "Erän Pojat"}, {38, "  0  125  78"}, Loppuun(60, " 1.02.05,0"),
                                   {62, "       4"}});
  // Discipline 1 writes two lines. Discipline 2 adds a third with the second set's estimates and
  // shooting result. Discipline 3 also has the third line but without the shooting result, and
  // leaves out the time points and the time.
  const std::vector<Tapaus> tapaukset = {
      {"perus", 1, {rivi0, rivi1}},
      {"tuplahirvenhiihto", 2, {rivi0, rivi1, Rivi({{38, "  0  140  61"}, {62, "       3"}})}},
      {"hirvikävely", 3,
       {Rivi({{0, "   3.   14"}, {11, "Hirvonen Hilkka"}, {38, "PK"}, {44, "    36  "}, {63, "     27      102"}}),
        Rivi({{11, "Erän Pojat"}, {38, "  0  125  78"}, {62, "       4"}}), Rivi({{38, "  0  140  61"}})}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    S().Sporttype_Discipline = static_cast<std::uint8_t>(t.alalaji);
    std::fclose(tulostustiedosto);
    // Opening with "wb" empties the file, so each case reads back its own lines only. The new
    // stream must go into the global, because that is where the print sink writes.
    tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
    ASSERT_NE(tulostustiedosto, nullptr);
    // A row well inside the page keeps the lines of the competitor from triggering a page change,
    // which would add the page header and headings to the file.
    tulostusrivi = 10;
    EXPECT_EQ(Tulosta(29, karsina_, 3725000, 3), 1);
    EXPECT_EQ(Tulostetut_Rivit(), t.rivit);
  }
}

TEST_F(Hirvenhiihto, YksirivinenArviovirheet) {
  // Other moose classes: time points with the result, then the first set.
  S().Sporttype_Discipline = 1;
  // The time points 41.25 are shown as a whole number, with the time without decimals in brackets.
  // The brackets after the estimate points hold the two errors, 5 and -2.
  EXPECT_EQ(Muodosta(28, karsina_, 0, 3, 0),
            Rivi({{0, "  3."}, {5, "Hirvonen Hilkka"}, {30, " 14"}, {35, "PK"}, {40, " 41(1.02.05)"},
                  {52, " 17(5/-2)"}, {67, " 24(4)"}, {76, " 102"}}));
  // Hirvikävely: both sets with their errors against the correct distances.
  S().Sporttype_Discipline = 3;
  // The second set takes the place that the first had above, and the first moves to where the time
  // points were, so the time is not shown at all.
  EXPECT_EQ(Muodosta(28, karsina_, 0, 3, 0),
            Rivi({{0, "  3."}, {5, "Hirvonen Hilkka"}, {30, " 14"}, {35, "PK"}, {40, " 17(5/-2)"},
                  {52, " 19(-10/1)"}, {67, " 24(4)"}, {76, " 102"}}));
  // A set without estimate points shows no errors.
  k_->SecEstPoints = 0;
  // The estimates 140 and 61 are still stored, so it is the zero points that hide the errors, not
  // empty estimates.
  const std::string rivi = Muodosta(28, karsina_, 0, 3, 0);
  ASSERT_GE(rivi.size(), 64u);
  EXPECT_EQ(rivi.substr(52, 12), "  0( - / - )");
}

// ---- Point accumulation ------------------------------------------------------------------

TEST_F(Tulosrivit, PistekertymanLaskentarivi) {
  Kilpailija* k = Uusi(7, "Virta Veera", "Kalevan Kisa", 3725400, 1);
  ASSERT_NE(k, nullptr);
  Kopioi_Teksti_Kenttaan(S().Class, "H21", sizeof S().Class);
  // Given in thousandths: 12345 is 12.345, printed with two decimals as 12.35.
  k->Statresult = 12345;
  k->Flags |= 1u << 16;
  // A negative rank: the calculation line and an empty line.
  EXPECT_EQ(Tulosta(30, karsina_, 3725400, -1), 1);
  EXPECT_EQ(Tulostetut_Rivit(), (std::vector<std::string>{Rivi({{0, "***"}, {7, "Laskennan suhdeluvut"},
                                                                 Loppuun(65, " 1.02.05,4"), {67, "*"},
                                                                 Loppuun(78, "  0.000")}),
                                                           ""}));
  // Otherwise one line: name and club joined by ';'.
  std::fclose(tulostustiedosto);
  // The file is emptied so that the two lines of the calculation case do not mix with the single
  // line checked next.
  tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
  ASSERT_NE(tulostustiedosto, nullptr);
  EXPECT_EQ(Tulosta(30, karsina_, 3725400, 4), 1);
  EXPECT_EQ(Tulostetut_Rivit(),
            (std::vector<std::string>{Rivi({{0, "H21"}, {7, ">"}, {15, "Virta Veera;Kalevan Kisa"},
                                            Loppuun(65, " 1.02.05,4"), Loppuun(77, " 12.35")})}));
  // The joined text is cut to 42 characters.
  Kopioi_Teksti_Kenttaan(k->Name, "Virtanen-Vaara Veera Vilhelmiina", sizeof k->Name);
  // The name has 32 characters, the semicolon makes 33, and 9 of the club fill up the 42, columns
  // 15 to 56. The result passed is 0 because 1.02.05,4 would start at 57 and spoil the two blanks
  // that are compared.
  const std::string rivi = Muodosta(30, karsina_, 0, 4, 1);
  ASSERT_GE(rivi.size(), 59u);
  EXPECT_EQ(rivi.substr(15, 44), "Virtanen-Vaara Veera Vilhelmiina;Kalevan K  ");
  // Without a club the name stands alone.
  Kopioi_Teksti_Kenttaan(k->Clubname, "", sizeof k->Clubname);
  // The semicolon belongs to the club and goes with it: 32 characters of name are followed
  // directly by blanks.
  EXPECT_EQ(Muodosta(30, karsina_, 0, 4, 1).substr(15, 34), "Virtanen-Vaara Veera Vilhelmiina  ");
}

TEST_F(Tulosrivit, RankingKahdellaRivilla) {
  Kilpailija* k = Uusi(7, "Virta Veera", "", 3725400, 1);
  ASSERT_NE(k, nullptr);
  // Kind 35 has no line of its own: an empty line, the calculation line for a negative rank.
  EXPECT_EQ(Tulosta(35, karsina_, 3725400, 2), 1);
  // This call accounts for two of the three line ends checked below: the calculation line, empty
  // for this kind, and the empty line after it.
  EXPECT_EQ(Tulosta(35, karsina_, 3725400, -1), 1);
  EXPECT_EQ(Tulostettu(), "\r\n\r\n\r\n");
}

TEST_F(Tulosrivit, TilastovientienRivit) {
  // Kinds 39 and 40 write the lines of the athletics line builders.
  Kilpailija* k = Uusi(7, "Virta Veera", "", 3725400, 1);
  ASSERT_NE(k, nullptr);
  Kopioi_Teksti_Kenttaan(k->Nation, "FIN", sizeof k->Nation);
  EXPECT_EQ(Tulosta(39, karsina_, 3725400, 1), 1);
  auto rivit = Tulostetut_Rivit();
  ASSERT_EQ(rivit.size(), 1u);
  const std::string alku = Rivi({{0, "  1."}, {5, "Virta Veera"}, {45, "FIN"}});
  // Only the start of the line is compared; what the athletics builder writes after the nation is
  // left open.
  EXPECT_EQ(rivit[0].substr(0, alku.size()), alku);
  std::fclose(tulostustiedosto);
  tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
  ASSERT_NE(tulostustiedosto, nullptr);
  EXPECT_EQ(Tulosta(40, karsina_, 3725400, 1), 1);
  // The stored name has the surname first. It is split at the blank and written given name first,
  // and the time uses colons and a decimal point, unlike the printed lists.
  EXPECT_EQ(Tulostettu(), "1;Veera;Virta;FIN;1:02:05.4\r\n");
}

// ---- Competitors outside the slots ---------------------------------------------------------

TEST_F(Tulosrivit, KarsinaKayttoalueenUlkopuolellaTyhjaRivi) {
  Kilpailija* k = Uusi(7, "Virta Veera", "", 3725400, 1);
  ASSERT_NE(k, nullptr);
  // Slots count from zero, so the number in use is also the first index past the last competitor.
  // Together with -1 it tests both ends of the range.
  const int kaytossa = Kilpailijoita_Varattu();
  for (int laji : {21, 22, 29, 30}) {
    SCOPED_TRACE(laji);
    std::fclose(tulostustiedosto);
    tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
    ASSERT_NE(tulostustiedosto, nullptr);
    // Kinds 22 and 29 write several lines for a real competitor but a single empty one here, and
    // the call still returns 1.
    EXPECT_EQ(Tulosta(laji, kaytossa, 3725400, 1), 1);
    EXPECT_EQ(Tulosta(laji, -1, 3725400, 1), 1);
    EXPECT_EQ(Tulostettu(), "\r\n\r\n");
    EXPECT_EQ(Muodosta(laji, kaytossa, 3725400, 1, 1), "");
  }
}

// ---- Headings ------------------------------------------------------------------------------

TEST_F(Tulosrivit, SarakeotsikotLajeittain) {
  struct Tapaus {
    int laji;
    std::vector<std::string> rivit;
  };
  // The empty string ending each entry is the blank line under the headings. Kind 23 ends its gap
  // heading at 77, one column before kind 21. Kinds 39, 40 and 60 have no heading text but still
  // write both lines. With the default codes no heading stands at 52.
  const std::vector<Tapaus> tapaukset = {
      {21, {Rivi({{0, "Sija"}, {5, "Nimi"}, {30, "Seura"}, Loppuun(65, "Loppuaika"), Loppuun(78, "Ero")}), ""}},
      {37, {Rivi({{0, "Sija"}, {5, "Nimi"}, {30, "Seura"}, Loppuun(65, "Loppuaika"), Loppuun(78, "Ero")}), ""}},
      {22,
       {Rivi({{0, "Sija"}, {5, "Nro"}, {10, "Nimi"}, Loppuun(65, "Loppuaika"), Loppuun(78, "Ero")}),
        Rivi({{10, "Seura"}}), ""}},
      {23, {Rivi({{0, "Sija"}, {5, "Nimi"}, {30, "Seura"}, Loppuun(65, "Loppuaika"), Loppuun(77, "Ero")}), ""}},
      {24,
       {Rivi({{0, "Sija"}, {6, "Nro"}, {10, "Nimi"}, {34, "Seura"}, Loppuun(68, "Väliaika"),
              Loppuun(78, "Ero")}),
        ""}},
      {25, {Rivi({{0, "Sarja"}, {7, "Nro"}, {13, "Nimi"}, {40, "Seura"}, Loppuun(77, "Aika")}), ""}},
      {26,
       {Rivi({{0, "Sija"}, {5, "Joukkue"}, Loppuun(38, "Väliaika"), {40, "Osuustulos"},
              Loppuun(72, "Osuusaika"), {74, "Sija"}}),
        ""}},
      {28, {"Sija Nimi                      Nro Piiri    Aika    Arviointi      Ammunta  Yht.", ""}},
      {29,
       {"Sija   Nro Nimi                       Piiri Arviot       Aika  Ammunta  Pisteet",
        Rivi({{11, "Seura"}, {39, "Rasti"}}), ""}},
      {30,
       {Rivi({{0, "Sarja"}, {6, "Lisenssi"}, {15, "Nimi"}, {21, "Seura"}, Loppuun(65, "Tulos"),
              Loppuun(77, "Pisteet")}),
        ""}},
      {31, {Rivi({{1, "Lisenssi"}, {10, "Sarja"}, {18, "Nimi"}, {44, "Seura"}, {70, "Tark."}}), ""}},
      {33,
       {Rivi({{5, "Seura"}, Loppuun(35, "Tulos"), {37, "Sarja"}, {43, "Nimi"}, Loppuun(73, "Tulos"), {75, "Sija"}}),
        ""}},
      {35, {Rivi({{0, "Sija"}, {5, "Nimi"}, {30, "Seura"}, {54, "Rankipisteet"}, {69, "Lisenssi"}}), ""}},
      {36, {Rivi({{2, "Sarja"}, {7, "Nro"}, {12, "Nimi"}, {38, "Pisteet"}, {50, "Tulos"}}), ""}},
      {39, {"", ""}},
      {40, {"", ""}},
      {60, {"", ""}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.laji);
    EXPECT_EQ(Otsikot_Tiedostoon(t.laji), t.rivit);
  }
}

TEST_F(Tulosrivit, ValittujenSarakkeidenOtsikot) {
  // Column 1's heading ends at 52 when it has one; kind 22's second line has columns 4 to 6.
  const std::uint8_t sarakkeet[6] = {52, 47, 61, 58, 60, 63};
  // With these codes 52 gives "Lähtönro", 47 "Tulos", 61 "Maa/Piiri", 58 "Pisteet" and 63
  // "Lähtöaika", while 60 gives none. Kind 21 uses the first three and ignores the rest.
  std::memcpy(Sarake, sarakkeet, sizeof sarakkeet);
  EXPECT_EQ(Otsikot_Tiedostoon(21), (std::vector<std::string>{Rivi({{0, "Sija"}, {5, "Nimi"}, {30, "Seura"},
                                                                     Loppuun(52, "Lähtönro"),
                                                                     Loppuun(65, "Tulos"),
                                                                     Loppuun(78, "Maa/Piiri")}),
                                                                ""}));
  EXPECT_EQ(Otsikot_Tiedostoon(22),
            (std::vector<std::string>{
                Rivi({{0, "Sija"}, {5, "Nro"}, {10, "Nimi"}, Loppuun(52, "Lähtönro"), Loppuun(65, "Tulos"),
                      Loppuun(78, "Maa/Piiri")}),
                Rivi({{10, "Seura"}, Loppuun(52, "Pisteet"), Loppuun(78, "Lähtöaika")}), ""}));
}

TEST_F(Tulosrivit, HtmlKehyksessaEiTyhjaaRivia) {
  // In this mode the blank line under the headings is left out, so the expected list has one
  // entry; TearDown restores the setting.
  HTMLKehys = 1;
  EXPECT_EQ(Otsikot_Tiedostoon(25), (std::vector<std::string>{Rivi(
                                        {{0, "Sarja"}, {7, "Nro"}, {13, "Nimi"}, {40, "Seura"}, Loppuun(77, "Aika")})}));
}

TEST_F(Tulosrivit, TuntematonLajiKysyy) {
  Paaikkuna();
  // Must exist before the headings are asked for, since it answers the message box and records its
  // text.
  pftest::ScriptedResponder vastaaja;
  // The file gets the same two empty lines as for kind 39; what sets kind 34 apart is the message
  // checked below.
  EXPECT_EQ(Otsikot_Tiedostoon(34), (std::vector<std::string>{"", ""}));
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Sivunotsikko");
  EXPECT_EQ(vastaaja.shown[0].caption, "Puuttuu");
  // A known kind asks nothing.
  Otsikot_Tiedostoon(21);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
}

TEST_F(Tulosrivit, TulostimellaSivunOtsikkoJaSarakeotsikot) {
  EXPECT_FALSE(Tuloslistan_Sarakeotsikot(TULOSTIN, rivi_, 21));
  const auto rivit = Tulostetut_Rivit();
  // On the printer the page header takes the first three lines, then come the heading line and its
  // blank line. An output file gets just the last two.
  ASSERT_EQ(rivit.size(), 5u);
  // The print file starts the sheet with its sheet byte.
  EXPECT_EQ(rivit[0], "\f" + Rivi({{0, "Testikisat"}, {47, "T U L O K S E T"}, {71, "5.3.2026"}}));
  EXPECT_EQ(rivit[3], Rivi({{0, "Sija"}, {5, "Nimi"}, {30, "Seura"}, Loppuun(65, "Loppuaika"), Loppuun(78, "Ero")}));
  EXPECT_EQ(rivit[4], "");
  // Kind 60 has no page header; its heading line is empty.
  std::fclose(tulostustiedosto);
  tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
  ASSERT_NE(tulostustiedosto, nullptr);
  EXPECT_FALSE(Tuloslistan_Sarakeotsikot(TULOSTIN, rivi_, 60));
  EXPECT_EQ(Tulostettu(), "\r\n\r\n");
}

TEST_F(Tulosrivit, TaysiSivuAloittaaUudenSivunOtsikoin) {
  Kilpailija* k = Uusi(7, "Virta Veera", "", 3725400, 1);
  ASSERT_NE(k, nullptr);
  // Room left on the page: only the line.
  tulostusrivi = Sivu - 2;
  // tulostusrivi holds the row reached on the page. At Sivu - 2 the line still fits; one row
  // further counts as full.
  EXPECT_EQ(Tulosta(21, karsina_, 3725400, 1), 1);
  auto rivit = Tulostetut_Rivit();
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_EQ(rivit[0].substr(0, 16), "  1. Virta Veera");
  // The page is full: a new page with the page header and the headings first.
  tulostusrivi = Sivu - 1;
  EXPECT_EQ(Tulosta(21, karsina_, 3725400, 1), 1);
  // The file was not emptied in between, so index 0 is still the line from the first call. The new
  // page starts at 1 with three lines of page header, then the heading at 4, its blank line at 5
  // and the competitor at 6.
  rivit = Tulostetut_Rivit();
  ASSERT_GE(rivit.size(), 7u);
  EXPECT_NE(rivit[1].find("T U L O K S E T"), std::string::npos);
  EXPECT_EQ(rivit[4].substr(0, 9), "Sija Nimi");
  EXPECT_EQ(rivit[5], "");
  EXPECT_EQ(rivit[6].substr(0, 16), "  1. Virta Veera");
  // An output file has no pages.
  const std::string polku = Polku("lista.txt");
  const int tiedosto = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(tiedosto, 0);
  // Past the end of the page, so a page check applied to files by mistake would bring headings
  // into the output.
  tulostusrivi = Sivu + 5;
  EXPECT_EQ(Tulosta(21, karsina_, 3725400, 1, tiedosto), 1);
  Sulje_Tulostiedosto(tiedosto, nullptr);
  const std::string sisalto = Lue_Tiedosto(polku);
  ASSERT_GE(sisalto.size(), 19u);
  // The first three bytes are the UTF-8 mark, which is why at least 3 + 16 = 19 bytes are required
  // above.
  EXPECT_EQ(sisalto.substr(3, 16), "  1. Virta Veera");
  EXPECT_EQ(Jaa_Riveiksi(sisalto.substr(3)).size(), 1u);
}

// ---- A printed page ------------------------------------------------------------------------

TEST_F(Tulosrivit, TuloslistanSivuKirjoittimelle) {
  // Depends on the column texts (final time 49, gap 51).
  Paaikkuna();
  // SetUp directed the output into the print file; that target is dropped before a printer is
  // chosen. PD_RETURNDEFAULT takes the default printer without showing the dialog.
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  pftest::ScriptedResponder vastaaja;
  const std::string pdf = Polku("tulokset.pdf");
  // Queued before anything is printed, so that a question for an output file is answered with this
  // path.
  vastaaja.QueueFile(pdf);
  const char* nimet[] = {"Nopea Nuutti", "Hidas Heikki", "Rinne Aamu"};
  const char* seurat[] = {"Kalevan Kisa", "Vuokatin Urheilijat", "Erän Pojat"};
  const std::int32_t ajat[] = {3600000, 3725400, 3801200};
  std::vector<int> karsinat;
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(Uusi(i + 1, nimet[i], seurat[i], ajat[i], i + 1), nullptr);
    // The slots are gathered as they come, since karsina_ keeps only the latest.
    karsinat.push_back(karsina_);
  }
  // Marks that no sheet is in progress, so the class heading below has to begin one.
  tulostusrivi = EI_ARKKIA;
  Tulosta_Sarjan_Otsikko(TULOSTIN, rivi_, 21, static_cast<std::int16_t>(sarja_), "", 10, 1);
  for (int i = 0; i < 3; ++i) Tulosta(21, karsinat[static_cast<std::size_t>(i)], static_cast<std::uint32_t>(ajat[i]), i + 1);
  // The sheet is inspected only after this call, which follows the last line and finishes the
  // output.
  Tulosta_Puskuri(8, rivi_, 0);
  ASSERT_EQ(pftest::PrintedSheets(), 1);
  const auto arkki = pftest::PrintedSheet(1);
  std::vector<std::string> tekstit;
  for (const auto& pala : arkki) tekstit.push_back(pala.text);
  // Compares whole pieces, so a line is found only if it was drawn as one text with its blanks in
  // place.
  auto loytyy = [&](const std::string& teksti) {
    for (const auto& t : tekstit)
      if (t == teksti) return true;
    return false;
  };
  EXPECT_TRUE(loytyy(Rivi({{0, "Sija"}, {5, "Nimi"}, {30, "Seura"}, Loppuun(65, "Loppuaika"), Loppuun(78, "Ero")})));
  EXPECT_TRUE(loytyy(Rivi({{0, "  1."}, {5, "Nopea Nuutti"}, {30, "Kalevan Kisa"}, Loppuun(65, "1.00.00,0")})));
  // 3801200 ms is 1.03.21,2, and its gap to the leader is 201200 ms, that is 3.21,2.
  EXPECT_TRUE(loytyy(Rivi({{0, "  3."}, {5, "Rinne Aamu"}, {30, "Erän Pojat"}, Loppuun(65, "1.03.21,2"),
                           Loppuun(78, " 3.21,2")})));
  EXPECT_FALSE(pftest::SavePrintedSheet(1, "tulosrivit_tuloslista").empty());
}

}  // namespace
