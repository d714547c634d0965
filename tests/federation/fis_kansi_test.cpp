// The FIS front page's result rows.
#include "federation/fis_kansi.h"
#include "federation/liittorivit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "federation/urheilijalistat.h"
#include "frame/kuuntelijat.h"
#include "platform/gdi.h"
#include "racedata/listaasetukset.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetustiedosto.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostiedosto.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"

namespace {

// Fixture for the result rows alone, without the dialog. Uusi adds competitors, and Kirjoita
// writes the chosen ones through a one-column row model to a file and returns the page text.
class FisTulosrivit : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The athlete list settings are global, so they are cleared both before and after the test; a
    // list file set by one test would otherwise change the names in the next.
    Nollaa_Urheilijalistan_Asetukset();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_ON_FIS_SARJA;
    malli_.sarakkeita = 1;
    malli_.sarake[0].kentta = 99;  // the name
    malli_.sarake[0].merkit[0] = malli_.sarake[0].merkit[1] = '_';
    // A field of -1 ends the columns after the one in use.
    malli_.sarake[1].kentta = -1;
  }
  void TearDown() override {
    Nollaa_Urheilijalistan_Asetukset();
    Kisatesti::TearDown();
  }
  int Uusi(int numero, const char* nimi, std::int32_t tulos, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    Kilpailija* p = Kilpailija_Paikassa(k);
    p->Starttime = 36000000;
    // A finish time is set only for a real result: 1800000 gives 36000000 + 1800000. With 0 the
    // competitor has started but has no finish.
    if (tulos > 0) p->Finishtime = static_cast<std::uint32_t>(36000000 + tulos);
    p->Totaltime = tulos;
    p->Flags = tila;
    Kopioi_Teksti_Kenttaan(p->Clubname, "Oma Seura", sizeof p->Clubname);
    // The class's count is kept by hand, as the tests write records directly.
    ++sarjat[sarja_].Athletes;
    return k;
  }
  std::string Kirjoita(const std::vector<std::int16_t>& lista, int ilman, const long* kohdat, int* riveja) {
    std::vector<std::int16_t> l = lista;
    // The list handed to the writer ends with -1, but the count passed with it is that of the
    // competitors alone.
    l.push_back(-1);
    const std::string polku = Polku("rivit.html");
    const int t = Luo_Tulostiedosto(polku.c_str());
    EXPECT_GE(t, 0);
    *riveja = Kirjoita_Fis_Tulosrivit_Html(t, l.data(), sarja_, static_cast<int>(lista.size()), &malli_, 1, 0,
                                           ilman, kohdat);
    // The file is closed before it is read back, so that everything written to it is there.
    Sulje_Tulostiedosto(t, nullptr);
    return Lue_Html_Sivu_8bit(polku);
  }
  int sarja_ = 0;
  Rivimalli malli_{};
};

TEST_F(FisTulosrivit, PlacedRowsThenUnplacedAndNoRaceDataChanges) {
  const int a = Uusi(1, "Aamu Rinne", 1800000);
  const int b = Uusi(2, "Bertta <Koski> & co", 1800000);
  const int c = Uusi(3, "Cecilia Laine", 1900000);
  const int d = Uusi(4, "Daniel Mäki", 0, TILA_EI_LOPPUTULOSTA | TILA_DNF);
  // Points are given to the unplaced competitor so that the byte comparison below would notice if
  // the writer cleared or replaced them.
  Kilpailija_Paikassa(d)->Racepoints = 12.5f;
  std::vector<Kilpailija> ennen;
  // Whole records are copied before the print. Comparing them byte by byte afterwards catches a
  // change in any field, also in ones this test does not name.
  for (int k : {a, b, c, d}) ennen.push_back(*Kilpailija_Paikassa(k));
  const std::uint32_t muutokset = muutoslaskuri;

  int riveja = 0;
  // The list is neither in slot order nor by result: Cecilia is slower than Aamu but given first,
  // and must stay first. Daniel is given second and must move behind the placed ones.
  const std::string sivu = Kirjoita({static_cast<std::int16_t>(c), static_cast<std::int16_t>(d),
                                     static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)},
                                    0, nullptr, &riveja);
  EXPECT_EQ(riveja, 4);
  // The names are searched in the form they have in HTML, so Bertta's is given with escapes.
  // Daniel's is cut before the "ä", whose bytes depend on the page's encoding.
  const std::size_t pc = sivu.find("Cecilia Laine"), pa = sivu.find("Aamu Rinne"),
                    pb = sivu.find("Bertta &lt;Koski&gt; &amp; co"), pd = sivu.find("Daniel M");
  ASSERT_NE(pc, std::string::npos);
  ASSERT_NE(pa, std::string::npos);
  ASSERT_NE(pb, std::string::npos);
  ASSERT_NE(pd, std::string::npos);
  EXPECT_LT(pc, pa);
  EXPECT_LT(pb, pd);  // the unplaced come after every placed one
  EXPECT_EQ(sivu.find("<Koski>"), std::string::npos);

  // The change counter must stand still too: printing is not an edit of the race data.
  EXPECT_EQ(muutoslaskuri, muutokset);
  const int slots[] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(std::memcmp(Kilpailija_Paikassa(slots[i]), &ennen[i], sizeof(Kilpailija)), 0) << i;
  EXPECT_FLOAT_EQ(Kilpailija_Paikassa(d)->Racepoints, 12.5f);

  riveja = 0;
  // With the option set, the unplaced competitor is left out of both the page and the returned
  // count.
  Kirjoita({static_cast<std::int16_t>(a), static_cast<std::int16_t>(d)}, 1, nullptr, &riveja);
  EXPECT_EQ(riveja, 1);  // without the unplaced
}

TEST_F(FisTulosrivit, ListDataShownInTheRowOnlyAndNamesInFederationForm) {
  const std::string otsikko = "Sex;FIScode;Surname;Forename;Birth;Nation;g;h;i;j;k;l;Club;\r\n";
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"),
                                otsikko + "M;3425301;LISTANEN;Lasse;01.01.2000;FIN;g;h;i;j;k;l;Listaseura;\r\n"));
  std::snprintf(urheilijalista.filename, sizeof urheilijalista.filename, "%s", Polku("fislist.csv").c_str());
  // Surname and club are chosen as the fields that the list may replace.
  urheilijalista.Paivitysliput = PAIVITA_SUKUNIMI | PAIVITA_SEURA;
  const int a = Uusi(1, "Aamu Sade Rinne", 1800000);
  const int b = Uusi(2, "Lasse Listanen", 1900000);
  const Kilpailija ennen_a = *Kilpailija_Paikassa(a), ennen_b = *Kilpailija_Paikassa(b);
  // One file position for each competitor slot, 0 for one not on the list. The first athlete's
  // line begins right after the heading, so its position is the heading's length and cannot be 0.
  std::vector<long> kohdat(static_cast<std::size_t>(Kilpailijoita_Varattu()), 0);
  kohdat[static_cast<std::size_t>(b)] = static_cast<long>(otsikko.size());

  int riveja = 0;
  const std::string sivu =
      Kirjoita({static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)}, 0, kohdat.data(), &riveja);
  EXPECT_EQ(riveja, 2);
  // This competitor has no list position, so the name comes from the record, turned into surname
  // in capitals and then forename. The other one's comes from the list line.
  EXPECT_NE(sivu.find("RINNE Aamu"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("LISTANEN Lasse"), std::string::npos) << sivu;
  // The list data and the reordered name may appear on the page, but the records must be the same
  // bytes as before.
  EXPECT_EQ(std::memcmp(Kilpailija_Paikassa(a), &ennen_a, sizeof(Kilpailija)), 0);
  EXPECT_EQ(std::memcmp(Kilpailija_Paikassa(b), &ennen_b, sizeof(Kilpailija)), 0);
}

}  // namespace

namespace {

// Fixture for the front page dialog. SetUp gives it a race file, resources and a race date; a test
// then adds classes and athletes and calls Avaa with a script that works the controls while the
// dialog is open. Prompts are answered by vastaaja_, which must have its answers before the button
// is pressed.
class FisKansi : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The dialogs are opened from registered resources, so this has to come before any test calls
    // Avaa.
    Rekisteroi_Resurssit();
    Nollaa_Urheilijalistan_Asetukset();
    nykyinen_ = nykyinen_sarja;
    asetukset_ = Polku("kisa.txt");
    // The dialog reads the open race file's path from this global and refuses to open when it is
    // empty.
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", asetukset_.c_str());
    WritePrivateProfileString("RACEINFO", "PLACE", "Vuokatti", asetustiedosto);
    WritePrivateProfileString("RACEINFO", "SEASON", "2026", asetustiedosto);
    WritePrivateProfileString("RACEINFO", "DISCIPLINE", "10 km C", asetustiedosto);
    sarjat[0].Racedate_Year = 2025, sarjat[0].Racedate_Month = 12, sarjat[0].Racedate_Day = 13;
  }
  void TearDown() override {
    // The scripts hold references to a test's local variables, so they must not outlive the test.
    pftest::ClearDialogScripts();
    nykyinen_sarja = nykyinen_;
    asetustiedosto[0] = '\0';
    // With null arguments the call drops what is cached for the settings file, so the next test
    // does not see this one's values.
    WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
    Nollaa_Urheilijalistan_Asetukset();
    Kisatesti::TearDown();
  }
  // Makes a class that counts as a FIS class, placed by time. A codex of 0 is accepted and stands
  // for a class without one.
  int Fis_Sarja(const char* koodi, int codex) {
    const int s = Tee_Testisarja(koodi);
    sarjat[s].LiputA |= SARJA_A_ON_FIS_SARJA | SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
    sarjat[s].Codex = static_cast<std::uint16_t>(codex);
    sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    return s;
  }
  // A FIS-checked athlete with a result (ms, 0 none) and a FIS code.
  int Urheilija(int sarja, int numero, const char* nimi, std::int32_t tulos, const char* koodi,
                std::uint32_t tila = TILA_FIS_TARKISTUS) {
    // The default flag marks the athlete as already checked, so printing asks nothing about it.
    // Tests of the examination pass 0 or other flags to have it asked about.
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    Kilpailija* p = Kilpailija_Paikassa(k);
    p->Starttime = 36000000;
    if (tulos > 0) p->Finishtime = static_cast<std::uint32_t>(36000000 + tulos);
    p->Totaltime = tulos;
    p->Flags = tila;
    Kopioi_Teksti_Kenttaan(p->Fiscode, koodi, sizeof p->Fiscode);
    Kopioi_Teksti_Kenttaan(p->Clubname, "Vuokatin Urheilijat", sizeof p->Clubname);
    // Printing and verifying work by class, so the count must follow the athletes added here.
    ++sarjat[sarja].Athletes;
    return k;
  }
  // A sprint's qualification (three athletes, one on the FIS list) and its final.
  void Sprinttikisa(int* karsinta, int* finaali) {
    // A failed ASSERT leaves only this helper, not the test that called it. The callers therefore
    // check HasFatalFailure before going on.
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"),
                                  "Sex;FIScode;Surname;Forename;Birth;Nation;g;h;i;j;k;l;Club;\r\n"
                                  "M;3420001;RINNE;Aamu;01.01.2000;FIN;g;h;i;j;k;l;Seura;\r\n"));
    WritePrivateProfileString("FISLIST", "filename", Polku("fislist.csv").c_str(), ini_polku);
    *karsinta = Fis_Sarja("H21Q", 3012);
    *finaali = Fis_Sarja("H21F", 3012);
    for (int s : {*karsinta, *finaali}) {
      sarjat[s].LiputA |= SARJA_A_ERAMUOTOINEN;
      // The shared group number ties the qualification to its final. The stage stored in LiputB, 1
      // for the one and 6 for the other, tells them apart.
      sarjat[s].ClassGroup = 7;
    }
    sarjat[*karsinta].LiputB |= 1u << SARJA_B_ERAN_TASO_SIIRTO;
    sarjat[*finaali].LiputB |= 6u << SARJA_B_ERAN_TASO_SIIRTO;
    // The athletes go to the qualification only, and just the first one's code is in the list
    // file. The final stays empty, so a count of three shows where the athletes were taken from.
    Urheilija(*karsinta, 1, "Aamu Rinne", 1800000, "3420001", 0);
    Urheilija(*karsinta, 2, "Ville Vieras", 1850000, "3429999", 0);
    Urheilija(*karsinta, 3, "Kalle Kolmas", 1900000, "3429998", 0);
  }
  void Html_Malli() {
    // Four columns, which is why the class heading on the printed page is expected with colspan=4.
    const char* sarakkeet[] = {"110;0;R\"\"__", "99;0;L\"\"__", "102;0;L\"\"__", "105;0;R\"\"__"};
    for (int i = 0; i < 4; ++i)
      WritePrivateProfileString("FISHTML_rivi", ("Field_" + std::to_string(i + 1)).c_str(), sarakkeet[i], ini_polku);
  }
  // Presses "Print results HTML" and accepts the preselected classes.
  static void Tulosta(HWND d) {
    // The script for the class selection is set before the button is pressed, because SendMessage
    // returns only after the printing, with that dialog opened and closed on the way.
    pftest::OnDialog("VALINTA_LISTAAN", [](HWND v) { pftest::Click(v, SVALINTA_HYVAKSY); });
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_HTML, BN_CLICKED), 0);
  }
  static int Laske(const std::string& teksti, const std::string& osa) {
    int n = 0;
    // The search goes on one character after each hit, so overlapping occurrences would be counted
    // too.
    for (std::size_t p = teksti.find(osa); p != std::string::npos; p = teksti.find(osa, p + 1)) ++n;
    return n;
  }
  // Counts the file questions among all the prompts shown, to tell whether the file was asked for
  // once, or not at all.
  int Tiedostokyselyja() const {
    int n = 0;
    for (const Prompt& p : vastaaja_.shown) n += p.kind == PromptKind::SaveFile ? 1 : 0;
    return n;
  }
  void Avaa(const std::function<void(HWND)>& skripti) {
    // The script is registered first, since the call that opens the dialog returns only when the
    // dialog has been left.
    pftest::OnDialog("FIS_KANSI", skripti);
    Avaa_Fis_Kansi(nullptr, 40409, 0, 0);
  }
  static std::string Teksti(HWND d, int id) {
    char t[256] = {};
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  pftest::ScriptedResponder vastaaja_;
  std::string asetukset_;
  int nykyinen_ = 0;
};

TEST(FisKaudenOletus, NextYearFromTheMonthAfterTheSeasonStart) {
  // The start month is a global setting. It is put back at the end, and the checks are EXPECTs, so
  // a failing case does not skip that.
  const int aloitus = Seuraavakausikk;
  Seuraavakausikk = 6;
  // With the season starting after month 6, June 2025 still belongs to season 2025, and July
  // already to 2026.
  const struct { int kuukausi, kausi; } tapaukset[] = {{1, 2025}, {6, 2025}, {7, 2026}, {12, 2026}};
  for (const auto& t : tapaukset) EXPECT_EQ(Fis_Kauden_Oletus(2025, t.kuukausi), t.kausi) << t.kuukausi;
  Seuraavakausikk = aloitus;
}

TEST_F(FisKansi, RefusesWithoutRaceFile) {
  Fis_Sarja("H21", 3001);
  Lisaa_Kilpailija(1, 1, "Aamu Rinne", 0);
  // SetUp opened a race file; an empty path now stands for none. The script must then not run at
  // all, which ajettu shows.
  asetustiedosto[0] = '\0';
  bool ajettu = false;
  Avaa([&](HWND) { ajettu = true; });
  EXPECT_FALSE(ajettu);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "No race file open");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Please open race file first");
}

TEST_F(FisKansi, OnlyTheFirstEighteenClassesGetABox) {
  // Twenty classes are more than the 18 boxes. The boxes are filled in class order, and the 19th
  // control does not exist at all, so code that loops over the classes must stop at 18.
  for (int i = 0; i < 20; ++i) {
    char koodi[8];
    std::snprintf(koodi, sizeof koodi, "S%d", i + 1);
    Fis_Sarja(koodi, 3000 + i);
  }
  Lisaa_Kilpailija(1, 1, "Aamu Rinne", 0);
  bool ajettu = false;
  Avaa([&](HWND d) {
    ajettu = true;
    for (int i = 0; i < 18; ++i) {
      EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, FISK_SARJA + i))) << i;
      EXPECT_EQ(Teksti(d, FISK_SARJA + i), "S" + std::to_string(i + 1));
    }
    EXPECT_EQ(GetDlgItem(d, FISK_SARJA + 18), nullptr);
  });
  EXPECT_TRUE(ajettu);
}

TEST_F(FisKansi, EditingPlaceCodexPenaltiesOrFvalueLeavesSaveDisabled) {
  const int s = Fis_Sarja("H21", 3012);
  Lisaa_Kilpailija(s, 1, "Aamu Rinne", 0);
  nykyinen_sarja = s;
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, FISK_TILA), "Please update values before making XML-files");
    EXPECT_EQ(Teksti(d, FISK_KAUSI), "2026");
    EXPECT_EQ(Teksti(d, FISK_SARJANIMI), "H21 Codex 3012");
    const struct { int id; const char* arvo; } muokkaukset[] = {
        {FISK_PAIKKA, "Vuokatti"}, {FISK_CODEX, "3013"}, {FISK_APPL, "12,50"}, {FISK_CALC, "14.20"}, {FISK_FVALUE, "1200"}};
    // These five fields can be edited without enabling the save button. Changing the season
    // enables it, and the save then stores the edits made to the codex and penalties as well.
    for (const auto& m : muokkaukset) {
      SetDlgItemText(d, m.id, m.arvo);
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, FISK_TALLENNA))) << m.id;
    }
    SetDlgItemText(d, FISK_KAUSI, "2027");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, FISK_TALLENNA)));
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_TALLENNA, BN_CLICKED), 0);
    EXPECT_EQ(Teksti(d, FISK_TILA), "Modifications saved");
    pftest::SavePicture(d, "fis_kansi");
  });
  char kausi[16] = {};
  // The season is read back from the race file itself, to show that the save reached the file and
  // not just the dialog.
  GetPrivateProfileString("RACEINFO", "SEASON", "", kausi, sizeof kausi, asetustiedosto);
  EXPECT_STREQ(kausi, "2027");
  EXPECT_EQ(sarjat[s].Codex, 3013);  // the first ticked class takes the fields
  // The calculated penalty is stored first and the applied one second, the other way round from
  // the edits above.
  EXPECT_FLOAT_EQ(Fis_Sakko(sarjat[s].Fis_Arvot[0]), 14.2f);
  EXPECT_FLOAT_EQ(Fis_Sakko(sarjat[s].Fis_Arvot[1]), 12.5f);  // a decimal comma as typed
}

// The listener below is a plain function pointer and cannot hold state, so the class messages it
// gets are gathered in this variable. It outlives a test and is cleared before use.
std::vector<std::string> jaetut_sarjat;
int Jaettu_Sarja(int sarja, const std::uint16_t* kentat, const char* koodi) {
  std::string rivi = std::to_string(sarja) + " " + koodi;
  // The list of changed fields ends with 0xFFFF. Each message is kept as one text: class number,
  // code and field numbers.
  for (int i = 0; kentat[i] != 0xFFFF; ++i) rivi += " " + std::to_string(kentat[i]);
  jaetut_sarjat.push_back(rivi);
  return 1;
}
// Only the entry for class changes is set. The test changes no other record kinds, so the rest can
// stay null.
constexpr Tietuemuutosten_Kuuntelija SARJOJEN_JAKO = {nullptr, nullptr, nullptr, nullptr, nullptr, Jaettu_Sarja,
                                                      nullptr, nullptr, nullptr};

// With records shared, a saved codex and race date go to the peers.
TEST_F(FisKansi, SavedCodexAndRaceDateAreSentWhenShared) {
  const int s = Fis_Sarja("H21", 3012);
  Lisaa_Kilpailija(s, 1, "Aamu Rinne", 0);
  // The class code is a fixed field of eight characters, filled with blanks. Record 0 holds the
  // race's own data, the date among them.
  std::memcpy(sarjat[0].Class, "KISA    ", 8);
  nykyinen_sarja = s;
  jaetut_sarjat.clear();
  Rekisteroi_Tietuemuutokset(&SARJOJEN_JAKO);
  tietueiden_jako = true;
  Avaa([&](HWND d) {
    SetDlgItemText(d, FISK_CODEX, "3013");
    SetDlgItemText(d, FISK_PAIVA, "14");
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_TALLENNA, BN_CLICKED), 0);
    EXPECT_EQ(Teksti(d, FISK_TILA), "Modifications saved");
  });
  // Sharing and the listener are global, so both are undone here, and the listeners of the
  // printouts are registered again for the tests that follow.
  tietueiden_jako = false;
  Rekisteroi_Tietuemuutokset(nullptr);
  Rekisteroi_Tulosteiden_Kuuntelijat();
  EXPECT_EQ(sarjat[0].Racedate_Day, 14);
  // Two messages, in this order: the class with its codex field, then record 0 with the race date.
  // Fields that did not change must not be sent along.
  EXPECT_EQ(jaetut_sarjat, (std::vector<std::string>{std::to_string(s) + " H21 56", "0 KISA 50"}));
}

TEST_F(FisKansi, XmlWithoutVerificationSaysSo) {
  const int s = Fis_Sarja("H21", 3012);
  Lisaa_Kilpailija(s, 1, "Aamu Rinne", 0);
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISK_SARJA, BST_CHECKED);
    // The dialog has just been opened and no verification was run in it, so the XML button only
    // gives the notice.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_XML, BN_CLICKED), 0);
    EXPECT_EQ(Teksti(d, FISK_TILA), "Verification is not done !");
  });
}

TEST_F(FisKansi, VerificationListsTheMissingAthletes) {
  std::string lista = "Sex;FIScode;Surname;Forename;Birth;Nation;g;h;i;j;k;l;Club;\r\n";
  const int s = Fis_Sarja("H21", 3012);
  for (int i = 0; i < 30; ++i) {
    char nimi[40];
    std::snprintf(nimi, sizeof nimi, "Etu%d Suku%d", i, i);
    const int k = Lisaa_Kilpailija(s, i + 1, nimi, 0);
    ++sarjat[s].Athletes;
    char koodi[16];
    std::snprintf(koodi, sizeof koodi, "%d", 3400100 + i);
    Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(k)->Fiscode, koodi, sizeof Kilpailija_Paikassa(k)->Fiscode);
    // The codes run from 3400100 to 3400129, but only the first 28 get a line in the list file.
    // The last two are the missing ones.
    if (i < 28) lista += std::string("M;") + koodi + ";SUKU" + std::to_string(i) + ";Etu;01.01.2000;FIN;g;h;i;j;k;l;Seura;\r\n";
  }
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), lista));
  WritePrivateProfileString("FISLIST", "filename", Polku("fislist.csv").c_str(), ini_polku);
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISK_SARJA, BST_CHECKED);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_TARKISTA, BN_CLICKED), 0);
    EXPECT_EQ(Teksti(d, FISK_TILA), "30 athletics in Race, 28 found in FIS list, 2 missing.");
    EXPECT_EQ(SendDlgItemMessage(d, FISK_PUUTTUVAT, LB_GETCOUNT, 0, 0), 2);
    pftest::SavePicture(d, "fis_kansi_tarkistus");
  });
}

// A missing athlete's line holds a full-length name and club.
TEST_F(FisKansi, VerificationListsAnAthleteWithFullLengthNameAndClub) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), "Sex;FIScode;Surname;Forename;Birth;Nation;g;h;i;j;k;l;Club;\r\n"));
  WritePrivateProfileString("FISLIST", "filename", Polku("fislist.csv").c_str(), ini_polku);
  const int s = Fis_Sarja("H21", 3012);
  const int k = Urheilija(s, 1234, "Aamukaste-Iltarusko Pitkanimelaine", 0, "3400100", 0);
  // The text is 34 characters long and is cut to 32, which drops the final "at". The row must then
  // hold the full 32 characters searched for below.
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(k)->Clubname, "Vuokatin Pitkamatkaisten Hiihtajat", 32);
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISK_SARJA, BST_CHECKED);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_TARKISTA, BN_CLICKED), 0);
    EXPECT_EQ(Teksti(d, FISK_TILA), "1 athletics in Race, 0 found in FIS list, 1 missing.");
    ASSERT_EQ(SendDlgItemMessage(d, FISK_PUUTTUVAT, LB_GETCOUNT, 0, 0), 1);
    // The buffer is far longer than a row with a full name and club, so a cut seen in the text
    // comes from the dialog and not from this test.
    char rivi[300] = {};
    SendDlgItemMessage(d, FISK_PUUTTUVAT, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(rivi));
    EXPECT_NE(std::string(rivi).find("Vuokatin Pitkamatkaisten Hiihtaj"), std::string::npos) << rivi;
  });
}

// The page is built beside its target and takes its place only when the
// dialog is left; two prints make one page, the file asked once.
TEST_F(FisKansi, PrintedPageHasCoverClassBlockAndEscapedTextsAndIsFinishedOnLeaving) {
  const int s = Fis_Sarja("H21", 3012);
  Kopioi_Teksti_Kenttaan(sarjat[s].Classname, "Miehet <21> & Co", sizeof sarjat[s].Classname);
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001");
  Urheilija(s, 2, "Bertta <Koski> & co", 1900000, "3420002");
  Urheilija(s, 3, "Cecilia Laine", 0, "3420003", TILA_FIS_TARKISTUS | TILA_EI_LOPPUTULOSTA | TILA_DNF);
  Html_Malli();
  WritePrivateProfileString("COURSEINFO", "Name", "Kirkkorata", asetustiedosto);
  const std::string polku = Polku("fis_tulokset.htm");
  ASSERT_TRUE(Kirjoita_Tiedosto(polku, "vanha sivu"));
  // A single file answer is queued for two prints: the second print must go on to the same page
  // without asking.
  vastaaja_.QueueFile(polku);
  nykyinen_sarja = s;
  Avaa([&](HWND d) {
    // With the list names off the page shows the names as entered, so no list file is needed here.
    CheckDlgButton(d, FISK_LISTAN_NIMET, BST_UNCHECKED);
    CheckDlgButton(d, FISK_KANSILEHTI, BST_CHECKED);
    Tulosta(d);
    EXPECT_EQ(Teksti(d, FISK_TILA), "3 results in htm-file");
    Tulosta(d);
    // The old text is still there after two prints, so leaving the dialog is what replaces it.
    // Until then a reader of the target sees the earlier page whole.
    EXPECT_EQ(Lue_Tiedosto(polku), "vanha sivu");  // nothing in place before the dialog is left
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(Tiedostokyselyja(), 1);
  const std::string sivu = Lue_Html_Sivu_8bit(polku);
  // The cover is written once for the page, while the class heading below comes once for each
  // print, that is twice.
  EXPECT_EQ(Laske(sivu, "Jury Information"), 1) << sivu;
  EXPECT_NE(sivu.find("Kirkkorata"), std::string::npos);
  EXPECT_EQ(Laske(sivu, "<tr class='SARJA'><td colspan=4>Miehet &lt;21&gt; &amp; Co Codex 3012</td></tr>"), 2)
      << sivu;
  EXPECT_NE(sivu.find("Bertta &lt;Koski&gt; &amp; co"), std::string::npos);
  EXPECT_EQ(sivu.find("<Koski>"), std::string::npos);
  EXPECT_LT(sivu.find("Aamu Rinne"), sivu.find("Cecilia Laine"));
  EXPECT_NE(sivu.find("</html>"), std::string::npos);
  // The browser check runs only where Chromium is found. It shows that the escaped name survives
  // real parsing and that a picture of the page is made.
  if (Chromium_Saatavilla()) {
    bool kuva = false;
    const std::string dom = Chromium_Dom(polku, "fis_kansi_html", &kuva);
    EXPECT_NE(dom.find("Bertta &lt;Koski&gt; &amp; co"), std::string::npos);
    EXPECT_TRUE(kuva);
  }
}

// Athletes entered after the verification print with their own data.
TEST_F(FisKansi, AthletesAddedAfterTheVerificationArePrinted) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), "Sex;FIScode;Surname;Forename;Birth;Nation;g;h;i;j;k;l;Club;\r\n"
                                                      "M;3420001;RINNE;Aamu;01.01.2000;FIN;g;h;i;j;k;l;Seura;\r\n"));
  WritePrivateProfileString("FISLIST", "filename", Polku("fislist.csv").c_str(), ini_polku);
  const int s = Fis_Sarja("H21", 3012);
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001");
  Html_Malli();
  const std::string polku = Polku("fis_lisatyt.htm");
  vastaaja_.QueueFile(polku);
  nykyinen_sarja = s;
  Avaa([&](HWND d) {
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_TARKISTA, BN_CLICKED), 0);
    EXPECT_EQ(Teksti(d, FISK_TILA), "No missing athletics, all have FIS-record.");
    // These three are added while the dialog is open, so the verification knows nothing of them
    // and the list has no lines for them. Their names must come from their own records, in the
    // same form as the first one's.
    Urheilija(s, 2, "Bertta Koski", 1900000, "3420002");
    Urheilija(s, 3, "Cecilia Laine", 2000000, "3420003");
    Urheilija(s, 4, "Doris Maki", 2100000, "3420004");
    Tulosta(d);
    EXPECT_EQ(Teksti(d, FISK_TILA), "4 results in htm-file");
    pftest::Click(d, IDOK);
  });
  const std::string sivu = Lue_Html_Sivu_8bit(polku);
  EXPECT_NE(sivu.find("RINNE Aamu"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("KOSKI Bertta"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("MAKI Doris"), std::string::npos) << sivu;
}

// The page's offered name comes from the race's nation: no folder can be named through it.
TEST_F(FisKansi, OfferedPageNameHoldsOnlySafeCharacters) {
  const int s = Fis_Sarja("H21", 3012);
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001");
  // The nation holds two dots, a backslash, a slash and a colon, the characters with which a path
  // could leave its folder or name a drive.
  WritePrivateProfileString("RACEINFO", "NATION", "..\\F/I:N", asetustiedosto);
  // The question is cancelled, but the offered name is still recorded with the prompt, and that is
  // what the checks below read.
  vastaaja_.QueueCancel();
  nykyinen_sarja = s;
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISK_LISTAN_NIMET, BST_UNCHECKED);
    Tulosta(d);
  });
  ASSERT_EQ(Tiedostokyselyja(), 1);
  for (const Prompt& p : vastaaja_.shown) {
    if (p.kind != PromptKind::SaveFile) continue;
    EXPECT_EQ(p.text.find_first_of("/\\:"), std::string::npos) << p.text;
    EXPECT_EQ(p.text.find(".."), std::string::npos) << p.text;
    // The codex has to survive the clean-up, so that the offered name still tells which race the
    // page is for.
    EXPECT_NE(p.text.find("3012"), std::string::npos) << p.text;
  }
}

TEST_F(FisKansi, FinnishLabelsAndNoCoverWithoutTheBox) {
  const int s = Fis_Sarja("H21", 3012);
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001");
  Html_Malli();
  const struct { bool kansi, suomeksi; const char* loytyy; const char* ei; } tapaukset[] = {
      {true, true, "Tuomarineuvosto", "Jury Information"}, {false, false, "Aamu Rinne", "Jury Information"}};
  int i = 0;
  for (const auto& t : tapaukset) {
    // Each case writes a file of its own, so a page left by the first cannot satisfy the second.
    const std::string polku = Polku("kansi" + std::to_string(i++) + ".htm");
    vastaaja_.QueueFile(polku);
    nykyinen_sarja = s;
    Avaa([&](HWND d) {
      CheckDlgButton(d, FISK_LISTAN_NIMET, BST_UNCHECKED);
      CheckDlgButton(d, FISK_KANSILEHTI, t.kansi ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(d, FISK_SUOMEKSI, t.suomeksi ? BST_CHECKED : BST_UNCHECKED);
      Tulosta(d);
      pftest::Click(d, IDOK);
    });
    const std::string sivu = Lue_Html_Sivu_8bit(polku);
    EXPECT_NE(sivu.find(t.loytyy), std::string::npos) << sivu;
    EXPECT_EQ(sivu.find(t.ei), std::string::npos) << sivu;
    // The jury block's first row is left open by design; the page without it is clean.
    if (!t.kansi && Html_Jasennin_Saatavilla()) {
      const std::string raportti = Tarkista_Html_Sivu(polku);
      // rfind with position 0 tests that the report begins with "errors: 0"; on failure the whole
      // report is printed.
      EXPECT_EQ(raportti.rfind("errors: 0", 0), 0u) << raportti;
    }
  }
}

TEST_F(FisKansi, CombiningTheCodexPrintsOneBlockOfBothClasses) {
  const int a = Fis_Sarja("H21", 3012);
  const int b = Fis_Sarja("H20", 3012);
  Urheilija(a, 1, "Aamu Rinne", 1800000, "3420001");
  Urheilija(b, 2, "Bruno Koski", 1700000, "3420002");
  Html_Malli();
  const std::string polku = Polku("yhdessa.htm");
  vastaaja_.QueueFile(polku);
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISK_LISTAN_NIMET, BST_UNCHECKED);
    CheckDlgButton(d, FISK_SARJA, BST_CHECKED);
    CheckDlgButton(d, FISK_SARJA + 1, BST_CHECKED);
    // The codex field chooses what is combined: both ticked classes have 3012, so their athletes
    // form one result list.
    CheckDlgButton(d, FISK_YHDISTA, BST_CHECKED);
    SetDlgItemText(d, FISK_CODEX, "3012");
    Tulosta(d);
    EXPECT_EQ(Teksti(d, FISK_TILA), "2 results in htm-file");
    pftest::Click(d, IDOK);
  });
  const std::string sivu = Lue_Html_Sivu_8bit(polku);
  EXPECT_EQ(Laske(sivu, "Codex 3012</td></tr>"), 1) << sivu;
  // Bruno's 1700000 beats Aamu's 1800000, although his class comes second. The placing therefore
  // runs over both classes and not class by class.
  EXPECT_LT(sivu.find("Bruno Koski"), sivu.find("Aamu Rinne"));
}

TEST_F(FisKansi, CombiningWithoutCodexSaysSoAndWritesNothing) {
  const int a = Fis_Sarja("H21", 0);
  Urheilija(a, 1, "Aamu Rinne", 1800000, "3420001");
  nykyinen_sarja = a;
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISK_YHDISTA, BST_CHECKED);
    Tulosta(d);
    EXPECT_EQ(Teksti(d, FISK_TILA), "No valid codex (0) given");
  });
  // The codex is checked before the file is asked for, so no question may have been shown.
  EXPECT_EQ(Tiedostokyselyja(), 0);
}

// An athlete whose code is not on the list and who is not checked is asked
// about; Continue, or a card closed without storing, leaves it off the page.
TEST_F(FisKansi, UncheckedAthleteLeftAsNotActiveStaysOffThePage) {
  const struct { int vastaus; bool kortti; } tapaukset[] = {{IDCONTINUE, false}, {IDTRYAGAIN, true}};
  int i = 0;
  for (const auto& t : tapaukset) {
    // Each case needs fresh race data and settings, so the fixture is taken down and set up again
    // by hand. The test framework's own SetUp and TearDown remain paired around the loop.
    TearDown();
    SetUp();
    // The fixture object stays the same between the rounds, so the prompts of the earlier case
    // have to be cleared by hand.
    vastaaja_.shown.clear();
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), "Sex;FIScode;Surname;Forename;Birth;Nation;g;h;i;j;k;l;Club;\r\n"
                                                        "M;3420001;RINNE;Aamu;01.01.2000;FIN;g;h;i;j;k;l;Seura;\r\n"
                                                        "M;3420002;KOSKI;Bruno;01.01.2000;FIN;g;h;i;j;k;l;Seura;\r\n"));
    WritePrivateProfileString("FISLIST", "filename", Polku("fislist.csv").c_str(), ini_polku);
    const int s = Fis_Sarja("H21", 3012);
    Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 0);
    Urheilija(s, 2, "Bruno Koski", 1850000, "3420002", 0);
    // The third athlete has the best time but a code that is not on the list. The other two are
    // unchecked as well, but their codes are found, so nothing is asked about them.
    Urheilija(s, 3, "Ville Vieras", 1700000, "3429999", 0);
    Html_Malli();
    const std::string polku = Polku("tutkittu" + std::to_string(i++) + ".htm");
    vastaaja_.QueueFile(polku);
    // The message boxes take these answers in the order queued: the opening question, the athlete,
    // the summary. An extra question would shift every answer after it.
    vastaaja_.Queue(IDNO);       // "Abort ?"
    vastaaja_.Queue(t.vastaus);  // the athlete
    vastaaja_.Queue(IDOK);       // the summary
    kortin_viimeinen_sivu = 0;
    bool kortti = false;
    nykyinen_sarja = s;
    Avaa([&](HWND d) {
      CheckDlgButton(d, FISK_LISTAN_NIMET, BST_UNCHECKED);
      CheckDlgButton(d, FISK_VAIN_KOODIT, BST_UNCHECKED);
      pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
        // Slots count from 0, so 2 is the third athlete added. The card is closed with Cancel,
        // which stores nothing and leaves the athlete as not active.
        kortti = kortin_kilpailija == 2;
        pftest::Click(arkki, IDCANCEL);
      });
      Tulosta(d);
      EXPECT_EQ(Teksti(d, FISK_TILA), "2 results in htm-file");
      pftest::Click(d, IDOK);
    });
    EXPECT_EQ(kortti, t.kortti);
    const std::vector<std::string> tekstit = vastaaja_.Texts();
    std::vector<std::string> otsikot;
    // File questions are left out, so that the indexes below count message boxes alone.
    for (const Prompt& p : vastaaja_.shown)
      if (p.kind == PromptKind::MessageBox) otsikot.push_back(p.caption);
    ASSERT_EQ(otsikot.size(), 3u);
    EXPECT_EQ(otsikot[0], "There are 3 athletes and 3 have FIS-code unchecked");
    EXPECT_EQ(otsikot[1], "Not active FIS-code, try check this one?");
    EXPECT_EQ(otsikot[2], "In the FIS-race there are 1 non-active and 0 DNS athletes.");
    EXPECT_TRUE(vastaaja_.Showed("Non-active will be NOT included on the report"));
    const std::string sivu = Lue_Html_Sivu_8bit(polku);
    EXPECT_NE(sivu.find("Aamu Rinne"), std::string::npos) << sivu;
    EXPECT_NE(sivu.find("Bruno Koski"), std::string::npos);
    // The athlete would have led the list, so its absence shows that it was left out and not just
    // moved.
    EXPECT_EQ(sivu.find("Ville Vieras"), std::string::npos) << sivu;
  }
}

// An absent athlete examined again after its card is stored is counted absent once.
TEST_F(FisKansi, AbsentAthleteExaminedAgainIsCountedOnce) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), "Sex;FIScode;Surname;Forename;Birth;Nation;g;h;i;j;k;l;Club;\r\n"
                                                      "M;3420001;RINNE;Aamu;01.01.2000;FIN;g;h;i;j;k;l;Seura;\r\n"));
  WritePrivateProfileString("FISLIST", "filename", Polku("fislist.csv").c_str(), ini_polku);
  const int s = Fis_Sarja("H21", 3012);
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 0);
  // This athlete did not start, and its code is not on the list, so it belongs to both counts of
  // the summary.
  Urheilija(s, 2, "Ville Vieras", 0, "3429999", TILA_DNS | TILA_EI_LOPPUTULOSTA);
  Html_Malli();
  vastaaja_.QueueFile(Polku("poissa.htm"));
  vastaaja_.Queue(IDNO);        // "Abort ?"
  vastaaja_.Queue(IDTRYAGAIN);  // the absent athlete: its card is stored
  vastaaja_.Queue(IDCONTINUE);  // the same athlete again
  vastaaja_.Queue(IDOK);        // the summary
  kortin_viimeinen_sivu = 0;
  nykyinen_sarja = s;
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISK_LISTAN_NIMET, BST_UNCHECKED);
    CheckDlgButton(d, FISK_VAIN_KOODIT, BST_UNCHECKED);
    // The card is accepted without changes. The code is still unknown afterwards, so the same
    // athlete is asked about a second time.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) { pftest::Click(arkki, IDOK); });
    Tulosta(d);
    pftest::Click(d, IDOK);
  });
  std::vector<std::string> otsikot;
  for (const Prompt& p : vastaaja_.shown)
    if (p.kind == PromptKind::MessageBox) otsikot.push_back(p.caption);
  // Four boxes: the opening question, the athlete twice and the summary. The last caption must say
  // 1 DNS although the athlete went through the examination twice.
  ASSERT_EQ(otsikot.size(), 4u);
  EXPECT_EQ(otsikot[1], "Not active FIS-code, try check this one?");
  EXPECT_EQ(otsikot[2], "Not active FIS-code, try check this one?");
  EXPECT_EQ(otsikot[3], "In the FIS-race there are 1 non-active and 1 DNS athletes.");
}

TEST_F(FisKansi, AbortingTheExaminationWritesNoBlock) {
  const int s = Fis_Sarja("H21", 3012);
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 0);
  Html_Malli();
  const std::string polku = Polku("keskeytetty.htm");
  vastaaja_.QueueFile(polku);
  vastaaja_.Queue(IDYES);  // "Abort ?"
  nykyinen_sarja = s;
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISK_LISTAN_NIMET, BST_UNCHECKED);
    Tulosta(d);
    pftest::Click(d, IDOK);
  });
  // The page itself may exist, since its file was chosen, but it must have no class heading.
  EXPECT_EQ(Lue_Html_Sivu_8bit(polku).find("class='SARJA'"), std::string::npos);
}

// "&Write result XML": the codex, the sprint final and the file come before
// the writer; its count and the path are told.
TEST_F(FisKansi, WriteResultXmlChecksCodexSprintAndFile) {
  const int s = Fis_Sarja("H21", 3012);
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001");
  Urheilija(s, 2, "Bruno Koski", 1850000, "3420002");
  WritePrivateProfileString("FIS_LIVE", "Kansio", Polku("").c_str(), ini_polku);
  const std::string xml = Polku("FIN3012.xml");
  struct Tapaus {
    const char* codex;
    bool sprintti;
    bool tiedosto;
    const char* tila;
    bool codex_puuttuu;
  };
  const std::string kirjoitettu = "2 results in " + xml;
  // One case passes and three stop at a different check each: H21 is no sprint final, an empty
  // codex finds no athletes, and a cancelled file question ends without a file. Only the empty
  // codex brings up the message "Codex missing".
  const Tapaus tapaukset[] = {
      {"3012", false, true, kirjoitettu.c_str(), false},
      {"3012", true, true, "Class is not sprint FINAL", false},
      {"", false, true, "No results in selected classes", true},  // 9999 has no athletes
      {"3012", false, false, "No file ", false},
  };
  for (const Tapaus& t : tapaukset) {
    vastaaja_.shown.clear();
    // The file of the round before is removed, so that no case can lean on an earlier result.
    std::remove(xml.c_str());
    if (t.tiedosto) vastaaja_.QueueFile(xml); else vastaaja_.QueueCancel();
    nykyinen_sarja = s;
    Avaa([&](HWND d) {
      CheckDlgButton(d, FISK_LISTAN_NIMET, BST_UNCHECKED);
      SetDlgItemText(d, FISK_CODEX, t.codex);
      CheckDlgButton(d, FISK_SPRINTTI, t.sprintti ? BST_CHECKED : BST_UNCHECKED);
      SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_XML, BN_CLICKED), 0);
      // The status only has to begin with the expected text; on failure the real status is
      // printed.
      EXPECT_EQ(Teksti(d, FISK_TILA).rfind(t.tila, 0), 0u) << Teksti(d, FISK_TILA);
    });
    EXPECT_EQ(vastaaja_.Showed("Codex missing"), t.codex_puuttuu) << t.tila;
    // A case that stops before the file question leaves its queued answer unused. Without
    // clearing, the next case would get it.
    vastaaja_.answers.clear();
  }
  // The file of the first case is a whole document.
  vastaaja_.QueueFile(xml);
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISK_LISTAN_NIMET, BST_UNCHECKED);
    SetDlgItemText(d, FISK_CODEX, "3012");
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_XML, BN_CLICKED), 0);
  });
  // The code starts at -1, so a command that sets no exit code does not pass for success. xmllint
  // exits with 0 when the file is well-formed XML.
  int koodi = -1;
  Aja_Komento("xmllint --noout '" + xml + "'", &koodi);
  EXPECT_EQ(koodi, 0);
}

// The missing athletes show in a fixed-pitch font and the list's colours, and
// a chosen one opens its card.
TEST_F(FisKansi, MissingListUsesListColoursAndOpensTheCard) {
  std::string lista = "Sex;FIScode;Surname;Forename;Birth;Nation;g;h;i;j;k;l;Club;\r\n";
  lista += "M;3420001;RINNE;Aamu;01.01.2000;FIN;g;h;i;j;k;l;Seura;\r\n";
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), lista));
  WritePrivateProfileString("FISLIST", "filename", Polku("fislist.csv").c_str(), ini_polku);
  // The list's background and text colours are set before the dialog opens; the pixel count below
  // looks for this background value.
  WritePrivateProfileString("FISLIST", "Tausta", "0x0000C0", ini_polku);
  WritePrivateProfileString("FISLIST", "Teksti", "0xFFFF00", ini_polku);
  const int s = Fis_Sarja("H21", 3012);
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001", 0);
  const int puuttuva = Urheilija(s, 2, "Ville Vieras", 1700000, "3429999", 0);
  kortin_viimeinen_sivu = 0;
  nykyinen_sarja = s;
  int kortti = -1;
  Avaa([&](HWND d) {
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_TARKISTA, BN_CLICKED), 0);
    HWND l = GetDlgItem(d, FISK_PUUTTUVAT);
    ASSERT_EQ(SendMessage(l, LB_GETCOUNT, 0, 0), 1);
    const HFONT kirjasin = reinterpret_cast<HFONT>(SendMessage(l, WM_GETFONT, 0, 0));
    ASSERT_NE(kirjasin, nullptr);
    HDC dc = GetDC(l);
    // The list's own font is selected for measuring, and the old one is put back before the device
    // context is released.
    HGDIOBJ vanha = SelectObject(dc, kirjasin);
    SIZE kapea{}, levea{};
    GetTextExtentPoint32(dc, "iiiiiiii", 8, &kapea);
    GetTextExtentPoint32(dc, "MMMMMMMM", 8, &levea);
    SelectObject(dc, vanha);
    ReleaseDC(l, dc);
    EXPECT_GT(kapea.cx, 0);
    // Eight narrow and eight wide letters take the same width only in a fixed-pitch font, which
    // keeps the columns of the rows in line.
    EXPECT_EQ(kapea.cx, levea.cx);
    // Waiting messages are handled first, so that the list has been painted before its pixels are
    // read.
    pftest::Pump();
    RECT ala{};
    GetClientRect(l, &ala);
    const int korkeus = static_cast<int>(SendMessage(l, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(korkeus, 2);
    // The first row's area, drawn in by a pixel or two so that its edges do not count. More than
    // half of it must have the background colour; the rest is left for the text.
    const RECT rivi{ala.left + 2, ala.top + 1, ala.right - 2, ala.top + korkeus - 1};
    EXPECT_GT(pftest::ShownPixelsOf(l, rivi, 0x0000C0), (rivi.right - rivi.left) * (rivi.bottom - rivi.top) / 2);
    pftest::SavePicture(d, "fis_kansi_puuttuvat");
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
      kortti = kortin_kilpailija;
      pftest::Click(arkki, IDCANCEL);
    });
    // Setting the selection from code sends no notification, so the double click is sent by hand
    // afterwards. The row must be selected first, as that tells which athlete is meant.
    SendMessage(l, LB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_PUUTTUVAT, LBN_DBLCLK), reinterpret_cast<LPARAM>(l));
  });
  // The opened card must show the slot of the athlete in the row, which ties the row back to the
  // right record.
  EXPECT_EQ(kortti, puuttuva);
}

TEST_F(FisKansi, PrintAsksToSaveAndStopsOnCancelOrAnEmptySelection) {
  const int s = Fis_Sarja("H21", 3012);
  const int tyhja = Fis_Sarja("N21", 3013);
  Urheilija(s, 1, "Aamu Rinne", 1800000, "3420001");
  struct Tapaus {
    int sarja;
    bool muokattu;
    int vastaus;
    bool valinta;
    const char* tila;
  };
  // In the first case an unsaved edit brings up the question and Cancel stops the print, so the
  // status stays as it was on opening. In the second the class selection is accepted, but its
  // class has no athletes. Neither gets as far as the file question.
  const Tapaus tapaukset[] = {
      {s, true, IDCANCEL, false, "Please update values before making XML-files"},
      {tyhja, false, 0, true, "No results in selection"},
  };
  for (const Tapaus& t : tapaukset) {
    vastaaja_.shown.clear();
    // In the cancelled case the selection dialog never opens, so the script set by Tulosta is left
    // over and is dropped here before the next round.
    pftest::ClearDialogScripts();
    // 0 means that no question is expected, so no answer is queued.
    if (t.vastaus != 0) vastaaja_.Queue(t.vastaus);
    nykyinen_sarja = t.sarja;
    Avaa([&](HWND d) {
      if (t.muokattu) {
        SetDlgItemText(d, FISK_KAUSI, "2027");
      }
      Tulosta(d);
      EXPECT_EQ(Teksti(d, FISK_TILA), t.tila);
      EnableWindow(GetDlgItem(d, FISK_TALLENNA), FALSE);
    });
    EXPECT_EQ(vastaaja_.Showed("Shall I save the changes before printing ?"), t.muokattu);
    const std::vector<std::string> avatut = pftest::OpenedDialogs();
    EXPECT_EQ(std::count(avatut.begin(), avatut.end(), std::string("VALINTA_LISTAAN")), t.valinta ? 1 : 0);
    EXPECT_EQ(Tiedostokyselyja(), 0);
  }
}

// With "Total XML from sprint" the athletes of the final's qualification are checked.
TEST_F(FisKansi, SprintVerificationTakesTheQualification) {
  int karsinta = 0, finaali = 0;
  Sprinttikisa(&karsinta, &finaali);
  ASSERT_FALSE(HasFatalFailure());
  // The final is the current class and has no athletes of its own, so the three counted below can
  // come only from the qualification of the same group.
  nykyinen_sarja = finaali;
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISK_SPRINTTI, BST_CHECKED);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_TARKISTA, BN_CLICKED), 0);
    EXPECT_EQ(Teksti(d, FISK_TILA), "3 athletics in Race, 1 found in FIS list, 2 missing.");
    // The change is made while the dialog is open: the group is looked up again at each press and
    // not remembered from the first verification.
    sarjat[finaali].ClassGroup = 8;  // no qualification any more
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_TARKISTA, BN_CLICKED), 0);
    EXPECT_EQ(Teksti(d, FISK_TILA), "Qualification Class not found for sprint FINAL");
  });
}

// With the qualification and its final both ticked, the qualification's
// athletes are checked once.
TEST_F(FisKansi, SprintVerificationTakesAQualificationOnce) {
  int karsinta = 0, finaali = 0;
  Sprinttikisa(&karsinta, &finaali);
  ASSERT_FALSE(HasFatalFailure());
  Avaa([&](HWND d) {
    CheckDlgButton(d, FISK_SPRINTTI, BST_CHECKED);
    CheckDlgButton(d, FISK_SARJA, BST_CHECKED);
    CheckDlgButton(d, FISK_SARJA + 1, BST_CHECKED);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(FISK_TARKISTA, BN_CLICKED), 0);
    // The qualification is reached twice, as a ticked class and through its final. Counted both
    // ways it would give 6 athletes and 4 missing.
    EXPECT_EQ(Teksti(d, FISK_TILA), "3 athletics in Race, 1 found in FIS list, 2 missing.");
    EXPECT_EQ(SendDlgItemMessage(d, FISK_PUUTTUVAT, LB_GETCOUNT, 0, 0), 2);
  });
}

}  // namespace
