// Pages of the settings sheet whose own controls are not built yet: each is
// empty, remembers that it was shown last and applies nothing.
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

#define TYHJA_SIVU(nimi, indeksi) \
  INT_PTR nimi(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) { return Tyhja_Sivu(sivu, viesti, lParam, indeksi); }

TYHJA_SIVU(DlgAsetusTunnistin, ASETUSSIVU_TUNNISTIN)
TYHJA_SIVU(DlgAsetusLise, ASETUSSIVU_LISE)
