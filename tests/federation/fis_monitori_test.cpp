// The live monitor window: its sides and classes, the queues that fill
// while it is open, sending them by hand, automatically and line by line,
// keep-alives, the race definition, start lists and commands, over a
// stand-in of the live-timing server on 127.0.0.1 or into the offline file.
#include "federation/fis_monitori.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "federation/fis_yhteys.h"
#include "federation/liittokomennot.h"
#include "frame/asetukset.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulosilmoitukset.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/fis_sijaispalvelin.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

constexpr char JULISTUS[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// The same number is written out in Varatiedosto and in the expected messages, so a change here
// must be made there too.
constexpr int CODEX = 2315;
// Milliseconds from midnight: 10 * 3600 * 1000. Adding 210000, which is 3 min 30 s, gives the
// 10:03:30.0 seen in the list lines.
constexpr std::int32_t KLO_10 = 36'000'000;

// The race clock of the tests: 9:05:03 plus what a test adds.
int lisasekunnit = 0;
void Testikello(SYSTEMTIME* st) {
  // With lisasekunnit at 301 this is 32703 + 301 = 33004 s, which splits into 9 h, 550 % 60 = 10
  // min and 4 s. Hours are not wrapped at midnight, so the sum must stay below 86400.
  const int s = 9 * 3600 + 5 * 60 + 3 + lisasekunnit;
  *st = SYSTEMTIME{2026, 1, 6, 17, static_cast<WORD>(s / 3600), static_cast<WORD>(s / 60 % 60),
                   static_cast<WORD>(s % 60), 0};
}
// Given to the clock together with Testikello, so that a wait asked of it returns at once and time
// moves only when a test changes lisasekunnit.
void Ei_Odota(DWORD) {}

// Each test starts from the state SetUp builds. The saved precision and clock offset are globals
// that outlive the test, which is why they are kept in members and put back in TearDown.
class FisMonitori : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    // Saved before the next lines overwrite them; the other way round TearDown would restore the
    // test's own values.
    tarkkuus_ = Tarkkuus;
    aikaero_ = AIKAERO;
    Tarkkuus = '>';
    AIKAERO = 0;
    lisasekunnit = 0;
    Aseta_Kisakellon_Lahde(Testikello, Ei_Odota);
    // The link is cut while fis_live still holds its state, and only then is the structure
    // replaced by a fresh one. TearDown keeps the same order.
    Katkaise_Fis_Live();
    fis_live = Fis_Live_Yhteys{};
    fis_live.portti = 1750;  // settings read: the counters are the test's
    // The left side is the active one by default, so most tests need only set sarja_vasen.
    fis_live.vasen_aktiivinen = 1;
    // The monitor refuses to open while this name is empty, so every test gets one here; the test
    // of that refusal empties it again.
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.txt").c_str());
    // Entry 0 of the class table holds the name of the whole event, which the race definition
    // sends as its event element. The classes made by Luokka get indexes from 1 up.
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Pohjolan Hiihdot", sizeof sarjat[0].Classname);
    omistaja_ = Luo_Testi_Ikkuna("FisMonitoriOmistaja", DefWindowProc);
    sarja_ = Luokka("M21", "Men 15 km", CODEX);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // The monitor goes before its owner window and before the link is cut, so it is not left open
    // over a state that has been reset. A test may have closed it already, hence the check.
    if (IsWindow(fis_monitori)) DestroyWindow(fis_monitori);
    fis_monitori = nullptr;
    DestroyWindow(omistaja_);
    Katkaise_Fis_Live();
    fis_live = Fis_Live_Yhteys{};
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    AIKAERO = aikaero_;
    Lue_Kisakello('=');
    Tarkkuus = tarkkuus_;
    asetustiedosto[0] = '\0';
    Kisatesti::TearDown();
  }
  // Makes a FIS class and returns its index, or a value below 1 on failure, which callers check
  // before using it. The second argument of Tee_Testisarja steps 1, 101, 201 with each call, so
  // classes made in one test do not share it.
  int Luokka(const char* koodi, const char* nimi, int codex, int laji = 11, int taso = 0) {
    const int s = Tee_Testisarja(koodi, 1 + 100 * (sarjoja_++));
    if (s < 1) return s;
    Sarja& r = sarjat[s];
    r.Codex = static_cast<std::uint16_t>(codex);
    r.LiputA |= SARJA_A_ON_FIS_SARJA;
    r.Sporttype_Discipline = static_cast<std::uint8_t>(laji);
    // The level is only OR-ed in, which is right for a new class whose level bits are still zero;
    // level 0 adds nothing.
    r.LiputB |= static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO;
    Kopioi_Teksti_Kenttaan(r.Classname, nimi, sizeof r.Classname);
    return s;
  }
  // Adds a competitor and returns its position, negative on failure. The start time follows from
  // the bib at 30 s a step: bib 7 starts at 10:00:00 + 210 s = 10:03:30, the same time the tests
  // queue for its start event.
  int Urheilija(int sarja, int numero, const char* nimi) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    if (k >= 0) {
      Kilpailija_Paikassa(k)->Starttime = static_cast<std::uint32_t>(KLO_10 + numero * 30000);
      Kilpailija_Paikassa(k)->Flags |= TILA_FIS_TARKISTUS;
    }
    return k;
  }
  // Opens the monitor as the menu command does.
  HWND Avaa() {
    Avaa_Fis_Monitori(omistaja_, 40453, 0, 0);
    return fis_monitori;
  }
  // An ASSERT in a helper ends only the helper, not the test that called it: the test goes on
  // after a failed connection and fails again further down.
  void Yhdista(Fis_Sijaispalvelin& palvelin) {
    ASSERT_GT(palvelin.portti(), 0);
    ASSERT_EQ(Yhdista_Fis_Liveen(nullptr, "127.0.0.1", palvelin.portti()), 1);
  }
  // Returns the lines in the order the list box holds them. An empty list gives an empty vector,
  // so tests can compare the whole content at once.
  std::vector<std::string> Rivit(int lista) {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(fis_monitori, lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[256] = "";
      SendDlgItemMessage(fis_monitori, lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.emplace_back(t);
    }
    return rivit;
  }
  std::string Teksti(int id) {
    char t[512] = "";
    GetDlgItemText(fis_monitori, id, t, sizeof t);
    return t;
  }
  // The offline file is named after the codex, so this reads what was written for codex 2315 only.
  // Tests take an empty string to mean that nothing has been written.
  std::string Varatiedosto() { return Lue_Tiedosto(Polku("FIN2315.xml")); }
  // One second of the auto timer.
  void Tikita() {
    // The timer is fired by hand and its message then pumped through, so no test has to wait a
    // real second and the number of ticks is exact.
    pftest::FireTimer(fis_monitori, FISM_AJASTIN);
    pftest::Pump();
  }
  void Napsauta_Rivia(int lista, int rivi) {
    // Setting the selection by message does not make a list box notify its parent, so the
    // LBN_SELCHANGE that a real mouse click would cause is sent separately.
    SendDlgItemMessage(fis_monitori, lista, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(fis_monitori, WM_COMMAND, MAKEWPARAM(lista, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(fis_monitori, lista)));
  }

  // Answers the message boxes and records them in shown. As a member it exists before SetUp and
  // until after TearDown, so boxes raised there meet it too.
  pftest::ScriptedResponder vastaaja;
  HWND omistaja_ = nullptr;
  int sarja_ = 0;
  int sarjoja_ = 0;
  char tarkkuus_ = '>';
  std::int32_t aikaero_ = 0;
};

// The open window's queues fill; once it closes nothing is queued and the
// frequence is kept.
TEST_F(FisMonitori, QueueFillsOnlyWhileTheMonitorIsOpen) {
  fis_live.sarja_vasen = static_cast<std::int16_t>(sarja_);
  const int k = Urheilija(sarja_, 7, "Virtanen Matti");
  ASSERT_GE(k, 0);
  EXPECT_FALSE(Fis_Seuranta_Auki());
  ASSERT_NE(Avaa(), nullptr);
  EXPECT_TRUE(Fis_Seuranta_Auki());
  EXPECT_EQ(Teksti(FISM_VASEN_CODEX), "2315");
  EXPECT_EQ(Teksti(FISM_SARJAN_NIMI), "Men 15 km");
  EXPECT_EQ(Teksti(FISM_TAAJUUS), "8");
  // The 0 in second place makes this a start event; the tests use 4000 there for a finish. The
  // line takes its time from the third argument and the bib, class and name from the competitor.
  Lisaa_Fis_Tapahtumajonoon(k, 0, KLO_10 + 210000, 0, 0, 0);
  EXPECT_EQ(Rivit(FISM_VASEN_JONO), (std::vector<std::string>{"Lähtö:10:03:30.0; 7 M21;Virtanen Matti"}));
  // Typed into the field but not confirmed with any button: closing the window is what stores it,
  // as the Wait key read back below shows.
  SetDlgItemText(fis_monitori, FISM_TAAJUUS, "5");
  pftest::Click(fis_monitori, FISM_POISTU);
  EXPECT_EQ(fis_monitori, nullptr);
  EXPECT_FALSE(Fis_Seuranta_Auki());
  char wait[8] = "";
  GetPrivateProfileString("FIS_LIVE", "Wait", "", wait, sizeof wait, ini_polku);
  EXPECT_STREQ(wait, "5");
}

TEST_F(FisMonitori, WithoutARaceFileItDoesNotOpen) {
  asetustiedosto[0] = '\0';
  Urheilija(sarja_, 7, "Virtanen Matti");
  EXPECT_EQ(Avaa(), nullptr);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Please open race file first");
  EXPECT_EQ(vastaaja.shown[0].text, "No race file open");
  EXPECT_FALSE(Fis_Seuranta_Auki());
}

// The heat fields by discipline and heat level; "&Activate this class"
// sends the run with its heat.
TEST_F(FisMonitori, ClassChoiceShowsRunLevelAndHeatAndActivationSendsThem) {
  struct Tapaus {
    const char* koodi;
    int laji, taso, era;
    const char *ajo, *tasoteksti, *eräteksti, *komento;
  };
  // Expected run, level and heat fields beside the command. A qualification shows run Q but is
  // activated as number 1, and its heat 0 leaves the heat attribute out. The pursuit leaves the
  // level and heat fields blank and also sends run 1 without a heat.
  const Tapaus tapaukset[] = {
      {"SQ", ALALAJI_SPRINTTI, ERATASO_KARSINTA, 0, "Q", "4", "0", "<command><activerun no=\"1\" /></command>"},
      {"SA", ALALAJI_SPRINTTI, ERATASO_ALKUERA, 2, "1", "3", "2", "<command><activerun no=\"1\" heat=\"2\" /></command>"},
      {"SV", ALALAJI_SPRINTTI, ERATASO_VALIERA, 3, "2", "2", "3", "<command><activerun no=\"2\" heat=\"3\" /></command>"},
      {"SF", ALALAJI_PARISPRINTTI, ERATASO_FINAALI, 1, "3", "1", "1", "<command><activerun no=\"3\" heat=\"1\" /></command>"},
      {"PU", ALALAJI_TAKAA_AJO, 0, 0, "1", "", "", "<command><activerun no=\"1\" /></command>"},
  };
  std::vector<int> luokat;
  for (const Tapaus& t : tapaukset) {
    const int s = Luokka(t.koodi, t.koodi, CODEX, t.laji, t.taso);
    ASSERT_GE(s, 1);
    sarjat[s].Heat = static_cast<std::uint8_t>(t.era);
    luokat.push_back(s);
  }
  Urheilija(sarja_, 7, "Virtanen Matti");
  Fis_Sijaispalvelin palvelin;
  Yhdista(palvelin);
  ASSERT_NE(Avaa(), nullptr);
  const HWND ruutu = GetDlgItem(fis_monitori, FISM_OIKEA_SARJA);
  for (std::size_t i = 0; i < std::size(tapaukset); ++i) {
    const Tapaus& t = tapaukset[i];
    SCOPED_TRACE(t.koodi);
    int kohta = -1;
    const int n = static_cast<int>(SendMessage(ruutu, CB_GETCOUNT, 0, 0));
    // The entry is looked up by the class index kept as item data, so the test does not depend on
    // the order in which the box lists the classes.
    for (int j = 0; j < n; ++j)
      if (SendMessage(ruutu, CB_GETITEMDATA, static_cast<WPARAM>(j), 0) == luokat[i]) kohta = j;
    ASSERT_GE(kohta, 0);
    pftest::ChooseComboItem(fis_monitori, FISM_OIKEA_SARJA, kohta);
    EXPECT_EQ(IsDlgButtonChecked(fis_monitori, FISM_OIKEA_AKTIIVINEN), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(Teksti(FISM_AJO), t.ajo);
    EXPECT_EQ(Teksti(FISM_TASO), t.tasoteksti);
    EXPECT_EQ(Teksti(FISM_ERA), t.eräteksti);
    const std::size_t ennen = palvelin.Viestit().size();
    pftest::Click(fis_monitori, FISM_AKTIVOI);
    const auto viestit = palvelin.Viestit();
    ASSERT_EQ(viestit.size(), ennen + 1);
    const std::string& viesti = viestit.back();
    // The first quote followed directly by > ends the livetiming tag, because the XML declaration
    // ends in a quote and ?>. What follows is the command and the closing tag, free of the
    // sequence number and timestamp that vary.
    EXPECT_EQ(viesti.substr(viesti.find("\">") + 2), std::string(t.komento) + "</livetiming>");
    EXPECT_NE(viesti.find("codex=\"2315\""), std::string::npos);
  }
}

// Queued events go every "Frequence, sec" and leave the list only when the
// server has taken them; after a lost link they wait for the next login.
TEST_F(FisMonitori, AutomaticSendingEveryFrequenceKeepsLinesOverALostLink) {
  fis_live.sarja_vasen = static_cast<std::int16_t>(sarja_);
  const int a = Urheilija(sarja_, 7, "Virtanen Matti");
  const int b = Urheilija(sarja_, 8, "Laine Ville");
  ASSERT_GE(b, 0);
  auto palvelin = std::make_unique<Fis_Sijaispalvelin>();
  Yhdista(*palvelin);
  ASSERT_NE(Avaa(), nullptr);
  EXPECT_EQ(IsDlgButtonChecked(fis_monitori, FISM_YHDISTETTY), static_cast<UINT>(BST_CHECKED));
  SetDlgItemText(fis_monitori, FISM_TAAJUUS, "3");
  pftest::Click(fis_monitori, FISM_AUTO);
  EXPECT_TRUE(pftest::TimerRunning(fis_monitori, FISM_AJASTIN));
  EXPECT_EQ(pftest::TimerPeriod(fis_monitori, FISM_AJASTIN), 1000u);

  Lisaa_Fis_Tapahtumajonoon(a, 0, KLO_10 + 210000, 0, 0, 0);
  Lisaa_Fis_Tapahtumajonoon(b, 0, KLO_10 + 240000, 0, 0, 0);
  // The first tick after switching on sends at once and does not wait out the three seconds; the
  // countdown starts from that send.
  Tikita();
  EXPECT_EQ(Teksti(FISM_TILA), "Sent 2 raceevents");
  EXPECT_TRUE(Rivit(FISM_VASEN_JONO).empty());
  auto viestit = palvelin->Viestit();
  ASSERT_EQ(viestit.size(), 1u);
  // Bib 8 comes before bib 7 because the list is sorted by text and emptied from its end: 10:04:00
  // sorts after 10:03:30.
  EXPECT_NE(viestit[0].find("<raceevent><start bib=\"8\"/><start bib=\"7\"/></raceevent></livetiming>"),
            std::string::npos);

  // Three seconds to the next send.
  Kilpailija_Paikassa(a)->Totaltime = 1'290'000;
  Kilpailija_Paikassa(a)->Rank = 1;
  Lisaa_Fis_Tapahtumajonoon(a, 4000, KLO_10 + 1'500'000, 999999, 1'290'000, 1);
  Tikita();
  Tikita();
  // Two ticks after the send the countdown of 3 has reached 1, so the finish is still in the list
  // and the server still has only the first message. The next tick is the one that sends.
  EXPECT_EQ(Teksti(FISM_LASKURI), "1");
  EXPECT_EQ(Rivit(FISM_VASEN_JONO).size(), 1u);
  EXPECT_EQ(palvelin->Viestit().size(), 1u);

  // The server goes away: the send fails and the line stays for the next login.
  palvelin->Katkaise();
  Tikita();
  EXPECT_EQ(fis_live.yhdistetty, 0);
  EXPECT_EQ(IsDlgButtonChecked(fis_monitori, FISM_YHDISTETTY), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(Teksti(FISM_TILA), "No connection");
  EXPECT_EQ(Rivit(FISM_VASEN_JONO).size(), 1u);
  // A manual send after a lost link keeps the line as well and does not fall back to the offline
  // file. Writing it there would let the same event go out twice once the link is back.
  pftest::Click(fis_monitori, FISM_MANUAALI);
  EXPECT_EQ(Rivit(FISM_VASEN_JONO).size(), 1u);
  EXPECT_EQ(Varatiedosto(), "");

  // Back: the waiting line goes.
  palvelin = std::make_unique<Fis_Sijaispalvelin>();
  Yhdista(*palvelin);
  pftest::Click(fis_monitori, FISM_MANUAALI);
  EXPECT_EQ(Teksti(FISM_TILA), "Sent 1 raceevents");
  EXPECT_TRUE(Rivit(FISM_VASEN_JONO).empty());
  viestit = palvelin->Viestit();
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_NE(viestit[0].find("<finish bib=\"7\""), std::string::npos);

  pftest::Click(fis_monitori, FISM_AUTO);
  EXPECT_FALSE(pftest::TimerRunning(fis_monitori, FISM_AJASTIN));
}

// Without any link the lists go to the offline file in messages closed
// before 3800 bytes, every event once.
TEST_F(FisMonitori, OfflineBatchesCloseBefore3800Bytes) {
  fis_live.sarja_vasen = static_cast<std::int16_t>(sarja_);
  std::vector<int> urheilijat;
  for (int i = 1; i <= 120; ++i) {
    const int k = Urheilija(sarja_, i, "Virtanen Matti");
    ASSERT_GE(k, 0);
    Kilpailija_Paikassa(k)->Totaltime = 1'200'000 + i * 1000;
    Kilpailija_Paikassa(k)->Rank = static_cast<std::int16_t>(i);
    urheilijat.push_back(k);
  }
  ASSERT_NE(Avaa(), nullptr);
  for (int k : urheilijat)
    Lisaa_Fis_Tapahtumajonoon(k, 4000, KLO_10 + 1'300'000, 999999, Kilpailija_Paikassa(k)->Totaltime,
                              Kilpailija_Paikassa(k)->Rank);
  // Confirms that all 120 lines were taken before the send; otherwise a lost line could be
  // mistaken for a fault in the batching.
  ASSERT_EQ(Rivit(FISM_VASEN_JONO).size(), 120u);
  pftest::Click(fis_monitori, FISM_MANUAALI);
  EXPECT_EQ(Teksti(FISM_TILA), "Sent 120 raceevents");
  EXPECT_TRUE(Rivit(FISM_VASEN_JONO).empty());
  const auto rivit = Jaa_Riveiksi(Varatiedosto());
  std::vector<std::string> viestit;
  std::string tiedosto = Varatiedosto();
  // Each message takes one line of the file. The newline is cut off, so the 3800 limit below is
  // measured on the message alone.
  for (std::size_t p = 0, q; (q = tiedosto.find('\n', p)) != std::string::npos; p = q + 1)
    viestit.push_back(tiedosto.substr(p, q - p));
  // At least two messages prove that the 120 finishes were in fact split; with one, the size check
  // below would say nothing about closing a batch.
  ASSERT_GE(viestit.size(), 2u);
  std::size_t maalit = 0;
  for (const std::string& v : viestit) {
    EXPECT_LE(v.size(), 3800u);
    EXPECT_EQ(v.rfind(JULISTUS, 0), 0u);
    // 25 is the length of the two closing tags, 12 + 13 characters. Each batch must end complete,
    // since every line of the file is a message of its own.
    EXPECT_EQ(v.substr(v.size() - 25), "</raceevent></livetiming>");
    for (std::size_t p = v.find("<finish "); p != std::string::npos; p = v.find("<finish ", p + 1)) ++maalit;
  }
  EXPECT_EQ(maalit, 120u);
  // The last line first: the list sorts by text, so bib 99's finish opens the first message.
  EXPECT_NE(viestit[0].find("<raceevent><finish bib=\"99\""), std::string::npos);
}

// An offline file that cannot take the lines (a full disk) keeps them in
// the list, and the operator is told.
TEST_F(FisMonitori, OfflineLinesStayWhenTheFileIsFull) {
  fis_live.sarja_vasen = static_cast<std::int16_t>(sarja_);
  const int k = Urheilija(sarja_, 7, "Virtanen Matti");
  ASSERT_NE(Avaa(), nullptr);
  // /dev/full can be opened for writing but every write to it fails for lack of space. Linking the
  // offline file's name to it tests the failed write, not a failed open.
  ASSERT_EQ(::symlink("/dev/full", Polku("FIN2315.xml").c_str()), 0);
  Lisaa_Fis_Tapahtumajonoon(k, 0, KLO_10 + 210000, 0, 0, 0);
  pftest::Click(fis_monitori, FISM_MANUAALI);
  EXPECT_EQ(Rivit(FISM_VASEN_JONO), (std::vector<std::string>{"Lähtö:10:03:30.0; 7 M21;Virtanen Matti"}));
  // The status must not claim a send that did not happen; the text it shows instead is left open
  // here.
  EXPECT_NE(Teksti(FISM_TILA), "Sent 1 raceevents");
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Tiedostoa ei ole");
  EXPECT_EQ(vastaaja.shown[0].text, Polku("FIN2315.xml"));
}

// The auto timer ticks on while a send's error box is up: that tick does
// not send the same lines again nor stack a second box.
TEST_F(FisMonitori, TickDuringASendsErrorBoxWaits) {
  // Stands in for an operator who leaves the error box open while time passes: before answering,
  // it fires the auto timer and lets the window handle it, as the box's own loop would.
  struct Tikittava : pftest::ScriptedResponder {
    PromptAnswer Answer(const Prompt& kysymys) override {
      // The box's own message loop runs the window's messages.
      if (kertoja++ == 0) {
        pftest::FireTimer(fis_monitori, FISM_AJASTIN);
        pftest::Pump();
      }
      return ScriptedResponder::Answer(kysymys);
    }
    int kertoja = 0;
  };
  fis_live.sarja_vasen = static_cast<std::int16_t>(sarja_);
  const int k = Urheilija(sarja_, 7, "Virtanen Matti");
  ASSERT_NE(Avaa(), nullptr);
  ASSERT_EQ(::symlink("/dev/full", Polku("FIN2315.xml").c_str()), 0);
  Lisaa_Fis_Tapahtumajonoon(k, 0, KLO_10 + 210000, 0, 0, 0);
  pftest::Click(fis_monitori, FISM_AUTO);
  // Created after the window is open and auto is on, so that the box raised by the manual send
  // comes to this responder and is counted in its own list.
  Tikittava tikittava;
  pftest::Click(fis_monitori, FISM_MANUAALI);
  pftest::Pump();
  EXPECT_EQ(tikittava.shown.size(), 1u);
  EXPECT_EQ(Rivit(FISM_VASEN_JONO).size(), 1u);
  pftest::Click(fis_monitori, FISM_AUTO);
}

// With both lists empty a keep-alive goes after five minutes without a
// message head, never with the envelope off.
TEST_F(FisMonitori, KeepAliveAfterFiveMinutesOnlyWithTheEnvelope) {
  fis_live.sarja_vasen = static_cast<std::int16_t>(sarja_);
  Urheilija(sarja_, 7, "Virtanen Matti");
  ASSERT_NE(Avaa(), nullptr);
  // The limit is strict: 300 s after the window opened nothing goes, while at 301 s the keep-alive
  // does, stamped 9:05:03 + 5:01 = 9:10:04.
  lisasekunnit = 300;
  pftest::Click(fis_monitori, FISM_MANUAALI);
  EXPECT_EQ(Varatiedosto(), "");
  lisasekunnit = 301;
  pftest::Click(fis_monitori, FISM_MANUAALI);
  EXPECT_EQ(Teksti(FISM_TILA), "<keepalive/>");
  EXPECT_EQ(Varatiedosto(), std::string(JULISTUS) +
                                "<livetiming codex=\"2315\" passwd=\"\" sequence=\"0\" timestamp=\"9:10:04\">"
                                "<keepalive/></livetiming>\n");
  lisasekunnit = 500;
  pftest::Click(fis_monitori, FISM_VISMA);
  EXPECT_EQ(fis_live.kirjekuori, 0);
  // 1199 s after the keep-alive, far beyond the limit, so only the envelope being off can hold the
  // next one back. The file must still have its single line.
  lisasekunnit = 1500;
  pftest::Click(fis_monitori, FISM_MANUAALI);
  EXPECT_EQ(Jaa_Riveiksi(Varatiedosto()).size(), 1u);
}

// A clicked line goes alone: offline to the file and it stays; connected
// to the server and it leaves.
TEST_F(FisMonitori, ClickedLineOfflineIsWrittenAndStays) {
  fis_live.sarja_vasen = static_cast<std::int16_t>(sarja_);
  const int k = Urheilija(sarja_, 7, "Virtanen Matti");
  ASSERT_NE(Avaa(), nullptr);
  Lisaa_Fis_Tapahtumajonoon(k, 0, KLO_10 + 210000, 0, 0, 0);
  // Unticks the box without sending a click, so the tick found afterwards can only come from
  // clicking the line in the left list.
  CheckDlgButton(fis_monitori, FISM_VASEN_AKTIIVINEN, BST_UNCHECKED);
  Napsauta_Rivia(FISM_VASEN_JONO, 0);
  EXPECT_EQ(IsDlgButtonChecked(fis_monitori, FISM_VASEN_AKTIIVINEN), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(Teksti(FISM_TILA), "<start bib=\"7\"/>");
  EXPECT_EQ(Varatiedosto(), std::string(JULISTUS) +
                                "<livetiming codex=\"2315\" passwd=\"\" sequence=\"0\" timestamp=\"9:05:03\">"
                                "<raceevent><start bib=\"7\"/></raceevent></livetiming>\n");
  EXPECT_EQ(Rivit(FISM_VASEN_JONO).size(), 1u);

  Fis_Sijaispalvelin palvelin;
  Yhdista(palvelin);
  // The line is still in the list from the offline click, so the same event now goes to the server
  // and this time is removed.
  Napsauta_Rivia(FISM_VASEN_JONO, 0);
  EXPECT_TRUE(Rivit(FISM_VASEN_JONO).empty());
  const auto viestit = palvelin.Viestit();
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_NE(viestit[0].find("<raceevent><start bib=\"7\"/></raceevent></livetiming>"), std::string::npos);
}

// No stand-in codex: a class without one sends nothing anywhere.
TEST_F(FisMonitori, ClassWithoutCodexSendsNothing) {
  const int ilman = Luokka("N21", "Women 10 km", 0);
  ASSERT_GE(ilman, 1);
  fis_live.sarja_vasen = static_cast<std::int16_t>(ilman);
  Urheilija(ilman, 7, "Laine Liisa");
  Fis_Sijaispalvelin palvelin;
  Yhdista(palvelin);
  ASSERT_NE(Avaa(), nullptr);
  for (int nappi : {FISM_KISATIEDOT, FISM_LAHTOLISTA, FISM_AKTIVOI, FISM_LOPETA}) {
    SCOPED_TRACE(nappi);
    // Cleared on each round so that every button must raise its own warning; otherwise the first
    // button's box could satisfy the check for the rest.
    vastaaja.shown.clear();
    pftest::Click(fis_monitori, nappi);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Codex missing");
    EXPECT_EQ(vastaaja.shown[0].caption, "Warning");
  }
  EXPECT_EQ(palvelin.Saatu(), "");
  // Marked as not connected so that the last click takes the offline route. The files checked
  // below are the ones that a codex of 0 or 9999 would name.
  fis_live.yhdistetty = 0;
  Katkaise_Fis_Live();
  pftest::Click(fis_monitori, FISM_KISATIEDOT);
  EXPECT_EQ(Lue_Tiedosto(Polku("FIN0.xml")), "");
  EXPECT_EQ(Lue_Tiedosto(Polku("FIN9999.xml")), "");
}

// A final's start list carries finals A and B in one message, heat by heat.
TEST_F(FisMonitori, FinalStartListCarriesEveryFinalInOneMessage) {
  // Final B is made first and is also the class on the left side, yet final A must lead the
  // message. The order therefore has to come from the heat numbers, not from the class index or
  // the choice in the window.
  const int b = Luokka("SFB", "Final B", CODEX, ALALAJI_SPRINTTI, ERATASO_FINAALI);
  const int a = Luokka("SFA", "Final A", CODEX, ALALAJI_SPRINTTI, ERATASO_FINAALI);
  ASSERT_GE(a, 1);
  for (int s : {a, b}) {
    sarjat[s].LiputA |= SARJA_A_ERAMUOTOINEN;
    sarjat[s].ClassGroup = 4;
  }
  sarjat[a].Heat = 1;
  sarjat[b].Heat = 2;
  Urheilija(a, 101, "Virtanen Matti");
  Urheilija(b, 201, "Laine Ville");
  Urheilija(b, 202, "Koski Kalle");
  fis_live.sarja_vasen = static_cast<std::int16_t>(b);
  Fis_Sijaispalvelin palvelin;
  Yhdista(palvelin);
  ASSERT_NE(Avaa(), nullptr);
  pftest::Click(fis_monitori, FISM_LAHTOLISTA);
  // Three racers in two heats count as 5 records, and the side's sequence field shows the same 5
  // although only one message went out.
  EXPECT_EQ(Teksti(FISM_TILA), "5 startrecords sent to FIS");
  EXPECT_EQ(Teksti(FISM_VASEN_SEKVENSSI), "5");
  const auto viestit = palvelin.Viestit();
  ASSERT_EQ(viestit.size(), 1u);
  const std::string& v = viestit[0];
  const std::size_t eka = v.find("<startlist runno=\"3\" heat=\"1\"><racer order=\"1\"><bib>101</bib>");
  const std::size_t toka = v.find("<startlist runno=\"3\" heat=\"2\"><racer order=\"1\"><bib>201</bib>");
  EXPECT_NE(eka, std::string::npos);
  EXPECT_NE(toka, std::string::npos);
  EXPECT_LT(eka, toka);
  EXPECT_EQ(v.substr(v.size() - 25), "</startlist></livetiming>");
}

TEST_F(FisMonitori, RaceInfoOfflineGoesToTheFileAndCountsTheRecords) {
  fis_live.sarja_vasen = static_cast<std::int16_t>(sarja_);
  Urheilija(sarja_, 7, "Virtanen Matti");
  // The class keeps its own record count, and the window shows it as the side's sequence on
  // opening. The one race definition record then takes it from 4 to 5.
  sarjat[sarja_].Live_Laskuri = 4;
  ASSERT_NE(Avaa(), nullptr);
  EXPECT_EQ(Teksti(FISM_VASEN_SEKVENSSI), "4");
  pftest::Click(fis_monitori, FISM_KISATIEDOT);
  EXPECT_EQ(Teksti(FISM_TILA), "1 records in XML-file");
  EXPECT_EQ(Teksti(FISM_VASEN_SEKVENSSI), "5");
  EXPECT_NE(Varatiedosto().find("<raceinfo>\n<event>Pohjolan Hiihdot</event>"), std::string::npos);
}

// Clearing asks first; No sends nothing.
TEST_F(FisMonitori, ClearingARaceAsksFirst) {
  fis_live.sarja_vasen = static_cast<std::int16_t>(sarja_);
  Urheilija(sarja_, 7, "Virtanen Matti");
  ASSERT_NE(Avaa(), nullptr);
  // Answers are queued before the click because the box is modal: the click does not return until
  // it has been answered.
  vastaaja.Queue(IDNO);
  pftest::Click(fis_monitori, FISM_TYHJENNA);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Do you really want to clear live results for codex 2315 ?");
  EXPECT_EQ(vastaaja.shown[0].caption, "Oletko aivan varma");
  EXPECT_EQ(Varatiedosto(), "");
  vastaaja.Queue(IDYES);
  pftest::Click(fis_monitori, FISM_TYHJENNA);
  EXPECT_NE(Varatiedosto().find("<command><clear/></command></livetiming>"), std::string::npos);
}

// The commands and resend dialogs open modally for the active side; without
// a class neither opens. Resend asks to stop the autosending first.
TEST_F(FisMonitori, CommandsAndResendOpenForTheActiveSide) {
  Urheilija(sarja_, 7, "Virtanen Matti");
  ASSERT_NE(Avaa(), nullptr);
  // Lets any dialog open without doing anything in it; which ones opened is read afterwards from
  // OpenedDialogs.
  pftest::OnAnyDialog([](HWND, const std::string&) {});
  pftest::Click(fis_monitori, FISM_KOMENNOT);
  EXPECT_EQ(Teksti(FISM_TILA), "No active Codex");
  EXPECT_TRUE(pftest::OpenedDialogs().empty());

  fis_live.sarja_oikea = static_cast<std::int16_t>(sarja_);
  // The right class was written straight into fis_live behind the window's back, so the window has
  // to be refreshed before it can be used.
  pftest::Click(fis_monitori, FISM_PAIVITA);
  CheckDlgButton(fis_monitori, FISM_VASEN_AKTIIVINEN, BST_UNCHECKED);
  CheckDlgButton(fis_monitori, FISM_OIKEA_AKTIIVINEN, BST_CHECKED);
  // The two calls above only change how the boxes look. It is the click that makes the window move
  // the active side into fis_live.
  pftest::Click(fis_monitori, FISM_OIKEA_AKTIIVINEN);
  EXPECT_EQ(fis_live.vasen_aktiivinen, 0);
  pftest::Click(fis_monitori, FISM_AUTO);
  vastaaja.Queue(IDYES);
  pftest::Click(fis_monitori, FISM_UUSINTA);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Auto is ON");
  EXPECT_EQ(vastaaja.shown[0].text, "Do you want stop the autosending ?");
  EXPECT_FALSE(pftest::TimerRunning(fis_monitori, FISM_AJASTIN));
  pftest::Click(fis_monitori, FISM_KOMENNOT);
  // Resend is listed first: after Yes it stopped the timer and then opened, and the commands
  // dialog came with the later click. The attempt without a class left no entry.
  EXPECT_EQ(pftest::OpenedDialogs(), (std::vector<std::string>{"FIS_UUSILAHETYS", "FIS_KOMENNOT"}));
}

TEST_F(FisMonitori, PictureOfTheMonitor) {
  const int oikea = Luokka("N21", "Women 10 km", 2316);
  ASSERT_GE(oikea, 1);
  fis_live.sarja_vasen = static_cast<std::int16_t>(sarja_);
  fis_live.sarja_oikea = static_cast<std::int16_t>(oikea);
  const char* const miehet[] = {"Virtanen Matti", "Laine Ville", "Koski Kalle", "Niemi Olli", "Mäkinen Eero"};
  const char* const naiset[] = {"Laine Liisa", "Heikkinen Aino", "Salo Emma"};
  std::vector<int> m, n;
  for (int i = 0; i < 5; ++i) m.push_back(Urheilija(sarja_, i + 1, miehet[i]));
  for (int i = 0; i < 3; ++i) n.push_back(Urheilija(oikea, 101 + i, naiset[i]));
  sarjat[sarja_].Live_Laskuri = 12;
  ASSERT_NE(Avaa(), nullptr);
  for (int i = 0; i < 5; ++i) {
    Kilpailija_Paikassa(m[i])->Totaltime = 2'100'000 + i * 7300;
    Lisaa_Fis_Tapahtumajonoon(m[i], 1, KLO_10 + 900'000 + i * 41'000, 5000, 870'000 + i * 11'000, i + 1);
  }
  Lisaa_Fis_Tapahtumajonoon(m[0], 4000, KLO_10 + 2'130'000, 999999, 2'100'000, 1);
  for (int i = 0; i < 3; ++i) Lisaa_Fis_Tapahtumajonoon(n[i], 0, KLO_10 + (101 + i) * 30000, 0, 0, 0);
  // Put there by the test for the picture, not the result of a send: nine events are queued, six
  // on the left and three on the right, and none is sent before the picture is taken.
  SetDlgItemText(fis_monitori, FISM_TILA, "Sent 14 raceevents");
  pftest::Click(fis_monitori, FISM_AUTO);
  pftest::Pump();
  EXPECT_FALSE(pftest::SavePicture(fis_monitori, "fis_monitori").empty());
}

}  // namespace

namespace {

// Logging in from the monitor starts the active side's counters from 0 and
// stops automatic sending.
TEST_F(FisMonitori, LoginStartsTheActiveSideFromZero) {
  fis_live.sarja_vasen = static_cast<std::int16_t>(sarja_);
  Urheilija(sarja_, 7, "Virtanen Matti");
  sarjat[sarja_].Live_Laskuri = 9;
  // Both the side's sequence and the class's own count are set to 9, since the login has to clear
  // the two separately stored values.
  fis_live.sekvenssi_vasen = 9;
  ASSERT_NE(Avaa(), nullptr);
  pftest::Click(fis_monitori, FISM_AUTO);
  Fis_Sijaispalvelin palvelin;
  pftest::OnDialog("FISLOGIN", [&palvelin](HWND d) {
    SetDlgItemText(d, FISL_PALVELIN, "127.0.0.1");
    SetDlgItemInt(d, FISL_PORTTI, static_cast<UINT>(palvelin.portti()), FALSE);
    pftest::Click(d, FISL_KIRJAUDU);
    pftest::Click(d, FISL_PALAA);
  });
  pftest::Click(fis_monitori, FISM_KIRJAUDU);
  EXPECT_EQ(fis_live.yhdistetty, 1);
  EXPECT_EQ(IsDlgButtonChecked(fis_monitori, FISM_YHDISTETTY), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(fis_live.sekvenssi_vasen, 0);
  EXPECT_EQ(sarjat[sarja_].Live_Laskuri, 0);
  EXPECT_EQ(Teksti(FISM_VASEN_SEKVENSSI), "0");
  EXPECT_FALSE(pftest::TimerRunning(fis_monitori, FISM_AJASTIN));
}

// A heat class that becomes complete sends its lucky losers whatever side
// is active; a class of no heats has none.
TEST_F(FisMonitori, LuckyLosersOfAClassThatBecameComplete) {
  // Neither side of the window has a class in this test, so the notice must work from the class it
  // is given and not from the active side.
  const int era = Luokka("SV1", "Semifinal 1", CODEX, ALALAJI_SPRINTTI, ERATASO_VALIERA);
  ASSERT_GE(era, 1);
  sarjat[era].LiputA |= SARJA_A_ERAMUOTOINEN;
  sarjat[era].ClassGroup = 2;
  Urheilija(sarja_, 7, "Virtanen Matti");
  ASSERT_NE(Avaa(), nullptr);
  const struct {
    int sarja;
    const char* tila;
  } tapaukset[] = {{sarja_, "Class type is not heat type"}, {era, "No lucky loosers in this class"}};
  for (const auto& t : tapaukset) {
    // Emptied before each case, so that a text left by the previous one cannot pass for the new
    // result.
    SetDlgItemText(fis_monitori, FISM_TILA, "");
    Ilmoita_Fis_Sarja_Valmis(t.sarja);
    pftest::Pump();
    EXPECT_EQ(Teksti(FISM_TILA), t.tila);
  }
  EXPECT_EQ(Varatiedosto(), "");
}

}  // namespace
