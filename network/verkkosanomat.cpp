#include "network/verkkosanomat.h"

// Record messages come with the PC network; until then nothing is sent.
void Laheta_Kilpailija_Poisto(int /*karsina*/) {}
void Laheta_Sarja_Poisto(int /*sarja*/) {}
int Sarjan_Kentta_Muuttui(int /*sarja*/, int /*kentta*/) { return 0; }
int Kilpailijan_Kentta_Muuttui(int /*kilpailija*/, int /*kentta*/) { return 0; }
