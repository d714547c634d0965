// (stand-in until its builder replaces it)
#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"

INT_PTR DlgSarjanViestiTiedot(HWND sivu, UINT viesti, WPARAM, LPARAM lParam) {
  return Sarjan_Tyhja_Sivu(sivu, viesti, lParam, SIVU_VIESTI);
}
