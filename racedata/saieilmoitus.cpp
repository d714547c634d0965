/*
 * Lets any thread raise a message box: the user-interface thread shows it directly, while another
 * thread posts a heap copy of both texts to the main window, whose handler shows the box and frees
 * the copy.
 */
#include "racedata/saieilmoitus.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"

int Nayta_Ilmoitus_Saikeesta(const char* teksti, const char* otsikko, UINT tyyli) {
  if (!teksti) teksti = "";
  if (!otsikko) otsikko = "";
  if (OnUiThread()) return MessageBox(paaikkuna, teksti, otsikko, tyyli);
  const std::size_t t = std::strlen(teksti), o = std::strlen(otsikko);
  // Room for both texts and their two NULs: "Virhe" with caption "OK" takes 5 + 2 + 2 = 9 bytes.
  char* kopio = static_cast<char*>(std::malloc(t + o + 2));
  if (kopio) {
    std::memcpy(kopio, teksti, t + 1);
    std::memcpy(kopio + t + 1, otsikko, o + 1);
    if (IsWindow(paaikkuna) &&
        PostMessage(paaikkuna, VIESTI_SAIEILMOITUS, tyyli, reinterpret_cast<LPARAM>(kopio)))
      return 0;
    // The message was not posted, so no handler will free the block.
    std::free(kopio);
  }
  // Nobody to show it to: at least the log keeps it.
  Kirjoita_Lokiin(otsikko, teksti);
  return 0;
}

int Nayta_Virhekoodi_Saikeesta(int virhe, const char* otsikko) {
  const std::string teksti = SystemErrorText(static_cast<DWORD>(virhe));
  return Nayta_Ilmoitus_Saikeesta(teksti.c_str(), otsikko, MB_OK | MB_ICONINFORMATION);
}

LRESULT MsgSaieilmoitus(HWND ikkuna, UINT, WPARAM wParam, LPARAM lParam) {
  char* kopio = reinterpret_cast<char*>(lParam);
  if (!kopio) return 0;
  const char* otsikko = kopio + std::strlen(kopio) + 1;
  MessageBox(ikkuna, kopio, otsikko, static_cast<UINT>(wParam));
  std::free(kopio);
  return 0;
}
