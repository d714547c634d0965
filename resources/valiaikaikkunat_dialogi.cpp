// The best-splits window VAIKA, the class split-status window VAIKATILANNE
// and its menu NAYTOT.
#include <iterator>

#include "platform/dialog.h"
#include "platform/menu.h"
#include "splits/valiaikaikkunat.h"

namespace {

// Used by the one plain caption of VAIKA, which needs no handling.
constexpr int STAATTINEN = -1;
// WS_VISIBLE shows the window as soon as it is created, without a separate show call.
// WS_THICKFRAME lets the user resize it, so the positions in the table suit only the opening size.
constexpr DWORD TYOKALU = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE;

// The list sorts its lines as text, so the line must be written so that text order is the wanted
// order: "10.2" comes before "9.8" unless the shorter value is padded. An added line may land
// anywhere, so its index has to be taken from the add call. LBS_OWNERDRAWFIXED leaves the drawing
// to the dialog, and LBS_HASSTRINGS keeps the strings in the list, which lets it sort them itself.
const DlgControl vaika_kentat[] = {
    {VAIKA_SARJA, Ctl::ComboBox, "", 5, 5, 60, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Vpiste/kierros", 70, 7, 50, 10, 0},
    {VAIKA_PISTE, Ctl::ComboBox, "", 122, 5, 60, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {VAIKA_NYT, Ctl::Button, "Nyt", 187, 4, 30, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {VAIKA_FONTTI, Ctl::Button, "Fontti...", 221, 4, 40, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {VAIKA_SEURA, Ctl::CheckBox, "Seura näkyy", 265, 6, 55, 10, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {VAIKA_LISTA, Ctl::ListBox, "", 5, 22, 315, 170,
     DWORD{LBS_SORT} | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_USETABSTOPS | WS_VSCROLL | WS_TABSTOP},
};
// The list ends at 22 + 170 = 192 and at 5 + 315 = 320, which leaves a border of 5 units in the
// opening size.
const DlgTemplate vaika = {"VAIKA", "(33) Parhaat väliajat", 0, 0, 325, 197, TYOKALU,
                           vaika_kentat, static_cast<int>(std::size(vaika_kentat))};

// Has no child controls, so the null table goes with a count of 0. The last string names the menu
// and must equal the name in the menu resource; as both are plain strings, the compiler does not
// notice a mismatch.
const DlgTemplate vaikatilanne = {"VAIKATILANNE", "(166) Sarjan väliaikatilanne", 20, 20, 320, 280,
                                  TYOKALU | WS_MINIMIZEBOX, nullptr, 0, "NAYTOT"};

// clang-format off
const MenuResourceRow naytot_rivit[] = {
    {MenuRow::Popup, "&Sarjat", 0, 0},
        {MenuRow::Item, "&Edelliseen sarjaan (=PgUp)", VT_EDELLINEN, 0},
        {MenuRow::Item, "&Seuraavaan sarjaan (=PgDw)", VT_SEURAAVA, 0},
        {MenuRow::Item, "&Kisan ensimmäiseen sarjaan", VT_ENSIMMAINEN, 0},
        {MenuRow::Item, "&Viimeiseen sarjaan", VT_VIIMEINEN, 0},
        {MenuRow::Item, "&Annettavaan sarjaan", VT_ANNETTAVA, 0},
        {MenuRow::Separator, nullptr, 0, 0},
        {MenuRow::Item, "&Poistu", VT_POISTU, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::Popup, "&Urheilija", 0, 0},
        {MenuRow::Item, "&Korjaa valittua (=Tuplaklikkaus)", VT_KORJAA, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::Popup, "&Koko sarja", 0, 0},
        {MenuRow::Item, "&Tee tästä sarjasta tulosliuskat (CTRL-P)", VT_TULOSLIUSKAT, 0},
        {MenuRow::Item, "&Aloita sarjalle seuranta ja sulje näyttö (CTRL-S)", VT_SEURANTA, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::Popup, "&Näyttö", 0, 0},
        {MenuRow::Item, "Väliaika/Etappiaika/Aikaleima vaihto (CTRL-E)", VT_NAYTTOTAPA, 0},
        {MenuRow::Item, "&Referenssiajan käyttäminen päälle/pois (CTRL-R)", VT_REFERENSSI, 0},
        {MenuRow::Item, "Päivitä näyttö (CTRL-U)", VT_PAIVITA, 0},
        {MenuRow::Separator, nullptr, 0, 0},
        {MenuRow::Item, "&Sekunteja", '=', 0},
        {MenuRow::Item, "&Kymmenesosia", '>', 0},
        {MenuRow::Item, "sadas&Osia", '?', 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::Popup, "&Ennuste", 0, 0},
        {MenuRow::Item, "Keskinopeus", VT_KESKINOPEUS, 0},
        {MenuRow::Item, "Vauhti", VT_VAUHTI, 0},
        {MenuRow::Item, "Ei käytössä", VT_EI_ENNUSTETTA, 0},
    {MenuRow::End, nullptr, 0, 0},
    {MenuRow::End, nullptr, 0, 0},
};
// clang-format on
const MenuResource naytot = {"NAYTOT", naytot_rivit, static_cast<int>(std::size(naytot_rivit))};

}  // namespace

// The window template refers to its menu by name only, so the two are registered together here and
// neither should be dropped alone.
void Rekisteroi_Valiaikaikkunoiden_Dialogit() {
  RegisterDialogTemplate(&vaika);
  RegisterDialogTemplate(&vaikatilanne);
  // In the rows each Popup is closed by its own End and one more End closes the menu: five Popups,
  // six Ends. The three precision items use the character codes of '=', '>' and '?', 61 to 63, as
  // command ids, so no other command of this menu may take those values. Key names such as CTRL-P
  // are plain caption text and must be edited along with the keys.
  RegisterMenuResource(&naytot);
}
