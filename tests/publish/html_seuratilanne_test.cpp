// The club standings as HTML table rows, read back from an output file.
#include "publish/html_seuratilanne.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"

namespace {

// SetUp ORs these bits in, so clubs are ranked by points unless a test assigns LiputC afresh. The
// field at SARJA_C_SEURAN_AIKASUMMAUS_SIIRTO is 1 here; left at 0, results are summed instead.
constexpr std::uint32_t SEURA_PISTEET = (10u << SARJA_C_SEURAN_KOHDISTUS_SIIRTO) | (1u << SARJA_C_SEURAN_AIKASUMMAUS_SIIRTO);

// Both merkit start as '_'; the empty-name test changes merkit[1] to get a different cell for a
// club without a name.
Rivimalli::Sarake Sarake(short kentta, char tasaus) {
  Rivimalli::Sarake s{};
  s.kentta = kentta;
  s.merkit[0] = s.merkit[1] = '_';
  s.tasaus = tasaus;
  return s;
}
// The entry after the last column gets kentta -1 as an end mark, so the list must be at least one
// shorter than the sarake array.
Rivimalli Malli(const std::vector<Rivimalli::Sarake>& sarakkeet) {
  Rivimalli m{};
  m.sarakkeita = static_cast<int>(sarakkeet.size());
  for (std::size_t i = 0; i < sarakkeet.size(); ++i) m.sarake[i] = sarakkeet[i];
  m.sarake[sarakkeet.size()].kentta = -1;
  return m;
}

// Each test adds competitors with Uusi, which collects their indexes in lista_, and then Rivit
// writes the standings for that list and returns the file's text. The globals that steer the
// standings are saved in SetUp and put back in TearDown, so values set by one test do not carry
// over to the next.
class HtmlSeuratilanne : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // Saved before the assertion below can fail: GoogleTest runs TearDown even after a fatal
    // failure in SetUp, and it must have real values to restore.
    kpl_ = pisteasetukset.kpl;
    erittely_ = Seurakisaerittely;
    plussa_ = Plussaero;
    pisteasetukset.kpl = 2;
    Seurakisaerittely = 0;
    Plussaero = '+';
    sarja_ = Tee_Testisarja("H21");
    // S() indexes sarjat with this number, so nothing may touch the class before it is known to be
    // valid.
    ASSERT_GT(sarja_, 0);
    S().BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    S().LiputC |= SEURA_PISTEET;
  }
  void TearDown() override {
    pisteasetukset.kpl = kpl_;
    Seurakisaerittely = erittely_;
    Plussaero = plussa_;
    Kisatesti::TearDown();
  }
  Sarja& S() { return sarjat[sarja_]; }
  // Points and result are written straight into the stored competitor. Results are in
  // milliseconds, so the default is one hour. EXPECT is used because ASSERT cannot return from a
  // function with a value; the explicit return keeps a negative index from being used.
  std::int16_t Uusi(const char* nimi, const char* seura, float pisteet, std::int32_t tulos = 3600000) {
    const int k = Lisaa_Kilpailija(sarja_, ++numero_, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    Kopioi_Teksti_Kenttaan(kilpailija->Clubname, seura, sizeof kilpailija->Clubname);
    kilpailija->Points = pisteet;
    kilpailija->Totaltime = tulos;
    lista_.push_back(static_cast<std::int16_t>(k));
    return static_cast<std::int16_t>(k);
  }
  // The end mark -1 goes on a copy, so lista_ stays open for more Uusi calls and Rivit can run
  // again in the same test. A repeated call passes its own file name.
  std::string Rivit(const Rivimalli& malli, int sijamalli, int sarakkeita, const std::string& nimi = "seurat.html") {
    std::vector<std::int16_t> l = lista_;
    l.push_back(-1);
    return Tulostiedoston_Sisalto(Polku(nimi), [&](int t) {
      Kirjoita_Seuratilanne_HTML(t, sarja_, l.data(), &malli, sijamalli, sarakkeita);
    });
  }

  int sarja_ = 0;
  int numero_ = 0;
  std::vector<std::int16_t> lista_;
  int kpl_ = 0;
  unsigned char erittely_ = 0;
  char plussa_ = ' ';
};

TEST_F(HtmlSeuratilanne, RyhmarivitSijaArvoJaEro) {
  S().LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;  // ascending
  Uusi("Aalto Antti", "Kiri", 70);
  Uusi("Berg Bertil", "Kiri", 50);
  Uusi("Carlsson Carl", "Veikot", 80);
  Uusi("Dahl Daniel", "Veikot", 40);
  Uusi("Eklund Erik", "Pojat", 100);
  Uusi("Forss Frans", "Pojat", 30);
  // Kiri and Veikot both sum to 120 and share place 1 with an empty gap, so Pojat at 130 is third,
  // 10 behind. Four columns of the five asked for leave a filler cell with colspan 1.
  const Rivimalli malli = Malli({Sarake(110, 'R'), Sarake(99, 'L'), Sarake(111, 'R'), Sarake(200, 'R')});
  const std::string odotettu =
      "<tr class='SARJA' style='text-align:left'><td colspan=5>Seuratilanne</td></tr>\r\n"
      "<tr class='parillinen'><td style='text-align:right;'>1.</td><td style='text-align:left;'>Kiri</td>"
      "<td style='text-align:right;'>120.00</td><td style='text-align:right;'></td><td colspan=1></td></tr>\r\n"
      "<tr class='pariton'><td style='text-align:right;'>1.</td><td style='text-align:left;'>Veikot</td>"
      "<td style='text-align:right;'>120.00</td><td style='text-align:right;'></td><td colspan=1></td></tr>\r\n"
      "<tr class='parillinen'><td style='text-align:right;'>3.</td><td style='text-align:left;'>Pojat</td>"
      "<td style='text-align:right;'>130.00</td><td style='text-align:right;'>+ 10.000</td><td colspan=1></td></tr>\r\n";
  EXPECT_EQ(Rivit(malli, 0, 5), odotettu);
}

TEST_F(HtmlSeuratilanne, AikasummatJaNiidenErot) {
  // Plain assignment, since ORing would leave the points bit from SetUp on.
  S().LiputC = 10u << SARJA_C_SEURAN_KOHDISTUS_SIIRTO;  // summing the results
  S().Precision = '>';
  Uusi("Aalto Antti", "Kiri", 0, 3600000);
  Uusi("Berg Bertil", "Veikot", 0, 3650000);
  Uusi("Carlsson Carl", "Kiri", 0, 3700000);
  Uusi("Dahl Daniel", "Veikot", 0, 3720000);
  const Rivimalli malli = Malli({Sarake(99, 'L'), Sarake(105, 'R'), Sarake(200, 'R')});
  // Takes the text of each cell in page order, the heading cell first. The first '>' after "<td"
  // ends the tag, which holds as long as no attribute contains that character.
  const auto solut = [](const std::string& sivu) {
    std::vector<std::string> tekstit;
    for (std::size_t i = sivu.find("<td"); i != std::string::npos; i = sivu.find("<td", i + 1)) {
      const std::size_t alku = sivu.find('>', i) + 1;
      tekstit.push_back(sivu.substr(alku, sivu.find("</td>", alku) - alku));
    }
    return tekstit;
  };
  // Without "Ajan mukaan sijoitus": hundredths of the sums, the larger first.
  const std::vector<std::string> sadasosina = {"Seuratilanne", "Veikot", "73700.00", "",
                                               "Kiri",         "73000.00", "+700.00"};
  // Veikot has 3650000 + 3720000 = 7370000 ms and Kiri 3600000 + 3700000 = 7300000 ms. Divided by
  // 100 these print as 73700.00 and 73000.00, 700.00 apart.
  EXPECT_EQ(solut(Rivit(malli, 0, 3)), sadasosina);
  S().LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  // The flag turns the order round and changes the format: 7300 s is 2.01.40,0, 7370 s is
  // 2.02.50,0, and the 70 s between them is +1:10.0.
  const std::vector<std::string> aikoina = {"Seuratilanne", "Kiri", " 2.01.40,0", "",
                                            "Veikot",       " 2.02.50,0", "+1:10.0"};
  EXPECT_EQ(solut(Rivit(malli, 0, 3, "aikoina.html")), aikoina);
}

TEST_F(HtmlSeuratilanne, SeuranNimiJaJasenetSuojataan) {
  // Member rows are switched on so that the competitor's name, and not just the club's, passes
  // through the escaping.
  Seurakisaerittely = 1;
  Uusi("<b>Aalto</b>", "Kiri & \"Veikot\" <'x'>", 50);
  const Rivimalli malli = Malli({Sarake(99, 'L'), Sarake(111, 'R')});
  const std::string sivu = Rivit(malli, 0, 2);
  EXPECT_EQ(sivu.find("<b>"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find(">Kiri &amp; &quot;Veikot&quot; &lt;&apos;x&apos;&gt;</td>"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find(">&lt;b&gt;Aalto&lt;/b&gt;</td>"), std::string::npos) << sivu;
}

TEST_F(HtmlSeuratilanne, JasenrivitSuljetaanJaRajataanKplaan) {
  Seurakisaerittely = 1;
  Uusi("Aalto Antti", "Kiri", 50);
  Uusi("Berg Bertil", "Kiri", 40);
  Uusi("Carlsson Carl", "Kiri", 30);  // third of the club: kpl 2 leaves it out
  const Rivimalli malli = Malli({Sarake(99, 'L'), Sarake(111, 'R')});
  // The club sum is 50 + 40 = 90, so the third member is missing from both the sum and the rows.
  // With sijamalli 2 the place takes a leading cell two columns wide, left empty on member rows; 2
  // + 1 + 1 fills the four columns, so no filler cell follows. Sums below 100 are padded to six
  // characters.
  const std::string odotettu =
      "<tr class='SARJA' style='text-align:left'><td colspan=4>Seuratilanne</td></tr>\r\n"
      "<tr class='parillinen'><td colspan='2'>1.</td><td style='text-align:left;'>Kiri</td>"
      "<td style='text-align:right;'> 90.00</td></tr>\r\n"
      "<tr class='PARILLINEN'><td colspan='2'></td><td style='text-align:left;'>Aalto Antti</td>"
      "<td style='text-align:right;'> 50.00</td></tr>\r\n"
      "<tr class='PARILLINEN'><td colspan='2'></td><td style='text-align:left;'>Berg Bertil</td>"
      "<td style='text-align:right;'> 40.00</td></tr>\r\n";
  EXPECT_EQ(Rivit(malli, 2, 4), odotettu);
}

TEST_F(HtmlSeuratilanne, SivuOnEhjaTaulukko) {
  if (!Html_Jasennin_Saatavilla()) GTEST_SKIP() << "no python3 html.parser";
  Seurakisaerittely = 1;
  Uusi("Aalto Antti", "Kiri", 50);
  Uusi("Berg Bertil", "Veikot", 40);
  Uusi("Carlsson Carl", "Kiri", 30);
  const Rivimalli malli = Malli({Sarake(99, 'L'), Sarake(102, 'A'), Sarake(111, 'R'), Sarake(97, 'R')});
  const std::string rivit = Rivit(malli, 0, 6);
  const std::string polku = Polku("sivu.html");
  // The writer produces bare rows, so the table and page around them are added here before
  // parsing.
  ASSERT_TRUE(Kirjoita_Tiedosto(polku, "\xEF\xBB\xBF<html><body><table>\r\n" + rivit + "</table></body></html>\r\n"));
  // Six rows: the heading, two clubs and three members, as neither club exceeds the limit of two.
  EXPECT_EQ(Tarkista_Html_Sivu(polku), "errors: 0\ntables: 1 rows: 6\n");
}

TEST_F(HtmlSeuratilanne, TyhjaSeuranNimiOnViivaTaiVali) {
  Uusi("Aalto Antti", "", 50);
  Rivimalli::Sarake viiva = Sarake(99, 'L');
  // With 'x' here an empty club name prints as "-", while the '_' from Sarake gives a single
  // space. The club keeps its row either way.
  viiva.merkit[1] = 'x';
  const std::string tyhja = Rivit(Malli({Sarake(99, 'L')}), 0, 1);
  EXPECT_NE(tyhja.find("<tr class='parillinen'><td style='text-align:left;'> </td></tr>"), std::string::npos) << tyhja;
  const std::string viivalla = Rivit(Malli({viiva}), 0, 1, "viiva.html");
  EXPECT_NE(viivalla.find("<tr class='parillinen'><td style='text-align:left;'>-</td></tr>"), std::string::npos)
      << viivalla;
}

TEST_F(HtmlSeuratilanne, IlmanRyhmiaEiMitaan) {
  const Rivimalli malli = Malli({Sarake(99, 'L'), Sarake(111, 'R')});
  // The list holds just the end mark, and even the heading row is left out.
  EXPECT_EQ(Rivit(malli, 0, 2), "");
  // A club whose only member has 0 points forms no group, so the output is still empty.
  Uusi("Aalto Antti", "Kiri", 0);
  EXPECT_EQ(Rivit(malli, 0, 2, "toinen.html"), "");
}

}  // namespace
