// The printed result list of a class: the ranked part, the groups outside
// the ranking and the extra rows, read back from the print file.
#include "results/sarjan_tulosteet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "platform/testing.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"
#include "results/tulostesarakkeet.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"
#include "timing/kisakello.h"

namespace {

// Leaves every message to the system default, since the tests need only a window with a title, not
// one that reacts.
LRESULT Ikkunaproseduuri(HWND h, UINT msg, WPARAM w, LPARAM l) { return DefWindowProc(h, msg, w, l); }

// 5 March 2026, 09:07:05 on the PC.
void Testin_Aika(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  // The value initialisation above leaves milliseconds and day of week at zero, so each reading
  // gives exactly the same instant and nothing printed can depend on when the test runs.
  aika->wYear = 2026;
  aika->wMonth = 3;
  aika->wDay = 5;
  aika->wHour = 9;
  aika->wMinute = 7;
  aika->wSecond = 5;
}

// The settings this list reads, kept and put back around each test.
struct Asetukset {
  // The order of the members is part of the contract: Nyt() and the defaults in SetUp fill them by
  // position. Eight are of the same type, so swapping two of them compiles without complaint and
  // mixes up the settings.
  unsigned char ulkopuoliset, vaintulos, poissaolijat, keskeytykset, seurakisa, sarjatilasto, lyckytpois, spoma;
  // The last of these is also written by the printing itself, which copies the class's number of
  // split points into it. It therefore has to be kept and restored like a setting, or it would
  // carry over into the next test.
  int varo, osakisoja, valiaikoja;
  static Asetukset Nyt() {
    return {Tulostus_Ulkopuoliset, Tulostus_Vaintulos, Tulostus_Poissaolijat, Tulostus_Keskeytykset, Seurakisa,
            Sarjatilasto,          Lyckytpois,         SPOMAERITTELY,         varoitukset,           osakisojen_maara,
            tulostettavan_sarjan_valiaikoja};
  }
  // Serves in two ways: on the saved copy it restores, and on a temporary in SetUp it puts the
  // defaults in force. A new setting has to be added to the members, to Nyt(), here and to the
  // defaults in SetUp.
  void Palauta() const {
    Tulostus_Ulkopuoliset = ulkopuoliset;
    Tulostus_Vaintulos = vaintulos;
    Tulostus_Poissaolijat = poissaolijat;
    Tulostus_Keskeytykset = keskeytykset;
    Seurakisa = seurakisa;
    Sarjatilasto = sarjatilasto;
    Lyckytpois = lyckytpois;
    SPOMAERITTELY = spoma;
    varoitukset = varo;
    osakisojen_maara = osakisoja;
    tulostettavan_sarjan_valiaikoja = valiaikoja;
  }
};

// Gives each test one class, a fixed clock, known settings and a print directed to a file. A test
// adds competitors with Uusi, prints with Tulosta or a direct call, and reads the result back with
// Tulostetut_Rivit.
class SarjanTulosteet : public Kisatesti {
 protected:
  // The settings are saved before the defaults overwrite them. In the other order TearDown would
  // put the defaults back instead of the values that were in force before the test.
  void SetUp() override {
    Kisatesti::SetUp();
    asetukset_ = Asetukset::Nyt();
    // The defaults of the settings.
    Asetukset{1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0}.Palauta();
    // There are two separate clock hooks, one for dates and one for the race clock. Both get the
    // fixed time here, and TearDown has to put both back.
    paivamaarat_sisainen::lue_paikallisaika = Testin_Aika;
    Aseta_Kisakellon_Lahde(Testin_Aika, nullptr);
    ei_sivun_aikaleimaa = false;
    // Slot 0 holds the name of the race, not a class. The paging tests look for this name in the
    // output, as it appears there only when a new page has been started.
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    Kopioi_Teksti_Kenttaan(S().Classname, "Miehet", sizeof S().Classname);
    S().LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    // Ordering by result is what lets the heading of an unfinished class appear; the table in
    // KeskeneraisenSarjanOtsikko has a case ordered by points where it does not.
    S().BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_);
  }
  void TearDown() override {
    // Only a window made by Kommentit_Kayttoon is destroyed; a main window from elsewhere is left
    // alone. The global is cleared before the messages are pumped, so nothing handled there meets
    // a handle to a destroyed window.
    if (paaikkuna != nullptr && paaikkuna == oma_ikkuna_) {
      DestroyWindow(paaikkuna);
      paaikkuna = nullptr;
      pftest::Pump();
    }
    oma_ikkuna_ = nullptr;
    // Emptied so that the path of this test's settings file does not remain in force for the next
    // test.
    asetustiedosto[0] = '\0';
    Lopeta_Tulostus_Tiedostoon();
    ei_sivun_aikaleimaa = false;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    asetukset_.Palauta();
    Kisatesti::TearDown();
  }
  Sarja& S() { return sarjat[sarja_]; }
  // A fresh race for the next case of a table: what SetUp saved (folder,
  // settings) is put back before it is saved again.
  void Alusta_Uudelleen() {
    // Each call closes one SetUp and opens another, so the pairs still match when gtest runs its
    // own TearDown at the end. Competitor slots from before the call are no longer valid, and
    // settings a case needs must be set after it, because SetUp returns them to the defaults.
    TearDown();
    SetUp();
  }
  // A competitor of the class with a result (ms) and rank, or the status bits.
  std::int16_t Uusi(int numero, const char* nimi, std::int32_t tulos, int sija, std::uint32_t tila = 0) {
    // Returns the competitor's slot, or -1 when adding failed, which has then already been
    // reported as a test failure.
    const int k = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    Kopioi_Teksti_Kenttaan(kilpailija->Clubname, "Seura", sizeof kilpailija->Clubname);
    // Everyone starts at 10:00:00, which is 36000000 ms. A result of 3600000 thus gives a finish
    // time of 39600000, or 11:00:00.
    kilpailija->Starttime = 36000000;
    // A result of 0 means not finished, so the finish time is left as the adding set it.
    if (tulos > 0) kilpailija->Finishtime = static_cast<std::uint32_t>(36000000 + tulos);
    kilpailija->Totaltime = tulos;
    kilpailija->Rank = static_cast<std::int16_t>(sija);
    // The bits are added to those already set when the competitor was created, not put in their
    // place.
    kilpailija->Flags |= tila;
    return static_cast<std::int16_t>(k);
  }
  int Tulosta(std::vector<std::int16_t> lista, int laji = 21, int lisarivi = 60) {
    // The count is taken before the end mark -1 is appended, so it covers the competitors only.
    // The list is passed by value, which leaves the caller's own list without the mark.
    const int maara = static_cast<int>(lista.size());
    lista.push_back(-1);
    return Tulosta_Sarjan_Tulokset(static_cast<std::uint16_t>(sarja_), lista.data(), maara,
                                   static_cast<std::uint8_t>(laji), static_cast<std::uint8_t>(lisarivi));
  }
  std::vector<std::string> Tulostetut_Rivit() {
    // The print file is still open while it is read, so the buffered lines must be flushed first
    // or the end of the list could be missing.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }

  // A main window whose title names the race file: the comments go to its settings file.
  void Kommentit_Kayttoon() {
    // Must run before a comment is set, as the window title is what ties the comments to a file in
    // the test folder.
    oma_ikkuna_ = Luo_Testi_Ikkuna("SarjanTulosteetPaaikkuna", Ikkunaproseduuri, Polku("kisa.dat").c_str(), 200, 100);
    ASSERT_NE(oma_ikkuna_, nullptr);
    paaikkuna = oma_ikkuna_;
    asetustiedosto[0] = '\0';
  }

  int sarja_ = 0;
  HWND oma_ikkuna_ = nullptr;
  std::string tiedosto_;
  Asetukset asetukset_{};
};

// The headings of the list (a blank, then a letter): the group and block headings.
std::vector<std::string> Otsikot(const std::vector<std::string>& rivit) {
  // A heading such as " Hylättyjä   1" passes. Result rows begin with two blanks and the class
  // name with five, so they drop out. The length test protects the look at the second character.
  std::vector<std::string> otsikot;
  for (const auto& r : rivit)
    if (r.size() > 1 && r[0] == ' ' && r[1] != ' ') otsikot.push_back(r);
  return otsikot;
}

// The text has to lie within one line; a text running over a line break is not found.
bool Sisaltaa(const std::vector<std::string>& rivit, const std::string& teksti) {
  for (const auto& r : rivit)
    if (r.find(teksti) != std::string::npos) return true;
  return false;
}

// The class has four members but the list only one, so neither the group of the one who dropped
// out nor the notice of an unfinished class follows. Compare the next test, where one competitor
// is the whole class.
TEST_F(SarjanTulosteet, YhdenKilpailijanListallaSarjanOtsikkoJaYksiRivi) {
  const auto a = Uusi(1, "Aalto Antti", 3600000, 1);
  Uusi(2, "Berg Bertil", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF);
  Uusi(3, "Carlsson Carl", 3700000, 2, TILA_ULKOPUOLINEN);
  Uusi(4, "Dahl Daniel", 0, 0);
  S().Intermedpoints = 3;
  // Read after the competitors have been added, so that the difference below comes from the
  // printing alone.
  const std::uint32_t muutokset = muutoslaskuri;
  EXPECT_EQ(Tulosta({a}), 1);
  const std::vector<std::string> odotettu = {
      "", "", "     Miehet", "     ======", "",
      "  1. Aalto Antti              Seura                      1.00.00,0"};
  EXPECT_EQ(Tulostetut_Rivit(), odotettu);
  EXPECT_NE(S().LiputA & SARJA_A_TULOKSET_TEHTY, 0u);
  EXPECT_EQ(muutoslaskuri, muutokset + 1);
  // SetUp left this at 0; the 3 comes from the class's Intermedpoints set above.
  EXPECT_EQ(tulostettavan_sarjan_valiaikoja, 3);
}

TEST_F(SarjanTulosteet, YksijasenisenSarjanListaJatkuuRyhmiin) {
  // The only member of the class: the list is the whole class, so its group follows.
  const auto b = Uusi(2, "Berg Bertil", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF);
  EXPECT_EQ(Tulosta({b}), 1);
  const std::vector<std::string> odotettu = {" Keskeyttäneitä   1"};
  EXPECT_EQ(Otsikot(Tulostetut_Rivit()), odotettu);
}

TEST_F(SarjanTulosteet, TyhjaListaEiTulostaMitaan) {
  const auto a = Uusi(1, "Aalto Antti", 3600000, 1);
  const std::uint32_t muutokset = muutoslaskuri;
  // The list holds a competitor but the count given is 0: the count decides, not the end mark. An
  // empty print also leaves the class unmarked and the change counter as it was.
  const std::int16_t lista[] = {a, -1};
  EXPECT_EQ(Tulosta_Sarjan_Tulokset(static_cast<std::uint16_t>(sarja_), lista, 0, 21, 60), 0);
  EXPECT_EQ(Tulosta_Tulos_Ja_Lisarivi(static_cast<std::int16_t>(sarja_), -1, 21, 60, 0, 0), -1);
  EXPECT_TRUE(Tulostetut_Rivit().empty());
  EXPECT_EQ(S().LiputA & SARJA_A_TULOKSET_TEHTY, 0u);
  EXPECT_EQ(muutoslaskuri, muutokset);
}

TEST_F(SarjanTulosteet, UlkopuolinenEiKoskaanSijoitettujenJoukossa) {
  struct Tapaus {
    unsigned char ulkopuoliset;
    std::vector<std::string> odotettu;
  };
  const Tapaus tapaukset[] = {
      {1,
       {"", "", "     Miehet", "     ======", "",
        "  1. Aalto Antti              Seura                      1.00.00,0", "", " Kilpailun ulkopuolella   1",
        "  2. Carlsson Carl            Seura                      1.01.40,0       1.40,0"}},
      {0, {"", "", "     Miehet", "     ======", "", "  1. Aalto Antti              Seura                      1.00.00,0"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(static_cast<int>(t.ulkopuoliset));
    Alusta_Uudelleen();
    // The outside competitor comes first in the list and has the better time.
    const auto c = Uusi(3, "Carlsson Carl", 3500000, 1, TILA_ULKOPUOLINEN);
    const auto a = Uusi(1, "Aalto Antti", 3600000, 1);
    // Only the total time and the rank are replaced; the finish time still matches 3500000. The
    // expected row shows 3700000 ms as 1.01.40,0 and the gap to Aalto, 100000 ms, as 1.40,0.
    Kilpailija_Paikassa(c)->Totaltime = 3700000;
    Kilpailija_Paikassa(c)->Rank = 2;
    Tulostus_Ulkopuoliset = t.ulkopuoliset;
    // The return value is the length of the list, not the number of rows printed: it is 2 also
    // when the outside competitor is left out.
    EXPECT_EQ(Tulosta({c, a}), 2);
    EXPECT_EQ(Tulostetut_Rivit(), t.odotettu);
  }
}

TEST_F(SarjanTulosteet, RyhmatTulostuvatJarjestyksessaAsetustenMukaan) {
  struct Tapaus {
    unsigned char keskeytykset, poissaolijat;
    std::vector<std::string> odotettu;
  };
  // Tulostus_Keskeytykset governs four groups (dropped out, disqualified, flagged out, cut short)
  // and Tulostus_Poissaolijat two (absent, no permission to start). Those placed last are printed
  // under all four combinations.
  const Tapaus tapaukset[] = {
      {1, 1,
       {" Viimeiseksi sijoitettuja   1", " Keskeyttäneitä   1", " Hylättyjä   1", " Ulos liputettuja   1",
        " Katkaistu suoritus   1", " Poisjääneitä   1", " Ei lähtölupaa   1"}},
      {1, 0,
       {" Viimeiseksi sijoitettuja   1", " Keskeyttäneitä   1", " Hylättyjä   1", " Ulos liputettuja   1",
        " Katkaistu suoritus   1"}},
      {0, 1, {" Viimeiseksi sijoitettuja   1", " Poisjääneitä   1", " Ei lähtölupaa   1"}},
      {0, 0, {" Viimeiseksi sijoitettuja   1"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.keskeytykset) + "/" + std::to_string(t.poissaolijat));
    Alusta_Uudelleen();
    // In reverse order in the list: the groups keep their own order.
    const std::vector<std::int16_t> lista = {
        Uusi(8, "Nurmi Niilo", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_NPS),
        Uusi(7, "Salo Sakari", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNS),
        Uusi(6, "Kallio Kalle", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_CSP),
        Uusi(5, "Lahti Lauri", 0, 0, TILA_LAP),
        Uusi(4, "Heino Heikki", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DSQ),
        Uusi(3, "Kivi Kari", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF),
        Uusi(2, "Rinne Risto", 3900000, 3, TILA_RAL),
        Uusi(1, "Aalto Antti", 3600000, 1),
    };
    // Set only now, because Alusta_Uudelleen above put the defaults back.
    Tulostus_Keskeytykset = t.keskeytykset;
    Tulostus_Poissaolijat = t.poissaolijat;
    EXPECT_EQ(Tulosta(lista), 8);
    const auto rivit = Tulostetut_Rivit();
    EXPECT_EQ(Otsikot(rivit), t.odotettu);
    EXPECT_EQ(Sisaltaa(rivit, "Kivi Kari"), t.keskeytykset == 1);
    EXPECT_EQ(Sisaltaa(rivit, "Salo Sakari"), t.poissaolijat == 1);
  }
}

// The defaults allow all the groups, so the other headings are missing only because those groups
// have no members.
TEST_F(SarjanTulosteet, TyhjaRyhmaEiSaaOtsikkoa) {
  const auto a = Uusi(1, "Aalto Antti", 3600000, 1);
  const auto b = Uusi(2, "Berg Bertil", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DSQ);
  EXPECT_EQ(Tulosta({a, b}), 2);
  const std::vector<std::string> odotettu = {" Hylättyjä   1"};
  EXPECT_EQ(Otsikot(Tulostetut_Rivit()), odotettu);
}

TEST_F(SarjanTulosteet, UlkoistenMuotojenListoillaEiRyhmia) {
  for (const int laji : {39, 40}) {
    SCOPED_TRACE(laji);
    Alusta_Uudelleen();
    const auto a = Uusi(1, "Aalto Antti", 3600000, 1);
    const auto b = Uusi(2, "Berg Bertil", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF);
    const auto c = Uusi(3, "Carlsson Carl", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNS);
    EXPECT_EQ(Tulosta({a, b, c}, laji), 3);
    const auto rivit = Tulostetut_Rivit();
    EXPECT_TRUE(Sisaltaa(rivit, "Aalto"));
    EXPECT_FALSE(Sisaltaa(rivit, "Berg"));
    // The words are cut before their first letter outside ASCII, so the search does not depend on
    // the character coding of the output.
    EXPECT_FALSE(Sisaltaa(rivit, "Keskeytt"));
    EXPECT_FALSE(Sisaltaa(rivit, "Poisj"));
  }
}

TEST_F(SarjanTulosteet, KeskeneraisenSarjanOtsikko) {
  struct Tapaus {
    unsigned char vaintulos, sarjatilasto;
    int laji;
    std::uint8_t jarjestys;
    bool otsikko, keskenerainen_rivi;
  };
  // With Vaintulos 1 the unfinished are listed by name in every case. Sarjatilasto removes the
  // heading only while Vaintulos is 0, whereas list kind 40 removes it regardless. Ordering by
  // points is tried with Vaintulos 0 and gives no heading.
  const Tapaus tapaukset[] = {
      {0, 0, 21, JARJESTYSKENTTA_TULOS, true, false},
      {0, 1, 21, JARJESTYSKENTTA_TULOS, false, false},
      {0, 0, 40, JARJESTYSKENTTA_TULOS, false, false},
      {0, 0, 21, JARJESTYSKENTTA_PISTEET, false, false},
      {1, 0, 21, JARJESTYSKENTTA_TULOS, true, true},
      {1, 1, 21, JARJESTYSKENTTA_TULOS, true, true},
      {1, 0, 40, JARJESTYSKENTTA_TULOS, false, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.vaintulos) + "/" + std::to_string(t.sarjatilasto) + "/" + std::to_string(t.laji) +
                 "/" + std::to_string(t.jarjestys));
    Alusta_Uudelleen();
    S().BestSeqFields_First = t.jarjestys;
    const auto a = Uusi(1, "Aalto Antti", 3600000, 1);
    const auto b = Uusi(2, "Berg Bertil", 0, 0);
    const auto c = Uusi(3, "Carlsson Carl", 0, 0);
    Tulostus_Vaintulos = t.vaintulos;
    Sarjatilasto = t.sarjatilasto;
    EXPECT_EQ(Tulosta({a, b, c}, t.laji), 3);
    const auto rivit = Tulostetut_Rivit();
    // The 2 counts Berg and Carlsson, who have neither a result nor a status bit.
    EXPECT_EQ(Sisaltaa(rivit, " Sarja on kesken, puuttuu   2 Kpl"), t.otsikko);
    EXPECT_EQ(Sisaltaa(rivit, "Berg"), t.keskenerainen_rivi);
    EXPECT_EQ(Sisaltaa(rivit, "Carlsson"), t.keskenerainen_rivi);
  }
}

TEST_F(SarjanTulosteet, KilpailijaJaValiajatSamalleSivulle) {
  struct Tapaus {
    int rivi;
    std::uint8_t lisarivi;
    bool uusi_sivu;
  };
  // 10 split points on a page of 64 lines: the line and its splits need the page's lines 51..62.
  const Tapaus tapaukset[] = {
      {51, 3, false}, {52, 3, true}, {60, 3, true}, {60, 60, false}, {52, 0, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.rivi) + "/" + std::to_string(t.lisarivi));
    Alusta_Uudelleen();
    const auto a = Uusi(1, "Aalto Antti", 3600000, 1);
    // Set by hand because the row function is called directly; in a whole list the value comes
    // from the class.
    tulostettavan_sarjan_valiaikoja = 10;
    // Only the line counter is moved. The file itself is still empty, so the race name can get
    // there only through a page change.
    tulostusrivi = t.rivi;
    EXPECT_EQ(Tulosta_Tulos_Ja_Lisarivi(static_cast<std::int16_t>(sarja_), a, 21, t.lisarivi, 0, 0), 0);
    const auto rivit = Tulostetut_Rivit();
    ASSERT_FALSE(rivit.empty());
    EXPECT_EQ(Sisaltaa(rivit, "Testikisat"), t.uusi_sivu);
    EXPECT_EQ(rivit.back(), "  1. Aalto Antti              Seura                      1.00.00,0");
  }
}

TEST_F(SarjanTulosteet, RyhmatTiedostoon) {
  const auto b = Uusi(2, "Berg Bertil", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF);
  const auto d = Uusi(4, "Dahl Daniel", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNS);
  // The group function does not count anything for the test here: the counters a whole list would
  // bring are filled in by hand and must agree with the members in the list.
  Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
  laskurit[TILASTO_DNF].maara = 1;
  laskurit[TILASTO_DNS].maara = 1;
  const std::int16_t lista[] = {b, d, -1};
  const std::string polku = Polku("ryhmat.txt");
  int tiedosto = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(tiedosto, 0);
  Tulosta_Tilaryhmat(tiedosto, static_cast<std::uint16_t>(sarja_), 2, laskurit, lista, 2, 60, 0, 0);
  // Closed before reading, so that the whole content is on disk.
  tiedosto = Sulje_Tulostiedosto(tiedosto, nullptr);
  const std::string sisalto = Lue_Tiedosto(polku);
  // No page on a file: a CR LF first, then each heading in UTF-8 with its members.
  ASSERT_GE(sisalto.size(), 5u);
  // The first three bytes are the UTF-8 byte order mark, followed by the empty line. The first
  // heading therefore starts at offset 5, as checked below.
  EXPECT_EQ(sisalto.substr(0, 5), "\xEF\xBB\xBF\r\n");
  const auto kesk = sisalto.find(" Keskeytt\xC3\xA4neit\xC3\xA4   1\r\n");
  const auto pois = sisalto.find(" Poisj\xC3\xA4\xC3\xA4neit\xC3\xA4   1\r\n");
  ASSERT_NE(kesk, std::string::npos);
  ASSERT_NE(pois, std::string::npos);
  EXPECT_EQ(kesk, 5u);
  EXPECT_LT(kesk, sisalto.find("Berg"));
  EXPECT_LT(sisalto.find("Berg"), pois);
  EXPECT_LT(pois, sisalto.find("Dahl"));
  // The output went to the given file only; the open print file got nothing.
  EXPECT_TRUE(Tulostetut_Rivit().empty());
}

TEST_F(SarjanTulosteet, RyhmatUudelleSivulleKunEivatMahdu) {
  struct Tapaus {
    int rivi;
    bool uusi_sivu;
  };
  // Three lines of groups on a page of 64: below line 61 they fit after a blank line.
  const Tapaus tapaukset[] = {{57, false}, {58, true}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    Alusta_Uudelleen();
    const auto b = Uusi(2, "Berg Bertil", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF);
    Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
    laskurit[TILASTO_DNF].maara = 1;
    const std::int16_t lista[] = {b, -1};
    tulostusrivi = t.rivi;
    Tulosta_Tilaryhmat(TULOSTIN, static_cast<std::uint16_t>(sarja_), 3, laskurit, lista, 1, 60, 0, 0);
    const auto rivit = Tulostetut_Rivit();
    ASSERT_GE(rivit.size(), 2u);
    EXPECT_EQ(Sisaltaa(rivit, "Testikisat"), t.uusi_sivu);
    if (!t.uusi_sivu) {
      EXPECT_EQ(rivit[0], "");
      // The print file has one byte per letter, so ä is E4 here, whereas the file in
      // RyhmatTiedostoon has it as the two bytes C3 A4.
      EXPECT_EQ(rivit[1], " Keskeytt\xE4neit\xE4   1");
    }
  }
}

TEST_F(SarjanTulosteet, KommentitSarjanLoppuunTaiRivinAlle) {
  struct Tapaus {
    int varoitukset;
    int merkki;
    std::vector<std::string> loppu;  // the lines after the class heading
  };
  // The mark returned for the row tells whether its comment was held back. With varoitukset 1 it
  // is 1 and the comment comes after the whole class, under a line naming the competitor. With 0
  // it is printed straight below the row.
  const Tapaus tapaukset[] = {
      {1, 1,
       {"  1. Aalto Antti              Seura                      1.00.00,0",
        "  2. Berg Bertil              Seura                      1.01.40,0       1.40,0", "Varoitukset",
        "H21  2  Berg Bertil Seura", "Kaatui laskussa", ""}},
      {0, 0,
       {"  1. Aalto Antti              Seura                      1.00.00,0",
        "  2. Berg Bertil              Seura                      1.01.40,0       1.40,0", "Kaatui laskussa", ""}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.varoitukset);
    Alusta_Uudelleen();
    Kommentit_Kayttoon();
    const auto a = Uusi(1, "Aalto Antti", 3600000, 1);
    const auto b = Uusi(2, "Berg Bertil", 3700000, 2);
    ASSERT_EQ(Aseta_Kilpailijan_Kommentti(b, "Kaatui laskussa"), 1);
    varoitukset = t.varoitukset;
    EXPECT_EQ(Tulosta_Tulos_Ja_Lisarivi(static_cast<std::int16_t>(sarja_), b, 21, 60, 0, 0), t.merkki);
    EXPECT_EQ(Tulosta({a, b}), 2);
    auto rivit = Tulostetut_Rivit();
    // Has to hold before the erase, which would otherwise step back past the beginning of the
    // lines.
    ASSERT_GE(rivit.size(), t.loppu.size());
    // The first lines are those of the direct call.
    rivit.erase(rivit.begin(), rivit.begin() + static_cast<std::ptrdiff_t>(rivit.size() - t.loppu.size()));
    EXPECT_EQ(rivit, t.loppu);
  }
}

TEST_F(SarjanTulosteet, RyhmanKommenttiVaroituksiin) {
  for (const int varo : {1, 0}) {
    SCOPED_TRACE(varo);
    Alusta_Uudelleen();
    Kommentit_Kayttoon();
    const auto a = Uusi(1, "Aalto Antti", 3600000, 1);
    const auto b = Uusi(2, "Berg Bertil", 0, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF);
    ASSERT_EQ(Aseta_Kilpailijan_Kommentti(b, "Kaatui laskussa"), 1);
    varoitukset = varo;
    EXPECT_EQ(Tulosta({a, b}), 2);
    const auto rivit = Tulostetut_Rivit();
    ASSERT_GE(rivit.size(), 4u);
    // Held back, the comment of a member of a group ends the class in the warnings block.
    const std::vector<std::string> loppu(rivit.end() - 4, rivit.end());
    const std::vector<std::string> varoituksin = {"Varoitukset", "H21  2  Berg Bertil Seura", "Kaatui laskussa", ""};
    // Comparing the two truth values lets one check cover both rounds: the block must end the list
    // when the comments are held back and must not when they are printed in place.
    EXPECT_EQ(loppu == varoituksin, varo == 1);
    EXPECT_EQ(Sisaltaa(rivit, "Varoitukset"), varo == 1);
    EXPECT_TRUE(Sisaltaa(rivit, "Kaatui laskussa"));
  }
}

TEST_F(SarjanTulosteet, LisarivinLajit) {
  struct Tapaus {
    int lisarivi;
    std::size_t riveja;  // the result line and the rows of the kind
  };
  // 7 is the previous-race row and an empty line; 13, 2 and 61 have no extra row.
  const Tapaus tapaukset[] = {{7, 3}, {13, 1}, {2, 1}, {61, 1}, {60, 1}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.lisarivi);
    Alusta_Uudelleen();
    const auto a = Uusi(1, "Aalto Antti", 3600000, 1);
    // 3660000 ms is printed as 1.01.00,0 in the first column of the previous-race row; the second
    // column is the total time, 1.00.00,0.
    Kilpailija_Paikassa(a)->Penalty = 3660000;
    EXPECT_EQ(Tulosta_Tulos_Ja_Lisarivi(static_cast<std::int16_t>(sarja_), a, 21,
                                        static_cast<std::uint8_t>(t.lisarivi), 0, 0),
              0);
    const auto rivit = Tulostetut_Rivit();
    ASSERT_EQ(rivit.size(), t.riveja);
    EXPECT_EQ(rivit[0], "  1. Aalto Antti              Seura                      1.00.00,0");
    if (t.lisarivi == 7) {
      EXPECT_EQ(rivit[1], "                               1.01.00,0 (1.)            1.00.00,0 (1.)");
      EXPECT_EQ(rivit[2], "");
    }
  }
}

TEST_F(SarjanTulosteet, SeuratulostenSarjanListaPaattyySeuratilanteeseen) {
  const auto a = Uusi(1, "Aalto Antti", 3600000, 1);
  const auto b = Uusi(2, "Berg Bertil", 3700000, 2);
  // Both competitors get the club "Seura" from Uusi, so the list has a single team, with 3600000 +
  // 3700000 = 7300000 ms, or 2.01.40,0.
  S().LiputC |= 10u << SARJA_C_SEURAN_KOHDISTUS_SIIRTO;  // by club, summing the results
  S().LiputA |= SARJA_A_SEURATULOKSET;
  S().Precision = '>';
  // Without [Tulostus] Seurakisa the list ends at its results.
  EXPECT_EQ(Tulosta({a, b}), 2);
  EXPECT_FALSE(Sisaltaa(Tulostetut_Rivit(), "Joukkue"));
  // There is no fresh start between the two prints. The second list is added after the first in
  // the same file, which is why the absence is checked before it and only the last three lines are
  // compared after it.
  Seurakisa = 1;
  EXPECT_EQ(Tulosta({a, b}), 2);
  const std::vector<std::string> rivit = Tulostetut_Rivit();
  ASSERT_GE(rivit.size(), 3u);
  const std::vector<std::string> loppu(rivit.end() - 3, rivit.end());
  const std::vector<std::string> odotettu = {
      "",
      "     Seura                                                  Joukkue     J\xE4senet",  // the print file is 8-bit
      "  1. Seura                                                2.01.40,0",
  };
  EXPECT_EQ(loppu, odotettu);
}

}  // namespace
