// The clipboard: text only (CF_TEXT), in code page 1252, over the toolkit's
// clipboard. One window at a time opens it; the data handed to
// SetClipboardData belongs to the clipboard, the handle got from
// GetClipboardData is the clipboard's and valid until CloseClipboard.
#pragma once
#include "platform/print.h"
#include "platform/types.h"

inline constexpr UINT CF_TEXT = 1;

// FALSE when another caller has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Clears the clipboard; FALSE when it is not open.
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
// A block holding the text and its terminating zero; null when the clipboard
// is not open, has no text or the format is not CF_TEXT.
HGLOBAL GetClipboardData(UINT format);
// Sets the block's text (up to its zero) as the clipboard's text and takes
// the block; null on failure (the block stays the caller's).
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
