// The class list view "SARJAT": one row per class, the columns from a table
// kept in the INI section [Sarja], sorted by a clicked column header. Also
// the column choice SARAKE_VALINTA for classes and the copy of one field to
// the marked classes, and the branch removal of the competition tree.
#pragma once
#include <cstdint>

#include "platform/treeview.h"
#include "platform/types.h"

// One column: field number (below 1 ends the table), width in pixels (below
// 1: fitted to the contents), header text (owned, or null).
struct Sarjasarake {
  std::int16_t kentta;
  std::uint16_t leveys;
  char* otsikko;
};
constexpr int SARJASARAKKEITA = 30;
extern Sarjasarake sarjasarakkeet[SARJASARAKKEITA];
// Sort column (an index into the table) and direction (1 or -1).
extern int sarjalistan_jarjestys;
extern int sarjalistan_suunta;
// A class marked in the list (Ctrl/Shift click); the marks go to the
// operations on several classes.
bool Sarja_Merkitty_Listassa(int sarja);
// Clears every mark.
void Pyyhi_Sarjalistan_Merkinnat();

// Control id of the list view in its owner.
constexpr int SARJALISTA_ID = 1437;
// Command the owner gets for a double-clicked class (its properties).
constexpr int SARJALISTA_OMINAISUUDET = 177;

// Back to the default columns, sort column 1 and direction 1 (headers freed).
void Palauta_Sarjasarakkeet();

// Reads the column table from the INI section; the number of columns.
int Lue_Sarjasarakkeet(const char* osio);
// Writes the columns of the list view into [Sarja]; the number saved, -1
// with fewer than 2 columns.
int Tallenna_Sarjasarakkeet(HWND lista);
// Makes the list view in the owner (columns read first unless `uudelleen`).
HWND Luo_Sarjalista(HWND omistaja, int uudelleen);
// Fills the rows (only relay team classes when `vain_viestit`); 1, or 0
// when a row could not be added (the list view is destroyed then).
int Tayta_Sarjalista(HWND lista, int vain_viestit);
// WM_NOTIFY of the list view; the class of the focused row, -1 none.
int Kasittele_Sarjalistan_Ilmoitus(HWND omistaja, NMHDR* ilmoitus);
// Class index of the row, -1 for a negative row.
int Sarjalistan_Sarja(int rivi, HWND lista);
// Row of the class (found by its code); for a class outside 1..n the row of class 1.
int Etsi_Sarjan_Listarivi(std::int16_t sarja, HWND lista);
// Shows the marks of the rows as selections and focuses the row; the number of rows.
int Nayta_Sarjalistan_Valinnat(HWND lista, int rivi);
// Removes column 0..29; the number of columns before the removal - 1.
int Poista_Sarjasarake(int sarake);
// Swaps two columns; 0, -1 when a < 1 or b is past the last column.
int Vaihda_Sarjasarakkeet(int a, int b);
// Frees every header; 30.
int Vapauta_Sarjasarakkeet();
// Sort comparison of two classes by the column's field.
int Vertaa_Sarjalistan_Riveja(int a, int b, int sarake);
// Cell text of the class in the column (a static buffer, valid until the next call).
const char* Sarjalistan_Solu(std::int16_t sarja, int sarake);
// Copies the column's field from the source class to every marked class;
// the number of marked classes handled.
int Kopioi_Sarjan_Kentta(HWND lista, int lahde, int sarake);

// Deletes every item under `kohta` in the tree view, the deepest first, and
// then `kohta` itself when `poista_itse` is set (TVI_ROOT: the whole tree).
// The result of the last deletion made (TRUE/FALSE), 0 when none was made.
int Poista_Puun_Haara(HWND puu, HTREEITEM kohta, int poista_itse);

// SARAKE_VALINTA for classes; the creation parameter is the clicked column
// (-1: none). Ends with the field number added, 0 or -1.
constexpr int SARAKE_NRO = 1001;
constexpr int SARAKE_KENTTA = 1002;
constexpr int SARAKE_NIMI = 1003;
INT_PTR DlgSarakeValintaSarjat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Registers the template SARAKE_VALINTA.
void Rekisteroi_Sarakevalintadialogi();
