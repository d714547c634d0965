// The press text's extra field, written by the column-value formatter that
// the outputs register.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publish/ilmoitukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulosilmoitukset.h"
#include "results/lehdistotulokset.h"
#include "support/testikansio.h"
#include "timing/ajan_jako.h"

namespace {

// Checks that the press text gets its extra field from the formatter registered by the publishing
// code. The fixture puts back the two print settings and takes off the registered callbacks, which
// are process-wide and would otherwise act in later tests.
class Lehdistokentta : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    extra_ = STTEXTRA, seuranimi_ = Seuranimi;
    Seuranimi = 0;
  }
  void TearDown() override {
    STTEXTRA = extra_, Seuranimi = seuranimi_;
    // What the registration set up beside the formatter goes too.
    Rekisteroi_Lehdistokentan_Muotoilija(nullptr);
    Rekisteroi_Striimin_Paivitys(nullptr);
    Rekisteroi_Ajan_Kuuntelija(AJAN_KUULIJA_STRIIMI, nullptr);
    Kisatesti::TearDown();
  }
  std::int16_t extra_ = -1;
  int seuranimi_ = 0;
};

TEST_F(Lehdistokentta, RekisteroityMuotoilijaKirjoittaaKentan) {
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GT(sarja, 0);
  const int k = Lisaa_Kilpailija(sarja, 5, "Aalto Antti", 0);
  ASSERT_GE(k, 0);
  Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, "Veto", sizeof kilpailijat[k]->Clubname);
  Kopioi_Teksti_Kenttaan(kilpailijat[k]->Info, "Lisatieto", sizeof kilpailijat[k]->Info);
  Rekisteroi_Julkaisun_Kuuntelijat();
  // The setting picks the extra field: 30 brings Info after the club. The formatter has to be
  // registered before the text is made.
  STTEXTRA = 30;
  std::vector<char> rivi(static_cast<std::size_t>(Lehdistorivin_Koko()));
  int pituus = 0;
  const std::string kirjoitettu = Tulostiedoston_Sisalto(Polku("kentta.txt"), [&](int tiedosto) {
    pituus = Lehdistotulosten_Sarjakappale(tiedosto, rivi.data(), 0, k, 0, 1);
  });
  EXPECT_EQ(kirjoitettu, "");
  // The text is left in the row buffer and the output file stays empty. The returned length cuts
  // the string, so no terminator is relied on.
  EXPECT_EQ(std::string(rivi.data(), static_cast<std::size_t>(pituus)), "1) Aalto Antti Veto Lisatieto, ");
}

}  // namespace
