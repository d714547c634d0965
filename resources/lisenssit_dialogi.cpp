// Dialog template of the registration desk LISENSSIT.
#include <iterator>

#include "competitors/lisenssit.h"
#include "competitors/lisenssit_dialogi.h"
#include "platform/dialog.h"

namespace {

// Describes the registration desk dialog LISENSSIT as a control table and registers its template.
// The work flows across the form: a club search fills the register list, an athlete's details go
// into the entry fields, and the lower part looks up and lists those already in this race. The
// LIS_ ids are shared with the clipboard entry dialog, so giving one a new meaning affects both
// forms.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Used for the number, class and total that code fills in. A plain disabled field would grey the
// text; a read-only one keeps it selectable for copying.
constexpr DWORD NAYTTO = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;
// LBS_NOTIFY makes the list report selections and double clicks to the dialog. The competitor list
// adds LBS_USETABSTOPS, which expands tab characters into columns; without it a line with tabs
// would not line up.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// The first group box has an id of its own instead of -1, so code can find it, for instance to
// change its caption. Mies opens the radio group with WS_GROUP and the S-vuosi label closes it, so
// choosing one button clears just the other. Enter presses LIS_HAE_LISENSSI, the default button.
// In LIS_SARJA the height of 150 covers the dropped list as well, and CBS_DROPDOWNLIST allows a
// choice from the list but no typing. LIS_VIRTUAALIRUUDUT comes last, so it is also last in the
// Tab order.
const DlgControl lisenssit_kentat[] = {
    // The register by club.
    {LIS_SAHKOPOSTIRYHMA, Ctl::GroupBox, "Seuran lisenssoidut urheilijat", 5, 4, 230, 170, RYHMA},
    {LIS_SEURAHAKU, Ctl::Edit, "", 11, 16, 120, 12, KENTTA, 36},
    {STAATTINEN, Ctl::Static, "Lyhin", 136, 18, 20, 8, 0},
    {LIS_LYHIN, Ctl::Edit, "", 158, 16, 20, 12, KENTTA | ES_NUMBER, 2},
    {LIS_HAE_SEURA, Ctl::Button, "&Hae", 184, 15, 45, 14, NAPPI},
    {LIS_REKISTERIRIVIT, Ctl::ListBox, "", 11, 33, 218, 136, LISTA},

    // The athlete to enter.
    {STAATTINEN, Ctl::Static, "Kilpailijan nimi   Maa/piiri:", 242, 6, 120, 8, 0},
    {LIS_SEURA, Ctl::Edit, "", 242, 16, 150, 12, KENTTA, 37},
    {LIS_MAA, Ctl::Edit, "", 397, 16, 45, 12, KENTTA, 8},
    {LIS_NIMI, Ctl::Edit, "", 242, 32, 150, 12, KENTTA, 33},
    {STAATTINEN, Ctl::Static, "SportiID", 242, 50, 40, 8, 0},
    {LIS_LISENSSI, Ctl::Edit, "", 284, 48, 70, 12, KENTTA, 20},
    {LIS_HAE_LISENSSI, Ctl::Button, "Hae &Lis.nroa", 358, 47, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "FIScode", 242, 66, 40, 8, 0},
    {LIS_FISKOODI, Ctl::Edit, "", 284, 64, 70, 12, KENTTA, 10},
    {LIS_SARJA, Ctl::ComboBox, "", 358, 64, 60, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {LIS_MIES, Ctl::Radio, "Mies", 242, 82, 36, 10, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {LIS_NAINEN, Ctl::Radio, "Nainen", 280, 82, 40, 10, DWORD{BS_AUTORADIOBUTTON}},
    {STAATTINEN, Ctl::Static, "S-vuosi", 324, 83, 28, 8, WS_GROUP},
    {LIS_VUOSI, Ctl::Edit, "", 358, 80, 35, 12, KENTTA | ES_NUMBER, 4},
    {LIS_NUMERO_PYSYY, Ctl::CheckBox, "Nroa ei saa vaihtaa", 242, 98, 80, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Nro", 324, 99, 20, 8, 0},
    {LIS_NUMERO, Ctl::Edit, "", 358, 96, 35, 12, KENTTA, 6},
    {STAATTINEN, Ctl::Static, "A-ryhmä", 397, 99, 30, 8, 0},
    {LIS_ARVONTARYHMA, Ctl::Edit, "", 428, 96, 20, 12, KENTTA, 4},
    {STAATTINEN, Ctl::Static, "Tunnisteet", 242, 115, 40, 8, 0},
    {LIS_TUNNISTE1, Ctl::Edit, "", 284, 113, 80, 12, KENTTA, 20},
    {LIS_TUNNISTE2, Ctl::Edit, "", 368, 113, 80, 12, KENTTA, 20},
    {LIS_ILMOITA, Ctl::Button, "&Ilmoita", 242, 131, 60, 16, NAPPI},

    // This race's competitors.
    {STAATTINEN, Ctl::GroupBox, "Tämän kilpailun tiedot", 5, 178, 443, 150, RYHMA},
    {LIS_HAE_NIMELLA, Ctl::Button, "Hae &Nimellä", 11, 190, 55, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Kilpailijan nimi", 72, 193, 55, 8, 0},
    {LIS_KISAN_NIMI, Ctl::Edit, "", 128, 191, 120, 12, KENTTA, 32},
    {STAATTINEN, Ctl::Static, "Numero", 254, 193, 28, 8, 0},
    {LIS_KISAN_NUMERO, Ctl::Edit, "", 284, 191, 30, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Sarja", 320, 193, 20, 8, 0},
    {LIS_KISAN_SARJA, Ctl::Edit, "", 342, 191, 45, 12, NAYTTO, 9},
    {LIS_KORJAA, Ctl::Button, "&Korjaa", 11, 208, 45, 14, NAPPI},
    {LIS_TRIM, Ctl::Button, "&Trim", 60, 208, 45, 14, NAPPI},
    {LIS_SWAP, Ctl::Button, "&Swap", 109, 208, 45, 14, NAPPI},
    {LIS_POISTA, Ctl::Button, "&Poista", 158, 208, 45, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Kaikkiaan", 320, 211, 35, 8, 0},
    {LIS_KAIKKIAAN, Ctl::Edit, "", 358, 209, 30, 12, NAYTTO},
    {LIS_SARJAN_KILPAILIJAT, Ctl::ListBox, "", 11, 226, 300, 96, LISTA | LBS_USETABSTOPS},
    {LIS_VALMIS, Ctl::Button, "&Done", 393, 308, 50, 16, NAPPI},

    // One box per virtual class takes the place of the placeholder.
    {STAATTINEN, Ctl::GroupBox, "Virtuaalisarjat", 316, 226, 127, 78, RYHMA},
    {LIS_VIRTUAALIRUUDUT, Ctl::CheckBox, "", 320, 236, 38, 10, RUUTU},
};

// WS_VISIBLE makes the window appear as soon as it is created, so a modeless creation needs no
// separate call to show it. The width of 454 leaves 6 units beside the widest frame, which ends at
// 5 + 443 = 448.
const DlgTemplate lisenssit = {"LISENSSIT", "(7) Ilmoittautuminen", 0, 0, 454, 334,
                               DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                               lisenssit_kentat, static_cast<int>(std::size(lisenssit_kentat))};

}  // namespace

// Registration has to come before the dialog is opened under the name LISENSSIT.
void Rekisteroi_Lisenssidialogi() { RegisterDialogTemplate(&lisenssit); }
