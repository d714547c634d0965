/*
 * Forwards the messages of four chart dialogs with their arguments unchanged to the shared
 * procedure Sijaisdialogi and returns its answer; the four functions keep no state, so each dialog
 * differs by its entry point alone.
 */
#include "federation/fis_sprinttikaavio.h"

#include "federation/liittokomennot.h"

// Stand-ins until the charts are built.
INT_PTR DlgFissprintti(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Sijaisdialogi(dialogi, viesti, wParam, lParam);
}

INT_PTR DlgFissprinsemi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Sijaisdialogi(dialogi, viesti, wParam, lParam);
}

INT_PTR DlgFissprinfin(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Sijaisdialogi(dialogi, viesti, wParam, lParam);
}

INT_PTR DlgFisselect(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Sijaisdialogi(dialogi, viesti, wParam, lParam);
}
