// The start clock on the PC: the display LAHTOKELLONAYTTO ("Startwatch")
// that counts down to the next starter with the voice files and the start
// colour, its settings dialog LAHTIS, and the start gates of the
// microcontroller start boxes it drives over a device port.
#pragma once
#include <cstdint>
#include <string>

#include "frame/ajastin.h"  // lahtokellonaytto, Lahtokellon_Sekunti
#include "platform/types.h"

// The settings of [Lähtökello], one set for the program.
struct Lahtokelloasetukset {
  int vasen = 0, yla = 0, oikea = 800, ala = 600;  // Ikkuna: the display in screen pixels
  char kirjasinlaji[32] = "Trebuchet MS";
  int portti = 0;        // only starters of this gate (Lane); 0 = all
  int korkeus = 72;      // bib and name text; the countdown is korkeus * suhde
  int suhde = 5;
  int kello_x = 10, kello_y = 10;      // Digit
  int numero_x = 10, numero_y = 500;   // Numero
  int nimi_x = 10, nimi_y = 600;       // Nimi
  COLORREF lahtovari = 0x00FFFF;       // oklahto: inside the start window
  COLORREF taustavari = 0xFFFFFF;      // tausta
  COLORREF tekstivari = 0xFFFF00;      // teksti
  char valmius[260] = "c:\\vantra\\lahtokello\\paikoillenne.wav";  // VALMIUS, 5 s before
  char nyt[260] = "c:\\vantra\\lahtokello\\nyt.wav";               // NYT, at the start
  bool porttiohjaus = false;           // ARDUINO
  unsigned char portit[4] = {0x04, 0, 0, 0};  // ARDUINOGATES, gates 0..31 (gate 5 set)
  int viive = 825;                     // ARDUINOFIX, ms, 0..1000
  int paksuus = 0;                     // font weight, not stored
};
extern Lahtokelloasetukset lahtokelloasetukset;

// The settings dialog while it is open, else null.
extern HWND lahtokelloasetusikkuna;
// The starter the display counts down to (a competitor slot), -1 when none.
extern int lahtokellon_lahtija;
// The competition time the display shows (ms of day, whole seconds).
extern std::int32_t lahtokellon_aika;

// Messages of the display and the settings dialog (WM_COMMAND identifiers).
constexpr WORD LAHTOKELLO_AIKA = 370;       // display: lParam the new time to show
constexpr WORD LAHTOKELLO_NAYTTEET = 371;   // dialog: set the colour samples' texts
constexpr WORD LAHTOKELLO_SULJETTU = 372;   // display: close; dialog: the display has closed
constexpr WORD LAHTOKELLO_PAIKKA = 374;     // dialog: the display's rectangle changed
// The display's gate timer: fires the gate lead after the drawing with one second to go.
constexpr UINT_PTR LAHTOKELLON_PORTTIAJASTIN = 13371;

// Device models of the start boxes.
constexpr int MALLI_ARDUINO_BOX = 471;
constexpr int MALLI_ARDUINO_SPRINTBOX = 486;

// Controls of LAHTIS.
constexpr int LK_NAYTA = 3;
constexpr int LK_NUMERO_X = 1401, LK_NUMERO_Y = 1402;
constexpr int LK_NIMI_X = 1403, LK_NIMI_Y = 1404;
constexpr int LK_KELLO_X = 1405, LK_KELLO_Y = 1406;
constexpr int LK_TEKSTIVARI = 1407;
constexpr int LK_LAHTOVARI = 1408;
constexpr int LK_TAUSTAVARI = 1409;
constexpr int LK_PORTTI = 1410;
constexpr int LK_VASEN = 1411, LK_OIKEA = 1412, LK_YLA = 1419, LK_ALA = 1420;
constexpr int LK_NUMERON_PAIKKA = 1413;
constexpr int LK_NIMEN_PAIKKA = 1414;
constexpr int LK_KELLON_PAIKKA = 1415;
constexpr int LK_FONTTI = 1416;
constexpr int LK_PORTIT = 1421;
constexpr int LK_VIIVE = 1422;
constexpr int LK_VALMIUS = 1197;
constexpr int LK_NYT = 1198;
constexpr int LK_AVAA = 1261;
constexpr int LK_SULJE = 1262;
constexpr int LK_SELAA_VALMIUS = 1333;
constexpr int LK_SELAA_NYT = 1334;
constexpr int LK_OHJAUS = 1665;
constexpr int LK_KOKO = 1940;
constexpr int LK_KIRJASINLAJI = 1941;
constexpr int LK_SUHDE = 1942;
constexpr int LK_LAHTONAYTE = 2265;
constexpr int LK_ODOTUSNAYTE = 2266;

// The countdown the display shows: "mm:ss" to the current starter's start.
std::string Lahtokellon_Laskuri();

// Loads every key of [Lähtökello]; with the display open its place is taken
// from the window instead of Ikkuna. The gate lead.
int Lue_Lahtokelloasetukset();
// Writes every key of [Lähtökello], Ikkuna from the display when it exists.
// The result of the last write.
BOOL Tallenna_Lahtokelloasetukset(HWND naytto);
// The next starter at or after the time: in use, with a start time, without
// a result or the no-result bit, of the gate (0 = any), not the excluded slot
// (-2 = none); the earliest start, the lower slot on a tie. -1 when none.
// Over midnight a start counts at its time of day nearest the time, ahead by
// less than half a day.
int Hae_Seuraava_Lahtija(std::int32_t aika, int portti, int ohitettava);

INT_PTR DlgLahtokellonaytto(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgLahtis(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The commands 40079 (the settings dialog) and 40080 (the display on or off) are in frame/komennot.h.

void Rekisteroi_Lahtokellodialogit();
