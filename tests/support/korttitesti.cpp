/*
 * Gives card tests short helpers for ini settings and stored cards.
 */
#include "support/korttitesti.h"

#include "platform/profile.h"
#include "racedata/yhteiset.h"
#include "transponders/emitkortit.h"

void Korttitesti::Kirjoita(const char* osio, const char* avain, const char* arvo) {
  // A failed ASSERT leaves only this helper; the test itself runs on.
  ASSERT_TRUE(WritePrivateProfileString(osio, avain, arvo, ini_polku));
}

std::string Korttitesti::Asetus(const char* osio, const char* avain) {
  char arvo[256];
  GetPrivateProfileString(osio, avain, "(ei)", arvo, sizeof arvo, ini_polku);
  return arvo;
}

void Korttitesti::Kortti(std::int32_t numero, std::initializer_list<std::pair<int, int>> leimat) {
  Emitkortti k{};
  k.numero = numero;
  int i = 1;
  for (const auto& [koodi, aika] : leimat) {
    // The casts cut to 8 and 16 bits: a code of 300 would be stored as 44.
    k.leimat[i].koodi = static_cast<std::uint8_t>(koodi);
    k.leimat[i].aika = static_cast<std::uint16_t>(aika);
    ++i;
  }
  ASSERT_TRUE(Talleta_Emitkortti(k));
}
