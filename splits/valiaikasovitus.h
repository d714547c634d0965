// The split-fitting dialogs: the operator picks the split point of a time
// that fits none by itself.
#pragma once
#include "platform/types.h"

// Templates: VAIKASOVITUS for a class of fewer than 16 split points,
// VAIKALISTASOVITUS for the others.
constexpr int VAIKASOVITUS_LISTARAJA = 16;

// Controls of both templates.
constexpr int SOVITUS_NIMI = 1373;       // the competitor's name
constexpr int SOVITUS_KELLOAIKA = 2701;  // clock time of the passing
constexpr int SOVITUS_VALIAIKA = 2702;   // elapsed time of the passing
constexpr int SOVITUS_HYVAKSY = 1453;    // buttons: "&Ei hyväksytä", in the list form "&Hyväksy"
// The button form's rows: row i has the ids base + i.
constexpr int SOVITUS_MATKA = 2000;    // distance text
constexpr int SOVITUS_NAPPI = 2100;    // button with the point's number
constexpr int SOVITUS_AIKA = 2200;     // the competitor's present time at the point
constexpr int SOVITUS_ALARAJA = 2300;  // fastest accepted elapsed time
constexpr int SOVITUS_YLARAJA = 2400;  // slowest accepted elapsed time
constexpr int SOVITUSRIVEJA_ENINTAAN = 48;
// The list form's list box.
constexpr int SOVITUS_LISTA = 2393;

// Dialog procedures; the creation parameter is the time-list row (kept valid
// while the dialog is open). The result is the chosen point's index; the
// finish is the split count in the button form and 4000 in the list form;
// -1 nothing chosen. On a choice the row gets the clock time it stands for
// (day-adjusted, or the one the operator typed in the list form).
INT_PTR DlgVaikasovitus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgVaikalistasovitus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Rows of the button form. Row -1 takes the five controls of row 0 as the
// template (class, x, width, style, font; the height and y of the first)
// and destroys them; row i then makes them anew at y + i * (height + 2)
// with ids base + i: the distance text, a "Button" and three read-only
// edits. 0 made, -1 a control could not be made, -2 a template control is
// missing (or no template was taken).
int Luo_Sovitusrivi(HWND dialogi, int rivi, const char* matkateksti);

// Registers the templates (resources/).
void Rekisteroi_Sovitusdialogit();
