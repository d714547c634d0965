#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/tapahtumalajit.h"
#include "frame/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "frame/kehys.h"
#include "network/verkkosanomat.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "timing/ajan_kasittely.h"
#include "timing/kisakello.h"
#include "timing/seurantaikkunat.h"
#include "transponders/tunnistelista.h"

namespace {

// Times of day used below, in ms.
constexpr std::int32_t K09_59_56 = 35996000;
constexpr std::int32_t K10_00_00 = 36000000;
constexpr std::int32_t K10_00_30 = 36030000;
constexpr std::int32_t K10_05_00 = 36300000;
constexpr std::int32_t K10_10_00 = 36600000;
constexpr std::int32_t K10_15_00 = 36900000;
constexpr std::int32_t K10_20_00 = 37200000;
constexpr std::int32_t K10_30_00 = 37800000;
constexpr std::int32_t K23_50_00 = 85800000;
constexpr std::int32_t K00_05_00 = 300000;
constexpr std::int32_t VUOROKAUSI = 86400000;

// The clock's date, read by the clock source below.
SYSTEMTIME kellon_paiva{};
void Kellon_Paiva(SYSTEMTIME* aika) {
  *aika = kellon_paiva;
  aika->wHour = 12;
}
void Aseta_Paiva(int vuosi, int kuukausi, int paiva) {
  kellon_paiva = SYSTEMTIME{};
  kellon_paiva.wYear = static_cast<WORD>(vuosi);
  kellon_paiva.wMonth = static_cast<WORD>(kuukausi);
  kellon_paiva.wDay = static_cast<WORD>(paiva);
  Aseta_Kisakellon_Lahde(Kellon_Paiva, nullptr);
  Lue_Kisakello('=');  // the shared date is that of the latest reading
}

template <std::size_t N>
void Aseta_Kanavat(char (&lista)[N], const char* kanavat) {
  std::memset(lista, 0, N);
  std::strncpy(lista, kanavat, N);
}

class Ajan_Kasittely : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    oletuslaite_ennen_ = oletuslaite;
    Nollaa_Maailma();
    sarja_ = Uusi_Sarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    for (HWND ikkuna : ikkunat_)
      if (IsWindow(ikkuna)) DestroyWindow(ikkuna);
    Nollaa_Maailma();
    oletuslaite = oletuslaite_ennen_;
    Kisatesti::TearDown();
  }
  // Every global acceptance reads or feeds, at its start-up value.
  void Nollaa_Maailma() {
    verkkoon_jonotetut.clear();
    tietueiden_jako = false;
    paaikkuna = nullptr;
    historiaikkuna = nullptr;
    historiavalinnat = 0;
    maalilista = 0;
    Haku_Startanneista = 0;
    Tyhjenna_Tunnistelista();
    Fisraja = 3000;
    Tarkistusraja = 30000;
    Autopois = 0;
    oletuslaite.Eriajat = 5000;
    Lahto_Portti = 'D';
    Aseta_Kanavat(Maali_Portti, "N1");
    Aseta_Kanavat(Valiaikakohta_Portti, "V");
    Aseta_Kanavat(Kierros_Portti, "");
    Aseta_Kanavat(Sakot_Portti, "S");
    Aseta_Kanavat(StartChannels, "");
    Aseta_Kanavat(StopChannels, "");
    Lapsreader = 0;
    AIKAERO = 0;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    Lue_Kisakello('=');  // the shared date back to the PC's
  }
  int Uusi_Sarja(const char* koodi) {
    const int sarja = Tee_Testisarja(koodi);
    if (sarja < 1) return sarja;
    Sarja& s = sarjat[sarja];
    s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    s.Precision = '>';
    s.Interval = 30;
    return sarja;
  }
  Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // A competitor of the class (the test class by default) with a planned start.
  int Uusi(int numero, std::int32_t lahto = K10_00_00, int sarja = 0) {
    const int k = Lisaa_Kilpailija(sarja != 0 ? sarja : sarja_, numero, "Testi", 0);
    EXPECT_GE(k, 0);
    if (k < 0) return 0;
    K(k).Starttime = static_cast<std::uint32_t>(lahto);
    return k;
  }
  // One split point of the class with its channels and accepted elapsed times.
  void Piste(int sarja, std::int32_t matka, const char* kanavat, std::uint32_t nopein, std::uint32_t hitain) {
    const int i = Lisaa_Valiaikapiste(sarja, matka, 1);
    ASSERT_GE(i, 0);
    Valiaikapiste& p = sarjat[sarja].IntermedTable[i];
    std::memset(p.Kanavat, 0, sizeof p.Kanavat);
    std::memcpy(p.Kanavat, kanavat, std::min(std::strlen(kanavat), sizeof p.Kanavat));
    p.Nopein = nopein;
    p.Hitain = hitain;
    ++sarjat[sarja].Intermedpoints;
  }
  void Kierroskisa(int kierroksia) {
    Sarja& s = sarjat[sarja_];
    s.LiputA |= SARJA_A_KIERROSLASKENTA;
    s.TotalLaps = static_cast<std::uint16_t>(kierroksia);
    Aseta_Kanavat(Kierros_Portti, "K");
  }
  std::uint32_t Tietue(int karsina, std::int32_t avain, char tyyppi) {
    std::uint32_t arvo = 0;
    Hae_Aikatietue(&K(karsina), avain, tyyppi, &arvo);
    return arvo;
  }

  int sarja_ = 0;
  Laiteasetukset oletuslaite_ennen_{};
  std::vector<HWND> ikkunat_;
  pftest::ScriptedResponder vastaaja_;
};

}  // namespace

// ---- The channel lists -------------------------------------------------------------------

TEST(Kanava_Listassa, LoppuuEnsimmaiseenValilyontiin) {
  struct Tapaus {
    const char* lista;
    char kanava;
    int pituus;
    bool odotettu;
  } tapaukset[] = {
      {"NM", 'M', 2, true},  {"N M", 'M', 3, false}, {"NM", 'M', 1, false}, {"NM", 'N', 0, false},
      {"NM", ' ', 2, false}, {"N\x1fM", 'M', 3, false}, {"NM\0M", 'M', 4, true},
  };
  for (const Tapaus& t : tapaukset)
    EXPECT_EQ(Kanava_Listassa(t.lista, t.kanava, t.pituus), t.odotettu) << t.lista << " " << t.kanava << " " << t.pituus;
}

// ---- Starts --------------------------------------------------------------------------------

// A planned start 30 s after the class's first one, not yet realised; the
// start window 3 s, the separate-passing interval 5 s.
TEST_F(Ajan_Kasittely, LahtoaikaLahtoikkunanJaEriajanMukaan) {
  struct Tapaus {
    std::int32_t ero;
    bool viimeisin;  // "Viimeisin lähtöaika"
    int laji;
    std::uint32_t lahto_jalkeen;
  } tapaukset[] = {
      {-2500, false, 2, 36027500}, {2500, false, 2, 36032500},  {-4000, false, 2, 36026000},
      {4000, false, 11, 36030000}, {-6000, false, 13, 36030000}, {6000, false, 13, 36030000},
      {4000, true, 2, 36034000},   {-4000, true, 11, 36030000},  {2500, true, 2, 36032500},
  };
  sarjat[sarja_].Firststart = K10_00_00;
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    if (t.viimeisin)
      sarjat[sarja_].LiputA |= SARJA_A_VIIMEISIN_LAHTOAIKA;
    else
      sarjat[sarja_].LiputA &= ~SARJA_A_VIIMEISIN_LAHTOAIKA;
    const int k = Uusi(numero++, K10_00_30);
    EXPECT_EQ(Kasittele_Aika(k, 'D', K10_00_30 + t.ero, EI_PORTTIA), t.laji) << t.ero << " " << t.viimeisin;
    EXPECT_EQ(K(k).Starttime, t.lahto_jalkeen) << t.ero << " " << t.viimeisin;
    EXPECT_EQ((K(k).Flags & TILA_TODELLINEN_LAHTOAIKA) != 0, t.laji == 2) << t.ero;
  }
}

// A realised start takes no time within the start window as such; only the
// earlier one of two passings.
TEST_F(Ajan_Kasittely, ToteutunutLahtoVaihtuuVainAiempaan) {
  sarjat[sarja_].Firststart = K10_00_00;
  const int k = Uusi(1, K10_00_30);
  K(k).Flags |= TILA_TODELLINEN_LAHTOAIKA;
  EXPECT_EQ(Kasittele_Aika(k, 'D', K10_00_30 + 1000, EI_PORTTIA), 11);
  EXPECT_EQ(Kasittele_Aika(k, 'D', K10_00_30 - 1000, EI_PORTTIA), 2);
  EXPECT_EQ(K(k).Starttime, 36029000u);
}

TEST_F(Ajan_Kasittely, VaraslahtoEnnenSarjanEnsimmaistaLahtoa) {
  struct Tapaus {
    std::int32_t aika;
    std::uint32_t liput;
    int laji;
  } tapaukset[] = {
      {K10_00_00 - 3001, 0, 24},
      {K10_00_00 - 3001, TILA_TODELLINEN_LAHTOAIKA, 24},
      {K09_59_56, 0, 24},
      {K10_00_00 - 3000, 0, 2},  // exactly the window before: no false start
  };
  sarjat[sarja_].Firststart = K10_00_00;
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    const int k = Uusi(numero++, K10_00_00);
    K(k).Flags = t.liput;
    EXPECT_EQ(Kasittele_Aika(k, 'D', t.aika, EI_PORTTIA), t.laji) << t.aika;
    EXPECT_EQ(K(k).Starttime, t.laji == 24 ? 36000000u : static_cast<std::uint32_t>(t.aika));
  }
  // A class without a first start has nothing to be early for.
  sarjat[sarja_].Firststart = SARJA_EI_LAHTOA;
  const int k = Uusi(numero, K10_00_00);
  EXPECT_EQ(Kasittele_Aika(k, 'D', K10_00_00 - 2000, EI_PORTTIA), 2);
  EXPECT_EQ(K(k).Starttime, 35998000u);
}

// '*' is the start of a competitor without one, else a split at the first
// fitting point.
TEST_F(Ajan_Kasittely, TahtiOnLahtoTaiValiaika) {
  Piste(sarja_, 2000, "A", 0, 3600000);
  Piste(sarja_, 5000, "B", 0, 3600000);
  const int ilman = Uusi(1, 0);
  EXPECT_EQ(Kasittele_Aika(ilman, '*', K10_00_00, EI_PORTTIA), 2);
  EXPECT_EQ(K(ilman).Starttime, 36000000u);
  EXPECT_EQ(Tietue(ilman, 2000, AT_VALIAIKA), 0u);

  const int lahtenyt = Uusi(2, K10_00_00);
  EXPECT_EQ(Kasittele_Aika(lahtenyt, '*', K10_05_00, EI_PORTTIA), 3);
  EXPECT_EQ(K(lahtenyt).Starttime, 36000000u);
  EXPECT_EQ(Tietue(lahtenyt, 2000, AT_VALIAIKA), 36300000u);
  EXPECT_EQ(Kasittele_Aika(lahtenyt, '*', K10_10_00, EI_PORTTIA), 3);
  EXPECT_EQ(Tietue(lahtenyt, 5000, AT_VALIAIKA), 36600000u);
}

// ---- Finishes ---------------------------------------------------------------------------------

TEST_F(Ajan_Kasittely, MaaliaikaVanhanMaaliajanRinnalla) {
  struct Tapaus {
    std::int32_t ero;
    int laji;
    std::uint32_t maali_jalkeen;
  } tapaukset[] = {
      {300, 8, 37800000}, {-300, 1, 37799700}, {30000, 9, 37800000}, {-30000, 9, 37800000}, {0, 8, 37800000},
  };
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    const int k = Uusi(numero++, K10_00_00);
    K(k).Flags |= TILA_TODELLINEN_LAHTOAIKA;
    K(k).Finishtime = K10_30_00;
    EXPECT_EQ(Kasittele_Aika(k, 'N', K10_30_00 + t.ero, EI_PORTTIA), t.laji) << t.ero;
    EXPECT_EQ(K(k).Finishtime, t.maali_jalkeen) << t.ero;
  }
  const int uusi = Uusi(numero, K10_00_00);
  EXPECT_EQ(Kasittele_Aika(uusi, '1', K10_30_00, EI_PORTTIA), 1);
  EXPECT_EQ(K(uusi).Finishtime, 37800000u);
  EXPECT_EQ(K(uusi).Totaltime, 1800000);
}

// A port's own separate-passing interval replaces the defaults'.
TEST_F(Ajan_Kasittely, PortinEriaikaRatkaisee) {
  const int k = Uusi(1, K10_00_00);
  K(k).Finishtime = K10_30_00;
  const std::int32_t ennen = kellolaitteet[3].Eriajat;
  kellolaitteet[3].Eriajat = 60000;
  EXPECT_EQ(Kasittele_Aika(k, 'N', K10_30_00 + 30000, 3), 8);
  EXPECT_EQ(Kasittele_Aika(k, 'N', K10_30_00 + 30000, EI_PORTTIA), 9);
  kellolaitteet[3].Eriajat = ennen;
}

TEST_F(Ajan_Kasittely, MaaliaikaRajojenMukaan) {
  struct Tapaus {
    std::uint32_t a_liput;
    std::int32_t aika;
    int laji;
  } tapaukset[] = {
      {0, K10_05_00, 18},                               // 5 min, the fastest accepted is 10 min
      {0, K10_30_00 + 1, 23},                           // over the slowest 30 min
      {0, K10_30_00, 1},
      {SARJA_A_MAALIAJAT_TARKASTAMATTA, K10_05_00, 1},  // "Maaliaikoja ei tarkasteta"
      {0, K09_59_56, 10},                               // before the start on the race day
  };
  sarjat[sarja_].ClassFastetsTime = 600000;
  sarjat[sarja_].ClassSlowestTime = 1800000;
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    sarjat[sarja_].LiputA = (sarjat[sarja_].LiputA & ~SARJA_A_MAALIAJAT_TARKASTAMATTA) | t.a_liput;
    const int k = Uusi(numero++, K10_00_00);
    EXPECT_EQ(Kasittele_Aika(k, 'N', t.aika, EI_PORTTIA), t.laji) << t.aika;
    EXPECT_EQ(K(k).Finishtime, t.laji == 1 ? static_cast<std::uint32_t>(t.aika) : 0u) << t.aika;
  }
}

// A finish-channel time for a competitor that still owes a split point
// becomes that split when it fits the point; the next one is the finish.
TEST_F(Ajan_Kasittely, MaalikanavanAikaVelkaiseksiValiajaksi) {
  Piste(sarja_, 5000, "VN", 600000, 1500000);
  const int k = Uusi(1, K10_00_00);
  EXPECT_EQ(Kasittele_Aika(k, 'N', K10_15_00, EI_PORTTIA), 3);
  EXPECT_EQ(Tietue(k, 5000, AT_VALIAIKA), 36900000u);
  EXPECT_EQ(K(k).Finishtime, 0u);
  EXPECT_EQ(Kasittele_Aika(k, 'N', K10_30_00, EI_PORTTIA), 1);
  EXPECT_EQ(K(k).Finishtime, 37800000u);

  // Outside the point's window the time is the finish at once.
  const int toinen = Uusi(2, K10_00_00);
  EXPECT_EQ(Kasittele_Aika(toinen, 'N', K10_30_00, EI_PORTTIA), 1);
  EXPECT_EQ(Tietue(toinen, 5000, AT_VALIAIKA), 0u);
}

// With the tag list in use a repeated finish takes a competitor with one tag
// off the list at once.
TEST_F(Ajan_Kasittely, ToistoMaalissaPoistaaTunnistelistalta) {
  Haku_Startanneista = 1;
  const int k = Uusi(1, K10_00_00);
  K(k).Tag[0] = 3;
  K(k).Tag[1] = 0x12;
  ASSERT_EQ(Lisaa_Tunnistelistaan(k), 0);
  K(k).Finishtime = K10_30_00;
  EXPECT_EQ(Kasittele_Aika(k, 'N', K10_30_00 + 300, EI_PORTTIA), 8);
  EXPECT_EQ(On_Tunnistelistassa(k), 0);
  EXPECT_NE(K(k).Flags & TILA_TOISTO_MAALIN_JALKEEN, 0u);
}

// ---- Laps ---------------------------------------------------------------------------------------

TEST_F(Ajan_Kasittely, KierrosrajallaKierrosOnMaaliJaSeuraavaTaysi) {
  Kierroskisa(3);
  const int k = Uusi(1, K10_00_00);
  struct Askel {
    std::int32_t aika;
    int laji;
    std::uint16_t kierroksia;
  } askeleet[] = {
      {K10_05_00, 4, 1}, {K10_10_00, 4, 2}, {K10_10_00 + 2000, 15, 2}, {K10_15_00, 1, 3}, {K10_20_00, 32, 3},
  };
  for (const Askel& a : askeleet) {
    EXPECT_EQ(Kasittele_Aika(k, 'K', a.aika, EI_PORTTIA), a.laji) << a.aika;
    EXPECT_EQ(K(k).Rounds, a.kierroksia) << a.aika;
  }
  EXPECT_EQ(K(k).Finishtime, 36900000u);
  EXPECT_NE(K(k).Flags & TILA_YRITYKSET_TAYNNA, 0u);
  EXPECT_EQ(Tietue(k, 3, AT_KIERROS), 36900000u);
  EXPECT_EQ(Tietue(k, 4, AT_KIERROS), 0u);
}

// Questions are asked only with an owner window; its No keeps the refusal.
TEST_F(Ajan_Kasittely, KierrosrajatJaKysymykset) {
  Kierroskisa(10);
  Sarja& s = sarjat[sarja_];
  s.Distance = 10000;
  s.FirstLapLen = 1000;
  s.ClassFastetsTime = 1200000;  // 1 km in 2 min at the fastest
  s.ClassSlowestTime = 3000000;  // and 5 min at the slowest
  s.FastestLap = 100000;
  s.SlowestLap = 400000;
  HWND ikkuna = Luo_Testi_Ikkuna("Kierrosikkuna", DefWindowProc);
  ikkunat_.push_back(ikkuna);

  const int k = Uusi(1, K10_00_00);
  EXPECT_EQ(Kirjaa_Kierrosaika(k, K10_00_00 + 301000, EI_PORTTIA, 10, nullptr), 21);
  EXPECT_EQ(Kirjaa_Kierrosaika(k, K10_00_00 + 119000, EI_PORTTIA, 10, nullptr), 22);
  EXPECT_TRUE(vastaaja_.shown.empty());
  vastaaja_.Queue(IDNO);
  EXPECT_EQ(Kirjaa_Kierrosaika(k, K10_00_00 + 301000, EI_PORTTIA, 10, ikkuna), 21);
  ASSERT_EQ(vastaaja_.Texts().size(), 1u);
  EXPECT_EQ(vastaaja_.Texts()[0], "Hyväksytään kierrosaikarajan ylitys  5.01,00 >  5.00,00");
  EXPECT_EQ(vastaaja_.shown[0].caption, "H21  1  Testi");
  vastaaja_.Queue(IDYES);
  EXPECT_EQ(Kirjaa_Kierrosaika(k, K10_00_00 + 119000, EI_PORTTIA, 10, ikkuna), 4);
  EXPECT_EQ(vastaaja_.Texts().back(), "Hyväksytään kierrosaikarajan alitus  1.59,00 <  2.00,00");
  // Later laps by the class's accepted lap times.
  EXPECT_EQ(Kirjaa_Kierrosaika(k, K10_00_00 + 119000 + 401000, EI_PORTTIA, 10, nullptr), 21);
  EXPECT_EQ(Kirjaa_Kierrosaika(k, K10_00_00 + 119000 + 400000, EI_PORTTIA, 10, nullptr), 4);
  EXPECT_EQ(K(k).Rounds, 2);

  // A lap after the finish: 19 later, 9 earlier; Yes records it after all.
  const int maalissa = Uusi(2, K10_00_00);
  K(maalissa).Finishtime = K10_10_00;
  EXPECT_EQ(Kirjaa_Kierrosaika(maalissa, K10_15_00, EI_PORTTIA, 10, nullptr), 19);
  EXPECT_EQ(Kirjaa_Kierrosaika(maalissa, K10_05_00, EI_PORTTIA, 10, nullptr), 9);
  vastaaja_.Queue(IDNO);
  EXPECT_EQ(Kirjaa_Kierrosaika(maalissa, K10_05_00, EI_PORTTIA, 10, ikkuna), 9);
  EXPECT_EQ(vastaaja_.Texts().back(), "Tämä uusi väli/kierrosaika on maaliintulon jälkeen?");
  vastaaja_.Queue(IDYES);
  EXPECT_EQ(Kirjaa_Kierrosaika(maalissa, K10_00_00 + 240000, EI_PORTTIA, 10, ikkuna), 4);
  EXPECT_EQ(Tietue(maalissa, 1, AT_KIERROS), 36240000u);
}

// ---- The race day ---------------------------------------------------------------------------

// A time before the start is a later day's time only when the date on the
// clock is a later one than the race date: whole dates, so 1 May and 1 June
// differ.
TEST_F(Ajan_Kasittely, SeuraavaPaivaKokonaisestaPaivamaarasta) {
  struct Tapaus {
    int vuosi, kuukausi, paiva;
    int laji;
    std::uint16_t paivia;
  } tapaukset[] = {
      {2026, 5, 1, 10, 0}, {2026, 5, 2, 3, 1}, {2026, 6, 1, 3, 31}, {2027, 5, 1, 3, 365}, {2026, 4, 30, 10, 0},
  };
  Sarja& s = sarjat[sarja_];
  s.Racedate_Year = 2026;
  s.Racedate_Month = 5;
  s.Racedate_Day = 1;
  Piste(sarja_, 5000, "V", 60000, 3600000);
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    Aseta_Paiva(t.vuosi, t.kuukausi, t.paiva);
    const int k = Uusi(numero++, K23_50_00);
    EXPECT_EQ(Kasittele_Aika(k, 'V', K00_05_00, EI_PORTTIA), t.laji) << t.kuukausi << "-" << t.paiva;
    EXPECT_EQ(K(k).RaceDays, t.paivia) << t.kuukausi << "-" << t.paiva;
    EXPECT_EQ(Tietue(k, 5000, AT_VALIAIKA), t.laji == 3 ? 86700000u : 0u);
  }
  // A race of today (year 0) has no earlier day.
  s.Racedate_Year = 0;
  const int k = Uusi(numero, K23_50_00);
  EXPECT_EQ(Kasittele_Aika(k, 'V', K00_05_00, EI_PORTTIA), 10);
}

TEST_F(Ajan_Kasittely, LahtoTarkistaenSeuraavallePaivalle) {
  Sarja& s = sarjat[sarja_];
  s.LiputC |= SARJA_C_YLI_VUOROKAUDEN;
  s.Racedate_Year = 2026;
  s.Racedate_Month = 5;
  s.Racedate_Day = 1;
  Aseta_Paiva(2026, 6, 1);
  const int k = Uusi(1, 0);
  EXPECT_EQ(Aseta_Lahtoaika_Tarkistaen(k, K10_00_00, 0), 2);
  EXPECT_EQ(K(k).Starttime, static_cast<std::uint32_t>(K10_00_00 + VUOROKAUSI));
  // 0 clears the start whatever the day.
  EXPECT_EQ(Aseta_Lahtoaika_Tarkistaen(k, 0, 0), 2);
  EXPECT_EQ(K(k).Starttime, 0u);
  Aseta_Paiva(2026, 5, 1);
  EXPECT_EQ(Aseta_Lahtoaika_Tarkistaen(k, K10_00_00, 0), 2);
  EXPECT_EQ(K(k).Starttime, 36000000u);
}

TEST_F(Ajan_Kasittely, LahtoTarkistusrajanUlkopuoleltaKysytaan) {
  struct Tapaus {
    std::int32_t aika;
    int kysy;
    int vastaus;  // 0: no question expected
    int laji;
    std::uint32_t lahto_jalkeen;
  } tapaukset[] = {
      {K10_00_30, 1, 0, 2, 36030000},  // within the 30 s limit
      {K10_00_30 + 1, 1, IDNO, 26, 36000000},
      {K10_00_30 + 1, 1, IDYES, 2, 36030001},
      {K10_05_00, 0, 0, 2, 36300000},
  };
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    const int k = Uusi(numero++, K10_00_00);
    vastaaja_.shown.clear();
    if (t.vastaus) vastaaja_.Queue(t.vastaus);
    EXPECT_EQ(Aseta_Lahtoaika_Tarkistaen(k, t.aika, t.kysy), t.laji) << t.aika;
    EXPECT_EQ(K(k).Starttime, t.lahto_jalkeen);
    if (t.vastaus) {
      ASSERT_EQ(vastaaja_.shown.size(), 1u);
      EXPECT_EQ(vastaaja_.shown[0].text, "Lähtöaika tarkistusrajan ulkopuolella, kelpaa silti?");
      EXPECT_EQ(vastaaja_.shown[0].flags & MB_DEFBUTTON2, MB_DEFBUTTON2);
    } else {
      EXPECT_TRUE(vastaaja_.shown.empty());
    }
  }
}

// ---- Edge cases of the other branches ------------------------------------------------------

TEST_F(Ajan_Kasittely, HaaratReunatapauksissa) {
  // A leg member without a start.
  const int osuus = Uusi(1, 0);
  K(osuus).Legno = 2;
  EXPECT_EQ(Kasittele_Aika(osuus, 'N', K10_30_00, EI_PORTTIA), 25);
  // A competitor slot not in use.
  EXPECT_EQ(Kasittele_Aika(999, 'N', K10_30_00, EI_PORTTIA), 16);
  EXPECT_EQ(Kasittele_Aika(-1, 'N', K10_30_00, EI_PORTTIA), 16);
  // A channel of nothing, and no channel at all.
  const int k = Uusi(2, K10_00_00);
  EXPECT_EQ(Kasittele_Aika(k, 'Q', K10_30_00, EI_PORTTIA), 39);
  EXPECT_EQ(Kasittele_Aika(k, ' ', K10_30_00, EI_PORTTIA), 39);
  EXPECT_EQ(K(k).Finishtime, 0u);
  // A split channel in a class with points that fit none.
  Piste(sarja_, 5000, "V", 600000, 1200000);
  EXPECT_EQ(Kasittele_Aika(k, 'V', K10_05_00, EI_PORTTIA), 31);
  EXPECT_EQ(Kasittele_Aika(k, 'V', K10_30_00, EI_PORTTIA), 14);
  EXPECT_EQ(Kasittele_Aika(k, 'V', K10_15_00, EI_PORTTIA), 3);
  EXPECT_EQ(Kasittele_Aika(k, 'V', K10_15_00 + 1000, EI_PORTTIA), 12);
  EXPECT_EQ(Kasittele_Aika(k, 'V', K10_15_00 - 1000, EI_PORTTIA), 3);
  EXPECT_EQ(Tietue(k, 5000, AT_VALIAIKA), 36899000u);
  // A penalty loop: a repeat within the interval is known.
  sarjat[sarja_].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  ASSERT_GE(Aseta_Sakkokierros(k, 1000, K10_10_00), 0);
  EXPECT_EQ(Kasittele_Aika(k, 'S', K10_10_00 + 2900, EI_PORTTIA), 15);
}

TEST_F(Ajan_Kasittely, HyroxAsemat) {
  Sarja& s = sarjat[sarja_];
  s.Sporttype_Family = LAJI_HYROX;
  s.HyroxPhase = 2;
  s.Distance = 1000;
  Aseta_Kanavat(StartChannels, "I");
  Aseta_Kanavat(StopChannels, "O");
  const int k = Uusi(1, K10_00_00);
  struct Askel {
    char kanava;
    std::int32_t aika;
    int laji;
  } askeleet[] = {
      {'I', K10_05_00, 6},          // station 1 entry
      {'I', K10_05_00 + 2000, 12},  // the same passing later: the old one stands
      {'O', K10_05_00 - 60000, 14}, // an exit before the station's entry
      {'O', K10_10_00, 6},          // station 1 exit
      {'I', K10_10_00 - 10000, 14}, // station 2 entry before station 1's exit
      {'I', K10_15_00, 6},          // station 2 entry
      {'O', K10_20_00, 6},          // station 2 exit
      {'I', K10_30_00, 14},         // no station left
  };
  for (const Askel& a : askeleet)
    EXPECT_EQ(Kasittele_Aika(k, a.kanava, a.aika, EI_PORTTIA), a.laji) << a.kanava << " " << a.aika;
  EXPECT_EQ(Tietue(k, 1000, AT_ASEMALLE), 36300000u);
  EXPECT_EQ(Tietue(k, 1000, AT_ASEMALTA), 36600000u);
  EXPECT_EQ(Tietue(k, 2000, AT_ASEMALLE), 36900000u);
  EXPECT_EQ(Tietue(k, 2000, AT_ASEMALTA), 37200000u);
  EXPECT_EQ(Kirjaa_Hyrox_Aika(k, sarja_, K10_30_00, 'X', EI_PORTTIA), 28);
}

TEST_F(Ajan_Kasittely, BackyardUltranSilmukat) {
  Sarja& s = sarjat[sarja_];
  s.Sporttype_Discipline = ALALAJI_BACKYARD_ULTRA;
  s.ClassSlowestTime = 3600000;
  const int k = Uusi(1, K10_00_00);
  EXPECT_EQ(Kasittele_Aika(k, 'D', K10_00_00, EI_PORTTIA), 0);
  EXPECT_EQ(Tietue(k, 1, AT_SEKTORIN_ALKU), 36000000u);
  EXPECT_EQ(Kasittele_Aika(k, 'N', K10_30_00, EI_PORTTIA), 1);
  EXPECT_EQ(K(k).Parts, 1);
  EXPECT_EQ(K(k).Totaltime, 1800000);
  EXPECT_EQ(s.Teamsize, 1);
  // Taking the loop back.
  EXPECT_EQ(Kirjaa_Maaliaika(k, 0, EI_PORTTIA, 0, nullptr), 1);
  EXPECT_EQ(K(k).Parts, 0);
  EXPECT_EQ(Tietue(k, 1, AT_SEKTORIN_LOPPU), 0u);
  EXPECT_EQ(Kirjaa_Maaliaika(k, 0, EI_PORTTIA, 0, nullptr), 9);
  // A loop at the limit ends the race.
  EXPECT_EQ(Kasittele_Aika(k, 'N', K10_00_00 + 3600000, EI_PORTTIA), 1);
  EXPECT_EQ(K(k).Flags & (TILA_YRITYKSET_TAYNNA | TILA_DNF | TILA_EI_LOPPUTULOSTA),
            TILA_YRITYKSET_TAYNNA | TILA_DNF | TILA_EI_LOPPUTULOSTA);
  EXPECT_EQ(K(k).Parts, 0);
}

// ---- The start gate ------------------------------------------------------------------------

TEST_F(Ajan_Kasittely, LahtoportinEhdokkaat) {
  struct Tapaus {
    std::uint16_t joukkue_a, joukkue_b;
    int tunnistettu;  // Tunnista_Lahtija by the start window: the second's index
    bool a_lahti;
    int portin_laji;  // the gate time after it: the second of a team still waits
  } tapaukset[] = {
      {7, 7, 1, true, 2},
      {7, 8, -2, false, 33},
      {0, 0, -3, false, 33},
  };
  for (const Tapaus& t : tapaukset) {
    Vapauta_Testitaulut();
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    sarja_ = Uusi_Sarja("H21");
    const int a = Uusi(1, K10_00_00);
    const int b = Uusi(2, K10_00_00);
    ASSERT_EQ(a, 0);
    ASSERT_EQ(b, 1);
    K(a).TeamID = t.joukkue_a;
    K(b).TeamID = t.joukkue_b;
    EXPECT_EQ(Tunnista_Lahtija(K10_00_00 + 1000, 0), t.tunnistettu) << t.joukkue_a << "/" << t.joukkue_b;
    EXPECT_EQ(K(a).Starttime, t.a_lahti ? 36001000u : 36000000u);
    EXPECT_EQ(K(b).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
    EXPECT_EQ(Kirjaa_Lahtoportin_Aika(K10_00_00 + 2000, 0), t.portin_laji);
    EXPECT_EQ(K(b).Starttime, t.portin_laji == 2 ? 36002000u : 36000000u);
  }
}

TEST_F(Ajan_Kasittely, LahtoportinAikaKirjataan) {
  // One starter within the window.
  const int a = Uusi(5, K10_00_00);
  Uusi(6, K10_00_30);
  EXPECT_EQ(Kirjaa_Lahtoportin_Aika(K10_00_00 + 1500, 0), 2);
  EXPECT_EQ(K(a).Starttime, 36001500u);
  EXPECT_NE(K(a).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
  // A realised start is not looked for again.
  EXPECT_EQ(Kirjaa_Lahtoportin_Aika(K10_00_00 + 1500, 0), 33);
  // Two of one team both start.
  const int c = Uusi(7, K10_10_00);
  const int d = Uusi(8, K10_10_00);
  K(c).TeamID = K(d).TeamID = 4;
  EXPECT_EQ(Kirjaa_Lahtoportin_Aika(K10_10_00 - 500, 0), 2);
  EXPECT_EQ(K(c).Starttime, 36599500u);
  EXPECT_EQ(K(d).Starttime, 36599500u);
  // By bib: every competitor with it.
  const int e = Uusi(9, K10_20_00);
  const int f = Uusi(9, K10_20_00);
  EXPECT_EQ(Kirjaa_Lahtoportin_Aika(K10_20_00 + 700, 9), 2);
  EXPECT_EQ(K(e).Starttime, 37200700u);
  EXPECT_EQ(K(f).Starttime, 37200700u);
  EXPECT_EQ(Kirjaa_Lahtoportin_Aika(K10_20_00, 99), 33);
}

TEST_F(Ajan_Kasittely, OhitetutLahtijatPoissaAutomaattisesti) {
  const int myohassa = Uusi(1, K10_00_00);
  const int lahtenyt = Uusi(2, K10_00_00);
  K(lahtenyt).Flags |= TILA_TODELLINEN_LAHTOAIKA;
  const int tuleva = Uusi(3, K10_05_00);
  Autopois = 0;
  EXPECT_EQ(Etsi_Lahtija_Aikavalilta(0, K10_05_00 - 3000, K10_05_00 + 3000), tuleva);
  EXPECT_EQ(K(myohassa).Flags & TILA_DNS, 0u);
  Autopois = 1;
  const std::uint32_t laskuri = muutoslaskuri;
  EXPECT_EQ(Etsi_Lahtija_Aikavalilta(0, K10_05_00 - 3000, K10_05_00 + 3000), tuleva);
  EXPECT_EQ(K(myohassa).Flags & (TILA_DNS | TILA_EI_LOPPUTULOSTA), TILA_DNS | TILA_EI_LOPPUTULOSTA);
  EXPECT_EQ(K(lahtenyt).Flags & TILA_DNS, 0u);
  // Marked changed, and counted once more by the change notice to the other PCs.
  EXPECT_EQ(muutoslaskuri, laskuri + 2);
}

// The search for displays finds the same starter and changes nobody, not
// even with Autopois on.
TEST_F(Ajan_Kasittely, TulevanLahtijanHakuEiMuutaMitaan) {
  const int myohassa = Uusi(1, K10_00_00);
  const int lahtenyt = Uusi(2, K10_00_00);
  K(lahtenyt).Flags |= TILA_TODELLINEN_LAHTOAIKA;
  const int tuleva = Uusi(3, K10_05_00);
  const int myohempi = Uusi(4, K10_10_00);
  Autopois = 1;
  const std::uint32_t laskuri = muutoslaskuri;
  const std::uint32_t liput = K(myohassa).Flags;
  EXPECT_EQ(Etsi_Tuleva_Lahtija(0, K10_05_00 - 3000, K10_10_00), tuleva);
  EXPECT_EQ(Etsi_Tuleva_Lahtija(tuleva + 1, K10_05_00 - 3000, K10_10_00), myohempi);
  EXPECT_EQ(Etsi_Tuleva_Lahtija(myohempi + 1, K10_05_00 - 3000, K10_10_00), -1);
  EXPECT_EQ(Etsi_Tuleva_Lahtija(0, K10_00_00, K10_00_00), myohassa);
  EXPECT_EQ(K(myohassa).Flags, liput);
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_TRUE(verkkoon_jonotetut.empty());
}

// A race over midnight keeps the next day's starts above one day, while the
// clock starts again from 0. Before midnight the look-ahead reaches them,
// after it they are found by their time of day.
TEST_F(Ajan_Kasittely, TulevanLahtijanHakuKeskiyonYli) {
  constexpr std::int32_t K23_59_00 = 86340000;
  const int ennen = Uusi(1, 86370000);  // 23:59:30
  const int jalkeen = Uusi(2, 86460000);  // 00:01:00 the next day
  Uusi(3, 86700000);  // 00:05:00 the next day, beyond the look-ahead
  const int lahtenyt = Uusi(4, 86430000);  // 00:00:30 the next day, started already
  K(lahtenyt).Flags |= TILA_TODELLINEN_LAHTOAIKA;
  const int ilman_aikaa = Uusi(5, 0);  // no start time: never a starter at midnight
  const int aamulla = Uusi(6, 90000);  // 00:01:30 on the day's own time: not taken before midnight
  EXPECT_EQ(Etsi_Tuleva_Lahtija(0, K23_59_00, K23_59_00 + 150000), ennen);
  EXPECT_EQ(Etsi_Tuleva_Lahtija(ennen + 1, K23_59_00, K23_59_00 + 150000), jalkeen);
  EXPECT_EQ(Etsi_Tuleva_Lahtija(jalkeen + 1, K23_59_00, K23_59_00 + 150000), -1);
  // 00:00:30 on the clock.
  EXPECT_EQ(Etsi_Tuleva_Lahtija(0, 30000, 180000), jalkeen);
  EXPECT_EQ(Etsi_Tuleva_Lahtija(jalkeen + 1, 30000, 180000), aamulla);
  EXPECT_EQ(Etsi_Tuleva_Lahtija(aamulla + 1, 30000, 180000), -1);
  // Without an upper bound nothing is taken from the next day.
  EXPECT_EQ(Etsi_Tuleva_Lahtija(0, K23_59_00, INT32_MAX), ennen);
  EXPECT_EQ(Etsi_Tuleva_Lahtija(ennen + 1, K23_59_00, INT32_MAX), -1);
  (void)ilman_aikaa;
}

// The start gate before midnight with Autopois on: a planned start stored on
// the next day is still to come, not passed, so nobody is marked out for it;
// after midnight the same start is passed as any other.
TEST_F(Ajan_Kasittely, LahtoportinHakuEiMerkitseSeuraavanPaivanLahtijaaPoisEnnenKeskiyota) {
  constexpr std::int32_t K23_59_00 = 86340000;
  constexpr std::int32_t K00_01_00 = 60000;
  const int huomenna = Uusi(1, 86430000);  // 00:00:30 the next day
  const int myohassa = Uusi(2, 85800000);  // 23:50:00 the same day
  const int ajallaan = Uusi(3, K23_59_00);
  Autopois = 1;
  EXPECT_EQ(Etsi_Lahtija_Aikavalilta(0, K23_59_00 - 3000, K23_59_00 + 3000), ajallaan);
  EXPECT_EQ(Etsi_Lahtija_Aikavalilta(ajallaan + 1, K23_59_00 - 3000, K23_59_00 + 3000), -1);
  EXPECT_EQ(K(huomenna).Flags & (TILA_DNS | TILA_EI_LOPPUTULOSTA), 0u);
  EXPECT_EQ(K(myohassa).Flags & (TILA_DNS | TILA_EI_LOPPUTULOSTA), TILA_DNS | TILA_EI_LOPPUTULOSTA);
  EXPECT_EQ(K(huomenna).Starttime, 86430000u);

  EXPECT_EQ(Etsi_Lahtija_Aikavalilta(0, K00_01_00 - 3000, K00_01_00 + 3000), -1);
  EXPECT_EQ(K(huomenna).Flags & (TILA_DNS | TILA_EI_LOPPUTULOSTA), TILA_DNS | TILA_EI_LOPPUTULOSTA);
  EXPECT_EQ(K(huomenna).Starttime, 86430000u);
}

// A gate time a second before midnight is within the 3 s start window of a
// starter due a second after it: he gets the time, he is not marked out.
TEST_F(Ajan_Kasittely, LahtoportinAikaEnnenKeskiyotaSeuraavanPaivanLahtijalle) {
  const int huomenna = Uusi(1, 86401000);  // 00:00:01 the next day
  Autopois = 1;
  EXPECT_EQ(Kirjaa_Lahtoportin_Aika(86399000, 0), 2);  // 23:59:59
  EXPECT_EQ(K(huomenna).Starttime, 86399000u);
  EXPECT_EQ(K(huomenna).Flags & (TILA_DNS | TILA_EI_LOPPUTULOSTA | TILA_TODELLINEN_LAHTOAIKA),
            TILA_TODELLINEN_LAHTOAIKA);
}

// ---- The user-interface thread ---------------------------------------------------------------

namespace {

constexpr UINT AIKA_TULI = WM_APP + 1;
constexpr UINT KAIKKI_LAHETETTY = WM_APP + 2;
constexpr int TAPAHTUMIA = 10000;

struct Vastaanotto {
  std::vector<int> kasitelty;  // per slot
  int lajit[TAPAHTUMALAJEJA] = {};
  int muussa_saikeessa = 0;  // times accepted off the user-interface thread
  bool valmis = false;
};
Vastaanotto* vastaanotto = nullptr;

LRESULT Ajanoton_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == AIKA_TULI && vastaanotto != nullptr) {
    const int karsina = static_cast<int>(wParam & 0xFFFF);
    const char kanava = static_cast<char>(wParam >> 16);
    if (!OnUiThread()) ++vastaanotto->muussa_saikeessa;
    const int laji = Kasittele_Aika(karsina, kanava, static_cast<std::int32_t>(lParam), EI_PORTTIA);
    ++vastaanotto->kasitelty.at(static_cast<std::size_t>(karsina));
    if (laji >= 0 && laji < TAPAHTUMALAJEJA) ++vastaanotto->lajit[laji];
    return 0;
  }
  if (viesti == KAIKKI_LAHETETTY && vastaanotto != nullptr) {
    vastaanotto->valmis = true;
    return 0;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Every third slot gets a time; even blocks of 300 slots are classes without
// split points (a finish), odd ones classes with one (a split).
bool Maaliluokka(int karsina) { return (karsina / 300) % 2 == 0; }
std::int32_t Lahetetty_Aika(int karsina) { return 39600000 + karsina * 7; }

struct Lahettaja {
  HWND ikkuna;
};
DWORD Laheta_Ajat(void* parametri) {
  const HWND ikkuna = static_cast<Lahettaja*>(parametri)->ikkuna;
  for (int i = 0; i < TAPAHTUMIA; ++i) {
    const int karsina = i * 3;
    const char kanava = Maaliluokka(karsina) ? 'N' : 'V';
    PostMessage(ikkuna, AIKA_TULI, static_cast<WPARAM>(kanava) << 16 | static_cast<WPARAM>(karsina),
                Lahetetty_Aika(karsina));
  }
  PostMessage(ikkuna, KAIKKI_LAHETETTY, 0, 0);
  return 0;
}

}  // namespace

// A reader thread posts 10 000 time events; the user-interface thread accepts
// them as they come. None is lost, none is applied twice.
TEST_F(Ajan_Kasittely, KaikkiAjatKasitellaanKerranKayttoliittymasaikeessa) {
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(30000, 110), 0);
  for (int luokka = 0; luokka < 100; ++luokka) {
    const int sarja = Uusi_Sarja(("S" + std::to_string(luokka)).c_str());
    ASSERT_GT(sarja, 0);
    if (luokka % 2 == 1) Piste(sarja, 5000, "V", 0, 36000000);
    for (int j = 0; j < 300; ++j) {
      const int k = Lisaa_Kilpailija(sarja, luokka * 300 + j + 1, "Testi", 0);
      ASSERT_EQ(k, luokka * 300 + j);
      K(k).Starttime = K10_00_00;
    }
  }
  ASSERT_EQ(Kilpailijoita_Varattu(), 30000);

  Vastaanotto saadut;
  saadut.kasitelty.assign(30000, 0);
  vastaanotto = &saadut;
  HWND ikkuna = Luo_Testi_Ikkuna("Ajanottoikkuna", Ajanoton_Proseduuri);
  ASSERT_TRUE(IsWindow(ikkuna));
  ikkunat_.push_back(ikkuna);
  Lahettaja lahettaja{ikkuna};
  HANDLE saie = CreateThread(nullptr, 0, Laheta_Ajat, &lahettaja, 0, nullptr);
  ASSERT_NE(saie, nullptr);

  // The thread's last message comes after all its times.
  MSG viesti;
  while (!saadut.valmis && GetMessage(&viesti, nullptr, 0, 0)) DispatchMessage(&viesti);
  EXPECT_EQ(WaitForSingleObject(saie, INFINITE), WAIT_OBJECT_0);
  CloseHandle(saie);
  pftest::Pump();
  vastaanotto = nullptr;

  EXPECT_EQ(saadut.muussa_saikeessa, 0);
  EXPECT_EQ(saadut.lajit[1], 5000);
  EXPECT_EQ(saadut.lajit[3], 5000);
  int muut = 0;
  for (int laji = 0; laji < TAPAHTUMALAJEJA; ++laji)
    if (laji != 1 && laji != 3) muut += saadut.lajit[laji];
  EXPECT_EQ(muut, 0);

  int virheita = 0;
  for (int k = 0; k < 30000 && virheita < 10; ++k) {
    const bool lahetetty = k % 3 == 0;
    const std::uint32_t aika = lahetetty ? static_cast<std::uint32_t>(Lahetetty_Aika(k)) : 0u;
    const bool maali = Maaliluokka(k);
    int valiaikoja = 0;
    for (const Aikatietue* t = K(k).Aikatietueet; t != nullptr; t = t->Seuraava) ++valiaikoja;
    const bool oikein = saadut.kasitelty[k] == (lahetetty ? 1 : 0) && K(k).Finishtime == (maali ? aika : 0u) &&
                        valiaikoja == (!maali && lahetetty ? 1 : 0) && Tietue(k, 5000, AT_VALIAIKA) == (maali ? 0u : aika);
    if (!oikein) {
      ++virheita;
      ADD_FAILURE() << "slot " << k << ": handled " << saadut.kasitelty[k] << ", finish " << K(k).Finishtime
                    << ", records " << valiaikoja;
    }
  }
}
