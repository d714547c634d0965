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
