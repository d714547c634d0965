#include "frame/lopetus.h"

#include "frame/kehys.h"
#include "frame/komennot.h"
#include "platform/win.h"
#include "racedata/kilpailija.h"
#include "racedata/tulostus.h"

// The confirmations and the closing of devices and links come with the
// shutdown's own work; until then the window simply closes.
LRESULT MsgSuljeOhjelma(HWND ikkuna, UINT, WPARAM, LPARAM) {
  // A printout still open ends here, so its file or job is complete.
  if (tulostustiedosto) std::fclose(tulostustiedosto);
  tulostustiedosto = nullptr;
  Lopeta_Tulostustyo();
  DestroyWindow(ikkuna);
  return 0;
}

// Ctrl+Q and "Lopetus" go through WM_CLOSE, so the close handler's
// questions are asked as when the window is closed.
LRESULT CmdLopetus(HWND ikkuna, WORD, WPARAM, LPARAM) {
  PostMessage(ikkuna, WM_CLOSE, 0, 0);
  return 0;
}

LRESULT MsgIkkunaTuhottu(HWND ikkuna, UINT, WPARAM, LPARAM) {
  Vapauta_Kisataulut();
  UnregisterHotKey(ikkuna, PIKANAPPAIN_F10);
  UnregisterHotKey(ikkuna, PIKANAPPAIN_F2);
  if (ikkuna == paaikkuna) paaikkuna = nullptr;
  PostQuitMessage(0);
  return 0;
}

LRESULT MsgIstuntoPaattyy(HWND, UINT, WPARAM, LPARAM) { return TRUE; }

// Toolbar tooltips come with the toolbar.
LRESULT MsgIlmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}
