// The bib label of competitor list rows: the status letter by the status
// word, the leg number when asked for; and the competitor of a list row.
#include "competitors/kilpailijarivit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/listview.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/yhteiset.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"

namespace {

// Each test starts with one competitor, bib 7 in class H21, and its record index k_ is what the
// label and list tests share. Nimio overwrites that record's Flags before asking for the label, so
// its calls build on one record. The list test stores k_ as a row's lParam and counts what reaches
// a recording parent window.
class Kilpailijarivit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    k_ = Lisaa_Kilpailija(sarja_, 7, "Testi", 0);
    ASSERT_GE(k_, 0);
  }
  std::string Nimio(std::uint32_t tila, int osuus = 0) {
    kilpailijat[k_]->Flags = tila;
    // Filled beforehand so that a label left unwritten or unterminated shows: "  7  " without its
    // end mark would read "  7  a".
    char t[16] = "roskaa";
    const int n = Numero_ja_Tilakirjain(k_, t, osuus);
    EXPECT_EQ(n, static_cast<int>(std::string(t).size()));
    return t;
  }
  int sarja_ = 0;
  int k_ = -1;
};

TEST_F(Kilpailijarivit, TilakirjainTilasanasta) {
  // Rows with two status bits fix which one wins: DNS with DSQ gives H, CSP with LAP gives C.
  struct Tapaus {
    std::uint32_t tila;
    const char* nimio;
  } tapaukset[] = {
      {0, "  7  "},
      {TILA_EI_LOPPUTULOSTA | TILA_DNF, "  7 K"},
      {TILA_EI_LOPPUTULOSTA | TILA_DNS | TILA_DSQ, "  7 H"},
      {TILA_EI_LOPPUTULOSTA | TILA_CSP | TILA_LAP, "  7 C"},
      {TILA_EI_LOPPUTULOSTA | TILA_NPS | TILA_DNF, "  7 N"},
      {TILA_EI_LOPPUTULOSTA | TILA_KOMMENTTI, "  7 !"},
      {TILA_DNF | TILA_ULKOPUOLINEN, "  7 U"},
      {TILA_RAL | TILA_KOMMENTTI, "  7 R"},
      {TILA_TODELLINEN_LAHTOAIKA | TILA_JALKI_ILMOITTAUTUNUT, "  7 \xBB"},
      {TILA_JALKI_ILMOITTAUTUNUT, "  7 j"},
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Nimio(t.tila), t.nimio) << t.tila;
  kilpailijat[k_]->Legno = 3;
  EXPECT_EQ(Nimio(TILA_EI_LOPPUTULOSTA | TILA_DSQ, 1), "  7-3 H");
  // Legno is still 3 here, so only the zero osuus keeps "-3" out.
  EXPECT_EQ(Nimio(0, 0), "  7  ");
}

TEST_F(Kilpailijarivit, ListarivinKilpailijaNykyiseksi) {
  paaikkuna = Luo_Testi_Ikkuna("KilpailijarivitPaa", Kirjaava_Proseduuri, "Vantra", 400, 300);
  ASSERT_TRUE(IsWindow(paaikkuna));
  HWND lista = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | LVS_REPORT, 0, 0, 200, 100, paaikkuna, nullptr,
                              nullptr, nullptr);
  LVCOLUMN c{};
  c.mask = LVCF_WIDTH;
  c.cx = 50;
  SendMessage(lista, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&c));
  for (LPARAM arvo : {static_cast<LPARAM>(k_), LPARAM{-4}}) {
    LVITEM r{};
    r.mask = LVIF_PARAM;
    // An index past the end appends, so k_ lands on row 0 and -4 on row 1.
    r.iItem = 9;
    r.lParam = arvo;
    SendMessage(lista, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&r));
  }
  kirjatut_viestit.clear();
  EXPECT_EQ(Valitse_Listarivin_Kilpailija(0, lista), k_);
  // A row without a competitor gives -2, a row that does not exist -3.
  EXPECT_EQ(Valitse_Listarivin_Kilpailija(1, lista), -2);
  EXPECT_EQ(Valitse_Listarivin_Kilpailija(-1, lista), -3);
  EXPECT_EQ(Valitse_Listarivin_Kilpailija(5, lista), -3);
  int komentoja = 0;
  for (const auto& v : kirjatut_viestit)
    if (v.viesti == WM_COMMAND && LOWORD(v.wParam) == 2075 && v.lParam == k_) ++komentoja;
  EXPECT_EQ(komentoja, 1);
  DestroyWindow(paaikkuna);
  paaikkuna = nullptr;
  // Cleared last, since destroying the window can record messages too.
  kirjatut_viestit.clear();
}

}  // namespace
