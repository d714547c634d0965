// Dialog template of the entry by tags TAGI_ILMO.
#include <iterator>

#include "competitors/tagi_ilmo.h"
#include "platform/dialog.h"

namespace {

// Shared by the captions and group boxes, which therefore cannot be told apart by id.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// ES_AUTOHSCROLL lets the text grow past the visible width; without it typing would stop at the
// edge of the box.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// With LBS_USETABSTOPS a tab inside a row's text jumps to the next stop, which turns one string
// into columns. The captions above TAGI_HISTORIA start at 283, 303, 336 and 400, that is 0, 20, 53
// and 117 units from the list's left edge, so stops and captions have to be changed together.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// The height of a drop-down box includes its opened list: TAGI_SARJA is 120 units high, yet closed
// it shows one line and leaves the name field at 85 uncovered. TAGI_HAE is the default button, so
// Enter in a field starts the search rather than adding the competitor.
const DlgControl tagi_ilmo_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Haettava kilpailija", 7, 4, 262, 186, 0},
    {STAATTINEN, Ctl::Static, "Tunnistimien numerot, vasemmalla 1, oikealla 2", 14, 16, 240, 9, 0},
    {TAGI_TUNNISTE1, Ctl::Edit, "", 14, 27, 72, 12, KENTTA, 30},
    {TAGI_TUNNISTE2, Ctl::Edit, "", 90, 27, 72, 12, KENTTA, 30},
    {TAGI_HAE, Ctl::Button, "&Hae tunnistimia", 168, 26, 94, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Sarja", 14, 46, 60, 9, 0},
    {TAGI_SARJA, Ctl::ComboBox, "", 14, 56, 72, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Lisenssinro", 90, 46, 60, 9, 0},
    {TAGI_LISENSSI, Ctl::Edit, "", 90, 56, 72, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "Lähtönro", 168, 46, 60, 9, 0},
    {TAGI_NUMERO, Ctl::Edit, "", 168, 56, 44, 12, KENTTA, 6},
    {STAATTINEN, Ctl::Static, "Kilpailijan nimi", 14, 75, 120, 9, 0},
    {TAGI_NIMI, Ctl::Edit, "", 14, 85, 186, 12, KENTTA, 33},
    {TAGI_AUTOMAATTI, Ctl::CheckBox, "Ota mukaan automaattisesti", 14, 103, 150, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "ja seura, yhteisö tai paikkakunta seuraavaan", 14, 119, 240, 9, 0},
    {TAGI_SEURA, Ctl::Edit, "", 14, 129, 186, 12, KENTTA, 37},
    {STAATTINEN, Ctl::Static, "Ja klikkaamalla oheista nappia, kilpailija tulee mukaan kisaan.", 14, 150, 170, 20, 0},
    {TAGI_OTA_MUKAAN, Ctl::Button, "&Ota mukaan", 190, 151, 72, 14, NAPPI},

    {STAATTINEN, Ctl::GroupBox, "ja kilpailija on lisäksi seuraavissa virtuaalisarjoissa", 7, 194, 262, 74, 0},
    {TAGI_VIRTUAALISARJAT, Ctl::CheckBox, "virtsarja", 14, 206, 40, 10, RUUTU},

    {STAATTINEN, Ctl::GroupBox, "Historia", 276, 4, 236, 240, 0},
    {STAATTINEN, Ctl::Static, "Nro", 283, 15, 20, 9, 0},
    {STAATTINEN, Ctl::Static, "Sarja", 303, 15, 30, 9, 0},
    {STAATTINEN, Ctl::Static, "Nimi", 336, 15, 60, 9, 0},
    {STAATTINEN, Ctl::Static, "Seura/yhteisö/paikkakunta", 400, 15, 105, 9, 0},
    {TAGI_HISTORIA, Ctl::ListBox, "", 283, 26, 222, 212, LISTA},
    {TAGI_KORJAA, Ctl::Button, "&Korjaa", 283, 250, 60, 14, NAPPI},
    {TAGI_POISTA, Ctl::Button, "&Poista", 348, 250, 60, 14, NAPPI},

    {TAGI_TIEDOSTO, Ctl::Button, "&Määritä tunnistetiedosto", 7, 274, 110, 14, NAPPI},
    {TAGI_TYHJENNA, Ctl::Button, "&Tyhjennä / listaa uusi sarja", 122, 274, 120, 14, NAPPI},
    {TAGI_VALMIS, Ctl::Button, "&Valmis", 452, 274, 60, 14, NAPPI},
};

// The history group ends at 276 + 236 = 512 and the bottom buttons at 274 + 14 = 288, 8 units
// inside the 520 by 296 window. There is no sizing frame, so the fixed positions hold while the
// window is open.
const DlgTemplate tagi_ilmo = {"TAGI_ILMO", "(74) Ilmoittautuminen tunnisteilla", 0, 0, 520, 296,
                               DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU, tagi_ilmo_kentat,
                               static_cast<int>(std::size(tagi_ilmo_kentat))};

}  // namespace

// Passes on the address of a static object, which stays valid until the program ends; call it
// before the window is first opened.
void Rekisteroi_Tagi_Ilmo_Dialogi() { RegisterDialogTemplate(&tagi_ilmo); }
