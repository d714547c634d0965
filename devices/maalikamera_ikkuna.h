// The photo-finish camera window MAALIKAMERA as the menu command that
// toggles it needs it.
#pragma once
#include "platform/types.h"

extern HWND maalikamera_ikkuna;

INT_PTR DlgMaalikamera(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
