// The toolbar of the main window with its tooltips and the event ban, the
// thirty indicator lights painted on it (also when another thread sets one),
// the notices of the main window and the placement of windows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "devices/kellolaitteet.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/lopetus.h"
#include "frame/tilarivi.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"

namespace {

// The main window's own dispatch for what the bar sends and posts.
LRESULT Testiproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // Three messages matter here: toolbar clicks arrive as WM_COMMAND, tooltip requests as
  // WM_NOTIFY, and a light set on another thread is painted through VIESTI_PIIRRA_MERKKIVALOT.
  // Without this forwarding the clicks, tips and delayed paintings in these tests would end in
  // DefWindowProc.
  if (viesti == WM_COMMAND || viesti == WM_NOTIFY || viesti == VIESTI_PIIRRA_MERKKIVALOT)
    return Paaikkunan_Viestinvalitys(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The bare bar surface, read wherever no light or picture covers it. The lights show state 1 as
// red, 2 as green, 3 and 5 as yellow and 4 as blue.
constexpr COLORREF PINTA = RGB(240, 240, 240);
constexpr COLORREF PUNAINEN = RGB(255, 0, 0);
constexpr COLORREF VIHREA = RGB(0, 255, 0);
constexpr COLORREF KELTAINEN = RGB(255, 255, 0);
constexpr COLORREF SININEN = RGB(0, 0, 255);

// Builds a main window with a menu and a status bar but no toolbar, so each test decides when
// Luo_Tyokalurivi runs and in which state. Light reservations and device states are process-wide,
// which is why they are reset on both sides of a test.
class Tyokalurivi : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    Rekisteroi_Resurssit();
    Nollaa();
    // The width of 1400 leaves room for the whole row of lights: light 29 starts at 582 + 26 * 29
    // = 1336.
    paaikkuna = Luo_Testi_Ikkuna("TyokalurivinPaaikkuna", Testiproseduuri, "Vantra", 1400, 300);
    ASSERT_TRUE(IsWindow(paaikkuna));
    // The menu must be in place before a toolbar is made, because the tests read the text and
    // check mark of the ban command from it.
    SetMenu(paaikkuna, LoadMenu(nullptr, "TULOS"));
    // The status bar brings the lights' label font.
    ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
    ShowWindow(paaikkuna, SW_SHOW);
    pftest::Pump();
  }
  void TearDown() override {
    // The window goes first, taking its child bars along, and the queue is emptied before Nollaa
    // clears the handles and lights that late messages could still use.
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    pftest::Pump();
    Nollaa();
    Testikansio::TearDown();
  }
  // The handles are cleared before the lights are released, so the release does not meet the
  // handle of a bar that is already destroyed.
  static void Nollaa() {
    paaikkuna = nullptr;
    tyokalurivi = nullptr;
    tilarivi = nullptr;
    kehyksen_optiot = 0;
    // Starts at 1 so that a test can see a command drop it to 0, the mark of settings that have
    // changed since they were stored.
    asetukset_tallessa = 1;
    tyokalurivin_kuvat = 700;
    Vapauta_Merkkivalot();
    for (Kellolaite& laite : kellolaitteet) {
      // -1 means that the device holds no light. LiputC at 0 leaves the lights of the port on; the
      // value 4 switches them off in the LaitteenValo test.
      laite.valo = -1;
      laite.LiputC = 0;
    }
  }

  static std::string Valikkoteksti() {
    char teksti[64] = "";
    GetMenuString(GetMenu(paaikkuna), KOMENTO_TAPAHTUMAKIELTO, teksti, sizeof teksti, MF_BYCOMMAND);
    return teksti;
  }
  static bool Valikossa_Merkki() {
    return (GetMenuState(GetMenu(paaikkuna), KOMENTO_TAPAHTUMAKIELTO, MF_BYCOMMAND) & MF_CHECKED) != 0;
  }
  // A pixel of the light's label background: the top row of the text, above its ink.
  static COLORREF Valon_Vari(int n) { return pftest::BackingPixel(tyokalurivi, 582 + 26 * n + 1, n % 2 ? 4 : 14); }
};

TEST_F(Tyokalurivi, KaksikymmentaseitsemanPainikettaVihjeineen) {
  ASSERT_TRUE(Luo_Tyokalurivi(paaikkuna));
  ASSERT_TRUE(IsWindow(tyokalurivi));
  EXPECT_EQ(GetParent(tyokalurivi), paaikkuna);
  EXPECT_TRUE(IsWindowVisible(tyokalurivi));
  struct Rivi {
    int kuva;  // a separator's width
    int komento;  // 0: separator
    const char* vihje;
  };
  // Rows follow the button positions, not the picture numbers: position 4 shows picture 6. Six
  // separators and 21 buttons make the 27, and the buttons use pictures 0 to 20 once each. For a
  // separator the toolbar keeps the width in iBitmap, so one table column serves both kinds.
  const Rivi rivit[27] = {
      {0, 1086, "Uuden kilpailutapahtuman aloittaminen"},
      {1, 1018, "Hakee kilpailun tiedot"},
      {2, 40125, "Kilpailu tallennetaan samalle nimelle, ei tarkistuksia"},
      {4, 0, ""},
      {6, 40001, "Tulosliuskojen tulostus"},
      {4, 0, ""},
      {3, 1010, "Poista merkattu kelloaika"},
      {4, 1009, "Tuplaa merkattu kelloaika"},
      {5, 1011, "Poista turhat roinat näytöstä"},
      {7, 1001, "Tietoja ohjelmasta/tekijästä"},
      {8, 0, ""},
      {8, 40476, "Kieltää/sallii tunnistinlukijoiden tapahtumat"},
      {8, 0, ""},
      {9, 1063, "Urheilijoiden näyttö sarjoittain"},
      {10, 1143, "Excel-tiedoston kenttien määritys ja arkiston hoito"},
      {11, 1004, "Kilpailujen yleisasetuksia"},
      {12, 1294, "Aloittaa/lopettaa maaliseurannan"},
      {13, 1340, "Tulosta näytöstä aikaraportti"},
      {8, 0, ""},
      {14, 1282, "Aika kilpailijalle lähtöajaksi"},
      {15, 1283, "Aika kilpailijalle väliajaksi"},
      {16, 1284, "Ajasta seuraava kierrosaika"},
      {17, 1281, "Aika loppuajaksi"},
      {18, 1287, "Kilpailijalle aika NYT"},
      {4, 0, ""},
      {19, 40622, "Hakupuu kisan tietoihin"},
      {20, 40456, "Laittaa kisa-ajan näkyviin erilliseen ikkunaan"},
  };
  ASSERT_EQ(SendMessage(tyokalurivi, TB_BUTTONCOUNT, 0, 0), 27);
  for (int i = 0; i < 27; ++i) {
    TBBUTTON b{};
    ASSERT_TRUE(SendMessage(tyokalurivi, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b)));
    EXPECT_EQ(b.iBitmap, rivit[i].kuva) << i;
    EXPECT_EQ(b.idCommand, rivit[i].komento) << i;
    // A zero command marks a separator in the table, so the expected style comes from komento and
    // needs no column of its own.
    EXPECT_EQ(b.fsStyle, rivit[i].komento ? TBSTYLE_BUTTON : TBSTYLE_SEP) << i;
    EXPECT_EQ(b.fsState, TBSTATE_ENABLED) << i;
    EXPECT_EQ(pftest::ToolbarTip(tyokalurivi, i), rivit[i].vihje) << i;
  }
  // The last button ends left of the lights.
  RECT viimeinen{};
  ASSERT_TRUE(SendMessage(tyokalurivi, TB_GETITEMRECT, 26, reinterpret_cast<LPARAM>(&viimeinen)));
  EXPECT_EQ(viimeinen.right, 561);
  // With the ban bit clear, creating the bar selects bitmap 700 and also brings the menu item into
  // line: the allowed text, with a check mark.
  EXPECT_EQ(tyokalurivin_kuvat, 700);
  EXPECT_EQ(Valikkoteksti(), "Tapahtumat sallittu");
  EXPECT_TRUE(Valikossa_Merkki());
}

TEST_F(Tyokalurivi, KieltopainikeKahdestiPalauttaaSallitun) {
  ASSERT_TRUE(Luo_Tyokalurivi(paaikkuna));
  HWND ensimmainen = tyokalurivi;
  // The number 11 is a position counted from 0 with separators included; it is the row with
  // command 40476 in the table of the first test.
  pftest::ClickToolbarButton(tyokalurivi, 11);
  pftest::Pump();
  // One command changes the option bit, marks the settings as unsaved, swaps the bitmap and
  // updates the menu. The check mark stands for allowed events, so it disappears when the ban
  // comes on.
  EXPECT_EQ(kehyksen_optiot & TAPAHTUMAKIELTO_BITTI, TAPAHTUMAKIELTO_BITTI);
  EXPECT_EQ(asetukset_tallessa, 0);
  EXPECT_EQ(tyokalurivin_kuvat, 434);
  EXPECT_EQ(Valikkoteksti(), "Tapahtumat kielletty");
  EXPECT_FALSE(Valikossa_Merkki());
  // The old bar went and a new one took its place.
  EXPECT_FALSE(IsWindow(ensimmainen));
  // The global handle must already point to the new bar here. Code that keeps its own copy of the
  // handle across the command, as ensimmainen does, is left with a dead window.
  ASSERT_TRUE(IsWindow(tyokalurivi));
  EXPECT_EQ(SendMessage(tyokalurivi, TB_BUTTONCOUNT, 0, 0), 27);

  // Raised again so that the second command is seen to clear it by itself. That command is sent
  // straight to the window, which shows that the menu route toggles the same state as the button.
  asetukset_tallessa = 1;
  EXPECT_EQ(SendMessage(paaikkuna, WM_COMMAND, KOMENTO_TAPAHTUMAKIELTO, 0), 1);
  EXPECT_EQ(kehyksen_optiot & TAPAHTUMAKIELTO_BITTI, 0);
  EXPECT_EQ(asetukset_tallessa, 0);
  EXPECT_EQ(tyokalurivin_kuvat, 700);
  EXPECT_EQ(Valikkoteksti(), "Tapahtumat sallittu");
  EXPECT_TRUE(Valikossa_Merkki());
  pftest::SavePicture(paaikkuna, "tyokalurivi_kielto_pois.png");
}

// The ban button's picture: a red stop sign with a white bar while events are
// forbidden, a green tick on the button face while they are allowed.
TEST_F(Tyokalurivi, KuvatNauhastaJaKieltopainikkeenKuvaTilanMukaan) {
  constexpr COLORREF STOP = RGB(210, 0, 0);
  constexpr COLORREF VALKOINEN = RGB(255, 255, 255);
  constexpr COLORREF RASTI = RGB(0, 140, 0);
  constexpr COLORREF MUSTA = RGB(0, 0, 0);
  struct Tila {
    bool kielletty;
    int bitmap;
    COLORREF ylhaalla, keskella, rastin_kulmassa;  // picture 8 at (8,3), (8,7), (7,12)
    const char* kuva;
  } tilat[] = {
      {false, 700, PINTA, PINTA, RASTI, "tyokalurivi_kuvat_sallittu.png"},
      {true, 434, STOP, VALKOINEN, STOP, "tyokalurivi_kuvat_kielletty.png"},
  };
  for (const Tila& t : tilat) {
    SCOPED_TRACE(t.bitmap);
    if (IsWindow(tyokalurivi)) {
      // A toolbar does not destroy its image list, so the list is released by hand. Its handle has
      // to be asked from the bar while the window still exists. On the first round there is no bar
      // and the block is skipped.
      ImageList_Destroy(reinterpret_cast<HIMAGELIST>(SendMessage(tyokalurivi, TB_GETIMAGELIST, 0, 0)));
      DestroyWindow(tyokalurivi);
    }
    // The bit is set directly, without the command, so the picture must come from the state that
    // Luo_Tyokalurivi finds when it builds the bar.
    kehyksen_optiot = t.kielletty ? TAPAHTUMAKIELTO_BITTI : 0;
    ASSERT_TRUE(Luo_Tyokalurivi(paaikkuna));
    EXPECT_EQ(tyokalurivin_kuvat, t.bitmap);
    auto kuvat = reinterpret_cast<HIMAGELIST>(SendMessage(tyokalurivi, TB_GETIMAGELIST, 0, 0));
    ASSERT_NE(kuvat, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(kuvat), 21);
    EXPECT_EQ(pftest::ImageListPixel(kuvat, 8, 8, 3), t.ylhaalla);
    EXPECT_EQ(pftest::ImageListPixel(kuvat, 8, 8, 7), t.keskella);
    EXPECT_EQ(pftest::ImageListPixel(kuvat, 8, 7, 12), t.rastin_kulmassa);
    // The others are alike in both: the chequered flag of finish follow, 18 x 16.
    EXPECT_EQ(pftest::ImageListPixel(kuvat, 12, 4, 1), MUSTA);
    // Picture 12 is probed at its limits: (17,15) is the last pixel inside 18 x 16, while column
    // 18 and row 16 are the first ones outside and give CLR_NONE.
    EXPECT_EQ(pftest::ImageListPixel(kuvat, 12, 8, 2), VALKOINEN);
    EXPECT_EQ(pftest::ImageListPixel(kuvat, 12, 17, 15), PINTA);
    EXPECT_EQ(pftest::ImageListPixel(kuvat, 12, 18, 0), CLR_NONE);
    EXPECT_EQ(pftest::ImageListPixel(kuvat, 12, 0, 16), CLR_NONE);
    pftest::Pump();
    pftest::SavePicture(tyokalurivi, t.kuva);
  }
}

// Works without a toolbar: reservations, states and names live apart from the painting.
TEST_F(Tyokalurivi, VarausAlkupaikastaJaNimenPituus) {
  // Takes every slot from 11 to the end. The next request from 11 then fails instead of wrapping
  // round to the free slots below, and the failed request leaves the state and name of slot 11 as
  // they were.
  for (int n = 11; n < MERKKIVALOJA; ++n) ASSERT_EQ(Varaa_Merkkivalo(n, 2, "x"), n);
  EXPECT_EQ(Varaa_Merkkivalo(11, 3, "LOKI"), -1);
  EXPECT_EQ(Anna_Merkkivalo(11), 2);
  char nimi[16];
  EXPECT_EQ(Anna_Merkkivalon_Nimi(11, nimi), 1);
  EXPECT_STREQ(nimi, "x");
  EXPECT_EQ(Anna_Merkkivalo(10), -1);  // slots below the start stay free
  EXPECT_EQ(Varaa_Merkkivalo(30, 3, "LOKI"), -1);

  // A label of ten characters keeps eight; a later taker keeps an old label.
  EXPECT_EQ(Varaa_Merkkivalo(0, 1, "Kymmenen10"), 0);
  EXPECT_EQ(Anna_Merkkivalon_Nimi(0, nimi), 8);
  EXPECT_STREQ(nimi, "Kymmenen");
  // State -1 frees the slot but leaves its name, so the next taker gets the old label and not
  // "Uusi". Vapauta_Merkkivalo clears the name as well, and its length then reads 0.
  EXPECT_EQ(Aseta_Merkkivalo(0, -1), 1);
  EXPECT_EQ(Varaa_Merkkivalo(0, 3, "Uusi"), 0);
  Anna_Merkkivalon_Nimi(0, nimi);
  EXPECT_STREQ(nimi, "Kymmenen");
  EXPECT_EQ(Vapauta_Merkkivalo(0), -1);
  EXPECT_EQ(Anna_Merkkivalon_Nimi(0, nimi), 0);

  // Index 30 is one past the last light. The setter still answers 1, so its answer does not tell
  // whether such a light exists; the getters answer -1 and the name buffer is emptied.
  EXPECT_EQ(Aseta_Merkkivalo(30, 2), 1);
  EXPECT_EQ(Anna_Merkkivalo(30), -1);
  EXPECT_EQ(Anna_Merkkivalon_Nimi(30, nimi), -1);
  EXPECT_STREQ(nimi, "");
}

TEST_F(Tyokalurivi, ValotVareittainJaStopKeltaisella) {
  ASSERT_TRUE(Luo_Tyokalurivi(paaikkuna));
  Varaa_Merkkivalo(1, 1, "Portti1");
  Varaa_Merkkivalo(2, 2, "Li");
  Varaa_Merkkivalo(3, 3, "KVR");
  Varaa_Merkkivalo(4, 4, "Photo");
  Varaa_Merkkivalo(5, 5, "Seis");
  Varaa_Merkkivalo(6, 2, "");
  pftest::Pump();
  struct Tapaus {
    int n;
    COLORREF vari;
  } tapaukset[] = {{0, PINTA}, {1, PUNAINEN}, {2, VIHREA}, {3, KELTAINEN}, {4, SININEN}, {5, KELTAINEN}, {7, PINTA}};
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Valon_Vari(t.n), t.vari) << t.n;
  // Without a label the colour fills the box.
  EXPECT_EQ(pftest::BackingPixel(tyokalurivi, 582 + 26 * 6 + 9, 16), VIHREA);
  pftest::SavePicture(tyokalurivi, "merkkivalot.png");
  pftest::SavePicture(paaikkuna, "tyokalurivi_ja_valot.png");

  // A freed light is gone at the next painting.
  Vapauta_Merkkivalo(6);
  EXPECT_EQ(pftest::BackingPixel(tyokalurivi, 582 + 26 * 6 + 9, 16), PINTA);
  Aseta_Merkkivalo(5, 1);
  EXPECT_EQ(Valon_Vari(5), PUNAINEN);
}

TEST_F(Tyokalurivi, ToisenSaikeenValoPiirretaanKayttoliittymanSaikeessa) {
  ASSERT_TRUE(Luo_Tyokalurivi(paaikkuna));
  Varaa_Merkkivalo(3, 1, "Laite");
  ASSERT_EQ(Valon_Vari(3), PUNAINEN);
  // Joining before the checks makes the write complete and visible here, while nothing has been
  // dispatched on this thread yet. That is why the state reads 4 and the pixel is still red.
  std::thread lukija([] { Aseta_Merkkivalo(3, 4); });
  lukija.join();
  // The state is there at once; the painting waits for the UI thread.
  EXPECT_EQ(Anna_Merkkivalo(3), 4);
  EXPECT_EQ(Valon_Vari(3), PUNAINEN);
  pftest::Pump();
  EXPECT_EQ(Valon_Vari(3), SININEN);

  // Many changes from another thread ask for one painting.
  std::thread toinen([] {
    // The last round has i = 49, which is odd, so the final state is 2 and the light must end up
    // green whatever was painted in between.
    for (int i = 0; i < 50; ++i) Aseta_Merkkivalo(3, i % 2 ? 2 : 3);
  });
  toinen.join();
  pftest::Pump();
  EXPECT_EQ(Valon_Vari(3), VIHREA);
}

TEST_F(Tyokalurivi, LaitteenValo) {
  // The device only stores the number of its light. Light 7 has to be reserved separately, and
  // setting device 2 then changes light 7.
  kellolaitteet[2].valo = 7;
  Varaa_Merkkivalo(7, 1, "P2");
  EXPECT_EQ(Aseta_Laitteen_Merkkivalo(2, 2), 1);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(2), 2);
  // The port's lights switched off: nothing changes.
  kellolaitteet[2].LiputC = 4;
  EXPECT_EQ(Aseta_Laitteen_Merkkivalo(2, 3), 0);
  EXPECT_EQ(Anna_Merkkivalo(7), 2);
  // A device number outside the table gives 0 from both functions, whereas a device that exists
  // but holds no light gives -1 when read.
  EXPECT_EQ(Aseta_Laitteen_Merkkivalo(20, 2), 0);
  EXPECT_EQ(Aseta_Laitteen_Merkkivalo(-1, 2), 0);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(20), 0);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(3), -1);  // holds no light
  // A light number past the end behaves as in the plain functions: setting answers 1 and reading
  // answers -1.
  kellolaitteet[3].valo = 30;
  EXPECT_EQ(Aseta_Laitteen_Merkkivalo(3, 2), 1);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(3), -1);
}

TEST_F(Tyokalurivi, IlmoitustenKoodit) {
  // Must exist before the first notice, since it answers the message boxes and records their text
  // and caption in shown.
  pftest::ScriptedResponder vastaaja;
  NMHDR otsake{};
  otsake.code = static_cast<UINT>(-403);
  pftest::ResetDefWindowProcCalls();
  MsgIlmoitus(paaikkuna, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&otsake));
  EXPECT_EQ(pftest::DefWindowProcCalls(WM_NOTIFY), 1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "No toolbar bitmap");
  EXPECT_EQ(vastaaja.shown[0].caption, "getdispinfo");

  // These codes show a box and are answered with 1 without reaching DefWindowProc. Code 11 is just
  // past them: no box, only the default handling, which brings the DefWindowProc count from 1 to
  // 2.
  for (int koodi : {-1, 1, 10}) {
    otsake.code = static_cast<UINT>(koodi);
    EXPECT_EQ(MsgIlmoitus(paaikkuna, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&otsake)), 1) << koodi;
  }
  ASSERT_EQ(vastaaja.shown.size(), 4u);
  EXPECT_EQ(vastaaja.shown[3].text, "Notification");
  EXPECT_EQ(vastaaja.shown[3].caption, "Known pnmh->code");
  otsake.code = 11;
  MsgIlmoitus(paaikkuna, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&otsake));
  EXPECT_EQ(vastaaja.shown.size(), 4u);
  EXPECT_EQ(pftest::DefWindowProcCalls(WM_NOTIFY), 2);

  NMTREEVIEW puu{};
  puu.hdr.code = TVN_SELCHANGING;
  // A nonzero answer to TVN_SELCHANGING stops the tree from changing its selection. Leaving an
  // item whose lParam is 1 is therefore allowed, and leaving one with 2 is refused.
  puu.itemOld.lParam = 1;
  EXPECT_EQ(MsgIlmoitus(paaikkuna, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&puu)), 0);
  puu.itemOld.lParam = 2;
  EXPECT_EQ(MsgIlmoitus(paaikkuna, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&puu)), 1);

  // A command without a string of its own gets an empty tooltip.
  NMTTDISPINFO vihje{};
  vihje.hdr.code = TTN_GETDISPINFO;
  vihje.hdr.idFrom = 64999;
  EXPECT_EQ(MsgIlmoitus(paaikkuna, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&vihje)), 0);
  // The text pointer starts as null in the zeroed structure, so the handler itself must have set
  // it to an empty string.
  ASSERT_NE(vihje.lpszText, nullptr);
  EXPECT_STREQ(vihje.lpszText, "");
}

// Window placement on the 800 x 800 screen of the tests.
class Sijoitus : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected coordinates are worked out for this screen size, so another size stops the test
    // here instead of failing row by row.
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
    tilarivi = nullptr;
    toinen_ = Luo_Testi_Ikkuna("SijoituksenToinen", DefWindowProc, "Toinen", 400, 300);
    oma_ = Luo_Testi_Ikkuna("SijoituksenOma", DefWindowProc, "Oma", 100, 50);
    ASSERT_TRUE(IsWindow(toinen_));
    ASSERT_TRUE(IsWindow(oma_));
  }
  void TearDown() override {
    DestroyWindow(oma_);
    DestroyWindow(toinen_);
    tilarivi = nullptr;
    pftest::Pump();
  }
  POINT Paikka() const {
    RECT r{};
    GetWindowRect(oma_, &r);
    return POINT{r.left, r.top};
  }
  // SWP_NOSIZE makes the zero width and height ignored; the window stays 400 x 300, on which the
  // expected values rest.
  void Toinen(int x, int y) { SetWindowPos(toinen_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }
  HWND toinen_ = nullptr;
  HWND oma_ = nullptr;
};

TEST_F(Sijoitus, PaikatToisenIkkunanMukaan) {
  struct Tapaus {
    const char* nimi;
    int tx, ty;
    void (*siirto)(HWND, HWND);
    // With windows of 400 x 300 and 100 x 50, centring at (100,100) gives 100 + 200 - 50 = 250 and
    // 100 + 150 - 25 = 225. At x = 600 the result 750 is cut to 800 - 100 = 700. Below means 100 +
    // 300 + 4 = 404, and above the status bar 400 - 50 - 4 = 346. The left-hand placement keeps a
    // negative x of -30 as it is.
    int x, y;
  } tapaukset[] = {
      {"keskelle", 100, 100, Keskita_Ikkuna, 250, 225},
      {"keskelle oikealla", 600, 100, Keskita_Ikkuna, 700, 225},
      {"keskelle alhaalla", 100, 700, Keskita_Ikkuna, 250, 750},
      {"alle", 100, 100, Sijoita_Alle, 100, 404},
      {"alle reunalla", 750, 500, Sijoita_Alle, 700, 750},
      {"tilarivin ylle", 100, 100, Keskita_Tilarivin_Ylle, 250, 346},
      {"vasemmalle", -30, 100, Sijoita_Vasemmalle_Tilarivin_Ylle, -30, 346},
      {"oikealle", 100, 100, Sijoita_Oikealle_Tilarivin_Ylle, 400, 346},
      {"oikealle yli", 600, 0, Sijoita_Oikealle_Tilarivin_Ylle, 700, 246},
  };
  for (const Tapaus& t : tapaukset) {
    Toinen(t.tx, t.ty);
    t.siirto(oma_, toinen_);
    POINT p = Paikka();
    EXPECT_EQ(p.x, t.x) << t.nimi;
    EXPECT_EQ(p.y, t.y) << t.nimi;
  }
  // After all the moves the size must be unchanged: the placements move the window but do not
  // resize it.
  RECT koko{};
  GetWindowRect(oma_, &koko);
  EXPECT_EQ(koko.right - koko.left, 100);
  EXPECT_EQ(koko.bottom - koko.top, 50);
}

TEST_F(Sijoitus, ViereenJaAlakulmaan) {
  Toinen(100, 100);
  Sijoita_Viereen(oma_, toinen_, 0);
  // Beside means the right edge plus 4: 100 + 400 + 4 = 504. From (600,-20) the sum 1004 is cut to
  // 700, and the negative top is raised to 0.
  EXPECT_EQ(Paikka().x, 504);
  EXPECT_EQ(Paikka().y, 100);
  Sijoita_Viereen(oma_, toinen_, 3);
  EXPECT_EQ(Paikka().y, 150);
  Toinen(600, -20);
  Sijoita_Viereen(oma_, toinen_, 0);
  EXPECT_EQ(Paikka().x, 700);
  EXPECT_EQ(Paikka().y, 0);

  Sijoita_Vasempaan_Alakulmaan(oma_, 0);
  EXPECT_EQ(Paikka().x, 2);
  EXPECT_EQ(Paikka().y, 714);
  // Numbers 0 and 1 give the same corner place, while 3 lies 20 pixels further right and 20
  // higher, so numbered windows form a staircase.
  Sijoita_Vasempaan_Alakulmaan(oma_, 1);
  EXPECT_EQ(Paikka().x, 2);
  EXPECT_EQ(Paikka().y, 714);
  Sijoita_Vasempaan_Alakulmaan(oma_, 3);
  EXPECT_EQ(Paikka().x, 22);
  EXPECT_EQ(Paikka().y, 694);
}

}  // namespace
