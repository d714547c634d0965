#include "network/lahetys.h"

#include <cstring>

#include "network/pilvi.h"

std::atomic<bool> verkkojonon_kaappaus{false};
std::vector<std::string> verkkoon_jonotetut;
std::mutex verkkojonon_lukko;

// Not built yet: the message is only kept for the tests and handed to the cloud.
int Kirjoita_Verkkoon(int /*laji*/, int pituus, const char* teksti) {
  if (pituus < 1 || teksti == nullptr) return -1;
  if (verkkojonon_kaappaus) {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.emplace_back(teksti, strnlen(teksti, static_cast<std::size_t>(pituus)));
  }
  if (pilvivienti) Siirra_Pilvijonoon("Kirjoita_Verkkoon()", pituus, teksti);
  return pituus;
}
LRESULT CmdVerkkoSanoma(HWND, UINT, WPARAM, LPARAM) { return 0; }
int Kirjoita_Verkkoon_Heti(int, int, const char*) { return -1; }
