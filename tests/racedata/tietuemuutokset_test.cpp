// The notices of changed records: what is registered gets them, in the form
// given; without a listener they send nothing but the counter still rises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/kuuntelijat.h"
#include "racedata/kilpailija.h"
#include "racedata/tietuemuutokset.h"

namespace {

// A shared log, because the listeners are plain function pointers and have no object of their own
// to write to.
std::vector<std::string> kuullut;

// The text is cut to the given length and not read to a NUL. Each sending listener returns its own
// number, so a test sees that the right one was called and its result handed back.
int Kirjoitus(int laji, int pituus, const char* teksti) {
  kuullut.push_back("kirjoita " + std::to_string(laji) + " " + std::string(teksti, static_cast<std::size_t>(pituus)));
  return 7;
}
int Kilpailija_Lisays(int k) { kuullut.push_back("klisays " + std::to_string(k)); return 11; }
int Kilpailija_Muutos(int k, const std::uint16_t* kentat, int numero, int sarja) {
  kuullut.push_back("kmuutos " + std::to_string(k) + " " + std::to_string(kentat[0]) + "," + std::to_string(kentat[1]) +
                    " " + std::to_string(numero) + " " + std::to_string(sarja));
  return 12;
}
int Kilpailija_Poisto(int k) { kuullut.push_back("kpoisto " + std::to_string(k)); return 13; }
int Sarja_Lisays(int s) { kuullut.push_back("slisays " + std::to_string(s)); return 14; }
int Sarja_Muutos(int s, const std::uint16_t* kentat, const char* koodi) {
  kuullut.push_back("smuutos " + std::to_string(s) + " " + std::to_string(kentat[0]) + " " + koodi);
  return 15;
}
int Sarja_Poisto(int s) { kuullut.push_back("spoisto " + std::to_string(s)); return 16; }
// Logs the counter as it stands during the call, which shows whether it was raised before or after
// the listener was told.
int Kilpailijan_Kentta(int k, int kentta) {
  kuullut.push_back("kkentta " + std::to_string(k) + " " + std::to_string(kentta) + " " + std::to_string(muutoslaskuri));
  return 1;
}
int Sarjan_Kentta(int s, int kentta) {
  kuullut.push_back("skentta " + std::to_string(s) + " " + std::to_string(kentta) + " " + std::to_string(muutoslaskuri));
  return 1;
}

// Filled by position, so the order must match the members of the struct; several entries share a
// signature, and swapping those would still compile.
constexpr Tietuemuutosten_Kuuntelija KOE = {Kirjoitus,    Kilpailija_Lisays, Kilpailija_Muutos,
                                             Kilpailija_Poisto, Sarja_Lisays, Sarja_Muutos,
                                             Sarja_Poisto, Kilpailijan_Kentta, Sarjan_Kentta};

class Tietuemuutokset : public ::testing::Test {
 protected:
  void SetUp() override {
    kuullut.clear();
    // A starting value other than zero shows that the notices add to the counter and do not set
    // it.
    muutoslaskuri = 100;
  }
  // The program's own listeners back for the other tests.
  void TearDown() override {
    Rekisteroi_Tietuemuutokset(nullptr);
    Rekisteroi_Tulosteiden_Kuuntelijat();
    muutoslaskuri = 0;
  }
};

TEST_F(Tietuemuutokset, RekisteroityKuuleeKaikkiIlmoituksetAnnetussaMuodossa) {
  Rekisteroi_Tietuemuutokset(&KOE);
  // The value 0xFFFF ends the list of field numbers; the listeners here read only the entries
  // before it.
  const std::uint16_t kentat[] = {103, 109, 0xFFFF};
  // Length 3 passes on "abc" from "abcdef".
  EXPECT_EQ(Kirjoita_Verkkoon(24, 3, "abcdef"), 7);
  EXPECT_EQ(Laheta_Kilpailija_Lisays(5), 11);
  EXPECT_EQ(Laheta_Kilpailija_Muutos(5, kentat, 42, 3), 12);
  EXPECT_EQ(Laheta_Kilpailija_Poisto(6), 13);
  EXPECT_EQ(Laheta_Sarja_Lisays(2), 14);
  EXPECT_EQ(Laheta_Sarja_Muutos(2, kentat, "H21"), 15);
  EXPECT_EQ(Laheta_Sarja_Poisto(4), 16);
  EXPECT_EQ(Kilpailijan_Kentta_Muuttui(8, 110), 1);
  EXPECT_EQ(Sarjan_Kentta_Muuttui(3, 79), 1);
  // The last numbers, 101 and 102, show that the counter is raised before the listener runs.
  const std::vector<std::string> odotettu = {"kirjoita 24 abc", "klisays 5",      "kmuutos 5 103,109 42 3",
                                             "kpoisto 6",       "slisays 2",      "smuutos 2 103 H21",
                                             "spoisto 4",       "kkentta 8 110 101", "skentta 3 79 102"};
  EXPECT_EQ(kuullut, odotettu);
  // Only the two field notices count: 100 becomes 102, while the seven sending calls leave it
  // alone.
  EXPECT_EQ(muutoslaskuri, 102u);
}

// With null registered every call returns 0, yet the two field notices still take the counter from
// 100 to 102, so code that watches the counter works without a listener.
TEST_F(Tietuemuutokset, IlmanKuuntelijaaEiLahetetaMuttaLaskuriNousee) {
  Rekisteroi_Tietuemuutokset(nullptr);
  const std::uint16_t kentat[] = {103, 0xFFFF};
  EXPECT_EQ(Kirjoita_Verkkoon(24, 3, "abc"), 0);
  EXPECT_EQ(Laheta_Kilpailija_Lisays(5), 0);
  EXPECT_EQ(Laheta_Kilpailija_Muutos(5, kentat, 42, 3), 0);
  EXPECT_EQ(Laheta_Sarja_Muutos(2, kentat, "H21"), 0);
  EXPECT_EQ(Kilpailijan_Kentta_Muuttui(8, 110), 0);
  EXPECT_EQ(Sarjan_Kentta_Muuttui(3, 79), 0);
  EXPECT_TRUE(kuullut.empty());
  EXPECT_EQ(muutoslaskuri, 102u);
}

}  // namespace
