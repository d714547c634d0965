// Menu commands of the ski federation outputs.
#include "federation/liittokomennot.h"

#include "federation/fis_monitori.h"
#include "federation/fis_sprinttikaavio.h"
#include "federation/fispoints.h"
#include "federation/ibu_kansi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/yhteiset.h"

namespace {

// Ties a command number to the dialog template and procedure it opens; a new chart needs a row in
// the table below, and Avaa_Fis_Sprinttikaavio stays as it is.
struct Sprinttikaavio {
  WORD komento;
  const char* pohja;
  DLGPROC proseduuri;
};

constexpr Sprinttikaavio sprinttikaaviot[] = {
    {KOMENTO_FISSPRINTTI, "FISSPRINTTI", DlgFissprintti},
    {KOMENTO_FISSPRINSEMI, "FISSPRINSEMI", DlgFissprinsemi},
    {KOMENTO_FISSPRINFIN, "FISSPRINFIN", DlgFissprinfin},
    {KOMENTO_FISSELECT, "FISSELECT", DlgFisselect},
};

// The result points into the static table and so stays valid; null for a number the table does not
// hold.
const Sprinttikaavio* Komennon_Kaavio(WORD komento) {
  for (const Sprinttikaavio& k : sprinttikaaviot)
    if (k.komento == komento) return &k;
  return nullptr;
}

}  // namespace

LRESULT Avaa_Fis_Sprinttikaavio(HWND ikkuna, WORD komento, WPARAM, LPARAM) {
  const Sprinttikaavio* kaavio = Komennon_Kaavio(komento);
  if (kaavio == nullptr) return 0;
  DialogBox(GetModuleHandle(nullptr), kaavio->pohja, ikkuna, kaavio->proseduuri);
  return 0;
}

LRESULT Avaa_Fispoints(HWND ikkuna, WORD, WPARAM, LPARAM) {
  // The dialog is modal: the class is taken once, at opening, and the call returns when the dialog
  // has closed.
  DialogBoxParam(GetModuleHandle(nullptr), "FISPOINTS", ikkuna, DlgFispoints, nykyinen_sarja);
  return 0;
}

LRESULT Avaa_Ibu_Kansi(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  DialogBoxParam(GetModuleHandle(nullptr), "IBU_KANSI", ikkuna, DlgIbuKansi, lParam);
  return 0;
}

// With a monitor open the command closes it whatever lParam is; with none open, a non-zero lParam
// does nothing. IsWindow also rejects a null handle.
LRESULT Avaa_Fis_Monitori(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  if (IsWindow(fis_monitori)) {
    DestroyWindow(fis_monitori);  // its WM_DESTROY forgets the handle
  } else if (lParam == 0) {
    fis_monitori = CreateDialog(GetModuleHandle(nullptr), "FIS_MONITOR", ikkuna, DlgFisMonitor);
    // A monitor that refused to open (no race) is already gone.
    if (!IsWindow(fis_monitori))
      fis_monitori = nullptr;
    else
      ShowWindow(fis_monitori, SW_SHOW);
  }
  return 0;
}

INT_PTR Sijaisdialogi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    SetWindowLongPtr(dialogi, DWLP_USER, lParam);
    return TRUE;
  }
  // Esc arrives as IDCANCEL too. The button's number becomes the result of the modal call that
  // opened the dialog.
  if (viesti == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(dialogi, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}
