// The client role: outgoing links to other timing PCs, their socket notices
// and the dialog VERKKO_CLIENT.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Opens every entry whose block counter is 0 (those that do not open are
// retried by the timer); one past the last tried.
int Avaa_Lahetysyhteydet(HWND omistaja);
// Connect thread of one outgoing entry (std::intptr_t index): 0 open, -1 failed.
// With HILJAINEN_YHDISTYS added to the index a failure is only logged (retries).
constexpr std::intptr_t HILJAINEN_YHDISTYS = 0x100;
DWORD Avaa_Lahteva_Yhteys_saie(void* parametri);
// WM_USER+1054: wParam the socket, lParam the event (low 16 bits) and error (high 16).
constexpr UINT WM_SOKETTI_ILMOITUS = WM_USER + 1054;
LRESULT MsgSokettiIlmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgVerkkoClient(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Menu commands 40664, 40665 and 40667: the server, client and tag dialogs.
LRESULT CmdVerkkoikkunat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// Sends "<alive>oma_nimi</alive>" on an open entry under its lock (the block
// counter is not advanced); 0 or the send's error, -1 when it is not open.
int Tervehdi_Lahtevaa(int indeksi);
// Closes an outgoing link on the UI thread: socket -1, block counter 0, the
// monitor refreshed. Closed by the operator (operaattori true) it is not
// opened again; closed by the peer or an error it is retried.
void Sulje_Lahteva_Yhteys(int indeksi, bool operaattori);

// A link asked open (at start-up or by the operator) that did not open, or
// that is closed by the peer or an error, is opened again every
// UUDELLEENYHDISTYKSEN_VALI_MS by this timer of the owner window (a connect
// thread per attempt, failures only logged, greeted when it opens).
constexpr UINT_PTR UUDELLEENYHDISTYKSEN_AJASTIN = 0x5A31;
constexpr UINT UUDELLEENYHDISTYKSEN_VALI_MS = 5000;
void Uudelleenyhdistys_Ajastin(HWND ikkuna, UINT viesti, UINT_PTR tunniste, DWORD aika);
// True while the entry is to be opened again (until the operator closes it).
bool Yhdistetaan_Uudelleen(int indeksi);
// Stops the retries and waits for connect threads still running, then the
// links' send workers (shutdown, tests).
void Lopeta_Uudelleenyhdistys();

// Colours of a row of the list 1905: background and text, and the background
// of the word "All" (from kaikki_alku on, kaikki_pituus characters; 0 when the
// whole row is drawn alike).
struct Lahetysrivin_Varit {
  COLORREF tausta;
  COLORREF teksti;
  COLORREF kaikki_tausta;
  int kaikki_alku;
  int kaikki_pituus;
};
Lahetysrivin_Varit Lahetysrivin_Varitys(LPARAM tieto, const char* rivi, bool valittu);

// The template VERKKO_CLIENT (resources).
void Rekisteroi_Verkkoasiakasdialogi();

// Test hooks: the wait of the dialog for its connect thread.
extern DWORD asiakkaan_yhteysraja_ms;
