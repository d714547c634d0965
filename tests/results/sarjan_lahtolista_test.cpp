// One class's start list and the starter's list of start slots, read back
// from the print file.
#include "results/sarjan_lahtolista.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

// Recognises a row by the clock at its start, such as "10.00.00": a digit first and dots at
// indexes 2 and 5. The length test comes first so the indexing stays in range.
bool Aikarivi(const std::string& r) {
  return r.size() >= 8 && r[2] == '.' && r[5] == '.' && r[0] >= '0' && r[0] <= '9';
}

// The competitor and slot lines as "time/bib", and "-" for an empty line after one.
std::vector<std::string> Lahtorivit(const std::vector<std::string>& rivit) {
  std::vector<std::string> tulos;
  bool edellinen = false;
  for (const auto& r : rivit) {
    if (Aikarivi(r)) {
      // The bib is read from columns 30-33. A row of 30 characters or fewer has none, and substr
      // would throw if started past its end.
      std::string numero = r.size() > 30 ? r.substr(30, 4) : "";
      // Strips the padding, so "  57" becomes "57". With blanks only, the search gives npos and
      // erase empties the whole string, leaving "10.00.00/".
      numero.erase(0, numero.find_first_not_of(' '));
      tulos.push_back(r.substr(0, 8) + "/" + numero);
      edellinen = true;
    } else if (r.empty() && edellinen) {
      tulos.push_back("-");
      // Clearing the flag makes a run of empty lines count as one "-", and empty lines after a
      // heading count as none.
      edellinen = false;
    } else {
      edellinen = false;
    }
  }
  return tulos;
}

class SarjanLahtolista : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // These two settings are global, so they are saved before being changed and put back in
    // TearDown; otherwise they would leak into other tests.
    dns_ = DNS;
    rivikatko_ = Rivikatko;
    DNS = 0;
    Rivikatko = 0;
    ei_sivun_aikaleimaa = true;
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    // Milliseconds since midnight: 10 h * 3 600 000 = 36 000 000, printed as 10.00.00.
    S().Firststart = 36000000;
    S().Startplace = 'A';
    tiedosto_ = Polku("lahtolista.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_);
  }
  void TearDown() override {
    Lopeta_Tulostus_Tiedostoon();
    ei_sivun_aikaleimaa = false;
    DNS = dns_;
    Rivikatko = rivikatko_;
    Kisatesti::TearDown();
  }
  Sarja& S() { return sarjat[sarja_]; }
  // Adds a runner to the test class and returns its index, the form the start lists take. The
  // status bits are added to the flags already set, and a start time of 0 means none has been
  // given.
  std::int16_t Uusi(int numero, std::uint32_t lahto, int ryhma = 0, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja_, numero, "Aalto Antti", 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    kilpailija->Starttime = lahto;
    kilpailija->Drawslot = static_cast<std::uint8_t>(ryhma);
    kilpailija->Flags |= tila;
    return static_cast<std::int16_t>(k);
  }
  std::vector<std::string> Rivit() {
    // The print file is still open here, so buffered rows must be flushed before it is read back
    // by name.
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Lahtorivit(Jaa_Riveiksi(Lue_Tiedosto(tiedosto_)));
  }

  int sarja_ = 0;
  std::string tiedosto_;
  unsigned char dns_ = 0, rivikatko_ = 0;
};

TEST_F(SarjanLahtolista, TulostaaKilpailijatJaMerkitseeSarjanTehdyksi) {
  std::vector<std::int16_t> lista = {Uusi(57, 36000000), Uusi(58, 0), -1};
  // Read after the runners are added, so a later rise can only come from the printing.
  const std::uint32_t muutokset = muutoslaskuri;
  EXPECT_EQ(Tulosta_Sarjan_Lahtolista(-1, 1, static_cast<std::int16_t>(sarja_), lista.data(), '*', 2), 2);
  // The one without a start time goes with the class's first start.
  const std::vector<std::string> odotettu = {"10.00.00/57", "10.00.00/58"};
  EXPECT_EQ(Rivit(), odotettu);
  EXPECT_NE(S().LiputA & SARJA_A_LAHTOLISTAT_TEHTY, 0u);
  EXPECT_GT(muutoslaskuri, muutokset);
}

TEST_F(SarjanLahtolista, LahtopaikkaJaMaaraRajaavat) {
  std::vector<std::int16_t> lista = {Uusi(1, 36000000), -1};
  struct Tapaus {
    char paikka;
    int maara;
    int odotettu;
  };
  // '*' accepts any start place, 'B' differs from the class's 'A', and a count of 0 prints
  // nothing. Two of the four calls therefore print a row.
  const Tapaus tapaukset[] = {{'A', 1, 1}, {'*', 1, 1}, {'B', 1, 0}, {'A', 0, 0}};
  for (const auto& t : tapaukset) {
    EXPECT_EQ(Tulosta_Sarjan_Lahtolista(-1, 1, static_cast<std::int16_t>(sarja_), lista.data(), t.paikka, t.maara),
              t.odotettu)
        << t.paikka << " " << t.maara;
  }
  int riveja = 0;
  // Separators are skipped because only competitor rows count.
  for (const auto& r : Rivit()) riveja += r != "-";
  EXPECT_EQ(riveja, 2);
}

TEST_F(SarjanLahtolista, PoissaolijatPoisJaRyhmanVaihtoTyhjallaRivilla) {
  DNS = 1;
  Rivikatko = 1;
  // Runners 3, 4 and 5 are left out by their status. Group 2 vanishes entirely, so the change from
  // group 1 to 3 shows as one "-".
  std::vector<std::int16_t> lista = {Uusi(1, 36000000, 1), Uusi(2, 36060000, 1), Uusi(3, 36120000, 2, TILA_DNS),
                                     Uusi(4, 36180000, 2, TILA_NPS),   Uusi(5, 36240000, 3, TILA_YRITYKSET_TAYNNA),
                                     Uusi(6, 36300000, 3), -1};
  EXPECT_EQ(Tulosta_Sarjan_Lahtolista(-1, 1, static_cast<std::int16_t>(sarja_), lista.data(), '*', 6), 3);
  const std::vector<std::string> odotettu = {"10.00.00/1", "10.01.00/2", "-", "10.05.00/6"};
  EXPECT_EQ(Rivit(), odotettu);
}

TEST_F(SarjanLahtolista, LahtopaikkalistaNayttaaTyhjatPaikatJaRyhmat) {
  Uusi(5, 36000000);
  Uusi(6, 36002999);  // within 3 s of the 10:00:00 slot
  Uusi(9, 36063000);  // exactly 3 s from 10:01:00: not in that slot
  // The slots are 10:00:00, 10:00:30 and 10:01:00. Only starters are counted in the result; the
  // two empty slots still print, numbered on from the row before: 7 after bib 6, then 8.
  EXPECT_EQ(Tulosta_Lahtopaikat(36000000, 36060000, 30, '*', 1), 2);
  const std::vector<std::string> odotettu = {"10.00.00/5", "10.00.02/6", "-", "10.00.30/7", "10.01.00/8"};
  EXPECT_EQ(Rivit(), odotettu);
}

// A slot lists its starters in slot order, not by start time; a starter
// within 3 s of two slots is in both.
TEST_F(SarjanLahtolista, LahtopaikkalistaSlotinLahtijatPaikkajarjestyksessa) {
  const std::int16_t a = Uusi(5, 36001000);
  const std::int16_t b = Uusi(4, 36000000);
  const std::int16_t c = Uusi(7, 36002500);
  ASSERT_LT(a, b);
  ASSERT_LT(b, c);
  // Bib 7 at 10:00:02.5 is 2.5 s from both the first and second slots, so it is counted twice: 3 +
  // 1 = 4. The 10:00:10 slot is empty.
  EXPECT_EQ(Tulosta_Lahtopaikat(36000000, 36010000, 5, '*', 1), 4);
  const std::vector<std::string> odotettu = {"10.00.01/5", "10.00.00/4", "10.00.02/7", "-",
                                             "10.00.02/7", "10.00.10/8"};
  EXPECT_EQ(Rivit(), odotettu);
}

TEST_F(SarjanLahtolista, LahtopaikkalistaEiMitaanKunAlkuOnLopunJalkeen) {
  Uusi(5, 36000000);
  EXPECT_EQ(Tulosta_Lahtopaikat(36060000, 36000000, 30, '*', 1), 0);
  EXPECT_TRUE(Rivit().empty());
}

TEST_F(SarjanLahtolista, LahtopaikkalistaSuurellaValillaVainEnsimmainenPaikka) {
  Uusi(5, 36000000);
  // 3 000 000 s in ms is past the 32-bit range: one slot, not a step backwards.
  EXPECT_EQ(Tulosta_Lahtopaikat(36000000, 36060000, 3000000, '*', 1), 1);
  const std::vector<std::string> odotettu = {"10.00.00/5"};
  EXPECT_EQ(Rivit(), odotettu);
}

TEST_F(SarjanLahtolista, JoukkueenJasenetJaJasenmaara) {
  const int seurat = Tee_Testisarja("SEURAT");
  ASSERT_GE(seurat, 1);
  sarjat[seurat].LiputB = SARJATYYPPI_JOUKKUE | (10u << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO);
  sarjat[seurat].Cluniqid = 30;
  // The same number as the team class's Cluniqid ties the runners' class to that team class.
  S().SumClass = 30;
  auto lisaa = [&](int sarja, int numero, const char* seura) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Urheilija", 0);
    EXPECT_GE(k, 0);
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    Kopioi_Teksti_Kenttaan(kilpailija->Clubname, seura, static_cast<int>(sizeof kilpailija->Clubname));
    kilpailija->Starttime = 36000000;
    return static_cast<std::int16_t>(k);
  };
  const std::int16_t joukkue = lisaa(seurat, 500, "Kisa-Veikot");
  const std::int16_t tyhja = lisaa(seurat, 501, "Ei Ketaan");
  // Members are matched by club name: 13 and 11 share the team's, 12 does not.
  lisaa(sarja_, 13, "Kisa-Veikot");
  lisaa(sarja_, 12, "Muu Seura");
  lisaa(sarja_, 11, "Kisa-Veikot");
  std::vector<std::int16_t> lista = {joukkue, tyhja, -1};
  // The team line and its two members; the team without members prints nothing.
  EXPECT_EQ(Tulosta_Joukkueiden_Jasenet(-1, static_cast<std::int16_t>(seurat), lista.data()), 3);
  // The summary line has no clock time, so Rivit() would drop it; the raw lines are flushed and
  // read here instead.
  if (tulostustiedosto) std::fflush(tulostustiedosto);
  int yhteenvedot = 0;
  for (const auto& r : Jaa_Riveiksi(Lue_Tiedosto(tiedosto_))) yhteenvedot += r == "  Joukkueessa 2 jäsentä";
  EXPECT_EQ(yhteenvedot, 1);
}

}  // namespace
