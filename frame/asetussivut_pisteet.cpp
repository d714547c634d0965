// Settings pages STT_TULOKSET, ASETUS_PISTEET (still empty).
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"

INT_PTR DlgSttTulokset(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY) return FALSE;
  return Asetussivun_Ilmoitus(sivu, lParam, {ASETUSSIVU_STT_TULOKSET, nullptr, nullptr, nullptr, nullptr});
}

INT_PTR DlgAsetusPisteet(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY) return FALSE;
  return Asetussivun_Ilmoitus(sivu, lParam, {ASETUSSIVU_PISTEET, nullptr, nullptr, nullptr, nullptr});
}
