// Menu commands of the ski federation outputs.
#include "federation/liittokomennot.h"

#include "federation/fis_monitori.h"
#include "federation/fis_sprinttikaavio.h"
#include "federation/fispoints.h"
#include "federation/ibu_kansi.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/yhteiset.h"

LRESULT Avaa_Fis_Sprinttikaavio(HWND ikkuna, WORD komento, WPARAM, LPARAM) {
  const char* pohja = nullptr;
  DLGPROC proseduuri = nullptr;
  switch (komento) {
    case KOMENTO_FISSPRINTTI:
      pohja = "FISSPRINTTI", proseduuri = DlgFissprintti;
      break;
    case KOMENTO_FISSPRINSEMI:
      pohja = "FISSPRINSEMI", proseduuri = DlgFissprinsemi;
      break;
    case KOMENTO_FISSPRINFIN:
      pohja = "FISSPRINFIN", proseduuri = DlgFissprinfin;
      break;
    case KOMENTO_FISSELECT:
      pohja = "FISSELECT", proseduuri = DlgFisselect;
      break;
    default:
      return 0;
  }
  DialogBox(GetModuleHandle(nullptr), pohja, ikkuna, proseduuri);
  return 0;
}

LRESULT Avaa_Fispoints(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "FISPOINTS", ikkuna, DlgFispoints, nykyinen_sarja);
  return 0;
}

LRESULT Avaa_Ibu_Kansi(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  DialogBoxParam(GetModuleHandle(nullptr), "IBU_KANSI", ikkuna, DlgIbuKansi, lParam);
  return 0;
}

LRESULT Avaa_Fis_Monitori(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  if (IsWindow(fis_monitori)) {
    DestroyWindow(fis_monitori);
    fis_monitori = nullptr;
  } else if (lParam == 0) {
    fis_monitori = CreateDialog(GetModuleHandle(nullptr), "FIS_MONITOR", ikkuna, DlgFisMonitor);
    if (fis_monitori != nullptr) ShowWindow(fis_monitori, SW_SHOW);
  }
  return 0;
}
