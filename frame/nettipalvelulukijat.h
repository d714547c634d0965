// Readers of the two web services with a station alias (ChronoTrack
// service 459, Emit web service 463): adding a reader to the race as a new
// port, removing and stopping readers, and the race date typed in the
// readers windows.
#pragma once
#include <cstdint>
#include <string>

constexpr int LUKIJAT_CHRONOTRACK = 459;
constexpr int LUKIJAT_EMIT = 463;

// What the readers window's boxes hold when a reader is added.
struct Uusi_Lukija {
  int malli;                  // LUKIJAT_CHRONOTRACK or LUKIJAT_EMIT
  const char* osoite;         // "Web-palvelun osoite"
  const char* tunnus;         // station alias / Emit serial number
  std::int32_t viimeisin_nro;
  std::int32_t viimeisin_aika;  // ms
  std::int32_t aikaisin;        // ms after midnight
  std::int32_t myohaisin;
  const char* kanava;         // the channel box
  bool vakiokanava;           // "Käytä tätä aikakanavaa ..."
  std::int32_t kyselyvali;    // "Kyselyväli ms."
};

// Adds the reader as a new port in state 0 marked for starting, and writes
// its row into the service's reader section. The port index, or -1 with the
// status-line message in viesti.
int Lisaa_Nettipalvelulukija(const Uusi_Lukija& lukija, std::string& viesti);

// Removes a stopped reader (state -1). 0, or -1 with the message in viesti.
int Poista_Nettipalvelulukija(int portti, int malli, std::string& viesti);

// Stops the running readers of the model (valittu -1: all, else only that
// port): ChronoTrack ports get state 0, Emit ports -2. The number stopped.
int Pysayta_Nettipalvelulukijat(int malli, int valittu);

// "dd.mm.yyyy" (also "d.m.yyyy", any separator; "yyyy-mm-dd") into the race header: day 1..31, month
// 1..12, year 2001..2030; a part outside its range leaves that part as it was.
void Aseta_Kisapaiva_Tekstista(const char* teksti);

// ---- The readers windows WEB_SERVICE (ChronoTrack) and WEB_SERVICE_EMIT ----
#include "platform/types.h"

constexpr int NPL_OSOITE = 6101;        // "Web-palvelun osoite"
constexpr int NPL_KYSELY = 6102;        // the query template
constexpr int NPL_KYSELYVALI = 6103;    // "Kyselyväli ms."
constexpr int NPL_PAIVA = 6104;         // "Kisan pitopäivä:"
constexpr int NPL_AIKAISIN = 6105;
constexpr int NPL_MYOHAISIN = 6106;
constexpr int NPL_KANAVA = 6107;
constexpr int NPL_VAKIOKANAVA = 6108;
constexpr int NPL_TUNNUS = 6109;
constexpr int NPL_NUMERO = 6110;
constexpr int NPL_AIKA = 6111;
constexpr int NPL_TUNNETUT = 6112;      // known readers: the reader section
constexpr int NPL_AKTIIVISET = 6113;    // active readers: the open ports
constexpr int NPL_LISAA = 6114;
constexpr int NPL_STOPPAA = 6115;
constexpr int NPL_POISTA_AKTIIVINEN = 6116;
constexpr int NPL_POISTA_TUNNETTU = 6117;
constexpr int NPL_SULJE = 6118;
constexpr int NPL_TILA = 6119;          // the window's status line
constexpr int NPL_TESTIKERUU = 6120;
constexpr int NPL_KAYNNISTA = 6121;     // "&Käynnistä tapahtumien haku"
constexpr int NPL_AIKAJARJESTYS = 6122; // events in time order (the defaults' Synkronoi bit)
constexpr int NPL_SAAPUMISJARJESTYS = 6123;
constexpr int NPL_AIKAERO = 6124;       // Emit: "Web-palvelun aikaero:" ([Emittiming] TimeDiff)
constexpr int NPL_ALKUAIKA = 6125;      // Emit: the time the service is asked from
constexpr int NPL_SKRIPTI = 6126;       // Emit: "&Näytä skripti"
constexpr int NPL_RIVIT = 6127;         // a row per port

// A polling thread's notice to the open readers window, posted (never sent,
// the window may be waiting for the thread): WM_COMMAND with wParam =
// (port << 16) | NPL_ILMOITUS and lParam the time of its newest event.
constexpr int NPL_ILMOITUS = 701;
// Timers of the window: the coalesced repaint of the rows, and the pause
// after each Emit reader stopped.
constexpr UINT_PTR NPL_RIVIAJASTIN = 1;
constexpr UINT_PTR NPL_PYSAYTYSAJASTIN = 2;

// The open readers window, either one; null when none.
extern HWND nettipalveluikkuna;
INT_PTR DlgWebService(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgWebServiceEmit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
void Rekisteroi_Nettipalvelulukijoiden_Dialogit();
