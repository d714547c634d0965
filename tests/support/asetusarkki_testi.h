// Shared pieces of the tests of the settings sheet's pages: the settings a
// test changes, put back as they were, and the sheet opened on one page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

// A setting as its bytes.
struct Asetuksen_Paikka {
  void* osoite;
  std::size_t koko;
};
template <typename T>
Asetuksen_Paikka Paikka(T& asetus) {
  return {&asetus, sizeof asetus};
}

// The bytes of the settings, taken before a test and put back after it.
class Asetuskuva {
 public:
  void Ota(std::vector<Asetuksen_Paikka> paikat);
  void Palauta() const;

 private:
  std::vector<Asetuksen_Paikka> paikat_;
  std::vector<std::string> tavut_;
};

// Opens the settings sheet over the window on the page (a test's script is
// run under the first page's name, with the sheet) and runs the script with
// the sheet and the page. Whatever the script leaves open is cancelled.
void Asetusarkin_Sivulla(HWND ikkuna, std::int16_t sivu, const std::function<void(HWND arkki, HWND sivu)>& skripti);
