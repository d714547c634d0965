/*
 * Builds the ATU-X command frames as byte strings without sending them: each public function hands
 * a word and its data to one helper, which adds the control bytes around them.
 */
#include "devices/atux_komennot.h"

#include <cstdio>

#include "timing/kisakello.h"

namespace {

constexpr char SOH = 0x01;
constexpr char STX = 0x02;
constexpr char EOT = 0x04;

std::string Komento(const char* sana, const std::string& tieto) {
  std::string tavut(1, SOH);
  tavut += sana;
  tavut += STX;
  tavut += tieto;
  tavut += EOT;
  return tavut;
}

}  // namespace

std::string Atux_Komento_Versio() { return Komento("VERSION", ""); }

std::string Atux_Komento_Kello_PC() {
  char aika[32];
  Kisakellon_Seuraava_Sekunti(aika, true);
  return Komento("ZZZ", std::string("   ") + aika);
}

std::string Atux_Komento_Kello(int tunnit, int minuutit, int sekunnit) {
  char aika[48];
  std::snprintf(aika, sizeof aika, "%02d:%02d:%02d.00", tunnit, minuutit, sekunnit);
  // Typed 9, 5 and 0 give 09:05:00.00, and the added zero makes it 09:05:00.000.
  return Komento("ZZZ", std::string("   ") + aika + '0');
}

std::string Atux_Komento_Reset() { return Komento("RESET", ""); }
