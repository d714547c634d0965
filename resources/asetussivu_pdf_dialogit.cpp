// Templates of the settings pages PDFLAYOUTSETUP.
#include "frame/asetussivut.h"

namespace {

constexpr DWORD SIVUN_TYYLI = WS_CHILD;

const DlgTemplate sivu_0 = {"PDFLAYOUTSETUP", "PDF tulostus", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI, nullptr, 0};

}  // namespace

void Rekisteroi_Pdf_asetussivu() {
  RegisterDialogTemplate(&sivu_0);
}
