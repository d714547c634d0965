// The recent-events ring of the boards and the distances of time points.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "boards/kiertolista.h"
#include "boards/ohjaus.h"
#include "boards/taulut.h"
#include "frame/asetukset.h"
#include "frame/komennot.h"
#include "platform/testing.h"
#include "publish/striimi.h"
#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "timing/isokello.h"

namespace {

class Kiertolistatesti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    fotofinish_ennen_ = FotoFinish;
    FotoFinish = 0;
    Alusta_Kiertolista();
    Alusta_Maalijono();
    kiertolistaan_lisatty = 0;
    edellinen_maaliintulija = -1;
    kirjatut_viestit.clear();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    toinen_sarja_ = Tee_Testisarja("D21", 101);
    ASSERT_GT(toinen_sarja_, 0);
  }
  void TearDown() override {
    for (HWND* ikkuna : {&taulun_ohjausikkuna, &striimi_ikkuna, &ohjauspoyta}) {
      if (*ikkuna) DestroyWindow(*ikkuna);
      *ikkuna = nullptr;
    }
    pftest::Pump();
    kirjatut_viestit.clear();
    FotoFinish = fotofinish_ennen_;
    Alusta_Kiertolista();
    Alusta_Maalijono();
    kiertolistaan_lisatty = 0;
    edellinen_maaliintulija = -1;
    Kisatesti::TearDown();
  }
  // A competitor of the class with its finish time.
  int Uusi(int sarja, int numero, std::uint32_t maali) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi", 0);
    EXPECT_GE(k, 0);
    if (k < 0) return 0;
    kilpailijat[k]->Finishtime = maali;
    return k;
  }
  static bool Odottaa(int karsina) { return (kilpailijat[karsina]->Flags & TILA_ODOTTAA_MAALIKAMERAA) != 0; }

  struct Tapahtuma {
    int kilpailija;
    int piste;
    int laji;
    bool operator==(const Tapahtuma&) const = default;
  };
  static Tapahtuma Lue(int n) {
    std::uint16_t piste = 0xBEEF;
    std::uint8_t laji = 0xEE;
    const int k = Lue_Kiertolistasta(static_cast<std::uint16_t>(n), &piste, &laji);
    return {k, piste, laji};
  }

  int sarja_ = 0;
  int toinen_sarja_ = 0;
  int fotofinish_ennen_ = 0;
};

TEST_F(Kiertolistatesti, TyhjaListaJaEnsimmainenLisays) {
  EXPECT_EQ(Lue(0).kilpailija, -1);
  EXPECT_EQ(Lue(1).kilpailija, -1);
  const int k = Uusi(sarja_, 1, 0);
  // The first event after emptying lands in entry 0 and is the newest.
  EXPECT_EQ(Lisaa_Kiertolistaan(k, 2, 'V'), 0);
  EXPECT_EQ(Lue(0), (Tapahtuma{k, 2, 'V'}));
  EXPECT_EQ(Lue(1).kilpailija, -1);
  EXPECT_EQ(Lisaa_Kiertolistaan(k, 4000, 'F'), 1);
  EXPECT_EQ(Lue(0), (Tapahtuma{k, 4000, 'F'}));
  EXPECT_EQ(Lue(1), (Tapahtuma{k, 2, 'V'}));
}

TEST_F(Kiertolistatesti, VanhinKorvautuuKun97Lisatty) {
  std::vector<int> k;
  for (int i = 0; i < 97; ++i) k.push_back(Uusi(sarja_, i + 1, 0));
  // Event i carries the point i + 1 so that each is known apart.
  for (int i = 0; i < 97; ++i) Lisaa_Kiertolistaan(k[i], i + 1, 'C');
  EXPECT_EQ(kiertolistaan_lisatty, 97);
  EXPECT_EQ(Lue(0), (Tapahtuma{k[96], 97, 'C'}));
  EXPECT_EQ(Lue(94), (Tapahtuma{k[2], 3, 'C'}));
  EXPECT_EQ(Lue(95), (Tapahtuma{k[1], 2, 'C'}));
  // Beyond the ring: -1 and the outputs untouched.
  EXPECT_EQ(Lue(96), (Tapahtuma{-1, 0xBEEF, 0xEE}));
  EXPECT_EQ(Lue(1000), (Tapahtuma{-1, 0xBEEF, 0xEE}));
}

TEST_F(Kiertolistatesti, TyhjennysKomennollaTyhjentaaMyosMaalijonon) {
  const int k = Uusi(sarja_, 1, 0);
  Lisaa_Kiertolistaan(k, 4000, 'F');
  Lisaa_Maalijonoon(k);
  EXPECT_EQ(CmdTyhjennaKiertolista(nullptr, 40579, 0, 0), 0);
  EXPECT_EQ(Lue(0).kilpailija, -1);
  EXPECT_EQ(Ota_Maalijonosta(), -1);
  EXPECT_EQ(Lisaa_Kiertolistaan(k, 1, 'V'), 0);
}

// Slots released after the event: an index at or beyond the slots in use
// names nobody. The entry's point and kind are still given, and the log tells.
TEST_F(Kiertolistatesti, KaytossaOlevienPaikkojenUlkopuolinenOnTyhja) {
  const int k = Uusi(sarja_, 1, 0);
  const int kaytossa = Kilpailijoita_Varattu();
  ASSERT_EQ(kaytossa, k + 1);
  Lisaa_Kiertolistaan(k, 2, 'V');
  Lisaa_Kiertolistaan(kaytossa, 3, 'V');
  Lisaa_Kiertolistaan(kaytossa + 1, 4000, 'F');
  EXPECT_EQ(Lue(0), (Tapahtuma{-1, 4000, 'F'}));
  EXPECT_EQ(Lue(1), (Tapahtuma{-1, 3, 'V'}));
  EXPECT_EQ(Lue(2), (Tapahtuma{k, 2, 'V'}));
  const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
  EXPECT_NE(loki.find("Kiertolista kiertolista.urheilija[ 1 ] = " + std::to_string(kaytossa) + " ?, listalla 2\r\n"),
            std::string::npos)
      << loki;
  EXPECT_NE(loki.find("Kiertolista kiertolista.paikka[ 1 ] = 3 ?, listalla 2\r\n"), std::string::npos) << loki;
}

// The walls read the ring on every redraw: a stale entry is logged once, and
// read again it still gives its point and kind but no competitor.
TEST_F(Kiertolistatesti, VanhentunutMerkintaKirjataanLokiinKerran) {
  const int k = Uusi(sarja_, 1, 0);
  const int kaytossa = Kilpailijoita_Varattu();
  ASSERT_EQ(kaytossa, k + 1);
  Lisaa_Kiertolistaan(kaytossa, 3, 'V');
  Lisaa_Kiertolistaan(k, 2, 'V');
  for (int kerta = 0; kerta < 3; ++kerta) {
    SCOPED_TRACE(kerta);
    EXPECT_EQ(Lue(0), (Tapahtuma{k, 2, 'V'}));
    EXPECT_EQ(Lue(1), (Tapahtuma{-1, 3, 'V'}));
  }
  const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
  const std::string rivi = "kiertolista.urheilija[ 0 ] = " + std::to_string(kaytossa) + " ?, listalla 1\r\n";
  const std::size_t eka = loki.find(rivi);
  ASSERT_NE(eka, std::string::npos) << loki;
  EXPECT_EQ(loki.find(rivi, eka + 1), std::string::npos) << loki;
  const std::size_t paikka = loki.find("kiertolista.paikka[ 0 ] = 3 ?, listalla 1\r\n");
  ASSERT_NE(paikka, std::string::npos) << loki;
  EXPECT_EQ(loki.find("kiertolista.paikka[ 0 ]", paikka + 1), std::string::npos) << loki;
}

TEST_F(Kiertolistatesti, TiukkaMaaliMerkitaanEdellisenMaaliintulijanKanssa) {
  struct Tapaus {
    const char* nimi;
    int fotofinish;
    bool eka, toka;
  } tapaukset[] = {
      {"ero alle rajan", 50, true, true},
      {"ero rajalla", 40, false, false},
      {"raja pois", 0, false, true},  // the second's old mark stays without a limit
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    FotoFinish = t.fotofinish;
    edellinen_maaliintulija = -1;
    const int a = Uusi(sarja_, 1, 36000000);
    const int b = Uusi(sarja_, 2, 36000040);
    kilpailijat[b]->Flags |= TILA_ODOTTAA_MAALIKAMERAA;  // a mark from before the correction
    Lisaa_Kiertolistaan(a, 4000, 'F');
    EXPECT_EQ(edellinen_maaliintulija, a);
    Lisaa_Kiertolistaan(b, 4000, 'F');
    EXPECT_EQ(Odottaa(a), t.eka);
    EXPECT_EQ(Odottaa(b), t.toka);
    EXPECT_EQ(edellinen_maaliintulija, b);
  }
}

TEST_F(Kiertolistatesti, VainSamanSarjanEdellistaVerrataan) {
  FotoFinish = 50;
  const int a = Uusi(sarja_, 1, 36000000);
  const int d = Uusi(toinen_sarja_, 101, 36000010);
  const int b = Uusi(sarja_, 2, 36000020);
  Lisaa_Kiertolistaan(a, 4000, 'F');
  // Another class: not compared, but it is the latest finisher.
  Lisaa_Kiertolistaan(d, 4000, 'F');
  EXPECT_EQ(edellinen_maaliintulija, d);
  Lisaa_Kiertolistaan(b, 4000, 'F');
  EXPECT_FALSE(Odottaa(a));
  EXPECT_FALSE(Odottaa(d));
  EXPECT_FALSE(Odottaa(b));
  // A correction of the same finisher is not compared with itself.
  Lisaa_Kiertolistaan(b, 4000, 'F');
  EXPECT_FALSE(Odottaa(b));
  // A split changes no marks and is no finisher.
  const int c = Uusi(sarja_, 3, 36000030);
  Lisaa_Kiertolistaan(c, 2, 'V');
  EXPECT_FALSE(Odottaa(c));
  EXPECT_FALSE(Odottaa(b));
  EXPECT_EQ(edellinen_maaliintulija, b);
  // Of three close finishers the third is marked with the second.
  Lisaa_Kiertolistaan(c, 4000, 'F');
  EXPECT_TRUE(Odottaa(b));
  EXPECT_TRUE(Odottaa(c));
}

TEST_F(Kiertolistatesti, IkkunoilleLahetetaanIlmoitusJonoon) {
  taulun_ohjausikkuna = Luo_Testi_Ikkuna("Tulostaulunohjaus", Kirjaava_Proseduuri);
  striimi_ikkuna = Luo_Testi_Ikkuna("Stream_ohjaus", Kirjaava_Proseduuri);
  ohjauspoyta = Luo_Testi_Ikkuna("Ohjauspoyta", Kirjaava_Proseduuri);
  const int k = Uusi(sarja_, 1, 36000000);
  Lisaa_Kiertolistaan(k, 2, 'V');
  // Posted, not sent: nothing is handled before the queue runs.
  EXPECT_TRUE(kirjatut_viestit.empty());
  pftest::Pump();
  for (HWND ikkuna : {taulun_ohjausikkuna, striimi_ikkuna, ohjauspoyta}) {
    const std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(ikkuna, WM_COMMAND);
    ASSERT_EQ(viestit.size(), 1u);
    EXPECT_EQ(viestit[0].wParam, WPARAM{50923424});
    EXPECT_EQ(viestit[0].lParam, LPARAM{k});
  }
}

// Adders on several threads: every event is one whole entry and none is lost.
TEST_F(Kiertolistatesti, LisayksetSaikeistaEivatSekoitu) {
  constexpr int SAIKEITA = 4;
  constexpr int KERTOJA = 100000;
  std::vector<int> k;
  for (int i = 0; i < SAIKEITA; ++i) k.push_back(Uusi(sarja_, i + 1, 0));
  std::atomic<int> valmiit{0};
  std::atomic<int> aloittaneet{0};
  std::vector<std::thread> saikeet;
  for (int i = 0; i < SAIKEITA; ++i) {
    saikeet.emplace_back([&k, &valmiit, &aloittaneet, i] {
      // All start together so that the adds overlap.
      ++aloittaneet;
      while (aloittaneet < SAIKEITA) std::this_thread::yield();
      for (int n = 0; n < KERTOJA; ++n) Lisaa_Kiertolistaan(k[i], 10 + i, static_cast<char>('A' + i));
      ++valmiit;
    });
  }
  // The reader meanwhile gets whole entries only.
  int sekaisin = 0;
  for (int n = 0; valmiit < SAIKEITA; ++n) {
    const Tapahtuma t = Lue(n % KIERTOLISTAN_KOKO);
    if (t.kilpailija < 0) continue;
    const int i = t.kilpailija - k[0];
    if (i < 0 || i >= SAIKEITA || t.piste != 10 + i || t.laji != 'A' + i) ++sekaisin;
  }
  for (std::thread& s : saikeet) s.join();
  EXPECT_EQ(sekaisin, 0);
  EXPECT_EQ(kiertolistaan_lisatty, 400000);
  // 400 000 adds from empty: the newest is entry 399 999 mod 96 = 63.
  EXPECT_EQ(Lisaa_Kiertolistaan(k[0], 1, 'V'), 64);
  for (int n = 1; n < KIERTOLISTAN_KOKO; ++n) {
    const Tapahtuma t = Lue(n);
    ASSERT_GE(t.kilpailija, k[0]) << n;
    const int i = t.kilpailija - k[0];
    EXPECT_EQ(t.piste, 10 + i) << n;
    EXPECT_EQ(t.laji, 'A' + i) << n;
  }
}

// Finishes added on two threads at once: after each pair the previous
// finisher is the newest finish in the ring, so the next finish is compared
// with the one really before it.
TEST_F(Kiertolistatesti, SamanaikaisetMaalitVertautuvatRenkaanJarjestyksessa) {
  FotoFinish = 50;
  const int a = Uusi(sarja_, 1, 36000000);
  const int b = Uusi(sarja_, 2, 36010000);
  constexpr int KIERROKSIA = 20000;
  std::atomic<int> kierros{0};
  std::atomic<int> lisatty{0};
  auto lisaaja = [&kierros, &lisatty](int k) {
    for (int n = 1; n <= KIERROKSIA; ++n) {
      // Both wait for the same round so that their adds overlap.
      // Yielding, so that on two cores the waiting threads do not starve the others.
      while (kierros.load() < n) std::this_thread::yield();
      Lisaa_Kiertolistaan(k, 4000, 'F');
      ++lisatty;
    }
  };
  std::thread eka(lisaaja, a);
  std::thread toka(lisaaja, b);
  int eri = 0;
  for (int n = 1; n <= KIERROKSIA; ++n) {
    kierros = n;
    while (lisatty.load() < 2 * n) std::this_thread::yield();
    if (edellinen_maaliintulija != Lue(0).kilpailija) ++eri;
  }
  eka.join();
  toka.join();
  EXPECT_EQ(eri, 0);
  EXPECT_FALSE(Odottaa(a));
  EXPECT_FALSE(Odottaa(b));
}

// ---- Time points -------------------------------------------------------------------------

TEST_F(Kiertolistatesti, AikapisteenMatka) {
  Sarja& s = sarjat[sarja_];
  s.Distance = 10000;
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 0), 0u);
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 4000), 10000u);
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 4005), 10000u);
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 1), 999999u);  // no split points
  s.Distance = 5;
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 4000), 999999u);
  s.Distance = 10000;

  ASSERT_EQ(Lisaa_Valiaikapiste(sarja_, 2500, 1), 0);
  ASSERT_EQ(Lisaa_Valiaikapiste(sarja_, 7500, 1), 1);
  s.Intermedpoints = 2;
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 1), 2500u);
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 2), 7500u);
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 49), 999999u);
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 4000), 10000u);

  // Laps: the first lap's length, then the lap length.
  s.LiputA |= SARJA_A_KIERROSLASKENTA;
  s.TotalLaps = 5;
  s.FirstLapLen = 1200;
  s.LapLength = 1000;
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 1), 1200u);
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 3), 3200u);
  // A loop race: the loop length times the loops.
  s.Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
  s.Distance = 6706;
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 3), 20118u);
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 4000), 6706u);
}

TEST_F(Kiertolistatesti, KilpailijanAikapisteenMatka) {
  Sarja& s = sarjat[sarja_];
  const int k = Uusi(sarja_, 1, 0);
  s.Distance = 10000;
  ASSERT_EQ(Lisaa_Valiaikapiste(sarja_, 2500, 1), 0);
  ASSERT_EQ(Lisaa_Valiaikapiste(sarja_, 7500, 1), 1);
  s.Intermedpoints = 2;
  const struct {
    int piste;
    std::uint32_t matka;
  } valiajat[] = {{0, 0}, {1, 2500}, {2, 7500}, {49, 999999}, {4000, 10000}, {4010, 10000}};
  for (const auto& t : valiajat) EXPECT_EQ(Kilpailijan_Aikapisteen_Matka(k, sarja_, t.piste), t.matka) << t.piste;
  s.Distance = 5;
  EXPECT_EQ(Kilpailijan_Aikapisteen_Matka(k, sarja_, 4000), 999999u);

  // Hyrox: the station spacing times the station.
  s.Sporttype_Family = LAJI_HYROX;
  s.Distance = 1000;
  EXPECT_EQ(Kilpailijan_Aikapisteen_Matka(k, sarja_, 3), 3000u);
  EXPECT_EQ(Kilpailijan_Aikapisteen_Matka(k, sarja_, 4000), 1000u);
  s.Sporttype_Family = 0;

  // A lap race: the first lap, then the lap length; the finish is the class's distance.
  s.LiputA |= SARJA_A_KIERROSLASKENTA;
  s.TotalLaps = 5;
  s.FirstLapLen = 1200;
  s.LapLength = 1000;
  s.Distance = 5200;
  EXPECT_EQ(Kilpailijan_Aikapisteen_Matka(k, sarja_, 1), 1200u);
  EXPECT_EQ(Kilpailijan_Aikapisteen_Matka(-1, sarja_, 3), 3200u);
  EXPECT_EQ(Kilpailijan_Aikapisteen_Matka(k, sarja_, 4000), 5200u);
}

TEST_F(Kiertolistatesti, KilpailijanMatkaLyhenevistaKierroksista) {
  Sarja& s = sarjat[sarja_];
  s.LiputA |= SARJA_A_KIERROSLASKENTA;
  s.LiputD |= 5u << SARJA_D_KIERROSKISATYYPPI_SIIRTO;
  s.TotalLaps = 4;
  s.FirstLapLen = 1000;
  s.LastLapLen = 400;
  s.LapLength = 1000;
  s.CritTime = 700000;
  s.Distance = 4000;
  // Started 10:00; lap 3 at 13:20 is past the critical time and is short.
  const int a = Uusi(sarja_, 1, 0);
  kilpailijat[a]->Starttime = 36000000;
  for (const auto& [kierros, aika] : {std::pair{1, 36300000u}, {2, 36600000u}, {3, 36800000u}})
    ASSERT_GE(Aseta_Aikatietue(a, kierros, aika, 'C'), 0);
  kilpailijat[a]->Rounds = 3;
  const int b = Uusi(sarja_, 2, 0);
  kilpailijat[b]->Starttime = 36000000;
  ASSERT_GE(Aseta_Aikatietue(b, 1, 36300000u, 'C'), 0);
  kilpailijat[b]->Rounds = 1;
  const struct {
    int kilpailija;
    int piste;
    std::uint32_t matka;
  } tapaukset[] = {
      {a, 1, 1000}, {a, 2, 2000}, {a, 3, 2400}, {a, 4000, 2400},  // the finish after its own 3 laps
      {b, 1, 1000}, {b, 4000, 1000},
      {-1, 3, 2400}, {-1, 4000, 2400},  // the member with the most laps
  };
  for (const auto& t : tapaukset)
    EXPECT_EQ(Kilpailijan_Aikapisteen_Matka(t.kilpailija, sarja_, t.piste), t.matka) << t.kilpailija << " " << t.piste;
  // The class's lap table would give 3000 for lap 3.
  EXPECT_EQ(Aikapisteen_Matka(sarja_, 3), 3000u);
}

TEST_F(Kiertolistatesti, AikapisteenNimi) {
  sarjat[sarja_].Distance = 10000;
  char teksti[16];
  EXPECT_EQ(Aikapisteen_Nimi(sarja_, 999999, teksti, 1), 5);
  EXPECT_STREQ(teksti, "Maali");
  EXPECT_EQ(Aikapisteen_Nimi(sarja_, 10000, teksti, 1), 5);
  EXPECT_STREQ(teksti, "Maali");
  EXPECT_EQ(Aikapisteen_Nimi(sarja_, 999999, teksti, 0), 10);
  EXPECT_STREQ(teksti, "999.999 km");
  EXPECT_EQ(Aikapisteen_Nimi(sarja_, 2500, teksti, 1), 6);
  EXPECT_STREQ(teksti, "2.5 km");
  sarjat[sarja_].LiputA |= SARJA_A_MATKAT_METREINA;
  EXPECT_EQ(Aikapisteen_Nimi(sarja_, 2500, teksti, 0), 4);
  EXPECT_STREQ(teksti, "2500");
}

}  // namespace
