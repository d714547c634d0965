// Services of the race data, output-file, print, HTML and network modules
// that the comments use, in the least form the comments need, until those
// modules provide them. Each keeps the name and arguments its module uses.
#pragma once
#include "platform/types.h"

// ---- Settings and shared state ---------------------------------------------------
// [Tulostus] Varoitukset: 1 = comments are printed in a warnings block at the
// end of a class, 0 = under each competitor.
extern int varoitukset;
// The class last chosen in the program (0 = none); the class dialogs open on it.
extern int viimeisin_sarja;

// ---- Labels ------------------------------------------------------------------------
// The label text of the key from the INI label section (`kielisivu`), at most
// 127 characters, or the default when the key is missing. The text stays
// valid until the calling thread's next call.
const char* Lue_Otsikko(const char* avain, const char* oletus);

// ---- The print sink -------------------------------------------------------------------
// Operation 1 prints the text as one line, 2 starts a sheet, 4 changes the
// page, 8 ends the printout; the new line number (32767 = no page open).
int Tulosta_Puskuri(int toiminto, char* teksti, int n);

// ---- Class combo boxes ------------------------------------------------------------------
// Fills the combo with the code texts of the classes in class order (item data
// the class index), with "(ei)" of data 0 first when sarja is 0, and selects
// the class (the first item when it is not there). Returns the item count.
int Tayta_Sarjavalinta(HWND yhdistelma, int sarja, int suodatin, int eratasot);

// ---- Record messages to the other timing PCs ----------------------------------------
// One field of a class / a competitor changed; 1 when it was sent.
int Sarjan_Kentta_Muuttui(int sarja, int kentta);
int Kilpailijan_Kentta_Muuttui(int kilpailija, int kentta);

// ---- HTML tables -----------------------------------------------------------------------
// A line layout: the columns of a list row, each a field number and two
// option marks ('x' = set; the second: an empty value shows "-").
struct Rivimalli {
  int sarakkeita;
  struct Sarake {
    short kentta;
    char merkit[2];
  } sarake[30];
};
// Writes the opening <tr class='...'> of a result row; returns 0 or -1.
int Kirjoita_Rivin_Alku_HTML(int tiedosto, int rivi, int kilpailija);
// The opening / closing tag of the column's cell into puskuri; the length.
int Avaa_HTML_solu(char* puskuri, int sarake, const Rivimalli* malli, int lihavoitu, int lippu);
int Sulje_HTML_solu(char* puskuri, int sarake, const Rivimalli* malli, int lippu);
// The value of a field of the competitor as text (bib 97, class code 98, name
// 99, club 102 here); returns its length.
int Muotoile_Kentan_Arvo(int kentta, char* puskuri, int kilpailija, int sarja, int tarkkuus, char merkki1,
                         char merkki2);
