// Reading and feeding a device port's window in tests: a field's text, the
// lines of a list box, and a block posted as the port's reader posts it.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devices/lukijat.h"
#include "platform/dialog.h"
#include "platform/window.h"

inline std::string Teksti(HWND ikkuna, int id) {
  char teksti[256] = "";
  GetDlgItemText(ikkuna, id, teksti, sizeof teksti);
  return teksti;
}

inline std::vector<std::string> Rivit(HWND ikkuna, int lista) {
  std::vector<std::string> rivit;
  const LRESULT maara = SendDlgItemMessage(ikkuna, lista, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < maara; ++i) {
    const LRESULT pituus = SendDlgItemMessage(ikkuna, lista, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::string rivi(static_cast<std::size_t>(pituus < 0 ? 0 : pituus) + 1, '\0');
    SendDlgItemMessage(ikkuna, lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi.data()));
    rivi.resize(std::strlen(rivi.c_str()));
    rivit.push_back(rivi);
  }
  return rivit;
}

// A block as the port's reader posts it to its window.
inline void Laheta_Lohko(HWND monitori, const std::string& tavut) {
  auto* lohko = static_cast<char*>(std::malloc(tavut.size() + 1));
  ASSERT_NE(lohko, nullptr);
  std::memcpy(lohko, tavut.data(), tavut.size());
  lohko[tavut.size()] = 0;
  ASSERT_TRUE(PostMessage(monitori, WM_PORTIN_TAVUT, tavut.size(), reinterpret_cast<LPARAM>(lohko)));
}
