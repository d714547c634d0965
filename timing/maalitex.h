// The finish-follow display MAALITEX of a class, typically on a second
// monitor: the class in time order, the leader first, finishers with their
// rank and gap, competitors on the course with their running time (or the
// forecast of their result), the newest finisher in a colour of its own;
// repainted by a timer. Its window handle, brush, font, interval and colours
// are in the class record, the defaults in record 0; its scroll state in the
// class's Seurantanaytto (timing/seurantanaytto.h).
#pragma once
#include "platform/types.h"

// Commands of the menu TOIMINNOT.
constexpr WORD MAALITEX_POHJAVARI = 40062;
constexpr WORD MAALITEX_ENNUSTEVARI = 40060;
constexpr WORD MAALITEX_VALMIIDEN_VARI = 40063;
constexpr WORD MAALITEX_UUSIMMAN_VARI = 40067;
constexpr WORD MAALITEX_TALLENNA_VARIT = 40068;
constexpr WORD MAALITEX_KIRJASIN = 40066;
constexpr WORD MAALITEX_TIHENNA = 40064;
constexpr WORD MAALITEX_HARVENNA = 40065;
constexpr WORD MAALITEX_EI_ENNUSTETTA = 40554;
constexpr WORD MAALITEX_VAUHTI = 40556;
constexpr WORD MAALITEX_KESKINOPEUS = 40557;
constexpr WORD MAALITEX_SEKUNNIT = 61;
constexpr WORD MAALITEX_KYMMENYKSET = 62;
constexpr WORD MAALITEX_SADASOSAT = 63;
constexpr WORD MAALITEX_SEURAAVA = 40113;
constexpr WORD MAALITEX_EDELLINEN = 40114;

// The main window's command that opens or closes a class's display (lParam
// the class; high word 3 only closes).
constexpr WORD MAALITEX_AVAA_TAI_SULJE = 1295;
constexpr WORD MAALITEX_VAIN_SULKEMINEN = 3;

// The display's timer is this plus the class index.
constexpr UINT_PTR MAALITEX_AJASTIN = 454545;

// The high word of command 1132 (MAALI_NAYTOT_TULI) that names no competitor:
// it clears the newest mark.
constexpr WORD MAALITEX_EI_KILPAILIJAA = 0xFFFF;

// The window procedure; the creation parameter is the class.
INT_PTR DlgMaalitex(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Paints the class's display (the whole client area).
void Maalitex_Piirra(HWND ikkuna, int sarja);
// Relabels the menu's two refresh items for the interval in seconds; returns
// the interval, 0 when it is below 1.
int Paivitysvalikko(HWND ikkuna, int valiaika);
// Lines visible from the client height and the line height, the first line
// kept in range, the vertical scroll range and position set; nothing without
// a line height.
void Aseta_Vierityslaajuus(HWND ikkuna, int sarja);

// Registers the template MAALITEX and its menu TOIMINNOT (resources/).
void Rekisteroi_Maalitex_Dialogi();
