// A class ranked over a stretch of the course: the stretch times from the
// start or a split point to a split point or the finish, the places, the
// title, and the competitors left out for want of a passing.
#include "splits/valin_ajat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "frame/listaasetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "splits/aikatietueet.h"
#include "splits/etappilistat.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

constexpr std::uint32_t KLO_10 = 36000000;

TEST(ValinAjat, EtapinOtsikko) {
  struct Tapaus {
    std::int32_t alku, loppu;
    const char* otsikko;
  };
  const Tapaus tapaukset[] = {
      {0, MAALIMATKA, " V\xE4liaikakohta 0.0 km - Maali"},
      {2500, 5000, " V\xE4liaikakohta 2.5 km - 5.0 km"},
      {1250, 7005, " V\xE4liaikakohta 1.25 km - 7.005 km"},
      {12000, MAALIMATKA, " V\xE4liaikakohta 12.0 km - Maali"},
  };
  for (const auto& t : tapaukset) {
    char teksti[64];
    EXPECT_EQ(Etapin_Otsikko(teksti, t.alku, t.loppu), static_cast<int>(std::string(t.otsikko).size()));
    EXPECT_EQ(std::string(teksti), t.otsikko);
  }
}

class ValinAjatLuokka : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    viivat_ = Sarjaotsikkoviivat;
    kehys_ = HTMLKehys;
    Sarjaotsikkoviivat = 0;
    HTMLKehys = 0;
    sarja_ = Tee_Testisarja("H21");
    muu_ = Tee_Testisarja("D21", 100);
    ASSERT_GT(muu_, 0);
    Kopioi_Teksti_Kenttaan(sarjat[sarja_].Classname, "Miehet", sizeof sarjat[sarja_].Classname);
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_, EI_ARKKIA);
  }
  void TearDown() override {
    Lopeta_Tulostus_Tiedostoon();
    Sarjaotsikkoviivat = viivat_;
    HTMLKehys = kehys_;
    valiaikalistan_matka = 0;
    valiaikalistan_vertailuaika = 0;
    Kisatesti::TearDown();
  }
  // A competitor started at 10:00 with the finish after tulos ms (none for 0).
  int Uusi(int sarja, int numero, const char* nimi, std::uint32_t tulos) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return k;
    Kilpailija_Paikassa(k)->Starttime = KLO_10;
    if (tulos > 0) Kilpailija_Paikassa(k)->Finishtime = KLO_10 + tulos;
    sarjat[sarja].Athletes = static_cast<std::uint16_t>(Paivita_Sarjan_Numeroalue(sarja));
    return k;
  }
  // Its passing of the split point at the distance, tulos ms after the start.
  static void Ohitus(int k, std::int32_t matka, std::uint32_t tulos) {
    ASSERT_GE(Aseta_Aikatietue(k, matka, KLO_10 + tulos, AT_VALIAIKA), 0);
  }
  std::string Tulostettu() {
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Lue_Tiedosto(tiedosto_);
  }
  // The split-time lines: place and bib.
  static std::vector<std::string> Rivien_Alut(const std::string& teksti) {
    std::vector<std::string> alut;
    for (const std::string& rivi : Jaa_Riveiksi(teksti))
      if (rivi.size() >= 9 && rivi[3] == '.' && rivi.compare(4, 2, "  ") == 0) alut.push_back(rivi.substr(0, 9));
    return alut;
  }

  int sarja_ = 0;
  int muu_ = 0;
  unsigned char viivat_ = 0;
  unsigned char kehys_ = 0;
  std::string tiedosto_;
};

TEST_F(ValinAjatLuokka, LahdostaMaaliinTasaajatJakavatSijan) {
  Uusi(sarja_, 1, "Toinen Tasan", 70000);
  Uusi(sarja_, 2, "Nopein Nuutti", 65000);
  Uusi(sarja_, 3, "Kolmas Tasan", 70000);
  Uusi(sarja_, 4, "Hitain Heikki", 80000);
  Uusi(sarja_, 5, "Kesken Kalle", 0);
  Uusi(muu_, 100, "Muu Sarja", 1000);
  tulostusrivi = 10;
  EXPECT_EQ(Tulosta_Valin_Ajat(TULOSTIN, sarja_, 0, MAALIMATKA), 4);
  const std::string tulostettu = Tulostettu();
  EXPECT_EQ(tulostettu.substr(0, 56), "\r\n     Miehet  V\xE4liaikakohta 0.0 km - Maali\r\n     ======");
  const std::vector<std::string> odotettu = {"  1.    2", "  2.    1", "  2.    3", "  4.    4"};
  std::vector<std::string> alut = Rivien_Alut(tulostettu);
  // The tied pair in either order.
  if (alut.size() == 4 && alut[1] == "  2.    3") std::swap(alut[1], alut[2]);
  EXPECT_EQ(alut, odotettu) << tulostettu;
  // The stretch time and the difference to the best.
  bool loytyi = false;
  for (const std::string& rivi : Jaa_Riveiksi(tulostettu)) {
    if (rivi.find("Hitain Heikki") == std::string::npos) continue;
    loytyi = true;
    EXPECT_EQ(rivi.substr(rivi.size() - 16), "1.20,0      15,0");
  }
  EXPECT_TRUE(loytyi);
  EXPECT_EQ(tulostettu.find("Kesken Kalle"), std::string::npos);
  EXPECT_EQ(tulostettu.find("Muu Sarja"), std::string::npos);
  EXPECT_EQ(valiaikalistan_matka, 0);
  EXPECT_EQ(valiaikalistan_vertailuaika, 65000);
}

// Between two split points; a competitor without a passing at either end is
// left out: without the start's passing its time of day would rank.
TEST_F(ValinAjatLuokka, ValipisteidenValillaIlmanOhitustaPoissa) {
  const int a = Uusi(sarja_, 1, "Aina Ohi", 2000000);
  Ohitus(a, 2500, 600000);
  Ohitus(a, 5000, 1300000);
  const int b = Uusi(sarja_, 2, "Alku Puuttuu", 2000000);
  Ohitus(b, 5000, 1200000);
  const int c = Uusi(sarja_, 3, "Loppu Puuttuu", 2000000);
  Ohitus(c, 2500, 500000);
  const int d = Uusi(sarja_, 4, "Nopea Nelonen", 2000000);
  Ohitus(d, 2500, 700000);
  Ohitus(d, 5000, 1350000);
  tulostusrivi = 10;
  EXPECT_EQ(Tulosta_Valin_Ajat(TULOSTIN, sarja_, 2500, 5000), 2);
  const std::string tulostettu = Tulostettu();
  EXPECT_NE(tulostettu.find("V\xE4liaikakohta 2.5 km - 5.0 km"), std::string::npos) << tulostettu;
  EXPECT_EQ(Rivien_Alut(tulostettu), (std::vector<std::string>{"  1.    4", "  2.    1"})) << tulostettu;
  EXPECT_EQ(tulostettu.find("Alku Puuttuu"), std::string::npos);
  EXPECT_EQ(tulostettu.find("Loppu Puuttuu"), std::string::npos);
  EXPECT_EQ(valiaikalistan_matka, 2500);
  EXPECT_EQ(valiaikalistan_vertailuaika, 650000);
}

// To the finish from a split point: the finish time ends the stretch.
TEST_F(ValinAjatLuokka, ValipisteestaMaaliin) {
  const int a = Uusi(sarja_, 1, "Aki", 1000000);
  Ohitus(a, 2500, 600000);
  const int b = Uusi(sarja_, 2, "Bertta", 1100000);
  Ohitus(b, 2500, 750000);
  const int c = Uusi(sarja_, 3, "Ei Maaliin", 0);
  Ohitus(c, 2500, 400000);
  tulostusrivi = 10;
  EXPECT_EQ(Tulosta_Valin_Ajat(TULOSTIN, sarja_, 2500, MAALIMATKA), 2);
  EXPECT_EQ(Rivien_Alut(Tulostettu()), (std::vector<std::string>{"  1.    2", "  2.    1"}));
  EXPECT_EQ(valiaikalistan_vertailuaika, 350000);
}

// A finish of the no-time value is no finish: it must not rank as a time.
TEST_F(ValinAjatLuokka, MaaliaikaEiAikaaPoissa) {
  Uusi(sarja_, 1, "Maalissa", 65000);
  const int k = Uusi(sarja_, 2, "Ei Aikaa", 0);
  Kilpailija_Paikassa(k)->Finishtime = static_cast<std::uint32_t>(EI_AIKAA);
  tulostusrivi = 10;
  EXPECT_EQ(Tulosta_Valin_Ajat(TULOSTIN, sarja_, 0, MAALIMATKA), 1);
  const std::string tulostettu = Tulostettu();
  EXPECT_EQ(Rivien_Alut(tulostettu), std::vector<std::string>{"  1.    1"}) << tulostettu;
  EXPECT_EQ(tulostettu.find("Ei Aikaa"), std::string::npos) << tulostettu;
}

// Started 23:50, passings at 23:58 and at 00:05 the next day (time of day):
// the stretch runs on over midnight, 7 minutes.
TEST_F(ValinAjatLuokka, EtappiPuolenyonYli) {
  const int k = Uusi(sarja_, 1, "Y\xF6juoksija", 0);
  Kilpailija_Paikassa(k)->Starttime = 85800000;
  ASSERT_GE(Aseta_Aikatietue(k, 2500, 86280000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 5000, 300000, AT_VALIAIKA), 0);
  tulostusrivi = 10;
  EXPECT_EQ(Tulosta_Valin_Ajat(TULOSTIN, sarja_, 2500, 5000), 1);
  EXPECT_EQ(valiaikalistan_vertailuaika, 420000);
  EXPECT_EQ(Tulosta_Valin_Ajat(TULOSTIN, sarja_, 0, 5000), 1);
  EXPECT_EQ(valiaikalistan_vertailuaika, 900000);
}

// Start to finish the fields carry their days, as for the result: a finish
// before the start is no time over the stretch, not one of nearly a day.
TEST_F(ValinAjatLuokka, MaaliEnnenLahtoaPoissa) {
  Uusi(sarja_, 1, "Maalissa", 65000);
  const int k = Uusi(sarja_, 2, "V\xE4\xE4r\xE4 Maali", 0);
  Kilpailija_Paikassa(k)->Finishtime = KLO_10 - 60000;
  tulostusrivi = 10;
  EXPECT_EQ(Tulosta_Valin_Ajat(TULOSTIN, sarja_, 0, MAALIMATKA), 1);
  const std::string tulostettu = Tulostettu();
  EXPECT_EQ(Rivien_Alut(tulostettu), std::vector<std::string>{"  1.    1"}) << tulostettu;
}

TEST_F(ValinAjatLuokka, SarjaIlmanKilpailijoitaEiKirjoitaMitaan) {
  tulostusrivi = 10;
  EXPECT_EQ(Tulosta_Valin_Ajat(TULOSTIN, sarja_, 0, MAALIMATKA), 0);
  EXPECT_EQ(Tulosta_Valin_Ajat(TULOSTIN, 0, 0, MAALIMATKA), 0);
  EXPECT_EQ(Tulosta_Valin_Ajat(TULOSTIN, MaximiSarjat, 0, MAALIMATKA), 0);
  EXPECT_EQ(Tulostettu(), "");
}

// In the page the names and clubs stand in <pre> text: escaped.
TEST_F(ValinAjatLuokka, HtmlOsioNimetMerkkikoodeina) {
  const int k = Uusi(sarja_, 7, "Pelle <b>&", 61000);
  Kopioi_Teksti_Kenttaan(Kilpailija_Paikassa(k)->Clubname, "<i>Seura", sizeof Kilpailija_Paikassa(k)->Clubname);
  Uusi(sarja_, 8, "Ilman Maalia", 0);
  const std::string polku = Polku("etappi.htm");
  int tiedosto = Luo_Tulostiedosto(polku.c_str());
  ASSERT_GE(tiedosto, 0);
  EXPECT_EQ(Tulosta_Valin_Ajat(tiedosto, sarja_, 0, MAALIMATKA), 1);
  tiedosto = Sulje_Tulostiedosto(tiedosto, nullptr);
  const std::string html = Lue_Tiedosto(polku);
  const std::string alku =
      "\xEF\xBB\xBF<a name=\"H21\">H21</a>  Miehet  V\xC3\xA4liaikakohta 0.0 km - Maali\r\n<pre>\r\n";
  EXPECT_EQ(html.substr(0, alku.size()), alku);
  EXPECT_NE(html.find("Pelle &lt;b&gt;&amp;"), std::string::npos) << html;
  EXPECT_EQ(html.find("<b>"), std::string::npos) << html;
  EXPECT_EQ(html.find("<i>"), std::string::npos) << html;
  EXPECT_EQ(html.find("Ilman Maalia"), std::string::npos);
  EXPECT_EQ(Tulostettu(), "");
}

}  // namespace
