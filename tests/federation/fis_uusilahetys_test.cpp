// The live resend dialog: times between limits collected into rows and sent
// in messages of limited size, all, the selected ones or in timed blocks.
#include "federation/fis_uusilahetys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "federation/fis_yhteys.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

// Runs the resend dialog modally and checks what it shows and sends. A test typically adds
// athletes to the class made in SetUp, hands Avaa a script that sets limits and time types and
// presses buttons, and copies results into locals that are checked once the dialog has closed.
// Without a connection the messages go into an offline file, which Sanomat splits into lines; with
// one they go to a simulated server. The race data, the live link, the precision and the race
// clock are global, so SetUp puts them in a known state before the dialog reads them and TearDown
// undoes that. The clock stands at 11:05:03, the time the messages are stamped with.
void Testikello(SYSTEMTIME* st) { *st = SYSTEMTIME{2026, 1, 6, 17, 11, 5, 3, 250}; }
void Ei_Odota(DWORD) {}

// Times of day are milliseconds from midnight: 10.5 h * 3600 * 1000 = 37800000.
constexpr std::uint32_t KLO_1030 = 37800000;

class FisUusilahetys : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    // The precision is a global shared with other tests, so its old value is kept for TearDown.
    // The expected texts, such as 25:03.4 with precision="1", hold for the value set here.
    tarkkuus_ = Tarkkuus;
    Tarkkuus = '>';
    // The link is cut before the struct is overwritten, because the struct holds the socket and a
    // plain reset would lose the handle while it is open.
    Katkaise_Fis_Live();
    fis_live = Fis_Live_Yhteys{};
    fis_live.portti = 1750;  // the settings count as read
    // The path is copied as a whole block of 261 bytes, and TearDown copies the same block back.
    std::memcpy(asetustiedosto_, asetustiedosto, sizeof asetustiedosto_);
    asetustiedosto[0] = '\0';
    Aseta_Kisakellon_Lahde(Testikello, Ei_Odota);
    sarja_ = Tee_Testisarja("M21");
    Sarja& s = sarjat[sarja_];
    Kopioi_Teksti_Kenttaan(s.Classname, "Miehet 15 km", sizeof s.Classname);
    s.Codex = 2315;
    s.Firststart = KLO_1030;
    // Interval is in seconds while the start times are in milliseconds; Urheilija's step of 30000
    // must agree with this 30.
    s.Interval = 30;
    s.Distance = 15000;
    // The left side of the link points at the test class. The dialog takes its class from here,
    // and the codex must be set too, or it opens with "No codex or no class".
    fis_live.codex_vasen = 2315;
    fis_live.sarja_vasen = static_cast<std::int16_t>(sarja_);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // The test clock is taken out again, so that later tests do not go on reading a time that
    // stands still.
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    Lue_Kisakello('=');
    Katkaise_Fis_Live();
    fis_live = Fis_Live_Yhteys{};
    std::memcpy(asetustiedosto, asetustiedosto_, sizeof asetustiedosto_);
    Tarkkuus = tarkkuus_;
    Kisatesti::TearDown();
  }
  // A FIS-checked athlete starting at 10:30 + 30 s per bib step; with a
  // result its finish is the start plus it.
  int Urheilija(int bib, std::int32_t tulos = 0, const char* nimi = "Rinne Aamu") {
    // Returns the athlete's index, or a negative value when the athlete could not be added;
    // callers therefore check it with ASSERT_GE before using it.
    const int k = Lisaa_Kilpailija(sarja_, bib, nimi, 0);
    if (k < 0) return k;
    Kilpailija* r = Kilpailija_Paikassa(k);
    r->Flags = TILA_FIS_TARKISTUS;
    // Bib 1 starts at 10:30:00, bib 3 at 10:31:00 and bib 7 at 10:33:00. The bib must be at least
    // 1, since bib - 1 is turned into an unsigned number.
    r->Starttime = KLO_1030 + static_cast<std::uint32_t>(bib - 1) * 30000u;
    if (tulos > 0) {
      r->Totaltime = tulos;
      r->Finishtime = r->Starttime + static_cast<std::uint32_t>(tulos);
      // Whoever gets a result gets rank 1, so expected messages show <rank>1</rank> for slower
      // finishers as well.
      r->Rank = 1;
    }
    // The class's athlete count is kept by hand here. The dialog's default limits are derived from
    // it: the last bib and the last time.
    ++sarjat[sarja_].Athletes;
    return k;
  }
  // Opens the dialog on the left side and runs the script in it.
  void Avaa(const std::function<void(HWND)>& skripti) {
    // The script is registered first, because DialogBoxParam returns only after the dialog has
    // ended. An ASSERT that fails inside skripti returns from skripti alone, so the click on Back
    // below still closes the dialog.
    pftest::OnDialog("FIS_UUSILAHETYS", [&](HWND d) {
      skripti(d);
      pftest::Click(d, FISU_TAKAISIN);
    });
    // Back ends the dialog with result 1. The script runs inside this call, so locals captured by
    // reference are filled in when it returns.
    EXPECT_EQ(DialogBoxParam(nullptr, "FIS_UUSILAHETYS", nullptr, DlgFisUusilahetys, 0), 1);
  }
  // Sets the time-type boxes and fetches.
  static void Hae(HWND d, bool lahdot, bool valiajat, bool maalit) {
    // The dialog remembers its boxes from one opening to the next, so each of the four is set
    // explicitly, on or off, and a test does not depend on the one before it.
    CheckDlgButton(d, FISU_TOTEUTUNEET, BST_UNCHECKED);
    CheckDlgButton(d, FISU_KAIKKI_LAHDOT, lahdot ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(d, FISU_VALIAJAT, valiajat ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(d, FISU_MAALIT, maalit ? BST_CHECKED : BST_UNCHECKED);
    pftest::Click(d, FISU_HAE);
  }
  static std::string Teksti(HWND d, int id) {
    // A longer text would be cut to 511 characters and the terminator.
    char t[512] = {};
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static int Riveja(HWND d) { return static_cast<int>(SendDlgItemMessage(d, FISU_LISTA, LB_GETCOUNT, 0, 0)); }
  static int Valittuja(HWND d) { return static_cast<int>(SendDlgItemMessage(d, FISU_LISTA, LB_GETSELCOUNT, 0, 0)); }
  // The offline file's messages, one a line.
  std::vector<std::string> Sanomat() {
    std::vector<std::string> rivit;
    // A file that does not exist reads as an empty text and gives an empty vector, which is how
    // tests see that nothing was sent.
    const std::string t = Lue_Tiedosto(Polku("FIN2315.xml"));
    std::size_t alku = 0;
    // A message counts once its newline has been written; text after the last newline is left out.
    // The file "<a/>\n<b/>\n" gives two entries.
    for (std::size_t p = t.find('\n'); p != std::string::npos; p = t.find('\n', alku)) {
      rivit.push_back(t.substr(alku, p - alku));
      alku = p + 1;
    }
    return rivit;
  }
  static int Laske(const std::string& teksti, const std::string& osa) {
    int n = 0;
    // The search goes on one character after the last hit, so overlapping hits would count
    // separately. The tags searched for here cannot overlap themselves.
    for (std::size_t p = teksti.find(osa); p != std::string::npos; p = teksti.find(osa, p + 1)) ++n;
    return n;
  }

  pftest::ScriptedResponder vastaaja;
  int sarja_ = 0;

 private:
  // Values of the globals from before the test, held from SetUp to TearDown.
  char tarkkuus_ = '>';
  char asetustiedosto_[261] = {};
};

// Opening shows the class's limits, a box per numbered split point and the class.
TEST_F(FisUusilahetys, OpensWithTheClassLimitsAndItsNumberedPoints) {
  // The last bib shown comes from the first bib and the number of athletes: 3 + 4 - 1 = 6.
  sarjat[sarja_].FirstBib = 3;
  for (int bib = 3; bib <= 6; ++bib) ASSERT_GE(Urheilija(bib), 0);
  const struct {
    std::int32_t matka;
    int numero;
  } pisteet[] = {{2500, 3}, {5000, 0}, {7500, 9}};
  // The middle point has number 0 and must get no box. The 7.5 km point is therefore third in the
  // table but has the second box, FISU_PISTEET + 1.
  for (const auto& p : pisteet) {
    const int i = Lisaa_Valiaikapiste(sarja_, p.matka, 1);
    ASSERT_GE(i, 0);
    // The index returned by the add is used at once to set the number, and the point count is
    // raised by hand, as the athlete count is in Urheilija.
    sarjat[sarja_].IntermedTable[i].Numero = static_cast<std::uint8_t>(p.numero);
    ++sarjat[sarja_].Intermedpoints;
  }
  std::string eka, viim, alku, loppu, viive, tila, piste1, piste2;
  // Starts as true, so the test fails if the script never runs.
  bool kolmas = true;
  Avaa([&](HWND d) {
    eka = Teksti(d, FISU_EKA_NUMERO);
    viim = Teksti(d, FISU_VIIM_NUMERO);
    alku = Teksti(d, FISU_EKA_AIKA);
    loppu = Teksti(d, FISU_VIIM_AIKA);
    viive = Teksti(d, FISU_VIIVE);
    tila = Teksti(d, FISU_TILA);
    piste1 = Teksti(d, FISU_PISTEET);
    piste2 = Teksti(d, FISU_PISTEET + 1);
    // Two numbered points make two boxes, so the id after them must not exist in the dialog.
    kolmas = GetDlgItem(d, FISU_PISTEET + 2) != nullptr;
  });
  EXPECT_EQ(eka, "3");
  EXPECT_EQ(viim, "6");
  EXPECT_EQ(alku, "10:30:00");
  // Four athletes at 30 s and two hours more.
  EXPECT_EQ(loppu, "12:32:00");
  EXPECT_EQ(viive, "2");
  EXPECT_EQ(tila, "1: M21 Miehet 15 km");
  EXPECT_EQ(piste1, "2.5 km");
  EXPECT_EQ(piste2, "7.5 km");
  EXPECT_FALSE(kolmas);
}

TEST_F(FisUusilahetys, SideWithoutCodexSaysSo) {
  // The class is still set on the left side; the missing codex alone brings the message.
  fis_live.codex_vasen = 0;
  std::string tila;
  Avaa([&](HWND d) { tila = Teksti(d, FISU_TILA); });
  EXPECT_EQ(tila, "No codex or no class");
}

// Up to 20 rows go at once; more ask first, and No sends nothing.
TEST_F(FisUusilahetys, TwentyRowsGoWithoutAQuestionTwentyOneAsk) {
  // The 21 athletes are added once for all three cases. Each case picks its rows with the last-bib
  // field, so 20 there leaves bib 21 out.
  for (int bib = 1; bib <= 21; ++bib) ASSERT_GE(Urheilija(bib), 0);
  const struct {
    int viimeinen;
    int vastaus;  // 0: no question
    int lahtoja;  // starts sent, -1 nothing
    const char* tila;
  } tapaukset[] = {
      {20, 0, 20, "Aikoja on 20 kappaletta"},
      {21, IDNO, -1, "Aikoja on 21 kpl, lähetä pienemmissä erissä (<20)"},
      {21, IDYES, 21, "Aikoja on 21 kpl, lähetä pienemmissä erissä (<20)"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.viimeinen);
    // The offline file is appended to, so without removing it the messages of an earlier case
    // would be counted in this one.
    std::remove(Polku("FIN2315.xml").c_str());
    vastaaja.shown.clear();
    // An answer is queued only where a question is expected; the first case checks that no box
    // came up at all.
    if (t.vastaus != 0) vastaaja.Queue(t.vastaus);
    std::string tila, tila_jalkeen;
    Avaa([&](HWND d) {
      SetDlgItemInt(d, FISU_VIIM_NUMERO, static_cast<UINT>(t.viimeinen), FALSE);
      Hae(d, true, false, false);
      tila = Teksti(d, FISU_TILA);
      pftest::Click(d, FISU_LAHETA);
      tila_jalkeen = Teksti(d, FISU_TILA);
    });
    EXPECT_EQ(tila, t.tila);
    // A whole message adds no text of its own: the selected rows tell it.
    EXPECT_EQ(tila_jalkeen, t.tila);
    if (t.vastaus == 0) {
      EXPECT_TRUE(vastaaja.shown.empty());
    } else {
      ASSERT_EQ(vastaaja.shown.size(), 1u);
      EXPECT_EQ(vastaaja.shown[0].caption, "Kaikki lähetetään yhdessä sanomassa?");
      // The question gives the number of rows about to go, here 21, while the limit without a
      // question is 20.
      EXPECT_EQ(vastaaja.shown[0].text, "Aikoja jäljellä 21 kappaletta");
    }
    const std::vector<std::string> sanomat = Sanomat();
    if (t.lahtoja < 0) {
      // After No there is no message in the file, and the status still shows the text from the
      // fetch.
      EXPECT_TRUE(sanomat.empty());
      continue;
    }
    ASSERT_EQ(sanomat.size(), 1u);
    EXPECT_EQ(Laske(sanomat[0], "<start bib=\""), t.lahtoja);
    EXPECT_NE(sanomat[0].find("<raceevent><start bib=\"1\"/><start bib=\"2\"/>"), std::string::npos) << sanomat[0];
    // The tail is 42 characters: 17 for a start element with a two-digit bib, 12 for </raceevent>
    // and 13 for </livetiming>. It fits both 20 and 21 as the last bib.
    EXPECT_EQ(sanomat[0].substr(sanomat[0].size() - 42), "<start bib=\"" + std::to_string(t.lahtoja) +
                                                              "\"/></raceevent></livetiming>");
  }
}

// 25 rows with a delay: three messages of 10, 10 and 5, a timer pause
// between them, the dialog answering all the while.
TEST_F(FisUusilahetys, DelayedSendGoesInThreeMessagesWithTwoPauses) {
  for (int bib = 1; bib <= 25; ++bib) ASSERT_GE(Urheilija(bib), 0);
  std::vector<std::size_t> maarat;
  std::vector<bool> ajastin;
  std::vector<std::string> tilat;
  UINT jakso = 0;
  int valittuja = 0;
  Avaa([&](HWND d) {
    // Long enough that only the hand-fired ticks arrive.
    SetDlgItemInt(d, FISU_VIIVE, 600, FALSE);
    Hae(d, true, false, false);
    ASSERT_EQ(Riveja(d), 25);
    pftest::Click(d, FISU_VIIVEELLA);
    tilat.push_back(Teksti(d, FISU_TILA));
    // The first block goes out on the click itself, before any tick, so one message is already in
    // the file and 25 - 10 = 15 rows are left.
    maarat.push_back(Sanomat().size());
    ajastin.push_back(pftest::TimerRunning(d, FISU_VIIVEAJASTIN));
    jakso = pftest::TimerPeriod(d, FISU_VIIVEAJASTIN);
    // The tick is fired by hand and the pump lets the dialog handle what is queued, so the test
    // does not wait for real time.
    pftest::FireTimer(d, FISU_VIIVEAJASTIN);
    pftest::Pump();
    tilat.push_back(Teksti(d, FISU_TILA));
    maarat.push_back(Sanomat().size());
    ajastin.push_back(pftest::TimerRunning(d, FISU_VIIVEAJASTIN));
    pftest::FireTimer(d, FISU_VIIVEAJASTIN);
    pftest::Pump();
    maarat.push_back(Sanomat().size());
    // The last block of 5 leaves nothing to wait for, so the timer must be stopped by now.
    ajastin.push_back(pftest::TimerRunning(d, FISU_VIIVEAJASTIN));
    valittuja = Valittuja(d);
    tilat.push_back(Teksti(d, FISU_TILA));
  });
  EXPECT_EQ(tilat, (std::vector<std::string>{"Aikoja jäljellä 15 kappaletta", "Aikoja jäljellä 5 kappaletta",
                                             "Aikoja jäljellä 0 kappaletta"}));
  EXPECT_EQ(maarat, (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(ajastin, (std::vector<bool>{true, true, false}));
  // The delay field is in seconds and the timer period in milliseconds: 600 * 1000.
  EXPECT_EQ(jakso, 600000u);
  // Rows stay selected once sent, so the selection after the third block covers the whole list.
  EXPECT_EQ(valittuja, 25);
  const std::vector<std::string> sanomat = Sanomat();
  ASSERT_EQ(sanomat.size(), 3u);
  EXPECT_EQ(Laske(sanomat[0], "<start "), 10);
  EXPECT_EQ(Laske(sanomat[1], "<start "), 10);
  EXPECT_EQ(Laske(sanomat[2], "<start "), 5);
  // The sequence number grows by one per message. It starts from 0 because SetUp gave the test a
  // fresh link struct.
  EXPECT_NE(sanomat[0].find("sequence=\"0\""), std::string::npos);
  EXPECT_NE(sanomat[2].find("sequence=\"2\""), std::string::npos);
  // Two blocks of 10 took bibs 1 to 20, so the third begins with 21.
  EXPECT_NE(sanomat[2].find("<start bib=\"21\"/>"), std::string::npos);
}

// A row without an event ends its block, and the next block goes at once.
TEST_F(FisUusilahetys, RowWithoutEventEndsItsBlockWithoutAPause) {
  for (int bib = 1; bib <= 12; ++bib) {
    // Results are a tenth apart, from 37:10.6 for bib 1.
    const int k = Urheilija(bib, 2230500 + bib * 100);
    ASSERT_GE(k, 0);
    // Bib 5 finishes at its own start time. It still gets a row in the list but no event.
    if (bib == 5) Kilpailija_Paikassa(k)->Finishtime = Kilpailija_Paikassa(k)->Starttime;
  }
  bool ajastin = true;
  Avaa([&](HWND d) {
    SetDlgItemInt(d, FISU_VIIVE, 600, FALSE);
    Hae(d, false, false, true);
    ASSERT_EQ(Riveja(d), 12);
    pftest::Click(d, FISU_VIIVEELLA);
    ajastin = pftest::TimerRunning(d, FISU_VIIVEAJASTIN);
  });
  // Rows 1 to 4 form the first block, which ends at row 5. Rows 6 to 12 follow at once and are the
  // last, so one click empties the list and no timer is left running.
  EXPECT_FALSE(ajastin);
  const std::vector<std::string> sanomat = Sanomat();
  ASSERT_EQ(sanomat.size(), 2u);
  EXPECT_EQ(Laske(sanomat[0], "<finish "), 4);
  EXPECT_EQ(Laske(sanomat[1], "<finish "), 7);
}

// A resent intermediate is named by the split row's number byte, as the race
// definition declares it, not by its position among the points.
TEST_F(FisUusilahetys, IntermediateCarriesTheNumberByte) {
  const struct {
    std::int32_t matka;
    int numero;
  } pisteet[] = {{2500, 3}, {7500, 9}};
  // The numbers 3 and 9 differ from the positions of the points, so a message that used the
  // position would not match the expected i="9".
  for (const auto& p : pisteet) {
    const int i = Lisaa_Valiaikapiste(sarja_, p.matka, 1);
    ASSERT_GE(i, 0);
    sarjat[sarja_].IntermedTable[i].Numero = static_cast<std::uint8_t>(p.numero);
    ++sarjat[sarja_].Intermedpoints;
  }
  const int k = Urheilija(7);
  ASSERT_GE(k, 0);
  const std::uint32_t lahto = Kilpailija_Paikassa(k)->Starttime;
  ASSERT_GE(Aseta_Aikatietue(k, 2500, lahto + 601200, AT_VALIAIKA), 0);
  // 1503400 ms after the start is 25 min 3.4 s, the 25:03.4 expected below. The 2.5 km time is
  // stored as well, to show that its unticked box keeps it out of the list.
  ASSERT_GE(Aseta_Aikatietue(k, 7500, lahto + 1503400, AT_VALIAIKA), 0);
  std::string tila;
  int riveja = 0;
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISU_PISTEET + 1, BST_CHECKED);  // 7.5 km only
    Hae(d, false, true, false);
    riveja = Riveja(d);
    // As a click: the row selected and the caret on it.
    SendDlgItemMessage(d, FISU_LISTA, LB_SETSEL, TRUE, 0);
    SendDlgItemMessage(d, FISU_LISTA, LB_SETCARETINDEX, 0, FALSE);
    // Selecting by message does not notify the dialog in Win32, so the notification a real click
    // would cause is sent by hand.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISU_LISTA, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(d, FISU_LISTA)));
    tila = Teksti(d, FISU_TILA);
    pftest::Click(d, FISU_VALITSE_KAIKKI);
    pftest::Click(d, FISU_VALITUT);
  });
  EXPECT_EQ(riveja, 1);
  // Selecting the row shows its event.
  EXPECT_EQ(tila, "<inter i=\"9\" bib=\"7\" precision=\"1\"><time>25:03.4</time></inter>");
  const std::vector<std::string> sanomat = Sanomat();
  ASSERT_EQ(sanomat.size(), 1u);
  // The match runs from <raceevent> to </raceevent>, so it also shows that the message holds this
  // one event and nothing else.
  EXPECT_NE(sanomat[0].find("<raceevent><inter i=\"9\" bib=\"7\" precision=\"1\"><time>25:03.4</time></inter>"
                            "</raceevent>"),
            std::string::npos)
      << sanomat[0];
}

// A finish not after the start gives no event; the others still go.
TEST_F(FisUusilahetys, FinishNotAfterTheStartGivesNoEvent) {
  ASSERT_GE(Urheilija(1, 2230500), 0);
  const int huono = Urheilija(2, 2230500);
  ASSERT_GE(huono, 0);
  // Equal times are the boundary: a finish must be later than the start to give an event.
  Kilpailija_Paikassa(huono)->Finishtime = Kilpailija_Paikassa(huono)->Starttime;
  ASSERT_GE(Urheilija(3, 2300000), 0);
  int riveja = 0;
  Avaa([&](HWND d) {
    Hae(d, false, false, true);
    riveja = Riveja(d);
    pftest::Click(d, FISU_LAHETA);
  });
  // The bad finish is listed like the others and is dropped only when the message is built.
  EXPECT_EQ(riveja, 3);
  const std::vector<std::string> sanomat = Sanomat();
  // Sending everything at once passes over the bad row and keeps to one message, whereas the
  // delayed send ends a block at such a row.
  ASSERT_EQ(sanomat.size(), 1u);
  EXPECT_EQ(Laske(sanomat[0], "<finish "), 2);
  EXPECT_EQ(sanomat[0].find("<finish bib=\"2\""), std::string::npos);
  // 2300000 ms is 38:20.0, and the gap to bib 1 is 2300000 - 2230500 = 69500 ms, or 1:09.5.
  EXPECT_NE(sanomat[0].find("<finish bib=\"3\" precision=\"1\"><time>38:20.0</time><diff>1:09.5</diff>"
                            "<rank>1</rank></finish>"),
            std::string::npos)
      << sanomat[0];
}

// A message is closed before it would pass 3800 bytes; the rows left over
// stay unselected and the status says so.
TEST_F(FisUusilahetys, MessageIsClosedBeforeItPasses3800Bytes) {
  for (int bib = 1; bib <= 60; ++bib) ASSERT_GE(Urheilija(bib, 2230500 + bib * 100), 0);
  // 60 rows are over the limit of 20, so the question comes and is answered Yes.
  vastaaja.Queue(IDYES);
  std::string tila;
  int valittuja = 0;
  Avaa([&](HWND d) {
    Hae(d, false, false, true);
    pftest::Click(d, FISU_LAHETA);
    tila = Teksti(d, FISU_TILA);
    valittuja = Valittuja(d);
  });
  EXPECT_EQ(tila, "Selected has sent");
  const std::vector<std::string> sanomat = Sanomat();
  ASSERT_EQ(sanomat.size(), 1u);
  EXPECT_LE(sanomat[0].size(), 3800u);
  // One finish more would not have fitted.
  EXPECT_GT(sanomat[0].size() + std::string("<finish bib=\"10\" precision=\"1\"><time>37:11.5</time><diff>0.1</diff>"
                                            "<rank>1</rank></finish>")
                                    .size(),
            3800u);
  // The selection marks what really went out, so a user can tell the sent rows from those left
  // over.
  EXPECT_EQ(Laske(sanomat[0], "<finish "), valittuja);
  EXPECT_LT(valittuja, 60);
  // Even a message cut short is closed properly; the two end tags take 12 + 13 = 25 characters.
  EXPECT_EQ(sanomat[0].substr(sanomat[0].size() - 25), "</raceevent></livetiming>");
}

TEST_F(FisUusilahetys, LimitsTheWrongWayRoundAreRefused) {
  // The one athlete starts at 10:31:00, inside the limits of the last case.
  ASSERT_GE(Urheilija(3), 0);
  const struct {
    const char* eka;
    const char* viim;
    const char* alku;
    const char* loppu;
    const char* otsikko;
    const char* tila;
  } tapaukset[] = {
      {"5", "3", "10:00:00", "12:00:00", "Numerot väärin päin", "Yritä uudestaan"},
      {"3", "3", "10:31:00", "10:31:00", "Ajat väärin päin", "Yritä uudestaan, TT:MM:SS, ei osia"},
      {"3", "3", "10:00:00", "12:00:00", nullptr, "Aikoja on 1 kappaletta"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.tila);
    vastaaja.shown.clear();
    // Refused limits bring up a message box, which needs an answer before the fetch can return.
    if (t.otsikko != nullptr) vastaaja.Queue(IDOK);
    std::string tila;
    Avaa([&](HWND d) {
      SetDlgItemText(d, FISU_EKA_NUMERO, t.eka);
      SetDlgItemText(d, FISU_VIIM_NUMERO, t.viim);
      SetDlgItemText(d, FISU_EKA_AIKA, t.alku);
      SetDlgItemText(d, FISU_VIIM_AIKA, t.loppu);
      Hae(d, true, false, false);
      tila = Teksti(d, FISU_TILA);
    });
    EXPECT_EQ(tila, t.tila);
    if (t.otsikko == nullptr) {
      EXPECT_TRUE(vastaaja.shown.empty());
    } else {
      ASSERT_EQ(vastaaja.shown.size(), 1u);
      EXPECT_EQ(vastaaja.shown[0].caption, t.otsikko);
    }
  }
}

// A class without a codex sends nothing rather than borrow another race's.
TEST_F(FisUusilahetys, ClassWithoutCodexSendsNothing) {
  ASSERT_GE(Urheilija(1), 0);
  // The side still has codex 2315 from SetUp; it is the class's own codex that decides here.
  sarjat[sarja_].Codex = 0;
  std::string tila;
  Avaa([&](HWND d) {
    Hae(d, true, false, false);
    pftest::Click(d, FISU_LAHETA);
    tila = Teksti(d, FISU_TILA);
  });
  EXPECT_EQ(tila, "Codex missing");
  EXPECT_EQ(Lue_Tiedosto(Polku("FIN0.xml")), "");
  EXPECT_EQ(Lue_Tiedosto(Polku("FIN9741.xml")), "");
  EXPECT_EQ(Lue_Tiedosto(Polku("FIN9999.xml")), "");
}

// Online: one message, the reply awaited; the rows sent stay selected.
TEST_F(FisUusilahetys, ConnectedSendGoesToTheServer) {
  ASSERT_GE(Urheilija(1, 2230500), 0);
  ASSERT_GE(Urheilija(2), 0);
  Tcp_Laite palvelin;
  ASSERT_EQ(Yhdista_Fis_Liveen(nullptr, "127.0.0.1", palvelin.portti()), 1);
  ASSERT_TRUE(palvelin.Hyvaksy());
  // The reply is written before the send. It waits in the socket until the dialog reads it, which
  // lets one thread play both ends.
  ASSERT_TRUE(palvelin.Kirjoita("<ok/>"));
  Avaa([&](HWND d) {
    Hae(d, true, false, true);
    pftest::Click(d, FISU_LAHETA);
  });
  // Events are grouped by athlete, start before finish. Bib 2 has no result and so gives a start
  // only. The best time has the difference 0.
  const std::string odotettu =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><livetiming codex=\"2315\" passwd=\"\" sequence=\"0\" "
      "timestamp=\"11:05:03\"><raceevent><start bib=\"1\"/><finish bib=\"1\" precision=\"1\"><time>37:10.5</time>"
      "<diff>0</diff><rank>1</rank></finish><start bib=\"2\"/></raceevent></livetiming>";
  std::string saatu;
  // TCP may deliver the message in several pieces, so they are joined up to the expected length.
  // An empty read ends the loop, and the comparison then shows what was missing.
  while (saatu.size() < odotettu.size()) {
    const std::string pala = palvelin.Lue();
    if (pala.empty()) break;
    saatu += pala;
  }
  EXPECT_EQ(saatu, odotettu);
  // What goes to the server is not also written into the offline file.
  EXPECT_TRUE(Sanomat().empty());
}

// Killing removes the selected rows; the boxes are remembered for the next opening.
TEST_F(FisUusilahetys, KillSelectedAndRememberedBoxes) {
  const char* nimet[] = {"Rinne Aamu", "Koski Eero", "Lahti Ilmari", "Niemi Oskari", "Salo Ville"};
  for (int bib = 1; bib <= 5; ++bib) ASSERT_GE(Urheilija(bib, 2230500 + bib * 1000, nimet[bib - 1]), 0);
  for (const std::int32_t matka : {5000, 10000}) {
    const int i = Lisaa_Valiaikapiste(sarja_, matka, 1);
    ASSERT_GE(i, 0);
    // 5000 m becomes number 1 and 10000 m number 2. A number above 0 is what gives a point its
    // box.
    sarjat[sarja_].IntermedTable[i].Numero = static_cast<std::uint8_t>(matka / 5000);
    ++sarjat[sarja_].Intermedpoints;
  }
  std::string tila, tyhja;
  int riveja = 0;
  Avaa([&](HWND d) {
    Hae(d, true, false, true);
    // Nothing is selected right after a fetch, so this click removes nothing and asks for a
    // selection instead.
    pftest::Click(d, FISU_POISTA);
    tyhja = Teksti(d, FISU_TILA);
    SendDlgItemMessage(d, FISU_LISTA, LB_SETSEL, TRUE, 0);
    // Five athletes with a start and a finish each make 10 rows; removing rows 0 and 3 together
    // leaves 8.
    SendDlgItemMessage(d, FISU_LISTA, LB_SETSEL, TRUE, 3);
    pftest::Click(d, FISU_POISTA);
    tila = Teksti(d, FISU_TILA);
    riveja = Riveja(d);
    pftest::Click(d, FISU_VALITSE_KAIKKI);
    SendDlgItemMessage(d, FISU_LISTA, LB_SETSEL, FALSE, 1);
    EXPECT_FALSE(pftest::SavePicture(d, "fis_uusilahetys.png").empty());
  });
  EXPECT_EQ(tyhja, "Valitse poistettavat ajat");
  EXPECT_EQ(tila, "Aikoja jäljellä 8 kappaletta");
  EXPECT_EQ(riveja, 8);
  // Each flag starts as the opposite of what is expected, so the checks cannot pass unless the
  // second script runs.
  bool lahdot = false, maalit = false, valiajat = true;
  Avaa([&](HWND d) {
    lahdot = IsDlgButtonChecked(d, FISU_KAIKKI_LAHDOT) == BST_CHECKED;
    maalit = IsDlgButtonChecked(d, FISU_MAALIT) == BST_CHECKED;
    valiajat = IsDlgButtonChecked(d, FISU_VALIAJAT) == BST_CHECKED;
  });
  EXPECT_TRUE(lahdot);
  EXPECT_TRUE(maalit);
  EXPECT_FALSE(valiajat);
}

}  // namespace
