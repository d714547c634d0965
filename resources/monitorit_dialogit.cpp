// Dialog templates of the device monitors VAINMONITORI and MONITORI.
#include <iterator>

#include "devices/monitorit.h"
#include "platform/dialog.h"

namespace {

// Lays out two monitor windows for timing devices and registers both: a plain one that only shows
// incoming data, and a larger one that can also send requests and commands to the clock. The two
// tables use the same MONITORI_ ids for the parts they have in common, such as the device, port,
// list and status fields, so shared code can address either window. An id is therefore unique only
// within one window, and code must know which window it is handling before it uses a control found
// in just one of them.
constexpr int STAATTINEN = -1;
// Modeless, shown by their opener.
constexpr DWORD MONITORITYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Read-only fields whose text can still be selected and copied; without WS_TABSTOP, Tab passes
// over them.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// These are check boxes and not radio buttons, so the ASCII and hexadecimal choices do not exclude
// each other: both, one or neither may be ticked.
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// There is no LBS_NOTIFY, so a click on a row is not reported to the dialog, and no LBS_SORT, so
// added rows keep their order of arrival. The horizontal bar comes into use only when the program
// gives the list a horizontal extent wider than the box.
constexpr DWORD LISTA = DWORD{WS_VSCROLL} | WS_HSCROLL | WS_BORDER | WS_TABSTOP;

// All edit fields here are read-only, so the user can only pick the display form, empty the list
// and leave. The line break choice, MONITORI_RIVINVAIHDOT, has no counterpart in the other window.
const DlgControl vainmonitori_kentat[] = {
    {STAATTINEN, Ctl::Static, "Kellolaite", 7, 9, 40, 10, 0},
    {MONITORI_INDEKSI, Ctl::Edit, "", 50, 7, 20, 13, NAYTTO},
    {MONITORI_KELLOLAITE, Ctl::Edit, "", 74, 7, 130, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Sarjaportti", 7, 26, 40, 10, 0},
    {MONITORI_SARJAPORTTI, Ctl::Edit, "", 50, 24, 154, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Viimeinen saatu kelloaika", 7, 45, 96, 10, 0},
    {MONITORI_AIKALEIMA, Ctl::Edit, "", 106, 43, 98, 13, NAYTTO},
    {MONITORI_ASCII, Ctl::CheckBox, "Ascii(normaali) tulostus", 212, 7, 104, 10, VALINTA},
    {MONITORI_HEKSA, Ctl::CheckBox, "Hexakoodinen tulostus", 212, 20, 104, 10, VALINTA},
    {MONITORI_RIVINVAIHDOT, Ctl::CheckBox, "Näytä rivinvaihdot", 212, 33, 104, 10, VALINTA},
    {MONITORI_LISTA, Ctl::ListBox, "", 7, 62, 309, 140, LISTA},
    {MONITORI_TYHJAA, Ctl::Button, "Tyhjää yläpuolinen lista", 7, 207, 100, 14, NAPPI},
    {MONITORI_EXIT, Ctl::Button, "Exit", 266, 207, 50, 14, NAPPI},
    {MONITORI_TILA, Ctl::Edit, "", 7, 226, 309, 13, NAYTTO},
};
const DlgTemplate vainmonitori = {"VAINMONITORI", "(99) Kellolaitteen/web-kyselyn monitori", 0, 0, 324, 246,
                                  MONITORITYYLI, vainmonitori_kentat, static_cast<int>(std::size(vainmonitori_kentat))};

// "Lähetä" is the default button, so Enter in the command field sends the command. The buttons for
// serial number, program and firmware each have a read-only field beside them for the answer. The
// hour, minute and second fields accept digits but check no range: 75 can be typed as minutes, so
// the reader must test the values.
const DlgControl timymonitori_kentat[] = {
    {STAATTINEN, Ctl::Static, "Kellolaite", 7, 9, 40, 10, 0},
    {MONITORI_KELLOLAITE, Ctl::Edit, "", 50, 7, 130, 13, NAYTTO},
    {MONITORI_INDEKSI, Ctl::Edit, "", 186, 7, 20, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "on laitetaulun indeksi.", 210, 9, 80, 10, 0},
    {STAATTINEN, Ctl::Static, "Sarjaportti", 7, 26, 40, 10, 0},
    {MONITORI_SARJAPORTTI, Ctl::Edit, "", 50, 24, 130, 13, NAYTTO},
    {MONITORI_ASCII, Ctl::CheckBox, "Ascii(normaali) tulostus", 294, 7, 100, 10, VALINTA},
    {MONITORI_HEKSA, Ctl::CheckBox, "Hexakoodinen tulostus", 294, 20, 100, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Viimeinen kellolta saatu aikaleima", 7, 45, 124, 10, 0},
    {MONITORI_AIKALEIMA, Ctl::Edit, "", 134, 43, 72, 13, NAYTTO},
    {MONITORI_LISTA, Ctl::ListBox, "", 7, 60, 280, 150, LISTA},
    {MONITORI_KAIKKI, Ctl::Button, "Pyydä &kaikki", 294, 60, 100, 14, NAPPI},
    {MONITORI_NUMEROVALI, Ctl::Button, "Pyydä numeroväli", 294, 78, 100, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Alku #", 294, 98, 30, 10, 0},
    {MONITORI_ALKU, Ctl::Edit, "", 326, 96, 68, 13, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "loppu #", 294, 115, 30, 10, 0},
    {MONITORI_LOPPU, Ctl::Edit, "", 326, 113, 68, 13, KENTTA | ES_NUMBER, 5},
    {MONITORI_NOLLAA, Ctl::Button, "Tyhjää kellon muisti", 294, 132, 100, 14, NAPPI},
    {MONITORI_NAPPAINLUKKO, Ctl::Button, "Näppäinlukko", 294, 150, 100, 14, NAPPI},
    {MONITORI_SAMAAN_AIKAAN, Ctl::Button, "Kello samaan aikaan kuin PC", 294, 168, 100, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Komento kellolle", 7, 218, 62, 10, 0},
    {MONITORI_KOMENTO, Ctl::Edit, "", 72, 216, 160, 13, KENTTA, 47},
    {MONITORI_LAHETA, Ctl::Button, "Lähetä ", 236, 215, 51, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {MONITORI_AIKAAN_TAMA, Ctl::Button, "Aikaan tämä: ", 7, 233, 62, 14, NAPPI},
    {MONITORI_TUNNIT, Ctl::Edit, "", 72, 234, 20, 13, KENTTA | ES_NUMBER, 2},
    {MONITORI_MINUUTIT, Ctl::Edit, "", 96, 234, 20, 13, KENTTA | ES_NUMBER, 2},
    {MONITORI_SEKUNNIT, Ctl::Edit, "", 120, 234, 20, 13, KENTTA | ES_NUMBER, 2},
    {MONITORI_TYHJAA, Ctl::Button, "Tyhjää yläpuolinen lista", 187, 233, 100, 14, NAPPI},
    {MONITORI_SARJANUMERO, Ctl::Button, "Sarjanumero", 7, 251, 62, 14, NAPPI},
    {MONITORI_SARJANUMERO_ARVO, Ctl::Edit, "", 72, 252, 80, 13, NAYTTO},
    {MONITORI_OHJELMA, Ctl::Button, "Ohjelma/versio", 160, 251, 62, 14, NAPPI},
    {MONITORI_OHJELMA_ARVO, Ctl::Edit, "", 225, 252, 80, 13, NAYTTO},
    {MONITORI_FIRMWARE, Ctl::Button, "Firmware", 7, 269, 62, 14, NAPPI},
    {MONITORI_FIRMWARE_ARVO, Ctl::Edit, "", 72, 270, 80, 13, NAYTTO},
    {MONITORI_EXIT, Ctl::Button, "Exit", 344, 269, 50, 14, NAPPI},
    {MONITORI_TILA, Ctl::Edit, "", 7, 288, 387, 13, NAYTTO},
};
// The status field ends at 7 + 387 = 394 across and 288 + 13 = 301 down, which fits the 402 x 308
// window.
const DlgTemplate timymonitori = {"MONITORI", "(43) Kellolaitteen monitori", 0, 0, 402, 308, MONITORITYYLI,
                                  timymonitori_kentat, static_cast<int>(std::size(timymonitori_kentat))};

}  // namespace

// One call makes both monitors known; the tables and templates have static storage, so the
// addresses passed stay valid for the whole run.
void Rekisteroi_Monitoridialogit() {
  RegisterDialogTemplate(&vainmonitori);
  RegisterDialogTemplate(&timymonitori);
}
