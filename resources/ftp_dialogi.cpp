// Dialog template of the FTP login and folder choice LOGIN.
#include <iterator>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "publish/ftp_siirto.h"

namespace {

// Describes the login window for a file server: saved profiles on the left, server, user,
// password, port and folder in the middle, and the server's folders below. The rows of
// login_kentat are bound to the name LOGIN by the template login. Both are private to this file,
// and Rekisteroi_Ftp_Kirjautumisdialogi is what makes them reachable from elsewhere.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_BORDER | WS_VSCROLL | WS_TABSTOP;

// LOGIN_SALASANA adds ES_PASSWORD, which masks the characters on screen but leaves the text that
// the program reads unchanged. LOGIN_SALAUSTILA starts at x 134 because the folder caption on the
// same height ends at 7 + 120 = 127; moving it left would make the two overlap.
const DlgControl login_kentat[] = {
    {STAATTINEN, Ctl::Static, "Profiilit", 7, 6, 90, 10, 0},
    {LOGIN_PROFIILIT, Ctl::ListBox, "", 7, 18, 90, 96, LISTA},
    {STAATTINEN, Ctl::Static, "Palvelin", 104, 8, 50, 10, 0},
    {LOGIN_PALVELIN, Ctl::Edit, "", 156, 6, 150, 13, KENTTA, 259},
    {STAATTINEN, Ctl::Static, "Käyttäjä", 104, 26, 50, 10, 0},
    {LOGIN_KAYTTAJA, Ctl::Edit, "", 156, 24, 150, 13, KENTTA, 63},
    {STAATTINEN, Ctl::Static, "Salasana", 104, 44, 50, 10, 0},
    {LOGIN_SALASANA, Ctl::Edit, "", 156, 42, 150, 13, KENTTA | ES_PASSWORD, 63},
    {STAATTINEN, Ctl::Static, "Portti", 104, 62, 50, 10, 0},
    {LOGIN_PORTTI, Ctl::Edit, "", 156, 60, 50, 13, KENTTA | ES_NUMBER, 5},
    {STAATTINEN, Ctl::Static, "Kansio", 104, 80, 50, 10, 0},
    {LOGIN_KANSIO, Ctl::Edit, "", 156, 78, 150, 13, KENTTA, 259},
    {STAATTINEN, Ctl::Static, "Palvelimen kansiot", 7, 120, 120, 10, 0},
    {LOGIN_KANSIOT, Ctl::ListBox, "", 7, 132, 200, 80, LISTA},
    {LOGIN_JALJITYS, Ctl::CheckBox, "Siirtojen lokitiedot Vantra.logiin", 104, 98, 150, 10, VALINTA},
    {LOGIN_AUKI, Ctl::CheckBox, "Yhteys on auki", 260, 98, 70, 10, VALINTA},
    {LOGIN_VAADI_SALAUS, Ctl::CheckBox, "Vaadi salattu yhteys (TLS)", 104, 109, 150, 10, VALINTA},
    {LOGIN_SALAUSTILA, Ctl::Static, "", 134, 120, 250, 10, 0},
    {LOGIN_KIRJAUDU, Ctl::Button, "&Login", 315, 6, 70, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {LOGIN_POISTA, Ctl::Button, "&Poista valittu", 315, 24, 70, 14, NAPPI},
    {LOGIN_MUOKKAA, Ctl::Button, "&Muokkaa", 315, 42, 70, 14, NAPPI},
    {LOGIN_YLOS, Ctl::Button, "Taso ylös", 214, 132, 70, 14, NAPPI},
    {LOGIN_OK, Ctl::Button, "Nyt OK", 315, 150, 70, 14, NAPPI},
    {LOGIN_SULJE, Ctl::Button, "Sulje yhteys", 315, 168, 70, 14, NAPPI},
    {LOGIN_PALAA, Ctl::Button, "Palaa, yhteys jää auki", 290, 194, 95, 14, NAPPI},
};

// Spells out its window style, where WS_SYSMENU gives the caption its close box.
const DlgTemplate login = {"LOGIN",
                           "(2) Kirjautuminen",
                           0,
                           0,
                           392,
                           218,
                           DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                           login_kentat,
                           static_cast<int>(std::size(login_kentat))};

}  // namespace

// Hands over the address of the template and not a copy of it, which works because login has
// static storage and lives as long as the program. Call it before LOGIN is opened by name.
void Rekisteroi_Ftp_Kirjautumisdialogi() { RegisterDialogTemplate(&login); }
