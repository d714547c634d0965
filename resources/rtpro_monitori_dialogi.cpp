// RTPro and REI2 device monitor.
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

const DlgTemplate rtpro_monitori_pohja = {"RTPRO_MONITORI", "RTPro", 0, 0, 180, 62, TUONTIDIALOGIN_TYYLI, painikkeet, static_cast<int>(std::size(painikkeet))};
