// The big clock window KELLO: the competition clock in large digits in a
// small borderless window, a followed competitor's time, the finishers from
// the finish queue, and a copy to an ALGE display board on a device port.
#pragma once
#include "platform/types.h"

INT_PTR DlgKello(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Command 40456: closes the window, saving its place to [KKELLO] window,
// when it is open; else opens it unless lParam is 3.
LRESULT CmdKisakello(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// The window's popup menu at the screen point; the chosen command, 0 when dismissed.
UINT Kisakellon_Valikko(HWND omistaja, POINT piste);

// The text the window shows now.
const char* Kisakellon_Naytto();

// The window's timer and its commands.
constexpr UINT_PTR KELLON_AJASTIN = 13368;
constexpr WORD KELLO_KIRJASIN = 1960;  // rebuild the font and the window size
constexpr WORD KELLO_POHJA = 40062;
constexpr WORD KELLO_TEKSTI = 40063;
constexpr WORD KELLO_FONTTI = 40066;
constexpr WORD KELLO_MUISTA = 40068;
constexpr WORD KELLO_SEKUNTEINA = 40457;
constexpr WORD KELLO_KYMMENYKSINA = 40458;
constexpr WORD KELLO_SARJASTA = 40547;
constexpr WORD KELLO_KESKIYOSTA = 40550;
constexpr WORD KELLO_LOPPUAJAT = 40679;
constexpr WORD KELLO_SULJE = 2;
// The port items of the menu: 483 + 2i for port i, 484 + 2i for the port in use.
constexpr WORD KELLO_PORTTI = 483;
