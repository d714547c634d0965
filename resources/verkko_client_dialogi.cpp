// Dialog template of the outgoing links VERKKO_CLIENT.
#include <iterator>

#include "racedata/salasanat.h"
#include "network/asiakas.h"
#include "network/verkko.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Stands for texts that stay as written here, among them the colour legend under the list.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// ES_AUTOHSCROLL lets the text run on past the visible width, which the address and message fields
// need, as they accept 120 and 190 characters.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Nothing here sorts the lines, so a line's index follows the order in which it was added.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// Most controls have bare numbers as ids, so code that handles them must use the same numbers, and
// a change has to be made in both places. WS_GROUP on 1230 opens the pair of sending choices, and
// WS_GROUP on 1174 closes it. ES_PASSWORD shows a mask on the screen, while reading the field
// gives the characters as typed. The key length comes from SALASANA_ENINTAAN, so the field follows
// that constant.
const DlgControl verkko_client_kentat[] = {
    {STAATTINEN, Ctl::Static, "Lähetysyhteydet", 7, 5, 120, 10, 0},
    {1905, Ctl::ListBox, "", 7, 16, 250, 100, LISTA},
    {STAATTINEN, Ctl::Static, "Valittu näkyy keltaisella pohjalla", 7, 118, 124, 10, 0},
    {STAATTINEN, Ctl::Static, "Vihreä on auki", 135, 118, 80, 10, 0},
    {STAATTINEN, Ctl::Static, "Indeksi", 7, 133, 30, 10, 0},
    {1197, Ctl::Edit, "", 40, 131, 20, 13, DWORD{ES_READONLY} | WS_BORDER},
    {STAATTINEN, Ctl::Static, "Osoite", 66, 133, 26, 10, 0},
    {1199, Ctl::Edit, "", 94, 131, 163, 13, KENTTA, 120},
    {1230, Ctl::Radio, "Omat muutokset lähetetään", 7, 150, 120, 10,
     DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {1231, Ctl::Radio, "Kaikki muutokset lähetetään", 135, 150, 122, 10, DWORD{BS_AUTORADIOBUTTON}},
    {1174, Ctl::Button, "&Vaihda", 7, 166, 60, 14, NAPPI | WS_GROUP},
    {1278, Ctl::Button, "&Lisää uusi", 71, 166, 60, 14, NAPPI},
    {1277, Ctl::Button, "&Poista listasta valittu yhteys", 135, 166, 122, 14, NAPPI},
    {1251, Ctl::Button, "&Yhdistä valittu", 7, 184, 60, 14, NAPPI},
    {1270, Ctl::Button, "&Sulje valittu", 71, 184, 60, 14, NAPPI},
    {1281, Ctl::Button, "&Kisadata valitulle työasemalle", 135, 184, 122, 14, NAPPI},
    {1232, Ctl::Button, "&Aikatäsmäytys", 7, 202, 60, 14, NAPPI},
    {1233, Ctl::Button, "&Testisanoma", 71, 202, 60, 14, NAPPI},
    {1373, Ctl::Edit, "", 7, 220, 250, 13, KENTTA, 190},
    {STAATTINEN, Ctl::Static, "Löytyneitä IP-osoitteita (kysely=NET View)", 265, 5, 160, 10, 0},
    {1221, Ctl::ListBox, "", 265, 16, 160, 100, LISTA},
    {1996, Ctl::CheckBox, "Poista kysely käytöstä", 265, 118, 160, 10, VALINTA},
    {1410, Ctl::CheckBox, "Vaadi kuittaus", 265, 133, 160, 10, VALINTA},
    {1665, Ctl::CheckBox, "Tee lokia ", 265, 146, 160, 10, VALINTA},
    {1409, Ctl::CheckBox, "Ilmoittele", 265, 159, 160, 10, VALINTA},
    {1271, Ctl::Button, "&INI-talletus", 265, 184, 76, 14, NAPPI},
    {1234, Ctl::Button, "&Sulje", 349, 220, 76, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Verkkoavain", 7, 242, 50, 10, 0},
    {VERKKOAVAIN_KENTTA, Ctl::Edit, "", 60, 240, 120, 13, KENTTA | ES_PASSWORD, SALASANA_ENINTAAN},
    {STAATTINEN, Ctl::Static, "Molemmissa koneissa on oltava sama verkkoavain (tyhjä: ei avainta)", 185, 242, 240, 10,
     0},
};

// Button 1234 is the default, so Enter in the address field closes the window and does not press
// "Vaihda". Its id is not IDCANCEL, which Esc and the close box send. The lowest field ends at 240
// + 13 = 253, inside the height of 262.
const DlgTemplate verkko_client = {"VERKKO_CLIENT", "(39) Työasema - Tiedon lähettäjä", 0, 0, 432, 262,
                                   DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, verkko_client_kentat,
                                   static_cast<int>(std::size(verkko_client_kentat))};

}  // namespace

// Only the description is handed over here; no window is created and no connection is touched.
void Rekisteroi_Verkkoasiakasdialogi() { RegisterDialogTemplate(&verkko_client); }
