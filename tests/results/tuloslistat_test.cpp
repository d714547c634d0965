// Result-list runs: the HTML rows of a class in status groups, one status
// group of a printed list, and the printed lists of chosen classes in copies.
#include "results/tuloslistat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "classes/kommentit.h"
#include "frame/listaasetukset.h"
#include "platform/profile.h"
#include "publish/onlinelistat.h"
#include "racedata/rivimallit.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "results/tulosteet.h"
#include "splits/aikatietueet.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

// The text split at CR LF (the last, empty piece dropped).
std::vector<std::string> Rivit(const std::string& teksti) {
  // Only a piece that ends in CR LF counts as a line of its own. "a\r\n" gives one piece and
  // "a\r\n\r\n" gives "a" and an empty one, so the tests can see an empty line at the end of the
  // output.
  std::vector<std::string> rivit;
  std::size_t alku = 0;
  for (std::size_t loppu; (loppu = teksti.find("\r\n", alku)) != std::string::npos; alku = loppu + 2)
    rivit.push_back(teksti.substr(alku, loppu - alku));
  if (alku < teksti.size()) rivit.push_back(teksti.substr(alku));
  return rivit;
}

// The text between the marks after the position, moved past it; empty when missing.
std::string Valista(const std::string& teksti, std::size_t& kohta, const char* alku, const char* loppu) {
  // The position moves only when both marks are found. After a miss it stays where it was, so the
  // next call searches from the same place. An empty result can mean a missing mark or an empty
  // cell.
  const std::size_t a = teksti.find(alku, kohta);
  if (a == std::string::npos) return {};
  const std::size_t b = teksti.find(loppu, a + std::strlen(alku));
  if (b == std::string::npos) return {};
  kohta = b + std::strlen(loppu);
  return teksti.substr(a + std::strlen(alku), b - a - std::strlen(alku));
}

// Each HTML result row as "class position|bib|time".
std::vector<std::string> Html_Rivit(const std::string& teksti) {
  std::vector<std::string> rivit;
  for (const std::string& r : Rivit(teksti)) {
    // Only rows with a class attribute count as results; the warning rows have one too and are
    // left out by their VARO mark.
    if (r.rfind("<tr class='", 0) != 0 || r.find("VARO") != std::string::npos) continue;
    std::size_t kohta = 0;
    const std::string luokka = Valista(r, kohta, "<tr class='", "'>");
    const std::string sija = Valista(r, kohta, "<td>", "</td>");
    const std::string numero = Valista(r, kohta, "<td>", "</td>");
    // The name and club cells are read only to move the position past them, so that the next call
    // gets the fifth cell, the time. This relies on the five columns and their order in Html().
    Valista(r, kohta, "<td>", "</td>");
    Valista(r, kohta, "<td>", "</td>");
    const std::string aika = Valista(r, kohta, "<td>", "</td>");
    rivit.push_back(luokka + " " + sija + "|" + numero + "|" + aika);
  }
  return rivit;
}

// Fixture for the list tests. It keeps the global print settings and online slot 0 over each test,
// gives them known values and makes one class ordered by time. A test fills lista_, ending it with
// -1, writes it with Html() or Ryhma() and reads the result with Tiedostoon(). Tests that print
// call Tulostustiedostoon() first and read with Tulostettu().
class Tuloslistat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The old values are all taken before the first one changes and before the ASSERT below can
    // leave SetUp, so TearDown has real values to put back even when the class could not be made.
    ulkopuoliset_ = Tulostus_Ulkopuoliset;
    keskeytykset_ = Tulostus_Keskeytykset;
    vaintulos_ = Tulostus_Vaintulos;
    poissaolijat_ = Tulostus_Poissaolijat;
    tilastot_ = Tilastot;
    spomaerittely_ = SPOMAERITTELY;
    rivimalli_ = tulostuksen_rivimalli;
    historia_ = tulostuksen_historia;
    varoitukset_ = varoitukset;
    online_ = onlinelistat[0];
    Tulostus_Ulkopuoliset = 1;
    Tulostus_Keskeytykset = 1;
    Tulostus_Vaintulos = 0;
    Tulostus_Poissaolijat = 1;
    Tilastot = 0;
    SPOMAERITTELY = 1;
    tulostuksen_rivimalli = 21;
    tulostuksen_historia = 60;
    varoitukset = 0;
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    Kopioi_Teksti_Kenttaan(S().Classname, "Miehet", sizeof S().Classname);
    S().LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    S().BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  }
  void TearDown() override {
    // A test stopped by an ASSERT may leave its output file open. It is closed here, and the
    // printing to a file ended, before the base class tears down.
    if (tiedosto_ >= 0) tiedosto_ = Sulje_Tulostiedosto(tiedosto_, nullptr);
    Lopeta_Tulostus_Tiedostoon();
    Tulostus_Ulkopuoliset = ulkopuoliset_;
    Tulostus_Keskeytykset = keskeytykset_;
    Tulostus_Vaintulos = vaintulos_;
    Tulostus_Poissaolijat = poissaolijat_;
    Tilastot = tilastot_;
    SPOMAERITTELY = spomaerittely_;
    tulostuksen_rivimalli = rivimalli_;
    tulostuksen_historia = historia_;
    varoitukset = varoitukset_;
    onlinelistat[0] = online_;
    Kisatesti::TearDown();
  }
  Sarja& S() { return sarjat[sarja_]; }
  // A competitor of the class with the result, rank and status bits; its slot.
  std::int16_t Uusi(int sarja, int numero, const char* nimi, std::int32_t tulos, int sija, std::uint32_t tila) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    // The -1 returned here is also the end mark of a list, so in lista_ a failed addition would
    // cut the list short; the EXPECT above has then already failed the test.
    if (k < 0) return -1;
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    Kopioi_Teksti_Kenttaan(kilpailija->Clubname, "Kalevan Kisa", sizeof kilpailija->Clubname);
    kilpailija->Starttime = 36000000;
    // The finish is the start at 10.00 plus the result, both in milliseconds: 36000000 + 3600000 =
    // 39600000, which is 11.00. Without a result the finish time is left as Lisaa_Kilpailija set
    // it.
    if (tulos > 0) kilpailija->Finishtime = static_cast<std::uint32_t>(36000000 + tulos);
    kilpailija->Totaltime = tulos;
    kilpailija->Rank = static_cast<std::int16_t>(sija);
    // The status bits replace the whole flag word and are not added to it, so a test knows exactly
    // which bits are set.
    kilpailija->Flags = tila;
    return static_cast<std::int16_t>(k);
  }
  std::int16_t Uusi(int numero, const char* nimi, std::int32_t tulos, int sija, std::uint32_t tila) {
    return Uusi(sarja_, numero, nimi, tulos, sija, tila);
  }
  // Every status group of the class, the list in an order of its own that
  // puts the groups' members before the ranked one.
  void Kaikki_Ryhmat() {
    // A braced list is evaluated from left to right, so the competitors are also added in this
    // order: bib 7 first, bib 1 last. Neither the slots nor the list follow the order expected in
    // the output.
    lista_ = {
        Uusi(7, "Poissa Pertti", 0, 0, TILA_DNS | TILA_EI_LOPPUTULOSTA),
        Uusi(8, "Luvaton Lauri", 0, 0, TILA_NPS | TILA_EI_LOPPUTULOSTA),
        Uusi(6, "Keskeyttanyt Kalle", 0, 0, TILA_DNF | TILA_EI_LOPPUTULOSTA),
        Uusi(5, "Hylatty Hannu", 0, 0, TILA_DSQ | TILA_EI_LOPPUTULOSTA),
        Uusi(4, "Katkaistu Kari", 0, 0, TILA_CSP | TILA_EI_LOPPUTULOSTA),
        Uusi(3, "Varvattu Ville", 3700000, 2, TILA_LAP),
        // Outside the competition with the best time and a rank of its own.
        Uusi(2, "Ulkona Urho", 3500000, 1, TILA_ULKOPUOLINEN),
        Uusi(1, "Nopea Nuutti", 3600000, 1, 0),
    };
    // The end mark is part of the vector but not of the count: the writers get size() - 1. The
    // vector must therefore never be empty when they are called, as 0 - 1 would wrap to a huge
    // count.
    lista_.push_back(-1);
  }
  // Writes lista_ as HTML rows into a new file and returns the row count from the writer. With the
  // default -1 the Tulostus_ settings choose the groups; 0 or more picks a slot of onlinelistat.
  // The file stays open until Tiedostoon() closes it.
  int Html(int online = -1) {
    tiedoston_nimi_ = "lista.htm";
    tiedosto_ = Luo_Tulostiedosto(Polku(tiedoston_nimi_).c_str());
    EXPECT_GE(tiedosto_, 0);
    // Position, bib, name, club and the time passed to the row, in cells
    // without a style.
    Rivimalli malli{};
    malli.sarakkeita = 5;
    const short kentat[] = {110, 97, 99, 102, 219};
    // Zero-filled columns would hold field 0, so every column is first set to -1 and then the five
    // used ones get their fields.
    for (int i = 0; i <= RIVIMALLIN_SARAKKEITA; ++i) malli.sarake[i].kentta = -1;
    for (int i = 0; i < 5; ++i) malli.sarake[i].kentta = kentat[i], malli.sarake[i].merkit[0] = '_',
                                malli.sarake[i].merkit[1] = '_';
    return Kirjoita_Sarjan_Tulokset_HTML(tiedosto_, &malli, 5, '>', static_cast<std::uint16_t>(sarja_),
                                         lista_.data(), static_cast<std::uint32_t>(lista_.size() - 1), online);
  }
  // What the output file got, without the byte-order mark.
  std::string Tiedostoon() {
    // The file is closed before it is read, so that everything written is in it. Each Html() or
    // Ryhma() call that makes a file is thus paired with one call of this.
    tiedosto_ = Sulje_Tulostiedosto(tiedosto_, nullptr);
    const std::string sisalto = Lue_Tiedosto(Polku(tiedoston_nimi_));
    EXPECT_EQ(sisalto.substr(0, 3), "\xEF\xBB\xBF");
    // A file shorter than the mark is returned as it is; the EXPECT above has then already failed.
    return sisalto.size() >= 3 ? sisalto.substr(3) : sisalto;
  }
  // Prints one status group of lista_ and returns what Tulosta_Tilaryhma does, which is the number
  // of pending comments and not of rows. The default -2 for tuloste makes a new file here; any
  // other value, such as TULOSTIN or a file opened by the test, is passed on.
  int Ryhma(char tila, int riveja_kilpailijalle = 0, int tuloste = -2, std::uint32_t lisamuoto = 60) {
    if (tuloste == -2) {
      tiedoston_nimi_ = "ryhma.txt";
      tiedosto_ = Luo_Tulostiedosto(Polku(tiedoston_nimi_).c_str());
      EXPECT_GE(tiedosto_, 0);
      tuloste = tiedosto_;
    }
    return Tulosta_Tilaryhma(tuloste, static_cast<std::uint16_t>(sarja_), tila, lista_.data(),
                             static_cast<std::int32_t>(lista_.size() - 1), lisamuoto,
                             static_cast<std::int16_t>(riveja_kilpailijalle), 0);
  }
  void Tulostustiedostoon() {
    // The path is kept because Tulostettu() reads the same file while printing still goes on.
    // TearDown ends the printing.
    tulostus_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tulostus_, EI_ARKKIA);
  }
  std::string Tulostettu() {
    // The file is still open for writing, so text waiting in the stdio buffer would be missing
    // without the flush. The result is everything printed since the start; a test that prints in
    // rounds takes the size first and looks only at what came after it.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Lue_Tiedosto(tulostus_);
  }

  int sarja_ = 0;
  int tiedosto_ = -1;
  std::string tiedoston_nimi_ = "lista.htm";
  std::string tulostus_;
  std::vector<std::int16_t> lista_;
  // These hold the settings as they were before the test, not the values the test runs with.
  unsigned char ulkopuoliset_ = 1, keskeytykset_ = 1, vaintulos_ = 0, poissaolijat_ = 1, tilastot_ = 0,
                spomaerittely_ = 1;
  int rivimalli_ = 21, historia_ = 60, varoitukset_ = 0;
  Onlinelista online_{};
};

// ---- HTML rows of a class ------------------------------------------------------------------

TEST_F(Tuloslistat, HtmlRyhmatJarjestyksessa) {
  Kaikki_Ryhmat();
  // The list starts with bibs 7, 8 and 6 while the rows come out as 1 to 8, so the order comes
  // from the status groups. Only the ranked row shows its time, 3600000 ms as 1.00.00,0.
  EXPECT_EQ(Html(), 8);
  // Ranked, outside, lapped, CSP, DSQ, DNF, DNS, NPS; the groups without a
  // position or time, each row styled by its status.
  EXPECT_EQ(Html_Rivit(Tiedostoon()), (std::vector<std::string>{
                                          "PARILLINEN 1.|1| 1.00.00,0",
                                          "ULK  |2| 0,0",
                                          "LPD LPD|3| 0,0",
                                          "CSP CSP|4| 0,0",
                                          "DSQ DSQ|5| 0,0",
                                          "DNF DNF|6| 0,0",
                                          "DNS DNS|7| 0,0",
                                          "NPS NPS|8| 0,0",
                                      }));
}

TEST_F(Tuloslistat, HtmlRivinNimiJaSeuraKoodataan) {
  lista_ = {Uusi(1, "Ville <b>&", 3600000, 1, 0), -1};
  // Without a valid slot the next line would write through a competitor that does not exist, so
  // the test stops here.
  ASSERT_GE(lista_[0], 0);
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(lista_[0])->Clubname, "A&B \"<i>\"", 36);
  EXPECT_EQ(Html(), 1);
  const std::string teksti = Tiedostoon();
  EXPECT_NE(teksti.find("<td>Ville &lt;b&gt;&amp;</td><td>A&amp;B &quot;&lt;i&gt;&quot;</td>"), std::string::npos)
      << teksti;
  // The cells of this row model have no markup of their own, so a raw tag anywhere could only come
  // from the name or the club.
  EXPECT_EQ(teksti.find("<b>"), std::string::npos);
  EXPECT_EQ(teksti.find("<i>"), std::string::npos);
}

TEST_F(Tuloslistat, UlkopuolinenEiKoskaanSijoitettujenJoukossa) {
  Kaikki_Ryhmat();
  // With the setting off the outside competitor is dropped altogether and not moved among the
  // ranked, although it has rank 1 and the best time: 8 - 1 = 7 rows.
  Tulostus_Ulkopuoliset = 0;
  EXPECT_EQ(Html(), 7);
  const std::vector<std::string> rivit = Html_Rivit(Tiedostoon());
  ASSERT_EQ(rivit.size(), 7u);
  EXPECT_EQ(rivit[0], "PARILLINEN 1.|1| 1.00.00,0");
  EXPECT_EQ(rivit[1], "LPD LPD|3| 0,0");
  // The bars on both sides match the bib cell only; a position such as "2." would not match.
  for (const std::string& r : rivit) EXPECT_EQ(r.find("|2|"), std::string::npos) << r;
}

TEST_F(Tuloslistat, HtmlAsetuksetValitsevatRyhmat) {
  struct Tapaus {
    unsigned char keskeytykset, poissaolijat;
    std::vector<std::string> numerot;
  };
  // Turning off keskeytykset drops lapped, CSP, DSQ and DNF (bibs 3 to 6); turning off
  // poissaolijat drops DNS and NPS (7 and 8). Bibs 1 and 2 depend on neither.
  const Tapaus tapaukset[] = {
      {0, 1, {"1", "2", "7", "8"}},
      {1, 0, {"1", "2", "3", "4", "5", "6"}},
      {0, 0, {"1", "2"}},
  };
  Kaikki_Ryhmat();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << int(t.keskeytykset) << int(t.poissaolijat));
    Tulostus_Keskeytykset = t.keskeytykset;
    Tulostus_Poissaolijat = t.poissaolijat;
    Html();
    std::vector<std::string> numerot;
    for (const std::string& r : Html_Rivit(Tiedostoon())) {
      // The bib stands between the first two bars. In "PARILLINEN 1.|1| 1.00.00,0" they are at 13
      // and 15, so one character is taken from 14.
      const std::size_t a = r.find('|');
      numerot.push_back(r.substr(a + 1, r.find('|', a + 1) - a - 1));
    }
    EXPECT_EQ(numerot, t.numerot);
  }
}

TEST_F(Tuloslistat, VarvattuIlmanTulostaSijoitettujenPerassaJaRyhmassa) {
  lista_ = {Uusi(1, "Nopea Nuutti", 3600000, 1, 0), Uusi(3, "Varvattu Ville", 0, 2, TILA_LAP), -1};
  // Two competitors give three, so the return value counts rows: the lapped one has a rank but no
  // time and is written twice.
  EXPECT_EQ(Html(), 3);
  // Its rank right after the ranked rows, then once more in the lapped group.
  EXPECT_EQ(Html_Rivit(Tiedostoon()),
            (std::vector<std::string>{"PARILLINEN 1.|1| 1.00.00,0", "LPD 2.|3| 0,0", "LPD LPD|3| 0,0"}));
}

TEST_F(Tuloslistat, IlmanTulostaSaaSeuraavanSijan) {
  // This setting lets in those still without a result. Bibs 4 and 5 have rank 0 and get the places
  // after the two ranked ones, in list order and in brackets. The DNS row stays in its own group
  // after them.
  Tulostus_Vaintulos = 1;
  lista_ = {Uusi(1, "Nopea Nuutti", 3600000, 1, 0),
            Uusi(2, "Toinen Toivo", 3700000, 2, 0),
            Uusi(4, "Matkalla Matti", 0, 0, 0),
            Uusi(5, "Matkalla Mikko", 0, 0, 0),
            Uusi(6, "Poissa Pertti", 0, 0, TILA_DNS | TILA_EI_LOPPUTULOSTA),
            -1};
  EXPECT_EQ(Html(), 5);
  EXPECT_EQ(Html_Rivit(Tiedostoon()),
            (std::vector<std::string>{"PARILLINEN 1.|1| 1.00.00,0", "PARITON 2.|2| 1.01.40,0", "PARILLINEN (3)|4| 0,0",
                                      "PARITON (4)|5| 0,0", "DNS DNS|6| 0,0"}));
}

TEST_F(Tuloslistat, IlmanTulostaAikaLajinMukaan) {
  struct Tapaus {
    int laji, alalaji;
    std::uint32_t vaiheen_alku;  // 0: no start record of stage 2
    std::int32_t hyvitys;
    int numero;
    const char* rivi;
  };
  // The times come from the start at 36000000. Backyard with a stage start: 37900000 - 37000000 =
  // 900000, or 15.00; without it 37900000 - 36000000 = 1900000, or 31.40. Hyrox: 36300000 + 5000 -
  // 36000000 = 305000, or 5.05. The last case has the same credit, but it is not added: 300000, or
  // 5.00.
  const Tapaus tapaukset[] = {
      // Backyard: the time of the loops done; without it the stage end less the start.
      {LAJI_HIIHTO, ALALAJI_BACKYARD_ULTRA, 37000000, 0, 40, "PARILLINEN (1)|40| 15.00,0"},
      {LAJI_HIIHTO, ALALAJI_BACKYARD_ULTRA, 0, 0, 41, "PARILLINEN (1)|41| 31.40,0"},
      // Hyrox: the latest record with the time credit, less the start.
      {LAJI_HYROX, 0, 0, 5000, 42, "PARILLINEN (1)|42| 5.05,0"},
      // Others: the latest split less the start.
      {LAJI_HIIHTO, 0, 0, 5000, 43, "PARILLINEN (1)|43| 5.00,0"},
  };
  Tulostus_Vaintulos = 1;
  Tulostus_Keskeytykset = Tulostus_Poissaolijat = 0;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    S().Sporttype_Family = static_cast<std::uint8_t>(t.laji);
    S().Sporttype_Discipline = static_cast<std::uint8_t>(t.alalaji);
    const std::int16_t k = Uusi(t.numero, "Matkalla Matti", 0, 0, 0);
    ASSERT_GE(k, 0);
    // Parts is 2 to match the stage number of the start and end records set below.
    Kilpailija_Paikassa(k)->Parts = 2;
    Kilpailija_Paikassa(k)->Penalty = t.hyvitys;
    if (t.alalaji == ALALAJI_BACKYARD_ULTRA) {
      if (t.vaiheen_alku) Aseta_Sektorin_Alku(k, 2, t.vaiheen_alku);
      Aseta_Sektorin_Loppu(k, 2, 37900000);
    } else {
      Aseta_Aikatietue(k, 1000, 36300000, 'V');
    }
    // The competitors of earlier rounds stay in the class, but only the new one is in the list, so
    // every case gets the place (1).
    lista_ = {k, -1};
    EXPECT_EQ(Html(), 1);
    EXPECT_EQ(Html_Rivit(Tiedostoon()), std::vector<std::string>{t.rivi});
  }
}

TEST_F(Tuloslistat, OnlinelistanOmatValinnat) {
  Kaikki_Ryhmat();
  // Both additions go in before the last element, so the end mark stays last and the count still
  // covers every competitor.
  lista_.insert(lista_.end() - 1, Uusi(9, "Viimeinen Veikko", 0, 0, TILA_RAL | TILA_EI_LOPPUTULOSTA));
  lista_.insert(lista_.end() - 1, Uusi(10, "Matkalla Matti", 0, 0, 0));
  // The settings would leave every group out: the slot decides.
  Tulostus_Ulkopuoliset = Tulostus_Keskeytykset = Tulostus_Poissaolijat = 0;
  onlinelistat[0].keskeneraiset = true;
  onlinelistat[0].ulkopuoliset = true;
  onlinelistat[0].kaikki = true;
  onlinelistat[0].dns = false;
  // Ten competitors are listed and the two absent ones, bibs 7 and 8, are left out by the slot.
  // The order also differs from that of the settings: here the lapped row comes before the outside
  // one.
  EXPECT_EQ(Html(0), 8);
  std::vector<std::string> numerot;
  for (const std::string& r : Html_Rivit(Tiedostoon())) {
    const std::size_t a = r.find('|');
    numerot.push_back(r.substr(a + 1, r.find('|', a + 1) - a - 1));
  }
  // Ranked, not ready, RAL, lapped, outside, CSP, DSQ, DNF; no absent.
  EXPECT_EQ(numerot, (std::vector<std::string>{"1", "10", "9", "3", "2", "4", "5", "6"}));
}

TEST_F(Tuloslistat, IlmanTuloksiaEiRivejaEikaVaroituksia) {
  Tulostus_Keskeytykset = Tulostus_Poissaolijat = 0;
  // The first competitor has a comment flag, yet with no result row written there is no warning
  // heading either. Tulostus_Vaintulos is 0 from SetUp, so those on the course get no row.
  lista_ = {Uusi(1, "Matkalla Matti", 0, 0, TILA_KOMMENTTI), Uusi(2, "Matkalla Mikko", 0, 0, 0), -1};
  EXPECT_EQ(Html(), 0);
  EXPECT_EQ(Tiedostoon(), "");
}

TEST_F(Tuloslistat, VaroituksetRivienPerassa) {
  lista_ = {Uusi(1, "Nopea Nuutti", 3600000, 1, TILA_KOMMENTTI), -1};
  // The heading of the warnings is not counted as a row. It comes although varoitukset is 0, and
  // it spans the five columns of the model.
  EXPECT_EQ(Html(), 1);
  const std::vector<std::string> rivit = Rivit(Tiedostoon());
  ASSERT_GE(rivit.size(), 2u);
  EXPECT_EQ(rivit[1], "<tr class='VARO' style='text-align:left'><td colspan=5>Varoitukset</td></tr>");
}

// ---- One status group ----------------------------------------------------------------------

TEST_F(Tuloslistat, TilaryhmanKirjainValitseeJasenet) {
  struct Tapaus {
    char tila;
    std::vector<std::string> nimet;
  };
  // 'A' takes everyone in plain list order without grouping. Nobody in the list belongs to 'R', so
  // its file has no lines and the return value is 0 as for the others.
  const Tapaus tapaukset[] = {
      {'K', {"Keskeyttanyt Kalle"}}, {'H', {"Hylatty Hannu"}}, {'P', {"Poissa Pertti"}},
      {'T', {"Luvaton Lauri"}},      {'C', {"Katkaistu Kari"}}, {'L', {"Varvattu Ville"}},
      {'U', {"Ulkona Urho"}},        {'R', {}},
      {'A',
       {"Poissa Pertti", "Luvaton Lauri", "Keskeyttanyt Kalle", "Hylatty Hannu", "Katkaistu Kari", "Varvattu Ville",
        "Ulkona Urho", "Nopea Nuutti"}},
  };
  Kaikki_Ryhmat();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tila);
    EXPECT_EQ(Ryhma(t.tila), 0);
    std::vector<std::string> nimet;
    // The name from column 20 up to the blanks before the club.
    for (const std::string& r : Rivit(Tiedostoon()))
      nimet.push_back(r.size() > 20 ? r.substr(20, r.find("  ", 20) - 20) : r);
    EXPECT_EQ(nimet, t.nimet);
  }
}

TEST_F(Tuloslistat, LyhytRiviNumeroNimiJaSeura) {
  lista_ = {Uusi(7, "Poissa Pertti", 0, 0, TILA_DNS | TILA_EI_LOPPUTULOSTA), -1};
  EXPECT_EQ(Ryhma('P'), 0);
  // With no result lines per competitor (the default 0) the row is the short one, with fixed
  // columns: name at 20, club at 45. The test above cuts the names out by the same column.
  EXPECT_EQ(Tiedostoon(), Sarakerivi({{0, "  -   7."}, {20, "Poissa Pertti"}, {45, "Kalevan Kisa"}}) + "\r\n");
}

TEST_F(Tuloslistat, TilaryhmaLopettaaListanLoppumerkkiin) {
  Kaikki_Ryhmat();
  // The count reaches past the end mark: nothing after it is read.
  lista_.push_back(Uusi(11, "Piilossa Paavo", 0, 0, TILA_DNF | TILA_EI_LOPPUTULOSTA));
  // The list now has 11 elements and the count passed is 10, so bib 11 at index 9 is within the
  // count but behind the mark at index 8. Only bib 6 may come out of 'K'.
  lista_.push_back(-1);
  EXPECT_EQ(Ryhma('K'), 0);
  EXPECT_EQ(Rivit(Tiedostoon()).size(), 1u);
  // A count of 0 gives 0 although the list has a matching member; the output handle is -1 here.
  EXPECT_EQ(Tulosta_Tilaryhma(-1, static_cast<std::uint16_t>(sarja_), 'K', lista_.data(), 0, 60, 0, 0), 0);
}

TEST_F(Tuloslistat, TulosrivitJaViestiotsikkoSivunLopussa) {
  Tulostustiedostoon();
  lista_ = {Uusi(6, "Keskeyttanyt Kalle", 0, 0, TILA_DNF | TILA_EI_LOPPUTULOSTA), -1};
  struct Tapaus {
    int rivi;
    bool otsikko;
  };
  // 64 lines a page: a competitor of 2 lines from line 59 on needs a heading.
  for (const Tapaus t : {Tapaus{58, false}, Tapaus{59, true}}) {
    SCOPED_TRACE(t.rivi);
    // The line counter is set by hand to put the next competitor at the wanted place on the page:
    // from 58 its two lines still fit without a heading, from 59 they do not.
    tulostusrivi = t.rivi;
    const std::size_t alku = Tulostettu().size();
    EXPECT_EQ(Ryhma('K', 2, TULOSTIN), 0);
    const std::string uusi = Tulostettu().substr(alku);
    EXPECT_NE(uusi.find("Keskeyttanyt Kalle"), std::string::npos);
    // Neither the name nor the club contains "Viesti", so finding it means that a heading was
    // printed.
    EXPECT_EQ(uusi.find("Viesti") != std::string::npos, t.otsikko) << uusi;
  }
}

TEST_F(Tuloslistat, KokoonpanonPerassaTyhjaRiviOsuusriveilla) {
  struct Tapaus {
    int alalaji;
    unsigned char spomaerittely;
    std::uint32_t lisamuoto;
    bool tyhja_rivi;
  };
  // The leg rows end with an empty line; the pair-sprint rows do not.
  const Tapaus tapaukset[] = {
      {ALALAJI_VIESTI, 1, 9, true},
      {ALALAJI_PARISPRINTTI, 0, 9, true},
      {ALALAJI_PARISPRINTTI, 1, 9, false},
      {ALALAJI_VIESTI, 1, 8, false},
  };
  lista_ = {Uusi(6, "Keskeyttanyt Kalle", 0, 0, TILA_DNF | TILA_EI_LOPPUTULOSTA), -1};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.alalaji << int(t.spomaerittely) << t.lisamuoto);
    S().Sporttype_Discipline = static_cast<std::uint8_t>(t.alalaji);
    SPOMAERITTELY = t.spomaerittely;
    tiedoston_nimi_ = "ryhma.txt";
    tiedosto_ = Luo_Tulostiedosto(Polku(tiedoston_nimi_).c_str());
    ASSERT_GE(tiedosto_, 0);
    // The handle is also in tiedosto_, so Tiedostoon() can close and read the file that Ryhma()
    // was given.
    EXPECT_EQ(Ryhma('K', 2, tiedosto_, t.lisamuoto), 0);
    const std::vector<std::string> rivit = Rivit(Tiedostoon());
    // Rivit() keeps an empty piece that ends in CR LF, so the empty line shows as a second
    // element.
    ASSERT_EQ(rivit.size(), t.tyhja_rivi ? 2u : 1u);
    EXPECT_EQ(rivit[0], " --  Keskeyttanyt Kalle       Kalevan Kisa                     DNF          --");
    if (t.tyhja_rivi) {
      EXPECT_EQ(rivit[1], "");
    }
  }
}

TEST_F(Tuloslistat, OdottavaKommenttiLasketaan) {
  varoitukset = 1;
  lista_ = {Uusi(6, "Keskeyttanyt Kalle", 0, 0, TILA_DNF | TILA_EI_LOPPUTULOSTA | TILA_KOMMENTTI),
            Uusi(5, "Hylatty Hannu", 0, 0, TILA_DNF | TILA_EI_LOPPUTULOSTA), -1};
  // Two rows are printed but 1 is returned: only bib 6 has the comment flag. Bib 5 is in the group
  // by its DNF status, whatever its name says.
  EXPECT_EQ(Ryhma('K'), 1);
  EXPECT_EQ(Rivit(Tiedostoon()).size(), 2u);
}

// ---- Printed lists in copies -----------------------------------------------------------------

TEST_F(Tuloslistat, TilastotLoppuunKaksiTyhjaaRivia) {
  Tulostustiedostoon();
  // The slot is not needed: the printed lists are given classes, and find the competitors
  // themselves without lista_.
  Uusi(1, "Nopea Nuutti", 3600000, 1, 0);
  const int toinen = Tee_Testisarja("D21", 100);
  ASSERT_GT(toinen, 0);
  Uusi(toinen, 100, "Nopea Nelli", 3900000, 1, 0);
  // This list of classes ends with 0, the ones in the tests below with -1; both stop the printing.
  const std::int16_t sarjalista[] = {static_cast<std::int16_t>(sarja_), static_cast<std::int16_t>(toinen), 0};
  for (unsigned char tilastot : {0, 1}) {
    SCOPED_TRACE(int(tilastot));
    Tilastot = tilastot;
    const std::size_t alku = Tulostettu().size();
    Tulosta_Tuloslistat(sarjalista, 1);
    const std::string uusi = Tulostettu().substr(alku);
    const std::size_t nuutti = uusi.find("Nopea Nuutti"), nelli = uusi.find("Nopea Nelli");
    ASSERT_NE(nuutti, std::string::npos);
    ASSERT_NE(nelli, std::string::npos);
    EXPECT_LT(nuutti, nelli);
    // After the page change of the copy: two empty lines and the summary of both classes.
    const std::size_t sivunvaihto = uusi.rfind('\f');
    ASSERT_NE(sivunvaihto, std::string::npos);
    EXPECT_EQ(uusi.substr(sivunvaihto + 1),
              tilastot ? "\r\n\r\nOsallistujia: 2 \r\nTuloksen saaneita: 2 \r\n" : "");
  }
}

TEST_F(Tuloslistat, KopiotToistavatListat) {
  Tulostustiedostoon();
  Uusi(1, "Nopea Nuutti", 3600000, 1, 0);
  const std::int16_t sarjalista[] = {static_cast<std::int16_t>(sarja_), -1};
  Tulosta_Tuloslistat(sarjalista, 2);
  const std::string tulostettu = Tulostettu();
  const std::size_t eka = tulostettu.find("Nopea Nuutti");
  ASSERT_NE(eka, std::string::npos);
  const std::size_t toka = tulostettu.find("Nopea Nuutti", eka + 1);
  ASSERT_NE(toka, std::string::npos);
  // Exactly two copies: the name is found twice and not a third time.
  EXPECT_EQ(tulostettu.find("Nopea Nuutti", toka + 1), std::string::npos);
  EXPECT_NE(tulostettu.find('\f', eka), std::string::npos);
}

TEST_F(Tuloslistat, ViestijoukkueetViestitulostimella) {
  Tulostustiedostoon();
  // Only the type bits are replaced; the other bits of LiputB stay as the class was made.
  S().LiputB = (S().LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  tulostuksen_rivimalli = 22;
  const std::int16_t joukkue = Uusi(1, "Kalevan Kisa I", 3600000, 1, 0);
  const std::int16_t osuus = Uusi(2, "Osuus Olli", 1800000, 1, 0);
  ASSERT_GE(osuus, 0);
  Kilpailija_Paikassa(osuus)->Legno = 1;
  // The leg is tied to the team by the team's slot, and it is in the same class as the team, so
  // only its leg record can keep it off the list.
  Kilpailija_Paikassa(osuus)->TeamID = static_cast<std::uint16_t>(joukkue);
  const std::int16_t sarjalista[] = {static_cast<std::int16_t>(sarja_), -1};
  Tulosta_Tuloslistat(sarjalista, 1);
  const std::string tulostettu = Tulostettu();
  // The relay printer lists the team, not its legs.
  EXPECT_NE(tulostettu.find("Kalevan Kisa I"), std::string::npos);
  EXPECT_EQ(tulostettu.find("Osuus Olli"), std::string::npos);
}

}  // namespace
