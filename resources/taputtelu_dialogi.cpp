// The tapping window TAPUTTELUIKKUNA and its menu TAPUTTELUMENU.
#include <iterator>

#include "frame/taputtelu.h"
#include "platform/dialog.h"
#include "platform/menu.h"

namespace {

// Both buttons lie in the strip down to 2 + 14 = 16 units; the table puts nothing below it.
const DlgControl taputtelu_kentat[] = {
    {TAPUTTELU_OUTO, Ctl::Button, "Outo", 2, 2, 30, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {TAPUTTELU_UUDET, Ctl::Button, "Uudet", 34, 2, 30, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
};
// WS_THICKFRAME lets the user resize the window, so 330 by 120 is only the starting size. The last
// value names the menu and has to match the name in taputtelu_valikko.
const DlgTemplate taputtelu = {"TAPUTTELUIKKUNA",
                               "(134) Täppää tästä lähtevän tai maaliin/väliaikaan saapuvan urheilijan nro",
                               0,
                               0,
                               330,
                               120,
                               DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                               taputtelu_kentat,
                               static_cast<int>(std::size(taputtelu_kentat)),
                               "TAPUTTELUMENU"};

// End closes the Popup row above it and counts as a row, so the array holds five.
const MenuResourceRow taputtelu_valikon_rivit[] = {
    {MenuRow::Popup, "Valinnat", 0, 0},
        {MenuRow::Item, "&Asetukset", TAPUTTELU_ASETUKSET, 0},
        {MenuRow::Item, "&Tyhjennä", TAPUTTELU_TYHJENNA, 0},
        {MenuRow::Item, "&Sulje", TAPUTTELU_SULJE, 0},
    {MenuRow::End, nullptr, 0, 0},
};
const MenuResource taputtelu_valikko = {"TAPUTTELUMENU", taputtelu_valikon_rivit,
                                        static_cast<int>(std::size(taputtelu_valikon_rivit))};

}  // namespace

// The template refers to its menu by name, so both have to be registered before the window is
// created.
void Rekisteroi_Taputteluikkunan_Dialogi() {
  RegisterDialogTemplate(&taputtelu);
  RegisterMenuResource(&taputtelu_valikko);
}
