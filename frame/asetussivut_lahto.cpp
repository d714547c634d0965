// Settings pages LAHTO and TAPUTTELU.
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"

INT_PTR DlgAsetusLahto(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY) return FALSE;
  return Asetussivun_Ilmoitus(sivu, lParam, {ASETUSSIVU_LAHTO, nullptr, nullptr, nullptr, nullptr});
}

INT_PTR DlgAsetusTaputtelu(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY) return FALSE;
  return Asetussivun_Ilmoitus(sivu, lParam, {ASETUSSIVU_TAPUTTELU, nullptr, nullptr, nullptr, nullptr});
}
