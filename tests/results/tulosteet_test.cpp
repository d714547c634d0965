// The result-list vocabulary in combo boxes: line models, columns and extra rows.
#include "results/tulosteet.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "support/testikansio.h"

namespace {

// Checks three functions that fill a combo box with result-list choices and select the row of a
// given code. The fixture builds a main window and a dialog holding a single drop-down list, and
// each test passes that list to the fillers and reads it back through window messages. Rows are
// compared as "text=data", so a label paired with the wrong code fails just as a wrong label does.
constexpr int KOE_YHDISTELMA = 10;

// Without CBS_SORT the list keeps the order in which rows are added, which the row-order test
// depends on.
const DlgControl koe_kentat[] = {
    {KOE_YHDISTELMA, Ctl::ComboBox, "", 5, 5, 120, 100, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL},
};
const DlgTemplate koe_dialogi = {"TULOSVALINTAKOE", "Valinnat", 0, 0, 140, 100, DWORD{WS_POPUP} | WS_CAPTION,
                                 koe_kentat, static_cast<int>(std::size(koe_kentat))};

INT_PTR Tyhja_Proseduuri(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

class Tulosvalinnat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before windows are created.
    ASSERT_FALSE(HasFatalFailure());
    paaikkuna = Luo_Testi_Ikkuna("TulosvalintaPaaikkuna", Ikkunaproseduuri, "Vantra", 300, 200);
    ASSERT_NE(paaikkuna, nullptr);
    // CreateDialogParam finds the template by its name, so registration comes first and the two
    // names must match.
    RegisterDialogTemplate(&koe_dialogi);
    dialogi_ = CreateDialogParam(GetModuleHandle(nullptr), "TULOSVALINTAKOE", paaikkuna, Tyhja_Proseduuri, 0);
    ASSERT_NE(dialogi_, nullptr);
  }
  // Runs even after SetUp has failed, when dialogi_ may still be null. The dialog goes before the
  // main window that owns it.
  void TearDown() override {
    if (IsWindow(dialogi_)) DestroyWindow(dialogi_);
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Kisatesti::TearDown();
  }
  HWND Yhdistelma() const { return GetDlgItem(dialogi_, KOE_YHDISTELMA); }
  // Items as "text=data" joined by '|'.
  std::string Kohteet() const {
    std::string tulos;
    const int n = static_cast<int>(SendMessage(Yhdistelma(), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) tulos += (i ? "|" : "") + Kohde(i);
    return tulos;
  }
  std::string Kohde(int i) const {
    // CB_GETLBTEXT takes no buffer size, so a row text must fit in 99 characters and the
    // terminator.
    char teksti[100] = "";
    SendMessage(Yhdistelma(), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
    const LRESULT data = SendMessage(Yhdistelma(), CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    return std::string(teksti) + "=" + std::to_string(data);
  }
  std::string Valittu() const {
    const LRESULT i = SendMessage(Yhdistelma(), CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives a negative value when nothing is selected. The empty result can't be
    // mistaken for a row, since Kohde puts "=" in each one.
    return i < 0 ? "" : Kohde(static_cast<int>(i));
  }
  HWND dialogi_ = nullptr;
};

TEST_F(Tulosvalinnat, EachFillerSelectsTheCodeOrItsDefaultRow) {
  // A code missing from the table falls back to a default row: model 33 selects 21, column 200
  // selects 70 and extra row 13 selects 60.
  const struct {
    const char* nimi;
    int (*tayta)(HWND, int);
    int koodi;
    int riveja;
    const char* valittu;
  } tapaukset[] = {
      {"model 39", Tayta_Rivimallivalinta, 39, 6, "Tilastopaja=39"},
      {"model 0", Tayta_Rivimallivalinta, 0, 6, "Lähtörivi=0"},
      {"model 33", Tayta_Rivimallivalinta, 33, 6, "Tulosrivi=21"},
      {"column 66", Tayta_Sarakevalinta, 66, 24, "Maraton netto=66"},
      {"column 61", Tayta_Sarakevalinta, 61, 24, "Maa/Piiri=61"},
      {"column 200", Tayta_Sarakevalinta, 200, 24, "Loppunopeus=70"},
      {"column 0", Tayta_Sarakevalinta, 0, 24, "Loppunopeus=70"},
      {"extra row 14", Tayta_Lisarivivalinta, 14, 13, "Sektoriajat=14"},
      {"extra row 13", Tayta_Lisarivivalinta, 13, 13, " -ei mitään-=60"},
  };
  // The cases share one combo box, so the counts hold only if a filler empties it first: going
  // from 6 model rows to columns must give 24, not 30.
  for (const auto& t : tapaukset) {
    EXPECT_EQ(t.tayta(Yhdistelma(), t.koodi), t.riveja) << t.nimi;
    EXPECT_EQ(SendMessage(Yhdistelma(), CB_GETCOUNT, 0, 0), t.riveja) << t.nimi;
    EXPECT_EQ(Valittu(), t.valittu) << t.nimi;
  }
}

// The code is the item data, not the row index: Lähtörivi has code 0 but stands fourth.
TEST_F(Tulosvalinnat, RowsInTableOrderWithTheirCodes) {
  Tayta_Rivimallivalinta(Yhdistelma(), 21);
  EXPECT_EQ(Kohteet(), "Tulosrivi=21|Kaksirivinen=22|Vapaa rivimalli=32|Lähtörivi=0|Tilastopaja=39|Pyöräilyunioni=40");
  Tayta_Sarakevalinta(Yhdistelma(), 61);
  EXPECT_EQ(Kohteet(),
            "Maa/Piiri=61|Edellinen kisa=56|FISpisteet=57|Ero kärkeen=51|Aikahyvitys=54|Kilpailijan numero=52|"
            "Keskinopeus=53|Kilometriaika=67|Loppunopeus=70|Sakot aikana=68|Lisenssinumero=50|Fis-koodi=71|"
            "Loppuaika=49|Lähtöaika=63|Maaliaika=64|Pisteet=58|Rankipisteet=59|Sakkoerittely=62|Sakoton aika=55|"
            "Tulos/ero kärkeen=48|Tulos(aika/pist.)=47|Maraton brutto=65|Maraton netto=66|Tyhjä=60");
  Tayta_Lisarivivalinta(Yhdistelma(), 60);
  EXPECT_EQ(Kohteet(),
            " -ei mitään-=60|Viestin kokoonpano=9|Väliajat=3|Osakilpailut=10|Tiivis väliaikarivi=6|"
            "Vaiheajat (triathlon)=11|Edellinen kisa=7|Joukkuekisan jäsenet=8|Kierroshistoria=4|Rastiväliajat=5|"
            "Matka-/lajierittely=12|Sektoriajat=14|Omat kierrokset/vajat=15");
}

}  // namespace
