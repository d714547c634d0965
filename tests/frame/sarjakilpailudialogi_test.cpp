// The series dialog SARJAKILPAILUT driven for real over part-race files
// saved in the test folder.
#include "frame/sarjakilpailudialogi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/vertailut.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "support/asetusarkki_testi.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"
#include "timing/aikalista.h"

namespace {

// One minute in the unit of Totaltime: 50 minutes is stored as 3000000.
constexpr int MINUUTTI = 60000;

// One competitor's result in a part race. The place is not derived from the minutes:
// Tallenna_Osakisa writes both as given, so a table has to list places that agree with its times.
struct Rivi {
  const char* nimi;
  int minuutit;
  int sija;
};

LRESULT Ikkunaproseduuri(HWND h, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(h, msg, w, l); }

// Copies the rows of a list box out, so that they can be checked after the dialog has closed.
// LB_GETTEXT takes no buffer size, so t has to be longer than the longest row, here a full path
// with its counts. A negative or zero count gives an empty vector.
std::vector<std::string> Listan_Rivit(HWND d, int id) {
  std::vector<std::string> rivit;
  const LRESULT n = SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    char t[600] = {};
    SendDlgItemMessage(d, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
    rivit.emplace_back(t);
  }
  return rivit;
}

// Fixture that runs the dialog modally over an INI and part-race files in the test folder. The
// series settings are globals that the dialog changes, so they are saved before each test and put
// back after it. A test first saves its part races, then builds the base race, then calls Aja;
// Tee_Sarja may come anywhere before Aja. Saving a part race clears the tables, so a base race
// built earlier would be lost.
class Sarjakilpailut : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // Taken before any dialog has run, so TearDown restores the values that held before the test.
    tyyppi_ = sarjakisan_tyyppi, isot_ = sarjakisan_isot, jako_ = sarjakisan_pistejako, tuplat_ = sarjakisan_tuplat;
    parhaita_ = sarjakisan_parhaita, minimi_ = sarjakisan_minimi, kaikki_ = sarjakisan_kaikki_vaaditaan;
    talletettu_ = talletettu_laskuri;
    paaikkuna = Luo_Testi_Ikkuna("SarjakilpailutPaaikkuna", Ikkunaproseduuri, "Vantra", 800, 600);
    ASSERT_NE(paaikkuna, nullptr);
    Rekisteroi_Sarjakilpailudialogi();
  }
  void TearDown() override {
    // The scripts go first: the one set in Aja refers to locals that no longer exist.
    pftest::ClearDialogScripts();
    Vapauta_Aikarivit(false);
    Vapauta_Kaikki_Osatulokset();
    // SetUp may have stopped before the window was made, and a test may have lost it; only a live
    // window is destroyed.
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    sarjakisan_tyyppi = tyyppi_, sarjakisan_isot = isot_, sarjakisan_pistejako = jako_, sarjakisan_tuplat = tuplat_;
    sarjakisan_parhaita = parhaita_, sarjakisan_minimi = minimi_, sarjakisan_kaikki_vaaditaan = kaikki_;
    // Not among the saved values: a test always ends with no part races loaded.
    osakisojen_maara = 0;
    talletettu_laskuri = talletettu_;
    Kisatesti::TearDown();
  }

  static int Luokka() { return Etsi_Sarja_Tunnuksella(0, "H21"); }
  // Looked up by name on every use, because the computation adds competitors to the base race and
  // a rebuilt table gives new indices. Tests that need a valid index check for a negative one
  // first.
  static int Paikka(const char* nimi) { return Hae_Nimella_Sarjasta(nimi, Luokka()); }
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }

  // A part race of class H21 saved under the name; the tables are left empty.
  void Tallenna_Osakisa(const std::string& nimi, std::vector<Rivi> rivit) {
    // Starts from empty tables so that the file holds this race alone. An ASSERT that fails in a
    // helper leaves only the helper, and the test itself goes on.
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    ASSERT_GE(Tee_Testisarja("H21"), 1);
    // Numbers start from 1 in every file, in row order. The same person can therefore carry
    // different numbers: in KolmestaOsakisastaYhteistulos Berg Bo is 2 in osa1.dat but 1 in
    // osa2.dat, and the results must still be joined.
    int numero = 1;
    for (const Rivi& r : rivit) {
      const int k = Lisaa_Kilpailija(Luokka(), numero++, r.nimi, 0);
      ASSERT_GE(k, 0);
      // Time and place are set directly, with no timing or ranking run, so the file holds exactly
      // what the table says.
      K(k).Totaltime = r.minuutit * MINUUTTI;
      K(k).Rank = static_cast<std::int16_t>(r.sija);
    }
    ASSERT_GE(Tallenna_Kisatiedosto(nullptr, Polku(nimi).c_str(), 0), 0);
    // Clears the race just saved, so that its competitors can't be mistaken for ones the dialog
    // read from the file.
    ASSERT_EQ(Varaa_Testitaulut(), 0);
  }
  // The base race: class H21 and the competitors named.
  void Tee_Pohja(std::vector<const char*> nimet) {
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    ASSERT_GE(Tee_Testisarja("H21"), 1);
    // The standings are ranked by the total.
    sarjat[Luokka()].BestSeqFields_First = AVAIN_TULOS;
    int numero = 1;
    for (const char* n : nimet) {
      ASSERT_GE(Lisaa_Kilpailija(Luokka(), numero++, n, 0), 0);
      ++sarjat[Luokka()].Athletes;
    }
  }
  // A series in the INI with the part-race paths and settings, chosen when the dialog opens.
  void Tee_Sarja(const char* tunniste, const std::vector<std::string>& polut,
                 std::vector<std::pair<const char*, const char*>> asetukset) {
    // The last series written is the one the dialog opens with: a test that needs two series
    // writes the one to be opened last.
    WritePrivateProfileString("Sarjakisa", "Tunniste", tunniste, ini_polku);
    WritePrivateProfileString("Sarjakisa_tunnisteet", tunniste, "testisarja", ini_polku);
    // Part races go under the keys 1, 2, 3 and so on in the order of polut; that order is also the
    // order of the part results, so osat[0] belongs to key 1.
    for (std::size_t i = 0; i < polut.size(); ++i)
      WritePrivateProfileString(tunniste, std::to_string(i + 1).c_str(), polut[i].c_str(), ini_polku);
    // The counting rules share the section with the numbered paths, which is why tests that change
    // the race list also check that Luonne survives.
    for (const auto& [avain, arvo] : asetukset) WritePrivateProfileString(tunniste, avain, arvo, ini_polku);
  }
  // Opens the dialog and runs the script while it is up; DialogBoxParam returns only once it has
  // closed. The controls and the part results exist only during the script, so a script copies
  // what it needs into locals of the test and the checks follow after Aja.
  INT_PTR Aja(const std::function<void(HWND)>& skripti) {
    pftest::OnDialog("SARJAKILPAILUT", [&](HWND d) {
      skripti(d);
      // A script that clicked IDOK has closed the window already. Otherwise it is cancelled here,
      // also after an ASSERT has left the script early; without this the modal loop would never
      // end.
      if (IsWindow(d)) pftest::Click(d, IDCANCEL);
    });
    return DialogBoxParam(GetModuleHandle(nullptr), "SARJAKILPAILUT", paaikkuna, DlgSarjakilpailut, 0);
  }

  // Answers message boxes and file choices from its queue and records each prompt in shown. Tests
  // that run the dialog more than once clear shown in between to count the prompts of one run.
  pftest::ScriptedResponder vastaaja;

 private:
  int tyyppi_ = 0, isot_ = 0, jako_ = 0, tuplat_ = 0, parhaita_ = 0, minimi_ = 0, kaikki_ = 0;
  std::uint32_t talletettu_ = 0;
};

TEST_F(Sarjakilpailut, LyhytTunnisteTorjutaan) {
  Tee_Pohja({});
  // Three characters are one short of the minimum, so ABC gets both messages; an empty identifier
  // gets the first one only.
  const struct {
    const char* tunniste;
    std::vector<std::string> viestit;
  } tapaukset[] = {
      {"ABC", {"Sarjakisoilla pitää olla tunniste", "Tunnisteen vähimmäispituus on 4 merkkiä"}},
      {"", {"Sarjakisoilla pitää olla tunniste"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.tunniste);
    vastaaja.shown.clear();
    Aja([&](HWND d) {
      SetDlgItemText(d, SK_TUNNISTE, t.tunniste);
      pftest::Click(d, SK_LISAA_TUNNUS);
    });
    EXPECT_EQ(vastaaja.Texts(), t.viestit);
    ASSERT_FALSE(vastaaja.shown.empty());
    EXPECT_EQ(vastaaja.shown[0].caption, "Varoitus");
    char arvo[16];
    // The return value is the number of characters copied. One means the default "-" came back, so
    // the refused identifier was not written.
    EXPECT_EQ(GetPrivateProfileString("Sarjakisa_tunnisteet", t.tunniste, "-", arvo, sizeof arvo, ini_polku), 1u);
  }
}

TEST_F(Sarjakilpailut, UusiTunnusOtetaanKayttoon) {
  Tee_Pohja({});
  std::string tila;
  std::vector<std::string> tunnisteet;
  Aja([&](HWND d) {
    // Five characters, so the minimum length of four is met.
    SetDlgItemText(d, SK_TUNNISTE, "CUP26");
    SetDlgItemText(d, SK_KOMMENTTI, "Kevään cup");
    pftest::Click(d, SK_LISAA_TUNNUS);
    char t[128] = {};
    GetDlgItemText(d, SK_TILA, t, sizeof t);
    tila = t;
    // The combo box is read after the click, to see that the new identifier was added to it
    // without reopening the dialog.
    const LRESULT n = SendDlgItemMessage(d, SK_TUNNISTE, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      SendDlgItemMessage(d, SK_TUNNISTE, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      tunnisteet.emplace_back(t);
    }
    // Closes by OK, so the INI checks below see what an accepted dialog leaves there.
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(tila, "Kisa vaihtui, tarkista laskentasäännöt");
  EXPECT_EQ(tunnisteet, std::vector<std::string>{"CUP26"});
  char arvo[64];
  GetPrivateProfileString("Sarjakisa_tunnisteet", "CUP26", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "Kevään cup");
  GetPrivateProfileString("Sarjakisa", "Tunniste", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "CUP26");
  // The default is empty, so "0" proves that the key was written and not merely missing.
  GetPrivateProfileString("CUP26", "Luonne", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "0");
}

// Removing an identifier takes the series' keys only: one typed over the name
// of another section leaves that section's settings.
TEST_F(Sarjakilpailut, TunnuksenPoistoVieVainSarjanAvaimet) {
  Tee_Pohja({});
  Tee_Sarja("CUPD", {"osa1.dat", "osa2.dat"}, {{"Luonne", "1"}, {"Minimi", "2"}});
  WritePrivateProfileString("Oletus", "Kansio", "/kisat", ini_polku);
  // Tyyppi is also the name of a series key, so removal that went by key names alone would take
  // this one.
  WritePrivateProfileString("Oletus", "Tyyppi", "7", ini_polku);
  // With a null key GetPrivateProfileString returns all key names of the section, each ended by a
  // zero and the list by one more. The loop steps over them with strlen + 1 and joins them: Kansio
  // and Tyyppi become "Kansio;Tyyppi;". A section without keys gives an empty string.
  const auto osio = [](const char* nimi) {
    char t[512] = {};
    const DWORD n = GetPrivateProfileString(nimi, nullptr, "", t, sizeof t, ini_polku);
    std::string avaimet;
    for (const char* a = t; n > 0 && *a != '\0'; a += std::strlen(a) + 1) avaimet += std::string(a) + ";";
    return avaimet;
  };
  // Oletus comes first, while CUPD is still the chosen series; then the real series is removed the
  // same way.
  for (const char* tunniste : {"Oletus", "CUPD"}) {
    Aja([&](HWND d) {
      SetDlgItemText(d, SK_TUNNISTE, tunniste);
      pftest::Click(d, SK_POISTA_TUNNUS);
    });
  }
  EXPECT_EQ(osio("Oletus"), "Kansio;Tyyppi;");
  EXPECT_EQ(osio("CUPD"), "");
  EXPECT_EQ(osio("Sarjakisa_tunnisteet"), "");
  char arvo[64];
  // The default is "-", so an empty result means that the key is there with no value: no series is
  // left chosen.
  GetPrivateProfileString("Sarjakisa", "Tunniste", "-", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "");
}

TEST_F(Sarjakilpailut, LiianMontaKisaaEiLaske) {
  std::vector<std::string> polut;
  // None of these files exists. They are still listed, so the count of 17 reaches the computation,
  // which must refuse it before trying to read them.
  for (int i = 1; i <= 17; ++i) polut.push_back(Polku("puuttuu" + std::to_string(i) + ".dat"));
  Tee_Sarja("CUP17", polut, {});
  Tee_Pohja({"Virtanen Ville"});
  // An existing time would normally bring up the question about overwriting. That no question
  // appears shows that the number of races is checked first.
  K(Paikka("Virtanen Ville")).Totaltime = 5 * MINUUTTI;
  std::vector<std::string> loki;
  int kisoja = 0;
  Aja([&](HWND d) {
    kisoja = static_cast<int>(SendDlgItemMessage(d, SK_OSAKISAT, LB_GETCOUNT, 0, 0));
    pftest::Click(d, SK_LASKE);
    loki = Listan_Rivit(d, SARJAKISAN_VIESTILISTA);
  });
  EXPECT_EQ(kisoja, 17);
  EXPECT_EQ(loki, std::vector<std::string>{"Ootko tosissas, aika monta kisaa, ei sovi enää?"});
  // Nothing computed, nothing asked, the competitor's time kept.
  EXPECT_TRUE(vastaaja.Texts().empty());
  EXPECT_EQ(K(Paikka("Virtanen Ville")).Totaltime, 5 * MINUUTTI);
}

TEST_F(Sarjakilpailut, KolmestaOsakisastaYhteistulos) {
  Tallenna_Osakisa("osa1.dat", {{"Aalto Aki", 50, 1}, {"Berg Bo", 52, 2}, {"Cedar Cid", 55, 3}});
  Tallenna_Osakisa("osa2.dat", {{"Berg Bo", 40, 1}, {"Aalto Aki", 45, 2}});
  Tallenna_Osakisa("osa3.dat", {{"Cedar Cid", 30, 1}, {"Aalto Aki", 31, 2}, {"Berg Bo", 33, 3}});
  // The two best of three times count, and two are also the least needed for a total.
  Tee_Sarja("CUP3", {Polku("osa1.dat"), Polku("osa2.dat"), Polku("osa3.dat")},
            {{"Luonne", "1"}, {"Parhaita", "2"}, {"Minimi", "2"}, {"Tyyppi", "0"}, {"Isot", "1"}});
  // Only Aalto Aki is in the base race; Berg Bo and Cedar Cid have to be added by the computation
  // from the part-race files.
  Tee_Pohja({"Aalto Aki"});
  struct Tulos {
    std::string nimi;
    std::int32_t aika;
    int osia;
    // The Laskettu value for each part race, in list order: in this test 7 stands at the races
    // that count and 0 at the one dropped.
    std::vector<int> merkit;
    bool ei_tulosta;
  };
  std::vector<Tulos> tulokset;
  std::vector<std::string> kisat;
  std::vector<std::string> jarjestys;
  Aja([&](HWND d) {
    kisat = Listan_Rivit(d, SK_OSAKISAT);
    pftest::Click(d, SK_LASKE);
    // Read inside the script because the part results are released when the dialog closes.
    for (const char* nimi : {"Aalto Aki", "Berg Bo", "Cedar Cid"}) {
      const int k = Paikka(nimi);
      ASSERT_GE(k, 0) << nimi;
      const Osakisatulos* osat = Kilpailijan_Osatulokset(k);
      ASSERT_NE(osat, nullptr) << nimi;
      tulokset.push_back({nimi, K(k).Totaltime, K(k).Parts, {osat[0].Laskettu, osat[1].Laskettu, osat[2].Laskettu},
                          (K(k).Flags & TILA_EI_LOPPUTULOSTA) != 0});
    }
    // One place more than Maximi, filled with -1, so an unfilled place matches no competitor.
    std::vector<std::int16_t> lista(static_cast<std::size_t>(Maximi) + 1, -1);
    const int n = Hae_Sarjan_Tulosjarjestys(Luokka(), lista.data());
    for (int i = 0; i < n; ++i)
      for (const char* nimi : {"Aalto Aki", "Berg Bo", "Cedar Cid"})
        if (Paikka(nimi) == lista[static_cast<std::size_t>(i)])
          jarjestys.push_back(std::to_string(K(lista[static_cast<std::size_t>(i)]).Rank) + " " + nimi);
  });
  // After the path come the competitors and the classes of the file: osa2.dat has two competitors
  // in one class, hence (2/1).
  const std::vector<std::string> odotetut_kisat = {Polku("osa1.dat") + "; (3/1)", Polku("osa2.dat") + "; (2/1)",
                                                   Polku("osa3.dat") + "; (3/1)"};
  EXPECT_EQ(kisat, odotetut_kisat);
  // Has to stop the test when the script broke off early, as the lines below index all three.
  ASSERT_EQ(tulokset.size(), 3u);
  // Two best times of each: Aalto 31+45, Berg 33+40, Cedar 30+55.
  EXPECT_EQ(tulokset[0].aika, 76 * MINUUTTI);
  EXPECT_EQ(tulokset[1].aika, 73 * MINUUTTI);
  EXPECT_EQ(tulokset[2].aika, 85 * MINUUTTI);
  // Aalto Aki has 50, 45 and 31 minutes; the slowest, from the first race, is dropped. Cedar Cid,
  // missing from the second race, has the 0 there instead.
  EXPECT_EQ(tulokset[0].merkit, (std::vector<int>{0, 7, 7}));
  EXPECT_EQ(tulokset[1].merkit, (std::vector<int>{0, 7, 7}));
  EXPECT_EQ(tulokset[2].merkit, (std::vector<int>{7, 0, 7}));
  for (const Tulos& t : tulokset) {
    EXPECT_EQ(t.osia, 2) << t.nimi;
    EXPECT_FALSE(t.ei_tulosta) << t.nimi;
  }
  // Totals of 73, 76 and 85 minutes give the places; the order differs from the one in which the
  // competitors were added.
  EXPECT_EQ(jarjestys, (std::vector<std::string>{"1 Berg Bo", "2 Aalto Aki", "3 Cedar Cid"}));
  // After the dialog the part results are gone, the totals stay.
  EXPECT_EQ(osakisojen_maara, 0);
  EXPECT_FALSE(On_Osatulokset(Paikka("Berg Bo")));
  EXPECT_EQ(K(Paikka("Berg Bo")).Totaltime, 73 * MINUUTTI);
}

// Entries computed over the old list would stand under the wrong races once
// a part race is removed: they go, and the outputs wait for a new computation.
TEST_F(Sarjakilpailut, OsakisanPoistoLaskennanJalkeenUnohtaaOsatulokset) {
  Tallenna_Osakisa("osa1.dat", {{"Aalto Aki", 50, 1}});
  Tallenna_Osakisa("osa2.dat", {{"Berg Bo", 40, 1}});
  Tee_Sarja("CUPR", {Polku("osa1.dat"), Polku("osa2.dat")}, {});
  Tee_Pohja({});
  // The values expected to end up false start as true, so a script that never reached them fails
  // the test.
  bool laskettu = false, html_ennen = false, html_jalkeen = true, tulostus_jalkeen = true;
  const Osakisatulos* osat = nullptr;
  Aja([&](HWND d) {
    pftest::Click(d, SK_LASKE);
    laskettu = Kilpailijan_Osatulokset(Paikka("Berg Bo")) != nullptr;
    html_ennen = IsWindowEnabled(GetDlgItem(d, SK_HTML));
    // Removes the first race while Berg Bo's only result is in the second, so an entry left behind
    // would sit at an index that no longer matches its race.
    SendDlgItemMessage(d, SK_OSAKISAT, LB_SETCURSEL, 0, 0);
    pftest::Click(d, SK_POISTA_KISA);
    osat = Kilpailijan_Osatulokset(Paikka("Berg Bo"));
    html_jalkeen = IsWindowEnabled(GetDlgItem(d, SK_HTML));
    tulostus_jalkeen = IsWindowEnabled(GetDlgItem(d, SK_TULOSTA));
  });
  // Needed for the null check to mean anything: entries were there before the removal.
  EXPECT_TRUE(laskettu);
  EXPECT_TRUE(html_ennen);
  EXPECT_EQ(osat, nullptr);
  EXPECT_FALSE(html_jalkeen);
  EXPECT_FALSE(tulostus_jalkeen);
}

// Choosing another series after computing: the entries belong to the old
// series' races and go with them, the outputs wait for a new computation.
TEST_F(Sarjakilpailut, ToisenSarjanValintaUnohtaaOsatulokset) {
  Tallenna_Osakisa("osa1.dat", {{"Aalto Aki", 50, 1}});
  Tallenna_Osakisa("osa2.dat", {{"Berg Bo", 40, 1}});
  // CUPY is written first so that CUPX, written last, is the one opened.
  Tee_Sarja("CUPY", {Polku("osa2.dat")}, {});
  Tee_Sarja("CUPX", {Polku("osa1.dat"), Polku("osa2.dat")}, {});
  Tee_Pohja({});
  bool laskettu = false, html_jalkeen = true, tulostus_jalkeen = true;
  const Osakisatulos* osat = nullptr;
  int maara = -1;
  Aja([&](HWND d) {
    pftest::Click(d, SK_LASKE);
    laskettu = Kilpailijan_Osatulokset(Paikka("Berg Bo")) != nullptr;
    // The row is searched for by its exact text, from the top because of the -1, so the test does
    // not depend on the order of the combo box.
    const LRESULT toinen = SendDlgItemMessage(d, SK_TUNNISTE, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>("CUPY"));
    // A failed ASSERT leaves only the script; Aja then cancels the dialog and the checks below
    // report the rest.
    ASSERT_GE(toinen, 0);
    pftest::ChooseComboItem(d, SK_TUNNISTE, static_cast<int>(toinen));
    maara = osakisojen_maara;
    osat = Kilpailijan_Osatulokset(Paikka("Berg Bo"));
    html_jalkeen = IsWindowEnabled(GetDlgItem(d, SK_HTML));
    tulostus_jalkeen = IsWindowEnabled(GetDlgItem(d, SK_TULOSTA));
  });
  EXPECT_TRUE(laskettu);
  // CUPY has one race where CUPX had two, so the count shows that the new list was loaded.
  EXPECT_EQ(maara, 1);
  EXPECT_EQ(osat, nullptr);
  EXPECT_FALSE(html_jalkeen);
  EXPECT_FALSE(tulostus_jalkeen);
}

TEST_F(Sarjakilpailut, KaikkiMukaanVaatiiJokaisenKisan) {
  std::vector<std::string> polut;
  for (int i = 1; i <= 5; ++i) {
    const std::string nimi = "kisa" + std::to_string(i) + ".dat";
    std::vector<Rivi> rivit = {{"Aalto Aki", 40 + i, 1}};
    // Berg Bo misses the third race and has four results out of five, one too few once every race
    // is required.
    if (i != 3) rivit.push_back({"Berg Bo", 50 + i, 2});
    Tallenna_Osakisa(nimi, rivit);
    polut.push_back(Polku(nimi));
  }
  // Begins from milder rules, three best and at least two, under which Berg Bo would get a total.
  // The click on SK_LUONNE_KAIKKI has to replace them.
  Tee_Sarja("CUP5", polut, {{"Luonne", "1"}, {"Parhaita", "3"}, {"Minimi", "2"}});
  Tee_Pohja({});
  std::string minimi;
  bool aalto_ei = true, berg_ei = false;
  std::int32_t aalto = 0;
  Aja([&](HWND d) {
    pftest::Click(d, SK_LUONNE_KAIKKI);
    char t[16] = {};
    GetDlgItemText(d, SK_MINIMI, t, sizeof t);
    minimi = t;
    pftest::Click(d, SK_LASKE);
    aalto_ei = (K(Paikka("Aalto Aki")).Flags & TILA_EI_LOPPUTULOSTA) != 0;
    berg_ei = (K(Paikka("Berg Bo")).Flags & TILA_EI_LOPPUTULOSTA) != 0;
    aalto = K(Paikka("Aalto Aki")).Totaltime;
  });
  EXPECT_EQ(minimi, "5");
  // The rule stays in the globals after the dialog has closed, not just in its field; TearDown
  // puts the old values back.
  EXPECT_EQ(sarjakisan_minimi, 5);
  EXPECT_EQ(sarjakisan_kaikki_vaaditaan, 1);
  EXPECT_FALSE(aalto_ei);
  // All five times count: 41 + 42 + 43 + 44 + 45 = 215 minutes.
  EXPECT_EQ(aalto, (41 + 42 + 43 + 44 + 45) * MINUUTTI);
  EXPECT_TRUE(berg_ei);
}

TEST_F(Sarjakilpailut, AjanottoruudunAjatPoistetaanVastaKysyttya) {
  Tallenna_Osakisa("osa1.dat", {{"Aalto Aki", 50, 1}});
  Tee_Sarja("CUPA", {Polku("osa1.dat")}, {});
  Tee_Pohja({"Aalto Aki", "Berg Bo"});
  // Two kinds of data at risk: a row in the time list here, and a split time on a competitor
  // below.
  ASSERT_NE(Lisaa_Aikarivi(36000000), nullptr);
  const int berg = Paikka("Berg Bo");
  ASSERT_EQ(Aseta_Aikatietue(berg, 1000, 300000, AT_VALIAIKA), 1);
  // No: nothing computed, the times and the time list stay.
  vastaaja.Queue(IDNO);
  std::vector<std::string> loki;
  Aja([&](HWND d) {
    pftest::Click(d, SK_LASKE);
    loki = Listan_Rivit(d, SARJAKISAN_VIESTILISTA);
  });
  // Exactly one question although both the time list and the split time would be lost.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].flags & MB_YESNO, static_cast<UINT>(MB_YESNO));
  EXPECT_TRUE(loki.empty());
  EXPECT_EQ(Aikarivien_Maara(), 1);
  EXPECT_NE(K(berg).Aikatietueet, nullptr);
  EXPECT_FALSE(On_Osatulokset(Paikka("Aalto Aki")));
  // Yes (asked once): the list and the split times go, the totals come.
  vastaaja.shown.clear();
  vastaaja.Queue(IDYES);
  std::int32_t aalto = 0;
  Aja([&](HWND d) {
    pftest::Click(d, SK_LASKE);
    aalto = K(Paikka("Aalto Aki")).Totaltime;
  });
  // One again: the same data is not asked about separately for each kind.
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(Aikarivien_Maara(), 0);
  EXPECT_EQ(K(berg).Aikatietueet, nullptr);
  EXPECT_EQ(aalto, 50 * MINUUTTI);
  // An empty screen and no results: nothing to ask.
  vastaaja.shown.clear();
  // The run before left Aalto Aki's total in place. Times are zeroed over all reserved
  // competitors, so that nothing is left to overwrite.
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) K(i).Totaltime = 0, K(i).Finishtime = 0;
  Aja([&](HWND d) { pftest::Click(d, SK_LASKE); });
  EXPECT_TRUE(vastaaja.shown.empty());
}

// Split times or a status alone are results too: the question comes before they go.
TEST_F(Sarjakilpailut, ValiajatJaTilatKysytaanEnnenPoistoa) {
  Tallenna_Osakisa("osa1.dat", {{"Aalto Aki", 50, 1}});
  Tee_Sarja("CUPV", {Polku("osa1.dat")}, {});
  // Each round builds a new base race with just one kind of result, so that neither can hide
  // behind the other.
  for (const bool valiaika : {true, false}) {
    SCOPED_TRACE(valiaika ? "split time" : "DNF");
    Tee_Pohja({"Aalto Aki", "Berg Bo"});
    const int berg = Paikka("Berg Bo");
    if (valiaika)
      ASSERT_EQ(Aseta_Aikatietue(berg, 1000, 300000, AT_VALIAIKA), 1);
    else
      K(berg).Flags |= TILA_DNF;
    // With the time list empty, the question can come only from the competitor's own data.
    ASSERT_EQ(Aikarivien_Maara(), 0);
    vastaaja.shown.clear();
    vastaaja.Queue(IDNO);
    Aja([&](HWND d) { pftest::Click(d, SK_LASKE); });
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].flags & MB_YESNO, static_cast<UINT>(MB_YESNO));
    // Compared with valiaika, not with true: after a No the kind of data set in this round must
    // remain and the other must still be absent.
    EXPECT_EQ(K(berg).Aikatietueet != nullptr, valiaika);
    EXPECT_EQ((K(berg).Flags & TILA_DNF) != 0, !valiaika);
    EXPECT_FALSE(On_Osatulokset(Paikka("Aalto Aki")));
    Vapauta_Valiaikamuisti(5);
  }
}

// Declining the overwrite leaves the base race as it was, also the classes'
// restrictions the other question would lift.
TEST_F(Sarjakilpailut, KieltoJattaaSarjarajauksetKunKysytaanKumpikin) {
  Tallenna_Osakisa("osa1.dat", {{"Aalto Aki", 50, 1}});
  Tee_Sarja("CUPK", {Polku("osa1.dat")}, {});
  Tee_Pohja({"Aalto Aki"});
  // With this flag and the time row below, the dialog has two separate reasons to ask.
  sarjat[Luokka()].LiputA |= SARJA_A_RAJATTU;
  ASSERT_NE(Lisaa_Aikarivi(36000000), nullptr);
  // Yes to lifting the restrictions, No to overwriting the times, whatever the order.
  struct Vastaaja : pftest::ScriptedResponder {
    // Puts the answer that fits the prompt's text at the front of the queue, and the base class
    // then takes it from there. The outcome is thus the same whichever question comes first.
    PromptAnswer Answer(const Prompt& p) override {
      answers.push_front(PromptAnswer{p.text == "Poistanko sarjarajaukset" ? IDYES : IDNO, {}, 0});
      return ScriptedResponder::Answer(p);
    }
  } kysyja;
  Aja([&](HWND d) { pftest::Click(d, SK_LASKE); });
  // Shows that the prompts came to this responder and not to the fixture's vastaaja.
  EXPECT_FALSE(kysyja.shown.empty());
  // The restriction stays although lifting it was answered with Yes: one No must cancel both
  // changes.
  EXPECT_NE(sarjat[Luokka()].LiputA & SARJA_A_RAJATTU, 0u);
  EXPECT_EQ(Aikarivien_Maara(), 1);
  EXPECT_FALSE(On_Osatulokset(Paikka("Aalto Aki")));
}

TEST_F(Sarjakilpailut, PistelistaJaKuva) {
  // No part races are needed: the point list depends on the settings alone. With Pistejako 3 the
  // dialog opens on the list of 50 places.
  Tee_Sarja("CUPP", {}, {{"Tyyppi", "2"}, {"Pistejako", "3"}});
  Tee_Pohja({});
  std::vector<std::string> max50, max30;
  Aja([&](HWND d) {
    max50 = Listan_Rivit(d, SK_PISTELISTA);
    pftest::Click(d, SK_JAKO_30);
    // Read again after the click to see that the list was refilled, not added to: 30 rows, not 80.
    max30 = Listan_Rivit(d, SK_PISTELISTA);
    EXPECT_FALSE(pftest::SavePicture(d, "sarjakilpailut").empty());
  });
  ASSERT_EQ(max50.size(), 50u);
  EXPECT_EQ(max50[0], "1. = 100,");
  ASSERT_EQ(max30.size(), 30u);
  EXPECT_EQ(max30[0], "1. = 100,");
  EXPECT_EQ(max30[29], "30. = 1,");
}

TEST_F(Sarjakilpailut, KorjaaPistemaariaAvaaPistesivun) {
  Tee_Sarja("CUPP", {}, {{"Tyyppi", "2"}});
  Tee_Pohja({});
  // The whole dialog run goes into the callback, because the settings sheet opens from the button
  // click inside it; the result is the page it opened on.
  EXPECT_EQ(Avautuva_Asetussivu([&] { Aja([](HWND d) { pftest::Click(d, SK_KORJAA_PISTEET); }); }), 7);
}

TEST_F(Sarjakilpailut, TulostusListaaOsakilpailut) {
  Tallenna_Osakisa("osa1.dat", {{"Aalto Aki", 50, 1}});
  Tee_Sarja("CUPT", {Polku("osa1.dat")}, {});
  Tee_Pohja({});
  const std::string tiedosto = Polku("tuloste.txt");
  // Printing is directed to the file before the dialog opens, as the print happens inside the
  // script, and ended before the file is read.
  Aloita_Tulostus_Tiedostoon(tiedosto);
  bool kaytossa_alussa = true;
  Aja([&](HWND d) {
    // Read before the computation: there is nothing to print until the totals exist.
    kaytossa_alussa = IsWindowEnabled(GetDlgItem(d, SK_TULOSTA)) != FALSE;
    pftest::Click(d, SK_LASKE);
    pftest::Click(d, SK_TULOSTA);
  });
  Lopeta_Tulostus_Tiedostoon();
  EXPECT_FALSE(kaytossa_alussa);
  const std::vector<std::string> rivit = Jaa_Riveiksi(Lue_Tiedosto(tiedosto));
  // The size stands for "heading not found". The check below then fails, and it also makes sure
  // that a row follows the heading before that row is read.
  std::size_t osat = rivit.size();
  for (std::size_t i = 0; i < rivit.size(); ++i)
    if (rivit[i] == "Osakilpailut:") osat = i;
  ASSERT_LT(osat + 1, rivit.size());
  // rfind with position 0 matches only at the start of the row, so this tests for the prefix "1.
  // ".
  EXPECT_EQ(rivit[osat + 1].rfind("1. ", 0), 0u) << rivit[osat + 1];
}

}  // namespace

namespace {

TEST_F(Sarjakilpailut, VanhaMuotoLopettaaListanJaPoistoTallentaa) {
  Tallenna_Osakisa("osa1.dat", {{"Aalto Aki", 50, 1}});
  Tallenna_Osakisa("osa2.dat", {{"Aalto Aki", 51, 1}});
  // A header text followed by 300 zero bytes, which the reader recognises as an older format.
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("vanha.dat"), std::string("Vanha 9.9.xx") + std::string(300, '\0')));
  // The header of an older file: a message captioned with its path.
  int sarjoja = -1, viesti = -1;
  // Three results are told apart here: -1 for an older format, 0 for a file that is not there and
  // 1 for a header read, with the number of classes filled in.
  EXPECT_EQ(Lue_Kisatiedoston_Otsikko(Polku("vanha.dat").c_str(), &sarjoja, &viesti), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Vanhaa muotoa, avaa kisa ensin tavallisesti tällä versiolla ja talleta");
  EXPECT_EQ(vastaaja.shown[0].caption, Polku("vanha.dat"));
  EXPECT_EQ(Lue_Kisatiedoston_Otsikko(Polku("ei_ole.dat").c_str(), &sarjoja, &viesti), 0);
  EXPECT_EQ(Lue_Kisatiedoston_Otsikko(Polku("osa1.dat").c_str(), &sarjoja, &viesti), 1);
  EXPECT_EQ(sarjoja, 1);
  EXPECT_EQ(viesti, 0);

  // The older file stands between two good ones, so that the end of the listing can be seen:
  // osa2.dat must not appear.
  Tee_Sarja("CUPV", {Polku("osa1.dat"), Polku("vanha.dat"), Polku("osa2.dat")}, {{"Luonne", "2"}});
  Tee_Pohja({});
  std::vector<std::string> kisat, jaljella;
  std::string ilman_valintaa, poiston_jalkeen;
  const auto tila = [](HWND d) {
    char t[128] = {};
    GetDlgItemText(d, SK_TILA, t, sizeof t);
    return std::string(t);
  };
  Aja([&](HWND d) {
    kisat = Listan_Rivit(d, SK_OSAKISAT);
    // No row is selected yet, so this click may only give the hint in the status field and must
    // leave the list alone.
    pftest::Click(d, SK_POISTA_KISA);
    ilman_valintaa = tila(d);
    SendDlgItemMessage(d, SK_OSAKISAT, LB_SETCURSEL, 0, 0);
    pftest::Click(d, SK_POISTA_KISA);
    poiston_jalkeen = tila(d);
    jaljella = Listan_Rivit(d, SK_OSAKISAT);
  });
  // The listing stops at the older file.
  EXPECT_EQ(kisat, std::vector<std::string>{Polku("osa1.dat") + "; (1/1)"});
  EXPECT_EQ(ilman_valintaa, "Valitse jokin kisa poistettavaksi");
  EXPECT_EQ(poiston_jalkeen, "Osakisa poistettu");
  EXPECT_TRUE(jaljella.empty());
  char arvo[16];
  // Zero characters: the removal was saved at once, and osa2.dat, which was never listed, has not
  // moved up to key 1.
  EXPECT_EQ(GetPrivateProfileString("CUPV", "1", "", arvo, sizeof arvo, ini_polku), 0u);
  // The counting rules stay beside the list.
  GetPrivateProfileString("CUPV", "Luonne", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "2");
}

TEST_F(Sarjakilpailut, OtettuKisaListataanJaTallennetaanSeuraavaksi) {
  Tallenna_Osakisa("osa1.dat", {{"Aalto Aki", 50, 1}});
  Tallenna_Osakisa("osa2.dat", {{"Aalto Aki", 51, 1}, {"Berg Bo", 52, 2}});
  Tee_Sarja("CUPL", {Polku("osa1.dat")}, {{"Luonne", "2"}});
  Tee_Pohja({});
  // The file choice is queued before the dialog opens, since the click on SK_OTA_KISA waits for
  // its answer.
  vastaaja.QueueFile(Polku("osa2.dat"));
  std::vector<std::string> kisat;
  Aja([&](HWND d) {
    pftest::Click(d, SK_OTA_KISA);
    kisat = Listan_Rivit(d, SK_OSAKISAT);
  });
  const std::vector<std::string> odotetut = {Polku("osa1.dat") + "; (1/1)", Polku("osa2.dat") + "; (2/1)"};
  EXPECT_EQ(kisat, odotetut);
  char arvo[MAX_PATH + 1];
  // The race already there keeps key 1 and the new one gets key 2, matching the order of the list.
  GetPrivateProfileString("CUPL", "1", "", arvo, sizeof arvo, ini_polku);
  EXPECT_EQ(std::string(arvo), Polku("osa1.dat"));
  GetPrivateProfileString("CUPL", "2", "", arvo, sizeof arvo, ini_polku);
  EXPECT_EQ(std::string(arvo), Polku("osa2.dat"));
  // Zero characters under key 3: the race was added once.
  EXPECT_EQ(GetPrivateProfileString("CUPL", "3", "", arvo, sizeof arvo, ini_polku), 0u);
  GetPrivateProfileString("CUPL", "Luonne", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "2");
  GetPrivateProfileString("Sarjakisa", "Tunniste", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "CUPL");
}

}  // namespace
