// A printed class result list with the splits rows under each competitor,
// drawn on the layer's PDF printer and kept as a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "platform/testing.h"
#include "racedata/paivamaarat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "results/sarjan_tulosteet.h"
#include "results/sivuotsikot.h"
#include "splits/valiaikarivit_testi.h"
#include "timing/kisakello.h"

namespace {

using namespace valiaikarivit_testi;

// A fixed moment with seconds and milliseconds zero, so that times taken from the clock are the
// same on every run.
void Testin_Aika(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 3;
  aika->wDay = 5;
  aika->wHour = 9;
  aika->wMinute = 7;
}

// Replaces both the local-time reader and the race clock with Testin_Aika. Teardown must undo this
// and the print state, since all of it is global and would carry over to later tests.
class ValiaikarivitTulosteella : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paivamaarat_sisainen::lue_paikallisaika = Testin_Aika;
    Aseta_Kisakellon_Lahde(Testin_Aika, nullptr);
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
  }
  void TearDown() override {
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Nollaa_Tulostintila();
    Sivu = 64;
    tulostusrivi = EI_ARKKIA;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    Kisatesti::TearDown();
  }
};

TEST_F(ValiaikarivitTulosteella, LuokanTuloksetValiajoinArkille) {
  const int s = Pistesarja("H21", {2500, 5000});
  ASSERT_GE(s, 1);
  Kopioi_Teksti_Kenttaan(sarjat[s].Classname, "Miehet", sizeof sarjat[s].Classname);
  sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  // Splits are cumulative milliseconds. Runner 1 takes 600000 to the first control against runner
  // 2's 590000, hence 10.00,0 and second place. The next leg is 1230000 - 600000 = 630000, or
  // 10.30,0, and the last 1800000 - 1230000 = 570000, or 9.30,0, both the fastest. The final -1
  // ends the list and is not among the 3 passed on.
  const std::vector<std::int16_t> lista = {
      static_cast<std::int16_t>(Juoksija(s, 1, {{2500, 600000}, {5000, 1230000}}, 1800000, 1)),
      static_cast<std::int16_t>(Juoksija(s, 2, {{2500, 590000}, {5000, 1260000}}, 1860000, 2)),
      static_cast<std::int16_t>(Juoksija(s, 3, {{2500, 600000}}, 1920000, 3)), -1};
  for (std::int16_t k : lista) ASSERT_NE(k, -2);

  Vaihda_Tulostuskohde(EI_TULOSTETA);
  // PD_RETURNDEFAULT picks the default printer without showing a dialog.
  ASSERT_EQ(Valitse_Kirjoitin(PD_RETURNDEFAULT), 1);
  pftest::ScriptedResponder vastaaja;
  // The file name is queued before any printing, ready for when the printer asks where to save.
  vastaaja.QueueFile(Polku("valiajat.pdf"));
  Tulosta_Sivun_Otsikko(TULOSTIN, 21, "T U L O K S E T");
  Tulosta_Sarjan_Tulokset(static_cast<std::uint16_t>(s), lista.data(), 3, 21, 3);
  tulostusrivi = Tulosta_Puskuri(8, nullptr, 0);
  ASSERT_EQ(pftest::PrintedSheets(), 1);
  std::vector<std::string> tekstit;
  for (const pftest::PrintedText& t : pftest::PrintedSheet(1)) tekstit.push_back(t.text);
  // The rows of the first competitor as drawn.
  const std::vector<std::string> odotetut = {
      Rivi({{5, " 0.0 -  2.5"}, {18, " 10.00,0"}, {29, "(2.)"}}),
      Rivi({{5, " 2.5 -  5.0"}, {18, " 10.30,0"}, {29, "(1.)"}, {38, "Lähtö-  5.0"}, {53, " 20.30,0"},
            {64, "(1.)"}}),
      Rivi({{5, " 5.0 - Maali"}, {18, " 9.30,0"}, {29, "(1.)"}, {38, "Lähtö- Maali"}, {53, " 30.00,0"},
            {64, "(1.)"}}),
  };
  // Headings and the result row come before the splits, so the first splits row is searched for
  // and the other two must follow it directly.
  std::size_t i = 0;
  while (i < tekstit.size() && tekstit[i] != odotetut[0]) ++i;
  // If the row is not found, i equals the size and this stops the test before the indexing below,
  // listing all drawn texts.
  ASSERT_LT(i + 2, tekstit.size()) << ::testing::PrintToString(tekstit);
  EXPECT_EQ(tekstit[i + 1], odotetut[1]);
  EXPECT_EQ(tekstit[i + 2], odotetut[2]);
  EXPECT_FALSE(pftest::SavePrintedSheet(1, "valiaikarivit_tuloste").empty());
}

}  // namespace
