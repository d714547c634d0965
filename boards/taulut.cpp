#include "boards/taulut.h"

void Alusta_Videoseinat() {}
void Alusta_Kiertolista() {}

// The ring comes with the boards; until then an event is only counted.
int kiertolistaan_lisatty = 0;
int Lisaa_Kiertolistaan(int, int, char) {
  ++kiertolistaan_lisatty;
  return 0;
}
