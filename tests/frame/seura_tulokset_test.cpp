// The club groups dialog run for real: the race's clubs and the group, club
// list files, renaming a club, a common code, the outputs' calls, the class
// choice and copying clubs to the clipboard.
#include "frame/seura_tulokset.h"
#include "frame/kuuntelijat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "classes/valintadialogit.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "publish/html_tuloskooste.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/leikepoyta.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "results/seuratulokset.h"
#include "results/tulosteet.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

// The owner window needs no behaviour of its own; it exists so that the dialogs have a parent, and
// everything sent to it gets the default handling.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The fields sent to the other PCs, as "slot:field".
std::vector<std::string> lahetetyt;
// Stands in for the network sender. It writes down each call in order, so a test can compare both
// which fields were sent and in what sequence: slot 4 and field 1 become "4:1".
int Kirjaa_Kentta(int kilpailija, int kentta) {
  lahetetyt.push_back(std::to_string(kilpailija) + ":" + std::to_string(kentta));
  return 1;
}
// The table is filled by position. Only the eighth of the nine entries is set, so field changes
// are recorded and the null entries leave the other events without a handler here.
constexpr Tietuemuutosten_Kuuntelija KENTAT = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, Kirjaa_Kentta, nullptr};

// What an output was called with.
struct Kutsu {
  // Tells which of the fake writers below made the record, since they all append to the same
  // vector.
  std::string kirjoittaja;
  std::vector<int> seurat;
  std::vector<int> sarjat;
  std::string otsikko;
  // Stays -1 for the writers that are given no such number, the press text and the start list.
  int parhaat = -1;
  // Holds "(null)" when the summary writer was passed a null pointer. That keeps a null apart from
  // an empty string and from the writers that take no such argument.
  std::string tunnus;
  // For the summary writer this is the command number it was given. The start list record reuses
  // it as a flag: 1 when the file was already open at the call, otherwise 0.
  int komento = 0;
  int listalaji = 0;
  bool operator==(const Kutsu&) const = default;
};
std::vector<Kutsu> kutsut;
// Copies a C array into a vector so that calls can be compared with ==. With a count it takes
// exactly that many items. Without one it reads up to the first negative number, so {1, 2, -1}
// gives {1, 2}, and such a list must have that terminator. A null pointer gives an empty vector.
std::vector<int> Lista(const std::int16_t* l, int n = -1) {
  std::vector<int> v;
  if (l == nullptr) return v;
  for (int i = 0; n < 0 ? l[i] >= 0 : i < n; ++i) v.push_back(l[i]);
  return v;
}
// Each fake returns a different number, 11 to 15, so that the line count shown in the dialog also
// proves which writer's result it came from. The arrays are copied at once, so the record does not
// depend on how long the dialog keeps them.
int Paperi(const std::int16_t* seurat, int seuroja, const std::int16_t* sarjat, const char* otsikko, int parhaita) {
  kutsut.push_back({"paperi", Lista(seurat, seuroja), Lista(sarjat), otsikko, parhaita, "", 0, 0});
  return 11;
}
int Lehdisto(const std::int16_t* seurat, int seuroja, const std::int16_t* sarjat) {
  kutsut.push_back({"lehdisto", Lista(seurat, seuroja), Lista(sarjat), "", -1, "", 0, 0});
  return 12;
}
// Several buttons end up in this one writer and differ in the command number, so that number has
// to be recorded to tell them apart.
int Kooste(int listalaji, const std::int16_t* sarjat, const char* otsikko, int seuroja, const std::int16_t* seurat,
           int parhaat, const char* tunnus, int komento) {
  kutsut.push_back({"kooste", Lista(seurat, seuroja), Lista(sarjat), otsikko, parhaat,
                    tunnus != nullptr ? tunnus : "(null)", komento, listalaji});
  return 13;
}
int Html(const std::int16_t* sarjat, int listalaji, const char* otsikko, int seuroja, const std::int16_t* seurat,
         int parhaat) {
  kutsut.push_back({"html", Lista(seurat, seuroja), Lista(sarjat), otsikko, parhaat, "", 0, listalaji});
  return 14;
}
// The handle is looked at during the call, because the record must show its state at that moment.
// A null pointer or a negative handle is recorded as 0.
int Lahtolista(int* tiedosto, int listalaji, const std::int16_t* sarjat, const char* otsikko, int seuroja,
               const std::int16_t* seurat) {
  kutsut.push_back({"lahtolista", Lista(seurat, seuroja), Lista(sarjat), otsikko, -1, "",
                    tiedosto != nullptr && *tiedosto >= 0 ? 1 : 0, listalaji});
  return 15;
}

// slot class club                   name
//    0  H21  Abc                    Aalto Antti
//    1  D21  Abc                    Berg Bertta
//    2  H21  Abc Def                Carlsson Carl
//    3  D21  abc                    Dahl Dora
//    4  H21  Kalevan Urheilijat     Ek Eero
//    5  D21  Vuokatin Hiihtoseura   Forss Fanny
//    6  D21  Kalevan Urheilijat     Gren Greta
class SeuraTulokset : public Kisatesti {
 protected:
  // The next class selection dialog takes D21 alone and is accepted.
  void Valitaan_D21() {
    // The script runs later, when the class dialog opens, so this must be called before the click
    // that opens it. The class number is copied into the lambda. The class is found by the item
    // data and not by its place in the combo box, so the order of the classes there does not
    // matter.
    pftest::OnDialog("VALINTA_LISTAAN", [d21 = D21](HWND v) {
      HWND yhdistelma = GetDlgItem(v, SVALINTA_KILPAILUN_SARJAT);
      const int n = static_cast<int>(SendMessage(yhdistelma, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i)
        if (SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == d21) {
          pftest::ChooseComboItem(v, SVALINTA_KILPAILUN_SARJAT, i);
          pftest::Click(v, SVALINTA_MUKAAN);
        }
      pftest::Click(v, SVALINTA_HYVAKSY);
    });
  }

  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here before building on a race that was not set up.
    if (HasFatalFailure()) return;
    Rekisteroi_Tuontidialogit();
    Rekisteroi_Valintadialogit();
    pftest::ClearDialogScripts();
    paaikkuna = Luo_Testi_Ikkuna("SeuraTuloksetPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna, nullptr);
    // The settings below are program globals that the tests and the dialog change. They are kept
    // here and put back in TearDown, so that one test does not affect the next.
    vanhat_ = seuraryhman_tulosteet;
    parhaat_ = Seurat_Parhaat;
    korostus_ = seurojen_korostus;
    uusiksi_ = seurojen_sijat_uusiksi;
    rivimalli_ = tulostuksen_rivimalli;
    // Fixed starting values. Tests that check whether the dialog writes a setting back choose a
    // different value, such as 5 here or the opposite state of a check box.
    Seurat_Parhaat = 3;
    seurojen_korostus = true;
    seurojen_sijat_uusiksi = false;
    tulostuksen_rivimalli = 21;
    kutsut.clear();
    lahetetyt.clear();
    H21 = Tee_Testisarja("H21");
    D21 = Tee_Testisarja("D21", 100);
    // The expected class lists in the tests are partly written as the plain numbers 1 and 2, so
    // the classes must get exactly these.
    ASSERT_EQ(H21, 1);
    ASSERT_EQ(D21, 2);
    const struct {
      int sarja;
      const char* seura;
      const char* nimi;
    } rivit[] = {{H21, "Abc", "Aalto Antti"},        {D21, "Abc", "Berg Bertta"},
                 {H21, "Abc Def", "Carlsson Carl"},  {D21, "abc", "Dahl Dora"},
                 {H21, "Kalevan Urheilijat", "Ek Eero"}, {D21, "Vuokatin Hiihtoseura", "Forss Fanny"},
                 {D21, "Kalevan Urheilijat", "Gren Greta"}};
    int karsina = 0;
    for (const auto& r : rivit) {
      // The tests refer to competitors by slot number, so each one must land in the slot of the
      // table above. A mismatch stops the set-up here and not in some later, unclear comparison.
      ASSERT_EQ(Lisaa_Kilpailija(r.sarja, 1 + karsina, r.nimi, 0), karsina);
      Kilpailija& k = *kilpailijat[karsina];
      Kopioi_Teksti_Kenttaan(k.Clubname, r.seura, sizeof k.Clubname);
      // The code starts as blanks, which is what the tests expect for a competitor whose code was
      // not changed.
      std::memset(k.Nation, ' ', sizeof k.Nation);
      ++karsina;
    }
    // Cleared last, so that the bits found after a test come from the dialog and not from adding
    // the competitors. The size is one bit for each of Maximi, rounded up to whole bytes: 9 bits
    // would give 16 / 8 = 2 bytes.
    std::memset(muutetut_kilpailijat, 0, static_cast<std::size_t>(Maximi + 7) / 8);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // The network's senders back for the tests that follow.
    Rekisteroi_Tietuemuutokset(nullptr);
    Rekisteroi_Tulosteiden_Kuuntelijat();
    tietueiden_jako = false;
    seuraryhman_tulosteet = vanhat_;
    Seurat_Parhaat = parhaat_;
    seurojen_korostus = korostus_;
    seurojen_sijat_uusiksi = uusiksi_;
    tulostuksen_rivimalli = rivimalli_;
    // The window may be missing if SetUp stopped before creating it, hence the check before
    // destroying.
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Kisatesti::TearDown();
  }

  // The dialog is modal: DialogBoxParam does not return until it has closed. The script must
  // therefore be registered first and do all its clicking and reading from inside. Tests copy what
  // they see into local variables captured by reference and check most of it after this returns.
  void Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("SEURA_TULOKSET", std::move(skripti));
    DialogBoxParam(GetModuleHandle(nullptr), "SEURA_TULOKSET", paaikkuna, DlgSeuraTulokset, 0);
  }
  // Replaces all five writers, in the order of the table's members, so that the output buttons
  // leave records and print nothing. A test that swaps a single writer must do it after this call,
  // or it would be overwritten. TearDown puts the real ones back.
  void Kirjaa_Tulosteet() { seuraryhman_tulosteet = {Paperi, Lehdisto, Kooste, Html, Lahtolista}; }

  static std::string Teksti(HWND d, int id) { return Ruudun_Teksti(d, id); }
  static std::vector<std::string> Vasen(HWND d) { return Listaruudun_Rivit(d, SRY_KISAN_SEURAT); }
  static std::vector<std::string> Oikea(HWND d) { return Listaruudun_Rivit(d, SRY_VALITUT); }
  // Looks for the whole text with its case, so "Abc" finds neither "Abc Def" nor "abc". If the
  // text is missing the test is marked failed but goes on, and the index returned is then one past
  // the last row.
  static int Kohta(HWND d, int lista, const std::string& teksti) {
    const auto rivit = Listaruudun_Rivit(d, lista);
    const auto i = std::find(rivit.begin(), rivit.end(), teksti);
    EXPECT_NE(i, rivit.end()) << teksti;
    return static_cast<int>(i - rivit.begin());
  }
  // A click on the club in a list: it becomes current and selected alone.
  static void Valitse(HWND d, int lista, const std::string& seura) {
    // The race's list allows several selections and the group's list one, and Windows has
    // different messages for the two kinds. In the first, the old selections must be cleared (-1
    // means all rows) and the caret moved as well, since a real click does both.
    const int i = Kohta(d, lista, seura);
    if (lista == SRY_KISAN_SEURAT) {
      SendDlgItemMessage(d, lista, LB_SETSEL, FALSE, -1);
      SendDlgItemMessage(d, lista, LB_SETCARETINDEX, static_cast<WPARAM>(i), 0);
      SendDlgItemMessage(d, lista, LB_SETSEL, TRUE, i);
    } else {
      SendDlgItemMessage(d, lista, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
    // Selecting a row by message does not make a list box notify its parent, so the notification a
    // user's click would cause is sent by hand. Without it the dialog would not react to the new
    // choice.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(lista, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, lista)));
  }
  static void Lisaa(HWND d, const std::string& seura) {
    Valitse(d, SRY_KISAN_SEURAT, seura);
    pftest::Click(d, SRY_LISAA);
  }
  // The field is 36 characters and blank-filled; the text comes back without the filling, so it
  // can be compared with a plain name.
  static std::string Seura(int karsina) { return Kentan_Teksti(kilpailijat[karsina]->Clubname, 36); }
  // Returns all 8 characters with their blanks, unlike the club name above, so the expected values
  // are written out to full width, as in "KS      ".
  static std::string Tunnus(int karsina) { return std::string(kilpailijat[karsina]->Nation, 8); }
  // Slots marked as changed, in ascending order. It looks at the seven slots that SetUp fills.
  static std::vector<int> Muutetut() {
    std::vector<int> v;
    for (int i = 0; i < 7; ++i)
      if (Testaa_Bitti(muutetut_kilpailijat, i)) v.push_back(i);
    return v;
  }

  int H21 = 0, D21 = 0;

 private:
  Seuraryhman_Tulosteet vanhat_{};
  std::int16_t parhaat_ = 3;
  bool korostus_ = true, uusiksi_ = false;
  int rivimalli_ = 0;
};

using Rivit = std::vector<std::string>;

// Both settings are changed from SetUp's values before opening, so the fields can match only if
// the dialog reads the globals. The variables start with values that must not remain, such as the
// "x" in the right-hand list, so a script that did not run would fail the test.
TEST_F(SeuraTulokset, OpensWithTheRaceClubs) {
  Seurat_Parhaat = 4;
  seurojen_korostus = false;
  std::string otsikko, tieto, maara, ryhma, parhaat;
  Rivit vasen, oikea{"x"};
  bool korosta = true;
  Avaa([&](HWND d) {
    char t[100] = "";
    GetWindowText(d, t, sizeof t);
    otsikko = t;
    vasen = Vasen(d);
    oikea = Oikea(d);
    tieto = Teksti(d, SRY_TIETO);
    maara = Teksti(d, SRY_MAARA);
    ryhma = Teksti(d, SRY_RYHMAN_MAARA);
    parhaat = Teksti(d, SRY_PARHAAT);
    korosta = IsDlgButtonChecked(d, SRY_KOROSTA) == BST_CHECKED;
  });
  EXPECT_EQ(otsikko, "(21) Muutoksia, listauksia ja tuloksia seuraryhmittäin");
  // Sorted here by byte value, which puts "abc" after the capitals. The order the list box itself
  // uses is therefore not part of this check.
  std::sort(vasen.begin(), vasen.end());
  EXPECT_EQ(vasen, (Rivit{"Abc", "Abc Def", "Kalevan Urheilijat", "Vuokatin Hiihtoseura", "abc"}));
  EXPECT_TRUE(oikea.empty());
  EXPECT_EQ(tieto, "Seuroja yhteensä");
  // Seven competitors make five clubs: the two in "Abc" and the two in "Kalevan Urheilijat" share
  // a row, while "abc" differs in case and gets its own.
  EXPECT_EQ(maara, "5");
  EXPECT_EQ(ryhma, "0");
  EXPECT_EQ(parhaat, "4");
  EXPECT_FALSE(korosta);
}

// The longer name goes in first on purpose. If the group were searched by beginning, "Abc" would
// be taken for a club already there and would not be added.
TEST_F(SeuraTulokset, AddingComparesWholeClubsNotBeginnings) {
  pftest::ScriptedResponder vastaaja;
  Rivit vasen, oikea;
  std::string tieto, maara, ryhma;
  Avaa([&](HWND d) {
    Lisaa(d, "Abc Def");
    // "Abc" is a club of its own even though "Abc Def" begins with it.
    Lisaa(d, "Abc");
    tieto = Teksti(d, SRY_TIETO);
    maara = Teksti(d, SRY_MAARA);
    ryhma = Teksti(d, SRY_RYHMAN_MAARA);
    vasen = Vasen(d);
    oikea = Oikea(d);
  });
  EXPECT_EQ(oikea, (Rivit{"Abc", "Abc Def"}));
  EXPECT_EQ(std::count(vasen.begin(), vasen.end(), "Abc"), 0);
  // Five clubs less the two that moved to the group.
  EXPECT_EQ(vasen.size(), 3u);
  EXPECT_EQ(tieto, "Abc");
  // Slots 0 to 3 count: Abc twice, Abc Def and abc. The group itself compares whole names, so this
  // number can be larger than the club's own two competitors.
  EXPECT_EQ(maara, "4");  // the count is still by beginning, case ignored
  EXPECT_EQ(ryhma, "2");
  EXPECT_TRUE(vastaaja.shown.empty());
}

// One dialog run takes the buttons in turn, and each step starts from the lists the previous one
// left, so the order of the clicks cannot be changed without working out the expected lists again.
TEST_F(SeuraTulokset, GroupButtons) {
  pftest::ScriptedResponder vastaaja;
  Rivit kaikki, poistettu_vasen, jatetyt, tarkistettu_vasen;
  std::string jata_tieto, jata_maara, ryhma, tarkistus;
  Avaa([&](HWND d) {
    // "&Lisää" and "&Poista" with nothing chosen.
    SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_RESETCONTENT, 0, 0);
    pftest::Click(d, SRY_LISAA);
    pftest::Click(d, SRY_POISTA);
    // Clearing an already empty group brings no message: just two texts, from adding and removing,
    // are expected below.
    pftest::Click(d, SRY_TYHJAA);
    // Refill through a rename answered No, then everything to the right.
    for (const char* s : {"Abc", "Abc Def", "abc", "Kalevan Urheilijat", "Vuokatin Hiihtoseura"})
      SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    pftest::Click(d, SRY_KAIKKI);
    kaikki = Oikea(d);
    Valitse(d, SRY_VALITUT, "abc");
    pftest::Click(d, SRY_POISTA);
    poistettu_vasen = Vasen(d);
    // A club nobody of the race is in goes with "&Jätä mukanaolevat seurat".
    SendDlgItemMessage(d, SRY_VALITUT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Tuntematon Seura"));
    pftest::Click(d, SRY_JATA);
    jatetyt = Oikea(d);
    jata_tieto = Teksti(d, SRY_TIETO);
    jata_maara = Teksti(d, SRY_MAARA);
    ryhma = Teksti(d, SRY_RYHMAN_MAARA);
    // "&Check" leaves on the left the clubs not in the group.
    for (const char* s : {"Abc", "Kalevan Urheilijat", "Vuokatin Hiihtoseura"})
      SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // Removing sends the club back to the left, so before the check the left list has all five
    // clubs and the group has three of them.
    Valitse(d, SRY_VALITUT, "Abc Def");
    pftest::Click(d, SRY_POISTA);
    pftest::Click(d, SRY_TARKISTA);
    tarkistettu_vasen = Vasen(d);
    tarkistus = Teksti(d, SRY_RYHMAN_MAARA);
  });
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"Valitse vasemmasta listasta lisättävä seura",
                                     "Valitse yllä olevasta listasta poistettava seura"}));
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Ongelma valinnassa");
  std::sort(kaikki.begin(), kaikki.end());
  EXPECT_EQ(kaikki, (Rivit{"Abc", "Abc Def", "Kalevan Urheilijat", "Vuokatin Hiihtoseura", "abc"}));
  EXPECT_EQ(poistettu_vasen, (Rivit{"abc"}));
  std::sort(jatetyt.begin(), jatetyt.end());
  EXPECT_EQ(jatetyt, (Rivit{"Abc", "Abc Def", "Kalevan Urheilijat", "Vuokatin Hiihtoseura"}));
  EXPECT_EQ(jata_tieto, "Kilpailijoita seuroissa yhteensä");
  // Abc counts its beginning's 4, Abc Def 1, Kalevan Urheilijat 2, Vuokatti 1.
  EXPECT_EQ(jata_maara, "8");
  EXPECT_EQ(ryhma, "4");
  std::sort(tarkistettu_vasen.begin(), tarkistettu_vasen.end());
  EXPECT_EQ(tarkistettu_vasen, (Rivit{"Abc Def", "abc"}));
  // After the check this field shows how many clubs remain on the left, here 2, and not the size
  // of the group, which is 3.
  EXPECT_EQ(tarkistus, "2");
}

// Sending needs both the listener and the sharing flag, so the test turns on both. TearDown
// switches them off again.
TEST_F(SeuraTulokset, RenameChangesOnlyThatClubAndSendsTheField) {
  Rekisteroi_Tietuemuutokset(&KENTAT);
  tietueiden_jako = true;
  pftest::ScriptedResponder vastaaja;
  // The answer must be queued before the dialog opens, since the question comes up while the
  // script is still inside the click.
  vastaaja.Queue(IDYES);
  Rivit vasen;
  std::string tieto;
  Avaa([&](HWND d) {
    Valitse(d, SRY_KISAN_SEURAT, "Abc");
    pftest::TypeText(d, SRY_UUSI_NIMI, "Xyz");
    pftest::Click(d, SRY_VAIHDA);
    vasen = Vasen(d);
    tieto = Teksti(d, SRY_TIETO);
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Abc -->> Xyz");
  EXPECT_EQ(vastaaja.shown[0].caption, "Vaihdetaanko");
  EXPECT_EQ(Seura(0), "Xyz");
  EXPECT_EQ(Seura(1), "Xyz");
  EXPECT_EQ(Seura(2), "Abc Def");
  EXPECT_EQ(Seura(3), "abc");
  // The field is blank-filled.
  EXPECT_EQ(std::string(kilpailijat[0]->Clubname, 36), "Xyz" + std::string(33, ' '));
  // Renaming marks each changed competitor as well as sending the field. Slots 2 and 3 stay out,
  // so the comparison uses the whole name and its case.
  EXPECT_EQ(Muutetut(), (std::vector<int>{0, 1}));
  EXPECT_EQ(lahetetyt, (Rivit{"0:102", "1:102"}));
  std::sort(vasen.begin(), vasen.end());
  // The list is rebuilt after the rename: "Xyz" has taken the place of "Abc" and there are still
  // five clubs.
  EXPECT_EQ(vasen, (Rivit{"Abc Def", "Kalevan Urheilijat", "Vuokatin Hiihtoseura", "Xyz", "abc"}));
  EXPECT_EQ(tieto, "Seuroja yhteensä");
}

TEST_F(SeuraTulokset, RenameNeedsYesAndSendsNothingWithoutSharing) {
  Rekisteroi_Tietuemuutokset(&KENTAT);
  // No has to come before Yes. It leaves the race as it was, so the second round starts with the
  // same club; the other way round the old name would no longer be in the list.
  for (const int vastaus : {IDNO, IDYES}) {
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(vastaus);
    Avaa([&](HWND d) {
      Valitse(d, SRY_KISAN_SEURAT, "Vuokatin Hiihtoseura");
      pftest::TypeText(d, SRY_UUSI_NIMI, "Vuokatti");
      pftest::Click(d, SRY_VAIHDA);
    });
    EXPECT_EQ(Seura(5), vastaus == IDYES ? "Vuokatti" : "Vuokatin Hiihtoseura") << vastaus;
    // With Yes the competitor is marked as changed even though sharing is off. The flag affects
    // the sending and not the marking.
    EXPECT_EQ(Muutetut(), vastaus == IDYES ? std::vector<int>{5} : std::vector<int>{}) << vastaus;
  }
  EXPECT_TRUE(lahetetyt.empty());
}

// Moving every club to the group empties the left list. A club picked on the right then shows in
// the information field, but the rename does not fall back on it: the question is asked and
// answered Yes, and still nothing changes.
TEST_F(SeuraTulokset, RenameWithTheRaceClubsListEmptyDoesNothing) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  std::string tieto;
  Avaa([&](HWND d) {
    pftest::Click(d, SRY_KAIKKI);
    Valitse(d, SRY_VALITUT, "Abc");
    tieto = Teksti(d, SRY_TIETO);
    pftest::TypeText(d, SRY_UUSI_NIMI, "Xyz");
    pftest::Click(d, SRY_VAIHDA);
  });
  EXPECT_EQ(tieto, "Abc");
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(Seura(0), "Abc");
  EXPECT_EQ(Seura(1), "Abc");
  EXPECT_TRUE(Muutetut().empty());
}

// The code is typed with two leading blanks. The question shows it as typed, but it is stored from
// its first letter and filled with blanks to 8 characters.
TEST_F(SeuraTulokset, CodeForTheGroupsCompetitors) {
  Rekisteroi_Tietuemuutokset(&KENTAT);
  tietueiden_jako = true;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  std::string tieto, maara;
  Avaa([&](HWND d) {
    Lisaa(d, "Kalevan Urheilijat");
    Lisaa(d, "Vuokatin Hiihtoseura");
    pftest::TypeText(d, SRY_TUNNUS, "  KS");
    pftest::Click(d, SRY_ASETA);
    tieto = Teksti(d, SRY_TIETO);
    maara = Teksti(d, SRY_MAARA);
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "  KS Maa/piiritunnukseksi valitun listan seurojen urheilijoille");
  EXPECT_EQ(vastaaja.shown[0].caption, "Vaihdetaanko");
  // Slots 4 and 6 are in Kalevan Urheilijat and slot 5 in Vuokatin Hiihtoseura, which also makes
  // the count of 3 shown at the end.
  for (int i : {4, 5, 6}) EXPECT_EQ(Tunnus(i), "KS      ") << i;
  for (int i : {0, 1, 2, 3}) EXPECT_EQ(Tunnus(i), "        ") << i;
  EXPECT_EQ(Muutetut(), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(lahetetyt, (Rivit{"4:1", "5:1", "6:1"}));
  EXPECT_EQ(tieto, "Urheilijoita löytyi");
  EXPECT_EQ(maara, "3");
}

TEST_F(SeuraTulokset, CodeOnlyForTheGroupsOwnClubs) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  std::string maara;
  Avaa([&](HWND d) {
    Lisaa(d, "Abc");
    pftest::TypeText(d, SRY_TUNNUS, "AB");
    pftest::Click(d, SRY_ASETA);
    maara = Teksti(d, SRY_MAARA);
  });
  EXPECT_EQ(Tunnus(0), "AB      ");
  EXPECT_EQ(Tunnus(1), "AB      ");
  // "Abc Def" and "abc" are other clubs and keep their codes.
  for (int i : {2, 3, 4, 5, 6}) EXPECT_EQ(Tunnus(i), "        ") << i;
  EXPECT_EQ(Muutetut(), (std::vector<int>{0, 1}));
  // The count is of the competitors who got the code, 2, and not the 4 that the same field shows
  // when "Abc" is clicked.
  EXPECT_EQ(maara, "2");
}

// The question still comes up with an empty group, so the Yes is really given and the unchanged
// codes are not just the result of a refusal.
TEST_F(SeuraTulokset, CodeWithAnEmptyGroupChangesNothing) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  Avaa([&](HWND d) {
    pftest::TypeText(d, SRY_TUNNUS, "KS");
    pftest::Click(d, SRY_ASETA);
  });
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Tunnus(i), "        ") << i;
  EXPECT_TRUE(Muutetut().empty());
}

TEST_F(SeuraTulokset, ClubListFileWrittenAndReadBack) {
  const std::string polku = Polku("piiri.txt");
  ASSERT_TRUE(Kirjoita_Tiedosto(polku, "vanha\n"));
  // A second name of the old file: a list written in place would show through it.
  const std::string linkki = Polku("piiri.vanha");
  // Both names refer to the same file data. Rewriting that data would change what is read through
  // either name, while putting a new file in place of the first leaves the old text under the
  // second.
  std::filesystem::create_hard_link(polku, linkki);
  pftest::ScriptedResponder vastaaja;
  // The same path is queued twice, first for the save dialog and then for the open dialog.
  vastaaja.QueueFile(polku);
  vastaaja.QueueFile(polku);
  std::string kirjoitettu_maara, otsikko, ryhma, maara;
  Rivit oikea;
  Avaa([&](HWND d) {
    Lisaa(d, "Kalevan Urheilijat");
    Lisaa(d, "Abc Def");
    pftest::TypeText(d, SRY_OTSIKKO, "Kainuun piiri");
    pftest::Click(d, SRY_TEE);
    kirjoitettu_maara = Teksti(d, SRY_RYHMAN_MAARA);
    // The group and the title are emptied in between, so whatever appears after the reading must
    // come from the file.
    pftest::Click(d, SRY_TYHJAA);
    SetDlgItemText(d, SRY_OTSIKKO, "");
    pftest::Click(d, SRY_KAYTA);
    otsikko = Teksti(d, SRY_OTSIKKO);
    oikea = Oikea(d);
    ryhma = Teksti(d, SRY_RYHMAN_MAARA);
    maara = Teksti(d, SRY_MAARA);
  });
  // The first line is the title behind an asterisk, then one club to a line in the order of the
  // group's list, not in the order they were added.
  EXPECT_EQ(Lue_Tiedosto(polku), "*Kainuun piiri\nAbc Def\nKalevan Urheilijat\n");
  EXPECT_EQ(Lue_Tiedosto(linkki), "vanha\n");
  EXPECT_EQ(kirjoitettu_maara, "2");
  EXPECT_EQ(otsikko, "Kainuun piiri");
  EXPECT_EQ(oikea, (Rivit{"Abc Def", "Kalevan Urheilijat"}));
  EXPECT_EQ(ryhma, "2");
  EXPECT_EQ(maara, "");
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Minne txt tehdään");
  EXPECT_EQ(vastaaja.shown[1].caption, "Mistä txt haetaan");
  // Only the list itself is left in the folder: no temporary file.
  int tiedostoja = 0;
  // The hard link ends in .vanha and so is not counted.
  for (const auto& t : std::filesystem::directory_iterator(Kansio())) tiedostoja += t.path().extension() == ".txt";
  EXPECT_EQ(tiedostoja, 1);
}

// The folder in the path does not exist. Two things are then shown, the file choice and the error,
// the group's count is put to 0, and the missing folder is not created.
TEST_F(SeuraTulokset, ClubListFileThatCannotBeWrittenIsTold) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("ei_ole/piiri.txt"));
  std::string ryhma;
  Avaa([&](HWND d) {
    Lisaa(d, "Kalevan Urheilijat");
    pftest::Click(d, SRY_TEE);
    ryhma = Teksti(d, SRY_RYHMAN_MAARA);
  });
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[1].caption, "Virhe");
  EXPECT_EQ(ryhma, "0");
  EXPECT_FALSE(std::filesystem::exists(Polku("ei_ole")));
}

TEST_F(SeuraTulokset, ClubListFileLines) {
  // The second case shows several rules at once: the last title line wins, one-character and blank
  // lines are left out, trailing blanks, tabs and carriage returns are cut, and a last line
  // without a newline still counts. The text with NUL bytes is built with its length of 20,
  // because otherwise it would end at the first NUL. In the 50-character case the 5 left over do
  // not become a second club.
  const struct {
    std::string sisalto;
    std::string otsikko;
    Rivit seurat;
  } tapaukset[] = {
      {"*Vain otsikko\n", "Vain otsikko", {}},
      {"*Eka\r\nA\n  \nKalevan Urheilijat   \t\r\n*Toka\nAbc", "Toka", {"Abc", "Kalevan Urheilijat"}},
      // Only the first 45 characters of a line are read.
      {std::string(50, 'x') + "\n", "", {std::string(45, 'x')}},
      // NUL bytes inside a line (a file saved as UTF-16) are dropped, not an empty name.
      {std::string("*Otsikko\n\0A\0b\0c\0\r\0\n\0", 20), "Otsikko", {"Abc"}},
  };
  for (const auto& t : tapaukset) {
    const std::string polku = Polku("lista.txt");
    ASSERT_TRUE(Kirjoita_Tiedosto(polku, t.sisalto));
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueFile(polku);
    std::string otsikko, ryhma;
    Rivit oikea;
    Avaa([&](HWND d) {
      pftest::Click(d, SRY_KAYTA);
      otsikko = Teksti(d, SRY_OTSIKKO);
      oikea = Oikea(d);
      ryhma = Teksti(d, SRY_RYHMAN_MAARA);
    });
    // A file without a title line gives its own path as the title.
    EXPECT_EQ(otsikko, t.otsikko.empty() ? polku : t.otsikko) << t.sisalto;
    EXPECT_EQ(oikea, t.seurat) << t.sisalto;
    EXPECT_EQ(ryhma, std::to_string(t.seurat.size())) << t.sisalto;
  }
}

// The group is emptied even though the file choice is cancelled, so the club added first is gone.
// The title is replaced only when a file is read.
TEST_F(SeuraTulokset, CancelledListFileLeavesAnEmptyGroupAndTheTitle) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueCancel();
  std::string otsikko, ryhma, maara;
  Rivit oikea{"x"};
  Avaa([&](HWND d) {
    Lisaa(d, "Abc");
    pftest::TypeText(d, SRY_OTSIKKO, "Oma ryhmä");
    pftest::Click(d, SRY_KAYTA);
    otsikko = Teksti(d, SRY_OTSIKKO);
    oikea = Oikea(d);
    ryhma = Teksti(d, SRY_RYHMAN_MAARA);
    maara = Teksti(d, SRY_MAARA);
  });
  EXPECT_EQ(otsikko, "Oma ryhmä");
  EXPECT_TRUE(oikea.empty());
  EXPECT_EQ(ryhma, "0");
  EXPECT_EQ(maara, "");
}

TEST_F(SeuraTulokset, OutputsGetTheGroupTheClassesAndTheTitle) {
  Kirjaa_Tulosteet();
  pftest::ScriptedResponder vastaaja;
  const std::string html = Polku("lahto.htm");
  // One file is enough for the six buttons: the start list asks for it, and the other writers get
  // none from the dialog here.
  vastaaja.QueueFile(html);
  std::vector<std::pair<std::string, std::string>> naytetyt;
  Avaa([&](HWND d) {
    Lisaa(d, "Kalevan Urheilijat");
    Lisaa(d, "Vuokatin Hiihtoseura");
    pftest::TypeText(d, SRY_OTSIKKO, "Kainuu");
    SetDlgItemText(d, SRY_PARHAAT, "5");
    // Both check boxes are set opposite to SetUp's values, so the checks at the end show that the
    // dialog writes them back to the globals.
    CheckDlgButton(d, SRY_UUSIKSI, BST_CHECKED);
    CheckDlgButton(d, SRY_KOROSTA, BST_UNCHECKED);
    for (int id : {SRY_PAPERI, SRY_STT, SRY_HTML, SRY_JOUKKUE_HTML, SRY_PAPERI_HTML, SRY_LAHTOLISTA}) {
      pftest::Click(d, id);
      naytetyt.emplace_back(Teksti(d, SRY_TIETO), Teksti(d, SRY_MAARA));
    }
  });
  // The last competitor of each club stands for it.
  const std::vector<int> seurat{6, 5};
  const std::vector<int> sarjat{1, 2};
  // No classes were chosen, so each writer gets both. The two summary buttons differ only in their
  // command, 1499 and 1502, and the start list gets list type 1 while the others get 21, the value
  // SetUp gives tulostuksen_rivimalli.
  EXPECT_EQ(kutsut, (std::vector<Kutsu>{{"paperi", seurat, sarjat, "Kainuu", 5, "", 0, 0},
                                        {"lehdisto", seurat, sarjat, "", -1, "", 0, 0},
                                        {"kooste", seurat, sarjat, "Kainuu", 5, "(null)", 1499, 21},
                                        {"kooste", seurat, sarjat, "Kainuu", 5, "(null)", 1502, 21},
                                        {"html", seurat, sarjat, "Kainuu", 5, "", 0, 21},
                                        {"lahtolista", seurat, sarjat, "Kainuu", -1, "", 1, 1}}));
  EXPECT_EQ(naytetyt, (std::vector<std::pair<std::string, std::string>>{{"Tulostettuja rivejä", "11"},
                                                                       {"Tulostettuja rivejä", "12"},
                                                                       {"Tulostettuja rivejä", "13"},
                                                                       {"Tulostettuja rivejä", "13"},
                                                                       {"Tulostettuja rivejä", "14"},
                                                                       {"Tulostettuja rivejä", "15"}}));
  EXPECT_EQ(Seurat_Parhaat, 5);  // the press text keeps it
  EXPECT_TRUE(seurojen_sijat_uusiksi);
  EXPECT_FALSE(seurojen_korostus);
  // The fake start list writes nothing, so the file exists because the dialog itself opened it
  // before the call.
  EXPECT_TRUE(std::filesystem::exists(html));
}

TEST_F(SeuraTulokset, OutputsWithoutGroupOrTitle) {
  Kirjaa_Tulosteet();
  pftest::ScriptedResponder vastaaja;
  std::vector<std::string> tyhja_ryhma, ei_nimea;
  std::string lahtolistan_nimi;
  const std::string html = Polku("lahto.htm");
  vastaaja.QueueFile(html);
  Avaa([&](HWND d) {
    for (int id : {SRY_PAPERI, SRY_STT, SRY_HTML, SRY_JOUKKUE_HTML, SRY_PAPERI_HTML, SRY_LAHTOLISTA}) {
      // The field is reset before each click, so a text left by the previous button cannot be
      // taken for this one's.
      SetDlgItemText(d, SRY_TIETO, "-");
      pftest::Click(d, id);
      tyhja_ryhma.push_back(Teksti(d, SRY_TIETO));
    }
    Lisaa(d, "Abc Def");
    // The start list is left out of this round, because it takes its title from the information
    // field and does not need the title box.
    for (int id : {SRY_PAPERI, SRY_HTML, SRY_PAPERI_HTML}) {
      SetDlgItemText(d, SRY_TIETO, "");
      pftest::Click(d, id);
      ei_nimea.push_back(Teksti(d, SRY_TIETO));
    }
    // The new name stands in for the title; the start list takes the
    // information field instead.
    pftest::TypeText(d, SRY_UUSI_NIMI, "Uusi nimi");
    pftest::Click(d, SRY_PAPERI);
    // The click puts "Abc Def" in the information field, which the printing before it had filled
    // with its own text. That name then becomes the start list's title, although the new name box
    // still has "Uusi nimi".
    Valitse(d, SRY_VALITUT, "Abc Def");
    pftest::Click(d, SRY_LAHTOLISTA);
  });
  // With an empty group the three HTML buttons tell of the problem, while paper, press and start
  // list leave the field alone. None of the six calls its writer, as the total of two calls below
  // shows.
  EXPECT_EQ(tyhja_ryhma, (Rivit{"-", "-", "Ongelma valinnassa", "Ongelma valinnassa", "Ongelma valinnassa", "-"}));
  const std::string ei = "Laita alapuolen ruutuun raportin nimi";
  EXPECT_EQ(ei_nimea, (Rivit{ei, ei, ei}));
  ASSERT_EQ(kutsut.size(), 2u);
  EXPECT_EQ(kutsut[0].kirjoittaja, "paperi");
  EXPECT_EQ(kutsut[0].otsikko, "Uusi nimi");
  EXPECT_EQ(kutsut[0].seurat, (std::vector<int>{2}));
  EXPECT_EQ(kutsut[1].kirjoittaja, "lahtolista");
  EXPECT_EQ(kutsut[1].otsikko, "Abc Def");
  EXPECT_TRUE(std::filesystem::exists(html));
}

// This button needs neither a group nor a title. The code is passed both as the title and as the
// code, the club list is empty, and the title box is filled with the code too.
TEST_F(SeuraTulokset, DistrictHtmlTakesTheCodeAsTitle) {
  Kirjaa_Tulosteet();
  std::string otsikko;
  Avaa([&](HWND d) {
    pftest::TypeText(d, SRY_TUNNUS, "KAI");
    SetDlgItemText(d, SRY_PARHAAT, "2");
    pftest::Click(d, SRY_OMA_HTML);
    otsikko = Teksti(d, SRY_OTSIKKO);
  });
  EXPECT_EQ(kutsut, (std::vector<Kutsu>{{"kooste", {}, {1, 2}, "KAI", 2, "KAI", 1501, 21}}));
  EXPECT_EQ(otsikko, "KAI");
  EXPECT_EQ(Seurat_Parhaat, 2);
}

TEST_F(SeuraTulokset, ChosenClassesGoToTheOutputs) {
  Kirjaa_Tulosteet();
  std::string tieto, maara;
  // Registered before the dialog opens, because the class dialog comes up nested inside the click
  // on SRY_SARJAT.
  Valitaan_D21();
  Avaa([&](HWND d) {
    pftest::Click(d, SRY_SARJAT);
    tieto = Teksti(d, SRY_TIETO);
    maara = Teksti(d, SRY_MAARA);
    Lisaa(d, "Abc");
    pftest::TypeText(d, SRY_OTSIKKO, "Abc-seurat");
    pftest::Click(d, SRY_PAPERI);
  });
  EXPECT_EQ(tieto, "Valittuina sarjoja");
  EXPECT_EQ(maara, "1");
  ASSERT_EQ(kutsut.size(), 1u);
  EXPECT_EQ(kutsut[0].sarjat, (std::vector<int>{D21}));
  // The club's own last competitor stands for it, not abc's Dahl.
  EXPECT_EQ(kutsut[0].seurat, (std::vector<int>{1}));
}

TEST_F(SeuraTulokset, AWritersMemoryFailureIsToldNotCounted) {
  Kirjaa_Tulosteet();
  // Set after Kirjaa_Tulosteet, which would otherwise replace it. A negative result must bring a
  // message and leave the information field at "-", not show -1 as a number of lines.
  seuraryhman_tulosteet.paperi = [](const std::int16_t*, int, const std::int16_t*, const char*, int) { return -1; };
  pftest::ScriptedResponder vastaaja;
  std::string tieto, maara;
  Avaa([&](HWND d) {
    Lisaa(d, "Kalevan Urheilijat");
    pftest::TypeText(d, SRY_OTSIKKO, "Kainuu");
    SetDlgItemText(d, SRY_TIETO, "-");
    pftest::Click(d, SRY_PAPERI);
    tieto = Teksti(d, SRY_TIETO);
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Muistin varaamisen ongelmia");
  EXPECT_EQ(tieto, "-");
}

TEST_F(SeuraTulokset, AcceptingNoClassesClearsTheChoice) {
  Kirjaa_Tulosteet();
  // First D21 alone, then the choice emptied and accepted.
  Valitaan_D21();
  // Scripts registered for the same dialog are used in turn: the first opening takes D21 and the
  // second empties the choice.
  pftest::OnDialog("VALINTA_LISTAAN", [&](HWND v) {
    pftest::Click(v, SVALINTA_TYHJAA);
    pftest::Click(v, SVALINTA_HYVAKSY);
  });
  std::string maara;
  Avaa([&](HWND d) {
    Lisaa(d, "Kalevan Urheilijat");
    pftest::TypeText(d, SRY_OTSIKKO, "Kainuu");
    pftest::Click(d, SRY_SARJAT);
    pftest::Click(d, SRY_PAPERI);
    pftest::Click(d, SRY_SARJAT);
    maara = Teksti(d, SRY_MAARA);
    pftest::Click(d, SRY_PAPERI);
  });
  EXPECT_EQ(maara, "0");
  ASSERT_EQ(kutsut.size(), 2u);
  EXPECT_EQ(kutsut[0].sarjat, (std::vector<int>{D21}));
  // An empty choice means every class and not none: the field shows 0, yet the writer gets both
  // classes.
  EXPECT_EQ(kutsut[1].sarjat, (std::vector<int>{H21, D21}));
}

// With slot 3 renamed, a search for the last club beginning with "Abc" would end at slot 3.
// Comparing whole names gives slot 1, Berg.
TEST_F(SeuraTulokset, AClubStandsForItselfNotForALongerClubOfItsBeginning) {
  // Dahl's club is now "Abc Def" too: the last whose club begins with "Abc".
  Kopioi_Teksti_Kenttaan(kilpailijat[3]->Clubname, "Abc Def", sizeof kilpailijat[3]->Clubname);
  Kirjaa_Tulosteet();
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  Avaa([&](HWND d) {
    Lisaa(d, "Abc");
    pftest::TypeText(d, SRY_OTSIKKO, "Abc");
    pftest::Click(d, SRY_PAPERI);
    pftest::TypeText(d, SRY_TUNNUS, "KS");
    pftest::Click(d, SRY_ASETA);
  });
  ASSERT_EQ(kutsut.size(), 1u);
  EXPECT_EQ(kutsut[0].seurat, (std::vector<int>{1}));
  // Abc's own competitors get the code.
  EXPECT_EQ(Tunnus(0), "KS      ");
  EXPECT_EQ(Tunnus(1), "KS      ");
}

TEST_F(SeuraTulokset, CtrlCCopiesTheSelectedClubs) {
  std::string leikepoyta;
  Avaa([&](HWND d) {
    const int a = Kohta(d, SRY_KISAN_SEURAT, "Abc Def");
    const int b = Kohta(d, SRY_KISAN_SEURAT, "Kalevan Urheilijat");
    SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_SETSEL, FALSE, -1);
    SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_SETSEL, TRUE, a);
    SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_SETSEL, TRUE, b);
    // The focus is moved to the list first, so that the key press comes in the same state as a
    // user's would.
    SetFocus(GetDlgItem(d, SRY_KISAN_SEURAT));
    pftest::PressKey(GetDlgItem(d, SRY_KISAN_SEURAT), 'C', true);
    Lue_Leikepoydan_Teksti(d, leikepoyta);
  });
  // The clubs come in list order, each followed by a newline, including the last.
  EXPECT_EQ(leikepoyta, "Abc Def\nKalevan Urheilijat\n");
}

TEST_F(SeuraTulokset, PaperOutputPrintsTheGroupAndClosingEndsThePrintout) {
  // The fixture does not keep this setting, so the test saves it and puts it back itself.
  const int historia = tulostuksen_historia;
  tulostuksen_historia = 60;
  Kopioi_Teksti_Kenttaan(sarjat[D21].Classname, "Naiset", sizeof sarjat[D21].Classname);
  sarjat[D21].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[D21].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  // Only the four competitors in D21 get a result. Their order is Gren 60, Berg 61, Dahl 62 and
  // Forss 63, so the group's Forss comes last of all.
  for (const auto& [karsina, tulos] : {std::pair{1, 61}, std::pair{3, 62}, std::pair{5, 63}, std::pair{6, 60}}) {
    Kilpailija& k = *kilpailijat[karsina];
    k.Starttime = 36000000;
    // Finish less start must equal the total: for 61 the total is 3660000 and the finish 39660000.
    k.Finishtime = static_cast<std::uint32_t>(36000000 + tulos * 60000);
    k.Totaltime = tulos * 60000;
  }
  // The class's own count is brought up to date after the results are in and before anything is
  // printed from it.
  sarjat[D21].Athletes = static_cast<std::uint16_t>(Paivita_Sarjan_Numeroalue(D21));
  const std::string tuloste = Polku("tuloste.txt");
  // Here the real paper writer runs, as Kirjaa_Tulosteet is not called, so its output has to be
  // turned into a file before the dialog opens.
  Aloita_Tulostus_Tiedostoon(tuloste);
  std::string tieto, maara;
  Avaa([&](HWND d) {
    Lisaa(d, "Vuokatin Hiihtoseura");
    pftest::TypeText(d, SRY_OTSIKKO, "Kainuu");
    // With 1, the class's best gives just Gren. Forss is printed because her club is in the group,
    // which is what makes the two lines counted below.
    SetDlgItemText(d, SRY_PARHAAT, "1");
    pftest::Click(d, SRY_PAPERI);
    tieto = Teksti(d, SRY_TIETO);
    maara = Teksti(d, SRY_MAARA);
    pftest::Click(d, IDCANCEL);
  });
  // Read before printing to the file is ended, so the value shows what closing the dialog did and
  // not what the next call does.
  const int rivi = tulostusrivi;
  Lopeta_Tulostus_Tiedostoon();
  tulostuksen_historia = historia;
  std::vector<std::string> nimet;
  // Goes line by line and keeps each name found, so a wrong order or a name printed twice would
  // also fail the comparison.
  for (const std::string& r : Jaa_Riveiksi(Lue_Tiedosto(tuloste)))
    for (const char* nimi : {"Berg Bertta", "Dahl Dora", "Forss Fanny", "Gren Greta"})
      if (r.find(nimi) != std::string::npos) nimet.push_back(nimi);
  // The class's best and the group's own; Berg and Dahl are neither.
  EXPECT_EQ(nimet, (Rivit{"Gren Greta", "Forss Fanny"}));
  EXPECT_EQ(tieto, "Tulostettuja rivejä");
  EXPECT_EQ(maara, "2");
  EXPECT_EQ(rivi, EI_ARKKIA);
}

TEST_F(SeuraTulokset, PictureWithAGroup) {
  Avaa([&](HWND d) {
    Lisaa(d, "Kalevan Urheilijat");
    Lisaa(d, "Vuokatin Hiihtoseura");
    pftest::TypeText(d, SRY_OTSIKKO, "Kainuun piiri");
    pftest::TypeText(d, SRY_UUSI_NIMI, "Kainuun Hiihtoseura");
    pftest::TypeText(d, SRY_TUNNUS, "KAI");
    // Selected last, so that the picture has a current club with its count in the information
    // fields along with the filled boxes.
    Valitse(d, SRY_KISAN_SEURAT, "Abc Def");
    EXPECT_FALSE(pftest::SavePicture(d, "seura_tulokset").empty());
  });
}

}  // namespace

namespace {

TEST_F(SeuraTulokset, MenuCommandOpensItAndClicksShowTheClub) {
  std::string klikattu, klikattu_maara, oikealla, oikealla_maara;
  Rivit oikea;
  // Avaa is not used here because it opens the dialog directly. The script is registered alone,
  // and the menu command's own handler has to do the opening, with the main window as the parent.
  pftest::OnDialog("SEURA_TULOKSET", [&](HWND d) {
    EXPECT_EQ(GetParent(d), paaikkuna);
    Valitse(d, SRY_KISAN_SEURAT, "Kalevan Urheilijat");
    klikattu = Teksti(d, SRY_TIETO);
    klikattu_maara = Teksti(d, SRY_MAARA);
    // A double click adds the club.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(SRY_KISAN_SEURAT, LBN_DBLCLK),
                reinterpret_cast<LPARAM>(GetDlgItem(d, SRY_KISAN_SEURAT)));
    oikea = Oikea(d);
    // Emptied so that the name read next must come from the click in the group's list and not from
    // the earlier one on the left.
    SetDlgItemText(d, SRY_TIETO, "");
    Valitse(d, SRY_VALITUT, "Kalevan Urheilijat");
    oikealla = Teksti(d, SRY_TIETO);
    oikealla_maara = Teksti(d, SRY_MAARA);
  });
  CmdSeuraTulokset(paaikkuna, 1048, 0, 0);
  EXPECT_EQ(pftest::OpenedDialogs().back(), "SEURA_TULOKSET");
  EXPECT_EQ(klikattu, "Kalevan Urheilijat");
  // Ek in slot 4 and Gren in slot 6; the same count is expected from either list.
  EXPECT_EQ(klikattu_maara, "2");
  EXPECT_EQ(oikea, (Rivit{"Kalevan Urheilijat"}));
  EXPECT_EQ(oikealla, "Kalevan Urheilijat");
  EXPECT_EQ(oikealla_maara, "2");
}

}  // namespace
