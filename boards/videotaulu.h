// The video board window VIDEOTAULU: a borderless window for a second screen
// or a video mixer, into which the board's pages are painted. Its state is
// `videotaulu` (boards/taulut.h); whoever opens it keeps its handle there.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/types.h"

// Commands of the window.
constexpr WORD TAULU_TAUSTA = 1730;      // paint the page's background (also clears the board)
constexpr WORD TAULU_FONTTI = 1379;      // choose the font ("&Vaihda fontti ja koko")
constexpr WORD TAULU_KELLO = 1732;       // start or stop the clock by the options
constexpr WORD TAULU_LUO_FONTTI = 1733;  // make the font from the settings
// The button that opens or closes the board, on the settings page and on the control window.
constexpr WORD TAULU_AVAA = 1731;
// The control window's command: put its current choice on the board.
constexpr WORD OHJAUS_NAYTA_VALINTA = 1743;
// The clock's 100 ms timer.
constexpr UINT_PTR TAULUN_KELLO = 254543;
constexpr UINT TAULUN_KELLON_VALI = 100;

INT_PTR DlgVideotaulu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// The column editor TAULUN_SAATAMINEN of one board kind (0-4, the dialog's
// parameter), modal. Not built yet: it only closes with OK or Cancel.
INT_PTR DlgTaulunSaataminen(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Registers the templates VIDEOTAULU and TAULUN_SAATAMINEN.
void Rekisteroi_Videotaulun_Dialogi();

// Opens the board window over the owner, shown and its background painted,
// and tells the control window (its choice goes on the board). The buttons
// TAULU_AVAA of the settings page and of the control window then read
// "Sulje taulu". 1 opened, 0 it was open already, -1 it could not be made.
int Avaa_Videotaulu(HWND omistaja);
// Asks the open board to close and forgets it; the buttons TAULU_AVAA read
// "Avaa taulu".
void Sulje_Videotaulu();

// The items a shooting-lane row of the board can show ([TTAULU] Rataruutu):
// the list emptied and filled with them, their codes as item data, the item
// of the code selected (the first when the code is not one of them). 6.
int Tayta_Ammuntanayton_Valinnat(HWND lista, int koodi);

// Starts the board's clock after a new group start, when the clock is shown
// and the board is open; a board without a clock place turns the clock off.
void Kaynnista_Taulun_Kello();

// The character height of the board font (negative: pixels) from Merkki
// (points; negative: pixels already) on the window's screen.
int Taulun_Fontin_Korkeus(HWND ikkuna);
// The board font from FONT, Merkki and BOLD (1 or 700 bold, else regular;
// stored back as 700 or 400); the row height grows to the font's. 1, or 0
// when the font could not be made (the old one stays).
int Luo_Taulun_Fontti(HWND ikkuna);
// The clock's text now ("1.23,4"); 0 when nothing is to be written.
int Taulun_Kellon_Teksti(char* teksti, std::size_t koko);
// A clock value in ms as minutes within the hour, seconds and tenths,
// without leading zeros, blanks and points ("%2d.%02d,%d": 83 400 -> "1.23,4").
int Taulun_Kelloaika_Tekstiksi(char* teksti, std::size_t koko, std::int32_t aika);

// Stretches a BMP file over the rectangle: 1 drawn, -1 the file cannot be
// opened, -2 it is not a BMP file (or its header is broken), 0 the picture
// cannot be loaded.
int Piirra_BMP_Kuva(HDC dc, const char* polku, const RECT* alue);
// A text page: the board's client area in the background colour and the
// file's lines, one per row, up to the board's result rows. The lines
// written; 0 when the file cannot be opened.
int Piirra_Tekstitiedosto(HDC dc, const char* polku, COLORREF tausta, COLORREF teksti);
