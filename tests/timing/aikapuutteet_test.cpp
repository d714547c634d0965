// The time-gap repairs PELVO_KORJAUS and KAMMI_KORJAUS run modal on real
// dialogs under the offscreen platform, answered by the scripted responder.
#include "timing/aikapuutteet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"

namespace {

// Clock times here are milliseconds from midnight: 10 h × 3 600 000 = 36 000 000, and K10_00_05
// adds 5 × 1000. A test can therefore add odd milliseconds directly, as in K10_00_09 + 123.
constexpr std::int32_t K10_00_00 = 36000000;
constexpr std::int32_t K10_00_01 = 36001000;
constexpr std::int32_t K10_00_05 = 36005000;
constexpr std::int32_t K10_00_09 = 36009000;
constexpr std::int32_t K10_00_30 = 36030000;
constexpr std::int32_t K10_01_00 = 36060000;
constexpr std::int32_t K10_01_30 = 36090000;
constexpr std::int32_t K12_00_00 = 43200000;

// The main window serves just as owner of the modal dialogs, so default handling of its messages
// is enough.
LRESULT Ikkunaproseduuri(HWND h, UINT v, WPARAM w, LPARAM l) { return DefWindowProc(h, v, w, l); }

// Runs each repair dialog modally from a script and reads its controls back as plain strings. The
// dialogs work on global race data, so the fixture saves the channel letters and the current
// competitor before setting its own values, and puts them back afterwards.
class Aikapuutteet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The dialogs are opened by template name in Pelvo and Kammi, so they have to be registered
    // before the first of those calls.
    Rekisteroi_Aikapuutedialogit();
    paaikkuna = Luo_Testi_Ikkuna("AikapuutteetPaaikkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    // Taken before the assignments below overwrite the globals. The copy is ten bytes long, so
    // Maali_Portti must be at least that large.
    std::memcpy(maali_portti_, Maali_Portti, sizeof maali_portti_);
    lahto_portti_ = Lahto_Portti;
    nykyinen_ = nykyinen_kilpailija;
    // The expected row texts depend on these letters: finish rows carry "N" and start rows "D".
    Maali_Portti[0] = 'N';
    Maali_Portti[1] = '1';
    Lahto_Portti = 'D';
    // No current competitor, so opening a dialog has none to take a start time from.
    // OpeningShowsTitleCurrentStartAndAcceptState sets one to test that case.
    nykyinen_kilpailija = -1;
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    // Scripts capture local variables of the test by reference, so none may stay registered after
    // the test body has ended.
    pftest::ClearDialogScripts();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    std::memcpy(Maali_Portti, maali_portti_, sizeof maali_portti_);
    Lahto_Portti = lahto_portti_;
    nykyinen_kilpailija = nykyinen_;
    Kisatesti::TearDown();
  }

  // The script must be registered first, because DialogBoxParam does not return until the dialog
  // has closed. For the same reason the script may fill the caller's locals by reference, and the
  // caller can check them right after the call. The result is the value the dialog ended with,
  // such as IDOK or IDCANCEL.
  INT_PTR Pelvo(std::function<void(HWND)> skripti) {
    pftest::OnDialog("PELVO_KORJAUS", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "PELVO_KORJAUS", paaikkuna, DlgPelvoKorjaus, 0);
  }
  // Same order as in Pelvo, with the start-time dialog and its own procedure.
  INT_PTR Kammi(std::function<void(HWND)> skripti) {
    pftest::OnDialog("KAMMI_KORJAUS", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "KAMMI_KORJAUS", paaikkuna, DlgKammiKorjaus, 0);
  }

  // Returns the competitor's index in kilpailijat, not the bib. A sarja of 0 means the fixture's
  // class H21, and a maali of 0 leaves the competitor without a finish.
  int Urheilija(int numero, const char* nimi, std::int32_t lahto, std::int32_t maali, int sarja = 0) {
    const int k = Lisaa_Kilpailija(sarja > 0 ? sarja : sarja_, numero, nimi, 0);
    // EXPECT with an explicit return, because the ASSERT macros cannot be used in a function that
    // returns a value. The return keeps a negative index from reaching kilpailijat.
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Name, nimi, sizeof kilpailijat[k]->Name);
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, "Seura", sizeof kilpailijat[k]->Clubname);
    kilpailijat[k]->Starttime = static_cast<std::uint32_t>(lahto);
    kilpailijat[k]->Finishtime = static_cast<std::uint32_t>(maali);
    return k;
  }
  // Bibs 1, 2, 3 finished at 10:00:01, 10:00:05 and 10:00:09; bib 4 has no finish.
  void Kolme_Maalia() {
    // The order of adding matters: the tests address bibs 1, 2 and 3 as kilpailijat[0], [1] and
    // [2].
    Urheilija(1, "Eka", K10_00_00, K10_00_01);
    Urheilija(2, "Toka", K10_00_00, K10_00_05);
    Urheilija(3, "Kolmas", K10_00_00, K10_00_09);
    Urheilija(4, "Neljas", K10_00_00, 0);
  }

  // The click makes the dialog read the two bib fields, so both are written first. Rows from an
  // earlier fill are replaced, unless the range is refused.
  static void Tayta(HWND d, int ensin, int viimeinen) {
    SetDlgItemInt(d, KORJAUS_NUMERO_ENSIN, static_cast<UINT>(ensin), TRUE);
    SetDlgItemInt(d, KORJAUS_NUMERO_VIIMEINEN, static_cast<UINT>(viimeinen), TRUE);
    pftest::Click(d, KORJAUS_NUMEROVALI);
  }
  // The same by time: the finish dialog compares finish times with the range, the start dialog
  // start times.
  static void Tayta_Ajoilla(HWND d, const char* ensin, const char* viimeinen) {
    SetDlgItemText(d, KORJAUS_AIKA_ENSIN, ensin);
    SetDlgItemText(d, KORJAUS_AIKA_VIIMEINEN, viimeinen);
    pftest::Click(d, KORJAUS_AIKAVALI);
  }
  // Only row i selected and focused, as a click on it leaves the list.
  static void Valitse(HWND d, int i) {
    // Index -1 addresses all rows of a multiple-selection list. Without this, rows selected
    // earlier would stay selected and the operations that want exactly one row would refuse.
    SendDlgItemMessage(d, KORJAUS_LISTA, LB_SETSEL, FALSE, -1);
    SendDlgItemMessage(d, KORJAUS_LISTA, LB_SETSEL, TRUE, i);
    // Caret and selection are separate states in such a list, so the caret is moved as well.
    // RemovingARowAndPictures sets the caret alone to tell the two apart.
    SendDlgItemMessage(d, KORJAUS_LISTA, LB_SETCARETINDEX, static_cast<WPARAM>(i), 0);
  }
  // Each row as its time text and the bib of its competitor ("-" none).
  static std::vector<std::string> Rivit(HWND d) {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(d, KORJAUS_LISTA, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char teksti[256] = "";
      // LB_GETTEXT takes no buffer size, so a row's text has to stay under 256 characters.
      SendDlgItemMessage(d, KORJAUS_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      // Keeps what stands before the first semicolon: "10.00.09,123; N;   7; ..." gives
      // "10.00.09,123". The next line drops the padding in front of short times, so 5 min 30.123 s
      // reads "5.30,123".
      std::string aika(teksti, std::strcspn(teksti, ";"));
      aika.erase(0, aika.find_first_not_of(' '));
      // The item data is the index in kilpailijat, negative on a row without a competitor. The bib
      // is looked up through it, so the result shows which competitor the row is really tied to
      // and not what its text says.
      const auto k = SendDlgItemMessage(d, KORJAUS_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
      rivit.push_back(aika + " " + (k >= 0 ? std::to_string(kilpailijat[k]->Bib) : std::string("-")));
    }
    return rivit;
  }
  static std::string Teksti(HWND d, int id) {
    char t[256] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static bool Hyvaksy_Kaytossa(HWND d) { return IsWindowEnabled(GetDlgItem(d, KORJAUS_HYVAKSY)) != FALSE; }

  int sarja_ = 0;
  // Values of the globals from before the test, written back by TearDown.
  char maali_portti_[10] = {};
  char lahto_portti_ = 'D';
  int nykyinen_ = -1;
};

TEST_F(Aikapuutteet, RowsCarryTimeChannelBibClassNameAndClub) {
  const int k = Urheilija(7, "Virtanen Ville", K10_00_00, K10_00_05);
  char t[AJANKERUURIVI];
  // The time given wins over the stored one: bib 7 finished at 10:00:05, yet the row shows
  // 10.00.09,123.
  Tee_Ajankeruun_Rivi_Ajalla(t, k, AJANKERUU_MAALI, K10_00_09 + 123);
  EXPECT_STREQ(t, "10.00.09,123; N;   7; H21; Virtanen Ville; Seura");
  // Without a competitor the row ends after the channel letter.
  Tee_Ajankeruun_Rivi_Ajalla(t, -1, AJANKERUU_LAHTO, K10_00_30);
  EXPECT_STREQ(t, "10.00.30,000; D;");
  // This variant takes the time from the competitor, here the start at 10:00:00, and the channel
  // letter from the caller.
  Tee_Ajankeruun_Rivi(t, k, AJANKERUU_LAHTO, 'D');
  EXPECT_STREQ(t, "10.00.00,000; D;   7; H21; Virtanen Ville; Seura");
  // With neither competitor nor time the row still has a zero time, written with colons where the
  // real times have dots.
  Tee_Ajankeruun_Rivi(t, -1, AJANKERUU_MAALI, 'N');
  EXPECT_STREQ(t, "00:00:00,000; N;");
}

}  // namespace

namespace {

// Each finish-time operation on the rows 10:00:01 bib 1, 10:00:05 bib 2,
// 10:00:09 bib 3: the rows after it and what the time and bib fields show.
struct Maalitoiminto {
  const char* nimi;
  // Index of the one row selected before the click, counted from 0 at the top.
  int rivi;
  int painike;
  const char* aika;    // typed into the time field first ("" none)
  const char* numero;  // typed into the bib field first
  std::vector<std::string> rivit;
  // The fields also receive what an operation takes out or pushes off the list, so the user can
  // put it back elsewhere: a removed time, a removed bib, or the bib left over when another is
  // inserted.
  const char* aika_jalkeen;
  const char* numero_jalkeen;
};

TEST_F(Aikapuutteet, FinishOperationsMoveAthletesBetweenTimes) {
  // Times and competitors shift independently. Taking out athlete 2 moves bib 3 up to 10:00:05 and
  // leaves 10:00:09 free. Adding the time 10:00:03 on row 1 gives it to bib 2, bib 3 drops to
  // 10:00:05 and 10:00:09 is again free. Adding bib 4 on row 1 pushes bib 2 to 10:00:09, and bib
  // 3, with no time left, goes to the bib field.
  const std::vector<Maalitoiminto> tapaukset = {
      {"athlete too many", 1, KORJAUS_URHEILIJA_POIS, "", "",
       {"10.00.01,000 1", "10.00.05,000 3", "10.00.09,000 -"}, "", "2"},
      {"time missing", 1, KORJAUS_AIKA_LISAA, "10:00:03", "",
       {"10.00.01,000 1", "10.00.03,000 2", "10.00.05,000 3", "10.00.09,000 -"}, "10:00:03", ""},
      {"time too many", 0, KORJAUS_AIKA_POIS, "", "", {"10.00.05,000 1", "10.00.09,000 2"}, "10:00:01.000", ""},
      {"time too many on the last row", 2, KORJAUS_AIKA_POIS, "", "",
       {"10.00.01,000 1", "10.00.05,000 2"}, "10:00:09.000", ""},
      {"athlete missing", 1, KORJAUS_URHEILIJA_LISAA, "", "4",
       {"10.00.01,000 1", "10.00.05,000 4", "10.00.09,000 2"}, "", "3"},
      {"to the end", 0, KORJAUS_VIIMEISEKSI, "", "",
       {"10.00.01,000 2", "10.00.05,000 3", "10.00.09,000 1"}, "10:00:01.000", ""},
      {"to the top", 2, KORJAUS_ENSIMMAISEKSI, "", "",
       {"10.00.01,000 3", "10.00.05,000 1", "10.00.09,000 2"}, "10:00:09.000", ""},
  };
  Kolme_Maalia();
  // Each case opens a new dialog on the same competitors. This works because no case clicks
  // accept, so the stored finishes are still the original ones when the next list is filled.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    std::vector<std::string> ennen, jalkeen;
    std::string aika, numero;
    bool kaytossa = false;
    Pelvo([&](HWND d) {
      Tayta(d, 1, 3);
      ennen = Rivit(d);
      // Written also when empty, so that what the fields show afterwards comes from the operation
      // and not from opening or filling.
      SetDlgItemText(d, KORJAUS_AIKA, t.aika);
      SetDlgItemText(d, KORJAUS_NUMERO, t.numero);
      Valitse(d, t.rivi);
      pftest::Click(d, t.painike);
      jalkeen = Rivit(d);
      aika = Teksti(d, KORJAUS_AIKA);
      numero = Teksti(d, KORJAUS_NUMERO);
      kaytossa = Hyvaksy_Kaytossa(d);
    });
    EXPECT_EQ(ennen, (std::vector<std::string>{"10.00.01,000 1", "10.00.05,000 2", "10.00.09,000 3"}));
    EXPECT_EQ(jalkeen, t.rivit);
    EXPECT_EQ(aika, t.aika_jalkeen);
    EXPECT_EQ(numero, t.numero_jalkeen);
    EXPECT_TRUE(kaytossa);
  }
  // Only the list changed.
  EXPECT_EQ(kilpailijat[1]->Finishtime, static_cast<std::uint32_t>(K10_00_05));
}

// Refusals leave the list as it was and say why on the status line.
struct Kielto {
  const char* nimi;
  // With no rows the list is not filled at all, so nothing can be selected.
  int valittuja;  // 0 none and no rows, 1 row 1, 2 rows 0 and 1
  int painike;
  const char* aika;
  const char* numero;
  const char* tila;
};

TEST_F(Aikapuutteet, FinishOperationsRefuseWithoutWhatTheyNeed) {
  const std::vector<Kielto> tapaukset = {
      {"no rows, time too many", 0, KORJAUS_AIKA_POIS, "", "", "Valitse aika, joka poistuu"},
      {"no rows, time missing", 0, KORJAUS_AIKA_LISAA, "", "", "Valitse urheilija, joka saa uuden ajan"},
      {"no rows, athlete missing", 0, KORJAUS_URHEILIJA_LISAA, "", "", "Vain yksi aika saa/pitää valita"},
      {"no rows, athlete too many", 0, KORJAUS_URHEILIJA_POIS, "", "", "Valitse urheilija, joka poistuu"},
      {"no rows, average", 0, KORJAUS_KESKIARVO, "", "", "Valitse laskennan pohja-ajat"},
      {"two selected", 2, KORJAUS_URHEILIJA_POIS, "", "", "Vain yksi saa ja pitää olla valittuna"},
      {"two selected, to the end", 2, KORJAUS_VIIMEISEKSI, "", "", "Vain yksi saa ja pitää olla valittuna"},
      {"no time typed", 1, KORJAUS_AIKA_LISAA, "", "", "Anna aika"},
      {"no bib typed", 1, KORJAUS_URHEILIJA_LISAA, "", "", "Anna urheilijan lähtönumero"},
      {"bib zero", 1, KORJAUS_URHEILIJA_LISAA, "", "0", "Anna urheilijan lähtönumero"},
      {"unknown bib", 1, KORJAUS_URHEILIJA_LISAA, "", "99", "Urheilijaa ei löydy aktiivista sarjoista"},
  };
  Kolme_Maalia();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    std::vector<std::string> ennen, jalkeen;
    std::string tila;
    Pelvo([&](HWND d) {
      if (t.valittuja > 0) {
        Tayta(d, 1, 3);
        Valitse(d, 1);
        // Adds row 0 to the selection made by Valitse, which gives two selected rows.
        if (t.valittuja == 2) SendDlgItemMessage(d, KORJAUS_LISTA, LB_SETSEL, TRUE, 0);
      }
      // The finish dialog opens with accept enabled. Disabling it here shows that a refused
      // operation does not enable it.
      EnableWindow(GetDlgItem(d, KORJAUS_HYVAKSY), FALSE);
      SetDlgItemText(d, KORJAUS_AIKA, t.aika);
      SetDlgItemText(d, KORJAUS_NUMERO, t.numero);
      // Read after the fields are set and just before the click, so a difference can come from the
      // operation alone.
      ennen = Rivit(d);
      pftest::Click(d, t.painike);
      jalkeen = Rivit(d);
      tila = Teksti(d, KORJAUS_TILA);
      EXPECT_FALSE(Hyvaksy_Kaytossa(d));
    });
    EXPECT_EQ(tila, t.tila);
    EXPECT_EQ(jalkeen, ennen);
  }
}

// Three accepts in one dialog: one that changes nothing, one with no row selected, and one that
// moves a single finish.
TEST_F(Aikapuutteet, ApplyingSetsTheSelectedRowsTimesAndCountsTheChanged) {
  Kolme_Maalia();
  std::string tila_pois, tila_sama, tila_ei_valittu;
  bool kaytossa_jalkeen = true;
  Pelvo([&](HWND d) {
    Tayta(d, 1, 3);
    Valitse(d, 2);
    pftest::Click(d, KORJAUS_VIIMEISEKSI);  // the last row stays as it was
    // Accept works on the selected rows. Three are selected and each holds the time its competitor
    // already has, hence 0 changed out of 3.
    pftest::Click(d, KORJAUS_KAIKKI);
    pftest::Click(d, KORJAUS_HYVAKSY);
    tila_sama = Teksti(d, KORJAUS_TILA);
    Valitse(d, 2);
    pftest::Click(d, KORJAUS_VIIMEISEKSI);
    // The rows are there but none is selected, so accept must ask for a selection instead of
    // applying the whole list.
    SendDlgItemMessage(d, KORJAUS_LISTA, LB_SETSEL, FALSE, -1);
    pftest::Click(d, KORJAUS_HYVAKSY);
    tila_ei_valittu = Teksti(d, KORJAUS_TILA);
    Valitse(d, 1);
    // Bib 3 moves up to 10:00:05 and the last row is left without a competitor. Of the three
    // selected rows, bib 1 keeps its time and the empty row has nobody to change, so the count is
    // 1.
    pftest::Click(d, KORJAUS_URHEILIJA_POIS);
    pftest::Click(d, KORJAUS_KAIKKI);
    pftest::Click(d, KORJAUS_HYVAKSY);
    tila_pois = Teksti(d, KORJAUS_TILA);
    kaytossa_jalkeen = Hyvaksy_Kaytossa(d);
  });
  EXPECT_EQ(tila_sama, "Muutettu 0 kpl, valittuja oli 3");
  EXPECT_EQ(tila_ei_valittu, "Valitse hyväksyttävät");
  EXPECT_EQ(tila_pois, "Muutettu 1 kpl, valittuja oli 3");
  // Once applied, accept is disabled until a new operation gives it something to do.
  EXPECT_FALSE(kaytossa_jalkeen);
  EXPECT_EQ(kilpailijat[0]->Finishtime, static_cast<std::uint32_t>(K10_00_01));
  EXPECT_EQ(kilpailijat[1]->Finishtime, static_cast<std::uint32_t>(K10_00_05));  // not in the list any more
  EXPECT_EQ(kilpailijat[2]->Finishtime, static_cast<std::uint32_t>(K10_00_05));
}

// A competitor removed (on another PC) while the list is open gets no time.
TEST_F(Aikapuutteet, ApplyingSkipsACompetitorRemovedMeanwhile) {
  Kolme_Maalia();
  std::string tila;
  Pelvo([&](HWND d) {
    Tayta(d, 1, 3);
    Valitse(d, 2);
    pftest::Click(d, KORJAUS_ENSIMMAISEKSI);  // bib 3 to 10:00:01, bibs 1 and 2 one time down
    // A zero class marks the competitor as removed. It is set after the list was built, so row 0
    // still points to index 2 and accept itself has to notice the removal.
    kilpailijat[2]->ClassID = 0;
    pftest::Click(d, KORJAUS_KAIKKI);
    pftest::Click(d, KORJAUS_HYVAKSY);
    tila = Teksti(d, KORJAUS_TILA);
  });
  // All three rows were selected, but bib 3 is skipped: bibs 1 and 2 move to 10:00:05 and 10:00:09
  // while bib 3 keeps its old 10:00:09.
  EXPECT_EQ(tila, "Muutettu 2 kpl, valittuja oli 3");
  EXPECT_EQ(kilpailijat[0]->Finishtime, static_cast<std::uint32_t>(K10_00_05));
  EXPECT_EQ(kilpailijat[1]->Finishtime, static_cast<std::uint32_t>(K10_00_09));
  EXPECT_EQ(kilpailijat[2]->Finishtime, static_cast<std::uint32_t>(K10_00_09));
}

// Sixty times of about 43 200 000 ms add up to some 2 592 000 000, above the signed 32-bit limit
// of 2 147 483 647, so a 32-bit sum would give a wrong average.
TEST_F(Aikapuutteet, AverageIsTruncatedAndSummedBeyondThirtyTwoBits) {
  // Sixty finishes at 12:00:00,000 .. 12:00:00,059: their sum passes 2^31.
  for (int i = 0; i < 60; ++i) Urheilija(100 + i, "Tasainen", K10_00_00, K12_00_00 + i);
  // Bibs outside 100 to 159, so the first fill leaves them out. Their average lies half a
  // millisecond past 10:00:00.
  Urheilija(1, "Eka", K10_00_00, K10_00_00);
  Urheilija(2, "Toka", K10_00_00, K10_00_00 + 1);
  std::string sixty, two;
  Pelvo([&](HWND d) {
    Tayta(d, 100, 159);
    pftest::Click(d, KORJAUS_KAIKKI);
    pftest::Click(d, KORJAUS_KESKIARVO);
    sixty = Teksti(d, KORJAUS_AIKA);
    // The second fill must replace the sixty rows. If they stayed, selecting everything would pull
    // the average towards 12:00.
    Tayta(d, 1, 2);
    pftest::Click(d, KORJAUS_KAIKKI);
    pftest::Click(d, KORJAUS_KESKIARVO);
    two = Teksti(d, KORJAUS_AIKA);
  });
  // The offsets 0 to 59 sum to 1770, and 1770 / 60 = 29.5 is cut to 29. Likewise 0.5 becomes 0 for
  // the pair below.
  EXPECT_EQ(sixty, "12:00:00.029");
  EXPECT_EQ(two, "10:00:00.000");
}

}  // namespace

namespace {

// Starts of bibs 1..4 at 10:00:00, 10:00:30, 10:01:00 and 10:01:30.
struct Lahtotoiminto {
  const char* nimi;
  // With -1 the dialog chooses the row itself: the first one for earlier starts, the last one for
  // late starts.
  int rivi;  // the one selected row, -1 none selected
  int painike;
  std::vector<std::string> rivit;
  const char* aika_jalkeen;
  const char* tila;
  bool hyvaksy_kaytossa;
};

TEST_F(Aikapuutteet, StartOperationsMoveTimesOneSlot) {
  // Earlier starts from row 1: bib 2 keeps 10:00:30, bib 3 also gets 10:00:30, bib 4 gets
  // 10:01:00, and 10:01:30 is left free and shown in the time field. Late starts from row 2 run
  // the other way: bib 2 gets 10:01:00, bib 1 gets 10:00:30 and 10:00:00 is left free. The status
  // line names the bibs from the selected row to the end of the list that moves.
  const std::vector<Lahtotoiminto> tapaukset = {
      {"start at the previous start's time", 1, KORJAUS_AIKAISTA,
       {"10.00.00,000 1", "10.00.30,000 2", "10.00.30,000 3", "10.01.00,000 4", "10.01.30,000 -"}, "10:01:30.000",
       "Lähtöajat muuttuvat aikaisemmiksi numeroilla 2 - 4", true},
      {"previous start's time, nothing selected: the first row", -1, KORJAUS_AIKAISTA,
       {"10.00.00,000 1", "10.00.00,000 2", "10.00.30,000 3", "10.01.00,000 4", "10.01.30,000 -"}, "10:01:30.000",
       "Lähtöajat muuttuvat aikaisemmiksi numeroilla 1 - 4", true},
      {"late start", 2, KORJAUS_MYOHASTA,
       {"10.00.00,000 -", "10.00.30,000 1", "10.01.00,000 2", "10.01.00,000 3", "10.01.30,000 4"}, "10:01:00.000",
       "Lähtöajat muuttuvat myöhäisemmiksi numeroilla 1 - 3", true},
      {"late start, nothing selected: the last row", -1, KORJAUS_MYOHASTA,
       {"10.00.00,000 -", "10.00.30,000 1", "10.01.00,000 2", "10.01.30,000 3", "10.01.30,000 4"}, "10:01:30.000",
       "Lähtöajat muuttuvat myöhäisemmiksi numeroilla 1 - 4", true},
      {"take the selected time", 2, KORJAUS_OTA_AIKA,
       {"10.00.00,000 1", "10.00.30,000 2", "10.01.00,000 3", "10.01.30,000 4"}, "10:01:00.000", "", false},
  };
  Urheilija(1, "Eka", K10_00_00, 0);
  Urheilija(2, "Toka", K10_00_30, 0);
  Urheilija(3, "Kolmas", K10_01_00, 0);
  Urheilija(4, "Neljas", K10_01_30, 0);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    std::vector<std::string> jalkeen;
    std::string aika, tila;
    bool kaytossa = false;
    Kammi([&](HWND d) {
      Tayta(d, 1, 4);
      // A negative row keeps the list as the fill left it, with nothing selected.
      if (t.rivi >= 0) Valitse(d, t.rivi);
      pftest::Click(d, t.painike);
      jalkeen = Rivit(d);
      aika = Teksti(d, KORJAUS_AIKA);
      tila = Teksti(d, KORJAUS_TILA);
      // The start dialog opens with accept disabled, so true here comes from the operation. Taking
      // a time into the field changes no row and leaves it disabled.
      kaytossa = Hyvaksy_Kaytossa(d);
    });
    EXPECT_EQ(jalkeen, t.rivit);
    EXPECT_EQ(aika, t.aika_jalkeen);
    EXPECT_EQ(tila, t.tila);
    EXPECT_EQ(kaytossa, t.hyvaksy_kaytossa);
  }
  // Nothing was accepted, so the stored start of bib 3 is untouched by the moves in the list.
  EXPECT_EQ(kilpailijat[2]->Starttime, static_cast<std::uint32_t>(K10_01_00));
}

TEST_F(Aikapuutteet, StartTimeTypedAboveGoesToTheSelectedRowAndIsApplied) {
  Urheilija(1, "Eka", K10_00_00, 0);
  const int toka = Urheilija(2, "Toka", K10_00_30, 0);
  std::vector<std::string> muutettu, kaksi_valittuna;
  std::string tila, kielto;
  Kammi([&](HWND d) {
    Tayta(d, 1, 2);
    // Two rows selected: one typed time cannot go to both, so the change is refused and the rows
    // stay.
    pftest::Click(d, KORJAUS_KAIKKI);
    pftest::Click(d, KORJAUS_MUUTA_AIKA);
    kielto = Teksti(d, KORJAUS_TILA);
    kaksi_valittuna = Rivit(d);
    Valitse(d, 1);
    SetDlgItemText(d, KORJAUS_AIKA, "10:00:40");
    pftest::Click(d, KORJAUS_MUUTA_AIKA);
    muutettu = Rivit(d);
    // Both rows are accepted, but bib 1 still has its stored start, so one change is counted.
    pftest::Click(d, KORJAUS_KAIKKI);
    pftest::Click(d, KORJAUS_HYVAKSY);
    tila = Teksti(d, KORJAUS_TILA);
  });
  EXPECT_EQ(kielto, "Vain yksi saa ja pitää olla valittuna");
  EXPECT_EQ(kaksi_valittuna, (std::vector<std::string>{"10.00.00,000 1", "10.00.30,000 2"}));
  EXPECT_EQ(muutettu, (std::vector<std::string>{"10.00.00,000 1", "10.00.40,000 2"}));
  EXPECT_EQ(tila, "Muutettu 1 kpl, valittuja oli 2");
  EXPECT_EQ(kilpailijat[toka]->Starttime, static_cast<std::uint32_t>(K10_00_30 + 10000));
  // Accepting a start also sets this flag on the competitor, in addition to the time.
  EXPECT_NE(kilpailijat[toka]->Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
}

// A race clocked from zero: a time taken into the time field under an hour
// must read back as the same time, not as hours and minutes.
TEST_F(Aikapuutteet, TimeTakenIntoTheFieldUnderAnHourReadsBackTheSame) {
  // 5 × 60 000 + 30 × 1000 + 123 = 330 123 ms.
  Urheilija(1, "Eka", 330123, 0);      // 0:05:30.123
  const int toka = Urheilija(2, "Toka", 360000, 0);  // 0:06:00
  std::string otettu;
  std::vector<std::string> muutettu;
  Kammi([&](HWND d) {
    Tayta(d, 1, 2);
    Valitse(d, 0);
    // The field gets "0:05:30.123", with the hour written out, although the list shows "5.30,123".
    // Without the hour, the text could be read back as 5 hours 30 minutes.
    pftest::Click(d, KORJAUS_OTA_AIKA);
    otettu = Teksti(d, KORJAUS_AIKA);
    Valitse(d, 1);
    pftest::Click(d, KORJAUS_MUUTA_AIKA);
    muutettu = Rivit(d);
    // Row 1 is still selected from the change, so accept applies to bib 2 alone.
    pftest::Click(d, KORJAUS_HYVAKSY);
  });
  EXPECT_EQ(otettu, "0:05:30.123");
  EXPECT_EQ(muutettu, (std::vector<std::string>{"5.30,123 1", "5.30,123 2"}));
  EXPECT_EQ(kilpailijat[toka]->Starttime, 330123u);
}

// An empty time field must not turn the row's start into midnight.
TEST_F(Aikapuutteet, EmptyTimeFieldLeavesTheStartRowAsItWas) {
  Urheilija(1, "Eka", K10_00_00, 0);
  std::string tila;
  std::vector<std::string> rivit;
  bool kaytossa = true;
  Kammi([&](HWND d) {
    Tayta(d, 1, 1);
    Valitse(d, 0);
    // Cleared explicitly, so the test does not depend on what opening or filling puts in the
    // field.
    SetDlgItemText(d, KORJAUS_AIKA, "");
    pftest::Click(d, KORJAUS_MUUTA_AIKA);
    tila = Teksti(d, KORJAUS_TILA);
    rivit = Rivit(d);
    kaytossa = Hyvaksy_Kaytossa(d);
  });
  EXPECT_EQ(tila, "Anna aika");
  EXPECT_EQ(rivit, (std::vector<std::string>{"10.00.00,000 1"}));
  EXPECT_FALSE(kaytossa);
}

TEST_F(Aikapuutteet, FillingRefusesReversedRangesAndKeepsToClassesInUse) {
  Kolme_Maalia();
  const int rajattu = Tee_Testisarja("RAJ");
  ASSERT_GT(rajattu, 0);
  // Limits the class after it was created. Its one competitor, bib 5, finishes at the same time as
  // bib 2, so the fill by time has two candidates at 10:00:05.
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  Urheilija(5, "Rajattu", K10_00_30, K10_00_05, rajattu);
  // Collects the message boxes in the order shown. It is declared outside the scripts because both
  // dialogs below add to the same count.
  pftest::ScriptedResponder vastaaja;
  std::vector<std::string> numeroilla, ajoilla, kaannetty;
  Pelvo([&](HWND d) {
    Tayta(d, 1, 5);
    numeroilla = Rivit(d);
    // Reversed range: a message is shown and the rows of the previous fill stay, which is why
    // kaannetty equals numeroilla.
    Tayta(d, 20, 10);
    kaannetty = Rivit(d);
    // The finish dialog refuses equal ends too, and this gives the second message. The next range
    // is valid and includes its upper end, since bib 3 at exactly 10:00:09 is listed.
    Tayta_Ajoilla(d, "10:00:05", "10:00:05");
    Tayta_Ajoilla(d, "10:00:04", "10:00:09");
    ajoilla = Rivit(d);
  });
  // The limited class is left out by bib, not by time; bib 4 has no finish.
  EXPECT_EQ(numeroilla, (std::vector<std::string>{"0,000 4", "10.00.01,000 1", "10.00.05,000 2",
                                                  "10.00.09,000 3"}));
  // Rows are ordered by time and not by bib: bib 4 has finish time 0 and therefore comes first.
  EXPECT_EQ(kaannetty, numeroilla);
  EXPECT_EQ(ajoilla, (std::vector<std::string>{"10.00.05,000 2", "10.00.05,000 5", "10.00.09,000 3"}));
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "Pienempi numero ylös");
  EXPECT_EQ(vastaaja.shown[0].caption, "Numerot väärin päin");
  EXPECT_EQ(vastaaja.shown[1].text, "Pienempi aika ylös");
  EXPECT_EQ(vastaaja.shown[1].caption, "Ajat väärin päin");

  std::vector<std::string> sama_lahto;
  Kammi([&](HWND d) {
    // Unlike the finish dialog, the start dialog accepts a range of one instant. It finds bib 5,
    // the one competitor starting at 10:00:30, and the message count stays at two.
    Tayta_Ajoilla(d, "10:00:30", "10:00:30");
    sama_lahto = Rivit(d);
  });
  EXPECT_EQ(sama_lahto, (std::vector<std::string>{"10.00.30,000 5"}));
  EXPECT_EQ(vastaaja.shown.size(), 2u);
}

TEST_F(Aikapuutteet, LeavingWithUnappliedChangesAsksFirst) {
  Kolme_Maalia();
  pftest::ScriptedResponder vastaaja;
  // Answers are used in order: the first attempt to leave gets No and keeps the dialog open, the
  // second gets Yes and closes it with IDOK.
  vastaaja.Queue(IDNO);
  vastaaja.Queue(IDYES);
  bool auki_kiellon_jalkeen = false;
  const INT_PTR tulos = Pelvo([&](HWND d) {
    Tayta(d, 1, 3);
    Valitse(d, 0);
    // Makes the unapplied change. The same button closes without a question further down, where
    // the list was filled but not changed.
    pftest::Click(d, KORJAUS_URHEILIJA_POIS);
    pftest::Click(d, KORJAUS_VALMIS);
    auki_kiellon_jalkeen = IsWindow(d) != FALSE && IsWindowVisible(d) != FALSE;
    pftest::Click(d, KORJAUS_VALMIS);
  });
  EXPECT_TRUE(auki_kiellon_jalkeen);
  EXPECT_EQ(tulos, IDOK);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "Poistutaanko ilman hyväksyntää?");
  EXPECT_EQ(vastaaja.shown[0].caption, "Varmistus");
  // The second button, No, is the default, so Enter alone does not throw the changes away.
  EXPECT_EQ(vastaaja.shown[0].flags, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));

  // Nothing unapplied, or Escape: closed without a question.
  EXPECT_EQ(Pelvo([](HWND d) {
              Tayta(d, 1, 3);
              pftest::Click(d, KORJAUS_VALMIS);
            }),
            IDOK);
  EXPECT_EQ(Pelvo([](HWND d) {
              Valitse(d, 0);
              pftest::PressKey(d, VK_ESCAPE);
            }),
            IDCANCEL);
  EXPECT_EQ(vastaaja.shown.size(), 2u);
  // Leaving without accepting stores nothing: bib 2 keeps its finish although its row was emptied
  // in the list.
  EXPECT_EQ(kilpailijat[1]->Finishtime, static_cast<std::uint32_t>(K10_00_05));
}

TEST_F(Aikapuutteet, OpeningShowsTitleCurrentStartAndAcceptState) {
  // Starts at 10:00:30,450. The first time field shows "10:00:30", without the milliseconds.
  nykyinen_kilpailija = Urheilija(8, "Nykyinen", K10_00_30 + 450, 0);
  std::string otsikko, ensin_kammi, ensin_pelvo;
  // Each flag starts as the opposite of what is expected, so the checks fail if a script did not
  // run.
  bool kammi_kaytossa = true, pelvo_kaytossa = false;
  Kammi([&](HWND d) {
    char t[80] = "";
    GetWindowText(d, t, sizeof t);
    otsikko = t;
    ensin_kammi = Teksti(d, KORJAUS_AIKA_ENSIN);
    kammi_kaytossa = Hyvaksy_Kaytossa(d);
  });
  Pelvo([&](HWND d) {
    ensin_pelvo = Teksti(d, KORJAUS_AIKA_ENSIN);
    pelvo_kaytossa = Hyvaksy_Kaytossa(d);
  });
  EXPECT_EQ(otsikko, "Lähtöaikojen siirto");
  EXPECT_EQ(ensin_kammi, "10:00:30");
  EXPECT_FALSE(kammi_kaytossa);
  EXPECT_EQ(ensin_pelvo, "");
  EXPECT_TRUE(pelvo_kaytossa);
}

TEST_F(Aikapuutteet, RemovingARowAndPictures) {
  Kolme_Maalia();
  std::vector<std::string> pelvo_jalkeen, kammi_kaksi, kammi_yksi;
  std::string kammi_tila;
  Pelvo([&](HWND d) {
    Tayta(d, 1, 3);
    Valitse(d, 1);
    // Takes out the time together with its competitor. Bib 3 keeps 10:00:09, whereas the
    // operations for a time or an athlete too many would move it.
    pftest::Click(d, KORJAUS_POISTA_RIVI);
    pelvo_jalkeen = Rivit(d);
    Tayta(d, 1, 3);
    Valitse(d, 1);
    // An added time makes the saved picture show a list in the middle of a repair.
    SetDlgItemText(d, KORJAUS_AIKA, "10:00:03");
    pftest::Click(d, KORJAUS_AIKA_LISAA);
    pftest::SavePicture(d, "pelvo_korjaus");
  });
  Kammi([&](HWND d) {
    Tayta(d, 1, 3);
    pftest::Click(d, KORJAUS_KAIKKI);
    // The caret is on row 1 but all three rows are selected. Removal goes by the selection and
    // refuses, so the caret alone must not decide which row goes.
    SendDlgItemMessage(d, KORJAUS_LISTA, LB_SETCARETINDEX, 1, 0);
    pftest::Click(d, KORJAUS_POISTA_RIVI);
    kammi_kaksi = Rivit(d);
    kammi_tila = Teksti(d, KORJAUS_TILA);
    Valitse(d, 1);
    pftest::Click(d, KORJAUS_POISTA_RIVI);
    kammi_yksi = Rivit(d);
    pftest::SavePicture(d, "kammi_korjaus");
  });
  EXPECT_EQ(pelvo_jalkeen, (std::vector<std::string>{"10.00.01,000 1", "10.00.09,000 3"}));
  EXPECT_EQ(kammi_tila, "Vain yksi saa ja pitää olla valittuna");
  EXPECT_EQ(kammi_kaksi, (std::vector<std::string>{"10.00.00,000 1", "10.00.00,000 2", "10.00.00,000 3"}));
  EXPECT_EQ(kammi_yksi, (std::vector<std::string>{"10.00.00,000 1", "10.00.00,000 3"}));
}

}  // namespace

namespace {

TEST_F(Aikapuutteet, DoubleClickOpensTheCardAndFillsTheListAgain) {
  // The double click opens the competitor card, whose pages have to be registered as well.
  Rekisteroi_Kortin_Sivut();
  Kolme_Maalia();
  int kortti = -1;
  std::vector<std::string> jalkeen, tyhjalla;
  Pelvo([&](HWND d) {
    // Filled by time, with room on both sides, so bib 2's new finish 10:00:07 is still inside the
    // range when the list is filled again.
    Tayta_Ajoilla(d, "10:00:00", "10:00:10");
    // The card's pages store bib 2's new finish.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND) {
      kortti = 1;
      // Stands in for an edit on the card: the finish in the race data changes while the repair
      // list is open.
      kilpailijat[1]->Finishtime = static_cast<std::uint32_t>(K10_00_05 + 2000);
    });
    Valitse(d, 1);
    // A double click reaches the dialog as this notification from the list box, so it is sent
    // directly. The handler works on the row chosen by Valitse.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(KORJAUS_LISTA, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, KORJAUS_LISTA)));
    jalkeen = Rivit(d);
    // A row without a competitor opens nothing.
    Valitse(d, 1);
    // Bib 3 moves up to 10:00:07 and row 2 keeps its time without a competitor, which makes it the
    // row to double-click next.
    pftest::Click(d, KORJAUS_URHEILIJA_POIS);
    Valitse(d, 2);
    // Reset after the first opening, so a 1 at the end could come from the second script alone.
    kortti = 0;
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND) { kortti = 1; });
    SendMessage(d, WM_COMMAND, MAKEWPARAM(KORJAUS_LISTA, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, KORJAUS_LISTA)));
    // Still shows the unapplied move. A refill from the race data would have brought bib 2 back.
    tyhjalla = Rivit(d);
    // The second script is expected not to have run, so it is removed here before the dialog
    // closes.
    pftest::ClearDialogScripts();
  });
  EXPECT_EQ(kortti, 0);
  EXPECT_EQ(jalkeen, (std::vector<std::string>{"10.00.01,000 1", "10.00.07,000 2", "10.00.09,000 3"}));
  EXPECT_EQ(tyhjalla, (std::vector<std::string>{"10.00.01,000 1", "10.00.07,000 3", "10.00.09,000 -"}));
}

}  // namespace
