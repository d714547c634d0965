#include "transponders/tunnisteet.h"

void Nollaa_ECB_Tila() {}
int Lue_Tunnisterekisteri(HWND, const char*) { return 0; }
