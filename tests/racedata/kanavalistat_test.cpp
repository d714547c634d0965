// Adding a channel to a channel list: the list ends at its first blank, and
// channels kept after the blank must stay out of it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "racedata/asetukset_muut.h"

namespace {

struct Lisays {
  const char* nimi;
  const char* ennen;  // padded with NULs to the length
  int pituus;
  char kanava;
  int paikka;
  const char* jalkeen;
};

class Kanavalistat : public ::testing::TestWithParam<Lisays> {};

TEST_P(Kanavalistat, KanavaListanLoppuunJaTyhjanTakaisetPysyvatUlkona) {
  const Lisays& t = GetParam();
  char lista[16];
  std::memset(lista, '#', sizeof lista);  // beyond the list: must stay as it is
  std::memset(lista, 0, static_cast<std::size_t>(t.pituus));
  std::memcpy(lista, t.ennen, std::strlen(t.ennen));
  EXPECT_EQ(Lisaa_Kanava_Listaan(lista, t.pituus, t.kanava), t.paikka);
  EXPECT_EQ(std::string(lista, static_cast<std::size_t>(t.pituus)), std::string(t.jalkeen, static_cast<std::size_t>(t.pituus)));
  EXPECT_EQ(std::string(lista + t.pituus, sizeof lista - static_cast<std::size_t>(t.pituus)),
            std::string(sizeof lista - static_cast<std::size_t>(t.pituus), '#'));
}

INSTANTIATE_TEST_SUITE_P(
    Tapaukset, Kanavalistat,
    ::testing::Values(Lisays{"LoppuunTyhjaan", "N1", 10, 'K', 2, "N1K\0\0\0\0\0\0\0"},
                      Lisays{"TyhjaListaAlkuun", "", 10, 'K', 0, "K\0\0\0\0\0\0\0\0\0"},
                      Lisays{"TyhjanTakainenSiirtyy", "N1 D", 10, 'K', 2, "N1K D\0\0\0\0\0"},
                      Lisays{"TaydenHannanViimeinenPutoaa", "N1 DEFGHIJ", 10, 'K', 2, "N1K DEFGHI"},
                      Lisays{"TaysiListaEiMuutu", "ABCDEFGHIJ", 10, 'K', -1, "ABCDEFGHIJ"},
                      Lisays{"LyhytLista", "V", 4, 'X', 1, "VX\0\0"},
                      Lisays{"ViimeiseenPaikkaan", "ABC", 4, 'X', 3, "ABCX"}),
    [](const ::testing::TestParamInfo<Lisays>& i) { return std::string(i.param.nimi); });

TEST(Kanavalistan_Loppu, EnsimmainenAlle33TaiTaysi) {
  EXPECT_EQ(Kanavalistan_Loppu("N1 D", 4), 2);
  EXPECT_EQ(Kanavalistan_Loppu("N1\tD", 4), 2);
  EXPECT_EQ(Kanavalistan_Loppu("ABCD", 4), -1);
  EXPECT_EQ(Kanavalistan_Loppu(nullptr, 4), -1);
}

}  // namespace
