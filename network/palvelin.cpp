#include "network/palvelin.h"

// Not built yet.
int Kaynnista_Verkkokuuntelija(HWND) { return -1; }
DWORD Verkkokuuntelija_saie(void*) { return 0; }
int Hyvaksy_Yhteys(HWND, SOCKET) { return -2; }
DWORD Vastaanotto_saie(void*) { return 0; }
int Lue_Verkkolohko(SOCKET, int, std::uint8_t) { return 0; }
void Lopeta_Verkkokuuntelu(HWND, SOCKET, HANDLE) {}
bool Pysayta_Verkkokuuntelu(DWORD) { return true; }
INT_PTR DlgVerkkoServer(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
