// (stand-in until its builder replaces it)
#include "competitors/kortin_sivut.h"

#include "competitors/urheilijakortti.h"

INT_PTR DlgRastit(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivun_Perusvastaus(sivu, viesti, lParam, KORTTI_LAJISIVU);
}
INT_PTR DlgUrheilijanExtrat(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivun_Perusvastaus(sivu, viesti, lParam, KORTTI_EXTRAT);
}
