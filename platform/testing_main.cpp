// main() of every test program: the window system starts offscreen on the
// main thread (which becomes the UI thread) before the tests run.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/testing.h"
#include "platform/window.h"

// Allocations the toolkit and the font libraries keep for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libQt6Core\n"
         "leak:libQt6Gui\n"
         "leak:libQt6Widgets\n"
         "leak:libglib\n"
         "leak:libdbus\n";
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef VANTRA_PICTURES_DIR
  setenv("VANTRA_PICTURES", VANTRA_PICTURES_DIR, 0);
#endif
  PlatformInit(argc, argv);
  // Tests never print on the machine's real printers.
  pftest::OfferPdfPrinter(true);
  return RUN_ALL_TESTS();
}
