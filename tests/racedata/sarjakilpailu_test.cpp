// Series competitions: part races read from real race files into a series
// race, the competitors' totals, and copying an INI section.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/aloita_alusta.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/lajiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "support/testikansio.h"

namespace {

// Race times are whole thousandths of a second, so a record given 60 minutes holds a time of
// 3600000.
constexpr int MINUUTTI = 60000;

// The list box has no LBS_SORT style, so messages stay in the order they were added. The tests
// that compare the whole list depend on that order.
const DlgControl sarjakentat[] = {
    {SARJAKISAN_VIESTILISTA, Ctl::ListBox, "", 0, 0, 300, 120, DWORD{LBS_NOTIFY}},
};
const DlgTemplate sarjamalli = {"SARJAKISA_TESTI", "", 0, 0, 320, 130, WS_POPUP, sarjakentat, 1};
// A dialog without the message list.
const DlgControl tyhjat_kentat[] = {
    {10, Ctl::Static, "", 0, 0, 100, 10, 0},
};
const DlgTemplate tyhja_malli = {"SARJAKISA_TYHJA_TESTI", "", 0, 0, 120, 30, WS_POPUP, tyhjat_kentat, 1};
// Returning FALSE for each message leaves the handling to the dialog manager, as the tests need
// only the list box to work.
INT_PTR Tyhja_Dialogi(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Turns a fixed-width record field of n bytes into a string for comparison. The length comes from
// the conversion's return value, so the result doesn't depend on a terminating zero. The converted
// text has to fit the 64-byte buffer.
std::string Kentta(const char* kentta, int n) {
  char teksti[64];
  const int pituus = Kentta_Tekstiksi(teksti, kentta, n);
  return std::string(teksti, static_cast<std::size_t>(pituus));
}

// One competitor record of a part race.
struct Rivi {
  const char* sarja;
  const char* nimi;
  // Whole minutes. Tallenna_Osakisa multiplies them by MINUUTTI, and 0 leaves the record without a
  // time.
  int minuutit;
  // Place in the part race, where 0 means the record has no place.
  int sija;
  std::uint32_t tila = 0;
  const char* seura = "Kiri";
  // Leg number. A record with a leg other than 0 is not taken into the series, as
  // YhteenvetoJaOhitetut shows with leg 1.
  std::uint8_t osuus = 0;
  float pisteet = 0;
  // The default gives each record a licence, so the licence rule matters only to a test that
  // passes an empty text here.
  const char* lisenssi = "123456";
};

// Every setting and global the reading and the totals use, as they were.
struct Tallennetut {
  // The member initialisers take the snapshot, so the moment of construction decides which values
  // are kept. A setting that a new test changes has to be added here and in Palauta, or its value
  // leaks into the tests run after it.
  int tyyppi = sarjakisan_tyyppi, isot = sarjakisan_isot, pistejako = sarjakisan_pistejako,
      tuplat = sarjakisan_tuplat, parhaita = sarjakisan_parhaita, minimi = sarjakisan_minimi,
      kaikki = sarjakisan_kaikki_vaaditaan, rajaus = sarjakisan_rajaus, scviesti = sarjakisan_scviesti,
      sporttiid = sarjakisan_sporttiid, seurakisa = sarjakisan_seurakisa, osakisoja = osakisojen_maara;
  char tunnukset[OSAKISOJA_ENINTAAN][8];
  Pisteasetukset pisteet = pisteasetukset;
  std::uint32_t talletettu = talletettu_laskuri, valitalletettu = valitalletettu_laskuri;
  // An array member can't be initialised from another array, so the ids are copied in the
  // constructor body.
  Tallennetut() { std::memcpy(tunnukset, osakisojen_tunnukset, sizeof tunnukset); }
  // Writes the snapshot back without changing it. The fixture calls it once, from TearDown.
  void Palauta() const {
    sarjakisan_tyyppi = tyyppi, sarjakisan_isot = isot, sarjakisan_pistejako = pistejako;
    sarjakisan_tuplat = tuplat, sarjakisan_parhaita = parhaita, sarjakisan_minimi = minimi;
    sarjakisan_kaikki_vaaditaan = kaikki, sarjakisan_rajaus = rajaus, sarjakisan_scviesti = scviesti;
    sarjakisan_sporttiid = sporttiid, sarjakisan_seurakisa = seurakisa, osakisojen_maara = osakisoja;
    std::memcpy(osakisojen_tunnukset, tunnukset, sizeof tunnukset);
    pisteasetukset = pisteet;
    talletettu_laskuri = talletettu, valitalletettu_laskuri = valitalletettu;
  }
};

// Fixture for a series race in the global tables. A test first saves its part races to files, then
// builds the series race, sets osakisojen_maara, reads the files with Lue and counts the totals.
// The order matters because both building helpers start by replacing the tables.
class Sarjakilpailu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so the failure has to be
    // looked at here before going on.
    if (HasFatalFailure()) return;
    // The series settings as a series of times with all results taken.
    sarjakisan_tyyppi = 0, sarjakisan_isot = 1, sarjakisan_pistejako = 1, sarjakisan_tuplat = 0;
    sarjakisan_parhaita = 0, sarjakisan_minimi = 1, sarjakisan_kaikki_vaaditaan = 0, sarjakisan_rajaus = 0;
    sarjakisan_scviesti = 0, sarjakisan_sporttiid = 0, sarjakisan_seurakisa = 0, osakisojen_maara = 0;
    std::memset(osakisojen_tunnukset, 0, sizeof osakisojen_tunnukset);
    pisteasetukset = Pisteasetukset{};
    // The template has to be registered before the dialog is created, because CreateDialogParam
    // finds it by name.
    RegisterDialogTemplate(&sarjamalli);
    dialogi = CreateDialogParam(nullptr, "SARJAKISA_TESTI", nullptr, Tyhja_Dialogi, 0);
    ASSERT_TRUE(IsWindow(dialogi));
  }
  void TearDown() override {
    // The part results are released while the race tables still exist, before the settings are put
    // back and the base class tears down its own part.
    Vapauta_Kaikki_Osatulokset();
    // The handle is still null if SetUp stopped early, and a test may have closed the window, so
    // it is checked first.
    if (IsWindow(dialogi)) DestroyWindow(dialogi);
    UnregisterDialogTemplate(&sarjamalli);
    alussa_.Palauta();
    Kisatesti::TearDown();
  }

  static int Luokka(const char* koodi) { return Etsi_Sarja_Tunnuksella(0, koodi); }

  // Saves a race of the classes and records as a part race with the race id,
  // then leaves empty tables for the next race.
  void Tallenna_Osakisa(const std::string& nimi, const char* tunnus, std::vector<const char*> luokat,
                        std::vector<Rivi> rivit) {
    // New tables drop whatever race was in memory. A failing ASSERT here ends only this helper and
    // not the test that called it, so the test then goes on without its file.
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    for (const char* l : luokat) ASSERT_GE(Tee_Testisarja(l), 1);
    // Slot 0 of the class table describes the race itself, and its Class field carries the race
    // id. Reading the file later brings this id into osakisojen_tunnukset.
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, tunnus, sizeof sarjat[0].Class);
    int numero = 1;
    for (const Rivi& r : rivit) {
      const int k = Lisaa_Kilpailija(Luokka(r.sarja), numero++, r.nimi, 0);
      ASSERT_GE(k, 0);
      Kilpailija& kk = *kilpailijat[k];
      kk.Totaltime = r.minuutit * MINUUTTI;
      kk.Rank = static_cast<std::int16_t>(r.sija);
      kk.Flags = r.tila;
      kk.Legno = r.osuus;
      kk.Points = r.pisteet;
      Kopioi_Teksti_Kenttaan(kk.Clubname, r.seura, sizeof kk.Clubname);
      // The licence field is cleared first, so an empty or short licence leaves nothing of earlier
      // contents behind.
      std::memset(kk.Lisence, 0, sizeof kk.Lisence);
      Pakkaa_Lisenssi(kk.Lisence, r.lisenssi, static_cast<int>(std::strlen(r.lisenssi)));
    }
    // Saving needs the tables as filled above. They are emptied only after it, so the series race
    // can get these results from the file alone.
    ASSERT_GE(Tallenna_Kisatiedosto(nullptr, Polku(nimi).c_str(), 0), 0);
    ASSERT_EQ(Varaa_Testitaulut(), 0);
  }

  // The series race: its classes and its own competitors (name, club).
  void Tee_Sarjakisa(std::vector<const char*> luokat, std::vector<Rivi> rivit) {
    // This wipes the tables, so part races have to be saved before the series race is made. Of a
    // record only class, name and club are used here; times, places and flags given in it have no
    // effect.
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    for (const char* l : luokat) ASSERT_GE(Tee_Testisarja(l), 1);
    int numero = 1;
    for (const Rivi& r : rivit) {
      const int k = Lisaa_Kilpailija(Luokka(r.sarja), numero++, r.nimi, 0);
      ASSERT_GE(k, 0);
      Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, r.seura, sizeof kilpailijat[k]->Clubname);
      // The class's competitor count is raised by hand here, which gives
      // PuuttuvaLisataanSarjakisaan a starting count to compare with after a competitor has been
      // added by reading.
      ++sarjat[Luokka(r.sarja)].Athletes;
    }
  }

  // Gives the number of records that reached a competitor's entry, or a negative code when the
  // file or the part index is refused. The index counts from 0 and picks the entry in each
  // competitor's array.
  int Lue(int osakisa, const std::string& nimi) { return Lue_Osakisan_Tulokset(dialogi, osakisa, Polku(nimi).c_str()); }

  // Reads the list from top to bottom. A count of 0 or the negative LB_ERR skips the loop and
  // gives an empty vector.
  std::vector<std::string> Viestit() const {
    std::vector<std::string> rivit;
    const LRESULT maara = SendDlgItemMessage(dialogi, SARJAKISAN_VIESTILISTA, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < maara; ++i) {
      // LB_GETTEXT is told no buffer size, so a message with its terminating zero has to fit these
      // 256 bytes.
      char rivi[256] = "";
      SendDlgItemMessage(dialogi, SARJAKISAN_VIESTILISTA, LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(rivi));
      rivit.emplace_back(rivi);
    }
    return rivit;
  }
  // A completed reading ends with its summary line, so this is what the tests check for the
  // counts. With no messages it gives an empty string, which fails the comparison instead of
  // reading past the vector.
  std::string Viimeinen_Viesti() const {
    const std::vector<std::string> rivit = Viestit();
    return rivit.empty() ? std::string() : rivit.back();
  }

  // The slot of the name in the class; -1.
  static int Paikka(const char* luokka, const char* nimi) { return Hae_Nimella_Sarjasta(nimi, Luokka(luokka)); }
  // The slot is not checked, so it has to be one that Paikka found.
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }

  // Stands in for the user at message boxes: answers are queued beforehand, and the boxes shown
  // are kept in its shown list with caption and text.
  pftest::ScriptedResponder vastaaja;
  HWND dialogi = nullptr;

 private:
  // Initialised when the fixture object is built, before SetUp changes the settings, so it holds
  // the values from before the test.
  const Tallennetut alussa_;
};

// ---- Totals ------------------------------------------------------------------------------------

TEST_F(Sarjakilpailu, AikojenSummaOttaaKolmeParastaJaOnMuutos) {
  // The times fall from race to race, so the best three are the last three: 90 + 80 + 70 = 240
  // minutes, and the first race with 100 is left out.
  const int ajat[] = {100, 90, 80, 70};
  const char* const tunnukset[] = {"OSA1", "OSA2", "OSA3", "OSA4"};
  for (int i = 0; i < 4; ++i) {
    Tallenna_Osakisa("osa" + std::to_string(i) + ".dat", tunnukset[i], {"H21"}, {{"H21", "Virtanen Ville", ajat[i], 1}});
  }
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  sarjakisan_parhaita = 3;
  // The number of part races is set before reading, because the entry arrays are sized by it.
  osakisojen_maara = 4;
  // The race as just saved.
  talletettu_laskuri = valitalletettu_laskuri = muutoslaskuri;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Lue(i, "osa" + std::to_string(i) + ".dat"), 1) << i;
  // Reading is a change: closing must ask, the interim save must come.
  EXPECT_GT(static_cast<std::int32_t>(muutoslaskuri - talletettu_laskuri), 0);
  EXPECT_GT(static_cast<std::int32_t>(muutoslaskuri - valitalletettu_laskuri), 0);
  // The id is an eight-character field filled with spaces and has no terminator, so exactly eight
  // bytes are compared: OSA1 and four spaces.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(std::string(osakisojen_tunnukset[i], 8), std::string(tunnukset[i]) + "    ");

  const int k = Paikka("H21", "Virtanen Ville");
  ASSERT_GE(k, 0);
  // The return value is the number of entries taken into the total, here three of the four.
  EXPECT_EQ(Laske_Osakisojen_Yhteispisteet(k), 3);
  EXPECT_EQ(K(k).Totaltime, 240 * MINUUTTI);
  EXPECT_EQ(K(k).Finishtime, 240u * MINUUTTI);
  EXPECT_EQ(K(k).Parts, 3);
  EXPECT_EQ(K(k).Flags & TILA_EI_LOPPUTULOSTA, 0u);
  const Osakisatulos* osat = Kilpailijan_Osatulokset(k);
  ASSERT_NE(osat, nullptr);
  EXPECT_EQ(osat[0].Tulos, 100u * MINUUTTI);
  // The entry left out has mark 0 while those taken have 7, so the marks tell which part races
  // made the total.
  EXPECT_EQ(osat[0].Laskettu, 0);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(osat[i].Laskettu, 7) << i;

  // Largest first takes the three slowest.
  sarjakisan_isot = 0;
  // Now 100 + 90 + 80 = 270, and the fastest race, 70, loses its mark. The marks are set anew by
  // each count, so osat shows the latest one.
  EXPECT_EQ(Laske_Osakisojen_Yhteispisteet(k), 3);
  EXPECT_EQ(K(k).Totaltime, 270 * MINUUTTI);
  EXPECT_EQ(osat[3].Laskettu, 0);
  // All taken.
  sarjakisan_parhaita = 0;
  // A limit of 0 means no limit: 100 + 90 + 80 + 70 = 340 minutes.
  EXPECT_EQ(Laske_Osakisojen_Yhteispisteet(k), 4);
  EXPECT_EQ(K(k).Totaltime, 340 * MINUUTTI);
}

// One point scale with its expected outcome: the total, the number of entries taken, and the mark
// both entries should carry afterwards.
struct Pistetapaus {
  const char* nimi;
  int pistejako, tuplat, osanotto;
  float pisteet;
  int otettu;
  std::uint16_t merkki;
};

// The places are 1 and 7. On the 100-50 scale they give 172 together, of which the win is 100 and
// seventh place 72; doubling makes it 344. On the own scale the sum is 54, and an attendance value
// of 2 is added for each of the two races: 54 + 2 * 2 = 58.
TEST_F(Sarjakilpailu, SijapisteidenSummaAsteikoittain) {
  Tallenna_Osakisa("a.dat", "A", {"H21"}, {{"H21", "Virtanen Ville", 50, 1}});
  Tallenna_Osakisa("b.dat", "B", {"H21"}, {{"H21", "Virtanen Ville", 60, 7}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  sarjakisan_tyyppi = 2;
  osakisojen_maara = 2;
  ASSERT_EQ(Lue(0, "a.dat"), 1);
  ASSERT_EQ(Lue(1, "b.dat"), 1);
  const int k = Paikka("H21", "Virtanen Ville");
  ASSERT_GE(k, 0);

  const Pistetapaus tapaukset[] = {
      {"100-50 tuplana", 3, 1, 0, 344.0f, 2, 7},
      {"100-50", 3, 0, 0, 172.0f, 2, 7},
      {"100-30", 10, 0, 0, 136.0f, 2, 7},
      {"oma asteikko", 1, 0, 0, 54.0f, 2, 7},
      {"oma asteikko ja osanotto", 1, 0, 2, 58.0f, 2, 7},
      // An unknown scale adds nothing, marks nothing and stores nothing.
      {"tuntematon asteikko", 5, 0, 0, -1.0f, 0, 0},
  };
  for (const Pistetapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    sarjakisan_pistejako = t.pistejako;
    sarjakisan_tuplat = t.tuplat;
    pisteasetukset.Osanotto = t.osanotto;
    // With the minimum at 0, taking no entries is still allowed, which the case of the unknown
    // scale needs.
    sarjakisan_minimi = 0;
    K(k).Flags = 0;
    // No scale gives -1, so finding it afterwards proves that the points were not written.
    K(k).Points = -1.0f;
    EXPECT_EQ(Laske_Osakisojen_Yhteispisteet(k), t.otettu);
    EXPECT_FLOAT_EQ(K(k).Points, t.pisteet);
    // The unknown scale comes last on purpose for this check: the case before it left mark 7 in
    // both entries, so 0 shows that old marks are cleared.
    EXPECT_EQ(Kilpailijan_Osatulokset(k)[0].Laskettu, t.merkki);
    EXPECT_EQ(Kilpailijan_Osatulokset(k)[1].Laskettu, t.merkki);
  }
}

TEST_F(Sarjakilpailu, PisteidenSummaTuhannesosina) {
  Tallenna_Osakisa("a.dat", "A", {"H21"}, {{"H21", "Virtanen Ville", 50, 1, 0, "Kiri", 0, 12.7f}});
  Tallenna_Osakisa("b.dat", "B", {"H21"}, {{"H21", "Virtanen Ville", 50, 2, 0, "Kiri", 0, 30.2f}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  sarjakisan_tyyppi = 1;
  osakisojen_maara = 2;
  ASSERT_EQ(Lue(0, "a.dat"), 1);
  ASSERT_EQ(Lue(1, "b.dat"), 1);
  const int k = Paikka("H21", "Virtanen Ville");
  EXPECT_EQ(Kilpailijan_Osatulokset(k)[0].Tulos, 12000u);
  EXPECT_EQ(Kilpailijan_Osatulokset(k)[1].Tulos, 30000u);
  EXPECT_EQ(Laske_Osakisojen_Yhteispisteet(k), 2);
  EXPECT_FLOAT_EQ(K(k).Points, 42.0f);
}

// A record with a place but no usable time or points, and the place and result its entry should
// hold after reading.
struct Nollatulos {
  const char* nimi;
  int tyyppi, minuutit, sija;
  float pisteet;
  int odotettu_sija;
  std::uint32_t odotettu_tulos;
};

// In the points case 0.5 is cut to 0 whole points, so the record has no result even though it has
// a time of 50 minutes and a place. The summary counts one record without a result in all three
// cases, also under placing points where the place is stored.
TEST_F(Sarjakilpailu, PaikallinenTulosIlmanAikaaTaiPisteita) {
  // A place without a time (or points) is no result: under a sum of times or
  // points the entry keeps what it had, as a result of 0 would count.
  const Nollatulos tapaukset[] = {
      {"aikojen summa", 0, 0, 3, 0.0f, 0, 0},
      {"pisteiden summa", 1, 50, 2, 0.5f, 0, 0},
      // Placing points come from the place alone.
      {"sijapisteet", 2, 0, 2, 0.0f, 2, 0},
  };
  for (const Nollatulos& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Tallenna_Osakisa("osa.dat", "OSA", {"H21"}, {{"H21", "Virtanen Ville", t.minuutit, t.sija, 0, "Kiri", 0, t.pisteet}});
    Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
    SendDlgItemMessage(dialogi, SARJAKISAN_VIESTILISTA, LB_RESETCONTENT, 0, 0);
    sarjakisan_tyyppi = t.tyyppi;
    osakisojen_maara = 1;
    EXPECT_EQ(Lue(0, "osa.dat"), 1);
    const int k = Paikka("H21", "Virtanen Ville");
    ASSERT_GE(k, 0);
    // The array exists even when nothing was stored in it, so the checks below read an entry of
    // zeros and not a null pointer.
    ASSERT_NE(Kilpailijan_Osatulokset(k), nullptr);
    EXPECT_EQ(Kilpailijan_Osatulokset(k)[0].Sija, t.odotettu_sija);
    EXPECT_EQ(Kilpailijan_Osatulokset(k)[0].Tulos, t.odotettu_tulos);
    EXPECT_EQ(Viimeinen_Viesti(), "Luettu 1, puuttui 0, ei tulosta 1, tuplia 0, eri sarjassa 0");
    // Each round gets rid of its array, so a place left from one case can't be taken for the
    // result of the next.
    Vapauta_Osatulokset(k);
  }
}

TEST_F(Sarjakilpailu, KaikkiOtetaanVaikkaEnsimmainenEiTuoPisteita) {
  // Place 60 gives no points on the 100-50 scale; taken first (largest place
  // first), it must not end the walk when every entry is taken.
  Tallenna_Osakisa("a.dat", "A", {"H21"}, {{"H21", "Virtanen Ville", 50, 60}});
  Tallenna_Osakisa("b.dat", "B", {"H21"}, {{"H21", "Virtanen Ville", 40, 1}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  sarjakisan_tyyppi = 2, sarjakisan_pistejako = 3, sarjakisan_isot = 0, sarjakisan_parhaita = 0;
  osakisojen_maara = 2;
  ASSERT_EQ(Lue(0, "a.dat"), 1);
  ASSERT_EQ(Lue(1, "b.dat"), 1);
  const int k = Paikka("H21", "Virtanen Ville");
  // Both entries are looked at, but only the one that gave points is counted: 0 + 100 points, one
  // part race.
  EXPECT_EQ(Laske_Osakisojen_Yhteispisteet(k), 1);
  EXPECT_FLOAT_EQ(K(k).Points, 100.0f);
  EXPECT_EQ(K(k).Parts, 1);
}

// Two results of 60 and 61 minutes are tried against a minimum of three, then against the demand
// for all three part races, and last with neither rule in the way.
TEST_F(Sarjakilpailu, VahimmaismaaranAlleJaaIlmanTulosta) {
  for (int i = 0; i < 2; ++i)
    Tallenna_Osakisa("osa" + std::to_string(i) + ".dat", "OSA", {"H21"}, {{"H21", "Virtanen Ville", 60 + i, 1}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  sarjakisan_minimi = 3;
  osakisojen_maara = 3;
  ASSERT_EQ(Lue(0, "osa0.dat"), 1);
  ASSERT_EQ(Lue(1, "osa1.dat"), 1);
  const int k = Paikka("H21", "Virtanen Ville");
  K(k).Totaltime = 0;
  // The return value still tells how many entries there were to take. The refusal shows in the
  // flag, and neither the time nor the number of parts is stored.
  EXPECT_EQ(Laske_Osakisojen_Yhteispisteet(k), 2);
  EXPECT_NE(K(k).Flags & TILA_EI_LOPPUTULOSTA, 0u);
  EXPECT_EQ(K(k).Totaltime, 0);
  EXPECT_EQ(K(k).Parts, 0);
  // The array has room for every part race, the one not read among them.
  EXPECT_EQ(Osatulosten_Tila(k), 3);
  EXPECT_EQ(Kilpailijan_Osatulokset(k)[2].Sija, 0);

  // With every part race required, one missing is enough.
  sarjakisan_minimi = 1;
  sarjakisan_kaikki_vaaditaan = 1;
  // The flag is cleared by hand before each count, so each check sees only what its own call has
  // set.
  K(k).Flags = 0;
  EXPECT_EQ(Laske_Osakisojen_Yhteispisteet(k), 2);
  EXPECT_NE(K(k).Flags & TILA_EI_LOPPUTULOSTA, 0u);
  sarjakisan_kaikki_vaaditaan = 0;
  K(k).Flags = 0;
  EXPECT_EQ(Laske_Osakisojen_Yhteispisteet(k), 2);
  EXPECT_EQ(K(k).Flags & TILA_EI_LOPPUTULOSTA, 0u);
  // With both rules off the two results are enough: 60 + 61 = 121 minutes.
  EXPECT_EQ(K(k).Totaltime, 121 * MINUUTTI);
}

// ---- Reading ------------------------------------------------------------------------------------

TEST_F(Sarjakilpailu, PuuttuvaLisataanSarjakisaan) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21"},
                   {{"H21", "Virtanen Ville", 60, 2}, {"H21", "Uusi Urho", 55, 1, 0, "Veikot"}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  osakisojen_maara = 1;
  const int ennen = sarjat[Luokka("H21")].Athletes;
  // Both records reach an entry: one competitor was already in the series, the other is added
  // during the reading.
  EXPECT_EQ(Lue(0, "osa.dat"), 2);
  const int k = Paikka("H21", "Uusi Urho");
  ASSERT_GE(k, 0);
  EXPECT_EQ(K(k).ClassID, Luokka("H21"));
  // The part race's time goes to the entry only. The competitor's own total stays 0 until the
  // totals are counted.
  EXPECT_EQ(K(k).Totaltime, 0);
  EXPECT_EQ(Kentta(K(k).Clubname, sizeof K(k).Clubname), "Veikot");
  EXPECT_EQ(sarjat[Luokka("H21")].Athletes, ennen + 1);
  ASSERT_NE(Kilpailijan_Osatulokset(k), nullptr);
  EXPECT_EQ(Kilpailijan_Osatulokset(k)[0].Tulos, 55u * MINUUTTI);
  EXPECT_EQ(Kilpailijan_Osatulokset(k)[0].Sija, 1);
  const std::vector<std::string> viestit = Viestit();
  ASSERT_EQ(viestit.size(), 2u);
  EXPECT_EQ(viestit[0], "Lisätään: H21  Uusi Urho");
  EXPECT_EQ(viestit[1], "Luettu 2, puuttui 1, ei tulosta 0, tuplia 0, eri sarjassa 0");
}

// The better place wins whichever record comes first: the first name has it in the later record,
// the second in the earlier one. The time follows the place, so the third keeps place 4 with 47
// minutes although the record without a place has a faster 30.
TEST_F(Sarjakilpailu, KahdestaTietueestaParempiSija) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21"},
                   {{"H21", "Aalto Aki", 50, 5},
                    {"H21", "Aalto Aki", 40, 2},
                    {"H21", "Berg Bo", 45, 3},
                    {"H21", "Berg Bo", 52, 6},
                    // A record without a place is never better.
                    {"H21", "Carlsson Cia", 47, 4},
                    {"H21", "Carlsson Cia", 30, 0}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Aalto Aki", 0, 0}, {"H21", "Berg Bo", 0, 0}, {"H21", "Carlsson Cia", 0, 0}});
  osakisojen_maara = 1;
  // All six records count, also those that did not improve the entry they belong to.
  EXPECT_EQ(Lue(0, "osa.dat"), 6);
  const struct {
    const char* nimi;
    int sija, minuutit;
  } odotetut[] = {{"Aalto Aki", 2, 40}, {"Berg Bo", 3, 45}, {"Carlsson Cia", 4, 47}};
  for (const auto& o : odotetut) {
    const int k = Paikka("H21", o.nimi);
    ASSERT_GE(k, 0) << o.nimi;
    EXPECT_EQ(Kilpailijan_Osatulokset(k)[0].Sija, o.sija) << o.nimi;
    EXPECT_EQ(Kilpailijan_Osatulokset(k)[0].Tulos, static_cast<std::uint32_t>(o.minuutit * MINUUTTI)) << o.nimi;
  }
  EXPECT_EQ(Viimeinen_Viesti(), "Luettu 6, puuttui 0, ei tulosta 0, tuplia 0, eri sarjassa 0");
}

// Four of the seven records reach no entry: one unfinished, one outside the competition, one in a
// class the series lacks and one from leg 1. An unfinished or outside record does not bring a new
// competitor into the series.
TEST_F(Sarjakilpailu, YhteenvetoJaOhitetut) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21", "D21", "H50"},
                   {{"H21", "Virtanen Ville", 60, 1},
                    {"H21", "Kesken Kalle", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF},
                    {"H21", "Uusi Urho", 70, 2},
                    {"H21", "Ulko Uolevi", 65, 0, TILA_ULKOPUOLINEN},
                    {"D21", "Nieminen Nea", 50, 1},
                    {"H21", "Osuus Olli", 20, 0, 0, "Kiri", 1},
                    {"H50", "Hylly Heikki", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DSQ}});
  Tee_Sarjakisa({"H21", "H50"}, {{"H21", "Virtanen Ville", 0, 0}, {"H50", "Hylly Heikki", 0, 0}});
  osakisojen_maara = 1;
  // Virtanen, Uusi and Hylly reach an entry; Hylly has no result.
  EXPECT_EQ(Lue(0, "osa.dat"), 3);
  const std::vector<std::string> odotetut = {
      "Lisätään: H21  Uusi Urho",
      "Sarjaero: Nieminen Nea",
      "Luettu 7, puuttui 3, ei tulosta 3, tuplia 0, eri sarjassa 1",
  };
  EXPECT_EQ(Viestit(), odotetut);
  EXPECT_LT(Paikka("H21", "Kesken Kalle"), 0);
  EXPECT_LT(Paikka("H21", "Ulko Uolevi"), 0);
  EXPECT_LT(Paikka("H21", "Osuus Olli"), 0);
  const int h = Paikka("H50", "Hylly Heikki");
  // A disqualified competitor who already is in the series gets an array, but its entry stays at
  // place 0.
  ASSERT_NE(Kilpailijan_Osatulokset(h), nullptr);
  EXPECT_EQ(Kilpailijan_Osatulokset(h)[0].Sija, 0);
}

// When all part races are required, the reading also reports a differing class code and the name
// of a competitor who did not finish, and that competitor gets no array. Compare the disqualified
// one in YhteenvetoJaOhitetut, read without the requirement, who does get one.
TEST_F(Sarjakilpailu, RajausJaKaikkiVaaditaan) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21", "D21"},
                   {{"H21", "Virtanen Ville", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF}, {"D21", "Nieminen Nea", 50, 1}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  osakisojen_maara = 1;
  sarjakisan_kaikki_vaaditaan = 1;
  EXPECT_EQ(Lue(0, "osa.dat"), 0);
  const std::vector<std::string> vaaditaan = {
      "Osakisassa erilainen sarjatunnus D21",
      "DNF;Virtanen Ville",
      "Sarjaero: Nieminen Nea",
      "Luettu 2, puuttui 0, ei tulosta 1, tuplia 0, eri sarjassa 1",
  };
  EXPECT_EQ(Viestit(), vaaditaan);
  EXPECT_EQ(Kilpailijan_Osatulokset(Paikka("H21", "Virtanen Ville")), nullptr);

  // Classes the series lacks are dropped silently.
  SendDlgItemMessage(dialogi, SARJAKISAN_VIESTILISTA, LB_RESETCONTENT, 0, 0);
  // With the restriction on, the record of the foreign class still counts as read, but it gives no
  // message and the count of differing classes stays 0.
  sarjakisan_rajaus = 1;
  EXPECT_EQ(Lue(0, "osa.dat"), 0);
  const std::vector<std::string> rajattu = {
      "DNF;Virtanen Ville",
      "Luettu 2, puuttui 0, ei tulosta 1, tuplia 0, eri sarjassa 0",
  };
  EXPECT_EQ(Viestit(), rajattu);
}

// The licence rule refuses the first record, and the club rule refuses the second: KIRI with a
// trailing space counts as the same club as Kiri-2, so letter case, trailing spaces and the team
// number make no difference. All three are counted as missing, the added one too.
TEST_F(Sarjakilpailu, LisattavanEhdot) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21"},
                   {{"H21", "Ilman Lisenssia", 60, 1, 0, "Uusi", 0, 0, ""},
                    {"H21", "Kirin Toinen", 61, 2, 0, "KIRI "},
                    {"H21", "Muu Seura", 62, 3, 0, "Veikot"}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0, 0, "Kiri-2"}});
  osakisojen_maara = 1;
  sarjakisan_sporttiid = 1;
  sarjakisan_scviesti = 1;
  // Only the one with a licence and a club the class lacks is added.
  EXPECT_EQ(Lue(0, "osa.dat"), 1);
  EXPECT_LT(Paikka("H21", "Ilman Lisenssia"), 0);
  EXPECT_LT(Paikka("H21", "Kirin Toinen"), 0);
  EXPECT_GE(Paikka("H21", "Muu Seura"), 0);
  EXPECT_EQ(Viimeinen_Viesti(), "Luettu 3, puuttui 3, ei tulosta 1, tuplia 0, eri sarjassa 0");
}

// In a club competition the record is matched by club, not by name. Case and trailing spaces are
// ignored, so the result lands on the series' own competitor, and the name in the file adds
// nobody.
TEST_F(Sarjakilpailu, SeurakisaTunnistaaSeuralla) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21"}, {{"H21", "Kuka Tahansa", 60, 1, 0, "kiri  "}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Kirin Joukkue", 0, 0, 0, "Kiri"}});
  osakisojen_maara = 1;
  sarjakisan_seurakisa = 1;
  EXPECT_EQ(Lue(0, "osa.dat"), 1);
  const int k = Paikka("H21", "Kirin Joukkue");
  ASSERT_NE(Kilpailijan_Osatulokset(k), nullptr);
  EXPECT_EQ(Kilpailijan_Osatulokset(k)[0].Sija, 1);
  EXPECT_LT(Paikka("H21", "Kuka Tahansa"), 0);
}

// An array is sized by osakisojen_maara when it is made and grown when a later reading needs more
// room. Reading part 4 leaves parts 2 and 3 empty between the old entries and the new one.
TEST_F(Sarjakilpailu, TaulukkoKasvaaEikaKirjoitaYli) {
  Tallenna_Osakisa("a.dat", "A", {"H21"}, {{"H21", "Virtanen Ville", 60, 1}});
  Tallenna_Osakisa("b.dat", "B", {"H21"}, {{"H21", "Virtanen Ville", 61, 2}});
  Tallenna_Osakisa("e.dat", "E", {"H21"}, {{"H21", "Virtanen Ville", 64, 5}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  osakisojen_maara = 2;
  ASSERT_EQ(Lue(0, "a.dat"), 1);
  ASSERT_EQ(Lue(1, "b.dat"), 1);
  const int k = Paikka("H21", "Virtanen Ville");
  EXPECT_EQ(Osatulosten_Tila(k), 2);
  // More part races later: the array grows, the entries stay.
  osakisojen_maara = 5;
  ASSERT_EQ(Lue(4, "e.dat"), 1);
  EXPECT_EQ(Osatulosten_Tila(k), 5);
  // The pointer is taken only after the growth, as growing may move the array to a new address.
  const Osakisatulos* osat = Kilpailijan_Osatulokset(k);
  EXPECT_EQ(osat[0].Tulos, 60u * MINUUTTI);
  EXPECT_EQ(osat[0].Sija, 1);
  EXPECT_EQ(osat[1].Tulos, 61u * MINUUTTI);
  EXPECT_EQ(osat[1].Sija, 2);
  for (int i = 2; i < 4; ++i) EXPECT_EQ(osat[i].Sija, 0) << i;
  EXPECT_EQ(osat[4].Tulos, 64u * MINUUTTI);
  EXPECT_EQ(osat[4].Sija, 5);
  // The two empty entries are passed over, so three are taken: 60 + 61 + 64 = 185 minutes.
  EXPECT_EQ(Laske_Osakisojen_Yhteispisteet(k), 3);
  EXPECT_EQ(K(k).Totaltime, 185 * MINUUTTI);
  // A part index beyond the series' limit is refused before the file.
  EXPECT_EQ(Lue(OSAKISOJA_ENINTAAN, "e.dat"), -1);
  EXPECT_EQ(Lue(-1, "e.dat"), -1);
}

// Part results and split times are kept and released apart from each other. One competitor has
// only a part result and the other only a split time, so a release that touched the wrong store
// would show.
TEST_F(Sarjakilpailu, ValiaikamuistinVapautusEiKoskeOsatuloksiin) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21"}, {{"H21", "Virtanen Ville", 60, 1}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}, {"H21", "Ajoissa Antti", 0, 0}});
  const int ajat = Paikka("H21", "Ajoissa Antti");
  ASSERT_EQ(Aseta_Aikatietue(ajat, 2000, 600000, AT_VALIAIKA), 1);
  osakisojen_maara = 1;
  ASSERT_EQ(Lue(0, "osa.dat"), 1);
  const int k = Paikka("H21", "Virtanen Ville");
  // The part results are not hung on the time-record list: it stays empty,
  // and the competitor with times keeps them.
  EXPECT_EQ(K(k).Aikatietueet, nullptr);
  std::uint32_t arvo = 0;
  EXPECT_EQ(Hae_Aikatietue(&K(ajat), 2000, AT_VALIAIKA, &arvo), 0);
  EXPECT_EQ(arvo, 600000u);
  // Releasing the split-time memory frees the times only.
  EXPECT_EQ(Vapauta_Valiaikamuisti(5), 5);
  EXPECT_EQ(K(ajat).Aikatietueet, nullptr);
  ASSERT_NE(Kilpailijan_Osatulokset(k), nullptr);
  EXPECT_EQ(Kilpailijan_Osatulokset(k)[0].Tulos, 60u * MINUUTTI);
  // Freed all at once, the tables are gone; the count does not matter.
  osakisojen_maara = 0;
  // The return value is the number of arrays released: one, as only one of the two competitors was
  // in the part race. A second call finds nothing and gives 0.
  EXPECT_EQ(Vapauta_Kaikki_Osatulokset(), 1);
  EXPECT_FALSE(On_Osatulokset(k));
  EXPECT_EQ(Vapauta_Kaikki_Osatulokset(), 0);
}

TEST_F(Sarjakilpailu, TaulukkoVainKaytossaOlevallePaikalle) {
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  osakisojen_maara = 2;
  // Slots run from 0 to Maximi - 1. The values just outside both ends give null for making an
  // array as well as for reading one.
  EXPECT_EQ(Varmista_Osatulokset(-1, 2), nullptr);
  EXPECT_EQ(Varmista_Osatulokset(Maximi, 2), nullptr);
  EXPECT_EQ(Kilpailijan_Osatulokset(-1), nullptr);
  EXPECT_EQ(Kilpailijan_Osatulokset(Maximi), nullptr);
  const int k = Paikka("H21", "Virtanen Ville");
  ASSERT_NE(Varmista_Osatulokset(k, 1), nullptr);
  // Room is made for all part races of the series, not just for the index asked for.
  EXPECT_EQ(Osatulosten_Tila(k), 2);
  // More part races than the table holds: not handed to readers until grown.
  osakisojen_maara = 3;
  // A reader may walk as many entries as there are part races, so an array of two is withheld
  // while the count is three. Varmista_Osatulokset then grows it, even though index 1 would have
  // fitted already.
  EXPECT_EQ(Kilpailijan_Osatulokset(k), nullptr);
  ASSERT_NE(Varmista_Osatulokset(k, 1), nullptr);
  EXPECT_NE(Kilpailijan_Osatulokset(k), nullptr);
  // The first call releases the array and tells so. The second finds none and gives false, so a
  // repeated release does no harm.
  EXPECT_TRUE(Vapauta_Osatulokset(k));
  EXPECT_FALSE(Vapauta_Osatulokset(k));
}

// The same pointer before and after shows that the array was neither released nor made again when
// the competitor's time records were removed.
TEST_F(Sarjakilpailu, AikatietueidenPoistoEiKoskeTaulukkoon) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21"}, {{"H21", "Virtanen Ville", 60, 1}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  osakisojen_maara = 2;
  ASSERT_EQ(Lue(0, "osa.dat"), 1);
  const int k = Paikka("H21", "Virtanen Ville");
  const Osakisatulos* osat = Kilpailijan_Osatulokset(k);
  ASSERT_TRUE(On_Osatulokset(k));
  // Clearing a result removes time records: the entries are none of them.
  EXPECT_EQ(Poista_Aikatietueet(k, 0, 0), 0);
  EXPECT_EQ(Kilpailijan_Osatulokset(k), osat);
  EXPECT_EQ(osat[0].Tulos, 60u * MINUUTTI);
  EXPECT_EQ(osat[0].Sija, 1);
}

TEST_F(Sarjakilpailu, AikatietueetEivatOleOsatuloksia) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21"}, {{"H21", "Virtanen Ville", 60, 1}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}, {"H21", "Ajoissa Antti", 0, 0}});
  const int ajat = Paikka("H21", "Ajoissa Antti");
  ASSERT_EQ(Aseta_Aikatietue(ajat, 1000, 300000, AT_VALIAIKA), 1);
  osakisojen_maara = 1;
  // No entries, no total: the times stay as they were.
  EXPECT_EQ(Laske_Osakisojen_Yhteispisteet(ajat), 0);
  EXPECT_FALSE(On_Osatulokset(ajat));
  std::uint32_t arvo = 0;
  EXPECT_EQ(Hae_Aikatietue(&K(ajat), 1000, AT_VALIAIKA, &arvo), 0);
  EXPECT_EQ(arvo, 300000u);
  EXPECT_EQ(K(ajat).Flags & TILA_EI_LOPPUTULOSTA, 0u);

  // A competitor with times gets part results beside them: both stay.
  const int k = Paikka("H21", "Virtanen Ville");
  ASSERT_EQ(Aseta_Aikatietue(k, 1000, 400000, AT_VALIAIKA), 1);
  ASSERT_EQ(Lue(0, "osa.dat"), 1);
  ASSERT_TRUE(On_Osatulokset(k));
  EXPECT_EQ(Kilpailijan_Osatulokset(k)[0].Sija, 1);
  EXPECT_EQ(Kilpailijan_Osatulokset(k)[0].Tulos, 60u * MINUUTTI);
  EXPECT_EQ(Hae_Aikatietue(&K(k), 1000, AT_VALIAIKA, &arvo), 0);
  EXPECT_EQ(arvo, 400000u);
  // The time records made in this test are released here, before TearDown.
  EXPECT_EQ(Vapauta_Valiaikamuisti(5), 5);
}

TEST_F(Sarjakilpailu, KisanAvausVapauttaaTaulukot) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21"}, {{"H21", "Virtanen Ville", 60, 1}, {"H21", "Uusi Urho", 55, 2}});
  Tallenna_Osakisa("toinen.dat", "TOINEN", {"H21"}, {{"H21", "Aalto Aki", 50, 1}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  osakisojen_maara = 2;
  // One competitor was in the series and one is added by the reading, so two slots hold arrays
  // when the other race is opened.
  ASSERT_EQ(Lue(0, "osa.dat"), 2);
  ASSERT_TRUE(On_Osatulokset(Paikka("H21", "Uusi Urho")));
  // Another race opened over the series race: its records replace the
  // competitors, whose arrays are freed as arrays, not as time records.
  ASSERT_EQ(Avaa_Kisatiedosto(nullptr, Polku("toinen.dat").c_str()), 1);
  const int k = Paikka("H21", "Aalto Aki");
  ASSERT_GE(k, 0);
  EXPECT_EQ(K(k).Aikatietueet, nullptr);
  EXPECT_FALSE(On_Osatulokset(k));
}

// A deleted competitor's slot is given to the next one added. If its old array were kept as it
// was, the newcomer would inherit the place 2 of the first part race.
TEST_F(Sarjakilpailu, PoistetunPaikanTaulukkoVapautuuUudelleKaytettaessa) {
  Tallenna_Osakisa("a.dat", "A", {"H21"}, {{"H21", "Virtanen Ville", 60, 1}, {"H21", "Poistuva Pekka", 62, 2}});
  Tallenna_Osakisa("b.dat", "B", {"H21"}, {{"H21", "Uusi Urho", 55, 1}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  osakisojen_maara = 2;
  ASSERT_EQ(Lue(0, "a.dat"), 2);
  const int poistettu = Paikka("H21", "Poistuva Pekka");
  ASSERT_GE(poistettu, 0);
  ASSERT_GE(Poista_Kilpailija(poistettu, 1, 0), 0);
  // The deleted slot, with its array, is the one taken for the new competitor.
  ASSERT_EQ(Lue(1, "b.dat"), 1);
  const int uusi = Paikka("H21", "Uusi Urho");
  EXPECT_EQ(uusi, poistettu);
  ASSERT_NE(Kilpailijan_Osatulokset(uusi), nullptr);
  // The entry for the first part race is empty again, and only the second holds the newcomer's own
  // place.
  EXPECT_EQ(Kilpailijan_Osatulokset(uusi)[0].Sija, 0);
  EXPECT_EQ(Kilpailijan_Osatulokset(uusi)[1].Sija, 1);
}

TEST_F(Sarjakilpailu, KaikkienPoistoVapauttaaTaulukot) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21"}, {{"H21", "Virtanen Ville", 60, 1}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  osakisojen_maara = 1;
  ASSERT_EQ(Lue(0, "osa.dat"), 1);
  const int vanha = Paikka("H21", "Virtanen Ville");
  ASSERT_NE(Kilpailijan_Osatulokset(vanha), nullptr);
  // All competitors go, the classes stay: the first new one takes the same slot.
  HWND ikkuna = Luo_Testi_Ikkuna("SarjakilpailuPoisto", [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    return DefWindowProc(h, m, w, l);
  });
  // Deleting all competitors asks for confirmation in a message box, so the answer has to be
  // queued before the call.
  vastaaja.Queue(IDYES);
  Poista_Kaikki_Kilpailijat(ikkuna);
  DestroyWindow(ikkuna);
  // The competitor is added directly and not by reading a file, so no new array is made and an
  // array found here could only be the old one.
  const int uusi = Lisaa_Kilpailija(Etsi_Sarja_Tunnuksella(0, "H21"), 1, "Uusi Urho", 0);
  ASSERT_EQ(uusi, vanha);
  EXPECT_FALSE(On_Osatulokset(uusi));
  EXPECT_EQ(Kilpailijan_Osatulokset(uusi), nullptr);
}

// New tables (another race made): the slots' part results belonged to the
// old competitors and go with the tables.
TEST_F(Sarjakilpailu, UudetTaulutVapauttavatTaulukot) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21"}, {{"H21", "Virtanen Ville", 60, 1}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  osakisojen_maara = 1;
  ASSERT_EQ(Lue(0, "osa.dat"), 1);
  const int vanha = Paikka("H21", "Virtanen Ville");
  ASSERT_NE(Kilpailijan_Osatulokset(vanha), nullptr);
  Tee_Sarjakisa({"H21"}, {{"H21", "Uusi Urho", 0, 0}});
  const int uusi = Paikka("H21", "Uusi Urho");
  // The check means something only if the new competitor sits in the very slot that had the array.
  ASSERT_EQ(uusi, vanha);
  EXPECT_FALSE(On_Osatulokset(uusi));
  EXPECT_EQ(Kilpailijan_Osatulokset(uusi), nullptr);
}

// Messages are only a report: with no dialog, or one without the list, the results are read all
// the same. One record reaches an entry each time, as the other is in a class the series lacks.
TEST_F(Sarjakilpailu, IlmanDialogiaTaiListaaEiKaadu) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21", "D21"}, {{"H21", "Uusi Urho", 55, 1}, {"D21", "Nieminen Nea", 50, 1}});
  Tee_Sarjakisa({"H21"}, {});
  osakisojen_maara = 1;
  EXPECT_EQ(Lue_Osakisan_Tulokset(nullptr, 0, Polku("osa.dat").c_str()), 1);
  RegisterDialogTemplate(&tyhja_malli);
  HWND ilman_listaa = CreateDialogParam(nullptr, "SARJAKISA_TYHJA_TESTI", nullptr, Tyhja_Dialogi, 0);
  ASSERT_TRUE(IsWindow(ilman_listaa));
  // Found now: the entry stays as good as it was.
  EXPECT_EQ(Lue_Osakisan_Tulokset(ilman_listaa, 0, Polku("osa.dat").c_str()), 1);
  DestroyWindow(ilman_listaa);
  UnregisterDialogTemplate(&tyhja_malli);
  // The fixture's own dialog was open all the time but was not the one given, so its list has to
  // stay empty.
  EXPECT_TRUE(Viestit().empty());
}

// ---- Refused files ------------------------------------------------------------------------------

struct Viallinen {
  // Shown by SCOPED_TRACE when a case fails.
  const char* nimi;
  std::size_t kohta;    // byte offset of the change; 0 cuts the file at `arvo` bytes instead
  std::uint16_t arvo;
  int odotettu;
  const char* laatikko;  // caption of the message box shown, or null
};

// Each case damages a fresh copy of one good file and expects its own error code. The file is a
// 12-byte header, then class records of 288 bytes, the first of which describes the race, then the
// competitors.
TEST_F(Sarjakilpailu, ViallisetTiedostot) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21", "D21"}, {{"H21", "Virtanen Ville", 60, 1}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  osakisojen_maara = 1;
  const std::string alkuperainen = Lue_Tiedosto(Polku("osa.dat"));
  // Three class records have to be there, the race itself, H21 and D21, so that the offsets
  // changed below lie inside the file.
  ASSERT_GT(alkuperainen.size(), 12u + 3 * 288u);
  constexpr std::size_t OTSIKKO = 12;
  const Viallinen tapaukset[] = {
      {"liikaa sarjoja", OTSIKKO + offsetof(Sarja, Cluniqid), 101, -2, nullptr},
      {"ei sarjoja", OTSIKKO + offsetof(Sarja, Cluniqid), 0, -3, nullptr},
      {"liikaa kilpailijoita", OTSIKKO + offsetof(Sarja, Athletes), 1201, -4, "Kisatiedosto on väärää versiota !?"},
      {"vajaa sarja", 0, OTSIKKO + 288 + 100, -5, nullptr},
      {"vajaa otsikko", 0, OTSIKKO + 100, -5, nullptr},
      {"sarja väärässä paikassa", OTSIKKO + 2 * 288 + offsetof(Sarja, Cluniqid), 1, -6, nullptr},
  };
  for (const Viallinen& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    std::string tavut = alkuperainen;
    // The changed offsets all lie behind the 12-byte header, so 0 is free to mean a cut.
    if (t.kohta == 0) {
      tavut.resize(t.arvo);
    } else {
      // The number is stored low byte first: 1201 is 0x04B1 and goes in as B1, then 04.
      tavut[t.kohta] = static_cast<char>(t.arvo & 0xFF);
      tavut[t.kohta + 1] = static_cast<char>(t.arvo >> 8);
    }
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("viallinen.dat"), tavut));
    // Boxes from the case before are forgotten, so the count below is for this file only.
    vastaaja.shown.clear();
    EXPECT_EQ(Lue(0, "viallinen.dat"), t.odotettu);
    if (t.laatikko != nullptr) {
      ASSERT_EQ(vastaaja.shown.size(), 1u);
      EXPECT_EQ(vastaaja.shown[0].caption, t.laatikko);
      EXPECT_EQ(vastaaja.shown[0].text, Polku("viallinen.dat"));
    } else {
      EXPECT_TRUE(vastaaja.shown.empty());
    }
  }
  // No refused file may leave a trace: neither an array for the competitor nor a line in the list.
  EXPECT_EQ(Kilpailijan_Osatulokset(Paikka("H21", "Virtanen Ville")), nullptr);
  EXPECT_TRUE(Viestit().empty());
}

// Both files give -1 but tell it differently: a missing file brings up a message box with the path
// as its caption, and an old format writes a line to the list.
TEST_F(Sarjakilpailu, PuuttuvaJaVanhaTiedosto) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21"}, {{"H21", "Virtanen Ville", 60, 1}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}});
  osakisojen_maara = 1;
  EXPECT_EQ(Lue(0, "eiole.dat"), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, Polku("eiole.dat"));
  EXPECT_TRUE(Viestit().empty());

  std::string tavut = Lue_Tiedosto(Polku("osa.dat"));
  // The replacement is exactly as long as the 12-byte version text, so the records after it keep
  // their places.
  tavut.replace(0, 12, "Vantra 10.0.");
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("vanha.dat"), tavut));
  EXPECT_EQ(Lue(0, "vanha.dat"), -1);
  EXPECT_EQ(Viestit(),
            std::vector<std::string>{"Vanhaa muotoa, avaa kisa ensin tavallisesti tällä versiolla ja talleta"});
  EXPECT_EQ(Kilpailijan_Osatulokset(Paikka("H21", "Virtanen Ville")), nullptr);
}

TEST_F(Sarjakilpailu, VierasSarjanumeroLopettaaLuvun) {
  Tallenna_Osakisa("osa.dat", "OSA", {"H21"}, {{"H21", "Virtanen Ville", 60, 1}, {"H21", "Toinen Tauno", 61, 2}});
  Tee_Sarjakisa({"H21"}, {{"H21", "Virtanen Ville", 0, 0}, {"H21", "Toinen Tauno", 0, 0}});
  osakisojen_maara = 1;
  // The second record's class is outside the file's classes: reading ends there.
  std::string tavut = Lue_Tiedosto(Polku("osa.dat"));
  // Past the header come two class records, the race and H21, and then the first competitor's 288
  // bytes, so the second competitor starts at 12 + 3 * 288 = 876.
  const std::size_t toinen = 12 + 2 * 288 + 288 + offsetof(Kilpailija, ClassID);
  ASSERT_GT(tavut.size(), toinen + 1);
  // The file has a single class, so 9 is out of its range. The high byte is set to 0 on the next
  // line.
  tavut[toinen] = 9;
  tavut[toinen + 1] = 0;
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("osa.dat"), tavut));
  // The first record was stored before the bad one was met, and it stays. Reading stops without an
  // error code and still writes its summary.
  EXPECT_EQ(Lue(0, "osa.dat"), 1);
  EXPECT_EQ(Viimeinen_Viesti(), "Luettu 1, puuttui 0, ei tulosta 0, tuplia 0, eri sarjassa 0");
  EXPECT_EQ(Kilpailijan_Osatulokset(Paikka("H21", "Toinen Tauno")), nullptr);
}

// ---- The INI section ----------------------------------------------------------------------------

TEST_F(Sarjakilpailu, IniOsionKopio) {
  const std::string lahde = Polku("lahde.ini");
  const std::string kohde = Polku("kohde.ini");
  ASSERT_TRUE(Kirjoita_Tiedosto(lahde, "[Malli]\r\nField_1=Nimi\r\nField_2=\r\nOtsikko=Tulokset\r\n"));
  ASSERT_TRUE(Kirjoita_Tiedosto(kohde, "[Oma]\r\nVanha=1\r\nField_1=Seura\r\n[Muu]\r\nPysyy=1\r\n"));
  // Two keys are copied. Field_2 has no value and is left out.
  EXPECT_EQ(Kopioi_Ini_Osio("Malli", lahde.c_str(), "Oma", kohde.c_str()), 2);
  char osio[256];
  const DWORD pituus = GetPrivateProfileSection("Oma", osio, sizeof osio, kohde.c_str());
  // The old keys of the target are gone, not merged. The section comes back as texts each ending
  // in a zero, 13 + 17 = 30 bytes, so the expected string needs its length given: without it, it
  // would end at the first zero.
  EXPECT_EQ(std::string(osio, pituus), std::string("Field_1=Nimi\0Otsikko=Tulokset\0", 30));
  EXPECT_EQ(GetPrivateProfileInt("Muu", "Pysyy", 0, kohde.c_str()), 1u);

  // Onto itself: the keys stay.
  EXPECT_EQ(Kopioi_Ini_Osio("Malli", lahde.c_str(), "Malli", lahde.c_str()), 2);
  char arvo[32];
  GetPrivateProfileString("Malli", "Otsikko", "", arvo, sizeof arvo, lahde.c_str());
  EXPECT_STREQ(arvo, "Tulokset");
  // An empty or missing source empties the target.
  EXPECT_EQ(Kopioi_Ini_Osio("Puuttuu", lahde.c_str(), "Oma", kohde.c_str()), 0);
  EXPECT_EQ(GetPrivateProfileSection("Oma", osio, sizeof osio, kohde.c_str()), 0u);
}

TEST_F(Sarjakilpailu, IniOsionKopioPitkaArvoKokonaan) {
  // A page head of a layout may name a path or hold a text longer than a
  // path: it is copied whole, not cut.
  const std::string lahde = Polku("lahde.ini");
  const std::string kohde = Polku("kohde.ini");
  // The length is 9 + 400 + 4 = 413 characters, well over MAX_PATH, which is 260.
  const std::string pitka = "c:\\sivut\\" + std::string(400, 'a') + ".htm";
  ASSERT_TRUE(WritePrivateProfileString("Malli", "HTMLHeader", pitka.c_str(), lahde.c_str()));
  // A text of 259 characters is the longest that fits a MAX_PATH buffer with its terminating zero,
  // so this value tries the boundary itself.
  ASSERT_TRUE(WritePrivateProfileString("Malli", "HTMLTyyli", std::string(259, 'b').c_str(), lahde.c_str()));
  EXPECT_EQ(Kopioi_Ini_Osio("Malli", lahde.c_str(), "Oma", kohde.c_str()), 2);
  std::vector<char> arvo(1000);
  // The returned length does not count the terminating zero, so 413 means that nothing was cut.
  EXPECT_EQ(GetPrivateProfileString("Oma", "HTMLHeader", "", arvo.data(), 1000, kohde.c_str()), 413u);
  EXPECT_EQ(std::string(arvo.data()), pitka);
  EXPECT_EQ(GetPrivateProfileString("Oma", "HTMLTyyli", "", arvo.data(), 1000, kohde.c_str()), 259u);
}

}  // namespace
