/*
 * Puts an upper bound on a test's wait for work that may never end.
 */
#include "support/valmis_ajassa.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "support/odotus.h"

bool Valmis_Ajassa(std::function<void()> tyo, int sekunteja) {
  // Shared ownership, because a detached thread may still set the flag after this function has
  // returned. Whatever tyo refers to must live that long too.
  auto valmis = std::make_shared<std::atomic<bool>>(false);
  std::thread t([tyo = std::move(tyo), valmis] {
    tyo();
    *valmis = true;
  });
  Odota_Ehtoa([&valmis] { return valmis->load(); }, sekunteja * 1000, [] {});
  if (*valmis) {
    t.join();
    return true;
  }
  t.detach();
  return false;
}
