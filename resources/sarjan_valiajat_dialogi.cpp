// The class sheet's page "Väliajat".
#include <iterator>

#include "classes/sarjan_valiajat.h"
#include "resources/sarjan_sivupohjat.h"

namespace {

// Lays out the page for editing a class's split points: the point list with its edit buttons, the
// fields for one point, and the limits for the finish time. All of it is constant data, in which
// the style constants are combined into control rows and the rows are handed to
// sarjan_valiaikasivu. Captions and frames share the id -1, while whatever the program reads or
// changes has a VALIAJAT_ id. Behaviour comes from the code that handles those ids.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
// Read-only and without WS_TABSTOP, so the Tab key passes these fields by and their text has to be
// set by the program.
constexpr DWORD LUKUKENTTA = DWORD{ES_AUTOHSCROLL} | ES_READONLY;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;

// Row order matters. The five sector buttons form one exclusive set that starts at the WS_GROUP on
// VALIAJAT_PUNAINEN and ends at the one on VALIAJAT_KIERROS; a row moved across either edge
// changes the set. The list is LBS_OWNERDRAWFIXED, so its owner must paint every line, while
// LBS_HASSTRINGS keeps the texts in the control. CBS_SORT orders the model classes by name, so a
// position in that box is not the order in which they were added.
const DlgControl valiaikasivun_kentat[] = {
    {STAATTINEN, Ctl::Static, "Väliaikapisteiden määrä", 7, 6, 88, 8, 0},
    {VALIAJAT_MAARA, Ctl::Edit, "", 96, 4, 20, 12, LUKUKENTTA},
    {STAATTINEN, Ctl::Static, "Mallisarja:", 121, 6, 36, 8, 0},
    {VALIAJAT_MALLI, Ctl::ComboBox, "", 158, 4, 70, 120, DWORD{CBS_DROPDOWNLIST} | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
    {VALIAJAT_KOPIOI, Ctl::Button, "&Kopioi mallista", 232, 3, 64, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Raja-aika annetaan täysinä sekunteina, muoto on tt:mm:ss", 7, 20, 289, 8, 0},
    {VALIAJAT_LISTA, Ctl::ListBox, "", 7, 30, 180, 96,
     DWORD{LBS_NOTIFY} | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {VALIAJAT_MUUTA, Ctl::Button, "&Muuta valittua", 192, 30, 104, 14, NAPPI},
    {VALIAJAT_POISTA, Ctl::Button, "&Poista valittu", 192, 46, 104, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Sektori", 192, 62, 104, 46, 0},
    {VALIAJAT_PUNAINEN, Ctl::Radio, "Punainen", 197, 72, 48, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {VALIAJAT_KELTAINEN, Ctl::Radio, "Keltainen", 247, 72, 48, 10, RADIO},
    {VALIAJAT_VIHREA, Ctl::Radio, "Vihreä", 197, 84, 48, 10, RADIO},
    {VALIAJAT_HARMAA, Ctl::Radio, "Harmaa", 247, 84, 48, 10, RADIO},
    {VALIAJAT_EI_SEKTORIA, Ctl::Radio, "Ei sektoria", 197, 96, 60, 10, RADIO},
    {VALIAJAT_KIERROS_OTSIKKO, Ctl::Static, "Kierros=", 192, 114, 32, 8, 0},
    {VALIAJAT_KIERROS, Ctl::Edit, "", 226, 112, 30, 12, LUKUKENTTA | WS_GROUP},
    {STAATTINEN, Ctl::Static, "Matka", 7, 130, 50, 8, 0},
    {STAATTINEN, Ctl::Static, "Aikakanavat", 62, 130, 45, 8, 0},
    {STAATTINEN, Ctl::Static, "Nopein", 112, 130, 45, 8, 0},
    {STAATTINEN, Ctl::Static, "Hitain", 162, 130, 45, 8, 0},
    {STAATTINEN, Ctl::Static, "FIS-järj.", 212, 130, 32, 8, 0},
    {VALIAJAT_MATKA, Ctl::Edit, "", 7, 140, 50, 12, TEKSTIKENTTA | WS_GROUP},
    {VALIAJAT_KANAVAT, Ctl::Edit, "", 62, 140, 45, 12, TEKSTIKENTTA},
    {VALIAJAT_NOPEIN, Ctl::Edit, "", 112, 140, 45, 12, TEKSTIKENTTA},
    {VALIAJAT_HITAIN, Ctl::Edit, "", 162, 140, 45, 12, TEKSTIKENTTA},
    {VALIAJAT_FIS_NUMERO, Ctl::Edit, "", 212, 140, 30, 12, TEKSTIKENTTA | ES_NUMBER, 3},
    {VALIAJAT_VIRALLINEN, Ctl::CheckBox, "Virallinen", 248, 141, 48, 10, VALINTA},
    {VALIAJAT_HAE_TOTEUTUNEET, Ctl::Button, "&Hae toteutuneet", 7, 156, 80, 14, NAPPI},
    {VALIAJAT_UUSI, Ctl::Button, "Lisää ylläolevilla tiedoilla &uusi piste", 92, 156, 150, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Nopein ja hitain automaattisesti hyväksyttävä loppuaika", 7, 173, 289, 30, 0},
    {VALIAJAT_LOPPU_NOPEIN, Ctl::Edit, "", 14, 185, 50, 12, TEKSTIKENTTA | WS_GROUP},
    {VALIAJAT_LOPPU_HITAIN, Ctl::Edit, "", 70, 185, 50, 12, TEKSTIKENTTA},
    {VALIAJAT_LASKE, Ctl::Button, "&Laske väliaikarajat lopputuloksen raja-arvoista", 126, 184, 166, 14, NAPPI},
    {VALIAJAT_EI_TARKISTETA, Ctl::CheckBox, "Sarjan väliaikoja ei tarkisteta", 7, 206, 160, 10, VALINTA | WS_GROUP},
    {VALIAJAT_TILA, Ctl::Edit, "", 7, 218, 289, 12, LUKUKENTTA},
};

}  // namespace

// The page height is 232 and the lowest row, VALIAJAT_TILA, ends at 218 + 12 = 230, so there is no
// room for another row below it.
const DlgTemplate sarjan_valiaikasivu{"SARJAN_VALIAJAT", "Väliajat", 0, 0, SARJAN_SIVUN_LEVEYS, SARJAN_SIVUN_KORKEUS,
                                      SARJAN_SIVUN_TYYLI, valiaikasivun_kentat,
                                      static_cast<int>(std::size(valiaikasivun_kentat))};
