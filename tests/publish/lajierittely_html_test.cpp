// HTML rows under a result row: the breakdown of a total over its part
// classes and a team's member rows, written into an output file.
#include "publish/lajierittely_html.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "publish/html_tulokset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "results/tulosteet.h"
#include "support/testikansio.h"

namespace {

// Checks two kinds of HTML rows that follow a result row: how a total divides over its part
// classes, and who the members of a team are. The first fixture makes a total class whose parts
// point to it and match a competitor by name; the second builds on it with a team class that finds
// its members by club or by team id. Records go into the shared tables, a writer runs on an open
// output file, and the text read back is compared whole or by its row count.
constexpr int NIMELLA = 3;       // individual matching by name
constexpr int SEUROITTAIN = 10;  // team matching by club

Rivimalli::Sarake Sarake(short kentta, char tasaus) {
  Rivimalli::Sarake s{};
  s.kentta = kentta;
  s.merkit[0] = s.merkit[1] = '_';
  // The letter picks the style of a filled cell: 'L' gives text-align:left, 'R' text-align:right
  // and '_' a plain td. In the breakdown rows an empty cell has no style, whatever its letter.
  s.tasaus = tasaus;
  return s;
}

Rivimalli Malli(std::initializer_list<Rivimalli::Sarake> sarakkeet) {
  Rivimalli malli{};
  malli.sarakkeita = 0;
  for (const Rivimalli::Sarake& s : sarakkeet) malli.sarake[malli.sarakkeita++] = s;
  // The running count has passed the last column here, so this entry ends the layout, and the
  // column table must have room for it.
  malli.sarake[malli.sarakkeita].kentta = -1;
  return malli;
}

class LajierittelyHtml : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A failed assertion in the base SetUp returns from that function only, so the failure is
    // asked for before the tables are used.
    if (HasFatalFailure()) return;
    summa_ = Tee_Testisarja("YHT");
    ASSERT_GE(summa_, 1);
    Sarja& s = sarjat[summa_];
    // The type, matching and summing bits are cleared before the new ones go in; or-ing alone
    // would mix them with the values the class was made with. The summing bits stay at zero.
    s.LiputB = (s.LiputB & ~(SARJA_B_TYYPPI_MASKI | SARJA_B_YKSILON_KOHDISTUS_MASKI | SARJA_B_SUMMAUS_MASKI)) |
               SARJATYYPPI_KOKONAISTULOS | (NIMELLA << SARJA_B_YKSILON_KOHDISTUS_SIIRTO);
  }

  int Osa(const char* koodi) {
    const int o = Tee_Testisarja(koodi);
    EXPECT_GE(o, 1);
    // SumClass ties the part to the total class by its index. The tests expect the parts in the
    // order in which they were made.
    if (o >= 1)
      sarjat[o].SumClass = static_cast<std::int16_t>(summa_), sarjat[o].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    return o;
  }
  int Tietue(int sarja, const char* nimi, std::int32_t tulos, int sija, const char* seura = "Kiri") {
    // The bib number is 100 plus the number of slots taken, so it grows with the table and
    // same-named records in different classes need no number from the caller. The early return
    // keeps a failed add from being used as an index.
    const int k = Lisaa_Kilpailija(sarja, 100 + Kilpailijoita_Varattu(), nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    kilpailijat[k]->Totaltime = tulos;
    kilpailijat[k]->Rank = static_cast<std::int16_t>(sija);
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura, sizeof kilpailijat[k]->Clubname);
    return k;
  }
  std::string Kirjoitettu(const std::function<void(int)>& kirjoita) {
    return Tulostiedoston_Sisalto(Polku("rivi.htm"), kirjoita);
  }

  int summa_ = 0;
};

TEST_F(LajierittelyHtml, EachNameOrClubCellTakesTheNextPartAndOtherCellsAreEmpty) {
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  Tietue(Osa("P1"), "Aho Antti", 65400, 2);
  Osa("P2");  // the athlete has no record there: an empty value
  const int dnf = Tietue(Osa("P3"), "Aho Antti", 0, 0);
  // A zero time alone prints as ( - ), as another test here shows; with these flags it prints as
  // (DNF).
  kilpailijat[dnf]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
  // Fields 99 and 102 take one part each, so three parts make two rows: P1 and P2, then P3 and an
  // empty cell. Field 110 stays empty. The time 65400 ms is 1:05.4, and row number 4 makes both
  // rows PARILLINEN.
  const Rivimalli malli = Malli({Sarake(110, 'R'), Sarake(99, 'L'), Sarake(102, 'L')});
  int riveja = -1;
  const std::string html = Kirjoitettu([&](int f) { riveja = Kirjoita_Lajierittely_HTML(f, k, summa_, &malli, 3, 4); });
  EXPECT_EQ(riveja, 2);
  EXPECT_EQ(html,
            "<tr class='PARILLINEN'><td></td><td style='text-align:left;'>P1 (Sija) 1:05.4 (2) </td>"
            "<td style='text-align:left;'>P2 (Sija) </td></tr>\r\n"
            "<tr class='PARILLINEN'><td></td><td style='text-align:left;'>P3 (Sija)  - (DNF)</td><td></td></tr>\r\n");
}

TEST_F(LajierittelyHtml, LayoutWithoutNameInfoOrClubGetsOneRowOfEmptyCells) {
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  Tietue(Osa("P1"), "Aho Antti", 65400, 2);
  Tietue(Osa("P2"), "Aho Antti", 66400, 3);
  // Neither field can hold a part, so the two parts are not spread over rows: a single row of
  // empty cells is written, and the count is 1.
  const Rivimalli malli = Malli({Sarake(110, 'R'), Sarake(105, 'R')});
  int riveja = -1;
  EXPECT_EQ(Kirjoitettu([&](int f) { riveja = Kirjoita_Lajierittely_HTML(f, k, summa_, &malli, 2, 1); }),
            "<tr class='PARITON'><td></td><td></td></tr>\r\n");
  EXPECT_EQ(riveja, 1);
}

TEST_F(LajierittelyHtml, PartCodesAreEscapedAndSkatingPartsShowTheirDistance) {
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  Tietue(Osa("A<B"), "Aho Antti", 0, 0);  // no result: " - ( - )"
  const int m500 = Osa("500");
  // A skating part is labelled by its distance in place of its code and (Sija). The 500, which has
  // the metres flag, reads 500 m. and the 5000, which is not given it, reads 5.000 km. The time
  // 38120 ms is shown to a tenth, 38.1.
  sarjat[m500].Sporttype_Family = LAJI_PIKALUISTELU;
  sarjat[m500].Distance = 500;
  sarjat[m500].LiputA |= SARJA_A_MATKAT_METREINA;
  const int km5 = Osa("5K");
  sarjat[km5].Sporttype_Family = LAJI_PIKALUISTELU;
  sarjat[km5].Distance = 5000;
  Tietue(m500, "Aho Antti", 38120, 1);
  Tietue(km5, "Aho Antti", 401000, 2);
  const Rivimalli malli = Malli({Sarake(99, '_')});
  EXPECT_EQ(Kirjoitettu([&](int f) { Kirjoita_Lajierittely_HTML(f, k, summa_, &malli, 1, 0); }),
            "<tr class='PARILLINEN'><td>A&lt;B (Sija)  - ( - )</td></tr>\r\n"
            "<tr class='PARILLINEN'><td>500 m.  38.1 (1) </td></tr>\r\n"
            "<tr class='PARILLINEN'><td>  5.000 km  6:41.0 (2) </td></tr>\r\n");
}

TEST_F(LajierittelyHtml, ResultRowWithExtraRowKindTwelveEndsWithTheBreakdown) {
  const int k = Tietue(summa_, "Aho Antti", 65400, 1);
  Tietue(Osa("P1"), "Aho Antti", 65400, 2);
  const Rivimalli malli = Malli({Sarake(99, '_')});
  const int historia = tulostuksen_historia;
  // Kind 12 makes the result row writer add the breakdown. It goes on with the same row number, 1,
  // so both rows are PARITON.
  tulostuksen_historia = 12;
  const std::string html =
      Kirjoitettu([&](int f) { Kirjoita_Tulosrivi_HTML(f, k, summa_, 1, &malli, 1, 0, 1, 65400, 4000); });
  tulostuksen_historia = historia;
  EXPECT_EQ(
      html,
      "<tr class='PARITON'><td>Aho Antti</td></tr>\r\n<tr class='PARITON'><td>P1 (Sija) 1:05.4 (2) </td></tr>\r\n");
}

TEST_F(LajierittelyHtml, ClassWithoutPartsWritesNothing) {
  const int k = Tietue(summa_, "Aho Antti", 0, 1);
  const Rivimalli malli = Malli({Sarake(99, 'L')});
  int riveja = -1;
  // No part points to this class, so not even a row of empty cells appears and the count is 0,
  // unlike a class that has parts but no column for them.
  EXPECT_EQ(Kirjoitettu([&](int f) { riveja = Kirjoita_Lajierittely_HTML(f, k, summa_, &malli, 1, 0); }), "");
  EXPECT_EQ(riveja, 0);
}

// ---- Team members -------------------------------------------------------------------------

class JoukkueenJasenetHtml : public LajierittelyHtml {
 protected:
  void SetUp() override {
    LajierittelyHtml::SetUp();
    if (HasFatalFailure()) return;
    joukkueet_ = Tee_Testisarja("JOUK");
    jasenet_ = Tee_Testisarja("H21");
    ASSERT_GE(jasenet_, 1);
    Sarja& j = sarjat[joukkueet_];
    j.LiputB = (j.LiputB & ~(SARJA_B_TYYPPI_MASKI | SARJA_B_JOUKKUEEN_KOHDISTUS_MASKI)) | SARJATYYPPI_JOUKKUE |
               (SEUROITTAIN << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO);
    // The member class is tied to the team class by a SumClass equal to its Cluniqid, here 77 on
    // both sides. The team's own record gets the club Kiri by default, as the members do, and
    // matching by club joins them.
    j.Cluniqid = 77;
    sarjat[jasenet_].SumClass = 77;
    joukkue_ = Tietue(joukkueet_, "Kiri", 900000, 1);
  }
  // The value passed out through tulos is a status and not a row count: 0 when rows were written,
  // -2 for a team without members. A caller that needs just the text leaves the pointer out.
  std::string Jasenet(const Rivimalli& malli, int* tulos = nullptr) {
    return Kirjoitettu([&](int f) {
      const int t = Kirjoita_Joukkueen_Jasenet_HTML(f, static_cast<std::int16_t>(joukkue_), &malli, 2, 2);
      if (tulos != nullptr) *tulos = t;
    });
  }
  int joukkueet_ = 0, jasenet_ = 0, joukkue_ = -1;
};

TEST_F(JoukkueenJasenetHtml, RowsUpToLegsOfARelayOrTeamsizeOtherwise) {
  const char* nimet[] = {"Aho Antti", "Eno Eero", "Oja Olli", "Uro Urho", "Ylä Yrjö"};
  for (int i = 0; i < 5; ++i) Tietue(jasenet_, nimet[i], 300000 + 1000 * i, i + 1);
  Tietue(jasenet_, "Muu Matti", 200000, 1, "Muu");  // another club
  const Rivimalli malli = Malli({Sarake(110, 'R'), Sarake(99, 'L')});
  const struct {
    bool viesti;
    std::uint8_t legs, koko;
    int riveja;
  } tapaukset[] = {{true, 4, 2, 4}, {false, 4, 2, 2}, {false, 0, 0, 5}, {true, 0, 3, 5}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.viesti << " " << int{t.legs} << " " << int{t.koko});
    Sarja& j = sarjat[joukkueet_];
    j.LiputC = t.viesti ? (j.LiputC | SARJA_C_VIESTIN_SARJA) : (j.LiputC & ~SARJA_C_VIESTIN_SARJA);
    j.Legs = t.legs;
    j.Teamsize = t.koko;
    int tulos = -9;
    const std::string html = Jasenet(malli, &tulos);
    EXPECT_EQ(tulos, 0);
    int riveja = 0;
    for (std::size_t p = html.find("<tr"); p != std::string::npos; p = html.find("<tr", p + 1)) ++riveja;
    EXPECT_EQ(riveja, t.riveja);
    EXPECT_EQ(html.find("Muu Matti"), std::string::npos);
  }
  // The loop has left the class a relay with a Teamsize of 3, so both are set again; two of the
  // five members are then expected.
  sarjat[joukkueet_].LiputC &= ~SARJA_C_VIESTIN_SARJA;
  sarjat[joukkueet_].Teamsize = 2;
  EXPECT_EQ(
      Jasenet(malli),
      "<tr class='PARILLINEN'><td style='text-align:right;'>1.</td><td style='text-align:left;'>Aho Antti</td></tr>\r\n"
      "<tr class='PARILLINEN'><td style='text-align:right;'>2.</td><td style='text-align:left;'>Eno "
      "Eero</td></tr>\r\n");
}

TEST_F(JoukkueenJasenetHtml, AbsentMembersLeftOutUnlessTheLineUpIsSeparate) {
  const int toinen = Tietue(jasenet_, "Oja Olli", 300000, 1);
  Tietue(jasenet_, "Muu Matti", 310000, 2, "Muu");  // another club and team
  const int poissa = Tietue(jasenet_, "Aho Antti", 0, 0);
  kilpailijat[poissa]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNS;
  const Rivimalli malli = Malli({Sarake(99, 'L')});
  EXPECT_EQ(Jasenet(malli), "<tr class='PARILLINEN'><td style='text-align:left;'>Oja Olli</td></tr>\r\n");
  // A separate line-up goes by the team id, in name order, the absent one kept.
  sarjat[joukkueet_].LiputB |= SARJA_B_ERILLINEN_KOKOONPANO;
  // The team and two members share id 5, while Muu Matti is not given it and stays out. Oja Olli
  // was added first and has a rank, yet Aho Antti comes before him by name, with DNS as the row's
  // class in place of the odd or even one.
  for (const int k : {joukkue_, poissa, toinen}) kilpailijat[k]->TeamID = 5;
  EXPECT_EQ(Jasenet(malli),
            "<tr class='DNS'><td style='text-align:left;'>Aho Antti</td></tr>\r\n"
            "<tr class='PARILLINEN'><td style='text-align:left;'>Oja Olli</td></tr>\r\n");
}

TEST_F(JoukkueenJasenetHtml, TeamWithoutMembersGivesMinusTwo) {
  const Rivimalli malli = Malli({Sarake(99, 'L')});
  int tulos = 0;
  EXPECT_EQ(Jasenet(malli, &tulos), "");
  EXPECT_EQ(tulos, -2);
}

}  // namespace
