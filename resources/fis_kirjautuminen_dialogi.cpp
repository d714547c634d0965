// Dialog template of the live link's login FISLOGIN.
#include <iterator>

#include "federation/fis_yhteys.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Lays out a login dialog with server, user, password, port and folder fields, three check boxes
// and the buttons for logging in, logging out and returning. The template wraps the table, and the
// exported function registers it, which must come before the dialog is opened.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;

// ES_PASSWORD masks only what is displayed; the program reads the text as typed. ES_NUMBER on the
// port stops a typed minus sign or letter but checks no range. The folder combo is CBS_DROPDOWN,
// so a path can be typed as well as picked. Login is the default button and answers Enter.
const DlgControl fislogin_kentat[] = {
    {STAATTINEN, Ctl::Static, "Server", 7, 8, 50, 10, 0},
    {FISL_PALVELIN, Ctl::Edit, "", 60, 6, 160, 13, KENTTA, 259},
    {STAATTINEN, Ctl::Static, "User", 7, 26, 50, 10, 0},
    {FISL_KAYTTAJA, Ctl::Edit, "", 60, 24, 160, 13, KENTTA, 63},
    {STAATTINEN, Ctl::Static, "Passwod", 7, 44, 50, 10, 0},
    {FISL_SALASANA, Ctl::Edit, "", 60, 42, 160, 13, KENTTA | ES_PASSWORD, 63},
    {STAATTINEN, Ctl::Static, "Port", 7, 62, 50, 10, 0},
    {FISL_PORTTI, Ctl::Edit, "", 60, 60, 50, 13, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Folder", 7, 80, 50, 10, 0},
    {FISL_KANSIO, Ctl::ComboBox, "", 60, 78, 160, 120, DWORD{CBS_DROPDOWN} | WS_VSCROLL | WS_TABSTOP},
    {FISL_SELAA, Ctl::Button, "Browse", 226, 77, 50, 14, NAPPI},
    {FISL_YHDISTETTY, Ctl::CheckBox, "Connected", 7, 100, 70, 10, VALINTA},
    {FISL_VISMA, Ctl::CheckBox, "Visma", 80, 100, 60, 10, VALINTA},
    {FISL_LOKI, Ctl::CheckBox, "Write logfile", 145, 100, 80, 10, VALINTA},
    {FISL_KIRJAUDU, Ctl::Button, "&Login", 7, 118, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {FISL_ULOS, Ctl::Button, "Logout", 72, 118, 60, 14, NAPPI},
    {FISL_PALAA, Ctl::Button, "Return", 137, 118, 60, 14, NAPPI},
};

const DlgTemplate fislogin = {"FISLOGIN", "(162) Login to FIS-Server", 0, 0, 284, 140,
                              DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, fislogin_kentat,
                              static_cast<int>(std::size(fislogin_kentat))};

}  // namespace

void Rekisteroi_Fis_Kirjautumisdialogi() { RegisterDialogTemplate(&fislogin); }
