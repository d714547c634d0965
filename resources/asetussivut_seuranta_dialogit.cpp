// Templates of the settings pages ASETUS_SEURANTA, ASETUS_LOKISEURANTA.
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"

namespace {

constexpr DWORD SIVUN_TYYLI = WS_CHILD;
constexpr short L = ASETUSSIVUN_LEVEYS;
constexpr short K = ASETUSSIVUN_KORKEUS;

const DlgTemplate sivut[] = {
    {"ASETUS_SEURANTA", "Seuranta", 0, 0, L, K, SIVUN_TYYLI, nullptr, 0},
    {"ASETUS_LOKISEURANTA", "Loki-ikkuna", 0, 0, L, K, SIVUN_TYYLI, nullptr, 0},
};

}  // namespace

void Rekisteroi_Seuranta_asetussivut() {
  for (const DlgTemplate& sivu : sivut) RegisterDialogTemplate(&sivu);
}
