// The layout of the licence register: which record fields go into which
// columns of a register line.
#pragma once

struct Kilpailija;

// Reads the layout from the section of Vantra.ini; 1.
int Lue_Lisenssirekisterin_Asetukset(const char* osio);
// Writes the competitor as one register line (NUL-terminated, the buffer
// holds 512 bytes); the class codes come from the table of 10-byte entries
// indexed by class when one is given. The length of the line.
int Muotoile_Lisenssirivi(char* rivi, const Kilpailija* kilpailija, const char* sarjakoodit);
