// The leg standings window "Osuudet", opened for real with relay teams.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "competitors/joukkuedialogit.h"
#include "competitors/joukkueet.h"
#include "competitors/kortin_sivut.h"
#include "competitors/osuudet.h"
#include "competitors/urheilijakortti.h"
#include "frame/komennot.h"
#include "frame/viestitaulu.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"
#include "racedata/tulostus.h"

namespace {

// Ten o'clock in milliseconds since midnight, 10 * 3600 * 1000. Leg times in these tests are
// milliseconds too, so 600000 is ten minutes.
constexpr std::int32_t K10_00_00 = 36000000;

// Fixture with two halves. Viesti and Joukkue fill the class and competitor tables. Avaa then
// opens the window and runs a script that works its controls through Valitse_Sarja and Osuudelle,
// and reads the result back with Teksti, Solu and Jarjestys. Race data and settings are put in
// place before Avaa, so the window starts from them.
class Osuudet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    kortin_kilpailija = EI_KORTTIA;
    // The separators are program-wide globals, so their values are kept here before being
    // replaced. The expected cell texts depend on the fixed ones, for example the blank in front
    // of a zero gap.
    plussaero_ = Plussaero;
    tarkkuus_ = Seurantatarkkuus;
    Plussaero = ' ';
    Seurantatarkkuus = '>';
    nykyinen_sarja = 0;
  }
  void TearDown() override {
    // Scripts capture locals of the test body by reference, and those are gone by now, so the
    // scripts are dropped before anything else is torn down.
    pftest::ClearDialogScripts();
    // Also undoes a change made by the test itself, such as the '+' set in EroKarkeenPlussaerolla.
    Plussaero = plussaero_;
    Seurantatarkkuus = tarkkuus_;
    kortin_kilpailija = EI_KORTTIA;
    Kisatesti::TearDown();
  }

  static void Ajan_Mukaan(Sarja& s) {
    s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    s.Precision = '>';
  }
  // A relay class with its leg classes.
  int Viesti(const char* koodi, int osuuksia) {
    const int v = Tee_Testisarja(koodi);
    EXPECT_GE(v, 1);
    if (v < 1) return -1;
    Sarja& s = sarjat[v];
    Ajan_Mukaan(s);
    s.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    s.LiputC |= SARJA_C_VIESTIN_SARJA;
    s.Legs = static_cast<std::uint8_t>(osuuksia);
    // The number that ties the leg classes to their relay class. It is raised before use, so the
    // first relay of a test gets 1, and two relays in one test never share a group.
    s.RelayGroup = static_cast<std::uint16_t>(++ryhma_);
    s.Sporttype_Discipline = ALALAJI_VIESTI;
    s.Firststart = K10_00_00;
    for (int k = 1; k <= osuuksia; ++k) {
      const std::string osa = std::string(koodi) + "-" + std::to_string(k);
      const int o = Tee_Testisarja(osa.c_str());
      EXPECT_GE(o, 1);
      if (o < 1) return -1;
      Ajan_Mukaan(sarjat[o]);
      sarjat[o].LiputB = SARJATYYPPI_OSUUS;
      sarjat[o].RelayGroup = s.RelayGroup;
      sarjat[o].Legnumber = static_cast<std::uint8_t>(k);
    }
    return v;
  }
  // Writes the name into a fixed-width field: blanks first, then the letters, with no terminating
  // zero added. The name must fit in the field, since the copy length comes from the name alone.
  static void Nimi(int karsina, const char* nimi) {
    Kilpailija& k = *kilpailijat[karsina];
    std::memset(k.Name, ' ', sizeof k.Name);
    std::memcpy(k.Name, nimi, std::strlen(nimi));
  }
  // A team whose runners are "<team> <leg>" with these leg times (0: none yet).
  int Joukkue(int viesti, int numero, const char* nimi, std::vector<std::int32_t> ajat) {
    const int t = Lisaa_Joukkue(viesti, numero, nimi, "", 0, 0);
    EXPECT_GE(t, 0);
    if (t < 0) return -1;
    kilpailijat[t]->Starttime = K10_00_00;
    // Running clock of the team: one runner's finish is the next one's start. With {500000,
    // 510000}, leg 1 runs from 36000000 to 36500000 and leg 2 from there to 37010000. A zero time
    // does not move the clock, so with {512000, 0, 0} legs 2 and 3 both start at 36512000 and get
    // no finish time.
    std::int32_t maali = K10_00_00;
    for (std::size_t i = 0; i < ajat.size(); ++i) {
      const int j = Hae_Osuuden_Juoksija(t, static_cast<int>(i) + 1);
      EXPECT_GE(j, 0);
      if (j < 0) continue;
      Nimi(j, (std::string(nimi) + " " + std::to_string(i + 1)).c_str());
      kilpailijat[j]->Totaltime = ajat[i];
      kilpailijat[j]->Starttime = static_cast<std::uint32_t>(maali);
      if (ajat[i] > 0) {
        maali += ajat[i];
        kilpailijat[j]->Finishtime = static_cast<std::uint32_t>(maali);
      }
      // A timed leg gets rank 1 whatever the other teams ran. That is why two teams with different
      // leg times can both be expected to show "(1.)" as their leg rank.
      kilpailijat[j]->Rank = static_cast<std::int16_t>(ajat[i] > 0 ? 1 : 0);
    }
    return t;
  }

  // Opens the window; the script runs inside it with the window's list.
  void Avaa(const std::function<void(HWND d, HWND lista)>& skripti) {
    // Without this flag, a window that never opened would skip the checks in the script and the
    // test would still pass.
    bool ajettu = false;
    pftest::OnDialog("Osuudet", [&](HWND d) {
      ajettu = true;
      skripti(d, GetDlgItem(d, OSUUDET_LISTA));
    });
    Avaa_Osuudet(nullptr);
    pftest::Pump();
    EXPECT_TRUE(ajettu);
  }
  // Checks the class's box as the operator would (the list follows).
  static void Valitse_Sarja(HWND d, int sarja) {
    // The box's control id is the base id plus the class index. A click toggles, so a box that is
    // already checked is left alone; clicking it would take the class off the list.
    if (IsDlgButtonChecked(d, OSUUDET_SARJAT + sarja) != BST_CHECKED) pftest::Click(d, OSUUDET_SARJAT + sarja);
  }
  // Steps the leg to 1 with the bar's left end, then right to the leg.
  static void Osuudelle(HWND d, int osuus) {
    // Going to the left end first makes the result independent of the leg shown before. The loop
    // then takes osuus - 1 steps, so leg 1 needs none. Asking for more legs than exist is allowed
    // and stops at the last one.
    HWND palkki = GetDlgItem(d, OSUUDET_PALKKI);
    pftest::ClickScrollBar(palkki, SB_TOP);
    for (int l = 1; l < osuus; ++l) pftest::ClickScrollBar(palkki, SB_LINEDOWN);
    pftest::Pump();
  }
  static std::string Teksti(HWND d, int id) {
    char t[300] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static int Riveja(HWND lista) { return static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0)); }
  // Reads a cell as displayed, leading blanks included. LVM_GETITEMTEXT takes the row in wParam
  // and the column in iSubItem; a text over 199 characters would be cut.
  static std::string Solu(HWND lista, int rivi, int sarake) {
    char t[200] = "";
    LVITEM r{};
    r.iSubItem = sarake;
    r.pszText = t;
    r.cchTextMax = sizeof t;
    SendMessage(lista, LVM_GETITEMTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(&r));
    return t;
  }
  // The row's lParam carries the team's competitor index, the same number Joukkue returns. This
  // lets tests identify rows by team after a sort has moved them.
  static int Rivin_Joukkue(HWND lista, int rivi) {
    LVITEM r{};
    r.mask = LVIF_PARAM;
    r.iItem = rivi;
    SendMessage(lista, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&r));
    return static_cast<int>(r.lParam);
  }
  // Team indexes from the top row down, for comparing the whole sort order, and the set of listed
  // teams, in one check.
  static std::vector<int> Jarjestys(HWND lista) {
    std::vector<int> j;
    for (int r = 0; r < Riveja(lista); ++r) j.push_back(Rivin_Joukkue(lista, r));
    return j;
  }
  // Row of the team, or -1 when it is not listed. Look it up again after sorting or changing the
  // selection, as rows move.
  static int Rivi(HWND lista, int joukkue) {
    for (int r = 0; r < Riveja(lista); ++r)
      if (Rivin_Joukkue(lista, r) == joukkue) return r;
    return -1;
  }

  int ryhma_ = 0;
  char plussaero_ = ' ';
  char tarkkuus_ = '>';
  // Being a member, it is in place before the test body starts. It hands out the queued file names
  // and records the prompts shown.
  pftest::ScriptedResponder vastaaja_;
};

// Teams of a 3-leg and a 4-leg class: the leg goes up to 4, where the 3-leg
// teams have empty leg columns and sort as time 0, and the page is named
// after the class and the leg in the web folder.
TEST_F(Osuudet, KolmenJaNeljanOsuudenViestit) {
  const int n21 = Viesti("N21", 3);
  const int m21 = Viesti("M21", 4);
  const int a = Joukkue(n21, 1, "Alku", {600000, 610000, 620000});
  const int b = Joukkue(n21, 2, "Bravo", {605000, 600000, 630000});
  const int c = Joukkue(m21, 11, "Cesar", {500000, 510000, 520000, 530000});
  const int e = Joukkue(m21, 12, "Eetu", {505000, 500000, 530000, 540000});
  // The folder must exist and be in the settings before the window opens, because the window's
  // proposed file name starts with it.
  const std::string www = Polku("www");
  ASSERT_TRUE(CreateDirectory(www.c_str(), nullptr));
  WritePrivateProfileString("Tulostus", "WWWKansio", www.c_str(), ini_polku);

  Avaa([&](HWND d, HWND lista) {
    Valitse_Sarja(d, n21);
    Valitse_Sarja(d, m21);
    ASSERT_EQ(Riveja(lista), 4);
    // Nine is past the end on purpose: eight steps from leg 1 must stop at 4, the leg count of the
    // longer class.
    Osuudelle(d, 9);
    EXPECT_EQ(Teksti(d, OSUUDET_OSUUS), "4");
    int alin = 0, ylin = 0;
    ASSERT_TRUE(GetScrollRange(GetDlgItem(d, OSUUDET_PALKKI), SB_CTL, &alin, &ylin));
    EXPECT_EQ(alin, 1);
    EXPECT_EQ(ylin, 4);
    EXPECT_EQ(GetScrollPos(GetDlgItem(d, OSUUDET_PALKKI), SB_CTL), 4);
    // The three-leg teams: their own name, nothing of leg 4.
    const int ra = Rivi(lista, a);
    EXPECT_EQ(Solu(lista, ra, 3), "Alku");
    for (int s = 4; s <= 7; ++s) EXPECT_EQ(Solu(lista, ra, s), "") << s;
    const int rc = Rivi(lista, c);
    EXPECT_EQ(Solu(lista, rc, 3), "Cesar 4");
    // Changeover time is the sum of the legs so far: 500000 + 510000 + 520000 + 530000 = 2060000
    // ms, or 34 min 20.0 s. Column 6 is the last leg alone, 530000 ms or 8 min 50.0 s.
    EXPECT_EQ(Solu(lista, rc, 4), " 34.20,0 (1.)");
    EXPECT_EQ(Solu(lista, rc, 6), " 8.50,0 (1.)");
    // Column 7 names the next leg's runner, and nobody follows leg 4.
    EXPECT_EQ(Solu(lista, rc, 7), "");
    // Sorted by the changeover time: no time (0) first, then by time.
    pftest::ClickListColumn(lista, 4);
    pftest::Pump();
    EXPECT_EQ(Jarjestys(lista), (std::vector<int>{a, b, c, e}));
    pftest::ClickListColumn(lista, 4);
    pftest::Pump();
    // The second click reverses the order by time: Eetu 2075000, Cesar 2060000, then the two
    // zeros. The tied teams keep a before b, so this is not a plain mirror image of the first
    // list.
    EXPECT_EQ(Jarjestys(lista), (std::vector<int>{e, c, a, b}));
    EXPECT_EQ(Teksti(d, OSUUDET_TIEDOSTO), www + "/M21_os_4.htm");
    pftest::Click(d, OSUUDET_WEBSIVU);
    pftest::Click(d, IDOK);
  });
  const std::string sivu = Lue_Tiedosto(www + "/M21_os_4.htm");
  ASSERT_GE(sivu.size(), 3u);
  // The page must start with the UTF-8 byte order mark.
  EXPECT_EQ(sivu.substr(0, 3), "\xEF\xBB\xBF");
}

// The gap to the leader: the Plussaero character takes the blank before a
// positive gap; the leader shows a zero gap without it.
TEST_F(Osuudet, EroKarkeenPlussaerolla) {
  const int m21 = Viesti("M21", 3);
  const int c = Joukkue(m21, 11, "Kalevan Rasti", {500000, 510000, 520000});
  const int e = Joukkue(m21, 12, "Vehkalahden Veikot", {505000, 570300, 530000});
  // Lynx has no time on leg 2. Its zero must not count as the fastest changeover, or Cesar's rival
  // for first place would be a team still running.
  Joukkue(m21, 13, "Lynx", {512000, 0, 0});
  Plussaero = '+';
  Avaa([&](HWND d, HWND lista) {
    Valitse_Sarja(d, m21);
    Osuudelle(d, 2);
    EXPECT_EQ(Teksti(d, OSUUDET_OSUUS), "2");
    struct Tapaus {
      int joukkue;
      const char* vaihto;
      const char* ero;
      const char* osuusaika;
      const char* seuraava;
    };
    // After leg 2 the leader has 500000 + 510000 = 1010000 ms (16.50,0) and the second team 505000
    // + 570300 = 1075300 ms (17.55,3). The gap is 65300 ms, shown as 1.05,3. The changeover rank
    // is worked out between the teams, while the leg rank follows the 1 stored by Joukkue.
    const Tapaus tapaukset[] = {
        {c, " 16.50,0 (1.)", " 0,0", " 8.30,0 (1.)", "Kalevan Rasti 3"},
        {e, " 17.55,3 (2.)", "+1.05,3", " 9.30,3 (1.)", "Vehkalahden Veikot 3"},
    };
    for (const Tapaus& t : tapaukset) {
      const int r = Rivi(lista, t.joukkue);
      ASSERT_GE(r, 0);
      EXPECT_EQ(Solu(lista, r, 4), t.vaihto);
      EXPECT_EQ(Solu(lista, r, 5), t.ero);
      EXPECT_EQ(Solu(lista, r, 6), t.osuusaika);
      EXPECT_EQ(Solu(lista, r, 7), t.seuraava);
    }
    pftest::SavePicture(d, "osuudet");
    pftest::Click(d, IDOK);
  });
}

// A double click on "Viejä" opens the runner's card, on "Joukkue" the team's.
TEST_F(Osuudet, TuplanapsautusAvaaKortin) {
  const int m21 = Viesti("M21", 3);
  const int c = Joukkue(m21, 11, "Cesar", {500000, 510000, 0});
  struct Tapaus {
    int sarake;
    int kortti;
  };
  // With leg 2 shown, column 3 must lead to the leg 2 runner's record and column 2 to the team's
  // own.
  const Tapaus tapaukset[] = {{3, Hae_Osuuden_Juoksija(c, 2)}, {2, c}};
  for (const Tapaus& t : tapaukset) {
    std::vector<int> kortit;
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&kortit](HWND arkki) {
      kortit.push_back(kortin_kilpailija);
      // Posted rather than sent, so the cancel is handled after this script has returned and the
      // card closes by itself.
      PostMessage(arkki, WM_COMMAND, IDCANCEL, 0);
    });
    Avaa([&](HWND d, HWND lista) {
      Valitse_Sarja(d, m21);
      Osuudelle(d, 2);
      ASSERT_TRUE(pftest::ClickListCell(lista, Rivi(lista, c), t.sarake, true));
      pftest::Pump();
      pftest::Click(d, IDOK);
    });
    // Comparing the whole vector also proves that one double click opened exactly one card.
    EXPECT_EQ(kortit, std::vector<int>{t.kortti}) << t.sarake;
  }
}

// The exclusion boxes: DNS and NPS teams go with the first, DNF with the
// second; a disqualified team is never listed.
TEST_F(Osuudet, PoisjaaneetJaKeskeyttaneet) {
  const int m21 = Viesti("M21", 2);
  const int ok = Joukkue(m21, 1, "Ok", {500000, 0});
  const int dns = Joukkue(m21, 2, "Dns", {});
  const int nps = Joukkue(m21, 3, "Nps", {});
  const int dnf = Joukkue(m21, 4, "Dnf", {500000});
  const int dsq = Joukkue(m21, 5, "Dsq", {500000});
  kilpailijat[dns]->Flags = TILA_EI_LOPPUTULOSTA | TILA_DNS;
  kilpailijat[nps]->Flags = TILA_EI_LOPPUTULOSTA | TILA_NPS;
  kilpailijat[dnf]->Flags = TILA_EI_LOPPUTULOSTA | TILA_DNF;
  kilpailijat[dsq]->Flags = TILA_EI_LOPPUTULOSTA | TILA_DSQ;
  struct Tapaus {
    bool poisjaaneet, keskeyttaneet;
    std::vector<int> listassa;
  };
  const Tapaus tapaukset[] = {
      {false, false, {ok, dns, nps, dnf}},
      {true, false, {ok, dns, nps, dnf}},  // a DNS with the first box counts as a DNF one
      {false, true, {ok, dns, nps}},
      {true, true, {ok}},
  };
  for (const Tapaus& t : tapaukset) {
    Avaa([&](HWND d, HWND lista) {
      Valitse_Sarja(d, m21);
      // CheckDlgButton sets the mark without the notification a real click sends, so the list is
      // rebuilt by the update button below.
      CheckDlgButton(d, OSUUDET_POISJAANEET, t.poisjaaneet ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(d, OSUUDET_KESKEYTTANEET, t.keskeyttaneet ? BST_CHECKED : BST_UNCHECKED);
      pftest::Click(d, OSUUDET_PAIVITA);
      // Sorting by the first column gives a fixed order to compare with: the teams were entered
      // with numbers 1 to 5, and the expected lists follow them.
      pftest::ClickListColumn(lista, 0);
      pftest::Pump();
      EXPECT_EQ(Jarjestys(lista), t.listassa) << t.poisjaaneet << t.keskeyttaneet;
      pftest::Click(d, IDOK);
    });
  }
}

// The page's name keeps only safe characters of the class code, and the race
// data written into it is escaped.
TEST_F(Osuudet, SivunNimiJaSisaltoTurvallisina) {
  // The slash and the dot are both unfit for the page name, and each becomes an underscore:
  // "M/2.1" gives "M_2_1". Left in, the slash would point to a subfolder.
  const int v = Viesti("M/2.1", 2);
  const int t = Joukkue(v, 5, "Kiri & <Veikot>", {500000, 510000});
  ASSERT_GE(t, 0);
  const char* sarakkeet[] = {"110;0;R\"\"__", "99;0;L\"\"__", "105;0;R\"\"__"};
  for (int i = 0; i < 3; ++i) {
    const std::string avain = "Field_" + std::to_string(i + 1);
    ASSERT_TRUE(WritePrivateProfileString("Osuustilanne", avain.c_str(), sarakkeet[i], ini_polku));
  }
  const std::string www = Polku("www");
  ASSERT_TRUE(CreateDirectory(www.c_str(), nullptr));
  WritePrivateProfileString("Tulostus", "WWWKansio", www.c_str(), ini_polku);
  Avaa([&](HWND d, HWND) {
    Valitse_Sarja(d, v);
    Osuudelle(d, 1);
    EXPECT_EQ(Teksti(d, OSUUDET_TIEDOSTO), www + "/M_2_1_os_1.htm");
    pftest::Click(d, OSUUDET_WEBSIVU);
    pftest::Click(d, IDOK);
  });
  const std::string sivu = Lue_Tiedosto(www + "/M_2_1_os_1.htm");
  EXPECT_NE(sivu.find("Kiri &amp; &lt;Veikot&gt;"), std::string::npos) << sivu;
  EXPECT_EQ(sivu.find("<Veikot>"), std::string::npos);
  // Nothing was left beside it.
  EXPECT_EQ(Lue_Tiedosto(www + "/M/2.1_os_1.htm"), "");
}

// "Selaa" chooses the page's file; a leg change renames it in that folder.
TEST_F(Osuudet, SelaaValitseeTiedoston) {
  const int v = Viesti("M21", 3);
  Joukkue(v, 5, "Kiri", {500000, 510000, 520000});
  const std::string oma = Polku("oma");
  ASSERT_TRUE(CreateDirectory(oma.c_str(), nullptr));
  // The answer is queued before the window opens; the click on the browse button then gets this
  // path from the file prompt.
  vastaaja_.QueueFile(oma + "/tilanne.htm");
  Avaa([&](HWND d, HWND) {
    Valitse_Sarja(d, v);
    Osuudelle(d, 1);
    pftest::Click(d, OSUUDET_SELAA);
    EXPECT_EQ(Teksti(d, OSUUDET_TIEDOSTO), oma + "/tilanne.htm");
    // A page step moves one leg here, from 1 to 2. The chosen folder stays, but the name picked by
    // hand gives way to the one built from class and leg.
    pftest::ClickScrollBar(GetDlgItem(d, OSUUDET_PALKKI), SB_PAGEDOWN);
    pftest::Pump();
    EXPECT_EQ(Teksti(d, OSUUDET_OSUUS), "2");
    EXPECT_EQ(Teksti(d, OSUUDET_TIEDOSTO), oma + "/M21_os_2.htm");
    pftest::Click(d, IDOK);
  });
  ASSERT_FALSE(vastaaja_.shown.empty());
  EXPECT_EQ(vastaaja_.shown.back().caption, "Mihin HTML-tiedosto kirjoitetaan");
}

// A team that lacks a leg's record gives empty texts and a log line.
TEST_F(Osuudet, VajaaJoukkueKirjataanLokiin) {
  const int v = Viesti("M21", 3);
  const int t = Joukkue(v, 5, "Kiri", {500000, 510000, 520000});
  // Checked while the team is whole, so the empty texts below can only come from the damage done
  // next. The number is right-aligned to four characters.
  EXPECT_STREQ(anna_osuus_teksti(t, 0), "   5");
  // Clearing the class cuts the second runner off from the team, which then has fewer leg records
  // than its class has legs.
  kilpailijat[Hae_Osuuden_Juoksija(t, 2)]->ClassID = 0;
  for (int sarake : {0, 2, 3}) EXPECT_STREQ(anna_osuus_teksti(t, sarake), "") << sarake;
  EXPECT_STREQ(anna_osuus_teksti(t, 8), "");
  const std::string loki = Lue_Tiedosto(std::string(kansio) + "Vantra.log");
  EXPECT_NE(loki.find("anna_osuus_teksti"), std::string::npos);
  EXPECT_NE(loki.find("Virhe joukkueen koossa"), std::string::npos);
}

// The menu's commands 40037 and 40038 open the leg standings and the team's line-up.
TEST_F(Osuudet, ValikonKomennotAvaavatDialogit) {
  Viesti("M21", 3);
  struct Tapaus {
    WORD komento;
    const char* malli;
  };
  const Tapaus tapaukset[] = {{40037, "Osuudet"}, {40038, "JOUKKUEENKOKOONPANO"}};
  for (const Tapaus& t : tapaukset) {
    Komentokasittelija kasittelija = nullptr;
    // Finds the handler through the main window's own command table, so the test covers the table
    // entry as well as the handler.
    for (int i = 0; i < paaikkunan_komentotaulu.riveja; ++i)
      if (paaikkunan_komentotaulu.rivit[i].komento == t.komento) kasittelija = paaikkunan_komentotaulu.rivit[i].kasittelija;
    ASSERT_NE(kasittelija, nullptr) << t.komento;
    pftest::ClearDialogScripts();
    std::vector<std::string> avatut;
    pftest::OnAnyDialog([&avatut](HWND d, const std::string& nimi) {
      avatut.push_back(nimi);
      // Closes the dialog at once, so only its template name is tested.
      EndDialog(d, IDCANCEL);
    });
    kasittelija(nullptr, t.komento, t.komento, 0);
    pftest::Pump();
    // The script refers to avatut, which ends with this round of the loop.
    pftest::ClearDialogScripts();
    EXPECT_EQ(avatut, std::vector<std::string>{t.malli}) << t.komento;
  }
}

// "&Tulosliuska" prints the standings after the leg shown of the selected
// team's class, in order.
TEST_F(Osuudet, TulosliuskaTulostaaOsuudenTilanteen) {
  const int v = Viesti("M21", 3);
  Joukkue(v, 11, "Kalevan Rasti", {500000, 520000, 0});
  // Entered second but leading after leg 2: 990000 ms against 1020000 for Kalevan Rasti and
  // 1040000 for Lynx. Printing in entry order would therefore fail the order checks.
  Joukkue(v, 12, "Vehkalahden Veikot", {490000, 500000, 0});
  Joukkue(v, 13, "Lynx", {510000, 530000, 0});
  const std::string tuloste = Polku("tuloste.txt");
  Aloita_Tulostus_Tiedostoon(tuloste);
  Avaa([&](HWND d, HWND) {
    Valitse_Sarja(d, v);
    Osuudelle(d, 2);
    pftest::Click(d, OSUUDET_TULOSLIUSKA);
    pftest::Click(d, IDOK);
  });
  // Printed text may still sit in the stream's buffer, so it is flushed before the file is read
  // through another handle.
  if (tulostustiedosto) std::fflush(tulostustiedosto);
  const std::string teksti = Lue_Tiedosto(tuloste);
  Lopeta_Tulostus_Tiedostoon();
  const std::size_t veikot = teksti.find("Vehkalahden Veikot");
  const std::size_t rasti = teksti.find("Kalevan Rasti");
  ASSERT_NE(veikot, std::string::npos) << teksti;
  ASSERT_NE(rasti, std::string::npos) << teksti;
  EXPECT_LT(veikot, rasti);
  EXPECT_LT(rasti, teksti.find("Lynx"));
  EXPECT_NE(teksti.find("Osuus 2"), std::string::npos) << teksti;
}

// With two relay classes listed, "&Tulosliuska" prints the selected team's
// class only, whichever of them it is.
TEST_F(Osuudet, TulosliuskaTulostaaValitunSarjanJoukkueet) {
  const int n21 = Viesti("N21", 3);
  const int m21 = Viesti("M21", 4);
  const int a = Joukkue(n21, 1, "Alku", {600000, 610000, 620000});
  Joukkue(n21, 2, "Bravo", {605000, 600000, 630000});
  const int c = Joukkue(m21, 11, "Cesar", {500000, 510000, 520000, 530000});
  Joukkue(m21, 12, "Eetu", {505000, 500000, 530000, 540000});
  struct Tapaus {
    int valittu;
    const char* otsikko;
    // Names that must be in the printout, and names of the other class that must not.
    std::vector<std::string> mukana, poissa;
  };
  const Tapaus tapaukset[] = {
      {c, "Osuus 2  M21", {"Cesar", "Eetu"}, {"Alku", "Bravo"}},
      {a, "Osuus 2  N21", {"Alku", "Bravo"}, {"Cesar", "Eetu"}},
  };
  for (const Tapaus& t : tapaukset) {
    const std::string tuloste = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tuloste);
    Avaa([&](HWND d, HWND lista) {
      Valitse_Sarja(d, n21);
      Valitse_Sarja(d, m21);
      Osuudelle(d, 2);
      // A single click selects the row, and the selected team decides the class printed. The row
      // is looked up only after both classes are checked and the leg is set, since those steps
      // rebuild the list.
      ASSERT_TRUE(pftest::ClickListCell(lista, Rivi(lista, t.valittu), 0));
      pftest::Pump();
      pftest::Click(d, OSUUDET_TULOSLIUSKA);
      pftest::Click(d, IDOK);
    });
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    const std::string teksti = Lue_Tiedosto(tuloste);
    // Printing to the file is ended in each round, because the next one starts it again with the
    // same path.
    Lopeta_Tulostus_Tiedostoon();
    EXPECT_NE(teksti.find(t.otsikko), std::string::npos) << teksti;
    for (const std::string& n : t.mukana) EXPECT_NE(teksti.find(n), std::string::npos) << n << "\n" << teksti;
    for (const std::string& n : t.poissa) EXPECT_EQ(teksti.find(n), std::string::npos) << n << "\n" << teksti;
  }
}

}  // namespace
