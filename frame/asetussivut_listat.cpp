// Settings pages ASETUS_TULOSTE, ASETUS_LAHTOLISTA (still empty).
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"

INT_PTR DlgAsetusLahtolista(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY) return FALSE;
  return Asetussivun_Ilmoitus(sivu, lParam, {ASETUSSIVU_LAHTOLISTA, nullptr, nullptr, nullptr, nullptr});
}

INT_PTR DlgAsetusTuloste(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY) return FALSE;
  return Asetussivun_Ilmoitus(sivu, lParam, {ASETUSSIVU_TULOSTE, nullptr, nullptr, nullptr, nullptr});
}
