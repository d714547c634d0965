// String tables and other named resources of the program. The program's own
// resource tables are registered at start-up; menus, accelerators and dialog
// templates register through platform/menu.h and platform/dialog.h.
#pragma once
#include "platform/types.h"

struct StringResource {
  UINT id;
  const char* text;
};
void RegisterStringTable(const StringResource* rows, int count);
// Copies string id into buffer (cut to size - 1); returns its length, 0 when
// there is no such string (last error set).
int LoadString(HINSTANCE inst, UINT id, char* buffer, int size);

HICON LoadIcon(HINSTANCE inst, const char* name);
HCURSOR LoadCursor(HINSTANCE inst, const char* name);
#define IDC_ARROW (MAKEINTRESOURCE(32512))
#define IDI_APPLICATION (MAKEINTRESOURCE(32512))
