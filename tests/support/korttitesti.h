// A race-test fixture for the card windows: settings written to and read
// from the working folder's ini file, cards put into the card store, and the
// window's boxes read and chosen.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/window.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"

class Korttitesti : public Kisatesti {
 protected:
  static void Kirjoita(const char* osio, const char* avain, const char* arvo);
  // The value, or "(ei)" when there is none.
  static std::string Asetus(const char* osio, const char* avain);
  // A card of the punches (code, time) from position 1 on; position 0 stays {0, 0}.
  static void Kortti(std::int32_t numero, std::initializer_list<std::pair<int, int>> leimat);

  static std::string Teksti(HWND d, int tunnus) { return Ruudun_Teksti(d, tunnus); }
  static std::vector<std::string> Lista(HWND d, int tunnus) { return Listaruudun_Rivit(d, tunnus); }
  static std::vector<int> Datat(HWND d, int tunnus) { return Listaruudun_Datat(d, tunnus); }
  static std::vector<std::string> Valinnat(HWND d, int tunnus) { return Valintaruudun_Rivit(d, tunnus); }
  // Chooses a list box row as the operator would.
  static void Valitse(HWND d, int tunnus, int kohta) {
    SendDlgItemMessage(d, tunnus, LB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(tunnus, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, tunnus)));
  }
};
