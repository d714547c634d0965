// Not built yet: the models' own monitors act as the generic one.
#include "devices/mallimonitorit.h"

#include "devices/monitorit.h"

INT_PTR DlgTaggaMonitori(HWND d, UINT v, WPARAM w, LPARAM l) { return DlgVainmonitori(d, v, w, l); }
INT_PTR DlgMylapsAmb(HWND d, UINT v, WPARAM w, LPARAM l) { return DlgVainmonitori(d, v, w, l); }
INT_PTR DlgUbidium(HWND d, UINT v, WPARAM w, LPARAM l) { return DlgVainmonitori(d, v, w, l); }
