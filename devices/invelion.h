// The UHF tag readers YR9700 and YR8700. Not built yet: the framers only keep
// the block they were given (Rakentamattomat_Sanomat, devices/lukijat.h) and
// return 0, the new fill; the polls send nothing.
#pragma once

// The checksum of a command frame: the two's complement of the bytes' sum.
unsigned char Invelion_Tarkiste(const unsigned char* tavut, int n);
// The new fill, or -1 without memory for a window copy.
int Kasittele_YR9700_Tavut(int portti, const char* tavut, int n, int taytto);
int Kasittele_YR8700_Tavut(int portti, const char* tavut, int n, int taytto);
// The next selector; not built yet: the selector as it was.
int Kysy_YR9700_Tageja(int soketti, int portti, int valitsin);
// Selector 0 the start request (1), else the inventory request (0); not
// built yet: nothing is sent.
int Kysy_YR8700_Tageja(int soketti, int portti, int valitsin);
