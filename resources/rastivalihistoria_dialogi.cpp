// Dialog template EMIT_HISTO of the control-split history CSV.
#include <iterator>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "transponders/rastivalihistoria.h"

namespace {

// Describes the split history dialog as constant data and hands it to the platform. The control
// table is built from the shared style constants, the template wraps the table with caption, size
// and window style, and the registering function passes on the template's address. Frames and
// labels share id -1, so code can address only the controls that have an id of their own.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// Row order matters: it sets the Tab order and bounds the groups. WS_GROUP on HISTO_SEKUNNIT opens
// the radio group and the one on HISTO_KAIKA ends it, so choosing one precision clears the other
// two.
const DlgControl histo_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Sarjat", 5, 3, 272, 262, RYHMA},
    {HISTO_RUUDUT, Ctl::CheckBox, "Check1", 10, 14, 42, 10, RUUTU},
    {STAATTINEN, Ctl::GroupBox, "Merkkaa", 284, 3, 100, 66, RYHMA},
    {HISTO_KAIKKI, Ctl::Button, "&Kaikki", 300, 14, 68, 14, NAPPI},
    {HISTO_VALMIIT, Ctl::Button, "&Valmiit", 300, 32, 68, 14, NAPPI},
    {HISTO_TULOSTAMATTOMAT, Ctl::Button, "T&ulostamattomat", 300, 50, 68, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Poista", 284, 73, 100, 66, RYHMA},
    {HISTO_JOKAINEN, Ctl::Button, "&Jokainen", 300, 84, 68, 14, NAPPI},
    {HISTO_KESKEN, Ctl::Button, "K&esken", 300, 102, 68, 14, NAPPI},
    {HISTO_TULOSTETUT, Ctl::Button, "T&ulostetut", 300, 120, 68, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Tarkkuus", 284, 143, 100, 26, RYHMA},
    {HISTO_SEKUNNIT, Ctl::Radio, "1", 290, 154, 22, 10, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {HISTO_KYMMENYKSET, Ctl::Radio, "0,1", 316, 154, 28, 10, DWORD{BS_AUTORADIOBUTTON}},
    {HISTO_SADASOSAT, Ctl::Radio, "0,01", 348, 154, 32, 10, DWORD{BS_AUTORADIOBUTTON}},
    {STAATTINEN, Ctl::GroupBox, "Sarakkeet", 284, 173, 100, 76, RYHMA},
    {HISTO_KAIKA, Ctl::CheckBox, "K.aika", 290, 184, 88, 10, RUUTU | WS_GROUP},
    {HISTO_LEIMAUSAIKA, Ctl::CheckBox, "Leimausaika", 290, 196, 88, 10, RUUTU},
    {HISTO_KSIJA, Ctl::CheckBox, "K.sija", 290, 208, 88, 10, RUUTU},
    {HISTO_RVAIKA, Ctl::CheckBox, "RV.aika", 290, 220, 88, 10, RUUTU},
    {HISTO_RVSIJA, Ctl::CheckBox, "RV.sija", 290, 232, 88, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Tiedosto", 5, 272, 34, 9, 0},
    {HISTO_TIEDOSTO, Ctl::Edit, "", 42, 270, 290, 12, DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP},
    {HISTO_HAE, Ctl::Button, "&Hae", 336, 269, 48, 14, NAPPI},
    {HISTO_TULOSTA, Ctl::Button, "&Tulosta nämä", 224, 290, 76, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {HISTO_PALUU, Ctl::Button, "&Paluu", 308, 290, 76, 14, NAPPI},
};

// The control count comes from the array itself, so a row can be added or removed without editing
// a number.
const DlgTemplate histo = {"EMIT_HISTO", "(55) Rastivälihistoria", 0, 0, 392, 310,
                           DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, histo_kentat,
                           static_cast<int>(std::size(histo_kentat))};

}  // namespace

// Both template and table have static lifetime, so the registered address stays valid until the
// program ends.
void Rekisteroi_Rastivalihistoria_Dialogi() { RegisterDialogTemplate(&histo); }
