// The clipboard's text as the program reads it.
#include "racedata/leikepoyta.h"

#include <cstring>

#include "platform/clipboard.h"
#include "platform/print.h"

bool Lue_Leikepoydan_Teksti(HWND ikkuna, std::string& teksti) {
  teksti.clear();
  if (!OpenClipboard(ikkuna)) return false;
  if (HGLOBAL lohko = GetClipboardData(CF_TEXT)) {
    // The search for the NUL is bounded by the size of the block, so text without one is taken
    // whole and nothing beyond the block is read.
    if (const char* p = static_cast<const char*>(GlobalLock(lohko))) teksti.assign(p, strnlen(p, GlobalSize(lohko)));
    GlobalUnlock(lohko);
  }
  CloseClipboard();
  return true;
}

bool Kirjoita_Leikepoydalle(HWND ikkuna, const std::string& teksti) {
  if (!OpenClipboard(ikkuna)) return false;
  EmptyClipboard();
  bool asetettu = false;
  if (HGLOBAL lohko = GlobalAlloc(GHND, teksti.size() + 1)) {
    if (void* p = GlobalLock(lohko)) {
      std::memcpy(p, teksti.c_str(), teksti.size() + 1);
      GlobalUnlock(lohko);
      asetettu = SetClipboardData(CF_TEXT, lohko) != nullptr;
    }
    // Once SetClipboardData succeeds the system owns the block, so it is freed here only when the
    // text was not set.
    if (!asetettu) GlobalFree(lohko);
  }
  CloseClipboard();
  return asetettu;
}
