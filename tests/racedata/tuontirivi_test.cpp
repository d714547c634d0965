/*
 * Turns one line of an import file into a competitor record and moves the imported fields on to
 * another record. A test sets the columns with Maarittele; Lue then reads a line into a zeroed
 * record and leaves the class code and the column lengths in the fixture, and Siirra_Tuodut_Kentat
 * takes that record with the same lengths. Some columns bypass the record and change the global
 * sarjat table, where index 0 is the competition itself. Notices are given once per import, so
 * Aloita_Tuonnin_Ilmoitukset has to begin each one.
 */
#include "racedata/tuontirivi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/prompt.h"
#include "platform/testing.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tuontimaarittely.h"
#include "support/testikansio.h"

namespace {

struct Sarakemaarittely {
  int kentta;
  int muoto;
};

class Tuontirivi : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base only returns from the base's own SetUp, so it must be asked for
    // here before classes are made.
    if (HasFatalFailure()) return;
    h21_ = Tee_Testisarja("H21");
    // Index 0 holds the competition's own data, so a real class begins at 1.
    ASSERT_GE(h21_, 1);
    // Without this, a notice already given in an earlier test would stay silent in the next.
    Aloita_Tuonnin_Ilmoitukset();
  }

  // A definition of the columns; delimiter ';', no quote, tenths.
  void Maarittele(std::initializer_list<Sarakemaarittely> sarakkeet, char lainaus = 0) {
    Tuontimaarittely& m = tuontimaarittely;
    // The definition is global, so every column is cleared first; otherwise columns of a longer
    // definition would remain after the new ones.
    for (int i = 0; i < TUONTISARAKKEITA; ++i) {
      m.Tietonumero[i] = -1;
      m.Kenttamuoto[i] = ' ';
    }
    int i = 0;
    for (const Sarakemaarittely& s : sarakkeet) {
      m.Tietonumero[i] = static_cast<std::int16_t>(s.kentta);
      m.Kenttamuoto[i] = s.muoto;
      ++i;
    }
    m.erotin = ';';
    m.lainausmerkki = static_cast<std::uint8_t>(lainaus);
    m.tarkkuus = '>';
    // Classes are founded and the age check is off by default; a test that wants otherwise must
    // set it after this call.
    m.perusta_sarjat = 1;
    m.tarkista_sarja = 0;
  }

  // Reads the line into a zeroed work record.
  Kilpailija Lue(const char* rivi, int joukkue = 0) {
    Kilpailija tyo{};
    // The filler leaves no null in the buffer, so a code compares equal only if the reader ended
    // it itself.
    std::memset(koodi_, 0x55, sizeof koodi_);
    // The lengths belong to the latest line read; a transfer must come before the next Lue.
    Lue_Tuontirivi(&tyo, rivi, koodi_, joukkue, pituudet_);
    return tyo;
  }

  // The record's texts have a fixed width and may fill it without a closing null, so the length is
  // bounded by n. Padding blanks are kept.
  static std::string Teksti(const char* kentta, int n) { return std::string(kentta, strnlen(kentta, n)); }

  int h21_ = 0;
  char koodi_[9];
  std::int32_t pituudet_[TUONTISARAKKEITA];
};

struct Aikatapaus {
  int kentta;
  int muoto;
  const char* teksti;
  std::int32_t odotettu;
};

// Results are in milliseconds. Form B reads the digits as hours, minutes and seconds: 13502 is
// 1.35.02, or 5702 seconds. A blank form reads plain seconds, and a penalty may be negative.
TEST_F(Tuontirivi, AjatArvonMuodonMukaan) {
  const Aikatapaus tapaukset[] = {
      {103, 'A', "10.00.00,0", 36000000}, {103, 'K', "10:00:00", 36000000}, {103, ' ', "36000.5", 36000500},
      {103, 'D', "12,3", 12300},          {103, 'B', "13502", 5702000},     {103, 'B', "13502.5", 5702500},
      {104, 'A', "1:02:03,4", 3723400},   {104, 'K', "62:03", 3723000},   {106, 'A', "1.5", 1500},
      {106, ' ', "-5.5", -5500},          {106, 'D', "12.345", 12345},      {105, 'A', "0.30.00,0", 1800000},
  };
  // Field 105 is read as a time only in a class ranked by time; elsewhere it would be points.
  sarjat[h21_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  for (const Aikatapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    Maarittele({{98, ' '}, {t.kentta, t.muoto}});
    std::string rivi = std::string("H21;") + t.teksti;
    const Kilpailija k = Lue(rivi.c_str());
    EXPECT_EQ(k.ClassID, h21_);
    std::int32_t arvo = 0;
    switch (t.kentta) {
      case 103: arvo = static_cast<std::int32_t>(k.Starttime); break;
      case 104: arvo = static_cast<std::int32_t>(k.Finishtime); break;
      case 106: arvo = k.Penalty; break;
      default: arvo = k.Totaltime; break;
    }
    EXPECT_EQ(arvo, t.odotettu);
  }
}

// Decimals count by place, so "12,3" is 12300 and not 12003; text that is no number gives 0.
TEST_F(Tuontirivi, MillisekuntienApulaiset) {
  EXPECT_EQ(Sekunnit_Millisekunneiksi("12.345"), 12345);
  EXPECT_EQ(Sekunnit_Millisekunneiksi("12,3"), 12300);
  EXPECT_EQ(Sekunnit_Millisekunneiksi("12"), 12000);
  EXPECT_EQ(Sekunnit_Millisekunneiksi(" -0.5"), -500);
  EXPECT_EQ(Sekunnit_Millisekunneiksi("x"), 0);
  EXPECT_EQ(Bin_Aika_Millisekunneiksi("13502"), 5702000);
  EXPECT_EQ(Bin_Aika_Millisekunneiksi("13502.5"), 5702500);
}

// Numbers too large are held at the limit instead of wrapping, and the negative limit is
// -2147483647, one short of the lowest 32-bit value.
TEST_F(Tuontirivi, SuuretLuvutRajataanAikaan) {
  EXPECT_EQ(Sekunnit_Millisekunneiksi("99999999999999999999"), 2147483647);
  EXPECT_EQ(Sekunnit_Millisekunneiksi("-99999999999999999999.5"), -2147483647);
  EXPECT_EQ(Bin_Aika_Millisekunneiksi("99999999999999999999"), 2147483647);
  EXPECT_EQ(Bin_Aika_Millisekunneiksi("-99999999999999999999"), -2147483647);
  Maarittele({{98, ' '}, {103, 'K'}, {105, 'A'}});
  const Kilpailija k = Lue("H21;9999999;99999999.5");
  EXPECT_EQ(k.Starttime, 2147483647u);
  EXPECT_EQ(k.Totaltime, 2147483647);
}

// Points with a decimal part are stored in hundredths, 12.34 as 1234, but a whole number is kept
// as it is: 87 stays 87.
TEST_F(Tuontirivi, PisteetKunSarjaEiOleAikajarjestyksessa) {
  Maarittele({{98, ' '}, {105, 'A'}});
  EXPECT_EQ(Lue("H21;12.34").Totaltime, 1234);
  EXPECT_EQ(Lue("H21;87").Totaltime, 87);
}

// A state in the result column leaves the time at 0. The transfer must then clear the old time of
// the target as well as set the flags, or the athlete would keep a result of one hour.
TEST_F(Tuontirivi, KeskeyttanytSaaTilanSiirrossa) {
  Maarittele({{97, ' '}, {105, 'A'}});
  const Kilpailija tyo = Lue("12;DNF");
  EXPECT_EQ(tyo.Totaltime, 0);
  Kilpailija kohde{};
  kohde.Totaltime = 3600000;
  Siirra_Tuodut_Kentat(&kohde, &tyo, pituudet_);
  EXPECT_EQ(kohde.Totaltime, 0);
  EXPECT_EQ(kohde.Flags, TILA_DNF | TILA_EI_LOPPUTULOSTA);
  EXPECT_EQ(kohde.Bib, 12);
}

TEST_F(Tuontirivi, MatkaJaSarjanKentatRiviltaSarjaan) {
  Maarittele({{98, ' '}, {71, ' '}, {76, ' '}, {69, ' '}, {86, ' '}});
  // The record returned is not needed: these columns are written straight into the class named on
  // the line. Kilometres become metres, 7,5 giving 7500, and the name is padded to 40 characters.
  Lue("H21;7,5;25,50;Miehet 21;50");
  EXPECT_EQ(sarjat[h21_].Distance, 7500u);
  EXPECT_TRUE(sarjat[h21_].LiputC & SARJA_C_MATKA_METREINA);
  EXPECT_DOUBLE_EQ(sarjat[h21_].Fee, 25.5);
  EXPECT_EQ(Teksti(sarjat[h21_].Classname, 40), "Miehet 21                               ");
  EXPECT_EQ(sarjat[h21_].Intermedpoints, 0);
  // 0.29 has no exact binary value, so metres that were cut rather than rounded could come out as
  // 289.
  Lue("H21;0,29;;;");
  EXPECT_EQ(sarjat[h21_].Distance, 290u);
}

// With no class column the name and date belong to the competition, index 0, and H21 must stay
// untouched.
TEST_F(Tuontirivi, IlmanSarjasarakettaNimiMeneeKilpailulle) {
  Maarittele({{97, ' '}, {69, ' '}, {50, ' '}});
  Lue("5;Kevätkisa;2026-03-14");
  EXPECT_EQ(Teksti(sarjat[0].Classname, 9), "Kevätkisa");
  EXPECT_EQ(sarjat[0].Racedate_Year, 2026);
  EXPECT_EQ(sarjat[0].Racedate_Month, 3);
  EXPECT_EQ(sarjat[0].Racedate_Day, 14);
  EXPECT_EQ(Teksti(sarjat[h21_].Classname, 3), "H21");
}

TEST_F(Tuontirivi, NimetJaTekstit) {
  Maarittele({{99, 'E'}, {99, 'E'}, {102, ' '}, {1, ' '}, {15, ' '}, {14, ' '}, {117, ' '}, {108, ' '}});
  // Two name columns are joined with a blank, and the comma at the end is dropped. A no-break
  // space is trimmed from the end of the club but kept at its start. Lane "o" is stored as 2, and
  // 300 is held at 250.
  const Kilpailija k = Lue("Virtanen;Matti,; \xA0Seura ry \xA0;FIN;M;14.2.1990;o;300");
  EXPECT_STREQ(Teksti(k.Name, 32).c_str(), "Virtanen Matti");
  EXPECT_EQ(Teksti(k.Clubname, 36), "\xA0Seura ry");
  EXPECT_EQ(Teksti(k.Nation, 8), "FIN");
  EXPECT_EQ(k.Gender, 'M');
  EXPECT_EQ(k.Yearofbirth, 1990);
  EXPECT_EQ(k.Monthofbirth, 2);
  EXPECT_EQ(k.Dayofbirth, 14);
  EXPECT_EQ(k.Lane, 2);
  EXPECT_EQ(k.Drawslot, 250);
  EXPECT_EQ(pituudet_[0], 8);
  EXPECT_EQ(pituudet_[8], 0);

  Kilpailija kohde{};
  Siirra_Tuodut_Kentat(&kohde, &k, pituudet_);
  // The transfer pads the name with blanks to its full width, which the work record does not do.
  EXPECT_EQ(Teksti(kohde.Name, 32), "Virtanen Matti                  ");
  EXPECT_EQ(kohde.Yearofbirth, 1990);
}

TEST_F(Tuontirivi, PitkaNimiLeikataanKenttaan) {
  Maarittele({{99, 'E'}, {99, 'E'}});
  const Kilpailija k = Lue("Aaaaaaaaaabbbbbbbbbbcccccccccc;Dddddddd");
  // The first part takes 30 of the 32 characters, leaving room for the blank and one letter.
  EXPECT_EQ(Teksti(k.Name, 32), "Aaaaaaaaaabbbbbbbbbbcccccccccc D");
}

TEST_F(Tuontirivi, LainattuTekstiPysyyKokonaisena) {
  Maarittele({{97, ' '}, {99, 'Y'}, {102, ' '}, {98, ' '}}, '"');
  const Kilpailija k = Lue("12;\"Virtanen; Matti\";\"Seura \"\"X\"\" ry\";H21");
  EXPECT_EQ(k.Bib, 12);
  EXPECT_EQ(Teksti(k.Name, 32), "Virtanen; Matti");
  EXPECT_EQ(Teksti(k.Clubname, 36), "Seura \"X\" ry");
  EXPECT_EQ(k.ClassID, h21_);
  EXPECT_STREQ(koodi_, "H21");
  // The length is that of the raw column: 15 characters of name and the two quotes.
  EXPECT_EQ(pituudet_[1], 17);

  // A line without quotes reads as before, also with a TAB between columns.
  const Kilpailija l = Lue("13\tNieminen Pekka;Seura;H21");
  EXPECT_EQ(l.Bib, 13);
  EXPECT_EQ(Teksti(l.Name, 32), "Nieminen Pekka");
  EXPECT_EQ(l.ClassID, h21_);
}

TEST_F(Tuontirivi, IrrallinenLainausmerkkiEiNielaSeuraaviaSarakkeita) {
  // Only a column that begins with the quote is quoted.
  Maarittele({{99, 'Y'}, {102, ' '}, {97, ' '}}, '\'');
  const Kilpailija k = Lue("O'Brien;Seura;12");
  // A quote inside the column ends its text but not the column: the raw length is 7 and the club
  // is still found in its own place.
  EXPECT_EQ(Teksti(k.Name, 32), "O");
  EXPECT_EQ(Teksti(k.Clubname, 36), "Seura");
  EXPECT_EQ(k.Bib, 12);
  EXPECT_EQ(pituudet_[0], 7);
  EXPECT_EQ(pituudet_[1], 5);

  Maarittele({{97, ' '}, {30, ' '}, {102, ' '}, {98, ' '}}, '"');
  const Kilpailija l = Lue("13;Koko 5\";\"Seura; ry\";H21");
  EXPECT_EQ(l.Bib, 13);
  EXPECT_EQ(Teksti(l.Info, 36), "Koko 5");
  EXPECT_EQ(Teksti(l.Clubname, 36), "Seura; ry");
  EXPECT_EQ(l.ClassID, h21_);
}

TEST_F(Tuontirivi, PuuttuvaSarjaPerustetaan) {
  pftest::ScriptedResponder vastaaja;
  Maarittele({{98, ' '}, {97, ' '}});
  const Kilpailija k = Lue("D35;7");
  ASSERT_GE(k.ClassID, 1);
  EXPECT_NE(k.ClassID, h21_);
  EXPECT_EQ(Teksti(sarjat[k.ClassID].Class, 3), "D35");
  EXPECT_STREQ(koodi_, "D35");

  tuontimaarittely.perusta_sarjat = 0;
  EXPECT_EQ(Lue("D40;8").ClassID, -1);
  // The reader itself says nothing of an unknown class; the notice comes when the record is
  // transferred.
  EXPECT_TRUE(vastaaja.shown.empty());
}

// Founding a leg class must not leave its type, relay flag or leg number at index 0, so these are
// compared before and after.
TEST_F(Tuontirivi, ViestisarjanMalliEiJaaOtsikkoon) {
  pftest::ScriptedResponder vastaaja;
  const std::uint32_t b = sarjat[0].LiputB;
  const std::uint32_t c = sarjat[0].LiputC;
  const std::uint8_t osuus = sarjat[0].Legnumber;
  Maarittele({{98, ' '}, {100, ' '}, {107, ' '}});
  const Kilpailija osuusrivi = Lue("V1;2;40", 1);
  ASSERT_GE(osuusrivi.ClassID, 1);
  const Sarja& v = sarjat[osuusrivi.ClassID];
  EXPECT_EQ(Sarjan_Tyyppi(v), SARJATYYPPI_OSUUS);
  EXPECT_EQ(v.Legnumber, 2);
  EXPECT_TRUE(v.LiputC & SARJA_C_VIESTIN_SARJA);
  EXPECT_GE(v.RelayGroup, 1);
  const std::uint32_t b_jalkeen = sarjat[0].LiputB;
  const std::uint32_t c_jalkeen = sarjat[0].LiputC;
  const std::uint8_t osuus_jalkeen = sarjat[0].Legnumber;
  EXPECT_EQ(b_jalkeen, b);
  EXPECT_EQ(c_jalkeen, c);
  EXPECT_EQ(osuus_jalkeen, osuus);

  // A later class of an individual file is an individual class.
  Maarittele({{98, ' '}, {97, ' '}});
  const Kilpailija yksilo = Lue("H50;3");
  ASSERT_GE(yksilo.ClassID, 1);
  EXPECT_EQ(Sarjan_Tyyppi(sarjat[yksilo.ClassID]), SARJATYYPPI_NORMAALI);
  EXPECT_FALSE(sarjat[yksilo.ClassID].LiputC & SARJA_C_VIESTIN_SARJA);
}

TEST_F(Tuontirivi, TuntematonKenttaIlmoitetaanKerranTuonnissa) {
  pftest::ScriptedResponder vastaaja;
  Maarittele({{97, ' '}, {80, ' '}, {25, ' '}});
  for (const char* rivi : {"1;A;x", "2;B;y", "3;C;z"}) {
    const Kilpailija tyo = Lue(rivi);
    Kilpailija kohde{};
    Siirra_Tuodut_Kentat(&kohde, &tyo, pituudet_);
  }
  // Three lines, each read and transferred, give one notice for each unknown column.
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "1 = P (80)");
  EXPECT_EQ(vastaaja.shown[0].caption, "Tuntematon tiedon tunnus");
  EXPECT_EQ(vastaaja.shown[1].text, "2 = \x19 (25)");
  Aloita_Tuonnin_Ilmoitukset();
  Lue("4;D;");
  // A new import tells again, but only of column 1: the other unknown column is empty on this
  // line.
  EXPECT_EQ(vastaaja.shown.size(), 3u);
}

TEST_F(Tuontirivi, VirheellinenSarjaEiSiirry) {
  pftest::ScriptedResponder vastaaja;
  Maarittele({{98, ' '}, {97, ' '}});
  tuontimaarittely.perusta_sarjat = 0;
  const Kilpailija tyo = Lue("X99;4");
  Kilpailija kohde{};
  kohde.ClassID = static_cast<std::int16_t>(h21_);
  // The invalid class leaves the target's class alone, while the other fields of the line are
  // still moved.
  Siirra_Tuodut_Kentat(&kohde, &tyo, pituudet_);
  EXPECT_EQ(kohde.ClassID, h21_);
  EXPECT_EQ(kohde.Bib, 4);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Virheellistä tietoa ei muutettu");
  EXPECT_EQ(vastaaja.shown[0].caption, "Sarjan tunnus ei kelpaa");

  // Once per import, not once per line.
  const Kilpailija toinen = Lue("X98;5");
  Siirra_Tuodut_Kentat(&kohde, &toinen, pituudet_);
  EXPECT_EQ(kohde.ClassID, h21_);
  EXPECT_EQ(kohde.Bib, 5);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
}

TEST_F(Tuontirivi, PitkatSarakkeetJaRivitEivatYlitaPuskureita) {
  Maarittele({{98, ' '}, {30, ' '}});
  tuontimaarittely.perusta_sarjat = 0;
  std::string rivi = "ABCDEFGHIJKLMN;" + std::string(400, 'i');
  for (int i = 0; i < 40; ++i) rivi += ";x";
  const Kilpailija k = Lue(rivi.c_str());
  EXPECT_STREQ(koodi_, "ABCDEFGH");
  // The length counts all 14 characters although the code holds 8; the 400 characters of the next
  // column are counted only up to 126.
  EXPECT_EQ(pituudet_[0], 14);
  EXPECT_EQ(pituudet_[1], 126);
  EXPECT_EQ(Teksti(k.Info, 36), std::string(36, 'i'));
  EXPECT_EQ(k.ClassID, -1);  // no such class, and "ABCDEFGHIJ" is cut to a code of 8
}

TEST_F(Tuontirivi, StatusJaLiput) {
  Maarittele({{97, ' '}, {110, ' '}, {116, ' '}, {29, ' '}, {101, ' '}});
  Kilpailija tyo = Lue("7;DSQ;OK;1;12345");
  EXPECT_EQ(tyo.Rank, 0);
  EXPECT_TRUE(tyo.Flags & TILA_DSQ);
  EXPECT_TRUE(tyo.Flags & TILA_RASTITARKISTUS);
  EXPECT_TRUE(tyo.Flags & TILA_OMA_HAJONTA);
  Kilpailija kohde{};
  kohde.Rank = 3;
  kohde.Flags = TILA_KOMMENTTI;
  Siirra_Tuodut_Kentat(&kohde, &tyo, pituudet_);
  EXPECT_EQ(kohde.Rank, 0);
  // The transfer adds to the flags the target already has, so TILA_KOMMENTTI stays, and a
  // disqualification also brings TILA_EI_LOPPUTULOSTA. The old rank 3 gives way to 0.
  EXPECT_EQ(kohde.Flags, TILA_KOMMENTTI | TILA_DSQ | TILA_EI_LOPPUTULOSTA | TILA_RASTITARKISTUS | TILA_OMA_HAJONTA);
  EXPECT_EQ(std::memcmp(kohde.Lisence, tyo.Lisence, sizeof kohde.Lisence), 0);
  // The same status column takes a rank when it holds a number, and "ei" and "0" set no flags.
  tyo = Lue("7;4;ei;0;");
  EXPECT_EQ(tyo.Rank, 4);
  EXPECT_EQ(tyo.Flags, 0u);
}

TEST_F(Tuontirivi, IkasarjaSukupuolenJaVuodenMukaan) {
  const int h50 = Tee_Testisarja("H50");
  Tee_Testisarja("D21");
  Maarittele({{98, ' '}, {15, ' '}, {14, ' '}});
  // Set after Maarittele, which turns the age check off.
  tuontimaarittely.tarkista_sarja = 1;
  EXPECT_EQ(Lue("H21;M;1960").ClassID, h50);
  EXPECT_EQ(Lue("H21;M;").ClassID, h21_);  // no year, no choice

  // A combined class is never chosen.
  const int h60 = Tee_Testisarja("H60");
  sarjat[h60].LiputB = SARJATYYPPI_VIRTUAALI;
  // With the combined H60 present the line keeps its own class H21; it does not fall back to H50.
  EXPECT_EQ(Lue("H21;M;1960").ClassID, h21_);
  tuontimaarittely.tarkista_sarja = 0;
}

}  // namespace
