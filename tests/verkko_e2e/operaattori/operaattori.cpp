// The program as a child process of the network tests: the same start as the
// program's own, with an operator at the keyboard who presses Enter on every
// message box (its default button) and cancels file dialogs. Nobody can click
// a box of a child process, and a start-up box ("Käynnistetty") would hold the
// start of the outgoing links for ever. Each box goes to the standard output,
// for the test to show when it fails.
#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "frame/kehys.h"
#include "frame/lopetus.h"
#include "platform/prompt.h"
#include "platform/window.h"

namespace {

class Enterin_Painaja : public PromptResponder {
 public:
  PromptAnswer Answer(const Prompt& kysymys) override {
    PromptAnswer vastaus;
    if (kysymys.kind != PromptKind::MessageBox) {
      vastaus.button = 0;
      return vastaus;
    }
    const bool toinen = (kysymys.flags & MB_DEFBUTTON2) != 0;
    switch (kysymys.flags & 0xF) {
      case MB_OKCANCEL:
        vastaus.button = toinen ? IDCANCEL : IDOK;
        break;
      case MB_YESNO:
      case MB_YESNOCANCEL:
        vastaus.button = toinen ? IDNO : IDYES;
        break;
      case MB_RETRYCANCEL:
        vastaus.button = toinen ? IDCANCEL : IDRETRY;
        break;
      default:
        vastaus.button = IDOK;
    }
    std::printf("Viesti [%s] %s -> %d\n", kysymys.caption.c_str(), kysymys.text.c_str(), vastaus.button);
    std::fflush(stdout);
    return vastaus;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // A test that dies leaves no program behind holding its ports.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  PlatformInit(argc, argv);
  InstallFaultHandler(Laitteistovirhe, 3);
  Enterin_Painaja operaattori;
  SetPromptResponder(&operaattori);
  std::string komentorivi;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) komentorivi += ' ';
    komentorivi += argv[i];
  }
  const int paluu = WinMain(GetModuleHandle(nullptr), nullptr, komentorivi.data(), SW_SHOWDEFAULT);
  SetPromptResponder(nullptr);
  return paluu;
}
