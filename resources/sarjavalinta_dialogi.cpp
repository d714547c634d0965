// Dialog template of the class chooser SARJA_VALINTA.
#include <iterator>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "racedata/sarjavalinnat.h"

namespace {

// Builds a small dialog for picking one class from a drop-down list, accepted with Enter or
// dropped with Esc, and registers it by name.
const DlgControl sarja_valinta_kentat[] = {
    {SARJAVALINTA_LISTA, Ctl::ComboBox, "", 10, 10, 90, 140, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {IDOK, Ctl::Button, "&Valitse tämä", 110, 9, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "&Ei valintaa", 110, 27, 60, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};

// The dialog is only 50 high although the combo box has height 140, because that height counts the
// opened list, which may extend outside the window.
const DlgTemplate sarja_valinta = {"SARJA_VALINTA", "Sarjan valinta", 0, 0, 180, 50,
                                   DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, sarja_valinta_kentat,
                                   static_cast<int>(std::size(sarja_valinta_kentat))};

}  // namespace

void Rekisteroi_Sarjavalintadialogi() { RegisterDialogTemplate(&sarja_valinta); }
