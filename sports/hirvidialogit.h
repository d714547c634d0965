// Moose-skiing estimate stations and entry desk.
#pragma once
#include "platform/types.h"

LRESULT CmdHirvet(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdHirviarviot(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
