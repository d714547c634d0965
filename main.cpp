// The program's entry point: the window system, then the frame's start-up.
#include <string>

#include "frame/kehys.h"
#include "frame/lopetus.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  PlatformInit(argc, argv);
  // A hardware fault cannot be survived: logged, the recovery save written, then the end.
  InstallFaultHandler(Laitteistovirhe, 3);
  // The command line with its quotation marks is the path of a race file.
  std::string komentorivi;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) komentorivi += ' ';
    komentorivi += argv[i];
  }
  return WinMain(GetModuleHandle(nullptr), nullptr, komentorivi.data(), SW_SHOWDEFAULT);
}
