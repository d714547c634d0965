// The cloud service, as the timing core sees it.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

// State word of the cloud service.
extern std::uint32_t pilvitila;
// Bit 0: the settings have been read.
constexpr std::uint32_t PILVITILA_ASETUKSET_LUETTU = 1u << 0;
// Bit 4: export over HTTPS on (off: messages go to the relay program).
constexpr std::uint32_t PILVITILA_HTTPS_VIENTI = 1u << 4;
// Bit 6: the HTTPS session is open.
constexpr std::uint32_t PILVITILA_ISTUNTO_AUKI = 1u << 6;
// Bit 9: trace on; every step of the transfers is logged.
constexpr std::uint32_t PILVITILA_JALJITYS = 1u << 9;
// Bit 10: internal mode.
constexpr std::uint32_t PILVITILA_SISAINEN = 1u << 10;
// Bit 11: the moose-sports service, whose start and finish notices go to the
// relay program.
constexpr std::uint32_t PILVITILA_VALITYSOHJELMAAN = 1u << 11;

// Settings of section [Vantra_live].
struct Pilviasetukset {
  int Tyyppi = 0;  // 5: the moose-sports service through the relay program
  char Palvelin[64] = "";
  int Portti = 51440;        // the relay program's TCP port
  int CoolingTime = 10000;   // ms after a refused POST
  int Wait = 2000;           // ms of rest after a run of POSTs; a full queue's wait
  int Continous = 70;        // POSTs in a row before a rest (rests after this + 1)
  int MaxBlockSize = 32;     // kB (1000 bytes) of one POST body
  int MaxListSize = 128;     // slots of the export queue
  char hakumaski[128] = "haexml.php";
  char vientimaski[64] = "viexml.php";
  char program[261] = "C:\\Vantra\\Pilvari.exe";
  int Trace = 0;
  int Last = 0;
  // The service's HTTPS port, and a CA file trusted besides the system's store.
  int HttpsPortti = 443;
  char Varmenne[261] = "";
};
extern Pilviasetukset pilviasetukset;
// The cloud service's host when [Vantra_live] Palvelin is not set.
extern const char* const PILVIPALVELUN_OLETUSPALVELIN;

// Cloud export on: the sending path hands its messages to Jonota_Vantralle.
// Written by the user-interface thread, read by any.
extern std::atomic<bool> pilvivienti;
// The cloud link's indicator-light slot; -1 none.
extern std::atomic<int> pilvivalo;
// The cloud service dialog while it is open (not built yet: never open);
// the main window's command PILVIPALVELU_KOMENTO opens it.
extern HWND pilvi_ikkuna;
constexpr WORD PILVIPALVELU_KOMENTO = 40501;

// To the main window: a start (low word of wParam 2) or a finish (1) for the
// relay program; the competitor in the high word, the time in lParam.
constexpr UINT WM_PILVI_ILMOITUS = WM_APP + 139;

// Reads [Vantra_live] into pilviasetukset and the state word, and works out
// the race's part of the body. 1.
int Lue_Pilviasetukset(HWND omistaja);
// Works out the season and race part of every body ("&kausi=..&kisa=..&data=")
// from the race now open. On the user-interface thread, when the settings are
// read and whenever the race's code or date changes: the threads that hand
// messages over and the sender never read race data.
void Paivita_Pilven_Etuliite();
// Creates the export queue when it does not exist: the POST body limit in kB
// and the number of slots (at least 2; at most slots - 1 messages wait).
void Alusta_Pilvijono(int lohkokoko, int paikkoja);
// Frees every waiting message and marks the queue as not existing. 0.
int Tyhjenna_Pilvijono(HWND omistaja);
// The season sent with the export: the race date's year, plus one from the
// month [Oletus] Seuraavakausikk on.
int Pilvikausi();

// Hands one message to the cloud export (the kind is not used): 200 when it
// was taken (queued, or given to the relay program), -1 for a length below 1,
// -2 when no memory, 0 when the queue stayed full (or the relay program did
// not take it), 1 when the sender thread could not be started. Any thread.
int Jonota_Vantralle(int laji, int pituus, const char* teksti);
// The sender thread of the queue (no argument).
DWORD Laheta_Vantralle(void* parametri);
// The messages in the queue, oldest first (those of a batch not yet accepted
// by the service included); a copy.
std::vector<std::string> Pilvijonon_Sanomat();
// True while a sender thread lives.
bool Pilvilahettaja_Kaynnissa();
// Shutdown: asks the sender to stop, waits for it and closes the HTTPS
// session; no new sender starts until Salli_Pilvilahetys (the messages wait).
void Pysayta_Pilvilahetys();
void Salli_Pilvilahetys();

// To the main window from the sender and from hand-overs on other threads:
// a status-bar text or the export light (wParam the kind, lParam its number).
constexpr UINT WM_PILVI_TILA = WM_APP + 163;
enum Pilvitieto : WPARAM {
  PILVITIETO_JONOSSA = 1,        // "Jonossa %d tapahtumaa"
  PILVITIETO_TAYSI = 2,          // "Lähetysjono on täysi"
  PILVITIETO_EI_KAYNNISTYNYT = 3,
  PILVITIETO_TYHJA = 4,          // "Jono on tyhjä"
  PILVITIETO_HTTP_VIRHE = 5,     // "HTTP-error %d", red
  PILVITIETO_VALO = 6,           // the export light's state
  PILVITIETO_LAHDOSSA = 7,       // "Jonossa %d tapahtumaa", kept 5 seconds
};
LRESULT MsgPilviTila(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);

// The cloud hand-over of the sending path: the cloud light green, the
// message to Jonota_Vantralle; a failure turns the light red, is logged
// under the caller's name with the trace on, and asks "Yritetäänkö
// uudestaan" (Yes tries again). The question is asked only on the
// user-interface thread: another thread leaves the message in the retry
// queue and posts WM_PILVI_UUDELLEEN to the main window, which asks once for
// all that failed meanwhile. While the retry queue holds messages, a new one
// joins its end (0), so the cloud gets them in order. Else the last result
// of Jonota_Vantralle.
int Siirra_Pilvijonoon(const char* kutsuja, int pituus, const char* teksti);
constexpr UINT WM_PILVI_UUDELLEEN = WM_APP + 147;
// Yes sends the retry queue again (asking again while a message fails), No drops it.
LRESULT MsgPilviUudelleen(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// Messages waiting in the retry queue.
int Pilven_Uusintajono();
// Empties the retry queue and forgets a posted question.
void Tyhjenna_Pilven_Uusintajono();
