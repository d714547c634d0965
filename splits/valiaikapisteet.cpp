#include "splits/valiaikapisteet.h"

// The tables come with the split-time store; until then no class has one.
int Poista_Valiaikapiste(int, int, int, int) { return 0; }
int Poista_Ammuntapaikka(int, int, int, int) { return 0; }
