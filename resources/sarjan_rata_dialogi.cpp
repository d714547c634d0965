// The template of the class sheet's page "Rata/reitti".
#include <iterator>

#include "classes/sarjan_rata.h"
#include "platform/dialog.h"
#include "resources/sarjan_sivupohjat.h"

namespace {

// Lays out the page on which a class gets its way of calculating results and its course. The rows
// of ratasivun_kentat become the control list of sarjan_ratasivu, the one name other files can
// reach; handlers find the controls by their RATA_ ids.
constexpr int STAATTINEN = -1;
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};

// WS_GROUP on the first radio button and again on the combo box bounds the set in which
// BS_AUTORADIOBUTTON clears the others, so the three choices must stay between those two rows.
const DlgControl ratasivun_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Tuloksen laskennan vaihtoehdot:", 7, 4, 289, 84, 0},
    {RATA_KUNTO, Ctl::Radio, "KUNTO: Aika lasketaan suoraan Emitin tiedoista,\ntulos on emitin laskema aika.", 14, 16,
     276, 20, RADIO | WS_GROUP | WS_TABSTOP},
    {RATA_KISA, Ctl::Radio, "KISA: Maaliaika on leimaushetken kilpailuaika,\nei emitin laskema aika.", 14, 40, 276, 20,
     RADIO},
    {RATA_MC, Ctl::Radio,
     "MC: Urheilija tulos on erillinen maaliaika miinus rekisteröity lähtöaika.\n"
     "Emit-ajat ovat vain rastiväliaikoja.",
     14, 64, 276, 20, RADIO},
    {STAATTINEN, Ctl::Static, "Valittu rata:", 7, 98, 50, 8, 0},
    {RATA_VALINTA, Ctl::ComboBox, "", 60, 96, 110, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
    {RATA_VAIHDA, Ctl::Button, "&Vaihda", 176, 95, 50, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {RATA_RASTIT, Ctl::ListBox, "", 60, 114, 110, 110, DWORD{WS_VSCROLL} | WS_TABSTOP},
};

}  // namespace

// The extern declaration in sarjan_sivupohjat.h gives this const object external linkage; without
// that include it would be local to this file.
const DlgTemplate sarjan_ratasivu{"SARJAN_RATA", "Rata/reitti", 0, 0, SARJAN_SIVUN_LEVEYS, SARJAN_SIVUN_KORKEUS,
                                  SARJAN_SIVUN_TYYLI, ratasivun_kentat, static_cast<int>(std::size(ratasivun_kentat))};
