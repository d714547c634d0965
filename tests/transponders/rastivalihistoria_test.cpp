// Control splits of competitors: the CSV lines and the window EMIT_HISTO
// that writes them for ticked classes, the control-time and point-stay list
// boxes of the athlete card and the printed control-split sheet.
#include "transponders/rastivalihistoria.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "results/sivuotsikot.h"
#include "splits/aikatietueet.h"
#include "splits/sektorit.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"
#include "transponders/leimaushistoria.h"

namespace {

// Clock times are milliseconds from midnight: 10 * 3600 * 1000 = 36000000, and a start one minute
// later adds 60000.
constexpr std::uint32_t K10_00 = 36000000;
constexpr std::uint32_t K10_01 = 36060000;
// Control id of the list box that Tee_Lista creates and that the fill functions are told to write
// to.
constexpr int LISTA = 500;

LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// One punch to be stored: the control's key and the clock time of the punch, not the time since
// the start.
struct Rasti {
  int avain;
  std::uint32_t aika;
};

// Every expected string, place and count below is worked out from the four competitors made here.
// Moving one punch or start time can change the places of the others in the same class, so the
// expectations of several tests must then be recalculated.
class Rastivalihistoria : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    Rekisteroi_Leimaushistorian_Sijat();
    pftest::ClearDialogScripts();
    // Precision and time mark outlive a test, so the old values are kept here and put back in
    // TearDown. The expected texts need '=' (whole seconds) and '.', which the list boxes and the
    // sheet show as 10.05.00; the CSV lines have colons even so.
    tarkkuus_ = Tarkkuus;
    aikamerkki_ = aikamerkki;
    Tarkkuus = '=';
    aikamerkki = '.';
    paaikkuna = Luo_Testi_Ikkuna("RastivalihistoriaPaaikkuna", Paaikkunan_Proseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    h21_ = Tee_Testisarja("H21", 1);
    d21_ = Tee_Testisarja("D21", 100);
    // Class number 0 stands for no class, so a real class must be above it. The ASSERT ends SetUp
    // before any competitor is added to a class that was not made.
    ASSERT_GT(h21_, 0);
    ASSERT_GT(d21_, 0);
    // A: controls 1 and 2 at 5:00 and 10:00, and a key past the controls.
    a_ = Uusi(h21_, 1, "Aalto Antti", K10_00, {{1, K10_00 + 300000}, {2, K10_00 + 600000}, {60, K10_00 + 700000}});
    // B: a minute later, control 1 at 5:00 too, control 2 at 8:20.
    b_ = Uusi(h21_, 2, "Berg Bertta", K10_01, {{1, K10_01 + 300000}, {2, K10_01 + 500000}});
    // C: no control 1, control 2 at 11:40 (its leg from the start).
    c_ = Uusi(h21_, 3, "Celsius Carl", K10_00, {{2, K10_00 + 700000}});
    // 123456 ms is 2:03.456. The odd milliseconds show whether tenths are cut or rounded:
    // TenthsAndAllColumnsAsChosen expects 2:03.4, where rounding would give 2:03.5.
    d_ = Uusi(d21_, 100, "Dahl Doris", K10_00, {{3, K10_00 + 123456}});
  }
  void TearDown() override {
    Tarkkuus = tarkkuus_;
    aikamerkki = aikamerkki_;
    // TearDown also runs after a failed ASSERT in SetUp, so the window may not exist. Destroying
    // it takes the child list box along with it.
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    pftest::ClearDialogScripts();
    Kisatesti::TearDown();
  }

  // Adds a competitor and stores the start and the punches as clock times. Returns the record's
  // position, which the tests pass on as the competitor, or -1 after a recorded failure, so that
  // nothing is written through a bad position.
  static int Uusi(int sarja, int numero, const char* nimi, std::uint32_t lahto, std::initializer_list<Rasti> rastit) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    Kilpailija_Paikassa(k)->Starttime = lahto;
    for (const Rasti& r : rastit) EXPECT_GE(Aseta_Aikatietue(k, r.avain, r.aika, AT_RASTI), 0);
    return k;
  }

  // Writes one competitor's line to a file and reads it back. The file must be closed before
  // reading, or the line could still sit in the stream's buffer. Mode "wb" truncates, so each call
  // returns only its own line and a second call in the same test starts clean.
  std::string Csv(int kilpailija, char tarkkuus, int sarakkeet) {
    const std::string polku = Polku("rivi.csv");
    std::FILE* f = std::fopen(polku.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f == nullptr) return {};
    EXPECT_EQ(Kirjoita_Rastivaliajat(f, kilpailija, tarkkuus, sarakkeet), 1);
    std::fclose(f);
    return Lue_Tiedosto(polku);
  }

  // The id travels in the menu parameter, as it does for child windows, and SendDlgItemMessage
  // finds the list by it. LBS_SORT is left out so that rows stay in the order they were added,
  // which the row comparisons rely on.
  HWND Tee_Lista() {
    HWND lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | LBS_NOTIFY, 0, 0, 400, 300, paaikkuna,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(LISTA)), nullptr, nullptr);
    EXPECT_NE(lista, nullptr);
    return lista;
  }
  // Reads the rows back from the control itself. LB_GETTEXT takes no buffer length, so a row must
  // fit in 300 bytes with its end mark.
  std::vector<std::string> Listan_Rivit() {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(paaikkuna, LISTA, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[300] = "";
      SendDlgItemMessage(paaikkuna, LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.push_back(t);
    }
    return rivit;
  }
  // The index counts from 0, so the second row is 1; with no selection the result is LB_ERR, -1.
  int Valittu() { return static_cast<int>(SendDlgItemMessage(paaikkuna, LISTA, LB_GETCURSEL, 0, 0)); }

  char tarkkuus_ = '=';
  char aikamerkki_ = '.';
  int h21_ = 0, d21_ = 0;
  int a_ = -1, b_ = -1, c_ = -1, d_ = -1;
};

// Legs to control 2 are A 10:00 - 5:00 = 5:00, B 8:20 - 5:00 = 3:20 and C 11:40 from the start,
// giving the places 2, 1 and 3. A's key 60 gets no column group in any line.
TEST_F(Rastivalihistoria, CsvLineHasTheChosenColumnsOfEachControl) {
  // The column flags combine with |, but the order in the line is fixed: time from the start,
  // punch time, place from the start, leg time, leg place. With no flags just the control number
  // remains. The precision character also shapes the start time: '=' gives 10:01:00, '>'
  // 10:01:00.0 and '?' 10:00:00.00.
  const struct {
    int kuka;  // 0 A, 1 B, 2 C
    char tarkkuus;
    int sarakkeet;
    const char* rivi;
  } tapaukset[] = {
      {0, '=', 0, "H21;1;Aalto Antti;10:00:00;  1;  2;\n"},
      // Only the leg place: A and B share control 1, B's leg is the shortest to control 2.
      {0, '=', HISTO_SARAKE_RVSIJA, "H21;1;Aalto Antti;10:00:00;  1;1;  2;2;\n"},
      {1, '=', HISTO_SARAKE_RVSIJA, "H21;2;Berg Bertta;10:01:00;  1;1;  2;1;\n"},
      {2, '=', HISTO_SARAKE_RVSIJA, "H21;3;Celsius Carl;10:00:00;  2;3;\n"},
      // Equal times from the start share the place.
      {0, '=', HISTO_SARAKE_KSIJA, "H21;1;Aalto Antti;10:00:00;  1;1;  2;2;\n"},
      {1, '=', HISTO_SARAKE_KSIJA, "H21;2;Berg Bertta;10:01:00;  1;1;  2;1;\n"},
      {0, '=', HISTO_SARAKE_KAIKA | HISTO_SARAKE_LEIMAUSAIKA | HISTO_SARAKE_KSIJA | HISTO_SARAKE_RVAIKA | HISTO_SARAKE_RVSIJA,
       "H21;1;Aalto Antti;10:00:00;  1;5:00;10:05:00;1;5:00;1;  2;10:00;10:10:00;2;5:00;2;\n"},
      {1, '>', HISTO_SARAKE_KAIKA | HISTO_SARAKE_RVAIKA,
       "H21;2;Berg Bertta;10:01:00.0;  1;5:00.0;5:00.0;  2;8:20.0;3:20.0;\n"},
      {2, '?', HISTO_SARAKE_LEIMAUSAIKA, "H21;3;Celsius Carl;10:00:00.00;  2;10:11:40.00;\n"},
  };
  const int kuka[] = {a_, b_, c_};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.kuka << " " << t.tarkkuus << " " << t.sarakkeet);
    EXPECT_EQ(Csv(kuka[t.kuka], t.tarkkuus, t.sarakkeet), t.rivi);
  }
}

// A ';' inside the name would shift every later column, so it comes out as ',' and the tab as a
// blank. The padding after the name is dropped.
TEST_F(Rastivalihistoria, NameWithSemicolonsAndControlCharactersKeepsTheColumns) {
  // The name field raw: a ';' and a tab inside, blanks after.
  Kilpailija* k = Kilpailija_Paikassa(b_);
  std::memset(k->Name, ' ', sizeof k->Name);
  // The 13 bytes leave out the literal's end mark, so the field holds only text and blanks.
  std::memcpy(k->Name, "Berg;Bertta\tB", 13);
  EXPECT_EQ(Csv(b_, '=', HISTO_SARAKE_RVSIJA), "H21;2;Berg,Bertta B;10:01:00;  1;1;  2;1;\n");
  // A name filling all 32 characters has no end mark.
  std::memcpy(k->Name, "Abcdefghij;klmnopqrstuvwxyz;1234", 32);
  // The name is 10 + 1 + 16 + 1 + 4 = 32 characters, so reading must stop at the field's width.
  // Running past it would bring bytes of the next field into the line.
  EXPECT_EQ(Csv(b_, '=', 0), "H21;2;Abcdefghij,klmnopqrstuvwxyz,1234;10:01:00;  1;  2;\n");
}

TEST_F(Rastivalihistoria, CompetitorWithoutClassGetsNoClassCode) {
  // Record 0 of the class table holds the race id in the class code's place.
  std::memcpy(sarjat[0].Class, "KISA2026", 8);
  // With ClassID 0 a plain table lookup would print KISA2026 as the class. The expected line
  // starts with an empty first column instead, which keeps the bib in the second.
  Kilpailija_Paikassa(d_)->ClassID = 0;
  EXPECT_EQ(Csv(d_, '=', 0), ";100;Dahl Doris;10:00:00;  3;\n");
}

TEST_F(Rastivalihistoria, CsvTextIsNotTakenAsFormat) {
  Kilpailija* k = Kilpailija_Paikassa(a_);
  // If the name were used as a format string, %s and %n would read and write through arguments
  // that were never passed. The line must show them unchanged.
  Kopioi_Teksti_Kenttaan(k->Name, "Aalto %s%n%d", sizeof k->Name);
  EXPECT_EQ(Csv(a_, '=', 0), "H21;1;Aalto %s%n%d;10:00:00;  1;  2;\n");
}

TEST_F(Rastivalihistoria, ControlListGivesTimesPlacesAndTheNextControl) {
  Tee_Lista();
  // The result is the highest control number plus one: 3 for A, whose key 60 is not counted, 3 for
  // C although control 1 is missing, and 1 for a competitor without punches.
  EXPECT_EQ(Tayta_Rastiajat(paaikkuna, LISTA, a_, 1, true, '='), 3);
  const std::vector<std::string> odotettu = {
      "  1:\t10.05.00\t 5.00\t1.\t 5.00\t1 ",
      "  2:\t10.10.00\t 10.00\t2.\t 5.00\t2 ",
  };
  EXPECT_EQ(Listan_Rivit(), odotettu);
  EXPECT_EQ(Valittu(), 1);
  // Added after what is there unless emptied; C has only control 2, its leg from the start.
  EXPECT_EQ(Tayta_Rastiajat(paaikkuna, LISTA, c_, 0, false, '='), 3);
  EXPECT_EQ(Listan_Rivit().size(), 3u);
  EXPECT_EQ(Listan_Rivit()[2], "  2:\t10.11.40\t 11.40\t3.\t 11.40\t3 ");
  // No controls: 1 and an empty list.
  const int tyhja = Uusi(h21_, 4, "Tyhja Tuomas", K10_00, {});
  EXPECT_EQ(Tayta_Rastiajat(paaikkuna, LISTA, tyhja, 0, true, '='), 1);
  EXPECT_TRUE(Listan_Rivit().empty());
}

// Only the times of B and C are in the records; A's own come in the two arrays. At point 1 A
// stayed 190000 - 100000 = 90000 ms, or 1:30, between B's 1:00 and C's 2:00, and so is second.
TEST_F(Rastivalihistoria, PointStaysEndAtThePointWithNeitherTime) {
  Tee_Lista();
  // B and C have stays at point 1: 1:00 and 2:00 ('L' in, 'M' out).
  ASSERT_GE(Aseta_Aikatietue(b_, 1, K10_00 + 100000, AT_SEKTORIN_ALKU), 0);
  ASSERT_GE(Aseta_Aikatietue(b_, 1, K10_00 + 160000, AT_SEKTORIN_LOPPU), 0);
  ASSERT_GE(Aseta_Aikatietue(c_, 1, K10_00 + 100000, AT_SEKTORIN_ALKU), 0);
  ASSERT_GE(Aseta_Aikatietue(c_, 1, K10_00 + 220000, AT_SEKTORIN_LOPPU), 0);
  // Points are numbered from 1, hence the extra element, and -1 marks a missing time.
  std::int32_t tulot[ETAPPEJA_ENINTAAN + 1], lahdot[ETAPPEJA_ENINTAAN + 1];
  for (int i = 0; i <= ETAPPEJA_ENINTAAN; ++i) tulot[i] = lahdot[i] = -1;
  tulot[1] = K10_00 + 100000, lahdot[1] = K10_00 + 190000;  // 1:30, between B and C
  tulot[2] = K10_00 + 300000;                               // arrived, not left
  tulot[3] = K10_00 + 400000, lahdot[3] = K10_00 + 430000;  // 0:30
  tulot[5] = K10_00 + 500000, lahdot[5] = K10_00 + 510000;  // past the end
  // Point 4 has neither time, so the list ends after three rows and point 5 is left out although
  // it has both. The fourth column adds up the stays: 1:30 + 0:30 = 2:00 at point 3. Point 2,
  // arrived at but not left, adds nothing.
  EXPECT_EQ(Tayta_Pisteiden_Viipymat(paaikkuna, LISTA, a_, 3, tulot, lahdot), 3);
  const std::vector<std::string> odotettu = {
      "  1:\t10.01.40\t10.03.10\t 1.30\t 1.30\t2",
      "  2:\t10.05.00\t\t",
      "  3:\t10.06.40\t10.07.10\t 30\t 2.00\t1",
  };
  EXPECT_EQ(Listan_Rivit(), odotettu);
  EXPECT_EQ(Valittu(), 2);
}

// A departure alone still makes a row and does not end the list. Its stay is left blank and adds
// nothing to the sum, so point 2 shows 30 both as its own stay and as the total.
TEST_F(Rastivalihistoria, PointLeftWithoutArrivalHasNoStay) {
  Tee_Lista();
  std::int32_t tulot[ETAPPEJA_ENINTAAN + 1], lahdot[ETAPPEJA_ENINTAAN + 1];
  for (int i = 0; i <= ETAPPEJA_ENINTAAN; ++i) tulot[i] = lahdot[i] = -1;
  lahdot[1] = K10_00 + 190000;                              // left, arrival missing
  tulot[2] = K10_00 + 300000, lahdot[2] = K10_00 + 330000;  // 0:30
  EXPECT_EQ(Tayta_Pisteiden_Viipymat(paaikkuna, LISTA, a_, 0, tulot, lahdot), 2);
  const std::vector<std::string> odotettu = {
      "  1:\t\t10.03.10\t",
      "  2:\t10.05.00\t10.05.30\t 30\t 30\t1",
  };
  EXPECT_EQ(Listan_Rivit(), odotettu);
}

TEST_F(Rastivalihistoria, PrintedSheetHasTitleHeadingsNameAndControlRows) {
  const std::string polku = Polku("tuloste.txt");
  Aloita_Tulostus_Tiedostoon(polku);
  // The caller supplies the line buffer, one character longer than the list width to hold the end
  // mark.
  char rivi[LISTARIVIN_LEVEYS + 1];
  EXPECT_EQ(Tulosta_Rastivaliajat(rivi, a_), 0);
  const std::string sisalto = Lue_Tiedosto(polku);
  Lopeta_Tulostus_Tiedostoon();
  const std::vector<std::string> rivit = Jaa_Riveiksi(sisalto);
  // Compares whole lines, so a heading or name in the wrong column fails too. The title and the
  // times are only searched for as parts of the text, which leaves the rest of their lines free.
  auto loytyy = [&](const std::string& r) {
    for (const std::string& x : rivit)
      if (x == r) return true;
    return false;
  };
  bool otsikko = false;
  for (const std::string& x : rivit) otsikko = otsikko || x.find("Rastiväliajat") != std::string::npos;
  EXPECT_TRUE(otsikko) << sisalto;
  EXPECT_TRUE(loytyy(Sarakerivi({{10, "Rasti"}, {25, "Leimausaika"}, {38, "Käytetty"}, {49, "Sija"}, {56, "Etappi"},
                                 {67, "Sija"}})))
      << sisalto;
  EXPECT_TRUE(loytyy(Sarakerivi({{10, "Aalto Antti"}}))) << sisalto;
  EXPECT_NE(sisalto.find("10.05.00"), std::string::npos) << sisalto;
  EXPECT_NE(sisalto.find("10.10.00"), std::string::npos) << sisalto;
}

TEST_F(Rastivalihistoria, PrintedSheetShowsTheNameAsItStands) {
  // Only the CSV needs ';' replaced; on paper the name is the competitor's own.
  Kilpailija* k = Kilpailija_Paikassa(a_);
  Kopioi_Teksti_Kenttaan(k->Name, "Aalto;Antti", sizeof k->Name);
  const std::string polku = Polku("nimi.txt");
  Aloita_Tulostus_Tiedostoon(polku);
  char rivi[LISTARIVIN_LEVEYS + 1];
  EXPECT_EQ(Tulosta_Rastivaliajat(rivi, a_), 0);
  const std::string sisalto = Lue_Tiedosto(polku);
  Lopeta_Tulostus_Tiedostoon();
  bool loytyi = false;
  // The whole row must match, so a name printed as "Aalto,Antti", the way the CSV would have it,
  // fails.
  for (const std::string& x : Jaa_Riveiksi(sisalto)) loytyi = loytyi || x == Sarakerivi({{10, "Aalto;Antti"}});
  EXPECT_TRUE(loytyi) << sisalto;
}

// Drives the window through a script that clicks and types in it. Each script ends with
// HISTO_PALUU to close the window, and the tests check files, flags and messages after that.
class HistoriaIkkuna : public Rastivalihistoria {
 protected:
  // The script has to be registered before the command opens the window. It has run by the time
  // the command returns, so scripts may capture the test's locals by reference.
  void Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("EMIT_HISTO", std::move(skripti));
    EXPECT_EQ(CmdKilpailuhistoria(paaikkuna, 40076, 40076, 0), 0);
    EXPECT_EQ(pftest::OpenedDialogs().back(), "EMIT_HISTO");
  }
  static bool Rastittu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
  static std::string Teksti(HWND ikkuna, int id) {
    char teksti[300] = "";
    GetDlgItemText(ikkuna, id, teksti, sizeof teksti);
    return teksti;
  }
};

TEST_F(HistoriaIkkuna, OpensWithPrecisionWorkingFolderAndClassBoxes) {
  const struct {
    char tarkkuus;
    int nappi;
  } tapaukset[] = {{'=', HISTO_SEKUNNIT}, {'>', HISTO_KYMMENYKSET}, {'?', HISTO_SADASOSAT}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.tarkkuus);
    Tarkkuus = t.tarkkuus;
    Avaa([&](HWND d) {
      char otsikko[80] = "";
      GetWindowText(d, otsikko, sizeof otsikko);
      EXPECT_STREQ(otsikko, "(55) Rastivälihistoria");
      // Exactly one precision button may be ticked, the one matching the current setting.
      for (int n : {HISTO_SEKUNNIT, HISTO_KYMMENYKSET, HISTO_SADASOSAT}) EXPECT_EQ(Rastittu(d, n), n == t.nappi) << n;
      EXPECT_EQ(Teksti(d, HISTO_TIEDOSTO), kansio);
      // A class's box has the id HISTO_RUUDUT plus its class number, and the other tests tick
      // classes by the same sum.
      EXPECT_EQ(Teksti(d, HISTO_RUUDUT + h21_), "H21");
      EXPECT_EQ(Teksti(d, HISTO_RUUDUT + d21_), "D21");
      EXPECT_FALSE(Rastittu(d, HISTO_RUUDUT + h21_));
      // The picture is taken in one round only, after the checks, because these clicks change the
      // boxes that were just tested.
      if (t.tarkkuus == '=') {
        pftest::Click(d, HISTO_KAIKKI);
        pftest::Click(d, HISTO_KSIJA);
        pftest::SavePicture(d, "emit_histo");
      }
      pftest::Click(d, HISTO_PALUU);
    });
  }
}

// Three buttons add ticks (all, complete, not yet written) and three remove them (all, incomplete,
// already written). The two classes have opposite flags, so a button that picks by flag must treat
// them differently.
TEST_F(HistoriaIkkuna, MarkingButtonsFollowTheClassFlags) {
  // H21 complete with its CSV written, D21 incomplete and not written.
  sarjat[h21_].LiputA |= SARJA_A_VALMIS | SARJA_A_CSV_TULOSTETTU;
  sarjat[d21_].LiputA &= ~(SARJA_A_VALMIS | SARJA_A_CSV_TULOSTETTU);
  const struct {
    bool alku;  // both ticked first
    int nappi;
    bool h21, d21;
  } tapaukset[] = {
      {false, HISTO_KAIKKI, true, true},          {false, HISTO_VALMIIT, true, false},
      {false, HISTO_TULOSTAMATTOMAT, false, true}, {true, HISTO_JOKAINEN, false, false},
      {true, HISTO_KESKEN, true, false},          {true, HISTO_TULOSTETUT, false, true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.alku << " " << t.nappi);
    Avaa([&](HWND d) {
      // The removing buttons show an effect only on ticked boxes, so their rounds start with
      // everything ticked.
      if (t.alku) pftest::Click(d, HISTO_KAIKKI);
      pftest::Click(d, t.nappi);
      EXPECT_EQ(Rastittu(d, HISTO_RUUDUT + h21_), t.h21);
      EXPECT_EQ(Rastittu(d, HISTO_RUUDUT + d21_), t.d21);
      pftest::Click(d, HISTO_PALUU);
    });
  }
}

TEST_F(HistoriaIkkuna, WritesTickedClassesMarksThemAndTellsTheCount) {
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("historia.csv");
  // A successful write sets a class flag, which is a change to the race data, so the change
  // counter must move as well. The failed write further down must leave it as it was.
  const std::uint32_t ennen = muutoslaskuri;
  Avaa([&](HWND d) {
    pftest::Click(d, HISTO_RUUDUT + h21_);
    pftest::Click(d, HISTO_RVSIJA);
    pftest::TypeText(d, HISTO_TIEDOSTO, polku);
    pftest::Click(d, HISTO_TULOSTA);
    pftest::Click(d, HISTO_PALUU);
  });
  // Bib order within the class; D21 not ticked.
  EXPECT_EQ(Lue_Tiedosto(polku),
            "H21;1;Aalto Antti;10:00:00;  1;1;  2;2;\n"
            "H21;2;Berg Bertta;10:01:00;  1;1;  2;1;\n"
            "H21;3;Celsius Carl;10:00:00;  2;3;\n");
  // ASSERT, because the next lines index the first message; with none shown they would read past
  // the end.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Tehty rivejä 3 kpl");
  EXPECT_EQ(vastaaja.shown[0].caption, "Tilanne");
  EXPECT_NE(sarjat[h21_].LiputA & SARJA_A_CSV_TULOSTETTU, 0u);
  EXPECT_EQ(sarjat[d21_].LiputA & SARJA_A_CSV_TULOSTETTU, 0u);
  EXPECT_NE(muutoslaskuri, ennen);
}

TEST_F(HistoriaIkkuna, TenthsAndAllColumnsAsChosen) {
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("d21.csv");
  Avaa([&](HWND d) {
    pftest::Click(d, HISTO_RUUDUT + d21_);
    // The choice in the window wins over the '=' it opened with.
    pftest::Click(d, HISTO_KYMMENYKSET);
    for (int n : {HISTO_KAIKA, HISTO_LEIMAUSAIKA, HISTO_KSIJA, HISTO_RVAIKA, HISTO_RVSIJA}) pftest::Click(d, n);
    pftest::TypeText(d, HISTO_TIEDOSTO, polku);
    pftest::Click(d, HISTO_TULOSTA);
    pftest::Click(d, HISTO_PALUU);
  });
  // With no earlier control the leg to control 3 runs from the start, so both times are 2:03.4.
  // The only competitor in the class is first in both places.
  EXPECT_EQ(Lue_Tiedosto(polku), "D21;100;Dahl Doris;10:00:00.0;  3;2:03.4;10:02:03.4;1;2:03.4;1;\n");
  EXPECT_TRUE(vastaaja.Showed("Tehty rivejä 1 kpl"));
}

// A one-letter name and a path in a folder that does not exist both end without any message, and
// the ticked classes stay unmarked.
TEST_F(HistoriaIkkuna, ShortFileNameOrUnwritableFileWritesNothing) {
  pftest::ScriptedResponder vastaaja;
  const std::string kansiossa = Polku("ei_ole") + "/x.csv";
  for (const std::string& nimi : {std::string("a"), kansiossa}) {
    SCOPED_TRACE(nimi);
    Avaa([&](HWND d) {
      pftest::Click(d, HISTO_KAIKKI);
      pftest::TypeText(d, HISTO_TIEDOSTO, nimi);
      pftest::Click(d, HISTO_TULOSTA);
      pftest::Click(d, HISTO_PALUU);
    });
  }
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(sarjat[h21_].LiputA & SARJA_A_CSV_TULOSTETTU, 0u);
  EXPECT_TRUE(Lue_Tiedosto(Polku("a")).empty());
}

// Unlike a missing folder, this failure is told to the user with the path. The row count must not
// be shown and neither the class flag nor the change counter may move, or the class would pass for
// written.
TEST_F(HistoriaIkkuna, FailedWriteIsReportedAndMarksNoClass) {
  // The target is a folder: the file cannot be put in its place.
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("kansio.csv");
  ASSERT_EQ(mkdir(polku.c_str(), 0755), 0);
  const std::uint32_t ennen = muutoslaskuri;
  Avaa([&](HWND d) {
    pftest::Click(d, HISTO_RUUDUT + h21_);
    pftest::TypeText(d, HISTO_TIEDOSTO, polku);
    pftest::Click(d, HISTO_TULOSTA);
    pftest::Click(d, HISTO_PALUU);
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Tiedostoa ei voitu kirjoittaa:\n" + polku);
  EXPECT_EQ(vastaaja.shown[0].caption, "Tilanne");
  EXPECT_FALSE(vastaaja.Showed("Tehty rivejä 3 kpl"));
  EXPECT_EQ(sarjat[h21_].LiputA & SARJA_A_CSV_TULOSTETTU, 0u);
  EXPECT_EQ(muutoslaskuri, ennen);
}

TEST_F(HistoriaIkkuna, RewrittenFileLeavesNoTemporaryBehind) {
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("vanha.csv");
  {
    std::FILE* f = std::fopen(polku.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The old text is longer than the new line, so writing over it without truncating would leave
    // its tail in the file.
    std::fputs("vanha rivi joka on pidempi kuin uusi sisalto ja jaisi muuten loppuun\n", f);
    std::fclose(f);
  }
  Avaa([&](HWND d) {
    pftest::Click(d, HISTO_RUUDUT + d21_);
    pftest::TypeText(d, HISTO_TIEDOSTO, polku);
    pftest::Click(d, HISTO_TULOSTA);
    pftest::Click(d, HISTO_PALUU);
  });
  EXPECT_EQ(Lue_Tiedosto(polku), "D21;100;Dahl Doris;10:00:00;  3;\n");
  EXPECT_TRUE(vastaaja.Showed("Tehty rivejä 1 kpl"));
  int tiedostoja = 0;
  // Counts the names that begin with vanha.csv, so a leftover with something added after the
  // target's name would make it 2.
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(polku).parent_path()))
    if (e.path().filename().string().rfind("vanha.csv", 0) == 0) ++tiedostoja;
  EXPECT_EQ(tiedostoja, 1);
}

TEST_F(HistoriaIkkuna, FetchAsksWhereTheCsvGoes) {
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("valittu.csv");
  // The answer must be queued before the click that asks for it.
  vastaaja.QueueFile(polku);
  Avaa([&](HWND d) {
    pftest::Click(d, HISTO_HAE);
    EXPECT_EQ(Teksti(d, HISTO_TIEDOSTO), polku);
    pftest::Click(d, HISTO_PALUU);
  });
  // The file question is the only prompt: choosing a name just fills the field, and no row count
  // follows because nothing is written yet.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::SaveFile);
  EXPECT_EQ(vastaaja.shown[0].caption, "Minne CSV tehdään");
  EXPECT_EQ(vastaaja.shown[0].filter, "CSV-files|*.csv");
}

}  // namespace
