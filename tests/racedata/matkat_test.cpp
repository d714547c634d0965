/*
 * Checks how distances and speeds are turned into text, and how a row of dialog buttons is built
 * from a list of distances. The plain formatters run through two helpers that also compare the
 * returned length with the text. The distance text of a class depends on the class's name and
 * flags, so its fixture makes a test class and changes it in the global table. The button tests
 * work on a real dialog, whose placeholder button gives place, size and style to the new ones; as
 * the call uses up the placeholder, the dialog is made anew for each table row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"

namespace {

std::string Matka(int metreina, std::int32_t matka) {
  char teksti[32];
  const int n = Matka_Tekstiksi(teksti, metreina, matka);
  EXPECT_EQ(n, static_cast<int>(std::strlen(teksti)));
  return teksti;
}

std::string Nopeus(int tapa, std::int32_t matka, std::int32_t aika, int yksikko = 1) {
  char teksti[64];
  const int n = Nopeus_Tekstiksi(tapa, teksti, matka, aika, yksikko);
  EXPECT_EQ(n, static_cast<int>(std::strlen(teksti)));
  return teksti;
}

}  // namespace

// In kilometres at least one decimal is kept and further zeros are cut: 10550 m is 10 km and 550
// m, giving 10.55, while 5000 gives 5.0. INT32_MIN has no positive counterpart in 32 bits, so its
// sign cannot be taken off by plain negation in that type.
TEST(MatkaTekstiksi, Table) {
  struct {
    int metreina;
    std::int32_t matka;
    const char* teksti;
  } const tapaukset[] = {
      {0, 5000, "5.0 km"},     {0, 10500, "10.5 km"}, {0, 10550, "10.55 km"}, {0, 10555, "10.555 km"},
      {0, 750, "0.75 km"},     {0, 0, "0.0 km"},      {0, 1005, "1.005 km"},   {0, 1050, "1.05 km"},
      {0, 42195, "42.195 km"}, {0, -750, "-0.75 km"}, {1, 750, "750 m"},       {1, 0, "0 m"},
      {0, INT32_MIN, "-2147483.648 km"},
  };
  for (const auto& t : tapaukset) EXPECT_EQ(Matka(t.metreina, t.matka), t.teksti) << t.matka;
}

// Distances are in metres and times in milliseconds. Mode 0: 10000 m in 2400 s is 15 km/h. Mode 1:
// 400 m in 50 s is 8 m/s. Mode 2: 1200000 ms over 5 km is 240000 ms, 4.00,0 for a kilometre. Modes
// 53, 69 and 67 give the same as 0, 1 and 2, and an unknown mode gives two blanks.
TEST(NopeusTekstiksi, Table) {
  struct {
    int tapa;
    std::int32_t matka, aika;
    int yksikko;
    const char* teksti;
  } const tapaukset[] = {
      {0, 10000, 2400000, 1, " 15.000 km/t"},
      {53, 10000, 2400000, 1, " 15.000 km/t"},
      {0, 10000, 2400000, 0, " 15.000"},
      {1, 400, 50000, 1, "  8.000 m/s"},
      {69, 400, 50000, 0, "  8.000"},
      {2, 5000, 1200000, 1, " 4.00,0 min/km"},
      {67, 5000, 1200000, 0, " 4.00,0"},
      {2, 1000, 245678, 1, " 4.05,6 min/km"},          // cut, not rounded
      {2, 1000, 59999, 0, " 59,9"},
      {2, 1000, 3723456, 0, " 1.02.03,4"},
      {2, 1, 600000, 1, " N/A "},
      {0, 10000, 0, 1, " N/A "},
      {1, -5000, 1000, 1, " N/A "},
      {5, 10000, 2400000, 1, "  "},
      {70, 10000, 2400000, 1, "  "},
      {2, 2, INT32_MAX, 0, "596.31.23,6"},            // slower than the largest time: held there
  };
  // The last row would need about 1.07e12 ms for a kilometre, so the time is held at INT32_MAX ms,
  // which is 596 h 31 min 23.6 s. A distance of 1 m gives N/A instead, as do a zero time and a
  // negative distance.
  for (const auto& t : tapaukset) {
    EXPECT_EQ(Nopeus(t.tapa, t.matka, t.aika, t.yksikko), t.teksti) << t.tapa << " " << t.matka << " " << t.aika;
  }
}

class SarjanMatka : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sarja_ = Tee_Testisarja("M21");
    // Stops the set-up before the name is written, as a failed class number would index outside
    // the valid entries of the class table.
    ASSERT_GT(sarja_, 0);
    Nimea("Miehet");
  }
  void Nimea(const char* nimi) { Kopioi_Teksti_Kenttaan(sarjat[sarja_].Classname, nimi, 40); }
  std::string Teksti(std::int32_t matka, int leveys, int ohita = 0) {
    char teksti[32];
    // The fill tells an untouched buffer from a written one: length 0 with the first # still there
    // means that the function wrote nothing, not even a NUL. The NUL in the last byte keeps strlen
    // inside the buffer if the function leaves out its own.
    std::memset(teksti, '#', sizeof teksti);
    teksti[31] = 0;
    const int n = Sarjan_Matka_Tekstiksi(teksti, matka, leveys, sarja_, ohita);
    if (n == 0 && teksti[0] == '#') return "<ei mitaan>";
    EXPECT_EQ(n, static_cast<int>(std::strlen(teksti)));
    return teksti;
  }
  int sarja_ = 0;
};

// Whole kilometres lose the decimals here, unlike in Matka_Tekstiksi. The width counts characters
// without the NUL: "10.5 km" has 7 and fits width 7, while at 6 the unit is dropped as a whole and
// "10.5" remains.
TEST_F(SarjanMatka, KilometresWithoutNeedlessZeros) {
  struct {
    std::int32_t matka;
    int leveys;
    const char* teksti;
  } const tapaukset[] = {
      {5000, 10, "5 km"},    {10500, 10, "10.5 km"}, {750, 10, "0.75 km"}, {0, 10, "0 km"},
      {100000, 10, "100 km"}, {10555, 20, "10.555 km"}, {10500, 5, "10.5"},  {10500, 7, "10.5 km"},
      {10500, 6, "10.5"},    {5000, 4, "5 km"},      {5000, 3, "5"},
  };
  for (const auto& t : tapaukset) EXPECT_EQ(Teksti(t.matka, t.leveys), t.teksti) << t.matka << " " << t.leveys;
}

TEST_F(SarjanMatka, MetresWithoutUnit) {
  // Bit 22 of the class's flags selects metres. "750 m" would fit into the width of 10, so the
  // missing unit is not a matter of room.
  sarjat[sarja_].LiputA |= 1u << 22;
  EXPECT_EQ(Teksti(750, 10), "750");
  EXPECT_EQ(Teksti(10500, 10), "10500");
}

// With the last argument set, a distance equal to the number in the class name is left out: 5000
// is stated by "5000 m naiset", 3000 is not. Without the argument the name is not compared.
TEST_F(SarjanMatka, DistanceTheNameStatesIsSkipped) {
  Nimea("5000 m naiset");
  EXPECT_EQ(Teksti(5000, 10, 1), "<ei mitaan>");
  EXPECT_EQ(Teksti(3000, 10, 1), "3 km");
  EXPECT_EQ(Teksti(5000, 10, 0), "5 km");
  // A name without a number states no distance, not even 0.
  Nimea("Miehet");
  EXPECT_EQ(Teksti(0, 10, 1), "0 km");
  // A full name field has no end mark.
  std::memset(sarjat[sarja_].Classname, '7', 40);
  // Forty digits with no NUL behind them: reading the number has to end with the field, and a
  // value far beyond 32 bits must not come out equal to 5000.
  EXPECT_EQ(Teksti(5000, 10, 1), "5 km");
}

namespace {

// New buttons take ids upwards from the placeholder's, so the other button's id lies far enough
// away that a row of ten does not reach it.
constexpr int IDC_PAIKKA = 500;
constexpr int IDC_MUU = 600;

// The placeholder carries WS_GROUP because the style test needs to see the first button keep it
// and the later ones go without.
const DlgControl kMatkaKontrollit[] = {
    {IDC_PAIKKA, Ctl::Button, "", 10, 10, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP},
    {IDC_MUU, Ctl::Button, "Sulje", 10, 120, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP},
};
const DlgTemplate kMatkaDialogi = {"MATKAKOE", "Matkat", 0, 0, 300, 200, WS_POPUP | WS_CAPTION,
                                   kMatkaKontrollit, 2};

// Handles no message, so everything is left to the dialog's default handling.
INT_PTR CALLBACK_Matkat(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class Matkapainikkeet : public ::testing::Test {
 protected:
  void SetUp() override { Luo_Dialogi(); }
  void TearDown() override {
    if (IsWindow(dialogi_)) DestroyWindow(dialogi_);
  }
  // A fresh dialog with the placeholder in place.
  void Luo_Dialogi() {
    if (IsWindow(dialogi_)) DestroyWindow(dialogi_);
    // The template has to be registered before the dialog is created, because CreateDialogParam
    // looks it up by its name.
    RegisterDialogTemplate(&kMatkaDialogi);
    dialogi_ = CreateDialogParam(GetModuleHandle(nullptr), "MATKAKOE", nullptr, CALLBACK_Matkat, 0);
    ASSERT_NE(dialogi_, nullptr);
    // The placeholder's rectangle is taken now, while it exists; the expected cells are counted
    // from it after the call has removed it.
    paikka_ = Alue(IDC_PAIKKA);
  }
  std::string Teksti(int id) {
    char teksti[32] = "";
    GetWindowText(GetDlgItem(dialogi_, id), teksti, sizeof teksti);
    return teksti;
  }
  RECT Alue(int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialogi_, id), &r);
    return r;
  }
  HWND dialogi_ = nullptr;
  RECT paikka_{};
};

}  // namespace

TEST_F(Matkapainikkeet, ButtonsForDistancesAndTheFinish) {
  struct Painike {
    const char* teksti;
    int sarake, rivi;  // the cell, counted from the placeholder's
  };
  // The result counts the distance buttons and not the finish: the first row returns 2 although
  // three buttons appear. A value as small as 5 ends the list like an end mark, so nothing after
  // it is made, the finish included.
  const struct {
    const char* nimi;
    std::vector<std::int32_t> matkat;
    int per_rivi, enintaan, maali;
    int tulos;
    std::vector<Painike> painikkeet;  // from the placeholder's id up; none after them
  } rivit[] = {
      {"two to a row and the finish", {1000, 2500, MAALIMATKA}, 2, 10, 1, 2,
       {{"1.0 km", 0, 0}, {"2.5 km", 1, 0}, {"Maali", 0, 1}}},
      {"no finish without the flag", {1000, 2500, MAALIMATKA}, 5, 10, 0, 2, {{"1.0 km", 0, 0}, {"2.5 km", 1, 0}}},
      // The maximum count ends the list before the finish is reached.
      {"maximum count", {1000, 2500, 3750, MAALIMATKA}, 5, 2, 1, 2, {{"1.0 km", 0, 0}, {"2.5 km", 1, 0}}},
      {"small value ends the list", {1000, 5, MAALIMATKA}, 5, 10, 1, 1, {{"1.0 km", 0, 0}}},
      // The placeholder is removed all the same.
      {"short first distance", {5, 1000, MAALIMATKA}, 5, 10, 1, 0, {}},
  };
  for (const auto& r : rivit) {
    SCOPED_TRACE(r.nimi);
    Luo_Dialogi();
    // An ASSERT inside Luo_Dialogi returns from that helper alone, so its failure has to be looked
    // up here before the dialog is used.
    ASSERT_FALSE(HasFatalFailure());
    const int leveys = paikka_.right - paikka_.left, korkeus = paikka_.bottom - paikka_.top;
    // With 2 to a row the third button wraps to column 0 of row 1, one button height plus 2 pixels
    // below the placeholder.
    EXPECT_EQ(Luo_Matkapainikkeet(dialogi_, IDC_PAIKKA, r.per_rivi, r.enintaan, r.matkat.data(), 0, r.maali),
              r.tulos);
    const int maara = static_cast<int>(r.painikkeet.size());
    for (int i = 0; i < maara; ++i) {
      const Painike& p = r.painikkeet[static_cast<std::size_t>(i)];
      SCOPED_TRACE(p.teksti);
      ASSERT_NE(GetDlgItem(dialogi_, IDC_PAIKKA + i), nullptr);
      EXPECT_EQ(Teksti(IDC_PAIKKA + i), p.teksti);
      // Each button takes the placeholder's size, 2 pixels apart.
      const RECT a = Alue(IDC_PAIKKA + i);
      EXPECT_EQ(a.left, paikka_.left + p.sarake * (leveys + 2));
      EXPECT_EQ(a.top, paikka_.top + p.rivi * (korkeus + 2));
      EXPECT_EQ(a.right - a.left, leveys);
      EXPECT_EQ(a.bottom - a.top, korkeus);
    }
    // The id after the last expected button must be free, which catches one button too many. In
    // the row with no buttons this is the placeholder's own id and shows that it was removed.
    EXPECT_EQ(GetDlgItem(dialogi_, IDC_PAIKKA + maara), nullptr);
    EXPECT_NE(GetDlgItem(dialogi_, IDC_MUU), nullptr);
  }
}

TEST_F(Matkapainikkeet, FirstButtonKeepsThePlaceholdersStyleTheRestJoinItsGroup) {
  // Read before the call, since the placeholder no longer exists after it.
  const DWORD paikan_tyyli = static_cast<DWORD>(GetWindowLongPtr(GetDlgItem(dialogi_, IDC_PAIKKA), GWL_STYLE));
  ASSERT_NE(paikan_tyyli & WS_GROUP, 0u);
  const std::int32_t matkat[] = {1000, 2500, MAALIMATKA};
  // The style argument is WS_TABSTOP without WS_GROUP. It reaches the later buttons but not the
  // first, whose style comes from the placeholder.
  ASSERT_EQ(Luo_Matkapainikkeet(dialogi_, IDC_PAIKKA, 2, 10, matkat, WS_TABSTOP, 1), 2);
  const DWORD eka = static_cast<DWORD>(GetWindowLongPtr(GetDlgItem(dialogi_, IDC_PAIKKA), GWL_STYLE));
  const DWORD toka = static_cast<DWORD>(GetWindowLongPtr(GetDlgItem(dialogi_, IDC_PAIKKA + 1), GWL_STYLE));
  EXPECT_EQ(eka, paikan_tyyli);
  // In a dialog the arrow keys move inside a group that lasts until the next WS_GROUP control. A
  // later button with that style would split the row.
  EXPECT_EQ(toka & WS_GROUP, 0u);
  EXPECT_NE(toka & WS_TABSTOP, 0u);
}
