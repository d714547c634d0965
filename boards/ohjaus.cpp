/*
 * Records board control messages without applying them and holds the control window's handle.
 */
#include "boards/ohjaus.h"

#include "devices/lukijat.h"

bool taulu_kaikki = false;
HWND taulun_ohjausikkuna = nullptr;

int Kasittele_Ohjaussanoma(const char* teksti, int pituus) {
  Kirjaa_Rakentamaton_Sanoma("Kasittele_Ohjaussanoma", -1, teksti, pituus);
  return 0;
}
