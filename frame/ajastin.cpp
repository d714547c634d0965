#include "frame/ajastin.h"

// Clock, unsaved changes, autosave and online lists come with the timer's own work.
LRESULT MsgSekuntiajastin(HWND, UINT, WPARAM, LPARAM) { return 0; }
