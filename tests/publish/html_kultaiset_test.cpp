// The result pages of a small generated race byte for byte against pages
// recorded earlier in tests/publish/kultaiset/: the site (front page and a
// page per class), the one page of all classes and the text form. Any
// change of the writers' output shows here.
//
// VANTRA_TALLENNA_KULTAISET=1 writes the files again instead of comparing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "platform/profile.h"
#include "publish/html_tulokset.h"
#include "publish/html_tulossivu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/tulokset.h"
#include "results/tulosteet.h"
#include "support/testikansio.h"

namespace {

// VANTRA_TESTIKANSIO has to be a string literal supplied by the build. The path ends in a slash
// because Vertaa appends the bare page name to it.
std::string Kultainen_Kansio() { return std::string(VANTRA_TESTIKANSIO) + "/kultaiset/"; }

// The writers read global settings, so the fixture saves them, pins the values the recorded pages
// were made with and puts the old ones back. Kisa builds the race, Malli stores the column models
// and Vertaa checks one page at a time.
class HtmlKultaiset : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The old values must be saved before the assignments below, or TearDown would restore the
    // pinned ones.
    kehys_ = HTMLKehys, viivat_ = Sarjaotsikkoviivat, tilastot_ = Tilastot, sarjatilasto_ = Sarjatilasto;
    seurakisa_ = Seurakisa, radat_ = TulosRatatiedot, ulkop_ = Tulostus_Ulkopuoliset;
    keskeyt_ = Tulostus_Keskeytykset, vaintulos_ = Tulostus_Vaintulos, poissa_ = Tulostus_Poissaolijat;
    varoitukset_ = varoitukset, rivimalli_ = tulostuksen_rivimalli, historia_ = tulostuksen_historia;
    tarkkuus_ = Maali_Tulostustarkkuus;
    // The recorded bytes hold for exactly these values; after changing one, the pages must be
    // recorded again.
    HTMLKehys = 0, Sarjaotsikkoviivat = 1, Tilastot = 0, Sarjatilasto = 0, Seurakisa = 0, TulosRatatiedot = 0;
    Tulostus_Ulkopuoliset = 1, Tulostus_Keskeytykset = 1, Tulostus_Vaintulos = 0, Tulostus_Poissaolijat = 1;
    varoitukset = 0, tulostuksen_rivimalli = 21, tulostuksen_historia = 60, Maali_Tulostustarkkuus = '>';
    std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.ini").c_str());
    // Quotes, an 8-bit letter, an ampersand and angle brackets put the race name itself through
    // the writers' escaping. Entry 0 holds the race's own texts, which is why Luokka accepts only
    // indexes above 0.
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Syyskisa \"Åland\" & <co>", sizeof sarjat[0].Classname);
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, "SK25", sizeof sarjat[0].Class);
    sarjat[0].Racedate_Year = 2025;
  }
  void TearDown() override {
    HTMLKehys = kehys_, Sarjaotsikkoviivat = viivat_, Tilastot = tilastot_, Sarjatilasto = sarjatilasto_;
    Seurakisa = seurakisa_, TulosRatatiedot = radat_, Tulostus_Ulkopuoliset = ulkop_;
    Tulostus_Keskeytykset = keskeyt_, Tulostus_Vaintulos = vaintulos_, Tulostus_Poissaolijat = poissa_;
    varoitukset = varoitukset_, tulostuksen_rivimalli = rivimalli_, tulostuksen_historia = historia_;
    Maali_Tulostustarkkuus = tarkkuus_;
    asetustiedosto[0] = '\0';
    // The profile layer keeps what it read; the next test has another folder.
    WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
    Kisatesti::TearDown();
  }

  // Returns the class's index in sarjat, or -1 on failure. The check is EXPECT_GT because gtest's
  // ASSERT macros work only in functions returning void.
  int Luokka(const char* koodi, const char* nimi, std::uint32_t matka, std::uint32_t liput = 0) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GT(s, 0);
    if (s <= 0) return -1;
    Kopioi_Teksti_Kenttaan(sarjat[s].Classname, nimi, sizeof sarjat[s].Classname);
    sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS | liput;
    sarjat[s].LiputC |= SARJA_C_MATKA_METREINA;
    sarjat[s].BestSeqFields_First = 105;
    sarjat[s].BestSeqFields_Second = 97;
    // 10:00:00 in milliseconds of the day, the same moment as T in Kisa.
    sarjat[s].Firststart = 36000000;
    sarjat[s].Distance = matka;
    return s;
  }
  // A competitor started at lahto (ms of the day) with the finish (0 none).
  void Uusi(int sarja, int numero, const char* nimi, const char* seura, std::uint32_t lahto, std::uint32_t maali,
            std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    // A failure here leaves only Uusi; Kisa goes on with the next competitor.
    ASSERT_GE(k, 0);
    Kilpailija* p = Kilpailija_Paikassa(k);
    Kopioi_Teksti_Kenttaan(p->Clubname, seura, sizeof p->Clubname);
    p->Starttime = lahto;
    p->Finishtime = maali;
    p->Flags |= tila;
    // Raised once per competitor, which adds 12 for H21, 3 for D21, 2 for P/12 and nothing for
    // H90.
    ++sarjat[sarja].Athletes;
  }

  // Four classes: every status, ties, empty and escaped fields, 8-bit
  // letters; one class without competitors.
  std::vector<std::int16_t> Kisa() {
    const int h21 = Luokka("H21", "Miehet <21> & \"yli\"", 10000);
    // The apostrophe matters because the pages put attribute values in single quotes.
    const int d21 = Luokka("D21", "Naiset Åsa's", 10000);
    // The slash cannot stand in a file name, so this class also tests the identifier its page is
    // named by.
    const int p12 = Luokka("P/12", "Pojat 12 – €", 3000);
    const int tyhja = Luokka("H90", "Tyhjä", 2000);
    const std::uint32_t T = 36000000;
    Uusi(h21, 1, "Äijälä Öörni", "Seura & Co", T, T + 2400000);
    Uusi(h21, 2, "O'Neill <Jr>", "", T + 60000, T + 60000 + 2400000);  // a tie for the first place
    // 2512345 ms is 41:52.345, a result with a fraction of a second.
    Uusi(h21, 3, "Ståhlberg Œrjan", "\"Lainaus\" SK", T + 120000, T + 120000 + 2512345);
    Uusi(h21, 4, "Ei Lähtenyt", "SK", T + 180000, 0, TILA_DNS | TILA_EI_LOPPUTULOSTA);
    Uusi(h21, 5, "Keskeyttänyt", "SK", T + 240000, 0, TILA_DNF | TILA_EI_LOPPUTULOSTA);
    // Has a finish time of 33:20, faster than the winners' 40:00, so a disqualified runner wrongly
    // ranked would take first place.
    Uusi(h21, 6, "Hylätty", "SK", T + 300000, T + 300000 + 2000000, TILA_DSQ | TILA_EI_LOPPUTULOSTA);
    Uusi(h21, 7, "Luvaton", "", T + 360000, 0, TILA_NPS | TILA_EI_LOPPUTULOSTA);
    Uusi(h21, 8, "Katkaistu", "SK", T + 420000, 0, TILA_CSP | TILA_EI_LOPPUTULOSTA);
    Uusi(h21, 9, "Varvattu", "SK", T + 480000, T + 480000 + 2600000, TILA_LAP);
    // 40:50 falls between the tied 40:00 and the 41:52.345, so counting this runner would shift
    // the places after it.
    Uusi(h21, 10, "Ulkopuolinen", "SK", T + 540000, T + 540000 + 2450000, TILA_ULKOPUOLINEN);
    // Neither a finish nor a status: still on the course.
    Uusi(h21, 11, "Matkalla", "SK", T + 600000, 0);
    // 3723400 ms is 1:02:03.4, the one result that needs an hours part.
    Uusi(h21, 12, "Tunnin Yli", "SK", T + 660000, T + 660000 + 3723400);
    Uusi(d21, 21, "Éva Müller", "Ström IF", T, T + 2700000);
    // 45:00.999 is 999 ms behind the class winner, so dropping the fraction gives both the same
    // whole second.
    Uusi(d21, 22, "Bea Ääri", "Ström IF", T + 60000, T + 60000 + 2700999);
    Uusi(d21, 23, "Cia", "", T + 120000, 0, TILA_DNS | TILA_EI_LOPPUTULOSTA);
    Uusi(p12, 31, "Poika & Poika", "IK <Älä>", T, T + 900000);
    Uusi(p12, 32, "Kesken", "", T + 60000, 0);
    // Results come before places in each class, and the class without competitors goes through the
    // same calls.
    for (int s : {h21, d21, p12, tyhja}) {
      Laske_Sarjan_Tulokset(s);
      Laske_Sarjan_Sijat(s, nullptr);
    }
    return {static_cast<std::int16_t>(h21), static_cast<std::int16_t>(d21), static_cast<std::int16_t>(p12),
            static_cast<std::int16_t>(tyhja)};
  }

  // Stores the columns as keys Field_1, Field_2 and so on, numbered from 1 without gaps. The
  // section name must be the one the page writer is given.
  void Malli(const char* osio, const std::vector<std::string>& sarakkeet) {
    for (std::size_t i = 0; i < sarakkeet.size(); ++i) {
      const std::string avain = "Field_" + std::to_string(i + 1);
      ASSERT_TRUE(WritePrivateProfileString(osio, avain.c_str(), sarakkeet[i].c_str(), ini_polku));
    }
  }

  // Writes one page with kirjoita and compares it (or records it).
  void Vertaa(const std::string& nimi, const std::function<void(int*)>& kirjoita) {
    int t = Luo_Tulostiedosto(Polku(nimi).c_str());
    ASSERT_GE(t, 0);
    kirjoita(&t);
    // Closed before it is read back, so that the comparison sees the whole page.
    Sulje_Tulostiedosto(t, nullptr);
    const std::string saatu = Lue_Tiedosto(Polku(nimi));
    const std::string kultainen = Kultainen_Kansio() + nimi;
    const char* tallenna = std::getenv("VANTRA_TALLENNA_KULTAISET");
    // Only the first character counts: "1" records, while "0", an empty value or an unset variable
    // compares.
    if (tallenna != nullptr && tallenna[0] == '1') {
      // Binary mode keeps the line ends as written, which a byte comparison depends on.
      std::ofstream(kultainen, std::ios::binary) << saatu;
      return;
    }
    const std::string odotettu = Lue_Tiedosto(kultainen);
    // An empty recording stops here with its path instead of printing the whole page as a
    // difference.
    ASSERT_FALSE(odotettu.empty()) << kultainen;
    EXPECT_EQ(saatu.size(), odotettu.size()) << nimi;
    // Ends as the offset of the first differing byte, or the shorter length when one text begins
    // the other: "<td>5" against "<td>6" gives 4.
    std::size_t ero = 0;
    while (ero < saatu.size() && ero < odotettu.size() && saatu[ero] == odotettu[ero]) ++ero;
    EXPECT_EQ(saatu, odotettu) << nimi << " differs from byte " << ero;
  }

 private:
  unsigned char kehys_ = 0, viivat_ = 0, tilastot_ = 0, sarjatilasto_ = 0, seurakisa_ = 0, radat_ = 0, ulkop_ = 0,
                keskeyt_ = 0, vaintulos_ = 0, poissa_ = 0;
  int varoitukset_ = 0, rivimalli_ = 21, historia_ = 60;
  char tarkkuus_ = '>';
};

// Position with the gap below, bib, name with a CSS class, club with a dash
// when empty, result, an appended column and the gap.
const std::vector<std::string> SARAKKEET = {
    "110;0;R\"Sija\"__0003;0;'sija';1;0", "97;0;R\"\"__", "99;0;L\"Nimi & <nimi>\"__00;0;'nimi';1;0",
    "102;0;L\"\"_x", "105;0;R\"\"x_", "200;0;A\"\"__", "200;0;R\"\"_x"};

TEST_F(HtmlKultaiset, SivustoYksiSivuJaTekstimuotoEnnallaan) {
  const std::vector<std::int16_t> valitut = Kisa();
  Malli("OmaHTML", SARAKKEET);
  Malli("Etusivu", {"69;0;L\"\"__", "223;0;R\"\"__", "224;0;R\"\"__"});

  std::vector<std::int16_t> lista = valitut;
  // The site and page writers take a list ended by -1.
  lista.push_back(-1);
  Vertaa("etusivu.htm", [&](int* t) { EXPECT_EQ(Kirjoita_Etusivu_HTML(t, lista.data(), "Etusivu", 21), 0); });
  for (std::int16_t s : valitut) {
    char tunniste[64];
    // The page's file name comes from the class's identifier, so a change in how that is formed
    // also fails the test, as no recording has the new name.
    Muodosta_Sarjan_Tiedostotunniste(s, tunniste);
    const std::int16_t yksi[] = {s, -1};
    Vertaa(std::string(tunniste) + ".htm", [&](int* t) { Kirjoita_Tulossivu_HTML(t, yksi, "OmaHTML", 0, 1); });
  }

  Vertaa("kaikki.htm", [&](int* t) { EXPECT_EQ(Kirjoita_Tulossivu_HTML(t, lista.data(), "OmaHTML", 0, 0), 15); });
  // Statistics are on for this one page and must be off again before the text form is written.
  Tilastot = 1, Sarjatilasto = 1;
  Vertaa("kaikki_tilastot.htm", [&](int* t) { Kirjoita_Tulossivu_HTML(t, lista.data(), "OmaHTML", 0, 0); });
  Tilastot = 0, Sarjatilasto = 0;

  std::vector<std::int16_t> tekstina = valitut;
  // The text form's list ends with 0 instead of -1; class indexes are above 0, so neither mark can
  // be taken for a class.
  tekstina.push_back(0);
  Vertaa("tekstina.htm", [&](int* t) { Kirjoita_Tulokset_HTML(t, tekstina.data(), 21, LISARIVI_EI_MITAAN); });
}

}  // namespace
