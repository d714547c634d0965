// The main window of the tests that follow time events to the time list: its
// own handlers for what the screen and the time events need, commands only
// recorded; or, in the second form, run by the program's command table.
#pragma once
#include "devices/vastaanotto.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "support/kirjaava_ikkuna.h"

inline LRESULT Ajanoton_Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
  switch (viesti) {
    case WM_CREATE:
      Luo_Tyokalurivi(ikkuna);
      Luo_Tilarivi(ikkuna);
      return 0;
    case WM_COMMAND:
      return 0;
    case WM_PAINT:
    case WM_SIZE:
    case WM_TIMER:
    case WM_VSCROLL:
    case WM_AIKA_NUMEROLLA:
    case WM_VASTAANOTTOTYO:
      return Paaikkunan_Viestinvalitys(ikkuna, viesti, wParam, lParam);
    default:
      return DefWindowProc(ikkuna, viesti, wParam, lParam);
  }
}

inline LRESULT Ajanoton_Paaikkunan_Komentoproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti != WM_COMMAND) return Ajanoton_Paaikkunan_Proseduuri(ikkuna, viesti, wParam, lParam);
  Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
  return Paaikkunan_Viestinvalitys(ikkuna, viesti, wParam, lParam);
}
