// Moose-skiing estimate stations and entry desk.
#pragma once
#include "platform/types.h"

LRESULT CmdHirvet(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdHirviarviot(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// Fills the station list with one line per defined station and selects the
// station `valittava`; the number of lines.
int Tayta_Arviorastilista(HWND lista, int valittava);
