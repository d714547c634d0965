// Column headings and competitor lines of the start-type printed lists,
// written through the print sink's print file and into output files.
#include "results/lahtolistarivit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "competitors/seurat.h"
#include "frame/kehys.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "results/sivuotsikot.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"
#include "timing/kisakello.h"

namespace {

// Compares start list headings and competitor lines with expected text, column by column. The
// fixture fixes the clock and the list settings, makes one class and opens the print file. Tests
// then write either through TULOSTIN into that file or into an output file of their own, and read
// the lines back. Output files are UTF-8 with a byte order mark and are turned back to one byte
// per character, so a string index equals a printed column, and the literals here must be
// single-byte too. Expected lines are built by Rivi from texts placed at columns.
void Testin_Aika(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 3;
  aika->wDay = 5;
  aika->wHour = 9;
  aika->wMinute = 7;
  aika->wSecond = 5;
}

struct Osa {
  // Zero-based column of the first character. Loppuun works it out from the last one: "Lähtöaika"
  // has 9 characters, so ending at 77 it starts at 77 + 1 - 9 = 69. The value is unsigned, so a
  // text must not be longer than its end column plus one.
  std::size_t sarake;
  std::string teksti;
};
// A text whose last character is at the column.
Osa Loppuun(std::size_t loppu, const std::string& teksti) { return {loppu + 1 - teksti.size(), teksti}; }

// A line of texts at their columns, blanks between.
std::string Rivi(std::initializer_list<Osa> osat) {
  std::string rivi;
  for (const auto& osa : osat) {
    // The line only grows, and only as far as the current text needs, so it ends at the last
    // character with no blanks after it. With "Lähtö" at 3 and "Sarja" at 10 it grows to 8 and
    // then to 15, leaving blanks in 8 and 9. A text placed over an earlier one replaces it.
    if (rivi.size() < osa.sarake + osa.teksti.size()) rivi.resize(osa.sarake + osa.teksti.size(), ' ');
    rivi.replace(osa.sarake, osa.teksti.size(), osa.teksti);
  }
  return rivi;
}

// UTF-8 of a file back to the single-byte text of the lines.
std::string Yksitavuiseksi(const std::string& utf8) {
  std::string teksti;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // Only two-byte sequences are joined. A lead byte at the very end of the text has no partner
    // and goes through the other branch as it is.
    if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      // The bytes C3 A4 give (3 << 6) | 24 hex = E4, the single byte of "ä". The result fits one
      // byte only for lead bytes C2 and C3, which cover the characters used in these lists.
      teksti += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      ++i;
    } else {
      teksti += static_cast<char>(c);
    }
  }
  return teksti;
}

// The test's main window needs no behaviour of its own, so every message gets the default
// handling.
LRESULT Ikkunaproseduuri(HWND h, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(h, msg, w, l); }

// Fixture that owns the global list settings during a test: SetUp saves them before overwriting,
// and TearDown puts them back so that other tests are not affected.
class Lahtolistarivit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    col1_ = Startlistcol1;
    col2_ = Startlistcol2;
    // The two optional columns of the list. Selector 2 prints the class code and 3 the licence,
    // which is why "Sarja" and "Lisenssi" appear in the expected headings.
    Startlistcol1 = 2;
    Startlistcol2 = 3;
    kehys_ = HTMLKehys;
    HTMLKehys = 0;
    karsinat_ = Karsinat;
    // Number of queues or gates that kinds 7 and 8 make headings for; five gives "Jono 1" to "Jono
    // 5".
    Karsinat = 5;
    tarkkuus_ = Tarkkuus;
    Tarkkuus = '>';
    // Both time sources get the fixed time. The page headings are compared with the date 5.3.2026,
    // which would otherwise change from day to day.
    paivamaarat_sisainen::lue_paikallisaika = Testin_Aika;
    Aseta_Kisakellon_Lahde(Testin_Aika, nullptr);
    ei_sivun_aikaleimaa = false;
    // The name in class slot 0 is what the page heading prints at its left edge.
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
    sarja_ = Tee_Testisarja("H21");
    // The list class must not land in slot 0, whose name is the heading text.
    ASSERT_GT(sarja_, 0);
    // Ten kilometres in metres; optional column 1 prints it as "10 km".
    sarjat[sarja_].Distance = 10000;
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_);
  }
  void TearDown() override {
    // The print file is closed before the settings it was written under are put back and before
    // the base class tears down.
    Lopeta_Tulostus_Tiedostoon();
    Startlistcol1 = col1_;
    Startlistcol2 = col2_;
    HTMLKehys = kehys_;
    Karsinat = karsinat_;
    Tarkkuus = tarkkuus_;
    ei_sivun_aikaleimaa = false;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    // Only a window that this test made is destroyed; a main window from elsewhere is left alone.
    if (paaikkuna != nullptr && paaikkuna == oma_ikkuna_) {
      DestroyWindow(paaikkuna);
      paaikkuna = nullptr;
      // Handles the messages that the destruction leaves in the queue, so that they do not reach
      // the next test.
      pftest::Pump();
    }
    Kisatesti::TearDown();
  }
  // Adds a competitor to the fixture's class and keeps its index in karsina_ for the later Rivit
  // calls. On failure it records a test failure and returns null, so callers check the pointer
  // before they use it.
  Kilpailija* Uusi(int numero, const char* nimi, const char* seura) {
    const int k = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return nullptr;
    karsina_ = k;
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    Kopioi_Teksti_Kenttaan(kilpailija->Clubname, seura, sizeof kilpailija->Clubname);
    // Ten o'clock in milliseconds, 10 * 3600 * 1000, the same value the tests pass as the line's
    // time.
    kilpailija->Starttime = 36000000;
    return kilpailija;
  }
  std::vector<std::string> Tulostetut_Rivit() {
    // The print file is still open while it is read, so text left in the stream's buffer would be
    // missing without the flush. Printing can go on afterwards, and a later call returns the
    // earlier lines as well.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }
  // The lines of the kind written into an output file of their own.
  template <typename Kirjoitus>
  std::vector<std::string> Tiedostoon(Kirjoitus kirjoitus) {
    // The name is the same on each call, so the comparisons depend on creation starting from an
    // empty file.
    const std::string polku = Polku("lista.txt");
    const int tiedosto = Luo_Tulostiedosto(polku.c_str());
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // an empty list is returned by hand.
    EXPECT_GE(tiedosto, 0);
    if (tiedosto < 0) return {};
    kirjoitus(tiedosto);
    // Closed before reading, so that everything written is in the file.
    Sulje_Tulostiedosto(tiedosto, nullptr);
    const std::string sisalto = Lue_Tiedosto(polku);
    EXPECT_EQ(sisalto.substr(0, 3), "\xEF\xBB\xBF");
    // The mark is cut off before the conversion, as its bytes would otherwise shift the first line
    // by three columns. A file holding only the mark gives no lines at all.
    return Jaa_Riveiksi(Yksitavuiseksi(sisalto.size() >= 3 ? sisalto.substr(3) : sisalto));
  }
  std::vector<std::string> Otsikot(int laji) {
    // False is the expected return for each kind tried here, the unknown kind 6 included.
    return Tiedostoon([&](int t) { EXPECT_FALSE(Lahtolistan_Sarakeotsikot(t, rivi_, static_cast<std::uint8_t>(laji))); });
  }
  // The parameter karsina is the index of a competitor, or -1 for a start place without one. The
  // time and bib are passed separately because such a place still prints them.
  std::vector<std::string> Rivit(int laji, int karsina, std::int32_t aika, int bib) {
    return Tiedostoon([&](int t) {
      EXPECT_EQ(Tulosta_Lahtolistarivi(t, static_cast<std::uint8_t>(laji), static_cast<std::int16_t>(karsina), aika,
                                       static_cast<std::int16_t>(bib)),
                0);
    });
  }
  void Paaikkuna() {
    // Kept apart from the global so that TearDown can tell the test's own window from another.
    oma_ikkuna_ = Luo_Testi_Ikkuna("LahtolistaPaaikkuna", Ikkunaproseduuri, "Vantra");
    ASSERT_NE(oma_ikkuna_, nullptr);
    paaikkuna = oma_ikkuna_;
  }

  int sarja_ = 0;
  // Index from the latest Uusi call; -1 until then, the same value that means an empty start
  // place.
  int karsina_ = -1;
  std::string tiedosto_;
  // Working buffer lent to the heading function, one longer than the widest line to hold the
  // terminator.
  char rivi_[LISTARIVIN_LEVEYS + 1] = {};
  HWND oma_ikkuna_ = nullptr;
  std::int16_t col1_ = 2, col2_ = 3;
  unsigned char kehys_ = 0;
  std::uint8_t karsinat_ = 5;
  char tarkkuus_ = '>';
};

// ---- Headings -----------------------------------------------------------------------------

TEST_F(Lahtolistarivit, Laji1OletuslisasarakkeidenOtsikot) {
  // The last empty string is the blank line below the headings, not a leftover of splitting: the
  // HTML test shows that it goes away when the line is not written.
  EXPECT_EQ(Otsikot(1), (std::vector<std::string>{
                            Rivi({{3, "Lähtö"}, {10, "Sarja"}, {20, "Lisenssi"}, {30, "Nro"}, {36, "Nimi"}, {60, "Seura"}}),
                            ""}));
}

TEST_F(Lahtolistarivit, LajienOtsikkorivit) {
  struct Tapaus {
    int laji;
    std::vector<std::string> rivit;
  };
  // Kind 14 is the only one here with two heading lines, and its competitors take two lines as
  // well. In kind 8 the queues stand 8 columns apart from 41, so the fifth is at 41 + 4 * 8 = 73.
  const Tapaus tapaukset[] = {
      {2, {Rivi({{0, "Sarja"}, {7, "Nro"}, {13, "Nimi"}, {40, "Seura"}, Loppuun(77, "Lähtöaika")}), ""}},
      {3, {Rivi({{3, "Lähtö"}, {10, "Rata"}, {20, "Sarja"}, {30, "Nro"}, {36, "Nimi"}, {60, "Seura"}}), ""}},
      {4, {Rivi({{1, "Seura"}, {30, "Nro"}, {36, "Sarja"}, {44, "Nimi"}, {71, "Lisenssi"}}), ""}},
      {5,
       {Rivi({{1, "Seura"}, Loppuun(39, "Kpl"), Loppuun(52, "Perusmaksut"), Loppuun(62, "J-lisät"),
              Loppuun(74, "Yhteensä")}),
        ""}},
      {8,
       {Rivi({{1, "Nro"}, {5, "Nimi"}, {31, "Aika"}, {41, "Jono 1"}, {49, "Jono 2"}, {57, "Jono 3"}, {65, "Jono 4"},
              {73, "Jono 5"}}),
        ""}},
      {9,
       {Rivi({{0, "Seura"}, {12, "Sarja"}, {22, "Lisenssi"}, {36, "Nro"}, {40, "Nimi"}, Loppuun(77, "Lähtöaika")}),
        ""}},
      {13,
       {Rivi({{0, "Pari"}, {5, "R"}, {8, "Nro"}, {12, "Tunn1"}, {21, "Tunn2"}, {31, "Nimi"}, {52, "Seura"}}), ""}},
      {14,
       {Rivi({{0, "Pari"}, {5, "R"}, {8, "Nro"}, {12, "Tunn1"}, {24, "Nimi"}}),
        Rivi({{0, "Sarja"}, {12, "Tunn2"}, {24, "Seura"}}), ""}},
      {15, {Rivi({{10, "Sarja"}, {20, "Lisenssi"}, {30, "Nro"}, {36, "Nimi"}, {60, "Seura"}}), ""}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.laji);
    EXPECT_EQ(Otsikot(t.laji), t.rivit);
  }
}

TEST_F(Lahtolistarivit, HtmlKehysJattaaTyhjanRivinPois) {
  // Any frame setting other than 0 would do for a truth test, but 1 is what is checked: the
  // headings stay and only the blank line is dropped.
  HTMLKehys = 1;
  EXPECT_EQ(Otsikot(3), (std::vector<std::string>{
                            Rivi({{3, "Lähtö"}, {10, "Rata"}, {20, "Sarja"}, {30, "Nro"}, {36, "Nimi"}, {60, "Seura"}})}));
  EXPECT_EQ(Otsikot(14), (std::vector<std::string>{Rivi({{0, "Pari"}, {5, "R"}, {8, "Nro"}, {12, "Tunn1"}, {24, "Nimi"}}),
                                                   Rivi({{0, "Sarja"}, {12, "Tunn2"}, {24, "Seura"}})}));
}

TEST_F(Lahtolistarivit, TuntematonLajiKysyyJaKirjoittaaTyhjanOtsikon) {
  Paaikkuna();
  pftest::ScriptedResponder vastaaja;
  // Kind 6 has no headings, so an empty heading line and the usual blank line come out, and the
  // user is told once.
  EXPECT_EQ(Otsikot(6), (std::vector<std::string>{"", ""}));
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Sivunotsikko");
  EXPECT_EQ(vastaaja.shown[0].caption, "Puuttuu");
  // A known kind must not raise the message again, so the count stays at one.
  Otsikot(1);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
}

TEST_F(Lahtolistarivit, PorttienOtsikotMahtuvatRiville) {
  // Only whole gate headings that fit within the 150 columns.
  Karsinat = 250;
  const auto portit = Otsikot(7);
  ASSERT_EQ(portit.size(), 3u);
  // Gates are 20 columns apart. The seventh has its second-line text in 120 to 133; an eighth
  // would start at 140 and need 14 columns, ending past 150, so 250 gates still give seven.
  EXPECT_EQ(portit[0], Rivi({{4, "Portti 1"}, {24, "Portti 2"}, {44, "Portti 3"}, {64, "Portti 4"}, {84, "Portti 5"},
                             {104, "Portti 6"}, {124, "Portti 7"}}));
  EXPECT_EQ(portit[1], Rivi({{0, "Nro. Lähtöaika"}, {20, "Nro. Lähtöaika"}, {40, "Nro. Lähtöaika"},
                             {60, "Nro. Lähtöaika"}, {80, "Nro. Lähtöaika"}, {100, "Nro. Lähtöaika"},
                             {120, "Nro. Lähtöaika"}}));
  const auto jonot = Otsikot(8);
  ASSERT_EQ(jonot.size(), 2u);
  // The thirteenth queue starts at 41 + 12 * 8 = 137 and ends at 143. The next would start at 145
  // and need 7 columns, so it is left out.
  EXPECT_EQ(jonot[0], Rivi({{1, "Nro"}, {5, "Nimi"}, {31, "Aika"}, {41, "Jono 1"}, {49, "Jono 2"}, {57, "Jono 3"},
                            {65, "Jono 4"}, {73, "Jono 5"}, {81, "Jono 6"}, {89, "Jono 7"}, {97, "Jono 8"},
                            {105, "Jono 9"}, {113, "Jono 10"}, {121, "Jono 11"}, {129, "Jono 12"},
                            {137, "Jono 13"}}));
  // Two gates: two of each.
  Karsinat = 2;
  EXPECT_EQ(Otsikot(7)[0], Rivi({{4, "Portti 1"}, {24, "Portti 2"}}));
}

TEST_F(Lahtolistarivit, TulostimellaSivunOtsikkoJaSarakeotsikot) {
  // On the printer the headings bring the page heading with them: a form feed and title line
  // first, the column headings on the fourth line and the blank line last.
  EXPECT_FALSE(Lahtolistan_Sarakeotsikot(TULOSTIN, rivi_, 4));
  const auto rivit = Tulostetut_Rivit();
  ASSERT_EQ(rivit.size(), 5u);
  EXPECT_EQ(rivit[0], "\f" + Rivi({{0, "Testikisat"}, {47, "Ilmoittautuneet"}, {71, "5.3.2026"}}));
  EXPECT_EQ(rivit[3], Rivi({{1, "Seura"}, {30, "Nro"}, {36, "Sarja"}, {44, "Nimi"}, {71, "Lisenssi"}}));
  EXPECT_EQ(rivit[4], "");
}

// ---- Competitor lines ----------------------------------------------------------------------

TEST_F(Lahtolistarivit, LahtopaikkaIlmanKilpailijaa) {
  // The time in columns 0 to 7, the bib right-aligned in 31 to 33.
  EXPECT_EQ(Rivit(1, -1, 36000000, 57), (std::vector<std::string>{Rivi({{0, "10.00.00"}, {30, "  57"}})}));
  // No time: the bib alone.
  EXPECT_EQ(Rivit(3, -1, 0, 8), (std::vector<std::string>{Rivi({{30, "   8"}})}));
}

TEST_F(Lahtolistarivit, Laji1OletuslisasarakkeetJaSeura) {
  Kilpailija* k = Uusi(57, "Nopea Nuutti", "Kalevan Kisa");
  ASSERT_NE(k, nullptr);
  Pakkaa_Lisenssi(k->Lisence, "123456", 6);
  EXPECT_EQ(Rivit(1, karsina_, 36000000, 57),
            (std::vector<std::string>{Rivi(
                {{0, "10.00.00"}, {10, "H21"}, {20, "123456"}, {30, "  57"}, {36, "Nopea Nuutti"}, {60, "Kalevan Kisa"}})}));
  // A licence that is no valid sport id is left out.
  k->Flags |= TILA_EI_SPORTTIID;
  // The licence column stays blank and the bib keeps its place; nothing moves left to fill the
  // gap.
  EXPECT_EQ(Rivit(1, karsina_, 36000000, 57),
            (std::vector<std::string>{
                Rivi({{0, "10.00.00"}, {10, "H21"}, {30, "  57"}, {36, "Nopea Nuutti"}, {60, "Kalevan Kisa"}})}));
}

TEST_F(Lahtolistarivit, PitkaSeuraLyhennetaanJaKatkaistaan) {
  // 30 characters: shortened first, then never more than 20 columns from 60.
  ASSERT_NE(Uusi(5, "Pitkä Pekka", "Pohjois-Karjalan Urheiluseura"), nullptr);
  const auto rivit = Rivit(1, karsina_, 36000000, 5);
  ASSERT_EQ(rivit.size(), 1u);
  // Guards the substr(60) below, which throws if the line is shorter, and shows that some of the
  // club was printed.
  ASSERT_GT(rivit[0].size(), 60u);
  EXPECT_LE(rivit[0].size(), 80u);
  // The name takes 36 to 46, so 13 blanks bring the text to column 60, where the club starts.
  EXPECT_EQ(rivit[0].substr(0, 60), Rivi({{0, "10.00.00"}, {10, "H21"}, {30, "   5"}, {36, "Pitkä Pekka"}}).append(13, ' '));
  char lyhyt[37];
  const int n = Lyhenna_Seuran_Nimi(Kilpailija_Paikassa(karsina_)->Clubname, 36, lyhyt);
  // The expected club comes from the same shortening function, so the test fixes only the cut to
  // 20 columns, 60 to 79, and not the wording of the abbreviation.
  EXPECT_EQ(rivit[0].substr(60), std::string(lyhyt, static_cast<std::size_t>(n < 20 ? n : 20)));
}

TEST_F(Lahtolistarivit, LajienKilpailijarivit) {
  Kilpailija* k = Uusi(7, "Virtanen Ville", "Kalevan Kisa");
  ASSERT_NE(k, nullptr);
  Pakkaa_Lisenssi(k->Lisence, "123456", 6);
  // Lane, pair and place all differ, so a column that took the wrong one of them would show.
  k->Lane = 4;
  k->Pair = 3;
  k->Rank = 2;
  char tunniste1[] = "4711", tunniste2[] = "815";
  Pakkaa_Tunnistin(k->Tag, tunniste1, 4);
  Pakkaa_Tunnistin(k->Transponder2, tunniste2, 3);
  // Both marks are set on purpose: kind 9 has room for one, and "UL." wins over the late entry's
  // "JI.".
  k->Flags |= TILA_JALKI_ILMOITTAUTUNUT | TILA_ULKOPUOLINEN;
  struct Tapaus {
    int laji;
    std::vector<std::string> rivit;
  };
  // The bib's width depends on the kind: four characters in kind 2, three in 13 and two in 10 and
  // 11. Kind 11 prints the time with tenths, so it starts at 68 to end at 77. Kind 13 cuts the
  // club to ten characters. Kinds 5, 7, 8 and 0 have no competitor line and give just an empty
  // one.
  const Tapaus tapaukset[] = {
      {2, {Rivi({{0, "H21"}, {9, "   7"}, {15, "Virtanen Ville"}, {40, "Kalevan Kisa"}, Loppuun(77, "10.00.00")})}},
      {3,
       {Rivi({{0, "10.00.00"}, {10, " 4 "}, {20, "H21"}, {30, "   7"}, {36, "Virtanen Ville"}, {60, "Kalevan Kisa"}})}},
      {4, {Rivi({{30, "  7.  H21       "}, {44, "Virtanen Ville"}, {71, "123456"}})}},
      {9,
       {Rivi({{1, "UL."}, {12, "H21"}, {22, "123456"}, {35, "   7"}, {40, "Virtanen Ville"}, Loppuun(77, "10.00.00")})}},
      {10, {Rivi({{2, "H21"}, {12, "123456"}, {22, " 7"}, {30, "Virtanen Ville"}})}},
      {11, {Rivi({{0, "H21"}, {7, " 7"}, {13, "Virtanen Ville"}, {44, "H21"}, {55, "123456"}, Loppuun(77, "10.00.00,0")})}},
      {12, {Rivi({{0, "H21"}, {7, "   7"}, {15, "Virtanen Ville"}, {42, "Kalevan Kisa"}})}},
      {13,
       {Rivi({{0, " 3"}, {4, " 4"}, {8, "  7"}, {12, "4711"}, {21, "815"}, {31, "Virtanen Ville"}, {52, "Kalevan Ki"}})}},
      {14,
       {Rivi({{0, " 3"}, {4, " 4"}, {8, "  7"}, {12, "4711"}, {24, "Virtanen Ville"}}),
        Rivi({{0, "H21"}, {12, "815"}, {24, "Kalevan Kisa"}, {50, "______/______/______/______"}})}},
      {15,
       {Rivi({{0, "10.00.00"}, {10, "H21"}, {20, "123456"}, {30, "  2."}, {36, "Virtanen Ville"}, {60, "Kalevan Kisa"}})}},
      {5, {""}},
      {7, {""}},
      {8, {""}},
      {0, {""}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.laji);
    EXPECT_EQ(Rivit(t.laji, karsina_, 36000000, 7), t.rivit);
  }
}

// A long name ends where the club column starts, also beside a short club.
TEST_F(Lahtolistarivit, PitkaNimiEiNayEsiinLyhyenSeuranPerasta) {
  ASSERT_NE(Uusi(7, "Virtanen-Korhonen Ville-Petteri", "IF"), nullptr);
  struct Tapaus {
    int laji;
    std::string rivi;
  };
  // The room for the name is the distance to the club column: 24 characters in kinds 1 and 3 (36
  // to 59), 25 in kind 2 (15 to 39), 27 in kind 12 (15 to 41) and 21 in kind 13 (31 to 51). The
  // two-letter club would not cover a longer name.
  const Tapaus tapaukset[] = {
      {1, Rivi({{0, "10.00.00"}, {10, "H21"}, {30, "   7"}, {36, "Virtanen-Korhonen Ville-"}, {60, "IF"}})},
      {3, Rivi({{0, "10.00.00"}, {10, " 0 "}, {20, "H21"}, {30, "   7"}, {36, "Virtanen-Korhonen Ville-"}, {60, "IF"}})},
      {2, Rivi({{0, "H21"}, {9, "   7"}, {15, "Virtanen-Korhonen Ville-P"}, {40, "IF"}, Loppuun(77, "10.00.00")})},
      {12, Rivi({{0, "H21"}, {7, "   7"}, {15, "Virtanen-Korhonen Ville-Pet"}, {42, "IF"}})},
      {13, Rivi({{0, " 0"}, {4, " 0"}, {8, "  7"}, {31, "Virtanen-Korhonen Vil"}, {52, "IF"}})},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.laji);
    EXPECT_EQ(Rivit(t.laji, karsina_, 36000000, 7), std::vector<std::string>{t.rivi});
  }
  // The entries list: the name ends where the licence column starts.
  Pakkaa_Lisenssi(Kilpailija_Paikassa(karsina_)->Lisence, "12", 2);
  EXPECT_EQ(Rivit(4, karsina_, 36000000, 7),
            std::vector<std::string>{Rivi({{30, "  7.  H21       "}, {44, "Virtanen-Korhonen Ville-Pet"}, {71, "12"}})});
}

TEST_F(Lahtolistarivit, JalkiIlmoittautunutSeuralistalla) {
  Kilpailija* k = Uusi(7, "Virtanen Ville", "Kalevan Kisa");
  ASSERT_NE(k, nullptr);
  k->Flags |= TILA_JALKI_ILMOITTAUTUNUT;
  // Selector 9 is used so that both optional columns stay blank and the mark and name stand alone.
  Startlistcol1 = 9;
  Startlistcol2 = 9;
  EXPECT_EQ(Rivit(9, karsina_, 36000000, 7),
            (std::vector<std::string>{Rivi({{1, "JI."}, {35, "   7"}, {40, "Virtanen Ville"}, Loppuun(77, "10.00.00")})}));
}

TEST_F(Lahtolistarivit, LisasarakkeidenTekstit) {
  Kilpailija* k = Uusi(7, "Virtanen Ville", "Kalevan Kisa");
  ASSERT_NE(k, nullptr);
  Pakkaa_Lisenssi(k->Lisence, "123456", 6);
  char tunniste1[] = "4711", tunniste2[] = "815";
  Pakkaa_Tunnistin(k->Tag, tunniste1, 4);
  Pakkaa_Tunnistin(k->Transponder2, tunniste2, 3);
  // The leading blanks are there to show that the text comes out without them.
  Kopioi_Teksti_Kenttaan(k->Fiscode, "  3456789", sizeof k->Fiscode);
  Kopioi_Teksti_Kenttaan(k->Nation, "FIN", sizeof k->Nation);
  k->Lane = 4;
  k->Pair = 12;
  struct Tapaus {
    int valitsin;
    // Which optional column is asking. It matters for selector 0, where 1 gives Tag and 2 gives
    // Transponder2.
    int kumpi;
    const char* teksti;
  };
  const Tapaus tapaukset[] = {
      {0, 1, "4711"}, {0, 2, "815"},    {1, 1, "10 km"}, {2, 1, "H21"}, {3, 1, "123456"}, {4, 1, "3456789"},
      {5, 1, "FIN"},  {6, 1, " 4 "},    {7, 1, " 12 "},  {8, 1, ""},    {-1, 1, ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.valitsin);
    char teksti[32];
    // Filled so that the terminator must come from the function, also when the text is empty; a
    // zero already in the buffer could hide its absence.
    std::memset(teksti, 'x', sizeof teksti);
    const int n = Lahtolistan_Lisasarakkeen_Teksti(*k, t.valitsin, teksti, t.kumpi);
    EXPECT_EQ(std::string(teksti), t.teksti);
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.teksti)));
  }
}

TEST_F(Lahtolistarivit, OmaMalliIlmanSarakkeitaEiKirjoitaMitaan) {
  ASSERT_NE(Uusi(7, "Virtanen Ville", "Kalevan Kisa"), nullptr);
  // Kind 20 writes nothing at all, not even a line end, unlike kinds 5, 7 and 8, which leave an
  // empty line.
  EXPECT_EQ(Rivit(20, karsina_, 36000000, 7), std::vector<std::string>{});
  EXPECT_EQ(Rivit(20, -1, 36000000, 7), std::vector<std::string>{});
}

TEST_F(Lahtolistarivit, TaysiSivuAloittaaUudenSivunOtsikoineen) {
  ASSERT_NE(Uusi(7, "Virtanen Ville", "Kalevan Kisa"), nullptr);
  // Puts the row counter at the end of the page, so the next line must first start a new one.
  tulostusrivi = Sivu - 1;
  EXPECT_EQ(Tulosta_Lahtolistarivi(TULOSTIN, 2, static_cast<std::int16_t>(karsina_), 36000000, 7), 0);
  const auto rivit = Tulostetut_Rivit();
  ASSERT_EQ(rivit.size(), 6u);
  EXPECT_EQ(rivit[0], "\f" + Rivi({{0, "Testikisat"}, {47, "L Ä H T Ö L I S T A"}, {71, "5.3.2026"}}));
  EXPECT_EQ(rivit[3], Rivi({{0, "Sarja"}, {7, "Nro"}, {13, "Nimi"}, {40, "Seura"}, Loppuun(77, "Lähtöaika")}));
  // The competitor's line is not lost to the page change: it follows the headings and their blank
  // line.
  EXPECT_EQ(rivit[5],
            Rivi({{0, "H21"}, {9, "   7"}, {15, "Virtanen Ville"}, {40, "Kalevan Kisa"}, Loppuun(77, "10.00.00")}));
  // With room on the page: the line alone.
  tulostusrivi = 10;
  EXPECT_EQ(Tulosta_Lahtolistarivi(TULOSTIN, 2, static_cast<std::int16_t>(karsina_), 36000000, 7), 0);
  // The file still holds the six lines from before, so one more means that no heading was printed.
  EXPECT_EQ(Tulostetut_Rivit().size(), 7u);
}

}  // namespace
