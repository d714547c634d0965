// Class choosers: class drop-downs in class order, the class chooser dialog
// SARJA_VALINTA, grids of class check boxes, list boxes from packed texts,
// the one-line texts of competitors and classes, and the member sets of
// combined classes.
#pragma once
#include <string>

#include "platform/types.h"

// The class last chosen in the program (0 = none); the class dialogs open on it.
extern int viimeisin_sarja;

// Controls of SARJA_VALINTA: the combo box; "&Valitse tämä" is IDOK and
// "&Ei valintaa" IDCANCEL.
constexpr int SARJAVALINTA_LISTA = 201;

// ---- Class drop-downs -----------------------------------------------------------------
// Fills the combo with the codes of the classes that pass the filter, in class
// order, item data the class index. With sarja 0 "(ei)" (data 0) comes first
// and stays selected; a class the filter hides gives the next listed class;
// a negative class the first listed one. The race id is first set to
// "VIRUREd9" when it begins with a byte below '0'. Returns the item count.
int Tayta_Sarjavalinta(HWND yhdistelma, int sarja, int suodatin, const unsigned char* eratasot);
// Item data of the selection; -1 when nothing is selected, -2 when the data is negative.
int Valitun_Kohteen_Data(HWND yhdistelma);
// Selects the item of the class by its code: the item that is the code, or
// else the first item that begins with it. Returns the item data (a negative
// one without selecting), or -1 when no item fits.
int Valitse_Sarja_Listasta(HWND yhdistelma, int sarja);
// Dialog procedure of SARJA_VALINTA; parameter: low word the filter mask,
// high word the class to show (0: viimeisin_sarja). Result: the chosen class
// (0 for "(ei)"), or -1.
INT_PTR DlgSarjaValinta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Registers the template SARJA_VALINTA.
void Rekisteroi_Sarjavalintadialogi();

// ---- Class check-box grids --------------------------------------------------------------
// Modes of the grid in place of a filter mask.
constexpr int VALINTARUUDUT_PAIKKA = -1;   // take the placeholder control (id = base id)
constexpr int VALINTARUUDUT_POISTA = -2;   // destroy the boxes base id .. base id + count - 1

// One automatic check box per class that passes the filter, in class order,
// id base + class index, text the class code, on the grid of the placeholder
// taken before (its position, cell size and font; 2 pixels between cells).
// Returns the boxes made; -1 when one could not be made; -2 when the
// placeholder is missing.
int Luo_Sarjojen_Valintaruudut(HWND dialogi, int perus_id, int suodatin, int sarakkeita, int enintaan,
                               int valittu, const unsigned char* eratasot);
// One box of the grid at the position (row paikka / sarakkeita); with sarja
// -1 or -2 the modes above (paikka then the count to destroy). 0; -1 when the
// box could not be made; -2 when the placeholder is missing.
int Luo_Sarjan_Valintaruutu(HWND dialogi, int perus_id, int sarja, int paikka, int sarakkeita, int valittu,
                            const char* teksti);

// ---- List texts ---------------------------------------------------------------------------
// Adds maara texts of the packed list (each a length byte and the characters)
// at the end of the list box. Returns the bytes of the list consumed.
int Tayta_Listaruutu_Pakatusta(HWND dialogi, int lista_id, int maara, const unsigned char* pakattu);
// Adds the text to the list box (in its order when sorted) with its item
// data; false when the box refuses it.
bool Lisaa_Listariville(HWND lista, const char* teksti, LPARAM data = 0);
// The text of a list box row; empty for a row that is not there.
std::string Listaruudun_Teksti(HWND dialogi, int lista, int kohta);
// The whole text of a dialog's edit or combo box; empty when there is no such box.
std::string Ruudun_Teksti(HWND dialogi, int tunnus);
// Sends the clear message to the control, then the add message with each key
// name of the settings section (at most 6300 characters of names). The
// number of keys; 0 when the section has none (or is missing).
int Tayta_Osion_Avaimet(HWND dialogi, int tunnus, const char* osio, UINT tyhjennys, UINT lisays);
// Sends the add message with each text of a list of NUL-ended texts that a
// second NUL ends. The number of texts; 0 for a null list.
int Tayta_Lista_Merkkijonoista(HWND dialogi, int tunnus, const char* lista, UINT lisays);
// The settings section of the courses: a course's name is its key.
constexpr const char* RATAOSIO = "RADAT";
// The [RADAT] course a fixed name field names (a class's ClassTrack): the key
// equal to the field's text; when the text fills the field (a longer name
// was cut to fit) and no key is equal, the first key that begins with it. The field's text when no key fits; empty for an empty field.
std::string Radan_Nimi_Kentasta(const char* kentta, int koko);
// The competitor in fixed columns: class code (8), bib, federation code,
// licence ("-" without a valid sport id), name, club (or the given club
// text), blanks up to the width. The text needs room for the width and 120
// characters more. Returns the length, at least the width; 0 for a slot not in use.
int Kilpailijarivi_Koodeineen(int karsina, char* teksti, int leveys, const char* seura);
// "M21  12  Rinne Aamu": code, bib and name. The length; 0 for a slot not in use.
int Kilpailijan_Lyhyt_Rivi(int karsina, char* teksti);
// "3: M21 Miehet 21" ("Ei: " for a class not in use). The length.
int Sarjan_Listateksti(int sarja, char* teksti);
// True when the classes have the same distance and the same split points.
bool Sarjoilla_Sama_Reitti(int sarja, int toinen);

// ---- Combined classes ---------------------------------------------------------------------
// Puts the competitor into the member set of the combined class (the set is
// allocated on first use). The slot; -2 when the class is not a combined
// class; -1 when the set cannot be had.
int Lisaa_Virtuaalisarjaan(int sarja, int karsina);
// Non-zero when the competitor is a member of the combined class.
int Kuuluu_Virtuaalisarjaan(int sarja, int karsina);
