/*
 * Exercises Seuraava_Lahtija, which reads a search time through its pointer, returns a competitor
 * slot and writes that competitor's start time back. The fixture gives three competitors starts
 * one minute apart, and the tests then vary the search time, the rows on the list and the
 * competitors' results.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "racedata/kilpailija.h"
#include "racedata/tapahtumalajit.h"
#include "timing/aikalistatesti.h"
#include "timing/seurantaikkunat.h"

namespace {

// One past the 86400000 milliseconds of a day, so it cannot equal a real start time.
constexpr std::int32_t EI_LAHTIJAA = 86400001;

// F5 "Hae tulijoita": the next expected finisher after a time.
class SeuraavaLahtija : public Aikalistatesti {
 protected:
  void SetUp() override {
    Aikalistatesti::SetUp();
    kolmas_ = Lisaa_Kilpailija(sarja_, 14, "Kolmas Kalle", 0);
    ASSERT_GE(kolmas_, 0);
    Kilpailija_Paikassa(kilpailija_)->Starttime = 36000000;  // 10:00:00
    Kilpailija_Paikassa(toinen_)->Starttime = 36060000;      // 10:01:00
    Kilpailija_Paikassa(kolmas_)->Starttime = 36120000;      // 10:02:00
  }
  static Ruutuaika* Rivi(int kilpailija, std::uint8_t laji) {
    Ruutuaika* r = Odottava(0, kilpailija);
    if (r != nullptr) r->laji = laji;
    return r;
  }
  int kolmas_ = -1;
};

TEST_F(SeuraavaLahtija, AikaisinLahtoAjanJalkeen) {
  struct Tapaus {
    std::int32_t alkaen;
    int bib;  // 0: nobody
    std::int32_t lahto;
  };
  // The limit is inclusive: 36000000 still finds bib 12, while one millisecond later the answer
  // moves to bib 13.
  const Tapaus tapaukset[] = {
      {0, 12, 36000000},
      {36000000, 12, 36000000},
      {36000001, 13, 36060000},
      {36120000, 14, 36120000},
      {36120001, 0, EI_LAHTIJAA},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.alkaen);
    std::int32_t aika = t.alkaen;
    const int loydetty = Seuraava_Lahtija(&aika);
    // The slot is tested before use because -1 must not reach Kilpailija_Paikassa.
    EXPECT_EQ(loydetty < 0 ? 0 : Kilpailija_Paikassa(loydetty)->Bib, t.bib);
    if (t.bib == 0) {
      EXPECT_EQ(loydetty, -1);
    }
    EXPECT_EQ(aika, t.lahto);
  }
}

// A row of the competitor on the screen skips it, unless it is its start row.
TEST_F(SeuraavaLahtija, RuudullaOlevaOhitetaanLahtoriviaLukuunottamatta) {
  ASSERT_NE(Rivi(kilpailija_, TLAJI_LAHTOAIKA), nullptr);
  std::int32_t aika = 0;
  EXPECT_EQ(Seuraava_Lahtija(&aika), kilpailija_);
  EXPECT_EQ(aika, 36000000);

  ASSERT_NE(Rivi(kilpailija_, TLAJI_MAALIAIKA), nullptr);
  // The previous call left 36000000 here, so the search has to be set back to 0.
  aika = 0;
  EXPECT_EQ(Seuraava_Lahtija(&aika), toinen_);
  EXPECT_EQ(aika, 36060000);
}

// Finished, without a final result or without a class: never the next one.
TEST_F(SeuraavaLahtija, ValmiitJaKeskeytyneetOhitetaan) {
  Kilpailija_Paikassa(kilpailija_)->Totaltime = 3600000;
  // Only the flag rules this one out, as its Totaltime is not set here.
  Kilpailija_Paikassa(toinen_)->Flags |= TILA_EI_LOPPUTULOSTA;
  std::int32_t aika = 0;
  EXPECT_EQ(Seuraava_Lahtija(&aika), kolmas_);
  Kilpailija_Paikassa(kolmas_)->Totaltime = 3600000;
  aika = 0;
  EXPECT_EQ(Seuraava_Lahtija(&aika), -1);
  EXPECT_EQ(aika, EI_LAHTIJAA);
}

}  // namespace
