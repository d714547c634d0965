// WEBSERVICE_PARAM: the settings page of one web-service port (the
// ChronoTrack service 459, the Emit web service 463, the cloud-watch device
// 477), or of the device defaults for a connection being set up.
#pragma once
#include "platform/types.h"

// Controls.
enum {
  WSP_OFFSET = 6201,    // "Aikaan lisättävä vakio"
  WSP_LIMIT,            // time window, whole seconds
  WSP_TUPLAESTO,        // duplicate window as stored
  WSP_ERIAJAT,          // separate-passing interval, whole seconds
  WSP_KANAVA,           // default channel
  WSP_VAKIOKANAVA,      // "Käytä tätä aikakanavaa, ei POST-CODEA"
  WSP_SAANNOT,          // "Käsittelysäännöillä"
  WSP_ROSKIIN,          // "Roskiin"
  WSP_LUKUAIKA,         // "Tunnistinluvun aika käytetään"
  WSP_NRONKAYTTO,       // "Laitteella saatua ID-tietoa käytetään" (shown only)
  WSP_AUTOMATCH,        // "Hyväksy aika automaattisesti(automatch)"
  WSP_AUTOVALI,
  WSP_AUTOMAALI,
  WSP_AJOKIELTO,
  WSP_NAYTAKAIKKI,
  WSP_KELLOLOKI,
  WSP_POLLING,          // ms
  WSP_NUMERO,           // "Viimeinen tapahtuman numero"
  WSP_AIKALEIMA,        // "Viimeinen tapahtuman aikaleima"
  WSP_AIKAISIN,
  WSP_MYOHAISIN,
  WSP_AIKAERO,          // [Emittiming] TimeDiff
  WSP_TUNNUS,           // "Laitteen sarjanumero(StationAlias)"
  WSP_LUKIJAT,          // the service's reader section
  WSP_STATUSAIKA,       // "Viimeisen statussanoman aikaleima"
  WSP_TAYTETTY,         // the query filled for this port (read-only)
  WSP_KYSELY,           // the query template
  WSP_PAIVA,            // "Kisan pitopäivä:"
  WSP_HYVAKSY,          // "&Hyväksy ja poistu"
  WSP_POISTU,           // "&Poistu"
  WSP_ALKUTILANNE,      // "&Alkutilanne"
};

// Modal, the argument n: a port index, or -(model code) when the device
// defaults are edited for a connection being set up. Ends with 1 when
// accepted, 0 otherwise; the close box stores too, "&Poistu" and Escape do not.
INT_PTR DlgWebserviceParam(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Fills the page from the port (n >= 0) or the defaults, whose model code
// becomes -n.
void Nayta_Nettipalvelun_Asetukset(HWND dialogi, int n);
// Stores the page into the port or the defaults and their INI sections (not
// the port's own section, which the port writer keeps).
void Talleta_Nettipalvelun_Asetukset(HWND dialogi, int n);
// Empties the list and adds every key of the section as "key=value"; the
// number of rows. A section without keys leaves the list as it was: 0.
int Listaa_Osion_Avaimet(HWND dialogi, int lista, const char* osio);

// Its template.
void Rekisteroi_Nettipalvelusivu();

// The service's INI section by model: "ChronoTrack", "Emittiming",
// "CloudWatch"; any other model "outolaite".
const char* Nettipalvelun_Osio(int malli);
// The reader section: "EmitwebReaders" for 463, "ChronoTrackReaders" for 459;
// null for any other model.
const char* Lukijaosio(int malli);
// The query template used while the section has no `Query`; null for a
// model without one.
const char* Oletuskysely(int malli);
