// The settings pages of a device port or of the device defaults.
#pragma once
#include "platform/types.h"

INT_PTR DlgKellolaiteParametrit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgTunnistinlaiteParametrit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// n >= 0: a port index; n < 0: minus the model code (the device defaults are edited). Opens the page that suits the
// model's capability bits: 32 WEBSERVICE_PARAM, else 16 TUNNISTINLAITE_PARAMETRIT, else 4 KELLOLAITE_PARAMETRIT.
// Returns the page's result (1 accepted, 0 not), or -1 when the model has none of those bits ("Laite ei ole kellolaite").
int Avaa_Laitteen_Asetussivu(HWND omistaja, int n);
