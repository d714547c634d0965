// The start-follow list STARTIT.
#include <iterator>

#include "platform/dialog.h"
#include "timing/lahdon_seuranta.h"

namespace {

// LBS_SORT orders rows as text when they are added with LB_ADDSTRING, so "10:00" comes before
// "9:05" unless the hours are padded. LBS_HASSTRINGS lets the list compare the strings itself
// although the parent paints them.
const DlgControl startit_kentat[] = {
    {STARTIT_FONTTI, Ctl::Button, "Fontti", 2, 2, 40, 12, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {STARTIT_PAIVITA, Ctl::Button, "&Päivitä nyt", 45, 2, 50, 12, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {STARTIT_LOPETA, Ctl::Button, "&Lopeta", 98, 2, 40, 12, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {STARTIT_LISTA, Ctl::ListBox, "", 2, 16, 296, 132,
     DWORD{LBS_NOTIFY} | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP},
};
// WS_THICKFRAME makes the window resizable, so the sizes here are only the starting ones: the list
// ends at 2 + 296 = 298 of 300.
const DlgTemplate startit = {"STARTIT",
                             "(26) Lähdön seuranta",
                             0,
                             0,
                             300,
                             150,
                             DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                             startit_kentat,
                             static_cast<int>(std::size(startit_kentat))};

}  // namespace

// Until this has run, the template is not registered.
void Rekisteroi_Lahdon_Seurannan_Dialogi() { RegisterDialogTemplate(&startit); }
