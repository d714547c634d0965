#include "timing/aikalista.h"

int Laske_Kilpailijan_Aikarivit(int /*karsina*/) { return 0; }
