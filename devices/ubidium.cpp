#include "devices/ubidium.h"

#include "devices/kellolaitteet.h"

int Tarkista_Ubidium_Kirjasto(HWND, int) { return 0; }

int Avaa_Ubidium_Yhteys(int) { return -1; }

DWORD Lue_Ubidium_Ohituksia_saie(void* portti) {
  const int p = portti ? *static_cast<const int*>(portti) : -1;
  if (p >= 0 && p < KELLOLAITTEITA) kellolaitteet[p].tila = -3;
  return 0;
}
