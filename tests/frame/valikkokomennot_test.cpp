// Menu commands that do one thing of their own rather than open a dialog.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "classes/sarjan_ominaisuudet.h"
#include "frame/asetusarkki.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/viestitaulu.h"
#include "network/verkkosanomat.h"
#include "platform/testing.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

SYSTEMTIME kello_nyt{};

void Lue_Testikello(SYSTEMTIME* aika) { *aika = kello_nyt; }
void Ei_Odota(DWORD) {}

class Valikkokomennot : public ::testing::Test {
 protected:
  void SetUp() override {
    asetussivu_ennen_ = asetussivu;
    aikaero_ennen_ = AIKAERO;
    verkkolahetys_ennen_ = tietueiden_jako;
    verkkoon_jonotetut.clear();
    pftest::ClearDialogScripts();
    pftest::OnAnyDialog([this](HWND dialogi, const std::string& malli) {
      avatut_.push_back(malli);
      EndDialog(dialogi, IDCANCEL);
    });
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    asetussivu = asetussivu_ennen_;
    AIKAERO = aikaero_ennen_;
    tietueiden_jako = verkkolahetys_ennen_;
    verkkoon_jonotetut.clear();
  }

  // As the main window's dispatcher hands the command on.
  static LRESULT Komento(WORD komento) {
    return Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, nullptr, komento, 0);
  }

  pftest::ScriptedResponder vastaaja_;
  std::vector<std::string> avatut_;

 private:
  std::int16_t asetussivu_ennen_ = 0;
  std::int32_t aikaero_ennen_ = 0;
  bool verkkolahetys_ennen_ = false;
};

TEST_F(Valikkokomennot, KellojenTahdistusLahettaaKisakellonAikaleimana) {
  kello_nyt = SYSTEMTIME{};
  kello_nyt.wYear = 2026;
  kello_nyt.wMonth = 5;
  kello_nyt.wDay = 9;
  kello_nyt.wHour = 10;
  kello_nyt.wMinute = 20;
  kello_nyt.wSecond = 30;
  kello_nyt.wMilliseconds = 500;
  Aseta_Kisakellon_Lahde(Lue_Testikello, Ei_Odota);
  AIKAERO = 2000;
  // Sent whether or not the record messages are on: the operator asked for it.
  tietueiden_jako = false;
  EXPECT_EQ(Komento(40043), 0);
  EXPECT_EQ(verkkoon_jonotetut, (std::vector<std::string>{"<timestamp>10.20.32,620</timestamp>"}));
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(Valikkokomennot, SttAsetuksetAvaaAsetuksetLehdistosivulle) {
  for (std::int16_t aiempi : {0, 6, 12}) {
    asetussivu = aiempi;
    EXPECT_EQ(Komento(40047), 0) << aiempi;
    EXPECT_EQ(asetussivu, 6) << aiempi;
  }
  // The general settings command leaves the page to the one shown last.
  asetussivu = 12;
  EXPECT_EQ(Komento(1004), 0);
  EXPECT_EQ(asetussivu, 12);
}

// The sheets and the age correction belong to parts not built yet: the
// commands reach them, and nothing else opens or asks in their place.
TEST_F(Valikkokomennot, MuidenOsienArkitJaIkatarkistusEivatAvaaMuuta) {
  for (WORD komento : {40061, 40078}) {
    EXPECT_EQ(Komento(komento), 0) << komento;
  }
  EXPECT_TRUE(avatut_.empty());
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_TRUE(verkkoon_jonotetut.empty());
}

// The race header's command opens the class property sheet on record 0.
TEST_F(Valikkokomennot, KisanPerustiedotAvaavatOtsikonArkin) {
  ASSERT_EQ(Varaa_Testitaulut(), 0);
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "VIRURED9", sizeof sarjat[0].Class);
  Rekisteroi_Ominaisuussivut();
  std::int16_t auki = -2;
  pftest::OnDialog("SARJAN_NIMI_TIEDOT", [&auki](HWND arkki) {
    auki = ominaisuusarkin_sarja;
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Komento(40489), 0);
  Vapauta_Testitaulut();
  EXPECT_EQ(auki, 0);
  EXPECT_TRUE(avatut_.empty());
  EXPECT_TRUE(verkkoon_jonotetut.empty());
}

}  // namespace
