// Settings pages PERUS and AUTO.
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"

INT_PTR DlgAsetusPerus(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY) return FALSE;
  return Asetussivun_Ilmoitus(sivu, lParam, {ASETUSSIVU_PERUS, nullptr, nullptr, nullptr, nullptr});
}

INT_PTR DlgAsetusAuto(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY) return FALSE;
  return Asetussivun_Ilmoitus(sivu, lParam, {ASETUSSIVU_AUTO, nullptr, nullptr, nullptr, nullptr});
}
