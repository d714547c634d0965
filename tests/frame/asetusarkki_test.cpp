// The settings property sheet: the page it opens on and the openers, its
// caption, what its close saves, and the protocol every page follows.
#include "frame/asetusarkki.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lif_lukija.h"
#include "frame/aikaruutu.h"
#include "frame/asetukset.h"
#include "frame/nappaimisto.h"
#include "frame/viestitaulu.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/odotus.h"
#include "support/testikansio.h"

namespace {

// Gives the zero-based index of the shown page, so it compares directly with the ASETUSSIVU_
// constants.
int Nykyinen_Sivu(HWND arkki) { return static_cast<int>(SendMessage(arkki, PSM_GETCURRENTINDEX, 0, 0)); }

// Reads the Apply button itself: it is enabled only while the sheet holds a change that has not
// been applied.
bool Kaytto_Sallittu(HWND arkki) { return IsWindowEnabled(GetDlgItem(arkki, ID_APPLY_NOW)) != FALSE; }

// Text past 127 characters is cut off. The zeroed buffer makes a missing control read as an empty
// string.
std::string Teksti(HWND ikkuna, int id) {
  char teksti[128] = {};
  GetDlgItemText(ikkuna, id, teksti, sizeof teksti);
  return teksti;
}

class Asetusarkki : public Kisatesti {
 protected:
  // The globals are saved before any test touches them, because opening a sheet rewrites
  // asetussivu and a save sets asetukset_tallessa. Kisatesti::SetUp comes first and its TearDown
  // last, so the restoring happens inside the base fixture's lifetime.
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Asetussivut();
    pftest::ClearDialogScripts();
    sivu_ennen_ = asetussivu;
    tallessa_ennen_ = asetukset_tallessa;
    paaikkuna_ennen_ = paaikkuna;
    piip_ennen_ = Piip;
    paaikkuna = nullptr;
  }
  // The scripts go first: they capture locals of the test body by reference, and those are gone by
  // now. asetussivu_taytetty is put back to true rather than to a saved value, since true is its
  // state whenever no page is being filled.
  void TearDown() override {
    pftest::ClearDialogScripts();
    asetussivu = sivu_ennen_;
    asetukset_tallessa = tallessa_ennen_;
    asetussivu_taytetty = true;
    paaikkuna = paaikkuna_ennen_;
    Piip = piip_ennen_;
    Kisatesti::TearDown();
  }

  // As the main window's dispatcher hands a menu command on.
  static LRESULT Komento(WORD komento) {
    // The high word of wParam stays 0 and lParam is 0, which is how a menu choice looks to the
    // dispatcher. A request for a given page needs both, see IkkunaPyytaaOmanSivunsa.
    return Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, nullptr, komento, 0);
  }
  // The sheet opened from the menu with the script; the page it opened on.
  int Avaa_Valikosta(const std::function<void(HWND)>& skripti = {}) {
    // Stays -1 if the sheet never opens, which matches no page, so the caller's expectation then
    // fails.
    int alussa = -1;
    // The script is found by the template name of the sheet's first page, whichever page the sheet
    // opens on. The start page has to be read before the caller's script runs, since that may
    // change the tab.
    pftest::OnDialog("ASETUS_PERUS", [&](HWND arkki) {
      alussa = Nykyinen_Sivu(arkki);
      if (skripti) skripti(arkki);
    });
    // The command returns only after the sheet has closed, so the locals captured by reference are
    // still alive while the script runs.
    EXPECT_EQ(Komento(1004), 0);
    return alussa;
  }
  // Looks only at whether the file exists, so it tells of a write only as long as the test began
  // without the file.
  bool Ini_Kirjoitettu() const { return std::filesystem::exists(ini_polku); }
  static std::string Ini_Arvo(const char* osio, const char* avain) {
    // The default "(ei)" tells a missing key apart from one that was saved empty.
    char arvo[64] = {};
    GetPrivateProfileString(osio, avain, "(ei)", arvo, sizeof arvo, ini_polku);
    return arvo;
  }

  // Answers menus in place of a user. Protected because the light tests queue their menu choice
  // through it.
  pftest::ScriptedResponder vastaaja_;

 private:
  std::int16_t sivu_ennen_ = 0;
  int tallessa_ennen_ = 1;
  HWND paaikkuna_ennen_ = nullptr;
  std::int16_t piip_ennen_ = 0;
};

// The page is remembered even though the sheet is cancelled: cancelling throws away edits, not the
// place. The first opening moves from page 0 to 16, and the second must therefore start on 16.
TEST_F(Asetusarkki, AlussaPerusasetuksetJaSittenViimeksiNaytetty) {
  asetussivu = 0;  // as a run starts
  int sulkiessa = -1;
  EXPECT_EQ(Avaa_Valikosta([&](HWND arkki) {
              EXPECT_EQ(PropSheet_GetCurrentPageHwnd(arkki), PropSheet_IndexToHwnd(arkki, ASETUSSIVU_PERUS));
              EXPECT_TRUE(PropSheet_SetCurSel(arkki, ASETUSSIVU_KIERROSLASKENTA));
              sulkiessa = Nykyinen_Sivu(arkki);
              pftest::Click(arkki, IDCANCEL);
            }),
            ASETUSSIVU_PERUS);
  // The literal pins the number of the page, which a comparison with the constant alone would not.
  EXPECT_EQ(sulkiessa, 16);
  EXPECT_EQ(asetussivu, 16);
  // Reopened from the menu: "Kierrokset" again.
  EXPECT_EQ(Avaa_Valikosta([](HWND arkki) {
              EXPECT_EQ(PropSheet_GetCurrentPageHwnd(arkki),
                        PropSheet_IndexToHwnd(arkki, ASETUSSIVU_KIERROSLASKENTA));
              pftest::Click(arkki, IDCANCEL);
            }),
            ASETUSSIVU_KIERROSLASKENTA);
}

// The remembered page is a plain number and may lie outside the page table. Below zero or past the
// end, the sheet must fall back to the first page instead of using the number as an index.
TEST_F(Asetusarkki, SivuTaulukonUlkopuoleltaAvaaPerusasetukset) {
  for (std::int16_t sivu : {std::int16_t{-1}, std::int16_t{19}, std::int16_t{200}}) {
    asetussivu = sivu;
    EXPECT_EQ(Avaa_Valikosta(), ASETUSSIVU_PERUS) << sivu;
  }
}

// A window asks for its own page with the code; the menu (code 0) and the
// toolbar (its handle in lParam) open the page last shown.
TEST_F(Asetusarkki, IkkunaPyytaaOmanSivunsa) {
  // koodi goes to the high word of wParam and sivu to lParam; alussa is the page expected to open.
  struct Tapaus {
    WORD koodi;
    LPARAM sivu;
    int alussa;
  };
  // Code 3 makes lParam a page number, but 19 and -1 are no pages, so the last shown page opens,
  // not the first. BN_CLICKED is 0, the same code as the menu's, so the 8 in lParam is taken for a
  // window handle and ignored.
  const Tapaus tapaukset[] = {
      {3, ASETUSSIVU_LOKISEURANTA, ASETUSSIVU_LOKISEURANTA},
      {3, 19, ASETUSSIVU_KIERROSLASKENTA},
      {3, -1, ASETUSSIVU_KIERROSLASKENTA},
      {0, ASETUSSIVU_LOKISEURANTA, ASETUSSIVU_KIERROSLASKENTA},
      {BN_CLICKED, 8, ASETUSSIVU_KIERROSLASKENTA},
  };
  for (const Tapaus& t : tapaukset) {
    // Set anew for each case, because the previous opening left its own page here.
    asetussivu = ASETUSSIVU_KIERROSLASKENTA;
    int alussa = -1;
    pftest::OnDialog("ASETUS_PERUS", [&](HWND arkki) {
      alussa = Nykyinen_Sivu(arkki);
      pftest::Click(arkki, IDCANCEL);
    });
    EXPECT_EQ(Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, nullptr, MAKEWPARAM(1004, t.koodi), t.sivu), 0);
    EXPECT_EQ(alussa, t.alussa) << t.koodi << "/" << t.sivu;
  }
}

// This command has a fixed page, so the remembered one must not matter, whether it is the first
// page or a later one.
TEST_F(Asetusarkki, SttKomentoAvaaLehdistotulostenSivulle) {
  for (std::int16_t aiempi : {std::int16_t{0}, std::int16_t{16}, std::int16_t{12}}) {
    asetussivu = aiempi;
    int alussa = -1;
    pftest::OnDialog("ASETUS_PERUS", [&](HWND arkki) {
      alussa = Nykyinen_Sivu(arkki);
      pftest::Click(arkki, IDCANCEL);
    });
    EXPECT_EQ(Komento(40047), 0);
    EXPECT_EQ(alussa, ASETUSSIVU_STT_TULOKSET) << aiempi;
  }
}

TEST_F(Asetusarkki, OtsikkonaAsetustiedostonPolku) {
  std::string otsikko;
  Avaa_Valikosta([&](HWND arkki) {
    char teksti[400] = {};
    GetWindowText(arkki, teksti, sizeof teksti);
    otsikko = teksti;
  });
  EXPECT_EQ(otsikko, std::string(ini_polku));
  EXPECT_NE(otsikko.find("Vantra.ini"), std::string::npos);
}

// Cancel must neither write the file nor claim that the earlier change was saved:
// asetukset_tallessa stays 0, so that change is still known to be pending.
TEST_F(Asetusarkki, PeruutusMuutoksenJalkeenEiKirjoitaMitaan) {
  asetukset_tallessa = 0;  // something changed before, not saved yet
  bool sallittu = false;
  Avaa_Valikosta([&](HWND arkki) {
    Asetussivu_Muuttui(PropSheet_IndexToHwnd(arkki, ASETUSSIVU_PERUS));
    sallittu = Kaytto_Sallittu(arkki);
    pftest::Click(arkki, IDCANCEL);
  });
  // Shows that the change really reached the sheet; without this the test would pass on an
  // untouched sheet too.
  EXPECT_TRUE(sallittu);
  EXPECT_FALSE(Ini_Kirjoitettu());
  EXPECT_EQ(asetukset_tallessa, 0);
}

// Apply takes the values into use but leaves the file alone. Cancel afterwards cannot undo that,
// so the sheet still counts as applied and closing it writes the settings.
TEST_F(Asetusarkki, KayttoJaPeruutusKirjoittaaSulkiessa) {
  asetukset_tallessa = 0;
  Piip = 1234;
  // Starts as the opposite of what is expected, so a script that never ran fails the test.
  bool kaytossa_kirjoitettu = true;
  Avaa_Valikosta([&](HWND arkki) {
    Asetussivu_Muuttui(PropSheet_IndexToHwnd(arkki, ASETUSSIVU_PERUS));
    pftest::Click(arkki, ID_APPLY_NOW);
    kaytossa_kirjoitettu = Ini_Kirjoitettu();
    pftest::Click(arkki, IDCANCEL);
  });
  // Written once, when the sheet closed.
  EXPECT_FALSE(kaytossa_kirjoitettu);
  EXPECT_EQ(Ini_Arvo("Oletus", "Piip"), "1234");
  EXPECT_EQ(asetukset_tallessa, 1);
}

// No page is edited here: OK alone is enough to have the settings written and marked as saved.
TEST_F(Asetusarkki, HyvaksyntaKirjoittaaAsetukset) {
  asetukset_tallessa = 0;
  Piip = 987;
  Avaa_Valikosta([](HWND arkki) { pftest::Click(arkki, IDOK); });
  EXPECT_EQ(Ini_Arvo("Oletus", "Piip"), "987");
  EXPECT_EQ(asetukset_tallessa, 1);
}

// Checks only that a picture came out, not what it shows.
TEST_F(Asetusarkki, Kuva) {
  asetussivu = 0;
  std::string kuva;
  Avaa_Valikosta([&](HWND arkki) { kuva = pftest::SavePicture(arkki, "asetusarkki"); });
  EXPECT_FALSE(kuva.empty());
}

// ---- The photo-finish light of the main window ----------------------------------------

LRESULT Valojen_Ikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // Only the two messages the lights need go to the main window's handlers, so the lights can be
  // tested without building the whole main window.
  if (viesti == WM_CONTEXTMENU) return MsgPikavalikko(ikkuna, viesti, wParam, lParam);
  if (viesti == VIESTI_PIIRRA_MERKKIVALOT) return MsgPiirraMerkkivalot(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

class Maalikameran_Valo : public Asetusarkki {
 protected:
  // The order matters. Old lights are released before the watcher takes its own, and paaikkuna
  // must point to a living window before the thread starts, as the thread sends its paint requests
  // there.
  void SetUp() override {
    Asetusarkki::SetUp();
    Rekisteroi_Resurssit();  // the lights' menus
    Nollaa_Kellolaitteet();  // no port holds a light
    Vapauta_Merkkivalot();
    rivi_y_ennen_ = rivi_y;
    rivi_y = 40;  // the lights lie above the rows
    ikkuna_ = Luo_Testi_Ikkuna("MaalikameranValo", Valojen_Ikkuna, "Vantra", 1400, 500);
    ASSERT_NE(ikkuna_, nullptr);
    ShowWindow(ikkuna_, SW_SHOW);
    pftest::Pump();
    // The watcher's thread asks the main window to paint its light.
    paaikkuna = ikkuna_;
    ASSERT_TRUE(Kaynnista_Maalikameran_Luku(Kansio().c_str()));
    // The light is taken on the watcher's thread, so it appears some time after the start call
    // returns. Valitse computes with its index and needs it to be 0 or more.
    ASSERT_TRUE(Odota_Ehtoa([] { return Maalikameran_Merkkivalo() >= 0; }));
  }
  // Undoes SetUp backwards: the thread stops first, then its queued painting is handled, and only
  // then does the window go. Destroying the window earlier would leave the thread asking a dead
  // window to paint. The stop must succeed also when the test has already stopped the watcher.
  void TearDown() override {
    EXPECT_TRUE(Pysayta_Maalikameran_Luku(10000));
    pftest::Pump();  // the last painting it asked for
    paaikkuna = nullptr;
    // TearDown runs even if an assertion in SetUp failed, so the window may never have been made.
    if (ikkuna_ != nullptr) DestroyWindow(ikkuna_);
    rivi_y = rivi_y_ennen_;
    Nollaa_Kellolaitteet();
    Vapauta_Merkkivalot();
    Asetusarkki::TearDown();
  }
  // The context menu on the watcher's light, answered with the item.
  void Valitse(int komento) {
    // Queued before the message is sent, because the menu opens and waits for its answer inside
    // that SendMessage.
    vastaaja_.QueueMenu(komento);
    // A point 5 pixels into the light, counted from one pixel before VALOJEN_ALKU: light 0 gives
    // VALOJEN_ALKU + 4, light 2 gives that plus two widths. The y of 2 stays above rivi_y, which
    // is 40.
    POINT p{VALOJEN_ALKU - 1 + Maalikameran_Merkkivalo() * VALON_LEVEYS + 5, 2};
    // WM_CONTEXTMENU carries screen coordinates, while the lights are laid out in client
    // coordinates.
    ClientToScreen(ikkuna_, &p);
    SendMessage(ikkuna_, WM_CONTEXTMENU, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    pftest::Pump();
  }

  HWND ikkuna_ = nullptr;

 private:
  int rivi_y_ennen_ = 0;
};

TEST_F(Maalikameran_Valo, OminaisuudetAvaaMaalikamerasivun) {
  // Another page is remembered on purpose, so the camera page can only come from the light's own
  // request.
  asetussivu = ASETUSSIVU_KIERROSLASKENTA;
  int alussa = -1;
  pftest::OnDialog("ASETUS_PERUS", [&](HWND arkki) { alussa = Nykyinen_Sivu(arkki); });
  Valitse(2092);  // "&Ominaisuudet"
  EXPECT_EQ(alussa, ASETUSSIVU_MAALIKAMERA);
  EXPECT_TRUE(Maalikameran_Luku_Kaynnissa());
}

TEST_F(Maalikameran_Valo, PysaytysPysayttaaSeurannan) {
  bool avattu = false;
  pftest::OnDialog("ASETUS_PERUS", [&](HWND) { avattu = true; });
  Valitse(2093);  // "&Pysäytys"
  // The thread ends in its own time after the command, so the state is waited for rather than read
  // once.
  EXPECT_TRUE(Odota_Ehtoa([] { return !Maalikameran_Luku_Kaynnissa(); }));
  EXPECT_FALSE(avattu);
}

// ---- The page protocol on pages of the test's own ---------------------------------------

constexpr int KENTTA = 101;
constexpr int SIVUJA = 3;
// All three pages share this one control and its id; a field is told apart by the page window it
// is looked up from.
const DlgControl testisivun_kentat[] = {
    {KENTTA, Ctl::Edit, "", 10, 10, 120, 14, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 40},
};
const DlgTemplate testisivut[SIVUJA] = {
    {"ARKKIKOE_A", "A", 0, 0, 200, 100, WS_CHILD, testisivun_kentat, 1},
    {"ARKKIKOE_B", "B", 0, 0, 200, 100, WS_CHILD, testisivun_kentat, 1},
    {"ARKKIKOE_C", "C", 0, 0, 200, 100, WS_CHILD, testisivun_kentat, 1},
};

// What each page holds as its setting and what the protocol did to it.
struct Testisivu {
  // Stands for the stored setting: Tayta copies it to the field, and only Kayta copies the field
  // back.
  std::string asetus;
  int taytot = 0;
  int kaytot = 0;
  int vapautukset = 0;
  bool kaytto_sallittu_taytossa = false;
  // Starts true, so a fill that never ran cannot pass for one that saw the flag down.
  bool taytetty_taytossa = true;
};
// Global because the page callbacks are plain functions and can carry no state; the template
// argument picks the element.
Testisivu testisivu[SIVUJA];

// The flag is read before the text is set and the Apply button after it. Setting the text sends
// the field's change notice at once, so the button then shows whether the fill was mistaken for an
// edit.
template <int I>
void Tayta(HWND sivu) {
  Testisivu& t = testisivu[I];
  ++t.taytot;
  t.taytetty_taytossa = asetussivu_taytetty;
  SetDlgItemText(sivu, KENTTA, t.asetus.c_str());  // notifies as a typed change does
  t.kaytto_sallittu_taytossa = Kaytto_Sallittu(GetParent(sivu));
}

// "kielto" keeps the page.
template <int I>
bool Saa_Poistua(HWND sivu) {
  // Each refusal shows exactly one box, so the boxes a test collects count the attempts to leave.
  if (Teksti(sivu, KENTTA) != "kielto") return true;
  MessageBox(sivu, "Ei kelpaa", "Virhe", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

template <int I>
void Kayta(HWND sivu) {
  ++testisivu[I].kaytot;
  testisivu[I].asetus = Teksti(sivu, KENTTA);
}

template <int I>
void Vapauta(HWND) {
  ++testisivu[I].vapautukset;
}

// Filling is not done in WM_INITDIALOG but through the notifications, when the page becomes
// visible. A field change is passed on only if its code counts as an edit; focus moves and the
// like send WM_COMMAND too.
template <int I>
INT_PTR Testisivun_Proseduuri(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == KENTTA && Asetussivun_Muutosilmoitus(HIWORD(wParam))) Asetussivu_Muuttui(sivu);
      return TRUE;
    case WM_NOTIFY:
      return Asetussivun_Ilmoitus(sivu, lParam, {I, Tayta<I>, Saa_Poistua<I>, Kayta<I>, Vapauta<I>});
    default:
      return FALSE;
  }
}

class Sivuprotokolla : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const DlgTemplate& t : testisivut) RegisterDialogTemplate(&t);
    sivu_ennen_ = asetussivu;
    Alusta_Sivut();
  }
  // Separate from SetUp so that a test looping over cases can start each one with fresh values and
  // zero counters.
  static void Alusta_Sivut() {
    const char* alkuarvot[SIVUJA] = {"a0", "b0", "c0"};
    for (int i = 0; i < SIVUJA; ++i) testisivu[i] = Testisivu{alkuarvot[i]};
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    for (const DlgTemplate& t : testisivut) UnregisterDialogTemplate(&t);
    asetussivu = sivu_ennen_;
    asetussivu_taytetty = true;
  }

  // The sheet of the three pages opened on the page; its result.
  static INT_PTR Avaa(int alku, std::function<void(HWND)> skripti) {
    // The page array may live on the stack, since PropertySheet returns only after the sheet has
    // closed.
    PROPSHEETPAGE sivut[SIVUJA] = {};
    const DLGPROC proseduurit[SIVUJA] = {Testisivun_Proseduuri<0>, Testisivun_Proseduuri<1>,
                                         Testisivun_Proseduuri<2>};
    for (int i = 0; i < SIVUJA; ++i) {
      sivut[i].dwSize = sizeof(PROPSHEETPAGE);
      sivut[i].pszTemplate = testisivut[i].name;
      sivut[i].pfnDlgProc = proseduurit[i];
    }
    PROPSHEETHEADER otsake = {};
    otsake.dwSize = sizeof otsake;
    // Says that ppsp points to an array of page descriptions, not to page handles.
    otsake.dwFlags = PSH_PROPSHEETPAGE;
    otsake.pszCaption = "Koe";
    otsake.nPages = SIVUJA;
    otsake.nStartPage = static_cast<UINT>(alku);
    otsake.ppsp = sivut;
    // Keyed by the first page's template even when alku picks another page.
    pftest::OnDialog("ARKKIKOE_A", std::move(skripti));
    return PropertySheet(&otsake);
  }

 private:
  std::int16_t sivu_ennen_ = 0;
};

// Filling is tied to showing: pages 2 and 1 are filled once each, and page 0, never shown, not at
// all. asetussivu follows each change of tab at once, not only at closing.
TEST_F(Sivuprotokolla, NakyvaksiTuleminenTayttaaJaMuistaaSivun) {
  int asetussivu_alussa = -1;
  std::string kentassa;
  Avaa(2, [&](HWND arkki) {
    asetussivu_alussa = asetussivu;
    kentassa = Teksti(PropSheet_IndexToHwnd(arkki, 2), KENTTA);
    EXPECT_TRUE(PropSheet_SetCurSel(arkki, 1));
    EXPECT_EQ(asetussivu, 1);
  });
  EXPECT_EQ(asetussivu_alussa, 2);
  EXPECT_EQ(kentassa, "c0");
  EXPECT_EQ(testisivu[2].taytot, 1);
  EXPECT_EQ(testisivu[1].taytot, 1);
  EXPECT_EQ(testisivu[0].taytot, 0);
  // Left, then cancelled: each page shown releases what it made.
  EXPECT_GE(testisivu[2].vapautukset, 1);
  EXPECT_GE(testisivu[1].vapautukset, 1);
}

// Filling and typing send the same change notice; only asetussivu_taytetty, down during the fill,
// tells them apart. It must be up again afterwards, or typed changes would never enable Apply.
TEST_F(Sivuprotokolla, TaytonMuutosEiSalliKayttoaKirjoitettuSallii) {
  bool ennen_kirjoitusta = true;
  bool kirjoitettua = false;
  Avaa(1, [&](HWND arkki) {
    ennen_kirjoitusta = Kaytto_Sallittu(arkki);
    pftest::TypeText(PropSheet_IndexToHwnd(arkki, 1), KENTTA, "b1");
    kirjoitettua = Kaytto_Sallittu(arkki);
  });
  // The fill's own change did not light Apply, not even for a moment.
  EXPECT_FALSE(testisivu[1].taytetty_taytossa);
  EXPECT_FALSE(testisivu[1].kaytto_sallittu_taytossa);
  EXPECT_FALSE(ennen_kirjoitusta);
  EXPECT_TRUE(kirjoitettua);
  EXPECT_TRUE(asetussivu_taytetty);
}

// OK applies the pages shown, only them; Cancel applies nothing.
TEST_F(Sivuprotokolla, HyvaksyntaKayttaaVainNaytetytSivutPeruutusEiMitaan) {
  struct Tapaus {
    int nappi;
    INT_PTR tulos;
    const char* asetus;
    int kaytot;
  };
  // Both cases type "a1" over "a0". OK returns 1 and stores "a1" with one apply, Cancel returns 0
  // and leaves "a0".
  for (const Tapaus& t : {Tapaus{IDOK, 1, "a1", 1}, Tapaus{IDCANCEL, 0, "a0", 0}}) {
    Alusta_Sivut();
    const INT_PTR tulos = Avaa(0, [&](HWND arkki) {
      pftest::TypeText(PropSheet_IndexToHwnd(arkki, 0), KENTTA, "a1");
      pftest::Click(arkki, t.nappi);
    });
    EXPECT_EQ(tulos, t.tulos) << t.nappi;
    EXPECT_EQ(testisivu[0].asetus, t.asetus) << t.nappi;
    EXPECT_EQ(testisivu[0].kaytot, t.kaytot) << t.nappi;
    EXPECT_EQ(testisivu[1].kaytot + testisivu[2].kaytot, 0) << t.nappi;
    EXPECT_EQ(testisivu[1].asetus, "b0");
    EXPECT_EQ(testisivu[2].asetus, "c0");
  }
}

// "a1" is applied and "a2" only typed, so Cancel drops "a2" and keeps "a1". Applying also disables
// the button until the next change.
TEST_F(Sivuprotokolla, KayttoSailyyPeruutuksessa) {
  bool kaytetty_sallittu = true;
  const INT_PTR tulos = Avaa(0, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, 0);
    pftest::TypeText(sivu, KENTTA, "a1");
    pftest::Click(arkki, ID_APPLY_NOW);
    kaytetty_sallittu = Kaytto_Sallittu(arkki);
    pftest::TypeText(sivu, KENTTA, "a2");
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(tulos, 1);  // something was applied: the caller saves
  EXPECT_FALSE(kaytetty_sallittu);
  EXPECT_EQ(testisivu[0].asetus, "a1");
  EXPECT_EQ(testisivu[0].kaytot, 1);
}

// A refusing page blocks both ways out: the tab stays on 0 and OK leaves the sheet open with
// nothing applied. That makes two boxes. Once the text is "a3", the same OK goes through.
TEST_F(Sivuprotokolla, KieltavaSivuPitaaValilehdenJaHyvaksynnan) {
  pftest::ScriptedResponder vastaaja;
  bool auki_hyvaksynnan_jalkeen = false;
  int sivu_vaihdon_jalkeen = -1;
  const INT_PTR tulos = Avaa(0, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, 0);
    pftest::TypeText(sivu, KENTTA, "kielto");
    EXPECT_FALSE(PropSheet_SetCurSel(arkki, 1));
    sivu_vaihdon_jalkeen = Nykyinen_Sivu(arkki);
    pftest::Click(arkki, IDOK);
    auki_hyvaksynnan_jalkeen = IsWindow(arkki) != FALSE;
    EXPECT_EQ(testisivu[0].kaytot, 0);
    pftest::TypeText(sivu, KENTTA, "a3");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(sivu_vaihdon_jalkeen, 0);
  EXPECT_EQ(asetussivu, 0);
  // The refused change of tab never showed page 1, so it was not filled either.
  EXPECT_EQ(testisivu[1].taytot, 0);
  EXPECT_TRUE(auki_hyvaksynnan_jalkeen);
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Ei kelpaa", "Ei kelpaa"}));
  EXPECT_EQ(tulos, 1);
  EXPECT_EQ(testisivu[0].asetus, "a3");
}

// ---- Value forms ------------------------------------------------------------------------

struct Sekuntitapaus {
  // ms is compared only when kelpaa is true; in the refused cases its 0 means nothing.
  const char* teksti;
  bool kelpaa;
  std::int32_t ms;
};

// Lets GoogleTest name a failing case by its text instead of dumping the bytes of the struct.
void PrintTo(const Sekuntitapaus& t, std::ostream* os) { *os << '"' << t.teksti << '"'; }

class Sivun_Sekunnit : public Sivuprotokolla, public ::testing::WithParamInterface<Sekuntitapaus> {};

TEST_P(Sivun_Sekunnit, LuetaanTaiTorjutaan) {
  const Sekuntitapaus& t = GetParam();
  bool kelpasi = !t.kelpaa;
  // No case expects -7, so it shows whether the reader wrote to the value.
  std::int32_t ms = -7;
  Avaa(0, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, 0);
    SetDlgItemText(sivu, KENTTA, t.teksti);
    kelpasi = Lue_Sivun_Sekunnit(sivu, KENTTA, &ms);
  });
  EXPECT_EQ(kelpasi, t.kelpaa) << t.teksti;
  EXPECT_EQ(ms, t.kelpaa ? t.ms : -7) << t.teksti;  // a refusal leaves the value
}

// The limit is what fits in 32 signed bits as milliseconds: 2147483 gives 2147483000, while
// 2147484 would give 2147484000, over 2147483647. 4294967 would wrap to -296 if multiplied in 32
// bits, and the longest text overflows even 64 bits. Text that is not a number is not refused but
// read as 0, "12x" included.
INSTANTIATE_TEST_SUITE_P(Tapaukset, Sivun_Sekunnit,
                         ::testing::Values(Sekuntitapaus{"59", true, 59000}, Sekuntitapaus{" 12 ", true, 12000},
                                           Sekuntitapaus{"2147483", true, 2147483000},
                                           Sekuntitapaus{"2147484", false, 0},
                                           Sekuntitapaus{"4294967", false, 0},
                                           Sekuntitapaus{"5000000000", false, 0},
                                           Sekuntitapaus{"99999999999999999999999", false, 0},
                                           Sekuntitapaus{"abc", true, 0}, Sekuntitapaus{"12x", true, 0},
                                           Sekuntitapaus{"", true, 0}));

// Comma and point both separate the decimals. "-0,5" must keep its sign although its whole part is
// zero. "2147483,647" is exactly the largest 32-bit value; ",648" is one millisecond too much, and
// "-2147483,649" one below the smallest.
class Sivun_Desimaalisekunnit : public Sivuprotokolla, public ::testing::WithParamInterface<Sekuntitapaus> {};

TEST_P(Sivun_Desimaalisekunnit, LuetaanTaiTorjutaan) {
  const Sekuntitapaus& t = GetParam();
  bool kelpasi = !t.kelpaa;
  std::int32_t ms = -7;
  Avaa(0, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, 0);
    SetDlgItemText(sivu, KENTTA, t.teksti);
    kelpasi = Lue_Sivun_Desimaalisekunnit(sivu, KENTTA, &ms);
  });
  EXPECT_EQ(kelpasi, t.kelpaa) << t.teksti;
  EXPECT_EQ(ms, t.kelpaa ? t.ms : -7) << t.teksti;
}

// Three decimals give those ms, though the binary form of 0.251 falls short
// of it; more decimals are cut off toward zero.
INSTANTIATE_TEST_SUITE_P(Tapaukset, Sivun_Desimaalisekunnit,
                         ::testing::Values(Sekuntitapaus{"-0,5", true, -500}, Sekuntitapaus{"2,5", true, 2500},
                                           Sekuntitapaus{"0,251", true, 251}, Sekuntitapaus{"   0.251", true, 251},
                                           Sekuntitapaus{"4.095", true, 4095}, Sekuntitapaus{"-4,095", true, -4095},
                                           Sekuntitapaus{"-2.047", true, -2047}, Sekuntitapaus{"0,2519", true, 251},
                                           Sekuntitapaus{"-0,2519", true, -251},
                                           Sekuntitapaus{"2147483,647", true, 2147483647},
                                           Sekuntitapaus{"2147483,648", false, 0},
                                           Sekuntitapaus{"-2147483,649", false, 0}, Sekuntitapaus{"abc", true, 0}));

// The value is given in milliseconds and shown in seconds: -5000 becomes "-5".
TEST_F(Sivuprotokolla, NegatiivisetSekunnitNaytetaanEtumerkilla) {
  std::string naytetty;
  Avaa(0, [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, 0);
    Aseta_Sivun_Sekunnit(sivu, KENTTA, -5000);
    naytetty = Teksti(sivu, KENTTA);
  });
  EXPECT_EQ(naytetty, "-5");
}

}  // namespace
