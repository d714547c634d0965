// Dialog template of the connection dialog YHTEYS (its buttons only so far).
#include <iterator>

#include "devices/yhteysdialogi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

const DlgControl kentat[] = {
    {-1, Ctl::Static, "Yhteyttä ei voi vielä avata tästä.", 7, 7, 186, 9, 0},
    {IDOK, Ctl::Button, "OK", 33, 24, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "Peruuta", 107, 24, 60, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};
const DlgTemplate yhteys = {"YHTEYS", "Yhteys", 0, 0, 200, 44,
                            DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, kentat,
                            static_cast<int>(std::size(kentat))};

}  // namespace

void Rekisteroi_Yhteysdialogi() { RegisterDialogTemplate(&yhteys); }
