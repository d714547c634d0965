#include "publish/onlinelistat.h"

Onlinelista onlinelistat[ONLINELISTOJA];
int tulosteiden_valinta = 3;

LRESULT MsgOnlinelista(HWND, UINT, WPARAM, LPARAM) { return 0; }
