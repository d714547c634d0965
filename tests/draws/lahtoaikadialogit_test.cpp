// The start-time dialogs run for real: default start times of a range of
// classes and moving one start time, shifting the starts of ticked classes,
// and the pursuit or equal-interval order from an earlier result.
#include "draws/lahtoaikadialogit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "arvontatesti.h"
#include "classes/valintadialogit.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tulostus.h"

namespace {

// The owner window of the dialogs needs no behaviour of its own.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// 10.5 x 3600000 milliseconds from midnight.
constexpr std::int32_t K10_30 = 37800000;

// Opens the real dialogs over a test window and drives them from a script. The dialogs read and
// write globals such as the default interval and the last used class, so these are saved in SetUp
// and put back in TearDown.
class Lahtoaikadialogit : public Arvontatesti {
 protected:
  void SetUp() override {
    Arvontatesti::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so the failure has to be
    // asked for here before going on.
    ASSERT_FALSE(HasFatalFailure());
    paaikkuna = Luo_Testi_Ikkuna("LahtoaikaPaaikkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Lahtoaikadialogit();
    viimeisin_ = viimeisin_sarja;
    valinta_ = sarjalajien_valinta;
    lahtovali_ = lahtovali_oletus;
    rinnakkain_ = rinnakkain_oletus;
    ratoja_ = Ratoja;
    viimeisin_sarja = 0;
    // Both individual and team classes are let through, so that the choice saved from before does
    // not hide a class from a test.
    sarjalajien_valinta = NAYTA_YKSILOSARJAT | NAYTA_JOUKKUEET;
  }
  void TearDown() override {
    // The registered scripts refer to locals of Avaa that are gone once it has returned, so they
    // are dropped before anything else is taken down.
    pftest::ClearDialogScripts();
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    viimeisin_sarja = viimeisin_;
    sarjalajien_valinta = valinta_;
    lahtovali_oletus = lahtovali_;
    rinnakkain_oletus = rinnakkain_;
    Ratoja = ratoja_;
    Arvontatesti::TearDown();
  }

  // Registers the script for the template and runs the dialog modally. The dialog has ended when
  // this returns, so tests check its controls inside the script and the tables afterwards. An
  // ASSERT in a script leaves only the script, not the test.
  void Avaa(const char* malli, DLGPROC proseduuri, std::function<void(HWND)> skripti) {
    bool ajettu = false;
    pftest::OnDialog(malli, [&](HWND d) {
      ajettu = true;
      skripti(d);
    });
    DialogBoxParam(GetModuleHandle(nullptr), malli, paaikkuna, proseduuri, 0);
    // Without this a dialog that never ran its script would pass, as none of the checks in it
    // would have been made.
    EXPECT_TRUE(ajettu) << malli;
  }
  static std::string Teksti(HWND d, int id) {
    char t[200] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static std::vector<std::string> Rivit(HWND d, int id) {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // LB_GETTEXT is given no buffer size, so a row and its end zero must fit in these 200 bytes.
      char t[200] = "";
      SendDlgItemMessage(d, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.push_back(t);
    }
    return rivit;
  }
  // The fields of a row: up to the TAB-separated name column.
  static std::vector<std::string> Kentat(const std::string& rivi) {
    std::vector<std::string> kentat;
    std::string::size_type alku = 0;
    // Takes at most four fields and only those closed by a TAB, so the name after the last one is
    // left out. An empty column still gives an empty string, which keeps the later fields in
    // place.
    for (int i = 0; i < 4; ++i) {
      const std::string::size_type tab = rivi.find('\t', alku);
      if (tab == std::string::npos) break;
      kentat.push_back(rivi.substr(alku, tab - alku));
      alku = tab + 1;
    }
    return kentat;
  }
  // Finds the list position by the class index stored as item data, since the two need not be
  // equal. Gives -1 when the class is not offered.
  static int Sarakkeen_Kohta(HWND d, int id, int sarja) {
    const int n = static_cast<int>(SendDlgItemMessage(d, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      if (static_cast<int>(SendDlgItemMessage(d, id, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == sarja) return i;
    return -1;
  }

 private:
  int viimeisin_ = 0;
  int valinta_ = 0;
  int lahtovali_ = 0;
  int rinnakkain_ = 0;
  std::uint8_t ratoja_ = 0;
};

// ---- OLETUS_AJAT ------------------------------------------------------------------

TEST_F(Lahtoaikadialogit, OletusajatAvautuuViimeisimmanSarjanSaannolla) {
  const int a = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  const int b = Sarja_Saannolla("D21", 1, K10_30, 60, 1);
  ASSERT_GE(b, 1);
  sarjat[b].FirstBib = 201;
  Lisaa(b, 201, "Anna");
  Lisaa(b, 202, "Bea");
  sarjat[b].Laststart = K10_30 + 4 * MINUUTTI;
  sarjat[a].FirstBib = 101;
  // D21 is made the last used class, so the dialog must open with its values and not those of H21,
  // which comes first.
  viimeisin_sarja = b;
  Varanumerot = 2;
  Avaa("OLETUS_AJAT", DlgOletusAjat, [&](HWND d) {
    EXPECT_EQ(Teksti(d, OA_ENS_NUMERO), "201");
    EXPECT_EQ(Teksti(d, OA_LAHTOAIKA), "10:30:00.00");
    EXPECT_EQ(Teksti(d, OA_LAHTOVALI), "60");
    EXPECT_EQ(Teksti(d, OA_RINNAKKAIN), "1");
    EXPECT_EQ(Teksti(d, OA_VARANUMEROT), "2");
    // (2 + 1) numbers x 60 s.
    EXPECT_EQ(Teksti(d, OA_VARAAIKA), "0:03:00");
    // The highest class is the last one: 2 + 201 - 1 and its last start.
    EXPECT_EQ(Teksti(d, OA_VIIM_NUMERO), "202");
    EXPECT_EQ(Teksti(d, OA_VIIM_LAHTO), "10:34:00.00");
    // Counted from the first start shown, 10:34 - 10:30; from the 10:00 of H21 it would be 34
    // minutes.
    EXPECT_EQ(Teksti(d, OA_KESTO), "0:04:00.00");
    EXPECT_TRUE(IsDlgButtonChecked(d, OA_KAIKKI) == BST_CHECKED);
    pftest::SavePicture(d, "oletusajat");
  });
}

TEST_F(Lahtoaikadialogit, OletusajatVaraaikaSeuraaKirjoitusta) {
  Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  Avaa("OLETUS_AJAT", DlgOletusAjat, [&](HWND d) {
    // The field takes minutes and seconds as well as plain seconds: 1:15 is 75. The free time must
    // follow without pressing LASKE.
    pftest::TypeText(d, OA_LAHTOVALI, "1:15");
    pftest::TypeText(d, OA_VARANUMEROT, "3");
    // (3 + 1) x 75 s.
    EXPECT_EQ(Teksti(d, OA_VARAAIKA), "0:05:00");
  });
}

TEST_F(Lahtoaikadialogit, OletusajatLaskeAntaaNumerotJaAjat) {
  // H21 has no start time and takes the one given in the dialog, while D21 has its own and must
  // keep it. Neither has an interval, so both get the dialog's.
  const int a = Sarja_Saannolla("H21", 1, 0, 0, 0);
  const int b = Sarja_Saannolla("D21", 1, K10_30, 0, 0);
  ASSERT_GE(b, 1);
  for (int i = 0; i < 5; ++i) Lisaa(a, 1 + i, ("H" + std::to_string(i)).c_str());
  for (int i = 0; i < 3; ++i) Lisaa(b, 1 + i, ("D" + std::to_string(i)).c_str());
  viimeisin_sarja = a;
  Avaa("OLETUS_AJAT", DlgOletusAjat, [&](HWND d) {
    SetDlgItemText(d, OA_ENS_NUMERO, "101");
    SetDlgItemText(d, OA_LAHTOAIKA, "10:00:00.00");
    SetDlgItemText(d, OA_LAHTOVALI, "0:30");
    SetDlgItemText(d, OA_RINNAKKAIN, "1");
    SetDlgItemText(d, OA_VARANUMEROT, "2");
    pftest::Click(d, OA_LASKE);
    // D21 follows after 5 competitors and 2 free numbers: 108..110.
    EXPECT_EQ(Teksti(d, OA_VIIM_NUMERO), "110");
    // D21 keeps its first start: 10:30 + (3 + 2) x 30 s.
    EXPECT_EQ(Teksti(d, OA_VIIM_LAHTO), "10:32:30.00");
    EXPECT_EQ(Teksti(d, OA_KESTO), "0:32:30.00");
  });
  EXPECT_EQ(sarjat[a].FirstBib, 101);
  EXPECT_EQ(sarjat[a].Firststart, K10_00);
  // The free numbers take start times too: (5 + 2) x 30 s = 210 s after 10:00.
  EXPECT_EQ(sarjat[a].Laststart, K10_00 + 210000);
  // 101 + 5 competitors + 2 free numbers = 108.
  EXPECT_EQ(sarjat[b].FirstBib, 108);
  EXPECT_EQ(sarjat[b].Firststart, K10_30);
  EXPECT_EQ(sarjat[b].Interval, 30);
  EXPECT_EQ(Varanumerot, 2);
  EXPECT_EQ(lahtovali_oletus, 30);
  EXPECT_EQ(rinnakkain_oletus, 1);
  // The rule the dialog set: bib 105 at 10:02:00, bib 100 at 09:59:30.
  EXPECT_EQ(Lahtoaika_Numerolle(105, a), 36120000);
  // The rule also reaches back before the first bib: (100 - 101) x 30 s is half a minute before
  // 10:00.
  EXPECT_EQ(Lahtoaika_Numerolle(100, a), 35970000);
}

TEST_F(Lahtoaikadialogit, OletusajatVapaatOhittaaArvotunMuttaNumerotKuluvat) {
  const int a = Sarja_Saannolla("A", 1, K10_00, 0, 0);
  const int b = Sarja_Saannolla("B", 1, K10_00, 45, 1);
  const int c = Sarja_Saannolla("C", 1, K10_00, 0, 0);
  ASSERT_GE(c, 1);
  for (int i = 0; i < 4; ++i) Lisaa(a, 1 + i, ("A" + std::to_string(i)).c_str());
  for (int i = 0; i < 6; ++i) Lisaa(b, 1 + i, ("B" + std::to_string(i)).c_str());
  Lisaa(c, 1, "C0");
  sarjat[b].FirstBib = 500;
  // This flag alone sets B apart from the other two: with OA_VAPAAT, a drawn class keeps its first
  // bib and interval.
  sarjat[b].LiputA |= SARJA_A_ARVOTTU;
  viimeisin_sarja = a;
  Avaa("OLETUS_AJAT", DlgOletusAjat, [&](HWND d) {
    SetDlgItemText(d, OA_ENS_NUMERO, "1");
    SetDlgItemText(d, OA_LAHTOVALI, "20");
    SetDlgItemText(d, OA_VARANUMEROT, "0");
    CheckRadioButton(d, OA_KAIKKI, OA_VAPAAT, OA_VAPAAT);
    pftest::Click(d, OA_LASKE);
  });
  EXPECT_EQ(sarjat[a].FirstBib, 1);
  EXPECT_EQ(sarjat[b].FirstBib, 500);
  EXPECT_EQ(sarjat[b].Interval, 45);
  // B is skipped but its six competitors still use up numbers: 1 + 4 + 6 = 11, not 5.
  EXPECT_EQ(sarjat[c].FirstBib, 11);
  EXPECT_EQ(sarjat[c].Interval, 20);
  // The choice survives to the next opening.
  Avaa("OLETUS_AJAT", DlgOletusAjat, [&](HWND d) {
    EXPECT_TRUE(IsDlgButtonChecked(d, OA_VAPAAT) == BST_CHECKED);
    // The choice outlives the dialog, so it is set back to OA_KAIKKI for the tests that follow;
    // one of them expects it on opening.
    CheckRadioButton(d, OA_KAIKKI, OA_VAPAAT, OA_KAIKKI);
    pftest::Click(d, OA_LASKE);
  });
}

TEST_F(Lahtoaikadialogit, OletusajatSiirtaaYhdenLahtoajan) {
  const int a = Sarja_Saannolla("H21", 1, K10_00, 0, 0);
  const int v = Sarja_Saannolla("VIESTI", 1, K10_00, 0, 0);
  const int m = Sarja_Saannolla("M", 1, 9 * 3600000, 0, 0);
  ASSERT_GE(m, 1);
  // The flag makes this a relay class, so its entry is counted among the teams and not the
  // competitors.
  sarjat[v].LiputC |= SARJA_C_VIESTIN_SARJA;
  const int k1 = Lisaa(a, 1, "Eka");
  const int k2 = Lisaa(a, 2, "Toka");
  const int k3 = Lisaa(a, 3, "Puolisekunti");
  const int j1 = Lisaa(v, 4, "Joukkue");
  K(k1).Starttime = K10_00;
  K(k2).Starttime = K10_00;
  // Half a second off the time to be collected: only an exact match counts, so this start must
  // stay where it is.
  K(k3).Starttime = K10_00 + 500;
  K(j1).Starttime = K10_00;
  Avaa("OLETUS_AJAT", DlgOletusAjat, [&](HWND d) {
    SetDlgItemText(d, OA_VANHA_AIKA, "10:00:00.00");
    pftest::Click(d, OA_KERAA);
    EXPECT_EQ(Teksti(d, OA_URHEILIJOITA), "2");
    EXPECT_EQ(Teksti(d, OA_JOUKKUEITA), "1");
    SetDlgItemText(d, OA_UUSI_AIKA, "10:30:00.00");
    pftest::Click(d, OA_ASETA);
    // The counts are taken again for the old time after the move, and no competitor starts then
    // any more.
    EXPECT_EQ(Teksti(d, OA_URHEILIJOITA), "0");
  });
  EXPECT_EQ(K(k1).Starttime, static_cast<std::uint32_t>(K10_30));
  EXPECT_EQ(K(k2).Starttime, static_cast<std::uint32_t>(K10_30));
  EXPECT_EQ(K(j1).Starttime, static_cast<std::uint32_t>(K10_30));
  EXPECT_EQ(K(k3).Starttime, static_cast<std::uint32_t>(K10_00 + 500));
  // A class whose first start equals the old time moves along with its competitors; M, with a
  // first start at 9:00, does not.
  EXPECT_EQ(sarjat[a].Firststart, K10_30);
  EXPECT_EQ(sarjat[v].Firststart, K10_30);
  EXPECT_EQ(sarjat[m].Firststart, 9 * 3600000);
}

// ---- SIIRTO -------------------------------------------------------------------------

struct Siirtotapaus {
  const char* nimi;
  const char* muutos;
  bool arvottu;
  std::int32_t ensimmainen;  // the class's first start after
  std::int32_t viimeinen;    // and its last start
  std::uint32_t lahto1;      // the competitor who started at 10:00
};

TEST_F(Lahtoaikadialogit, SiirtoSiirtaaRuksattujenSarjojenLahdot) {
  // All three cases move the competitors, but only a drawn class has its own range changed, and
  // then only outwards. Five minutes earlier takes the first start to 9:55 and leaves the last at
  // 10:01. Five minutes later leaves the first at 10:00 and takes the last to 10:01 + 5 min =
  // 10:06, or 36360000.
  const Siirtotapaus tapaukset[] = {
      {"aiemmaksi arvottu", "-0:05:00", true, 35700000, 36060000, 35700000},
      {"myohemmaksi arvottu", "+0:05:00", true, K10_00, 36360000, 36300000},
      {"arvomaton", "-0:05:00", false, K10_00, 36060000, 35700000},
  };
  int n = 0;
  for (const Siirtotapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    ++n;
    // The tables last through all the cases, so each round makes classes with new codes: H1 and
    // D1, then H2 and D2.
    const int a = Sarja_Saannolla(("H" + std::to_string(n)).c_str(), 1, K10_00, 60, 1);
    const int b = Sarja_Saannolla(("D" + std::to_string(n)).c_str(), 1, K10_00, 60, 1);
    ASSERT_GE(b, 1);
    if (t.arvottu) sarjat[a].LiputA |= SARJA_A_ARVOTTU;
    const int k1 = Lisaa(a, 1, "Eka");
    const int k2 = Lisaa(a, 2, "Toka");
    const int poissa = Lisaa(a, 3, "Poissa");
    const int ajaton = Lisaa(a, 4, "Ajaton");
    const int toinen = Lisaa(b, 5, "Toinen");
    K(k1).Starttime = K10_00;
    K(k2).Starttime = K10_00 + MINUUTTI;
    K(poissa).Starttime = K10_00 + 2 * MINUUTTI;
    // A competitor who did not start keeps the old time, so that a shift touches only those still
    // in the start order.
    K(poissa).Flags |= TILA_DNS;
    // EI_AIKAA is a mark and not a time; adding the shift to it would make a false start time out
    // of it.
    K(ajaton).Starttime = EI_AIKAA;
    K(toinen).Starttime = K10_00;
    // 10:01, the start of the second competitor; the later time of the absent one is not counted
    // in.
    sarjat[a].Laststart = 36060000;
    Avaa("SIIRTO", DlgSiirto, [&](HWND d) {
      // The id of a box is the base id plus the class index. Its presence is checked first, as
      // ticking a missing box would do nothing and show only later as a wrong count.
      ASSERT_NE(GetDlgItem(d, SVALINTA_RUUDUT + a), nullptr);
      CheckDlgButton(d, SVALINTA_RUUDUT + a, BST_CHECKED);
      SetDlgItemText(d, SII_MUUTOS, t.muutos);
      pftest::Click(d, SII_MUUTA);
      // Two of the four in the class: the absent one and the one without a time are left out of
      // the count as well.
      EXPECT_EQ(Teksti(d, SII_MUUTETTU), "2");
    });
    EXPECT_EQ(K(k1).Starttime, t.lahto1);
    EXPECT_EQ(K(poissa).Starttime, static_cast<std::uint32_t>(K10_00 + 2 * MINUUTTI));
    EXPECT_EQ(K(ajaton).Starttime, static_cast<std::uint32_t>(EI_AIKAA));
    // The class that was not ticked stays at 10:00, although its competitor started at the very
    // same time.
    EXPECT_EQ(K(toinen).Starttime, static_cast<std::uint32_t>(K10_00));
    EXPECT_EQ(sarjat[a].Firststart, t.ensimmainen);
    EXPECT_EQ(sarjat[a].Laststart, t.viimeinen);
  }
}

TEST_F(Lahtoaikadialogit, SiirtoNapitRuksaavatKeskenJaValmiit) {
  const int a = Sarja_Saannolla("VALMIS", 1, K10_00, 60, 1);
  const int b = Sarja_Saannolla("KESKEN", 1, K10_00, 60, 1);
  ASSERT_GE(b, 1);
  // This flag is what the buttons go by when they tell finished classes from unfinished ones.
  sarjat[a].LiputA |= SARJA_A_VALMIS;
  const int ka = Lisaa(a, 1, "Valmis");
  const int kb = Lisaa(b, 2, "Kesken");
  K(ka).Starttime = K10_00;
  K(kb).Starttime = K10_00;
  auto ruksattu = [](HWND d, int s) { return IsDlgButtonChecked(d, SVALINTA_RUUDUT + s) == BST_CHECKED; };
  Avaa("SIIRTO", DlgSiirto, [&](HWND d) {
    // Ticks the unfinished class and leaves the finished one without a tick.
    pftest::Click(d, SII_KESKEN);
    EXPECT_FALSE(ruksattu(d, a));
    EXPECT_TRUE(ruksattu(d, b));
    pftest::Click(d, SII_KAIKKI);
    EXPECT_TRUE(ruksattu(d, a));
    EXPECT_TRUE(ruksattu(d, b));
    // With both ticked, this takes the tick from the finished class and leaves the other, so the
    // shift below reaches only KESKEN.
    pftest::Click(d, SII_VALMIIT);
    EXPECT_FALSE(ruksattu(d, a));
    EXPECT_TRUE(ruksattu(d, b));
    pftest::SavePicture(d, "siirto");
    // A change without a sign moves the starts later, here by one minute.
    SetDlgItemText(d, SII_MUUTOS, "1:00");
    pftest::Click(d, SII_MUUTA);
    EXPECT_EQ(Teksti(d, SII_MUUTETTU), "1");
    pftest::Click(d, SII_JOKAINEN);
    EXPECT_FALSE(ruksattu(d, b));
  });
  EXPECT_EQ(K(ka).Starttime, static_cast<std::uint32_t>(K10_00));
  EXPECT_EQ(K(kb).Starttime, static_cast<std::uint32_t>(K10_00 + MINUUTTI));
}

// ---- TAKAAAJO --------------------------------------------------------------------------

class Takaaajodialogi : public Lahtoaikadialogit {
 protected:
  // H21 with results 30:00.0, 30:45.3 and 36:10.0, first bib 100, last start
  // 10:03:00; three gates.
  void Lahde() {
    lahde_ = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
    // On failure this returns only from Lahde; the test that called it goes on.
    ASSERT_GE(lahde_, 1);
    sarjat[lahde_].FirstBib = 100;
    sarjat[lahde_].Laststart = K10_00 + 3 * MINUUTTI;
    sarjat[lahde_].Leader = 1800000;
    // Milliseconds, and not in order of result: the best time is in the second slot, so the dialog
    // has to sort them. The gaps to the best are 45.3 s and 370 s.
    const std::int32_t tulokset[] = {1845300, 1800000, 2170000};
    const char* nimet[] = {"Toinen Tapio", "Eka Eemeli", "Kolmas Kalle"};
    for (int i = 0; i < 3; ++i) {
      k_[i] = Lisaa(lahde_, 100 + i, nimet[i], "Seura");
      K(k_[i]).Totaltime = tulokset[i];
    }
    Karsinat = 3;
    Ratoja = 8;
    viimeisin_sarja = lahde_;
  }
  int lahde_ = -1;
  int k_[3] = {-1, -1, -1};
};

TEST_F(Takaaajodialogi, TakaaAjoLaskeeAalloittainAvattaessa) {
  Lahde();
  Avaa("TAKAAAJO", DlgTakaaajo, [&](HWND d) {
    EXPECT_EQ(Teksti(d, TA_EDELLINEN_NUMERO), "100");
    // The rows below are numbered on from this bib in the order of results, so the old bibs 100 to
    // 102 are not carried over.
    EXPECT_EQ(Teksti(d, TA_ENS_NUMERO), "102");
    EXPECT_EQ(Teksti(d, TA_EDELLINEN_LAHTO), "10:03:00");
    EXPECT_EQ(Teksti(d, TA_LAHTOAIKA), "10:05:00");
    EXPECT_EQ(Teksti(d, TA_JATKOON), "3");
    EXPECT_EQ(Teksti(d, TA_UUSI_KOODI), "H21P");
    const std::vector<std::string> rivit = Rivit(d, TA_JARJESTYS);
    ASSERT_EQ(rivit.size(), 3u);
    // The columns are bib, lane, start time and offset from the first start. The lanes run through
    // the three gates: 1, 2, 3.
    EXPECT_EQ(Kentat(rivit[0]), (std::vector<std::string>{"102", "1", "10:05:00", "00:00"}));
    // The gap of 45.3 s loses its tenths: 10:05:00 + 45 s.
    EXPECT_EQ(Kentat(rivit[1]), (std::vector<std::string>{"103", "2", "10:05:45", "00:45"}));
    // The gap is 370 s, or 6:10, but those this far behind start together in a wave at 6:00, hence
    // 10:11:00.
    EXPECT_EQ(Kentat(rivit[2]), (std::vector<std::string>{"104", "3", "10:11:00", "06:00"}));
    EXPECT_NE(rivit[0].find("Eka Eemeli"), std::string::npos);
    EXPECT_EQ(Teksti(d, TA_KESTO), "06:00");
    EXPECT_EQ(Rivit(d, TA_TULOKSET).size(), 3u);
    // An order computed on opening can be accepted at once. Recomputing becomes possible only when
    // some input has changed.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, TA_HYVAKSY)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, TA_UUDISTA)));
    pftest::SavePicture(d, "takaaajo");
  });
}

TEST_F(Takaaajodialogi, HyvaksyntaKopioiKohdesarjaan) {
  Lahde();
  const int kohde = Tee_Testisarja("H21P", 1);
  ASSERT_GE(kohde, 1);
  // The start is proposed after the last class in class order, now H21P.
  sarjat[kohde].Laststart = K10_00 + 3 * MINUUTTI;
  Avaa("TAKAAAJO", DlgTakaaajo, [&](HWND d) {
    const int kohta = Sarakkeen_Kohta(d, TA_KOHDE, kohde);
    ASSERT_GE(kohta, 0);
    pftest::ChooseComboItem(d, TA_KOHDE, kohta);
    pftest::Click(d, TA_HYVAKSY);
    EXPECT_EQ(Teksti(d, TA_VIESTI), "Lähtöjärjestys on tehty");
    // Once accepted, the same order cannot be copied a second time, and the start list can now be
    // printed.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, TA_HYVAKSY)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, TA_LAHTOLISTA)));
  });
  // The target is empty and the order up to date, so nothing is asked.
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(sarjat[kohde].Athletes, 3);
  EXPECT_TRUE(Sarja_Arvottu(sarjat[kohde]));
  std::vector<std::vector<std::int32_t>> kopiot;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k != nullptr && k->ClassID == kohde)
      kopiot.push_back({k->Bib, static_cast<std::int32_t>(k->Starttime), k->Penalty, k->Lane});
  }
  // The slots need not follow the start order. With the bib first in each row, sorting puts the
  // copies in bib order.
  std::sort(kopiot.begin(), kopiot.end());
  // 10:05:00 is 36300000, and the offsets 45000 and 360000 are added to it. Penalty carries the
  // whole earlier result, so the 0.3 s dropped from the start time remains there.
  EXPECT_EQ(kopiot, (std::vector<std::vector<std::int32_t>>{{102, 36300000, 1800000, 1},
                                                             {103, 36345000, 1845300, 2},
                                                             {104, 36660000, 2170000, 3}}));
}

TEST_F(Takaaajodialogi, KieltavaVastausJattaaLahtoajatEnnalleen) {
  Lahde();
  const int kohde = Tee_Testisarja("H21P", 1);
  ASSERT_GE(kohde, 1);
  // Starts half a minute apart, so that an overwritten or swapped time would show at the end.
  for (int i = 0; i < 3; ++i) K(k_[i]).Starttime = K10_00 + i * 30000;
  Avaa("TAKAAAJO", DlgTakaaajo, [&](HWND d) {
    // Changed input, not recomputed: the question, answered no.
    pftest::TypeText(d, TA_LAHTOAIKA, "11:00:00");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, TA_UUDISTA)));
    pftest::ChooseComboItem(d, TA_KOHDE, Sarakkeen_Kohta(d, TA_KOHDE, kohde));
    // The answer is queued before the click, because the question comes up and is answered while
    // the click is being handled.
    vastaaja_.Queue(IDNO);
    pftest::Click(d, TA_HYVAKSY);
    EXPECT_EQ(Teksti(d, TA_VIESTI), "Lähtöjärjestyksen teko keskeytetty");
    // Into the source itself, which has competitors: the second question, no.
    pftest::Click(d, TA_UUDISTA);
    pftest::ChooseComboItem(d, TA_KOHDE, Sarakkeen_Kohta(d, TA_KOHDE, lahde_));
    vastaaja_.Queue(IDNO);
    pftest::Click(d, TA_HYVAKSY);
    EXPECT_EQ(Teksti(d, TA_VIESTI), "Lähtöjärjestyksen teko keskeytetty");
  });
  // The texts are in the order they were asked, one for each click on accept.
  EXPECT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Lasketaanko silti lähtöjärjestys?", "Lisätäänkö silti?"}));
  EXPECT_EQ(sarjat[kohde].Athletes, 0);
  EXPECT_FALSE(Sarja_Arvottu(sarjat[lahde_]));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(K(k_[i]).Starttime, static_cast<std::uint32_t>(K10_00 + i * 30000));
  // The source was the target of the second try, so its bibs too must be as they were: 100, 101
  // and 102.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(K(k_[i]).Bib, 100 + i);
}

TEST_F(Takaaajodialogi, TasavalinenParasViimeisena) {
  Lahde();
  Avaa("TAKAAAJO", DlgTakaaajo, [&](HWND d) {
    pftest::Click(d, TA_TASAVALI);
    // The click lets the dialog react and enable the interval field; CheckDlgButton then fixes the
    // state of the box without sending a command.
    CheckDlgButton(d, TA_TASAVALI, BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, TA_LAHTOVALI)));
    CheckRadioButton(d, TA_PARAS_ENSIN, TA_PARAS_VIIMEISENA, TA_PARAS_VIIMEISENA);
    SetDlgItemText(d, TA_LAHTOVALI, "30");
    pftest::Click(d, TA_UUDISTA);
    const std::vector<std::string> rivit = Rivit(d, TA_JARJESTYS);
    ASSERT_EQ(rivit.size(), 3u);
    // The order is turned round, so the slowest result starts first. With equal intervals the lane
    // column is empty and the results no longer affect the offsets.
    EXPECT_EQ(Kentat(rivit[0]), (std::vector<std::string>{"102", "", "10:05:00", "00:00"}));
    // The third starts two intervals after the first: 2 x 30 s.
    EXPECT_EQ(Kentat(rivit[2]), (std::vector<std::string>{"104", "", "10:06:00", "01:00"}));
    EXPECT_NE(rivit[0].find("Kolmas Kalle"), std::string::npos);
    EXPECT_NE(rivit[2].find("Eka Eemeli"), std::string::npos);
    EXPECT_EQ(Teksti(d, TA_KESTO), "01:00");
  });
}

TEST_F(Takaaajodialogi, SiirtyminenKysyyKeskenHyvaksynnan) {
  Lahde();
  const int toinen = Sarja_Saannolla("D21", 1, K10_30, 30, 1);
  ASSERT_GE(toinen, 1);
  Avaa("TAKAAAJO", DlgTakaaajo, [&](HWND d) {
    // Yes means the user still wants to accept the order, so the dialog stays at this class and
    // only says what is left to do.
    vastaaja_.Queue(IDYES);
    pftest::Click(d, TA_SEURAAVA);
    EXPECT_EQ(Teksti(d, TA_VIESTI), "Arvontaa ei ole vielä hyväksytty");
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, TA_LAHDE)), lahde_);
    // No gives up the order and moves on. D21 has no competitors, so the list there is empty.
    vastaaja_.Queue(IDNO);
    pftest::Click(d, TA_SEURAAVA);
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, TA_LAHDE)), toinen);
    EXPECT_EQ(Teksti(d, TA_VIESTI), "Kaikki ilman tulosta");
    EXPECT_TRUE(Rivit(d, TA_JARJESTYS).empty());
  });
  EXPECT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Hyväksytkö arvonnan?", "Hyväksytkö arvonnan?"}));
}

TEST_F(Takaaajodialogi, EdellisenSarjanTiedotYliVuorokauden) {
  Lahde();
  const int viimeinen = Sarja_Saannolla("D21", 1, K10_30, 30, 1);
  ASSERT_GE(viimeinen, 1);
  Lisaa(viimeinen, 57, "Viimeinen");
  // A day and 10:07:00: shown in the day, proposed rounded down.
  sarjat[viimeinen].Laststart = 86400000 + K10_00 + 7 * MINUUTTI;
  Avaa("TAKAAAJO", DlgTakaaajo, [&](HWND d) {
    // The class index travels in lParam, where a real button would have its window handle.
    SendMessage(d, WM_COMMAND, TA_EDELLISEN_TIEDOT, lahde_);
    EXPECT_EQ(Teksti(d, TA_EDELLINEN_LAHTO), "10:07:00");
    EXPECT_EQ(Teksti(d, TA_LAHTOAIKA), "10:05:00");
    // The number is still that of H21, although the last start came from D21, whose competitor has
    // bib 57.
    EXPECT_EQ(Teksti(d, TA_EDELLINEN_NUMERO), "100");
  });
}

// A discipline number, the boxes it must tick when the dialog opens, and the offsets that follow
// from them.
struct Lajitapaus {
  const char* nimi;
  std::uint8_t alalaji;
  bool puolitus;
  bool katko;
  bool pyoristys;
  const char* toinen;   // offset of the second
  const char* kolmas;   // and of the third
};

TEST_F(Takaaajodialogi, AlalajiValitseeAikaeronKasittelyn) {
  // Halving takes 45.3 s to 22.65 s, which rounds to 23, and 370 s to 185 s, or 3:05, which is
  // below the 6:00 of the wave. Without halving the same gaps give 45 s and the 6:00 at which the
  // wave starts.
  const Lajitapaus tapaukset[] = {
      {"takaa-ajo", 10, false, true, false, "00:45", "06:00"},
      {"ampumahiihto", 31, true, false, true, "00:23", "03:05"},
      {"muu", 0, false, false, false, "00:45", "06:00"},
  };
  Lahde();
  // A fourth competitor without a result: counted among the competitors, but not among those going
  // on, and enough to tick the box for missing results.
  Lisaa(lahde_, 103, "Ilman Tulosta", "Seura");
  for (const Lajitapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Set before each opening, as the boxes are checked right after the dialog has come up.
    sarjat[lahde_].Sporttype_Discipline = t.alalaji;
    Avaa("TAKAAAJO", DlgTakaaajo, [&](HWND d) {
      EXPECT_EQ(IsDlgButtonChecked(d, TA_PUOLITUS) == BST_CHECKED, t.puolitus);
      EXPECT_EQ(IsDlgButtonChecked(d, TA_KATKO) == BST_CHECKED, t.katko);
      EXPECT_EQ(IsDlgButtonChecked(d, TA_PYORISTYS) == BST_CHECKED, t.pyoristys);
      EXPECT_TRUE(IsDlgButtonChecked(d, TA_PUUTTEITA) == BST_CHECKED);
      EXPECT_EQ(Teksti(d, TA_URHEILIJOITA), "4");
      EXPECT_EQ(Teksti(d, TA_JATKOON), "3");
      const std::vector<std::string> rivit = Rivit(d, TA_JARJESTYS);
      ASSERT_EQ(rivit.size(), 3u);
      EXPECT_EQ(Kentat(rivit[1]).back(), t.toinen);
      EXPECT_EQ(Kentat(rivit[2]).back(), t.kolmas);
    });
    // The halving is also kept in the class flags. The last case follows one that set the flag, so
    // it shows that the flag is cleared again.
    EXPECT_EQ((sarjat[lahde_].LiputD & SARJA_D_TULOS_PUOLITETAAN) != 0, t.puolitus);
  }
}

TEST_F(Takaaajodialogi, ToinenAaltoEiAlitaEnsimmaista) {
  Lahde();
  Avaa("TAKAAAJO", DlgTakaaajo, [&](HWND d) {
    // The third is 370 s behind and so past this limit too; 3:00 as such would send that
    // competitor off ahead of the first wave.
    SetDlgItemText(d, TA_AALTO2_RAJA, "04:00");
    SetDlgItemText(d, TA_AALTO2_LAHTO, "03:00");
    pftest::Click(d, TA_UUDISTA);
    const std::vector<std::string> rivit = Rivit(d, TA_JARJESTYS);
    ASSERT_EQ(rivit.size(), 3u);
    // The second wave is raised to the first wave's start, 6:00.
    EXPECT_EQ(Kentat(rivit[2]).back(), "06:00");
  });
}

TEST_F(Takaaajodialogi, IlmanTuloksiaEiLasketa) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
  ASSERT_GE(s, 1);
  Lisaa(s, 1, "Ei Tulosta");
  viimeisin_sarja = s;
  Avaa("TAKAAAJO", DlgTakaaajo, [&](HWND d) {
    EXPECT_EQ(Teksti(d, TA_VIESTI), "Kaikki ilman tulosta");
    EXPECT_TRUE(Rivit(d, TA_JARJESTYS).empty());
    // With no order computed there is nothing to copy, so accepting stays disabled.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, TA_HYVAKSY)));
  });
}

TEST_F(Takaaajodialogi, UusiSarjaHyvaksyntaJaPoisto) {
  Lahde();
  Avaa("TAKAAAJO", DlgTakaaajo, [&](HWND d) {
    // The command is sent straight to the dialog. As the order is not yet accepted, it answers
    // with a message.
    SendMessage(d, WM_COMMAND, TA_LAHTOLISTA, 0);
    EXPECT_EQ(Teksti(d, TA_VIESTI), "Muutosten vaikutus laskematta");
    pftest::Click(d, TA_UUSI_SARJA);
    const int uusi = Valitun_Kohteen_Data(GetDlgItem(d, TA_KOHDE));
    ASSERT_GE(uusi, 1);
    ASSERT_NE(uusi, lahde_);
    // Class and Classname are compared by length and not as C strings: the code is the source's
    // with P added, and the twelfth character of the name is a blank.
    EXPECT_EQ(std::string(sarjat[uusi].Class, 4), "H21P");
    EXPECT_EQ(std::string(sarjat[uusi].Classname, 12), "H21 Pursuit ");
    EXPECT_EQ(sarjat[uusi].Sporttype_Discipline, 10);
    // The starts come from the offsets of the results, so the new class has no fixed interval.
    EXPECT_EQ(sarjat[uusi].Interval, 0);
    // Adding a class must not change which one the order is computed from.
    EXPECT_EQ(Valitun_Kohteen_Data(GetDlgItem(d, TA_LAHDE)), lahde_);
    pftest::Click(d, TA_UUSI_SARJA);
    // A second press finds the class just made and tells its place in the order instead of making
    // another with the same code.
    EXPECT_EQ(Teksti(d, TA_VIESTI), "Sarja on jo olemassa järjestyksessä 2");
    pftest::Click(d, TA_HYVAKSY);
    EXPECT_EQ(Teksti(d, TA_VIESTI), "Lähtöjärjestys on tehty");
    EXPECT_EQ(sarjat[uusi].Athletes, 3);
    pftest::Click(d, TA_POISTA);
    // Only the three copies in the target are removed; the count checked after the dialog shows
    // the source still has its own three.
    EXPECT_EQ(Teksti(d, TA_VIESTI), "Poistettu 3 urheilijaa");
    EXPECT_EQ(sarjat[uusi].Athletes, 0);
  });
  EXPECT_EQ(sarjat[lahde_].Athletes, 3);
}

TEST_F(Takaaajodialogi, LahtolistaTulostaaJonotTaiPortit) {
  Lahde();
  const int kohde = Tee_Testisarja("H21P", 1);
  ASSERT_GE(kohde, 1);
  sarjat[kohde].Laststart = K10_00 + 3 * MINUUTTI;
  const std::string polku = Polku("tuloste.txt");
  Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
  Sivu = 64;
  // Binary mode, so that the line ends reach the file just as they are set below and the text can
  // be compared byte by byte.
  tulostustiedosto = std::fopen(polku.c_str(), "wb");
  ASSERT_NE(tulostustiedosto, nullptr);
  // Three bytes are copied, the end zero included, while the length counts only the two that are
  // printed.
  std::memcpy(rivinloppu, "\r\n", 3);
  rivinlopun_pituus = 2;
  std::string jonot, portit;
  Avaa("TAKAAAJO", DlgTakaaajo, [&](HWND d) {
    pftest::ChooseComboItem(d, TA_KOHDE, Sarakkeen_Kohta(d, TA_KOHDE, kohde));
    pftest::Click(d, TA_HYVAKSY);
    // Side by side (three gates fit): the start queues.
    SendMessage(d, WM_COMMAND, TA_LAHTOLISTA, 0);
    // The file is read back by name while still open for writing, so the buffered text has to be
    // written out first.
    std::fflush(tulostustiedosto);
    jonot = Lue_Tiedosto(polku);
    CheckDlgButton(d, TA_RINNAN, BST_UNCHECKED);
    SendMessage(d, WM_COMMAND, TA_LAHTOLISTA, 0);
    std::fflush(tulostustiedosto);
    // The second list is appended to the same file, so the part already read is cut off by its
    // length.
    portit = Lue_Tiedosto(polku).substr(jonot.size());
  });
  // Printing is turned off and the page state set back, so that later tests do not go on writing
  // to this file.
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  Sivu = 64;
  tulostusrivi = EI_ARKKIA;
  // The queues in start order: bib, name, seconds from the first start, the time at the lane's column.
  EXPECT_NE(jonot.find("Lähtöjonot"), std::string::npos);
  const std::size_t eka = jonot.find(" 102  Eka Eemeli");
  const std::size_t kolmas = jonot.find(" 104  Kolmas Kalle");
  ASSERT_NE(eka, std::string::npos);
  ASSERT_NE(kolmas, std::string::npos);
  EXPECT_LT(eka, kolmas);
  // 6:00 is given as 360 seconds. The 21 blanks after it are the columns of the earlier lanes, as
  // this competitor starts from the third: 18 + 14 + 3 + 21 = 56 characters.
  EXPECT_EQ(jonot.substr(kolmas, 56), " 104  Kolmas Kalle              360" + std::string(21, ' '));
  // Each gate a list of its own, closed by a line of '='.
  const std::string viiva = std::string(148, '=') + "\r\n\r\n";
  std::size_t kohta = 0;
  for (const char* portti : {"Portti 1", "Portti 2", "Portti 3"}) {
    SCOPED_TRACE(portti);
    // The search goes on from where the last one ended, so the gates must come in order, each
    // heading followed by a closing line before the next gate is looked for.
    kohta = portit.find(portti, kohta);
    ASSERT_NE(kohta, std::string::npos);
    kohta = portit.find(viiva, kohta);
    ASSERT_NE(kohta, std::string::npos);
  }
}

}  // namespace
