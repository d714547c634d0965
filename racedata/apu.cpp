#include "racedata/apu.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "racedata/yhteiset.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

constexpr std::array<unsigned char, 256> Tee_Bittimaarat() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) {
    int n = 0;
    for (int v = i; v != 0; v >>= 1) n += v & 1;
    t[i] = static_cast<unsigned char>(n);
  }
  return t;
}
constexpr std::array<unsigned char, 256> bittimaarat = Tee_Bittimaarat();

inline unsigned char Maski(int n) { return static_cast<unsigned char>(0x80u >> (n % 8)); }

// True when the system has a text of its own for the code (the codes are the
// C library's error numbers).
bool Koodilla_On_Teksti(DWORD koodi) {
  return koodi <= 0x7FFFFFFF && strerrorname_np(static_cast<int>(koodi)) != nullptr;
}

// The error box: the system's text for the code in an information box.
void Nayta_Virheteksti(HWND omistaja, const char* otsikko, DWORD koodi) {
  std::string teksti;
  if (Koodilla_On_Teksti(koodi)) teksti = SystemErrorText(koodi);
  if (teksti.empty()) {
    char puskuri[64];
    std::snprintf(puskuri, sizeof puskuri, "Järjestelmävirhe %u", static_cast<unsigned>(koodi));
    teksti = puskuri;
  }
  MessageBox(omistaja, teksti.c_str(), otsikko ? otsikko : "", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void Aseta_Bitti(unsigned char* joukko, int n) { joukko[n / 8] |= Maski(n); }

void Nollaa_Bitti(unsigned char* joukko, int n) { joukko[n / 8] &= static_cast<unsigned char>(~Maski(n)); }

int Testaa_Bitti(const unsigned char* joukko, int n) { return joukko[n / 8] & Maski(n); }

int Laske_Bitit(const unsigned char* joukko, int tavuja) {
  int maara = 0;
  for (int i = 0; i < tavuja; ++i) maara += bittimaarat[joukko[i]];
  return maara;
}

void* Varaa_Muisti(HWND omistaja, std::size_t koko) {
  void* lohko = std::calloc(1, koko == 0 ? 1 : koko);
  if (lohko == nullptr) {
    SetLastError(ENOMEM);
    if (IsWindow(omistaja)) Nayta_Jarjestelmavirhe(omistaja, "Muistin varaamisen ongelmia");
  }
  return lohko;
}

int Vapauta_Muisti(HWND /*omistaja*/, void* lohko) {
  // Returning a block to the C heap cannot fail, so the failure box of the
  // interface is never reached here.
  std::free(lohko);
  return 1;
}

HANDLE Sulje_Kahva(HANDLE kahva) {
  // A null handle is "none" just as the all-ones value is; neither is closed.
  if (kahva == INVALID_HANDLE_VALUE || kahva == nullptr) return INVALID_HANDLE_VALUE;
  if (!CloseHandle(kahva)) Nayta_Jarjestelmavirhe(paaikkuna, "CloseHandle");
  return INVALID_HANDLE_VALUE;
}

int Nayta_Jarjestelmavirhe(HWND omistaja, const char* otsikko) {
  Nayta_Virheteksti(omistaja, otsikko, GetLastError());
  return 0;
}

int Nayta_Virhekoodin_Teksti_Moduulista(HWND omistaja, const char* otsikko, DWORD koodi, const char* /*moduuli*/) {
  // Modules carry no message tables of their own here; the system's table
  // holds every text there is.
  Nayta_Virheteksti(omistaja, otsikko, koodi);
  return 0;
}

bool Tiedosto_On_Olemassa(const char* polku) { return polku != nullptr && FileReadable(polku); }
