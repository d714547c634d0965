// Template of the settings page ASETUS_KIERROSLASKENTA.
#include "frame/asetussivut.h"

namespace {

constexpr DWORD SIVUN_TYYLI = WS_CHILD;

const DlgTemplate kierrossivu = {"ASETUS_KIERROSLASKENTA", "Kierrokset", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS,
                                 SIVUN_TYYLI, nullptr, 0};

}  // namespace

void Rekisteroi_Kierrosasetussivu() { RegisterDialogTemplate(&kierrossivu); }
