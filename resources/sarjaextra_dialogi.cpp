// Dialog template of the virtual classes, SARJAEXTRA.
#include <iterator>

#include "classes/sarjaextra.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Lays out the dialog for virtual classes and registers it as SARJAEXTRA. A real class with its
// competitors stands on the left and a virtual class with its members on the right, each with a
// class choice, a count and a list. Below them are the check box area for the competition's
// virtual classes and the column of command buttons.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;

// The right half is the left one moved by 206, as in 14 to 220 and 110 to 316, so shift both when
// changing one. SARJAEXTRA_KILPAILIJAT has LBS_EXTENDEDSEL: several rows can be chosen, and its
// selection must be read as a set, while SARJAEXTRA_JASENET has one current row. IDOK is the only
// closing button, yet Esc still sends IDCANCEL.
const DlgControl sarjaextra_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Varsinainen kilpailusarja", 7, 4, 200, 192, 0},
    {SARJAEXTRA_SARJA, Ctl::ComboBox, "", 14, 16, 90, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {SARJAEXTRA_MAARA, Ctl::Edit, "", 110, 16, 30, 12, DWORD{ES_READONLY} | ES_AUTOHSCROLL},
    {STAATTINEN, Ctl::Static, "kilpailijaa", 144, 18, 50, 10, 0},
    {SARJAEXTRA_KILPAILIJAT, Ctl::ListBox, "", 14, 32, 186, 158,
     DWORD{LBS_NOTIFY} | LBS_EXTENDEDSEL | WS_VSCROLL | WS_TABSTOP},
    {STAATTINEN, Ctl::GroupBox, "Virtuaalisarja", 213, 4, 200, 192, 0},
    {SARJAEXTRA_VIRTUAALI, Ctl::ComboBox, "", 220, 16, 90, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {SARJAEXTRA_JASENMAARA, Ctl::Edit, "", 316, 16, 30, 12, DWORD{ES_READONLY} | ES_AUTOHSCROLL},
    {STAATTINEN, Ctl::Static, "kilpailijaa", 350, 18, 50, 10, 0},
    {SARJAEXTRA_JASENET, Ctl::ListBox, "", 220, 32, 186, 158, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_TABSTOP},
    {STAATTINEN, Ctl::GroupBox, "Kilpailun virtuaalisarjat", 7, 199, 300, 124, 0},
    {SARJAEXTRA_RUUDUT, Ctl::CheckBox, "Virt.sarja", 14, 211, 38, 10, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {SARJAEXTRA_VIESTI, Ctl::Edit, "", 313, 203, 100, 12, DWORD{ES_READONLY} | ES_AUTOHSCROLL},
    {SARJAEXTRA_MUUTA, Ctl::Button, "&Muuta virtuaalisarjat", 313, 219, 100, 14, NAPPI},
    {SARJAEXTRA_KORJAA, Ctl::Button, "&Korjaa", 313, 236, 100, 14, NAPPI},
    {SARJAEXTRA_RASTI_KAIKKI, Ctl::Button, "&Rasti kaikki", 313, 253, 100, 14, NAPPI},
    {SARJAEXTRA_POISTA_KAIKKI, Ctl::Button, "&Poista kaikki", 313, 270, 100, 14, NAPPI},
    {SARJAEXTRA_VALINTA_POIS, Ctl::Button, "&Valinta pois", 313, 287, 100, 14, NAPPI},
    {IDOK, Ctl::Button, "&Valmis", 313, 307, 100, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};

const DlgTemplate sarjaextra = {"SARJAEXTRA", "(29) Virtuaalisarjojen hoito", 0, 0, 420, 330,
                                DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, sarjaextra_kentat,
                                static_cast<int>(std::size(sarjaextra_kentat))};

}  // namespace

void Rekisteroi_Sarjaextra_Dialogi() { RegisterDialogTemplate(&sarjaextra); }
