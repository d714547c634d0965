// Templates of the relay team's times, the relay line-up and the team line-up
// dialogs: their captions and the OK and Cancel buttons.
#include <iterator>

#include "competitors/joukkuedialogit.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

const DlgControl painikkeet[] = {
    {IDOK, Ctl::Button, "OK", 60, 40, 50, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "Peruuta", 120, 40, 50, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};
constexpr DWORD TYYLI = DWORD{DS_MODALFRAME} | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

const DlgTemplate viestijoukkueenajat = {"VIESTIJOUKKUEENAJAT", "(16) Viestijoukkueen osuusaikojen muutos", 0, 0, 180,
                                         62, TYYLI, painikkeet, static_cast<int>(std::size(painikkeet))};
const DlgTemplate joukkueenkokoonpano = {"JOUKKUEENKOKOONPANO", "(129) Viestijoukkueiden muutokset", 0, 0, 180, 62,
                                         TYYLI, painikkeet, static_cast<int>(std::size(painikkeet))};
const DlgTemplate kokoonpano = {"KOKOONPANO", "(114) Lisätietoja kilpailijasta/joukkueesta", 0, 0, 180, 62,
                                TYYLI, painikkeet, static_cast<int>(std::size(painikkeet))};

}  // namespace

void Rekisteroi_Joukkuedialogit() {
  RegisterDialogTemplate(&viestijoukkueenajat);
  RegisterDialogTemplate(&joukkueenkokoonpano);
  RegisterDialogTemplate(&kokoonpano);
}
