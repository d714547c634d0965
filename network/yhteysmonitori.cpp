#include "network/yhteysmonitori.h"

// Not built yet.
HWND yhteysmonitori = nullptr;
void Paivita_Yhteysmonitori() {}
INT_PTR DlgYhteysmonitori(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
int Nayta_Verkkolokivalikko(HWND, POINT) { return 0; }
HFONT Luo_Kirjasin(int, int*, const int*, const char*) { return nullptr; }
int Kirjaa_Verkkotapahtuma(const char*) { return 0; }
int Kirjaa_Saatu_Tapahtuma(const char*) { return 0; }
int Kirjaa_Dumppiloki(std::int16_t, const char*, int) { return 0; }
LRESULT CmdYhteydetTyoasemiin(HWND, WORD, WPARAM, LPARAM) { return 0; }
