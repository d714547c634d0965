// Stand-in until the course check is merged: no course is known.
#include "transponders/radat.h"

int Tarkista_Kortti_Radalta(int, const Emitkortti*) { return -1; }
