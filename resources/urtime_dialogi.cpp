// Dialog template URTIME: the monitor of the uRTime reader.
#include <iterator>

#include "devices/monitorit.h"
#include "platform/dialog.h"
#include "transponders/urtime_monitori.h"

namespace {

// Shared by all the label rows, so a lookup by this id cannot tell one label from another. A label
// whose text has to change at run time needs an id of its own.
constexpr int STAATTINEN = -1;
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Without WS_TABSTOP the Tab key skips these fields, yet their text can still be selected with the
// mouse and copied.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// ES_NUMBER lets only digits be typed, so no sign or decimal point, but pasted text can hold other
// characters and the field can be empty.
constexpr DWORD NUMERO = KENTTA | ES_NUMBER;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// WS_GROUP and WS_TABSTOP are left out because only the first button of a set takes them. The BS_
// button types are values of one field, not separate flags, so two of them must not be joined with
// OR.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};
constexpr DWORD LISTA = DWORD{WS_VSCROLL} | WS_HSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;

// WS_GROUP on Off opens the set Off, Poll, Auto, in which checking one clears the others. No later
// row has WS_GROUP, so a radio button appended at the end would join this set unless it opens a
// new group. Row order is also the Tab order.
const DlgControl urtime_kentat[] = {
    {MONITORI_INDEKSI, Ctl::Edit, "", 7, 7, 16, 13, NAYTTO},
    {MONITORI_TILA, Ctl::Edit, "", 27, 7, 130, 13, NAYTTO},
    {MONITORI_SARJAPORTTI, Ctl::Edit, "", 161, 7, 100, 13, NAYTTO},
    {MONITORI_ASCII, Ctl::CheckBox, "Ascii Dump", 290, 7, 80, 10, VALINTA},
    {MONITORI_HEKSA, Ctl::CheckBox, "Hexdump", 290, 20, 80, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Laitteen lähettämä viimeinen kelloaika", 7, 26, 140, 10, 0},
    {MONITORI_AIKALEIMA, Ctl::Edit, "", 150, 24, 70, 13, NAYTTO},
    {MONITORI_LISTA, Ctl::ListBox, "", 7, 42, 393, 130, LISTA},
    {MONITORI_TYHJAA, Ctl::Button, "Clear list (above)", 7, 175, 80, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Date", 7, 196, 30, 10, 0},
    {URTIME_PAIVAYS, Ctl::Edit, "", 40, 194, 60, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Time", 106, 196, 24, 10, 0},
    {URTIME_AIKA, Ctl::Edit, "", 132, 194, 70, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Token", 208, 196, 26, 10, 0},
    {URTIME_TUNNISTE, Ctl::Edit, "", 236, 194, 80, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Power", 7, 213, 30, 10, 0},
    {URTIME_TEHO, Ctl::Edit, "", 40, 211, 60, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Unread tags", 106, 213, 44, 10, 0},
    {URTIME_LUKEMATTOMAT, Ctl::Edit, "", 152, 211, 50, 13, NAYTTO},
    {URTIME_VIIMEISET, Ctl::Button, "Get last N", 7, 232, 60, 14, NAPPI},
    {URTIME_MAARA, Ctl::Edit, "", 71, 233, 30, 13, NUMERO, 4},
    {URTIME_KYSY_AIKA, Ctl::Button, "Ask reader time", 110, 232, 70, 14, NAPPI},
    {URTIME_ASETA_AIKA, Ctl::Button, "Set reader to PC-time", 184, 232, 90, 14, NAPPI},
    {URTIME_TYHJENNA, Ctl::Button, "Clear history", 278, 232, 60, 14, NAPPI},
    {URTIME_ASETA_TILA, Ctl::Button, "Set mode", 7, 251, 60, 14, NAPPI},
    {URTIME_TILA_OFF, Ctl::Radio, "Off", 72, 253, 30, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {URTIME_TILA_POLL, Ctl::Radio, "Poll", 104, 253, 30, 10, RADIO},
    {URTIME_TILA_AUTO, Ctl::Radio, "Auto", 136, 253, 30, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Command", 7, 272, 34, 10, 0},
    {URTIME_KOMENTO, Ctl::Edit, "", 44, 270, 266, 13, KENTTA, 200},
    {URTIME_LAHETA, Ctl::Button, "Send", 314, 269, 50, 14, NAPPI},
    {MONITORI_EXIT, Ctl::Button, "Exit", 350, 290, 50, 14, NAPPI},
};

// std::size takes the row count from the table, so a new row needs no second edit. The window size
// is kept by hand: Exit ends at 290 + 14 = 304, inside the height of 310.
const DlgTemplate urtime = {"URTIME", "(138) uRTime monitor", 0, 0, 407, 310, TYYLI, urtime_kentat,
                            static_cast<int>(std::size(urtime_kentat))};

}  // namespace

// The template is a constant with static storage, so the pointer passed on stays valid for the
// whole run.
void Rekisteroi_Urtime_Dialogi() { RegisterDialogTemplate(&urtime); }
