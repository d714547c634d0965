// (stand-in until its builder replaces it)
#include "competitors/kortin_sivut.h"

#include "competitors/urheilijakortti.h"

INT_PTR DlgUrheilijanTulossivu(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivun_Perusvastaus(sivu, viesti, lParam, KORTTI_TULOS);
}
