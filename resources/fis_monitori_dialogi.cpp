// The live-timing monitor window.
#include <iterator>

#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Stand-in until its builder replaces it.
const DlgControl painikkeet[] = {
    {IDOK, Ctl::Button, "OK", 60, 40, 50, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "Peruuta", 120, 40, 50, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};

}  // namespace

const DlgTemplate fis_monitori_pohja = {"FIS_MONITOR", "(132) FIS-Live Monitor", 0, 0, 180, 62, DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU, painikkeet, static_cast<int>(std::size(painikkeet))};
