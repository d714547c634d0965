// The competition tree HAKEMISTO for real under the offscreen platform,
// opened by its menu command.
#include "frame/hakemisto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "classes/sarjan_ominaisuudet.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/treeview.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "resources/resurssit.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

constexpr WORD HAKEMISTO_KOMENTO = 40622;
// Times of day are milliseconds from midnight: 10 * 3600 * 1000 = 36000000.
constexpr std::uint32_t KELLO_10 = 10u * 3600u * 1000u;

LRESULT Omistajan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The caller supplies the buffer for the text, so pszText and cchTextMax must both be set before
// the query. The buffer starts zeroed, which makes an item that gives no text read as an empty
// string.
std::string Solmun_Teksti(HWND puu, HTREEITEM solmu) {
  char teksti[128] = {};
  TVITEM tieto{};
  tieto.mask = TVIF_TEXT;
  tieto.hItem = solmu;
  tieto.pszText = teksti;
  tieto.cchTextMax = sizeof teksti;
  TreeView_GetItem(puu, &tieto);
  return teksti;
}

// The parameter packs two numbers: the low word tells the kind of item and the high word which
// one. The tests expect kind 1 for a competitor with its slot, 2 for a class and 4 for a relay
// collection with the class number, and 5 for the club and heat folders.
std::uint32_t Solmun_Parametri(HWND puu, HTREEITEM solmu) {
  TVITEM tieto{};
  tieto.mask = TVIF_PARAM;
  tieto.hItem = solmu;
  TreeView_GetItem(puu, &tieto);
  return static_cast<std::uint32_t>(tieto.lParam);
}

// Collects direct children only, in the order they stand in the tree, so comparing the vectors
// checks the order as well as the contents.
std::vector<std::string> Lasten_Tekstit(HWND puu, HTREEITEM solmu) {
  std::vector<std::string> tekstit;
  for (HTREEITEM lapsi = TreeView_GetChild(puu, solmu); lapsi; lapsi = TreeView_GetNextSibling(puu, lapsi))
    tekstit.push_back(Solmun_Teksti(puu, lapsi));
  return tekstit;
}

// Finds the first direct child whose whole text matches, or null. Grandchildren are not searched,
// so a deep item is reached by one call for each level.
HTREEITEM Lapsi(HWND puu, HTREEITEM solmu, const std::string& teksti) {
  for (HTREEITEM lapsi = TreeView_GetChild(puu, solmu); lapsi; lapsi = TreeView_GetNextSibling(puu, lapsi))
    if (Solmun_Teksti(puu, lapsi) == teksti) return lapsi;
  return nullptr;
}

// The buffer is 100 bytes longer than the longest information text, so a text that grew past its
// limit would show up in a comparison instead of being cut here.
std::string Tiedot(HWND dialogi) {
  std::vector<char> teksti(HAKEMISTOTEKSTIN_KOKO + 100, '\0');
  GetDlgItemText(dialogi, HAKEMISTO_TIEDOT, teksti.data(), static_cast<int>(teksti.size()));
  return teksti.data();
}

// Gives each test an owner window and a named but otherwise empty competition. A test fills in its
// classes and competitors first and opens the tree last, because the expected items come from the
// tables as they are when the command runs.
class Hakemisto : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Rekisteroi_Resurssit();
    omistaja_ = Luo_Testi_Ikkuna("HakemistonOmistaja", Omistajan_Proseduuri, "Vantra", 900, 600);
    ASSERT_TRUE(IsWindow(omistaja_));
    // Entry 0 of the class table is the competition's own header, and its code becomes the text of
    // the root item.
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, "KISA2026", sizeof sarjat[0].Class);
  }
  void TearDown() override {
    // Scripts hold references to local variables of the test that registered them, so none may be
    // left behind for a later dialog.
    pftest::ClearDialogScripts();
    DestroyWindow(omistaja_);
    Kisatesti::TearDown();
  }

  int Uusi_Sarja(const char* koodi, int tyyppi = SARJATYYPPI_NORMAALI) {
    const int sarja = Tee_Testisarja(koodi);
    // The whole flag word is replaced, not only the type bits. Other LiputB flags must therefore
    // be set after this call.
    sarjat[sarja].LiputB = static_cast<std::uint32_t>(tyyppi);
    return sarja;
  }
  int Uusi_Kilpailija(int sarja, int numero, const char* nimi, const char* seura) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    // A negative slot means the competitor was not added, and then there is no record to write the
    // club to. The slot is passed on as it is, so callers check it.
    if (k >= 0) Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura, sizeof kilpailijat[k]->Clubname);
    return k;
  }

  // Opens the tree by its command and runs the script in it.
  void Avaa(const std::function<void(HWND dialogi, HWND puu, HTREEITEM juuri)>& skripti) {
    bool ajettu = false;
    // The script runs inside the dialog and the cancel click after it closes the tree, so a test
    // need not close it itself. An ASSERT in the script leaves only the lambda, not the test
    // around it.
    pftest::OnDialog("HAKEMISTO", [&](HWND dialogi) {
      ajettu = true;
      HWND puu = GetDlgItem(dialogi, HAKEMISTO_PUU);
      ASSERT_NE(puu, nullptr);
      skripti(dialogi, puu, TreeView_GetRoot(puu));
      pftest::Click(dialogi, IDCANCEL);
    });
    CmdHakemisto(omistaja_, HAKEMISTO_KOMENTO, 0, 0);
    // Messages still waiting are handled before the flag is read. The flag then proves that the
    // script ran, since expectations in a script that never started would fail nowhere.
    pftest::Pump();
    EXPECT_TRUE(ajettu);
  }

  HWND omistaja_ = nullptr;
};

TEST_F(Hakemisto, PuuNayttaaSeuratViestinEraKilpailunJaMuutSarjat) {
  const int viesti = Uusi_Sarja("V", SARJATYYPPI_VIESTIJOUKKUE);
  int osuudet[3];
  for (int i = 0; i < 3; ++i) {
    const std::string koodi = "V-" + std::to_string(i + 1);
    osuudet[i] = Uusi_Sarja(koodi.c_str(), SARJATYYPPI_OSUUS);
    // Legs are numbered from 1, and the shared RelayGroup ties them to the relay class.
    sarjat[osuudet[i]].Legnumber = static_cast<std::uint8_t>(i + 1);
    sarjat[osuudet[i]].RelayGroup = 1;
  }
  sarjat[viesti].RelayGroup = 1;
  const int h21 = Uusi_Sarja("H21");
  // Two heat classes with the same ClassGroup fold into one item, which takes its name from the
  // first of them, SPA.
  for (const char* koodi : {"SPA", "SPB"}) {
    const int era = Uusi_Sarja(koodi);
    sarjat[era].LiputA |= SARJA_A_ERAMUOTOINEN;
    sarjat[era].ClassGroup = 5;
  }
  ASSERT_GE(Uusi_Kilpailija(h21, 1, "Virtanen Ville", "Kalevan Urheilijat"), 0);
  ASSERT_GE(Uusi_Kilpailija(h21, 2, "Aalto Aki", "Kalevan Urheilijat"), 0);
  // This athlete has no club and is expected in two places: in the club folder's Puuttuvat item
  // and under the leg class V-1.
  const int seuraton = Uusi_Kilpailija(osuudet[0], 3, "Bäck Bo", "");
  ASSERT_GE(seuraton, 0);
  // The work counters belong to the list builders; the tree leaves them be.
  for (int i = 1; i <= sarjat[0].Cluniqid; ++i) sarjat[i].WorkCount = 77;

  Avaa([&](HWND dialogi, HWND puu, HTREEITEM juuri) {
    char otsikko[64] = {};
    GetWindowText(dialogi, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "(1) Hakemistopuu");
    EXPECT_EQ(Solmun_Teksti(puu, juuri), "KISA2026");
    EXPECT_EQ(Lasten_Tekstit(puu, juuri),
              (std::vector<std::string>{"Seura", "V Viesti Koonti", "H21 H21", "Eräkilpailu SPA"}));
    HTREEITEM seurat = Lapsi(puu, juuri, "Seura");
    EXPECT_EQ(Solmun_Parametri(puu, seurat), (3u << 16) | 5u);
    // The folder for missing clubs stands first, ahead of the named clubs. Inside a club the
    // athletes go by name: Aalto precedes Virtanen although Virtanen was added first.
    EXPECT_EQ(Lasten_Tekstit(puu, seurat), (std::vector<std::string>{"Puuttuvat", "Kalevan Urheilijat"}));
    EXPECT_EQ(Lasten_Tekstit(puu, Lapsi(puu, seurat, "Puuttuvat")), (std::vector<std::string>{"Bäck Bo"}));
    EXPECT_EQ(Lasten_Tekstit(puu, Lapsi(puu, seurat, "Kalevan Urheilijat")),
              (std::vector<std::string>{"Aalto Aki", "Virtanen Ville"}));
    HTREEITEM koonti = Lapsi(puu, juuri, "V Viesti Koonti");
    EXPECT_EQ(Solmun_Parametri(puu, koonti), (static_cast<std::uint32_t>(viesti) << 16) | 4u);
    // The collection holds the relay class itself and then its legs by number. The root list above
    // has no V-1, V-2 or V-3, so a leg is not shown twice.
    EXPECT_EQ(Lasten_Tekstit(puu, koonti), (std::vector<std::string>{"V V", "V-1 V-1", "V-2 V-2", "V-3 V-3"}));
    HTREEITEM osuus = Lapsi(puu, koonti, "V-1 V-1");
    EXPECT_EQ(Solmun_Parametri(puu, osuus), (static_cast<std::uint32_t>(osuudet[0]) << 16) | 2u);
    EXPECT_EQ(Lasten_Tekstit(puu, osuus), (std::vector<std::string>{"Bäck Bo"}));
    EXPECT_EQ(Solmun_Parametri(puu, TreeView_GetChild(puu, osuus)),
              (static_cast<std::uint32_t>(seuraton) << 16) | 1u);
    HTREEITEM erat = Lapsi(puu, juuri, "Eräkilpailu SPA");
    EXPECT_EQ(Solmun_Parametri(puu, erat), (2u << 16) | 5u);
    EXPECT_EQ(Lasten_Tekstit(puu, erat), (std::vector<std::string>{"SPA SPA", "SPB SPB"}));
    EXPECT_EQ(Lasten_Tekstit(puu, Lapsi(puu, juuri, "H21 H21")),
              (std::vector<std::string>{"Aalto Aki", "Virtanen Ville"}));
    pftest::ClickTreeItem(puu, Lapsi(puu, juuri, "H21 H21"));
    pftest::ClickTreeItem(puu, TreeView_GetChild(puu, Lapsi(puu, juuri, "H21 H21")));
    pftest::SavePicture(dialogi, "hakemisto");
  });
  for (int i = 1; i <= sarjat[0].Cluniqid; ++i) EXPECT_EQ(sarjat[i].WorkCount, 77) << i;
}

// A relay inside a heat competition is its pair-sprint collection with its legs.
TEST_F(Hakemisto, EraKilpailunViestiOnParisprinttiOsuuksineen) {
  const int pari = Uusi_Sarja("PS", SARJATYYPPI_VIESTIJOUKKUE);
  // The heat flag is in LiputA and the relay type in LiputB, so this class carries both at once.
  sarjat[pari].LiputA |= SARJA_A_ERAMUOTOINEN;
  sarjat[pari].ClassGroup = 9;
  sarjat[pari].RelayGroup = 2;
  for (int i = 1; i <= 2; ++i) {
    const std::string koodi = "PS-" + std::to_string(i);
    const int osuus = Uusi_Sarja(koodi.c_str(), SARJATYYPPI_OSUUS);
    // The legs get neither the heat flag nor the class group. Only the relay group connects them,
    // so they can reach the heat folder only through the relay.
    sarjat[osuus].RelayGroup = 2;
    sarjat[osuus].Legnumber = static_cast<std::uint8_t>(i);
  }
  const int finaali = Uusi_Sarja("PSF");
  sarjat[finaali].LiputA |= SARJA_A_ERAMUOTOINEN;
  sarjat[finaali].ClassGroup = 9;
  Avaa([&](HWND, HWND puu, HTREEITEM juuri) {
    EXPECT_EQ(Lasten_Tekstit(puu, juuri), (std::vector<std::string>{"Eräkilpailu PS"}));
    HTREEITEM erat = Lapsi(puu, juuri, "Eräkilpailu PS");
    EXPECT_EQ(Lasten_Tekstit(puu, erat), (std::vector<std::string>{"PS Parisprintti Koonti", "PSF PSF"}));
    EXPECT_EQ(Lasten_Tekstit(puu, Lapsi(puu, erat, "PS Parisprintti Koonti")),
              (std::vector<std::string>{"PS PS", "PS-1 PS-1", "PS-2 PS-2"}));
  });
}

// A relay class not yet tied to a relay group shows itself, with its teams,
// under its collection item.
TEST_F(Hakemisto, ViestiIlmanViestiryhmaaNayttaaItsensaKoonnissa) {
  const int viesti = Uusi_Sarja("V", SARJATYYPPI_VIESTIJOUKKUE);
  // The case depends on a new class starting with relay group 0, so this is checked before the
  // tree is opened.
  ASSERT_EQ(sarjat[viesti].RelayGroup, 0);
  ASSERT_GE(Uusi_Kilpailija(viesti, 1, "Joukkue Yksi", "Kalevan Urheilijat"), 0);
  Uusi_Sarja("H21");
  Avaa([&](HWND, HWND puu, HTREEITEM juuri) {
    EXPECT_EQ(Lasten_Tekstit(puu, juuri), (std::vector<std::string>{"Seura", "V Viesti Koonti", "H21 H21"}));
    HTREEITEM koonti = Lapsi(puu, juuri, "V Viesti Koonti");
    ASSERT_NE(koonti, nullptr);
    EXPECT_EQ(Lasten_Tekstit(puu, koonti), (std::vector<std::string>{"V V"}));
    EXPECT_EQ(Lasten_Tekstit(puu, Lapsi(puu, koonti, "V V")), (std::vector<std::string>{"Joukkue Yksi"}));
  });
}

// A leg class standing before its relay in class order is still shown only
// under the relay's collection item.
TEST_F(Hakemisto, OsuussarjaEnnenViestiaaNakyyVainKoonnissa) {
  // The leg is created first to get the lower class number, so the tree meets it before the relay
  // that collects it.
  const int osuus = Uusi_Sarja("V-1", SARJATYYPPI_OSUUS);
  const int viesti = Uusi_Sarja("V", SARJATYYPPI_VIESTIJOUKKUE);
  sarjat[osuus].RelayGroup = 3;
  sarjat[osuus].Legnumber = 1;
  sarjat[viesti].RelayGroup = 3;
  Uusi_Sarja("H21");
  Avaa([&](HWND, HWND puu, HTREEITEM juuri) {
    EXPECT_EQ(Lasten_Tekstit(puu, juuri), (std::vector<std::string>{"V Viesti Koonti", "H21 H21"}));
    EXPECT_EQ(Lasten_Tekstit(puu, Lapsi(puu, juuri, "V Viesti Koonti")), (std::vector<std::string>{"V V", "V-1 V-1"}));
  });
}

// With no competitors the club folder is left out altogether. The classes stay in their creation
// order, H21 before D21, not in alphabetical order.
TEST_F(Hakemisto, KisassaIlmanKilpailijoitaEiSeurakansiota) {
  Uusi_Sarja("H21");
  Uusi_Sarja("D21");
  Avaa([&](HWND, HWND puu, HTREEITEM juuri) {
    EXPECT_EQ(Lasten_Tekstit(puu, juuri), (std::vector<std::string>{"H21 H21", "D21 D21"}));
  });
}

TEST_F(Hakemisto, SeurakansioKertooUrheilijoidenMaaran) {
  const int h21 = Uusi_Sarja("H21");
  // Twelve athletes in one club and one in another show that the count is taken for each club and
  // not for the whole competition, which has 13.
  for (int i = 0; i < 12; ++i) {
    const std::string nimi = "Urheilija " + std::to_string(i + 1);
    ASSERT_GE(Uusi_Kilpailija(h21, i + 1, nimi.c_str(), "Vuokatin Hiihtoseura"), 0);
  }
  ASSERT_GE(Uusi_Kilpailija(h21, 13, "Muu Mikko", "Ounasvaaran Hiihtoseura"), 0);
  Avaa([&](HWND dialogi, HWND puu, HTREEITEM juuri) {
    HTREEITEM seurat = Lapsi(puu, juuri, "Seura");
    ASSERT_NE(seurat, nullptr);
    TreeView_Expand(puu, seurat, TVE_EXPAND);
    HTREEITEM seura = Lapsi(puu, seurat, "Vuokatin Hiihtoseura");
    ASSERT_NE(seura, nullptr);
    EXPECT_EQ(Lasten_Tekstit(puu, seura).size(), 12u);
    pftest::ClickTreeItem(puu, seura);
    EXPECT_EQ(Tiedot(dialogi), "Seurasta mukana 12 urheilijaa");
    pftest::ClickTreeItem(puu, Lapsi(puu, seurat, "Ounasvaaran Hiihtoseura"));
    EXPECT_EQ(Tiedot(dialogi), "Seurasta mukana 1 urheilijaa");
  });
}

TEST_F(Hakemisto, KilpailijanValiajatPisteisiinAstiJaSarjanPisteet) {
  const int h21 = Uusi_Sarja("H21");
  // With this precision the times are expected without decimals, as 10:00. The lap test further
  // down leaves the precision alone and expects 1:00.0.
  sarjat[h21].Precision = '=';
  ASSERT_GE(Lisaa_Valiaikapiste(h21, 2500, 1), 0);
  ASSERT_GE(Lisaa_Valiaikapiste(h21, 5000, 1), 0);
  ASSERT_GE(Lisaa_Valiaikapiste(h21, 7500, 1), 0);
  sarjat[h21].Intermedpoints = 3;
  std::memcpy(sarjat[h21].IntermedTable[0].Kanavat, "V2 \0", 4);
  // Hiding the point makes the class text call it Ei virallinen, yet the competitor's own text
  // still lists the time taken there.
  sarjat[h21].IntermedTable[1].Liput |= VALIAIKAPISTE_PIILOSSA;
  const int k = Uusi_Kilpailija(h21, 5, "Virtanen Ville", "Kalevan Urheilijat");
  ASSERT_GE(k, 0);
  kilpailijat[k]->Starttime = KELLO_10;
  // Each row shows the time from the start and then the time from the previous point. The records
  // at 600000 and 1290000 ms give 10:00 and 21:30, and the second stretch is 690000 ms, or 11:30.
  ASSERT_EQ(Aseta_Aikatietue(k, 2500, KELLO_10 + 600000, AT_VALIAIKA), 1);
  ASSERT_EQ(Aseta_Aikatietue(k, 5000, KELLO_10 + 1290000, AT_VALIAIKA), 1);

  char teksti[HAKEMISTOTEKSTIN_KOKO];
  const int n = Kilpailijan_Tietoteksti(k, teksti);
  // The returned length leaves out the terminating zero.
  ASSERT_EQ(n, static_cast<int>(std::strlen(teksti)));
  const std::string tiedot = teksti;
  EXPECT_NE(tiedot.find("2.5 km 10:00; 10:00\r\n5 km 21:30; 11:30\r\n"), std::string::npos) << tiedot;
  // There is no time record at 7500 m, so the competitor's text has no row for that point, while
  // the class text below still lists it.
  EXPECT_EQ(tiedot.find("7.5 km"), std::string::npos) << tiedot;

  Avaa([&](HWND dialogi, HWND puu, HTREEITEM juuri) {
    HTREEITEM sarja = Lapsi(puu, juuri, "H21 H21");
    ASSERT_NE(sarja, nullptr);
    pftest::ClickTreeItem(puu, TreeView_GetChild(puu, sarja));
    // The tree must show exactly what the text function gives when called directly, so the two
    // cannot drift apart.
    EXPECT_EQ(Tiedot(dialogi), tiedot);
    pftest::ClickTreeItem(puu, sarja);
    const std::string sarjan = Tiedot(dialogi);
    EXPECT_NE(sarjan.find("V 1:   2.500 km Virallinen, aikakanavat:V2\r\n"
                          "V 2:   5.000 km Ei virallinen, aikakanavat:"),
              std::string::npos)
        << sarjan;
    EXPECT_NE(sarjan.find("V 3:   7.500 km Virallinen, aikakanavat:\r\n"), std::string::npos) << sarjan;
  });
}

TEST_F(Hakemisto, TietotekstiKatkeaaPuskurinMittaan) {
  const int h21 = Uusi_Sarja("H21");
  const int k = Uusi_Kilpailija(h21, 5, "Virtanen Ville", "Kalevan Urheilijat");
  ASSERT_GE(k, 0);
  kilpailijat[k]->Starttime = KELLO_10;
  // Four hundred laps, one a minute, make far more text than the buffer can hold.
  kilpailijat[k]->Rounds = 400;
  for (int kierros = 1; kierros <= 400; ++kierros)
    ASSERT_EQ(Aseta_Aikatietue(k, kierros, KELLO_10 + static_cast<std::uint32_t>(kierros) * 60000u, AT_KIERROS), 1);
  // The 64 bytes past the permitted size are filled with Z as a guard, so a write beyond the limit
  // can be seen afterwards.
  std::vector<char> puskuri(HAKEMISTOTEKSTIN_KOKO + 64, 'Z');
  const int n = Kilpailijan_Tietoteksti(k, puskuri.data());
  // A full text uses the whole buffer: its length is one less than the size and the terminating
  // zero takes the last byte.
  EXPECT_EQ(n, HAKEMISTOTEKSTIN_KOKO - 1);
  EXPECT_EQ(puskuri[HAKEMISTOTEKSTIN_KOKO - 1], '\0');
  EXPECT_EQ(std::string(puskuri.data() + HAKEMISTOTEKSTIN_KOKO, 64), std::string(64, 'Z'));
  // The cut falls at the end, so the first laps survive whole. Lap 2 reads 2:00.0 from the start
  // and 1:00.0 for the lap itself.
  EXPECT_NE(std::string(puskuri.data()).find("K  1: 1:00.0; 1:00.0\r\nK  2: 2:00.0; 1:00.0\r\n"), std::string::npos) << puskuri.data();
}

// A relay collection stands for the competition: its double click opens the
// header's sheet; a class item opens its own class.
TEST_F(Hakemisto, TuplaklikkausKoontiinAvaaKisanPerustiedot) {
  const int viesti = Uusi_Sarja("V", SARJATYYPPI_VIESTIJOUKKUE);
  sarjat[viesti].RelayGroup = 1;
  const int osuus = Uusi_Sarja("V-1", SARJATYYPPI_OSUUS);
  sarjat[osuus].RelayGroup = 1;
  sarjat[osuus].Legnumber = 1;
  // Collects the class number each opened sheet was for, in order. The expected 0 is the
  // competition header and the second is the leg class.
  std::vector<int> avatut;
  Avaa([&](HWND dialogi, HWND puu, HTREEITEM juuri) {
    HTREEITEM koonti = Lapsi(puu, juuri, "V Viesti Koonti");
    ASSERT_NE(koonti, nullptr);
    pftest::OnDialog("SARJAN_NIMI_TIEDOT", [&](HWND arkki) {
      avatut.push_back(ominaisuusarkin_sarja);
      pftest::Click(arkki, IDCANCEL);
    });
    pftest::ClickTreeItem(puu, koonti, true);
    char tiedot[HAKEMISTOTEKSTIN_KOKO];
    // Class 0 gives the text of the competition itself, which is what the information box shows
    // for a collection.
    Sarjan_Tietoteksti(0, tiedot);
    EXPECT_EQ(Tiedot(dialogi), tiedot);
    TreeView_Expand(puu, koonti, TVE_EXPAND);
    // The sheet's script is registered again before the second double click, so that this opening
    // is also recorded and cancelled.
    pftest::OnDialog("SARJAN_NIMI_TIEDOT", [&](HWND arkki) {
      avatut.push_back(ominaisuusarkin_sarja);
      pftest::Click(arkki, IDCANCEL);
    });
    pftest::ClickTreeItem(puu, Lapsi(puu, koonti, "V-1 V-1"), true);
  });
  EXPECT_EQ(avatut, (std::vector<int>{0, osuus}));
}

}  // namespace
