// Templates of the settings pages ASETUS_TULOSTE, ASETUS_LAHTOLISTA.
#include "frame/asetussivut.h"

namespace {

constexpr DWORD SIVUN_TYYLI = WS_CHILD;

const DlgTemplate sivu_0 = {"ASETUS_LAHTOLISTA", "Lähtölistat", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI, nullptr, 0};
const DlgTemplate sivu_1 = {"ASETUS_TULOSTE", "Tulosliuskat", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI, nullptr, 0};

}  // namespace

void Rekisteroi_Lista_asetussivut() {
  RegisterDialogTemplate(&sivu_0);
  RegisterDialogTemplate(&sivu_1);
}
