// End to end: a race opened from its race file by the program's start-up, a
// tag reader on TCP (a race|result decoder or a Trident, simulated on
// 127.0.0.1) giving the tag passings at the finish. Each passing finds its
// competitor by the Tag field and is recorded at once as the finish time; the
// class's result list is then printed to a print file and read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/tulostus.h"
#include "results/tuloslistat.h"
#include "support/laitesimulaattori.h"
#include "laitteet_e2e/ohjelmatesti.h"

namespace {

constexpr std::int32_t KLO_10 = 10 * 3'600'000;

struct Osallistuja {
  int numero;
  const char* nimi;
  const char* tunniste;
};
// Slot order = bib order; the tags are what the reader sends.
const Osallistuja osallistujat[] = {
    {1, "Aalto Antti", "100000104711"},
    {2, "Berg Bertil", "100000104712"},
    {3, "Carlsson Carl", "100000104713"},
};

// A reader model, its [Kellolaite_n] name and one passing line of it (time
// of day in hundredths, as both readers give it).
struct Lukijamalli {
  int malli;
  const char* nimi;
  std::string (*rivi)(int jarjestys, const char* tunniste, int h, int m, int s, int sadasosat);
};
// Sequence; tag; a field not read; "hh:mm:ss.fff".
std::string Dekooderin_Rivi(int jarjestys, const char* tunniste, int h, int m, int s, int sadasosat) {
  char aika[16];
  std::snprintf(aika, sizeof aika, "%02d:%02d:%02d.%03d", h, m, s, sadasosat * 10);
  return std::to_string(jarjestys) + ";" + tunniste + ";1;" + aika + "\r\n";
}
// "aa", channel characters "00" (code 0), 12 tag characters, 10 not read,
// hhmmss and hexadecimal hundredths.
std::string Tridentin_Rivi(int, const char* tunniste, int h, int m, int s, int sadasosat) {
  char aika[16];
  std::snprintf(aika, sizeof aika, "%02d%02d%02d%02X", h, m, s, sadasosat);
  return std::string("aa00") + tunniste + std::string(10, '.') + aika + "\r\n";
}
const Lukijamalli lukijamallit[] = {
    {464, "race|result, Decoder", Dekooderin_Rivi},
    {466, "Trident, tag-reader", Tridentin_Rivi},
};

class Tunnisteet_Maaliin : public e2e::Ohjelmatesti, public ::testing::WithParamInterface<Lukijamalli> {
 protected:
  void SetUp() override {
    e2e::Ohjelmatesti::SetUp();
    sivu_ = Sivu;
    tulostusrivi_ = tulostusrivi;
    // The page heading's date is the PC's: the test's day.
    paivamaarat_sisainen::lue_paikallisaika = e2e::Lue_Testikello;
  }
  void TearDown() override {
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    Nollaa_Tulostintila();
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    if (tulostustiedosto) std::fclose(tulostustiedosto);
    tulostustiedosto = nullptr;
    Sivu = sivu_;
    tulostusrivi = tulostusrivi_;
    paivamaarat_sisainen::lue_paikallisaika = paivamaarat_sisainen::Lue_Pc_Aika;
    e2e::Ohjelmatesti::TearDown();
  }

  // One class ranked by time, its three competitors started at 10:00:00, each with a tag.
  void Tee_Kisatiedosto() {
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    const int sarja = Tee_Testisarja("H21");
    ASSERT_EQ(sarja, 1);
    sarjat[sarja].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[sarja].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    for (const Osallistuja& o : osallistujat) {
      const int k = Lisaa_Kilpailija(sarja, o.numero, o.nimi, 0);
      ASSERT_EQ(k, o.numero - 1);
      kilpailijat[k]->Starttime = KLO_10;
      char koodi[16];
      std::snprintf(koodi, sizeof koodi, "%s", o.tunniste);
      ASSERT_GT(Pakkaa_Tunnistin(kilpailijat[k]->Tag, koodi, static_cast<int>(std::strlen(koodi))), 0);
    }
    ASSERT_EQ(Tallenna_Kisatiedosto(nullptr, Polku("kisa.dat").c_str(), 0), 3);
    Vapauta_Testitaulut();
  }

  // The reader on port 1 with its passings recorded at once; a passing of
  // code 0 is the finish channel's.
  void Tee_Asetukset(int tcp_portti) {
    Kirjoita_Ini(
        "[Oletus]\r\nStartup=0\r\nTunnisteautomaatti=1\r\n"
        "[Maali]\r\nPortti=N1\r\n"
        "[Aikakanavat]\r\nOletus=1\r\n"
        "[Kellolaite_1]\r\nLaitemalli=" + std::to_string(GetParam().malli) + "; " + GetParam().nimi +
        "\r\nTCPIP=127.0.0.1:" + std::to_string(tcp_portti) +
        "\r\nTunnisteautomaatti=1\r\nTuplaesto=0\r\nLimit=0\r\nOffset_ms=0\r\n");
  }

  void Kaynnista_Kisapaiva() {
    ASSERT_NO_FATAL_FAILURE(Tee_Kisatiedosto());
    ASSERT_GT(lukija_.portti(), 0);
    Tee_Asetukset(lukija_.portti());
    ASSERT_EQ(Kaynnista(Polku("kisa.dat")), 0);
    ASSERT_TRUE(IsWindow(paaikkuna));
    ASSERT_TRUE(lukija_.Hyvaksy()) << "the program connects to the reader";
    ASSERT_EQ(kellolaitteet[0].Laitemalli, GetParam().malli);
    ASSERT_GT(kellolaitteet[0].tila.load(), 0) << "the reader's thread runs";
  }

  static bool Maalissa(int karsina, std::int32_t aika) {
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    return k != nullptr && static_cast<std::int32_t>(k->Finishtime) == aika;
  }

  // The class's result list printed to a print file; its lines.
  std::vector<std::string> Tulosta_Sarja() {
    const std::string polku = Polku("tuloste.txt");
    Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
    Sivu = 64;
    tulostustiedosto = std::fopen(polku.c_str(), "wb");
    EXPECT_NE(tulostustiedosto, nullptr);
    if (!tulostustiedosto) return {};
    std::memcpy(rivinloppu, "\r\n", 3);
    rivinlopun_pituus = 2;
    const std::int16_t sarjalista[] = {1, -1};
    Tulosta_Tuloslistat(sarjalista, 1);
    if (tulostustiedosto) std::fflush(tulostustiedosto);
    return Jaa_Riveiksi(Lue_Tiedosto(polku));
  }

  Tcp_Laite lukija_;  // the tag reader
  int sivu_ = 0;
  int tulostusrivi_ = 0;
};

TEST_P(Tunnisteet_Maaliin, TunnistelukijanOhituksetMaaliajoiksiJaTuloslistalleSijoitettuina) {
  ASSERT_NO_FATAL_FAILURE(Kaynnista_Kisapaiva());
  e2e::testikello = KLO_10 + 34 * 60'000;
  // Carlsson first, then a tag nobody carries, Aalto, and Berg last; the
  // last line comes split over two blocks.
  const auto rivi = GetParam().rivi;
  const std::string ohitukset = rivi(1, "100000104713", 10, 31, 5, 12) + rivi(2, "555555555555", 10, 31, 50, 0) +
                                rivi(3, "100000104711", 10, 32, 40, 56) + rivi(4, "100000104712", 10, 33, 10, 90);
  const std::size_t jako = ohitukset.size() - 12;
  ASSERT_TRUE(lukija_.Kirjoita(ohitukset.substr(0, jako)));
  ASSERT_TRUE(Pumppaa_Kunnes([] { return Maalissa(2, 37'865'120) && Maalissa(0, 37'960'560); }))
      << "the first two finishes";
  ASSERT_TRUE(lukija_.Kirjoita(ohitukset.substr(jako)));
  ASSERT_TRUE(Pumppaa_Kunnes([] { return Maalissa(1, 37'990'900); })) << "the line completed by the next block";

  // The results in the class's tenths, cut down.
  struct Odotettu {
    int karsina;
    std::int32_t tulos;
    int sija;
  } odotetut[] = {{0, 1'960'500, 2}, {1, 1'990'900, 3}, {2, 1'865'100, 1}};
  for (const Odotettu& o : odotetut) {
    const Kilpailija* k = Kilpailija_Paikassa(o.karsina);
    ASSERT_NE(k, nullptr) << o.karsina;
    EXPECT_EQ(k->Totaltime, o.tulos) << o.karsina;
    EXPECT_EQ(k->Rank, o.sija) << o.karsina;
  }
  EXPECT_EQ(Kilpailijoita_Varattu(), 3) << "the unknown tag adds nobody";

  // The printed list: the page heading, the column heading, the class and
  // its three in finish order with their gaps to the winner.
  const std::vector<std::string> odotettu = {
      "                                               T U L O K S E T        13.6.2026",
      "                                               ---------------            10:34",
      "",
      "Sija Nimi                     Seura                      Loppuaika          Ero",
      "",
      "     H21",
      "     ===",
      "",
      "  1. Carlsson Carl                                         31.05,1",
      "  2. Aalto Antti                                           32.40,5       1.35,4",
      "  3. Berg Bertil                                           33.10,9       2.05,8",
      "\f",  // the sheet ends
  };
  EXPECT_EQ(Tulosta_Sarja(), odotettu);
}

INSTANTIATE_TEST_SUITE_P(Lukijat, Tunnisteet_Maaliin, ::testing::ValuesIn(lukijamallit),
                         [](const ::testing::TestParamInfo<Lukijamalli>& i) {
                           return "Malli" + std::to_string(i.param.malli);
                         });

}  // namespace
