// Earlier races read back from the program log: every start, every opened
// and every saved race file leaves a line there, so the log is the list of
// recent races. Also the dialog VANHAT_KISAT that opens one of them.
#pragma once
#include "platform/types.h"

// Modes of the filler: a combo box, or (any other value) a list box.
constexpr int AIEMMAT_YHDISTELMAAN = 331;
constexpr int AIEMMAT_LISTAAN = 388;

// Controls of VANHAT_KISAT.
constexpr int VANHAT_KISAT_LISTA = 1584;
constexpr int VANHAT_KISAT_MAARA = 1299;
constexpr int VANHAT_KISAT_AVAA = 2;
constexpr int VANHAT_KISAT_PALUU = 777;

// Empties the control and fills it with the race files of the log, each once
// at the place of its latest mention, newest first, as "path; (dd.mm.yyyy)"
// (the date of that program run). The number of entries, or -1 when the log
// cannot be opened.
int Listaa_Aiemmat_Kisat_Lokista(HWND dialogi, int tunnus, int tapa);

// Cuts the date that the list adds to an entry (at its first "; (").
void Poista_Listan_Paivays(char* rivi);

INT_PTR DlgVanhatKisat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Menu command handlers (the main window's command table).
LRESULT CmdVanhatKisat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
