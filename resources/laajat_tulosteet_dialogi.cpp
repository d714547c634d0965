// Dialog template LAAJAT_TULOSTEET of the extended printouts.
#include <iterator>

#include "frame/laajat_tulosteet.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Not unique within the dialog, so it suits only texts and frames that stay as they are.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// A group box is only a drawn frame with a title. It does not own the controls inside it, so
// moving a frame means moving each of its rows too.
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};
// CBS_DROPDOWNLIST allows only a choice from the list and no typed text, so the selection is
// either one of the entries or none.
constexpr DWORD LISTA = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;

// The height of a combo box covers its opened list, so the 120-unit boxes at y = 42 and y = 58 do
// not collide while closed. The column boxes use consecutive ids: LT_SARAKE_1 + 2 is the third
// one, at x = 10 + 2 * 76 = 162. The two ids after LT_SARAKE_1 and after LT_SARAKE_4 must
// therefore stay free of other uses. The time fields use KENTTA because ES_NUMBER would refuse a
// typed colon; the line count and the leg number take digits only.
const DlgControl laajat_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Tulosliuska", 5, 3, 236, 112, RYHMA},
    {STAATTINEN, Ctl::Static, "Tulosrivin malli", 10, 15, 90, 9, 0},
    {LT_RIVIMALLI, Ctl::ComboBox, "", 104, 13, 130, 120, LISTA},
    {STAATTINEN, Ctl::Static, "Tulosliuskan sarakkeet A, B ja C alla", 10, 31, 224, 9, 0},
    {LT_SARAKE_1, Ctl::ComboBox, "", 10, 42, 72, 120, LISTA},
    {LT_SARAKE_1 + 1, Ctl::ComboBox, "", 86, 42, 72, 120, LISTA},
    {LT_SARAKE_1 + 2, Ctl::ComboBox, "", 162, 42, 72, 120, LISTA},
    {LT_SARAKE_4, Ctl::ComboBox, "", 10, 58, 72, 120, LISTA},
    {LT_SARAKE_4 + 1, Ctl::ComboBox, "", 86, 58, 72, 120, LISTA},
    {LT_SARAKE_4 + 2, Ctl::ComboBox, "", 162, 58, 72, 120, LISTA},
    {STAATTINEN, Ctl::Static, "Historia/erittely", 10, 78, 90, 9, 0},
    {LT_HISTORIA, Ctl::ComboBox, "", 104, 76, 130, 120, LISTA},
    {STAATTINEN, Ctl::Static, "Tulostusliuskan rivimäärä", 10, 96, 100, 9, 0},
    {LT_SIVU, Ctl::Edit, "", 114, 94, 30, 12, DWORD{ES_NUMBER} | WS_BORDER | WS_TABSTOP, 5},
    {STAATTINEN, Ctl::GroupBox, "Valinnat", 5, 118, 236, 78, RYHMA},
    {LT_SIVUNVAIHTO, Ctl::CheckBox, "Sivunvaihto sarjojen väliin", 10, 129, 120, 10, RUUTU},
    {LT_SAKOLLISET, Ctl::CheckBox, "Sakolliset ajat", 136, 129, 100, 10, RUUTU},
    {LT_KAIKKI, Ctl::CheckBox, "Kaikki, myös ilman tulosta olevat", 10, 142, 150, 10, RUUTU},
    {LT_VAIHTOTILANTEET, Ctl::CheckBox, "Vaihtotilanteet", 10, 155, 100, 10, RUUTU},
    {LT_OSUUSAJAT, Ctl::CheckBox, "Osuusajat", 136, 155, 100, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Osuudelta", 10, 172, 40, 9, 0},
    {LT_OSUUS, Ctl::Edit, "", 54, 170, 24, 12, DWORD{ES_NUMBER} | WS_BORDER | WS_TABSTOP, 2},
    {STAATTINEN, Ctl::GroupBox, "Maaliin saapumiset", 5, 199, 236, 36, RYHMA},
    {STAATTINEN, Ctl::Static, "Alkaen ajasta", 10, 212, 50, 9, 0},
    {LT_ALKU, Ctl::Edit, "", 62, 210, 50, 12, KENTTA, 12},
    {STAATTINEN, Ctl::Static, "ja kestäen", 118, 212, 40, 9, 0},
    {LT_KESTO, Ctl::Edit, "", 160, 210, 40, 12, KENTTA, 12},
    {LT_VIESTIT, Ctl::Edit, "", 5, 240, 236, 34,
     DWORD{ES_MULTILINE} | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER},
    {LT_TULOSTA, Ctl::Button, "&Tulosta", 248, 8, 104, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {LT_JOUKKUEET, Ctl::Button, "Joukkue-erittelyn tulostus", 248, 25, 104, 14, NAPPI},
    {LT_VAIHTOTILANNE, Ctl::Button, "Vaihtotilanne", 248, 42, 104, 14, NAPPI},
    {LT_VIESTI, Ctl::Button, "Joukkue + osuustulokset", 248, 59, 104, 14, NAPPI},
    {LT_PARISPRINTTI, Ctl::Button, "Parisprintti", 248, 76, 104, 14, NAPPI},
    {LT_MAALIIN, Ctl::Button, "Maaliin saapumiset", 248, 93, 104, 14, NAPPI},
    {LT_BOXIT, Ctl::Button, "&Box-valinta", 248, 118, 50, 14, NAPPI},
    {LT_LISTA, Ctl::Button, "&Lista-valinta", 302, 118, 50, 14, NAPPI},
    {LT_UNOHDA, Ctl::Button, "Unohda tulostetut sarjat", 248, 135, 104, 14, NAPPI},
    {LT_UUSI_ARKKI, Ctl::Button, "&Uusi arkki", 248, 152, 104, 14, NAPPI},
    {LT_OLETUS, Ctl::Button, "&Muuta oletus", 248, 210, 104, 14, NAPPI},
    {LT_PALUU, Ctl::Button, "&Paluu", 248, 258, 104, 14, NAPPI},
};

// LT_TULOSTA is the one default button, so Enter in a single-line field starts printing. The
// return button has the id LT_PALUU, yet Esc and the close box reach a Windows dialog as IDCANCEL,
// so leaving can come under two ids. The frame cannot be resized, which lets the rows keep fixed
// positions.
const DlgTemplate laajat = {"LAAJAT_TULOSTEET", "(17) Tulosteet", 0, 0, 360, 280,
                            DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, laajat_kentat,
                            static_cast<int>(std::size(laajat_kentat))};

}  // namespace

// Hands over the address, not a copy. That is sound because the template and its table have static
// storage and live as long as the program; a template built in a local variable would leave a
// dangling pointer.
void Rekisteroi_Laajat_Tulosteet_Dialogi() { RegisterDialogTemplate(&laajat); }
