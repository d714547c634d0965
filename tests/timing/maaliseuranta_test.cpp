// The finish-follow window MAALI of a class and the finish displays' row
// formatters, on real windows under the offscreen platform.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/tyokaluikkunat.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"
#include "timing/ajan_jako.h"
#include "timing/maaliseuranta.h"
#include "timing/seurantaikkunat.h"
#include "timing/seurantanaytto.h"

namespace {

// One hour in milliseconds, the unit of the times here: TUNTI + 5500 is shown as 1.00.05,5.
constexpr std::int32_t TUNTI = 3600000;

// Gives each test two empty classes ranked by time and puts back the global settings the tests
// change. Windows opened through Avaa are remembered in ikkunat_ and destroyed in TearDown, so a
// test may return early on a failed ASSERT without leaving one behind.
class Maaliseuranta : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Tyokaluikkunoiden_Dialogit();
    ASSERT_EQ(Varaa_Sarjojen_Vieritystilat(MaximiSarjat), 0);
    sarja_ = Aikasarja("H21");
    toinen_sarja_ = Aikasarja("D21");
    ASSERT_GT(sarja_, 0);
    ASSERT_GT(toinen_sarja_, 0);
    // The highlight colour is read from entry 0 of the class table, not from the class whose
    // window is open. As a COLORREF this value is green.
    sarjat[0].Seurantauusin = 0x00FF00;
  }
  void TearDown() override {
    // Windows go first, and the pump lets their last messages run while the scroll states and the
    // race data still exist. IsWindow skips a window that the test has already closed.
    for (HWND w : ikkunat_)
      if (IsWindow(w)) DestroyWindow(w);
    pftest::Pump();
    Vapauta_Sarjojen_Vieritystilat();
    Maali_Parhaat = parhaat_;
    maaliseura = seura_;
    maalierittely = erittely_;
    Plussaero = plussa_;
    Seurantatarkkuus = tarkkuus_;
    aikamerkki = aikamerkki_;
    Kisatesti::TearDown();
  }
  // Makes a class whose order comes from the result time: both the ranking flag and the first sort
  // field are set. If the class could not be made, the non-positive index is returned without
  // touching the table, and SetUp stops on it.
  static int Aikasarja(const char* koodi) {
    const int s = Tee_Testisarja(koodi);
    if (s > 0) {
      sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
      sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    }
    return s;
  }
  // A finisher of the class with its result.
  int Maalissa(int sarja, int numero, const char* nimi, std::int32_t tulos) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    // A negative slot means the competitor was not added; it is handed back unchanged for the
    // caller's ASSERT_GE, and nothing is written through it.
    if (k >= 0) {
      Kilpailija_Paikassa(k)->Totaltime = tulos;
      Kilpailija_Paikassa(k)->Finishtime = tulos;
    }
    return k;
  }
  // Opens the window with the class index as the dialog's init parameter. The handle is stored in
  // FinishWindow because the time event fan-out looks up the class's window there; without it only
  // notices sent directly by Ilmoita would arrive.
  HWND Avaa(int sarja) {
    HWND w = CreateDialogParam(nullptr, "MAALI", nullptr, DlgMaali, sarja);
    if (w != nullptr) {
      sarjat[sarja].FinishWindow = w;
      ikkunat_.push_back(w);
    }
    pftest::Pump();
    return w;
  }
  // Sends the finish notice straight to the window: the competitor's slot travels in the high word
  // of wParam, so it must fit in 16 bits, and the class goes in lParam. The pump then handles
  // whatever was posted along the way.
  static void Ilmoita(HWND w, int kilpailija, int sarja) {
    SendMessage(w, WM_COMMAND, MAKEWPARAM(MAALI_TULI, kilpailija), sarja);
    pftest::Pump();
  }
  static std::vector<std::string> Rivit(HWND w) {
    std::vector<std::string> rivit;
    HWND lista = GetDlgItem(w, MAALI_LISTA);
    const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // LB_GETTEXT takes no buffer length, so the buffer has to have room for the longest row the
      // formatter can make.
      char t[MAALIN_SEURANTARIVI_KOKO] = {};
      SendMessage(lista, LB_GETTEXT, i, reinterpret_cast<LPARAM>(t));
      rivit.emplace_back(t);
    }
    return rivit;
  }
  // The item data of each row, top to bottom: 85 on a highlighted row, 32 on the others.
  static std::vector<LPARAM> Merkit(HWND w) {
    std::vector<LPARAM> merkit;
    HWND lista = GetDlgItem(w, MAALI_LISTA);
    const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) merkit.push_back(SendMessage(lista, LB_GETITEMDATA, i, 0));
    return merkit;
  }
  int sarja_ = 0;
  int toinen_sarja_ = 0;
  std::vector<HWND> ikkunat_;
  // These copies are taken when the fixture is constructed, before SetUp and the test body run, so
  // they hold the settings as they were before the test changed them.
  int parhaat_ = Maali_Parhaat;
  unsigned char seura_ = maaliseura;
  unsigned char erittely_ = maalierittely;
  char plussa_ = Plussaero;
  char tarkkuus_ = Seurantatarkkuus;
  char aikamerkki_ = aikamerkki;
};

// Five finishers 1:00:00 .. 1:00:04 in slots 0..4.
class Viisi : public Maaliseuranta {
 protected:
  void SetUp() override {
    Maaliseuranta::SetUp();
    const char* nimet[] = {"Eka Eero", "Toka Timo", "Kolmas Kalle", "Neljas Niilo", "Viides Ville"};
    for (int i = 0; i < 5; ++i) {
      // Bibs run 11 to 15 and results rise by a second, so i = 3 is bib 14 with 1:00:03. Row order
      // therefore equals slot order until a test changes a result.
      k_[i] = Maalissa(sarja_, 11 + i, nimet[i], TUNTI + i * 1000);
      ASSERT_GE(k_[i], 0);
    }
  }
  int k_[5] = {};
};

// The highlight holds the three latest finishers. After slots 1, 3 and 4, the notice of slot 0
// drops slot 1, the oldest; slot 2 then drops slot 3, leaving rows 1, 3 and 5 marked.
TEST_F(Viisi, NeljasIlmoitusPudottaaEnsimmaisenKorostuksesta) {
  HWND w = Avaa(sarja_);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Merkit(w), (std::vector<LPARAM>{32, 32, 32, 32, 32}));
  Ilmoita(w, k_[1], sarja_);
  Ilmoita(w, k_[3], sarja_);
  Ilmoita(w, k_[4], sarja_);
  EXPECT_EQ(Merkit(w), (std::vector<LPARAM>{32, 85, 32, 85, 85}));
  Ilmoita(w, k_[0], sarja_);
  EXPECT_EQ(Merkit(w), (std::vector<LPARAM>{85, 32, 32, 85, 85}));
  // 1132, the second-monitor form of the notice, is taken alike.
  SendMessage(w, WM_COMMAND, MAKEWPARAM(MAALI_NAYTOT_TULI, k_[2]), sarja_);
  pftest::Pump();
  EXPECT_EQ(Merkit(w), (std::vector<LPARAM>{85, 32, 85, 32, 85}));
}

TEST_F(Viisi, JohtajanEroOnNollaPlussamerkinJalkeen) {
  // The settings must be in place before Avaa, since the rows are read without any further
  // refresh. '>' asks for tenths.
  Plussaero = '+';
  Seurantatarkkuus = '>';
  maaliseura = 1;
  maalierittely = 0;
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(k_[0])->Clubname, "Seura Yksi", 36);
  // Moves Toka Timo from second to last: the gaps become 0, 2, 3, 4 and 5.5 seconds, so bib 13 is
  // on the second row and bib 12 on the fifth.
  Kilpailija_Paikassa(k_[1])->Totaltime = TUNTI + 5500;
  HWND w = Avaa(sarja_);
  ASSERT_NE(w, nullptr);
  const std::vector<std::string> rivit = Rivit(w);
  ASSERT_EQ(rivit.size(), 5u);
  // The leader's gap is a bare 0 without decimals. With the club column on, a competitor without a
  // club still gets the closing tab, as the next rows show.
  EXPECT_EQ(rivit[0], "  1.\t 1.00.00,0\t+0\t11\tEka Eero\tSeura Yksi");
  EXPECT_EQ(rivit[1], "  2.\t 1.00.02,0\t+2.0\t13\tKolmas Kalle\t");
  EXPECT_EQ(rivit[4], "  5.\t 1.00.05,5\t+5.5\t12\tToka Timo\t");
}

// The difference is in the compact colon form, with its decimal mark.
TEST_F(Maaliseuranta, EroKaksoispistemuodossa) {
  Plussaero = '+';
  Seurantatarkkuus = '>';
  // This mark goes into the gap only: the rows of the test above have a comma in the result but a
  // point in the gap, as in +2.0.
  aikamerkki = ',';
  const int k = Maalissa(sarja_, 7, "Pekka", TUNTI + 65449);
  ASSERT_GE(k, 0);
  char rivi[MAALIN_SEURANTARIVI_KOKO];
  // The fifth argument is the leader's result, from which the gap is counted: 3665449 - 3600000 =
  // 65449 ms, or 1:05,4 in tenths. The result itself keeps its points between hours, minutes and
  // seconds.
  Maalin_Seurantarivi(k, rivi, TUNTI + 65449, 2, TUNTI, 999999, false, false);
  EXPECT_STREQ(rivi, "  2.\t 1.01.05,4\t+1:05,4\t7\tPekka");
}

TEST_F(Viisi, ParhaatRajaaRivitJaTyhjaSarjaOnTyhja) {
  Maali_Parhaat = 3;
  HWND w = Avaa(sarja_);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Rivit(w).size(), 3u);
  // The limit is read again at each refresh, so the open window grows at the next notice. It is an
  // upper bound: 15 allowed still gives five rows for five finishers.
  Maali_Parhaat = 15;
  Ilmoita(w, k_[0], sarja_);
  EXPECT_EQ(Rivit(w).size(), 5u);
  // A competitor without a result is not listed.
  Lisaa_Kilpailija(sarja_, 30, "Radalla Risto", 0);
  Ilmoita(w, k_[0], sarja_);
  EXPECT_EQ(Rivit(w).size(), 5u);

  HWND tyhja = Avaa(toinen_sarja_);
  ASSERT_NE(tyhja, nullptr);
  EXPECT_TRUE(Rivit(tyhja).empty());
}

TEST_F(Viisi, ToisenSarjanIlmoitusVainPaivittaa) {
  const int vieras = Maalissa(toinen_sarja_, 50, "Vieras Vilma", TUNTI);
  ASSERT_GE(vieras, 0);
  HWND w = Avaa(sarja_);
  ASSERT_NE(w, nullptr);
  // The open list still has the old order; the new one can appear only if the foreign notice
  // causes a refresh. TUNTI - 1000 is 59:59, which puts bib 15 first.
  Kilpailija_Paikassa(k_[4])->Totaltime = TUNTI - 1000;  // a new leader shows after the refresh
  Plussaero = ' ';
  Ilmoita(w, vieras, sarja_);
  EXPECT_EQ(Merkit(w), (std::vector<LPARAM>{32, 32, 32, 32, 32}));
  ASSERT_EQ(Rivit(w).size(), 5u);
  // The first 24 characters reach four letters into the name, which leaves the optional columns at
  // the end of the row out of the comparison.
  EXPECT_EQ(Rivit(w)[0].substr(0, 24), "  1.\t 59.59,0\t 0\t15\tViid");
}

// "Nyt" and the boxes refresh without taking slot 0 for a finisher; a
// finish notice of slot 0 highlights it.
TEST_F(Viisi, NytJaRuudutEivatKorostaPaikkaaNolla) {
  // The test depends on this slot. A button click arrives as WM_COMMAND with 0 (BN_CLICKED) in the
  // high word, the same place where a finish notice carries its slot, so a click must not be read
  // as slot 0 finishing.
  ASSERT_EQ(k_[0], 0);
  HWND w = Avaa(sarja_);
  ASSERT_NE(w, nullptr);
  pftest::Click(w, MAALI_NYT);
  pftest::Pump();
  EXPECT_EQ(Merkit(w), (std::vector<LPARAM>{32, 32, 32, 32, 32}));
  // Return on the focused button is a separate path to the same refresh, and must leave the rows
  // unmarked as well.
  pftest::PressKey(GetDlgItem(w, MAALI_NYT), VK_RETURN);
  pftest::Pump();
  EXPECT_EQ(Merkit(w), (std::vector<LPARAM>{32, 32, 32, 32, 32}));
  pftest::Click(w, MAALI_SEURA);
  pftest::Pump();
  EXPECT_EQ(maaliseura, IsDlgButtonChecked(w, MAALI_SEURA) == BST_CHECKED ? 1 : 0);
  pftest::Click(w, MAALI_ERITTELY);
  pftest::Pump();
  EXPECT_EQ(Merkit(w), (std::vector<LPARAM>{32, 32, 32, 32, 32}));
  Ilmoita(w, 0, sarja_);
  EXPECT_EQ(Merkit(w), (std::vector<LPARAM>{85, 32, 32, 32, 32}));
}

// Setting a finish reaches the class's real window through the fan-out.
TEST_F(Viisi, MaaliaikaTavoittaaSarjanIkkunan) {
  HWND w = Avaa(sarja_);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Sarjan_Maaliikkuna(sarja_), w);
  EXPECT_EQ(Sarjan_Maaliikkuna(toinen_sarja_), nullptr);
  // The event goes through the shared distributor instead of straight to the window, so this also
  // covers the lookup from class to FinishWindow.
  Aikatapahtuma t{};
  t.laji = AIKATAPAHTUMA_MAALI;
  t.karsina = k_[2];
  t.sarja = sarja_;
  t.aika = TUNTI + 2000;
  Jaa_Aikatapahtuma(t);
  pftest::Pump();
  EXPECT_EQ(Merkit(w), (std::vector<LPARAM>{32, 32, 85, 32, 32}));
  // The finish of slot 0 is a finisher like any other.
  ASSERT_EQ(k_[0], 0);
  t.karsina = k_[0];
  t.aika = TUNTI;
  Jaa_Aikatapahtuma(t);
  pftest::Pump();
  EXPECT_EQ(Merkit(w), (std::vector<LPARAM>{85, 32, 85, 32, 32}));

  // Closing clears the class's handle and the font it made.
  ASSERT_NE(Sarjan_Seurantanaytto(sarja_)->kirjasin, nullptr);
  // WM_CLOSE must end in a destroyed window and a cleared FinishWindow, or a later event of the
  // class would be sent to a dead handle.
  SendMessage(w, WM_CLOSE, 0, 0);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(sarjat[sarja_].FinishWindow, nullptr);
  EXPECT_EQ(Sarjan_Seurantanaytto(sarja_)->kirjasin, nullptr);
  EXPECT_EQ(Sarjan_Maaliikkuna(sarja_), nullptr);
}

TEST_F(Viisi, KirjasimenVaihtoKirjoittaaAsetuksetJotkaSeuraavaLukee) {
  HWND w = Avaa(sarja_);
  ASSERT_NE(w, nullptr);
  // Row height stands in for the font's size: it follows the list's font and can be compared
  // between windows.
  const LRESULT ennen = SendDlgItemMessage(w, MAALI_LISTA, LB_GETITEMHEIGHT, 0, 0);
  {
    pftest::ScriptedResponder vastaaja;
    // Answers are queued before the click, because the font chooser is opened and answered while
    // the click is being handled.
    vastaaja.QueueCancel();
    pftest::Click(w, MAALI_FONTTI);
    pftest::Pump();
    char laji[40] = {};
    GetPrivateProfileString("Maali", "Kirjasinlaji", "", laji, sizeof laji, ini_polku);
    EXPECT_STREQ(laji, "");  // cancelled: nothing written
    vastaaja.QueueFont("Courier New", 30, 400);
    pftest::Click(w, MAALI_FONTTI);
    pftest::Pump();
  }
  char laji[40] = {};
  GetPrivateProfileString("Maali", "Kirjasinlaji", "", laji, sizeof laji, ini_polku);
  EXPECT_STREQ(laji, "Courier New");
  EXPECT_EQ(GetPrivateProfileInt("Maali", "Korkeus", 0, ini_polku), 30u);
  const LRESULT valittu = SendDlgItemMessage(w, MAALI_LISTA, LB_GETITEMHEIGHT, 0, 0);
  EXPECT_GT(valittu, ennen);

  // The next window makes the chosen font again, the same size, and the
  // chooser starts from the points written.
  Maalissa(toinen_sarja_, 50, "Vieras Vilma", TUNTI);
  HWND toinen = Avaa(toinen_sarja_);
  ASSERT_NE(toinen, nullptr);
  EXPECT_EQ(SendDlgItemMessage(toinen, MAALI_LISTA, LB_GETITEMHEIGHT, 0, 0), valittu);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueCancel();
  pftest::Click(toinen, MAALI_FONTTI);
  pftest::Pump();
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  // The chooser counts in tenths of a point while the settings file holds whole points: 30
  // written, 300 shown.
  EXPECT_EQ(vastaaja.shown[0].size, 300);
  EXPECT_EQ(vastaaja.shown[0].text, "Courier New");
}

// The default is 16 points: the same font as choosing 16 points gives.
TEST_F(Viisi, OletuskirjasinOnSama16PisteenKirjasin) {
  HWND w = Avaa(sarja_);
  ASSERT_NE(w, nullptr);
  const LRESULT oletus = SendDlgItemMessage(w, MAALI_LISTA, LB_GETITEMHEIGHT, 0, 0);
  {
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueFont("Courier New", 16, 400);
    pftest::Click(w, MAALI_FONTTI);
    pftest::Pump();
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    // Nothing has been written yet, so 160 tenths is the built-in default of 16 points offered as
    // the starting choice.
    EXPECT_EQ(vastaaja.shown[0].size, 160);
  }
  EXPECT_EQ(GetPrivateProfileInt("Maali", "Korkeus", 0, ini_polku), 16u);
  EXPECT_EQ(SendDlgItemMessage(w, MAALI_LISTA, LB_GETITEMHEIGHT, 0, 0), oletus);
}

// Resizing the window makes the list fill the client area below "Fontti...",
// 2 pixels from every edge.
TEST_F(Viisi, ListaSeuraaIkkunanKokoa) {
  HWND w = Avaa(sarja_);
  ASSERT_NE(w, nullptr);
  HWND lista = GetDlgItem(w, MAALI_LISTA);
  const RECT nappi = pftest::RectIn(GetDlgItem(w, MAALI_FONTTI), w);
  const int napin_korkeus = nappi.bottom - nappi.top;
  ASSERT_GT(napin_korkeus, 0);
  // The second size is smaller in both directions, so the list has to shrink as well as grow.
  for (const SIZE koko : {SIZE{700, 420}, SIZE{380, 200}}) {
    SCOPED_TRACE(koko.cx);
    // SWP_NOMOVE makes the zeros for position ignored. The size given is that of the whole window
    // with its frame, which is why the expected edges are taken from the client area.
    SetWindowPos(w, nullptr, 0, 0, koko.cx, koko.cy, SWP_NOMOVE | SWP_NOZORDER);
    pftest::Pump();
    RECT alue{};
    GetClientRect(w, &alue);
    ASSERT_GT(alue.right, 300);
    const RECT r = pftest::RectIn(lista, w);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, napin_korkeus + 2);
    EXPECT_EQ(r.right, alue.right - 2);
    EXPECT_EQ(r.bottom, alue.bottom - 2);
  }
}

TEST_F(Viisi, KorostettuRiviPiirtyySarjanVarilla) {
  sarjat[0].Seurantauusin = 0x00FFFF;
  HWND w = Avaa(sarja_);
  ASSERT_NE(w, nullptr);
  SetWindowPos(w, nullptr, 0, 0, 640, 260, SWP_NOMOVE | SWP_NOZORDER);
  Ilmoita(w, k_[0], sarja_);
  Ilmoita(w, k_[2], sarja_);
  HWND lista = GetDlgItem(w, MAALI_LISTA);
  const LRESULT korkeus = SendMessage(lista, LB_GETITEMHEIGHT, 0, 0);
  ASSERT_GT(korkeus, 0);
  const RECT alue = pftest::RectIn(lista, w);
  // Right edge of the first two rows, past any text.
  const int x = alue.right - 30;
  // Samples the middle of a row: with rows 20 pixels high, 12 and 32 pixels below the list's top,
  // the 2 allowing for its border. Row 1 was notified and has the class table's colour; row 2 was
  // not and keeps the plain background.
  EXPECT_EQ(pftest::ShownPixel(w, x, alue.top + 2 + static_cast<int>(korkeus) / 2), 0x00FFFFu);
  EXPECT_EQ(pftest::ShownPixel(w, x, alue.top + 2 + static_cast<int>(korkeus) * 3 / 2), MAALI_TAUSTA);
  pftest::SavePicture(w, "maaliseuranta.png");
}

// One case of the place column: the competitor's state flags, the place given, and the start of
// the row they must produce.
struct Paikkatapaus {
  std::uint32_t tila;
  int sija;
  const char* alku;
};

TEST_F(Maaliseuranta, PaikkaTilanMukaan) {
  Seurantatarkkuus = '=';
  const int k = Maalissa(sarja_, 7, "Pekka", TUNTI);
  ASSERT_GE(k, 0);
  // TILA_ULKOPUOLINEN puts the place in brackets, and TILA_ODOTTAA_MAALIKAMERAA replaces it with
  // FF. With both set the brackets win. The number is padded to three characters in either form.
  const Paikkatapaus tapaukset[] = {
      {0, 3, "  3.\t"},
      {TILA_ULKOPUOLINEN, 3, "(  3)\t"},
      {TILA_ODOTTAA_MAALIKAMERAA, 3, "FF\t"},
      {TILA_ULKOPUOLINEN | TILA_ODOTTAA_MAALIKAMERAA, 12, "( 12)\t"},
  };
  for (const Paikkatapaus& t : tapaukset) {
    SCOPED_TRACE(t.alku);
    Kilpailija_Paikassa(k)->Flags = t.tila;
    char rivi[MAALIN_SEURANTARIVI_KOKO];
    // A leader's result of 0 leaves the gap column empty, hence the two tabs in a row. The return
    // value is the length of the text without its terminating zero.
    const int n = Maalin_Seurantarivi(k, rivi, TUNTI, t.sija, 0, 999999, false, false);
    EXPECT_EQ(std::string(rivi), std::string(t.alku) + " 1.00.00\t\t7\tPekka");
    EXPECT_EQ(n, static_cast<int>(std::strlen(rivi)));
  }
}

TEST_F(Maaliseuranta, PisteetJaNiidenEro) {
  // Without the time flag the result is points in hundredths: 12345 is 123.45. The gap is counted
  // the other way round, leader minus own, 15000 - 12345 = 2655, and has no plus sign.
  sarjat[sarja_].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  const int k = Maalissa(sarja_, 7, "Pekka", 12345);
  ASSERT_GE(k, 0);
  char rivi[MAALIN_SEURANTARIVI_KOKO];
  Maalin_Seurantarivi(k, rivi, 12345, 2, 15000, 999999, false, false);
  EXPECT_STREQ(rivi, "  2.\t 123.45\t  26.55\t7\tPekka");
}

TEST_F(Maaliseuranta, ToisenNaytonRivit) {
  Seurantatarkkuus = '>';
  const int k = Maalissa(sarja_, 7, "Pekka Paavola", TUNTI);
  ASSERT_GE(k, 0);
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(k)->Clubname, "Seura", 36);
  struct Tapaus {
    int laji;
    std::int32_t toinen;
    std::uint32_t tila;
    const char* rivi;
  };
  // The third field depends on the kind: a finisher's row has the place, bracketed for
  // TILA_ULKOPUOLINEN, while MAALINAYTTO_RADALLA has dashes even though place 2 is passed in. The
  // second time drops its empty leading parts, so 65400 is 1.05,4 and 5400 is 5,4; -1 gives the
  // word Viim. instead.
  const Tapaus tapaukset[] = {
      {MAALINAYTTO_MAALISSA, 65400, 0, " 1.00.00,0;  1.05,4    2     7 Pekka Paavola, Seura"},
      {MAALINAYTTO_MAALISSA, TUNTI, TILA_ULKOPUOLINEN, " 1.00.00,0;  1.00.00,0 (  2)     7 Pekka Paavola, Seura"},
      {MAALINAYTTO_RADALLA, 5400, 0, " 1.00.00,0;   5,4 ----     7 Pekka Paavola, Seura"},
      {MAALINAYTTO_RADALLA, -1, 0, " 1.00.00,0; Viim. ----     7 Pekka Paavola, Seura"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    Kilpailija_Paikassa(k)->Flags = t.tila;
    char rivi[MAALIN_SEURANTARIVI_KOKO];
    const int n = Maalinayton_Rivi(t.laji, k, rivi, TUNTI, t.toinen, 2, false);
    EXPECT_STREQ(rivi, t.rivi);
    EXPECT_EQ(n, static_cast<int>(std::strlen(rivi)));
  }
}

// The columns are running sums of the sample widths, the seventh stop 0.
TEST_F(Maaliseuranta, SarakkeetOvatKasvaviaSummia) {
  HDC dc = GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  // Filled with -1 so that a stop left unwritten fails the checks below. The function returns 6,
  // the stops in use, but must write the seventh too.
  std::int32_t s[7] = {-1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(Maalin_Seurannan_Sarakkeet(dc, s), 6);
  ReleaseDC(nullptr, dc);
  EXPECT_GT(s[0], 0);
  for (int i = 1; i < 6; ++i) EXPECT_GT(s[i], s[i - 1]) << i;
  EXPECT_EQ(s[2] - s[1], s[1] - s[0]);  // the result column twice
  EXPECT_EQ(s[6], 0);
}

}  // namespace
