// Menu commands of the ski federation outputs: each opens its dialog over the main window.
#pragma once
#include "platform/types.h"

// Command numbers of the sprint charts.
constexpr WORD KOMENTO_FISSPRINTTI = 40085;
constexpr WORD KOMENTO_FISSPRINSEMI = 40086;
constexpr WORD KOMENTO_FISSPRINFIN = 40087;
constexpr WORD KOMENTO_FISSELECT = 40646;

// The sprint chart of the command number; any other number opens nothing.
LRESULT Avaa_Fis_Sprinttikaavio(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// FISPOINTS with the current class.
LRESULT Avaa_Fispoints(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// IBU_KANSI with the command's second parameter.
LRESULT Avaa_Ibu_Kansi(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// The live monitor: closes it when open, else opens it modeless when lParam is 0.
LRESULT Avaa_Fis_Monitori(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// The dialog procedure of an output not built yet: the opening parameter is
// kept in DWLP_USER and the buttons close the dialog.
INT_PTR Sijaisdialogi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
