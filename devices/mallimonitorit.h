// Service windows of the device models that have their own monitor: ALGE
// ATU-X and D-Line, the HuTag reader, MyLaps AMB and P3, and the race|result
// decoder. Not built yet: each acts as the generic monitor VAINMONITORI, which
// MsgLaitemonitori opens for these models until they are.
#pragma once
#include "platform/types.h"

INT_PTR DlgAtuxMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgDline(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgTaggaMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgMylapsAmb(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgMylapsP3(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgUbidium(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
