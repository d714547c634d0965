// Dialog template of the time edit AIKA_KORJAUS.
#include <iterator>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "timing/aikalista.h"

namespace {

// The four precision buttons form one group: WS_GROUP on the first begins it and WS_GROUP on OK
// ends it, so choosing one clears the other three. A radio button added after OK would fall
// outside the group. Only the first has WS_TABSTOP; the arrow keys move within the group.
const DlgControl aika_korjaus_kentat[] = {
    {AIKAKORJAUS_AIKA, Ctl::Edit, "", 8, 8, 118, 20, DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP},
    {AIKAKORJAUS_KANAVA, Ctl::Edit, "", 132, 8, 26, 20, DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP, 2},
    {AIKAKORJAUS_KANAVAKOODI, Ctl::Static, "", 164, 13, 32, 10, 0},
    {AIKAKORJAUS_SEKUNNIT, Ctl::Radio, "1/1", 8, 34, 34, 10, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {AIKAKORJAUS_KYMMENYKSET, Ctl::Radio, "1/10", 46, 34, 38, 10, DWORD{BS_AUTORADIOBUTTON}},
    {AIKAKORJAUS_SADASOSAT, Ctl::Radio, "1/100", 88, 34, 42, 10, DWORD{BS_AUTORADIOBUTTON}},
    {AIKAKORJAUS_TUHANNESOSAT, Ctl::Radio, "1/1000", 134, 34, 46, 10, DWORD{BS_AUTORADIOBUTTON}},
    {IDOK, Ctl::Button, "OK", 8, 52, 44, 14, DWORD{BS_DEFPUSHBUTTON} | WS_GROUP | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "&Peruuta", 56, 52, 44, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {AIKAKORJAUS_KOPIO, Ctl::Button, "&Tee kopio", 104, 52, 44, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {AIKAKORJAUS_SIRUAJAKSI, Ctl::Button, "&Siruajaksi", 152, 52, 44, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};

// The size leaves 8 units beyond the last button: 152 + 44 + 8 = 204 across and 52 + 14 + 8 = 74
// down.
const DlgTemplate aika_korjaus = {"AIKA_KORJAUS", "(25) Ajan muutos", 0, 0, 204, 74,
                                  DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, aika_korjaus_kentat,
                                  static_cast<int>(std::size(aika_korjaus_kentat))};

}  // namespace

// Has to run before AIKA_KORJAUS is opened by name.
void Rekisteroi_Aikakorjausdialogi() { RegisterDialogTemplate(&aika_korjaus); }
