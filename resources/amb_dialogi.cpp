// Dialog template MYLAPS_IMATRA: the service window of the MyLaps AMB decoder.
#include <iterator>

#include "devices/amb.h"
#include "devices/monitorit.h"
#include "platform/dialog.h"

namespace {

// Describes the decoder's service window as a table of controls and a header, and registers the
// header under the name MYLAPS_IMATRA. From top to bottom the rows hold the connection state, the
// commands with their arguments, a list, and read-only fields for the parts of one event.
// Identifiers with the prefixes MONITORI_ and AMB_ share this one window, so their values must not
// collide: a lookup by id finds just one control.
constexpr int STAATTINEN = -1;
// There is no WS_VISIBLE among these styles. If the window is created modeless, Win32 keeps it
// hidden until it is shown explicitly.
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Read-only fields get no WS_TABSTOP, so Tab passes over them, yet their text can still be
// selected and copied with the mouse.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// ES_NUMBER refuses typed characters other than digits, a minus sign included, but pasted text can
// still bring them in, so the reader has to cope with a bad or empty value.
constexpr DWORD NUMERO = KENTTA | ES_NUMBER;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// LBS_NOTIFY is what makes the list tell the dialog about a changed selection or a double click;
// without it no such message arrives.
constexpr DWORD LISTA = DWORD{WS_VSCROLL} | WS_HSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;

// The last value of an edit row is its text limit. Nine digits in AMB_ALKU and AMB_LOPPU give at
// most 999999999, which fits a signed 32-bit number, while ten digits might not. The command field
// takes its limit from AMB_KOMENNON_PITUUS, so the box follows the constant. No row is a default
// button, so by Win32 rules Enter in the command field arrives as IDOK and does not press
// AMB_LAHETA.
const DlgControl amb_kentat[] = {
    {STAATTINEN, Ctl::Static, "Kellolaite", 7, 9, 40, 10, 0},
    {MONITORI_KELLOLAITE, Ctl::Edit, "", 50, 7, 130, 13, NAYTTO},
    {MONITORI_INDEKSI, Ctl::Edit, "", 184, 7, 16, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Kytkentä", 7, 26, 40, 10, 0},
    {MONITORI_TILA, Ctl::Edit, "", 50, 24, 130, 13, NAYTTO},
    {MONITORI_SARJAPORTTI, Ctl::Edit, "", 184, 24, 90, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Viimeisin aikaleima", 7, 45, 70, 10, 0},
    {MONITORI_AIKALEIMA, Ctl::Edit, "", 80, 43, 70, 13, NAYTTO},
    {MONITORI_ASCII, Ctl::CheckBox, "Ascii(normal) Dump", 290, 7, 110, 10, VALINTA},
    {MONITORI_HEKSA, Ctl::CheckBox, "Hexdump", 290, 20, 110, 10, VALINTA},
    {AMB_EI_ELOSSA, Ctl::CheckBox, "Dont show I am alive", 290, 33, 110, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Laite", 7, 64, 24, 10, 0},
    {AMB_LAITE, Ctl::Edit, "", 34, 62, 30, 13, NUMERO, 3},
    {AMB_KYSY_VERSIO, Ctl::Button, "Kysy versio", 70, 61, 60, 14, NAPPI},
    {AMB_KYSY_AIKA, Ctl::Button, "Kysy aika", 134, 61, 60, 14, NAPPI},
    {AMB_KYSY_MAARA, Ctl::Button, "Kysy tapahtumamäärä", 198, 61, 94, 14, NAPPI},
    {AMB_ASETA_AIKA, Ctl::Button, "Aseta laite PC:n aikaan", 296, 61, 104, 14, NAPPI},
    {AMB_PYYDA_VALI, Ctl::Button, "Pyydä tapahtumat väliltä", 7, 80, 100, 14, NAPPI},
    {AMB_ALKU, Ctl::Edit, "", 112, 81, 40, 13, NUMERO, 9},
    {STAATTINEN, Ctl::Static, "-", 156, 83, 6, 10, 0},
    {AMB_LOPPU, Ctl::Edit, "", 164, 81, 40, 13, NUMERO, 9},
    {AMB_STATUSVALI, Ctl::Button, "Aseta statusväli (0=ei)", 220, 80, 100, 14, NAPPI},
    {AMB_STATUSVALI_ARVO, Ctl::Edit, "", 324, 81, 30, 13, NUMERO, 4},
    {STAATTINEN, Ctl::Static, "Komento", 7, 101, 34, 10, 0},
    {AMB_KOMENTO, Ctl::Edit, "", 44, 99, 266, 13, KENTTA, AMB_KOMENNON_PITUUS},
    {AMB_LAHETA, Ctl::Button, "Lähetä komento", 314, 98, 86, 14, NAPPI},
    {MONITORI_LISTA, Ctl::ListBox, "", 7, 118, 393, 130, LISTA},
    {MONITORI_TYHJAA, Ctl::Button, "Tyhjää yläpuolen lista", 7, 252, 100, 14, NAPPI},
    {MONITORI_EXIT, Ctl::Button, "Exit", 350, 252, 50, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Laite", 7, 275, 30, 10, 0},
    {AMB_RIVI_LAITE, Ctl::Edit, "", 40, 273, 30, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Kanava", 76, 275, 30, 10, 0},
    {AMB_RIVI_KANAVA, Ctl::Edit, "", 108, 273, 20, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Järjestysnro", 136, 275, 50, 10, 0},
    {AMB_RIVI_JARJESTYS, Ctl::Edit, "", 188, 273, 50, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Koodi", 7, 292, 30, 10, 0},
    {AMB_RIVI_KOODI, Ctl::Edit, "", 40, 290, 120, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Aika/arvo", 166, 292, 40, 10, 0},
    {AMB_RIVI_AIKA, Ctl::Edit, "", 208, 290, 80, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Osumat", 7, 309, 30, 10, 0},
    {AMB_RIVI_OSUMAT, Ctl::Edit, "", 40, 307, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Signaali", 86, 309, 34, 10, 0},
    {AMB_RIVI_SIGNAALI, Ctl::Edit, "", 122, 307, 40, 13, NAYTTO},
    {AMB_RIVI_SIGNAALI_HEKSA, Ctl::Edit, "", 166, 307, 40, 13, NAYTTO},
};

// The width matches the list: 7 + 393 + 7 = 407. The lowest fields end at 307 + 13 = 320, so
// anything added below them needs a greater height than 328.
const DlgTemplate amb = {"MYLAPS_IMATRA", "MyLaps AMB", 0, 0, 407, 328, TYYLI, amb_kentat,
                         static_cast<int>(std::size(amb_kentat))};

}  // namespace

void Rekisteroi_AMB_Dialogi() { RegisterDialogTemplate(&amb); }
