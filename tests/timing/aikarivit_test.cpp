// The lines of the timing screen: the column layout read from [Aikarivi],
// the display order, the cells of a row as drawn and the printed line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/print.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tapahtumalajit.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "timing/aikalistatesti.h"
#include "timing/aikarivin_piirto.h"
#include "timing/aikarivin_teksti.h"

namespace {

constexpr std::int32_t K10 = 36'000'000;
constexpr int MERKKI = 10;  // the character width of these tests

struct Piirretty {
  int x;
  std::string teksti;
  bool operator==(const Piirretty&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Piirretty& p) { return o << p.x << ":\"" << p.teksti << '"'; }

class Aikarivit : public Aikalistatesti {
 protected:
  void SetUp() override {
    Aikalistatesti::SetUp();
    merkkileveys_ennen_ = merkkileveys;
    aikaruutu_ennen_ = aikaruutu;
    aikamerkki_ennen_ = aikamerkki;
    tarkkuus_ennen_ = Tarkkuus;
    merkkileveys = MERKKI;
    aikaruutu = RECT{0, 0, 2000, 600};
    aikamerkki = '.';
    Tarkkuus = '>';
    aikarivin_luettu_osio.clear();
    Sarja& s = sarjat[sarja_];
    s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.Precision = '>';
    K(kilpailija_).Starttime = K10;
  }
  void TearDown() override {
    Vapauta_Valiaikamuisti(7);
    merkkileveys = merkkileveys_ennen_;
    aikaruutu = aikaruutu_ennen_;
    aikamerkki = aikamerkki_ennen_;
    Tarkkuus = tarkkuus_ennen_;
    aikarivin_luettu_osio.clear();
    // The next test starts from the built-in layout, whatever this one read.
    std::remove(ini_polku);
    Lue_Aikarivin_Asetukset(nullptr);
    Aikalistatesti::TearDown();
  }
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  void Ini(const std::string& sisalto) { ASSERT_TRUE(Kirjoita_Tiedosto(ini_polku, sisalto)); }
  static std::string Nayttolista() {
    std::string s;
    for (const Aikarivin_Nayttosarake& n : aikarivin_nayttolista) {
      if (n.kirjain == AIKARIVIN_LOPPUMERKKI) break;
      s += static_cast<char>(n.kirjain);
      s += '@' + std::to_string(n.x) + ' ';
    }
    return s;
  }
  // A row in use with a time of the kind, for the competitor (-1 none).
  static Ruutuaika Rivi(int karsina, std::int32_t aika, int laji, bool kaytetty = true) {
    Ruutuaika r{};
    r.rivinumero = 3;
    r.aika = aika;
    r.kanava = 'M';
    r.kilpailija = static_cast<std::int16_t>(karsina);
    r.laji = static_cast<std::uint8_t>(laji);
    r.liput = RIVI_KAYTOSSA | RIVI_AIKA | (kaytetty ? RIVI_KAYTETTY : 0);
    return r;
  }
  // What Piirra_Aikarivi draws for the row on a printer's sheet, and what it returns.
  std::vector<Piirretty> Piirra(const Ruutuaika& r, int* tulos = nullptr) {
    HDC dc = CreateDC("winspool", PDF_PRINTER_NAME, nullptr, nullptr);
    EXPECT_NE(dc, nullptr);
    if (dc == nullptr) return {};
    const std::string polku = Polku("rivi.pdf");
    DOCINFO doc{sizeof(DOCINFO), "Rivi", nullptr, nullptr, 0};
    doc.lpszOutput = polku.c_str();
    EXPECT_GT(StartDoc(dc, &doc), 0);
    EXPECT_GT(StartPage(dc), 0);
    char teksti[AIKARIVIN_TEKSTI] = "";
    Muotoile_Aikarivin_Alku(&r, teksti);
    const int t = Piirra_Aikarivi(dc, &r, 100, teksti);
    if (tulos != nullptr) *tulos = t;
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    std::vector<Piirretty> piirretyt;
    for (const pftest::PrintedText& p : pftest::PrintedSheet(1)) piirretyt.push_back({p.x, p.text});
    return piirretyt;
  }
  std::string Tuloste(const Ruutuaika& r) {
    char rivi[AIKARIVIN_TULOSTE + 1];
    const int n = Tee_Aikarivin_Teksti(&r, rivi);
    EXPECT_EQ(n, static_cast<int>(std::string(rivi).size()));
    return rivi;
  }
  int merkkileveys_ennen_ = 0;
  RECT aikaruutu_ennen_{};
  char aikamerkki_ennen_ = '.';
  char tarkkuus_ennen_ = '>';
};

// ---- Layout ------------------------------------------------------------------------

TEST_F(Aikarivit, IlmanOsiotaSisaanrakennettuAsettelu) {
  Ini("[Oletus]\nMaximi=1200\n");
  EXPECT_EQ(Lue_Aikarivin_Asetukset(nullptr), 9);
  // Characters times the width; q hidden; b and g share 114, only b is drawn.
  EXPECT_EQ(Nayttolista(), "a@200 c@250 f@450 n@480 i@570 h@860 b@1140 ");
  EXPECT_TRUE(aikarivin_sarakkeet[0].piilossa);
  EXPECT_EQ(aikarivin_sarakkeet[3].paikka, 1140);
  EXPECT_FALSE(aikarivin_sarakkeet[3].piilossa);
  // A narrower client area leaves out the columns at or past its edge.
  aikaruutu = RECT{0, 0, 1140, 600};
  Laske_Aikarivin_Sarakejarjestys(nullptr);
  EXPECT_EQ(Nayttolista(), "a@200 c@250 f@450 n@480 i@570 h@860 ");
  EXPECT_EQ(Seuraava_Aikarivin_Sarake(860), -1);
  EXPECT_EQ(Seuraava_Aikarivin_Sarake(480), 7);
}

TEST_F(Aikarivit, PaikatMerkkeinaTaiPikseleina) {
  struct Tapaus {
    const char* ini;
    const char* lista;
  };
  const Tapaus tapaukset[] = {
      {"[Aikarivi]\nf=45,20\nc=25,20\na=200,4\n", "c@250 f@450 a@2000 "},
      {"[Aikarivi]\nf=45,20\nc=25,20\na=201,4\n", "c@25 f@45 a@201 "},
      // The letter key is found before the field number.
      {"[Aikarivi]\n102=300,20\nf=45,20\n", "f@450 "},
      {"[Aikarivi]\n102=300,20\t// Seuran nimi\n", "f@300 "},
      // A value of one character leaves the column hidden.
      {"[Aikarivi]\nf=5\nc=25,20\n", "c@250 "},
      {"[Aikarivi]\nUusin=0\nRivikorkeus=21\nKirjasinlaji=Courier New\n", ""},
  };
  aikaruutu = RECT{0, 0, 5000, 600};
  for (const Tapaus& t : tapaukset) {
    Ini(t.ini);
    Lue_Aikarivin_Asetukset(nullptr);
    EXPECT_EQ(Nayttolista(), t.lista) << t.ini;
  }
  // A width outside 1..31 keeps the letter's default.
  Ini("[Aikarivi]\nf=45,40\nc=25\n");
  Lue_Aikarivin_Asetukset(nullptr);
  EXPECT_EQ(aikarivin_sarakkeet[1].leveys, 24);
  EXPECT_EQ(aikarivin_sarakkeet[4].leveys, 24);
  EXPECT_EQ(aikarivin_sarakkeet[4].paikka, 250);
}

TEST_F(Aikarivit, LiianPieniPaikkaKerrotaanKerranSisaltoaKohden) {
  pftest::ScriptedResponder vastaaja;
  Ini("[Aikarivi]\nc=12,8\n");
  Lue_Aikarivin_Asetukset(nullptr);
  EXPECT_EQ(aikarivin_sarakkeet[4].paikka, 19 * MERKKI);
  EXPECT_EQ(aikarivin_sarakkeet[4].leveys, 8);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Sarakkeen oltava suurempi kuin 18");
  EXPECT_EQ(vastaaja.shown[0].text, "12,8");
  // The size handler reads the section at every resize: no second box.
  Lue_Aikarivin_Asetukset(nullptr);
  Lue_Aikarivin_Asetukset(nullptr);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  // A changed section is told again.
  Ini("[Aikarivi]\nc=12,8\nf=3,20\n");
  Lue_Aikarivin_Asetukset(nullptr);
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"12,8", "3,20", "12,8"}));
}

// A box open runs the window's messages: a resize then reads the section
// again. The box shows only once the layout is whole, so the two reads leave
// the same pixel positions (not characters, nor multiplied twice).
TEST_F(Aikarivit, PaikanIlmoitusVastaKunAsetteluValmis) {
  struct Vastaaja : pftest::ScriptedResponder {
    std::vector<int> nahdyt;
    PromptAnswer Answer(const Prompt& kysymys) override {
      nahdyt.push_back(aikarivin_sarakkeet[4].paikka);
      nahdyt.push_back(static_cast<int>(aikarivin_nayttolista[0].x));
      Lue_Aikarivin_Asetukset(nullptr);
      return pftest::ScriptedResponder::Answer(kysymys);
    }
  } vastaaja;
  Ini("[Aikarivi]\nc=12,8\n");
  Lue_Aikarivin_Asetukset(nullptr);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.nahdyt, (std::vector<int>{190, 190}));
  EXPECT_EQ(aikarivin_sarakkeet[4].paikka, 190);
  EXPECT_EQ(Nayttolista(), "c@190 ");
}

// Any first character but '0' puts the newest row at the top; only an empty list turns over.
TEST_F(Aikarivit, UusinYlimpanaEnsimmaisestaMerkista) {
  const struct {
    const char* ini;
    bool uusin;
  } tapaukset[] = {
      {"", false},
      {"[Aikarivi]\nUusin=9\n", true},
      {"[Aikarivi]\nUusin=x\n", true},
      {"[Aikarivi]\nUusin=0\n", false},
      {"[Aikarivi]\nUusin=09\n", false},
      {"[Aikarivi]\nUusin=\n", false},
  };
  for (const auto& t : tapaukset) {
    Ini(t.ini);
    uusin_ylimpana = !t.uusin;
    Lue_Aikarivin_Asetukset(nullptr);
    EXPECT_EQ(uusin_ylimpana, t.uusin) << t.ini;
  }
  ASSERT_NE(Lisaa_Aikarivi(K10), nullptr);
  Ini("[Aikarivi]\nUusin=9\n");
  uusin_ylimpana = false;
  Lue_Aikarivin_Asetukset(nullptr);
  EXPECT_FALSE(uusin_ylimpana);
}

// ---- Left part ------------------------------------------------------------------

TEST_F(Aikarivit, SeitsemanMerkkiaJaVarit) {
  const struct {
    int laji;
    const char* teksti;
  } tapaukset[] = {
      {TLAJI_MAALIAIKA, "  3:M 10.00.00,0="}, {TLAJI_LAHTOAIKA, "  3:M 10.00.00,0L"},
      {TLAJI_VALIAIKA, "  3:M 10.00.00,0V"},  {TLAJI_KIERROSAIKA, "  3:M 10.00.00,0C"},
      {TLAJI_SAKKOKIERROS, "  3:M 10.00.00,0S"}, {TLAJI_HYROX_VAIHE, "  3:M 10.00.00,0H"},
      {TLAJI_PERUTTU, "  3:M 10.00.00,0x"},   {TLAJI_OLI_JO_AIKA, "  3:M 10.00.00,0 "},
  };
  const int varit[] = {'=' - 32, 'L' - 32, 'V' - 32, 'C' - 32, 'S' - 32, 'H' - 32, 'x' - 32, 'M' - 32};
  int i = 0;
  for (const auto& t : tapaukset) {
    const Ruutuaika r = Rivi(-1, K10, t.laji);
    char teksti[AIKARIVIN_TEKSTI] = "";
    EXPECT_EQ(Muotoile_Aikarivin_Alku(&r, teksti), varit[i++]) << t.laji;
    EXPECT_STREQ(teksti, t.teksti);
    // The printed line has the same left part.
    EXPECT_EQ(Tuloste(r), std::string(t.teksti).substr(0, t.laji == TLAJI_OLI_JO_AIKA ? 16 : 17));
  }
}

// ---- Cells ----------------------------------------------------------------------

TEST_F(Aikarivit, NumeroTahdellaUlkopuoliselle) {
  Ini("");
  Lue_Aikarivin_Asetukset(nullptr);
  const Ruutuaika r = Rivi(kilpailija_, K10, TLAJI_LAHTOAIKA);
  EXPECT_EQ(Piirra(r)[1], (Piirretty{200, " 12"}));
  K(kilpailija_).Flags |= TILA_ULKOPUOLINEN;
  EXPECT_EQ(Piirra(r)[1], (Piirretty{200, "*12"}));
  K(kilpailija_).Flags = TILA_EI_LOPPUTULOSTA;
  EXPECT_EQ(Piirra(r)[1], (Piirretty{200, "*12"}));
}

TEST_F(Aikarivit, MaalirivinSolut) {
  Ini("");
  Lue_Aikarivin_Asetukset(nullptr);
  Kilpailija& k = K(kilpailija_);
  std::strcpy(k.Clubname, "Seura");
  k.Finishtime = K10 + 3'723'456;
  k.Totaltime = 3'723'456;
  k.Rank = 2;
  const Ruutuaika r = Rivi(kilpailija_, K10 + 3'723'456, TLAJI_MAALIAIKA);
  const std::vector<Piirretty> odotetut = {
      {10, "  3:M 11.02.03,4="}, {200, " 12"}, {250, "Testi Teemu"}, {450, "Seur"}, {480, "2."},  // the club shortened
      {570, "1:02:03.4"},        {860, "11.02.03,45"},  {1140, "H21"},
  };
  int tulos = 0;
  EXPECT_EQ(Piirra(r, &tulos), odotetut);
  EXPECT_EQ(tulos, 17);
  // Waiting for the camera: the result with "FF" as the rank.
  k.Flags |= TILA_ODOTTAA_MAALIKAMERAA;
  EXPECT_EQ(Piirra(r)[4], (Piirretty{480, "FF"}));
  // Thousandths in the class: the finish time of day at thousandths too.
  sarjat[sarja_].Precision = '@';
  EXPECT_EQ(Piirra(r)[6], (Piirretty{860, "11.02.03,456"}));
}

TEST_F(Aikarivit, KuntoilusarjaValmisTaiKesken) {
  Ini("[Aikarivi]\ni=57,12\nn=48,4\n");
  Lue_Aikarivin_Asetukset(nullptr);
  sarjat[sarja_].Sporttype_Family = LAJI_KUNTOILU;
  Kilpailija& k = K(kilpailija_);
  const Ruutuaika r = Rivi(kilpailija_, K10, TLAJI_MAALIAIKA);
  EXPECT_EQ(Piirra(r), (std::vector<Piirretty>{{10, "  3:M 10.00.00,0="}, {480, "(-)"}, {570, "Kesken"}}));
  k.Totaltime = 3'600'000;
  EXPECT_EQ(Piirra(r), (std::vector<Piirretty>{{10, "  3:M 10.00.00,0="}, {480, "(ei)"}, {570, "Valmis"}}));
  k.Flags |= TILA_EI_LOPPUTULOSTA;
  EXPECT_EQ(Piirra(r)[2], (Piirretty{570, "Kesken"}));
}

TEST_F(Aikarivit, ValiaikarivinTietueenMukaan) {
  Ini("[Aikarivi]\ni=57,12\nn=48,4\n");
  Lue_Aikarivin_Asetukset(nullptr);
  ASSERT_EQ(Lisaa_Valiaikapiste(sarja_, 5000, 1), 0);
  sarjat[sarja_].Intermedpoints = 1;
  const Ruutuaika r = Rivi(kilpailija_, K10 + 600'000, TLAJI_VALIAIKA);
  // The split record deleted: the row's own time as the result, no rank.
  EXPECT_EQ(Piirra(r), (std::vector<Piirretty>{{10, "  3:M 10.10.00,0V"}, {570, "10:10:00.0"}}));
  ASSERT_GE(Aseta_Aikatietue(kilpailija_, 5000, K10 + 600'000, AT_VALIAIKA), 0);
  EXPECT_EQ(Piirra(r), (std::vector<Piirretty>{{10, "  3:M 10.10.00,0V"}, {480, "1)"}, {570, "1] 10.00,0"}}));
  // The printed line takes the latest split of the competitor.
  aikarivin_sarakkeet[7] = Aikarivisarake{57 * MERKKI, 12, false};
  aikarivin_sarakkeet[8] = Aikarivisarake{48 * MERKKI, 4, false};
  EXPECT_EQ(Tuloste(r), std::string("  3:M 10.10.00,0V") + std::string(31, ' ') + "1)" + std::string(7, ' ') +
                            "1] 10.00,0");
}

// A split between two points of the class: no point number, but the rank
// among the times at that distance.
TEST_F(Aikarivit, ValiaikaPisteidenValissaSijaIlmanNumeroa) {
  Ini("[Aikarivi]\ni=57,12\nn=48,4\n");
  Lue_Aikarivin_Asetukset(nullptr);
  ASSERT_EQ(Lisaa_Valiaikapiste(sarja_, 5000, 1), 0);
  ASSERT_EQ(Lisaa_Valiaikapiste(sarja_, 10000, 1), 1);
  sarjat[sarja_].Intermedpoints = 2;
  ASSERT_GE(Aseta_Aikatietue(kilpailija_, 7500, K10 + 600'000, AT_VALIAIKA), 0);
  const Ruutuaika r = Rivi(kilpailija_, K10 + 600'000, TLAJI_VALIAIKA);
  EXPECT_EQ(Piirra(r), (std::vector<Piirretty>{{10, "  3:M 10.10.00,0V"}, {480, "1)"}}));
  // Past the last point: neither.
  ASSERT_GE(Aseta_Aikatietue(kilpailija_, 12000, K10 + 900'000, AT_VALIAIKA), 0);
  const Ruutuaika ohi = Rivi(kilpailija_, K10 + 900'000, TLAJI_VALIAIKA);
  EXPECT_EQ(Piirra(ohi), (std::vector<Piirretty>{{10, "  3:M 10.15.00,0V"}}));
}

// A competitor whose class is gone is still a competitor: its own fields show
// on the screen and in print, the class's stay empty.
TEST_F(Aikarivit, LuokatonKilpailijaNayttaaOmatTietonsa) {
  Ini("");
  Lue_Aikarivin_Asetukset(nullptr);
  for (std::int16_t luokka : {std::int16_t{0}, std::int16_t{-5}, std::int16_t{30000}}) {
    SCOPED_TRACE(luokka);
    K(kilpailija_).ClassID = luokka;
    const Ruutuaika r = Rivi(kilpailija_, K10, TLAJI_MAALIAIKA);
    int tulos = 0;
    EXPECT_EQ(Piirra(r, &tulos),
              (std::vector<Piirretty>{{10, "  3:M 10.00.00,0="}, {200, " 12"}, {250, "Testi Teemu"}}));
    EXPECT_EQ(tulos, 17);
    // The start time prints over the place of the (empty) class code.
    EXPECT_EQ(Tuloste(r), "  3:M 10.00.00,0=    12  Testi Teemu" + std::string(78, ' ') + "10.00.");
  }
}

TEST_F(Aikarivit, RiviIlmanKilpailijaaNayttaaKoodinQSarakkeessa) {
  Ini("[Aikarivi]\nq=22,8\nc=25,20\n");
  Lue_Aikarivin_Asetukset(nullptr);
  Ruutuaika r = Rivi(-1, K10, 0, false);
  std::strcpy(r.koodi, "TAG77");
  EXPECT_EQ(Piirra(r), (std::vector<Piirretty>{{10, "  3:M 10.00.00,0 "}, {220, "TAG77"}}));
  // A packed code is unpacked.
  char koodi[] = "9123ABCD";
  Pakkaa_Tunnistin(reinterpret_cast<unsigned char*>(r.koodi), koodi, 8);
  EXPECT_EQ(Piirra(r)[1], (Piirretty{220, "9123ABCD"}));
  // Without the q column nothing but the left part.
  Ini("[Aikarivi]\nc=25,20\n");
  Lue_Aikarivin_Asetukset(nullptr);
  EXPECT_EQ(Piirra(r).size(), 1u);
}

// A competitor gone from the table: the left part is drawn, then -1.
TEST_F(Aikarivit, PoistunutKilpailijaPiirtaaVainAlun) {
  Ini("");
  Lue_Aikarivin_Asetukset(nullptr);
  const Ruutuaika r = Rivi(1100, K10, TLAJI_MAALIAIKA);
  int tulos = 0;
  EXPECT_EQ(Piirra(r, &tulos), (std::vector<Piirretty>{{10, "  3:M 10.00.00,0="}}));
  EXPECT_EQ(tulos, -1);
  EXPECT_EQ(Tuloste(r), "  3:M 10.00.00,0=");
}

// ---- Printed line -----------------------------------------------------------------

TEST_F(Aikarivit, TulosteessaLahtoaikaSarjanPaalla) {
  Ini("");
  Lue_Aikarivin_Asetukset(nullptr);
  const Ruutuaika r = Rivi(kilpailija_, K10, TLAJI_LAHTOAIKA);
  const std::string rivi = Tuloste(r);
  ASSERT_EQ(rivi.size(), 120u);
  EXPECT_EQ(rivi.substr(0, 17), "  3:M 10.00.00,0L");
  EXPECT_EQ(rivi.substr(20, 4), " 12 ");
  EXPECT_EQ(rivi.substr(25, 20), "Testi Teemu         ");
  EXPECT_EQ(rivi.substr(114, 6), "10.00.");  // the start time over the class code
}

// Positions and widths past the line's end never take it past its 200 characters.
TEST_F(Aikarivit, TulosteEiMeneYli200Merkin) {
  Ini("[Aikarivi]\nc=195,31\na=1999,4\n");
  merkkileveys = 1;
  Lue_Aikarivin_Asetukset(nullptr);
  char rivi[AIKARIVIN_TULOSTE + 1 + 8];
  std::memset(rivi, '#', sizeof rivi);
  const Ruutuaika r = Rivi(kilpailija_, K10, TLAJI_LAHTOAIKA);
  const int n = Tee_Aikarivin_Teksti(&r, rivi);
  EXPECT_EQ(n, 200);
  EXPECT_EQ(std::string(rivi).substr(195), "Testi");
  EXPECT_EQ(std::string(rivi + AIKARIVIN_TULOSTE + 1, 8), std::string(8, '#'));
}

}  // namespace
