// The program frame: start-up and the main window.
#pragma once
#include <cstdint>
#include "platform/types.h"
#include "racedata/yhteiset.h"

// ---- Start-up ---------------------------------------------------------------------
int WinMain(HINSTANCE instance, HINSTANCE previous, char* komentorivi, int nayttotapa);
int Alusta_Ohjelma(HWND ikkuna);
int Lue_Aloitusasetukset(HWND ikkuna);
int Avaa_Kellolaitteet(HWND ikkuna);
int Kaynnista_Verkko(HWND ikkuna);
int Kaynnista_Online_Listat(HWND ikkuna, bool aktivoi);
// The accelerator table and the message loop; returns with the quit message's code.
int Viestisilmukka();

// ---- The main window ------------------------------------------------------------------
LRESULT Paaikkunan_Viestinvalitys(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgIkkunaLuotu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgAktivoitu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgValikkoValittu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgTiedostoPudotettu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgOhita(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);

// Ids of the one-second timer and the hot keys.
constexpr UINT_PTR SEKUNTIAJASTIN = 13362;
constexpr int PIKANAPPAIN_F10 = 3856;
constexpr int PIKANAPPAIN_F2 = 3842;
