// The competition clock of a test: a set time of day on a fixed date
// instead of the PC's clock, and no real waiting.
#pragma once
#include "platform/system.h"
#include "timing/kisakello.h"

// The time of day the clock reads until set again.
inline SYSTEMTIME& Testikellon_Aika() {
  static SYSTEMTIME aika{};
  return aika;
}
inline void Aseta_Testikello(int h, int min, int s, int ms = 0) {
  SYSTEMTIME& t = Testikellon_Aika();
  t = SYSTEMTIME{};
  t.wYear = 2026;
  t.wMonth = 6;
  t.wDay = 13;
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(min);
  t.wSecond = static_cast<WORD>(s);
  t.wMilliseconds = static_cast<WORD>(ms);
}
// Makes the competition clock read the test's time (null: the PC's again).
inline void Kayta_Testikelloa(bool kayta) {
  if (!kayta) {
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    return;
  }
  Aseta_Kisakellon_Lahde([](SYSTEMTIME* aika) { *aika = Testikellon_Aika(); }, [](DWORD) {});
}
