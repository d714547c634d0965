// FIS race penalty and race points: the dialog driven as the chief of timing uses it.
#include "federation/fispoints.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "federation/liittokomennot.h"
#include "frame/kuuntelijat.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"

namespace {

// Runs the FIS points dialog on classes and athletes written straight into the shared race
// records. A script usually goes through the steps in order: define lists the penalty athletes and
// works out the penalty, calculate turns times into race points that wait in the dialog, and
// approve or reject decides whether they are stored. The tests rely on nothing reaching the
// records or the race file before approval. Message boxes are answered by vastaaja_, so answers
// must be queued before the click that raises the question.
class Fispoints : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    nykyinen_ = nykyinen_sarja;
    tarkkuus_ = Tarkkuus;
    Tarkkuus = '>';
    // The dialog refuses to open while this path is empty, and approval writes the penalties into
    // the file it names.
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.txt").c_str());
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    nykyinen_sarja = nykyinen_;
    Tarkkuus = tarkkuus_;
    asetustiedosto[0] = '\0';
    // With all three names null the call writes nothing; it is the form that flushes a cached ini
    // file.
    WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
    Kisatesti::TearDown();
  }
  // A complete distance class with interval start.
  int Luokka(const char* koodi) {
    const int s = Tee_Testisarja(koodi);
    // The class starts out marked complete, so a test of an incomplete class has to clear the mark
    // or give an athlete no result.
    sarjat[s].LiputA |= SARJA_A_ON_FIS_SARJA | SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_VALMIS;
    sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
    sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[s].Interval = 30;
    sarjat[s].Sporttype_Family = 1;
    sarjat[s].Sporttype_Discipline = 1;
    return s;
  }
  // An athlete with a result (ms), a FIS code ("" none) and FIS points.
  int Urheilija(int sarja, int numero, const char* nimi, std::int32_t tulos, const char* koodi, float pisteet) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    Kilpailija* p = Kilpailija_Paikassa(k);
    // Times are in milliseconds: 36000000 is ten o'clock, and each bib starts 30 seconds after the
    // one before, in step with the class interval. Bib 2 starts at 36060000, and with a result of
    // 1800000 finishes at 37860000. A result of 0 stands for an athlete without one.
    p->Starttime = 36000000 + static_cast<std::uint32_t>(numero) * 30000;
    p->Finishtime = p->Starttime + static_cast<std::uint32_t>(tulos);
    p->Totaltime = tulos;
    // Assigned, not added, so marks such as a missing final result must be set after this call. An
    // athlete without a code gets no FIS mark and is left out of the penalty.
    p->Flags = koodi[0] != '\0' ? std::uint32_t{TILA_FIS_TARKISTUS} : 0u;
    p->Fispoints = pisteet;
    Kopioi_Teksti_Kenttaan(p->Fiscode, koodi, sizeof p->Fiscode);
    // The class keeps its own count of athletes, and adding the record here must keep it in step.
    ++sarjat[sarja].Athletes;
    return k;
  }
  // Makes the class current, which is what ticks its box in the dialog, and runs the script. Close
  // is refused while results wait for approval, so reject is clicked at the end if the script left
  // any. The flag catches a dialog that never opened; without it the checks inside the script
  // would be skipped unnoticed.
  void Avaa(int sarja, const std::function<void(HWND)>& skripti) {
    nykyinen_sarja = sarja;
    bool ajettu = false;
    pftest::OnDialog("FISPOINTS", [&](HWND d) {
      ajettu = true;
      skripti(d);
      // Leaves whatever the script left waiting.
      if (IsWindow(d) && IsWindowEnabled(GetDlgItem(d, FISP_HYLKAA))) pftest::Click(d, FISP_HYLKAA);
    });
    Avaa_Fispoints(nullptr, 40118, 0, 0);
    EXPECT_TRUE(ajettu);
  }
  static std::string Teksti(HWND d, int id) {
    char t[256] = {};
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  // Reads the rows as the list box holds them, tabs included, so the tests can compare whole
  // columns.
  static std::vector<std::string> Rivit(HWND d) {
    std::vector<std::string> r;
    const int n = static_cast<int>(SendDlgItemMessage(d, FISP_LISTA, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[256] = {};
      SendDlgItemMessage(d, FISP_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      r.push_back(t);
    }
    return r;
  }
  static bool Sallittu(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
  // The class record keeps its penalties as the bit pattern of a float in a 32-bit field; this
  // turns them back into numbers.
  static float Liuku(std::uint32_t b) { return std::bit_cast<float>(b); }
  // Copies: the class record is packed.
  static std::uint32_t Liput(int s) { return sarjat[s].LiputA; }
  static std::uint32_t Arvo(int s, int i) { return sarjat[s].Fis_Arvot[i]; }
  // Lives as long as the test, so the boxes shown can still be read after the dialog has closed.
  pftest::ScriptedResponder vastaaja_;
  int nykyinen_ = 0;
  char tarkkuus_ = '>';
};

TEST_F(Fispoints, RefusesWithoutRaceFile) {
  const int s = Luokka("H21");
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 10);
  asetustiedosto[0] = '\0';
  nykyinen_sarja = s;
  bool ajettu = false;
  // Registered directly and not through Avaa, which would report a failure when the dialog does
  // not open.
  pftest::OnDialog("FISPOINTS", [&](HWND) { ajettu = true; });
  Avaa_Fispoints(nullptr, 40118, 0, 0);
  EXPECT_FALSE(ajettu);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "No race file open");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Please open race file first");
}

TEST_F(Fispoints, OpensWithSettingsAndTheCurrentClassTicked) {
  WritePrivateProfileString("FIS", "Divisor", "3.25", ini_polku);
  const int s = Luokka("H21");
  sarjat[s].Codex = 3012;
  // Element 1 holds the applied penalty, which the dialog shows as "  12.50". Element 0 holds the
  // calculated one.
  sarjat[s].Fis_Arvot[1] = std::bit_cast<std::uint32_t>(12.5f);
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 10);
  Avaa(s, [&](HWND d) {
    EXPECT_EQ(Teksti(d, FISP_PARHAAT), "5");
    EXPECT_EQ(Teksti(d, FISP_KESKIARVO), "3");
    EXPECT_EQ(Teksti(d, FISP_JAKAJA), " 3.25 ");
    EXPECT_EQ(Teksti(d, FISP_MAKSIMI), "   999 ");
    EXPECT_EQ(Teksti(d, FISP_MINIMI), "    20 ");
    EXPECT_EQ(Teksti(d, FISP_FAKTORI), "800");
    EXPECT_EQ(IsDlgButtonChecked(d, FISP_MATKA), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, FISP_KYMMENYKSET), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, FISP_OHITA_NOLLAT), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(d, FISP_ILMAN_SAKKOA), BST_CHECKED);
    // The id of a class box is the base id plus the class's index in the class table.
    EXPECT_EQ(IsDlgButtonChecked(d, FISP_SARJAT + s), BST_CHECKED);
    EXPECT_EQ(Teksti(d, FISP_SARJA), "H21");
    EXPECT_EQ(Teksti(d, FISP_CODEX), "3012");
    EXPECT_EQ(Teksti(d, FISP_KAYTETTY), "  12.50");
    EXPECT_FALSE(Sallittu(d, FISP_HYVAKSY));
    EXPECT_FALSE(Sallittu(d, FISP_LASKE));
    // Editing a penalty by hand is enough to calculate.
    SetDlgItemText(d, FISP_KAYTETTY, "14.00");
    EXPECT_TRUE(Sallittu(d, FISP_LASKE));
    // Written while the dialog is already open, so the mass start button must read the F-value
    // when clicked and not when the dialog opens.
    WritePrivateProfileString("RACEINFO", "FVALUEMASS", "1300", ini_polku);
    pftest::Click(d, FISP_YHTEISLAHTO);
    EXPECT_EQ(Teksti(d, FISP_FAKTORI), "1300");
  });
}

struct Sakkotapaus {
  const char* nimi;
  // The number typed into the field for how many of the best are searched; above 20 it is cut to
  // 20.
  int parhaat;
  std::vector<std::pair<const char*, float>> urheilijat;  // FIS code and points, in result order
  // Without the remark that closes the list, which the test adds as one more row.
  int rivit;            // penalty athletes listed
  const char* sakko;    // "Calc. penalty"
  const char* tila;
};

TEST_F(Fispoints, PenaltyFromTheBestAthletesPoints) {
  std::vector<std::pair<const char*, float>> kaksikymmentakaksi;
  for (int i = 1; i <= 20; ++i) kaksikymmentakaksi.push_back({"3420100", 200.0f - 5.0f * i});
  kaksikymmentakaksi.push_back({"3420101", 1});
  kaksikymmentakaksi.push_back({"3420102", 2});
  const Sakkotapaus tapaukset[] = {
      // 20 + 30 + 40 over 3.50
      {"five FIS athletes", 5, {{"1", 50}, {"2", 10}, {"3", 30}, {"4", 20}, {"5", 40}}, 5, "  25.71", ""},
      // line 2 (30) and the maximum twice: 2028 / 3.5
      {"two FIS athletes among five", 5, {{"1", 30}, {"", 0}, {"2", 10}, {"", 0}, {"", 0}}, 2, " 579.43", ""},
      // the 21st and 22nd (1 and 2 points) are not looked at: 105 + 110 + 115
      {"best 25 counts as 20", 25, kaksikymmentakaksi, 20, "  94.29", "Max 20 competitor can be included into search"},
      // a FIS athlete without points is skipped: 20 + 30 + 40 over 3.50
      {"zero points skipped", 5, {{"1", 0}, {"2", 10}, {"3", 30}, {"4", 20}, {"5", 40}}, 4, "  25.71", ""},
      // the maximum caps a value: 999 + 999 + 999 over 3.5
      {"capped at the maximum", 5, {{"1", 5}, {"2", 1500}, {"3", 1200}, {"4", 1000}}, 4, " 856.29", ""},
  };
  // All cases share one race, so the number makes both the class code and the bibs unique: athlete
  // 22 of the third case gets bib 322.
  int luokka = 0;
  for (const Sakkotapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    char koodi[8];
    std::snprintf(koodi, sizeof koodi, "S%d", ++luokka);
    const int s = Luokka(koodi);
    int numero = 0;
    for (const auto& [fis, pisteet] : t.urheilijat) {
      ++numero;
      // Results are one second apart, so the order in the table is the result order.
      Urheilija(s, luokka * 100 + numero, ("Urheilija " + std::to_string(numero)).c_str(), 1800000 + numero * 1000,
                fis, pisteet);
    }
    Avaa(s, [&](HWND d) {
      char parhaat[8];
      std::snprintf(parhaat, sizeof parhaat, "%d", t.parhaat);
      SetDlgItemText(d, FISP_PARHAAT, parhaat);
      pftest::Click(d, FISP_MAARITA);
      EXPECT_EQ(Teksti(d, FISP_LASKETTU), t.sakko);
      EXPECT_EQ(Teksti(d, FISP_TILA), t.tila);
      const std::vector<std::string> rivit = Rivit(d);
      // An ASSERT, because the next line reads the last row and needs the list not to be empty.
      ASSERT_EQ(static_cast<int>(rivit.size()), t.rivit + 1);
      EXPECT_EQ(rivit.back(), "Points in lines 2, 3 and 4 are included");
      EXPECT_TRUE(Sallittu(d, FISP_LASKE));
      // Counts everyone with a result, not only those listed: the second case has five here but
      // two penalty lines.
      EXPECT_EQ(Teksti(d, FISP_KILPAILIJOITA), std::to_string(t.urheilijat.size()));
    });
  }
}

TEST_F(Fispoints, PenaltyLinesAscendingWithEqualPointsInResultOrder) {
  const int s = Luokka("H21");
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 30);
  Urheilija(s, 2, "Bertta Koski", 1810000, "3420002", 10);
  Urheilija(s, 3, "Cecilia Laine", 1820000, "3420003", 30);
  Avaa(s, [&](HWND d) {
    pftest::Click(d, FISP_MAARITA);
    const std::vector<std::string> rivit = Rivit(d);
    ASSERT_EQ(rivit.size(), 4u);
    EXPECT_EQ(rivit[0], "  10.00\t2.\tBertta Koski\t 30.10,0");
    EXPECT_EQ(rivit[1], "  30.00\t1.\tAamu Rinne\t 30.00,0");
    EXPECT_EQ(rivit[2], "  30.00\t3.\tCecilia Laine\t 30.20,0");
    EXPECT_EQ(Teksti(d, FISP_PARAS_AIKA), " 30.00,0");
    EXPECT_EQ(Teksti(d, FISP_ENSIMMAINEN), "1   30.00,0");
    EXPECT_EQ(Teksti(d, FISP_VIIMEINEN), "3   30.20,0");
  });
}

struct Pistetapaus {
  const char* nimi;
  // The best time and the second athlete's time, in milliseconds.
  std::int32_t t0, t;
  const char* faktori;
  int tarkkuusnappi;
  const char* pisteet;  // the second athlete's line starts with it
};

// The points are F × (time / best time − 1). For 1890 s against 1800 s at F 800 that is 0.05 × 800
// = 40.00. In the third case the exact value is 12.345 and must show as 12.35. In the last one
// 1890.09 s is first cut to 1890.0, giving 60.00; uncut it would give 60.06.
TEST_F(Fispoints, RacePointsFromTheTimeBehindTheBest) {
  const Pistetapaus tapaukset[] = {
      {"a minute and a half behind at F 800", 1800000, 1890000, "800", FISP_KYMMENYKSET, "  40.00"},
      {"the same time", 1800000, 1800000, "800", FISP_KYMMENYKSET, "   0.00"},
      {"a half hundredth goes up", 1600000, 1624690, "800", FISP_SADASOSAT, "  12.35"},
      {"cut to the precision first", 1800000, 1890090, "1200", FISP_KYMMENYKSET, "  60.00"},
  };
  int luokka = 0;
  for (const Pistetapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    char koodi[8];
    std::snprintf(koodi, sizeof koodi, "P%d", ++luokka);
    const int s = Luokka(koodi);
    Urheilija(s, luokka * 10 + 1, "Aamu Rinne", t.t0, "3420001", 10);
    Urheilija(s, luokka * 10 + 2, "Bertta Koski", t.t, "3420002", 20);
    Avaa(s, [&](HWND d) {
      // The precision has to be chosen before the definition, which reads the best time at that
      // precision.
      pftest::Click(d, t.tarkkuusnappi);
      pftest::Click(d, FISP_MAARITA);
      // The F-value is set after the definition, so it must be read when the points are
      // calculated.
      SetDlgItemText(d, FISP_FAKTORI, t.faktori);
      vastaaja_.Queue(IDNO);   // keep the applied penalty 0.00
      vastaaja_.Queue(IDYES);  // below the minimum: go on
      pftest::Click(d, FISP_LASKE);
      const std::vector<std::string> rivit = Rivit(d);
      // The race points replace the penalty lines, and no remark follows them: one row for each
      // athlete.
      ASSERT_EQ(rivit.size(), 2u);
      EXPECT_EQ(rivit[0].substr(0, 7), "   0.00");
      EXPECT_EQ(rivit[1].substr(0, 7), t.pisteet) << rivit[1];
    });
  }
}

// Takes one calculation through its whole life: define, calculate, a refused close, a refused new
// definition, approval and at last a close that works. The records are compared before and after
// approval, so storing too early fails as surely as not storing at all.
TEST_F(Fispoints, NothingStoredBeforeApproveAndCloseRefusedWhileWaiting) {
  const int s = Luokka("H21");
  sarjat[s].Codex = 3012;
  const int a = Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 12.5f);
  const int b = Urheilija(s, 2, "Bertta Koski", 1890000, "3420002", 20.25f);
  const int c = Urheilija(s, 3, "Cecilia Laine", 1895000, "", 0);
  const int e = Urheilija(s, 4, "Eero Vieras", 0, "3420004", 40);
  Kilpailija_Paikassa(e)->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF;
  Kilpailija_Paikassa(a)->Flags |= TILA_FIS_PISTEET;  // from an earlier calculation
  // A value the calculation cannot arrive at, so that the check before approval shows the old
  // points still in place and the one after it shows them replaced.
  Kilpailija_Paikassa(a)->Racepoints = 99;
  // Taken before the dialog opens, to be compared while the results wait.
  const std::uint32_t liput = Liput(s);
  bool suljettu = false;
  Avaa(s, [&](HWND d) {
    // With the box unticked the points listed include the penalty, so the winner shows 576.64 and
    // not 0.00.
    CheckDlgButton(d, FISP_ILMAN_SAKKOA, BST_UNCHECKED);
    pftest::Click(d, FISP_MAARITA);
    EXPECT_EQ(Teksti(d, FISP_EI_TULOSTA), "2");  // no result, and no FIS code
    // 20.25 + 999 + 999 over 3.5 = 576.64
    EXPECT_EQ(Teksti(d, FISP_LASKETTU), " 576.64");
    // One answer is enough: the accepted 576.64 is above the minimum of 20, so the question about
    // a low penalty does not come. The count of boxes below checks this.
    vastaaja_.Queue(IDYES);  // take the calculated penalty
    pftest::Click(d, FISP_LASKE);
    ASSERT_GE(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, "Applied penalty will be 0.00, \nnew calculated penalty is 576.64");
    EXPECT_EQ(vastaaja_.shown[0].caption, "Accept calculated = Yes/Kyllä, use applied = No/Ei");
    EXPECT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(Teksti(d, FISP_KAYTETTY), " 576.64");
    const std::vector<std::string> rivit = Rivit(d);
    ASSERT_EQ(rivit.size(), 3u);
    EXPECT_EQ(rivit[0], " 576.64\ty 1.\tAamu Rinne\t 30.00,0");
    // 90 s behind 1800 s at F 800 is 40.00, and the penalty makes it 616.64. The third athlete is
    // 95 s behind: 42.22 + 576.64 = 618.86. That one has no FIS code and is marked n, but still
    // gets points.
    EXPECT_EQ(rivit[1], " 616.64\ty 2.\tBertta Koski\t 31.30,0");
    EXPECT_EQ(rivit[2].substr(0, 12), " 618.86\tn 3.");
    EXPECT_EQ(Teksti(d, FISP_TILA), "3/(3) race points calculated, must approve or reject");
    EXPECT_TRUE(Sallittu(d, FISP_HYVAKSY));
    // The stored points cannot be listed over results that still wait for a decision.
    EXPECT_FALSE(Sallittu(d, FISP_LUETTELO));
    pftest::SavePicture(d, "fispoints");

    EXPECT_FLOAT_EQ(Kilpailija_Paikassa(a)->Racepoints, 99.0f);
    EXPECT_FLOAT_EQ(Kilpailija_Paikassa(b)->Racepoints, 0.0f);
    EXPECT_EQ(Liput(s), liput);
    // The calculated penalty is still empty in the class record, although the dialog already shows
    // it.
    EXPECT_EQ(Arvo(s, 0), 0u);

    pftest::Click(d, FISP_SULJE);
    EXPECT_TRUE(IsWindowVisible(d));
    EXPECT_EQ(Teksti(d, FISP_TILA), "Calculation results MUST approve or reject");
    // A new definition would throw away the waiting results, so it is refused too, with a text of
    // its own.
    pftest::Click(d, FISP_MAARITA);
    EXPECT_EQ(Teksti(d, FISP_TILA), "Calculation is not yet approved or rejected");

    pftest::Click(d, FISP_HYVAKSY);
    EXPECT_EQ(Teksti(d, FISP_TILA), "Approved and saved");
    EXPECT_FALSE(Sallittu(d, FISP_HYVAKSY));
    EXPECT_FALSE(Sallittu(d, FISP_HYLKAA));
    pftest::Click(d, FISP_SULJE);
    // Read while the window handle is still valid but checked after Avaa, so a script that stops
    // early at an ASSERT also fails that check.
    suljettu = !IsWindowVisible(d);
  });
  EXPECT_TRUE(suljettu);
  EXPECT_FLOAT_EQ(Kilpailija_Paikassa(a)->Racepoints, 576.64f);
  EXPECT_FLOAT_EQ(Kilpailija_Paikassa(b)->Racepoints, 616.64f);
  EXPECT_FLOAT_EQ(Kilpailija_Paikassa(c)->Racepoints, 618.86f);
  EXPECT_NE(Kilpailija_Paikassa(b)->Flags & TILA_FIS_PISTEET, 0u);
  // The athlete without a result is not marked as having points.
  EXPECT_EQ(Kilpailija_Paikassa(e)->Flags & TILA_FIS_PISTEET, 0u);
  EXPECT_NE(Liput(s) & SARJA_A_FIS_LASKETTU, 0u);
  // The calculated and the applied penalty are equal here because the first question was answered
  // Yes; with No the applied one would have been kept.
  EXPECT_FLOAT_EQ(Liuku(Arvo(s, 0)), 576.64f);
  EXPECT_FLOAT_EQ(Liuku(Arvo(s, 1)), 576.64f);
  // The braces copy the packed field into an int, since the check takes its arguments by
  // reference.
  EXPECT_EQ(int{sarjat[s].Fis_Kertoimet[1]}, 800);
  EXPECT_EQ(int{sarjat[s].Codex}, 3012);
  char t[32] = {};
  GetPrivateProfileString("RACEINFO", "APPPENALTY", "", t, sizeof t, asetustiedosto);
  EXPECT_STREQ(t, "576.64");
  GetPrivateProfileString("RACEINFO", "CALCPENALTY", "", t, sizeof t, asetustiedosto);
  EXPECT_STREQ(t, "576.64");
}

// Both answers can be queued up front, because the definition asks nothing: No keeps the applied
// penalty of 0.00, and Yes accepts that it is below the minimum.
TEST_F(Fispoints, RejectEmptiesTheListAndStoresNothing) {
  const int s = Luokka("H21");
  const int a = Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 10);
  Urheilija(s, 2, "Bertta Koski", 1890000, "3420002", 20);
  Avaa(s, [&](HWND d) {
    vastaaja_.Queue(IDNO);
    vastaaja_.Queue(IDYES);
    pftest::Click(d, FISP_MAARITA);
    pftest::Click(d, FISP_LASKE);
    ASSERT_TRUE(Sallittu(d, FISP_HYVAKSY));
    pftest::Click(d, FISP_HYLKAA);
    EXPECT_TRUE(Rivit(d).empty());
    EXPECT_FALSE(Sallittu(d, FISP_HYVAKSY));
    // After the rejection nothing waits any more, so close is no longer refused.
    pftest::Click(d, FISP_SULJE);
    EXPECT_FALSE(IsWindowVisible(d));
  });
  EXPECT_EQ(Kilpailija_Paikassa(a)->Flags & TILA_FIS_PISTEET, 0u);
  // Nor the penalties into the race settings.
  char t[32] = {};
  // The default comes back only if the key was never written to the race file.
  GetPrivateProfileString("RACEINFO", "APPPENALTY", "none", t, sizeof t, asetustiedosto);
  EXPECT_STREQ(t, "none");
  GetPrivateProfileString("RACEINFO", "CALCPENALTY", "none", t, sizeof t, asetustiedosto);
  EXPECT_STREQ(t, "none");
}

// Both values are divisors: one in the penalty, the other in the race points. Each is refused with
// its own text, and no results are left waiting afterwards, so the dialog can be closed.
TEST_F(Fispoints, ZeroDivisorOrNoBestTimeIsRefused) {
  const int s = Luokka("H21");
  Urheilija(s, 1, "Aamu Rinne", 400, "3420001", 10);
  Urheilija(s, 2, "Bertta Koski", 1890000, "3420002", 20);
  Avaa(s, [&](HWND d) {
    SetDlgItemText(d, FISP_JAKAJA, "0");
    pftest::Click(d, FISP_MAARITA);
    EXPECT_EQ(Teksti(d, FISP_TILA), "Divisor must be bigger than 0, penalty not calculated");
    EXPECT_FALSE(Sallittu(d, FISP_LASKE));
    EXPECT_TRUE(Rivit(d).empty());

    // A best time under a second at whole seconds reads back as 0.
    SetDlgItemText(d, FISP_JAKAJA, "3.50");
    // The best time is 400 ms, which becomes 0 when cut to whole seconds.
    pftest::Click(d, FISP_SEKUNNIT);
    pftest::Click(d, FISP_MAARITA);
    EXPECT_EQ(Teksti(d, FISP_PARAS_AIKA), " 0");
    vastaaja_.Queue(IDNO);
    vastaaja_.Queue(IDYES);
    pftest::Click(d, FISP_LASKE);
    EXPECT_EQ(Teksti(d, FISP_TILA), "No best time, race points not calculated");
    EXPECT_FALSE(Sallittu(d, FISP_HYVAKSY));
    pftest::Click(d, FISP_SULJE);
    EXPECT_FALSE(IsWindowVisible(d));
  });
}

TEST_F(Fispoints, IncompleteClassStopsTheDefinition) {
  const int s = Luokka("H21");
  // The mark is cleared and one athlete has no result, so the class is incomplete by either sign.
  // A later test keeps the mark and removes only the result.
  sarjat[s].LiputA &= ~SARJA_A_VALMIS;
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 10);
  Urheilija(s, 2, "Bertta Koski", 0, "3420002", 20);  // still on the course
  Avaa(s, [&](HWND d) {
    pftest::Click(d, FISP_MAARITA);
    EXPECT_EQ(Teksti(d, FISP_TILA), "Sarja H21 ei ole valmis");
    EXPECT_FALSE(Sallittu(d, FISP_LASKE));
  });
}

TEST_F(Fispoints, StoredRacePointsOfTheClassNamed) {
  const int s = Luokka("H21");
  const int a = Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 10);
  const int b = Urheilija(s, 2, "Bertta Koski", 1890000, "3420002", 20);
  // Points and ranks are written straight into the records, so what the list shows can only come
  // from there and not from a calculation.
  Kilpailija_Paikassa(a)->Racepoints = 0;
  Kilpailija_Paikassa(a)->Rank = 1;
  Kilpailija_Paikassa(b)->Racepoints = 40.5f;
  Kilpailija_Paikassa(b)->Rank = 2;
  Avaa(s, [&](HWND d) {
    pftest::Click(d, FISP_MAARITA);
    ASSERT_TRUE(Sallittu(d, FISP_LUETTELO));
    SetDlgItemText(d, FISP_SARJA, "EIOLE");
    pftest::Click(d, FISP_LUETTELO);
    // The last row is still the remark of the definition, so an unknown class code must leave the
    // list untouched.
    EXPECT_EQ(Rivit(d).back(), "Points in lines 2, 3 and 4 are included");  // nothing changed
    // The class is found without regard to capitals.
    SetDlgItemText(d, FISP_SARJA, "h21");
    pftest::Click(d, FISP_LUETTELO);
    const std::vector<std::string> rivit = Rivit(d);
    ASSERT_EQ(rivit.size(), 2u);
    // The winner's 0.00 is listed like any other points, and neither record has the mark for
    // calculated points, so the list must not depend on either.
    EXPECT_EQ(rivit[0], "   0.00\t1.\tAamu Rinne\t 30.00,0");
    EXPECT_EQ(rivit[1], "  40.50\t2.\tBertta Koski\t 31.30,0");
  });
}

std::vector<std::string> jaetut;
// Logs a shared competitor as its slot and the numbers of the fields sent. The field array has no
// length; KENTAT_LOPPU ends it.
int Jaettu_Kilpailija(int karsina, const std::uint16_t* kentat, int, int) {
  std::string rivi = "k" + std::to_string(karsina);
  for (int i = 0; kentat[i] != KENTAT_LOPPU; ++i) rivi += " " + std::to_string(kentat[i]);
  jaetut.push_back(rivi);
  return 1;
}
int Jaettu_Sarjan_Kentta(int sarja, int kentta) {
  jaetut.push_back("s" + std::to_string(sarja) + " " + std::to_string(kentta));
  return 1;
}
// Filled by position: the third slot takes changed competitor fields and the ninth a changed class
// field.
constexpr Tietuemuutosten_Kuuntelija JAKO = {nullptr, nullptr, Jaettu_Kilpailija, nullptr, nullptr,
                                             nullptr, nullptr,  nullptr,           Jaettu_Sarjan_Kentta};

// With records shared, the approved race points, marks and the class's mark reach the other PCs.
TEST_F(Fispoints, ApprovalIsSentWhenRecordsAreShared) {
  const int s = Luokka("H21");
  const int a = Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 10);
  const int b = Urheilija(s, 2, "Bertta Koski", 1890000, "3420002", 20);
  const int e = Urheilija(s, 3, "Eero Vieras", 0, "3420004", 40);
  // Has no result but still the mark of an earlier calculation. Approval has to take that mark
  // off, and the other PCs must hear of it, so this competitor is expected among those sent.
  Kilpailija_Paikassa(e)->Flags |= TILA_EI_LOPPUTULOSTA | TILA_DNF | TILA_FIS_PISTEET;  // an earlier calculation
  jaetut.clear();
  Rekisteroi_Tietuemuutokset(&JAKO);
  tietueiden_jako = true;
  std::uint32_t ennen = 0;
  Avaa(s, [&](HWND d) {
    vastaaja_.Queue(IDNO);
    vastaaja_.Queue(IDYES);
    pftest::Click(d, FISP_MAARITA);
    pftest::Click(d, FISP_LASKE);
    EXPECT_TRUE(jaetut.empty());
    // Read just before approval, so a later change number on the athlete can only come from the
    // approval itself.
    ennen = muutoslaskuri;
    pftest::Click(d, FISP_HYVAKSY);
    EXPECT_EQ(Teksti(d, FISP_TILA), "Approved and saved");
  });
  // This fixture's TearDown does not itself reset the sharing switch or the listener, so they are
  // put back here, before the checks.
  tietueiden_jako = false;
  Rekisteroi_Tietuemuutokset(nullptr);
  Rekisteroi_Tulosteiden_Kuuntelijat();
  const std::string kentat = " 20 109 33";
  // Equality fixes the order as well: first the athlete whose old mark is removed, then the two
  // with points in result order, and last the two class fields.
  EXPECT_EQ(jaetut, (std::vector<std::string>{"k" + std::to_string(e) + kentat, "k" + std::to_string(a) + kentat,
                                              "k" + std::to_string(b) + kentat, "s" + std::to_string(s) + " 56",
                                              "s" + std::to_string(s) + " 79"}));
  EXPECT_GT(Kilpailija_Paikassa(b)->Changes, ennen);
}

// Boxes ticked or fields edited after the calculation do not change what approval stores.
TEST_F(Fispoints, ApprovalStoresWhatTheCalculationUsed) {
  const int s = Luokka("H21");
  const int t = Luokka("D21");
  sarjat[t].Fis_Arvot[1] = std::bit_cast<std::uint32_t>(3.0f);
  sarjat[t].Fis_Kertoimet[1] = 1400;
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 10);
  const int b = Urheilija(s, 2, "Bertta Koski", 1890000, "3420002", 20);
  Urheilija(t, 11, "Cecilia Laine", 1900000, "3420011", 30);
  Avaa(s, [&](HWND d) {
    CheckDlgButton(d, FISP_ILMAN_SAKKOA, BST_UNCHECKED);
    vastaaja_.Queue(IDYES);  // the calculated penalty
    pftest::Click(d, FISP_MAARITA);
    pftest::Click(d, FISP_LASKE);
    ASSERT_EQ(Teksti(d, FISP_KAYTETTY), " 576.57");  // 20 + 999 + 999 over 3.5
    pftest::Click(d, FISP_SARJAT + t);  // shows the other class's penalty and F-value
    SetDlgItemText(d, FISP_KAYTETTY, "1.00");
    SetDlgItemText(d, FISP_FAKTORI, "1200");
    pftest::Click(d, FISP_HYVAKSY);
  });
  EXPECT_FLOAT_EQ(Kilpailija_Paikassa(b)->Racepoints, 616.57f);
  EXPECT_FLOAT_EQ(Liuku(Arvo(s, 1)), 576.57f);
  EXPECT_EQ(int{sarjat[s].Fis_Kertoimet[1]}, 800);
  // Ticking the box after the calculation does not make the class part of it, so it gets no mark.
  EXPECT_EQ(Liput(t) & SARJA_A_FIS_LASKETTU, 0u);
  EXPECT_FLOAT_EQ(Liuku(Arvo(t, 1)), 3.0f);
  EXPECT_EQ(int{sarjat[t].Fis_Kertoimet[1]}, 1400);
}

// A class marked complete earlier whose athlete has since lost the result is not complete.
TEST_F(Fispoints, DefinitionChecksTheClassAsItStandsNow) {
  const int s = Luokka("H21");
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 10);
  Urheilija(s, 2, "Bertta Koski", 0, "3420002", 20);  // still on the course
  // Confirms that the complete mark is on, so the refusal below can only come from looking at the
  // athletes' results.
  ASSERT_NE(Liput(s) & SARJA_A_VALMIS, 0u);
  Avaa(s, [&](HWND d) {
    pftest::Click(d, FISP_MAARITA);
    EXPECT_EQ(Teksti(d, FISP_TILA), "Sarja H21 ei ole valmis");
    EXPECT_FALSE(Sallittu(d, FISP_LASKE));
  });
}

// Every class box the dialog allows stays clear of the list under it.
TEST_F(Fispoints, AllClassBoxesFitAboveTheList) {
  int s = 0;
  // Fills the race up to the limit and keeps the index of the last class, whose box is the one
  // compared with the list.
  for (int i = 1; i <= FISP_RUUTUJA_ENINTAAN; ++i) s = Luokka(("K" + std::to_string(i)).c_str());
  Avaa(s, [&](HWND d) {
    ASSERT_NE(GetDlgItem(d, FISP_SARJAT + s), nullptr);
    // Both rectangles are taken relative to the dialog, so their edges can be compared directly; y
    // grows downwards.
    const RECT ruutu = pftest::RectIn(GetDlgItem(d, FISP_SARJAT + s), d);
    const RECT lista = pftest::RectIn(GetDlgItem(d, FISP_LISTA), d);
    EXPECT_LT(ruutu.bottom, lista.top);
    pftest::SavePicture(d, "fispoints_60_luokkaa");
  });
}

}  // namespace
