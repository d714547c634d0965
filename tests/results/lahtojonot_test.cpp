// Start-list runs: the race by start time, the bib range with free slots,
// gate lists, start queues and a class's start lines, as print-file text.
#include "results/lahtojonot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/lahtolistat.h"
#include "results/sarjan_lahtolista.h"
#include "results/sivuotsikot.h"
#include "support/testikansio.h"
#include "support/tulostetesti.h"

namespace {

// Milliseconds from midnight, 10 x 3600 x 1000, so 30000 more is 10.00.30. The interval given to
// Tulosta_Numeroittain is in seconds instead.
constexpr std::int32_t KLO10 = 36000000;

// Tests add competitors with Uusi, call one of the printing functions and read the print file back
// with Tulostetut. The lines are then cut down with Aika_Ja_Numero, for times and bibs, or with
// Runko, for the order of headings and bibs, so that a test does not depend on the rest of the
// layout. The settings that steer the printing are globals, set to known values in SetUp and
// restored in TearDown.
class Lahtojonot : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    dns_ = DNS;
    rivikatko_ = Rivikatko;
    malli_ = Startlistmodel;
    DNS = 0;
    Rivikatko = 0;
    Startlistmodel = 1;
    yhteen_ = Yhteen;
    Yhteen = 0;
    // The three sort keys are saved as a block; sizeof avaimet_ sets the length both here and on
    // the way back.
    std::memcpy(avaimet_, SequenceInfo, sizeof avaimet_);
    // Start time first, then bib. KilpailijalistaAvaintenMukaan shows what these keys and their
    // signs do to the order.
    SequenceInfo[0] = 103, SequenceInfo[1] = 97, SequenceInfo[2] = 0;
    ei_sivun_aikaleimaa = true;
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    Kopioi_Teksti_Kenttaan(sarjat[sarja_].Classname, "Miehet 21", sizeof sarjat[sarja_].Classname);
    // Entry 0 holds the first start of the whole race, from which the bib range run counts its
    // free slots before any competitor is met.
    sarjat[0].Firststart = KLO10;
    tiedosto_ = Polku("tuloste.txt");
    // A sheet running with room left: no page change inside the tests.
    Aloita_Tulostus_Tiedostoon(tiedosto_);
  }
  void TearDown() override {
    Lopeta_Tulostus_Tiedostoon();
    ei_sivun_aikaleimaa = false;
    DNS = dns_;
    Rivikatko = rivikatko_;
    Startlistmodel = malli_;
    Yhteen = yhteen_;
    std::memcpy(SequenceInfo, avaimet_, sizeof avaimet_);
    Kisatesti::TearDown();
  }
  // A competitor of the class (or of the given class) with its start time; the slot.
  std::int16_t Uusi(int numero, const char* nimi, std::int32_t lahto, int lane = 0, int sarja = 0) {
    // Class 0 stands for the fixture's own class; the classes made for the tests have numbers
    // above 0, so the default cannot be mistaken for one of them.
    const std::int16_t k = Lisaa_Kilpailija(sarja ? sarja : sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    kilpailija->Starttime = static_cast<std::uint32_t>(lahto);
    kilpailija->Lane = static_cast<std::uint8_t>(lane);
    Sarja& s = sarjat[sarja ? sarja : sarja_];
    // Run after each insert, so that the class's stored number of athletes keeps up with its
    // records.
    s.Athletes = static_cast<std::uint16_t>(Paivita_Sarjan_Numeroalue(sarja ? sarja : sarja_));
    return k;
  }
  std::vector<std::string> Tulostetut() {
    // Read by path, so the buffered text has to be written out first. This also works after a test
    // has reopened tulostustiedosto, as it uses the same path.
    std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(tiedosto_));
  }
  int sarja_ = 0;
  std::string tiedosto_;
  unsigned char dns_ = 0, rivikatko_ = 0, yhteen_ = 0;
  std::int16_t avaimet_[3] = {};
  std::uint8_t malli_ = 1;
};

// The time columns (0-7) and the bib columns (30-33) of a start line; an
// empty line stays empty.
std::vector<std::string> Aika_Ja_Numero(const std::vector<std::string>& rivit) {
  std::vector<std::string> tulos;
  for (const std::string& r : rivit) {
    if (r.empty()) {
      // Kept as an empty string, so that the expected lists can also check where blank lines fall.
      tulos.push_back("");
      continue;
    }
    // The padding keeps substr within the string for lines shorter than 30 characters, where it
    // would otherwise throw. A start at 10.00.00 with bib 1 becomes "10.00.00|   1".
    std::string t = (r + std::string(40, ' ')).substr(0, 8) + "|" + (r + std::string(40, ' ')).substr(30, 4);
    tulos.push_back(t);
  }
  return tulos;
}

using Rivit = std::vector<std::string>;

// The outline of a printout: "# " and a class heading (from column 12), the
// bibs of the start lines, "MAINOS" for the advertisement ending a page.
Rivit Runko(const Rivit& rivit) {
  Rivit runko;
  for (const std::string& r : rivit) {
    // Twelve blanks and then text make a heading. A '=' in column 12 is ruled out so that a rule
    // line is not taken for one, and the size test comes first because r[12] is read.
    if (r.size() > 12 && r.compare(0, 12, std::string(12, ' ')) == 0 && r[12] != ' ' && r[12] != '=') {
      runko.push_back("# " + r.substr(12));
    } else if (r == "MAINOS") {
      runko.push_back(r);
    } else if (r.size() >= 34 && r.find('\x0C') == std::string::npos &&
               r.find_first_not_of(" 0123456789", 30) >= 34 && r.find_first_of("0123456789", 30) < 34) {
      // Reached only when columns 30-33 hold nothing but digits and blanks, with at least one
      // digit, and the line has no form feed. Lines that fit none of the three branches are
      // dropped.
      runko.push_back(r.substr(30, 4));
    }
  }
  return runko;
}

// ---- Whole race by start time -------------------------------------------------------------

TEST_F(Lahtojonot, AjoittainRyhmaTyhjanRivinKanssaYksinainenIlman) {
  // Bib 2 is added before bib 1 with the same start time, yet bib 1 is printed first. The group of
  // two is followed by an empty line, the single starter is not, and the return value counts the
  // three competitors without the empty line.
  Uusi(2, "Toinen", KLO10);
  Uusi(1, "Eka", KLO10);
  Uusi(3, "Kolmas", KLO10 + 60000);
  EXPECT_EQ(Tulosta_Lahtoajoittain(KLO10, KLO10 + 300000, '*'), 3);
  EXPECT_EQ(Aika_Ja_Numero(Tulostetut()), (Rivit{"10.00.00|   1", "10.00.00|   2", "", "10.01.00|   3"}));
}

TEST_F(Lahtojonot, AjoittainRajat) {
  Uusi(1, "Eka", KLO10 - 60000);
  Uusi(2, "Toinen", KLO10 + 60000);
  Uusi(3, "Kolmas", KLO10 + 120000);
  Uusi(4, "Neljas", KLO10 + 180000);
  struct Tapaus {
    std::int32_t alku, loppu;
    int maara;
    Rivit rivit;
  };
  // The starters are at 9.59, 10.01, 10.02 and 10.03. A first time of KLO10 + 60001 misses the
  // 10.01 starter by one millisecond, so that list opens with an empty line and goes on from
  // 10.02. A last time before the first prints nothing, not even the empty line.
  const Tapaus tapaukset[] = {
      // Nobody at the first time: its (empty) group is an empty line.
      {KLO10, KLO10 + 120000, 2, {"", "10.01.00|   2", "10.02.00|   3"}},
      // The last time is inclusive.
      {KLO10 + 60000, KLO10 + 60000, 1, {"10.01.00|   2"}},
      // A last time past midnight ends after the last starter.
      {KLO10 + 180000, 86400000 + 3600000, 1, {"10.03.00|   4"}},
      {KLO10 + 60001, 86400000 * 2, 2, {"", "10.02.00|   3", "10.03.00|   4"}},
      {KLO10 + 1000, KLO10, 0, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.alku);
    std::fflush(tulostustiedosto);
    ASSERT_EQ(std::fseek(tulostustiedosto, 0, SEEK_SET), 0);
    std::fclose(tulostustiedosto);
    // Opening with "wb" empties the file, so each case sees only its own lines. The printing
    // writes through the global tulostustiedosto, which is why the new handle has to be stored
    // there.
    tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
    EXPECT_EQ(Tulosta_Lahtoajoittain(t.alku, t.loppu, '*'), t.maara);
    EXPECT_EQ(Aika_Ja_Numero(Tulostetut()), t.rivit);
  }
}

// Bibs 2 and 4 belong to a class with start place B and never show in the list for A. Bib 3 is in
// the right class but has not started, so it depends on the DNS setting alone.
TEST_F(Lahtojonot, AjoittainLahtopaikkaJaPoisjaaneet) {
  const int toinen = Tee_Testisarja("D21");
  ASSERT_GT(toinen, 0);
  sarjat[sarja_].Startplace = 'A';
  sarjat[toinen].Startplace = 'B';
  Uusi(1, "Eka", KLO10);
  Uusi(2, "Toinen", KLO10 + 60000, 0, toinen);
  const std::int16_t pois = Uusi(3, "Kolmas", KLO10 + 120000);
  Kilpailija_Paikassa(pois)->Flags |= TILA_DNS;
  Uusi(4, "Neljas", KLO10 + 180000, 0, toinen);
  DNS = 1;
  EXPECT_EQ(Tulosta_Lahtoajoittain(KLO10, KLO10 + 600000, 'A'), 1);
  EXPECT_EQ(Aika_Ja_Numero(Tulostetut()), (Rivit{"10.00.00|   1"}));
  DNS = 0;
  EXPECT_EQ(Tulosta_Lahtoajoittain(KLO10, KLO10 + 600000, 'A'), 2);
  // The file was not emptied between the runs: the first line comes from the run with DNS = 1, the
  // other two from the run with DNS = 0.
  EXPECT_EQ(Aika_Ja_Numero(Tulostetut()), (Rivit{"10.00.00|   1", "10.00.00|   1", "10.02.00|   3"}));
}

// ---- Bib range with free slots ------------------------------------------------------------

TEST_F(Lahtojonot, NumeroittainVapaaPaikkaEdellisenJalkeen) {
  Uusi(1, "Eka", KLO10);
  Uusi(2, "Toinen", KLO10 + 45000);
  Uusi(4, "Neljas", KLO10 + 90000);
  Uusi(5, "Viides", KLO10 + 120000);
  // Bib 3 is free and gets the time of the bib before it plus the interval: 10.00.45 + 30 s =
  // 10.01.15. It is printed but not counted, hence 4 for five lines.
  EXPECT_EQ(Tulosta_Numeroittain(1, 5, 30, '*'), 4);
  EXPECT_EQ(Aika_Ja_Numero(Tulostetut()),
            (Rivit{"10.00.00|   1", "10.00.45|   2", "10.01.15|   3", "10.01.30|   4", "10.02.00|   5"}));
}

TEST_F(Lahtojonot, NumeroittainAlkuKisanEnsimmaisestaLahdostaJaSamaNumeroLahtojarjestyksessa) {
  // Bib 7 twice (two classes), the later starter found first.
  const int toinen = Tee_Testisarja("D21");
  ASSERT_GT(toinen, 0);
  Uusi(7, "Myohempi", KLO10 + 300000, 0, toinen);
  Uusi(7, "Aiempi", KLO10 + 240000);
  // Nobody has bib 5 or 6, so the count starts from the race's first start: 10.00.00 + 60 s =
  // 10.01.00, then 10.02.00. Both holders of bib 7 are printed, the earlier starter first, and bib
  // 8 follows from the later one: 10.05.00 + 60 s = 10.06.00.
  EXPECT_EQ(Tulosta_Numeroittain(5, 8, 60, '*'), 2);
  EXPECT_EQ(Aika_Ja_Numero(Tulostetut()),
            (Rivit{"10.01.00|   5", "10.02.00|   6", "10.04.00|   7", "10.05.00|   7", "10.06.00|   8"}));
}

TEST_F(Lahtojonot, NumeroittainPoisjaanytOnVapaaPaikka) {
  Uusi(1, "Eka", KLO10);
  const std::int16_t pois = Uusi(2, "Toinen", KLO10 + 90000);
  Kilpailija_Paikassa(pois)->Flags |= TILA_NPS;
  DNS = 1;
  // With DNS = 1 the bib of a competitor who has withdrawn is treated as free. Its line shows
  // 10.00.00 + 30 s and not the competitor's own 10.01.30, and it is left out of the return value.
  EXPECT_EQ(Tulosta_Numeroittain(1, 2, 30, '*'), 1);
  EXPECT_EQ(Aika_Ja_Numero(Tulostetut()), (Rivit{"10.00.00|   1", "10.00.30|   2"}));
}

// ---- Gate list --------------------------------------------------------------------------

TEST_F(Lahtojonot, PortinListaVainSenPortinLahtijatJaYhtasuuruusviiva) {
  Uusi(1, "Eka", KLO10, 1);
  Uusi(2, "Toinen", KLO10 + 30000, 2);
  Uusi(3, "Kolmas", KLO10 + 60000, 2);
  // Filled with -1, so the list is terminated wherever the slots written to it end.
  std::vector<std::int16_t> lista(16, -1);
  ASSERT_EQ(Hae_Sarjan_Kilpailijat(sarja_, lista.data(), 21), 3);
  char rivi[LISTARIVIN_LEVEYS + 1] = {};
  // The result 1 tells that a list was printed; it is not the number of starters, which is two
  // here.
  EXPECT_EQ(Tulosta_Portin_Lahtolista(TULOSTIN, rivi, static_cast<std::int16_t>(sarja_), lista.data(), 2), 1);
  const Rivit rivit = Tulostetut();
  ASSERT_EQ(rivit.size(), 9u);
  EXPECT_EQ(rivit[2], std::string(12, ' ') + "Miehet 21  Portti 2");
  EXPECT_EQ(Aika_Ja_Numero({rivit[5], rivit[6]}), (Rivit{"10.00.30|   2", "10.01.00|   3"}));
  EXPECT_EQ(rivit[7], std::string(148, '='));
  EXPECT_EQ(rivit[8], "");
}

// Without members the return value is 0 and not even the heading is printed.
TEST_F(Lahtojonot, PortinListaIlmanKilpailijoitaEiTulosta) {
  char rivi[LISTARIVIN_LEVEYS + 1] = {};
  const std::int16_t lista[] = {-1};
  EXPECT_EQ(Tulosta_Portin_Lahtolista(TULOSTIN, rivi, static_cast<std::int16_t>(sarja_), lista, 1), 0);
  EXPECT_TRUE(Tulostetut().empty());
}

// ---- Start queues -----------------------------------------------------------------------

TEST_F(Lahtojonot, JonoissaAikaRadanSarakkeessaEnintaan72) {
  Uusi(1, "Eka Eino", KLO10, 1);
  Uusi(2, "Toinen Tommi", KLO10 + 30000, 9);
  // Lane 3 puts the time at 32 + 8 x 3 = 56, which is the three characters of seconds ending at 35
  // and then 21 blanks. Lane 9 would give 104 and is held at 72, that is 35 + 37 blanks. The start
  // 61000 ms after the first one shows as 61 seconds.
  Uusi(3, "Kolmas Kalle", KLO10 + 61000, 3);
  std::vector<std::int16_t> lista(16, -1);
  ASSERT_EQ(Hae_Sarjan_Kilpailijat(sarja_, lista.data(), 21), 3);
  // Here the queues go to a file given by its descriptor instead of the printer, so
  // tulostustiedosto is not involved.
  const std::string sisalto = Tulostiedoston_Sisalto(Polku("jonot.txt"), [&](int tiedosto) {
    // The result is 0 even though lines are written. The run without members returns the same, so
    // the value cannot be used to tell whether anything was printed.
    EXPECT_EQ(Tulosta_Lahtojonot(tiedosto, static_cast<std::int16_t>(sarja_), lista.data()), 0);
  });
  const Rivit rivit = Jaa_Riveiksi(sisalto);
  ASSERT_GE(rivit.size(), 3u);
  // Only the member lines at the end are compared in full. The size assertion above keeps end() -
  // 3 within the vector.
  const Rivit jasenet(rivit.end() - 3, rivit.end());
  // Bib and name, seconds from the first start at 32, the time at 32 + 8 x lane (lane 9: 72).
  EXPECT_EQ(jasenet, (Rivit{
                         "   1  Eka Eino" + std::string(18, ' ') + "  0" + std::string(5, ' ') + "10:00:00",
                         "   2  Toinen Tommi" + std::string(14, ' ') + " 30" + std::string(37, ' ') + "10:00:30",
                         "   3  Kolmas Kalle" + std::string(14, ' ') + " 61" + std::string(21, ' ') + "10:01:01",
                     }));
  // The class heading's extra text (the file is UTF-8).
  EXPECT_NE(sisalto.find("Miehet 21  L\xC3\xA4ht\xC3\xB6jonot"), std::string::npos);
}

TEST_F(Lahtojonot, JonotKirjoittimellaPaattavatSivunEnsin) {
  Uusi(1, "Eka Eino", KLO10, 1);
  Uusi(2, "Toinen Tommi", KLO10 + 30000, 9);
  // The stream is a temporary, so the file is closed and complete at the end of this statement,
  // before the printing needs it.
  std::ofstream(Polku("kkmainos.txt"), std::ios::binary) << "MAINOS\n";
  std::vector<std::int16_t> lista(16, -1);
  ASSERT_EQ(Hae_Sarjan_Kilpailijat(sarja_, lista.data(), 21), 2);
  EXPECT_EQ(Tulosta_Lahtojonot(TULOSTIN, static_cast<std::int16_t>(sarja_), lista.data()), 0);
  const Rivit rivit = Tulostetut();
  // The running page ends with the advertisement; the queues open a page of their own.
  const Rivit runko = Runko(rivit);
  ASSERT_GE(runko.size(), 2u);
  EXPECT_EQ(Rivit(runko.begin(), runko.begin() + 2), (Rivit{"MAINOS", "# Miehet 21  Lähtöjonot"}));
  ASSERT_GE(rivit.size(), 2u);
  EXPECT_EQ(Rivit(rivit.end() - 2, rivit.end()),
            (Rivit{
                "   1  Eka Eino" + std::string(18, ' ') + "  0" + std::string(5, ' ') + "10:00:00",
                "   2  Toinen Tommi" + std::string(14, ' ') + " 30" + std::string(37, ' ') + "10:00:30",
            }));
}

// The printer is not touched when there are no members: the running page is not ended either, as
// it is in the test above.
TEST_F(Lahtojonot, JonotIlmanJaseniaEiTulosta) {
  const std::int16_t tyhja[] = {-1};
  EXPECT_EQ(Tulosta_Lahtojonot(TULOSTIN, static_cast<std::int16_t>(sarja_), tyhja), 0);
  EXPECT_TRUE(Tulostetut().empty());
}

// ---- A class's start lines --------------------------------------------------------------

TEST_F(Lahtojonot, SarjanRivitRyhmanvaihdossaTyhjaRiviJaPoisjaaneetPois) {
  const std::int16_t a = Uusi(1, "Eka", KLO10);
  const std::int16_t b = Uusi(2, "Toinen", KLO10 + 30000);
  const std::int16_t c = Uusi(3, "Kolmas", KLO10 + 60000);
  const std::int16_t d = Uusi(4, "Neljas", KLO10 + 90000);
  // The empty line falls where Drawslot changes from 1 to 2, between bibs 2 and 3, and needs
  // Rivikatko = 1. The start times are an even 30 seconds apart and play no part in it.
  Kilpailija_Paikassa(a)->Drawslot = 1;
  Kilpailija_Paikassa(b)->Drawslot = 1;
  Kilpailija_Paikassa(c)->Drawslot = 2;
  Kilpailija_Paikassa(d)->Drawslot = 2;
  // With DNS = 1 this flag leaves a competitor out just as the non-starter flags do, so three of
  // the four are printed.
  Kilpailija_Paikassa(d)->Flags |= TILA_YRITYKSET_TAYNNA;
  const std::int16_t lista[] = {a, b, c, d, -1};
  Rivikatko = 1;
  DNS = 1;
  const std::uint32_t muutokset = muutoslaskuri;
  EXPECT_EQ(Tulosta_Sarjan_Lahtolista(TULOSTIN, 1, static_cast<std::int16_t>(sarja_), lista, '*', 4), 3);
  // One printout raises the counter by exactly one, however many lines it has.
  EXPECT_EQ(muutoslaskuri, muutokset + 1);
  EXPECT_NE(sarjat[sarja_].LiputA & SARJA_A_LAHTOLISTAT_TEHTY, 0u);
  const Rivit rivit = Tulostetut();
  ASSERT_EQ(rivit.size(), 9u);
  // The first five lines are the heading; the three starters and the empty line between the groups
  // make up the other four.
  EXPECT_EQ(Aika_Ja_Numero(Rivit(rivit.begin() + 5, rivit.end())),
            (Rivit{"10.00.00|   1", "10.00.30|   2", "", "10.01.00|   3"}));
}

TEST_F(Lahtojonot, SarjanRivitMaaraRajaa) {
  const std::int16_t a = Uusi(1, "Eka", KLO10);
  const std::int16_t b = Uusi(2, "Toinen", KLO10 + 30000);
  const std::int16_t lista[] = {a, b, -1};
  // A limit of 0 prints no heading and leaves the flag for printed start lists unset. This is
  // checked before the next call, which does print a list.
  EXPECT_EQ(Tulosta_Sarjan_Lahtolista(TULOSTIN, 1, static_cast<std::int16_t>(sarja_), lista, '*', 0), 0);
  EXPECT_TRUE(Tulostetut().empty());
  EXPECT_EQ(sarjat[sarja_].LiputA & SARJA_A_LAHTOLISTAT_TEHTY, 0u);
  EXPECT_EQ(Tulosta_Sarjan_Lahtolista(TULOSTIN, 1, static_cast<std::int16_t>(sarja_), lista, '*', 1), 1);
  const Rivit rivit = Tulostetut();
  EXPECT_EQ(Aika_Ja_Numero({rivit.back()}), (Rivit{"10.00.00|   1"}));
}

// ---- Start lists of chosen classes ------------------------------------------------------

TEST_F(Lahtojonot, ValitutSarjatErikseenTaiYhteen) {
  const int d21 = Tee_Testisarja("D21");
  const int h40 = Tee_Testisarja("H40");
  // The expected order of the separate lists is that of the class numbers, so the order in which
  // the classes were created has to hold.
  ASSERT_GT(h40, d21);
  Kopioi_Teksti_Kenttaan(sarjat[d21].Classname, "Naiset 21", sizeof sarjat[d21].Classname);
  Kopioi_Teksti_Kenttaan(sarjat[h40].Classname, "Miehet 40", sizeof sarjat[h40].Classname);
  Uusi(1, "Eka", KLO10 + 120000);
  Uusi(2, "Toinen", KLO10, 0, d21);
  // Bib 4 is added before bib 3 with the same start time, so that the second sort key has a tie to
  // break.
  Uusi(4, "Neljas", KLO10 + 60000, 0, h40);
  Uusi(3, "Kolmas", KLO10 + 60000, 0, h40);
  std::ofstream(Polku("kkmainos.txt"), std::ios::binary) << "MAINOS\n";
  // Chosen out of class order.
  const std::uint16_t lista[] = {static_cast<std::uint16_t>(h40), static_cast<std::uint16_t>(d21),
                                 static_cast<std::uint16_t>(sarja_), 0xFFFF};
  struct Tapaus {
    unsigned char yhteen;
    int kopiot;
    int rivit;
    Rivit runko;
  };
  // With Yhteen = 0 each class has its own heading, in class order although the list is given in
  // reverse. With 1 the start time runs across the classes: bib 2 at 10.00, 3 and 4 at 10.01, 1 at
  // 10.02. Two copies double the return value to 8, and each copy ends with its own advertisement.
  const Tapaus tapaukset[] = {
      {0, 1, 4, {"# Miehet 21", "   1", "# Naiset 21", "   2", "# Miehet 40", "   3", "   4", "MAINOS"}},
      // One list under the first class's heading, ordered across the classes.
      {1, 1, 4, {"# Miehet 21", "   2", "   3", "   4", "   1", "MAINOS"}},
      {1, 2, 8, {"# Miehet 21", "   2", "   3", "   4", "   1", "MAINOS", "# Miehet 21", "   2", "   3", "   4", "   1",
                 "MAINOS"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.kopiot + 10 * t.yhteen);
    std::fclose(tulostustiedosto);
    tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
    // Each case starts from the same line of the page, whatever the case before it printed.
    tulostusrivi = 10;
    Yhteen = t.yhteen;
    // Cleared for each case, so the check at the end of the loop shows that this very run set the
    // flag.
    sarjat[sarja_].LiputA &= ~SARJA_A_ARVOTTU;
    EXPECT_EQ(Tulosta_Lahtolistat(lista, t.kopiot, 0, 0), t.rivit);
    EXPECT_EQ(Runko(Tulostetut()), t.runko);
    EXPECT_NE(sarjat[sarja_].LiputA & SARJA_A_ARVOTTU, 0u);
  }
}

// The flags set by printing are a class change: saved and sent like any other.
TEST_F(Lahtojonot, TulostusMerkitseeSarjanMuuttuneeksi) {
  ASSERT_NE(muutetut_sarjat, nullptr);
  const std::int16_t a = Uusi(1, "Eka", KLO10);
  const std::int16_t lista[] = {a, -1};
  // The bit is cleared first because creating the class or adding a competitor may already have
  // marked it; after this, only the printing can set it.
  Nollaa_Bitti(muutetut_sarjat, sarja_);
  EXPECT_EQ(Tulosta_Sarjan_Lahtolista(TULOSTIN, 1, static_cast<std::int16_t>(sarja_), lista, '*', 1), 1);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, sarja_), 0);

  // A chosen class without members prints nothing but is marked drawn.
  const int tyhja = Tee_Testisarja("D21");
  ASSERT_GT(tyhja, 0);
  const std::uint16_t sarjalista[] = {static_cast<std::uint16_t>(tyhja), 0xFFFF};
  sarjat[tyhja].LiputA &= ~SARJA_A_ARVOTTU;
  // Both the flag and the change bit are cleared, so the call has a real change to make. The
  // second call finds the flag set and must leave both the bit and the counter alone; otherwise
  // each repeated printout would count as a new change to the class.
  Nollaa_Bitti(muutetut_sarjat, tyhja);
  std::uint32_t muutokset = muutoslaskuri;
  EXPECT_EQ(Tulosta_Lahtolistat(sarjalista, 1, 1, 0), 0);
  EXPECT_NE(sarjat[tyhja].LiputA & SARJA_A_ARVOTTU, 0u);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, tyhja), 0);
  EXPECT_GT(muutoslaskuri, muutokset);
  // Already drawn: nothing changes.
  Nollaa_Bitti(muutetut_sarjat, tyhja);
  muutokset = muutoslaskuri;
  EXPECT_EQ(Tulosta_Lahtolistat(sarjalista, 1, 1, 0), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, tyhja), 0);
  EXPECT_EQ(muutoslaskuri, muutokset);
}

TEST_F(Lahtojonot, KilpailijalistaAvaintenMukaan) {
  const std::int16_t a = Uusi(3, "Kolmas", KLO10);
  const std::int16_t b = Uusi(1, "Eka", KLO10 + 60000);
  const std::int16_t c = Uusi(2, "Toinen", KLO10);
  // With 1 as the last argument of Tulosta_Lahtolistat the list holds competitor slots, not class
  // numbers. The terminator is 0xFFFF in both uses.
  const std::uint16_t lista[] = {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                                 static_cast<std::uint16_t>(c), 0xFFFF};
  struct Tapaus {
    std::int16_t avaimet[3];
    Rivit runko;
  };
  // The slots are given as bibs 3, 1, 2. Key 103 is the start time and 97 the bib, and a minus
  // sign turns the order round: -97 gives 3, 2, 1. With no keys the order of the list is kept.
  const Tapaus tapaukset[] = {
      // The start time decides, the bib breaks the tie.
      {{103, 97, 0}, {"# Miehet 21", "   2", "   3", "   1"}},
      {{-97, 0, 0}, {"# Miehet 21", "   3", "   2", "   1"}},
      {{0, 0, 0}, {"# Miehet 21", "   3", "   1", "   2"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.avaimet[0]);
    std::fclose(tulostustiedosto);
    tulostustiedosto = std::fopen(tiedosto_.c_str(), "wb");
    tulostusrivi = 10;
    std::memcpy(SequenceInfo, t.avaimet, sizeof t.avaimet);
    EXPECT_EQ(Tulosta_Lahtolistat(lista, 1, 1, 1), 3);
    EXPECT_EQ(Runko(Tulostetut()), t.runko);
  }
  const std::uint16_t tyhja[] = {0xFFFF};
  EXPECT_EQ(Tulosta_Lahtolistat(tyhja, 1, 1, 1), 0);
}

// A slot past the table's records in the caller's list is passed over.
TEST_F(Lahtojonot, KilpailijalistanKelvotonPaikkaOhitetaan) {
  const std::int16_t a = Uusi(2, "Toinen", KLO10 + 60000);
  const std::int16_t b = Uusi(1, "Eka", KLO10);
  // The slot must lie past the records in use but still inside the table; the assertion makes sure
  // that there is room for such a slot.
  ASSERT_LT(Kilpailijoita_Varattu() + 1, Maximi);
  const std::uint16_t lista[] = {static_cast<std::uint16_t>(Kilpailijoita_Varattu() + 1), static_cast<std::uint16_t>(a),
                                 static_cast<std::uint16_t>(b), 0xFFFF};
  // The unusable slot is first in the list, so the result 2 shows that the reading goes on past it
  // instead of stopping, and that it is not counted. The two real competitors are then sorted by
  // start time.
  EXPECT_EQ(Tulosta_Lahtolistat(lista, 1, 1, 1), 2);
  EXPECT_EQ(Runko(Tulostetut()), (Rivit{"# Miehet 21", "   1", "   2"}));
  // When nothing usable is left, the result is the same 0 as for an empty list.
  const std::uint16_t vain_kelvoton[] = {static_cast<std::uint16_t>(Kilpailijoita_Varattu() + 1), 0xFFFF};
  EXPECT_EQ(Tulosta_Lahtolistat(vain_kelvoton, 1, 1, 1), 0);
}

}  // namespace
