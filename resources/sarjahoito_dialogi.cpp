// Dialog template of the class list SARJAHOITO. The list view is made by the
// dialog; its place and the row of buttons are laid out on resizing.
#include <iterator>

#include "classes/sarjahoito.h"
#include "platform/dialog.h"
#include "platform/updown.h"

namespace {

// Defines and registers the resizable class list window, with an up-down control at the left edge
// and one row of command buttons along the bottom.
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;

// The buttons are set 2 apart, each starting at the previous one's end plus 2: 4 + 34 + 2 = 40,
// then 40 + 44 + 2 = 86. Widening one therefore means moving those after it. HOITO_TIEDOT is the
// default button and answers Enter.
const DlgControl sarjahoito_kentat[] = {
    {HOITO_NUOLET, Ctl::UpDown, "", 2, 2, 10, 200, 0},
    {HOITO_TIEDOT, Ctl::Button, "&Tiedot", 4, 240, 34, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {HOITO_UUSI, Ctl::Button, "&Uusi sarja", 40, 240, 44, 14, NAPPI},
    {HOITO_VIESTI, Ctl::Button, "&Viestisarjan lisäys", 86, 240, 70, 14, NAPPI},
    {HOITO_POISTA, Ctl::Button, "&Poista sarja", 158, 240, 48, 14, NAPPI},
    {HOITO_YHDISTA, Ctl::Button, "&Yhdistä", 208, 240, 36, 14, NAPPI},
    {HOITO_SEURANTA, Ctl::Button, "&Seuranta", 246, 240, 38, 14, NAPPI},
    {HOITO_TYHJAT, Ctl::Button, "Tyhjät", 286, 240, 30, 14, NAPPI},
    {HOITO_VAIN_VIESTIT, Ctl::CheckBox, "Vain viestit", 318, 240, 50, 14, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {HOITO_WIZARDI, Ctl::Button, "Wizardi", 370, 240, 34, 14, NAPPI},
    {HOITO_TALLETA, Ctl::Button, "Talleta ja sulje", 406, 240, 60, 14, NAPPI},
};

// WS_THICKFRAME is what lets the user resize the window, so 472 by 260 is only the opening size.
const DlgTemplate sarjahoito = {"SARJAHOITO", "(10) Sarjaluettelo", 0, 0, 472, 260,
                                DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER,
                                sarjahoito_kentat, static_cast<int>(std::size(sarjahoito_kentat))};

}  // namespace

void Rekisteroi_Sarjahoitodialogi() { RegisterDialogTemplate(&sarjahoito); }
