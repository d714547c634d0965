// The column-value formatter: every field number of one known race, the
// rules of ranks, results and gaps, flag and logo cells, escaping in pages,
// the writers' own leader memory and race data left as it was.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "classes/kommentit.h"
#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "racedata/rivimallit.h"
#include "publish/sarakearvot.h"
#include "platform/profile.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "results/listatekstit.h"
#include "support/testikansio.h"

namespace {

// The settings the formatter reads, as a fixture puts them back.
struct Asetukset {
  unsigned char tulosta_ff, tarkka, kokonaisluvut, liput, logot;
  char plussa, merkki;
  std::uint8_t muoto;
  int linkki, hirvimalli;
  double pisteet;
  std::string lippupolku, logotiedosto;

  static Asetukset Nykyiset() {
    return {TulostaFF, Tarkkasyntaika, Pisteetkokonaislukuina, flags, logos, Plussaero, aikamerkki, flagsformat,
            logolink, hirvitulosmalli, johtajan_pisteet, flags_path, logo_file};
  }
  void Palauta() const {
    TulostaFF = tulosta_ff, Tarkkasyntaika = tarkka, Pisteetkokonaislukuina = kokonaisluvut, flags = liput;
    logos = logot, Plussaero = plussa, aikamerkki = merkki, flagsformat = muoto, logolink = linkki;
    hirvitulosmalli = hirvimalli, johtajan_pisteet = pisteet;
    std::snprintf(flags_path, sizeof flags_path, "%s", lippupolku.c_str());
    std::snprintf(logo_file, sizeof logo_file, "%s", logotiedosto.c_str());
  }
};

class Sarakearvot : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    alku_ = Asetukset::Nykyiset();
    TulostaFF = 1, Tarkkasyntaika = 0, Pisteetkokonaislukuina = 0, flags = 0, logos = 0;
    Plussaero = '+', aikamerkki = '.', flagsformat = 0, logolink = 1, hirvitulosmalli = 29;
    johtajan_pisteet = 0;
    flags_path[0] = '\0', logo_file[0] = '\0';
    Oletuskonteksti() = Muotoilukonteksti{};
    Tee_Kisa();
  }
  void TearDown() override {
    asetustiedosto[0] = '\0';
    alku_.Palauta();
    Oletuskonteksti() = Muotoilukonteksti{};
    Kisatesti::TearDown();
  }

  // Class 1 "H21", ranked by time, and its competitor A with known values.
  void Tee_Kisa() {
    sarja_ = Tee_Testisarja("H21");
    ASSERT_EQ(sarja_, 1);
    Sarja& s = sarjat[sarja_];
    s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.LiputC = SARJA_C_MATKA_METREINA;
    s.Leader = 3600000;
    s.Racedate_Year = 2026, s.Racedate_Month = 6, s.Racedate_Day = 7;
    s.BestSeqFields_First = 105, s.BestSeqFields_Second = 0;
    s.Precision = '>';
    s.Sector = 3, s.PointGroup = 4, s.Heat = 2, s.Intermedpoints = 2, s.TotalLaps = 10;
    Kopioi_Teksti_Kenttaan(s.Classname, "Miehet 21", sizeof s.Classname);
    Kopioi_Teksti_Kenttaan(s.ClassTrack, "Rata A", sizeof s.ClassTrack);
    std::memcpy(s.Technique, "\0V\0\0", 4);  // an unset first byte
    s.Distance = 10000;
    s.Firststart = 36000000;
    s.Interval = 30, s.Parallel = 2;
    s.Fee = 12.5;
    s.ClassFastetsTime = 3600000;
    s.Sporttype_Family = 1, s.Sporttype_Discipline = 2;

    a_ = Lisaa_Kilpailija(sarja_, 5, "Matti Tapio Virtanen", 0);
    ASSERT_GE(a_, 0);
    Kilpailija& k = *kilpailijat[a_];
    Kopioi_Teksti_Kenttaan(k.Clubname, "Kiri 2", sizeof k.Clubname);
    Kopioi_Teksti_Kenttaan(k.Nation, "FIN", sizeof k.Nation);
    Kopioi_Teksti_Kenttaan(k.Fiscode, "3456789", sizeof k.Fiscode);
    Kopioi_Teksti_Kenttaan(k.Info, "YC varoitus", sizeof k.Info);
    std::memset(k.Course, 0, sizeof k.Course);
    std::memset(k.Tag, 0, sizeof k.Tag);
    std::memset(k.Transponder2, 0, sizeof k.Transponder2);
    Pakkaa_Lisenssi(k.Lisence, "12345", 5);
    k.Yearofbirth = 1990, k.Monthofbirth = 3, k.Dayofbirth = 5;
    k.Gender = 'M';
    k.Timepoints = 12.5f, k.Statresult = 0, k.Rankpoints = 0, k.Points = 0;
    k.Parts = 2, k.RaceDays = 1, k.Changes = 0, k.Legno = 0, k.TeamID = 0, k.Drawslot = 7;
    k.Starttime = 36000000, k.Finishtime = 39600000, k.Totaltime = 3600000, k.Penalty = 0;
    k.Flags = TILA_TODELLINEN_LAHTOAIKA;
    k.Rank = 1, k.Rounds = 3, k.Lane = 255, k.Pair = 0;
    s.Athletes = 1;
  }

  // The field of competitor A as a layout column without options shows it.
  std::string Arvo(int kentta, int kilpailija = -2, int sarja = -2, char tarkkuus = '>', int sija = 0, int html = 0,
                   int tyhja_nolla = 0, int viiva = 0, Muotoilukonteksti* konteksti = nullptr) {
    if (kilpailija == -2) kilpailija = a_;
    if (sarja == -2) sarja = sarja_;
    const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
    std::vector<char> puskuri(PITKAN_SARAKEARVON_KOKO, '#');
    const int n = Muotoile_Kentan_Arvo(kentta, puskuri.data(), kilpailija, sarja, tarkkuus, sija, html, tyhja_nolla,
                                       viiva, k != nullptr ? k->Totaltime : 0, konteksti);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, SARAKEARVON_KOKO);
    return std::string(puskuri.data(), static_cast<std::size_t>(n < 0 ? 0 : n));
  }

  // Another competitor of the class; its record zeroed but for the class.
  Kilpailija& Lisaa(int sarja, int numero, const char* nimi, int* karsina) {
    *karsina = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(*karsina, 0);
    return *kilpailijat[*karsina < 0 ? a_ : *karsina];
  }

  Asetukset alku_{};
  int sarja_ = -1;
  int a_ = -1;
};

struct Tapaus {
  int kentta;
  const char* odotettu;
};

// Every field number of competitor A in class H21 (ranked by time, record
// type 0), no place, not a page, neither option.
TEST_F(Sarakearvot, JokainenKenttanumeroTaulukosta) {
  const Tapaus tapaukset[] = {
      {1, "FIN"}, {12, "3456789"}, {14, "1990"}, {15, "M"}, {16, ""}, {17, "12,500"},
      {21, " "},  // a zero time is "0", shown blank
      {22, "0,000"}, {25, ""}, {26, ""}, {27, "2"}, {28, "Rata A"}, {29, ""}, {30, "YC varoitus"},
      {32, "1"}, {33, " "}, {48, "1:00:00.0"}, {49, "1"}, {50, "2026-06-07"}, {51, "105-0"}, {52, "62"},
      {53, "3"}, {54, "4"}, {55, " "}, {56, " "}, {57, "2"}, {58, " "}, {60, " - "}, {65, "1"}, {66, "H21"},
      {67, " - "}, {68, "1"}, {69, "Miehet 21"}, {70, "V"}, {71, "10 km"}, {72, "10:00:00.000"}, {73, "1"},
      {74, "30"}, {75, "2"}, {76, "12,50"}, {77, "0,00"}, {78, " "},
      {79, "A=00000004 B=00000000 C=0000800000000000"}, {80, "Rata A"}, {84, "1:00:00.0"}, {85, " "},
      {86, "2"}, {87, " "}, {88, " "}, {89, " "}, {90, " "}, {91, " "}, {92, "10"}, {93, "1.002"}, {94, ""},
      {95, " "}, {97, "5"}, {98, "H21"}, {99, "Matti Tapio Virtanen"}, {100, " "}, {101, "12345"},
      {102, "Kiri 2"}, {103, "10:00:00.000"}, {104, "11:00:00.000"}, {105, "1:00:00.0"}, {106, " "},
      {107, " "}, {108, "7"}, {109, "00002000"}, {110, ""}, {111, "0,000"}, {112, "1:00:00.0"}, {113, ""},
      {114, "3"}, {116, "Not OK"}, {117, " "}, {118, " "}, {200, ""},
      {201, " 10.000"},  // 10 km in an hour
      {202, " "}, {203, ""}, {208, "1.00.00,0"}, {209, "1.00.00,0"}, {214, " 6.00,0"}, {215, ""},
      {218, " N/A "},  // no split before the finish
      {226, "Logo"},
      {229, "7"}, {230, "Tapio Virtanen"}, {231, "Matti"}, {236, " "},
  };
  // Sport fields of other record types, unused numbers and those the row
  // writers expand themselves are empty.
  const int tyhjat[] = {2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  13,  18,  19,  20,  23,  24,  31,
                        34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  59,  61,  62,
                        63,  64,  81,  82,  83,  96,  115, 119, 150, 199, 204, 205, 206, 207, 210, 211, 212,
                        213, 216, 217, 219, 220, 221, 222, 223, 224, 225, 227, 228, 232, 233, 234, 235, 0,
                        237, 240, -1};
  std::vector<bool> nahty(241, false);
  for (const Tapaus& t : tapaukset) {
    EXPECT_EQ(Arvo(t.kentta), t.odotettu) << "kenttä " << t.kentta;
    nahty[t.kentta] = true;
  }
  std::vector<int> kaikki_tyhjat(std::begin(tyhjat), std::end(tyhjat));
  for (int kentta = 120; kentta <= 198; ++kentta) kaikki_tyhjat.push_back(kentta);
  for (int kentta : kaikki_tyhjat) {
    EXPECT_EQ(Arvo(kentta), "") << "kenttä " << kentta;
    EXPECT_EQ(Arvo(kentta, -2, -2, '>', 0, 0, 0, 1), "-") << "kenttä " << kentta;
    if (kentta >= 0 && kentta <= 240) nahty[kentta] = true;
  }
  for (int kentta = 1; kentta <= 236; ++kentta) EXPECT_TRUE(nahty[kentta]) << "kenttä " << kentta << " puuttuu";
}

// The fields of a sport's own record part, in a class of that record type.
TEST_F(Sarakearvot, LajikohtaisetKentat) {
  Sarja& s = sarjat[sarja_];
  Kilpailija& k = *kilpailijat[a_];
  struct Lajitapaus {
    int tyyppi;
    int kentta;
    const char* odotettu;
  };
  // Type 1: FIS points, race points, heat plan.
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  s.Schema = 4, s.Jatkoon_Sijoilta = 2, s.Jatkoon_Ajoilta = 3;
  k.Fispoints = 45.5f, k.Racepoints = 12.25f;
  k.Flags |= TILA_DISTANSSIPISTEET;
  EXPECT_EQ(Arvo(13), "45.50 D");
  EXPECT_EQ(Arvo(20), "12.25");
  EXPECT_EQ(Arvo(61), "HS:2:3");
  s.Schema = 9;
  EXPECT_EQ(Arvo(61), "30:2:3");
  k.Flags = (k.Flags & ~TILA_DISTANSSIPISTEET) | TILA_SPRINTIN_PISTEET;
  EXPECT_EQ(Arvo(13), "45.50 S");
  s.LiputB = SARJATYYPPI_VIESTIJOUKKUE;  // a relay shows the bare points
  EXPECT_EQ(Arvo(13), "45.50");
  s.LiputB = 0;
  k.Fispoints = 0;
  EXPECT_EQ(Arvo(13, -2, -2, '>', 0, 0, 1, 1), "-");

  // Type 2: penalties.
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  s.ClassPenaltyPoints = 4, s.PenaltyBaseValue = 150;
  k.Penalties_got = 5, k.Penalties_done = 3;
  const Lajitapaus sakot[] = {{2, 23, "5"}, {2, 24, "3"}, {2, 82, "4"}, {2, 83, "150"}, {2, 207, "2"}};
  for (const Lajitapaus& t : sakot) EXPECT_EQ(Arvo(t.kentta), t.odotettu) << "kenttä " << t.kentta;

  // Type 3: moose skiing, the station of the first set 12, of the second none.
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIRVENHIIHTO;
  s.Basepoints = 300;
  k.FirControl = 12, k.FirEstimate1 = 140, k.FirEstimate2 = 210, k.FirShooting = 8;
  k.SecControl = 0, k.SecEstimate1 = 99, k.SecEstimate2 = 98, k.SecShooting = 6;
  k.FirEstPoints = 17, k.SecEstPoints = -4;
  const Lajitapaus hirvi[] = {{3, 2, "12"}, {3, 3, "140"}, {3, 4, "210"}, {3, 5, "8"},   {3, 6, " - "},
                              {3, 7, " N/A "}, {3, 8, " N/A "}, {3, 9, "6"}, {3, 18, "17"}, {3, 19, "-4"},
                              {3, 81, "300"}};
  for (const Lajitapaus& t : hirvi) EXPECT_EQ(Arvo(t.kentta), t.odotettu) << "kenttä " << t.kentta;
  // The compact layout: the estimate less the station's correct distance
  // (the station table gives 0 until it is read).
  hirvitulosmalli = 28;
  EXPECT_EQ(Arvo(3), "140 m");

  // Type 5: athletics.
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
  s.Tuuli = -12, s.Riman_Korkeus = 185, s.Kierros = 2, s.Kierroksia = 3, s.Finalisteja = 8;
  k.PersonBest = 754000;
  EXPECT_EQ(Arvo(59), "-12;185;2;3;8");
  EXPECT_EQ(Arvo(31), "12:34.0");
  s.LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  k.PersonBest = 1234;
  EXPECT_EQ(Arvo(31), "12.34");

  // Hyrox family: its phases.
  s.Sporttype_Family = LAJI_HYROX;
  s.HyroxPhase = 8;
  EXPECT_EQ(Arvo(47), "8");
}

// The one-character "0" rule and the blank-zero option.
TEST_F(Sarakearvot, NollaJaTyhjaArvo) {
  kilpailijat[a_]->Bib = 0;
  EXPECT_EQ(Arvo(97, -2, -2, '>', 0, 0, 0, 1), "-");
  EXPECT_EQ(Arvo(97), " ");
  EXPECT_EQ(Arvo(111, -2, -2, '>', 0, 0, 1, 0), "");
  EXPECT_EQ(Arvo(111, -2, -2, '>', 0, 0, 1, 1), "-");
  EXPECT_EQ(Arvo(111), "0,000");
  sarjat[sarja_].LiputA |= SARJA_A_KOKONAISLUVUT;
  kilpailijat[a_]->Points = 12.75f;
  EXPECT_EQ(Arvo(111), "  12");
  // Neither competitor nor class: nothing, not even the dash.
  char puskuri[SARAKEARVON_KOKO] = "x";
  EXPECT_EQ(Muotoile_Kentan_Arvo(97, puskuri, -1, -1, '>', 0, 0, 0, 1, 0), 0);
  // The class header's own index.
  EXPECT_EQ(Arvo(49, -1, 0), "00");
  EXPECT_EQ(Arvo(60, -1, sarja_), " - ");
}

// The result, rank and gap of a competitor waiting for the finish camera,
// of one without a result, and of one without a rank yet.
TEST_F(Sarakearvot, TulosSijaJaKamera) {
  Kilpailija& k = *kilpailijat[a_];
  k.Flags |= TILA_ODOTTAA_MAALIKAMERAA;
  EXPECT_EQ(Arvo(105), "Photo");
  EXPECT_EQ(Arvo(110, -2, -2, '>', 2), "FF");
  EXPECT_EQ(Arvo(200, -2, -2, '>', 2), "FF");
  TulostaFF = 0;
  EXPECT_EQ(Arvo(105), "1:00:00.0");
  EXPECT_EQ(Arvo(110, -2, -2, '>', 2), "2.");

  k.Flags = TILA_EI_LOPPUTULOSTA | TILA_DNF;
  EXPECT_EQ(Arvo(105), "DNF");
  EXPECT_EQ(Arvo(200, -2, -2, '>', 2), "");
  // A result value of another reading is shown as a result.
  char puskuri[SARAKEARVON_KOKO];
  const int n = Muotoile_Kentan_Arvo(105, puskuri, a_, sarja_, '>', 0, 0, 0, 0, 1234);
  EXPECT_EQ(std::string(puskuri, static_cast<std::size_t>(n)), "1:00:00.0");

  k.Flags = 0, k.Rank = 0;
  EXPECT_EQ(Arvo(110, -2, -2, '>', 3), "(3)");
  sarjat[sarja_].LiputA |= SARJA_A_VALMIS;
  k.Flags = TILA_EI_LOPPUTULOSTA | TILA_DSQ;
  EXPECT_EQ(Arvo(110, -2, -2, '>', 3), "DSQ");
  k.Rank = 4, k.Flags = 0;
  EXPECT_EQ(Arvo(110, -2, -2, '>', 3), "3.");
  // No place given, the class not complete: the stored rank once final.
  sarjat[sarja_].LiputA &= ~SARJA_A_VALMIS;
  EXPECT_EQ(Arvo(110), "");
  k.Flags = TILA_EI_LOPPUTULOSTA;
  EXPECT_EQ(Arvo(110), "4.");
  k.Flags = TILA_RAL;
  EXPECT_EQ(Arvo(110), "RAL");
  sarjat[sarja_].Sporttype_Family = LAJI_KUNTOILU;
  EXPECT_EQ(Arvo(110, -2, -2, '>', 3), "");
  EXPECT_EQ(Arvo(105), "");
}

// Field 203: the place-1 row shows the result and becomes the leader of the
// rows after it; the class record's Leader stays as it was.
TEST_F(Sarakearvot, TulosJaEroJohtajaan) {
  sarjat[sarja_].Leader = 0;
  int b = -1, c = -1;
  Kilpailija& kb = Lisaa(sarja_, 6, "Toinen", &b);
  Kilpailija& kc = Lisaa(sarja_, 7, "Kolmas", &c);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  kilpailijat[a_]->Totaltime = 3600000;
  kb.Totaltime = 3607400;  // 7.4 s behind
  kc.Totaltime = 3600000;  // the same time
  Muotoilukonteksti sivu;
  EXPECT_EQ(Arvo(203, a_, sarja_, '>', 1, 1, 0, 0, &sivu), "1:00:00.0");
  EXPECT_EQ(sarjat[sarja_].Leader, 0u);
  EXPECT_EQ(Arvo(203, b, sarja_, '>', 2, 1, 0, 0, &sivu), "&nbsp;&nbsp;+7.4");
  EXPECT_EQ(Arvo(203, c, sarja_, '>', 2, 1, 0, 0, &sivu), "&nbsp;&nbsp;");
  EXPECT_EQ(Arvo(48, -1, sarja_, '>', 0, 0, 0, 0, &sivu), "1:00:00.0");

  Muotoilukonteksti lista;
  EXPECT_EQ(Arvo(203, a_, sarja_, '>', 1, 0, 0, 0, &lista), "1:00:00.0");
  EXPECT_EQ(Arvo(203, b, sarja_, '>', 2, 0, 0, 0, &lista), "+7.4");
  EXPECT_EQ(Arvo(203, c, sarja_, '>', 2, 0, 0, 0, &lista), "");
  EXPECT_EQ(Arvo(200, b, sarja_, '>', 2, 0, 0, 0, &lista), "+7.4");
  // Without a place-1 row of its own the writer reads the class record.
  Muotoilukonteksti uusi;
  EXPECT_EQ(Arvo(200, b, sarja_, '>', 2, 0, 0, 0, &uusi), "+1:00:07.4");
}

// A lap-count class ranked by rounds, more is better.
TEST_F(Sarakearvot, KierroksiaVajaa) {
  Sarja& s = sarjat[sarja_];
  s.BestSeqFields_First = JARJESTYSKENTTA_KIERROKSET;
  s.LiputA |= SARJA_A_SUUREMPI_PAREMPI;
  int b = -1;
  Kilpailija& kb = Lisaa(sarja_, 6, "Toinen", &b);
  ASSERT_GE(b, 0);
  kilpailijat[a_]->Rounds = 12;
  kb.Rounds = 10;
  kb.Totaltime = 3500000;
  Muotoilukonteksti lista;
  EXPECT_EQ(Arvo(203, a_, sarja_, '>', 1, 0, 0, 0, &lista), "12");
  EXPECT_EQ(Arvo(200, b, sarja_, '>', 2, 0, 0, 0, &lista), "+2 Vajaa");
  EXPECT_EQ(Arvo(200, b, sarja_, '>', 2, 1, 0, 0, &lista), "&nbsp;+2 Vajaa");
  // The operator's label may be long: the gap is cut to the room and its
  // length tells what was written, for a caller that takes the text by it.
  ASSERT_TRUE(WritePrivateProfileString(kielisivu, "VAJAA", std::string(120, 'v').c_str(), ini_polku));
  char puskuri[SARAKEARVON_KOKO];
  const int n = Ero_Tekstiksi(sarja_, b, 0, 0, puskuri, 1, 2, '>', &lista);
  EXPECT_EQ(n, SARAKEARVON_KOKO - 1);
  EXPECT_EQ(std::strlen(puskuri), static_cast<std::size_t>(SARAKEARVON_KOKO - 1));
  EXPECT_EQ(std::string(puskuri, 10), "&nbsp;+2 v");
  WritePrivateProfileString(kielisivu, "VAJAA", nullptr, ini_polku);
}

// Points gaps: larger is better, the leader's points remembered at place 1.
TEST_F(Sarakearvot, PisteEro) {
  Sarja& s = sarjat[sarja_];
  s.BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
  s.LiputA = SARJA_A_SUUREMPI_PAREMPI;
  int b = -1;
  Kilpailija& kb = Lisaa(sarja_, 6, "Toinen", &b);
  ASSERT_GE(b, 0);
  kilpailijat[a_]->Points = 95.5f;
  kb.Points = 90.25f;
  Muotoilukonteksti lista;
  EXPECT_EQ(Arvo(203, a_, sarja_, '>', 1, 0, 0, 0, &lista), "95.500");
  EXPECT_EQ(Arvo(203, b, sarja_, '>', 2, 0, 0, 0, &lista), "+  5.250");
  EXPECT_EQ(Arvo(105, b), "90.250");
  s.LiputA |= SARJA_A_KOKONAISLUVUT;
  EXPECT_EQ(Arvo(200, b, sarja_, '>', 2, 1, 0, 0, &lista), "&nbsp;+5");
}

TEST_F(Sarakearvot, SyntymaaikaJaNimenOsat) {
  Tarkkasyntaika = 1;
  EXPECT_EQ(Arvo(14), "1990- 3- 5");
  kilpailijat[a_]->Dayofbirth = 0;
  EXPECT_EQ(Arvo(14), "1990");
  kilpailijat[a_]->Yearofbirth = 0;
  EXPECT_EQ(Arvo(14, -2, -2, '>', 0, 0, 1, 0), "");
  Kopioi_Teksti_Kenttaan(kilpailijat[a_]->Name, "Virtanen", sizeof kilpailijat[a_]->Name);
  EXPECT_EQ(Arvo(230), "Virtanen");
  EXPECT_EQ(Arvo(231), "Virtanen");
  Kopioi_Teksti_Kenttaan(kilpailijat[a_]->Name, "Anna Maria  Lahti", sizeof kilpailijat[a_]->Name);
  EXPECT_EQ(Arvo(230), "Maria");
  EXPECT_EQ(Arvo(231), "Anna");
}

TEST_F(Sarakearvot, LippukuvaJaLogo) {
  flags = 1, flagsformat = 2;
  std::snprintf(flags_path, sizeof flags_path, "flags/");
  char puskuri[PITKAN_SARAKEARVON_KOKO];
  const int n = Kirjoita_Lippukuva(puskuri, kilpailijat[a_]->Nation);
  EXPECT_EQ(std::string(puskuri, static_cast<std::size_t>(n)), "<img src='flags/FIN.png' alt='FIN' class='lippu'>");
  EXPECT_EQ(Arvo(1, -2, -2, '>', 0, 1), "<img src='flags/FIN.png' alt='FIN' class='lippu'>");
  EXPECT_EQ(Arvo(226, -2, -2, '>', 0, 1), "<img src='flags/FIN.png' alt='FIN' class='lippu'>");
  EXPECT_EQ(Arvo(1), "FIN");  // not a page
  flagsformat = 0;
  EXPECT_EQ(Arvo(1, -2, -2, '>', 0, 1), "<img src='flags/FIN.gif' alt='FIN' class='lippu'>");
  flags_path[0] = '\0';
  EXPECT_EQ(Kirjoita_Lippukuva(puskuri, kilpailijat[a_]->Nation), 0);
  EXPECT_EQ(Arvo(1, -2, -2, '>', 0, 1), "FIN");
  EXPECT_EQ(Arvo(226, -2, -2, '>', 0, 1), "Logo");

  // Logos keyed by club name; a team's number 1-14 is not part of the key.
  flags = 0, logos = 1, logolink = 102;
  std::snprintf(logo_file, sizeof logo_file, "%s", Polku("logot.txt").c_str());
  EXPECT_EQ(Hae_Logo(puskuri, a_), -1);  // no file yet
  {
    std::ofstream f(Polku("logot.txt"), std::ios::binary);
    f << "lyhyt\r\nKIRI;<img src='kiri.png'>   \r\nKiri 15;x <img src='k15.png'>\r\n";
  }
  struct Logotapaus {
    const char* seura;
    int joukkue;
    const char* odotettu;
  } tapaukset[] = {{"Kiri 2", 3, "<img src='kiri.png'>"},
                   {"Kiri 12", 3, "<img src='kiri.png'>"},
                   {"Kiri 15", 3, "<img src='k15.png'>"},
                   {"Kiri 2", 0, ""}};  // not a team: "Kiri 2" is its own key
  for (const Logotapaus& t : tapaukset) {
    Kopioi_Teksti_Kenttaan(kilpailijat[a_]->Clubname, t.seura, sizeof kilpailijat[a_]->Clubname);
    kilpailijat[a_]->TeamID = static_cast<std::uint16_t>(t.joukkue);
    const int m = Hae_Logo(puskuri, a_);
    EXPECT_EQ(m < 0 ? std::string() : std::string(puskuri, static_cast<std::size_t>(m)), t.odotettu) << t.seura;
  }
  kilpailijat[a_]->TeamID = 3;
  Kopioi_Teksti_Kenttaan(kilpailijat[a_]->Clubname, "Kiri 2", sizeof kilpailijat[a_]->Clubname);
  EXPECT_EQ(Arvo(1, -2, -2, '>', 0, 1), "<img src='kiri.png'>");
  logolink = 97;
  EXPECT_EQ(Hae_Logo(puskuri, a_), -2);
  logolink = 102;
  std::memset(kilpailijat[a_]->Clubname, ' ', sizeof kilpailijat[a_]->Clubname);
  EXPECT_EQ(Hae_Logo(puskuri, a_), -2);
}

// Race data in a page is escaped; elsewhere it keeps its bytes.
TEST_F(Sarakearvot, SivulleKirjoitettavatMerkitKoodataan) {
  Kilpailija& k = *kilpailijat[a_];
  Kopioi_Teksti_Kenttaan(k.Name, "O'Neil & <Sons> \"X\"", sizeof k.Name);
  EXPECT_EQ(Arvo(99, -2, -2, '>', 0, 1), "O&apos;Neil &amp; &lt;Sons&gt; &quot;X&quot;");
  EXPECT_EQ(Arvo(99), "O'Neil & <Sons> \"X\"");
  EXPECT_EQ(Arvo(97, -2, -2, '>', 0, 1), "5");
  // Info's warning cards are markup of their own.
  EXPECT_EQ(Arvo(30, -2, -2, '>', 0, 1), "<span class='keltainen'>YC</span>");
  Kopioi_Teksti_Kenttaan(k.Info, "RC", sizeof k.Info);
  EXPECT_EQ(Arvo(30, -2, -2, '>', 0, 1), "<span class='punainen'>RC</span>");
  Kopioi_Teksti_Kenttaan(k.Info, "<b>", sizeof k.Info);
  EXPECT_EQ(Arvo(30, -2, -2, '>', 0, 1), "&lt;b&gt;");
  // A nation code in the two attribute values of the flag.
  flags = 1, flagsformat = 1;
  std::snprintf(flags_path, sizeof flags_path, "f/");
  Kopioi_Teksti_Kenttaan(k.Nation, "A'B", sizeof k.Nation);
  EXPECT_EQ(Arvo(1, -2, -2, '>', 0, 1), "<img src='f/A&apos;B.jpg' alt='A&apos;B' class='lippu'>");
  // An escaped long text is cut before an entity, never inside one.
  Kopioi_Teksti_Kenttaan(k.Name, "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&", sizeof k.Name);
  const std::string nimi = Arvo(99, -2, -2, '>', 0, 1);
  EXPECT_EQ(nimi.size(), 125u);
  EXPECT_EQ(nimi.substr(nimi.size() - 5), "&amp;");
}

// Formatting every field of every row, in pages and not, at every place,
// leaves the class and competitor records byte for byte as they were.
TEST_F(Sarakearvot, MuotoiluEiMuutaKisanTietoja) {
  int b = -1;
  Kilpailija& kb = Lisaa(sarja_, 6, "Toinen", &b);
  ASSERT_GE(b, 0);
  kb.Totaltime = 3700000;
  kb.Lane = 251;
  sarjat[sarja_].Leader = 0;
  sarjat[sarja_].Startplace = 0;
  const std::size_t tavuja = static_cast<std::size_t>(MaximiSarjat) * sizeof(Sarja);
  const std::vector<unsigned char> sarjat_ennen(reinterpret_cast<unsigned char*>(sarjat),
                                                reinterpret_cast<unsigned char*>(sarjat) + tavuja);
  const std::vector<unsigned char> a_ennen(reinterpret_cast<unsigned char*>(kilpailijat[a_]),
                                           reinterpret_cast<unsigned char*>(kilpailijat[a_]) + sizeof(Kilpailija));
  const std::vector<unsigned char> b_ennen(reinterpret_cast<unsigned char*>(kilpailijat[b]),
                                           reinterpret_cast<unsigned char*>(kilpailijat[b]) + sizeof(Kilpailija));
  Muotoilukonteksti lista;
  for (int html = 0; html <= 1; ++html)
    for (int kilpailija : {a_, b})
      for (int sija = 0; sija <= 2; ++sija)
        for (int kentta = 1; kentta <= 236; ++kentta) {
          char puskuri[PITKAN_SARAKEARVON_KOKO];
          Muotoile_Kentan_Arvo(kentta, puskuri, kilpailija, sarja_, '>', kilpailija == a_ ? 1 : sija, html, 0, 0,
                               kilpailijat[kilpailija]->Totaltime, &lista);
        }
  EXPECT_TRUE(std::memcmp(sarjat_ennen.data(), sarjat, tavuja) == 0);
  EXPECT_TRUE(std::memcmp(a_ennen.data(), kilpailijat[a_], sizeof(Kilpailija)) == 0);
  EXPECT_TRUE(std::memcmp(b_ennen.data(), kilpailijat[b], sizeof(Kilpailija)) == 0);
  EXPECT_EQ(Arvo(78, -1, sarja_, '>', 0, 0, 1, 0), "");  // the blank-zero option hides an unset start place
  EXPECT_EQ(Arvo(117, b), " ");
}

// Two writers on two threads, each with its own leader: their place-1 and
// place-2 rows interleave (a, b, a, b) and each gap is to its own leader.
class Kaksi_Kirjoittajaa {
 public:
  void Odota_Vuoroa(int vuoro) {
    std::unique_lock<std::mutex> lukko(mutex_);
    ehto_.wait(lukko, [&] { return vuoro_ == vuoro; });
  }
  void Seuraava() {
    {
      std::lock_guard<std::mutex> lukko(mutex_);
      ++vuoro_;
    }
    ehto_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ehto_;
  int vuoro_ = 0;
};

TEST_F(Sarakearvot, KaksiKirjoittajaaEriSaikeissa) {
  const int toinen_sarja = Tee_Testisarja("D21");
  ASSERT_GE(toinen_sarja, 1);
  sarjat[toinen_sarja].LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[toinen_sarja].BestSeqFields_First = 105;
  sarjat[sarja_].Leader = 0;
  sarjat[toinen_sarja].Leader = 0;
  int karsinat[4] = {a_, -1, -1, -1};
  Lisaa(sarja_, 6, "H Toinen", &karsinat[1]).Totaltime = 3605000;
  Lisaa(toinen_sarja, 7, "D Eka", &karsinat[2]).Totaltime = 7200000;
  Lisaa(toinen_sarja, 8, "D Toinen", &karsinat[3]).Totaltime = 7230000;
  for (int k : karsinat) ASSERT_GE(k, 0);

  for (bool omat_kontekstit : {true, false}) {
    Kaksi_Kirjoittajaa vuorot;
    std::string tulokset[2][2];
    auto kirjoittaja = [&](int kuka, int sarja) {
      Muotoilukonteksti oma;
      Muotoilukonteksti* konteksti = omat_kontekstit ? &oma : nullptr;
      for (int rivi = 0; rivi < 2; ++rivi) {
        vuorot.Odota_Vuoroa(2 * rivi + kuka);
        char puskuri[SARAKEARVON_KOKO];
        const int kilpailija = karsinat[2 * kuka + rivi];
        const int n = Muotoile_Kentan_Arvo(203, puskuri, kilpailija, sarja, '>', rivi + 1, 0, 0, 0,
                                           kilpailijat[kilpailija]->Totaltime, konteksti);
        tulokset[kuka][rivi].assign(puskuri, static_cast<std::size_t>(n));
        vuorot.Seuraava();
      }
    };
    std::thread h(kirjoittaja, 0, sarja_);
    std::thread d(kirjoittaja, 1, toinen_sarja);
    h.join();
    d.join();
    EXPECT_EQ(tulokset[0][0], "1:00:00.0") << omat_kontekstit;
    EXPECT_EQ(tulokset[0][1], "+5.0") << omat_kontekstit;
    EXPECT_EQ(tulokset[1][0], "2:00:00.0") << omat_kontekstit;
    EXPECT_EQ(tulokset[1][1], "+30.0") << omat_kontekstit;
  }
  EXPECT_EQ(sarjat[sarja_].Leader, 0u);
  EXPECT_EQ(sarjat[toinen_sarja].Leader, 0u);
}

// The layout-column form used by the printed free line and comment rows.
TEST_F(Sarakearvot, RivimallinSarakkeenMuoto) {
  char puskuri[SARAKEARVON_KOKO];
  int n = Muotoile_Kentan_Arvo(99, puskuri, a_, sarja_, '>', ' ', ' ');
  EXPECT_EQ(std::string(puskuri, static_cast<std::size_t>(n)), "Matti Tapio Virtanen");
  kilpailijat[a_]->Penalty = 0;
  n = Muotoile_Kentan_Arvo(106, puskuri, a_, sarja_, '>', 'x', 'x');
  EXPECT_EQ(std::string(puskuri, static_cast<std::size_t>(n)), "-");
  n = Muotoile_Kentan_Arvo(106, puskuri, a_, sarja_, '>', ' ', ' ');
  EXPECT_EQ(std::string(puskuri, static_cast<std::size_t>(n)), " ");
  kilpailijat[a_]->Flags = TILA_EI_LOPPUTULOSTA | TILA_DNS;
  n = Muotoile_Kentan_Arvo(105, puskuri, a_, sarja_, '>', ' ', ' ');
  EXPECT_EQ(std::string(puskuri, static_cast<std::size_t>(n)), "DNS");
}

// A comment column (field 26) of a free line: the formatter writes the whole
// comment, up to the long room, and the line builder's buffer must hold it.
TEST_F(Sarakearvot, PitkaKommenttiVapaallaRivilla) {
  std::string kommentti;
  for (int rivi = 0; rivi < 5; ++rivi) kommentti += std::string(100, static_cast<char>('a' + rivi)) + "\r\n";
  std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", Polku("kisa.txt").c_str());
  ASSERT_EQ(Aseta_Kilpailijan_Kommentti(a_, kommentti.c_str()), 5);
  std::vector<char> pitka(PITKAN_SARAKEARVON_KOKO, '#');
  const int n = Muotoile_Kentan_Arvo(26, pitka.data(), a_, sarja_, '>', ' ', ' ');
  EXPECT_EQ(n, 510);  // five lines of 100 with CR LF each
  Rivimalli malli{};
  malli.sarake[0].kentta = 26;
  malli.sarake[0].merkit[0] = '_', malli.sarake[0].merkit[1] = '_';
  malli.sarake[0].sijainti = 1;
  char rivi[VAPAAN_RIVIN_KOKO];
  const int pituus = Muodosta_Vapaa_Rivi(rivi, a_, 0, 0, &malli, 0);
  ASSERT_GT(pituus, 0);
  EXPECT_EQ(std::string(rivi, 10), std::string(10, 'a'));
}

}  // namespace
