// Two whole numbers from one field of text.
#pragma once

// Reads one or two whole numbers separated by a blank, '.', '/', ';', ','
// or a tab into eka and toka; how many were read (0, 1 or 2).
// Not built yet as its own service: the least its callers need.
int Lue_Lukupari(const char* teksti, int* eka, int* toka);
