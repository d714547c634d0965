// Settings page of lap counting.
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"

INT_PTR DlgAsetusKierroslaskenta(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY) return FALSE;
  return Asetussivun_Ilmoitus(sivu, lParam, {ASETUSSIVU_KIERROSLASKENTA, nullptr, nullptr, nullptr, nullptr});
}
