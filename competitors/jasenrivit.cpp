#include "competitors/jasenrivit.h"

int Kirjoita_Joukkueen_Jasenet(int, int, int) { return 0; }
