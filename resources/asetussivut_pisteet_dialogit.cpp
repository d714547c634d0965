// Templates of the settings pages STT_TULOKSET, ASETUS_PISTEET.
#include "frame/asetussivut.h"

namespace {

constexpr DWORD SIVUN_TYYLI = WS_CHILD;

const DlgTemplate sivu_0 = {"STT_TULOKSET", "STT:n tulosten asetukset", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI, nullptr, 0};
const DlgTemplate sivu_1 = {"ASETUS_PISTEET", "Pistekisat", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI, nullptr, 0};

}  // namespace

void Rekisteroi_Pisteasetussivut() {
  RegisterDialogTemplate(&sivu_0);
  RegisterDialogTemplate(&sivu_1);
}
