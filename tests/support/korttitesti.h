// A race-test fixture for the card windows: settings written to and read
// from the working folder's ini file, and cards put into the card store.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "support/testikansio.h"

class Korttitesti : public Kisatesti {
 protected:
  static void Kirjoita(const char* osio, const char* avain, const char* arvo);
  // The value, or "(ei)" when there is none.
  static std::string Asetus(const char* osio, const char* avain);
  // A card of the punches (code, time) from position 1 on; position 0 stays {0, 0}.
  static void Kortti(std::int32_t numero, std::initializer_list<std::pair<int, int>> leimat);
};
