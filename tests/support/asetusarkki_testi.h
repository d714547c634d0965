// Shared fixture of the tests of the settings sheet's pages: a working
// folder (Vantra.ini goes there), the pages registered, a stand-in for the
// main window, and the settings the pages touch put back after each test.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"
#include "support/testikansio.h"

// The index of the page the settings sheet shows when `avaa` opens it, -1
// when it was not opened; `asetussivu` is put back afterwards.
int Avautuva_Asetussivu(const std::function<void()>& avaa);

// A setting as its bytes.
struct Asetuksen_Paikka {
  void* osoite;
  std::size_t koko;
};
template <typename T>
Asetuksen_Paikka Paikka(T& asetus) {
  return {&asetus, sizeof asetus};
}

class Asetusarkkitesti : public Kisatesti {
 protected:
  // Every setting the pages of the test read or write.
  virtual std::vector<Asetuksen_Paikka> Asetukset() const = 0;

  void SetUp() override;
  void TearDown() override;

  // Opens the sheet on the page (a script is run under the first page's
  // name, with the sheet) and runs the script with the sheet and the page.
  // Whatever the script leaves open is cancelled.
  void Arkki(std::int16_t sivu, const std::function<void(HWND arkki, HWND sivu)>& skripti);

  static std::string Teksti(HWND sivu, int id);
  // A key of the saved Vantra.ini; "(puuttuu)" when it is not there.
  std::string Ini(const char* osio, const char* avain) const;
  bool Ini_On() const;

  HWND ikkuna_ = nullptr;

 private:
  std::vector<Asetuksen_Paikka> paikat_;
  std::vector<std::string> tavut_;
};
