// The result page of the athlete card: what Apply stores and marks, the
// buttons that give a time back, recompute at once and wipe the times.
#include "competitors/kortin_tulossivu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "classes/kommentit.h"
#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/korkeushypyt.h"
#include "splits/sakot.h"
#include "splits/valiaikasanomat.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// The times the card gives back to the main window's time list.
std::vector<std::pair<WPARAM, LPARAM>> palautetut;

// Acts as the main window behind the card. It records each returned time on arrival and still
// hands the message to DefWindowProc, so the list grows only when messages are really delivered to
// this window.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_AIKA_NUMEROLLA) palautetut.emplace_back(wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// 'X' is 0x58, so the value is 0x00580000: the channel sits in the high word and a zero low word
// means no bib.
constexpr WPARAM KANAVA_X = static_cast<WPARAM>('X') << 16;  // channel 'X', no bib
// Ten o'clock in milliseconds from midnight: 10 * 3600 * 1000. Times in the tests are written as
// this base plus an offset in milliseconds.
constexpr std::uint32_t KLO_10 = 36000000;

class Tulossivu : public Kisatesti {
 protected:
  // The order matters. Nollaa turns tietueiden_jako off, so it has to run before the line that
  // turns it on, and the pages and dialogs are registered before any card is opened.
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa();
    tietueiden_jako = true;
    Rekisteroi_Kortin_Sivut();
    Rekisteroi_Kommenttidialogit();
    // The comment sections go to the settings file named after the window's race file.
    paaikkuna = Luo_Testi_Ikkuna("TulossivunPaaikkuna", Ikkunaproseduuri, Polku("kisa.dat").c_str(), 300, 200);
    ASSERT_NE(paaikkuna, nullptr);
    aika_ = Tee_Testisarja("H21");
    pisteet_ = Tee_Testisarja("PIST");
    sarjat[aika_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[aika_].Precision = '>';
    // The index is checked because the class list starts empty: the first competitor must get
    // index 0, and the tests reach the record through this index.
    eka_ = Lisaa_Kilpailija(aika_, 12, "Matti Meikäläinen", 0);
    ASSERT_EQ(eka_, 0);
    // The change count, the change marks and the message queue are emptied after the competitor
    // has been added, so that a test sees just what the card itself marks and sends.
    muutoslaskuri = 0;
    std::memset(muutetut_kilpailijat, 0, static_cast<std::size_t>(Maximi + 15) / 8);
    Tyhjenna_Verkkojono();
  }
  // Scripts are dropped first, so that one left unused by a failed test cannot run on a dialog of
  // the next test. The base class is torn down last, in the reverse order of SetUp.
  void TearDown() override {
    pftest::ClearDialogScripts();
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Nollaa();
    Kisatesti::TearDown();
  }
  // Puts back the globals that outlive a single card: the open card's record and page state, the
  // "from the result" choice and the given-back times. It runs both before and after a test, so
  // neither an earlier test nor this one leaks state.
  static void Nollaa() {
    tietueiden_jako = false;
    tulossivu_laske_tuloksesta = false;
    asetustiedosto[0] = '\0';
    palautetut.clear();
    kortin_tietue = nullptr;
    kortin_kilpailija = EI_KORTTIA;
    kortin_viimeinen_sivu = 0;
    kortin_sivu_valmis = 0;
    std::memset(kortin_sivu_taytetty, 0, sizeof kortin_sivu_taytetty);
    std::memset(kortin_muutokset, 0, sizeof kortin_muutokset);
  }

  // Opens the card at the result page and runs the script on the page.
  int Avaa(int karsina, const std::function<void(HWND arkki, HWND sivu)>& skripti) {
    // The script is registered before the card is opened, because the opening call returns only
    // when the card has been closed. The lambda keeps a reference to skripti, which is valid just
    // for the duration of this call. A failed ASSERT_NE leaves the lambda alone, so the script is
    // then skipped while the test goes on.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&skripti](HWND arkki) {
      HWND sivu = PropSheet_IndexToHwnd(arkki, KORTTI_TULOS);
      ASSERT_NE(sivu, nullptr);
      skripti(arkki, sivu);
    });
    // The tests rely on this result: 0 when the card is cancelled with nothing stored, 1 after OK,
    // and also 1 when Cancel follows a button that has already stored something.
    const int tulos = Avaa_Urheilijakortti(paaikkuna, karsina, KORTTI_TULOS, 0);
    // Delivers what is still waiting in the message queue, so that a time given back by posting is
    // in palautetut before the caller looks.
    pftest::Pump();
    return tulos;
  }
  // Types into the fields and presses OK.
  int Kirjoita_Ja_Ok(int karsina, std::vector<std::pair<int, std::string>> kentat) {
    return Avaa(karsina, [&kentat](HWND arkki, HWND sivu) {
      // The fields are typed in the order given, on the result page, while OK belongs to the sheet
      // around it. That is why the two calls take different windows.
      for (const auto& [id, teksti] : kentat) pftest::TypeText(sivu, id, teksti);
      pftest::Click(arkki, IDOK);
    });
  }
  // Reads a field as it stands on the page. The buffer holds 79 characters and the terminator;
  // longer text is cut, which is ample for times and points.
  static std::string Teksti(HWND sivu, int id) {
    char t[80] = "";
    GetDlgItemText(sivu, id, t, sizeof t);
    return t;
  }

  // The record messages sent since the last call.
  static std::vector<std::string> Lahetetyt() {
    // The messages are copied before the queue is emptied, so each call starts a new period. Tests
    // also call it for this effect alone, ignoring the result, to drop messages between cases.
    std::vector<std::string> sanomat = Jonotetut_Tietuesanomat();
    Tyhjenna_Verkkojono();
    return sanomat;
  }
  // Gives the record itself, not a copy: tests both prepare the competitor and read what the card
  // stored through it.
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // Builds the whole expected message for the test's competitor from a list of field numbers
  // separated by spaces, such as "109 110". Comparing against it proves that no other field was
  // sent along.
  std::string Muutos(const std::string& kentat) { return Kuvattu_Muutos(eka_, kentat); }

  int aika_ = 0;
  int pisteet_ = 0;
  int eka_ = -1;
  // Answers the question boxes in place of the user. Answers are queued before the card is opened,
  // and the questions that were shown can be read afterwards.
  pftest::ScriptedResponder vastaaja_;
};

// In a points class the finish field is read as a number, not as a clock time. Without a separator
// the number is taken as it is, so "12" gives 12. With one, the whole part is multiplied by 100
// and the digits after it are added as a number: "12,50" gives 1250 and "7.5" gives 7 * 100 + 5 =
// 705. Comma and point both work, and empty or unreadable text gives 0.
TEST_F(Tulossivu, PisteSarjanMaaliaikaLuetaanPisteina) {
  K(eka_).ClassID = static_cast<std::int16_t>(pisteet_);
  struct Tapaus {
    const char* teksti;
    std::uint32_t maali;
  };
  const Tapaus tapaukset[] = {{"12", 12}, {"12,50", 1250}, {"7.5", 705}, {"", 0}, {"abc", 0}};
  for (const Tapaus& t : tapaukset) {
    // 99 differs from every expected value, so each row is a real change. It also shows that the
    // empty and unreadable texts store 0 instead of leaving the old value.
    K(eka_).Finishtime = 99;
    EXPECT_EQ(Kirjoita_Ja_Ok(eka_, {{TULOS_MAALIAIKA, t.teksti}}), 1) << t.teksti;
    EXPECT_EQ(K(eka_).Finishtime, t.maali) << t.teksti;
    const std::vector<std::string> lahetetty = Lahetetyt();
    ASSERT_EQ(lahetetty.size(), 1u) << t.teksti;
    // The leading space keeps the match at the start of a field number. The field is searched for,
    // not compared as a whole message, so other fields may travel with it.
    EXPECT_NE(lahetetty[0].find(" 104"), std::string::npos) << lahetetty[0];
  }
}

TEST_F(Tulossivu, NegatiivinenPistetulosPitaaEtumerkkinsa) {
  K(eka_).ClassID = static_cast<std::int16_t>(pisteet_);
  // The row "-0,50" is the delicate one: its whole part is zero and carries no sign as a number,
  // so the minus has to be taken from the text to get -50 and not 50.
  const std::pair<const char*, std::int32_t> tapaukset[] = {{"-12,50", -1250}, {"-0,50", -50}, {"-3", -3}};
  for (const auto& [teksti, odotettu] : tapaukset) {
    K(eka_).Statresult = 99;
    EXPECT_EQ(Kirjoita_Ja_Ok(eka_, {{TULOS_SB, teksti}}), 1) << teksti;
    EXPECT_EQ(K(eka_).Statresult, odotettu) << teksti;
    Lahetetyt();
  }
}

TEST_F(Tulossivu, AikasarjanMaaliaikaLuetaanAikanaJaKoskematonKenttaEiMuutu) {
  K(eka_).Starttime = KLO_10;
  // 30 minutes and 123 ms after the start. The last digits cannot be seen in tenths, so storing
  // the shown text back would lose them.
  K(eka_).Finishtime = KLO_10 + 1800123;
  // Shown at the class's tenths.
  K(eka_).Statresult = 2401357;
  // A field left as shown keeps every millisecond, even after a second Apply.
  EXPECT_EQ(Avaa(eka_, [](HWND arkki, HWND) {
              // Apply stores the page once and OK stores it again. The second round must also
              // recognise the fields as untouched, otherwise the milliseconds would vanish there.
              EXPECT_TRUE(PropSheet_Apply(arkki));
              pftest::Click(arkki, IDOK);
            }),
            1);
  EXPECT_EQ(K(eka_).Finishtime, KLO_10 + 1800123);
  EXPECT_EQ(K(eka_).Starttime, KLO_10);
  EXPECT_EQ(K(eka_).Statresult, 2401357);
  for (const std::string& sanoma : Lahetetyt()) EXPECT_EQ(sanoma.find(" 21"), std::string::npos) << sanoma;
  // A typed time does replace the stored one: 31 min 2.5 s past ten is 1862500 ms after KLO_10.
  EXPECT_EQ(Kirjoita_Ja_Ok(eka_, {{TULOS_MAALIAIKA, "10.31.02,5"}}), 1);
  EXPECT_EQ(K(eka_).Finishtime, KLO_10 + 1862500u);
}

// With the choice on, the finish is built backwards from a typed result: start, plus the credit in
// Penalty, plus the result, plus the penalties turned into time. Here that is 36000000 + 5000 +
// 1800000 + 120000, where the last term is 2 penalties of 60 seconds.
TEST_F(Tulossivu, LaskeTuloksestaLisaaLahdonHyvityksenJaSakot) {
  Sarja& s = sarjat[aika_];
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  s.PenaltyBaseValue = 60;
  K(eka_).Starttime = KLO_10;
  K(eka_).Penalty = 5000;
  ASSERT_GE(Aseta_Sakkotietue(eka_, 2500, 2, 0), 0);
  // Guards the sum below: the expected 120000 ms holds only if the record really counts as two
  // penalties.
  ASSERT_EQ(Sakkojen_Summa(eka_), 2);
  tulossivu_laske_tuloksesta = true;
  bool tulos_kaytossa = false;
  EXPECT_EQ(Avaa(eka_,
                 [&](HWND arkki, HWND sivu) {
                   // The state is noted inside the script because the page's windows are gone once
                   // the card has closed. The starting value false makes the test fail if the
                   // script did not run.
                   tulos_kaytossa = IsWindowEnabled(GetDlgItem(sivu, TULOS_TULOS)) != FALSE;
                   pftest::TypeText(sivu, TULOS_TULOS, "0.30.00,0");
                   pftest::Click(arkki, IDOK);
                 }),
            1);
  EXPECT_TRUE(tulos_kaytossa);
  EXPECT_EQ(K(eka_).Finishtime, 36000000u + 5000u + 1800000u + 120000u);
  // The choice is kept for the next card.
  EXPECT_TRUE(tulossivu_laske_tuloksesta);
}

// Rank and time points are stored only when they differ clearly from the old value: from 10.0,
// both 10.05 and 10.09 are ignored and keep 10.0, while 10.2 and 9.5 are stored and sent.
TEST_F(Tulossivu, PisteetJaKynnykset) {
  struct Tapaus {
    int id;
    const char* teksti;
    // Reads the member that belongs to the row's field, so one loop can check three different
    // members.
    std::function<float(const Kilpailija&)> arvo;
    float odotettu;
    const char* kentat;  // "" nothing sent
  };
  const auto sija = [](const Kilpailija& k) { return k.Rankpoints; };
  const auto aikap = [](const Kilpailija& k) { return k.Timepoints; };
  const auto pist = [](const Kilpailija& k) { return k.Points; };
  const Tapaus tapaukset[] = {
      {TULOS_SIJAPISTEET, "10,05", sija, 10.0f, ""},
      {TULOS_SIJAPISTEET, "10.09", sija, 10.0f, ""},
      {TULOS_SIJAPISTEET, "10,20", sija, 10.2f, "22"},
      {TULOS_AIKAPISTEET, "10,05", aikap, 10.0f, ""},
      {TULOS_AIKAPISTEET, "9.5", aikap, 9.5f, "17"},
      // Points are stored on any difference.
      {TULOS_PISTEET, "10,001", pist, 10.001f, "111"},
      {TULOS_PISTEET, "10", pist, 10.0f, ""},
  };
  // A finished competitor: the recomputation keeps its points.
  K(eka_).ClassID = static_cast<std::int16_t>(pisteet_);
  K(eka_).Finishtime = 1500;
  K(eka_).Totaltime = 1500;
  for (const Tapaus& t : tapaukset) {
    // All three values go back to 10 for each row, since the threshold is measured from the stored
    // value and an earlier row may have changed it.
    K(eka_).Rankpoints = 10.0f;
    K(eka_).Timepoints = 10.0f;
    K(eka_).Points = 10.0f;
    EXPECT_EQ(Kirjoita_Ja_Ok(eka_, {{t.id, t.teksti}}), 1) << t.teksti;
    EXPECT_FLOAT_EQ(t.arvo(K(eka_)), t.odotettu) << t.teksti;
    const std::vector<std::string> lahetetty = Lahetetyt();
    // Opening the card and pressing OK still returns 1 when nothing is sent, so the return value
    // alone does not tell that a field changed.
    if (t.kentat[0] == '\0')
      EXPECT_TRUE(lahetetty.empty()) << t.teksti;
    else
      EXPECT_EQ(lahetetty, (std::vector<std::string>{Muutos(t.kentat)})) << t.teksti;
  }
}

TEST_F(Tulossivu, HylattyPitaaTilansaKunVainPisteetMuuttuvat) {
  // Without times, and with times that would otherwise give a result.
  for (const std::uint32_t maali : {0u, KLO_10 + 1500000u}) {
    K(eka_).Starttime = maali != 0 ? KLO_10 : 0;
    K(eka_).Finishtime = maali;
    K(eka_).Totaltime = 0;
    K(eka_).Flags = TILA_DSQ | TILA_EI_LOPPUTULOSTA;
    K(eka_).Points = 1.0f;
    std::uint32_t tila = 0;
    std::int32_t tulos = -1;
    EXPECT_EQ(Avaa(eka_,
                   [&](HWND arkki, HWND sivu) {
                     pftest::TypeText(sivu, TULOS_PISTEET, "3,5");
                     EXPECT_TRUE(PropSheet_Apply(arkki));
                     // As stored by the page, before anything ranks the class.
                     tila = K(eka_).Flags;
                     tulos = K(eka_).Totaltime;
                     pftest::Click(arkki, IDOK);
                   }),
              1);
    EXPECT_EQ(tila & (TILA_DSQ | TILA_EI_LOPPUTULOSTA), TILA_DSQ | TILA_EI_LOPPUTULOSTA) << maali;
    EXPECT_EQ(tulos, 0) << maali;
    EXPECT_EQ(K(eka_).Totaltime, 0) << maali;
    EXPECT_FLOAT_EQ(K(eka_).Points, 3.5f);
    // Only the points field may go out. A status or result number in the message would mean that
    // the recomputation had touched the disqualified competitor.
    EXPECT_EQ(Lahetetyt(), (std::vector<std::string>{Muutos("111")})) << maali;
  }
}

// Each box that ends a race sets two bits: its own and TILA_EI_LOPPUTULOSTA, which marks that
// there is no final result.
TEST_F(Tulossivu, KeskeyttavaTilaAsettaaBitinNolla) {
  struct Tapaus {
    int ruutu;
    std::uint32_t bitti;
  };
  const Tapaus tapaukset[] = {{TULOS_DSQ, TILA_DSQ}, {TULOS_DNF, TILA_DNF}, {TULOS_DNS, TILA_DNS},
                              {TULOS_NPS, TILA_NPS}, {TULOS_CSP, TILA_CSP}};
  for (const Tapaus& t : tapaukset) {
    K(eka_).Flags = 0;
    EXPECT_EQ(Avaa(eka_,
                   [&t](HWND arkki, HWND sivu) {
                     // A click toggles the box. The flags were zeroed above, so the box starts
                     // empty and the click ticks it; in the last part of the test the box starts
                     // ticked and the same click clears it.
                     pftest::Click(sivu, t.ruutu);
                     pftest::Click(arkki, IDOK);
                   }),
              1);
    EXPECT_EQ(K(eka_).Flags & (t.bitti | TILA_EI_LOPPUTULOSTA), t.bitti | TILA_EI_LOPPUTULOSTA) << t.ruutu;
    EXPECT_EQ(Lahetetyt(), (std::vector<std::string>{Muutos("109")})) << t.ruutu;
  }
  // Cleared again: the bit goes and nothing keeps the result open.
  K(eka_).Flags = TILA_DNF | TILA_EI_LOPPUTULOSTA;
  K(eka_).Starttime = KLO_10;
  // A finish one minute after the start gives a valid result, so once DNF is cleared the no-result
  // bit has no reason to remain.
  K(eka_).Finishtime = KLO_10 + 60000;
  EXPECT_EQ(Avaa(eka_,
                 [](HWND arkki, HWND sivu) {
                   pftest::Click(sivu, TULOS_DNF);
                   pftest::Click(arkki, IDOK);
                 }),
            1);
  EXPECT_EQ(K(eka_).Flags & (TILA_DNF | TILA_EI_LOPPUTULOSTA), 0u);
}

// The button only empties the field. The time goes back to the main window when the card is
// stored, so a cancelled card must leave the record, the message queue and the time list as they
// were.
TEST_F(Tulossivu, PeruttuAikaPalaaAikalistaanVastaTallennettaessa) {
  struct Tapaus {
    const char* nimi;
    int nappi;
    int kentta;
    // Points to the member that the button clears, so the same checks serve both the start and the
    // finish.
    std::uint32_t Kilpailija::*aika;
    bool tuloksesta;  // "Laske tuloksesta" left on from an earlier card
  };
  const Tapaus tapaukset[] = {
      {"lähtö", TULOS_PERUUTA_LAHTO, TULOS_LAHTOAIKA, &Kilpailija::Starttime, false},
      {"maali", TULOS_PERUUTA_MAALI, TULOS_MAALIAIKA, &Kilpailija::Finishtime, false},
      {"maali tuloksesta", TULOS_PERUUTA_MAALI, TULOS_MAALIAIKA, &Kilpailija::Finishtime, true},
  };
  for (const Tapaus& t : tapaukset) {
    // The row with the choice on guards a conflict: the finish has just been withdrawn, and
    // computing it again from the untouched result would bring it back.
    tulossivu_laske_tuloksesta = t.tuloksesta;
    for (const int lopetus : {IDCANCEL, IDOK}) {
      // The times and flags are set anew for each round, because the OK round of the previous row
      // has cleared some of them.
      K(eka_).Starttime = KLO_10;
      K(eka_).Finishtime = KLO_10 + 754321;
      K(eka_).Flags = TILA_TODELLINEN_LAHTOAIKA | TILA_ODOTTAA_MAALIKAMERAA;
      const std::uint32_t aika = K(eka_).*t.aika;
      palautetut.clear();
      Tyhjenna_Verkkojono();
      std::string kentta = "?";
      // 99 is a value the list size cannot reach here, so a later 0 proves that the script ran and
      // that nothing had been given back by then.
      std::size_t ennen_tallennusta = 99;
      const int tulos = Avaa(eka_, [&](HWND arkki, HWND sivu) {
        pftest::Click(sivu, t.nappi);
        kentta = Teksti(sivu, t.kentta);
        // Delivers waiting messages while the card is still open. Without this a time posted too
        // early would be counted as arriving after the save.
        pftest::Pump();
        ennen_tallennusta = palautetut.size();
        pftest::Click(arkki, lopetus);
      });
      const std::string tapaus = std::string(t.nimi) + (lopetus == IDOK ? " OK" : " Peruuta");
      EXPECT_EQ(kentta, "") << tapaus;
      EXPECT_EQ(ennen_tallennusta, 0u) << tapaus;
      if (lopetus == IDCANCEL) {
        EXPECT_EQ(tulos, 0) << tapaus;
        EXPECT_EQ(K(eka_).*t.aika, aika) << tapaus;
        EXPECT_TRUE(palautetut.empty()) << tapaus;
        EXPECT_TRUE(Lahetetyt().empty()) << tapaus;
      } else {
        EXPECT_EQ(tulos, 1) << tapaus;
        EXPECT_EQ(K(eka_).*t.aika, 0u) << tapaus;
        const std::vector<std::string> lahetetty = Lahetetyt();
        ASSERT_EQ(lahetetty.size(), 1u) << tapaus;
        EXPECT_NE(lahetetty[0].find(t.nappi == TULOS_PERUUTA_LAHTO ? " 103" : " 104"), std::string::npos)
            << lahetetty[0];
        // The time comes back exactly as recorded, with all its milliseconds (10:12:34.321 here),
        // and without a bib, so that the time list can give it to another competitor.
        EXPECT_EQ(palautetut, (std::vector<std::pair<WPARAM, LPARAM>>{{KANAVA_X, static_cast<LPARAM>(aika)}}))
            << tapaus;
      }
    }
  }
  // The buttons clear their boxes too.
  EXPECT_EQ(K(eka_).Flags & TILA_ODOTTAA_MAALIKAMERAA, 0u);
}

// The withdrawn time is remembered from the click to the first save and must be forgotten there.
// Otherwise each further save of the same card would add the same time to the list again.
TEST_F(Tulossivu, PeruttuAikaPalautetaanKerranVaikkaTallennetaanKahdesti) {
  K(eka_).Starttime = KLO_10;
  EXPECT_EQ(Avaa(eka_,
                 [](HWND arkki, HWND sivu) {
                   pftest::Click(sivu, TULOS_PERUUTA_LAHTO);
                   EXPECT_TRUE(PropSheet_Apply(arkki));
                   pftest::Click(arkki, IDOK);
                 }),
            1);
  EXPECT_EQ(palautetut, (std::vector<std::pair<WPARAM, LPARAM>>{{KANAVA_X, static_cast<LPARAM>(KLO_10)}}));
  EXPECT_EQ(K(eka_).Starttime, 0u);
  // Applied from another page, the result page is not filled again before OK stores it once more.
  palautetut.clear();
  // The first card has already stored 0, so a start time is put back to have something to
  // withdraw.
  K(eka_).Starttime = KLO_10;
  EXPECT_EQ(Avaa(eka_,
                 [](HWND arkki, HWND sivu) {
                   pftest::Click(sivu, TULOS_PERUUTA_LAHTO);
                   // Moving to another tab means that Apply is pressed while the result page is
                   // not the visible one, yet its withdrawn time must still be stored and given
                   // back once.
                   pftest::ClickTab(arkki, KORTTI_NIMI);
                   EXPECT_TRUE(PropSheet_Apply(arkki));
                   pftest::Click(arkki, IDOK);
                 }),
            1);
  EXPECT_EQ(palautetut, (std::vector<std::pair<WPARAM, LPARAM>>{{KANAVA_X, static_cast<LPARAM>(KLO_10)}}));
  EXPECT_EQ(K(eka_).Starttime, 0u);
  // Without a start time there is nothing to give back.
  palautetut.clear();
  EXPECT_EQ(Avaa(eka_,
                 [](HWND arkki, HWND sivu) {
                   pftest::Click(sivu, TULOS_PERUUTA_LAHTO);
                   pftest::Click(arkki, IDOK);
                 }),
            1);
  EXPECT_TRUE(palautetut.empty());
}

// The recompute button stores the page at once, so Cancel no longer undoes the typed finish and
// the card reports 1. From 10.00 to 10.25 is 1500000 ms, and the result field is filled again
// while the card is open.
TEST_F(Tulossivu, TuloslaskentaTallentaaHeti) {
  K(eka_).Starttime = KLO_10;
  std::uint32_t maali = 0;
  std::string tulos;
  EXPECT_EQ(Avaa(eka_,
                 [&](HWND arkki, HWND sivu) {
                   pftest::TypeText(sivu, TULOS_MAALIAIKA, "10.25.00,000");
                   pftest::Click(sivu, TULOS_TULOSLASKENTA);
                   maali = K(eka_).Finishtime;
                   tulos = Teksti(sivu, TULOS_TULOS);
                   pftest::Click(arkki, IDCANCEL);
                 }),
            1);
  EXPECT_EQ(maali, KLO_10 + 1500000u);
  EXPECT_EQ(K(eka_).Totaltime, 1500000);
  EXPECT_EQ(tulos, " 25.00,0");
}

// The wipe asks for confirmation only when there are times to lose: a start, a finish or a single
// split is enough. Rounds and status bits alone do not bring up the question, as the first row
// shows, though they are wiped as well.
TEST_F(Tulossivu, NollausKysyyKunAikojaOnJaTyhjentaa) {
  struct Tapaus {
    const char* nimi;
    std::function<void(Kilpailija&)> tila;
    bool kysytaan;
  };
  const Tapaus tapaukset[] = {
      {"ei mitään", [](Kilpailija&) {}, false},
      {"radalla", [](Kilpailija& k) { k.Starttime = KLO_10; }, true},
      {"vain väliaika", [this](Kilpailija&) { Aseta_Aikatietue(eka_, 2500, KLO_10 + 600000, AT_VALIAIKA); }, true},
      {"maalissa",
       [](Kilpailija& k) {
         k.Starttime = KLO_10;
         k.Finishtime = KLO_10 + 1000;
         k.Totaltime = 1000;
       },
       true},
  };
  for (const Tapaus& t : tapaukset) {
    // Both answers are tried on every state. In the state with no question the answer is not used,
    // and the wipe must happen in both rounds.
    for (const int vastaus : {IDNO, IDYES}) {
      Poista_Aikatietueet(eka_, 0, 0);
      K(eka_) .Starttime = 0;
      K(eka_).Finishtime = 0;
      K(eka_).Totaltime = 0;
      // Rounds and the four flags are set in every round. A nonzero Rounds tells a refused wipe
      // from a done one even when the competitor has no start or finish.
      K(eka_).Rounds = 3;
      K(eka_).Flags = TILA_DNF | TILA_ERILLINEN_OSUUSAIKA | TILA_KOMMENTTI | TILA_YRITYKSET_TAYNNA;
      t.tila(K(eka_));
      vastaaja_.shown.clear();
      vastaaja_.answers.clear();
      // An answer is queued only where a question is expected, so none is left waiting for a later
      // box.
      if (t.kysytaan) vastaaja_.Queue(vastaus);
      Avaa(eka_, [](HWND arkki, HWND sivu) {
        pftest::Click(sivu, TULOS_NOLLAA);
        // Cancel closes the card, yet the checks below expect the wiped state: the button stores
        // its work itself.
        pftest::Click(arkki, IDCANCEL);
      });
      const std::string tapaus = std::string(t.nimi) + (vastaus == IDYES ? " kyllä" : " ei");
      EXPECT_EQ(vastaaja_.Texts(),
                t.kysytaan ? std::vector<std::string>{"Ajat, ml. väliajat/sakot poistetaan"} : std::vector<std::string>{})
          << tapaus;
      if (t.kysytaan && vastaus == IDNO) {
        EXPECT_EQ(K(eka_).Rounds, 3u) << tapaus;
        EXPECT_TRUE(Lahetetyt().empty()) << tapaus;
        continue;
      }
      EXPECT_EQ(K(eka_).Starttime, 0u) << tapaus;
      EXPECT_EQ(K(eka_).Finishtime, 0u) << tapaus;
      EXPECT_EQ(K(eka_).Rounds, 0u) << tapaus;
      EXPECT_EQ(K(eka_).Aikatietueet, nullptr) << tapaus;
      EXPECT_EQ(K(eka_).Flags & (TILA_DNF | TILA_YRITYKSET_TAYNNA), 0u) << tapaus;
      // These two bits do not describe the result that is being wiped, so the reset has to leave
      // them standing while DNF and the used-up attempts go.
      EXPECT_EQ(K(eka_).Flags & (TILA_ERILLINEN_OSUUSAIKA | TILA_KOMMENTTI),
                TILA_ERILLINEN_OSUUSAIKA | TILA_KOMMENTTI)
          << tapaus;
      const std::vector<std::string> lahetetty = Lahetetyt();
      // The deletion of every time record goes out before the card's update.
      ASSERT_FALSE(lahetetty.empty()) << tapaus;
      EXPECT_NE(lahetetty.back().find(" 109"), std::string::npos) << lahetetty.back();
      EXPECT_NE(lahetetty.back().find(" 114"), std::string::npos) << lahetetty.back();
    }
  }
}

// Pages that have already been shown hold their own copies of the rows. If the wipe left them, the
// card would still show times that no longer exist.
TEST_F(Tulossivu, NollausTyhjentaaMuidenSivujenListat) {
  Sarja& s = sarjat[aika_];
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
  s.Sporttype_Family = 100;
  s.Sporttype_Discipline = 23;
  std::vector<LRESULT> rivit;
  UINT taynna = 99;
  Avaa(eka_, [&](HWND arkki, HWND sivu) {
    // The other pages as they are once shown, each with its list of rows.
    const std::pair<int, int> listat[] = {
        {KORTTI_VALIAJAT, KORTTI_VALIAIKALISTA}, {KORTTI_KIERROKSET, KORTTI_KIERROSLISTA},
        {KORTTI_LAJISIVU, KORTTI_YRITYSLISTA}};
    for (const auto& [indeksi, lista] : listat) {
      pftest::ClickTab(arkki, indeksi);
      HWND toinen = PropSheet_IndexToHwnd(arkki, indeksi);
      ASSERT_NE(toinen, nullptr);
      // The list is made by hand with the control number the wipe looks for, and is given one row.
      // A count of 0 afterwards can then come only from clearing.
      HWND ruutu = CreateWindow("LISTBOX", "", WS_CHILD, 0, 0, 50, 50, toinen,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(lista)), nullptr, nullptr);
      SendMessage(ruutu, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("2.5  10.10.00,0"));
    }
    HWND lajisivu = PropSheet_IndexToHwnd(arkki, KORTTI_LAJISIVU);
    CreateWindow("BUTTON", "Urheilija on käyttänyt kaikki yrityksensä", WS_CHILD | BS_AUTOCHECKBOX, 0, 60, 50, 10,
                 lajisivu, reinterpret_cast<HMENU>(static_cast<INT_PTR>(KORTTI_YRITYKSET_TAYNNA)), nullptr, nullptr);
    CheckDlgButton(lajisivu, KORTTI_YRITYKSET_TAYNNA, BST_CHECKED);
    pftest::ClickTab(arkki, KORTTI_TULOS);
    // The competitor has no times, so no question appears and no answer needs to be queued.
    pftest::Click(sivu, TULOS_NOLLAA);
    for (const auto& [indeksi, lista] : listat)
      rivit.push_back(SendDlgItemMessage(PropSheet_IndexToHwnd(arkki, indeksi), lista, LB_GETCOUNT, 0, 0));
    // Read before the card closes and its windows are destroyed. The starting value 99 is none of
    // the check states, so it cannot pass for an empty box.
    taynna = IsDlgButtonChecked(lajisivu, KORTTI_YRITYKSET_TAYNNA);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(rivit, (std::vector<LRESULT>{0, 0, 0}));
  EXPECT_EQ(taynna, static_cast<UINT>(BST_UNCHECKED));
}

// A reset athlete loses the attempts on the other PCs too: kept there, they
// would give the result back at the next count.
TEST_F(Tulossivu, NollausTyhjentaaYrityksetMuillaPCilla) {
  struct Tapaus {
    const char* nimi;
    int alalaji;
    // Long jump and shot use pairs, a result followed by its state: 702 with state 2 is a foul, so
    // 688 is the best. High jump packs a height into one word: the height in the low ten bits,
    // then two bits for each attempt, 2 for a failure and 3 for a clearance. 155 | 2 << 10 | 3 <<
    // 12 is therefore a failure and then a clearance at 155.
    std::vector<std::uint16_t> sanat;
    std::int32_t tulos;
  };
  const Tapaus tapaukset[] = {
      // 650 valid, a foul at 702, 688 valid.
      {"pituus", ALALAJI_PITUUSHYPPY, {650, 3, 702, 2, 688, 3}, 688},
      {"kuula", ALALAJI_KUULA, {1210, 3, 0, 1}, 1210},
      // 150 o, 155 xo, 160 xxx.
      {"korkeus", ALALAJI_KORKEUSHYPPY,
       {160 | 2 << 10 | 2 << 12 | 2 << 14, 155 | 2 << 10 | 3 << 12, 150 | 3 << 10}, 155},
  };
  Sarja& s = sarjat[aika_];
  s.LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
  s.Sporttype_Family = LAJI_YLEISURHEILU;
  s.Kierroksia = 3;
  // Used twice: to prepare the competitor before the wipe, and later to turn the same record into
  // another PC's old copy. The whole table is zeroed first, because the rows differ in length and
  // words of a longer row would otherwise remain.
  auto aseta = [this](const Tapaus& t) {
    std::memset(K(eka_).Yritykset, 0, sizeof K(eka_).Yritykset);
    std::memcpy(K(eka_).Yritykset, t.sanat.data(), t.sanat.size() * sizeof t.sanat[0]);
    K(eka_).Totaltime = t.tulos;
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    s.Sporttype_Discipline = static_cast<std::uint8_t>(t.alalaji);
    aseta(t);
    // Drops what the preparation may have queued, so the messages replayed below come from the
    // wipe alone.
    Lahetetyt();
    vastaaja_.Queue(IDYES);
    Avaa(eka_, [](HWND arkki, HWND sivu) {
      pftest::Click(sivu, TULOS_NOLLAA);
      pftest::Click(arkki, IDCANCEL);
    });
    // The local wipe is checked before the old words are put back. After that the same table plays
    // the other PC, and a fault here could no longer be told apart.
    for (int i = 0; i < YRITYSSANOJA; ++i) ASSERT_EQ(Yrityssana(K(eka_), i), 0) << i;
    // Another PC's copy as it was before takes the messages.
    aseta(t);
    for (const std::string& sanoma : Lahetetyt()) {
      // A search from the end that may start only at position 0 is a test for a prefix. Just the
      // split messages are replayed, since the attempts travel in them.
      if (sanoma.rfind("<intermediate>", 0) != 0) continue;
      ASSERT_EQ(Pura_Valiaikasanoma(sanoma.c_str(), static_cast<int>(sanoma.size())), 0) << sanoma;
    }
    for (int i = 0; i < YRITYSSANOJA; ++i) EXPECT_EQ(Yrityssana(K(eka_), i), 0) << i;
    // With no attempts left there is no best performance either, so a new count on the other PC
    // has nothing to restore the result from.
    EXPECT_EQ(Paras_Suoritus(eka_), 0);
  }
}

TEST_F(Tulossivu, NollausPoistaaMaalinVaikkaLasketaanTuloksesta) {
  tulossivu_laske_tuloksesta = true;
  K(eka_).Starttime = KLO_10;
  K(eka_).Finishtime = KLO_10 + 1500000;
  K(eka_).Totaltime = 1500000;
  // Together with the choice above, the credit and the old result would give a finish again: start
  // + 5000 + 1500000. The wipe has to clear the finish without going through that sum.
  K(eka_).Penalty = 5000;
  vastaaja_.Queue(IDYES);
  Avaa(eka_, [](HWND arkki, HWND sivu) {
    pftest::Click(sivu, TULOS_NOLLAA);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(K(eka_).Starttime, 0u);
  EXPECT_EQ(K(eka_).Finishtime, 0u);
  EXPECT_EQ(K(eka_).Totaltime, 0);
}

TEST_F(Tulossivu, KommentinTekoMerkitseeTilan) {
  bool paalla = false;
  // The dialog opened by the button gets its own script, and this has to be registered before the
  // card opens, because it runs nested inside the click on the result page.
  pftest::OnDialog("OUNASVAARA", [](HWND d) {
    pftest::TypeText(d, OUNAS_KOMMENTTI, "Lääkärin lupa");
    pftest::Click(d, OUNAS_HYVAKSY);
    pftest::Click(d, OUNAS_VALMIS);
  });
  EXPECT_EQ(Avaa(eka_,
                 [&paalla](HWND arkki, HWND sivu) {
                   pftest::Click(sivu, TULOS_KOMMENTIN_TEKO);
                   // Checked before OK: the box must be ticked as soon as the comment dialog has
                   // closed, since OK stores the status from the boxes on the page.
                   paalla = IsDlgButtonChecked(sivu, TULOS_ON_KOMMENTTI) == BST_CHECKED;
                   pftest::Click(arkki, IDOK);
                 }),
            1);
  EXPECT_TRUE(paalla);
  EXPECT_NE(K(eka_).Flags & TILA_KOMMENTTI, 0u);
  // The comment dialog sends the comment itself; the card's update follows.
  const std::vector<std::string> lahetetty = Lahetetyt();
  ASSERT_FALSE(lahetetty.empty());
  EXPECT_EQ(lahetetty.back(), Muutos("109"));
}

// The letter chooses between two bits, in either case: "d" leaves the distance bit, "S" the sprint
// bit, and an empty or unknown letter clears both. The points follow a threshold of their own:
// 55.005 is too near 55 to be stored, while 55.02 is stored and sent as field 13.
TEST_F(Tulossivu, FisPisteetJaKirjain) {
  sarjat[aika_].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  struct Tapaus {
    const char* pisteet;
    const char* kirjain;
    float fis;
    std::uint32_t bitit;
    const char* kentat;  // "13" when the points are sent
  };
  const Tapaus tapaukset[] = {
      {"55,005", "", 55.0f, 0, ""},
      {"55,02", "d", 55.02f, TILA_DISTANSSIPISTEET, "13"},
      {"55", "S", 55.0f, TILA_SPRINTIN_PISTEET, ""},
      {"60", "x", 60.0f, 0, "13"},
  };
  for (const Tapaus& t : tapaukset) {
    K(eka_).Fispoints = 55.0f;
    K(eka_).Racepoints = 0;
    // Both bits are on at the start of each row, so every row also proves that the bit not chosen
    // is taken away.
    K(eka_).Flags = TILA_DISTANSSIPISTEET | TILA_SPRINTIN_PISTEET;
    EXPECT_EQ(Kirjoita_Ja_Ok(eka_, {{TULOS_FIS_LAHTOPISTEET, t.pisteet}, {TULOS_FIS_KIRJAIN, t.kirjain}}), 1);
    EXPECT_FLOAT_EQ(K(eka_).Fispoints, t.fis) << t.pisteet;
    EXPECT_EQ(K(eka_).Flags & (TILA_DISTANSSIPISTEET | TILA_SPRINTIN_PISTEET), t.bitit) << t.pisteet;
    // Points within 0.009 are not stored; the letter alone marks nothing.
    const std::vector<std::string> lahetetty = Lahetetyt();
    const bool merkitty = !lahetetty.empty() && lahetetty[0].find(" 13") != std::string::npos;
    EXPECT_EQ(merkitty, t.kentat[0] != '\0') << t.pisteet;
  }
  // Outside FIS classes the fields are off.
  sarjat[aika_].Lajin_Tietuetyyppi = 0;
  // Starts as true, so the test fails if the script does not run, and not only if the field is
  // left enabled.
  bool kaytossa = true;
  Avaa(eka_, [&kaytossa](HWND arkki, HWND sivu) {
    kaytossa = IsWindowEnabled(GetDlgItem(sivu, TULOS_FIS_LAHTOPISTEET)) != FALSE;
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_FALSE(kaytossa);
}

// The only finisher in the class would be ranked first. The ticked box makes the typed 3 hold
// through the ranking, and the status and the rank go out together in one message.
TEST_F(Tulossivu, AnnettuSijoitusTallennetaan) {
  K(eka_).Starttime = KLO_10;
  K(eka_).Finishtime = KLO_10 + 60000;
  K(eka_).Totaltime = 60000;
  K(eka_).Rank = 1;
  bool muuttunut = false;
  EXPECT_EQ(Avaa(eka_,
                 [&muuttunut](HWND arkki, HWND sivu) {
                   pftest::Click(sivu, TULOS_SIJOITUS_ANNETTU);
                   pftest::TypeText(sivu, TULOS_SIJOITUS, "3");
                   // The sheet enables its Apply button when a page reports a change, so this
                   // shows that the edits on the page were noticed.
                   muuttunut = IsWindowEnabled(GetDlgItem(arkki, ID_APPLY_NOW)) != FALSE;
                   pftest::Click(arkki, IDOK);
                 }),
            1);
  EXPECT_TRUE(muuttunut);
  EXPECT_EQ(K(eka_).Rank, 3);
  EXPECT_NE(K(eka_).Flags & TILA_SIJOITUS_PAKOTETTU, 0u);
  EXPECT_EQ(Lahetetyt(), (std::vector<std::string>{Muutos("109 110")}));
}

TEST_F(Tulossivu, AnnettuSijoitusPysyyTietueenRajoissa) {
  K(eka_).Starttime = KLO_10;
  K(eka_).Finishtime = KLO_10 + 60000;
  K(eka_).Totaltime = 60000;
  K(eka_).Flags = TILA_SIJOITUS_PAKOTETTU;
  K(eka_).Rank = 1;
  // A rank above the limit is held at 32767. Cut to 16 bits instead, 99999 would turn into 34463,
  // which is -31073 as a signed number.
  EXPECT_EQ(Kirjoita_Ja_Ok(eka_, {{TULOS_SIJOITUS, "99999"}}), 1);
  EXPECT_EQ(K(eka_).Rank, 32767);
}

TEST_F(Tulossivu, LiianSuuriKilpailupaivienMaaraNollataan) {
  // 17 is above what the card accepts. The page shows 0 in its place, and OK stores and sends that
  // 0 even though the user has not touched the field.
  K(eka_).RaceDays = 17;
  std::string paivat;
  EXPECT_EQ(Avaa(eka_,
                 [&paivat](HWND arkki, HWND sivu) {
                   paivat = Teksti(sivu, TULOS_KILPAILUPAIVAT);
                   pftest::Click(arkki, IDOK);
                 }),
            1);
  EXPECT_EQ(paivat, "0");
  EXPECT_EQ(K(eka_).RaceDays, 0u);
  EXPECT_EQ(Lahetetyt(), (std::vector<std::string>{Muutos("32")}));
}

// Fills as many fields as possible for a picture of the page. The test requires only that saving
// returns a name; the look of the picture is not compared.
TEST_F(Tulossivu, SivunKuva) {
  Kilpailija& k = K(eka_);
  k.Starttime = KLO_10 + 30000;
  k.Finishtime = KLO_10 + 30000 + 2456789;
  k.Penalty = 0;
  // The result is cut to tenths: 2456789 ms between start and finish is kept as 2456700.
  k.Totaltime = 2456700;
  k.Rank = 4;
  k.Points = 812.5f;
  k.Rankpoints = 43.0f;
  k.Statresult = 2401300;
  k.RaceDays = 2;
  k.Flags = TILA_TODELLINEN_LAHTOAIKA | TILA_KOMMENTTI;
  std::string kuva;
  Avaa(eka_, [&kuva](HWND arkki, HWND) {
    kuva = pftest::SavePicture(arkki, "kortin_tulossivu");
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_FALSE(kuva.empty());
}

}  // namespace

namespace {

TEST_F(Tulossivu, LiianSuuriLukuEiKaadaLukua) {
  // Far more digits than any result: held at the largest value, never overflowing.
  K(eka_).Starttime = KLO_10;
  for (const bool pisteina : {true, false}) {
    K(eka_).ClassID = static_cast<std::int16_t>(pisteina ? pisteet_ : aika_);
    // Twenty nines do not fit in 64 bits at all. The second text fits as a whole number, but
    // multiplying its 17 digits by 100 for points passes the signed 64-bit limit, so the scaling
    // needs the same care as the reading.
    for (const char* teksti : {"99999999999999999999", "99999999999999999,9"}) {
      K(eka_).Finishtime = 99;
      EXPECT_EQ(Kirjoita_Ja_Ok(eka_, {{TULOS_MAALIAIKA, teksti}}), 1) << teksti;
      // Only the change from 99 is required, not an exact value, because the two classes read the
      // text in different ways.
      EXPECT_NE(K(eka_).Finishtime, 99u) << teksti;
      Lahetetyt();
    }
  }
}

TEST_F(Tulossivu, LaskeTuloksestaEiSiirraMaaliaKunTulostaEiKirjoiteta) {
  // The choice stays on from an earlier card; this competitor has a time credit.
  K(eka_).Starttime = KLO_10;
  K(eka_).Finishtime = KLO_10 + 1500000;
  K(eka_).Penalty = 5000;
  K(eka_).Totaltime = 1505000;
  tulossivu_laske_tuloksesta = true;
  // Nothing is typed, so the finish must stay. Computing it from the stored result would give
  // start + 5000 + 1505000, ten seconds later than the real finish.
  EXPECT_EQ(Avaa(eka_, [](HWND arkki, HWND) { pftest::Click(arkki, IDOK); }), 1);
  EXPECT_EQ(K(eka_).Finishtime, KLO_10 + 1500000u);
  EXPECT_TRUE(Lahetetyt().empty());
  // A finish typed in its own field counts while the result is left as it was.
  EXPECT_EQ(Kirjoita_Ja_Ok(eka_, {{TULOS_MAALIAIKA, "10.20.00,000"}}), 1);
  EXPECT_EQ(K(eka_).Finishtime, KLO_10 + 1200000u);
  // A typed result recomputed at once stays put when OK stores the page again.
  std::uint32_t laskettu = 0;
  EXPECT_EQ(Avaa(eka_,
                 [&laskettu, this](HWND arkki, HWND sivu) {
                   pftest::TypeText(sivu, TULOS_TULOS, "0.30.00,0");
                   // The button stores the typed result at once and OK stores the page a second
                   // time. Both rounds must give the same finish, 36000000 + 5000 + 1800000 =
                   // 37805000; this class has no penalties to add.
                   pftest::Click(sivu, TULOS_TULOSLASKENTA);
                   laskettu = K(eka_).Finishtime;
                   pftest::Click(arkki, IDOK);
                 }),
            1);
  EXPECT_EQ(laskettu, KLO_10 + 5000u + 1800000u);
  EXPECT_EQ(K(eka_).Finishtime, KLO_10 + 5000u + 1800000u);
}

}  // namespace

// After "Käytä" the event page waits to be filled anew but is applied again:
// the wipe must clear its "all attempts used" box all the same.
TEST_F(Tulossivu, NollausKaytanJalkeenTyhjentaaLajisivunRuudun) {
  Sarja& s = sarjat[aika_];
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
  s.Sporttype_Family = 100;
  s.Sporttype_Discipline = 23;
  // The bit is set before the card opens, so the event page has its box ticked when it is shown
  // and the wipe has something to clear.
  K(eka_).Flags = TILA_YRITYKSET_TAYNNA;
  UINT taynna = 99;
  Avaa(eka_, [&](HWND arkki, HWND sivu) {
    pftest::ClickTab(arkki, KORTTI_LAJISIVU);
    pftest::ClickTab(arkki, KORTTI_TULOS);
    ASSERT_TRUE(PropSheet_Apply(arkki));
    // No answer is queued: the competitor has no times, so the wipe goes ahead without a question.
    pftest::Click(sivu, TULOS_NOLLAA);
    taynna = IsDlgButtonChecked(PropSheet_IndexToHwnd(arkki, KORTTI_LAJISIVU), KORTTI_YRITYKSET_TAYNNA);
    // OK stores the event page again. A box still ticked there would write the bit back into the
    // record after the wipe, which the last check would catch.
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(taynna, static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(K(eka_).Flags & TILA_YRITYKSET_TAYNNA, 0u);
}
