// Waiting in a test for something another thread, a posted message or
// another process brings.
#pragma once
#include <chrono>
#include <type_traits>

#include "platform/system.h"
#include "platform/testing.h"

// Handles the test thread's posted messages until the condition holds; true
// when it did. The bound only keeps a broken test from hanging: make it
// generous, a loaded machine must pass too.
//
// A wait with other work between its looks gives that work as `askel`, run
// in place of the pump before each look (a no-op lambda when nothing is to be
// pumped). A step that returns true had work to do: the next look follows at
// once, without the pause, as a queue that never runs empty needs.
template <typename Ehto, typename Askel>
bool Odota_Ehtoa(Ehto ehto, int raja_ms, Askel askel) {
  const auto loppu = std::chrono::steady_clock::now() + std::chrono::milliseconds(raja_ms);
  for (;;) {
    bool tyota = false;
    if constexpr (std::is_same_v<decltype(askel()), bool>)
      tyota = askel();
    else
      askel();
    if (ehto()) return true;
    if (std::chrono::steady_clock::now() > loppu) return false;
    if (!tyota) Sleep(5);
  }
}

template <typename Ehto>
bool Odota_Ehtoa(Ehto ehto, int raja_ms = 10000) {
  return Odota_Ehtoa(ehto, raja_ms, [] { pftest::Pump(); });
}
