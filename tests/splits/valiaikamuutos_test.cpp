// Moving split points (VALIAIKAMUUTOS), relay splits from legs, the
// point-choice dialog VALINTA_BOXIT_VALIAJAT and draw groups from team names,
// on real dialogs under the offscreen platform.
#include "splits/valiaikamuutos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "network/lahetys.h"
#include "racedata/apu.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "splits/aikatietueet.h"
#include "splits/pistevalinnat.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "support/viestikisa_testi.h"

namespace {

// Times are milliseconds since midnight: 10 h * 3600 s * 1000 ms = 36000000. With MIN below,
// K10_00 + 20 * MIN = 37200000, which the network messages show as 10:20:00.
constexpr std::uint32_t K10_00 = 36000000;
constexpr std::uint32_t MIN = 60000;

LRESULT Ikkunaproseduuri(HWND h, UINT v, WPARAM w, LPARAM l) { return DefWindowProc(h, v, w, l); }

// Gives each test a real owner window and the helpers that build classes, read tables and drive
// the two dialogs. The dialogs are modal, so a test hands over a script that does the clicking and
// finishes with IDCANCEL or IDOK; DialogBoxParam returns to the test only after that. What the
// controls show has to be copied into the test's own variables inside the script, because the
// window is gone afterwards.
class Valiaikamuutos : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Valiaikamuutosdialogit();
    paaikkuna = Luo_Testi_Ikkuna("ValiaikamuutosPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna, nullptr);
  }
  void TearDown() override {
    // Scripts are dropped first so that one whose dialog never opened cannot run in a later test.
    // IsWindow covers a set-up that stopped early, as gtest calls TearDown even after a fatal
    // failure in SetUp.
    pftest::ClearDialogScripts();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Kisatesti::TearDown();
  }
  // A class of the distance with split points at the distances.
  static int Pistesarja(const char* koodi, std::uint32_t matka, std::initializer_list<std::int32_t> pisteet) {
    const int s = Tee_Testisarja(koodi, 1);
    // Index 0 is refused as well as negative ones, so a caller can check for success with s > 0.
    if (s < 1) return -1;
    sarjat[s].Distance = matka;
    int n = 0;
    for (std::int32_t p : pisteet) {
      if (Lisaa_Valiaikapiste(s, p, 1) < 0) return -1;
      ++n;
    }
    // Inserting a point fills the table but leaves the count to the caller. Without this line the
    // class would seem to have no points, and Pisteet would return an empty list.
    sarjat[s].Intermedpoints = static_cast<std::uint8_t>(n);
    return s;
  }
  static std::vector<std::int32_t> Pisteet(int s) {
    std::vector<std::int32_t> m;
    // Only the counted rows are read, so a class with the count 0 gives an empty list without its
    // table pointer being touched.
    for (int i = 0; i < sarjat[s].Intermedpoints; ++i) m.push_back(sarjat[s].IntermedTable[i].Matka);
    return m;
  }
  // The time records as "type key value" in list order.
  static std::vector<std::string> Tietueet(int k) {
    std::vector<std::string> t;
    // Follows the linked list through Seuraava until null, keeping its order, so a comparison
    // checks the sorting as well as the contents. A split at 5 km at 10:20 becomes "V 5000
    // 37200000": type letter, distance in metres, time in milliseconds.
    for (const Aikatietue* a = kilpailijat[k]->Aikatietueet; a != nullptr; a = a->Seuraava)
      t.push_back(std::string(1, static_cast<char>(a->Tyyppi)) + " " + std::to_string(a->Avain) + " " +
                  std::to_string(a->Arvo));
    return t;
  }
  static std::string Teksti(HWND d, int id) {
    // Starts out empty, so a control that gives no text compares as an empty string rather than as
    // stray bytes.
    char t[256] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  // Selects the combo entry of the distance; false when there is none.
  static bool Valitse_Matka(HWND d, std::int32_t matka) {
    const int n = static_cast<int>(SendDlgItemMessage(d, VM_PISTE, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // The distance is taken from the item data through Pisteen_Matka, not from the visible text,
      // so the search does not depend on how the entry is written. In Win32, CB_SETCURSEL sends no
      // CBN_SELCHANGE, so the dialog learns of the choice when a button makes it read the combo.
      const LPARAM data = SendDlgItemMessage(d, VM_PISTE, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
      if (Pisteen_Matka(data) == matka) {
        SendDlgItemMessage(d, VM_PISTE, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        return true;
      }
    }
    return false;
  }
  static std::vector<std::int32_t> Valinnan_Matkat(HWND d) {
    // Kept in combo order, so the expected lists also pin down that the entries are ascending and
    // without duplicates.
    std::vector<std::int32_t> m;
    const int n = static_cast<int>(SendDlgItemMessage(d, VM_PISTE, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      m.push_back(Pisteen_Matka(SendDlgItemMessage(d, VM_PISTE, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    return m;
  }
  INT_PTR Muutos(int sarja, std::function<void(HWND)> skripti) {
    // The script must be registered under the template name before the dialog opens, since
    // DialogBoxParam does not come back until the dialog has closed. The class index travels as
    // the init parameter, and the dialog's own result is passed on: 0 after IDCANCEL.
    pftest::OnDialog("VALIAIKAMUUTOS", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "VALIAIKAMUUTOS", paaikkuna, DlgValiaikamuutos, sarja);
  }
  INT_PTR Valinta(std::int32_t* valinnat, std::function<void(HWND)> skripti) {
    // The array is both input and output: it goes in holding class indexes and comes back holding
    // the chosen distances. The caller must keep it alive until the dialog has closed.
    pftest::OnDialog("VALINTA_BOXIT_VALIAJAT", std::move(skripti));
    return DialogBoxParam(GetModuleHandle(nullptr), "VALINTA_BOXIT_VALIAJAT", paaikkuna, DlgValintaBoxitValiajat,
                          reinterpret_cast<LPARAM>(valinnat));
  }
  HWND paaikkuna = nullptr;
};

TEST_F(Valiaikamuutos, VaihtoKeskenJarjestyksenEiMuutaSarjaa) {
  // Point 5000 is in both classes and is to move to 5200. In A the next point is 5100, so the move
  // would break the ascending order and A must stay as it is; in B the neighbour above is 8000, so
  // there it is allowed.
  const int a = Pistesarja("A", 10000, {2000, 5000, 5100});
  const int b = Pistesarja("B", 10000, {5000, 8000});
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  const int ka = Lisaa_Kilpailija(a, 1, "Aa", 0);
  const int kb = Lisaa_Kilpailija(b, 2, "Bee", 0);
  ASSERT_EQ(Aseta_Aikatietue(ka, 5000, K10_00 + 20 * MIN, AT_VALIAIKA), 1);
  ASSERT_EQ(Aseta_Aikatietue(kb, 8000, K10_00 + 30 * MIN, AT_VALIAIKA), 1);
  ASSERT_EQ(Aseta_Aikatietue(kb, 5000, K10_00 + 21 * MIN, AT_VALIAIKA), 1);
  // Read only after the classes and records are in place, so the difference at the end comes from
  // the dialog alone.
  const std::uint32_t ennen = muutoslaskuri;
  std::string kpl, viesti;
  std::vector<std::int32_t> valinnassa;
  EXPECT_EQ(Muutos(a, [&](HWND d) {
              // Taken before B is ticked: the three points of A and the finish make the four
              // entries.
              kpl = Teksti(d, VM_MAARA);
              // A class's box has the id VM_SARJARUUTU plus the class index. Ticking B brings its
              // points into the combo, where the shared 5000 appears once and 8000 is new.
              pftest::Click(d, VM_SARJARUUTU + b);
              valinnassa = Valinnan_Matkat(d);
              ASSERT_TRUE(Valitse_Matka(d, 5000));
              SetDlgItemText(d, VM_MATKA, "5.2");
              pftest::Click(d, VM_VAIHDA);
              viesti = Teksti(d, VM_VIESTI);
              pftest::SavePicture(d, "valiaikamuutos_vaihdettu");
              pftest::Click(d, IDCANCEL);
            }),
            0);
  EXPECT_EQ(kpl, " 4 Kpl");
  // Start left out, finish included.
  EXPECT_EQ(valinnassa, (std::vector<std::int32_t>{2000, 5000, 5100, 8000, 999999}));
  // Only B moves: in A the next point lies at 5.1 km.
  EXPECT_EQ(viesti, "Vaihdettu  5.200 1 sarjassa ja 1 urheilijalla");
  EXPECT_EQ(Pisteet(a), (std::vector<std::int32_t>{2000, 5000, 5100}));
  EXPECT_EQ(Pisteet(b), (std::vector<std::int32_t>{5200, 8000}));
  // A's runner keeps the split at 5000, because records move only in a class whose point moved.
  // B's runner has the time unchanged under the new key: 36000000 + 21 * 60000 = 37260000.
  EXPECT_EQ(Tietueet(ka), (std::vector<std::string>{"V 5000 37200000"}));
  EXPECT_EQ(Tietueet(kb), (std::vector<std::string>{"V 8000 37800000", "V 5200 37260000"}));
  // Once for the class, once for the competitor marked changed.
  EXPECT_EQ(muutoslaskuri, ennen + 2);
}

// The new distance must lie strictly between the neighbours; a decimal comma
// is read; below 20 m nothing changes.
TEST_F(Valiaikamuutos, EtaisyydenRajat) {
  const int a = Pistesarja("A", 10000, {2000, 5000, 5100});
  ASSERT_GT(a, 0);
  struct Tapaus {
    const char* syote;
    const char* viesti;
    std::vector<std::int32_t> pisteet;
  };
  // The cases run in order on the same class. 5100 and 2000 equal a neighbour of the middle point,
  // so the move is carried out in 0 classes; 0.01 km is 10 m and gets the other message. These
  // three leave the table alone, so the last case still starts from 5000; its 5050.4 m ends up as
  // 5050.
  const Tapaus tapaukset[] = {
      {"5,1", "Vaihdettu  5.100 0 sarjassa ja 0 urheilijalla", {2000, 5000, 5100}},
      {"2", "Vaihdettu  2.000 0 sarjassa ja 0 urheilijalla", {2000, 5000, 5100}},
      {"0.01", "Etäisyys  0.010 ei kelpaa", {2000, 5000, 5100}},
      {"5,0504", "Vaihdettu  5.050 1 sarjassa ja 0 urheilijalla", {2000, 5050, 5100}},
  };
  for (const Tapaus& t : tapaukset) {
    std::string viesti;
    Muutos(a, [&](HWND d) {
      // The distance is read from the table at this moment rather than written as 5000, so the
      // selection holds whatever the previous case did to the row.
      ASSERT_TRUE(Valitse_Matka(d, sarjat[a].IntermedTable[1].Matka));
      SetDlgItemText(d, VM_MATKA, t.syote);
      pftest::Click(d, VM_VAIHDA);
      viesti = Teksti(d, VM_VIESTI);
      pftest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(viesti, t.viesti) << t.syote;
    EXPECT_EQ(Pisteet(a), t.pisteet) << t.syote;
  }
}

// The last point may move up to below the class distance.
TEST_F(Valiaikamuutos, ViimeinenPisteLuokanMatkaanAsti) {
  const int a = Pistesarja("A", 10000, {2000, 5000});
  ASSERT_GT(a, 0);
  const char* syotteet[] = {"10", "9.999"};
  // 10 km equals the class distance and is refused, so the first expected list is the unchanged
  // one. 9999 m is the largest whole metre below 10000 and is accepted.
  const std::vector<std::int32_t> odotetut[] = {{2000, 5000}, {2000, 9999}};
  for (int i = 0; i < 2; ++i) {
    Muutos(a, [&](HWND d) {
      ASSERT_TRUE(Valitse_Matka(d, sarjat[a].IntermedTable[1].Matka));
      SetDlgItemText(d, VM_MATKA, syotteet[i]);
      pftest::Click(d, VM_VAIHDA);
      pftest::Click(d, IDCANCEL);
    });
    EXPECT_EQ(Pisteet(a), odotetut[i]) << syotteet[i];
  }
}

// A 'B' record at the old distance stays; only the split moves, and the list
// stays in descending key order.
TEST_F(Valiaikamuutos, VainValiaikaSiirtyyJarjestyksessa) {
  const int a = Pistesarja("A", 10000, {2000, 5000, 7000});
  ASSERT_GT(a, 0);
  const int k = Lisaa_Kilpailija(a, 1, "Aa", 0);
  // The records are V 7000, G 6000, B 5000, V 5000 and V 2000, in descending key order. Moving the
  // split to 6500 has to take it past both B 5000 and G 6000; changing the key in place would
  // leave the list out of order.
  ASSERT_EQ(Aseta_Aikatietue(k, 7000, K10_00 + 30 * MIN, AT_VALIAIKA), 1);
  ASSERT_EQ(Aseta_Aikatietue(k, 6000, K10_00 + 25 * MIN, AT_SAKKOKIERROS), 1);
  ASSERT_EQ(Aseta_Aikatietue(k, 5000, K10_00 + 20 * MIN, AT_VALIAIKA), 1);
  // Has the same key 5000 as the split but another type, so a move that looked only at the
  // distance would take the misses along.
  ASSERT_EQ(Aseta_Aikatietue(k, 5000, 2, AT_OHILAUKAUKSET), 1);
  ASSERT_EQ(Aseta_Aikatietue(k, 2000, K10_00 + 8 * MIN, AT_VALIAIKA), 1);
  ASSERT_EQ(Tietueet(k)[2], "B 5000 2");  // the misses come first at the key
  std::string viesti;
  Muutos(a, [&](HWND d) {
    ASSERT_TRUE(Valitse_Matka(d, 5000));
    // 6500 lies between the neighbours 2000 and 7000, so the class allows the move. The G record
    // at 6000 belongs to the runner and is no limit for it.
    SetDlgItemText(d, VM_MATKA, "6.5");
    pftest::Click(d, VM_VAIHDA);
    viesti = Teksti(d, VM_VIESTI);
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(viesti, "Vaihdettu  6.500 1 sarjassa ja 1 urheilijalla");
  EXPECT_EQ(Tietueet(k), (std::vector<std::string>{"V 7000 37800000", "V 6500 37200000", "G 6000 37500000",
                                                   "B 5000 2", "V 2000 36480000"}));
}

// The moved point and split reach the other PCs (the old ones deleted there
// first) and the competitor is marked changed.
TEST_F(Valiaikamuutos, SiirtoLahteeMuilleKoneille) {
  const int a = Pistesarja("A", 10000, {2000, 5000});
  ASSERT_GT(a, 0);
  const int k = Lisaa_Kilpailija(a, 7, "Aa", 0);
  ASSERT_EQ(Aseta_Aikatietue(k, 5000, K10_00 + 20 * MIN, AT_VALIAIKA), 1);
  // Cleared after the set-up, so finding the bit set at the end proves that the dialog marked the
  // runner.
  Nollaa_Bitti(muutetut_kilpailijat, k);
  {
    // The queue is shared and guarded by this mutex. The lock is held in its own block because
    // std::mutex is not recursive, and the dialog must be free to queue messages afterwards.
    // Emptying the queue leaves only the dialog's messages to be counted.
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  // Sharing is on only while the dialog runs, so neither the set-up nor the checks put anything in
  // the queue.
  tietueiden_jako = true;
  Muutos(a, [&](HWND d) {
    ASSERT_TRUE(Valitse_Matka(d, 5000));
    SetDlgItemText(d, VM_MATKA, "5,5");
    pftest::Click(d, VM_VAIHDA);
    pftest::Click(d, IDCANCEL);
  });
  tietueiden_jako = false;
  std::vector<std::string> jonossa;
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    // Swapping takes the messages out and leaves the shared queue empty in one step while the lock
    // is held.
    jonossa.swap(verkkoon_jonotetut);
  }
  EXPECT_EQ(Tietueet(k), (std::vector<std::string>{"V 5500 37200000"}));
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, k), 0);
  // Four messages in a fixed order: delete the class point 5.0, add 5.5, delete the runner's
  // record at 5.000, send it at 5.500. Class points are written with one decimal, records with
  // three.
  ASSERT_EQ(jonossa.size(), 4u);
  EXPECT_NE(jonossa[0].find("<class>A</class><type>V</type><point>5.0 km</point><action>Delete</action>"), std::string::npos)
      << jonossa[0];
  EXPECT_NE(jonossa[1].find("<class>A</class><type>V</type><point>5.5 km</point>"), std::string::npos) << jonossa[1];
  // The search on the line above would match even if an action followed the point, so the absence
  // of Delete has to be checked separately.
  EXPECT_EQ(jonossa[1].find("Delete"), std::string::npos) << jonossa[1];
  EXPECT_NE(jonossa[2].find("<action>Delete</action><type>V</type><point>5.000 km</point><bib>7</bib>"),
            std::string::npos)
      << jonossa[2];
  EXPECT_NE(jonossa[3].find("<bib>7</bib><type>V</type><point>5.500 km</point>"), std::string::npos) << jonossa[3];
  // The passing time must survive the move: 37200000 ms is 10:20:00.
  EXPECT_NE(jonossa[3].find("10:20:00"), std::string::npos) << jonossa[3];
}

TEST_F(Valiaikamuutos, KaikkiJaPoistaMerkkausJaKuva) {
  const int a = Pistesarja("A", 10000, {2000, 5000});
  const int b = Pistesarja("B", 10000, {3000});
  const int c = Tee_Testisarja("C", 1);  // no split points: no box
  ASSERT_GT(c, 0);
  std::string kaikki, ei_mitaan, kuva;
  // Starts as true so that the check below fails if the script never ran.
  bool ruutu_c = true;
  Muutos(a, [&](HWND d) {
    ruutu_c = GetDlgItem(d, VM_SARJARUUTU + c) != nullptr;
    // With every box ticked the points are 2000, 3000, 5000 and the finish, four in all. After
    // VM_POISTA_MERKKAUS no class is ticked and the finish alone is left, hence 1.
    pftest::Click(d, VM_KAIKKI);
    kaikki = Teksti(d, VM_MAARA);
    EXPECT_EQ(IsDlgButtonChecked(d, VM_SARJARUUTU + b), BST_CHECKED);
    kuva = pftest::SavePicture(d, "valiaikamuutos");
    pftest::Click(d, VM_POISTA_MERKKAUS);
    ei_mitaan = Teksti(d, VM_MAARA);
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_FALSE(ruutu_c);
  EXPECT_EQ(kaikki, " 4 Kpl");
  EXPECT_EQ(ei_mitaan, " 1 Kpl");
  EXPECT_FALSE(kuva.empty());
}

// Adds a two-leg relay with one team. Each leg is 10 km with a split at 3 km; the first runner
// passes at 10:10 and finishes at 10:30, the second passes at 10:40 and finishes at 11:00. For the
// team this means 3000 at 10:10, the changeover at 10000 at 10:30 and 13000 at 10:40.
class Viestin_Valiajat : public Valiaikamuutos {
 protected:
  void SetUp() override {
    Valiaikamuutos::SetUp();
    viesti = Tee_Testiviesti(2, osuudet, 10000);
    ASSERT_GT(viesti, 0);
    for (int o = 1; o <= 2; ++o) {
      // Returns the row of the new point, which is 0 in a table just created. The count on the
      // next line is set by hand, as the insertion does not do it.
      ASSERT_EQ(Lisaa_Valiaikapiste(osuudet[o], 3000, 1), 0);
      sarjat[osuudet[o]].Intermedpoints = 1;
    }
    joukkue = Tee_Testijoukkue(viesti, osuudet, 2, 1, 1, "Joukkue", "Seura", {{"Eka", 0}, {"Toka", 0}}, jasenet);
    ASSERT_GE(joukkue, 0);
    ASSERT_EQ(Aseta_Aikatietue(jasenet[1], 3000, K10_00 + 10 * MIN, AT_VALIAIKA), 1);
    kilpailijat[jasenet[1]]->Finishtime = K10_00 + 30 * MIN;
    ASSERT_EQ(Aseta_Aikatietue(jasenet[2], 3000, K10_00 + 40 * MIN, AT_VALIAIKA), 1);
    kilpailijat[jasenet[2]]->Finishtime = K10_00 + 60 * MIN;
  }
  int viesti = 0;
  // Indexed by leg number from 1, like jasenet, so entry 0 is unused and two legs need three
  // entries.
  int osuudet[3] = {};
  int jasenet[3] = {};
  int joukkue = -1;
};

// Each leg's split at the sum of the legs before plus its distance, the
// changeover after each leg but the last.
TEST_F(Viestin_Valiajat, OsuuksistaJoukkueelle) {
  // Leg 2's split lands at 10000 + 3000 = 13000. The last leg's finish at 20000 is the team's own
  // finish and not a split, so three records are made.
  EXPECT_EQ(Laske_Viestin_Valiajat(joukkue, viesti), 3);
  EXPECT_EQ(Tietueet(joukkue),
            (std::vector<std::string>{"V 13000 38400000", "V 10000 37800000", "V 3000 36600000"}));
}

TEST_F(Viestin_Valiajat, PuuttuvaOsuusLopettaa) {
  // A team whose second leg has no runner: only the first leg counts.
  kilpailijat[jasenet[2]]->ClassID = 0;
  // The first leg gives its split and its changeover even though nobody runs after it; the second
  // leg gives nothing, so the count is 2.
  EXPECT_EQ(Laske_Viestin_Valiajat(joukkue, viesti), 2);
  EXPECT_EQ(Tietueet(joukkue), (std::vector<std::string>{"V 10000 37800000", "V 3000 36600000"}));
}

// A leg without its passing keeps the time the team has there.
TEST_F(Viestin_Valiajat, PuuttuvaLeimaEiPyyhiJoukkueenAikaa) {
  // The team has its own time 10:11 at 3 km, and the leg runner's record there is removed. The
  // calculation must not delete or replace that time: 36660000 stays in the list, while the return
  // value 2 counts only the points the legs supplied.
  ASSERT_EQ(Aseta_Aikatietue(joukkue, 3000, K10_00 + 11 * MIN, AT_VALIAIKA), 1);
  ASSERT_EQ(Poista_Aikatietueet(jasenet[1], 3000, AT_VALIAIKA), 1);
  EXPECT_EQ(Laske_Viestin_Valiajat(joukkue, viesti), 2);
  EXPECT_EQ(Tietueet(joukkue),
            (std::vector<std::string>{"V 13000 38400000", "V 10000 37800000", "V 3000 36660000"}));
}

// The team's new splits reach the other PCs and the team is marked changed;
// a second run changes nothing and sends nothing.
TEST_F(Viestin_Valiajat, MuutoksetLahtevatMuilleKoneille) {
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  Nollaa_Bitti(muutetut_kilpailijat, joukkue);
  tietueiden_jako = true;
  const int eka = Laske_Viestin_Valiajat(joukkue, viesti);
  std::vector<std::string> jonossa;
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    jonossa.swap(verkkoon_jonotetut);
  }
  const int merkitty = Testaa_Bitti(muutetut_kilpailijat, joukkue);
  // Cleared between the runs, so the bit can only be set again if the second run believes it
  // changed something.
  Nollaa_Bitti(muutetut_kilpailijat, joukkue);
  const int toka = Laske_Viestin_Valiajat(joukkue, viesti);
  tietueiden_jako = false;
  std::vector<std::string> toisella;
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    toisella.swap(verkkoon_jonotetut);
  }
  EXPECT_EQ(eka, 3);
  // The same as for the first run, so the return value counts the splits found in the legs and not
  // the records changed.
  EXPECT_EQ(toka, 3);
  EXPECT_NE(merkitty, 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_kilpailijat, joukkue), 0);
  // The messages go out in the order of the course, 3, 10 and 13 km, although the team's list
  // holds the records in descending order.
  ASSERT_EQ(jonossa.size(), 3u);
  EXPECT_NE(jonossa[0].find("<bib>1</bib><type>V</type><point>3.000 km</point><elapsed>10:10:00.000</elapsed>"), std::string::npos) << jonossa[0];
  EXPECT_NE(jonossa[1].find("<bib>1</bib><type>V</type><point>10.000 km</point><elapsed>10:30:00.000</elapsed>"), std::string::npos) << jonossa[1];
  EXPECT_NE(jonossa[2].find("<bib>1</bib><type>V</type><point>13.000 km</point><elapsed>10:40:00.000</elapsed>"), std::string::npos) << jonossa[2];
  EXPECT_TRUE(toisella.empty());
}

TEST_F(Viestin_Valiajat, DialoginPainikeLaskeeJoukkueet) {
  std::uint32_t ennen = 0, jalkeen = 0;
  std::string kpl;
  std::size_t tietueita = 0;
  // Opened for class index 0, so the button is used without a class having been given.
  Muutos(0, [&](HWND d) {
    pftest::Click(d, VM_VIESTIN_VALIAJAT);
    kpl = Teksti(d, VM_MAARA);
    tietueita = Tietueet(joukkue).size();
    // Again: no record changes now, so only the class bump raises the
    // counter (a changed team raises it too).
    ennen = muutoslaskuri;
    pftest::Click(d, VM_VIESTIN_VALIAJAT);
    jalkeen = muutoslaskuri;
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(kpl, " 1 Kpl");
  EXPECT_EQ(tietueita, 3u);
  // The leg members' own records are no teams.
  EXPECT_EQ(Tietueet(jasenet[1]), (std::vector<std::string>{"V 3000 36600000"}));
  EXPECT_EQ(jalkeen, ennen + 1);
}

// ---- Point choices ------------------------------------------------------------------

class Pistevalinta : public Valiaikamuutos {
 protected:
  void SetUp() override {
    Valiaikamuutos::SetUp();
    pisteet = Pistesarja("P", 10000, {1001, 5000});
    ASSERT_GT(pisteet, 0);
    kierrokset = Tee_Testisarja("K", 1);
    ASSERT_GT(kierrokset, 0);
    sarjat[kierrokset].LiputA |= SARJA_A_KIERROSLASKENTA;
    sarjat[kierrokset].TotalLaps = 3;
    sarjat[kierrokset].FirstLapLen = 1500;
    sarjat[kierrokset].LapLength = 2000;
    backyard = Tee_Testisarja("BY", 1);
    ASSERT_GT(backyard, 0);
    sarjat[backyard].Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
    sarjat[backyard].Teamsize = 3;
    sarjat[backyard].Distance = 6706;
    Alusta_Valinnat();
  }
  void Alusta_Valinnat() {
    // The filler -7 is neither a class nor a distance, so an entry the dialog failed to write
    // shows up in the comparison. The 0 in entry 3 ends the class list ahead of the filler.
    for (auto& v : valinnat) v = -7;
    valinnat[0] = pisteet;
    valinnat[1] = kierrokset;
    valinnat[2] = 0x10000 | backyard;  // the class is in the low 16 bits
    valinnat[3] = 0;
  }
  static std::vector<std::string> Painikkeet(HWND d) {
    std::vector<std::string> t;
    for (int i = 0; i <= VB_VALINTOJA; ++i)
      if (GetDlgItem(d, VB_PAINIKE + i) != nullptr) t.push_back(Teksti(d, VB_PAINIKE + i));
    return t;
  }
  std::vector<std::int32_t> Alku(int n) const { return std::vector<std::int32_t>(valinnat, valinnat + n); }
  int pisteet = 0, kierrokset = 0, backyard = 0;
  std::int32_t valinnat[VB_VALINTOJA] = {};
};

TEST_F(Pistevalinta, KaikkiValittuina) {
  std::vector<std::string> painikkeet;
  std::int32_t alussa = -1;
  const INT_PTR tulos = Valinta(valinnat, [&](HWND d) {
    // Read while the dialog is open: the class index in the first entry has already been replaced
    // by 0, so leaving without a choice reads as an empty result.
    alussa = valinnat[0];
    painikkeet = Painikkeet(d);
    pftest::Click(d, VB_VALITSE_KAIKKI);
    pftest::SavePicture(d, "valinta_boxit_valiajat");
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(alussa, 0);
  ASSERT_EQ(painikkeet.size(), 7u);
  EXPECT_EQ(painikkeet.back(), "Maali");
  EXPECT_EQ(tulos, 7);
  // Merged in ascending order: 1001 and 5000 from the points, 1500 and 1500 + 2000 = 3500 from the
  // laps, 6706 and 2 * 6706 = 13412 from the rounds, then 999999 for the finish. The rest of the
  // array is filled with 1000000, which sorts after the finish.
  EXPECT_EQ(Alku(9), (std::vector<std::int32_t>{1001, 1500, 3500, 5000, 6706, 13412, 999999, 1000000, 1000000}));
  EXPECT_EQ(valinnat[VB_VALINTOJA - 1], 1000000);
}

TEST_F(Pistevalinta, OsaValituistaJaPoistaJokainen) {
  const INT_PTR tulos = Valinta(valinnat, [&](HWND d) {
    pftest::Click(d, VB_VALITSE_KAIKKI);
    // Undoes the selection of all, so only the two buttons clicked next count. The buttons are
    // numbered in distance order, so 0 is the nearest point and 6, the last of seven, is the
    // finish.
    pftest::Click(d, VB_POISTA_JOKAINEN);
    pftest::Click(d, VB_PAINIKE + 0);  // 1.001 km
    pftest::Click(d, VB_PAINIKE + 6);  // the finish
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(tulos, 2);
  EXPECT_EQ(Alku(3), (std::vector<std::int32_t>{1001, 999999, 1000000}));
}

TEST_F(Pistevalinta, IlmanValintaa) {
  struct Tapaus {
    int painike;
    INT_PTR tulos;
  };
  for (const Tapaus& t : {Tapaus{IDCANCEL, 0}, Tapaus{IDOK, 0}}) {
    // The array has to be filled anew in each round, as the previous dialog overwrote the class
    // indexes in it.
    Alusta_Valinnat();
    const INT_PTR tulos = Valinta(valinnat, [&](HWND d) {
      // With IDCANCEL a checked button must still give 0; with IDOK the second click takes the
      // choice back, so nothing is selected there either.
      pftest::Click(d, VB_PAINIKE + 1);
      if (t.painike == IDOK) pftest::Click(d, VB_PAINIKE + 1);  // checked and unchecked again
      pftest::Click(d, t.painike);
    });
    EXPECT_EQ(tulos, t.tulos) << t.painike;
    EXPECT_EQ(valinnat[0], 0) << t.painike;
  }
}

// ---- Draw groups from team names --------------------------------------------------

TEST_F(Valiaikamuutos, ArvontaryhmaNimesta) {
  int osuudet[3] = {};
  const int viesti = Tee_Testiviesti(2, osuudet, 5000);
  ASSERT_GT(viesti, 0);
  const int rajattu = Tee_Testiviesti(2, osuudet, 5000);
  ASSERT_GT(rajattu, 0);
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  const int yksilo = Tee_Testisarja("H21", 100);
  struct Tapaus {
    int sarja;
    const char* nimi;
    int ennen;
    int jalkeen;
  };
  // A last digit standing alone after a space decides the group: 1 gives 1, and 2 to 9 give one
  // more, so "Seura 2" gets 3 and "Seura 9" gets 10, trailing spaces ignored. Other names keep a
  // group they already have, as "Seura 10" keeps 4, and get 1 in place of 0. A class with
  // SARJA_A_RAJATTU, an individual class and a leg class are passed over.
  const Tapaus tapaukset[] = {
      {viesti, "Seura 2", 0, 3},   {viesti, "Seura 1", 5, 1},     {viesti, "Seura 9  ", 0, 10},
      {viesti, "Seura 10", 4, 4},  {viesti, "Seura 10", 0, 1},    {viesti, "Seura A", 0, 1},
      {viesti, "7", 0, 1},         {viesti, "Seura 2B", 6, 6},    {rajattu, "Seura 2", 0, 0},
      {yksilo, "Nimi 2", 0, 0},    {osuudet[1], "Osuus 2", 0, 0},
  };
  std::vector<int> karsinat;
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    const int k = Lisaa_Kilpailija(t.sarja, numero++, t.nimi, 0);
    ASSERT_GE(k, 0);
    // Written straight into the field, limited by its size, so that the name tested does not
    // depend on how Lisaa_Kilpailija stores its argument.
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Name, t.nimi, sizeof kilpailijat[k]->Name);
    kilpailijat[k]->Drawslot = static_cast<std::uint8_t>(t.ennen);
    karsinat.push_back(k);
  }
  // Counts the teams whose name gave a group, here "Seura 2", "Seura 1" and "Seura 9". Names that
  // only got the default 1 are not included.
  EXPECT_EQ(Arvontaryhma_Joukkueen_Nimesta(paaikkuna, 40635, 0, 0), 3);
  for (std::size_t i = 0; i < karsinat.size(); ++i)
    EXPECT_EQ(kilpailijat[karsinat[i]]->Drawslot, tapaukset[i].jalkeen) << tapaukset[i].nimi;
}

// A draw group set from the name goes to the other PCs; an unchanged one does not.
TEST_F(Valiaikamuutos, ArvontaryhmaLahteeMuilleKoneille) {
  int osuudet[3] = {};
  const int viesti = Tee_Testiviesti(2, osuudet, 5000);
  ASSERT_GT(viesti, 0);
  const int muuttuu = Lisaa_Kilpailija(viesti, 21, "Seura 2", 0);
  const int ennallaan = Lisaa_Kilpailija(viesti, 22, "Seura 1", 0);
  ASSERT_GE(muuttuu, 0);
  ASSERT_GE(ennallaan, 0);
  Kopioi_Teksti_Kenttaan(kilpailijat[muuttuu]->Name, "Seura 2", sizeof kilpailijat[muuttuu]->Name);
  Kopioi_Teksti_Kenttaan(kilpailijat[ennallaan]->Name, "Seura 1", sizeof kilpailijat[ennallaan]->Name);
  kilpailijat[muuttuu]->Drawslot = 0;
  // Already the group that "Seura 1" leads to, so this team is counted in the result of 2 but must
  // not cause a message.
  kilpailijat[ennallaan]->Drawslot = 1;
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  tietueiden_jako = true;
  const LRESULT ryhmia = Arvontaryhma_Joukkueen_Nimesta(paaikkuna, 40635, 0, 0);
  tietueiden_jako = false;
  std::vector<std::string> jonossa;
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    jonossa.swap(verkkoon_jonotetut);
  }
  EXPECT_EQ(ryhmia, 2);
  EXPECT_EQ(kilpailijat[muuttuu]->Drawslot, 3);
  ASSERT_EQ(jonossa.size(), 1u);
  // The other PC finds the competitor by bib, and the message carries the one changed field rather
  // than the whole competitor.
  EXPECT_NE(jonossa[0].find("<Bib>21</Bib></search><Competitor><Drawslot>3</Drawslot></Competitor>"),
            std::string::npos)
      << jonossa[0];
}

}  // namespace
