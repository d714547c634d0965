// Dialog template of the connection dialog YHTEYS.
#include <iterator>

#include "devices/yhteysdialogi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// LBS_NOTIFY makes a list box tell the dialog of selection changes and double clicks by
// WM_COMMAND.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// The same device name field serves both ways of connecting: a serial port picked from the list,
// or an address with its port typed below. The lower list holds the connections in use, and
// YHTEYS_SULJE acts on its selected row. The Alt letters C, A, L, T, S and P are all different.
const DlgControl kentat[] = {
    {-1, Ctl::Static, "Liitettävä laite", 7, 7, 120, 9, 0},
    {YHTEYS_LAITE, Ctl::Edit, "", 7, 17, 190, 12, DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP, 32},
    {-1, Ctl::Static, "Koneessa olevat sarjaportit", 7, 34, 120, 9, 0},
    {YHTEYS_SARJAPORTIT, Ctl::ListBox, "", 7, 44, 120, 70, LISTA},
    {YHTEYS_COM_NAPPI, Ctl::Button, "&COM-portti-yhteydellä", 135, 44, 120, 14, NAPPI},
    {YHTEYS_COM_ASETUKSET, Ctl::Button, "COM-portin &asetukset", 135, 62, 120, 14, NAPPI},
    {YHTEYS_OMINAISUUDET, Ctl::Button, "&Laitteen ominaisuudet", 135, 80, 120, 14, NAPPI},
    {-1, Ctl::Static, "Palvelun tai laitteen IP-osoite:portti", 7, 120, 160, 9, 0},
    {YHTEYS_OSOITE, Ctl::Edit, "", 7, 130, 190, 12, DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP, 63},
    {YHTEYS_TCP_NAPPI, Ctl::Button, "&TCP/IP yhteydellä (Moxa/Korenix/WEB)", 7, 146, 190, 14, NAPPI},
    {-1, Ctl::Static, "Käytössä olevat laitteet yhteyksineen", 7, 166, 200, 9, 0},
    {YHTEYS_KAYTOSSA, Ctl::ListBox, "", 7, 176, 248, 60, LISTA},
    {YHTEYS_SULJE, Ctl::Button, "&Sulje valittu yhteys", 7, 240, 120, 14, NAPPI},
    {YHTEYS_POISTU, Ctl::Button, "&Poistu näytöstä", 135, 240, 120, 14, NAPPI},
    {YHTEYS_TILA, Ctl::Edit, "", 7, 260, 248, 12, DWORD{ES_READONLY} | WS_BORDER, 0},
};
// Both columns end at the same edge, 135 + 120 = 7 + 248 = 255 of 262, and the status line at 260
// + 12 = 272 of 280.
const DlgTemplate yhteys = {"YHTEYS", "(84) Ulkoisen palvelun tai laitteen liitäntä tavan valinta", 0, 0, 262, 280,
                            DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, kentat,
                            static_cast<int>(std::size(kentat))};

}  // namespace

void Rekisteroi_Yhteysdialogi() { RegisterDialogTemplate(&yhteys); }
