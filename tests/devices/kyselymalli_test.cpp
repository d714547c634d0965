// Query templates filled for a web-service port: every macro, the device
// defaults when there is no port, the refused templates, and typed values
// percent-encoded so that they cannot change the query.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "devices/kellolaitteet.h"
#include "devices/kyselymalli.h"
#include "platform/profile.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"

namespace {

class Kyselymalli : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    oletukset_ = oletuslaite;
    nettiaikaero_ = nettiaikaero;
    Nollaa_Kellolaitteet();
    sarjat[0].Racedate_Year = 2024;
    sarjat[0].Racedate_Month = 6;
    sarjat[0].Racedate_Day = 5;
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, "SM24", sizeof sarjat[0].Class);
    Kellolaite& p = kellolaitteet[PORTTI];
    std::snprintf(p.asematunnus, sizeof p.asematunnus, "%s", "ST12");
    p.ViimeksiSaatuNro = 41;
    p.ViimeksiSaatuAika = 37230500;  // 10:20:30.5
    p.Suodata_aikaisemmat = 3600000;
    p.tila = 0;
    nettiaikaero = -3600000;
  }
  void TearDown() override {
    Nollaa_Kellolaitteet();
    oletuslaite = oletukset_;
    nettiaikaero = nettiaikaero_;
    viimeisin_tunnus[0] = 0;
    Kisatesti::TearDown();
  }
  // The template stored as [Testi] Query, filled for the port.
  static std::string Tayta(const char* malli, int portti, int* tulos = nullptr) {
    WritePrivateProfileString("Testi", "Query", malli, ini_polku);
    char kohde[KYSELYN_KOKO] = "";
    const int n = Tayta_Kyselymalli(kohde, portti, "Testi", "Query");
    if (tulos) *tulos = n;
    return n < 0 ? "(" + std::to_string(n) + ")" : std::string(kohde);
  }
  static constexpr int PORTTI = 3;
  Laiteasetukset oletukset_{};
  int nettiaikaero_ = 0;
};

struct Makrotapaus {
  const char* malli;
  const char* odotettu;
};

TEST_F(Kyselymalli, EveryMacroOfAPort) {
  const Makrotapaus tapaukset[] = {
      {"/q?d=$TODAY$&x=1", "/q?d=2024-06-05&x=1"},
      {"/q?d=$DATE$&x=1", "/q?d=20240605&x=1"},
      {"/q?id=$DEVID$&x=1", "/q?id=ST12&x=1"},
      {"/q?t=$TIME$&x=1", "/q?t=10%3A20%3A30&x=1"},
      {"/q?t=$NORWAYTIME$&x=1", "/q?t=09%3A20%3A30&x=1"},
      {"/q?s=$SEQ$&x=1", "/q?s=41&x=1"},
      {"/q?s=$LAST$&x=1", "/q?s=42&x=1"},
      {"/q?k=$KISA$&x=1", "/q?k=SM24&x=1"},
      {"/q?k=$KAUSI$&x=1", "/q?k=2024&x=1"},
      // Names are prefixes, any case; the first row that begins with the name wins.
      {"/q?a=$devid$&b=$T$&c=$NOR$", "/q?a=ST12&b=2024-06-05&c=09%3A20%3A30"},
      {"/q?a=$TI$&b=$K$&c=$KA$&d=$L$", "/q?a=10%3A20%3A30&b=SM24&c=2024&d=42"},
      // Not a macro, or a name above 30 characters: kept as it stands.
      {"/q?a=$PRICE$&b=$LAST$", "/q?a=$PRICE$&b=42"},
      {"/q?a=$DEVIDDEVIDDEVIDDEVIDDEVIDDEVID1$&b=$SEQ$", "/q?a=$DEVIDDEVIDDEVIDDEVIDDEVIDDEVID1$&b=41"},
      {"emitphp/get_stream.php?Y=$DEVID$&time=$TODAY$ &Mmin=$LAST$&limit=20",
       "emitphp/get_stream.php?Y=ST12&time=2024-06-05 &Mmin=42&limit=20"},
  };
  for (const Makrotapaus& t : tapaukset) EXPECT_EQ(Tayta(t.malli, PORTTI), t.odotettu) << t.malli;
}

TEST_F(Kyselymalli, TimesFromTheTimeWindowAndTheEmitDifference) {
  Kellolaite& p = kellolaitteet[PORTTI];
  p.ViimeksiSaatuAika = 0;  // nothing yet: the start of the time window
  EXPECT_EQ(Tayta("/q?t=$TIME$&n=$NORWAYTIME$", PORTTI), "/q?t=01%3A00%3A00&n=00%3A00%3A00");
  nettiaikaero = 7200000;
  EXPECT_EQ(Tayta("/q?t=$TIME$&n=$NORWAYTIME$", PORTTI), "/q?t=01%3A00%3A00&n=03%3A00%3A00");
  nettiaikaero = -3599000;
  EXPECT_EQ(Tayta("/q?n=$NORWAYTIME$&x=1", PORTTI), "/q?n=00%3A00%3A01&x=1");
}

// A race whose date is not set yet asks for today's events.
TEST_F(Kyselymalli, UnsetPartsOfTheRaceDateAreToday) {
  const int vuosi = tanaan_vuosi, kuukausi = tanaan_kuukausi, paiva = tanaan_paiva;
  tanaan_vuosi = 2026;
  tanaan_kuukausi = 12;
  tanaan_paiva = 17;
  sarjat[0].Racedate_Year = 0;
  sarjat[0].Racedate_Month = 0;
  sarjat[0].Racedate_Day = 0;
  EXPECT_EQ(Tayta("/q?d=$TODAY$&e=$DATE$&k=$KAUSI$", PORTTI), "/q?d=2026-12-17&e=20261217&k=2026");
  sarjat[0].Racedate_Month = 3;
  EXPECT_EQ(Tayta("/q?d=$TODAY$&x=1", PORTTI), "/q?d=2026-03-17&x=1");
  tanaan_vuosi = vuosi;
  tanaan_kuukausi = kuukausi;
  tanaan_paiva = paiva;
}

TEST_F(Kyselymalli, WithoutAPortTheDefaultsAndTheAliasBeingSetUp) {
  std::snprintf(viimeisin_tunnus, sizeof viimeisin_tunnus, "%s", "UUSI7");
  oletuslaite.ViimeksiSaatuNro = 9;
  oletuslaite.ViimeksiSaatuAika = 0;
  oletuslaite.Suodata_aikaisemmat = 45296000;  // 12:34:56
  EXPECT_EQ(Tayta("/q?id=$DEVID$&t=$TIME$&s=$SEQ$&l=$LAST$", -1), "/q?id=UUSI7&t=12%3A34%3A56&s=9&l=10");
}

TEST_F(Kyselymalli, TypedValuesArePercentEncoded) {
  // The operator's alias with '&', ' ', '=' and a letter of the code page.
  std::snprintf(kellolaitteet[PORTTI].asematunnus, sizeof kellolaitteet[PORTTI].asematunnus, "%s", "A&B C=Ä~");
  EXPECT_EQ(Tayta("/q?id=$DEVID$&from=$LAST$", PORTTI), "/q?id=A%26B%20C%3D%C3%84~&from=42");
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "K/1?#€", sizeof sarjat[0].Class);
  EXPECT_EQ(Tayta("kausi=$KAUSI$&kisa=$KISA$&seq=$LAST$", PORTTI), "kausi=2024&kisa=K%2F1%3F%23%E2%82%AC&seq=42");
}

TEST_F(Kyselymalli, RefusedTemplates) {
  int tulos = 0;
  EXPECT_EQ(Tayta("/q?a=$LAST", PORTTI, &tulos), "(-2)");
  EXPECT_EQ(Tayta("/q?a=$LAST$&b=$", PORTTI, &tulos), "(-2)");
  EXPECT_EQ(Tayta("/q?a=1234", PORTTI, &tulos), "(-1)");  // 9 characters
  EXPECT_EQ(Tayta("/q?a=12345", PORTTI, &tulos), "/q?a=12345");
  EXPECT_EQ(tulos, 10);
  // Missing key: the text in the buffer is the template.
  char kohde[KYSELYN_KOKO] = "/q?seq=$SEQ$";
  EXPECT_EQ(Tayta_Kyselymalli(kohde, PORTTI, "Testi", "EiOle"), 9);
  EXPECT_STREQ(kohde, "/q?seq=41");
  kohde[0] = 0;
  EXPECT_EQ(Tayta_Kyselymalli(kohde, PORTTI, "Testi", "EiOle"), -1);
  const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
  EXPECT_NE(loki.find("Missing Query definition Testi"), std::string::npos) << loki;
  EXPECT_NE(loki.find("Macro delimiter error ($) $LAST"), std::string::npos) << loki;
}

TEST_F(Kyselymalli, AQueryThatDoesNotFitIsRefused) {
  // 127 characters of '$KISA$' macros, each value nine times its length encoded.
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "€€€€€€€€", sizeof sarjat[0].Class);
  std::string malli;
  while (malli.size() + 6 <= 127) malli += "$KISA$";
  int tulos = 0;
  EXPECT_EQ(Tayta(malli.c_str(), PORTTI, &tulos), "(-3)");
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "€", sizeof sarjat[0].Class);
  EXPECT_EQ(Tayta(malli.c_str(), PORTTI, &tulos).size(), 21u * 9u);
}

}  // namespace
