// What a dialog's boxes show, read as a test reads them.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/sarjavalinnat.h"  // Ruudun_Teksti: the text of a control

// Sends the page the notice as its sheet does (`lahettaja` as the sheet); the
// page's answer.
inline LONG_PTR Sivun_Ilmoitus(HWND sivu, HWND lahettaja, UINT koodi) {
  PSHNOTIFY ilmoitus{};
  ilmoitus.hdr.hwndFrom = lahettaja;
  ilmoitus.hdr.code = koodi;
  ilmoitus.lParam = TRUE;
  SendMessage(sivu, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ilmoitus));
  return GetWindowLongPtr(sivu, DWLP_MSGRESULT);
}

// The rows of a list box, whatever their length.
inline std::vector<std::string> Listaruudun_Rivit(HWND d, int tunnus) {
  std::vector<std::string> rivit;
  const int n = static_cast<int>(SendDlgItemMessage(d, tunnus, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    const auto pituus = SendDlgItemMessage(d, tunnus, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::string teksti(static_cast<std::size_t>(pituus > 0 ? pituus : 0) + 1, '\0');
    SendDlgItemMessage(d, tunnus, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti.data()));
    teksti.resize(std::char_traits<char>::length(teksti.c_str()));
    rivit.push_back(std::move(teksti));
  }
  return rivit;
}
// The item data of a list box's rows.
inline std::vector<int> Listaruudun_Datat(HWND d, int tunnus) {
  std::vector<int> datat;
  const int n = static_cast<int>(SendDlgItemMessage(d, tunnus, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    datat.push_back(static_cast<int>(SendDlgItemMessage(d, tunnus, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
  return datat;
}
// The rows of a combo box's list.
inline std::vector<std::string> Valintaruudun_Rivit(HWND d, int tunnus) {
  std::vector<std::string> rivit;
  const int n = static_cast<int>(SendDlgItemMessage(d, tunnus, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char teksti[256] = "";
    SendDlgItemMessage(d, tunnus, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
    rivit.emplace_back(teksti);
  }
  return rivit;
}
