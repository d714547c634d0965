// Templates of the settings pages ASETUS_PERUS and ASETUS_AUTO.
#include "frame/asetussivut.h"

namespace {

constexpr DWORD SIVUN_TYYLI = WS_CHILD;

const DlgTemplate sivu_perus = {"ASETUS_PERUS", "Perusasetukset", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI, nullptr, 0};
const DlgTemplate sivu_Auto = {"ASETUS_AUTO", "Ajanoton automaattisuus", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI, nullptr, 0};

}  // namespace

void Rekisteroi_Perusasetussivut() {
  RegisterDialogTemplate(&sivu_perus);
  RegisterDialogTemplate(&sivu_Auto);
}
