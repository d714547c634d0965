// Moose-skiing scoring: estimate stations, estimate, time and total points.
#include "sports/hirvenhiihto.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "sports/lajit.h"
#include "sports/lukuparit.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// Leaves each message to default processing. The tests need the main window only for its title,
// which default processing stores and from which the path of the race file is read.
LRESULT Ikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The scoring functions take indexes and read and write global tables, so a test builds a class
// with Hirvisarja, adds skiers with Hiihtaja, calls the function under test and then reads the
// result from kilpailijat and sarjat. The station table, the settings-file buffer, the sharing
// flag, the network queue and the main window are global too and outlive a test, hence the
// clearing on both sides.
class Hirvenhiihto : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    for (auto& r : arviorastit) r = Arviorasti{};
    asetustiedosto[0] = '\0';
  }
  // The fixture's own globals go back before the base class takes down its part. Sharing is
  // switched off before the queue is emptied. The window handle is set to null as well, because a
  // later test would otherwise find the handle of a destroyed window.
  void TearDown() override {
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    for (auto& r : arviorastit) r = Arviorasti{};
    asetustiedosto[0] = '\0';
    if (paaikkuna != nullptr && IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Kisatesti::TearDown();
  }

  // A moose class of the kind: base points 100, best 300 units, correct
  // distances 100 & 200 for set 1 and 150 & 250 for set 2.
  int Hirvisarja(int laji, const char* koodi = "HH") {
    // Indexes of usable classes start from 1. The checks in these helpers are EXPECT and not
    // ASSERT because the helpers return a value, and a gtest ASSERT compiles only in a function
    // returning void.
    const int s = Tee_Testisarja(koodi);
    EXPECT_GT(s, 0);
    Sarja& sarja = sarjat[s];
    sarja.Sporttype_Family = LAJI_HIRVENHIIHTO;
    sarja.Lajin_Tietuetyyppi = TIETUETYYPPI_HIRVENHIIHTO;
    sarja.Sporttype_Discipline = static_cast<std::uint8_t>(laji);
    sarja.BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
    sarja.Basepoints = 100;
    // The best is held in units of 10 s: 300 units are 3000 s, or 50 minutes. Totaltime is in
    // milliseconds, so 3000000 there matches this best.
    sarja.Paras_Hiihtoaika = 300;
    // The first index picks the first or second distance, the second index the set. Swapping them
    // would give 100 & 150 for set 1.
    sarja.Oikeat_Arviot[0][0] = 100;
    sarja.Oikeat_Arviot[1][0] = 200;
    sarja.Oikeat_Arviot[0][1] = 150;
    sarja.Oikeat_Arviot[1][1] = 250;
    return s;
  }
  // Writes the result straight into the record without scoring it, so points stay as they are
  // until the test calls a scoring function. A tulos of 0 stands for a skier without a result.
  int Hiihtaja(int sarja, int numero, std::int32_t tulos) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Hirvi Hiihtaja", 0);
    EXPECT_GE(k, 0);
    kilpailijat[k]->Totaltime = tulos;
    return k;
  }
  // The race settings file beside a race file named in the main window's title.
  std::string Asetustiedosto(const std::string& sisalto) {
    // The title says kisa.kil and the settings are written to kisa.txt in the same folder. The
    // reader gets from one to the other by the path in the title, so the two base names must stay
    // equal.
    paaikkuna = Luo_Testi_Ikkuna("HirviPaaikkuna", Ikkunan_Proseduuri, Polku("kisa.kil").c_str());
    EXPECT_TRUE(Kirjoita_Tiedosto(Polku("kisa.txt"), sisalto));
    return Polku("kisa.txt");
  }
  static bool Muutettu(int k) { return Testaa_Bitti(muutetut_kilpailijat, k) != 0; }
  // Called after the competitors are set up, so that the marks a test then sees come from the
  // scoring call alone.
  static void Nollaa_Muutokset() {
    for (int i = 0; i < Maximi; ++i) Nollaa_Bitti(muutetut_kilpailijat, i);
  }
};

TEST(Lukupari, SeparatorsAndCounts) {
  // A -1 in the table means that the output was left untouched, since the loop presets both
  // variables to -1. The point counts as a separator, so "1.5" gives 1 and 5, while a leading
  // minus belongs to the number. Letters after digits are passed over ("12x 7"), letters in place
  // of a number end the reading ("42 x"), and a third number is ignored.
  const struct {
    const char* teksti;
    int luettu, eka, toka;
  } tapaukset[] = {
      {"80, 40", 2, 80, 40},   {"80 250", 2, 80, 250},   {"120/210", 2, 120, 210}, {"7;8", 2, 7, 8},
      {"1.5", 2, 1, 5},        {"3\t\t4", 2, 3, 4},      {"  ,, 12 ,, 13 ", 2, 12, 13},
      {"42", 1, 42, -1},       {"42 x", 1, 42, -1},      {"", 0, -1, -1},          {"abc 5", 0, -1, -1},
      {"-5,6", 2, -5, 6},      {"1 2 3", 2, 1, 2},       {"12x 7", 2, 12, 7},
  };
  for (const auto& t : tapaukset) {
    int eka = -1, toka = -1;
    EXPECT_EQ(Lue_Lukupari(t.teksti, &eka, &toka), t.luettu) << t.teksti;
    EXPECT_EQ(eka, t.eka) << t.teksti;
    EXPECT_EQ(toka, t.toka) << t.teksti;
  }
  // Null text counts as no numbers, and null outputs are allowed: the count still tells how many
  // numbers were found.
  EXPECT_EQ(Lue_Lukupari(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(Lue_Lukupari("5 6", nullptr, nullptr), 2);
}

TEST_F(Hirvenhiihto, StationsAreReadFromTheRaceSettingsFile) {
  // Distances from 50 to 300 are accepted, both limits included, as station 5 shows. Station 3
  // fails on 40, station 6 on 49, station 7 on 301, and stations 8 and 9 have one number only. Key
  // 50 lies beyond the last station, 49.
  Asetustiedosto(
      "[HHARVIOT]\r\n"
      "1=100, 200\r\n"
      "3=80, 40\r\n"
      "4=80 250\r\n"
      "5=50/300\r\n"
      "6=49,100\r\n"
      "7=301;100\r\n"
      "8=120\r\n"
      "9=1\r\n"
      "49=60\t70\r\n"
      "50=100,100\r\n");
  arviorastit[2] = {111, 222};  // an earlier race's station goes
  // Four stations are accepted: 1, 4, 5 and 49. A rejected line leaves both of its distances at 0,
  // even where one of them was within the limits.
  EXPECT_EQ(Lue_Oikeat_Arviot(nullptr, true), 4);
  EXPECT_EQ(arviorastit[1].ensimmainen, 100);
  EXPECT_EQ(arviorastit[1].toinen, 200);
  EXPECT_EQ(arviorastit[2].ensimmainen, 0);
  EXPECT_EQ(arviorastit[3].ensimmainen, 0);
  EXPECT_EQ(arviorastit[3].toinen, 0);
  EXPECT_EQ(arviorastit[4].ensimmainen, 80);
  EXPECT_EQ(arviorastit[4].toinen, 250);
  EXPECT_EQ(arviorastit[5].ensimmainen, 50);
  EXPECT_EQ(arviorastit[5].toinen, 300);
  for (int r : {6, 7, 8, 9}) EXPECT_EQ(arviorastit[r].ensimmainen + arviorastit[r].toinen, 0) << r;
  EXPECT_EQ(arviorastit[49].ensimmainen, 60);
  EXPECT_EQ(arviorastit[49].toinen, 70);
}

TEST_F(Hirvenhiihto, WithoutARaceFileStationsAreClearedAndTheOperatorToldWhenAsked) {
  paaikkuna = Luo_Testi_Ikkuna("HirviPaaikkuna", Ikkunan_Proseduuri, "Vantra");
  arviorastit[4] = {100, 200};
  pftest::ScriptedResponder vastaaja;
  // The answer must be queued before the call, because the message box opens inside it.
  vastaaja.Queue(IDOK);
  EXPECT_EQ(Lue_Oikeat_Arviot(nullptr, true), 0);
  EXPECT_EQ(arviorastit[4].ensimmainen, 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Kisalla ei ole tiedoston nimeä, \nkisa on tallettamatta");
  EXPECT_EQ(vastaaja.shown[0].caption, "Palaa kisatiedoston talletukseen");
  // With false the stations are still cleared and 0 returned, but no box is shown, so the count of
  // boxes stays at 1.
  EXPECT_EQ(Lue_Oikeat_Arviot(nullptr, false), 0);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
}

TEST_F(Hirvenhiihto, EstimatePointsUseTheStationOrTheClassDistances) {
  const int s = Hirvisarja(1);
  arviorastit[3] = {100, 200};
  arviorastit[4] = {60, 70};
  // The points are 300 less 2 for each metre of error, the errors of both estimates added and the
  // result held at 0. For 120 and 210 against 100 and 200 the error is 20 + 10 = 30, giving 300 -
  // 60 = 240. An error of 149 still leaves 2 points, 150 leaves none.
  const struct {
    int rasti, e1, e2, pisteet;
  } tapaukset[] = {
      {3, 120, 210, 240},  // error 30
      {3, 175, 275, 0},    // error 150
      {3, 176, 275, 0},    // error 151
      {3, 174, 275, 2},    // error 149
      {4, 60, 70, 300},
      {0, 100, 200, 300},  // the class's distances
      {50, 100, 200, 300}, // no such station: the class's distances
      {0, 120, 210, 240},
      {5, 10, 10, 260},    // an undefined station counts 0 m
  };
  const int k = Hiihtaja(s, 1, 0);
  for (const auto& t : tapaukset) {
    kilpailijat[k]->FirControl = static_cast<std::int16_t>(t.rasti);
    kilpailijat[k]->FirEstimate1 = static_cast<std::int16_t>(t.e1);
    kilpailijat[k]->FirEstimate2 = static_cast<std::int16_t>(t.e2);
    EXPECT_EQ(Laske_Arviopisteet(k, 0), t.pisteet) << t.rasti << " " << t.e1 << " " << t.e2;
  }
  // The second set uses the class's second-set distances.
  kilpailijat[k]->SecControl = 0;
  kilpailijat[k]->SecEstimate1 = 150;
  kilpailijat[k]->SecEstimate2 = 260;
  // Station 0 in set 2 means 150 and 250, so 150 and 260 are 10 m off: 300 - 20 = 280.
  EXPECT_EQ(Laske_Arviopisteet(k, 1), 280);
  // A defined station gives the same distances in either set. Station 0 or a negative one falls
  // back to the class's distances of the set asked for, and a set beyond the second gives 0.
  EXPECT_EQ(Oikea_Ensimmainen_Arvio(4, s, 0), 60);
  EXPECT_EQ(Oikea_Toinen_Arvio(4, s, 1), 70);
  EXPECT_EQ(Oikea_Ensimmainen_Arvio(0, s, 1), 150);
  EXPECT_EQ(Oikea_Toinen_Arvio(-1, s, 0), 200);
  EXPECT_EQ(Oikea_Toinen_Arvio(0, s, 2), 0);
}

TEST_F(Hirvenhiihto, TimePointsAgainstTheClassBest) {
  const int s = Hirvisarja(1);
  // Time points are base + best - units, held at 0, and the units are whole 10 s with the
  // remainder dropped: 3129999 ms is 312 units, so 100 + 300 - 312 = 88. A time of 420 units would
  // give -20 and is held at 0. The 9900 ms row has 0 units and does not follow this sum.
  const struct {
    std::int32_t tulos;
    int yksikot;
    float pisteet;
  } tapaukset[] = {
      {3120000, 312, 88.0f}, {3129999, 312, 88.0f}, {4120000, 412, 0.0f}, {4200000, 420, 0.0f},
      {3000000, 300, 100.0f}, {9900, 0, 3.0f},
  };
  for (const auto& t : tapaukset) {
    const int k = Hiihtaja(s, t.yksikot + 1, t.tulos);
    EXPECT_EQ(Laske_Aikapisteet(k), t.pisteet) << t.tulos;
    EXPECT_EQ(kilpailijat[k]->Aikayksikot, t.yksikot) << t.tulos;
  }
  // Neither the equal time of 300 units nor the 0 units of 9900 ms has replaced the best.
  EXPECT_EQ(sarjat[s].Paras_Hiihtoaika, 300);
  EXPECT_EQ(Laske_Aikapisteet(-1), -1.0f);
  const int ei_tulosta = Hiihtaja(s, 900, 0);
  EXPECT_EQ(Laske_Aikapisteet(ei_tulosta), 0.0f);
}

// With the best at 0 the sum is 400 + 0 - 312 = 88. The finisher's time is not taken as the best
// here, or the second call would count from 312 instead of 0.
TEST_F(Hirvenhiihto, AClassWithoutABestCountsFromZero) {
  const int s = Hirvisarja(1);
  sarjat[s].Paras_Hiihtoaika = 0;
  sarjat[s].Basepoints = 400;
  const int k = Hiihtaja(s, 1, 3120000);
  EXPECT_EQ(Laske_Aikapisteet(k), 88.0f);
  EXPECT_EQ(sarjat[s].Paras_Hiihtoaika, 0);
  kilpailijat[k]->Totaltime = 4200000;
  EXPECT_EQ(Laske_Aikapisteet(k), 0.0f);
}

TEST_F(Hirvenhiihto, ANewBestRecomputesTheClassFinishers) {
  const int s = Hirvisarja(1);
  const int hidas = Hiihtaja(s, 1, 3120000);
  kilpailijat[hidas]->FirShooting = 10;
  kilpailijat[hidas]->FirEstPoints = 200;
  const int kaukana = Hiihtaja(s, 2, 4200000);
  kilpailijat[kaukana]->FirEstPoints = 100;
  const int kesken = Hiihtaja(s, 3, 0);
  // A value that no calculation here would give: if it is still there afterwards, the skier
  // without a result was passed over.
  kilpailijat[kesken]->Timepoints = 5.0f;
  const int nopea = Hiihtaja(s, 4, 2900000);
  Nollaa_Muutokset();
  const std::uint32_t ennen = muutoslaskuri;
  // 290 units beat 300, so this one call stores the new best and rescores the other finishers. The
  // slow skier drops from 88 to 100 + 290 - 312 = 78 time points.
  EXPECT_EQ(Laske_Aikapisteet(nopea), 100.0f);
  EXPECT_EQ(sarjat[s].Paras_Hiihtoaika, 290);
  EXPECT_EQ(kilpailijat[hidas]->Timepoints, 78.0f);
  EXPECT_EQ(kilpailijat[hidas]->Points, 338.0f);  // 60 + 78 + 200
  // 100 + 290 - 420 would be -30: held at 0.
  EXPECT_EQ(kilpailijat[kaukana]->Timepoints, 0.0f);
  EXPECT_EQ(kilpailijat[kaukana]->Points, 100.0f);
  EXPECT_EQ(kilpailijat[kesken]->Timepoints, 5.0f);
  EXPECT_TRUE(Muutettu(hidas));
  EXPECT_TRUE(Muutettu(kaukana));
  EXPECT_TRUE(Muutettu(nopea));
  EXPECT_FALSE(Muutettu(kesken));
  // At least one step for each of the three marked competitors. The bound is open upwards, so
  // further steps do no harm.
  EXPECT_GE(muutoslaskuri, ennen + 3);
}

// Where records are shared, the finishers whose points a new best moved go
// to the other PCs; one whose points stay is not sent again.
TEST_F(Hirvenhiihto, ANewBestSendsTheFinishersWhosePointsMoved) {
  const int s = Hirvisarja(1);
  const int hidas = Hiihtaja(s, 1, 3120000);
  // Seeded with what the old best gives, 88, so that the new best moves it to 78. The far skier is
  // seeded with 0 time points and a total of 100, which the recomputation leaves unchanged, and
  // therefore no message is expected for bib 2.
  kilpailijat[hidas]->Timepoints = 88.0f;
  kilpailijat[hidas]->Points = 88.0f;
  const int kaukana = Hiihtaja(s, 2, 4200000);
  kilpailijat[kaukana]->FirEstPoints = 100;
  kilpailijat[kaukana]->Points = 100.0f;
  Hiihtaja(s, 3, 0);
  const int nopea = Hiihtaja(s, 4, 2900000);
  tietueiden_jako = true;
  // Emptied last, so that messages queued while the competitors were set up are not counted.
  Tyhjenna_Verkkojono();
  EXPECT_EQ(Laske_Aikapisteet(nopea), 100.0f);
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (std::vector<std::string>{"kilpailija Update HH 1: 17 111", "kilpailija Update HH 4: 17 111"}));
  Tyhjenna_Verkkojono();
  // Recomputed again at the class's completion nothing has moved.
  EXPECT_EQ(Laske_Sarjan_Hirvenhiihtopisteet(s, 1), 0);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), std::vector<std::string>{});
  Tyhjenna_Verkkojono();
  // Without sharing nothing is sent.
  tietueiden_jako = false;
  // Changing the base makes the points move, 200 + 290 - 312 = 178. The empty queue below
  // therefore comes from the sharing flag and not from unchanged points.
  sarjat[s].Basepoints = 200;
  EXPECT_EQ(Laske_Sarjan_Hirvenhiihtopisteet(s, 1), 0);
  EXPECT_EQ(kilpailijat[hidas]->Timepoints, 178.0f);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), std::vector<std::string>{});
}

TEST_F(Hirvenhiihto, ClassRecomputationHoldsTimePointsAtZero) {
  const int s = Hirvisarja(1);
  const int k312 = Hiihtaja(s, 1, 3120000);
  const int k412 = Hiihtaja(s, 2, 4120000);
  // The time gives 100 + 300 - 412 = -12, held at 0, so the total is 5 × 6 + 250 = 280. The 77
  // points of set 2 would show in the total if kind 1 counted them.
  kilpailijat[k412]->FirShooting = 5;
  kilpailijat[k412]->FirEstPoints = 250;
  kilpailijat[k412]->SecEstPoints = 77;  // not counted in kind 1
  const int alle = Hiihtaja(s, 3, 9900);
  kilpailijat[alle]->Timepoints = 3.0f;
  Nollaa_Muutokset();
  EXPECT_EQ(Laske_Sarjan_Hirvenhiihtopisteet(s, 1), 0);
  EXPECT_EQ(kilpailijat[k312]->Timepoints, 88.0f);
  EXPECT_EQ(kilpailijat[k412]->Timepoints, 0.0f);
  EXPECT_EQ(kilpailijat[k412]->Points, 280.0f);
  // Below 10 s: left as it was, not marked.
  EXPECT_EQ(kilpailijat[alle]->Timepoints, 3.0f);
  EXPECT_FALSE(Muutettu(alle));
  EXPECT_TRUE(Muutettu(k412));
  EXPECT_EQ(sarjat[s].Paras_Hiihtoaika, 300);
}

TEST_F(Hirvenhiihto, AWalkingClassNeverHasTimePoints) {
  const int s = Hirvisarja(ALALAJI_HIRVIKAVELY);
  // 200 units would beat the class best of 300. The best must stay, because a walk has no time
  // scoring.
  const int k = Hiihtaja(s, 1, 2000000);
  kilpailijat[k]->Timepoints = 50.0f;
  kilpailijat[k]->FirShooting = 10;
  kilpailijat[k]->FirEstimate1 = 100;
  kilpailijat[k]->FirEstimate2 = 200;
  kilpailijat[k]->SecEstimate1 = 150;
  kilpailijat[k]->SecEstimate2 = 240;
  kilpailijat[k]->SecShooting = 9;  // one shooting only in a walk
  EXPECT_EQ(Laske_Hirvenhiihtajan_Pisteet(k), 640.0f);  // 300 + 280 + 60
  EXPECT_EQ(kilpailijat[k]->Timepoints, 0.0f);
  EXPECT_EQ(sarjat[s].Paras_Hiihtoaika, 300);
  // The old time points are put back to show that the class recomputation clears them too, not
  // only the scoring of one competitor.
  kilpailijat[k]->Timepoints = 50.0f;
  Laske_Sarjan_Hirvenhiihtopisteet(s, ALALAJI_HIRVIKAVELY);
  EXPECT_EQ(kilpailijat[k]->Timepoints, 0.0f);
  EXPECT_EQ(kilpailijat[k]->Points, 640.0f);
}

TEST_F(Hirvenhiihto, TotalsByKind) {
  // At 312 units the time gives 88. Set 1 is 30 m off (240 points) and set 2 10 m off (280
  // points), and a shooting result counts six points for each of its units: 60 and 48. Kind 9
  // totals 0, although the points of set 1 and the time are still worked out in the record.
  const struct {
    int laji;
    float yhteensa;
    std::int16_t toiset_pisteet;
  } tapaukset[] = {
      {1, 88 + 240 + 60, 0},              // time, set 1, shooting 1
      {2, 88 + 240 + 60 + 280 + 48, 280}, // and set 2, shooting 2
      {9, 0, 0},
  };
  for (const auto& t : tapaukset) {
    const int s = Hirvisarja(t.laji, t.laji == 1 ? "H1" : t.laji == 2 ? "H2" : "H9");
    const int k = Hiihtaja(s, 10 * t.laji, 3120000);
    Kilpailija& h = *kilpailijat[k];
    h.FirEstimate1 = 120, h.FirEstimate2 = 210, h.FirShooting = 10;
    h.SecEstimate1 = 160, h.SecEstimate2 = 250, h.SecShooting = 8;
    // Stale points of set 2: they must be replaced in kind 2 and cleared to 0 in the kinds without
    // a second set.
    h.SecEstPoints = 99;
    EXPECT_EQ(Laske_Hirvenhiihtajan_Pisteet(k), t.yhteensa) << t.laji;
    EXPECT_EQ(h.FirEstPoints, 240) << t.laji;
    EXPECT_EQ(h.SecEstPoints, t.toiset_pisteet) << t.laji;
    EXPECT_EQ(h.Timepoints, 88.0f) << t.laji;
  }
  EXPECT_EQ(Laske_Hirvenhiihtajan_Pisteet(-1), -1.0f);
}

}  // namespace
