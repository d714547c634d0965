// The network monitor window and the network logs.
#pragma once
#include <cstdint>

#include "platform/types.h"

extern HWND yhteysmonitori;
// Other code asks the monitor to redraw after a link opened or closed.
constexpr WORD YHTEYSMONITORI_PAIVITA = 371;
void Paivita_Yhteysmonitori();

LRESULT CmdYhteydetTyoasemiin(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
INT_PTR DlgYhteysmonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
int Nayta_Verkkolokivalikko(HWND omistaja, POINT piste);
HFONT Luo_Kirjasin(int korkeus, int* saatu_korkeus, const int* paksuus, const char* kirjasin);
// Append one line to Verkkotapahtumat.log / Saaduttapahtumat.log: 1, 0 when the file cannot be opened.
int Kirjaa_Verkkotapahtuma(const char* teksti);
int Kirjaa_Saatu_Tapahtuma(const char* teksti);
int Kirjaa_Dumppiloki(std::int16_t portti, const char* teksti, int laji);
