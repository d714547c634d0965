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

// Notices of the toolbar (its tooltips by the buttons' commands) and of tree views.
LRESULT MsgIlmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  const auto* otsake = reinterpret_cast<const NMHDR*>(lParam);
  if (!otsake) return DefWindowProc(ikkuna, viesti, wParam, lParam);
  const int koodi = static_cast<int>(otsake->code);
  if (otsake->code == TTN_GETDISPINFO) {
    auto* tieto = reinterpret_cast<NMTTDISPINFO*>(lParam);
    static char vihje[65];
    // A button without a string of its own gets an empty tooltip.
    LoadString(instanssi, static_cast<UINT>(otsake->idFrom), vihje, sizeof vihje);
    tieto->lpszText = vihje;
    return 0;
  }
  if (koodi == -403) {
    MessageBox(ikkuna, "No toolbar bitmap", "getdispinfo", MB_OK);
    return DefWindowProc(ikkuna, viesti, wParam, lParam);
  }
  if (otsake->code == TVN_SELCHANGING)
    return reinterpret_cast<const NMTREEVIEW*>(lParam)->itemOld.lParam == 1 ? 0 : 1;
  if (koodi == -1 || (koodi >= 1 && koodi <= 10)) {
    MessageBox(ikkuna, "Notification", "Known pnmh->code", MB_OK);
    return 1;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}
