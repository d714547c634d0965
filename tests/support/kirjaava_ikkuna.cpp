/*
 * Collects the messages of all recording windows in one shared list, which Ikkunan_Viestit filters
 * by window and kind.
 */
#include "kirjaava_ikkuna.h"

std::vector<Kirjattu_Viesti> kirjatut_viestit;

void Kirjaa_Viesti(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // Apart from WM_COMMAND, messages numbered below WM_APP, the WM_USER ones included, are left
  // out.
  if (viesti == WM_COMMAND || viesti >= WM_APP) kirjatut_viestit.push_back({ikkuna, viesti, wParam, lParam});
}

LRESULT Kirjaava_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

std::vector<Kirjattu_Viesti> Ikkunan_Viestit(HWND ikkuna, UINT viesti) {
  std::vector<Kirjattu_Viesti> omat;
  for (const Kirjattu_Viesti& v : kirjatut_viestit)
    if (v.ikkuna == ikkuna && (viesti == 0 || v.viesti == viesti)) omat.push_back(v);
  return omat;
}
