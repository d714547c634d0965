// main() of every test program: the window system starts offscreen on the
// main thread (which becomes the UI thread) before the tests run.
#include <gtest/gtest.h>
#include <cstdlib>
#include "platform/window.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  PlatformInit(argc, argv);
  return RUN_ALL_TESTS();
}
