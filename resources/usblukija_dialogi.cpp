// Dialog template of the HuTag reader's service window USBLUKIJA_MONITORI.
#include <iterator>

#include "devices/hutag.h"
#include "platform/dialog.h"

namespace {

// Marks rows that need no handling, here the captions and the group box. The empty first Static
// has a real id instead, because its text can only be filled in through one.
constexpr int STAATTINEN = -1;
// Modeless, shown by its opener.
constexpr DWORD IKKUNATYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// The fields take typed digits only, so a negative number cannot be typed. An empty field is still
// possible and is not the same as 0, which the length field labels as "all".
constexpr DWORD LUKU = DWORD{ES_AUTOHSCROLL} | ES_NUMBER | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// LBS_NOTIFY makes the list report selections and double-clicks to the dialog. The WS_HSCROLL bar
// comes into use only once a horizontal extent wider than the list has been set.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;

// The Coding box is only a frame; it is WS_GROUP on Ascii that makes the four radio buttons
// exclude each other. The two Clear buttons have the same caption and differ by id and place: the
// lists end at 208 and 300, and the buttons start at 211 and 303, each below its own list.
const DlgControl usblukija_kentat[] = {
    {USBLUKIJA_YHTEYS, Ctl::Static, "", 7, 9, 220, 10, 0},
    {STAATTINEN, Ctl::Static, "Polling interval in millisecs", 7, 27, 110, 10, 0},
    {USBLUKIJA_POLLING, Ctl::Edit, "", 120, 25, 40, 13, LUKU, 6},
    {STAATTINEN, Ctl::Static, "Transponder length (HWB)", 7, 44, 110, 10, 0},
    {USBLUKIJA_TAVUT, Ctl::Edit, "", 120, 42, 40, 13, LUKU, 3},
    {STAATTINEN, Ctl::Static, "Shift half-bytes to right", 7, 61, 110, 10, 0},
    {USBLUKIJA_SHIFT, Ctl::Edit, "", 120, 59, 40, 13, LUKU, 3},
    {STAATTINEN, Ctl::Static, "Its start position", 7, 78, 110, 10, 0},
    {USBLUKIJA_ALKU, Ctl::Edit, "", 120, 76, 40, 13, LUKU, 3},
    {STAATTINEN, Ctl::Static, "Encoded length (0=all)", 7, 95, 110, 10, 0},
    {USBLUKIJA_PITUUS, Ctl::Edit, "", 120, 93, 40, 13, LUKU, 2},
    {USBLUKIJA_NOLLAT, Ctl::CheckBox, "Drop leading zeros", 7, 112, 110, 10, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {STAATTINEN, Ctl::GroupBox, "Coding", 172, 23, 55, 82, 0},
    {USBLUKIJA_ASCII, Ctl::Radio, "Ascii", 178, 35, 45, 10, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {USBLUKIJA_BINAARI, Ctl::Radio, "Binary", 178, 52, 45, 10, DWORD{BS_AUTORADIOBUTTON}},
    {USBLUKIJA_BCD, Ctl::Radio, "BCD", 178, 69, 45, 10, DWORD{BS_AUTORADIOBUTTON}},
    {USBLUKIJA_LAITE, Ctl::Radio, "Device", 178, 86, 45, 10, DWORD{BS_AUTORADIOBUTTON}},
    {USBLUKIJA_TIETUEET, Ctl::ListBox, "", 7, 128, 220, 80, LISTA},
    {USBLUKIJA_TYHJAA_TIETUEET, Ctl::Button, "&Clear", 7, 211, 50, 14, NAPPI},
    {USBLUKIJA_TUNNISTEET, Ctl::ListBox, "", 7, 230, 220, 70, LISTA},
    {USBLUKIJA_TYHJAA_TUNNISTEET, Ctl::Button, "&Clear", 7, 303, 50, 14, NAPPI},
    {USBLUKIJA_EXIT, Ctl::Button, "&Exit", 177, 303, 50, 14, NAPPI},
};
// The first string is the name the template is known by, the second the window title. The lowest
// row ends at 303 + 14 = 317, which leaves 7 units under it in the height of 324.
const DlgTemplate usblukija = {"USBLUKIJA_MONITORI", "Tagga", 0, 0, 234, 324, IKKUNATYYLI, usblukija_kentat,
                               static_cast<int>(std::size(usblukija_kentat))};

}  // namespace

void Rekisteroi_Taggadialogi() { RegisterDialogTemplate(&usblukija); }
