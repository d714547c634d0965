// Dialog template FEIBOT: the monitor of the Feibot F800 reader.
#include <iterator>

#include "devices/monitorit.h"
#include "platform/dialog.h"
#include "transponders/feibot_monitori.h"

namespace {

// Lays out a reader's monitor window: a message list with display options beside it, a line for
// sending a command, and boxes for the device's identity, clock and start time. Two smaller lists
// and a status line fill the bottom. The table is tied to a title and a size by the template, and
// the exported function registers it for later opening by other code.
constexpr int STAATTINEN = -1;
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Having no WS_TABSTOP, these boxes are skipped by Tab, which leaves the keyboard order to the
// controls the user can change or press.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD LISTA = DWORD{WS_VSCROLL} | WS_HSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;

// Ids come in two families, MONITORI_ and FB_. Their values must not overlap, since a lookup by id
// in one window finds a single control. FB_AJAT has no LBS_NOTIFY and so reports no selection,
// while FB_TRANSPONDERIT uses LISTA and does.
const DlgControl feibot_kentat[] = {
    {MONITORI_LISTA, Ctl::ListBox, "", 7, 7, 330, 150, LISTA},
    {FB_ASCII, Ctl::CheckBox, "Ascii", 345, 7, 80, 10, VALINTA},
    {FB_HEKSA, Ctl::CheckBox, "Hexa-Dump", 345, 20, 80, 10, VALINTA},
    {FB_AUTOMAATTI, Ctl::CheckBox, "Show response details automatically", 345, 33, 140, 10, VALINTA},
    {FB_VAIN_EPC, Ctl::CheckBox, "Only epc-readings", 345, 46, 140, 10, VALINTA},
    {MONITORI_TYHJAA, Ctl::Button, "Clear list", 345, 62, 70, 14, NAPPI},
    {FB_KISA_AIKA, Ctl::Button, "Send racetime to Feibot", 345, 80, 110, 14, NAPPI},
    {FB_TUNNISTE, Ctl::Button, "Transponder number properties", 345, 98, 140, 14, NAPPI},
    {FB_TUNNISTE_ARVO, Ctl::Edit, "", 345, 115, 140, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Message to send", 7, 164, 60, 10, 0},
    {FB_VIESTI, Ctl::Edit, "", 70, 162, 267, 13, KENTTA, 120},
    {FB_LAHETA, Ctl::Button, "&Send command", 345, 161, 70, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Device ID", 7, 183, 60, 10, 0},
    {FB_LAITE, Ctl::Edit, "", 70, 181, 80, 13, KENTTA, 38},
    {STAATTINEN, Ctl::Static, "Send sequence", 160, 183, 60, 10, 0},
    {FB_JARJESTYS, Ctl::Edit, "", 222, 181, 60, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "MachineDate", 7, 200, 60, 10, 0},
    {FB_PAIVAYS, Ctl::Edit, "", 70, 198, 80, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "MachineTime", 160, 200, 60, 10, 0},
    {FB_KELLO, Ctl::Edit, "", 222, 198, 80, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "GunStartTme", 7, 217, 60, 10, 0},
    {FB_LAHTO, Ctl::Edit, "", 70, 215, 80, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Times", 7, 234, 60, 10, 0},
    {FB_AJAT, Ctl::ListBox, "", 7, 245, 160, 60, DWORD{WS_VSCROLL} | WS_BORDER},
    {STAATTINEN, Ctl::Static, "Transponder #", 177, 234, 60, 10, 0},
    {FB_TRANSPONDERIT, Ctl::ListBox, "", 177, 245, 160, 60, LISTA},
    {MONITORI_EXIT, Ctl::Button, "Exit", 435, 291, 50, 14, NAPPI},
    {MONITORI_TILA, Ctl::Edit, "", 7, 311, 478, 13, NAYTTO},
};
// The right edge is set by the status line, 7 + 478 = 485 of 492, so widening a control past that
// needs a wider window.
const DlgTemplate feibot = {"FEIBOT", "(174) Feibot-Monitor", 0, 0, 492, 330, TYYLI, feibot_kentat,
                            static_cast<int>(std::size(feibot_kentat))};

}  // namespace

// Only the address is passed, and the static template behind it lasts as long as the program.
void Rekisteroi_Feibot_Dialogi() { RegisterDialogTemplate(&feibot); }
