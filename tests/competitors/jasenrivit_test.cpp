// Member lines of club and team totals under the team's line of a printed list.
#include "competitors/jasenrivit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "results/joukkuetulokset.h"
#include "support/testikansio.h"

namespace {

constexpr std::uint32_t SEUROITTAIN = 10u << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO;

class Jasenrivit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    pisteasetukset.kpl = 2;
    joukkueet_ = Tee_Testisarja("SEURAT");
    h21_ = Osa("H21");
    h35_ = Osa("H35");
    ASSERT_GE(h35_, 1);
    sarjat[joukkueet_].LiputB = SARJATYYPPI_JOUKKUE | SEUROITTAIN;
    sarjat[joukkueet_].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[joukkueet_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  }
  void TearDown() override {
    pisteasetukset.kpl = 2;
    asetustiedosto[0] = '\0';
    Kisatesti::TearDown();
  }
  int Osa(const char* koodi) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GE(s, 1);
    if (s < 1) return s;
    sarjat[s].SumClass = sarjat[joukkueet_].Cluniqid;
    sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[s].Precision = '=';
    return s;
  }
  int Jasen(int sarja, int numero, const char* nimi, std::int32_t aika, int sija, const char* seura = "Kiri") {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura, sizeof kilpailijat[k]->Clubname);
    kilpailijat[k]->Totaltime = aika;
    kilpailijat[k]->Rank = static_cast<std::int16_t>(sija);
    kilpailijat[k]->TeamID = 0;
    return k;
  }
  int Joukkue(const char* seura = "Kiri") { return Jasen(joukkueet_, 900, seura, 0, 0, seura); }
  // The lines the writer prints into a file, and its result.
  std::vector<std::string> Rivit(int (*kirjoittaja)(int, int, int), int joukkue, int* tulos = nullptr) {
    int t = -99;
    const std::string teksti =
        Tulostiedoston_Sisalto(Polku("jasenet.txt"), [&](int f) { t = kirjoittaja(f, joukkueet_, joukkue); });
    if (tulos != nullptr) *tulos = t;
    return Jaa_Riveiksi(teksti);
  }

  int joukkueet_ = 0, h21_ = 0, h35_ = 0;
};

// Kind 27: code at 2, bib at 9, name at 14, running total at 38, own time at
// 50, the rank two columns after it.
std::string Aikarivi(const char* koodi, const char* numero, const char* nimi, const char* summa, const char* aika,
                     std::size_t sijan_sarake, const char* sija) {
  if (sija[0] == '\0') return Sarakerivi({{2, koodi}, {9, numero}, {14, nimi}, {38, summa}, {50, aika}});
  return Sarakerivi({{2, koodi}, {9, numero}, {14, nimi}, {38, summa}, {50, aika}, {sijan_sarake, sija}});
}

// Kind 36: placing points at 38 instead of the running total.
std::string Pisterivi(const char* koodi, const char* numero, const char* nimi, const char* pisteet, const char* aika,
                      std::size_t sijan_sarake, const char* sija) {
  if (sija[0] == '\0') return Sarakerivi({{2, koodi}, {9, numero}, {14, nimi}, {38, pisteet}, {50, aika}});
  return Sarakerivi({{2, koodi}, {9, numero}, {14, nimi}, {38, pisteet}, {50, aika}, {sijan_sarake, sija}});
}

}  // namespace

// Three of the club in H21 with a quota of two: the third gets no line, in
// either writer, while H35 still gives its member.
TEST_F(Jasenrivit, QuotaOfTwoLeavesTheThirdOfOneClassOut) {
  struct Tapaus {
    const char* nimi;
    int (*kirjoittaja)(int, int, int);
    std::vector<std::string> odotetut;
  };
  const Tapaus tapaukset[] = {
      {"times",
       Tulosta_Jasenrivit_Ajat,
       {Aikarivi("H21", " 11", "Aho Antti", " 20.00", " 20.00", 58, "( 1.)"),
        Aikarivi("H21", " 12", "Berg Bo", " 41.00", " 21.00", 58, "( 2.)"),
        Aikarivi("H35", " 21", "Dahl Dan", " 1.03.00", " 22.00", 58, "( 1.)")}},
      {"points",
       Tulosta_Jasenrivit_Pisteet,
       {Pisterivi("H21", " 11", "Aho Antti", " 10.00", " 20.00", 58, "( 1.)"),
        Pisterivi("H21", " 12", "Berg Bo", "  9.00", " 21.00", 58, "( 2.)"),
        Pisterivi("H35", " 21", "Dahl Dan", "  8.00", " 22.00", 58, "( 1.)")}},
  };
  const int j = Joukkue();
  const int a = Jasen(h21_, 11, "Aho Antti", 1200000, 1);
  const int b = Jasen(h21_, 12, "Berg Bo", 1260000, 2);
  const int c = Jasen(h21_, 13, "Corn Cid", 1290000, 3);
  const int d = Jasen(h35_, 21, "Dahl Dan", 1320000, 1);
  kilpailijat[a]->Rankpoints = 10;
  kilpailijat[b]->Rankpoints = 9;
  kilpailijat[c]->Rankpoints = 8.5f;
  kilpailijat[d]->Rankpoints = 8;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    int tulos = -9;
    EXPECT_EQ(Rivit(t.kirjoittaja, j, &tulos), t.odotetut);
    // The time writer counts its lines, the points writer the members found.
    EXPECT_EQ(tulos, t.kirjoittaja == Tulosta_Jasenrivit_Ajat ? 3 : 4);
  }
  // A quota of three lets the third in.
  pisteasetukset.kpl = 3;
  EXPECT_EQ(Rivit(Tulosta_Jasenrivit_Ajat, j).size(), 4u);
}

// Teamsize 3 of five members: the three best, wherever they stand in the
// table, and the running total ends at the team's own summed time.
TEST_F(Jasenrivit, TeamsizeThreeOfFiveEndsAtTheTeamsTime) {
  sarjat[joukkueet_].Teamsize = 3;
  pisteasetukset.kpl = 5;
  // The slowest are entered first.
  Jasen(h21_, 13, "Corn Cid", 1500000, 3);
  Jasen(h35_, 22, "Eklund Eero", 1400000, 2);
  Jasen(h21_, 11, "Aho Antti", 1200000, 1);
  Jasen(h35_, 21, "Dahl Dan", 1260000, 1);
  Jasen(h21_, 12, "Berg Bo", 1320000, 2);
  const int j = Joukkue();
  std::vector<std::int16_t> tyo(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 2);
  Laske_Joukkueen_Tulos(j, tyo.data());
  ASSERT_EQ(kilpailijat[j]->Totaltime, 3780000);  // 20:00 + 21:00 + 22:00

  int tulos = -9;
  const std::vector<std::string> rivit = Rivit(Tulosta_Jasenrivit_Ajat, j, &tulos);
  EXPECT_EQ(tulos, 3);
  EXPECT_EQ(rivit, (std::vector<std::string>{
                       Aikarivi("H21", " 11", "Aho Antti", " 20.00", " 20.00", 58, "( 1.)"),
                       Aikarivi("H35", " 21", "Dahl Dan", " 41.00", " 21.00", 58, "( 1.)"),
                       Aikarivi("H21", " 12", "Berg Bo", " 1.03.00", " 22.00", 58, "( 2.)"),
                   }));
}

// "Erillinen kokoonpano": the line-up's members by team id in bib order, the
// class quota lifted, up to Teamsize.
TEST_F(Jasenrivit, OwnLineUpListsEveryMemberByBibUpToTeamsize) {
  Sarja& js = sarjat[joukkueet_];
  js.LiputB |= SARJA_B_ERILLINEN_KOKOONPANO;
  const int miehisto = Tee_Testisarja("MIEH");
  ASSERT_GE(miehisto, 1);
  sarjat[miehisto].LiputB = SARJATYYPPI_MIEHISTO;
  const int j = Joukkue();
  kilpailijat[j]->TeamID = 7;
  for (const int numero : {33, 31, 34, 32}) {
    char nimi[16];
    std::snprintf(nimi, sizeof nimi, "Soutaja %d", numero);
    kilpailijat[Jasen(miehisto, numero, nimi, 0, 0)]->TeamID = 7;
  }
  kilpailijat[Jasen(miehisto, 35, "Muu Joukkue", 0, 0)]->TeamID = 8;
  const std::vector<std::string> kaikki = {Sarakerivi({{7, "Soutaja 31"}}), Sarakerivi({{7, "Soutaja 32"}}),
                                           Sarakerivi({{7, "Soutaja 33"}}), Sarakerivi({{7, "Soutaja 34"}})};
  EXPECT_EQ(Rivit(Tulosta_Jasenrivit_Ajat, j), kaikki);
  js.Teamsize = 3;
  EXPECT_EQ(Rivit(Tulosta_Jasenrivit_Ajat, j), std::vector<std::string>(kaikki.begin(), kaikki.begin() + 3));
}

// "Yhden tulos otetaan": the lines carry no rank, in either writer.
TEST_F(Jasenrivit, OneResultTakenPrintsNoRanks) {
  sarjat[joukkueet_].LiputB |= SARJA_B_YHDEN_TULOS;
  const int j = Joukkue();
  kilpailijat[Jasen(h21_, 11, "Aho Antti", 1200000, 1)]->Rankpoints = 10;
  kilpailijat[Jasen(h35_, 21, "Dahl Dan", 1260000, 2)]->Rankpoints = 9;
  EXPECT_EQ(Rivit(Tulosta_Jasenrivit_Ajat, j),
            (std::vector<std::string>{Aikarivi("H21", " 11", "Aho Antti", " 20.00", " 20.00", 58, ""),
                                      Aikarivi("H35", " 21", "Dahl Dan", " 41.00", " 21.00", 58, "")}));
  EXPECT_EQ(Rivit(Tulosta_Jasenrivit_Pisteet, j),
            (std::vector<std::string>{Pisterivi("H21", " 11", "Aho Antti", " 10.00", " 20.00", 58, ""),
                                      Pisterivi("H35", " 21", "Dahl Dan", "  9.00", " 21.00", 58, "")}));
}

// The class chooses the writer: points classes the points lines, moose
// skiing ranked by points none, every other class the time lines.
TEST_F(Jasenrivit, ClassChoosesTheWriter) {
  struct Tapaus {
    int avain;
    int laji;
    std::vector<std::string> odotetut;
  };
  const Tapaus tapaukset[] = {
      {JARJESTYSKENTTA_TULOS, 0, {Aikarivi("H21", " 11", "Aho Antti", " 20.00", " 20.00", 58, "( 1.)")}},
      {JARJESTYSKENTTA_PISTEET, 0, {Pisterivi("H21", " 11", "Aho Antti", " 10.00", " 20.00", 58, "( 1.)")}},
      {JARJESTYSKENTTA_PISTEET, LAJI_HIRVENHIIHTO, {}},
      {JARJESTYSKENTTA_TULOS,
       LAJI_HIRVENHIIHTO,
       {Aikarivi("H21", " 11", "Aho Antti", " 20.00", " 20.00", 58, "( 1.)")}},
  };
  const int j = Joukkue();
  kilpailijat[Jasen(h21_, 11, "Aho Antti", 1200000, 1)]->Rankpoints = 10;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.avain << " " << t.laji);
    sarjat[joukkueet_].BestSeqFields_First = static_cast<std::uint8_t>(t.avain);
    sarjat[joukkueet_].Sporttype_Family = static_cast<std::uint8_t>(t.laji);
    int tulos = -9;
    EXPECT_EQ(Rivit(Kirjoita_Joukkueen_Jasenet, j, &tulos), t.odotetut);
    EXPECT_EQ(tulos, static_cast<int>(t.odotetut.size()));
  }
}

// A member with notes has them after its line; an absent member has no line.
TEST_F(Jasenrivit, NotesFollowTheMembersLineAndAbsentMembersAreLeftOut) {
  std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.txt").c_str());
  const int j = Joukkue();
  const int a = Jasen(h21_, 11, "Aho Antti", 1200000, 1);
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(a, "Kaatui laskussa"), 1);
  const int poissa = Jasen(h21_, 12, "Berg Bo", 0, 0);
  kilpailijat[poissa]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNS;
  const std::vector<std::string> rivit = Rivit(Tulosta_Jasenrivit_Ajat, j);
  ASSERT_GE(rivit.size(), 2u);
  EXPECT_EQ(rivit[0], Aikarivi("H21", " 11", "Aho Antti", " 20.00", " 20.00", 58, "( 1.)"));
  EXPECT_NE(rivit[1].find("Kaatui laskussa"), std::string::npos) << rivit[1];
  for (const std::string& r : rivit) EXPECT_EQ(r.find("Berg Bo"), std::string::npos) << r;
}

// A class or team slot from outside the tables writes nothing and gives 0.
TEST_F(Jasenrivit, SlotsOutsideTheTablesWriteNothing) {
  const int j = Joukkue();
  kilpailijat[Jasen(h21_, 11, "Aho Antti", 1200000, 1)]->Rankpoints = 10;
  struct Tapaus {
    int sarja;
    int joukkue;
  };
  const Tapaus tapaukset[] = {{-1, j}, {MaximiSarjat, j}, {30000, j}, {joukkueet_, -1}, {joukkueet_, 30000}};
  for (int (*kirjoittaja)(int, int, int) :
       {Kirjoita_Joukkueen_Jasenet, Tulosta_Jasenrivit_Ajat, Tulosta_Jasenrivit_Pisteet}) {
    for (const Tapaus& t : tapaukset) {
      SCOPED_TRACE(testing::Message() << t.sarja << " " << t.joukkue);
      int tulos = -9;
      const std::string teksti =
          Tulostiedoston_Sisalto(Polku("tyhja.txt"), [&](int f) { tulos = kirjoittaja(f, t.sarja, t.joukkue); });
      EXPECT_EQ(tulos, 0);
      EXPECT_EQ(teksti, "");
    }
  }
}
