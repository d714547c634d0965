// The program's entry point: the window system, then the frame's start-up.
#include <cstdio>
#include <string>

#include "frame/kehys.h"
#include "frame/loki.h"
#include "platform/window.h"

namespace {

// A hardware fault cannot be survived: log it and end.
void Laitteistovirhe(int signaali) {
  char teksti[32];
  std::snprintf(teksti, sizeof teksti, "signal %d", signaali);
  Kirjoita_Lokiin("Exception regocnized at ", teksti);
  // The recovery save is hooked in here once race files can be written.
}

}  // namespace

int main(int argc, char** argv) {
  PlatformInit(argc, argv);
  InstallFaultHandler(Laitteistovirhe, 3);
  // The command line with its quotation marks is the path of a race file.
  std::string komentorivi;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) komentorivi += ' ';
    komentorivi += argv[i];
  }
  return WinMain(GetModuleHandle(nullptr), nullptr, komentorivi.data(), SW_SHOWDEFAULT);
}
