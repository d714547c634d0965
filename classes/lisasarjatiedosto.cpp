#include "classes/lisasarjatiedosto.h"

// Virtual-class memberships are not kept in a file yet.
int Kirjoita_Lisasarjatiedosto(const char*) { return 0; }
int Lue_Lisasarjatiedosto(const char*) { return 0; }
