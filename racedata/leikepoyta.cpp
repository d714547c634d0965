// The clipboard's text as the program reads it.
#include "racedata/leikepoyta.h"

#include <cstring>

#include "platform/clipboard.h"
#include "platform/print.h"

bool Lue_Leikepoydan_Teksti(HWND ikkuna, std::string& teksti) {
  teksti.clear();
  if (!OpenClipboard(ikkuna)) return false;
  if (HGLOBAL lohko = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(lohko))) teksti.assign(p, strnlen(p, GlobalSize(lohko)));
    GlobalUnlock(lohko);
  }
  CloseClipboard();
  return true;
}
