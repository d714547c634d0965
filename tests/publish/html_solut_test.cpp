// HTML cells and rows of the table writers: a column's cell and its parts,
// the row's class by status and parity, attribute insertion and the part-race
// cells of a series competitor.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frame/lajiasetukset.h"
#include "frame/listaasetukset.h"
#include "publish/html_rivit.h"
#include "publish/html_solut.h"
#include "racedata/rivimallit.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/tulostiedosto.h"
#include "support/testikansio.h"

namespace {

// A column of a layout.
Rivimalli::Sarake Sarake(short kentta, char tasaus, const char* luokka = "", short leveys = 0,
                         std::uint8_t optiot = 0) {
  // Value-initialised first, so a member that is not assigned below stays zero instead of holding
  // stack garbage.
  Rivimalli::Sarake s{};
  s.kentta = kentta;
  s.merkit[0] = s.merkit[1] = '_';
  s.tasaus = tasaus;
  s.leveys = leveys;
  s.optiot = optiot;
  // snprintf cuts a class name that is too long for the field and still ends it with a NUL.
  // PisinLuokkateksiMahtuuSoluun expects 32 letters back uncut, so the field has to hold at least
  // 33 bytes.
  std::snprintf(s.luokka, sizeof s.luokka, "%s", luokka);
  return s;
}

// Copies the columns in order, counts them in sarakkeita and marks the slot after the last one
// with field number -1. The count isn't checked against the array, so a caller may pass at most
// RIVIMALLIN_SARAKKEITA columns, which leaves one slot for the end mark. An empty list gives a
// layout with count 0 and the mark in slot 0.
Rivimalli Malli(std::initializer_list<Rivimalli::Sarake> sarakkeet) {
  Rivimalli malli{};
  malli.sarakkeita = 0;
  for (const Rivimalli::Sarake& s : sarakkeet) malli.sarake[malli.sarakkeita++] = s;
  malli.sarake[malli.sarakkeita].kentta = -1;
  return malli;
}

// Runs the cell opener on a buffer filled with 'X' and returns the text up to the NUL. The fill
// makes a missing terminator or a stale byte show up in the comparison, where a zeroed buffer
// would hide it. The opener's return value 0 is checked here, so the tests compare just the text.
std::string Avaus(const Rivimalli& malli, int sarake, int lihavoitu, int otsikko) {
  char puskuri[HTML_SOLUN_KOKO];
  std::memset(puskuri, 'X', sizeof puskuri);
  EXPECT_EQ(Avaa_HTML_solu(puskuri, sarake, &malli, lihavoitu, otsikko), 0);
  return puskuri;
}

// The closing counterpart of Avaus, with the same 'X' fill. It takes no bold argument, since a
// closing tag depends on the column, the one after it and whether the row is a heading.
std::string Sulkeminen(const Rivimalli& malli, int sarake, int otsikko) {
  char puskuri[HTML_SOLUN_KOKO];
  std::memset(puskuri, 'X', sizeof puskuri);
  EXPECT_EQ(Sulje_HTML_solu(puskuri, sarake, &malli, otsikko), 0);
  return puskuri;
}

// The column index is fixed at 0, so a layout given to this helper must have the column under test
// first. osa picks the part of the value: 0 and 1 the value itself, 2 the position, 3 the gap.
std::string Osan_Avaus(const Rivimalli& malli, int osa, int lihavoitu, int otsikko) {
  char puskuri[HTML_SOLUN_KOKO];
  std::memset(puskuri, 'X', sizeof puskuri);
  EXPECT_EQ(Avaa_Osasolu_HTML(puskuri, 0, osa, &malli, lihavoitu, otsikko), 0);
  return puskuri;
}

// Closes the part that Osan_Avaus opened. Both must get the same layout and osa, because the
// options decide whether the part ends in its own cell, in a span or with a line break before the
// next part.
std::string Osan_Sulkeminen(const Rivimalli& malli, int osa, int otsikko) {
  char puskuri[HTML_SOLUN_KOKO];
  std::memset(puskuri, 'X', sizeof puskuri);
  EXPECT_EQ(Sulje_Osasolu_HTML(puskuri, 0, osa, &malli, otsikko), 0);
  return puskuri;
}

// ---- Cells of a layout's columns -----------------------------------------------------------

TEST(HtmlSolut, SolunAvausTasauksenLihavoinninOtsikonJaLuokanMukaan) {
  // The tag is th or td by the heading flag, but a column with alignment 'A' gets a span in both
  // cases. 'R', 'L' and 'M' become right, left and center, and other letters add no alignment. The
  // style attribute disappears when there is neither alignment nor bold. A width is written for a
  // heading and only above zero: 20 gives width='20%', while -5 gives nothing.
  const struct {
    char tasaus;
    const char* luokka;
    short leveys;
    int lihavoitu, otsikko;
    const char* odotettu;
  } tapaukset[] = {
      {'R', "aika", 20, 1, 1, "<th style='text-align:right; font-weight:bold;' width='20%' class='aika'>"},
      {'R', "aika", 20, 1, 0, "<td style='text-align:right; font-weight:bold;' class='aika'>"},
      {'_', "", 0, 0, 0, "<td>"},
      {'_', "", 0, 1, 0, "<td style='font-weight:bold;'>"},
      {'_', "x", 0, 0, 0, "<td class='x'>"},
      {'L', "", 0, 0, 0, "<td style='text-align:left;'>"},
      {'M', "nimi", 0, 0, 1, "<th style='text-align:center;' class='nimi'>"},
      {'M', "", 35, 1, 1, "<th style='text-align:center; font-weight:bold;' width='35%'>"},
      {'R', "", 20, 0, 0, "<td style='text-align:right;'>"},  // the width is for headings only
      {'_', "", 20, 0, 1, "<th width='20%'>"},
      {'R', "", -5, 0, 1, "<th style='text-align:right;'>"},
      {'A', "", 0, 0, 0, "<span>"},
      {'A', "", 0, 1, 0, "<span style='font-weight:bold;'>"},
      {'A', "", 20, 0, 1, "<span width='20%'>"},
      {'A', "seura", 0, 0, 0, "<span class='seura'>"},
      {'A', "", 20, 0, 0, "<span>"},
      {'x', "", 0, 0, 0, "<td>"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.tasaus << " " << t.luokka << " " << t.leveys << " " << t.lihavoitu << " "
                                    << t.otsikko);
    // A layout of one column, so the cell opener has no neighbour to take into account and index 0
    // is the column under test.
    const Rivimalli malli = Malli({Sarake(99, t.tasaus, t.luokka, t.leveys)});
    EXPECT_EQ(Avaus(malli, 0, t.lihavoitu, t.otsikko), t.odotettu);
  }
}

// The longest start tag these settings give: bold, centred heading, the largest short as width and
// a 32-letter class. It comes to 105 characters, and the last assertion keeps that below
// HTML_SOLUN_KOKO, so a smaller constant fails here before tags get cut.
TEST(HtmlSolut, PisinLuokkateksiMahtuuSoluun) {
  const std::string luokka(32, 'k');
  const Rivimalli malli = Malli({Sarake(99, 'M', luokka.c_str(), 32767)});
  const std::string odotettu =
      "<th style='text-align:center; font-weight:bold;' width='32767%' class='" + luokka + "'>";
  EXPECT_EQ(Avaus(malli, 0, 1, 1), odotettu);
  EXPECT_LT(odotettu.size(), static_cast<std::size_t>(HTML_SOLUN_KOKO));
}

TEST(HtmlSolut, LiitettySarakeJaaEdellisenSoluunRivinvaihdolla) {
  const Rivimalli malli = Malli({Sarake(99, 'L'), Sarake(102, 'A'), Sarake(105, 'R')});
  // What follows a column decides its end. Column 0 is followed by an 'A' column, so its cell
  // stays open and gets a line break. Column 1 is the 'A' column itself: it ends its span and, as
  // column 2 is not attached, the shared cell too. Column 2 is last and just closes.
  EXPECT_EQ(Sulkeminen(malli, 0, 0), "<br>");
  EXPECT_EQ(Sulkeminen(malli, 1, 0), "</span></td>");
  EXPECT_EQ(Sulkeminen(malli, 2, 0), "</td>");
  EXPECT_EQ(Sulkeminen(malli, 0, 1), "<br>");
  EXPECT_EQ(Sulkeminen(malli, 1, 1), "</span></th>");
  EXPECT_EQ(Sulkeminen(malli, 2, 1), "</th>");
}

TEST(HtmlSolut, ViimeinenSarakeSulkeeVaikkaSeuraavaPaikkaOlisiLiitetty) {
  // Malli puts the -1 mark into slot 2, and the next line overwrites it with an attached column.
  // Column 1 must still close its cell, so the look ahead has to be bounded by sarakkeita and not
  // by what the slot holds.
  Rivimalli malli = Malli({Sarake(99, 'L'), Sarake(102, 'R')});
  malli.sarake[2] = Sarake(105, 'A');  // left over beyond the column count
  EXPECT_EQ(Sulkeminen(malli, 1, 0), "</td>");
  EXPECT_EQ(Sulkeminen(malli, 1, 1), "</th>");
  // The last possible column has no slot after it to look at.
  Rivimalli taysi{};
  taysi.sarakkeita = RIVIMALLIN_SARAKKEITA;
  // Fills each slot the count allows; the attached column then goes into the one extra slot, the
  // place where Malli would put its end mark.
  for (int i = 0; i < RIVIMALLIN_SARAKKEITA; ++i) taysi.sarake[i] = Sarake(99, 'L');
  taysi.sarake[RIVIMALLIN_SARAKKEITA] = Sarake(102, 'A');
  EXPECT_EQ(Sulkeminen(taysi, RIVIMALLIN_SARAKKEITA - 1, 0), "</td>");
}

// The number is the count of columns before the first match that are not 'A'. Field 105 is the
// third column, but 102 before it is attached, so it gets 1. Field 99 occurs twice and the first
// one wins, giving 0. Searching for -1 gives -1, although the end mark carries that very field
// number.
TEST(HtmlSolut, KentanSarakenumeroLaskeeVainOmatSolut) {
  const Rivimalli malli = Malli({Sarake(99, 'L'), Sarake(102, 'A'), Sarake(105, 'R'), Sarake(99, 'R')});
  const struct {
    int kentta, odotettu;
  } tapaukset[] = {{99, 0}, {102, 1}, {105, 1}, {110, -1}, {-1, -1}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.kentta);
    EXPECT_EQ(Kentan_Sarakenumero(&malli, t.kentta), t.odotettu);
  }
  // An empty layout and a null layout both answer -1, the same as a field that isn't there.
  const Rivimalli tyhja = Malli({});
  EXPECT_EQ(Kentan_Sarakenumero(&tyhja, 99), -1);
  EXPECT_EQ(Kentan_Sarakenumero(nullptr, 99), -1);
  // Columns beyond the count are not looked at.
  Rivimalli yli = Malli({Sarake(99, 'L')});
  // Again the end mark is overwritten, so that the count is the one thing that can stop the
  // search.
  yli.sarake[1] = Sarake(105, 'R');
  EXPECT_EQ(Kentan_Sarakenumero(&yli, 105), -1);
}

// ---- Parts of a value: position and gap ----------------------------------------------------

TEST(HtmlSolut, OsasolujenAvausJaSulkeminen) {
  // Short names for the option bits, to keep the table readable. SIJA and ERO ask for the position
  // and the gap, the _ALLE bits put them under the part before, and YHDESSA joins position and gap
  // into one part.
  constexpr std::uint8_t SIJA = SARAKEOPTIO_SIJA, YHDESSA = SARAKEOPTIO_SIJA_JA_ERO, SIJA_ALLE = SARAKEOPTIO_SIJA_ALLE,
                         ERO = SARAKEOPTIO_ERO, ERO_ALLE = SARAKEOPTIO_ERO_ALLE;
  // A part ends with a line break when a requested part comes under it. ERO_ALLE without ERO
  // doesn't count, and YHDESSA cancels the break before the gap. A part placed under another opens
  // a span, otherwise a cell of its own. If the column has a class, position and gap replace it
  // with 'sija' and 'ero'; without one they get no class either. Width stays limited to headings,
  // as for whole cells.
  const struct {
    char tasaus;
    const char* luokka;
    short leveys;
    std::uint8_t optiot;
    int osa, lihavoitu, otsikko;
    const char* avaus;
    const char* sulkeminen;
  } tapaukset[] = {
      // The value.
      {'R', "aika", 10, 0, 0, 1, 0, "<td style='text-align:right; font-weight:bold;' class='aika'>", "</td>"},
      {'R', "aika", 10, 0, 1, 1, 1, "<th style='text-align:right; font-weight:bold;' width='10%' class='aika'>",
       "</th>"},
      {'_', "", 0, 0, 0, 0, 0, "<td>", "</td>"},
      {'_', "x", 0, 0, 1, 0, 0, "<td class='x'>", "</td>"},
      {'A', "", 0, 0, 0, 0, 0, "<td>", "</td>"},  // the part cells know no span of their own
      {'_', "", 0, SIJA | SIJA_ALLE, 0, 0, 0, "<td>", "<br>"},
      {'_', "", 0, SIJA, 0, 0, 0, "<td>", "</td>"},
      {'_', "", 0, ERO | ERO_ALLE, 0, 0, 0, "<td>", "<br>"},
      {'_', "", 0, ERO | ERO_ALLE | YHDESSA, 0, 0, 0, "<td>", "</td>"},
      {'_', "", 0, ERO_ALLE, 1, 0, 0, "<td>", "</td>"},
      // The position.
      {'_', "", 0, SIJA | SIJA_ALLE, 2, 0, 0, "<span>", "</span></td>"},
      {'_', "", 0, SIJA | SIJA_ALLE, 2, 0, 1, "<span>", "</span></th>"},
      {'L', "aika", 15, SIJA, 2, 0, 1, "<th style='text-align:left;' width='15%' class='sija'>", "</th>"},
      {'L', "aika", 15, SIJA, 2, 1, 0, "<td style='text-align:left; font-weight:bold;' class='sija'>", "</td>"},
      {'_', "", 0, SIJA | ERO | ERO_ALLE, 2, 0, 0, "<td>", "<br>"},
      {'_', "", 0, SIJA | SIJA_ALLE | ERO | ERO_ALLE, 2, 0, 0, "<span>", "</span><br>"},
      {'_', "", 0, SIJA | YHDESSA | ERO | ERO_ALLE, 2, 0, 0, "<td>", "</td>"},
      // The gap.
      {'_', "", 0, ERO | ERO_ALLE, 3, 0, 0, "<span>", "</span></td>"},
      {'M', "aika", 0, ERO | ERO_ALLE, 3, 0, 0, "<span style='text-align:center;' class='ero'>", "</span></td>"},
      {'M', "aika", 0, ERO, 3, 0, 1, "<th style='text-align:center;' class='ero'>", "</th>"},
      {'_', "", 0, ERO | ERO_ALLE | YHDESSA, 3, 0, 0, "<td>", "</td>"},
      // Other part numbers write nothing.
      {'R', "aika", 10, SIJA, 4, 1, 1, "", ""},
      {'R', "aika", 10, SIJA, -1, 0, 0, "", ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.tasaus << " '" << t.luokka << "' " << t.leveys << " optiot "
                                    << static_cast<int>(t.optiot) << " osa " << t.osa << " " << t.lihavoitu << " "
                                    << t.otsikko);
    const Rivimalli malli = Malli({Sarake(200, t.tasaus, t.luokka, t.leveys, t.optiot)});
    // Opening and closing are checked from the same case, so a rule changed in one function and
    // not in the other fails on the pair.
    EXPECT_EQ(Osan_Avaus(malli, t.osa, t.lihavoitu, t.otsikko), t.avaus);
    EXPECT_EQ(Osan_Sulkeminen(malli, t.osa, t.otsikko), t.sulkeminen);
  }
}

TEST(HtmlSolut, AjanAlleSijaJaEroOvatYksiSolu) {
  const Rivimalli malli = Malli({Sarake(200, 'R', "aika", 0,
                                        SARAKEOPTIO_SIJA | SARAKEOPTIO_SIJA_ALLE | SARAKEOPTIO_ERO |
                                            SARAKEOPTIO_ERO_ALLE)});
  // Strings the three parts together as a row writer would. The value opens the td and leaves it
  // open, the position is a span followed by a break, and the gap's end closes both its span and
  // the td. The result therefore has one td pair, however many parts are stacked.
  std::string solu;
  for (int osa : {1, 2, 3}) solu += Osan_Avaus(malli, osa, 0, 0) + "x" + Osan_Sulkeminen(malli, osa, 0);
  EXPECT_EQ(solu,
            "<td style='text-align:right;' class='aika'>x<br>"
            "<span style='text-align:right;' class='sija'>x</span><br>"
            "<span style='text-align:right;' class='ero'>x</span></td>");
}

// ---- Attributes into a tag --------------------------------------------------------------------

TEST(HtmlSolut, AttribuuttiViimeisenKulmasulkeenEteen) {
  // The attribute goes in front of the last '>' in the text, with a blank before it, and the
  // return value is that character's index. For "<td class='a'>x" it is 13. A '>' at index 0 or
  // none at all gives a value below 1 and leaves the text alone. Size 17 is the limit for "<td>":
  // 4 characters, 12 added and the NUL.
  const struct {
    const char* tagi;
    int koko;
    int palautus;  // 0 = below 1
    const char* odotettu;
  } tapaukset[] = {
      {"<td>", 40, 3, "<td class='odd'>"},
      {"<td class='a'>x", 40, 13, "<td class='a' class='odd'>x"},
      {"<td><br>", 40, 7, "<td><br class='odd'>"},
      {"<td>", 17, 3, "<td class='odd'>"},  // just fits with its NUL
      {"<td>", 16, 0, "<td>"},              // would not fit: left as it was
      {"", 40, 0, ""},
      {">", 40, 0, ">"},
      {"ab", 40, 0, "ab"},
      {">abc", 40, 0, ">abc"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.tagi << " " << t.koko);
    // Larger than the biggest koko in the table, so puskuri[koko] is a valid byte to use as a
    // sentinel: it keeps its 'X' unless the function writes beyond the size it was told.
    char puskuri[64];
    std::memset(puskuri, 'X', sizeof puskuri);
    std::snprintf(puskuri, sizeof puskuri, "%s", t.tagi);
    const int tulos = Lisaa_Tagiin_Attribuutti(puskuri, t.koko, "class='odd'");
    // The failing cases are pinned down just to being below 1, so the function may answer 0 or a
    // negative number there.
    if (t.palautus > 0)
      EXPECT_EQ(tulos, t.palautus);
    else
      EXPECT_LT(tulos, 1);
    EXPECT_EQ(std::string(puskuri), t.odotettu);
    EXPECT_EQ(puskuri[t.koko], 'X');  // nothing past the buffer
  }
}

// The cell start widened; a value after it is dropped.
TEST(HtmlSolut, LisaaColspanLeventaaSolunAlun) {
  // Works on the last '>' like the attribute insertion and returns its index, but ends the text
  // there: "<td class='l'>12.30" loses 12.30 and returns 13. The two failures differ: 0 when there
  // is no '>' after the first character, -1 for an empty text or when the longer tag has no room.
  // In the latter case the value isn't dropped either.
  struct {
    const char* teksti;
    int koko;
    int n;
    int palautus;
    const char* odotettu;
  } tapaukset[] = {
      {"<td class='l'>12.30", 40, 2, 13, "<td class='l' colspan='2'>"},
      {"<th>", 40, 3, 3, "<th colspan='3'>"},
      {"<td><b>", 40, 2, 6, "<td><b colspan='2'>"},
      {"<td>", 17, 2, 3, "<td colspan='2'>"},  // just fits with its NUL
      {"<td>", 16, 2, -1, "<td>"},             // would not fit: left as it was
      {"abc", 40, 2, 0, "abc"},
      {">abc", 40, 2, 0, ">abc"},
      {"x", 40, 2, 0, "x"},
      {"", 40, 2, -1, ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.teksti << " " << t.koko);
    char puskuri[64];
    std::memset(puskuri, 'X', sizeof puskuri);
    std::snprintf(puskuri, sizeof puskuri, "%s", t.teksti);
    EXPECT_EQ(Lisaa_Colspan(puskuri, t.koko, t.n), t.palautus);
    EXPECT_EQ(std::string(puskuri), t.odotettu);
    EXPECT_EQ(puskuri[t.koko], 'X');  // nothing past the buffer
  }
}

// ---- Race data: the row's class and the part races --------------------------------------------

// The series settings this file changes, put back after each test.
struct Sarjakisan_Asetukset {
  // Nyt and SetUp fill the struct by position, so a new or moved member has to be changed in both
  // lists and in Palauta as well.
  int osakisoja, tyyppi, pistejako, tuplat;
  unsigned char kokonaisluvut;
  Pisteasetukset pisteet;
  // Copies the globals by value, so later changes in a test can't reach the saved set.
  static Sarjakisan_Asetukset Nyt() {
    return {osakisojen_maara, sarjakisan_tyyppi, sarjakisan_pistejako, sarjakisan_tuplat, Pisteetkokonaislukuina,
            pisteasetukset};
  }
  // Writes the whole set into the globals. It serves both to restore the saved values and, on a
  // temporary in SetUp, to install the starting values of a test.
  void Palauta() const {
    osakisojen_maara = osakisoja, sarjakisan_tyyppi = tyyppi, sarjakisan_pistejako = pistejako;
    sarjakisan_tuplat = tuplat, Pisteetkokonaislukuina = kokonaisluvut, pisteasetukset = pisteet;
  }
};

// Gives each test one class, known series settings and no competitors. Tests that need competitors
// add them through Kilpailija_, and what a writer produces is read back through Kirjoitettu.
class HtmlRivit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // Must come before the next line, which overwrites the globals; taken later, the snapshot
    // would hold the test's values and TearDown would restore those.
    alku_ = Sarjakisan_Asetukset::Nyt();
    Sarjakisan_Asetukset{0, 0, 1, 0, 0, Pisteasetukset{}}.Palauta();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  // Goes backwards through the set-up: part results first, then the series settings, and the base
  // fixture last.
  void TearDown() override {
    Vapauta_Kaikki_Osatulokset();
    alku_.Palauta();
    Kisatesti::TearDown();
  }
  int Kilpailija_(std::uint32_t tila = 0) {
    // The bib is the number of reserved competitors plus one, so repeated calls don't give the
    // same bib twice. The return value is the competitor's index, or the negative answer of
    // Lisaa_Kilpailija after a recorded failure, which callers check before using it.
    const int karsina = Lisaa_Kilpailija(sarja_, Kilpailijoita_Varattu() + 1, "Testi", 0);
    EXPECT_GE(karsina, 0);
    if (karsina >= 0) kilpailijat[karsina]->Flags = tila;
    return karsina;
  }
  // What the writer put into a new file, without the byte-order mark.
  std::string Kirjoitettu(const std::function<void(int)>& kirjoita) {
    return Tulostiedoston_Sisalto(Polku("rivi.htm"), kirjoita);
  }

  int sarja_ = 0;
  Sarjakisan_Asetukset alku_{};
};

TEST_F(HtmlRivit, RivinLuokkaTilastaTaiParillisuudesta) {
  // Several status bits can be on at once, and the cases fix which one names the row: DSQ, DNF,
  // NPS, DNS, ULK, LPD, then CSP. Without such a bit the parity of the row number decides, and row
  // -777 gives EIT. The parity has to work for negative rows: -3 % 2 is -1 in C++, so a comparison
  // with 1 would call -3 even. With no competitor the status and the special row number are both
  // ignored.
  const struct {
    std::uint32_t tila;
    int rivi;
    bool kilpailija;
    const char* odotettu;
  } tapaukset[] = {
      {TILA_DNF, 4, true, "<tr class='DNF'>"},
      {TILA_DSQ | TILA_DNF, 4, true, "<tr class='DSQ'>"},
      {0, 4, true, "<tr class='PARILLINEN'>"},
      {0, 5, true, "<tr class='PARITON'>"},
      {0, 0, true, "<tr class='PARILLINEN'>"},
      {0, -3, true, "<tr class='PARITON'>"},
      {0, -777, true, "<tr class='EIT'>"},
      {TILA_DNS, -777, true, "<tr class='DNS'>"},
      {TILA_NPS | TILA_DNS | TILA_DNF, 2, true, "<tr class='DNF'>"},
      {TILA_NPS | TILA_DNS, 2, true, "<tr class='NPS'>"},
      {TILA_DNS | TILA_ULKOPUOLINEN, 2, true, "<tr class='DNS'>"},
      {TILA_ULKOPUOLINEN | TILA_LAP, 2, true, "<tr class='ULK'>"},
      {TILA_LAP | TILA_CSP, 2, true, "<tr class='LPD'>"},
      {TILA_CSP, 3, true, "<tr class='CSP'>"},
      {TILA_RAL | TILA_EI_LOPPUTULOSTA | TILA_KOMMENTTI, 3, true, "<tr class='PARITON'>"},
      {TILA_DNF, 4, false, "<tr class='PARILLINEN'>"},  // a row that is no competitor's
      {TILA_DNF, -777, false, "<tr class='PARITON'>"},
  };
  const int k = Kilpailija_();
  ASSERT_GE(k, 0);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << "tila " << t.tila << " rivi " << t.rivi << " " << t.kilpailija);
    // The same competitor serves for the whole table; assigning the flags rather than adding to
    // them keeps bits of the previous case out.
    kilpailijat[k]->Flags = t.tila;
    // Starts at a value no length can have, so a writer that didn't run is noticed in the length
    // check below.
    int pituus = -1;
    EXPECT_EQ(Kirjoitettu([&](int f) { pituus = Kirjoita_Rivin_Alku_HTML(f, t.rivi, t.kilpailija ? k : -1); }),
              t.odotettu);
    EXPECT_EQ(pituus, static_cast<int>(std::strlen(t.odotettu)));
  }
  // An unused slot is no competitor either.
  EXPECT_EQ(Kirjoitettu([&](int f) { Kirjoita_Rivin_Alku_HTML(f, 7, k + 1); }), "<tr class='PARITON'>");
}

// The series' three part races for one competitor and one more of the class.
class Osakilpailut : public HtmlRivit {
 protected:
  void SetUp() override {
    HtmlRivit::SetUp();
    // An ASSERT in the base SetUp returns just from that function. Without this test the code
    // would go on and add competitors to a class that wasn't created.
    if (HasFatalFailure()) return;
    k_ = Kilpailija_();
    toinen_ = Kilpailija_();
    ASSERT_GE(toinen_, 0);
    osakisojen_maara = 3;
    // Part race 1 won by the other one, 2 not run (and not counted), 3 won.
    omat_ = {{1845300, 2, 7}, {0, 0, 0}, {1500000, 1, 7}};
    // These times are the base of the gaps. In part race 1 the best is 1800000 ms, so 1845300
    // gives 45,3. In part race 3 the competitor's own 1500000 is the best and the gap is 0,0.
    toisen_ = {{1800000, 1, 7}, {1700000, 1, 7}, {1600000, 2, 7}};
  }
  // Puts the test's entries into the competitors' part-result tables.
  void Vie_Osat() {
    ASSERT_TRUE(Anna_Osatulokset(k_, omat_));
    ASSERT_TRUE(Anna_Osatulokset(toinen_, toisen_));
  }
  // Exports the current omat_ and toisen_ first, so a test may edit the vectors and call this
  // again. The part-race column is index 1 behind a bib column, which shows that the writer
  // outputs just the column it is given. palautus is the expected number of part races written;
  // '>' asks for tenths.
  std::string Solut(std::uint8_t optiot, int lihavoitu = 0, const char* luokka = "", int palautus = 3) {
    Vie_Osat();
    const Rivimalli malli = Malli({Sarake(97, 'L'), Sarake(206, 'R', luokka, 0, optiot)});
    return Kirjoitettu(
        [&](int f) { EXPECT_EQ(Kirjoita_Osakilpailut_HTML(f, k_, '>', lihavoitu, &malli, 1), palautus); });
  }
  int k_ = -1, toinen_ = -1;
  std::vector<Osakisatulos> omat_, toisen_;
};

TEST_F(Osakilpailut, ArvosolutParillisinaJaLaskemattomatYliviivattuina) {
  // Colouring goes by the part race, starting with even. A race that isn't counted still takes its
  // turn and its cell, with the strike tags around whatever text there is; here there is none.
  EXPECT_EQ(Solut(0),
            "<td style='text-align:right;' class='even'> 30.45,3</td>"
            "<td style='text-align:right;' class='odd'><strike></strike></td>"
            "<td style='text-align:right;' class='even'> 25.00,0</td>");
  // A column with a class of its own keeps it; the bold goes into the style.
  EXPECT_EQ(Solut(0, 1, "osa"),
            "<td style='text-align:right; font-weight:bold;' class='osa' class='even'> 30.45,3</td>"
            "<td style='text-align:right; font-weight:bold;' class='osa' class='odd'><strike></strike></td>"
            "<td style='text-align:right; font-weight:bold;' class='osa' class='even'> 25.00,0</td>");
}

TEST_F(Osakilpailut, SijaJaEroOmissaSoluissaTaiAjanAlla) {
  // Uncounted but with a result: now time, position and gap are each struck through with their
  // text, unlike part race 2, which has nothing to show. The cells of one part race share its even
  // or odd class.
  omat_[2].Laskettu = 0;
  EXPECT_EQ(Solut(SARAKEOPTIO_SIJA | SARAKEOPTIO_ERO),
            "<td style='text-align:right;' class='even'> 30.45,3</td>"
            "<td style='text-align:right;' class='even'>2.</td>"
            "<td style='text-align:right;' class='even'> 45,3</td>"
            "<td style='text-align:right;' class='odd'><strike></strike></td>"
            "<td style='text-align:right;' class='odd'><strike></strike></td>"
            "<td style='text-align:right;' class='odd'><strike></strike></td>"
            "<td style='text-align:right;' class='even'><strike> 25.00,0</strike></td>"
            "<td style='text-align:right;' class='even'><strike>1.</strike></td>"
            "<td style='text-align:right;' class='even'><strike> 0,0</strike></td>");
  // Back to counted, and cut to a single part race, so the expected text below stays short; the
  // other competitor keeps three entries.
  omat_[2].Laskettu = 7;
  omat_.resize(1);
  osakisojen_maara = 1;
  EXPECT_EQ(Solut(SARAKEOPTIO_SIJA | SARAKEOPTIO_SIJA_ALLE | SARAKEOPTIO_ERO | SARAKEOPTIO_ERO_ALLE, 0, "aika", 1),
            "<td style='text-align:right;' class='aika' class='even'> 30.45,3<br>"
            "<span style='text-align:right;' class='sija' class='even'>2.</span><br>"
            "<span style='text-align:right;' class='ero' class='even'> 45,3</span></td>");
  // Gap and position as one part: the gap before the position, no gap cell.
  EXPECT_EQ(Solut(SARAKEOPTIO_SIJA | SARAKEOPTIO_SIJA_JA_ERO | SARAKEOPTIO_ERO, 0, "", 1),
            "<td style='text-align:right;' class='even'> 30.45,3</td>"
            "<td style='text-align:right;' class='even'> 45,3 (2.)</td>");
}

TEST_F(Osakilpailut, ArvoPisteidenJaSijapisteidenMukaan) {
  // For points the first number is in thousandths (12345 is 12.345), and the second is the place
  // that the place points are looked up by. The third entry is not counted. The other competitor
  // has no results, so nothing from there can affect the values.
  omat_ = {{12345, 3, 7}, {7000, 31, 7}, {2500, 51, 0}};
  toisen_ = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  // Picks out the cell contents: each start tag in this output ends in an attribute, so "'>" marks
  // the beginning of a value, and the text runs to the next "</td>". The strike tags don't match
  // "'>" and stay in the result.
  const auto arvot = [&] {
    const std::string html = Solut(0);
    std::vector<std::string> tulos;
    for (std::size_t p = html.find("'>"); p != std::string::npos; p = html.find("'>", p + 1))
      tulos.push_back(html.substr(p + 2, html.find("</td>", p) - p - 2));
    return tulos;
  };
  // Type 1 shows the points, as whole numbers if either the global setting or the class flag asks
  // for it. Type 2 shows place points from the table pistejako selects, doubled by tuplat: place 3
  // gives 28, then 56. A table without an entry for the place leaves the cell empty, and type 3
  // shows no value.
  const struct {
    int tyyppi, pistejako, tuplat;
    unsigned char kokonaisluvut;
    std::uint32_t luokan_liput;
    std::vector<std::string> odotettu;
  } tapaukset[] = {
      {1, 1, 0, 0, 0, {"12.345", "7.000", "<strike>2.500</strike>"}},
      {1, 1, 0, 1, 0, {" 12", " 7", "<strike> 2</strike>"}},
      {1, 1, 0, 0, SARJA_A_KOKONAISLUVUT, {" 12", " 7", "<strike> 2</strike>"}},
      {2, 1, 0, 0, 0, {" 28", " 0", "<strike></strike>"}},  // own table to place 31 only
      {2, 1, 1, 0, 0, {" 56", " 0", "<strike></strike>"}},
      {2, 3, 0, 0, 0, {" 90", " 20", "<strike></strike>"}},
      {2, 3, 1, 0, 0, {" 180", " 40", "<strike></strike>"}},
      {2, 10, 0, 0, 0, {" 60", "", "<strike></strike>"}},
      {2, 4, 0, 0, 0, {"", "", "<strike></strike>"}},
      {3, 1, 0, 0, 0, {"", "", "<strike></strike>"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.tyyppi << " " << t.pistejako << " " << t.tuplat << " "
                                    << static_cast<int>(t.kokonaisluvut) << " " << t.luokan_liput);
    sarjakisan_tyyppi = t.tyyppi, sarjakisan_pistejako = t.pistejako, sarjakisan_tuplat = t.tuplat;
    Pisteetkokonaislukuina = t.kokonaisluvut;
    // Set again on each round, so the class flag of the third case doesn't carry over to the ones
    // after it.
    sarjat[sarja_].LiputA = t.luokan_liput;
    EXPECT_EQ(arvot(), t.odotettu);
  }
}

TEST_F(Osakilpailut, IlmanOsakilpailujaEiSoluja) {
  // Three separate reasons for no output follow: a competitor without entries, a series of zero
  // part races, and a competitor index of -1. The copy brings the entries back, so that the second
  // case fails for its own reason.
  const std::vector<Osakisatulos> omat = omat_;
  omat_.clear();
  EXPECT_EQ(Solut(0, 0, "", 0), "");
  omat_ = omat;
  osakisojen_maara = 0;
  EXPECT_EQ(Solut(0, 0, "", 0), "");
  osakisojen_maara = 3;
  const Rivimalli malli = Malli({Sarake(206, 'R')});
  EXPECT_EQ(Kirjoitettu([&](int f) { EXPECT_EQ(Kirjoita_Osakilpailut_HTML(f, -1, '>', 0, &malli, 0), 0); }), "");
}

}  // namespace

// Widths at the ends of the range, none, and a tag longer than the room: cut
// at HTML_SOLUN_KOKO - 1 bytes as a format into the room cut it.
TEST(HtmlSolut, SolutaginLeveydetJaRajattuPituus) {
  // Unlike the cell opener, this function writes a positive width on a td as well; limiting it to
  // headings is done above it. A null class counts as no class. The smallest int is spelled
  // -2147483647 - 1 because the literal 2147483648 doesn't fit an int.
  const struct {
    const char* tagi;
    char tasaus;
    int lihavoitu, leveys;
    const char* luokka;
    std::string odotettu;
  } tapaukset[] = {
      {"<td", 'R', 0, 2147483647, "", "<td style='text-align:right;' width='2147483647%'>"},
      {"<th", '_', 1, 1, nullptr, "<th style='font-weight:bold;' width='1%'>"},
      {"<span", 'M', 1, 0, "e", "<span style='text-align:center; font-weight:bold;' class='e'>"},
      {"<td", 'L', 0, -2147483647 - 1, "", "<td style='text-align:left;'>"},
      {"<td", 'x', 0, -5, "", "<td>"},
  };
  for (const auto& t : tapaukset) {
    char puskuri[HTML_SOLUN_KOKO];
    EXPECT_EQ(Avaa_Solutagi_HTML(puskuri, t.tagi, t.tasaus, t.lihavoitu, t.leveys, t.luokka), 0);
    EXPECT_EQ(std::string(puskuri), t.odotettu);
  }
  // 150 bytes of tag: the width is cut after its first digits, with no ">".
  const std::string pitka = "<td" + std::string(147, 'a');
  // Eight bytes more than the function may use, filled with 'z', so a write past HTML_SOLUN_KOKO
  // lands in memory the test owns and can check.
  char puskuri[HTML_SOLUN_KOKO + 8];
  std::memset(puskuri, 'z', sizeof puskuri);
  Avaa_Solutagi_HTML(puskuri, pitka.c_str(), '_', 0, 12345, "");
  // 150 bytes of tag, 8 of " width='" and the digit 1 make 159; the NUL takes the last byte of the
  // 160.
  EXPECT_EQ(std::string(puskuri), pitka + " width='1");
  EXPECT_EQ(puskuri[HTML_SOLUN_KOKO], 'z');
}
