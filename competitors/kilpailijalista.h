// The competitor list view of the class windows: one row per competitor
// (item data the slot, text the bib label), drawn by the owner window, with
// the columns of one column table kept for the whole run (at start the bib,
// rank, name, club, result, finish and start).
#pragma once
#include <cstdint>

#include "platform/types.h"

// Control id of the list view in its owner.
constexpr int KILPAILIJALISTA_ID = 1438;
// Room in the column table.
constexpr int LISTASARAKKEITA_ENINTAAN = 22;

// Makes the list view (several rows can be selected, the rows drawn by the
// window) with a column for each row of the column table, each carrying its
// field as its sub-item value; with ini set (when the window opens) the table
// is first loaded from [KILPAILIJA]. The sort goes back to the bib, ascending.
// The list view, or null.
HWND Luo_Kilpailijalista(HWND ikkuna, int ini);
// Refills the rows from the slots of the list (ended by a negative entry),
// sorted by the column and direction last chosen; 1, or 0 when a row could
// not be added (the list is then destroyed).
int Tayta_Kilpailijalista(HWND lista, const std::int16_t* kilpailijat);
// The text of one cell (a static buffer, valid until the next call); empty
// for a slot not in use or a column past the last.
const char* Kilpailijalistan_Solu(int kilpailija, int sarake);
// The list's sort order of two competitors by the field of the column, in the
// direction last chosen (a column clicked twice sorts descending); equal values
// go by bib. 0 when either is negative.
int Vertaa_Listariveja(LPARAM a, LPARAM b, LPARAM sarake);
// The number of columns in the column table.
int Listasarakkeita();
// The field of a column; -1 past the last.
int Listasarakkeen_Kentta(int sarake);
// Loads the column table from the INI section saved by Tallenna_Listasarakkeet
// ("Field_0", "Field_1", ... up to the first missing one); a section of at
// most two keys is not a layout: the table in memory stays, its titles given
// back. Reading stops at a field that is neither a competitor field nor a
// computed column (logged); a bib outside column 0, and a first column that is
// not the bib, are told. The number of columns.
int Lue_Listasarakkeet(const char* osio);

// The column table. SARAKE_VALINTA for a new column at `sarake` (the
// creation parameter): the field number when one was inserted, -1 when the
// place or the table's size did not allow it, 0 when cancelled.
INT_PTR DlgSarakeValinta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Takes the column out; the number of columns left. The bib column and a
// column not in the table stay.
int Poista_Listasarake(int sarake);
// Swaps two columns; -1 (nothing changes) when l is below 1, since the bib
// column never moves, or r is past the last column; else 0.
int Vaihda_Listasarakkeet(int l, int r);
// Saves the columns with the list's current widths to [KILPAILIJA] as
// "Field_%d" = "field;title;width", the old section deleted first; the number
// of columns saved, -1 with fewer than 2 (nothing written) or when the file
// could not be written.
int Tallenna_Listasarakkeet(HWND lista);
// Frees the columns' titles when the owner window closes.
void Vapauta_Listasarakkeet();
// The row whose item data is the competitor (who also becomes the program's
// current competitor); -1 when none or the competitor is negative.
int Etsi_Listarivi_Kilpailijalla(int kilpailija, HWND lista);
// The competitor of the row; -1 for a row that is not there.
int Listarivin_Kilpailija(int rivi, HWND lista);
// The command a key in the list sends its owner; 0 none, or a Ctrl key
// without Ctrl.
WORD Nappaimen_Komento(WORD nappain, bool ctrl);
// Notifications of the list: keys post their commands to the window; cell
// texts are given on request; a column clicked sorts by it (again: the other
// way); a click makes the row's competitor current (Valitse_Listarivin_Kilpailija,
// the high half of the window's user data, the reference result); a double
// click posts command 177 to the window. 0.
LRESULT Kasittele_Kilpailijalistan_Ilmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
