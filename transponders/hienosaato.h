// The fine-tuning window HIENOSAATO of the 40 result kinds of time events:
// what each kind does (error, odd-events list, timing screen, beep) and its
// colour, saved to [Tapahtumalajit].
#pragma once
#include "platform/types.h"

// Controls of the window.
enum : int {
  HIENO_LISTA = 2144,        // one line per kind, drawn in the kind's colour
  HIENO_VIRHE = 2145,        // "On virhe tapahtuma (!)"
  HIENO_LISTAAN = 2146,      // "Listaan (+)"
  HIENO_AJANOTTOON = 2147,   // "Ajanottoon (=)"
  HIENO_AANIMERKKI = 2148,   // "Äänimerkki (B)"
  HIENO_PUNAINEN = 2149,     // colour buttons 'P', 'K', 'V', 'H'
  HIENO_KELTAINEN = 2150,
  HIENO_VIHREA = 2151,
  HIENO_HARMAA = 2152,
  HIENO_KUITTAA = 2153,      // "Kuittaa tämän tapahtumalajin muutos"
  HIENO_TALLETA = 2154,      // "Talleta muutokset"
  HIENO_TAPAHTUMIA = 2164,   // the kind's event counter
};

// The background of a line of the kind's colour letter ('K' yellow, 'P' red,
// 'V' green, any other white); the odd-events list draws with it too.
COLORREF Tapahtumalajin_Tausta(unsigned char kirjain);

// Opened modally with the parameter 0; "Poistu" is IDCANCEL.
INT_PTR DlgHienosaato(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
