// HTML member rows of a team in a points-ranked club or team total.
#include "publish/pistejasenet_html.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "classes/kommentit.h"
#include "competitors/jasenrivit.h"
#include "publish/html_tulokset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/tulosteet.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/html_tarkistus.h"
#include "support/rivimallitesti.h"
#include "support/testikansio.h"

namespace {

// Puts 10 into the bit field of LiputB that starts at this shift, so that it can be combined with
// the class type and the summing mode in Alusta.
constexpr std::uint32_t SEUROITTAIN = 10u << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO;

// Saves the global print settings in SetUp, builds a points-ranked team class with one time class
// under it, and puts the settings back in TearDown. Tests add classes with Osa and competitors
// with Jasen, then render through Rivit.
class PistejasenetHtml : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    kokonaisluvut_ = Pisteetkokonaislukuina;
    std::memcpy(valimerkki_, sakkojen_valimerkki, sizeof valimerkki_);
    historia_ = tulostuksen_historia;
    varoitukset_ = varoitukset;
    varoitukset = 0;
    Pisteetkokonaislukuina = 0;
    Alusta();
  }
  void TearDown() override {
    // Set back to 2 by value, not from a saved copy, so this must agree with Alusta.
    pisteasetukset.kpl = 2;
    Pisteetkokonaislukuina = kokonaisluvut_;
    std::memcpy(sakkojen_valimerkki, valimerkki_, sizeof valimerkki_);
    tulostuksen_historia = historia_;
    varoitukset = varoitukset_;
    asetustiedosto[0] = '\0';
    Kisatesti::TearDown();
  }
  // The team class ranked by points and a time class summed into it.
  void Alusta() {
    pisteasetukset.kpl = 2;
    joukkueet_ = Tee_Testisarja("SEURAT");
    ASSERT_GE(joukkueet_, 1);
    sarjat[joukkueet_].LiputB = SARJATYYPPI_JOUKKUE | SEUROITTAIN | (SUMMAUS_SIJAPISTEET << SARJA_B_SUMMAUS_SIIRTO);
    sarjat[joukkueet_].BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
    sarjat[joukkueet_].LiputA |= SARJA_A_SUUREMPI_PAREMPI;
    // Comes last, because Osa links the new class to joukkueet_.
    h21_ = Osa("H21");
  }
  int Osa(const char* koodi, bool ajan_mukaan = true) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GE(s, 1);
    if (s < 1) return s;
    // The link goes by the team class's id, not by its slot number in sarjat.
    sarjat[s].SumClass = sarjat[joukkueet_].Cluniqid;
    if (ajan_mukaan) {
      sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
      sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    } else {
      sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
    }
    sarjat[s].Precision = '=';
    return s;
  }
  int Jasen(int sarja, int numero, const char* nimi, int sija, float sijapisteet, std::int32_t aika = 1200000,
            const char* seura = "Kiri") {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    // TeamID is 0 for everyone, so the club name is what a member and the team have in common; it
    // must match the name given to Joukkue.
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura, sizeof kilpailijat[k]->Clubname);
    kilpailijat[k]->Totaltime = aika;
    kilpailijat[k]->Rank = static_cast<std::int16_t>(sija);
    kilpailijat[k]->Rankpoints = sijapisteet;
    kilpailijat[k]->TeamID = 0;
    return k;
  }
  // The team is an ordinary competitor in the team class, with the club as both name and club, and
  // with rank 1, no points and no time.
  int Joukkue(const char* seura = "Kiri") { return Jasen(joukkueet_, 900, seura, 1, 0, 0, seura); }
  std::string Rivit(int joukkue, const Rivimalli& malli, int sarakkeita, int rivi, int* tulos = nullptr) {
    int t = -99;
    const std::string html = Tulostiedoston_Sisalto(Polku("rivit.htm"), [&](int f) {
      // rivi decides the row class: in these tests 1 and 3 give PARITON and 2 gives PARILLINEN.
      // sarakkeita is the table's width and may exceed the number of columns in the layout.
      t = Kirjoita_Joukkueen_Pistejasenet_HTML(f, joukkue, 0, 0, &malli, sarakkeita, rivi);
    });
    if (tulos != nullptr) *tulos = t;
    return html;
  }

  int joukkueet_ = 0, h21_ = 0;
  unsigned char kokonaisluvut_ = 0;
  char valimerkki_[2] = {};
  int historia_ = 0, varoitukset_ = 0;
};

}  // namespace

// Each column by its field: the placing points and the result only in the
// first column of their kind, the class code in the rank column, names and
// codes escaped, empty cells up to the table's width; a member with neither
// placing nor result points gets no row.
TEST_F(PistejasenetHtml, CellsOfTheMembersRowsByTheLayout) {
  const int m35 = Osa("M<35");
  const int pist = Osa("PIST", false);
  const int j = Joukkue("Kiri & Co");
  Jasen(h21_, 11, "Aho <Antti>", 1, 10, 1200000, "Kiri & Co");
  const int b = Jasen(m35, 21, "Berg \"Bo\"", 1, 0, 1260000, "Kiri & Co");
  // No placing points but 87.4 time points: the member keeps its row, the placing cell holds a
  // space, and the result shows 87 in the brackets instead of the rank.
  kilpailijat[b]->Timepoints = 87.4f;
  // 0.05 placing points and 0.005 time points count as none, so Corn has no row in the expected
  // text.
  const int c = Jasen(h21_, 12, "Corn Cid", 2, 0.05f, 1300000, "Kiri & Co");
  kilpailijat[c]->Timepoints = 0.005f;
  const int d = Jasen(pist, 31, "Dahl Dan", 2, 9.5f, 0, "Kiri & Co");
  kilpailijat[d]->Points = 12.5f;
  // Eight columns drawn into a table of ten give two empty cells at the end of each row. The
  // second 105 stays empty because the first one took the result, and 110 carries the class code.
  const Rivimalli malli =
      Testimalli({Testisarake(22, 'R'), Testisarake(97, 'R'), Testisarake(99, 'L'), Testisarake(102, 'L'),
                  Testisarake(110), Testisarake(105, 'R'), Testisarake(105, 'R'), Testisarake(200, 'R')});
  int tulos = -9;
  const std::string html = Rivit(j, malli, 10, 3, &tulos);
  EXPECT_EQ(tulos, 0);
  const std::string vasen = "<td style='text-align:left;'>", oikea = "<td style='text-align:right;'>";
  // 1200000 ms is printed as 20.00 and 1260000 as 21.00, padded in front. Dahl's class goes by
  // points, so the result there is 12.500 with the rank. The three rows share one row class, as
  // the row number is passed once.
  EXPECT_EQ(html, "<tr class='PARITON'>" + oikea + "10.00</td>" + oikea + "11</td>" + vasen + "Aho &lt;Antti&gt;</td>" +
                      vasen + "Kiri &amp; Co</td><td>H21</td>" + oikea + " 20.00 ( 1.)</td>" + oikea + "</td>" + oikea +
                      "</td><td></td><td></td></tr>\r\n" + "<tr class='PARITON'>" + oikea + " </td>" + oikea +
                      "21</td>" + vasen + "Berg &quot;Bo&quot;</td>" + vasen + "Kiri &amp; Co</td><td>M&lt;35</td>" +
                      oikea + " 21.00 (87)</td>" + oikea + "</td>" + oikea + "</td><td></td><td></td></tr>\r\n" +
                      "<tr class='PARITON'>" + oikea + "9.50</td>" + oikea + "31</td>" + vasen + "Dahl Dan</td>" +
                      vasen + "Kiri &amp; Co</td><td>PIST</td>" + oikea + "12.500 ( 2.)</td>" + oikea + "</td>" +
                      oikea + "</td><td></td><td></td></tr>\r\n");
}

// [Pisteet] kpl 2 and three of the team in one class: the first two in rank
// order; a member passed over for its points takes no place of the quota.
TEST_F(PistejasenetHtml, QuotaOfTwoPerClassInRankOrder) {
  const int j = Joukkue();
  // Made in falling rank order, so that rank, not the order of entry, must decide the output.
  // Kakkonen has no points and is passed over, which leaves the second place of H21 to Kolmonen;
  // Nelonen would be the third.
  Jasen(h21_, 14, "Nelonen", 4, 5);
  Jasen(h21_, 13, "Kolmonen", 3, 6);
  Jasen(h21_, 12, "Kakkonen", 2, 0);  // no points: no row
  Jasen(h21_, 11, "Ykkonen", 1, 8);
  const int m35 = Osa("M35");
  Jasen(m35, 21, "Toinen Sarja", 1, 7);
  const Rivimalli malli = Testimalli({Testisarake(97)});
  // Rows go by rank across the classes: 11 and 21 are both first in their class, and 13 is third.
  EXPECT_EQ(Rivit(j, malli, 1, 2),
            "<tr class='PARILLINEN'><td>11</td></tr>\r\n<tr class='PARILLINEN'><td>21</td></tr>\r\n"
            "<tr class='PARILLINEN'><td>13</td></tr>\r\n");
  pisteasetukset.kpl = 1;
  EXPECT_EQ(Rivit(j, malli, 1, 2),
            "<tr class='PARILLINEN'><td>11</td></tr>\r\n<tr class='PARILLINEN'><td>21</td></tr>\r\n");
}

// The result cell by the member's class and rank.
TEST_F(PistejasenetHtml, ResultTextByClassAndRank) {
  struct Tapaus {
    const char* nimi;
    // Changes the default member, who has rank 1, 10 placing points and 1200000 ms, before the row
    // is written. An ASSERT in it leaves just the function itself.
    std::function<void(PistejasenetHtml&, int sarja, int jasen)> aseta;
    const char* odotettu;  // the two cells: placing points and result
    const char* rivin_luokka = "PARITON";
  };
  const Tapaus tapaukset[] = {
      {"time", [](PistejasenetHtml&, int, int) {}, "<td>10.00</td><td> 20.00 ( 1.)</td>"},
      {"whole placing points", [](PistejasenetHtml&, int, int) { Pisteetkokonaislukuina = 1; },
       "<td>10</td><td> 20.00 ( 1.)</td>"},
      {"time points",
       [](PistejasenetHtml&, int, int k) {
         // With the placing points gone, the brackets switch from the rank to the time points,
         // rounded from 912.6 to 913.
         kilpailijat[k]->Rankpoints = 0;
         kilpailijat[k]->Timepoints = 912.6f;
       },
       "<td> </td><td> 20.00 (913)</td>"},
      {"points",
       [](PistejasenetHtml&, int s, int k) {
         sarjat[s].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
         sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
         kilpailijat[k]->Points = 12.5f;
       },
       "<td>10.00</td><td>12.500 ( 1.)</td>"},
      {"whole points",
       [](PistejasenetHtml&, int s, int k) {
         // This flag drops the decimals of the result, while the placing points keep theirs: those
         // follow Pisteetkokonaislukuina.
         sarjat[s].LiputA = (sarjat[s].LiputA & ~SARJA_A_AJAN_MUKAAN_SIJOITUS) | SARJA_A_KOKONAISLUVUT;
         sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
         kilpailijat[k]->Points = 7;
       },
       "<td>10.00</td><td> 7 ( 1.)</td>"},
      {"other key",
       [](PistejasenetHtml&, int s, int k) {
         sarjat[s].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
         sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_OSAKILPAILUT;
         // With a key that is neither time nor points, Totaltime is shown as hundredths: 12345
         // becomes 123.45.
         kilpailijat[k]->Totaltime = 12345;
       },
       "<td>10.00</td><td>123.45 ( 1.)</td>"},
      {"no rank, out",
       [](PistejasenetHtml&, int, int k) {
         kilpailijat[k]->Rank = 0;
         // The status text takes the place of the time and the rank, and DNF becomes the row class
         // as well.
         kilpailijat[k]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
       },
       "<td>10.00</td><td>DNF</td>", "DNF"},
      {"no rank, final result", [](PistejasenetHtml&, int, int k) { kilpailijat[k]->Rank = 0; },
       "<td>10.00</td><td></td>"},
      {"penalties",
       [](PistejasenetHtml&, int s, int k) {
         // A separator that itself needs escaping, so the cell must show it in escaped form.
         std::strcpy(sakkojen_valimerkki, "&");
         sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
         // The sites at 2500 and 5000 get 1 and 2 penalties below, which the cell adds up to 3.
         for (const std::int32_t matka : {2500, 5000}) ASSERT_GE(Lisaa_Ammuntapaikka(s, matka, 1), 0);
         sarjat[s].ClassPenaltyPoints = 2;
         ASSERT_GE(Aseta_Sakkotietue(k, 2500, 1, 0), 1);
         ASSERT_GE(Aseta_Sakkotietue(k, 5000, 2, 0), 1);
       },
       "<td>10.00</td><td> 20.00 ( 1.) 1&amp;2=3</td>"},
  };
  const Rivimalli malli = Testimalli({Testisarake(22), Testisarake(105)});
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Each case starts from new tables, as the previous one may have changed its class and member.
    // Alusta then makes the classes again, and the two settings that cases alter are reset by
    // hand.
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    Pisteetkokonaislukuina = 0;
    std::strcpy(sakkojen_valimerkki, "+");
    Alusta();
    const int j = Joukkue();
    const int k = Jasen(h21_, 11, "Aho Antti", 1, 10);
    t.aseta(*this, h21_, k);
    EXPECT_EQ(Rivit(j, malli, 2, 1), std::string("<tr class='") + t.rivin_luokka + "'>" + t.odotettu + "</tr>\r\n");
  }
}

// A member with notes gets its comment row under its own, counted in the result.
TEST_F(PistejasenetHtml, CommentRowFollowsTheMember) {
  // Points the settings file into the test's own folder before the comment is stored; TearDown
  // empties the path.
  std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.txt").c_str());
  const int j = Joukkue();
  const int k = Jasen(h21_, 11, "Aho Antti", 1, 10);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(k, "Kaatui <laskussa>"), 1);
  Jasen(h21_, 12, "Berg Bo", 2, 9);
  const Rivimalli malli = Testimalli({Testisarake(97), Testisarake(99)});
  int tulos = -9;
  const std::string html = Rivit(j, malli, 2, 1, &tulos);
  // The result counts comment rows alone: two members and one comment give 1.
  EXPECT_EQ(tulos, 1);
  const std::size_t kommentti = html.find("Kaatui &lt;laskussa&gt;");
  ASSERT_NE(kommentti, std::string::npos) << html;
  EXPECT_LT(html.find("Aho Antti"), kommentti);
  EXPECT_GT(html.find("Berg Bo"), kommentti);
}

// The team's row of a points team total with the member extra rows: the
// members follow, and the page passes an HTML parser with & and < in names.
TEST_F(PistejasenetHtml, TeamRowWithMembersMakesAValidPage) {
  const int j = Joukkue("Kiri & <Co>");
  kilpailijat[j]->Points = 19;
  const int m35 = Osa("M35");
  Jasen(h21_, 11, "Aho & Antti", 1, 10, 1200000, "Kiri & <Co>");
  Jasen(m35, 21, "Berg <Bo>", 2, 9, 1290000, "Kiri & <Co>");
  Jasen(h21_, 12, "Corn Cid", 3, 8, 1310000, "Kiri & <Co>");
  const Rivimalli malli =
      Testimalli({Testisarake(110, 'R'), Testisarake(99, 'L'), Testisarake(102, 'L'), Testisarake(111, 'R')});
  tulostuksen_historia = 8;
  const std::string polku = Polku("sivu.html");
  const int f = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(f, 0);
  Kirjoita_Teksti_Utf8(f,
                       "<!DOCTYPE html>\r\n<html><head><meta charset='utf-8'><title>Seurat</title></head><body>"
                       "<table>\r\n<tr><th>Sija</th><th>Nimi</th><th>Seura</th><th>Pisteet</th></tr>\r\n");
  Kirjoita_Tulosrivi_HTML(f, j, joukkueet_, 1, &malli, 4, 0, 1, 0, 4000);
  Kirjoita_Teksti_Utf8(f, "</table>\r\n</body></html>\r\n");
  Sulje_Tulostiedosto(f, nullptr);
  const std::string sivu = Lue_Html_Sivu_8bit(polku);
  EXPECT_NE(sivu.find("<td style='text-align:left;'>Aho &amp; Antti</td>"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("<td style='text-align:left;'>Berg &lt;Bo&gt;</td>"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find(">M35</td>"), std::string::npos) << sivu;
  EXPECT_EQ(sivu.find("<Bo>"), std::string::npos) << sivu;
  if (Html_Jasennin_Saatavilla()) {
    // Five rows: the heading, the team and three members. H21 has two of the members, which just
    // fits the quota.
    EXPECT_EQ(Tarkista_Html_Sivu(polku), "errors: 0\ntables: 1 rows: 5\n") << sivu;
  }
  if (Chromium_Saatavilla()) {
    bool kuva = false;
    const std::string dom = Chromium_Dom(polku, "pistejasenet_html", &kuva);
    EXPECT_NE(dom.find("Berg &lt;Bo&gt;"), std::string::npos) << dom;
    EXPECT_TRUE(kuva);
  }
}

// A team slot from outside the table or no layout writes nothing.
TEST_F(PistejasenetHtml, SlotOutsideTheTableOrNoLayoutWritesNothing) {
  const int j = Joukkue();
  Jasen(h21_, 11, "Aho Antti", 1, 10);
  const Rivimalli malli = Testimalli({Testisarake(97)});
  for (const int joukkue : {-1, 30000}) {
    SCOPED_TRACE(joukkue);
    int tulos = -9;
    EXPECT_EQ(Rivit(joukkue, malli, 1, 1, &tulos), "");
    EXPECT_EQ(tulos, 0);
  }
  int tulos = -9;
  // Rivit takes the layout by reference and cannot pass a missing one, so the writer is called
  // directly.
  EXPECT_EQ(Tulostiedoston_Sisalto(Polku("rivit.htm"),
                                   [&](int f) { tulos = Kirjoita_Joukkueen_Pistejasenet_HTML(f, j, 0, 0, nullptr, 1, 1); }),
            "");
  EXPECT_EQ(tulos, 0);
}

// A member list printed on one thread while another writes the same class's
// HTML rows: each gives what it gives when it runs alone.
TEST_F(PistejasenetHtml, PrintedListAndOnlineRowsAtOnceGiveTheLoneRunsRows) {
  const int j = Joukkue();
  const int m35 = Osa("M35");
  for (int i = 0; i < 4; ++i) {
    char nimi[16];
    std::snprintf(nimi, sizeof nimi, "Hiihtaja %d", i + 1);
    // Four members per class with a quota of two, so each lone run below has 2 x 2 = 4 rows.
    Jasen(h21_, 11 + i, nimi, i + 1, static_cast<float>(10 - i), 1200000 + i * 1000);
    std::snprintf(nimi, sizeof nimi, "Luistelija %d", i + 1);
    Jasen(m35, 21 + i, nimi, i + 1, static_cast<float>(9 - i), 1300000 + i * 1000);
  }
  const Rivimalli malli = Testimalli({Testisarake(97), Testisarake(99), Testisarake(105)});
  const auto Tekstina = [&](const std::string& nimi) {
    return Tulostiedoston_Sisalto(Polku(nimi), [&](int f) { Kirjoita_Joukkueen_Jasenet(f, joukkueet_, j); });
  };
  const auto Html = [&](const std::string& nimi) {
    return Tulostiedoston_Sisalto(Polku(nimi),
                                  [&](int f) { Kirjoita_Joukkueen_Pistejasenet_HTML(f, j, 0, 0, &malli, 3, 1); });
  };
  // The lone runs come first and are what the parallel ones are compared with.
  const std::string teksti_yksin = Tekstina("yksin.txt");
  const std::string html_yksin = Html("yksin.htm");
  ASSERT_EQ(Jaa_Riveiksi(teksti_yksin).size(), 4u);
  ASSERT_EQ(Jaa_Riveiksi(html_yksin).size(), 4u);

  constexpr int KIERROKSIA = 300;
  // Sized in advance: the thread fills htmlt and the main thread tekstit, so neither vector grows
  // or is shared while both run. The output files have different names too.
  std::vector<std::string> htmlt(KIERROKSIA);
  std::vector<std::string> tekstit(KIERROKSIA);
  std::thread online([&] {
    for (int i = 0; i < KIERROKSIA; ++i) htmlt[static_cast<std::size_t>(i)] = Html("online.htm");
  });
  for (int i = 0; i < KIERROKSIA; ++i) tekstit[static_cast<std::size_t>(i)] = Tekstina("lista.txt");
  online.join();
  // Counts the differing runs of both kinds, up to 600, so that a failure gives one number.
  int eri = 0;
  for (int i = 0; i < KIERROKSIA; ++i) {
    if (tekstit[static_cast<std::size_t>(i)] != teksti_yksin) ++eri;
    if (htmlt[static_cast<std::size_t>(i)] != html_yksin) ++eri;
  }
  EXPECT_EQ(eri, 0);
}
