#include "racedata/sarjakilpailu.h"

// The series dialog that keeps these is not built yet: the defaults stand.
int sarjakisan_tyyppi = 0;
int sarjakisan_isot = 1;
