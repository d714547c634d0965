// The timing-history window LAST5 and its menu LOKI_MENU.
#include <iterator>

#include "platform/dialog.h"
#include "platform/menu.h"
#include "timing/historiaikkuna.h"

namespace {

// Describes a small resizable window that holds one list and a menu for clearing, settings and
// closing. The template historia names its menu by the text LOKI_MENU, so that text must match the
// name in loki_valikko. The list draws its own rows through the owner but keeps their strings.
const DlgControl historia_kentat[] = {
    {HISTORIA_LISTA, Ctl::ListBox, "", 2, 2, 296, 96,
     DWORD{LBS_NOTIFY} | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP},
};
const DlgTemplate historia = {"LAST5",
                              "(53) Ajanoton historiaa",
                              0,
                              0,
                              300,
                              100,
                              DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_VISIBLE,
                              historia_kentat,
                              static_cast<int>(std::size(historia_kentat)),
                              "LOKI_MENU"};

// The menu tree is written as a flat sequence: rows after Popup belong to it until End. Another
// submenu needs its own pair.
const MenuResourceRow loki_valikon_rivit[] = {
    {MenuRow::Popup, "Loki-ikkunan hienosäätö", 0, 0},
        {MenuRow::Item, "&Tyhjää", HISTORIA_TYHJAA, 0},
        {MenuRow::Item, "&Asetukset", HISTORIA_ASETUKSET, 0},
        {MenuRow::Item, "&Sulje ", HISTORIA_SULJE, 0},
    {MenuRow::End, nullptr, 0, 0},
};
const MenuResource loki_valikko = {"LOKI_MENU", loki_valikon_rivit, static_cast<int>(std::size(loki_valikon_rivit))};

}  // namespace

// Registers the menu along with the template that refers to it; both are needed before LAST5 is
// opened.
void Rekisteroi_Historiaikkunan_Dialogi() {
  RegisterDialogTemplate(&historia);
  RegisterMenuResource(&loki_valikko);
}
