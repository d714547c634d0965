// Dialog template of the lap-count window KIERROKSET.
#include <iterator>

#include "frame/kierroslaskenta.h"
#include "platform/dialog.h"
#include "platform/updown.h"

namespace {

// Describes the lap count window and registers its template. Commands, the choice of time shown,
// the limits for lap times and the lap numbers are stacked on the left, and the list fills the
// right side. Other code gets the template only through the registering function at the end.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// The auto style clears the other buttons of the same group when one is chosen, so the group
// limits in the table matter.
constexpr DWORD VALINTA = DWORD{BS_AUTORADIOBUTTON} | WS_TABSTOP;
// WS_THICKFRAME lets the user drag the window larger or smaller, and WS_MINIMIZEBOX lets it be put
// aside, unlike the fixed modal frames.
constexpr DWORD IKKUNA = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

// WS_GROUP on KL_ETAPPIAIKA opens the radio group and WS_GROUP on KL_NOPEIN closes it, so a fifth
// choice must go between them. KL_LISTA has no LBS_NOTIFY, so it reports no selections or double
// clicks to the window.
const DlgControl kierrokset_kentat[] = {
    {KL_HAE, Ctl::Button, "Hae sarjalaiset", 7, 7, 70, 14, NAPPI},
    {KL_KIERROS, Ctl::Button, "F6 = kierros", 81, 7, 70, 14, NAPPI},
    {KL_LISTAUKSIA, Ctl::Button, "Listauksia", 7, 24, 70, 14, NAPPI},
    {KL_SULJE, Ctl::Button, "&Sulje ja poistu", 81, 24, 70, 14, NAPPI},

    {STAATTINEN, Ctl::GroupBox, "Näytettävä aika", 7, 42, 144, 36, 0},
    {KL_ETAPPIAIKA, Ctl::Radio, "Etappiaika(kierros)", 12, 52, 80, 10, VALINTA | WS_GROUP},
    {KL_OHITUSHETKI, Ctl::Radio, "Ohitushetki", 94, 52, 54, 10, VALINTA},
    {KL_ERO_EDELLISEEN, Ctl::Radio, "Ero edelliseen", 12, 64, 80, 10, VALINTA},
    {KL_VALIAIKA, Ctl::Radio, "Väliaika", 94, 64, 54, 10, VALINTA},

    {STAATTINEN, Ctl::GroupBox, "Kierrosaikojen raja-ajat ", 7, 82, 144, 28, 0},
    {KL_NOPEIN, Ctl::Edit, "", 12, 93, 55, 12, KENTTA | WS_GROUP, 12},
    {STAATTINEN, Ctl::Static, "-", 72, 95, 8, 9, 0},
    {KL_HITAIN, Ctl::Edit, "", 82, 93, 55, 12, KENTTA, 12},

    {STAATTINEN, Ctl::GroupBox, "Kierrosmäärät, menossa ja maksimi", 7, 114, 144, 28, 0},
    {KL_ENSIMMAINEN, Ctl::Edit, "", 12, 125, 30, 12, KENTTA | ES_NUMBER, 5},
    {KL_NUOLET, Ctl::UpDown, "", 42, 125, 10, 12, 0},
    {KL_KIERROKSIA, Ctl::Edit, "", 60, 125, 30, 12, KENTTA | ES_NUMBER, 5},
    {KL_ALA_SIIRRY, Ctl::CheckBox, "Älä siirry", 96, 126, 52, 10, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},

    {KL_VIESTI, Ctl::Edit, "", 7, 148, 144, 12, DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER},
    {KL_LUOKKARUUTU, Ctl::CheckBox, "Check1", 7, 166, 46, 10, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {KL_LISTA, Ctl::ListBox, "", 158, 7, 220, 200, DWORD{WS_VSCROLL} | WS_BORDER | WS_TABSTOP},
};

// The list ends at 158 + 220 = 378 and 7 + 200 = 207, which leaves a margin of 8 on both sides.
const DlgTemplate kierrokset = {"KIERROKSET", "(45) Kierroslaskenta", 0, 0, 386, 215, IKKUNA,
                                kierrokset_kentat, static_cast<int>(std::size(kierrokset_kentat))};

}  // namespace

void Rekisteroi_Kierroslaskentadialogi() { RegisterDialogTemplate(&kierrokset); }
