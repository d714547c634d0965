// Menu-toggled tool windows, the finish-follow chooser, the character
// replacement list and the name tools, for real under the offscreen platform.
#include "frame/tyokaluikkunat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devices/lukijat.h"
#include "devices/maalikamera_ikkuna.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "network/lahetys.h"
#include "network/sanomalajit.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "resources/resurssit.h"
#include "splits/parhaat_valiajat.h"
#include "splits/valiaikaikkunat.h"
#include "sports/ammuntaikkunat.h"
#include "sports/ampumaradat.h"
#include "support/testikansio.h"
#include "timing/historiaikkuna.h"
#include "timing/seurantaikkunat.h"
#include "transponders/oudot_tapahtumat.h"

namespace {

// Every handle a command here keeps, back to closed.
void Sulje_Kaikki() {
  for (HWND* kahva : {&parhaat_valiajat_ikkuna, &vaikatilanne_ikkuna, &ammunta_ikkuna, &historiaikkuna,
                      &maalikamera_ikkuna}) {
    // The handle may be null or the mark of a closed window, so it is tested before the window is
    // destroyed.
    if (IsWindow(*kahva)) DestroyWindow(*kahva);
    *kahva = nullptr;
  }
  if (IsWindow(tokenit_ikkuna)) DestroyWindow(tokenit_ikkuna);
  // The command itself leaves SULJETTU_IKKUNA here when it closes the window. Null puts the handle
  // back to the state of a window that was never opened.
  tokenit_ikkuna = nullptr;
}

std::string Ikkunan_Teksti(HWND ikkuna) {
  char teksti[128] = {};
  GetWindowText(ikkuna, teksti, sizeof teksti);
  return teksti;
}

// Reads a text field of fixed width n. The conversion returns the length of the text, which is
// where the terminator goes, so n has to stay below the buffer's 64.
std::string Kentta(const char* kentta, int n) {
  char teksti[64] = {};
  teksti[Kentta_Tekstiksi(teksti, kentta, n)] = '\0';
  return teksti;
}

// Fixture with a real main window, menu and status bar, because the commands change menu texts,
// write to the status bar and keep their windows in global handles. Those handles, the network
// queue and the sharing flag are reset both before and after a test, so that neither a leftover
// window nor a queued message affects the next one.
class Tyokaluikkunat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    Rekisteroi_Tyokaluikkunoiden_Dialogit();  // a test may have taken one away
    paaikkuna = Luo_Testi_Ikkuna("TyokaluPaaikkuna", DefWindowProc, "Vantra", 800, 500);
    ASSERT_TRUE(IsWindow(paaikkuna));
    HMENU valikko = LoadMenu(GetModuleHandle(nullptr), "TULOS");
    ASSERT_NE(valikko, nullptr);
    SetMenu(paaikkuna, valikko);
    ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
    Sulje_Kaikki();
    viimeisin_sarja = 0;
    tietueiden_jako = false;
    verkkoon_jonotetut.clear();
    Tyhjenna_Rakentamattomat_Sanomat();
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Sulje_Kaikki();
    // Starts from slot 0, since the chooser keeps its own handle in sarjat[0].FinishWindow. The
    // null test covers a setup that failed before the class table existed.
    for (int sarja = 0; sarjat != nullptr && sarja < MaximiSarjat; ++sarja) {
      for (HWND* kahva : {&sarjat[sarja].FinishWindow, &sarjat[sarja].FollowWindow}) {
        if (IsWindow(*kahva)) DestroyWindow(*kahva);
        *kahva = nullptr;
      }
    }
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    // The status bar is destroyed together with its parent, the main window, so just the handle
    // needs clearing.
    tilarivi = nullptr;
    viimeisin_sarja = 0;
    tietueiden_jako = false;
    verkkoon_jonotetut.clear();
    Tyhjenna_Rakentamattomat_Sanomat();
    Kisatesti::TearDown();
  }

  // Makes a class with the given name and club pairs. The bibs run on through the whole test, so
  // competitors in different classes don't collide. The class's competitor count is set from the
  // list, and an empty list gives the chooser a class without competitors.
  int Sarja_Kilpailijoin(const char* koodi, const std::vector<std::pair<const char*, const char*>>& nimet) {
    const int sarja = Tee_Testisarja(koodi);
    EXPECT_GT(sarja, 0);
    for (const auto& [nimi, seura] : nimet) {
      const int karsina = Lisaa_Kilpailija(sarja, ++numero, nimi, 0);
      EXPECT_GE(karsina, 0);
      // A failed addition has been reported already. Skipping it keeps the negative slot from
      // being used as an index.
      if (karsina < 0) continue;
      Kopioi_Teksti_Kenttaan(kilpailijat[karsina]->Name, nimi, 32);
      Kopioi_Teksti_Kenttaan(kilpailijat[karsina]->Clubname, seura, 36);
    }
    // The competitor count as the class statistics keep it.
    if (sarja > 0) sarjat[sarja].Athletes = static_cast<std::uint16_t>(nimet.size());
    return sarja;
  }
  std::string Nimi(int karsina) { return Kentta(kilpailijat[karsina]->Name, 32); }
  std::string Seura(int karsina) { return Kentta(kilpailijat[karsina]->Clubname, 36); }
  std::string Valikkoteksti(UINT komento) {
    char teksti[64] = {};
    GetMenuString(GetMenu(paaikkuna), komento, teksti, sizeof teksti, MF_BYCOMMAND);
    return teksti;
  }
  void Kirjoita(const char* osio, const char* avain, const char* arvo) {
    ASSERT_TRUE(WritePrivateProfileString(osio, avain, arvo, ini_polku));
  }
  std::string Lue(const char* osio, const char* avain) {
    char arvo[128] = {};
    // The default text tells a missing key apart from one with an empty value.
    GetPrivateProfileString(osio, avain, "<puuttuu>", arvo, sizeof arvo, ini_polku);
    return arvo;
  }

  int numero = 0;
  // A member, so that it answers and records prompts through the whole test, and a test can also
  // check that nothing was asked.
  pftest::ScriptedResponder vastaaja;
};

// ---- Toggled windows ------------------------------------------------------------------------

struct Vaihtotapaus {
  const char* nimi;
  Komentokasittelija kasittelija;
  WORD komento;
  // Points to the global handle instead of holding its value, since the commands change the global
  // after the table has been built.
  HWND* kahva;
  const char* otsikko;  // of the window it opens
};
// Lets a failing case be reported by its name instead of by the bytes of the struct.
void PrintTo(const Vaihtotapaus& t, std::ostream* os) { *os << t.nimi; }
class Vaihdettavat : public Tyokaluikkunat, public ::testing::WithParamInterface<Vaihtotapaus> {};

}  // namespace

// Runs each command three times: with a non-zero lParam, which must not open anything, then twice
// with zero, which opens and closes the window.
TEST_P(Vaihdettavat, OneCommandOpensAndTheNextCloses) {
  const auto& t = GetParam();
  EXPECT_EQ(t.kasittelija(paaikkuna, t.komento, 0, 1), 0);
  EXPECT_FALSE(IsWindow(*t.kahva)) << "a non-zero lParam only closes";
  EXPECT_EQ(t.kasittelija(paaikkuna, t.komento, 0, 0), 0);
  ASSERT_TRUE(IsWindow(*t.kahva));
  EXPECT_EQ(Ikkunan_Teksti(*t.kahva), t.otsikko);
  // The command sets the global to null, so a copy is needed to see that the window itself is
  // gone.
  HWND avattu = *t.kahva;
  EXPECT_EQ(t.kasittelija(paaikkuna, t.komento, 0, 0), 0);
  EXPECT_FALSE(IsWindow(avattu));
  EXPECT_EQ(*t.kahva, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ikkunat, Vaihdettavat,
    ::testing::Values(Vaihtotapaus{"ParhaatValiajat", CmdParhaatValiajat, 40031, &parhaat_valiajat_ikkuna,
                                   "(33) Parhaat väliajat"},
                      Vaihtotapaus{"Maalikamera", CmdMaalikamera, 40425, &maalikamera_ikkuna,
                                   "(121) Maalikameran datan käsittely (raahaa maalikameran tiedosto)"},
                      Vaihtotapaus{"AjanotonLoki", CmdAjanotonLoki, 40279, &historiaikkuna, "(53) Ajanoton historiaa"}));

TEST_F(Tyokaluikkunat, HistoryWindowChangesMenuTextAndJournalStatus) {
  // The first call opens the window, turns the menu text to the closing one and saves the status
  // as open. The second reverses all three.
  CmdAjanotonLoki(paaikkuna, 40279, 0, 0);
  ASSERT_TRUE(IsWindow(historiaikkuna));
  EXPECT_EQ(Valikkoteksti(40279), "&Sulje");
  EXPECT_EQ(Lue("Journal", "status"), "open");
  CmdAjanotonLoki(paaikkuna, 40279, 0, 0);
  EXPECT_FALSE(IsWindow(historiaikkuna));
  EXPECT_EQ(Valikkoteksti(40279), "&Avaa");
  EXPECT_EQ(Lue("Journal", "status"), "closed");
}

// The window's own close request (lParam 3) closes it and never opens it.
TEST_F(Tyokaluikkunat, HistoryWindowCloseRequestOnlyCloses) {
  // With the window closed the request must do nothing. The same call after opening then closes
  // it, which a plain toggle would get wrong the first time.
  CmdAjanotonLoki(paaikkuna, 40279, 0, 3);
  EXPECT_FALSE(IsWindow(historiaikkuna));
  CmdAjanotonLoki(paaikkuna, 40279, 0, 0);
  ASSERT_TRUE(IsWindow(historiaikkuna));
  CmdAjanotonLoki(paaikkuna, 40279, 0, 3);
  EXPECT_FALSE(IsWindow(historiaikkuna));
  EXPECT_EQ(Lue("Journal", "status"), "closed");
}

TEST_F(Tyokaluikkunat, HistoryClearingEmptiesTheJournal) {
  // The command is also accepted when there is no window, and the window isn't opened by it.
  EXPECT_EQ(CmdLokiikkunanTyhjays(paaikkuna, 40289, 0, 0), 0);  // closed: nothing to empty
  CmdAjanotonLoki(paaikkuna, 40279, 0, 0);
  ASSERT_TRUE(IsWindow(historiaikkuna));
  ASSERT_EQ(Lisaa_Historiarivi("Eka", 0), 0);
  ASSERT_EQ(Lisaa_Historiarivi("Toka", 0), 0);
  HWND lista = GetDlgItem(historiaikkuna, HISTORIA_LISTA);
  ASSERT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(CmdLokiikkunanTyhjays(paaikkuna, 40289, 0, 0), 0);
  EXPECT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 0);
  EXPECT_TRUE(IsWindow(historiaikkuna));
}

TEST_F(Tyokaluikkunat, SplitStatusClosesItselfOnItsExitCommand) {
  // The window has a class to show: without classes it closes at once.
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  ASSERT_GE(Lisaa_Kilpailija(sarja, 1, "Testi", 0), 0);
  // Three values of lParam are tried: 3 doesn't open a closed window, 1 opens it, and 0 on an open
  // window asks it to close.
  CmdVaikaTilanne(paaikkuna, 40016, 0, 3);
  EXPECT_FALSE(IsWindow(vaikatilanne_ikkuna)) << "lParam 3 only closes";
  CmdVaikaTilanne(paaikkuna, 40016, 0, 1);
  ASSERT_TRUE(IsWindow(vaikatilanne_ikkuna));
  HWND avattu = vaikatilanne_ikkuna;
  CmdVaikaTilanne(paaikkuna, 40016, 0, 0);
  EXPECT_TRUE(IsWindow(avattu)) << "closing is posted to the window";
  // Closing was only posted, so the window lives until the queued messages are handled here. After
  // that the handle must be null too.
  pftest::Pump();
  EXPECT_FALSE(IsWindow(avattu));
  EXPECT_EQ(vaikatilanne_ikkuna, nullptr);
}

TEST_F(Tyokaluikkunat, ShootingCommandsShareOneWindow) {
  CmdAmmuTilanne(paaikkuna, 40641, 0, 0);
  ASSERT_TRUE(IsWindow(ammunta_ikkuna));
  HWND tilanne = ammunta_ikkuna;
  EXPECT_EQ(Ikkunan_Teksti(tilanne), "Ammuntatilanne");
  // Penalty entry while the shooting status is open closes the status instead.
  CmdAmmunta(paaikkuna, 40049, 0, 0);
  // The shared handle is cleared at once, but the window itself goes only when the messages are
  // handled. It then takes another call to open the penalty entry.
  EXPECT_EQ(ammunta_ikkuna, nullptr);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(tilanne));
  CmdAmmunta(paaikkuna, 40049, 0, 0);
  ASSERT_TRUE(IsWindow(ammunta_ikkuna));
  EXPECT_EQ(Ikkunan_Teksti(ammunta_ikkuna), "Sakkojen syöttö");
}

// Unlike the toggled windows, a second call with 0 keeps the window as it is. Closing needs lParam
// 16 and leaves SULJETTU_IKKUNA in the handle, not null.
TEST_F(Tyokaluikkunat, OddEventsWindowOpensAndClosesOnSixteen) {
  EXPECT_EQ(CmdTokenit(paaikkuna, 40074, 0, 0), 0);
  ASSERT_TRUE(IsWindow(tokenit_ikkuna));
  HWND avattu = tokenit_ikkuna;
  EXPECT_EQ(CmdTokenit(paaikkuna, 40074, 0, 0), 0);
  EXPECT_EQ(tokenit_ikkuna, avattu) << "an open window stays";
  EXPECT_EQ(CmdTokenit(paaikkuna, 40074, 0, 16), 0);
  EXPECT_FALSE(IsWindow(avattu));
  EXPECT_EQ(tokenit_ikkuna, SULJETTU_IKKUNA);
  EXPECT_TRUE(vastaaja.shown.empty());
}

// The window owns the lines it is sent (the leak check at exit sees one kept).
TEST_F(Tyokaluikkunat, OddEventsWindowTakesItsLines) {
  ASSERT_EQ(CmdTokenit(paaikkuna, 40074, 0, 0), 0);
  ASSERT_TRUE(IsWindow(tokenit_ikkuna));
  // Allocated with the program's own function and not released here: the window that receives the
  // message has to free it.
  auto* rivi = static_cast<char*>(Varaa_Muisti(nullptr, 32));
  ASSERT_NE(rivi, nullptr);
  SendMessage(tokenit_ikkuna, WM_TOKENIT_TAPAHTUMA, 0x70001, reinterpret_cast<LPARAM>(rivi));
}

TEST_F(Tyokaluikkunat, OddEventsWindowThatCannotOpenIsReported) {
  // A template of the same name, taken away again: the name is then unknown.
  static const DlgTemplate korvaava = {"TOKENIT", "x", 0, 0, 10, 10, WS_POPUP, nullptr, 0};
  RegisterDialogTemplate(&korvaava);
  UnregisterDialogTemplate(&korvaava);
  // The failure must show in three ways: the return value -1, one message box, and no window left
  // in the handle.
  EXPECT_EQ(CmdTokenit(paaikkuna, 40074, 0, 0), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "CreateDialogParam fails");
  EXPECT_FALSE(IsWindow(tokenit_ikkuna));
}

TEST_F(Tyokaluikkunat, FinishDisplayOfClassTogglesWithHeaderColours) {
  const int h21 = Tee_Testisarja("H21");
  ASSERT_GT(h21, 0);
  // Slot 0 holds the colours common to all classes. They are given four different values so that a
  // mix-up between the fields would show when the class has taken them over.
  sarjat[0].Seurantauusin = 0x112233;
  sarjat[0].Seurantatausta = 0x445566;
  sarjat[0].Seurantateksti = 0x778899;
  sarjat[0].Seurantaennuste = 0xAABBCC;
  // Zero, the number after the last class and a negative number are not classes and must not open
  // a window.
  for (LPARAM vaara : {LPARAM{0}, LPARAM{h21 + 1}, LPARAM{-1}}) {
    CmdMaalinSeuranta(paaikkuna, 1295, 0, vaara);
    EXPECT_FALSE(IsWindow(sarjat[h21].FollowWindow)) << vaara;
  }
  CmdMaalinSeuranta(paaikkuna, 1295, MAKEWPARAM(1295, 3), h21);
  EXPECT_FALSE(IsWindow(sarjat[h21].FollowWindow)) << "high word 3 only closes";
  CmdMaalinSeuranta(paaikkuna, 1295, 0, h21);
  ASSERT_TRUE(IsWindow(sarjat[h21].FollowWindow));
  EXPECT_EQ(Ikkunan_Teksti(sarjat[h21].FollowWindow), "1: H21 H21; vain juokseva aika");
  EXPECT_EQ(sarjat[h21].Seurantauusin, 0x112233u);
  EXPECT_EQ(sarjat[h21].Seurantatausta, 0x445566u);
  EXPECT_EQ(sarjat[h21].Seurantateksti, 0x778899u);
  EXPECT_EQ(sarjat[h21].Seurantaennuste, 0xAABBCCu);
  HWND avattu = sarjat[h21].FollowWindow;
  // The same request did nothing while the window was closed. Now it closes the open window and
  // clears the handle.
  CmdMaalinSeuranta(paaikkuna, 1295, MAKEWPARAM(1295, 3), h21);
  EXPECT_FALSE(IsWindow(avattu));
  EXPECT_EQ(sarjat[h21].FollowWindow, nullptr);
}

// ---- The finish-follow chooser ----------------------------------------------------------

TEST(ValintaikkunanRivit, RowsForClassCount) {
  struct Tapaus {
    int sarjoja, riveja;
  };
  // The expected values follow (n + 2) / 12 + 1 in whole numbers: twelve places to a row, two of
  // them taken by Exit and Kaikki. 21 classes give 23 / 12 + 1 = 2 rows and 22 give 24 / 12 + 1 =
  // 3, so an exactly full row already adds the next one.
  for (const Tapaus& t : {Tapaus{0, 1}, Tapaus{9, 1}, Tapaus{10, 2}, Tapaus{21, 2}, Tapaus{22, 3}, Tapaus{30, 3},
                          Tapaus{34, 4}})
    EXPECT_EQ(Valintaikkunan_Rivit(t.sarjoja), t.riveja) << t.sarjoja;
}

TEST_F(Tyokaluikkunat, ButtonColourTellsStateOfClass) {
  const int avoin = Sarja_Kilpailijoin("AVOIN", {{"Aamu Rinne", ""}});
  const int valmis = Sarja_Kilpailijoin("VALMIS", {{"Sade Rinne", ""}});
  const int tuleva = Sarja_Kilpailijoin("TULEVA", {{"Ilta Rinne", ""}});
  const int muu = Sarja_Kilpailijoin("MUU", {{"Yö Rinne", ""}});
  sarjat[avoin].FinishWindow = Luo_Testi_Ikkuna("TyokaluMaali", DefWindowProc);
  sarjat[avoin].LiputA |= SARJA_A_VALMIS;  // an open follow window goes first
  sarjat[valmis].LiputA |= SARJA_A_VALMIS;
  // Also given a start that is still ahead, so the colour shows that a completed class goes before
  // an upcoming one. The order tested is therefore open window, completed, upcoming, other.
  sarjat[valmis].Firststart = 90000000;
  sarjat[tuleva].Firststart = 90000000;  // the next day: always ahead of the clock
  sarjat[muu].Firststart = 0;
  EXPECT_EQ(Valintanapin_Vari(avoin), 0xADFF2Fu);
  EXPECT_EQ(Valintanapin_Vari(valmis), 0xF8F8FFu);
  EXPECT_EQ(Valintanapin_Vari(tuleva), 0xFFFACDu);
  EXPECT_EQ(Valintanapin_Vari(muu), 0x008080u);
  // Slot 0 and the number after the last class aren't classes to choose and share a colour of
  // their own.
  EXPECT_EQ(Valintanapin_Vari(0), 0x0000FFu);
  EXPECT_EQ(Valintanapin_Vari(muu + 1), 0x0000FFu);
}

TEST_F(Tyokaluikkunat, ChooserButtonsOpenAndCloseFinishFollow) {
  const int h21 = Sarja_Kilpailijoin("H21", {{"Aamu Rinne", ""}});
  const int rajattu = Sarja_Kilpailijoin("RAJ", {{"Sade Rinne", ""}});
  const int tyhja = Sarja_Kilpailijoin("TYHJA", {});
  const int d21 = Sarja_Kilpailijoin("D21", {{"Ilta Rinne", ""}});
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  // The checks inside the script run only if the dialog opens. Without this flag the test would
  // pass unnoticed when it doesn't.
  bool ajettu = false;
  HWND valitsin = nullptr;
  pftest::OnDialog("VALINTAIKKUNA", [&](HWND dialogi) {
    ajettu = true;
    valitsin = dialogi;
    // The chooser has no class of its own and keeps its handle in slot 0, where it reads as closed
    // again after the dialog ends.
    EXPECT_EQ(sarjat[0].FinishWindow, dialogi);
    // Buttons only for classes with competitors that are not limited.
    ASSERT_NE(GetDlgItem(dialogi, VALINTA_NAPPI + h21), nullptr);
    ASSERT_NE(GetDlgItem(dialogi, VALINTA_NAPPI + d21), nullptr);
    EXPECT_EQ(GetDlgItem(dialogi, VALINTA_NAPPI + rajattu), nullptr);
    EXPECT_EQ(GetDlgItem(dialogi, VALINTA_NAPPI + tyhja), nullptr);
    EXPECT_EQ(Ikkunan_Teksti(GetDlgItem(dialogi, VALINTA_NAPPI + h21)), "H21");
    // The first row starts at the third column: Exit and Kaikki have the first two.
    RECT exit{}, eka{}, toka{};
    GetWindowRect(GetDlgItem(dialogi, VALINTA_EXIT), &exit);
    GetWindowRect(GetDlgItem(dialogi, VALINTA_NAPPI + h21), &eka);
    GetWindowRect(GetDlgItem(dialogi, VALINTA_NAPPI + d21), &toka);
    const int w = exit.right - exit.left;
    // Buttons lie 3 pixels apart, so one column is w + 3 wide and the third column starts two
    // columns to the right of Exit.
    EXPECT_EQ(eka.left - exit.left, 2 * (w + 3));
    EXPECT_EQ(toka.left - eka.left, w + 3);
    EXPECT_EQ(eka.top, exit.top);
    pftest::SavePicture(dialogi, "valintaikkuna.png");

    pftest::Click(dialogi, VALINTA_NAPPI + h21);
    ASSERT_TRUE(IsWindow(sarjat[h21].FinishWindow));
    EXPECT_EQ(Ikkunan_Teksti(sarjat[h21].FinishWindow), "(27) Maalin seuranta");
    HWND seuranta = sarjat[h21].FinishWindow;
    // The same button closes the window it opened, and the handle then holds SULJETTU_IKKUNA
    // instead of null.
    pftest::Click(dialogi, VALINTA_NAPPI + h21);
    EXPECT_FALSE(IsWindow(seuranta));
    EXPECT_EQ(sarjat[h21].FinishWindow, SULJETTU_IKKUNA);

    pftest::Click(dialogi, VALINTA_NAPPI + h21);
    pftest::Click(dialogi, VALINTA_NAPPI + d21);
    HWND eka_seuranta = sarjat[h21].FinishWindow;
    HWND toka_seuranta = sarjat[d21].FinishWindow;
    ASSERT_TRUE(IsWindow(eka_seuranta));
    ASSERT_TRUE(IsWindow(toka_seuranta));
    // Kept to show that the buttons are made anew: the old one must be gone while its id finds a
    // button again.
    HWND vanha_nappi = GetDlgItem(dialogi, VALINTA_NAPPI + h21);
    // "Kaikki" closes every follow window; the chooser stays with new buttons.
    pftest::Click(dialogi, VALINTA_KAIKKI);
    EXPECT_FALSE(IsWindow(eka_seuranta));
    EXPECT_FALSE(IsWindow(toka_seuranta));
    EXPECT_EQ(sarjat[h21].FinishWindow, SULJETTU_IKKUNA);
    EXPECT_EQ(sarjat[d21].FinishWindow, SULJETTU_IKKUNA);
    EXPECT_TRUE(IsWindow(dialogi));
    EXPECT_FALSE(IsWindow(vanha_nappi));
    EXPECT_NE(GetDlgItem(dialogi, VALINTA_NAPPI + h21), nullptr);

    pftest::Click(dialogi, VALINTA_NAPPI + d21);  // stays open after the chooser closes
    pftest::Click(dialogi, VALINTA_EXIT);
  });
  EXPECT_EQ(CmdValintaikkuna(paaikkuna, 40009, 0, 0), 0);
  EXPECT_TRUE(ajettu);
  EXPECT_FALSE(IsWindow(valitsin));
  EXPECT_EQ(sarjat[0].FinishWindow, SULJETTU_IKKUNA);
  EXPECT_TRUE(IsWindow(sarjat[d21].FinishWindow));
}

// Opens the chooser twice, first with one class to measure its plain size and then with thirty.
// The growth is compared with the measured client height, so no pixel size is fixed here.
TEST_F(Tyokaluikkunat, ChooserGrowsByHalfItsClientHeightForThirtyClasses) {
  Sarja_Kilpailijoin("A1", {{"Aamu Rinne", ""}});
  int korkeus = 0, asiakas = 0, kasvanut = 0;
  pftest::OnDialog("VALINTAIKKUNA", [&](HWND dialogi) {
    RECT ikkuna{}, alue{};
    GetWindowRect(dialogi, &ikkuna);
    GetClientRect(dialogi, &alue);
    korkeus = ikkuna.bottom - ikkuna.top;
    asiakas = alue.bottom;
  });
  CmdValintaikkuna(paaikkuna, 40009, 0, 0);
  // Adds A2 to A30, which with A1 makes exactly thirty classes.
  for (int i = 2; i <= 30; ++i) Sarja_Kilpailijoin(("A" + std::to_string(i)).c_str(), {{"Aamu Rinne", ""}});
  std::vector<int> napit;
  pftest::OnDialog("VALINTAIKKUNA", [&](HWND dialogi) {
    RECT ikkuna{};
    GetWindowRect(dialogi, &ikkuna);
    kasvanut = ikkuna.bottom - ikkuna.top;
    for (int sarja = 1; sarja <= 30; ++sarja)
      if (GetDlgItem(dialogi, VALINTA_NAPPI + sarja) != nullptr) napit.push_back(sarja);
    pftest::SavePicture(dialogi, "valintaikkuna_30.png");
  });
  CmdValintaikkuna(paaikkuna, 40009, 0, 0);
  ASSERT_GT(asiakas, 0);
  EXPECT_EQ(kasvanut, korkeus + asiakas / 2);
  ASSERT_FALSE(napit.empty());
  EXPECT_EQ(napit.front(), 1);  // in class order from the first
}

TEST_F(Tyokaluikkunat, MinimizingClosesChooser) {
  Sarja_Kilpailijoin("H21", {{"Aamu Rinne", ""}});
  pftest::OnDialog("VALINTAIKKUNA", [&](HWND dialogi) {
    // The message is sent, not posted, so the handle must show a closed chooser as soon as the
    // call returns, still inside the script.
    SendMessage(dialogi, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(sarjat[0].FinishWindow, SULJETTU_IKKUNA);
  });
  EXPECT_EQ(CmdValintaikkuna(paaikkuna, 40009, 0, 0), 0);
}

// ---- Character replacements ---------------------------------------------------------------

namespace {
// Returns the lines of the replacement list in display order.
std::vector<std::string> Listan_Rivit(HWND dialogi) {
  std::vector<std::string> rivit;
  const LRESULT n = SendDlgItemMessage(dialogi, MERKKI_LISTA, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) {
    // LB_GETTEXT isn't told the size of the buffer, so the lines used in these tests have to stay
    // below 64 bytes.
    char rivi[64] = {};
    SendDlgItemMessage(dialogi, MERKKI_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
    rivit.emplace_back(rivi);
  }
  return rivit;
}
}  // namespace

TEST_F(Tyokaluikkunat, ReplacementListShowsUsableKeys) {
  // The key is the decimal code of the old character and the value begins with the code of the new
  // one. The characters after the comma are there for the reader.
  Kirjoita("Merkkivaihdot", "228", "097, ä -> a");
  Kirjoita("Merkkivaihdot", "x1", "065, x -> A");  // not a code: ignored
  Kirjoita("Merkkivaihdot", "246", "111, ö -> o");
  bool ajettu = false;
  pftest::OnDialog("MERKKIKOODIT", [&](HWND dialogi) {
    ajettu = true;
    EXPECT_EQ(Listan_Rivit(dialogi), (std::vector<std::string>{"228=097, ä -> a", "246=111, ö -> o"}));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialogi, MERKKI_TALLETA)));
    pftest::SavePicture(dialogi, "merkkikoodit.png");
  });
  CmdMerkkikoodit(paaikkuna, 40660, 0, 0);
  EXPECT_TRUE(ajettu);
}

// Goes through adding, refused input and saving in one dialog. The list accepts two lines for 228,
// and the first of them, with the new code 097, is the one found in the settings after saving.
TEST_F(Tyokaluikkunat, AddingPairsAndSavingKeepsFirstOfSameCode) {
  bool ajettu = false;
  pftest::OnDialog("MERKKIKOODIT", [&](HWND dialogi) {
    ajettu = true;
    pftest::TypeText(dialogi, MERKKI_VANHA, "ä");
    pftest::TypeText(dialogi, MERKKI_UUSI, "a");
    pftest::Click(dialogi, MERKKI_LISAA);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialogi, MERKKI_TALLETA)));
    // Filled beforehand, so that the empty string below must come from the field, which adding has
    // cleared.
    char vanha[8] = "x";
    GetDlgItemText(dialogi, MERKKI_VANHA, vanha, sizeof vanha);
    EXPECT_STREQ(vanha, "");
    // A backslash and the decimal code give the same old code as the letter.
    pftest::TypeText(dialogi, MERKKI_VANHA, "\\228");
    pftest::TypeText(dialogi, MERKKI_UUSI, "e");
    pftest::Click(dialogi, MERKKI_LISAA);
    // Below 32 or without a new character nothing is added.
    pftest::TypeText(dialogi, MERKKI_VANHA, "\\31");
    pftest::Click(dialogi, MERKKI_LISAA);
    pftest::TypeText(dialogi, MERKKI_VANHA, "o");
    pftest::TypeText(dialogi, MERKKI_UUSI, "");
    pftest::Click(dialogi, MERKKI_LISAA);
    pftest::TypeText(dialogi, MERKKI_VANHA, "ö");
    pftest::TypeText(dialogi, MERKKI_UUSI, "\\111");
    pftest::Click(dialogi, MERKKI_LISAA);
    EXPECT_EQ(Listan_Rivit(dialogi),
              (std::vector<std::string>{"228=097, ä -> a", "228=101, ä -> e", "246=111, ö -> o"}));
    pftest::Click(dialogi, MERKKI_TALLETA);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialogi, MERKKI_TALLETA)));
    pftest::Click(dialogi, MERKKI_PALUU);
  });
  CmdMerkkikoodit(paaikkuna, 40660, 0, 0);
  EXPECT_TRUE(ajettu);
  EXPECT_TRUE(vastaaja.shown.empty()) << "nothing unsaved to ask about";
  EXPECT_EQ(Lue("Merkkivaihdot", "228"), "097, ä -> a");
  EXPECT_EQ(Lue("Merkkivaihdot", "246"), "111, ö -> o");
}

TEST_F(Tyokaluikkunat, RemovingLineShowsItsCodeAndSavingReplacesSection) {
  Kirjoita("Merkkivaihdot", "228", "097, ä -> a");
  Kirjoita("Merkkivaihdot", "246", "111, ö -> o");
  pftest::OnDialog("MERKKIKOODIT", [&](HWND dialogi) {
    // Selects the first line, 228. Removing it puts its code in the field for the old character,
    // from where it can be entered again.
    SendDlgItemMessage(dialogi, MERKKI_LISTA, LB_SETCURSEL, 0, 0);
    pftest::Click(dialogi, MERKKI_POISTA);
    char vanha[8] = {};
    GetDlgItemText(dialogi, MERKKI_VANHA, vanha, sizeof vanha);
    EXPECT_STREQ(vanha, "228");
    EXPECT_EQ(Listan_Rivit(dialogi), (std::vector<std::string>{"246=111, ö -> o"}));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialogi, MERKKI_TALLETA)));
    pftest::Click(dialogi, MERKKI_TALLETA);
    pftest::Click(dialogi, MERKKI_PALUU);
  });
  CmdMerkkikoodit(paaikkuna, 40660, 0, 0);
  // Saving replaces the whole section, so the removed key has to be gone from the settings and not
  // just from the list.
  EXPECT_EQ(Lue("Merkkivaihdot", "228"), "<puuttuu>");
  EXPECT_EQ(Lue("Merkkivaihdot", "246"), "111, ö -> o");
}

TEST_F(Tyokaluikkunat, ReturningWithUnsavedChangesAsksFirst) {
  int kierros = 0;
  pftest::OnDialog("MERKKIKOODIT", [&](HWND dialogi) {
    pftest::TypeText(dialogi, MERKKI_VANHA, "ä");
    pftest::TypeText(dialogi, MERKKI_UUSI, "a");
    pftest::Click(dialogi, MERKKI_LISAA);
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    vastaaja.Queue(IDNO);
    pftest::Click(dialogi, MERKKI_PALUU);
    EXPECT_TRUE(IsWindow(dialogi)) << "No stays in the dialog";
    kierros = 1;
    vastaaja.Queue(IDYES);
    pftest::Click(dialogi, MERKKI_PALUU);
    kierros = 2;
  });
  EXPECT_EQ(CmdMerkkikoodit(paaikkuna, 40660, 0, 0), 0);
  // Proves that the script ran to its end, past both the refused and the accepted return.
  EXPECT_EQ(kierros, 2);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "Muutokset asetuksiin jätetään tallettamatta");
  EXPECT_EQ(vastaaja.shown[0].caption, "Varmistus");
  EXPECT_EQ(Lue("Merkkivaihdot", "228"), "<puuttuu>");  // nothing was saved
}

TEST_F(Tyokaluikkunat, ReplacementTableFromSection) {
  Kirjoita("Merkkivaihdot", "228", "097, ä -> a");
  Kirjoita("Merkkivaihdot", "65", "66");
  Kirjoita("Merkkivaihdot", "300", "065");  // beyond a byte: ignored
  Kirjoita("Merkkivaihdot", "67", "999");
  Kirjoita("Merkkivaihdot", "z", "065");
  unsigned char taulu[256];
  // Every byte starts as its own replacement and usable lines change single entries: 228 becomes
  // 97 and 65 becomes 66. The new code 999 doesn't fit in a byte, so 67 stays as it was, and the
  // keys 300 and z have no effect.
  Lue_Merkkivaihdot(taulu);
  EXPECT_EQ(taulu[228], 97);
  EXPECT_EQ(taulu[65], 66);
  EXPECT_EQ(taulu[67], 67);
  EXPECT_EQ(taulu[44], 44);
  EXPECT_EQ(taulu[0], 0);
  EXPECT_EQ(taulu[255], 255);
}

TEST_F(Tyokaluikkunat, ApplyingReplacementsChangesNamesClubsAndClassNames) {
  Kirjoita("Merkkivaihdot", "228", "097, ä -> a");
  // Only the small ä, code 228, is replaced. The capital Ä and the ö are other codes, so "Mäkelä
  // Äijä" becomes "Makela Äija" and "Kärkölä" becomes "Karköla".
  const int h21 = Sarja_Kilpailijoin("Hä21", {{"Mäkelä Äijä", "Kärkölä"}, {"Rinne", "Hämeenlinna"}});
  const int rajattu = Sarja_Kilpailijoin("RÄJ", {{"Mäki", "Kätkä"}});
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  // Slot 0 carries the name of the event, which has to be converted along with the class names.
  Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Hämeen kisat", 40);
  muutoslaskuri = 5;
  EXPECT_EQ(CmdMerkkikoodit(paaikkuna, 40661, 0, 0), 0);
  EXPECT_EQ(Nimi(0), "Makela Äija");
  EXPECT_EQ(Seura(0), "Karköla");
  EXPECT_EQ(Seura(1), "Hameenlinna");
  EXPECT_EQ(Nimi(2), "Mäki");  // a limited class is left alone
  EXPECT_EQ(Seura(2), "Kätkä");
  EXPECT_EQ(Kentta(sarjat[h21].Classname, 40), "Ha21");
  EXPECT_EQ(Kentta(sarjat[rajattu].Classname, 40), "RÄJ");
  EXPECT_EQ(Kentta(sarjat[0].Classname, 40), "Hameen kisat");
  // The counter rises by one for the whole run, from 5 to 6, although two competitors were
  // changed. The status text counts those two and leaves out the one in the limited class.
  EXPECT_EQ(muutoslaskuri, 6u);
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "Tarkastettu 2 urheilijaa");
}

TEST_F(Tyokaluikkunat, EmptyReplacementListStillCountsAndBumps) {
  // Without any replacements the texts stay as they are, yet the run still reports all three
  // competitors and raises the counter by one.
  Sarja_Kilpailijoin("H21", {{"Mäkelä", "Kärkölä"}, {"Rinne", "Ääni"}, {"Öhman", ""}});
  muutoslaskuri = 0;
  CmdMerkkikoodit(paaikkuna, 40661, 0, 0);
  EXPECT_EQ(Nimi(0), "Mäkelä");
  EXPECT_EQ(Seura(1), "Ääni");
  EXPECT_EQ(muutoslaskuri, 1u);
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "Tarkastettu 3 urheilijaa");
}

// ---- Names and clubs ------------------------------------------------------------------------

TEST_F(Tyokaluikkunat, CapitalsAndMiddleNamesRemoved) {
  // "sade" is dropped as a middle name, extra spaces disappear, and a hyphen starts a new capital
  // as a space does: "ÖLJY-sEURA" becomes "Öljy-Seura". The club keeps both of its words.
  Sarja_Kilpailijoin("H21", {{"AAMU sade RINNE", "kalevan KISA"}, {"  äijä   mäki", "ÖLJY-sEURA"}});
  const int rajattu = Sarja_Kilpailijoin("RAJ", {{"ILTA KUU RINNE", "SEURA"}});
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  muutoslaskuri = 0;
  EXPECT_EQ(CmdIsotKirjaimetPois(paaikkuna, 40139, 0, 0), 0);
  EXPECT_EQ(Nimi(0), "Aamu Rinne");
  EXPECT_EQ(Seura(0), "Kalevan Kisa");
  EXPECT_EQ(Nimi(1), "Äijä Mäki");
  EXPECT_EQ(Seura(1), "Öljy-Seura");
  EXPECT_EQ(Nimi(2), "ILTA KUU RINNE");
  // Here the counter rises once for each competitor, unlike in the character replacement, so it
  // tells that the limited class was skipped.
  EXPECT_EQ(muutoslaskuri, 2u);  // one for each competitor rewritten
}

// ---- A device port's message -----------------------------------------------------------------

TEST_F(Tyokaluikkunat, PortMessageIsAppliedAndSentWhenNetworkIsOn) {
  struct Tapaus {
    bool verkossa;
    std::vector<std::string> jonossa;
  };
  // The message has to be applied in both rounds, but queued for the network only when sharing is
  // on.
  for (const Tapaus& t : {Tapaus{false, {}}, Tapaus{true, {"<kes>12</kes>"}}}) {
    tietueiden_jako = t.verkossa;
    verkkoon_jonotetut.clear();
    // The same text again would be a repeat.
    Tyhjenna_Kiertovahti();
    Tyhjenna_Kaapatut_Ratasanomat();
    const char teksti[] = "<kes>12</kes>tail";
    // The handler frees the memory it is given, so it gets an allocated copy and not the local
    // array. This also means that the copy must not be touched after the call.
    auto* kopio = static_cast<char*>(Varaa_Muisti(nullptr, sizeof teksti));
    ASSERT_NE(kopio, nullptr);
    std::memcpy(kopio, teksti, sizeof teksti);
    // The length travels in wParam's high word; the copy is freed by the handler.
    EXPECT_EQ(CmdKasitteleSanoma(paaikkuna, 898, MAKEWPARAM(898, 13), reinterpret_cast<LPARAM>(kopio)), 0);
    // A lane message goes to the lane parser without its tag.
    const std::vector<std::string> sovelletut = Kaapatut_Ratasanomat();
    ASSERT_EQ(sovelletut.size(), 1u);
    // Only the first eight characters are compared, so what follows the closing tag in the lane
    // parser's text isn't fixed by this test.
    EXPECT_EQ(sovelletut[0].substr(0, 8), "12</kes>");
    EXPECT_EQ(verkkoon_jonotetut, t.jonossa);
  }
}

// ---- Placement above the status bar ------------------------------------------------------------

TEST_F(Tyokaluikkunat, WindowIsCentredAboveStatusBar) {
  ASSERT_TRUE(MoveWindow(paaikkuna, 100, 100, 800, 500, TRUE));
  // The status bar has to be laid out again after the main window has moved and changed size,
  // because its height is used in the expected position.
  Asettele_Tilarivi(paaikkuna);
  HWND ikkuna = CreateWindowEx(0, "TyokaluPaaikkuna", "x", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                               GetModuleHandle(nullptr), nullptr);
  ASSERT_TRUE(IsWindow(ikkuna));
  RECT paa{}, palkki{}, oma{};
  ASSERT_TRUE(GetWindowRect(paaikkuna, &paa));
  ASSERT_TRUE(GetWindowRect(tilarivi, &palkki));
  ASSERT_EQ(paa.left, 100);
  ASSERT_EQ(paa.right, 900);
  Keskita_Tilarivin_Ylle(ikkuna, paaikkuna);
  ASSERT_TRUE(GetWindowRect(ikkuna, &oma));
  ASSERT_EQ(oma.right - oma.left, 200);  // a popup without a caption has no frame
  EXPECT_EQ(oma.left, 400);              // (800 - 200) / 2 in from the main window's left
  // Its bottom 4 pixels above the status bar's top line.
  EXPECT_EQ(oma.bottom, paa.bottom - (palkki.bottom - palkki.top) - 4);
  DestroyWindow(ikkuna);
}
