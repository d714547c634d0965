// Two timing PCs linked both ways; the test is a third PC that sends record
// messages into B. Finish times no clock shows are refused and logged on the
// PC that receives them, the other fields of the same messages applied.
#include <gtest/gtest.h>

#include <string>

#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "support/testikansio.h"
#include "verkko_e2e/kaksi_tyoasemaa.h"

namespace {

using verkko_e2e::Lue_Kisa;
using verkko_e2e::Polku_Auki;
using verkko_e2e::Vertaisasema;

std::string Muutos(const std::string& kentat) {
  return "<u10><search><action>Update</action><ClassID>H21</ClassID><Bib>1</Bib></search><Competitor>" + kentat +
         "</Competitor></u10>";
}

class Vastaanotetut_Arvot : public verkko_e2e::Kaksi_Tyoasemaa {};

TEST_F(Vastaanotetut_Arvot, MahdottomatMaaliajatHylataanJaMuuSanomaKay) {
  ASSERT_NO_FATAL_FAILURE(Tee_Kisa([] {
    const int sarja = Tee_Testisarja("H21");
    ASSERT_EQ(sarja, 1);
    sarjat[sarja].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    ASSERT_EQ(Lisaa_Kilpailija(sarja, 1, "Testi", 0), 0);
  }));
  // An interim save after every change.
  Kirjoita_Asetukset("[Oletus]\r\nStartup=0\r\n[Maali]\r\nTalletus=0\r\n[Tulostus]\r\nTiedosto=tuloste.txt\r\n");
  ASSERT_NO_FATAL_FAILURE(Kaynnista_Molemmat());
  Vertaisasema b_kautta;
  ASSERT_TRUE(b_kautta.Yhdista(portti_b_)) << Kuvaus();
  ASSERT_TRUE(Polku_Auki(b_kautta, *a_, "luotain B-A")) << Kuvaus();

  const char* ajat[] = {"99.99.99,999", "-1", "4294967295", "25.00.00,000"};
  for (const char* aika : ajat)
    ASSERT_TRUE(b_kautta.Laheta(Muutos(std::string("<Finishtime>") + aika + "</Finishtime><Info>" + aika + "</Info>")));
  ASSERT_TRUE(b_kautta.Laheta(Muutos("<Name>Valmis</Name>")));

  for (const verkko_e2e::Tyoasema* asema : {b_.get(), a_.get()}) {
    Luettu_Kisa kisa;
    const Kilpailija* k = nullptr;
    ASSERT_TRUE(Odota_Ehtoa([&] {
      kisa = Luettu_Kisa{};
      if (!Lue_Kisa(asema->Polku(VALITALLETUKSEN_NIMI), kisa)) return false;
      for (const Kilpailija& x : kisa.kilpailijat)
        if (x.Bib == 1 && x.ClassID == 1 && std::string(x.Name, 6) == "Valmis") k = &x;
      return k != nullptr;
    }, 180000))
        << asema->nimi() << "'s interim save has the last message\n" << Kuvaus();
    EXPECT_EQ(k->Finishtime, 0u) << asema->nimi();
    // Each message's other field was applied: the last one's text is there.
    EXPECT_EQ(std::string(k->Info, 12), "25.00.00,000") << asema->nimi();
    const std::string loki = asema->Tiedosto("Vantra.log");
    for (const char* aika : ajat)
      EXPECT_NE(loki.find(std::string("Finishtime \"") + aika + "\""), std::string::npos)
          << asema->nimi() << " logs " << aika << "\n" << loki;
  }
}

// The refusal names the peer the block came from, on the live path of a
// listener's block through the main window.
TEST_F(Vastaanotetut_Arvot, HylkaysNimeaaLahettajan) {
  ASSERT_NO_FATAL_FAILURE(Tee_Kisa([] {
    const int sarja = Tee_Testisarja("H21");
    ASSERT_EQ(sarja, 1);
    ASSERT_EQ(Lisaa_Kilpailija(sarja, 1, "Testi", 0), 0);
  }));
  Kirjoita_Asetukset("[Oletus]\r\nStartup=0\r\n[Maali]\r\nTalletus=0\r\n[Tulostus]\r\nTiedosto=tuloste.txt\r\n");
  ASSERT_NO_FATAL_FAILURE(Kaynnista_Molemmat());
  Vertaisasema b_kautta;
  ASSERT_TRUE(b_kautta.Yhdista(portti_b_)) << Kuvaus();
  ASSERT_TRUE(b_kautta.Laheta(Muutos("<Finishtime>25.00.00,000</Finishtime>")));
  std::string rivi;
  ASSERT_TRUE(Odota_Ehtoa([&] {
    const std::string loki = b_->Tiedosto("Vantra.log");
    const std::size_t k = loki.find("Kentän arvo hylätty");
    if (k == std::string::npos) return false;
    rivi = loki.substr(k, loki.find('\n', k) - k);
    return true;
  }, 180000))
      << Kuvaus();
  EXPECT_NE(rivi.find("127.0.0.2"), std::string::npos) << rivi;  // the test's own address
  EXPECT_EQ(rivi.find("tuntematon"), std::string::npos) << rivi;
  EXPECT_NE(rivi.find("25.00.00,000"), std::string::npos) << rivi;
}

}  // namespace
