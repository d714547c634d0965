// Reader threads of the device ports and the receive dispatcher that frames
// each model's byte stream, with the small I/O routines the protocols share.
#pragma once
#include <cstdint>

#include "platform/types.h"

// To a port's window with each received block: wParam channel << 16 | count,
// lParam a heap copy of the bytes with a NUL after them, freed by the window.
constexpr UINT WM_PORTIN_TAVUT = WM_APP + 132;

// Thread procedures; the parameter points to the port index (copied first).
DWORD Lue_TCP_Porttia_saie(void* portti);
DWORD Lue_Sarjaporttia_saie(void* portti);
// Frames the bytes by the port's model from the fill left by the previous
// call; the new fill.
std::uint16_t Kasittele_Laitteen_Tavut(int portti, const char* tavut, int n, std::uint16_t taytto);
// Posts a copy of the bytes to the port's window. 0, or -1 without memory.
int Laheta_Portin_Ikkunaan(int portti, int n, const char* tavut, int kanava);
// The bytes written to the port's serial handle or socket; -1 when it has neither.
int Kirjoita_Porttiin(int portti, const char* tavut, int n);
// Written to the first open serial port of the model; 0 when there is none.
int Kirjoita_Mallin_Porttiin(const char* tavut, int n, int malli);
// One framed reply from the port into teksti (NUL-ended); its length.
int Lue_Portista(int portti, char* teksti, int maksimi);
int Lue_Lahtokellon_Vastaus(int portti, int maksimi);
int Lue_Soketti_Tapahtumalla(int portti, int maksimi, int* valmis);
int Kehysta_Lahtokellon_Vastaus(int portti, const char* tavut, int n, int taytto, int* valmis);
int Lue_Soketti_Aikarajalla(int soketti, int maksimi, char* tavut, long mikrosekunnit);
int Kasittele_HuTag_Tunnisteet(int portti, const unsigned char* tavut, int n, int jatkuu);
int Listaa_Tunnistetietueet(HWND dialogi, int lista, int n, const unsigned char* tietueet, int maksimi, int shift,
                            int koodaus, int eka_numero, int numeroita);
int Vastaanota_Tunniste_Portin_Kanavalla(int kayttamaton, const char* tunniste, std::int32_t aika, int portti);
