// Headings of printable columns: the column table of the layout-driven lists,
// pages and boards, the two extra columns of start lists and the selectable
// result columns. Every heading is a label of the INI label section with a
// Finnish default (see Lue_Otsikko).
#pragma once
#include <cstdint>

// The heading of the printable column `koodi` (1 to 239): the label text, the
// fixed text of the few columns that have no label, or "" for a code without
// a heading. The text stays valid until the calling thread's next label
// lookup: each thread has its own, so the online-list writer and the UI thread
// never overwrite each other's heading.
const char* Sarakkeen_Otsikkoteksti(std::int16_t koodi);

// The same copied into `teksti` (128 bytes); its length, 0 without a heading.
int Sarakkeen_Otsikko(std::int16_t koodi, char* teksti);

// The heading of a start-list extra column (selector 0 to 7) into `teksti`
// (128 bytes); ten blanks for another selector.
void Lahtolistan_Lisasarakkeen_Otsikko(int valitsin, char* teksti);

// The heading of a selectable result column (codes 47 to 71) into `teksti`
// (128 bytes), cut to 12 characters; its length, 0 without a heading.
int Tulossarakkeen_Otsikko(char* teksti, int koodi);
