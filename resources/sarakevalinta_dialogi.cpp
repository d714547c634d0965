// Dialog template of the column choice of the class list.
#include <iterator>

#include "classes/sarjalistanakyma.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Defines and registers the small dialog that asks for a column's number, its field and the name
// to show, and ends in accepting or dropping the addition.
constexpr int STAATTINEN = -1;

// SARAKE_NRO has no ES_NUMBER, so letters can be typed and the reader of the field must cope with
// them. The combo box height of 150 includes the opened list, which may reach below the 86-high
// dialog. IDOK and IDCANCEL are the standard ids, so Esc acts like the second button.
const DlgControl sarakevalinta_kentat[] = {
    {STAATTINEN, Ctl::Static, "Nro", 7, 9, 30, 9, 0},
    {SARAKE_NRO, Ctl::Edit, "", 40, 7, 25, 12, DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP, 2},
    {STAATTINEN, Ctl::Static, "Sarake", 7, 27, 30, 9, 0},
    {SARAKE_KENTTA, Ctl::ComboBox, "", 40, 25, 150, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Näytettävä nimi", 7, 45, 60, 9, 0},
    {SARAKE_NIMI, Ctl::Edit, "", 70, 43, 120, 12, DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP, 63},
    {IDOK, Ctl::Button, "&Tämä lisätään", 40, 64, 70, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "&Ei lisätäkään", 120, 64, 70, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};

const DlgTemplate sarakevalinta = {"SARAKE_VALINTA", "(66) Sarakkeen valinta", 0, 0, 200, 86,
                                   DWORD{DS_MODALFRAME} | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   sarakevalinta_kentat, static_cast<int>(std::size(sarakevalinta_kentat))};

}  // namespace

void Rekisteroi_Sarakevalintadialogi() { RegisterDialogTemplate(&sarakevalinta); }
