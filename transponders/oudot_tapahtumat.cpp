#include "transponders/oudot_tapahtumat.h"

// The odd-events window and its file come with the transponder readers:
// until then the window is never open and events are only counted.
HWND tokenit_ikkuna = nullptr;
int oudot_kirjattu = 0;

int Kirjaa_Outo_Tapahtuma(int, const char*, std::int32_t, char) {
  ++oudot_kirjattu;
  return 1;
}
