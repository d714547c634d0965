#include "transponders/tokenit_dialogi.h"

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "transponders/oudot_tapahtumat.h"

// Not built yet: the window opens empty, frees the lines it is given and
// closes on WM_CLOSE.
INT_PTR DlgTokenit(HWND dialogi, UINT viesti, WPARAM, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti == WM_TOKENIT_TAPAHTUMA) {
    Vapauta_Muisti(nullptr, reinterpret_cast<void*>(lParam));
    return TRUE;
  }
  if (viesti == WM_CLOSE) return DestroyWindow(dialogi);
  return FALSE;
}
