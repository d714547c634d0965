// Column headings of HTML class tables: the heading row of each multi-valued
// field, its count, the table's column count for the class, and the small
// counters of time points and transfer records.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "platform/profile.h"
#include "frame/asetukset.h"
#include "publish/html_otsikot.h"
#include "publish/html_tulokset.h"
#include "racedata/rivimallit.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/matkat.h"
#include "racedata/merkisto.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "results/tulosteet.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "transponders/radat.h"

namespace {

Rivimalli::Sarake Sarake(short kentta, std::uint8_t optiot = 0, short n = 0, char tasaus = '_',
                         const char* otsikko = "") {
  Rivimalli::Sarake s{};
  s.kentta = kentta;
  s.merkit[0] = s.merkit[1] = '_';
  s.optiot = optiot;
  s.kierroksia = n;
  s.tasaus = tasaus;
  std::snprintf(s.otsikko, sizeof s.otsikko, "%s", otsikko);
  return s;
}

Rivimalli Malli(std::initializer_list<Rivimalli::Sarake> sarakkeet) {
  Rivimalli m{};
  std::snprintf(m.osio, sizeof m.osio, "OmaHTML");
  int i = 0;
  for (const Rivimalli::Sarake& s : sarakkeet) m.sarake[i++] = s;
  m.sarakkeita = i;
  for (; i <= RIVIMALLIN_SARAKKEITA; ++i) m.sarake[i].kentta = -1;
  return m;
}

// The three plain columns in front of the expanded one.
Rivimalli Kolme_Ja(const Rivimalli::Sarake& laajennettu) {
  return Malli({Sarake(97), Sarake(99), Sarake(102), laajennettu});
}

int Esiintymia(const std::string& teksti, const std::string& haettava) {
  int n = 0;
  for (std::size_t p = teksti.find(haettava); p != std::string::npos; p = teksti.find(haettava, p + 1)) ++n;
  return n;
}

constexpr std::uint8_t SIJA = SARAKEOPTIO_SIJA, YHDESSA = SARAKEOPTIO_SIJA_JA_ERO, SIJA_ALLE = SARAKEOPTIO_SIJA_ALLE,
                       ERO = SARAKEOPTIO_ERO, ERO_ALLE = SARAKEOPTIO_ERO_ALLE, MAALI = SARAKEOPTIO_EDELLISESTA,
                       EI_AIKAA = SARAKEOPTIO_EI_AIKAA;

class Html_Otsikot : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    plussa_ = Plussaero, viestimaali_ = Viestimaali, osakisoja_ = osakisojen_maara;
    tarkkuus_ = Maali_Tulostustarkkuus, historia_ = tulostuksen_historia;
    Plussaero = '+', Viestimaali = 0, osakisojen_maara = 0;
    Tee_Sarjat();
  }
  void TearDown() override {
    Plussaero = plussa_, Viestimaali = viestimaali_, osakisojen_maara = osakisoja_;
    Maali_Tulostustarkkuus = tarkkuus_, tulostuksen_historia = historia_;
    Kisatesti::TearDown();
  }

  void Pisteet(int sarja, std::initializer_list<std::int32_t> matkat) {
    for (const std::int32_t m : matkat) ASSERT_GE(Lisaa_Valiaikapiste(sarja, m, 1), 0);
    sarjat[sarja].Intermedpoints = static_cast<std::uint8_t>(matkat.size());
  }
  Valiaikapiste& Piste(int sarja, int i) { return sarjat[sarja].IntermedTable[i]; }

  int Jasen(int sarja, const char* nimi) {
    const int k = Lisaa_Kilpailija(sarja, 0, nimi, 0);
    EXPECT_GE(k, 0);
    return k;
  }

  void Tee_Sarjat() {
    // Four split points, the third hidden; sectors V and P.
    vali_ = Tee_Testisarja("H21");
    Pisteet(vali_, {2000, 4000, 6000, 8000});
    Piste(vali_, 2).Liput = VALIAIKAPISTE_PIILOSSA;
    Piste(vali_, 0).Sektori = 'V', Piste(vali_, 1).Sektori = 'P', Piste(vali_, 3).Sektori = 'V';
    Piste(vali_, 2).Sektori = '*';
    sarjat[vali_].Sector = '*';
    sarjat[vali_].Distance = 10000;

    tyhja_ = Tee_Testisarja("D21");

    // Five laps: 1 000 m, then 2 500 m each; everybody ran all five.
    kierros_ = Tee_Testisarja("KIER");
    Sarja& k = sarjat[kierros_];
    k.LiputA |= SARJA_A_KIERROSLASKENTA;
    k.TotalLaps = 5, k.FirstLapLen = 1000, k.LapLength = 2500, k.LastLapLen = 2500, k.Distance = 11000;
    for (const char* nimi : {"Kierros A", "Kierros B"}) kilpailijat[Jasen(kierros_, nimi)]->Rounds = 5;

    // Two part classes summed into one.
    summa_ = Tee_Testisarja("YHT");
    for (const char* koodi : {"OSA1", "OSA2"}) sarjat[Tee_Testisarja(koodi)].SumClass = sarjat[summa_].Cluniqid;

    // A stage race of 5 km stages, three stages run.
    etappi_ = Tee_Testisarja("ETAP");
    sarjat[etappi_].Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA, sarjat[etappi_].Distance = 5000;
    kilpailijat[Jasen(etappi_, "Etappi A")]->Parts = 3;

    // A relay: legs of 4 km and 3 km, each with one split point.
    viesti_ = Tee_Testisarja("VIESTI");
    Sarja& v = sarjat[viesti_];
    v.LiputC |= SARJA_C_VIESTIN_SARJA, v.Legs = 2, v.RelayGroup = 7, v.Distance = 7000;
    Pisteet(viesti_, {2000, 4000, 5500});
    Piste(viesti_, 1).Liput = VALIAIKAPISTE_VAIHTO;
    const int osuus1 = Tee_Testisarja("VIE1"), osuus2 = Tee_Testisarja("VIE2");
    sarjat[osuus1].RelayGroup = 7, sarjat[osuus1].Legnumber = 1, sarjat[osuus1].Distance = 4000;
    sarjat[osuus2].RelayGroup = 7, sarjat[osuus2].Legnumber = 2, sarjat[osuus2].Distance = 3000;
    Pisteet(osuus1, {2000});
    Pisteet(osuus2, {1500});

    // Athletics: long jump of six attempts, high jump with three heights tried.
    pituus_ = Tee_Testisarja("PITUUS");
    sarjat[pituus_].Sporttype_Family = LAJI_YLEISURHEILU, sarjat[pituus_].Sporttype_Discipline = 23;
    sarjat[pituus_].Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU, sarjat[pituus_].Kierroksia = 6;
    korkeus_ = Tee_Testisarja("KORKEUS");
    sarjat[korkeus_].Sporttype_Family = LAJI_YLEISURHEILU, sarjat[korkeus_].Sporttype_Discipline = 22;
    sarjat[korkeus_].Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
    const std::uint16_t sanat_a[] = {155 | (3 << 10), 150 | (3 << 10)};
    const std::uint16_t sanat_b[] = {160 | (2 << 10), 150 | (1 << 10)};
    std::memcpy(kilpailijat[Jasen(korkeus_, "Hyppaaja A")]->Yritykset, sanat_a, sizeof sanat_a);
    std::memcpy(kilpailijat[Jasen(korkeus_, "Hyppaaja B")]->Yritykset, sanat_b, sizeof sanat_b);

    // A punch-card course of four controls.
    rata_ = Tee_Testisarja("RATA");
    Kopioi_Teksti_Kenttaan(sarjat[rata_].ClassTrack, "Rata A", sizeof sarjat[rata_].ClassTrack);
    WritePrivateProfileString("RADAT", "Rata A", "(31);(32);(33,34);(35);", ini_polku);

    hyrox_ = Tee_Testisarja("HYROX");
    sarjat[hyrox_].Sporttype_Family = LAJI_HYROX, sarjat[hyrox_].Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
    sarjat[hyrox_].HyroxPhase = 8;
  }

  // The heading row written for the class: its count and the file's text.
  std::string Otsikkorivi(int sarja, const Rivimalli& malli, int* maara = nullptr) {
    const std::string polku = Polku("otsikot.htm");
    int tiedosto = Luo_Tulostiedosto(polku.c_str());
    EXPECT_GE(tiedosto, 0);
    const int n = Kirjoita_Sarakeotsikot_HTML(tiedosto, sarja, &malli);
    Sulje_Tulostiedosto(tiedosto, nullptr);
    if (maara != nullptr) *maara = n;
    // Back to the program's 8-bit text, without the byte-order mark.
    std::string teksti = Lue_Tiedosto(polku);
    teksti.resize(static_cast<std::size_t>(Muunna_Utf8_Latin1(teksti.data(), static_cast<int>(teksti.size()))));
    return teksti;
  }

  int vali_ = 0, tyhja_ = 0, kierros_ = 0, summa_ = 0, etappi_ = 0, viesti_ = 0, pituus_ = 0, korkeus_ = 0,
      rata_ = 0, hyrox_ = 0;

 private:
  char plussa_ = ' ';
  unsigned char viestimaali_ = 0;
  int osakisoja_ = 0;
  char tarkkuus_ = '>';
  int historia_ = 60;
};

// ---- The Part's example: 3 plain columns and a split column ----------------------------

TEST_F(Html_Otsikot, ValiaikasarakeAntaaKolmeRyhmaaNakyvista_Pisteista) {
  int maara = 0;
  const Rivimalli malli = Kolme_Ja(Sarake(204, SIJA | ERO));
  const std::string rivi = Otsikkorivi(vali_, malli, &maara);
  EXPECT_EQ(maara, 12);
  EXPECT_EQ(Laske_Rivimallin_Sarakkeet(vali_, &malli), 12);
  EXPECT_EQ(Esiintymia(rivi, "<th"), 12) << rivi;
  EXPECT_EQ(rivi,
            "<tr class='SARJA'>"
            "<th>Nro</th>\n<th>Nimi</th>\n<th>Seura</th>\n"
            "<th>2 km</th><th>Sija</th><th> + Ero</th>\r\n"
            "<th>4 km</th><th>Sija</th><th> + Ero</th>\r\n"
            "<th>8 km</th><th>Sija</th><th> + Ero</th>\r\n"
            "</tr>\r\n");

  const Rivimalli alle = Kolme_Ja(Sarake(204, SIJA | SIJA_ALLE | ERO));
  const std::string rivi_alle = Otsikkorivi(vali_, alle, &maara);
  EXPECT_EQ(maara, 9);
  EXPECT_EQ(Laske_Rivimallin_Sarakkeet(vali_, &alle), 9);
  EXPECT_EQ(Esiintymia(rivi_alle, "<th"), 9) << rivi_alle;
  EXPECT_NE(rivi_alle.find("<th>2 km<br><span>Sija</span></th><th> + Ero</th>\r\n"), std::string::npos) << rivi_alle;
}

TEST_F(Html_Otsikot, RyhmanOtsikkosolutSaavatSarakkeenTasauksenLeveydenJaLuokan) {
  Rivimalli::Sarake s = Sarake(234, SIJA | ERO, 1, 'R');
  s.leveys = 20, s.lihavoitu = 'B';
  std::snprintf(s.luokka, sizeof s.luokka, "aika");
  const std::string rivi = Otsikkorivi(rata_, Malli({s}));
  // The bold option does not reach the groups' headings.
  EXPECT_EQ(rivi,
            "<tr class='SARJA'>"
            "<th style='text-align:right;' width='20%' class='aika'>RC 4</th>"
            "<th style='text-align:right;' width='20%' class='sija'>Sija</th>"
            "<th style='text-align:right;' width='20%' class='ero'> +Ero</th>\r\n"
            "</tr>\r\n");
}

TEST_F(Html_Otsikot, TavallinenSarakeKayttaaOmaaOtsikkoaanTaiKentanNimiotaJaSuojataan) {
  Rivimalli::Sarake oma = Sarake(105, 0, 0, 'R', "Aika <netto>");
  oma.leveys = 20, oma.lihavoitu = 'B';
  std::snprintf(oma.luokka, sizeof oma.luokka, "aika");
  int maara = 0;
  const std::string rivi = Otsikkorivi(vali_, Malli({Sarake(99), oma}), &maara);
  EXPECT_EQ(maara, 2);
  EXPECT_EQ(rivi,
            "<tr class='SARJA'><th>Nimi</th>\n"
            "<th style='text-align:right; font-weight:bold;' width='20%' class='aika'>Aika &lt;netto&gt;</th>\n"
            "</tr>\r\n");
}

TEST_F(Html_Otsikot, MalliIlmanSarakkeitaAntaaTyhjanRivin) {
  int maara = -1;
  const Rivimalli tyhja = Malli({});
  EXPECT_EQ(Otsikkorivi(vali_, tyhja, &maara), "<tr class='SARJA'></tr>\r\n");
  EXPECT_EQ(maara, 0);
  EXPECT_EQ(Laske_Rivimallin_Sarakkeet(vali_, &tyhja), 0);
  // Columns end at the first empty slot.
  Rivimalli katkaistu = Malli({Sarake(99), Sarake(-1), Sarake(102)});
  EXPECT_EQ(Otsikkorivi(vali_, katkaistu, &maara), "<tr class='SARJA'><th>Nimi</th>\n</tr>\r\n");
  EXPECT_EQ(maara, 1);
  EXPECT_EQ(Laske_Rivimallin_Sarakkeet(vali_, &katkaistu), 1);
}

// ---- Heading texts of the groups --------------------------------------------------------

TEST_F(Html_Otsikot, SijaJaEroYhdessaValiaikasarakkeessaValilyonnilla) {
  const std::string vali = Otsikkorivi(vali_, Malli({Sarake(204, SIJA | YHDESSA | ERO)}));
  EXPECT_NE(vali.find("<th>2 km</th><th> + Ero (Sija)</th>\r\n"), std::string::npos) << vali;
  const std::string rasti = Otsikkorivi(rata_, Malli({Sarake(234, SIJA | YHDESSA | ERO, 1)}));
  EXPECT_EQ(rasti, "<tr class='SARJA'><th>RC 4</th><th> + Ero(Sija)</th>\r\n</tr>\r\n");
}

TEST_F(Html_Otsikot, KierroksistaViimeisetKaksiKertyneinaMatkoina) {
  int maara = 0;
  const Rivimalli malli = Malli({Sarake(205, 0, 2)});
  EXPECT_EQ(Otsikkorivi(kierros_, malli, &maara), "<tr class='SARJA'><th>8.5 km</th>\r\n<th>11 km</th>\r\n</tr>\r\n");
  EXPECT_EQ(maara, 2);
  // Every lap when none is limited.
  EXPECT_EQ(Otsikkorivi(kierros_, Malli({Sarake(205)}), &maara),
            "<tr class='SARJA'><th>1 km</th>\r\n<th>3.5 km</th>\r\n<th>6 km</th>\r\n<th>8.5 km</th>\r\n"
            "<th>11 km</th>\r\n</tr>\r\n");
  // A different last lap.
  sarjat[kierros_].LastLapLen = 1200;
  EXPECT_NE(Otsikkorivi(kierros_, malli).find("<th>9.7 km</th>"), std::string::npos);
  // Other classes get no lap headings, whatever their lap count.
  sarjat[vali_].TotalLaps = 3;
  EXPECT_EQ(Otsikkorivi(vali_, Malli({Sarake(205)}), &maara), "<tr class='SARJA'></tr>\r\n");
  EXPECT_EQ(maara, 0);
}

TEST_F(Html_Otsikot, HyroxinKierroksetJatkuvatVaiheittain) {
  Sarja& s = sarjat[hyrox_];
  s.HyroxPhase = 2, s.TotalLaps = 2, s.FirstLapLen = 1000, s.LapLength = 500, s.LastLapLen = 700;
  s.LiputA |= SARJA_A_KIERROSLASKENTA;
  EXPECT_EQ(Otsikkorivi(hyrox_, Malli({Sarake(205)})),
            "<tr class='SARJA'><th>1 km</th>\r\n<th>1.7 km</th>\r\n<th>2.7 km</th>\r\n<th>3.4 km</th>\r\n</tr>\r\n");
}

// The column count follows the laps and stations headed, whatever the lap
// lengths or the station count of the class.
TEST_F(Html_Otsikot, SarakemaaraKierroksistaJaAsemistaKuinOtsikoissa) {
  // A shorter last lap is still one lap.
  sarjat[kierros_].LastLapLen = 1500;
  const Rivimalli kierrokset = Kolme_Ja(Sarake(205, SIJA));
  EXPECT_EQ(Laske_Rivimallin_Sarakkeet(kierros_, &kierrokset), 13);
  EXPECT_EQ(Esiintymia(Otsikkorivi(kierros_, kierrokset), "<th"), 13);
  // The laps of a Hyrox class run phase after phase: 2 x 2 laps.
  Sarja& h = sarjat[hyrox_];
  h.HyroxPhase = 2, h.TotalLaps = 2, h.FirstLapLen = 1000, h.LapLength = 500, h.LastLapLen = 700;
  h.LiputA |= SARJA_A_KIERROSLASKENTA;
  const Rivimalli hyrox_kierrokset = Kolme_Ja(Sarake(205));
  EXPECT_EQ(Laske_Rivimallin_Sarakkeet(hyrox_, &hyrox_kierrokset), 7);
  EXPECT_EQ(Esiintymia(Otsikkorivi(hyrox_, hyrox_kierrokset), "<th"), 7);
  // Two stations of run and station cells.
  const Rivimalli asemat = Kolme_Ja(Sarake(239, SIJA));
  EXPECT_EQ(Laske_Rivimallin_Sarakkeet(hyrox_, &asemat), 7);
  EXPECT_EQ(Esiintymia(Otsikkorivi(hyrox_, asemat), "<th"), 7);
}

TEST_F(Html_Otsikot, SektoritJarjestyksessaPKVHTaiMallinNimilla) {
  int maara = 0;
  EXPECT_EQ(Otsikkorivi(vali_, Malli({Sarake(212)}), &maara),
            "<tr class='SARJA'><th>Punainen</th>\r\n<th>Vihreä</th>\r\n</tr>\r\n");
  EXPECT_EQ(maara, 2);
  WritePrivateProfileString("OmaHTML", "SEKTORI_VIH", "Metsä & suo", ini_polku);
  EXPECT_EQ(Otsikkorivi(vali_, Malli({Sarake(212)})),
            "<tr class='SARJA'><th>Punainen</th>\r\n<th>Metsä &amp; suo</th>\r\n</tr>\r\n");
}

TEST_F(Html_Otsikot, TulossarjaYrityksinTaiRimankorkeuksin) {
  int maara = 0;
  EXPECT_EQ(Otsikkorivi(korkeus_, Malli({Sarake(216)}), &maara),
            "<tr class='SARJA'><th> 150 </th>\r\n<th> 155 </th>\r\n<th> 160 </th>\r\n</tr>\r\n");
  EXPECT_EQ(maara, 3);
  sarjat[pituus_].Kierroksia = 3;
  EXPECT_EQ(Otsikkorivi(pituus_, Malli({Sarake(216)})),
            "<tr class='SARJA'><th> 1 </th>\r\n<th> 2 </th>\r\n<th> 3 </th>\r\n</tr>\r\n");
  // The record keeps 8 attempts: a larger class count heads no empty columns.
  sarjat[pituus_].Kierroksia = 12;
  EXPECT_EQ(Otsikkorivi(pituus_, Malli({Sarake(216)}), &maara),
            "<tr class='SARJA'><th> 1 </th>\r\n<th> 2 </th>\r\n<th> 3 </th>\r\n<th> 4 </th>\r\n<th> 5 </th>\r\n"
            "<th> 6 </th>\r\n<th> 7 </th>\r\n<th> 8 </th>\r\n</tr>\r\n");
  EXPECT_EQ(maara, 8);
  const Rivimalli sarja = Malli({Sarake(216)});
  EXPECT_EQ(Laske_Rivimallin_Sarakkeet(pituus_, &sarja), 8);
  // A running event of athletics has no attempts; other sports one cell.
  sarjat[pituus_].Sporttype_Discipline = 20;
  EXPECT_EQ(Otsikkorivi(pituus_, Malli({Sarake(216)}), &maara), "<tr class='SARJA'></tr>\r\n");
  EXPECT_EQ(maara, 0);
  EXPECT_EQ(Otsikkorivi(vali_, Malli({Sarake(216)})), "<tr class='SARJA'><th>Tulossarja</th>\r\n</tr>\r\n");
}

TEST_F(Html_Otsikot, IlmanSarjaaLaajatKentatOvatYksiSolu) {
  struct Tapaus {
    short kentta;
    const char* teksti;
  };
  for (const Tapaus& t : {Tapaus{204, "Väliajat"}, Tapaus{210, "Matkat"}, Tapaus{211, "Osuudet"},
                          Tapaus{212, "Sektoriajat"}, Tapaus{216, "Tulossarja"}}) {
    int maara = 0;
    const Rivimalli malli = Malli({Sarake(t.kentta)});
    EXPECT_EQ(Otsikkorivi(0, malli, &maara),
              std::string("<tr class='SARJA'><th>") + t.teksti + "</th>\r\n</tr>\r\n")
        << t.kentta;
    EXPECT_EQ(maara, 1) << t.kentta;
    EXPECT_EQ(Laske_Rivimallin_Sarakkeet(-1, &malli), 1) << t.kentta;
  }
}

TEST_F(Html_Otsikot, VaihdotEtuliitteinJaMaalilla) {
  Viestimaali = 1;
  int maara = 0;
  EXPECT_EQ(Otsikkorivi(viesti_, Malli({Sarake(211)}), &maara),
            "<tr class='SARJA'><th>va 2 km</th>\r\n<th>1: 4 km</th>\r\n<th>va 5.5 km</th>\r\n<th>7 km</th>\r\n"
            "</tr>\r\n");
  EXPECT_EQ(maara, 4);
  // Points of a class that is not a relay have no prefix; without points one cell.
  sarjat[viesti_].LiputC &= ~SARJA_C_VIESTIN_SARJA;
  Viestimaali = 0;
  EXPECT_EQ(Otsikkorivi(viesti_, Malli({Sarake(211)})),
            "<tr class='SARJA'><th>2 km</th>\r\n<th>1: 4 km</th>\r\n<th>5.5 km</th>\r\n</tr>\r\n");
  EXPECT_EQ(Otsikkorivi(tyhja_, Malli({Sarake(211)})), "<tr class='SARJA'><th>Osuudet</th>\r\n</tr>\r\n");
}

TEST_F(Html_Otsikot, OsasarjatJaEtappikilpailunVaiheet) {
  EXPECT_EQ(Otsikkorivi(summa_, Malli({Sarake(210)})),
            "<tr class='SARJA'><th>OSA1</th>\r\n<th>OSA2</th>\r\n</tr>\r\n");
  int maara = 0;
  EXPECT_EQ(Otsikkorivi(etappi_, Malli({Sarake(210, SIJA | ERO, 2)}), &maara),
            "<tr class='SARJA'><th> 10.000 km</th><th>Sija</th><th> + Ero</th>\r\n"
            "<th> 15.000 km</th><th>Sija</th><th> + Ero</th>\r\n</tr>\r\n");
  EXPECT_EQ(maara, 6);
  sarjat[etappi_].LiputA |= SARJA_A_MATKAT_METREINA;
  EXPECT_NE(Otsikkorivi(etappi_, Malli({Sarake(210)})).find("<th>5000 m</th>"), std::string::npos);
}

TEST_F(Html_Otsikot, RastitKurssinMukaanJaMaaliBitilla5) {
  int maara = 0;
  EXPECT_EQ(Otsikkorivi(rata_, Malli({Sarake(234, 0, 2)}), &maara),
            "<tr class='SARJA'><th>RC 3</th>\r\n<th>RC 4</th>\r\n</tr>\r\n");
  EXPECT_EQ(maara, 2);
  EXPECT_EQ(Otsikkorivi(rata_, Malli({Sarake(234, MAALI, 2)}), &maara),
            "<tr class='SARJA'><th>RC 3</th>\r\n<th>RC 4</th>\r\n<th>RC 5</th>\r\n</tr>\r\n");
  EXPECT_EQ(maara, 3);
}

TEST_F(Html_Otsikot, HyroxAsematNimineenJaSakkoineen) {
  sarjat[hyrox_].HyroxPhase = 2;
  WritePrivateProfileString("HYROX", "WorkoutSta_1", "SkiErg", ini_polku);
  int maara = 0;
  EXPECT_EQ(Otsikkorivi(hyrox_, Malli({Sarake(239, SIJA | ERO)}), &maara),
            "<tr class='SARJA'><th>Run</th><th>SkiErg</th><th>Penalty</th>\r\n"
            "<th>Run</th><th>WorkoutSta_2</th><th>Penalty</th>\r\n</tr>\r\n");
  EXPECT_EQ(maara, 6);
  // Without the time itself no run heading; with bit 1 the penalty joins the station.
  EXPECT_EQ(Otsikkorivi(hyrox_, Malli({Sarake(239, SIJA | YHDESSA | ERO | EI_AIKAA)}), &maara),
            "<tr class='SARJA'><th>SkiErg(Penalty)</th>\r\n<th>WorkoutSta_2(Penalty)</th>\r\n</tr>\r\n");
  EXPECT_EQ(maara, 2);
  // The penalty below the station closes the station's cell.
  EXPECT_EQ(Otsikkorivi(hyrox_, Malli({Sarake(239, SIJA | ERO | ERO_ALLE | EI_AIKAA)}), &maara),
            "<tr class='SARJA'><th>SkiErg<br><span>Penalty</span></th>\r\n"
            "<th>WorkoutSta_2<br><span>Penalty</span></th>\r\n</tr>\r\n");
  EXPECT_EQ(maara, 2);
  // Classes of other sports have no stations, whatever their sport area holds.
  sarjat[vali_].Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO, sarjat[vali_].Fis_Arvot[0] = 3;
  EXPECT_EQ(Otsikkorivi(vali_, Malli({Sarake(239, SIJA)}), &maara), "<tr class='SARJA'></tr>\r\n");
}

// ---- The heading row and the table's columns agree ------------------------------------

// For every expanded field, part bits and class kinds: the columns counted
// for the class, the heading cells written and the heading row's own count.
TEST_F(Html_Otsikot, SarakemaaraVastaaOtsikkosolujaJokaisellaKentalla) {
  struct Tapaus {
    const char* nimi;
    Rivimalli::Sarake sarake;
    const int* sarja;
    int sarakkeita;  // Laske_Rivimallin_Sarakkeet
    int soluja;      // <th> cells in the file
    int laskettu;    // the heading row's count
  };
  const Tapaus tapaukset[] = {
      {"204 sija ja ero", Sarake(204, SIJA | ERO), &vali_, 12, 12, 12},
      {"204 sija alle", Sarake(204, SIJA | SIJA_ALLE | ERO), &vali_, 9, 9, 9},
      {"204 ero alle", Sarake(204, SIJA | ERO | ERO_ALLE), &vali_, 9, 9, 9},
      {"204 yhdessa", Sarake(204, SIJA | YHDESSA | ERO), &vali_, 9, 9, 9},
      {"204 maali", Sarake(204, MAALI), &vali_, 7, 7, 7},
      {"204 ei pisteita", Sarake(204, SIJA), &tyhja_, 3, 3, 3},
      {"205 kaksi", Sarake(205, SIJA, 2), &kierros_, 7, 7, 7},
      {"205 kaikki", Sarake(205), &kierros_, 8, 8, 8},
      {"210 osasarjat", Sarake(210, ERO), &summa_, 7, 7, 7},
      {"210 etapit", Sarake(210, SIJA), &etappi_, 9, 9, 9},
      {"212 sektorit", Sarake(212), &vali_, 5, 5, 5},
      {"216 yritykset", Sarake(216), &pituus_, 9, 9, 9},
      {"216 korkeudet", Sarake(216), &korkeus_, 6, 6, 6},
      {"216 muu laji", Sarake(216), &vali_, 4, 4, 4},
      {"220 kaikki", Sarake(220), &kierros_, 8, 8, 8},
      {"234 kaikki", Sarake(234, SIJA | ERO), &rata_, 15, 15, 15},
      {"234 kaksi ja maali", Sarake(234, ERO | ERO_ALLE | MAALI, 2), &rata_, 6, 6, 6},
      {"239 hyrox", Sarake(239, SIJA), &hyrox_, 19, 19, 19},
      {"239 hyrox sakoin", Sarake(239, SIJA | ERO), &hyrox_, 27, 27, 27},
      // The interval column heads the N laps its rows write, not N + 1.
      {"220 kaksi", Sarake(220, 0, 2), &kierros_, 5, 5, 5},
      // Interval laps (bit 5) have no finish of their own; a class that is
      // no lap race has no laps; a window wider than the laps run.
      {"205 valit", Sarake(205, MAALI), &kierros_, 8, 8, 8},
      {"205 ei kierroskisa", Sarake(205, MAALI), &vali_, 3, 3, 3},
      {"205 kuusi viidesta", Sarake(205, 0, 6), &kierros_, 8, 8, 8},
      // Controls are controls also in a lap race.
      {"234 kierroskisa", Sarake(234), &kierros_, 3, 3, 3},
      // A stage's place and gap below its value are no cells.
      {"210 etapit sija alle", Sarake(210, SIJA | SIJA_ALLE), &etappi_, 6, 6, 6},
      {"210 etapit ero alle", Sarake(210, SIJA | ERO | ERO_ALLE), &etappi_, 9, 9, 9},
      {"210 etapit kaksi viimeista", Sarake(210, SIJA, 2), &etappi_, 7, 7, 7},
      // Each sector letter is a group of cells.
      {"212 sektorit sijoin", Sarake(212, SIJA), &vali_, 7, 7, 7},
      // Changeovers are the class's own shown points (and the finish).
      {"211 viesti", Sarake(211), &viesti_, 6, 6, 6},
      {"211 viesti maali", Sarake(211, SIJA | MAALI), &viesti_, 11, 11, 11},
      {"211 ei pisteita", Sarake(211), &tyhja_, 4, 4, 4},
      // Stations below the run are lines of its cell; other classes none.
      {"239 hyrox alle", Sarake(239, SIJA | SIJA_ALLE), &hyrox_, 11, 11, 11},
      {"239 hyrox ilman aikaa", Sarake(239, SIJA | EI_AIKAA), &hyrox_, 11, 11, 11},
      {"239 ei hyrox", Sarake(239, SIJA), &vali_, 3, 3, 3},
  };
  for (const Tapaus& t : tapaukset) {
    const Rivimalli malli = Kolme_Ja(t.sarake);
    const int sarja = *t.sarja;
    int laskettu = -1;
    const std::string rivi = Otsikkorivi(sarja, malli, &laskettu);
    EXPECT_EQ(Laske_Rivimallin_Sarakkeet(sarja, &malli), t.sarakkeita) << t.nimi;
    EXPECT_EQ(Esiintymia(rivi, "<th"), t.soluja) << t.nimi << "\n" << rivi;
    EXPECT_EQ(Esiintymia(rivi, "</th>"), t.soluja) << t.nimi << "\n" << rivi;
    EXPECT_EQ(laskettu, t.laskettu) << t.nimi;
  }
}

// A result row keeps to its heading row: the multi-valued column gives as
// many cells as it has headings, so the result after it is under "Tulos".
TEST_F(Html_Otsikot, TulosrivinSolutOsuvatOtsikoidensaAlle) {
  struct Tapaus {
    const char* nimi;
    Rivimalli::Sarake sarake;
    const int* sarja;
    int soluja;  // the cells of both rows: 3 plain, the column's, the result
  };
  const Tapaus tapaukset[] = {
      {"204 sija ja ero", Sarake(204, SIJA | ERO), &vali_, 13},
      {"205 kaksi", Sarake(205, SIJA, 2), &kierros_, 8},
      {"205 valit", Sarake(205, MAALI), &kierros_, 9},
      {"220 kaikki", Sarake(220), &kierros_, 9},
      {"210 osasarjat", Sarake(210, ERO), &summa_, 8},
      {"210 etapit", Sarake(210, SIJA), &etappi_, 10},
      {"211 viesti", Sarake(211), &viesti_, 7},
      {"212 sektorit", Sarake(212), &vali_, 6},
      {"216 yritykset", Sarake(216), &pituus_, 10},
      {"216 muu laji", Sarake(216), &vali_, 5},
      {"234 sija ja ero", Sarake(234, SIJA | ERO), &rata_, 16},
      {"234 kaksi ja maali", Sarake(234, ERO | ERO_ALLE | MAALI, 2), &rata_, 7},
      {"239 hyrox", Sarake(239, SIJA), &hyrox_, 20},
      {"239 ei hyrox", Sarake(239, SIJA), &vali_, 4},
  };
  Maali_Tulostustarkkuus = '=', tulostuksen_historia = 60;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const int sarja = *t.sarja;
    const int k = Jasen(sarja, "Tulos Tuomas");
    ASSERT_GE(k, 0);
    kilpailijat[k]->Totaltime = 3723000, kilpailijat[k]->Rank = 1;
    sarjat[sarja].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    const Rivimalli malli =
        Malli({Sarake(97), Sarake(99), Sarake(102), t.sarake, Sarake(105, 0, 0, 'R')});
    const std::string otsikot = Otsikkorivi(sarja, malli);
    const std::string polku = Polku("rivi.htm");
    const int tiedosto = Luo_Tulostiedosto(polku.c_str());
    ASSERT_GE(tiedosto, 0);
    Kirjoita_Tulosrivi_HTML(tiedosto, k, sarja, 1, &malli, t.soluja, 0, 1, 3723000, MAALIPISTE);
    Sulje_Tulostiedosto(tiedosto, nullptr);
    std::string rivi = Lue_Tiedosto(polku);
    rivi.resize(static_cast<std::size_t>(Muunna_Utf8_Latin1(rivi.data(), static_cast<int>(rivi.size()))));
    EXPECT_EQ(Esiintymia(otsikot, "<th"), t.soluja) << otsikot;
    EXPECT_EQ(Esiintymia(rivi, "<td"), t.soluja) << rivi;
    EXPECT_EQ(Esiintymia(rivi, "</td>"), t.soluja) << rivi;
    // The result is the last cell under the last heading.
    const std::string tulos = "<th style='text-align:right;'>Tulos</th>\n</tr>\r\n";
    ASSERT_GE(otsikot.size(), tulos.size());
    EXPECT_EQ(otsikot.substr(otsikot.size() - tulos.size()), tulos);
    const std::string solu = "<td style='text-align:right;'>1:02:03</td></tr>\r\n";
    ASSERT_GE(rivi.size(), solu.size()) << rivi;
    EXPECT_EQ(rivi.substr(rivi.size() - solu.size()), solu) << rivi;
  }
}

TEST_F(Html_Otsikot, LiitettySarakeLasketaanEdellisenSoluun) {
  const Rivimalli malli = Malli({Sarake(99, 0, 0, 'L'), Sarake(102, 0, 0, 'A'), Sarake(105, 0, 0, 'R')});
  int maara = 0;
  const std::string rivi = Otsikkorivi(vali_, malli, &maara);
  EXPECT_EQ(Laske_Rivimallin_Sarakkeet(vali_, &malli), 2);
  EXPECT_EQ(Esiintymia(rivi, "<th"), 2) << rivi;
  // The appended column is no cell of its own.
  EXPECT_EQ(maara, 2);
  EXPECT_EQ(rivi,
            "<tr class='SARJA'><th style='text-align:left;'>Nimi<br>\n<span>Seura</span></th>\n"
            "<th style='text-align:right;'>Tulos</th>\n</tr>\r\n");
}

TEST_F(Html_Otsikot, SarakemaaraOsasarjoistaJaPistesummasta) {
  Sarja& s = sarjat[summa_];
  s.LiputB = (s.LiputB & ~SARJA_B_SUMMAUS_MASKI) | (SUMMAUS_PISTEET << SARJA_B_SUMMAUS_SIIRTO);
  const Rivimalli malli = Malli({Sarake(210, SIJA)});
  int maara = 0;
  const std::string rivi = Otsikkorivi(summa_, malli, &maara);
  // Two part classes of two cells, one more column each for the points.
  EXPECT_EQ(Laske_Rivimallin_Sarakkeet(summa_, &malli), 6);
  EXPECT_EQ(maara, 6);
  EXPECT_EQ(Esiintymia(rivi, "<th"), 4);
  s.LiputB &= ~SARJA_B_SUMMAUS_MASKI;
  EXPECT_EQ(Laske_Rivimallin_Sarakkeet(summa_, &malli), 4);
}

// Two heats of one round stand as one part class, in the headings, the rows
// and the column count alike.
TEST_F(Html_Otsikot, SarakemaaraEristaKierroksittainKuinOtsikoissa) {
  for (const char* koodi : {"ERA1", "ERA2"}) {
    Sarja& era = sarjat[Tee_Testisarja(koodi)];
    era.SumClass = sarjat[summa_].Cluniqid, era.ClassGroup = 3;
    era.LiputA |= SARJA_A_ERAMUOTOINEN;
    era.LiputB = (era.LiputB & ~SARJA_B_ERAN_TASO_MASKI) | (ERATASO_ALKUERA << SARJA_B_ERAN_TASO_SIIRTO);
  }
  const Rivimalli malli = Malli({Sarake(210, SIJA)});
  int maara = 0;
  const std::string rivi = Otsikkorivi(summa_, malli, &maara);
  EXPECT_EQ(Esiintymia(rivi, "<th"), 6) << rivi;
  EXPECT_EQ(maara, 6);
  EXPECT_EQ(Laske_Rivimallin_Sarakkeet(summa_, &malli), 6);
}

// ---- Stage and part headings ------------------------------------------------------------

TEST_F(Html_Otsikot, EtapinOtsikkoNimestaTaiMatkasta) {
  Rivimalli malli = Malli({Sarake(204)});
  char teksti[OTSIKON_KOKO];
  EXPECT_EQ(Anna_Etapin_Otsikko(2, 4000, &malli, 0, teksti, vali_), 4);
  EXPECT_STREQ(teksti, "4 km");
  EXPECT_EQ(Anna_Etapin_Otsikko(5, MAALIMATKA, &malli, 0, teksti, vali_), 5);
  EXPECT_STREQ(teksti, "10 km");
  malli.enimet = 1;
  WritePrivateProfileString("OmaHTML", "Etappi_2", "Kirkonkylä", ini_polku);
  EXPECT_EQ(Anna_Etapin_Otsikko(2, 4000, &malli, 0, teksti, vali_), 10);
  EXPECT_STREQ(teksti, "Kirkonkylä");
  EXPECT_EQ(Anna_Etapin_Otsikko(3, 6000, &malli, 0, teksti, vali_), 9);
  EXPECT_STREQ(teksti, "Etappi 3 ");
  // In the heading row the names stand for the points' distances.
  EXPECT_EQ(Otsikkorivi(vali_, malli),
            "<tr class='SARJA'><th>Etappi 1 </th>\r\n<th>Kirkonkylä</th>\r\n<th>Etappi 4 </th>\r\n</tr>\r\n");
}

TEST_F(Html_Otsikot, OsanOtsikkoMatkastaEranTasostaTaiKoodista) {
  char teksti[OTSIKON_KOKO];
  const int osa = Tee_Testisarja("M500");
  Sarja& s = sarjat[osa];
  s.Sporttype_Family = LAJI_PIKALUISTELU, s.Distance = 1500;
  EXPECT_EQ(Anna_Osan_Otsikko(1, 0, osa, nullptr, teksti), 10);
  EXPECT_STREQ(teksti, "  1.500 km");
  s.LiputA |= SARJA_A_MATKAT_METREINA;
  Anna_Osan_Otsikko(1, 0, osa, nullptr, teksti);
  EXPECT_STREQ(teksti, "1500 m");

  s.Sporttype_Family = 1, s.LiputA = SARJA_A_ERAMUOTOINEN;
  struct Taso {
    int taso;
    const char* teksti;
  };
  for (const Taso& t : {Taso{1, "Karsinta"}, Taso{2, "Alkuerä"}, Taso{3, "(Jatkoerä)"}, Taso{4, "Neljänneserä"},
                        Taso{5, "Välierä"}, Taso{6, "Finaali"}, Taso{7, "M500"}, Taso{0, "M500"}}) {
    s.LiputB = static_cast<std::uint32_t>(t.taso) << SARJA_B_ERAN_TASO_SIIRTO;
    Anna_Osan_Otsikko(1, 0, osa, nullptr, teksti);
    EXPECT_STREQ(teksti, t.teksti) << t.taso;
  }
  s.LiputA = 0, s.LiputB = 5u << SARJA_B_ERAN_TASO_SIIRTO;
  Anna_Osan_Otsikko(1, 0, osa, nullptr, teksti);
  EXPECT_STREQ(teksti, "M500");

  Rivimalli malli = Malli({Sarake(210)});
  malli.enimet = 1;
  WritePrivateProfileString("OmaHTML", "Etappi_2", "Toinen päivä", ini_polku);
  EXPECT_EQ(Anna_Osan_Otsikko(2, 0, osa, &malli, teksti), 12);
  EXPECT_STREQ(teksti, "Toinen päivä");
  Anna_Osan_Otsikko(1, 0, osa, &malli, teksti);
  EXPECT_STREQ(teksti, "M500");
}

// ---- Counters -----------------------------------------------------------------------------

TEST_F(Html_Otsikot, PistelajitKirjaimetJarjestyksessa) {
  char lajit[8];
  EXPECT_EQ(Sarjan_Valiaikapistelajit(vali_, lajit, sizeof lajit), 2);
  EXPECT_STREQ(lajit, "PV");
  sarjat[vali_].Sector = 'H';
  Piste(vali_, 2).Sektori = 'K';
  EXPECT_EQ(Sarjan_Valiaikapistelajit(vali_, lajit, sizeof lajit), 4);
  EXPECT_STREQ(lajit, "PKVH");
  sarjat[tyhja_].Sector = 'P';
  EXPECT_EQ(Sarjan_Valiaikapistelajit(tyhja_, lajit, sizeof lajit), 0);
  EXPECT_STREQ(lajit, "");
  // A short buffer stays terminated.
  char kaksi[2];
  EXPECT_EQ(Sarjan_Valiaikapistelajit(vali_, kaksi, sizeof kaksi), 4);
  EXPECT_STREQ(kaksi, "P");
}

TEST_F(Html_Otsikot, AikapisteetKierroksistaEtapeistaJaValiajoista) {
  const std::int32_t matkat[] = {1000, 6000, 8500, 11000};
  EXPECT_EQ(Laske_Sarjan_Aikapisteet(kierros_, nullptr, 0), 5);
  // Laps 1, 3 and 4 end at 1 000, 6 000 and 8 500 m; the last lap is the finish.
  EXPECT_EQ(Laske_Sarjan_Aikapisteet(kierros_, matkat, 4), 3);
  const std::int32_t negatiivinen[] = {1000, -1, 6000};
  EXPECT_EQ(Laske_Sarjan_Aikapisteet(kierros_, negatiivinen, 3), 0);

  sarjat[etappi_].Teamsize = 4;
  const std::int32_t etapit[] = {5000, 15000, 20000, 7000};
  EXPECT_EQ(Laske_Sarjan_Aikapisteet(etappi_, etapit, 4), 2);
  EXPECT_EQ(Laske_Sarjan_Aikapisteet(etappi_, nullptr, 0), 0);
  sarjat[etappi_].Teamsize = 1;
  EXPECT_EQ(Laske_Sarjan_Aikapisteet(etappi_, etapit, 4), 0);

  const std::int32_t valiajat[] = {4000, 6000, 9000};
  EXPECT_EQ(Laske_Sarjan_Aikapisteet(vali_, nullptr, 0), 4);
  EXPECT_EQ(Laske_Sarjan_Aikapisteet(vali_, valiajat, 3), 2);
  EXPECT_EQ(Laske_Sarjan_Aikapisteet(tyhja_, nullptr, 0), 0);
  sarjat[vali_].Intermedpoints = 48;
  EXPECT_EQ(Laske_Sarjan_Aikapisteet(vali_, nullptr, 0), 0);
  sarjat[vali_].Intermedpoints = 4;
}

TEST_F(Html_Otsikot, KisansiirronTietuemaara) {
  // Competitors by the classes' counts: 2 lap, 1 stage, 2 high jump; points: 4 + 3 + 1 + 1.
  sarjat[kierros_].Athletes = 2, sarjat[etappi_].Athletes = 1, sarjat[korkeus_].Athletes = 2;
  EXPECT_EQ(Laske_Kisan_Tietuemaarat(), 14);
  // A class out of use counts nothing.
  sarjat[viesti_].Seqno = 0;
  EXPECT_EQ(Laske_Kisan_Tietuemaarat(), 11);
  // Shooting places of a class of record type 2.
  sarjat[tyhja_].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  ASSERT_GE(Lisaa_Ammuntapaikka(tyhja_, 1500, 1), 0);
  ASSERT_GE(Lisaa_Ammuntapaikka(tyhja_, 3000, 0), 0);
  sarjat[tyhja_].ClassPenaltyPoints = 2;
  EXPECT_EQ(Laske_Kisan_Tietuemaarat(), 13);
  // Time records of the competitors.
  const int a = Jasen(tyhja_, "Ajallinen");
  sarjat[tyhja_].Athletes = 1;
  ASSERT_EQ(Aseta_Aikatietue(a, 2000, 36000000, AT_VALIAIKA), 1);
  ASSERT_EQ(Aseta_Aikatietue(a, 1, 36100000, AT_KIERROS), 1);
  EXPECT_EQ(Laske_Kisan_Tietuemaarat(), 16);
  // In a series competition the list holds part results, not time records.
  osakisojen_maara = 2;
  EXPECT_EQ(Laske_Kisan_Tietuemaarat(), 14);
}

TEST_F(Html_Otsikot, RadanRastimaaraPuolipisteista) {
  EXPECT_EQ(Radan_Rastimaara(rata_), 4);
  EXPECT_EQ(Radan_Rastimaara(vali_), 0);
  EXPECT_EQ(Radan_Rastimaara(0), 0);
  Kopioi_Teksti_Kenttaan(sarjat[rata_].ClassTrack, "Rata B", sizeof sarjat[rata_].ClassTrack);
  EXPECT_EQ(Radan_Rastimaara(rata_), 0);
}

}  // namespace
