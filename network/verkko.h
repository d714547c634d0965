// The network between timing PCs: start-up services and the main window's messages.
#pragma once
#include "platform/types.h"

extern bool verkko_alustettu;
extern int lahtevia_yhteyksia;  // -1 before start-up has set them
extern int saapuvia_yhteyksia;
extern bool verkkolahetys;
extern bool kuulutuskopio;
// The PC network is on: changes and device messages go to the other PCs.
extern bool verkko_paalla;

bool Alusta_Verkko();
int Nollaa_Verkkotaulut();
int Kaynnista_Verkkokuuntelija(HWND ikkuna);
int Kaynnista_Tagikuuntelija(HWND ikkuna);
int Avaa_Lahetysyhteydet(HWND ikkuna);

LRESULT CmdVerkkoSanoma(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgPilvariIlmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgSokettiIlmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgLahetaKisa(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
