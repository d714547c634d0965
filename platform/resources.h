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

// A bitmap resource that the program draws itself: a strip of count pictures
// cx x cy, each made of a few strokes on the background colour. Pictures are
// painted when an image list is loaded from the resource's id.
enum class BitmapStrokeKind { Line, Frame, Fill, Circle, Disc, Text };
struct BitmapStroke {
  int image;  // the picture in the strip
  BitmapStrokeKind kind;
  COLORREF colour;
  int x1, y1, x2, y2;  // a line's ends; otherwise the box (x2, y2 inclusive)
  int width;           // pen width of lines and frames; pixel height of text
  const char* text;    // Text: drawn bold, centred in the box
};
struct BitmapResource {
  UINT id;
  int cx, cy, count;
  COLORREF background;
  const BitmapStroke* strokes;
  int strokeCount;
};
// Keeps the pointer: the tables stay for the run.
void RegisterBitmapResource(const BitmapResource* bitmap);

HICON LoadIcon(HINSTANCE inst, const char* name);
HCURSOR LoadCursor(HINSTANCE inst, const char* name);
#define IDC_ARROW (MAKEINTRESOURCE(32512))
#define IDI_APPLICATION (MAKEINTRESOURCE(32512))
