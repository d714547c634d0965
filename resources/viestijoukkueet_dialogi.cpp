// Dialog template VIESTIT: entering whole relay teams.
#include <iterator>

#include "competitors/viestijoukkueet_dialogi.h"
#include "platform/prompt.h"
#include "resources/joukkuepohjat.h"

namespace {

constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD NAYTTO = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// The upper group takes input, while the lower one repeats name, number and class in read-only
// fields with VIE_KISAN ids. The combo box height of 150 includes the dropped list: 68 + 150 = 218
// goes past the dialog's 178, but the closed box is one line high. CBS_DROPDOWNLIST permits a
// choice from the list and no free text. Enter presses VIE_KORJAA, not VIE_ILMOITA, unless another
// push button has the focus.
const DlgControl viestit_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Ilmoitettavan joukkueen tiedot", 5, 4, 250, 96, RYHMA},
    {STAATTINEN, Ctl::Static, "Seura", 11, 18, 55, 8, 0},
    {VIE_SEURA, Ctl::Edit, "", 68, 16, 150, 12, KENTTA, 36},
    {VIE_HAE_SEURA, Ctl::Button, "&Hae seuraa rekisteristä", 68, 31, 100, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Joukkueen nimi", 11, 52, 55, 8, 0},
    {VIE_NIMI, Ctl::Edit, "", 68, 50, 150, 12, KENTTA, 32},
    {STAATTINEN, Ctl::Static, "Sarja", 11, 70, 55, 8, 0},
    {VIE_SARJA, Ctl::ComboBox, "", 68, 68, 60, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Nro", 136, 70, 16, 8, 0},
    {VIE_NUMERO, Ctl::Edit, "", 154, 68, 35, 12, KENTTA, 6},
    {VIE_ILMOITA, Ctl::Button, "&Ilmoita", 196, 82, 52, 14, NAPPI},

    {STAATTINEN, Ctl::GroupBox, "Tämän kilpailun tiedot", 5, 104, 250, 48, RYHMA},
    {STAATTINEN, Ctl::Static, "Joukkueen nimi", 11, 118, 55, 8, 0},
    {VIE_KISAN_NIMI, Ctl::Edit, "", 68, 116, 150, 12, NAYTTO, 32},
    {STAATTINEN, Ctl::Static, "Nro", 11, 135, 55, 8, 0},
    {VIE_KISAN_NUMERO, Ctl::Edit, "", 68, 133, 35, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Sarja", 114, 135, 22, 8, 0},
    {VIE_KISAN_SARJA, Ctl::Edit, "", 140, 133, 45, 12, NAYTTO, 9},

    {VIE_KORJAA, Ctl::Button, "&Korjaa tietoja", 5, 158, 70, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {VIE_POISTA, Ctl::Button, "&Poista", 81, 158, 50, 14, NAPPI},
    {VIE_VALMIS, Ctl::Button, "&Valmis", 205, 158, 50, 14, NAPPI},
};

}  // namespace

// The group boxes end at 5 + 250 = 255 of 260 and the button row at 158 + 14 = 172 of 178, so
// another row of controls needs a greater height here.
const DlgTemplate viestit_pohja = {"VIESTIT", "(20) Viestijoukkueet", 0, 0, 260, 178, JOUKKUEDIALOGIN_TYYLI, viestit_kentat,
                                   static_cast<int>(std::size(viestit_kentat))};
