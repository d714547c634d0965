// Dialog template AIKAKOODIT: the clock codes and their time channels.
#include <iterator>

#include "devices/aikakoodidialogi.h"
#include "platform/dialog.h"

namespace {

constexpr int STAATTINEN = -1;
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// LBS_SORT places a new row by its text, so a row's position does not tell when it was added.
// Without LBS_NOTIFY the dialog gets no message when the selection changes; the selected row has
// to be asked for when it is needed.
constexpr DWORD LISTA = DWORD{LBS_SORT} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// The number field takes typed digits only, as ES_NUMBER refuses other keys; it does not stop
// pasted text.
const DlgControl aikakoodit_kentat[] = {
    {AIKAKOODIT_LISTA, Ctl::ListBox, "", 7, 7, 70, 150, LISTA},
    {STAATTINEN, Ctl::Static, "Numerosarja sanomassa", 86, 9, 90, 10, 0},
    {AIKAKOODIT_NUMERO, Ctl::Edit, "", 180, 7, 30, 13, KENTTA | ES_NUMBER, 3},
    {STAATTINEN, Ctl::Static, "Kanavan tunnuskirjain", 86, 27, 90, 10, 0},
    {AIKAKOODIT_KIRJAIN, Ctl::Edit, "", 180, 25, 30, 13, KENTTA, 1},
    {AIKAKOODIT_LISAA, Ctl::Button, "Lisää ylläoleva", 86, 44, 124, 14, NAPPI},
    {AIKAKOODIT_POISTA, Ctl::Button, "Poista valittu", 86, 62, 124, 14, NAPPI},
    {AIKAKOODIT_TYHJAA, Ctl::Button, "Tyhjää lista", 86, 80, 124, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Oletuskanava", 86, 104, 90, 10, 0},
    {AIKAKOODIT_OLETUS, Ctl::Edit, "", 180, 102, 30, 13, KENTTA, 1},
    {AIKAKOODIT_TALLETA, Ctl::Button, "&Talleta nämä", 86, 124, 124, 14, NAPPI},
    {AIKAKOODIT_PALUU, Ctl::Button, "Paluu", 86, 143, 124, 14, NAPPI},
};

const DlgTemplate aikakoodit = {"AIKAKOODIT", "(100) Kellon sanoman kääntö aikakanavaksi", 0, 0, 218, 164, TYYLI,
                                aikakoodit_kentat, static_cast<int>(std::size(aikakoodit_kentat))};

}  // namespace

// The template is local to this file, so this call is what makes it known to the dialog code. It
// must run before the dialog AIKAKOODIT is opened by name.
void Rekisteroi_Aikakoodidialogi() { RegisterDialogTemplate(&aikakoodit); }
