// Template of a class's finish-follow display MAALITEX and its menu TOIMINNOT.
#include <iterator>

#include "platform/dialog.h"
#include "platform/menu.h"
#include "timing/maalitex.h"

namespace {

// Describes the MAALITEX display and its menu, and registers the two. The menu is a flat list in
// which a Popup row opens a submenu and the next End row closes it, so the two must stay in
// balance: a lost End would pull the following submenu into the one before. Item rows carry the
// command id sent when they are chosen. The template has no control table and refers to the menu
// by name.
const MenuResourceRow toiminnot_rivit[] = {
    {MenuRow::Popup, "Värivalinnat", 0, 0},
    {MenuRow::Item, "&Pohja", MAALITEX_POHJAVARI, 0},
    {MenuRow::Item, "&Ennuste", MAALITEX_ENNUSTEVARI, 0},
    {MenuRow::Item, "&Valmiit", MAALITEX_VALMIIDEN_VARI, 0},
    {MenuRow::Item, "&Uusin", MAALITEX_UUSIMMAN_VARI, 0},
    {MenuRow::Separator, nullptr, 0, 0},
    {MenuRow::Item, "&Tallenna", MAALITEX_TALLENNA_VARIT, 0},
    {MenuRow::Separator, nullptr, 0, 0},
    {MenuRow::Item, "&Kirjasinlaji", MAALITEX_KIRJASIN, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::Popup, "Päivitys", 0, 0},
    {MenuRow::Item, "&Tihennä päivitystä", MAALITEX_TIHENNA, 0},
    {MenuRow::Item, "&Harvenna päivitystä", MAALITEX_HARVENNA, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::Popup, "Ennuste", 0, 0},
    {MenuRow::Item, "Ei käytössä", MAALITEX_EI_ENNUSTETTA, 0},
    {MenuRow::Item, "Vauhti", MAALITEX_VAUHTI, 0},
    {MenuRow::Item, "Keskinopeus", MAALITEX_KESKINOPEUS, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::Popup, "Tarkkuus", 0, 0},
    {MenuRow::Item, "&Sekunteja", MAALITEX_SEKUNNIT, 0},
    {MenuRow::Item, "&Kymmenesosia", MAALITEX_KYMMENYKSET, 0},
    {MenuRow::Item, "sadas&Osia", MAALITEX_SADASOSAT, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::Popup, "Siirry", 0, 0},
    {MenuRow::Item, "Seuraavaan", MAALITEX_SEURAAVA, 0},
    {MenuRow::Item, "Edelliseen", MAALITEX_EDELLINEN, 0},
    {MenuRow::End, nullptr, 0, 0},
};
// The name must match the last value of the template below letter for letter, since the two are
// tied by this string and not by a pointer.
const MenuResource toiminnot = {"TOIMINNOT", toiminnot_rivit, static_cast<int>(std::size(toiminnot_rivit))};

// No controls: the procedure paints the lines and scrolls them itself.
const DlgTemplate maalitex = {"MAALITEX",
                              "(52) Maalin seuranta",
                              0,
                              0,
                              300,
                              160,
                              DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                  WS_VSCROLL | WS_VISIBLE,
                              nullptr,
                              0,
                              "TOIMINNOT"};

}  // namespace

// The menu goes in first, so its name is already known when the template that refers to it is
// registered.
void Rekisteroi_Maalitex_Dialogi() {
  RegisterMenuResource(&toiminnot);
  RegisterDialogTemplate(&maalitex);
}
