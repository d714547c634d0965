// The frame of printed lists: page headers, class and club headers and the
// separator line, through the print sink's print file and into output files.
#include "results/sivuotsikot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "classes/kommentit.h"
#include "frame/kehys.h"
#include "platform/profile.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "platform/testing.h"
#include "support/html_tarkistus.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"
#include "timing/kisakello.h"

namespace {

// 5 March 2026, 09:07:05 on the PC.
void Testin_Aika(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 3;
  aika->wDay = 5;
  aika->wHour = 9;
  aika->wMinute = 7;
  aika->wSecond = 5;
}

// A word of a PDF page with its box in millimetres from the paper's top left corner.
struct Pdf_Sana {
  int sivu;
  double vasen, yla, oikea, ala;
  std::string teksti;
};

double Arvo_Mm(const std::string& rivi, const char* nimi) {
  const std::size_t kohta = rivi.find(std::string(nimi) + "=\"");
  return kohta == std::string::npos ? -1.0 : std::atof(rivi.c_str() + kohta + std::strlen(nimi) + 2) * 25.4 / 72.0;
}

// The words of the file as poppler's pdftotext places them; the paper's size
// (mm) of the last page. Empty when pdftotext could not read it.
std::vector<Pdf_Sana> Pdf_Sanat(const std::string& pdf, double* leveys, double* korkeus) {
  int koodi = -1;
  const std::string tuloste = Aja_Komento("pdftotext -bbox '" + pdf + "' -", &koodi);
  std::vector<Pdf_Sana> sanat;
  if (koodi != 0) return sanat;
  std::istringstream rivit(tuloste);
  int sivu = 0;
  for (std::string rivi; std::getline(rivit, rivi);) {
    if (rivi.find("<page ") != std::string::npos) {
      ++sivu;
      *leveys = Arvo_Mm(rivi, "width");
      *korkeus = Arvo_Mm(rivi, "height");
    } else if (rivi.find("<word ") != std::string::npos) {
      const std::size_t alku = rivi.find('>') + 1;
      sanat.push_back(Pdf_Sana{sivu, Arvo_Mm(rivi, "xMin"), Arvo_Mm(rivi, "yMin"), Arvo_Mm(rivi, "xMax"),
                               Arvo_Mm(rivi, "yMax"), rivi.substr(alku, rivi.find("</word>") - alku)});
    }
  }
  return sanat;
}

class Sivuotsikot : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paivamaarat_sisainen::lue_paikallisaika = Testin_Aika;
    Aseta_Kisakellon_Lahde(Testin_Aika, nullptr);
    aikaero_ = AIKAERO;
    AIKAERO = 0;
    kisa_aika_ = Kisa_aika;
    Kisa_aika = 0;
    ei_sivun_aikaleimaa = false;
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
    sarjat[0].Racedate_Day = 14;
    sarjat[0].Racedate_Month = 6;
    sarjat[0].Racedate_Year = 2025;
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    Kopioi_Teksti_Kenttaan(sarjat[sarja_].Classname, "Miehet 21", sizeof sarjat[sarja_].Classname);
    Tulostustiedostoon();
  }
  void TearDown() override {
    Lopeta_Tulostus_Tiedostoon();
    ei_sivun_aikaleimaa = false;
    Kisa_aika = kisa_aika_;
    AIKAERO = aikaero_;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    Kisatesti::TearDown();
  }
  void Tulostustiedostoon() {
    tiedosto_ = Polku("tuloste.txt");
    Aloita_Tulostus_Tiedostoon(tiedosto_, EI_ARKKIA);
  }
  std::string Tulostettu() {
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Lue_Tiedosto(tiedosto_);
  }
  // An output file of its own; what it got, without the byte-order mark.
  int Avaa_Tiedosto() {
    tuloste_ = Polku("lista.txt");
    return Luo_Tulostiedosto(tuloste_.c_str());
  }
  std::string Tiedostoon_Kirjoitettu(int tiedosto) {
    Sulje_Tulostiedosto(tiedosto, nullptr);
    const std::string sisalto = Lue_Tiedosto(tuloste_);
    EXPECT_EQ(sisalto.substr(0, 3), "\xEF\xBB\xBF");
    return sisalto.size() >= 3 ? sisalto.substr(3) : sisalto;
  }
  void Mainos(const char* teksti) { std::ofstream(Polku("kkmainos.txt"), std::ios::binary) << teksti; }
  Sarja& S() { return sarjat[sarja_]; }

  int sarja_ = 0;
  std::string tiedosto_;
  std::string tuloste_;
  std::int32_t aikaero_ = 0;
  unsigned char kisa_aika_ = 0;
  char rivi_[LISTARIVIN_LEVEYS + 1] = {};
};

// ---- Page header -----------------------------------------------------------------------

TEST_F(Sivuotsikot, TulosotsikossaOtsikkoSarakkeessa47JaPaivaysPaattyy78) {
  EXPECT_FALSE(Tulosta_Sivun_Otsikko(TULOSTIN, 21, "T U L O K S E T"));
  EXPECT_EQ(Tulostettu(), Sarakerivi({{0, "Testikisat"}, {47, "T U L O K S E T"}, {71, "5.3.2026"}}) + "\r\n" +
                              Sarakerivi({{47, "---------------"}, {74, "09:07"}}) + "\r\n" + "\r\n");
  // Three lines on the new page.
  EXPECT_EQ(tulostusrivi, 3);
}

TEST_F(Sivuotsikot, AikaleimaLajinJaValinnanMukaan) {
  struct Tapaus {
    int laji;
    bool ei_aikaleimaa;
    bool leima;
  };
  const Tapaus tapaukset[] = {
      {0, false, true},   {1, false, true},   {1, true, false},  {5, false, true},   {6, false, false},
      {7, true, false},   {12, false, false}, {15, false, true}, {16, false, false}, {19, false, false},
      {20, false, true},  {20, true, true},   {24, true, true},  {36, false, true},  {37, false, false},
      {38, false, true},  {60, false, false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.laji);
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Tulostustiedostoon();
    ei_sivun_aikaleimaa = t.ei_aikaleimaa;
    Tulosta_Sivun_Otsikko(TULOSTIN, static_cast<std::uint8_t>(t.laji), "Lista");
    const std::string odotettu =
        t.leima ? Sarakerivi({{0, "Testikisat"}, {47, "Lista"}, {71, "5.3.2026"}}) + "\r\n" +
                      Sarakerivi({{47, "-----"}, {74, "09:07"}}) + "\r\n\r\n"
                : Sarakerivi({{0, "Testikisat"}, {47, "Lista"}}) + "\r\n" + Sarakerivi({{47, "-----"}}) + "\r\n\r\n";
    EXPECT_EQ(Tulostettu(), odotettu);
  }
}

TEST_F(Sivuotsikot, VientilajeillaYksiRiviKisanPaivayksella) {
  Tulosta_Sivun_Otsikko(TULOSTIN, 40, "T U L O K S E T");
  EXPECT_EQ(Tulostettu(), ";Testikisat; 14.6.2025\r\n");
  EXPECT_EQ(tulostusrivi, 1);
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  Tulostustiedostoon();
  Tulosta_Sivun_Otsikko(TULOSTIN, 39, "T U L O K S E T");
  EXPECT_EQ(Tulostettu(), "Testikisat 14.6.2025\r\n");
}

TEST_F(Sivuotsikot, TiedostoonEiSivunOtsikkoa) {
  const int tiedosto = Avaa_Tiedosto();
  ASSERT_GE(tiedosto, 0);
  tulostusrivi = 12;
  EXPECT_FALSE(Tulosta_Sivun_Otsikko(tiedosto, 21, "T U L O K S E T"));
  EXPECT_EQ(Tiedostoon_Kirjoitettu(tiedosto), "");
  // Neither the print sink nor its counter moved.
  EXPECT_EQ(tulostusrivi, 12);
  EXPECT_EQ(Tulostettu(), "");
}

TEST_F(Sivuotsikot, AvoinSivuPaattyyMainokseenUusiAlkaaIlman) {
  Mainos("Mainos");
  Sivu = 8;
  // No page open: a sheet starts, without the advertisement.
  Tulosta_Sivun_Otsikko(TULOSTIN, 6, "A");
  const std::string otsikko = Sarakerivi({{0, "Testikisat"}, {47, "A"}}) + "\r\n" + Sarakerivi({{47, "-"}}) + "\r\n\r\n";
  EXPECT_EQ(Tulostettu(), otsikko);
  // The page open (three lines on it): filled up to the advertisement at its foot.
  Tulosta_Sivun_Otsikko(TULOSTIN, 6, "A");
  EXPECT_EQ(Tulostettu(), otsikko + "\r\n\r\n\r\n\r\n" + "Mainos\r\n" + "\x0C" + otsikko);
  EXPECT_EQ(tulostusrivi, 3);
}

// On the layer's PDF printer: the header lines as drawn on the sheet.
TEST_F(Sivuotsikot, SivunOtsikkoKirjoittimella) {
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("sivuotsikko.pdf"));
  Tulosta_Sivun_Otsikko(TULOSTIN, 21, "T U L O K S E T");
  char rivi[] = "    1.  Mäkirinne Sade";
  tulostusrivi = Tulosta_Puskuri(1, rivi, static_cast<int>(std::strlen(rivi)));
  tulostusrivi = Tulosta_Puskuri(8, rivi, 0);
  ASSERT_EQ(pftest::PrintedSheets(), 1);
  const auto arkki = pftest::PrintedSheet(1);
  ASSERT_EQ(arkki.size(), 3u);
  EXPECT_EQ(arkki[0].text, Sarakerivi({{0, "Testikisat"}, {47, "T U L O K S E T"}, {71, "5.3.2026"}}));
  EXPECT_EQ(arkki[1].text, Sarakerivi({{47, "---------------"}, {74, "09:07"}}));
  EXPECT_EQ(arkki[2].text, "    1.  Mäkirinne Sade");
  // The empty line between takes its place on the sheet.
  EXPECT_GT(arkki[2].y - arkki[1].y, arkki[1].y - arkki[0].y);
  pftest::SavePrintedSheet(1, "sivun_otsikko");
}

// The page header and a full sheet measured on the PDF page: a printer cuts
// off what lies within about 5 mm of the paper's edges.
TEST_F(Sivuotsikot, KirjoittimenArkkiPysyyTulostusalueella) {
  WritePrivateProfileString("Rivi", "Marginaali", "0", ini_polku);  // the printer's own margin alone
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  pftest::ScriptedResponder vastaaja;
  Sivu = 200;  // more lines than fit: cut to the sheet
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Arkin toivottu rivimäärä liian suuri");
  // 83-pixel lines on the printable 6767 pixels: 81 fit, lines 1 to 80 are printed.
  EXPECT_EQ(Sivu, 80);
  const std::string pdf = Polku("tulostusalue.pdf");
  vastaaja.QueueFile(pdf);
  Tulosta_Sivun_Otsikko(TULOSTIN, 21, "T U L O K S E T");
  char rivi[32];
  while (tulostusrivi >= 1 && tulostusrivi <= Sivu) {
    const int n = std::snprintf(rivi, sizeof rivi, "Rivi%02d", tulostusrivi);
    tulostusrivi = Tulosta_Puskuri(1, rivi, n);
  }
  Tulosta_Puskuri(8, rivi, 0);
  ASSERT_EQ(pftest::PrintedSheets(), 1);

  double leveys = 0, korkeus = 0;
  const std::vector<Pdf_Sana> sanat = Pdf_Sanat(pdf, &leveys, &korkeus);
  ASSERT_FALSE(sanat.empty()) << "pdftotext (poppler-utils) could not read " << pdf;
  EXPECT_NEAR(leveys, 210.0, 0.5);
  EXPECT_NEAR(korkeus, 297.0, 0.5);
  const Pdf_Sana* otsikko = nullptr;
  const Pdf_Sana* viimeinen = nullptr;
  for (const Pdf_Sana& sana : sanat) {
    EXPECT_EQ(sana.sivu, 1) << sana.teksti;
    if (sana.teksti == "Testikisat") otsikko = &sana;
    if (sana.teksti == "Rivi80") viimeinen = &sana;
  }
  ASSERT_NE(otsikko, nullptr);
  ASSERT_NE(viimeinen, nullptr);
  EXPECT_GE(otsikko->yla, 5.0);
  EXPECT_GE(otsikko->vasen, 5.0);
  EXPECT_LE(viimeinen->ala, 292.0);
  EXPECT_GE(viimeinen->vasen, 5.0);
  for (const Pdf_Sana& sana : sanat) {
    EXPECT_LE(sana.oikea, 205.0) << sana.teksti;
    EXPECT_LE(sana.ala, 292.0) << sana.teksti;
  }
}

// ---- Class header ----------------------------------------------------------------------

TEST_F(Sivuotsikot, SarjanOtsikkoAlleviivattuna) {
  tulostusrivi = 10;
  EXPECT_FALSE(Tulosta_Sarjan_Otsikko(TULOSTIN, rivi_, 21, static_cast<std::int16_t>(sarja_), "Loppukilpailu.", 10, 2));
  // Two blank lines asked; the heading of 25 characters from column 5.
  EXPECT_EQ(Tulostettu(), "\r\n\r\n" + Sarakerivi({{5, "Miehet 21  Loppukilpailu."}}) + "\r\n" +
                              Sarakerivi({{5, "========================="}}) + "\r\n" + "\r\n");
  EXPECT_EQ(tulostusrivi, 15);
  // Start-type kinds from column 12.
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  Tulostustiedostoon();
  tulostusrivi = 10;
  Tulosta_Sarjan_Otsikko(TULOSTIN, rivi_, 1, static_cast<std::int16_t>(sarja_), "", 10, 0);
  EXPECT_EQ(Tulostettu(), Sarakerivi({{12, "Miehet 21"}}) + "\r\n" + Sarakerivi({{12, "========="}}) + "\r\n\r\n");
}

TEST_F(Sivuotsikot, SarjanHuomautuksetOtsikonAlle) {
  const std::string vanha = asetustiedosto;
  const std::string polku = Polku("kisa.txt");
  std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", polku.c_str());
  ASSERT_TRUE(WritePrivateProfileString("H21", "1", "Reitti muuttunut", asetustiedosto));
  S().LiputA |= SARJA_A_KOMMENTTI;
  tulostusrivi = 10;
  Tulosta_Sarjan_Otsikko(TULOSTIN, rivi_, 21, static_cast<std::int16_t>(sarja_), "", 10, 0);
  const std::string tulostettu = Tulostettu();
  std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", vanha.c_str());
  EXPECT_EQ(tulostettu, Sarakerivi({{5, "Miehet 21"}}) + "\r\n" + Sarakerivi({{5, "========="}}) + "\r\n" +
                            "Reitti muuttunut\r\n\r\n\r\n");
}

TEST_F(Sivuotsikot, SarjaJokaEiMahduAlkaaUudeltaSivulta) {
  // 60 lines printed of 64, no advertisement, 10 lines needed.
  tulostusrivi = 60;
  Tulosta_Sarjan_Otsikko(TULOSTIN, rivi_, 21, static_cast<std::int16_t>(sarja_), "", 10, 2);
  const std::string tulostettu = Tulostettu();
  const std::string sivun_alku = "\x0C" + Sarakerivi({{0, "Testikisat"}, {47, "T U L O K S E T"}, {71, "5.3.2026"}}) + "\r\n";
  ASSERT_EQ(tulostettu.substr(0, sivun_alku.size()), sivun_alku);
  // No blank lines between the column headings and the class.
  EXPECT_EQ(tulostettu.substr(tulostettu.size() - 36),
            "\r\n" + Sarakerivi({{5, "Miehet 21"}}) + "\r\n" + Sarakerivi({{5, "========="}}) + "\r\n\r\n");
  EXPECT_EQ(tulostettu.find("\r\n\r\n\r\n"), std::string::npos);
  // Page full with exactly the lines needed: no new page.
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  Tulostustiedostoon();
  tulostusrivi = 54;
  Tulosta_Sarjan_Otsikko(TULOSTIN, rivi_, 21, static_cast<std::int16_t>(sarja_), "", 10, 1);
  EXPECT_EQ(Tulostettu(), "\r\n" + Sarakerivi({{5, "Miehet 21"}}) + "\r\n" + Sarakerivi({{5, "========="}}) + "\r\n\r\n");
}

TEST_F(Sivuotsikot, MainoksenRivitLasketaanSivulle) {
  Mainos("Mainos 1\nMainos 2\nMainos 3\n");
  // Three lines and the empty one after the last line end count.
  tulostusrivi = 50;
  Tulosta_Sarjan_Otsikko(TULOSTIN, rivi_, 21, static_cast<std::int16_t>(sarja_), "", 10, 1);
  // 50 + 4 advertisement lines fit in 64 - 10.
  EXPECT_EQ(Tulostettu().substr(0, 13), "\r\n     Miehet");
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  Tulostustiedostoon();
  tulostusrivi = 51;
  Tulosta_Sarjan_Otsikko(TULOSTIN, rivi_, 21, static_cast<std::int16_t>(sarja_), "", 10, 1);
  // 51 + 4 do not: the page is filled, the advertisement printed at its foot.
  EXPECT_EQ(Tulostettu().substr(0, 61), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nMainos 1\r\nMainos 2\r\nMainos 3\r\n\r\n\x0C"
                                        "Testikisat");
}

TEST_F(Sivuotsikot, TilastopajanSarjaotsikot) {
  struct Tapaus {
    const char* nimi;
    int alalaji;
    std::uint32_t matka;
    bool eramuotoinen;
    int era;
    int tuuli;
    std::string odotettu;
  };
  const Tapaus tapaukset[] = {
      {"aidat erässä", 17, 60, true, 2, -3,
       Sarakerivi({{0, "H21 60 m"}}) + "\r\n" + "Er\xC3\xA4 2" + std::string(16, ' ') + "Tuuli: -0,3\r\n"},
      {"tuulen nolla plussalla", 20, 100, false, 0, 0, Sarakerivi({{0, "H21 100 m"}, {21, "Tuuli: +0,0"}}) + "\r\n"},
      {"erämuoto ilman erää", 20, 200, true, 0, 21, Sarakerivi({{0, "H21 200 m"}, {21, "Tuuli: +2,1"}}) + "\r\n"},
      {"pitkä matka ilman tuulta", 20, 400, true, 3, 15, Sarakerivi({{0, "H21 400 m"}}) + "\r\n" + "Er\xC3\xA4 3\r\n"},
      {"kävely ilman erää", 18, 200, true, 3, 5, Sarakerivi({{0, "H21 200 m"}}) + "\r\n"},
      {"maastojuoksu", 30, 8000, false, 0, 0, "H21 8000 m\r\n"},
      {"muu laji nimellä", 1, 100, false, 0, 0, "H21 Miehet 21\r\n"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const int tiedosto = Avaa_Tiedosto();
    ASSERT_GE(tiedosto, 0);
    S().Sporttype_Discipline = static_cast<std::uint8_t>(t.alalaji);
    S().Distance = t.matka;
    S().LiputA = t.eramuotoinen ? SARJA_A_ERAMUOTOINEN : 0;
    S().Heat = static_cast<std::uint8_t>(t.era);
    S().Tuuli = static_cast<std::int16_t>(t.tuuli);
    EXPECT_FALSE(Tulosta_Sarjan_Otsikko(tiedosto, rivi_, 39, static_cast<std::int16_t>(sarja_), "", 10, 1));
    // After the column headings of the export (written for every class of a file).
    const std::string kirjoitettu = Tiedostoon_Kirjoitettu(tiedosto);
    ASSERT_GE(kirjoitettu.size(), t.odotettu.size());
    EXPECT_EQ(kirjoitettu.substr(kirjoitettu.size() - t.odotettu.size()), t.odotettu);
    EXPECT_EQ(kirjoitettu.find("Testikisat"), std::string::npos);
  }
}

TEST_F(Sivuotsikot, PyorailyunioninSarjaotsikko) {
  S().Distance = 5000;
  tulostusrivi = 10;
  Tulosta_Sarjan_Otsikko(TULOSTIN, rivi_, 40, static_cast<std::int16_t>(sarja_), "", 10, 0);
  EXPECT_EQ(Tulostettu(), "Sija;H21 5 km;\r\n");
}

TEST_F(Sivuotsikot, TiedostossaJokaSarjaAlkaaSarakeotsikoilla) {
  // The counter stands at "no page" for a file: the headings come (a file has
  // no page header) and no blank lines are written.
  const int tiedosto = Avaa_Tiedosto();
  ASSERT_GE(tiedosto, 0);
  ASSERT_EQ(tulostusrivi, EI_ARKKIA);
  Tulosta_Sarjan_Otsikko(tiedosto, rivi_, 21, static_cast<std::int16_t>(sarja_), "", 10, 3);
  const std::string kirjoitettu = Tiedostoon_Kirjoitettu(tiedosto);
  const std::string sarja = Sarakerivi({{5, "Miehet 21"}}) + "\r\n" + Sarakerivi({{5, "========="}}) + "\r\n\r\n";
  ASSERT_GE(kirjoitettu.size(), sarja.size());
  EXPECT_EQ(kirjoitettu.substr(kirjoitettu.size() - sarja.size()), sarja);
  // Neither a page header nor the three blank lines asked for.
  EXPECT_EQ(kirjoitettu.find("Testikisat"), std::string::npos);
  EXPECT_NE(kirjoitettu.substr(0, 6), "\r\n\r\n\r\n");
  EXPECT_EQ(Tulostettu(), "");
}

// ---- Club header and separator ----------------------------------------------------------

TEST_F(Sivuotsikot, SeuranOtsikko) {
  char seura[36];
  Kopioi_Teksti_Kenttaan(seura, "Testin Seura", sizeof seura);
  tulostusrivi = 5;
  // A block of 30 lines fits: no new page.
  Tulosta_Seuran_Otsikko(TULOSTIN, rivi_, seura, 30);
  const std::string seurarivi = Sarakerivi({{0, "Testin Seura"}, {40, "Ilmoittautuneet"}}) + "\r\n";
  EXPECT_EQ(Tulostettu(), seurarivi + "\r\n");
  // Over 30 lines always starts a new page, with the club list's title.
  Tulosta_Seuran_Otsikko(TULOSTIN, rivi_, seura, 31);
  const std::string sivu = "\x0C" + Sarakerivi({{0, "Testikisat"}, {47, "S E U R A L I S T A"}, {71, "5.3.2026"}});
  EXPECT_EQ(Tulostettu().substr(seurarivi.size() + 2, sivu.size()), sivu);
  // Near the page end (counter + advert >= page length - 7).
  tulostusrivi = 57;
  const std::size_t ennen = Tulostettu().size();
  Tulosta_Seuran_Otsikko(TULOSTIN, rivi_, seura, 2);
  EXPECT_EQ(Tulostettu().substr(ennen, 1), "\x0C");
  // In a file: the line alone.
  const int tiedosto = Avaa_Tiedosto();
  ASSERT_GE(tiedosto, 0);
  tulostusrivi = 5;
  Tulosta_Seuran_Otsikko(tiedosto, rivi_, seura, 3);
  EXPECT_EQ(Tiedostoon_Kirjoitettu(tiedosto), seurarivi);
}

TEST_F(Sivuotsikot, ErotinviivaJaTyhjaPuskuri) {
  tulostusrivi = 4;
  EXPECT_EQ(Tulosta_Erotinviiva(TULOSTIN, rivi_, '-'), 5);
  EXPECT_EQ(Tulostettu(), std::string(148, '-') + "\r\n");
  EXPECT_EQ(std::string(rivi_, LISTARIVIN_LEVEYS), std::string(LISTARIVIN_LEVEYS, ' '));
  const int tiedosto = Avaa_Tiedosto();
  ASSERT_GE(tiedosto, 0);
  Tulosta_Erotinviiva(tiedosto, rivi_, '=');
  EXPECT_EQ(Tiedostoon_Kirjoitettu(tiedosto), std::string(148, '=') + "\r\n");
}

TEST_F(Sivuotsikot, ListariviTiedostoonRivinvaihdoin) {
  const int tiedosto = Avaa_Tiedosto();
  ASSERT_GE(tiedosto, 0);
  tulostusrivi = 70;
  EXPECT_EQ(Kirjoita_Listarivi(tiedosto, LISTARIVI_UUSI_ARKKI, "Testikisat", 10), 0);
  EXPECT_EQ(Kirjoita_Listarivi(tiedosto, LISTARIVI_TEKSTI, "Tuloksia  ", 10), 0);
  EXPECT_EQ(Kirjoita_Listarivi(tiedosto, LISTARIVI_TEKSTI, "", 0), 0);
  EXPECT_EQ(Kirjoita_Listarivi(tiedosto, LISTARIVI_TEKSTI, "H21 Mäki", 8), 0);
  // A file has no pages: no page change whatever the counter says.
  EXPECT_EQ(Tiedostoon_Kirjoitettu(tiedosto), "Testikisat\r\nTuloksia  \r\n\r\nH21 M\xC3\xA4ki\r\n");
  EXPECT_EQ(tulostusrivi, 70);
  EXPECT_EQ(Tulostettu(), "");
}

TEST_F(Sivuotsikot, ListariviKirjoittaaPitkanRivinKokonaan) {
  const int tiedosto = Avaa_Tiedosto();
  ASSERT_GE(tiedosto, 0);
  const std::string pitka = std::string(600, 'a') + "\nb";
  EXPECT_EQ(Kirjoita_Listarivi(tiedosto, LISTARIVI_TEKSTI, pitka.c_str(), static_cast<int>(pitka.size())), 0);
  EXPECT_EQ(Tiedostoon_Kirjoitettu(tiedosto), std::string(600, 'a') + " b\r\n");
}

TEST_F(Sivuotsikot, ListariviIlmanTekstiaOnTyhjaRivi) {
  const int tiedosto = Avaa_Tiedosto();
  ASSERT_GE(tiedosto, 0);
  // No text whatever the length: an empty line, nothing read from nowhere.
  EXPECT_EQ(Kirjoita_Listarivi(tiedosto, LISTARIVI_TEKSTI, nullptr, 40), 0);
  EXPECT_EQ(Kirjoita_Listarivi(tiedosto, LISTARIVI_TEKSTI, "A", 1), 0);
  EXPECT_EQ(Tiedostoon_Kirjoitettu(tiedosto), "\r\nA\r\n");
}

TEST_F(Sivuotsikot, PitkaListariviTiedostoonKokonaan) {
  const int tiedosto = Avaa_Tiedosto();
  ASSERT_GE(tiedosto, 0);
  // A press-text line 400 columns wide: 39 words "Tulos 12 " and "loppu.", then a blank.
  std::string rivi;
  for (int i = 0; i < 39; ++i) rivi += "Tulos 12 ";
  rivi += "loppu.";
  rivi.resize(400, ' ');
  EXPECT_EQ(Kirjoita_Listarivi(tiedosto, LISTARIVI_TEKSTI, rivi.c_str(), 400), 0);
  const std::string kirjoitettu = Tiedostoon_Kirjoitettu(tiedosto);
  // Trailing blanks too: the text goes out as it is.
  EXPECT_EQ(kirjoitettu, rivi + "\r\n");
}

TEST_F(Sivuotsikot, ListariviVaihtaaSivunKunSivuOnTaynna) {
  Sivu = 6;
  tulostusrivi = 3;
  Kirjoita_Listarivi(TULOSTIN, LISTARIVI_TEKSTI, "A", 1);
  EXPECT_EQ(tulostusrivi, 4);
  // At the page length less 2 the line still fits.
  Kirjoita_Listarivi(TULOSTIN, LISTARIVI_TEKSTI, "B", 1);
  EXPECT_EQ(tulostusrivi, 5);
  Kirjoita_Listarivi(TULOSTIN, LISTARIVI_TEKSTI, "C", 1);
  EXPECT_EQ(tulostusrivi, 2);
  EXPECT_EQ(Tulostettu(), "A\r\nB\r\n\x0C" "C\r\n");
}

TEST_F(Sivuotsikot, ListariviUudelleArkille) {
  Sivu = 64;
  // Between sheets one starts; then the running one is changed.
  tulostusrivi = EI_ARKKIA;
  Kirjoita_Listarivi(TULOSTIN, LISTARIVI_UUSI_ARKKI, "Testikisat", 10);
  EXPECT_EQ(tulostusrivi, 2);
  Kirjoita_Listarivi(TULOSTIN, LISTARIVI_TEKSTI, "Tuloksia", 8);
  Kirjoita_Listarivi(TULOSTIN, LISTARIVI_UUSI_ARKKI, "Testikisat", 10);
  EXPECT_EQ(tulostusrivi, 2);
  EXPECT_EQ(Tulostettu(), "Testikisat\r\nTuloksia\r\n\x0C" "Testikisat\r\n");
  // Without a sheet running a plain line changes no page.
  tulostusrivi = EI_ARKKIA;
  Kirjoita_Listarivi(TULOSTIN, LISTARIVI_TEKSTI, "x", 1);
  EXPECT_EQ(Tulostettu(), "Testikisat\r\nTuloksia\r\n\x0C" "Testikisat\r\nx\r\n");
}

}  // namespace
