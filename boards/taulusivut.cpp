/*
 * Gives callers a leaders page that reports 0 rows.
 */
#include "boards/taulusivut.h"

int Piirra_Sarjojen_Johtajat() { return 0; }
