#include "sports/yritykset.h"

// The attempt records are not read yet: these are the least their callers
// need. No attempts are known, so the height or distance alone decides.

int Lajittele_Yritykset(int, std::int32_t*) { return 0; }

int Yritykset_Korkeudella(int, std::int32_t) { return 0; }

int Epaonnistuneet_Yritykset(int) { return 0; }
