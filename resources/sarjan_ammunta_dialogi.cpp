// The class sheet's page "Sakot".
#include <iterator>

#include "classes/sarjan_ammunta.h"
#include "resources/sarjan_sivupohjat.h"

namespace {

// Describes the class sheet's shooting page: a list of shooting points on the left, a frame with
// the fields of one point on the right, and settings for the whole class at the bottom. It is data
// only; Rekisteroi_Ominaisuussivut registers the template at the end. The ids come from the page's
// header and tie these rows to the code that handles them.
constexpr int STAATTINEN = -1;
// Leaves out ES_NUMBER, so distance, position and penalty accept letters and separators; the two
// rows that hold whole numbers add it themselves.
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
constexpr DWORD PAINIKE = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;

// The position field takes one character. The combo at the bottom is a drop-down list, so a class
// can be picked but not typed, and its height of 120 covers the opened list.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "Ammuntapisteet", 7, 4, 140, 8, 0},
    {AMMUNTA_PAIKAT, Ctl::ListBox, "", 7, 14, 140, 110, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {AMMUNTA_POISTA, Ctl::Button, "&Poista", 7, 128, 60, 14, PAINIKE},
    {STAATTINEN, Ctl::GroupBox, "Ammuntapisteen tiedot", 154, 4, 142, 104, 0},
    {STAATTINEN, Ctl::Static, "Matka", 160, 18, 70, 8, 0},
    {AMMUNTA_MATKA, Ctl::Edit, "", 234, 16, 56, 12, TEKSTIKENTTA, 10},
    {STAATTINEN, Ctl::Static, "Pysty/makuu/..", 160, 34, 70, 8, 0},
    {AMMUNTA_ASENTO, Ctl::Edit, "", 234, 32, 20, 12, TEKSTIKENTTA, 1},
    {STAATTINEN, Ctl::Static, "Sakon arvo (sek)", 160, 50, 70, 8, 0},
    {AMMUNTA_SAKKO, Ctl::Edit, "", 234, 48, 56, 12, TEKSTIKENTTA, 8},
    {STAATTINEN, Ctl::Static, "Aika ilman sekunnin osia", 160, 63, 130, 8, 0},
    {AMMUNTA_LISAA, Ctl::Button, "&Lisää tai Muuta", 160, 76, 130, 14, PAINIKE},
    {AMMUNTA_VAKIOSAKKO, Ctl::Button, "Vaihda vakiosakkomäärä", 160, 92, 130, 14, PAINIKE},
    {AMMUNTA_SAMA_SAKKO, Ctl::CheckBox, "Joka pisteessä on sama sakon arvo", 154, 114, 142, 10,
     DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Ammuntapaikkojen kokonaismäärä", 7, 152, 150, 8, 0},
    {AMMUNTA_PAIKKOJA, Ctl::Edit, "", 160, 150, 30, 12, TEKSTIKENTTA | ES_NUMBER, 2},
    {STAATTINEN, Ctl::Static, "Sakkokierroksen pituus metreinä", 7, 168, 150, 8, 0},
    {AMMUNTA_KIERROS, Ctl::Edit, "", 160, 166, 30, 12, TEKSTIKENTTA | ES_NUMBER, 5},
    {AMMUNTA_OTA_SARJASTA, Ctl::Button, "&Ota sarjasta", 7, 188, 70, 14, PAINIKE},
    {AMMUNTA_MALLISARJA, Ctl::ComboBox, "", 82, 189, 80, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
};

}  // namespace

// A const object at namespace scope is private to its file unless an earlier declaration says
// extern, so the header that declares this page must stay included.
const DlgTemplate sarjan_ammuntasivu{"SARJAN_AMMUNTA", "Sakot", 0, 0, SARJAN_SIVUN_LEVEYS, SARJAN_SIVUN_KORKEUS,
                                     SARJAN_SIVUN_TYYLI, kentat, static_cast<int>(std::size(kentat))};
