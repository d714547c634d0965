/*
 * Exercises the arithmetic that turns bibs into start times, lays classes out one after another
 * and shifts starts already given. Times are milliseconds from midnight, intervals and shifts are
 * given in seconds, and 86400001 stands for "no time". A typical test creates classes with
 * Sarja_Saannolla, adds competitors with Lisaa if it needs them, runs one calculation and reads
 * the result back from the shared tables behind sarjat and K. The list of skipped bibs is shared
 * state too, so it must be set before the calls that consult it. The last tests go past midnight
 * and past the 32-bit range, where a wrapped value could pass for a real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arvontatesti.h"
#include "classes/sarjataulukko.h"
#include "racedata/tietokentat.h"
#include "racedata/apu.h"

namespace {

class Lahtoajat : public Arvontatesti {};

// One case: the value written to Parallel, the bib asked for and the start expected for it in
// milliseconds.
struct Numeron_Aika {
  int rinnakkain;
  int numero;
  std::int32_t aika;
};

// The start is the first start plus the bib's distance from the first bib times the interval: bib
// 105 is 4 x 30 s after 10:00:00. The distance may be negative, so bib 100 gets a time 30 s before
// the first start.
TEST_F(Lahtoajat, NumeroAntaaLahtoajanSarjanSaannosta) {
  const int s = Sarja_Saannolla("H21", 101, K10_00, 30, 1);
  ASSERT_GE(s, 1);
  const Numeron_Aika tapaukset[] = {
      {1, 105, 36120000},  // 10:02:00
      {1, 100, 35970000},  // 09:59:30, before the first start
      {1, 101, 36000000},
      {0, 103, 36060000},  // below two per slot is one per slot
      {3, 105, 36000000},  // slots come from the draw
      {2, 140, 36000000},
  };
  for (const Numeron_Aika& t : tapaukset) {
    // The same class serves every row with a new Parallel. From 2 upwards the bib no longer tells
    // the slot, so 105 and 140 both give the plain first start.
    sarjat[s].Parallel = static_cast<std::uint16_t>(t.rinnakkain);
    EXPECT_EQ(Lahtoaika_Numerolle(t.numero, s), t.aika) << t.rinnakkain << " " << t.numero;
  }
}

TEST_F(Lahtoajat, PuuttuvatNumerotLuetaanErottimista) {
  // Comma, space, period, slash and hyphen all separate numbers. The final 0 is not stored, which
  // leaves four.
  Aseta_Puuttuvat("13, 66.99/100-0");
  // With 1 as the second argument the call returns how many bibs are stored; with 0 it judges the
  // bib itself, -1 for a skipped one and 0 for others.
  EXPECT_EQ(Puuttuva_Numero(0, 1), 4);
  int numerot[40] = {};
  ASSERT_EQ(Lue_Puuttuvat_Numerot(numerot, 40), 4);
  EXPECT_EQ(std::vector<int>(numerot, numerot + 4), (std::vector<int>{13, 66, 99, 100}));
  for (int n : {13, 66, 99, 100}) EXPECT_EQ(Puuttuva_Numero(n, 0), -1) << n;
  for (int n : {14, 0, 6, 65, 101}) EXPECT_EQ(Puuttuva_Numero(n, 0), 0) << n;
  EXPECT_EQ(Ohita_Puuttuvat(13), 14);
  // The search goes on until a bib is free: 100 is on the list as well, so 99 gives 101.
  EXPECT_EQ(Ohita_Puuttuvat(99), 101);
  EXPECT_EQ(Ohita_Puuttuvat(12), 12);
}

// A number counts when its token begins with a digit. Reading stops at the first other character
// and the rest of the token is dropped, so 12x5 gives 12 alone and +4 gives nothing. 99999 is left
// out whole, while 32767, the largest signed 16-bit value, is kept.
TEST_F(Lahtoajat, PuuttuvanNumeronLukuPaattyyMuuhunMerkkiin) {
  const struct {
    const char* teksti;
    std::vector<int> numerot;
  } tapaukset[] = {
      {"x7", {}},
      {"x7, 12x5, 8/ab/ 3", {12, 8, 3}},
      {"21a.22", {21, 22}},
      {"+4 5", {5}},
      {"99999, 32767", {32767}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    // Setting a list replaces the previous one, so the count below belongs to this row alone.
    Aseta_Puuttuvat(t.teksti);
    EXPECT_EQ(Puuttuva_Numero(0, 1), static_cast<int>(t.numerot.size()));
    int numerot[40] = {};
    ASSERT_EQ(Lue_Puuttuvat_Numerot(numerot, 40), static_cast<int>(t.numerot.size()));
    EXPECT_EQ(std::vector<int>(numerot, numerot + t.numerot.size()), t.numerot);
  }
  // "x7" and "12x5" skip neither 7 nor 5.
  Aseta_Puuttuvat("x7, 12x5");
  EXPECT_EQ(Puuttuva_Numero(0, 1), 1);
  EXPECT_EQ(Puuttuva_Numero(7, 0), 0);
  EXPECT_EQ(Puuttuva_Numero(5, 0), 0);
  EXPECT_EQ(Puuttuva_Numero(12, 0), -1);
}

// Of the 45 numbers the first 40 in text order are kept. The rest are dropped, so 41 counts as an
// ordinary bib.
TEST_F(Lahtoajat, PuuttuviaTalletetaanEnintaan40) {
  std::string teksti;
  for (int i = 1; i <= 45; ++i) teksti += std::to_string(i) + ",";
  Aseta_Puuttuvat(teksti.c_str());
  EXPECT_EQ(Puuttuva_Numero(0, 1), 40);
  EXPECT_EQ(Puuttuva_Numero(40, 0), -1);
  EXPECT_EQ(Puuttuva_Numero(41, 0), 0);
}

// Class A takes 10 athletes plus 2 spare numbers, bibs 1 to 12, so B begins at 13. B takes 5 + 2,
// so C begins at 20. Spare numbers use up start slots as well, which is why the last starts below
// count 12 and 7 slots.
TEST_F(Lahtoajat, OletusajatAntavatNumerotJaLohkonLopun) {
  const int a = Sarja_Saannolla("A", 1, K10_00, 0, 0);
  const int b = Sarja_Saannolla("B", 1, 11 * 3600000, 0, 0);
  const int c = Sarja_Saannolla("C", 1, 12 * 3600000, 0, 0);
  ASSERT_GE(c, 1);
  sarjat[a].Athletes = 10;
  sarjat[b].Athletes = 5;
  sarjat[c].Athletes = 8;
  Laske_Oletuslahtoajat(a, c, 1, K10_00 + 30000, 30, 1, 2, false);
  EXPECT_EQ(Varanumerot, 2);
  EXPECT_EQ(sarjat[a].FirstBib, 1);
  EXPECT_EQ(sarjat[b].FirstBib, 13);
  EXPECT_EQ(sarjat[c].FirstBib, 20);
  EXPECT_EQ(sarjat[a].Firststart, 36030000);
  EXPECT_EQ(sarjat[b].Firststart, 39600000);  // only the first class's start is set
  EXPECT_EQ(sarjat[a].Laststart, 36390000);   // 12 slots of 30 s after 10:00:30
  EXPECT_EQ(sarjat[b].Laststart, 39810000);   // 7 slots after 11:00:00
  EXPECT_EQ(sarjat[c].Interval, 30);
  EXPECT_EQ(sarjat[c].Parallel, 1);
  // C ends at 12:00:00 plus 10 x 30 s, 43500000, and the duration is counted from A's first start,
  // 36030000. Entry 0 of the class table holds the limits of the whole range.
  EXPECT_EQ(Laske_Lahtojen_Kesto(a, c), 7470000);
  EXPECT_EQ(sarjat[0].Firststart, 36030000);
  EXPECT_EQ(sarjat[0].Laststart, 43500000);
}

TEST_F(Lahtoajat, VapaatOhittaaArvotunMuttaKayttaaSenNumerot) {
  const int a = Sarja_Saannolla("A", 1, K10_00, 0, 0);
  const int b = Sarja_Saannolla("B", 500, 11 * 3600000, 20, 1);
  const int c = Sarja_Saannolla("C", 1, 12 * 3600000, 0, 0);
  ASSERT_GE(c, 1);
  sarjat[a].Athletes = 10;
  sarjat[b].Athletes = 5;
  // The calculation could not give 123 here, so finding it afterwards proves that B's last start
  // was left alone.
  sarjat[b].Laststart = 123;
  sarjat[b].LiputA |= SARJA_A_ARVOTTU;
  sarjat[c].Athletes = 8;
  Laske_Oletuslahtoajat(a, c, 1, K10_00, 60, 2, 2, true);
  EXPECT_EQ(sarjat[b].FirstBib, 500);
  EXPECT_EQ(sarjat[b].Interval, 20);
  EXPECT_EQ(sarjat[b].Parallel, 1);
  EXPECT_EQ(sarjat[b].Laststart, 123);
  // B's own bibs start at 500, yet the running number still grows by its 5 + 2: 1 + 12 + 7 = 20.
  EXPECT_EQ(sarjat[c].FirstBib, 20);
  EXPECT_EQ(sarjat[c].Parallel, 2);
  // Two per slot: 10 + 2 numbers fill 6 slots of 60 s.
  EXPECT_EQ(sarjat[a].Laststart, K10_00 + 6 * MINUUTTI);
}

TEST_F(Lahtoajat, KaannettyValiEiMuutaNumeroita) {
  const int a = Sarja_Saannolla("A", 7, K10_00, 0, 0);
  const int b = Sarja_Saannolla("B", 9, K10_00, 0, 0);
  ASSERT_GE(b, 1);
  // The first class has a higher index than the last, so the numbering does not carry on to A,
  // which keeps bib 7.
  Laske_Oletuslahtoajat(b, a, 1, K10_00, 30, 1, 2, false);
  EXPECT_EQ(sarjat[a].FirstBib, 7);
  EXPECT_EQ(sarjat[b].FirstBib, 1);  // the first class's own fields are still set
}

// Start times are matched to the millisecond: competitor B, half a second after 10:00:00, is
// neither counted nor moved.
TEST_F(Lahtoajat, AsetaUusiSiirtaaVainTasanAlkavat) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 0, 0);
  const int t = Sarja_Saannolla("D21", 1, K10_00 + 500, 0, 0);
  ASSERT_GE(t, 1);
  const int a = Lisaa(s, 1, "A");
  const int b = Lisaa(s, 2, "B");
  const int c = Lisaa(t, 3, "C");
  ASSERT_GE(c, 0);
  K(a).Starttime = K10_00;
  K(b).Starttime = K10_00 + 500;
  K(c).Starttime = K10_00;
  int urheilijoita = -1;
  int joukkueita = -1;
  Laske_Lahtoajan_Kilpailijat(K10_00, &urheilijoita, &joukkueita);
  EXPECT_EQ(urheilijoita, 2);
  EXPECT_EQ(joukkueita, 0);
  // Marking the class as a relay makes C count as a team instead of an athlete.
  sarjat[t].LiputC |= SARJA_C_VIESTIN_SARJA;
  Laske_Lahtoajan_Kilpailijat(K10_00, &urheilijoita, &joukkueita);
  EXPECT_EQ(urheilijoita, 1);
  EXPECT_EQ(joukkueita, 1);

  // The result is the number of competitors moved, A and C. A class's first start is matched by
  // its own value, so D21 keeps 36000500 and is not marked as changed although C in it moved.
  EXPECT_EQ(Vaihda_Lahtoaika(K10_00, K10_00 + 30 * MINUUTTI), 2);
  EXPECT_EQ(K(a).Starttime, 37800000u);
  EXPECT_EQ(K(c).Starttime, 37800000u);
  EXPECT_EQ(K(b).Starttime, 36000500u);
  EXPECT_EQ(sarjat[s].Firststart, 37800000);
  EXPECT_EQ(sarjat[t].Firststart, 36000500);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, s), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, t), 0);
}

struct Siirto {
  const char* nimi;
  bool arvottu;
  std::int32_t muutos;
  std::uint32_t alku;   // the first competitor's start afterwards
  std::int32_t ensimmainen;
  std::int32_t viimeinen;
};

// The limits of a drawn class are widened, not shifted. Five minutes earlier takes the first start
// to 35700000 and leaves the last at 36060000; five minutes later does the reverse. An undrawn
// class keeps both limits while its competitors still move.
TEST_F(Lahtoajat, SiirtoSiirtaaLahdotJaArvotunSarjanRajat) {
  const Siirto tapaukset[] = {
      {"aiemmaksi, arvottu", true, -300, 35700000, 35700000, 36060000},
      {"myohemmaksi, arvottu", true, 300, 36300000, 36000000, 36360000},
      {"ei arvottu", false, -300, 35700000, 36000000, 36060000},
  };
  for (const Siirto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Fresh tables for each case; otherwise the previous H21 and its shifted starts would still be
    // there.
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    const int s = Sarja_Saannolla("H21", 1, K10_00, 60, 1);
    ASSERT_GE(s, 1);
    sarjat[s].Laststart = K10_00 + MINUUTTI;
    if (t.arvottu) sarjat[s].LiputA |= SARJA_A_ARVOTTU;
    const int a = Lisaa(s, 1, "A");
    const int b = Lisaa(s, 2, "B");
    ASSERT_GE(b, 0);
    K(a).Starttime = K10_00;
    K(b).Starttime = K10_00 + MINUUTTI;
    // The list carries no length, so an end mark must close it.
    const std::int16_t valitut[] = {static_cast<std::int16_t>(s), -1};
    EXPECT_EQ(Siirra_Lahtoaikoja(valitut, t.muutos), 2);
    EXPECT_EQ(K(a).Starttime, t.alku);
    EXPECT_EQ(K(b).Starttime, t.alku + 60000u);
    EXPECT_EQ(sarjat[s].Firststart, t.ensimmainen);
    EXPECT_EQ(sarjat[s].Laststart, t.viimeinen);
  }
}

TEST_F(Lahtoajat, SiirtoOhittaaPoissaolevatJaAjattomat) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 60, 1);
  const int muu = Sarja_Saannolla("D21", 1, K10_00, 60, 1);
  ASSERT_GE(muu, 1);
  const int dns = Lisaa(s, 1, "DNS");
  const int nps = Lisaa(s, 2, "NPS");
  const int ajaton = Lisaa(s, 3, "Ajaton");
  const int mukana = Lisaa(s, 4, "Mukana");
  const int toinen = Lisaa(muu, 5, "Toinen");
  ASSERT_GE(toinen, 0);
  for (int k : {dns, nps, mukana, toinen}) K(k).Starttime = K10_00;
  K(dns).Flags |= TILA_DNS;
  K(nps).Flags |= TILA_NPS;
  K(ajaton).Starttime = static_cast<std::uint32_t>(EI_AIKAA);
  tietueiden_jako = true;
  // A 0 ends the list just as -1 does. D21 is not on it, so its competitor stays at 10:00:00.
  const std::int16_t valitut[] = {static_cast<std::int16_t>(s), 0};
  EXPECT_EQ(Siirra_Lahtoaikoja(valitut, 90), 1);
  EXPECT_EQ(K(mukana).Starttime, 36090000u);
  EXPECT_EQ(K(dns).Starttime, 36000000u);
  EXPECT_EQ(K(nps).Starttime, 36000000u);
  EXPECT_EQ(K(ajaton).Starttime, 86400001u);  // "no time" stays no time
  EXPECT_EQ(K(toinen).Starttime, 36000000u);
  EXPECT_FALSE(Lahetetyt().empty());  // the moved start went to the other PCs
}

// A shift typed past any clock time leaves the starts as they were.
TEST_F(Lahtoajat, SiirtoYliAikarajanJatetaanTekematta) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 60, 1);
  ASSERT_GE(s, 1);
  const int a = Lisaa(s, 1, "A");
  ASSERT_GE(a, 0);
  K(a).Starttime = K10_00;
  const std::int16_t valitut[] = {static_cast<std::int16_t>(s), -1};
  // 2 200 000 s is 2 200 000 000 ms, above the signed 32-bit limit of 2 147 483 647 even before
  // the start is added.
  EXPECT_EQ(Siirra_Lahtoaikoja(valitut, 2200000), 0);
  EXPECT_EQ(K(a).Starttime, 36000000u);
  EXPECT_EQ(Siirra_Lahtoaikoja(valitut, 2000000), 1);  // 2 000 000 s still fits
  EXPECT_EQ(K(a).Starttime, 2036000000u);
}

// A class drawn past midnight keeps its first and last start when the class
// table is checked (as on closing the draw dialog).
TEST_F(Lahtoajat, YliKeskiyonArvottuSarjaPitaaLahtonsaTarkistuksessa) {
  const int s = Sarja_Saannolla("H21", 1, 90000000, 60, 1);  // 25:00:00
  ASSERT_GE(s, 1);
  const int a = Lisaa(s, 1, "Eka");
  const int b = Lisaa(s, 2, "Toka");
  const int c = Lisaa(s, 3, "Ajaton");
  ASSERT_GE(c, 0);
  K(a).Starttime = 90000000u;
  K(b).Starttime = 90060000u;
  // The "no time" value 86400001 is smaller than both real starts here, so a plain minimum over
  // the class would wrongly pick it as the first start.
  K(c).Starttime = static_cast<std::uint32_t>(EI_AIKAA);
  sarjat[s].LiputA |= SARJA_A_ARVOTTU;
  Tarkista_Sarjataulukko();
  EXPECT_EQ(sarjat[s].Firststart, 90000000);
  EXPECT_EQ(sarjat[s].Laststart, 90060000);
}

// A far bib with a long interval gives no time instead of a wrapped one.
TEST_F(Lahtoajat, KaukainenNumeroEiKierraLahtoaikaa) {
  const int s = Sarja_Saannolla("H21", 1, K10_00, 120, 1);
  ASSERT_GE(s, 1);
  // 29 999 x 120 000 ms is about 3.6 billion and does not fit in 32 bits. Bib 17000 still does: 16
  // 999 x 120 000 + 36 000 000 = 2 075 880 000.
  EXPECT_EQ(Lahtoaika_Numerolle(30000, s), 86400001);
  EXPECT_EQ(Lahtoaika_Numerolle(17000, s), 2075880000);
}

// A block end past the 32-bit range (a start and interval as a race file
// may hold them) is "no time", never a wrapped one.
TEST_F(Lahtoajat, OletusajatEivatYlitaAikaa) {
  const int a = Sarja_Saannolla("A", 1, K10_00, 0, 0);
  const int b = Sarja_Saannolla("B", 1, K10_00, 0, 0);
  ASSERT_GE(b, 1);
  sarjat[a].Athletes = 3;
  sarjat[b].Athletes = 3;
  // One slot is 30 000 000 ms, so even a single one after 2 140 000 000 passes the 32-bit limit.
  // Both the one-per-slot and the two-per-slot calculation have to notice it.
  Laske_Oletuslahtoajat(a, a, 1, 2140000000, 30000, 1, 0, false);
  EXPECT_EQ(sarjat[a].Laststart, 86400001);
  Laske_Oletuslahtoajat(b, b, 1, 2140000000, 30000, 2, 0, false);
  EXPECT_EQ(sarjat[b].Laststart, 86400001);
  Laske_Oletuslahtoajat(b, b, 1, 2000000000, 30000, 2, 0, false);
  EXPECT_EQ(sarjat[b].Laststart, 2060000000);  // two slots of 30 000 s
}

}  // namespace
