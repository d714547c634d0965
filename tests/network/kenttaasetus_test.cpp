// Competitor and class fields set from text: numbers, times, texts, packed
// codes, the class of a competitor, and the values the formatter writes read
// back to the same bytes.
#include "network/kenttaasetus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frame/asetukset.h"
#include "frame/listaasetukset.h"
#include "classes/lisasarjatiedosto.h"
#include "classes/sarjataulukko.h"
#include "frame/kehys.h"
#include "network/kisansiirto.h"
#include "platform/testing.h"
#include "publish/html_sarjat.h"
#include "publish/sarakearvot.h"
#include "racedata/kilpailija.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/matkat.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tunnistelista.h"
#include "splits/korkeushypyt.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "support/tunnistelista_testi.h"

namespace {

class Kenttaasetus : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna = nullptr;
    kisaa_vastaanotetaan = false;
    Tunnistinetunollat = 0;
    h21 = Tee_Testisarja("H21");
    ASSERT_GT(h21, 0);
    sarjat[h21].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    karsina = Lisaa_Kilpailija(h21, 12, "Rinne Aamu", 0);
    ASSERT_GE(karsina, 0);
    k = kilpailijat[karsina];
  }
  void TearDown() override {
    kisaa_vastaanotetaan = false;
    Tunnistinetunollat = 0;
    Kisatesti::TearDown();
  }

  int Aseta(int kentta, const char* teksti, int lisays = 0, char tarkkuus = '@') {
    return Aseta_Kilpailijan_Kentta(karsina, kentta, teksti, static_cast<int>(std::strlen(teksti)), tarkkuus, lisays,
                                     0);
  }
  int Aseta_Sarjaan(int kentta, const char* teksti) {
    return Aseta_Sarjan_Kentta(h21, kentta, teksti, static_cast<int>(std::strlen(teksti)));
  }
  static std::string Kentta(const char* kentta, std::size_t n) { return std::string(kentta, n); }

  int h21 = 0;
  int karsina = -1;
  Kilpailija* k = nullptr;
};

// One competitor field from one text: the stored value as a number.
struct Lukutapaus {
  int kentta;
  const char* teksti;
  int lisays;
  long long odotettu;
  long long (*lue)(const Kilpailija&);
};

TEST_F(Kenttaasetus, KilpailijanLukukentatTekstista) {
  const Lukutapaus tapaukset[] = {
      {97, "  +123", 0, 123, [](const Kilpailija& x) -> long long { return x.Bib; }},
      {97, "-7", 0, -7, [](const Kilpailija& x) -> long long { return x.Bib; }},
      {97, "abc", 0, 0, [](const Kilpailija& x) -> long long { return x.Bib; }},
      {97, "5", 1, 17, [](const Kilpailija& x) -> long long { return x.Bib; }},
      {97, "ei lukua", 1, 12, [](const Kilpailija& x) -> long long { return x.Bib; }},
      {14, "1990", 0, 1990, [](const Kilpailija& x) -> long long { return x.Yearofbirth; }},
      {100, "300", 0, 44, [](const Kilpailija& x) -> long long { return x.Legno; }},  // 8 bits
      {32, "258", 0, 2, [](const Kilpailija& x) -> long long { return x.RaceDays; }},
      {33, "511", 0, 255, [](const Kilpailija& x) -> long long { return x.Changes; }},
      {114, "260", 0, 4, [](const Kilpailija& x) -> long long { return x.Rounds; }},
      {118, "7", 0, 7, [](const Kilpailija& x) -> long long { return x.Pair; }},
      {107, "4711", 0, 4711, [](const Kilpailija& x) -> long long { return x.TeamID; }},
      {110, "3.", 0, 3, [](const Kilpailija& x) -> long long { return x.Rank; }},
      {27, "4", 0, 4, [](const Kilpailija& x) -> long long { return x.Parts; }},
      {108, "300", 0, 250, [](const Kilpailija& x) -> long long { return x.Drawslot; }},
      {108, "0", 0, 0, [](const Kilpailija& x) -> long long { return x.Drawslot; }},
      {108, "-3", 0, 0, [](const Kilpailija& x) -> long long { return x.Drawslot; }},
      {108, "249", 0, 249, [](const Kilpailija& x) -> long long { return x.Drawslot; }},
      {117, "0", 0, 0, [](const Kilpailija& x) -> long long { return x.Lane; }},
      {117, "251", 0, 0, [](const Kilpailija& x) -> long long { return x.Lane; }},
      {117, "250", 0, 250, [](const Kilpailija& x) -> long long { return x.Lane; }},
      {117, "300", 1, 250, [](const Kilpailija& x) -> long long { return x.Lane; }},
      // Starttime: the last digit group is always the fraction.
      {103, "10:00:00,000", 0, 36000000, [](const Kilpailija& x) -> long long { return x.Starttime; }},
      {103, "10:00:00", 0, 600000, [](const Kilpailija& x) -> long long { return x.Starttime; }},
      {103, "0:00:10,000", 1, 610000, [](const Kilpailija& x) -> long long { return x.Starttime; }},
      {103, "", 0, 0, [](const Kilpailija& x) -> long long { return x.Starttime; }},
      {104, "1:02:03,4", 0, 3723400, [](const Kilpailija& x) -> long long { return x.Finishtime; }},
      {104, "-0:05,25", 0, -5250, [](const Kilpailija& x) -> long long { return static_cast<std::int32_t>(x.Finishtime); }},
      {105, "1:02:03,456", 0, 3723456, [](const Kilpailija& x) -> long long { return x.Totaltime; }},
      {106, "0:30,0", 0, 30000, [](const Kilpailija& x) -> long long { return x.Penalty; }},
      {21, "0:01:02,5", 0, 62500, [](const Kilpailija& x) -> long long { return x.Statresult; }},
  };
  for (const Lukutapaus& t : tapaukset) {
    k->Bib = 12;
    k->Lane = 10;
    EXPECT_EQ(Aseta(t.kentta, t.teksti, t.lisays), 0);
    EXPECT_EQ(t.lue(*k), t.odotettu) << "kenttä " << t.kentta << " \"" << t.teksti << "\" lisäys " << t.lisays;
  }
}

TEST_F(Kenttaasetus, DesimaalikentatJaPisteetSadasosina) {
  sarjat[h21].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;  // points class: results are points x 100
  EXPECT_EQ(Aseta(105, "123,456"), 0);
  EXPECT_EQ(+k->Totaltime, 12346);
  EXPECT_EQ(Aseta(21, "7.5"), 0);
  EXPECT_EQ(+k->Statresult, 750);
  EXPECT_EQ(Aseta(105, "1,5", 1), 0);
  EXPECT_EQ(+k->Totaltime, 12496);
  EXPECT_EQ(Aseta(111, "12,250"), 0);
  EXPECT_FLOAT_EQ(k->Points, 12.25f);
  EXPECT_EQ(Aseta(111, "0.5", 1), 0);
  EXPECT_FLOAT_EQ(k->Points, 12.75f);
  EXPECT_EQ(Aseta(22, "3.125"), 0);
  EXPECT_FLOAT_EQ(k->Rankpoints, 3.125f);
  EXPECT_EQ(Aseta(17, "44,500"), 0);
  EXPECT_FLOAT_EQ(k->Timepoints, 44.5f);
  EXPECT_EQ(Aseta(13, "12.50 D"), 0);
  EXPECT_FLOAT_EQ(k->Fispoints, 12.5f);
}

// "nan" and "inf" hold no digits and read as 0, as does a value no float
// holds: a ranking by points cannot order a NaN.
TEST_F(Kenttaasetus, DesimaaliIlmanNumeroitaOnNolla) {
  const char* tekstit[] = {"nan", "NAN", "-nan", "inf", "-Infinity", "1e300", "-1e39"};
  for (const char* teksti : tekstit) {
    k->Points = 5.0f, k->Fispoints = 5.0f, k->Racepoints = 5.0f;
    sarjat[h21].Fee = 5.0, sarjat[h21].LateFee = 5.0;
    EXPECT_EQ(Aseta(111, teksti), 0);
    EXPECT_EQ(Aseta(13, teksti), 0);
    EXPECT_EQ(Aseta(20, teksti), 0);
    EXPECT_EQ(Aseta_Sarjaan(76, teksti), 0);
    EXPECT_EQ(Aseta_Sarjaan(77, teksti), 0);
    EXPECT_EQ(k->Points, 0.0f) << teksti;
    EXPECT_EQ(k->Fispoints, 0.0f) << teksti;
    EXPECT_EQ(k->Racepoints, 0.0f) << teksti;
    if (std::strcmp(teksti, "1e300") != 0 && std::strcmp(teksti, "-1e39") != 0) {
      EXPECT_EQ(sarjat[h21].Fee, 0.0) << teksti;
      EXPECT_EQ(sarjat[h21].LateFee, 0.0) << teksti;
    }
  }
  // In add mode a text without digits leaves the value as it was.
  k->Points = 5.0f;
  EXPECT_EQ(Aseta(111, "nan", 1), 0);
  EXPECT_EQ(k->Points, 5.0f);
}

TEST_F(Kenttaasetus, TekstikentatLeikataanJaTaytetaan) {
  EXPECT_EQ(Aseta(1, "FIN"), 0);
  EXPECT_EQ(Kentta(k->Nation, 8), "FIN     ");
  EXPECT_EQ(Aseta(1, "<img src='flags/SWE.png'>"), 0);  // an image, not a nation
  EXPECT_EQ(Kentta(k->Nation, 8), "FIN     ");
  EXPECT_EQ(Aseta(28, "Rata A, kolmas kierros ja vähän yli"), 0);
  EXPECT_EQ(Kentta(k->Course, 20), "Rata A, kolmas kierr");
  EXPECT_EQ(Aseta(12, "3420\r\n77"), 0);
  EXPECT_EQ(Kentta(k->Fiscode, 10), "3420\r\n77  ");
  EXPECT_EQ(Aseta(15, "Nainen"), 0);
  EXPECT_EQ(+k->Gender, 'N');
  EXPECT_EQ(Aseta(99, "Kallio Kaisa"), 0);
  EXPECT_EQ(Kentta(k->Name, 32), "Kallio Kaisa                    ");
}

TEST_F(Kenttaasetus, LisaysLiittaaTekstinJaTaysiKenttaPysyy) {
  EXPECT_EQ(Aseta(102, "Kalevan Kisa"), 0);
  EXPECT_EQ(Aseta(102, "ry", 1), 0);
  EXPECT_EQ(Kentta(k->Clubname, 36), "Kalevan Kisa ry                     ");
  Kopioi_Teksti_Kenttaan(k->Info, "", sizeof k->Info);
  EXPECT_EQ(Aseta(30, "Alku", 1), 0);
  EXPECT_EQ(Kentta(k->Info, 36), "Alku                                ");
  // Only as far as the field has room.
  Kopioi_Teksti_Kenttaan(k->Info, "123456789012345678901234567890abc", sizeof k->Info);
  EXPECT_EQ(Aseta(30, "xyzw", 1), 0);
  EXPECT_EQ(Kentta(k->Info, 36), "123456789012345678901234567890abc xy");
  const char taysi[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  std::memcpy(k->Name, taysi, 32);
  EXPECT_EQ(Aseta(99, "Lisa", 1), 0);
  EXPECT_EQ(Kentta(k->Name, 32), taysi);
  Kopioi_Teksti_Kenttaan(k->Name, "", sizeof k->Name);
  EXPECT_EQ(Aseta(99, "Lisa", 1), 0);
  EXPECT_EQ(Kentta(k->Name, 32), "Lisa                            ");
}

TEST_F(Kenttaasetus, ArvoLuetaanVainAnnetunPituudenVerran) {
  // No NUL after the value: only its length is read (the sanitizer would see more).
  char arvo[5] = {'V', 'i', 'r', 't', 'a'};
  EXPECT_EQ(Aseta_Kilpailijan_Kentta(karsina, 99, arvo, sizeof arvo, '@', 0, 0), 0);
  EXPECT_EQ(Kentta(k->Name, 6), "Virta ");
  // A NUL inside the length ends the value; a negative length is no value.
  EXPECT_EQ(Aseta_Kilpailijan_Kentta(karsina, 97, "42\0" "99", 5, '@', 0, 0), 0);
  EXPECT_EQ(+k->Bib, 42);
  EXPECT_EQ(Aseta_Kilpailijan_Kentta(karsina, 97, "77", -1, '@', 0, 0), 0);
  EXPECT_EQ(+k->Bib, 0);
  // A long value never runs past its field: the bytes after Name stay.
  const std::string pitka(5000, 'x');
  const Kilpailija ennen = *k;
  EXPECT_EQ(Aseta_Kilpailijan_Kentta(karsina, 99, pitka.c_str(), static_cast<int>(pitka.size()), '@', 0, 0), 0);
  EXPECT_EQ(Kentta(k->Name, 32), std::string(32, 'x'));
  EXPECT_EQ(std::memcmp(k->Lisence, ennen.Lisence, sizeof(Kilpailija) - offsetof(Kilpailija, Lisence) - 8), 0);
  // Numbers and slots outside the table change nothing.
  const Kilpailija jalkeen = *k;
  EXPECT_EQ(Aseta(0, "5"), 0);
  EXPECT_EQ(Aseta(119, "5"), 0);
  EXPECT_EQ(Aseta(10, "5"), 0);
  EXPECT_EQ(Aseta(112, "5"), 0);
  EXPECT_EQ(Aseta_Kilpailijan_Kentta(-1, 97, "5", 1, '@', 0, 0), 0);
  EXPECT_EQ(Aseta_Kilpailijan_Kentta(5000, 97, "5", 1, '@', 0, 0), 0);
  EXPECT_EQ(std::memcmp(k, &jalkeen, offsetof(Kilpailija, Aikatietueet)), 0);
}

TEST_F(Kenttaasetus, EntiteetitPuretaanLuettaessa) {
  EXPECT_EQ(Aseta(102, "Kalle &amp; Kumpp. &lt;KK&gt;"), 0);
  EXPECT_EQ(Kentta(k->Clubname, 23), "Kalle & Kumpp. <KK>    ");
  EXPECT_EQ(Aseta(1, "&lt;img src='x.png'&gt;"), 0);  // an escaped image is an image too
  EXPECT_EQ(Kentta(k->Nation, 8), "        ");
  EXPECT_EQ(Aseta(99, "O&apos;Neil &quot;Jr&quot; A&B"), 0);
  EXPECT_EQ(Kentta(k->Name, 20), "O'Neil \"Jr\" A&B     ");
}

TEST_F(Kenttaasetus, TilasanaKirjaimistaTaiHeksoista) {
  k->Flags = TILA_YHTEISLAHTO;
  EXPECT_EQ(Aseta(109, "K"), 0);
  EXPECT_EQ(+k->Flags, TILA_YHTEISLAHTO | TILA_EI_LOPPUTULOSTA | TILA_DNF);
  EXPECT_EQ(Aseta(109, "00000021"), 0);
  EXPECT_EQ(+k->Flags, 0x21u);
  EXPECT_EQ(Aseta(116, "OK"), 0);
  EXPECT_EQ(+k->Flags, 0x21u | TILA_RASTITARKISTUS);
  EXPECT_EQ(Aseta(116, "Not OK"), 0);
  EXPECT_EQ(+k->Flags, 0x21u);
  EXPECT_EQ(Aseta(29, "1"), 0);
  EXPECT_EQ(+k->Flags, 0x21u | TILA_OMA_HAJONTA);
  EXPECT_EQ(Aseta(29, "2"), 0);
  EXPECT_EQ(+k->Flags, 0x21u);
  k->Flags |= TILA_EI_SPORTTIID;
  EXPECT_EQ(Aseta(101, "ABC123"), 0);
  EXPECT_EQ(+k->Flags, 0x21u);
}

TEST_F(Kenttaasetus, TunnisteetPakataanJaLisataanLukuna) {
  char teksti[2 * TUNNISTEEN_PITUUS + 1];
  EXPECT_EQ(Aseta(113, "123456"), 0);
  Pura_Pakattu_Tunnus(teksti, k->Tag, TUNNISTEEN_PITUUS);
  EXPECT_STREQ(teksti, "123456");
  EXPECT_EQ(+k->Tag[0], 6);
  EXPECT_EQ(Aseta(113, "44", 1), 0);
  Pura_Pakattu_Tunnus(teksti, k->Tag, TUNNISTEEN_PITUUS);
  EXPECT_STREQ(teksti, "123500");
  EXPECT_EQ(Aseta(113, ""), 0);  // an empty value changes nothing
  Pura_Pakattu_Tunnus(teksti, k->Tag, TUNNISTEEN_PITUUS);
  EXPECT_STREQ(teksti, "123500");
  // At most 19 characters are taken: 18 digits fit the field.
  EXPECT_EQ(Aseta(16, "12345678901234567890123"), 0);
  EXPECT_EQ(+k->Transponder2[0], 18);
  Pura_Pakattu_Tunnus(teksti, k->Transponder2, TUNNISTEEN_PITUUS);
  EXPECT_STREQ(teksti, "123456789012345678");
  EXPECT_EQ(Aseta(101, "F00D42"), 0);
  Pura_Pakattu_Tunnus(teksti, k->Lisence, LISENSSIN_PITUUS);
  EXPECT_STREQ(teksti, "F00D42");
}

TEST_F(Kenttaasetus, SarjaTunnuksellaJaSiirtoLaskee) {
  const int d21 = Tee_Testisarja("D21");
  ASSERT_GT(d21, 0);
  sarjat[h21].Athletes = 1;
  EXPECT_EQ(Aseta(98, "D21"), 0);
  EXPECT_EQ(+k->ClassID, d21);
  EXPECT_EQ(+sarjat[h21].Athletes, 0);
  EXPECT_EQ(+sarjat[d21].Athletes, 1);
  // The same class again counts nothing.
  EXPECT_EQ(Aseta(98, "D21     "), 0);
  EXPECT_EQ(+sarjat[d21].Athletes, 1);
  // A combined class takes the competitor as a member; its own class stays.
  const int yhd = Tee_Testisarja("YHD");
  ASSERT_GT(yhd, 0);
  sarjat[yhd].LiputB = SARJATYYPPI_VIRTUAALI;
  EXPECT_EQ(Aseta(98, "YHD"), 0);
  EXPECT_EQ(+k->ClassID, d21);
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(yhd, karsina), 0);
  EXPECT_EQ(+sarjat[yhd].Athletes, 0);
}

TEST_F(Kenttaasetus, TuntematonSarjaKysyyTaiPerustetaan) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  EXPECT_EQ(Aseta(98, "X99"), -3);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "X99");
  EXPECT_EQ(vastaaja.shown[0].caption, "Uuden sarjan tunnus on virheellinen, katkaistaanko käsittely?");
  EXPECT_EQ(vastaaja.shown[0].flags, MB_YESNO);
  vastaaja.Queue(IDNO);
  EXPECT_EQ(Aseta(98, "X99"), 0);
  EXPECT_EQ(+k->ClassID, h21);
  vastaaja.Queue(IDYES);
  EXPECT_EQ(Aseta(98, "   "), -3);  // an empty code is never a class
  EXPECT_EQ(vastaaja.shown.size(), 3u);
  // Allowed to create: a new class on the model of class 1, and no question.
  sarjat[h21].Athletes = 1;
  EXPECT_EQ(Aseta_Kilpailijan_Kentta(karsina, 98, "X99", 3, '@', 0, 1), 0);
  EXPECT_EQ(vastaaja.shown.size(), 3u);
  ASSERT_GT(k->ClassID, h21);
  EXPECT_EQ(Kentta(sarjat[k->ClassID].Class, 8), "X99     ");
  EXPECT_EQ(+sarjat[k->ClassID].Athletes, 1);
  EXPECT_EQ(+sarjat[h21].Athletes, 0);
}

TEST_F(Kenttaasetus, LisasarjatKorvataanListalla) {
  const int yhd = Tee_Testisarja("YHD");
  const int yhd2 = Tee_Testisarja("YHD2");
  ASSERT_GT(yhd, 0);
  ASSERT_GT(yhd2, 0);
  sarjat[yhd].LiputB = SARJATYYPPI_VIRTUAALI;
  sarjat[yhd2].LiputB = SARJATYYPPI_VIRTUAALI;
  ASSERT_EQ(Lisaa_Virtuaalisarjaan(yhd, karsina), karsina);
  // Runs of commas count as one; an ordinary class is found but refused.
  EXPECT_EQ(Aseta_Kilpailijan_Lisasarjat(karsina, "yhd2,,H21,EIOLE"), 1);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(yhd, karsina), 0);
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(yhd2, karsina), 0);
  EXPECT_EQ(+k->ClassID, h21);
  EXPECT_EQ(Aseta(25, ""), 0);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(yhd2, karsina), 0);
}

// One class field from one text.
struct Sarjatapaus {
  int kentta;
  const char* teksti;
  long long odotettu;
  long long (*lue)(const Sarja&);
};

TEST_F(Kenttaasetus, SarjanKentatTekstista) {
  const Sarjatapaus tapaukset[] = {
      {48, "1:02:03,45", 3723450, [](const Sarja& s) -> long long { return s.Leader; }},
      {84, "1:02:03,456", 3723450, [](const Sarja& s) -> long long { return s.ClassFastetsTime; }},
      {72, "10:30:00,000", 37800000, [](const Sarja& s) -> long long { return s.Firststart; }},
      {88, "25:00,0", 1500000, [](const Sarja& s) -> long long { return s.CritTime; }},
      {50, "2025-03-05", 20250305,
       [](const Sarja& s) -> long long { return s.Racedate_Year * 10000LL + s.Racedate_Month * 100 + s.Racedate_Day; }},
      {50, "5.3.2025", 20250305,
       [](const Sarja& s) -> long long { return s.Racedate_Year * 10000LL + s.Racedate_Month * 100 + s.Racedate_Day; }},
      {51, "105-111", 105111,
       [](const Sarja& s) -> long long { return s.BestSeqFields_First * 1000LL + s.BestSeqFields_Second; }},
      {52, "63", 63, [](const Sarja& s) -> long long { return s.Precision; }},
      {60, " - ", 0, [](const Sarja& s) -> long long { return s.Teamsize; }},
      {65, "7", 7, [](const Sarja& s) -> long long { return s.Seqno; }},
      {71, "12km", 12000, [](const Sarja& s) -> long long { return s.Distance; }},
      {71, "12,5", 12500, [](const Sarja& s) -> long long { return s.Distance; }},
      {71, "12500", 12500, [](const Sarja& s) -> long long { return s.Distance; }},
      {71, "42", 42, [](const Sarja& s) -> long long { return s.Distance; }},
      {74, "30", 30, [](const Sarja& s) -> long long { return s.Interval; }},
      {76, "12,50", 1250, [](const Sarja& s) -> long long { return static_cast<long long>(s.Fee * 100); }},
      {78, "L", 'L', [](const Sarja& s) -> long long { return s.Startplace; }},
      {86, "47", 47, [](const Sarja& s) -> long long { return s.Intermedpoints; }},
      {86, "48", 0, [](const Sarja& s) -> long long { return s.Intermedpoints; }},
      {89, "3500", 3500, [](const Sarja& s) -> long long { return s.FirstLapLen; }},
      {93, "1.004", 1004,
       [](const Sarja& s) -> long long { return s.Sporttype_Family * 1000LL + s.Sporttype_Discipline; }},
      {95, "3", 3, [](const Sarja& s) -> long long { return s.Legnumber; }},
  };
  for (const Sarjatapaus& t : tapaukset) {
    EXPECT_EQ(Aseta_Sarjaan(t.kentta, t.teksti), 0);
    EXPECT_EQ(t.lue(sarjat[h21]), t.odotettu) << "kenttä " << t.kentta << " \"" << t.teksti << "\"";
  }
  EXPECT_NE(+sarjat[h21].LiputC & SARJA_C_MATKA_METREINA, 0u);
}

TEST_F(Kenttaasetus, SarjanTekstitKoodiJaTunnus) {
  Kopioi_Teksti_Kenttaan(sarjat[h21].Technique, "VAPA", 4);
  EXPECT_EQ(Aseta_Sarjaan(70, "P"), 0);
  EXPECT_EQ(Kentta(sarjat[h21].Technique, 4), "P   ");
  EXPECT_EQ(Aseta_Sarjaan(69, "Miehet 21 &amp; yli"), 0);
  EXPECT_EQ(Kentta(sarjat[h21].Classname, 20), "Miehet 21 & yli     ");
  EXPECT_EQ(Aseta_Sarjaan(80, "Reitti A pitkä ja mutkainen"), 0);
  EXPECT_EQ(Kentta(sarjat[h21].ClassTrack, 12), "Reitti A pit");
  sarjat[h21].Cluniqid = 0;
  EXPECT_EQ(Aseta_Sarjaan(49, "77"), 0);
  EXPECT_EQ(+sarjat[h21].Cluniqid, h21);
  sarjat[0].Cluniqid = 1;
  EXPECT_EQ(Aseta_Sarjan_Kentta(0, 49, "5", 1), 0);
  EXPECT_EQ(+sarjat[0].Cluniqid, 1);  // the header keeps its class count
  EXPECT_EQ(Aseta_Sarjaan(66, "M21"), 0);
  EXPECT_EQ(Kentta(sarjat[h21].Class, 8), "M21     ");
  // Outside 47..95 and not in the table: nothing.
  const Sarja ennen = sarjat[h21];
  EXPECT_EQ(Aseta_Sarjaan(46, "5"), 0);
  EXPECT_EQ(Aseta_Sarjaan(96, "5"), 0);
  EXPECT_EQ(Aseta_Sarjaan(68, "5"), 0);
  EXPECT_EQ(Aseta_Sarjaan(62, "5"), 0);
  EXPECT_EQ(Aseta_Sarjan_Kentta(MaximiSarjat, 52, "5", 1), 0);
  EXPECT_EQ(std::memcmp(&ennen, &sarjat[h21], sizeof(Sarja)), 0);
}

TEST_F(Kenttaasetus, LippusanatJaFisKentat) {
  EXPECT_EQ(Aseta_Sarjaan(79, "A=00000005 B=0000000F C=0102030405060708"), 0);
  EXPECT_EQ(+sarjat[h21].LiputA, 5u);
  EXPECT_EQ(+sarjat[h21].LiputB, 15u);
  EXPECT_EQ(+sarjat[h21].LiputC_Tavu0, 1);
  EXPECT_EQ(Aseta_Sarjaan(56, "2345"), 0);
  EXPECT_EQ(+sarjat[h21].Codex, 2345);
  EXPECT_EQ(+sarjat[h21].Lajin_Tietuetyyppi, TIETUETYYPPI_HIIHTO);
  EXPECT_NE(+sarjat[h21].LiputA & SARJA_A_ON_FIS_SARJA, 0u);
}

struct Skeematapaus {
  const char* teksti;
  int koodi;
  int sijoilta;
  int ajoilta;
};

TEST_F(Kenttaasetus, EraskeemaEnsimmaisestaLuvusta) {
  const Skeematapaus tapaukset[] = {
      {"H12:2:1", 4, 2, 1}, {"16:2:0", 3, 2, 0}, {"18", 2, 9, 9}, {"24:4", 1, 4, 9},
      {"30:1:1", 0, 1, 1},  {"12:3:3", 5, 3, 3}, {"HS:5:6", 4, 5, 6}, {"0:7:8", 5, 7, 8},
  };
  for (const Skeematapaus& t : tapaukset) {
    sarjat[h21].Jatkoon_Sijoilta = 9;
    sarjat[h21].Jatkoon_Ajoilta = 9;
    EXPECT_EQ(Aseta_Sarjaan(61, t.teksti), 0);
    EXPECT_EQ(+sarjat[h21].Schema, t.koodi) << t.teksti;
    EXPECT_EQ(+sarjat[h21].Jatkoon_Sijoilta, t.sijoilta) << t.teksti;
    EXPECT_EQ(+sarjat[h21].Jatkoon_Ajoilta, t.ajoilta) << t.teksti;
    EXPECT_EQ(+sarjat[h21].Lajin_Tietuetyyppi, TIETUETYYPPI_HIIHTO);
  }
}

TEST_F(Kenttaasetus, AmmuntapaikatVainSakkosarjaan) {
  Sarja& s = sarjat[h21];
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  s.Fis_Arvot[0] = 1234;
  EXPECT_EQ(Aseta_Sarjaan(82, "4"), 0);
  EXPECT_EQ(+s.Fis_Arvot[0], 1234u);  // another tail is not touched
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  s.Ammuntapaikat = nullptr;
  s.ClassPenaltyPoints = 0;
  EXPECT_EQ(Aseta_Sarjaan(82, "25"), 0);
  ASSERT_NE(s.Ammuntapaikat, nullptr);
  EXPECT_EQ(+s.ClassPenaltyPoints, 20);
  for (int i = 0; i < AMMUNTAPAIKKARIVEJA; ++i) EXPECT_EQ(+s.Ammuntapaikat[i].Matka, 999999) << i;
  // A table with places in use is kept.
  s.Ammuntapaikat[0].Matka = 1500;
  const Ammuntapaikka* taulu = s.Ammuntapaikat;
  EXPECT_EQ(Aseta_Sarjaan(82, "2"), 0);
  EXPECT_EQ(+s.Ammuntapaikat, taulu);
  EXPECT_EQ(+s.ClassPenaltyPoints, 2);
  EXPECT_EQ(+s.Ammuntapaikat[0].Matka, 1500);
  EXPECT_EQ(Aseta_Sarjaan(83, "60"), 0);
  EXPECT_EQ(+s.PenaltyBaseValue, 60);
  // Basepoints belongs to moose skiing; here it would overwrite the table's link.
  EXPECT_EQ(Aseta_Sarjaan(81, "77"), 0);
  EXPECT_EQ(+s.Ammuntapaikat, taulu);
}

TEST_F(Kenttaasetus, YleisurheilunArvotJaHyrox) {
  Sarja& s = sarjat[h21];
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
  EXPECT_EQ(Aseta_Sarjaan(59, "-12;150;2;3;8"), 0);
  EXPECT_EQ(+s.Tuuli, -12);
  EXPECT_EQ(+s.Riman_Korkeus, 150);
  EXPECT_EQ(+s.Kierros, 2);
  EXPECT_EQ(+s.Kierroksia, 3);
  EXPECT_EQ(+s.Finalisteja, 8);
  // A peer's attempt count above the record's 8 in a throw; bar and wind that do not fit stay.
  s.Sporttype_Discipline = ALALAJI_KUULA;
  EXPECT_EQ(Aseta_Sarjaan(59, "-40000;70000;2;12;8"), 0);
  EXPECT_EQ(+s.Kierroksia, 8);
  EXPECT_EQ(+s.Tuuli, -12);
  EXPECT_EQ(+s.Riman_Korkeus, 150);
  EXPECT_EQ(Aseta_Sarjaan(59, "-12;150;2;300;8"), 0);
  EXPECT_EQ(+s.Kierroksia, 8);
  // A vertical jump's count is its columns: kept.
  s.Sporttype_Discipline = ALALAJI_KORKEUSHYPPY;
  EXPECT_EQ(Aseta_Sarjaan(59, "-12;150;2;12;8"), 0);
  EXPECT_EQ(+s.Kierroksia, 12);
  EXPECT_EQ(Aseta_Sarjaan(59, "5;160"), 0);  // only the numbers present
  EXPECT_EQ(+s.Tuuli, 5);
  EXPECT_EQ(+s.Riman_Korkeus, 160);
  EXPECT_EQ(+s.Kierros, 2);
  s.Sporttype_Family = 1;
  s.HyroxPhase = 0;
  EXPECT_EQ(Aseta_Sarjaan(47, "8"), 0);
  EXPECT_EQ(+s.HyroxPhase, 0);
  s.Sporttype_Family = LAJI_HYROX;
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
  EXPECT_EQ(Aseta_Sarjaan(47, "8"), 0);
  EXPECT_EQ(+s.HyroxPhase, 8);
}

// The sport tails share their bytes: athletics values and the Hyrox phase
// word go only into a class of their own record type, never over the link and
// count of a class's shooting places.
TEST_F(Kenttaasetus, LajiosanArvotEivatKirjoitaAmmuntapaikkojenYli) {
  Sarja& s = sarjat[h21];
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  s.Ammuntapaikat = nullptr;
  s.ClassPenaltyPoints = 0;
  ASSERT_EQ(Aseta_Sarjaan(82, "4"), 0);
  ASSERT_NE(s.Ammuntapaikat, nullptr);
  const Ammuntapaikka* taulu = s.Ammuntapaikat;
  s.PenaltyBaseValue = 60;
  EXPECT_EQ(Aseta_Sarjaan(59, "-12;150;99;99;8"), 0);
  EXPECT_EQ(+s.ClassPenaltyPoints, 4);
  EXPECT_EQ(+s.PenaltyBaseValue, 60);
  s.Sporttype_Family = LAJI_HYROX;
  EXPECT_EQ(Aseta_Sarjaan(47, "7"), 0);
  const bool sama = s.Ammuntapaikat == taulu;
  if (!sama) s.Ammuntapaikat = const_cast<Ammuntapaikka*>(taulu);  // the cleanup frees the real table
  EXPECT_TRUE(sama);
  EXPECT_EQ(+s.ClassPenaltyPoints, 4);
}

// Field 79 may change the record type (a byte of flag word C): a class that
// becomes type 2 starts without a table of shooting places instead of taking
// its earlier tail's values for the link, and a class that stops being type 2
// gives its table back.
TEST_F(Kenttaasetus, TietuetyypinVaihtoLippusanoista) {
  Sarja& s = sarjat[h21];
  char liput[64];
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  ASSERT_GT(Sarjan_Liput_Tekstina(h21, liput), 0);
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  s.Fis_Arvot[0] = 0x1234;
  s.Fis_Arvot[1] = 0x5678;
  s.Jatkoon_Sijoilta = 3;  // the byte that a type-2 class reads as its count of places
  EXPECT_EQ(Aseta_Sarjaan(79, liput), 0);
  EXPECT_EQ(+s.Lajin_Tietuetyyppi, TIETUETYYPPI_AIKA_JA_SAKOT);
  const bool ilman_taulua = s.Ammuntapaikat == nullptr;
  if (!ilman_taulua) s.Ammuntapaikat = nullptr;  // a stale value: the cleanup must not free it
  EXPECT_TRUE(ilman_taulua);
  EXPECT_EQ(+s.ClassPenaltyPoints, 0);
  ASSERT_EQ(Aseta_Sarjaan(82, "3"), 0);
  ASSERT_NE(s.Ammuntapaikat, nullptr);
  EXPECT_EQ(+s.Ammuntapaikat[2].Matka, 999999);
  EXPECT_EQ(+s.ClassPenaltyPoints, 3);

  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  ASSERT_GT(Sarjan_Liput_Tekstina(h21, liput), 0);
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  EXPECT_EQ(Aseta_Sarjaan(79, liput), 0);
  EXPECT_EQ(+s.Lajin_Tietuetyyppi, TIETUETYYPPI_HIIHTO);
  // The link's bytes are now FIS values of the skiing tail: no address left there.
  EXPECT_EQ(+s.Fis_Arvot[0], 0u);
  EXPECT_EQ(+s.Fis_Arvot[1], 0u);
}

// ---- What the formatter writes into a record message reads back the same ----

struct Kenttatavut {
  int kentta;
  std::size_t alku;
  std::size_t koko;
};

#define KILPAILIJAN(n, jasen) Kenttatavut{n, offsetof(Kilpailija, jasen), sizeof(Kilpailija::jasen)}

// The bytes of each competitor field (25, the memberships, has none), by
// record type of the class.
struct Tyypin_Kentat {
  int tyyppi;
  std::vector<Kenttatavut> kentat;
};

const std::vector<Kenttatavut>& Yhteiset_Kentat() {
  static const std::vector<Kenttatavut> kentat = {
      KILPAILIJAN(1, Nation),       KILPAILIJAN(12, Fiscode),     KILPAILIJAN(14, Yearofbirth),
      KILPAILIJAN(14, Monthofbirth), KILPAILIJAN(14, Dayofbirth), KILPAILIJAN(15, Gender),
      KILPAILIJAN(16, Transponder2), KILPAILIJAN(17, Timepoints),  KILPAILIJAN(21, Statresult),
      KILPAILIJAN(22, Rankpoints),  Kenttatavut{25, 0, 0},        KILPAILIJAN(27, Parts),       KILPAILIJAN(29, Flags),
      KILPAILIJAN(30, Info),        KILPAILIJAN(32, RaceDays),    KILPAILIJAN(33, Changes),
      KILPAILIJAN(97, Bib),         KILPAILIJAN(98, ClassID),     KILPAILIJAN(99, Name),
      KILPAILIJAN(100, Legno),      KILPAILIJAN(101, Lisence),    KILPAILIJAN(102, Clubname),
      KILPAILIJAN(103, Starttime),  KILPAILIJAN(104, Finishtime), KILPAILIJAN(105, Totaltime),
      KILPAILIJAN(106, Penalty),    KILPAILIJAN(107, TeamID),     KILPAILIJAN(108, Drawslot),
      KILPAILIJAN(109, Flags),      KILPAILIJAN(110, Rank),       KILPAILIJAN(111, Points),
      KILPAILIJAN(113, Tag),        KILPAILIJAN(114, Rounds),     KILPAILIJAN(116, Flags),
      KILPAILIJAN(117, Lane),       KILPAILIJAN(118, Pair),
  };
  return kentat;
}

// Formats every listed field (the field `ensin` first) with `muotoile`,
// escapes the text as a record message does, sets it with `aseta` and
// compares the field's bytes in the records a and b. The texts go to
// tekstit[field]; returns the fields whose text was empty (not sent).
std::vector<int> Kierrata_Kentat(const std::vector<Kenttatavut>& kentat, int ensin,
                                 const std::function<int(int, char*)>& muotoile,
                                 const std::function<int(int, const std::string&)>& aseta, const void* a,
                                 const void* b, std::string* tekstit) {
  std::vector<int> numerot;
  for (const Kenttatavut& t : kentat)
    if (t.kentta == ensin) numerot.push_back(ensin);
  for (const Kenttatavut& t : kentat)
    if (t.kentta != ensin && std::find(numerot.begin(), numerot.end(), t.kentta) == numerot.end())
      numerot.push_back(t.kentta);
  std::vector<int> tyhjat;
  for (const int kentta : numerot) {
    char puskuri[PITKAN_SARAKEARVON_KOKO] = {};
    const int n = muotoile(kentta, puskuri);
    if (n < 1) {
      tyhjat.push_back(kentta);
      continue;
    }
    tekstit[kentta] = Html_Teksti(std::string(puskuri, static_cast<std::size_t>(n)).c_str());
    EXPECT_EQ(aseta(kentta, tekstit[kentta]), 0) << kentta;
  }
  const auto* ta = static_cast<const unsigned char*>(a);
  const auto* tb = static_cast<const unsigned char*>(b);
  for (const Kenttatavut& t : kentat) {
    if (std::find(tyhjat.begin(), tyhjat.end(), t.kentta) != tyhjat.end()) continue;
    EXPECT_EQ(std::memcmp(ta + t.alku, tb + t.alku, t.koko), 0)
        << "kenttä " << t.kentta << " tekstinä \"" << tekstit[t.kentta] << "\"";
  }
  return tyhjat;
}

class Edestakaisin : public Kenttaasetus {
 protected:
  void SetUp() override {
    Kenttaasetus::SetUp();
    Tarkkasyntaika = 0;
    Pisteetkokonaislukuina = 0;
    TulostaFF = 1;
    toinen = Tee_Testisarja("TMP");
    ASSERT_GT(toinen, 0);
    yhd = Tee_Testisarja("YHD");
    ASSERT_GT(yhd, 0);
    sarjat[yhd].LiputB = SARJATYYPPI_VIRTUAALI;
    kohde = Lisaa_Kilpailija(toinen, 99, "", 0);
    ASSERT_GE(kohde, 0);
    Kilpailija& a = *k;
    Kopioi_Teksti_Kenttaan(a.Nation, "FIN", sizeof a.Nation);
    Kopioi_Teksti_Kenttaan(a.Fiscode, "3420577", sizeof a.Fiscode);
    a.Yearofbirth = 1990;
    a.Gender = 'M';
    char koodi[] = "123456";
    Pakkaa_Tunnistin(a.Transponder2, koodi, 6);
    a.Timepoints = 44.5f;
    a.Statresult = 3723456;
    a.Rankpoints = 3.125f;
    a.Parts = 3;
    Kopioi_Teksti_Kenttaan(a.Course, "Rata A", sizeof a.Course);
    a.Flags = TILA_OMA_HAJONTA | TILA_RASTITARKISTUS | TILA_YHTEISLAHTO;
    Kopioi_Teksti_Kenttaan(a.Info, "Info & <huom> \"lainaus\" 'yksi'", sizeof a.Info);
    a.RaceDays = 2;
    a.Changes = 7;
    Kopioi_Teksti_Kenttaan(a.Name, "Rinne Aamu", sizeof a.Name);
    a.Legno = 2;
    Pakkaa_Lisenssi(a.Lisence, "F00D42", 6);
    Kopioi_Teksti_Kenttaan(a.Clubname, "Kalevan Kisa & Co <KK>", sizeof a.Clubname);
    a.Starttime = 36000000;
    a.Finishtime = 39723456;
    a.Totaltime = 3723456;
    a.Penalty = 30000;
    a.TeamID = 4711;
    a.Drawslot = 17;
    a.Rank = 3;
    a.Points = 12.25f;
    char tagi[] = "998877";
    Pakkaa_Tunnistin(a.Tag, tagi, 6);
    a.Rounds = 4;
    a.Lane = 5;
    a.Pair = 6;
    ASSERT_EQ(Lisaa_Virtuaalisarjaan(yhd, karsina), karsina);
  }
  void TearDown() override {
    Tarkkasyntaika = 0;
    Pisteetkokonaislukuina = 0;
    TulostaFF = 1;
    Kenttaasetus::TearDown();
  }

  // The class goes first: the other fields are read by the class.
  std::vector<int> Kierrata(std::vector<Kenttatavut> kentat) {
    kentat.push_back(KILPAILIJAN(98, ClassID));
    Muotoilukonteksti konteksti;
    return Kierrata_Kentat(
        kentat, 98,
        [&](int kentta, char* puskuri) {
          return Muotoile_Kentan_Arvo(kentta, puskuri, karsina, k->ClassID, '@', 0, 0, 0, 0, k->Totaltime,
                                      &konteksti);
        },
        [&](int kentta, const std::string& arvo) {
          return Aseta_Kilpailijan_Kentta(kohde, kentta, arvo.c_str(), static_cast<int>(arvo.size()), '@', 0, 0);
        },
        k, kilpailijat[kohde], teksti);
  }

  int toinen = 0;
  int yhd = 0;
  int kohde = -1;
  std::string teksti[128];
};

TEST_F(Edestakaisin, AikasarjanKilpailija) {
  const std::vector<int> tyhjat = Kierrata(Yhteiset_Kentat());
  // Rank is written only for a competitor with a final status word.
  EXPECT_EQ(tyhjat, std::vector<int>({110}));
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(yhd, kohde), 0);
  EXPECT_EQ(teksti[102], "Kalevan Kisa &amp; Co &lt;KK&gt;");
  EXPECT_EQ(teksti[103], "10:00:00.000");
  EXPECT_EQ(teksti[25], "YHD");
}

TEST_F(Edestakaisin, PistesarjanKilpailijaJaTarkkaSyntymaaika) {
  sarjat[h21].LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  k->Totaltime = 12345;   // 123.45 points
  k->Statresult = 750;
  k->Monthofbirth = 3;
  k->Dayofbirth = 5;
  Tarkkasyntaika = 1;
  const std::vector<int> tyhjat = Kierrata(Yhteiset_Kentat());
  EXPECT_EQ(tyhjat, std::vector<int>({110}));
  EXPECT_EQ(teksti[14], "1990- 3- 5");
  EXPECT_EQ(teksti[105], "123.45");
}

TEST_F(Edestakaisin, SijaJaTilaKeskeyttaneella) {
  k->Flags = TILA_EI_LOPPUTULOSTA | TILA_DNF;
  k->Rank = 0;
  const std::vector<int> tyhjat = Kierrata({KILPAILIJAN(109, Flags), KILPAILIJAN(97, Bib)});
  EXPECT_TRUE(tyhjat.empty());
  k->Flags = TILA_EI_LOPPUTULOSTA;
  k->Rank = 3;
  EXPECT_TRUE(Kierrata({KILPAILIJAN(110, Rank)}).empty());
  EXPECT_EQ(teksti[110], "3.");
}

TEST_F(Edestakaisin, LajienOmatKentat) {
  const Tyypin_Kentat tyypit[] = {
      {TIETUETYYPPI_HIIHTO, {KILPAILIJAN(13, Fispoints), KILPAILIJAN(20, Racepoints)}},
      {TIETUETYYPPI_AIKA_JA_SAKOT, {KILPAILIJAN(23, Penalties_got), KILPAILIJAN(24, Penalties_done)}},
      {TIETUETYYPPI_HIRVENHIIHTO,
       {KILPAILIJAN(2, FirControl), KILPAILIJAN(3, FirEstimate1), KILPAILIJAN(4, FirEstimate2),
        KILPAILIJAN(5, FirShooting), KILPAILIJAN(6, SecControl), KILPAILIJAN(7, SecEstimate1),
        KILPAILIJAN(8, SecEstimate2), KILPAILIJAN(9, SecShooting), KILPAILIJAN(18, FirEstPoints),
        KILPAILIJAN(19, SecEstPoints)}},
      {TIETUETYYPPI_YLEISURHEILU, {KILPAILIJAN(31, PersonBest)}},
  };
  for (const Tyypin_Kentat& t : tyypit) {
    sarjat[h21].Lajin_Tietuetyyppi = static_cast<std::uint8_t>(t.tyyppi);
    sarjat[toinen].Lajin_Tietuetyyppi = static_cast<std::uint8_t>(t.tyyppi);
    std::memset(k->Lajiosa, 0, sizeof k->Lajiosa);
    std::memset(kilpailijat[kohde]->Lajiosa, 0, sizeof k->Lajiosa);
    switch (t.tyyppi) {
      case TIETUETYYPPI_HIIHTO: k->Fispoints = 12.5f; k->Racepoints = 80.25f; break;
      case TIETUETYYPPI_AIKA_JA_SAKOT: k->Penalties_got = 3; k->Penalties_done = 2; break;
      case TIETUETYYPPI_HIRVENHIIHTO:
        k->FirControl = 4; k->FirEstimate1 = 120; k->FirEstimate2 = 150; k->FirShooting = 7;
        k->SecControl = 9; k->SecEstimate1 = 210; k->SecEstimate2 = 95; k->SecShooting = 8;
        k->FirEstPoints = 40; k->SecEstPoints = 35;
        break;
      default: k->PersonBest = 754321; break;
    }
    EXPECT_TRUE(Kierrata(t.kentat).empty()) << "tyyppi " << t.tyyppi;
  }
}

#undef KILPAILIJAN

#define SARJAN(n, jasen) Kenttatavut{n, offsetof(Sarja, jasen), sizeof(Sarja::jasen)}

class Sarja_Edestakaisin : public Kenttaasetus {
 protected:
  void SetUp() override {
    Kenttaasetus::SetUp();
    toinen = Tee_Testisarja("TMP");
    ASSERT_GT(toinen, 0);
    Sarja& a = sarjat[h21];
    a.Leader = 3723450;  // the class setter reads hundredths
    a.Racedate_Year = 2025;
    a.Racedate_Month = 3;
    a.Racedate_Day = 5;
    a.BestSeqFields_First = 105;
    a.BestSeqFields_Second = 111;
    a.Precision = '?';
    a.Sector = 2;
    a.PointGroup = 3;
    a.RelayGroup = 4;
    a.Heat = 2;
    a.SumClass = 5;
    a.Teamsize = 3;
    a.Legs = 4;
    Kopioi_Teksti_Kenttaan(a.Classname, "Miehet 21 & <yli>", sizeof a.Classname);
    Kopioi_Teksti_Kenttaan(a.Technique, "VAP", sizeof a.Technique);
    a.Distance = 12345;
    a.Firststart = 37800000;
    a.FirstBib = 101;
    a.Interval = 30;
    a.Parallel = 2;
    a.Fee = 12.5;
    a.LateFee = 20.25;
    a.Startplace = 'L';
    a.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_ARVOTTU;
    a.LiputB = 0x00000102;
    a.LiputC |= SARJA_C_MATKA_METREINA;
    a.LiputD = 0x00000304;
    Kopioi_Teksti_Kenttaan(a.ClassTrack, "Reitti A", sizeof a.ClassTrack);
    a.ClassFastetsTime = 1500000;
    a.ClassSlowestTime = 2500120;
    a.Intermedpoints = 0;
    a.ClassGroup = 6;
    a.CritTime = 600000;
    a.FirstLapLen = 3500;
    a.LapLength = 2500;
    a.LastLapLen = 1500;
    a.TotalLaps = 5;
    a.Sporttype_Family = 1;
    a.Sporttype_Discipline = 4;
    a.Legnumber = 1;
  }

  std::vector<int> Kierrata(const std::vector<Kenttatavut>& kentat) {
    Muotoilukonteksti konteksti;
    return Kierrata_Kentat(
        kentat, 0,
        [&](int kentta, char* puskuri) {
          return Muotoile_Kentan_Arvo(kentta, puskuri, -1, h21, '@', 0, 0, 0, 0, 0, &konteksti);
        },
        [&](int kentta, const std::string& arvo) {
          return Aseta_Sarjan_Kentta(toinen, kentta, arvo.c_str(), static_cast<int>(arvo.size()));
        },
        &sarjat[h21], &sarjat[toinen], teksti);
  }

  int toinen = 0;
  std::string teksti[128];
};

TEST_F(Sarja_Edestakaisin, YhteisetKentat) {
  const std::vector<Kenttatavut> kentat = {
      SARJAN(48, Leader),           SARJAN(50, Racedate_Year),     SARJAN(50, Racedate_Month),
      SARJAN(50, Racedate_Day),     SARJAN(51, BestSeqFields_First), SARJAN(51, BestSeqFields_Second),
      SARJAN(52, Precision),        SARJAN(53, Sector),            SARJAN(54, PointGroup),
      SARJAN(55, RelayGroup),       SARJAN(57, Heat),              SARJAN(58, SumClass),
      SARJAN(60, Teamsize),         SARJAN(67, Legs),              SARJAN(69, Classname),
      SARJAN(70, Technique),        SARJAN(71, Distance),          SARJAN(72, Firststart),
      SARJAN(73, FirstBib),         SARJAN(74, Interval),          SARJAN(75, Parallel),
      SARJAN(76, Fee),              SARJAN(77, LateFee),           SARJAN(78, Startplace),
      SARJAN(79, LiputA),           SARJAN(79, LiputB),            SARJAN(79, LiputC),
      SARJAN(79, LiputD),           SARJAN(80, ClassTrack),        SARJAN(84, ClassFastetsTime),
      SARJAN(85, ClassSlowestTime), SARJAN(86, Intermedpoints),    SARJAN(87, ClassGroup),
      SARJAN(88, CritTime),         SARJAN(89, FirstLapLen),       SARJAN(90, LapLength),
      SARJAN(91, LastLapLen),       SARJAN(92, TotalLaps),         SARJAN(93, Sporttype_Family),
      SARJAN(93, Sporttype_Discipline), SARJAN(95, Legnumber),
  };
  EXPECT_TRUE(Kierrata(kentat).empty());
  EXPECT_EQ(teksti[86], " ");  // a lone "0" is written as a blank
  EXPECT_EQ(teksti[69], "Miehet 21 &amp; &lt;yli&gt;");
}

TEST_F(Sarja_Edestakaisin, KoodiJaJarjestys) {
  sarjat[h21].Intermedpoints = 5;
  const std::vector<Kenttatavut> kentat = {SARJAN(65, Seqno), SARJAN(66, Class), SARJAN(86, Intermedpoints)};
  EXPECT_TRUE(Kierrata(kentat).empty());
  EXPECT_EQ(teksti[66], "H21");
}

TEST_F(Sarja_Edestakaisin, LajienOmatKentat) {
  struct Laji {
    int tyyppi;
    int perhe;
    std::vector<Kenttatavut> kentat;
  };
  const Laji lajit[] = {
      {TIETUETYYPPI_HIIHTO, 1,
       {SARJAN(56, Codex), SARJAN(61, Schema), SARJAN(61, Jatkoon_Sijoilta), SARJAN(61, Jatkoon_Ajoilta)}},
      {TIETUETYYPPI_AIKA_JA_SAKOT, LAJI_AIKA_JA_SAKOT,
       {SARJAN(82, ClassPenaltyPoints), SARJAN(83, PenaltyBaseValue)}},
      {TIETUETYYPPI_HIRVENHIIHTO, LAJI_HIRVENHIIHTO, {SARJAN(81, Basepoints)}},
      {TIETUETYYPPI_YLEISURHEILU, LAJI_YLEISURHEILU,
       {SARJAN(59, Tuuli), SARJAN(59, Riman_Korkeus), SARJAN(59, Kierros), SARJAN(59, Kierroksia),
        SARJAN(59, Finalisteja)}},
      {TIETUETYYPPI_HYROX, LAJI_HYROX, {SARJAN(47, HyroxPhase)}},
  };
  for (const Laji& l : lajit) {
    for (const int sarja : {h21, toinen}) {
      Sarja& s = sarjat[sarja];
      if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && s.Ammuntapaikat != nullptr) {
        Vapauta_Muisti(nullptr, s.Ammuntapaikat);
      }
      std::memset(s.Lajiosa, 0, sizeof s.Lajiosa);
      s.Lajin_Tietuetyyppi = static_cast<std::uint8_t>(l.tyyppi);
      s.Sporttype_Family = static_cast<std::uint8_t>(l.perhe);
    }
    Sarja& a = sarjat[h21];
    switch (l.tyyppi) {
      case TIETUETYYPPI_HIIHTO: a.Codex = 2345; a.Schema = 3; a.Jatkoon_Sijoilta = 2; a.Jatkoon_Ajoilta = 1; break;
      case TIETUETYYPPI_AIKA_JA_SAKOT: a.ClassPenaltyPoints = 4; a.PenaltyBaseValue = 60; break;
      case TIETUETYYPPI_HIRVENHIIHTO: a.Basepoints = 250; break;
      case TIETUETYYPPI_YLEISURHEILU: a.Tuuli = -12; a.Riman_Korkeus = 150; a.Kierros = 2; a.Kierroksia = 3; a.Finalisteja = 8; break;
      default: a.HyroxPhase = 8; break;
    }
    EXPECT_TRUE(Kierrata(l.kentat).empty()) << "tyyppi " << l.tyyppi;
  }
  // Heat schema 4 is written with letters in place of its first number.
  Sarja& a = sarjat[h21];
  std::memset(a.Lajiosa, 0, sizeof a.Lajiosa);
  a.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  a.Schema = 4;
  a.Jatkoon_Sijoilta = 3;
  a.Jatkoon_Ajoilta = 2;
  EXPECT_TRUE(Kierrata({SARJAN(61, Schema), SARJAN(61, Jatkoon_Sijoilta), SARJAN(61, Jatkoon_Ajoilta)}).empty());
  EXPECT_EQ(teksti[61], "HS:3:2");
}

#undef SARJAN

// Codes received from another PC reach the follow list of started athletes:
// the new code finds the athlete, the replaced one nobody.
TEST_F(Kenttaasetus, SeurattavaTunnistetaanSaaduillaKoodeilla) {
  const Tunnistelistan_Testi lista;
  char vanha1[] = "OLD1";
  char vanha2[] = "OLD2";
  Pakkaa_Tunnistin(k->Tag, vanha1, 4);
  Pakkaa_Tunnistin(k->Transponder2, vanha2, 4);
  ASSERT_EQ(Lisaa_Tunnistelistaan(karsina), 0);

  EXPECT_EQ(Aseta(113, "A77"), 0);
  EXPECT_EQ(Tunnistelistalla("A77"), karsina);
  EXPECT_EQ(Tunnistelistalla("OLD1"), -1);
  EXPECT_EQ(Tunnistelistalla("OLD2"), karsina);

  EXPECT_EQ(Aseta(16, "B88"), 0);
  EXPECT_EQ(Tunnistelistalla("B88"), karsina);
  EXPECT_EQ(Tunnistelistalla("OLD2"), -1);
  EXPECT_EQ(Tunnistelistalla("A77"), karsina);

  // Added to the stored number, as field 16 and 113 updates may be.
  EXPECT_EQ(Aseta(113, "5", 1), 0);
  EXPECT_EQ(Tunnistelistalla("A77"), -1);
  EXPECT_EQ(On_Tunnistelistassa(karsina), 1);
}

}  // namespace
