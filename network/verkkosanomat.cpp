#include "network/verkkosanomat.h"

void Laheta_Kilpailija_Poisto(int /*karsina*/) {}
