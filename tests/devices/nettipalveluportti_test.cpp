// Web-service ports (ChronoTrack service, Emit web service, cloud watch):
// opened against a service on 127.0.0.1, closed again, and the openings
// that fail.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

#include "devices/kellolaitteet.h"
#include "devices/porttien_avaus.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "network/pilvi.h"
#include "platform/profile.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"

namespace {

constexpr const char* VIRHEOTSIKKO = "Internet Error Message, continue anyhow?";

std::string Valon_Nimi(int valo) {
  char nimi[16] = {};
  Anna_Merkkivalon_Nimi(valo, nimi);
  return nimi;
}

// A polling thread that ends at once without running.
DWORD Heti_Paattyva_Kysely(void*) { return 3; }

class Nettipalveluportti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    pilvitila_ = pilvitila;
    pilviasetukset_ = pilviasetukset;
    Nollaa_Kellolaitteet();
    Vapauta_Merkkivalot();
  }
  void TearDown() override {
    for (int i = 0; i < KELLOLAITTEITA; ++i) Sulje_Portti(i);
    Aseta_Testilukija(nullptr);
    Nollaa_Kellolaitteet();
    Vapauta_Merkkivalot();
    pilvitila = pilvitila_;
    pilviasetukset = pilviasetukset_;
    Kisatesti::TearDown();
  }
  // A web-service port as the readers window leaves it: name, alias and the
  // service's address.
  static Kellolaite& Palveluportti(int portti, std::uint32_t osoite, const char* nimi) {
    Kellolaite& p = kellolaitteet[portti];
    std::snprintf(p.nimi, sizeof p.nimi, "%s", nimi);
    std::snprintf(p.asematunnus, sizeof p.asematunnus, "%s", "ASEMA7");
    p.osoite = sockaddr_in{};
    p.osoite.sin_family = AF_INET;
    p.osoite.sin_addr.s_addr = osoite;
    return p;
  }

  pftest::ScriptedResponder vastaaja_;
  std::uint32_t pilvitila_ = 0;
  Pilviasetukset pilviasetukset_;
};

struct Palvelu {
  int malli;
  int mallirivi;  // row of the model table
  const char* nimi;
  const char* valo;
};
constexpr Palvelu palvelut[] = {
    {459, 35, "Web service 1201", "Web serv"},
    {463, 34, "Emit service 88", "Emit ser"},
    {477, 48, "Pilvi", "Pilvi"},
};

TEST_F(Nettipalveluportti, PalveluAvautuuKyselyKayJaSulkeminenLopettaaSen) {
  // The cloud watch's settings are read already.
  pilvitila |= PILVITILA_ASETUKSET_LUETTU;
  Tcp_Laite palvelu;
  ASSERT_GT(palvelu.portti(), 0);
  for (const Palvelu& t : palvelut) {
    SCOPED_TRACE(t.malli);
    Kellolaite& p = Palveluportti(3, htonl(INADDR_LOOPBACK), t.nimi);
    p.puskuri = static_cast<char*>(std::malloc(16));  // an earlier opening's, which the service does not use
    p.TimeOut = 0;
    ASSERT_EQ(Avaa_Nettipalveluportti(t.malli, 3, palvelu.portti()), 0);
    EXPECT_EQ(p.tila, 10);
    EXPECT_EQ(Odota_Lukijan_Loppu(3, 0), -1);  // the polling thread runs
    EXPECT_EQ(p.Laitemalli, t.malli);
    EXPECT_EQ(p.mallirivi, t.mallirivi);
    EXPECT_EQ(p.porttinumero, palvelu.portti());
    EXPECT_EQ(p.TimeOut, 1000);
    EXPECT_NE(p.http, nullptr);
    EXPECT_NE(p.http_yhteys, nullptr);
    EXPECT_NE(p.lopetus, nullptr);
    EXPECT_EQ(p.pysaytys_tapahtumalla, 0u);
    EXPECT_EQ(p.puskuri, nullptr);
    EXPECT_EQ(p.kapasiteetti, 0u);
    EXPECT_EQ(p.soketti, INVALID_SOCKET);
    EXPECT_EQ(p.sarjaportti, INVALID_HANDLE_VALUE);
    EXPECT_EQ(p.yhteysliput & YHTEYS_SARJA, 0);
    const int valo = p.valo;
    ASSERT_GE(valo, 0);
    EXPECT_EQ(Valon_Nimi(valo), t.valo);
    EXPECT_EQ(Anna_Merkkivalo(valo), 3);

    // Closing ends the thread and lets go of all but the session.
    ASSERT_EQ(Sulje_Portti(3), 0);
    EXPECT_EQ(Odota_Lukijan_Loppu(3, 0), 0);
    EXPECT_EQ(p.tila, -1);
    EXPECT_EQ(p.valo, -1);
    EXPECT_EQ(Anna_Merkkivalo(valo), -1);
    EXPECT_EQ(p.http_yhteys, nullptr);
    EXPECT_EQ(p.lopetus, nullptr);
    EXPECT_NE(p.http, nullptr);
  }
  EXPECT_TRUE(vastaaja_.shown.empty()) << vastaaja_.Texts().front();
}

TEST_F(Nettipalveluportti, SuljettuPalveluAvataanUudelleenSamallaIstunnolla) {
  Tcp_Laite palvelu;
  Kellolaite& p = Palveluportti(0, htonl(INADDR_LOOPBACK), "Emit service 88");
  ASSERT_EQ(Avaa_Nettipalveluportti(463, 0, palvelu.portti()), 0);
  const HANDLE istunto = p.http;
  ASSERT_EQ(Sulje_Portti(0), 0);

  // Started again ("Jatka hommaa"): the same session, a new shutdown event and thread.
  ASSERT_EQ(Avaa_Nettipalveluportti(463, 0, palvelu.portti()), 0);
  EXPECT_EQ(p.http, istunto);
  EXPECT_EQ(p.tila, 10);
  EXPECT_NE(p.lopetus, nullptr);
  EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), -1);
  // Opening a port that still polls ends its earlier thread first.
  ASSERT_EQ(Avaa_Nettipalveluportti(463, 0, palvelu.portti()), 0);
  EXPECT_EQ(p.tila, 10);
  EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), -1);
  // Stopped by its state alone, as the readers window does, and started
  // again: the earlier shutdown event is closed, not left behind.
  p.tila = 0;
  ASSERT_EQ(Odota_Lukijan_Loppu(0, 10000), 1);
  const HANDLE aiempi = p.lopetus;
  ASSERT_NE(aiempi, nullptr);
  ASSERT_EQ(Avaa_Nettipalveluportti(463, 0, palvelu.portti()), 0);
  EXPECT_EQ(p.tila, 10);
  EXPECT_NE(p.lopetus, aiempi);
  EXPECT_FALSE(SetEvent(aiempi));
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// The user interface stops a web service by its state alone; the thread ends
// by itself and lets go of the light and the connection.
TEST_F(Nettipalveluportti, TilanLaskuLopettaaKyselyn) {
  pilvitila |= PILVITILA_ASETUKSET_LUETTU;
  struct Tapaus {
    int malli;
    int asetettu;
    int lopussa;
  } tapaukset[] = {
      {459, -1, -1}, {459, -2, -77}, {463, 0, 0}, {463, -2, 0}, {477, 0, -1},
  };
  Tcp_Laite palvelu;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.malli) + " " + std::to_string(t.asetettu));
    Kellolaite& p = Palveluportti(5, htonl(INADDR_LOOPBACK), "Palvelu");
    ASSERT_EQ(Avaa_Nettipalveluportti(t.malli, 5, palvelu.portti()), 0);
    const int valo = p.valo;
    p.tila = t.asetettu;
    ASSERT_EQ(Odota_Lukijan_Loppu(5, 10000), 1);
    EXPECT_EQ(p.tila, t.lopussa);
    EXPECT_EQ(p.valo, -1);
    EXPECT_EQ(Anna_Merkkivalo(valo), -1);
    EXPECT_EQ(p.http_yhteys, nullptr);
    ASSERT_EQ(Sulje_Portti(5), 0);
  }
}

// A service that does not answer is the poller's to report: opening waits on
// no socket, so the screen never stops for it.
TEST_F(Nettipalveluportti, PalveluJokaEiVastaaAvataanOdottamatta) {
  Suljettu_Tcp_Portti suljettu;
  ASSERT_GT(suljettu.portti(), 0);
  vastaaja_.shown.clear();
  Kellolaite& p = Palveluportti(2, htonl(INADDR_LOOPBACK), "Web service 1201");
  ASSERT_EQ(Avaa_Nettipalveluportti(459, 2, suljettu.portti()), 0);
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(p.tila, 10);
  EXPECT_NE(p.http_yhteys, nullptr);
  Sulje_Portti(2);
  EXPECT_EQ(Odota_Lukijan_Loppu(2, 0), 0);
  EXPECT_EQ(p.http_yhteys, nullptr);
}

TEST_F(Nettipalveluportti, TavoittamatonPalveluAnnetaanYhteysvirheena) {
  struct Tapaus {
    const char* selite;
    std::uint32_t osoite;
    int portti;
  } tapaukset[] = {
      {"the name was never resolved", htonl(INADDR_ANY), 80},
      {"the port is out of range", htonl(INADDR_LOOPBACK), 70000},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.selite);
    vastaaja_.shown.clear();
    Kellolaite& p = Palveluportti(2, t.osoite, "Web service 1201");
    ASSERT_EQ(Avaa_Nettipalveluportti(459, 2, t.portti), -1);
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].caption, VIRHEOTSIKKO);
    EXPECT_EQ(vastaaja_.shown[0].text.rfind("WinHttpConnect(); ", 0), 0u) << vastaaja_.shown[0].text;
    EXPECT_NE(vastaaja_.shown[0].text.find("device/action:ASEMA7"), std::string::npos);
    // Nothing of the opening is left: the slot is free.
    EXPECT_EQ(p.tila, -4);
    EXPECT_EQ(Vapaa_Laitepaikka(), 0);
    EXPECT_EQ(Odota_Lukijan_Loppu(2, 0), 0);
    EXPECT_EQ(p.valo, -1);
    EXPECT_EQ(Anna_Merkkivalo(0), -1);
    EXPECT_EQ(p.http_yhteys, nullptr);
    EXPECT_EQ(p.lopetus, nullptr);
  }
}

TEST_F(Nettipalveluportti, KyselyJokaEiKaynnistySiivotaan) {
  Tcp_Laite palvelu;
  Kellolaite& p = Palveluportti(1, htonl(INADDR_LOOPBACK), "Web service 1201");
  Aseta_Testilukija(Heti_Paattyva_Kysely);
  EXPECT_EQ(Avaa_Nettipalveluportti(459, 1, palvelu.portti()), -7);
  EXPECT_LT(p.tila, 0);
  EXPECT_EQ(p.valo, -1);
  EXPECT_EQ(Anna_Merkkivalo(0), -1);
  EXPECT_EQ(p.http_yhteys, nullptr);
  EXPECT_EQ(p.lopetus, nullptr);
  EXPECT_EQ(Odota_Lukijan_Loppu(1, 0), 0);
}

TEST_F(Nettipalveluportti, MuutaMalliaTaiPorttiaEiAvataPalveluna) {
  Tcp_Laite palvelu;
  // A tag reader running on the slot is not touched by a wrong call.
  Kellolaite& p = Palveluportti(0, htonl(INADDR_LOOPBACK), "Tagien lukija");
  ASSERT_EQ(Avaa_TCP_Portti(452, 0, palvelu.portti()), 0);
  ASSERT_TRUE(palvelu.Hyvaksy());
  ASSERT_GT(p.tila, 0);
  const int valo = p.valo;
  EXPECT_EQ(Avaa_Nettipalveluportti(452, 0, palvelu.portti()), -7);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "CreateThread do not started");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Open TCP/IP-port fails");
  EXPECT_GT(p.tila, 0);
  EXPECT_EQ(p.Laitemalli, 452);
  EXPECT_EQ(p.valo, valo);
  EXPECT_EQ(Odota_Lukijan_Loppu(0, 0), -1);
  EXPECT_EQ(p.http, nullptr);

  EXPECT_EQ(Avaa_Nettipalveluportti(459, -1, palvelu.portti()), -1);
  EXPECT_EQ(Avaa_Nettipalveluportti(459, KELLOLAITTEITA, palvelu.portti()), -1);
  EXPECT_EQ(vastaaja_.shown.size(), 1u);
}

TEST_F(Nettipalveluportti, PilvivahtiLukeePilviasetuksetKerran) {
  ASSERT_TRUE(WritePrivateProfileString("Vantra_live", "Palvelin", "pilvi.testi.example", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("Vantra_live", "hakumaski", "hae.php", ini_polku));
  pilvitila = 0;
  std::snprintf(pilviasetukset.Palvelin, sizeof pilviasetukset.Palvelin, "%s", "ei luettu");
  Tcp_Laite palvelu;
  Palveluportti(4, htonl(INADDR_LOOPBACK), "Pilvi");
  ASSERT_EQ(Avaa_Nettipalveluportti(477, 4, palvelu.portti()), 0);
  EXPECT_STREQ(pilviasetukset.Palvelin, "pilvi.testi.example");
  EXPECT_STREQ(pilviasetukset.hakumaski, "hae.php");
  EXPECT_NE(pilvitila & PILVITILA_ASETUKSET_LUETTU, 0u);
  ASSERT_EQ(Sulje_Portti(4), 0);

  // Read once: a later opening keeps what the cloud dialog may have changed.
  std::snprintf(pilviasetukset.Palvelin, sizeof pilviasetukset.Palvelin, "%s", "muutettu");
  ASSERT_EQ(Avaa_Nettipalveluportti(477, 4, palvelu.portti()), 0);
  EXPECT_STREQ(pilviasetukset.Palvelin, "muutettu");
  // Only the cloud watch reads them.
  ASSERT_EQ(Sulje_Portti(4), 0);
  pilvitila = 0;
  ASSERT_EQ(Avaa_Nettipalveluportti(459, 4, palvelu.portti()), 0);
  EXPECT_STREQ(pilviasetukset.Palvelin, "muutettu");
  EXPECT_TRUE(vastaaja_.shown.empty());
}

}  // namespace
