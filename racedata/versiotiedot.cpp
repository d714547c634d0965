#include "racedata/versiotiedot.h"

#include "racedata/yhteiset.h"

int Anna_Tuoteversio(char*) { return -1; }

int Anna_Windowsin_Versionumero() {
  windows_versio = 0.0;
  return 0;
}
