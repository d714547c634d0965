// Points of athletics results: national points from the coefficients of
// [SUL_LAJIT], combined-events points from the built-in table.
#include "sports/yleisurheilupisteet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/profile.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "splits/korkeushypyt.h"
#include "support/testikansio.h"

namespace {

// Checks two ways of scoring athletics results against worked figures: Laske_SUL_Pisteet takes its
// coefficients from the ini file, and Laske_IAAF_Pisteet picks a table event by gender, class code
// and event. SetUp makes one class with one competitor, and the helpers rewrite the class's fields
// before the calls. Coefficients last read outlive a test, so the order of scoring calls decides
// whether an edited value is seen.
class Yleisurheilupisteet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so its failure has to be
    // looked up here.
    ASSERT_FALSE(HasFatalFailure());
    sarja_ = Tee_Testisarja("H17");
    ASSERT_GE(sarja_, 1);
    Sarja& s = sarjat[sarja_];
    s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
    s.Sporttype_Family = LAJI_YLEISURHEILU;
    karsina_ = Lisaa_Kilpailija(sarja_, 7, "Vilma Viisiottelija", 0);
    ASSERT_GE(karsina_, 0);
    // The coefficients last read live for the program run: every test starts
    // from the same event, which no test scores otherwise.
    Kerroin("NOLLAUS", "1.00;1.00;1000;0;J");
    Laji("NOLLAUS");
    ASSERT_EQ(Laske_SUL_Pisteet(sarja_, 1), 1000);
  }
  static void Kerroin(const char* avain, const char* arvo) {
    ASSERT_TRUE(WritePrivateProfileString("SUL_LAJIT", avain, arvo, ini_polku));
  }
  void Laji(const char* nimi) {
    Kopioi_Teksti_Kenttaan(sarjat[sarja_].ClassTrack, nimi, sizeof sarjat[sarja_].ClassTrack);
  }
  void Alalaji(int alalaji, std::uint32_t matka = 0) {
    sarjat[sarja_].Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
    sarjat[sarja_].Distance = matka;
  }
  void Koodi(const char* koodi) { Kopioi_Teksti_Kenttaan(sarjat[sarja_].Class, koodi, sizeof sarjat[sarja_].Class); }
  int sarja_ = -1;
  int karsina_ = -1;
};

// The value holds B, an exponent, a multiplier, D and the kind. A run starts from B / result, the
// others from result / B: 12500 ms gives (10.0 / 12.5)^2 * 1000 = 640, and 625 cm gives 625 / 500
// * 1000 - 100 = 1150.
struct Kansallinen {
  const char* laji;
  const char* arvo;
  std::int32_t tulos;
  std::int32_t pisteet;
};

TEST_F(Yleisurheilupisteet, KansallisetPisteetKertoimista) {
  const Kansallinen tapaukset[] = {
      {"KUULA", "10.0;1.00;1000;0;T", 1200, 1200},   // 12.00 m
      {"KEIHAS", "10,0;1,00;1000;0;t", 1200, 1200},  // decimal commas, kind in lower case
      {"100M", "10.0;2.0;1000;0;R", 12500, 640},      // 12.5 s
      {"PITUUS", "500.0==1.00;;1000;100;J", 625, 1150},  // runs of separators count as one; D is taken off
      {"KORKEUS", "100.0;1.00;1000;0;Q", 200, 2000},    // an unknown kind is a jump
  };
  for (const Kansallinen& t : tapaukset) {
    SCOPED_TRACE(t.laji);
    Kerroin(t.laji, t.arvo);
    Laji(t.laji);
    EXPECT_EQ(Laske_SUL_Pisteet(sarja_, t.tulos), t.pisteet);
  }
}

TEST_F(Yleisurheilupisteet, LyhytTaiVajaaArvoEiKelpaa) {
  Kerroin("KUULA", "10;1.0;1000;0;T");  // 15 characters
  Kerroin("KIEKKO", "10.00;1.000;1000;00");  // four fields
  Kerroin("MOUKARI", "0.0;1.00;1000;0;T");  // B of 0
  // The empty name begins every key, the usable NOLLAUS from SetUp included, and must still give
  // -1.
  for (const char* laji : {"KUULA", "KIEKKO", "MOUKARI", "SEIVAS", ""}) {
    SCOPED_TRACE(laji);
    Laji(laji);
    EXPECT_EQ(Laske_SUL_Pisteet(sarja_, 1200), -1);
  }
  // The literal's own terminator adds the second zero byte that closes the key list. Below, 0
  // means a key with an unusable value, -1 no key and 1 coefficients read; MOUKARI gives 1, so its
  // B of 0 is turned down only at scoring.
  const char avaimet[] = "KUULA\0KIEKKO\0MOUKARI\0";
  EXPECT_EQ(Lue_SUL_Kertoimet(avaimet, "KUULA", 5), 0);
  EXPECT_EQ(Lue_SUL_Kertoimet(avaimet, "KIEKKO", 6), 0);
  EXPECT_EQ(Lue_SUL_Kertoimet(avaimet, "SEIVAS", 6), -1);
  EXPECT_EQ(Lue_SUL_Kertoimet(avaimet, "moukari", 7), 1);
}

TEST_F(Yleisurheilupisteet, IlmanTulostaEiPisteita) {
  Kerroin("KUULA", "10.0;1.00;1000;0;T");
  Laji("KUULA");
  EXPECT_EQ(Laske_SUL_Pisteet(sarja_, 0), -1);
  EXPECT_EQ(Laske_SUL_Pisteet(sarja_, -5), -1);
}

TEST_F(Yleisurheilupisteet, LiianSuuretPisteetEivatKelpaa) {
  // JATTI comes to 10^12 points and KAANTO to 1000 - 10^12. Neither fits in 32 bits, so both must
  // end as -1 and not as a wrapped number.
  Kerroin("JATTI", "1.00;1.00;1000000000000;0;J");
  Kerroin("KAANTO", "1.00;1.00;1000;1000000000000;J");
  for (const char* laji : {"JATTI", "KAANTO"}) {
    SCOPED_TRACE(laji);
    Laji(laji);
    EXPECT_EQ(Laske_SUL_Pisteet(sarja_, 1), -1);
  }
  kilpailijat[karsina_]->Gender = 'M';
  Laji("LJ");
  EXPECT_EQ(Laske_IAAF_Pisteet(karsina_, sarja_, 2147483647), -3);
}

TEST_F(Yleisurheilupisteet, PidempiAvainKelpaaKunOmaaEiOle) {
  // The event name only has to begin the key, and letter case makes no difference.
  Kerroin("KUULA7.26", "10.0;1.00;1000;0;T");
  Laji("kuula");
  EXPECT_EQ(Laske_SUL_Pisteet(sarja_, 1200), 1200);
}

TEST_F(Yleisurheilupisteet, OmaAvainVoittaaPidemmanJaMuistiVainSamalleLajille) {
  // The longer key comes first in the section.
  Kerroin("1000", "100.0;1.00;1000;0;R");
  Kerroin("100", "10.0;2.0;1000;0;R");
  Laji("100");
  EXPECT_EQ(Laske_SUL_Pisteet(sarja_, 12500), 640);
  Laji("1000");
  // 100.0 / 200 s * 1000 = 500. With these coefficients 12500 would score 8000, so a mix-up would
  // show in the last check.
  EXPECT_EQ(Laske_SUL_Pisteet(sarja_, 200000), 500);
  // Right after "1000" was read, "100" still takes its own key.
  Laji("100");
  EXPECT_EQ(Laske_SUL_Pisteet(sarja_, 12500), 640);
}

TEST_F(Yleisurheilupisteet, EpaonnistunutHakuJattaaMuistin) {
  Kerroin("ALKU", "1.00;1.00;1000;0;J");
  Laji("ALKU");
  EXPECT_EQ(Laske_SUL_Pisteet(sarja_, 1), 1000);
  // ALKU is remembered: an edit reaches it only after another event is read.
  Kerroin("ALKU", "1.00;1.00;2000;0;J");
  // A failed lookup leaves the remembered coefficients alone, so ALKU still scores 1000 after it.
  // Reading KUULA replaces them, and the edited 2000 comes through.
  Laji("EIOLE");
  EXPECT_EQ(Laske_SUL_Pisteet(sarja_, 1), -1);
  Laji("ALKU");
  EXPECT_EQ(Laske_SUL_Pisteet(sarja_, 1), 1000);
  Kerroin("KUULA", "10.0;1.00;1000;0;T");
  Laji("KUULA");
  EXPECT_EQ(Laske_SUL_Pisteet(sarja_, 1200), 1200);
  Laji("ALKU");
  EXPECT_EQ(Laske_SUL_Pisteet(sarja_, 1), 2000);
}

TEST_F(Yleisurheilupisteet, IlmanOsiotaEiPisteita) {
  // A null key removes the whole section. KUULA is not the remembered event, so its coefficients
  // have to be looked up and are not found.
  ASSERT_TRUE(WritePrivateProfileString("SUL_LAJIT", nullptr, nullptr, ini_polku));
  Laji("KUULA");
  EXPECT_EQ(Laske_SUL_Pisteet(sarja_, 1200), -1);
}

// Negative points are refusals: -11 when no table event fits the gender and event, -3 when the
// event is found but the result earns nothing, such as 19000 ms over 100 m.
struct Moniottelu {
  const char* nimi;
  char sukupuoli;  // the competitor's letter, 0 for none
  const char* koodi;
  const char* laji;
  int alalaji;
  std::uint32_t matka;
  std::int32_t tulos;
  std::int32_t pisteet;
};

TEST_F(Yleisurheilupisteet, MoniottelupisteetTaulukosta) {
  // Without a gender letter the class code decides: 600 cm scores 810 in N17 and 587 in H17.
  // Without an event name the discipline and distance choose the event.
  const Moniottelu tapaukset[] = {
      {"pituus 700 cm", 'M', "H17", "LJ", ALALAJI_PITUUSHYPPY, 0, 700, 814},
      {"100 m 10.395 s", 'M', "H17", "", ALALAJI_RATAJUOKSU, 100, 10395, 1000},
      {"korkeus 210 cm", 'M', "H17", "HJ", ALALAJI_KORKEUSHYPPY, 0, 210, 896},
      {"kuula 15.00 m", 'M', "H17", "SP", ALALAJI_KUULA, 0, 1500, 790},
      {"kuula ilman nimeä", 'M', "H17", "", ALALAJI_KUULA, 0, 1500, 790},
      {"1000 m ilman nimeä", 'M', "H17", "", ALALAJI_RATAJUOKSU, 1000, 160000, 802},
      {"moukari", 'M', "H17", "", ALALAJI_MOUKARI, 0, 6000, -11},
      {"N17 ilman sukupuolta", 0, "N17", "LJ", ALALAJI_PITUUSHYPPY, 0, 600, 810},
      {"H17 ilman sukupuolta", 0, "H17", "LJ", ALALAJI_PITUUSHYPPY, 0, 600, 587},
      {"kirjain voittaa koodin", 'F', "H17", "LJ", ALALAJI_PITUUSHYPPY, 0, 600, 810},
      {"pieni kirjain", 'n', "H17", "LJ", ALALAJI_PITUUSHYPPY, 0, 600, 810},
      {"naisten 800 m", 'N', "N", "800", ALALAJI_RATAJUOKSU, 800, 130000, 948},
      {"miehillä ei 800 m", 'M', "H", "800", ALALAJI_RATAJUOKSU, 800, 130000, -11},
      {"naisten 60 m ei aitoja", 'N', "N", "", ALALAJI_RATAJUOKSU, 60, 8000, -11},
      {"naisten 80 m ei 800 m", 'N', "N", "", ALALAJI_RATAJUOKSU, 80, 10500, -11},
      {"naisten 800 m ilman nimeä", 'N', "N", "", ALALAJI_RATAJUOKSU, 800, 130000, 948},
      {"nimi 110 on aidat", 'M', "H", "110", ALALAJI_RATAJUOKSU, 110, 14100, 962},
      {"tuntematon sukupuoli", 'X', "H17", "LJ", ALALAJI_PITUUSHYPPY, 0, 600, -11},
      {"kuula alle B", 'M', "H17", "SP", ALALAJI_KUULA, 0, 100, -3},
      {"100 m yli B", 'M', "H17", "100", ALALAJI_RATAJUOKSU, 100, 19000, -3},
      {"juoksu ilman tulosta", 'M', "H17", "100", ALALAJI_RATAJUOKSU, 100, 0, -3},
      {"ei nimeä eikä lajia", 'M', "H17", "", ALALAJI_MAASTOJUOKSU, 0, 1500, -11},
  };
  for (const Moniottelu& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // The rows share one competitor and class, so each sets all these fields; a skipped one would
    // carry over from the row before.
    kilpailijat[karsina_]->Gender = static_cast<std::uint8_t>(t.sukupuoli);
    Koodi(t.koodi);
    Laji(t.laji);
    Alalaji(t.alalaji, t.matka);
    EXPECT_EQ(Laske_IAAF_Pisteet(karsina_, sarja_, t.tulos), t.pisteet);
  }
}

}  // namespace
