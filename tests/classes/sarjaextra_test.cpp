// The virtual classes dialog SARJAEXTRA and the competitor rows of its lists.
#include "classes/sarjaextra.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "classes/sarjataulukko.h"
#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// Runs the virtual classes dialog on a small race and checks its lists, its boxes, the stored
// memberships and the messages queued for other PCs. Each test first sets up memberships, then
// hands Avaa a script that works the open dialog, and often compares the stored result after the
// dialog has closed. List rows carry competitor slots as item data, and a box's control id is a
// base plus the class number, so the helpers find things by number and not by text. The change
// counter is set to zero after the setup wherever a test counts changes.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

using Jasenyydet = std::set<std::pair<int, int>>;

class Sarjaextra : public Kisatesti {
 protected:
  // The old values of the globals are saved before Tee_Kisa, which overwrites viimeisin_sarja.
  // TearDown puts them back.
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before going on.
    ASSERT_FALSE(HasFatalFailure());
    paaikkuna = Luo_Testi_Ikkuna("SarjaextraPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Sarjaextra_Dialogi();
    aiempi_sarja_ = viimeisin_sarja;
    aiempi_tarkkuus_ = Tarkkuus;
    Tarkkuus = '>';
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    Tee_Kisa();
  }
  // Undoes SetUp with the base class last. Scripts go first, since one left unused holds
  // references to locals of a test that has ended.
  void TearDown() override {
    pftest::ClearDialogScripts();
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    viimeisin_sarja = aiempi_sarja_;
    Tarkkuus = aiempi_tarkkuus_;
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Kisatesti::TearDown();
  }

  // Builds the race the expected texts rely on. H21 and D21 are made first and get numbers 1 and
  // 2, which the dialog titles show. Bib 3 is added last on purpose: the lists then show 7, 12, 3,
  // the order of the slots and not of the bibs. A test that allocates the tables anew has to call
  // this again, because the stored numbers no longer hold.
  void Tee_Kisa() {
    h21 = Tee_Testisarja("H21");
    d21 = Tee_Testisarja("D21");
    v1 = Virtuaalinen("V1");
    v2 = Virtuaalinen("V2");
    // Times are in milliseconds: 3723400 is 3723.4 seconds, shown as 1:02:03.4.
    k7 = Uusi(h21, 7, "Rinne Aamu", "Kalevan Kisa", 3723400);
    k12 = Uusi(h21, 12, "Laakso Ilta", "Ounasvaaran Hiihtoseura", 0);
    d5 = Uusi(d21, 5, "Aho Veera", "Kalevan Kisa", 0);
    k3 = Uusi(h21, 3, "Mäki Päivi", "", 2100000);
    viimeisin_sarja = h21;
    // Cleared last, so that making the race doesn't count as changes.
    muutoslaskuri = 0;
  }
  static int Virtuaalinen(const char* koodi) {
    const int s = Tee_Testisarja(koodi);
    // Replaces the whole flag word, which is fine for a class just made. A failed creation is
    // returned as it is and touches no record.
    if (s > 0) sarjat[s].LiputB = SARJATYYPPI_VIRTUAALI;
    return s;
  }
  static int Uusi(int sarja, int numero, const char* nimi, const char* seura, int aika) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. The next line then keeps a negative slot from being used as an index.
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura, sizeof kilpailijat[k]->Clubname);
    kilpailijat[k]->Totaltime = aika;
    return k;
  }

  INT_PTR Avaa(std::function<void(HWND)> skripti) {
    // The script has to be registered first, since DialogBoxParam doesn't return until the dialog
    // has closed. Its return value is the dialog's result.
    pftest::OnDialog("SARJAEXTRA", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "SARJAEXTRA", paaikkuna, DlgSarjaextra, 0);
  }

  // Collects memberships by asking about every pair of class and slot, so a test comparing the
  // whole set also notices a membership changed by mistake. Classes count from 1, slots from 0.
  static Jasenyydet Kaikki_Jasenyydet() {
    Jasenyydet tulos;
    for (int s = 1; s <= Sarjojen_Maara(); ++s)
      for (int k = 0; k < Kilpailijoita_Varattu(); ++k)
        if (Kuuluu_Virtuaalisarjaan(s, k)) tulos.emplace(s, k);
    return tulos;
  }
  // Selects the competitor's row in the competitor list.
  static void Valitse(HWND d, int karsina) {
    const std::vector<int> datat = Listaruudun_Datat(d, SARJAEXTRA_KILPAILIJAT);
    for (std::size_t i = 0; i < datat.size(); ++i) {
      if (datat[i] != karsina) continue;
      // This adds the row to the selection and leaves other selected rows as they are; calling it
      // twice selects two competitors. The caret is moved separately, because the boxes follow the
      // caret.
      SendDlgItemMessage(d, SARJAEXTRA_KILPAILIJAT, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
      SendDlgItemMessage(d, SARJAEXTRA_KILPAILIJAT, LB_SETCARETINDEX, i, 0);
      return;
    }
    // Without this a missing competitor would leave the selection empty and the test would fail
    // later for an unclear reason.
    ADD_FAILURE() << "slot " << karsina << " is not listed";
  }
  // A notice of the competitor list as the list gives it.
  static void Ilmoita(HWND d, WORD ilmoitus) {
    // Selecting by message raises no notice from a list box, so tests that need the dialog to
    // react send the notice themselves.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(SARJAEXTRA_KILPAILIJAT, ilmoitus),
                reinterpret_cast<LPARAM>(GetDlgItem(d, SARJAEXTRA_KILPAILIJAT)));
  }
  static void Rasti(HWND d, int sarja, bool paalla) {
    // A fatal failure here ends only this helper; the calling script goes on.
    ASSERT_NE(GetDlgItem(d, SARJAEXTRA_RUUDUT + sarja), nullptr) << sarja;
    CheckDlgButton(d, SARJAEXTRA_RUUDUT + sarja, paalla ? BST_CHECKED : BST_UNCHECKED);
  }
  static bool Rastitettu(HWND d, int sarja) {
    return IsDlgButtonChecked(d, SARJAEXTRA_RUUDUT + sarja) == BST_CHECKED;
  }
  static void Valitse_Sarja(HWND d, int yhdistelma, int sarja) {
    const int n = static_cast<int>(SendDlgItemMessage(d, yhdistelma, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // Item data holds the class number, so the choice doesn't depend on the row order or on the
      // text.
      if (SendDlgItemMessage(d, yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == sarja) {
        // Goes through ChooseComboItem because setting the selection with CB_SETCURSEL alone
        // doesn't notify the dialog.
        pftest::ChooseComboItem(d, yhdistelma, i);
        return;
      }
    }
    ADD_FAILURE() << "class " << sarja << " is not listed";
  }
  static std::string Otsikko(HWND d) {
    char teksti[160] = "";
    GetWindowText(d, teksti, sizeof teksti);
    return teksti;
  }

  // Classes start at 0 and slots at -1 because slot 0 is a real slot while class numbers begin at
  // 1.
  int h21 = 0, d21 = 0, v1 = 0, v2 = 0;
  int k7 = -1, k12 = -1, d5 = -1, k3 = -1;

 private:
  int aiempi_sarja_ = 0;
  char aiempi_tarkkuus_ = 0;
};

TEST_F(Sarjaextra, RowOfACompetitor) {
  const struct {
    int karsina;
    const char* rivi;
  } tapaukset[] = {
      {k7, "  7. Rinne Aamu; Kalevan Kisa; 1:02:03.4"},
      {k12, " 12. Laakso Ilta; Ounasvaaran Hiihtoseura; 0"},
      {k3, "  3. Mäki Päivi; ; 35:00.0"},
  };
  for (const auto& t : tapaukset) {
    char rivi[160];
    // The returned length is counted in bytes, as std::string counts it, which matters for the row
    // with Finnish letters.
    EXPECT_EQ(Virtuaalisarjan_Listarivi(rivi, t.karsina), static_cast<int>(std::string(t.rivi).size()));
    EXPECT_EQ(std::string(rivi), t.rivi);
  }
  // A short buffer gets what fits; a slot not in use nothing.
  char lyhyt[8];
  // No size is passed, so it has to come from the array type. Eight bytes hold seven characters
  // and the terminator.
  EXPECT_EQ(Virtuaalisarjan_Listarivi(lyhyt, k7), 7);
  EXPECT_EQ(std::string(lyhyt), "  7. Ri");
  // Class 0 marks the slot as not in use. The buffer starts as "x" to prove that the function
  // empties it and doesn't just return 0.
  kilpailijat[k12]->ClassID = 0;
  char rivi[160] = "x";
  EXPECT_EQ(Virtuaalisarjan_Listarivi(rivi, k12), 0);
  EXPECT_EQ(std::string(rivi), "");
  EXPECT_EQ(Virtuaalisarjan_Listarivi(rivi, 999), 0);
}

TEST_F(Sarjaextra, OpensOnTheClassWithABoxPerVirtualClass) {
  // A member may come from any ordinary class: one is from D21, the other from H21. The member
  // list has to show both, although the dialog opens on H21.
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, d5), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, k3), 0);
  listausjarjestys = 23;
  // Set by the script and checked at the end. If the dialog never opened, none of the checks
  // inside would run and the test would pass without testing anything.
  bool ajettu = false;
  Avaa([&](HWND d) {
    ajettu = true;
    // Class member listings go by bib from here on.
    EXPECT_EQ(listausjarjestys, 26);
    EXPECT_EQ(Otsikko(d), "1: H21 H21");
    EXPECT_EQ(Ruudun_Teksti(d, SARJAEXTRA_MAARA), "3");
    // The two class boxes split the table: this one offers the ordinary classes, the other the
    // virtual ones.
    EXPECT_EQ(Valintaruudun_Rivit(d, SARJAEXTRA_SARJA), (std::vector<std::string>{"H21", "D21"}));
    EXPECT_EQ(Listaruudun_Rivit(d, SARJAEXTRA_KILPAILIJAT),
              (std::vector<std::string>{"  7. Rinne Aamu; Kalevan Kisa; 1:02:03.4",
                                        " 12. Laakso Ilta; Ounasvaaran Hiihtoseura; 0", "  3. Mäki Päivi; ; 35:00.0"}));
    EXPECT_EQ(Listaruudun_Datat(d, SARJAEXTRA_KILPAILIJAT), (std::vector<int>{k7, k12, k3}));
    EXPECT_EQ(Valintaruudun_Rivit(d, SARJAEXTRA_VIRTUAALI), (std::vector<std::string>{"V1", "V2"}));
    EXPECT_EQ(Ruudun_Teksti(d, SARJAEXTRA_VIRTUAALI), "V1");
    EXPECT_EQ(Listaruudun_Rivit(d, SARJAEXTRA_JASENET),
              (std::vector<std::string>{"  5. Aho Veera; Kalevan Kisa; 0", "  3. Mäki Päivi; ; 35:00.0"}));
    EXPECT_EQ(Ruudun_Teksti(d, SARJAEXTRA_JASENMAARA), "2");
    // The placeholder gave its place to one box per virtual class, unchecked.
    EXPECT_EQ(GetDlgItem(d, SARJAEXTRA_RUUDUT), nullptr);
    // Ordinary classes must not get a box.
    for (const int s : {h21, d21}) EXPECT_EQ(GetDlgItem(d, SARJAEXTRA_RUUDUT + s), nullptr) << s;
    for (const int s : {v1, v2}) {
      ASSERT_NE(GetDlgItem(d, SARJAEXTRA_RUUDUT + s), nullptr) << s;
      EXPECT_FALSE(Rastitettu(d, s));
    }
    char teksti[16] = "";
    GetDlgItemText(d, SARJAEXTRA_RUUDUT + v2, teksti, sizeof teksti);
    EXPECT_EQ(std::string(teksti), "V2");

    Valitse(d, k3);
    Ilmoita(d, LBN_SELCHANGE);
    // Sets the message by hand, so the saved picture shows that field filled.
    SetDlgItemText(d, SARJAEXTRA_VIESTI, "Urheilija pitää olla valittuna");
    EXPECT_FALSE(pftest::SavePicture(d, "sarjaextra").empty());
  });
  EXPECT_TRUE(ajettu);
}

TEST_F(Sarjaextra, ChangeAddsAndRemovesByTheBoxes) {
  // V2 starts with bibs 12 and 3, but only 12 will be selected. Bib 3 must stay a member although
  // the V2 box is cleared.
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v2, k12), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v2, k3), 0);
  muutoslaskuri = 0;
  Avaa([&](HWND d) {
    Valitse(d, k7);
    Valitse(d, k12);
    Rasti(d, v1, true);
    Rasti(d, v2, false);
    pftest::Click(d, SARJAEXTRA_MUUTA);
    EXPECT_EQ(Ruudun_Teksti(d, SARJAEXTRA_VIESTI), "");
    // The member list of V1 is filled again.
    EXPECT_EQ(Listaruudun_Datat(d, SARJAEXTRA_JASENET), (std::vector<int>{k7, k12}));
    EXPECT_EQ(Ruudun_Teksti(d, SARJAEXTRA_JASENMAARA), "2");
  });
  EXPECT_EQ(Kaikki_Jasenyydet(), (Jasenyydet{{v1, k7}, {v1, k12}, {v2, k3}}));
  // One change for each class of each selected competitor; nothing is sent.
  EXPECT_EQ(muutoslaskuri, 4u);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

TEST_F(Sarjaextra, WithSharingOnTheFieldGoesToTheOtherPcs) {
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, k12), 0);
  // Turned on after the membership is set up, so the queue holds only what the dialog causes.
  tietueiden_jako = true;
  Avaa([&](HWND d) {
    Valitse(d, k12);
    Valitse(d, k3);
    Rasti(d, v1, false);
    Rasti(d, v2, true);
    pftest::Click(d, SARJAEXTRA_MUUTA);
  });
  EXPECT_EQ(Kaikki_Jasenyydet(), (Jasenyydet{{v2, k12}, {v2, k3}}));
  // One message per competitor, not per class: both boxes act on the same field of the record, so
  // two competitors give two messages.
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{Kuvattu_Muutos(k12, "25"), Kuvattu_Muutos(k3, "25")}));
}

TEST_F(Sarjaextra, WithoutSelectedRowsTheOperatorIsTold) {
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, k7), 0);
  muutoslaskuri = 0;
  tietueiden_jako = true;
  Avaa([&](HWND d) {
    // All boxes are checked, so only the missing selection can stop the change.
    pftest::Click(d, SARJAEXTRA_RASTI_KAIKKI);
    pftest::Click(d, SARJAEXTRA_MUUTA);
    EXPECT_EQ(Ruudun_Teksti(d, SARJAEXTRA_VIESTI), "Urheilija pitää olla valittuna");
    // After a selection taken away too.
    Valitse(d, k12);
    pftest::Click(d, SARJAEXTRA_VALINTA_POIS);
    EXPECT_EQ(SendDlgItemMessage(d, SARJAEXTRA_KILPAILIJAT, LB_GETSELCOUNT, 0, 0), 0);
    // Emptied so that the next check sees a new message and not the one from the first press.
    SetDlgItemText(d, SARJAEXTRA_VIESTI, "");
    pftest::Click(d, SARJAEXTRA_MUUTA);
    EXPECT_EQ(Ruudun_Teksti(d, SARJAEXTRA_VIESTI), "Urheilija pitää olla valittuna");
  });
  EXPECT_EQ(Kaikki_Jasenyydet(), (Jasenyydet{{v1, k7}}));
  EXPECT_EQ(muutoslaskuri, 0u);
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
}

TEST_F(Sarjaextra, ASelectionThatCannotBeReadIsTold) {
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, k7), 0);
  muutoslaskuri = 0;
  Avaa([&](HWND d) {
    // A list of one selection cannot give its selected rows.
    DestroyWindow(GetDlgItem(d, SARJAEXTRA_KILPAILIJAT));
    ASSERT_NE(CreateWindowEx(0, "LISTBOX", "", WS_CHILD | LBS_NOTIFY, 0, 0, 200, 200, d,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(SARJAEXTRA_KILPAILIJAT)), nullptr, nullptr),
              nullptr);
    pftest::Click(d, SARJAEXTRA_MUUTA);
    EXPECT_EQ(Ruudun_Teksti(d, SARJAEXTRA_VIESTI), "Ongelma valinnassa");
  });
  EXPECT_EQ(Kaikki_Jasenyydet(), (Jasenyydet{{v1, k7}}));
  EXPECT_EQ(muutoslaskuri, 0u);
}

TEST_F(Sarjaextra, BoxesFollowTheCaretAndTheButtons) {
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v2, k12), 0);
  Avaa([&](HWND d) {
    Valitse(d, k12);
    Ilmoita(d, LBN_SELCHANGE);
    EXPECT_FALSE(Rastitettu(d, v1));
    EXPECT_TRUE(Rastitettu(d, v2));
    // Bib 12 stays selected as well, yet the boxes now show bib 7, which is in no virtual class.
    // The caret row decides, not the whole selection.
    Valitse(d, k7);
    Ilmoita(d, LBN_SELCHANGE);
    EXPECT_FALSE(Rastitettu(d, v1));
    EXPECT_FALSE(Rastitettu(d, v2));
    pftest::Click(d, SARJAEXTRA_RASTI_KAIKKI);
    EXPECT_TRUE(Rastitettu(d, v1));
    EXPECT_TRUE(Rastitettu(d, v2));
    pftest::Click(d, SARJAEXTRA_POISTA_KAIKKI);
    EXPECT_FALSE(Rastitettu(d, v1));
    EXPECT_FALSE(Rastitettu(d, v2));
  });
  // Only the change button stores.
  EXPECT_EQ(Kaikki_Jasenyydet(), (Jasenyydet{{v2, k12}}));
}

TEST_F(Sarjaextra, DoubleClickChangesAsTheButton) {
  Avaa([&](HWND d) {
    Valitse(d, k3);
    Rasti(d, v2, true);
    Ilmoita(d, LBN_DBLCLK);
    // The member list opens on V1, so V2 has to be chosen before its new member can be seen.
    Valitse_Sarja(d, SARJAEXTRA_VIRTUAALI, v2);
    EXPECT_EQ(Listaruudun_Datat(d, SARJAEXTRA_JASENET), (std::vector<int>{k3}));
    EXPECT_EQ(Ruudun_Teksti(d, SARJAEXTRA_JASENMAARA), "1");
  });
  EXPECT_EQ(Kaikki_Jasenyydet(), (Jasenyydet{{v2, k3}}));
}

TEST_F(Sarjaextra, ChoosingAClassShowsItsCompetitors) {
  Avaa([&](HWND d) {
    Valitse_Sarja(d, SARJAEXTRA_SARJA, d21);
    EXPECT_EQ(Otsikko(d), "2: D21 D21");
    EXPECT_EQ(Ruudun_Teksti(d, SARJAEXTRA_MAARA), "1");
    EXPECT_EQ(Listaruudun_Datat(d, SARJAEXTRA_KILPAILIJAT), (std::vector<int>{d5}));
  });
}

TEST_F(Sarjaextra, WithNoClassChosenYetTheFirstClassIsShown) {
  // 0 means no class has been chosen; the dialog then falls back to the first class instead of
  // opening empty.
  viimeisin_sarja = 0;
  Avaa([&](HWND d) {
    EXPECT_EQ(Ruudun_Teksti(d, SARJAEXTRA_SARJA), "H21");
    EXPECT_EQ(Listaruudun_Datat(d, SARJAEXTRA_KILPAILIJAT), (std::vector<int>{k7, k12, k3}));
    EXPECT_NE(GetDlgItem(d, SARJAEXTRA_RUUDUT + v1), nullptr);
  });
}

// Turns both virtual classes into another type in each round. With normal or team classes the
// dialog ends before the script gets to run. With relay teams it stays open, though without boxes.
// The result is IDCANCEL in either case, so ajettu is what tells them apart.
TEST_F(Sarjaextra, WithoutVirtualClassesItClosesAtOnceUnlessAnotherKindIsThere) {
  const struct {
    int tyyppi;
    bool auki;
  } tapaukset[] = {
      {SARJATYYPPI_NORMAALI, false},
      {SARJATYYPPI_JOUKKUE, false},
      {SARJATYYPPI_VIESTIJOUKKUE, true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.tyyppi);
    sarjat[v1].LiputB = static_cast<std::uint32_t>(t.tyyppi);
    sarjat[v2].LiputB = static_cast<std::uint32_t>(t.tyyppi);
    bool ajettu = false;
    const INT_PTR tulos = Avaa([&](HWND d) {
      ajettu = true;
      EXPECT_EQ(GetDlgItem(d, SARJAEXTRA_RUUDUT + v1), nullptr);
    });
    EXPECT_EQ(tulos, IDCANCEL);
    EXPECT_EQ(ajettu, t.auki);
    // A script that never ran is still registered and refers to this round's ajettu, so it's
    // removed before the next round.
    pftest::ClearDialogScripts();
  }
}

TEST_F(Sarjaextra, ClosingChecksTheClassTable) {
  const struct {
    const char* tapa;
    std::function<void(HWND)> sulje;
    INT_PTR tulos;
  } tapaukset[] = {
      {"Valmis", [](HWND d) { pftest::Click(d, IDOK); }, IDOK},
      {"Cancel", [](HWND d) { pftest::Click(d, IDCANCEL); }, IDCANCEL},
      {"close", [](HWND d) { SendMessage(d, WM_CLOSE, 0, 0); }, IDCANCEL},
  };
  for (const auto& t : tapaukset) {
    // Puts in a wrong count before each opening. Whichever way the dialog is closed, the count
    // must be back to the three competitors of H21.
    sarjat[h21].Athletes = 0;
    EXPECT_EQ(Avaa(t.sulje), t.tulos) << t.tapa;
    EXPECT_EQ(sarjat[h21].Athletes, 3) << t.tapa;
  }
}

// Makes one virtual class more than there can be boxes. A missing box must not be read as a
// cleared one, or pressing change would take competitors out of a class the operator can't see.
TEST_F(Sarjaextra, AClassBeyondTheBoxesKeepsItsMembers) {
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(200, 200), 0);
  Tee_Kisa();
  std::vector<int> luokat = {v1, v2};
  // The list already holds V1 and V2, so the new codes begin at X2 and the loop stops one past the
  // limit.
  while (luokat.size() < SARJAEXTRA_RUUTUJA_ENINTAAN + 1)
    luokat.push_back(Virtuaalinen(("X" + std::to_string(luokat.size())).c_str()));
  const int viimeinen = luokat.back();
  ASSERT_GT(viimeinen, 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(viimeinen, k7), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v2, k7), 0);
  Avaa([&](HWND d) {
    EXPECT_EQ(GetDlgItem(d, SARJAEXTRA_RUUDUT + viimeinen), nullptr);
    EXPECT_NE(GetDlgItem(d, SARJAEXTRA_RUUDUT + luokat[SARJAEXTRA_RUUTUJA_ENINTAAN - 1]), nullptr);
    Valitse(d, k7);
    // Clears the boxes that exist. V2 has one and loses bib 7; the last class has none and keeps
    // it.
    pftest::Click(d, SARJAEXTRA_POISTA_KAIKKI);
    pftest::Click(d, SARJAEXTRA_MUUTA);
  });
  EXPECT_EQ(Kaikki_Jasenyydet(), (Jasenyydet{{viimeinen, k7}}));
}

TEST_F(Sarjaextra, KorjaaOpensTheCardOfTheMemberOnItsExtrasPage) {
  // The card's pages need registering before the button can open the card.
  Rekisteroi_Kortin_Sivut();
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, k12), 0);
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, k3), 0);
  int sivu = -1;
  int kortin = -1;
  Avaa([&](HWND d) {
    // The card opens from within the first dialog, so its script is registered there, ahead of the
    // click that opens it.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND kortti) {
      sivu = static_cast<int>(
          SendMessage(kortti, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(PropSheet_GetCurrentPageHwnd(kortti)), 0));
      kortin = static_cast<int>(kortin_kilpailija);
      // Taken out of the class while the card is open: the list follows.
      Poista_Lisasarjasta(v1, k3);
    });
    // Row 1 is the second member, bib 3, since bib 12 was added to the race earlier.
    SendDlgItemMessage(d, SARJAEXTRA_JASENET, LB_SETCURSEL, 1, 0);
    pftest::Click(d, SARJAEXTRA_KORJAA);
    EXPECT_EQ(Listaruudun_Datat(d, SARJAEXTRA_JASENET), (std::vector<int>{k12}));
    EXPECT_EQ(Ruudun_Teksti(d, SARJAEXTRA_JASENMAARA), "1");
  });
  EXPECT_EQ(sivu, 5);
  EXPECT_EQ(kortin, k3);
}

}  // namespace
