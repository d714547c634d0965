// The dialogs that own this are not built yet; it stays closed until then.
#include "competitors/tunnisteikkuna.h"

#include <cstring>

#include "platform/window.h"
#include "racedata/apu.h"

HWND tunnisteikkuna = nullptr;

bool Tunnisteikkunaan(const char* koodi, WPARAM komento) {
  const HWND ikkuna = tunnisteikkuna;
  if (!IsWindow(ikkuna)) return false;
  const std::size_t koko = std::strlen(koodi) + 1;
  char* kopio = static_cast<char*>(Varaa_Muisti(nullptr, koko));
  if (!kopio) return true;
  std::memcpy(kopio, koodi, koko);
  if (!PostMessage(ikkuna, WM_COMMAND, komento, reinterpret_cast<LPARAM>(kopio))) Vapauta_Muisti(nullptr, kopio);
  return true;
}
