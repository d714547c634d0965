// A class by its code, the list-view cell under a screen point, and a
// control filling its window below another.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "support/testikansio.h"
#include "timing/ikkunarutiinit.h"

namespace {

// Checks three window helpers of the timing code: finding a class by its code, fitting a control
// into its window, and turning a screen point into a list-view cell. The class tests fill the race
// tables and need no window. The other tests share one shown window, put child controls into it
// through the fixture and compare places in its client coordinates. Failed lookups are checked as
// well as hits: a missing class or cell must give -1.
class Sarjakoodi_Testi : public Kisatesti {};

TEST_F(Sarjakoodi_Testi, KoodiHaetaanIsoinKirjaimin) {
  const int d21 = Tee_Testisarja("D21");
  const int h21 = Tee_Testisarja("H21");
  const int pitka = Tee_Testisarja("H21ABCDE");
  const int aa = Tee_Testisarja("ÄÖ35");
  const int pois = Tee_Testisarja("M40");
  ASSERT_GT(pois, 0);
  // M40 keeps its code in the table and only its Seqno is cleared, so the lookup has to test Seqno
  // as well as the text.
  sarjat[pois].Seqno = 0;  // no longer in use
  // "H2" and "H22" show that the whole code must match, not a prefix of it. Nine or more
  // characters are cut first: "h21abcdeXYZ" becomes "h21abcde", which then matches H21ABCDE
  // regardless of case.
  struct Tapaus {
    const char* koodi;
    int odotettu;
  } tapaukset[] = {
      {"H21", h21},
      {"h21", h21},
      {"d21", d21},
      {"äö35", aa},
      {"H21abcde", pitka},
      {"h21abcdeXYZ", pitka},  // cut to 8
      {"H21\tloput", h21},     // ends at a control character
      {"H2", -1},
      {"M40", -1},             // not in use
      {"", -1},
      {"H22", -1},
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Etsi_Sarja_Koodilla(t.koodi), t.odotettu) << t.koodi;
}

TEST_F(Sarjakoodi_Testi, IlmanTauluaEiLoydy) {
  Vapauta_Testitaulut();
  EXPECT_EQ(Etsi_Sarja_Koodilla("H21"), -1);
  EXPECT_EQ(Etsi_Sarja_Koodilla(nullptr), -1);
}

class Ikkunarutiini_Testi : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    ikkuna_ = Luo_Testi_Ikkuna("IkkunarutiiniTesti", DefWindowProc, "Testi", 500, 400);
    ASSERT_TRUE(IsWindow(ikkuna_));
    ShowWindow(ikkuna_, SW_SHOW);
    pftest::Pump();
  }
  void TearDown() override {
    // The guard covers a SetUp that stopped at its assertion. The window goes before the base
    // class tears down its own state.
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    pftest::Pump();
    Testikansio::TearDown();
  }
  HWND Lapsi(const char* luokka, int id, int x, int y, int leveys, int korkeus, DWORD tyyli = 0) {
    // For a child window the menu parameter carries the control id, which is how the fitting
    // routine is told which control to move.
    return CreateWindowEx(0, luokka, "", WS_CHILD | WS_VISIBLE | tyyli, x, y, leveys, korkeus, ikkuna_,
                          reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
  }
  // The control's place in the window's client area.
  RECT Paikka(HWND kontrolli) {
    RECT r{};
    GetWindowRect(kontrolli, &r);
    // GetWindowRect answers in screen coordinates, so both corners are converted before they can
    // be compared with the client area.
    POINT vasen{r.left, r.top}, oikea{r.right, r.bottom};
    ScreenToClient(ikkuna_, &vasen);
    ScreenToClient(ikkuna_, &oikea);
    return RECT{vasen.x, vasen.y, oikea.x, oikea.y};
  }
  HWND ikkuna_ = nullptr;
};

TEST_F(Ikkunarutiini_Testi, KontrolliTayttaaAlueenIlmanYlempaa) {
  // Starts small and off the corner, so the expected edges can come only from the call below.
  HWND lista = Lapsi("LISTBOX", 301, 50, 50, 20, 20);
  ASSERT_NE(lista, nullptr);
  RECT alue{};
  GetClientRect(ikkuna_, &alue);
  ASSERT_GT(alue.right, 100);
  EXPECT_EQ(Sovita_Kontrolli_Ikkunaan(ikkuna_, 301, 0), 0);
  RECT r = Paikka(lista);
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, alue.right - 2);
  EXPECT_EQ(r.bottom, alue.bottom - 2);
}

TEST_F(Ikkunarutiini_Testi, KontrolliYlemmanAlle) {
  HWND otsikko = Lapsi("STATIC", 300, 0, 0, 200, 24);
  HWND lista = Lapsi("LISTBOX", 301, 50, 50, 20, 20);
  ASSERT_NE(otsikko, nullptr);
  ASSERT_NE(lista, nullptr);
  RECT alue{};
  GetClientRect(ikkuna_, &alue);
  EXPECT_EQ(Sovita_Kontrolli_Ikkunaan(ikkuna_, 301, 300), 0);
  RECT r = Paikka(lista);
  EXPECT_EQ(r.left, 2);
  // The upper control ends at 24 and the margin is 2, hence 26.
  EXPECT_EQ(r.top, 26);
  EXPECT_EQ(r.right, alue.right - 2);
  EXPECT_EQ(r.bottom, alue.bottom - 2);
  // The window grows: the control follows.
  MoveWindow(ikkuna_, 0, 0, 600, 500, TRUE);
  pftest::Pump();
  // The client area must be read again after the resize; the window uses DefWindowProc, so the
  // list moves only when the test calls the routine.
  GetClientRect(ikkuna_, &alue);
  Sovita_Kontrolli_Ikkunaan(ikkuna_, 301, 300);
  r = Paikka(lista);
  EXPECT_EQ(r.right, alue.right - 2);
  EXPECT_EQ(r.bottom, alue.bottom - 2);
}

// A list view of two columns (60 and 90 wide) and three rows.
TEST_F(Ikkunarutiini_Testi, ListanakymanSoluNayttopisteesta) {
  HWND lista = Lapsi(WC_LISTVIEW, 302, 10, 10, 300, 200, LVS_REPORT);
  ASSERT_NE(lista, nullptr);
  const struct {
    const char* otsikko;
    int leveys;
  } sarakkeet[] = {{"Nro", 60}, {"Nimi", 90}};
  for (int i = 0; i < 2; ++i) {
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH;
    c.pszText = const_cast<char*>(sarakkeet[i].otsikko);
    c.cx = sarakkeet[i].leveys;
    ASSERT_EQ(SendMessage(lista, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c)), i);
  }
  for (int r = 0; r < 3; ++r) {
    LVITEM rivi{};
    rivi.mask = LVIF_TEXT;
    rivi.iItem = r;
    rivi.pszText = const_cast<char*>("1");
    ASSERT_EQ(SendMessage(lista, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&rivi)), r);
  }
  pftest::Pump();
  // On input the left field of the rectangle tells LVM_GETITEMRECT which part is wanted; the call
  // then overwrites it with the real edge.
  RECT viimeinen{LVIR_BOUNDS, 0, 0, 0};
  ASSERT_TRUE(SendMessage(lista, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&viimeinen)));
  RECT toinen{LVIR_BOUNDS, 0, 0, 0};
  ASSERT_TRUE(SendMessage(lista, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&toinen)));
  auto nayttopiste = [lista](int x, int y) {
    POINT p{x, y};
    ClientToScreen(lista, &p);
    // Packs the point as two 16-bit halves, x in the low word and y in the high word.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
  };
  const int keski = (toinen.top + toinen.bottom) / 2;
  // Column 0 covers offsets 0 to 59 and column 1 offsets 60 to 149. So 65 and 149 hit the second
  // column, while 155 is past both.
  struct Tapaus {
    const char* nimi;
    int x, y;
    int sarake, rivi;
  } tapaukset[] = {
      {"toisen rivin numero", toinen.left + 5, keski, 0, 1},
      {"toisen rivin nimi", toinen.left + 65, keski, 1, 1},
      {"viimeisen rivin nimi", toinen.left + 149, viimeinen.bottom - 1, 1, 2},
      {"viimeisen rivin alla", toinen.left + 5, viimeinen.bottom + 4, -1, 99},
      {"sarakkeiden oikealla", toinen.left + 155, keski, -1, 99},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // A value no row has: a miss must return -1 and leave the caller's row untouched.
    int rivi = 99;
    EXPECT_EQ(Listanakyman_Solu(lista, nayttopiste(t.x, t.y), &rivi), t.sarake);
    EXPECT_EQ(rivi, t.rivi);
  }
}

}  // namespace
