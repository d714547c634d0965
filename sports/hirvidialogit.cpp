#include "sports/hirvidialogit.h"

// Stand-ins until built.
LRESULT CmdHirvet(HWND, WORD, WPARAM, LPARAM) { return 0; }
LRESULT CmdHirviarviot(HWND, WORD, WPARAM, LPARAM) { return 0; }
int Tayta_Arviorastilista(HWND, int) { return 0; }
