// The class list SARJAHOITO: the class list view with the commands that
// create, delete, merge and reorder classes, and the suggested codes for new
// ordinary, relay and pair-sprint classes.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Controls of the template.
constexpr int HOITO_TIEDOT = 177;
constexpr int HOITO_UUSI = 224;
constexpr int HOITO_VIESTI = 40014;
constexpr int HOITO_POISTA = 238;
constexpr int HOITO_YHDISTA = 1213;
constexpr int HOITO_SEURANTA = 1294;
constexpr int HOITO_TYHJAT = 1295;
constexpr int HOITO_VAIN_VIESTIT = 1413;
constexpr int HOITO_WIZARDI = 225;
constexpr int HOITO_TALLETA = 223;
constexpr int HOITO_NUOLET = 2079;
// Commands the dialog posts to itself: move the current class by the step
// (lParam), rebuild the list on the class (lParam), show the current class.
constexpr int HOITO_SIIRRA = 376;
constexpr int HOITO_UUDELLEEN = 377;
constexpr int HOITO_OTSIKKO = 3128;

// Suggested codes (9 bytes of room) from the class (below 1: none focused).
// 0 with the code, -1 when every candidate is taken.
int Ehdota_Sarjan_Koodi(int sarja, char* koodi);
int Ehdota_Viestisarjan_Koodi(int sarja, char* koodi);
int Ehdota_Parisprintin_Koodi(int sarja, char* koodi);

// Moves the class one place earlier (askel < 0) or later; its order afterwards.
int Siirra_Sarjaa_Askel(int sarja, int askel);
// Moves every class in use without competitors last; the number moved.
int Siirra_Tyhjat_Viimeisiksi();
// Moves the classes marked in the list, in list order, right after the class;
// the number moved. The marks are cleared.
int Siirra_Merkatut_Jalkeen(HWND lista, int sarja);
// The list's order becomes the class order; the number of classes numbered.
int Aseta_Listan_Jarjestys(HWND lista);
// Zeroes the accepted-time limits of every class; the number of classes changed.
int Nollaa_Aikarajat();

INT_PTR DlgSarjahoito(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Registers the template SARJAHOITO.
void Rekisteroi_Sarjahoitodialogi();
