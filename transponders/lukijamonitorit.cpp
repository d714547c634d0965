// Not built yet: the readers' own monitors act as the generic device monitor.
#include "transponders/lukijamonitorit.h"

#include "devices/monitorit.h"

INT_PTR DlgUrtime(HWND d, UINT v, WPARAM w, LPARAM l) { return DlgVainmonitori(d, v, w, l); }
INT_PTR DlgObid(HWND d, UINT v, WPARAM w, LPARAM l) { return DlgVainmonitori(d, v, w, l); }
INT_PTR DlgTrident(HWND d, UINT v, WPARAM w, LPARAM l) { return DlgVainmonitori(d, v, w, l); }
INT_PTR DlgSirit(HWND d, UINT v, WPARAM w, LPARAM l) { return DlgVainmonitori(d, v, w, l); }
