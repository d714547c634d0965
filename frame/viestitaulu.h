// Table-driven dispatch of window messages and menu commands.
#pragma once
#include "platform/types.h"

using Viestikasittelija = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using Komentokasittelija = LRESULT (*)(HWND, WORD, WPARAM, LPARAM);

struct Viestirivi {
  UINT viesti;
  Viestikasittelija kasittelija;
};
struct Komentorivi {
  WORD komento;
  Komentokasittelija kasittelija;
};

// Default processing of a message that no row names.
enum Oletuskasittelylaji : int {
  OLETUS_EI_MITAAN = 0,    // result 0
  OLETUS_IKKUNA = 1,       // the system's default window procedure
  OLETUS_DIALOGI = 2,      // the default dialog procedure
  OLETUS_MDI_LAPSI = 3,    // the default MDI-child procedure
  OLETUS_MDI_KEHYS = 4,    // the default MDI-frame procedure
};

struct Viestitaulu {
  int riveja;
  const Viestirivi* rivit;
  int oletuskasittely;
};
struct Komentotaulu {
  int riveja;
  const Komentorivi* rivit;
  int oletuskasittely;
};

LRESULT Oletuskasittely(int laji, HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
// Dispatches WM_COMMAND through a command table.
LRESULT Paaikkunan_Komennonvalitys(const Komentotaulu* taulu, HWND ikkuna, WPARAM wParam, LPARAM lParam);

// The main window's message table.
extern const Viestitaulu paaikkunan_viestitaulu;
// The main window's command table (the menu commands).
extern const Komentotaulu paaikkunan_komentotaulu;
