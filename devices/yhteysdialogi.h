// The connection dialog YHTEYS that connects a device port of a model, over
// a COM port or an IP address, for a dialog that talks to one device itself.
#pragma once
#include "platform/types.h"

// The high 16 bits of the dialog's result: a COM or an IP connection; the
// low 16 bits are the port index (0xFFFF: the port did not start). Any other
// result: no connection.
constexpr int YHTEYS_COM = 77;
constexpr int YHTEYS_IP = 66;

// Parameter: model * 65536 + the COM port proposed.
//
// Not built yet: the dialog only shows its buttons and ends with no
// connection; a caller's port is connected by other means until it is.
INT_PTR DlgYhteys(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Its template.
void Rekisteroi_Yhteysdialogi();
