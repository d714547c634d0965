// (stand-in until its builder replaces it)
#include "competitors/kortin_sivut.h"
#include "resources/kortin_sivupohjat.h"

const DlgTemplate kortin_kierrossivun_pohja{URHEN_KIERROKSET, "Kierrokset", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI, nullptr, 0};
