// The fan-out of a start or finish time: the slots are called in their order
// with the event as set, whatever registered first, and without the outputs
// the time is still set and nothing else breaks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/kuuntelijat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tietokentat.h"
#include "racedata/tulosilmoitukset.h"
#include "support/testikansio.h"
#include "timing/ajan_jako.h"
#include "timing/lahto_maali.h"

namespace {

// Times of day in milliseconds: 10 h * 3600 * 1000 = 36000000. The second lies 50 s later, which
// gives the total of 50000 the finish tests expect.
constexpr std::int32_t K10_00_00 = 36000000;
constexpr std::int32_t K10_00_50 = 36050000;

// Lines written by the recorders in the order they are called. The slots take plain functions,
// which cannot capture a fixture, so the list is shared and SetUp empties it before each test.
std::vector<std::string> kuullut;

// Joins the field numbers with commas up to the KENTAT_LOPPU end mark, as in "103,109"; a null
// list gives an empty string.
std::string Kentat(const std::uint16_t* kentat) {
  std::string ulos;
  for (int i = 0; kentat != nullptr && kentat[i] != KENTAT_LOPPU; ++i) ulos += (i ? "," : "") + std::to_string(kentat[i]);
  return ulos;
}

// Reads the competitor's changed bit at the moment of the call, so each line also tells whether
// the mark was set before or after that slot was served.
std::string Kuvaa(const char* nimi, const Aikatapahtuma& t) {
  return std::string(nimi) + " " + t.laji + " " + std::to_string(t.karsina) + " " + std::to_string(t.sarja) + " " +
         std::to_string(t.aika) + " " + std::to_string(t.laheta) + " " + std::to_string(t.historiaan) + " [" +
         Kentat(t.kentat) + "] muutettu " + std::to_string(Testaa_Bitti(muutetut_kilpailijat, t.karsina) != 0);
}

void Verkko(const Aikatapahtuma& t) { kuullut.push_back(Kuvaa("verkko", t)); }
void Striimi(const Aikatapahtuma& t) { kuullut.push_back(Kuvaa("striimi", t)); }
void Fis(const Aikatapahtuma& t) { kuullut.push_back(Kuvaa("fis", t)); }
void Pilvi(const Aikatapahtuma& t) { kuullut.push_back(Kuvaa("pilvi", t)); }

class Ajan_Jako : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    kuullut.clear();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    sarjat[sarja_].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[sarja_].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[sarja_].Precision = '>';
  }
  // The tests leave recorders or nulls in the slots, so registration is run again before the base
  // class tears down.
  void TearDown() override {
    Rekisteroi_Tulosteiden_Kuuntelijat();
    Kisatesti::TearDown();
  }
  // The outputs' slots taken by recorders, registered last slot first.
  void Kuuntele() {
    Rekisteroi_Ajan_Kuuntelija(AJAN_KUULIJA_PILVI, Pilvi);
    Rekisteroi_Ajan_Kuuntelija(AJAN_KUULIJA_FIS, Fis);
    Rekisteroi_Ajan_Kuuntelija(AJAN_KUULIJA_STRIIMI, Striimi);
    Rekisteroi_Ajan_Kuuntelija(AJAN_KUULIJA_VERKKO, Verkko);
  }
  int Uusi(int numero) {
    const int k = Lisaa_Kilpailija(sarja_, numero, "Testi", 0);
    EXPECT_GE(k, 0);
    kilpailijat[k]->Starttime = K10_00_00;
    kilpailijat[k]->Finishtime = 0;
    kilpailijat[k]->Totaltime = 0;
    kilpailijat[k]->Flags = 0;
    // One bit per slot, rounded up to whole bytes. Cleared last, so that a bit seen by a recorder
    // comes from the time set in the test and not from adding the competitor.
    std::memset(muutetut_kilpailijat, 0, static_cast<std::size_t>(Maximi + 15) / 8);
    return k;
  }
  int sarja_ = 0;
};

TEST_F(Ajan_Jako, LahtoaikaKulkeeKuuntelijoilleJarjestyksessaJaMerkitaanMuutetuksiVerkonJalkeen) {
  const int k = Uusi(7);
  Kuuntele();
  EXPECT_EQ(Aseta_Lahtoaika(k, K10_00_50, 1, 0, 0), 2);
  // Ends before the changed bit, the one part that differs: 0 for the network slot, 1 for those
  // after it.
  const std::string alku = " L " + std::to_string(k) + " " + std::to_string(sarja_) + " 36050000 1 0 [103,109] muutettu ";
  // Each slot hears both kinds; the stream's own listener leaves starts out.
  const std::vector<std::string> odotettu = {"verkko" + alku + "0", "striimi" + alku + "1", "fis" + alku + "1",
                                             "pilvi" + alku + "1"};
  // Comparing whole vectors checks the order and the number of calls, though Kuuntele registered
  // the slots in reverse.
  EXPECT_EQ(kuullut, odotettu);
  EXPECT_EQ(kilpailijat[k]->Starttime, 36050000u);
}

TEST_F(Ajan_Jako, MaaliaikaKulkeeKuuntelijoilleKentatJaSijaMukana) {
  const int k = Uusi(8);
  Kuuntele();
  EXPECT_EQ(Aseta_Maaliaika(k, K10_00_50, 1, 0), 5);
  // Unlike for a start, the bit is already 1 when the first slot is called, so all four lines
  // share one ending.
  const std::string alku = " M " + std::to_string(k) + " " + std::to_string(sarja_) + " 36050000 1 0 [104,105,33,109,110] muutettu 1";
  const std::vector<std::string> odotettu = {"verkko" + alku, "striimi" + alku, "fis" + alku, "pilvi" + alku};
  EXPECT_EQ(kuullut, odotettu);
  // 36050000 - 36000000, the finish less the start set in Uusi.
  EXPECT_EQ(kilpailijat[k]->Totaltime, 50000u);
  EXPECT_EQ(kilpailijat[k]->Rank, 1u);
}

TEST_F(Ajan_Jako, IlmanTulosteitaAikaAsettuuJaTyhjatPaikatOhitetaan) {
  for (Ajan_Kuulija paikka : {AJAN_KUULIJA_VERKKO, AJAN_KUULIJA_STRIIMI, AJAN_KUULIJA_FIS, AJAN_KUULIJA_PILVI})
    Rekisteroi_Ajan_Kuuntelija(paikka, nullptr);
  Rekisteroi_Kiertolista(nullptr);
  const int k = Uusi(9);
  EXPECT_EQ(Aseta_Maaliaika(k, K10_00_50, 1, 1), 5);
  EXPECT_EQ(kilpailijat[k]->Totaltime, 50000u);
  EXPECT_EQ(Lisaa_Kiertolistaan(k, 4000, 'F'), -1);
  EXPECT_TRUE(kuullut.empty());
}

}  // namespace
