// The tapping window TAPUTTELUIKKUNA: a button per competitor expected at
// the tapping channel, the likely next ones first; a tap records the time
// for that competitor. CmdNumeronappulat (frame/komennot.h) opens and closes it.
#pragma once
#include "platform/types.h"

// Controls of the template.
constexpr int TAPUTTELU_OUTO = 1100;    // a time without a bib; the pattern of the bib buttons
constexpr int TAPUTTELU_UUDET = 1101;   // rebuild the buttons
constexpr int TAPUTTELU_NAPPI = 27000;  // + competitor slot: its bib button
// Commands of the menu TAPUTTELUMENU.
constexpr int TAPUTTELU_ASETUKSET = 101;
constexpr int TAPUTTELU_TYHJENNA = 102;
constexpr int TAPUTTELU_SULJE = 103;
// The main window's command that drops the applied rows of the time list.
constexpr WORD KOMENTO_SIIVOA_AIKARIVIT = 1011;

// The open window; null when closed.
extern HWND taputteluikkuna;

INT_PTR DlgTaputteluikkuna(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Destroys the bib buttons and lays them out again for the window's size;
// the number of buttons made.
int Rakenna_Taputtelunapit(HWND dialogi);

// The template and its menu (resources).
void Rekisteroi_Taputteluikkunan_Dialogi();
