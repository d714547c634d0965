#include "support/valmis_ajassa.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

bool Valmis_Ajassa(std::function<void()> tyo, int sekunteja) {
  auto valmis = std::make_shared<std::atomic<bool>>(false);
  std::thread t([tyo = std::move(tyo), valmis] {
    tyo();
    *valmis = true;
  });
  for (int i = 0; i < sekunteja * 100 && !*valmis; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (*valmis) {
    t.join();
    return true;
  }
  t.detach();
  return false;
}
