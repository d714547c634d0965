#include "splits/valiaikatiedosto.h"

// Time records are not kept yet, so there is nothing to write or read back.
int Kirjoita_Valiaikatiedosto(const char*) { return 0; }
int Lue_Valiaikatiedosto(const char*, int) { return 0; }
