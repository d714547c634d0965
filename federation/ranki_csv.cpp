// The race as one semicolon-separated file for the ranking calculation.
#include "federation/ranki_csv.h"

// Stand-in until its builder replaces it.
int Kirjoita_Ranki_Csv(HWND) { return 0; }

LRESULT CmdVantraLaskenta(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Kirjoita_Ranki_Csv(ikkuna);
  return 0;
}
