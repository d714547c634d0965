// (stand-in until its builder replaces it)
#include "competitors/kortin_sivut.h"
#include "resources/kortin_sivupohjat.h"

const DlgTemplate kortin_etappisivun_pohja{URHEN_ETAPIT, "Backyard Ultra", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI, nullptr, 0};
const DlgTemplate kortin_hyroxsivun_pohja{URHEN_HYROX, "Hyrox", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI, nullptr, 0};
