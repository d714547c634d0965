// Templates of the settings pages ASETUS_SPRINTTI.
#include "frame/asetussivut.h"

namespace {

constexpr DWORD SIVUN_TYYLI = WS_CHILD;

const DlgTemplate sivu_0 = {"ASETUS_SPRINTTI", "Eräkaaviot", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI, nullptr, 0};

}  // namespace

void Rekisteroi_Sprinttiasetussivu() {
  RegisterDialogTemplate(&sivu_0);
}
