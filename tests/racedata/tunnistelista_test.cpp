// The follow list of started competitors: an entry per competitor however
// often its start is set, released entries reused, no entry without a tag.
#include "racedata/tunnistelista.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "support/testikansio.h"
#include "support/tunnistelista_testi.h"

namespace {

class Tunnistelista : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    if (HasFatalFailure()) return;
    h21 = Tee_Testisarja("H21");
    ASSERT_GE(h21, 0);
    Tyhjenna_Tunnistelista();
    Vapauta_Tunnistelista(3);
  }
  void TearDown() override {
    Vapauta_Tunnistelista(3);
    Kisatesti::TearDown();
  }

  int Uusi(int numero, const std::string& tagi, const std::string& toinen = "") {
    const int karsina = Lisaa_Kilpailija(h21, numero, "Testi", 0);
    EXPECT_GE(karsina, 0);
    Aseta_Tagit(karsina, tagi, toinen);
    return karsina;
  }
  static void Aseta_Tagit(int karsina, std::string tagi, std::string toinen) {
    Kilpailija& k = *kilpailijat[karsina];
    std::fill(std::begin(k.Tag), std::end(k.Tag), 0);
    std::fill(std::begin(k.Transponder2), std::end(k.Transponder2), 0);
    Pakkaa_Tunnistin(k.Tag, tagi.data(), static_cast<int>(tagi.size()));
    Pakkaa_Tunnistin(k.Transponder2, toinen.data(), static_cast<int>(toinen.size()));
  }

  int h21 = -1;
};

// A start time set again, then the finish: the competitor is no longer
// followed, and the second addition took the tags as they were then.
TEST_F(Tunnistelista, UudelleenLisattyPaivittyyJaMaaliPoistaa) {
  const Tunnistelistan_Testi lista;
  const int k = Uusi(1, "OLD1", "OLD2");
  ASSERT_EQ(Lisaa_Tunnistelistaan(k), 0);
  Aseta_Tagit(k, "NEW1", "OLD2");
  ASSERT_EQ(Lisaa_Tunnistelistaan(k), 0);
  EXPECT_EQ(Tunnistelistalla("NEW1"), k);
  EXPECT_EQ(Tunnistelistalla("OLD1"), -1);
  EXPECT_EQ(Tunnistelistalla("OLD2"), k);

  EXPECT_EQ(Poista_Tunnistelistasta(k), 0);
  EXPECT_EQ(On_Tunnistelistassa(k), 0);
  EXPECT_EQ(Tunnistelistalla("NEW1"), -1);
  EXPECT_EQ(Poista_Tunnistelistasta(k), -1);
}

TEST_F(Tunnistelista, IlmanTunnisteitaEiSeurata) {
  const Tunnistelistan_Testi lista;
  struct Tapaus {
    const char* tagi;
    const char* toinen;
    int tulos;
    int listalla;
  };
  const Tapaus tapaukset[] = {{"", "", 1, 0}, {"A1", "", 0, 1}, {"", "B2", 0, 1}, {"A1", "B2", 0, 1}};
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    const int k = Uusi(numero++, t.tagi, t.toinen);
    EXPECT_EQ(Lisaa_Tunnistelistaan(k), t.tulos) << t.tagi << "/" << t.toinen;
    EXPECT_EQ(On_Tunnistelistassa(k), t.listalla) << t.tagi << "/" << t.toinen;
  }
}

// Emptied and removed entries are taken by the next additions before any
// new one is made.
TEST_F(Tunnistelista, VapautetutSolmutKaytetaanUudelleen) {
  const Tunnistelistan_Testi lista;
  const int a = Uusi(1, "A1");
  const int b = Uusi(2, "B1");
  const int c = Uusi(3, "C1");
  for (int k : {a, b, c}) ASSERT_EQ(Lisaa_Tunnistelistaan(k), 0);
  Tyhjenna_Tunnistelista();
  EXPECT_EQ(On_Tunnistelistassa(a), 0);
  ASSERT_EQ(Lisaa_Tunnistelistaan(b), 0);
  ASSERT_EQ(Lisaa_Tunnistelistaan(c), 0);
  EXPECT_EQ(Tunnistelistalla("C1"), c);
  EXPECT_EQ(Tunnistelistalla("A1"), -1);
  EXPECT_EQ(Vapauta_Tunnistelista(2), 1);  // one of the three was left over

  ASSERT_EQ(Poista_Tunnistelistasta(b), 0);
  ASSERT_EQ(Lisaa_Tunnistelistaan(a), 0);  // takes b's entry
  EXPECT_EQ(Vapauta_Tunnistelista(2), 0);
  EXPECT_EQ(Tunnistelistalla("A1"), a);
  EXPECT_EQ(Tunnistelistalla("B1"), -1);
  EXPECT_EQ(Vapauta_Tunnistelista(1), 2);
  EXPECT_EQ(On_Tunnistelistassa(c), 0);
}

// Reader threads search while the UI thread adds and takes away others:
// a competitor followed throughout is found by every search.
TEST_F(Tunnistelista, HakuLoytaaSeurattavanLisaystenJaPoistojenAikana) {
  const Tunnistelistan_Testi lista;
  const int a = Uusi(1, "A1");
  ASSERT_EQ(Lisaa_Tunnistelistaan(a), 0);
  std::vector<int> muut;
  for (int i = 0; i < 16; ++i) muut.push_back(Uusi(2 + i, "M" + std::to_string(i)));
  unsigned char tagi[10] = {};
  std::string a1 = "A1";
  Pakkaa_Tunnistin(tagi, a1.data(), static_cast<int>(a1.size()));

  std::atomic<bool> loppu{false};
  std::atomic<int> hukassa{0};
  std::vector<std::thread> lukijat;
  for (int s = 0; s < 3; ++s)
    lukijat.emplace_back([&] {
      while (!loppu.load())
        if (Etsi_Tunnistelistalta(tagi) != a) ++hukassa;
    });
  for (int kierros = 0; kierros < 20000; ++kierros) {
    for (int k : muut) Lisaa_Tunnistelistaan(k);
    for (int k : muut) Poista_Tunnistelistasta(k);
  }
  loppu = true;
  for (std::thread& t : lukijat) t.join();
  EXPECT_EQ(hukassa.load(), 0);
  EXPECT_EQ(Tunnistelistalla("A1"), a);
}

}  // namespace
