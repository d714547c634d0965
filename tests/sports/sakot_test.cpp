// Penalty time of misses and the registration of penalty-loop passings.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "devices/tapahtumalajit.h"
#include "frame/asetukset.h"
#include "frame/lajiasetukset.h"
#include "platform/testing.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "sports/sakkokierrokset.h"
#include "sports/sakkolaskenta.h"
#include "support/testikansio.h"

namespace {

// Fixture for the penalty tests: one class of the time-and-penalties kind with shooting places at
// 2500 and 5000, a loop length of 150 and a base penalty of 60 s. The tests enter misses with
// Aseta_Sakkotietue, then either work out the penalty time from them or register passings, and
// read the results back from the competitor's time records. Sakkoloki, Tarkkuus and the default
// loop length are process-wide, so SetUp saves them and TearDown puts them back.
class Sakkotesti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    sakkoloki_ennen_ = Sakkoloki;
    kierros_ennen_ = ammuntaasetukset.Sakkokierros;
    tarkkuus_ennen_ = Tarkkuus;
    Sakkoloki = 0;
    // Differs from the class's own 150 on purpose: a loop key built from the default would be
    // 2700, not 2650.
    ammuntaasetukset.Sakkokierros = 200;
    Tarkkuus = '=';
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    Sarja& s = sarjat[sarja_];
    s.Sporttype_Family = LAJI_AIKA_JA_SAKOT;
    s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    s.PenaltyBaseValue = 60;
    // The expected return values are the places' indexes, which the lines setting Ammuntapaikat[0]
    // and [1] rely on.
    ASSERT_EQ(Lisaa_Ammuntapaikka(sarja_, 2500, 1), 0);
    ASSERT_EQ(Lisaa_Ammuntapaikka(sarja_, 5000, 1), 1);
    s.ClassPenaltyPoints = 2;
    s.Ammuntapaikat[0].Sakko = 60;
    // Twice the first place's value, so the total tells whether the place's own value or the
    // class's base value was used.
    s.Ammuntapaikat[1].Sakko = 120;
    s.Sakkokierroksen_Pituus = 150;
  }
  void TearDown() override {
    Sakkoloki = sakkoloki_ennen_;
    ammuntaasetukset.Sakkokierros = kierros_ennen_;
    Tarkkuus = tarkkuus_ennen_;
    // The table of places goes with the tables only in its own record type.
    if (sarja_ > 0) sarjat[sarja_].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    Kisatesti::TearDown();
  }
  // ASSERT cannot be used in a function that returns a value, so a failed add is reported by
  // EXPECT and slot 0 is returned, which keeps the callers' indexing out of negative slots.
  int Uusi(int numero, const char* nimi = "Virtanen Ville") {
    const int k = Lisaa_Kilpailija(sarja_, numero, nimi, 0);
    EXPECT_GE(k, 0);
    return k < 0 ? 0 : k;
  }
  // The keys of the competitor's loop records in ascending order, with their times.
  static std::vector<std::pair<std::int32_t, std::uint32_t>> Kierrokset(int karsina) {
    std::vector<std::pair<std::int32_t, std::uint32_t>> kierrokset;
    // Inserting at the front turns the order round, so the result is ascending only while the
    // competitor's list runs from the highest key down. The comparisons in the tests therefore
    // check the list order too.
    for (const Aikatietue* t = kilpailijat[karsina]->Aikatietueet; t != nullptr; t = t->Seuraava)
      if (t->Tyyppi == AT_SAKKOKIERROS) kierrokset.insert(kierrokset.begin(), {t->Avain, t->Arvo});
    return kierrokset;
  }
  using Kierroslista = std::vector<std::pair<std::int32_t, std::uint32_t>>;

  int sarja_ = 0;
  std::uint8_t sakkoloki_ennen_ = 0;
  std::int16_t kierros_ennen_ = 0;
  char tarkkuus_ennen_ = 0;
};

// ---- Penalty time ------------------------------------------------------------------------

TEST_F(Sakkotesti, SakkoaikaSamallaTaiPaikanArvolla) {
  // Two misses at 2500 and one at 5000. With one value for all it is 3 * 60 s = 180000 ms; with
  // the place's value 2 * 60 s + 1 * 120 s = 240000 ms. A base value of 0 gives no time in either
  // mode, though the places still have their values, and the misses are counted all the same.
  struct Tapaus {
    const char* nimi;
    bool vaihtelee;
    std::uint16_t perusarvo;
    std::uint32_t aika, ohi;
  } tapaukset[] = {
      {"sama arvo", false, 60, 180000, 3},
      {"paikan arvo", true, 60, 240000, 3},
      {"perusarvo nolla", false, 0, 0, 3},
      {"perusarvo nolla, paikan arvo", true, 0, 0, 3},
  };
  const int k = Uusi(1);
  ASSERT_GE(Aseta_Sakkotietue(k, 2500, 2, 0), 0);
  ASSERT_GE(Aseta_Sakkotietue(k, 5000, 1, 0), 0);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    sarjat[sarja_].LiputD = t.vaihtelee ? SARJA_D_SAKON_ARVO_VAIHTELEE : 0;
    sarjat[sarja_].PenaltyBaseValue = t.perusarvo;
    // A value no case expects, so a count left unwritten shows up.
    std::uint32_t ohi = 99;
    EXPECT_EQ(Laske_Sakkoaika(k, &ohi), t.aika);
    EXPECT_EQ(ohi, t.ohi);
    // The miss count is optional: a null pointer must give the same time.
    EXPECT_EQ(Laske_Sakkoaika(k, nullptr), t.aika);
  }
}

// Misses at a distance that is no longer a shooting place.
TEST_F(Sakkotesti, PaikattomatOhilaukauksetVainSamallaArvolla) {
  const int k = Uusi(1);
  ASSERT_GE(Aseta_Sakkotietue(k, 2500, 1, 0), 0);
  ASSERT_GE(Aseta_Sakkotietue(k, 3000, 2, 0), 0);
  std::uint32_t ohi = 0;
  // One value for all needs no place: (1 + 2) * 60 s = 180000 ms.
  EXPECT_EQ(Laske_Sakkoaika(k, &ohi), 180000u);
  EXPECT_EQ(ohi, 3u);
  sarjat[sarja_].LiputD = SARJA_D_SAKON_ARVO_VAIHTELEE;
  // By place, the two misses at 3000 have no value to look up. They drop out of both the time and
  // the count, leaving 1 * 60 s.
  EXPECT_EQ(Laske_Sakkoaika(k, &ohi), 60000u);
  EXPECT_EQ(ohi, 1u);
}

// Sums the station penalties only: 30000 + 45000 = 75000 ms. The arrival record holds a time of
// day and sits at a key between the two penalties, so adding it by mistake would be obvious.
TEST_F(Sakkotesti, HyroxSakotSummataan) {
  const int k = Uusi(1);
  EXPECT_EQ(Laske_Hyrox_Sakkoajat(k), 0u);
  ASSERT_GE(Aseta_Aikatietue(k, 1, 30000, AT_ASEMASAKKO), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 3, 45000, AT_ASEMASAKKO), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 2, 36000000, AT_ASEMALLE), 0);
  EXPECT_EQ(Laske_Hyrox_Sakkoajat(k), 75000u);
}

// ---- Penalty loops -----------------------------------------------------------------------

TEST_F(Sakkotesti, SamaKierrosToleranssinSisallaKirjataanKerran) {
  // The loop key is the place's distance plus the loop's number times the length: 2500 + 150 =
  // 2650, then 2500 + 2 * 150 = 2800. The second passing comes 3000 ms after the first, within the
  // 5000 ms tolerance, so it is answered as already timed and changes nothing.
  const int k = Uusi(1);
  ASSERT_GE(Aseta_Sakkotietue(k, 2500, 2, 0), 0);
  const std::uint32_t muutokset = muutoslaskuri;
  EXPECT_EQ(Kirjaa_Sakkokierros(k, 36000000, 5000), TLAJI_SAKKOKIERROS);
  EXPECT_EQ(Kirjaa_Sakkokierros(k, 36003000, 5000), TLAJI_OLI_JO_AIKA);
  EXPECT_EQ(Kierrokset(k), (Kierroslista{{2650, 36000000}}));
  EXPECT_EQ(kilpailijat[k]->Penalties_done, 1);
  // One step for two calls: the repeated passing must not count as a change.
  EXPECT_EQ(muutoslaskuri, muutokset + 1);
  ASSERT_NE(muutetut_kilpailijat, nullptr);
  // The competitor must also be marked as changed, not just counted. The pointer is checked first
  // because the bit test reads through it.
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, k), 0);
  // Just outside the tolerance it is the next loop.
  EXPECT_EQ(Kirjaa_Sakkokierros(k, 36005001, 5000), TLAJI_SAKKOKIERROS);
  EXPECT_EQ(Kierrokset(k), (Kierroslista{{2650, 36000000}, {2800, 36005001}}));
  EXPECT_EQ(kilpailijat[k]->Penalties_done, 2);
}

// Passings fill the places in order, each up to its misses. A place whose misses have not been
// typed in has no known limit, so it goes on taking loops; a typed zero takes none, and the
// passing goes to the next place.
TEST_F(Sakkotesti, KierroksetMenevatPaikoilleJarjestyksessa) {
  struct Tapaus {
    const char* nimi;
    int ohi1, ohi2;  // -1: not typed in
    Kierroslista kierrokset;  // after four passings 100 s apart
  } tapaukset[] = {
      {"toisen paikan sakot puuttuvat", 2, -1, {{2650, 36000000}, {2800, 36100000}, {5150, 36200000}, {5300, 36300000}}},
      {"ensimmaisella nolla", 0, 1, {{5150, 36000000}}},
      {"kaikki kierretty", 1, 1, {{2650, 36000000}, {5150, 36100000}}},
  };
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // A new competitor for each case, so loops and misses from the previous case do not count.
    const int k = Uusi(numero++);
    if (t.ohi1 >= 0) {
      ASSERT_GE(Aseta_Sakkotietue(k, 2500, static_cast<std::uint32_t>(t.ohi1), 0), 0);
    }
    if (t.ohi2 >= 0) {
      ASSERT_GE(Aseta_Sakkotietue(k, 5000, static_cast<std::uint32_t>(t.ohi2), 0), 0);
    }
    std::uint32_t aika = 36000000;
    // The 100 s step is far beyond the 5 s tolerance, so no passing is taken for a repeat of the
    // one before.
    for (std::size_t i = 0; i < 4; ++i, aika += 100000) {
      // Once the expected loops are used up, each further passing must be refused as full and
      // leave the records alone.
      const int odotettu = i < t.kierrokset.size() ? TLAJI_SAKKOKIERROS : TLAJI_KIERROKSET_TAYNNA;
      EXPECT_EQ(Kirjaa_Sakkokierros(k, aika, 5000), odotettu) << i;
    }
    EXPECT_EQ(Kierrokset(k), t.kierrokset);
    EXPECT_EQ(kilpailijat[k]->Penalties_done, t.kierrokset.size());
  }
}

// Surplus loops at a place count towards the later places.
TEST_F(Sakkotesti, YlimaarainenKierrosSiirtyySeuraavallePaikalle) {
  const int k = Uusi(1);
  ASSERT_GE(Aseta_Sakkotietue(k, 2500, 1, 0), 0);
  ASSERT_GE(Aseta_Sakkotietue(k, 5000, 2, 0), 0);
  // Two loops already stand at the first place, where one miss was shot. The surplus one covers
  // one of the two misses at 5000, so one passing still fits (key 5150) and the next is refused:
  // three loops for three misses.
  ASSERT_GE(Aseta_Sakkokierros(k, 2650, 35000000), 0);
  ASSERT_GE(Aseta_Sakkokierros(k, 2800, 35100000), 0);
  EXPECT_EQ(Kirjaa_Sakkokierros(k, 36000000, 5000), TLAJI_SAKKOKIERROS);
  EXPECT_EQ(Kirjaa_Sakkokierros(k, 36100000, 5000), TLAJI_KIERROKSET_TAYNNA);
  EXPECT_EQ(Kierrokset(k), (Kierroslista{{2650, 35000000}, {2800, 35100000}, {5150, 36000000}}));
  EXPECT_EQ(kilpailijat[k]->Penalties_done, 3);
}

TEST_F(Sakkotesti, OletuspituusKunLuokallaEiOmaa) {
  // Without a length of its own the class uses the setting: 2500 + 150 = 2650. In the second half
  // the setting is 300, giving 2800.
  sarjat[sarja_].Sakkokierroksen_Pituus = 0;
  ammuntaasetukset.Sakkokierros = 150;
  const int k = Uusi(1);
  ASSERT_GE(Aseta_Sakkotietue(k, 2500, 1, 0), 0);
  EXPECT_EQ(Kirjaa_Sakkokierros(k, 36000000, 5000), TLAJI_SAKKOKIERROS);
  EXPECT_EQ(Kierrokset(k), (Kierroslista{{2650, 36000000}}));
  // A length that is negative as 16 bits is no length either.
  sarjat[sarja_].Sakkokierroksen_Pituus = 0x8000;
  ammuntaasetukset.Sakkokierros = 300;
  const int k2 = Uusi(2);
  ASSERT_GE(Aseta_Sakkotietue(k2, 2500, 1, 0), 0);
  EXPECT_EQ(Kirjaa_Sakkokierros(k2, 36000000, 5000), TLAJI_SAKKOKIERROS);
  EXPECT_EQ(Kierrokset(k2), (Kierroslista{{2800, 36000000}}));
}

// Each refusal has its own code: no competitor, no shooting places, too many places. Only the last
// shows a box, and none leaves a loop record behind.
TEST_F(Sakkotesti, HylatytKierrokset) {
  pftest::ScriptedResponder vastaaja;
  const int k = Uusi(1);
  EXPECT_EQ(Kirjaa_Sakkokierros(-1, 36000000, 5000), TLAJI_EI_URHEILIJAA);
  sarjat[sarja_].ClassPenaltyPoints = 0;
  EXPECT_EQ(Kirjaa_Sakkokierros(k, 36000000, 5000), TLAJI_EI_SAKKORINGIKSI);
  sarjat[sarja_].ClassPenaltyPoints = 21;
  vastaaja.Queue(IDOK);
  EXPECT_EQ(Kirjaa_Sakkokierros(k, 36000000, 5000), TLAJI_MUISTIVIRHE);
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Liikaa ampumapaikkoja"});
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_TRUE(Kierrokset(k).empty());
  // Another record type keeps other fields where the places are.
  sarjat[sarja_].ClassPenaltyPoints = 2;
  sarjat[sarja_].Lajin_Tietuetyyppi = 1;
  EXPECT_EQ(Kirjaa_Sakkokierros(k, 36000000, 5000), TLAJI_EI_SAKKORINGIKSI);
  // Still one box, the one from the 21 places: the wrong record type is refused silently.
  EXPECT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_TRUE(Kierrokset(k).empty());
}

// ---- sakko.log ---------------------------------------------------------------------------

TEST_F(Sakkotesti, LokiinKirjataanTulosJaKilpailija) {
  const int k = Uusi(7, "Virtanen Ville");
  ASSERT_GE(Aseta_Sakkotietue(k, 2500, 1, 0), 0);
  std::memcpy(kilpailijat[k]->Tag, "TAG4711", 7);  // plain text
  // The log prints this as 1234: the first byte gives the number of digits and the following bytes
  // hold two digits each.
  const unsigned char pakattu[10] = {4, 0x12, 0x34};
  std::memcpy(kilpailijat[k]->Transponder2, pakattu, sizeof pakattu);
  // Without the setting nothing is logged.
  EXPECT_EQ(Kirjaa_Sakkokierros(-1, 36000000, 5000), TLAJI_EI_URHEILIJAA);
  EXPECT_EQ(Lue_Tiedosto(Polku("sakko.log")), "");
  Sakkoloki = 1;
  // The same refused passing as before the setting was turned on; now it must leave a line, with a
  // text in place of the competitor's name.
  EXPECT_EQ(Kirjaa_Sakkokierros(-1, 36000000, 5000), TLAJI_EI_URHEILIJAA);
  // 37230000 ms is 10 h 20 min 30 s, the 10.20.30 of the second line. The tolerance is logged in
  // seconds, 5000 ms as 5.
  EXPECT_EQ(Kirjaa_Sakkokierros(k, 37230000, 5000), TLAJI_SAKKOKIERROS);
  sarjat[sarja_].ClassPenaltyPoints = 21;  // refused in a box: not logged
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDOK);
  EXPECT_EQ(Kirjaa_Sakkokierros(k, 38000000, 5000), TLAJI_MUISTIVIRHE);
  const std::vector<std::string> rivit = Jaa_Riveiksi(Lue_Tiedosto(Polku("sakko.log")));
  ASSERT_EQ(rivit.size(), 2u);
  // The race clock first; then the passing.
  const auto loppu = [](const std::string& rivi) { return rivi.substr(rivi.find(": Aika:")); };
  EXPECT_EQ(loppu(rivit[0]), ": Aika:10.00.00 raja-aika(+-): 5  Urheilijaa ei ole Ei tunnistettua urheilijaa");
  EXPECT_EQ(loppu(rivit[1]),
            ": Aika:10.20.30 raja-aika(+-): 5  Sakkorinki kierretty    7 Virtanen Ville TAG4711;1234");
}

}  // namespace
