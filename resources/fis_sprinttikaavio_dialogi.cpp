// Sprint chart dialogs.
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

// The four templates share painikkeet and differ just in name and title, so a change to the two
// buttons shows in all of them. The right button ends at 120 + 50 = 170 of 180 units, and both end
// at 40 + 14 = 54 of 62.
const DlgTemplate fissprintti_pohja = {"FISSPRINTTI", "(60) FIS-Sprinttikisan kaavio, karsinnasta alkueriin", 0, 0, 180, 62, TUONTIDIALOGIN_TYYLI, painikkeet, static_cast<int>(std::size(painikkeet))};
const DlgTemplate fissprinsemi_pohja = {"FISSPRINSEMI", "(61) FIS-Sprinttikisan kaavio, alkueristä välieriin", 0, 0, 180, 62, TUONTIDIALOGIN_TYYLI, painikkeet, static_cast<int>(std::size(painikkeet))};
const DlgTemplate fissprinfin_pohja = {"FISSPRINFIN", "(62) FIS-Sprinttikisan kaavio, välieristä Finaaleihin", 0, 0, 180, 62, TUONTIDIALOGIN_TYYLI, painikkeet, static_cast<int>(std::size(painikkeet))};
// After the number in brackets this title equals that of FISSPRINTTI, so the number and the
// template name are what tell the two apart.
const DlgTemplate fisselect_pohja = {"FISSELECT", "(178) FIS-Sprinttikisan kaavio, karsinnasta alkueriin", 0, 0, 180, 62, TUONTIDIALOGIN_TYYLI, painikkeet, static_cast<int>(std::size(painikkeet))};
