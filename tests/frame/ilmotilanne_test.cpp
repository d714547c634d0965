// The entries status run for real: the class and club boxes, the rows of a
// class and a club in the two orders, the stored options, the HTML lists,
// the layout dialog, the athlete card and closing.
#include "frame/ilmotilanne.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "publish/htmlrivin_parametrit.h"
#include "publish/ilmotilanne_html.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"

namespace {

// One call of the list writer: which list was asked for and from which section. The default
// comparison lets whole vectors of calls be compared at once.
struct Kirjoitus {
  int variantti;
  std::string osio;
  bool operator==(const Kirjoitus&) const = default;
};
// The writer is set as a plain function, which cannot capture a test's locals, so the calls are
// gathered in this shared vector and SetUp must empty it.
std::vector<Kirjoitus> kirjoitukset;
int Kirjaa(HWND, int variantti, const char* osio) {
  // A std::string must not be made from a null pointer, so a missing section is recorded as a
  // visible word.
  kirjoitukset.push_back({variantti, osio != nullptr ? osio : "(null)"});
  return 0;
}

LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// slot class club                  name            licence
//    0  H21  Kalevan Urheilijat    Aalto Eero      123
//    1  D21  Kalevan Urheilijat    Berg Anna       45
//    2  H21  (empty)               Cedergren Carl
//    3  RAJ  Rajaseura             Dahl Dan        7      (class limited)
//    4  D21  Vuokatin Hiihtoseura  Ek Eva          900
class Ilmotilanne : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    // The display options and the list order are globals that the dialog writes to, so they are
    // saved before being set to known values and TearDown restores them.
    optiot_ = naytto_optiot;
    jarjestys_ = kilpailijalistan_jarjestys;
    naytto_optiot = 0;
    kilpailijalistan_jarjestys = JARJESTYS_NIMI;
    ilmolistan_kirjoittaja = Kirjaa;
    kirjoitukset.clear();
    paaikkuna = Luo_Testi_Ikkuna("IlmotilannePaaikkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Ilmotilannedialogi();
    Rekisteroi_Htmlrivin_Dialogit();
    Rekisteroi_Kortin_Sivut();
    H21 = Tee_Testisarja("H21");
    D21 = Tee_Testisarja("D21", 100);
    RAJ = Tee_Testisarja("RAJ", 200);
    // Later expectations use class numbers directly, such as 2 for D21, so the numbering is pinned
    // down here.
    ASSERT_EQ(H21, 1);
    ASSERT_EQ(RAJ, 3);
    sarjat[RAJ].LiputA |= SARJA_A_RAJATTU;
    const struct {
      int sarja;
      const char* seura;
      const char* nimi;
      const char* lisenssi;
    } rivit[] = {{H21, "Kalevan Urheilijat", "Aalto Eero", "123"},
                 {D21, "Kalevan Urheilijat", "Berg Anna", "45"},
                 {H21, "", "Cedergren Carl", ""},
                 {RAJ, "Rajaseura", "Dahl Dan", "7"},
                 {D21, "Vuokatin Hiihtoseura", "Ek Eva", "900"}};
    int karsina = 0;
    for (const auto& r : rivit) {
      // The tests compare list data with fixed slot numbers, so each competitor must land in the
      // slot given by the table above. The bib number is the slot plus one.
      ASSERT_EQ(Lisaa_Kilpailija(r.sarja, 1 + karsina, r.nimi, 0), karsina);
      Kilpailija& k = *kilpailijat[karsina];
      Kopioi_Teksti_Kenttaan(k.Clubname, r.seura, sizeof k.Clubname);
      std::memset(k.Lisence, 0, sizeof k.Lisence);
      // An empty licence is left as zero bytes and not packed; Cedergren shows what a row looks
      // like without one.
      if (r.lisenssi[0] != '\0') Pakkaa_Lisenssi(k.Lisence, r.lisenssi, static_cast<int>(std::strlen(r.lisenssi)));
      ++karsina;
    }
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    naytto_optiot = optiot_;
    kilpailijalistan_jarjestys = jarjestys_;
    // Tests here replace the list writer by Kirjaa, so the real one is put back for whatever runs
    // next.
    ilmolistan_kirjoittaja = Kirjoita_Ilmoittautumistilanne_Html;
    Kisatesti::TearDown();
  }

  // The dialog is modal: the call returns only when it has ended, so a script may safely fill the
  // test's local variables by reference. The dialog's own result is handed back.
  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("ILMO_TILANNE", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "ILMO_TILANNE", paaikkuna, DlgIlmoTilanne, 0);
  }
  // Rows are looked up by text because the boxes are sorted and an index would change with the
  // data. A missing text is reported, but the function goes on and returns the number of rows.
  static int Kohta(HWND d, int id, const std::string& teksti) {
    const auto rivit = Valintaruudun_Rivit(d, id);
    const auto i = std::find(rivit.begin(), rivit.end(), teksti);
    EXPECT_NE(i, rivit.end()) << teksti;
    return static_cast<int>(i - rivit.begin());
  }
  static void Valitse(HWND d, int id, const std::string& teksti) { pftest::ChooseComboItem(d, id, Kohta(d, id, teksti)); }
  static std::string Valittu_Teksti(HWND d, int id) {
    const LRESULT i = SendDlgItemMessage(d, id, CB_GETCURSEL, 0, 0);
    // No selection gives a negative index. It gets its own word because the club box has a genuine
    // row with empty text, and the two must not be confused.
    if (i < 0) return "(ei)";
    return Valintaruudun_Rivit(d, id)[static_cast<std::size_t>(i)];
  }
  static std::vector<std::string> Rivit(HWND d) { return Listaruudun_Rivit(d, IT_LISTA); }

  int H21 = 0, D21 = 0, RAJ = 0;

 private:
  unsigned short optiot_ = 0;
  unsigned short jarjestys_ = 0;
};

TEST_F(Ilmotilanne, OpensWithClassesClubsAndOptions) {
  kilpailijalistan_jarjestys = JARJESTYS_LISENSSI;
  naytto_optiot = 1;
  std::vector<std::string> sarjarivit, seurarivit;
  std::vector<int> seuradatat;
  std::string sarja, seura, otsikko;
  // These start opposite to what is expected, as the one extra row does below, so the checks also
  // fail if the script never ran.
  bool aakkos = true, sukunimi = false;
  std::vector<std::string> rivit{"x"};
  Avaa([&](HWND d) {
    char teksti[80] = "";
    GetWindowText(d, teksti, sizeof teksti);
    otsikko = teksti;
    sarjarivit = Valintaruudun_Rivit(d, IT_SARJA);
    seurarivit = Valintaruudun_Rivit(d, IT_SEURA);
    const int n = static_cast<int>(SendDlgItemMessage(d, IT_SEURA, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      seuradatat.push_back(static_cast<int>(SendDlgItemMessage(d, IT_SEURA, CB_GETITEMDATA, i, 0)));
    sarja = Valittu_Teksti(d, IT_SARJA);
    seura = Valittu_Teksti(d, IT_SEURA);
    aakkos = IsDlgButtonChecked(d, IT_AAKKOS) == BST_CHECKED;
    sukunimi = IsDlgButtonChecked(d, IT_SUKUNIMI) == BST_CHECKED;
    rivit = Rivit(d);
    pftest::SavePicture(d, "ilmo_tilanne_avattu");
  });
  EXPECT_EQ(otsikko, "(54) Ilmoittautumistilanne");
  EXPECT_EQ(sarjarivit, (std::vector<std::string>{"D21", "H21", "Kaikki", "RAJ"}));
  EXPECT_EQ(sarja, "H21");
  // The limited class's own club is not offered; the empty club is.
  EXPECT_EQ(seurarivit, (std::vector<std::string>{"", "..Kaikki", "Kalevan Urheilijat", "Vuokatin Hiihtoseura"}));
  // The data of a club row is the slot of its first competitor: 0 for Kalevan Urheilijat, which
  // has slots 0 and 1, and 2 for the empty club. The row for all clubs carries -9001 instead.
  EXPECT_EQ(seuradatat, (std::vector<int>{2, -9001, 0, 4}));
  // No club is chosen at opening, and that is why the list of competitors is still empty although
  // class H21 is selected.
  EXPECT_EQ(seura, "(ei)");
  EXPECT_FALSE(aakkos);
  EXPECT_TRUE(sukunimi);
  EXPECT_TRUE(rivit.empty());
}

TEST_F(Ilmotilanne, CombinedClassOneIsNotOfferedTheNextIsChosen) {
  // Class 1 combined (virtual): it is not offered and the next class is
  // chosen; a code sorting after "Kaikki" stays chosen when that is added.
  sarjat[H21].LiputB = (sarjat[H21].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
  // N35 would be the first row without Kaikki and is the second with it, so a selection kept by
  // its old index would point to the wrong row.
  Kopioi_Teksti_Kenttaan(sarjat[D21].Class, "N35", sizeof sarjat[D21].Class);
  std::vector<std::string> sarjarivit;
  std::string sarja;
  int data = 0;
  Avaa([&](HWND d) {
    sarjarivit = Valintaruudun_Rivit(d, IT_SARJA);
    sarja = Valittu_Teksti(d, IT_SARJA);
    const LRESULT i = SendDlgItemMessage(d, IT_SARJA, CB_GETCURSEL, 0, 0);
    data = static_cast<int>(SendDlgItemMessage(d, IT_SARJA, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
  });
  EXPECT_EQ(sarjarivit, (std::vector<std::string>{"Kaikki", "N35", "RAJ"}));
  EXPECT_EQ(sarja, "N35");
  // The row's data is the class number, which confirms that the chosen row stands for class 2 and
  // not only shows its code.
  EXPECT_EQ(data, 2);
}

TEST_F(Ilmotilanne, RowsOfClassAndClub) {
  // Both choices must match for a row to appear: D21 with the empty club gives nothing, as the
  // only athlete without a club is in H21. All classes with all clubs still includes Dahl, whose
  // own club is not offered. A row without a licence keeps its separator.
  const struct {
    const char* sarja;
    const char* seura;
    std::vector<std::string> rivit;
    std::vector<int> datat;
  } tapaukset[] = {
      {"H21", "..Kaikki", {"Aalto Eero; 123", "Cedergren Carl; "}, {0, 2}},
      {"Kaikki", "..Kaikki", {"Aalto Eero; 123", "Berg Anna; 45", "Cedergren Carl; ", "Dahl Dan; 7", "Ek Eva; 900"},
       {0, 1, 2, 3, 4}},
      {"RAJ", "..Kaikki", {"Dahl Dan; 7"}, {3}},
      {"H21", "Kalevan Urheilijat", {"Aalto Eero; 123"}, {0}},
      {"Kaikki", "Kalevan Urheilijat", {"Aalto Eero; 123", "Berg Anna; 45"}, {0, 1}},
      {"D21", "", {}, {}},
      {"Kaikki", "", {"Cedergren Carl; "}, {2}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::string(t.sarja) + " / " + t.seura);
    std::vector<std::string> rivit;
    std::vector<int> datat;
    std::string maara;
    Avaa([&](HWND d) {
      // The club is chosen first because a class choice without a club lists nothing.
      Valitse(d, IT_SEURA, t.seura);
      Valitse(d, IT_SARJA, t.sarja);
      rivit = Rivit(d);
      datat = Listaruudun_Datat(d, IT_LISTA);
      maara = Ruudun_Teksti(d, IT_MAARA);
    });
    EXPECT_EQ(rivit, t.rivit);
    EXPECT_EQ(datat, t.datat);
    EXPECT_EQ(maara, std::to_string(t.rivit.size()));
  }
}

TEST_F(Ilmotilanne, DeletedCompetitorIsNeverListed) {
  // Deleting clears the class of slot 1 but moves nobody, so the remaining rows keep their slots
  // 0, 2, 3 and 4.
  ASSERT_GE(Poista_Kilpailija(1, 1, 0), 0);  // Berg Anna
  ASSERT_EQ(kilpailijat[1]->ClassID, 0);
  const struct {
    const char* sarja;
    const char* seura;
    std::vector<int> datat;
    const char* maara;
  } tapaukset[] = {
      {"Kaikki", "..Kaikki", {0, 2, 3, 4}, "4"},
      {"D21", "..Kaikki", {4}, "1"},
      {"Kaikki", "Kalevan Urheilijat", {0}, "1"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::string(t.sarja) + " / " + t.seura);
    std::vector<int> datat;
    std::string maara;
    Avaa([&](HWND d) {
      Valitse(d, IT_SEURA, t.seura);
      Valitse(d, IT_SARJA, t.sarja);
      datat = Listaruudun_Datat(d, IT_LISTA);
      maara = Ruudun_Teksti(d, IT_MAARA);
    });
    EXPECT_EQ(datat, t.datat);
    EXPECT_EQ(maara, t.maara);
  }
}

TEST_F(Ilmotilanne, ClassWithoutClubShowsNothing) {
  std::vector<std::string> rivit{"x"};
  std::string maara = "x";
  Avaa([&](HWND d) {
    // The number is planted beforehand to show that a class choice without a club leaves the count
    // alone and does not reset it to zero.
    SetDlgItemText(d, IT_MAARA, "7");
    Valitse(d, IT_SARJA, "Kaikki");
    rivit = Rivit(d);
    maara = Ruudun_Teksti(d, IT_MAARA);
  });
  EXPECT_TRUE(rivit.empty());
  EXPECT_EQ(maara, "7");
}

// Each click takes effect at once, on both the rows and the stored options. Rows are ordered as
// text by what they show: 123 comes before 45 because 1 sorts before 4, and with the names turned
// round Anna Berg passes Eero Aalto.
TEST_F(Ilmotilanne, OptionsOrderTheRowsAndAreStoredOnClick) {
  std::vector<std::vector<std::string>> nahdyt;
  std::vector<std::pair<unsigned, unsigned>> optiot;
  Avaa([&](HWND d) {
    Valitse(d, IT_SEURA, "Kalevan Urheilijat");
    Valitse(d, IT_SARJA, "Kaikki");
    nahdyt.push_back(Rivit(d));
    pftest::SavePicture(d, "ilmo_tilanne");
    pftest::Click(d, IT_AAKKOS);  // off: the licence first
    nahdyt.push_back(Rivit(d));
    optiot.emplace_back(naytto_optiot & 1u, kilpailijalistan_jarjestys);
    pftest::Click(d, IT_SUKUNIMI);  // the last word first
    nahdyt.push_back(Rivit(d));
    optiot.emplace_back(naytto_optiot & 1u, kilpailijalistan_jarjestys);
    pftest::Click(d, IT_AAKKOS);
    nahdyt.push_back(Rivit(d));
    optiot.emplace_back(naytto_optiot & 1u, kilpailijalistan_jarjestys);
  });
  EXPECT_EQ(nahdyt, (std::vector<std::vector<std::string>>{{"Aalto Eero; 123", "Berg Anna; 45"},
                                                           {"123; Aalto Eero", "45; Berg Anna"},
                                                           {"123; Eero Aalto", "45; Anna Berg"},
                                                           {"Anna Berg; 45", "Eero Aalto; 123"}}));
  // The first number is the name option's bit and the second the list order. Unticking IT_AAKKOS
  // gives 0 and 1692, ticking IT_SUKUNIMI changes only the bit to 1, and ticking IT_AAKKOS again
  // returns the order to 1689.
  EXPECT_EQ(optiot, (std::vector<std::pair<unsigned, unsigned>>{{0, 1692}, {1, 1692}, {1, 1689}}));
}

TEST_F(Ilmotilanne, ClubChoiceStoresTheOptions) {
  Avaa([&](HWND d) {
    // CheckDlgButton changes the box without sending a click, so nothing is stored yet. The new
    // values can come only from the club choice that follows.
    CheckDlgButton(d, IT_AAKKOS, BST_UNCHECKED);
    CheckDlgButton(d, IT_SUKUNIMI, BST_CHECKED);
    Valitse(d, IT_SEURA, "..Kaikki");
  });
  EXPECT_EQ(kilpailijalistan_jarjestys, 1692);
  EXPECT_EQ(naytto_optiot & 1, 1);
}

TEST_F(Ilmotilanne, HtmlButtonsHandTheOrderAndLayout) {
  std::vector<unsigned> jarjestykset;
  Avaa([&](HWND d) {
    // The box is again changed without a click. The bib button therefore leaves the order at 1689,
    // while each of the other three buttons reads the box first and stores 1692 or 1689 before the
    // writer is called.
    CheckDlgButton(d, IT_AAKKOS, BST_UNCHECKED);
    pftest::Click(d, IT_NUMEROT);  // the bib list takes the options as stored
    jarjestykset.push_back(kilpailijalistan_jarjestys);
    pftest::Click(d, IT_SEUROITTAIN);
    jarjestykset.push_back(kilpailijalistan_jarjestys);
    CheckDlgButton(d, IT_AAKKOS, BST_CHECKED);
    pftest::Click(d, IT_SARJOITTAIN);
    jarjestykset.push_back(kilpailijalistan_jarjestys);
    CheckDlgButton(d, IT_AAKKOS, BST_UNCHECKED);
    pftest::Click(d, IT_PIIREITTAIN);
    jarjestykset.push_back(kilpailijalistan_jarjestys);
  });
  EXPECT_EQ(kirjoitukset, (std::vector<Kirjoitus>{{0, "Ilmolista"}, {1, "Ilmolista"}, {2, "Ilmolista"},
                                                   {3, "Ilmolista"}}));
  EXPECT_EQ(jarjestykset, (std::vector<unsigned>{1689, 1692, 1689, 1692}));
}

TEST_F(Ilmotilanne, LayoutButtonOpensTheEntryListLayout) {
  std::string otsikko;
  Avaa([&](HWND d) {
    // The inner script is registered from inside the outer one, before the click, because the
    // layout dialog opens while the entries dialog is still running.
    pftest::OnDialog("HTMLRIVIN_PARAMETRIT", [&](HWND h) {
      char teksti[120] = "";
      GetWindowText(h, teksti, sizeof teksti);
      otsikko = teksti;
    });
    pftest::Click(d, IT_LISTAMALLI);
  });
  EXPECT_EQ(otsikko, "(69) Ilmoittautumistilannelistan määritykset");
}

TEST_F(Ilmotilanne, DoubleClickOpensTheCardOfTheRow) {
  int kortti = -1;
  std::string sivu;
  Avaa([&](HWND d) {
    Valitse(d, IT_SEURA, "..Kaikki");
    Valitse(d, IT_SARJA, "D21");
    // D21 lists Berg Anna at row 0 and Ek Eva at row 1, so the expected card is slot 4, not the
    // row index. Setting the selection sends no notification, and the double click has to be sent
    // separately.
    SendDlgItemMessage(d, IT_LISTA, LB_SETCURSEL, 1, 0);  // Ek Eva
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND) { kortti = kortin_kilpailija; });
    SendMessage(d, WM_COMMAND, MAKEWPARAM(IT_LISTA, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, IT_LISTA)));
  });
  EXPECT_EQ(kortti, 4);
}

TEST_F(Ilmotilanne, WithoutCompetitorsClosesAtOnce) {
  for (int i = 0; i < 5; ++i) ASSERT_GE(Poista_Kilpailija(i, 1, 0), 0);
  // The header's count of athletes is set to zero as well, so the table and the count agree that
  // the competition is empty.
  sarjat[0].Athletes = 0;
  bool skripti = false;
  EXPECT_EQ(Avaa([&](HWND) { skripti = true; }), 0);
  EXPECT_FALSE(skripti);
  // The dialog is really started but ends with 0 before the script gets its turn, and no other
  // dialog is opened.
  EXPECT_EQ(pftest::OpenedDialogs(), (std::vector<std::string>{"ILMO_TILANNE"}));
}

}  // namespace
