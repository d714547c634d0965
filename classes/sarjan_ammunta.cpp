// The class sheet's page "Sakot".
#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"

// Stand-in until its builder replaces it.
INT_PTR DlgSarjanAmmunta(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Sarjan_Tyhja_Sivu(sivu, viesti, lParam, SIVU_AMMUNTA, &SARJA_SAKKOLAJI);
}
