// Dialog template TULOKSET of the result sheets and start lists of ticked classes.
#include <iterator>

#include "frame/tulosliuskat.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Marks the group boxes and the caption "Kopiot"; the result line is an edit field with its own
// id, so its text can be replaced.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// An automatic check box flips its own mark when clicked, so a click handler should read the state
// and not toggle it again.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// The two button groups mirror each other: three buttons 18 units apart, at 14, 32 and 50 to tick
// classes and at 84, 102 and 120 to clear them. TULOKSET_KOPIOT has no ES_AUTOHSCROLL, so typing
// stops when its 30 units are full, and ES_NUMBER does not filter pasted text. TULOKSET_TULOSTA is
// the default button, so Enter in the copies field prints.
const DlgControl tulokset_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Tulostettavat sarjat", 5, 3, 272, 312, RYHMA},
    {TULOKSET_RUUDUT, Ctl::CheckBox, "Check1", 10, 14, 42, 10, RUUTU},
    {STAATTINEN, Ctl::GroupBox, "Merkkaa", 284, 3, 100, 66, RYHMA},
    {TULOKSET_KAIKKI, Ctl::Button, "&Kaikki", 300, 14, 68, 14, NAPPI},
    {TULOKSET_VALMIIT, Ctl::Button, "&Valmiit", 300, 32, 68, 14, NAPPI},
    {TULOKSET_TULOSTAMATTOMAT, Ctl::Button, "T&ulostamattomat", 300, 50, 68, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Poista", 284, 73, 100, 66, RYHMA},
    {TULOKSET_JOKAINEN, Ctl::Button, "&Jokainen", 300, 84, 68, 14, NAPPI},
    {TULOKSET_KESKEN, Ctl::Button, "K&esken", 300, 102, 68, 14, NAPPI},
    {TULOKSET_TULOSTETUT, Ctl::Button, "T&ulostetut", 300, 120, 68, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Näytettävät sarjat", 284, 143, 100, 40, RYHMA},
    {TULOKSET_YKSILOSARJAT, Ctl::CheckBox, "Yksilösarjat/osuudet", 288, 154, 94, 10, RUUTU},
    {TULOKSET_JOUKKUEET, Ctl::CheckBox, "Joukkueet", 288, 167, 94, 10, RUUTU},
    {TULOKSET_SIVUNVAIHTO, Ctl::CheckBox, "Sarjat omille sivuilleen", 284, 188, 100, 10, RUUTU},
    {TULOKSET_RYHMAVALI, Ctl::CheckBox, "&Ryhmäväli", 284, 200, 84, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Kopiot", 284, 215, 30, 9, 0},
    {TULOKSET_KOPIOT, Ctl::Edit, "", 318, 213, 30, 12, DWORD{ES_NUMBER} | WS_BORDER | WS_TABSTOP},
    {TULOKSET_TULOS, Ctl::Edit, "", 284, 229, 84, 12, DWORD{ES_READONLY} | ES_AUTOHSCROLL},
    {TULOKSET_TULOSTA, Ctl::Button, "&Tulosta nämä", 284, 245, 84, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {TULOKSET_OMA_MALLI, Ctl::Button, "&Tarvan lista", 284, 262, 84, 14, NAPPI},
    {TULOKSET_LEHDISTO, Ctl::Button, "&STT:n listaus", 284, 279, 84, 14, NAPPI},
    {TULOKSET_PALUU, Ctl::Button, "&Paluu", 284, 298, 84, 14, NAPPI},
};

// The right column ends at 284 + 100 = 384 and the class group at 3 + 312 = 315, inside 392 by
// 320. The modal frame cannot be resized.
const DlgTemplate tulokset = {"TULOKSET", "(32) Tulosliuskat", 0, 0, 392, 320,
                              DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, tulokset_kentat,
                              static_cast<int>(std::size(tulokset_kentat))};

}  // namespace

// Has to run before the dialog is opened; the pointer it hands over stays valid until the program
// ends.
void Rekisteroi_Tulosdialogi() { RegisterDialogTemplate(&tulokset); }
