// Dialog template of the competition tree.
#include <iterator>

#include "frame/hakemisto.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Describes a window with a folder tree on the left and a read-only text pane for details on the
// right. TVS_SHOWSELALWAYS keeps the chosen node marked while the focus is in the pane or on a
// button.
const DlgControl hakemisto_kentat[] = {
    {HAKEMISTO_PUU, Ctl::TreeView, "", 5, 5, 190, 230,
     DWORD{TVS_HASBUTTONS} | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {HAKEMISTO_TIEDOT, Ctl::Edit, "", 200, 5, 215, 230,
     DWORD{ES_MULTILINE} | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {IDOK, Ctl::Button, "&Muuta = Tuplaklikkaus", 200, 241, 100, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "&Palaa", 355, 241, 60, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};

const DlgTemplate hakemisto = {"HAKEMISTO", "(1) Hakemistopuu", 0, 0, 420, 260,
                               DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               hakemisto_kentat, static_cast<int>(std::size(hakemisto_kentat))};

}  // namespace

// The template is local to this file, so this call has to precede any use of the name HAKEMISTO.
void Rekisteroi_Hakemistodialogi() { RegisterDialogTemplate(&hakemisto); }
