// Message boxes asked for by worker threads: a reader thread never shows a
// box itself (it would stall on the user-interface thread's work), it hands
// the text to the main window, which shows it on its own thread.
#pragma once
#include "platform/types.h"

// To the main window: wParam the box type (MB_), lParam a heap block
// "text\0caption\0", freed by the handler.
constexpr UINT VIESTI_SAIEILMOITUS = WM_APP + 148;

// Shows the box: at once on the user-interface thread (its answer), posted to
// the main window from any other thread (0). Without a main window the text
// goes to the program log (0).
int Nayta_Ilmoitus_Saikeesta(const char* teksti, const char* otsikko, UINT tyyli);
// The system text of the error code under the caption, the same way.
int Nayta_Virhekoodi_Saikeesta(int virhe, const char* otsikko);
// The main window's handler of VIESTI_SAIEILMOITUS.
LRESULT MsgSaieilmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
