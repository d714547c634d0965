// Dialog template LAITE_VALINTA: the models known and the ports in use.
#include <iterator>

#include "devices/laitevalinta.h"
#include "platform/dialog.h"

namespace {

// Defines the LAITE_VALINTA dialog as data and registers it: one list of models on the left, one
// list of ports on the right, and the buttons that act on a selection below the ports. The
// LAITEVALINTA_ ids connect these rows with the dialog's handling code.
constexpr int STAATTINEN = -1;
constexpr DWORD TYYLI = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RASTI = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// LBS_SORT places each added string alphabetically, so a row's index does not tell the order of
// adding. A selection has to be traced back through the row's text or item data.
constexpr DWORD MALLILISTA = DWORD{LBS_SORT} | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// Without LBS_SORT, strings appended to this list keep their order, so rows can follow the order
// in which ports are added. LBS_NOTIFY reports selection changes and double clicks to the dialog.
constexpr DWORD PORTTILISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// The status field spans both lists, 7 to 415, and lacks WS_TABSTOP because it only shows text.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "Vantran tuntemat laitteet", 7, 7, 150, 9, 0},
    {LAITEVALINTA_MALLIT, Ctl::ListBox, "", 7, 17, 150, 160, MALLILISTA},
    {STAATTINEN, Ctl::Static, "Käytösssä olevat kello- ja sarjalaitteet", 165, 7, 250, 9, 0},
    {LAITEVALINTA_PORTIT, Ctl::ListBox, "", 165, 17, 250, 70, PORTTILISTA},
    {LAITEVALINTA_ASETUKSET, Ctl::Button, "&Aseta valitulle laitteelle uusia säätöarvoja", 165, 92, 250, 14, NAPPI},
    {LAITEVALINTA_YHTEYS, Ctl::Button, "&Valitse laitteelle yhteys (COM/TCP)", 165, 110, 250, 14, NAPPI},
    {LAITEVALINTA_MONITORI, Ctl::Button, "&Monitori auki", 165, 128, 80, 14, NAPPI},
    {LAITEVALINTA_SULJE_MONITORILLA, Ctl::CheckBox, "&Sulje tämä ikkuna kun monitori avautuu", 250, 130, 165, 10,
     RASTI},
    {LAITEVALINTA_STOPPAA, Ctl::Button, "&Stoppaa", 165, 146, 80, 14, NAPPI},
    {LAITEVALINTA_JATKA, Ctl::Button, "&Jatka hommaa", 250, 146, 80, 14, NAPPI},
    {LAITEVALINTA_POISTA, Ctl::Button, "&Poista valittu laite käytöstä", 165, 164, 165, 14, NAPPI},
    {LAITEVALINTA_VALMIS, Ctl::Button, "&Homma tältä erää valmis", 165, 182, 165, 14, NAPPI},
    {LAITEVALINTA_TILA, Ctl::Edit, "", 7, 202, 408, 12, DWORD{ES_READONLY} | WS_BORDER, 0},
};
const DlgTemplate laitevalinta = {"LAITE_VALINTA", "(13) Kellolaitteiden ja sarjaporttien käyttö", 0, 0, 422, 222,
                                  TYYLI, kentat, static_cast<int>(std::size(kentat))};

}  // namespace

void Rekisteroi_Laitevalintadialogi() { RegisterDialogTemplate(&laitevalinta); }
