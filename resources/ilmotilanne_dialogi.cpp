// Dialog template of the entries status ILMO_TILANNE.
#include <iterator>

#include "frame/ilmotilanne.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Builds the entry status window from a control table and a template, and passes the template on
// through one registering function. Two combo boxes stand above a list of competitors, with a
// count below it and the list buttons in a column on the right. The table and the template are
// local to this source, so the function at the end is the only way to them.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// CBS_SIMPLE keeps the list open below its edit, so the row's height is really occupied: 14 + 104
// = 118, and IT_LISTA starts at 122.
constexpr DWORD VALINTA = DWORD{CBS_SIMPLE} | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD DIALOGI = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// IT_LISTA needs LBS_NOTIFY, as without it the double click that the caption promises would not
// reach the dialog. LBS_SORT places rows by text, so a row's index does not tell the order of
// adding.
const DlgControl ilmotilanne_kentat[] = {
    {STAATTINEN, Ctl::Static, "Sarja", 7, 4, 60, 9, 0},
    {IT_SARJA, Ctl::ComboBox, "", 7, 14, 70, 104, VALINTA},
    {STAATTINEN, Ctl::Static, "Seura", 82, 4, 60, 9, 0},
    {IT_SEURA, Ctl::ComboBox, "", 82, 14, 150, 104, VALINTA},
    {IT_LISTA, Ctl::ListBox, "", 7, 122, 225, 96,
     DWORD{LBS_NOTIFY} | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {IT_MAARA, Ctl::Edit, "", 7, 222, 30, 12, DWORD{ES_READONLY} | WS_BORDER},
    {STAATTINEN, Ctl::Static, "kpl", 40, 224, 16, 9, 0},
    {STAATTINEN, Ctl::Static, "Tuplaklikkaamalla kilpailijaa voi tietoja muuttaa", 62, 224, 170, 9, 0},
    {IT_AAKKOS, Ctl::CheckBox, "&Aakkosjärjestys", 240, 14, 96, 10, RUUTU},
    {IT_SUKUNIMI, Ctl::CheckBox, "&Sukunimen mukaan", 240, 28, 96, 10, RUUTU},
    {IT_NUMEROT, Ctl::Button, "WEB-&lista nrojärj.", 240, 48, 96, 14, NAPPI},
    {IT_SEUROITTAIN, Ctl::Button, "&WEB-lista seurajärj.", 240, 66, 96, 14, NAPPI},
    {IT_SARJOITTAIN, Ctl::Button, "WEB-&lista sarjajärj.", 240, 84, 96, 14, NAPPI},
    {IT_PIIREITTAIN, Ctl::Button, "&WEB-lista Maa/Piiri", 240, 102, 96, 14, NAPPI},
    {IT_LISTAMALLI, Ctl::Button, "&Listamalli", 240, 126, 96, 14, NAPPI},
    {IDCANCEL, Ctl::Button, "&Paluu", 240, 220, 96, 14, NAPPI},
};

const DlgTemplate ilmotilanne = {"ILMO_TILANNE", "(54) Ilmoittautumistilanne", 0, 0, 344, 242, DIALOGI,
                                 ilmotilanne_kentat, static_cast<int>(std::size(ilmotilanne_kentat))};

}  // namespace

void Rekisteroi_Ilmotilannedialogi() { RegisterDialogTemplate(&ilmotilanne); }
