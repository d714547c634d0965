// The class status window SARJATILANNE and its menu TILANTEET.
#include <iterator>

#include "platform/dialog.h"
#include "platform/menu.h"
#include "timing/sarjatilanne.h"

namespace {

// Describes the class status window and two menus, and registers them for use by name. The window
// template has no controls, only a null list and a count of zero, so its content has to be created
// or painted by the window's code. Its last field, TILANTEET, must match the name in the menu
// resource tilanteet, which supplies the menu bar. Both menus are flat row arrays in which Popup
// opens a level and End closes it. Everything but the registering function is local to this file,
// so that function must run before the window is opened.
const DlgTemplate sarjatilanne = {"SARJATILANNE",
                                  "(9) Sarjan tilanne",
                                  20,
                                  20,
                                  330,
                                  220,
                                  DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                                  nullptr,
                                  0,
                                  "TILANTEET"};

// clang-format off
const MenuResourceRow tilanteet_rivit[] = {
    {MenuRow::Popup, "&Sarjat", 0, 0},
        {MenuRow::Item, "&Edelliseen sarjaan (=PgUp)", ST_EDELLINEN, 0},
        {MenuRow::Item, "&Seuraavaan sarjaan (=PgDw)", ST_SEURAAVA, 0},
        {MenuRow::Item, "&Kisan ensimmäiseen sarjaan", ST_ENSIMMAINEN, 0},
        {MenuRow::Item, "&Viimeiseen sarjaan", ST_VIIMEINEN, 0},
        {MenuRow::Item, "&Annettavaan sarjaan", ST_ANNETTAVA, 0},
        {MenuRow::Separator, nullptr, 0, 0},
        {MenuRow::Item, "&Poistu", ST_POISTU, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::Popup, "&Urheilija", 0, 0},
        {MenuRow::Item, "&Korjaa valittua (=Tuplaklikkaus)", ST_KORJAA, 0},
        {MenuRow::Item, "&Ajan laskenta viestijoukkueelle (CTRL-A)", ST_VIESTIJOUKKUEEN_AJAT, 0},
        {MenuRow::Item, "&Viestijoukkueen kokoonpano (CTRL-K)", ST_JOUKKUEEN_KOKOONPANO, 0},
        {MenuRow::Item, "&Poista valittu urheilija (Del)", ST_POISTA, 0},
        {MenuRow::Item, "&Fixaa nimen ja seuran ulkoasu (valituilla) (CTRL-T)", ST_FIXAA_VALITUT, 0},
        {MenuRow::Item, "&Etunimen paikan vaihtaminen(valituilla)", ST_ETUNIMI_VALITUT, 0},
        {MenuRow::Item, "&Liuska väliajoista/kierroksista paperille", ST_LIUSKAT, 0},
        {MenuRow::Item, "&Nettituloste tämän väliajoista/kierroksista (CTRL-N)", ST_NETTITULOSTE, 0},
        {MenuRow::Item, "Tyhjää valittujen  &Lisenssinumero-kentät", ST_LISENSSIT_TYHJAKSI, 0},
        {MenuRow::Item, "&Tee urheilijasta kopio toiseen sarjaan nollaten tulos", ST_KOPIO_NOLLATEN, 0},
        {MenuRow::Item, "&Ilman nollausta urheilijan kopio toiseen sarjaan", ST_KOPIO_NOLLAAMATTA, 0},
        {MenuRow::Item, "&Urheilijan tunnistimet lisätään haettaviin", ST_TUNNISTEET_HAETTAVIIN, 0},
        {MenuRow::Item, "Poista &Haettavista tunnistimista", ST_TUNNISTEET_POIS, 0},
        {MenuRow::Item, "&Referenssiajan käyttäminen", ST_REFERENSSIAIKA, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::Popup, "&Koko sarja", 0, 0},
        {MenuRow::Item, "&Tee tästä sarjasta tulosliuskat (CTRL-P)", ST_SARJAN_TULOSLIUSKAT, 0},
        {MenuRow::Item, "&Laske sarjan tilanne uudelleen (CTRL-U)", ST_LASKE_UUDELLEEN, 0},
        {MenuRow::Item, "&Fixaa nimien ulkoasu (tässä sarjassa)", ST_FIXAA_KAIKKI, 0},
        {MenuRow::Item, "&Vaihda etunimen paikkaa kaikilla tämän sarjan urheilijoilla", ST_ETUNIMI_KAIKKI, 0},
        {MenuRow::Item, "&Muuta jokaiselle tämän sarjalaiselle sarjan taulukkolähtöaika", ST_TAULUKKOLAHTOAIKA, 0},
        {MenuRow::Item, "&Ota tämän sarjan aikakontrollirajat pois käytöstä", ST_AIKAKONTROLLIT_POIS, 0},
        {MenuRow::Item, "&Aloita sarjalle seuranta ja sulje näyttö (CTRL-S)", ST_SEURANTA, 0},
        {MenuRow::Item, "&Yhteistuloksen laskenta", 40506, 0},
        {MenuRow::Item, "&Sijoituspisteiden laskenta", ST_SIJOITUSPISTEET, 0},
        {MenuRow::Item, "&Kopioi kilpailijat toiseenkin sarjaan", ST_KOPIOI_SARJA, 0},
        {MenuRow::Item, "&Nollaamatta kilpailijoiden kopiointi toiseen sarjaan ", ST_KOPIOI_SARJA_NOLLAAMATTA, 0},
        {MenuRow::Item, "Näytä vain tietty määrä saman &seuran urheilijoita", 40359, 0},
        {MenuRow::Item, "Vain tietty määrä samaa &joukkuetta", 40360, 0},
        {MenuRow::Item, "Merkkaa kierroskisa valmiiksi", ST_KIERROSKISA_VALMIS, 0},
        {MenuRow::Item, "&Haettaviin lisätään tämän sarjalaisten tagit", ST_SARJAN_TUNNISTEET_HAETTAVIIN, 0},
        {MenuRow::Item, "&Poista tämän sarjan urheilijoiden tagit haettavista", ST_SARJAN_TUNNISTEET_POIS, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::End, nullptr, 0, 0},
};
// Each Popup needs its own End, and one more End closes the menu as a whole: here one popup, five
// items and two End rows make eight rows. With an End missing, later rows would land on the wrong
// level. The key hints in the item texts of the larger menu are only text and bind no key; the
// shortcuts must be handled separately.
const MenuResourceRow kilpamuutokset_rivit[] = {
    {MenuRow::Popup, "Sarakkeet", 0, 0},
        {MenuRow::Item, "&Lisää tähän uusi sarake", ST_LISAA_SARAKE, 0},
        {MenuRow::Item, "&Poista tämä sarake", ST_POISTA_SARAKE, 0},
        {MenuRow::Item, "Siirrä saraketta &Vasemmalle", ST_SARAKE_VASEMMALLE, 0},
        {MenuRow::Item, "Siirrä tätä saraketta &Oikealle ", ST_SARAKE_OIKEALLE, 0},
        {MenuRow::Item, "&Talleta nämä näytön asetukset", ST_TALLETA_SARAKKEET, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::End, nullptr, 0, 0},
};
// clang-format on
const MenuResource tilanteet = {"TILANTEET", tilanteet_rivit, static_cast<int>(std::size(tilanteet_rivit))};
// The window template does not name this menu, so it appears only if code loads it by the name
// KilpaMuutokset. Its single popup at the top level allows submenu 0 to be shown as a shortcut
// menu.
const MenuResource kilpamuutokset = {"KilpaMuutokset", kilpamuutokset_rivit,
                                     static_cast<int>(std::size(kilpamuutokset_rivit))};

}  // namespace

// Makes the template and both menus known by passing their addresses.
void Rekisteroi_Sarjatilannedialogi() {
  // The three objects have static storage duration, so the pointers stay valid for the rest of the
  // run even if the registry keeps them.
  RegisterDialogTemplate(&sarjatilanne);
  RegisterMenuResource(&tilanteet);
  RegisterMenuResource(&kilpamuutokset);
}
