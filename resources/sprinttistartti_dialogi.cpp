// Dialog template of the sprint start SPRINTTISTARTTI.
#include <iterator>

#include "frame/sprinttistartti.h"
#include "platform/dialog.h"

namespace {

// The group boxes and the caption share the id -1, so a lookup by it cannot tell them apart; a
// control needs its own id before code can read or change it.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// Only SPR_START takes this style, so Enter in an edit field or list starts the heat; a second
// default button would make that key ambiguous.
constexpr DWORD OLETUSNAPPI = DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Read-only still lets the user select and copy the text. Without WS_TABSTOP the Tab key passes
// the field by.
constexpr DWORD LUKU = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;
// LBS_SORT places an added row by its text, so its index need not match the order of adding.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD DIALOGI = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The class buttons take the template's place inside "Jatkoerät", four a row.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Jatkoerät", 7, 4, 200, 200, DWORD{BS_GROUPBOX}},
    {SPR_LUOKKANAPPI, Ctl::CheckBox, "Check1", 14, 16, 44, 10, RUUTU},
    {SPR_HAE, Ctl::Button, "&Hae", 7, 208, 60, 14, NAPPI},
    {SPR_LISTA, Ctl::ListBox, "", 214, 8, 220, 160, LISTA},
    {SPR_KOODI, Ctl::Edit, "", 214, 172, 50, 12, LUKU},
    {SPR_NIMI, Ctl::Edit, "", 268, 172, 166, 12, KENTTA, 39},
    {SPR_KORJAA_NIMI, Ctl::Button, "&Korjaa sarjan nimi", 344, 188, 90, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Erän lähtö", 440, 4, 150, 132, DWORD{BS_GROUPBOX}},
    {SPR_EI_AJANOTTOON, Ctl::CheckBox, "Älä laita kilpailijoita ajanottoon", 446, 16, 140, 10, RUUTU},
    {SPR_NOLLAA_MAALI, Ctl::CheckBox, "Nollaa maaliintulohetki", 446, 30, 140, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Lähtöaika:", 446, 48, 50, 9, 0},
    {SPR_LAHTOAIKA, Ctl::Edit, "", 500, 46, 80, 12, KENTTA, 15},
    {SPR_START, Ctl::Button, "&START", 446, 66, 134, 30, OLETUSNAPPI},
    {SPR_HYVAKSY, Ctl::Button, "&Hyväksy", 446, 104, 134, 24, NAPPI},
    {SPR_LAHTOLISTA, Ctl::Button, "&Lähtölista", 440, 142, 150, 14, NAPPI},
    {SPR_HTML, Ctl::Button, "&HTML-lähtölista", 440, 160, 150, 14, NAPPI},
    {SPR_PDF, Ctl::Button, "&PDF-lähtölista", 440, 178, 150, 14, NAPPI},
    {SPR_KAMERA, Ctl::Button, "&Maalikameralle lähtölistat", 440, 196, 150, 14, NAPPI},
    {SPR_VALMIS, Ctl::Button, "&Valmis", 510, 216, 80, 14, NAPPI},
};

// The size has to cover the outermost controls: the right column ends at 440 + 150 = 590 and
// "&Valmis" at 216 + 14 = 230, which leaves 8 units on both sides within 598 by 238.
const DlgTemplate sprinttistartti = {"SPRINTTISTARTTI", "(50) Sprintti-Startti", 0, 0, 598, 238, DIALOGI, kentat,
                                     static_cast<int>(std::size(kentat))};

}  // namespace

// The unnamed namespace hides the template, so this call is its only way out and has to come
// before the dialog is opened.
void Rekisteroi_Sprinttistarttidialogi() { RegisterDialogTemplate(&sprinttistartti); }
