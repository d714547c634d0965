// Bit sets, zero-filled heap blocks, closing handles and the system-error box.
#pragma once
#include <cstddef>
#include "platform/types.h"

// Bit sets are byte arrays with bit n in byte n / 8 under the mask
// 0x80 >> (n mod 8): bit 0 is the most significant bit of byte 0.
void Aseta_Bitti(unsigned char* joukko, int n);
void Nollaa_Bitti(unsigned char* joukko, int n);
// The bit's mask when bit n is set, else 0.
int Testaa_Bitti(const unsigned char* joukko, int n);
// Number of one bits in the first tavuja bytes.
int Laske_Bitit(const unsigned char* joukko, int tavuja);

// A zero-filled block, or null. A failure is shown (caption "Muistin
// varaamisen ongelmia") only when the owner window exists.
void* Varaa_Muisti(HWND omistaja, std::size_t koko);
// Non-zero when freed, 0 on failure (shown like above when the owner exists).
int Vapauta_Muisti(HWND omistaja, void* lohko);

// Closes a handle and returns the invalid value for the caller to store back.
HANDLE Sulje_Kahva(HANDLE kahva);

// Shows the system's text for the calling thread's last error; returns 0.
int Nayta_Jarjestelmavirhe(HWND omistaja, const char* otsikko);
// Shows the text of an error code given by the caller; returns 0.
int Nayta_Virhekoodin_Teksti_Moduulista(HWND omistaja, const char* otsikko, DWORD koodi, const char* moduuli);

// True when the file exists and can be opened for reading.
bool Tiedosto_On_Olemassa(const char* polku);
