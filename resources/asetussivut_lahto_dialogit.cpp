// Templates of the settings pages ASETUS_LAHTO and ASETUS_TAPUTTELU.
#include "frame/asetussivut.h"

namespace {

constexpr DWORD SIVUN_TYYLI = WS_CHILD;

const DlgTemplate sivu_lahto = {"ASETUS_LAHTO", "Lähtöportti, numerosyöttö", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI, nullptr, 0};
const DlgTemplate sivu_Taputtelu = {"ASETUS_TAPUTTELU", "Aikojen näppäily", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI, nullptr, 0};

}  // namespace

void Rekisteroi_Lahtoasetussivut() {
  RegisterDialogTemplate(&sivu_lahto);
  RegisterDialogTemplate(&sivu_Taputtelu);
}
