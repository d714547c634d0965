// A page of the class sheet opened on its own, as a page test opens it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "classes/sarjan_ominaisuudet.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "support/dialogiruudut.h"

// Creates the page for class `sarja` under `omistaja` (standing in for the
// sheet), shows both and activates the page as the sheet does. Null, and a
// failed expectation, when the page does not open.
inline HWND Avaa_Sarjan_Sivu(HWND omistaja, int sarja, const char* pohja, DLGPROC proseduuri) {
  ominaisuustila.sarja = static_cast<std::int16_t>(sarja);
  HWND sivu = CreateDialogParam(nullptr, pohja, omistaja, proseduuri, 0);
  EXPECT_NE(sivu, nullptr);
  if (sivu == nullptr) return nullptr;
  ShowWindow(omistaja, SW_SHOW);
  ShowWindow(sivu, SW_SHOW);
  Sivun_Ilmoitus(sivu, omistaja, PSN_SETACTIVE);
  return sivu;
}
