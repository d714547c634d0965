// Dialog template VALIAIKATULOSTEET of the stretch printouts.
#include <iterator>

#include "frame/valiaikatulosteet.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Rows with this id are never addressed one by one; here they are the frame and the two captions.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// Only listed points can be chosen, though with nothing selected the box gives no index, so that
// case has to be handled.
constexpr DWORD LISTA = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP;

// The single class box has the caption "Check1", so it shows a class name only after its text is
// set at run time. Leaving has two commands: the button sends VT_PALUU, while Esc and the close
// box send IDCANCEL.
const DlgControl valiaikatulosteet_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Sarjat", 5, 3, 262, 88, DWORD{BS_GROUPBOX}},
    {VT_RUUDUT, Ctl::CheckBox, "Check1", 10, 14, 40, 10, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Laskettavan etapin alku", 10, 98, 100, 9, 0},
    {VT_ALKU, Ctl::ComboBox, "", 10, 109, 90, 120, LISTA},
    {STAATTINEN, Ctl::Static, "ja loppupiste, M = maali", 120, 98, 100, 9, 0},
    {VT_LOPPU, Ctl::ComboBox, "", 120, 109, 90, 120, LISTA},
    {VT_NIMI, Ctl::Button, "&Tiedoston nimi", 10, 130, 64, 14, NAPPI},
    {VT_TIEDOSTO, Ctl::Edit, "", 78, 131, 189, 12, DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP, 259},
    {VT_VIESTI, Ctl::Edit, "", 10, 152, 257, 12, DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER},
    {VT_KAIKKI, Ctl::Button, "&Kaikki", 274, 8, 80, 14, NAPPI},
    {VT_VALMIIT, Ctl::Button, "&Valmiit", 274, 25, 80, 14, NAPPI},
    {VT_EI_MITAAN, Ctl::Button, "&Poista merkkaus", 274, 42, 80, 14, NAPPI},
    {VT_TULOSTA, Ctl::Button, "&Normaalituloste", 274, 96, 80, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {VT_HTML, Ctl::Button, "&HTML-tuloste", 274, 113, 80, 14, NAPPI},
    {VT_PALUU, Ctl::Button, "&Paluu", 274, 150, 80, 14, NAPPI},
};

// The point lists reach 109 + 120 = 229 when open, past the height of 172. That is allowed,
// because an opened list is a window of its own and is not cut off at the dialog's edge.
const DlgTemplate valiaikatulosteet = {"VALIAIKATULOSTEET", "(78) Väliaikatulosteiden tekeminen", 0, 0, 362, 172,
                                       DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       valiaikatulosteet_kentat,
                                       static_cast<int>(std::size(valiaikatulosteet_kentat))};

}  // namespace

// The registered object is constant and outlives the call.
void Rekisteroi_Valiaikatulosteet_Dialogi() { RegisterDialogTemplate(&valiaikatulosteet); }
