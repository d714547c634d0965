/*
 * Checks the comparison functions that order competitors, classes and result rows, either by
 * calling them directly or by sorting small lists with known answers. Competitor tests add records
 * through a fixture, set only the fields under study, sort lists of 16-bit slot numbers and
 * translate the result back to bibs, so expected orders read as bib lists. Row tests build byte
 * rows at fixed offsets with small writers and pass them to the comparison or to qsort. Since
 * qsort promises nothing about equal elements, several tests also check that swapping the
 * arguments flips the sign and that the order is transitive.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "racedata/vertailut.h"
#include "support/testikansio.h"

namespace {

// Gives each test one ready class, H21, and short helpers around the global competitor table.
// Tests hold slot numbers, not pointers, because the sorts under test work on lists of slots.
class Vertailutesti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sarja_ = Tee_Testisarja("H21");
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with an unusable
    // class number.
    ASSERT_GT(sarja_, 0);
  }
  // A competitor of the class with the bib.
  int Uusi(int numero) {
    // The record gets the same name whatever the bib, so two fresh competitors differ in bib and
    // slot until a test sets more. EXPECT is used because ASSERT can't be used in a function that
    // returns a value; callers that must stop on failure check the slot themselves.
    const int k = Lisaa_Kilpailija(sarja_, numero, "Testi", 0);
    EXPECT_GE(k, 0);
    return k;
  }
  // The slot is used as an index without any check, so pass only one that an add has returned
  // successfully.
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // The bibs of the listed slots.
  std::vector<int> Numerot(const std::vector<std::int16_t>& lista) {
    // Reads the bibs at the time of the call and leaves the list alone, so the same list can be
    // sorted again afterwards.
    std::vector<int> tulos;
    for (std::int16_t s : lista) tulos.push_back(K(s).Bib);
    return tulos;
  }
  int sarja_ = 0;
};

using Asettaja = void (*)(Kilpailija&, int);

// Every plain key: a gets the smaller value (1), b the larger (2).
struct Avainrivi {
  int avain;
  // A plain function pointer, so the lambdas in the table must stay without captures to convert to
  // it.
  Asettaja aseta;
  // Negative means a comes first. The reversed call with b and a is expected to give the same
  // number with its sign changed.
  int nouseva;   // Vertaa_Kilpailijoita(avain, a, b)
  int laskeva;   // Vertaa_Kilpailijoita(-avain, a, b)
};

// Clears the whole field first, so nothing of an earlier text is left behind the single letter.
// The size must be that of the field itself, and at least 2 for the text to end in a zero byte.
void Teksti(char* kentta, std::size_t koko, int arvo) {
  std::memset(kentta, 0, koko);
  kentta[0] = arvo == 1 ? 'A' : 'B';
}

// The values are picked to catch coarse comparisons. FIS points 10.25 and 10.5 differ by less than
// one, so a difference cut to a whole number would look like a tie. For key 101 only the last of
// the eight licence bytes differs, so the comparison has to reach it. Key 112 gets equal starts of
// 1000 and finishes of 1001 and 1002, so the net times are 1 and 2. Keys 98 and 109 need more than
// one field set this way and have tests of their own below.
const Avainrivi kAvaimet[] = {
    {1, [](Kilpailija& k, int v) { Teksti(k.Nation, sizeof k.Nation, v); }, -1, 1},
    {2, [](Kilpailija& k, int v) { k.FirControl = static_cast<std::int16_t>(v); }, -1, 1},
    {3, [](Kilpailija& k, int v) { k.FirEstimate1 = static_cast<std::int16_t>(v); }, -1, 1},
    {4, [](Kilpailija& k, int v) { k.FirEstimate2 = static_cast<std::int16_t>(v); }, -1, 1},
    {5, [](Kilpailija& k, int v) { k.FirShooting = static_cast<std::int16_t>(v); }, -1, 1},
    {6, [](Kilpailija& k, int v) { k.SecControl = static_cast<std::int16_t>(v); }, -1, 1},
    {7, [](Kilpailija& k, int v) { k.SecEstimate1 = static_cast<std::int16_t>(v); }, -1, 1},
    {8, [](Kilpailija& k, int v) { k.SecEstimate2 = static_cast<std::int16_t>(v); }, -1, 1},
    {9, [](Kilpailija& k, int v) { k.SecShooting = static_cast<std::int16_t>(v); }, -1, 1},
    {12, [](Kilpailija& k, int v) { Teksti(k.Fiscode, sizeof k.Fiscode, v); }, -1, 1},
    {13, [](Kilpailija& k, int v) { k.Fispoints = v == 1 ? 10.25f : 10.5f; }, -1, 1},
    {14, [](Kilpailija& k, int v) { k.Yearofbirth = 1990; k.Monthofbirth = 5; k.Dayofbirth = static_cast<std::uint8_t>(v); }, -1, 1},
    {15, [](Kilpailija& k, int v) { k.Gender = static_cast<std::uint8_t>(v); }, -1, 1},
    {17, [](Kilpailija& k, int v) { k.Timepoints = v == 1 ? 0.5f : 0.75f; }, -1, 1},
    {18, [](Kilpailija& k, int v) { k.FirEstPoints = static_cast<std::int16_t>(v); }, -1, 1},
    {19, [](Kilpailija& k, int v) { k.SecEstPoints = static_cast<std::int16_t>(v); }, -1, 1},
    {20, [](Kilpailija& k, int v) { k.Racepoints = static_cast<float>(v); }, -1, 1},
    {21, [](Kilpailija& k, int v) { k.Statresult = v; }, -1, 1},
    {22, [](Kilpailija& k, int v) { k.Rankpoints = static_cast<float>(v); }, -1, 1},
    {27, [](Kilpailija& k, int v) { k.Parts = static_cast<std::uint16_t>(v); }, -1, 1},
    {28, [](Kilpailija& k, int v) { Teksti(k.Course, sizeof k.Course, v); }, -1, 1},
    // The one with "Oma hajonta" first: here b.
    {29, [](Kilpailija& k, int v) { k.Flags = v == 2 ? std::uint32_t{TILA_OMA_HAJONTA} : 0u; }, 1, -1},
    {30, [](Kilpailija& k, int v) { Teksti(k.Info, sizeof k.Info, v); }, -1, 1},
    {31, [](Kilpailija& k, int v) { k.PersonBest = v; }, -1, 1},
    {32, [](Kilpailija& k, int v) { k.RaceDays = static_cast<std::uint16_t>(v); }, -1, 1},
    {33, [](Kilpailija& k, int v) { k.Changes = static_cast<std::uint32_t>(v); }, -1, 1},
    {97, [](Kilpailija& k, int v) { k.Bib = static_cast<std::int16_t>(v); }, -1, 1},
    {99, [](Kilpailija& k, int v) { Teksti(k.Name, sizeof k.Name, v); }, -1, 1},
    {100, [](Kilpailija& k, int v) { k.Legno = static_cast<std::uint8_t>(v); }, -1, 1},
    {101, [](Kilpailija& k, int v) { std::memset(k.Lisence, 0, 8); k.Lisence[7] = static_cast<unsigned char>(v); }, -1, 1},
    {102, [](Kilpailija& k, int v) { Teksti(k.Clubname, sizeof k.Clubname, v); }, -1, 1},
    {103, [](Kilpailija& k, int v) { k.Starttime = 36000000u + static_cast<std::uint32_t>(v); }, -1, 1},
    {104, [](Kilpailija& k, int v) { k.Finishtime = 36000000u + static_cast<std::uint32_t>(v); }, -1, 1},
    {105, [](Kilpailija& k, int v) { k.Totaltime = v; }, -1, 1},
    {106, [](Kilpailija& k, int v) { k.Penalty = v; }, -1, 1},
    {107, [](Kilpailija& k, int v) { k.TeamID = static_cast<std::uint16_t>(v); }, -1, 1},
    {108, [](Kilpailija& k, int v) { k.Drawslot = static_cast<std::uint8_t>(v); }, -1, 1},
    {110, [](Kilpailija& k, int v) { k.Rank = static_cast<std::int16_t>(v); }, -1, 1},
    {111, [](Kilpailija& k, int v) { k.Points = v == 1 ? 1.5f : 1.75f; }, -1, 1},
    {112, [](Kilpailija& k, int v) { k.Starttime = 1000; k.Finishtime = 1000u + static_cast<std::uint32_t>(v); }, -1, 1},
    {114, [](Kilpailija& k, int v) { k.Rounds = static_cast<std::uint16_t>(v); }, -1, 1},
    {117, [](Kilpailija& k, int v) { k.Lane = static_cast<std::uint8_t>(v); }, -1, 1},
    {118, [](Kilpailija& k, int v) { k.Pair = static_cast<std::uint16_t>(v); }, -1, 1},
};

}  // namespace

TEST_F(Vertailutesti, JokainenAvainVertaaKenttaansaMolempiinSuuntiin) {
  for (const Avainrivi& r : kAvaimet) {
    SCOPED_TRACE(r.avain);
    // A new pair for each key, so a field set for one key can't decide the comparison for the
    // next.
    const int a = Uusi(1), b = Uusi(2);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    r.aseta(K(a), 1);
    r.aseta(K(b), 2);
    EXPECT_EQ(Vertaa_Kilpailijoita(r.avain, a, b), r.nouseva);
    // Swapping the arguments must flip the sign; a comparison that fails this gives a sort no
    // usable order.
    EXPECT_EQ(Vertaa_Kilpailijoita(r.avain, b, a), -r.nouseva);
    EXPECT_EQ(Vertaa_Kilpailijoita(-r.avain, a, b), r.laskeva);
    // Now b has the same value as a while their bibs are still 1 and 2 (except for key 97, which
    // sets the bib itself). The expected 0 shows that a plain key has no hidden second criterion,
    // which the later stable sorts build on.
    r.aseta(K(b), 1);
    EXPECT_EQ(Vertaa_Kilpailijoita(r.avain, a, b), 0);
  }
}

// With the setting on, the last word of the name leads: "AB CD" is compared as "CD AB" and "XY AA"
// as "AA XY", which turns the result from -1 to 1. The setting is changed between direct calls
// with nothing in between to refresh it, so each such call must see the current value.
TEST_F(Vertailutesti, NimiavainEtunimellaAsetuksella) {
  const int a = Uusi(1), b = Uusi(2);
  Kopioi_Teksti_Kenttaan(K(a).Name, "AB CD", sizeof K(a).Name);
  Kopioi_Teksti_Kenttaan(K(b).Name, "XY AA", sizeof K(b).Name);
  EXPECT_EQ(Vertaa_Kilpailijoita(99, a, b), -1);
  Kirjoita_Asetusluku("Tulostus", "Sequence", 1);
  EXPECT_EQ(Vertaa_Kilpailijoita(99, a, b), 1);   // AA XY before CD AB
  EXPECT_EQ(Vertaa_Kilpailijoita(-99, a, b), -1);
  Kirjoita_Asetusluku("Tulostus", "Sequence", 0);
  EXPECT_EQ(Vertaa_Kilpailijoita(99, a, b), -1);
}

// A sort reads the name setting as it stands then, and the setting is read
// afresh after it.
TEST_F(Vertailutesti, NimijarjestysLuetaanJokaiselleLajittelulle) {
  const int a = Uusi(1), b = Uusi(2);
  Kopioi_Teksti_Kenttaan(K(a).Name, "AB CD", sizeof K(a).Name);
  Kopioi_Teksti_Kenttaan(K(b).Name, "XY AA", sizeof K(b).Name);
  std::vector<std::int16_t> lista = {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)};
  Kirjoita_Asetusluku("Tulostus", "Sequence", 1);
  // The return value is the number of swaps: 1 here, as the two names trade places.
  EXPECT_EQ(Jarjesta_Avaimella(99, lista.data(), 2), 1);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{2, 1}));
  Kirjoita_Asetusluku("Tulostus", "Sequence", 0);
  // The setting was changed just after a sort. A value remembered from that sort and still in use
  // would give 1 here.
  EXPECT_EQ(Vertaa_Kilpailijoita(99, a, b), -1);
  EXPECT_EQ(Jarjesta_Avaimella(99, lista.data(), 2), 1);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{1, 2}));
}

TEST_F(Vertailutesti, LuokanKoodiAvaimella98) {
  const int toinen = Tee_Testisarja("D21");
  ASSERT_GT(toinen, 0);
  // Both have the same name and b has the larger bib, so the result 1 can come only from the class
  // code and not from the bib.
  const int a = Uusi(1), b = Lisaa_Kilpailija(toinen, 2, "Testi", 0);
  ASSERT_GE(b, 0);
  // "H21" after "D21".
  EXPECT_EQ(Vertaa_Kilpailijoita(98, a, b), 1);
  EXPECT_EQ(Vertaa_Kilpailijoita(-98, a, b), -1);
}

// The dates are 31.12.1990 and 1.1.1991: month and day are larger for a, yet the year decides and
// a comes first. Once both years are 1990, December against January puts a last.
TEST_F(Vertailutesti, SyntymaaikaVuosiKuukausiPaiva) {
  const int a = Uusi(1), b = Uusi(2);
  K(a).Yearofbirth = 1990;
  K(a).Monthofbirth = 12;
  K(a).Dayofbirth = 31;
  K(b).Yearofbirth = 1991;
  K(b).Monthofbirth = 1;
  K(b).Dayofbirth = 1;
  EXPECT_EQ(Vertaa_Kilpailijoita(14, a, b), -1);
  K(b).Yearofbirth = 1990;
  EXPECT_EQ(Vertaa_Kilpailijoita(14, a, b), 1);
}

TEST_F(Vertailutesti, VertaamattomatAvaimetOvatTasan) {
  const int a = Uusi(1), b = Uusi(2);
  // Result and bib both differ, so a key that quietly fell back to either of them would not give
  // 0.
  K(a).Totaltime = 100;
  K(b).Totaltime = 200;
  // Includes unused numbers between the real keys, 119 in both signs and 150 beyond the range.
  // Each must be a tie in both argument orders.
  for (int avain : {0, 10, 11, 16, 23, 24, 25, 26, 34, 50, 96, 113, 115, 116, 119, -119, 150}) {
    SCOPED_TRACE(avain);
    EXPECT_EQ(Vertaa_Kilpailijoita(avain, a, b), 0);
    EXPECT_EQ(Vertaa_Kilpailijoita(avain, b, a), 0);
  }
}

TEST_F(Vertailutesti, AvainNollaTai119EiJarjesta) {
  const int a = Uusi(3), b = Uusi(1);
  std::vector<std::int16_t> lista = {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)};
  // The list starts in the wrong bib order on purpose: an unwanted sort would show as a changed
  // list. Key 97 on the same list afterwards proves that there was something to sort.
  EXPECT_EQ(Jarjesta_Avaimella(0, lista.data(), 2), 0);
  EXPECT_EQ(Jarjesta_Avaimella(119, lista.data(), 2), 0);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{3, 1}));
  EXPECT_EQ(Jarjesta_Avaimella(97, lista.data(), 2), 1);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{1, 3}));
}

// The swaps counted are those a sort of neighbours would make; equal keys keep their order.
TEST_F(Vertailutesti, AvainjarjestysLaskeeVaihdotJaPitaaTasatJarjestyksessa) {
  std::vector<std::int16_t> lista;
  for (const int numero : {4, 3, 2, 1, 5}) lista.push_back(static_cast<std::int16_t>(Uusi(numero)));
  // The count equals the pairs standing in the wrong order. In 4, 3, 2, 1, 5 the 4 precedes three
  // smaller bibs, the 3 two and the 2 one: 3 + 2 + 1 = 6.
  EXPECT_EQ(Jarjesta_Avaimella(97, lista.data(), 5), 6);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{1, 2, 3, 4, 5}));
  // Reversing five items in ascending order puts every one of the ten pairs the wrong way round
  // first, hence 10.
  EXPECT_EQ(Jarjesta_Avaimella(-97, lista.data(), 5), 10);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{5, 4, 3, 2, 1}));
  // Three with the same result between two others: they stay in list order.
  for (std::int16_t karsina : lista) K(karsina).Totaltime = 40;
  // The list is now 5, 4, 3, 2, 1 with results 50, 40, 40, 40, 30. The 50 has to pass four others
  // and each of the three 40s has to pass the 30: 4 + 3 = 7. Equal results add nothing to the
  // count, and bibs 4, 3, 2 keep that order.
  K(lista[0]).Totaltime = 50;
  K(lista[4]).Totaltime = 30;
  EXPECT_EQ(Jarjesta_Avaimella(105, lista.data(), 5), 7);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{1, 4, 3, 2, 5}));
}

// Key 105 keeps the ones without a result last in either direction.
TEST_F(Vertailutesti, TulosavainJattaaTuloksettomatViimeiseksi) {
  const int x = Uusi(1), ei = Uusi(2), y = Uusi(3);
  K(x).Totaltime = 50;
  K(y).Totaltime = 30;
  std::vector<std::int16_t> alku = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(ei),
                                    static_cast<std::int16_t>(y)};
  // Each direction starts from the same untouched list, so the second sort gets no help from the
  // first.
  std::vector<std::int16_t> lista = alku;
  Jarjesta_Avaimella(105, lista.data(), 3);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{3, 1, 2}));  // 30, 50, none
  lista = alku;
  Jarjesta_Avaimella(-105, lista.data(), 3);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{1, 3, 2}));  // 50, 30, none
  // DNF with a time is without a result as well; two without keep their order.
  K(y).Flags = TILA_EI_LOPPUTULOSTA | TILA_DNF;
  lista = {static_cast<std::int16_t>(y), static_cast<std::int16_t>(ei), static_cast<std::int16_t>(x)};
  Jarjesta_Avaimella(105, lista.data(), 3);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{1, 3, 2}));
}

TEST_F(Vertailutesti, TilaavainJarjestaaTilatEikaKaanny) {
  // The flag values rise with the bib, so the input is exactly the reverse of the expected order.
  struct Tila {
    int numero;
    std::uint32_t liput;
  };
  const Tila tilat[] = {{1, 0x00}, {2, 0x02}, {3, 0x11}, {4, 0x21}, {5, 0x41}};
  std::vector<std::int16_t> alku;
  for (const Tila& t : tilat) {
    const int k = Uusi(t.numero);
    K(k).Flags = t.liput;
    // Equal results for everyone leave the status as the only thing that can separate them.
    K(k).Totaltime = 1000;
    alku.push_back(static_cast<std::int16_t>(k));
  }
  // The sign of key 109 is ignored: both directions must give the same list, unlike the keys in
  // the table above.
  for (int avain : {109, -109}) {
    SCOPED_TRACE(avain);
    std::vector<std::int16_t> lista = alku;
    Jarjesta_Avaimella(avain, lista.data(), static_cast<int>(lista.size()));
    // DNS, DSQ, DNF, LAP, none.
    EXPECT_EQ(Numerot(lista), (std::vector<int>{5, 4, 3, 2, 1}));
  }
}

TEST_F(Vertailutesti, KaksiKierroksellaLyhyempiMatkaEnsin) {
  // The distance belongs to the class, and both competitors are in it, so with equal lap flags the
  // first rule ties and the next one is reached.
  sarjat[sarja_].Distance = 5000;
  const int a = Uusi(1), b = Uusi(2);
  K(a).Flags = TILA_LAP;
  K(b).Flags = TILA_LAP;
  K(a).Totaltime = 1000;
  K(b).Totaltime = 900;
  // Same distance: the longer time first.
  EXPECT_EQ(Vertaa_Kilpailijoita(109, a, b), -1);
  EXPECT_EQ(Vertaa_Kilpailijoita(109, b, a), 1);
  // Same time: the difference of the bibs, b's less a's.
  K(b).Totaltime = 1000;
  EXPECT_EQ(Vertaa_Kilpailijoita(109, a, b), 1);
}

TEST_F(Vertailutesti, SijaavainSijoittamattomatViimeiseksi) {
  const int a = Uusi(1), b = Uusi(2), c = Uusi(3);
  // Zero means no place. As a plain number it would sort first, but it must end up behind places 1
  // and 2.
  K(a).Rank = 0;
  K(b).Rank = 2;
  K(c).Rank = 1;
  std::vector<std::int16_t> lista = {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
                                     static_cast<std::int16_t>(c)};
  Jarjesta_Avaimella(110, lista.data(), 3);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{3, 2, 1}));
}

TEST_F(Vertailutesti, NumeroJaSeuraAntavatSeuroittainNumerojarjestyksen) {
  const struct {
    int numero;
    const char* seura;
  } rivit[] = {{4, "Seura B"}, {2, "Seura A"}, {3, "Seura B"}, {1, "Seura A"}, {5, "Seura A"}};
  std::vector<std::int16_t> lista;
  for (const auto& r : rivit) {
    const int k = Uusi(r.numero);
    Kopioi_Teksti_Kenttaan(K(k).Clubname, r.seura, sizeof K(k).Clubname);
    lista.push_back(static_cast<std::int16_t>(k));
  }
  // Two sorts in a row make a two-level order: the last sort gives the main level. After key 97
  // the bibs run 1 to 5; key 102 then gathers the clubs and, being stable, leaves 1, 2, 5 in Seura
  // A and 3, 4 in Seura B in bib order. With the calls exchanged the club grouping would be lost.
  Jarjesta_Avaimella(97, lista.data(), 5);
  Jarjesta_Avaimella(102, lista.data(), 5);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{1, 2, 5, 3, 4}));
}

TEST_F(Vertailutesti, EtunimellaKaantaaViimeisenSananEnsin) {
  const int a = Uusi(1), b = Uusi(2), c = Uusi(3);
  Kopioi_Teksti_Kenttaan(K(a).Name, "AB CD", sizeof K(a).Name);
  Kopioi_Teksti_Kenttaan(K(b).Name, "XY AA", sizeof K(b).Name);
  Kopioi_Teksti_Kenttaan(K(c).Name, "BB", sizeof K(c).Name);
  std::vector<std::int16_t> lista = {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
                                     static_cast<std::int16_t>(c)};
  // The argument order differs from Jarjesta_Avaimella: here the count comes first and the code
  // last. Both are ints, so mixing them up still compiles. The one-word name "BB" has nothing to
  // turn round and is compared as it stands.
  Lajittele_Jarjestyskoodilla(3, lista.data(), 20);
  // AA XY, BB, CD AB.
  EXPECT_EQ(Numerot(lista), (std::vector<int>{2, 3, 1}));
}

// Order codes, each on the same five competitors.
TEST_F(Vertailutesti, JarjestyskooditValitsevatVertailun) {
  struct Tiedot {
    int numero;
    std::int32_t tulos;
    std::int16_t sija;
    std::uint32_t lahto;
    std::uint32_t maali;
    std::uint8_t rata;
    std::uint16_t pari;
    std::uint8_t ryhma;
    float fis;
  };
  // The columns follow the field order of Tiedot. Ties are built in where a second rule is to be
  // seen: competitors 2 and 5 share FIS points 20, three share pair 1, and 1 and 5 both have a net
  // time of 3000 (8000 - 5000 and 6000 - 3000).
  const Tiedot tiedot[] = {
      {1, 3000, 3, 5000, 8000, 2, 2, 3, 40.0f},
      {2, 1000, 1, 1000, 9000, 1, 3, 1, 20.0f},
      {3, 2000, 0, 4000, 5000, 3, 1, 2, 30.0f},
      {4, 4000, 2, 2000, 7000, 1, 1, 1, 10.0f},
      {5, 1500, 4, 3000, 6000, 2, 1, 3, 20.0f},
  };
  std::vector<std::int16_t> alku;
  for (const Tiedot& t : tiedot) {
    const int k = Uusi(t.numero);
    Kilpailija& r = K(k);
    r.Totaltime = t.tulos;
    r.Rank = t.sija;
    r.Starttime = t.lahto;
    r.Finishtime = t.maali;
    r.Lane = t.rata;
    r.Pair = t.pari;
    r.Drawslot = t.ryhma;
    r.Fispoints = t.fis;
    // Points follow the result, from 10.0 for 1000 to 40.0 for 4000, so code 8 gives the same list
    // as code 7 as long as the smaller points come first.
    r.Points = static_cast<float>(t.tulos) / 100.0f;
    alku.push_back(static_cast<std::int16_t>(k));
  }
  struct Tapaus {
    int koodi;
    std::vector<int> numerot;
  };
  const Tapaus tapaukset[] = {
      {7, {2, 5, 3, 1, 4}},    // result
      {8, {2, 5, 3, 1, 4}},    // points
      {9, {4, 2, 5, 3, 1}},    // FIS points, then bib
      {12, {4, 5, 3, 1, 2}},   // pair, lane
      {13, {2, 4, 1, 5, 3}},   // lane, bib
      {14, {3, 1, 5, 4, 2}},   // net time 1000, 3000 (place 3), 3000 (place 4), 5000, 8000
      {21, {2, 4, 5, 3, 1}},   // start time
      {22, {3, 5, 4, 1, 2}},   // finish time
      {25, {2, 4, 3, 1, 5}},   // draw group, bib
      {26, {1, 2, 3, 4, 5}},   // bib
      {99, {2, 4, 1, 5, 3}},   // place, the unplaced last
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    // A copy for every code, so the order left by the previous code can't settle a tie by chance.
    std::vector<std::int16_t> lista = alku;
    Lajittele_Jarjestyskoodilla(5, lista.data(), t.koodi);
    EXPECT_EQ(Numerot(lista), t.numerot);
  }
}

// Three share place 2: the time 90 puts bib 5 first, and the two with 100 follow by bib, 3 before
// 7. The two without a place come after them, bib 1 with no status flags ahead of bib 2 with DNF.
TEST_F(Vertailutesti, SijaTasasijoillaAikaJaNumero) {
  const int a = Uusi(7), b = Uusi(3), c = Uusi(5), d = Uusi(2);
  K(a).Rank = 2;
  K(a).Totaltime = 100;
  K(b).Rank = 2;
  K(b).Totaltime = 100;
  K(c).Rank = 2;
  K(c).Totaltime = 90;
  // Two unplaced: the low status byte, then the bib.
  K(d).Rank = 0;
  K(d).Flags = TILA_EI_LOPPUTULOSTA | TILA_DNF;
  const int e = Uusi(1);
  K(e).Rank = 0;
  std::vector<std::int16_t> lista = {static_cast<std::int16_t>(d), static_cast<std::int16_t>(a),
                                     static_cast<std::int16_t>(e), static_cast<std::int16_t>(b),
                                     static_cast<std::int16_t>(c)};
  // qsort hands the comparison pointers to the 16-bit slots in the list, not to competitors; the
  // comparison finds the records through them.
  std::qsort(lista.data(), lista.size(), sizeof lista[0], Vertaa_Sija);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{5, 3, 7, 1, 2}));
}

TEST_F(Vertailutesti, TulospisteetSarjaPyoristaaErotuksen) {
  const int toinen = Tee_Testisarja("D21");
  ASSERT_GT(toinen, 0);
  const int a = Lisaa_Kilpailija(toinen, 1, "A", 0);
  const int b = Uusi(2);
  ASSERT_GE(a, 0);
  // Bib 1 leads by half a point, but so small a difference counts as equal, and the class number
  // then puts bib 2 first. Raised to 12.0 below, the lead is 1.6 and the larger points win.
  K(a).Timepoints = 10.9f;
  K(b).Timepoints = 10.4f;
  std::vector<std::int16_t> lista = {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)};
  std::qsort(lista.data(), lista.size(), sizeof lista[0], Vertaa_Tulospisteet_Sarja);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{2, 1}));  // equal points: H21 (class 1) first
  K(a).Timepoints = 12.0f;
  std::qsort(lista.data(), lista.size(), sizeof lista[0], Vertaa_Tulospisteet_Sarja);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{1, 2}));
}

TEST_F(Vertailutesti, TulospisteetSarjaSuuriErotusEiKaannaSuuntaa) {
  // A difference beyond the int range still puts the larger points first.
  const int a = Uusi(1);
  const int b = Uusi(2);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  // 3000000000 doesn't fit in a 32-bit int, whose largest value is 2147483647, and converting such
  // a float to int is undefined. The second pair, with a difference of 6000000000, goes beyond the
  // unsigned range as well.
  K(a).Timepoints = 0.0f;
  K(b).Timepoints = 3.0e9f;
  // The comparison takes addresses of 16-bit slots, so the int slots are narrowed into variables
  // of the right width first.
  const std::int16_t x = static_cast<std::int16_t>(a), y = static_cast<std::int16_t>(b);
  EXPECT_EQ(Vertaa_Tulospisteet_Sarja(&x, &y), 1);
  EXPECT_EQ(Vertaa_Tulospisteet_Sarja(&y, &x), -1);
  K(a).Timepoints = -3.0e9f;
  K(b).Timepoints = 3.0e9f;
  EXPECT_EQ(Vertaa_Tulospisteet_Sarja(&x, &y), 1);
  EXPECT_EQ(Vertaa_Tulospisteet_Sarja(&y, &x), -1);
}

TEST_F(Vertailutesti, TilastotulosJaEnnatysRyhmittain) {
  struct Rivi {
    int numero;
    std::int32_t kausi;
    std::int32_t ennatys;
  };
  // Three groups are expected in this order: neither value (3), only a personal best (6 and 2),
  // and a season result (5, 1, 4). Inside a group the smaller value leads: 650 before 700, 400
  // before 500.
  const Rivi rivit[] = {{1, 500, 0}, {2, 0, 700}, {3, 0, 0}, {4, 500, 600}, {5, 400, 0}, {6, 0, 650}};
  std::vector<std::int16_t> lista;
  for (const Rivi& r : rivit) {
    const int k = Uusi(r.numero);
    K(k).Statresult = r.kausi;
    K(k).PersonBest = r.ennatys;
    lista.push_back(static_cast<std::int16_t>(k));
  }
  std::vector<std::int16_t> alku = lista;
  Lajittele_Jarjestyskoodilla(6, lista.data(), 15);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{3, 6, 2, 5, 1, 4}));
  // The class flag reverses the direction inside the groups but not the order of the groups: 700
  // now leads 650, and 500 leads 400. Competitor 1 stays ahead of 4 in both cases, although both
  // have 500.
  sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  lista = alku;
  Lajittele_Jarjestyskoodilla(6, lista.data(), 15);
  EXPECT_EQ(Numerot(lista), (std::vector<int>{3, 2, 6, 1, 4, 5}));
}

TEST_F(Vertailutesti, LuokkavertailutNegatiivisetViimeiseksi) {
  const int a = Tee_Testisarja("M21"), b = Tee_Testisarja("D35"), c = Tee_Testisarja("W40");
  ASSERT_GT(c, 0);
  // Order number, first start and discipline each rank the classes differently, so a comparison
  // that read the wrong field would show up in the expected lists.
  sarjat[sarja_].Seqno = 3;  // H21
  sarjat[a].Seqno = 1;
  sarjat[b].Seqno = 2;
  sarjat[c].Seqno = 4;
  sarjat[sarja_].Firststart = 5000;
  sarjat[a].Firststart = 7000;
  sarjat[b].Firststart = 1000;
  sarjat[c].Firststart = 3000;
  sarjat[sarja_].Sporttype_Discipline = 2;
  sarjat[a].Sporttype_Discipline = 2;
  sarjat[b].Sporttype_Discipline = 3;
  sarjat[c].Sporttype_Discipline = 1;
  auto koodit = [](const std::vector<std::int16_t>& l) {
    std::vector<std::string> t;
    // A negative entry stands for no class and must not be used as an index. The length 3 is given
    // explicitly because every code in this test has three characters; a longer code would be cut.
    for (std::int16_t s : l) t.push_back(s < 0 ? "-" : std::string(sarjat[s].Class, 3));
    return t;
  };
  // The empty entry starts first, so each comparison has to move it past all four classes.
  const std::vector<std::int16_t> alku = {-1, static_cast<std::int16_t>(sarja_), static_cast<std::int16_t>(a),
                                          static_cast<std::int16_t>(b), static_cast<std::int16_t>(c)};
  struct Tapaus {
    int (*vertailu)(const void*, const void*);
    std::vector<std::string> odotettu;
  };
  // With the discipline comparison, M21 and H21 share discipline 2 and are settled by their order
  // numbers 1 and 3. The code comparison isn't alphabetical, as that would put W40 last: D35 and
  // W40 come before H21 and M21.
  const Tapaus tapaukset[] = {
      {Vertaa_Sarjajarjestys, {"M21", "D35", "H21", "W40", "-"}},
      {Vertaa_Sarjojen_Lahtoajat, {"D35", "W40", "H21", "M21", "-"}},
      {Vertaa_Laji_Sarjajarjestys, {"W40", "M21", "H21", "D35", "-"}},
      {Vertaa_Sarjatunnukset, {"D35", "W40", "H21", "M21", "-"}},
  };
  for (const Tapaus& t : tapaukset) {
    std::vector<std::int16_t> lista = alku;
    std::qsort(lista.data(), lista.size(), sizeof lista[0], t.vertailu);
    EXPECT_EQ(koodit(lista), t.odotettu);
  }
}

// ---- Rows ---------------------------------------------------------------------------------

namespace {

// Only bytes, so the struct has no padding and its size is the row length that qsort steps by.
struct Erajakorivi {
  unsigned char tavut[ERAJAKORIVI_KOKO];
};
// Value at 0, number at 4, group at 8 and place at 10; the remaining bytes are zero. Copying with
// memcpy avoids any demand on alignment, as the byte array guarantees none.
Erajakorivi Eraja(std::uint32_t arvo, std::uint32_t numero, std::int16_t ryhma, std::int16_t sija) {
  Erajakorivi r{};
  std::memcpy(r.tavut, &arvo, 4);
  std::memcpy(r.tavut + 4, &numero, 4);
  std::memcpy(r.tavut + 8, &ryhma, 2);
  std::memcpy(r.tavut + 10, &sija, 2);
  return r;
}
std::uint32_t Erajan_Numero(const Erajakorivi& r) {
  std::uint32_t n;
  std::memcpy(&n, r.tavut + 4, 4);
  return n;
}

}  // namespace

// Equal seeding values were ordered by fresh draws on each comparison, which
// is no order at all; now each row keeps one draw for the whole sort.
TEST(Erajako, TasaarvojenJarjestysOnJohdonmukainen) {
  std::vector<Erajakorivi> rivit;
  // Rows 1 to 10 share the value 500 and rows 11 and 12 the value 0, so ties occur among both
  // kinds.
  for (std::uint32_t n = 1; n <= 12; ++n) rivit.push_back(Eraja(n <= 10 ? 500 : 0, n, 1, 0));
  // A fixed seed makes the run repeatable with a given C library. The draw has to come before the
  // comparisons that rely on it.
  std::srand(7);
  Arvo_Erajaon_Tasapelit();
  for (const auto& a : rivit) {
    for (const auto& b : rivit) {
      // The same pair is asked again and then reversed. A row against itself is included, where
      // the sign rule can hold only for 0.
      const int ab = Vertaa_Erajako_Arvolla(a.tavut, b.tavut);
      ASSERT_EQ(ab, Vertaa_Erajako_Arvolla(a.tavut, b.tavut));
      ASSERT_EQ(ab, -Vertaa_Erajako_Arvolla(b.tavut, a.tavut));
      for (const auto& c : rivit) {
        // If a precedes b and b precedes c, then a must precede c. A tie break that changed
        // between calls would break this, and qsort could then return any order.
        if (ab < 0 && Vertaa_Erajako_Arvolla(b.tavut, c.tavut) < 0) {
          ASSERT_LT(Vertaa_Erajako_Arvolla(a.tavut, c.tavut), 0);
        }
      }
    }
  }
  // Value 0 last, the smaller value first, whatever the draw.
  const Erajakorivi pieni = Eraja(100, 50, 1, 0), nolla = Eraja(0, 51, 1, 0), toinen_ryhma = Eraja(1, 52, 2, 0);
  EXPECT_EQ(Vertaa_Erajako_Arvolla(pieni.tavut, rivit[0].tavut), -1);
  EXPECT_EQ(Vertaa_Erajako_Arvolla(nolla.tavut, rivit[0].tavut), 1);
  // The group outranks the value: the row with value 1 in group 2 comes after the row with value 0
  // in group 1, although 0 is last within a group.
  EXPECT_EQ(Vertaa_Erajako_Arvolla(toinen_ryhma.tavut, nolla.tavut), 1);
  // The random order of the equal ones changes from draw to draw.
  std::vector<std::uint32_t> ensimmaiset;
  // Each turn draws again and sorts only the ten rows with value 500, always from the same
  // starting order, so a change in the first row can come only from the draw.
  for (int kerta = 0; kerta < 8; ++kerta) {
    Arvo_Erajaon_Tasapelit();
    std::vector<Erajakorivi> l(rivit.begin(), rivit.begin() + 10);
    std::qsort(l.data(), l.size(), sizeof l[0], Vertaa_Erajako_Arvolla);
    ensimmaiset.push_back(Erajan_Numero(l[0]));
  }
  bool vaihtui = false;
  for (std::uint32_t n : ensimmaiset) vaihtui |= n != ensimmaiset[0];
  EXPECT_TRUE(vaihtui);
}

TEST(Erajako, SijallaJaNumerolla) {
  // By group, then place, then number: row 3 has place 1 in group 1, rows 1 and 4 share place 2
  // there, and row 2 is in group 2. That gives 3, 1, 4, 2.
  std::vector<Erajakorivi> l = {Eraja(300, 4, 1, 2), Eraja(0, 3, 1, 1), Eraja(100, 2, 2, 1), Eraja(300, 1, 1, 2)};
  std::qsort(l.data(), l.size(), sizeof l[0], Vertaa_Erajako_Numerolla);
  std::vector<std::uint32_t> n;
  for (const auto& r : l) n.push_back(Erajan_Numero(r));
  EXPECT_EQ(n, (std::vector<std::uint32_t>{3, 1, 4, 2}));
  std::qsort(l.data(), l.size(), sizeof l[0], Vertaa_Erajako_Sijalla);
  n.clear();
  for (const auto& r : l) n.push_back(Erajan_Numero(r));
  // Only the ends are checked. Rows 4 and 1 agree in group, place and value, so their mutual order
  // is left open.
  EXPECT_EQ(n[0], 3u);
  EXPECT_EQ(n[3], 2u);
}

// Unsigned values above 2^31 were subtracted into an int and wrapped.
TEST(Rivit, FisarvontarivitEivatKaarry) {
  const std::uint32_t suuri[3] = {1, 1, 4000000000u};
  // The third number is compared first: the row ending in 1 leads although its other two are
  // larger. As a 32-bit int the difference 4000000000 - 1 would wrap to a negative number and
  // reverse the answer.
  const std::uint32_t pieni[3] = {9, 9, 1};
  EXPECT_EQ(Vertaa_Fisarvontarivit(pieni, suuri), -1);
  EXPECT_EQ(Vertaa_Fisarvontarivit(suuri, pieni), 1);
  // The second and third numbers are equal here, so the first one decides, again with a difference
  // too large for an int.
  const std::uint32_t a[3] = {3000000000u, 7, 5};
  const std::uint32_t b[3] = {1, 7, 5};
  EXPECT_EQ(Vertaa_Fisarvontarivit(b, a), -1);
  EXPECT_EQ(Vertaa_Fisarvontarivit(a, a), 0);
}

TEST(Rivit, KokonaisluvutJaSijaAikaRivit) {
  // The extremes are 4000000000 apart, more than a 32-bit int can hold, so subtracting them would
  // not give a usable sign.
  std::int32_t luvut[] = {5, -2000000000, 2000000000, 0};
  std::qsort(luvut, 4, sizeof luvut[0], Vertaa_Kokonaislukuja);
  EXPECT_EQ(luvut[0], -2000000000);
  EXPECT_EQ(luvut[3], 2000000000);
  struct Rivi {
    unsigned char t[12];
  };
  // Time at 0 as four bytes and place at 10 as two; the bytes between stay zero.
  auto tee = [](std::uint32_t aika, std::uint16_t sija) {
    Rivi r{};
    std::memcpy(r.t, &aika, 4);
    std::memcpy(r.t + 10, &sija, 2);
    return r;
  };
  // The longest time, 900, has place 1 and must come first. The two with place 2 then follow by
  // time, 400 before 500.
  Rivi rivit[] = {tee(500, 2), tee(900, 1), tee(400, 2)};
  std::qsort(rivit, 3, sizeof rivit[0], Vertaa_Sija_Aika_Rivit);
  std::uint32_t ajat[3];
  for (int i = 0; i < 3; ++i) std::memcpy(&ajat[i], rivit[i].t, 4);
  EXPECT_EQ(ajat[0], 900u);
  EXPECT_EQ(ajat[1], 400u);
  EXPECT_EQ(ajat[2], 500u);
}

TEST_F(Vertailutesti, TilannerivitTilaMatkaAikaNumero) {
  struct Rivi {
    unsigned char t[TILANNERIVI_KOKO];
  };
  // Time at 0, a second number at 4 that stays zero, distance at 8, status at 12, slot at 14 and
  // class at 16. The row has no bib, so the slots must belong to real competitors.
  auto tee = [](std::uint32_t aika, std::uint32_t matka, std::int16_t tila, std::int16_t karsina,
                std::int16_t sarja) {
    Rivi r{};
    const std::uint32_t toinen = 0;
    std::memcpy(r.t, &aika, 4);
    std::memcpy(r.t + 4, &toinen, 4);
    std::memcpy(r.t + 8, &matka, 4);
    std::memcpy(r.t + 12, &tila, 2);
    std::memcpy(r.t + 14, &karsina, 2);
    std::memcpy(r.t + 16, &sarja, 2);
    return r;
  };
  const int a = Uusi(1), b = Uusi(2), c = Uusi(3), d = Uusi(4);
  const auto s = static_cast<std::int16_t>(sarja_);
  // The first row has the shortest time but status 1 and half the distance, and ends last. Of the
  // others, all at 2000, the two with 600 come before the 700, bib 3 ahead of 4.
  Rivi rivit[] = {tee(500, 1000, 1, static_cast<std::int16_t>(a), s), tee(700, 2000, 0, static_cast<std::int16_t>(b), s),
                  tee(600, 2000, 0, static_cast<std::int16_t>(c), s), tee(600, 2000, 0, static_cast<std::int16_t>(d), s)};
  std::qsort(rivit, 4, sizeof rivit[0], Vertaa_Tilannerivit);
  std::vector<int> numerot;
  for (const Rivi& r : rivit) {
    std::int16_t k;
    std::memcpy(&k, r.t + 14, 2);
    numerot.push_back(K(k).Bib);
  }
  EXPECT_EQ(numerot, (std::vector<int>{3, 4, 2, 1}));
}

namespace {

struct Erarivi {
  unsigned char t[ERAKOKONAISRIVI_KOKO];
};
// Copies to a byte offset without a bounds check: offset plus size must stay within
// ERAKOKONAISRIVI_KOKO.
void Kirjoita(Erarivi& r, int paikka, const void* arvo, std::size_t koko) { std::memcpy(r.t + paikka, arvo, koko); }
// The row has 12-byte round blocks from offset 8, so round n starts at 8 + 12 * n, with flags at
// +0, the result at +4 and a 16-bit value at +8. Round 6's value is thus at 88 and round 5's
// result at 72. Two more values sit behind the blocks, at 104 and 108.
Erarivi Erarivi_(std::int16_t taso, std::int16_t finaaliarvo, std::uint32_t valiera, std::uint32_t liput0,
                 std::uint32_t tulos0, std::int16_t viimeinen) {
  Erarivi r{};
  Kirjoita(r, 104, &taso, 2);
  Kirjoita(r, 8 + 72 + 8, &finaaliarvo, 2);
  Kirjoita(r, 8 + 60 + 4, &valiera, 4);
  Kirjoita(r, 8, &liput0, 4);
  Kirjoita(r, 12, &tulos0, 4);
  Kirjoita(r, 108, &viimeinen, 2);
  return r;
}

}  // namespace

TEST(Rivit, ErakokonaistulosKierroksetViimeisestaAlkaen) {
  struct Tapaus {
    Erarivi a, b;
    int odotettu;
  };
  // Each case keeps the fields of the earlier rules equal, so that the next rule decides. In the
  // fourth the results 100 and 900 favour a, yet b comes first because bit 0 of its flags is set.
  // With that bit set on both sides, the fifth case goes by the smaller result.
  const Tapaus tapaukset[] = {
      {Erarivi_(1, 9, 0, 0, 0, 0), Erarivi_(2, 1, 0, 0, 0, 0), -1},          // the value at 104 first
      {Erarivi_(1, 3, 0, 0, 0, 0), Erarivi_(1, 2, 0, 0, 0, 0), 1},           // then round 6's value
      {Erarivi_(1, 2, 500, 0, 0, 0), Erarivi_(1, 2, 400, 0, 0, 0), 1},       // round 5's result
      {Erarivi_(1, 2, 400, 0, 100, 0), Erarivi_(1, 2, 400, 1, 900, 0), 1},   // round 0: flag bit 0 first
      {Erarivi_(1, 2, 400, 1, 100, 0), Erarivi_(1, 2, 400, 1, 900, 0), -1},  // then the result
      {Erarivi_(1, 2, 400, 0x11, 0, 0), Erarivi_(1, 2, 400, 0x41, 0, 0), 1}, // no results: low byte desc
      {Erarivi_(1, 2, 400, 0, 100, 7), Erarivi_(1, 2, 400, 0, 100, 3), 1},   // last the value at 108
      {Erarivi_(1, 2, 400, 0, 100, 3), Erarivi_(1, 2, 400, 0, 100, 3), 0},
  };
  int rivi = 0;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(rivi++);
    EXPECT_EQ(Vertaa_Erakokonaistulos(t.a.t, t.b.t), t.odotettu);
    // Every case is also run reversed, which covers the opposite direction without a row of its
    // own in the table.
    EXPECT_EQ(Vertaa_Erakokonaistulos(t.b.t, t.a.t), -t.odotettu);
  }
}

namespace {

// Takes pair, distance, time and status, an order that differs from the order of the fields. The
// deciding member and the member list are set to -1 because zero could be read as a real index.
Paririvi Paririvi_(std::int16_t pari, std::uint32_t matka, std::uint32_t aika, std::int16_t tila) {
  Paririvi r{};
  r.Aika = aika;
  r.Matka = matka;
  r.Ratkaiseva = -1;
  r.Tila = tila;
  r.Pari = pari;
  for (std::int16_t& j : r.Jasenet) j = -1;
  return r;
}

}  // namespace

TEST(Rivit, ParirivitMatkaAikaTilaJaPari) {
  // Pair number tells each row apart; every rule decides at least once.
  std::vector<Paririvi> rivit = {
      Paririvi_(1, 1000, 500, 0),  Paririvi_(2, 3000000000u, 900, 0),  // a distance above 2^31 still first
      Paririvi_(3, 1000, 400, 0),  Paririvi_(4, 1000, 400, 1),         // equal time: status value asc
      Paririvi_(5, 1000, 400, 0),                                      // all equal to 3: pair asc
      Paririvi_(6, 0, 100, 0),     Paririvi_(7, 1000, 3000000000u, 0),
  };
  std::qsort(rivit.data(), rivit.size(), sizeof rivit[0], Vertaa_Paririvit);
  std::vector<int> parit;
  for (const Paririvi& r : rivit) parit.push_back(r.Pari);
  // Pair 2 has the longest distance. At 1000 the time 400 comes first, with status 0 for 3 and 5
  // and status 1 for 4, then 500, then 3000000000, which as a signed number would be negative and
  // lead. Pair 6 has distance 0 and is last in spite of the shortest time.
  EXPECT_EQ(parit, (std::vector<int>{2, 3, 5, 4, 1, 7, 6}));

  for (const Paririvi& a : rivit) {
    for (const Paririvi& b : rivit) {
      ASSERT_EQ(Vertaa_Paririvit(&a, &b), -Vertaa_Paririvit(&b, &a)) << a.Pari << " " << b.Pari;
    }
  }
  // The row's fields sit where the builders of the rows write them.
  const Paririvi r = Paririvi_(9, 2, 1, 3);
  // The four values differ from one another, so two fields that had changed places would be
  // noticed. Reading through unsigned char pointers is allowed for an object of any type.
  std::uint32_t aika, matka;
  std::int16_t tila, pari;
  std::memcpy(&aika, reinterpret_cast<const unsigned char*>(&r) + 0, 4);
  std::memcpy(&matka, reinterpret_cast<const unsigned char*>(&r) + 4, 4);
  std::memcpy(&tila, reinterpret_cast<const unsigned char*>(&r) + 10, 2);
  std::memcpy(&pari, reinterpret_cast<const unsigned char*>(&r) + 12, 2);
  EXPECT_EQ(aika, 1u);
  EXPECT_EQ(matka, 2u);
  EXPECT_EQ(tila, 3);
  EXPECT_EQ(pari, 9);
}

namespace {

// An overall heat-result row with empty rounds; the value at 104 names the
// row in the tests (the pair comparison does not read it).
Erarivi Parierarivi(std::int16_t tunnus) {
  Erarivi r{};
  // Clearing the row isn't enough: slot 0 could be taken for a competitor, so each of the seven
  // rounds gets -1 for nobody.
  for (int kierros = 0; kierros < 7; ++kierros) {
    const std::int16_t tyhja = -1;
    Kirjoita(r, 8 + 12 * kierros + 10, &tyhja, 2);
  }
  Kirjoita(r, 104, &tunnus, 2);
  return r;
}
// Fills one round block in place and returns the same row, so calls can be chained. The value at
// +8 is left as it was. The slot is stored in 16 bits, whatever the caller passes.
Erarivi& Kierros(Erarivi& r, int kierros, int karsina, std::uint32_t liput = 0, std::uint32_t tulos = 0) {
  const auto k = static_cast<std::int16_t>(karsina);
  Kirjoita(r, 8 + 12 * kierros, &liput, 4);
  Kirjoita(r, 8 + 12 * kierros + 4, &tulos, 4);
  Kirjoita(r, 8 + 12 * kierros + 10, &k, 2);
  return r;
}
int Tunnus(const Erarivi& r) {
  std::int16_t t;
  std::memcpy(&t, r.t + 104, 2);
  return t;
}

// Adds the classes that the pair comparison tells apart: finals in heats 1 and 2, a plain class,
// and two pair-stage classes marked by the lowest bit of LiputD. The tests choose a rule by
// choosing which class a round's competitor belongs to.
class Parieratesti : public Vertailutesti {
 protected:
  void SetUp() override {
    Vertailutesti::SetUp();
    finaali_ = Tee_Testisarja("F");
    b_finaali_ = Tee_Testisarja("FB");
    valiera_ = Tee_Testisarja("V");
    parivaihe_ = Tee_Testisarja("P");
    parivaihe2_ = Tee_Testisarja("P2");
    ASSERT_GT(parivaihe2_, 0);
    sarjat[finaali_].Heat = 1;
    sarjat[b_finaali_].Heat = 2;
    sarjat[parivaihe_].Heat = 1;
    sarjat[parivaihe2_].Heat = 2;
    sarjat[parivaihe_].LiputD = 1u;  // "Supersprintin parivaihe"
    sarjat[parivaihe2_].LiputD = 1u;
  }
  // A competitor of the class with the bib, place, result and status.
  int Tee(int sarja, int numero, int sija, std::int32_t tulos = 0, std::uint32_t tila = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    EXPECT_GE(k, 0);
    // The EXPECT above records the failure but carries on, so this return keeps -1 from being used
    // as an index.
    if (k < 0) return -1;
    K(k).Rank = static_cast<std::int16_t>(sija);
    K(k).Totaltime = tulos;
    K(k).Flags = tila;
    return k;
  }
  int finaali_ = 0, b_finaali_ = 0, valiera_ = 0, parivaihe_ = 0, parivaihe2_ = 0;
};

}  // namespace

TEST_F(Parieratesti, ErakokonaistulosPariKierroksittain) {
  // Finals in heats 1 and 2, a plain semi-final class and pair-stage classes.
  const int f1 = Tee(finaali_, 1, 1), f2 = Tee(finaali_, 2, 2), f0 = Tee(finaali_, 3, 0);
  const int fb = Tee(b_finaali_, 4, 1);
  const int fr = Tee(finaali_, 5, 1, 0, TILA_RAL), fr2 = Tee(finaali_, 6, 1, 0, TILA_RAL);
  // Places and times disagree on purpose: place 1 has 9000, place 2 has 8000 and the unplaced one
  // 7000. A comparison that used the time too early would reverse these cases.
  const int v1 = Tee(valiera_, 11, 1, 9000), v2 = Tee(valiera_, 12, 2, 8000), v0 = Tee(valiera_, 13, 0, 7000);
  // The last one shares place 1 with v1 but has 8500 against 9000, so between these two the time
  // can decide.
  const int vr = Tee(valiera_, 14, 1, 9000, TILA_RAL), v1b = Tee(valiera_, 15, 1, 8500);
  const int p1 = Tee(parivaihe_, 21, 1), p2 = Tee(parivaihe_, 22, 2), p21 = Tee(parivaihe2_, 23, 1);
  const int e1 = Tee(valiera_, 31, 5), e2 = Tee(valiera_, 32, 3), e3 = Tee(valiera_, 33, 4);
  const int poistettu = Tee(finaali_, 40, 1);
  ASSERT_GE(poistettu, 0);
  // The slot is still a valid index but its class is now 0, which the comparison must treat as
  // nobody in that round.
  K(poistettu).ClassID = 0;
  // Defaults let a case name just the round and slot; flags and result are written only where they
  // matter.
  struct Lohkotieto {
    int kierros, karsina;
    std::uint32_t liput = 0, tulos = 0;
  };
  auto rivi = [](std::initializer_list<Lohkotieto> lohkot) {
    Erarivi r = Parierarivi(0);
    for (const Lohkotieto& l : lohkot) Kierros(r, l.kierros, l.karsina, l.liput, l.tulos);
    return r;
  };
  struct Tapaus {
    const char* mita;
    Erarivi a, b;
    int odotettu;
  };
  // Each case sets only the rounds its rule needs. In the one with slot 30000, a would win by
  // having somebody in round 6, but the slot is outside the table, so round 5 decides and place 2
  // loses to place 1. An equal round 6 ends the comparison with 0 even though round 5 differs,
  // while an equal pair-stage round passes the decision on to the round before it. In round 0 it
  // matters only whether a competitor is there: flags and results are not compared.
  const Tapaus tapaukset[] = {
      {"kierros 6: kilpailija ensin", rivi({{6, f2}}), rivi({{5, v1}}), -1},
      {"kumpikaan ei 6:ssa: 5 ratkaisee", rivi({{5, v2}}), rivi({{5, v1}}), 1},
      {"paikka taulun ulkopuolella = ei ketaan", rivi({{6, 30000}, {5, v2}}), rivi({{5, v1}}), 1},
      {"poistettu tietue = ei ketaan", rivi({{6, poistettu}, {5, v2}}), rivi({{5, v1}}), 1},
      {"kierros 6: eran numero", rivi({{6, fb}}), rivi({{6, f2}}), 1},
      {"kierros 6: merkitsematon ensin", rivi({{6, fr}}), rivi({{6, f2}}), 1},
      {"kierros 6: merkityt lohkoilla", rivi({{6, fr, 0, 700}}), rivi({{6, fr2, 0, 500}}), 1},
      {"kierros 6: merkityt, kierroksen 1 numerot", rivi({{6, fr}, {1, v2}}), rivi({{6, fr2}, {1, v1}}), 1},
      {"kierros 6: sija", rivi({{6, f1}}), rivi({{6, f2}}), -1},
      {"kierros 6: sija 0 viimeiseksi", rivi({{6, f0}}), rivi({{6, f2}}), 1},
      {"kierros 6 tasan ratkaisee", rivi({{6, f1}, {5, v2}}), rivi({{6, f1}, {5, v1}}), 0},
      {"kierros 1: lippu 0 ensin", rivi({{1, v1, 0, 100}}), rivi({{1, v2, 1, 900}}), 1},
      {"kierros 1: tulos", rivi({{1, v1, 1, 100}}), rivi({{1, v2, 1, 900}}), -1},
      {"kierros 1: ei tuloksia, tilatavu laskevasti", rivi({{1, v1, 0x11}}), rivi({{1, v2, 0x41}}), 1},
      {"kierros 1: numero", rivi({{1, v2, 0, 100}}), rivi({{1, v1, 0, 100}}), 1},
      {"kierros 5: parivaiheeton ensin", rivi({{5, p1}}), rivi({{5, v2}}), 1},
      {"kierros 5: merkitsematon ensin", rivi({{5, vr}}), rivi({{5, v2}}), 1},
      {"kierros 5: sija", rivi({{5, v2}}), rivi({{5, v1}}), 1},
      {"kierros 5: sija 0 viimeiseksi", rivi({{5, v0}}), rivi({{5, v2}}), 1},
      {"kierros 5: ilman kierrosta 1 ensin", rivi({{5, v1}, {1, e1}}), rivi({{5, v1b}}), 1},
      {"kierros 5: ilman kierrosta 1 ensin, toisin pain", rivi({{5, v1b}}), rivi({{5, v1}, {1, e1}}), -1},
      {"kierros 5: kierroksen 1 sijat", rivi({{5, v1}, {1, e1}}), rivi({{5, v1b}, {1, e2}}), 1},
      {"kierros 5: kokonaisaika", rivi({{5, v1}}), rivi({{5, v1b}}), 1},
      {"parivaihe: eran numero", rivi({{4, p21}}), rivi({{4, p1}}), 1},
      {"parivaihe: sija", rivi({{4, p2}}), rivi({{4, p1}}), 1},
      {"parivaihe tasan: seuraava kierros", rivi({{4, p1}, {3, v2}}), rivi({{4, p1}, {3, v1}}), 1},
      {"kierros 0: molemmilla kilpailija on tasan", rivi({{0, e1, 1, 100}}), rivi({{0, e3, 0, 900}}), 0},
      {"kierros 0: kilpailija ensin", rivi({{0, e1}}), rivi({}), -1},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.mita);
    EXPECT_EQ(Vertaa_Erakokonaistulos_Pari(t.a.t, t.b.t), t.odotettu);
    EXPECT_EQ(Vertaa_Erakokonaistulos_Pari(t.b.t, t.a.t), -t.odotettu);
  }

  // A whole field: rows named by the value at 104, sorted into a literal order.
  auto nimetty = [&](std::int16_t tunnus, std::initializer_list<Lohkotieto> lohkot) {
    // The name is written after the rounds and at an offset outside their blocks, so it disturbs
    // none of them.
    Erarivi r = rivi(lohkot);
    Kirjoita(r, 104, &tunnus, 2);
    return r;
  };
  std::vector<Erarivi> kentta = {
      nimetty(1, {{5, v2}, {1, e2}}),  nimetty(2, {{6, f2}, {1, e1}}), nimetty(3, {{1, e3, 0, 5000}}),
      nimetty(4, {{6, fb}}),           nimetty(5, {{6, f1}, {5, v1}}), nimetty(6, {{5, v1}, {1, e1}}),
      nimetty(7, {{1, e1, 0, 4000}}),  nimetty(8, {{5, p1}}),          nimetty(9, {{6, fr}}),
      nimetty(10, {{5, v1b}}),         nimetty(11, {{0, e2}}),         nimetty(12, {}),
  };
  // All pairs and triples of the twelve rows, since rules that work alone may still form a circle
  // when rows with different rounds filled are mixed.
  for (const Erarivi& a : kentta) {
    for (const Erarivi& b : kentta) {
      const int ab = Vertaa_Erakokonaistulos_Pari(a.t, b.t);
      ASSERT_EQ(ab, -Vertaa_Erakokonaistulos_Pari(b.t, a.t)) << Tunnus(a) << " " << Tunnus(b);
      for (const Erarivi& c : kentta) {
        if (ab < 0 && Vertaa_Erakokonaistulos_Pari(b.t, c.t) < 0) {
          ASSERT_LT(Vertaa_Erakokonaistulos_Pari(a.t, c.t), 0) << Tunnus(a) << " " << Tunnus(b) << " " << Tunnus(c);
        }
      }
    }
  }
  std::qsort(kentta.data(), kentta.size(), sizeof kentta[0], Vertaa_Erakokonaistulos_Pari);
  std::vector<int> jarjestys;
  for (const Erarivi& r : kentta) jarjestys.push_back(Tunnus(r));
  // Finalists lead: 5 and 2 by place, the marked 9, then 4 from heat 2. Those who reached round 5
  // follow: 10 without a round 1, 6 with one, 1 with place 2, and 8 from the pair stage. Round 1
  // alone gives 7 with 4000 and 3 with 5000, then 11 with only round 0 and the empty 12. No two
  // rows tie, so qsort has just one possible result.
  EXPECT_EQ(jarjestys, (std::vector<int>{5, 2, 9, 4, 10, 6, 1, 8, 7, 3, 11, 12}));
}
