#include "frame/asetukset.h"

int asetukset_tallessa = 1;
int autokopiot = 0;
int tunnisteiden_listavalinta = 0;

// The general settings are not loaded yet; their defaults stand.
int Lue_Asetukset() { return 0; }
