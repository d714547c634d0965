// (stand-in until its builder replaces it)
#include "competitors/kortin_sivut.h"
#include "resources/kortin_sivupohjat.h"

const DlgTemplate kortin_vaakahyppysivun_pohja{URHEN_VHYPPYTULOKSET, "Vaakahypyt", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI, nullptr, 0};
const DlgTemplate kortin_rimahyppysivun_pohja{URHEN_KHYPPYTULOKSET, "Rimahypyt", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI, nullptr, 0};
const DlgTemplate kortin_heittosivun_pohja{URHEN_HEITTOTULOKSET, "Heitot", 0, 0, 320, 230, KORTIN_SIVUN_TYYLI, nullptr, 0};
