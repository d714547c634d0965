/*
 * Tests the dialog that corrects a relay team's times, and the team calculation behind it. The
 * fixture builds a relay class and a team straight into the shared record arrays, then opens the
 * modal dialog with a script that types, clicks and reads the controls. A correction passes from
 * the typed field through the recomputation into a working copy, and from there through the save
 * into the records. The scripts check the first stages while the dialog is open, and the test
 * bodies check records, changeovers, queued updates and questions after it has closed. The steps
 * must come in that order: records set up, answers queued, dialog opened, results read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "competitors/joukkuedialogit.h"
#include "competitors/joukkueet.h"
#include "competitors/kortin_sivut.h"
#include "competitors/viestijoukkueen_ajat.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// Times of day in milliseconds from midnight: 10:12:30 is 36000000 + 12 * 60000 + 30000 =
// 36750000. Differences of two of these are therefore leg times in milliseconds as well.
constexpr std::uint32_t K10_00_00 = 36000000;
constexpr std::uint32_t K10_10_00 = 36600000;
constexpr std::uint32_t K10_12_30 = 36750000;
constexpr std::uint32_t K10_15_00 = 36900000;
constexpr std::uint32_t K10_19_55 = 37195000;
constexpr std::uint32_t K10_20_00 = 37200000;
constexpr std::uint32_t K10_30_00 = 37800000;
constexpr std::uint32_t K10_40_00 = 38400000;
// Used both to register the script and to open the dialog. The two must be the same name, or the
// dialog would open without its script.
constexpr char POHJA[] = "VIESTIJOUKKUEENAJAT";

// The owner window needs no behaviour of its own, so all messages get the default handling.
LRESULT Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Puts a real owner window and its own sharing setting into the program's globals for the duration
// of a test, and returns the former values afterwards. The helpers below work on the live records,
// so what a test sets through them is what the dialog reads.
class Viestijoukkueen_Ajat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal assertion inside the base SetUp() returns from that function alone; without this
    // check the set-up would go on over a half-made competition.
    ASSERT_FALSE(HasFatalFailure());
    aiempi_paaikkuna_ = paaikkuna;
    aiempi_jako_ = tietueiden_jako;
    paaikkuna = Luo_Testi_Ikkuna("ViestiajatDialogi", Paaikkuna, "Vantra", 600, 400);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Joukkuedialogit();
    tietueiden_jako = true;
    // Emptied last, so that messages left from earlier work do not turn up in Paivitykset().
    Tyhjenna_Verkkojono();
  }
  void TearDown() override {
    // The scripts capture the test's local variables by reference, and those are gone by now; a
    // script that was not used must not stay registered.
    pftest::ClearDialogScripts();
    tietueiden_jako = aiempi_jako_;
    Tyhjenna_Verkkojono();
    // Destroyed while the global still holds this test's window; after the next line the handle
    // would be lost.
    DestroyWindow(paaikkuna);
    paaikkuna = aiempi_paaikkuna_;
    Kisatesti::TearDown();
  }

  // A relay of its own group whose legs are 5000 m each, times at tenths.
  int Viesti(int osuuksia) {
    const int v = Tee_Testisarja("V");
    // ASSERT_ macros cannot be used in a function that returns a value, so a failure is recorded
    // with EXPECT_ and told to the caller as -1. The tests then stop at their own ASSERT_GE.
    EXPECT_GE(v, 1);
    if (v < 1) return -1;
    Sarja& s = sarjat[v];
    s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    s.LiputC |= SARJA_C_VIESTIN_SARJA;
    s.Legs = static_cast<std::uint8_t>(osuuksia);
    // The relay class and the leg classes made below carry the same group number; a leg class also
    // has its number within the relay, counted from 1.
    s.RelayGroup = 7;
    s.Precision = '>';
    s.Firststart = static_cast<std::int32_t>(K10_00_00);
    for (int k = 1; k <= osuuksia; ++k) {
      const std::string koodi = "V-" + std::to_string(k);
      const int o = Tee_Testisarja(koodi.c_str(), 100 * k);
      EXPECT_GE(o, 1);
      if (o < 1) return -1;
      Sarja& l = sarjat[o];
      l.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
      l.LiputB = SARJATYYPPI_OSUUS;
      l.LiputC |= SARJA_C_MATKA_METREINA;
      l.RelayGroup = 7;
      l.Legnumber = static_cast<std::uint8_t>(k);
      // With equal legs the distance through leg k is 5000 * k, which is where Joukkue() puts the
      // changeovers.
      l.Distance = 5000;
      l.Precision = '>';
    }
    return v;
  }

  // A team started 10:00:00 whose legs of ten minutes each followed one
  // another (the last `kesken` legs not finished), with its changeovers.
  int Joukkue(int viesti, const std::vector<const char*>& nimet, int kesken = 0) {
    const int t = Lisaa_Joukkue(viesti, 1, "Kalevan Kisa", "Kalevan Kisa 1", 0, 0);
    EXPECT_GE(t, 0);
    if (t < 0) return -1;
    const int n = sarjat[viesti].Legs;
    // The running clock: each finished leg moves it on by 600000 ms, and its value is the finish
    // of one leg and the start of the next. Three legs give finishes at 10:10:00, 10:20:00 and
    // 10:30:00.
    std::uint32_t kello = K10_00_00;
    K(t).Starttime = kello;
    for (int osuus = 1; osuus <= n; ++osuus) {
      Kilpailija& j = K(J(t, osuus));
      // The list may be shorter than the team, or empty; the remaining runners then keep the name
      // they were created with.
      if (osuus <= static_cast<int>(nimet.size())) Kopioi_Teksti_Kenttaan(j.Name, nimet[osuus - 1], sizeof j.Name);
      j.Starttime = kello;
      // An unfinished leg has its start but no finish, leg time or changeover. With three legs and
      // kesken = 1, leg 3 starts at 10:20:00 and is still out.
      if (osuus > n - kesken) continue;
      kello += 600000;
      j.Finishtime = kello;
      j.Totaltime = 600000;
      // Changeovers belong to the team's record t, not to the runner's. The last leg has none, as
      // its finish is the team's finish.
      if (osuus < n) Aseta_Aikatietue(t, 5000 * osuus, kello, AT_VALIAIKA);
    }
    // The team has a result only when all its legs are in: for three legs 10:30:00 - 10:00:00 =
    // 1800000 ms.
    if (kesken == 0) {
      K(t).Finishtime = kello;
      K(t).Totaltime = static_cast<std::int32_t>(kello - K10_00_00);
    }
    return t;
  }

  // Gives a reference to the live record, so it serves both for setting up and for checking, and a
  // write through it during a script bypasses the dialog.
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  static int J(int t, int osuus) { return Hae_Osuuden_Juoksija(t, osuus); }
  // The wider signed type leaves room for -1 as "no changeover", which cannot be mistaken for any
  // 32-bit time.
  static std::int64_t Vaihto(int t, std::int32_t matka) {
    std::uint32_t arvo = 0;
    return Hae_Aikatietue(&K(t), matka, AT_VALIAIKA, &arvo) < 0 ? -1 : static_cast<std::int64_t>(arvo);
  }
  // Copies the raw bytes of the records from leg 0 up to the last leg. Comparing two such copies
  // reveals a change in any field, also in those no test names.
  static std::vector<std::string> Tietueet(int t, int osuuksia) {
    std::vector<std::string> tietueet;
    for (int osuus = 0; osuus <= osuuksia; ++osuus) {
      const Kilpailija& k = K(J(t, osuus));
      tietueet.emplace_back(reinterpret_cast<const char*>(&k), sizeof k);
    }
    return tietueet;
  }
  // The record updates queued for the other PCs.
  static std::vector<std::string> Paivitykset() {
    std::vector<std::string> paivitykset;
    // Jonotetut_Tietuesanomat() may hold other kinds of messages too; those whose text begins with
    // "kilpailija" are kept, in queue order.
    for (const std::string& s : Jonotetut_Tietuesanomat())
      if (s.rfind("kilpailija", 0) == 0) paivitykset.push_back(s);
    return paivitykset;
  }

  // The script is registered first because DialogBoxParam does not return before the dialog is
  // closed. For the same reason a script ends by clicking IDOK, and may safely use the caller's
  // locals by reference. The slot given can be the team's or that of one of its runners.
  INT_PTR Avaa(int karsina, std::function<void(HWND)> skripti) {
    pftest::OnDialog(POHJA, std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), POHJA, paaikkuna, DlgViestijoukkueenajat, karsina);
  }

  static std::string Teksti(HWND d, int id) { return Ruudun_Teksti(d, id); }
  static bool Valittu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
  static bool Kaytettavissa(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
  // LB_SETCURSEL moves the selection without notifying the parent, so the LBN_SELCHANGE that a
  // user's click would cause is sent by hand. Row 0 is the team and row k is leg k.
  static void Valitse_Rivi(HWND d, int rivi) {
    SendDlgItemMessage(d, VJA_LISTA, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(VJA_LISTA, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, VJA_LISTA)));
  }
  // The remembered choice is set as the test needs it.
  static void Osuusajasta(HWND d, bool paalla) {
    // A click reverses the box, so it is made only when the present state differs from the wanted
    // one.
    if (Valittu(d, VJA_OSUUSAJASTA) != paalla) pftest::Click(d, VJA_OSUUSAJASTA);
  }
  // Texts of the message boxes shown so far, in order. They accumulate over a test, so a test that
  // opens several dialogs and compares them must clear vastaaja_.shown in between.
  std::vector<std::string> Kysymykset() const {
    std::vector<std::string> kysymykset;
    for (const Prompt& p : vastaaja_.shown)
      if (p.kind == PromptKind::MessageBox) kysymykset.push_back(p.text);
    return kysymykset;
  }

  // Answers have to be queued before the action that brings up the question, since the question is
  // answered within that call.
  pftest::ScriptedResponder vastaaja_;
  HWND aiempi_paaikkuna_ = nullptr;
  bool aiempi_jako_ = false;
};

// ---- The team result of the working copy ------------------------------------------------

struct Laskenta {
  // Label for SCOPED_TRACE, which tells the failing case of the table.
  const char* nimi;
  // Legs 1..3: start, finish, credit, flags; the team's flags.
  std::uint32_t lahto[3], maali[3];
  // Signed and added to the leg time: -20000 turns a ten-minute leg of 600000 ms into 580000, and
  // 10000 turns it into 610000.
  std::int32_t hyvitys[3];
  std::uint32_t tila[3];
  std::uint32_t joukkueen_tila;
  // Expected values from here on; the fields above are the input.
  std::int32_t tulos;
  std::int32_t osuustulokset[3];
  std::uint32_t joukkueen_tila_jalkeen;
  std::uint32_t joukkueen_maali;
};

// Calls the calculation directly, without the dialog. Element 0 of the array is the team and
// elements 1..3 are the legs. The result is expected both as the return value and in the team's
// element.
TEST_F(Viestijoukkueen_Ajat, JoukkueenTulosOsuuksista) {
  const std::uint32_t YL = TILA_YHTEISLAHTO, EI = TILA_EI_LOPPUTULOSTA, DNF = TILA_DNF;
  // In "ketjussa" leg 3 is given a start of 10:20:00 but is timed from leg 2's finish: 10:30:00 -
  // 10:19:55 = 605000, and the sum stays 1800000. In "yhteislahto" leg 3 keeps its 10:15:00, so
  // 600000 + 610000 + 1500000 = 2710000, more than the 40 minutes on the clock, and the team takes
  // over the flag. In "ei tulosta" leg 2 counts as 0 and leg 3 runs from 10:10:00, giving 1200000,
  // while the team loses result and finish. An unfinished anchor leg does the same but sets no
  // flags.
  const Laskenta tapaukset[] = {
      {"ketjussa", {K10_00_00, K10_10_00, K10_20_00}, {K10_10_00, K10_19_55, K10_30_00}, {0, 0, 0}, {0, 0, 0},
       0, 1800000, {600000, 595000, 605000}, 0, K10_30_00},
      {"hyvitys", {K10_00_00, K10_10_00, K10_20_00}, {K10_10_00, K10_20_00, K10_30_00}, {0, -20000, 0},
       {0, 0, 0}, 0, 1780000, {600000, 580000, 600000}, 0, K10_30_00},
      {"yhteislahto", {K10_00_00, K10_10_00, K10_15_00}, {K10_10_00, K10_20_00, K10_40_00}, {0, 10000, 0},
       {0, 0, YL}, 0, 2710000, {600000, 610000, 1500000}, YL, K10_30_00},
      {"ei tulosta", {K10_00_00, K10_10_00, K10_20_00}, {K10_10_00, K10_20_00, K10_30_00}, {0, 0, 0},
       {0, EI | DNF, 0}, 0, 0, {600000, 0, 1200000}, EI | DNF, 0},
      {"ankkuri kesken", {K10_00_00, K10_10_00, K10_20_00}, {K10_10_00, K10_20_00, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0,
       {600000, 600000, 0}, 0, 0},
  };
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  const int t = Joukkue(v, {});
  ASSERT_GE(t, 0);
  for (const Laskenta& c : tapaukset) {
    SCOPED_TRACE(c.nimi);
    // Built anew for each case, because the calculation writes its results into the array. The
    // result fields go in as zero.
    Joukkueen_Osuus o[4]{};
    o[0] = Joukkueen_Osuus{c.joukkueen_tila, K10_00_00, K10_30_00, 0, 0, 0, 0, static_cast<std::int16_t>(t)};
    for (int i = 0; i < 3; ++i)
      o[i + 1] = Joukkueen_Osuus{c.tila[i], c.lahto[i], c.maali[i], 0, c.hyvitys[i], 0, 0,
                                 static_cast<std::int16_t>(J(t, i + 1))};
    EXPECT_EQ(Laske_Joukkueen_Osuusajat(o, 3), c.tulos);
    EXPECT_EQ(o[0].tulos, c.tulos);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(o[i + 1].tulos, c.osuustulokset[i]) << "osuus " << i + 1;
    EXPECT_EQ(o[0].tila, c.joukkueen_tila_jalkeen);
    EXPECT_EQ(o[0].maali, c.joukkueen_maali);
  }
}

// ---- The dialog -----------------------------------------------------------------------------

// Leg 2's finish corrected from 10:20:00,0 to 10:19:55,0: the recomputation
// chains it into leg 3's start in the working copy only; saving writes both
// runners and sends each one's changed fields once.
TEST_F(Viestijoukkueen_Ajat, KorjattuVaihtoKetjuuntuuJaTalletetaanVastaTalletuksessa) {
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  const int t = Joukkue(v, {"Aalto Aki", "Berg Bo", "Carlsson Cia"});
  ASSERT_GE(t, 0);
  // Taken before the dialog opens, to prove later that recomputing alone leaves the records
  // untouched.
  const std::vector<std::string> ennen = Tietueet(t, 3);
  const auto laskuri = muutoslaskuri;
  bool ajettu = false;
  // Opened with the runner of leg 2; the dialog is still expected to show the whole team.
  Avaa(J(t, 2), [&](HWND d) {
    ajettu = true;
    Osuusajasta(d, false);
    EXPECT_EQ(Teksti(d, VJA_NIMI), "Kalevan Kisa 1");
    EXPECT_EQ(Teksti(d, VJA_SEURA), "Kalevan Kisa");
    EXPECT_EQ(Teksti(d, VJA_LOPPUTULOS), " 30.00,0");
    // The team's row and three legs.
    EXPECT_EQ(Listaruudun_Rivit(d, VJA_LISTA).size(), 4u);
    // Neither button is available before something has been changed: typing enables the
    // recomputation, and the recomputation enables the save.
    EXPECT_FALSE(Kaytettavissa(d, VJA_LASKE));
    EXPECT_FALSE(Kaytettavissa(d, VJA_TALLETA));

    Valitse_Rivi(d, 2);
    EXPECT_EQ(Teksti(d, VJA_OSUUS), "2");
    EXPECT_EQ(Teksti(d, VJA_JUOKSIJAN_NIMI), "Berg Bo");
    EXPECT_EQ(Teksti(d, VJA_MAALI), "10.20.00,000");
    pftest::TypeText(d, VJA_MAALI, "10.19.55,0");
    EXPECT_TRUE(Kaytettavissa(d, VJA_LASKE));
    pftest::Click(d, VJA_LASKE);
    EXPECT_FALSE(Kaytettavissa(d, VJA_LASKE));
    EXPECT_TRUE(Kaytettavissa(d, VJA_TALLETA));
    // The recomputation stays on leg 2 here, as the finish is not being derived from the leg time:
    // 10:19:55 - 10:10:00.
    EXPECT_EQ(Teksti(d, VJA_KOKONAISAIKA), " 9.55,0");

    Valitse_Rivi(d, 3);
    EXPECT_EQ(Teksti(d, VJA_LAHTO), "10.19.55,000");
    // Leg 3 gains the five seconds that leg 2 lost, 10:30:00 - 10:19:55, so the team's 30 minutes
    // do not change.
    EXPECT_EQ(Teksti(d, VJA_KOKONAISAIKA), " 10.05,0");
    EXPECT_EQ(Teksti(d, VJA_LOPPUTULOS), " 30.00,0");
    // Nothing has reached the records or the other PCs yet.
    EXPECT_EQ(Tietueet(t, 3), ennen);
    EXPECT_EQ(muutoslaskuri, laskuri);
    EXPECT_TRUE(Paivitykset().empty());

    pftest::Click(d, VJA_TALLETA);
    EXPECT_FALSE(Kaytettavissa(d, VJA_TALLETA));
    pftest::Click(d, IDOK);
  });
  ASSERT_TRUE(ajettu);
  // Everything was saved before closing, so there was nothing to ask about.
  EXPECT_TRUE(Kysymykset().empty());
  EXPECT_EQ(K(J(t, 2)).Finishtime, K10_19_55);
  EXPECT_EQ(K(J(t, 2)).Totaltime, 595000);
  EXPECT_EQ(K(J(t, 3)).Starttime, K10_19_55);
  EXPECT_EQ(K(J(t, 3)).Totaltime, 605000);
  EXPECT_EQ(K(J(t, 3)).Finishtime, K10_30_00);
  EXPECT_EQ(K(t).Totaltime, 1800000);
  EXPECT_EQ(Vaihto(t, 5000), K10_10_00);
  EXPECT_EQ(Vaihto(t, 10000), K10_19_55);
  // Runner 2 changes in finish and leg time, runner 3 in start and leg time. The team's own times
  // come out the same as before, and no update is expected for it.
  EXPECT_EQ(Paivitykset(), (std::vector<std::string>{Kuvattu_Muutos(J(t, 2), "104 105"),
                                                      Kuvattu_Muutos(J(t, 3), "103 105")}));
}

// One case of the table: the state before, the click, and what the leg, the team and the dialog
// should show after it.
struct Keskeytys {
  const char* nimi;
  bool merkitty_ennen;  // leg 2 (and so the team) without a result already
  bool merkitse;        // "Ei tulosta" after the click
  std::uint32_t osuuden_tila, joukkueen_tila;
  std::int32_t joukkueen_tulos;
  std::uint32_t joukkueen_maali;
  bool keskeytys_ruutu;
  // Defaulted so that cases without further flags can leave it out.
  std::uint32_t lisaliput = 0;  // leg 2's further flags before
};

// "Ei tulosta" on a leg takes the team's result away with bits 0 and 4;
// taken off again the team gets its result back, unless the leg was
// disqualified.
TEST_F(Viestijoukkueen_Ajat, EiTulostaOsuudellaVieJoukkueenTuloksen) {
  const std::uint32_t EI = TILA_EI_LOPPUTULOSTA | TILA_DNF;
  // In the last case the box is off after the click, yet the leg is saved with all its flags and
  // the team remains without a result: disqualification outweighs the box.
  const Keskeytys tapaukset[] = {
      {"merkitty", false, true, EI, EI, 0, 0, true},
      {"merkinta pois", true, false, 0, 0, 1800000, K10_30_00, false},
      {"hylatty pysyy", true, false, EI | TILA_DSQ, EI, 0, 0, true, TILA_DSQ},
  };
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  for (const Keskeytys& c : tapaukset) {
    SCOPED_TRACE(c.nimi);
    // A fresh team for each case, so that flags saved by the previous one have no effect.
    const int t = Joukkue(v, {});
    ASSERT_GE(t, 0);
    if (c.merkitty_ennen) {
      // Only flags are set; the times stay complete. That is why removing the mark can bring back
      // the 1800000 ms and the 10:30:00 finish.
      K(J(t, 2)).Flags |= EI | c.lisaliput;
      K(t).Flags |= EI;
    }
    Avaa(t, [&](HWND d) {
      Osuusajasta(d, false);
      Valitse_Rivi(d, 2);
      EXPECT_EQ(Valittu(d, VJA_EI_TULOSTA), c.merkitty_ennen);
      pftest::Click(d, VJA_EI_TULOSTA);
      ASSERT_EQ(Valittu(d, VJA_EI_TULOSTA), c.merkitse);
      pftest::Click(d, VJA_LASKE);
      EXPECT_EQ(Teksti(d, VJA_LOPPUTULOS), c.joukkueen_tulos > 0 ? " 30.00,0" : "");
      EXPECT_EQ(Valittu(d, VJA_KESKEYTYS), c.keskeytys_ruutu);
      pftest::Click(d, VJA_TALLETA);
      pftest::Click(d, IDOK);
    });
    EXPECT_EQ(K(J(t, 2)).Flags, c.osuuden_tila);
    EXPECT_EQ(K(t).Flags, c.joukkueen_tila);
    EXPECT_EQ(K(t).Totaltime, c.joukkueen_tulos);
    EXPECT_EQ(K(t).Finishtime, c.joukkueen_maali);
  }
}

// Saving with leg 2 unfinished removes the team's changeover at 10 000 m,
// the distance through leg 2; the one through leg 1 stays.
TEST_F(Viestijoukkueen_Ajat, KeskenOlevaOsuusPoistaaVaihtoajan) {
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  const int t = Joukkue(v, {});
  ASSERT_GE(t, 0);
  // The changeover must exist to begin with, otherwise its absence after the save would prove
  // nothing.
  ASSERT_EQ(Vaihto(t, 10000), K10_20_00);
  Avaa(t, [&](HWND d) {
    Osuusajasta(d, false);
    Valitse_Rivi(d, 2);
    // An empty finish is accepted as a change and means that the leg has no finish; it is stored
    // as 0.
    pftest::TypeText(d, VJA_MAALI, "");
    EXPECT_TRUE(Kaytettavissa(d, VJA_LASKE));
    pftest::Click(d, VJA_LASKE);
    EXPECT_EQ(Teksti(d, VJA_LOPPUTULOS), "");
    pftest::Click(d, VJA_TALLETA);
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(K(J(t, 2)).Finishtime, 0u);
  // The chaining carries the missing finish on: leg 3 loses its start as well.
  EXPECT_EQ(K(J(t, 3)).Starttime, 0u);
  EXPECT_EQ(Vaihto(t, 10000), -1);
  EXPECT_EQ(Vaihto(t, 5000), K10_10_00);
  EXPECT_EQ(K(t).Totaltime, 0);
}

// A finish that comes in from another PC while leg 2 is being corrected is
// not undone by the save: only what the operator changed is written.
TEST_F(Viestijoukkueen_Ajat, TalletusEiKumoaValillaTulluttaMaaliaikaa) {
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  // Leg 3 is still out when the dialog takes its working copy.
  const int t = Joukkue(v, {}, 1);
  ASSERT_GE(t, 0);
  const int kolmas = J(t, 3);
  Avaa(t, [&](HWND d) {
    Osuusajasta(d, false);
    Valitse_Rivi(d, 2);
    pftest::TypeText(d, VJA_MAALI, "10.19.55,0");
    pftest::Click(d, VJA_LASKE);
    // Written straight into the records between recomputation and save, as an incoming update
    // would be. The working copy still has no finish for leg 3 or the team, and writing it back
    // whole would erase these values.
    K(kolmas).Finishtime = K10_30_00;
    K(t).Finishtime = K10_30_00;
    K(t).Totaltime = 1800000;
    pftest::Click(d, VJA_TALLETA);
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(K(kolmas).Starttime, K10_19_55);
  EXPECT_EQ(K(kolmas).Finishtime, K10_30_00);
  EXPECT_EQ(K(t).Finishtime, K10_30_00);
  EXPECT_EQ(K(t).Totaltime, 1800000);
  // Leg 3 had no finish in the working copy, so its start is the one field that changed there, and
  // its update is shorter than when a finished leg is moved.
  EXPECT_EQ(Paivitykset(), (std::vector<std::string>{Kuvattu_Muutos(J(t, 2), "104 105"),
                                                      Kuvattu_Muutos(kolmas, "103")}));
}

// A runner moved to another team while the dialog was open is left alone.
TEST_F(Viestijoukkueen_Ajat, TalletusOhittaaMuualleSiirretynJuoksijan) {
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  const int t = Joukkue(v, {});
  ASSERT_GE(t, 0);
  // Kept from before the move, as looking up leg 3 by team need not find the runner once TeamID
  // has changed.
  const int kolmas = J(t, 3);
  Avaa(t, [&](HWND d) {
    Osuusajasta(d, false);
    Valitse_Rivi(d, 2);
    pftest::TypeText(d, VJA_MAALI, "10.19.55,0");
    pftest::Click(d, VJA_LASKE);
    K(kolmas).TeamID = 999;
    pftest::Click(d, VJA_TALLETA);
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(K(J(t, 2)).Finishtime, K10_19_55);
  // The working copy had 10:19:55 here; the record still has the values Joukkue() gave it. Leg 2,
  // which stayed in the team, is saved normally.
  EXPECT_EQ(K(kolmas).Starttime, K10_20_00);
  EXPECT_EQ(K(kolmas).Totaltime, 600000);
}

// With "Maaliaika lasketaan osuusajasta" a typed leg time gives the finish
// and the next leg comes up with the focus on its leg time.
TEST_F(Viestijoukkueen_Ajat, MaaliaikaOsuusajasta) {
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  const int t = Joukkue(v, {});
  ASSERT_GE(t, 0);
  Avaa(t, [&](HWND d) {
    Osuusajasta(d, true);
    Valitse_Rivi(d, 1);
    // Leg 1 starts at 10:00:00, so 12.30,0 gives the finish 10:12:30, which is also the start of
    // leg 2 and the changeover at 5000 m.
    pftest::TypeText(d, VJA_OSUUSAIKA, "12.30,0");
    pftest::Click(d, VJA_LASKE);
    EXPECT_EQ(Teksti(d, VJA_OSUUS), "2");
    EXPECT_EQ(Teksti(d, VJA_LAHTO), "10.12.30,000");
    EXPECT_EQ(GetFocus(), GetDlgItem(d, VJA_OSUUSAIKA));
    // The choice is remembered from one dialog to the next, and some tests open the dialog without
    // setting it, so it is turned off again.
    Osuusajasta(d, false);
    pftest::Click(d, VJA_TALLETA);
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(K(J(t, 1)).Finishtime, K10_12_30);
  EXPECT_EQ(K(J(t, 2)).Starttime, K10_12_30);
  EXPECT_EQ(Vaihto(t, 5000), K10_12_30);
}

// A leg that starts in a mass start keeps its start when the leg before it
// is corrected.
TEST_F(Viestijoukkueen_Ajat, YhteislahtoOsuusPitaaLahtonsa) {
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  const int t = Joukkue(v, {});
  ASSERT_GE(t, 0);
  // Set on the record before the dialog opens, so that the working copy has both the flag and a
  // start that differs from leg 2's finish.
  K(J(t, 3)).Flags |= TILA_YHTEISLAHTO;
  K(J(t, 3)).Starttime = K10_15_00;
  Avaa(t, [&](HWND d) {
    Osuusajasta(d, false);
    Valitse_Rivi(d, 2);
    pftest::TypeText(d, VJA_MAALI, "10.19.55,0");
    pftest::Click(d, VJA_LASKE);
    Valitse_Rivi(d, 3);
    // Chaining would have put 10.19.55,000 here.
    EXPECT_EQ(Teksti(d, VJA_LAHTO), "10.15.00,000");
    pftest::Click(d, VJA_TALLETA);
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(K(J(t, 2)).Finishtime, K10_19_55);
  EXPECT_EQ(K(J(t, 3)).Starttime, K10_15_00);
}

// Class flags to add for one case, and the changeover at 10 000 m expected after the save.
struct Vaihdot {
  const char* nimi;
  std::uint32_t liput_a, liput_c;
  std::int64_t vaihto;
};

// The team's changeover through leg 2 follows the saved finish unless the
// class runs mass starts or its legs apart.
TEST_F(Viestijoukkueen_Ajat, VaihtoajatSarjanMukaan) {
  const Vaihdot tapaukset[] = {
      {"tavallinen", 0, 0, K10_19_55},
      {"yhteislahtoja", SARJA_A_YHTEISLAHTOJA, 0, K10_20_00},
      {"osuudet erillaan", 0, SARJA_C_OSUUDET_ERILLAAN, K10_20_00},
  };
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  for (const Vaihdot& c : tapaukset) {
    SCOPED_TRACE(c.nimi);
    // The cases share one class, so the bit left by the previous case is cleared first. The other
    // flags set by Viesti() must survive, hence the mask instead of a plain assignment.
    sarjat[v].LiputA = (sarjat[v].LiputA & ~SARJA_A_YHTEISLAHTOJA) | c.liput_a;
    sarjat[v].LiputC = (sarjat[v].LiputC & ~SARJA_C_OSUUDET_ERILLAAN) | c.liput_c;
    // Each new team has 10:20:00 as its changeover through leg 2; that value after the save means
    // the changeover was left alone.
    const int t = Joukkue(v, {});
    ASSERT_GE(t, 0);
    Avaa(t, [&](HWND d) {
      Osuusajasta(d, false);
      Valitse_Rivi(d, 2);
      pftest::TypeText(d, VJA_MAALI, "10.19.55,0");
      pftest::Click(d, VJA_LASKE);
      pftest::Click(d, VJA_TALLETA);
      pftest::Click(d, IDOK);
    });
    // The runner's finish is saved in all three cases; only the changeover depends on the class.
    EXPECT_EQ(K(J(t, 2)).Finishtime, K10_19_55);
    EXPECT_EQ(Vaihto(t, 10000), c.vaihto);
  }
}

// A double click on a row opens the runner's athlete card; the team then
// comes again from the records, the corrections not saved are dropped, and
// the team's change can be saved.
TEST_F(Viestijoukkueen_Ajat, TuplaklikkausAvaaKortinJaNayttaaTietueet) {
  // The card opened by the double click needs its page controls registered beforehand.
  Rekisteroi_Kortin_Sivut();
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  const int t = Joukkue(v, {});
  ASSERT_GE(t, 0);
  int kortteja = 0;
  Avaa(t, [&](HWND d) {
    Osuusajasta(d, false);
    Valitse_Rivi(d, 1);
    pftest::TypeText(d, VJA_MAALI, "10.12.30,0");
    // Leaves leg 1's correction in the working copy, recomputed but not saved; this is what the
    // reload should drop.
    pftest::Click(d, VJA_LASKE);
    Valitse_Rivi(d, 2);
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND) {
      ++kortteja;
      // What the card stored.
      K(J(t, 2)).Finishtime = K10_19_55;
    });
    // SendMessage returns only when the double click has been handled, so the card has been opened
    // and closed before the next check.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(VJA_LISTA, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, VJA_LISTA)));
    EXPECT_EQ(kortteja, 1);
    EXPECT_EQ(Teksti(d, VJA_VIESTI), "Tallentamattomat muutokset ohitettiin");
    EXPECT_EQ(Teksti(d, VJA_MAALI), "10.19.55,000");
    EXPECT_TRUE(Kaytettavissa(d, VJA_TALLETA));
    Valitse_Rivi(d, 1);
    // Back to the recorded finish instead of the corrected 10:12:30.
    EXPECT_EQ(Teksti(d, VJA_MAALI), "10.10.00,000");
    vastaaja_.Queue(IDNO);
    pftest::Click(d, IDOK);
  });
  // No typed change is pending at closing, so the question about the leg is not asked. The answer
  // No leaves the records as they are.
  EXPECT_EQ(Kysymykset(), std::vector<std::string>{"Talletanko joukkueen muutokset"});
  EXPECT_EQ(K(J(t, 1)).Finishtime, K10_10_00);
}

struct Poisjaanti {
  const char* nimi;
  std::uint32_t ennen;  // the team's flags before
  std::uint32_t jalkeen;
};

// "Jää kisasta pois" takes the team out with bits 0 and 6; cleared, the team
// is back with its result unless it lost it otherwise.
TEST_F(Viestijoukkueen_Ajat, JaaKisastaPoisTalletetaan) {
  const std::uint32_t EI = TILA_EI_LOPPUTULOSTA;
  // In the last case the team is disqualified too: clearing the box removes TILA_DNS, but the team
  // stays without a result.
  const Poisjaanti tapaukset[] = {
      {"pois", 0, EI | TILA_DNS},
      {"takaisin", EI | TILA_DNS, 0},
      {"takaisin hylattyna", EI | TILA_DNS | TILA_DSQ, EI | TILA_DSQ},
  };
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  for (const Poisjaanti& c : tapaukset) {
    SCOPED_TRACE(c.nimi);
    const int t = Joukkue(v, {});
    ASSERT_GE(t, 0);
    // Assigned, not added, so that the case starts from exactly these flags.
    K(t).Flags = c.ennen;
    Avaa(t, [&](HWND d) {
      EXPECT_EQ(Valittu(d, VJA_POIS), (c.ennen & TILA_DNS) != 0);
      pftest::Click(d, VJA_POIS);
      // The box counts as a change to the team at once; no recomputation is needed before saving.
      EXPECT_TRUE(Kaytettavissa(d, VJA_TALLETA));
      pftest::Click(d, VJA_TALLETA);
      pftest::Click(d, IDOK);
    });
    EXPECT_EQ(K(t).Flags, c.jalkeen);
  }
}

// Answers to give and questions to expect, both in order, with leg 2's finish afterwards.
struct Sulkeminen {
  const char* nimi;
  std::vector<int> vastaukset;
  std::vector<std::string> kysymykset;
  std::uint32_t maali2;
};

// Closing with a typed change offers it, then the team's changes.
TEST_F(Viestijoukkueen_Ajat, ValmisTarjoaaMuutokset) {
  // No to the first question drops the typed value, so the team has no changes and the second is
  // not asked. Yes and then No takes the value into the working copy but not into the records, so
  // the finish stays 10:20:00.
  const Sulkeminen tapaukset[] = {
      {"kylla", {IDYES, IDYES}, {"Talletanko osuusmuutokset", "Talletanko joukkueen muutokset"}, K10_19_55},
      {"ei", {IDNO}, {"Talletanko osuusmuutokset"}, K10_20_00},
      {"osuus kylla, joukkue ei", {IDYES, IDNO}, {"Talletanko osuusmuutokset", "Talletanko joukkueen muutokset"},
       K10_20_00},
  };
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  for (const Sulkeminen& c : tapaukset) {
    SCOPED_TRACE(c.nimi);
    const int t = Joukkue(v, {});
    ASSERT_GE(t, 0);
    // Both the questions shown and, at the end of the round, any unused answers are cleared, so
    // that one case cannot affect the next.
    vastaaja_.shown.clear();
    for (int vastaus : c.vastaukset) vastaaja_.Queue(vastaus);
    Avaa(t, [&](HWND d) {
      Osuusajasta(d, false);
      Valitse_Rivi(d, 2);
      pftest::TypeText(d, VJA_MAALI, "10.19.55,0");
      pftest::Click(d, IDOK);
    });
    EXPECT_EQ(Kysymykset(), c.kysymykset);
    EXPECT_EQ(K(J(t, 2)).Finishtime, c.maali2);
    vastaaja_.answers.clear();
  }
}

// Choosing another row with a typed change pending: the change is taken in
// when the operator says so, and the row chosen is the one shown.
TEST_F(Viestijoukkueen_Ajat, RivinValintaTarjoaaMuutoksenJaNayttaaValitun) {
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  const int t = Joukkue(v, {"Aalto Aki", "Berg Bo", "Carlsson Cia"});
  ASSERT_GE(t, 0);
  // Meant for the question that choosing row 3 brings up while leg 2's finish is still only typed.
  vastaaja_.Queue(IDYES);
  Avaa(t, [&](HWND d) {
    Osuusajasta(d, false);
    Valitse_Rivi(d, 2);
    pftest::TypeText(d, VJA_MAALI, "10.19.55,0");
    Valitse_Rivi(d, 3);
    EXPECT_EQ(Teksti(d, VJA_OSUUS), "3");
    EXPECT_EQ(Teksti(d, VJA_JUOKSIJAN_NIMI), "Carlsson Cia");
    // Yes recomputes before row 3 is shown, so its start already follows leg 2's new finish, and
    // the save works without a click on VJA_LASKE.
    EXPECT_EQ(Teksti(d, VJA_LAHTO), "10.19.55,000");
    EXPECT_EQ(SendDlgItemMessage(d, VJA_LISTA, LB_GETCURSEL, 0, 0), 3);
    pftest::Click(d, VJA_TALLETA);
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(Kysymykset(), (std::vector<std::string>{"Talletanko osuusmuutokset"}));
  EXPECT_EQ(K(J(t, 3)).Starttime, K10_19_55);
}

// The team row cannot be recomputed: its times come from the legs.
TEST_F(Viestijoukkueen_Ajat, JoukkueenRiviaEiLasketa) {
  const int v = Viesti(3);
  ASSERT_GE(v, 1);
  const int t = Joukkue(v, {});
  ASSERT_GE(t, 0);
  const std::vector<std::string> ennen = Tietueet(t, 3);
  Avaa(t, [&](HWND d) {
    Valitse_Rivi(d, 0);
    pftest::TypeText(d, VJA_LAHTO, "9.00.00,0");
    pftest::Click(d, VJA_LASKE);
    // The recomputation is refused with a message and nothing becomes available for saving.
    EXPECT_EQ(Teksti(d, VJA_VIESTI), "Muuta joukkueen aikoja yksilöiden kautta");
    EXPECT_FALSE(Kaytettavissa(d, VJA_TALLETA));
    // The refused start time is still pending as a typed change, so closing asks about it; No
    // discards it.
    vastaaja_.Queue(IDNO);
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(Tietueet(t, 3), ennen);
}

// A team of a five-leg class that lost three runners to another team: its
// working copy still holds the class's legs, and it is not shown.
TEST_F(Viestijoukkueen_Ajat, PuutteellinenJoukkueEiNay) {
  const int v = Viesti(5);
  ASSERT_GE(v, 1);
  const int t = Joukkue(v, {});
  ASSERT_GE(t, 0);
  for (int osuus = 3; osuus <= 5; ++osuus) K(J(t, osuus)).TeamID = 999;
  // The team's own record and two runners: six records less the three moved away.
  ASSERT_EQ(Laske_Joukkueen_Koko(t), 3);
  bool ajettu = false;
  Avaa(t, [&](HWND d) {
    // The dialog must still open and run the script; an empty list proves nothing if it did not.
    ajettu = true;
    EXPECT_TRUE(Listaruudun_Rivit(d, VJA_LISTA).empty());
    EXPECT_EQ(Teksti(d, VJA_LOPPUTULOS), "");
    // Both buttons are clicked although no team is shown, to see that this leads to no question
    // and that the dialog still closes.
    pftest::Click(d, VJA_LASKE);
    pftest::Click(d, VJA_TALLETA);
    pftest::Click(d, IDOK);
  });
  EXPECT_TRUE(ajettu);
  EXPECT_TRUE(Kysymykset().empty());
}

// A four-leg team as the operator sees it, the third leg chosen.
TEST_F(Viestijoukkueen_Ajat, KuvaNelosuuksisestaJoukkueesta) {
  const int v = Viesti(4);
  ASSERT_GE(v, 1);
  // The last leg is still out, so the picture has both finished and unfinished legs.
  const int t = Joukkue(v, {"Aalto Aki", "Berg Bo", "Carlsson Cia", "Dahl Dan"}, 1);
  ASSERT_GE(t, 0);
  // A credit of 15 seconds on leg 2, set before the dialog reads the records.
  K(J(t, 2)).Penalty = -15000;
  Avaa(t, [&](HWND d) {
    Osuusajasta(d, false);
    Valitse_Rivi(d, 3);
    const std::vector<std::string> rivit = Listaruudun_Rivit(d, VJA_LISTA);
    // The team's row and four legs; the team's row begins with "YT" and a leg's row with its
    // number, padded to two characters.
    ASSERT_EQ(rivit.size(), 5u);
    EXPECT_EQ(rivit[0].substr(0, 2), "YT");
    EXPECT_EQ(rivit[4].substr(0, 2), " 4");
    EXPECT_FALSE(pftest::SavePicture(d, "viestijoukkueen_ajat.png").empty());
    pftest::Click(d, IDOK);
  });
}

}  // namespace
