#include "network/verkko.h"

Lahetysyhteys lahetysyhteydet[LAHETYSYHTEYKSIA];
Vastaanottoyhteys vastaanottoyhteydet[VASTAANOTTOYHTEYKSIA];
Vastaanottoyhteys tagilahettajat[TAGILAHETTAJIA];
std::atomic<int> lahetysyhteyksia{-1};
std::atomic<int> vastaanottoyhteyksia{-1};
char oma_nimi[64] = "Vantra PC";
Kuuntelija kuuntelija;
Kuuntelija tagikuuntelija;
std::atomic<bool> yhteys_auki{false};
std::atomic<bool> tietueiden_jako{false};
std::atomic<bool> kuulutuskopio{false};
bool verkko_alustettu = false;
Verkkoasetukset verkkoasetukset;

// Not built yet.
bool Alusta_Verkko() { return false; }
void Tallenna_Verkkoasetukset(int) {}
int Nollaa_Verkkotaulut() { return 12; }
int Kuvaa_Lahetysyhteys(int, char* teksti) {
  if (teksti) teksti[0] = 0;
  return 0;
}
int Listaa_Lahetysyhteydet(HWND, int) { return 0; }
int Paivita_Yhteystila() { return yhteys_auki; }
int Listaa_Omat_Osoitteet(HWND, int, int) { return 0; }
int Lue_Tagilahettaja(int, std::uint32_t*, const char*, Tagiasetus*, char*) { return -1; }
bool Sallittu_Vastapuoli(std::uint32_t) { return true; }
bool Listattu_Vastapuoli(std::uint32_t) { return false; }

// Placeholders: the tag listener, the relay program and the race-file
// transfer are not built yet.
int Kaynnista_Tagikuuntelija(HWND) { return -1; }
LRESULT MsgPilvariIlmoitus(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT MsgAnnaKisa(HWND, UINT, WPARAM, LPARAM) { return 0; }
