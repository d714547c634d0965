// The template of the class sheet's page "Kilpailumaksut".
#include <iterator>

#include "classes/sarjan_maksut.h"
#include "platform/dialog.h"
#include "resources/sarjan_sivupohjat.h"

namespace {

// Describes the class sheet's page for entry fees: what is charged is typed in the middle column
// and the sums appear read-only in the right one. The table feeds the template at the end, which
// Rekisteroi_Ominaisuussivut registers.
constexpr int STAATTINEN = -1;
// Cents are accepted, so ES_NUMBER is left out to let the separator through. Nine characters hold
// up to 999999.99.
constexpr DWORD MAKSUKENTTA = DWORD{ES_AUTOHSCROLL} | ES_RIGHT | WS_TABSTOP;
constexpr DWORD SUMMAKENTTA = DWORD{ES_RIGHT} | ES_READONLY;

// The right-aligned columns end at 228 and 296, so the digits line up down the page.
// MAKSU_ON_KOMMENTTI is not an automatic check box, so a click leaves its mark as it was.
const DlgControl maksusivun_kentat[] = {
    {MAKSU_KOMMENTTI, Ctl::Button, "&Muuta kommenttia", 7, 7, 90, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    // Shows the class's comment mark only; the comment dialog sets it.
    {MAKSU_ON_KOMMENTTI, Ctl::CheckBox, "Sarjassa on kommenttitietoa", 104, 9, 150, 10, DWORD{BS_CHECKBOX}},
    {STAATTINEN, Ctl::Static, "Ilmoittautumismaksu, nyt kelpaa myös sentit", 7, 36, 168, 8, 0},
    {MAKSU_MAKSU, Ctl::Edit, "", 178, 34, 50, 12, MAKSUKENTTA, 9},
    {MAKSU_MAKSUT, Ctl::Edit, "", 234, 34, 62, 12, SUMMAKENTTA},
    {STAATTINEN, Ctl::Static, "Jälki-ilmoittautumisen lisämaksu", 7, 54, 168, 8, 0},
    {MAKSU_LISAMAKSU, Ctl::Edit, "", 178, 52, 50, 12, MAKSUKENTTA, 9},
    {MAKSU_LISAMAKSUT, Ctl::Edit, "", 234, 52, 62, 12, SUMMAKENTTA},
    {STAATTINEN, Ctl::Static, "Ilmoittautumismaksut yhteensä", 7, 72, 168, 8, 0},
    {MAKSU_YHTEENSA, Ctl::Edit, "", 234, 70, 62, 12, SUMMAKENTTA},
    {MAKSU_PERUSMAKSUIKSI, Ctl::Button, "Tee näistä maksuista perusmaksut", 7, 96, 150, 14,
     DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};

}  // namespace

const DlgTemplate sarjan_maksusivu{"SARJAN_MAKSU_TIEDOT", "Kilpailumaksut", 0, 0, SARJAN_SIVUN_LEVEYS,
                                   SARJAN_SIVUN_KORKEUS, SARJAN_SIVUN_TYYLI, maksusivun_kentat,
                                   static_cast<int>(std::size(maksusivun_kentat))};
