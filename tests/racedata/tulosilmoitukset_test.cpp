// The notices to the live link, the stream and the ring: what is registered
// gets them unchanged; without it nothing is queued and nothing breaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/kuuntelijat.h"
#include "racedata/tulosilmoitukset.h"

namespace {

// The fakes below share this log. One vector for three interfaces lets the first test compare the
// order of the calls along with their arguments.
std::vector<std::string> kuullut;
bool monitori_auki = false;

bool Auki() { return monitori_auki; }
int Jonoon(int karsina, int piste, std::int32_t aika, std::int32_t matka, std::int32_t tulos, int sija) {
  kuullut.push_back("fis " + std::to_string(karsina) + " " + std::to_string(piste) + " " + std::to_string(aika) + " " +
                    std::to_string(matka) + " " + std::to_string(tulos) + " " + std::to_string(sija));
  return 0;
}
void Valmis(int sarja) { kuullut.push_back("valmis " + std::to_string(sarja)); }
void Striimi() { kuullut.push_back("striimi"); }
// Returns 17 because an unregistered ring answers -1: a 17 at the caller shows that the answer
// came through this function.
int Kiertoon(int karsina, int piste, char laji) {
  kuullut.push_back("kierto " + std::to_string(karsina) + " " + std::to_string(piste) + " " + laji);
  return 17;
}

// Registration takes the address, so the table lives at namespace scope and outlasts each test.
constexpr Liiton_Ilmoitukset KOE = {Auki, Jonoon, Valmis};

class Tulosilmoitukset : public ::testing::Test {
 protected:
  void SetUp() override {
    kuullut.clear();
    monitori_auki = false;
  }
  // The registrations outlive a test, so the fakes are taken out here; otherwise later code in the
  // same process would go on writing to kuullut.
  void TearDown() override {
    Rekisteroi_Liiton_Ilmoitukset(nullptr);
    Rekisteroi_Striimin_Paivitys(nullptr);
    Rekisteroi_Kiertolista(nullptr);
    Rekisteroi_Tulosteiden_Kuuntelijat();
  }
};

TEST_F(Tulosilmoitukset, RekisteroidytSaavatIlmoituksetSellaisinaan) {
  Rekisteroi_Liiton_Ilmoitukset(&KOE);
  Rekisteroi_Striimin_Paivitys(Striimi);
  Rekisteroi_Kiertolista(Kiertoon);
  EXPECT_FALSE(Fis_Seuranta_Auki());
  monitori_auki = true;
  EXPECT_TRUE(Fis_Seuranta_Auki());
  // The return value is 0 with and without a registration, so it proves nothing alone; the fis
  // entry in kuullut shows that the six arguments arrived in order.
  EXPECT_EQ(Lisaa_Fis_Tapahtumajonoon(4, 4000, 36050000, 999999, 50000, 2), 0);
  Ilmoita_Fis_Sarja_Valmis(3);
  Paivita_Striimi();
  EXPECT_EQ(Lisaa_Kiertolistaan(4, 2, 'V'), 17);
  const std::vector<std::string> odotettu = {"fis 4 4000 36050000 999999 50000 2", "valmis 3", "striimi", "kierto 4 2 V"};
  EXPECT_EQ(kuullut, odotettu);
}

TEST_F(Tulosilmoitukset, IlmanRekisterointiaEiMitaan) {
  Rekisteroi_Liiton_Ilmoitukset(nullptr);
  Rekisteroi_Striimin_Paivitys(nullptr);
  Rekisteroi_Kiertolista(nullptr);
  EXPECT_FALSE(Fis_Seuranta_Auki());
  EXPECT_EQ(Lisaa_Fis_Tapahtumajonoon(4, 4000, 36050000, 999999, 50000, 2), 0);
  Ilmoita_Fis_Sarja_Valmis(3);
  Paivita_Striimi();
  EXPECT_EQ(Lisaa_Kiertolistaan(4, 2, 'V'), -1);
  EXPECT_TRUE(kuullut.empty());
}

}  // namespace
