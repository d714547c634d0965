// Dialog template UBIDIUM: the monitor of the race|result Ubidium decoder.
#include <iterator>

#include "devices/ubidium.h"
#include "platform/dialog.h"

namespace {

// Describes a monitor window for one timing decoder and registers it by name; connecting and
// reading data are left to other code. The top rows hold the connection and clock controls, the
// middle shows the fields of a passing in read-only boxes, and a list with the Clear and Exit
// buttons closes the window. The control table feeds the template, whose address the registering
// function passes on. The labels share the id -1, so a label can't be found by its id, while the
// boxes that change have ids of their own.
constexpr int STAATTINEN = -1;
// Modeless, shown by its opener.
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// The program can write to these boxes though the user can't, and their text can still be selected
// and copied. They have no WS_TABSTOP, so Tab goes through the buttons, the time boxes and the
// list only.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
// Used by the hour, minute and second boxes. Digits alone don't make a valid time: 75 is accepted
// as minutes, and a box may be empty, so the range has to be checked where the values are read.
constexpr DWORD LUKU = DWORD{ES_AUTOHSCROLL} | ES_NUMBER | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// There is no LBS_SORT, so added rows stay in order of arrival, and no LBS_NOTIFY, so selecting a
// row sends nothing to the window. The horizontal bar comes into use only after a horizontal
// extent is set, since a list box does not measure its own rows.
constexpr DWORD LISTA = DWORD{WS_VSCROLL} | WS_HSCROLL | WS_BORDER | WS_TABSTOP;

// The address and port use the read-only style, so Connect and Listen can't get a new address
// typed in here. The passing fields stand in two columns with rows 16 units apart, at 60, 76, 92
// and 108. In Times, each heading has the same x as the boxes below it, for example 124 for
// Offset, so a column must be moved as a whole. The active and passive groups share rows 15 units
// apart, from 228 to 273. The first passive box has no label and takes the full width: 175 + 143 =
// 318, the same right edge as 242 + 76 below it.
const DlgControl ubidium_kentat[] = {
    {UBIDIUM_TILA, Ctl::Static, "", 7, 6, 400, 10, 0},
    {STAATTINEN, Ctl::Static, "IP-address", 7, 22, 40, 10, 0},
    {UBIDIUM_IP, Ctl::Edit, "", 50, 20, 70, 13, NAYTTO},
    {UBIDIUM_IP_PORTTI, Ctl::Edit, "", 124, 20, 36, 13, NAYTTO},
    {UBIDIUM_CONNECT, Ctl::Button, "Connect", 166, 19, 50, 14, NAPPI},
    {UBIDIUM_LISTEN, Ctl::Button, "&Listen", 220, 19, 50, 14, NAPPI},
    {UBIDIUM_STOP, Ctl::Button, "&Stop", 274, 19, 50, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Time of PC", 7, 41, 40, 10, 0},
    {UBIDIUM_TUNNIT, Ctl::Edit, "", 50, 39, 18, 13, LUKU, 2},
    {UBIDIUM_MINUUTIT, Ctl::Edit, "", 70, 39, 18, 13, LUKU, 2},
    {UBIDIUM_SEKUNNIT, Ctl::Edit, "", 90, 39, 18, 13, LUKU, 2},
    {UBIDIUM_SET_TIME, Ctl::Button, "&Set Time", 112, 38, 50, 14, NAPPI},
    {UBIDIUM_START_KEY, Ctl::Button, "&Start Key", 166, 38, 50, 14, NAPPI},
    {UBIDIUM_GET_SETTINGS, Ctl::Button, "&Get Settings", 220, 38, 60, 14, NAPPI},

    {STAATTINEN, Ctl::Static, "Passing ID", 7, 62, 60, 10, 0},
    {UBIDIUM_PASSING_ID, Ctl::Edit, "", 70, 60, 80, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Transponder ID", 7, 78, 60, 10, 0},
    {UBIDIUM_TRANSPONDER_ID, Ctl::Edit, "", 70, 76, 80, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "No.File", 7, 94, 60, 10, 0},
    {UBIDIUM_NO_FILE, Ctl::Edit, "", 70, 92, 80, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "No.no", 7, 110, 60, 10, 0},
    {UBIDIUM_NO_NO, Ctl::Edit, "", 70, 108, 80, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Device ID", 160, 62, 50, 10, 0},
    {UBIDIUM_DEVICE_ID, Ctl::Edit, "", 212, 60, 112, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Device Name", 160, 78, 50, 10, 0},
    {UBIDIUM_DEVICE_NAME, Ctl::Edit, "", 212, 76, 112, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Source Input", 160, 94, 50, 10, 0},
    {UBIDIUM_SOURCE_INPUT, Ctl::Edit, "", 212, 92, 112, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Source No", 160, 110, 50, 10, 0},
    {UBIDIUM_SOURCE_NO, Ctl::Edit, "", 212, 108, 112, 13, NAYTTO},

    {STAATTINEN, Ctl::GroupBox, "Times", 7, 126, 317, 52, 0},
    {STAATTINEN, Ctl::Static, "Seconds", 50, 136, 70, 10, 0},
    {STAATTINEN, Ctl::Static, "Offset", 124, 136, 50, 10, 0},
    {STAATTINEN, Ctl::Static, "msec", 178, 136, 40, 10, 0},
    {STAATTINEN, Ctl::Static, "Utc", 222, 136, 90, 10, 0},
    {STAATTINEN, Ctl::Static, "Read", 13, 148, 35, 10, 0},
    {UBIDIUM_READ_SECONDS, Ctl::Edit, "", 50, 146, 70, 13, NAYTTO},
    {UBIDIUM_READ_OFFSET, Ctl::Edit, "", 124, 146, 50, 13, NAYTTO},
    {UBIDIUM_READ_MSEC, Ctl::Edit, "", 178, 146, 40, 13, NAYTTO},
    {UBIDIUM_READ_UTC, Ctl::Edit, "", 222, 146, 96, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Received", 13, 163, 35, 10, 0},
    {UBIDIUM_RECEIVED_SECONDS, Ctl::Edit, "", 50, 161, 70, 13, NAYTTO},
    {UBIDIUM_RECEIVED_OFFSET, Ctl::Edit, "", 124, 161, 50, 13, NAYTTO},
    {UBIDIUM_RECEIVED_MSEC, Ctl::Edit, "", 178, 161, 40, 13, NAYTTO},
    {UBIDIUM_RECEIVED_UTC, Ctl::Edit, "", 222, 161, 96, 13, NAYTTO},

    {STAATTINEN, Ctl::Static, "Hits", 7, 186, 30, 10, 0},
    {UBIDIUM_HITS, Ctl::Edit, "", 40, 184, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "RSSI", 88, 186, 30, 10, 0},
    {UBIDIUM_RSSI, Ctl::Edit, "", 120, 184, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Latitude", 7, 202, 30, 10, 0},
    {UBIDIUM_LATITUDE, Ctl::Edit, "", 40, 200, 120, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Longitude", 166, 202, 40, 10, 0},
    {UBIDIUM_LONGITUDE, Ctl::Edit, "", 208, 200, 116, 13, NAYTTO},

    {STAATTINEN, Ctl::GroupBox, "Passing Active Data", 7, 218, 155, 72, 0},
    {STAATTINEN, Ctl::Static, "Loop", 13, 230, 60, 10, 0},
    {UBIDIUM_LOOP, Ctl::Edit, "", 80, 228, 76, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Loop-ID", 13, 245, 60, 10, 0},
    {UBIDIUM_LOOP_ID, Ctl::Edit, "", 80, 243, 76, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Active channel", 13, 260, 60, 10, 0},
    {UBIDIUM_ACTIVE_CHANNEL, Ctl::Edit, "", 80, 258, 76, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Flags", 13, 275, 60, 10, 0},
    {UBIDIUM_FLAGS, Ctl::Edit, "", 80, 273, 76, 13, NAYTTO},
    {STAATTINEN, Ctl::GroupBox, "Passing Passive Data", 169, 218, 155, 72, 0},
    {UBIDIUM_PASSIVE, Ctl::Edit, "", 175, 228, 143, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Wakeup Counter", 175, 245, 60, 10, 0},
    {UBIDIUM_WAKEUP, Ctl::Edit, "", 242, 243, 76, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Battery", 175, 260, 60, 10, 0},
    {UBIDIUM_BATTERY, Ctl::Edit, "", 242, 258, 76, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Temperature", 175, 275, 60, 10, 0},
    {UBIDIUM_TEMPERATURE, Ctl::Edit, "", 242, 273, 76, 13, NAYTTO},

    {UBIDIUM_LISTA, Ctl::ListBox, "", 7, 296, 317, 110, LISTA},
    {UBIDIUM_CLEAR, Ctl::Button, "Clear", 7, 410, 50, 14, NAPPI},
    {UBIDIUM_EXIT, Ctl::Button, "Exit", 274, 410, 50, 14, NAPPI},
};

// The margins are 7 units: the controls end at 7 + 317 = 324 of the width 331, and the lowest
// buttons at 410 + 14 = 424 of the height 431. The style has no sizing frame, so the user can't
// enlarge the window, and a new row needs a greater height here.
const DlgTemplate ubidium = {"UBIDIUM", "(185)Upidium monitor, versio 21.12.2025", 0, 0, 331, 431, TYYLI,
                             ubidium_kentat, static_cast<int>(std::size(ubidium_kentat))};

}  // namespace

// Passes on a pointer to a constant that exists for the whole run, so nothing has to be kept alive
// or freed by the caller.
void Rekisteroi_Ubidium_Dialogi() { RegisterDialogTemplate(&ubidium); }
