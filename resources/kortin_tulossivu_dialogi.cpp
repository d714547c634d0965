// (stand-in until its builder replaces it)
#include "competitors/kortin_sivut.h"
#include "resources/kortin_sivupohjat.h"

const DlgTemplate kortin_tulossivun_pohja{URHEILIJAN_TULOSSIVU, "Tulos", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI, nullptr, 0};
