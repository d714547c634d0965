#include "devices/kuulutus.h"

#include "devices/lukijat.h"

int Laheta_Kuulutukseen(int pituus, const char* tavut) {
  Kirjaa_Rakentamaton_Sanoma("Laheta_Kuulutukseen", -1, tavut, pituus);
  return 0;
}
