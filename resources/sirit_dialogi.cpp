// Dialog template SIRIT: the monitor of the Sirit INfinity 510 reader.
#include <iterator>

#include "devices/monitorit.h"
#include "platform/dialog.h"
#include "transponders/sirit_monitori.h"

namespace {

// Lays out and registers the monitor window for an RFID reader: a log list with dump options, a
// column of command buttons, and fields for a tag range, tag decoding and a free command. Ids
// starting with MONITORI_ are mixed with SIRIT_ ids in one window, so the two sets must not
// overlap. Only the registering function is visible outside, and the template is found by the name
// SIRIT.
constexpr int STAATTINEN = -1;
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NUMERO = KENTTA | ES_NUMBER;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Without LBS_SORT the lines keep the order in which they are added. WS_HSCROLL alone does not
// make long lines scrollable; the list box must also be told its horizontal extent.
constexpr DWORD LISTA = DWORD{WS_VSCROLL} | WS_HSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;

// The command buttons in a column right of the list.
#define SIRIT_NAPPI(id, teksti, rivi) \
  { id, Ctl::Button, teksti, 410, 42 + (rivi) * 16, 130, 14, NAPPI }

// SIRIT_NAPPI derives the vertical place from the row number: row 0 starts at 42 and row 15 at 42
// + 15 * 16 = 282, ending at 296. Exit begins at 300 in the same column, so a row 16, starting at
// 298, would overlap it. No button is the default, hence Enter in the command field does not press
// Send. Exit has its own id, so Esc and the window's close box, which arrive as IDCANCEL, need
// handling besides it.
const DlgControl sirit_kentat[] = {
    {MONITORI_INDEKSI, Ctl::Edit, "", 7, 7, 16, 13, NAYTTO},
    {MONITORI_TILA, Ctl::Edit, "", 27, 7, 130, 13, NAYTTO},
    {MONITORI_SARJAPORTTI, Ctl::Edit, "", 161, 7, 130, 13, NAYTTO},
    {MONITORI_ASCII, Ctl::CheckBox, "Ascii(normal) Dump", 300, 7, 90, 10, VALINTA},
    {MONITORI_HEKSA, Ctl::CheckBox, "Hexdump", 300, 20, 90, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Id of Connention", 7, 26, 60, 10, 0},
    {SIRIT_YHTEYS_ID, Ctl::Edit, "", 70, 24, 30, 13, NAYTTO},
    {MONITORI_LISTA, Ctl::ListBox, "", 7, 42, 393, 180, LISTA},
    {SIRIT_TYHJAA_LISTA, Ctl::Button, "Clear list above", 7, 225, 80, 14, NAPPI},
    SIRIT_NAPPI(SIRIT_ASETA_AIKA, "Set Sirit time to racetime", 0),
    SIRIT_NAPPI(SIRIT_TILA, "Query Status", 1),
    SIRIT_NAPPI(SIRIT_PING, "Ping", 2),
    SIRIT_NAPPI(SIRIT_TOIMINTATILA, "Query operating mode", 3),
    SIRIT_NAPPI(SIRIT_KYSY_AIKA, "Query Time", 4),
    SIRIT_NAPPI(SIRIT_POISTUMINEN, "Set Depart Event", 5),
    SIRIT_NAPPI(SIRIT_SAAPUMINEN, "Set Arrive Event", 6),
    SIRIT_NAPPI(SIRIT_MOLEMMAT, "Set Both Events", 7),
    SIRIT_NAPPI(SIRIT_POISTA_SAAPUMINEN, "Kill Arrive Event", 8),
    SIRIT_NAPPI(SIRIT_POISTA_POISTUMINEN, "Kill Depart Event", 9),
    SIRIT_NAPPI(SIRIT_PROFIILI, "Current Profile", 10),
    SIRIT_NAPPI(SIRIT_TAPAHTUMAT, "Query registered Events", 11),
    SIRIT_NAPPI(SIRIT_ASETUKSET, "Query running config", 12),
    SIRIT_NAPPI(SIRIT_LAMPOTILA, "Query Temperature", 13),
    SIRIT_NAPPI(SIRIT_TAGIT, "Query Tag DB", 14),
    SIRIT_NAPPI(SIRIT_TYHJENNA_TAGIT, "Purge Tag DB", 15),
    {STAATTINEN, Ctl::Static, "Tag DB from", 7, 246, 44, 10, 0},
    {SIRIT_ALKAEN, Ctl::Edit, "", 54, 244, 60, 13, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "to", 118, 246, 10, 10, 0},
    {SIRIT_ASTI, Ctl::Edit, "", 130, 244, 60, 13, KENTTA, 15},
    {STAATTINEN, Ctl::Static, "Time format is like 13:11:59.829", 196, 246, 130, 10, 0},
    {STAATTINEN, Ctl::Static, "Taglength in Bytes", 7, 264, 66, 10, 0},
    {SIRIT_TAVUT, Ctl::Edit, "", 76, 262, 24, 13, NUMERO, 2},
    {STAATTINEN, Ctl::Static, "Nibbles to shift", 106, 264, 56, 10, 0},
    {SIRIT_SIIRTO, Ctl::Edit, "", 164, 262, 24, 13, NUMERO, 2},
    {SIRIT_KOKEILE, Ctl::Button, "Try", 194, 261, 40, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Command", 7, 284, 34, 10, 0},
    {SIRIT_KOMENTO, Ctl::Edit, "", 44, 282, 300, 13, KENTTA, 200},
    {SIRIT_LAHETA, Ctl::Button, "Send", 350, 281, 50, 14, NAPPI},
    {MONITORI_EXIT, Ctl::Button, "Exit", 490, 300, 50, 14, NAPPI},
};

#undef SIRIT_NAPPI

// The style has no WS_THICKFRAME, so the window keeps this size and the fixed positions above
// hold.
const DlgTemplate sirit = {"SIRIT", "(181) Sirit INfinity 510 monitor", 0, 0, 547, 320, TYYLI, sirit_kentat,
                           static_cast<int>(std::size(sirit_kentat))};

}  // namespace

// Must run before the monitor is opened by name; the template lives for the whole run, so its
// address stays valid.
void Rekisteroi_Sirit_Dialogi() { RegisterDialogTemplate(&sirit); }
