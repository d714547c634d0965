// (stand-in until its builder replaces it)
#include "competitors/kortin_sivut.h"

#include "competitors/urheilijakortti.h"

INT_PTR DlgVaakahypyt(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivun_Perusvastaus(sivu, viesti, lParam, KORTTI_LAJISIVU);
}
INT_PTR DlgRimahypyt(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivun_Perusvastaus(sivu, viesti, lParam, KORTTI_LAJISIVU);
}
INT_PTR DlgHeitot(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Kortin_Sivun_Perusvastaus(sivu, viesti, lParam, KORTTI_LAJISIVU);
}
