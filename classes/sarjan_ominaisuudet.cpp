#include "classes/sarjan_ominaisuudet.h"

// The sheet is not built yet, so it never has a class open.
std::int16_t ominaisuusarkin_sarja = -1;
