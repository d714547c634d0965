// The athlete card's backyard ultra page (the yards as stage records) and
// Hyrox page (the stations' in, out and penalty records), opened for real on
// the card.
#include "competitors/kortin_etappisivut.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "boards/kiertolista.h"
#include "competitors/kortin_sivut.h"
#include "competitors/kortin_tulossivu.h"
#include "competitors/urheilijakortti.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "results/tulokset.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "sports/hyrox.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// Times of day are held as milliseconds since midnight, so 10 x 3600 x 1000 = 36000000. Expected
// record values in the tests are sums from this base.
constexpr std::uint32_t H10 = 36000000;  // 10:00:00
// One minute in milliseconds; 60 * MIN is the hour between two yard starts and also the time limit
// Backyard gives the class.
constexpr std::uint32_t MIN = 60000;

// The window just has to exist as the owner of the card, so all messages take the default
// handling.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Fixture for both pages. A test builds a class with one competitor, stores records, and opens the
// card with Avaa, whose script plays the operator. What the script reads is copied to locals and
// compared after the card has closed, because its windows are gone by then.
class Etappisivut : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa();
    // This must follow Nollaa, which switches the sharing of records off; with it off the checks
    // on queued messages would have nothing to look at.
    tietueiden_jako = true;
    Rekisteroi_Kortin_Sivut();
    paaikkuna = Luo_Testi_Ikkuna("EtappisivunPaaikkuna", Ikkunaproseduuri, "", 300, 200);
    // A fatal failure in SetUp makes gtest skip the test body, so no test opens a card without its
    // owner window. TearDown still runs.
    ASSERT_NE(paaikkuna, nullptr);
  }
  void TearDown() override {
    // The script registered in Avaa refers to a function object that lives only as long as that
    // call, so no script may stay registered for the next test.
    pftest::ClearDialogScripts();
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Nollaa();
    Kisatesti::TearDown();
  }
  // The card keeps its state in globals that outlive a test. They are cleared both before and
  // after it, so a test that stops halfway cannot leave a half-open card or queued messages to the
  // next one.
  static void Nollaa() {
    tietueiden_jako = false;
    kortin_tietue = nullptr;
    kortin_kilpailija = EI_KORTTIA;
    kortin_viimeinen_sivu = 0;
    kortin_sivu_valmis = 0;
    kortin_lisasarjat_muuttui = 0;
    std::memset(&kortin_alkutila, 0, sizeof kortin_alkutila);
    std::memset(kortin_sivu_taytetty, 0, sizeof kortin_sivu_taytetty);
    std::memset(kortin_muutokset, 0, sizeof kortin_muutokset);
    Tyhjenna_Verkkojono();
  }

  // A class and one competitor (bib 12) in it; the counters count from here.
  int Kilpailija_Sarjaan(const char* koodi) {
    // The class index is kept in sarja_, because the tests reach the class through it after this
    // helper has returned the competitor's index.
    sarja_ = Tee_Testisarja(koodi);
    // EXPECT is used here since gtest's ASSERT macros return without a value and do not compile in
    // a function that returns int.
    EXPECT_GE(sarja_, 1);
    sarjat[sarja_].Precision = '=';
    const int karsina = Lisaa_Kilpailija(sarja_, 12, "Ville Väsymätön", 0);
    EXPECT_GE(karsina, 0);
    // Adding the class and the competitor may have moved the counter. Tests compare it with exact
    // values, such as 1 after a single correction, so it has to start from zero here.
    muutoslaskuri = 0;
    return karsina;
  }
  // Sets up a backyard class with a 60 minute limit and a part count of 3. The tests rely on that
  // 3: five yards raise it to 5, three yards leave it alone.
  int Backyard() {
    const int k = Kilpailija_Sarjaan("BY");
    Sarja& s = sarjat[sarja_];
    s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
    s.Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
    // The limit for one yard. A yard of 65 minutes goes over it and ends the runner's race, while
    // the 51 to 54 minute yards of the short tests stay inside.
    s.ClassSlowestTime = 60 * MIN;
    s.Teamsize = 3;
    return k;
  }
  // Yard n starts on the hour at 10 + n - 1 and lasts 50 + n minutes.
  static void Jaardit(int karsina, int n) {
    // Yard 3 starts at 36000000 + 2 x 3600000 = 43200000 and, lasting 53 minutes, ends at
    // 46380000. From yard 11 on the length goes over the 60 minute limit, so a test that needs a
    // runner within the limit must use fewer yards.
    for (int j = 1; j <= n; ++j) {
      const std::uint32_t alku = H10 + static_cast<std::uint32_t>(j - 1) * 60 * MIN;
      // A failing ASSERT returns from this helper alone; the calling test goes on with the yards
      // stored so far.
      ASSERT_GE(Aseta_Sektorin_Alku(karsina, j, alku), 0);
      ASSERT_GE(Aseta_Sektorin_Loppu(karsina, j, alku + static_cast<std::uint32_t>(50 + j) * MIN), 0);
    }
  }
  // Sets up a Hyrox class with the given number of stations and a competitor who starts at
  // 10:00:00. The station count and the spacing below together decide which record keys the page
  // looks at.
  int Hyrox(int asemia = 4) {
    const int k = Kilpailija_Sarjaan("HX");
    Sarja& s = sarjat[sarja_];
    s.Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
    s.Sporttype_Family = LAJI_HYROX;
    s.HyroxPhase = static_cast<std::uint16_t>(asemia);
    // The spacing of the stations. A station's records have the key number x spacing, so station 3
    // is found under 3000 and is written as "3.000 km" in the network messages.
    s.Distance = 1000;
    kilpailijat[k]->Starttime = H10;
    return k;
  }
  // Stations 1..n: in at 10:05 + 10 min x (i - 1), out 5 minutes later;
  // station 1 has a penalty of 30 s.
  static void Asemat(int karsina, int n, int vali = 1000) {
    // Station 2 gets in at 36000000 + 15 x 60000 = 36900000 and out at 37200000. As each station
    // takes 5 minutes and the next run another 5, all the run and station times in the list come
    // out as 5.00.
    for (int i = 1; i <= n; ++i) {
      const std::uint32_t sisaan = H10 + static_cast<std::uint32_t>(5 + 10 * (i - 1)) * MIN;
      ASSERT_GE(Aseta_Aikatietue(karsina, i * vali, sisaan, AT_ASEMALLE), 0);
      ASSERT_GE(Aseta_Aikatietue(karsina, i * vali, sisaan + 5 * MIN, AT_ASEMALTA), 0);
    }
    // A penalty is a duration, not a time of day: 30000 means 30 seconds. It shares the key of its
    // station and differs from the in and out records by type alone.
    ASSERT_GE(Aseta_Aikatietue(karsina, vali, 30000, AT_ASEMASAKKO), 0);
  }

  // Opens the card at its event page and runs the script on the sheet and the page.
  int Avaa(int karsina, const std::function<void(HWND arkki, HWND sivu)>& skripti) {
    // The script has to be registered before the card is opened, because the opening call below
    // returns only when the card has closed. The script must therefore end by clicking OK or
    // Cancel itself.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&skripti](HWND arkki) {
      HWND sivu = PropSheet_IndexToHwnd(arkki, KORTTI_LAJISIVU);
      // ASSERT leaves just this lambda. If the page was not created the script is skipped and the
      // test is marked as failed.
      ASSERT_NE(sivu, nullptr);
      skripti(arkki, sivu);
    });
    // Returns the card's own result, which the tests expect to be 1 after OK. The captured
    // reference to the script stays valid because the call lasts as long as the card.
    return Avaa_Urheilijakortti(paaikkuna, karsina, KORTTI_LAJISIVU, 0);
  }

  // The competitor's records of the type, "key value" in list order.
  static std::vector<std::string> Tietueet(int karsina, char tyyppi) {
    // The records of one competitor form a single linked list of mixed types. In the tests the
    // larger keys come first, so with three yards stored, index 1 is yard 2 and the front is the
    // newest yard.
    std::vector<std::string> tulos;
    for (const Aikatietue* t = kilpailijat[karsina]->Aikatietueet; t != nullptr; t = t->Seuraava)
      if (t->Tyyppi == static_cast<std::uint8_t>(tyyppi))
        tulos.push_back(std::to_string(t->Avain) + " " + std::to_string(t->Arvo));
    return tulos;
  }
  static std::string Ruutu(HWND d, int tunnus) { return Ruudun_Teksti(d, tunnus); }
  static bool Paalla(HWND d, int tunnus) { return IsWindowEnabled(GetDlgItem(d, tunnus)) != FALSE; }
  // Selects a row by its zero-based index. LB_SETCURSEL does not notify the parent, so the
  // LBN_SELCHANGE a mouse click would cause is sent by hand; without it the page would not fill
  // its fields from the row.
  static void Valitse(HWND d, int kohta) {
    SendDlgItemMessage(d, KORTTI_YRITYSLISTA, LB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(KORTTI_YRITYSLISTA, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(d, KORTTI_YRITYSLISTA)));
  }
  // The newest entry of the recent-events ring: "competitor point kind".
  static std::string Uusin_Tapahtuma() {
    // Index 0 asks for the newest entry. The function returns the competitor and fills in the
    // point and the kind, whose letter is the same as the record type, for example "M" for an
    // arrival.
    std::uint16_t piste = 0;
    std::uint8_t laji = 0;
    const int k = Lue_Kiertolistasta(0, &piste, &laji);
    return std::to_string(k) + " " + std::to_string(piste) + " " + static_cast<char>(laji);
  }

  int sarja_ = 0;
  // No real message box may open under a test.
  pftest::ScriptedResponder vastaaja_;
};

// ---- Backyard ultra -----------------------------------------------------------------------------

TEST_F(Etappisivut, JaarditListataanJaSummataan) {
  // Three yards are stored but the parts count is set to 2, which separates the two sources: the
  // edit fields follow the count, while the list and the sums follow the records.
  const int k = Backyard();
  Jaardit(k, 3);
  kilpailijat[k]->Parts = 2;
  std::vector<std::string> rivit;
  std::string jaardi, lahto, tulo, yht, lepo;
  // 99 is not a state a check box can have, so the test fails if the script never got as far as
  // reading the box.
  UINT paattynyt = 99;
  Avaa(k, [&](HWND arkki, HWND sivu) {
    rivit = Listaruudun_Rivit(sivu, KORTTI_YRITYSLISTA);
    jaardi = Ruutu(sivu, ETAPIT_JAARDI);
    lahto = Ruutu(sivu, ETAPIT_LAHTO);
    tulo = Ruutu(sivu, ETAPIT_TULO);
    yht = Ruutu(sivu, ETAPIT_YHT);
    lepo = Ruutu(sivu, ETAPIT_LEPO);
    paattynyt = IsDlgButtonChecked(sivu, KORTTI_YRITYKSET_TAYNNA);
    pftest::Click(arkki, IDCANCEL);
  });
  // The fifth column adds up the yard times: 51, then 51 + 52 = 103 minutes shown as 1.43.00, then
  // 103 + 53 = 156 minutes shown as 2.36.00.
  EXPECT_EQ(rivit, (std::vector<std::string>{
                       "  1:\t10.00.00\t10.51.00\t 51.00\t 51.00\t1",
                       "  2:\t11.00.00\t11.52.00\t 52.00\t 1.43.00\t1",
                       "  3:\t12.00.00\t12.53.00\t 53.00\t 2.36.00\t1",
                   }));
  // The yard of the parts count is shown; the total and the rest of all three.
  EXPECT_EQ(jaardi, "2");
  EXPECT_EQ(lahto, "11:00:00");
  EXPECT_EQ(tulo, "11:52:00");
  EXPECT_EQ(yht, "2:36:00");
  // The rest is what is left of the hour after each arrival: 9 + 8 + 7 = 24 minutes. The last
  // yard's rest is counted although no new yard has started.
  EXPECT_EQ(lepo, "24:00");
  EXPECT_EQ(paattynyt, static_cast<UINT>(BST_UNCHECKED));
}

TEST_F(Etappisivut, UusiJaardiTallentuuJaNostaaSarjanOsamaaran) {
  // Four yards are stored while the class still says 3, so the new fifth yard lifts the class
  // count straight from 3 to 5.
  const int k = Backyard();
  Jaardit(k, 4);
  kilpailijat[k]->Parts = 4;
  std::vector<std::string> rivit, jonossa;
  std::string jaardi, tapahtuma;
  const int tulos = Avaa(k, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, ETAPIT_LAHTO, "14:00:00");
    pftest::TypeText(sivu, ETAPIT_TULO, "14:56:30");
    // The add button takes the yard number itself, one after the last recorded yard, so no number
    // is typed here.
    pftest::Click(sivu, ETAPIT_LISAA);
    rivit = Listaruudun_Rivit(sivu, KORTTI_YRITYSLISTA);
    jaardi = Ruutu(sivu, ETAPIT_JAARDI);
    tapahtuma = Uusin_Tapahtuma();
    jonossa = Jonotetut_Tietuesanomat();
    // The two record messages have been copied above. Emptying the queue before OK leaves the last
    // check with just what applying the card sends.
    Tyhjenna_Verkkojono();
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(Tietueet(k, 'L'), (std::vector<std::string>{"5 50400000", "4 46800000", "3 43200000", "2 39600000",
                                                        "1 36000000"}));
  EXPECT_EQ(Tietueet(k, 'M')[0], "5 53790000");
  ASSERT_EQ(rivit.size(), 5u);
  // The first four yards take 51 + 52 + 53 + 54 = 210 minutes, and 56:30 more makes 4.26.30.
  EXPECT_EQ(rivit[4], "  5:\t14.00.00\t14.56.30\t 56.30\t 4.26.30\t1");
  EXPECT_EQ(jaardi, "5");
  EXPECT_EQ(tapahtuma, std::to_string(k) + " 5 M");
  // Both records went to the other PCs at once.
  ASSERT_EQ(jonossa.size(), 2u);
  EXPECT_EQ(jonossa[0], "<intermediate><class>BY</class><bib>12</bib><type>L</type><point>5</point>"
                        "<elapsed>14:00:00.000</elapsed></intermediate>");
  EXPECT_EQ(jonossa[1], "<intermediate><class>BY</class><bib>12</bib><type>M</type><point>5</point>"
                        "<elapsed>14:56:30.000</elapsed><rank>1</rank><total>56:30.0</total></intermediate>");
  // Apply stores the yards done, and the class's part count follows.
  EXPECT_EQ(kilpailijat[k]->Parts, 5);
  EXPECT_EQ(sarjat[sarja_].Teamsize, 5);
  // Besides the new value, the class is marked as changed in the bit set.
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, sarja_), 0);
  // The class update is queued before the competitor's. A change in this order or an extra message
  // would fail the comparison, as the whole queue is compared.
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (std::vector<std::string>{"sarja Update BY: 60", "kilpailija Update BY 12: 27"}));
}

// A yard recorded elsewhere while the page is shown is not overwritten: the
// new yard follows the last one in the records.
TEST_F(Etappisivut, UusiJaardiSeuraaMuualtaTullutta) {
  const int k = Backyard();
  Jaardit(k, 3);
  Avaa(k, [&](HWND arkki, HWND sivu) {
    // Yard 4 is written straight to the records while the page still shows three yards. It runs
    // from 13:00 to 13:54, that is 46800000 to 50040000.
    ASSERT_GE(Aseta_Sektorin_Alku(k, 4, H10 + 180 * MIN), 0);
    ASSERT_GE(Aseta_Sektorin_Loppu(k, 4, H10 + 234 * MIN), 0);
    pftest::TypeText(sivu, ETAPIT_LAHTO, "14:00:00");
    pftest::TypeText(sivu, ETAPIT_TULO, "14:55:00");
    // Counting from the rows on the page would give 4 and overwrite the yard just stored. The
    // number has to be taken from the records, which gives 5.
    pftest::Click(sivu, ETAPIT_LISAA);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Tietueet(k, 'L'), (std::vector<std::string>{"5 50400000", "4 46800000", "3 43200000", "2 39600000",
                                                        "1 36000000"}));
  EXPECT_EQ(Tietueet(k, 'M'), (std::vector<std::string>{"5 53700000", "4 50040000", "3 46380000", "2 42720000",
                                                        "1 39060000"}));
}

TEST_F(Etappisivut, SuurempaaOsamaaraaEiLasketa) {
  const int k = Backyard();
  // The class already has more parts than this runner has yards. Applying the card may raise the
  // count but must not lower it for the other runners.
  sarjat[sarja_].Teamsize = 9;
  Jaardit(k, 2);
  const int tulos = Avaa(k, [](HWND arkki, HWND) { pftest::Click(arkki, IDOK); });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(kilpailijat[k]->Parts, 2);
  EXPECT_EQ(sarjat[sarja_].Teamsize, 9);
  // Since the class did not change, the queue holds the competitor's update and no class update.
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update BY 12: 27"}));
}

TEST_F(Etappisivut, RajanYlittanytJaardiPaattaaKisanJaTallennusKeskeyttaa) {
  const int k = Backyard();
  Jaardit(k, 2);
  // The third yard runs from 12:00 to 13:05. Jaardit cannot be used for it, as its third yard
  // would last 53 minutes and stay within the limit.
  ASSERT_GE(Aseta_Sektorin_Alku(k, 3, H10 + 120 * MIN), 0);
  ASSERT_GE(Aseta_Sektorin_Loppu(k, 3, H10 + 185 * MIN), 0);  // 65 minutes
  UINT paattynyt = 99;
  const int tulos = Avaa(k, [&](HWND arkki, HWND sivu) {
    // The box is read before any click, so the tick comes from the page's own comparison of the
    // yard times with the class limit.
    paattynyt = IsDlgButtonChecked(sivu, KORTTI_YRITYKSET_TAYNNA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(paattynyt, static_cast<UINT>(BST_CHECKED));
  // OK turns the tick into three flags: the race is over, the runner did not finish and there is
  // no final result. The yard that went over the limit still counts in Parts, which becomes 3.
  const std::uint32_t liput = kilpailijat[k]->Flags;
  EXPECT_NE(liput & TILA_YRITYKSET_TAYNNA, 0u);
  EXPECT_NE(liput & TILA_DNF, 0u);
  EXPECT_NE(liput & TILA_EI_LOPPUTULOSTA, 0u);
  EXPECT_EQ(kilpailijat[k]->Parts, 3);
  // Three yards are the class's part count already.
  EXPECT_EQ(sarjat[sarja_].Teamsize, 3);
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update BY 12: 27 109"}));
}

// A runner who stopped within the limit was marked ended on an earlier card:
// opening the card again and pressing OK changes nothing.
TEST_F(Etappisivut, AiemminMerkittyLoppuEiPurkauduKortilla) {
  const int k = Backyard();
  // Yards of 51 and 52 minutes are within the limit, so the records give no reason to tick the
  // box. The mark has to come from the stored flags, or OK would clear it.
  Jaardit(k, 2);
  kilpailijat[k]->Parts = 2;
  kilpailijat[k]->Flags = TILA_YRITYKSET_TAYNNA | TILA_DNF | TILA_EI_LOPPUTULOSTA;
  const int tulos = Avaa(k, [](HWND arkki, HWND) { pftest::Click(arkki, IDOK); });
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(kilpailijat[k]->Flags, static_cast<std::uint32_t>(TILA_YRITYKSET_TAYNNA | TILA_DNF | TILA_EI_LOPPUTULOSTA));
  // Parts equals the recorded yards and the flags are as before, so the card has nothing to send.
  // The second opening below also starts from this empty queue.
  EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
  // Cleared by hand it is cleared; the DNF the operator sets on the result page.
  Avaa(k, [](HWND arkki, HWND sivu) {
    // The click takes the tick off. Of the three flags just the one behind the box goes; the other
    // two stay until they are changed elsewhere.
    pftest::Click(sivu, KORTTI_YRITYKSET_TAYNNA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(kilpailijat[k]->Flags, static_cast<std::uint32_t>(TILA_DNF | TILA_EI_LOPPUTULOSTA));
  EXPECT_EQ(Jonotetut_Tietuesanomat(), (std::vector<std::string>{"kilpailija Update BY 12: 109"}));
}

TEST_F(Etappisivut, RivinValintaJaMuutaJaTyhjaAika) {
  const int k = Backyard();
  Jaardit(k, 3);
  std::string lahto, tulo, jaardi;
  Avaa(k, [&](HWND arkki, HWND sivu) {
    // Row 1 is the second row, so yard 2 is expected in the fields.
    Valitse(sivu, 1);
    jaardi = Ruutu(sivu, ETAPIT_JAARDI);
    lahto = Ruutu(sivu, ETAPIT_LAHTO);
    tulo = Ruutu(sivu, ETAPIT_TULO);
    // An emptied arrival is stored as 0.
    pftest::TypeText(sivu, ETAPIT_LAHTO, "11:00:05");
    pftest::TypeText(sivu, ETAPIT_TULO, "");
    // The change is stored when the button is clicked, not when the card is applied, so the Cancel
    // that follows does not take it back.
    pftest::Click(sivu, ETAPIT_MUUTA);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(jaardi, "2");
  EXPECT_EQ(lahto, "11:00:00");
  EXPECT_EQ(tulo, "11:52:00");
  // 11:00:05 is 39600000 + 5000 = 39605000. The cleared arrival keeps its record with the value 0,
  // unlike on the Hyrox page, where clearing the in time deletes the record.
  EXPECT_EQ(Tietueet(k, 'L')[1], "2 39605000");
  EXPECT_EQ(Tietueet(k, 'M')[1], "2 0");
  // One correction counts as one change although it writes both the start and the arrival.
  EXPECT_EQ(muutoslaskuri, 1u);
}

TEST_F(Etappisivut, PoistaPoistaaJaardinMolemmatTietueetMyosMuualta) {
  const int k = Backyard();
  Jaardit(k, 3);
  std::vector<std::string> rivit;
  Avaa(k, [&](HWND arkki, HWND sivu) {
    // The yard to delete is taken from the number field; no row is selected here.
    pftest::TypeText(sivu, ETAPIT_JAARDI, "2");
    pftest::Click(sivu, ETAPIT_POISTA);
    rivit = Listaruudun_Rivit(sivu, KORTTI_YRITYSLISTA);
    pftest::Click(arkki, IDCANCEL);
  });
  // The yards after the deleted one keep their numbers, so a gap is left at 2. Yard 3 is still in
  // the records although the list no longer reaches it.
  EXPECT_EQ(Tietueet(k, 'L'), (std::vector<std::string>{"3 43200000", "1 36000000"}));
  EXPECT_EQ(Tietueet(k, 'M'), (std::vector<std::string>{"3 46380000", "1 39060000"}));
  // The list ends at the first yard with neither time.
  EXPECT_EQ(rivit, std::vector<std::string>{"  1:\t10.00.00\t10.51.00\t 51.00\t 51.00\t1"});
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (std::vector<std::string>{
                "<intermediate><class>BY</class><action>Delete</action><type>L</type><point>2</point>"
                "<bib>12</bib></intermediate>",
                "<intermediate><class>BY</class><action>Delete</action><type>M</type><point>2</point>"
                "<bib>12</bib></intermediate>",
            }));
}

// Only a record that was there is deleted on the other PCs too.
TEST_F(Etappisivut, PuuttuvanTietueenPoistoaEiLaheteta) {
  const int k = Backyard();
  Jaardit(k, 2);
  // Yard 3 has a start and no arrival, so deleting it may send a message for type L but none for
  // M. Yard 7 has no records at all and must send nothing.
  ASSERT_GE(Aseta_Sektorin_Alku(k, 3, H10 + 120 * MIN), 0);  // started, not arrived
  Avaa(k, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, ETAPIT_JAARDI, "3");
    pftest::Click(sivu, ETAPIT_POISTA);
    pftest::TypeText(sivu, ETAPIT_JAARDI, "7");
    pftest::Click(sivu, ETAPIT_POISTA);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Tietueet(k, 'L'), (std::vector<std::string>{"2 39600000", "1 36000000"}));
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            std::vector<std::string>{"<intermediate><class>BY</class><action>Delete</action><type>L</type>"
                                     "<point>3</point><bib>12</bib></intermediate>"});
}

// Yards are collected into arrays of 48 + 1: a yard outside 1..48 is refused
// before anything is stored or deleted (key 0 would delete every yard).
TEST_F(Etappisivut, JaardiUlkopuoleltaTorjutaan) {
  // One case: the text typed as the yard number and the button pressed after it.
  struct Tapaus {
    const char* jaardi;
    int nappi;
  };
  // An empty number is refused like 0. The value 300 is far outside the range, but cut to eight
  // bits it would be 44 and look valid, so the check has to come before any narrowing.
  const Tapaus tapaukset[] = {
      {"0", ETAPIT_POISTA}, {"", ETAPIT_POISTA}, {"49", ETAPIT_POISTA}, {"0", ETAPIT_MUUTA}, {"49", ETAPIT_MUUTA},
      {"300", ETAPIT_MUUTA},
  };
  // The competitor is shared by all the cases. Anything one case stored or deleted by mistake
  // would show in the checks of those after it.
  const int k = Backyard();
  Jaardit(k, 2);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.jaardi) + " " + std::to_string(t.nappi));
    // The responder collects messages over the whole test. They are cleared so that exactly one
    // refusal is required in each case.
    vastaaja_.shown.clear();
    Avaa(k, [&t](HWND arkki, HWND sivu) {
      pftest::TypeText(sivu, ETAPIT_JAARDI, t.jaardi);
      // A start time is typed so that the change button would have something to store if the yard
      // number were let through.
      pftest::TypeText(sivu, ETAPIT_LAHTO, "15:00:00");
      pftest::Click(sivu, t.nappi);
      pftest::Click(arkki, IDCANCEL);
    });
    EXPECT_EQ(vastaaja_.Texts(), std::vector<std::string>{"Jaardin numero voi olla 1 - 48"});
    EXPECT_EQ(Tietueet(k, 'L'), (std::vector<std::string>{"2 39600000", "1 36000000"}));
    EXPECT_EQ(Tietueet(k, 'M').size(), 2u);
    EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
    EXPECT_EQ(muutoslaskuri, 0u);
  }
}

TEST_F(Etappisivut, JaardiNeljakymmentakahdeksanOnViimeinen) {
  const int k = Backyard();
  // Yard 47 is the last but one that fits. Many of these yards are over the time limit, which does
  // not matter here: the test looks at the numbering alone.
  Jaardit(k, 47);
  std::vector<std::string> rivit;
  Avaa(k, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, ETAPIT_LAHTO, "10:00:00");
    pftest::TypeText(sivu, ETAPIT_TULO, "10:59:00");
    pftest::Click(sivu, ETAPIT_LISAA);  // yard 48
    // Checked between the two clicks, so that a refusal of yard 48 could not be mistaken for the
    // expected refusal of 49.
    EXPECT_TRUE(vastaaja_.shown.empty());
    pftest::Click(sivu, ETAPIT_LISAA);  // 49: refused
    rivit = Listaruudun_Rivit(sivu, KORTTI_YRITYSLISTA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(vastaaja_.Texts(), std::vector<std::string>{"Jaardin numero voi olla 1 - 48"});
  // The size is asserted first because the next check reads index 47.
  ASSERT_EQ(rivit.size(), 48u);
  EXPECT_EQ(rivit[47].substr(0, 5), " 48:\t");
  // Yard 48 was given an earlier time of day than the yards before it and is still first in the
  // list, so the records are ordered by key and not by time.
  EXPECT_EQ(Tietueet(k, 'L').front(), "48 36000000");
  EXPECT_EQ(kilpailijat[k]->Parts, 48);
}

// The result page's reset deletes every yard and applies the card at once:
// the yards done are those left in the records, not those the page last showed.
TEST_F(Etappisivut, TulostenNollausJattaaJaardeiksiNolla) {
  const int k = Backyard();
  Jaardit(k, 4);
  kilpailijat[k]->Parts = 4;
  std::vector<std::string> rivit;
  UINT paattynyt = 99;
  // The reset asks for confirmation. The answer has to be waiting before the card opens, since the
  // script cannot answer while its own click is still being handled.
  vastaaja_.Queue(IDYES);
  Avaa(k, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, ETAPIT_LAHTO, "14:00:00");
    pftest::TypeText(sivu, ETAPIT_TULO, "14:56:30");
    pftest::Click(sivu, ETAPIT_LISAA);  // yard 5, not yet applied
    // A property sheet creates a page when it is first shown. The result page has to be selected
    // before its window handle can be asked for.
    PropSheet_SetCurSel(arkki, KORTTI_TULOS);
    HWND tulossivu = PropSheet_IndexToHwnd(arkki, KORTTI_TULOS);
    ASSERT_NE(tulossivu, nullptr);
    pftest::Click(tulossivu, TULOS_NOLLAA);
    // Read from the yard page while the result page is on top: the reset must refresh pages that
    // are not visible too.
    rivit = Listaruudun_Rivit(sivu, KORTTI_YRITYSLISTA);
    paattynyt = IsDlgButtonChecked(sivu, KORTTI_YRITYKSET_TAYNNA);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(vastaaja_.Texts(), std::vector<std::string>{"Ajat, ml. väliajat/sakot poistetaan"});
  EXPECT_TRUE(Tietueet(k, 'L').empty());
  EXPECT_TRUE(rivit.empty());
  EXPECT_EQ(paattynyt, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(kilpailijat[k]->Parts, 0);
  // Parts falls to 0 at once, even though the card is closed with Cancel. The class count stays at
  // 3: it neither follows the reset down nor keeps a trace of the five yards shown before it.
  EXPECT_EQ(sarjat[sarja_].Teamsize, 3);
}

TEST_F(Etappisivut, KuvaBackyardSivusta) {
  const int k = Backyard();
  Jaardit(k, 6);
  kilpailijat[k]->Parts = 6;
  Avaa(k, [](HWND arkki, HWND sivu) {
    // Row 5 is the last of the six yards. The picture is meant for looking at, and nothing in it
    // is compared.
    Valitse(sivu, 5);
    pftest::SavePicture(arkki, "urheilijakortti_backyard");
    pftest::Click(arkki, IDCANCEL);
  });
}

// ---- Hyrox ---------------------------------------------------------------------------------------

TEST_F(Etappisivut, HyroxinAsematListataan) {
  const int k = Hyrox();
  Asemat(k, 3);
  // The finish is set directly, without working out a result, so the total on the page has to be
  // formed from the start, the finish and the penalty.
  kilpailijat[k]->Finishtime = H10 + 40 * MIN;
  std::vector<std::string> rivit;
  std::vector<int> datat;
  std::string juoksu, ulos, sakot, kokonaisaika;
  // Starts as true so that the final check fails if the script did not run. It becomes false only
  // when all three buttons are disabled, as they should be before a row is chosen.
  bool napit = true;
  Avaa(k, [&](HWND arkki, HWND sivu) {
    rivit = Listaruudun_Rivit(sivu, KORTTI_YRITYSLISTA);
    datat = Listaruudun_Datat(sivu, KORTTI_YRITYSLISTA);
    juoksu = Ruutu(sivu, HYROX_JUOKSU);
    ulos = Ruutu(sivu, HYROX_ULOS);
    sakot = Ruutu(sivu, HYROX_SAKOT);
    kokonaisaika = Ruutu(sivu, HYROX_KOKONAISAIKA);
    napit = Paalla(sivu, HYROX_MUUTA) || Paalla(sivu, HYROX_POISTA) || Paalla(sivu, HYROX_LISAA);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(rivit, (std::vector<std::string>{
                       "1.I:\t10.00.00\t10.05.00\t\t 5.00\t 5.00",
                       "1.O:\t10.05.00\t10.10.00\t 30\t 5.30\t 10.30",
                       "2.I:\t10.10.00\t10.15.00\t\t 5.00\t 15.30",
                       "2.O:\t10.15.00\t10.20.00\t\t 5.00\t 20.30",
                       "3.I:\t10.20.00\t10.25.00\t\t 5.00\t 25.30",
                       "3.O:\t10.25.00\t10.30.00\t\t 5.00\t 30.30",
                       // The fourth run has started: its row shows, without times of its own.
                       "4.I:\t10.30.00\t\t\t\t 30.30",
                       "4.O:\t\t\t\t\t 30.30",
                   }));
  // Both rows of a station carry its record key as item data, so the page can find the station
  // from whichever row is chosen.
  EXPECT_EQ(datat, (std::vector<int>{1000, 1000, 2000, 2000, 3000, 3000, 4000, 4000}));
  EXPECT_EQ(juoksu, "10:00:00.000");
  // With no station chosen the run and out fields show the start and the finish of the whole race.
  // The total is then 40:00 + 30 s of penalty = 40:30.
  EXPECT_EQ(ulos, "10:40:00.000");
  EXPECT_EQ(sakot, "30");
  EXPECT_EQ(kokonaisaika, "40:30");
  EXPECT_FALSE(napit);
  EXPECT_EQ(Hyrox_Rivin_Tausta(rivit[0].c_str()), RGB(255, 228, 225));
  EXPECT_EQ(Hyrox_Rivin_Tausta(rivit[1].c_str()), RGB(144, 238, 144));
  EXPECT_EQ(Hyrox_Rivin_Tausta("Yhteensä"), RGB(203, 255, 255));
}

TEST_F(Etappisivut, AsemanValintaNayttaaAseman) {
  const int k = Hyrox();
  Asemat(k, 3);
  // Holds what the page shows at one moment. The values are read in the order of the members, so a
  // new field has to be added at the same place in both lists.
  struct Naytto {
    std::string asema, juoksu, sisaan, juoksuaika, ulos, asema_aika, vaihe, sakko, kokonaisaika;
    bool muuta, poista, lisaa;
  } n;
  Avaa(k, [&n](HWND arkki, HWND sivu) {
    Valitse(sivu, 1);  // "1.O:"
    n = {Ruutu(sivu, HYROX_ASEMA),      Ruutu(sivu, HYROX_JUOKSU),   Ruutu(sivu, HYROX_SISAAN),
         Ruutu(sivu, HYROX_JUOKSUAIKA), Ruutu(sivu, HYROX_ULOS),     Ruutu(sivu, HYROX_ASEMA_AIKA),
         Ruutu(sivu, HYROX_VAIHEAIKA),  Ruutu(sivu, HYROX_SAKKO),    Ruutu(sivu, HYROX_KOKONAISAIKA),
         Paalla(sivu, HYROX_MUUTA),     Paalla(sivu, HYROX_POISTA),  Paalla(sivu, HYROX_LISAA)};
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(n.asema, "1");
  EXPECT_EQ(n.juoksu, "10:00:00.000");
  EXPECT_EQ(n.sisaan, "10:05:00.000");
  EXPECT_EQ(n.juoksuaika, "5:00");
  EXPECT_EQ(n.ulos, "10:10:00.000");
  EXPECT_EQ(n.asema_aika, "5:00");
  // The phase time is run plus station, 5:00 + 5:00 = 10:00, without the penalty. The total adds
  // the 30 seconds and gives 10:30.
  EXPECT_EQ(n.vaihe, "10:00");
  EXPECT_EQ(n.sakko, "30.0");
  EXPECT_EQ(n.kokonaisaika, "10:30");
  // Choosing a row allows deletion at once, while the change button waits for an edit in a field.
  EXPECT_FALSE(n.muuta);
  EXPECT_TRUE(n.poista);
  EXPECT_FALSE(n.lisaa);
}

TEST_F(Etappisivut, TyhjennettySisaanaikaPoistaaAsemanTietueen) {
  const int k = Hyrox();
  Asemat(k, 3);
  std::string sisaan;
  // The starting values are the opposites of the expected ones, so a script that stopped early
  // cannot pass by chance.
  bool muuta_ennen = true, muuta_jalkeen = false;
  Avaa(k, [&](HWND arkki, HWND sivu) {
    Valitse(sivu, 4);  // "3.I:"
    sisaan = Ruutu(sivu, HYROX_SISAAN);
    muuta_ennen = Paalla(sivu, HYROX_MUUTA);
    // Clearing the field is an edit like any other and enables the change button. An empty in time
    // then means that the record is deleted, not stored as 0.
    pftest::TypeText(sivu, HYROX_SISAAN, "");
    muuta_jalkeen = Paalla(sivu, HYROX_MUUTA);
    pftest::Click(sivu, HYROX_MUUTA);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(sisaan, "10:25:00.000");
  EXPECT_FALSE(muuta_ennen);
  EXPECT_TRUE(muuta_jalkeen);
  EXPECT_EQ(Tietueet(k, 'I'), (std::vector<std::string>{"2000 36900000", "1000 36300000"}));
  // The out record of station 3 stays, because just the cleared time is deleted and not the whole
  // station.
  EXPECT_EQ(Tietueet(k, 'O').size(), 3u);
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            std::vector<std::string>{"<intermediate><class>HX</class><action>Delete</action><type>I</type>"
                                     "<point>3.000 km</point><bib>12</bib></intermediate>"});
  EXPECT_EQ(muutoslaskuri, 1u);
}

// The penalty goes to the ring and the history with its station number, as
// the in and out times do.
TEST_F(Etappisivut, UusiAsemaJaSakkoKerrotaanAsemanNumerolla) {
  const int k = Hyrox();
  Asemat(k, 1);
  std::vector<std::string> jonossa;
  std::string tapahtuma;
  Avaa(k, [&](HWND arkki, HWND sivu) {
    // The station is given by typing its number, with no row selected. Number 2 becomes the record
    // key 2 x 1000 = 2000.
    pftest::TypeText(sivu, HYROX_ASEMA, "2");
    pftest::TypeText(sivu, HYROX_SISAAN, "10:15:00.250");
    pftest::TypeText(sivu, HYROX_ULOS, "10:21:00.000");
    pftest::TypeText(sivu, HYROX_SAKKO, "12.5");
    pftest::Click(sivu, HYROX_LISAA);
    tapahtuma = Uusin_Tapahtuma();
    jonossa = Jonotetut_Tietuesanomat();
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Tietueet(k, 'I').front(), "2000 36900250");
  EXPECT_EQ(Tietueet(k, 'O').front(), "2000 37260000");
  EXPECT_EQ(Tietueet(k, 'D').front(), "2000 12500");
  // The in, out and penalty records are stored in that order, so the penalty is the newest event.
  // Its point is the station number 2, not the record key 2000.
  EXPECT_EQ(tapahtuma, std::to_string(k) + " 2 D");
  ASSERT_EQ(jonossa.size(), 3u);
  EXPECT_NE(jonossa[0].find("<type>I</type><point>2.000 km</point><elapsed>10:15:00.250</elapsed>"),
            std::string::npos)
      << jonossa[0];
  // The penalty goes out as plain seconds, 12.500, whereas the in time has the form of a time of
  // day.
  EXPECT_NE(jonossa[2].find("<type>D</type><point>2.000 km</point><elapsed>12.500</elapsed>"), std::string::npos)
      << jonossa[2];
}

// Commands the class's finish-follow window got: "command competitor class".
std::vector<std::string> maalikomennot;
// Unpacks the command from the low word, the competitor from the high word and the class from
// lParam. It collects to a global because a window procedure has no access to the test's locals.
LRESULT Maaliikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_COMMAND)
    maalikomennot.push_back(std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)) + " " +
                            std::to_string(lParam));
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// A penalty given on the card to a finished competitor changes the result:
// the class is ranked again and its finish-follow window is told.
TEST_F(Etappisivut, SakkoMaaliintulleelleJarjestaaSarjanUudelleen) {
  const int k = Hyrox();
  sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[sarja_].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  const int toinen = Lisaa_Kilpailija(sarja_, 13, "Toivo Toinen", 0);
  ASSERT_GE(toinen, 0);
  kilpailijat[toinen]->Starttime = H10;
  // The rival finishes 20 seconds behind. A 30 second penalty is therefore enough to swap the two:
  // 2400000 + 30000 = 2430000 against 2420000.
  kilpailijat[toinen]->Finishtime = H10 + 40 * MIN + 20000;
  kilpailijat[k]->Finishtime = H10 + 40 * MIN;
  // Station 1 needs its in and out records so that the list has a row the penalty can be given on.
  ASSERT_GE(Aseta_Aikatietue(k, 1000, H10 + 5 * MIN, AT_ASEMALLE), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 1000, H10 + 10 * MIN, AT_ASEMALTA), 0);
  // The results have to be worked out for both competitors before the ranking, which compares
  // them. The asserts after it fix the order that the penalty must turn round.
  Laske_Kilpailijan_Tulos(k, sarja_);
  Laske_Kilpailijan_Tulos(toinen, sarja_);
  Laske_Sarjan_Sijat(sarja_, nullptr);
  ASSERT_EQ(kilpailijat[k]->Totaltime, 2400000);
  ASSERT_EQ(kilpailijat[toinen]->Totaltime, 2420000);
  ASSERT_EQ(kilpailijat[k]->Rank, 1);
  ASSERT_EQ(kilpailijat[toinen]->Rank, 2);
  HWND maaliikkuna = Luo_Testi_Ikkuna("EtappisivunMaaliikkuna", Maaliikkunan_Proseduuri);
  ASSERT_NE(maaliikkuna, nullptr);
  // The window is attached after the first ranking and the collected commands are cleared, so that
  // what is received comes from the card.
  sarjat[sarja_].FinishWindow = maaliikkuna;
  maalikomennot.clear();
  Avaa(k, [](HWND arkki, HWND sivu) {
    Valitse(sivu, 1);  // "1.O:"
    pftest::TypeText(sivu, HYROX_SAKKO, "30.0");
    pftest::Click(sivu, HYROX_MUUTA);
    pftest::Click(arkki, IDCANCEL);
  });
  // Lets messages still waiting for the finish window arrive before it is taken away.
  pftest::Pump();
  // The class must let go of the handle before the window is destroyed, or later code could send
  // to a window that no longer exists.
  sarjat[sarja_].FinishWindow = nullptr;
  DestroyWindow(maaliikkuna);
  EXPECT_EQ(Tietueet(k, 'D'), std::vector<std::string>{"1000 30000"});
  EXPECT_EQ(kilpailijat[k]->Totaltime, 2430000);
  EXPECT_EQ(kilpailijat[k]->Rank, 2);
  EXPECT_EQ(kilpailijat[toinen]->Rank, 1);
  // Both ranks changed, yet exactly one command is expected, and it names the competitor who got
  // the penalty.
  EXPECT_EQ(maalikomennot, std::vector<std::string>{"1132 " + std::to_string(k) + " " + std::to_string(sarja_)});
}

TEST_F(Etappisivut, PoistoPoistaaAsemanKaikkiTietueet) {
  const int k = Hyrox();
  Asemat(k, 2);
  // Asemat gives a penalty to station 1 alone. This one makes station 2 complete, so the deletion
  // has all three record types to remove.
  ASSERT_GE(Aseta_Aikatietue(k, 2000, 15000, AT_ASEMASAKKO), 0);
  Avaa(k, [](HWND arkki, HWND sivu) {
    Valitse(sivu, 2);  // "2.I:"
    pftest::Click(sivu, HYROX_POISTA);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Tietueet(k, 'I'), std::vector<std::string>{"1000 36300000"});
  EXPECT_EQ(Tietueet(k, 'O'), std::vector<std::string>{"1000 36600000"});
  EXPECT_EQ(Tietueet(k, 'D'), std::vector<std::string>{"1000 30000"});
  EXPECT_EQ(Jonotetut_Tietuesanomat().size(), 3u);
}

// Stations come from the class's count, cut to eight; without a spacing
// every station's key would be 0, which a deletion takes as any key.
TEST_F(Etappisivut, AsemaLuokanUlkopuoleltaJaNollavaliOhitetaan) {
  // One case: a name for the trace, the class's station count and spacing, the station typed, and
  // the button pressed.
  struct Tapaus {
    const char* nimi;
    int asemia;
    std::uint32_t vali;
    const char* asema;
    int nappi;
  };
  const Tapaus tapaukset[] = {
      {"viides neljästä", 4, 1000, "5", HYROX_LISAA},
      {"yhdeksäs", 300, 1000, "9", HYROX_LISAA},
      {"nolla", 4, 1000, "0", HYROX_MUUTA},
      {"poisto yhdeksäs", 300, 1000, "9", HYROX_POISTA},
      {"ilman väliä lisäys", 4, 0, "1", HYROX_LISAA},
      {"ilman väliä poisto", 4, 0, "1", HYROX_POISTA},
  };
  const int k = Hyrox();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Poista_Aikatietueet(k, 0, 0);
    // Nine stations are stored, one more than the page handles, so that a deletion of station 9
    // would have real records to hit if it were let through.
    for (int i = 1; i <= 9; ++i) {
      const std::uint32_t sisaan = H10 + static_cast<std::uint32_t>(2 * i) * MIN;
      ASSERT_GE(Aseta_Aikatietue(k, i * 1000, sisaan, AT_ASEMALLE), 0);
      ASSERT_GE(Aseta_Aikatietue(k, i * 1000, sisaan + MIN, AT_ASEMALTA), 0);
    }
    // The class is changed after the records are in place. They keep their keys 1000 to 9000 even
    // in the cases where the spacing is 0.
    sarjat[sarja_].HyroxPhase = static_cast<std::uint16_t>(t.asemia);
    sarjat[sarja_].Distance = t.vali;
    // Queue and counter are emptied after the preparations, so anything found in them afterwards
    // was caused by the page.
    Tyhjenna_Verkkojono();
    muutoslaskuri = 0;
    int riveja = -1;
    Avaa(k, [&](HWND arkki, HWND sivu) {
      riveja = static_cast<int>(SendDlgItemMessage(sivu, KORTTI_YRITYSLISTA, LB_GETCOUNT, 0, 0));
      pftest::TypeText(sivu, HYROX_ASEMA, t.asema);
      // An empty in time would mean a deletion if the typed station were accepted, which makes a
      // wrongly accepted 0 visible in the record counts.
      pftest::TypeText(sivu, HYROX_SISAAN, "");
      pftest::Click(sivu, t.nappi);
      pftest::Click(arkki, IDCANCEL);
    });
    EXPECT_EQ(Tietueet(k, 'I').size(), 9u);
    EXPECT_EQ(Tietueet(k, 'O').size(), 9u);
    EXPECT_TRUE(Jonotetut_Tietuesanomat().empty());
    EXPECT_EQ(muutoslaskuri, 0u);
    if (t.asemia == 300) {
      // The count of 300 is cut to 8 stations, and two rows for each make 16.
      EXPECT_EQ(riveja, 16);  // eight stations listed
    }
  }
}

TEST_F(Etappisivut, YhdeksanKierroksenLuokallaListaOnTyhja) {
  const int k = Hyrox();
  Asemat(k, 2);
  // Two stations have records, so the empty list follows from the lap count of 9 and not from
  // missing data.
  sarjat[sarja_].TotalLaps = 9;
  // A valid count is never negative, so -1 tells a script that did not run from a list that is
  // empty.
  int riveja = -1;
  Avaa(k, [&riveja](HWND arkki, HWND sivu) {
    riveja = static_cast<int>(SendDlgItemMessage(sivu, KORTTI_YRITYSLISTA, LB_GETCOUNT, 0, 0));
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(riveja, 0);
}

TEST_F(Etappisivut, KuvaHyroxSivusta) {
  const int k = Hyrox();
  Asemat(k, 4);
  kilpailijat[k]->Finishtime = H10 + 48 * MIN;
  Avaa(k, [](HWND arkki, HWND sivu) {
    Valitse(sivu, 3);
    // The owner-drawn rows show their colours.
    HWND lista = GetDlgItem(sivu, KORTTI_YRITYSLISTA);
    RECT alue{};
    GetClientRect(lista, &alue);
    // Counts pixels that are really on the screen, which proves that the list draws its rows in
    // the colours Hyrox_Rivin_Tausta gives and not just that the function returns them.
    EXPECT_GT(pftest::ShownPixelsOf(lista, alue, RGB(255, 228, 225)), 0);
    EXPECT_GT(pftest::ShownPixelsOf(lista, alue, RGB(144, 238, 144)), 0);
    pftest::SavePicture(arkki, "urheilijakortti_hyrox");
    pftest::Click(arkki, IDCANCEL);
  });
}

}  // namespace
