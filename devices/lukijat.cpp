// Reader threads and the receive dispatcher: stand-ins until they are in.
#include "devices/lukijat.h"

DWORD Lue_TCP_Porttia_saie(void*) { return 0; }
DWORD Lue_Sarjaporttia_saie(void*) { return 0; }
std::uint16_t Kasittele_Laitteen_Tavut(int, const char*, int, std::uint16_t taytto) { return taytto; }
int Laheta_Portin_Ikkunaan(int, int, const char*, int) { return 0; }
int Kirjoita_Porttiin(int, const char*, int) { return -1; }
int Kirjoita_Mallin_Porttiin(const char*, int, int) { return 0; }
int Lue_Portista(int, char* teksti, int) {
  if (teksti) *teksti = 0;
  return 0;
}
int Lue_Lahtokellon_Vastaus(int, int) { return 0; }
int Lue_Soketti_Tapahtumalla(int, int, int*) { return 0; }
int Kehysta_Lahtokellon_Vastaus(int, const char*, int, int taytto, int*) { return taytto; }
int Lue_Soketti_Aikarajalla(int, int, char*, long) { return 0; }
int Kasittele_HuTag_Tunnisteet(int, const unsigned char*, int, int) { return 0; }
int Listaa_Tunnistetietueet(HWND, int, int, const unsigned char*, int, int, int, int, int) { return 0; }
int Vastaanota_Tunniste_Portin_Kanavalla(int, const char*, std::int32_t, int) { return 0; }
