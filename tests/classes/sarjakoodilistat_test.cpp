// Code lists of the class record in combo boxes, and the list boxes of the
// classes related to a class.
#include "classes/sarjakoodilistat.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "support/testikansio.h"

namespace {

// The two combo boxes differ only in sorting, so a test can tell the order a filler asked for from
// the order the box makes itself.
constexpr int KOE_YHDISTELMA = 10;
constexpr int KOE_LAJITELTU = 11;
constexpr int KOE_LISTA = 20;

const DlgControl koe_kentat[] = {
    {KOE_YHDISTELMA, Ctl::ComboBox, "", 5, 5, 120, 100, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL},
    {KOE_LAJITELTU, Ctl::ComboBox, "", 130, 5, 120, 100, DWORD{CBS_DROPDOWNLIST} | CBS_SORT | WS_VSCROLL},
    {KOE_LISTA, Ctl::ListBox, "", 5, 30, 80, 60, DWORD{WS_VSCROLL}},
};
// The control count comes from the array, so a control added above is counted too. The name has to
// match the one given to CreateDialogParam in SetUp.
const DlgTemplate koe_dialogi = {"KOODILISTAKOE", "Koodilistat", 0, 0, 260, 100, DWORD{WS_POPUP} | WS_CAPTION,
                                 koe_kentat, static_cast<int>(std::size(koe_kentat))};

// FALSE leaves every message to the default dialog handling. Nothing is filled at WM_INITDIALOG,
// so the boxes hold only what a test puts in them.
INT_PTR Tyhja_Proseduuri(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Gives each test its own main window and a modeless dialog with empty controls. The fillers write
// into those controls, and the helpers read them back as one string, so a single comparison covers
// texts, item data and order.
class Koodilistat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp only returns from that function. This check stops here as
    // well, before windows are made on a half-built competition.
    ASSERT_FALSE(HasFatalFailure());
    paaikkuna = Luo_Testi_Ikkuna("KoodilistaPaaikkuna", Ikkunaproseduuri, "Vantra", 400, 200);
    ASSERT_NE(paaikkuna, nullptr);
    RegisterDialogTemplate(&koe_dialogi);
    // The template is found by name, so it must be registered first. The main window must exist
    // too, as it becomes the dialog's owner.
    dialogi_ = CreateDialogParam(GetModuleHandle(nullptr), "KOODILISTAKOE", paaikkuna, Tyhja_Proseduuri, 0);
    ASSERT_NE(dialogi_, nullptr);
  }
  void TearDown() override {
    // googletest runs TearDown even when SetUp failed, so the dialog may never have been created.
    // It goes before its owner, since destroying the owner would destroy it as well.
    if (IsWindow(dialogi_)) DestroyWindow(dialogi_);
    DestroyWindow(paaikkuna);
    // The handle is dead after DestroyWindow; it is cleared before the base TearDown so that
    // nothing there meets a stale value.
    paaikkuna = nullptr;
    Kisatesti::TearDown();
  }

  HWND Yhdistelma(int id = KOE_YHDISTELMA) const { return GetDlgItem(dialogi_, id); }

  // Items of the combo box as "text=data", joined by '|'.
  static std::string Kohteet(HWND yhdistelma) {
    std::string tulos;
    // An empty box gives 0 and so an empty string. An error return of -1 also skips the loop.
    const int n = static_cast<int>(SendMessage(yhdistelma, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // CB_GETLBTEXT takes no buffer size, so a row text may be at most 63 bytes plus the
      // terminator. A longer text in a code list needs a larger buffer here and in the two helpers
      // below.
      char teksti[64] = "";
      SendMessage(yhdistelma, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      // After the first row the string holds at least "=" and a number, so the test for empty
      // works as a first-row check even if a row has no text.
      if (!tulos.empty()) tulos += '|';
      tulos += std::string(teksti) + "=" +
               std::to_string(SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    }
    return tulos;
  }
  // The selected item as "text=data"; "-" when none.
  static std::string Valittu(HWND yhdistelma) {
    const LRESULT i = SendMessage(yhdistelma, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL returns CB_ERR, -1, without a selection. It must not go on to the next messages
    // as a row index.
    if (i < 0) return "-";
    char teksti[64] = "";
    SendMessage(yhdistelma, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
    return std::string(teksti) + "=" + std::to_string(SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
  }
  // Rows of the list box as "text=data", joined by '|'.
  std::string Listan_Rivit() const {
    // Same method as Kohteet, but with the LB_ messages, which are separate from the CB_ ones. An
    // emptied list gives "".
    HWND lista = GetDlgItem(dialogi_, KOE_LISTA);
    std::string tulos;
    const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char teksti[64] = "";
      SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      if (!tulos.empty()) tulos += '|';
      tulos += std::string(teksti) + "=" + std::to_string(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    }
    return tulos;
  }
  // Leaves a row from an earlier filling. A filler that adds without clearing, or returns early
  // with nothing to list, is then caught by the comparison of rows.
  void Roskaa_Listaan() {
    SendDlgItemMessage(dialogi_, KOE_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("vanha"));
  }
  // Makes a class and sets its place in the class order. The returned table index is what the
  // fillers store as item data, and tests give orders that differ from the indexes so that the two
  // cannot be mixed up.
  int Sarja(const char* koodi, int jarjestys) {
    const int s = Tee_Testisarja(koodi);
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and do not
    // compile in a function returning int. Hence also the separate check before the record is
    // written.
    EXPECT_GT(s, 0);
    if (s > 0) sarjat[s].Seqno = static_cast<std::int16_t>(jarjestys);
    return s;
  }

  HWND dialogi_ = nullptr;
};

TEST_F(Koodilistat, SportFamiliesInTheirOrderAndUnknownCodeSelectsCrossCountrySkiing) {
  // 55 is none of the 13 codes. The fallback is the second row, code 1, and not the first row,
  // code 0.
  EXPECT_EQ(Tayta_Lajit(Yhdistelma(), 55), 13);
  EXPECT_EQ(Kohteet(Yhdistelma()),
            "Ei määritetä tarkemmin=0|Maastohiihto=1|Suunnistus=20|Aikaa ja Sakkoja=40|Uinti=90|Yleisurheilu=100|"
            "Pikaluistelu=50|Hirvenhiihto=60|Pyöräily=70|Triathlon=30|Soutu=80|Hyrox=110|Kuntoilu, ei ajanottoa=10");
  EXPECT_EQ(Valittu(Yhdistelma()), "Maastohiihto=1");
  // Filled again the old rows go.
  EXPECT_EQ(Tayta_Lajit(Yhdistelma(), 80), 13);
  // Rows added on top of the old ones would make 26.
  EXPECT_EQ(SendMessage(Yhdistelma(), CB_GETCOUNT, 0, 0), 13);
  EXPECT_EQ(Valittu(Yhdistelma()), "Soutu=80");
}

TEST_F(Koodilistat, EachFillerSelectsTheRowOfTheCodeOrItsDefault) {
  // The six fillers share one signature, so a function pointer can drive them all. Where the code
  // is not in the list, the expected row is the list's first one, whatever its code: formula 0
  // gives code 1 and team key 0 gives code 9.
  const struct {
    const char* nimi;
    int (*tayta)(HWND, int);
    int koodi;
    int riveja;
    const char* valittu;
  } tapaukset[] = {
      {"family 0", Tayta_Lajit, 0, 13, "Ei määritetä tarkemmin=0"},
      {"family 10", Tayta_Lajit, 10, 13, "Kuntoilu, ei ajanottoa=10"},
      {"heat level 5", Tayta_Eratasot, 5, 8, "Välierä=5"},
      {"heat level 9", Tayta_Eratasot, 9, 8, "Ei eriä=0"},
      {"formula 3", Tayta_Pistekaavat, 3, 11, "Hiihdon MC, max 50=3"},
      {"formula 10", Tayta_Pistekaavat, 10, 11, "Hiihdon MC, vanha max 30=10"},
      {"formula 0", Tayta_Pistekaavat, 0, 11, "Oma kaava=1"},
      {"summing 4", Tayta_Summaustavat, 4, 5, "Keskihajonta=4"},
      {"summing 9", Tayta_Summaustavat, 9, 5, "Lopputulosten summa=0"},
      {"team key 2", Tayta_Joukkuekohdistukset, 2, 6, "Kilpailunumeron mukaan=2"},
      {"team key 0", Tayta_Joukkuekohdistukset, 0, 6, "Piiri/Maa tunnuksella=9"},
      {"athlete key 3", Tayta_Yksilokohdistukset, 3, 5, "Nimen perusteella=3"},
      {"athlete key 7", Tayta_Yksilokohdistukset, 7, 5, "Lisenssinumerolla=0"},
  };
  for (const auto& t : tapaukset) {
    EXPECT_EQ(t.tayta(Yhdistelma(), t.koodi), t.riveja) << t.nimi;
    EXPECT_EQ(Valittu(Yhdistelma()), t.valittu) << t.nimi;
  }
}

TEST_F(Koodilistat, ListsHoldTheirRowsInOrder) {
  // Row position and code are different things: formula 4 stands on the sixth row, after 7 and 8.
  // The code therefore has to be read from the item data, not from the selected index.
  Tayta_Pistekaavat(Yhdistelma(), 1);
  EXPECT_EQ(Kohteet(Yhdistelma()),
            "Oma kaava=1|Suoraan sijaluku (maastojuoksu)=2|Hiihdon MC, max 50=3|Yleisurheilun IAAF-pisteet=7|"
            "SUL:n pisteet (yu)=8|Seuraluokittelu (hiihto)=4|Hopeasompa (2020)=5|Pikaluistelun aikapisteet=6|"
            "Hirvenhiihdon aikapisteet=9|Hiihdon MC, vanha max 30=10|Pisteitä ei summata=15");
  Tayta_Joukkuekohdistukset(Yhdistelma(), 9);
  EXPECT_EQ(Kohteet(Yhdistelma()),
            "Piiri/Maa tunnuksella=9|Seuran nimellä (seura-kenttä)=10|Joukkue-ID:llä=7|"
            "Joukkueen nimellä (nimi-kenttä)=8|Infokentän mukaan=4|Kilpailunumeron mukaan=2");
  Tayta_Yksilokohdistukset(Yhdistelma(), 0);
  EXPECT_EQ(Kohteet(Yhdistelma()),
            "Lisenssinumerolla=0|FIS-koodilla=1|Kilpailunumeron mukaan=2|Nimen perusteella=3|Infokentän mukaan=4");
  Tayta_Summaustavat(Yhdistelma(), 0);
  EXPECT_EQ(Kohteet(Yhdistelma()),
            "Lopputulosten summa=0|Pisteiden summa=1|Sijapisteiden summa=2|Tulospisteiden summa=3|Keskihajonta=4");
  // The general filler is given the code table itself. Code 14 is on the sixth row, so selecting
  // by position would fail here.
  Tayta_Koodilista(Yhdistelma(), Sarjatyypit, 14, 0);
  EXPECT_EQ(Kohteet(Yhdistelma()),
            "Normaali kilpailusarja=0|Seuran/joukkueen yhteistulos=1|Urheilijan kokonaistulos=2|"
            "Viesti/parisprinttijoukkueen sarja=3|Osuuden sarja, viesti/parisprintti=4|"
            "Sarja joukkueiden miehistöille=14|Virtuaalisarja, osatuloksien tekoon=15");
  EXPECT_EQ(Valittu(Yhdistelma()), "Sarja joukkueiden miehistöille=14");
}

TEST_F(Koodilistat, HeatLevelsKeepTheirOrderInASortedBox) {
  // Alphabetically "(Jatkoerä)" would come first. The rows must keep the order 0 to 7 despite
  // CBS_SORT, which CB_INSERTSTRING allows and CB_ADDSTRING does not.
  EXPECT_EQ(Tayta_Eratasot(Yhdistelma(KOE_LAJITELTU), 6), 8);
  EXPECT_EQ(Kohteet(Yhdistelma(KOE_LAJITELTU)),
            "Ei eriä=0|Karsinta=1|Alkuerä=2|(Jatkoerä)=3|Neljänneserä=4|Välierä=5|Finaali=6|Kokonaistulos=7");
  EXPECT_EQ(Valittu(Yhdistelma(KOE_LAJITELTU)), "Finaali=6");
}

TEST_F(Koodilistat, ASortedBoxFindsTheRowByItsName) {
  // Added, not inserted: the box sorts the rows, the code still finds its own.
  EXPECT_EQ(Tayta_Lajit(Yhdistelma(KOE_LAJITELTU), 60), 13);
  // Hirvenhiihto has index 7 in the unsorted list but index 2 here, after "Aikaa ja Sakkoja" and
  // "Ei määritetä tarkemmin". The selection has to be looked up after the rows have settled.
  EXPECT_EQ(Valittu(Yhdistelma(KOE_LAJITELTU)), "Hirvenhiihto=60");
  char ensimmainen[64] = "";
  SendMessage(Yhdistelma(KOE_LAJITELTU), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(ensimmainen));
  // This row is fourth in the unsorted list, so finding it first proves that the box did sort.
  EXPECT_STREQ(ensimmainen, "Aikaa ja Sakkoja");
}

TEST_F(Koodilistat, DisciplinesOfTheFamilyWithTheClassesOwnSelected) {
  const int s = Sarja("H21", 1);
  ASSERT_GT(s, 0);
  const struct {
    int laji;
    int alalaji;
    // The number of rows, with "Aseta ala-laji" counted in. A family without disciplines gives 0
    // even though the box then holds the one row "Ei ala-lajeja".
    int tulos;
    const char* valittu;
    const char* kohteet;  // null: not checked
  } tapaukset[] = {
      {60, 2, 4, "Tuplahirvenhiihto=2",
       "Perus, yhdet arviot/ammunnat=1|Tuplahirvenhiihto=2|Hirvikävely=3|Aseta ala-laji=99"},
      {50, 2, 0, "Ei ala-lajeja=0", "Ei ala-lajeja=0"},
      {0, 5, 0, "Ei ala-lajeja=0", "Ei ala-lajeja=0"},
      {111, 5, 0, "Ei ala-lajeja=0", "Ei ala-lajeja=0"},
      {1, 77, 10, "Väliaikalähtö=11", nullptr},
      {1, 12, 10, "XCX=12", nullptr},
      {20, 99, 4, "Aseta ala-laji=99", "Väliaikalähtö=11|Yhteislähtö=5|Viesti=6|Aseta ala-laji=99"},
      {30, 44, 6, "Viesti=44", "Sprintti=40|Olympia=41|Puolimatka=42|Täysimatka=43|Viesti=44|Aseta ala-laji=99"},
      {40, 35, 10, "SpeedGolf=35", nullptr},
      {70, 37, 4, "Maastopyöräily=37", "Ratapyöräily=36|Maastopyöräily=37|Maantiepyöräily=38|Aseta ala-laji=99"},
      {100, 15, 17, "Backyard Ultra=15", nullptr},
      {110, 113, 5, "Hyrox couple=113", "Hyrox open=111|Hyrox pro=112|Hyrox couple=113|Hyrox relay=114|Aseta ala-laji=99"},
  };
  for (const auto& t : tapaukset) {
    // The filler gets no discipline as an argument but takes it from the class record, so the
    // record is set before the call. A code foreign to the family, such as 77 in family 1, selects
    // the first row.
    sarjat[s].Sporttype_Discipline = static_cast<std::uint8_t>(t.alalaji);
    EXPECT_EQ(Tayta_Alalajit(Yhdistelma(), static_cast<std::int16_t>(s), t.laji), t.tulos) << t.laji;
    EXPECT_EQ(Valittu(Yhdistelma()), t.valittu) << t.laji;
    if (t.kohteet != nullptr) {
      EXPECT_EQ(Kohteet(Yhdistelma()), t.kohteet) << t.laji;
    }
  }
}

TEST_F(Koodilistat, DisciplineListsEndWithTheOneStillToBeChosen) {
  Tayta_Alalajit(Yhdistelma(), 0, 100);
  EXPECT_EQ(Kohteet(Yhdistelma()),
            "Keihäs=25|Kiekko=27|Kolmiloikka=21|Korkeus=22|Kuula=26|Moukari=28|Pituushyppy=23|Seiväs=24|"
            "Ratajuoksu=20|Aitajuoksu=17|Kävely=18|Moniottelu=19|Maastojuoksu=30|Maratonjuoksu=29|"
            "Viestijuoksu=16|Backyard Ultra=15|Aseta ala-laji=99");
  // Some codes are shared between families: Viesti is 6 both here and in family 40. Others are
  // not: Sprinttihiihto is 4 here and 34 there.
  Tayta_Alalajit(Yhdistelma(), 0, 1);
  EXPECT_EQ(Kohteet(Yhdistelma()),
            "Väliaikalähtö=11|Yhteislähtö=5|Viesti=6|Sprinttihiihto=4|Formulahiihto=7|Parisprintti=8|Prologi=9|"
            "Pursuit=10|XCX=12|Aseta ala-laji=99");
  Tayta_Alalajit(Yhdistelma(), 0, 40);
  EXPECT_EQ(Kohteet(Yhdistelma()),
            "Hudit aikasakkona=31|Hudit sakkokierroksina=32|Viesti=6|Yhteislähtö=5|Pursuit=10|Prologi=9|"
            "Ampumajuoksu=33|Sprinttihiihto=34|SpeedGolf=35|Aseta ala-laji=99");
  EXPECT_EQ(Valittu(Yhdistelma()), "Hudit aikasakkona=31");
  // Record 0, the competition's header, has its own discipline; a class outside the table none.
  sarjat[0].Sporttype_Discipline = 35;
  Tayta_Alalajit(Yhdistelma(), 0, 40);
  EXPECT_EQ(Valittu(Yhdistelma()), "SpeedGolf=35");
  // Record 0 still holds 35, yet the first row is selected: an index outside the table must
  // neither be read nor replaced by record 0.
  Tayta_Alalajit(Yhdistelma(), -1, 40);
  EXPECT_EQ(Valittu(Yhdistelma()), "Hudit aikasakkona=31");
}

// Classes by index: 1 H21 (order 4), 2 D21 (1), 3 M35 (3), 4 N35 (2), 5 T (5).
TEST_F(Koodilistat, HeatGroupClassesShareGroupAndLegInClassOrder) {
  // The item data expected below are these indexes, so the classes must be created in this order.
  const int h21 = Sarja("H21", 4), d21 = Sarja("D21", 1), m35 = Sarja("M35", 3), n35 = Sarja("N35", 2);
  const int t = Sarja("T", 5);
  sarjat[h21].ClassGroup = 7;
  sarjat[d21].ClassGroup = 7;
  sarjat[m35].ClassGroup = 7;
  sarjat[m35].Legnumber = 1;  // another leg
  sarjat[n35].ClassGroup = 3;
  sarjat[t].ClassGroup = 7;
  Roskaa_Listaan();
  // The class asked about is itself listed. Of group 7, M35 drops out by its leg, and the rest
  // follow Seqno: 1, 4, 5.
  EXPECT_EQ(Tayta_Eraryhman_Sarjat(static_cast<std::int16_t>(h21), dialogi_, KOE_LISTA), 3);
  EXPECT_EQ(Listan_Rivit(), "D21=2|H21=1|T=5");
  EXPECT_EQ(Tayta_Eraryhman_Sarjat(static_cast<std::int16_t>(n35), dialogi_, KOE_LISTA), 1);
  EXPECT_EQ(Listan_Rivit(), "N35=4");
  // Group 0 means no group. A bare comparison would still match H21 with itself and return 1;
  // instead the list is emptied.
  sarjat[h21].ClassGroup = 0;
  EXPECT_EQ(Tayta_Eraryhman_Sarjat(static_cast<std::int16_t>(h21), dialogi_, KOE_LISTA), 0);
  EXPECT_EQ(Listan_Rivit(), "");
}

TEST_F(Koodilistat, RelayGroupListsItsLegClasses) {
  // V keeps no leg number and so belongs to the group without being listed. X-1 has a leg number
  // but another group, so both conditions are needed.
  const int viesti = Sarja("V", 1), v1 = Sarja("V-1", 2), v2 = Sarja("V-2", 3), muu = Sarja("X-1", 4);
  sarjat[viesti].RelayGroup = 5;
  sarjat[v1].RelayGroup = 5;
  sarjat[v1].Legnumber = 1;
  sarjat[v2].RelayGroup = 5;
  sarjat[v2].Legnumber = 2;
  sarjat[muu].RelayGroup = 6;
  sarjat[muu].Legnumber = 1;
  sarjat[v2].Seqno = 0;  // not in use
  Roskaa_Listaan();
  // V-2 fits by group and leg, but Seqno 0 leaves it out until the order is restored below.
  EXPECT_EQ(Tayta_Viestiryhman_Osuussarjat(static_cast<std::int16_t>(viesti), dialogi_, KOE_LISTA), 1);
  EXPECT_EQ(Listan_Rivit(), "V-1=2");
  sarjat[v2].Seqno = 3;
  // Asked from a leg class the result is the whole group's legs, the class itself included.
  EXPECT_EQ(Tayta_Viestiryhman_Osuussarjat(static_cast<std::int16_t>(v2), dialogi_, KOE_LISTA), 2);
  EXPECT_EQ(Listan_Rivit(), "V-1=2|V-2=3");
  sarjat[viesti].RelayGroup = 0;
  EXPECT_EQ(Tayta_Viestiryhman_Osuussarjat(static_cast<std::int16_t>(viesti), dialogi_, KOE_LISTA), 0);
  EXPECT_EQ(Listan_Rivit(), "");
}

TEST_F(Koodilistat, TeamClassListsTheClassesSummedIntoIt) {
  const int seura = Sarja("SEURA", 3), h21 = Sarja("H21", 2), d21 = Sarja("D21", 1), m40 = Sarja("M40", 4);
  // Classes point to their team class by its Cluniqid, not by its table index: SEURA has index 1
  // but is referred to as 41.
  sarjat[seura].Cluniqid = 41;
  sarjat[h21].SumClass = 41;
  sarjat[d21].SumClass = 41;
  sarjat[m40].SumClass = 40;
  sarjat[seura].SumClass = 41;  // not its own source
  // The links stay the same in every case and only the type changes, so the type alone decides
  // whether sources are listed.
  const struct {
    int tyyppi;
    int tulos;
    const char* rivit;
  } tapaukset[] = {
      {SARJATYYPPI_JOUKKUE, 2, "D21=3|H21=2"},
      {SARJATYYPPI_KOKONAISTULOS, 2, "D21=3|H21=2"},
      {SARJATYYPPI_VIESTIJOUKKUE, 0, ""},
      {SARJATYYPPI_NORMAALI, 0, ""},
  };
  for (const auto& t : tapaukset) {
    sarjat[seura].LiputB = static_cast<std::uint32_t>(t.tyyppi);
    // Added anew on each round, so the cases with result 0 show that the list is emptied and not
    // just left alone.
    Roskaa_Listaan();
    EXPECT_EQ(Tayta_Joukkueen_Lahdesarjat(static_cast<std::int16_t>(seura), dialogi_, KOE_LISTA), t.tulos) << t.tyyppi;
    EXPECT_EQ(Listan_Rivit(), t.rivit) << t.tyyppi;
  }
}

}  // namespace

namespace {

// Classes ranked by time in class order: the given class selected, or the
// first when it is 0 or not listed; option 8 leaves combined classes out.
TEST_F(Koodilistat, TimeRankedClassesInClassOrderWithTheGivenOneSelected) {
  const int h21 = Sarja("H21", 3), d21 = Sarja("D21", 1), pisteet = Sarja("P", 2), yhd = Sarja("YHD", 4);
  for (const int s : {h21, d21, yhd}) sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  // Cleared explicitly, so the result does not hang on the flags a new test class starts with.
  sarjat[pisteet].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[yhd].LiputB = SARJATYYPPI_VIRTUAALI;
  // With the option on, YHD is both the given class and left out of the list, so the selection
  // falls to the first row, D21.
  const struct {
    int sarja;
    int valinnat;
    int maara;
    const char* kohteet;
    const char* valittu;
  } tapaukset[] = {
      {h21, 0, 3, "D21=2|H21=1|YHD=4", "H21=1"},
      {0, 0, 3, "D21=2|H21=1|YHD=4", "D21=2"},
      {pisteet, 0, 3, "D21=2|H21=1|YHD=4", "D21=2"},
      {yhd, AIKALAJIT_EI_VIRTUAALISIA, 2, "D21=2|H21=1", "D21=2"},
      {yhd, 0, 3, "D21=2|H21=1|YHD=4", "YHD=4"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.sarja) + "/" + std::to_string(t.valinnat));
    EXPECT_EQ(Tayta_Aikalajisarjat(Yhdistelma(), t.sarja, t.valinnat), t.maara);
    EXPECT_EQ(Kohteet(Yhdistelma()), t.kohteet);
    EXPECT_EQ(Valittu(Yhdistelma()), t.valittu);
  }
  // In a sorted box the selection follows its class.
  EXPECT_EQ(Tayta_Aikalajisarjat(Yhdistelma(KOE_LAJITELTU), yhd, 0), 3);
  EXPECT_EQ(Valittu(Yhdistelma(KOE_LAJITELTU)), "YHD=4");
  sarjat[d21].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[h21].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[yhd].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  // No class qualifies, and this list has no placeholder row: the box stays empty and nothing is
  // selected.
  EXPECT_EQ(Tayta_Aikalajisarjat(Yhdistelma(), 0, 0), 0);
  EXPECT_EQ(Valittu(Yhdistelma()), "-");
}

}  // namespace

namespace {

// "..uusi" first, then the combined classes ranked by time in class order;
// the given class selected when listed, else "..uusi".
TEST_F(Koodilistat, CollectionClassesAfterNewInClassOrder) {
  // PYHD comes before ALKU in class order, so if the ranking flag were ignored it would show up as
  // the second row.
  const int h21 = Sarja("H21", 1), yhd = Sarja("YHD", 4), pisteet = Sarja("PYHD", 2), alku = Sarja("ALKU", 3);
  for (const int s : {h21, yhd, alku}) sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[pisteet].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  for (const int s : {yhd, pisteet, alku}) sarjat[s].LiputB = SARJATYYPPI_VIRTUAALI;
  const struct {
    int sarja;
    const char* valittu;
  } tapaukset[] = {
      {yhd, "YHD=2"},
      {alku, "ALKU=4"},
      {0, "..uusi=0"},
      {h21, "..uusi=0"},     // not a combined class
      {pisteet, "..uusi=0"},  // not ranked by time
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.sarja);
    // The count includes "..uusi", whose item data 0 cannot be taken for a class, as index 0 is
    // the competition's header.
    EXPECT_EQ(Tayta_Koontisarjat(Yhdistelma(), t.sarja), 3);
    EXPECT_EQ(Kohteet(Yhdistelma()), "..uusi=0|ALKU=4|YHD=2");
    EXPECT_EQ(Valittu(Yhdistelma()), t.valittu);
  }
  EXPECT_EQ(Tayta_Koontisarjat(Yhdistelma(KOE_LAJITELTU), yhd), 3);
  EXPECT_EQ(Valittu(Yhdistelma(KOE_LAJITELTU)), "YHD=2");
  EXPECT_EQ(Tayta_Koontisarjat(Yhdistelma(KOE_LAJITELTU), 0), 3);
  EXPECT_EQ(Valittu(Yhdistelma(KOE_LAJITELTU)), "..uusi=0");
  // Without combined classes only "..uusi".
  for (const int s : {yhd, alku}) sarjat[s].LiputB = 0;
  // YHD is still ranked by time but no longer a combined class, so asking for it selects "..uusi".
  // The count is then 1, not 0.
  EXPECT_EQ(Tayta_Koontisarjat(Yhdistelma(), yhd), 1);
  EXPECT_EQ(Kohteet(Yhdistelma()), "..uusi=0");
  EXPECT_EQ(Valittu(Yhdistelma()), "..uusi=0");
}

}  // namespace
