/*
 * Checks the transfer file of results: which competitors get a row and in what order, how values
 * are quoted and cut, and that the competitor import restores the same records from it. A test
 * adds competitors to one class, sets the columns in the global tuontimaarittely, writes
 * siirto.csv and compares the text. The writer and the import both work from that global, so it
 * must be set before either runs, and the fixture resets it afterwards to keep one test's columns
 * out of the next.
 */
#include "publish/siirtotiedosto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/prompt.h"
#include "platform/testing.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijatuonti.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tuontimaarittely.h"
#include "results/tulokset.h"
#include "support/testikansio.h"
#include "support/tuontimaarittely_testi.h"

namespace {

// Times of day are milliseconds from midnight: 10 * 3600 * 1000, written as "10:00:00.000".
constexpr std::uint32_t KLO10 = 36000000;

class Siirtotiedosto : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    h21_ = Tee_Testisarja("H21");
    // Class number 0 would end the list given to the writer before it began.
    ASSERT_GE(h21_, 1);
    sarjat[h21_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[h21_].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  }
  void TearDown() override {
    tuontimaarittely = Tuontimaarittely{};
    Kisatesti::TearDown();
  }

  // The columns (field, value form), delimiter ';', the quote, thousandths.
  static void Maarittele(std::initializer_list<std::pair<int, int>> sarakkeet, char lainaus = 0) {
    Maarittele_Tuontisarakkeet(sarakkeet);
    Tuontimaarittely& m = tuontimaarittely;
    m.lainausmerkki = static_cast<std::uint8_t>(lainaus);
    m.tarkkuus = '@';
    m.rivit = 1;
  }

  // A competitor who started at 10:00, with the result in ms (0 none).
  int Uusi(int numero, const char* nimi, std::int32_t tulos, std::uint32_t tila = 0, const char* seura = "") {
    const int k = Lisaa_Kilpailija(h21_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    Kilpailija* p = kilpailijat[k];
    Kopioi_Teksti_Kenttaan(p->Clubname, seura, sizeof p->Clubname);
    p->Starttime = KLO10;
    // Without a result the finish time is left alone, so such a competitor has a start but no
    // finish.
    if (tulos > 0) p->Finishtime = KLO10 + static_cast<std::uint32_t>(tulos);
    p->Totaltime = tulos;
    p->Flags = tila;
    // The class's own count of competitors is raised by hand with each one added.
    ++sarjat[h21_].Athletes;
    return k;
  }

  // Checks the number of rows reported and returns the file's text, so that count and content are
  // tested together. A second call replaces the file.
  std::string Kirjoita(int odotettu) {
    const std::int16_t lista[] = {static_cast<std::int16_t>(h21_), 0};
    const std::string polku = Polku("siirto.csv");
    EXPECT_EQ(Kirjoita_Siirtotiedosto(lista, polku.c_str()), odotettu);
    return Lue_Tiedosto(polku);
  }

  int h21_ = 0;
};

// Unranked, in bib order: the file starts at bib 2, the first with a result;
// with All the one before it follows, and bib 3 is not written twice.
TEST_F(Siirtotiedosto, AlkaaEnsimmaisestaTuloksestaJaKaikkiKerran) {
  Uusi(1, "Eka", 0);
  Uusi(2, "Toka", 1500000);
  Uusi(3, "Kolmas", 0);
  Uusi(4, "Neljas", 1600000);
  // Columns are given by field number: 97 is the bib and 99 the name.
  Maarittele({{97, ' '}, {99, ' '}});
  EXPECT_EQ(Kirjoita(3), "2;Toka\r\n3;Kolmas\r\n4;Neljas\r\n");
  tuontimaarittely.kaikki = 1;
  EXPECT_EQ(Kirjoita(4), "2;Toka\r\n3;Kolmas\r\n4;Neljas\r\n1;Eka\r\n");
}

TEST_F(Siirtotiedosto, LainausmerkitJaErottimetArvoissa) {
  struct Tapaus {
    char lainaus;
    const char* nimi;
    const char* seura;
    const char* rivi;
  };
  // With a quote character the texts are wrapped, a quote inside is doubled and a delimiter inside
  // may stay; the bib is not wrapped. Without one, a delimiter in a value becomes a blank, so "IF;
  // Kiri" turns into "IF  Kiri" with two, and quotes pass unchanged.
  const Tapaus tapaukset[] = {
      {'"', "Aalto \"Ade\" Antti", "IF; Kiri", "5;\"Aalto \"\"Ade\"\" Antti\";\"IF; Kiri\""},
      {'\'', "O'Neill Sean", "Kiri", "5;'O''Neill Sean';'Kiri'"},
      {0, "Aalto \"Ade\" Antti", "IF; Kiri", "5;Aalto \"Ade\" Antti;IF  Kiri"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    const int k = Uusi(5, t.nimi, 0, 0, t.seura);
    Maarittele({{97, ' '}, {99, ' '}, {102, ' '}}, t.lainaus);
    char rivi[SIIRTORIVIN_KOKO];
    EXPECT_EQ(Muotoile_Siirtorivi(k, rivi, sizeof rivi, '@'), static_cast<int>(std::strlen(t.rivi)));
    EXPECT_STREQ(rivi, t.rivi);
    // A short buffer cuts the line and ends it.
    char lyhyt[4];
    // Four bytes hold three characters and the end mark. The return value is the length really
    // written, not the length the whole line would need.
    EXPECT_EQ(Muotoile_Siirtorivi(k, lyhyt, sizeof lyhyt, '@'), 3);
    EXPECT_EQ(std::string(lyhyt), std::string(t.rivi, 3));
  }
}

TEST_F(Siirtotiedosto, TiedostoaEiVoiLuoda) {
  Uusi(1, "Eka", 1500000);
  Maarittele({{97, ' '}});
  const std::int16_t lista[] = {static_cast<std::int16_t>(h21_), 0};
  // -1 tells a file that could not be created from one written with no rows.
  EXPECT_EQ(Kirjoita_Siirtotiedosto(lista, Polku("ei_ole/siirto.csv").c_str()), -1);
}

// The file read back by the competitor import (class and bib, match only)
// leaves every competitor as it was.
TEST_F(Siirtotiedosto, TuontiLukeeTiedostonTakaisinSamoiksi) {
  Uusi(1, "Aalto Antti", 1530123, 0, "Kiri; \"Ry\"");
  Uusi(2, "Berg Bo", 1530124, 0, "IF");
  Uusi(3, "Ceder Carl", 1600001);
  Uusi(4, "Dahl Dan", 0, TILA_DNF | TILA_EI_LOPPUTULOSTA, "SK");
  Uusi(5, "Ek Erik", 0);
  // Bib 5 is the fifth added and so at index 4. Having no start time, it tests a row whose times
  // are all missing.
  kilpailijat[4]->Starttime = 0;
  // Places are worked out from the results, so the results come first, and the copies in ennen are
  // taken after both. The expected row shows the effect: the finish keeps 10:25:30.123 while the
  // total has become 25:30.100.
  Laske_Sarjan_Tulokset(h21_);
  Laske_Sarjan_Sijat(h21_, nullptr);
  Maarittele({{98, ' '}, {97, ' '}, {99, ' '}, {102, ' '}, {103, 'A'}, {104, 'A'}, {105, 'A'}, {109, ' '}, {110, ' '}},
             '"');
  // Bibs 4 and 5 have no result, and all five must be in the file to be compared afterwards.
  tuontimaarittely.kaikki = 1;
  tuontimaarittely.avain = 98;
  tuontimaarittely.lisaystapa = LISAYS_VAIN_KOHDISTUS;
  // Whole records are copied, not pointers, because the originals are spoilt below.
  std::vector<Kilpailija> ennen;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) ennen.push_back(*kilpailijat[i]);

  const std::string sisalto = Kirjoita(5);
  EXPECT_EQ(sisalto.substr(0, sisalto.find('\n') + 1),
            "H21;1;\"Aalto Antti\";\"Kiri; \"\"Ry\"\"\";10:00:00.000;10:25:30.123;25:30.100;00000000;1.\r\n");
  // What the file carries is spoilt first, so that it must come from the
  // file (an empty column leaves a field as it is, by the import's rule).
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija& k = *kilpailijat[i];
    std::memset(k.Name, 'x', sizeof k.Name);
    // A missing club is held as blanks and gives an empty column. Spoiling it would leave a value
    // that the import never repairs; the zero checks on the times and the place below serve the
    // same end.
    if (k.Clubname[0] != ' ') std::memset(k.Clubname, 'x', sizeof k.Clubname);
    if (k.Starttime != 0) k.Starttime += 7;
    if (k.Finishtime != 0) k.Finishtime += 7;
    if (k.Totaltime != 0) k.Totaltime += 7;
    if (k.Rank != 0) k.Rank = 99;
    k.Flags ^= TILA_DNS;
  }
  pftest::ScriptedResponder vastaaja;
  // The responder above must already exist, so that a question from the import would be caught and
  // fail the next check.
  ASSERT_GE(Tuo_Kilpailijat_Tiedostosta(nullptr, Polku("siirto.csv").c_str(), nullptr, 0), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
  // Rows must be matched to the competitors there are; an added one would change the count.
  ASSERT_EQ(Kilpailijoita_Varattu(), static_cast<int>(ennen.size()));
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    SCOPED_TRACE(i);
    const Kilpailija& a = ennen[static_cast<std::size_t>(i)];
    const Kilpailija& b = *kilpailijat[i];
    EXPECT_EQ(std::string(a.Name, sizeof a.Name), std::string(b.Name, sizeof b.Name));
    EXPECT_EQ(std::string(a.Clubname, sizeof a.Clubname), std::string(b.Clubname, sizeof b.Clubname));
    EXPECT_EQ(a.Starttime, b.Starttime);
    EXPECT_EQ(a.Finishtime, b.Finishtime);
    EXPECT_EQ(a.Totaltime, b.Totaltime);
    EXPECT_EQ(a.Rank, b.Rank);
    EXPECT_EQ(a.Flags, b.Flags);
    // Compares the fields that the file does not carry as well. The single checks above are there
    // to name the field that differs.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  }
}

}  // namespace
