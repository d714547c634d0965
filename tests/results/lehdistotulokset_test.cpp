// The press text: the paragraph of each class, its word wrap and the press
// text of heat finals.
#include "results/lehdistotulokset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/prompt.h"
#include "platform/testing.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "classes/kommentit.h"
#include "racedata/yhteiset.h"
#include "results/kokonaistulokset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "support/viestikisa_testi.h"

namespace {

// Times of day are counted in milliseconds from midnight: 10 h x 3 600 000 = 36 000 000.
// Competitors start here, so a finish of KLO_10 + 100000 is a running time of 1.40.
constexpr std::uint32_t KLO_10 = 36000000;

// Snapshot of the global settings that the tests change. Nyt reads the globals into it and Palauta
// writes them back. A further setting changed by the tests needs a field here and a place in both
// methods, otherwise its value leaks into the tests that run later.
struct Asetukset {
  std::int16_t parhaat, leveys, extra;
  unsigned char nimi, seura, kokoonpano, uusirivi, ulkopuoliset, osuusaika, osuussija, erotus, poissaolijat;
  std::uint8_t sakot;
  int seuranimi;
  char tarkkuus, plussa, perus;
  // The initialiser is positional, so the values must stand in the order in which the fields are
  // declared. Many neighbours share the type unsigned char, and two of them swapped would still
  // compile but be restored into each other's globals.
  static Asetukset Nyt() {
    return {Seurat_Parhaat, Leveys,          STTEXTRA,     STTJOUKKUENIMI, STTJOUKKUESEURA,
            STTKOKOONPANO,  STTUUSIRIVI,     STTULKOPUOLISET, STTOSUUSAIKA, STTOSUUSSIJA,
            Erotus,         Tulostus_Poissaolijat, STTSAKKOERITTELY, Seuranimi, Seurat_Tulostustarkkuus,
            Plussaero,      Tarkkuus};
  }
  void Palauta() const {
    Seurat_Parhaat = parhaat, Leveys = leveys, STTEXTRA = extra, STTJOUKKUENIMI = nimi, STTJOUKKUESEURA = seura;
    STTKOKOONPANO = kokoonpano, STTUUSIRIVI = uusirivi, STTULKOPUOLISET = ulkopuoliset, STTOSUUSAIKA = osuusaika;
    STTOSUUSSIJA = osuussija, Erotus = erotus, Tulostus_Poissaolijat = poissaolijat, STTSAKKOERITTELY = sakot;
    Seuranimi = seuranimi, Seurat_Tulostustarkkuus = tarkkuus, Plussaero = plussa, Tarkkuus = perus;
  }
};

// Fixture with two ways into the press text. Kirjoita runs a whole list of classes and returns the
// lines of the file, while Kappale appends one competitor to an empty line and returns what stays
// in the buffer. Both depend on the settings fixed in SetUp, so a test changes just those it is
// about.
class Lehdistotulokset : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // Taken before the assignments below and before the fatal checks, so TearDown has the true
    // earlier values to restore even when SetUp stops halfway.
    asetukset_ = Asetukset::Nyt();
    // The defaults of the settings, whole seconds.
    Seurat_Parhaat = 3, Leveys = 74, STTEXTRA = -1, STTJOUKKUENIMI = 1, STTJOUKKUESEURA = 0, STTKOKOONPANO = 1;
    STTUUSIRIVI = 0, STTULKOPUOLISET = 1, STTOSUUSAIKA = 0, STTOSUUSSIJA = 0, Erotus = 1, Tulostus_Poissaolijat = 1;
    STTSAKKOERITTELY = 0, Seuranimi = 0, Seurat_Tulostustarkkuus = '=', Plussaero = ' ', Tarkkuus = '=';
    // Slot 0 of the class table holds the name of the race, which comes out as the first line of
    // the written files. That is why a usable test class must have a slot above 0.
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    // With this flag the results are handled as times. The tests on points clear it again, and
    // Totaltime is then printed as hundredths.
    S().LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    S().BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  }
  void TearDown() override {
    asetukset_.Palauta();
    Kisatesti::TearDown();
  }
  Sarja& S() { return sarjat[sarja_]; }
  // A competitor of the class with a time (ms; 0 none) and status bits.
  int Uusi(int numero, const char* nimi, const char* seura, std::int32_t aika, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    // The failed expectation has already been recorded. Returning slot 0 keeps a negative number
    // from being used as an index by the caller.
    if (k < 0) return 0;
    Kilpailija& kilpailija = *kilpailijat[k];
    Kopioi_Teksti_Kenttaan(kilpailija.Clubname, seura, sizeof kilpailija.Clubname);
    kilpailija.Starttime = KLO_10;
    // A time of 0 leaves the finish untouched, which gives a competitor without a result. The time
    // is added to the start: 100000 gives a finish of 36100000.
    if (aika > 0) kilpailija.Finishtime = static_cast<std::uint32_t>(KLO_10 + aika);
    kilpailija.Flags |= tila;
    return k;
  }
  // The file written by the press text of the classes, lines without CR LF.
  std::vector<std::string> Kirjoita(std::vector<std::int16_t> luokat, int* palautus = nullptr) {
    // The list ends with -1. It is taken by value, so the end mark goes into this copy and the
    // caller's list stays as it was.
    luokat.push_back(-1);
    int tulos = 0;
    const std::string teksti = Tulostiedoston_Sisalto(
        Polku("stt.txt"), [&](int tiedosto) { tulos = Kirjoita_Lehdistotulokset(tiedosto, luokat.data()); });
    if (palautus != nullptr) *palautus = tulos;
    // An empty last string in the expected lists is the blank line that follows a class paragraph,
    // not a remnant of the final CR LF.
    return Jaa_Riveiksi(teksti);
  }
  // One competitor appended to an empty paragraph: the text left in the line.
  std::string Kappale(int karsina, std::int32_t vertailu, int sija) {
    // The paragraph function works on a line buffer owned by the caller: it gets the current
    // length, writes full lines to the file and returns the length of the unfinished line. The
    // buffer must have the size given by Lehdistorivin_Koko.
    std::vector<char> rivi(static_cast<std::size_t>(Lehdistorivin_Koko()));
    int pituus = 0;
    const std::string kirjoitettu = Tulostiedoston_Sisalto(Polku("kappale.txt"), [&](int tiedosto) {
      pituus = Lehdistotulosten_Sarjakappale(tiedosto, rivi.data(), 0, karsina, vertailu, sija);
    });
    // Nothing may reach the file here, so the text must stay under Leveys. A test with a longer
    // paragraph has to raise the width first, or this check fails.
    EXPECT_EQ(kirjoitettu, "");
    return std::string(rivi.data(), static_cast<std::size_t>(pituus));
  }
  int sarja_ = 0;
  Asetukset asetukset_{};
};

using Rivit = std::vector<std::string>;

// The limit is three, but the fourth competitor has the same 120000 as the third and is written
// with the same place 3. The fifth, at 130000, ends the paragraph. The first line breaks after 68
// characters because "Cederberg " would bring it to 78, past the width of 74, and so the place "3)
// " stays behind at the end of the line.
TEST_F(Lehdistotulokset, TasapisteetKolmannellaKirjoitetaanMolemmatJaViidesEi) {
  Uusi(1, "Aalto Antti", "Kuopion Veto", 100000);
  Uusi(2, "Berg Bo", "IF Vasa", 110000);
  Uusi(3, "Cederberg Carl", "Ski Club", 120000);
  Uusi(4, "Dahl Dan", "Oulun Hiihto", 120000);
  Uusi(5, "Eklund Erik", "Turun Urheilu", 130000);
  int palautus = 0;
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(sarja_)}, &palautus),
            (Rivit{"Testikisat", "Tuloksia",
                   "H21  :1) Aalto Antti Kuopion Veto 1.40, 2) Berg Bo IF Vasa 1.50, 3) ",
                   "Cederberg Carl Ski Club 2.00, 3) Dahl Dan Oulun Hiihto 2.00, ", ""}));
  // Four competitors and the class.
  EXPECT_EQ(palautus, 5);
}

// The limit of two is filled by the one placed competitor and the first of the DNS ones. The other
// two also lack a place, but that does not count as a tie, so the result is two competitors and
// the class, 3.
TEST_F(Lehdistotulokset, IlmanSijaaOleviaEiJatketaParhaidenJalkeen) {
  Uusi(1, "Aalto Antti", "Veto", 100000);
  Uusi(2, "Berg Bo", "IF", 0, TILA_DNS);
  Uusi(3, "Cid Carl", "SC", 0, TILA_DNS);
  Uusi(4, "Dahl Dan", "OH", 0, TILA_DNS);
  Seurat_Parhaat = 2;
  int palautus = 0;
  // Those without a place share no place with the last one written.
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(sarja_)}, &palautus),
            (Rivit{"Testikisat", "Tuloksia", "H21  :1) Aalto Antti Veto 1.40, Berg Bo IF DNS, ", ""}));
  EXPECT_EQ(palautus, 3);
}

// The list mixes a class number 999, a class without members and a class whose one member has no
// finish. The first two leave no trace in the file, while the third still gets its heading.
TEST_F(Lehdistotulokset, IlmanLopputuloksiaOtsikkoYksinJaVaaratSarjatOhitetaan) {
  Uusi(1, "Aalto Antti", "Veto", 0);
  const int tyhja = Tee_Testisarja("N21");
  ASSERT_GT(tyhja, 0);
  int palautus = 0;
  EXPECT_EQ(Kirjoita({999, static_cast<std::int16_t>(tyhja), static_cast<std::int16_t>(sarja_)}, &palautus),
            (Rivit{"Testikisat", "Tuloksia", "H21  :", ""}));
  // The class of no members adds nothing, the one of the heading alone one.
  EXPECT_EQ(palautus, 1);
}

// With Erotus 0 the others get their gap to the winner with the sign of Plussaero: 110000 - 100000
// is +10 and 225000 - 100000 is +2.05. With Erotus 1 the full times return. The second run's long
// line is 73 characters, the most that fits, as a word may not bring the line to 74.
TEST_F(Lehdistotulokset, ErotusNollaAntaaVoittajanAjanJaMuilleEron) {
  Uusi(1, "Aalto Antti", "Veto", 100000);
  Uusi(2, "Berg Bo", "IF", 110000);
  Uusi(3, "Cederberg Carl", "SC", 225000);
  Plussaero = '+';
  Erotus = 0;
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(sarja_)}),
            (Rivit{"Testikisat", "Tuloksia", "H21  :1) Aalto Antti Veto 1.40, 2) Berg Bo IF +10, 3) Cederberg Carl SC ",
                   "+2.05, ", ""}));
  Erotus = 1;
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(sarja_)}),
            (Rivit{"Testikisat", "Tuloksia", "H21  :1) Aalto Antti Veto 1.40, 2) Berg Bo IF 1.50, 3) Cederberg Carl SC ",
                   "3.45, ", ""}));
}

// Berg has the fastest time, 1.30, yet takes no place from Aalto, because competitors outside the
// contest go to a line of their own with their count. The two settings are then switched off one
// after the other: first the DNS entry goes, then the whole extra line.
TEST_F(Lehdistotulokset, UlkopuolisetOmallaRivillaJaPoissaolijatAsetuksen) {
  Uusi(1, "Aalto Antti", "Veto", 100000);
  Uusi(2, "Berg Bo", "IF", 90000, TILA_ULKOPUOLINEN);
  Uusi(3, "Cederberg Carl", "SC", 0, TILA_DNS);
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(sarja_)}),
            (Rivit{"Testikisat", "Tuloksia", "H21  :1) Aalto Antti Veto 1.40, Cederberg Carl SC DNS, ",
                   "Kilpailun ulkopuolella 1 Kpl: Berg Bo IF 1.30, ", ""}));
  Tulostus_Poissaolijat = 0;
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(sarja_)}),
            (Rivit{"Testikisat", "Tuloksia", "H21  :1) Aalto Antti Veto 1.40, ",
                   "Kilpailun ulkopuolella 1 Kpl: Berg Bo IF 1.30, ", ""}));
  STTULKOPUOLISET = 0;
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(sarja_)}),
            (Rivit{"Testikisat", "Tuloksia", "H21  :1) Aalto Antti Veto 1.40, ", ""}));
}

TEST_F(Lehdistotulokset, SadasosinaPidetytPisteet) {
  S().LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  const int k = Uusi(1, "Aalto Antti", "Veto", 0);
  kilpailijat[k]->Totaltime = 1234;
  EXPECT_EQ(Kappale(k, 1, 1), "1) Aalto Antti Veto 12.34, ");
  // In gap mode the reference decides what is printed. Against 1500 the text is the distance 1500
  // - 1234 = 266, or 2.66, without a sign. A reference equal to the competitor's own 1234 marks
  // the best result, which is printed in full.
  Erotus = 0;
  EXPECT_EQ(Kappale(k, 1500, 2), "2) Aalto Antti Veto 2.66, ");
  EXPECT_EQ(Kappale(k, 1234, 1), "1) Aalto Antti Veto 12.34, ");
  // No reference result: no result.
  EXPECT_EQ(Kappale(k, 0, 1), "1) Aalto Antti Veto, ");
}

TEST_F(Lehdistotulokset, SadasosaPisteidenVertailuaEiKatkaistaTarkkuuteen) {
  S().LiputA &= ~SARJA_A_AJAN_MUKAAN_SIJOITUS;
  // The larger result wins here, so Aalto's 1234 is the reference and Berg's gap is 1234 - 1000 =
  // 234, printed as 2.34. Berg's 1000 equals the truncated reference, so cutting it would make the
  // gap vanish.
  S().LiputA |= SARJA_A_SUUREMPI_PAREMPI;
  const int a = Uusi(1, "Aalto Antti", "Veto", 0);
  const int b = Uusi(2, "Berg Bo", "IF", 0);
  kilpailijat[a]->Totaltime = 1234;
  kilpailijat[b]->Totaltime = 1000;
  Erotus = 0;
  // The winner's 12.34 taken as a time at whole seconds would be 10.00.
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(sarja_)}),
            (Rivit{"Testikisat", "Tuloksia", "H21  :1) Aalto Antti Veto 12.34, 2) Berg Bo IF 2.34, ", ""}));
}

// Counts for the width 20: "H21  :1) Aalto " is 15 and "Antti-" would make it 21, so the name
// moves down. "Antti-Pekka " is 12 and the 8 of "Kuopion " would make exactly 20, which is already
// too much. "Hiihtoseura 1.40, " is 18 and stays in the buffer.
TEST_F(Lehdistotulokset, SanaEiVieRiviaLeveyteenPaitsiTyhjalleRiville) {
  Leveys = 20;
  const int k = Uusi(1, "Aalto Antti-Pekka", "Kuopion Hiihtoseura", 100000);
  kilpailijat[k]->Totaltime = 100000;
  std::vector<char> rivi(static_cast<std::size_t>(Lehdistorivin_Koko()));
  // Six characters are copied without a terminator. The paragraph function goes by the length
  // passed to it, so pituus must match what stands in the buffer.
  std::memcpy(rivi.data(), "H21  :", 6);
  int pituus = 6;
  const std::string teksti = Tulostiedoston_Sisalto(Polku("kappale.txt"), [&](int tiedosto) {
    pituus = Lehdistotulosten_Sarjakappale(tiedosto, rivi.data(), pituus, k, 1, 1);
  });
  // "Kuopion " would make 20 and begins the next line, "Hiihtoseura " too.
  EXPECT_EQ(Jaa_Riveiksi(teksti), (Rivit{"H21  :1) Aalto ", "Antti-Pekka ", "Kuopion "}));
  EXPECT_EQ(std::string(rivi.data(), static_cast<std::size_t>(pituus)), "Hiihtoseura 1.40, ");

  // A word as long as the width goes whole onto an empty line.
  Leveys = 5;
  pituus = 0;
  const std::string kapea = Tulostiedoston_Sisalto(Polku("kapea.txt"), [&](int tiedosto) {
    pituus = Lehdistotulosten_Sarjakappale(tiedosto, rivi.data(), 0, k, 1, 0);
  });
  EXPECT_EQ(Jaa_Riveiksi(kapea), (Rivit{"Aalto ", "Antti-", "Pekka ", "Kuopion ", "Hiihtoseura "}));
  // No room for ", " either.
  EXPECT_EQ(std::string(rivi.data(), static_cast<std::size_t>(pituus)), "1.40");
}

TEST_F(Lehdistotulokset, SeuranimiPoisTaiKokonaan) {
  const int k = Uusi(1, "Aalto Antti", "Kuopion Hiihtoseura", 100000);
  kilpailijat[k]->Totaltime = 100000;
  // The value 2 drops the club from the text and 0 writes it in full.
  Seuranimi = 2;
  EXPECT_EQ(Kappale(k, 1, 1), "1) Aalto Antti 1.40, ");
  Seuranimi = 0;
  EXPECT_EQ(Kappale(k, 1, 1), "1) Aalto Antti Kuopion Hiihtoseura 1.40, ");
}

TEST_F(Lehdistotulokset, PisteinaJarjestettySarjaKirjoittaaPisteet) {
  // The class is ordered by points, so Points is printed although the competitor also has a finish
  // that would give 1.40. Trailing zeros are dropped, and the three values are exact as floats, so
  // no rounding enters the comparison.
  S().BestSeqFields_First = JARJESTYSKENTTA_PISTEET;
  const int k = Uusi(1, "Aalto Antti", "Veto", 100000);
  struct {
    float pisteet;
    const char* teksti;
  } const tapaukset[] = {{12.0f, "1) Aalto Antti Veto 12, "}, {12.5f, "1) Aalto Antti Veto 12.5, "},
                         {7.125f, "1) Aalto Antti Veto 7.125, "}};
  for (const auto& t : tapaukset) {
    kilpailijat[k]->Points = t.pisteet;
    EXPECT_EQ(Kappale(k, 1, 1), t.teksti) << t.pisteet;
  }
  // Without times no result at all, and no place in the fitness family.
  S().LiputA |= SARJA_A_EI_AIKAA;
  EXPECT_EQ(Kappale(k, 1, 1), "1) Aalto Antti Veto, ");
  // The flag is cleared again so that the next check shows the effect of the sport family alone:
  // the flag removes the result but keeps the place, the family removes both.
  S().LiputA &= ~SARJA_A_EI_AIKAA;
  S().Sporttype_Family = 10;
  EXPECT_EQ(Kappale(k, 1, 1), "Aalto Antti Veto, ");
}

TEST_F(Lehdistotulokset, ViestijoukkueenKokoonpanoPaattyySulkeeseen) {
  // The legs are numbered from 1, which is why three legs need arrays of four. Index 0 is not used
  // by this test.
  int osuudet[4] = {};
  const int viesti = Tee_Testiviesti(3, osuudet);
  ASSERT_GT(viesti, 0);
  sarjat[viesti].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  int jasenet[4] = {};
  const int t = Tee_Testijoukkue(viesti, osuudet, 3, 7, 1, "Kuopio 1", "Kuopion Veto",
                                 {{"Aalto Antti", 600000}, {"Berg Bo", 1200000}, {"Cid Carl", 0}}, jasenet);
  ASSERT_GE(t, 0);
  kilpailijat[t]->Totaltime = 1800000;
  kilpailijat[jasenet[1]]->Rank = 2;
  EXPECT_EQ(Kappale(t, 1, 1), "1) Kuopio 1 30.00 (Aalto Antti, Berg Bo, Cid Carl), ");
  // The line-up with leg times and leg places is longer than 74 characters, and Kappale expects
  // that no line is written out.
  Leveys = 200;
  STTOSUUSAIKA = 1;
  STTOSUUSSIJA = 1;
  STTJOUKKUESEURA = 1;
  // Each runner's time at the leg class's precision, else the results precision.
  sarjat[osuudet[2]].Precision = '>';
  EXPECT_EQ(Kappale(t, 1, 1),
            "1) Kuopio 1 Kuopion Veto 30.00 (Aalto Antti 10.00(2.), Berg Bo 20.00,0(-), Cid Carl -,-(-)), ");
  // Seuranimi has no say in relay teams: they follow their own settings.
  Seuranimi = 2;
  // Leaving out the team name still leaves its separating blank, hence the two blanks after the
  // place.
  STTJOUKKUENIMI = 0;
  STTOSUUSAIKA = 0;
  STTOSUUSSIJA = 0;
  EXPECT_EQ(Kappale(t, 1, 1), "1)  Kuopion Veto 30.00 (Aalto Antti, Berg Bo, Cid Carl), ");
  // A team that lacks a runner gets no line-up.
  kilpailijat[jasenet[2]]->TeamID = 0;
  EXPECT_EQ(Kappale(t, 1, 1), "1)  Kuopion Veto 30.00, ");
}

TEST_F(Lehdistotulokset, TulostimelleUusiArkkiJaLoppuIlmanMainosta) {
  Uusi(1, "Aalto Antti", "Veto", 100000);
  const std::string tiedosto = Polku("tuloste.txt");
  Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
  Sivu = 64;
  tulostustiedosto = std::fopen(tiedosto.c_str(), "wb");
  ASSERT_NE(tulostustiedosto, nullptr);
  std::memcpy(rivinloppu, "\r\n", 3);
  rivinlopun_pituus = 2;
  tulostusrivi = 10;
  const std::int16_t luokat[] = {static_cast<std::int16_t>(sarja_), -1};
  EXPECT_EQ(Kirjoita_Lehdistotulokset(TULOSTIN, luokat), 2);
  // The stream is still open, so its buffer must be flushed before the file is read through its
  // path.
  std::fflush(tulostustiedosto);
  // A running sheet is changed for the new one; the sheet ends with the page change alone.
  EXPECT_EQ(Lue_Tiedosto(tiedosto), "\fTestikisat\r\nTuloksia\r\nH21  :1) Aalto Antti Veto 1.40, \r\n\r\n\x0C");
  // These printing globals are not part of Asetukset, so the test puts them back itself.
  Vaihda_Tulostuskohde(EI_TULOSTETA);
  Sivu = 64;
  tulostusrivi = EI_ARKKIA;
}

TEST_F(Lehdistotulokset, ViestiUudellaRivillaJoukkueittain) {
  int osuudet[3] = {};
  const int viesti = Tee_Testiviesti(2, osuudet);
  ASSERT_GT(viesti, 0);
  sarjat[viesti].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  // Teams started at 10.00 with the legs' finishes (ms after 10.00).
  const auto joukkue = [&](std::uint16_t tunnus, int numero, const char* nimi, const char* seura,
                           std::vector<Testiosuus> juoksut) {
    int jasenet[3] = {};
    const int t = Tee_Testijoukkue(viesti, osuudet, 2, tunnus, numero, nimi, seura, juoksut, jasenet);
    ASSERT_GE(t, 0);
    kilpailijat[t]->Starttime = KLO_10;
    std::uint32_t lahto = KLO_10;
    for (int n = 1; n <= 2; ++n) {
      kilpailijat[jasenet[n]]->Starttime = lahto;
      // The results are counted from 10.00 and not from the start of the leg, and each runner
      // starts when the one before finishes. For Kuopio the second leg runs from 600000 to
      // 1200000, which makes the team's time 20.00.
      lahto = KLO_10 + static_cast<std::uint32_t>(juoksut[static_cast<std::size_t>(n - 1)].tulos);
      kilpailijat[jasenet[n]]->Finishtime = lahto;
    }
  };
  joukkue(7, 1, "Kuopio 1", "KV", {{"Aalto", 600000}, {"Berg", 1200000}});
  joukkue(8, 2, "Oulu 1", "OH", {{"Cid", 700000}, {"Dahl", 1320000}});
  // With this setting every team begins a new line. Without it the two teams share one line of 71
  // characters, which fits the width of 74.
  STTUUSIRIVI = 1;
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(viesti)}),
            (Rivit{"Testikisat", "Tuloksia", "VIESTI  :1) Kuopio 1 20.00 (Aalto, Berg), ", "2) Oulu 1 22.00 (Cid, Dahl), ",
                   ""}));
  STTUUSIRIVI = 0;
  EXPECT_EQ(Kirjoita({static_cast<std::int16_t>(viesti)}),
            (Rivit{"Testikisat", "Tuloksia", "VIESTI  :1) Kuopio 1 20.00 (Aalto, Berg), 2) Oulu 1 22.00 (Cid, Dahl), ",
                   ""}));
}

TEST_F(Lehdistotulokset, SakkoerittelyTuloksenJalkeen) {
  char valimerkki[2];
  // The separator is a global outside Asetukset, so it is kept here and copied back at the end of
  // the test.
  std::memcpy(valimerkki, sakkojen_valimerkki, sizeof valimerkki);
  std::strcpy(sakkojen_valimerkki, "+");
  S().Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  ASSERT_GE(Lisaa_Ammuntapaikka(sarja_, 2500, 1), 0);
  ASSERT_GE(Lisaa_Ammuntapaikka(sarja_, 5000, 1), 0);
  S().ClassPenaltyPoints = 2;
  const int k = Uusi(1, "Ampuja Aki", "Veto", 100000);
  kilpailijat[k]->Totaltime = 100000;
  // The return value is the competitor's running total of penalties: 1 after the first shooting
  // place, 1 + 2 = 3 after the second. The same numbers form the text 1+2=3.
  ASSERT_EQ(Aseta_Sakkotietue(k, 2500, 1, 0), 1);
  ASSERT_EQ(Aseta_Sakkotietue(k, 5000, 2, 0), 3);
  EXPECT_EQ(Kappale(k, 1, 1), "1) Ampuja Aki Veto 1.40, ");
  STTSAKKOERITTELY = 1;
  EXPECT_EQ(Kappale(k, 1, 1), "1) Ampuja Aki Veto 1.40, 1+2=3, ");
  std::memcpy(sakkojen_valimerkki, valimerkki, sizeof valimerkki);
}

// Test formatter that writes out all the arguments it receives, so the expected text shows what
// the caller passed: k30/7=2 means field 30, bib 7, precision '=' and place 2.
int Lisakentta(int kentta, char* puskuri, int kilpailija, char tarkkuus, int sija) {
  return std::snprintf(puskuri, LEHDISTOKENTAN_KOKO, "k%d/%d%c%d", kentta, kilpailijat[kilpailija]->Bib, tarkkuus,
                       sija);
}

TEST_F(Lehdistotulokset, LisakenttaSeuranJalkeen) {
  const int k = Uusi(7, "Aalto Antti", "Veto", 100000);
  kilpailijat[k]->Totaltime = 100000;
  Rekisteroi_Lehdistokentan_Muotoilija(Lisakentta);
  STTEXTRA = 30;
  EXPECT_EQ(Kappale(k, 1, 2), "2) Aalto Antti Veto k30/7=2 1.40, ");
  STTEXTRA = -1;
  EXPECT_EQ(Kappale(k, 1, 2), "2) Aalto Antti Veto 1.40, ");
  // Without a formatter the field is left out.
  Rekisteroi_Lehdistokentan_Muotoilija(nullptr);
  STTEXTRA = 30;
  EXPECT_EQ(Kappale(k, 1, 2), "2) Aalto Antti Veto 1.40, ");
}

// ---- Heat finals ------------------------------------------------------------------------------

class Eralehdistotulokset : public Lehdistotulokset {
 protected:
  // A row whose athlete is the slot (the rounds left empty).
  static Kokonaistulosrivi Rivi(int karsina) {
    // Builds a result row that points to a competitor and carries no round results. The slot is
    // stored in 16 bits, so the test value 30000 used below still fits.
    Kokonaistulosrivi rivi{};
    for (auto& kierros : rivi.kierros) kierros = {0, EI_AIKAA, 9999, -1};
    rivi.finaali = 9999;
    rivi.urheilija = static_cast<std::int16_t>(karsina);
    rivi.sarja = -1;
    return rivi;
  }
};

TEST_F(Eralehdistotulokset, HylattyJaaPoisJaParhaidenJalkeenEiKatsota) {
  const std::vector<Kokonaistulosrivi> rivit = {
      Rivi(Uusi(1, "Aalto Antti", "Veto", 100000)), Rivi(Uusi(2, "Berg Bo", "IF", 110000, TILA_DSQ)),
      Rivi(Uusi(3, "Cid Carl", "SC", 120000)),      Rivi(Uusi(4, "Dahl Dan", "OH", 130000))};
  // The count is of rows looked at, not of rows written. Aalto, the disqualified Berg and Cid use
  // up the limit of three, so Dahl is not reached although just two names were written.
  int katsottu = 0;
  const std::string teksti = Tulostiedoston_Sisalto(Polku("era.txt"), [&](int tiedosto) {
    katsottu = Kirjoita_Erien_Sarjakappale(tiedosto, sarja_, rivit.data(), static_cast<int>(rivit.size()));
  });
  // No results: the reference is 0. Places run over those written.
  EXPECT_EQ(Jaa_Riveiksi(teksti), (Rivit{"H21  :1) Aalto Antti Veto, 2) Cid Carl SC, ", ""}));
  EXPECT_EQ(katsottu, 3);

  // A row whose athlete slot is out of the table is passed over.
  const std::vector<Kokonaistulosrivi> vialliset = {Rivi(30000), Rivi(rivit[3].urheilija)};
  const std::string toinen = Tulostiedoston_Sisalto(Polku("era2.txt"), [&](int tiedosto) {
    katsottu = Kirjoita_Erien_Sarjakappale(tiedosto, sarja_, vialliset.data(), 2);
  });
  EXPECT_EQ(Jaa_Riveiksi(toinen), (Rivit{"H21  :1) Dahl Dan OH, ", ""}));
  EXPECT_EQ(katsottu, 2);
}

TEST_F(Eralehdistotulokset, KeskeneraisetJaEramuodottomatSarjatOhitetaan) {
  const int toinen = Tee_Testisarja("N21");
  ASSERT_GT(toinen, 0);
  sarjat[toinen].LiputA |= SARJA_A_VALMIS;
  Uusi(1, "Aalto Antti", "Veto", 100000);
  // The answers are used in the order they are queued: the file name, OK to the notice about H21,
  // then yes to skipping N21. H21 lacks the finished flag, whereas N21 has it but is not a heat
  // class.
  pftest::ScriptedResponder vastaaja;
  const std::string polku = Polku("stt_erat.txt");
  vastaaja.QueueFile(polku);
  vastaaja.Queue(IDOK);
  vastaaja.Queue(IDYES);
  const std::int16_t luokat[] = {static_cast<std::int16_t>(sarja_), static_cast<std::int16_t>(toinen), -1};
  // A value other than 0 is set beforehand so that the last check shows that the run cleared the
  // counter.
  sarjat[sarja_].WorkCount = 5;
  EXPECT_EQ(Kirjoita_Erien_Lehdistotulokset(luokat), 0);
  ASSERT_EQ(vastaaja.shown.size(), 3u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::SaveFile);
  EXPECT_EQ(vastaaja.shown[0].caption, "Minne STT:n *.txt tehdään");
  EXPECT_EQ(vastaaja.shown[0].filter, "txt-files(*.txt)|*.txt");
  EXPECT_EQ(vastaaja.shown[1].text, "Sarja H21 ei ole valmis");
  EXPECT_EQ(vastaaja.shown[1].caption, "Ei tulosteta");
  EXPECT_EQ(vastaaja.shown[2].text, "Sarjassa N21 ei ole eriä");
  EXPECT_EQ(vastaaja.shown[2].caption, "Ohitetaanko?");
  EXPECT_EQ(Lue_Tiedosto(polku), "\xEF\xBB\xBFTestikisat\r\nTuloksia\r\n");
  EXPECT_EQ(sarjat[sarja_].WorkCount, 0);
}

// A finished heat class whose level is below the final brings up a question. Yes skips the class,
// no writes it with its bare heading, and at the level of the final the question is not asked at
// all.
TEST_F(Eralehdistotulokset, IlmanFinaaliaKysytaanOhitetaanko) {
  S().LiputA |= SARJA_A_VALMIS | SARJA_A_ERAMUOTOINEN;
  const std::int16_t luokat[] = {static_cast<std::int16_t>(sarja_), -1};
  struct {
    int taso;
    int vastaus;
    std::size_t kyselyja;
    const char* tiedosto;
  } const tapaukset[] = {
      {ERATASO_VALIERA, IDYES, 2, "\xEF\xBB\xBFTestikisat\r\nTuloksia\r\n"},
      {ERATASO_VALIERA, IDNO, 2, "\xEF\xBB\xBFTestikisat\r\nTuloksia\r\nH21  :\r\n\r\n"},
      {ERATASO_FINAALI, IDYES, 1, "\xEF\xBB\xBFTestikisat\r\nTuloksia\r\nH21  :\r\n\r\n"},
  };
  int n = 0;
  for (const auto& t : tapaukset) {
    // The level is a bit field inside LiputB. Its old bits are cleared before the new level is
    // shifted in, otherwise the levels of two rounds would be mixed.
    S().LiputB = (S().LiputB & ~SARJA_B_ERAN_TASO_MASKI) |
                 (static_cast<std::uint32_t>(t.taso) << SARJA_B_ERAN_TASO_SIIRTO);
    pftest::ScriptedResponder vastaaja;
    const std::string polku = Polku("stt_finaali" + std::to_string(++n) + ".txt");
    vastaaja.QueueFile(polku);
    vastaaja.Queue(t.vastaus);
    Kirjoita_Erien_Lehdistotulokset(luokat);
    // Fatal on purpose, because the checks below index the second prompt.
    ASSERT_EQ(vastaaja.shown.size(), t.kyselyja) << t.taso;
    if (t.kyselyja > 1) {
      EXPECT_EQ(vastaaja.shown[1].text, "Sarjassa H21 ei ole finaalia");
      EXPECT_EQ(vastaaja.shown[1].caption, "Ohitetaanko?");
    }
    EXPECT_EQ(Lue_Tiedosto(polku), t.tiedosto) << t.taso << " " << t.vastaus;
  }
}

// Cancelling the file prompt ends the run: one prompt is shown, and no question about the class
// follows.
TEST_F(Eralehdistotulokset, PeruttuTiedostoEiKirjoitaMitaan) {
  S().LiputA |= SARJA_A_VALMIS | SARJA_A_ERAMUOTOINEN;
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueCancel();
  const std::int16_t luokat[] = {static_cast<std::int16_t>(sarja_), -1};
  EXPECT_EQ(Kirjoita_Erien_Lehdistotulokset(luokat), 0);
  EXPECT_EQ(vastaaja.shown.size(), 1u);
}

}  // namespace
