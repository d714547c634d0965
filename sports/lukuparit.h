// Two whole numbers from one field of text.
#pragma once

// Reads one or two whole numbers separated by blanks, '.', '/', ';', ',' or
// tabs (any run of them counts as one separator) into eka and toka (either
// may be null); how many were read (0, 1 or 2). A piece that does not start
// with a number ends the reading. The text itself is left as it is.
int Lue_Lukupari(const char* teksti, int* eka, int* toka);
