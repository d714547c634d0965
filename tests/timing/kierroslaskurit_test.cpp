// The lap-counter displays and their control window for real under the
// offscreen platform: the digits and sprint colours, opening, forcing and
// closing displays, the lap feed, the settings kept in [CIRCLESCREEN].
#include "timing/kierroslaskurit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frame/kehysdialogit.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "splits/aikatietueet.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/ajanotto.h"
#include "timing/historia.h"

namespace {

// Drives the lap-counter control window through its buttons and fields and checks the slots, the
// displays and the stored settings that result. A slot in kierroslaskurit holds laps done, while
// the control window and the digits show laps remaining, so the tests keep converting between the
// two. Laps reach a slot by opening it, by forcing it or from the lap feed. A change to an open
// display only starts a timer, and the picture changes when that timer fires. Tests therefore fire
// it through Piirra before they look at pixels or sizes.
constexpr std::int32_t K10_00_00 = 36000000;
// Milliseconds: 37,200,000 / 60,000 is 620 minutes, which is 10 h 20 min.
constexpr std::int32_t K10_20_00 = 37200000;

// Each test starts with no slot in use, a recording main window, and class M21 of 12 laps whose
// one competitor has done 3. A display opened for that class therefore starts at 12 - 3 = 9
// remaining. The slots and defaults are globals, so they are reset both before and after a test.
class Kierroslaskurit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    Unohda_Toisen_Monitorin_Vastaus();
    Nollaa();
    viimeisin_ = viimeisin_sarja;
    paaikkuna = Luo_Testi_Ikkuna("KierrosPaaikkuna", Kirjaava_Proseduuri, "Vantra", 300, 200);
    ASSERT_TRUE(IsWindow(paaikkuna));
    sarja_ = Tee_Testisarja("M21", 1);
    ASSERT_GE(sarja_, 1);
    sarjat[sarja_].TotalLaps = 12;
    karsina_ = Lisaa_Kilpailija(sarja_, 12, "Rinne Aamu", 0);
    ASSERT_GE(karsina_, 0);
    kilpailijat[karsina_]->Rounds = 3;
    kilpailijat[karsina_]->Starttime = K10_00_00;
    viimeisin_sarja = sarja_;
  }
  void TearDown() override {
    // The windows are destroyed while the globals still hold their handles; Nollaa only forgets
    // handles, so calling it first would leave the windows alive for the next test.
    if (IsWindow(kierroslaskurien_ohjaus)) DestroyWindow(kierroslaskurien_ohjaus);
    for (Kierroslaskuri& l : kierroslaskurit)
      if (IsWindow(l.ikkuna)) DestroyWindow(l.ikkuna);
    // Delivers what the closing windows posted while the slots and the main window still exist.
    pftest::Pump();
    Nollaa();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    viimeisin_sarja = viimeisin_;
    Unohda_Toisen_Monitorin_Vastaus();
    kirjatut_viestit.clear();
    Kisatesti::TearDown();
  }
  static void Nollaa() {
    // The values are window, laps done and class; the other members fall back to their defaults.
    // Class 0 marks a slot never opened, unlike the -1 left by closing a display or failing to
    // open one.
    for (Kierroslaskuri& l : kierroslaskurit) l = Kierroslaskuri{nullptr, 0, 0};
    kierroslaskureita_auki = 0;
    kierroslaskurin_oletukset = Kierroslaskurin_Oletukset{};
    kierroslaskurien_ohjaus = nullptr;
  }

  static HWND Avaa_Ohjaus() {
    // The command is a toggle: with the control window already open this call closes it, and the
    // helper then returns null.
    CmdKierrostenNaytto(paaikkuna, 40467, 40467, 0);
    pftest::Pump();
    return kierroslaskurien_ohjaus;
  }
  static std::string Teksti(int tunnus) {
    char teksti[128] = "";
    GetDlgItemText(kierroslaskurien_ohjaus, tunnus, teksti, sizeof teksti);
    return teksti;
  }
  static bool Sallittu(int tunnus) { return IsWindowEnabled(GetDlgItem(kierroslaskurien_ohjaus, tunnus)) != FALSE; }
  static std::string Avain(const char* avain) {
    char arvo[128] = "";
    // The default "(ei)" tells a missing key from one stored empty.
    GetPrivateProfileString("CIRCLESCREEN", avain, "(ei)", arvo, sizeof arvo, ini_polku);
    return arvo;
  }
  // Chooses the slot and opens its display for the class with the sprint settings.
  static HWND Avaa_Naytto(int paikka, int sarja, const char* ens_kiri = "0", const char* kirivali = "0") {
    HWND d = kierroslaskurien_ohjaus;
    // The slot comes first, because choosing a radio button refreshes fields from that slot; the
    // class and the sprint laps are then filled in for the opening.
    pftest::Click(d, KLN_PAIKKA1 + paikka);
    Valitse_Sarja_Listasta(GetDlgItem(d, KLN_SARJA), sarja);
    SetDlgItemText(d, KLN_ENS_KIRI, ens_kiri);
    SetDlgItemText(d, KLN_KIRIVALI, kirivali);
    pftest::Click(d, KLN_AVAA);
    pftest::Pump();
    // Runs a waiting repaint, so the caller sees the final size and picture.
    Piirra(paikka);
    return kierroslaskurit[paikka].ikkuna;
  }
  // The display's repaint clock runs out.
  static void Piirra(int paikka) {
    HWND n = kierroslaskurit[paikka].ikkuna;
    // Fires only a running timer, so the helper can be called for a display with nothing to
    // repaint or for a slot without a window.
    if (IsWindow(n) && pftest::TimerRunning(n, KIERROSLASKURIN_AJASTIN)) pftest::FireTimer(n, KIERROSLASKURIN_AJASTIN);
    pftest::Pump();
  }
  static COLORREF Tausta(int paikka) {
    const Kierroslaskuri& l = kierroslaskurit[paikka];
    // Two pixels in from the lower right corner, where the digits are not expected to reach. The
    // width and height are those of the slot, so a due repaint has to be run first.
    return pftest::BackingPixel(l.ikkuna, l.leveys - 2, l.korkeus - 2);
  }

  int sarja_ = 0;
  int karsina_ = -1;
  int viimeisin_ = 0;
};

}  // namespace

// ---- The digits and the sprint laps --------------------------------------------------------

TEST(KierroslaskurinTeksti, JaljellaOlevatKierroksetSarjanNumeroleveydella) {
  // The remaining laps are padded to the number of digits in the class's lap count: 100 - 1 gives
  // "099" and 12 - 11 gives "01". Zero is the exception and stays a single "0". More laps than the
  // class has also gives "0", as 12 - 14 does, never a negative number.
  struct Tapaus {
    int sarjan_kierrokset, kierroksia;
    const char* odotettu;
  } tapaukset[] = {{12, 3, "09"}, {12, 12, "0"}, {12, 14, "0"}, {12, 11, "01"}, {9, 2, "7"},
                   {9, 0, "9"},   {100, 1, "099"}, {150, 48, "102"}, {10, 0, "10"}};
  for (const Tapaus& t : tapaukset) {
    char teksti[16] = "";
    // The return value is the length of the text, without its terminator.
    EXPECT_EQ(Kierroslaskurin_Teksti(teksti, t.sarjan_kierrokset, t.kierroksia),
              static_cast<int>(std::string(t.odotettu).size()));
    EXPECT_STREQ(teksti, t.odotettu) << t.sarjan_kierrokset << " " << t.kierroksia;
  }
}

TEST(KierroslaskurinKiri, EnsimmainenKiriJaKirivali) {
  // With first sprint 5 and interval 2 the sprint laps are 5, 7, 9 and so on. Interval 0 leaves
  // only the first one, first sprint 0 with interval 3 gives 0, 3, 6, and two zeros mean no sprint
  // laps at all.
  struct Tapaus {
    int ensimmainen, vali, kierroksia;
    bool kiri;
  } tapaukset[] = {{5, 2, 4, false}, {5, 2, 5, true},  {5, 2, 6, false}, {5, 2, 7, true}, {5, 2, 8, false},
                   {5, 2, 9, true},  {0, 3, 0, true},  {0, 3, 1, false}, {0, 3, 3, true}, {0, 3, 6, true},
                   {5, 0, 5, true},  {5, 0, 6, false}, {0, 0, 0, false}, {0, 0, 4, false}};
  for (const Tapaus& t : tapaukset) {
    // The laps go in as laps done, not remaining. The cast is needed because braces refuse to
    // narrow an int to 16 bits.
    Kierroslaskuri l{nullptr, static_cast<std::int16_t>(t.kierroksia), 1};
    l.ensimmainen_kiri = static_cast<std::int16_t>(t.ensimmainen);
    l.kirivali = static_cast<std::int16_t>(t.vali);
    EXPECT_EQ(Kierroslaskurin_Kiri(l), t.kiri) << t.ensimmainen << " " << t.vali << " " << t.kierroksia;
  }
}

// ---- The control window ---------------------------------------------------------------------

TEST_F(Kierroslaskurit, OhjausAvautuuOletuksinIlmanNayttoja) {
  HWND d = Avaa_Ohjaus();
  ASSERT_TRUE(IsWindow(d));
  char otsikko[64] = "";
  GetWindowText(d, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "(137) Kierroslaskurinäytöt");
  RECT r{};
  GetWindowRect(d, &r);
  EXPECT_EQ(r.left, 500);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(Teksti(KLN_TILA), "Ei aktiivisia");
  EXPECT_EQ(Teksti(KLN_LEVEYS), "420");
  EXPECT_EQ(Teksti(KLN_KORKEUS), "360");
  EXPECT_EQ(Teksti(KLN_KIRJASIN), "Trebuchet MS");
  EXPECT_EQ(Teksti(KLN_KOKO), "140");
  EXPECT_EQ(Teksti(KLN_SARJAN_KIERROKSET), "");
  EXPECT_EQ(IsDlgButtonChecked(d, KLN_PAIKKA1), static_cast<UINT>(BST_CHECKED));
  EXPECT_TRUE(Sallittu(KLN_AVAA));
  EXPECT_FALSE(Sallittu(KLN_SULJE));
  EXPECT_TRUE(Sallittu(KLN_PAKOTA));
  // Free slots take the defaults.
  EXPECT_EQ(kierroslaskurit[2].tausta, 0x00FF00u);
  // COLORREF holds blue in its high byte and red in its low one, so 0xFFFF00 is cyan and 0x00FF00
  // green.
  EXPECT_EQ(kierroslaskurit[2].kiritausta, 0xFFFF00u);
  EXPECT_EQ(kierroslaskurit[2].koko, 140);
  pftest::SavePicture(d, "kierroslaskurien_ohjaus");

  // The menu command closes it again, and a non-zero parameter does not open it.
  CmdKierrostenNaytto(paaikkuna, 40467, 40467, 0);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(d));
  EXPECT_EQ(kierroslaskurien_ohjaus, nullptr);
  // Only the left and top are compared; the right and bottom edges depend on the size the dialog
  // gets.
  EXPECT_EQ(Avain("CONTROLWINDOW").substr(0, 8), "500,10, ");
  CmdKierrostenNaytto(paaikkuna, 40467, 40467, 1);
  pftest::Pump();
  EXPECT_EQ(kierroslaskurien_ohjaus, nullptr);
}

TEST_F(Kierroslaskurit, OhjausToisellaMonitorillaKysytaanKerran) {
  struct Tapaus {
    int vastaus;
    int vasen;
  } tapaukset[] = {{IDNO, 500}, {IDYES, 5000}};
  for (const Tapaus& t : tapaukset) {
    // The answer about the second screen is remembered, so it has to be forgotten for the second
    // round to be asked again.
    Unohda_Toisen_Monitorin_Vastaus();
    // Written anew each round, since closing the control window stores its place over this key.
    WritePrivateProfileString("CIRCLESCREEN", "CONTROLWINDOW", " 5000,40, 5155,225 ", ini_polku);
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(t.vastaus);
    HWND d = Avaa_Ohjaus();
    ASSERT_TRUE(IsWindow(d));
    EXPECT_TRUE(vastaaja.Showed("Onko päällä ja käytetäänkö?"));
    RECT r{};
    GetWindowRect(d, &r);
    // No drops the stored place altogether and uses the default 500,10; Yes keeps both stored
    // coordinates.
    EXPECT_EQ(r.left, t.vasen) << t.vastaus;
    EXPECT_EQ(r.top, t.vastaus == IDNO ? 10 : 40);
    // It must be closed here, or the next Avaa_Ohjaus would close it instead of opening it.
    DestroyWindow(d);
    pftest::Pump();
  }
}

TEST_F(Kierroslaskurit, AvattuNayttoNayttaaJaljellaOlevatKierrokset) {
  HWND d = Avaa_Ohjaus();
  ASSERT_TRUE(IsWindow(d));
  HWND n = Avaa_Naytto(0, sarja_);
  ASSERT_TRUE(IsWindow(n));
  const Kierroslaskuri& l = kierroslaskurit[0];
  EXPECT_EQ(l.sarja, sarja_);
  // The slot takes its laps from the class's competitor, 3 done, which the control window shows as
  // 9 remaining.
  EXPECT_EQ(l.kierroksia, 3);
  EXPECT_EQ(kierroslaskureita_auki, 1);
  EXPECT_EQ(Teksti(KLN_SARJAN_KIERROKSET), "12");
  EXPECT_EQ(Teksti(KLN_JALJELLA), "9");
  EXPECT_EQ(Teksti(KLN_TILA), "Uusi alkaa");
  // An open display with no changed settings leaves nothing to open, so the button goes off while
  // closing and forcing stay available.
  EXPECT_FALSE(Sallittu(KLN_AVAA));
  EXPECT_TRUE(Sallittu(KLN_SULJE));
  EXPECT_TRUE(Sallittu(KLN_PAKOTA));
  EXPECT_EQ(GetWindowLongPtr(n, GWLP_USERDATA), 0);
  // "09" in white on green at the stored place, the window as large as the digits.
  RECT r{};
  GetWindowRect(n, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_GT(l.leveys, 0);
  // The height follows the font size of 140, not the 360 shown in the height field.
  EXPECT_GT(l.korkeus, 100);
  EXPECT_EQ(r.right - r.left, l.leveys);
  EXPECT_EQ(r.bottom - r.top, l.korkeus);
  EXPECT_EQ(Tausta(0), 0x00FF00u);
  EXPECT_GT(pftest::ShownPixelsOf(n, RECT{0, 0, l.leveys, l.korkeus}, 0xFFFFFF), 100);
  pftest::SavePicture(n, "kierroslaskuri");
}

TEST_F(Kierroslaskurit, KirikierroksetKirinVareissa) {
  // With 10 laps, first sprint 5 and interval 2, the sprint laps done 5, 7 and 9 are 5, 3 and 1
  // remaining.
  sarjat[sarja_].TotalLaps = 10;
  Avaa_Ohjaus();
  HWND n = Avaa_Naytto(0, sarja_, "5", "2");
  ASSERT_TRUE(IsWindow(n));
  struct Tapaus {
    int jaljella;
    COLORREF tausta;
  } tapaukset[] = {{6, 0x00FF00}, {5, 0xFFFF00}, {4, 0x00FF00}, {3, 0xFFFF00}, {2, 0x00FF00}, {1, 0xFFFF00}};
  for (const Tapaus& t : tapaukset) {
    SetDlgItemInt(kierroslaskurien_ohjaus, KLN_JALJELLA, static_cast<UINT>(t.jaljella), FALSE);
    // Forcing turns the remaining laps into laps done, for example 10 - 3 = 7, and it is laps done
    // that the sprint rule tests.
    pftest::Click(kierroslaskurien_ohjaus, KLN_PAKOTA);
    Piirra(0);
    EXPECT_EQ(kierroslaskurit[0].kierroksia, 10 - t.jaljella);
    EXPECT_EQ(Tausta(0), t.tausta) << t.jaljella;
    if (t.jaljella == 5) {
      // Yellow in COLORREF order: the sprint text colour, beside the cyan sprint background.
      EXPECT_GT(pftest::ShownPixelsOf(n, RECT{0, 0, kierroslaskurit[0].leveys, kierroslaskurit[0].korkeus}, 0x00FFFF),
                100);
      pftest::SavePicture(n, "kierroslaskuri_kiri");
    }
  }
}

TEST_F(Kierroslaskurit, PakotaAsettaaKierroksetJaljellaOlevista) {
  sarjat[sarja_].TotalLaps = 10;
  Avaa_Ohjaus();
  ASSERT_TRUE(IsWindow(Avaa_Naytto(0, sarja_)));
  pftest::TypeText(kierroslaskurien_ohjaus, KLN_JALJELLA, "4");
  pftest::TypeText(kierroslaskurien_ohjaus, KLN_ENS_KIRI, "8");
  pftest::TypeText(kierroslaskurien_ohjaus, KLN_KIRIVALI, "1");
  // One click takes all three fields: 4 remaining of 10 becomes 6 done, and the sprint settings go
  // into the slot with it.
  pftest::Click(kierroslaskurien_ohjaus, KLN_PAKOTA);
  EXPECT_EQ(kierroslaskurit[0].kierroksia, 6);
  EXPECT_EQ(kierroslaskurit[0].ensimmainen_kiri, 8);
  EXPECT_EQ(kierroslaskurit[0].kirivali, 1);
  // Forcing does not paint at once; it leaves the timer running for the repaint.
  EXPECT_TRUE(pftest::TimerRunning(kierroslaskurit[0].ikkuna, KIERROSLASKURIN_AJASTIN));
}

TEST_F(Kierroslaskurit, IlmanSarjaaEiAvataNayttoa) {
  // Cleared before opening, so that no class is offered from the last one used.
  viimeisin_sarja = 0;
  HWND d = Avaa_Ohjaus();
  ASSERT_TRUE(IsWindow(d));
  pftest::ChooseComboItem(d, KLN_SARJA, 0);  // "(ei)"
  pftest::Click(d, KLN_AVAA);
  pftest::Pump();
  EXPECT_EQ(Teksti(KLN_TILA), "Ei sarjaa");
  // The refusal comes before the slot is touched: its class is still the 0 from the reset, not the
  // -1 of a failed opening.
  EXPECT_EQ(kierroslaskurit[0].sarja, 0);
  EXPECT_EQ(kierroslaskurit[0].ikkuna, nullptr);
  EXPECT_EQ(kierroslaskureita_auki, 0);
}

TEST_F(Kierroslaskurit, NayttoaEiSaatuAuki_PaikkaJaaVapaaksi) {
  Avaa_Ohjaus();
  // The display's template taken away for the test: the window cannot be made.
  static const DlgTemplate korvike = {"KELLO", "Kisakello", 0, 0, 200, 60, DWORD{WS_POPUP}, nullptr, 0};
  // Registering another template under the name KELLO and then removing it leaves that name with
  // no template, so creating the display fails. It is static because the registry is handed its
  // address.
  RegisterDialogTemplate(&korvike);
  UnregisterDialogTemplate(&korvike);
  pftest::Click(kierroslaskurien_ohjaus, KLN_PAIKKA1);
  Valitse_Sarja_Listasta(GetDlgItem(kierroslaskurien_ohjaus, KLN_SARJA), sarja_);
  pftest::Click(kierroslaskurien_ohjaus, KLN_AVAA);
  pftest::Pump();
  // Put back before the checks, so the second opening here and the tests after this one find the
  // real template.
  Rekisteroi_Kehysdialogit();
  EXPECT_EQ(Teksti(KLN_TILA), "Ei OK");
  EXPECT_EQ(kierroslaskurit[0].ikkuna, nullptr);
  // A failed opening must undo its claim on the slot: the class goes back to -1 and the count to
  // 0, or the slot would stay taken with no window.
  EXPECT_EQ(kierroslaskurit[0].sarja, -1);
  EXPECT_EQ(kierroslaskureita_auki, 0);
  EXPECT_TRUE(Sallittu(KLN_AVAA));
  EXPECT_FALSE(Sallittu(KLN_SULJE));
  // With the template back the same slot opens.
  pftest::Click(kierroslaskurien_ohjaus, KLN_AVAA);
  pftest::Pump();
  EXPECT_TRUE(IsWindow(kierroslaskurit[0].ikkuna));
  EXPECT_EQ(kierroslaskureita_auki, 1);
}

TEST_F(Kierroslaskurit, SuljeValittuVapauttaaPaikan) {
  Avaa_Ohjaus();
  HWND n = Avaa_Naytto(1, sarja_);
  ASSERT_TRUE(IsWindow(n));
  EXPECT_EQ(kierroslaskureita_auki, 1);
  pftest::Click(kierroslaskurien_ohjaus, KLN_SULJE);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(n));
  EXPECT_EQ(kierroslaskurit[1].ikkuna, nullptr);
  EXPECT_EQ(kierroslaskurit[1].sarja, -1);
  EXPECT_EQ(kierroslaskureita_auki, 0);
  EXPECT_TRUE(Sallittu(KLN_AVAA));
  EXPECT_FALSE(Sallittu(KLN_SULJE));
  // Closing frees the slot, so there is nothing left to force either.
  EXPECT_FALSE(Sallittu(KLN_PAKOTA));
  // A free slot only tells so (the button is off; the command comes all the same); the count stays at 0.
  SendMessage(kierroslaskurien_ohjaus, WM_COMMAND, KLN_SULJE, 0);
  EXPECT_EQ(Teksti(KLN_TILA), "Ei aktiivisia");
  // The count must not be lowered for a slot that has no display, or it would go to -1.
  EXPECT_EQ(kierroslaskureita_auki, 0);
}

TEST_F(Kierroslaskurit, NaytotJaavatAuki_KunOhjausSuljetaanJaAvataanUudelleen) {
  Avaa_Ohjaus();
  HWND n = Avaa_Naytto(2, sarja_);
  ASSERT_TRUE(IsWindow(n));
  pftest::Click(kierroslaskurien_ohjaus, KLN_POISTU);
  pftest::Pump();
  // Leaving the control window closes only that window; the displays run on without it, and their
  // slots keep the state it reads when it opens again.
  EXPECT_EQ(kierroslaskurien_ohjaus, nullptr);
  EXPECT_TRUE(IsWindow(n));
  // Opened again it selects the active slot.
  HWND d = Avaa_Ohjaus();
  ASSERT_TRUE(IsWindow(d));
  EXPECT_EQ(IsDlgButtonChecked(d, KLN_PAIKKA1 + 2), static_cast<UINT>(BST_CHECKED));
  // The status tells how the slot came to be selected: this text after opening the control window,
  // "Käynnissä" after choosing the radio button.
  EXPECT_EQ(Teksti(KLN_TILA), "Valittu näkyvissä");
  EXPECT_EQ(Teksti(KLN_JALJELLA), "9");
  EXPECT_FALSE(Sallittu(KLN_AVAA));
  // Another radio button: a free slot.
  pftest::Click(d, KLN_PAIKKA1);
  EXPECT_EQ(Teksti(KLN_TILA), "Ei aktiivisia");
  EXPECT_EQ(Teksti(KLN_JALJELLA), "");
  pftest::Click(d, KLN_PAIKKA1 + 2);
  EXPECT_EQ(Teksti(KLN_TILA), "Käynnissä");
  EXPECT_EQ(Teksti(KLN_JALJELLA), "9");
}

TEST_F(Kierroslaskurit, PoistuTallentaaAsetukset) {
  // Stored as left, top, right, bottom: 230 - 30 and 190 - 40 give the 200 and 150 shown in the
  // size fields.
  WritePrivateProfileString("CIRCLESCREEN", "window", "30, 40, 230, 190", ini_polku);
  WritePrivateProfileString("CIRCLESCREEN", "Tausta", "0x0000FF", ini_polku);
  HWND d = Avaa_Ohjaus();
  ASSERT_TRUE(IsWindow(d));
  EXPECT_EQ(Teksti(KLN_LEVEYS), "200");
  EXPECT_EQ(Teksti(KLN_KORKEUS), "150");
  HWND n = Avaa_Naytto(0, sarja_);
  ASSERT_TRUE(IsWindow(n));
  RECT r{};
  GetWindowRect(n, &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(Tausta(0), 0x0000FFu);
  pftest::ScriptedResponder vastaaja;
  // The answer is queued before the click, because the colour chooser takes it while the click is
  // being handled.
  vastaaja.QueueColour(0x123456);
  pftest::Click(d, KLN_KIRITEKSTI);
  // The chosen colour goes straight into the selected slot, without opening or forcing it.
  EXPECT_EQ(kierroslaskurit[0].kiriteksti, 0x123456u);
  pftest::TypeText(d, KLN_KOKO, "90");
  pftest::Click(d, KLN_POISTU);
  pftest::Pump();
  // The typed size 90 is saved although no display was opened with it. The window key keeps 230
  // and 190: it is written from the size settings, not from the display, which has shrunk to its
  // digits.
  const std::pair<const char*, const char*> odotetut[] = {
      {"Teksti", "0xFFFFFF"}, {"Tausta", "0x0000FF"},   {"Kiritausta", "0xFFFF00"},  {"Kiriteksti", "0x123456"},
      {"FONT", "Trebuchet MS"}, {"BOLD", "0"},          {"Merkki", "90"},            {"window", "30, 40, 230, 190"},
      {"CONTROLWINDOW", "500,10, "}};
  for (const auto& [avain, arvo] : odotetut) {
    if (std::string(avain) == "CONTROLWINDOW")
      EXPECT_EQ(Avain(avain).substr(0, 8), arvo);
    else
      EXPECT_EQ(Avain(avain), arvo) << avain;
  }
}

TEST_F(Kierroslaskurit, FonttiValitsimestaValitullePaikalle) {
  HWND d = Avaa_Ohjaus();
  ASSERT_TRUE(IsWindow(Avaa_Naytto(0, sarja_)));
  // The height at size 140, kept for comparison; the slot's height changes only when the display
  // is painted again.
  const int ennen = kierroslaskurit[0].korkeus;
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFont("DejaVu Sans", 60, 700);
  pftest::Click(d, KLN_FONTTI);
  Piirra(0);
  EXPECT_EQ(Teksti(KLN_KIRJASIN), "DejaVu Sans");
  EXPECT_EQ(Teksti(KLN_KOKO), "60");
  EXPECT_EQ(kierroslaskurit[0].koko, 60);
  EXPECT_EQ(kierroslaskurit[0].paksuus, 700);
  EXPECT_LT(kierroslaskurit[0].korkeus, ennen);
  // The chooser started from the size in 1940.
  ASSERT_FALSE(vastaaja.shown.empty());
  // The chooser counts in tenths of a point, so size 140 is handed over as 1400.
  EXPECT_EQ(vastaaja.shown.back().size, 1400);
}

TEST_F(Kierroslaskurit, NaytonVetoSiirtaaPaikanSeuraavalle) {
  Avaa_Ohjaus();
  HWND n = Avaa_Naytto(0, sarja_);
  ASSERT_TRUE(IsWindow(n));
  pftest::DragMouse(n, 10, 10, 60, 35);
  pftest::Pump();
  // The corner lands on the release point 60,35. The grab point 10,10 is not subtracted, which
  // would have given 50,25.
  EXPECT_EQ(kierroslaskurit[0].x, 60);
  EXPECT_EQ(kierroslaskurit[0].y, 35);
  // The drop also updates the defaults, from which the next display takes its place.
  EXPECT_EQ(kierroslaskurin_oletukset.x, 60);
  EXPECT_EQ(kierroslaskurin_oletukset.y, 35);
  // The next display opens where this one was dropped.
  HWND toinen = Avaa_Naytto(1, sarja_);
  ASSERT_TRUE(IsWindow(toinen));
  RECT r{};
  GetWindowRect(toinen, &r);
  EXPECT_EQ(r.left, 60);
  EXPECT_EQ(r.top, 35);
}

// ---- The lap feed -----------------------------------------------------------------------------

TEST_F(Kierroslaskurit, UusiKierrosNostaaEnsimmaisenJaljessaOlevanNayton) {
  Avaa_Ohjaus();
  ASSERT_TRUE(IsWindow(Avaa_Naytto(0, sarja_)));
  ASSERT_TRUE(IsWindow(Avaa_Naytto(1, sarja_)));
  // The first display forced ahead: 7 remaining of 12 is 5 laps done.
  pftest::Click(kierroslaskurien_ohjaus, KLN_PAIKKA1);
  SetDlgItemText(kierroslaskurien_ohjaus, KLN_JALJELLA, "7");
  pftest::Click(kierroslaskurien_ohjaus, KLN_PAKOTA);
  Piirra(0);
  ASSERT_EQ(kierroslaskurit[0].kierroksia, 5);
  ASSERT_EQ(kierroslaskurit[1].kierroksia, 3);

  // The time record is stored first and the change announced after it, so the feed finds lap 4
  // already in the competitor's records.
  ASSERT_EQ(Aseta_Aikatietue(karsina_, 4, K10_20_00, 'C'), 1);
  Aikatietue_Muuttui(karsina_, 'C', K10_20_00, 4, 0, 4, 0);
  pftest::Pump();
  EXPECT_EQ(kierroslaskurit[0].kierroksia, 5);
  // Lap 4 goes to the first slot of the class with fewer laps. Slot 0 has 5 and is passed over;
  // slot 1 has 3 and takes it.
  EXPECT_EQ(kierroslaskurit[1].kierroksia, 4);
  // Only the display whose laps changed gets a repaint.
  EXPECT_FALSE(pftest::TimerRunning(kierroslaskurit[0].ikkuna, KIERROSLASKURIN_AJASTIN));
  EXPECT_TRUE(pftest::TimerRunning(kierroslaskurit[1].ikkuna, KIERROSLASKURIN_AJASTIN));
  // Read before the repaint, which measures the digits again and sets the width.
  const int ennen = kierroslaskurit[1].leveys;
  Piirra(1);
  // "08" is as wide as "09" was.
  EXPECT_EQ(kierroslaskurit[1].leveys, ennen);
  EXPECT_EQ(Tausta(1), 0x00FF00u);
}

TEST_F(Kierroslaskurit, KierroksetPiirretaanKellonTahdissaEiJokaiselle) {
  Avaa_Ohjaus();
  // First sprint 8 without an interval makes lap 8 the only sprint lap, so the background tells
  // which lap was painted last.
  HWND n = Avaa_Naytto(0, sarja_, "8");
  ASSERT_TRUE(IsWindow(n));
  EXPECT_FALSE(pftest::TimerRunning(n, KIERROSLASKURIN_AJASTIN));
  ASSERT_EQ(Tausta(0), 0x00FF00u);
  for (int kierros = 4; kierros <= 8; ++kierros) {
    // Imitates five laps arriving at once: each sets the slot and posts a repaint request. The
    // paint reads the slot, so only the newest lap has to be drawn.
    kierroslaskurit[0].kierroksia = static_cast<std::int16_t>(kierros);
    PostMessage(n, WM_COMMAND, MAKEWPARAM(KIERROSLASKURI_PIIRRA, sarja_), kierros);
  }
  pftest::Pump();
  // Nothing painted yet: one repaint waits for the clock.
  EXPECT_EQ(Tausta(0), 0x00FF00u);
  // The five requests share this one flag and one timer.
  EXPECT_TRUE(kierroslaskurit[0].piirto_odottaa);
  EXPECT_EQ(pftest::TimerPeriod(n, KIERROSLASKURIN_AJASTIN), KIERROSLASKURIN_AJASTIN_MS);
  Piirra(0);
  EXPECT_EQ(Tausta(0), 0xFFFF00u);  // lap 8, the first sprint lap
  EXPECT_FALSE(kierroslaskurit[0].piirto_odottaa);
  // The timer stops once it has painted; the next lap has to start it again.
  EXPECT_FALSE(pftest::TimerRunning(n, KIERROSLASKURIN_AJASTIN));
}

TEST_F(Kierroslaskurit, NaytonOmaSulkeminenVapauttaaIkkunan) {
  Avaa_Ohjaus();
  HWND n = Avaa_Naytto(0, sarja_);
  ASSERT_TRUE(IsWindow(n));
  // The display closes itself here, not through the control window's close button, so its window
  // handle is cleared but the slot is not freed.
  SendMessage(n, WM_COMMAND, IDCANCEL, 0);
  pftest::Pump();
  EXPECT_FALSE(IsWindow(n));
  EXPECT_EQ(kierroslaskurit[0].ikkuna, nullptr);
  // The slot keeps its class; opening it again is a change of the old one.
  EXPECT_EQ(kierroslaskurit[0].sarja, sarja_);
  // A colour change turns "&Avaa valittu" on again.
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueColour(0x000080);
  pftest::Click(kierroslaskurien_ohjaus, KLN_TAUSTAVARI);
  EXPECT_TRUE(Sallittu(KLN_AVAA));
  pftest::Click(kierroslaskurien_ohjaus, KLN_AVAA);
  pftest::Pump();
  EXPECT_TRUE(IsWindow(kierroslaskurit[0].ikkuna));
  EXPECT_EQ(Teksti(KLN_TILA), "Vanhan muutos");
  // After closing and opening again the one display is counted once, not twice.
  EXPECT_EQ(kierroslaskureita_auki, 1);
}
