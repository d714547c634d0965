// HTML cells of a line layout's columns.
#pragma once

struct Rivimalli;

// Room that the cell and part tags need in a buffer.
inline constexpr int HTML_SOLUN_KOKO = 160;

// The opening / closing tag of the column's cell into puskuri (replacing its
// content; HTML_SOLUN_KOKO bytes); otsikko 1 for a heading cell (th). An
// appended column ('A') is a span inside the previous column's cell. Return 0.
int Avaa_HTML_solu(char* puskuri, int sarake, const Rivimalli* malli, int lihavoitu, int otsikko);
int Sulje_HTML_solu(char* puskuri, int sarake, const Rivimalli* malli, int otsikko);

// The 0-based cell of the first column holding the field: the number of
// columns before it that are not appended; -1 when no column holds it.
int Kentan_Sarakenumero(const Rivimalli* malli, int kentta);

// The opening tag shared by the cells and the part cells: tagi ("<td",
// "<th" or "<span"), the alignment style of 'L', 'M' or 'R' (other letters
// none), bold, " width='%d%%'" when leveys is above 0, the class text when
// not empty, and ">". Into puskuri (HTML_SOLUN_KOKO bytes); returns 0.
int Avaa_Solutagi_HTML(char* puskuri, const char* tagi, char tasaus, int lihavoitu, int leveys, const char* luokka);
