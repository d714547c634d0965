// A test window that records the commands and application messages it is
// sent or posted, for tests of code that tells windows of changes.
#pragma once
#include <vector>

#include "platform/window.h"

struct Kirjattu_Viesti {
  HWND ikkuna;
  UINT viesti;
  WPARAM wParam;
  LPARAM lParam;
};
// Every recorded message of every recording window, in order of arrival.
// A test clears it in its set-up.
extern std::vector<Kirjattu_Viesti> kirjatut_viestit;

// Window procedure that records WM_COMMAND and WM_APP and later messages.
LRESULT Kirjaava_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// For a test's own window procedure: records the message as above.
void Kirjaa_Viesti(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// The recorded messages of one window, of one kind (0: all kinds).
std::vector<Kirjattu_Viesti> Ikkunan_Viestit(HWND ikkuna, UINT viesti = 0);
