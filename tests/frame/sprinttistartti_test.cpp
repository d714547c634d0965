// The sprint start dialog run for real: the heat classes' grid, fetching the
// competitors, renaming a class, accepting a start time, the refusal of a
// start text without digits and the start lists.
#include "frame/sprinttistartti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "boards/taulut.h"
#include "boards/videotaulu.h"
#include "classes/valintadialogit.h"
#include "devices/kuvasanomat.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "network/lahetys.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/pdf_lahtolistat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "timing/ryhmalahto.h"
#include "timing/yhteislahdot.h"

namespace {

// Builds heat classes and competitors in the shared race tables, then runs the modal dialog with a
// script that ticks classes, fetches, types a time and presses buttons. Apart from the closing
// test, which runs the dialog itself, the tests go through Avaa, which also closes the dialog
// without a question. What the dialog did is then read from globals: the competitor records, the
// time list, the outgoing queue, the status bar, the log and written files. Since those globals
// outlive a test, the fixture saves and resets them before it and puts them back after. Times are
// milliseconds from midnight, so 10 * 3600000 = 36000000 is 10:00:00.
constexpr std::int32_t K10_00 = 36000000;

// Leaves all messages to the default handling: the main window is here to own the dialogs and
// carry the status bar.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Fixture that keeps the dialog's globals apart between tests. SetUp copies them before resetting
// them, and TearDown destroys what the test made before it puts the copies back, so a handle made
// here is never overwritten while still in use.
class Sprinttistartti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here to stop this one too.
    ASSERT_FALSE(HasFatalFailure());
    // The copies must be taken before the resets below, or TearDown would restore the reset
    // values.
    muisti_ = sprinttistartin_muisti;
    yhteys_ = yhteys_auki;
    lahtoikkuna_ = lahtoikkuna;
    tilaviesti_ = tilarivin_viestilaskuri;
    tilarivi_ = tilarivi;
    sarjalajit_ = sarjalajien_valinta;
    taulu_ = videotaulu;
    ryhmalahto_ = ryhmalahdon_aika;
    // An empty board means no board window is open, which the tests without a board rely on. The
    // old one, handles included, waits in taulu_.
    videotaulu = Tulostaulu{};
    sprinttistartin_muisti = Sprinttistartin_Muisti{};
    paaikkuna_ = Luo_Testi_Ikkuna("SprinttiPaaikkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna_, nullptr);
    Rekisteroi_Sprinttistarttidialogi();
    Unohda_Sarjapainikkeiden_Paikka();
    Tyhjenna_Lahetetyt();
    // A test before may have left its time list.
    Vapauta_Aikarivit(false);
  }
  void TearDown() override {
    // A script whose dialog never opened would otherwise be played in a later test's dialog.
    pftest::ClearDialogScripts();
    Vapauta_Aikarivit(false);
    Tyhjenna_Lahetetyt();
    sprinttistartin_muisti = muisti_;
    yhteys_auki = yhteys_;
    lahtoikkuna = lahtoikkuna_;
    tilarivin_viestilaskuri = tilaviesti_;
    sarjalajien_valinta = sarjalajit_;
    // Window and font belong to the test's own board, so they go while videotaulu still holds
    // their handles, the window before the font it may draw with.
    if (IsWindow(videotaulu.ikkuna)) DestroyWindow(videotaulu.ikkuna);
    if (videotaulu.fontti) DeleteObject(videotaulu.fontti);
    pftest::Pump();
    videotaulu = taulu_;
    ryhmalahdon_aika = ryhmalahto_;
    Unohda_Sarjapainikkeiden_Paikka();
    DestroyWindow(paaikkuna_);
    tilarivi = tilarivi_;  // a status bar made here went with the main window
    Kisatesti::TearDown();
  }

  static void Tyhjenna_Lahetetyt() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  // Returns a copy made while the lock is held, so the caller can go through it without the lock.
  static std::vector<std::string> Lahetetyt() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return verkkoon_jonotetut;
  }
  // A heat class at the level; the class.
  static int Erasarja(const char* koodi, int taso, int numero) {
    // The index of the new class in sarjat, or -1 after a recorded failure. EXPECT does not stop
    // the test, so the check below keeps a bad index away from the table.
    const int s = Tee_Testisarja(koodi, numero);
    EXPECT_GE(s, 1);
    if (s < 1) return -1;
    sarjat[s].LiputA |= SARJA_A_ERAMUOTOINEN;
    // The old level bits are cleared before the new ones are put in, since OR alone would mix two
    // levels. The level is not masked, so it must fit its field or it would spill into the
    // neighbouring bits. Level 0 leaves a class in heat form but without a level.
    sarjat[s].LiputB = (sarjat[s].LiputB & ~SARJA_B_ERAN_TASO_MASKI) |
                       (static_cast<std::uint32_t>(taso) << SARJA_B_ERAN_TASO_SIIRTO);
    sarjat[s].Interval = 0;
    return s;
  }
  // Adds a competitor and returns the index in kilpailijat, or -1 after a recorded failure. The
  // class's Athletes count is raised here, and the bib must fit in 16 signed bits.
  static int Lisaa(int sarja, int numero, const char* nimi) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    kilpailijat[k]->Bib = static_cast<std::int16_t>(numero);
    ++sarjat[sarja].Athletes;
    return k;
  }
  // The text of a dialog field, at most 199 characters; an empty string if the field cannot be
  // read.
  static std::string Teksti(HWND d, int id) {
    char t[200] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static int Rivit(HWND d) { return static_cast<int>(SendDlgItemMessage(d, SPR_LISTA, LB_GETCOUNT, 0, 0)); }
  // Classname is a blank-padded field of 40 characters without a promised terminator, so the
  // length returned by the conversion decides the text. A length of zero or less gives an empty
  // string.
  static std::string Luokan_Nimi(int s) {
    char t[41] = "";
    const int n = Kentta_Tekstiksi(t, sarjat[s].Classname, sizeof sarjat[s].Classname);
    return std::string(t, static_cast<std::size_t>(n > 0 ? n : 0));
  }
  // Pumps after the click so that messages it posted are handled before the caller reads the list.
  static void Hae(HWND d) {
    pftest::Click(d, SPR_HAE);
    pftest::Pump();
  }

  // Runs the dialog with the script and returns when it has closed. An ASSERT that fails in the
  // script returns from the script alone; the closing steps after it still run, so the modal loop
  // ends. The caller's variables may be captured by reference, because the script is played before
  // this returns.
  void Avaa(std::function<void(HWND)> skripti) {
    bool ajettu = false;
    // The script has to be registered before the dialog is opened, as DialogBoxParam does not come
    // back until the dialog ends.
    pftest::OnDialog("SPRINTTISTARTTI", [&ajettu, skripti = std::move(skripti)](HWND d) {
      ajettu = true;
      skripti(d);
      // Nothing left to accept: the close asks nothing.
      EnableWindow(GetDlgItem(d, SPR_HYVAKSY), FALSE);
      pftest::Click(d, SPR_VALMIS);
    });
    DialogBoxParam(GetModuleHandle(nullptr), "SPRINTTISTARTTI", paaikkuna_, DlgSprinttistartti, 0);
    // Without this a dialog that never opened would silently skip the checks written in the
    // script.
    EXPECT_TRUE(ajettu);
  }

  HWND paaikkuna_ = nullptr;
  // From here on the members hold the globals' values from before the test, for TearDown to put
  // back.
  Sprinttistartin_Muisti muisti_;
  bool yhteys_ = false;
  HWND lahtoikkuna_ = nullptr;
  int tilaviesti_ = 0;
  HWND tilarivi_ = nullptr;
  int sarjalajit_ = 0;
  Tulostaulu taulu_;
  std::int32_t ryhmalahto_ = 0;
};

// A class gets a button at the first heat and final levels or with the mass start discipline,
// which needs no heat flag. The qualification level and level 0 get none, hence 0, 0, 1, 1, 1 in
// the order the classes are made.
TEST_F(Sprinttistartti, KarsintaJaEratonSarjaEivatSaaPainiketta) {
  const int karsinta = Erasarja("KARS", ERATASO_KARSINTA, 1);
  const int eraton = Erasarja("EIERA", 0, 20);
  const int alkuera = Erasarja("ALKU", ERATASO_ALKUERA, 40);
  const int finaali = Erasarja("FIN", ERATASO_FINAALI, 60);
  const int yhteis = Tee_Testisarja("YHT", 80);
  sarjat[yhteis].Sporttype_Discipline = ALALAJI_YHTEISLAHTO;
  for (int s : {karsinta, eraton, alkuera, finaali, yhteis}) Lisaa(s, sarjat[s].FirstBib + 1, "Aalto Antti");
  // Filled while the dialog is open, as its buttons can no longer be looked up afterwards. A
  // button's id is SPR_LUOKKANAPPI plus the class index.
  std::vector<int> napit;
  Avaa([&](HWND d) {
    EXPECT_EQ(lahtoikkuna, d);
    for (int s : {karsinta, eraton, alkuera, finaali, yhteis})
      napit.push_back(GetDlgItem(d, SPR_LUOKKANAPPI + s) != nullptr ? 1 : 0);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, SPR_HYVAKSY)), FALSE);
    EXPECT_EQ(IsDlgButtonChecked(d, SPR_NOLLAA_MAALI), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(d, SPR_EI_AJANOTTOON), static_cast<UINT>(BST_UNCHECKED));
    pftest::SavePicture(d, "sprinttistartti");
  });
  EXPECT_EQ(napit, (std::vector<int>{0, 0, 1, 1, 1}));
  // The global window handle points to the dialog while it is open and must be cleared on closing,
  // or others would use a dead window.
  EXPECT_EQ(lahtoikkuna, nullptr);
}

// A class that is neither in heat form nor a mass start leaves nothing to show, and the dialog
// says so already on opening, before the script has pressed anything. The responder must therefore
// exist before Avaa.
TEST_F(Sprinttistartti, IlmanEraluokkiaVirhe) {
  Tee_Testisarja("H21", 1);
  pftest::ScriptedResponder vastaaja;
  Avaa([](HWND) {});
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ei yhtään sprinttisarjaa");
  EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
}

// Opened before any race is loaded: the box, an empty grid and no fetch.
TEST_F(Sprinttistartti, IlmanKisaaVirheEikaKaatumista) {
  Vapauta_Testitaulut();
  pftest::ScriptedResponder vastaaja;
  // Start values that fail the checks below, so a script that did not reach its reads cannot pass.
  int rivit = -1;
  bool malli = true;
  Avaa([&](HWND d) {
    malli = GetDlgItem(d, SPR_LUOKKANAPPI) != nullptr;
    Hae(d);
    rivit = Rivit(d);
  });
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Ei yhtään sprinttisarjaa"});
  EXPECT_FALSE(malli);
  EXPECT_EQ(rivit, 0);
  // The tables freed at the start are allocated again before TearDown runs.
  ASSERT_EQ(Varaa_Testitaulut(), 0);
}

// One class ticked, two fetched: only the ticked starts, every fetched row
// goes into the time list, and the message carries 0 as its second number.
TEST_F(Sprinttistartti, VainMerkittyLahteeMuttaKaikkiHaetutAjanottoon) {
  const int a = Erasarja("SF1", ERATASO_VALIERA, 1);
  const int b = Erasarja("SF2", ERATASO_VALIERA, 20);
  const int a1 = Lisaa(a, 1, "Aalto Antti");
  const int a2 = Lisaa(a, 2, "Berg Bertta");
  const int b1 = Lisaa(b, 21, "Carlsson Cecilia");
  // With the connection closed no start message would be queued.
  yhteys_auki = true;
  Avaa([&](HWND d) {
    CheckDlgButton(d, SPR_LUOKKANAPPI + a, BST_CHECKED);
    CheckDlgButton(d, SPR_LUOKKANAPPI + b, BST_CHECKED);
    Hae(d);
    EXPECT_EQ(Rivit(d), 3);
    // The fetch was made with both classes ticked, so the list keeps its three rows; the ticks at
    // the moment of accepting decide who starts.
    CheckDlgButton(d, SPR_LUOKKANAPPI + b, BST_UNCHECKED);
    // Finish reset is the first number of the message's param: off gives 0;0 here, while the
    // default gives 1;0 in the whole class test.
    CheckDlgButton(d, SPR_NOLLAA_MAALI, BST_UNCHECKED);
    pftest::TypeText(d, SPR_LAHTOAIKA, "10.00.00,000");
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, SPR_HYVAKSY)), TRUE);
    pftest::Click(d, SPR_HYVAKSY);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, SPR_HYVAKSY)), FALSE);
  });
  EXPECT_EQ(kilpailijat[a1]->Starttime, static_cast<std::uint32_t>(K10_00));
  EXPECT_EQ(kilpailijat[a2]->Starttime, static_cast<std::uint32_t>(K10_00));
  EXPECT_NE(kilpailijat[b1]->Starttime, static_cast<std::uint32_t>(K10_00));
  std::vector<int> ajanotossa;
  for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) ajanotossa.push_back(r->kilpailija);
  EXPECT_EQ(ajanotossa.size(), 3u);
  // Only membership is checked, so the order of the time list is left open.
  for (int k : {a1, a2, b1}) EXPECT_NE(std::find(ajanotossa.begin(), ajanotossa.end(), k), ajanotossa.end());
  const auto sanomat = Lahetetyt();
  ASSERT_FALSE(sanomat.empty());
  EXPECT_EQ(sanomat.back(),
            "<massstart><time>10.00.00,000</time><param>0;0</param><classes>SF1;</classes></massstart>");
  // The tick is remembered past the closing of the dialog.
  EXPECT_FALSE(sprinttistartin_muisti.nollaa_maali);
}

TEST_F(Sprinttistartti, EiAjanottoonJattaaAikalistanTyhjaksi) {
  const int a = Erasarja("SF1", ERATASO_FINAALI, 1);
  Lisaa(a, 1, "Aalto Antti");
  yhteys_auki = false;
  // An arbitrary non-zero value, so that any write to the clock's start would be seen.
  ryhmalahdon_aika = 12345;
  Avaa([&](HWND d) {
    CheckDlgButton(d, SPR_LUOKKANAPPI + a, BST_CHECKED);
    CheckDlgButton(d, SPR_EI_AJANOTTOON, BST_CHECKED);
    Hae(d);
    pftest::TypeText(d, SPR_LAHTOAIKA, "10.00.00,000");
    pftest::Click(d, SPR_HYVAKSY);
  });
  EXPECT_EQ(aikarivit, nullptr);
  EXPECT_TRUE(Lahetetyt().empty());  // no network: no message
  EXPECT_TRUE(sprinttistartin_muisti.ei_ajanottoon);
  EXPECT_EQ(ryhmalahdon_aika, 12345);  // no board open: its clock's start stays
}

TEST_F(Sprinttistartti, NumeritonLahtoaikaEiKaynnistaMitaan) {
  ASSERT_EQ(Luo_Tilarivi(paaikkuna_), 1);
  // Zeroed so that the 10 at the end can only come from this refusal.
  tilarivin_viestilaskuri = 0;
  const int a = Erasarja("SF1", ERATASO_FINAALI, 1);
  const int k = Lisaa(a, 1, "Aalto Antti");
  kilpailijat[k]->Starttime = K10_00;  // midnight would show as a change
  const std::uint32_t ennen = kilpailijat[k]->Starttime;
  yhteys_auki = true;
  Avaa([&](HWND d) {
    CheckDlgButton(d, SPR_LUOKKANAPPI + a, BST_CHECKED);
    Hae(d);
    pftest::TypeText(d, SPR_LAHTOAIKA, "nyt");
    pftest::Click(d, SPR_HYVAKSY);
    // A refused time leaves the button enabled, so the operator can correct the text and accept
    // again.
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, SPR_HYVAKSY)), TRUE);
  });
  EXPECT_EQ(kilpailijat[k]->Starttime, ennen);
  EXPECT_EQ(aikarivit, nullptr);
  EXPECT_TRUE(Lahetetyt().empty());
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), LAHTOAIKA_ILMAN_NUMEROITA);
  EXPECT_EQ(tilarivin_viestilaskuri, 10);
}

// Ticking a class is not enough: without a fetch the list is empty, and accepting is answered with
// a box instead of a start.
TEST_F(Sprinttistartti, HyvaksyIlmanHaettujaKysyy) {
  const int a = Erasarja("SF1", ERATASO_FINAALI, 1);
  Lisaa(a, 1, "Aalto Antti");
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    CheckDlgButton(d, SPR_LUOKKANAPPI + a, BST_CHECKED);
    pftest::TypeText(d, SPR_LAHTOAIKA, "10.00.00,000");
    pftest::Click(d, SPR_HYVAKSY);
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ei yhtään urheilijaa haettuna lähtöön");
  EXPECT_EQ(vastaaja.shown[0].caption, "Valitse uudelleen");
}

// With no row selected the rename falls to the class of the first row, and that row becomes
// selected. The two competitors sort differently by bib (5, 21) and by name (Aalto, Ylinen), so
// the test asks the list which one is first instead of assuming an order.
TEST_F(Sprinttistartti, NimenKorjausIlmanValintaaEnsimmaisenRivinSarjaan) {
  const int a = Erasarja("SF1", ERATASO_FINAALI, 1);
  const int b = Erasarja("SF2", ERATASO_FINAALI, 20);
  Lisaa(a, 5, "Ylinen Yrjö");
  Lisaa(b, 21, "Aalto Antti");
  const std::uint32_t muutoksia = muutoslaskuri;
  int eka = -1;
  Avaa([&](HWND d) {
    CheckDlgButton(d, SPR_LUOKKANAPPI + a, BST_CHECKED);
    CheckDlgButton(d, SPR_LUOKKANAPPI + b, BST_CHECKED);
    Hae(d);
    ASSERT_EQ(Rivit(d), 2);
    SendDlgItemMessage(d, SPR_LISTA, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // A row's item data is the competitor's index in kilpailijat, which leads to the class.
    eka = kilpailijat[SendDlgItemMessage(d, SPR_LISTA, LB_GETITEMDATA, 0, 0)]->ClassID;
    SetDlgItemText(d, SPR_NIMI, "Finaali naiset");
    pftest::Click(d, SPR_KORJAA_NIMI);
    EXPECT_EQ(SendDlgItemMessage(d, SPR_LISTA, LB_GETCURSEL, 0, 0), 0);
  });
  // eka is still -1 if the script stopped early; this keeps it from being used as an index into
  // sarjat.
  ASSERT_TRUE(eka == a || eka == b);
  EXPECT_EQ(Luokan_Nimi(eka), "Finaali naiset");
  EXPECT_NE(Luokan_Nimi(eka == a ? b : a), "Finaali naiset");
  // One rename counts as one change.
  EXPECT_EQ(muutoslaskuri, muutoksia + 1);
}

// The Start button enables accepting, and a start impulse arriving after it replaces the time
// shown. The impulse carries its time in lParam: 36000000 + 1234 ms is shown as 10.00.01,234.
// Nothing is accepted here.
TEST_F(Sprinttistartti, LahtoimpulssiKorvaaStartin) {
  const int a = Erasarja("SF1", ERATASO_FINAALI, 1);
  Lisaa(a, 1, "Aalto Antti");
  Avaa([&](HWND d) {
    pftest::Click(d, SPR_START);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, SPR_HYVAKSY)), TRUE);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(SPR_LAHTOIMPULSSI, 0), K10_00 + 1234);
    EXPECT_EQ(Teksti(d, SPR_LAHTOAIKA), "10.00.01,234");
  });
}

// With finish reset on the message still says 0 for only-without-start, and
// the ticked class starts whole: a member already started gets the new time,
// one added after the fetch starts too, but only fetched rows reach the list.
TEST_F(Sprinttistartti, KokoSarjaLahteeJaSanomanToinenLukuOnNolla) {
  const int a = Erasarja("FA", ERATASO_FINAALI, 1);
  const int lahtenyt = Lisaa(a, 1, "Aalto Antti");
  // 9:00:00 together with the flag for an actual start makes this competitor one who has already
  // left.
  kilpailijat[lahtenyt]->Starttime = 9 * 3600000;
  kilpailijat[lahtenyt]->Flags |= TILA_TODELLINEN_LAHTOAIKA;
  int myohassa = -1;
  yhteys_auki = true;
  Avaa([&](HWND d) {
    CheckDlgButton(d, SPR_LUOKKANAPPI + a, BST_CHECKED);
    Hae(d);
    EXPECT_EQ(Rivit(d), 1);
    // Added after the fetch, so the class has two members while the list still has one row.
    myohassa = Lisaa(a, 2, "Berg Bertta");
    EXPECT_EQ(IsDlgButtonChecked(d, SPR_NOLLAA_MAALI), static_cast<UINT>(BST_CHECKED));
    pftest::TypeText(d, SPR_LAHTOAIKA, "10.00.00,000");
    pftest::Click(d, SPR_HYVAKSY);
  });
  ASSERT_GE(myohassa, 0);
  EXPECT_EQ(kilpailijat[lahtenyt]->Starttime, static_cast<std::uint32_t>(K10_00));
  EXPECT_EQ(kilpailijat[myohassa]->Starttime, static_cast<std::uint32_t>(K10_00));
  std::vector<int> ajanotossa;
  for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) ajanotossa.push_back(r->kilpailija);
  EXPECT_EQ(ajanotossa, std::vector<int>{lahtenyt});
  const auto sanomat = Lahetetyt();
  ASSERT_EQ(sanomat.size(), 1u);
  EXPECT_EQ(sanomat[0], "<massstart><time>10.00.00,000</time><param>1;0</param><classes>FA;</classes></massstart>");
}

// With the video board open, accepting sets its clock's start and starts the clock.
TEST_F(Sprinttistartti, HyvaksyntaKaynnistaaTaulunKellon) {
  const int a = Erasarja("SF1", ERATASO_FINAALI, 1);
  Lisaa(a, 1, "Aalto Antti");
  Rekisteroi_Videotaulun_Dialogi();
  Tulostaulu& t = videotaulu;
  t.window[0] = 30, t.window[1] = 40, t.window[2] = 640, t.window[3] = 360;
  t.Merkki = 20;
  std::snprintf(t.FONT, sizeof t.FONT, "DejaVu Sans Mono");
  t.Rivikorkeus = 20;
  t.Rivit = t.tulosrivit = 10;
  t.Kellosara = 480, t.Kellorivi = 8;
  t.optiotA |= TAULU_A_KELLO;
  // Zero before the run, so 10:00:00 afterwards can only come from accepting.
  ryhmalahdon_aika = 0;
  HWND taulu = CreateDialog(GetModuleHandle(nullptr), "VIDEOTAULU", paaikkuna_, DlgVideotaulu);
  ASSERT_NE(taulu, nullptr);
  // The dialog finds the open board through this handle, and TearDown uses it to destroy the
  // window.
  videotaulu.ikkuna = taulu;
  ShowWindow(taulu, SW_SHOW);
  pftest::Pump();
  // The clock must stand still beforehand, or the check at the end would prove nothing.
  ASSERT_FALSE(pftest::TimerRunning(taulu, TAULUN_KELLO));
  Avaa([&](HWND d) {
    CheckDlgButton(d, SPR_LUOKKANAPPI + a, BST_CHECKED);
    Hae(d);
    pftest::TypeText(d, SPR_LAHTOAIKA, "10.00.00,000");
    pftest::Click(d, SPR_HYVAKSY);
  });
  EXPECT_EQ(ryhmalahdon_aika, K10_00);
  EXPECT_TRUE(pftest::TimerRunning(taulu, TAULUN_KELLO));
}

// Closing with an unaccepted time asks once: Yes starts, No starts nothing
// and logs the time only when it is longer than 3 characters.
TEST_F(Sprinttistartti, SulkeminenKysyyHyvaksynnan) {
  struct Tapaus {
    int vastaus;
    const char* aika;
    bool lahtee;
    bool lokiin;
  };
  // The texts lie on both sides of the length limit: "10.00.00,000" has 12 characters and is
  // logged on No, "9.5" has exactly 3 and is not.
  const Tapaus tapaukset[] = {
      {IDYES, "10.00.00,000", true, false},
      {IDNO, "10.00.00,000", false, true},
      {IDNO, "9.5", false, false},
  };
  const int a = Erasarja("SF1", ERATASO_FINAALI, 1);
  const int k = Lisaa(a, 1, "Aalto Antti");
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.vastaus == IDYES ? "Yes " : "No ") + t.aika);
    // Start time, flag and log are cleared for each case, since the Yes case comes first and would
    // leave its start and log line to the No cases.
    kilpailijat[k]->Starttime = 0;
    kilpailijat[k]->Flags &= ~TILA_TODELLINEN_LAHTOAIKA;
    std::remove(Polku("Vantra.log").c_str());
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(t.vastaus);
    // Avaa is not used, because it disables the accept button before closing and so prevents the
    // very question tested here.
    pftest::OnDialog("SPRINTTISTARTTI", [&](HWND d) {
      CheckDlgButton(d, SPR_LUOKKANAPPI + a, BST_CHECKED);
      Hae(d);
      pftest::TypeText(d, SPR_LAHTOAIKA, t.aika);
      pftest::Click(d, SPR_VALMIS);
      pftest::Pump();
    });
    DialogBoxParam(GetModuleHandle(nullptr), "SPRINTTISTARTTI", paaikkuna_, DlgSprinttistartti, 0);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Hyväksytäänkö lähtöajat?");
    EXPECT_EQ(vastaaja.shown[0].caption, "Varmistus");
    EXPECT_EQ(kilpailijat[k]->Starttime == static_cast<std::uint32_t>(K10_00), t.lahtee);
    const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
    EXPECT_EQ(loki.find(std::string("Not used starttime:")) != std::string::npos, t.lokiin) << loki;
    EXPECT_EQ(loki.find(std::string("Sprintstart:")) != std::string::npos, t.lahtee) << loki;
    EXPECT_EQ(lahtoikkuna, nullptr);
    // The time rows of an accepted start must not remain for the next case.
    Vapauta_Aikarivit(false);
  }
}

// The selected row's class gets the name field's text, cut to 39 characters
// and blank-padded, and is marked changed.
TEST_F(Sprinttistartti, NimenKorjausValitunRivinSarjaanEnintaan39Merkkia) {
  const int a = Erasarja("SF1", ERATASO_FINAALI, 1);
  const int b = Erasarja("SF2", ERATASO_FINAALI, 20);
  Lisaa(a, 1, "Aalto Antti");
  const int toinen = Lisaa(b, 21, "Berg Bertta");
  ASSERT_NE(muutetut_sarjat, nullptr);
  // Both marks are cleared after the classes are made, so a mark found at the end comes from the
  // rename.
  Nollaa_Bitti(muutetut_sarjat, a);
  Nollaa_Bitti(muutetut_sarjat, b);
  Avaa([&](HWND d) {
    CheckDlgButton(d, SPR_LUOKKANAPPI + a, BST_CHECKED);
    CheckDlgButton(d, SPR_LUOKKANAPPI + b, BST_CHECKED);
    Hae(d);
    ASSERT_EQ(Rivit(d), 2);
    // Looks up the row by competitor index, as the list's order is not taken for granted.
    int rivi = 0;
    while (rivi < 2 && SendDlgItemMessage(d, SPR_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0) != toinen) ++rivi;
    ASSERT_LT(rivi, 2);
    SendDlgItemMessage(d, SPR_LISTA, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    // This is 42 characters. The first 39 end in "yhde", the last three are dropped, and the 40th
    // place of the field stays blank.
    SetDlgItemText(d, SPR_NIMI, "Sprintin finaali, naiset ja miehet yhdessa");
    pftest::Click(d, SPR_KORJAA_NIMI);
  });
  // Compares the whole field, padding included, which a conversion to text would hide.
  EXPECT_EQ(std::string(sarjat[b].Classname, sizeof sarjat[b].Classname),
            "Sprintin finaali, naiset ja miehet yhde ");
  EXPECT_NE(Luokan_Nimi(a).substr(0, 8), "Sprintin");
  EXPECT_TRUE(Testaa_Bitti(muutetut_sarjat, b));
  EXPECT_FALSE(Testaa_Bitti(muutetut_sarjat, a));
}

// The HTML start list and the camera's event file go to the folders of their
// settings, the working folder when a setting is empty; the event file gets
// one event per ticked class.
TEST_F(Sprinttistartti, HtmlJaMaalikameranLahtolistatOletuskansioon) {
  // Takes the camera settings when created and puts them back in its destructor, so they return
  // even when an ASSERT leaves the test early.
  struct Palautus {
    unsigned char xml = Maalikamera_XMLformat;
    std::string kamerakansio = Maalikamera_Kansio;
    ~Palautus() {
      Maalikamera_XMLformat = xml;
      std::snprintf(Maalikamera_Kansio, sizeof Maalikamera_Kansio, "%s", kamerakansio.c_str());
    }
  } palautus;
  Maalikamera_XMLformat = 0;
  Maalikamera_Kansio[0] = '\0';
  const int a = Erasarja("SF1", ERATASO_FINAALI, 1);
  const int b = Erasarja("SF2", ERATASO_FINAALI, 20);
  Lisaa(a, 1, "Aalto Antti");
  Lisaa(b, 21, "Berg Bertta");
  const std::string html = Polku("sprintti.htm");
  const std::string evt = Polku("lynx.evt");
  pftest::ScriptedResponder vastaaja;
  // The answers are used in the order queued, so they must follow the order of the clicks: HTML
  // first, then the camera.
  vastaaja.QueueFile(html);
  vastaaja.QueueFile(evt);
  Avaa([&](HWND d) {
    pftest::Click(d, SPR_HTML);  // nothing ticked: nothing asked
    CheckDlgButton(d, SPR_LUOKKANAPPI + a, BST_CHECKED);
    CheckDlgButton(d, SPR_LUOKKANAPPI + b, BST_CHECKED);
    pftest::Click(d, SPR_HTML);
    pftest::Click(d, SPR_KAMERA);
  });
  // Two file dialogs for three clicks: the first click, with no class ticked, asked nothing.
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Mihin HTML-tiedosto kirjoitetaan");
  EXPECT_EQ(vastaaja.shown[0].folder, Kansio() + "/");
  EXPECT_EQ(vastaaja.shown[1].caption, "Minne maalikameran input-tiedosto");
  EXPECT_EQ(vastaaja.shown[1].folder, Kansio() + "/");
  // The HTML file begins with the UTF-8 byte order mark.
  EXPECT_EQ(Lue_Tiedosto(html).substr(0, 3), "\xEF\xBB\xBF");
  // An event line per class is followed by its competitors' lines with the bib, then the given
  // name before the family name: "Aalto Antti" with bib 1 becomes ",1,0,Antti,Aalto,". Lines end
  // in CR LF.
  EXPECT_EQ(Lue_Tiedosto(evt),
            "1,1,1,SF1 -1,,,,,,0 m\r\n"
            ",1,0,Antti,Aalto,\r\n"
            "2,1,2,SF2 -2,,,,,,0 m\r\n"
            ",21,0,Bertta,Berg,\r\n");
}

// "&PDF-lähtölista" prints the ticked classes only; a print that fails after
// the file was chosen is told, a cancelled file dialog is not.
TEST_F(Sprinttistartti, PdfLahtolistaMerkityistaJaEpaonnistuminenKerrotaan) {
  // Ends the forced print failure and closes the PDF printer however the test ends, so later tests
  // print normally.
  struct Palautus {
    ~Palautus() {
      pftest::FailPrinting(-1, -1);
      Sulje_Pdf_Tulostin();
    }
  } palautus;
  pftest::OfferPdfPrinter(true);
  const int a = Erasarja("SF1", ERATASO_FINAALI, 1);
  const int b = Erasarja("SF2", ERATASO_FINAALI, 20);
  Kopioi_Teksti_Kenttaan(sarjat[a].Classname, "Finaali A", sizeof sarjat[a].Classname);
  Kopioi_Teksti_Kenttaan(sarjat[b].Classname, "Finaali B", sizeof sarjat[b].Classname);
  Lisaa(a, 1, "Aalto Antti");
  Lisaa(b, 21, "Berg Bertta");
  struct Tapaus {
    const char* nimi;
    const char* tiedosto;  // null: the file dialog is cancelled
    int tekstit;           // texts drawn before drawing fails, -1 never
    bool tiedosto_jaa;
    std::vector<std::string> ilmoitukset;
  };
  const Tapaus tapaukset[] = {
      {"printed", "sprintti.pdf", -1, true, {}},
      {"title not drawn", "rikki.pdf", 0, false, {"PDF-lähtölistaa ei voi kirjoittaa"}},
      {"file dialog cancelled", nullptr, -1, false, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    pftest::ScriptedResponder vastaaja;
    if (t.tiedosto != nullptr)
      vastaaja.QueueFile(Polku(t.tiedosto));
    else
      vastaaja.QueueCancel();
    // The second argument is the number of texts drawn before failure: 0 fails already at the
    // title, -1 does not fail.
    pftest::FailPrinting(-1, t.tekstit);
    Avaa([&](HWND d) {
      CheckDlgButton(d, SPR_LUOKKANAPPI + a, BST_CHECKED);
      pftest::Click(d, SPR_PDF);
    });
    pftest::FailPrinting(-1, -1);
    EXPECT_EQ(vastaaja.Texts(), t.ilmoitukset);
    if (t.tiedosto != nullptr) {
      // A print that failed must not leave a half-written file behind.
      EXPECT_EQ(std::filesystem::exists(Polku(t.tiedosto)), t.tiedosto_jaa);
    }
    if (t.tiedosto_jaa) {
      std::vector<std::string> tekstit;
      // Nine characters are enough to tell the lines apart: the title, the class name and the
      // competitor's row. "Finaali B" must be missing, as that class was not ticked.
      for (const pftest::PrintedText& p : pftest::PrintedSheet(1)) tekstit.push_back(p.text.substr(0, 9));
      EXPECT_EQ(tekstit, (std::vector<std::string>{"Sprintin ", "Finaali A", "0    1 Aa"}));
    }
  }
}

}  // namespace
