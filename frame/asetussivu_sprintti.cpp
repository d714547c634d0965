// Settings pages ASETUS_SPRINTTI (still empty).
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"

INT_PTR DlgAsetusSprintti(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY) return FALSE;
  return Asetussivun_Ilmoitus(sivu, lParam, {ASETUSSIVU_SPRINTTI, nullptr, nullptr, nullptr, nullptr});
}
