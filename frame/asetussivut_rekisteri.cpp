// Settings pages of the tag register and of the licence register.
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"

namespace {

INT_PTR Tyhja_Sivu(HWND sivu, UINT viesti, LPARAM lParam, std::int16_t indeksi) {
  if (viesti == WM_INITDIALOG) return TRUE;
  if (viesti != WM_NOTIFY) return FALSE;
  const Asetussivun_Toimet toimet = {indeksi, nullptr, nullptr, nullptr, nullptr};
  return Asetussivun_Ilmoitus(sivu, lParam, toimet);
}

}  // namespace

INT_PTR DlgAsetusTunnistin(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) { return Tyhja_Sivu(sivu, viesti, lParam, ASETUSSIVU_TUNNISTIN); }
INT_PTR DlgAsetusLise(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) { return Tyhja_Sivu(sivu, viesti, lParam, ASETUSSIVU_LISE); }
