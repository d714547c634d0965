#include "devices/kellolaitteet.h"

#include <cstring>

Kellolaite kellolaitteet[KELLOLAITTEITA];

void Nollaa_Kellolaitteet() {
  for (Kellolaite& portti : kellolaitteet) {
    portti.malli = 0;
    portti.mallirivi = -1;
    portti.sarjaportti = INVALID_HANDLE_VALUE;
    portti.soketti = -1;
    portti.tila = -1;
  }
}

// The device models are not built yet.
int Laitemallin_Nimi(int, char* nimi) {
  std::strcpy(nimi, "Outo laite");
  return -1;
}
int Avaa_Portti_Asetuksista(int, int) { return -1; }
void Lue_Tapahtumalajit() {}
void Alusta_CRC16_Taulu() {}
void Lue_Aikakoodit(const char*) {}
LRESULT MsgLaitemonitori(HWND, UINT, WPARAM, LPARAM) { return 0; }
