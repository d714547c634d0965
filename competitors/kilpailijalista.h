// The competitor list view of the class windows: one row per competitor
// (item data the slot), the columns bib with status, name, club and place.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Control id of the list view in its owner.
constexpr int KILPAILIJALISTA_ID = 1438;
constexpr int KILPAILIJALISTAN_SARAKKEITA = 4;

// Makes the list view (several rows can be selected) with its columns in
// the window; the list view, or null.
HWND Luo_Kilpailijalista(HWND ikkuna, int tapa);
// Refills the rows from the slots of the list (ended by a negative entry);
// 1, or 0 when a row could not be added.
int Tayta_Kilpailijalista(HWND lista, const std::int16_t* kilpailijat);
// The text of one cell (a static buffer, valid until the next call); empty
// for a slot not in use or a column past the last.
const char* Kilpailijalistan_Solu(int kilpailija, int sarake);
// The row whose item data is the competitor; -1 when none.
int Etsi_Listarivi_Kilpailijalla(int kilpailija, HWND lista);
// The competitor of the row; -1 for a row that is not there.
int Listarivin_Kilpailija(int rivi, HWND lista);
// The command a key in the list sends its owner; 0 none.
WORD Nappaimen_Komento(WORD nappain, bool ctrl);
// Notifications of the list: keys post their commands to the window, a click makes the row's competitor current
// (Valitse_Listarivin_Kilpailija), a double click posts command 177 to the
// window. 0.
LRESULT Kasittele_Kilpailijalistan_Ilmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// Writes the competitors of the list (ended by a negative entry) into the
// open output file as an HTML table; the number of rows written.
int Kirjoita_Oma_HTML_lista(int tiedosto, const std::int16_t* kilpailijat);
