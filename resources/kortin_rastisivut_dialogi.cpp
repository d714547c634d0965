// (stand-in until its builder replaces it)
#include "competitors/kortin_sivut.h"
#include "resources/kortin_sivupohjat.h"

const DlgTemplate kortin_rastisivun_pohja{URHEN_RASTIT, "Rastit", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI, nullptr, 0};
const DlgTemplate kortin_extrasivun_pohja{URHEILIJAN_EXTRAT, "Extrat", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI, nullptr, 0};
