// Not built yet: the readers' own monitors act as the generic device monitor.
#include "transponders/lukijamonitorit.h"

#include "devices/monitorit.h"

INT_PTR DlgRaceresult(HWND d, UINT v, WPARAM w, LPARAM l) { return DlgVainmonitori(d, v, w, l); }
INT_PTR DlgRaceresultusb(HWND d, UINT v, WPARAM w, LPARAM l) { return DlgVainmonitori(d, v, w, l); }
INT_PTR DlgFeibot(HWND d, UINT v, WPARAM w, LPARAM l) { return DlgVainmonitori(d, v, w, l); }
