// Dialog template of the competition overview KISAHALLINTA.
#include <iterator>

#include "classes/kisahallinta.h"
#include "platform/dialog.h"

namespace {

// Describes the competition overview, one large list with a print and a close button, and
// registers its template under the name KISAHALLINTA.
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;

// The owner window paints the rows, while LBS_HASSTRINGS keeps their texts in the list. WS_HSCROLL
// alone shows no bar: the code must also set a horizontal extent wider than the list.
const DlgControl kisahallinta_kentat[] = {
    {KH_LISTA, Ctl::ListBox, "", 7, 7, 466, 206,
     DWORD{LBS_OWNERDRAWFIXED} | LBS_HASSTRINGS | LBS_USETABSTOPS | WS_VSCROLL | WS_HSCROLL | WS_BORDER |
         WS_TABSTOP},
    {KH_PAPERILLE, Ctl::Button, "&Paperille", 7, 218, 60, 14, NAPPI},
    {KH_VALMIS, Ctl::Button, "&Valmis", 413, 218, 60, 14, NAPPI},
};

const DlgTemplate kisahallinta = {"KISAHALLINTA",
                                  "(46) Kisan kokonaistilanne",
                                  0,
                                  0,
                                  480,
                                  238,
                                  DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  kisahallinta_kentat,
                                  static_cast<int>(std::size(kisahallinta_kentat))};

}  // namespace

void Rekisteroi_Kisahallintadialogi() { RegisterDialogTemplate(&kisahallinta); }
