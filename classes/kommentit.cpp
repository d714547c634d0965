#include "classes/kommentit.h"

int Siirra_Kilpailijan_Kommentti(int /*uusi_sarja*/, int /*kilpailija*/, int /*vanha_sarja*/, int /*vanha_numero*/) {
  return 0;
}
