// Line layouts: which columns a line of a list or page shows and how each looks.
#pragma once
#include "platform/types.h"

// A line layout: the columns of a list row, each a field number and two
// option marks ('x' = set; the second: an empty value shows "-"). The least
// the comment rows and the free line need until the layouts are read from
// the settings.
struct Rivimalli {
  int sarakkeita;
  struct Sarake {
    short kentta;
    char merkit[2];
    short sijainti = 0;   // 1-based position where the text begins in a printed line
    short leveys = 0;     // characters kept; 0 = the text's own length
    char otsikko[40] = {};  // own header text; empty = the field's label
  } sarake[30];
  bool tabit = false;  // TABIT: columns joined by TABs in order, positions unused
};

// Loads the layout of the section (e.g. "Vapaa_rivi") from the INI file; the
// column count, below 1 when there are no columns. (Not built yet: no layout
// is loaded, the layout is emptied and 0 returned.) A window, when given,
// is where a faulty layout would be reported.
int Lue_Rivimalli(const char* osio, const char* polku, Rivimalli* malli, HWND ikkuna = nullptr);
