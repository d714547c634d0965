// The members of a team of a class with a separate line-up.
#include <iterator>

#include "platform/prompt.h"
#include "resources/joukkuepohjat.h"

namespace {

// Stand-in until its builder replaces it.
const DlgControl painikkeet[] = {
    {IDOK, Ctl::Button, "OK", 60, 40, 50, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "Peruuta", 120, 40, 50, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};

}  // namespace

const DlgTemplate kokoonpano_pohja = {"KOKOONPANO", "(114) Lisätietoja kilpailijasta/joukkueesta", 0, 0, 180, 62, JOUKKUEDIALOGIN_TYYLI, painikkeet,
                          static_cast<int>(std::size(painikkeet))};
