// The network monitor window and the network logs.
#pragma once
#include <cstdint>

#include "platform/types.h"

// The monitor window; null (or a handle no longer valid) while it is closed.
// Written on the user-interface thread only.
extern HWND yhteysmonitori;
// Other code asks the monitor to redraw after a link opened or closed.
constexpr WORD YHTEYSMONITORI_PAIVITA = 371;
// Creates the font of the settings again and measures the rows.
constexpr WORD YHTEYSMONITORI_KIRJASIN = 378;
constexpr UINT_PTR YHTEYSMONITORIN_AJASTIN = 13368;
// The child window the lines are drawn on.
constexpr int YHTEYSMONITORIN_PINTA = 100;
// Commands of the menu NETLOGMENU.
constexpr WORD NETLOG_FONTTI = 40066;
constexpr WORD NETLOG_MUISTA = 40068;
constexpr WORD NETLOG_TAUSTA = 40587;
constexpr WORD NETLOG_LAHTEVAT = 40588;
constexpr WORD NETLOG_SULJE = 40590;
constexpr WORD NETLOG_NORMITEKSTI = 40591;
constexpr WORD NETLOG_ODOTUSTEKSTI = 40592;
// Posts the redraw command to the monitor when it is open; any thread.
void Paivita_Yhteysmonitori();

LRESULT CmdYhteydetTyoasemiin(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
INT_PTR DlgYhteysmonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// The first popup of NETLOGMENU at the screen point; the command chosen, or
// the last error when nothing was chosen.
int Nayta_Verkkolokivalikko(HWND omistaja, POINT piste);
// A fixed-pitch font of the modern family; paksuus 1 or 700 bold, else
// normal. The height of the font made goes to saatu_korkeus (may be null).
HFONT Luo_Kirjasin(int korkeus, int* saatu_korkeus, const int* paksuus, const char* kirjasin);
// Append one line to Verkkotapahtumat.log / Saaduttapahtumat.log: 1, 0 when the file cannot be opened.
int Kirjaa_Verkkotapahtuma(const char* teksti);
int Kirjaa_Saatu_Tapahtuma(const char* teksti);
// One line of a device port's record to the day's dump_loki_YYYYMMDD.log,
// labelled by the record kind; 0, -1 when the file cannot be opened.
int Kirjaa_Dumppiloki(std::int16_t portti, const char* teksti, int laji);

// Look and place of the monitor, [Network] FONT, Merkki, Teksti, Tausta,
// KTeksti, HTeksti and window; read each time the monitor opens.
struct Yhteysmonitorin_Asetukset {
  char kirjasin[64] = "MS Shell Dlg";
  int koko = 9;                 // points
  COLORREF teksti = 0x000000;   // outgoing lines
  COLORREF tausta = 0xF0F0F0;
  COLORREF kteksti = 0x909090;  // incoming lines
  COLORREF hteksti = 0x0000FF;  // incoming lines waiting, and the empty note
  int vasen = 0;
  int yla = 0;
  int leveys = 120;
  int rivikorkeus = 16;
};
extern Yhteysmonitorin_Asetukset yhteysmonitorin_asetukset;
void Lue_Yhteysmonitorin_Asetukset();
// Writes the look (not the place).
void Tallenna_Yhteysmonitorin_Ulkoasu();

// The monitor's lines from the connection tables: outgoing links, incoming
// connections, or the note of none. Returns the number of lines (1 or more).
constexpr int YHTEYSMONITORIN_RIVEJA = 24;
struct Yhteysmonitorin_Rivi {
  char teksti[128];
  COLORREF vari;
};
int Yhteysmonitorin_Rivit(Yhteysmonitorin_Rivi rivit[YHTEYSMONITORIN_RIVEJA]);
