// Moose-skiing results, printed and as HTML.
#pragma once
#include "platform/types.h"

LRESULT Kirjoita_Hirvitulokset_Html(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT Avaa_Hirvitulokset(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT Vaihda_Oikeat_Arviot_Mukaan(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
