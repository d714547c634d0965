// RTPro and REI2 device monitor.
#include <iterator>

#include "devices/monitorit.h"
#include "devices/rtpro_monitori.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Defines the device monitor's dialog template as data. Connection details, the last time stamp
// and an event list fill the left side, the fields of one record the right, and the commands to
// the device the bottom. The window mixes MONITORI_ ids with RTPRO_ ids, so the two sets must not
// share a value, or a lookup by id would find only the first match. The template is a named object
// at namespace scope, and other code uses it through that name.
constexpr int STAATTINEN = -1;
// Modeless, shown by its opener.
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// For values the program fills in; leaving out WS_TABSTOP lets Tab pass straight to the list,
// buttons and command fields.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// Has no tab stop or group of its own: the first radio button adds both, and the arrow keys move
// between the rest.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};

// The record fields repeat at a step of 14: row n, from 0, has its label at 17 + 14n and its field
// at 15 + 14n, so Date, row 12, is at 185 and 183. One more row would end at 209, just inside the
// frame's bottom edge at 210. MONITORI_LISTA is unsorted, so events keep the order they are added
// in; its horizontal bar works only once the list is given a text width. The radio group runs from
// RTPRO_SYN to the WS_GROUP on RTPRO_KOMENTO. RTPRO_LAHETA is the default button, so Enter sends
// and does not close.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "Index", 7, 9, 24, 10, 0},
    {MONITORI_INDEKSI, Ctl::Edit, "", 34, 7, 20, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Device", 60, 9, 28, 10, 0},
    {MONITORI_KELLOLAITE, Ctl::Edit, "", 90, 7, 130, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Connection", 7, 26, 40, 10, 0},
    {MONITORI_SARJAPORTTI, Ctl::Edit, "", 50, 24, 100, 13, NAYTTO},
    {MONITORI_TILA, Ctl::Edit, "", 154, 24, 66, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Viimeinen kellolta saatu aikaleima", 7, 43, 124, 10, 0},
    {MONITORI_AIKALEIMA, Ctl::Edit, "", 134, 41, 86, 13, NAYTTO},
    {MONITORI_LISTA, Ctl::ListBox, "", 7, 60, 300, 150,
     DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP},
    {MONITORI_TYHJAA, Ctl::Button, "Tyhjää tapahtumalista", 7, 214, 90, 14, NAPPI},

    {STAATTINEN, Ctl::GroupBox, "Record", 314, 4, 150, 206, 0},
    {STAATTINEN, Ctl::Static, "ID:", 320, 17, 56, 10, 0},
    {RTPRO_ID, Ctl::Edit, "", 380, 15, 78, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "PRG:", 320, 31, 56, 10, 0},
    {RTPRO_PRG, Ctl::Edit, "", 380, 29, 78, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "MODE:", 320, 45, 56, 10, 0},
    {RTPRO_MODE, Ctl::Edit, "", 380, 43, 78, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Status:", 320, 59, 56, 10, 0},
    {RTPRO_STATUS, Ctl::Edit, "", 380, 57, 78, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Counter:", 320, 73, 56, 10, 0},
    {RTPRO_COUNTER, Ctl::Edit, "", 380, 71, 78, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Competitor:", 320, 87, 56, 10, 0},
    {RTPRO_COMPETITOR, Ctl::Edit, "", 380, 85, 78, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Croup:", 320, 101, 56, 10, 0},
    {RTPRO_GROUP, Ctl::Edit, "", 380, 99, 78, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Run:", 320, 115, 56, 10, 0},
    {RTPRO_RUN, Ctl::Edit, "", 380, 113, 78, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "PhChannel:", 320, 129, 56, 10, 0},
    {RTPRO_PHCHANNEL, Ctl::Edit, "", 380, 127, 78, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "LoCh:", 320, 143, 56, 10, 0},
    {RTPRO_LOCH, Ctl::Edit, "", 380, 141, 78, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Info:", 320, 157, 56, 10, 0},
    {RTPRO_INFO, Ctl::Edit, "", 380, 155, 78, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Time/Speed:", 320, 171, 56, 10, 0},
    {RTPRO_AIKA, Ctl::Edit, "", 380, 169, 78, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Date:", 320, 185, 56, 10, 0},
    {RTPRO_PAIVA, Ctl::Edit, "", 380, 183, 78, 12, NAYTTO},

    {RTPRO_SYN, Ctl::Radio, "SYN, status request", 7, 234, 100, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {RTPRO_NAK, Ctl::Radio, "NAK, request for break", 7, 246, 100, 10, RADIO},
    {RTPRO_DC1, Ctl::Radio, "DC1, static request", 7, 258, 100, 10, RADIO},
    {RTPRO_DC3, Ctl::Radio, "DC3, dynamic request", 7, 270, 100, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Yksittäinen komento:", 112, 234, 80, 10, 0},
    {RTPRO_KOMENTO, Ctl::Edit, "", 112, 246, 140, 13, KENTTA | WS_GROUP, 29},
    {RTPRO_LAHETA, Ctl::Button, "Lähetä", 256, 245, 50, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {RTPRO_LAHTOAJAT, Ctl::Button, "Pyydä lähtöajat", 314, 216, 70, 14, NAPPI},
    {RTPRO_MAALIAJAT, Ctl::Button, "Maaliajat", 390, 216, 70, 14, NAPPI},
    {RTPRO_NUMEROLLA, Ctl::Button, "Urheilijan numerolla", 314, 234, 90, 14, NAPPI},
    {RTPRO_NUMERO, Ctl::Edit, "", 410, 235, 50, 13, KENTTA | ES_NUMBER, 5},
    {MONITORI_EXIT, Ctl::Button, "Exit", 410, 266, 50, 14, NAPPI},
};

}  // namespace

// Stands outside the unnamed namespace because a const object is local to its file unless an
// earlier declaration makes it extern; the declaration in an included header is what gives it
// external linkage. As the window is modeless, Tab and Enter work in it only if the message loop
// passes its messages to the dialog handling.
const DlgTemplate rtpro_monitori_pohja = {"RTPRO_MONITORI",
                                          "(167) RTPro Monitor Doc: R2U_3_1092_002_E  Version: 1.09.2",
                                          0,
                                          0,
                                          470,
                                          288,
                                          TYYLI,
                                          kentat,
                                          static_cast<int>(std::size(kentat))};
