// HTML cells of a line layout's columns.
#pragma once

struct Rivimalli;

// The opening / closing tag of the column's cell into puskuri; the length.
int Avaa_HTML_solu(char* puskuri, int sarake, const Rivimalli* malli, int lihavoitu, int lippu);
int Sulje_HTML_solu(char* puskuri, int sarake, const Rivimalli* malli, int lippu);
