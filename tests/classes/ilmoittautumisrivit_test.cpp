// The competitor rows that the entry dialogs' list boxes share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/massailmo.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"

namespace {

// Checks how competitor rows reach a list box, using a real LISTBOX control inside a test window.
// The fixture builds the race first, then a parent window and its child list with LISTA as the
// control id, so the tests can address the list by parent and id as a dialog would. One test
// follows a single row through adding, selecting and emptying; the other fills the list from one
// class. The item data carries the competitor's slot, which ties a row back to kilpailijat.
constexpr int LISTA = 119;

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

class Ilmoittautumisrivit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so it has to be asked for
    // here.
    ASSERT_FALSE(HasFatalFailure());
    ikkuna_ = Luo_Testi_Ikkuna("IlmoittautumisrivitIkkuna", Ikkunaproseduuri);
    ASSERT_NE(ikkuna_, nullptr);
    lista_ = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | LBS_NOTIFY, 0, 0, 300, 200, ikkuna_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(LISTA)), nullptr, nullptr);
    ASSERT_NE(lista_, nullptr);
  }
  void TearDown() override {
    // Destroying the parent also destroys the child list, so lista_ needs no call of its own.
    DestroyWindow(ikkuna_);
    Kisatesti::TearDown();
  }
  int Lisaa(int sarja, int numero, const char* nimi, const char* seura) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    if (k >= 0) Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura, sizeof kilpailijat[k]->Clubname);
    return k;
  }
  HWND ikkuna_ = nullptr;
  HWND lista_ = nullptr;
};

TEST_F(Ilmoittautumisrivit, RowHoldsBibClassNameAndClubAndTheSlot) {
  const int h21 = Tee_Testisarja("H21");
  const int k = Lisaa(h21, 7, "Virtanen Matti", "Kalevan Urheilijat");
  ASSERT_GE(k, 0);
  EXPECT_EQ(Lisaa_Kilpailija_Listaan(ikkuna_, LISTA, k, 1), 0);
  EXPECT_EQ(Listaruudun_Rivit(ikkuna_, LISTA), (std::vector<std::string>{"   7.\tH21\tVirtanen Matti\tKalevan Urheilijat"}));
  EXPECT_EQ(Listaruudun_Datat(ikkuna_, LISTA), (std::vector<int>{k}));
  EXPECT_EQ(SendMessage(lista_, LB_GETCURSEL, 0, 0), 0);
  // A negative competitor empties the list.
  EXPECT_EQ(Lisaa_Kilpailija_Listaan(ikkuna_, LISTA, -1, 0), 0);
  EXPECT_EQ(SendMessage(lista_, LB_GETCOUNT, 0, 0), 0);
  // A list that is not there refuses the row.
  EXPECT_EQ(Lisaa_Kilpailija_Listaan(ikkuna_, 4321, k, 0), -1);
}

TEST_F(Ilmoittautumisrivit, ClassListHoldsOnlyThatClassInSlotOrder) {
  const int h21 = Tee_Testisarja("H21");
  const int d21 = Tee_Testisarja("D21", 100);
  const int a = Lisaa(h21, 12, "A", "");
  const int b = Lisaa(d21, 100, "B", "");
  const int c = Lisaa(h21, 3, "C", "");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  // The row of the other class goes in first, so the count of 2 also proves that filling empties
  // the list.
  Lisaa_Kilpailija_Listaan(ikkuna_, LISTA, b, 0);
  EXPECT_EQ(Tayta_Sarjan_Kilpailijat(ikkuna_, LISTA, h21), 2);
  EXPECT_EQ(Listaruudun_Datat(ikkuna_, LISTA), (std::vector<int>{a, c}));
  EXPECT_EQ(Listaruudun_Rivit(ikkuna_, LISTA)[1], "   3.\tH21\tC\t");
}

}  // namespace
