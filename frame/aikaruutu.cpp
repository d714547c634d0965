#include "frame/aikaruutu.h"

#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "platform/win.h"

int ensimmainen_nakyva_rivi = 0;
int valitun_rivin_sivupaikka = 0;

// The time rows are not painted yet; the window is only validated.
LRESULT MsgPiirraAikaruutu(HWND ikkuna, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  BeginPaint(ikkuna, &ps);
  EndPaint(ikkuna, &ps);
  return 0;
}

LRESULT MsgKokoMuuttui(HWND ikkuna, UINT, WPARAM, LPARAM) {
  Asettele_Tilarivi(ikkuna);
  return 0;
}

void Paivita_Aikalista(HWND ikkuna) {
  InvalidateRect(ikkuna, nullptr, TRUE);
  UpdateWindow(ikkuna);
  SetScrollPos(ikkuna, SB_VERT, ensimmainen_nakyva_rivi + valitun_rivin_sivupaikka, TRUE);
}
