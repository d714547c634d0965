// Dialog template DLINE: the service window of the ALGE D-line display.
#include <iterator>

#include "devices/dline.h"
#include "platform/dialog.h"

namespace {

// Describes a service window as constant data: a table of controls with ids, captions, places and
// styles, and a template that ties the table to a name, a title and a size. Creating the window
// and handling its clicks are not done here. The exported function hands the template's address to
// the dialog registry, which must happen before anything asks for the template. Labels share the
// id -1, so they cannot be told apart by id.
constexpr int STAATTINEN = -1;
// WS_VISIBLE is left out, so the style by itself does not show the window.
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// ES_NUMBER refuses typed characters other than digits, but a paste can still bring them in and
// the box can be empty, so code that reads a value has to check it.
constexpr DWORD NUMERO = KENTTA | ES_NUMBER;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// Without LBS_NOTIFY the list sends its parent no selection or double-click messages.
constexpr DWORD LISTA = DWORD{WS_VSCROLL} | WS_HSCROLL | WS_BORDER | WS_TABSTOP;

// The D buttons and the two rows of data positions below them stand in eight
// columns 39 units apart.
const DlgControl dline_kentat[] = {
    {STAATTINEN, Ctl::Static, "Port", 7, 9, 24, 10, 0},
    {DLINE_PORTTI, Ctl::Edit, "", 34, 7, 80, 13, NAYTTO},
    {DLINE_RESET, Ctl::Button, "Reset", 126, 6, 50, 14, NAPPI},
    {DLINE_SM5, Ctl::Button, "EnhancedMode (SM5)", 180, 6, 84, 14, NAPPI},
    {DLINE_DAY_OFF, Ctl::Button, "Day Off", 268, 6, 50, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "OSO", 7, 28, 18, 10, 0},
    {DLINE_OSOITE, Ctl::Edit, "", 27, 26, 24, 13, KENTTA, 3},
    {STAATTINEN, Ctl::Static, "Value", 56, 28, 22, 10, 0},
    {DLINE_ARVO, Ctl::Edit, "", 80, 26, 20, 13, KENTTA, 2},
    {DLINE_ASETA, Ctl::Button, "Set", 104, 25, 40, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Brightness", 160, 28, 40, 10, 0},
    {DLINE_KIRKKAUS, Ctl::Edit, "", 202, 26, 20, 13, KENTTA, 2},
    {DLINE_ASETA_KIRKKAUS, Ctl::Button, "Set Brightness", 226, 25, 92, 14, NAPPI},
    {DLINE_KAIKKI, Ctl::Button, "Set all datapositions to values below", 7, 45, 311, 14, NAPPI},
    {DLINE_D1 + 0, Ctl::Button, "D1", 7, 64, 35, 14, NAPPI},
    {DLINE_D1 + 1, Ctl::Button, "D2", 46, 64, 35, 14, NAPPI},
    {DLINE_D1 + 2, Ctl::Button, "D3", 85, 64, 35, 14, NAPPI},
    {DLINE_D1 + 3, Ctl::Button, "D4", 124, 64, 35, 14, NAPPI},
    {DLINE_D1 + 4, Ctl::Button, "D5", 163, 64, 35, 14, NAPPI},
    {DLINE_D1 + 5, Ctl::Button, "D6", 202, 64, 35, 14, NAPPI},
    {DLINE_D1 + 6, Ctl::Button, "D7", 241, 64, 35, 14, NAPPI},
    {DLINE_D1 + 7, Ctl::Button, "D8", 280, 64, 35, 14, NAPPI},
    {DLINE_RIVI1 + 0, Ctl::Edit, "", 7, 81, 35, 13, NUMERO, 2},
    {DLINE_RIVI1 + 1, Ctl::Edit, "", 46, 81, 35, 13, NUMERO, 2},
    {DLINE_RIVI1 + 2, Ctl::Edit, "", 85, 81, 35, 13, NUMERO, 2},
    {DLINE_RIVI1 + 3, Ctl::Edit, "", 124, 81, 35, 13, NUMERO, 2},
    {DLINE_RIVI1 + 4, Ctl::Edit, "", 163, 81, 35, 13, NUMERO, 2},
    {DLINE_RIVI1 + 5, Ctl::Edit, "", 202, 81, 35, 13, NUMERO, 2},
    {DLINE_RIVI1 + 6, Ctl::Edit, "", 241, 81, 35, 13, NUMERO, 2},
    {DLINE_RIVI1 + 7, Ctl::Edit, "", 280, 81, 35, 13, NUMERO, 2},
    {DLINE_RIVI2 + 0, Ctl::Edit, "", 7, 97, 35, 13, NUMERO, 2},
    {DLINE_RIVI2 + 1, Ctl::Edit, "", 46, 97, 35, 13, NUMERO, 2},
    {DLINE_RIVI2 + 2, Ctl::Edit, "", 85, 97, 35, 13, NUMERO, 2},
    {DLINE_RIVI2 + 3, Ctl::Edit, "", 124, 97, 35, 13, NUMERO, 2},
    {DLINE_RIVI2 + 4, Ctl::Edit, "", 163, 97, 35, 13, NUMERO, 2},
    {DLINE_RIVI2 + 5, Ctl::Edit, "", 202, 97, 35, 13, NUMERO, 2},
    {DLINE_RIVI2 + 6, Ctl::Edit, "", 241, 97, 35, 13, NUMERO, 2},
    {DLINE_RIVI2 + 7, Ctl::Edit, "", 280, 97, 35, 13, NUMERO, 2},
    {STAATTINEN, Ctl::Static, "Command", 7, 118, 40, 10, 0},
    {DLINE_KOMENTO, Ctl::Edit, "", 50, 116, 170, 13, KENTTA, 23},
    {DLINE_LAHETA_KOMENTO, Ctl::Button, "Send &Command", 226, 115, 92, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Dataline", 7, 136, 40, 10, 0},
    {DLINE_DATARIVI, Ctl::Edit, "", 50, 134, 170, 13, KENTTA, 29},
    {DLINE_LAHETA_DATARIVI, Ctl::Button, "Send &Dataline", 226, 133, 92, 14, NAPPI},
    {DLINE_LISTA, Ctl::ListBox, "", 7, 153, 311, 100, LISTA},
    {DLINE_TYHJAA, Ctl::Button, "Clear list", 7, 258, 60, 14, NAPPI},
    {DLINE_SULJE, Ctl::Button, "Close", 268, 258, 50, 14, NAPPI},
};

// Column n of the position grid, counted from 0, starts at 7 + 39n and uses DLINE_D1 + n,
// DLINE_RIVI1 + n and DLINE_RIVI2 + n, so each base needs eight consecutive ids; n = 7 gives x =
// 280. std::size counts the rows, so adding one needs no change here.
const DlgTemplate dline = {"DLINE", "Alge D-line", 0, 0, 325, 279, TYYLI, dline_kentat,
                           static_cast<int>(std::size(dline_kentat))};

}  // namespace

// Passes an address; the template and its table have static storage, so both stay valid after this
// returns.
void Rekisteroi_Dline_Dialogi() { RegisterDialogTemplate(&dline); }
