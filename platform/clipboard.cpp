/*
 * Passes text between global memory blocks and the toolkit's clipboard, behind an open flag that
 * one caller at a time can hold. Reading, setting and emptying need the flag; closing drops it and
 * frees the block last handed out. The flag and that block are shared under clipLock, which is not
 * held while work runs on the UI thread.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstring>
#include <mutex>
#include <string>

#include "platform/qt_internal.h"

namespace {

std::mutex clipLock;
bool clipOpen = false;
HGLOBAL clipBlock = nullptr;  // the text handed out by GetClipboardData

// The caller must hold clipLock; it is not recursive, so it is not taken again here.
void FreeHandedOut() {
  if (clipBlock != nullptr) GlobalFree(clipBlock);
  clipBlock = nullptr;
}

bool IsOpen() {
  std::lock_guard<std::mutex> lock(clipLock);
  return clipOpen;
}

// The toolkit's clipboard is used on the UI thread only.
std::string ClipText(bool& has) {
  std::string text;
  has = false;
  pfq::RunOnUi(
      [&]() -> LRESULT {
        QClipboard* c = QGuiApplication::clipboard();
        if (c == nullptr) return 0;
        const QString s = c->text();
        has = !s.isEmpty();
        text = pfq::FromQt(s);
        return 0;
      },
      true);
  return text;
}

}  // namespace

BOOL OpenClipboard(HWND) {
  std::lock_guard<std::mutex> lock(clipLock);
  if (clipOpen) return FALSE;
  clipOpen = true;
  return TRUE;
}

BOOL CloseClipboard() {
  std::lock_guard<std::mutex> lock(clipLock);
  if (!clipOpen) return FALSE;
  FreeHandedOut();
  clipOpen = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!IsOpen()) return FALSE;
  pfq::RunOnUi(
      []() -> LRESULT {
        if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
        return 0;
      },
      true);
  return TRUE;
}

// Needs no open clipboard. Empty text counts as no text.
BOOL IsClipboardFormatAvailable(UINT format) {
  if (format != CF_TEXT) return FALSE;
  bool has = false;
  ClipText(has);
  return has ? TRUE : FALSE;
}

HGLOBAL GetClipboardData(UINT format) {
  if (format != CF_TEXT || !IsOpen()) return nullptr;
  bool has = false;
  const std::string text = ClipText(has);
  if (!has) return nullptr;
  HGLOBAL block = GlobalAlloc(GHND, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  std::lock_guard<std::mutex> lock(clipLock);
  // Each fetch frees the block of the one before, so a caller must copy the text before asking
  // again.
  FreeHandedOut();
  clipBlock = block;
  return block;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data) {
  if (format != CF_TEXT || !IsOpen()) return nullptr;
  const char* p = static_cast<const char*>(GlobalLock(data));
  if (p == nullptr) return nullptr;
  // A block without a zero is taken to its end, not beyond it.
  const std::size_t size = GlobalSize(data);
  const std::string text(p, strnlen(p, size));
  GlobalUnlock(data);
  pfq::RunOnUi(
      [&text]() -> LRESULT {
        if (QClipboard* c = QGuiApplication::clipboard()) c->setText(pfq::ToQt(text));
        return 0;
      },
      true);
  // The text has been copied, so the block is released here. The returned handle only signals
  // success and must not be used or freed by the caller.
  GlobalFree(data);
  return data;
}
