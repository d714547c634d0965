// The program started for real (WinMain with a race file and the device
// ports of Vantra.ini) on a competition clock that the test turns, with
// timing devices simulated on a pseudo-terminal and 127.0.0.1 sockets.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "devices/kellolaitteet.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "support/odotus.h"
#include "support/ohjelman_tila.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "timing/kisakello.h"

namespace e2e {

// The competition clock of the tests (ms of day); the reader threads read it too.
inline std::atomic<std::int32_t> testikello{10 * 3'600'000};

inline void Lue_Testikello(SYSTEMTIME* aika) {
  const std::int32_t ms = testikello.load();
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 6;
  aika->wDay = 13;
  aika->wDayOfWeek = 6;
  aika->wHour = static_cast<WORD>(ms / 3'600'000);
  aika->wMinute = static_cast<WORD>(ms / 60'000 % 60);
  aika->wSecond = static_cast<WORD>(ms / 1000 % 60);
  aika->wMilliseconds = static_cast<WORD>(ms % 1000);
}
// A wait for the clock moves the clock on.
inline void Odota_Testikelloa(DWORD ms) { testikello += static_cast<std::int32_t>(ms); }

// A RaceTime 2 record: the clock code at positions 11..13 and the time of
// day as HHMMSSmmm at 20..28, ended by CR LF.
inline std::string Racetime_Rivi(int jarjestys, int koodi, std::int32_t aika) {
  char rivi[48];
  std::snprintf(rivi, sizeof rivi, "%05d %04d %03d %04d %02d%02d%02d%03d\r\n", jarjestys % 100000, 1, koodi,
                jarjestys % 10000, aika / 3'600'000, aika / 60'000 % 60, aika / 1000 % 60, aika % 1000);
  return rivi;
}

class Ohjelmatesti : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    Nollaa_Ohjelman_Tila();
    testikello = 10 * 3'600'000;
    Aseta_Kisakellon_Lahde(Lue_Testikello, Odota_Testikelloa);
  }

  void TearDown() override {
    pftest::ClearDialogScripts();
    Lopeta_Ohjelma();
    // The general settings back to their defaults for the next test.
    Kirjoita_Ini("");
    Lue_Asetukset();
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    Testikansio::TearDown();
  }

  void Kirjoita_Ini(const std::string& sisalto) {
    std::ofstream f(Polku("Vantra.ini"), std::ios::binary | std::ios::trunc);
    f << sisalto;
  }

  // The program's start-up with the race file; the message loop ends at
  // once on a quit message queued beforehand and leaves the main window
  // running, its messages pumped by the test.
  int Kaynnista(const std::string& kisatiedosto) {
    PostQuitMessage(0);
    std::string rivi = kisatiedosto;
    return WinMain(GetModuleHandle(nullptr), nullptr, rivi.data(), SW_SHOWNORMAL);
  }

  // Runs the UI thread's messages until the condition holds; a guard of
  // raja_ms against a hang, not a measure of speed. The condition's value.
  // The condition is looked at every few messages: while devices stream the
  // queue never runs empty.
  static bool Pumppaa_Kunnes(const std::function<bool()>& ehto, int raja_ms = 30'000) {
    return Odota_Ehtoa(ehto, raja_ms, [] {
      int ajettu = 0;
      MSG viesti;
      while (ajettu < 50 && PeekMessage(&viesti, nullptr, 0, 0, PM_REMOVE)) {
        ++ajettu;
        if (viesti.message == WM_QUIT) continue;
        TranslateMessage(&viesti);
        DispatchMessage(&viesti);
      }
      return ajettu > 0;
    });
  }

  // The exit: the device ports saved and stopped as at the program's end,
  // then the main window closed.
  void Lopeta_Ohjelma() {
    bool kaynnissa = false;
    for (const Kellolaite& p : kellolaitteet) kaynnissa = kaynnissa || p.tila > 0;
    if (kaynnissa) Talleta_Kaikki_Portit(true);
    if (IsWindow(paaikkuna)) SendMessage(paaikkuna, WM_CLOSE, 0, 0);
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    Tyhjenna_Viestijono();
    Nollaa_Ohjelman_Tila();
  }

  pftest::ScriptedResponder vastaaja;
};

}  // namespace e2e
