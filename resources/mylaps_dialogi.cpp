// Dialog template MYLAPS: the service window of the MyLaps P3 decoder.
#include <iterator>

#include "devices/p3.h"
#include "platform/dialog.h"

namespace {

// Lays out the decoder's service window and registers it. Query and setting buttons with their
// input fields fill the top, the message list and a narrower list lie below, and all of them reach
// the program through the P3_ ids.
constexpr int STAATTINEN = -1;
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Built on KENTTA, so a change to the ordinary field style carries over to the digit fields.
constexpr DWORD NUMERO = KENTTA | ES_NUMBER;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
// Unlike LISTA, this lacks LBS_NOTIFY, so selecting a row in it tells the dialog nothing.
constexpr DWORD TIETOLISTA = DWORD{WS_VSCROLL} | WS_BORDER | WS_TABSTOP;

// P3_CRC_OK is a BS_CHECKBOX without the automatic toggle: a click does not change the tick, which
// therefore shows only what the program sets. P3_AIKA uses KENTTA and not NUMERO, so separators
// such as a colon can be typed in a time.
const DlgControl mylaps_kentat[] = {
    {P3_TILA, Ctl::Edit, "", 7, 7, 300, 13, NAYTTO},
    {P3_INDEKSI, Ctl::Edit, "", 312, 7, 20, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Viimeisin aikaleima", 340, 9, 70, 10, 0},
    {P3_AIKALEIMA, Ctl::Edit, "", 412, 7, 60, 13, NAYTTO},
    {P3_KYSY_OHITUKSET, Ctl::Button, "Query passings", 7, 26, 70, 14, NAPPI},
    {P3_ENSIMMAINEN, Ctl::Edit, "", 81, 26, 40, 13, NUMERO, 9},
    {P3_MAARA, Ctl::Edit, "", 125, 26, 24, 13, NUMERO, 3},
    {STAATTINEN, Ctl::Static, "pcs", 152, 28, 16, 10, 0},
    {P3_ISTUNTO, Ctl::Button, "&Session query", 176, 26, 66, 14, NAPPI},
    {P3_KYSY_AIKA, Ctl::Button, "Query time", 246, 26, 56, 14, NAPPI},
    {P3_VERKKO, Ctl::Button, "&Network info", 306, 26, 62, 14, NAPPI},
    {P3_PING, Ctl::Button, "Ping this", 7, 44, 70, 14, NAPPI},
    {P3_PING_TEKSTI, Ctl::Edit, "", 81, 44, 87, 13, KENTTA, 40},
    {P3_ASETA_AIKA, Ctl::Button, "Set given time", 176, 44, 66, 14, NAPPI},
    {P3_AIKA, Ctl::Edit, "", 246, 44, 40, 13, KENTTA, 8},
    {P3_KISAAIKA, Ctl::Button, "Set Current race-time", 292, 44, 86, 14, NAPPI},
    {P3_LOKI, Ctl::CheckBox, "Write log-file", 384, 28, 88, 10, VALINTA},
    {P3_STATUKSET, Ctl::CheckBox, "List status messages", 384, 46, 88, 10, VALINTA},
    {P3_LISTA, Ctl::ListBox, "", 7, 64, 300, 200, LISTA},
    {P3_TIETUE, Ctl::ListBox, "", 312, 64, 160, 186, TIETOLISTA},
    {P3_CRC_OK, Ctl::CheckBox, "CRC OK", 312, 253, 60, 10, DWORD{BS_CHECKBOX}},
    {P3_TYHJAA, Ctl::Button, "Clear list above", 7, 268, 80, 14, NAPPI},
    {P3_EXIT, Ctl::Button, "Exit", 422, 268, 50, 14, NAPPI},
};

// WS_VISIBLE is not among the styles, so if the window is created modeless its opener has to show
// it.
const DlgTemplate mylaps = {"MYLAPS", "MyLaps", 0, 0, 479, 289, TYYLI, mylaps_kentat,
                            static_cast<int>(std::size(mylaps_kentat))};

}  // namespace

void Rekisteroi_Mylaps_Dialogi() { RegisterDialogTemplate(&mylaps); }
