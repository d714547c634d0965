// Two timing PCs linked both ways, each forwarding what it receives to the
// other; the test is a third PC that sends numbered messages into one of
// them. Every message reaches the other PC once and in order: the ring A<->B
// does not send them round again, however long a PC stalls on the way. A PC
// killed and started again is linked again both ways and gets the messages
// that follow.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "network/lahetys.h"

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "support/testikansio.h"
#include "verkko_e2e/kaksi_tyoasemaa.h"

namespace {

using verkko_e2e::Polku_Auki;
using verkko_e2e::Tyoasema;
using verkko_e2e::Vertaisasema;

// A tag no message kind applies: the PCs only log and forward these.
std::string Sanoma(int era, int numero) {
  char teksti[48];
  std::snprintf(teksti, sizeof teksti, "<testi>%d:%05d</testi>", era, numero);
  return teksti;
}

// The numbers of the batch's messages in the log, in the order they came.
std::vector<int> Eran_Numerot(const std::vector<std::string>& sanomat, int era) {
  const std::string alku = "<testi>" + std::to_string(era) + ":";
  std::vector<int> numerot;
  for (const std::string& s : sanomat)
    if (s.rfind(alku, 0) == 0) numerot.push_back(std::atoi(s.c_str() + alku.size()));
  return numerot;
}

// Empty when the numbers are 0, 1, ..., maara - 1 each once; else the first
// place where they are not.
std::string Poikkeama(const std::vector<int>& numerot, int maara) {
  for (int i = 0; i < static_cast<int>(numerot.size()); ++i)
    if (i >= maara || numerot[i] != i)
      return "message " + std::to_string(i) + " of the log is number " + std::to_string(numerot[i]) + " (" +
             std::to_string(numerot.size()) + " in all)";
  if (static_cast<int>(numerot.size()) != maara)
    return std::to_string(numerot.size()) + " of " + std::to_string(maara) + " arrived";
  return "";
}

class Sanomat_Perille : public verkko_e2e::Kaksi_Tyoasemaa {
 protected:
  void Kaynnista_Kisa() {
    ASSERT_NO_FATAL_FAILURE(Tee_Kisa([] {
      const int sarja = Tee_Testisarja("H21");
      ASSERT_EQ(sarja, 1);
      for (int i = 0; i < 3; ++i) ASSERT_EQ(Lisaa_Kilpailija(sarja, 1 + i, "Testi", 0), i);
    }));
    Kirjoita_Asetukset("[Oletus]\r\nStartup=0\r\n[Tulostus]\r\nTiedosto=tuloste.txt\r\n");
    ASSERT_NO_FATAL_FAILURE(Kaynnista_Molemmat());
  }

  // The batch sent in one go into the PC the peer is connected to; waits
  // until the receiver's log holds as many of the batch as were sent, or
  // the last one.
  void Laheta_Era(Vertaisasema& lahettaja, const Tyoasema& vastaanottaja, int era, int maara) {
    std::vector<std::string> rungot;
    for (int n = 0; n < maara; ++n) rungot.push_back(Sanoma(era, n));
    ASSERT_TRUE(lahettaja.Laheta_Kaikki(rungot)) << "batch " << era;
    const std::string viimeinen = Sanoma(era, maara - 1);
    // The guard grows with the batch: every message is logged on its way.
    EXPECT_TRUE(Odota_Ehtoa(
        [&] {
          const std::vector<std::string> saadut = vastaanottaja.Saadut();
          if (static_cast<int>(Eran_Numerot(saadut, era).size()) >= maara) return true;
          for (const std::string& s : saadut)
            if (s == viimeinen) return true;
          return false;
        },
        (120 + maara / 50) * 1000))
        << "batch " << era << " on " << vastaanottaja.nimi() << ": "
        << Poikkeama(Eran_Numerot(vastaanottaja.Saadut(), era), maara) << "\n"
        << Kuvaus();
  }
};

TEST_F(Sanomat_Perille, KymmenenTuhattaSanomaaKumpaankinSuuntaanKerranJaJarjestyksessa) {
  ASSERT_NO_FATAL_FAILURE(Kaynnista_Kisa());

  // The test into B's listener; B forwards to A over the link of its start.
  Vertaisasema b_kautta;
  ASSERT_TRUE(b_kautta.Yhdista(portti_b_)) << Kuvaus();
  ASSERT_TRUE(Polku_Auki(b_kautta, *a_, "luotain B-A")) << "B forwards to A\n" << Kuvaus();
  EXPECT_NE(b_kautta.Saatu().find("<alive>"), std::string::npos) << "B greets its new peer: " << b_kautta.Saatu();
  ASSERT_NO_FATAL_FAILURE(Laheta_Era(b_kautta, *a_, 1, 10'000));
  // Each exactly once, in order: A forwarded them back to B, and B did not send them round again.
  EXPECT_EQ(Poikkeama(Eran_Numerot(a_->Saadut(), 1), 10'000), "");

  // The other way round: the test into A, A forwards to B once its link to B is up.
  Vertaisasema a_kautta;
  ASSERT_TRUE(a_kautta.Yhdista(portti_a_)) << Kuvaus();
  ASSERT_TRUE(Polku_Auki(a_kautta, *b_, "luotain A-B"))
      << "A links to B (its link was refused at its start, before B listened)\n" << Kuvaus();
  ASSERT_NO_FATAL_FAILURE(Laheta_Era(a_kautta, *b_, 2, 10'000));
  EXPECT_EQ(Poikkeama(Eran_Numerot(b_->Saadut(), 2), 10'000), "");
  // The first batch did not come round to A again meanwhile.
  EXPECT_EQ(Poikkeama(Eran_Numerot(a_->Saadut(), 1), 10'000), "");
}

// A stalls while B forwards it a batch: the echoes A sends back come to B
// long after B remembered the texts. B still knows them and does not send
// them round to A again.
TEST_F(Sanomat_Perille, PysahtynytTyoasemaSaaSanomatKerranVaikkaKaiutTulevatMyohaan) {
  ASSERT_NO_FATAL_FAILURE(Kaynnista_Kisa());
  Vertaisasema b_kautta;
  ASSERT_TRUE(b_kautta.Yhdista(portti_b_)) << Kuvaus();
  ASSERT_TRUE(Polku_Auki(b_kautta, *a_, "luotain B-A")) << Kuvaus();
  Vertaisasema a_kautta;
  ASSERT_TRUE(a_kautta.Yhdista(portti_a_)) << Kuvaus();
  ASSERT_TRUE(Polku_Auki(a_kautta, *b_, "luotain A-B")) << "A links to B\n" << Kuvaus();

  ASSERT_TRUE(a_->Pysayta());
  constexpr int MAARA = 200;
  std::vector<std::string> rungot;
  for (int n = 0; n < MAARA; ++n) rungot.push_back(Sanoma(5, n));
  const bool lahti = b_kautta.Laheta_Kaikki(rungot);
  // B has taken (and remembered) every one before the stall is timed.
  const bool b_sai = Odota_Ehtoa(
      [&] { return static_cast<int>(Eran_Numerot(b_->Saadut(), 5).size()) >= MAARA; }, 120'000);
  if (b_sai) std::this_thread::sleep_for(std::chrono::milliseconds(KIERTOVAHDIN_AIKA_MS + 5000));
  ASSERT_TRUE(a_->Jatka());
  ASSERT_TRUE(lahti);
  ASSERT_TRUE(b_sai) << Poikkeama(Eran_Numerot(b_->Saadut(), 5), MAARA) << "\n" << Kuvaus();

  ASSERT_TRUE(Odota_Ehtoa(
      [&] { return static_cast<int>(Eran_Numerot(a_->Saadut(), 5).size()) >= MAARA; }, 120'000))
      << Poikkeama(Eran_Numerot(a_->Saadut(), 5), MAARA) << "\n" << Kuvaus();
  // A last one into A goes to B behind A's echoes, and B sends it back to A
  // behind whatever B sent round of them: once A has it twice, all is in.
  ASSERT_TRUE(a_kautta.Laheta(Sanoma(6, 0)));
  EXPECT_TRUE(Odota_Ehtoa([&] { return Eran_Numerot(a_->Saadut(), 6).size() >= 2; }, 120'000)) << Kuvaus();
  EXPECT_EQ(Poikkeama(Eran_Numerot(a_->Saadut(), 5), MAARA), "");
}

TEST_F(Sanomat_Perille, TapettuTyoasemaKaynnistyyUudelleenJaYhteydetPalaavat) {
  ASSERT_NO_FATAL_FAILURE(Kaynnista_Kisa());
  Vertaisasema b_kautta;
  ASSERT_TRUE(b_kautta.Yhdista(portti_b_)) << Kuvaus();
  ASSERT_TRUE(Polku_Auki(b_kautta, *a_, "luotain B-A")) << Kuvaus();
  ASSERT_NO_FATAL_FAILURE(Laheta_Era(b_kautta, *a_, 1, 100));
  EXPECT_EQ(Poikkeama(Eran_Numerot(a_->Saadut(), 1), 100), "");

  // A dies without a word and comes back: its start opens its link to B,
  // and B links to A again by itself.
  ASSERT_TRUE(a_->Tapa());
  ASSERT_NO_FATAL_FAILURE(a_->Kaynnista());
  Vertaisasema a_kautta;
  ASSERT_TRUE(a_kautta.Yhdista(portti_a_)) << "the restarted A listens again\n" << Kuvaus();
  ASSERT_TRUE(Polku_Auki(a_kautta, *b_, "luotain A-B uudelleen", 180))
      << "the restarted A links to B\n" << Kuvaus();
  ASSERT_TRUE(Polku_Auki(b_kautta, *a_, "luotain B-A uudelleen", 180))
      << "B links to the restarted A\n" << Kuvaus();

  // Both ways carry on, in order and once each.
  ASSERT_NO_FATAL_FAILURE(Laheta_Era(a_kautta, *b_, 3, 1000));
  ASSERT_NO_FATAL_FAILURE(Laheta_Era(b_kautta, *a_, 4, 1000));
  EXPECT_EQ(Poikkeama(Eran_Numerot(b_->Saadut(), 3), 1000), "");
  EXPECT_EQ(Poikkeama(Eran_Numerot(a_->Saadut(), 4), 1000), "");
  // The restarted A's log goes on after the first run's lines.
  EXPECT_EQ(Poikkeama(Eran_Numerot(a_->Saadut(), 1), 100), "");
}

}  // namespace
