#include "network/valitysohjelma.h"

#include <cerrno>

// Not built yet: the relay link is opened by the cloud-service dialog, which
// does not exist, so there is never a socket to the relay program.
int Kirjoita_Valitysohjelmalle(HWND, int, const char*) { return -ENOTCONN; }

int Lue_Valitysohjelman_Vastaus(HWND, char* puskuri, int koko) {
  if (puskuri != nullptr && koko > 0) puskuri[0] = '\0';
  return 0;
}
