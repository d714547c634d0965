#include "network/verkko.h"

bool verkko_alustettu = false;
int lahtevia_yhteyksia = -1;
int saapuvia_yhteyksia = -1;
bool verkkolahetys = false;
bool kuulutuskopio = false;
bool verkko_paalla = false;

// The PC network is not built yet: it never initialises, so nothing starts.
bool Alusta_Verkko() { return false; }
int Nollaa_Verkkotaulut() { return 12; }
int Kaynnista_Verkkokuuntelija(HWND) { return -1; }
int Kaynnista_Tagikuuntelija(HWND) { return -1; }
int Avaa_Lahetysyhteydet(HWND) { return 0; }

LRESULT CmdVerkkoSanoma(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgPilvariIlmoitus(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgSokettiIlmoitus(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgLahetaKisa(HWND, UINT, WPARAM, LPARAM) { return 0; }
