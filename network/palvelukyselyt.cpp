#include "network/palvelukyselyt.h"

#include "devices/kellolaitteet.h"
#include "racedata/tilarivi.h"
#include "platform/system.h"
#include "platform/winhttp.h"

namespace {

constexpr std::int32_t KAYNNISSA = 10;
// How often the state is looked at while the shutdown event is not set:
// closing from the user interface may only lower the state.
constexpr DWORD TILAN_TARKISTUS_MS = 50;

// The port of the thread's parameter; null for an index out of range.
Kellolaite* Kyselyn_Portti(void* parametri) {
  const int portti = parametri ? *static_cast<const int*>(parametri) : -1;
  if (portti < 0 || portti >= KELLOLAITTEITA) return nullptr;
  return &kellolaitteet[portti];
}

void Odota_Lopetusta(Kellolaite& p) {
  p.tila = KAYNNISSA;
  while (p.tila == KAYNNISSA) {
    if (!p.lopetus) break;
    if (WaitForSingleObject(p.lopetus, TILAN_TARKISTUS_MS) == WAIT_OBJECT_0) break;
  }
}

// What every poller lets go of as it ends; the session stays for the next opening.
void Paata_Kysely(Kellolaite& p) {
  Vapauta_Merkkivalo(p.valo.exchange(-1));
  if (p.http_yhteys) WinHttpCloseHandle(p.http_yhteys);
  p.http_yhteys = nullptr;
}

// A vendor service's poller; a port stopped for good (-2) ends in the state given.
DWORD Kysy_Palvelua(void* parametri, std::int32_t pysaytettyna) {
  Kellolaite* p = Kyselyn_Portti(parametri);
  if (!p || !p->http_yhteys) return 0;
  Odota_Lopetusta(*p);
  Paata_Kysely(*p);
  std::int32_t pysaytetty = -2;
  p->tila.compare_exchange_strong(pysaytetty, pysaytettyna);
  return 0;
}

}  // namespace

DWORD Lue_ChronoTrack_palvelua_saie(void* parametri) { return Kysy_Palvelua(parametri, -77); }

DWORD Lue_Emittiming_palvelua_saie(void* parametri) { return Kysy_Palvelua(parametri, 0); }

DWORD Laheta_Requesteja_Vantralle(void* parametri) {
  Kellolaite* p = Kyselyn_Portti(parametri);
  if (!p || !p->http) return 0;
  Odota_Lopetusta(*p);
  Paata_Kysely(*p);
  p->tila = -1;
  return 0;
}
