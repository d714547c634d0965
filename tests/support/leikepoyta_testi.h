// Puts a text on the clipboard as another program would.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/clipboard.h"
#include "platform/print.h"

inline void Leikepoydalle(const std::string& teksti) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL lohko = GlobalAlloc(GHND, teksti.size() + 1);
  std::memcpy(GlobalLock(lohko), teksti.c_str(), teksti.size() + 1);
  GlobalUnlock(lohko);
  EXPECT_NE(SetClipboardData(CF_TEXT, lohko), nullptr);
  CloseClipboard();
}
