// Emptying the race: competitors, time rows and time records go; the classes
// stay or go as the operator answers.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "classes/sarjataulukko.h"
#include "frame/ajastin.h"
#include "frame/kehys.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/aloita_alusta.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "timing/sarjan_tila.h"
#include "transponders/tunnistelista.h"

namespace {

LRESULT Tyhja_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

class AloitaAlusta : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna_ennen_ = paaikkuna;
    ikkuna_ = Luo_Testi_Ikkuna("AloitaAlusta", Tyhja_Proseduuri, "kisa.dat");
    ASSERT_TRUE(IsWindow(ikkuna_));
    paaikkuna = ikkuna_;
  }
  void TearDown() override {
    Vapauta_Aikarivit(false);
    Tyhjenna_Tunnistelista();
    nykyinen_kilpailija = -1;
    talletettu_laskuri = 0;
    valitalletettu_laskuri = 0;
    paaikkuna = paaikkuna_ennen_;
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    Kirjoita_Ini("");
    Kisatesti::TearDown();
  }

  void Kirjoita_Ini(const std::string& sisalto) {
    std::ofstream f(Polku("Vantra.ini"), std::ios::binary | std::ios::trunc);
    f << sisalto;
  }

  // Classes H21 and D21, bibs 1, 2, 3 in H21 and 10 in D21; the slot of bib 2
  // then deleted (a record of class 0 below the high-water mark).
  void Tee_Kisa() {
    ASSERT_EQ(Tee_Testisarja("H21", 1), 1);
    ASSERT_EQ(Tee_Testisarja("D21", 10), 2);
    ASSERT_EQ(Lisaa_Kilpailija(1, 1, "Aalto Antti", 0), 0);
    ASSERT_EQ(Lisaa_Kilpailija(1, 2, "Berg Bo", 0), 1);
    ASSERT_EQ(Lisaa_Kilpailija(1, 3, "Cajan Cay", 0), 2);
    ASSERT_EQ(Lisaa_Kilpailija(2, 10, "Dahl Dora", 0), 3);
    Tarkista_Sarjataulukko();
    ASSERT_EQ(Poista_Kilpailija(1, 1, 0), 2);
    ASSERT_EQ(poistettuja, 1);
    ASSERT_EQ(Kilpailijoita_Varattu(), 4);
    ASSERT_EQ(Aseta_Aikatietue(0, 5000, 36'000'000, AT_VALIAIKA), 1);
    ASSERT_NE(Lisaa_Aikarivi(36'100'000), nullptr);
    kilpailijat[3]->Tag[0] = 0x12;
    ASSERT_EQ(Lisaa_Tunnistelistaan(3), 0);
    sarjat[1].LiputA = 0xFFFFFFFFu;
    sarjat[1].ClassFastetsTime = 1'800'000;
    sarjat[1].ClassSlowestTime = 2'400'000;
    sarjat[2].MemberSet = static_cast<unsigned char*>(Varaa_Muisti(nullptr, 16));
    nykyinen_kilpailija = 3;
    muutoslaskuri = 40;
    talletettu_laskuri = 30;
    valitalletettu_laskuri = 35;
  }

  std::string Otsikko() {
    char otsikko[MAX_PATH + 1] = "";
    GetWindowText(ikkuna_, otsikko, sizeof otsikko);
    return otsikko;
  }

  pftest::ScriptedResponder vastaaja_;
  HWND ikkuna_ = nullptr;

 private:
  HWND paaikkuna_ennen_ = nullptr;
};

TEST_F(AloitaAlusta, SarjatJaavatKunVastataanKylla) {
  Tee_Kisa();
  vastaaja_.Queue(IDYES);
  EXPECT_EQ(Poista_Kaikki_Kilpailijat(ikkuna_), 2);

  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Jätetäänkö sarjatiedot ennalleen");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Kilpailijat on poistettu");
  EXPECT_EQ(vastaaja_.shown[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));

  EXPECT_EQ(Kilpailijoita_Varattu(), 0);
  EXPECT_EQ(poistettuja, 0);
  for (int k = 0; k < Maximi; ++k) EXPECT_EQ(kilpailijat[k], nullptr) << k;
  EXPECT_EQ(Sarjojen_Maara(), 2);
  EXPECT_EQ(+sarjat[1].Athletes, 0);
  EXPECT_EQ(+sarjat[2].Athletes, 0);
  // Four records released, the deleted one among them; the counter keeps its value then.
  EXPECT_EQ(muutoslaskuri, 44u);
  EXPECT_EQ(talletettu_laskuri, 30u);
  EXPECT_EQ(valitalletettu_laskuri, 35u);
  // Draw, results, FIS, list and CSV bits go, the others stay; the class
  // check then finds the emptied class complete.
  const std::uint32_t liput = sarjat[1].LiputA;
  EXPECT_EQ(liput, 0xFFF8FBDDu);
  const std::uint32_t nopein = sarjat[1].ClassFastetsTime, hitain = sarjat[1].ClassSlowestTime;
  EXPECT_EQ(nopein, 0u);
  EXPECT_EQ(hitain, 0u);
  EXPECT_NE(sarjat[2].MemberSet, nullptr);
  EXPECT_EQ(Aikarivien_Maara(), 0);
  EXPECT_EQ(nykyinen_kilpailija, -1);
  EXPECT_EQ(Otsikko(), Kansio() + "/");

  // New competitors start from slot 0 again.
  EXPECT_EQ(Lisaa_Kilpailija(2, 11, "Uusi Urho", 0), 0);
  EXPECT_EQ(Kilpailijoita_Varattu(), 1);
}

TEST_F(AloitaAlusta, SarjatTyhjennetaanKunVastataanEi) {
  Tee_Kisa();
  vastaaja_.Queue(IDNO);
  EXPECT_EQ(Poista_Kaikki_Kilpailijat(ikkuna_), 0);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(Sarjojen_Maara(), 0);
  EXPECT_EQ(+sarjat[1].Cluniqid, 0);
  EXPECT_EQ(+sarjat[2].Cluniqid, 0);
  EXPECT_EQ(sarjat[2].MemberSet, nullptr);
  EXPECT_EQ(muutoslaskuri, 0u);
  EXPECT_EQ(talletettu_laskuri, 0u);
  EXPECT_EQ(valitalletettu_laskuri, 0u);
  EXPECT_EQ(On_Tunnistelistassa(3), 0);
  // The new race keeps no entries for reuse either: they were freed.
  EXPECT_EQ(Vapauta_Tunnistelista(3), 0);
  const std::uint32_t liput = sarjat[1].LiputA;
  EXPECT_EQ(liput, 0xFFF8FBDCu);
  // The names stay in the records, which count as absent now.
  EXPECT_EQ(std::string(sarjat[1].Class, 3), "H21");
}

// Without a window nothing is asked: the classes go. With a window but no
// classes there is nothing to ask about either.
TEST_F(AloitaAlusta, IlmanIkkunaaTaiIlmanSarjojaEiKysyta) {
  Tee_Kisa();
  EXPECT_EQ(Poista_Kaikki_Kilpailijat(nullptr), 0);
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(Sarjojen_Maara(), 0);
  EXPECT_EQ(Kilpailijoita_Varattu(), 0);
  EXPECT_EQ(muutoslaskuri, 0u);

  muutoslaskuri = 9;
  talletettu_laskuri = 9;
  EXPECT_EQ(Poista_Kaikki_Kilpailijat(ikkuna_), 0);
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(muutoslaskuri, 0u);
  EXPECT_EQ(talletettu_laskuri, 0u);
}

TEST_F(AloitaAlusta, OtsikoksiKisakansioErottimella) {
  struct Tapaus {
    std::string ini;
    std::string otsikko;
  };
  const Tapaus tapaukset[] = {
      {"", Kansio() + "/"},
      {"[Oletus]\nKansio=/srv/kisat\n", "/srv/kisat/"},
      {"[Oletus]\nKansio=/srv/kisat/\n", "/srv/kisat/"},
  };
  for (const Tapaus& t : tapaukset) {
    Kirjoita_Ini(t.ini);
    SetWindowText(ikkuna_, "kisa.dat");
    Poista_Kaikki_Kilpailijat(nullptr);
    EXPECT_EQ(Otsikko(), t.otsikko) << t.ini;
  }
}

TEST_F(AloitaAlusta, KisaLadattuKunKarsinoitaTaiKaksiSarjaa) {
  EXPECT_FALSE(Kisa_Ladattu());
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  EXPECT_FALSE(Kisa_Ladattu());
  ASSERT_EQ(Tee_Testisarja("D21"), 2);
  EXPECT_TRUE(Kisa_Ladattu());
  sarjat[0].Cluniqid = 1;
  sarjat[0].Athletes = 1;
  EXPECT_TRUE(Kisa_Ladattu());
  sarjat[0].Athletes = 0;
}

}  // namespace
