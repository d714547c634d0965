// Relay line-ups of a class, read back from the print file.
#include "results/laajat_tulosteet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

// Times of day are milliseconds from midnight: 10 x 3600 x 1000 = 36000000, printed as 10.00.00,
// so KLO_10 + 60000 prints as 10.01.00.
constexpr std::uint32_t KLO_10 = 36000000;

// Team records live in the class viesti_ and their runners in a separate class osuus_; the two are
// tied together by TeamID alone. A test builds both with Joukkue and Juoksija, passes the team
// slots as a list ended by -1, and reads the result back from the file that SetUp opened for
// printing.
class Viestikokoonpanot : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // These settings are globals shared by the whole test program, so their values are kept here
    // and put back in TearDown.
    dns_ = DNS, seurat_ = Kokoonpanonseuranimet;
    sarake1_ = Startlistcol1, sarake2_ = Startlistcol2;
    DNS = 0, Kokoonpanonseuranimet = 0;
    // "Tyhjä": no extra columns in the member lines.
    Startlistcol1 = 8, Startlistcol2 = 8;
    ei_sivun_aikaleimaa = true;
    viesti_ = Tee_Testisarja("VIESTI", 1);
    osuus_ = Tee_Testisarja("V-OS", 500);
    // Later code uses the return value as an index to sarjat, so a failed creation must stop the
    // set-up here. A fatal failure in SetUp also skips the test body.
    ASSERT_GT(viesti_, 0);
    ASSERT_GT(osuus_, 0);
    // Only the class type bits are replaced; the other bits of LiputB stay as Tee_Testisarja left
    // them.
    sarjat[viesti_].LiputB = (sarjat[viesti_].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
    sarjat[viesti_].Legs = 3;
    // This is the time printed for a team whose own Starttime is 0.
    sarjat[viesti_].Firststart = static_cast<std::int32_t>(KLO_10);
    tiedosto_ = Polku("kokoonpanot.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_);
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the print file is closed before the base class
    // ends its part.
    Lopeta_Tulostus_Tiedostoon();
    ei_sivun_aikaleimaa = false;
    DNS = dns_, Kokoonpanonseuranimet = seurat_;
    Startlistcol1 = sarake1_, Startlistcol2 = sarake2_;
    Kisatesti::TearDown();
  }
  // A team record (leg 0) of the relay class; its slot.
  std::int16_t Joukkue(int numero, const char* nimi, std::uint16_t tunnus, std::uint32_t lahto = 0) {
    const int k = Lisaa_Kilpailija(viesti_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    // EXPECT_GE does not stop the helper, so a failed insert has to return before the record is
    // used. The -1 it returns is also the list terminator, so such a slot would end the list
    // early.
    if (k < 0) return -1;
    Kilpailija* j = Kilpailija_Paikassa(k);
    j->TeamID = tunnus;
    // Leg 0 makes the record a team; the runners have legs from 1 up.
    j->Legno = 0;
    j->Starttime = lahto;
    Kopioi_Teksti_Kenttaan(j->Clubname, "Kiri", sizeof j->Clubname);
    return static_cast<std::int16_t>(k);
  }
  // A runner of the team's leg.
  std::int16_t Juoksija(std::uint16_t tunnus, int osuus, int numero, const char* nimi, const char* seura) {
    // The runner goes into osuus_, not the relay class, so a line-up is found only if the search
    // goes by TeamID and Legno across classes.
    const int k = Lisaa_Kilpailija(osuus_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    Kilpailija* j = Kilpailija_Paikassa(k);
    j->TeamID = tunnus;
    j->Legno = static_cast<std::uint8_t>(osuus);
    Kopioi_Teksti_Kenttaan(j->Clubname, seura, sizeof j->Clubname);
    return static_cast<std::int16_t>(k);
  }
  std::vector<std::string> Rivit() {
    // The text may still be in the stdio buffer, and the file is read back by its path, so it is
    // flushed first.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }
  // The printed lines from the first one that contains the text on.
  std::vector<std::string> Alkaen(const std::string& teksti) {
    const std::vector<std::string> rivit = Rivit();
    for (std::size_t i = 0; i < rivit.size(); ++i)
      if (rivit[i].find(teksti) != std::string::npos) return {rivit.begin() + static_cast<long>(i), rivit.end()};
    // With no match the result is empty, and the size assertion in the calling test fails before a
    // line is indexed.
    return {};
  }
  static int Kertaa(const std::vector<std::string>& rivit, const std::string& mita) {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds 1.
    for (const auto& r : rivit) n += r.find(mita) != std::string::npos ? 1 : 0;
    return n;
  }

  int viesti_ = 0, osuus_ = 0;
  std::string tiedosto_;
  unsigned char dns_ = 0, seurat_ = 0;
  std::int16_t sarake1_ = 0, sarake2_ = 0;
};

// The runners are added as legs 3, 1, 2 and expected as 1, 2, 3, so the order has to come from
// Legno and not from the order of insertion.
TEST_F(Viestikokoonpanot, TeamLineThenItsLegRunnersInLegOrder) {
  const std::int16_t a = Joukkue(1, "Kiri 1", 71, KLO_10 + 60000);
  Juoksija(71, 3, 503, "Kolmas Kalle", "Kiri");
  Juoksija(71, 1, 501, "Eka Eero", "Kiri");
  Juoksija(71, 2, 502, "Toka Tuomas", "Kiri");
  const std::int16_t lista[] = {a, -1};
  // The return value counts teams, not lines: 1 here, although four lines are printed.
  EXPECT_EQ(Tulosta_Viestikokoonpanot(-1, static_cast<std::int16_t>(viesti_), lista), 1);
  const std::vector<std::string> rivit = Alkaen("Kiri 1");
  ASSERT_EQ(rivit.size(), 4u) << Lue_Tiedosto(tiedosto_);
  EXPECT_EQ(rivit[0], "VIESTI      1  Kiri 1                   Kiri                          10.01.00");
  EXPECT_EQ(rivit[1], "                       501    Eka Eero");
  EXPECT_EQ(rivit[2], "                       502    Toka Tuomas");
  EXPECT_EQ(rivit[3], "                       503    Kolmas Kalle");
  // The class block is headed with the relay label.
  EXPECT_EQ(Kertaa(Rivit(), "VIESTI  Viesti"), 1);
}

// Legs 1 and 3 exist but leg 2 does not. The line-up stops at the gap, so the leg 3 runner is not
// printed even though the class has three legs.
TEST_F(Viestikokoonpanot, MissingLegEndsTheLineUpAndNoStartTimeTakesTheClassFirstStart) {
  const std::int16_t a = Joukkue(1, "Kiri 1", 71);
  Juoksija(71, 1, 501, "Eka Eero", "Kiri");
  Juoksija(71, 3, 503, "Kolmas Kalle", "Kiri");
  const std::int16_t lista[] = {a, -1};
  EXPECT_EQ(Tulosta_Viestikokoonpanot(-1, static_cast<std::int16_t>(viesti_), lista), 1);
  const std::vector<std::string> rivit = Alkaen("Kiri 1");
  ASSERT_EQ(rivit.size(), 2u) << Lue_Tiedosto(tiedosto_);
  EXPECT_NE(rivit[0].find("10.00.00"), std::string::npos) << rivit[0];
  EXPECT_NE(rivit[1].find("Eka Eero"), std::string::npos);
  EXPECT_EQ(Kertaa(Rivit(), "Kolmas Kalle"), 0);
}

TEST_F(Viestikokoonpanot, ClubNamesOfMembersWhenAskedFor) {
  Kokoonpanonseuranimet = 1;
  const std::int16_t a = Joukkue(1, "Kiri 1", 71);
  // The runner's club differs from the team's "Kiri", which shows that the member line takes the
  // club from the runner's own record. The same setting also brings the runner's class, V-OS, to
  // the start of the line.
  Juoksija(71, 1, 501, "Eka Eero", "Lainattu Seura");
  const std::int16_t lista[] = {a, -1};
  EXPECT_EQ(Tulosta_Viestikokoonpanot(-1, static_cast<std::int16_t>(viesti_), lista), 1);
  const std::vector<std::string> rivit = Alkaen("Kiri 1");
  ASSERT_EQ(rivit.size(), 2u) << Lue_Tiedosto(tiedosto_);
  EXPECT_EQ(rivit[1], "V-OS    501    Eka Eero                   Lainattu Seura");
}

// Each case gives the setting, the flags of team 2 and the number of teams expected. With the
// setting at 0 even TILA_DNS keeps the team; with 1, each of the three flags drops it, and a team
// with no flags stays.
TEST_F(Viestikokoonpanot, NonStartersLeftOutOnlyWhenTheSettingSaysSo) {
  const struct {
    unsigned char dns;
    std::uint32_t tila;
    int joukkueita;
  } tapaukset[] = {
      {0, TILA_DNS, 2}, {1, TILA_DNS, 1}, {1, TILA_NPS, 1}, {1, TILA_YRITYKSET_TAYNNA, 1}, {1, 0, 2},
  };
  const std::int16_t a = Joukkue(1, "Kiri 1", 71);
  const std::int16_t b = Joukkue(2, "Pois 2", 72);
  Juoksija(72, 1, 601, "Poissa Paavo", "Kiri");
  const std::int16_t lista[] = {a, b, -1};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << int{t.dns} << " " << t.tila);
    DNS = t.dns;
    // Assigned, not or'ed, so that no flag is carried over from the case before.
    Kilpailija_Paikassa(b)->Flags = t.tila;
    // All cases print to the same file, so only the growth in lines counts: one more runner line
    // when both teams are printed (2 - 1), none when team 2 is left out (1 - 1).
    const int ennen = Kertaa(Rivit(), "Poissa Paavo");
    EXPECT_EQ(Tulosta_Viestikokoonpanot(-1, static_cast<std::int16_t>(viesti_), lista), t.joukkueita);
    EXPECT_EQ(Kertaa(Rivit(), "Poissa Paavo") - ennen, t.joukkueita - 1);
  }
}

TEST_F(Viestikokoonpanot, PairSprintMembersComeFromTheClassFlag) {
  sarjat[viesti_].Sporttype_Discipline = ALALAJI_PARISPRINTTI;
  // Legs is 6 while the class flag says two members. The team line and two runners make three
  // lines; if Legs set the limit, the leg 3 record would be printed too.
  sarjat[viesti_].Legs = 6;
  sarjat[viesti_].LiputB = (sarjat[viesti_].LiputB & ~SARJA_B_PARISPRINTIN_JASENIA_MASKI) |
                           (2u << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
  const std::int16_t a = Joukkue(1, "Pari 1", 71);
  Juoksija(71, 1, 501, "Eka Eero", "Kiri");
  Juoksija(71, 2, 502, "Toka Tuomas", "Kiri");
  Juoksija(71, 3, 501, "Eka Eero Toiste", "Kiri");
  const std::int16_t lista[] = {a, -1};
  EXPECT_EQ(Tulosta_Viestikokoonpanot(-1, static_cast<std::int16_t>(viesti_), lista), 1);
  const std::vector<std::string> rivit = Alkaen("Pari 1");
  ASSERT_EQ(rivit.size(), 3u) << Lue_Tiedosto(tiedosto_);
  EXPECT_EQ(Kertaa(rivit, "Eka Eero Toiste"), 0);
}

// An empty list, a null list, class 0, a class number out of range and a class without legs all
// return 0. The Legs case comes last because it changes the class that the earlier calls use.
TEST_F(Viestikokoonpanot, NothingWithoutLegsTeamsOrAValidClass) {
  const std::int16_t a = Joukkue(1, "Kiri 1", 71);
  Juoksija(71, 1, 501, "Eka Eero", "Kiri");
  const std::int16_t lista[] = {a, -1};
  const std::int16_t tyhja[] = {-1};
  EXPECT_EQ(Tulosta_Viestikokoonpanot(-1, static_cast<std::int16_t>(viesti_), tyhja), 0);
  EXPECT_EQ(Tulosta_Viestikokoonpanot(-1, static_cast<std::int16_t>(viesti_), nullptr), 0);
  EXPECT_EQ(Tulosta_Viestikokoonpanot(-1, 0, lista), 0);
  EXPECT_EQ(Tulosta_Viestikokoonpanot(-1, 30000, lista), 0);
  sarjat[viesti_].Legs = 0;
  EXPECT_EQ(Tulosta_Viestikokoonpanot(-1, static_cast<std::int16_t>(viesti_), lista), 0);
  EXPECT_EQ(Lue_Tiedosto(tiedosto_), "");
}

TEST_F(Viestikokoonpanot, FullPageRepeatsTheClassHeaderAsContinued) {
  sarjat[viesti_].Legs = 1;
  std::vector<std::int16_t> lista;
  for (int i = 0; i < 8; ++i) {
    // Each team gets a TeamID of its own, so its runner joins no other team: i = 3 gives "Joukkue
    // 4", TeamID 74 and runner bib 504.
    const std::uint16_t tunnus = static_cast<std::uint16_t>(71 + i);
    const std::string nimi = "Joukkue " + std::to_string(i + 1);
    lista.push_back(Joukkue(i + 1, nimi.c_str(), tunnus));
    Juoksija(tunnus, 1, 501 + i, ("Juoksija " + std::to_string(i + 1)).c_str(), "Kiri");
  }
  lista.push_back(-1);
  // A short page, started from its top, makes eight teams of two lines each run over several
  // pages.
  Sivu = 20;
  tulostusrivi = 1;
  EXPECT_EQ(Tulosta_Viestikokoonpanot(-1, static_cast<std::int16_t>(viesti_), lista.data()), 8);
  const std::vector<std::string> rivit = Rivit();
  EXPECT_EQ(Kertaa(rivit, "VIESTI  Viesti"), 1);
  // One first heading and two continued ones mean that the eight teams took three pages.
  EXPECT_EQ(Kertaa(rivit, "VIESTI  Jatkuu"), 2) << Lue_Tiedosto(tiedosto_);
  EXPECT_EQ(Kertaa(rivit, "Juoksija "), 8);
  // The continued header heads the next page, after the foot of the full one.
  std::size_t jalka = rivit.size(), jatkuu = rivit.size();
  // Walking backwards leaves the first match of each text in its variable; rivit.size() stands for
  // not found. The test i-- > 0 ends the loop without taking the unsigned index below zero.
  for (std::size_t i = rivit.size(); i-- > 0;) {
    if (rivit[i].find("---------") != std::string::npos) jalka = i;
    if (rivit[i].find("VIESTI  Jatkuu") != std::string::npos) jatkuu = i;
  }
  ASSERT_LT(jalka, rivit.size());
  EXPECT_GT(jatkuu, jalka);
  // The first team line comes three lines after the continued heading. It is team 4, so the first
  // page held teams 1 to 3 and no team was lost or repeated at the page change.
  EXPECT_EQ(rivit[jatkuu + 3].substr(0, 24), "VIESTI      4  Joukkue 4");
}

// A relay class's member list also holds leg records kept in the class
// itself; only the teams' own records (leg 0) head a line-up.
TEST_F(Viestikokoonpanot, LegRecordsInTheRelayClassAreNoTeamsOfTheirOwn) {
  const std::int16_t a = Joukkue(1, "Kiri 1", 71);
  // This leg record is in viesti_ itself, unlike those made by Juoksija. It is in the list as
  // well, yet it must appear only as a member line under its team, and the return value stays 1.
  const int k = Lisaa_Kilpailija(viesti_, 501, "Eka Eero", 0);
  ASSERT_GE(k, 0);
  Kilpailija_Paikassa(k)->TeamID = 71;
  Kilpailija_Paikassa(k)->Legno = 1;
  const std::int16_t lista[] = {a, static_cast<std::int16_t>(k), -1};
  EXPECT_EQ(Tulosta_Viestikokoonpanot(-1, static_cast<std::int16_t>(viesti_), lista), 1);
  const std::vector<std::string> rivit = Alkaen("Kiri 1");
  ASSERT_EQ(rivit.size(), 2u) << Lue_Tiedosto(tiedosto_);
  EXPECT_EQ(rivit[0], "VIESTI      1  Kiri 1                   Kiri                          10.00.00");
  EXPECT_EQ(rivit[1], "                       501    Eka Eero");
}

}  // namespace
