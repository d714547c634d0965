// Templates of the settings pages ASETUS_FRAASIT.
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"

namespace {

constexpr DWORD SIVUN_TYYLI = WS_CHILD;
constexpr short L = ASETUSSIVUN_LEVEYS;
constexpr short K = ASETUSSIVUN_KORKEUS;

const DlgTemplate sivut[] = {
    {"ASETUS_FRAASIT", "Käännökset", 0, 0, L, K, SIVUN_TYYLI, nullptr, 0},
};

}  // namespace

void Rekisteroi_Fraasit_asetussivu() {
  for (const DlgTemplate& sivu : sivut) RegisterDialogTemplate(&sivu);
}
