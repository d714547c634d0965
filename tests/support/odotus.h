// Waiting in a test for something another thread or a posted message brings.
#pragma once
#include <chrono>

#include "platform/system.h"
#include "platform/testing.h"

// Handles the test thread's posted messages until the condition holds; true
// when it did. The bound only keeps a broken test from hanging: make it
// generous, a loaded machine must pass too.
template <typename Ehto>
bool Odota_Ehtoa(Ehto ehto, int raja_ms = 10000) {
  const auto loppu = std::chrono::steady_clock::now() + std::chrono::milliseconds(raja_ms);
  for (;;) {
    pftest::Pump();
    if (ehto()) return true;
    if (std::chrono::steady_clock::now() > loppu) return false;
    Sleep(5);
  }
}
