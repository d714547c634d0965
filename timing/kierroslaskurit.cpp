#include "timing/kierroslaskurit.h"

// The displays and their control window are not built yet: nothing opens a
// display, so every slot stays free.
Kierroslaskuri kierroslaskurit[KIERROSLASKUREITA] = {};
int kierroslaskureita_auki = 0;
