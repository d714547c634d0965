#include "publish/viestirivit.h"

int Kirjoita_Osuusrivit(int, int, int) { return 0; }
int Kirjoita_Joukkuerivit(int, int, int, int, int) { return 0; }
