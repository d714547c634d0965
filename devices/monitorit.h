// Device monitors: the modeless windows that show what a port's device sends
// (the generic VAINMONITORI and the Timy clock's MONITORI), the two byte views
// every monitor shares, and the opening and closing of a port's monitor.
#pragma once
#include <cstddef>

#include "platform/types.h"

struct Kellolaite;

// The display choices of all device monitors, kept for the run: text on and
// hexadecimal off at start-up. A monitor restores them when it opens and
// stores them when it closes.
extern bool monitori_ascii;
extern bool monitori_heksa;

// Controls shared by VAINMONITORI and MONITORI.
constexpr int MONITORI_LISTA = 4301;
constexpr int MONITORI_ASCII = 4302;        // "Ascii(normaali) tulostus"
constexpr int MONITORI_HEKSA = 4303;        // "Hexakoodinen tulostus"
constexpr int MONITORI_TYHJAA = 4304;       // "Tyhjää yläpuolinen lista"
constexpr int MONITORI_EXIT = 4305;
constexpr int MONITORI_INDEKSI = 4306;      // the port index
constexpr int MONITORI_KELLOLAITE = 4307;   // the device name
constexpr int MONITORI_TILA = 4308;         // status line
constexpr int MONITORI_SARJAPORTTI = 4309;  // the connection
constexpr int MONITORI_AIKALEIMA = 4310;    // the port's last device time
// VAINMONITORI only.
constexpr int MONITORI_RIVINVAIHDOT = 4311;  // "Näytä rivinvaihdot"
// MONITORI only: the clock's commands.
constexpr int MONITORI_KOMENTO = 4320;       // "Komento kellolle"
constexpr int MONITORI_LAHETA = 4321;        // "Lähetä "
constexpr int MONITORI_KAIKKI = 4322;        // "Pyydä &kaikki"
constexpr int MONITORI_NUMEROVALI = 4323;    // "Pyydä numeroväli"
constexpr int MONITORI_ALKU = 4324;          // "Alku #"
constexpr int MONITORI_LOPPU = 4325;         // "loppu #"
constexpr int MONITORI_NOLLAA = 4326;        // "Tyhjää kellon muisti"
constexpr int MONITORI_NAPPAINLUKKO = 4327;
constexpr int MONITORI_SAMAAN_AIKAAN = 4328;  // "Kello samaan aikaan kuin PC"
constexpr int MONITORI_AIKAAN_TAMA = 4329;    // "Aikaan tämä: "
constexpr int MONITORI_TUNNIT = 4330;
constexpr int MONITORI_MINUUTIT = 4331;
constexpr int MONITORI_SEKUNNIT = 4332;
constexpr int MONITORI_SARJANUMERO = 4333;    // button
constexpr int MONITORI_SARJANUMERO_ARVO = 4334;
constexpr int MONITORI_OHJELMA = 4335;        // "Ohjelma/versio"
constexpr int MONITORI_OHJELMA_ARVO = 4336;
constexpr int MONITORI_FIRMWARE = 4337;
constexpr int MONITORI_FIRMWARE_ARVO = 4338;

// Main-window handler of WM_APP+133 (wParam the model code, lParam the port
// index): destroys the port's open monitor, or opens the model's monitor.
LRESULT MsgLaitemonitori(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// Modeless monitors; the creation parameter is the port index.
INT_PTR DlgVainmonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgTimyMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The bytes as lines of the list box: control bytes by name or as "<%02x>",
// or as "%02x " hexadecimal. The length of the last line added; 0 for an
// empty block, -1 when the list box refuses a line (the rest is left out).
int Nayta_Tulostettavana(HWND ikkuna, int lista, const char* tavut, int n);
int Nayta_Heksana(HWND ikkuna, int lista, const char* tavut, int n);

// Templates VAINMONITORI and MONITORI.
void Rekisteroi_Monitoridialogit();

// ---- Shared by the models' own monitors ---------------------------------------------

// The port whose index the monitor's opening kept (DWLP_USER); -1 or null
// without one.
int Monitorin_Indeksi(HWND dialogi);
Kellolaite* Monitorin_Portti(HWND dialogi);
// Opening on the shared controls: the index kept, the display choices
// restored, the window registered as the port's, the index and the device
// name shown. The port, or null for an index outside the table.
Kellolaite* Avaa_Monitori(HWND dialogi, LPARAM parametri);
// The port forgets the closing monitor (when it is still the port's window)
// and the blocks still queued to it are freed.
void Irrota_Monitori(HWND dialogi);
// WM_CLOSE, WM_DESTROY (the choices stored, the port's window cleared, blocks
// still queued freed), "Tyhjää yläpuolinen lista", "Exit" and Cancel; true
// when the message was one of these.
bool Monitorin_Yhteinen_Viesti(HWND dialogi, UINT viesti, WPARAM wParam);
// A line added to the list box and kept in sight: its length, or -1 when the
// list refused it.
int Lisaa_Monitorin_Rivi(HWND ikkuna, int lista, const char* rivi);
// The port's connection: "COM%d:" of a serial port (after the device-path
// prefix from COM10 on), "%d.%d.%d.%d :%d" of a network port.
void Portin_Yhteysteksti(const Kellolaite& p, char* teksti, std::size_t koko);
// "Kytkentä OK" and the port's connection text; a network port without a
// socket gives "Ei yhteyttä" and "Not OK" when the socket is asked for.
void Nayta_Monitorin_Kytkenta(HWND dialogi, const Kellolaite& p, bool soketti_vaaditaan);
