#include "transponders/emt_tiedosto.h"

// The punch-card list is not built yet.
int Talleta_EMT_Tiedosto(const char*) { return 0; }
int Lue_EMT_Tiedosto(const char*) { return 0; }
