// Templates of the settings pages ASETUS_TUNNISTIN, ASETUS_LISE.
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"

namespace {

constexpr DWORD SIVUN_TYYLI = WS_CHILD;
constexpr short L = ASETUSSIVUN_LEVEYS;
constexpr short K = ASETUSSIVUN_KORKEUS;

const DlgTemplate sivut[] = {
    {"ASETUS_TUNNISTIN", "Tunnistimet", 0, 0, L, K, SIVUN_TYYLI, nullptr, 0},
    {"ASETUS_LISE", "Lisenssitiedosto", 0, 0, L, K, SIVUN_TYYLI, nullptr, 0},
};

}  // namespace

void Rekisteroi_Rekisteri_asetussivut() {
  for (const DlgTemplate& sivu : sivut) RegisterDialogTemplate(&sivu);
}
