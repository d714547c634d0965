// Dialog template of the club fees and packing lists SEURA_HOMMAT.
#include <iterator>

#include "competitors/seura_hommat.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Lays out the club dialog: clubs on the left, the chosen club and its competitors in the middle,
// and the buttons for fee summaries, packing lists and district lists on the right. The options
// that steer a listing stand in the same frame as its button. The rows form the control list of
// seura_hommat_pohja, and the SH_ ids tie them to the dialog's code.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// LBS_SORT puts the entries in alphabetical order, so a row's position does not tell the order of
// insertion; LBS_NOTIFY is what reports selection changes and double clicks to the dialog.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// A frame style here, whereas the relay page uses the same name for WS_GROUP with WS_TABSTOP.
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// Enter in a text field presses IDOK, the default button. Esc is still sent as IDCANCEL, though no
// row has that id.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "Seurat", 7, 5, 60, 9, 0},
    {SH_SEURAT, Ctl::ListBox, "", 7, 16, 150, 178, LISTA},
    {SH_SEURA, Ctl::Edit, "", 164, 16, 150, 12, KENTTA, 36},
    {SH_KILPAILIJAT, Ctl::ListBox, "", 164, 32, 150, 162, LISTA},
    {SH_TILA, Ctl::Static, "", 7, 199, 307, 10, 0},
    {SH_YHTEISLISTA, Ctl::Button, "&Seurojen tiivis yhteislistaus", 322, 16, 130, 14, NAPPI},
    {SH_TIIVIS, Ctl::Button, "&Tämän seuran tiivis lista", 322, 33, 130, 14, NAPPI},
    {SH_YHTEENVETO, Ctl::Button, "Maksujen &Yhteenveto", 322, 50, 130, 14, NAPPI},
    {SH_CSV, Ctl::Button, "Maksurengas &CSV", 322, 67, 130, 14, NAPPI},
    {SH_NOLLAT_POIS, Ctl::CheckBox, "Nollamaksurivit pois", 324, 85, 128, 10, RUUTU},
    {STAATTINEN, Ctl::GroupBox, "Pussituslistat", 318, 99, 138, 76, RYHMA},
    {SH_ERITTELY, Ctl::CheckBox, "Maksujen sarjaerittely", 324, 111, 128, 10, RUUTU},
    {SH_OMA_SIVU, Ctl::CheckBox, "Seura omalle sivulleen", 324, 123, 128, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Yhdestä seurasta listarivejä vähintään", 324, 137, 98, 18, 0},
    {SH_VAHINTAAN, Ctl::Edit, "", 426, 138, 24, 12, DWORD{ES_NUMBER} | KENTTA, 3},
    {SH_PUSSITUS, Ctl::Button, "&Tee pussituslista", 324, 157, 126, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Piirien koontilistat", 318, 178, 138, 44, RYHMA},
    {SH_PIIRIT, Ctl::ComboBox, "", 324, 190, 60, 100, DWORD{CBS_DROPDOWNLIST} | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
    {SH_PIIRIN_LISTA, Ctl::Button, "&Piirin lähtölista", 324, 205, 126, 14, NAPPI},
    {IDOK, Ctl::Button, "Valmis", 402, 228, 50, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};

}  // namespace

const DlgTemplate seura_hommat_pohja = {"SEURA_HOMMAT", "(12) Seurat", 0, 0, 462, 250, TUONTIDIALOGIN_TYYLI, kentat,
                                        static_cast<int>(std::size(kentat))};
